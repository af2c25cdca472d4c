// The image bank's sprites and native-size flag as template fields.
#include <gtest/gtest.h>

#include <string>

#include "assets/TemplateComponents.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/SpriteManager.h"
#include "ui/widgets/visuals/NewImageBank.h"

namespace yarv::testing {
namespace {

// Builds an image bank from JSON, as a packed template would describe it, with sprites that come
// from bundles.
class ImageBankTemplateTest : public SpritesTest {
 protected:
  // Wraps the fields into a template of one object with one component. A template that does not
  // parse fails the test with the parser's message and gives null, so callers assert the result
  // before using it.
  engine::SceneObject* Build(const engine::JsonValue& fields) {
    const engine::JsonValue root{{"name", "Dots"}, {"components", {{{"type", "NewImageBank"}, {"fields", fields}}}}};
    std::string error;
    auto tpl = engine::ObjectTemplate::FromJson("Dots", root.dump(), error);
    EXPECT_TRUE(tpl) << error;
    return tpl ? engine::Instantiate(*tpl) : nullptr;
  }
  // Turns a resource path into the bundle and asset pair a template stores; the sprite goes by the
  // asset's name plus `_sprite`.
  static engine::JsonValue SpriteRef(const std::string& path) {
    std::string bundle, asset;
    EXPECT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset));
    return {{"bundle", bundle}, {"asset", asset + "_sprite"}};
  }
};

TEST_F(ImageBankTemplateTest, SpritesComeFromTheTemplateAndABadReferenceKeepsTheDefaults) {
  UseTypeRegistryForTemplates();
  PackSprites({"icons/off", "icons/on"});
  // Both sprites are loaded before a template refers to them.
  for (const char* p : {"icons/off", "icons/on"}) ASSERT_TRUE(SpriteManager::Instance()->LoadResourceSync(p));
  engine::SceneObject* dots =
      Build({{"Sprites", {SpriteRef("icons/off"), SpriteRef("icons/on")}}, {"needNativeSize", true}});
  ASSERT_TRUE(dots);
  auto* bank = dots->GetComponent<NewImageBank>();
  ASSERT_TRUE(bank);
  ASSERT_EQ(bank->Sprites.size(), 2u);
  EXPECT_TRUE(bank->needNativeSize);
  bank->SetImageByIndex(1);
  EXPECT_EQ(dots->GetComponent<engine::Image>()->sprite, bank->Sprites[1]);
  EXPECT_TRUE(Errors().empty()) << Errors().front();

  // The second entry names a bundle that was not packed. One bad entry drops the whole list, the
  // good first sprite included.
  engine::SceneObject* bad = Build({{"Sprites", {SpriteRef("icons/off"), {{"bundle", "icons/none"}, {"asset", "x"}}}}});
  ASSERT_TRUE(bad);
  ASSERT_TRUE(bad->GetComponent<NewImageBank>());
  EXPECT_TRUE(bad->GetComponent<NewImageBank>()->Sprites.empty());
  ASSERT_EQ(Errors().size(), 1u);
  // The message names the failing element, counted from zero.
  EXPECT_NE(Errors()[0].find("Sprites[1]"), std::string::npos) << Errors()[0];
}

}  // namespace
}  // namespace yarv::testing
