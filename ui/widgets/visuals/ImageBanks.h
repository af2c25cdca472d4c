#pragma once
// NewTexture2DBank shows one texture of a fixed list (set on the template) on the raw image of
// its own object, by index. NewBigTexture shows a large texture that lives in a bundle of its
// own, "bigtexture/" + the lower-cased name, holding one reference on that bundle while it
// exists. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class NewTexture2DBank : public engine::Cloneable<NewTexture2DBank, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewTexture2DBank";

  std::vector<std::shared_ptr<engine::Texture2D>> mTextures;
  bool mNeedNativeSize = false;
  engine::Ref<engine::RawImage> mRawImage;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mTextures", &NewTexture2DBank::mTextures),
                           engine::TemplateField("mNeedNativeSize", &NewTexture2DBank::mNeedNativeSize));
  }

  NewTexture2DBank() = default;
  NewTexture2DBank(const NewTexture2DBank& other)
      : Cloneable(other), mTextures(other.mTextures), mNeedNativeSize(other.mNeedNativeSize) {}

  // Takes the object's raw image, added when missing.
  void Init() override;
  // Shows mTextures[index] (resized to its native size when mNeedNativeSize); an index outside
  // the list or a missing raw image changes nothing.
  void SetRwaImageByIndex(int32_t index);
};

class NewBigTexture : public engine::Cloneable<NewBigTexture> {
 public:
  static constexpr std::string_view kTypeName = "NewBigTexture";
  static constexpr std::string_view kBundlePrefix = "bigtexture/";

  // The texture's name; lower-cased by Load.
  std::string TextureName;
  // The bundle whose reference this widget holds ("" for none).
  std::string m_assetBundleName;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("TextureName", &NewBigTexture::TextureName));
  }

  NewBigTexture() = default;
  NewBigTexture(const NewBigTexture& other) : Cloneable(other), TextureName(other.TextureName) {}

  // TextureName = name, then Load.
  void LoadBigTexture(const std::string& name);
  // Gives back the reference of the bundle loaded before, then loads the texture TextureName
  // from its bundle. Found: the object's image is destroyed at once and its raw image (added
  // when missing) shows the texture. Missing: the object is left as it was.
  void Load();

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void ReleaseBundle();
};

}  // namespace yarv
