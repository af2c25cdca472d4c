/*
 * Renders cameras into textures that RawImages display. The two background widgets share
 * TextureOf, Show and Hide, which work on their common BGTextureCamera state: enabling finds the
 * camera object by name and connects the texture, disabling disconnects and releases it.
 * NewRawImage creates its own texture and connects it to a child named "Camera". CopyAnotherOne
 * makes a second view of that texture without a second camera, using a flag to hold back Init
 * while the copy is being created.
 */
#include "ui/widgets/visuals/RenderTextureWidgets.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateFields.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/Global.h"

namespace yarv {

YARV_REGISTER_TYPE(NewMainUIRenderTexture);
YARV_REGISTER_TYPE(NewRoleBGTextureCamera);
YARV_REGISTER_TYPE(NewRawImage);

namespace {

// Created on first request and then kept, so format matters only on the first call. Each widget
// passes the same format from its getter and from OnEnable, so it does not matter which of them
// runs first.
std::shared_ptr<engine::RenderTexture> TextureOf(BGTextureCamera& c, engine::RenderTexture::Format format) {
  if (!c.mTexture) {
    c.mTexture = std::make_shared<engine::RenderTexture>(512, 512, 24, format);
    c.mTexture->antiAliasing = 4;
    c.mTexture->wrapMode = engine::TextureWrapMode::Clamp;
    c.mTexture->filterMode = engine::FilterMode::Trilinear;
  }
  return c.mTexture;
}

void Show(BGTextureCamera& c, engine::Engine& engine, std::string_view name, bool activateOnFind,
          engine::RenderTexture::Format format) {
  if (!c.mCameraObj) {
    c.mCameraObj = engine::Ref<engine::SceneObject>(engine.Find(name));
    if (c.mCameraObj && activateOnFind) c.mCameraObj->SetActive(true);
  }
  engine::SceneObject* obj = c.mCameraObj.get();
  // When nothing was found the reference stays empty, and the next enable searches again.
  if (!obj) return;
  if (!c.mCamera) c.mCamera = engine::Ref<engine::Camera>(obj->GetComponent<engine::Camera>());
  engine::Camera* camera = c.mCamera.get();
  if (!camera) return;
  const std::shared_ptr<engine::RenderTexture> t = TextureOf(c, format);
  t->Create();
  // Set before the camera is enabled, because a camera without a target texture draws to the
  // screen.
  camera->targetTexture = t;
  obj->SetActive(true);
  if (engine::RawImage* raw = c.mRawImage.get()) {
    raw->SetTexture(t);
    raw->Object()->SetActive(true);
  }
  camera->SetEnabled(true);
}

void Hide(BGTextureCamera& c) {
  engine::SceneObject* obj = c.mCameraObj.get();
  engine::Camera* camera = c.mCamera.get();
  if (!obj || !camera) return;
  // The camera lets go of the texture before its memory is released. The texture object itself
  // stays in mTexture, and the Create call in Show allocates the memory again on the next enable.
  camera->targetTexture = nullptr;
  obj->SetActive(false);
  if (engine::RawImage* raw = c.mRawImage.get()) raw->Object()->SetActive(false);
  if (c.mTexture) c.mTexture->Release();
}

// The template fields of each class's TemplateFields().
template <class T>
bool RegisterBG() {
  engine::RegisterTemplateFields<T>(TypeRegistry::FullNameOf<T>());
  return true;
}
[[maybe_unused]] const bool kMainFields = RegisterBG<NewMainUIRenderTexture>();
[[maybe_unused]] const bool kRoleFields = RegisterBG<NewRoleBGTextureCamera>();
[[maybe_unused]] const bool kRawImageFields = RegisterBG<NewRawImage>();

// One flag for all NewRawImage widgets, raised only around the Instantiate call in CopyAnotherOne.
// It relies on everything running on one thread.
bool& Copying() {
  static bool copying = false;
  return copying;
}

}  // namespace

std::shared_ptr<engine::RenderTexture> NewMainUIRenderTexture::GetRenderTexture() {
  YARV_HOTFIX("NewMainUIRenderTexture.GetRenderTexture", this);
  return TextureOf(*this, engine::RenderTexture::Format::ARGB32);
}

void NewMainUIRenderTexture::OnEnable() {
  YARV_HOTFIX_VOID("NewMainUIRenderTexture.OnEnable", this);
  Show(*this, Object()->GetEngine(), kCameraName, false, engine::RenderTexture::Format::ARGB32);
}

void NewMainUIRenderTexture::OnDisable() {
  YARV_HOTFIX_VOID("NewMainUIRenderTexture.OnDisable", this);
  Hide(*this);
}

std::shared_ptr<engine::RenderTexture> NewRoleBGTextureCamera::GetRenderTexture() {
  YARV_HOTFIX("NewRoleBGTextureCamera.GetRenderTexture", this);
  return TextureOf(*this, engine::RenderTexture::Format::Default);
}

void NewRoleBGTextureCamera::OnEnable() {
  YARV_HOTFIX_VOID("NewRoleBGTextureCamera.OnEnable", this);
  Show(*this, Object()->GetEngine(), kCameraName, true, engine::RenderTexture::Format::Default);
}

void NewRoleBGTextureCamera::OnDisable() {
  YARV_HOTFIX_VOID("NewRoleBGTextureCamera.OnDisable", this);
  Hide(*this);
}

void NewRawImage::OnCreate() {
  YARV_HOTFIX_VOID("NewRawImage.OnCreate", this);
  // A copy must not set itself up here, or it would create a texture of its own before the shared
  // one is handed over.
  if (!Copying()) Init();
}

void NewRawImage::Init() {
  YARV_HOTFIX_VOID("NewRawImage.Init", this);
  if (isInited) return;
  // The mark is used up by this single call, which leaves the shared texture in place. isInited
  // stays false, so a further Init would run the full setup.
  if (isCopyFromAnotherOne) {
    isCopyFromAnotherOne = false;
    return;
  }
  if (!Object()) return;
  isInited = true;
  // Must come before the texture is created below, as the screen size replaces the one set on the
  // template.
  if (mIsScreenHW) RenderTextureSize = {Global::screenWidth, Global::screenHeight};
  rawImage = engine::Ref<engine::RawImage>(ComponentExtention::RequireComponent<engine::RawImage>(Object()));
  engine::Transform* child = GetTransform()->Find("Camera");
  rawCamera = engine::Ref<engine::Camera>(child ? child->Object()->GetComponent<engine::Camera>() : nullptr);
  // Without a "Camera" child the camera steps are skipped, and the image still gets its texture.
  if (engine::Camera* camera = rawCamera.get()) camera->clearFlags = engine::CameraClearFlags::SolidColor;
  renderTexture = std::make_shared<engine::RenderTexture>(static_cast<int32_t>(RenderTextureSize.x),
                                                          static_cast<int32_t>(RenderTextureSize.y), RenderTextureDepth);
  if (engine::RawImage* raw = rawImage.get()) raw->SetTexture(renderTexture);
  if (engine::Camera* camera = rawCamera.get()) camera->targetTexture = renderTexture;
}

engine::SceneObject* NewRawImage::CopyAnotherOne() {
  YARV_HOTFIX("NewRawImage.CopyAnotherOne", this);
  engine::SceneObject* self = Object();
  engine::SceneObject* copy = nullptr;
  if (self && !self->IsDestroyed()) {
    Copying() = true;
    copy = self->GetEngine().Instantiate(*self, GetTransform()->Parent());
    Copying() = false;
  }
  NewRawImage* widget = copy ? copy->GetComponent<NewRawImage>() : nullptr;
  if (!widget) {
    LogUtils::LogError("copy failed");
    return nullptr;
  }
  engine::Transform* t = copy->GetTransform();
  std::vector<engine::Transform*> children;
  // Collected first because detaching shrinks the child list: removing child 0 while counting up
  // would skip the one that moves into its place.
  for (size_t i = 0; i < t->ChildCount(); ++i) children.push_back(t->Child(i));
  for (engine::Transform* c : children) {
    // Detached at once, so the copy no longer has these children even if their destruction
    // completes later.
    c->SetParent(nullptr, false);
    self->GetEngine().Destroy(c->Object());
  }
  t->SetLocalScale(GetTransform()->LocalScale());
  t->SetLocalRotation(GetTransform()->LocalRotation());
  widget->isInited = false;
  widget->rawCamera = nullptr;
  // Needed before setRenderTexture, which puts the texture on rawImage and skips that step when
  // there is none.
  widget->rawImage = engine::Ref<engine::RawImage>(ComponentExtention::RequireComponent<engine::RawImage>(copy));
  widget->isCopyFromAnotherOne = true;
  // Both widgets now share ownership of one texture, so it lives until the last of them lets go.
  // The size passed is the source's own.
  widget->setRenderTexture(renderTexture, RenderTextureSize.x, RenderTextureSize.y);
  widget->Init();
  return copy;
}

void NewRawImage::setRenderTexture(std::shared_ptr<engine::RenderTexture> texture, float size_x, float size_y) {
  YARV_HOTFIX_VOID("NewRawImage.setRenderTexture", this, size_x, size_y);
  renderTexture = std::move(texture);
  if (renderTexture) {
    // Written to the texture object itself, so every widget sharing it is affected. Fractions are
    // cut off: 1280.7 becomes 1280.
    renderTexture->width = static_cast<int32_t>(size_x);
    renderTexture->height = static_cast<int32_t>(size_y);
  }
  if (engine::RawImage* raw = rawImage.get()) raw->SetTexture(renderTexture);
}

}  // namespace yarv
