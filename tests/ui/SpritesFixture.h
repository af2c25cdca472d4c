#pragma once
// Sprite bundles and the tables that names, colours and rewards read: each sprite path is a
// bundle of its own (the bundle manager's rule for ordinary paths) holding a template "X" with a
// sprite renderer and the sprite "X.sprite". The tables load empty; tests add their rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/AssetPacker.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {

class SpritesTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    IXLuaScriptBundle::TextAssets scripts = {{"LuaInit", Signed("")}};
    for (const char* t : {"avatar", "itemtemplateset", "cards", "qualitycolor", "currencyrescorce", "corner",
                          "cardshow", "description", "itemspecequip"})
      scripts.emplace_back(std::string("luasettings_") + t, Signed("return {}"));
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    XLuaManager::BundleOpener = [scripts](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(scripts);
    };
    ASSERT_TRUE(XLuaManager::Instance());
    ClearLog();  // the empty start-up script has no Init
  }

  // The sprite bundle of a load path (without a sprite renderer when `withSprite` is off).
  static engine::PackedBundle SpriteBundle(const std::string& path, bool withSprite = true) {
    std::string bundle, asset;
    EXPECT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) << path;
    engine::JsonValue comps = engine::JsonValue::array();
    if (withSprite)
      comps.push_back({{"type", "engine.SpriteRenderer"},
                       {"fields", {{"sprite", {{"bundle", bundle}, {"asset", asset + "_sprite"}}}}}});
    engine::JsonValue root{{"name", asset}, {"components", comps}};
    return Bundle(bundle, {}, {engine::PackedAsset::Template(asset, root), engine::PackedAsset::SpriteOf(asset + "_sprite", 20, 30)});
  }
  void PackSprites(const std::vector<std::string>& paths) {
    std::vector<engine::PackedBundle> bundles;
    for (const auto& p : paths) bundles.push_back(SpriteBundle(p));
    Pack(bundles);
    ASSERT_TRUE(StartManager()->IsInitialized());
  }
  // The bundle references of a path once the release queue has run.
  int Refs(const std::string& path) {
    Step();
    std::string bundle, asset;
    if (!AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) return -1;
    auto unit = AssetBundleManager::Instance()->GetUnit(bundle);
    return unit ? unit->m_refCnt : 0;
  }

  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // The name of the sprite the object's image shows ("" for none).
  static std::string Shown(engine::Transform* t) {
    auto* image = t ? t->Object()->GetComponent<engine::Image>() : nullptr;
    return image && image->overrideSprite ? image->overrideSprite->Name() : std::string();
  }

  static void ItemRow(int32_t id, const std::string& name, int32_t quality, const std::string& icon = {},
                      int32_t subType = 0) {
    auto row = std::make_shared<DataBase::ItemTemplateSet_LocalDataTable>();
    row->ID = id;
    row->Name = name;
    row->Quality = quality;
    row->IconUrl = icon;
    row->SubType = subType;
    (*DataBase::ItemTemplateSet::Instance()->m_cachedDataTable)[id] = row;
  }
  static void CardRow(int32_t id, const std::string& name, int32_t qualifications, const std::string& icon = {}) {
    auto row = std::make_shared<DataBase::cards_LocalDataTable>();
    row->ID = id;
    row->Name = name;
    row->Qualifications = qualifications;
    row->CardIcon = icon;
    (void)DataBase::cards::Instance()->GetData(0);  // the stepped load first
    (*DataBase::cards::Instance()->m_cachedDataTable)[id] = row;
  }
  static void QualityColor(const std::string& set, int32_t quality, const std::string& hex,
                           const std::string& address = {}, const std::string& effect = {}) {
    auto row = std::make_shared<DataBase::qualitycolor_LocalDataTable>();
    row->System = set;
    row->Quality = quality;
    row->HexColor = hex;
    row->Address = address;
    row->Effect = effect;
    (*DataBase::qualitycolor::Instance()->m_cachedDataTable)[set][quality] = row;
  }
};

}  // namespace yarv::testing
