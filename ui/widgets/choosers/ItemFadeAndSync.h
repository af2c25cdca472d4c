#pragma once
// An item's stepped fade through the canvas group on its object, and followers that copy the
// local position, rotation and scale of paired targets every frame.
//
// The fades step on scaled game time (each wait lasts at least until the next frame); a fade
// does not stop another one, and two running fades step the same alpha. Steps keep the alpha
// within 0..1, and a step that ends within a rounding error of a bound lands on it, so ten
// steps of 0.1 reach 0 exactly. Main thread only.

#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

class NewItemAlpha : public engine::Cloneable<NewItemAlpha, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewItemAlpha";

  engine::Ref<engine::CanvasGroup> mGroup;
  float mShowWaitTime = 0.05f;
  float mShowAddTime = 0.1f;
  float mHideWaitTime = 0.001f;
  float mHideLesTime = 0.01f;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mShowWaitTime", &NewItemAlpha::mShowWaitTime),
                           engine::JsonField("mShowAddTime", &NewItemAlpha::mShowAddTime),
                           engine::JsonField("mHideWaitTime", &NewItemAlpha::mHideWaitTime),
                           engine::JsonField("mHideLesTime", &NewItemAlpha::mHideLesTime));
  }

  NewItemAlpha() = default;
  NewItemAlpha(const NewItemAlpha& other)
      : Cloneable(other), mShowWaitTime(other.mShowWaitTime), mShowAddTime(other.mShowAddTime),
        mHideWaitTime(other.mHideWaitTime), mHideLesTime(other.mHideLesTime) {}

  // Starts a fade-out: while the alpha is above 0, wait mShowWaitTime, lower it by mShowAddTime.
  void PlayAlpha();
  // Starts a fade-in: while the alpha is below 1, wait mHideWaitTime, raise it by mHideLesTime.
  void BackAlpha();

 protected:
  // Finds or adds the canvas group.
  void OnCreate() override;

 private:
  engine::Routine Fade(float wait, float step);
};

// Follower i copies target i's local values where the flag lists say so, each list on its own;
// a pair that either item list lacks is skipped.
class NewItemSynTransInfo : public engine::Cloneable<NewItemSynTransInfo, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewItemSynTransInfo";

  std::vector<engine::Ref<engine::Transform>> mSynItems;
  std::vector<engine::Ref<engine::Transform>> mTargtItems;
  std::vector<bool> mSynPoss;
  std::vector<bool> mSynRotations;
  std::vector<bool> mSynScales;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mSynItems", &NewItemSynTransInfo::mSynItems),
                           engine::TemplateField("mTargtItems", &NewItemSynTransInfo::mTargtItems),
                           engine::TemplateField("mSynPoss", &NewItemSynTransInfo::mSynPoss),
                           engine::TemplateField("mSynRotations", &NewItemSynTransInfo::mSynRotations),
                           engine::TemplateField("mSynScales", &NewItemSynTransInfo::mSynScales));
  }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnUpdate() override;
};

}  // namespace yarv::YarvGame::UI
