/*
 * Sizes the background of a button bar from its active buttons and animates it between a folded
 * and an unfolded width. OnStart measures and applies the unfolded width; after that a change of
 * the first toggle sets a start width and a direction, and OnUpdate moves mCurWidth until it
 * reaches the end and clears mIsRun. The second toggle acts through the first, so both take one
 * path. Other code asks for a new measurement through the refreshBottomWidth hook set below.
 */
#include "panels/hub/NewMainUIBottomShowOrHide.h"

#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/UIComponents.h"
#include "ui/components/SocialPanelSlots.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(NewMainUIBottomShowOrHide);

namespace {

[[maybe_unused]] const bool kNewMainUIBottomShowOrHideRegistered = [] {
  SocialPanelSlots::Get().refreshBottomWidth = [](engine::Transform* bar) {
    if (!bar || bar->IsDestroyed() || !bar->Object()) return;
    auto* widget = ComponentExtention::RequireComponent<NewMainUIBottomShowOrHide>(bar);
    // A folded bar, or one on its way there, is left alone: writing the measured width would open
    // the background while its buttons are hidden. Nothing is lost, since OnChangeToggle measures
    // again before it unfolds.
    if (!widget->mIsOn) widget->RefreshBgWidth();
  };
  return true;
}();

template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  // A reference whose target was not cloned has no entry in the map and keeps pointing at the
  // original object. The cast relies on a clone having the type of its source.
  if (auto it = map.find(ref.get()); it != map.end()) ref = static_cast<T*>(it->second);
}

// The buttons' canvas group: shown and hit-testable, or hidden and let through.
void ShowButtons(engine::GridLayoutGroup* grid, bool shown) {
  if (grid) UIComponents::SetCanvasGroupAlpha(grid->GetTransform(), shown ? 1.0f : 0.0f, 0, false);
}

}  // namespace

// mCurWidth, mIsRun, mIsOn and the two m_bound references are left at their defaults. Copied
// m_bound references would name toggles this copy never listened to.
NewMainUIBottomShowOrHide::NewMainUIBottomShowOrHide(const NewMainUIBottomShowOrHide& other)
    : Cloneable(other),
      mMoveBg(other.mMoveBg),
      mButGrid(other.mButGrid),
      mGridGroup(other.mGridGroup),
      mChangeToggle1(other.mChangeToggle1),
      mChangeToggle2(other.mChangeToggle2),
      mBgMinWidth(other.mBgMinWidth),
      mBgMaxWidth(other.mBgMaxWidth),
      mAddWidth(other.mAddWidth),
      mMoveSpeed(other.mMoveSpeed) {}

void NewMainUIBottomShowOrHide::OnEnable() {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.OnEnable", this);
  BindToggles();
}

void NewMainUIBottomShowOrHide::BindToggles() {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.BindToggles", this);
  // The listeners hold a Ref instead of the raw pointer, because a toggle can outlive the bar; a
  // call that arrives later finds null and does nothing.
  engine::Ref<NewMainUIBottomShowOrHide> self(this);
  // OnEnable can run many times, so a toggle already bound is skipped. With two listeners on the
  // second toggle, one tap would flip the first toggle twice and leave it where it was.
  if (engine::Toggle* t = mChangeToggle1.get(); t && t != m_bound1.get()) {
    m_bound1 = mChangeToggle1;
    t->onValueChanged.AddListener([self](bool on) {
      if (auto* bar = self.get()) bar->OnChangeToggle(on);
    });
  }
  if (engine::Toggle* t = mChangeToggle2.get(); t && t != m_bound2.get()) {
    m_bound2 = mChangeToggle2;
    t->onValueChanged.AddListener([self](bool on) {
      if (auto* bar = self.get()) bar->OnChangeToggle2(on);
    });
  }
}

void NewMainUIBottomShowOrHide::OnStart() {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.OnStart", this);
  mBgMaxWidth = CalculateBgWidth();
  RefreshBgWidth();
}

