#include "engine/WebRequest.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/ThreadName.h"

namespace engine {

namespace {
// Limits of the worker's own socket operations, each one shortened to the request's bound.
constexpr double kMaxConnectSeconds = 30;
constexpr double kMaxTransferSeconds = 60;
// The worker's socket limits run this much past a request's bound, so that the bound (enforced on
// the main thread) decides.
constexpr double kWorkerMarginSeconds = 1;

std::function<double()>& TestClock() {
  static std::function<double()> clock;
  return clock;
}

double SteadySeconds() {
  if (const auto& clock = TestClock()) return clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Whole seconds and the microseconds beyond them.
std::pair<time_t, time_t> SplitSeconds(double seconds) {
  const auto whole = static_cast<time_t>(seconds);
  return {whole, static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6)};
}

std::string ErrorText(httplib::Error e) {
  switch (e) {
    case httplib::Error::Connection:
      return std::string(WebRequest::kConnectError);
    case httplib::Error::ConnectionTimeout:
      return std::string(WebRequest::kTimeoutError);
    case httplib::Error::Canceled:
      return std::string(WebRequest::kAbortedError);
    case httplib::Error::Read:
      return "Failed to receive the response";
    case httplib::Error::Write:
      return "Failed to send the request";
    case httplib::Error::SSLConnection:
      return "Secure connection failed";
    case httplib::Error::SSLLoadingCerts:
      return "Cannot load the trusted certificates";
    case httplib::Error::SSLServerVerification:
      return "Server certificate verification failed";
    default:
      return "Request failed: " + httplib::to_string(e);
  }
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

constexpr std::string_view kNoRootsError = "No trusted roots: the system roots are off and no root file is set";

std::mutex& RootsLock() {
  static std::mutex lock;
  return lock;
}
WebRequest::TrustedRoots& Roots() {
  static WebRequest::TrustedRoots roots;
  return roots;
}

// A store of the certificates in `caFile`; null (with `error`) when none can be read.
X509_STORE* LoadRoots(const std::string& caFile, std::string& error) {
  X509_STORE* store = X509_STORE_new();
  ERR_clear_error();
  if (store && X509_STORE_load_file(store, caFile.c_str()) == 1) return store;
  const unsigned long code = ERR_get_error();
  char reason[256] = "";
  if (code != 0) ERR_error_string_n(code, reason, sizeof reason);
  ERR_clear_error();
  X509_STORE_free(store);
  error = "Cannot load the trusted roots from '" + caFile + "'" + (code != 0 ? std::string(": ") + reason : "");
  return nullptr;
}

// The workers that run network requests. Every request starts at once on a worker of its own: an
// idle one when there is one, else a new thread. A worker idle for kWebWorkerIdleSeconds ends;
// starting a thread per request cost the main thread more than most refused requests take.
constexpr auto kWebWorkerIdleSeconds = std::chrono::seconds(10);
class WebRequestWorkers {
 public:
  static WebRequestWorkers& Instance() {
    // Never destroyed: a worker may still be finishing a cancelled request at exit.
    static WebRequestWorkers* const workers = new WebRequestWorkers;
    return *workers;
  }

  WebRequestWorkers() {
    // OpenSSL frees its locks in a handler of its own at exit, while a worker may still be
    // closing a cancelled request's TLS session. OpenSSL registers that handler now, so the one
    // registered after it runs first (handlers run in reverse order): it gives the running
    // requests, whose sockets a cancel has already shut, a short while to end.
    OPENSSL_init_ssl(0, nullptr);
    std::atexit([] { Instance().DrainAtExit(); });
  }

  // Runs `job` on a worker; throws std::system_error when no thread can be started.
  void Post(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(m_lock);
    m_jobs.push_back(std::move(job));
    if (m_idle >= m_jobs.size()) {
      m_wake.notify_one();
      return;
    }
    try {
      std::thread worker([this] { Work(); });
      NameThread(worker, "web-request");
      worker.detach();
    } catch (...) {
      m_jobs.pop_back();
      throw;
    }
  }

 private:
  void Work() {
    // A cancel shuts the socket down under the worker; TLS then writes its alert to a closed
    // socket. Blocked here, SIGPIPE turns that write into EPIPE for this thread alone instead of
    // ending the process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
      if (m_jobs.empty()) {
        ++m_idle;
        const bool woken = m_wake.wait_for(lock, kWebWorkerIdleSeconds, [this] { return !m_jobs.empty(); });
        --m_idle;
        if (!woken) return;
      }
      std::function<void()> job = std::move(m_jobs.front());
      m_jobs.pop_front();
      ++m_busy;
      lock.unlock();
      job();
      job = nullptr;  // the request's state is released before the worker waits again
      lock.lock();
      if (--m_busy == 0) m_drained.notify_all();
    }
  }

  void DrainAtExit() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_drained.wait_for(lock, kExitDrain, [this] { return m_busy == 0; });
  }

