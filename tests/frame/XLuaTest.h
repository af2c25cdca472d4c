#pragma once
// Fixture of the Lua host tests: scripts signed with the test key (tests/data/lua) in an
// in-memory bundle, the host's key set to the test key, and helpers for the hot-fix file and
// loose script files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "engine/Paths.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tests/support/ClientTest.h"
#include "tools/luasign/LuaSign.h"

namespace yarv::testing {

inline std::string LuaTestData(const std::string& name) {
  const char* root = std::getenv("YARV_TEST_DATA");
  std::string path = std::string(root ? root : "tests/data") + "/lua/" + name;
  std::string bytes, error;
  if (!engine::Paths::ReadAllBytes(path, bytes, error)) ADD_FAILURE() << "missing test data " << path << ": " << error;
  return bytes;
}

inline std::string TestPublicKey() {
  std::string t = LuaTestData("TEST_ONLY_public_key.txt");
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t;
}

// The test key pair (a test key: its private half is in the repository).
inline EVP_PKEY* TestPrivateKey() {
  static luasign::Key key = luasign::ReadPrivateKeyPem(LuaTestData("TEST_ONLY_private_key.pem"));
  return key.get();
}

inline std::string Signed(std::string_view chunk) { return luasign::SignChunk(TestPrivateKey(), chunk); }

class XLuaTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    XLuaManager::BundleOpener = [this](const std::string& name) -> std::unique_ptr<IXLuaScriptBundle> {
      openedBundle = name;
      if (!bundleAvailable) return nullptr;
      auto b = std::make_unique<XLuaMemoryBundle>(assets);
      bundle = b.get();
      return b;
    };
    AddScript("LuaInit", "order = (order or '') .. 'init;'");
  }

  // A bundle asset of signed script bytes (named as the bundle names it: without ".bytes").
  void AddAsset(const std::string& assetName, std::string bytes) {
    for (auto& a : assets) {
      if (a.first == assetName) {
        a.second = std::move(bytes);
        return;
      }
    }
    assets.emplace_back(assetName, std::move(bytes));
  }
  void AddScript(const std::string& assetName, std::string_view chunk) { AddAsset(assetName, Signed(chunk)); }

  void WriteHotFix(const std::string& bytes) {
    std::string error;
    const std::string path = engine::Paths::Combine(E().App().persistentDataPath, XLuaManager::HOTFIX_FILE);
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(path, bytes, error)) << error;
  }

  XLuaManager* Host() { return XLuaManager::Instance(); }

  // A fresh engine and fresh class-wide state, for one more start-up in the same test.
  void Fresh() {
    RestartEngine();
    ResetStatics();
    hotfix::ClearAll();
    std::string keep = TestPublicKey();
    XLuaManager::PUBLIC_KEY = keep;
    auto opener = [this](const std::string& name) -> std::unique_ptr<IXLuaScriptBundle> {
      openedBundle = name;
      auto b = std::make_unique<XLuaMemoryBundle>(assets);
      bundle = b.get();
      return b;
    };
    XLuaManager::BundleOpener = opener;
  }
  bool AnyError(const std::string& part) {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  std::string GlobalText(const std::string& name) {
    return Host()->GlobalTable().TryGet<std::string>(name).value_or("");
  }

  IXLuaScriptBundle::TextAssets assets;
  bool bundleAvailable = true;
  XLuaMemoryBundle* bundle = nullptr;
  std::string openedBundle;
};

}  // namespace yarv::testing
