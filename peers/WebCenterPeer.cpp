#include "peers/WebCenterPeer.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/ThreadName.h"

namespace yarv::peer {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxFileBytes = size_t{1} << 30;
constexpr size_t kThreads = 8;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding of a query component ('+' is a space); a broken escape stays as it is.
std::string Decode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::map<std::string, std::string> DecodeQuery(std::string_view target) {
  std::map<std::string, std::string> out;
  const size_t q = target.find('?');
  if (q == std::string_view::npos) return out;
  std::string_view rest = target.substr(q + 1);
  if (const size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    std::string key = Decode(pair.substr(0, eq));
    std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
    out.emplace(std::move(key), std::move(value));
  }
  return out;
}

// The route of a path: repeated leading slashes count as one.
std::string Route(const std::string& path) {
  const size_t first = path.find_first_not_of('/');
  if (first == std::string::npos) return "/";
  return "/" + path.substr(first);
}

// The inode of the TCP socket from 127.0.0.1:`remotePort` to `localPort`, from the kernel's
// socket tables; 0 when there is none.
unsigned long SocketInode(int localPort, int remotePort) {
  for (const char* table : {"/proc/self/net/tcp", "/proc/self/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
      // "sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ..."
      std::istringstream fields(line);
      std::string sl, local, remote, skip;
      unsigned long inode = 0;
      fields >> sl >> local >> remote;
      for (int i = 0; i < 6; ++i) fields >> skip;
      fields >> inode;
      const auto port = [](const std::string& address) {
        const size_t colon = address.rfind(':');
        return colon == std::string::npos ? -1L : std::strtol(address.c_str() + colon + 1, nullptr, 16);
      };
      if (fields && port(local) == localPort && port(remote) == remotePort && inode != 0) return inode;
    }
  }
  return 0;
}

// Closes the server side of the connection from `remotePort` to `localPort` without a reply.
// The server's socket is found among the process's descriptors by the inode of the connection
// (read from the descriptors' links, so no other thread's descriptor is touched); it stays open
// while its request is handled on the calling thread.
void ShutDownConnection(int localPort, int remotePort) {
  const unsigned long inode = SocketInode(localPort, remotePort);
  if (inode == 0) return;
  const std::string wanted = "socket:[" + std::to_string(inode) + "]";
  std::error_code ec;
  for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
    char target[64];
    const ssize_t n = ::readlink(it->path().c_str(), target, sizeof target - 1);
    if (n <= 0 || std::string_view(target, static_cast<size_t>(n)) != wanted) continue;
    const std::string name = it->path().filename().string();
    char* last = nullptr;
    const long fd = std::strtol(name.c_str(), &last, 10);
    if (last != name.c_str() && *last == '\0') ::shutdown(static_cast<int>(fd), SHUT_RDWR);
    return;
  }
}

bool ReadFile(const std::string& path, std::string& out) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return static_cast<bool>(in) || in.eof();
}

std::string DefaultResList(const std::string& baseUrl) {
  nlohmann::ordered_json j;
  j["m_version"] = 0;
  j["m_baseURL"] = baseUrl;
  j["m_forceMd5"] = false;
  j["m_list"] = nlohmann::ordered_json::array();
  return j.dump();
}

constexpr std::string_view kAppAccepted = R"({"m_curVersion":0,"m_updateUrl":"","m_needUpdate":false})";
constexpr std::string_view kNotJsonPage = "<html><body><h1>502 Bad Gateway</h1></body></html>";

}  // namespace

std::string_view WebFaultName(WebFault f) {
  switch (f) {
    case WebFault::None: return "None";
    case WebFault::Refuse: return "Refuse";
    case WebFault::Timeout: return "Timeout";
    case WebFault::HttpError: return "HttpError";
    case WebFault::BadMd5: return "BadMd5";
    case WebFault::Truncate: return "Truncate";
    case WebFault::NotJson: return "NotJson";
    case WebFault::Slow: return "Slow";
    case WebFault::Oversized: return "Oversized";
  }
  return "?";
}

namespace {
std::unique_ptr<httplib::Server> MakeServer(const WebCenterTls& tls) {
  if (tls.certFile.empty()) return std::make_unique<httplib::Server>();
  auto server = std::make_unique<httplib::SSLServer>(tls.certFile.c_str(), tls.keyFile.c_str());
  if (!server->is_valid())
    throw std::runtime_error("web center: cannot load the certificate '" + tls.certFile + "' with the key '" +
                             tls.keyFile + "'");
  return server;
}
}  // namespace

