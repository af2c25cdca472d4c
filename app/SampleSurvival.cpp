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
// Frames to wait for the event window of the last cell entered, and between two taps on its cell
// (an answer of the return that comes late closes every window, one on its way too, as a player
// would see and tap again).
constexpr int kBattleWaitFrames = 120;
constexpr int kTapAgainFrames = 40;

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

// The label's text of `t`, or "(none)".
std::string TextOf(engine::Transform* t) {
  auto* label = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return label ? label->text : std::string("(none)");
}

// The road, one step at a time: each frame prints what changed (the game-run state, the
// manager's state, the cells) and lets the current step go on.
class SurvivalRoad {
 public:
  SurvivalRoad(engine::Engine& engine, const std::function<void(const std::string&)>& print);
  bool Walk(int maxFrames);

 private:
  using Status = SurvivalTrainingManager::Status;
  using Flag = SurvivalTraining::SurvivalTrainingNode::NodeShowFlag;
  enum class Step { BaseInfo, ReadyPage, Ranking, Start, Bag, Running, Drop, Reconnected, Floor, Battle, BattleStart, BattleFight, BattleBack, Stairs, Exit, Done };

  void Out(const std::string& line) const {
    m_print("survival: frame " + std::to_string(m_engine.Time().frameCount) + ": " + line);
  }
  // The first open window of type W, or null.
  template <class W>
  W* OpenWindow() const {
    for (auto* w : m_engine.FindObjectsOfType<W>())
      if (w->uiState == UIState::Opened) return w;
    return nullptr;
  }
  SurvivalTraining::SurvivalTrainingMainUI* MainWindow() const {
    for (auto* w : m_engine.FindObjectsOfType<SurvivalTraining::SurvivalTrainingMainUI>()) return w;
    return nullptr;
  }
  void ShowChanges();
  void PrintCells();
  void Advance(int frame);
  void BaseInfo();
  void ReadyPage();
  void Ranking();
  void Start();
  void Bag();
  void Floor();
  bool OpenAnswered(SurvivalTraining::SurvivalTrainingGrid& grid);
  bool EnterStairs(SurvivalTraining::SurvivalTrainingGrid& grid, const gorun::protobuf::S_MapGridInfo& stairs);
  void OpenNextCell(SurvivalTraining::SurvivalTrainingGrid& grid, const gorun::protobuf::S_MapGridInfo& stairs);
  void Battle();
  void BattleStart();
  void BattleFight();
  void BattleBack();
  void Stairs();
  void Fail(const std::string& why) {
    Out(why);
    m_failed = true;
  }

  engine::Engine& m_engine;
  const std::function<void(const std::string&)>& m_print;
  SurvivalTrainingManager* m_manager = SurvivalTrainingManager::Instance();
  SurvivalTraining::ClientSurvivalTrainingData* m_cache = SurvivalTraining::ClientSurvivalTrainingData::Instance();
  Step m_step = Step::BaseInfo;
  int m_mainWindows = 0;
  std::function<void(UIBase*)>& m_handOver = SurvivalTrainingManager::MainWindowMoveToFirstNode();
  const std::function<void(UIBase*)> m_previousHandOver = m_handOver;
  OnLeave m_restoreHandOver{[this] { m_handOver = m_previousHandOver; }};
  // The ready page as the ready state opens it; answered once its load is over.
  engine::Ref<engine::Component> m_page;
  bool m_pageAnswered = false;
  BusWatch m_bus;
  int m_battleWait = 0;
  std::optional<int> m_doneFrame;
  // The board as last printed (empty until the window has one) and the walk's progress: the cell
  // clicked open and not yet drawn open, the frames it has waited, the battle cell it reached.
  std::vector<Flag> m_shown;
  int32_t m_clicked = -1;
  int m_openWait = 0;
  int32_t m_battleCell = -1;
  bool m_failed = false;
  int32_t m_floorBefore = 0;
  int m_floorsPassed = 0;
  int m_backWait = 0;
  int m_stairsWait = 0;
  bool m_stairsEntered = false;
  bool m_teamPicked = false;
  std::string m_lastState = StateName();
  Status m_lastStatus = Status::Disconnected;
};

