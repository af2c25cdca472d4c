/*
 * Slides a group's active children to one x, each taking longer than the one before, and plays the
 * same tweens back to restore them. Init must run first, as it sets the group and records the home
 * positions. PlayTween fills two parallel lists of tweens and children that BackTween consumes, so
 * a second BackTween in a row does nothing.
 */
#include "ui/widgets/animation/CollapsingGroup.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "ui/widgets/choosers/ItemFadeAndSync.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(NewAutoHideOrSHowItem);

namespace {
NewItemAlpha* AlphaOf(engine::Transform* t) {
  if (auto* a = t->Object()->GetComponent<NewItemAlpha>()) return a;
  return t->Object()->AddComponent<NewItemAlpha>();
}
}  // namespace

void NewAutoHideOrSHowItem::Init() {
  YARV_HOTFIX_VOID("NewAutoHideOrSHowItem.Init", this);
  BaseNewComponent::Init();
  grid = GetTransform();
  // Positions are taken once; a repeat Init while the group is collapsed would otherwise record
  // the collapsed places as home.
  if (mInit) return;
  mInit = true;
  beginPoss.clear();
  for (size_t i = 0; i < GetTransform()->ChildCount(); ++i) beginPoss.push_back(GetTransform()->Child(i)->Position());
}

void NewAutoHideOrSHowItem::SetTweenPlay(bool ison) {
  YARV_HOTFIX_VOID("NewAutoHideOrSHowItem.SetTweenPlay", this, ison);
  if (ison) {
    PlayTween();
  } else {
    BackTween();
  }
}

void NewAutoHideOrSHowItem::PlayTween() {
  YARV_HOTFIX_VOID("NewAutoHideOrSHowItem.PlayTween", this);
  tweens.clear();
  trans.clear();
  mCurTime = mBeginTime;
  engine::Transform* to = point.get();
  engine::Transform* group = grid.get();
  if (!to || !group) {
    LogUtils::LogError("NewAutoHideOrSHowItem " + Object()->Name() + ": no point or group to collapse");
    return;
  }
  const float x = to->Position().x;
  for (size_t i = 0; i < group->ChildCount(); ++i) {
    engine::Transform* child = group->Child(i);
    if (!child->Object()->ActiveSelf()) continue;
    // Sent home first, so the tween starts from the recorded place even if an earlier collapse
    // left the child at the point.
    if (i < beginPoss.size()) child->SetPosition(beginPoss[i]);
    NewItemAlpha* alpha = AlphaOf(child);
    if (engine::CanvasGroup* g = alpha->mGroup.get()) g->alpha = 1;
    alpha->PlayAlpha();
    auto tween = engine::DOMoveX(child, x, mCurTime);
    // A finished tween must stay alive for BackTween to run it backwards.
    if (tween) tween->SetAutoKill(false);
    // Pushed even when null, which keeps the index in step with trans.
    tweens.push_back(tween);
    trans.emplace_back(child);
    // Skipped children add no time: with 0.1 and the second of three children inactive, the others
    // take 0.1 and 0.2 s.
    mCurTime += mBeginTime;
  }
}

void NewAutoHideOrSHowItem::BackTween() {
  YARV_HOTFIX_VOID("NewAutoHideOrSHowItem.BackTween", this);
  for (size_t i = 0; i < trans.size(); ++i) {
    engine::Transform* child = trans[i].get();
    if (!child || !child->Object()->ActiveSelf()) continue;
    NewItemAlpha* alpha = AlphaOf(child);
    if (engine::CanvasGroup* g = alpha->mGroup.get()) g->alpha = 0;
    alpha->BackAlpha();
    if (i < tweens.size() && tweens[i]) tweens[i]->PlayBackwards();
  }
  tweens.clear();
  trans.clear();
}

void NewAutoHideOrSHowItem::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewAutoHideOrSHowItem.RemapReferences", this);
  auto it = map.find(point.get());
  if (it != map.end()) point = engine::Ref<engine::Transform>(static_cast<engine::Transform*>(it->second));
}

}  // namespace yarv::YarvGame::UI
