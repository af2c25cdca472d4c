// The hero and boss card popup: the fill from the cards, skills and states tables, the picture
// placement, the refusal of bad rows, the close with its four notices 5 s later, and the
// reconnect registry before and after the close.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/ReconnectMgr.h"
#include "frame/XLuaManager.h"
#include "panels/hub/NewHeroShowBossUI.h"
#include "session/TimeInvokeManager.h"
#include "tables/FightTables.h"
#include "tables/SkillTables.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/UIComponents.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewHeroShowBossUI;
using Registry = ReconnectMgr::ReconnectMgr;

// The card that has a row in the cards table. SetUp fills it with every column the popup shows;
// the refusal test asks for 4242 instead, which gets no row here.
constexpr int32_t kHero = 100101;
constexpr int32_t kBoth = 7001;   // a key in skills and in states
constexpr int32_t kState = 8001;  // a key in states only

// Seeds one card with its skill and state rows, records the close notices, and builds the popup's
// node tree by hand. The sprite names, table values and node paths below have to agree, because
// the tests compare what ends up on the nodes with them.
class NewHeroShowBossUITest : public SpritesTest {
 protected:
  void SetUp() override {
    SpritesTest::SetUp();
    // The popup builds its picture paths from the table rows, so a sprite must exist under each
    // result. The card's ModelPath "knight" becomes "cardHalf/knight", and a shown sprite reads as
    // the last path part plus "_sprite", here "knight_sprite".
    PackSprites({"ui/NewCard/SSR", "ui/NewCard/MT", "cardHalf/knight", "ui/Skill/s7001", "ui/State/s8001"});
    std::string preload;
    // Lua's require looks in package.preload first, so these modules load as empty tables instead
    // of being searched for. The rows the popup then sees are the ones written below.
    for (const char* t : {"skills", "states", "skillupgrade", "Exskill", "clickSoundConfig"})
      preload += std::string("package.preload['luasettings/") + t + "'] = function() return {} end ";
    XLuaManager::Instance()->DoString(preload);
    YarvGame::TimeInvokeManager::Create(BootTransform());

    CardRow(kHero, "Knight", 4);
    auto card = DataBase::cards::Instance()->GetData(kHero);
    card->Type = 3;
    card->GroupName = "Order";
    card->ModelPath = "knight";
    // Six integers, spaces allowed: x, y and scale of CardIcon, then the same for CardIcon2. Here
    // the first picture goes to (10, -20) at scale 1 and the second to (0, 0) at scale 2.
    card->AtlasPosition = "10, -20, 1, 0, 0, 2";
    // The power skill's key is in both tables, so the name shown tells which table was asked
    // first. PassiveState is found among the states alone, and -1 in PassiveState2 stands for no
    // third entry.
    card->PowerSkill = kBoth;
    card->PassiveState = kState;
    card->PassiveState2 = -1;
    // Written as red, green, blue, alpha in hex: FF is 1, 88 is 136 of 255 and 00 is 0, which are
    // the three channels the fill test checks on the name.
    QualityColor("card", 4, "FF8800FF");
    auto skill = std::make_shared<DataBase::skills_LocalDataTable>();
    skill->ID = kBoth;
    skill->Name = "Shield Wall";
    skill->Icon = "ui/Skill/s7001";
    skill->Desc = "guards";
    (*DataBase::skills::Instance()->m_cachedDataTable)[kBoth] = skill;
    (void)DataBase::states::Instance()->GetData(0);
    // The row for kBoth is named "Wall State" here and "Shield Wall" among the skills; a lookup
    // that took the state first would show up as the wrong name.
    for (auto [id, name] : std::map<int32_t, std::string>{{kBoth, "Wall State"}, {kState, "Rage"}}) {
      auto state = std::make_shared<DataBase::states_LocalDataTable>();
      state->ID = id;
      state->Name = name;
      state->Icon = "ui/State/s8001";
      state->Desc = name + " text";
      (*DataBase::states::Instance()->m_cachedDataTable)[id] = state;
    }
    // One handler per notice appends its key to a single list, so a test can check the order and
    // the number of the notices as well as their arrival.
    for (EEventKey key : {EEventKey::Renzhi_CloseRenzhiTips, EEventKey::JianZhu_CloseJianZhuTips,
                          EEventKey::MaChe_CloseMaCheTips, EEventKey::BOSS_CloseBOSSTips})
      EventCenter::Instance()->Register(key, EventCenter::EventHandler::Lambda([this, key](Values) {
                                          notices.push_back(static_cast<int>(key));
                                        }));
    // Whatever the setup logged is dropped here, so the tests can ask for an empty error list or
    // for exactly one error.
    ClearLog();
  }

