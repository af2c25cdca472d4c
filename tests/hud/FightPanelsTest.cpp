// The smaller HUD panels: the unit description panel, the star row and pause menu, the
// support-hero choice, icon dragging, the fly line and the teammate panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Widgets.h"
#include "fight/DungeonFightRecord.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "hud/FightMonsterDesc.h"
#include "hud/FightStarRatingUI.h"
#include "hud/FightSupportHero.h"
#include "hud/FightTeamInfoPanel.h"
#include "hud/HudSlots.h"
#include "modes/DungeonExtendInfo.h"
#include "net/messages/records.pb.h"
#include "core/RichTextEscape.h"
#include "session/SystemConfig.h"
#include "session/TimeInvokeManager.h"
#include "tests/hud/HudFixture.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/animation/BezierLine.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::DungeonHeroOnDrop;
using YarvGame::UI::ElementDrag;
using YarvGame::UI::FightHeroDesc;
using YarvGame::UI::FightMonsterDesc;
using YarvGame::UI::FightStarRatingUI;
using YarvGame::UI::FightTeamInfoPanel;
using YarvGame::UI::SupportHeroGrid;
using YarvGame::UI::SupportHeroPanels;

// --- description panel ---

class DescPanelTest : public HudTest {
 protected:
  // Works for both description panels because they expose the same field names. The fields are
  // wired by hand, so a field added to the panels must be wired here too or the tests will run
  // with it unset.
  template <class P>
  P* Desc() {
    engine::SceneObject* root = Node("Desc", nullptr);
    engine::Transform* t = root->GetTransform();
    auto* d = root->AddComponent<P>();
    d->imgLife = ImageNode("Life", t);
    d->close = Node("Close", t)->GetTransform();
    d->buffGroupView = Node("Buffs", t)->GetTransform();
    d->buffGroupContent = Node("Content", d->buffGroupView.get())->GetTransform();
    // The template sits inside the content node that the test later counts, so it starts hidden
    // and Shown() passes over it.
    d->buffTemplate = Item("Item", d->buffGroupContent.get());
    d->skillGroupView = Node("Skills", t)->GetTransform();
    d->skillGroupContent = Node("Content", d->skillGroupView.get())->GetTransform();
    d->skillTemplate = Item("Item", d->skillGroupContent.get());
    return d;
  }
  // Gives the icon the two parts by which selection is checked: a Toggle on the object itself and
  // a hidden child that the test finds by the name "Selected".
  engine::Transform* Item(const std::string& name, engine::Transform* parent) {
    YarvGame::UI::FightStateUI* icon = StateIcon(name, parent, false);
    icon->Object()->AddComponent<engine::Toggle>();
    Node("Selected", icon->GetTransform(), false);
    return icon->GetTransform();
  }
  // Keeps child order, so index 0 is the first item on the panel. Inactive children are left out,
  // which removes the hidden template, and so are destroyed ones that may still be listed under
  // the content.
  static std::vector<YarvGame::UI::FightStateUI*> Shown(engine::Transform* content) {
    std::vector<YarvGame::UI::FightStateUI*> out;
    for (size_t i = 0; i < content->ChildCount(); ++i)
      if (engine::SceneObject* c = content->Child(i)->Object(); c->ActiveSelf() && !c->IsDestroyed())
        out.push_back(c->GetComponent<YarvGame::UI::FightStateUI>());
    return out;
  }
};

