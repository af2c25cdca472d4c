/*
 * Sends localized toasts and reward lists through the running message service and checks the
 * sample data it relies on. The fixture brings up assets, scheduler, window manager and service in
 * that order; its tests then call the service and read back the recorded toasts, the popup's cells
 * and its header texts. The popup is closed through the listeners on its background, and the
 * ShowRewardsDone event counts the closes. The sample tests need a folder named by an environment
 * variable and are skipped without it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "engine/AssetPacker.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/MessagePanels.h"
#include "tests/support/UIPanels.h"
#include "ui/Message.h"
#include "ui/UIManager.h"
#include "ui/framework/AutoMask.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/MaskUI.h"
#include "ui/OptionCavasController.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/cells/CommonCells.h"
#include "ui/widgets/visuals/ParticleMask.h"

// The message service's localized toasts and reward popup over its panels.
namespace yarv {
namespace {

using LanguageKey = DataBase::LanguageTable::KeyEnum;

class MessageRewardsTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The panel scripts are empty tables. The description table has the single row 316, so a
    // lookup of another id finds no row.
    testing::UsePanelScripts({{"ui_MSGBox", "return {}"}, {"ui_Tips", "return {}"}, {"ui_maskUI", "return {}"},
                              {"ui_RewardUI", "return {}"}, {"ui_UIWaitConnect", "return {}"},
                              {"ui_UIBGEffect", "return {}"},
                              {"luasettings_description", "return { [316] = { ID = 316, Desc = 'no gems' } }"}});
    auto bundles = testing::MessagePanelBundles();
    for (auto& b : testing::RewardPanelBundles()) bundles.push_back(std::move(b));
    bundles.push_back(testing::PanelBundle("UIWaitConnect", {{"isFullScreenUI", false}}));
    Pack(testing::WithUIRoots(std::move(bundles)));
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    ui = UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    m = Message::Create(BootTransform());
    // The service may need some frames after Create before it is ready; the limit of ten makes a
    // stuck start fail instead of hang.
    for (int i = 0; i < 10 && !m->inited; ++i) Step();
    ASSERT_TRUE(m->inited);
    EventCenter::Instance()->Register(EEventKey::ShowRewardsDone, done);
  }
  void TearDown() override {
    // The handler writes to a member of this fixture, so it must leave the shared event center
    // before the fixture goes.
    EventCenter::Instance()->UnRegister(EEventKey::ShowRewardsDone, done);
    AssetsTest::TearDown();
  }
  // The rewards of the popup's cells, in order (a cell of an unknown type is filled, then
  // hidden); empty when the popup is closed.
  std::vector<Reward> Cells() const {
    std::vector<Reward> out;
    if (!ui->IsWinOpen("RewardUI") || !m->rewardContent) return out;
    for (size_t i = 0; i < m->rewardContent->ChildCount(); ++i) {
      engine::SceneObject* cell = m->rewardContent->Child(i)->Object();
      auto* item = cell->GetComponent<NewCommonRewardItem>();
      // A cell without the component adds a default Reward, so the list keeps the true number of
      // cells and a comparison notices the odd one.
      out.push_back(item ? item->mReward : Reward());
    }
    return out;
  }
  void CloseByBackground() {
    engine::Transform* bg = m->rewardBoxTrans->Find("bg");
    // The listeners close the popup they belong to, so the loop runs over a copy of their list.
    auto pairs = ClickListener::Get(bg)->callBackList;
    for (const auto& p : pairs) p.listener();
  }
  // A null reference counts as inactive. The object's own flag is read, not the state of its
  // parents.
  static bool Active(const engine::Ref<engine::Transform>& t) { return t && t->Object()->ActiveSelf(); }
  // The question mark tells an absent text component from a text that is empty.
  static std::string TextOf(const engine::Ref<engine::Transform>& t) {
    auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "?";
  }

  UIManager* ui = nullptr;
  Message* m = nullptr;
  int closes = 0;
  EventCenter::EventHandler done = EventCenter::EventHandler::Lambda([this](Values) { ++closes; });
};

// Six calls leave three records. The first is row 316 by its key and the second the same row by
// result code, 5 + 311 = 316. The last is the empty text of a code without a description. The
// empty key, the other table and the id without a row record nothing.
TEST_F(MessageRewardsTest, LanguageKeyToastsComeOnlyFromDescriptionRows) {
  m->sendNotice(LanguageKey::description, "316");
  m->sendNotice(LanguageKey::description, "");
  m->sendNotice(LanguageKey::lg_common, "316");
  m->sendNotice(LanguageKey::description, "317");  // no row
  m->sendNotice(SysError::E_NoEnoughHonours);
  m->sendNoticeByErrorCode(SysError::E_SurvivalIncoming);
  EXPECT_EQ(m->Notices(), (std::vector<std::string>{"no gems", "no gems", ""}));
}

TEST_F(MessageRewardsTest, RewardTextsShowTheirWellFormedPairs) {
  struct Case {
    std::string text;
    std::vector<Reward> shown;
  };
  // Pieces without a comma, such as x and 2, are skipped and the rest is shown. A piece with a
  // comma must be two whole numbers, or the whole list is refused, even when 1001,5 before it is
  // well formed.
  const Case cases[] = {{"1001,5;2,300", {{1001, 5}, {2, 300}}},
                        {"1001,5;x;2", {{1001, 5}}},
                        {";", {}},
                        {"", {}},
                        {"1001,5;x,2", {}},  // a pair that is not two numbers: nothing shows
                        {"7,1.5", {}}};
  for (const Case& c : cases) {
    ClearLog();
    m->ShowAwards(c.text);
    EXPECT_EQ(Cells(), c.shown) << c.text;
    if (!c.shown.empty()) {
      // Closing here lets the next case start from an empty popup, and makes the two closes
      // counted at the end.
      CloseByBackground();
    } else if (c.text.find(',') != std::string::npos) {
      EXPECT_TRUE(ErrorContains("is not two whole numbers")) << c.text;
    }
  }
  EXPECT_EQ(closes, 2);
}

TEST_F(MessageRewardsTest, TheDoublingFormShowsDoubledCopiesAndKeepsTheCallersList) {
  const std::vector<Reward> list = {{2, 300}, {3, 7}};
  std::vector<Reward> mine = list;
  m->ShowAwards(mine, true);
  EXPECT_EQ(mine, list);
  EXPECT_EQ(Cells(), (std::vector<Reward>{{2, 600}, {3, 14}}));
  // The popup is still open at this call, so one cell instead of three shows that the old cells
  // are removed first.
  m->ShowAwards(std::vector<Reward>{{4, 1}}, false);  // reopening rebuilds the cells
  EXPECT_EQ(Cells(), (std::vector<Reward>{{4, 1}}));
  m->ShowAwards(std::vector<Reward>{});
  EXPECT_EQ(Cells(), (std::vector<Reward>{{4, 1}})) << "an empty list changes nothing";
}

// Source 1 shows the tip text, source 2 the preview text, and the reset value -1 the title with
// its effect. Closing the popup sets the source back to -1, so the second popup gets the normal
// header without another call.
TEST_F(MessageRewardsTest, TheHeaderModeLastsOnePopupAndEachCloseIsReportedOnce) {
  m->SetRewardSource(1, "from the chest");
  m->ShowAwards(std::string("2,5"));
  ASSERT_TRUE(m->rewardBoxTrans);
  EXPECT_EQ(m->rewardBoxTrans->Parent(), ui->uiRootTrans());
  EXPECT_TRUE(Active(m->rewardTipText));
  EXPECT_EQ(TextOf(m->rewardTipText), "from the chest");
  EXPECT_FALSE(Active(m->rewardTitle) || Active(m->rewardEffect) || Active(m->rewardPreviewText));

  // The cells carry their press tips and the viewport clips their effects.
  engine::Transform* icon = m->rewardContent->Child(0)->Find("Quality/Mask/Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(icon->Object()->GetComponent<YarvGame::UI::PushListener>(), nullptr);
  auto* mask = m->rewardContent->Parent()->Object()->GetComponent<ParticleMask>();
  ASSERT_NE(mask, nullptr);
  EXPECT_FALSE(mask->showMaskGraphic);

  CloseByBackground();
  EXPECT_FALSE(ui->IsWinOpen("RewardUI"));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(m->mRewardSource, -1);

  m->ShowAwards(std::string("2,5"));
  EXPECT_TRUE(Active(m->rewardTitle) && Active(m->rewardEffect));
  EXPECT_FALSE(Active(m->rewardTipText) || Active(m->rewardPreviewText));
  m->SetRewardsTitle("");
  // The literal holds a backslash and an n as two characters; the service turns the pair into a
  // real line break.
  m->SetRewardsTitle("Chest\\nopened");
  EXPECT_EQ(m->rewardTitle->Find("Text")->Object()->GetComponent<engine::Text>()->text, "Chest\nopened");
  CloseByBackground();
  m->SetRewardSource(2, "inside");
  m->ShowAwards(std::string("2,5"));
  EXPECT_TRUE(Active(m->rewardPreviewText));
  EXPECT_EQ(TextOf(m->rewardPreviewText), "inside");
  EXPECT_FALSE(Active(m->rewardTipText) || Active(m->rewardTitle));
  CloseByBackground();
  EXPECT_EQ(closes, 3);
}

// The sample templates of the service carry the parts it finds by path.
class MessageSampleDataTest : public testing::AssetsTest {};

TEST_F(MessageSampleDataTest, SampleMessageTemplatesCarryTheirParts) {
  const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
  if (!testData) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  // Two steps up and then down into data: /r/tests/data, for example, leads to /r/data.
  const std::filesystem::path data = std::filesystem::path(testData).parent_path().parent_path() / "data";
  std::string error;
  // Packing comes first, so that the bundles are in place when the manager starts.
  ASSERT_TRUE(engine::AssetPacker::PackFolder((data / "bundles-src").string(), Streaming(), error)) << error;
  ASSERT_TRUE(StartManager()->IsInitialized());
  auto* rlm = YarvGame::ResourceLoadManager::Instance();
  auto load = [&](const std::string& path) { return rlm->LoadResource(path, true, "").As<engine::SceneObject>(); };

  auto reward = load("ui/rewardui:RewardUI");
  ASSERT_TRUE(reward);
  for (const char* part : {"bg", "logicNode/itemNode/list/Viewport/Content", "logicNode/bg/Effect",
                           "logicNode/bg/title/Text", "logicNode/bg/tipText", "logicNode/bg/PreviewText"})
    EXPECT_TRUE(reward->GetTransform()->Find(part)) << part;
  auto cell = load("ui/CommonRewardItem");
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->GetComponent<NewCommonRewardItem>());
  for (const char* part : {"Quality", "Quality/Mask/Icon", "SubIcon", "Count", "Effect", "First", "ssr"})
    EXPECT_TRUE(cell->GetTransform()->Find(part)) << part;
  auto fade = load("ui/automask:AutoMask");
  ASSERT_TRUE(fade);
  ASSERT_TRUE(fade->GetComponent<AutoMask>());
  EXPECT_TRUE(fade->GetComponent<AutoMask>()->Mask);
  auto mask = load("ui/maskui:maskUI");
  ASSERT_TRUE(mask);
  ASSERT_TRUE(mask->GetComponent<MaskUI>());
  EXPECT_TRUE(mask->GetComponent<MaskUI>()->mRoundIma);
  auto options = load("ui/optionscanvas:OptionsCanvas");
  ASSERT_TRUE(options);
  auto controllers = options->GetComponentsInChildren<OptionCavasController>(true);
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_TRUE(controllers[0]->mBGRectTrans && controllers[0]->mArrowImageTrans &&
              controllers[0]->mButtonsGroupTrans && controllers[0]->mButtonTemplateTrans);
}

TEST_F(MessageSampleDataTest, EveryMappedResultCodeHasASampleText) {
  const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
  if (!testData) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  const auto file = std::filesystem::path(testData).parent_path().parent_path() / "data" / "luascripts-src" /
                    "luasettings" / "description.lua";
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  std::stringstream text;
  text << in.rdbuf();
  // With the base of 311, the codes -1 to 102 cover the rows 310 to 413, 104 in all.
  for (int32_t code = -1; code <= 102; ++code) {
    const int32_t id = code + Message::kErrorTextBase;
    // The script is searched as plain text and not run, so each row must keep exactly this spacing
    // and order, as in [310] = { ID = 310, and so on up to the opening quote.
    const std::string row = "[" + std::to_string(id) + "] = { ID = " + std::to_string(id) + ", Desc = \"";
    const size_t at = text.str().find(row);
    ASSERT_NE(at, std::string::npos) << id;
    // The character after the opening quote decides: a second quote there means an empty text.
    EXPECT_NE(text.str()[at + row.size()], '"') << id << " is empty";
  }
}

}  // namespace
}  // namespace yarv
