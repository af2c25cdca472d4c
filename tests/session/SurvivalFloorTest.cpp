// The survival floor: the board's geometry and drawing order, the cells' display states and
// clicks, the path search and the token walk, the map drag, and the main window drawn from the
// survival cache; end to end against the survival peer (cells opened, an event entered, the next
// floor).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "containers/EnumCenter.h"
#include "engine/Device.h"
#include "engine/ImageHitTest.h"
#include "engine/lua/Lua.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "net/STClient.h"
#include "net/messages/requests_c.pb.h"
#include "peers/ScriptedPeer.h"
#include "session/ClientPlayerData.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "survival/windows/STFullScreenDrag.h"
#include "survival/windows/SurvivalTrainingGrid.h"
#include "survival/windows/SurvivalTrainingMainUI.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"
#include "ui/WaitConnectMgr.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/MaskTool.h"
#include "ui/widgets/visuals/ImageBanks.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using SurvivalTraining::ClientSurvivalTrainingData;
using SurvivalTraining::STCellMath;
using SurvivalTraining::SurvivalTrainingMainUI;
using SurvivalTraining::SurvivalTrainingNode;
using Flag = SurvivalTrainingNode::NodeShowFlag;
using Status = SurvivalTrainingManager::Status;
using K = EEventKey;

