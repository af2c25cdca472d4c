// Guild, building, chat and main-UI helpers: escaping of other players' text, chat bubbles and
// system lines, building labels, the bottom bar's width and the script names.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/RichTextEscape.h"
#include "engine/Camera.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/Global.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "social/Chat.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "panels/hub/BuildingInfoItem.h"
#include "panels/hub/NewMainUIBottomShowOrHide.h"
#include "panels/social/ChatUI.h"
#include "ui/widgets/choosers/NewGuildLineupScroll.h"
#include "ui/widgets/text/MultiLanguageText.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::ChatUI;

// Checks rich-text escaping on its own, then drives the chat, building-label and bottom-bar
// helpers against small scene trees. The usual path is to build objects by hand or from a JSON
// template, call a UIComponents helper, step the engine where the result comes with a frame, and
// read the text, position or width back. Chat lines end up under a list's "Viewport/Content",
// which ties the tree builders to the assertions. Logged errors count as results too. Z is a
// zero-width space, kept as a std::string so that "<" + Z + "..." concatenates.
const std::string Z = "\xE2\x80\x8B";  // what follows a '<' that opens no kept tag

// Escaping adds Z after a '<' and removes nothing, so a refused tag stays readable while its '<'
// is no longer followed by a tag name. Kept tags come through byte for byte.
TEST(RichTextEscapeTest, KeepsOnlyTheTagsAsked) {
  struct Case {
    std::string text;
    RichTextKeep keep;
    std::string shown;
  };
  // The colour rows pin the accepted forms: a name such as red and '#' with eight hex digits are
  // kept, '#' with four is escaped. With None both halves of a pair get Z. In "1 < 2 <" both signs
  // get it, even the last one with nothing after it, and the lone byte 0xFF passes unchanged
  // although it is not valid UTF-8.
  const std::vector<Case> cases = {
      {"<b>bold</b>", RichTextKeep::None, "<" + Z + "b>bold<" + Z + "/b>"},
      {"<color=red>r</color>", RichTextKeep::None, "<" + Z + "color=red>r<" + Z + "/color>"},
      {"<color=red>r</color><size=90>x</size>", RichTextKeep::Colour, "<color=red>r</color><" + Z + "size=90>x<" + Z + "/size>"},
      {"<color=#ff0000ff>a</color><color=#ff00>b", RichTextKeep::Colour, "<color=#ff0000ff>a</color><" + Z + "color=#ff00>b"},
      {"<a href=x>y</a>", RichTextKeep::Colour, "<" + Z + "a href=x>y<" + Z + "/a>"},
      {R"(<a href={"type":1}>join <b>now</b></a>)", RichTextKeep::ColourAndLinks,
       R"(<a href={"type":1}>join <)" + Z + "b>now<" + Z + "/b></a>"},
      // No closing tag, a space in the target, a link inside a link, a stray closing tag.
      {"<a href=x>open", RichTextKeep::ColourAndLinks, "<" + Z + "a href=x>open"},
      {"<a href=a b>c</a>", RichTextKeep::ColourAndLinks, "<" + Z + "a href=a b>c<" + Z + "/a>"},
      {"<a href=a><a href=b>c</a></a>", RichTextKeep::ColourAndLinks, "<a href=a><" + Z + "a href=b>c</a><" + Z + "/a>"},
      {"x</a><shaketxt1>y</shaketxt1>", RichTextKeep::ColourAndLinks, "x<" + Z + "/a><" + Z + "shaketxt1>y<" + Z + "/shaketxt1>"},
      // A target holding a tag would hide that tag inside the link's own.
      {"<a href=x</a>y</a>", RichTextKeep::ColourAndLinks, "<" + Z + "a href=x<" + Z + "/a>y<" + Z + "/a>"},
      {"1 < 2 <", RichTextKeep::ColourAndLinks, "1 <" + Z + " 2 <" + Z},
      {"plain \xFF text", RichTextKeep::None, "plain \xFF text"},
  };
  // The loop goes on after a mismatch, so printing the input is what names the failing row.
  for (const Case& c : cases) EXPECT_EQ(EscapeRichText(c.text, c.keep), c.shown) << c.text;
}

