#pragma once
// A scroll list whose clicked child is highlighted: it tweens to MaxScale and MaxColor, its two
// neighbours to the means and the others to MinScale and MinColor, over 0.5 s; each child's
// layout size follows its scale. After every addition the first child is highlighted at once.
// Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

class NewLightList : public engine::Cloneable<NewLightList, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewLightList";
  using SetData = engine::Delegate<engine::Transform*, Value>;
  using OnItemSelect = engine::Delegate<engine::Transform*, Value>;
  using SetIndex = engine::Delegate<int32_t>;

  struct ChildItem {
    engine::Ref<engine::Transform> trans;
    float width = 0;
    float hight = 0;
  };

  bool Vertical = true;
  float MaxScale = 1.0f;
  float MinScale = 0.5f;
  float MaxColor = 1.0f;
  float MinColor = 0.5f;
  engine::Ref<engine::Transform> testItem;
  engine::Ref<engine::ScrollRect> mScrollRect;
  engine::Ref<engine::RectTransform> mContent;
  std::vector<ChildItem> mChilds;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("Vertical", &NewLightList::Vertical),
                           engine::JsonField("MaxScale", &NewLightList::MaxScale),
                           engine::JsonField("MinScale", &NewLightList::MinScale),
                           engine::JsonField("MaxColor", &NewLightList::MaxColor),
                           engine::JsonField("MinColor", &NewLightList::MinColor));
  }

  NewLightList() = default;
  NewLightList(const NewLightList& other)
      : Cloneable(other), Vertical(other.Vertical), MaxScale(other.MaxScale), MinScale(other.MinScale),
        MaxColor(other.MaxColor), MinColor(other.MinColor) {}

  // Once: the scroll view on this object along one axis, with "Viewport/Content" as content.
  void Init() override;
  // A copy of `childExample` under the content, filled by call(child, param); a click runs
  // onselect(child, param) and highlights it. Null template: logged, null.
  engine::Transform* AddChild(engine::Transform* childExample, SetData call, Value param, OnItemSelect onselect);
  // Tweens the highlight onto child `index`; outside the children: nothing.
  void setIndex(int32_t index);

 protected:
  void OnEnable() override;

 private:
  void Apply(const ChildItem& child, float scale, float alpha);
  void Tween(const ChildItem& child, float scale, float alpha);
  void ResetLength();
};

// The click of one child of a NewLightList.
class NewLightListItem : public engine::Cloneable<NewLightListItem> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewLightListItem";

  NewLightList::OnItemSelect mCall;
  Value mParam;
  NewLightList::SetIndex mSetIndex;

  NewLightListItem() = default;
  NewLightListItem(const NewLightListItem& other) : Cloneable(other) {}

  // Stores the three and makes the child's one click callback run them.
  void SetData(NewLightList::OnItemSelect call, Value param, NewLightList::SetIndex setIndex);
  void OnClicked(engine::SceneObject* go, Value param);
};

}  // namespace yarv::YarvGame::UI
