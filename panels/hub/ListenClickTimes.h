#pragma once
// The tutorial skip: counts quick clicks on its object. Each click restarts the pause clock
// (scaled time); a pause longer than mIntervalTime starts the count again. The mNeedTimes-th
// click in a row resets the count and asks, at the message box's sorting order 7500, whether
// to skip the whole tutorial: Yes marks every tutorial step done, calls "GuideMgr.EndAll"
// through the Lua host and closes "GuideUI". Either answer gives the box its previous sorting
// order back. Main thread only.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace yarv {

class ListenClickTimes : public engine::Cloneable<ListenClickTimes> {
 public:
  static constexpr std::string_view kTypeName = "ListenClickTimes";
  static constexpr int32_t kBoxOrder = 7500;
  static constexpr int32_t kTitleText = 6;
  static constexpr int32_t kQuestionText = 309;
  static constexpr std::string_view kEndAll = "GuideMgr.EndAll";

  int32_t mClickTimes = 0;
  float mIntervalTime = 1;
  float mCurTime = 0;
  bool mStart = false;
  int32_t mNeedTimes = 10;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mIntervalTime", &ListenClickTimes::mIntervalTime),
                           engine::JsonField("mNeedTimes", &ListenClickTimes::mNeedTimes));
  }

  ListenClickTimes() = default;
  // A copy keeps the template's interval and count and starts counting from zero.
  ListenClickTimes(const ListenClickTimes& other)
      : Cloneable(other), mIntervalTime(other.mIntervalTime), mNeedTimes(other.mNeedTimes) {}

  // One click (the object's click handler).
  void MouseDown(engine::SceneObject* go, Value param);
  void JumpGuide(bool yes);
  // Does nothing.
  void SaveGuide(const std::vector<int32_t>& values);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Reset();
};

}  // namespace yarv