  static constexpr auto kExitDrain = std::chrono::seconds(2);

  std::mutex m_lock;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_jobs;
  size_t m_idle = 0;  // workers waiting for a job
  size_t m_busy = 0;  // workers running a job
  std::condition_variable m_drained;  // m_busy reached 0
};

// Makes the handshake check the host name itself (the library's own check falls back to the
// common name where the alternative names name another host): an IP address against the IP
// alternative names, a name against the DNS ones, or the common name where there are none.
bool RequireHost(SSL_CTX* ctx, std::string host) {
  if (!ctx) return false;
  if (host.size() > 1 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  X509_VERIFY_PARAM* param = SSL_CTX_get0_param(ctx);
  unsigned char ip[16];
  if (inet_pton(AF_INET, host.c_str(), ip) == 1 || inet_pton(AF_INET6, host.c_str(), ip) == 1)
    return X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
  X509_VERIFY_PARAM_set_hostflags(param, 0);
  return X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size()) == 1;
}
}  // namespace

struct WebRequest::Shared {
  ~Shared() {
    if (socketCopy >= 0) ::close(socketCopy);
  }
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
  std::atomic<float> progress{0};
  std::atomic<uint64_t> received{0};
  // A duplicate of the worker's socket while it connects and transfers: a cancel shuts the
  // socket down through it, which wakes the worker from any wait, and the duplicate keeps the
  // number from being reused meanwhile. The lock is only held for those few calls.
  std::mutex socketLock;
  int socketCopy = -1;
  // Written by the worker before `finished` is set.
  std::string error;
  int status = 0;
  std::string body;
  size_t maxBytes = static_cast<size_t>(WebRequest::kMaxBodyBytes);
  WebRequest::TrustedRoots roots;  // copied at Send

  // `bound`: the seconds in which the request (or each window of a minimum rate) must end.
  void Run(const std::string& method, const std::string& url, const std::string& requestBody, double bound);
  void RunFile(const std::string& url);
  void RunHttp(const std::string& method, const std::string& url, const std::string& requestBody, double bound);
  void KeepSocket(int fd);
  void DropSocket();
};

void WebRequest::Shared::Run(const std::string& method, const std::string& url, const std::string& requestBody,
                             double bound) {
  if (StartsWith(url, "file://")) {
    RunFile(url);
  } else if (StartsWith(url, "http://") || StartsWith(url, "https://")) {
    RunHttp(method, url, requestBody, bound);
  } else {
    error = "Unsupported address: " + url;
  }
  finished.store(true, std::memory_order_release);
}

void WebRequest::Shared::RunFile(const std::string& url) {
  // "file://" + an absolute path, with any number of slashes before it.
  std::string path = url.substr(7);
  while (path.size() > 1 && path[0] == '/' && path[1] == '/') path.erase(0, 1);
  std::string data, err;
  if (!Paths::ReadAllBytes(path, data, err, maxBytes)) {
    error = err;
    return;
  }
  body = std::move(data);
  received.store(body.size(), std::memory_order_relaxed);
  progress = 1;
}

void WebRequest::Shared::KeepSocket(int fd) {
  std::lock_guard<std::mutex> lock(socketLock);
  if (socketCopy >= 0) ::close(socketCopy);  // an earlier address's socket, closed by the library
  socketCopy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (socketCopy >= 0 && cancelled.load()) ::shutdown(socketCopy, SHUT_RDWR);
}

void WebRequest::Shared::DropSocket() {
  std::lock_guard<std::mutex> lock(socketLock);
  if (socketCopy >= 0) ::close(socketCopy);
  socketCopy = -1;
}

