// Press tips of content cells: hold timing, re-wiring and disabling, the reward cell's click or
// tip, the item tip fill, the partner tip with and without a card, and the tip placement beside
// a cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/TemplateComponents.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/lua/Lua.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/LuaValue.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "frame/XLuaManager.h"
#include "heroes/Card.h"
#include "heroes/ClientCardsData.h"
#include "heroes/HeroClient.h"
#include "session/GameUpdate.h"
#include "tables/FightTables.h"
#include "tables/SkillTables.h"
#include "tests/support/UIPanels.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/ItemInfo.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::PushListener;

// Keeps the arguments it was last opened with.
class TipsProbePanel : public UIBase {
 public:
  // Templates name their components by string, so this text must match the type name given to
  // PanelBundle in the tests below.
  static constexpr std::string_view kTypeName = "Tests.TipsProbePanel";
  std::vector<Value> opened;
  void OpenWindow(Values args) override {
    // Copied before the base call, because that call moves the arguments away and they could not
    // be relied on afterwards.
    opened.assign(args.begin(), args.end());
    UIBase::OpenWindow(std::move(args));
  }
};
YARV_REGISTER_TEMPLATE_COMPONENT(TipsProbePanel);

// Shared ground for the tip tests: it starts the UI from packed panels, drives a cell's listener
// with timed presses, and fills the hero cache without a server. A test that only inspects
// listeners can skip StartUI and use bare nodes.
class UIComponentsTipsTest : public SpritesTest {
 protected:
  // "ItemInfoUI" with an ItemInfo and a "Tips" rectangle of 200 x 100.
  static engine::PackedBundle ItemInfoBundle() {
    engine::JsonValue tips{{"name", "Tips"},
                           {"components", {{{"type", "engine.RectTransform"}, {"fields", {{"sizeDelta", {200, 100}}}}}}}};
    engine::JsonValue t = PanelTemplate("ItemInfoUI", engine::JsonValue::object(), engine::JsonValue::array({tips}));
    // The ItemInfo goes on the panel's own object, not on "Tips", which is why the tests fetch it
    // through the panel's object.
    t["components"].push_back({{"type", "ItemInfo"}});
    return Bundle("ui/iteminfoui", {}, {engine::PackedAsset::Template("ItemInfoUI", t)});
  }
  // Bundles and scripts must be in place before the asset manager starts, and the scheduler before
  // the frames are stepped. The checks are EXPECT because an ASSERT cannot be used in a function
  // that returns a value, so after a failure the caller still gets the pointer.
  YarvGame::UIManager* StartUI(std::vector<engine::PackedBundle> panels,
                               const std::vector<std::pair<std::string, std::string>>& scripts = {}) {
    Pack(WithUIRoots(std::move(panels)));
    UsePanelScripts(scripts);
    EXPECT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
    // Start-up is spread over frames; the loop ends as soon as the manager reports itself ready
    // and gives up after 10 steps instead of hanging.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    EXPECT_TRUE(ui->inited);
    return ui;
  }
  // Holds the cell's press for `frames` frames of 0.01 s, then releases it.
  void Hold(engine::Transform* cell, int frames) {
    auto* press = cell->Object()->GetComponent<PushListener>();
    ASSERT_TRUE(press);
    engine::PointerEventData data;
    press->OnPointerDown(data);
    // The frame count decides the outcome: 3 frames are 0.03 s and open nothing, 8 frames are 0.08
    // s and open the tip.
    E().StepFrames(frames, 0.01f);
    press->OnPointerUp(data);
    // Five more frames after the release give a panel that the hold asked for time to appear
    // before the caller looks for it.
    E().StepFrames(5, 0.01f);
  }
  engine::Transform* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size) {
    engine::Transform* t = Node(name);
    auto* rt = t->Object()->AddComponent<engine::RectTransform>();
    if (parent) rt->SetParent(parent, false);
    // Size and position are set after parenting, so that they are the values the rectangle ends up
    // with under its parent. With a null parent the node stays where Node put it.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return t;
  }
  // Null means that the cell has no listener, which the tests tell apart from a listener that is
  // present but disabled.
  static PushListener* Listener(engine::Transform* t) { return t->Object()->GetComponent<PushListener>(); }

  // Most tests never touch the network, so only singletons that already exist are stopped. This
  // comes before the base teardown, while the rest of the environment is still up.
  void TearDown() override {
    if (ClientCardsData::Inited()) ClientCardsData::Instance()->StopNetwork();
    if (GameUpdate::Inited()) GameUpdate::Instance()->StopNetwork();
    SpritesTest::TearDown();
  }
  // Puts `cards` in the hero cache through its single-card reply, on a client that never
  // connects (the pump stays off).
  static void HoldCards(const std::vector<std::shared_ptr<Card>>& cards) {
    GameUpdate* update = GameUpdate::Instance();
    // Turned off before the network starts, so that no update tries to pump the client.
    update->m_enableUpdate = false;
    update->StartNetwork("127.0.0.1", 9);
    // The client is dereferenced below. A failure here leaves only this helper, not the test that
    // called it.
    ASSERT_TRUE(update->GetClient());
    ClientCardsData::Instance()->StartNetwork();
    // The cache has started its network side by now, so each invoked reply reaches it as a
    // server's answer would, one card at a time.
    for (const auto& c : cards) HeroEvents(*update->GetClient()).OnGetCard.Invoke(c);
  }
  // A template object tree from slash-separated paths, each with its component type (or none).
  static engine::JsonValue Tree(const std::vector<std::pair<std::string, std::string>>& nodes) {
    // Walks each path from the top and creates just the nodes that are still missing, so paths
    // with a common start share their parents. For "Tips/Skill/skillName" after
    // "Tips/Skill/SkillItem/icon", "Tips" and "Skill" are found again and only "skillName" is
    // added.
    engine::JsonValue top = engine::JsonValue::array();
    for (const auto& [path, type] : nodes) {
      engine::JsonValue* level = &top;
      engine::JsonValue* node = nullptr;
      // The last segment sets slash to the path's length, so start becomes length + 1 and the loop
      // ends. For "a/b", start goes 0, 2, 4 against a length of 3.
      for (size_t start = 0; start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, slash - start);
        auto it = std::find_if(level->begin(), level->end(), [&](const auto& n) { return n["name"] == name; });
        if (it == level->end()) {
          // Growing the array can move its elements, so the pointer is taken after the push. Only
          // the deepest level reached grows, which keeps the chain above it valid, and every path
          // starts over from the top.
          level->push_back({{"name", name}, {"children", engine::JsonValue::array()}});
          node = &level->back();
        } else {
          node = &*it;
        }
        level = &(*node)["children"];
        start = slash + 1;
      }
      // Only the path's last node gets the component. Parents created on the way have none unless
      // they are listed with a type themselves, before or after their children.
      if (!type.empty()) (*node)["components"] = {{{"type", type}}};
    }
    return top;
  }
};

