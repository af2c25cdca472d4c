#include "app/SampleSurvival.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "app/BusWatch.h"
#include "app/FightExtraStates.h"
#include "app/RealTimeFrames.h"
#include "core/TypeRegistry.h"
#include "engine/Widgets.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightServe.h"
#include "fight/FightUnit.h"
#include "frame/Global.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "heroes/TeamLocalData.h"
#include "net/STClient.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "survival/YarvSTBattleGameState.h"
#include "survival/windows/SurTrainingResultUI.h"
#include "survival/windows/SurTrainingSearchEventUI.h"
#include "survival/windows/SurvivalTrainingGrid.h"
#include "survival/windows/SurTrainingBagUI.h"
#include "survival/windows/SurvivalTrainingMainUI.h"
#include "survival/windows/SurvivalTrainingRankUI.h"
#include "survival/windows/SurvivalTrainingReadyPageUI.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"

namespace yarv {

namespace {

constexpr int kFramesAfterLast = 10;
// Frames to wait for the event window of the last cell entered.
constexpr int kBattleWaitFrames = 120;

void Send(EEventKey key, std::vector<Value> values = {}) {
  EventCenter::Instance()->SendNotify(key, Values(values.data(), values.size()));
}
constexpr int kBattleFightFrames = 6000;

std::string StateName() {
  const auto& fsm = YarvFsm::GameRunFsm();
  auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state ? TypeRegistry::Of(typeid(*state)).shortName : std::string("none");
}

const char* StatusName(SurvivalTrainingManager::Status s) {
  static constexpr const char* kNames[] = {"Disconnected", "WaitingPlayerInfo", "Connecting",
                                           "Connected",    "Logining",          "Logined"};
  const auto i = static_cast<int>(s);
  return i >= 0 && i < 6 ? kNames[i] : "?";
}

const char* FlagName(SurvivalTraining::SurvivalTrainingNode::NodeShowFlag f) {
  static constexpr const char* kNames[] = {"Hide", "CanMove", "Blocked", "Open", "Show"};
  const auto i = static_cast<int>(f);
  return i >= 0 && i < 5 ? kNames[i] : "?";
}

// Frames to wait for a cell that was clicked open to be drawn open, for the battle state to be
// left once its result window's return was pressed, and for the next floor once the stairs'
// event was entered.
constexpr int kOpenWaitFrames = 240;
// The floors whose stairs the road takes before it asks for the exit.
constexpr int kFloorsPassed = 2;

bool IsBattleEvent(const DataBase::events::Row& row) {
  using SurvivalTraining::STEventType;
  const auto type = static_cast<STEventType>(row->type);
  return type == STEventType::EE_NORMALDUNGEON || type == STEventType::EE_ENLITEDUNGEON ||
         type == STEventType::EE_BOSSDUNGEON;
}

// The cost of the road from each cell to `stairs` on the 6 x 6 floor, the cell's own included:
// an unopened cell costs 1 and 10 more when its event is a battle not done (the road keeps to the
// fewest battles, then the fewest opens); an opened cell without a battle left costs nothing.
std::vector<int> RoadCosts(SurvivalTraining::ClientSurvivalTrainingData& cache, int32_t stairs) {
  constexpr int kSide = 6, kCells = kSide * kSide, kFar = 1 << 20;
  std::vector<int> cost(kCells, kFar), step(kCells, 1);
  for (const auto& cell : cache.CurMapGridInfo) {
    if (cell.id() < 0 || cell.id() >= kCells) continue;
    const auto row = cache.GetEventBaseInfoByID(cell.event_id());
    const bool battle = row && IsBattleEvent(row) && cell.status() != static_cast<int32_t>(SurvivalTraining::STGridState::EGS_COMPLETE);
    step[static_cast<size_t>(cell.id())] = cell.opened() && !battle ? 0 : 1 + (battle ? 10 : 0);
  }
  if (stairs < 0 || stairs >= kCells) return cost;
  // A cell's cost is its own step and the cheapest of the four beside it; 36 cells: relaxed until
  // nothing changes.
  cost[static_cast<size_t>(stairs)] = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < kCells; ++i) {
      if (i == stairs) continue;
      const int r = i / kSide, c = i % kSide;
      const int around[4][2] = {{r, c + 1}, {r, c - 1}, {r + 1, c}, {r - 1, c}};
      int best = kFar;
      for (const auto& [nr, nc] : around)
        if (nr >= 0 && nr < kSide && nc >= 0 && nc < kSide) best = std::min(best, cost[static_cast<size_t>(nr * kSide + nc)]);
      if (best < kFar && best + step[static_cast<size_t>(i)] < cost[static_cast<size_t>(i)]) {
        cost[static_cast<size_t>(i)] = best + step[static_cast<size_t>(i)];
        changed = true;
      }
    }
  }
  return cost;
}