std::filesystem::path Root() {
  const char* testData = std::getenv("YARV_TEST_DATA");
  return std::filesystem::path(testData ? testData : "tests/data").parent_path().parent_path();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The window's sample template with its two map textures.
engine::PackedBundle MainWindowBundle() {
  engine::PackedBundle b;
  b.name = "ui/survivaltrainingmainui";
  engine::JsonValue root;
  std::string error;
  const std::string text =
      ReadFile(Root() / "data" / "bundles-src" / "ui" / "survivaltrainingmainui" / "SurvivalTrainingMainUI.template.json");
  if (!engine::ParseJson(text, root, error)) root = engine::JsonValue::object();
  b.assets = {engine::PackedAsset::Template("SurvivalTrainingMainUI", root), engine::PackedAsset::Texture("stmap_0", 2000, 1400),
              engine::PackedAsset::Texture("stmap_1", 2000, 1400)};
  return b;
}

std::string SampleScript(const std::string& window) {
  return ReadFile(Root() / "data" / "luascripts-src" / "ui" / (window + ".lua"));
}

pb::S_MapGridInfo Cell(int32_t id, int32_t eventId = -1, bool opened = false, int32_t status = 0, int32_t gizmo = 0) {
  pb::S_MapGridInfo c;
  c.set_id(id);
  c.set_event_id(eventId);
  c.set_opened(opened);
  c.set_status(status);
  c.set_gizmo_type(gizmo);
  return c;
}

class SurvivalFloorTest : public testing::DungeonTest {
 protected:
  // Events: 9001 a chest, 9002 a battle, 9003 visible by default, 9004 a battle marked with the
  // special icon (in other letter case), 9009 the stairs.
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    return {{"luasettings_events",
             R"(return { [9001] = { id = 9001, type = 6, ShowIcon = "ui/suvivaltraining/eventicons/6" },
                         [9002] = { id = 9002, type = 1, ShowIcon = "ui/suvivaltraining/eventicons/1", ShowTitleIcon = "", dungeonID = 10001 },
                         [9003] = { id = 9003, type = 4, ShowIcon = "ui/suvivaltraining/eventicons/3", defaultVisible = 1 },
                         [9004] = { id = 9004, type = 2, ShowIcon = "UI/SuvivalTraining/EventIcons/4" },
                         [9009] = { id = 9009, type = 9, ShowIcon = "ui/suvivaltraining/eventicons/9" } })"},
            {"luasettings_description", R"(return { [514] = { ID = 514, Desc = "A battle is beside it." } })"},
            {"luasettings_outbattlestate", R"(return { [3001] = { ID = 3001, Icon = "ob/3001" }, [3002] = { ID = 3002, Icon = "ob/3002" } })"},
            {"luasettings_states", R"(return { [501] = { ID = 501, Name = "Stone skin", Icon = "buff/501" } })"},
            {"ui_SurvivalTrainingMainUI", "return {}"},
            {"ui_SurvivalTrainingTeamUI", SampleScript("SurvivalTrainingTeamUI")},
            {"ui_ExplainUI", SampleScript("ExplainUI")},
            {"ui_RoleOverview", SampleScript("RoleOverview")}};
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    return {MainWindowBundle(), testing::PanelBundle("UIWaitConnect"), testing::PanelBundle("SurvivalTrainingTeamUI"),
            testing::PanelBundle("ExplainUI"), testing::PanelBundle("RoleOverview"),
            testing::PanelBundle("SurvivalTrainingRankUI"), SpriteBundle("ui/suvivaltraining/middleground/object001"),
            SpriteBundle("ui/suvivaltraining/middleground/object002")};
  }
  // A sprite at a load path: its template with a sprite renderer, as the sprite loader reads it.
  static engine::PackedBundle SpriteBundle(const std::string& path) {
    std::string bundle, asset;
    EXPECT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) << path;
    const engine::JsonValue root{{"name", asset},
                                 {"components",
                                  {{{"type", "engine.SpriteRenderer"},
                                    {"fields", {{"sprite", {{"bundle", bundle}, {"asset", asset + "_sprite"}}}}}}}}};
    return Bundle(bundle, {}, {engine::PackedAsset::Template(asset, root), engine::PackedAsset::SpriteOf(asset + "_sprite", 20, 30)});
  }
  void SetUp() override {
    DungeonTest::SetUp();
    for (K key : {K::SetCommonTitleInfo, K::ExitSurvival, K::DungeonExitFromUI, K::GetRankData}) {
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) { bus.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      m_bus.emplace_back(key, h);
    }
    SurvivalTrainingMainUI::InstallHandOver();
    ST()->ClearDataOfAccount();
  }
  void TearDown() override {
    M()->StopNetwork();
    if (EventCenter::Inited())
      for (auto& [key, h] : m_bus) EventCenter::Instance()->UnRegister(key, h);
    DungeonTest::TearDown();
  }

  static SurvivalTrainingManager* M() { return SurvivalTrainingManager::Instance(); }
  static ClientSurvivalTrainingData* ST() { return ClientSurvivalTrainingData::Instance(); }
  // A closed board with `opened` cells opened and the given events.
  static void Board(const std::vector<int32_t>& opened, const std::vector<std::pair<int32_t, int32_t>>& events = {}) {
    ST()->CurMapGridInfo.clear();
    for (int32_t i = 0; i < 36; ++i) {
      auto c = Cell(i, -1, std::find(opened.begin(), opened.end(), i) != opened.end());
      for (const auto& [cell, event] : events)
        if (cell == i) c.set_event_id(event);
      ST()->CurMapGridInfo.push_back(c);
    }
  }
  SurvivalTrainingMainUI* Open() {
    auto* ui = YarvGame::UIManager::Instance();
    ui->GetAsync("SurvivalTrainingMainUI", [](UIBase*) {});
    EXPECT_TRUE(PumpUntil([&] { return ui->IsWinOpen("SurvivalTrainingMainUI"); }));
    for (auto* w : E().FindObjectsOfType<SurvivalTrainingMainUI>()) return w;
    return nullptr;
  }
  void Step(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds; t += dt) Frame(dt);
  }
  static void Click(SurvivalTrainingNode* node) { node->OnClickEvent(nullptr, Value(node->Index())); }
  static void Press(engine::Transform* t) {
    auto* listener = t->Object()->GetComponent<ClickListener>();
    ASSERT_TRUE(listener && !listener->callBackList.empty());
    listener->callBackList.front().listener();
  }
  static bool Active(engine::Transform* t) { return t && t->Object()->ActiveInHierarchy(); }
  static std::string TextOf(engine::Transform* t) {
    auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("(no text)");
  }
  const std::vector<std::string>& Toasts() { return Box()->Notices(); }
  std::vector<std::vector<Value>> BusOf(K key) const {
    std::vector<std::vector<Value>> out;
    for (const auto& [k, v] : bus)
      if (k == key) out.push_back(v);
    return out;
  }
  static size_t Pids(const peer::ScriptedPeer& p, STC2SProtocol id) {
    const auto rs = p.received();
    return static_cast<size_t>(std::count_if(rs.begin(), rs.end(), [id](const peer::Received& r) {
      return r.pid == static_cast<uint8_t>(id);
    }));
  }
  template <class Msg>
  static Msg LastOf(const peer::ScriptedPeer& p, STC2SProtocol id) {
    Msg m;
    for (const auto& r : p.received())
      if (r.pid == static_cast<uint8_t>(id)) m.ParseFromArray(r.body.data(), static_cast<int>(r.body.size()));
    return m;
  }
  bool StepTo(Status s) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      Frame(0);
      if (M()->CurrentState() == s) return true;
      std::this_thread::yield();
    }
    return false;
  }
  void LogInToSurvival(peer::ScriptedPeer& st) {
    StartAndLoginWithPlayer(12);
    ASSERT_TRUE(M()->GetSTClientInfo("127.0.0.1", st.port()));
    ASSERT_TRUE(StepTo(Status::Logined));
    ASSERT_TRUE(PumpUntil([&] { return ST()->m_lisBagInfos.size() == 3 && ST()->CurMapGridInfo.size() == 36; }));
  }

  std::vector<std::pair<K, std::vector<Value>>> bus;

 private:
  std::vector<std::pair<K, EventCenter::EventHandler>> m_bus;
};

