// The input, drop-down, slider, long-press and click widgets under the event system, on
// stepped frames, and the weighted length limit they cut typed text with.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Asset.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/controls/ClickWidgets.h"
#include "ui/widgets/controls/InputWidgets.h"
#include "ui/widgets/lists/NewVerticalList.h"

namespace yarv::testing {
namespace {

using namespace YarvGame::UI;
using Coding = EnumCenter::CodingType;
using Strings = std::vector<std::string>;

// Sets up a canvas, an event system and a driver that feeds input to widgets frame by frame.
// Callbacks write to notes, so a test can check both what was reported and in which order.
class ControlsTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    canvas = E().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    // Raised above the longest step used here, so a step of 0.5 or 1 s reaches the widgets whole
    // instead of being cut to the engine's limit.
    E().Time().maximumDeltaTime = 10;
    driver = std::make_unique<engine::UIDriver>(E(), 0.25f);
    driver->Step(1, 1.0f);
  }

  // A node with a rectangle; under the canvas at (x, 100) with an image when `hit`.
  engine::Transform* Node(const std::string& name, engine::Transform* parent, bool hit = false, float x = 100) {
    // A null parent is allowed and leaves the node outside the canvas, as the drop-down's entry
    // template is. Rectangles are 80 wide, so nodes at x 100 and 300 do not cover each other.
    engine::SceneObject* obj = E().CreateObject(name);
    obj->GetTransform()->SetParent(parent, false);
    obj->AddComponent<engine::RectTransform>()->sizeDelta = {80, 80};
    if (hit) {
      obj->GetTransform()->SetLocalPosition({x, 100, 0});
      obj->AddComponent<engine::Image>();
    }
    return obj->GetTransform();
  }
  engine::Transform* Root() { return canvas->GetTransform(); }
  // Builds a callback that appends the tag and the received text to notes. The tag is captured by
  // copy, so a temporary may be passed.
  engine::Delegate<const std::string&> Note(const std::string& tag) {
    return engine::Delegate<const std::string&>::Lambda([this, tag](const std::string& s) { notes.push_back(tag + s); });
  }

  engine::SceneObject* canvas = nullptr;
  std::unique_ptr<engine::UIDriver> driver;
  Strings notes;
};

