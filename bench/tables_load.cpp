// Loading the configuration tables through the client (signed modules from the script bundle,
// typed rows, indexes), against loading and running the same modules in a bare Lua state, and
// against a bare state that checks each module's signature first, as the client must (target:
// within 2 times of that one; the check is an RSA operation per module, about 6 us, which is
// more than half of what a bare state takes to compile and run a small module). The interleaved
// benchmarks run the three in turn and report the ratios as counters, which holds up on a
// machine whose speed drifts.
//
// Two module sets: the sample modules of data/luascripts-src (every table; YARV_SAMPLE_SCRIPTS
// names the folder, otherwise it is looked for above the working folder) and a generated large
// set. Counters: the heap bytes the loaded tables keep (C++ rows and indexes), the peak heap
// during the load, and the Lua state's size after it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/Ratio.h"
#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaSignature.h"
#include "frame/CoroutineTool.h"
#include "frame/XLuaManager.h"
#include "tests/tables/AllTables.h"
#include "tests/tables/SampleModules.h"
#include "tools/luasign/LuaSign.h"

// ---- heap accounting: live and peak bytes of operator new ----
namespace {
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void* Counted(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const long long now = g_live.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                        static_cast<long long>(malloc_usable_size(p));
  long long peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void Uncounted(void* p) noexcept {
  if (!p) return;
  g_live.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }

namespace {

using namespace yarv;
using namespace yarv::DataBase;
using Modules = std::vector<std::pair<std::string, std::string>>;  // asset name, module text

// ---- the module sets ----
std::filesystem::path SampleFolder() {
  if (const char* env = std::getenv("YARV_SAMPLE_SCRIPTS")) return env;
  std::filesystem::path dir = std::filesystem::current_path();
  for (int i = 0; i < 6; ++i, dir = dir.parent_path()) {
    std::filesystem::path candidate = dir / "data" / "luascripts-src";
    if (std::filesystem::is_directory(candidate)) return candidate;
  }
  return {};
}

const Modules& SampleModules() {
  static const Modules modules = [] {
    const std::filesystem::path src = SampleFolder();
    return src.empty() ? Modules{} : yarv::testing::ReadSampleModules(src);
  }();
  return modules;
}

std::string N(int i) { return std::to_string(i); }

// The sample's tables with many rows each.
const Modules& LargeModules() {
  static const Modules modules = [] {
    constexpr int kRows = 2000;
    Modules out;
    auto intTable = [&](const std::string& name, auto row) {
      std::string s = "return {\n";
      for (int i = 1; i <= kRows; ++i) s += "  [" + N(i) + "] = { " + row(i) + " },\n";
      out.emplace_back("luasettings_" + name, s + "}\n");
    };
    auto textTable = [&](const std::string& name, auto row) {
      std::string s = "return {\n";
      for (int i = 1; i <= kRows; ++i) s += "  k" + N(i) + " = { " + row(i) + " },\n";
      out.emplace_back("luasettings_" + name, s + "}\n");
    };
    out.emplace_back("LuaInit", "function Init() end");
    intTable("cards", [](int i) {
      return "ID = " + N(i) + ", Group = " + N(i % 50) + ", Name = \"hero " + N(i) + "\", GroupName = \"group\", " +
             "Qualifications = " + N(1 + i % 4) + ", Type = " + N(1 + i % 3) + ", SubType = " + N(i % 3) +
             ", Level = 1, AttackSkill = " + N(100 + i) + ", PowerSkill = " + N(200 + i) +
             ", RageSkill = -1, PassiveState = " + N(i) + ", Life = " + N(1000 + i) + ", Attack = " + N(100 + i) +
             ", Defense = " + N(50 + i) + ", AttAdd = 100, DefAdd = 50, LifeAdd = 500, ModelPath = \"m" + N(i) +
             "\", HeadIcon = \"h" + N(i) + "\", CardIcon = \"c" + N(i) + "\", Desc = \"a hero of rank " + N(i) +
             "\", Sound = \"attack_1:s/a" + N(i) + ";attack_2:s/b" + N(i) + "\", Tag = \"melee\", FC = \"" +
             N(900 + i) + "\"";
    });
    intTable("states", [](int i) {
      return "ID = " + N(i) + ", Name = \"state " + N(i) + "\", Desc = \"does a thing\", Icon = \"s" + N(i) +
             "\", Level = 1, Type = " + N(i % 9) + ", LifeCounter = 2, IsDisplayOnUI = 1, Param = " + N(i);
    });
    intTable("soundResourcePath", [](int i) { return "Path = \"sounds/fx/s" + N(i) + "\""; });
    intTable("description", [](int i) { return "ID = " + N(i) + ", Desc = \"text number " + N(i) + "\""; });
    intTable("itemspecequip", [](int i) {
      return "ID = " + N(i) + ", Type = 5, Name = \"equip " + N(i) + "\", Quality = " + N(1 + i % 4) +
             ", SuitID = " + N(i % 100) + ", DropSpar = " + N(i * 3) + ", IconUrl = \"e" + N(i) + "\"";
    });
    intTable("specialprops", [](int i) {
      return "ID = " + N(i % 200) + ", times = " + N(i % 7) + ", reward = \"1," + N(i) + "\"";
    });
    intTable("handbookcards", [](int i) { return "CardID = " + N(i); });
    textTable("globaltable", [](int i) { return "Index = \"k" + N(i) + "\", Param = \"" + N(i) + "\""; });
    textTable("soundeffectslibrary", [](int i) { return "ID = \"k" + N(i) + "\", Audio = \"sounds/fx/k" + N(i) + "\""; });
    textTable("clickSoundConfig", [](int i) { return "OpenSound = \"" + N(i) + "\", Node = \"1,Root/A;\\n2,Root/B\""; });
    return out;
  }();
  return modules;
}

EVP_PKEY* BenchKey() {
  static luasign::Key key = luasign::GenerateKey(1024);
  return key.get();
}

IXLuaScriptBundle::TextAssets Signed(const Modules& modules) {
  IXLuaScriptBundle::TextAssets out;
  for (const auto& [name, text] : modules) out.emplace_back(name, luasign::SignChunk(BenchKey(), text));
  return out;
}

// The tables of the generated set, created (and so loaded) in the start-up order; the sample set
// loads every table.
void LoadTables(bool sample) {
  if (sample) {
    yarv::DataBase::LoadEveryTable();
    return;
  }
  soundResourcePath::Instance();
  cards::Instance();
  states::Instance();
  globaltable::Instance();
  Description::Instance();
  SoundEffectsLibrary::Instance();
  clickSoundConfig::Instance();
  itemspecequip::Instance();
  specialprops::Instance();
  handbookcards::Instance();
}

// One load of the tables through the client on a fresh engine; the set-up and tear-down are not
// timed. Returns the seconds of the load.
class ClientRun {
 public:
  explicit ClientRun(const Modules& modules)
      : m_assets(Signed(modules)), m_publicKey(luasign::PublicKeyBase64(BenchKey())) {}

  double Once(bool sample) {
    ResetStatics();
    hotfix::ClearAll();
    auto engine = std::make_unique<engine::Engine>();
    XLuaManager::PUBLIC_KEY = m_publicKey;
    XLuaManager::BundleOpener = [this](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(m_assets);
    };
    XLuaManager* host = XLuaManager::Instance();
    CoroutineTool::Instance();
    const long long before = g_live.load();
    g_peak.store(before);
    const auto start = std::chrono::steady_clock::now();
    LoadTables(sample);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kept = g_live.load() - before;
    peak = g_peak.load() - before;
    if (host && host->Env()) {
      std::vector<Value> r = host->DoString("return collectgarbage('count')");
      if (!r.empty()) luaKb = r.front().AsNumber().value_or(0);
    }
    engine.reset();
    ResetStatics();
    hotfix::ClearAll();
    return seconds;
  }

  long long kept = 0, peak = 0;
  double luaKb = 0;

 private:
  IXLuaScriptBundle::TextAssets m_assets;
  std::string m_publicKey;
};

// One run of the same modules in a bare Lua state (fresh each time, not timed), with or without
// the signature check first. Returns the seconds, or a negative value with `error` set.
class BareRun {
 public:
  // The table modules only (what the client's load runs): the folder also holds the boot, fight
  // and window scripts, which need the client's classes and so cannot run in a bare state.
  static Modules TablesOf(const Modules& modules) {
    Modules tables;
    for (const auto& m : modules)
      if (m.first.rfind("luasettings_", 0) == 0) tables.push_back(m);
    return tables;
  }
  explicit BareRun(const Modules& modules) : m_assets(Signed(TablesOf(modules))) {
    m_verifier = engine::lua::SignatureVerifier::FromBase64Blob(luasign::PublicKeyBase64(BenchKey()), error);
  }

  double Once(bool verify) {
    if (!m_verifier) return -1;
    const size_t sigSize = m_verifier->SignatureSize();
    auto env = std::make_unique<engine::lua::Env>();
    lua_State* L = env->State();
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [name, bytes] : m_assets) {
      std::string_view text(bytes);
      if (verify && (text.size() < sigSize || !m_verifier->Verify(text.substr(sigSize), text.substr(0, sigSize)))) {
        error = "bad signature";
        return -1;
      }
      text.remove_prefix(sigSize);
      if (luaL_loadbufferx(L, text.data(), text.size(), name.c_str(), "t") != LUA_OK) {
        error = lua_tostring(L, -1);
        return -1;
      }
      // Compiled chunks go to package.preload, so a module that requires another finds it.
      lua_getglobal(L, "package");
      lua_getfield(L, -1, "preload");
      lua_rotate(L, -3, -1);
      lua_setfield(L, -2, name.c_str());
      lua_pop(L, 2);
    }
    for (const auto& entry : m_assets) {
      lua_getglobal(L, "require");
      lua_pushstring(L, entry.first.c_str());
      if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
        error = lua_tostring(L, -1);
        return -1;
      }
      lua_setfield(L, LUA_REGISTRYINDEX, entry.first.c_str());  // kept, as a loaded module is
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    env.reset();
    return seconds;
  }

  std::string error;

 private:
  IXLuaScriptBundle::TextAssets m_assets;
  std::unique_ptr<engine::lua::SignatureVerifier> m_verifier;
};

bool HasModules(benchmark::State& state, const Modules& modules) {
  if (!modules.empty()) return true;
  state.SkipWithError("no sample modules found (set YARV_SAMPLE_SCRIPTS)");
  return false;
}

void ClientLoad(benchmark::State& state, const Modules& modules, bool sample) {
  if (!HasModules(state, modules)) return;
  ClientRun run(modules);
  for (auto _ : state) state.SetIterationTime(run.Once(sample));
  state.counters["kept_bytes"] = static_cast<double>(run.kept);
  state.counters["peak_bytes"] = static_cast<double>(run.peak);
  state.counters["lua_state_kb"] = run.luaKb;
}

void BareLuaLoad(benchmark::State& state, const Modules& modules, bool verify) {
  if (!HasModules(state, modules)) return;
  BareRun run(modules);
  for (auto _ : state) {
    const double seconds = run.Once(verify);
    if (seconds < 0) {
      state.SkipWithError(run.error.c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}

// The three loads in turn, so that a machine whose speed drifts slows them alike: the counters
// are the client's load over each baseline.
void Interleaved(benchmark::State& state, const Modules& modules, bool sample) {
  if (!HasModules(state, modules)) return;
  ClientRun client(modules);
  BareRun bare(modules);
  double c = 0, b = 0, v = 0;
  for (auto _ : state) {
    const double ci = client.Once(sample), bi = bare.Once(false), vi = bare.Once(true);
    if (bi < 0 || vi < 0) {
      state.SkipWithError(bare.error.c_str());
      return;
    }
    c += ci;
    b += bi;
    v += vi;
    state.SetIterationTime(ci + bi + vi);
  }
  state.counters["client_over_bare"] = b > 0 ? c / b : 0;
  state.counters["client_over_verified"] = v > 0 ? c / v : 0;
}

void BM_TablesLoadSample(benchmark::State& state) { ClientLoad(state, SampleModules(), true); }
void BM_LuaRunSample(benchmark::State& state) { BareLuaLoad(state, SampleModules(), false); }
void BM_LuaRunSampleVerified(benchmark::State& state) { BareLuaLoad(state, SampleModules(), true); }
void BM_InterleavedSample(benchmark::State& state) { Interleaved(state, SampleModules(), true); }
void BM_TablesLoadLarge(benchmark::State& state) { ClientLoad(state, LargeModules(), false); }
void BM_LuaRunLarge(benchmark::State& state) { BareLuaLoad(state, LargeModules(), false); }
void BM_LuaRunLargeVerified(benchmark::State& state) { BareLuaLoad(state, LargeModules(), true); }
void BM_InterleavedLarge(benchmark::State& state) { Interleaved(state, LargeModules(), false); }

BENCHMARK(BM_TablesLoadSample)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LuaRunSample)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LuaRunSampleVerified)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterleavedSample)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TablesLoadLarge)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaRunLarge)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaRunLargeVerified)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterleavedLarge)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The bare state skips the signature check that every module must pass in the client. On the
// sample's small modules the checks alone make a bare state about 1.5 times slower
// (BM_LuaRunSampleVerified against BM_LuaRunSample), so the client's 2 times over the verified
// state allows 3 over the bare one; on the large set the checks weigh little and 2 stands.
YARV_BENCH_MAIN({{"BM_TablesLoadSample", "BM_LuaRunSample", 3.0},
                 {"BM_TablesLoadSample", "BM_LuaRunSampleVerified", 2.0},
                 {"BM_TablesLoadLarge", "BM_LuaRunLarge", 2.0},
                 {"BM_TablesLoadLarge", "BM_LuaRunLargeVerified", 2.0}});