  engine::Transform* Rect(const std::string& name, engine::Transform* parent, const std::string& component) {
    engine::Transform* t = Node(name, parent);
    t->Object()->AddComponent<engine::RectTransform>();
    if (component == "text") t->Object()->AddComponent<engine::Text>();
    if (component == "image") t->Object()->AddComponent<engine::Image>();
    return t;
  }
  engine::Transform* R(const std::string& name, engine::Transform* parent) { return Rect(name, parent, ""); }
  // The popup under a holder (what Close destroys), with `skillEntries` skill entries; the group
  // name and the skills below "CardBg/infos", or straight below "Panel".
  NewHeroShowBossUI* Popup(int skillEntries = 4, bool belowPanel = false) {
    // The member is overwritten by each call, so after a second popup it refers to that one's
    // parent. A test that still needs the first parent has to take its own reference before
    // building another popup.
    holder = Node("Holder");
    engine::Transform* root = R("Popup", holder);
    engine::Transform* panel = R("Panel", root);
    engine::Transform* card = R("CardBg", panel);
    Rect("bg", card, "image");
    Rect("QualityIcon", card, "image");
    Rect("CardIcon", card, "image");
    Rect("CardIcon2", card, "image");
    engine::Transform* infos = R("infos", card);
    Rect("type", R("di", infos), "image");
    Rect("Name", infos, "text");
    // The text sits in a node of the same name as its box, which is why the tests read
    // "GroupName/GroupName".
    Rect("GroupName", R("GroupName", belowPanel ? panel : infos), "text");
    engine::Transform* skills = R("skills", belowPanel ? panel : infos);
    for (int i = 0; i < skillEntries; ++i) {
      engine::Transform* entry = R("entry" + std::to_string(i), skills);
      Rect("icon", entry, "image");
      Rect("name", entry, "text");
      Rect("desc", entry, "text");
    }
    // Added last, when the whole tree exists, so the component finds its nodes whether it looks
    // for them at its creation or in Set. The creation also enters it in the reconnect registry.
    return root->Object()->AddComponent<NewHeroShowBossUI>();
  }
  // The prefix fits the nested layout. With belowPanel the group name and the skills hang under
  // "Panel" itself, so that test searches from the panel instead.
  engine::Transform* Part(NewHeroShowBossUI* popup, const std::string& path) {
    return popup->GetTransform()->Find("Panel/CardBg/" + path);
  }
  static std::string TextOf(engine::Transform* t) { return t->Object()->GetComponent<engine::Text>()->text; }
  static engine::Vec2 Anchored(engine::Transform* t) { return engine::RectTransform::Of(t->Object())->AnchoredPosition(); }

  engine::Transform* holder = nullptr;
  std::vector<int> notices;
};