// Follows one cell through a press that is too short, one that is long enough, a long hold with
// the panel closed halfway, and a second wiring.
TEST_F(UIComponentsTipsTest, AShortPressOpensNothingAndALongHoldFillsTheItemTipOnce) {
  YarvGame::UIManager* ui = StartUI({ItemInfoBundle()});
  engine::Transform* root = Rect("Root", nullptr, {0, 0}, {1000, 1000});
  engine::Transform* cell = Rect("Cell", root, {300, -200}, {50, 40});
  UIComponents::SetItemPushInfo(cell, 10000001, 3, nullptr);
  Hold(cell, 3);
  EXPECT_FALSE(ui->IsWinOpen("ItemInfoUI")) << "released after 0.03 s";

  Hold(cell, 8);
  UIBase* panel = ui->GetExistsUI("ItemInfoUI");
  ASSERT_TRUE(panel && ui->IsWinOpen("ItemInfoUI"));
  auto* info = panel->Object()->GetComponent<ItemInfo>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->shown.kind, "SetItemPush");
  EXPECT_EQ(info->shown.args, (std::vector<int32_t>{10000001, 3}));
  EXPECT_EQ(info->mRewardItem.get(), cell);

  // Held for two seconds: one fill, so a panel closed meanwhile stays closed.
  ui->Close("ItemInfoUI");
  // Frames for the close to finish before the next press begins.
  E().StepFrames(2, 0.01f);
  auto* press = Listener(cell);
  engine::PointerEventData data;
  // The listener is driven directly instead of through Hold, because the panel has to be closed
  // while the press is still down.
  press->OnPointerDown(data);
  E().StepFrames(10, 0.01f);
  ASSERT_TRUE(ui->IsWinOpen("ItemInfoUI"));
  ui->Close("ItemInfoUI");
  // Two further seconds without a release; if the hold fired repeatedly, the panel would be open
  // again at the check below.
  E().StepFrames(200, 0.01f);
  EXPECT_FALSE(ui->IsWinOpen("ItemInfoUI"));
  press->OnPointerUp(data);

  // Wiring the cell again replaces its tip (the closed panel was destroyed: a new one fills).
  UIComponents::SetSTEquipPushInfo(cell, 90000001, 2, nullptr);
  Hold(cell, 8);
  panel = ui->GetExistsUI("ItemInfoUI");
  ASSERT_TRUE(panel);
  info = panel->Object()->GetComponent<ItemInfo>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->shown.kind, "SetStEquipPush");
  EXPECT_EQ(info->shown.args, (std::vector<int32_t>{90000001, 2}));
}