// Four states go in and two items come out: the two 7s merge into one item with the count "2", 9
// gets its own, and 11 is dropped because it is not for the HUD.
TEST_F(DescPanelTest, StatesSevenSevenNineGiveTwoItemsWithStackCounts) {
  auto* d = Desc<FightMonsterDesc>();
  auto u = Unit(3, 1002);
  u->powerSkill = -1;
  State(3, 7);
  State(3, 7);
  State(3, 9);
  State(3, 11, false);  // not shown on the HUD
  d->Attach(std::make_shared<ActorDataOfUI>(u));
  // Runs one frame with no time passing before the items are counted.
  Step(1, 0.f);
  auto items = Shown(d->buffGroupContent.get());
  // Stops the test here on a wrong count, since the lines below index items[0] and items[1].
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->stateCount->text, "2");
  EXPECT_TRUE(items[0]->Object()->GetComponent<engine::Toggle>()->isOn()) << "the first item is selected";
  EXPECT_TRUE(items[0]->GetTransform()->Find("Selected")->Object()->ActiveSelf());
  EXPECT_FALSE(items[1]->Object()->GetComponent<engine::Toggle>()->isOn());
  EXPECT_TRUE(d->buffGroupView->Object()->ActiveSelf());
  // A unit with no power skill and no passive states shows an empty, hidden skill list.
  EXPECT_TRUE(Shown(d->skillGroupContent.get()).empty());
  EXPECT_FALSE(d->skillGroupView->Object()->ActiveSelf());
}

TEST_F(DescPanelTest, ClosingSendsTheDescriptionType) {
  auto* monster = Desc<FightMonsterDesc>();
  auto* hero = Desc<FightHeroDesc>();
  using Type = FightMonsterDesc::DescType;
  auto sent = std::make_shared<std::vector<Type>>();
  // The handler holds the vector through a shared_ptr captured by value, so the list stays valid
  // for as long as the event centre keeps the handler, even past the end of this test.
  EventCenter::Instance()->Register(EEventKey::CSE_FromUI_FighterDescClose, EventCenter::EventHandler::Lambda([sent](Values v) {
                                      // A payload of the wrong type is stored as -1 instead of
                                      // being dropped, so it shows up as a mismatch in the
                                      // comparison below.
                                      if (!v.empty()) sent->push_back(v[0].Get<Type>().value_or(Type(-1)));
                                    }));
  // The hero panel is closed first although it was made second, so the expected order follows the
  // clicks and not the order of creation.
  hero->OnCloseClicked();
  monster->OnCloseClicked();
  EXPECT_EQ(*sent, (std::vector<Type>{Type::HeroDesc, Type::MonsterDesc}));
  EXPECT_FALSE(hero->Object()->ActiveSelf());
}

// The refill starts from 0 and ends at 50 / 100 = 0.5. Five frames of 0.1 s are enough for it even
// with the time scale at 0, so the animation must not depend on scaled time.
TEST_F(DescPanelTest, UpdateDataRefillsTheLifeBarWhilePaused) {
  auto* d = Desc<FightMonsterDesc>();
  auto u = Unit(3, 1001, 50, 100);
  d->Attach(std::make_shared<ActorDataOfUI>(u));
  E().Time().timeScale = 0;
  d->UpdateData();
  EXPECT_FLOAT_EQ(d->imgLife->FillAmount(), 0.f);
  Step(5, 0.1f);
  EXPECT_FLOAT_EQ(d->imgLife->FillAmount(), 0.5f);
  E().Time().timeScale = 1;
}

TEST_F(DescPanelTest, DamageToTheShownUnitRefreshesTheLife) {
  auto* d = Desc<FightMonsterDesc>();
  auto u = Unit(3, 1001, 100, 100);
  d->Attach(std::make_shared<ActorDataOfUI>(u));
  // The life is changed directly, and the Damage events serve as the signal to look again. Unit
  // 4's event comes when the life is already 25, so a panel that reacted to any unit would show
  // 0.25 at the first check.
  u->life = 25;
  Damage(4, -75);
  EXPECT_FLOAT_EQ(d->imgLife->FillAmount(), 1.f) << "another unit";
  Damage(3, -75);
  EXPECT_FLOAT_EQ(d->imgLife->FillAmount(), 0.25f);
}

// --- star row and pause menu ---

