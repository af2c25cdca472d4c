// The small overlays: combo counter, teammate row hints, giant part display and skill count-down,
// and the two windows (the body-part break notice on the status window, the skip button).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "frame/Scheduler.h"
#include "hud/FightGiantInfosPanel.h"
#include "hud/FightOverlays.h"
#include "hud/FightUIPlayerInfo.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/ActorStatusUI.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::FightCombo;
using YarvGame::UI::FightNotifyUI;
using YarvGame::UI::FightUIGorunInfo;
using YarvGame::UI::FightUIPlayerInfo;
using YarvGame::UI::FightUIPlayerInfoItem;
using YarvGame::UI::SkipZeroStage;
using Hint = FightUIPlayerInfoItem::ChatHintType;

// Drives the small fight overlays through their public calls and frame steps, then reads the text,
// fill and active state of their nodes. The widget tests build nodes by hand and assign the
// references directly, while the window tests pack panel templates into bundles and open them
// through the UI manager. Timing matters in several places: the teammate hints follow real time at
// a reduced fight speed, and the break notices are measured by adding up fixed frames.
TEST_F(HudTest, ComboCounterHidesBelowOne) {
  engine::SceneObject* obj = Node("Combo", nullptr);
  auto* combo = obj->AddComponent<FightCombo>();
  combo->textCombo = TextNode("Text", obj->GetTransform());
  combo->SetCombo(0);
  EXPECT_FALSE(obj->ActiveSelf());
  combo->SetCombo(12);
  EXPECT_TRUE(obj->ActiveSelf());
  EXPECT_EQ(combo->textCombo->text, "12");
}

class TeammateRowTest : public HudTest {
 protected:
  // Builds the item and its nodes first and hands it to the row as the template; the Step that
  // follows lets the row make its own items from it. Tests can therefore read
  // m_FightUIPlayerInfoItems as soon as this returns.
  FightUIPlayerInfo* Row() {
    engine::SceneObject* root = Node("Players", nullptr);
    engine::SceneObject* item = Node("Item", root->GetTransform());
    auto* it = item->AddComponent<FightUIPlayerInfoItem>();
    it->mCountDownText = TextNode("CountDown", item->GetTransform());
    it->mChatHintPanelObj = Node("Bubble", item->GetTransform(), false);
    it->mChatHintText = TextNode("BubbleText", it->mChatHintPanelObj->GetTransform());
    it->mDisconnectHintObj = Node("Offline", item->GetTransform(), false);
    auto* row = root->AddComponent<FightUIPlayerInfo>();
    row->FightUIPlayerInfoItemTemplate = item;
    Step();
    return row;
  }
  // Frames of 0.1 s of real time with the fight at half speed: the fixed steps' unscaled time
  // moves the hints once a real second.
  void Seconds(float s) {
    // At half speed ten frames of 0.1 s are one real second but half a second of fight time, so a
    // hint driven by scaled time would miss the expected moments.
    E().Time().timeScale = 0.5f;
    // Adding a half before the cast rounds to the nearest frame, so a product that lands just
    // under a whole number does not lose one: 1 s gives 10 frames and 2.5 s gives 25.
    const int frames = static_cast<int>(s * 10 + 0.5f);
    for (int i = 0; i < frames; ++i) E().Step(0.1f);
  }
};