// Two states are kept apart here: a listener that is switched off but stays on the cell, and a
// cell with no listener. RemovePushInfo leads to the first and ClearCardBrotherPushInfo to the
// second.
TEST_F(UIComponentsTipsTest, RemovingATipDisablesItAndOnlyTheEnablingWiringsBringItBack) {
  engine::Transform* cell = Node("Cell");
  UIComponents::RemovePushInfo(cell);
  EXPECT_FALSE(Listener(cell)) << "no listener is added";

  UIComponents::SetItemPushInfo(cell, 1, 5, nullptr);
  UIComponents::RemovePushInfo(cell);
  ASSERT_TRUE(Listener(cell));
  EXPECT_FALSE(Listener(cell)->Enabled());
  UIComponents::SetRoleTypePushInfo(cell, 2, nullptr);
  EXPECT_FALSE(Listener(cell)->Enabled()) << "the role-type tip leaves the flag";
  UIComponents::SetCardBrotherPushInfo(cell, 4, nullptr);
  EXPECT_FALSE(Listener(cell)->Enabled()) << "so does the partner tip";
  // The same call as the first wiring, now on a disabled listener, so the flag can only have been
  // raised by the wiring itself.
  UIComponents::SetItemPushInfo(cell, 1, 5, nullptr);
  EXPECT_TRUE(Listener(cell)->Enabled());
  EXPECT_FLOAT_EQ(Listener(cell)->CurTime, 0.05f);

  UIComponents::ClearCardBrotherPushInfo(cell);
  EXPECT_FALSE(Listener(cell));
}

TEST_F(UIComponentsTipsTest, RewardCellsGetADetailClickForEquipmentAndHeroesAndATipOtherwise) {
  // Apart from their names the two rows differ only in the last number, 200 or 300, and that alone
  // decides between click and tip.
  ItemRow(10000200, "Sword", 1, {}, 200);
  ItemRow(10000300, "Potion", 1, {}, 300);
  struct Case {
    int32_t id;
    bool click;
  };
  // 99999 and 100000 sit on either side of the point where ids start to count as heroes. 10000999
  // has no item row, so it falls back to a tip and logs an error.
  for (const Case& c : {Case{10000200, true}, Case{10000300, false}, Case{100000, true}, Case{99999, false},
                        Case{1, false}, Case{10000999, false}}) {
    engine::Transform* cell = Node("Cell");
    UIComponents::SetRewardPushInfoWithIDAndNUM(cell, c.id, 2, nullptr);
    EXPECT_EQ(UIComponents::HasClick(cell), c.click) << c.id;
    auto* press = Listener(cell);
    // A cell has either a click or a working tip, never both. The null check lets a click cell
    // pass with no listener as well as with a disabled one.
    EXPECT_EQ(press && press->Enabled(), !c.click) << c.id;
  }
  const auto errors = Errors();
  // Counted rather than searched for, so a message logged twice for one wiring would fail too.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("10000999 has no template") != std::string::npos; }),
            1)
      << "the item without a template is logged";

  // A tip cell turned into an equipment cell loses its tip.
  engine::Transform* cell = Node("Reused");
  UIComponents::SetRewardPushInfoWithIDAndNUM(cell, 1, 5, nullptr);
  UIComponents::SetRewardPushInfoWithIDAndNUM(cell, 100000, 1, nullptr);
  // The listener is still on the cell after the change; it is only switched off.
  EXPECT_FALSE(Listener(cell)->Enabled());
}