void WebRequest::Shared::RunHttp(const std::string& method, const std::string& url, const std::string& requestBody,
                                 double bound) {
  const size_t hostStart = url.find("://") + 3;
  const size_t pathStart = url.find_first_of("/?#", hostStart);
  const std::string origin = url.substr(0, pathStart);
  std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  if (path.empty() || path[0] != '/') path.insert(0, "/");
  if (const size_t hash = path.find('#'); hash != std::string::npos) path.resize(hash);
  if (hostStart >= url.size() || pathStart == hostStart) {
    error = "Unsupported address: " + url;
    return;
  }
  if (cancelled) {
    error = std::string(kAbortedError);
    return;
  }
  // Made, used and destroyed on this thread only: a cancel reaches it through its socket.
  auto client = std::make_unique<httplib::Client>(origin);
  if (!client->is_valid()) {
    error = "Unsupported address: " + url;
    return;
  }
  const auto connect = SplitSeconds(std::min(kMaxConnectSeconds, bound + kWorkerMarginSeconds));
  const auto transfer = SplitSeconds(std::min(kMaxTransferSeconds, bound + kWorkerMarginSeconds));
  client->set_connection_timeout(connect.first, connect.second);
  client->set_read_timeout(transfer.first, transfer.second);
  client->set_write_timeout(transfer.first, transfer.second);
  client->set_socket_options([this](int fd) { KeepSocket(fd); });
  client->enable_server_certificate_verification(true);
  const std::string host = origin.substr(hostStart);
  const size_t colon = host.rfind(':');
  const std::string name =
      colon != std::string::npos && host.find(']', colon) == std::string::npos ? host.substr(0, colon) : host;
  if (StartsWith(url, "https://")) {
    if (!RequireHost(client->ssl_context(), name)) {
      error = "Cannot check the host name " + name;
      return;
    }
    if (!roots.caFile.empty()) {
      X509_STORE* store = LoadRoots(roots.caFile, error);
      if (!store) return;
      if (roots.systemRoots) {
        X509_STORE_set_default_paths(store);
        client->set_ca_cert_store(store);  // the client owns it from here
      } else {
        X509_STORE_free(store);
        client->set_ca_cert_path(roots.caFile);
      }
    } else if (!roots.systemRoots) {
      error = std::string(kNoRootsError);
      return;
    }
  }

  httplib::Request req;
  req.method = method;
  req.path = path;
  if (method == "POST") {
    req.body = requestBody;
    req.set_header("Content-Type", "application/x-www-form-urlencoded");
  }
  bool tooLarge = false;
  req.content_receiver = [this, &tooLarge](const char* data, size_t len, uint64_t /*offset*/, uint64_t total) {
    if (len > maxBytes - body.size()) {
      tooLarge = true;
      return false;
    }
    body.append(data, len);
    received.store(body.size(), std::memory_order_relaxed);
    if (total > 0) progress = static_cast<float>(static_cast<double>(body.size()) / static_cast<double>(total));
    return !cancelled.load();
  };
  req.progress = [this](uint64_t, uint64_t) { return !cancelled.load(); };

  httplib::Result res = client->send(req);
  DropSocket();
  if (!res) {
    error = tooLarge ? std::string(kTooLargeError) : ErrorText(res.error());
    if (res.error() == httplib::Error::SSLServerVerification) {
      const long result = client->get_openssl_verify_result();
      const bool wrongHost =
          result == X509_V_OK || result == X509_V_ERR_HOSTNAME_MISMATCH || result == X509_V_ERR_IP_ADDRESS_MISMATCH;
      error += " for " + host + ": " +
               (wrongHost ? "the certificate does not name " + name : X509_verify_cert_error_string(result));
    }
    return;
  }
  status = res->status;
  if (status >= 300 && status < 400)
    error = "Redirect not followed: HTTP " + std::to_string(status) + " to '" + res->get_header_value("Location") + "'";
  else if (status >= 400)
    error = "HTTP error " + std::to_string(status);
  progress = 1;
}

// ---- WebRequest ----

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(Key{}, "GET", std::move(url), std::string());
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, Form form) {
  std::string body;
  for (const auto& [key, value] : form) {
    if (!body.empty()) body += '&';
    body += EncodeFormComponent(key);
    body += '=';
    body += EncodeFormComponent(value);
  }
  return std::make_shared<WebRequest>(Key{}, "POST", std::move(url), std::move(body));
}

bool WebRequest::SetTrustedRoots(TrustedRoots roots, std::string& error) {
  error.clear();
  if (!roots.caFile.empty()) {
    if (X509_STORE* store = LoadRoots(roots.caFile, error)) X509_STORE_free(store);
  } else if (!roots.systemRoots) {
    error = std::string(kNoRootsError);
  }
  std::lock_guard<std::mutex> lock(RootsLock());
  Roots() = std::move(roots);
  return error.empty();
}

WebRequest::TrustedRoots WebRequest::GetTrustedRoots() {
  std::lock_guard<std::mutex> lock(RootsLock());
  return Roots();
}

WebRequest::WebRequest(Key, std::string method, std::string url, std::string body)
    : m_method(std::move(method)), m_url(std::move(url)), m_requestBody(std::move(body)) {}

