#pragma once
// Flies its own object from a start node to a target node along a cubic curve whose inner
// control points lie left of both ends, one sample point per physics step once started, then
// hides itself and plays one of three effects on the target, chosen by the name of the start's
// parent ("prop1" to "prop3"). Main thread only.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"

namespace yarv {

class BezierLine : public engine::Cloneable<BezierLine> {
 public:
  static constexpr std::string_view kTypeName = "BezierLine";
  // The curve parameter runs i / kDivisor whatever the number of points.
  static constexpr float kDivisor = 50.f;

  engine::Ref<engine::Transform> mFromPos;
  engine::Ref<engine::Transform> mToPos;
  engine::Vec3 mMidPos1{0, 0, 0};
  engine::Vec3 mMidPos2{0, 0, 0};
  int32_t mPointNumber = 50;
  // The curve, world positions.
  std::vector<engine::Vec3> mPoints;
  bool mCanMove = false;
  int32_t mPointIndex = 1;
  // The world position of mFromPos when the component was created.
  engine::Vec3 OldPos{0, 0, 0};

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mFromPos", &BezierLine::mFromPos),
                           engine::TemplateField("mToPos", &BezierLine::mToPos),
                           engine::TemplateField("mPointNumber", &BezierLine::mPointNumber));
  }

  BezierLine() = default;
  BezierLine(const BezierLine& other)
      : Cloneable(other), mFromPos(other.mFromPos), mToPos(other.mToPos), mPointNumber(other.mPointNumber) {}

  // Samples the curve from mFromPos to mToPos; without both ends the points stay empty.
  void Init();
  // Flying from the next physics step on.
  void StartMove();
  // The effect on the target chosen by the name of the start's parent; none for another name.
  void ShowEff();
  // mFromPos back to OldPos, stopped, the walk restarts at point 1; the points stay.
  void Reset();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  void OnFixedUpdate() override;
};

}  // namespace yarv