// Builds the scene trees and reads them back. Node names matter: Lines and TextOf find their parts
// by path, so a renamed node here would no longer be found there.
class UIComponentsSocialTest : public ClientTest {
 protected:
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::Transform* t = E().CreateObject(name)->GetTransform();
    if (parent) t->SetParent(parent, false);
    return t;
  }
  // The tree under `t`, with a rectangle on every object.
  static engine::Transform* Rects(engine::Transform* t) {
    // Adds a rectangle only where there is none, so a tree may be passed twice: Panel() has it run
    // over the chat list inside List() and again over the whole panel.
    if (!engine::RectTransform::Of(t->Object())) t->Object()->AddComponent<engine::RectTransform>();
    for (size_t i = 0; i < t->ChildCount(); ++i) Rects(t->Child(i));
    return t;
  }
  engine::Transform* Labelled(const std::string& name, engine::Transform* parent) {
    engine::Transform* t = Node(name, parent);
    t->Object()->AddComponent<engine::Text>();
    return t;
  }
  // A vertical list; its lines go under "Viewport/Content".
  engine::Transform* List(const std::string& name, engine::Transform* parent = nullptr) {
    engine::Transform* list = Node(name, parent);
    // The inner Node call runs first, as it makes the parent for "Content".
    Node("Content", Node("Viewport", list));
    // Rects returns its argument, so the caller gets the list itself; Lines() then leads to the
    // content.
    return Rects(list);
  }
  static engine::Transform* Lines(engine::Transform* list) { return list->Find("Viewport/Content"); }
  // A chat panel whose bubble templates have a "Text" and "Vip/viplevel", the own one a "title".
  ChatUI* Panel() {
    engine::Transform* root = Node("ChatUI");
    auto* panel = root->Object()->AddComponent<ChatUI>();
    engine::Transform* self = Node("ChatItemSelf", root);
    // Only the own bubble has a title. This decides where the sender goes: into "title" together
    // with the time when there is one, otherwise in front of the message as "name: ".
    Labelled("title", self);
    engine::Transform* other = Node("ChatItemElse", root);
    for (engine::Transform* t : {self, other}) {
      // A bare node without a text component, so the text that tests read at this path was put in
      // place while the line was added.
      Node("Text", t);
      Labelled("viplevel", Node("Vip", t));
      // Templates stay hidden; a bubble made from one has to be switched on, which the first chat
      // test checks.
      t->Object()->SetActive(false);
    }
    engine::Transform* system = Node("SystemItem", root);
    Labelled("Line", system);
    system->Object()->SetActive(false);
    panel->ChatItemSelf = self;
    panel->ChatItemElse = other;
    panel->SystemItem = system;
    panel->ChatList = List("ChatList", root);
    Rects(root);
    return panel;
  }
  static std::shared_ptr<Chat> Line(std::string from, std::string content) {
    // Tests vary just sender and content. The time "12:00" comes back in an own bubble's title,
    // and the final 3 as the text of "Vip/viplevel".
    return std::make_shared<Chat>(Chat::Type::World, 0, 0, "uuid", std::move(from), "", std::move(content), "12:00", 0, 3);
  }
  static std::string TextOf(engine::Transform* t, const std::string& path) {
    engine::Transform* c = t->Find(path);
    // A missing path or component ends in "(none)" instead of a null access, so a wrong tree shows
    // up as a readable mismatch and differs from an empty text.
    auto* text = c ? c->Object()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(none)";
  }
};

