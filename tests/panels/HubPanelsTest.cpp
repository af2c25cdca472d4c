// The main-city hub (building buttons behind their open levels, the guild road, the red dots),
// the building labels' random offset, the settings panel, the warning fly-by and the tutorial
// skip, on the booted client.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Controls.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/Widgets.h"
#include "frame/XLuaManager.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/RedDotCheckManager.h"
#include "panels/hub/BuildingInfoItem.h"
#include "panels/hub/ListenClickTimes.h"
#include "panels/hub/MainBgUI.h"
#include "panels/hub/NewMainUIBottomShowOrHide.h"
#include "panels/hub/UISetting.h"
#include "panels/hub/WaringUI.h"
#include "session/ClientPlayerData.h"
#include "session/SetupService.h"
#include "session/SystemConfig.h"
#include "social/guild/ClientGuildData.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using Feature = MainBgUI::Feature;
using SOFT = SystemOnOffManager::ESystemOnOffType;

// Builds one template node. A RectTransform goes in first, before the given components, so every
// node made here can be laid out. The "children" key is written only when there are children, so a
// leaf has no such key at all.
JsonValue N(const std::string& name, std::vector<JsonValue> components = {}, std::vector<JsonValue> children = {}) {
  JsonValue comps = JsonValue::array();
  comps.push_back({{"type", "engine.RectTransform"}});
  for (auto& c : components) comps.push_back(std::move(c));
  JsonValue n = {{"name", name}, {"components", comps}};
  if (!children.empty()) n["children"] = std::move(children);
  return n;
}
JsonValue Comp(const std::string& type) { return {{"type", type}}; }
// Starting from an explicit array keeps an empty list an array in the template instead of a null
// value.
JsonValue Children(std::vector<JsonValue> nodes) {
  JsonValue a = JsonValue::array();
  for (auto& n : nodes) a.push_back(std::move(n));
  return a;
}

// The panels the hub opens by name.
const std::vector<std::string> kOpened = {"ShopSelectUI", "PVPEntranceUI", "MultipleTeamUI", "CardDrawMainUI",
                                          "DailyActivitySelectUI", "HandBookUI"};
// Each gated feature's open level in these tests, and what opening it means.
struct Gate {
  // A row uses one of two ways to open: a non-empty window is checked with IsWinOpen, a request
  // other than Invalid with PendingCount. The test skips the check whose field keeps its default,
  // so a row with neither would verify only the colour and the toast.
  Feature feature;
  SOFT soft;
  // The first player level at which the feature is open, inclusive: level - 1 must still be grey.
  int32_t level;
  std::string window;           // opened by name, or
  UINameType request = UINameType::Invalid;  // asked of the request-then-open manager
};
// Each level here is different, so the number at the end of a toast tells which gate refused the
// click. The system type does not always share the feature's name, as with Arena and SOFT_Parkour.
// The handbook has no row because it has no gate, and it is checked separately.
const std::vector<Gate> kGates = {
    {Feature::Shop, SOFT::SOFT_Shop, 3, "ShopSelectUI"},
    {Feature::Guild, SOFT::SOFT_Guild, 4, "", UINameType::GuildCreateUI},
    {Feature::Arena, SOFT::SOFT_Parkour, 5, "PVPEntranceUI"},
    {Feature::Team, SOFT::SOFT_Team, 6, "MultipleTeamUI"},
    {Feature::Survey, SOFT::SOFT_Search, 7, "", UINameType::SurveyUI},
    {Feature::EndlessTower, SOFT::SOFT_EndlessTower, 8, "", UINameType::EndlessTowerUI},
    {Feature::CardDraw, SOFT::SOFT_CardDraw, 9, "CardDrawMainUI"},
    {Feature::Activity, SOFT::SOFT_StoryDungeons, 11, "DailyActivitySelectUI"},
    {Feature::SuperGiant, SOFT::SOFT_BrennorGorun, 12, "", UINameType::SuperGiant},
};

