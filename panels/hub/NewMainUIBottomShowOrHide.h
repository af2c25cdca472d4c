#pragma once
// The hub's bottom button bar: the background is as wide as the bar's visible buttons, and the
// collapse toggle folds it to its least width (hiding the buttons) or unfolds it again with an
// animation on game time. Main thread only.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/Controls.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"

namespace yarv {

class NewMainUIBottomShowOrHide : public engine::Cloneable<NewMainUIBottomShowOrHide> {
 public:
  static constexpr std::string_view kTypeName = "NewMainUIBottomShowOrHide";
  static constexpr float kTurnSeconds = 0.2f;

  engine::Ref<engine::RectTransform> mMoveBg;     // the background; only its width changes
  engine::Ref<engine::Transform> mButGrid;        // its active children are the visible buttons
  engine::Ref<engine::GridLayoutGroup> mGridGroup;  // its cell width enters the width; its
                                                    // canvas group shows or hides the buttons
  engine::Ref<engine::Toggle> mChangeToggle1;     // the collapse toggle, turned on every change
  engine::Ref<engine::Toggle> mChangeToggle2;     // flips the first toggle
  int32_t mBgMinWidth = 200;
  int32_t mBgMaxWidth = 0;
  int32_t mAddWidth = 0;
  float mCurWidth = 0;
  bool mIsRun = false;
  bool mIsOn = false;  // direction of the running animation: true collapses
  float mMoveSpeed = 0;  // width units per second of game time

  NewMainUIBottomShowOrHide() = default;
  // A copy listens to the toggles of its own tree and starts idle.
  NewMainUIBottomShowOrHide(const NewMainUIBottomShowOrHide& other);

  // The links, the least width, the width per button and the speed, set in the template.
  static auto TemplateFields() {
    using Self = NewMainUIBottomShowOrHide;
    return std::make_tuple(engine::TemplateField("mMoveBg", &Self::mMoveBg),
                           engine::TemplateField("mButGrid", &Self::mButGrid),
                           engine::TemplateField("mGridGroup", &Self::mGridGroup),
                           engine::TemplateField("mChangeToggle1", &Self::mChangeToggle1),
                           engine::TemplateField("mChangeToggle2", &Self::mChangeToggle2),
                           engine::TemplateField("mBgMinWidth", &Self::mBgMinWidth),
                           engine::TemplateField("mAddWidth", &Self::mAddWidth),
                           engine::TemplateField("mMoveSpeed", &Self::mMoveSpeed));
  }

  // mBgMinWidth + (mAddWidth + cell width, truncated) x the active children of mButGrid
  // (wrapping like an int); without mGridGroup the cell width is 0, without mButGrid there are
  // no buttons, and a sum no int holds counts 0.
  [[nodiscard]] int32_t CalculateBgWidth();
  // The background takes that width at once, keeping its height; mBgMaxWidth stays.
  void RefreshBgWidth();
  // The background's size; nothing without one.
  void SetBgWidth(engine::Vec2 size);
  // Ignored while an animation runs; otherwise turns the first toggle half a turn about z,
  // takes the expanded width again and starts collapsing (isOn) or expanding (the buttons
  // shown at once).
  void OnChangeToggle(bool isOn);
  // Flips the first toggle, which calls OnChangeToggle through it.
  void OnChangeToggle2(bool isOn);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // Listens to the toggles (the template's links are resolved by then, a copy's re-pointed).
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // Listens to each toggle once.
  void BindToggles();
  engine::Ref<engine::Toggle> m_bound1, m_bound2;
};

}  // namespace yarv