class StarsTest : public HudTest {
 protected:
  // The fight record is a singleton that outlives a test, so it is initialised again before each
  // one to keep counters such as SkillLimit from carrying over.
  void SetUp() override {
    HudTest::SetUp();
    Global::curDungeonID = 7;
    DungeonFightRecord::Instance()->InitData();
  }
  // The conditions are static too; without this reset the next test would start with the list
  // parsed by the last one.
  void TearDown() override {
    DungeonExtendInfo::conditions = nullptr;
    HudTest::TearDown();
  }
  // The number of grid items is chosen apart from the number of conditions, which lets a test have
  // more items than conditions. The grid must be assigned before OpenWindow is called.
  FightStarRatingUI* Row(size_t items) {
    engine::SceneObject* root = Node("Stars", nullptr);
    engine::Transform* grid = Node("Grid", root->GetTransform())->GetTransform();
    for (size_t i = 0; i < items; ++i) TextNode("Desc", Node("Item" + std::to_string(i), grid)->GetTransform());
    auto* row = root->AddComponent<FightStarRatingUI>();
    row->mStarGrid = grid;
    return row;
  }
  // Looks at the row's own bookkeeping, the instance ids of the greyed items, and not at colours.
  // A test can therefore make the row forget a greyed item by clearing mRatingRecord.
  static bool Grey(FightStarRatingUI* row, size_t i) {
    return row->mRatingRecord.contains(row->mGridItmes[i]->Object()->InstanceId());
  }
};

TEST_F(StarsTest, FailedConditionsGreyWithinASecondAndStayGrey) {
  // Entries are split at the semicolons and keep their order, so SkillLimit(1) belongs to item 2
  // and MultiKill(5) to item 3. Item 4 has no entry and must be hidden.
  DungeonExtendInfo::conditions = DungeonExtendInfo::ParseStarCondition("NoDeath;FightMaxRound(3);SkillLimit(1);MultiKill(5)");
  ASSERT_EQ(DungeonExtendInfo::conditions->size(), 4u);
  auto* row = Row(5);
  const Value yes[] = {Value(true)};
  row->OpenWindow(yes);
  EXPECT_FALSE(row->mGridItmes[4]->Object()->ActiveSelf()) << "no fifth condition";
  auto* record = DungeonFightRecord::Instance();
  record->SkillLimit = 2;
  // Eleven frames of 0.1 s make 1.1 s, just enough to be sure that a check made once a second has
  // run.
  Step(11, 0.1f);
  EXPECT_TRUE(Grey(row, 2)) << "two active skills against a limit of one";
  EXPECT_FALSE(Grey(row, 3)) << "MultiKill never greys";
  // Zero is within the limit again, so a row that worked out its grey items afresh at each check
  // would lose the mark here.
  record->SkillLimit = 0;
  Step(11, 0.1f);
  EXPECT_TRUE(Grey(row, 2)) << "a greyed item stays grey";
  // Paused: nothing is checked.
  E().Time().timeScale = 0;
  // Forgetting the grey item makes the paused check meaningful: with 3 skills against a limit of
  // 1, a check made during these 2 s would put the id straight back.
  row->mRatingRecord.clear();
  record->SkillLimit = 3;
  Step(20, 0.1f);
  EXPECT_FALSE(Grey(row, 2));
  E().Time().timeScale = 1;
}

// The window is asked to open with true, yet a null condition list wins: the row ends up inactive
// and reports that it need not be shown.
TEST_F(StarsTest, NoConditionsCloseTheRow) {
  DungeonExtendInfo::conditions = nullptr;
  auto* row = Row(2);
  const Value yes[] = {Value(true)};
  row->OpenWindow(yes);
  EXPECT_FALSE(row->Object()->ActiveSelf());
  EXPECT_FALSE(row->IsNeedShow());
}

