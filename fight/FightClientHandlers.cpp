// The fight client's answers to the panel's requests (and to the auto-fight manager's, which
// sends the same ones), its camera callbacks and the notifications it sends.
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "fight/FightAutoFight.h"
#include "fight/FightClient.h"
#include "fight/FightClientSlots.h"
#include "fight/FightCore.h"
#include "fight/FightServe.h"
#include "fight/FightStateManager.h"
#include "fight/FightPanel.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"

namespace yarv {

namespace {

using StateType = FightClientAutoFightManager::FightStateType;

// Each MoveCameraToStage call in this file passes this duration. Work that must wait for the
// camera goes into the completion callback, not after the call.
constexpr float kCameraMoveSeconds = 0.01f;
// Ray length for OnUIClickScreen: a collider farther than 1000 units along the ray is not hit, and
// the click then does nothing.
constexpr float kClickScreenDistance = 1000.0f;

// An index past the end reads as nullopt, the same as an entry that does not hold a T. A handler
// can therefore test the optional alone, without checking the payload size first.
template <class T>
std::optional<T> Arg(Values values, size_t i) {
  if (i >= values.size()) return std::nullopt;
  return values[i].Get<T>();
}

// An integer payload entry: an int, or a text holding exactly a decimal integer.
std::optional<int32_t> IndexArg(Values values, size_t i) {
  if (i >= values.size()) return std::nullopt;
  if (auto n = values[i].Get<int32_t>()) return n;
  if (auto text = values[i].Get<std::string>()) {
    int32_t v = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = InvariantFromChars(text->data(), end, v);
    // The whole text must be consumed: "12" gives 12, while "12a" parses as 12 but leaves ptr
    // short of end and is refused.
    if (ec == std::errc() && ptr == end && !text->empty()) return v;
  }
  return std::nullopt;
}

void SendPanelState(FightPanelState::EState state) {
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_ChangeState, {Value(state)});
}

}  // namespace

// The function-local static is built on first use, so code that fills the slot at start-up does
// not depend on initialisation order between source files. It is returned by reference: assigning
// to the result is how the slot is filled.
std::function<void(float)>& FightClientSlots::SetGameBaseTimeScale() {
  static std::function<void(float)> slot;
  return slot;
}

// A cross-cast: it succeeds when the concrete presentation object also implements
// FightCalculateInterface. Otherwise it gives nullptr, which GetLivingUnitsOfGroup turns into an
// empty list.
FightCalculateInterface* FightClientPresentation::CalculateView() {
  YARV_HOTFIX("FightClientPresentation.CalculateView", this);
  return dynamic_cast<FightCalculateInterface*>(this);
}

// OnHerosReFormantion ignores this result; the server's answer alone decides whether the swap
// counts.
bool FightClientPresentation::ImplementHeroReFormation(int32_t oriIndex, int32_t desIndex) {
  YARV_HOTFIX("FightClientPresentation.ImplementHeroReFormation", this, oriIndex, desIndex);
  return false;
}

void FightClientPresentation::AddTargetIndexToJumpDeadAnimation(int32_t targetIndex) {
  YARV_HOTFIX_VOID("FightClientPresentation.AddTargetIndexToJumpDeadAnimation", this, targetIndex);
}

// With false for a group, BackToStage, OnEnterExecuteState, OnWaitInput and
// LockGiantAndResetSelect stop before moving the camera, and OnClickOtherGorun leaves the target
// alone.
bool FightClientPresentation::HasGiantOfGroup(int32_t group) const {
  YARV_HOTFIX("FightClientPresentation.HasGiantOfGroup", this, group);
  return false;
}

// A negative value means the group offers no part; the callers test for below 0, so index 0 is a
// valid part.
int32_t FightClientPresentation::AutoSelectPart(int32_t groupIndex) {
  YARV_HOTFIX("FightClientPresentation.AutoSelectPart", this, groupIndex);
  return -1;
}

void FightClientPresentation::SetCameraRollAround(bool enabled) {
  YARV_HOTFIX_VOID("FightClientPresentation.SetCameraRollAround", this, enabled);
}

