// Script exposure of the round records, the recorder, the lock-step actions and the team-battle
// flag. Images travel to scripts as byte strings.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/BattleManager.h"
#include "fight/BinarySerialization.h"
#include "fight/FightCore.h"
#include "fight/FightPerformanceActionRecordManager.h"
#include "fight/FightRoundData.h"
#include "fight/LSAction.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

using Image = std::optional<std::vector<uint8_t>>;

// Converts an image into the byte string that scripts receive. An absent image stays absent, while
// a present image of zero bytes becomes an empty string, so the two remain distinguishable. The
// length comes from the iterator range, so zero bytes inside the image are kept: the bytes 65, 0,
// 66 give a three-character string.
std::optional<std::string> ToText(const Image& image) {
  if (!image) return std::nullopt;
  return std::string(image->begin(), image->end());
}

// Reverses ToText with the same split between absent and empty. Converting char to uint8_t wraps
// modulo 256, so a char of value -1 becomes byte 255 whether or not char is signed on the
// platform.
Image FromText(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
}

std::shared_ptr<QTEOperationResultLSAction> MakeQTE(int32_t qteTagID, PerformanceType result) {
  return std::make_shared<QTEOperationResultLSAction>(qteTagID, result);
}

// Returns a copy of the list whose elements are still the record's own actions. Changing a grade
// through an element changes the record, but adding to or removing from the returned list does
// not. A null list reads as empty.
std::vector<std::shared_ptr<QTEOperationResultLSAction>> QTEList(FightRoundData& r) {
  return r.m_QTEOperationResultLSActionList ? *r.m_QTEOperationResultLSActionList : std::vector<std::shared_ptr<QTEOperationResultLSAction>>{};
}

// Unlike QTEList, this keeps a missing history apart from an empty one. The grades are copied out,
// so the result does not follow later changes to the record.
std::optional<std::vector<PerformanceType>> History(FightRoundData& r) {
  if (!r._QTEResultsInTheBattle) return std::nullopt;
  return *r._QTEResultsInTheBattle;
}

FightPerformanceActionRecordManager* Recorder() { return FightPerformanceActionRecordManager::Instance(); }

// Copies the grades into a new shared vector, so the recorder never holds the caller's own list.
// No value is passed on as a null pointer, whereas an empty list becomes a pointer to an empty
// vector.
void RecordHistory(FightPerformanceActionRecordManager& m, bool selfHeroDead, bool activeSkill, bool instantKill,
                   const std::optional<std::vector<PerformanceType>>& results) {
  m.RecordFightHistoryData(selfHeroDead, activeSkill, instantKill,
                           results ? std::make_shared<std::vector<PerformanceType>>(*results) : nullptr);
}

std::optional<std::string> Pack(FightPerformanceActionRecordManager& m) { return ToText(m.PackCurFightRoundData()); }

// Absent bytes reach the deserializer as an absent image, not as an empty one. The result can be
// null, so callers have to test it before use.
std::shared_ptr<FightRoundData> ReadRound(const std::optional<std::string>& bytes) {
  return FightPerformanceActionRecordManager::DeserializeFightRoundData(FromText(bytes));
}

std::optional<std::string> SerializeQTE(const std::shared_ptr<QTEOperationResultLSAction>& action) {
  return ToText(BinarySerialization::SerializeObjectToByteArray(action));
}

