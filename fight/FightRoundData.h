#pragma once
// The team-battle round record: what one player's turn produced (performance-action images and
// quick-time results) and a snapshot of the engine taken when the record is packed. Members are
// in the record's order; everything but the rebuilt action queue is written.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/ActorData.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightStateManager.h"
#include "fight/FightTypes.h"
#include "fight/LSAction.h"

namespace yarv {

class FightCore;
class FightUnit;

using ActionImage = std::optional<std::vector<uint8_t>>;  // absent: a class that is not recorded

class FightRoundData : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightRoundData";
  using UnitList = std::vector<std::shared_ptr<FightUnit>>;
  using GroupDict = std::map<int32_t, std::shared_ptr<GorunData>>;
  using QTEList = std::vector<std::shared_ptr<QTEOperationResultLSAction>>;

  // Every list absent, as the reader starts it.
  FightRoundData() = default;
  // The three values, empty action queues and quick-time list; the snapshot stays absent.
  FightRoundData(std::string playeruuid, int32_t randomseed, int32_t timelinetaskid);

  // Stores the three values, then ClearData.
  void Reset(std::string playeruuid, int32_t randomseed, int32_t timelinetaskid);
  // Empties the queues and the quick-time list, drops the teams, the groups, the states and the
  // quick-time history; StateCouter, the dead list, the counters and the flags stay.
  void ClearData();
  // Enqueues the action's image (absent for a class that is not recorded); null is ignored.
  void AddPerformanceAction(const PerformanceActionPtr& action);
  void AddQTEOperationResult(const std::shared_ptr<QTEOperationResultLSAction>& action);
  // Absent for null or for a class that is not recorded.
  static ActionImage SerializeFightPerformanceActionToByteArray(const PerformanceActionPtr& action);
  // Null for an absent image, for bytes that do not form a valid image (logged) and for an
  // image whose root is not a performance action.
  static PerformanceActionPtr DeserializeFightPerformance(const ActionImage& actionAsBytes);
  // Reads every image into the action queue, in order, skipping absent and unreadable ones; the
  // units of FPAPlayerEnter and FPAGorunEnter get their engine link and card row from
  // `fightcore`. The image queue is empty afterwards. Always true.
  bool TranslateBytesToAction(const std::shared_ptr<FightCore>& fightcore);
  // The next rebuilt action, or null.
  PerformanceActionPtr DequeuePerformanceAction();

  std::string m_PlayerUUID;
  int32_t m_RandomSeed = 0;
  int32_t m_TimeLineTask_id = 0;
  std::deque<PerformanceActionPtr> m_FightPerformanceActionQueue;  // not written
  std::shared_ptr<std::deque<ActionImage>> m_FightPerformanceActionSerializedData;
  std::shared_ptr<QTEList> m_QTEOperationResultLSActionList;
  // The snapshot lists are shared with whoever recorded them, not copied.
  std::shared_ptr<UnitList> m_TeamPlayer;
  std::shared_ptr<UnitList> m_TeamEnemy;
  std::shared_ptr<GroupDict> m_GroupDict;
  int32_t StateCouter = 0;
  std::shared_ptr<StateRecordMap> m_FightState;
  std::shared_ptr<std::vector<int32_t>> m_DeadList;
  int32_t m_GroupIndex = 0;
  int32_t m_ServerIndex = 0;
  int32_t m_Round = 0;
  int32_t mCombatRound = 0;
  bool _IsSelfHeroDead = false;
  bool _IsActiveSkill = false;
  bool _IsInstantKill = false;
  std::shared_ptr<std::vector<PerformanceType>> _QTEResultsInTheBattle;
};

}  // namespace yarv
