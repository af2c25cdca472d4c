// The hand-dragged highlight list: the lit child, its callbacks, the scales and the snap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/lists/NewLightChoosingList.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::DragListener;
using YarvGame::UI::NewLayoutElement;
using YarvGame::UI::NewLightChoosingList;
using Call = NewLayoutElement::SetDataCall;

class NewLightChoosingListTest : public ClientTest {
 protected:
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // A widget 400 high (middle line 200) whose children of height `height` are laid out from
  // y -height/2 downwards, one height apart; lit and unlit calls are noted.
  NewLightChoosingList* Make(int count, float height = 100) {
    root = Node("List");
    engine::RectTransform::Of(root->Object())->SetSizeDelta({300, 400});
    content = Node("Content", Node("Viewport", root));
    // The extra half height stays empty below the children.
    content->Object()->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    item = Node("Item");
    item->Object()->AddComponent<engine::LayoutElement>()->preferredHeight = height;
    auto* list = root->Object()->AddComponent<NewLightChoosingList>();
    list->Init();
    for (int i = 0; i < count; ++i) list->AddChild(item, {}, Value(i), Note("light"), Note("unlight"));
    engine::LayoutUtility::ForceRebuildLayoutImmediate(Rect(content));
    return list;
  }
  Call Note(const std::string& what) {
    return Call::Lambda([this, what](engine::Transform*, Value v) {
      calls.push_back(what + ":" + std::to_string(static_cast<int>(v.AsNumber().value_or(-1))));
    });
  }
  static engine::RectTransform* Rect(engine::Transform* t) { return engine::RectTransform::Of(t->Object()); }
  float ContentY() { return Rect(content)->AnchoredPosition().y; }
  float ChildOffset(NewLightChoosingList* list, size_t i) {
    return Rect(list->childsList[i]->trans.get())->AnchoredPosition().y + ContentY() - list->midleY;
  }
  void Drag(float dy) {
    engine::PointerEventData data;
    data.delta = {0, dy};
    DragListener::Get(root)->OnDrag(data);
  }
  void Release() { DragListener::Get(root)->OnEndDrag(engine::PointerEventData{}); }
  int Lit(NewLightChoosingList* list) {
    for (size_t i = 0; i < list->childsList.size(); ++i)
      if (list->childsList[i] == list->lightChild) return static_cast<int>(i);
    return -1;
  }

  engine::Transform* root = nullptr;
  engine::Transform* content = nullptr;
  engine::Transform* item = nullptr;
  std::vector<std::string> calls;
};

TEST_F(NewLightChoosingListTest, DragLightsTheNearestChildUnlitBeforeLit) {
  NewLightChoosingList* list = Make(3);
  ASSERT_FLOAT_EQ(list->midleY, 200);
  ASSERT_FLOAT_EQ(ChildOffset(list, 0), -50 - 200);
  ASSERT_FLOAT_EQ(ChildOffset(list, 1), -150 - 200);
  // Additions record the lit child without calling back.
  EXPECT_EQ(Lit(list), 0);
  EXPECT_TRUE(calls.empty());

  DragListener::Get(root)->OnBeginDrag(engine::PointerEventData{});
  EXPECT_TRUE(list->draging);
  Drag(300);  // offsets 50 and -50: the tie stays with the earlier child
  EXPECT_EQ(ContentY(), 300);
  EXPECT_EQ(Lit(list), 0);
  EXPECT_TRUE(calls.empty());
  Drag(1);
  EXPECT_EQ(Lit(list), 1);
  Drag(20);  // the same lit child: no calls
  Drag(80);
  EXPECT_EQ(Lit(list), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"unlight:0", "light:1", "unlight:1", "light:2"}));
}

TEST_F(NewLightChoosingListTest, ChildrenGrowTowardsTheMiddleLine) {
  NewLightChoosingList* list = Make(3);
  struct Case {
    float contentY;
    std::vector<float> scales;
  };
  // Child 1 on the line, 25 away (r = 0.5), 50 away (r = 1) and 51 away (r > 1).
  const Case cases[] = {{350, {1, 2, 1}}, {375, {1, 1.5f, 1}}, {300, {1, 1, 1}}, {401, {1, 1, 1.02f}}};
  for (const Case& c : cases) {
    Drag(c.contentY - ContentY());
    std::vector<float> scales;
    for (const auto& element : list->childsList) scales.push_back(element->trans->LocalScale().y);
    ASSERT_EQ(scales.size(), c.scales.size());
    for (size_t i = 0; i < scales.size(); ++i) EXPECT_FLOAT_EQ(scales[i], c.scales[i]) << c.contentY << " child " << i;
  }
}

