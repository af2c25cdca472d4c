#pragma once
// The survival-training peer's side of a run: one player on floor 1 of a 6 x 6 floor, four
// cards (heroes 1001, 1002 and 1003 at indexes 1 to 3, the giant 2001 at index 4), a bag of
// three items, and an answer (reply or push) for every request the link sends:
//
//   login        S2C_Login with the scenario's login result
//   logout       S2C_Logout
//   player       S2C_GetPlayer: the floor, its 36 cells (cell 0 opened, cell 35 the stairs, or
//                the layout's own: see `transposed` and `stairsCell`),
//                six empty equipment slots, the formation, one buff and one out-of-battle state
//   cards, bag   S2C_GetCards, S2C_GetBag
//   use, delete  S2C_UseItem and a count push (S2C_ModifyItem); a delete only the push
//   equip        S2C_Equip: result 0 for the equipment piece (41001) or -1 (off) in slots 0 to 5,
//                25 for a bag index it does not hold, 113 for another item or slot
//   set team     no answer; the formation is kept for the next player reply
//   open         S2C_Open, then the cell's change (S2C_GridStatusChange) and a willpower push;
//                `strict`: a cell next to no opened cell (of the four beside it) is refused with
//                25, as is an event entered on a cell not opened
//   selection    S2C_Selection with status 1
//   next floor   S2C_EnterNextFloor: the floor + 1 with a fresh grid; 25 for a cell other than
//                the stairs, and with `strict` also unless the event entered last is that cell's
//   battle       S2C_StartBattle: one record per formation position (the card, or id -1), one
//                enemy, the dungeon of the cell's event (3102 for events 9004 and 9010, else
//                3101); the finish answers S2C_FinishBattle with the willpower change (+2 for a
//                win, -3 otherwise) and, for a win, supplies and a card, then (a battle won on
//                its cell) the cell's change to done (S2C_GridStatusChange, status 1), then a
//                score push; a
//                finish without a started battle on that cell is a sweep, refused (117, a loss)
//                unless the formation's power is at least 1.4 x kRecommendedPower; willpower
//                run out ends the run (S2C_SurvivalEnd: score, three run rewards), as does
//                the finish of the run's `endAfterBattles`th battle
//   chest        S2C_GetChestAward and S2C_RewardShow
//   close shop   no answer
//   card op      S2C_CommitCardOpInfoRet; reward choice S2C_CommitChoiceRewardInfoRet
//   enter event  S2C_EnterEvent with the cell's event
//
// Peer thread only: the peer calls Answer for each client packet whose header and checksum hold.

#include <cstdint>
#include <functional>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace gorun::protobuf {
class SurvivalS2CGetPlayer;
class SurvivalS2CGetCards;
class SurvivalS2CGetBag;
class S_MapGridInfo;
}  // namespace gorun::protobuf

namespace yarv::peer {

class SampleSurvival {
 public:
  using Send = std::function<void(uint8_t id, const google::protobuf::MessageLite& message)>;

  // Answers one request (its id and body); false for an id it has no answer for (ping, 10 and
  // ids above 20, or a body that does not parse).
  bool Answer(uint8_t id, const std::vector<uint8_t>& body, const Send& send);

  // The scenario's records, as the requests are answered.
  static gorun::protobuf::SurvivalS2CGetCards Cards();
  static gorun::protobuf::SurvivalS2CGetBag Bag();
  gorun::protobuf::SurvivalS2CGetPlayer Player() const;
  // The 36 cells of floor `floor`: cell 0 opened and done, cell `stairsCell` the stairs (event
  // 9009), the others events 9001 to 9004 in turn (cell i of a transposed floor takes the event
  // of the cell with its column and row swapped).
  std::vector<gorun::protobuf::S_MapGridInfo> Floor(int32_t floor) const;

  int32_t loginResult = 0;
  // The layout of every floor: the stairs' cell (1 to 35) and whether rows and columns are swapped.
  int32_t stairsCell = 35;
  bool transposed = false;
  // Checks the walk as a server that trusts no client does: see open, enter event, next floor.
  bool strict = false;
  // Not 0: the run ends after this many accepted battle finishes, willpower or not.
  int32_t endAfterBattles = 0;
  static constexpr int32_t kStairs = 9009;
  // The bag's one equipment piece (the others are a relic and a usable item).
  static constexpr int32_t kEquipment = 41001;
  static constexpr int32_t kInvalidType = 113;  // E_InvalidType
  // The recommended power of the sample floor's battles (their events' dungeonFC).
  static constexpr int32_t kRecommendedPower = 700;
  static constexpr int32_t kInvalidBattle = 117;  // E_InvalidBattle
  static constexpr int32_t kWinWill = 2;
  static constexpr int32_t kLossWill = 3;

 private:
  int32_t mFloor = 1;
  int32_t mPos = 0;
  int32_t mWillpower = 30;
  int32_t mScore = 0;
  int32_t mBattleGrid = -1;  // the cell of the battle started and not finished
  int32_t mBattlesFinished = 0;  // accepted battle finishes of the run
  std::vector<bool> mOpened = std::vector<bool>(36, false);  // this floor's cells opened (cell 0 always)
  int32_t mEntered = -1;  // the cell of the event entered last on this floor
  bool NextToOpened(int32_t cell) const;
  std::vector<int32_t> mFormation{1, 2, 3};
};

}  // namespace yarv::peer
