/*
 * Puts textures on raw images, either picked from a preset list or loaded by name from a bundle.
 * The list widget needs Init first, because that finds the raw image the index call draws on. The
 * big texture widget passes each load through ReleaseBundle, and m_assetBundleName carries the
 * held reference from one load to the next or to destruction.
 */
#include "ui/widgets/visuals/ImageBanks.h"

#include <cctype>

#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(NewTexture2DBank);
YARV_REGISTER_TEMPLATE_COMPONENT(NewBigTexture);

void NewTexture2DBank::Init() {
  YARV_HOTFIX_VOID("NewTexture2DBank.Init", this);
  if (!Object()) return;
  mRawImage = engine::Ref<engine::RawImage>(ComponentExtention::RequireComponent<engine::RawImage>(Object()));
}

void NewTexture2DBank::SetRwaImageByIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewTexture2DBank.SetRwaImageByIndex", this, index);
  engine::RawImage* raw = mRawImage.get();
  // The negative test must precede the cast to size_t. A call made before Init ends here too, with
  // the same message.
  if (index < 0 || static_cast<size_t>(index) >= mTextures.size() || !raw) {
    LogUtils::Log("the index is out of range when you set image by index");
    return;
  }
  raw->SetTexture(mTextures[static_cast<size_t>(index)]);
  // Comes after SetTexture so that the size is taken from the new texture.
  if (mNeedNativeSize) raw->SetNativeSize();
}

void NewBigTexture::OnCreate() {
  YARV_HOTFIX_VOID("NewBigTexture.OnCreate", this);
  if (!TextureName.empty()) Load();
}

void NewBigTexture::OnDestroyed() {
  YARV_HOTFIX_VOID("NewBigTexture.OnDestroyed", this);
  ReleaseBundle();
}

void NewBigTexture::LoadBigTexture(const std::string& name) {
  YARV_HOTFIX_VOID("NewBigTexture.LoadBigTexture", this, name);
  TextureName = name;
  Load();
}

void NewBigTexture::ReleaseBundle() {
  YARV_HOTFIX_VOID("NewBigTexture.ReleaseBundle", this);
  if (m_assetBundleName.empty()) return;
  const std::string bundle = std::move(m_assetBundleName);
  // A moved-from string has unspecified content; clearing it makes a second release return early.
  m_assetBundleName.clear();
  // During shutdown the manager may be gone already; the name is then just forgotten.
  if (YarvGame::ResourceLoadManager::Inited() && !YarvGame::ResourceLoadManager::Destroyed())
    YarvGame::ResourceLoadManager::Instance()->UnloadBundle(bundle);
}

void NewBigTexture::Load() {
  YARV_HOTFIX_VOID("NewBigTexture.Load", this);
  if (!Object()) return;
  // Changes TextureName itself: "Map_A" becomes "map_a" and its bundle "bigtexture/map_a". The
  // unsigned cast keeps tolower defined for bytes above 127.
  for (char& c : TextureName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The reference of a texture loaded before goes back first: one widget holds one bundle.
  ReleaseBundle();
  m_assetBundleName = std::string(kBundlePrefix) + TextureName;
  auto texture = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::Texture2D>(m_assetBundleName,
                                                                                           TextureName, false);
  if (!texture) return;
  // Runs only once a texture was found, and removes the image before a raw image is added to the
  // same object.
  if (auto* image = Object()->GetComponent<engine::Image>()) Object()->GetEngine().DestroyImmediate(image);
  ComponentExtention::RequireComponent<engine::RawImage>(Object())->SetTexture(std::move(texture));
}

}  // namespace yarv
