/*
 * Drives the message service at two levels: on its own, where boxes are answered by direct calls
 * and toasts are read from the record, and over packed panels, where boxes are answered by clicks.
 * At both levels boxes wait in one queue in call order, and answering the current one runs its
 * callback and brings up the next. The panel fixture packs its bundles first, then starts assets,
 * scheduler, window manager and service in that order. Time passes there in stepped frames, so
 * durations are checked by counting frames. The wait-mask tool is tested on the same fixture
 * because it holds the service's touch mask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/ClientTest.h"
#include "tests/support/MessagePanels.h"
#include "tests/support/UIPanels.h"
#include "ui/Message.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/MaskTool.h"

namespace yarv {
namespace {

// No panel is loaded for these tests: Instance alone makes the service usable, and Answer takes
// the place of the buttons.
class MessageTest : public testing::ClientTest {};

TEST_F(MessageTest, TheCallbackWithParameterIsPreferredWhenSet) {
  Message* m = Message::Instance();
  std::vector<std::string> answers;
  sMessageBoxInfo box = sMessageBoxInfo::create();
  // Both callbacks are set, and the single answer at the end shows that the plain one is not run
  // as well.
  box.callback = [&](bool) { answers.push_back("plain"); };
  box.callbackwithparameter = [&](bool ok, const Value& p) {
    answers.push_back(std::string(ok ? "yes " : "no ") + p.Get<std::string>().value_or("?"));
  };
  box.szparameter = Value(std::string("mail-7"));
  m->sendMessageBox(box);
  ASSERT_TRUE(m->Answer(false));
  EXPECT_EQ(answers, (std::vector<std::string>{"no mail-7"}));
}

TEST_F(MessageTest, BoxesShowOneAtATimeAndAnswerAsTheirButtons) {
  Message* m = Message::Instance();
  std::vector<std::string> answers;
  m->Show("t1", "one", [&](bool ok) { answers.push_back(std::string("one ") + (ok ? "yes" : "no")); });
  m->sendMessageBox({eMessageBoxType::MB_BothWithoutSel, "t2", "two", [&](bool ok) {
                       answers.push_back(std::string("two ") + (ok ? "yes" : "no"));
                     }});
  ASSERT_NE(m->Current(), nullptr);
  EXPECT_EQ(m->Current()->szContent, "one");
  // Queued includes the box on screen, hence 2 with one box waiting.
  EXPECT_EQ(m->Queued(), 2u);
  m->SetMessageBoxLayer(UILayer::Reconnect);
  EXPECT_EQ(m->CurrentLayer(), UILayer::Reconnect);
  EXPECT_TRUE(m->Answer(true));
  EXPECT_EQ(m->Current()->szContent, "two");
  EXPECT_EQ(m->CurrentLayer(), UILayer::Popup);  // the next box shows on the popup layer
  EXPECT_TRUE(m->Answer(false));
  // With the queue empty, Answer returns false and runs nothing, so answers keeps its two entries.
  EXPECT_FALSE(m->Answer(true));
  m->SetMessageBoxLayer(UILayer::Reconnect);  // no box: nothing to move
  EXPECT_EQ(m->CurrentLayer(), UILayer::Popup);
  EXPECT_EQ(answers, (std::vector<std::string>{"one yes", "two no"}));
}

TEST_F(MessageTest, ErrorNoticesTakeTheDescriptionOfCodePlus311) {
  Message* m = Message::Instance();
  // The codes -1 to 102 have a text: -1 gives 310 and 102 gives 413. Outside that range -2, 103
  // and 117 still record a toast, but an empty one. The integer form of sendNotice adds the same
  // 311, so 5 becomes 316.
  for (int32_t code : {-2, -1, 0, 102, 103, 117}) m->sendNoticeByErrorCode(code);
  m->sendNotice(int32_t{5});
  m->sendNotice(std::string("plain"));
  EXPECT_EQ(m->Notices(), (std::vector<std::string>{"", "Desid_310", "Desid_311", "Desid_413", "", "", "Desid_316",
                                                    "plain"}));
}

TEST_F(MessageTest, ALongRunKeepsAtMostTheCapsOfToastsAndWaitingBoxes) {
  Message* m = Message::Instance();
  for (int i = 0; i < 1000; ++i) m->sendNotice("toast " + std::to_string(i));
  ASSERT_EQ(m->Notices().size(), Message::kNoticeRecordCap);
  // The record drops its oldest toasts at the cap, while NoticeCount goes on counting all 1000.
  // NoticesSince takes such a count: a reader that stopped at 998 still has the toasts numbered
  // 998 and 999 to come.
  EXPECT_EQ(m->Notices().front(), "toast " + std::to_string(1000 - Message::kNoticeRecordCap));
  EXPECT_EQ(m->Notices().back(), "toast 999");
  EXPECT_EQ(m->NoticeCount(), 1000u);
  // A reader that kept its count gets what came since, as far as the record reaches.
  EXPECT_EQ(m->NoticesSince(998), (std::vector<std::string>{"toast 998", "toast 999"}));
  EXPECT_EQ(m->NoticesSince(0).size(), Message::kNoticeRecordCap);
  EXPECT_TRUE(m->NoticesSince(1000).empty());

  // Waiting boxes: the one on screen stays, the oldest waiting ones go, each logged with its title
  // and answered as its No in the scheduler's next pass, never inside the call that queued more.
  Scheduler::Create(E().CreateObject("Modules")->GetTransform());
  // Runs the scheduler by hand, so the test decides when the postponed answers are given.
  const auto pass = [] { Scheduler::Instance()->ModuleUpdate(0.02f, 0.02f); };
  std::vector<int> answers(1000, 0);  // per box: 0 unanswered, 1 yes, -1 no, 2 more than once
  // A second answer turns the entry into 2 whatever it held before, so a box answered twice cannot
  // pass as a plain Yes or No.
  const auto answer = [&answers](int i, bool ok) { answers[i] = answers[i] ? 2 : (ok ? 1 : -1); };
  for (int i = 0; i < 1000; ++i) {
    // Odd boxes know their number from the closure and even ones from the parameter handed back,
    // so both kinds of callback are checked, for dropped boxes too.
    if (i % 2)
      m->Show("box " + std::to_string(i), "content " + std::to_string(i), [&answer, i](bool ok) { answer(i, ok); });
    else
      m->ShowWithParameter("box " + std::to_string(i), "content " + std::to_string(i),
                           [&answer](bool ok, const Value& p) { answer(p.Get<int32_t>().value_or(0), ok); }, Value(i));
  }
  EXPECT_EQ(std::count(answers.begin(), answers.end(), 0), 1000) << "no answer inside the queuing calls";
  EXPECT_EQ(m->Queued(), Message::kQueuedBoxCap + 1);
  ASSERT_NE(m->Current(), nullptr);
  EXPECT_EQ(m->Current()->szContent, "content 0");
  const auto errors = Errors();
  const auto logged = [&errors](const std::string& part) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
  };
  // The box on screen does not count against the cap. With a cap of 32, box 0 and the boxes 968 to
  // 999 remain, and 1 to 967 are dropped: 1000 - 32 - 1 = 967.
  const auto dropped = static_cast<long>(1000 - Message::kQueuedBoxCap - 1);
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("is dropped and answered as its No") != std::string::npos; }),
            dropped);
  EXPECT_TRUE(logged("the oldest, \"box 1\", is dropped"));
  EXPECT_TRUE(logged("the oldest, \"box 967\", is dropped"));
  pass();
  EXPECT_EQ(std::count(answers.begin(), answers.end(), -1), dropped);
  // The player answers the box on screen with No and every other with Yes.
  ASSERT_TRUE(m->Answer(false));
  EXPECT_EQ(m->Current()->szContent, "content " + std::to_string(1000 - Message::kQueuedBoxCap)) << "the newest wait";
  // Answer returns false once no box is left, which ends the loop.
  while (m->Answer(true)) {
  }
  // One more pass gives a late second answer the chance to appear. The counts then hold 967
  // dropped boxes plus box 0 as No, 968 together, and the 32 boxes that had waited as Yes.
  pass();
  EXPECT_EQ(std::count(answers.begin(), answers.end(), -1), 968);
  EXPECT_EQ(std::count(answers.begin(), answers.end(), 1), 32);
  EXPECT_EQ(std::count(answers.begin(), answers.end(), 0), 0) << "every box answered";
  EXPECT_EQ(std::count(answers.begin(), answers.end(), 2), 0) << "none twice";
  EXPECT_EQ(answers[0], -1);
  EXPECT_EQ(answers[999], 1);
}

// Without a scheduler a dropped box is answered at the end of the call that queued the newer box.
TEST_F(MessageTest, WithoutASchedulerADroppedBoxIsAnsweredOnceTheNewBoxIsQueued) {
  Message* m = Message::Instance();
  // With a scheduler running, the answer would wait for its next pass, so the test first makes
  // sure that there is none.
  ASSERT_FALSE(Scheduler::Inited());
  std::vector<std::string> answers;
  m->Show("t", "shown", [&](bool) { answers.push_back("shown"); });
  m->Show("reconnect", "first", [&](bool ok) {
    // The box it was dropped for is already in the queue.
    answers.push_back(std::string("first ") + (ok ? "yes" : "no") + " queued " + std::to_string(m->Queued()));
  });
  // The count starts at 1 because "first" already holds a waiting place. After the loop the
  // waiting places are exactly full and nothing has been dropped yet.
  for (size_t i = 1; i < Message::kQueuedBoxCap; ++i) m->Show("t", "kept", [&](bool) { answers.push_back("kept"); });
  EXPECT_TRUE(answers.empty());
  // This box is one too many, so "first", the oldest waiting, is answered No inside this call. Its
  // callback counts the cap plus the box on screen; without the new box in the queue it would
  // count one less.
  m->Show("t", "last", [&](bool) { answers.push_back("last"); });
  EXPECT_EQ(answers, (std::vector<std::string>{"first no queued " + std::to_string(Message::kQueuedBoxCap + 1)}));
  const auto errors = Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("the oldest, \"reconnect\", is dropped") != std::string::npos; }),
            1);
}

}  // namespace
}  // namespace yarv

// The service over its panels, opened through the window manager.
namespace yarv {
namespace {

using testing::MessagePanelBundles;

class MessagePanelsTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    testing::UsePanelScripts({{"ui_MSGBox", "return {}"}, {"ui_Tips", "return {}"}, {"ui_maskUI", "return {}"},
                              {"ui_UIWaitConnect", "return {}"}, {"ui_UIBGEffect", "return {}"}});
    auto bundles = MessagePanelBundles();
    // Removed before packing, so that the service finds no Tips panel when it starts.
    if (!packTips) std::erase_if(bundles, [](const engine::PackedBundle& b) { return b.name == "ui/tips"; });
    bundles.push_back(testing::PanelBundle("UIWaitConnect", {{"isFullScreenUI", false}}));
    Pack(testing::WithUIRoots(std::move(bundles)));
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    ui = UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    m = Message::Create(BootTransform());
    // The loop ends on success or on a reported failure and asserts neither, because the fixture
    // without the Tips panel needs the failure to get through SetUp.
    for (int i = 0; i < 10 && !m->inited && m->startupFailure.empty(); ++i) Step();
  }
  static void Click(engine::SceneObject* o) {
    // Callbacks queue and answer further boxes, so the listeners are run from a copy of the list.
    auto pairs = ClickListener::Get(o->GetTransform())->callBackList;
    for (const auto& p : pairs) p.listener();
  }
  static bool Active(engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
  // Reads the panel's own flag, whereas Active also asks its parents.
  bool BoxShown() const { return m->msgBoxTrans && m->msgBoxTrans->Object()->ActiveSelf(); }
  std::string Shown(const engine::Ref<engine::Text>& t) const { return t ? t->text : "?"; }

  bool packTips = true;
  UIManager* ui = nullptr;
  Message* m = nullptr;
};

TEST_F(MessagePanelsTest, SetUpKeepsItsPanelsUnderTheUIRootAndQueuesBoxesInCallOrder) {
  ASSERT_TRUE(m->inited);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(m->msgBoxTrans->Parent(), ui->uiRootTrans());
  EXPECT_EQ(m->tipsTrans->Parent(), ui->uiRootTrans());
  EXPECT_FALSE(m->IsMaskShown());
  EXPECT_FALSE(Active(m->bg2.get()));
  EXPECT_FALSE(BoxShown());
  ASSERT_TRUE(m->confirmBtn && m->yesBtn && m->noBtn && m->closeBut && m->headTxt && m->contentTex);

  std::vector<std::string> answers;
  // Each callback adds the name of its box with + for Yes or - for No, so the final list shows
  // both order and answers.
  auto rec = [&](std::string name) { return [&answers, name](bool ok) { answers.push_back(name + (ok ? "+" : "-")); }; };
  // The empty title is shown as "Notice", and a box made by Show offers the confirm button without
  // the Yes button.
  m->Show("", "one", rec("one"));
  m->ShowYesAndNo("t2", "two", rec("two"), true);
  m->ShowWithParameter("t3", "three", [&](bool ok, const Value& p) {
    answers.push_back("three" + std::string(ok ? "+" : "-") + p.Get<std::string>().value_or("?"));
  }, Value(std::string("p")));
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(Shown(m->headTxt), "Notice");
  EXPECT_EQ(Shown(m->contentTex), "one");
  EXPECT_TRUE(Active(m->confirmBtn.get()));
  EXPECT_FALSE(Active(m->yesBtn.get()));
  // The click runs the callback of "one" and puts "two" on the panel before it returns, so the
  // next checks need no frame in between.
  Click(m->closeBut.get());  // the background answers No
  EXPECT_EQ(Shown(m->contentTex), "two");
  EXPECT_FALSE(Active(m->confirmBtn.get()));
  EXPECT_TRUE(Active(m->yesBtn.get()) && Active(m->noBtn.get()) && Active(m->bg2.get()));
  Click(m->yesBtn.get());
  EXPECT_EQ(Shown(m->headTxt), "t3");
  // A box queued from a callback shows as soon as the callback returns.
  m->ShowWithParameter("t4", "four", [&](bool ok, const Value&) {
    answers.push_back(std::string("four") + (ok ? "+" : "-"));
  }, Value());
  Click(m->noBtn.get());
  EXPECT_EQ(Shown(m->contentTex), "four");
  // An info with nothing filled in is still a valid box: it gets the title "Notice" and can be
  // answered although it has no callback.
  m->sendMessageBox(sMessageBoxInfo::create());
  Click(m->yesBtn.get());
  EXPECT_EQ(Shown(m->headTxt), "Notice");
  Click(m->noBtn.get());
  EXPECT_FALSE(BoxShown());
  EXPECT_FALSE(Active(m->bg2.get()));
  EXPECT_EQ(answers, (std::vector<std::string>{"one-", "two+", "three-p", "four+"}));
}

TEST_F(MessagePanelsTest, TheCallbackThatQueuesABoxSeesItShownOnReturn) {
  bool second = false;
  // The inner Show runs while the first box is still being answered. The end of that answer must
  // not hide the panel again, or the second box would wait unseen.
  m->Show("a", "first", [&](bool) { m->Show("b", "second", [&](bool) { second = true; }); });
  Click(m->confirmBtn.get());
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(Shown(m->contentTex), "second");
  Click(m->confirmBtn.get());
  EXPECT_TRUE(second);
  EXPECT_FALSE(BoxShown());
}

TEST_F(MessagePanelsTest, ThePurchaseBoxShowsOneOrTwoItems) {
  engine::SceneObject* icon2Parent = m->icon2->Parent()->Object();
  std::vector<std::string> answers;
  auto cb = [&](bool ok, const Value& p) { answers.push_back((ok ? "+" : "-") + p.Get<std::string>().value_or("")); };
  // True in the seventh place means a single item: the third description and the parent of the
  // second icon are hidden. With false, as below, both appear.
  m->ShowBuy("d1", "d2", "d3", 0, 0, "Buy", true, cb, Value(std::string("one")));
  EXPECT_FALSE(Active(m->content.get()));
  EXPECT_TRUE(Active(m->buyInfo.get()));
  EXPECT_FALSE(Active(m->desc3->Object()));
  EXPECT_FALSE(Active(icon2Parent));
  EXPECT_EQ(Shown(m->desc1), "d1");
  EXPECT_EQ(Shown(m->desc2), "d2");
  Click(m->yesBtn.get());
  m->ShowBuy("e1", "e2", "e3", 0, 0, "Buy", false, cb, Value(std::string("two")));
  EXPECT_TRUE(Active(m->desc3->Object()));
  EXPECT_TRUE(Active(icon2Parent));
  EXPECT_EQ(Shown(m->desc3), "e3");
  // The purchase box remains the current one although the panel already has the plain layout, so
  // the click on No below still answers it and records "-two".
  m->Show("t", "plain", nullptr);  // the layout changes at the call, also under a box on screen
  EXPECT_TRUE(Active(m->content.get()));
  EXPECT_FALSE(Active(m->buyInfo.get()));
  Click(m->noBtn.get());
  EXPECT_EQ(answers, (std::vector<std::string>{"+one", "-two"}));
}

TEST_F(MessagePanelsTest, LayersMoveTheBoxAndTheSavedOrderComesBackOnce) {
  UIBase* panel = m->msgBoxTrans->Object()->GetComponent<UIBase>();
  // Without a box the call is ignored. The depth is compared with 9100 because that is what the
  // same call gives further down, once a box is shown.
  m->SetMessageBoxLayer(UILayer::Reconnect);  // no box: the panel is inactive
  const int before = panel->Depth();
  EXPECT_NE(before, 9100);
  // The callback moves the panel while its own box is being answered, and the move still takes
  // effect: the depth goes from 9100 to 6100.
  m->Show("t", "quit", [&](bool) { m->SetMessageBoxLayer(UILayer::Popup); });
  m->SetMessageBoxLayer(UILayer::Reconnect);
  EXPECT_EQ(panel->Depth(), 9100);
  EXPECT_EQ(panel->uiLayer, UILayer::Reconnect);
  Click(m->confirmBtn.get());
  EXPECT_EQ(panel->Depth(), 6100);

  m->RevertLayer();  // nothing saved
  EXPECT_EQ(panel->Depth(), 6100);
  // An order of -1 leaves the depth alone and saves nothing, so mRecordLayer stays 0. The order
  // 7500 further down first saves the current 6100; RevertLayer then restores it and sets the
  // record back to 0.
  m->ShowYesAndNoChangelayer("t", "keep", nullptr, -1);
  EXPECT_EQ(panel->Depth(), 6100);
  EXPECT_EQ(m->mRecordLayer, 0);
  Click(m->noBtn.get());
  m->ShowYesAndNoChangelayer("t", "raise", [&](bool) { m->RevertLayer(); }, 7500);
  EXPECT_EQ(panel->Depth(), 7500);
  EXPECT_EQ(m->mRecordLayer, 6100);
  Click(m->yesBtn.get());
  EXPECT_EQ(panel->Depth(), 6100);
  EXPECT_EQ(m->mRecordLayer, 0);
}

TEST_F(MessagePanelsTest, FlashesSwitchThePanelAndEndingOneKeepsACurrentBoxVisible) {
  // Starts are not counted: the single false below ends the flash after two starts.
  m->FlashScreen(true);
  m->FlashScreen(true);
  EXPECT_TRUE(m->_CurFlashScreenState);
  EXPECT_TRUE(BoxShown());
  EXPECT_TRUE(Active(m->_FlashScreenPlane.get()));
  EXPECT_FALSE(Active(m->_PanelObj.get()));
  m->FlashScreen(false);
  EXPECT_FALSE(BoxShown()) << "no box: the whole panel goes";

  // Now a box is current, so ending the flash has to bring back the box's part of the panel
  // instead of hiding the whole.
  m->Show("t", "during", nullptr);
  m->FlashScreen(true);
  m->FlashScreen(false);
  EXPECT_TRUE(BoxShown());
  EXPECT_TRUE(Active(m->_PanelObj.get()) && Active(m->closeBut.get()));
  EXPECT_FALSE(Active(m->_FlashScreenPlane.get()));
  Click(m->confirmBtn.get());

  int ended = 0;
  E().Time().timeScale = 0;  // the duration runs on unscaled time
  // At 0.02 s a frame, 1 s takes 50 frames. After 30 + 30 frames the first call would be over, but
  // the restarted time stands at 0.6 s. The last 30 frames bring it to 1.2 s, and one callback has
  // run, not two.
  m->FlashScreenDuration(1.0f, [&] { ++ended; });
  Step(30);
  m->FlashScreenDuration(1.0f, [&] { ++ended; });  // restarts
  Step(30);
  EXPECT_TRUE(m->_CurFlashScreenState);
  EXPECT_EQ(ended, 0);
  Step(30);
  EXPECT_FALSE(m->_CurFlashScreenState);
  EXPECT_EQ(ended, 1);
}

TEST_F(MessagePanelsTest, TheTouchMaskShowsWhileAnyOwnerHoldsIt) {
  // Each owner either holds the mask or does not; repeated requests are not counted. SetMaskSH is
  // an owner beside "MaskTool", and the mask goes once neither holds it.
  m->SetMaskSH(true);
  m->SetMaskSH(true);
  EXPECT_TRUE(m->IsMaskShown());
  m->SetMaskSH(false);
  EXPECT_FALSE(m->IsMaskShown()) << "one owner, however often it asked";
  m->HoldMask("MaskTool", true);
  m->SetMaskSH(true);
  m->SetMaskSH(false);
  EXPECT_TRUE(m->IsMaskShown()) << "a direct hide does not lift another owner's block";
  m->HoldMask("MaskTool", false);
  EXPECT_FALSE(m->IsMaskShown());
}

TEST_F(MessagePanelsTest, ToastsWrapOnlyAbove800AndRestartTheirTime) {
  ASSERT_TRUE(m->tipsContent);
  auto* rect = m->tipsContent->Object()->GetComponent<engine::RectTransform>();
  auto* group = m->bgTrans->Object()->GetComponent<engine::VerticalLayoutGroup>();
  ASSERT_TRUE(rect && group);
  bool reached = false;
  // Adds one letter at a time until the text measures exactly 800, so that the limit itself and
  // one letter more can both be sent. The label has to carry the text to be measured, which is why
  // it is set before each reading.
  for (size_t n = 1; n < 300 && !reached; ++n) {
    std::string text(n, 'a');
    m->tipsContent->SetText(text);
    const float w = m->tipsContent->GetPreferredSize(engine::Axis::Horizontal);
    if (w < 800) continue;
    ASSERT_FLOAT_EQ(w, 800) << "the font's advance divides 800";
    m->sendNotice(text);
    EXPECT_TRUE(group->childControlWidth) << "exactly 800 fits";
    m->sendNotice(text + "a", engine::Color{1, 0, 0, 1});
    EXPECT_FALSE(group->childControlWidth);
    EXPECT_FALSE(group->childForceExpandHeight);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 800);
    EXPECT_FLOAT_EQ(m->tipsContent->color.g, 0);
    reached = true;
  }
  ASSERT_TRUE(reached);
  // 75 frames are 1.5 s. After 150 frames the first toast is 3 s old and the second 1.5 s, and the
  // bubble is still up. After 50 more the second is 2.5 s old and the bubble is gone, so a time
  // counted from the first toast would have run out before the first check.
  m->sendNotice(std::string("first"));
  Step(75);
  m->sendNotice(std::string("second"));
  Step(75);
  EXPECT_TRUE(m->tipsTrans->Object()->ActiveSelf()) << "the second toast counts from its own call";
  EXPECT_EQ(Shown(m->tipsContent), "second");
  Step(50);
  EXPECT_FALSE(m->tipsTrans->Object()->ActiveSelf());
}

TEST_F(MessagePanelsTest, EveryErrorCodeClosesTheWaitPopup) {
  for (int32_t code : {0, -1, 102, 103}) {
    // Opens the popup anew for each code, since the round before has closed it.
    ASSERT_TRUE(ui->Get("UIWaitConnect", true));
    m->sendNoticeByErrorCode(code);
    EXPECT_FALSE(ui->IsWinOpen("UIWaitConnect")) << code;
    EXPECT_TRUE(m->tipsTrans->Object()->ActiveSelf()) << "an empty text still shows the bubble";
  }
  EXPECT_EQ(m->Notices(), (std::vector<std::string>{"Desid_311", "Desid_310", "Desid_413", ""}));
}

// The wait mask over the service's touch mask: one frame is 0.02 s of unscaled time.
TEST_F(MessagePanelsTest, MaskToolEntriesNestExpireUnscaledAndLeaveTheMaskOnTheFrameAfter) {
  MaskTool* tool = MaskTool::Instance();
  E().Time().timeScale = 0;
  tool->Show("a");
  EXPECT_TRUE(m->IsMaskShown());
  int frames = 0;
  // The bound of 500 frames ends the loop should the entry not expire. The 3 s make 150 frames,
  // and the upper check leaves two frames of slack.
  for (; tool->IsShowing() && frames < 500; ++frames) Step();
  EXPECT_GE(frames, 150) << "3 s of unscaled time at 0.02 s a frame";
  EXPECT_LE(frames, 152);
  EXPECT_TRUE(m->IsMaskShown()) << "the emptied list is noticed on the next check";
  Step();
  EXPECT_FALSE(m->IsMaskShown());

  tool->Show("a");
  // Showing a key again adds a second entry instead of replacing the first, and one Hide removes
  // both, whatever time they have left.
  tool->Show("b", 10, nullptr);
  tool->Show("b");
  tool->Hide("a");
  Step();
  EXPECT_TRUE(m->IsMaskShown());
  tool->Hide("b");  // both entries of the key
  EXPECT_EQ(tool->Count("b"), 0);
  Step();
  EXPECT_FALSE(m->IsMaskShown());

  // Another owner's hide does not lift the tool's block, nor the tool's idle check another's.
  tool->Show("c");
  m->SetMaskSH(false);
  EXPECT_TRUE(m->IsMaskShown());
  tool->Hide("c");
  // Three frames let the tool's check run with its own list empty; the block held through
  // SetMaskSH has to outlast it.
  m->SetMaskSH(true);
  Step(3);
  EXPECT_TRUE(m->IsMaskShown());
  m->SetMaskSH(false);
}

TEST_F(MessagePanelsTest, MaskToolTimeOutsCallBackWithTheKeyBeforeClosingThePanel) {
  MaskTool* tool = MaskTool::Instance();
  // The open popup serves as a probe: each callback notes whether it is still open, which shows
  // the callback running ahead of any closing.
  ASSERT_TRUE(ui->Get("UIWaitConnect", true));
  std::vector<std::string> calls;
  auto cb = [&](const std::string& key) {
    calls.push_back(key + (ui->IsWinOpen("UIWaitConnect") ? " open" : " closed"));
  };
  // A time of 0 or below runs out on the next frame. Named enum values reach the callback as their
  // names, and 42, which gets no name, as its digits.
  tool->Show(MaskNameType::SendSignInInfo, UINameType::SignInUI, cb, 0);
  tool->Show(MaskNameType::Invalid, UINameType::Invalid, cb, -1);
  tool->Show(static_cast<MaskNameType>(42), static_cast<UINameType>(42), cb, 0.5f);
  tool->Show("w", 0, [&](const std::string& key) {
    calls.push_back(key + (ui->IsWinOpen("UIWaitConnect") ? " open" : " closed"));
  });
  EXPECT_EQ(tool->Count(MaskNameType::SendSignInInfo), 1);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"SendSignInInfo open", "Invalid open", "w open"}));
  // The remaining 0.5 s are 25 frames, so 30 are enough. The popup is still open for this
  // callback, so the three earlier time-outs have not closed it.
  Step(30);
  EXPECT_EQ(calls.back(), "42 open");
  EXPECT_FALSE(tool->IsShowing());
}

class MessageNoTipsTest : public MessagePanelsTest {
 protected:
  void SetUp() override {
    // The base SetUp reads this flag while it packs the bundles, so it has to change before the
    // call.
    packTips = false;
    MessagePanelsTest::SetUp();
  }
};

TEST_F(MessageNoTipsTest, APanelThatCannotLoadIsAStartUpError) {
  EXPECT_FALSE(m->inited);
  // This text is also what stops the waiting loop in SetUp, where inited stays false.
  EXPECT_EQ(m->startupFailure, "Tips");
  EXPECT_TRUE(ErrorContains("cannot load the message panel Tips"));
}

}  // namespace
}  // namespace yarv
