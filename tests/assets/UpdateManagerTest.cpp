/*
 * Drives the update manager's window and its low memory warning without any web server. Tests that
 * need the window pack the sample resources first, because the window is made from a built-in
 * template; the last test leaves them out to follow the path without a window. The manager is a
 * single instance fetched again after each engine set-up, and the window it owns is reached
 * through UpdateUIRoot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/UpdateManager.h"
#include "engine/AssetPacker.h"
#include "engine/ObjectTemplate.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Widgets.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv {
namespace {

namespace fs = std::filesystem;

class UpdateManagerTest : public testing::AssetsTest {
 protected:
  // Packs the sample built-in resources into the engine's data folder.
  void PackSampleResources() {
    const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
    if (!testData) GTEST_SKIP() << "YARV_TEST_DATA is not set";
    // The samples are found from the grandparent of the test data folder: a value of
    // /repo/tests/data leads to /repo/data/resources-src. A trailing slash in the variable would
    // shift this by one level.
    const fs::path src = fs::path(testData).parent_path().parent_path() / "data" / "resources-src";
    std::string error;
    ASSERT_TRUE(engine::AssetPacker::PackResources(
        src.string(), engine::Paths::Combine(E().App().dataPath, std::string(engine::Resources::kFileName)), error))
        << error;
  }
  // Needs an open window, as it starts from UpdateUIRoot. A path that finds nothing counts as
  // inactive.
  bool PartActive(const std::string& path) {
    engine::Transform* t = m_um->UpdateUIRoot()->GetTransform()->Find(path);
    return t && t->Object()->ActiveSelf();
  }

  UpdateManager* m_um = nullptr;
  void SetUp() override {
    AssetsTest::SetUp();
    m_um = UpdateManager::Instance();
  }
};

TEST_F(UpdateManagerTest, TheSampleResourcesHoldTheStartUpTemplates) {
  PackSampleResources();
  for (const char* name : {"YarvTop", "TempLoadingBG", "DownLoadingUIRoot"})
    EXPECT_TRUE(engine::Resources::Load<engine::ObjectTemplate>(name)) << name;
}

TEST_F(UpdateManagerTest, LowMemoryWarningRunsItsActionOnceOnConfirm) {
  PackSampleResources();
  int runs = 0;
  m_um->ShowLowMemoryMsg([&] { ++runs; });
  ASSERT_TRUE(m_um->UpdateUIRoot()) << "the warning opens the update window";
  EXPECT_EQ(m_um->UpdateUIRoot()->Name(), "DownLoadingUIRoot");
  EXPECT_TRUE(m_um->LowMemoryMsgShown());
  EXPECT_EQ(m_um->LowMemoryMsgText(),
            "Dear player, your device has less than 2G RAM (Including 2G) and lower configuration. It is very likely "
            "to have crash and lag problems when you play the game. Thank you for your understanding.");
  EXPECT_TRUE(PartActive("YarvUpdateUI/Panel/MessageBox"));
  Step(3);
  EXPECT_EQ(runs, 0) << "nothing happens until the player confirms";

  m_um->ConfirmLowMemoryMsg();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(m_um->LowMemoryMsgShown());
  EXPECT_FALSE(PartActive("YarvUpdateUI/Panel/MessageBox"));
  m_um->ConfirmLowMemoryMsg();
  EXPECT_EQ(runs, 1) << "a second confirm runs nothing";

  // An action that confirms again from inside itself runs once.
  runs = 0;
  // The count stays at 1 only if the pending action is let go before it is run; otherwise the
  // inner confirm would find it again and recurse.
  m_um->ShowLowMemoryMsg([&] { ++runs, m_um->ConfirmLowMemoryMsg(); });
  m_um->ConfirmLowMemoryMsg();
  EXPECT_EQ(runs, 1);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UpdateManagerTest, WindowIsMadeOnceShownFinishedAndClosed) {
  PackSampleResources();
  m_um->OpenUpdateUI();
  engine::SceneObject* window = m_um->UpdateUIRoot();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->KeptAcrossScenes());
  ASSERT_TRUE(m_um->UpdateUI());
  // The window's root object and the object carrying its UI component differ: the component sits
  // on the child YarvUpdateUI.
  EXPECT_EQ(m_um->UpdateUI()->Object(), window->GetTransform()->Find("YarvUpdateUI")->Object());
  window->SetActive(false);
  m_um->OpenUpdateUI();
  EXPECT_EQ(m_um->UpdateUIRoot(), window) << "shown again, not made again";
  EXPECT_TRUE(window->ActiveSelf());

  m_um->ShowDownloadingRoot();
  EXPECT_EQ(m_um->UpdateUIRoot(), window);
  EXPECT_TRUE(PartActive("YarvUpdateUI/Panel/checkingBG/Text"));
  EXPECT_FALSE(PartActive("YarvUpdateUI/Panel/DownLoading"));
  EXPECT_EQ(window->GetTransform()->Find("YarvUpdateUI/Panel/checkingBG/Text")->Object()->GetComponent<engine::Text>()->text,
            "Loading configuration, please wait...");
  EXPECT_FALSE(PartActive("EventSystem")) << "its input is off";

  // The raw pointer cannot tell whether the object still exists, while the Ref reads as null once
  // it is gone. The manager forgets the window at once, but the check for destruction waits for a
  // step.
  engine::Ref<engine::SceneObject> ref(window);
  m_um->CloseDownloadingRoot();
  EXPECT_EQ(m_um->UpdateUIRoot(), nullptr);
  Step();
  EXPECT_TRUE(ref.IsNull()) << "destroyed";
  m_um->CloseDownloadingRoot();  // nothing left to close

  m_um->ShowDownloadingRoot();
  ASSERT_TRUE(m_um->UpdateUIRoot()) << "made again when missing";
  EXPECT_TRUE(PartActive("YarvUpdateUI/Panel/checkingBG/Text"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UpdateManagerTest, AMissingTemplateIsLoggedAndTheFlowGoesOn) {
  int runs = 0;
  // No resources were packed, so the window cannot be made. The warning still counts as shown,
  // which lets the confirm below run the action instead of leaving the start-up stuck.
  m_um->ShowLowMemoryMsg([&] { ++runs; });
  EXPECT_TRUE(ErrorContains("No built-in template DownLoadingUIRoot"));
  EXPECT_EQ(m_um->UpdateUIRoot(), nullptr);
  EXPECT_TRUE(m_um->LowMemoryMsgShown());
  m_um->ConfirmLowMemoryMsg();
  EXPECT_EQ(runs, 1);
  // These calls find no window and have to return without one; reaching the end of the test is the
  // check.
  m_um->ShowDownloadingRoot();
  m_um->CloseDownloadingRoot();
  m_um->DownLoadingRes();
}

}  // namespace
}  // namespace yarv