std::shared_ptr<QTEOperationResultLSAction> ReadQTE(const std::string& bytes) {
  // The span borrows the string's storage without copying, so it is valid only while bytes lives,
  // which covers this call.
  return BinarySerialization::DeserializeObject<QTEOperationResultLSAction>(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::shared_ptr<QTEOperationResultLSAction> ReadQTEBase64(const std::string& text) {
  // The argument type picks the overload: a string_view selects the text form, a span the raw
  // bytes used by ReadQTE. Swapping them would decode the wrong representation.
  return BinarySerialization::DeserializeObject<QTEOperationResultLSAction>(std::string_view(text));
}

BattleManager* Battle() { return BattleManager::Instance(); }

// Being a namespace-scope object, this is constructed during static initialization, without any
// other code having to call it. The lambda captures nothing, so it depends on no other object's
// state at construction.
const engine::lua::Registration kRoundRecordExposed([] {
  lua::Class<LSAction>("FightLockstep.LSAction").Method<&LSAction::ProcessAction>("ProcessAction");

  lua::Class<QTEOperationResultLSAction>("FightLockstep.QTEOperationResultLSAction")
      .Base<LSAction>()
      .Static<&MakeQTE>("New")
      .Field<&QTEOperationResultLSAction::mQTETagID>("mQTETagID")
      .Field<&QTEOperationResultLSAction::mResultPerformanceType>("mResultPerformanceType");

  // Only the two lists held by pointer go through getters, which deal with null. The unit lists,
  // group dictionary, dead list and state map are not bound. Replay order matters:
  // TeamBattleFightServe calls TranslateBytesToAction first, then dequeues until it gets a null
  // action.
  lua::Class<FightRoundData>("FightModule.FightRoundData")
      .Field<&FightRoundData::m_PlayerUUID>("m_PlayerUUID")
      .Field<&FightRoundData::m_RandomSeed>("m_RandomSeed")
      .Field<&FightRoundData::m_TimeLineTask_id>("m_TimeLineTask_id")
      .Property<&QTEList>("m_QTEOperationResultLSActionList")
      .Field<&FightRoundData::StateCouter>("StateCouter")
      .Field<&FightRoundData::m_GroupIndex>("m_GroupIndex")
      .Field<&FightRoundData::m_ServerIndex>("m_ServerIndex")
      .Field<&FightRoundData::m_Round>("m_Round")
      .Field<&FightRoundData::mCombatRound>("mCombatRound")
      .Field<&FightRoundData::_IsSelfHeroDead>("_IsSelfHeroDead")
      .Field<&FightRoundData::_IsActiveSkill>("_IsActiveSkill")
      .Field<&FightRoundData::_IsInstantKill>("_IsInstantKill")
      .Property<&History>("_QTEResultsInTheBattle")
      .Method<&FightRoundData::TranslateBytesToAction>("TranslateBytesToAction")
      .Method<&FightRoundData::DequeuePerformanceAction>("DequeuePerformanceAction");

  // TeamBattleFightServe shows the working order: SetNewRound, RoundStart, the actions, a
  // CanSendData test, the history, PackCurFightRoundData and finally Close. RecordHistory and Pack
  // are free functions bound as methods, taking the recorder as their first parameter.
  lua::Class<FightPerformanceActionRecordManager>("FightPerformanceActionRecordManager")
      .Static<&Recorder>("Instance")
      .Method<&FightPerformanceActionRecordManager::SetNewRound>("SetNewRound")
      .Method<&FightPerformanceActionRecordManager::RoundStart>("RoundStart")
      .Method<&FightPerformanceActionRecordManager::RoundEnd>("RoundEnd")
      .Method<&FightPerformanceActionRecordManager::Close>("Close")
      .Method<&FightPerformanceActionRecordManager::ClearData>("ClearData")
      .Property<&FightPerformanceActionRecordManager::CanSendData>("CanSendData")
      .Method<&FightPerformanceActionRecordManager::AddPerformanceAction>("AddPerformanceAction")
      .Method<&FightPerformanceActionRecordManager::AddQTEOperationResult>("AddQTEOperationResult")
      .Method<&RecordHistory>("RecordFightHistoryData")
      .Method<&Pack>("PackCurFightRoundData")
      .Static<&ReadRound>("DeserializeFightRoundData");

  // The script names are general, but all three functions are fixed to QTEOperationResultLSAction
  // by their signatures.
  lua::Class<BinarySerialization>("FightLockstep.BinarySerialization")
      .Static<&SerializeQTE>("SerializeObjectToByteArray")
      .Static<&ReadQTE>("DeserializeObject")
      .Static<&ReadQTEBase64>("DeserializeObjectFromBase64");

  // GetRoundData is also what TeamBattleFightServe uses to ask for a snapshot when it has no
  // RequestSnapshot callback.
  lua::Class<BattleManager>("BattleManager")
      .Static<&Battle>("Instance")
      .Field<&BattleManager::BattleStartState>("BattleStartState")
      .Field<&BattleManager::hostname>("hostname")
      .Field<&BattleManager::hostport>("hostport")
      .Field<&BattleManager::GameIndex>("GameIndex")
      .Field<&BattleManager::mCurRound>("mCurRound")
      .Method<&BattleManager::StartBattleNetWork>("StartBattleNetWork")
      .Method<&BattleManager::Execute>("Execute")
      .Method<&BattleManager::ClearData>("ClearData")
      .Method<&BattleManager::GameLoading>("GameLoading")
      .Method<&BattleManager::GameLoaded>("GameLoaded")
      .Method<&BattleManager::ExitGame>("ExitGame")
      .Method<&BattleManager::RoundEnd>("RoundEnd")
      .Method<&BattleManager::GetRoundData>("GetRoundData");
});

}  // namespace
}  // namespace yarv
