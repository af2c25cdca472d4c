// The time count-down's layouts and end, the tick count-down and the running timer, on
// stepped clocks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/animation/Countdowns.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewCountdownText;
using YarvGame::UI::NewCutDown;
using YarvGame::UI::UITimeCountDown;
using Layout = UITimeCountDown::ETimeType;

// The widgets under test are added to real scene objects in the engine that E() returns, and the
// tests move time by hand in steps of 0.25 s. That step is exact in binary, so times can be
// compared without a tolerance.
class CountdownsTest : public ClientTest {
 protected:
  // The label has to be there before the count-down is added, since one added to an object without
  // a Text ends up disabled. The placeholder text makes it visible that the widget clears its
  // label.
  engine::SceneObject* Labelled(const std::string& name) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    obj->AddComponent<engine::Text>()->SetText("template text");
    return obj;
  }
};

TEST_F(CountdownsTest, LayoutsSplitSecondsIntoFields) {
  auto* c = Labelled("Time")->AddComponent<UITimeCountDown>();
  // Adding the component is enough to clear the label; no SetTime has run yet.
  EXPECT_EQ(c->m_uiLabel->text, "");
  const int32_t dayHourMinuteSecond = 86400 + 3600 + 61;
  const struct {
    Layout layout;
    bool two;
    int32_t t;
    std::string label;
  } cases[] = {
      {Layout::HH_MM_SS, false, 3725, "<1:2:5>"},   {Layout::HH_MM_SS, true, 3725, "<01:02:05>"},
      {Layout::MM_SS, false, 3725, "<62:5>"},       {Layout::SS, false, 75, "<75>"},
      {Layout::DD_HH_MM_SS, true, dayHourMinuteSecond, "<01:01:01:01>"},
      {Layout::DD_HH, false, dayHourMinuteSecond, "<1:1>"}, {Layout::max, false, 5, "<>"},
  };
  // 3725 s is 1 h 2 min 5 s. MM_SS has no hour field, so the hour goes into the minutes: 62 * 60 +
  // 5. Layout::max has no fields at all, which leaves just the prefix and suffix.
  for (const auto& k : cases) {
    c->SetTime(k.layout, 0, "", "<", ">", k.two);
    EXPECT_EQ(c->FormatLabel(k.t), k.label) << static_cast<int>(k.layout) << " " << k.t;
  }
  // A format text takes the fields, empty for the missing ones, and stays for a later SetTime.
  c->SetTime1(Layout::DD_HH, 0, "{0}d{1}h[{2}{3}]", "", true);
  EXPECT_EQ(c->FormatLabel(dayHourMinuteSecond), "01d01h[]");
  // The format text from SetTime1 wins over the new prefix and suffix, so "x" and "y" do not
  // appear, while the padding flag does change: "1d1h" instead of "01d01h".
  c->SetTime(Layout::DD_HH, 0, "", "x", "y", false);
  EXPECT_EQ(c->FormatLabel(dayHourMinuteSecond), "1d1h[]");
}

TEST_F(CountdownsTest, EndsOnceAtMinusOneSecondWithTheLastStartsMessage) {
  auto* c = Labelled("Time")->AddComponent<UITimeCountDown>();
  std::vector<std::string> ends;
  auto handler = EventCenter::EventHandler::Lambda([&](Values v) { ends.push_back(*v[0].Get<std::string>()); });
  EventCenter::Instance()->Register(EEventKey::OnTimeCountDownEnd, handler);
  engine::UIDriver driver(E());
  driver.Step(1, 0.25f);
  // Two starts in a row: the second replaces the time and the message of the first, so "first"
  // must never reach the handler.
  c->SetTime(Layout::SS, 5, "first", "", "", false);
  c->SetTime(Layout::SS, 2, "second", "", "", false);
  // Until the first step after a start, the shown time is -1.
  EXPECT_EQ(c->GetTime(), -1);
  std::vector<std::pair<int32_t, size_t>> seen;  // shown, ends so far: one per 0.25 s
  // Entry i is taken (i + 1) * 0.25 s after the start. Two seconds run down to 0 and one more to
  // -1, which is reached at entry 11; the last two entries show that the end is not sent again.
  for (int i = 0; i < 14; ++i) {
    driver.Step(1, 0.25f);
    seen.emplace_back(c->GetTime(), ends.size());
  }
  EXPECT_EQ(seen[0], (std::pair<int32_t, size_t>{1, 0}));  // 1.75 s left
  EXPECT_EQ(seen[3], (std::pair<int32_t, size_t>{1, 0}));  // 1 s left
  // 0.75 s left is cut to 0, not rounded to 1.
  EXPECT_EQ(seen[4], (std::pair<int32_t, size_t>{0, 0}));
  EXPECT_EQ(seen[10], (std::pair<int32_t, size_t>{0, 0}));  // -0.75 s: still 0
  EXPECT_EQ(seen[11], (std::pair<int32_t, size_t>{0, 1}));  // -1 s: the end
  EXPECT_EQ(seen[13], (std::pair<int32_t, size_t>{0, 1}));
  EXPECT_EQ(ends, (std::vector<std::string>{"second"}));
  EXPECT_EQ(c->m_uiLabel->text, "0");
  // The handler holds a reference to the local vector, so it must not stay registered once this
  // test returns.
  EventCenter::Instance()->UnRegister(EEventKey::OnTimeCountDownEnd, handler);

  engine::SceneObject* bare = E().CreateObject("Bare");
  EXPECT_FALSE(bare->AddComponent<UITimeCountDown>()->Enabled());
}

