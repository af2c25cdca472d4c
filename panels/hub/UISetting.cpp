/*
 * Connects the settings panel's controls to the event bus and keeps no settings of its own. Build
 * wires the buttons and the quality toggles and writes the fixed texts once; OpenWindow then
 * brings toggles and sliders to the values stored in SystemConfig at each opening. Changes travel
 * the other way as notifications, and logging out goes through a confirmation box first.
 */
#include "panels/hub/UISetting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "session/SystemConfig.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(UISetting);

namespace {

// A missing child or one without a Text component is passed over, so callers can hand in the
// result of Part unchecked.
void SetText(engine::Transform* t, const std::string& text) {
  if (!t) return;
  if (auto* label = t->Object()->GetComponent<engine::Text>()) label->text = text;
}

}  // namespace

engine::Transform* UISetting::Part(std::string_view path) const {
  YARV_HOTFIX_AS(engine::Transform*, "UISetting.Part", this, std::string(path));
  engine::Transform* root = GetTransform();
  return root ? root->Find(std::string(path)) : nullptr;
}

void UISetting::Build() {
  YARV_HOTFIX_VOID("UISetting.Build", this);
  if (m_built) return;
  // Set before the wiring, so later openings skip it all. The server name and version therefore
  // remain as they were at the first opening of this instance.
  m_built = true;
  using Click = UIComponents::ClickCall;
  if (engine::Transform* close = Part("Panel/Bg/BtnClose"))
    UIComponents::SetClickAfterClearClick(close, Click::Bind<&UISetting::OnClose>(this), Value(std::string("BtnClose")));
  if (engine::Transform* bg = Part("Bg"))
    UIComponents::SetClickAfterClearClick(bg, Click::Bind<&UISetting::OnClose>(this), Value(std::string("Bg")));
  if (engine::Transform* sw = Part("Panel/CurrentServer/btnSwitch"))
    UIComponents::SetClickAfterClearClick(sw, Click::Bind<&UISetting::exitGame>(this), Value(std::string("btnSwitch")));
  // Without a current server the label is emptied, which also removes any text the template had
  // there.
  SetText(Part("Panel/CurrentServer/BG/Label/Text"), Global::CurrentServer ? Global::CurrentServer->Name : std::string());
  SetText(Part("Panel/Version/Text"), Format(kVersionFormat, engine::Engine::Current().Dev().app.version));
  if (engine::Transform* group = Part("Panel/Quality/ToggleGroup"))
    UIComponents::SetToggleSelectCallBack(group, engine::Delegate<int32_t>::Bind<&UISetting::onPictureToggleChange>(this));
  else
    LogUtils::LogError("UISetting", "no quality toggles \"Panel/Quality/ToggleGroup\"");
}

void UISetting::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("UISetting.OpenWindow", this);
  // The toggle group gets its callback in Build, so this has to come before the position is
  // selected below.
  Build();
  UIBase::OpenWindow(args);
  auto* config = YarvGame::SystemConfig::Instance();
  // A stored 0 (none yet) leaves the toggles; a quality above the four selects the last.
  const int32_t position = std::min(static_cast<int32_t>(config->GameQuality()) - 1, kQualityToggles - 1);
  // A stored 3 gives position 2, the third toggle; a stored 9 gives 8, cut to 3; a stored 0 gives
  // -1 and selects nothing.
  if (engine::Transform* group = Part("Panel/Quality/ToggleGroup"); group && position >= 0)
    UIComponents::SetToggleIndex(group, position);
  using Slide = engine::Delegate<Value>;
  // Unlike the toggles, the sliders receive callback and stored volume together at each opening.
  if (engine::Transform* sound = Part("Panel/Volume/Sound"))
    UIComponents::SetSlider(sound, Slide::Bind<&UISetting::onSoundValueChanged>(this), config->SoundVolume());
  if (engine::Transform* music = Part("Panel/Volume/Music"))
    UIComponents::SetSlider(music, Slide::Bind<&UISetting::onMusicValueChanged>(this), config->MusicVolume());
}

void UISetting::OnClose(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("UISetting.OnClose", this);
  YarvGame::UIManager::Instance()->Close(std::string(kWindowName));
}

void UISetting::exitGame(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("UISetting.exitGame", this);
  // The box can still be open when the panel is gone, so its callback holds a Ref and not the raw
  // pointer.
  engine::Ref<UISetting> self(this);
  Message::Instance()->ShowYesAndNo(UIComponents::GetDescription(kSwitchTitle), UIComponents::GetDescription(kSwitchText),
                                    [self](bool yes) {
                                      // With the panel alive the answer goes through onExitGame.
                                      // Without it a Yes still sends OnLogout, so the player's
                                      // choice is not lost, and a No does nothing either way.
                                      if (UISetting* panel = self.get()) panel->onExitGame(yes);
                                      else if (yes) EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
                                    },
                                    false);
}

void UISetting::onExitGame(bool yes) {
  YARV_HOTFIX_VOID("UISetting.onExitGame", this, yes);
  if (yes) EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
}

void UISetting::onPictureToggleChange(int32_t index) {
  YARV_HOTFIX_VOID("UISetting.onPictureToggleChange", this, index);
  // The third toggle arrives as 3 and is sent as 2. The stored quality that OpenWindow reads
  // counts from 1, so the two numbers must not be mixed up.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_GAME_QUALITY_CHANGED, {Value(index - 1)});
}

void UISetting::onSoundValueChanged(Value value) {
  YARV_HOTFIX_VOID("UISetting.onSoundValueChanged", this, value);
  // The slider's value is passed on as received, with no rounding or range check; nothing is
  // written to SystemConfig here, and the same holds for the music volume below.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_SOUND_VOLUME_CHANGED, {value});
}

void UISetting::onMusicValueChanged(Value value) {
  YARV_HOTFIX_VOID("UISetting.onMusicValueChanged", this, value);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_MUSIC_VOLUME_CHANGED, {value});
}

}  // namespace yarv
