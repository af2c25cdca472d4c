/*
 * Drives a runner race by polling and by events. Update, called each frame, moves the phase from
 * Idle through Loading and SceneLoaded to Racing, where FightReady fills the two hero teams and
 * makes the starters. From then on the handlers registered in the constructor do the work: a
 * knock-out leads to Replace after a delay, and an arrival or an exhausted team leads to Decide,
 * whose notice comes back to OnGameover. Timers and the scene load can outlast the object, so
 * their callbacks test m_alive before touching it.
 */
#include "app/RaceStandIn.h"

#include <cmath>

#include "assets/ResourceLoadManager.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "frame/YarvFsm.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/AIParkourFightUI.h"
#include "runner/AIParkourMapBuild.h"
#include "runner/ClientParkour2DData.h"
#include "runner/ParkerObject.h"
#include "runner/ParkourAI.h"
#include "session/ClientPlayerData.h"
#include "session/LevelManager.h"
#include "session/TimeInvokeManager.h"
#include "states/YarvGameStates.h"
#include "tables/DungeonTables.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

// Null for an empty argument list, a first value of another type or a reference that no longer
// resolves, so handlers need only one check.
ParkerObject* RunnerOf(Values v) {
  if (v.empty()) return nullptr;
  auto r = v[0].Get<engine::Ref<ParkerObject>>();
  return r ? r->get() : nullptr;
}

// The race's own id for the local player wins; the account's id serves only while the race has
// none.
std::string LocalUuid() {
  auto* race = AIParkourBattleManager::Instance();
  if (!race->LocalPlayerUUID.empty()) return race->LocalPlayerUUID;
  return ClientPlayerData::Instance()->PlayerUUID();
}

void After(float seconds, std::function<void()> fn) {
  YarvGame::TimeInvokeManager::Instance()->RegInvokeEvent(
      YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda(std::move(fn)), seconds);
}

std::string Side(bool ai) { return ai ? "opponent" : "player"; }

}  // namespace

RaceStandIn::RaceStandIn(Print print, LoadScene loadScene) : m_print(std::move(print)), m_loadScene(std::move(loadScene)) {
  // Keeps each key with its handler, because the destructor needs the same handler again to
  // unregister it.
  const auto on = [this](EEventKey key, void (RaceStandIn::*fn)(Values)) {
    auto h = EventCenter::EventHandler::Lambda([this, fn](Values v) { (this->*fn)(v); });
    EventCenter::Instance()->Register(key, h);
    m_handlers.emplace_back(key, h);
  };
  on(EEventKey::ChangeActor, &RaceStandIn::OnChangeActor);
  on(EEventKey::AIParkourArriveEnd, &RaceStandIn::OnArriveEnd);
  on(EEventKey::AIParkourGameover, &RaceStandIn::OnGameover);
  on(EEventKey::OnEndParkour2D, &RaceStandIn::OnEndParkour2D);
  // This event carries the prop first and the runner second, hence the subspan before RunnerOf. A
  // missing runner is printed as the player.
  auto prop = EventCenter::EventHandler::Lambda([this](Values v) {
    ParkerObject* r = v.size() > 1 ? RunnerOf(v.subspan(1)) : nullptr;
    Say("prop " + (v.empty() ? std::string("?") : ToText(v[0])) + " picked up by the " + Side(r && r->isAi));
  });
  EventCenter::Instance()->Register(EEventKey::AIParkourGetProp, prop);
  m_handlers.emplace_back(EEventKey::AIParkourGetProp, prop);
}

RaceStandIn::~RaceStandIn() {
  *m_alive = false;
  // The event centre may already be gone when the program shuts down, and then there is nothing to
  // unregister from.
  if (EventCenter::Inited() && !EventCenter::Destroyed())
    for (auto& [key, h] : m_handlers) EventCenter::Instance()->UnRegister(key, h);
}

void RaceStandIn::Say(const std::string& line) const {
  if (m_print) m_print(line);
}

// While idle it looks again every frame until the race state is current and its input holds the
// battle data, so m_data is never null in the later phases.
void RaceStandIn::Update() {
  if (m_phase == Phase::Idle) {
    const auto& fsm = YarvFsm::GameRunFsm();
    auto* state = fsm ? dynamic_cast<YarvAIParkourGameState*>(fsm->CurrentState()) : nullptr;
    if (!state) return;
    m_data = state->Input().Get<std::shared_ptr<BattleGame::ParkourPlayerBattleData>>().value_or(nullptr);
    if (!m_data) return;
    const auto row = DataBase::dungeons::Instance()->GetData(kRaceDungeon);
    if (!row) {
      LogUtils::LogError("RaceStandIn", "no dungeon row " + std::to_string(kRaceDungeon));
      // The last phase has no work in Update, which keeps the failed lookup from being repeated
      // and logged every frame.
      m_phase = Phase::Racing;
      return;
    }
    // Set before the load starts: a loader that calls back at once moves the phase to SceneLoaded,
    // and setting Loading afterwards would overwrite that and stall the race.
    m_phase = Phase::Loading;
    // D3 pads to at least three digits: a SceneID of 7 gives "map007".
    const std::string map = Format("map{0:D3}", row->SceneID);
    Say("loading the race scene " + map);
    std::weak_ptr<bool> alive = m_alive;
    auto loaded = [this, alive] {
      if (auto a = alive.lock(); a && *a) m_phase = Phase::SceneLoaded;
    };
    if (m_loadScene)
      m_loadScene(map, loaded);
    else
      YarvGame::LevelManager::Instance()->LoadMap(map, engine::LoadSceneMode::Single, [loaded](const std::string&) { loaded(); });
    return;
  }
  // The loaded scene alone is not enough, as FightReady reads the road builder's lists; frames
  // pass here until the builder exists.
  if (m_phase == Phase::SceneLoaded && AIParkourMapBuild::Current()) FightReady();
}

// Order matters: the teams are filled and the runners made before the creation notice goes out,
// and GameLoaded comes last. The phase changes first so that Update cannot enter here twice.
void RaceStandIn::FightReady() {
  m_phase = Phase::Racing;
  AIParkourMapBuild* build = AIParkourMapBuild::Current();
  Say("road laid: " + std::to_string(build->SearchRoadList.size()) + " of " + std::to_string(build->Roads().size()) +
      " pieces, " + std::to_string(build->SearchTerrainList.size()) + " background pieces");
  auto* hud = YarvGame::UIManager::Instance()->Get<AIParkourFightUI>("AIParkourFightUI", true);
  auto* data = ClinetAIParkourData::Instance();
  data->ParkourModlePath.clear();
  data->AIParkourModlePath.clear();
  // Entry 0 is the player's side and entry 1 the opponent's; further entries are ignored. Each
  // card becomes an unused hero named by its id, so card 12 is stored as "12".
  for (size_t i = 0; i < m_data->GamePlayerBattleInfo.size() && i < 2; ++i)
    for (const auto& card : m_data->GamePlayerBattleInfo[i].Cards)
      (i == 0 ? data->ParkourModlePath : data->AIParkourModlePath).push_back({std::to_string(card.id()), false, card.id()});
  // The starter counts as the team's first hero. A team of three therefore has two replacements,
  // and its third knock-out ends the race.
  for (auto* list : {&data->ParkourModlePath, &data->AIParkourModlePath})
    if (!list->empty()) list->front().isUsed = true;
  MakeRunner(false);
  MakeRunner(true);
  EventCenter::Instance()->SendNotify(EEventKey::AIParkourCreatePlayerFinish);
  if (hud) hud->InitPlayerInfo(m_data);
  Say("runners created; the race loaded");
  AIParkourBattleManager::Instance()->GameLoaded();
}

// Makes one runner for either side, used for the starters and for replacements. Returns null when
// the template or the root is missing, and also when the object has no ParkerObject, so callers
// must check before using the result.
ParkerObject* RaceStandIn::MakeRunner(bool ai) {
  engine::SceneObject* root = engine::Engine::Current().Find("avatarRoot");
  auto obj = YarvGame::ResourceLoadManager::Instance()->LoadResource("actors/aiparkourbase", "AIParkourBase", true, "")
                 .As<engine::SceneObject>();
  if (!obj || !root) {
    LogUtils::LogError("RaceStandIn", "no runner template \"AIParkourBase\" or no \"avatarRoot\"");
    return nullptr;
  }
  engine::SceneObject* o = obj.get();
  o->SetName(ai ? "AIRunner" : "PlayerRunner");
  o->GetTransform()->SetParent(root->GetTransform(), false);
  o->GetTransform()->SetLocalPosition({0, 0, ai ? -10.0f : 0.0f});
  // Added while the object is still being set up, so the component is in place when SetActive
  // follows.
  if (ai) o->AddComponent<ParkourAI_1>();
  o->SetActive(true);
  auto* runner = o->GetComponent<ParkerObject>();
  if (runner) {
    runner->SetCannotTrigger();
    // Entries are only ever appended; a replaced runner's reference stays in the list after its
    // object is destroyed.
    m_runners.emplace_back(runner);
  }
  return runner;
}

void RaceStandIn::OnChangeActor(Values v) {
  ParkerObject* runner = RunnerOf(v);
  if (!runner || AIParkourBattleManager::Instance()->isGameOver) return;
  // The side is read now because the runner may be gone when the timer fires. For the same reason
  // the callback holds a reference, which Replace resolves again, and not the bare pointer.
  const bool ai = runner->isAi;
  Say("the " + Side(ai) + "'s runner is knocked out");
  std::weak_ptr<bool> alive = m_alive;
  After(kReplaceSeconds, [this, alive, old = engine::Ref<ParkerObject>(runner), ai] {
    if (auto a = alive.lock(); a && *a) Replace(old, ai);
  });
}