TEST_F(StarsTest, PauseMenuPausesGivesUpAndFlipsTheMusic) {
  // No field of the menu is assigned by hand in this test, unlike in the panels above, so the node
  // names and their nesting are part of the setup. Renaming one can break the menu's binding.
  engine::SceneObject* root = Node("FightDungeonFunctionUI", nullptr);
  engine::Transform* t = root->GetTransform();
  engine::Transform* panel = Node("Panel", t)->GetTransform();
  engine::Transform* setting = Node("Setting", panel)->GetTransform();
  engine::Transform* music = Node("MusicStateButton", setting)->GetTransform();
  Node("on", music);
  Node("off", music);
  Node("GiveUpButton", panel);
  engine::Transform* buff = Node("Buff", panel, false)->GetTransform();
  TextNode("Desc", buff);
  TextNode("Name", buff);
  auto* menu = root->AddComponent<YarvGame::UI::FightDungeonFunctionUI>();
  // The setting lives in a singleton, so it is set explicitly to make the menu open with "on"
  // showing whatever ran before.
  YarvGame::SystemConfig::Instance()->SetBattleMusicState(true);
  menu->OpenWindow({});
  EXPECT_EQ(E().Time().timeScale, 0.f);
  EXPECT_TRUE(music->Find("on")->Object()->ActiveSelf());
  menu->OnMusicStateClick();
  EXPECT_FALSE(music->Find("on")->Object()->ActiveSelf());
  EXPECT_TRUE(music->Find("off")->Object()->ActiveSelf());
  EXPECT_FALSE(YarvGame::SystemConfig::Instance()->BattleMusicState());
  // Another mode: the state page says there is none.
  menu->ShowBuffPanel();
  EXPECT_EQ(menu->buffDesc->text, std::string(YarvGame::UI::FightDungeonFunctionUI::kNoStates));
  auto exits = Watch(EEventKey::DungeonExitFromUI);
  // Giving up is tried twice. Under forced guidance the click sends nothing but still closes the
  // menu, which brings the time scale back to 1. With the flag off and the menu opened again, the
  // same click sends the exit event.
  Global::_ForcedGuidanceStatus = true;
  menu->OnGiveUpClick();
  EXPECT_TRUE(exits->empty()) << "forced guidance only closes the menu";
  EXPECT_EQ(E().Time().timeScale, 1.f);
  Global::_ForcedGuidanceStatus = false;
  menu->OpenWindow({});
  menu->OnGiveUpClick();
  EXPECT_EQ(*exits, std::vector<int32_t>{-999}) << "one send, [false]";
  EXPECT_FALSE(YarvGame::SystemConfig::Instance()->BattleMusicState()) << "the switch persists";
  // Restores the switch, because the changed value would otherwise stay in the singleton for later
  // tests.
  YarvGame::SystemConfig::Instance()->SetBattleMusicState(true);
}

// --- support heroes, drag, fly line ---

TEST_F(HudTest, SupportChoiceCountsTheFirstClickOnly) {
  // The root starts hidden, so finding it active after the attach proves that the attach itself
  // shows the panel.
  engine::SceneObject* root = Node("Support", nullptr, false);
  auto* panel = root->AddComponent<SupportHeroPanels>();
  panel->_ReplaceHeroBtnTemplate = Node("Place", Node("Places", root->GetTransform())->GetTransform(), false)->GetTransform();
  auto sent = Watch(EEventKey::Fight_ChoiceSupportTarget);
  panel->AttachSupportHeroData(1001, 10, 10, 30, 5);
  EXPECT_TRUE(root->ActiveSelf());
  engine::Transform* places = panel->_ReplaceHeroBtnTemplate->Parent();
  // Seven children are the hidden template plus six buttons. The template is child 0 and the names
  // count from zero, so child 3 is "Place_2", and clicking it sends 2.
  ASSERT_EQ(places->ChildCount(), 7u);
  EXPECT_EQ(places->Child(3)->Object()->Name(), "Place_2");
  EXPECT_FLOAT_EQ(places->Child(3)->LocalPosition().x, -83.f);
  ClickListener::Get(places->Child(3))->ForceToRespondPointerDown();
  // This button would add a second entry to the list. The list staying at {2} shows that a choice,
  // once made, cannot be changed by a further click.
  ClickListener::Get(places->Child(4))->ForceToRespondPointerDown();
  EXPECT_EQ(*sent, std::vector<int32_t>{2});
  EXPECT_FALSE(root->ActiveSelf());
  // Attaching again must reuse the buttons; making six more would give 13 children.
  panel->AttachSupportHeroData(1001, 10, 10, 30, 5);
  EXPECT_EQ(places->ChildCount(), 7u) << "the buttons are made once";
}

