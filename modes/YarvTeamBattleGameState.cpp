/*
 * Plays the team dungeon's fight as a game-run state, from the hero list it is handed to the
 * result screen. The hooks depend on each other: FillFightData needs the list stored by TakeRecord
 * and the dungeon id set by OnRecordTaken. CreateSession picks the kind of session, and
 * FightPlayerUuids and ReportBattleEnd later go by that object's type. FightEnd stores
 * MatchResult, from which ToAllEnd and TeemBattleFinishAttack choose the result window and the
 * number posted with FinishTeamGame.
 */
#include "modes/YarvTeamBattleGameState.h"

#include <algorithm>
#include <set>
#include <vector>

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "fight/BattleManager.h"
#include "fight/TeamBattleFightDataLoad.h"
#include "fight/TeamBattleFightServe.h"
#include "fightview/SceneCamera.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientTeamDungeonData.h"
#include "session/ClientPlayerData.h"
#include "states/GameRunStateSlots.h"
#include "states/modes/FightExtraBuffSlots.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvTeamBattleGameState);

namespace {

constexpr std::string_view kTag = "YarvTeamBattleGameState";

// The lambda runs during static initialisation, which fills both slots without a call from
// elsewhere. The bool exists only to trigger it.
[[maybe_unused]] const bool kYarvTeamBattleGameStateStateSlotFilled = [] {
  GameRunStateSlots::Get().For(EYarvGameStateType::YarvTeamBattleGameState) = [] {
    return std::make_shared<YarvTeamBattleGameState>();
  };
  // The buff of the room's member count, on each of the player's heroes.
  FightExtraBuffSlots::Get().For(EYarvGameStateType::YarvTeamBattleGameState) = [](bool isPlayer) {
    auto* team = isPlayer ? LiveInstance<ClientTeamDungeonData>() : nullptr;
    int32_t buff = 0;
    // Two cases give an empty list: the side that is not the player's, where team is null, and a
    // room for which GetCurBuffID returns false.
    if (team && team->GetCurBuffID(buff)) return std::vector<int32_t>{buff};
    return std::vector<int32_t>();
  };
  return true;
}();

}  // namespace

YarvTeamBattleGameState::YarvTeamBattleGameState()
    : YarvFightModeGameState(EYarvGameStateType::YarvTeamBattleGameState, FightResult::Win) {}

bool YarvTeamBattleGameState::TakeRecord(const Value& record) {
  // A record of another type is refused and the list from the last entry stays as it was.
  const std::optional<PosTeamList> list = record.Get<PosTeamList>();
  if (!list) return false;
  mMatchInfoData = std::make_shared<PosTeamList>(*list);
  return true;
}

void YarvTeamBattleGameState::OnRecordTaken() {
  auto* team = LiveInstance<ClientTeamDungeonData>();
  // Without the cache the id falls back to 0, and the global gets the same value.
  m_dungeonId = team ? team->GetCurDungeonID() : 0;
  Global::curDungeonID = m_dungeonId;
}

void YarvTeamBattleGameState::FillFightData(FightData& data) {
  // The list is dereferenced unchecked, so TakeRecord must have succeeded first.
  TeamBattleFightDataLoad::FillFightData(data, m_dungeonId, *mMatchInfoData);
}

std::shared_ptr<FightServe> YarvTeamBattleGameState::CreateSession() {
  // Decided once, when the session is made. Later checks cast the session instead of reading
  // BattleStartState again, so a change of that flag in mid-fight does not change how the fight is
  // treated.
  if (BattleManager::Inited() && BattleManager::Instance()->BattleStartState) return std::make_shared<TeamBattleFightServe>();
  return std::make_shared<DungeonFight>();
}

std::optional<std::map<int32_t, std::string>> YarvTeamBattleGameState::FightPlayerUuids() const {
  if (!fightData) return std::nullopt;
  // Starts as a copy of the fight data's owners; a hero that no member's choice matches keeps its
  // entry.
  std::map<int32_t, std::string> owners = fightData->mPlayerUUIDDict;
  // On the battle server each member plays the turns of the heroes whose cards it chose.
  if (!std::dynamic_pointer_cast<TeamBattleFightServe>(newFightcontroller) || !mMatchInfoData) return owners;
  auto* team = LiveInstance<ClientTeamDungeonData>();
  const auto& room = team ? team->CurTeamInfo() : nullptr;
  if (!room) return owners;
  for (const auto& entry : *mMatchInfoData) {
    const int32_t pos = entry.pos();
    // The negative test comes first, since -1 cast to size_t would be a huge index. With 5 heroes,
    // positions 0 to 4 pass and 5 is skipped.
    if (pos < 0 || static_cast<size_t>(pos) >= fightData->heroes.size()) continue;
    const auto& hero = fightData->heroes[static_cast<size_t>(pos)];
    if (!hero) continue;
    for (const auto& player : room->Players()) {
      if (!player || !player->lisSelectCards()) continue;
      const auto& chosen = *player->lisSelectCards();
      // The key is the hero's serverIndex, not its position: if the hero at position 2 has
      // serverIndex 7 and member "m1" chose its card, owners[7] becomes "m1". The loop does not
      // stop at a match, so the last member who chose the card wins.
      if (std::find(chosen.begin(), chosen.end(), entry.info().uuid()) != chosen.end()) owners[hero->serverIndex] = player->UUID();
    }
  }
  return owners;
}