TEST_F(SurvivalFloorTest, CellMathAndTheDiamondLayoutWithItsDrawingOrder) {
  EXPECT_EQ(STCellMath::GetIndexByCellPos({3.7f, 2.2f}), 15);
  EXPECT_EQ(STCellMath::GetPosByCellIndex(15), (engine::Vec2{3, 2}));
  EXPECT_EQ(STCellMath::GetPosByCellIndex(-1), (engine::Vec2{-1, 0}));
  EXPECT_TRUE(STCellMath::CheckIndexPosXValid(5));
  EXPECT_FALSE(STCellMath::CheckIndexPosYValid(6));
  EXPECT_FALSE(STCellMath::CheckIndexPosXValid(-1));

  StartAndLoginWithPlayer(12);
  Board({0});
  SurvivalTrainingMainUI* w = Open();
  ASSERT_TRUE(w);
  auto* grid = w->nodesGrid();
  ASSERT_TRUE(grid && grid->Nodelist().size() == 36u);
  grid->nodeTempelete->SetSizeDelta({100, 60});
  const auto nodes = grid->CreateGridMap();
  ASSERT_EQ(nodes.size(), 36u);
  SurvivalTrainingNode* cell = nodes[15];
  EXPECT_EQ(cell->Object()->Name(), "2_3");
  EXPECT_EQ(cell->Row(), 2);
  EXPECT_EQ(cell->Col(), 3);
  EXPECT_EQ(cell->GetTransform()->LocalPosition(), (engine::Vec3{-50, -30, 0}));
  EXPECT_EQ(nodes[0]->GetTransform()->LocalPosition(), (engine::Vec3{-300, 0, 0}));
  EXPECT_FALSE(grid->nodeTempelete->Object()->ActiveSelf());
  // The cell's own image lets rays through transparent pixels.
  auto* hit = cell->Object()->GetComponent<engine::ImageHitTest>();
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->alphaHitTestMinimumThreshold, 0.01f);
  // Neighbours in index order, without wrapping at the board's edge.
  std::vector<int32_t> around;
  for (auto* n : grid->GetNeighbour(1, 5)) around.push_back(n->Index());
  EXPECT_EQ(around, (std::vector<int32_t>{5, 10, 17}));
  // The middle layer: the cell highest on screen (row 5, column 0) first, decoration, then
  // pedestal, then portrait; the lowest (row 0, column 5) last.
  engine::Transform* middle = grid->middlePanle.get();
  ASSERT_EQ(middle->ChildCount(), 36u * 3);
  EXPECT_EQ(middle->Child(0), nodes[30]->mMiddleGround->GetTransform());
  EXPECT_EQ(middle->Child(1), nodes[30]->mEventBase->GetTransform());
  EXPECT_EQ(middle->Child(2), nodes[30]->mGorunIcon->GetTransform());
  EXPECT_EQ(middle->Child(middle->ChildCount() - 3), nodes[5]->mMiddleGround->GetTransform());
  // The images left their cells but kept their world positions.
  EXPECT_EQ(nodes[15]->mMaskIcon->GetTransform()->Parent(), grid->maskPanle.get());
}

TEST_F(SurvivalFloorTest, DisplayStatesFollowTheOpenAreaTheBattlesAndTheTable) {
  StartAndLoginWithPlayer(12);
  // Cells 0, 1, 2 and 8 open; the closed cell 7 borders 1 and 8. The battle beside it blocks it
  // whether it is its first or its second open neighbour in index order.
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> events;
    Flag seven;
    bool oneFights;
  };
  const Case cases[] = {{"battle first", {{1, 9002}}, Flag::Blocked, true},
                        {"battle second", {{8, 9002}}, Flag::Blocked, false},
                        {"marked battle", {{1, 9004}}, Flag::CanMove, false},
                        {"no battle", {}, Flag::CanMove, false}};
  SurvivalTrainingMainUI* w = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board({0, 1, 2, 8}, c.events);
    if (!w) w = Open();
    ASSERT_TRUE(w);
    w->OnEnterNextFloor();
    auto* seven = w->GetNode(7);
    EXPECT_EQ(seven->ShowModel(), c.seven);
    EXPECT_EQ(w->nodesGrid()->StartPointOfFloor.get(), w->GetNode(0));
    EXPECT_EQ(w->GetNode(13)->ShowModel(), Flag::Hide);
    EXPECT_EQ(w->GetNode(3)->ShowModel(), Flag::CanMove);
    EXPECT_EQ(w->GetNode(1)->IsFightNode(), c.oneFights);
  }
  // The fog colours and the block flag of each state.
  Board({0, 1, 2, 8}, {{1, 9002}});
  w->OnEnterNextFloor();
  auto fog = [&](int32_t i) { return w->GetNode(i)->mMaskIcon->color; };
  EXPECT_EQ(fog(7), SurvivalTrainingNode::kBlockedFog);
  EXPECT_TRUE(Active(w->GetNode(7)->mBlockFlag->GetTransform()));
  EXPECT_EQ(fog(3), SurvivalTrainingNode::kCanMoveFog);
  EXPECT_FLOAT_EQ(fog(3).r, 0.36078432f);
  EXPECT_EQ(fog(20), SurvivalTrainingNode::kHideFog);
  EXPECT_FALSE(Active(w->GetNode(0)->mMaskIcon->GetTransform()));
  // An event visible by default shows without fog, its pedestal and icon enabled.
  Board({0}, {{20, 9003}});
  w->OnEnterNextFloor();
  auto* shown = w->GetNode(20);
  EXPECT_EQ(shown->ShowModel(), Flag::Show);
  EXPECT_FALSE(Active(shown->mMaskIcon->GetTransform()));
  EXPECT_TRUE(shown->mEventBase->Enabled());
  EXPECT_TRUE(shown->mEventIcon->Enabled());
}