// The probe panels stand in for the real ones and keep their arguments, so the order and content
// of what each click passes can be checked by position.
TEST_F(UIComponentsTipsTest, DetailClicksOpenTheirPanelsWithTheirArguments) {
  ItemRow(10000200, "Sword", 1, {}, 200);
  YarvGame::UIManager* ui = StartUI({PanelBundle("EquipInfo", engine::JsonValue::object(), "Tests.TipsProbePanel"),
                                     PanelBundle("NewHeroShowUI", engine::JsonValue::object(), "Tests.TipsProbePanel")});
  engine::Transform* equip = Node("Equip");
  engine::Transform* hero = Node("Hero");
  UIComponents::SetRewardPushInfoWithIDAndNUM(equip, 10000200, 1, nullptr);
  UIComponents::SetRewardPushInfoWithIDAndNUM(hero, 100000, 1, nullptr);
  UIComponents::SimulationClick(equip);
  UIComponents::SimulationClick(hero);
  // The clicks only ask for the panels; loading and opening them takes some frames.
  for (int i = 0; i < 5; ++i) Step();
  auto* equipPanel = dynamic_cast<TipsProbePanel*>(ui->GetExistsUI("EquipInfo"));
  auto* heroPanel = dynamic_cast<TipsProbePanel*>(ui->GetExistsUI("NewHeroShowUI"));
  ASSERT_TRUE(equipPanel && heroPanel);
  ASSERT_EQ(equipPanel->opened.size(), 6u);
  EXPECT_TRUE(equipPanel->opened[0].IsNone());
  // The fallback 0 differs from the expected number, so an argument that is missing or not a
  // number fails the check instead of passing by chance.
  EXPECT_EQ(equipPanel->opened[1].AsNumber().value_or(0), 10000200);
  EXPECT_EQ(equipPanel->opened[4].Get<bool>(), false);
  EXPECT_EQ(equipPanel->opened[5].AsNumber().value_or(0), -1);
  ASSERT_EQ(heroPanel->opened.size(), 2u);
  EXPECT_EQ(heroPanel->opened[1].AsNumber().value_or(0), 100000);
}

TEST_F(UIComponentsTipsTest, APartnerTipForAnUnknownIndexIsLoggedAndClosed) {
  YarvGame::UIManager* ui = StartUI({PanelBundle("CardBrotherInfoUI")});
  engine::Transform* cell = Node("Cell");
  UIComponents::SetCardBrotherPushInfo(cell, 42, nullptr);
  // Wiring a partner tip does not touch the enabled flag, so the test raises it itself to be sure
  // that the hold counts.
  Listener(cell)->SetEnabled(true);
  // No card was put in the cache, so index 42 finds nothing; the tip then has no content and must
  // not stay on screen.
  Hold(cell, 8);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_FALSE(ui->IsWinOpen("CardBrotherInfoUI"));
  const auto errors = Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("index 42") != std::string::npos; }));
}

// The partner tip's panel: every path the tip fills, the panel's close button and an ItemInfo.
const char* const kAttributeRows[] = {"Critical",      "HP",          "Will",          "Anti-Critical",
                                      "Healing Inc",   "Attack",      "Anti Injury",   "Critical Damage",
                                      "Damage Cut",    "Damage Inc",  "Be healed Inc", "Skill Damage Cut",
                                      "Skill Damage Inc", "Concentration", "HP Reply", "Defense"};

// Adds to the base fixture a hero and a giant that are each other's partner, along with the panel,
// sprites, table rows and skill their tips draw on. The cards refer to each other by index (11 and
// 22), not by card id.
class PartnerTipTest : public UIComponentsTipsTest {
 protected:
  static constexpr int32_t kHero = 1001, kGiant = 2001, kSkill = 7001;