// The stairs of the floor as the server drew it: the first cell whose event leads down.
const gorun::protobuf::S_MapGridInfo* StairsOf(SurvivalTraining::ClientSurvivalTrainingData& cache) {
  for (const auto& cell : cache.CurMapGridInfo)
    if (const auto row = cache.GetEventBaseInfoByID(cell.event_id());
        row && row->type == static_cast<int32_t>(SurvivalTraining::STEventType::EE_TONEXTLAYER))
      return &cell;
  return nullptr;
}

// The heroes a player without a stored survival team takes from the team picker.
constexpr size_t kPickedHeroes = 3;

// The team picker the ready page's start opens for a player with no stored team, answered as a
// player would: the first kPickedHeroes of the heroes it offers (the page's sorted list) put in
// the prepared team's slots in order, the picker closed and the start confirmed with the
// picker's key. What was picked.
std::string AnswerTeamPicker() {
  const auto offered = ClientRoleSyatemManeger::Instance()->GetSortCardList();
  std::string picked;
  int32_t slot = 0;
  for (const auto& card : offered) {
    if (!card || static_cast<size_t>(slot) >= kPickedHeroes) continue;
    TeamLocalData::Instance()->SetPos(TeamType::STDungeonTeamPrepare, card->Index, slot++);
    picked += (picked.empty() ? "" : ", ") + std::to_string(card->ID);
  }
  if (auto* ui = UIManager::Instance()) ui->Close(std::string(YarvGame::SurvivalTrainingReadyPageUI::kFormationWindow));
  Send(EEventKey::StartSurvival);
  return "team picker: no stored team; " + std::to_string(offered.size()) + " heroes offered, " +
         (picked.empty() ? std::string("none") : picked) + " picked, the start confirmed";
}

}  // namespace