TEST_F(SurvivalFloorTest, ClicksAnswerWithToastsAndTheBoxWithoutALink) {
  StartAndLoginWithPlayer(12);
  // No opened record: no start cell, so every cell answers the same.
  Board({});
  SurvivalTrainingMainUI* w = Open();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->nodesGrid()->StartPointOfFloor);
  Click(w->GetNode(4));
  Click(w->GetNode(0));
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"no connected start point", "no connected start point"}));
  // The map background, and a cell without a record.
  Press(w->Widget("mapBg"));
  ST()->CurMapGridInfo.pop_back();
  Click(w->GetNode(35));
  EXPECT_EQ(Toasts().back(), "Invalid!");
  EXPECT_EQ(Toasts()[Toasts().size() - 2], "Invalid!");
  // While the map is dragged its clicks are ignored.
  Bus(K::OnSetBgMovingState, {Value(true)});
  const size_t before = Toasts().size();
  Press(w->Widget("mapBg"));
  EXPECT_EQ(Toasts().size(), before);
  Bus(K::OnSetBgMovingState, {Value(false)});

  Board({0, 1, 2, 8}, {{1, 9002}});
  w->OnEnterNextFloor();
  // A grey cell that borders the open area.
  w->GetNode(13)->Clear();
  w->GetNode(6)->Clear();
  Click(w->GetNode(6));
  EXPECT_EQ(Toasts().back(), "click gray grid!");
  // A blocked cell asks first; No changes nothing.
  Click(w->GetNode(7));
  const sMessageBoxInfo* box = Box()->Current();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Notice");
  EXPECT_EQ(box->szContent, "A battle is beside it.");
  EXPECT_TRUE(Box()->Answer(false));
  EXPECT_FALSE(M()->isWaitReceiveMove);
  // An open cell's unfinished event with no link to send it on: the wait window the cell
  // showed goes again at once.
  Board({0, 1}, {{1, 9001}});
  w->OnEnterNextFloor();
  Click(w->GetNode(1));
  EXPECT_EQ(ST()->CurPos, 1);
  Frame(0);
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen("UIWaitConnect"));
}

TEST_F(SurvivalFloorTest, PathSearchPopsThePinnedPathsAndStopsAtWhatItCannotReach) {
  StartAndLoginWithPlayer(12);
  std::vector<int32_t> all(36);
  for (int32_t i = 0; i < 36; ++i) all[static_cast<size_t>(i)] = i;
  Board(all);
  SurvivalTrainingMainUI* w = Open();
  ASSERT_TRUE(w);
  auto popped = [](std::vector<int32_t> stack) {
    std::vector<int32_t> out;
    while (!stack.empty()) {
      out.push_back(stack.back());
      stack.pop_back();
    }
    return out;
  };
  EXPECT_EQ(popped(w->CalculateSTAutoMoveNodes(0, 35)), (std::vector<int32_t>{0, 6, 12, 18, 24, 30, 31, 32, 33, 34, 35}));
  ASSERT_TRUE(w->GridClose().Find(35));
  EXPECT_EQ(w->GridClose().Find(35)->gridG, 110);
  EXPECT_EQ(w->GridClose().Find(35)->gridH, 0);
  EXPECT_EQ(popped(w->CalculateSTAutoMoveNodes(35, 0)), (std::vector<int32_t>{35, 29, 23, 17, 11, 5, 4, 3, 2, 1, 0}));
  EXPECT_TRUE(w->CalculateSTAutoMoveNodes(14, 14).empty());
  // A closed target is never reached: the path ends at the last cell expanded, one of its
  // open cells.
  Board({0, 1, 2});
  const auto partial = popped(w->CalculateSTAutoMoveNodes(0, 8));
  ASSERT_FALSE(partial.empty());
  EXPECT_EQ(partial.front(), 0);
  EXPECT_NE(partial.back(), 8);
  EXPECT_TRUE(ST()->GetGridInfoByID(partial.back())->opened());
}

TEST_F(SurvivalFloorTest, TheTokenWalksInTenthsOfASecondAndASecondWalkReplacesTheFirst) {
  StartAndLoginWithPlayer(12);
  std::vector<int32_t> all(36);
  for (int32_t i = 0; i < 36; ++i) all[static_cast<size_t>(i)] = i;
  Board(all);
  for (auto& c : ST()->CurMapGridInfo) c.set_opened(c.id() < 6);  // the bottom row walkable
  SurvivalTrainingMainUI* w = Open();
  ASSERT_TRUE(w);
  engine::Transform* token = w->Widget("Move/MoveBg");
  w->OnMoveReal(5);
  EXPECT_TRUE(w->isMoving);
  Step(0.25f);  // two of the six steps
  EXPECT_TRUE(w->isMoving);
  // Replaced mid-walk: the new walk starts from the cell reached and its queue ends with -1.
  w->OnMoveReal(0);
  EXPECT_EQ(w->WaitToMove().back(), -1);
  Step(1.0f);
  EXPECT_FALSE(w->isMoving);
  EXPECT_EQ(w->m_CurPos, (engine::Vec2{0, 0}));
  EXPECT_EQ(token->LocalPosition(), (engine::Vec3{-300, -300, 0}));
  EXPECT_TRUE(w->WaitToMove().empty());
  // The walk's end opens the 3 x 3 block around the token.
  EXPECT_TRUE(ST()->GetGridInfoByID(7)->opened());
  EXPECT_FALSE(ST()->GetGridInfoByID(8)->opened());
  // To its own cell only the final step runs.
  w->OnMoveReal(0);
  EXPECT_FALSE(w->isMoving);
  EXPECT_TRUE(w->WaitToMove().empty());
}