SurvivalRoad::SurvivalRoad(engine::Engine& engine, const std::function<void(const std::string&)>& print)
    : m_engine(engine), m_print(print) {
  m_handOver = [this](UIBase* window) {
    ++m_mainWindows;
    Out(std::string("\"SurvivalTrainingMainUI\" ") + (window ? "opened" : "asked for") + ", MoveToFirstNode");
    if (m_previousHandOver) m_previousHandOver(window);
  };
  m_bus.On(EEventKey::OnCloseLoadingUI, [this](Values) { Out("the loading panel is told to close (550)"); });
  m_bus.On(EEventKey::StartSurvival, [this](Values) { Out("start asked for with the prepared team"); });
  // Leaving the battle: the game's own state change (the fight result's exit) brings the run back.
  m_bus.On(EEventKey::Go_To_Main_City, [this](Values) { Out("the battle is left"); });
  m_lastStatus = m_manager->CurrentState();
}

bool SurvivalRoad::Walk(int maxFrames) {
  Out(std::string("manager state ") + StatusName(m_lastStatus));
  Out("base info asked for with the window");
  m_manager->OnRequirSurvivalBaseInfo(1);
  RealTimeFrames pace(m_engine);
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (m_failed || (m_doneFrame && frame - *m_doneFrame >= kFramesAfterLast)) break;
    const RealTimeFrames::Frame frameStep = pace.Begin();
    ShowChanges();
    // A run that has ended ends the road first, at any step from the run's start on and whatever
    // is still on screen; a battle that ended it is left by the game first.
    if (m_cache->m_NeedToShowFinish && m_step >= Step::Start && m_step < Step::Exit &&
        m_lastState != "YarvSTBattleGameState") {
      Out("the run has ended (score " + std::to_string(m_cache->m_NeedToShowFinish->score()) + "); the road ends here");
      m_manager->OnRequirSurvivalExit();
      m_step = Step::Exit;
      continue;
    }
    Advance(frame);
  }
  if (m_step != Step::Done) Out("stopped before the exit was answered");
  return m_step == Step::Done;
}

void SurvivalRoad::ShowChanges() {
  if (const std::string now = StateName(); now != m_lastState) {
    Out("game-run state " + m_lastState + " -> " + now);
    m_lastState = now;
  }
  if (const Status now = m_manager->CurrentState(); now != m_lastStatus) {
    Out(std::string("manager state ") + StatusName(m_lastStatus) + " -> " + StatusName(now));
    m_lastStatus = now;
  }
  PrintCells();
}

// Prints every cell whose display state changed since the last frame.
void SurvivalRoad::PrintCells() {
  auto* window = MainWindow();
  auto* grid = window ? window->nodesGrid() : nullptr;
  if (!grid) return;
  const auto& nodes = grid->Nodelist();
  if (m_shown.size() != nodes.size()) m_shown.assign(nodes.size(), Flag::Hide);
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i] || nodes[i]->ShowModel() == m_shown[i]) continue;
    Out("cell " + std::to_string(i) + " " + FlagName(m_shown[i]) + " -> " + FlagName(nodes[i]->ShowModel()));
    m_shown[i] = nodes[i]->ShowModel();
  }
}

void SurvivalRoad::Advance(int frame) {
  switch (m_step) {
    case Step::BaseInfo: return BaseInfo();
    case Step::ReadyPage: return ReadyPage();
    case Step::Ranking: return Ranking();
    case Step::Start: return Start();
    case Step::Bag: return Bag();
    case Step::Running:
      if (auto* client = m_manager->Client()) {
        Out("the link drops");
        client->close();
        m_step = Step::Drop;
      }
      return;
    case Step::Drop:
      if (m_mainWindows == 2) {
        Out("logged in again after the drop");
        m_step = Step::Reconnected;
      }
      return;
    case Step::Reconnected:
      if (!MainWindow()) return;
      Out("playing floor " + std::to_string(m_cache->CurFloor));
      m_step = Step::Floor;
      return;
    case Step::Floor: return Floor();
    case Step::Battle: return Battle();
    case Step::BattleStart: return BattleStart();
    case Step::BattleFight: return BattleFight();
    case Step::BattleBack: return BattleBack();
    case Step::Stairs: return Stairs();
    case Step::Exit:
      if (!m_manager->Client() && m_manager->CurrentState() == Status::Disconnected) {
        Out("the survival connection is stopped");
        m_step = Step::Done;
        m_doneFrame = frame;
      }
      return;
    case Step::Done: return;
  }
}

