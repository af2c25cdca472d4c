/*
 * Gives three small reactions to pointer input: switching a node's active flag, shrinking a
 * pressed object and pulsing an image. The pulse is a chain in which each finished fade starts the
 * next, with index choosing the direction and mTween holding the current fade so that a release
 * can pause it.
 */
#include "ui/widgets/controls/ClickWidgets.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/SceneObject.h"
#include "engine/TweenCanvas.h"

namespace yarv {

namespace {
// The map leads from originals to their clones, so the cast relies on the clone of a T being a T.
// A reference not in the map stays unchanged.
template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  auto it = map.find(ref.get());
  if (it != map.end()) ref = engine::Ref<T>(static_cast<T*>(it->second));
}
}  // namespace

namespace UIUtilities {

YARV_REGISTER_TEMPLATE_FIELDS(ActiveClick);

void ActiveClick::OnCreate() {
  YARV_HOTFIX_VOID("ActiveClick.Awake", this);
  GameMonoBehaviour::OnCreate();
  engine::EventTriggerListener::Get(Object())->onClick.AddListener(
      [self = engine::Ref<ActiveClick>(this)](engine::SceneObject* obj) {
        if (ActiveClick* c = self.get()) c->OnClicked(obj);
      });
}

void ActiveClick::OnClicked(engine::SceneObject* obj) {
  YARV_HOTFIX_VOID("ActiveClick.OnClicked", this, obj);
  if (engine::SceneObject* node = setActiveNode.get()) node->SetActive(setActive);
}

void ActiveClick::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ActiveClick.RemapReferences", this);
  Remap(setActiveNode, map);
}

}  // namespace UIUtilities

namespace YarvGame::UI {

YARV_REGISTER_TYPE(NewButtonScale);
YARV_REGISTER_TEMPLATE_FIELDS(NewMainUIButClickEffect);

// ---- NewButtonScale ----

void NewButtonScale::OnStart() {
  YARV_HOTFIX_VOID("NewButtonScale.Start", this);
  Init();
}

void NewButtonScale::Init() {
  YARV_HOTFIX_VOID("NewButtonScale.Init", this);
  BaseNewComponent::Init();
  isInited = true;
}

void NewButtonScale::OnPointerDown(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("NewButtonScale.OnPointerDown", this);
  engine::DOScale(GetTransform(), {kPressedScale, kPressedScale, kPressedScale}, kScaleTime);
}

void NewButtonScale::OnPointerUp(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("NewButtonScale.OnPointerUp", this);
  // The object should rest at scale 1, since the release goes to 1 and not to a remembered scale.
  engine::DOScale(GetTransform(), {1, 1, 1}, kScaleTime);
}

// ---- NewMainUIButClickEffect ----

void NewMainUIButClickEffect::Hide() {
  YARV_HOTFIX_VOID("NewMainUIButClickEffect.Hide", this);
  if (engine::Image* img = mEffectIma.get()) img->color = {1, 1, 1, 0};
}

void NewMainUIButClickEffect::OnStart() {
  YARV_HOTFIX_VOID("NewMainUIButClickEffect.Start", this);
  Hide();
}

void NewMainUIButClickEffect::OnPointerDown(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("NewMainUIButClickEffect.OnPointerDown", this);
  // A second press while the first is held is ignored; it would start another chain and overwrite
  // mTween, leaving the release able to pause only one of them.
  if (mIsDown) return;
  mIsDown = true;
  PlayTween(mEndVlaue);
}

void NewMainUIButClickEffect::PlayTween(float endValue) {
  YARV_HOTFIX_VOID("NewMainUIButClickEffect.PlayTween", this, endValue);
  engine::Image* img = mEffectIma.get();
  if (!img) return;
  mTween = engine::DOFade(img, endValue, mDailyTime);
  if (!mTween) return;
  mTween->OnComplete([self = engine::Ref<NewMainUIButClickEffect>(this)] {
    NewMainUIButClickEffect* c = self.get();
    if (!c) return;
    // index is 1 during the first fade to mEndVlaue, so its end starts a fade to 0 and makes index
    // 2; the end of that one starts mEndVlaue again and makes it 3.
    c->PlayTween(c->index % 2 != 0 ? 0.0f : c->mEndVlaue);
    ++c->index;
  });
}

void NewMainUIButClickEffect::OnPointerUp(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("NewMainUIButClickEffect.OnPointerUp", this);
  // Pausing comes before Hide, or the running fade would write the alpha again. Resetting index to
  // 1 makes the next press follow its first fade with one to 0.
  if (mTween) mTween->Pause();
  mIsDown = false;
  Hide();
  index = 1;
}

void NewMainUIButClickEffect::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewMainUIButClickEffect.RemapReferences", this);
  Remap(mEffectIma, map);
}

}  // namespace YarvGame::UI
}  // namespace yarv