void FightClientPresentation::ShowHiddenBuildings() { YARV_HOTFIX_VOID("FightClientPresentation.ShowHiddenBuildings", this); }

// Callers put the steps that follow the move into done. ProcessGoExecuteGiantCommand passes an
// empty function, so an implementation has to test done before calling it; calling an empty
// std::function throws.
void FightClientPresentation::MoveCameraToStage(float seconds, std::function<void()> done) {
  YARV_HOTFIX_VOID("FightClientPresentation.MoveCameraToStage", this, seconds, done);
}

// BackToStage passes group -1 before its move, so an index that names no group has to be accepted.
// Only its callback passes lockCamera as true.
void FightClientPresentation::FocusGiant(int32_t group, bool lockCamera) {
  YARV_HOTFIX_VOID("FightClientPresentation.FocusGiant", this, group, lockCamera);
}

void FightClientPresentation::SetGiantHighlight(int32_t group, bool on) {
  YARV_HOTFIX_VOID("FightClientPresentation.SetGiantHighlight", this, group, on);
}

// A null camera makes OnUIClickScreen drop the click.
engine::Camera* FightClientPresentation::ClickScreenCamera() {
  YARV_HOTFIX("FightClientPresentation.ClickScreenCamera", this);
  return nullptr;
}

// A negative value means the collider belongs to no giant; 0 is a valid group.
int32_t FightClientPresentation::GiantGroupOfCollider(const engine::Collider& collider) const {
  YARV_HOTFIX("FightClientPresentation.GiantGroupOfCollider", this, &collider);
  return -1;
}

// --- registration ---

void FightClient::RegisterHandlers() {
  YARV_HOTFIX_VOID("FightClient.RegisterHandlers", this);
  // The filled table doubles as the "registered" flag, so a second call does not subscribe the
  // same handlers twice.
  if (!m_handlers.empty()) return;
  using H = EventCenter::EventHandler;
  // The pairs are kept rather than just registered, because UnRegisterHandlers has to hand the
  // event centre the same key and handler again.
  m_handlers = {
      {EEventKey::CSE_FromUI_ClickAttackTarget, H::Bind<&FightClient::OnUIAttackTarget>(this)},
      {EEventKey::NotifyUINormalAttackEvent, H::Bind<&FightClient::OnUINormalAttack>(this)},
      {EEventKey::CSE_FromUI_ClickOtherGorun, H::Bind<&FightClient::OnClickOtherGorun>(this)},
      {EEventKey::NotifyUICastSkillEvent, H::Bind<&FightClient::OnUICastSkillEvent>(this)},
      {EEventKey::CSE_FromUI_ChangeAuthFightState, H::Bind<&FightClient::OnChangeAuthFightState>(this)},
      {EEventKey::CSE_FromUI_ChangeSpeedUpState, H::Bind<&FightClient::OnChangeSpeedUpState>(this)},
      {EEventKey::CSE_FromUI_Excute, H::Bind<&FightClient::OnUIExcute>(this)},
      {EEventKey::CSE_FromUI_ClickSelectTarget, H::Bind<&FightClient::OnUIClickSelectTarget>(this)},
      {EEventKey::CSE_FromUI_ClickScreen, H::Bind<&FightClient::OnUIClickScreen>(this)},
      {EEventKey::Fight_HerosReFormantion, H::Bind<&FightClient::OnHerosReFormantion>(this)},
      {EEventKey::Fight_ChoiceSupportTarget, H::Bind<&FightClient::OnChoiceSupportTarget>(this)},
      {EEventKey::Fight_EnterExecuteState, H::Bind<&FightClient::OnFightEnterExecuteState>(this)},
      {EEventKey::Fight_JumpDeadAnimation, H::Bind<&FightClient::OnNoticeJumpDeadAnimation>(this)},
      {EEventKey::BattleUIEvent_PlayPerformance, H::Bind<&FightClient::OnQTEPerformance>(this)},
  };
  for (const auto& [key, handler] : m_handlers) EventCenter::Instance()->Register(key, handler);
}