class HubPanelsTest : public SessionTest {
 protected:
  // Registers the Lua modules before the client starts. The GuideMgr stub does nothing except in
  // EndAll, which counts its calls in the Lua global endAll; TutorialSkipTest::EndAll reads that
  // counter back.
  void BeforeBoot() override {
    std::vector<std::pair<std::string, std::string>> scripts = {
        {"LuaInit", "function Init() end GuideMgr = {Trigger = function() end, Update = function() end, "
                    "ReciveData = function() end, OnLogout = function() end, "
                    "EndAll = function() _G.endAll = (_G.endAll or 0) + 1 end}"}};
    // Each panel gets a module named "ui_" plus its panel name, returning an empty table, so it
    // has a script without any behaviour.
    for (const auto& name : kOpened) scripts.emplace_back("ui_" + name, "return {}");
    for (const char* name : {"ui_UISetting", "ui_WaringUI", "ui_GuideUI", "ui_ReconnectUI"})
      scripts.emplace_back(name, "return {}");
    UsePanelScripts(scripts);
  }
  // Supplies the panel bundles. The panels that are only checked for being open are bare, while
  // UISetting and WaringUI carry the nodes that the tests look up by path. Renaming a node here
  // breaks those lookups.
  std::vector<engine::PackedBundle> ExtraBundles() override {
    std::vector<engine::PackedBundle> out;
    for (const auto& name : kOpened) out.push_back(PanelBundle(name, {{"isFullScreenUI", false}}));
    out.push_back(PanelBundle("GuideUI", {{"isFullScreenUI", false}}));
    // The order matters: OnToggle reports the child index, and the quality test expects Low at 0
    // and Perfect at 3.
    JsonValue quality = N("ToggleGroup", {}, {N("Low", {Comp("engine.Toggle")}), N("Medium", {Comp("engine.Toggle")}),
                                              N("High", {Comp("engine.Toggle")}), N("Perfect", {Comp("engine.Toggle")})});
    // This Panel sits beside a separate "Bg" node at the top level, so "Bg" and "Panel/Bg" are two
    // different places to click. BtnClose lies under the second.
    JsonValue panel =
        N("Panel", {},
          {N("Volume", {}, {N("Sound", {Comp("engine.Slider")}), N("Music", {Comp("engine.Slider")})}),
           N("Bg", {}, {N("BtnClose")}),
           N("CurrentServer", {}, {N("btnSwitch"), N("BG", {}, {N("Label", {}, {N("Text", {Comp("engine.Text")})})})}),
           N("Quality", {}, {quality}), N("Version", {}, {N("Text", {Comp("engine.Text")})})});
    engine::PackedBundle setting;
    setting.name = "ui/uisetting";
    setting.assets = {engine::PackedAsset::Template(
        "UISetting", PanelTemplate("UISetting", {{"isFullScreenUI", false}}, Children({N("Bg"), panel}), "UISetting"))};
    out.push_back(setting);
    engine::PackedBundle warning;
    warning.name = "ui/waringui";
    // The waringImg field refers to its object by name, so "Warning" must match the child node
    // created with the Image. That node is the model the copies are made from.
    warning.assets = {engine::PackedAsset::Template(
        "WaringUI", PanelTemplate("WaringUI", {{"isFullScreenUI", false}, {"waringImg", {{"object", "Warning"}}}},
                                  Children({N("Warning", {Comp("engine.Image")})}), "WaringUI"))};
    out.push_back(warning);
    return out;
  }
  void TearDown() override {
    // The manager is a singleton, so open levels set by one test would otherwise still apply in
    // the next. They are cleared before the base class takes the session down.
    RedDotCheckManager::Instance()->SystemOpenLevels.clear();
    SessionTest::TearDown();
  }

  // A player record at `level`, with the test's open levels.
  void PlayerAt(int32_t level, const std::string& guild = "") {
    // A new record replaces the old one as a whole, so nothing carries over from an earlier call.
    // No event is sent from here: a caller that wants the hub to recolour its buttons sends
    // PlayerLevelUp, or hides and shows the hub again.
    auto player = std::make_shared<Player>();
    player->Level = level;
    player->GuildUUID = guild;
    auto* players = ClientPlayerData::Instance();
    players->SetPlayerData(player);
    // Cleared first because the loop appends. Without this, repeated calls in one test would pile
    // up duplicate entries for the same system.
    players->mSystemOnOffInfos.clear();
    for (const Gate& g : kGates) {
      gorun::protobuf::SOnOffInfo info;
      info.set_id(static_cast<int32_t>(g.soft));
      info.set_value(g.level);
      players->mSystemOnOffInfos.push_back(info);
    }
  }
  // The hub from its template: each button carries a label (greyed with it) and the dotted ones
  // a "RedDot".
  MainBgUI* Hub() {
    // Groups the buttons by the first segment of their path, since several features may share one
    // background panel.
    JsonValue bgs = JsonValue::object();
    for (const auto& f : MainBgUI::Features()) {
      for (const std::string_view path : {f.button, f.highlight}) {
        const std::string p(path);
        // The part before the first slash names the panel and the part after the last slash names
        // the button. For example "X/Btns/shop" gives X and shop, and the tree built below puts
        // the node back at that same path.
        const std::string bg = p.substr(0, p.find('/'));
        const std::string name = p.substr(p.rfind('/') + 1);
        // Only real buttons can have a dot, never the highlight pictures, and the four names
        // listed here have none. The remaining ones get a "RedDot" child.
        const bool dotted = path == f.button && name != "shop" && name != "arena" && name != "team" && name != "endlesstower";
        std::vector<JsonValue> kids = {N("Label", {Comp("engine.Text")})};
        if (dotted) kids.push_back(N("RedDot"));
        if (!bgs.contains(bg)) bgs[bg] = JsonValue::array();
        bgs[bg].push_back(N(name, {Comp("engine.Image")}, kids));
      }
    }
    std::vector<JsonValue> panels;
    // Puts the "Btns" level back between each panel and its buttons, which the split above
    // dropped.
    for (auto& [bg, buttons] : bgs.items()) panels.push_back(N(bg, {}, {N("Btns", {}, std::vector<JsonValue>(buttons.begin(), buttons.end()))}));
    // Below a root, as in the main UI: a template root takes its own active flag at the end.
    JsonValue root = N("Main", {}, {N("MainBg", {Comp("MainBgUI")}, {N("PanelBg", {}, panels)})});
    std::string error;
    auto tpl = engine::ObjectTemplate::FromJson("Main", root.dump(), error);
    // A non-fatal check, because ASSERT macros cannot be used in a function that returns a value.
    // A failed parse therefore falls through to a null result, which each caller must test before
    // using the hub.
    EXPECT_TRUE(tpl) << error;
    engine::SceneObject* made = tpl ? engine::Instantiate(*tpl) : nullptr;
    engine::Transform* bg = made ? made->GetTransform()->Find("MainBg") : nullptr;
    return bg ? bg->Object()->GetComponent<MainBgUI>() : nullptr;
  }
  // Shows or hides the hub through the event and not by touching the object, so the hub's own
  // handler runs. The RedDots test also uses a hide and show pair to make the hub work out its
  // dots again.
  static void ShowHub(bool show) { EventCenter::Instance()->SendNotify(EEventKey::HideWithMainUI, {Value(show)}); }
  // Judges the look by the label's tint alone; the label is the "Label" child that Hub() puts
  // under each button.
  static bool Grey(MainBgUI* hub, Feature f) {
    auto* label = hub->Button(f)->Find("Label")->Object()->GetComponent<engine::Text>();
    return label->color == UIComponents::HexToColor("808080FF");
  }
  static bool DotShown(engine::Transform* dot) { return dot->Object()->ActiveSelf(); }
  static void Press(MainBgUI* hub, Feature f) { UIComponents::SimulationClick(hub->Button(f)); }
  // Closes the whole list whether or not a panel is open, so that the next IsWinOpen check cannot
  // be satisfied by a window left from an earlier step.
  void CloseOpened() {
    for (const auto& name : kOpened) UIManager::Instance()->Close(name);
  }
};

