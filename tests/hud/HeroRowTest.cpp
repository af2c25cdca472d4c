// The hero row panel (re-formation, round notices, the call-out) and the life pop-ups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Physics.h"
#include "fight/BattleManager.h"
#include "hud/FightHerosInfoPanel.h"
#include "tests/hud/HudFixture.h"
#include "ui/widgets/paging/DragDropItems.h"

namespace yarv::testing {
namespace {

// Cases set FightHerosInfoPanel::hasTDindex directly instead of giving units the besieged state.
// The list is static, so it belongs to no single row and a case has to assign what it needs.
class HeroRowTest : public HudTest {
 protected:
  // A row of six cards; slot 0 is the template card.
  FightHerosInfoPanel* Row() {
    engine::SceneObject* root = Node("Row", nullptr);
    FightHeroGrid* card = Card();
    card->GetTransform()->SetParent(root->GetTransform(), false);
    // The bubble starts hidden, so finding it active later proves that the call-out showed it.
    card->hanhuaimg = Node("bubble", card->GetTransform(), false);
    card->hanhuatxt = TextNode("bubbleText", card->GetTransform());
    auto* row = root->AddComponent<FightHerosInfoPanel>();
    row->m_HeroTemplate = card;
    row->_HeroBgTemplate = Node("Bg", root->GetTransform());
    // The panel needs a frame after its template and background are set; the cases read
    // m_arrHeroes straight after this returns.
    Step();
    return row;
  }
  // Unit i takes index i, so the slot and the unit index agree. The units share hero id 1001, the
  // default of Unit().
  std::vector<std::shared_ptr<ActorDataOfUI>> Team(int n) {
    std::vector<std::shared_ptr<ActorDataOfUI>> team;
    for (int i = 0; i < n; ++i) team.push_back(std::make_shared<ActorDataOfUI>(Unit(i)));
    return team;
  }
  // Null when the card has no drag item, which one case accepts as a valid way of not being
  // draggable.
  static NewSimpleDragItem* Drag(FightHeroGrid* card) { return card->Object()->GetComponent<NewSimpleDragItem>(); }
};

TEST_F(HeroRowTest, RowLaysOutSixCardsAndDropsSendTheirSlots) {
  FightHerosInfoPanel* row = Row();
  for (const auto& card : row->m_arrHeroes) ASSERT_TRUE(card);
  EXPECT_EQ(row->m_arrHeroes[3]->Object()->GetComponent<engine::RectTransform>()->anchoredPosition3D,
            row->heroInfoLocalPos[3]);
  auto team = Team(5);
  // A null entry stands for an empty slot: its card gets the name "Template_5" where a filled one
  // is named after its hero id.
  team.push_back(nullptr);
  row->InitFightInfo(team);
  EXPECT_EQ(row->m_arrHeroes[2]->Object()->Name(), "1001");
  EXPECT_EQ(row->m_arrHeroes[5]->Object()->Name(), "Template_5");
  ASSERT_TRUE(Drag(row->m_arrHeroes[5].get()));
  EXPECT_FALSE(Drag(row->m_arrHeroes[5].get())->CanDragStatus()) << "an empty slot cannot be dragged";

  // Watch() keeps only the first entry of a send, but a move needs both slots, so this handler
  // stores each number of the array. It dereferences AsNumber() unchecked and so expects numeric
  // entries.
  auto moves = std::make_shared<std::vector<int32_t>>();
  EventCenter::Instance()->Register(EEventKey::Fight_HerosReFormantion, EventCenter::EventHandler::Lambda([moves](Values v) {
                                      for (const Value& x : v) moves->push_back(static_cast<int32_t>(*x.AsNumber()));
                                    }));
  engine::PointerEventData drop;
  drop.pointerDrag = row->m_arrHeroes[2]->Object();
  // OnDrop is called directly on the target's item, with the dragged card in pointerDrag. The
  // result lists the source slot first, then the target: 2, 4.
  Drag(row->m_arrHeroes[4].get())->OnDrop(drop);
  EXPECT_EQ(*moves, (std::vector<int32_t>{2, 4}));
  // "2" alone would parse; one bad id is enough to drop the whole move.
  row->OnHerosReFormation("x", "2");
  EXPECT_EQ(moves->size(), 2u) << "ids that do not parse send nothing";
}

TEST_F(HeroRowTest, NoDragItemsInABattleServerMatchOrAfterReformationIsForbidden) {
  FightHerosInfoPanel* row = Row();
  // This flag lives in a singleton, so it is switched back below before the normal case is
  // checked.
  BattleManager::Instance()->BattleStartState = true;
  row->InitFightInfo(Team(6));
  for (const auto& card : row->m_arrHeroes) {
    auto* drag = Drag(card.get());
    // Either outcome is accepted, no drag item at all or one that refuses to be dragged.
    EXPECT_TRUE(!drag || !drag->CanDragStatus());
  }
  BattleManager::Instance()->BattleStartState = false;
  // The same row becomes draggable again, so the block comes from the state at the time of
  // InitFightInfo and does not stick to the cards.
  row->InitFightInfo(Team(6));
  EXPECT_TRUE(Drag(row->m_arrHeroes[1].get())->CanDragStatus());
  row->ForbidHerosReFormation();
  // ForbidHerosReFormation() is followed by a new InitFightInfo, and the ban must survive it: the
  // items are there, but their group tags are empty.
  row->InitFightInfo(Team(6));
  for (const auto& card : row->m_arrHeroes) EXPECT_TRUE(Drag(card.get())->ItemGroupTag().empty());
}

TEST_F(HeroRowTest, NewRoundTellsTheTutorialTwiceOneFrameApart) {
  FightHerosInfoPanel* row = Row();
  auto team = Team(2);
  // Only this hero is at full power, 100 of 100. Both units have card id 1001, so it is the single
  // notice per frame, not its text, that shows the hero at 10 power sends nothing.
  team[1]->unit->power = 100;
  team[0]->unit->power = 10;
  row->InitFightInfo(team);
  auto notices = std::make_shared<std::vector<std::string>>();
  EventCenter::Instance()->Register(EEventKey::GuideWaitForNotification, EventCenter::EventHandler::Lambda([notices](Values v) {
                                      notices->push_back(ToText(v[0]));
                                    }));
  // A round change of this kind must add no notice; if it did, the counts of one and two below
  // would be higher.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Round_Change, {Value("OnlyShowRound"), Value(2), Value(1)});
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Round_Change, {Value("NewRound"), Value(2)});
  EXPECT_TRUE(notices->empty()) << "sent on the next frame";
  Step();
  EXPECT_EQ(*notices, std::vector<std::string>{"CanReleaseSkillState_1001"});
  Step();
  EXPECT_EQ(notices->size(), 2u);
  // Three further frames add nothing, so the repeat happens once and is not a running loop.
  Step(3);
  EXPECT_EQ(notices->size(), 2u);
}

TEST_F(HeroRowTest, CallOutShowsOneBubbleForThreeSecondsOfRealTime) {
  FightHerosInfoPanel* row = Row();
  row->InitFightInfo(Team(6));
  row->SetTDHanhua();
  EXPECT_FALSE(row->hasTDhanhua) << "no besieged hero, no call-out";
  FightHerosInfoPanel::hasTDindex = {3};
  row->SetTDHanhua();
  ASSERT_TRUE(row->hasTDhanhua);
  FightHeroGrid* card = row->m_arrHeroes[3].get();
  EXPECT_TRUE(card->hanhuaimg->ActiveSelf());
  EXPECT_FALSE(card->hanhuatxt->text.empty());
  // Hero 1 joins the list while the bubble of hero 3 is open; the second call must leave that
  // bubble alone and open no other.
  FightHerosInfoPanel::hasTDindex = {3, 1};
  row->SetTDHanhua();
  EXPECT_FALSE(row->m_arrHeroes[1]->hanhuaimg->ActiveSelf()) << "one bubble at a time";
  E().Time().timeScale = 0.5f;  // the bubble follows real time
  // 2.9 s of real time, then 3.1 s after two more frames. At half speed a scaled clock would have
  // reached only 1.55 s by then and the bubble would still be up, so the case tells the two clocks
  // apart.
  Step(29, 0.1f);
  EXPECT_TRUE(card->hanhuaimg->ActiveSelf());
  Step(2, 0.1f);
  EXPECT_FALSE(card->hanhuaimg->ActiveSelf());
  EXPECT_FALSE(row->hasTDhanhua);
}

TEST_F(HeroRowTest, CallOutClosesOnTimeAfterTheBesiegedListShrank) {
  FightHerosInfoPanel* row = Row();
  row->InitFightInfo(Team(6));
  FightHerosInfoPanel::hasTDindex = {2, 4, 5};
  row->SetTDHanhua();
  ASSERT_TRUE(row->hasTDhanhua);
  // With three besieged heroes the choice is not fixed, so the case looks for whichever bubble is
  // open instead of assuming a slot.
  FightHeroGrid* shown = nullptr;
  for (const auto& c : row->m_arrHeroes)
    if (c->hanhuaimg->ActiveSelf()) shown = c.get();
  ASSERT_TRUE(shown);
  // The list is emptied while the bubble is open. Closing must therefore not depend on finding the
  // hero in the list again, or hasTDhanhua would stay set and block later call-outs.
  FightHerosInfoPanel::hasTDindex.clear();
  Step(31, 0.1f);
  EXPECT_FALSE(shown->hanhuaimg->ActiveSelf());
  EXPECT_FALSE(row->hasTDhanhua) << "later call-outs may come";
  FightHerosInfoPanel::hasTDindex = {4};
  row->SetTDHanhua();
  EXPECT_TRUE(row->m_arrHeroes[4]->hanhuaimg->ActiveSelf());
}

// The pop-up component sits on a child of the card and reaches it through `hero`. Its templates
// are hidden, and the pop-ups on show are active copies of them.
class HpUpTest : public HudTest {
 protected:
  FightHeroHpUp* PopUps(std::shared_ptr<FightUnit> u) {
    FightHeroGrid* card = Card();
    card->Attach(std::make_shared<ActorDataOfUI>(u));
    engine::SceneObject* obj = Node("HpUp", card->GetTransform());
    auto* up = obj->AddComponent<FightHeroHpUp>();
    up->hero = card;
    up->life = TextNode("heal", obj->GetTransform());
    up->lifeDown = TextNode("hurt", obj->GetTransform());
    up->m_lifeCritical = TextNode("crit", obj->GetTransform());
    up->m_lifeCriticalimage = ImageNode("critBg", obj->GetTransform());
    // Hidden templates are what makes Shown() work: it collects active texts, so a visible
    // template would be counted as a pop-up.
    for (auto* t : {up->life.get(), up->lifeDown.get(), up->m_lifeCritical.get()}) t->Object()->SetActive(false);
    up->m_lifeCriticalimage->Object()->SetActive(false);
    return up;
  }
  // The shown copies of a template, by text.
  std::vector<engine::Text*> Shown(FightHeroHpUp* up) {
    std::vector<engine::Text*> out;
    // The false argument leaves out inactive objects. The result follows the order of the
    // children, which the cases use as the order in which the pop-ups were made.
    for (engine::Text* t : up->Object()->GetComponentsInChildren<engine::Text>(false)) out.push_back(t);
    return out;
  }
};

TEST_F(HpUpTest, HurtsOfOneShowThreeToTenAndLargerOnesThemselves) {
  // A fixed seed makes the random numbers repeat from run to run, while the checks only rely on
  // the range 3 to 10.
  engine::Random::Shared().Seed(7);
  FightHeroHpUp* up = PopUps(Unit(1));
  for (int i = 0; i < 20; ++i) Damage(1, -1);
  Damage(1, -2);
  Damage(1, 5);
  Damage(2, -40);  // another unit
  auto shown = Shown(up);
  // 20 hurts of one, one of two and one heal make 22; the hit on unit 2 must not appear. No frame
  // runs in between, so no pop-up has had time to vanish.
  ASSERT_EQ(shown.size(), 22u);
  for (int i = 0; i < 20; ++i) {
    const int n = std::stoi(shown[static_cast<size_t>(i)]->text);
    EXPECT_GE(n, 3);
    EXPECT_LE(n, 10);
  }
  // The sign is dropped: -2 reads "2", and the template, not a minus, tells a hurt from a heal.
  EXPECT_EQ(shown[20]->text, "2");
  EXPECT_EQ(shown[21]->text, "5");
  EXPECT_EQ(shown[21]->Object()->Name().rfind("heal", 0), 0u) << "a heal uses the heal template";
}

TEST_F(HpUpTest, PopUpsRiseHalfASecondApartOnRealTimeAndGo) {
  FightHeroHpUp* up = PopUps(Unit(1));
  Damage(1, -20);
  Damage(1, -30);
  // Sent by hand because Damage() always puts false in the second entry, and true there is what
  // makes the hit critical.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Damage,
                                      {Value(-40), Value(true), Value(false), Value(false), Value(1)});
  EXPECT_EQ(up->showCount, 3);
  auto shown = Shown(up);
  ASSERT_EQ(shown.size(), 3u);
  // These references turn false once their objects are destroyed, which is how the case later sees
  // that a pop-up has gone.
  engine::Ref<engine::Transform> a = shown[0]->GetTransform(), b = shown[1]->GetTransform();
  engine::Ref<engine::Transform> c = shown[2]->GetTransform()->Parent();  // the critical number rides its image
  EXPECT_EQ(c->Object()->Name().rfind("critBg", 0), 0u);
  E().Time().timeScale = 0;  // paused: the pop-ups still rise
  Step(5, 0.1f);             // 0.5 s
  EXPECT_GT(a->LocalPosition().y, 0);
  EXPECT_NEAR(b->LocalPosition().y, 0, 1e-3) << "the second waits 0.5 s";
  Step(5, 0.1f);
  EXPECT_GT(b->LocalPosition().y, 0);
  EXPECT_NEAR(c->LocalPosition().y, 0, 1e-3) << "the third waits 1 s";
  // 2.2 s in total, so the first has risen and gone. Ten more frames make 3.2 s, which also covers
  // the third with its wait of 1 s, and showCount is back at 0.
  Step(12, 0.1f);
  EXPECT_FALSE(a) << "gone when risen";
  Step(10, 0.1f);
  EXPECT_FALSE(c);
  EXPECT_EQ(up->showCount, 0);
}

}  // namespace
}  // namespace yarv::testing