TEST_F(TeammateRowTest, AttackingHintCountsThirtyToZeroThenStops) {
  FightUIPlayerInfo* row = Row();
  ASSERT_TRUE(row->m_FightUIPlayerInfoItems[2]);
  EXPECT_NEAR(row->m_FightUIPlayerInfoItems[2]->GetTransform()->LocalPosition().x, 344, 1e-3);
  EXPECT_FALSE(row->m_FightUIPlayerInfoItems[0]->Object()->ActiveSelf()) << "cleared when built";
  row->Attach(1, "p2", "Ana", 0);
  // Position 3 lies past the last index, 2, so this call logs the error checked next.
  row->Attach(3, "p4", "Bo", 2);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Team pos 3 is error!"});
  FightUIPlayerInfoItem* item = row->m_FightUIPlayerInfoItems[1].get();
  EXPECT_TRUE(item->Object()->ActiveSelf());
  row->SetTargetPlayerState("p2", static_cast<int32_t>(Hint::CHT_Attaching), "");
  EXPECT_EQ(item->mCountDownText->text, "30S");
  // Holds each distinct text in order, starting with "30S". The steps from 30 to 0 give 31 entries
  // and the cleared text is the 32nd, so entry n is 30 - n seconds up to n = 30. The loop runs 32
  // s, one more than needed, and a further change in that time would break the size check.
  std::vector<std::string> seen{item->mCountDownText->text};
  for (int s = 0; s < 32; ++s) {
    Seconds(1);
    if (seen.back() != item->mCountDownText->text) seen.push_back(item->mCountDownText->text);
  }
  ASSERT_EQ(seen.size(), 32u);
  EXPECT_EQ(seen[1], "29S");
  EXPECT_EQ(seen[30], "0S");
  EXPECT_EQ(seen[31], "") << "then the count-down clears";
  EXPECT_EQ(item->_ChatHintType, Hint::CHT_Unkown) << "and the item stops ticking";
  EXPECT_FALSE(item->mChatHintPanelObj->ActiveSelf());
}

TEST_F(TeammateRowTest, TeamLineShowsEscapedNameAndLineForThreeSecondsRestartedByTheNext) {
  FightUIPlayerInfo* row = Row();
  row->Attach(0, "p1", "<b>Ana</b>", 1);
  FightUIPlayerInfoItem* item = row->m_FightUIPlayerInfoItems[0].get();
  // The line carries a colour tag that must survive and a size tag that must go, while the name's
  // bold tags must not take effect at all.
  row->SetTargetPlayerState("p1", static_cast<int32_t>(Hint::CHT_Team), "<color=red>go</color> <size=90>now</size>");
  EXPECT_TRUE(item->mChatHintPanelObj->ActiveSelf());
  const std::string& text = item->mChatHintText->text;
  // Searching backwards from position 0 can match just at the start, so this tests the prefix.
  EXPECT_EQ(text.rfind("<size=26>", 0), 0u);
  EXPECT_NE(text.find(":</size>\n<color=red>go</color>"), std::string::npos) << text;
  EXPECT_EQ(text.find("<b>"), std::string::npos) << "the name's tags cannot form";
  EXPECT_EQ(text.find("<size=90>"), std::string::npos) << "the line keeps only its colour tags";
  Seconds(2);
  row->SetTargetPlayerState("p1", static_cast<int32_t>(Hint::CHT_Team), "again");
  // 4.5 s after the first line but 2.5 s after the second, so the bubble is still open if the
  // timer restarted. One more second makes 3.5 s and closes it.
  Seconds(2.5f);
  EXPECT_TRUE(item->mChatHintPanelObj->ActiveSelf()) << "the second line restarted the 3 s";
  Seconds(1);
  EXPECT_FALSE(item->mChatHintPanelObj->ActiveSelf());
  row->SetTargetPlayerState("nobody", static_cast<int32_t>(Hint::CHT_Team), "x");  // ignored

  // The offline mark is a node apart from the chat bubble; one state shows it and another hides
  // it, without a timer.
  row->SetTargetPlayerState("p1", static_cast<int32_t>(Hint::CHT_Disconnect), "");
  EXPECT_TRUE(item->mDisconnectHintObj->ActiveSelf());
  row->SetTargetPlayerState("p1", static_cast<int32_t>(Hint::CHT_Connect), "");
  EXPECT_FALSE(item->mDisconnectHintObj->ActiveSelf());
}