// One level below: grey, still clickable, the toast, nothing opens; at the level: in colour and
// the feature opens. The handbook ignores the level. Without a record the look stays.
TEST_F(HubPanelsTest, EachButtonOpensFromItsOpenLevelAndGreysBelowIt) {
  MainBgUI* hub = Hub();
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(hub->Object()->ActiveSelf()) << "hidden until the main UI shows it";
  ShowHub(true);
  Frame(0.02f);
  ASSERT_TRUE(hub->Object()->ActiveSelf());
  for (const Gate& g : kGates) EXPECT_FALSE(Grey(hub, g.feature)) << "no record: the look stays";

  auto* requests = RequestCommonProtocolManater::Instance();
  auto* ui = UIManager::Instance();
  for (const Gate& g : kGates) {
    SCOPED_TRACE(MainBgUI::Features()[static_cast<size_t>(g.feature)].name);
    // One below the gate is the highest level that must still be refused; for the shop that is
    // level 2 against a gate of 3.
    PlayerAt(g.level - 1);
    // The record was replaced silently, so this event is what makes the hub compare the new level
    // with its gates.
    EventCenter::Instance()->SendNotify(EEventKey::PlayerLevelUp);
    EXPECT_TRUE(Grey(hub, g.feature));
    // The notices accumulate over the loop, so the checks compare with the count taken here and
    // not with a fixed number.
    const size_t toasts = Box()->Notices().size();
    Press(hub, g.feature);
    // Fatal, because the next line reads the last notice and that needs a non-empty list.
    ASSERT_EQ(Box()->Notices().size(), toasts + 1);
    // The toast is description 4 with the open level appended, so the shop's ends in 3.
    EXPECT_EQ(Box()->Notices().back(), UIComponents::GetDescription(4) + std::to_string(g.level));
    // Zero is expected here only because no earlier row asks for the same panel type. Two rows
    // sharing a request would break this check.
    if (g.request != UINameType::Invalid) EXPECT_EQ(requests->PendingCount(g.request), 0);
    // One frame gives a wrongly started open the chance to show before the window is checked.
    Frame(0.02f);
    if (!g.window.empty()) EXPECT_FALSE(ui->IsWinOpen(g.window));

    PlayerAt(g.level);
    EventCenter::Instance()->SendNotify(EEventKey::PlayerLevelUp);
    EXPECT_FALSE(Grey(hub, g.feature));
    Press(hub, g.feature);
    EXPECT_EQ(Box()->Notices().size(), toasts + 1) << "no toast when open";
    if (g.request != UINameType::Invalid) EXPECT_EQ(requests->PendingCount(g.request), 1);
    // A window opens asynchronously, so the test pumps frames until it appears instead of checking
    // right after the click.
    if (!g.window.empty()) EXPECT_TRUE(PumpUntil([&] { return ui->IsWinOpen(g.window); }));
    CloseOpened();
  }
  // Level 0 is below every gate in the table, so a handbook that looked at any of them would turn
  // grey.
  PlayerAt(0);
  EventCenter::Instance()->SendNotify(EEventKey::PlayerLevelUp);
  EXPECT_FALSE(Grey(hub, Feature::Handbook));
  Press(hub, Feature::Handbook);
  EXPECT_TRUE(PumpUntil([&] { return ui->IsWinOpen("HandBookUI"); })) << "the handbook is never gated";
  // A highlight picture answers as its button.
  CloseOpened();
  // The player is still at level 0, so the shop's gate of 3 refuses this click too, and the toast
  // proves that the picture goes through the same check.
  UIComponents::SimulationClick(hub->shopHighlightIma.get());
  EXPECT_EQ(Box()->Notices().back(), UIComponents::GetDescription(4) + "3");

  // An empty hide request changes nothing; false hides.
  EventCenter::Instance()->SendNotify(EEventKey::HideWithMainUI);
  EXPECT_TRUE(hub->Object()->ActiveSelf());
  ShowHub(false);
  EXPECT_FALSE(hub->Object()->ActiveSelf());
}

