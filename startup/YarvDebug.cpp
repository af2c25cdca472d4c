/*
 * Steps a list of gesture recognisers on each module update and, when the console is enabled,
 * fills the log viewer with test buttons. ConfigureConsole stores two flags that Initialize reads
 * once through ConsoleEnabled, so it has to run before Initialize to have an effect. The flags and
 * the recogniser list are resettable class-wide state, while the debug window found by a button
 * press is remembered by the component itself.
 */
#include "startup/YarvDebug.h"

#include <functional>
#include <string>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "ui/UIManager.h"
#include "ui/WaitConnectMgr.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvDebug);

namespace {

struct ConsoleState {
  bool enabledBySetting = false;
  bool debugBuild = YarvDebug::kDebugBuild;
};

ConsoleState& Console() { return detail::ResettableState<ConsoleState>(); }

struct GestureList {
  std::vector<SignGesture> list;
};

engine::QualitySettings& Quality() { return engine::Engine::Current().Dev().quality; }

// Anti-aliasing settings 0, 1 and 2 (off, x2, x4) as sample counts.
void SetAntiAliasing(int32_t setting) { Quality().antiAliasing = setting == 0 ? 0 : (setting == 1 ? 2 : 4); }

void SetShadows(engine::ShadowQuality shadows) {
  Quality().shadows = shadows;
  Quality().shadowDistance = 200;
}

}  // namespace

void YarvDebug::ConfigureConsole(bool enabledBySetting, bool debugBuild) {
  Console().enabledBySetting = enabledBySetting;
  Console().debugBuild = debugBuild;
}

// Either flag is enough: a debug build gets the buttons with the setting off, a release build
// needs the setting.
bool YarvDebug::ConsoleEnabled() { return Console().debugBuild || Console().enabledBySetting; }

std::vector<SignGesture>& YarvDebug::m_ListGesture() { return detail::ResettableState<GestureList>().list; }

void YarvDebug::OnPentangleRecognition(bool /*clockwise*/) {}

void YarvDebug::ModuleUpdate(float, float) {
  // The size is read again on each pass, so a recogniser appended by a callback is stepped within
  // this same update.
  auto& list = m_ListGesture();
  // By index: a recogniser's callback may add another.
  for (size_t i = 0; i < list.size(); ++i) list[i].Update();
}

void YarvDebug::Initialize() {
  m_ListGesture().emplace_back(5, 36.0f, &YarvDebug::OnPentangleRecognition);
  if (ConsoleEnabled()) AddButtons();
}

void YarvDebug::AddButtons() {
  auto& viewer = engine::Engine::Current().Viewer();
  // The actions outlive nothing: those that need this component reach it through a handle.
  engine::Ref<YarvDebug> self(this);
  // Paired with kButtonLabels by position. The assertion below compares only the counts, so a
  // reordered entry would compile and sit under the wrong label.
  const std::function<void()> actions[] = {
      [] { SetAntiAliasing(0); },
      [] { SetAntiAliasing(1); },
      [] { SetAntiAliasing(2); },
      [] { Quality().shadowResolution = 3; },
      [] { Quality().shadowResolution = 2; },
      [] { Quality().shadowResolution = 1; },
      [] { Quality().shadowResolution = 0; },
      [] { SetShadows(engine::ShadowQuality::HardOnly); },
      [] { SetShadows(engine::ShadowQuality::Disable); },
      [self] {
        // The handle is resolved at each press, so a button pressed after the component is gone
        // does nothing.
        if (YarvDebug* d = self.get()) d->ShowDebugWindow();
      },
      [self] {
        if (YarvDebug* d = self.get()) d->HideDebugWindow();
      },
      [] { ShowOnlineTime(); },
      [] { WaitConnectMgr::WaitConnectMgr::ShowPop(); },
      [] { WaitConnectMgr::WaitConnectMgr::HidePop(); },
  };
  static_assert(std::size(actions) == std::size(kButtonLabels));
  for (size_t i = 0; i < std::size(actions); ++i) viewer.AddButton(std::string(kButtonLabels[i]), actions[i]);
}

// Looks the window up only while no live one is remembered, and only among the direct children of
// the UI root. A missing UI manager or root ends in the same logged error as a missing child.
void YarvDebug::ShowDebugWindow() {
  if (!m_debugGo) {
    engine::SceneObject* root = nullptr;
    if (UIManager* ui = UIManager::Instance()) root = ui->uiRoot();
    engine::SceneObject* found = nullptr;
    if (root) {
      engine::Transform* t = root->GetTransform();
      for (size_t i = 0; i < t->ChildCount() && !found; ++i) {
        engine::SceneObject* child = t->Child(i)->Object();
        if (child && !child->IsDestroyed() && child->Name() == "RuntimeDebug") found = child;
      }
    }
    if (!found) {
      LogUtils::LogError("Can't find debugGo!!");
      return;
    }
    m_debugGo = found;
  }
  m_debugGo->SetActive(true);
}

// Never searches: a window that ShowDebugWindow has not found yet is left as it is.
void YarvDebug::HideDebugWindow() {
  if (engine::SceneObject* go = m_debugGo.get()) go->SetActive(false);
}

void YarvDebug::ShowOnlineTime() {
  // Missing player data, a missing player or an empty UUID ends the call without printing
  // anything.
  if (!Singleton<ClientPlayerData>::Inited()) return;
  ClientPlayerData* data = ClientPlayerData::Instance();
  if (!data) return;
  std::shared_ptr<Player> player = data->PlayerData();
  if (!player || player->UUID.empty()) return;
  LogUtils::LogFormat("UUID:{0},已在线{1}秒!", player->UUID, player->m_totalTime);
}

}  // namespace yarv
