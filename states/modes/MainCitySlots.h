#pragma once
// What the hub set-up reaches in folders above states/: filled by their owners when the program
// loads. An empty slot does nothing (an empty finish check answers false).

#include <functional>

namespace yarv {

struct MainCitySlots {
  // ClientRandomDungeonData.isRandomDungeon = false.
  std::function<void()> ClearRandomDungeon;
  // ClientSurvivalTrainingData.m_NeedToShowFinish: a finished survival run waits to be shown.
  std::function<bool()> SurvivalFinishToShow;
  // ClientActivityData.StopAllActivityTimer.
  std::function<void()> StopAllActivityTimer;

  static MainCitySlots& Get();
};

}  // namespace yarv
