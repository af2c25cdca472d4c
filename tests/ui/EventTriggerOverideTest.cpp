// The client's event trigger under the event system: the seven events it takes over call its
// callbacks with its object and not the engine trigger's entries; the others keep the entries;
// a held pointer calls onPress every frame; scripts set the callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/controls/EventTriggerOveride.h"

namespace yarv::testing {
namespace {

// Drives a real pointer over one item and records what its trigger calls. Pointer input goes from
// the driver through the event system to the trigger, whose callbacks, made by Note, append their
// names to a shared log, so comparing the log checks both which events arrived and their order.
// The log and the pointer's state carry over between gestures within a test, so a test clears the
// log before the next gesture and expects no second enter or select. The last test sets the
// callback from Lua instead.
class EventTriggerOverideTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    engine::SceneObject* canvas = E().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    obj = E().CreateObject("Item");
    obj->GetTransform()->SetParent(canvas->GetTransform(), false);
    obj->GetTransform()->SetLocalPosition({100, 100, 0});
    obj->AddComponent<engine::RectTransform>()->sizeDelta = {100, 100};
    obj->AddComponent<engine::Image>();
    trigger = EventTriggerOveride::GetOrAddTrigger(obj->GetTransform());
    driver = std::make_unique<engine::UIDriver>(E());
  }
  // The lambda holds its own copy of the name but reads obj through the fixture, so a callback
  // given another object leaves a marked entry and the log comparison fails.
  EventTriggerOveride::VoidDelegate Note(const std::string& name) {
    return EventTriggerOveride::VoidDelegate::Lambda([this, name](engine::SceneObject* o) {
      log.push_back(o == obj ? name : name + " (wrong object)");
    });
  }

  engine::SceneObject* obj = nullptr;
  EventTriggerOveride* trigger = nullptr;
  std::unique_ptr<engine::UIDriver> driver;
  std::vector<std::string> log;
};

TEST_F(EventTriggerOverideTest, PointerEventsReachItsCallbacksAndDragsItsEntries) {
  // Asking again must return the trigger made in SetUp, not add a second one; a null transform
  // gives null.
  EXPECT_EQ(EventTriggerOveride::GetOrAddTrigger(obj->GetTransform()), trigger);
  EXPECT_EQ(EventTriggerOveride::GetOrAddTrigger(nullptr), nullptr);
  trigger->onEnter = Note("enter");
  trigger->onSelect = Note("select");
  trigger->onDown = Note("down");
  trigger->onUp = Note("up");
  trigger->onClick = Note("click");
  using Type = engine::EventTrigger::EventTriggerType;
  // Click and down have entries here as well as callbacks, so an "entry" line for either in the
  // log would show that the engine's own handling still ran.
  for (Type t : {Type::PointerClick, Type::PointerDown, Type::BeginDrag, Type::EndDrag})
    trigger->Entry(t).AddListener(
        [this, t](const engine::PointerEventData&) { log.push_back("entry " + std::to_string(static_cast<int>(t))); });
  ASSERT_TRUE(driver->Tap("Canvas/Item"));
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "select", "down", "up", "click"}));
  log.clear();
  ASSERT_TRUE(driver->Drag("Canvas/Item", {30, 0}, 2));
  // 13 and 14 are the numbers of BeginDrag and EndDrag. Enter and select are missing because the
  // pointer is already on the item and the item is already selected. The 30 unit move stays on the
  // item, and the click still comes.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "entry 13", "entry 14", "up", "click"}));

  log.clear();
  trigger->onClick = {};
  trigger->onDown = {};
  ASSERT_TRUE(driver->Tap("Canvas/Item"));
  EXPECT_EQ(log, std::vector<std::string>{"up"}) << "unset callbacks are skipped";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(EventTriggerOverideTest, HeldPointerPressesEveryFrameUntilReleased) {
  trigger->onDown = Note("down");
  trigger->onPress = Note("press");
  trigger->onUp = Note("up");
  ASSERT_TRUE(driver->Hold("Canvas/Item", 4 * driver->dt));
  // Stops the test on a short log, since front, back and the range between them need at least two
  // entries.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "down");
  EXPECT_EQ(log.back(), "up");
  const std::vector<std::string> presses(log.begin() + 1, log.end() - 1);
  // Holding for four frame times must give exactly four presses, one a frame, between the down and
  // the up.
  EXPECT_EQ(presses, std::vector<std::string>(4, "press"));
  EXPECT_FALSE(trigger->isPress);
  log.clear();
  // Further frames after the release must add no press.
  driver->Step(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventTriggerOverideTest, AScriptSetsTheClickCallback) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("item"), obj->GetTransform());
  // The script keeps clicks, got and wasSet as globals, so that the second DoString can read them
  // after the tap. Reading onClick back yields true once it is set, not the function.
  env.DoString<Value>(R"(
      local trigger = yarv.EventTriggerOveride.GetOrAddTrigger(item)
      clicks = 0
      trigger.onClick = function(o) clicks = clicks + 1; got = o end
      wasSet = trigger.onClick
  )", "wire");
  ASSERT_TRUE(driver->Tap("Canvas/Item"));
  const auto got = env.DoString<Value>("return clicks, got, wasSet", "read");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 1);
  const auto clicked = got[1].Get<engine::Ref<engine::SceneObject>>();
  ASSERT_TRUE(clicked);
  EXPECT_EQ(clicked->get(), obj);
  EXPECT_EQ(got[2].Get<bool>(), true);
  // The message is evaluated only when the check fails, so front is not called on an empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv::testing
