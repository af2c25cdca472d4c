/*
 * Steps a canvas group's alpha up or down in a routine, and copies local transform values from
 * targets to followers on every update. PlayAlpha and BackAlpha both start Fade, which reads the
 * direction from the sign of the step and works on the group that OnCreate stored. The followers
 * keep no state between updates: each pass compares the current values and writes those that
 * differ.
 */
#include "ui/widgets/choosers/ItemFadeAndSync.h"

#include <algorithm>
#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(NewItemAlpha);
YARV_REGISTER_TEMPLATE_FIELDS(NewItemSynTransInfo);

namespace {
constexpr float kSnap = 1e-5f;

bool Near(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < 1e-10f;
}
// q and -q are the same rotation, so the sign of the dot product is dropped. The limit lets a
// follower stay about 0.16 degrees off its target.
bool Near(engine::Quat a, engine::Quat b) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  return std::fabs(dot) > 1.0f - 1e-6f;
}
}  // namespace

// ---- NewItemAlpha ----

void NewItemAlpha::OnCreate() {
  YARV_HOTFIX_VOID("NewItemAlpha.Awake", this);
  engine::CanvasGroup* group = Object()->GetComponent<engine::CanvasGroup>();
  if (!group) group = Object()->AddComponent<engine::CanvasGroup>();
  // The copy constructor leaves mGroup out, so a clone gets the group of its own object here.
  mGroup = group;
}

void NewItemAlpha::PlayAlpha() {
  YARV_HOTFIX_VOID("NewItemAlpha.PlayAlpha", this);
  Object()->GetEngine().Routines().Start(this, Fade(mShowWaitTime, -mShowAddTime));
}

void NewItemAlpha::BackAlpha() {
  YARV_HOTFIX_VOID("NewItemAlpha.BackAlpha", this);
  Object()->GetEngine().Routines().Start(this, Fade(mHideWaitTime, mHideLesTime));
}

engine::Routine NewItemAlpha::Fade(float wait, float step) {
  const bool out = step < 0;
  while (engine::CanvasGroup* g = mGroup.get()) {
    if (out ? g->alpha <= 0 : g->alpha >= 1) break;
    co_yield engine::WaitForSeconds{wait};
    // The group may have been destroyed during the wait, so it is fetched again before use.
    g = mGroup.get();
    if (!g) break;
    float a = std::clamp(g->alpha + step, 0.0f, 1.0f);
    // Without the snap, a rounding remainder just above 0 would cost one more wait and step.
    if (a < kSnap) a = 0;
    if (a > 1 - kSnap) a = 1;
    g->alpha = a;
  }
}

// ---- NewItemSynTransInfo ----

void NewItemSynTransInfo::OnUpdate() {
  YARV_HOTFIX_VOID("NewItemSynTransInfo.Update", this);
  // Clears or sets both pointers on each call, so nothing carries over from the previous index.
  // Flag lists longer than the item lists are harmless.
  auto pair = [this](size_t i, engine::Transform*& syn, engine::Transform*& target) {
    syn = i < mSynItems.size() ? mSynItems[i].get() : nullptr;
    target = i < mTargtItems.size() ? mTargtItems[i].get() : nullptr;
    return syn && target;
  };
  engine::Transform* syn = nullptr;
  engine::Transform* target = nullptr;
  for (size_t i = 0; i < mSynPoss.size(); ++i)
    if (mSynPoss[i] && pair(i, syn, target) && !Near(syn->LocalPosition(), target->LocalPosition()))
      syn->SetLocalPosition(target->LocalPosition());
  for (size_t i = 0; i < mSynRotations.size(); ++i)
    if (mSynRotations[i] && pair(i, syn, target) && !Near(syn->LocalRotation(), target->LocalRotation()))
      syn->SetLocalRotation(target->LocalRotation());
  for (size_t i = 0; i < mSynScales.size(); ++i)
    if (mSynScales[i] && pair(i, syn, target) && !Near(syn->LocalScale(), target->LocalScale()))
      syn->SetLocalScale(target->LocalScale());
}

void NewItemSynTransInfo::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewItemSynTransInfo.RemapReferences", this);
  for (auto* list : {&mSynItems, &mTargtItems})
    for (auto& ref : *list) {
      // A reference that the map lacks keeps its present target.
      auto it = map.find(ref.get());
      if (it != map.end()) ref = engine::Ref<engine::Transform>(static_cast<engine::Transform*>(it->second));
    }
}

}  // namespace yarv::YarvGame::UI