void SurvivalRoad::BaseInfo() {
  if (m_lastState != "YarvSurvivalTrainReadyState") return;
  auto* ui = UIManager::Instance();
  // The ready state opens the page of floor 0.
  const std::string page(YarvGame::SurvivalTrainingReadyPageUI::kWindowName);
  if (ui && m_cache->Floor < 1 && !ui->IsWinOpen(page)) return;
  Out("season " + m_cache->SeasonTimeStr() + ", challenges " + std::to_string(m_cache->CurChanllengeCount) + "/" +
      std::to_string(m_cache->CurChanllengeCountMax) + ", floor " + std::to_string(m_cache->Floor));
  if (ui) {
    m_pageAnswered = true;
    m_page = engine::Ref<engine::Component>(ui->Get(page, false));
    m_step = Step::ReadyPage;
  } else {
    m_manager->OnRequirSurvivalStart();
    m_step = Step::Start;
  }
}

void SurvivalRoad::ReadyPage() {
  if (!m_pageAnswered) return;
  auto* page = dynamic_cast<YarvGame::SurvivalTrainingReadyPageUI*>(m_page.get());
  if (!page) {
    Out("no ready page; start asked for with the prepared team");
    m_manager->OnRequirSurvivalStart();
    m_step = Step::Start;
    return;
  }
  const auto text = [page](const char* path) { return TextOf(page->GetTransform()->Find(path)); };
  Out("ready page: rank " + text("panel/Ranking/Text") + ", high score " + text("panel/HighScore/Text") +
      ", season ends in " + text("panel/ChallengeNum/Text"));
  Out("ready page: rank pressed");
  page->OnClickRank();
  m_step = Step::Ranking;
}

void SurvivalRoad::Ranking() {
  auto* rank = OpenWindow<YarvGame::SurvivalTrainingRankUI>();
  if (!rank) return;
  std::string rows;
  for (engine::Transform* row : rank->List() ? rank->List()->Cells() : std::vector<engine::Transform*>{})
    rows += ", " + TextOf(row->Find("name")) + " " + TextOf(row->Find("point"));
  Out("ranking: " + TextOf(rank->GetTransform()->Find("bg/bg0/CommonBg/text")) + ", zone " +
      TextOf(rank->GetTransform()->Find("ScrollRect/RankText")) + rows);
  if (auto* ui = UIManager::Instance()) ui->Close(std::string(YarvGame::SurvivalTrainingRankUI::kWindowName));
  auto* page = dynamic_cast<YarvGame::SurvivalTrainingReadyPageUI*>(m_page.get());
  Out("ready page: start pressed");
  if (page)
    page->OnClickStart();
  else
    m_manager->OnRequirSurvivalStart();
  m_step = Step::Start;
}

void SurvivalRoad::Start() {
  if (!m_teamPicked && UIManager::Instance() &&
      UIManager::Instance()->IsWinOpen(std::string(YarvGame::SurvivalTrainingReadyPageUI::kFormationWindow))) {
    m_teamPicked = true;
    Out(AnswerTeamPicker());
  }
  if (m_mainWindows != 1) return;
  Out("run on floor " + std::to_string(m_cache->CurFloor) + " with " + std::to_string(m_cache->CurMapGridInfo.size()) +
      " cells, " + std::to_string(m_cache->SurvivalAllcards ? m_cache->SurvivalAllcards->size() : 0) + " heroes, " +
      std::to_string(m_cache->m_lisBagInfos.size()) + " bag items");
  if (auto* ui = UIManager::Instance()) {
    ui->GetAsync(std::string(SurvivalTraining::SurTrainingBagUI::kWindowName), [](UIBase*) {});
    m_step = Step::Bag;
  } else {
    m_step = Step::Running;
  }
}

