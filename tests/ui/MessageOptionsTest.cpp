// The option canvas: button stacking, background height, left or right opening, the vertical
// lift, handlers and the reuse of buttons; and its entry through the message service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LuaValue.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/ClientTest.h"
#include "tests/support/MessagePanels.h"
#include "tests/support/UIPanels.h"
#include "ui/Message.h"
#include "ui/OptionCavasController.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"

namespace yarv {
namespace {

// The list is copied before the loop, because a listener may change it while it is being walked.
void Click(engine::Transform* button) {
  auto pairs = ClickListener::Get(button)->callBackList;
  for (const auto& p : pairs) p.listener();
}

// A 1334 x 750 layout measured from its bottom-left corner, a 200-wide background, a 20 x 20
// arrow (26 x 26 once scaled) and 120 x 60 buttons.
class OptionCanvasTest : public testing::ClientTest {
 protected:
  // The zero pivot of the layout and the zero anchors of the menu root put the origin at the
  // bottom-left corner, so anchored positions read as plain layout coordinates. The template hangs
  // under the layout, not under the button group, so the group's children are the controller's
  // buttons and nothing else.
  void SetUp() override {
    ClientTest::SetUp();
    Global::screenWidth = 1334;
    Global::screenHeight = 750;
    engine::RectTransform* layout = Rect("Layout", {1334, 750}, nullptr);
    layout->SetPivot({0, 0});
    engine::RectTransform* root = Rect("Menu", {10, 10}, layout->GetTransform());
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({0, 0});
    menu = root->Object()->AddComponent<OptionCavasController>();
    menu->mBGRectTrans = Rect("BG", {200, 100}, root->GetTransform());
    menu->mArrowImageTrans = Rect("Arrow", {20, 20}, root->GetTransform());
    menu->mButtonsGroupTrans = Rect("Buttons", {200, 100}, root->GetTransform());
    engine::RectTransform* templ = Rect("Template", {120, 60}, layout->GetTransform());
    templ->Object()->AddComponent<engine::Button>();
    Rect("Label", {120, 60}, templ->GetTransform())->Object()->AddComponent<engine::Text>();
    menu->mButtonTemplateTrans = templ;
    // The event center is shared, so TearDown has to hand back this same handler; its lambda uses
    // a fixture that is gone after the test.
    EventCenter::Instance()->Register(EEventKey::CS2LE_OptionCanvasClose, closed);
  }
  void TearDown() override {
    EventCenter::Instance()->UnRegister(EEventKey::CS2LE_OptionCanvasClose, closed);
    // The screen size is static state and would otherwise carry over into the next test.
    Global::screenWidth = Global::screenHeight = 0;
    ClientTest::TearDown();
  }
  engine::RectTransform* Rect(const std::string& name, engine::Vec2 size, engine::Transform* parent) {
    engine::SceneObject* o = E().CreateObject(name);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    if (parent) rect->SetParent(parent, false);
    return rect;
  }
  // Builds the flat array the controller reads: target, horizontal offset, vertical offset, then
  // text, handler and parameter for each option. Option k starts at index 3k, so option 1 has its
  // text at 3, its handler at 4 and its parameter, 10, at 5. One offset goes in as a number and
  // the other as text.
  std::vector<Value> Params(const std::string& target, int options, float dx = 50, float dy = 0) {
    std::vector<Value> p = {Value(target), Value(dx), Value(std::to_string(dy))};
    for (int k = 1; k <= options; ++k) {
      p.emplace_back("option " + std::to_string(k));
      p.push_back(Value::Boxed(UIComponents::ClickCall::Lambda(
          [this](engine::SceneObject* o, Value v) { clicks.push_back(o->Name() + ":" + ToText(v)); })));
      p.emplace_back(k * 10);
    }
    return p;
  }
  // Inactive children are left out because surplus buttons stay in the group, hidden, for a later
  // menu.
  std::vector<engine::Transform*> Shown() const {
    std::vector<engine::Transform*> out;
    engine::Transform* group = menu->mButtonsGroupTrans->GetTransform();
    for (size_t i = 0; i < group->ChildCount(); ++i)
      if (group->Child(i)->Object()->ActiveSelf()) out.push_back(group->Child(i));
    return out;
  }
  engine::Vec2 Anchored() const { return engine::RectTransform::Of(menu->Object())->AnchoredPosition(); }
  float BgHeight() const { return menu->mBGRectTrans->GetRect().height; }
  float ArrowScaleX() const { return menu->mArrowImageTrans->GetTransform()->LocalScale().x; }