TEST_F(HudTest, SupportHeroPowerSteps) {
  engine::SceneObject* root = Node("Grid", nullptr);
  auto* grid = root->AddComponent<SupportHeroGrid>();
  grid->power = ImageNode("Power", root->GetTransform());
  // The pairs sit on both sides of the steps at 25, 50 and 75, and the lower bound belongs to the
  // higher step: 24 gives 0 and 25 gives 0.3333. The fills must be these rounded literals, as
  // EXPECT_FLOAT_EQ is too strict to accept 1.f / 3 for 0.3333.
  const std::pair<int32_t, float> cases[] = {{24, 0.f}, {25, 0.3333f}, {49, 0.3333f}, {50, 0.6666f},
                                             {74, 0.6666f}, {75, 1.f}, {-5, 0.3333f}};
  for (auto [power, fill] : cases) {
    grid->SetPower(power);
    EXPECT_FLOAT_EQ(grid->power->FillAmount(), fill) << power;
  }
}

TEST_F(HudTest, FlyLineControlPointsAndEffectByStartParent) {
  // Both ends have to be assigned before Init, which works out the control points and the path
  // from them. The parent's name is the one thing that differs between the two lines made below.
  auto make = [this](const std::string& parentName) {
    engine::Transform* parent = Node(parentName, nullptr)->GetTransform();
    engine::Transform* from = Node("From", parent)->GetTransform();
    engine::Transform* to = Node("To", nullptr)->GetTransform();
    to->SetPosition({300, 300, 0});
    Node("eff1", to, false);
    engine::SceneObject* obj = Node("Line", nullptr);
    auto* line = obj->AddComponent<BezierLine>();
    line->mFromPos = from;
    line->mToPos = to;
    line->Init();
    return line;
  };
  BezierLine* line = make("prop1");
  // With the start at the origin and the end at (300, 300), the y values are one and two thirds of
  // the way, 100 and 200. The x values are the same thirds moved 300 to the left: 100 - 300 = -200
  // and 200 - 300 = -100.
  EXPECT_EQ(line->mMidPos1, (engine::Vec3{-200, 100, 0}));
  EXPECT_EQ(line->mMidPos2, (engine::Vec3{-100, 200, 0}));
  ASSERT_EQ(line->mPoints.size(), 50u);
  line->StartMove();
  // Sixty frames outnumber the 50 points of the path, so the line has reached its end by the
  // checks.
  Step(60, 0.02f);
  EXPECT_FALSE(line->Object()->ActiveSelf()) << "hidden after the last point";
  EXPECT_FALSE(line->mCanMove);
  EXPECT_TRUE(line->mToPos->Find("eff1")->Object()->ActiveSelf());
  // The same run from a parent not called "prop1" must leave the end effect hidden, so the effect
  // hangs on the name of the start's parent.
  BezierLine* other = make("box");
  other->StartMove();
  Step(60, 0.02f);
  EXPECT_FALSE(other->mToPos->Find("eff1")->Object()->ActiveSelf());
}