void SurvivalRoad::Bag() {
  auto* bag = OpenWindow<SurvivalTraining::SurTrainingBagUI>();
  if (!bag) return;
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
  Out("bag: equipment cells " + cells(bag->EquipGrid()) + ", relic cells " + cells(bag->RelicGrid()) +
      ", selected \"" + TextOf(bag->GetTransform()->Find("ItemInfoPanel/Item/title/name")) + "\"" +
      (shown("ItemInfoPanel/btnEquip") ? " with the equip button" : "") +
      (shown("ItemInfoPanel/btnRemoveEquip") ? " with the unequip button" : ""));
  if (auto* ui = UIManager::Instance()) ui->Close(std::string(SurvivalTraining::SurTrainingBagUI::kWindowName));
  m_step = Step::Running;
}

// The road as the server drew the floor: from the opened cells to the stairs, each cell on it
// clicked open in turn (the fewest battles first), each battle that an opened cell holds fought,
// then the stairs' cell clicked, which enters its event.
void SurvivalRoad::Floor() {
  auto* window = MainWindow();
  auto* grid = window ? window->nodesGrid() : nullptr;
  if (!grid) return;
  if (m_clicked >= 0 && !OpenAnswered(*grid)) return;
  if (m_manager->isWaitReceiveMove) return;
  m_battleCell = -1;
  for (const auto& ref : grid->Nodelist()) {
    auto* node = ref.get();
    if (node && node->ShowModel() == Flag::Open && node->IsFightNode()) {
      m_battleCell = node->Index();
      break;
    }
  }
  if (m_battleCell >= 0) {
    m_battleWait = 0;
    m_step = Step::Battle;
    return;
  }
  const auto* stairs = StairsOf(*m_cache);
  if (!stairs) {
    Out("no stairs on floor " + std::to_string(m_cache->CurFloor) + "; exit asked for");
    m_manager->OnRequirSurvivalExit();
    m_step = Step::Exit;
    return;
  }
  if (!EnterStairs(*grid, *stairs)) OpenNextCell(*grid, *stairs);
}

// The cell clicked open: true once it is drawn open; false while its answer is awaited or when
// the server refused it or it never opened (the road then fails).
bool SurvivalRoad::OpenAnswered(SurvivalTraining::SurvivalTrainingGrid& grid) {
  auto* node = grid.NodeAt(m_clicked);
  const auto* record = m_cache->GetGridInfoByID(m_clicked);
  if (node && node->ShowModel() == Flag::Open) {
    m_clicked = -1;
    return true;
  }
  if (!m_manager->isWaitReceiveMove && !(record && record->opened())) {
    // The open's answer came and the cell stayed closed: the server refused it.
    Fail("cell " + std::to_string(m_clicked) + ": the server refused to open it");
  } else if (++m_openWait >= kOpenWaitFrames) {
    Fail("cell " + std::to_string(m_clicked) + " was not opened");
  }
  return false;
}

// With an opened cell without a battle beside the stairs (of the four beside it on the 6 x 6
// floor), the stairs' cell clicked; false when none is beside it yet.
bool SurvivalRoad::EnterStairs(SurvivalTraining::SurvivalTrainingGrid& grid,
                               const gorun::protobuf::S_MapGridInfo& stairs) {
  auto* stairsNode = grid.NodeAt(stairs.id());
  if (!stairsNode) return false;
  bool besideOpen = false;
  const int32_t r = stairsNode->Row(), c = stairsNode->Col();
  const int32_t around[4][2] = {{r, c + 1}, {r, c - 1}, {r + 1, c}, {r - 1, c}};
  for (const auto& [nr, nc] : around) {
    auto* n = nr >= 0 && nr < 6 && nc >= 0 && nc < 6 ? grid.NodeAt(nr * 6 + nc) : nullptr;
    besideOpen = besideOpen || (n && n->ShowModel() == Flag::Open && !n->IsFightNode());
  }
  if (!besideOpen) return false;
  m_floorBefore = m_cache->CurFloor;
  m_stairsWait = 0;
  // A click on a cell shown from afar opens it and enters its event; on one merely reachable it
  // only opens it.
  m_stairsEntered = stairsNode->ShowModel() != Flag::CanMove;
  Out("click on cell " + std::to_string(stairs.id()) + " to enter its event (the stairs)");
  stairsNode->OnClickEvent(nullptr, Value(stairs.id()));
  m_step = Step::Stairs;
  return true;
}

