#pragma once
// The real client in-process for the frame-cost benchmarks: booted on the sample data to the
// login state, logged in through the login road of the client executable (app/PeerLogin.h)
// against a fresh set of the bundled sample peers per session (the connector with the samples
// `yarv_peer connector` answers, its survival and chat peers beside it), and the processor time
// of each frame summed by its place as the tour's cost line sums it (app/RunCost.h's places).
//
// Pace: every frame steps the engine by the client's interval (1/24 s), as the sample runs do,
// but ends, instead of the sleep to the end of the interval (RealTimeFrames::SetFrameEnd), with
// the caches written over (kEvictBytes, untimed: at the client's pace a frame starts with its
// data out of the caches) and a wait of kFrameGap that goes on while the process's other threads
// (the peers, the client's workers and sockets) are busy, at most to the interval's end. A wait
// on a reply or a load then takes about as many frames as at the client's pace, and a road of
// thousands of frames takes seconds. What waits on the wall clock without a busy thread takes
// more frames than at the client's pace: the client's sockets leave Nagle's algorithm on, so a
// request written right behind another waits for the peer's delayed acknowledgement (about
// 40 ms); the survival road's hand-overs to its main window and to each battle take about 20
// frames here for it, 1 to 5 at the client's pace (the road has about 380 floor frames here,
// 210 at the client's pace, and 203 here with the client's sockets set to no delay).
//
// The figure is the main thread's processor time per frame (the soak's RunCost takes the whole
// process's): the peers' threads run in this process, and the client's own socket and web
// threads, which the soak counts, are left out with them. Each frame's time runs from the end of
// the frame before to its own end, so what the road does between two frames (its clicks, the
// events it sends) counts in the frame after, as in RunCost. The client's log entries and the
// road's lines are written as the client writes them (one write a line), to /dev/null.

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "app/PeerLogin.h"
#include "app/RealTimeFrames.h"
#include "app/RunBudget.h"
#include "app/RunCost.h"
#include "bench/support/SampleData.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "fight/FightRandom.h"
#include "frame/GameModule.h"
#include "frame/XLuaManager.h"
#include "frame/YarvFsm.h"
#include "peers/SampleActivities.h"
#include "peers/SampleFriends.h"
#include "peers/SampleRunOptions.h"
#include "peers/ScriptedPeer.h"
#include "startup/GameEntry.h"

namespace yarv::bench {

// The wait that ends each paced frame, and the bytes written over before it; then the wait goes
// on by slices while the other threads worked more than kIdleBusySeconds in the last one, at
// most to the end of the client's interval (kFrameRate a second).
inline constexpr std::chrono::microseconds kFrameGap{1000};
inline constexpr std::chrono::microseconds kIdleSlice{500};
inline constexpr double kIdleBusySeconds = 50e-6;
inline constexpr int kFrameRate = 24;
inline constexpr size_t kEvictBytes = size_t{16} << 20;
// The generators' seed of the tour (app/Tour.h's kTourSeed).
inline constexpr int32_t kSampleSeed = 20261230;

inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Fsm>
std::string StateOf(const std::shared_ptr<Fsm>& fsm) {
  const auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state ? TypeRegistry::Of(typeid(*state)).shortName : std::string("none");
}

// The processor time of the frames while it records, by place; `Restart` makes the next frame's
// time start now.
class FrameCosts {
 public:
  struct Sum {
    double seconds = 0;
    long frames = 0;
    double Ms() const { return frames > 0 ? seconds * 1e3 / static_cast<double>(frames) : 0; }
  };
  void Restart() { m_last = ThreadSeconds(); }
  // Time spent since the last frame's end that belongs to no frame.
  void Exclude(double seconds) {
    if (m_last >= 0) m_last += seconds;
  }
  void Reset() {
    auto profile = std::move(m_profile);
    *this = FrameCosts{};
    m_profile = std::move(profile);
  }
  // At a frame's end: its time goes to the game-run state's place, and to `m_all`.
  void EndFrame() {
    EndFrameTimed();
    if (m_profile) m_profile(m_where);
  }
  // Told the place of the frames to come at each frame's end (the profile's switch).
  std::function<void(RunCost::Where)> m_profile;

 private:
  void EndFrameTimed() {
    const double now = ThreadSeconds();
    if (m_last >= 0) {
      const double spent = now - m_last;
      all.seconds += spent;
      ++all.frames;
      const std::string state = StateOf(YarvFsm::GameRunFsm());
      if (state != m_lastState) {
        m_lastState = state;
        m_where = RunCost::Classify(state);
      }
      Sum& place = m_where == RunCost::Where::Hub             ? hub
                   : m_where == RunCost::Where::Fight         ? fight
                   : m_where == RunCost::Where::SurvivalFloor ? floor
                                                              : elsewhere;
      place.seconds += spent;
      ++place.frames;
    }
    m_last = now;
  }