bool RunSampleSurvival(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("survival: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  if (!YarvFsm::GameRunFsm()) {
    out("not in the game-run state; nothing entered");
    return false;
  }
  using Status = SurvivalTrainingManager::Status;
  auto* manager = SurvivalTrainingManager::Instance();
  auto* cache = SurvivalTraining::ClientSurvivalTrainingData::Instance();
  enum class Step { BaseInfo, ReadyPage, Ranking, Start, Bag, Running, Drop, Reconnected, Floor, Battle, BattleStart, BattleFight, BattleBack, Stairs, Exit, Done };
  Step step = Step::BaseInfo;
  int mainWindows = 0;
  auto& handOver = SurvivalTrainingManager::MainWindowMoveToFirstNode();
  const auto previousHandOver = handOver;
  handOver = [&](UIBase* window) {
    ++mainWindows;
    out(std::string("\"SurvivalTrainingMainUI\" ") + (window ? "opened" : "asked for") + ", MoveToFirstNode");
    if (previousHandOver) previousHandOver(window);
  };
  const OnLeave restoreHandOver([&] { handOver = previousHandOver; });
  // The ready page as the ready state opens it; answered once its load is over.
  struct PageWait {
    bool answered = false;
    engine::Ref<engine::Component> page;
  };
  const auto pageWait = std::make_shared<PageWait>();
  BusWatch bus;
  bus.On(EEventKey::OnCloseLoadingUI, [&](Values) { out("the loading panel is told to close (550)"); });
  bus.On(EEventKey::StartSurvival, [&](Values) { out("start asked for with the prepared team"); });
  // Leaving the battle: the game's own state change (the fight result's exit) brings the run back.
  bus.On(EEventKey::Go_To_Main_City, [&](Values) { out("the battle is left"); });
  int battleWait = 0;
  std::optional<int> doneFrame;
  // The board as last printed (empty until the window has one) and the walk's progress: the cell
  // clicked open and not yet drawn open, the frames it has waited, the battle cell it reached.
  std::vector<SurvivalTraining::SurvivalTrainingNode::NodeShowFlag> shown;
  int32_t clicked = -1;
  int openWait = 0;
  int32_t battleCell = -1;
  bool failed = false;
  int32_t floorBefore = 0;
  int floorsPassed = 0;
  int backWait = 0;
  int stairsWait = 0;
  bool stairsEntered = false;
  bool teamPicked = false;
  // The first open window of type W, or null.
  const auto openWindow = [&engine]<class W>(W*) -> W* {
    for (auto* w : engine.FindObjectsOfType<W>())
      if (w->uiState == UIState::Opened) return w;
    return nullptr;
  };
  const auto textOf = [](engine::Transform* t) {
    auto* label = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
    return label ? label->text : std::string("(none)");
  };
  auto mainWindow = [&]() -> SurvivalTraining::SurvivalTrainingMainUI* {
    for (auto* w : engine.FindObjectsOfType<SurvivalTraining::SurvivalTrainingMainUI>()) return w;
    return nullptr;
  };
  // Prints every cell whose display state changed since the last frame.
  auto printCells = [&] {
    auto* window = mainWindow();
    auto* grid = window ? window->nodesGrid() : nullptr;
    if (!grid) return;
    const auto& nodes = grid->Nodelist();
    if (shown.size() != nodes.size()) shown.assign(nodes.size(), SurvivalTraining::SurvivalTrainingNode::NodeShowFlag::Hide);
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (!nodes[i] || nodes[i]->ShowModel() == shown[i]) continue;
      out("cell " + std::to_string(i) + " " + FlagName(shown[i]) + " -> " + FlagName(nodes[i]->ShowModel()));
      shown[i] = nodes[i]->ShowModel();
    }
  };
  std::string lastState = StateName();
  Status lastStatus = manager->CurrentState();
  out(std::string("manager state ") + StatusName(lastStatus));
  out("base info asked for with the window");
  manager->OnRequirSurvivalBaseInfo(1);
  RealTimeFrames pace(engine);
  int frame = 0;
  for (; frame < maxFrames; ++frame) {
    if (failed || (doneFrame && frame - *doneFrame >= kFramesAfterLast)) break;
    const RealTimeFrames::Frame frameStep = pace.Begin();
    if (const std::string now = StateName(); now != lastState) {
      out("game-run state " + lastState + " -> " + now);
      lastState = now;
    }
    if (const Status now = manager->CurrentState(); now != lastStatus) {
      out(std::string("manager state ") + StatusName(lastStatus) + " -> " + StatusName(now));
      lastStatus = now;
    }
    printCells();
    // A run that has ended ends the road first, at any step from the run's start on and whatever
    // is still on screen; a battle that ended it is left by the game first.
    if (cache->m_NeedToShowFinish && step >= Step::Start && step < Step::Exit && lastState != "YarvSTBattleGameState") {
      out("the run has ended (score " + std::to_string(cache->m_NeedToShowFinish->score()) + "); the road ends here");
      manager->OnRequirSurvivalExit();
      step = Step::Exit;
      continue;
    }
    switch (step) {
      case Step::BaseInfo:
        if (lastState == "YarvSurvivalTrainReadyState") {
          auto* ui = UIManager::Instance();
          // The ready state opens the page of floor 0.
          const std::string page(YarvGame::SurvivalTrainingReadyPageUI::kWindowName);
          if (ui && cache->Floor < 1 && !ui->IsWinOpen(page)) break;
          out("season " + cache->SeasonTimeStr() + ", challenges " + std::to_string(cache->CurChanllengeCount) + "/" +
              std::to_string(cache->CurChanllengeCountMax) + ", floor " + std::to_string(cache->Floor));
          if (ui) {
            pageWait->answered = true;
            pageWait->page = engine::Ref<engine::Component>(ui->Get(page, false));
            step = Step::ReadyPage;
          } else {
            manager->OnRequirSurvivalStart();
            step = Step::Start;
          }
        }
        break;
      case Step::ReadyPage:
        if (pageWait->answered) {
          auto* page = dynamic_cast<YarvGame::SurvivalTrainingReadyPageUI*>(pageWait->page.get());
          if (page) {
            const auto text = [page](const char* path) {
              engine::Transform* t = page->GetTransform()->Find(path);
              auto* label = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
              return label ? label->text : std::string("(none)");
            };
            out("ready page: rank " + text("panel/Ranking/Text") + ", high score " + text("panel/HighScore/Text") +
                ", season ends in " + text("panel/ChallengeNum/Text"));
            out("ready page: rank pressed");
            page->OnClickRank();
            step = Step::Ranking;
          } else {
            out("no ready page; start asked for with the prepared team");
            manager->OnRequirSurvivalStart();
            step = Step::Start;
          }
        }
        break;
      case Step::Ranking:
        if (auto* rank = openWindow(static_cast<YarvGame::SurvivalTrainingRankUI*>(nullptr))) {
          std::string rows;
          for (engine::Transform* row : rank->List() ? rank->List()->Cells() : std::vector<engine::Transform*>{})
            rows += ", " + textOf(row->Find("name")) + " " + textOf(row->Find("point"));
          out("ranking: " + textOf(rank->GetTransform()->Find("bg/bg0/CommonBg/text")) + ", zone " +
              textOf(rank->GetTransform()->Find("ScrollRect/RankText")) + rows);
          if (auto* ui = UIManager::Instance()) ui->Close(std::string(YarvGame::SurvivalTrainingRankUI::kWindowName));
          auto* page = dynamic_cast<YarvGame::SurvivalTrainingReadyPageUI*>(pageWait->page.get());
          out("ready page: start pressed");
          if (page)
            page->OnClickStart();
          else
            manager->OnRequirSurvivalStart();
          step = Step::Start;
        }
        break;
      case Step::Start:
        if (!teamPicked && UIManager::Instance() &&
            UIManager::Instance()->IsWinOpen(std::string(YarvGame::SurvivalTrainingReadyPageUI::kFormationWindow))) {
          teamPicked = true;
          out(AnswerTeamPicker());
        }
        if (mainWindows == 1) {
          out("run on floor " + std::to_string(cache->CurFloor) + " with " + std::to_string(cache->CurMapGridInfo.size()) +
              " cells, " + std::to_string(cache->SurvivalAllcards ? cache->SurvivalAllcards->size() : 0) + " heroes, " +
              std::to_string(cache->m_lisBagInfos.size()) + " bag items");
          if (auto* ui = UIManager::Instance()) {
            ui->GetAsync(std::string(SurvivalTraining::SurTrainingBagUI::kWindowName), [](UIBase*) {});
            step = Step::Bag;
          } else {
            step = Step::Running;
          }
        }
        break;
      case Step::Bag:
        if (auto* bag = openWindow(static_cast<SurvivalTraining::SurTrainingBagUI*>(nullptr))) {
          const auto cells = [](engine::Transform* grid) {
            size_t all = 0, filled = 0;
            for (size_t i = 0; grid && i < grid->ChildCount(); ++i) {
              auto* cell = grid->Child(i)->Object()->GetComponent<YarvGame::UI::STBagUIItem>();
              if (!cell || !grid->Child(i)->Object()->ActiveSelf()) continue;
              ++all;
              filled += cell->GetItemInfo() ? 1 : 0;
            }
            return std::to_string(all) + " (" + std::to_string(filled) + " filled)";
          };
          const auto shown = [&bag](const char* path) {
            engine::Transform* t = bag->GetTransform()->Find(path);
            return t && t->Object()->ActiveInHierarchy();
          };
          out("bag: equipment cells " + cells(bag->EquipGrid()) + ", relic cells " + cells(bag->RelicGrid()) +
              ", selected \"" + textOf(bag->GetTransform()->Find("ItemInfoPanel/Item/title/name")) + "\"" +
              (shown("ItemInfoPanel/btnEquip") ? " with the equip button" : "") +
              (shown("ItemInfoPanel/btnRemoveEquip") ? " with the unequip button" : ""));
          if (auto* ui = UIManager::Instance()) ui->Close(std::string(SurvivalTraining::SurTrainingBagUI::kWindowName));
          step = Step::Running;
        }
        break;
      case Step::Running:
        if (auto* client = manager->Client()) {
          out("the link drops");
          client->close();
          step = Step::Drop;
        }
        break;
      case Step::Drop:
        if (mainWindows == 2) {
          out("logged in again after the drop");
          step = Step::Reconnected;
        }
        break;
      case Step::Reconnected:
        if (!mainWindow()) break;
        out("playing floor " + std::to_string(cache->CurFloor));
        step = Step::Floor;
        break;
      case Step::Floor: {
        // The road as the server drew the floor: from the opened cells to the stairs, each cell on
        // it clicked open in turn (the fewest battles first), each battle that an opened cell holds
        // fought, then the stairs' cell clicked, which enters its event.
        using Flag = SurvivalTraining::SurvivalTrainingNode::NodeShowFlag;
        auto* window = mainWindow();
        auto* grid = window ? window->nodesGrid() : nullptr;
        if (!grid) break;
        if (clicked >= 0) {
          auto* node = grid->NodeAt(clicked);
          const auto* record = cache->GetGridInfoByID(clicked);
          if (node && node->ShowModel() == Flag::Open) {
            clicked = -1;
          } else if (!manager->isWaitReceiveMove && !(record && record->opened())) {
            // The open's answer came and the cell stayed closed: the server refused it.
            out("cell " + std::to_string(clicked) + ": the server refused to open it");
            failed = true;
            break;
          } else if (++openWait >= kOpenWaitFrames) {
            out("cell " + std::to_string(clicked) + " was not opened");
            failed = true;
            break;
          } else {
            break;
          }
        }
        if (manager->isWaitReceiveMove) break;
        battleCell = -1;
        for (const auto& ref : grid->Nodelist()) {
          auto* node = ref.get();
          if (node && node->ShowModel() == Flag::Open && node->IsFightNode()) {
            battleCell = node->Index();
            break;
          }
        }
        if (battleCell >= 0) {
          battleWait = 0;
          step = Step::Battle;
          break;
        }
        const auto* stairs = StairsOf(*cache);
        if (!stairs) {
          out("no stairs on floor " + std::to_string(cache->CurFloor) + "; exit asked for");
          manager->OnRequirSurvivalExit();
          step = Step::Exit;
          break;
        }
        auto* stairsNode = grid->NodeAt(stairs->id());
        // An opened cell without a battle beside the stairs (of the four beside it on the 6 x 6 floor).
        bool besideOpen = false;
        if (stairsNode) {
          const int32_t r = stairsNode->Row(), c = stairsNode->Col();
          const int32_t around[4][2] = {{r, c + 1}, {r, c - 1}, {r + 1, c}, {r - 1, c}};
          for (const auto& [nr, nc] : around) {
            auto* n = nr >= 0 && nr < 6 && nc >= 0 && nc < 6 ? grid->NodeAt(nr * 6 + nc) : nullptr;
            besideOpen = besideOpen || (n && n->ShowModel() == Flag::Open && !n->IsFightNode());
          }
        }
        if (stairsNode && besideOpen) {
          floorBefore = cache->CurFloor;
          stairsWait = 0;
          // A click on a cell shown from afar opens it and enters its event; on one merely
          // reachable it only opens it.
          stairsEntered = stairsNode->ShowModel() != Flag::CanMove;
          out("click on cell " + std::to_string(stairs->id()) + " to enter its event (the stairs)");
          stairsNode->OnClickEvent(nullptr, Value(stairs->id()));
          step = Step::Stairs;
          break;
        }
        const std::vector<int> cost = RoadCosts(*cache, stairs->id());
        SurvivalTraining::SurvivalTrainingNode* next = nullptr;
        for (const auto& ref : grid->Nodelist()) {
          auto* node = ref.get();
          if (!node || node->ShowModel() != Flag::CanMove || node->Index() < 0 ||
              node->Index() >= static_cast<int32_t>(cost.size()))
            continue;
          if (!next || cost[static_cast<size_t>(node->Index())] < cost[static_cast<size_t>(next->Index())]) next = node;
        }
        if (!next) {
          out("no cell left to open on the road to the stairs at cell " + std::to_string(stairs->id()));
          failed = true;
          break;
        }
        clicked = next->Index();
        openWait = 0;
        out("click on cell " + std::to_string(clicked));
        next->OnClickEvent(nullptr, Value(clicked));
        break;
      }
      case Step::Battle: {
        // The event window of the last cell entered: its battle is challenged.
        auto* ui = UIManager::Instance();
        auto* event = ui && ui->IsWinOpen(std::string(SurvivalTraining::SurTrainingSearchEventUI::kWindowName))
                          ? ui->Get<SurvivalTraining::SurTrainingSearchEventUI>(
                                std::string(SurvivalTraining::SurTrainingSearchEventUI::kWindowName), false)
                          : nullptr;
        if (!event || !event->EventInfo()) {
          // A click on the open cell enters its event.
          if (battleWait++ == 0) {
            auto* window = mainWindow();
            auto* node = window ? window->GetNode(battleCell) : nullptr;
            if (node) {
              out("click on cell " + std::to_string(battleCell) + " to enter its event");
              node->OnClickEvent(nullptr, Value(battleCell));
            }
          }
          if (battleWait < kBattleWaitFrames) break;
          out("no event window open at cell " + std::to_string(battleCell) + "; no battle fought");
          failed = true;
          break;
        }
        const auto& row = *event->EventInfo();
        engine::Transform* pal = event->GetTransform()->Find("battlePal");
        engine::Transform* grid = pal ? pal->Find("GorunGrid") : nullptr;
        engine::Transform* sweep = pal ? pal->Find("SweepBtn") : nullptr;
        out("event window \"" + row.ShowTitle + "\" at cell " + std::to_string(event->GridID()) + ": " +
            std::to_string(grid ? grid->ChildCount() : 0) + " monster cells, team power " + std::to_string(cache->TotalFC()) +
            " against " + std::to_string(row.dungeonFC) + ", sweep " +
            (sweep && sweep->Object()->ActiveSelf() ? "shown" : "hidden") + "; challenge pressed");
        event->OnClickChanllenge(nullptr, Value());
        step = Step::BattleStart;
        break;
      }
      case Step::BattleStart: {
        if (lastState != "YarvSTBattleGameState") break;
        const auto& fsm = YarvFsm::GameRunFsm();
        auto* battle = fsm ? dynamic_cast<YarvSTBattleGameState*>(fsm->CurrentState()) : nullptr;
        if (!battle || battle->CurrentStep() != FightStep::FightPrepare) break;
        const auto start = cache->stBattleInfo;
        out("battle start answered: dungeon " + std::to_string(start.dungeon_id()) + ", " +
            std::to_string(start.a_cards_size()) + " own records; the battle state's fight is ready: auto fight on "
            "at double speed, start pressed");
        if (const auto& session = battle->newFightcontroller; session && session->core)
          out("fight: extra passive states on the player's heroes (the run's buffs and worn items): " +
              FightExtraStatesText(*session->core));
        // The fight panel's auto button pressed twice: auto fight, then at double speed (the road
        // fights every battle on its way).
        Send(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
        Send(EEventKey::CSE_FromUI_ChangeSpeedUpState, {Value(2.0f)});
        Send(EEventKey::FightFromUI);
        battleWait = 0;
        step = Step::BattleFight;
        break;
      }
      case Step::BattleFight: {
        auto* ui = UIManager::Instance();
        const std::string name(SurvivalTraining::SurTrainingBattleResultUI::kWindowName);
        auto* result = ui && ui->IsWinOpen(name) ? ui->Get<SurvivalTraining::SurTrainingBattleResultUI>(name, false) : nullptr;
        if (!result) {
          if (++battleWait < kBattleFightFrames) break;
          out("no battle result window opened");
          failed = true;
          break;
        }
        engine::Transform* root = result->GetTransform();
        engine::Transform* win = root->Find("left/effectwin");
        engine::Transform* lose = root->Find("left/effectlose");
        if (!(win && win->Object()->ActiveSelf()) && !(lose && lose->Object()->ActiveSelf())) break;  // still filling
        const auto text = [root](const char* path) {
          engine::Transform* t = root->Find(path);
          auto* label = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
          return label ? label->text : std::string("(none)");
        };
        out("fight: ended, result " + std::string(win && win->Object()->ActiveSelf() ? "Win" : "not won") +
            "; finish sent with " + std::to_string(DungeonFightRecord::Instance()->TeamEnemy.size()) + " enemy records");
        out(std::string("battle result window: ") + (win && win->Object()->ActiveSelf() ? "won" : "lost") + ", \"" +
            text("right/loseTitle/Text") + "\", willpower " + text("right/loseInfo/text") + " " + text("right/loseInfo/text1") +
            "; return pressed");
        if (engine::Transform* back = root->Find("right/returnBtn"))
          if (auto* click = back->Object()->GetComponent<ClickListener>()) click->OnListenerInvoke();
        backWait = 0;
        step = Step::BattleBack;
        break;
      }
      case Step::BattleBack:
        // The game leaves the battle state itself; a run the battle ended has no floor to go on.
        if (lastState == "YarvSTBattleGameState" || !mainWindow()) {
          if (++backWait < kOpenWaitFrames) break;
          out("the battle was not left: the game-run state is " + lastState);
          failed = true;
          break;
        }
        out("back on floor " + std::to_string(cache->CurFloor) + " after the battle");
        step = Step::Floor;
        break;
      case Step::Stairs:
        if (cache->CurFloor == floorBefore) {
          // A stairs' cell drawn closed (not shown from afar) is only opened by its click: the
          // click on it open enters its event.
          auto* window = mainWindow();
          const auto* stairs = StairsOf(*cache);
          auto* node = window && window->nodesGrid() && stairs ? window->nodesGrid()->NodeAt(stairs->id()) : nullptr;
          if (node && stairsWait > 0 && !manager->isWaitReceiveMove &&
              node->ShowModel() == SurvivalTraining::SurvivalTrainingNode::NodeShowFlag::Open && !stairsEntered) {
            stairsEntered = true;
            out("click on cell " + std::to_string(stairs->id()) + " to enter its event (the stairs)");
            node->OnClickEvent(nullptr, Value(stairs->id()));
          }
          if (++stairsWait < kOpenWaitFrames) break;
          out("floor " + std::to_string(floorBefore) + ": the next floor was not drawn after the stairs' event");
          failed = true;
          break;
        }
        ++floorsPassed;
        out("floor " + std::to_string(cache->CurFloor) + " drawn from cell " +
            std::to_string(mainWindow() && mainWindow()->nodesGrid() && mainWindow()->nodesGrid()->StartPointOfFloor
                               ? mainWindow()->nodesGrid()->StartPointOfFloor->Index()
                               : -1));
        if (floorsPassed < kFloorsPassed) {
          clicked = -1;
          step = Step::Floor;
          break;
        }
        out("exit asked for on floor " + std::to_string(cache->CurFloor));
        manager->OnRequirSurvivalExit();
        step = Step::Exit;
        break;
      case Step::Exit:
        if (!manager->Client() && manager->CurrentState() == Status::Disconnected) {
          out("the survival connection is stopped");
          step = Step::Done;
          doneFrame = frame;
        }
        break;
      case Step::Done:
        break;
    }
  }
  if (step != Step::Done) out("stopped before the exit was answered");
  return step == Step::Done;
}

}  // namespace yarv
