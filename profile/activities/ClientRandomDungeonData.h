#pragma once
// The cache of the random-dungeon activity (type 40) on the activity cache frame: one dungeon
// fight per activity, played in the ordinary dungeon state, whose end comes here instead of the
// chapter service. An "info" reply fills the activity's record (missing members keep their
// defaults), a "state" reply sets its dungeon, and the "finishdungeon" reply stores the rewards
// in the dungeon cache and raises the ordinary dungeon finish event.
//
// The dungeon cache (modes/, a sibling) is reached through RandomDungeonSlots (states/) and the
// team through TeamLocalData::SourceCards(TeamType::DungeonTeam). The win reported after a fight
// is the client's own verdict: the server must judge it. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/FightTypes.h"
#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"

namespace yarv {

// One activity's dungeon; the lists start empty.
class RandomDungeonInfo : public Object {
 public:
  int32_t actID = 0;
  std::string title;  // "maintitle"
  std::string des;    // "desc"
  int32_t levelLimit = 0;
  std::vector<Reward> lisNormalCost;
  std::vector<Reward> lisSpecialCost;
  std::vector<Reward> lisRewards;
  std::vector<int32_t> recommendteam;  // hero ids
  int32_t DungeonID = 0;               // the dungeon to fight now (from "state")
  std::string Icon;
  int32_t explainID = 0;
};

class ClientRandomDungeonData : public Singleton<ClientRandomDungeonData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientRandomDungeonData";

  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializeRandomDungeon"; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  void ClearCfgData() override;

  // The definitions of the shown activities, in the order they were first stored.
  [[nodiscard]] std::vector<std::shared_ptr<RandomDungeonInfo>> GetRandomDungeonDataList();
  // The activity is shown (the hub's rule: open, status 1, end in the future).
  [[nodiscard]] bool CheckRandomDungeonState(int32_t actID);
  // The activity's definition; null when none is held.
  [[nodiscard]] std::shared_ptr<RandomDungeonInfo> GetfgData(int32_t actID);

  // OnRequirStartRandomDungeon [RandomDungeonInfo]: closes "FormationUI", sets the dungeon ids
  // (the dungeon cache's and Global's), hands the dungeons row's star conditions to the fight
  // record, snapshots the team's experience and levels (-1 for an empty slot) and the player's,
  // marks the fight as an activity dungeon and as this cache's, and switches to the dungeon
  // state. Any other argument is ignored.
  void OnStartRaomDungeon(Values values);
  // The end of the fight (the dungeon state's, when isRandomDungeon), with its star bits: with a
  // definition held for curChallengeActID, keeps the star count and, 2 s of unscaled time later,
  // opens the result window ("DailyActivityFightResultUI" for a win, else "AccountLoseUI") with
  // [none, "ActiviDungeon"]; once it is open, the scene camera's black screen goes off and a win
  // is reported with EEventKey::DoSpActivityAction
  // [act id, {"ActID","Action":"finishdungeon","Param","IsWin":1}]. Without a definition only the
  // error is logged.
  void OnFinishRandomDungeon(FightResult result, int32_t starBits);

  std::map<int32_t, std::shared_ptr<RandomDungeonInfo>> m_diccfg;  // by activity id
  std::vector<int32_t> mOldExps;
  std::vector<int32_t> mOldLevels;
  int32_t mOldPlayerExp = 0;
  int32_t mOldPlayerLevel = 0;
  // The star count of the finished fight: the dungeon state hands over star bits, counted here
  // as the dungeon cache counts them, so that OnFinishDungeon carries a count as the ordinary
  // finish does.
  int32_t starNum = 0;
  bool isRandomDungeon = false;  // a random-dungeon fight is under way (cleared by the main city)
  int32_t curChallengeActID = 0;

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;

 private:
  std::vector<int32_t> m_stored;  // act ids in the order their definitions were first stored
};

}  // namespace yarv
