// Scripts enter legacy handlers by name under ids of their choosing; the table of declared
// handlers is what the fuzz target walks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "legacy/WorldBossSystem.h"
#include "tests/legacy/LegacyFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;

// Enters handlers from Lua under ids the script picks, then delivers bodies under those ids to see
// whether the client's event fires. A second test walks the handler table itself, looking each row
// up again by name. Registration has to come before delivery, since a body under an id not yet
// entered is dropped.
class LegacyRegistrationTest : public testing::LegacyClientTest {};

TEST_F(LegacyRegistrationTest, AScriptEntersAHandlerByNameIntoTheLiveClient) {
  std::vector<int32_t> hp;
  LegacyEvent<LegacyClient::PSyncWorldBossHP>(*client).Add(
      LegacyClient::PSyncWorldBossHP::Event::Handler::Lambda([&](const int32_t& v) { hp.push_back(v); }));
  Deliver(62000, ByteWriter().Int32(5));  // not entered yet: dropped
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  const auto got = env.DoString<Value>(R"(
      return yarv.LegacyHandlers.Register(62000, "onSyncWorldBossHP"),
             yarv.LegacyHandlers.Register(62001, "onNoSuchThing")
  )", "register");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Get<bool>(), true);
  EXPECT_EQ(got[1].Get<bool>(), false);
  // The one error belongs to the unknown name; the body dropped earlier logs none.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("onNoSuchThing"), std::string::npos);
  Deliver(62000, ByteWriter().Int32(-7));
  EXPECT_EQ(hp, (std::vector<int32_t>{-7}));
  // The count is 1 although two bodies came in under this id, so a dropped body is not counted as
  // dispatched.
  EXPECT_EQ(client->DispatchedReplies().at(62000), 1u);
}

TEST_F(LegacyRegistrationTest, TheTableNamesEveryHandlerOnce) {
  std::set<std::string_view> names;
  for (const LegacyHandlerRow& row : LegacyHandlers::All()) {
    EXPECT_TRUE(names.insert(row.Name).second) << row.Name;
    // Comparing addresses requires Find to answer the table's own row, not a copy.
    EXPECT_EQ(LegacyHandlers::Find(row.Name), &row);
    EXPECT_NE(row.Dispatch, nullptr);
  }
  EXPECT_GE(names.size(), 15u);
  EXPECT_EQ(LegacyHandlers::Find("OnGetWorldBossInfo"), nullptr) << "handlers go by their own name";
}

}  // namespace
}  // namespace yarv