// One callback as recorded: seconds since the test's t0 and the number passed. The defaulted
// comparison is exact.
struct Call {
  float at;
  int32_t count;
  bool operator==(const Call&) const = default;
};

TEST_F(CountdownsTest, TicksCallBackEachSecondAndEndAfterTheLast) {
  engine::SceneObject* obj = E().CreateObject("Count");
  obj->AddComponent<engine::RectTransform>();
  auto* c = obj->AddComponent<NewCountdownText>();
  engine::UIDriver driver(E());
  driver.Step(1, 0.25f);
  const float t0 = static_cast<float>(E().Time().time);
  std::vector<Call> ticks, ends;
  // The callback keeps a reference to the vector it is given but a copy of t0. Times stay relative
  // to t0 even after a restart.
  auto rec = [&](std::vector<Call>& into) {
    return NewCountdownText::CountdownCallBack::Lambda(
        [&, t0](engine::Transform*, int32_t n) { into.push_back({static_cast<float>(E().Time().time) - t0, n}); });
  };
  c->Init();
  // The first tick comes inside this call, at 0 s with the full count, and the scale is set to its
  // start value at once.
  c->StartCountdown(3, 0.5f, 1.5f, 1, rec(ticks), rec(ends));
  EXPECT_EQ(obj->GetTransform()->LocalScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
  driver.Step(2, 0.25f);
  // An even run would be at 1.0 here. The ease has covered 0.75 of the way at half time: 0.5 +
  // 0.75 * 1 = 1.25.
  EXPECT_NEAR(obj->GetTransform()->LocalScale().x, 1.25f, 1e-4);  // half way, the default ease
  driver.Step(14, 0.25f);
  EXPECT_EQ(ticks, (std::vector<Call>{{0, 3}, {1, 2}, {2, 1}}));
  EXPECT_EQ(ends, (std::vector<Call>{{3, 0}}));

  // A restart midway: only the new start's ticks and one end.
  ticks.clear();
  ends.clear();
  const float t1 = static_cast<float>(E().Time().time);
  c->StartCountdown(3, 1, 2, 1, rec(ticks), rec(ends));
  driver.Step(6, 0.25f);
  // 1.5 s into the first start, after its ticks at 0 s and 1 s. Two more seconds from here put the
  // end at 3.5 s after t1.
  c->StartCountdown(2, 1, 2, 1, rec(ticks), rec(ends));
  driver.Step(20, 0.25f);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FLOAT_EQ(ends[0].at - (t1 - t0), 3.5f);
  EXPECT_EQ(ticks.size(), 4u);  // 3, 2 of the first start; 2, 1 of the second
  EXPECT_EQ(ticks[2].count, 2);
  EXPECT_EQ(ticks[3].count, 1);
}

TEST_F(CountdownsTest, CutDownShowsHoursAndHidesItsRootBelowZero) {
  engine::SceneObject* root = E().CreateObject("Root");
  engine::SceneObject* text = Labelled("Timer");
  // The timer hangs below the root, so hiding the root hides it too. The component sits on a
  // separate holder outside that root.
  text->GetTransform()->SetParent(root->GetTransform(), false);
  engine::SceneObject* holder = Labelled("Holder");
  auto* cut = holder->AddComponent<NewCutDown>();
  cut->SetInfo(root, text, 2, false);
  engine::UIDriver driver(E());
  driver.Step(4, 0.25f);
  EXPECT_EQ(text->GetComponent<engine::Text>()->text, "00:00:01");
  EXPECT_TRUE(root->ActiveSelf());
  driver.Step(4, 0.25f);
  EXPECT_TRUE(root->ActiveSelf());  // 0 is not below zero
  driver.Step(1, 0.25f);
  EXPECT_FALSE(root->ActiveSelf());

  auto* up = Labelled("Up")->AddComponent<NewCutDown>();
  // With the last argument true the time runs up, here from 3599 to 3600 s in one second, which
  // carries into the hour field. A null root is accepted.
  up->SetInfo(nullptr, up->Object(), 3599, true);
  driver.Step(4, 0.25f);
  EXPECT_EQ(up->Object()->GetComponent<engine::Text>()->text, "01:00:00");
}

}  // namespace
}  // namespace yarv::testing
