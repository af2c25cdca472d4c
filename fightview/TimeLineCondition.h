#pragma once
// Enter conditions of timeline tasks. A task asks its conditions' Enterable when it enters
// (TimeLineTask::EnterConditionCheck); a condition set to ForceExit watches its node instead and
// resets it once the node has run `triggerTime` seconds, so that the node's scheduler exits it
// on its next pass.

#include <string_view>
#include <tuple>

#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/TemplateRef.h"
#include "fightview/TimeLineTask.h"
#include "frame/GameModule.h"

namespace yarv {

class ITimeLineCondition {
 public:
  virtual ~ITimeLineCondition() = default;
  virtual void Init() = 0;
  virtual void UnInit() = 0;
  virtual bool Enterable(TimeLineTask* task) = 0;
  virtual bool ForceExit(TimeLineTask* task) = 0;
};

class TimeLineCondition : public GameMonoBehaviour, public ITimeLineCondition {
 public:
  static constexpr std::string_view kTypeName = "TimeLineCondition";

  enum class TimeLineConditionType : int32_t { Enterable = 0, ForceExit = 1 };

  void Init() override;
  void UnInit() override;
  // The base lets every task enter.
  bool Enterable(TimeLineTask* task) override;
  // Resets timeLineNode (not the task given) and answers true; false without a node.
  bool ForceExit(TimeLineTask* task) override;

  // The authored fields, for the template loaders of condition types.
  static constexpr auto BaseJsonFields() {
    return std::make_tuple(engine::JsonField("conditionCheckType", &TimeLineCondition::conditionCheckType),
                           engine::JsonField("timeLineNode", &TimeLineCondition::timeLineNode),
                           engine::JsonField("triggerTime", &TimeLineCondition::triggerTime));
  }
  static constexpr auto JsonFields() { return BaseJsonFields(); }

  TimeLineConditionType conditionCheckType = TimeLineConditionType::Enterable;
  engine::TemplateRef<TimeLineTask> timeLineNode;
  float triggerTime = 0;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroyed() override;
};

}  // namespace yarv