// The limit counts weight, not characters or bytes: an ASCII letter weighs 1, a three-byte
// character 2 and a four-byte one 4. Three characters of weight 2 under a limit of 5 leave two.
// For the pair after "a", limit 4 gives just "a", since 1 + 4 = 5 does not fit and half a pair is
// never kept. Zero and negative limits give an empty text.
TEST_F(ControlsTest, CodingResultWeighsUnitsAndNeverSplitsAPair) {
  struct Case {
    Coding type;
    const char* text;
    int32_t limit;
    const char* want;
  };
  const Case cases[] = {
      {Coding::UTF8, "abcdef", 4, "abcd"},
      {Coding::UTF8, "abcdef", 0, ""},
      {Coding::UTF8, "abcdef", -3, ""},
      {Coding::UTF8, "abcdefghijkl", 10, "abcdefghij"},
      {Coding::UTF8, "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 5, "\xE4\xB8\xAD\xE6\x96\x87"},
      {Coding::UTF8, "abcdef\xE4\xB8\xAD\xE6\x96\x87xyz", 10, "abcdef\xE4\xB8\xAD\xE6\x96\x87"},
      {Coding::UTF8, "abc", 2147483647, "abc"},
      {Coding::UTF8, "a\xF0\x9F\x98\x80" "b", 4, "a"},
      {Coding::UTF8, "a\xF0\x9F\x98\x80" "b", 5, "a\xF0\x9F\x98\x80"},
      {Coding::Invalid, "abc", 10, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UIComponents::GetCodingResult(c.type, c.text, c.limit), c.want) << c.text << " / " << c.limit;
}

TEST_F(ControlsTest, InputWrappersPassTheCutTextAndTheFieldKeepsWhatWasTyped) {
  engine::Transform* a = Node("A", Root(), true, 100);
  auto* filed = a->Object()->AddComponent<NewInputFiled>();
  filed->Init();
  // With a limit of 4 both callbacks receive "abcd", while the field itself still holds "abcdef":
  // the cut applies to what is reported, not to what is typed.
  filed->SetInputText(Note("change "), Note("end "), 4);
  ASSERT_TRUE(driver->Type("Canvas/A", "abcdef"));
  ASSERT_TRUE(driver->EndEdit("Canvas/A"));
  EXPECT_EQ(notes, (Strings{"change abcd", "end abcd"}));
  EXPECT_EQ(a->Object()->GetComponent<engine::InputField>()->text(), "abcdef");

  notes.clear();
  // Setting callbacks again replaces the earlier pair, as no "change" or "end" note appears
  // afterwards. The typed "g" is added to the text kept from before.
  filed->SetInputText(Note("whole "), {}, 0);
  ASSERT_TRUE(driver->Type("Canvas/A", "g"));
  ASSERT_TRUE(driver->EndEdit("Canvas/A"));
  EXPECT_EQ(notes, Strings{"whole abcdefg"}) << "limit 0 passes the text whole; an unset callback is skipped";

  notes.clear();
  engine::Transform* b = Node("B", Root(), true, 300);
  auto* content = b->Object()->AddComponent<NewInputContent>();
  content->Init();
  // The second Init is deliberate: if it subscribed again, typing once would leave two notes
  // instead of one.
  content->Init();
  content->SetInputText(Note(""), {});
  ASSERT_TRUE(driver->Type("Canvas/B", "abcdefghijkl"));
  EXPECT_EQ(notes, Strings{"abcdefghij"}) << "default limit 10, listened to once";
}

TEST_F(ControlsTest, ScriptsSetLockAndReadInputFieldsByName) {
  engine::Transform* a = Node("A", Root(), true, 100);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("field"), a);
  env.DoString<Value>(R"(
      local U = yarv.UIComponents
      U.SetInputText(field, "Player")
      U.GetInputText(field, function(s) changed = s end, function(s) ended = s end, 8)
      U.SetInputText(nil, "x")
  )", "inputs");
  // The node was made without an InputField, so finding one here shows that the script's call
  // added it.
  auto* input = a->Object()->GetComponent<engine::InputField>();
  ASSERT_TRUE(input);
  EXPECT_EQ(input->text(), "Player");
  // The exact list proves that the nil field logged this one error and that the other calls logged
  // none.
  EXPECT_EQ(Errors(), Strings{"UIComponents.SetInputText error!"});

  // The field then holds "Player_0123", and the limit of 8 passed by the script cuts the reported
  // text to "Player_0".
  ASSERT_TRUE(driver->Type("Canvas/A", "_0123"));
  ASSERT_TRUE(driver->EndEdit("Canvas/A"));
  EXPECT_EQ(env.Global().Get<std::string>(std::string("changed")), "Player_0");
  EXPECT_EQ(env.Global().Get<std::string>(std::string("ended")), "Player_0");

  UIComponents::SetInputFieldEnable(a, false);
  // Typing into a disabled field is refused and the text stays as it was; enabling it again makes
  // the same call succeed.
  EXPECT_FALSE(driver->Type("Canvas/A", "z"));
  EXPECT_EQ(input->text(), "Player_0123");
  UIComponents::SetInputFieldEnable(a, true);
  EXPECT_TRUE(driver->Type("Canvas/A", "z"));
}

TEST_F(ControlsTest, DropDownOpensClosesAndSelectsInOrder) {
  engine::Transform* root = Node("Drop", Root());
  Node("target", root, true, 100);
  Node("Label", root)->Object()->AddComponent<engine::Text>();
  engine::Transform* view = Node("VerticalScrollView", root);
  engine::Transform* viewport = Node("Viewport", view);
  Node("Content", viewport)->Object()->AddComponent<engine::VerticalLayoutGroup>();
  // The child nodes must exist before this line: right after the component is added, the template
  // is already found and the list already hidden.
  auto* drop = root->Object()->AddComponent<NewDropDown>();
  ASSERT_TRUE(drop->templete);
  EXPECT_FALSE(view->Object()->ActiveSelf());

  // Three taps open, close and open the list again, which leaves it open for the selection checks
  // below.
  ASSERT_TRUE(driver->Tap("Canvas/Drop/target"));
  EXPECT_TRUE(view->Object()->ActiveSelf());
  driver->Step(1, 0.5f);
  ASSERT_TRUE(driver->Tap("Canvas/Drop/target"));
  EXPECT_FALSE(view->Object()->ActiveSelf());
  driver->Step(1, 0.5f);
  ASSERT_TRUE(driver->Tap("Canvas/Drop/target"));
  ASSERT_TRUE(view->Object()->ActiveSelf());

  // One template serves both entries. AddDropItem must return a separate object for each, which
  // the later assertion checks.
  engine::Transform* cell = Node("Entry", nullptr);
  auto call = [this](const std::string& tag) {
    return NewDropDown::VoidDelegate::Lambda([this, tag](engine::Transform* t, Value p) {
      notes.push_back(tag + " " + p.Get<std::string>().value_or("?") + (t ? "" : " no target"));
    });
  };
  engine::Transform* entryA =
      drop->AddDropItem(cell, NewLayoutElement::SetDataCall{}, Value(0), call("select"), Value(std::string("A")));
  engine::Transform* entryB =
      drop->AddDropItem(cell, NewLayoutElement::SetDataCall{}, Value(1), call("select"), Value(std::string("B")));
  ASSERT_TRUE(entryA && entryB && entryA != entryB);
  auto* itemA = entryA->Object()->GetComponent<NewDropDownItem>();
  // The unselect callback is set on the entry after it was added; entry B gets none, so leaving B
  // writes no note.
  itemA->onUnselected = call("unselect");
  itemA->unselectedParam = Value(std::string("A"));

  ClickListener::Get(entryA)->OnListenerInvoke();
  ClickListener::Get(entryB)->OnListenerInvoke();
  // The order is the rule here: the entry being left is told before the new one is selected. The
  // first selection had no entry to leave.
  EXPECT_EQ(notes, (Strings{"select A", "unselect A", "select B"}));
  EXPECT_TRUE(view->Object()->ActiveSelf()) << "selecting leaves the list open";
  EXPECT_EQ(drop->curSelectedItem.get(), entryB->Object()->GetComponent<NewDropDownItem>());

  notes.clear();
  // A parameter that is not an entry selects nothing and clears the current selection, with no
  // callback run.
  drop->onDropItemSelected(entryA->Object(), Value(std::string("not an entry")));
  EXPECT_TRUE(notes.empty());
  EXPECT_FALSE(drop->curSelectedItem);
  drop->SetText("Chosen");
  EXPECT_EQ(drop->lable->text, "Chosen");
}

TEST_F(ControlsTest, SliderReportsOnlyAChangeToTheNewCallback) {
  engine::Transform* s = Node("S", Root());
  s->Object()->AddComponent<engine::Slider>()->SetValue(0.2f);
  std::vector<float> got;
  auto f = engine::Delegate<Value>::Lambda([&got](Value v) { got.push_back(v.Get<float>().value_or(-1)); });
  UIComponents::SetSlider(s, f, 0.5f);
  // The second call sets the value the slider already has, so nothing more is reported. A callback
  // listening twice to the first change would also show up as an extra value.
  UIComponents::SetSlider(s, f, 0.5f);
  EXPECT_EQ(got, std::vector<float>{0.5f});
  // A null slider must be tolerated; got is not looked at again, so this checks that the call
  // returns.
  UIComponents::SetSlider(nullptr, f, 0.1f);
}

TEST_F(ControlsTest, LongPressFiresOncePerPressAfterTheHoldTime) {
  Node("P", Root(), true);
  engine::Transform* p = Root()->Find("P");
  std::vector<double> at;
  UIComponents::SetLongPress(
      p, UIComponents::LongPressCall::Lambda([&](engine::Transform* t, Value v) {
        EXPECT_EQ(t, p);
        EXPECT_EQ(v.Get<int32_t>().value_or(0), 9);
        at.push_back(E().Time().time);
      }),
      1.0f, Value(9));
  // Let go after half of the required second: no call may come, and this time must not count
  // towards the next press.
  ASSERT_TRUE(driver->Hold("Canvas/P", 0.5f));
  EXPECT_TRUE(at.empty());
  // The press takes effect on the next frame, so the hold is measured from one dt later. The time
  // is checked once a frame, which is why the result may be off by one step of 0.25 s.
  const double pressed = E().Time().time + driver->dt;
  ASSERT_TRUE(driver->Hold("Canvas/P", 3.0f));
  // The hold lasts three times the required second, so a callback that repeated would leave more
  // than one entry.
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0] - pressed, 1.0, driver->dt + 1e-6);
}

