#pragma once
// A vertical list that the player drags by hand. The child nearest the widget's middle line is
// the lit child: when a drag changes it, the old child's unlit callback runs, then the new
// child's lit callback. Children grow as they near the line (twice their size on it, their own
// size from half their height away on); on release the content eases the lit child onto the line.
//
// The list moves its content itself (no scroll view), fed by a drag listener on its own object.
// The content is taller than the vertical list's by half the widget's height, so that the last
// child can reach the middle line. It has no entry effects besides the curve effect.
//
// The offset of a child is its anchored y plus the content's anchored y minus midleY.
// Time: the correction moves by correctSpeed per frame (not scaled by the frame time); the frame
// on which the lit child reaches or passes the line snaps it onto the line. Main thread only.

#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "core/Value.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "ui/widgets/lists/NewLayoutElement.h"
#include "ui/widgets/lists/NewVerticalList.h"

namespace yarv::YarvGame::UI {

class NewLightChoosingList : public engine::Cloneable<NewLightChoosingList, NewVerticalList> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewLightChoosingList";

  float ChoosingScale = 1.3f;  // kept for scripts; nothing reads it
  float midleY = 0;
  std::shared_ptr<NewLayoutElement> lightChild;
  bool draging = false;
  bool needCorrect = false;
  float correctTime = 0.5f;
  float correctSpeed = 0;

  static auto TemplateFields() {
    return std::tuple_cat(NewVerticalList::TemplateFields(),
                          std::make_tuple(engine::TemplateField("ChoosingScale", &NewLightChoosingList::ChoosingScale)));
  }

  NewLightChoosingList() = default;
  // A copy keeps the template fields; its children and run-time state start empty.
  NewLightChoosingList(const NewLightChoosingList& other)
      : Cloneable(other), ChoosingScale(other.ChoosingScale), correctTime(other.correctTime) {}

  // Once: the content "Viewport/Content" with a vertical layout group (added when missing), the
  // middle line at half the widget's height, and the drag listener on the widget's own object.
  void Init() override;
  // Adds a child as the vertical list does, with its lit and unlit callbacks, then records the
  // lit child anew without calling either. Null when there is no template for a new copy.
  engine::Transform* AddChild(engine::Transform* temp, Call call, Value param, Call onLightCall, Call onUnlightCall);
  // The vertical list's height plus half the widget's height.
  float getHight() override;

  // The drag listener's handlers; each receives the pointer event.
  void onBeginDrag(Value data);
  void onDrag(Value data);
  void onEndDrag(Value data);

 protected:
  void OnUpdate() override;

 private:
  // The wrapper with the smallest absolute offset (the earlier one on a tie); null when none
  // has a live child.
  std::shared_ptr<NewLayoutElement> FindLight();
  // None when the element's child or the content is gone.
  std::optional<float> Offset(const NewLayoutElement& element);
  void ScaleChildren();
  engine::RectTransform* ContentRect();
};

}  // namespace yarv::YarvGame::UI