TEST_F(NewLightChoosingListTest, ReleaseSnapsTheLitChildOntoTheLine) {
  NewLightChoosingList* list = Make(3);
  DragListener::Get(root)->OnBeginDrag(engine::PointerEventData{});
  Drag(280);  // child 0 lit at +30
  ASSERT_FLOAT_EQ(ChildOffset(list, 0), 30);
  E().StepFrames(3, 0.02f);
  EXPECT_EQ(ContentY(), 280) << "no correction while dragging";

  Release();
  EXPECT_FLOAT_EQ(list->correctSpeed, -60);
  EXPECT_TRUE(list->needCorrect);
  E().StepFrames(1, 0.02f);
  EXPECT_FLOAT_EQ(ChildOffset(list, 0), -30) << "the first step overshoots";
  E().StepFrames(1, 0.02f);
  EXPECT_FLOAT_EQ(ChildOffset(list, 0), 0);
  EXPECT_FALSE(list->needCorrect);
  E().StepFrames(5, 0.02f);
  EXPECT_FLOAT_EQ(ContentY(), 250);

  // Released on the line: nothing starts.
  Release();
  EXPECT_FALSE(list->needCorrect);
  E().StepFrames(2, 0.02f);
  EXPECT_FLOAT_EQ(ContentY(), 250);
}

TEST_F(NewLightChoosingListTest, ContentReachesPastTheLastChildByHalfTheWidget) {
  NewLightChoosingList* list = Make(3);
  list->layoutGroup->spacing = 10;
  list->AddChild(item, {}, Value(3), {}, {});
  // Four children of 100, three gaps of 10, half the widget's 400.
  EXPECT_FLOAT_EQ(Rect(content)->sizeDelta.y, 430 + 200);
  EXPECT_FLOAT_EQ(list->getHight(), 630);
}

TEST_F(NewLightChoosingListTest, MissingOrGoneChildrenLightNothing) {
  NewLightChoosingList* list = Make(2);
  EXPECT_EQ(list->AddChild(nullptr, {}, Value(9), Note("light"), {}), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"#UI# this transform you want to append is null"}));
  EXPECT_EQ(list->childsList.size(), 2u);

  // Destroyed children: the drag moves the content, calls nothing and no correction starts.
  list->RemoveFirstWhenOverMax(0);
  Drag(40);
  EXPECT_EQ(ContentY(), 40);
  Release();
  EXPECT_FALSE(list->needCorrect);
  E().StepFrames(2, 0.02f);
  EXPECT_EQ(ContentY(), 40);
  EXPECT_TRUE(calls.empty());

  // A child without height keeps its own size on the line.
  NewLightChoosingList* flat = Make(1, 0);
  Drag(200 - ContentY() - Rect(flat->childsList[0]->trans.get())->AnchoredPosition().y);
  ASSERT_FLOAT_EQ(ChildOffset(flat, 0), 0);
  EXPECT_EQ(flat->childsList[0]->trans->LocalScale().y, 1);
}

TEST_F(NewLightChoosingListTest, ScriptsAddChildrenWithTheirCallbacks) {
  NewLightChoosingList* list = Make(0);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("list"), list);
  env.Global().Set(std::string("item"), item);
  env.DoString<Value>(R"(
      lit = {}
      list:Init()
      for _, name in ipairs({'a', 'b'}) do
        list:AddChild(item, function(t, v) end, name, function(t, v) lit[#lit + 1] = 'on' .. v end,
                      function(t, v) lit[#lit + 1] = 'off' .. v end)
      end
      scale = list.ChoosingScale
  )", "build");
  EXPECT_EQ(env.Global().Get<double>("scale"), 1.3f);
  engine::LayoutUtility::ForceRebuildLayoutImmediate(Rect(content));
  Drag(351);  // child 2 nearest
  EXPECT_EQ(env.Global().Get<std::vector<std::string>>("lit"), (std::vector<std::string>{"offa", "onb"}));
  // The vertical list's operations reach it too; the lit child stays recorded.
  env.DoString<Value>("list:Clear()", "clear");
  EXPECT_TRUE(list->childsList.empty());
  ASSERT_TRUE(list->lightChild);
  EXPECT_FALSE(list->lightChild->trans->Object()->ActiveSelf());
}

}  // namespace
}  // namespace yarv::testing