void FightClient::UnRegisterHandlers() {
  YARV_HOTFIX_VOID("FightClient.UnRegisterHandlers", this);
  if (m_handlers.empty()) return;
  // During shutdown the event centre may not be there to talk to. The table is cleared either way,
  // which also allows a later RegisterHandlers to run.
  if (EventCenter::Inited()) {
    for (const auto& [key, handler] : m_handlers) EventCenter::Instance()->UnRegister(key, handler);
  }
  m_handlers.clear();
}

// --- helpers ---

void FightClient::SetAuthFightState(StateType value) {
  YARV_HOTFIX_VOID("FightClient.SetAuthFightState", this, value);
  // The requested value is stored only with operation authority. Asking for FST_Fighting during a
  // teammate's turn, for example, stores FST_TeammateRound.
  if (AutoFightManager) AutoFightManager->_FightStateType = CheckHasOperationAuthority() ? value : StateType::FST_TeammateRound;
}

void FightClient::ForceToSetAuthFightStateAtReadytoFight() {
  YARV_HOTFIX_VOID("FightClient.ForceToSetAuthFightStateAtReadytoFight", this);
  // Unlike SetAuthFightState this does not look at the authority, so the ready state is set on a
  // watching client as well.
  if (AutoFightManager) AutoFightManager->_FightStateType = StateType::FST_ReadyToFight;
}

// The id is held twice, here and in the auto-fight manager. Change it through this method so that
// the two copies stay equal.
void FightClient::SetCurrentConsolePlayerUUID(const std::string& uuid) {
  YARV_HOTFIX_VOID("FightClient.SetCurrentConsolePlayerUUID", this, uuid);
  mCurrentConsolePlayerUUID = uuid;
  if (AutoFightManager) AutoFightManager->set_CurrentConsolePlayerUUID(uuid);
}

// Keeps the remembered target while it is still a living enemy; otherwise it takes the server's
// automatic pick and stores it through SetTargetIndex. A call can therefore change the selection.
// Null means there is no core, no pick, or a pick that SetTargetIndex refused.
std::shared_ptr<FightUnit> FightClient::EnsureLivingTarget() {
  YARV_HOTFIX("FightClient.EnsureLivingTarget", this);
  if (!fightServer || !fightServer->core) return nullptr;
  FightCore& core = *fightServer->core;
  // GetUnit has to come first: FightCore::IsLived only looks for the index in the dead list, so an
  // index without a unit would pass as alive.
  if (auto unit = core.GetUnit(selectTargetIndex); unit && core.IsLived(unit->index) && !core.IsPlayerUnit(unit->index))
    return unit;
  auto pick = fightServer->PlayerAutoSelectTarget();
  if (!pick || !SetTargetIndex(pick->index)) return nullptr;
  return pick;
}

std::vector<std::shared_ptr<FightUnit>> FightClient::GetLivingUnitsOfGroup(int32_t group) {
  YARV_HOTFIX("FightClient.GetLivingUnitsOfGroup", this, group);
  // The units come from the presentation's view, not from the engine core, so without a
  // presentation the list is empty even when the core has living units.
  FightCalculateInterface* view = fightPerformance ? fightPerformance->CalculateView() : nullptr;
  if (!view) return {};
  return view->GetSomeUnitsByFilter(IntendedGroupIndexFileterGroup(group));
}

// --- the panel's requests ---

void FightClient::OnUIAttackTarget(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnUIAttackTarget", this, values);
  if (!fightServer || !CheckHasOperationAuthority()) return;
  if (!fightServer->OnUIAttackTarget()) return;
  // Set only once the server has accepted the attack. It blocks OnUICastSkill until BackToStage's
  // callback clears it, so no skill can follow the attack in between.
  mHadNormalAttackGiant = true;
  SetAuthFightState(StateType::FST_Fighting);
}

