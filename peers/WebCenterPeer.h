#pragma once
// A scripted local web center for tests and the command-line peer: an HTTP server (or an HTTPS
// one, given a certificate and its key) on 127.0.0.1 only, on a given or a free port, answering
// on its own threads.
//
// What it answers (paths as the client sends them; repeated leading slashes count as one):
//   GET  /api/update/app/      the scripted reply (default: the build is accepted)
//   GET  /api/update/res/      the scripted reply (default: an empty resource list)
//   POST /api/analytics/event  {} (an empty success)
//   GET  /api/announcement     an empty text
//   GET  /api/auth/            the account sign-in: {"data":{"Account":"account-of-<c>"}} for a
//                              non-empty query value c (the user name), else {"data":{}}
//   GET  /files/<rest>         the file <rest> below the served folder; a <rest> with an empty,
//                              "." or ".." segment, a backslash or a NUL, or one that leads out
//                              of the folder through a link, is refused with 403; a missing one
//                              is 404
//   anything else              404
// A scripted reply for any other path answers that path. Faults are set per path (a file's
// path is "/files/<rest>") and may be limited to a number of requests.
//
// Every request is recorded, in arrival order, with its URL-decoded query. The recording and the
// scripts are guarded by one lock; handlers run on the server's threads. Stopping (or destroying)
// the peer ends held and slow replies at once.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace yarv::peer {

enum class WebFault {
  None,
  Refuse,     // the connection is closed without a reply
  Timeout,    // no reply until the client gives up or the peer stops (or holdMs passes)
  HttpError,  // the status `status`, with a short text body
  BadMd5,     // the body with every byte changed (same length)
  Truncate,   // announces the whole length, sends half the body and closes
  NotJson,    // 200 with an HTML page
  Slow,       // the body in chunks of chunkBytes with chunkDelayMs between them
  Oversized,  // 200 with oversizeBytes of filler instead of the body
};
std::string_view WebFaultName(WebFault f);

struct WebFaultSpec {
  WebFault kind = WebFault::None;
  int status = 500;           // HttpError
  size_t chunkBytes = 1024;   // Slow
  int chunkDelayMs = 20;      // Slow
  int holdMs = 60000;         // Timeout
  size_t oversizeBytes = size_t{9} << 20;  // Oversized
  int times = -1;             // requests it applies to; -1: until cleared
};

struct WebReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::string location = {};  // a Location header, when not empty (for a redirect)
};

// The PEM files of an HTTPS web center; an empty certificate means plain HTTP.
struct WebCenterTls {
  std::string certFile;
  std::string keyFile;
};

struct WebRecord {
  std::string method;
  std::string path;                          // URL-decoded, as received
  std::map<std::string, std::string> query;  // URL-decoded; a repeated key keeps its first value
  std::string body;
  std::chrono::steady_clock::time_point time;
  WebFault fault = WebFault::None;  // the fault applied to this request
  int status = 0;                   // the status answered (0 for a refusal or a time-out)
};

class WebCenterPeer {
 public:
  static constexpr std::string_view kAppPath = "/api/update/app/";
  static constexpr std::string_view kResPath = "/api/update/res/";
  static constexpr std::string_view kAnalyticsPath = "/api/analytics/event";
  static constexpr std::string_view kAnnouncementPath = "/api/announcement";
  static constexpr std::string_view kAuthPath = "/api/auth/";
  static constexpr std::string_view kFilesPath = "/files/";
  // The files of a server root and its replies (see serveRoot).
  static constexpr std::string_view kRootFiles = "files";
  static constexpr std::string_view kRootResList = "res.json";
  static constexpr std::string_view kRootApp = "app.json";

  // Listens on 127.0.0.1:`port` (0: a free port), over HTTPS with `tls`'s certificate when one is
  // given; throws std::runtime_error when it cannot (or cannot load the certificate or key).
  explicit WebCenterPeer(uint16_t port = 0, const WebCenterTls& tls = {});
  ~WebCenterPeer();
  WebCenterPeer(const WebCenterPeer&) = delete;
  WebCenterPeer& operator=(const WebCenterPeer&) = delete;

  uint16_t port() const { return mPort; }
  bool isHttps() const { return mHttps; }
  // The web-center address, "http://127.0.0.1:PORT/" (https:// over HTTPS).
  std::string url() const;
  // Where the served files are, url() + "files/": a resource list's base address.
  std::string filesUrl() const;

  // The reply to requests for `path` (replacing the built-in one).
  void setReply(const std::string& path, WebReply reply);
  void clearReply(const std::string& path);
  // Serves the files below `folder` under /files/.
  void serveFiles(const std::string& folder);
  // A server root made by the packer: ROOT/files served, ROOT/res.json the resource-list reply
  // with its m_baseURL set to filesUrl(), and ROOT/app.json, when present, the application
  // reply. False (with `error`) when the list is missing or not a JSON object.
  bool serveRoot(const std::string& root, std::string& error);

  void setFault(const std::string& path, WebFaultSpec fault);
  void clearFault(const std::string& path);
  void clearFaults();

  // Stops listening and ends held replies; the recording stays readable.
  void stop();

  std::vector<WebRecord> requests() const;
  size_t requestCount() const;
  // The requests for `path`.
  std::vector<WebRecord> requestsFor(const std::string& path) const;
  // Blocks until `pred` holds for the recording or `timeout` passes.
  bool waitFor(const std::function<bool(const std::vector<WebRecord>&)>& pred,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

 private:
  void handle(const httplib::Request& req, httplib::Response& res);
  // The fault for `route`, counting one use; None when there is none.
  WebFaultSpec takeFault(const std::string& route);
  bool fileFor(const std::string& rest, std::string& file, int& status) const;
  void record(WebRecord r);
  // Waits up to `ms` or until stopped; true when stopped.
  bool pause(int ms);

  std::unique_ptr<httplib::Server> mServer;
  std::thread mThread;
  uint16_t mPort = 0;
  bool mHttps = false;

  mutable std::mutex mMutex;
  std::condition_variable mChanged;  // a request recorded, or stopping
  bool mStopping = false;
  std::map<std::string, WebReply> mReplies;
  std::map<std::string, WebFaultSpec> mFaults;
  std::string mFilesRoot;
  std::vector<WebRecord> mRecords;
};

}  // namespace yarv::peer