TEST_F(SurvivalFloorTest, TheMapDragStopsAtTheScreenEdgeAndAnnouncesItself) {
  StartAndLoginWithPlayer(12);
  engine::SceneObject* obj = E().CreateObject("mapBg");
  auto* rect = obj->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({2000, 750});
  auto* drag = obj->AddComponent<YarvGame::UI::STFullScreenDrag>();
  drag->mBgTrans = {engine::Ref<engine::RectTransform>(rect)};
  drag->SetUp();
  drag->ScreenWidth = 1334;
  drag->ScreenHeight = 750;
  EXPECT_FLOAT_EQ(drag->Limits().x, 333);
  std::vector<bool> moving;
  auto h = EventCenter::EventHandler::Lambda([&](Values v) { moving.push_back(v[0].Get<bool>().value_or(false)); });
  EventCenter::Instance()->Register(K::OnSetBgMovingState, h);
  engine::PointerEventData data;
  drag->OnBeginDrag(data);
  data.delta = {330, 0};
  drag->OnDrag(data);
  EXPECT_EQ(rect->AnchoredPosition(), (engine::Vec2{330, 0}));
  data.delta = {10, 0};  // to 340: x stays
  drag->OnDrag(data);
  EXPECT_EQ(rect->AnchoredPosition(), (engine::Vec2{330, 0}));
  data.delta = {-663, 0};  // to -333: inside
  drag->OnDrag(data);
  EXPECT_EQ(rect->AnchoredPosition(), (engine::Vec2{-333, 0}));
  drag->OnEndDrag(data);
  EXPECT_EQ(moving, (std::vector<bool>{true, false}));
  EventCenter::Instance()->UnRegister(K::OnSetBgMovingState, h);
  for (float x : {400.0f, -400.0f}) {
    rect->SetAnchoredPosition({x, 0});
    drag->CheckBGPos();
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vec2{x > 0 ? 333.0f : -333.0f, 0}));
  }
}

