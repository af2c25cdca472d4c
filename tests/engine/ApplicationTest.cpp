/*
 * Checks that OpenURL records each address unchanged and in call order, and that a new engine
 * already has a package name, which can be replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {
namespace {

TEST(Application, OpenUrlIsRecordedInOrder) {
  Engine engine;
  Application& app = engine.App();
  EXPECT_FALSE(app.packageName.empty());
  app.packageName = "com.example.game";
  app.OpenURL("market://details?id=" + app.packageName);
  app.OpenURL("https://example.com/");
  EXPECT_EQ(app.openedUrls, (std::vector<std::string>{"market://details?id=com.example.game", "https://example.com/"}));
}

}  // namespace
}  // namespace engine