TEST_F(HubPanelsTest, TheGuildBuildingCreatesAfterLeavingAndOpensTheGuildWhenIn) {
  MainBgUI* hub = Hub();
  ASSERT_NE(hub, nullptr);
  ShowHub(true);
  Frame(0.02f);
  auto* guilds = ClientGuildData::Instance();
  // Fills the guild list with one cached page of two entries, so the test can tell that the click
  // emptied it.
  guilds->GuildListInfoDic = std::make_shared<ClientGuildData::GuildListPages>();
  auto page = std::make_shared<Guild::GetGuildList>();
  page->Page = 1;
  page->ListInfo.resize(2);
  guilds->GuildListInfoDic->Add(1, page);
  auto* requests = RequestCommonProtocolManater::Instance();

  // Level 40 is well above the guild gate of 4, so only the empty guild id decides which panel is
  // requested.
  PlayerAt(40, "");  // left the guild
  Press(hub, Feature::Guild);
  // The container itself must survive: its pages are removed, but the pointer is not reset.
  ASSERT_TRUE(guilds->GuildListInfoDic);
  EXPECT_EQ(guilds->GuildListInfoDic->Count(), 0) << "the pages are emptied first";
  EXPECT_EQ(requests->PendingCount(UINameType::GuildCreateUI), 1);
  EXPECT_EQ(requests->PendingCount(UINameType::GuildUI), 0);

  PlayerAt(40, "guild-1");
  Press(hub, Feature::Guild);
  EXPECT_EQ(requests->PendingCount(UINameType::GuildUI), 1);
  const auto* args = requests->GetOpenUIParams(UINameType::GuildUI);
  ASSERT_TRUE(args);
  ASSERT_EQ(args->size(), 1u);
  // The guild panel is requested with a single open parameter, the integer 1.
  EXPECT_EQ((*args)[0].Get<int32_t>(), 1);
}

// The six dots register one type per call while the hub is enabled; their first states follow
// the dot store and the open levels.
TEST_F(HubPanelsTest, RedDotsFollowTheirTypesAndTheCardDrawRules) {
  auto* dots = ClientRedDotData::Instance();
  auto* checks = RedDotCheckManager::Instance();
  // These levels are separate from the button gates set by PlayerAt. The guild button opens at 4
  // while its dot needs 30 here, so at level 20 the button is usable and its dot still stays
  // hidden.
  checks->SystemOpenLevels = {{SOFT::SOFT_GorunDraw, 20}, {SOFT::SOFT_HalidomStrengthen, 30}, {SOFT::SOFT_Guild, 30}};
  PlayerAt(10);
  // Set before the hub exists, so the dot's first state has to come from the store and not from a
  // notification.
  dots->onNewNotifyRedDot(RedDotType::WCDT_CardDraw, true);
  MainBgUI* hub = Hub();
  ASSERT_NE(hub, nullptr);
  ShowHub(true);
  const std::vector<RedDotType> all = {RedDotType::WCDT_Guild,         RedDotType::WCDT_GuildWar,
                                       RedDotType::WCDT_GuildDungeonProgressReward, RedDotType::WCDT_ActivityDungeon,
                                       RedDotType::WCDT_CardDraw,      RedDotType::WCDT_GorunDraw,
                                       RedDotType::WCDT_ItemDraw,      RedDotType::WCDT_Search,
                                       RedDotType::WCDT_SearchEventPoint, RedDotType::WCDT_SearchGorunTeam,
                                       RedDotType::WCDT_BrennorGorun,  RedDotType::WCDT_CardBook,
                                       RedDotType::WCDT_GorunBook};
  // Exactly one registration per type: a second one would mean that enabling the hub registers
  // again without having removed the first.
  for (RedDotType t : all) EXPECT_EQ(checks->RegisteredCount(t), 1u) << static_cast<int32_t>(t);
  EXPECT_TRUE(DotShown(hub->cardDrawRedDot.get())) << "the card draw itself, whatever the locked draws";
  EXPECT_FALSE(DotShown(hub->handbookRedDot.get()));

  // The giant draw alone shows the dot only once its feature is open.
  dots->onNewNotifyRedDot(RedDotType::WCDT_CardDraw, false);
  // The store now holds only the giant draw, whose open level is 20, while the player is still at
  // 10.
  dots->onNewNotifyRedDot(RedDotType::WCDT_GorunDraw, true);
  ShowHub(false);
  for (RedDotType t : all) EXPECT_EQ(checks->RegisteredCount(t), 0u) << "removed while disabled";
  ShowHub(true);
  EXPECT_FALSE(DotShown(hub->cardDrawRedDot.get()));
  // Exactly the open level, which shows that the limit is inclusive.
  PlayerAt(20);
  // Replacing the record does not refresh the dots in this test; disabling and enabling the hub
  // makes it work out their first states again.
  ShowHub(false);
  ShowHub(true);
  EXPECT_TRUE(DotShown(hub->cardDrawRedDot.get()));

  // Once registered, the red-dot system moves the dots itself; the handbook ignores the level.
  dots->onNewNotifyRedDot(RedDotType::WCDT_GorunBook, true);
  EXPECT_TRUE(DotShown(hub->handbookRedDot.get()));
  dots->onNewNotifyRedDot(RedDotType::WCDT_Guild, true);
  ShowHub(false);
  ShowHub(true);
  EXPECT_FALSE(DotShown(hub->guildRedDot.get())) << "the guild is not open at level 20 here";
}

