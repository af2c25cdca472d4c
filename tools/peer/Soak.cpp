#include "tools/peer/Soak.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/ClientBase.h"
#include "net/Packet.h"
#include "net/ProtocolIds.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/session.pb.h"

namespace yarv::peer {

namespace {

namespace pb = gorun::protobuf;
using Clock = std::chrono::steady_clock;
using Counts = std::map<int32_t, uint64_t>;

std::string Line(const Counts& counts) {
  std::string s;
  for (const auto& [id, n] : counts) s += " " + std::to_string(id) + "=" + std::to_string(n);
  return s.empty() ? " none" : s;
}

// A connector proxy packet's body carrying `message` as game-logic id `id`.
std::vector<uint8_t> ProxyPacketBody(uint16_t id, const google::protobuf::MessageLite& message) {
  pb::CS2CProxy proxy;
  const auto data = ProxyData::Build(id, ScriptedPeer::Encode(message));
  proxy.set_data(std::string(data.begin(), data.end()));
  return ScriptedPeer::Encode(proxy);
}

void PrintSoakTallies(int connections, const std::map<std::string, uint64_t>& faultCounts, const Counts& confirmed,
                      const Counts& doubtful) {
  uint64_t faults = 0;
  std::string names;
  for (const auto& [name, n] : faultCounts) {
    faults += n;
    names += " " + name + "=" + std::to_string(n);
  }
  std::printf("soak-peer: connections %d faults %llu%s\n", connections, static_cast<unsigned long long>(faults),
              names.c_str());
  std::printf("soak-peer: confirmed%s\n", Line(confirmed).c_str());
  std::printf("soak-peer: doubtful%s\n", Line(doubtful).c_str());
  std::fflush(stdout);
}

class Soak {
 public:
  Soak(ScriptedPeer& peer, Clock::time_point end, std::function<bool()> stop)
      : mPeer(peer), mEnd(end), mStop(std::move(stop)) {}

  void Run() {
    // The client boots, connects and logs in; everything from its first game login on counts.
    if (!WaitUntil([&] { return mPeer.waitForPid(1, std::chrono::milliseconds(200)); })) return;
    mConnection = mPeer.connections();
    Barrier();
    const std::vector<std::pair<const char*, std::function<void()>>> quick = {
        {"delay", [&] { Delay(); }},
        {"wrong-serial", [&] { WrongSerial(); }},
        {"truncated", [&] { Truncated(); }},
        {"stale-ping", [&] { mPeer.sendStalePing(); }},
        {"sub-packages", [&] { SubPackages(); }},
    };
    const std::vector<std::pair<const char*, std::function<void()>>> breaking = {
        {"garbage", [&] { mPeer.sendUndecodableFrame(); }},
        {"oversized", [&] { mPeer.sendOversizedFrame(); }},
        {"drop", [&] { mPeer.closeConnection(); }},
    };
    for (int cycle = 1; !Over(); ++cycle) {
      for (const auto& [name, fault] : quick) {
        if (Over()) break;
        Step(name, fault);
      }
      for (const auto& [name, fault] : breaking) {
        if (Over() || Clock::now() + std::chrono::seconds(20) >= mEnd) break;
        Burst();
        if (!Barrier()) continue;
        ++mFaults[name];
        const int before = mPeer.connections();
        fault();
        if (!Reconnected(before)) return;
      }
      // Every third cycle the pings stop until the client gives the link up as stale.
      if (cycle % 3 == 0 && !Over() && Clock::now() + std::chrono::seconds(90) < mEnd) {
        ++mFaults["stale-pings"];
        const int before = mPeer.connections();
        if (!Reconnected(before)) return;
      }
    }
  }

  void Print() const {
    Counts doubtful = mDoubtful;
    for (const auto& [id, n] : mPending) doubtful[id] += n;
    PrintSoakTallies(mPeer.connections(), mFaults, mConfirmed, doubtful);
  }

 private:
  // The run's time is up, or a stop signal came.
  bool Over() const { return Clock::now() >= mEnd || (mStop && mStop()); }

  bool WaitUntil(const std::function<bool()>& pred) {
    while (!Over())
      if (pred()) return true;
    return false;
  }

  // A fault, a burst of replies, and a round trip that settles what was sent.
  void Step(const char* name, const std::function<void()>& fault) {
    ++mFaults[name];
    fault();
    Burst();
    Barrier();
  }

