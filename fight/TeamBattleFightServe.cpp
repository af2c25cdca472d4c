#include "fight/TeamBattleFightServe.h"

#include <algorithm>
#include <map>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/BattleManager.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightPerformanceActionRecordManager.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "fight/TeamBattlePolicy.h"
#include "heroes/ClientFormationData.h"

namespace yarv {

YARV_REGISTER_TYPE(TeamBattleFightServe);

namespace {

constexpr size_t kFormationSlots = static_cast<size_t>(ClientFormationData::MaxHeroesNumInFormation);

// The actions that open a fight or a round are not part of a turn.
bool IsRecorded(const PerformanceActionPtr& action) {
  const auto type = action->GetActionType();
  return type != "FPANewFight" && type != "FPANewRound";
}

int32_t TimeLineTaskId() {
  auto& slot = TeamBattleSlots::TimeLineTaskId();
  return slot ? slot() : 0;
}

FightPerformanceActionRecordManager& ServeRecorder() { return *FightPerformanceActionRecordManager::Instance(); }

}  // namespace

std::string_view TeamBattleFightServe::RecordCheckName(RecordCheck check) {
  YARV_HOTFIX_AS(std::string_view, "TeamBattleFightServe.RecordCheckName", check);
  switch (check) {
    case RecordCheck::Ok: return "Ok";
    case RecordCheck::Unreadable: return "Unreadable";
    case RecordCheck::WrongRound: return "WrongRound";
    case RecordCheck::WrongPlayer: return "WrongPlayer";
    case RecordCheck::BadSnapshot: return "BadSnapshot";
  }
  return "?";
}

TeamBattleFightServe::TeamBattleFightServe() : FightServe(DeferClient{}) { CreateClient(); }

TeamBattleFightServe::~TeamBattleFightServe() { Unbind(); }

void TeamBattleFightServe::Unbind() {
  YARV_HOTFIX_VOID("TeamBattleFightServe.Unbind", this);
  if (!mBattleManager && !BattleManager::Inited()) return;
  if (auto* manager = Manager(); manager && manager->FightServe() == this) manager->SetFightServe(nullptr);
}

BattleManager* TeamBattleFightServe::Manager() const {
  YARV_HOTFIX("TeamBattleFightServe.Manager", this);
  return mBattleManager ? mBattleManager : BattleManager::Instance();
}

void TeamBattleFightServe::Open() {
  YARV_HOTFIX_VOID("TeamBattleFightServe.Open", this);
  FightServe::Open();
  if (auto* manager = Manager()) manager->SetFightServe(this);
}

void TeamBattleFightServe::Close() {
  YARV_HOTFIX_VOID("TeamBattleFightServe.Close", this);
  Unbind();
  ServeRecorder().ClearData();
  m_hosting = false;
  m_replay.clear();
  FightServe::Close();
}

void TeamBattleFightServe::CreateClient() {
  YARV_HOTFIX_VOID("TeamBattleFightServe.CreateClient", this);
  fightClient = std::make_shared<FightClient>();
}

std::string TeamBattleFightServe::TurnPlayer() const {
  YARV_HOTFIX_AS(std::string, "TeamBattleFightServe.TurnPlayer", this);
  if (!core) return {};
  for (const auto& u : core->teamPlayer)
    if (u && core->IsLived(u->index) && !u->isActionCompleted) return u->mPlayerUUID;
  return {};
}

bool TeamBattleFightServe::PassEngineActions() {
  YARV_HOTFIX("TeamBattleFightServe.PassEngineActions", this);
  auto action = core->DequeuePerformanceAction();
  if (!action) return false;
  isPerformance = true;
  const auto engine = core;
  for (; action; action = engine->DequeuePerformanceAction()) {
    if (m_hosting && IsRecorded(action)) {
      // The turn's performance starts here, after the previous turn's replay, which may still
      // have been drawing task ids when the round started.
      if (!m_turnPlayed)
        if (auto& record = ServeRecorder().m_FightRoundData) record->m_TimeLineTask_id = TimeLineTaskId();
      m_turnPlayed = true;
      ServeRecorder().AddPerformanceAction(action);
    }
    if (fightClient) fightClient->OnReciveAction(action);
  }
  return true;
}

void TeamBattleFightServe::Update() {
  YARV_HOTFIX_VOID("TeamBattleFightServe.Update", this);
  if (_State == FightState::end || !isLoadData || !core) return;
  // Received turns go to the client one at a time, each once the performance before it is over
  // and numbered from its host's task-id counter, as the host played it; all of them before what
  // their snapshots made the engine queue (the result of a turn that decided the fight).
  if (!m_replay.empty()) {
    if (isPerformance && fightClient) fightClient->Execute();
    // A performance that ended just now hands on at once: after an update either a performance
    // plays or no received turn waits.
    while (!isPerformance && !m_replay.empty()) {
      ReplayTurn turn = std::move(m_replay.front());
      m_replay.pop_front();
      if (auto& set = TeamBattleSlots::SetTimeLineTaskId()) set(turn.taskId);
      if (turn.actions.empty()) continue;
      isPerformance = true;
      for (const auto& action : turn.actions)
        if (fightClient) fightClient->OnReciveAction(action);
    }
    return;
  }
  if (PassEngineActions()) return;
  if (fightClient) fightClient->Execute();
  if (isPerformance || _State == FightState::end) return;
  // What the client's report made the engine queue belongs to the turn being recorded.
  if (m_hosting && PassEngineActions()) return;
  const bool decided = core->GetFightResult() != FightResult::StillFight;
  if (m_hosting && (decided || TurnPlayer() != m_turnPlayer)) SendTurn();
  if (decided) {
    OnEndFight();
    return;
  }
  if (core->Round() != currentRound) {
    OnNewRound();
    return;
  }
  if (!m_hosting) return;
  if (!core->GetOneUnitByFilter(PlayerCanAction())) {
    if (ComboCheck() || IsExecuteState()) return;
    SetAutoFightOneRound();
    if (fightClient) fightClient->ResetHeroAction();
  }
  if (IsAutoFight()) {
    AutoFight();
    if (core) core->CheckOnActionEnd();
  }
}

void TeamBattleFightServe::OnBattleRoundStart(int32_t round) {
  YARV_HOTFIX_VOID("TeamBattleFightServe.OnBattleRoundStart", this, round);
  if (!core) return;
  mBattleRound = round;
  core->ResetFightRandom(TeamBattlePolicy::kRoundSeed);
  m_turnPlayer = TurnPlayer();
  const std::string host = TeamBattlePolicy::HostOfTurn(m_turnPlayer, mSeats, mAway);
  m_hosting = !host.empty() && host == mLocalPlayerUUID;
  _EnemyCanFight = m_hosting;
  if (fightClient) fightClient->mHostRoundPlayerUUID = m_hosting ? m_turnPlayer : std::string();
  m_turnPlayed = false;
  if (!m_hosting) return;
  // The enemies' turn is recorded under the seat that hosts it, so that the others can tell it
  // came from the seat that had to play it.
  ServeRecorder().SetNewRound(m_turnPlayer.empty() ? host : m_turnPlayer, 0, TimeLineTaskId());
  ServeRecorder().RoundStart(round);
  // A player's turn starts with the engine on that player (its new player turn recorded with the
  // turn; before the fighting starts, its start does that). The engine moves on to the next player
  // only when an attack tap finds no hero of the current one left; that tap needs the previous
  // turn's authority, which the host of an away player's turn gives up as soon as it sends that
  // turn, so the next turn would wait for ever.
  if (!m_turnPlayer.empty() && _State == FightState::fighting) core->CheckNewPlayerRound();
}

void TeamBattleFightServe::SendTurn() {
  YARV_HOTFIX_VOID("TeamBattleFightServe.SendTurn", this);
  m_hosting = false;
  _EnemyCanFight = false;
  if (fightClient) fightClient->mHostRoundPlayerUUID.clear();
  auto& recorder = ServeRecorder();
  if (!recorder.CanSendData()) return;
  auto* states = FightStateManager::Instance();
  const int32_t fight = core->FightUniqueID();
  recorder.RecordFightCoreData(std::make_shared<FightRoundData::UnitList>(core->teamPlayer),
                               std::make_shared<FightRoundData::UnitList>(core->teamEnemy),
                               std::make_shared<FightRoundData::GroupDict>(core->groupDict),
                               std::make_shared<std::vector<int32_t>>(core->deadList), core->groupIndex, 0, core->Round(),
                               std::make_shared<StateRecordMap>(states ? states->GetDungeonRecordData(fight) : StateRecordMap{}),
                               states ? states->_StateCouter() : 0);
  if (auto* history = DungeonFightRecord::Instance()) {
    auto grades = std::make_shared<std::vector<PerformanceType>>();
    for (int32_t g : history->QTEResultsInTheBattle) grades->push_back(static_cast<PerformanceType>(g));
    recorder.RecordFightHistoryData(history->IsSelfHeroDead, history->IsActiveSkill, history->IsInstantKill, grades);
  }
  m_sentRound = mBattleRound;
  auto bytes = recorder.PackCurFightRoundData();
  const std::string player = recorder.m_FightRoundData ? recorder.m_FightRoundData->m_PlayerUUID : m_turnPlayer;
  recorder.Close();
  if (!bytes) return;
  const bool sent = SendRoundData ? SendRoundData(mBattleRound, player, *bytes)
                                  : (Manager() && Manager()->SendRoundData(mBattleRound, player, *bytes));
  if (!sent) LogUtils::LogErrorFormat("The team-battle round {0} could not be sent", mBattleRound);
}

void TeamBattleFightServe::AskForSnapshot() {
  YARV_HOTFIX_VOID("TeamBattleFightServe.AskForSnapshot", this);
  const bool asked = RequestSnapshot ? RequestSnapshot() : (Manager() && Manager()->GetRoundData());
  m_askedForSnapshot = asked;
  if (!asked) LogUtils::LogError("The team-battle snapshot could not be asked for");
}

TeamBattleFightServe::RecordCheck TeamBattleFightServe::CheckSnapshot(const FightRoundData& record, bool enemiesKnown) const {
  YARV_HOTFIX_AS(RecordCheck, "TeamBattleFightServe.CheckSnapshot", this, &record, enemiesKnown);
  if (!record.m_TeamPlayer || !record.m_TeamEnemy || !record.m_GroupDict || !record.m_DeadList) return RecordCheck::BadSnapshot;
  if (record.m_TeamPlayer->size() > kFormationSlots || record.m_TeamEnemy->size() > kFormationSlots * static_cast<size_t>(GorunBody::BodyCount))
    return RecordCheck::BadSnapshot;
  std::set<int32_t> indices;
  // Whether the local engine has a unit of that index on that side.
  auto known = [this](int32_t index, bool enemy) {
    for (const auto& u : enemy ? core->teamEnemy : core->teamPlayer)
      if (u && u->index == index) return true;
    return false;
  };
  auto unitOk = [&](const std::shared_ptr<FightUnit>& u, bool enemy) {
    if (!u) return true;
    if (u->index <= 0 || !indices.insert(u->index).second) return false;
    if ((!enemy || enemiesKnown) && !known(u->index, enemy)) return false;
    if (u->PosIndex < 0 || static_cast<size_t>(u->PosIndex) >= kFormationSlots) return false;
    if (enemy && u->groupIndex >= 0 && !record.m_GroupDict->contains(u->groupIndex)) return false;
    return true;
  };
  for (const auto& u : *record.m_TeamPlayer)
    if (!unitOk(u, false)) return RecordCheck::BadSnapshot;
  for (const auto& u : *record.m_TeamEnemy)
    if (!unitOk(u, true)) return RecordCheck::BadSnapshot;
  for (const auto& [number, group] : *record.m_GroupDict)
    if (!group) return RecordCheck::BadSnapshot;
  for (int32_t dead : *record.m_DeadList)
    if (!indices.contains(dead)) return RecordCheck::BadSnapshot;
  if (record.m_FightState)
    for (const auto& [unit, list] : *record.m_FightState) {
      if (!indices.contains(unit)) return RecordCheck::BadSnapshot;
      for (const auto& s : list)
        if (s.FightUnitIndex != unit) return RecordCheck::BadSnapshot;
    }
  if (record.m_Round < 0 || record.StateCouter < 0 || record.m_GroupIndex < 0) return RecordCheck::BadSnapshot;
  return RecordCheck::Ok;
}

void TeamBattleFightServe::ApplySnapshot(const FightRoundData& record) {
  YARV_HOTFIX_VOID("TeamBattleFightServe.ApplySnapshot", this, &record);
  for (auto* team : {record.m_TeamPlayer.get(), record.m_TeamEnemy.get()})
    for (const auto& u : *team)
      if (u) u->ImplementNonSerializedAttribute(core);
  core->teamPlayer = *record.m_TeamPlayer;
  core->teamEnemy = *record.m_TeamEnemy;
  core->groupDict = *record.m_GroupDict;
  core->deadList = *record.m_DeadList;
  core->groupIndex = record.m_GroupIndex;
  if (auto* states = FightStateManager::Instance()) {
    states->RefreshTeamDungeonRoundFightStateData(core->FightUniqueID(), record.m_FightState ? *record.m_FightState : StateRecordMap{});
    states->Set_StateCouter(record.StateCouter);
  }
  core->SetTeamBattleTurn(record.m_Round);
  currentRound = record.m_Round;
  // The snapshot carries no result: a decided fight is decided here alike (its action queued).
  core->CheckResult();
  SyncPresentation(record);
}

void TeamBattleFightServe::SyncPresentation(const FightRoundData& record) {
  YARV_HOTFIX_VOID("TeamBattleFightServe.SyncPresentation", this, &record);
  if (!fightClient || !fightClient->fightPerformance) return;
  fightClient->fightPerformance->SysnData(*record.m_TeamPlayer, *record.m_TeamEnemy, *record.m_GroupDict, *record.m_DeadList,
                                          record.m_Round);
}

TeamBattleFightServe::RecordCheck TeamBattleFightServe::OnBattleRoundData(int32_t round, const std::string& playeruuid,
                                                                          const std::vector<uint8_t>& data) {
  YARV_HOTFIX_AS(RecordCheck, "TeamBattleFightServe.OnBattleRoundData", this, round, playeruuid, &data);
  if (!core) return RecordCheck::WrongPlayer;
  if (round == m_sentRound) return RecordCheck::Ok;  // the server's echo of this client's own turn
  if (m_hosting) {
    LogUtils::LogErrorFormat("The team-battle record of round {0} from {1} came while this client plays the turn; dropped", round,
                             playeruuid);
    return RecordCheck::WrongPlayer;
  }
  auto reject = [&](RecordCheck why) {
    LogUtils::LogErrorFormat("The team-battle record of round {0} from {1} is rejected: {2}", round, playeruuid,
                             std::string(RecordCheckName(why)));
    AskForSnapshot();
    return why;
  };
  if (round != mBattleRound) return reject(RecordCheck::WrongRound);
  auto record = FightPerformanceActionRecordManager::DeserializeFightRoundData(data);
  if (!record) return reject(RecordCheck::Unreadable);
  // A player's turn comes under that player; the enemies' turn under the seat that hosts it.
  const std::string turn = TurnPlayer();
  const std::string expected = turn.empty() ? TeamBattlePolicy::HostOfTurn(turn, mSeats, mAway) : turn;
  if (expected.empty() || record->m_PlayerUUID != expected || playeruuid != expected) return reject(RecordCheck::WrongPlayer);
  if (const auto check = CheckSnapshot(*record, true); check != RecordCheck::Ok) return reject(check);
  record->TranslateBytesToAction(core);
  if (record->m_QTEOperationResultLSActionList)
    for (const auto& grade : *record->m_QTEOperationResultLSActionList)
      if (grade) grade->ProcessAction();
  // The counter is set when the turn reaches the client (Update), not here: a turn received while
  // an earlier one still waits or plays must not renumber that one's tasks.
  ReplayTurn replay{record->m_TimeLineTask_id, {}};
  for (auto action = record->DequeuePerformanceAction(); action; action = record->DequeuePerformanceAction())
    replay.actions.push_back(std::move(action));
  m_replay.push_back(std::move(replay));
  ApplySnapshot(*record);
  return RecordCheck::Ok;
}

bool TeamBattleFightServe::IsHosting() const {
  YARV_HOTFIX("TeamBattleFightServe.IsHosting", this);
  return m_hosting;
}

TeamBattleFightServe::RecordCheck TeamBattleFightServe::OnBattleSnapshot(int32_t curRound, const std::vector<uint8_t>& data,
                                                                         int32_t dataRound) {
  YARV_HOTFIX_AS(RecordCheck, "TeamBattleFightServe.OnBattleSnapshot", this, curRound, &data, dataRound);
  if (!core) return RecordCheck::BadSnapshot;
  auto record = FightPerformanceActionRecordManager::DeserializeFightRoundData(data);
  const auto check = record ? CheckSnapshot(*record, false) : RecordCheck::Unreadable;
  if (check != RecordCheck::Ok) {
    LogUtils::LogErrorFormat("The team-battle snapshot of round {0} is rejected: {1}", curRound, std::string(RecordCheckName(check)));
    return check;
  }
  m_replay.clear();
  if (fightClient && fightClient->fightPerformance) fightClient->fightPerformance->StopAllTasks();
  while (core->DequeuePerformanceAction()) {
  }
  isPerformance = false;
  ApplySnapshot(*record);
  mBattleRound = curRound;
  // A client whose engine fell behind chose the running round's host from that engine: it may
  // have passed over itself, and nobody would play the turn.
  const bool choose = m_askedForSnapshot && dataRound >= 0 && dataRound < curRound;
  m_askedForSnapshot = false;
  if (choose) OnBattleRoundStart(curRound);
  return RecordCheck::Ok;
}

void TeamBattleFightServe::OnEndFight() {
  YARV_HOTFIX_VOID("TeamBattleFightServe.OnEndFight", this);
  ServeRecorder().Close();
  m_hosting = false;
  FightServe::OnEndFight();
}

void TeamBattleFightServe::SendEndEvent() {
  YARV_HOTFIX_VOID("TeamBattleFightServe.SendEndEvent", this);
  FightServe::SendEndEvent();
}

void TeamBattleFightServe::NoticeStagePerformanceFinish() {
  YARV_HOTFIX_VOID("TeamBattleFightServe.NoticeStagePerformanceFinish", this);
  // A replayed turn's stages run no command: the host's engine ran them.
  if (m_hosting) FightServe::NoticeStagePerformanceFinish();
}

}  // namespace yarv