TEST_F(HubPanelsTest, LabelsSkipUnchangedPointsAndASeededOffsetRepeats) {
  engine::Transform* cam = E().CreateObject("Camera")->GetTransform();
  auto* camera = cam->Object()->AddComponent<engine::Camera>();
  engine::Transform* building = E().CreateObject("Building")->GetTransform();
  // In front of the camera, which stands at the origin, and off its axis.
  building->SetPosition({1, 2, 10});
  // Each label follows the same building through the same camera, so any difference in placement
  // between two labels comes from their random offsets alone.
  auto label = [&](const char* name) {
    engine::Transform* t = E().CreateObject(name)->GetTransform();
    UIComponents::InitBuildingInfoItemComponent(t, building, 0, 0);
    auto* item = t->Object()->GetComponent<BuildingInfoItem>();
    item->SetGameCamera(camera);
    return item;
  };
  BuildingInfoItem* plain = label("Plain");
  Frame(0.02f);
  const engine::Vec3 placed = plain->GetTransform()->LocalPosition();
  // Moves the label by hand to a spot it would never compute. If it stays there after a frame, the
  // item compared the new point with the last one it used and skipped the write.
  plain->GetTransform()->SetLocalPosition({7, 7, 7});
  Frame(0.02f);
  EXPECT_FLOAT_EQ(plain->GetTransform()->LocalPosition().x, 7) << "the same point writes nothing";

  auto& random = engine::Random::Shared();
  random.Seed(42);
  BuildingInfoItem* a = label("A");
  a->setRandomOffset();
  // The same seed again makes the second label draw the same numbers, so the two offsets must be
  // equal.
  random.Seed(42);
  BuildingInfoItem* b = label("B");
  b->setRandomOffset();
  EXPECT_FLOAT_EQ(a->mRandomOffset.x, b->mRandomOffset.x);
  EXPECT_FLOAT_EQ(a->mRandomOffset.y, b->mRandomOffset.y);
  EXPECT_FLOAT_EQ(a->mRandomOffset.z, 0);
  // Each axis stays within 0.2 to either side, and z above gets no offset.
  EXPECT_LE(std::fabs(a->mRandomOffset.x), 0.2f);
  EXPECT_LE(std::fabs(a->mRandomOffset.y), 0.2f);

  // The offset enters the placement: the far end of the range moves the label.
  random.inclusiveOverride = [] { return 1.0f; };
  BuildingInfoItem* far = label("Far");
  far->setRandomOffset();
  // The generator is shared, so an override left in place would fix the draws of later code too.
  random.inclusiveOverride = nullptr;
  EXPECT_FLOAT_EQ(far->mRandomOffset.x, 0.2f);
  Frame(0.02f);
  // The plain label has no offset, so a larger x can only come from the 0.2 added for this one.
  EXPECT_GT(far->GetTransform()->LocalPosition().x, placed.x);
  EXPECT_FLOAT_EQ(far->GetTransform()->LocalPosition().z, BuildingInfoItem::kDepth);
}

// The bar folds and unfolds on game time: a stopped clock holds it where it is.
TEST_F(HubPanelsTest, TheBarMovesOnGameTime) {
  // The component sits on "Inner" below a root. The background starts at width 50, so the later
  // checks on 400 and 200 also show that the bar sets the width itself.
  const std::string source = R"({"name": "Bar", "children": [{"name": "Inner", "components": [
      {"type": "NewMainUIBottomShowOrHide", "fields": {"mMoveBg": {"object": "Inner/Bg"}, "mButGrid": {"object": "Inner/Grid"},
       "mGridGroup": {"object": "Inner/Grid"}, "mChangeToggle1": {"object": "Inner/Fold"}, "mAddWidth": 20, "mMoveSpeed": 100}}],
    "children": [
      {"name": "Bg", "components": [{"type": "engine.RectTransform", "fields": {"sizeDelta": [50, 64]}}]},
      {"name": "Grid", "components": [{"type": "engine.GridLayoutGroup", "fields": {"cellSize": [80, 80]}}],
       "children": [{"name": "B0"}, {"name": "B1"}]},
      {"name": "Fold", "components": [{"type": "engine.Toggle"}]}]}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Bar", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  auto* bg = made->GetTransform()->Find("Inner/Bg")->Object()->GetComponent<engine::RectTransform>();
  auto* fold = made->GetTransform()->Find("Inner/Fold")->Object()->GetComponent<engine::Toggle>();
  Frame(0.1f);
  // Unfolded width: each of the two buttons takes its cell of 80 plus mAddWidth 20, so 100 * 2, on
  // top of the 200 that remains when folded.
  ASSERT_FLOAT_EQ(bg->sizeDelta.x, 200 + 100 * 2);
  fold->SetIsOn(true);
  E().Time().timeScale = 0;
  for (int f = 0; f < 5; ++f) Frame(0.1f);
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, 400) << "no game time, no motion";
  E().Time().timeScale = 1;
  Frame(0.25f);
  // A quarter second at mMoveSpeed 100 takes off 25, so 400 becomes 375.
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, 375);
  // Ten more frames would cover 250 although only 175 is left, so this also checks that the bar
  // stops at 200 and does not overshoot.
  for (int f = 0; f < 10; ++f) Frame(0.25f);
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, 200);
  fold->SetIsOn(false);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, 225) << "unfolding on game time too";
}