WebCenterPeer::WebCenterPeer(uint16_t port, const WebCenterTls& tls)
    : mServer(MakeServer(tls)), mHttps(!tls.certFile.empty()) {
  mServer->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  // One request per connection, so that stopping never waits on an idle kept-alive one.
  mServer->set_keep_alive_max_count(1);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
  mServer->Get(".*", handler);
  mServer->Post(".*", handler);
  int bound = port;
  if (port == 0) {
    bound = mServer->bind_to_any_port("127.0.0.1");
  } else if (!mServer->bind_to_port("127.0.0.1", port)) {
    bound = -1;
  }
  if (bound <= 0) throw std::runtime_error("web center: cannot listen on 127.0.0.1:" + std::to_string(port));
  mPort = static_cast<uint16_t>(bound);
  mThread = std::thread([this] { mServer->listen_after_bind(); });
  engine::NameThread(mThread, "peer-web");
  // The server's stop does nothing until its accept loop runs: wait for it, so that a peer
  // stopped at once does not leave the loop running and the join waiting for ever.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!mServer->is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

WebCenterPeer::~WebCenterPeer() { stop(); }

std::string WebCenterPeer::url() const {
  return (mHttps ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(mPort) + "/";
}

std::string WebCenterPeer::filesUrl() const { return url() + std::string(kFilesPath.substr(1)); }

void WebCenterPeer::setReply(const std::string& path, WebReply reply) {
  std::lock_guard lock(mMutex);
  mReplies[Route(path)] = std::move(reply);
}

void WebCenterPeer::clearReply(const std::string& path) {
  std::lock_guard lock(mMutex);
  mReplies.erase(Route(path));
}

void WebCenterPeer::serveFiles(const std::string& folder) {
  std::error_code ec;
  std::string root = fs::weakly_canonical(folder, ec).string();
  if (ec) root = folder;
  std::lock_guard lock(mMutex);
  mFilesRoot = std::move(root);
}

bool WebCenterPeer::serveRoot(const std::string& root, std::string& error) {
  std::string text;
  const std::string listPath = (fs::path(root) / kRootResList).string();
  if (!ReadFile(listPath, text)) {
    error = "cannot read " + listPath;
    return false;
  }
  auto list = nlohmann::ordered_json::parse(text, nullptr, false);
  if (list.is_discarded() || !list.is_object()) {
    error = listPath + " is not a JSON object";
    return false;
  }
  list["m_baseURL"] = filesUrl();
  setReply(std::string(kResPath), WebReply{200, list.dump(), "application/json"});
  const std::string appPath = (fs::path(root) / kRootApp).string();
  std::error_code ec;
  if (fs::exists(appPath, ec)) {
    if (!ReadFile(appPath, text)) {
      error = "cannot read " + appPath;
      return false;
    }
    setReply(std::string(kAppPath), WebReply{200, text, "application/json"});
  }
  serveFiles((fs::path(root) / kRootFiles).string());
  return true;
}

void WebCenterPeer::setFault(const std::string& path, WebFaultSpec fault) {
  std::lock_guard lock(mMutex);
  mFaults[Route(path)] = fault;
}

void WebCenterPeer::clearFault(const std::string& path) {
  std::lock_guard lock(mMutex);
  mFaults.erase(Route(path));
}

void WebCenterPeer::clearFaults() {
  std::lock_guard lock(mMutex);
  mFaults.clear();
}

void WebCenterPeer::stop() {
  {
    std::lock_guard lock(mMutex);
    mStopping = true;
  }
  mChanged.notify_all();
  if (mServer) mServer->stop();
  if (mThread.joinable()) mThread.join();
}

std::vector<WebRecord> WebCenterPeer::requests() const {
  std::lock_guard lock(mMutex);
  return mRecords;
}

size_t WebCenterPeer::requestCount() const {
  std::lock_guard lock(mMutex);
  return mRecords.size();
}

std::vector<WebRecord> WebCenterPeer::requestsFor(const std::string& path) const {
  const std::string route = Route(path);
  std::lock_guard lock(mMutex);
  std::vector<WebRecord> out;
  for (const auto& r : mRecords)
    if (Route(r.path) == route) out.push_back(r);
  return out;
}

bool WebCenterPeer::waitFor(const std::function<bool(const std::vector<WebRecord>&)>& pred,
                            std::chrono::milliseconds timeout) {
  std::unique_lock lock(mMutex);
  return mChanged.wait_for(lock, timeout, [&] { return pred(mRecords); });
}

WebFaultSpec WebCenterPeer::takeFault(const std::string& route) {
  std::lock_guard lock(mMutex);
  auto it = mFaults.find(route);
  if (it == mFaults.end()) return {};
  WebFaultSpec f = it->second;
  if (it->second.times > 0 && --it->second.times == 0) mFaults.erase(it);
  return f;
}

bool WebCenterPeer::fileFor(const std::string& rest, std::string& file, int& status) const {
  std::string root;
  {
    std::lock_guard lock(mMutex);
    root = mFilesRoot;
  }
  if (root.empty()) {
    status = 404;
    return false;
  }
  // Plain segments only: nothing empty, ".", "..", absolute, backslashed or with a NUL.
  size_t pos = 0;
  while (true) {
    const size_t slash = rest.find('/', pos);
    const std::string_view seg = std::string_view(rest).substr(pos, slash - pos);
    if (seg.empty() || seg == "." || seg == ".." || seg.find('\\') != std::string_view::npos ||
        seg.find('\0') != std::string_view::npos) {
      status = 403;
      return false;
    }
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  std::error_code ec;
  const fs::path path = fs::path(root) / rest;
  if (!fs::is_regular_file(path, ec)) {
    status = 404;
    return false;
  }
  // A link may not lead out of the folder.
  const fs::path real = fs::canonical(path, ec);
  const auto rel = real.lexically_relative(root);
  if (ec || rel.empty() || *rel.begin() == "..") {
    status = 403;
    return false;
  }
  file = real.string();
  return true;
}

void WebCenterPeer::record(WebRecord r) {
  {
    std::lock_guard lock(mMutex);
    mRecords.push_back(std::move(r));
  }
  mChanged.notify_all();
}

bool WebCenterPeer::pause(int ms) {
  std::unique_lock lock(mMutex);
  return mChanged.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0), [&] { return mStopping; });
}

void WebCenterPeer::handle(const httplib::Request& req, httplib::Response& res) {
  WebRecord rec;
  rec.method = req.method;
  rec.path = req.path;
  rec.query = DecodeQuery(req.target);
  rec.body = req.body;
  rec.time = std::chrono::steady_clock::now();
  const std::string route = Route(req.path);
  const WebFaultSpec fault = takeFault(route);
  rec.fault = fault.kind;

  if (fault.kind == WebFault::Refuse) {
    record(std::move(rec));
    ShutDownConnection(mPort, req.remote_port);
    res.status = 500;
    return;
  }
  if (fault.kind == WebFault::Timeout) {
    record(std::move(rec));
    pause(fault.holdMs);
    ShutDownConnection(mPort, req.remote_port);
    res.status = 500;
    return;
  }

  // The reply without faults.
  WebReply reply;
  bool scripted = false;
  {
    std::lock_guard lock(mMutex);
    if (auto it = mReplies.find(route); it != mReplies.end()) {
      reply = it->second;
      scripted = true;
    }
  }
  if (!scripted) {
    if (route == kAppPath) {
      reply = WebReply{200, std::string(kAppAccepted), "application/json"};
    } else if (route == kResPath) {
      reply = WebReply{200, DefaultResList(filesUrl()), "application/json"};
    } else if (route == kAnalyticsPath && req.method == "POST") {
      reply = WebReply{200, "{}", "application/json"};
    } else if (route == kAnnouncementPath) {
      reply = WebReply{200, "", "text/plain"};
    } else if (route == kAuthPath && req.method == "GET") {
      auto user = rec.query.find("c");
      const bool known = user != rec.query.end() && !user->second.empty();
      nlohmann::json data = nlohmann::json::object();
      if (known) data["Account"] = "account-of-" + user->second;
      nlohmann::json body = {{"data", data}};
      reply = WebReply{200, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json"};
    } else if (route.starts_with(kFilesPath) && req.method == "GET") {
      std::string file;
      int status = 404;
      if (fileFor(route.substr(kFilesPath.size()), file, status) && ReadFile(file, reply.body)) {
        reply.status = 200;
        reply.contentType = "application/octet-stream";
      } else {
        reply = WebReply{status == 403 ? 403 : 404, status == 403 ? "Forbidden" : "Not Found", "text/plain"};
      }
    } else {
      reply = WebReply{404, "Not Found", "text/plain"};
    }
  }

  switch (fault.kind) {
    case WebFault::HttpError:
      reply = WebReply{fault.status, "error " + std::to_string(fault.status), "text/plain"};
      break;
    case WebFault::BadMd5:
      for (auto& c : reply.body) c = static_cast<char>(c ^ 0x5a);
      if (reply.body.empty()) reply.body = "x";
      break;
    case WebFault::NotJson:
      reply = WebReply{200, std::string(kNotJsonPage), "text/html"};
      break;
    case WebFault::Oversized:
      reply = WebReply{200, std::string(fault.oversizeBytes, 'x'), "application/octet-stream"};
      break;
    default:
      break;
  }
  rec.status = reply.status;
  record(std::move(rec));
  res.status = reply.status;
  if (!reply.location.empty()) res.set_header("Location", reply.location);

  if (fault.kind == WebFault::Truncate) {
    auto body = std::make_shared<std::string>(std::move(reply.body));
    const size_t announced = std::max<size_t>(body->size(), 2);
    res.set_content_provider(announced, reply.contentType, [body](size_t offset, size_t, httplib::DataSink& sink) {
      const size_t half = body->size() / 2;
      if (offset < half) sink.write(body->data() + offset, half - offset);
      return false;  // the rest never comes: the connection closes
    });
    return;
  }
  if (fault.kind == WebFault::Slow && !reply.body.empty()) {
    auto body = std::make_shared<std::string>(std::move(reply.body));
    const size_t chunk = std::max<size_t>(fault.chunkBytes, 1);
    const int delay = fault.chunkDelayMs;
    res.set_content_provider(body->size(), reply.contentType,
                             [this, body, chunk, delay](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset > 0 && pause(delay)) return false;
                               const size_t n = std::min(chunk, body->size() - offset);
                               return sink.write(body->data() + offset, n);
                             });
    return;
  }
  res.set_content(reply.body, reply.contentType);
}

}  // namespace yarv::peer
