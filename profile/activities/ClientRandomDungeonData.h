#pragma once
// The cache of the random-dungeon activity (type 40) on the activity cache frame: one dungeon
// fight per activity, played in the ordinary dungeon state, whose end comes here instead of the
// chapter service. So far it holds the activities' definitions (an "info" reply creates the
// record, a "state" reply sets its dungeon), the fight under way and its finish.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "core/Value.h"
#include "fight/FightTypes.h"
#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"

namespace yarv {

// One activity's dungeon.
class RandomDungeonInfo : public Object {
 public:
  int32_t actID = 0;
  int32_t DungeonID = 0;  // the dungeon to fight now
};

class ClientRandomDungeonData : public Singleton<ClientRandomDungeonData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientRandomDungeonData";

  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializeRandomDungeon"; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  void ClearCfgData() override;
  // The start of the fight (OnRequirStartRandomDungeon); not built yet: logged once.
  void OnStartRaomDungeon(Values values);

  // The activity's definition; null when none is held.
  [[nodiscard]] std::shared_ptr<RandomDungeonInfo> GetfgData(int32_t actID);
  // The end of the fight (the dungeon state's, when isRandomDungeon): with a definition held for
  // curChallengeActID, keeps the stars and, 2 s of unscaled time later, opens the result window
  // ("DailyActivityFightResultUI" for a win, else "AccountLoseUI") with [none, "ActiviDungeon"];
  // once it is open, the scene camera's black screen goes off and a win is reported with
  // EEventKey::DoSpActivityAction [act id, {"ActID","Action":"finishdungeon","Param","IsWin":1}].
  // Without a definition only the error is logged.
  void OnFinishRandomDungeon(FightResult result, int32_t starNum);

  std::map<int32_t, std::shared_ptr<RandomDungeonInfo>> m_diccfg;  // by activity id
  int32_t starNum = 0;
  bool isRandomDungeon = false;  // a random-dungeon fight is under way (cleared by the main city)
  int32_t curChallengeActID = 0;

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;
};

}  // namespace yarv