class SettingsPanelTest : public HubPanelsTest {
 protected:
  // Closes any open panel first, so each call opens it anew and it reads the stored settings
  // again. The result is null if the panel does not arrive or has another type, so callers check
  // it.
  UISetting* Open() {
    auto* ui = UIManager::Instance();
    ui->Close("UISetting");
    UISetting* shown = nullptr;
    ui->GetAsync("UISetting", [&](UIBase* p) { shown = dynamic_cast<UISetting*>(p); });
    PumpUntil([&] { return shown != nullptr; });
    return shown;
  }
  static engine::Transform* Part(UIBase* p, const std::string& path) { return p->GetTransform()->Find(path); }
  // Returns the index of the first toggle that is on, or -1 when none is.
  static int OnToggle(UISetting* p) {
    engine::Transform* group = Part(p, "Panel/Quality/ToggleGroup");
    for (size_t i = 0; i < group->ChildCount(); ++i)
      if (group->Child(i)->Object()->GetComponent<engine::Toggle>()->isOn()) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(SettingsPanelTest, QualityVolumesTextsAndCloseReachTheSettingsService) {
  // The panel only sends events; this service, while registered, is what writes them into
  // SystemConfig. Without it the config checks further down would fail.
  YarvGame::SetupService service;
  service.registerEvent();
  auto* config = YarvGame::SystemConfig::Instance();
  using Q = ScreenAdapter::GameQuality;
  struct Case {
    int32_t stored;
    int toggle;
  };
  // Stored values count from 1 and toggles from 0, so 2 selects index 1 and 4 selects index 3. A
  // value above the range, such as 7, ends on the last toggle, and 0 selects none.
  for (const Case c : {Case{0, -1}, Case{2, 1}, Case{4, 3}, Case{7, 3}}) {
    config->gameQuality = static_cast<Q>(c.stored);
    UISetting* p = Open();
    ASSERT_NE(p, nullptr);
    if (c.stored == 0) {
      EXPECT_EQ(OnToggle(p), -1) << "a saved 0 leaves the toggles";
    } else {
      EXPECT_EQ(OnToggle(p), c.toggle) << c.stored;
    }
  }
  UISetting* p = Open();
  auto text = [&](const char* path) { return Part(p, path)->Object()->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(text("Panel/CurrentServer/BG/Label/Text"), "Seven");
  EXPECT_EQ(text("Panel/Version/Text"), "Version: " + E().Dev().app.version);

  // Filled only after the panel has opened, so events from its initial setup are not counted among
  // the three expected.
  std::vector<std::pair<EEventKey, Value>> sent;
  auto record = [&](EEventKey key) {
    return EventCenter::EventHandler::Lambda([&sent, key](Values v) { sent.emplace_back(key, v.empty() ? Value() : v[0]); });
  };
  // Kept in variables because unregistering needs the same handlers that were registered.
  auto onSound = record(EEventKey::CSE_SOUND_VOLUME_CHANGED), onMusic = record(EEventKey::CSE_MUSIC_VOLUME_CHANGED),
       onQuality = record(EEventKey::CSE_GAME_QUALITY_CHANGED);
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::CSE_SOUND_VOLUME_CHANGED, onSound);
  bus->Register(EEventKey::CSE_MUSIC_VOLUME_CHANGED, onMusic);
  bus->Register(EEventKey::CSE_GAME_QUALITY_CHANGED, onQuality);
  Part(p, "Panel/Volume/Sound")->Object()->GetComponent<engine::Slider>()->SetValue(0.25f);
  Part(p, "Panel/Volume/Music")->Object()->GetComponent<engine::Slider>()->SetValue(0.5f);
  // The last stored value was 7, so Perfect is on at this point and turning on Low is a real
  // change. It must lead to a single quality event.
  Part(p, "Panel/Quality/ToggleGroup/Low")->Object()->GetComponent<engine::Toggle>()->SetIsOn(true);
  // The handlers hold a reference to the local list, so they must be off the bus before it goes
  // out of scope.
  bus->UnRegister(EEventKey::CSE_SOUND_VOLUME_CHANGED, onSound);
  bus->UnRegister(EEventKey::CSE_MUSIC_VOLUME_CHANGED, onMusic);
  bus->UnRegister(EEventKey::CSE_GAME_QUALITY_CHANGED, onQuality);
  // Fatal, since the checks below index into the list.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].first, EEventKey::CSE_SOUND_VOLUME_CHANGED);
  EXPECT_FLOAT_EQ(static_cast<float>(*sent[0].second.AsNumber()), 0.25f);
  EXPECT_EQ(sent[1].first, EEventKey::CSE_MUSIC_VOLUME_CHANGED);
  EXPECT_FLOAT_EQ(static_cast<float>(*sent[1].second.AsNumber()), 0.5f);
  EXPECT_EQ(sent[2].first, EEventKey::CSE_GAME_QUALITY_CHANGED);
  EXPECT_EQ(sent[2].second.Get<int32_t>(), 0) << "the first toggle is index 0";
  // The settings service took each change.
  EXPECT_FLOAT_EQ(config->SoundVolumeWithoutSerialize(), 0.25f);
  EXPECT_FLOAT_EQ(config->MusicVolumeWithoutSerialize(), 0.5f);
  EXPECT_EQ(config->GameQuality(), Q::Low);
  service.unregisterEvent();

  UIComponents::SimulationClick(Part(p, "Bg"));
  EXPECT_FALSE(UIManager::Instance()->IsWinOpen("UISetting"));
  p = Open();
  UIComponents::SimulationClick(Part(p, "Panel/Bg/BtnClose"));
  EXPECT_FALSE(UIManager::Instance()->IsWinOpen("UISetting"));
}

TEST_F(SettingsPanelTest, SwitchAccountAsksAndYesReturnsToTheLoginPanel) {
  // A fatal failure inside a helper ends only that helper, so each step is wrapped to stop the
  // test as well.
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Login());
  ASSERT_NO_FATAL_FAILURE(EnterGameRun());
  UISetting* p = Open();
  ASSERT_NE(p, nullptr);
  UIComponents::SimulationClick(Part(p, "Panel/CurrentServer/btnSwitch"));
  // BoxText joins the two texts of the box with a bar, so both are compared at once.
  EXPECT_EQ(BoxText(), UIComponents::GetDescription(73) + "|" + UIComponents::GetDescription(74));
  ASSERT_TRUE(Box()->Answer(false));
  EXPECT_EQ(Count(EEventKey::OnLogout), 0) << "No does nothing";
  EXPECT_EQ(MainState(), "YarvGameRunState");
  // Asked again after No, which shows that a refused question does not block the next one.
  UIComponents::SimulationClick(Part(p, "Panel/CurrentServer/btnSwitch"));
  ASSERT_TRUE(Box()->Answer(true));
  EXPECT_EQ(Count(EEventKey::OnLogout), 1);
  EXPECT_EQ(MainState(), "YarvLoginState");
  EXPECT_TRUE(PumpUntil([] { return UIManager::Instance()->IsWinOpen("LoginUI"); }));
}

// Follows every copy from the frame it appears in to the frame it is gone.
struct CopyWatch {
  // The Ref turns null when its object is destroyed, which is how the end of a copy is noticed. A
  // negative gone means the copy is still there.
  struct Seen {
    engine::Ref<engine::Transform> copy;
    float born = 0, gone = -1;
    engine::Vec3 start;
  };
  std::vector<Seen> seen;
  // Scans the parent for children not seen before, then stamps the time on those that have
  // disappeared. Times and start positions are taken at the moment of looking, so they can be late
  // by up to one frame.
  void Look(engine::Transform* parent, engine::Transform* model, float now) {
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
      engine::Transform* t = parent->Child(i);
      // The model is a sibling of its copies and must not be counted as one.
      if (t == model) continue;
      bool known = false;
      for (const Seen& s : seen) known = known || s.copy.get() == t;
      if (!known) seen.push_back({engine::Ref<engine::Transform>(t), now, -1, t->LocalPosition()});
    }
    for (Seen& s : seen)
      if (s.gone < 0 && !s.copy.get()) s.gone = now;
  }
};

