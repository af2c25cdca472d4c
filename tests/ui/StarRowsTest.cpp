// Star rows: ratings drawn in tiers with their badge, and the fade-in sound of a star.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/UIComponents.h"
#include "ui/widgets/visuals/StarRows.h"

namespace yarv::testing {
namespace {

using namespace YarvGame::UI;

// Watches stars through what the scene shows: image alpha, active state and sprite names. The
// sound test binds its own handler in place of UIComponents.PlayClickSound and steps frames while
// it raises a star's alpha by hand. The rating tests build a row of icons, set a number through
// UIComponents and read the result back from the NewStars component on the row. They also follow
// the list of loaded sprites and the bundle counts, since each rating has to release what the one
// before it loaded.
class StarRowsTest : public ClientTest {
 protected:
  void TearDown() override {
    // The bound handler refers to a vector local to the test body, which is gone by now, so the
    // binding is removed before the base class tears down the scene.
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
  // Several frames are close to opaque, yet the whole fade gives one sound.
  for (float a : {0.5f, 0.9f, 0.95f, 1.0f}) {
    img->color.a = a;
    E().Step(0.1f);
  }
  EXPECT_EQ(sounds, std::vector<int32_t>{10045});
  star->SetActive(false);
  star->SetActive(true);
  // One step is enough for the second sound; the test does not raise alpha again.
  E().Step(0.1f);
  EXPECT_EQ(sounds, (std::vector<int32_t>{10045, 10045})) << "armed again by disabling";
}

using Strings = std::vector<std::string>;

class StarRatingTest : public SpritesTest {
 protected:
  void SetUp() override {
    SpritesTest::SetUp();
    PackSprites({"ui/NewCard/xingxing1", "ui/NewCard/xingxing2", "ui/NewCard/xingxing3", "stars/level b",
                 "stars/level a", "stars/level s"});
  }
  // A row of `stars` star icons, with a last child "level" when `badge`.
  engine::Transform* Row(int stars, bool badge = true) {
    engine::Transform* row = Node("Stars");
    for (int i = 0; i < stars; ++i) Node("Star" + std::to_string(i), row)->Object()->AddComponent<engine::Image>();
    if (badge) Node("level", row)->Object()->AddComponent<engine::Image>();
    return row;
  }
  // Each star as the sprite it shows ("1" for xingxing1 ...), "-" when hidden.
  static Strings Stars(engine::Transform* row) {
    Strings out;
    // The list lives on NewStars, so a rating must have been set on the row before this is called.
    for (auto& ref : row->Object()->GetComponent<NewStars>()->mStarList) {
      engine::Transform* star = ref.get();
      if (!star->Object()->ActiveSelf()) {
        out.push_back("-");
        continue;
      }
      const std::string shown = Shown(star);
      const auto at = shown.find("xingxing");
      // 8 is the length of "xingxing", so this takes the single digit behind it.
      out.push_back(at == std::string::npos ? shown : shown.substr(at + 8, 1));
    }
    return out;
  }
  static std::string Badge(engine::Transform* row) { return Shown(row->Find("level")); }
};

TEST_F(StarRatingTest, TiersOfThreeAndFivePerTier) {
  struct Case {
    int loop;
    int num;
    Strings stars;
    std::string badge;
  };
  // Each full tier covers the row and the rest starts the next from the left: 7 = 3 + 3 + 1, so
  // the first star shows sprite 1 and the other two keep sprite 2. The badge follows the highest
  // tier begun.
  const Case tiers[] = {
      {3, 2, {"3", "3", "-"}, "level b"},
      {3, 3, {"3", "3", "3"}, "level b"},
      {3, 4, {"2", "3", "3"}, "level a"},
      {3, 7, {"1", "2", "2"}, "level s"},
      {3, 9, {"1", "1", "1"}, "level s"},
      {3, 10, {"1", "1", "1"}, "level s"},  // past the row: still three
  };
  for (const Case& c : tiers) {
    engine::Transform* row = Row(c.loop);
    UIComponents::SetStarNum(row, c.num);
    EXPECT_EQ(Stars(row), c.stars) << c.num;
    EXPECT_NE(Badge(row).find(c.badge), std::string::npos) << c.num << ": " << Badge(row);
  }
  // Here the stars of the current tier always show sprite 1, and those behind them show the tier
  // already filled: 12 = 5 + 5 + 2 gives two of sprite 1, then three of sprite 2.
  const Case equip[] = {
      {5, 3, {"1", "1", "1", "-", "-"}, "level b"},
      {5, 7, {"1", "1", "3", "3", "3"}, "level a"},
      {5, 12, {"1", "1", "2", "2", "2"}, "level s"},
  };
  for (const Case& c : equip) {
    engine::Transform* row = Row(c.loop);
    UIComponents::SetEquipStarNum(row, c.num);
    EXPECT_EQ(Stars(row), c.stars) << c.num;
    EXPECT_NE(Badge(row).find(c.badge), std::string::npos) << c.num << ": " << Badge(row);
  }
  UIComponents::SetStarNum(nullptr, 2);
  UIComponents::SetEquipStarNum(nullptr, 2);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StarRatingTest, CardTiersOfFiveWithoutBadge) {
  // The sprite numbers rise with the tier here: 7 = 5 + 2 puts sprite 2 on two stars and leaves
  // sprite 1 on three.
  const std::pair<int, Strings> cases[] = {
      {3, {"1", "1", "1", "-", "-"}},
      {7, {"2", "2", "1", "1", "1"}},
      {15, {"3", "3", "3", "3", "3"}},
  };
  for (const auto& [num, stars] : cases) {
    engine::Transform* row = Row(5);
    UIComponents::SetCardStarNum(row, num);
    EXPECT_EQ(Stars(row), stars) << num;
    // The row does have a "level" child, so an empty name means that no sprite was put on it.
    EXPECT_EQ(Badge(row), "") << num;
  }
  UIComponents::SetCardStarNum(nullptr, 3);
}

TEST_F(StarRatingTest, ARatingReplacesTheLastAndZeroKeepsTheBadge) {
  engine::Transform* row = Row(3);
  // Added beforehand to keep a pointer to it; the ratings must use this component, or its list
  // would stay empty.
  auto* stars = row->Object()->AddComponent<NewStars>();
  UIComponents::SetStarNum(row, 4);
  UIComponents::SetStarNum(row, 2);
  EXPECT_EQ(stars->m_uiHelper->m_loadedImage, (Strings{"ui/NewCard/xingxing3", "ui/NewCard/xingxing3",
                                                        "stars/level b"}))
      << "the earlier rating's sprites are given back";
  // Only the rating of 4 used this sprite. Refs steps a frame first, so that the queued release
  // has run.
  EXPECT_EQ(Refs("ui/NewCard/xingxing2"), 0);
  UIComponents::SetStarNum(row, 0);
  EXPECT_EQ(Stars(row), (Strings{"-", "-", "-"}));
  EXPECT_NE(Badge(row).find("level b"), std::string::npos);
  // Zero gives back all the loaded sprites, the badge's included, while the badge image goes on
  // showing its last one.
  EXPECT_TRUE(stars->m_uiHelper->m_loadedImage.empty());

  UIComponents::SetStarNum(row, 3);
  EXPECT_GT(Refs("ui/NewCard/xingxing3"), 0);
  E().DestroyImmediate(row->Object());
  EXPECT_EQ(Refs("ui/NewCard/xingxing3"), 0) << "a destroyed row gives its sprites back";
}

TEST_F(StarRatingTest, ARowWithoutLevelUsesEveryChildAsAStar) {
  engine::Transform* row = Row(3, false);
  UIComponents::SetStarNum(row, 9);
  EXPECT_EQ(Stars(row), (Strings{"1", "1", "1"}));
  EXPECT_EQ(row->Object()->GetComponent<NewStars>()->mLevel.get(), nullptr);
  // One entry for each star, even though all three show the same sprite.
  EXPECT_EQ(row->Object()->GetComponent<NewStars>()->m_uiHelper->m_loadedImage.size(), 3u) << "no badge set";
}

TEST_F(StarRatingTest, AScriptSetsACardRating) {
  engine::Transform* row = Row(5);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("row"), row);
  env.DoString<Value>("yarv.UIComponents.SetCardStarNum(row, 7)", "rate");
  EXPECT_EQ(Stars(row), (Strings{"2", "2", "1", "1", "1"}));
}

}  // namespace
}  // namespace yarv::testing
