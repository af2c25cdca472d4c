// The marquee, the growing scroll text, the announcement bar, letter spacing and underlines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Font.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/text/ScrollingTexts.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewAutoScrollText;
using YarvGame::UI::NewScrollText;
using YarvGame::UI::NewUnderline;

// Labels of known width are put under one canvas so that scrolling, spacing and underline results
// can be worked out by hand. Most cases rely on 8 units per character in the default font; the
// underline case brings its own font with chosen advances. Timed widgets are advanced through a
// UIDriver in fixed steps, while set-up done on adding a component is checked at once. That makes
// it important to set a label's text before adding the widget that measures it.
class ScrollingTextsTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    canvas = E().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  // Without a parent the node goes directly under the canvas, so the labels made through it have a
  // canvas to be drawn on.
  engine::SceneObject* Node(const std::string& name, engine::Vec2 size, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->GetTransform()->SetParent((parent ? parent : canvas)->GetTransform(), false);
    obj->AddComponent<engine::RectTransform>()->sizeDelta = size;
    return obj;
  }
  // The default font at size 16: 8 units a character.
  engine::Text* Label(const std::string& name, engine::Vec2 size, const std::string& text) {
    auto* t = Node(name, size)->AddComponent<engine::Text>();
    t->fontSize = 16;
    t->SetText(text);
    return t;
  }
  engine::SceneObject* canvas = nullptr;
};

TEST_F(ScrollingTextsTest, MarqueeScrollsOnlyWhatIsWiderThanItsBox) {
  // Ten characters are exactly 80 units, equal to the box, and need no scrolling; the 79-unit box
  // below does. The masked copy is built in both cases but stays inactive when the text fits.
  engine::Text* fits = Label("Fits", {80, 20}, "abcdefghij");
  auto* plain = fits->Object()->AddComponent<NewAutoScrollText>();
  EXPECT_FALSE(plain->mNeedEffect);
  EXPECT_TRUE(fits->Enabled());
  ASSERT_NE(fits->GetTransform()->Find("Mask2D/Text"), nullptr);
  EXPECT_FALSE(fits->GetTransform()->Find("Mask2D/Text")->Object()->ActiveSelf());

  engine::Text* wide = Label("Wide", {79, 20}, "abcdefghij");
  auto* marquee = wide->Object()->AddComponent<NewAutoScrollText>();
  ASSERT_TRUE(marquee->mNeedEffect);
  EXPECT_FALSE(wide->Enabled());
  EXPECT_EQ(marquee->mChildTxt->text, "abcdefghij");
  EXPECT_EQ(marquee->mChildTxt->alignment, engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(marquee->mChildText->sizeDelta, (engine::Vec2{80, 20}));
  // Half the box plus half the text, 39.5 + 40, puts the copy's left edge on the box's right edge,
  // just out of view.
  EXPECT_FLOAT_EQ(marquee->mCurXPos, 79.5f);
  engine::SceneObject* mask = wide->GetTransform()->Find("Mask2D")->Object();
  EXPECT_NE(mask->GetComponent<engine::RectMask2D>(), nullptr);

  // 50 units a second: 5 a frame of 0.1 s, back at the right edge once past the left one.
  engine::UIDriver driver(E());
  // 32 frames of 5 units move the copy by 160, from 79.5 to -80.5, which is past the left limit of
  // -79.5. The next frame returns it to 79.5 and then moves it 5, giving 74.5.
  driver.Step(32, 0.1f);
  EXPECT_NEAR(marquee->mChildText->AnchoredPosition().x, -80.5f, 1e-3);
  driver.Step(1, 0.1f);
  EXPECT_NEAR(marquee->mChildText->AnchoredPosition().x, 74.5f, 1e-3);

  // A colour change measures again and colours the copy.
  wide->SetColor({1, 0, 0, 1});
  driver.Step(1, 0.1f);
  EXPECT_EQ(marquee->mChildTxt->color, (engine::Color{1, 0, 0, 1}));
  // Measuring again also restarts the scroll. Without the restart, the copy would have moved on
  // from 74.5 to 69.5.
  EXPECT_FLOAT_EQ(marquee->mChildText->AnchoredPosition().x, 79.5f - 5);

  // A new text that fits goes back to plain; through the helper, at once.
  UIComponents::SetUIText(wide->GetTransform(), std::string("short"));
  EXPECT_FALSE(marquee->mNeedEffect);
  EXPECT_TRUE(wide->Enabled());
}

TEST_F(ScrollingTextsTest, MarqueeMeasuresWithoutMarkupRuns) {
  const struct {
    std::string text;
    float width;
  } cases[] = {
      {"1 > 0 <color=red>x</color>", 7 * 8},  // the '>' before the first '<' counts
      {"a<b", 3 * 8},                          // no '>' after the '<': the rest counts
      {"<b>bold</b>", 4 * 8},
  };
  for (const auto& c : cases) {
    // A box 1 unit wide makes every case too wide to fit. Only the measured width leaves markup
    // out; the copy keeps the full string so that its formatting still applies.
    engine::Text* t = Label("M", {1, 20}, c.text);
    auto* m = t->Object()->AddComponent<NewAutoScrollText>();
    EXPECT_FLOAT_EQ(m->mTxtWidth, c.width) << c.text;
    EXPECT_EQ(m->mChildTxt->text, c.text);
  }
}

TEST_F(ScrollingTextsTest, ScrollTextContentFollowsItsTextHeight) {
  engine::SceneObject* view = Node("View", {200, 100});
  engine::SceneObject* viewport = Node("Viewport", {200, 100}, view);
  engine::SceneObject* content = Node("Content", {200, 10}, viewport);
  engine::SceneObject* textObj = Node("Text", {200, 300}, content);
  textObj->AddComponent<engine::Text>();
  auto* scroll = view->AddComponent<NewScrollText>();
  scroll->Init();
  // The argument holds a backslash followed by the letter n, not a line break; SetTextContent
  // turns the pair into a real one.
  scroll->SetTextContent("one\\ntwo");
  EXPECT_EQ(textObj->GetComponent<engine::Text>()->text, "one\ntwo");
  engine::UIDriver driver(E());
  driver.Step(1, 0.1f);
  // The content grows from 10 to the text's 300, and the text's centre moves to -300 / 2 = -150 so
  // that it fills the content from the top.
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(content)->GetRect().height, 300);
  EXPECT_FLOAT_EQ(textObj->GetTransform()->LocalPosition().y, -150);
  EXPECT_NE(view->GetComponent<engine::ScrollRect>(), nullptr);
}

