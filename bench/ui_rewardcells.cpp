// Refilling a reused reward cell (what a recycling list does on every scroll) against filling
// freshly created copies of the same cell template in the same run: the facade adds the cell,
// runs its Init and fills it. 100 fills per iteration alternate an item and a currency reward;
// the copies are made and destroyed outside the timing. Sprites come from a hot-fix binding of
// the sprite loader, so both sides measure the cell and not the bundle manager; the allocations
// of one refill are reported as "allocs/fill".
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "session/Reward.h"
#include "tables/ItemTables.h"
#include "tools/luasign/LuaSign.h"
#include "ui/UIComponents.h"
#include "ui/widgets/cells/CommonCells.h"

namespace {

constexpr int kFills = 100;

// The table modules the cell reads, empty; rows are added in code.
bool UseTables() {
  static luasign::Key key = luasign::GenerateKey(1024);
  yarv::IXLuaScriptBundle::TextAssets assets = {{"LuaInit", luasign::SignChunk(key.get(), "function Init() end")}};
  for (const char* t : {"itemtemplateset", "cards", "qualitycolor", "currencyrescorce", "corner"})
    assets.emplace_back(std::string("luasettings_") + t, luasign::SignChunk(key.get(), "return {}"));
  yarv::XLuaManager::PUBLIC_KEY = luasign::PublicKeyBase64(key.get());
  yarv::XLuaManager::BundleOpener = [assets](const std::string&) -> std::unique_ptr<yarv::IXLuaScriptBundle> {
    return std::make_unique<yarv::XLuaMemoryBundle>(assets);
  };
  return yarv::XLuaManager::Instance() != nullptr;
}

struct Setup {
  engine::Engine engine;
  bool tables = UseTables();
  engine::SceneObject* cell = nullptr;
  std::shared_ptr<engine::Sprite> sprite = std::make_shared<engine::Sprite>();
  std::vector<yarv::Reward> rewards;

  engine::Transform* Node(const std::string& name, engine::Transform* parent, bool image, bool text = false) {
    engine::SceneObject* obj = engine.CreateObject(name);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    obj->AddComponent<engine::RectTransform>();
    if (image) obj->AddComponent<engine::Image>();
    if (text) obj->AddComponent<engine::Text>();
    return obj->GetTransform();
  }
  Setup() {
    cell = Node("CommonRewardItem", nullptr, false)->Object();
    engine::Transform* root = cell->GetTransform();
    Node("Icon", Node("Mask", Node("Quality", root, true), false), true);
    for (const char* name : {"SubIcon", "First", "ssr"}) Node(name, root, true);
    Node("Count", root, false, true);
    Node("Effect", root, false);
    auto row = std::make_shared<yarv::DataBase::ItemTemplateSet_LocalDataTable>();
    row->ID = 10000001;
    row->Name = "Torch";
    row->Quality = 2;
    row->IconUrl = "icons/torch";
    (*yarv::DataBase::ItemTemplateSet::Instance()->m_cachedDataTable)[row->ID] = row;
    (void)yarv::DataBase::corner::Instance();
    for (int i = 0; i < kFills; ++i) rewards.emplace_back(i % 2 == 0 ? 10000001 : 0, i + 1);
    yarv::hotfix::Bind("SpriteManager.LoadResourceSync_Path",
                       [this](yarv::Values) { return yarv::Value::Boxed(sprite); });
    yarv::hotfix::Bind("SpriteManager.UnloadResource_Path", [](yarv::Values) { return yarv::Value(); });
  }
  void Fill(engine::Transform* t, const yarv::Reward& r) {
    yarv::UIComponents::SetCommonRewardItem(t, nullptr, r, false, "item", 1, nullptr, true);
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void RefillReusedCell(benchmark::State& state) {
  Setup& s = S();
  engine::Transform* cell = s.engine.Instantiate(*s.cell)->GetTransform();
  s.Fill(cell, s.rewards[0]);
  long long allocs = 0;
  for (auto _ : state) {
    const long long before = yarv::bench::Allocations();
    for (const yarv::Reward& r : s.rewards) s.Fill(cell, r);
    allocs += yarv::bench::Allocations() - before;
  }
  state.counters["allocs/fill"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations() * kFills);
  s.engine.DestroyImmediate(cell->Object());
}
BENCHMARK(RefillReusedCell)->Unit(benchmark::kMicrosecond);

void FillFreshCells(benchmark::State& state) {
  Setup& s = S();
  std::vector<engine::Transform*> copies;
  copies.reserve(kFills);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kFills; ++i) copies.push_back(s.engine.Instantiate(*s.cell)->GetTransform());
    state.ResumeTiming();
    for (int i = 0; i < kFills; ++i) s.Fill(copies[static_cast<size_t>(i)], s.rewards[static_cast<size_t>(i)]);
    state.PauseTiming();
    for (engine::Transform* t : copies) s.engine.DestroyImmediate(t->Object());
    copies.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(FillFreshCells)->Unit(benchmark::kMicrosecond);

}  // namespace

YARV_BENCH_MAIN({{"RefillReusedCell", "FillFreshCells", 1.0}})
