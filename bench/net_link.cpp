// Load over loopback: the peer pushes 100,000 chat replies of mixed sizes; the client decodes,
// dispatches and counts them all. Compared with the peer's own encode rate (compressing and
// framing the same replies).

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <thread>

#include "net/ChatClient.h"
#include "net/Compress.h"
#include "net/messages/session.pb.h"
#include "peers/ScriptedPeer.h"

namespace {

constexpr int kReplies = 100000;

// The fixed seed gives the same replies on each run. Content lengths are spread evenly from 8 to
// 3000 characters, about 1504 on average, so the whole set holds roughly 150 MB and is kept in
// memory.
std::vector<std::vector<uint8_t>> MakeReplies() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> size(8, 3000);
  std::vector<std::vector<uint8_t>> out;
  out.reserve(kReplies);
  for (int i = 0; i < kReplies; ++i) {
    gorun::protobuf::ChatS2CChat m;
    m.set_src_uuid("u" + std::to_string(i % 97));
    m.set_channel(i % 5);
    std::string content(static_cast<size_t>(size(rng)), 'a');
    for (auto& c : content) c = static_cast<char>('a' + rng() % 26);
    m.set_content(content);
    std::vector<uint8_t> p{2, 0};
    const auto body = m.SerializeAsString();
    p.insert(p.end(), body.begin(), body.end());
    out.push_back(std::move(p));
  }
  return out;
}

// Generated on the first call and shared by both benchmarks, which fetch it before their loops so
// that the generation is not timed.
const std::vector<std::vector<uint8_t>>& Replies() {
  static const auto replies = MakeReplies();
  return replies;
}

void BM_PeerEncode(benchmark::State& state) {
  const auto& replies = Replies();
  std::vector<uint8_t> buf(8000);
  for (auto _ : state) {
    // A new compressor per iteration makes each pass start from the same state, while the replies
    // within a pass go through one compressor in order. The output buffer is overwritten by each
    // reply; the summed sizes keep the work from being optimized away.
    yarv::Compress lzw;
    size_t total = 0;
    for (const auto& r : replies) total += static_cast<size_t>(lzw.compress(r, buf));
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kReplies);
}
BENCHMARK(BM_PeerEncode)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClientReceive(benchmark::State& state) {
  const auto& replies = Replies();
  for (auto _ : state) {
    yarv::peer::PeerOptions o;
    o.pingOnAccept = false;
    o.autoLogin = false;
    yarv::peer::ScriptedPeer peer(yarv::peer::PeerMode::Chat, o);
    yarv::ChatClient client("127.0.0.1", peer.port());
    int count = 0;
    // The counter is a plain int that the wait loop below also reads, so this handler has to run
    // inside client.update() on the same thread.
    client.OnGetChat.Add(engine::Delegate<std::string, std::string, std::vector<uint8_t>, int32_t, int32_t, int32_t,
                                          std::vector<uint8_t>>::Lambda([&](auto&&...) { ++count; }));
    client.start();
    while (client.isOffline()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    while (peer.connections() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The clock starts once both ends report the connection, which leaves connecting out of the
    // figure. The push itself is inside it.
    const auto t0 = std::chrono::steady_clock::now();
    peer.pushMany(replies);
    // Bounds the wait: if a reply goes missing, the loop ends 60 seconds after the start of the
    // push and the count check reports the loss, instead of spinning forever.
    const auto end = t0 + std::chrono::seconds(60);
    while (count < kReplies && std::chrono::steady_clock::now() < end) client.update();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(secs);
    state.counters["replies"] = count;
    state.counters["peer_encode_s"] = peer.lastEncodeSeconds();
    // Tests for inequality, not for too few, so surplus replies fail the run just as 99,999 would.
    if (count != kReplies) state.SkipWithError("replies lost");
  }
  state.SetItemsProcessed(state.iterations() * kReplies);
}
// Manual time makes the library use the span set in the loop; otherwise building and tearing down
// the peer and the client would count too.
BENCHMARK(BM_ClientReceive)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