// The reachable cell cheapest on the road to the stairs clicked open.
void SurvivalRoad::OpenNextCell(SurvivalTraining::SurvivalTrainingGrid& grid,
                                const gorun::protobuf::S_MapGridInfo& stairs) {
  const std::vector<int> cost = RoadCosts(*m_cache, stairs.id());
  SurvivalTraining::SurvivalTrainingNode* next = nullptr;
  for (const auto& ref : grid.Nodelist()) {
    auto* node = ref.get();
    if (!node || node->ShowModel() != Flag::CanMove || node->Index() < 0 ||
        node->Index() >= static_cast<int32_t>(cost.size()))
      continue;
    if (!next || cost[static_cast<size_t>(node->Index())] < cost[static_cast<size_t>(next->Index())]) next = node;
  }
  if (!next) {
    Fail("no cell left to open on the road to the stairs at cell " + std::to_string(stairs.id()));
    return;
  }
  m_clicked = next->Index();
  m_openWait = 0;
  Out("click on cell " + std::to_string(m_clicked));
  next->OnClickEvent(nullptr, Value(m_clicked));
}

// The event window of the last cell entered: its battle is challenged.
void SurvivalRoad::Battle() {
  auto* ui = UIManager::Instance();
  auto* event = ui && ui->IsWinOpen(std::string(SurvivalTraining::SurTrainingSearchEventUI::kWindowName))
                    ? ui->Get<SurvivalTraining::SurTrainingSearchEventUI>(
                          std::string(SurvivalTraining::SurTrainingSearchEventUI::kWindowName), false)
                    : nullptr;
  if (!event || !event->EventInfo()) {
    // A click on the open cell enters its event.
    if (m_battleWait++ % kTapAgainFrames == 0) {
      auto* window = MainWindow();
      auto* node = window ? window->GetNode(m_battleCell) : nullptr;
      if (node) {
        Out("click on cell " + std::to_string(m_battleCell) + " to enter its event" +
            (m_battleWait > 1 ? " (again: no window came)" : ""));
        node->OnClickEvent(nullptr, Value(m_battleCell));
      }
    }
    if (m_battleWait >= kBattleWaitFrames)
      Fail("no event window open at cell " + std::to_string(m_battleCell) + "; no battle fought");
    return;
  }
  const auto& row = *event->EventInfo();
  engine::Transform* pal = event->GetTransform()->Find("battlePal");
  engine::Transform* grid = pal ? pal->Find("GorunGrid") : nullptr;
  engine::Transform* sweep = pal ? pal->Find("SweepBtn") : nullptr;
  Out("event window \"" + row.ShowTitle + "\" at cell " + std::to_string(event->GridID()) + ": " +
      std::to_string(grid ? grid->ChildCount() : 0) + " monster cells, team power " + std::to_string(m_cache->TotalFC()) +
      " against " + std::to_string(row.dungeonFC) + ", sweep " +
      (sweep && sweep->Object()->ActiveSelf() ? "shown" : "hidden") + "; challenge pressed");
  event->OnClickChanllenge(nullptr, Value());
  m_step = Step::BattleStart;
}