// Works during the execute state only and ends in an execute command, not in the ordinary attack,
// which is OnUIAttackTarget. The hero index may arrive as an int or as text, hence IndexArg.
void FightClient::OnUINormalAttack(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnUINormalAttack", this, values);
  const auto heroIndex = IndexArg(values, 0);
  if (!heroIndex || !Global::_IsExecuteState || !CheckHasOperationAuthority()) return;
  FightCore& core = *fightServer->core;
  // The index has to name an existing unit, on the player side, that the current player may
  // control. A payload naming an enemy or a teammate's hero is dropped here.
  if (!core.GetUnit(*heroIndex) || !core.IsPlayerUnit(*heroIndex) || !core.CheckCurrentPlayerCanConsoleUnitAtIndex(*heroIndex)) return;
  (void)ProcessGoExecuteGiantCommand(*heroIndex);
}

void FightClient::OnClickOtherGorun(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnClickOtherGorun", this, values);
  // Exactly [group, target index]; a payload with more or fewer entries is ignored.
  if (values.size() != 2) return;
  const auto group = Arg<int32_t>(values, 0);
  const auto index = Arg<int32_t>(values, 1);
  if (!group || !index || !fightPerformance || !fightPerformance->HasGiantOfGroup(*group)) return;
  // The target is changed first and the group only when that was accepted, so a refused index
  // leaves the previous pair of group and target in place.
  if (!SetTargetIndex(*index)) return;
  selectGorunGroup = *group;
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_LockGiant, {ToValue(GetLivingUnitsOfGroup(*group)), Value(selectTargetIndex)});
}

void FightClient::OnUICastSkillEvent(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnUICastSkillEvent", this, values);
  // An event handler has no result to give, so the answer of OnUICastSkill is dropped. Callers
  // that need it use OnUICastSkill directly.
  if (const auto heroIndex = Arg<int32_t>(values, 0)) (void)OnUICastSkill(*heroIndex);
}

// Returns true only when the server took the cast. The checks go from the cheapest to the server
// call, and nothing is changed before that call.
bool FightClient::OnUICastSkill(int32_t heroIndex) {
  YARV_HOTFIX("FightClient.OnUICastSkill", this, heroIndex);
  // Casting is closed during the execute state and after a normal attack. BackToStage reopens it
  // by clearing mHadNormalAttackGiant.
  if (!fightServer || !fightServer->core || Global::_IsExecuteState || mHadNormalAttackGiant || !CheckHasOperationAuthority()) return false;
  FightCore& core = *fightServer->core;
  if (!core.GetUnit(heroIndex) || !core.IsPlayerUnit(heroIndex) || !core.CheckCurrentPlayerCanConsoleUnitAtIndex(heroIndex)) return false;
  // Tested after the ownership checks, so the notice appears only for a hero this player could
  // otherwise use. The stun comes from the client's state manager, not from the core's.
  if (FightStateManagerClient::Instance()->IsHaveState(heroIndex, FightStateFlag::Stun)) {
    FightPanelSlots::RunNotice("This soldier is STUN !");
    return false;
  }
  // The server is given the selected group, not a single target. A refused cast leaves the
  // auto-fight state as it was.
  if (!fightServer->OnUICastSkill(heroIndex, selectGorunGroup)) return false;
  SetAuthFightState(StateType::FST_ImplementSkill);
  return true;
}

void FightClient::OnChangeAuthFightState(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnChangeAuthFightState", this, values);
  const auto on = Arg<bool>(values, 0);
  if (!on) return;
  // The flag is stored before Execute so that the manager works with the new value. Execute is
  // called for switching off as well as on.
  Global::SetmAutoFightState(*on);
  if (AutoFightManager) AutoFightManager->Execute();
}

void FightClient::OnChangeSpeedUpState(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnChangeSpeedUpState", this, values);
  if (values.empty() || !values[0].IsNumber()) return;
  const auto speed = ValueCast<float>(values[0]);
  // Written as !(speed > 0) so that NaN is refused along with zero and negatives, since a
  // comparison with NaN is false; isfinite then drops infinity.
  if (!speed || !(*speed > 0) || !std::isfinite(*speed)) return;
  // Exactly 1 counts as normal speed: 1 stores false, 1.5 stores true.
  Global::SetIsSpeedUpFight(*speed > 1);
  if (auto& slot = FightClientSlots::SetGameBaseTimeScale()) {
    slot(*speed);
  } else {
    // One flag for the whole process, so changing the speed repeatedly does not fill the log.
    static bool warned = false;
    if (!warned) {
      warned = true;
      LogUtils::LogError("FightClient: no base time-scale slot; the engine's time scale is set");
    }
    engine::Engine::Current().Time().timeScale = *speed;
  }
}

