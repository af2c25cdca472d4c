#pragma once
// Game-run state 9: the giant challenge, on its dungeon's map, up to the TimeLimitation of the
// challenge's dungeon (-1 without a row).
//
// Its own rules: the result starts as Faild; a fight that lasted 5 rounds or more counts as won
// whatever the engine decided; each fight end stops the timeline, closes the fight panels at once
// and destroys the presentation object. AllEnd posts EndSuperGiantFight [1] for a win and [0]
// for anything else (a draw included), closing nothing. An exit with a value is a give-up: it
// posts [0], ends the fight and stays for the result screen; without a value it leaves for the
// main city.

#include <memory>
#include <string_view>

#include "fight/ModeFightRecords.h"
#include "states/modes/YarvFightModeGameState.h"

namespace yarv {

class YarvSuperGiantGameState : public YarvFightModeGameState {
 public:
  static constexpr std::string_view kTypeName = "YarvSuperGiantGameState";
  // From this many rounds on a fight counts as won.
  static constexpr int32_t kWinRounds = 5;

  YarvSuperGiantGameState();

  std::shared_ptr<SuperGiantChallenge::SuperGiantChallengeData> mMatchInfoData;

  void onGoToMainCity(Values values) override;

 protected:
  std::string_view DataKey() const override { return YarvFsm::kSuperGiantChallengeData; }
  bool TakeRecord(const Value& record) override { return TakeTyped(record, mMatchInfoData); }
  void FillFightData(FightData& data) override;
  int32_t LoadingEnterKind() const override { return 0; }
  int32_t LoadingLeaveKind() const override { return 6; }
  std::shared_ptr<FightServe> CreateSession() override;
  int32_t RoundLimit() override;
  void PostEndEvent() override;
  void FightEnd() override;
  void ToAllEnd() override;
};

}  // namespace yarv
