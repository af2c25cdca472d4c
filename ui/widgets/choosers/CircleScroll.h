#pragma once
// The drum scroll (items on a vertical circle seen from the front), the settings of an arc
// scroll, and the layout of children on points of a circle. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

// Every item has an angle θ in degrees (within -180 .. under 180 after a turn); frontness
// c = (1 + cos θ) / 2 sets its scale and alpha, its anchored y is Radius x sin θ, and items are
// stacked by increasing cos θ so that the front item is drawn last. A vertical drag turns the
// drum by Sensitive degrees per pixel; after it the front item is turned back to 0 by
// CorrectSpeed degrees per frame. Init must run before the other operations.
class NewCircleScroll : public engine::Cloneable<NewCircleScroll, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewCircleScroll";
  // (item, param): fills an item, or reports it in front. The item is valid only during the call.
  using SetData = engine::Delegate<engine::Transform*, Value>;
  using OnSelect = SetData;

  struct ChildPair {
    engine::Ref<engine::Transform> trans;
    Value param;
    float angle = 0;
    int32_t index = 0;
    OnSelect onselect;
  };

  float Radius = 10;
  float MaxScale = 1;
  float MinScale = 0.5f;
  float MaxAlpha = 1;
  float MinAlpha = 0.5f;
  float Sensitive = 0.01f;
  float CorrectSpeed = 1;
  bool SpacedWithRadian = false;
  float Radian = 0;

  std::vector<std::shared_ptr<ChildPair>> mChilds;
  std::deque<engine::Ref<engine::Transform>> mChildsBuffer;
  std::shared_ptr<ChildPair> mFirst;
  bool mNeedCorrect = false;
  bool mToUp = false;

  NewCircleScroll() = default;
  NewCircleScroll(const NewCircleScroll& other);

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("Radius", &NewCircleScroll::Radius),
                           engine::TemplateField("MaxScale", &NewCircleScroll::MaxScale),
                           engine::TemplateField("MinScale", &NewCircleScroll::MinScale),
                           engine::TemplateField("MaxAlpha", &NewCircleScroll::MaxAlpha),
                           engine::TemplateField("MinAlpha", &NewCircleScroll::MinAlpha),
                           engine::TemplateField("Sensitive", &NewCircleScroll::Sensitive),
                           engine::TemplateField("CorrectSpeed", &NewCircleScroll::CorrectSpeed),
                           engine::TemplateField("SpacedWithRadian", &NewCircleScroll::SpacedWithRadian),
                           engine::TemplateField("Radian", &NewCircleScroll::Radian));
  }

  // Once: binds the object's drag listener (added when missing) to the drum's drag steps.
  void Init() override;
  // Adds an item (a reused object or a copy of childExample), shown at local zero, and calls
  // callback(item, param); its angle is set by the next start.
  void AddChild(engine::Transform* childExample, SetData callback, Value param, OnSelect onselect);
  // Every item hidden into the reuse queue.
  void ClearChilds();
  // Spreads the items evenly (item i at 360 i / n degrees) and reports the front item.
  void PresetChilds();
  // Ignored outside 0..n-1: a start, then a turn by item index's angle, reporting the new front.
  void SetIndex(int32_t index);

  // The drag listener's steps; `eventData` holds the pointer event (non-owning).
  void OnBeginDrag(Value eventData);
  void OnDrag(Value eventData);
  void OnEndDrag(Value eventData);

 protected:
  void OnUpdate() override;

 private:
  void plusAngle(float delta);
  void setChilds(bool keepX);
  void setLight();
  // The items by increasing cos θ (stable); the front item last.
  std::vector<std::shared_ptr<ChildPair>> ByFrontness() const;
};

// The settings of a scroll along a circular arc and two derived sizes; it places nothing.
class NewCircleRadianScroll : public engine::Cloneable<NewCircleRadianScroll, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewCircleRadianScroll";

  struct Child {
    engine::Ref<engine::Transform> trans;
    float length = 0;
  };

  float Radius = 0;
  float PlaneAngle = 0;
  float PerAngle = 0;
  float Space = 0;
  float CorrectSpeed = 0;
  bool Vertical = true;
  float ChildSize = 50;
  float mPlaneSize = 0;     // 2 sin(PlaneAngle / 2): the plane angle's chord on a unit circle
  float mCircleLength = 0;  // Radius x (360 - PlaneAngle) in radians
  std::vector<Child> mChilds;

  NewCircleRadianScroll() = default;
  NewCircleRadianScroll(const NewCircleRadianScroll& other);

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("Radius", &NewCircleRadianScroll::Radius),
                           engine::TemplateField("PlaneAngle", &NewCircleRadianScroll::PlaneAngle),
                           engine::TemplateField("PerAngle", &NewCircleRadianScroll::PerAngle),
                           engine::TemplateField("Space", &NewCircleRadianScroll::Space),
                           engine::TemplateField("CorrectSpeed", &NewCircleRadianScroll::CorrectSpeed),
                           engine::TemplateField("Vertical", &NewCircleRadianScroll::Vertical),
                           engine::TemplateField("ChildSize", &NewCircleRadianScroll::ChildSize));
  }

  void Init() override;
};

// Places the active children of a target on mPointNumAtCircle even places of a circle of
// radius mCircleRadius, k children θs = 360 / mPointNumAtCircle degrees apart, symmetric about
// the circle's rightmost point (angle 0, counter-clockwise).
class NewCircleLayoutController : public engine::Cloneable<NewCircleLayoutController, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewCircleLayoutController";

  engine::Ref<engine::Transform> mTagetControllerTrans;
  float mCircleRadius = 1;
  int32_t mPointNumAtCircle = 1;

  NewCircleLayoutController() = default;
  NewCircleLayoutController(const NewCircleLayoutController& other);

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mTagetControllerTrans", &NewCircleLayoutController::mTagetControllerTrans),
                           engine::TemplateField("mCircleRadius", &NewCircleLayoutController::mCircleRadius),
                           engine::TemplateField("mPointNumAtCircle", &NewCircleLayoutController::mPointNumAtCircle));
  }

  // No target: logged ("Init is failure!"), nothing changed.
  void InitLayout(engine::Transform* targetTrans, float circleRedius, int32_t pointNumAtcircle);
  void Init() override;
  // Logged and nothing placed for no target, a place count below 1, or more active children
  // than places.
  void UpdateCircleLayout();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // The k points, none when they cannot be placed.
  std::vector<engine::Vec3> GeneratePositions(int32_t k);
};

}  // namespace yarv::YarvGame::UI