// Sender and message follow different rules: a link in the sender's name is broken up with Z,
// while a complete link in the message is kept along with its colours. The lines go to the list
// passed in, which here is not the panel's own ChatList.
TEST_F(UIComponentsSocialTest, AHostileChatLineStaysEscapedWhileColoursAndLinksDraw) {
  ChatUI* panel = Panel();
  engine::Transform* owner = panel->GetTransform();
  engine::Transform* list = List("List");
  engine::Transform* lines = Lines(list);
  std::vector<std::string> decorated;
  // Records the bubbles handed to the callback. The second AddChat passes an empty one, so the
  // count must stay at one while two bubbles exist.
  const auto call = UIComponents::ChatLineCall::Lambda([&](engine::Transform* bubble, Value) {
    decorated.push_back(bubble->Object()->Name());
  });
  UIComponents::AddChat(owner, list, Value(Line("<size=80>Eve</size>", R"(<b>x</b> <color=red>hi</color> <a href={"type":1}>join</a>)")),
                        false, call);
  UIComponents::AddChat(owner, list, Value(Line("Me<a href=y>z</a>", "ok")), true, {});
  ASSERT_EQ(lines->ChildCount(), 2u);
  engine::Transform* other = lines->Child(0);
  EXPECT_TRUE(other->Object()->ActiveSelf());
  EXPECT_EQ(TextOf(other, "Text"), "<" + Z + "size=80>Eve<" + Z + "/size>: <" + Z + "b>x<" + Z +
                                       R"(/b> <color=red>hi</color> <a href={"type":1}>join</a>)")
      << "no title: the sender leads the message";
  auto* links = other->Find("Text")->Object()->GetComponent<UIUtilities::MultiLanguageTextWithUrl>();
  ASSERT_TRUE(links);
  // The drawn output drops the markup of the complete link and leaves "join", whereas colour tags
  // and escaped pieces remain in the text.
  EXPECT_EQ(links->BuildOutputText(), "<" + Z + "size=80>Eve<" + Z + "/size>: <" + Z + "b>x<" + Z + "/b> <color=red>hi</color> join");
  EXPECT_EQ(TextOf(other, "Vip/viplevel"), "3");
  EXPECT_EQ(decorated.size(), 1u);
  engine::Transform* own = lines->Child(1);
  EXPECT_EQ(TextOf(own, "title"), "Me<" + Z + "a href=y>z<" + Z + "/a> 12:00");
  EXPECT_EQ(TextOf(own, "Text"), "ok");
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(UIComponentsSocialTest, ChatKeepsTwentyBubblesAndSkipsWhatIsNoChat) {
  ChatUI* panel = Panel();
  engine::Transform* list = List("List");
  engine::Transform* lines = Lines(list);
  for (int i = 0; i < 22; ++i)
    UIComponents::AddChat(panel->GetTransform(), list, Value(Line("p", std::to_string(i))), false, {});
  ASSERT_EQ(lines->ChildCount(), 20u);
  EXPECT_EQ(TextOf(lines->Child(0), "Text"), "p: 2") << "the oldest went";
  // Unlike Line(), this chat is of type Team with 1 as its third argument, and it appears as a
  // notice: a fixed title replaces the sender and the Vip node is hidden. It is added as an own
  // line because that bubble has the title node to read.
  auto team = std::make_shared<Chat>(Chat::Type::Team, 0, 1, "uuid", "A", "<b>B</b>", "go", "12:00", 0, 3);
  UIComponents::AddChat(panel->GetTransform(), list, Value(team), true, {});
  // The list was full, so the new bubble pushed out the oldest and is now the last of 20 children.
  engine::Transform* notice = lines->Child(lines->ChildCount() - 1);
  EXPECT_EQ(TextOf(notice, "title"), "System Notice");
  EXPECT_FALSE(notice->Find("Vip")->Object()->ActiveSelf());

  // Empties the log so that the count covers the plain string alone: it is no chat, which costs
  // one error and adds no bubble.
  ClearLog();
  UIComponents::AddChat(panel->GetTransform(), list, Value(std::string("text")), false, {});
  EXPECT_EQ(Errors().size(), 1u);
  engine::Transform* bare = Node("Bare");
  UIComponents::AddChat(bare, list, Value(Line("p", "q")), false, {});
  UIComponents::AddSystemInfo(bare, "none");
  EXPECT_EQ(lines->ChildCount(), 20u);
  EXPECT_EQ(Errors().size(), 1u) << "an object without the panel is left alone";

  // System lines go to the panel's own ChatList, not to the list used above, and this one's colour
  // tag arrives unchanged.
  UIComponents::AddSystemInfo(panel->GetTransform(), "<color=yellow>Server</color> restarts");
  ASSERT_EQ(Lines(panel->ChatList.get())->ChildCount(), 1u);
  EXPECT_EQ(TextOf(Lines(panel->ChatList.get())->Child(0), "Line"), "<color=yellow>Server</color> restarts");
}

// The chat panel's template names its lists and line templates; a copy writes into its own.
TEST_F(UIComponentsSocialTest, TheTemplateSetsTheChatListsAndACopyWritesItsOwn) {
  // Object references are paths from the template's root. The bubbles have no title node here,
  // which is why the own line further down is still led by its sender.
  const std::string source = R"({"name": "ChatUI", "components": [{"type": "YarvGame.UI.ChatUI", "fields": {
      "ChatList": {"object": "ChatList"}, "ChatItemSelf": {"object": "Self"}, "ChatItemElse": {"object": "Else"},
      "SystemItem": {"object": "System"}}}],
    "children": [
      {"name": "ChatList", "children": [{"name": "Viewport", "children": [{"name": "Content"}]}]},
      {"name": "Self", "active": false, "children": [{"name": "Text"}]},
      {"name": "Else", "active": false, "children": [{"name": "Text"}]},
      {"name": "System", "active": false, "children": [{"name": "Line", "components": [{"type": "engine.Text"}]}]}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("ChatUI", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  // Copied before anything is written, so both trees start with empty lists and a line landing in
  // the wrong one can be told.
  engine::SceneObject* copy = E().Instantiate(*made);
  Rects(made->GetTransform());
  Rects(copy->GetTransform());
  // Each panel must point into its own tree; a copy that kept references to the first object would
  // write its lines there.
  for (engine::SceneObject* root : {made, copy}) {
    auto* panel = root->GetComponent<ChatUI>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ChatList.get(), root->GetTransform()->Find("ChatList"));
    EXPECT_EQ(panel->ChatItemSelf.get(), root->GetTransform()->Find("Self"));
    EXPECT_EQ(panel->ChatItemElse.get(), root->GetTransform()->Find("Else"));
    EXPECT_EQ(panel->SystemItem.get(), root->GetTransform()->Find("System"));
  }
  // The system line finds its list through the panel's field, the chat line through the argument.
  // Both lead to the copy's list, so the two lines stand there in the order of the calls.
  UIComponents::AddSystemInfo(copy->GetTransform(), "copy");
  UIComponents::AddChat(copy->GetTransform(), copy->GetTransform()->Find("ChatList"), Value(Line("p", "q")), true, {});
  EXPECT_EQ(Lines(made->GetTransform()->Find("ChatList"))->ChildCount(), 0u);
  engine::Transform* lines = Lines(copy->GetTransform()->Find("ChatList"));
  ASSERT_EQ(lines->ChildCount(), 2u);
  EXPECT_EQ(TextOf(lines->Child(0), "Line"), "copy");
  EXPECT_EQ(TextOf(lines->Child(1), "Text"), "p: q") << "from the copy's own bubble template";
}

