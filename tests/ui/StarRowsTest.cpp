// Star rows on stepped frames: the fade-in sound of a star.
#include <gtest/gtest.h>

#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/widgets/visuals/StarRows.h"

namespace yarv::testing {
namespace {

using namespace YarvGame::UI;

class StarRowsTest : public ClientTest {
 protected:
  void TearDown() override {
    hotfix::ClearAll();
    ClientTest::TearDown();
  }
};

TEST_F(StarRowsTest, StarSoundPlaysOncePerShowing) {
  std::vector<int32_t> sounds;
  hotfix::Bind("UIComponents.PlayClickSound", [&sounds](Values a) {
    sounds.push_back(a[0].Get<int32_t>().value_or(-1));
    return Value{};
  });
  engine::SceneObject* star = E().CreateObject("Star");
  auto* img = star->AddComponent<engine::Image>();
  img->color = {0.5f, 0.5f, 0.5f, 1};
  UIComponents::SetStarMusic(star->GetTransform());
  UIComponents::SetStarMusic(nullptr);
  E().Step(0.1f);
  EXPECT_EQ(img->color, (engine::Color{0.5f, 0.5f, 0.5f, 0})) << "hidden, colour kept";
  for (float a : {0.5f, 0.9f, 0.95f, 1.0f}) {
    img->color.a = a;
    E().Step(0.1f);
  }
  EXPECT_EQ(sounds, std::vector<int32_t>{10045});
  star->SetActive(false);
  star->SetActive(true);
  E().Step(0.1f);
  EXPECT_EQ(sounds, (std::vector<int32_t>{10045, 10045})) << "armed again by disabling";
}

}  // namespace
}  // namespace yarv::testing
