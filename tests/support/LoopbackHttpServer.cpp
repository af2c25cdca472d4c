#include "tests/support/LoopbackHttpServer.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace yarv::testing {

// Each connection runs on a thread of its own, started by the accept loop, instead of on the
// library's pool. The library fills a table on its first request behind a guard whose fast path
// ThreadSanitizer cannot see (the library is not instrumented), so a pool thread reading it later
// looks like a race with the thread that filled it. Start joins the thread of the first request
// and the threads started after it are ordered after that join through `lock`.
struct LoopbackHttpServer::Connections {
  void Add(std::function<void()> fn) {
    std::lock_guard<std::mutex> g(lock);
    threads.emplace_back(std::move(fn));
  }
  void JoinAll() {
    std::vector<std::thread> all;
    {
      std::lock_guard<std::mutex> g(lock);
      all.swap(threads);
    }
    for (auto& t : all) t.join();
    std::lock_guard<std::mutex> g(lock);
  }

  std::mutex lock;
  std::vector<std::thread> threads;
};

namespace {

class ConnectionQueue : public httplib::TaskQueue {
 public:
  explicit ConnectionQueue(std::shared_ptr<LoopbackHttpServer::Connections> connections)
      : m_connections(std::move(connections)) {}
  void enqueue(std::function<void()> fn) override { m_connections->Add(std::move(fn)); }
  void shutdown() override { m_connections->JoinAll(); }

 private:
  std::shared_ptr<LoopbackHttpServer::Connections> m_connections;
};

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() : m_connections(std::make_shared<Connections>()) {
  new_task_queue = [c = m_connections] { return new ConnectionQueue(c); };
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

int LoopbackHttpServer::Start() {
  const int port = bind_to_any_port("127.0.0.1");
  m_thread = std::thread([this] { listen_after_bind(); });
  // A stop before the accept loop has begun would be missed by it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!is_running() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  {
    // Any answer will do (a 404 too): the request only has to be parsed.
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    client.Get("/");
  }
  m_connections->JoinAll();
  return port;
}

void LoopbackHttpServer::Stop() {
  if (!m_thread.joinable()) return;
  stop();
  m_thread.join();
}

}  // namespace yarv::testing