TEST_F(UIComponentsSocialTest, BuildingLabelsFollowTheirBuildingOnScreen) {
  engine::Transform* cam = Node("Camera");
  auto* camera = cam->Object()->AddComponent<engine::Camera>();
  engine::Transform* building = Node("Building");
  building->SetPosition({1, 2, 10});
  auto* box = building->Object()->AddComponent<engine::Collider>();
  // The label's point takes x and z from the building plus this centre: 1 - 1 = 0 and 10 + 0.5 =
  // 10.5. The 5 in y is left out, so y stays at the building's 2.
  box->center = {-1, 5, 0.5f};
  engine::Transform* label = Node("Label");
  // Global state, fixed here so that the expected place does not depend on what ran before.
  Global::screenScale = 1;

  // A null building is logged and ends the call before a component is added, so the label stays
  // bare.
  UIComponents::InitBuildingInfoItemComponent(label, nullptr, 0, 0);
  UIComponents::ClearBuildingInfoItemComponent(nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"InitBuildingInfoItemComponent fail!", "ClearBuildingInfoItemComponent fail!"}));
  EXPECT_FALSE(label->Object()->GetComponent<BuildingInfoItem>());

  // The point is 2 high yet must show at the canvas centre; the -2 passed here brings it down to
  // the camera's height.
  UIComponents::InitBuildingInfoItemComponent(label, building, 0, -2);
  auto* item = label->Object()->GetComponent<BuildingInfoItem>();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->target(), building->Object());
  const engine::Vec3 p = item->mTargetPosition();
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 2);
  EXPECT_FLOAT_EQ(p.z, 10.5f);
  item->SetGameCamera(camera);
  E().Step(0.02f);
  const engine::Vec3 centre = label->LocalPosition();
  EXPECT_FLOAT_EQ(centre.x, 0) << "straight ahead: the canvas centre";
  EXPECT_FLOAT_EQ(centre.y, 0);
  EXPECT_FLOAT_EQ(centre.z, BuildingInfoItem::kDepth);

  // The point's z becomes -10 + 0.5 = -9.5, and the label is parked at kBehind.
  building->SetPosition({1, 2, -10});
  E().Step(0.02f);
  EXPECT_FLOAT_EQ(label->LocalPosition().x, BuildingInfoItem::kBehind.x) << "behind the camera";
  EXPECT_FLOAT_EQ(label->LocalPosition().y, BuildingInfoItem::kBehind.y);

  UIComponents::ClearBuildingInfoItemComponent(label);
  EXPECT_EQ(item->target(), nullptr);
  // Back in front, where a label with a target would return to the centre; staying at kBehind
  // proves the clearing.
  building->SetPosition({1, 2, 10});
  E().Step(0.02f);
  EXPECT_FLOAT_EQ(label->LocalPosition().x, BuildingInfoItem::kBehind.x) << "no target: no updates";
}