  // Replies sent since the last round trip are confirmed once the client has answered a ping
  // sent after them on the same connection; otherwise they may have died with the connection.
  bool Barrier() {
    const int connection = mPeer.connections();
    const bool ok = mPeer.pingRoundTrip(std::chrono::milliseconds(5000)) && mPeer.connections() == connection &&
                    connection == mConnection;
    Counts& to = ok ? mConfirmed : mDoubtful;
    for (const auto& [id, n] : mPending) to[id] += n;
    mPending.clear();
    mConnection = mPeer.connections();
    return ok;
  }

  // Waits for the client to come back on a new connection and log in again.
  bool Reconnected(int before) {
    const auto limit = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < limit && mPeer.connections() == before && !(mStop && mStop()))
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (mPeer.connections() == before) return false;
    const int connection = mPeer.connections();
    mPeer.waitFor(
        [&](const std::vector<Received>& rs) {
          for (const auto& r : rs)
            if (r.connection == connection && (r.pid == 1 || r.pid == 2)) return true;
          return false;
        },
        std::chrono::seconds(30));
    mConnection = connection;
    for (const auto& [id, n] : mPending) mDoubtful[id] += n;
    mPending.clear();
    Barrier();
    return true;
  }

  void Send(uint16_t id, const google::protobuf::MessageLite& message) {
    mPeer.sendProxy(id, message);  // a withheld id is counted here and never goes out
    ++mPending[id];
  }

  void Burst() {
    for (int i = 0; i < 4; ++i) {
      Send(static_cast<uint16_t>(S2CProtocol::S2C_DayChanged), pb::GSS2CDayChanged());
      pb::GSS2CSystemTimestamp stamp;
      stamp.set_offsettime(28800);
      stamp.set_utc_time(static_cast<int32_t>(std::time(nullptr)));
      Send(static_cast<uint16_t>(S2CProtocol::S2C_SystemTimestamp), stamp);
      pb::GSS2CSystemParasInfo paras;
      for (int k = 0; k < 8; ++k) {
        auto* p = paras.add_infos();
        p->set_key(k);
        p->set_value(k * 10 + i);
      }
      Send(static_cast<uint16_t>(S2CProtocol::S2C_SystemParasInfo), paras);
      pb::GSS2CSystemOnOffInfo onOff;
      onOff.add_sysinfos()->set_id(i);
      Send(static_cast<uint16_t>(S2CProtocol::S2C_SystemOnOffInfo), onOff);
      pb::MultiExpInfo exp;
      exp.set_basispoint(100 + i);
      Send(static_cast<uint16_t>(S2CProtocol::S2C_SyncMultiExpInfo), exp);
      pb::QTEPerfectInfo qte;
      qte.set_timeleft(i);
      Send(static_cast<uint16_t>(S2CProtocol::S2C_SyncQTEPerfectInfo), qte);
      Send(static_cast<uint16_t>(S2CProtocol::S2C_GetSurvivalRankRewardInfo), pb::GSS2CGetSurvivalRankRewardInfo());
    }
  }

  void Delay() {
    mPeer.setReplyDelay(std::chrono::milliseconds(400));
    Burst();
    Barrier();
    mPeer.setReplyDelay(std::chrono::milliseconds(0));
  }

  // Numbered out of turn: the client drops it and checks the next packet against the same serial.
  void WrongSerial() {
    mPeer.sendConnectorWithSerial(3, 1 << 30, ProxyPacketBody(static_cast<uint16_t>(S2CProtocol::S2C_DayChanged),
                                                            pb::GSS2CDayChanged()));
  }

  void Truncated() {
    pb::GSS2CSystemTimestamp stamp;
    stamp.set_utc_time(1);
    mPeer.sendTruncatedPacket(3, ProxyPacketBody(static_cast<uint16_t>(S2CProtocol::S2C_SystemTimestamp), stamp), 3);
  }

  // A reply too large for one packet goes out in pieces; one whose middle piece is missing is
  // dropped by the client, and the next whole one still arrives.
  void SubPackages() {
    pb::GSS2CSystemParasInfo paras;
    for (int k = 0; k < 6000; ++k) {
      auto* p = paras.add_infos();
      p->set_key(k);
      p->set_value(k);
    }
    const auto inner = ClientBase::pack(3, ProxyPacketBody(static_cast<uint16_t>(S2CProtocol::S2C_SystemParasInfo), paras), 0);
    mPeer.sendSubPackages(inner, 8000, ++mSubId, 1);
    Send(static_cast<uint16_t>(S2CProtocol::S2C_SystemParasInfo), paras);
  }

