// Hiding and showing a list item keeps it active and restores exactly the ray-cast targets it had.
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/widgets/lists/NewLoopItemShowOrHide.h"

namespace yarv::testing {
namespace {

// Runs the widget through repeated hide and show rounds on an item with three images: its own, a
// child that is no ray-cast target, and an inactive child that is one.
class NewLoopItemShowOrHideTest : public AssetsTest {};

TEST_F(NewLoopItemShowOrHideTest, HideAndShowRestoreExactlyTheRaycastTargets) {
  engine::SceneObject* item = E().CreateObject("Item");
  auto* own = item->AddComponent<engine::Image>();
  engine::SceneObject* label = E().CreateObject("Label");
  label->GetTransform()->SetParent(item->GetTransform(), false);
  auto* text = label->AddComponent<engine::Image>();
  text->raycastTarget = false;  // never a target
  engine::SceneObject* hidden = E().CreateObject("Hidden");
  hidden->GetTransform()->SetParent(item->GetTransform(), false);
  auto* inactive = hidden->AddComponent<engine::Image>();
  // Deactivated before the widget collects its targets, so the collection has to reach inactive
  // children as well.
  hidden->SetActive(false);

  auto* widget = item->AddComponent<NewLoopItemShowOrHide>();
  // Repeating the cycle shows that a round leaves nothing behind that spoils the next Init.
  for (int round = 0; round < 3; ++round) {
    widget->Init();
    widget->SetItemShowOrHide(false);
    EXPECT_TRUE(item->ActiveSelf());
    // The test adds neither a LayoutElement nor a CanvasGroup, so the widget must have supplied
    // both by now.
    EXPECT_TRUE(item->GetComponent<engine::LayoutElement>()->ignoreLayout);
    EXPECT_FLOAT_EQ(item->GetComponent<engine::CanvasGroup>()->alpha, 0);
    EXPECT_FALSE(own->raycastTarget);
    EXPECT_FALSE(inactive->raycastTarget);
    widget->Init();  // collecting again would now find no targets
    widget->SetItemShowOrHide(true);
    EXPECT_FALSE(item->GetComponent<engine::LayoutElement>()->ignoreLayout);
    EXPECT_FLOAT_EQ(item->GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_TRUE(own->raycastTarget) << round;
    EXPECT_TRUE(inactive->raycastTarget) << round;
    // Showing must not simply switch every image on: this one was off before the hide and has to
    // stay off.
    EXPECT_FALSE(text->raycastTarget) << round;
  }
}

}  // namespace
}  // namespace yarv::testing
