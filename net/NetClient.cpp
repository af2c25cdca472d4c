/*
 * Moves packets between the main thread and a socket that is worked by one io_context thread.
 * Outgoing packets are framed in sendData, posted across, and written one after another by
 * startWrite and onWrite. Incoming bytes loop through startRead and onRead into mParser, and whole
 * packets wait in mRecvBuffer for recvData. Reconnecting or closing first raises mGeneration,
 * which makes work already under way stale, and then posts the socket work. A closed connection
 * moves from mConn to mClosing, where its remaining writes finish independently of a new
 * connection.
 */
#include "net/NetClient.h"

#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/ThreadName.h"

namespace yarv {

// The state of one socket. Each pending completion holds a shared_ptr to it, so a replaced
// connection lives until its last handler has run.
struct NetClient::Connection {
  Connection(asio::io_context& io, uint64_t gen, std::string h, int32_t p)
      : socket(io), generation(gen), host(std::move(h)), port(p) {}
  asio::ip::tcp::socket socket;
  uint64_t generation;
  std::string host;
  int32_t port;
  // The front frame is the buffer of the write in progress, so it must stay in place until
  // onWrite; appending to a deque does not move it.
  std::deque<std::vector<uint8_t>> writeQueue;
  // Keeps writes to one at a time, since overlapping async_write calls on a socket could
  // interleave their bytes.
  bool writing = false;
  // Closed by close or shutdown while writes were still queued: the queue goes out first.
  bool closing = false;
  bool closed = false;
  asio::steady_timer closeDeadline{socket.get_executor()};
};

// The socket thread is the link's only thread ("net-link"): startConnect connects to a numeric
// address as it is and looks a host name up on the socket thread, since asio's asynchronous
// resolver would start a thread of its own that only waits for the lookup.
NetClient::NetClient(std::string hostname, int32_t hostport)
    : mWork(asio::make_work_guard(mIo)), mHostname(std::move(hostname)), mHostport(hostport) {
  mReadBuffer.resize(kReadChunk);
  // mWork keeps run() from returning while there is nothing to do, as before the first reconnect.
  mThread = std::thread([this] { mIo.run(); });
  engine::NameThread(mThread, "net-link");
}

NetClient::~NetClient() { shutdown(); }

void NetClient::shutdown() {
  YARV_HOTFIX_VOID("NetClient.shutdown", this);
  mGeneration.fetch_add(1);
  mConnected = false;
  mConnecting = false;
  // False on a second call, so an explicit shutdown followed by the destructor does not post or
  // join again.
  if (mThread.joinable()) {
    // Behind every send posted so far: their writes go out (within kCloseWait) before the
    // thread stops.
    asio::post(mIo, [this] {
      // Set before beginClose, because an idle connection is finished inside that call and
      // finishClose reads the flag.
      mStopping = true;
      if (mConn) beginClose(std::exchange(mConn, nullptr));
      if (mClosing.empty()) mIo.stop();
    });
    mWork.reset();
    mThread.join();
  }
  asio::error_code ignored;
  for (const auto& conn : mClosing) conn->socket.close(ignored);
  mClosing.clear();
  if (mConn) {
    mConn->socket.close(ignored);
    mConn.reset();
  }
}

// True means only that the attempt was posted; Connecting() and Connected() tell how it goes.
bool NetClient::reconnect() {
  YARV_HOTFIX("NetClient.reconnect", this);
  try {
    mConnected = false;
    // Raised before the queue is cleared. onRead compares generations under the same lock, so a
    // packet of the old connection is either cleared here or never queued.
    const uint64_t gen = mGeneration.fetch_add(1) + 1;
    {
      std::lock_guard<std::mutex> lock(mLock);
      mRecvBuffer.clear();
      mQueuedBytes = 0;
      mReadPaused = false;
    }
    mConnecting = true;
    // Host and port are copied into the handler because reconnectToOther may change the members
    // while it waits.
    asio::post(mIo, [this, gen, host = mHostname, port = mHostport] { startConnect(gen, host, port); });
    return true;
  } catch (const std::exception& e) {
    LogUtils::LogError(e.what());
    mConnected = false;
    mConnecting = false;
    return false;
  }
}

bool NetClient::reconnectToOther(std::string hostname, int32_t hostport) {
  YARV_HOTFIX("NetClient.reconnectToOther", this, hostname, hostport);
  mHostname = std::move(hostname);
  mHostport = hostport;
  return reconnect();
}

void NetClient::close() {
  YARV_HOTFIX_VOID("NetClient.close", this);
  mGeneration.fetch_add(1);
  mConnected = false;
  mConnecting = false;
  asio::post(mIo, [this] {
    // Emptying mConn here keeps a following startConnect from closing this socket before its queue
    // has gone out.
    if (mConn) beginClose(std::exchange(mConn, nullptr));
  });
}

void NetClient::beginClose(const std::shared_ptr<Connection>& conn) {
  YARV_HOTFIX_VOID("NetClient.beginClose", this);
  if (!conn->writing && conn->writeQueue.empty()) {
    finishClose(conn);
    return;
  }
  conn->closing = true;
  mClosing.insert(conn);
  // A write that completed after close() changed the generation and before this ran did not
  // start the next one.
  if (!conn->writing) startWrite(conn);
  conn->closeDeadline.expires_after(kCloseWait);
  conn->closeDeadline.async_wait([this, conn](const asio::error_code& ec) {
    // finishClose cancels the timer, which arrives here as an error; the closed flag covers a
    // timeout that was already queued by then.
    if (ec || conn->closed) return;  // the queue went out first
    keepError(Format("Closing the link to {0}:{1}: {2} queued writes were not sent in time", conn->host, conn->port,
                     static_cast<uint64_t>(conn->writeQueue.size())));
    finishClose(conn);
  });
}

void NetClient::finishClose(const std::shared_ptr<Connection>& conn) {
  YARV_HOTFIX_VOID("NetClient.finishClose", this);
  // The last write's completion and the deadline can both lead here; only the first one acts.
  if (conn->closed) return;
  conn->closed = true;
  asio::error_code ignored;
  conn->closeDeadline.cancel();
  // The end of the stream follows what was written, rather than a reset that could overtake it.
  conn->socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  conn->socket.close(ignored);
  mClosing.erase(conn);
  if (mStopping && mClosing.empty()) mIo.stop();
}

void NetClient::startConnect(uint64_t generation, std::string host, int32_t port) {
  YARV_HOTFIX_VOID("NetClient.startConnect", this, generation, host, port);
  if (generation != mGeneration.load()) return;  // superseded before it started
  // Finds a socket when reconnect was called without close, or on the retry after a refusal. It is
  // closed at once, and writes still queued on it are not sent.
  if (mConn) {
    asio::error_code ignored;
    mConn->socket.close(ignored);
    mConn.reset();
  }
  auto conn = std::make_shared<Connection>(mIo, generation, std::move(host), port);
  mConn = conn;
  // Checked before the cast to a 16-bit port, which would turn 65,536 into 0. The failure goes
  // through onConnected so that the flags and the retry are handled as for any other.
  if (port < 0 || port > 65535) {
    onConnected(conn, asio::error::invalid_argument);
    return;
  }
  asio::error_code ec;
  // An error here only means that the host is not a numeric IPv4 address, so it is looked up as a
  // name below.
  const auto address = asio::ip::make_address_v4(conn->host, ec);
  if (!ec) {
    const asio::ip::tcp::endpoint endpoint(address, static_cast<asio::ip::port_type>(port));
    conn->socket.async_connect(endpoint, [this, conn](const asio::error_code& ec2) { onConnected(conn, ec2); });
    return;
  }
  // A host name: looked up here, on the socket thread, which has nothing else to do for this
  // link until it is connected.
  asio::ip::tcp::resolver resolver(mIo);
  const auto results = resolver.resolve(asio::ip::tcp::v4(), conn->host, std::to_string(port), ec);
  if (ec) {
    onConnected(conn, ec);
    return;
  }
  // Tries the resolved addresses in turn until one accepts; the error is set only if none does.
  asio::async_connect(conn->socket, results, [this, conn](const asio::error_code& ec2, const asio::ip::tcp::endpoint&) {
    onConnected(conn, ec2);
  });
}

void NetClient::onConnected(const std::shared_ptr<Connection>& conn, const asio::error_code& ec) {
  YARV_HOTFIX_VOID("NetClient.onConnected", this, conn->generation);
  if (!isCurrent(conn)) return;
  if (!ec) {
    // A half-received frame or the dictionary of the previous connection would garble the new
    // stream.
    mParser.reset();
    {
      std::lock_guard<std::mutex> lock(mLock);
      mRecvBuffer.clear();
      mQueuedBytes = 0;
      mReadPaused = false;
    }
    mConnected = true;
    startRead(conn);
  } else {
    keepError(ec.message());
    mConnected = false;
  }
  // A first refused connect is tried once more; the link reads as connecting until that retry
  // ends, so the main thread never sees a refusal between the two attempts.
  if (!mConnected && mFirstConnecting) {
    // Cleared only by a failure, so the single retry remains available after a successful first
    // connect and is spent on the first refusal, whenever it comes.
    mFirstConnecting = false;
    // The retry gets its own generation, and startConnect compares against it, so a later
    // reconnect or close still supersedes it.
    const uint64_t gen = mGeneration.fetch_add(1) + 1;
    startConnect(gen, conn->host, conn->port);
    return;
  }
  mConnecting = false;
}

bool NetClient::isCurrent(const std::shared_ptr<Connection>& conn) const {
  YARV_HOTFIX("NetClient.isCurrent", this);
  // Both comparisons are needed: the main thread raises mGeneration before the posted work gets to
  // replace mConn.
  return conn && conn == mConn && conn->generation == mGeneration.load();
}

void NetClient::startRead(const std::shared_ptr<Connection>& conn) {
  YARV_HOTFIX_VOID("NetClient.startRead", this);
  // All connections share mReadBuffer, and the next read starts only after onRead has parsed the
  // previous bytes.
  conn->socket.async_read_some(asio::buffer(mReadBuffer),
                               [this, conn](const asio::error_code& ec, size_t n) { onRead(conn, ec, n); });
}

void NetClient::onRead(const std::shared_ptr<Connection>& conn, const asio::error_code& ec, size_t bytes) {
  YARV_HOTFIX_VOID("NetClient.onRead", this, static_cast<uint64_t>(bytes));
  if (!isCurrent(conn) || !mConnected) return;  // a late completion of a replaced socket
  if (ec) {
    if (ec == asio::error::eof) {
      mConnected = false;  // the server closed the connection
      return;
    }
    fail(conn, ec.message(), true);
    return;
  }
  mBytesRead += bytes;
  std::span<const uint8_t> data(mReadBuffer.data(), bytes);
  bool full = false;
  // One read may hold several frames or part of one. Dropped frames are passed over, and an
  // incomplete frame uses up the data and ends the loop.
  while (!data.empty()) {
    const auto step = mParser.Feed(data);
    data = data.subspan(step.consumed);
    if (step.event == FrameParser::Event::Packet) {
      const auto packet = mParser.Packet();
      std::lock_guard<std::mutex> lock(mLock);
      if (conn->generation != mGeneration.load()) return;
      mRecvBuffer.emplace_back(packet.begin(), packet.end());
      mQueuedBytes += packet.size();
      // Decides only whether another read starts; the rest of this chunk is still queued, so the
      // limits can be overshot by what one read decodes to.
      full = mRecvBuffer.size() >= kMaxQueuedPackets || mQueuedBytes >= kMaxQueuedBytes;
    } else if (step.event == FrameParser::Event::Failed) {
      fail(conn, mParser.Error(), true);
      return;
    }
  }
  if (full) {
    std::lock_guard<std::mutex> lock(mLock);
    mReadPaused = true;  // recvData resumes once the main thread has caught up
    return;
  }
  startRead(conn);
}

// Only marks the link down and keeps the messages for the main thread. Packets already queued stay
// readable.
void NetClient::fail(const std::shared_ptr<Connection>& conn, const std::string& what, bool disconnectedNotice) {
  YARV_HOTFIX_VOID("NetClient.fail", this, what, disconnectedNotice);
  if (disconnectedNotice) keepError(Format("Disconnected from {0}:{1}", conn->host, conn->port));
  keepError(what);
  mConnected = false;
}

// True means the frame was handed to the socket thread, not that it was written.
bool NetClient::sendData(std::span<const uint8_t> packet) {
  YARV_HOTFIX("NetClient.sendData", this, packet);
  if (!mConnected) return false;
  try {
    std::vector<uint8_t> frame;
    switch (Frame::Build(packet, frame)) {
      case Frame::BuildResult::Refused:
        return false;
      case Frame::BuildResult::TooLong:
        LogUtils::LogErrorFormat("sendData: a packet of {0} bytes does not fit a frame",
                                 static_cast<uint64_t>(packet.size()));
        mConnected = false;
        return false;
      case Frame::BuildResult::Built:
        break;
    }
    const uint64_t gen = mGeneration.load();
    asio::post(mIo, [this, gen, frame = std::move(frame)]() mutable {
      // A frame posted for an earlier connection is dropped here rather than sent on its
      // successor.
      if (!mConn || mConn->generation != gen) return;
      mConn->writeQueue.push_back(std::move(frame));
      // If a write is running, its onWrite picks this frame up.
      if (!mConn->writing) startWrite(mConn);
    });
    return true;
  } catch (const std::exception& e) {
    LogUtils::LogError(e.what());
    mConnected = false;
    return false;
  }
}

// Needs a non-empty queue and no write in progress. async_write completes only when the whole
// frame is out or an error occurs.
void NetClient::startWrite(const std::shared_ptr<Connection>& conn) {
  YARV_HOTFIX_VOID("NetClient.startWrite", this);
  conn->writing = true;
  asio::async_write(conn->socket, asio::buffer(conn->writeQueue.front()),
                    [this, conn](const asio::error_code& ec, size_t n) { onWrite(conn, ec, n); });
}

void NetClient::onWrite(const std::shared_ptr<Connection>& conn, const asio::error_code& ec, size_t bytes) {
  YARV_HOTFIX_VOID("NetClient.onWrite", this, static_cast<uint64_t>(bytes));
  conn->writing = false;
  if (!conn->writeQueue.empty()) conn->writeQueue.pop_front();
  // Comes before the isCurrent check, because a closing connection is no longer mConn and its
  // queue would otherwise stop draining.
  if (conn->closing) {
    // An aborted write is the result of finishClose closing the socket at the deadline, which has
    // already been reported.
    if (ec && ec != asio::error::operation_aborted) keepError(ec.message());
    if (!ec && !conn->writeQueue.empty() && !conn->closed) {
      startWrite(conn);
    } else {
      finishClose(conn);
    }
    return;
  }
  if (!isCurrent(conn)) return;
  if (ec) {
    keepError(ec.message());
    mConnected = false;
    return;
  }
  mCompletedSends.fetch_add(1, std::memory_order_relaxed);
  if (!conn->writeQueue.empty()) startWrite(conn);
}

std::optional<std::vector<uint8_t>> NetClient::recvData() {
  YARV_HOTFIX_AS(std::optional<std::vector<uint8_t>>, "NetClient.recvData", this);
  flushErrors();
  std::optional<std::vector<uint8_t>> packet;
  bool resume = false;
  {
    std::lock_guard<std::mutex> lock(mLock);
    if (mRecvBuffer.empty()) return std::nullopt;
    packet = std::move(mRecvBuffer.front());
    mRecvBuffer.pop_front();
    mQueuedBytes -= packet->size();
    // Resumes only at half of both limits, 100,000 packets and 32 MiB, so that a full queue does
    // not stop and restart reading with every packet taken.
    if (mReadPaused && mRecvBuffer.size() <= kMaxQueuedPackets / 2 && mQueuedBytes <= kMaxQueuedBytes / 2) {
      mReadPaused = false;
      resume = true;
    }
  }
  if (resume) {
    const uint64_t gen = mGeneration.load();
    asio::post(mIo, [this, gen] {
      // Checked again on the socket thread, since the link may have dropped or been replaced since
      // the post.
      if (mConn && mConn->generation == gen && mConnected) startRead(mConn);
    });
  }
  return packet;
}

void NetClient::keepError(std::string text) {
  YARV_HOTFIX_VOID("NetClient.keepError", this, text);
  std::lock_guard<std::mutex> lock(mLock);
  // Keeps the first 64 messages between two flushes and discards later ones, so the list stays
  // bounded if the main thread stops calling.
  if (mErrors.size() < 64) mErrors.push_back(std::move(text));
}

void NetClient::flushSent() {
  YARV_HOTFIX_VOID("NetClient.flushSent", this);
  // Takes the count and zeroes it in one step; sends completing while the handlers run are left
  // for the next call.
  for (uint32_t n = mCompletedSends.exchange(0, std::memory_order_relaxed); n > 0; --n) OnSent.Invoke();
}

void NetClient::flushErrors() {
  YARV_HOTFIX_VOID("NetClient.flushErrors", this);
  std::vector<std::string> errors;
  {
    std::lock_guard<std::mutex> lock(mLock);
    // Swapped out under the lock and logged after it, so that slow logging does not hold up the
    // socket thread.
    errors.swap(mErrors);
  }
  for (const auto& e : errors) LogUtils::LogError(e);
}

size_t NetClient::QueuedPackets() const {
  YARV_HOTFIX("NetClient.QueuedPackets", this);
  std::lock_guard<std::mutex> lock(mLock);
  return mRecvBuffer.size();
}

}  // namespace yarv
