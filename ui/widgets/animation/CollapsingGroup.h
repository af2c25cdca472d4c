#pragma once
// A group whose active children collapse to one point while fading out, staggered, and come
// back along the same tweens while fading in. Child world positions are recorded at the first
// Init, by child position. Tweens run on the scaled clock. Main thread only.

#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

class NewAutoHideOrSHowItem : public engine::Cloneable<NewAutoHideOrSHowItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewAutoHideOrSHowItem";

  engine::Ref<engine::Transform> grid;
  engine::Ref<engine::Transform> point;
  std::vector<std::shared_ptr<engine::Tween>> tweens;
  std::vector<engine::Ref<engine::Transform>> trans;
  std::vector<engine::Vec3> beginPoss;
  bool mInit = false;
  float mBeginTime = 0.1f;
  float mCurTime = 0.1f;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("point", &NewAutoHideOrSHowItem::point),
                           engine::TemplateField("mBeginTime", &NewAutoHideOrSHowItem::mBeginTime));
  }

  NewAutoHideOrSHowItem() = default;
  NewAutoHideOrSHowItem(const NewAutoHideOrSHowItem& other)
      : Cloneable(other), point(other.point), mBeginTime(other.mBeginTime), mCurTime(other.mCurTime) {}

  void Init() override;
  // True collapses the group, false brings it back.
  void SetTweenPlay(bool ison);
  // The k-th active child (from 0) moves its world x to point's over (k + 1) x mBeginTime.
  void PlayTween();
  // Runs the last collapse's tweens back for the children still active; then forgets them.
  void BackTween();
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv::YarvGame::UI