// Follows one Set through the picture, text and skill nodes. Three keys of the card feed the skill
// entries in order: PowerSkill, PassiveState, PassiveState2. An entry without a usable key is
// hidden, as is the surplus fourth one.
TEST_F(NewHeroShowBossUITest, SetFillsTheCardAndPlacesThePicturesAndSkills) {
  NewHeroShowBossUI* popup = Popup();
  engine::Transform* fourth = Part(popup, "infos/skills/entry3");
  popup->Set(kHero);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Shown(Part(popup, "QualityIcon")), "SSR_sprite");
  EXPECT_EQ(Shown(Part(popup, "infos/di/type")), "MT_sprite");
  EXPECT_EQ(TextOf(Part(popup, "infos/Name")), "Knight");
  const engine::Color colour = Part(popup, "infos/Name")->Object()->GetComponent<engine::Text>()->color;
  EXPECT_NEAR(colour.r, 1, 1e-3);
  EXPECT_NEAR(colour.g, 136 / 255.0f, 1e-3) << "the card quality colour";
  EXPECT_NEAR(colour.b, 0, 1e-3);
  EXPECT_EQ(TextOf(Part(popup, "infos/GroupName/GroupName")), "Order");

  engine::Transform* icon = Part(popup, "CardIcon");
  engine::Transform* icon2 = Part(popup, "CardIcon2");
  EXPECT_EQ(Shown(icon), "knight_sprite");
  EXPECT_EQ(Shown(icon2), "knight_sprite");
  EXPECT_EQ(Anchored(icon), (engine::Vec2{10, -20}));
  EXPECT_EQ(icon->LocalScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(Anchored(icon2), (engine::Vec2{0, 0}));
  EXPECT_EQ(icon2->LocalScale(), (engine::Vec3{2, 2, 1}));

  engine::Transform* power = Part(popup, "infos/skills/entry0");
  EXPECT_TRUE(power->Object()->ActiveSelf());
  EXPECT_EQ(TextOf(power->Find("name")), "Shield Wall") << "the skills row before the states row";
  EXPECT_EQ(Shown(power->Find("icon")), "s7001_sprite");
  engine::Transform* passive = Part(popup, "infos/skills/entry1");
  EXPECT_TRUE(passive->Object()->ActiveSelf());
  EXPECT_EQ(TextOf(passive->Find("name")), "Rage");
  EXPECT_EQ(TextOf(passive->Find("desc")), UIComponents::GetSkillDesc(kState));
  EXPECT_FALSE(Part(popup, "infos/skills/entry2")->Object()->ActiveSelf()) << "PassiveState2 -1: two entries";
  EXPECT_FALSE(fourth->Object()->ActiveSelf()) << "a fourth entry is always hidden";

  // The group name and the skills straight below "Panel" are found there.
  NewHeroShowBossUI* flat = Popup(3, true);
  flat->Set(kHero);
  engine::Transform* flatPanel = flat->GetTransform()->Find("Panel");
  EXPECT_EQ(TextOf(flatPanel->Find("GroupName/GroupName")), "Order");
  EXPECT_EQ(TextOf(flatPanel->Find("skills/entry0/name")), "Shield Wall");
  EXPECT_FALSE(flatPanel->Find("skills/entry2")->Object()->ActiveSelf());

  // A key found in neither table hides its entry.
  DataBase::cards::Instance()->GetData(kHero)->PassiveState2 = 999;
  popup->Set(kHero);
  EXPECT_FALSE(Part(popup, "infos/skills/entry2")->Object()->ActiveSelf());
}

TEST_F(NewHeroShowBossUITest, ACardWithoutARowOrWithABadAtlasPositionLeavesThePopupEmpty) {
  // Each string breaks the six-integer form in its own way: too few parts, too many, no numbers,
  // an empty sixth part, and a fraction where an integer belongs.
  const char* bad[] = {"1,2,3", "1,2,3,4,5,6,7", "a,b,c,d,e,f", "1,2,3,4,5,", "1.5,2,3,4,5,6"};
  for (const char* atlas : bad) {
    SCOPED_TRACE(atlas);
    DataBase::cards::Instance()->GetData(kHero)->AtlasPosition = atlas;
    NewHeroShowBossUI* popup = Popup();
    // Cleared after the popup is built, so the single error counted below comes from Set.
    ClearLog();
    popup->Set(kHero);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("AtlasPosition"), std::string::npos);
    EXPECT_EQ(TextOf(Part(popup, "infos/Name")), "") << "nothing filled";
    EXPECT_EQ(Shown(Part(popup, "CardIcon")), "");
  }
  NewHeroShowBossUI* popup = Popup();
  ClearLog();
  popup->Set(4242);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("4242"), std::string::npos);
  EXPECT_EQ(TextOf(Part(popup, "infos/Name")), "");

  // No AtlasPosition at all is allowed: the pictures keep their places.
  DataBase::cards::Instance()->GetData(kHero)->AtlasPosition = "";
  popup = Popup();
  // A place that is neither zero nor the one in the seeded row, so a fill that reset the picture
  // or reused old numbers would be noticed.
  engine::RectTransform::Of(Part(popup, "CardIcon")->Object())->SetAnchoredPosition({5, 6});
  ClearLog();
  popup->Set(kHero);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Anchored(Part(popup, "CardIcon")), (engine::Vec2{5, 6}));
}

