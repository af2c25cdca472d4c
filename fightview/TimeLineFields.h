#pragma once
// The authored fields of every timeline task (with its enter conditions, as references to
// condition components of the same template), for the template loaders of node types, and the
// field kinds that nodes hold beyond engine/Json.h's numbers, texts, enumerations, lists and
// records:
//
//   NodeVec3                 [x, y, z]
//   NodeQuat                 [x, y, z, w], not all 0; kept at unit length
//   engine::AnimationCurve   {"keys": [[time, value], [time, value, inTangent, outTangent], ...]}
//   engine::TemplateRef<T>   a component of the same template (engine/TemplateRef.h)
//
// A value of the wrong form fails the component's load: the instantiation logs the template, the
// object and the field, and the component keeps every field at its default.

#include <string>
#include <tuple>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/TemplateRef.h"
#include "fightview/TimeLineCondition.h"
#include "fightview/TimeLineTask.h"

namespace yarv {

// A 3-vector field of an authored node.
struct NodeVec3 : engine::Vec3 {
  NodeVec3() = default;
  NodeVec3(engine::Vec3 v) : engine::Vec3(v) {}
  NodeVec3(float x_, float y_, float z_) : engine::Vec3{x_, y_, z_} {}
  static bool FromJson(const engine::JsonValue& j, NodeVec3& out, std::string& error);
  static engine::JsonValue ToJson(const NodeVec3& v);
};

// A rotation field of an authored node; the identity by default.
struct NodeQuat : engine::Quat {
  NodeQuat() = default;
  NodeQuat(engine::Quat q) : engine::Quat(q) {}
  static bool FromJson(const engine::JsonValue& j, NodeQuat& out, std::string& error);
  static engine::JsonValue ToJson(const NodeQuat& q);
};

constexpr auto TimeLineTaskJsonFields() {
  return std::make_tuple(engine::JsonField("startTime", &TimeLineTask::startTime),
                         engine::JsonField("playTime", &TimeLineTask::playTime),
                         engine::JsonField("timeScale", &TimeLineTask::timeScale),
                         engine::JsonField("timeLineType", &TimeLineTask::timeLineType),
                         engine::JsonField("loop", &TimeLineTask::loop),
                         engine::JsonField("conditionCheckType", &TimeLineTask::conditionCheckType),
                         engine::JsonField("enterableConditions", &TimeLineTask::enterableConditions),
                         engine::JsonField("preWaitTime", &TimeLineTask::preWaitTime));
}

}  // namespace yarv