class WarningTest : public HubPanelsTest {
 protected:
  WaringUI* Open() {
    WaringUI* panel = nullptr;
    UIManager::Instance()->GetAsync("WaringUI", [&](UIBase* p) { panel = dynamic_cast<WaringUI*>(p); });
    PumpUntil([&] { return panel != nullptr; });
    return panel;
  }
  // Frames of `dt` for `seconds`, watching the copies.
  void Run(WaringUI* panel, float seconds, float dt = 0.25f) {
    // Copies are created beside the model, so its parent is the place to watch.
    engine::Transform* model = panel->waringImg->GetTransform();
    for (float t = 0; t < seconds; t += dt) {
      // Looking before the frame lets a copy made while the panel opened be recorded at time 0.
      watch.Look(model->Parent(), model, clock);
      Frame(dt);
      clock += dt;
    }
    // A last look catches what the final frame created or destroyed.
    watch.Look(model->Parent(), model, clock);
  }
  CopyWatch watch;
  // Continues across calls to Run, so times from separate runs can be compared.
  float clock = 0;
};

TEST_F(WarningTest, SevenSeededCopiesOneAndAHalfSecondsApartWithinTheirRanges) {
  // Round sizes keep the ranges easy to check: starts between 1400 and 1600 in x, and at most 700
  // / 3.5 = 200 from the middle in y.
  Global::screenWidth = 1000;
  Global::screenHeight = 700;
  engine::Random::Shared().Seed(9);
  WaringUI* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->waringImg);
  EXPECT_FALSE(panel->waringImg->Object()->ActiveSelf()) << "the model stays hidden";
  // The last copy starts at about 9 s and lives at most 8.8 s, so 25 s covers all of them to the
  // end.
  Run(panel, 25);
  ASSERT_EQ(watch.seen.size(), 7u);
  // A copy moves 3 W over at least 3.9 s: at most this far in one frame.
  const float frameTravel = 3000 / 3.9f * 0.25f;
  for (size_t i = 0; i < watch.seen.size(); ++i) {
    const auto& s = watch.seen[i];
    SCOPED_TRACE(i);
    if (i == 0) EXPECT_FLOAT_EQ(s.born, 0) << "the first at once";
    else EXPECT_NEAR(s.born - watch.seen[i - 1].born, 1.5f, 0.26f) << "then every 1.5 s";
    EXPECT_LE(s.start.x, 1000 + 600);
    // The copy may already have moved for one frame when first seen, about 192 units, so the lower
    // bound is loosened by that much.
    EXPECT_GE(s.start.x, 1000 + 400 - frameTravel);
    EXPECT_LE(std::fabs(s.start.y), 700 / 3.5f);
    ASSERT_GE(s.gone, 0) << "destroyed at the end of its move";
    EXPECT_GE(s.gone - s.born, 3.9f - 0.26f);
    EXPECT_LE(s.gone - s.born, 8.8f + 0.5f);
  }
  // Seven copies have six gaps between them, and 6 * 1.5 is 9.
  EXPECT_NEAR(watch.seen.back().born, 9, 0.26f) << "the last 9 s after the first";
}

