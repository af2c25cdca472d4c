/*
 * Plays a button's sound on a click or on a pointer down, depending on listenType, so one press
 * and release does not sound twice. Both paths end in PlayClickSound, which reads soundID at that
 * moment, so values given to SetInfo apply from the next event on.
 */
#include "ui/framework/YarvButtonSound.h"

#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvButtonSound);

void YarvButtonSound::SetInfo(int32_t _soundID, GameSoundHelper::ListenType _listenType) {
  YARV_HOTFIX_VOID("YarvButtonSound.SetInfo", this, _soundID, _listenType);
  soundID = _soundID;
  listenType = _listenType;
}

void YarvButtonSound::PlayClickSound() {
  YARV_HOTFIX_VOID("YarvButtonSound.PlayClickSound", this);
  UIComponents::PlayClickSound(soundID);
}

void YarvButtonSound::OnPointerClick(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("YarvButtonSound.OnPointerClick", this, &data);
  if (listenType != GameSoundHelper::ListenType::Click) return;
  const auto* listener = Object()->GetComponent<ClickListener>();
  const auto* toggle = Object()->GetComponent<engine::Toggle>();
  // One enabled component is enough: a disabled listener beside an enabled toggle still sounds,
  // while an object with neither stays silent.
  if ((listener && listener->Enabled()) || (toggle && toggle->Enabled())) PlayClickSound();
}

void YarvButtonSound::OnPointerDown(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("YarvButtonSound.OnPointerDown", this, &data);
  // Unlike a click, a press does not look at the listener or the toggle.
  if (listenType == GameSoundHelper::ListenType::Press) PlayClickSound();
}

void YarvButtonSound::OnPointerUp(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("YarvButtonSound.OnPointerUp", this, &data);
}

}  // namespace yarv