TEST_F(ScrollingTextsTest, AnnouncementBarPlaysLinesInTurnThenHides) {
  engine::SceneObject* bar = Node("Bar", {180, 20});
  engine::SceneObject* line = Node("Line", {100, 20}, bar);
  auto* text = line->AddComponent<engine::Text>();
  text->fontSize = 16;
  text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  auto* loop = bar->AddComponent<LoopText>();
  // The references are wired before any message is sent, because the bar reacts to the event at
  // once: the line is already visible before the first driver step.
  loop->mWidthTrans = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(bar));
  loop->mMessageTrans = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(line));
  loop->mText = engine::Ref<engine::Text>(text);
  loop->obj = engine::Ref<engine::SceneObject>(line);
  line->SetActive(false);

  const std::string narrow(10, 'n');  // 80 units: 8 s
  const std::string wide(35, 'w');    // 280 units, 100 wider than the bar: 10 s
  EventCenter::Instance()->SendNotify(EEventKey::OnHorseMsg, {Value(narrow), Value(1)});
  // Sent while the first line is still waiting to play, this one is queued and does not replace
  // it.
  EventCenter::Instance()->SendNotify(EEventKey::OnHorseMsg, {Value(wide), Value(1)});
  EventCenter::Instance()->SendNotify(EEventKey::OnHorseMsg, {Value(1)});  // no text: ignored
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(line->ActiveSelf());
  engine::UIDriver driver(E());
  // 30 steps of 0.25 are 7.5 of the narrow line's 8 seconds. By then it has covered 7.5 / 8 of its
  // way, which is its width of 80 plus half the bar, 90.
  driver.Step(30, 0.25f);
  EXPECT_EQ(text->text, narrow);
  EXPECT_NEAR(line->GetTransform()->LocalPosition().x, -(80 + 90) * 7.5f / 8, 1);
  // At 8.5 seconds the first line is over and the second has taken its place. Both together last 8
  // + 10 = 18 seconds, so the line still shows at 17.5 and is hidden at 18.5.
  driver.Step(4, 0.25f);
  EXPECT_EQ(text->text, wide);
  driver.Step(36, 0.25f);  // 17.5 s
  EXPECT_TRUE(line->ActiveSelf());
  driver.Step(4, 0.25f);
  EXPECT_FALSE(line->ActiveSelf());
  EXPECT_FALSE(loop->mRun);

  // Destroyed, it hears no more lines.
  E().DestroyImmediate(loop);
  EventCenter::Instance()->SendNotify(EEventKey::OnHorseMsg, {Value(narrow), Value(1)});
  EXPECT_FALSE(line->ActiveSelf());
}

