// The digit counter, the loading frame sequence and the follower on stepped frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/animation/DigitsAndFrames.h"
#include "ui/widgets/lists/NewHorizontalList.h"

namespace yarv::testing {
namespace {

using namespace YarvGame::UI;

// Shared base for tests that build their widgets node by node and then step frames of a chosen
// length.
class DigitsAndFramesTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Raises the limit on a single frame's time far above the 0.15 and 0.25 s steps used here, so
    // they count in full.
    E().Time().maximumDeltaTime = 10;
  }
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
};

class NumImgTest : public DigitsAndFramesTest {
 protected:
  void SetUp() override {
    DigitsAndFramesTest::SetUp();
    // Equal to the frame step used in these tests, so fixed and ordinary updates advance together.
    E().Time().fixedDeltaTime = 0.25f;
    root = Node("Num");
    // Kept inactive while it is built, so the component does not start before its digits and curve
    // are filled in.
    root->Object()->SetActive(false);
    engine::Transform* list = Node("list", root);
    content = Node("Content", Node("Viewport", list));
    Node("numItem", list)->Object()->AddComponent<engine::Image>();
    num = root->Object()->AddComponent<NewAutoNumImg>();
    // Each sprite is named after its digit, which lets Shown() read the row back as a number.
    for (int d = 0; d < 10; ++d) {
      auto s = std::make_shared<engine::Sprite>();
      s->SetName(std::to_string(d));
      num->Numbers.push_back(s);
    }
    num->NumCurve = std::make_shared<engine::AnimationCurve>();
    num->NumCurve->AddKey(0, 0);
    num->NumCurve->AddKey(1, 1);
    root->Object()->SetActive(true);
  }
  // The digits the row shows, by sprite name.
  std::string Shown() const {
    std::string out;
    for (size_t i = 0; i < content->ChildCount(); ++i) {
      engine::SceneObject* c = content->Child(i)->Object();
      if (!c->ActiveSelf()) continue;
      const auto& s = c->GetComponent<engine::Image>()->sprite;
      out += s ? s->Name() : "?";
    }
    return out;
  }
  engine::Transform* root = nullptr;
  engine::Transform* content = nullptr;
  NewAutoNumImg* num = nullptr;
};

TEST_F(NumImgTest, CountsAlongTheCurveAndReusesTheDigits) {
  // The curve rises from 0 to 1 over 1 s. Two frames of 0.25 s reach 0.5, so 250 * 0.5 = 125 is
  // shown, and four frames reach 250.
  num->Play(0, 250);
  E().StepFrames(2, 0.25f);
  EXPECT_EQ(Shown(), "125");
  E().StepFrames(2, 0.25f);
  EXPECT_EQ(Shown(), "250");
  const size_t copies = content->ChildCount();
  E().StepFrames(4, 0.25f);
  EXPECT_EQ(Shown(), "250");
  EXPECT_EQ(content->ChildCount(), copies) << "rebuilds reuse the children";
  EXPECT_FALSE(root->Find("list/numItem")->Object()->ActiveSelf());
}

TEST_F(NumImgTest, ZeroSameAndNegativeCounts) {
  struct Case {
    int32_t from, to;
    const char* want;
    bool logs;
  };
  // The cases share one counter, so the negative one starts with "7" on screen and must clear it.
  // It runs for seven frames yet logs a single error.
  const Case cases[] = {{5, 0, "0", false}, {7, 7, "7", false}, {0, -12, "", true}};
  for (const auto& c : cases) {
    ClearLog();
    num->Play(c.from, c.to);
    E().StepFrames(5, 0.25f);
    EXPECT_EQ(Shown(), c.want) << c.from << "->" << c.to;
    E().StepFrames(2, 0.25f);
    EXPECT_EQ(Errors().size(), c.logs ? 1u : 0u) << "logged once";
  }
  // Digits come lowest first, so 1203 gives 3, 0, 2, 1.
  EXPECT_EQ(NewAutoNumImg::getNums(1203), (std::vector<int32_t>{3, 0, 2, 1}));
}

TEST_F(DigitsAndFramesTest, FramesLightInTurnAndRestart) {
  engine::Transform* root = Node("Loading");
  // Inactive until the image list is filled, as the sequence starts on activation.
  root->Object()->SetActive(false);
  auto* seq = root->Object()->AddComponent<NewLoadingSequenceFrame>();
  std::vector<engine::Image*> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(Node("f" + std::to_string(i), root)->Object()->AddComponent<engine::Image>());
  for (auto* f : frames) seq->mListImage.emplace_back(f);
  root->Object()->SetActive(true);
  auto lit = [&] {
    std::string out;
    for (auto* f : frames) out += f->Object()->ActiveSelf() ? '1' : '0';
    return out;
  };
  std::vector<std::string> got;
  for (int i = 0; i < 8; ++i) {
    E().Step(0.15f);
    got.push_back(lit());
  }
  // One more frame lights at each step, the full row stays for two further steps, then all go dark
  // and the cycle starts again.
  EXPECT_EQ(got, (std::vector<std::string>{"100", "110", "111", "111", "111", "000", "100", "110"}));

  // An empty image list must get through its updates without failing.
  engine::Transform* empty = Node("Empty");
  empty->Object()->AddComponent<NewLoadingSequenceFrame>();
  E().StepFrames(3, 0.15f);
}

TEST_F(DigitsAndFramesTest, FollowerCopiesItsTargetUntilDisabled) {
  engine::SceneObject* canvas = E().CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::Transform* target = Node("Target", canvas->GetTransform());
  engine::Transform* follower = Node("Follower", canvas->GetTransform());
  auto* follow = follower->Object()->AddComponent<NewFollow>();
  follow->Target = target;
  // Position, size and scale all change on each pass, so values copied just once would fail on the
  // second.
  for (int i = 1; i <= 3; ++i) {
    target->SetPosition({10.0f * i, 5, 0});
    engine::RectTransform::Of(target->Object())->SetSizeDelta({20.0f * i, 10});
    target->SetLocalScale({1.0f + i, 1, 1});
    E().Step(0.1f);
    EXPECT_EQ(follower->Position(), target->Position());
    EXPECT_EQ(engine::RectTransform::Of(follower->Object())->sizeDelta, (engine::Vec2{20.0f * i, 10}));
    EXPECT_EQ(follower->LocalScale(), target->LocalScale());
  }
  // Disabling clears Target, so enabling again does not resume the following. The target is then
  // moved far away to show that the follower stays put.
  follower->Object()->SetActive(false);
  follower->Object()->SetActive(true);
  E().Step(0.1f);
  const engine::Vec3 stayed = follower->Position();
  target->SetPosition({99, 99, 0});
  E().Step(0.1f);
  EXPECT_EQ(follower->Position(), stayed);
  EXPECT_FALSE(follow->Target);
}

}  // namespace
}  // namespace yarv::testing