  void SetUp() override {
    UIComponentsTipsTest::SetUp();
    // These paths must match the ones the tip looks up. A node shown with a sprite or text needs
    // its component here, and one that is only clicked, hidden or used as a parent needs none.
    std::vector<std::pair<std::string, std::string>> nodes = {
        {"Close", ""},
        {"Tips/RewardInfo/Item/Title", "engine.Text"},
        {"Tips/RewardInfo/Item/di", "engine.Image"},
        {"Tips/RewardInfo/Item/color", "engine.Image"},
        {"Tips/RewardInfo/Item/Item/Quality", "engine.Image"},
        {"Tips/RewardInfo/Item/Item/Icon", "engine.Image"},
        {"Tips/RewardInfo/Item/Item/except/except/Text", "engine.Text"},
        {"Tips/RewardInfo/Item/Item/stars", ""},
        {"Tips/RewardInfo/Item/Item/quality", "engine.Image"},
        {"Tips/RewardInfo/Item/Item/quality/type", "engine.Image"},
        {"Tips/RewardInfo/Item/Item/lv/item", "engine.Image"},
        {"Tips/Skill/SkillItem/icon", "engine.Image"},
        {"Tips/Skill/skillName", "engine.Text"},
        {"Tips/Skill/skillDes", "engine.Text"},
        {"Tips/Button/upgrade", ""},
        {"Tips/Button/change", ""},
    };
    for (const char* row : kAttributeRows)
      nodes.emplace_back(std::string("Tips/Attribute/Scroll View/Viewport/Content/") + row + "/value", "engine.Text");
    engine::JsonValue t = PanelTemplate("CardBrotherInfoUI", engine::JsonValue::object(), Tree(nodes));
    t["components"].push_back({{"type", "ItemInfo"}});
    // GorunUI and RoleUI are both packed, so a test that finds one open and the other closed has
    // seen a choice and not a missing bundle.
    std::vector<engine::PackedBundle> bundles = {
        Bundle("ui/cardbrotherinfoui", {}, {engine::PackedAsset::Template("CardBrotherInfoUI", t)}),
        PanelBundle("GorunUI"), PanelBundle("RoleUI"),
        PanelBundle("GorunInheritSelectUI", engine::JsonValue::object(), "Tests.TipsProbePanel")};
    // A shown sprite is checked by the last part of its path plus "_sprite", such as
    // "h1001_sprite". The bundles "1" and "2" serve the digits of the hero's level 12.
    for (const char* path : {"ui/Common/chengtiao", "ui/Common/lvtiao", "ui/Common/baitiao", "ui/Common/kuang_zi", "ui/Hero/h1001",
                             "ui/Hero/g2001", "ui/NewCard/ziseqizhi", "ui/NewCard/MT", "ui/NewCard/1",
                             "ui/NewCard/2", "ui/Skill/s7001"})
      bundles.push_back(SpriteBundle(path));
    ui = StartUI(std::move(bundles));
    // The tables the tip reads load empty (the rows below are added directly), and the button
    // sounds and the tutorial trigger find theirs.
    std::string preload = "GuideMgr = {Trigger = function() end, Update = function() end} ";
    // Lua's require looks in package.preload before it searches for files, so each listed table
    // resolves to an empty one. The chunk has to run before the first access to these tables.
    for (const char* t : {"skills", "states", "skillupgrade", "Exskill", "clickSoundConfig", "maps"})
      preload += std::string("package.preload['luasettings/") + t + "'] = function() return {} end ";
    XLuaManager::Instance()->DoString(preload);

    CardRow(kHero, "Knight", 4, "ui/Hero/h1001");
    CardRow(kGiant, "Colossus", 2, "ui/Hero/g2001");
    auto* heroRow = DataBase::cards::Instance()->GetData(kHero).get();
    heroRow->Type = 3;
    // The skill is linked as text holding its id. The giant's row gets no such link, and its tip
    // therefore hides the skill part.
    heroRow->bortherskill = std::to_string(kSkill);
    QualityColor("card", 4, "ffffffff", "ui/Common/kuang_zi");
    QualityColor("card", 2, "ffffffff");
    auto skill = std::make_shared<DataBase::skills_LocalDataTable>();
    skill->ID = kSkill;
    skill->Name = "Shield Wall";
    skill->Icon = "ui/Skill/s7001";
    skill->Desc = "guards {%2}";
    // Fills the {%2} of the description, in hundredths of a percent: 2550 is 25.5 and is shown as
    // 25%, with the fraction dropped.
    skill->Param2 = 2550;
    (*DataBase::skills::Instance()->m_cachedDataTable)[kSkill] = skill;
    (void)DataBase::states::Instance()->GetData(0);

    hero = std::make_shared<Card>();
    hero->ID = kHero;
    hero->Index = 11;
    hero->Level = 12;
    hero->UpgradeLevel = 3;
    hero->BrotherCardIndex = 22;
    // The attributes get 100 to 115 in the order of kAttributeRows, so each row's value gives away
    // its source: "HP" shows 101 from Life and "Defense" 115. A new attribute must go into both
    // lists at the same position.
    int32_t v = 100;
    for (int32_t* a : {&hero->FinalAttributes.CriticalRate, &hero->FinalAttributes.Life, &hero->FinalAttributes.Will,
                       &hero->FinalAttributes.AntiCriticalRate, &hero->FinalAttributes.HealingRate,
                       &hero->FinalAttributes.Attack, &hero->FinalAttributes.ThornsDamage,
                       &hero->FinalAttributes.CriticalDamage, &hero->FinalAttributes.ReduceDamage,
                       &hero->FinalAttributes.IncreaseDamage, &hero->FinalAttributes.Physique,
                       &hero->FinalAttributes.SkillReduce, &hero->FinalAttributes.SkillIncrease,
                       &hero->FinalAttributes.Concentration, &hero->FinalAttributes.Regeneration,
                       &hero->FinalAttributes.Defense})
      *a = v++;
    // Called once the numbers are written, so that the views are built from them and not from
    // defaults.
    hero->BuildAttributeViews();
    giant = std::make_shared<Card>();
    giant->ID = kGiant;
    giant->Index = 22;
    giant->Level = 5;
    giant->BrotherCardIndex = 11;
    giant->BuildAttributeViews();
    HoldCards({hero, giant});
    // Messages from the set-up are dropped, because the hero test expects an empty error log.
    ClearLog();
  }