TEST_F(ScrollingTextsTest, LetterSpacingMovesEachCharacterByItsIndex) {
  engine::Text* plain = Label("Plain", {200, 20}, "abc");
  engine::Text* spaced = Label("Spaced", {200, 20}, "abc");
  spaced->Object()->AddComponent<TextSpacing>()->_textSpacing = 2;
  engine::Text* one = Label("One", {200, 20}, "a");
  engine::Text* onePlain = Label("OnePlain", {200, 20}, "a");
  one->Object()->AddComponent<TextSpacing>()->_textSpacing = 2;
  // Builds the meshes straight away, so the vertices can be compared without stepping the engine.
  engine::Canvas::ForceUpdateCanvases();
  const auto& a = plain->Mesh().Vertices();
  const auto& b = spaced->Mesh().Vertices();
  ASSERT_EQ(a.size(), 12u);
  ASSERT_EQ(b.size(), 12u);
  for (size_t v = 0; v < 12; ++v) {
    // Each character has four vertices, so v / 4 in whole numbers is its index: with spacing 2,
    // "a" moves 0, "b" 2 and "c" 4. A lone character has index 0 and keeps its mesh unchanged.
    EXPECT_FLOAT_EQ(b[v].position.x - a[v].position.x, 2.0f * static_cast<float>(v / 4)) << v;
    EXPECT_FLOAT_EQ(b[v].position.y, a[v].position.y);
  }
  EXPECT_EQ(one->Mesh().Vertices(), onePlain->Mesh().Vertices());
}

TEST_F(ScrollingTextsTest, UnderlineCountsRoundHalfToEvenAndPassClicksOn) {
  std::string error;
  const auto font = engine::Font::FromJson(
      "Under", R"({"size": 16, "lineHeight": 20, "defaultAdvance": 8, "advances": {"_": 10, "a": 25, "b": 35, "c": 4}})",
      error);
  ASSERT_TRUE(font) << error;
  // The count is the text width divided by the underscore's 10, with halves going to the even
  // number: 25 gives 2 and 35 gives 4. For "c", 0.4 would round to 0, but at least one underscore
  // is kept.
  const struct {
    std::string text;
    size_t count;
  } cases[] = {{"a", 2}, {"b", 4}, {"c", 1}, {"aaaa", 10}};
  for (const auto& c : cases) {
    engine::Text* t = Label("T" + c.text, {200, 20}, c.text);
    t->SetFont(font);
    auto* u = t->Object()->AddComponent<NewUnderline>();
    u->CreateLink(t->GetTransform(), {}, Value());
    engine::Transform* line = t->GetTransform()->Find("Underline");
    ASSERT_NE(line, nullptr);
    auto* lineText = line->Object()->GetComponent<engine::Text>();
    EXPECT_EQ(lineText->text, std::string(c.count, '_')) << c.text;
    // No callback was passed, so the underline does not take pointer events. With a callback, as
    // in the clickable case below, it does.
    EXPECT_FALSE(lineText->raycastTarget);
    EXPECT_EQ(line->Object()->GetComponent<NewUnderline>(), nullptr);
    // A second call reuses the underline.
    u->CreateLink(t->GetTransform(), {}, Value());
    EXPECT_EQ(t->GetTransform()->ChildCount(), 1u);
  }

  // The tap further down is delivered through the event system, so the scene needs one.
  E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::Text* t = Label("Clickable", {200, 40}, "aaaa");
  t->SetFont(font);
  int clicks = 0;
  // The callback adds the value given to CreateLink, so a total of 3 proves both that the value
  // came through and that the tap was delivered once; twice would give 6.
  t->Object()->AddComponent<NewUnderline>()->CreateLink(
      t->GetTransform(), NewUnderline::VoidDelegate::Lambda([&](engine::SceneObject*, Value v) { clicks += *v.Get<int64_t>(); }),
      Value(int64_t{3}));
  EXPECT_TRUE(t->GetTransform()->Find("Underline")->Object()->GetComponent<engine::Text>()->raycastTarget);
  engine::UIDriver driver(E());
  driver.Step(4, 0.25f);
  ASSERT_TRUE(driver.Tap("Canvas/Clickable/Underline"));
  EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace yarv::testing
