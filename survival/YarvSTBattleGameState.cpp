/*
 * Plays one survival battle on the shared fight flow. The entry copies the cached start message
 * into mMatchInfoData, and later hooks read the dungeon id, the fight data and the cards from that
 * copy. FightEnd fixes MatchResult before it drops the controller: a win goes on through ToNext,
 * anything else asks for the AllEnd step. ToAllEnd then writes the remaining lives into the same
 * message and sends the finish. OnLeave puts back the global state the visit changed.
 */
#include "survival/YarvSTBattleGameState.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightUnit.h"
#include "fight/ModeFightDataLoad.h"
#include "fightview/SceneCamera.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "states/GameRunStateSlots.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/modes/FightExtraBuffSlots.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "tables/DungeonTables.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvSTBattleGameState);

namespace {

namespace pb = gorun::protobuf;
using SurvivalTraining::ClientSurvivalTrainingData;

constexpr std::string_view kTag = "YarvSTBattleGameState";

// The lambda runs during static initialisation for its side effects; the bool only gives it
// something to initialise. It fills the slots from which this state is created and its extra buffs
// are fetched.
[[maybe_unused]] const bool kYarvSTBattleGameStateStateSlotFilled = [] {
  GameRunStateSlots::Get().For(EYarvGameStateType::YarvSurvivalTrainGameState) = [] {
    return std::make_shared<YarvSTBattleGameState>();
  };
  // The run's buffs and the effects of its worn items, on each of the player's heroes.
  FightExtraBuffSlots::Get().For(EYarvGameStateType::YarvSurvivalTrainGameState) = [](bool isPlayer) {
    // The cache is looked up at each call, so the list is the one held at that moment. The enemy
    // side, or a player without a live cache, gets an empty list.
    auto* cache = isPlayer ? LiveInstance<ClientSurvivalTrainingData>() : nullptr;
    return cache ? cache->GetBattleExtraBuffs() : std::vector<int32_t>();
  };
  return true;
}();

}  // namespace

YarvSTBattleGameState::YarvSTBattleGameState()
    : YarvFightModeGameState(EYarvGameStateType::YarvSurvivalTrainGameState, FightResult::Win) {}

