#pragma once
// An HTTP server on 127.0.0.1 and an ephemeral port, for tests: add the routes, then Start.

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace yarv::testing {

class LoopbackHttpServer : public httplib::Server {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer() override;
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Binds, runs the accept loop on a thread of its own and returns the port once the server has
  // answered a first request; -1 when no port could be bound. Call once. The threads of finished
  // connections are joined only by Stop (a test opens a handful).
  int Start();
  // Stops the accept loop and joins the threads of the connections (release handlers that wait
  // first). Safe to call twice.
  void Stop();

  // The threads that serve the connections (defined in the source).
  struct Connections;

 private:
  std::shared_ptr<Connections> m_connections;
  std::thread m_thread;
};

}  // namespace yarv::testing
