#pragma once
// One TCP connection to one endpoint. Connects, sends and receives on its own socket thread;
// the receive side reassembles frames, decodes each payload and queues whole packets under a
// lock, which the main thread drains through recvData. Every socket operation runs on the socket
// thread (the main thread only posts work there), and every completion carries the generation of
// the socket that started it, so completions of a socket replaced by reconnect or close are
// ignored. The destructor stops the thread before anything it refers to goes away.
//
// Errors seen on the socket thread are kept and written to the log by the main thread at its
// next call (flushErrors, recvData).
//
// Closing keeps what was sent: close and shutdown close a socket only once the writes of every
// send made before them have gone out (the end of the stream follows them), or after kCloseWait
// when the peer takes nothing.
//
// The receive queue is bounded: once it holds kMaxQueuedBytes or kMaxQueuedPackets the socket
// is not read until the main thread has taken packets, so TCP holds the rest back and nothing
// that arrived is lost.

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Event.h"
#include "net/Frame.h"

namespace yarv {

class NetClient {
 public:
  static constexpr std::string_view kTypeName = "NetClient";
  static constexpr size_t kMaxQueuedPackets = 200000;
  static constexpr size_t kMaxQueuedBytes = 64u * 1024u * 1024u;
  static constexpr size_t kReadChunk = 32768;
  // How long a closed socket may take to write what was sent before the close.
  static constexpr std::chrono::milliseconds kCloseWait{2000};

  // Does not connect: the owner calls reconnect once it is ready to receive.
  NetClient(std::string hostname, int32_t hostport);
  ~NetClient();
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

  bool reconnect();
  bool reconnectToOther(std::string hostname, int32_t hostport);
  // Takes the link down at once (Connected() reads false, later sends are refused); the socket
  // closes on the socket thread once the sends made before have been written, or after
  // kCloseWait. A reconnect may follow at once: the new socket does not wait for the old one.
  void close();
  // Closes the link and stops the socket thread for good (the destructor does it too); no
  // completion runs after it returns. It waits for the sends made before it to be written (at
  // most kCloseWait), so that a last message (a logout) is not lost with the client.
  void shutdown();
  bool sendData(std::span<const uint8_t> packet);
  // The oldest decoded packet of the current connection, or none. Packets that arrived whole
  // before the link dropped are still returned until the next reconnect.
  std::optional<std::vector<uint8_t>> recvData();
  // Writes the errors the socket thread has seen since the last call.
  void flushErrors();
  // Raises OnSent once for each send completed since the last call (main thread).
  void flushSent();

  bool Connected() const { return mConnected.load(); }
  bool Connecting() const { return mConnecting.load(); }
  const std::string& Hostname() const { return mHostname; }
  int32_t Hostport() const { return mHostport; }
  size_t QueuedPackets() const;
  // Bytes read from the sockets so far, before framing (a test waits on it to know what arrived).
  uint64_t BytesRead() const { return mBytesRead.load(); }

  // Raised by flushSent, on the main thread, once per completed send.
  engine::Event<> OnSent;

 private:
  struct Connection;
  void startConnect(uint64_t generation, std::string host, int32_t port);
  void onConnected(const std::shared_ptr<Connection>& conn, const asio::error_code& ec);
  void startRead(const std::shared_ptr<Connection>& conn);
  void onRead(const std::shared_ptr<Connection>& conn, const asio::error_code& ec, size_t bytes);
  void startWrite(const std::shared_ptr<Connection>& conn);
  void onWrite(const std::shared_ptr<Connection>& conn, const asio::error_code& ec, size_t bytes);
  // Socket thread: closes `conn` (no longer mConn) now when nothing is left to write, else once
  // its queue has gone out or kCloseWait has passed.
  void beginClose(const std::shared_ptr<Connection>& conn);
  void finishClose(const std::shared_ptr<Connection>& conn);
  bool isCurrent(const std::shared_ptr<Connection>& conn) const;
  void fail(const std::shared_ptr<Connection>& conn, const std::string& what, bool disconnectedNotice);
  void keepError(std::string text);

  asio::io_context mIo;
  asio::executor_work_guard<asio::io_context::executor_type> mWork;
  std::thread mThread;

  std::string mHostname;
  int32_t mHostport = 0;
  std::atomic<bool> mConnected{false};
  std::atomic<bool> mConnecting{false};
  std::atomic<uint64_t> mGeneration{0};
  std::atomic<uint64_t> mBytesRead{0};
  std::atomic<uint32_t> mCompletedSends{0};  // counted on the socket thread, raised by flushSent
  bool mFirstConnecting = true;  // socket thread only

  // Socket thread only (the main thread again once shutdown has stopped the thread).
  std::shared_ptr<Connection> mConn;
  std::set<std::shared_ptr<Connection>> mClosing;  // closed sockets still writing
  bool mStopping = false;  // shutdown: the thread stops once mClosing is empty
  FrameParser mParser;
  std::vector<uint8_t> mReadBuffer;

  mutable std::mutex mLock;  // guards everything below
  std::deque<std::vector<uint8_t>> mRecvBuffer;
  size_t mQueuedBytes = 0;
  bool mReadPaused = false;
  std::vector<std::string> mErrors;
};

}  // namespace yarv
