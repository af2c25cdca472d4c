/*
 * Carries control between the fight session, the presentation and the event bus. Open has to come
 * before FightStartFighting, because it clears the global fighting flag that the latter sets; that
 * flag then gates both the end-of-action reports and the authority check. Actions travel from
 * OnReciveAction through OnReciveParseAction to the presentation, and OnOneActionEnd brings the
 * answer back to the session. The session and presentation pointers may each be null, in which
 * case the step that needs them is skipped or refused.
 */
#include "fight/FightClient.h"

#include "core/HotFix.h"
#include "fight/FightAutoFight.h"
#include "fight/FightCore.h"
#include "fight/FightServe.h"
#include "fight/FightStateManager.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "session/ClientPlayerData.h"

namespace yarv {

// Covers a client destroyed without Close, whose handlers would otherwise stay on the bus. After a
// Close this is a second call, so UnRegisterHandlers has to tolerate repetition.
FightClient::~FightClient() { UnRegisterHandlers(); }

void FightClient::Open() {
  YARV_HOTFIX_VOID("FightClient.Open", this);
  RegisterHandlers();
  // These flags are global and may still be set from an earlier fight; left true, they would let
  // OnOneActionEnd report before this fight has started.
  Global::_IsFightingState = false;
  Global::_IsExecuteState = false;
  FightStateManagerClient::Instance()->Clear();
}

void FightClient::Close() {
  YARV_HOTFIX_VOID("FightClient.Close", this);
  // Handlers go first, so requests sent while the presentation closes no longer reach this client.
  UnRegisterHandlers();
  if (fightPerformance) fightPerformance->OnFightClose();
}

void FightClient::FightPrepare() {
  YARV_HOTFIX_VOID("FightClient.FightPrepare", this);
  // A repeated prepare keeps the existing manager and its state. It is made before OnFightPrepare,
  // so the presentation can already use it there.
  if (!AutoFightManager) AutoFightManager = std::make_shared<FightClientAutoFightManager>(this);
  if (fightPerformance) fightPerformance->OnFightPrepare();
}

void FightClient::FightStartFighting() {
  YARV_HOTFIX_VOID("FightClient.FightStartFighting", this);
  Global::_IsFightingState = true;
}

void FightClient::Execute() { YARV_HOTFIX_VOID("FightClient.Execute", this); }

void FightClient::ClearData() {
  YARV_HOTFIX_VOID("FightClient.ClearData", this);
  if (fightPerformance) fightPerformance->ClearData();
}

void FightClient::PlayMusic() {
  YARV_HOTFIX_VOID("FightClient.PlayMusic", this);
  EventCenter::Instance()->SendNotify(EEventKey::PlayDungeonBGM);
}

void FightClient::OnReciveAction(const PerformanceActionPtr& action) {
  YARV_HOTFIX_VOID("FightClient.OnReciveAction", this, action);
  for (const auto& entry : FlattenPerformanceAction(action))
    if (entry) OnReciveParseAction(entry);
}

void FightClient::OnReciveParseAction(const PerformanceActionPtr& action) {
  YARV_HOTFIX_VOID("FightClient.OnReciveParseAction", this, action);
  // Noted before the hand-over, so the round and stage flags are up to date if the presentation
  // reacts at once. It also happens when no presentation is bound.
  if (action) NoteHandedAction(*action);
  if (fightPerformance) fightPerformance->OnReciveAction(action);
}

void FightClient::OnOneActionEnd(const std::string& actionType) {
  YARV_HOTFIX_VOID("FightClient.OnOneActionEnd", this, actionType);
  if (!Global::_IsFightingState || !fightServer) return;
  // The session is told first, so OnActionsPlayed sees whatever state the session's reaction
  // leaves behind.
  fightServer->OnOneActionEnd();
  OnActionsPlayed(actionType);
}

void FightClient::OnOneStageComingCurtain() {
  YARV_HOTFIX_VOID("FightClient.OnOneStageComingCurtain", this);
  // Unlike OnOneActionEnd, this report is passed on even when the fighting flag is off.
  if (fightServer) fightServer->NoticeStagePerformanceFinish();
}

void FightClient::OnPlayAnimationOK(int32_t index) {
  YARV_HOTFIX_VOID("FightClient.OnPlayAnimationOK", this, index);
  m_waitAnimation.erase(index);
}

void FightClient::ResetHeroAction() {
  YARV_HOTFIX_VOID("FightClient.ResetHeroAction", this);
  m_waitAnimation.clear();
}

void FightClient::SetHeroWaitAnimation(int32_t index) {
  YARV_HOTFIX_VOID("FightClient.SetHeroWaitAnimation", this, index);
  // Marks are not counted: marking hero 3 twice and calling OnPlayAnimationOK(3) once leaves it no
  // longer waiting.
  m_waitAnimation.insert(index);
}

bool FightClient::IsHeroWaitAnimation(int32_t index) const {
  YARV_HOTFIX("FightClient.IsHeroWaitAnimation", this, index);
  return m_waitAnimation.count(index) > 0;
}

bool FightClient::SetTargetIndex(int32_t enemyIndex) {
  YARV_HOTFIX("FightClient.SetTargetIndex", this, enemyIndex);
  // A refusal keeps the earlier pick: with 1002 selected and 1005 refused, selectTargetIndex stays
  // 1002.
  if (!fightServer || !fightServer->OnUISelectTarget(enemyIndex)) return false;
  selectTargetIndex = enemyIndex;
  return true;
}

bool FightClient::CheckHasOperationAuthority() const {
  YARV_HOTFIX("FightClient.CheckHasOperationAuthority", this);
  if (!Global::_IsFightingState || !fightServer || !fightServer->core) return false;
  const std::string& current = fightServer->core->CurrentPlayerUUID();
  // Needed because mHostRoundPlayerUUID is empty when no round is hosted; two empty ids would
  // compare equal and grant authority.
  if (current.empty()) return false;
  return current == ClientPlayerData::Instance()->PlayerUUID() || current == mHostRoundPlayerUUID;
}

void DungeonFightClient::FightStartFighting() {
  YARV_HOTFIX_VOID("DungeonFightClient.FightStartFighting", this);
  // The base call comes first, so listeners of Battle_Start already find the fighting flag set.
  FightClient::FightStartFighting();
  EventCenter::Instance()->SendNotify(EEventKey::Battle_Start, {Value(Global::curDungeonID)});
}

void SurveyFightClient::SysnData(const std::vector<std::shared_ptr<FightUnit>>& playerUnits,
                                 const std::vector<std::shared_ptr<FightUnit>>& enemyUnits,
                                 const std::map<int32_t, std::shared_ptr<GorunData>>& groups,
                                 const std::vector<int32_t>& deadList, int32_t round) {
  YARV_HOTFIX_VOID("SurveyFightClient.SysnData", this, playerUnits, enemyUnits, groups, deadList, round);
  // The client stores nothing of the round itself; without a presentation the data is dropped.
  if (fightPerformance) fightPerformance->SysnData(playerUnits, enemyUnits, groups, deadList, round);
}

}  // namespace yarv