void FightClient::OnUIExcute(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnUIExcute", this, values);
  if (fightServer && CheckHasOperationAuthority()) fightServer->OnTryExecute();
}

void FightClient::OnUIClickSelectTarget(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnUIClickSelectTarget", this, values);
  const auto index = Arg<int32_t>(values, 0);
  // The target is frozen during the execute state, because ProcessGoExecuteGiantCommand acts on
  // the remembered one.
  if (!index || Global::_IsExecuteState) return;
  (void)SetTargetIndex(*index);
}

// Turns the screen point into a ray, takes the collider it hits and asks the presentation for its
// group. A miss at any step leaves the selection unchanged.
void FightClient::OnUIClickScreen(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnUIClickScreen", this, values);
  const auto point = Arg<engine::Vec3>(values, 0);
  if (!point || !fightPerformance) return;
  engine::Camera* camera = fightPerformance->ClickScreenCamera();
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(*point);
  const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, kClickScreenDistance);
  if (!hit || !hit->collider) return;
  const int32_t group = fightPerformance->GiantGroupOfCollider(*hit->collider.get());
  if (group >= 0) LockGiantAndResetSelect(group);
}

void FightClient::OnHerosReFormantion(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnHerosReFormantion", this, values);
  const auto from = Arg<int32_t>(values, 0);
  const auto to = Arg<int32_t>(values, 1);
  if (!from || !to || *from < 0 || *to < 0 || !fightServer) return;
  // The server decides first; the presentation only repeats a swap that was accepted. The guide is
  // told afterwards, even when there is no presentation.
  if (!fightServer->OnImplementHeroReFormationFromUI(*from, *to)) return;
  if (fightPerformance) (void)fightPerformance->ImplementHeroReFormation(*from, *to);
  EventCenter::Instance()->SendNotify(EEventKey::GuideWaitForNotification, {Value("ImplementHerosReFormationOver")});
}

void FightClient::OnChoiceSupportTarget(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnChoiceSupportTarget", this, values);
  const auto place = Arg<int32_t>(values, 0);
  // A refused place leaves the hint status set, so the player can choose again.
  if (!place || !fightServer || !fightServer->OnImplementSupportHeroFromUI(*place)) return;
  IsSupportHeroHintStatus = false;
  // BackToStage holds the automatic fight back while the support hint is open, so it has to be
  // started again here once the hint is answered.
  if (Global::_CurFightAutoFightState && AutoFightManager) AutoFightManager->Execute();
}

void FightClient::OnFightEnterExecuteState(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnFightEnterExecuteState", this, values);
  // [hero, target, normal-attack trigger(, extra)] from the step runner, or [the current
  // player's hero indices] from the engine: the first listed hero then triggers.
  if (const auto hero = Arg<int32_t>(values, 0)) {
    const auto target = Arg<int32_t>(values, 1);
    const auto trigger = Arg<bool>(values, 2);
    // The form that starts with an int is all or nothing. FightCore's NextCommand sends the hero,
    // target and trigger as int, int and bool; a fourth entry is not read.
    if (!target || !trigger) return;
    OnEnterExecuteState(*hero, *target, *trigger);
  } else if (const auto heroes = Arg<std::vector<int32_t>>(values, 0); heroes && !heroes->empty()) {
    OnEnterExecuteState(heroes->front(), selectTargetIndex, false);
  }
}

void FightClient::OnNoticeJumpDeadAnimation(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnNoticeJumpDeadAnimation", this, values);
  const auto index = Arg<int32_t>(values, 0);
  if (index && fightPerformance) fightPerformance->AddTargetIndexToJumpDeadAnimation(*index);
}