void RaceStandIn::Replace(engine::Ref<ParkerObject> old, bool ai) {
  auto* race = AIParkourBattleManager::Instance();
  AIParkourMapBuild* build = AIParkourMapBuild::Current();
  // The race can end or the scene can go during the delay, so both are checked again here.
  if (race->isGameOver || !build) return;
  auto& team = ai ? ClinetAIParkourData::Instance()->AIParkourModlePath : ClinetAIParkourData::Instance()->ParkourModlePath;
  auto next = std::find_if(team.begin(), team.end(), [](const auto& t) { return !t.isUsed; });
  if (next == team.end()) {
    Say("the " + Side(ai) + " has no hero left");
    race->isGameOver = true;
    // The flag names the side that ran out, which is also the result for the player: an opponent
    // without heroes (true) means a win, a player without heroes (false) a loss.
    Decide(ai);
    return;
  }
  next->isUsed = true;
  engine::Vec3 at;
  const engine::Vec3 centre = old.get() ? old.get()->Center() : engine::Vec3{};
  const engine::Vec3 zero{};
  // Walks the road in order and keeps the last reborn point before the first piece that fails
  // PosIsFront or has no point. A zero position stands for "no point". If pieces 0 to 2 pass and
  // piece 3 fails, the point of piece 2 is used.
  for (const auto& piece : build->SearchRoadList) {
    if (!piece->PosIsFront(centre) || piece->RebornPos() == zero) break;
    at = piece->RebornPos();
  }
  // When the walk found nothing, for instance because the first piece already failed, the first
  // piece on the road that has a reborn point is taken.
  if (at == zero)
    for (const auto& piece : build->SearchRoadList)
      if (piece->RebornPos() != zero) {
        at = piece->RebornPos();
        break;
      }
  ParkerObject* fresh = MakeRunner(ai);
  if (!fresh) return;
  fresh->GetTransform()->SetPosition(at);
  fresh->EnterReadyState();
  fresh->RunStartRun(2, true);
  build->ParkerObjectList.emplace_back(fresh);
  // The old runner leaves the builder's list before its object is destroyed, so the list keeps no
  // entry for it. SetShadow follows once the list holds the new runner in its place.
  if (ParkerObject* o = old.get()) {
    o->UnInit();
    std::erase_if(build->ParkerObjectList, [o](const engine::Ref<ParkerObject>& r) { return r.get() == o; });
    engine::Engine::Current().Destroy(o->Object());
  }
  build->SetShadow();
  ++m_replacements;
  Say("the " + Side(ai) + " sends hero " + next->modeString + " at x " + std::to_string(static_cast<int>(std::lround(at.x))));
}

// Here `win` is the local player's result. The stop notice goes out ahead of the game-over notice,
// which OnGameover answers.
void RaceStandIn::Decide(bool win) {
  EventCenter::Instance()->SendNotify(EEventKey::AIParkourGameover_StopMove, {Value(win)});
  EventCenter::Instance()->SendNotify(EEventKey::AIParkourGameover, {Value(win)});
}

void RaceStandIn::OnArriveEnd(Values v) {
  // Only the first arrival decides; a second runner reaching the end during the delay changes
  // nothing.
  if (m_arrived) return;
  m_arrived = true;
  ParkerObject* runner = RunnerOf(v);
  // An arrival whose runner cannot be resolved counts as a loss.
  const bool win = runner && !runner->isAi;
  ClinetAIParkourData::Instance()->win = win;
  Say("the " + Side(!win) + "'s runner reached the end");
  std::weak_ptr<bool> alive = m_alive;
  After(kArrivalSeconds, [this, alive, win] {
    if (auto a = alive.lock(); a && *a) Decide(win);
  });
}

void RaceStandIn::OnGameover(Values v) {
  // An arrival and an exhausted team can both reach Decide in one race; only the first result is
  // sent. A notice without a boolean counts as lost.
  if (m_gameOverSent) return;
  m_gameOverSent = true;
  const bool win = !v.empty() && v[0].Get<bool>().value_or(false);
  Say(std::string("game over sent: ") + (win ? "won" : "lost"));
  AIParkourBattleManager::Instance()->GameOver({BattleGame::BattleResultInfo(LocalUuid(), win ? 1 : 0)});
}

void RaceStandIn::OnEndParkour2D(Values) {
  // A finish notice that comes before the race is over is ignored, and a repeated one does not
  // open the result panel again.
  if (!AIParkourBattleManager::Instance()->isGameOver || m_resultShown) return;
  m_resultShown = true;
  auto* ui = YarvGame::UIManager::Instance();
  ui->Close("AIParkourFightUI");
  ui->GetAsync("Parkour2DFightResult", nullptr, true, false, {Value(), Value(std::string("AIParkour"))});
  Say("the game server's finish shown: \"Parkour2DFightResult\" opened");
}

}  // namespace yarv