 public:
  Sum hub, fight, floor, elsewhere, all;

 private:
  double m_last = -1;
  std::string m_lastState;
  RunCost::Where m_where = RunCost::Where::Elsewhere;
};

// The connector of the sample runs with its survival and chat peers, on free loopback ports.
class SamplePeers {
 public:
  SamplePeers() {
    peer::PeerOptions survival;
    m_survival = std::make_unique<peer::ScriptedPeer>(peer::PeerMode::Survival, survival);
    peer::PeerOptions o;
    m_chat = std::make_unique<peer::ScriptedPeer>(peer::PeerMode::Chat, peer::SampleChatOptions(o));
    peer::SampleLoginOptions(o);
    peer::SampleRunOptions(o);
    o.sampleSurvival = true;
    o.survivalPort = m_survival->port();
    o.chatPort = m_chat->port();
    o.pushChatAddress = true;
    m_connector = std::make_unique<peer::ScriptedPeer>(peer::PeerMode::Connector, o);
    m_activities.Install(*m_connector);
    m_friends.Install(*m_connector);
  }
  uint16_t Port() const { return m_connector->port(); }

 private:
  peer::SampleActivities m_activities;  // outlive the connector
  peer::SampleFriends m_friends;
  std::unique_ptr<peer::ScriptedPeer> m_survival, m_chat, m_connector;
};

// The client, booted once per process (ShutDown ends it); each Session logs in on fresh peers.
class SampleClient {
 public:
  // The one client of the process, booted on first use; null (with `Error`) when the boot failed.
  static SampleClient* Get() {
    if (!s_client) s_client.reset(new SampleClient);
    return s_client->m_bootError.empty() ? s_client.get() : nullptr;
  }
  static std::string BootError() { return s_client ? s_client->m_bootError : "not booted"; }
  // Why the last session failed.
  const std::string& Error() const { return m_error; }
  static void ShutDown() { s_client.reset(); }

  ~SampleClient() {
    RealTimeFrames::SetFrameEnd({});
    YarvBaseComponent::ShutdownGame();
    m_engine.Step(0);
    m_engine.Log().SetListener({});
    for (std::FILE* f : {m_console, m_perfCtl, m_perfAck})
      if (f) std::fclose(f);
  }

  engine::Engine& Engine() { return m_engine; }
  FrameCosts& Costs() { return m_costs; }
  // Recording off: the frames' times are not summed.
  void Record(bool on) {
    m_recording = on;
    if (on) m_costs.Restart();
    if (!on) Profiling(false);
  }
  // Under `perf record -D -1 --control fifo:CTL,ACK` with YARV_BENCH_PERF_CTL=CTL and
  // YARV_BENCH_PERF_ACK=ACK set, the profile samples only the recorded frames whose place is
  // `place` (any recorded frame when null), switched at the frames' ends.
  void ProfilePlace(std::optional<RunCost::Where> place) {
    m_costs.m_profile = [this, place](RunCost::Where where) { Profiling(m_recording && (!place || where == *place)); };
  }

  // Logs in on fresh peers and runs `inSession` with the game-run state current (it steps the
  // engine itself), then logs out and waits for the login state. False, with `Error` and the
  // session's last lines, when the login or the logout failed.
  bool Session(const std::function<void()>& inSession) {
    m_error.clear();
    SamplePeers peers;
    RunBudget budget = RunBudget::OfFrames(1000000);
    const auto print = [this](const std::string& line) { Print(line); };
    const bool ok = RunPeerLogin(m_engine, "127.0.0.1", peers.Port(), print, kLoginFrames, budget, inSession);
    Record(false);
    if (!ok) return Fail("the login exchange failed");
    if (!StepUntil([] { return StateOf(YarvFsm::MainFsm()) == "YarvLoginState"; }, kLoginFrames))
      return Fail("the login state was not reached after the logout");
    return true;
  }