void FightClient::OnQTEPerformance(Values values) {
  YARV_HOTFIX_VOID("FightClient.OnQTEPerformance", this, values);
  if (values.empty() || !fightServer || !CheckHasOperationAuthority()) return;
  std::optional<int32_t> grade;
  // The grade may arrive as the enum or as a plain number, and both end up as the same integer.
  // Any other entry leaves grade empty and nothing is sent.
  if (const auto type = values[0].Get<PerformanceType>()) {
    grade = static_cast<int32_t>(*type);
  } else if (values[0].IsNumber()) {
    grade = ValueCast<int32_t>(values[0]);
  }
  if (grade) (void)fightServer->OnFightQTEResult(*grade);
}

// --- camera callbacks ---

void FightClient::BackToStage() {
  YARV_HOTFIX_VOID("FightClient.BackToStage", this);
  // Cleared before the early returns below. OnWaitInput does nothing while this is set, so leaving
  // it up after a failed return would block that path too.
  mPlayerRoundBegan = false;
  if (!fightPerformance) return;
  auto target = EnsureLivingTarget();
  if (!target) return;
  const int32_t group = target->groupIndex;
  // The part is chosen now but selected only in the callback, together with its group.
  const int32_t partIndex = fightPerformance->AutoSelectPart(group);
  if (partIndex < 0) return;
  if (!fightPerformance->HasGiantOfGroup(group)) {
    LogUtils::LogError("GiantBattleController giant is null");
    return;
  }
  // The panel stays in CameraMove until the callback replaces it with LockTarget or Spectetor, so
  // this is sent only after the checks that can end the method.
  SendPanelState(FightPanelState::EState::CameraMove);
  fightPerformance->FocusGiant(-1, false);
  fightPerformance->SetCameraRollAround(false);
  // The callback holds a raw this and can run after the client is gone. The token expires with the
  // client's m_callbackToken, and it has to be tested before any member, fightPerformance
  // included, is read.
  std::weak_ptr<bool> alive = m_callbackToken;
  fightPerformance->MoveCameraToStage(kCameraMoveSeconds, [this, alive, group, partIndex] {
    if (alive.expired() || !fightPerformance) return;
    fightPerformance->SetCameraRollAround(true);
    fightPerformance->ShowHiddenBuildings();
    (void)SetTargetIndex(partIndex);
    selectGorunGroup = group;
    SendPanelState(CheckHasOperationAuthority() ? FightPanelState::EState::LockTarget : FightPanelState::EState::Spectetor);
    // This is the one lock notification with a third entry; the other senders in the client pass
    // two.
    EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_LockGiant,
                                        {ToValue(GetLivingUnitsOfGroup(group)), Value(selectTargetIndex), Value("fightbut")});
    // Cleared before Execute below, because OnUICastSkill refuses casts while it is set and the
    // manager sends the same requests as the panel.
    mHadNormalAttackGiant = false;
    fightPerformance->FocusGiant(group, true);
    // Goes through the authority check, so a watching client ends up in FST_TeammateRound instead.
    SetAuthFightState(StateType::FST_ReadyToFight);
    // Last, so that the manager finds the target, group and state already set. While the support
    // hint is open it is left to OnChoiceSupportTarget.
    if (!IsSupportHeroHintStatus && AutoFightManager) AutoFightManager->Execute();
  });
}