// The bar from its template: expanded on its first frame (200 + (10 + 120.7, truncated) x 4),
// folded by the first toggle at 1000 units a second with the buttons hidden at the end, unfolded
// by the second (the buttons shown at once); a press during the motion neither turns the toggle
// nor changes the motion. A copy listens to its own toggles.
TEST_F(UIComponentsSocialTest, TheTemplateSetsTheBarAndItsTogglesFoldAndUnfoldIt) {
  // The inactive "Off" is not counted: 200 + 130 x 4 = 720. The 200 is the component's own
  // default, as the fields do not set it.
  const std::string source = R"({"name": "Bar", "components": [{"type": "NewMainUIBottomShowOrHide", "fields": {
      "mMoveBg": {"object": "Bg"}, "mButGrid": {"object": "Grid"}, "mGridGroup": {"object": "Grid"},
      "mChangeToggle1": {"object": "Fold"}, "mChangeToggle2": {"object": "Flip"}, "mAddWidth": 10, "mMoveSpeed": 1000}}],
    "children": [
      {"name": "Bg", "components": [{"type": "engine.RectTransform", "fields": {"sizeDelta": [50, 64]}}]},
      {"name": "Grid", "components": [{"type": "engine.GridLayoutGroup", "fields": {"cellSize": [120.7, 80]}}],
       "children": [{"name": "B0"}, {"name": "B1"}, {"name": "B2"}, {"name": "B3"}, {"name": "Off", "active": false}]},
      {"name": "Fold", "components": [{"type": "engine.Toggle"}]},
      {"name": "Flip", "components": [{"type": "engine.Toggle"}]}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Bar", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  engine::SceneObject* copy = E().Instantiate(*made);
  auto at = [](engine::SceneObject* root, const char* path) { return root->GetTransform()->Find(path)->Object(); };
  auto* bar = made->GetComponent<NewMainUIBottomShowOrHide>();
  auto* bg = at(made, "Bg")->GetComponent<engine::RectTransform>();
  auto* fold = at(made, "Fold")->GetComponent<engine::Toggle>();
  auto* flip = at(made, "Flip")->GetComponent<engine::Toggle>();
  ASSERT_TRUE(bar && bg && fold && flip);
  EXPECT_EQ(bar->mBgMinWidth, 200);
  E().Step(0.02f);
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, 720);
  EXPECT_FLOAT_EQ(bg->sizeDelta.y, 64);

  fold->SetIsOn(true);
  EXPECT_TRUE(bar->mIsRun && bar->mIsOn);
  // One step moves 1000 x 0.1 = 100 units.
  E().Step(0.1f);
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, 620);
  // Five more steps would give 620 - 500 = 120, so the width has to be held at the minimum and the
  // motion ended there.
  for (int i = 0; i < 5; ++i) E().Step(0.1f);
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, 200);
  EXPECT_FALSE(bar->mIsRun);
  // The template has no CanvasGroup, so the bar has to supply it.
  auto* buttons = at(made, "Grid")->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(buttons);
  EXPECT_FLOAT_EQ(buttons->alpha, 0);
  EXPECT_FALSE(buttons->blocksRaycasts);
  // A half turn about z has z = 1 or z = -1, which are the same rotation, hence the absolute
  // value.
  EXPECT_NEAR(std::fabs(fold->GetTransform()->LocalRotation().z), 1, 1e-4) << "half a turn about z";

  // The second toggle unfolds the bar and also switches the first one off.
  flip->SetIsOn(true);
  EXPECT_FALSE(fold->isOn());
  EXPECT_TRUE(bar->mIsRun);
  EXPECT_FALSE(bar->mIsOn);
  EXPECT_FLOAT_EQ(buttons->alpha, 1) << "shown at once";
  E().Step(0.1f);
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, 300);
  fold->SetIsOn(true);
  EXPECT_FALSE(bar->mIsOn) << "a press during the motion is ignored";
  // 300 + 600 would pass the full width, so it is held at 720.
  for (int i = 0; i < 6; ++i) E().Step(0.1f);
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, 720);
  EXPECT_FALSE(bar->mIsRun);
  EXPECT_NEAR(std::fabs(fold->GetTransform()->LocalRotation().w), 1, 1e-4) << "two turns, not three";

  // The copy was stepped along with the first bar and stands at 720 too, so one step takes it to
  // 620 while the first stays put.
  auto* copied = copy->GetComponent<NewMainUIBottomShowOrHide>();
  at(copy, "Fold")->GetComponent<engine::Toggle>()->SetIsOn(true);
  EXPECT_TRUE(copied->mIsRun);
  EXPECT_FALSE(bar->mIsRun) << "the copy's toggle drives only the copy";
  E().Step(0.1f);
  EXPECT_FLOAT_EQ(at(copy, "Bg")->GetComponent<engine::RectTransform>()->sizeDelta.x, 620);
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, 720);
}