// The four notices must outlive the popup that asked for them and run on time that ignores the
// game's time scale. Counted from the first close: 1 s passes before the second close, 4.9 s
// brings nothing, 5.1 s brings four notices, and the second popup's four follow at about 6 s.
TEST_F(NewHeroShowBossUITest, ATapClosesThePopupAndTheNoticesCome5SecondsLaterWhateverHappens) {
  NewHeroShowBossUI* popup = Popup();
  popup->Set(kHero);
  // A reference that reads as null once the object is gone, so the destruction can be checked
  // without touching a dead object. The registry is already empty right after the click, while the
  // parent goes with the next frame.
  engine::Ref<engine::SceneObject> parent(holder->Object());
  UIComponents::SimulationClick(Part(popup, "bg"));
  EXPECT_TRUE(popup->IsClosed());
  EXPECT_TRUE(Registry::Listeners().empty()) << "out of the registry at the close";
  Step();
  EXPECT_FALSE(parent.get()) << "the parent is destroyed";

  // Meanwhile: the game paused, a reconnect, a second popup opened and closed by it.
  E().Time().timeScale = 0;
  // The closed popup has left the registry, so this reconnect must not reach it; an extra set of
  // notices in the counts below would betray a second close.
  Registry::OnReconnect();
  NewHeroShowBossUI* other = Popup();
  other->Set(kHero);
  E().StepFrames(10, 0.1f);  // 1 s
  Registry::OnReconnect();   // closes the other: its notices are due 4 s after the first's
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  E().StepFrames(39, 0.1f);
  EXPECT_TRUE(notices.empty()) << "4.9 s";
  E().StepFrames(2, 0.1f);
  const std::vector<int> four = {static_cast<int>(EEventKey::Renzhi_CloseRenzhiTips),
                                 static_cast<int>(EEventKey::JianZhu_CloseJianZhuTips),
                                 static_cast<int>(EEventKey::MaChe_CloseMaCheTips),
                                 static_cast<int>(EEventKey::BOSS_CloseBOSSTips)};
  EXPECT_EQ(notices, four) << "in order, once";
  E().StepFrames(50, 0.1f);
  ASSERT_EQ(notices.size(), 8u) << "the other popup's four";
  // Six more seconds, longer than the 5 s delay, so a repeated or doubled callback would have
  // shown up by now.
  E().StepFrames(60, 0.1f);
  EXPECT_EQ(notices.size(), 8u);
}

// Two ways out of the registry are covered: the close, and a destruction without one. The close
// sends its four notices once even when called twice; the destruction alone sends none, which the
// six seconds of stepping confirm.
TEST_F(NewHeroShowBossUITest, AReconnectAfterTheCloseOrTheDestructionCallsNothingGone) {
  NewHeroShowBossUI* popup = Popup();
  popup->Set(kHero);
  ASSERT_EQ(Registry::Listeners().size(), 1u) << "registered at its creation";
  popup->Close(nullptr, Value());
  popup->Close(nullptr, Value());  // a second close does nothing
  Step();
  Registry::OnReconnect();
  E().StepFrames(60, 0.1f);
  EXPECT_EQ(notices.size(), 4u) << "one close, one set of notices";

  // Destroyed without a close: out of the registry too.
  notices.clear();
  Popup()->Set(kHero);
  ASSERT_EQ(Registry::Listeners().size(), 1u);
  // The holder goes at once, without a frame in between, so the popup has to leave the registry
  // during its own destruction.
  E().DestroyImmediate(holder->Object());
  EXPECT_TRUE(Registry::Listeners().empty());
  Registry::OnReconnect();
  E().StepFrames(60, 0.1f);
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Here the popup comes from a JSON template by its type name instead of AddComponent. It lies
// below a holder because closing destroys the parent, and the instantiated copy has to register
// itself just as a directly added one does.
TEST_F(NewHeroShowBossUITest, APopupTemplateNamesTheComponentAndItsCopyRegistersForReconnects) {
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("HeroShowBoss", R"({"name": "Holder", "children": [
      {"name": "Popup", "components": [{"type": "YarvGame.UI.NewHeroShowBossUI"}]}]})", error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  auto* popup = made->GetTransform()->Find("Popup")->Object()->GetComponent<NewHeroShowBossUI>();
  ASSERT_TRUE(popup);
  ASSERT_EQ(Registry::Listeners().size(), 1u);
  Registry::OnReconnect();
  EXPECT_TRUE(popup->IsClosed()) << "a relogin after a reconnect closes it";
  Step();
  EXPECT_TRUE(Registry::Listeners().empty());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv::testing