TEST_F(ControlsTest, ActiveClickAndButtonScale) {
  engine::Transform* shown = Node("Shown", Root());
  engine::Transform* b = Node("B", Root(), true);
  auto* click = b->Object()->AddComponent<UIUtilities::ActiveClick>();
  click->setActiveNode = shown->Object();
  click->setActive = false;
  b->Object()->AddComponent<NewButtonScale>();
  ASSERT_TRUE(driver->Tap("Canvas/B"));
  EXPECT_FALSE(shown->Object()->ActiveSelf());

  driver->dt = 0.05f;
  engine::Input& in = E().Inputs();
  // The pointer is driven by hand instead of with Tap, so the button can be looked at while still
  // held.
  in.SetPointer(*driver->ScreenPointOf("Canvas/B"));
  in.SetButton(0, true);
  // Five frames of 0.05 s are enough to shrink to 0.8, and the same number brings the button back
  // to full size.
  driver->Step(5);
  EXPECT_FLOAT_EQ(b->LocalScale().x, 0.8f);
  in.SetButton(0, false);
  driver->Step(5);
  EXPECT_FLOAT_EQ(b->LocalScale().x, 1.0f);
}

TEST_F(ControlsTest, ClickEffectPulsesWhileHeldAndResetsOnRelease) {
  engine::Transform* b = Node("B", Root(), true);
  engine::Transform* glow = Node("Glow", b);
  auto* img = glow->Object()->AddComponent<engine::Image>();
  // The glow is a child of the button, so it must not catch the pointer or the press would land on
  // it instead.
  img->raycastTarget = false;
  auto* fx = b->Object()->AddComponent<NewMainUIButClickEffect>();
  fx->mEffectIma = img;
  fx->mEndVlaue = 0.6f;
  fx->mDailyTime = 0.2f;
  driver->dt = 0.05f;
  driver->Step();
  EXPECT_FLOAT_EQ(img->color.a, 0);

  engine::Input& in = E().Inputs();
  in.SetPointer(*driver->ScreenPointOf("Canvas/B"));
  // Pressed twice, to show that a release puts the fade back to its start and the second press
  // runs the same curve.
  for (int press = 0; press < 2; ++press) {
    in.SetButton(0, true);
    std::vector<float> alpha;
    // A fade of 0.2 s takes four frames of 0.05 s. Fourteen frames cover up to 0.6 at index 4,
    // down to 0 at 8, up again at 12, and the start of the next fall at 13.
    for (int i = 0; i < 14; ++i) {
      driver->Step();
      alpha.push_back(img->color.a);
    }
    // The fade starts on the press frame; each takes four frames of 0.05 s.
    EXPECT_FLOAT_EQ(alpha[0], 0) << press;
    EXPECT_NEAR(alpha[4], 0.6f, 1e-4) << press;
    EXPECT_NEAR(alpha[8], 0.0f, 1e-4) << press;
    EXPECT_NEAR(alpha[12], 0.6f, 1e-4) << press;
    EXPECT_LT(alpha[13], 0.6f) << press;
    EXPECT_GT(alpha[1], alpha[0]);
    in.SetButton(0, false);
    driver->Step();
    EXPECT_FLOAT_EQ(img->color.a, 0) << press;
    EXPECT_EQ(fx->index, 1);
    driver->Step(4);
    EXPECT_FLOAT_EQ(img->color.a, 0) << "the paused fade stays still";
  }
}

TEST_F(ControlsTest, RecoverFromGrayEnablesListenersAndTogglesAndKeepsOtherMaterials) {
  engine::Transform* root = Node("Root", Root());
  engine::Transform* child = Node("Child", root);
  engine::Transform* hidden = Node("Hidden", child);
  // The toggle sits on an inactive node two levels down, so the recovery has to search the whole
  // tree, hidden nodes included.
  hidden->Object()->SetActive(false);
  auto* listener = ClickListener::Get(child);
  listener->SetEnabled(false);
  auto* toggle = hidden->Object()->AddComponent<engine::Toggle>();
  toggle->SetEnabled(false);
  auto* img = child->Object()->AddComponent<engine::Image>();
  // This material was set by the test and is not the grey one, so the recovery must leave it in
  // place instead of clearing it.
  auto own = std::make_shared<engine::Material>();
  img->material = own;
  UIComponents::RecorverImageFromGray(root);
  // A null root has to be accepted without a crash.
  UIComponents::RecorverImageFromGray(nullptr);
  EXPECT_TRUE(listener->Enabled());
  EXPECT_TRUE(toggle->Enabled());
  EXPECT_EQ(img->material, own);
}

}  // namespace
}  // namespace yarv::testing