  // Wires a cell with the partner tip of `index`, holds it and returns the opened tip's "Tips".
  engine::Transform* OpenTipOf(int32_t index) {
    engine::Transform* cell = Node("Cell");
    UIComponents::SetCardBrotherPushInfo(cell, index, &helper);
    Listener(cell)->SetEnabled(true);
    Hold(cell, 8);
    UIBase* panel = ui->GetExistsUI("CardBrotherInfoUI");
    if (!panel || !ui->IsWinOpen("CardBrotherInfoUI")) return nullptr;
    auto* info = panel->Object()->GetComponent<ItemInfo>();
    // The panel may still be open from an earlier cell, so this confirms that the latest press
    // filled it.
    EXPECT_TRUE(info && info->mRewardItem.get() == cell);
    return panel->Object()->GetTransform()->Find("Tips");
  }
  static std::string TextOf(engine::Transform* tips, const std::string& path) {
    engine::Transform* t = tips->Find(path);
    auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
    // A missing node or component becomes a visible text, so a wrong path fails as a mismatch that
    // can be read instead of a crash.
    return text ? text->text : std::string("(none)");
  }
  static engine::Color ColourOf(engine::Transform* tips, const std::string& path) {
    // Graphic serves both the Text of the title and the Image behind it. The path must exist, as
    // nothing is checked here.
    return tips->Find(path)->Object()->GetComponent<engine::Graphic>()->color;
  }

  YarvGame::UIManager* ui = nullptr;
  UIHelper helper;
  std::shared_ptr<Card> hero, giant;
};