TEST_F(SurvivalFloorTest, TheWindowDrawsTheRunFromTheCache) {
  E().Dev().display.SetNative(1920, 1080);
  StartAndLoginWithPlayer(12);
  auto player = ClientPlayerData::Instance()->PlayerData();
  ASSERT_TRUE(player);
  player->Willpower = 9;
  player->WillpowerMax = 20;
  ST()->CurFloor = 3;
  ST()->CurChanllengeCount = 1;
  ST()->CurChanllengeCountMax = 3;
  ST()->Score = 1200;
  // The first opened record in list order is 14, though 2 is opened later in the list.
  ST()->CurMapGridInfo = {Cell(14, -1, true), Cell(2, -1, true), Cell(8, 9001), Cell(20, 9001, false, 0, 7)};
  // Heroes in slots 0 and 3; only the slot-3 hero carries states.
  pb::S_CardInfoForBattle a, b;
  a.set_index(1);
  a.set_id(1001);
  a.set_life(1000);
  a.set_cur_life(1000);
  b.set_index(2);
  b.set_id(1003);
  b.set_life(1000);
  b.set_cur_life(250);
  ST()->SetSurvivalCards({a, b});
  ST()->SetPosTeam({1, 0, 0, 2});
  pb::S_OutBattleState s1, s2;
  s1.set_targetindex(2);
  s1.set_id(3001);
  s2.set_targetindex(2);
  s2.set_id(3002);
  ST()->CurOutBattleStates = {s1, s2};
  pb::S_State buff;
  buff.set_id(501);
  ST()->CurBuffs = {buff};
  pb::S_ItemInfo item;
  item.set_index(1);
  item.set_id(90000101);
  item.set_num(1);
  ST()->SetBagData({item});
  pb::S_EquipInfo e2, e0, e7;
  e2.set_pos(2);
  e2.set_item_index(1);
  e0.set_pos(0);
  e0.set_item_index(-1);
  e7.set_pos(7);
  e7.set_item_index(1);
  ST()->CurEquipInfo = {e2, e0, e7};

  SurvivalTrainingMainUI* w = Open();
  ASSERT_TRUE(w);
  const auto titles = BusOf(K::SetCommonTitleInfo);
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back()[0].Get<int32_t>(), 6);
  EXPECT_EQ(ToText(titles.back()[1]), "Map Level 3");
  EXPECT_EQ(TextOf(w->Widget("AttackNum/bg/Num")), "1/3");
  EXPECT_EQ(TextOf(w->Widget("score/score")), "1200");
  EXPECT_EQ(w->nodesGrid()->StartPointOfFloor.get(), w->GetNode(14));
  EXPECT_EQ(w->GetNode(8)->ShowModel(), Flag::CanMove);
  // Texture 0 on floor 3; the map's material offsets.
  auto* raw = w->Widget("mapBg")->Object()->GetComponent<engine::RawImage>();
  auto* bank = w->Widget("mapBg")->Object()->GetComponent<NewTexture2DBank>();
  ASSERT_TRUE(raw && bank && bank->mTextures.size() == 2u);
  EXPECT_EQ(raw->texture, bank->mTextures[0]);
  EXPECT_FLOAT_EQ(raw->material->GetFloat("_OFFSETY"), -30);
  // Willpower 9 of 20.
  auto* fill = w->Widget("will/Slider/Fill Area")->Object()->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.45f);
  EXPECT_EQ(TextOf(w->Widget("will/willtext")), "9/20");
  EXPECT_TRUE(Active(w->Widget("bloodEffect")));
  // 1080 < 1200 but 1920 >= 1800: only the vertical shift.
  Step(0.3f);
  EXPECT_EQ(w->m_ChangePos, (engine::Vec2{0, 225}));
  EXPECT_EQ(w->Widget("mapBg")->LocalPosition(), (engine::Vec3{0, 225, 0}));
  EXPECT_EQ(w->Widget("Move")->LocalPosition(), (engine::Vec3{0, 225, 0}));
  // Equipment: slot 2 shown with its icon and tip, slot 0 hidden, pos 7 ignored, others kept.
  auto slot = [&](int i) { return w->Widget("Equips/Equip" + std::to_string(i + 1)); };
  EXPECT_TRUE(Active(slot(2)));
  EXPECT_FALSE(Active(slot(2)->Find("add")));
  EXPECT_TRUE(slot(2)->Object()->GetComponent<YarvGame::UI::PushListener>());
  EXPECT_FALSE(Active(slot(0)));
  EXPECT_TRUE(Active(slot(1)));
  EXPECT_TRUE(Active(slot(1)->Find("add")));
  // The hero-state list: only entry 3, with its life and one icon per state.
  engine::Transform* content = w->Widget("Panel/Scroll View/Viewport/Content");
  ASSERT_EQ(content->ChildCount(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Active(content->Child(i)), i == 3) << i;
  auto* hp = content->Child(3)->Find("hp/fill")->Object()->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(hp->FillAmount(), 0.25f);
  EXPECT_EQ(content->Child(3)->Find("debuff")->ChildCount(), 2u);
  // Buffs: one item with the state's name.
  EXPECT_TRUE(Active(w->Widget("STBuff")));
  engine::Transform* buffs = w->Widget("STBuff/BuffTips/ScrollRect/Grid");
  ASSERT_GE(buffs->ChildCount(), 1u);
  EXPECT_EQ(TextOf(buffs->Child(0)->Find("Name")), "Stone skin");
  // Willpower 10 hides the effect; floor 4 shows texture 1.
  player->Willpower = 10;
  Bus(K::OnPlayerDataGot);
  EXPECT_FALSE(Active(w->Widget("bloodEffect")));
  ST()->CurFloor = 4;
  w->SetBGImage();
  EXPECT_EQ(raw->texture, bank->mTextures[1]);
}

TEST_F(SurvivalFloorTest, ARedrawLoadsTheSpritesOfTheCellsThatChangedOnly) {
  StartAndLoginWithPlayer(12);
  ST()->CurMapGridInfo = {Cell(14, -1, true, 0, 1), Cell(20, 9001, false, 0, 2)};
  SurvivalTrainingMainUI* w = Open();
  ASSERT_TRUE(w);
  SurvivalTrainingNode* opened = w->GetNode(14);
  SurvivalTrainingNode* chest = w->GetNode(20);
  ASSERT_TRUE(opened && chest && opened->m_ParentUiHelper);
  const std::vector<std::string>& loads = opened->m_ParentUiHelper->m_loadedImage;
  const auto ground = opened->mMiddleGround->overrideSprite;
  ASSERT_TRUE(ground);
  // Every cell drawn again from unchanged records: nothing loads, every sprite stays.
  const size_t before = loads.size();
  for (int redraw = 0; redraw < 3; ++redraw) w->OnRefreshMapGridInfo();
  EXPECT_EQ(loads.size(), before);
  EXPECT_EQ(opened->mMiddleGround->overrideSprite, ground);
  EXPECT_TRUE(Active(opened->mMiddleGround->GetTransform()));
  // A cell whose ground changed loads its new sprite; the other one still loads nothing.
  ST()->CurMapGridInfo[0].set_gizmo_type(2);
  w->OnRefreshMapGridInfo();
  ASSERT_EQ(loads.size(), before + 1);
  EXPECT_EQ(loads.back(), "ui/suvivaltraining/middleground/object002");
  EXPECT_NE(opened->mMiddleGround->overrideSprite, ground);
}

