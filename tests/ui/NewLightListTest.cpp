// The highlight list: preset states after each addition and the tweens of a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/lists/NewLightList.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewLightList;

// Builds a real list under a viewport, drives it through additions, a click and setIndex, then
// reads the scale and image alpha back from each child. The highlighted child is expected at 1,
// its neighbour at 0.75 and a child two places away at 0.5.
class NewLightListTest : public ClientTest {
 protected:
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // A list with `count` children of height 100 (an image each); clicks are noted.
  NewLightList* Make(int count) {
    engine::Transform* root = Node("List");
    Node("Content", Node("Viewport", root))->Object()->AddComponent<engine::VerticalLayoutGroup>()->spacing = 10;
    engine::Transform* item = Node("Item");
    item->Object()->AddComponent<engine::Image>();
    item->Object()->AddComponent<engine::LayoutElement>()->preferredHeight = 100;
    // The template is inactive, so the later check that child 0 is active shows that appending
    // activates the child.
    item->Object()->SetActive(false);
    auto* list = root->Object()->AddComponent<NewLightList>();
    // Each child's value equals its index, so `selected` names the clicked children in order; a
    // value that is not a number would show up as -1.
    for (int i = 0; i < count; ++i)
      list->AddChild(item, {}, Value(i), NewLightList::OnItemSelect::Lambda([this](engine::Transform*, Value v) {
                       selected.push_back(static_cast<int>(v.AsNumber().value_or(-1)));
                     }));
    return list;
  }
  static std::vector<float> Scales(NewLightList* list) {
    std::vector<float> out;
    for (auto& c : list->mChilds) out.push_back(c.trans->LocalScale().x);
    return out;
  }
  static std::vector<float> Alphas(NewLightList* list) {
    std::vector<float> out;
    for (auto& c : list->mChilds) out.push_back(c.trans->Object()->GetComponent<engine::Image>()->color.a);
    return out;
  }

  std::vector<int> selected;
};

TEST_F(NewLightListTest, AdditionsHighlightTheFirstChildAtOnce) {
  NewLightList* list = Make(3);
  // No frame has been stepped yet, so these states must be set directly and not by a tween.
  EXPECT_EQ(Scales(list), (std::vector<float>{1, 0.75f, 0.5f}));
  EXPECT_EQ(Alphas(list), (std::vector<float>{1, 0.75f, 0.5f}));
  // Layout sizes follow the scales: 100 + 75 + 50 and two gaps of 10.
  EXPECT_FLOAT_EQ(list->mContent->sizeDelta.y, 245);
  EXPECT_TRUE(list->mChilds[0].trans->Object()->ActiveSelf());
}

TEST_F(NewLightListTest, ClickTweensTheHighlightOntoTheChild) {
  NewLightList* list = Make(5);
  ClickListener::Get(list->mChilds[2].trans.get())->ForceToRespondPointerDown();
  // The callback has to run inside the click itself, before any frame advances the tween.
  EXPECT_EQ(selected, (std::vector<int>{2}));
  // 30 frames of 0.02 s give the tween 0.6 s to finish. The comparisons below are exact, so it
  // must end on its target values, not merely near them.
  E().StepFrames(30, 0.02f);
  EXPECT_EQ(Scales(list), (std::vector<float>{0.5f, 0.75f, 1, 0.75f, 0.5f}));
  EXPECT_EQ(Alphas(list), (std::vector<float>{0.5f, 0.75f, 1, 0.75f, 0.5f}));
  auto* element = list->mChilds[2].trans->Object()->GetComponent<engine::LayoutElement>();
  // Child 2 started two places from the highlight, at half scale, so its layout height has to grow
  // back from 50 to 100.
  EXPECT_FLOAT_EQ(element->preferredHeight, 100);

  // Five children have indexes 0 to 4, so 5 is the first one past the end. The same 0.6 s is
  // stepped again so that a tween started by mistake would show.
  list->setIndex(5);  // outside the children: nothing
  E().StepFrames(30, 0.02f);
  EXPECT_EQ(Scales(list), (std::vector<float>{0.5f, 0.75f, 1, 0.75f, 0.5f}));
}

}  // namespace
}  // namespace yarv::testing