  OptionCavasController* menu = nullptr;
  std::vector<std::string> clicks;
  int closes = 0;
  EventCenter::EventHandler closed = EventCenter::EventHandler::Lambda([this](Values) { ++closes; });
};

// A button of 60 and a gap of 30 take 90 per option. The first button sits at -(30 + 60 / 2) =
// -60, the next ones at -150 and -240, and the background is 30 + 3 * 90 = 300 high. Without
// options the first gap of 30 is all that remains.
TEST_F(OptionCanvasTest, ButtonsStack30UnitsApartAndSizeTheBackground) {
  menu->ShowOptionCanvas(Params("(300, 400, 0)", 0));
  EXPECT_TRUE(Shown().empty());
  EXPECT_FLOAT_EQ(BgHeight(), 30);

  menu->ShowOptionCanvas(Params("(300, 400, 0)", 3));
  const auto buttons = Shown();
  ASSERT_EQ(buttons.size(), 3u);
  const float ys[] = {-60, -150, -240};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(buttons[i]->LocalPosition().x, 100);
    EXPECT_FLOAT_EQ(buttons[i]->LocalPosition().y, ys[i]);
    EXPECT_EQ(buttons[i]->Object()->GetComponentsInChildren<engine::Text>(true).front()->text,
              "option " + std::to_string(i + 1));
  }
  EXPECT_FLOAT_EQ(BgHeight(), 300);
  EXPECT_FLOAT_EQ(menu->mArrowImageSize.x, 26);
}

// Three options make the menu 300 high. At y 500 the top is 500 + 26 = 526 and the bottom 226, so
// nothing moves. At y 100 the bottom would be 126 - 300 = -174, so the top becomes 300 + 13. At y
// 740 the top would be 766, above 750, so it becomes 750 - 13.
TEST_F(OptionCanvasTest, TheMenuOpensLeftFromTheRightEdgeAndStaysOnScreen) {
  struct Case {
    std::string target;
    bool right;
    engine::Vec2 anchored;
  };
  // Right edge = x + 200 + 26 + 50; the layout width 1334 must be strictly greater.
  const Case cases[] = {{"(1057, 500, 0)", true, {1057 + 26 + 50, 526}},
                        {"(1058, 500, 0)", false, {1058 - 276, 526}},
                        {"(300, 100, 0)", true, {376, 300 + 13}},   // bottom below 0: lifted
                        {"(300, 740, 0)", true, {376, 750 - 13}}};  // above the top: lowered
  for (const Case& c : cases) {
    menu->ShowOptionCanvas(Params(c.target, 3));
    // The arrow is mirrored when the menu opens left. The same menu serves all cases, so the third
    // also shows that the -1 of the second is undone.
    EXPECT_FLOAT_EQ(ArrowScaleX(), c.right ? 1 : -1) << c.target;
    EXPECT_FLOAT_EQ(Anchored().x, c.anchored.x) << c.target;
    EXPECT_FLOAT_EQ(Anchored().y, c.anchored.y) << c.target;
  }
}

TEST_F(OptionCanvasTest, HandlersGetTheClickedButtonAndTheirParameterAndButtonsAreReused) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  const auto fn = env.DoString<Value>(R"(
      got = {}
      return function(clicked, param) got[#got + 1] = clicked.transform.name .. "=" .. tostring(param) end
  )", "handler");
  ASSERT_EQ(fn.size(), 1u);
  std::vector<Value> p = Params("(300, 400, 0)", 2);
  // This replaces the handler of option 1 alone; option 2 keeps the lambda from Params, hence the
  // single entry in clicks.
  p[4] = fn[0];  // option 1 runs the script function
  menu->ShowOptionCanvas(p);
  auto buttons = Shown();
  ASSERT_EQ(buttons.size(), 2u);
  // The name changes after the menu is built, so reading "first" in the script shows that the
  // handler gets the button itself at the click.
  buttons[0]->Object()->SetName("first");
  Click(buttons[0]);
  Click(buttons[1]);
  EXPECT_EQ(env.DoString<std::string>("return got[1]", "read").front(), "first=10");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], buttons[1]->Object()->Name() + ":20");
  // The two clicks above ran the option handlers without closing anything; the close event comes
  // from the button's own onClick.
  buttons[1]->Object()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(closes, 1) << "a button made from the template closes the menu";

  // Two more values begin a second option that has no parameter. It is logged and gets no visible
  // button, and the height counts the complete option alone: 30 + 90 = 120.
  std::vector<Value> one = Params("(300, 400, 0)", 1);
  one.emplace_back("incomplete");
  one.emplace_back(Value());
  ClearLog();
  menu->ShowOptionCanvas(one);
  EXPECT_EQ(Shown().size(), 1u) << "the surplus button and the incomplete option stay hidden";
  // The second button of the earlier menu is hidden, not destroyed, and no third one is made.
  EXPECT_EQ(menu->mButtonsGroupTrans->GetTransform()->ChildCount(), 2u);
  EXPECT_FLOAT_EQ(BgHeight(), 120);
  EXPECT_EQ(Errors().size(), 1u);
}