TEST_F(HudTest, DragBegunOnAHiddenIconMovesNothing) {
  engine::Transform* slot = Node("Slot", nullptr)->GetTransform();
  engine::Transform* icon = Node("Icon", slot, false)->GetTransform();
  auto* drag = Node("Handle", slot)->AddComponent<ElementDrag>();
  drag->selfIcon = icon;
  Step();
  engine::PointerEventData data;
  // A position far from the origin, so an icon that followed the pointer would fail the position
  // check below.
  data.position = {500, 400};
  drag->OnBeginDrag(data);
  // The move and end calls are made even though the drag was refused at its start, so they too
  // must leave the icon's parent and position alone.
  drag->OnDrag(data);
  drag->OnEndDrag(data);
  EXPECT_EQ(icon->Parent(), slot);
  EXPECT_EQ(icon->LocalPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(drag->mIsCanDragState);
  // A drop of a handle on a slot swaps the two sprites.
  auto* drop = Node("Drop", nullptr)->AddComponent<DungeonHeroOnDrop>();
  drop->selfIcon = ImageNode("Image", drop->GetTransform());
  auto* dragged = icon->Object()->AddComponent<engine::Image>();
  auto a = std::make_shared<engine::Sprite>();
  dragged->SetSprite(a);
  // The pointer carries the handle, while the sprite is on the icon that the handle's selfIcon
  // refers to, so the drop has to go from one to the other.
  data.pointerDrag = drag->Object();
  drop->OnDrop(data);
  EXPECT_EQ(drop->selfIcon->sprite, a);
  // The drop target had no sprite, so after a true exchange the dragged icon has none. A plain
  // copy would leave the sprite on both.
  EXPECT_EQ(dragged->sprite, nullptr);
}

// --- teammate panel ---

class TeamPanelTest : public HudTest {
 protected:
  // A failed ASSERT leaves a test before its own ClearAll, so the bindings are also cleared here
  // and cannot reach the next test.
  void TearDown() override {
    hotfix::ClearAll();
    HudTest::TearDown();
  }
  // Builds one row and one avatar as templates and returns the panel already opened. The slots
  // argument sets how many slots a row has, and so how a flat hero index splits into row and slot.
  FightTeamInfoPanel* Panel(int slots = 4) {
    engine::SceneObject* root = Node("Team", nullptr);
    engine::Transform* rows = Node("Rows", root->GetTransform())->GetTransform();
    engine::Transform* row = Node("Row", rows)->GetTransform();
    Node("Exit", row, false);
    Node("TypeTex", row);
    TextNode("Name", Node("NameBg", row)->GetTransform());
    engine::Transform* grid = Node("TeamGrid", row)->GetTransform();
    for (int k = 0; k < slots; ++k) {
      engine::Transform* slot = ImageNode("Slot" + std::to_string(k), grid)->GetTransform();
      ImageNode("Icon", slot);
      ImageNode("Quality", slot);
      ImageNode("DeadFlag", slot);
    }
    engine::Transform* avatar = Node("Avatar", Node("Avatars", root->GetTransform())->GetTransform())->GetTransform();
    engine::Transform* bg = Node("AvatarBg", avatar)->GetTransform();
    ImageNode("Icon", bg);
    TextNode("Lv", Node("LvBg", bg)->GetTransform());
    // The root stays inactive while the component is added and its templates are assigned, so they
    // are all in place when the panel is activated.
    root->SetActive(false);
    auto* p = root->AddComponent<FightTeamInfoPanel>();
    p->mInfoGridTemplate = row;
    p->mAvatarGridItemTemplate = avatar;
    p->mAvatarGrid = avatar->Parent();
    root->SetActive(true);
    // The flag is passed as text on purpose: "TRUE" has to count as true just as a real boolean
    // does.
    const Value yes[] = {Value(std::string("TRUE"))};
    p->OpenWindow(yes);
    return p;
  }
  // As the tests below show, state 1 marks a player as gone and 2 brings the player back, while 0
  // and -1 leave the row as it is.
  static void PlayerState(const std::string& uuid, int32_t state) {
    EventCenter::Instance()->SendNotify(EEventKey::TeamDungeonSetPlayerStateInBattle, {Value(uuid), Value(state)});
  }
};

TEST_F(TeamPanelTest, DisconnectThenConnectRestoresARowAndOtherStatesChangeNothing) {
  FightTeamInfoPanel* p = Panel();
  EXPECT_TRUE(p->IsNeedShow());
  p->Attach(1, "u-2", "<b>Mal</b>", 9, 1, {});
  // A reference and not a copy, taken at the row index given to Attach, so the checks below see
  // the row as it is after each event.
  const auto& info = p->mItemInfos[1];
  EXPECT_TRUE(info.infoItem->Object()->ActiveSelf());
  EXPECT_EQ(info.nameTex->Object()->GetComponent<engine::Text>()->text, EscapeRichText("<b>Mal</b>"));
  // The states without effect are tried from both sides: 0 while the player is present, and -1
  // while the exit mark is showing.
  PlayerState("u-2", 0);
  EXPECT_FALSE(info.exitTrans->Object()->ActiveSelf());
  PlayerState("u-2", 1);
  EXPECT_TRUE(info.exitTrans->Object()->ActiveSelf());
  EXPECT_FALSE(info.teamGrid->Object()->ActiveSelf());
  PlayerState("u-2", -1);
  EXPECT_TRUE(info.exitTrans->Object()->ActiveSelf());
  PlayerState("u-2", 2);
  EXPECT_FALSE(info.exitTrans->Object()->ActiveSelf());
  EXPECT_TRUE(info.teamGrid->Object()->ActiveSelf());
  EXPECT_TRUE(info.typeTex->Object()->ActiveSelf());
}

TEST_F(TeamPanelTest, ReopeningForgetsThePlayers) {
  FightTeamInfoPanel* p = Panel();
  p->Attach(0, "u-1", "A", 1, 1, {});
  const Value yes[] = {Value(true)};
  p->OpenWindow(yes);
  EXPECT_TRUE(p->mPlayerdatas.empty());
  // The row object still exists after reopening, but its player was forgotten, so the old uuid no
  // longer finds a row to mark.
  PlayerState("u-1", 1);
  EXPECT_FALSE(p->mItemInfos[0].exitTrans->Object()->ActiveSelf()) << "a player of the last fight";
  const Value bad[] = {Value(std::string("maybe"))};
  p->CloseWindow(bad);
  EXPECT_TRUE(p->Object()->ActiveSelf()) << "not a boolean: nothing changes";
}

TEST_F(TeamPanelTest, BodyBreakFourGreysTheFifthSlot) {
  FightTeamInfoPanel* p = Panel(4);
  std::vector<engine::Transform*> grey, colour;
  // The two bindings record which transform each call is given. They hold references to local
  // vectors, so they must be cleared before those go out of scope, which the last line of the test
  // does.
  hotfix::Bind("UIComponents.ImageToGray", [&grey](Values a) {
    grey.push_back(a[0].Get<engine::Transform*>().value_or(nullptr));
    return Value();
  });
  hotfix::Bind("UIComponents.RecorverImageFromGray", [&colour](Values a) {
    colour.push_back(a[0].Get<engine::Transform*>().value_or(nullptr));
    return Value();
  });
  // Three rows of four slots make 12 items in one flat list, with valid indices 0 to 11. Index 4
  // is row 4 / 4 = 1, slot 4 % 4 = 0, and 12 is the first index outside.
  ASSERT_EQ(p->mTeamItems.size(), 12u);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_HeroBodyBreak, {Value(4)});
  engine::Transform* fifth = p->mTeamItems[4].get();
  EXPECT_EQ(fifth->Parent(), p->mItemInfos[1].teamGrid.get()) << "row 1's first slot";
  EXPECT_EQ(grey, std::vector<engine::Transform*>{fifth});
  EXPECT_EQ(colour, std::vector<engine::Transform*>{fifth->Find("DeadFlag")}) << "the death mark keeps its colours";
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_HeroBodyBreak, {Value(12)});  // outside: ignored
  EXPECT_EQ(grey.size(), 1u);
  hotfix::ClearAll();
}

}  // namespace
}  // namespace yarv::testing
