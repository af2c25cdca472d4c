// The scene-loaded notification: raised by single and additive loads once the scene is built,
// not by a load that fails, and a throwing handler does not undo the load.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/AssetPacker.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "tests/support/ClientTest.h"

namespace engine {
namespace {

class SceneLoadedTest : public yarv::testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The base SetUp comes first, and TearDown undoes the steps in reverse, so the handler is gone
    // before the base cleans up.
    E().SceneLoaded().Add(m_handler);
  }
  void TearDown() override {
    E().SceneLoaded().Remove(m_handler);
    ClientTest::TearDown();
  }

  std::vector<std::string> heard;
  // Kept as a member so that Remove gets the same delegate that Add was given. It captures this
  // and must not stay registered after the fixture is gone.
  Delegate<const std::string&, LoadSceneMode> m_handler =
      Delegate<const std::string&, LoadSceneMode>::Lambda([this](const std::string& name, LoadSceneMode mode) {
        // The scene's objects exist when the notification comes.
        heard.push_back(name + (mode == LoadSceneMode::Single ? ":single" : ":additive") +
                        (E().Find("Ground") ? "+Ground" : ""));
      });
};

TEST_F(SceneLoadedTest, SingleAndAdditiveLoadsAnnounceTheBuiltScene) {
  PackedBundle b;
  b.name = "maps/town";
  b.assets = {PackedAsset::Scene("Town", JsonValue::array({JsonValue{{"name", "Ground"}}}))};
  std::string error;
  const std::string path = Paths::Combine(E().App().streamingAssetsPath, b.name);
  ASSERT_TRUE(AssetPacker::WriteBundle(b, path, error)) << error;
  auto bundle = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(bundle);

  auto single = AssetBundle::LoadSceneAsync("Town", false);
  ASSERT_TRUE(single);
  // This records when the operation reports completion, which has to come after the scene-loaded
  // entry.
  single->OnCompleted([this](AsyncOperation&) { heard.push_back("completed"); });
  EXPECT_TRUE(heard.empty()) << "nothing is built before the operation's frame";
  E().Step(0.016f);
  EXPECT_EQ(heard, (std::vector<std::string>{"Town:single+Ground", "completed"}));

  heard.clear();
  auto additive = AssetBundle::LoadSceneAsync("Town", true);
  ASSERT_TRUE(additive);
  E().Step(0.016f);
  EXPECT_EQ(heard, (std::vector<std::string>{"Town:additive+Ground"}));

  heard.clear();
  // This scene builds nothing, so the missing "+Ground" below also shows that the single load
  // removed the objects of the scenes before it.
  E().RegisterScene("Empty", [](Engine&) {});
  // LoadScene works at once: the entry is there without a Step, unlike with the asynchronous loads
  // above.
  EXPECT_TRUE(E().LoadScene("Empty"));
  EXPECT_FALSE(E().LoadScene("Nowhere"));
  EXPECT_EQ(heard, (std::vector<std::string>{"Empty:single"})) << "a scene that is not there is not announced";
}

TEST_F(SceneLoadedTest, AThrowingHandlerIsLoggedAndTheLoadStands) {
  auto thrower = Delegate<const std::string&, LoadSceneMode>::Lambda(
      [](const std::string&, LoadSceneMode) { throw std::runtime_error("handler failed"); });
  // Added next to the fixture's own handler, which must still be heard although this one throws.
  E().SceneLoaded().Add(thrower);
  E().RegisterScene("Town", [](Engine& e) { e.CreateObject("Ground"); });
  EXPECT_TRUE(E().LoadScene("Town"));
  EXPECT_EQ(E().ActiveSceneName(), "Town");
  EXPECT_TRUE(E().Find("Ground"));
  EXPECT_EQ(heard, (std::vector<std::string>{"Town:single+Ground"}));
  // The exception ends up in the log and does not leave LoadScene, which returned true above.
  EXPECT_EQ(Exceptions().size(), 1u);
  E().SceneLoaded().Remove(thrower);
}

}  // namespace
}  // namespace engine