TEST_F(HudTest, GiantPartDisplayAndSkillCountDown) {
  engine::SceneObject* obj = Node("Part", nullptr);
  auto* part = obj->AddComponent<FightUIGorunInfo>();
  part->hpMask = ImageNode("Hp", obj->GetTransform());
  part->powerMask = ImageNode("Power", obj->GetTransform());
  part->powerEffect = Node("Full", obj->GetTransform(), false);
  // Life 0 of 100, with full power set below: the power effect must stay hidden because the part
  // is dead, not because power is lacking.
  auto unit = Unit(4, 1001, 0, 100);
  unit->power = 100;
  part->SetGorunPartInfo(std::make_shared<ActorDataOfUI>(unit));
  EXPECT_EQ(part->hpMask->FillAmount(), 0);
  EXPECT_FALSE(part->powerEffect->ActiveSelf()) << "a dead part shows no power effect";
  // The same unit is changed in place and wrapped in a new record; 50 of 100 gives a fill of 0.5,
  // and the full power now shows its effect.
  unit->life = 50;
  part->SetGorunPartInfo(std::make_shared<ActorDataOfUI>(unit));
  EXPECT_FLOAT_EQ(part->hpMask->FillAmount(), 0.5f);
  EXPECT_TRUE(part->powerEffect->ActiveSelf());

  // The count-down over the giant whose index names the parent node.
  engine::SceneObject* panelObj = Node("Giants", nullptr);
  auto* panel = panelObj->AddComponent<YarvGame::UI::FightGiantInfosPanel>();
  auto giant = Unit(7);
  // The giant list is filled directly, so the count-down has a unit with index 7 to match the node
  // named "7".
  panel->enemyInfos = {std::make_shared<ActorDataOfUI>(giant)};
  // A counter state on unit 7 with 2 left. The pointer is kept so that the count can be changed
  // below and picked up by the next Step.
  auto counter = State(7, 11, true, 2, std::string(ActorDataOfUI::kCastCountdownScript));
  engine::SceneObject* holder = Node("7", nullptr);
  auto* count = Node("Count", holder->GetTransform())->AddComponent<YarvGame::UI::FightUISkillCountDown>();
  count->text = TextNode("Text", count->GetTransform());
  count->giantInfoPanel = panel;
  Step();
  EXPECT_TRUE(count->text->Enabled());
  EXPECT_EQ(count->text->text, "2");
  counter->ForceToSetLifeCounter(0);
  Step();
  EXPECT_FALSE(count->text->Enabled()) << "0 hides the number";
}

// Runs the real window code over two small packed panels. The panel scripts are empty tables, so
// what a test sees comes from the C++ side and the templates.
class OverlayWindowsTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    UsePanelScripts({{"ui_UIBGEffect", "return {}"},
                     {"ui_ActorStatusUI", "return {}"},
                     {"ui_SkipZeroStage", "return {}"}});
    // The skill tag is a template: it starts inactive and carries the title and description labels
    // that a shown tag fills.
    engine::JsonValue tag = {{"name", "Tag"},
                             {"active", false},
                             {"children",
                              {{{"name", "title"}, {"components", {{{"type", "engine.Text"}}}}},
                               {{"name", "desc"}, {"components", {{{"type", "engine.Text"}}}}}}}};
    engine::JsonValue statusFields = {{"isFullScreenUI", false},
                                      {"skillRoot", {{"object", "Skills"}}},
                                      {"skillTemplate", {{"object", "Tag"}}}};
    engine::JsonValue skip = engine::JsonValue::array({{{"name", "image"}, {"active", false}}});
    std::vector<engine::PackedBundle> bundles{
        Bundle("ui/actorstatusui", {},
               {engine::PackedAsset::Template(
                   "ActorStatusUI", PanelTemplate("ActorStatusUI", statusFields, {{{"name", "Skills"}}, tag}, "ActorStatusUI"))}),
        Bundle("ui/skipzerostage", {},
               {engine::PackedAsset::Template(
                   "SkipZeroStage", PanelTemplate("SkipZeroStage", {{"isFullScreenUI", false}}, skip, "SkipZeroStage"))})};
    // The bundles must be packed before the manager starts, and the scheduler is created before
    // the UI manager is asked for.
    Pack(WithUIRoots(std::move(bundles)));
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    ui = YarvGame::UIManager::Instance();
    // Initialisation may take several frames; the limit of ten turns a start that does not finish
    // into a failed assertion instead of an endless loop.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
  }
  // Gives the notice one label per body part, head first. The order of the names matters: a break
  // of the left arm has to show the text "Left Arm".
  FightNotifyUI* Notices() {
    engine::SceneObject* obj = E().CreateObject("Notices");
    auto* n = obj->AddComponent<FightNotifyUI>();
    for (const char* name : {"Head", "Left Arm", "Right Arm", "Left Leg", "Right Leg"}) {
      auto* t = E().CreateObject(name)->AddComponent<engine::Text>();
      t->SetText(name);
      n->mPartName.push_back(t);
    }
    return n;
  }
  YarvGame::UIManager* ui = nullptr;
};