void FightClient::OnEnterExecuteState(int32_t heroIndex, int32_t targetIndex, bool isNormalAttackTrigger) {
  YARV_HOTFIX_VOID("FightClient.OnEnterExecuteState", this, heroIndex, targetIndex, isNormalAttackTrigger);
  (void)targetIndex;  // the remembered (or automatic) target is the one executed
  if (!fightPerformance) return;
  auto target = EnsureLivingTarget();
  if (!target || !fightPerformance->HasGiantOfGroup(target->groupIndex)) return;
  const int32_t group = target->groupIndex;
  SendPanelState(FightPanelState::EState::CameraMove);
  fightPerformance->SetCameraRollAround(false);
  std::weak_ptr<bool> alive = m_callbackToken;
  // Unlike BackToStage this does not select a part: EnsureLivingTarget has already settled the
  // target, and only the group is taken over when the camera has arrived.
  fightPerformance->MoveCameraToStage(kCameraMoveSeconds, [this, alive, group, heroIndex, isNormalAttackTrigger] {
    if (alive.expired() || !fightPerformance) return;
    fightPerformance->SetCameraRollAround(true);
    fightPerformance->ShowHiddenBuildings();
    selectGorunGroup = group;
    const bool authority = CheckHasOperationAuthority();
    SendPanelState(authority ? FightPanelState::EState::LockTarget : FightPanelState::EState::Spectetor);
    EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_LockGiant, {ToValue(GetLivingUnitsOfGroup(group)), Value(selectTargetIndex)});
    fightPerformance->FocusGiant(group, false);
    // Set only after the move. From here OnUINormalAttack is accepted while skill casts and target
    // clicks are refused, until OnActionsPlayed clears the flag.
    Global::_IsExecuteState = true;
    // Kept for ProcessGoExecuteGiantCommand, which passes it to the server with the execute
    // command.
    mIsNormalAttackTriggerExecute = isNormalAttackTrigger;
    // A watching client still gets the view and the execute state, but must not trigger the
    // execution itself.
    if (!authority || !AutoFightManager) return;
    // The trigger hero has to be known before Execute runs.
    AutoFightManager->set_ExecuteTriggerHeroIndex(heroIndex);
    AutoFightManager->Execute();
  });
}

void FightClient::OnWaitInput() {
  YARV_HOTFIX_VOID("FightClient.OnWaitInput", this);
  // A new player turn is BackToStage's job. That method clears the flag, after which waiting for
  // input works again.
  if (mPlayerRoundBegan) return;
  if (!fightPerformance) return;
  auto target = EnsureLivingTarget();
  if (!target) return;
  const int32_t group = target->groupIndex;
  // Without living units in the group there is nothing to lock on to, so the camera stays where it
  // is.
  if (!fightPerformance->HasGiantOfGroup(group) || GetLivingUnitsOfGroup(group).empty()) return;
  fightPerformance->SetCameraRollAround(false);
  std::weak_ptr<bool> alive = m_callbackToken;
  // Only refreshes the lock. The panel state, the auto-fight state and the manager are left alone,
  // because no new turn begins here.
  fightPerformance->MoveCameraToStage(kCameraMoveSeconds, [this, alive, group] {
    if (alive.expired() || !fightPerformance) return;
    fightPerformance->SetCameraRollAround(true);
    selectGorunGroup = group;
    EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_LockGiant, {ToValue(GetLivingUnitsOfGroup(group)), Value(selectTargetIndex)});
    fightPerformance->FocusGiant(group, false);
  });
}

void FightClient::LockGiantAndResetSelect(int32_t groupId) {
  YARV_HOTFIX_VOID("FightClient.LockGiantAndResetSelect", this, groupId);
  if (!fightPerformance || !fightPerformance->HasGiantOfGroup(groupId)) return;
  const int32_t partIndex = fightPerformance->AutoSelectPart(groupId);
  // Target and group are switched at once, before the move, so a request that arrives while the
  // camera is travelling already uses the new giant.
  if (partIndex < 0 || !SetTargetIndex(partIndex)) return;
  selectGorunGroup = groupId;
  fightPerformance->SetCameraRollAround(false);
  std::weak_ptr<bool> alive = m_callbackToken;
  fightPerformance->MoveCameraToStage(kCameraMoveSeconds, [this, alive, groupId] {
    if (alive.expired() || !fightPerformance) return;
    fightPerformance->SetCameraRollAround(true);
    EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_LockGiant, {ToValue(GetLivingUnitsOfGroup(groupId)), Value(selectTargetIndex)});
    fightPerformance->FocusGiant(groupId, false);
  });
}

