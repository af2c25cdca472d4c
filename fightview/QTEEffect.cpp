/*
 * Turns elapsed fractions into image fills, a slider value, a clock hand's angle and arrow poses.
 * SetOnceClickTimePersent goes through the virtual SetOnceClickPersent, so the timing-bar form
 * substitutes its slider while keeping the hand. The isSceneEffect flag, from the template or
 * SetSceneEffectTime, decides whether a perfect state also shows the mark, so it must be set
 * before the progress calls. After cloning, RemapReferences moves the copy's references to its own
 * objects.
 */
#include "fightview/QTEEffect.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(QTEEffect);
YARV_REGISTER_TEMPLATE_FIELDS(QTEOnceClickEffect);

namespace {
// The map leads from a source object to its copy. A reference whose target is not in the map keeps
// that target.
template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  // The cast is unchecked and relies on a copy having the same type as its source.
  if (auto it = map.find(ref.get()); it != map.end()) ref = static_cast<T*>(it->second);
}
}  // namespace

void QTEEffect::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("QTEEffect.RemapReferences", this);
  Remap(imgBackGround, map);
  Remap(imgMask, map);
  Remap(hand, map);
  Remap(fingerDirection, map);
  // Iterates by reference so that the vector's own elements are changed.
  for (auto& image : fingerDirectionImages) Remap(image, map);
  Remap(clickEffect, map);
  Remap(perfectFlagEffect, map);
}

void QTEEffect::SetOnceClickPersent(float percent, bool isperfect) {
  YARV_HOTFIX_VOID("QTEEffect.SetOnceClickPersent", this, percent, isperfect);
  if (engine::Image* bg = imgBackGround.get()) bg->SetSprite(isperfect ? green : red);
  // ShowPerfectFlag does nothing when the mark is already active, so this can run on every
  // progress update.
  if (isperfect && isSceneEffect) ShowPerfectFlag();
  // At percent 0.25 the mask is still 0.75 full.
  if (engine::Image* mask = imgMask.get()) mask->SetFillAmount(1 - percent);
}

void QTEEffect::SetOnceClickTimePersent(float percent, bool isperfect) {
  YARV_HOTFIX_VOID("QTEEffect.SetOnceClickTimePersent", this, percent, isperfect);
  SetOnceClickPersent(percent, isperfect);
  // A percent of 0.25 turns the hand to 90 degrees. The rotation is absolute, so repeated calls do
  // not add up.
  if (engine::SceneObject* h = hand.get()) h->GetTransform()->SetLocalRotation(engine::Quat::Euler({0, 0, percent * 360}));
}

void QTEEffect::SetOnceClickEffectTime(float duration, float perfectPercent) {
  YARV_HOTFIX_VOID("QTEEffect.SetOnceClickEffectTime", this, duration, perfectPercent);
  (void)perfectPercent;
  if (engine::SceneObject* e = clickEffect.get()) {
    e->SetActive(true);
    engine::ParticleSystem::SetStartLifetime(e, duration);
  }
}

void QTEEffect::SetSceneEffectTime(float second) {
  YARV_HOTFIX_VOID("QTEEffect.SetSceneEffectTime", this, second);
  // Set even when clickEffect is missing, because the perfect mark depends on this flag alone.
  isSceneEffect = true;
  if (engine::SceneObject* e = clickEffect.get()) {
    e->SetActive(true);
    engine::ParticleSystem::SetStartLifetime(e, second);
  }
}

void QTEEffect::ShowPerfectFlag() {
  YARV_HOTFIX_VOID("QTEEffect.ShowPerfectFlag", this);
  if (engine::SceneObject* flag = perfectFlagEffect.get(); flag && !flag->ActiveSelf()) flag->SetActive(true);
}

void QTEEffect::SetFingerDirection(QuickTimeEventDefine::EDirection direction, bool isperfect) {
  YARV_HOTFIX_VOID("QTEEffect.SetFingerDirection", this, direction, isperfect);
  using D = QuickTimeEventDefine::EDirection;
  if (engine::SceneObject* arrow = fingerDirection.get()) {
    engine::Transform* t = arrow->GetTransform();
    // Each listed direction sets both scale and rotation, so nothing is left over from the
    // previous one: Forward after Left has to undo the -1 mirror.
    switch (direction) {
      case D::Left: t->SetLocalScale({-1, 1, 1}), t->SetLocalRotation(engine::Quat::Identity()); break;
      case D::Right: t->SetLocalScale({1, 1, 1}), t->SetLocalRotation(engine::Quat::Identity()); break;
      case D::Forward: t->SetLocalScale({1, 1, 1}), t->SetLocalRotation(engine::Quat::Euler({0, 0, 90})); break;
      case D::Backward: t->SetLocalScale({1, 1, 1}), t->SetLocalRotation(engine::Quat::Euler({0, 0, -90})); break;
      default: break;
    }
  }
  // Colour channels run from 0 to 1, so the 0-255 values are divided: 246 becomes about 0.965.
  const engine::Color c = isperfect ? engine::Color{246 / 255.0f, 202 / 255.0f, 67 / 255.0f, 1}
                                    : engine::Color{82 / 255.0f, 193 / 255.0f, 225 / 255.0f, 1};
  for (const auto& image : fingerDirectionImages)
    if (engine::Image* i = image.get()) i->SetColor(c);
}

void QTEEffect::SetTimeLimitPersent(float timePersent, float clickPersent) {
  YARV_HOTFIX_VOID("QTEEffect.SetTimeLimitPersent", this, timePersent, clickPersent);
  // With 0.3 of the time gone the background is 0.7 full; with 2 of 4 taps made the mask is 0.5
  // full.
  if (imgBackGround) imgBackGround->SetFillAmount(1 - timePersent);
  if (imgMask) imgMask->SetFillAmount(1 - clickPersent);
}

// The base version is not called, so sprite, mask and perfect mark stay as they are and isperfect
// is not read.
void QTEOnceClickEffect::SetOnceClickPersent(float percent, bool isperfect) {
  YARV_HOTFIX_VOID("QTEOnceClickEffect.SetOnceClickPersent", this, percent, isperfect);
  if (engine::Slider* bar = proprogressBar.get()) bar->SetValue(1 - percent);
}

void QTEOnceClickEffect::SetOnceClickEffectTime(float duration, float perfectTime) {
  YARV_HOTFIX_VOID("QTEOnceClickEffect.SetOnceClickEffectTime", this, duration, perfectTime);
  engine::Image* zone = perfectZone.get();
  auto* rect = zone ? zone->Object()->GetComponent<engine::RectTransform>() : nullptr;
  // Written as a negation so that NaN is turned away along with zero and negative durations before
  // the division.
  if (!rect || !(duration > 0)) return;
  // With perfectTime 0.5 and duration 2, a width of 200 becomes 50.
  rect->SetSizeDelta({rect->sizeDelta.x * (perfectTime / duration), rect->sizeDelta.y});
}

void QTEOnceClickEffect::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("QTEOnceClickEffect.RemapReferences", this);
  // The base moves the inherited references; without this call the copy would go on drawing on the
  // source's images.
  QTEEffect::RemapReferences(map);
  Remap(perfectZone, map);
  Remap(proprogressBar, map);
}

}  // namespace yarv