TEST_F(SurvivalFloorTest, ResetAsksOnlyWithAnAttemptLeftAndTheTitleBarLeavesTheRun) {
  StartAndLoginWithPlayer(12);
  Board({0});
  SurvivalTrainingMainUI* w = Open();
  ASSERT_TRUE(w);
  ST()->CurChanllengeCount = 0;
  Press(w->Widget("BottomBtns/RestartBut"));
  ASSERT_TRUE(Box()->Current());
  EXPECT_EQ(Box()->Current()->type, eMessageBoxType::MB_OkWithoutSel);
  EXPECT_EQ(Box()->Current()->szContent, "You don\u2019t have enough times.");
  EXPECT_TRUE(Box()->Answer(true));
  ST()->CurChanllengeCount = 1;
  Press(w->Widget("BottomBtns/RestartBut"));
  ASSERT_TRUE(Box()->Current());
  EXPECT_EQ(Box()->Current()->type, eMessageBoxType::MB_BothWithoutSel);
  EXPECT_TRUE(Box()->Answer(false));
  EXPECT_TRUE(YarvGame::UIManager::Instance()->IsWinOpen("SurvivalTrainingMainUI"));
  // Another window's title bar does nothing; its own leaves the run.
  Bus(K::OnCloseCommonTitle, {Value("MailUI")});
  EXPECT_TRUE(BusOf(K::ExitSurvival).empty());
  Bus(K::OnCloseCommonTitle, {Value("SurvivalTrainingMainUI")});
  EXPECT_EQ(BusOf(K::ExitSurvival).size(), 1u);
  EXPECT_EQ(BusOf(K::DungeonExitFromUI).size(), 1u);
  // Rules and the heroes overview open their scripted windows.
  Press(w->Widget("BottomBtns/Rules"));
  Press(w->Widget("BottomBtns/Teams"));
  EXPECT_TRUE(PumpUntil([] {
    auto* ui = YarvGame::UIManager::Instance();
    return ui->IsWinOpen("ExplainUI") && ui->IsWinOpen("RoleOverview");
  }));
}

TEST_F(SurvivalFloorTest, TheRankButtonOpensTheRankingOnlyOnItsAnswer) {
  StartAndLoginWithPlayer(12);
  Board({0});
  SurvivalTrainingMainUI* w = Open();
  ASSERT_TRUE(w);
  auto* ui = YarvGame::UIManager::Instance();
  Press(w->Widget("BottomBtns/Rank"));
  ASSERT_FALSE(BusOf(K::GetRankData).empty());
  EXPECT_EQ(BusOf(K::GetRankData)[0][0].Get<int32_t>(), 16);
  const std::string mask = "STRankData_RT_SurvivalScore_ServerGroup";
  EXPECT_GT(MaskTool::Instance()->Count(mask), 0);
  Step(0.2f);
  EXPECT_FALSE(ui->IsWinOpen("SurvivalTrainingRankUI"));
  // The answer as the ranking cache announces it: the ranking type.
  Bus(K::OnGetRankDataResult, {Value(EnumCenter::RankType::RT_SurvivalScore_ServerGroup)});
  ASSERT_TRUE(PumpUntil([&] { return ui->IsWinOpen("SurvivalTrainingRankUI"); }));
  EXPECT_EQ(MaskTool::Instance()->Count(mask), 0);
}

