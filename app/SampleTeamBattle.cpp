#include "app/SampleTeamBattle.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/RunBudget.h"
#include "fight/BattleManager.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightData.h"
#include "fight/FightModeSlots.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "fight/TeamBattleFightServe.h"
#include "frame/CoroutineTool.h"
#include "tables/DungeonTables.h"

namespace yarv {

namespace {

constexpr int32_t kSampleDungeon = 1103;

// Ends each handed-over action on the next frame.
class HeadlessTeamClient : public FightClient {
 public:
  void OnReciveParseAction(const PerformanceActionPtr& action) override {
    last = action->GetActionType();
    pending = true;
  }
  void Execute() override {
    if (!pending) return;
    pending = false;
    OnOneActionEnd(last);
  }
  std::string last;
  bool pending = false;
};

class HeadlessTeamBattle : public TeamBattleFightServe {
 public:
  HeadlessTeamBattle() { CreateClient(); }
  void CreateClient() override { fightClient = std::make_shared<HeadlessTeamClient>(); }
};

struct Seat {
  std::string uuid;
  std::shared_ptr<BattleManager> manager;
  std::unique_ptr<HeadlessTeamBattle> serve;
};

// The engine as a turn leaves it: round, groups, dead list and every unit's life and power.
std::string EngineText(TeamBattleFightServe& s) {
  std::string out = "round " + std::to_string(s.core->Round()) + " groups " + std::to_string(s.core->groupIndex) + " dead";
  for (int32_t d : s.core->deadList) out += " " + std::to_string(d);
  for (auto* team : {&s.core->teamPlayer, &s.core->teamEnemy})
    for (const auto& u : *team)
      if (u) out += " " + std::to_string(u->index) + ":" + std::to_string(u->life) + "/" + std::to_string(u->power);
  return out;
}

// What no record carries and the clients must still agree on: every unit's life, the states on
// each unit with their life counters, and the morale.
std::string LifeAndStates(TeamBattleFightServe& s) {
  std::string out = "morale " + std::to_string(s.core->curMorale()) + ", life";
  for (auto* team : {&s.core->teamPlayer, &s.core->teamEnemy})
    for (const auto& u : *team)
      if (u) out += " " + std::to_string(u->index) + ":" + std::to_string(u->life);
  out += ", states";
  const auto records = FightStateManager::Instance()->GetDungeonRecordData(s.core->FightUniqueID());
  if (records.empty()) out += " none";
  for (const auto& [unit, list] : records)
    for (const auto& st : list)
      out += " " + std::to_string(unit) + ":" + std::to_string(st.StateID) + "(" + std::to_string(st.LifeCounter) + ")";
  return out;
}

}  // namespace

bool RunSampleTeamBattle(engine::Engine& engine, const std::string& host, uint16_t port,
                         const std::function<void(const std::string&)>& print, int maxFrames, double seconds) {
  CoroutineTool::Instance();
  FightStateManager::Instance();
  FightSkillManager::Instance();
  if (!FightModeSlots::ActivityDungeonId()) FightModeSlots::ActivityDungeonId() = [] { return std::optional<int32_t>(); };
  if (!FightModeSlots::ExtraBuff()) FightModeSlots::ExtraBuff() = [](bool) { return std::vector<int32_t>(); };
  DungeonFightRecord::Instance()->InitData();

  auto* dungeons = DataBase::dungeons::Instance();
  const auto row = dungeons ? dungeons->GetData(kSampleDungeon) : nullptr;
  if (!row) {
    print("  team battle: no sample dungeon " + std::to_string(kSampleDungeon));
    return false;
  }
  auto* data = engine.CreateObject(std::string(FightData::kObjectName))->AddComponent<FightData>();
  DungeonFightDataLoad::Instance()->FillFightData(*data, *row);
  std::shared_ptr<Dungeon::DAFightArea> area;
  for (const auto& action : data->dungeonActions.value_or(std::vector<std::shared_ptr<Dungeon::Action>>{}))
    if ((area = std::dynamic_pointer_cast<Dungeon::DAFightArea>(action))) break;
  if (!area) {
    print("  team battle: the sample dungeon has no fight area");
    return false;
  }

  std::vector<Seat> seats(3);
  std::map<int32_t, std::string> owners;
  size_t next = 0;
  for (const auto& hero : data->heroes)
    if (hero) owners[hero->serverIndex] = "p" + std::to_string(next++ % seats.size() + 1);
  for (const auto& [index, owner] : owners) print("  team battle: hero " + std::to_string(index) + " belongs to " + owner);

  // What each host sent, by battle round, and whether every replay matched it.
  std::map<int32_t, std::string> sent;
  bool agreed = true;
  for (size_t i = 0; i < seats.size(); ++i) {
    auto& s = seats[i];
    s.uuid = "p" + std::to_string(i + 1);
    s.manager = std::make_shared<BattleManager>();
    s.manager->mLocalPlayerUUID = s.uuid;
    (void)s.manager->StartBattleNetWork(host, port);  // the login goes out once the link is up
    s.serve = std::make_unique<HeadlessTeamBattle>();
    s.serve->mBattleManager = s.manager.get();
    s.serve->mFightUniqueID = static_cast<int32_t>(i) + 1;
    s.serve->Open();
    s.serve->OnGetFightData(data->heroes, area, owners, 30, -1, -1);
    s.serve->FightPrepare();
    s.serve->FightStartFighting();
    Seat* self = &s;
    s.serve->SendRoundData = [self, &sent, &print](int32_t round, const std::string& player, const std::vector<uint8_t>& bytes) {
      sent[round] = EngineText(*self->serve);
      // The enemies' turn is recorded under the seat that hosts it, a player's turn under the player.
      print("  team battle: round " + std::to_string(round) + " played by " + self->uuid + " recorded under " +
            (player.empty() ? std::string("nobody") : player) + ", " + std::to_string(bytes.size()) + " bytes: " +
            sent[round]);
      return self->manager->SendRoundData(round, player, bytes);
    };
    if (auto* client = s.manager->Client())
      client->OnRoundData.Add(engine::Delegate<int32_t, std::string, std::vector<uint8_t>>::Lambda(
          [self, &sent, &print, &agreed](int32_t round, std::string, std::vector<uint8_t>) {
            const std::string mine = EngineText(*self->serve);
            const bool same = sent.contains(round) && sent[round] == mine;
            agreed = agreed && same;
            print("  team battle: round " + std::to_string(round) + " replayed on " + self->uuid +
                  (same ? ", the same engine" : ", A DIFFERENT engine: " + mine));
          }));
  }

  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  auto all = [&](const std::function<bool(Seat&)>& pred) { return std::all_of(seats.begin(), seats.end(), pred); };
  bool loaded = false;
  int frame = 0;
  // The links' ping clock is the engine's unscaled time: frames advance it by the real time they
  // took (at most 1/30 s), as a client's frames would.
  auto last = std::chrono::steady_clock::now();
  for (; frame < maxFrames && std::chrono::steady_clock::now() < end && RunBudget::Signal() == 0; ++frame) {
    if (all([](Seat& s) { return s.serve->GetFightResult() != FightResult::StillFight; })) break;
    const auto now = std::chrono::steady_clock::now();
    engine.Step(std::min(1.0f / 30, std::chrono::duration<float>(now - last).count()));
    last = now;
    if (!loaded && all([](Seat& s) { return s.manager->mGameInfo != nullptr; })) {
      loaded = true;
      print("  team battle: the room has described the game; every client reports it loaded");
      for (auto& s : seats) (void)s.manager->GameLoaded();
    }
    for (auto& s : seats) {
      s.manager->Execute();
      auto& serve = *s.serve;
      serve.Update();
      // The host's heroes act as the automatic fight would.
      if (serve.core && serve.IsHosting() && !serve.isPerformance && serve.core->GetOneUnitByFilter(PlayerCanAction())) {
        serve.AutoFight();
        serve.core->CheckOnActionEnd();
      }
    }
    std::this_thread::yield();
  }
  const FightResult result = seats[0].serve->GetFightResult();
  bool same = true;
  for (auto& s : seats) {
    same = same && s.serve->GetFightResult() == result;
    print("  team battle: " + s.uuid + " result " + std::string(FightResultName(s.serve->GetFightResult())));
  }
  print("  team battle: ended after " + std::to_string(frame) + " frames, " + std::to_string(sent.size()) + " turns");
  const std::string shown = LifeAndStates(*seats[0].serve);
  bool alike = true;
  for (auto& s : seats) {
    const std::string mine = LifeAndStates(*s.serve);
    alike = alike && mine == shown;
    print("  team battle: " + s.uuid + " " + mine);
  }
  print(alike ? "  team battle: the three clients agree on life, states and morale"
              : "  team battle: THE CLIENTS DISAGREE on life, states or morale");
  for (auto& s : seats) {
    s.serve->Close();
    s.serve.reset();
    s.manager->ClearData();
  }
  return result != FightResult::StillFight && same && agreed && alike && !sent.empty();
}

}  // namespace yarv