TEST_F(PartnerTipTest, AHerosTipShowsItsLooksLevelSkillAndAttributes) {
  engine::Transform* tips = OpenTipOf(11);
  ASSERT_TRUE(tips);
  EXPECT_EQ(TextOf(tips, "RewardInfo/Item/Title"), "Knight");
  // Compared for equality, so the channels are computed as byte / 255 instead of being written as
  // rounded decimals.
  const engine::Color orange{0xec / 255.0f, 0x6f / 255.0f, 0, 1};
  EXPECT_EQ(ColourOf(tips, "RewardInfo/Item/Title"), orange) << "qualifications 4: quality 11";
  EXPECT_EQ(ColourOf(tips, "RewardInfo/Item/di"), orange);
  EXPECT_EQ(Shown(tips->Find("RewardInfo/Item/color")), "chengtiao_sprite");
  EXPECT_EQ(Shown(tips->Find("RewardInfo/Item/Item/Quality")), "kuang_zi_sprite");
  EXPECT_EQ(Shown(tips->Find("RewardInfo/Item/Item/Icon")), "h1001_sprite");
  EXPECT_EQ(Shown(tips->Find("RewardInfo/Item/Item/quality")), "ziseqizhi_sprite");
  EXPECT_EQ(Shown(tips->Find("RewardInfo/Item/Item/quality/type")), "MT_sprite");
  EXPECT_EQ(TextOf(tips, "RewardInfo/Item/Item/except/except/Text"), "+3");
  EXPECT_FALSE(tips->Find("RewardInfo/Item/Item/stars")->Object()->ActiveSelf());

  std::vector<std::string> digits;
  engine::Transform* lv = tips->Find("RewardInfo/Item/Item/lv");
  // The template holds a single "item" under "lv", so a two-digit level needs a second child.
  // Inactive children are skipped, since only visible digits count.
  for (size_t i = 0; i < lv->ChildCount(); ++i)
    if (lv->Child(i)->Object()->ActiveSelf()) digits.push_back(Shown(lv->Child(i)));
  EXPECT_EQ(digits, (std::vector<std::string>{"1_sprite", "2_sprite"}));

  EXPECT_TRUE(tips->Find("Skill")->Object()->ActiveSelf());
  EXPECT_EQ(Shown(tips->Find("Skill/SkillItem/icon")), "s7001_sprite");
  EXPECT_EQ(TextOf(tips, "Skill/skillName"), "Shield Wall");
  EXPECT_EQ(TextOf(tips, "Skill/skillDes"), "guards <color=#ea7f00>25%</color>");

  // The rows in their order hold 100, 101, ... from the matching attributes.
  for (size_t i = 0; i < std::size(kAttributeRows); ++i)
    EXPECT_EQ(TextOf(tips, std::string("Attribute/Scroll View/Viewport/Content/") + kAttributeRows[i] + "/value"),
              std::to_string(100 + i))
        << kAttributeRows[i];
  const auto errors = Errors();
  // All messages are joined, so a failure shows everything that was logged and not just the first
  // entry.
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  EXPECT_TRUE(errors.empty()) << all;
}

// The upgrade click does not open the giant's panel by itself: it stores the card as the panel's
// parameter and asks for the team, and the panel is expected once the answer is announced.
TEST_F(PartnerTipTest, AGiantsTipHidesTheSkillAndItsUpgradeLeadsToTheGiantPanel) {
  engine::Transform* tips = OpenTipOf(22);
  ASSERT_TRUE(tips);
  EXPECT_EQ(TextOf(tips, "RewardInfo/Item/Title"), "Colossus");
  EXPECT_EQ(Shown(tips->Find("RewardInfo/Item/color")), "lvtiao_sprite") << "qualifications 2: quality 1";
  EXPECT_FALSE(tips->Find("Skill")->Object()->ActiveSelf()) << "no partner skill";

  int asked = 0;
  auto count = EventCenter::EventHandler::Lambda([&asked](Values) { ++asked; });
  EventCenter::Instance()->Register(EEventKey::RequireGorunTeam, count);
  UIComponents::SimulationClick(tips->Find("Button/upgrade"));
  // The handler refers to a local variable, so it is removed before the test can end; the same
  // handler object must be passed for both calls.
  EventCenter::Instance()->UnRegister(EEventKey::RequireGorunTeam, count);
  EXPECT_EQ(asked, 1);
  const std::vector<Value> stored = ui->GetUIParam("GorunUI");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Get<std::shared_ptr<Card>>().value_or(nullptr), giant);
  // Plays the part of the team's arrival, which no server sends here.
  EventCenter::Instance()->SendNotify(EEventKey::OnGorunTeamGot);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(ui->IsWinOpen("GorunUI"));
  EXPECT_FALSE(ui->IsWinOpen("CardBrotherInfoUI"));
  EXPECT_FALSE(ui->IsWinOpen("RoleUI"));
}

