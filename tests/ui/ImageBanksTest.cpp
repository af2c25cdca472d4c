/*
 * Checks the widgets that swap pictures and colours: banks that show one entry of a list, the big
 * background texture loaded from its own bundle, and text that turns grey and back. The bank tests
 * use textures and sprites made in memory and told apart by name, while the big texture test packs
 * real bundles and follows their reference counts through a change of picture and the destruction
 * of the object. The grey tests depend on order, since Init stores the colours that a later switch
 * back restores.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/AssetBundleManager.h"
#include "engine/AssetPacker.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "session/AttributeType.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/framework/EmptyRaycast.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/visuals/ImageBanks.h"
#include "ui/widgets/visuals/NewImageBank.h"
#include "ui/widgets/visuals/TextColorToGray.h"

namespace yarv::testing {
namespace {

using engine::PackedAsset;

class ImageBanksTest : public SpritesTest {
 protected:
  // Steps a frame before reading, so that a release which takes effect with the frame is counted.
  // A bundle without a unit gives 0, so 0 means unloaded as well as unreferenced.
  int BundleRefs(const std::string& bundle) {
    Step();
    auto unit = AssetBundleManager::Instance()->GetUnit(bundle);
    return unit ? unit->m_refCnt : 0;
  }
  // The name is all the checks look at; the texture carries no picture.
  static std::shared_ptr<engine::Texture2D> Texture(const std::string& name) {
    auto t = std::make_shared<engine::Texture2D>();
    t->SetName(name);
    return t;
  }
  static std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->SetName(name);
    return s;
  }
};

TEST_F(ImageBanksTest, BanksShowOnlyIndicesInsideTheirLists) {
  engine::Transform* rawObj = Node("Raw");
  auto* textures = rawObj->Object()->AddComponent<NewTexture2DBank>();
  textures->mTextures = {Texture("off"), Texture("on")};
  textures->Init();
  engine::Transform* imgObj = Node("Img");
  auto* sprites = imgObj->Object()->AddComponent<NewImageBank>();
  sprites->Sprites = {Sprite("off"), Sprite("on")};
  UIHelper helper;
  // Index 1 must come first: it shows "on", and the out-of-range 2 and -1 must then leave it
  // standing. In another order there would be no picture to keep.
  for (int32_t index : {1, 2, -1}) {
    textures->SetRwaImageByIndex(index);
    helper.SetImageByIndex(imgObj, index);
    auto* raw = rawObj->Object()->GetComponent<engine::RawImage>();
    auto* img = imgObj->Object()->GetComponent<engine::Image>();
    ASSERT_TRUE(raw && raw->texture) << index;
    ASSERT_TRUE(img && img->sprite) << index;
    EXPECT_EQ(raw->texture->Name(), "on") << index;
    EXPECT_EQ(img->sprite->Name(), "on") << index;
  }
  // An attribute type can choose the entry too; AT_Gold shows the first one, which also proves
  // that the bank still reacts after the rejected indices.
  helper.SetImageByIndex(imgObj, AttributeType::AT_Gold);
  EXPECT_EQ(imgObj->Object()->GetComponent<engine::Image>()->sprite->Name(), "off");
  EXPECT_TRUE(Errors().empty());
  // An object without a bank logs an error instead of failing silently.
  helper.SetImageByIndex(Node("NoBank"), 0);
  EXPECT_TRUE(ErrorLogged("can not find imagebank in this transform"));
}

TEST_F(ImageBanksTest, BigTextureLoadsTheLowerCasedNameAndHoldsOneBundle) {
  // Bundles and assets are packed under lower-case names, while the calls below pass mixed case.
  Pack({Bundle("bigtexture/herobg", {}, {PackedAsset::Texture("herobg", 64, 32)}),
        Bundle("bigtexture/shopbg", {}, {PackedAsset::Texture("shopbg", 64, 32)})});
  ASSERT_TRUE(StartManager()->IsInitialized());
  engine::Transform* bg = Node("Bg");
  bg->Object()->AddComponent<engine::Image>();
  UIHelper helper;

  // No such bundle is packed. The Image must survive, because it gives way to a RawImage only when
  // a texture was found.
  helper.LoadBigTexture(bg, "Missing");
  EXPECT_TRUE(bg->Object()->GetComponent<engine::Image>()) << "a missing texture keeps the image";
  EXPECT_FALSE(bg->Object()->GetComponent<engine::RawImage>());

  // The name is lowered before the path is built: "HeroBG" becomes "herobg" in the bundle
  // "bigtexture/herobg".
  helper.LoadBigTexture(bg, "HeroBG");
  auto* big = bg->Object()->GetComponent<NewBigTexture>();
  ASSERT_TRUE(big);
  EXPECT_EQ(big->TextureName, "herobg");
  EXPECT_EQ(big->m_assetBundleName, "bigtexture/herobg");
  EXPECT_FALSE(bg->Object()->GetComponent<engine::Image>());
  // The pointer is used again after the next load, which changes the texture on this same
  // component.
  auto* raw = bg->Object()->GetComponent<engine::RawImage>();
  ASSERT_TRUE(raw && raw->texture);
  EXPECT_EQ(raw->texture->Name(), "herobg");
  EXPECT_EQ(BundleRefs("bigtexture/herobg"), 1);

  helper.LoadBigTexture(bg, "shopBG");
  EXPECT_EQ(raw->texture->Name(), "shopbg");
  EXPECT_EQ(BundleRefs("bigtexture/herobg"), 0) << "the first bundle is given back";
  EXPECT_EQ(BundleRefs("bigtexture/shopbg"), 1);
  // Differs from the last call only in case, so it is the same name once lowered and must not add
  // a reference.
  helper.LoadBigTexture(bg, "shopbg");
  EXPECT_EQ(BundleRefs("bigtexture/shopbg"), 1) << "loading the same name again holds one reference";

  // Destroying the object gives back the last reference; without that the bundle would stay
  // loaded.
  E().DestroyImmediate(bg->Object());
  EXPECT_EQ(BundleRefs("bigtexture/shopbg"), 0);
}

TEST_F(ImageBanksTest, GreyTextRestoresTheColoursOfItsFirstInit) {
  engine::Transform* plain = Node("Plain");
  auto* text = plain->Object()->AddComponent<engine::Text>();
  // Red is the colour to remember. The blue set after the first Init is there to show that a
  // second Init does not overwrite it.
  text->SetColor({1, 0, 0, 1});
  auto* gray = plain->Object()->AddComponent<NewTextColorToGray>();
  gray->Init();
  text->SetColor({0, 0, 1, 1});
  gray->Init();  // once only: the first colour stays remembered
  gray->SetColorToGray(true);
  // Grey is 128 of 255, about 0.502 in each channel, hence the tolerance.
  EXPECT_NEAR(text->color.r, 128 / 255.0f, 1e-5);
  EXPECT_NEAR(text->color.g, 128 / 255.0f, 1e-5);
  gray->SetColorToGray(false);
  EXPECT_EQ(text->color, (engine::Color{1, 0, 0, 1}));

  engine::Transform* fancy = Node("Fancy");
  fancy->Object()->AddComponent<engine::Text>();
  // With a Gradient on the object, the grey goes into its two colours, each with a shade of its
  // own: 0xDC (220) on top and 0x80 (128) at the bottom.
  auto* gradient = fancy->Object()->AddComponent<Gradient>();
  gradient->topColor = {255, 200, 0, 255};
  gradient->bottomColor = {200, 0, 0, 255};
  auto* fancyGray = fancy->Object()->AddComponent<NewTextColorToGray>();
  fancyGray->Init();
  fancyGray->SetColorToGray(true);
  // Grey recolours the gradient and does not switch it off.
  EXPECT_TRUE(gradient->Enabled());
  EXPECT_EQ(gradient->topColor, (engine::Color32{0xDC, 0xDC, 0xDC, 255}));
  EXPECT_EQ(gradient->bottomColor, (engine::Color32{0x80, 0x80, 0x80, 255}));
  // Each end gets its own former colour back, so both are stored separately.
  fancyGray->SetColorToGray(false);
  EXPECT_EQ(gradient->topColor, (engine::Color32{255, 200, 0, 255}));
  EXPECT_EQ(gradient->bottomColor, (engine::Color32{200, 0, 0, 255}));
}

}  // namespace
}  // namespace yarv::testing