WebRequest::~WebRequest() {
  if (m_shared && !m_shared->finished.load(std::memory_order_acquire)) Cancel();
}

std::string WebRequest::EncodeFormComponent(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void WebRequest::SetClock(std::function<double()> clock) { TestClock() = std::move(clock); }

void WebRequest::SetTimeout(double seconds) {
  m_timeout = seconds > 0 ? seconds : kDefaultTimeoutSeconds;
  m_minRate = 0;
  m_rateWindow = 0;
}

void WebRequest::SetMinimumRate(double bytesPerSecond, double windowSeconds) {
  const bool on = bytesPerSecond > 0 && windowSeconds > 0;
  m_minRate = on ? bytesPerSecond : 0;
  m_rateWindow = on ? windowSeconds : 0;
  if (!on) m_timeout = kDefaultTimeoutSeconds;
}

std::shared_ptr<AsyncOperation> WebRequest::Send() {
  auto self = shared_from_this();
  if (m_sent || m_disposed) return self;
  m_sent = true;
  Engine* engine = Engine::TryCurrent();
  if (!engine) {
    Finish("No running engine", 0, {});
    return self;
  }
  m_shared = std::make_shared<Shared>();
  m_shared->maxBytes = static_cast<size_t>(m_maxBodyBytes);
  m_shared->roots = GetTrustedRoots();
  m_startedAt = SteadySeconds();
  m_windowStart = m_startedAt;
  m_windowBytes = 0;
  const double bound = m_minRate > 0 ? m_rateWindow : m_timeout;
  if (StartsWith(m_url, "file://")) {
    // A local file is read here, without a worker: the read is short, and the request still
    // completes at the next poll, whatever the machine's load.
    m_shared->Run(m_method, m_url, m_requestBody, bound);
  } else {
    try {
      WebRequestWorkers::Instance().Post([shared = m_shared, method = m_method, url = m_url, body = m_requestBody,
                                          bound] { shared->Run(method, url, body, bound); });
    } catch (const std::system_error& e) {
      Finish(std::string("Cannot start the request: ") + e.what(), 0, {});
      return self;
    }
  }
  engine->AddPoll([self] { return self->Poll(); });
  return self;
}

bool WebRequest::Poll() {
  if (isDone()) return true;
  SetProgress(m_shared->progress.load());
  const double now = SteadySeconds();
  bool late = false;
  if (m_minRate <= 0) {
    late = now - m_startedAt >= m_timeout;
  } else if (now - m_windowStart >= m_rateWindow) {
    const uint64_t received = m_shared->received.load(std::memory_order_relaxed);
    late = static_cast<double>(received - m_windowBytes) < m_minRate * m_rateWindow;
    m_windowStart = now;
    m_windowBytes = received;
  }
  if (m_shared->finished.load(std::memory_order_acquire)) {
    // A failure that came after the time-out (frames were not stepped in time) is the time-out.
    if (late && m_shared->status == 0 && !m_shared->error.empty() && StartsWith(m_url, "http"))
      m_shared->error = std::string(kTimeoutError);
    Finish(std::move(m_shared->error), m_shared->status, std::move(m_shared->body));
    return true;
  }
  if (late) {
    Cancel();
    Finish(std::string(kTimeoutError), 0, {});
    return true;
  }
  return false;
}

void WebRequest::Cancel() {
  if (!m_shared) return;
  m_shared->cancelled = true;
  {
    // Held by the worker only around its own short socket calls, never through a connect or
    // a handshake.
    std::lock_guard<std::mutex> lock(m_shared->socketLock);
    if (m_shared->socketCopy >= 0) ::shutdown(m_shared->socketCopy, SHUT_RDWR);
  }
  // The worker ends the request on its own (its waits return once the socket is shut down); it
  // only touches the shared state, which it co-owns, and its result is never delivered.
}

void WebRequest::Finish(std::string error, int status, std::string body) {
  m_error = std::move(error);
  m_status = status;
  m_text = m_disposed ? std::string() : std::move(body);
  Complete();
}

uint64_t WebRequest::downloadedBytes() const {
  if (isDone()) return m_text.size();
  return m_shared ? m_shared->received.load(std::memory_order_relaxed) : 0;
}

void WebRequest::Dispose() {
  if (m_disposed) return;
  m_disposed = true;
  // Also an unsent request completes, so that nothing waits on it for ever.
  if (!isDone()) {
    Cancel();
    Finish(std::string(kAbortedError), 0, {});
  }
  m_text.clear();
  m_text.shrink_to_fit();
}

}  // namespace engine
