// The headless client: builds the first scene with the boot object, creates the frame's modules,
// runs the frames in real time and shuts down, printing what it does and everything the client
// logs.
//
//   yarv_client [--data DIR] [--frames N | --seconds S]
//
// DIR holds the sample data: the packed bundles under DIR/streaming (the build packs them).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/ResourceLoadManager.h"
#include "engine/Asset.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "frame/FsmComponent.h"
#include "frame/GameModule.h"
#include "frame/Singleton.h"
#include "frame/TypeRegistry.h"

namespace {

const char* LevelName(engine::LogLevel l) {
  switch (l) {
    case engine::LogLevel::Info: return "info";
    case engine::LogLevel::Warning: return "warning";
    case engine::LogLevel::Error: return "error";
    case engine::LogLevel::Exception: return "exception";
  }
  return "?";
}

std::string ModuleLine(const std::vector<yarv::ModulePtr>& modules) {
  std::string line;
  for (const auto& m : modules) {
    if (!line.empty()) line += ", ";
    line += yarv::ModuleClassFullName(*m) + " (priority " + std::to_string(m->Priority()) + ")";
  }
  return line.empty() ? "none" : line;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 120;
  double seconds = 0;
  std::string data = "data";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      frames = std::atol(argv[++i]);
    } else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
      frames = 0;
    } else if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
      data = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--data DIR] [--frames N | --seconds S]\n", argv[0]);
      return 2;
    }
  }
  if (frames <= 0 && seconds <= 0) frames = 120;

  engine::Engine engine;  // works in a fresh temporary root folder, removed at exit
  engine.App().streamingAssetsPath = std::filesystem::absolute(data + "/streaming").lexically_normal().string();
  std::printf("data: streaming assets from %s\n", engine.App().streamingAssetsPath.c_str());
  engine.Log().SetListener([](const engine::LogEntry& e) {
    std::printf("[%s] %s%s%s\n", LevelName(e.level), e.exceptionType.empty() ? "" : (e.exceptionType + ": ").c_str(),
                e.text.c_str(), e.stackTrace.empty() ? "" : (" (" + e.stackTrace + ")").c_str());
  });

  engine.RegisterScene("Boot", [](engine::Engine& e) {
    yarv::YarvBaseSettings settings;
    // The start-up component joins the boot object once it is part of the build.
    settings.m_CreateGameEntry = yarv::TypeRegistry::Find("GameEntry") != nullptr;
    engine::SceneObject* boot = e.CreateObject("YarvBase");
    boot->AddComponent<yarv::YarvBaseComponent>(settings);
    std::printf("boot: object '%s' with YarvBaseComponent (frame rate %d, start-up component %s)\n",
                boot->Name().c_str(), settings.m_FrameRate, settings.m_CreateGameEntry ? "added" : "not built yet");
  });
  std::printf("scene: loading 'Boot'\n");
  engine.LoadScene("Boot");

  yarv::YarvBaseComponent* boot = yarv::YarvBaseComponent::GetInstance();
  engine::Transform* bootTransform = boot->CachedTransform();
  yarv::GameFramework::Fsm::FsmComponent::Create(bootTransform);
  yarv::Singleton<yarv::EventCenter>::Instance();
  std::printf("modules: created FsmComponent (which creates FsmManager) and EventCenter\n");

  // The asset bundles: the manager reads the manifest, then loads by name through it.
  yarv::AssetBundleManager* bundles = yarv::AssetBundleManager::Create(bootTransform);
  for (int i = 0; i < 30 && !bundles->IsInitialized(); ++i) engine.Step(1.0f / 24);
  std::printf("bundles: manager %s after %lld frames\n", bundles->IsInitialized() ? "initialised" : "NOT initialised",
              static_cast<long long>(engine.Time().frameCount));
  if (bundles->IsInitialized()) {
    if (auto greeting = bundles->LoadBundleSync<engine::TextAsset>("settings/greeting"))
    {
      std::string text = greeting->text();
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      std::printf("bundles: settings/greeting says \"%s\"\n", text.c_str());
    }
    auto* loader = yarv::YarvGame::ResourceLoadManager::Instance();
    engine::AnyRef ui = loader->LoadResource("ui/loading:LoadingUI", true, "");
    if (auto* obj = dynamic_cast<engine::SceneObject*>(ui.get()))
      std::printf("resources: instantiated '%s' from ui/loading (%zu children)\n", obj->Name().c_str(),
                  obj->GetTransform()->ChildCount());
    else
      std::printf("resources: ui/loading:LoadingUI did not load\n");
  }

  const int64_t firstRunFrame = engine.Time().frameCount;
  engine.AddEndOfFrameHook([&] {
    const auto& t = engine.Time();
    const int64_t n = t.frameCount - firstRunFrame;
    if (n == 0 || (n + 1) % 60 == 0)
      std::printf("frame %lld: scaled time %.3f s, module loop: %s\n", static_cast<long long>(t.frameCount + 1), t.time,
                  ModuleLine(yarv::YarvBaseComponent::Modules()).c_str());
  });
  if (frames > 0)
    std::printf("run: %ld frames in real time\n", frames);
  else
    std::printf("run: %.1f seconds in real time\n", seconds);
  engine.RunRealtime(frames, seconds);
  std::printf("run: %lld frames done\n", static_cast<long long>(engine.Time().frameCount));

  auto order = yarv::YarvBaseComponent::Modules();
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a->ShutDownPriority() < b->ShutDownPriority(); });
  std::printf("shutdown: in ascending shutdown priority:");
  for (const auto& m : order)
    std::printf(" %s (%d)", yarv::ModuleClassFullName(*m).c_str(), m->ShutDownPriority());
  std::printf("\n");
  yarv::YarvBaseComponent::ShutdownGame();
  engine.Step(0);  // the boot object is destroyed at the end of this frame
  std::printf("shutdown: %s, application %s\n",
              yarv::YarvBaseComponent::Modules().empty() ? "every module shut down" : "modules left",
              engine.App().quitRequested ? "quit" : "still running");
  return engine.App().quitRequested ? 0 : 1;
}
