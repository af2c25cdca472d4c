/*
 * Gates and fills one FightRoundData for the turn being recorded. SetNewRound opens the record and
 * RoundStart names its round; only with both done do actions, quick-time results and the engine
 * snapshot get in. RoundEnd or Close shuts that gate but keeps the data, so packing still works
 * afterwards, while ClearData discards the record. The snapshot has to be taken before the gate
 * shuts, because RecordFightCoreData is ignored once it has.
 */
#include "fight/FightPerformanceActionRecordManager.h"

#include <utility>

#include "core/HotFix.h"
#include "fight/BinarySerialization.h"

namespace yarv {

YARV_REGISTER_TYPE(FightPerformanceActionRecordManager);

// Sets nothing up: the record itself is made by the first SetNewRound.
void FightPerformanceActionRecordManager::Initialize() {
  YARV_HOTFIX_VOID("FightPerformanceActionRecordManager.Initialize", this);
}

void FightPerformanceActionRecordManager::Shutdown() {
  YARV_HOTFIX_VOID("FightPerformanceActionRecordManager.Shutdown", this);
}

void FightPerformanceActionRecordManager::SetNewRound(std::string playeruuid, int32_t randomseed, int32_t timelinetaskid) {
  // The hook line comes before the moves below, as playeruuid is empty or unspecified once moved
  // from.
  YARV_HOTFIX_VOID("FightPerformanceActionRecordManager.SetNewRound", this, playeruuid, randomseed, timelinetaskid);
  if (!m_FightRoundData) {
    m_FightRoundData = std::make_shared<FightRoundData>(std::move(playeruuid), randomseed, timelinetaskid);
  } else {
    // Reuses the existing object, so a pointer to the record kept from an earlier turn refers to
    // the new turn's data after this.
    m_FightRoundData->Reset(std::move(playeruuid), randomseed, timelinetaskid);
  }
  _OpenState = true;
}

// Does not open a record by itself; until SetNewRound has set the open flag, CanSendData stays
// false.
void FightPerformanceActionRecordManager::RoundStart(int32_t round) {
  YARV_HOTFIX_VOID("FightPerformanceActionRecordManager.RoundStart", this, round);
  _CombatRound = round;
  _RoundStart = true;
}

void FightPerformanceActionRecordManager::RoundEnd(int32_t round) {
  YARV_HOTFIX_VOID("FightPerformanceActionRecordManager.RoundEnd", this, round);
  // With round 3 recording, RoundEnd(2) changes nothing and RoundEnd(3) closes. Close sets the
  // round back to 0, so a repeated RoundEnd(3) is then ignored.
  if (round == _CombatRound) Close();
}

void FightPerformanceActionRecordManager::Close() {
  YARV_HOTFIX_VOID("FightPerformanceActionRecordManager.Close", this);
  _CombatRound = 0;
  _OpenState = false;
  _RoundStart = false;
}

void FightPerformanceActionRecordManager::ClearData() {
  YARV_HOTFIX_VOID("FightPerformanceActionRecordManager.ClearData", this);
  // The record's own clearing runs before the pointer is dropped, so it also reaches a record that
  // someone else still shares.
  if (m_FightRoundData) m_FightRoundData->ClearData();
  _OpenState = false;
  m_FightRoundData.reset();
}

bool FightPerformanceActionRecordManager::CanSendData() const {
  YARV_HOTFIX("FightPerformanceActionRecordManager.CanSendData", this);
  return _OpenState && _RoundStart;
}

void FightPerformanceActionRecordManager::AddPerformanceAction(const PerformanceActionPtr& action) {
  YARV_HOTFIX_VOID("FightPerformanceActionRecordManager.AddPerformanceAction", this, action);
  // Outside the recording window the action is dropped silently, not queued for later. The pointer
  // is tested as well because the flags are separate members and do not prove that a record
  // exists.
  if (!CanSendData() || !action || !m_FightRoundData) return;
  m_FightRoundData->AddPerformanceAction(action);
}

void FightPerformanceActionRecordManager::AddQTEOperationResult(const std::shared_ptr<QTEOperationResultLSAction>& action) {
  YARV_HOTFIX_VOID("FightPerformanceActionRecordManager.AddQTEOperationResult", this, action);
  if (!CanSendData() || !action || !m_FightRoundData) return;
  m_FightRoundData->AddQTEOperationResult(action);
}

void FightPerformanceActionRecordManager::RecordFightCoreData(
    std::shared_ptr<FightRoundData::UnitList> teamPlayer, std::shared_ptr<FightRoundData::UnitList> teamEnemy,
    std::shared_ptr<FightRoundData::GroupDict> groupDict, std::shared_ptr<std::vector<int32_t>> theDeadList, int32_t theGroupIndex,
    int32_t theServerIndex, int32_t theRound, std::shared_ptr<StateRecordMap> fightState, int32_t stateCouter) {
  YARV_HOTFIX_VOID("FightPerformanceActionRecordManager.RecordFightCoreData", this, teamPlayer, teamEnemy, groupDict, theDeadList,
                   theGroupIndex, theServerIndex, theRound, fightState, stateCouter);
  // Call this before RoundEnd or Close: afterwards the call does nothing and the record keeps its
  // earlier snapshot.
  if (!CanSendData() || !m_FightRoundData) return;
  FightRoundData& r = *m_FightRoundData;
  // Moving the shared pointers shares the lists with the caller; the contents are not copied.
  r.m_TeamPlayer = std::move(teamPlayer);
  r.m_TeamEnemy = std::move(teamEnemy);
  r.m_GroupDict = std::move(groupDict);
  r.m_DeadList = std::move(theDeadList);
  r.m_GroupIndex = theGroupIndex;
  r.m_ServerIndex = theServerIndex;
  r.m_Round = theRound;
  r.m_FightState = std::move(fightState);
  r.StateCouter = stateCouter;
  // Comes from RoundStart, not from the caller, so it is stored separately from m_Round, and it
  // would be 0 if read after Close.
  r.mCombatRound = _CombatRound;
}

void FightPerformanceActionRecordManager::RecordFightHistoryData(bool theIsSelfHeroDead, bool theIsActiveSkill, bool theIsInstantKill,
                                                                 const std::shared_ptr<std::vector<PerformanceType>>& theQTEResultsInTheBattle) {
  YARV_HOTFIX_VOID("FightPerformanceActionRecordManager.RecordFightHistoryData", this, theIsSelfHeroDead, theIsActiveSkill,
                   theIsInstantKill, theQTEResultsInTheBattle);
  // Tests only for a record, not for CanSendData, so the flags can still be written after the
  // round has closed.
  if (!m_FightRoundData) return;
  FightRoundData& r = *m_FightRoundData;
  r._IsSelfHeroDead = theIsSelfHeroDead;
  r._IsActiveSkill = theIsActiveSkill;
  r._IsInstantKill = theIsInstantKill;
  // A copy, unlike the lists in RecordFightCoreData: later changes to the caller's list do not
  // reach the record.
  if (theQTEResultsInTheBattle) r._QTEResultsInTheBattle = std::make_shared<std::vector<PerformanceType>>(*theQTEResultsInTheBattle);
}

std::optional<std::vector<uint8_t>> FightPerformanceActionRecordManager::PackCurFightRoundData() {
  YARV_HOTFIX_AS(std::optional<std::vector<uint8_t>>, "FightPerformanceActionRecordManager.PackCurFightRoundData", this);
  // Independent of the recording flags, so it also packs a closed record, but not one dropped by
  // ClearData.
  return SerializeFightRoundDataToByteArray(m_FightRoundData);
}

std::optional<std::vector<uint8_t>> FightPerformanceActionRecordManager::SerializeFightRoundDataToByteArray(
    const std::shared_ptr<FightRoundData>& data) {
  YARV_HOTFIX_AS(std::optional<std::vector<uint8_t>>, "FightPerformanceActionRecordManager.SerializeFightRoundDataToByteArray", data);
  if (!data) return std::nullopt;
  return BinarySerialization::SerializeObjectToByteArray(data);
}

std::shared_ptr<FightRoundData> FightPerformanceActionRecordManager::DeserializeFightRoundData(
    const std::optional<std::vector<uint8_t>>& actionAsBytes) {
  YARV_HOTFIX_AS(std::shared_ptr<FightRoundData>, "FightPerformanceActionRecordManager.DeserializeFightRoundData", actionAsBytes);
  // Only absent bytes stop here; a present but empty array goes on to the deserializer. The span
  // below borrows the caller's bytes without copying them.
  if (!actionAsBytes) return nullptr;
  return BinarySerialization::DeserializeObject<FightRoundData>(std::span<const uint8_t>(*actionAsBytes));
}

}  // namespace yarv