  // Steps paced frames until `done` holds (asked before each frame), at most `maxFrames`.
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    RealTimeFrames pace(m_engine);
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      pace.Step();
    }
    return done();
  }

  // The session's last lines printed by the road, for a failure's message.
  std::string LastLines() const {
    std::string text;
    for (const auto& l : m_lines) text += l + "\n";
    return text;
  }
  // A line the road prints: written as the client writes it, and kept.
  void Print(const std::string& line) {
    Write(line + "\n");
    Keep(line);
  }
  void Keep(const std::string& line) {
    m_lines.push_back(line);
    if (m_lines.size() > kKeptLines) m_lines.pop_front();
  }
  bool Fail(const std::string& why) {
    m_error = why + "; the last lines:\n" + LastLines();
    return false;
  }

 private:
  static constexpr int kLoginFrames = 3600;
  static constexpr size_t kKeptLines = 30;
  static inline std::unique_ptr<SampleClient> s_client;

  SampleClient() {
    const std::string data = SampleData();
    if (!UseSampleKey(data)) {
      m_bootError = "no sample key in " + data + " (is the sample data built?)";
      return;
    }
    m_engine.App().streamingAssetsPath = data + "/streaming";
    m_engine.App().dataPath = data;
    m_engine.Log().SetListener([this](const engine::LogEntry& e) {
      static constexpr const char* kLevels[] = {"info", "warning", "error", "exception"};
      const std::string entry = std::string("[") + kLevels[static_cast<int>(e.level)] + "] " +
                                (e.exceptionType.empty() ? "" : e.exceptionType + ": ") + e.text +
                                (e.stackTrace.empty() ? "" : " (" + e.stackTrace + ")") + "\n";
      Write(entry);
      if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) {
        std::fputs(entry.c_str(), stderr);
        Keep(entry.substr(0, entry.size() - 1));
      }
    });
    // The generators as the tour seeds them, so that every session draws the same floors.
    engine::Random::Shared().Seed(static_cast<uint64_t>(static_cast<uint32_t>(kSampleSeed)));
    FightGlobals::mFightRandom() = std::make_shared<FightRandom>(kSampleSeed);
    engine::SceneObject* boot = m_engine.CreateObject("YarvBase");
    boot->AddComponent<YarvBaseComponent>(YarvBaseSettings{});
    m_engine.AddEndOfFrameHook([this] {
      if (m_recording) m_costs.EndFrame();
    });
    RealTimeFrames::SetFrameEnd([this] { FrameGap(); });
    if (!StepUntil([] { return StateOf(YarvFsm::MainFsm()) == "YarvLoginState"; }, kLoginFrames))
      m_bootError = "the login state was not reached (is the sample data built?)";
  }

  void Profiling(bool on) {
    if (on == m_profiling || !m_perfCtl) return;
    const double start = ThreadSeconds();
    m_profiling = on;
    std::fputs(on ? "enable\n" : "disable\n", m_perfCtl);
    std::fflush(m_perfCtl);
    if (m_perfAck) {
      char ack[16];
      if (!std::fgets(ack, sizeof ack, m_perfAck)) m_perfAck = nullptr;
    }
    m_costs.Exclude(ThreadSeconds() - start);
  }

  // Between two frames the client's core runs other work for most of the interval, which takes
  // the client's data out of the caches: the gap writes over kEvictBytes (its time counts for no
  // frame). Then it waits kFrameGap and on until the process's other threads (the client's file
  // and web workers, its sockets, the peers) have been idle for a kIdleSlice, at most to the end
  // of the frame's interval: what they do for the client within a frame at its pace is done
  // within a frame here too.
  void FrameGap() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(1000000 / kFrameRate);
    const bool profiling = m_profiling;
    Profiling(false);
    const double start = ThreadSeconds();
    for (size_t i = 0; i < m_evict.size(); i += 8) m_evict[i] += 1;  // a write per 64-byte line
    m_costs.Exclude(ThreadSeconds() - start);
    std::this_thread::sleep_for(kFrameGap);
    for (double others = OtherThreadsSeconds(); std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(kIdleSlice);
      const double now = OtherThreadsSeconds();
      if (now - others < kIdleBusySeconds) break;
      others = now;
    }
    Profiling(profiling);
  }
  static double OtherThreadsSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9 - ThreadSeconds();
  }

  // One write per line, as the client's line-buffered standard output takes it.
  void Write(const std::string& text) {
    if (m_console) std::fwrite(text.data(), 1, text.size(), m_console);
  }

  // The client's output goes nowhere, written as the client writes it.
  std::FILE* m_console = [] {
    std::FILE* f = std::fopen("/dev/null", "w");
    if (f) std::setvbuf(f, nullptr, _IOLBF, 0);
    return f;
  }();
  std::FILE* m_perfCtl = std::getenv("YARV_BENCH_PERF_CTL") ? std::fopen(std::getenv("YARV_BENCH_PERF_CTL"), "w") : nullptr;
  std::FILE* m_perfAck = std::getenv("YARV_BENCH_PERF_ACK") ? std::fopen(std::getenv("YARV_BENCH_PERF_ACK"), "r") : nullptr;
  bool m_profiling = false;
  std::vector<uint64_t> m_evict = std::vector<uint64_t>(kEvictBytes / sizeof(uint64_t));
  engine::Engine m_engine;
  FrameCosts m_costs;
  bool m_recording = false;
  std::deque<std::string> m_lines;
  std::string m_bootError, m_error;
};

}  // namespace yarv::bench
