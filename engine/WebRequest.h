#pragma once
// A web request: a GET of an http, https or file address, or a POST of a URL-encoded form.
// Send starts an http or https request on a worker thread and reads a file address at once; the
// engine completes either on the main thread in a later frame (a network request never blocks
// the main thread), and routines can wait on it like on any operation.
//
//   auto req = engine::WebRequest::Post(url, {{"gid", "7"}, {"event", "login"}});
//   req->SetTimeout(10);
//   co_yield req->Send();
//   if (!req->error().empty()) ...; else use req->text();
//
// https addresses verify the server's certificate against the trusted roots (SetTrustedRoots) and
// its host name (the alternative names where the certificate has any, else its common name; an IP
// address against the IP alternative names only); verification cannot be turned off. A redirect is
// never followed: a 3xx response is an error, as is one with a status of 400 or more (either keeps
// its body).
//
// Every request is bounded in time: by its time-out (kDefaultTimeoutSeconds unless set), or, for a
// download, by a minimum rate (SetMinimumRate). A request past its bound ends with kTimeoutError.
// A time-out, Dispose or the destructor returns at once: the worker is told to stop (its socket is
// shut down) and its result, whenever it comes, is dropped.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  using Form = std::vector<std::pair<std::string, std::string>>;

  static constexpr std::string_view kConnectError = "Cannot connect to the server";
  static constexpr std::string_view kTimeoutError = "Request timed out";
  static constexpr std::string_view kAbortedError = "Request aborted";
  static constexpr std::string_view kTooLargeError = "Response too large";
  static constexpr uint64_t kMaxBodyBytes = uint64_t{256} << 20;
  static constexpr double kDefaultTimeoutSeconds = 60;
  // The rate below which a download is given up (SetMinimumRate's usual values).
  static constexpr double kDownloadMinimumBytesPerSecond = 1024;
  static constexpr double kDownloadRateWindowSeconds = 30;

  // The roots that https requests trust: the system's unless `systemRoots` is false, and the
  // PEM certificates in `caFile` (none when empty).
  struct TrustedRoots {
    std::string caFile;
    bool systemRoots = true;
  };
  // Sets the roots of every request sent after the call. False (with `error`) when `caFile` holds
  // no certificate that can be read, or nothing would be trusted: the setting still holds, and
  // every https request then fails with that error rather than trust other roots.
  static bool SetTrustedRoots(TrustedRoots roots, std::string& error);
  static TrustedRoots GetTrustedRoots();

  // The clock in seconds that bounds requests (their time-out and rate windows, read on the main
  // thread at Send and at each poll); empty: the steady clock. Tests set one they move by hand,
  // to reach a bound without waiting for it, and clear it afterwards.
  static void SetClock(std::function<double()> clock);

  static std::shared_ptr<WebRequest> Get(std::string url);
  // The form goes as "application/x-www-form-urlencoded", fields in the given order.
  static std::shared_ptr<WebRequest> Post(std::string url, Form form);

  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Starts the request (once; a disposed request is not started) and returns it as the
  // operation to wait for. Needs the running engine.
  std::shared_ptr<AsyncOperation> Send();
  // The longest the whole request may take, in seconds; 0 or less means kDefaultTimeoutSeconds.
  // Clears a minimum rate. Takes effect at Send.
  void SetTimeout(double seconds);
  double Timeout() const { return m_timeout; }
  // For a download whose length is not known in advance: no limit on the whole request, but in
  // each `windowSeconds` from Send on, at least `bytesPerSecond` times that many bytes of the body
  // must arrive (the first window counts the connection too); a slower request ends with
  // kTimeoutError. A rate or window of 0 or less clears it (back to the default time-out). Takes
  // effect at Send.
  void SetMinimumRate(double bytesPerSecond, double windowSeconds);
  double MinimumRate() const { return m_minRate; }
  // The largest body (or file) accepted, in bytes; a larger one ends the request with the
  // error kTooLargeError and no body. 0 (the default) or a value above kMaxBodyBytes means
  // kMaxBodyBytes. Takes effect at Send.
  void SetMaxBodyBytes(uint64_t bytes) { m_maxBodyBytes = bytes == 0 || bytes > kMaxBodyBytes ? kMaxBodyBytes : bytes; }
  uint64_t MaxBodyBytes() const { return m_maxBodyBytes; }

  const std::string& url() const { return m_url; }
  const std::string& method() const { return m_method; }
  const std::string& requestBody() const { return m_requestBody; }
  bool isSent() const { return m_sent; }
  // Empty while pending and after a success.
  const std::string& error() const { return m_error; }
  // The HTTP status; 0 without a response (and for file reads).
  int responseCode() const { return m_status; }
  // The response body, or the file's content.
  const std::string& text() const { return m_text; }
  // Bytes of the body received so far (while pending too).
  uint64_t downloadedBytes() const;
  // Cancels a request that has not finished, sent or not (it completes with kAbortedError), and
  // frees the body.
  void Dispose();
  bool isDisposed() const { return m_disposed; }

  // URL-encoding of one form key or value: unreserved characters stay, a space becomes '+',
  // every other byte becomes %XX.
  static std::string EncodeFormComponent(std::string_view s);

 private:
  struct Shared;
  struct Key {};  // requests are made by Get and Post only (Send needs shared ownership)

 public:
  WebRequest(Key, std::string method, std::string url, std::string body);

 private:
  bool Poll();
  void Finish(std::string error, int status, std::string body);
  void Cancel();

  std::string m_method;
  std::string m_url;
  std::string m_requestBody;
  double m_timeout = kDefaultTimeoutSeconds;
  double m_minRate = 0;     // bytes per second; 0: the time-out bounds the request
  double m_rateWindow = 0;  // seconds
  uint64_t m_maxBodyBytes = kMaxBodyBytes;
  double m_startedAt = 0;    // steady-clock seconds
  double m_windowStart = 0;  // steady-clock seconds of the current rate window
  uint64_t m_windowBytes = 0;  // bytes received when it began
  bool m_sent = false;
  bool m_disposed = false;
  std::string m_error;
  int m_status = 0;
  std::string m_text;
  std::shared_ptr<Shared> m_shared;  // with the worker thread
};

}  // namespace engine
