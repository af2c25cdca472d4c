// The Lua host over the real script bundle: "luascripts" packed with signed scripts and read
// through the asset-bundle manager.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/assets/AssetsFixture.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

struct Bag {
  int32_t ID = 0;
  std::string Name;
  static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(Bag, ID), ENGINE_LUA_FIELD(Bag, Name));
};

class XLuaBundleTest : public AssetsTest {};

TEST_F(XLuaBundleTest, ScriptsAndTablesComeFromTheLuascriptsBundle) {
  XLuaManager::PUBLIC_KEY = TestPublicKey();
  Pack({Bundle("luascripts", {},
               {engine::PackedAsset::Text("LuaInit", Signed("order = 'bundle;' function Init() order = order .. 'Init;' end")),
                engine::PackedAsset::Text("ui_LoginUI", Signed("return 'login'")),
                engine::PackedAsset::Text("luasettings_bag", Signed("return { [3] = { ID = 3, Name = 'potion' } }")),
                engine::PackedAsset::Text("Unsigned", "return 'not signed at all, long enough to hold a signature ....."
                                                      "...................................................................'")})});
  ASSERT_TRUE(StartManager()->IsInitialized());
  XLuaManager* host = XLuaManager::Create(BootTransform());
  ASSERT_TRUE(host && host->m_init);
  ASSERT_TRUE(host->m_assetBundle);
  EXPECT_EQ(host->GlobalTable().Get<std::string>("order"), "bundle;Init;");
  EXPECT_EQ(host->LoadLuaFile("UI/LoginUI.lua"), std::optional<std::string>("return 'login'"));
  auto bag = host->LoadLuaConfigFromLua<int32_t, Bag>("bag");
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->at(3).Name, "potion");
  EXPECT_THROW(host->Require("Unsigned"), engine::lua::Error);
  EXPECT_FALSE(host->LoadLuaFile("Missing"));
}

}  // namespace
}  // namespace yarv::testing
