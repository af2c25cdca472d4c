#pragma once
// Opens an acceptor on a free loopback port for the local peers.

#include <asio.hpp>
#include <cstdint>

namespace yarv::peer {

// Binds `acceptor` to 127.0.0.1 on a port the system picks, listens, and gives the port. Throws
// asio::system_error when the acceptor cannot open, bind or listen.
[[nodiscard]] inline uint16_t ListenOnLoopback(asio::ip::tcp::acceptor& acceptor) {
  asio::ip::tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), 0);
  acceptor.open(ep.protocol());
  acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
  acceptor.bind(ep);
  acceptor.listen();
  return acceptor.local_endpoint().port();
}

}  // namespace yarv::peer
