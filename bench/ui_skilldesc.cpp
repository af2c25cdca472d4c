// A state description with 8 codes, one a jump, expanded by GetSkillDesc, against the same row
// lookups with their texts appended directly.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tables/FightTables.h"
#include "tables/SkillTables.h"
#include "tools/luasign/LuaSign.h"
#include "ui/UIComponents.h"

namespace {

using namespace yarv;

struct Setup {
  engine::Engine engine;
  luasign::Key key = luasign::GenerateKey(1024);

  Setup() {
    IXLuaScriptBundle::TextAssets scripts = {{"LuaInit", luasign::SignChunk(key.get(), "")}};
    // Row 1 is the description under test; rows 2 and 3 supply names for it. Param2 serves twice,
    // as the id of state 2 for {d2} and as the plain number 2 for {o2}. Param4 = 10 is the skill
    // named by {s4}, whose own Param the jump {j4%0} shows.
    scripts.emplace_back("luasettings_states", luasign::SignChunk(key.get(), R"(return {
      [1] = { ID = 1, Name = 'Brand', LifeCounter = 3, Param = 2500, Param1 = 30, Param2 = 2, Param3 = 3, Param4 = 10,
              Desc = 'Deals {%0} for {o5} rounds, {p1}, applies {d2} and {b3}, summons {s4}, then {j4%0} and {o2} more.' },
      [2] = { ID = 2, Name = 'Stun' },
      [3] = { ID = 3, Name = 'Guard' } })"));
    scripts.emplace_back("luasettings_skills",
                         luasign::SignChunk(key.get(), "return { [10] = { ID = 10, Name = 'Cleave', Param = 500 } }"));
    XLuaManager::PUBLIC_KEY = luasign::PublicKeyBase64(key.get());
    XLuaManager::BundleOpener = [scripts](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(scripts);
    };
    // Ends the process when the manager or row 1 is not there, so neither benchmark starts without
    // its description.
    if (!XLuaManager::Instance() || !DataBase::states::Instance()->GetData(1)) std::abort();
  }
};

Setup& S() {
  static Setup s;
  return s;
}

std::string Tag(const char* colour, const std::string& body) { return std::string("<color=") + colour + ">" + body + "</color>"; }

// The same lookups and texts, written out by hand for this one description.
std::string Direct(int32_t id) {
  // Without the colour tags the result reads: Deals 25% for 3 rounds, 30 fury, applies [Stun] and
  // [Guard], summons [Cleave], then 5% and 2 more. The percentages are whole-number divisions,
  // 2500 / 100 and 500 / 100. Each row is dereferenced at once, so every id used here must exist
  // in the tables.
  auto* states = DataBase::states::Instance();
  auto* skills = DataBase::skills::Instance();
  const auto row = states->GetData(id);
  std::string out = "Deals ";
  out += Tag("#ea7f00", std::to_string(row->Param / 100) + "%");
  out += " for " + Tag("#ffff33", std::to_string(row->LifeCounter));
  out += " rounds, " + Tag("#ffff33", std::to_string(row->Param1) + " fury");
  out += ", applies " + Tag("#e80000", "[" + states->GetData(row->Param2)->Name + "]");
  out += " and " + Tag("#09c600", "[" + states->GetData(row->Param3)->Name + "]");
  out += ", summons " + Tag("#2956ff", "[" + skills->GetData(row->Param4)->Name + "]");
  out += ", then " + Tag("#ea7f00", std::to_string(skills->GetData(row->Param4)->Param / 100) + "%");
  out += " and " + Tag("#ffff33", std::to_string(row->Param2)) + " more.";
  return out;
}

void GetSkillDesc(benchmark::State& state) {
  // Called only to have the tables ready, whichever benchmark runs first.
  S();
  // Compared once, before the loop; on a mismatch SkipWithError keeps the loop from running, so a
  // wrong text is never timed.
  if (UIComponents::GetSkillDesc(1) != Direct(1)) state.SkipWithError("results differ");
  for (auto _ : state) benchmark::DoNotOptimize(UIComponents::GetSkillDesc(1));
}
void DirectAppend(benchmark::State& state) {
  S();
  for (auto _ : state) benchmark::DoNotOptimize(Direct(1));
}
BENCHMARK(GetSkillDesc)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectAppend)->Unit(benchmark::kMicrosecond);

}  // namespace

// Expanding the codes may take up to three times as long as the direct appending.
YARV_BENCH_MAIN({{"GetSkillDesc", "DirectAppend", 3.0}})
