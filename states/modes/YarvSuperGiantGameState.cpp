/*
 * Fills in the giant challenge's own rules on top of the shared fight state: where the round limit
 * comes from, how a fight is judged and how its end is reported. FightEnd settles MatchResult and
 * either goes on with ToNext or requests AllEnd, where ToAllEnd destroys the fight data and posts
 * the result. onGoToMainCity takes the same steps directly when the player leaves early.
 */
#include "states/modes/YarvSuperGiantGameState.h"

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "fight/DungeonFightRecord.h"
#include "fight/ModeFightDataLoad.h"
#include "fightview/SceneCamera.h"
#include "fightview/TimeLineController.h"
#include "states/modes/FightModeStateSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvSuperGiantGameState);

YarvSuperGiantGameState::YarvSuperGiantGameState()
    : YarvFightModeGameState(EYarvGameStateType::YarvSuperGiantGameState, FightResult::Faild) {}

void YarvSuperGiantGameState::FillFightData(FightData& data) { SuperGiantDataLoad::FillFightData(data, *mMatchInfoData); }

std::shared_ptr<FightServe> YarvSuperGiantGameState::CreateSession() { return std::make_shared<SuperGiantFightServe>(); }

// Looks for the dungeon id in the slot first and in the entry record second. If the slot yields
// nothing and the record's DungeonId is 12, the row of dungeon 12 sets the limit; without an id or
// a row the result is -1.
int32_t YarvSuperGiantGameState::RoundLimit() {
  std::optional<int32_t> dungeon;
  if (const auto& cached = FightModeStateSlots::Get().SuperGiantDungeonId) {
    dungeon = cached();
  } else {
    // Static, so the message appears once per program run and not on each call.
    static bool logged = false;
    if (!logged) {
      logged = true;
      LogUtils::LogError("FightModule", "no owner has filled FightModeStateSlots.SuperGiantDungeonId");
    }
  }
  // Without a start reply in the cache, the entry record's own.
  if (!dungeon && mMatchInfoData && mMatchInfoData->StartGiantInfoData)
    dungeon = mMatchInfoData->StartGiantInfoData->DungeonId;
  const std::optional<int32_t> limit = dungeon ? DungeonRoundLimit(*dungeon) : std::nullopt;
  if (!limit) LogUtils::LogError("FightModule", "the giant challenge has no dungeons row: no round limit");
  return limit.value_or(-1);
}

void YarvSuperGiantGameState::FightEnd() {
  if (!TimeLineController::Destroyed()) TimeLineController::Instance()->StopAllTasks();
  CloseFightPanels();
  // Without a controller MatchResult stays as it is, so a FightEnd after the controller has been
  // reset does not judge the fight again.
  if (newFightcontroller) {
    // With the record destroyed the count is 0, which leaves the decision to the controller. At 5
    // rounds the fight is a Win whatever the controller says; at 4 its GetFightResult() counts.
    // That result has to be read before Close and reset.
    const int32_t rounds = DungeonFightRecord::Destroyed() ? 0 : DungeonFightRecord::Instance()->FightRoundNum;
    MatchResult = rounds >= kWinRounds ? FightResult::Win : newFightcontroller->GetFightResult();
    newFightcontroller->Close();
  }
  ReleasePresentation(true);
  newFightcontroller.reset();
  if (SceneCamera* camera = SceneCamera::sceneCamera())
    camera->SetExCamera(nullptr, SceneCamera::ECameraSequence::First, true);
  if (MatchResult == FightResult::Win)
    ToNext();
  else
    RequestFightStep(FightStep::AllEnd);
}

void YarvSuperGiantGameState::ToAllEnd() {
  // When TakeAllEnd returns false, neither the clean-up nor the end event happens.
  if (!TakeAllEnd()) return;
  DestroyFightData();
  PostEndEvent();
}

void YarvSuperGiantGameState::PostEndEvent() {
  // A draw reports as a loss: without an end event no result screen would ever come.
  const int32_t won = MatchResult == FightResult::Win ? 1 : 0;
  EventCenter::Instance()->SendNotify(EEventKey::EndSuperGiantFight, {Value(won)});
}

void YarvSuperGiantGameState::onGoToMainCity(Values values) {
  if (values.empty()) {
    if (newFightcontroller) newFightcontroller->FightClose();
    FightEnd();
    SwitchToMainCity();
    return;
  }
  // Set before ToAllEnd, because PostEndEvent reads MatchResult and has to send 0 for a give-up.
  MatchResult = FightResult::Faild;
  ToAllEnd();
  if (newFightcontroller) newFightcontroller->FightClose();
  FightEnd();
}

}  // namespace yarv
