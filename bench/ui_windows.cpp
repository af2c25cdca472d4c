// The window manager's open and close: one kept panel reopened (depth sorting over the
// registry, its hooks) and closed again (re-activation of the top Middle panel over the
// registry) among 200 registered panels, half of them open, against the same among 20 in the
// same run. Both walk the whole registry, so the time grows with it; the target is no worse
// than tenfold for ten times the panels. Every 1,000 cycles a frame runs, outside the timing, to
// drain the guide checks that each open and close schedules.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tools/luasign/LuaSign.h"
#include "ui/UIManager.h"

namespace {

using yarv::UIBase;
using yarv::UIManager;

// The panels' script host: signed with a key made for the run; empty sound tables (each
// opening binds the panel's button sounds from them) and the tutorial's trigger.
bool UseScripts() {
  static luasign::Key key = luasign::GenerateKey(1024);
  yarv::IXLuaScriptBundle::TextAssets assets;
  for (const auto& [name, text] : {std::pair<const char*, const char*>{"LuaInit", "function Init() end GuideMgr = {Trigger = function() end}"},
                                   {"luasettings_clickSoundConfig", "return {}"},
                                   {"luasettings_maps", "return {}"}})
    assets.emplace_back(name, luasign::SignChunk(key.get(), text));
  yarv::XLuaManager::PUBLIC_KEY = luasign::PublicKeyBase64(key.get());
  yarv::XLuaManager::BundleOpener = [assets](const std::string&) -> std::unique_ptr<yarv::IXLuaScriptBundle> {
    return std::make_unique<yarv::XLuaMemoryBundle>(assets);
  };
  return yarv::XLuaManager::Instance() != nullptr;
}

struct Setup {
  engine::Engine engine;
  bool scripts = UseScripts();
  UIManager* ui = UIManager::Instance();
  std::vector<engine::SceneObject*> objects;

  // Registers `panels` kept panels, every other one open, and the closed panel "Bench".
  void Fill(int panels) {
    for (engine::SceneObject* obj : objects) engine.DestroyImmediate(obj);
    objects.clear();
    ui->m_loadedUI.Clear();
    for (int i = 0; i < panels; ++i) Register("Panel" + std::to_string(i), i % 2 == 0);
    Register("Bench", false);
  }
  void Register(const std::string& name, bool open) {
    engine::SceneObject* obj = engine.CreateObject(name);
    objects.push_back(obj);
    obj->AddComponent<engine::RectTransform>();
    obj->AddComponent<engine::Canvas>();
    obj->AddComponent<engine::GraphicRaycaster>();
    UIBase* panel = obj->AddComponent<UIBase>();
    panel->isFullScreenUI = false;
    panel->needAlwaysInMemery = true;
    auto list = std::make_shared<UIManager::UIList>();
    list->Add(engine::Ref<UIBase>(panel));
    (void)ui->m_loadedUI.Add(UIManager::CreateLoadInfo(name), list);
    panel->InitUI();
    obj->SetActive(false);
    if (open) (void)ui->Get(name, false);
  }
};

// Never destroyed: the singletons it made outlive the benchmarks.
Setup& S() {
  static Setup* s = new Setup;
  return *s;
}

void OpenAndCloseAmong(benchmark::State& state, int panels) {
  Setup& s = S();
  s.Fill(panels);
  const std::string name = "Bench";
  int64_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.ui->Get(name, false));
    s.ui->Close(name);
    if (++n % 1000 == 0) {
      state.PauseTiming();
      s.engine.Step(0.02f);
      state.ResumeTiming();
    }
  }
}

void OpenAndClose200(benchmark::State& state) { OpenAndCloseAmong(state, 200); }
BENCHMARK(OpenAndClose200);

void OpenAndClose20(benchmark::State& state) { OpenAndCloseAmong(state, 20); }
BENCHMARK(OpenAndClose20);

}  // namespace

YARV_BENCH_MAIN({{"OpenAndClose200", "OpenAndClose20", 10}})