TEST_F(PartnerTipTest, TheChangeClickOffersThePartnerAndOddQualificationsKeepTheFlag) {
  ASSERT_TRUE(OpenTipOf(11));
  // Pressed again while open, the tip fills again: qualifications 7 keep the flag as it was.
  DataBase::cards::Instance()->GetData(kHero)->Qualifications = 7;
  // A new cell is wired while the panel is still open, so the fill works on objects that still
  // carry the first fill's sprites. Only because of that can the flag's old sprite be seen to
  // survive.
  engine::Transform* tips = OpenTipOf(11);
  ASSERT_TRUE(tips);
  EXPECT_EQ(Shown(tips->Find("RewardInfo/Item/Item/quality")), "ziseqizhi_sprite");
  EXPECT_TRUE(ErrorContains("qualifications 7"));
  EXPECT_EQ(Shown(tips->Find("RewardInfo/Item/color")), "baitiao_sprite") << "outside 1 to 4: quality 0";

  UIComponents::SimulationClick(tips->Find("Button/change"));
  for (int i = 0; i < 5; ++i) Step();
  auto* select = dynamic_cast<TipsProbePanel*>(ui->GetExistsUI("GorunInheritSelectUI"));
  ASSERT_TRUE(select);
  ASSERT_EQ(select->opened.size(), 1u);
  // Comparing pointers shows that the cached card itself was passed, not a copy of it.
  EXPECT_EQ(select->opened[0].Get<std::shared_ptr<Card>>().value_or(nullptr), giant) << "the hero's partner is the giant";
  EXPECT_FALSE(ui->IsWinOpen("CardBrotherInfoUI"));
}

TEST_F(UIComponentsTipsTest, TipsFlipToTheCellsOtherSideWhereTheyWouldCrossZero) {
  // Tip 200 x 100, cell 50 x 40, both centred in one parent: the tip starts at the cell's place.
  struct Case {
    engine::Vec2 cell;
    engine::Vec2 expected;
  };
  // Sideways the flip adds tip and cell width: 100 + 200 + 50 = 350, while 300 has room and stays.
  // Upwards, 200 - 100 - 40 = 60. A cell at 50 ends at -100 and not at the -90 of that sum, so the
  // vertical move is not one fixed distance.
  for (const Case& c : {Case{{300, -200}, {300, -200}}, Case{{100, -200}, {350, -200}}, Case{{300, 200}, {300, 60}},
                        Case{{300, 50}, {300, -100}}, Case{{100, 50}, {350, -100}}}) {
    // Each case builds its own nodes, so a tip moved by one case has no influence on the next.
    engine::Transform* root = Rect("Root", nullptr, {0, 0}, {2000, 2000});
    engine::Transform* cell = Rect("Cell", root, c.cell, {50, 40});
    engine::Transform* tip = Rect("Tip", root, {0, 0}, {200, 100});
    UIComponents::SetCommonTipsItemPos(cell, tip);
    EXPECT_EQ(tip->Parent(), root);
    const engine::Vec2 got = tip->Object()->GetComponent<engine::RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(got.x, c.expected.x, 1e-3) << c.cell.x << "," << c.cell.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3) << c.cell.x << "," << c.cell.y;
  }
  // The log has to be empty at this point, or the count of one below would not prove that the null
  // cell caused the message.
  EXPECT_TRUE(Errors().empty());
  UIComponents::SetCommonTipsItemPos(nullptr, Node("Tip"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("TargetTrans or TipsTrans is null"), std::string::npos);
}

}  // namespace
}  // namespace yarv::testing