// Each rejected call closes the menu once: one array with fewer than three values, three targets
// that are not three numbers and one offset that is not a number make 5.
TEST_F(OptionCanvasTest, ShortOrUnreadableArraysAreLoggedAndCloseTheMenu) {
  ClearLog();
  menu->ShowOptionCanvas({Value("(1, 2, 3)"), Value(0)});
  EXPECT_EQ(closes, 1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("The length of param is Error!"), std::string::npos);
  for (const char* target : {"(1, 2)", "(1, 2, 3, 4)", "(a, 2, 3)"}) {
    menu->ShowOptionCanvas(Params(target, 1));
    EXPECT_TRUE(Shown().empty()) << target;
  }
  std::vector<Value> badOffset = Params("(1, 2, 3)", 1);
  badOffset[1] = Value("left");
  menu->ShowOptionCanvas(badOffset);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(closes, 5);
  EXPECT_EQ(UIComponents::StringToVector3("(1.5, -2, 3)"), (engine::Vec3{1.5f, -2, 3}));
  EXPECT_EQ(UIComponents::StringToVector3("1,2"), (engine::Vec3{0, 0, 0}));
}

// Through the message service: the panel opens and the controller below its root builds the
// menu; a panel without one is closed again.
class MessageOptionCanvasTest : public testing::AssetsTest {
 protected:
  // The tests call this themselves, because the panel differs between them and has to be packed
  // before the manager starts. It returns void, as the ASSERT macros require.
  void Start(bool withController) {
    testing::UsePanelScripts({{"ui_OptionsCanvas", "return {}"}, {"ui_UIBGEffect", "return {}"}});
    using engine::JsonValue;
    auto rect = [](const std::string& name, JsonValue size, JsonValue more = JsonValue::array()) {
      JsonValue comps = JsonValue::array({{{"type", "engine.RectTransform"}, {"fields", {{"sizeDelta", size}}}}});
      for (auto& c : more) comps.push_back(c);
      return JsonValue{{"name", name}, {"components", comps}};
    };
    JsonValue menu = rect("Menu", {10, 10});
    // The references are paths from the panel root. They resolve only while the children below
    // keep the names BG, Arrow and Buttons and Template stays beside Menu.
    if (withController)
      menu["components"].push_back(
          {{"type", "YarvGame.UI.OptionCavasController"},
           {"fields",
            {{"mBGRectTrans", {{"object", "Menu/BG"}, {"component", "engine.RectTransform"}}},
             {"mArrowImageTrans", {{"object", "Menu/Arrow"}, {"component", "engine.RectTransform"}}},
             {"mButtonsGroupTrans", {{"object", "Menu/Buttons"}, {"component", "engine.RectTransform"}}},
             {"mButtonTemplateTrans", {{"object", "Template"}, {"component", "engine.RectTransform"}}}}}});
    menu["children"] = JsonValue::array({rect("BG", {200, 100}), rect("Arrow", {20, 20}), rect("Buttons", {200, 100})});
    JsonValue templ = rect("Template", {120, 60}, JsonValue::array({{{"type", "engine.Button"}}}));
    templ["active"] = false;
    templ["children"] = JsonValue::array({rect("Label", {120, 60}, JsonValue::array({{{"type", "engine.Text"}}}))});
    engine::PackedBundle b;
    b.name = "ui/optionscanvas";
    b.assets = {engine::PackedAsset::Template(
        "OptionsCanvas", testing::PanelTemplate("OptionsCanvas", {{"isFullScreenUI", false}},
                                                JsonValue::array({menu, templ})))};
    Pack(testing::WithUIRoots({b}));
    // The service comes last because it opens its panels through the window manager. The limit of
    // ten frames turns a start that never finishes into a failed assertion instead of a hang.
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    ui = UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    m = Message::Create(BootTransform());
  }
  UIManager* ui = nullptr;
  Message* m = nullptr;
};

TEST_F(MessageOptionCanvasTest, TheServiceOpensThePanelAndItsControllerBuildsTheMenu) {
  Start(true);
  // One complete option with an empty handler: it still gets a button, and pressing that button
  // closes the panel.
  const std::vector<Value> p = {Value("(300, 400, 0)"), Value(0), Value(0), Value("Info"),
                                Value(), Value(1)};
  m->ShowOptionCanvas(p);
  ASSERT_TRUE(ui->IsWinOpen("OptionsCanvas"));
  auto* menu = ui->Get("OptionsCanvas", false)->Object()->GetComponentsInChildren<OptionCavasController>(true).front();
  engine::Transform* buttons = menu->mButtonsGroupTrans->GetTransform();
  ASSERT_EQ(buttons->ChildCount(), 1u);
  EXPECT_EQ(buttons->Child(0)->Object()->GetComponentsInChildren<engine::Text>(true).front()->text, "Info");
  buttons->Child(0)->Object()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(ui->IsWinOpen("OptionsCanvas"));
}

TEST_F(MessageOptionCanvasTest, APanelWithoutTheControllerIsClosedAgain) {
  Start(false);
  // Three values are a complete array without options, so it is the lack of a controller that
  // closes the panel, not the length check.
  m->ShowOptionCanvas({Value("(300, 400, 0)"), Value(0), Value(0)});
  EXPECT_FALSE(ui->IsWinOpen("OptionsCanvas"));
}

}  // namespace
}  // namespace yarv
