// The Lua host over the real script bundle: "luascripts" packed with signed scripts and read
// through the asset-bundle manager.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/assets/AssetsFixture.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

// The field list is what lets a Lua row such as { ID = 3, Name = 'potion' } be converted to this
// struct by name.
struct Bag {
  int32_t ID = 0;
  std::string Name;
  static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(Bag, ID), ENGINE_LUA_FIELD(Bag, Name));
};

class XLuaBundleTest : public AssetsTest {};

TEST_F(XLuaBundleTest, ScriptsAndTablesComeFromTheLuascriptsBundle) {
  // Must be the partner of the key used by Signed and be set before the host is created, since
  // start-up already verifies LuaInit.
  XLuaManager::PUBLIC_KEY = TestPublicKey();
  Pack({Bundle("luascripts", {},
               {engine::PackedAsset::Text("LuaInit", Signed("order = 'bundle;' function Init() order = order .. 'Init;' end")),
                engine::PackedAsset::Text("ui_LoginUI", Signed("return 'login'")),
                engine::PackedAsset::Text("luasettings_bag", Signed("return { [3] = { ID = 3, Name = 'potion' } }")),
                engine::PackedAsset::Text("Unsigned", "return 'not signed at all, long enough to hold a signature ....."
                                                      "...................................................................'")})});
  // The asset manager has to be running before the host is created, because the host reads its
  // boot script from a bundle.
  ASSERT_TRUE(StartManager()->IsInitialized());
  XLuaManager* host = XLuaManager::Create(BootTransform());
  ASSERT_TRUE(host && host->m_init);
  ASSERT_TRUE(host->m_assetBundle);
  EXPECT_EQ(host->GlobalTable().Get<std::string>("order"), "bundle;Init;");
  // The slash becomes an underscore, the extension is dropped and letter case is ignored, so this
  // name finds "ui_LoginUI".
  EXPECT_EQ(host->LoadLuaFile("UI/LoginUI.lua"), std::optional<std::string>("return 'login'"));
  // The bare name "bag" is looked up as the asset "luasettings_bag", and the Lua key 3 becomes the
  // map key.
  auto bag = host->LoadLuaConfigFromLua<int32_t, Bag>("bag");
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->at(3).Name, "potion");
  // An unsigned script raises an error, while a name that is not in the bundle answers an empty
  // optional. Callers can tell the two apart.
  EXPECT_THROW(host->Require("Unsigned"), engine::lua::Error);
  EXPECT_FALSE(host->LoadLuaFile("Missing"));
}

// Scripts may ship compiled: a signed bytecode chunk runs as its text would, its errors keep the
// chunk's name and line, and a changed byte fails the signature as it does for text.
TEST_F(XLuaBundleTest, SignedBytecodeRunsAndKeepsItsLines) {
  XLuaManager::PUBLIC_KEY = TestPublicKey();
  std::string compiled, error;
  // The chunk name is fixed at compile time and travels inside the bytecode. It is what the error
  // message below reports.
  ASSERT_TRUE(luasign::CompileChunk("local M = {}\nfunction M.Twice(x) return 2 * x end\n"
                                    "function M.Fail() error('boom') end\nreturn M",
                                    "skills/Compiled", compiled, error))
      << error;
  // Confirms that the chunk really is binary, since the rest of the test would also pass with
  // plain text.
  ASSERT_EQ(compiled.substr(0, 4), std::string(LUA_SIGNATURE));
  std::string tampered = Signed(compiled);
  // The signature leads the file, so the last byte belongs to the bytecode. Flipping one bit of it
  // leaves the signature intact but no longer matching.
  tampered.back() = static_cast<char>(tampered.back() ^ 1);
  Pack({Bundle("luascripts", {},
               {engine::PackedAsset::Text("LuaInit", Signed("function Init() end")),
                engine::PackedAsset::Text("skills_Compiled", Signed(compiled)),
                engine::PackedAsset::Text("skills_Tampered", tampered)})});
  ASSERT_TRUE(StartManager()->IsInitialized());
  XLuaManager* host = XLuaManager::Create(BootTransform());
  ASSERT_TRUE(host && host->m_init);
  host->DoString("compiled = require('skills.Compiled')");
  auto r = host->DoString("return compiled.Twice(21)");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Get<int32_t>(), 42);
  try {
    host->DoString("compiled.Fail()");
    ADD_FAILURE() << "no error";
  } catch (const engine::lua::Error& e) {
    // Fail is defined on the third line of the source, so the ":3:" shows that line information
    // survived compiling.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("skills/Compiled:3: boom"));
  }
  EXPECT_THROW(host->Require("skills.Tampered"), engine::lua::Error);
}

}  // namespace
}  // namespace yarv::testing