TEST_F(WarningTest, TheRangesEndsAndTheTravel) {
  Global::screenWidth = 1000;
  Global::screenHeight = 700;
  // The first copy draws the low ends, the second the high ones (x, y, duration each).
  int draws = 0;
  // Draws 0 to 2 return 0 and draws 3 to 5 return 1, then the pattern repeats. This relies on each
  // copy taking exactly three draws; a fourth would shift the ends between the copies.
  engine::Random::Shared().inclusiveOverride = [&draws] { return (draws++ / 3) % 2 == 0 ? 0.0f : 1.0f; };
  WaringUI* panel = Open();
  ASSERT_NE(panel, nullptr);
  // The second copy starts at 1.5 s and takes 8.8 s, so it is gone by about 10.3 s, within the
  // run.
  Run(panel, 12, 0.1f);
  engine::Random::Shared().inclusiveOverride = nullptr;
  ASSERT_GE(watch.seen.size(), 2u);
  EXPECT_FLOAT_EQ(watch.seen[0].start.x, 1400);
  EXPECT_FLOAT_EQ(watch.seen[0].start.y, -200);
  EXPECT_FLOAT_EQ(watch.seen[1].start.x, 1600);
  EXPECT_FLOAT_EQ(watch.seen[1].start.y, 200);
  EXPECT_NEAR(watch.seen[0].gone - watch.seen[0].born, 3.9f, 0.25f);
  EXPECT_NEAR(watch.seen[1].gone - watch.seen[1].born, 8.8f, 0.25f);

  engine::Transform* copy = panel->CreateCopy({1500, 40, 0}, 4);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->Object()->ActiveSelf());
  EXPECT_EQ(copy->Parent(), panel->waringImg->GetTransform()->Parent());
  // Taken while the copy is alive, because the raw pointer cannot tell later whether the object
  // still exists.
  engine::Ref<engine::Transform> held(copy);
  // 3.9 of the 4 seconds: the copy is near its end, about 75 units short of -1500 at an even
  // speed, which the tolerance of 100 allows.
  for (int f = 0; f < 39; ++f) Frame(0.1f);
  // Fatal, because the lines below use the raw pointer, which is valid only while the copy lives.
  ASSERT_TRUE(held.get());
  EXPECT_NEAR(copy->LocalPosition().x, 1500 - 3000, 100) << "3 W to the left";
  EXPECT_FLOAT_EQ(copy->LocalPosition().y, 40);
  // Brings the total to 4.2 s, past the end of the move, when the copy must be destroyed.
  for (int f = 0; f < 3; ++f) Frame(0.1f);
  EXPECT_FALSE(held.get());
}

class TutorialSkipTest : public HubPanelsTest {
 protected:
  ListenClickTimes* Listener() {
    engine::SceneObject* obj = E().CreateObject("Skip");
    auto* l = obj->AddComponent<ListenClickTimes>();
    Frame(0.02f);  // the click handler is set when it starts
    return l;
  }
  static void Click(ListenClickTimes* l) { UIComponents::SimulationClick(l->GetTransform()); }
  // The Lua counter does not exist until EndAll is first called, so a missing value counts as 0.
  int EndAll() {
    return XLuaManager::Current()->GlobalTable().TryGet<int32_t>(std::string("endAll")).value_or(0);
  }
  UIBase* BoxPanel() { return Box()->msgBoxTrans->Object()->GetComponent<UIBase>(); }
};

TEST_F(TutorialSkipTest, TenQuickClicksAskAndAPauseStartsAgain) {
  ListenClickTimes* l = Listener();
  // Frames of 0.25 s (a frame's scaled time is capped at a third of a second).
  for (int i = 0; i < 9; ++i) {
    // The clicks are half a second apart, short enough to belong to one series, and stop one short
    // of the ten that open the box.
    Click(l);
    Frame(0.25f);
    Frame(0.25f);
  }
  EXPECT_EQ(l->mClickTimes, 9);
  // Adds 0.75 s to the 0.5 s already passed since the ninth click, 1.25 s in all.
  for (int f = 0; f < 3; ++f) Frame(0.25f);  // more than a second since the last
  EXPECT_EQ(l->mClickTimes, 0);
  EXPECT_FALSE(l->mStart);
  EXPECT_EQ(Box()->Current(), nullptr);

  ASSERT_TRUE(Box()->msgBoxTrans);
  // The box is raised while it asks, so its depth is noted first and compared after the answer.
  const int before = BoxPanel()->Depth();
  // Three frames of 0.3 s put 0.9 s between clicks. The whole series takes far longer than a
  // second, which shows that the limit applies to each gap and not to the total.
  for (int i = 0; i < 10; ++i) {
    Click(l);
    for (int f = 0; f < 3; ++f) Frame(0.3f);
  }
  EXPECT_EQ(BoxText(), UIComponents::GetDescription(6) + "|" + UIComponents::GetDescription(309));
  EXPECT_EQ(BoxPanel()->Depth(), ListenClickTimes::kBoxOrder);
  EXPECT_EQ(l->mClickTimes, 0);
  Click(l);
  EXPECT_EQ(l->mClickTimes, 1) << "the next click starts a new series";
  ASSERT_TRUE(Box()->Answer(false));
  EXPECT_EQ(BoxPanel()->Depth(), before) << "No gives the box its order back";
  EXPECT_EQ(EndAll(), 0);
  // The answer leaves the count alone, so the click made while the box was open still belongs to
  // the new series.
  EXPECT_EQ(l->mClickTimes, 1);
}

TEST_F(TutorialSkipTest, YesEndsTheWholeTutorial) {
  ListenClickTimes* l = Listener();
  // The guide panel has to be open beforehand, so that finding it closed after Yes means
  // something.
  UIManager::Instance()->GetAsync("GuideUI", [](UIBase*) {});
  ASSERT_TRUE(PumpUntil([] { return UIManager::Instance()->IsWinOpen("GuideUI"); }));
  const int before = BoxPanel()->Depth();
  // No frames pass between these clicks: each one counts by itself, and the tenth opens the box at
  // once.
  for (int i = 0; i < 10; ++i) Click(l);
  ASSERT_NE(Box()->Current(), nullptr);
  ASSERT_TRUE(Box()->Answer(true));
  EXPECT_EQ(EndAll(), 1);
  EXPECT_EQ(BoxPanel()->Depth(), before);
  EXPECT_FALSE(UIManager::Instance()->IsWinOpen("GuideUI"));
  // The listener keeps working after the tutorial has ended and starts counting from 1 again.
  Click(l);
  EXPECT_EQ(l->mClickTimes, 1);
}

}  // namespace
}  // namespace yarv::testing
