#pragma once
// The recorder of one team-battle turn on the sending side: it collects the turn's performance
// actions and quick-time results while a record is open and its round has started, and packs the
// record with a snapshot of the engine. The team-battle session drives it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fight/FightRoundData.h"
#include "frame/Singleton.h"

namespace yarv {

class FightPerformanceActionRecordManager : public Singleton<FightPerformanceActionRecordManager> {
 public:
  static constexpr std::string_view kTypeName = "FightPerformanceActionRecordManager";

  // Opens a record: makes it on the first call, resets the same record afterwards.
  void SetNewRound(std::string playeruuid, int32_t randomseed, int32_t timelinetaskid);
  void RoundStart(int32_t round);
  // Closes the record only when `round` is the recording round.
  void RoundEnd(int32_t round);
  // Stops recording; the collected data stay.
  void Close();
  // Drops the record.
  void ClearData();
  // True while a record is open and its round has started.
  [[nodiscard]] bool CanSendData() const;

  // While recording: the action's image is appended (absent for a class that is not recorded).
  void AddPerformanceAction(const PerformanceActionPtr& action);
  void AddQTEOperationResult(const std::shared_ptr<QTEOperationResultLSAction>& action);
  // While recording: keeps the lists and maps themselves, not copies, so the packed record shows
  // them as they are when packed; pack right after this call.
  void RecordFightCoreData(std::shared_ptr<FightRoundData::UnitList> teamPlayer, std::shared_ptr<FightRoundData::UnitList> teamEnemy,
                           std::shared_ptr<FightRoundData::GroupDict> groupDict, std::shared_ptr<std::vector<int32_t>> theDeadList,
                           int32_t theGroupIndex, int32_t theServerIndex, int32_t theRound,
                           std::shared_ptr<StateRecordMap> fightState, int32_t stateCouter);
  // Stores the flags whether or not recording is on (nothing without a record); a given list
  // replaces the history by a copy, a null one keeps it.
  void RecordFightHistoryData(bool theIsSelfHeroDead, bool theIsActiveSkill, bool theIsInstantKill,
                              const std::shared_ptr<std::vector<PerformanceType>>& theQTEResultsInTheBattle);
  // The record's image; absent without a record.
  std::optional<std::vector<uint8_t>> PackCurFightRoundData();
  // Absent for null.
  static std::optional<std::vector<uint8_t>> SerializeFightRoundDataToByteArray(const std::shared_ptr<FightRoundData>& data);
  // Null for absent bytes and, after a logged error, for bytes that are not a round record.
  static std::shared_ptr<FightRoundData> DeserializeFightRoundData(const std::optional<std::vector<uint8_t>>& actionAsBytes);

  void Initialize() override;
  void Shutdown() override;

  bool _OpenState = false;
  bool _RoundStart = false;
  int32_t _CombatRound = 0;
  std::shared_ptr<FightRoundData> m_FightRoundData;
};

}  // namespace yarv