void SurvivalRoad::BattleStart() {
  if (m_lastState != "YarvSTBattleGameState") return;
  const auto& fsm = YarvFsm::GameRunFsm();
  auto* battle = fsm ? dynamic_cast<YarvSTBattleGameState*>(fsm->CurrentState()) : nullptr;
  if (!battle || battle->CurrentStep() != FightStep::FightPrepare) return;
  const auto start = m_cache->stBattleInfo;
  Out("battle start answered: dungeon " + std::to_string(start.dungeon_id()) + ", " +
      std::to_string(start.a_cards_size()) + " own records; the battle state's fight is ready: auto fight on "
      "at double speed, start pressed");
  if (const auto& session = battle->newFightcontroller; session && session->core)
    Out("fight: extra passive states on the player's heroes (the run's buffs and worn items): " +
        FightExtraStatesText(*session->core));
  // The fight panel's auto button pressed twice: auto fight, then at double speed (the road
  // fights every battle on its way).
  Send(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
  Send(EEventKey::CSE_FromUI_ChangeSpeedUpState, {Value(2.0f)});
  Send(EEventKey::FightFromUI);
  m_battleWait = 0;
  m_step = Step::BattleFight;
}

void SurvivalRoad::BattleFight() {
  auto* ui = UIManager::Instance();
  const std::string name(SurvivalTraining::SurTrainingBattleResultUI::kWindowName);
  auto* result = ui && ui->IsWinOpen(name) ? ui->Get<SurvivalTraining::SurTrainingBattleResultUI>(name, false) : nullptr;
  if (!result) {
    if (++m_battleWait >= kBattleFightFrames) Fail("no battle result window opened");
    return;
  }
  engine::Transform* root = result->GetTransform();
  engine::Transform* win = root->Find("left/effectwin");
  engine::Transform* lose = root->Find("left/effectlose");
  if (!(win && win->Object()->ActiveSelf()) && !(lose && lose->Object()->ActiveSelf())) return;  // still filling
  const auto text = [root](const char* path) { return TextOf(root->Find(path)); };
  Out("fight: ended, result " + std::string(win && win->Object()->ActiveSelf() ? "Win" : "not won") +
      "; finish sent with " + std::to_string(DungeonFightRecord::Instance()->TeamEnemy.size()) + " enemy records");
  Out(std::string("battle result window: ") + (win && win->Object()->ActiveSelf() ? "won" : "lost") + ", \"" +
      text("right/loseTitle/Text") + "\", willpower " + text("right/loseInfo/text") + " " + text("right/loseInfo/text1") +
      "; return pressed");
  if (engine::Transform* back = root->Find("right/returnBtn"))
    if (auto* click = back->Object()->GetComponent<ClickListener>()) click->OnListenerInvoke();
  m_backWait = 0;
  m_step = Step::BattleBack;
}

// The game leaves the battle state itself; a run the battle ended has no floor to go on.
void SurvivalRoad::BattleBack() {
  // Back on the floor once the loading screen of the return is gone: no tap goes through it.
  auto* ui = UIManager::Instance();
  if (m_lastState == "YarvSTBattleGameState" || !MainWindow() ||
      (ui && ui->IsWinOpen(std::string(UIManager::kDownLoadingWaitUI)))) {
    if (++m_backWait >= kOpenWaitFrames) Fail("the battle was not left: the game-run state is " + m_lastState);
    return;
  }
  Out("back on floor " + std::to_string(m_cache->CurFloor) + " after the battle");
  m_step = Step::Floor;
}

void SurvivalRoad::Stairs() {
  if (m_cache->CurFloor == m_floorBefore) {
    // A stairs' cell drawn closed (not shown from afar) is only opened by its click: the click on
    // it open enters its event.
    auto* window = MainWindow();
    const auto* stairs = StairsOf(*m_cache);
    auto* node = window && window->nodesGrid() && stairs ? window->nodesGrid()->NodeAt(stairs->id()) : nullptr;
    if (node && m_stairsWait > 0 && !m_manager->isWaitReceiveMove && node->ShowModel() == Flag::Open &&
        !m_stairsEntered) {
      m_stairsEntered = true;
      Out("click on cell " + std::to_string(stairs->id()) + " to enter its event (the stairs)");
      node->OnClickEvent(nullptr, Value(stairs->id()));
    }
    if (++m_stairsWait >= kOpenWaitFrames)
      Fail("floor " + std::to_string(m_floorBefore) + ": the next floor was not drawn after the stairs' event");
    return;
  }
  ++m_floorsPassed;
  auto* window = MainWindow();
  auto* grid = window ? window->nodesGrid() : nullptr;
  Out("floor " + std::to_string(m_cache->CurFloor) + " drawn from cell " +
      std::to_string(grid && grid->StartPointOfFloor ? grid->StartPointOfFloor->Index() : -1));
  if (m_floorsPassed < kFloorsPassed) {
    m_clicked = -1;
    m_step = Step::Floor;
    return;
  }
  Out("exit asked for on floor " + std::to_string(m_cache->CurFloor));
  m_manager->OnRequirSurvivalExit();
  m_step = Step::Exit;
}

}  // namespace

bool RunSampleSurvival(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  if (!YarvFsm::GameRunFsm()) {
    print("survival: frame " + std::to_string(engine.Time().frameCount) + ": not in the game-run state; nothing entered");
    return false;
  }
  SurvivalRoad road(engine, print);
  return road.Walk(maxFrames);
}

}  // namespace yarv
