/*
 * Carries one player's actions through two queues. AddPerformanceAction turns an action into bytes
 * at once and queues the image; after the record has travelled, TranslateBytesToAction turns the
 * images back into objects, and DequeuePerformanceAction hands those out in the same order. The
 * lists are held through pointers that may be null, so the methods test them before use or create
 * them on first use.
 */
#include "fight/FightRoundData.h"

#include <utility>

#include "core/HotFix.h"
#include "fight/BinarySerialization.h"
#include "fight/FightCore.h"
#include "fight/FightUnit.h"

namespace yarv {

YARV_REGISTER_TYPE(FightRoundData);

FightRoundData::FightRoundData(std::string playeruuid, int32_t randomseed, int32_t timelinetaskid)
    : m_PlayerUUID(std::move(playeruuid)),
      m_RandomSeed(randomseed),
      m_TimeLineTask_id(timelinetaskid),
      m_FightPerformanceActionSerializedData(std::make_shared<std::deque<ActionImage>>()),
      m_QTEOperationResultLSActionList(std::make_shared<QTEList>()) {}

void FightRoundData::Reset(std::string playeruuid, int32_t randomseed, int32_t timelinetaskid) {
  YARV_HOTFIX_VOID("FightRoundData.Reset", this, playeruuid, randomseed, timelinetaskid);
  m_PlayerUUID = std::move(playeruuid);
  m_RandomSeed = randomseed;
  m_TimeLineTask_id = timelinetaskid;
  ClearData();
}

void FightRoundData::ClearData() {
  YARV_HOTFIX_VOID("FightRoundData.ClearData", this);
  m_FightPerformanceActionQueue.clear();
  if (m_FightPerformanceActionSerializedData) m_FightPerformanceActionSerializedData->clear();
  if (m_QTEOperationResultLSActionList) m_QTEOperationResultLSActionList->clear();
  m_TeamPlayer.reset();
  m_TeamEnemy.reset();
  m_GroupDict.reset();
  // clear() empties the map itself, so whoever else holds this pointer sees it empty too. The
  // teams and groups above are only released and stay intact for their other holders.
  if (m_FightState) m_FightState->clear();
  m_FightState.reset();
  if (_QTEResultsInTheBattle) _QTEResultsInTheBattle->clear();
  _QTEResultsInTheBattle.reset();
  mCombatRound = 0;
}

void FightRoundData::AddPerformanceAction(const PerformanceActionPtr& action) {
  YARV_HOTFIX_VOID("FightRoundData.AddPerformanceAction", this, action);
  if (!action) return;
  // A default-constructed record has no queue yet, so the first action creates it.
  if (!m_FightPerformanceActionSerializedData) m_FightPerformanceActionSerializedData = std::make_shared<std::deque<ActionImage>>();
  // The bytes are taken now, so later changes to the action do not reach the record. An absent
  // image is queued as well and is passed over on reading.
  m_FightPerformanceActionSerializedData->push_back(SerializeFightPerformanceActionToByteArray(action));
}

void FightRoundData::AddQTEOperationResult(const std::shared_ptr<QTEOperationResultLSAction>& action) {
  YARV_HOTFIX_VOID("FightRoundData.AddQTEOperationResult", this, action);
  if (!action) return;
  if (!m_QTEOperationResultLSActionList) m_QTEOperationResultLSActionList = std::make_shared<QTEList>();
  // Unlike an action, the result is kept as the shared object itself, so a later change to it
  // shows here.
  m_QTEOperationResultLSActionList->push_back(action);
}

ActionImage FightRoundData::SerializeFightPerformanceActionToByteArray(const PerformanceActionPtr& action) {
  YARV_HOTFIX_AS(ActionImage, "FightRoundData.SerializeFightPerformanceActionToByteArray", action);
  if (!action) return std::nullopt;
  return BinarySerialization::SerializeObjectToByteArray(action);
}

PerformanceActionPtr FightRoundData::DeserializeFightPerformance(const ActionImage& actionAsBytes) {
  YARV_HOTFIX_AS(PerformanceActionPtr, "FightRoundData.DeserializeFightPerformance", actionAsBytes);
  if (!actionAsBytes) return nullptr;
  return BinarySerialization::DeserializeObject<FightPerformanceAction>(std::span<const uint8_t>(*actionAsBytes));
}

bool FightRoundData::TranslateBytesToAction(const std::shared_ptr<FightCore>& fightcore) {
  YARV_HOTFIX("FightRoundData.TranslateBytesToAction", this, fightcore);
  if (!m_FightPerformanceActionSerializedData) return true;
  auto& images = *m_FightPerformanceActionSerializedData;
  while (!images.empty()) {
    ActionImage image = std::move(images.front());
    // The image leaves the queue before it is read. An unreadable one is thereby dropped; left in
    // front, it would make the loop's `continue` run for ever.
    images.pop_front();
    PerformanceActionPtr action = DeserializeFightPerformance(image);
    if (!action) continue;
    // The type name decides which static_cast is valid, so each string must stay matched to its
    // class. The units need their non-serialized parts restored before the action is queued for
    // use.
    const std::string type = action->GetActionType();
    if (type == "FPAPlayerEnter") {
      if (auto& unit = static_cast<FPAPlayerEnter&>(*action).actionUnit) unit->ImplementNonSerializedAttribute(fightcore);
    } else if (type == "FPAGorunEnter") {
      for (auto& unit : static_cast<FPAGorunEnter&>(*action).bodys)
        if (unit) unit->ImplementNonSerializedAttribute(fightcore);
    }
    // Appends, so actions still waiting from an earlier call come out first.
    m_FightPerformanceActionQueue.push_back(std::move(action));
  }
  return true;
}

PerformanceActionPtr FightRoundData::DequeuePerformanceAction() {
  YARV_HOTFIX_AS(PerformanceActionPtr, "FightRoundData.DequeuePerformanceAction", this);
  if (m_FightPerformanceActionQueue.empty()) return nullptr;
  PerformanceActionPtr action = std::move(m_FightPerformanceActionQueue.front());
  m_FightPerformanceActionQueue.pop_front();
  return action;
}

}  // namespace yarv