TEST_F(SurvivalFloorTest, EndToEndCellsOpenAnEventIsEnteredAndTheNextFloorIsDrawn) {
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  LogInToSurvival(st);
  SurvivalTrainingMainUI* w = Open();
  ASSERT_TRUE(w);
  // The sample floor: cell 0 opened; cell 1 holds an event visible by default, cell 6 one that
  // is not.
  EXPECT_EQ(w->nodesGrid()->StartPointOfFloor.get(), w->GetNode(0));
  EXPECT_EQ(w->GetNode(1)->ShowModel(), Flag::Show);
  ASSERT_EQ(w->GetNode(6)->ShowModel(), Flag::CanMove);
  // A reachable closed cell: the open request; the answer redraws it.
  Click(w->GetNode(6));
  ASSERT_TRUE(PumpUntil([&] { return w->GetNode(6)->ShowModel() == Flag::Open; }));
  EXPECT_EQ(Pids(st, STC2SProtocol::C2S_Open), 1u);
  EXPECT_EQ(LastOf<pb::SurvivalC2SOpen>(st, STC2SProtocol::C2S_Open).grid_id(), 6);
  EXPECT_EQ(w->GetNode(12)->ShowModel(), Flag::CanMove);
  // The open cell's unfinished event: the wait window and the enter-event request.
  Click(w->GetNode(6));
  EXPECT_EQ(ST()->CurPos, 6);
  EXPECT_TRUE(YarvGame::UIManager::Instance()->IsWinOpen("UIWaitConnect"));
  ASSERT_TRUE(PumpUntil([&] { return Pids(st, STC2SProtocol::C2S_EnterEvent) == 1; }));
  EXPECT_EQ(LastOf<pb::SurvivalC2SEnterEvent>(st, STC2SProtocol::C2S_EnterEvent).grid_id(), 6);
  // The answer hides it.
  ASSERT_TRUE(PumpUntil([] { return !YarvGame::UIManager::Instance()->IsWinOpen("UIWaitConnect"); }));
  // A cell shown by default: open and enter in one click.
  Click(w->GetNode(1));
  EXPECT_EQ(ST()->CurPos, 1);
  ASSERT_TRUE(PumpUntil([&] { return Pids(st, STC2SProtocol::C2S_Open) == 2 && Pids(st, STC2SProtocol::C2S_EnterEvent) == 2; }));
  ASSERT_TRUE(PumpUntil([&] { return w->GetNode(1)->ShowModel() == Flag::Open; }));
  // The start cell: no event, so nothing is sent.
  Click(w->GetNode(0));
  // The team screen confirms with its key: eight slots go to the server.
  Press(w->Widget("BottomBtns/BattleTeam"));
  ASSERT_TRUE(PumpUntil([&] { return Pids(st, STC2SProtocol::C2S_SetTeam) == 1; }));
  EXPECT_EQ(LastOf<pb::S_Team>(st, STC2SProtocol::C2S_SetTeam).indexs_size(), 8);
  EXPECT_EQ(Pids(st, STC2SProtocol::C2S_Open), 2u);
  EXPECT_EQ(Pids(st, STC2SProtocol::C2S_EnterEvent), 2u);
  // Down the stairs: the board cleared and redrawn, the last click forgotten, the map moved to
  // the new start cell and kept inside the screen.
  const int32_t floor = ST()->CurFloor;
  ST()->LastClickGridID = 6;
  M()->OnRequirEnterNextFloor(35, 9009);
  ASSERT_TRUE(PumpUntil([&] { return ST()->CurFloor == floor + 1; }));
  EXPECT_EQ(ST()->LastClickGridID, -1);
  EXPECT_EQ(w->GetNode(6)->ShowModel(), Flag::CanMove);
  EXPECT_EQ(w->GetNode(0)->ShowModel(), Flag::Open);
  EXPECT_EQ(w->nodesGrid()->StartPointOfFloor.get(), w->GetNode(0));
  Step(0.3f);
  const engine::Vec3 map = w->Widget("mapBg")->LocalPosition();
  const engine::Vec2 limit = w->mapScreenDrag()->Limits();
  SCOPED_TRACE(::testing::Message() << "map " << map.x << "," << map.y << " limit " << limit.x << "," << limit.y
                                  << " node " << w->GetNode(0)->GetTransform()->Position().x);
  EXPECT_GT(map.x, 0);
  EXPECT_LE(map.x, limit.x + 0.01f);
  EXPECT_LE(std::fabs(map.y), limit.y + 0.01f);
  // A closed window left while the run is live asks the manager to leave it.
  const size_t exits = BusOf(K::ExitSurvival).size();
  E().DestroyImmediate(w->Object());
  EXPECT_EQ(BusOf(K::ExitSurvival).size(), exits + 1);
}

TEST_F(SurvivalFloorTest, ScriptsReadTheBoardItsCellsAndThePathEntries) {
  StartAndLoginWithPlayer(12);
  Board({0, 1, 2, 8}, {{1, 9002}});
  SurvivalTrainingMainUI* w = Open();
  ASSERT_TRUE(w);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  auto got = env.Load(R"(
      local w = ...
      w:OnEnterNextFloor()
      local seven = w:GetNode(7)
      local grid = seven.mapGrid
      local around = {}
      for _, n in ipairs(grid:GetNeighbour(1, 5)) do around[#around + 1] = n.Row * 6 + n.Col end
      local start = grid.StartPointOfFloor
      local three = w:GetNode(3)
      local wasCanMove = three.ShowModel
      three:Clear()
      local m = yarv.MoveStruct.New()
      m.gridG, m.gridH = 10, 20
      return seven.ShowModel, w:GetNode(1).IsFightNode, #grid.Nodelist, table.concat(around, ","),
             start.Row * 6 + start.Col, grid:IsTwoPointConnected(start, w:GetNode(8)),
             grid:IsTwoPointConnected(start, w:GetNode(20)), wasCanMove, m:GetFValue(), grid.size
  )", "floor").CallMulti<Value>(w);
  ASSERT_EQ(got.size(), 10u);
  EXPECT_EQ(ValueCast<int32_t>(got[0]), static_cast<int32_t>(Flag::Blocked));
  EXPECT_EQ(got[1].Get<bool>(), true);
  EXPECT_EQ(ValueCast<int32_t>(got[2]), 36);
  EXPECT_EQ(ValueCast<std::string>(got[3]), "5,10,17");
  EXPECT_EQ(ValueCast<int32_t>(got[4]), 0);
  EXPECT_EQ(got[5].Get<bool>(), true);
  EXPECT_EQ(got[6].Get<bool>(), false);
  EXPECT_EQ(ValueCast<int32_t>(got[7]), static_cast<int32_t>(Flag::CanMove));
  EXPECT_EQ(ValueCast<int32_t>(got[8]), 30);
  EXPECT_EQ(ValueCast<int32_t>(got[9]), 6);
  EXPECT_EQ(w->GetNode(3)->ShowModel(), Flag::Hide);
}

}  // namespace
}  // namespace yarv
