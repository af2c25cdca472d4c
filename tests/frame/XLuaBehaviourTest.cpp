// Script components: their environment, the hooks of the table their script returns, disposal
// and the host's live set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/XLuaBehaviour.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each hook but OnDestroy appends to the global events list. OnDestroy writes to the error log
// instead, so Count can still find it after the host has shut down. The unqualified assignment to
// own tests where a script's globals end up.
constexpr const char* kPanel = R"(
  local t = {}
  local function note(what) table.insert(events, what) end
  function t.Awake() note('Awake:' .. self.ScriptFileName .. ':' .. target.name) end
  function t.Start() note('Start') end
  function t.Update() note('Update') end
  function t.OnEnable() note('OnEnable') end
  function t.OnDisable() note('OnDisable') end
  function t.OnDestroy() yarv.LogUtils.LogError('OnDestroy:' .. self.ScriptFileName) end
  own = 'kept here'
  return t)";

class XLuaBehaviourTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    // The boot script makes the events list, so it exists before any panel's Awake writes to it.
    AddScript("LuaInit", "events = {}");
    AddScript("ui_Panel", kPanel);
    AddScript("ui_Other", std::string(kPanel));
    AddScript("ui_Plain", "plainRan = true");
    AddScript("ui_Broken", "local t = {}\nfunction t.Awake() error('awake failed') end\nreturn t");
    ASSERT_TRUE(Host());
    target = E().CreateObject("Target");
  }
  XLuaBehaviour* Make(const std::string& script) {
    // A name such as "ui/Panel" finds the asset "ui_Panel". The injection has to be in place
    // before the script runs, because Awake reads target.name.
    return E().CreateObject(script)->AddComponent<XLuaBehaviour>(script, std::vector<Injection>{{"target", target}});
  }
  int Count(const std::string& error) {
    int n = 0;
    for (const auto& e : Errors()) n += e == error;
    return n;
  }
  // Reads the list and then empties it, so each call answers only what happened since the previous
  // one.
  std::vector<std::string> Events() {
    auto list = Host()->GlobalTable().Get<std::vector<std::string>>("events");
    Host()->DoString("events = {}");
    return list;
  }
  // The engine step comes first, then the host's own update, which is where the live set catches
  // up.
  void Frame() {
    E().Step(0.1f);
    Host()->ModuleUpdate(0.1f, 0.1f);
  }
  engine::SceneObject* target = nullptr;
};

TEST_F(XLuaBehaviourTest, HooksRunInTheComponentsOwnEnvironment) {
  XLuaBehaviour* panel = Make("ui/Panel");
  // Awake and OnEnable have run by the time AddComponent returns, while Start waits for the first
  // frame.
  EXPECT_THAT(Events(), ElementsAre("Awake:ui/Panel:Target", "OnEnable"));
  EXPECT_EQ(panel->m_scriptEnv.Get<std::string>("own"), "kept here");
  // The script's global went into its own environment. Were it shared, two panels would overwrite
  // each other's values.
  EXPECT_FALSE(Host()->GlobalTable().TryGet<std::string>("own"));
  EXPECT_EQ(panel->m_scriptEnv.Get<XLuaBehaviour*>("self"), panel);

  Frame();
  Frame();
  // Two frames give one Start and two Updates.
  EXPECT_THAT(Events(), ElementsAre("Start", "Update", "Update"));
  panel->SetEnabled(false);
  panel->SetEnabled(true);
  EXPECT_THAT(Events(), ElementsAre("OnDisable", "OnEnable"));

  std::optional<engine::lua::Function> update;
  panel->GetFunc("Update", update);
  EXPECT_TRUE(update && *update);
}

TEST_F(XLuaBehaviourTest, DisposingTwiceCallsOnDestroyOnce) {
  XLuaBehaviour* panel = Make("ui/Panel");
  Events();
  // The first call runs OnDestroy and drops the script table. The second must find the component
  // already disposed and do nothing.
  panel->DisposeLua();
  panel->DisposeLua();
  EXPECT_EQ(Count("OnDestroy:ui/Panel"), 1);
  EXPECT_TRUE(panel->m_destroyed);
  EXPECT_FALSE(panel->m_luaTable);
  std::optional<engine::lua::Function> update;
  panel->GetFunc("Update", update);
  EXPECT_FALSE(update);
  // Destroying the component would normally dispose it too, so this checks that an earlier
  // explicit disposal is remembered.
  E().DestroyImmediate(panel);
  EXPECT_EQ(Count("OnDestroy:ui/Panel"), 1);
}

TEST_F(XLuaBehaviourTest, TheLiveSetFollowsOnePassBehindAndShutdownDisposesOnlyTheLiving) {
  XLuaBehaviour* a = Make("ui/Panel");
  XLuaBehaviour* b = Make("ui/Other");
  XLuaBehaviour* plain = Make("ui/Plain");  // no table: no hooks, still tracked
  XLuaBehaviour* missing = Make("ui/Missing");
  // Four components exist, but none is counted until a host update has run.
  EXPECT_EQ(Host()->LiveBehaviourCount(), 0u);
  Frame();
  EXPECT_EQ(Host()->LiveBehaviourCount(), 4u);
  EXPECT_EQ(plain->m_scriptEnv.TryGet<bool>("plainRan"), true);
  EXPECT_FALSE(plain->m_luaTable);
  EXPECT_FALSE(missing->m_luaTable);

  E().DestroyImmediate(a->Object());
  // The hook runs during the destroy itself, whereas the live set still holds the component until
  // the next pass.
  EXPECT_EQ(Count("OnDestroy:ui/Panel"), 1);
  EXPECT_TRUE(Host()->IsLive(a));  // until the next pass
  Host()->ModuleUpdate(0, 0);
  EXPECT_FALSE(Host()->IsLive(a));
  EXPECT_EQ(Host()->LiveBehaviourCount(), 3u);

  // Three components are live here. The destroyed one must not be disposed again, so its count
  // stays at 1 while the other panel's rises to 1.
  Host()->DeInit();
  EXPECT_EQ(Count("OnDestroy:ui/Panel"), 1);
  EXPECT_EQ(Count("OnDestroy:ui/Other"), 1);
  EXPECT_TRUE(b->m_destroyed && plain->m_destroyed && missing->m_destroyed);
  EXPECT_EQ(Host()->LiveBehaviourCount(), 0u);
  E().DestroyImmediate(b->Object());  // nothing runs any more
  EXPECT_EQ(Count("OnDestroy:ui/Other"), 1);
}

TEST_F(XLuaBehaviourTest, AScriptErrorIsLoggedWithTheChunkName) {
  Make("ui/Broken");
  bool found = false;
  for (const auto& e : Exceptions()) found = found || (e.find("ui/Broken:2: awake failed") != std::string::npos);
  EXPECT_TRUE(found) << ::testing::PrintToString(Exceptions());
}

}  // namespace
}  // namespace yarv::testing