  ScriptedPeer& mPeer;
  Clock::time_point mEnd;
  std::function<bool()> mStop;
  int mConnection = 1;
  int32_t mSubId = 5000;
  Counts mPending;    // sent since the last round trip
  Counts mConfirmed;  // sent before a round trip on the same connection
  Counts mDoubtful;   // sent on a connection that went down before its round trip
  std::map<std::string, uint64_t> mFaults;
};

// The relogins met by a fault so far, and the fault the driver is to make next.
struct TourSoakRelogins {
  std::mutex lock;
  size_t faulted = 0;          // under lock
  const char* due = nullptr;  // under lock
};

// The tour's connector under faults: a quick fault every few seconds, each followed by a ping
// round trip that settles the replies sent since the last one.
class TourSoak {
 public:
  TourSoak(ScriptedPeer& peer, Clock::time_point end, std::function<bool()> stop)
      : mPeer(peer), mEnd(end), mStop(std::move(stop)) {}

  // The relogins of the tour's own drop: each but the last is met by a fault instead of its
  // answer (taken by the driver thread), the last is answered as the built-in relogin is. The
  // handler shares its state, so that it may outlive the driver.
  void Install() {
    mPeer.onPacket(2, [relogins = mRelogins](ScriptedPeer& peer, const Received& r) {
      {
        std::lock_guard<std::mutex> lock(relogins->lock);
        if (relogins->faulted < kTourSoakReloginFaults.size()) {
          relogins->due = kTourSoakReloginFaults[relogins->faulted++];
          return;
        }
      }
      pb::CC2SReLogin req;
      req.ParseFromArray(r.body.data(), static_cast<int>(r.body.size()));
      pb::GSS2CLogin game;
      game.set_result(req.session() == peer.options().session ? peer.options().reloginGameResult : 0);
      game.set_created(true);
      peer.sendProxy(1, game);
    });
  }

  void Run() {
    if (!WaitUntil([&] { return mPeer.waitForPid(1, std::chrono::milliseconds(200)); })) return;
    mConnection = mPeer.connections();
    Barrier();
    const std::vector<std::pair<const char*, std::function<void()>>> quick = {
        {"delay", [&] { Delay(); }},
        {"wrong-serial", [&] {
           mPeer.sendConnectorWithSerial(3, 1 << 30, ProxyPacketBody(static_cast<uint16_t>(S2CProtocol::S2C_DayChanged),
                                                                   pb::GSS2CDayChanged()));
         }},
        {"truncated", [&] {
           pb::GSS2CSystemTimestamp stamp;
           stamp.set_utc_time(1);
           mPeer.sendTruncatedPacket(
               3, ProxyPacketBody(static_cast<uint16_t>(S2CProtocol::S2C_SystemTimestamp), stamp), 3);
         }},
        {"stale-ping", [&] { mPeer.sendStalePing(); }},
        {"sub-packages", [&] {
           // Pieces of 4 bytes with the second one missing: the client drops the whole reply.
           const auto inner = ClientBase::pack(
               3, ProxyPacketBody(static_cast<uint16_t>(S2CProtocol::S2C_DayChanged), pb::GSS2CDayChanged()), 0);
           mPeer.sendSubPackages(inner, 4, ++mSubId, 1);
         }},
    };
    for (size_t next = 0; !Over();) {
      if (const char* fault = TakeReloginFault()) {
        ReloginFault(fault);
        continue;
      }
      if (!Pause(std::chrono::milliseconds(1500))) continue;
      const auto& [name, fault] = quick[next++ % quick.size()];
      ++mFaults[name];
      fault();
      Barrier();
    }
  }

  void Print() {
    const Counts now = mPeer.proxiesSent();
    for (const auto& [id, n] : now) mDoubtful[id] += n - mSeen[id];  // never settled
    mSeen = now;
    PrintSoakTallies(mPeer.connections(), mFaults, mConfirmed, mDoubtful);
  }

 private:
  static constexpr std::array<const char*, 3> kTourSoakReloginFaults = {"garbage", "oversized", "drop"};

  bool Over() const { return Clock::now() >= mEnd || mStop(); }

  // Sleeps up to `d`; false when a relogin fault came due or the run is over.
  bool Pause(std::chrono::milliseconds d) {
    const auto until = Clock::now() + d;
    while (Clock::now() < until) {
      if (Over()) return false;
      {
        std::lock_guard<std::mutex> lock(mRelogins->lock);
        if (mRelogins->due) return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  const char* TakeReloginFault() {
    std::lock_guard<std::mutex> lock(mRelogins->lock);
    return std::exchange(mRelogins->due, nullptr);
  }

  // The relogin went unanswered: the link breaks, and the client comes back on a new one.
  void ReloginFault(const std::string& name) {
    ++mFaults[name];
    if (name == "garbage") mPeer.sendUndecodableFrame();
    else if (name == "oversized") mPeer.sendOversizedFrame();
    else mPeer.closeConnection();
  }

  // Replies sent since the last round trip are confirmed once the client has answered a ping
  // sent after them on the same connection; otherwise they may have died with the connection.
  void Barrier() {
    const int connection = mPeer.connections();
    const Counts now = mPeer.proxiesSent();  // read before the ping goes out
    const bool ok = mPeer.pingRoundTrip(std::chrono::milliseconds(3000)) && mPeer.connections() == connection &&
                    connection == mConnection;
    Counts& to = ok ? mConfirmed : mDoubtful;
    for (const auto& [id, n] : now) {
      const uint64_t fresh = n - mSeen[id];
      if (fresh > 0) to[id] += fresh;
    }
    mSeen = now;
    mConnection = mPeer.connections();
  }

  void Delay() {
    mPeer.setReplyDelay(std::chrono::milliseconds(300));
    Pause(std::chrono::milliseconds(2000));
    Barrier();
    mPeer.setReplyDelay(std::chrono::milliseconds(0));
  }

  bool WaitUntil(const std::function<bool()>& pred) {
    while (!Over())
      if (pred()) return true;
    return false;
  }

  ScriptedPeer& mPeer;
  Clock::time_point mEnd;
  std::function<bool()> mStop;
  int mConnection = 1;
  int32_t mSubId = 900000;
  std::shared_ptr<TourSoakRelogins> mRelogins = std::make_shared<TourSoakRelogins>();
  Counts mSeen;       // the peer's reply counts at the last round trip
  Counts mConfirmed;  // sent before a round trip on the same connection
  Counts mDoubtful;   // sent on a connection that went down before its round trip
  std::map<std::string, uint64_t> mFaults;
};

}  // namespace

int RunSoak(ScriptedPeer& peer, double seconds, double holdSeconds, const std::function<bool()>& stop,
            int32_t withheldReply) {
  const auto start = Clock::now();
  if (withheldReply >= 0)
    std::printf("soak-peer: replies with id %d are counted but never sent (planted fault)\n", withheldReply);
  peer.withholdReplies(withheldReply);
  Soak soak(peer, start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)), stop);
  soak.Run();
  soak.Print();
  // Keeps answering until the client has logged out; a stop signal ends that at once.
  const auto hold = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds + holdSeconds));
  while (Clock::now() < hold && !(stop && stop())) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}

int RunTourSoak(ScriptedPeer& peer, double seconds, const std::function<bool()>& stop, int32_t withheldReply) {
  if (withheldReply >= 0)
    std::printf("soak-peer: replies with id %d are counted but never sent (planted fault)\n", withheldReply);
  peer.withholdReplies(withheldReply);
  TourSoak soak(peer,
                Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)), stop);
  soak.Install();
  soak.Run();
  soak.Print();
  return 0;
}

int RunManyClients(ScriptedPeer& peer, double seconds, const std::function<bool()>& stop, int32_t withheldReply) {
  if (withheldReply >= 0)
    std::printf("soak-peer: replies with id %d are counted but never sent (planted fault)\n", withheldReply);
  peer.withholdReplies(withheldReply);
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  auto next = start + std::chrono::seconds(10);
  while (Clock::now() < end && !stop()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (Clock::now() < next) continue;
    const ReplyTallies t = peer.tallies();
    std::printf("soak-peer: at %lld s: open %d confirmed%s\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count()),
                t.open, Line(t.confirmed).c_str());
    std::fflush(stdout);
    next += std::chrono::seconds(10);
  }
  const ReplyTallies t = peer.tallies();
  PrintSoakTallies(peer.connections(), {}, t.confirmed, t.doubtful);
  for (const auto& [uuid, settled] : t.players)
    std::printf("soak-peer: player %s confirmed%s doubtful%s\n", uuid.empty() ? "(none)" : uuid.c_str(),
                Line(settled.confirmed).c_str(), Line(settled.doubtful).c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace yarv::peer