TEST_F(OverlayWindowsTest, BreakNoticeHoldsASkillTagForThreeSecondsAndNoneForTheHead) {
  FightNotifyUI* notices = Notices();
  // A break of the head opens no window at all, so the status window must still be closed.
  notices->NotifyBreak(GorunBody::HeadAndNeck, {});
  EXPECT_FALSE(ui->IsWinOpen("ActorStatusUI"));
  notices->NotifyBreak(GorunBody::LeftArm, {});
  auto* status = ui->Get<ActorStatusUI>("ActorStatusUI", false);
  ASSERT_TRUE(status);
  ASSERT_EQ(status->m_showingTags.size(), 1u);
  const auto& tag = status->m_showingTags[0];
  EXPECT_EQ(tag->title->text, "Left Arm");
  EXPECT_EQ(tag->dese->text, "Break Body");
  Step(70, 0.02f);  // 1.4 s
  notices->NotifyBreak(GorunBody::RightLeg, {});
  // 1.4 s plus 90 frames of 0.02 s makes 3.2 s. The first tag has passed its three seconds and the
  // second, 1.8 s old, remains, hence one tag and an open window.
  Step(90, 0.02f);  // 3.2 s after the first
  EXPECT_TRUE(ui->IsWinOpen("ActorStatusUI")) << "the second notice holds the window";
  EXPECT_EQ(status->m_showingTags.size(), 1u);
  // Another 1.5 s makes the second tag 3.3 s old, so it goes as well and the window closes with
  // it.
  Step(75, 0.02f);
  EXPECT_FALSE(ui->IsWinOpen("ActorStatusUI"));
  // The closed window may be gone: only a kept one is read.
  auto* kept = dynamic_cast<ActorStatusUI*>(ui->GetExistsUI("ActorStatusUI"));
  EXPECT_TRUE(!kept || kept->m_showingTags.empty());
}

TEST_F(OverlayWindowsTest, SkipButtonWaitsForItsEventAndSkipsOnce) {
  auto* skip = ui->Get<SkipZeroStage>("SkipZeroStage", true);
  ASSERT_TRUE(skip);
  ASSERT_TRUE(skip->mSkip);
  // The button starts inactive, as the template says, and appears when the ShowSkipBut event
  // arrives.
  EXPECT_FALSE(skip->mSkip->Object()->ActiveSelf());
  int skips = 0;
  EventCenter::Instance()->Register(EEventKey::SkipZeroStage, EventCenter::EventHandler::Lambda([&](Values) { ++skips; }));
  EventCenter::Instance()->SendNotify(EEventKey::ShowSkipBut, {});
  EXPECT_TRUE(skip->mSkip->Object()->ActiveSelf());
  // Calling the handler directly stands for a click. It raises SkipZeroStage once, closes the
  // window and drops the window's own event registration.
  skip->Skip(skip->mSkip->Object(), Value());
  EXPECT_EQ(skips, 1);
  EXPECT_FALSE(ui->IsWinOpen("SkipZeroStage"));
  EXPECT_FALSE(skip->isReg);
}

}  // namespace
}  // namespace yarv::testing