void YarvTeamBattleGameState::ReportBattleEnd(bool won) {
  // Once per battle: the manager refuses a second report and one without a running battle.
  if (!std::dynamic_pointer_cast<TeamBattleFightServe>(newFightcontroller) || !BattleManager::Inited()) return;
  if (BattleManager::Instance()->ReportEnd(won)) LogUtils::Log(kTag, won ? "the battle server told: won" : "the battle server told: not won");
}

void YarvTeamBattleGameState::FightEnd() {
  // Without a session MatchResult keeps its earlier value and the rest of the ending still runs.
  if (newFightcontroller) {
    MatchResult = newFightcontroller->GetFightResult();
    // A win, a loss or a leave (the exit ends the fight undecided) reaches the battle server
    // before the battle map is left.
    ReportBattleEnd(MatchResult == FightResult::Win);
    newFightcontroller->Close();
  }
  ReleasePresentation(true);
  // With the session gone, the ReportBattleEnd call in OnLeave finds nothing to report after a
  // regular end.
  newFightcontroller.reset();
  if (SceneCamera* camera = SceneCamera::sceneCamera())
    camera->SetExCamera(nullptr, SceneCamera::ECameraSequence::First, true);
  if (MatchResult == FightResult::Win)
    ToNext();
  else
    RequestFightStep(FightStep::AllEnd);
}

void YarvTeamBattleGameState::ToAllEnd() {
  // When this is refused nothing below runs: no panel closes and no result window opens.
  if (!TakeAllEnd()) return;
  CloseFightPanelsLater();
  DestroyFightData();
  TeemBattleFinishAttack();
}

void YarvTeamBattleGameState::TeemBattleFinishAttack() {
  const bool won = MatchResult == FightResult::Win;
  // A loss and a draw both report 0.
  const int32_t result = won ? 1 : 0;
  auto* team = LiveInstance<ClientTeamDungeonData>();
  auto* dungeons = LiveInstance<ClientDungeonData>();
  if (team) {
    const std::string self = ClientPlayerData::Instance()->PlayerUUID();
    // Stays empty when the player is not in the room or has chosen nothing; TeamCards is then
    // emptied as well.
    std::set<std::string> selected;
    if (const auto& room = team->CurTeamInfo())
      for (const auto& player : room->Players())
        if (player && player->UUID() == self) {
          if (const auto& cards = player->lisSelectCards()) selected.insert(cards->begin(), cards->end());
          break;
        }
    // The order follows the dungeon team, not the selection: cards a, b, c, d with d and b
    // selected give b, d.
    std::vector<std::shared_ptr<Card>> kept;
    if (dungeons && dungeons->TeamCards())
      for (const auto& card : *dungeons->TeamCards())
        if (card && selected.contains(card->UUID)) kept.push_back(card);
    team->TeamCards = std::move(kept);
  }
  if (MatchResult == FightResult::Draw) LogUtils::Log(kTag, "a drawn team battle is reported as a loss");
  UIManager* ui = LiveInstance<UIManager>();
  // Returning here means FinishTeamGame is never posted, so the team service sends no result.
  // TeamCards has already been rebuilt by then.
  if (!ui) {
    LogUtils::LogError(kTag, "no window manager: the result is not reported");
    return;
  }
  const std::string window(won ? kWinUI : kLoseUI);
  // Posting from the load callback means the window exists before SC_FinishTeamBattle can come
  // back. The result is captured by value, so the callback does not depend on MatchResult.
  ui->GetAsync(
      window,
      m_visit.Guard([result](UIBase*) {
        EventCenter::Instance()->SendNotify(EEventKey::FinishTeamGame, {Value(result), Value(0)});
      }),
      true, false, {Value(), Value(std::string("TeamBattle"))});
}

void YarvTeamBattleGameState::OnNoticeResourceLoaded(Values /*values*/) { NoticeResourceLoadedWithMapEntry(); }

void YarvTeamBattleGameState::OnLeave(Machine* fsm, bool isShutdown) {
  // A switch away during the fight is a leave too.
  if (!isShutdown) ReportBattleEnd(false);
  // The report above has to come first, because ReportBattleEnd needs newFightcontroller still in
  // place to recognise a real-time session.
  YarvFightModeGameState::OnLeave(fsm, isShutdown);
  Global::_CurFightAutoFightState = false;
}

}  // namespace yarv
