/*
 * Checks how the client reacts to a lost connection and to entering a scene. Reconnect listeners
 * go into a static registry, which tells them in registration order, passes over one removed
 * during the pass and goes on after one that throws. The wait prompt is opened and closed through
 * the UI manager, which needs packed panels, a started resource manager and the scheduler before
 * it becomes ready. The scene hooks are built from JSON, and one of them removes its object after
 * a second of stepped time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AssetPacker.h"
#include "engine/ObjectTemplate.h"
#include "frame/OnEnterLoginScene.h"
#include "frame/OnEnterScene.h"
#include "frame/ReconnectMgr.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"
#include "ui/WaitConnectMgr.h"

namespace yarv {
namespace {

using ReconnectMgr::IReconnect;
using Registry = ReconnectMgr::ReconnectMgr;

struct Listener : IReconnect {
  Listener(std::vector<int>* calls, int id, bool fail = false) : calls(calls), id(id), fail(fail) {}
  void OnReconnectServer() override {
    // Recorded before the throw, so a failing listener still shows up in the order of calls.
    calls->push_back(id);
    if (fail) throw std::runtime_error("listener failed");
  }
  std::vector<int>* calls;
  int id;
  bool fail;
};

class ConnectionPromptsTest : public testing::AssetsTest {};

TEST_F(ConnectionPromptsTest, ReconnectTellsEachListenerOnceInRegistrationOrder) {
  Registry::OnReconnect();  // nobody registered: nothing happens
  std::vector<int> calls;
  Listener a(&calls, 1), b(&calls, 2), c(&calls, 3);
  // Registered as b, a, c, so the ids come out as 2, 1, 3. The repeated b keeps its first place
  // and is told once.
  Registry::Register(&b);
  Registry::Register(&a);
  Registry::Register(&b);  // a second registration is ignored
  Registry::Register(nullptr);
  Registry::Register(&c);
  EXPECT_EQ(Registry::Listeners().size(), 3u);
  Registry::OnReconnect();
  EXPECT_EQ(calls, (std::vector<int>{2, 1, 3}));
}

TEST_F(ConnectionPromptsTest, AFailingListenerIsLoggedAndTheOthersAreStillTold) {
  std::vector<int> calls;
  // The failing listener stands in the middle, so the call to c proves that the pass went on after
  // the error.
  Listener a(&calls, 1), bad(&calls, 2, true), c(&calls, 3);
  for (IReconnect* l : {static_cast<IReconnect*>(&a), static_cast<IReconnect*>(&bad), static_cast<IReconnect*>(&c)})
    Registry::Register(l);
  EXPECT_NO_THROW(Registry::OnReconnect());
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("listener failed"), std::string::npos);
}

// Removes a later listener while being told, as a popup that closes another would.
struct Remover : IReconnect {
  void OnReconnectServer() override {
    ++told;
    // Changes the registry while it is being walked, so the pass must neither skip a remaining
    // listener nor call the removed one.
    ReconnectMgr::ReconnectMgr::UnRegister(other);
  }
  IReconnect* other = nullptr;
  int told = 0;
};

TEST_F(ConnectionPromptsTest, AnUnregisteredListenerIsNotToldAgainNotEvenInTheRunningPass) {
  std::vector<int> calls;
  Listener a(&calls, 1), b(&calls, 2);
  Remover remover;
  remover.other = &b;
  Registry::Register(&a);
  Registry::Register(&remover);
  Registry::Register(&b);
  // The walk tells a, then the remover, which takes b out just before its turn. Listeners may be
  // gone by then, so a pass must not call one that has been unregistered.
  Registry::OnReconnect();
  EXPECT_EQ(calls, (std::vector<int>{1})) << "removed before its turn";
  EXPECT_EQ(remover.told, 1);
  Registry::UnRegister(&a);
  Registry::UnRegister(&a);  // twice is harmless
  Registry::UnRegister(nullptr);
  Registry::OnReconnect();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(Registry::Listeners().size(), 1u);
  // The second pass has the remover alone, and it unregisters b again, which does nothing.
  EXPECT_EQ(remover.told, 2);
}

TEST_F(ConnectionPromptsTest, WaitPopLoadsOpensAndClosesThePanel) {
  Pack(testing::WithUIRoots({testing::PanelBundle("UIWaitConnect")}));
  testing::UsePanelScripts();
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  UIManager* ui = UIManager::Instance();
  // The manager becomes ready over several frames. The bound of ten keeps a failed start from
  // hanging the test.
  for (int i = 0; i < 10 && !ui->inited; ++i) Step();
  ASSERT_TRUE(ui->inited);
  WaitConnectMgr::WaitConnectMgr::HidePop();  // hiding a panel that is not there is harmless
  WaitConnectMgr::WaitConnectMgr::ShowPop();
  ASSERT_TRUE(ui->IsWinOpen("UIWaitConnect")) << "opened at once";
  UIBase* panel = ui->GetExistsUI("UIWaitConnect");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->GetTransform()->Parent(), ui->uiRootTrans());
  // Taken while the panel is open, so a second panel under the same root would raise the count.
  const size_t children = ui->uiRootTrans()->ChildCount();
  WaitConnectMgr::WaitConnectMgr::ShowPop();
  EXPECT_EQ(ui->uiRootTrans()->ChildCount(), children) << "one panel however often it is shown";
  // A reference that turns null when the object is destroyed, so the panel's end can be checked
  // without touching a dead pointer.
  engine::Ref<UIBase> ref(panel);
  WaitConnectMgr::WaitConnectMgr::HidePop();
  EXPECT_FALSE(ui->IsWinOpen("UIWaitConnect"));
  EXPECT_EQ(ui->GetExistsUI("UIWaitConnect"), nullptr) << "closed and unloaded";
  // The lookup finds nothing right after the hide, but the check that the object itself has gone
  // comes after one more frame.
  Step();
  EXPECT_TRUE(ref.IsNull());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ConnectionPromptsTest, SceneHooksComeFromSceneDataAndEnterSceneGoesAfterOneSecond) {
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson(
      "Hooks",
      R"({"name": "Hooks", "components": [{"type": "OnEnterScene", "fields": {"sceneName": "Login"}},
                                           {"type": "OnEnterLoginScene"}]})",
      error);
  ASSERT_TRUE(tpl) << error;
  // The hooks are created from their type names in the JSON, and the sceneName field is filled
  // from the same data.
  engine::SceneObject* obj = engine::Instantiate(*tpl);
  ASSERT_TRUE(obj);
  OnEnterScene* hook = obj->GetComponent<OnEnterScene>();
  ASSERT_TRUE(hook);
  EXPECT_EQ(hook->sceneName, "Login");
  EXPECT_TRUE(obj->GetComponent<OnEnterLoginScene>());
  engine::Ref<engine::SceneObject> ref(obj);
  Step();  // started in this frame
  // Three steps add 0.9 s, just short of the second. Two more bring the total to 1.5 s, by which
  // time the object must be gone.
  Step(3, 0.3f);
  EXPECT_FALSE(ref.IsNull()) << "still there before one second has passed";
  Step(2, 0.3f);
  EXPECT_TRUE(ref.IsNull());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv
