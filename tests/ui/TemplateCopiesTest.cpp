// Widgets whose references and settings come from their panel's template keep them when the
// panel is copied, the references moved to the copy's own objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/animation/ProgressBars.h"
#include "ui/widgets/lists/NewDelayWidgets.h"
#include "ui/widgets/paging/GestureWidgets.h"
#include "ui/widgets/text/ScrollingTexts.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using YarvGame::UI::NewDelayActiveList;
using YarvGame::UI::NewProgressBar;

// Builds a panel from a JSON template, copies the live panel and checks the copy's widgets. The
// references start as object names in the JSON, become pointers into the first panel, and must
// then point at the matching objects below the copy. Plain settings such as an enum, a list and a
// radius travel the same way and must keep their values.
class TemplateCopiesTest : public ClientTest {};

TEST_F(TemplateCopiesTest, ACopiedPanelsWidgetsPointIntoTheCopy) {
  // One reference value serves four fields of different kinds: a text, a rect transform, a scene
  // object and a list of transforms. The field's own type decides what is taken from the object
  // called "Line".
  const JsonValue line{{"object", "Line"}};
  // The components name "Bar" and "Line", which appear only later under "children", so the
  // references can be resolved only once the whole tree is there. JsonValue::array marks the
  // one-element lists explicitly.
  const JsonValue root{
      {"name", "Panel"},
      {"components",
       {{{"type", std::string(NewProgressBar::kTypeName)}, {"fields", {{"scrollbar", {{"object", "Bar"}}}}}},
        {{"type", std::string(LoopText::kTypeName)},
         {"fields", {{"mText", line}, {"mMessageTrans", line}, {"obj", line}, {"mTweenType", 1}}}},
        {{"type", std::string(NewDelayActiveList::kTypeName)},
         {"fields", {{"targets", JsonValue::array({line})}, {"delayTime", JsonValue::array({0.5})}}}},
        {{"type", std::string(NewRocker::kTypeName)}, {"fields", {{"mRadius", 40}}}}}},
      {"children",
       {{{"name", "Bar"}, {"components", {{{"type", "engine.Scrollbar"}}}}},
        {{"name", "Line"}, {"components", {{{"type", "engine.RectTransform"}}, {{"type", "engine.Text"}}}}}}}};
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Panel", root.dump(), error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* panel = engine::Instantiate(*tpl);
  ASSERT_TRUE(panel);
  // Checked before copying, so that a reference the template could not fill is reported here and
  // not as a wrong pointer in the copy.
  ASSERT_TRUE(Errors().empty()) << Errors()[0];

  engine::SceneObject* copy = E().Instantiate(*panel);
  ASSERT_TRUE(copy);
  engine::Transform* bar = copy->GetTransform()->Find("Bar");
  engine::Transform* copiedLine = copy->GetTransform()->Find("Line");
  ASSERT_TRUE(bar && copiedLine);

  auto* progress = copy->GetComponent<NewProgressBar>();
  // Pointer identity is the point: the panel's own Bar has a Scrollbar too, and a reference left
  // on it would still be non-null.
  EXPECT_EQ(progress->scrollbar.get(), bar->Object()->GetComponent<engine::Scrollbar>());
  auto* loop = copy->GetComponent<LoopText>();
  EXPECT_EQ(loop->mText.get(), copiedLine->Object()->GetComponent<engine::Text>());
  EXPECT_EQ(loop->mMessageTrans.get(), engine::RectTransform::Of(copiedLine->Object()));
  EXPECT_EQ(loop->obj.get(), copiedLine->Object());
  EXPECT_EQ(static_cast<int>(loop->mTweenType), 1);
  auto* delay = copy->GetComponent<NewDelayActiveList>();
  ASSERT_EQ(delay->targets.size(), 1u);
  EXPECT_EQ(delay->targets[0].get(), copiedLine);
  EXPECT_EQ(copy->GetComponent<NewRocker>()->mRadius, 40);
}

}  // namespace
}  // namespace yarv::testing