// Truncation drops the fraction on both sides of zero: 150 × 1.25 = 187.5 gives 187, and -150 ×
// 1.25 gives -187.
int32_t YarvSTBattleGameState::Scaled(int32_t value, float param) {
  const float product = static_cast<float>(value) * param;
  // This test has to come first: NaN fails both range comparisons below and would reach the cast,
  // whose result is then undefined.
  if (!std::isfinite(product)) return 0;
  // The largest int32 becomes 2147483648 as a float, one more than fits, so a product equal to it
  // must be clamped too; hence >= and not >.
  if (product >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (product <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(product);
}

Value YarvSTBattleGameState::ReadEntryRecord(Machine* /*fsm*/) {
  auto* cache = LiveInstance<ClientSurvivalTrainingData>();
  // An empty message is no battle: the cache clears it at the end of an account.
  if (!cache || cache->stBattleInfo.ByteSizeLong() == 0) return Value();
  return Value::Boxed(cache->stBattleInfo);
}

// Keeps a separate copy, so the edits made at the end of the battle do not touch the cached
// message. A value of another type is refused and leaves mMatchInfoData as it was.
bool YarvSTBattleGameState::TakeRecord(const Value& record) {
  const std::optional<pb::SurvivalS2CStartBattle> message = record.Get<pb::SurvivalS2CStartBattle>();
  if (!message) return false;
  mMatchInfoData = std::make_shared<pb::SurvivalS2CStartBattle>(*message);
  return true;
}

void YarvSTBattleGameState::OnRecordTaken() {
  // Stored only while empty: a second record in the same visit would otherwise save the survival
  // dungeon's id as the one to go back to.
  if (!m_dungeonIdBefore) m_dungeonIdBefore = Global::curDungeonID;
  Global::curDungeonID = mMatchInfoData->dungeon_id();
  try {
    DataBase::stdungeons* table = DataBase::stdungeons::Instance();
    if (const DataBase::stdungeons::Row row = table ? table->GetData(mMatchInfoData->dungeon_id()) : nullptr)
      m_maxRound = row->TimeLimitation;
  } catch (const std::exception& e) {
    // The round limit stays as it was.
    LogUtils::LogError(kTag, std::string("stdungeons: ") + e.what());
  }
}

// Dereferences mMatchInfoData, so a record must have been taken before.
void YarvSTBattleGameState::FillFightData(FightData& data) {
  SurvivalTraining::SurvivalTrainingFightDataLoad::Instance()->FillFightData(data, *mMatchInfoData);
}

std::shared_ptr<FightServe> YarvSTBattleGameState::CreateSession() {
  LogUtils::Log("FightReady");
  return std::make_shared<SurvivalTrainingFightServe>();
}

void YarvSTBattleGameState::InitStarConditions() {
  if (const auto& init = DungeonStateSlots::Get().InitSTDungeonStarCondition) init();
}

// Scales the parts in place, so it may run only once per area: a life of 1000 with a parameter of
// 1.5 becomes 1500, and a second pass would make it 2250. Without the cache the area keeps its
// values.
void YarvSTBattleGameState::PrepareFightArea(Dungeon::DAFightArea& area) {
  auto* cache = LiveInstance<ClientSurvivalTrainingData>();
  if (!cache) return;
  for (const auto& info : area.mMonsterInfos) {
    if (!info || !info->Monster) continue;
    for (auto& [body, part] : info->Monster->bodys) {
      if (!part) continue;
      part->life = Scaled(part->life, cache->DynamicLifeParam);
      part->maxLife = Scaled(part->maxLife, cache->DynamicLifeParam);
      part->attack = Scaled(part->attack, cache->DynamicAttackParam);
      part->defence = Scaled(part->defence, cache->DynamicDefenseParam);
    }
  }
}

// No value means there is no fight data, which differs from fight data with an empty dictionary.
std::optional<std::map<int32_t, std::string>> YarvSTBattleGameState::FightPlayerUuids() const {
  if (!fightData) return std::nullopt;
  return fightData->mPlayerUUIDDict;
}

void YarvSTBattleGameState::FightEnd() {
  if (newFightcontroller) {
    // The result has to be read while the controller still exists. Without a controller
    // MatchResult keeps its earlier value.
    MatchResult = newFightcontroller->GetFightResult();
    newFightcontroller->Close();
  }
  ReleasePresentation(true);
  newFightcontroller.reset();
  if (SceneCamera* camera = SceneCamera::sceneCamera())
    camera->SetExCamera(nullptr, SceneCamera::ECameraSequence::First, true);
  if (MatchResult == FightResult::Win)
    ToNext();
  else
    RequestFightStep(FightStep::AllEnd);
}

void YarvSTBattleGameState::ToAllEnd() {
  // When TakeAllEnd refuses, no finish is sent and no fight data is destroyed here.
  if (!TakeAllEnd()) return;
  CloseFightPanelsLater();
  STBattleFinishAttack();
  DestroyFightData();
}

void YarvSTBattleGameState::STBattleFinishAttack() {
  if (!mMatchInfoData) return;
  // A loss and a draw are both sent as 0.
  const int32_t result = MatchResult == FightResult::Win ? 1 : 0;
  pb::SurvivalS2CStartBattle& message = *mMatchInfoData;
  auto* cache = LiveInstance<ClientSurvivalTrainingData>();
  auto* record = LiveInstance<DungeonFightRecord>();
  // Without a fight record both card lists go out as they stand in the message.
  if (record) {
    auto& own = *message.mutable_a_cards();
    for (size_t i = 0; i < record->TeamPlayers.size(); ++i) {
      const auto& unit = record->TeamPlayers[i];
      if (!unit) continue;
      // Heroes sit at their card's index; a card elsewhere with the id is the fallback.
      pb::S_CardInfoForBattle* card = nullptr;
      // With own ids 11, 12, 13, a unit 12 at index 1 matches at once. A unit 13 at index 1 does
      // not, and the loop below finds it at index 2.
      if (i < static_cast<size_t>(own.size()) && own[static_cast<int>(i)].id() == unit->ID) card = &own[static_cast<int>(i)];
      for (int c = 0; !card && c < own.size(); ++c)
        if (own[c].id() == unit->ID) card = &own[c];
      if (!card) continue;
      card->set_cur_life(unit->life);
      // The cache is told the card's own index field, which need not equal its place in the list.
      if (cache) cache->OnChnageCardCurLife(card->index(), unit->life);
    }
    // Cleared first so that enemies already in the message do not mix with those in the record.
    // Null units are skipped, so the list can be shorter than TeamEnemy.
    message.clear_b_cards();
    for (const auto& unit : record->TeamEnemy) {
      if (!unit) continue;
      pb::S_CardInfoForBattle* enemy = message.add_b_cards();
      enemy->set_id(unit->ID);
      enemy->set_cur_life(unit->life);
      enemy->set_life(unit->maxLife);
    }
  }
  const std::vector<pb::S_CardInfoForBattle> own(message.a_cards().begin(), message.a_cards().end());
  const std::vector<pb::S_CardInfoForBattle> enemies(message.b_cards().begin(), message.b_cards().end());
  if (auto* manager = LiveInstance<SurvivalTrainingManager>())
    manager->RequirSTBattleFinish(result, message.grid_id(), message.dungeon_id(), own, enemies);
  else
    LogUtils::LogError(kTag, "no survival manager: the battle's result is not sent");
}

void YarvSTBattleGameState::onGoToMainCity(Values /*values*/) {
  CloseFightPanels();
  // Must come before FightEnd, which resets the controller.
  if (newFightcontroller) newFightcontroller->FightClose();
  FightEnd();
  const auto& fsm = YarvFsm::GameRunFsm();
  const bool inHub = fsm && fsm->CurrentState() &&
                     fsm->CurrentState()->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSurvivalTrainReadyState);
  if (inHub) return;
  // Set before the change is asked for, since HoldsChangeTo would otherwise hold this state's own
  // request.
  m_leaving = true;
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvSurvivalTrainReadyState);
}

bool YarvSTBattleGameState::HoldsChangeTo(const GameFramework::Fsm::FsmEnum& to) const {
  return !m_leaving && to == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSurvivalTrainReadyState);
}

void YarvSTBattleGameState::OnNoticeResourceLoaded(Values /*values*/) { NoticeResourceLoadedWithMapEntry(); }

void YarvSTBattleGameState::OnLeave(Machine* fsm, bool isShutdown) {
  // Cleared so that the next battle holds outside requests for the hub again.
  m_leaving = false;
  YarvFightModeGameState::OnLeave(fsm, isShutdown);
  Global::_CurFightAutoFightState = false;
  // The survival dungeon's id is no dungeon of the other modes: the id before the visit comes back.
  if (m_dungeonIdBefore && mMatchInfoData && Global::curDungeonID == mMatchInfoData->dungeon_id())
    Global::curDungeonID = *m_dungeonIdBefore;
  // Emptied even when nothing was put back, so that the next visit stores a fresh id.
  m_dungeonIdBefore.reset();
}

}  // namespace yarv
