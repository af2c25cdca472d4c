#pragma once
// The authored fields of every timeline task, for the template loaders of node types (the enter
// conditions are set in code).

#include <tuple>

#include "engine/Json.h"
#include "fightview/TimeLineTask.h"

namespace yarv {

constexpr auto TimeLineTaskJsonFields() {
  return std::make_tuple(engine::JsonField("startTime", &TimeLineTask::startTime),
                         engine::JsonField("playTime", &TimeLineTask::playTime),
                         engine::JsonField("timeScale", &TimeLineTask::timeScale),
                         engine::JsonField("timeLineType", &TimeLineTask::timeLineType),
                         engine::JsonField("loop", &TimeLineTask::loop),
                         engine::JsonField("conditionCheckType", &TimeLineTask::conditionCheckType),
                         engine::JsonField("preWaitTime", &TimeLineTask::preWaitTime));
}

}  // namespace yarv
