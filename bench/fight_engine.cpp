// Sample fights of 30 rounds (the sample skill and state scripts, a session-like loop), against
// the same number of skill-script calls made from a bare Lua loop: what the engine adds around
// the scripts (target: within 2 times).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "fight/FightCore.h"
#include "fight/FightModeSlots.h"
#include "fight/FightSkillManager.h"
#include "frame/CoroutineTool.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tables/SkillTables.h"
#include "tests/fight/FightPlay.h"
#include "tests/tables/SampleModules.h"
#include "tools/luasign/LuaSign.h"

namespace {

using namespace yarv;

// tests/data of the source tree: YARV_TEST_DATA, else the first folder above the binary that
// holds it.
std::filesystem::path Source() {
  if (const char* root = std::getenv("YARV_TEST_DATA")) return root;
  std::error_code ec;
  for (auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path(); !ec && dir.has_relative_path();
       dir = dir.parent_path())
    if (std::filesystem::is_directory(dir / "tests" / "data")) return dir / "tests" / "data";
  return "tests/data";
}

std::string Read(const std::filesystem::path& p) {
  std::string bytes, error;
  engine::Paths::ReadAllBytes(p.string(), bytes, error);
  return bytes;
}

// The script host with the sample scripts, signed with the test key.
struct Host {
  Host() {
    if (!std::filesystem::is_directory(Source() / "../../data/luascripts-src")) return;
    std::string key = Read(Source() / "lua" / "TEST_ONLY_public_key.txt");
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    XLuaManager::PUBLIC_KEY = key;
    const luasign::Key priv = luasign::ReadPrivateKeyPem(Read(Source() / "lua" / "TEST_ONLY_private_key.pem"));
    for (auto& [name, text] : testing::ReadSampleModules(Source() / "../../data/luascripts-src"))
      assets.emplace_back(name, luasign::SignChunk(priv.get(), text));
    XLuaManager::BundleOpener = [this](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(assets);
    };
    ok = XLuaManager::Instance() != nullptr;
    CoroutineTool::Instance();
    FightStateManager::Instance();
    FightSkillManager::Instance();
    FightModeSlots::ActivityDungeonId() = [] { return std::optional<int32_t>(); };
    FightModeSlots::ExtraBuff() = [](bool) { return std::vector<int32_t>(); };
  }
  engine::Engine engine;
  XLuaMemoryBundle::TextAssets assets;
  bool ok = false;
};

Host& TheHost() {
  static Host h;
  return h;
}

// The sample teams, strong enough that neither side falls within 30 rounds.
std::shared_ptr<FightCore> NewFight(int32_t seed) {
  auto core = std::make_shared<FightCore>(seed);
  FightCoreManager::Instance()->Register(0, core);
  auto heroes = testing::SampleHeroes();
  for (auto& h : heroes) h->life = h->maxLife = 10000000;
  auto area = testing::SampleArea();
  for (auto& m : area->mMonsterInfos) m->Monster->bodys[GorunBody::HeadAndNeck]->life = 10000000;
  for (auto& m : area->mMonsterInfos) m->Monster->bodys[GorunBody::HeadAndNeck]->maxLife = 10000000;
  core->InitByData(heroes, area, std::nullopt, 30, -1, -1);
  return core;
}

void EndFight(const std::shared_ptr<FightCore>& core) {
  core->ClearFightData();
  FightCoreManager::Instance()->UnRegister(0, core);
}

// One reference fight's casts as a Lua list of { key, source, target, skill } (the target as the
// loop picks it: the first enemy for a hero, the first hero for an enemy).
const std::string& CastList() {
  static const std::string list = [] {
    auto core = NewFight(7);
    std::string out = "{";
    for (const auto& s : testing::PlayFight(*core)) {
      int32_t source = 0, skill = 0;
      if (std::sscanf(s.c_str(), "FPACastSkill %d skill=%d", &source, &skill) != 2) continue;
      auto* skills = DataBase::skills::Instance();
      const auto row = skills ? skills->GetData(skill) : nullptr;
      if (!row) continue;
      const int32_t target = core->IsPlayerUnit(source) ? 10 : 1;
      out += "{'" + row->LuaScript + "'," + std::to_string(source) + "," + std::to_string(target) + "," + std::to_string(skill) + "},";
    }
    EndFight(core);
    return out + "}";
  }();
  return list;
}

void BM_SampleFight30Rounds(benchmark::State& state) {
  if (!TheHost().ok) return state.SkipWithError("no script host");
  int32_t seed = 0;
  for (auto _ : state) {
    auto core = NewFight(seed++ % 60);
    benchmark::DoNotOptimize(testing::PlayFight(*core, 5000, false));
    EndFight(core);
  }

}

void BM_BareLuaSkillCalls(benchmark::State& state) {
  if (!TheHost().ok) return state.SkipWithError("no script host");
  const std::string& list = CastList();
  auto core = NewFight(7);
  XLuaManager::Instance()->DoString(
      "bench_list = " + list +
      " bench_casts = function() local F = yarv.FightModule "
      "local core = F.FightCoreManager.Instance():GetCore(0) local d = F.DataForCastSkill.New() d.core = core "
      "for i = 1, #bench_list do local c = bench_list[i] "
      "d.source = core:GetUnit(c[2]) d.target = core:GetUnit(c[3]) d.SkillID = c[4] "
      "fightskillmanager.CastSkill({ c[1], d }) end end");
  for (auto _ : state) {
    XLuaManager::Instance()->DoString("bench_casts()");
    // A fresh fight for the next pass, so that states do not pile up (not timed).
    state.PauseTiming();
    EndFight(core);
    core = NewFight(7);
    state.ResumeTiming();
  }
  EndFight(core);
}

BENCHMARK(BM_SampleFight30Rounds)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_BareLuaSkillCalls)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace

YARV_BENCH_MAIN({{"BM_SampleFight30Rounds/iterations:1000", "BM_BareLuaSkillCalls/iterations:1000", 2.0}})