// Sends the execute command for the remembered or automatic target. True means the server accepted
// it, whether or not there is a giant to show.
bool FightClient::ProcessGoExecuteGiantCommand(int32_t heroIndex) {
  YARV_HOTFIX("FightClient.ProcessGoExecuteGiantCommand", this, heroIndex);
  auto target = EnsureLivingTarget();
  if (!target || !fightServer) return false;
  // Nothing is announced before the server agrees; a refused command leaves the state and the
  // panel untouched.
  if (!fightServer->OnUIExecuteTarget(heroIndex, target->index, mIsNormalAttackTriggerExecute)) return false;
  SetAuthFightState(StateType::FST_ImplementExecute);
  EventCenter::Instance()->SendNotify(EEventKey::Fight_GoExecuteState);
  if (fightPerformance && fightPerformance->HasGiantOfGroup(target->groupIndex)) {
    fightPerformance->SetGiantHighlight(target->groupIndex, false);
    fightPerformance->SetCameraRollAround(false);
    // No continuation is needed: what comes next is decided in OnActionsPlayed.
    fightPerformance->MoveCameraToStage(kCameraMoveSeconds, {});
  }
  return true;
}

// --- which notifications start the handlers ---
// The moments below are this client's own choice:
//   - a handed-over FPANewPlayerRound passes the engine's current player on to the auto-fight
//     manager and sets its state (FST_Unkown with authority), FPANewAnemyRound sets
//     FST_EnemyRound;
//   - when the handed-over actions have been played (OnOneActionEnd): an execute state that the
//     engine has left ends with Fight_ExecuteOver; then, outside the automatic round, a stage
//     performance (an FPACastSkill among them, also when the engine's action-state entries follow
//     it) or a new player turn goes back to the stage (BackToStage), anything else waits for
//     input (OnWaitInput);
//   - the quick-time grade (event 62) goes to the session's combo while this client has the
//     operation authority.

void FightClient::NoteHandedAction(const FightPerformanceAction& action) {
  YARV_HOTFIX_VOID("FightClient.NoteHandedAction", this, &action);
  const std::string type = action.GetActionType();
  if (type == "FPANewPlayerRound") {
    // Makes the next OnActionsPlayed that passes its checks choose BackToStage.
    mPlayerRoundBegan = true;
    if (fightServer && fightServer->core) SetCurrentConsolePlayerUUID(fightServer->core->CurrentPlayerUUID());
    if (AutoFightManager)
      AutoFightManager->_FightStateType = CheckHasOperationAuthority() ? StateType::FST_Unkown : StateType::FST_TeammateRound;
  } else if (type == "FPACastSkill") {
    // Remembered because OnActionsPlayed is told only the last action's type. With FPACastSkill
    // followed by a state entry, that type alone would lead to OnWaitInput.
    mStagePerformanceHanded = true;
  } else if (type == "FPANewAnemyRound") {
    if (AutoFightManager) AutoFightManager->_FightStateType = StateType::FST_EnemyRound;
  }
}

void FightClient::OnActionsPlayed(const std::string& lastActionType) {
  YARV_HOTFIX_VOID("FightClient.OnActionsPlayed", this, lastActionType);
  const bool stagePerformed = mStagePerformanceHanded || lastActionType == "FPACastSkill";
  // Cleared before the early returns, so that a cast from this batch cannot count for the next
  // one.
  mStagePerformanceHanded = false;
  if (!fightServer || fightServer->IsClosed()) return;
  // The client's flag is compared with the engine's: set here but no longer there means the
  // execution has ended. Clearing it before the notification lets receivers see the ended state,
  // and keeps the event from being sent again for the same execution.
  if (Global::_IsExecuteState && !fightServer->IsExecuteState()) {
    Global::_IsExecuteState = false;
    EventCenter::Instance()->SendNotify(EEventKey::Fight_ExecuteOver);
  }
  // The camera is left alone outside a fight, while an execution is still running, and in the
  // automatic round.
  if (!Global::_IsFightingState || Global::_IsExecuteState || fightServer->IsAutoFight()) return;
  if (stagePerformed || mPlayerRoundBegan) {
    BackToStage();
  } else {
    OnWaitInput();
  }
}

}  // namespace yarv
