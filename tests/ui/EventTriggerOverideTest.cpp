// The client's event trigger under the event system: the seven events it takes over raise its
// own listeners and not the engine trigger's entries; the others keep the entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/EventTriggerOveride.h"

namespace yarv::testing {
namespace {

class EventTriggerOverideTest : public ClientTest {};

TEST_F(EventTriggerOverideTest, PointerEventsReachItsListenersAndDragsItsEntries) {
  engine::Engine& e = E();
  engine::SceneObject* canvas = e.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  e.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::SceneObject* obj = e.CreateObject("Item");
  obj->GetTransform()->SetParent(canvas->GetTransform(), false);
  obj->GetTransform()->SetLocalPosition({100, 100, 0});
  obj->AddComponent<engine::RectTransform>()->sizeDelta = {100, 100};
  obj->AddComponent<engine::Image>();
  auto* trigger = obj->AddComponent<EventTriggerOveride>();
  std::vector<std::string> log;
  trigger->onEnter.Add(engine::Delegate<>::Lambda([&] { log.push_back("enter"); }));
  trigger->onSelect.Add(engine::Delegate<>::Lambda([&] { log.push_back("select"); }));
  trigger->onDown.Add(engine::Delegate<>::Lambda([&] { log.push_back("down"); }));
  trigger->onUp.Add(engine::Delegate<>::Lambda([&] { log.push_back("up"); }));
  trigger->onClick.Add(engine::Delegate<>::Lambda([&] { log.push_back("click"); }));
  using Type = engine::EventTrigger::EventTriggerType;
  for (Type t : {Type::PointerClick, Type::PointerDown, Type::BeginDrag, Type::EndDrag})
    trigger->Entry(t).AddListener(
        [&log, t](const engine::PointerEventData&) { log.push_back("entry " + std::to_string(static_cast<int>(t))); });
  engine::UIDriver driver(e);
  ASSERT_TRUE(driver.Tap("Canvas/Item"));
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "select", "down", "up", "click"}));
  log.clear();
  ASSERT_TRUE(driver.Drag("Canvas/Item", {30, 0}, 2));
  EXPECT_EQ(log, (std::vector<std::string>{"down", "entry 13", "entry 14", "up", "click"}));
}

}  // namespace
}  // namespace yarv::testing
