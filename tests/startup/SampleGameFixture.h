#pragma once
// A fixture on the sample data: the signed sample scripts served from memory, the sample bundles
// packed and their manager started, the scheduler and timers made, the window manager ready and
// the message boxes up.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/Scheduler.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "session/TimeInvokeManager.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/frame/XLuaTest.h"
#include "tests/tables/SampleModules.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv::testing {

class SampleGameTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    if (SampleBundleSource().empty()) GTEST_SKIP() << "YARV_TEST_DATA is not set";
    const auto scripts = std::filesystem::path(SampleBundleSource()).parent_path() / "luascripts-src";
    for (auto& [name, text] : ReadSampleModules(scripts)) m_scripts.emplace_back(name, Signed(text));
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    XLuaManager::BundleOpener = [this](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(m_scripts);
    };
    ASSERT_TRUE(XLuaManager::Instance());
    PackSampleBundles();
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    YarvGame::TimeInvokeManager::Create(BootTransform());
    CreateManagers();
    YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    // The message boxes, up before any panel as the start-up has them: their first start closes
    // every open window.
    Message* box = Message::Create(BootTransform());
    for (int i = 0; i < 10 && !box->inited; ++i) Step();
    ASSERT_TRUE(box->inited);
  }
  void TearDown() override {
    XLuaManager::BundleOpener = nullptr;
    AssetsTest::TearDown();
  }
  // The test's own managers, made before the window manager is waited for.
  virtual void CreateManagers() {}

  IXLuaScriptBundle::TextAssets m_scripts;
};

}  // namespace yarv::testing
