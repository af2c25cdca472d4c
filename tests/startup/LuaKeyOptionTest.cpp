// The client's --lua-public-key: taken by a build without a key, refused by a keyed build unless
// it is a test build that allows the override.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/LuaKeyOption.h"
#include "engine/Paths.h"
#include "frame/XLuaManager.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using ::testing::HasSubstr;

class LuaKeyOptionTest : public ClientTest {};

TEST_F(LuaKeyOptionTest, OnlyABuildWithoutAKeyOrATestBuildTakesTheCommandLinesKey) {
  const std::string file = E().App().temporaryCachePath + "/key.txt";
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(file, "COMMANDLINEKEY\r\n", error)) << error;
  struct Case {
    const char* name;
    const char* buildKey;
    bool overridable;
    std::optional<int> status;
    const char* key;     // the host's key afterwards
    const char* output;  // on stdout, or on stderr when the option is refused
    const char* help;
  };
  const Case cases[] = {
      {"no build key", "", false, std::nullopt, "COMMANDLINEKEY", "signatures checked with the public key of",
       "this build has no key of its own"},
      {"keyed", "BUILDKEY", false, 2, "BUILDKEY", "--lua-public-key: this build has a script key of its own",
       "refused (exit 2)"},
      {"keyed test build", "BUILDKEY", true, std::nullopt, "COMMANDLINEKEY", "in place of the build's",
       "in place of this test build's own key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XLuaManager::PUBLIC_KEY = c.buildKey;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const std::optional<int> status = ApplyLuaKeyOption(file, c.buildKey, c.overridable);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(XLuaManager::PUBLIC_KEY, c.key);
    EXPECT_THAT(c.status ? err : out, HasSubstr(c.output));
    EXPECT_THAT(LuaKeyOptionHelp(c.buildKey, c.overridable), HasSubstr(c.help));
  }
  // The host's own decision, with the result each build gives.
  XLuaManager::PUBLIC_KEY = "BUILDKEY";
  EXPECT_EQ(XLuaManager::UseCommandLineKey("OTHER", "BUILDKEY", false), XLuaManager::CommandLineKey::Refused);
  EXPECT_EQ(XLuaManager::PUBLIC_KEY, "BUILDKEY");
  EXPECT_EQ(XLuaManager::UseCommandLineKey("OTHER", "", false), XLuaManager::CommandLineKey::Applied);
  EXPECT_EQ(XLuaManager::PUBLIC_KEY, "OTHER");

  // A file without a key: exit 2, the key unchanged.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ApplyLuaKeyOption(file + ".missing", "", false), std::optional<int>(2));
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("cannot read a public key"));
  EXPECT_EQ(XLuaManager::PUBLIC_KEY, "OTHER");
}

}  // namespace
}  // namespace yarv::testing