TEST_F(UIComponentsSocialTest, ScriptsReachTheHelpersByNameAndTheBarTakesItsButtonsWidth) {
  engine::Transform* bar = Node("Bar");
  auto* widget = bar->Object()->AddComponent<NewMainUIBottomShowOrHide>();
  engine::Transform* bg = Node("Bg", bar);
  auto* rect = bg->Object()->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({50, 64});
  engine::Transform* grid = Node("Grid", bar);
  widget->mGridGroup = grid->Object()->AddComponent<engine::GridLayoutGroup>();
  // 80.5 + 10 = 90.5 is truncated to 90 for one button, and two of the three are shown. Truncating
  // after the multiplication would give 381 instead of 380.
  widget->mGridGroup->cellSize = {80.5f, 80};
  for (int i = 0; i < 3; ++i) Node("But" + std::to_string(i), grid);
  grid->Child(1)->Object()->SetActive(false);
  widget->mMoveBg = rect;
  widget->mButGrid = grid;
  widget->mAddWidth = 10;

  ChatUI* panel = Panel();
  engine::Transform* wheel = Node("Wheel");
  Node("Column0", wheel);
  Node("Column1", wheel);
  engine::lua::Env env;
  // Makes the helpers known to Lua under yarv, so it has to run before the script.
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("bar"), bar);
  env.Global().Set(std::string("chat"), panel->GetTransform());
  env.Global().Set(std::string("wheel"), wheel);
  engine::Transform* list = List("List");
  env.Global().Set(std::string("list"), list);
  // The calls exercise conversions as well: a plain 0 for the chat type, nil for a callback, a Lua
  // function for another. The second SetGuildLineupScroll must not replace index 1 by 0.
  env.DoString<Value>(R"(
      local U = yarv.UIComponents
      U.RefreshMainUIBottomWidth(bar)
      U.AddSystemInfo(chat, "welcome")
      U.SetGuildLineupScroll(wheel, 1, function(column, index) end)
      U.SetGuildLineupScroll(wheel, 0, nil)
      local line = yarv.Chat.New(0, 0, 0, "u", "<b>Eve</b>", "", "hi", "", 0, 0)
      U.AddChat(chat, list, line, false, nil)
  )", "social");
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 200 + 90 * 2) << "the cell width truncated, two buttons shown";
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, 64);
  EXPECT_EQ(Lines(panel->ChatList.get())->ChildCount(), 1u);
  ASSERT_EQ(Lines(list)->ChildCount(), 1u);
  EXPECT_EQ(TextOf(Lines(list)->Child(0), "Text"), "<" + Z + "b>Eve<" + Z + "/b>: hi");
  auto* lineup = wheel->Object()->GetComponent<YarvGame::UI::NewGuildLineupScroll>();
  ASSERT_TRUE(lineup);
  EXPECT_EQ(lineup->mSelectedIndex, 1) << "only the first wiring counts";

  widget->mIsOn = true;
  // With three buttons a recomputed width would be 200 + 90 x 3 = 470.
  grid->Child(1)->Object()->SetActive(true);
  UIComponents::RefreshMainUIBottomWidth(bar);
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 380) << "a collapsing bar keeps its width";
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
}  // namespace yarv::testing