void NewMainUIBottomShowOrHide::OnChangeToggle(bool isOn) {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.OnChangeToggle", this, isOn);
  if (mIsRun) return;
  if (engine::Toggle* toggle = mChangeToggle1.get())
    engine::DOLocalRotate(toggle->GetTransform(), {0, 0, 180}, kTurnSeconds, engine::RotateMode::LocalAxisAdd);
  // Buttons may have been switched on or off since the last measurement, so the animation's wide
  // end is taken anew.
  mBgMaxWidth = CalculateBgWidth();
  if (isOn) {
    // Folding starts at the full width and unfolding at the least one, wherever the background
    // stood before.
    mCurWidth = static_cast<float>(mBgMaxWidth);
  } else {
    mCurWidth = static_cast<float>(mBgMinWidth);
    ShowButtons(mGridGroup.get(), true);
  }
  mIsOn = isOn;
  mIsRun = true;
}

void NewMainUIBottomShowOrHide::OnChangeToggle2(bool isOn) {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.OnChangeToggle2", this, isOn);
  // The argument plays no part: what counts is the first toggle's present state, which is
  // inverted.
  if (engine::Toggle* toggle = mChangeToggle1.get()) toggle->SetIsOn(!toggle->isOn());
}

void NewMainUIBottomShowOrHide::OnUpdate() {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.OnUpdate", this);
  if (!mIsRun) return;
  // At a speed of 1000 and a frame of 0.02 s the step is 20, so going from 500 to 200 takes 15
  // frames. The speed has to be positive: at 0 two different widths never meet, mIsRun stays set
  // and OnChangeToggle ignores what follows.
  const float step = Object()->GetEngine().Time().deltaTime * mMoveSpeed;
  const float height = mMoveBg ? mMoveBg->sizeDelta.y : 0;
  if (mIsOn) {
    mCurWidth -= step;
    // A step can overshoot, so the width is set to the exact end. The buttons go out here, at the
    // end of folding, while unfolding shows them before its first step.
    if (mCurWidth <= static_cast<float>(mBgMinWidth)) {
      mCurWidth = static_cast<float>(mBgMinWidth);
      ShowButtons(mGridGroup.get(), false);
      mIsRun = false;
    }
  } else {
    mCurWidth += step;
    if (mCurWidth >= static_cast<float>(mBgMaxWidth)) {
      mCurWidth = static_cast<float>(mBgMaxWidth);
      mIsRun = false;
    }
  }
  SetBgWidth({mCurWidth, height});
}

int32_t NewMainUIBottomShowOrHide::CalculateBgWidth() {
  YARV_HOTFIX_AS(int32_t, "NewMainUIBottomShowOrHide.CalculateBgWidth", this);
  uint32_t count = 0;
  if (const engine::Transform* grid = mButGrid.get())
    for (size_t i = 0; i < grid->ChildCount(); ++i)
      if (grid->Child(i)->Object()->ActiveSelf()) ++count;
  const engine::GridLayoutGroup* layout = mGridGroup.get();
  const float sum = static_cast<float>(mAddWidth) + (layout ? layout->cellSize.x : 0);
  // A width no int holds (a broken template) counts 0.
  const auto per = static_cast<uint32_t>(std::isfinite(sum) && std::fabs(sum) < 2e9f ? static_cast<int32_t>(sum) : 0);
  // With a least width of 200, mAddWidth 10 and a cell of 90.5, the sum 100.5 is cut to 100, and
  // three active buttons give 500. The unsigned arithmetic makes an overflow wrap, where signed
  // arithmetic would be undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(mBgMinWidth) + per * count);
}

void NewMainUIBottomShowOrHide::RefreshBgWidth() {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.RefreshBgWidth", this);
  const engine::RectTransform* bg = mMoveBg.get();
  if (!bg) return;
  SetBgWidth({static_cast<float>(CalculateBgWidth()), bg->sizeDelta.y});
}

void NewMainUIBottomShowOrHide::SetBgWidth(engine::Vec2 size) {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.SetBgWidth", this, size);
  if (engine::RectTransform* bg = mMoveBg.get()) bg->SetSizeDelta(size);
}

void NewMainUIBottomShowOrHide::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.RemapReferences", this);
  Remap(mMoveBg, map);
  Remap(mButGrid, map);
  Remap(mGridGroup, map);
  Remap(mChangeToggle1, map);
  Remap(mChangeToggle2, map);
}

}  // namespace yarv
