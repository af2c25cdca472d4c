#pragma once
// Cameras that draw into render textures shown by raw image elements. The background cameras
// (the scene objects "MainUIBGTextureCamera" and "RoleBGTextureCamera", found by name when not
// set) draw into a 512 x 512 texture made on first use while the component is enabled; the
// texture's memory is released when it is disabled. NewRawImage draws the camera of its child
// "Camera" into a texture of its own; its copies show that same texture and own no camera.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/TemplateRef.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

// What both background cameras keep. Their templates may set mRawImage (a component reference,
// engine/TemplateRef.h) and mCameraObj (an object reference, engine/TemplateObjectFields.h).
struct BGTextureCamera {
  engine::TemplateRef<engine::RawImage> mRawImage;
  engine::Ref<engine::SceneObject> mCameraObj;
  engine::Ref<engine::Camera> mCamera;
  std::shared_ptr<engine::RenderTexture> mTexture;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mRawImage", &BGTextureCamera::mRawImage),
                           engine::TemplateField("mCameraObj", &BGTextureCamera::mCameraObj));
  }
};

class NewMainUIRenderTexture : public engine::Cloneable<NewMainUIRenderTexture, BaseNewComponent>, public BGTextureCamera {
 public:
  static constexpr std::string_view kTypeName = "NewMainUIRenderTexture";
  static constexpr std::string_view kCameraName = "MainUIBGTextureCamera";

  // The texture, made on the first call (ARGB32).
  std::shared_ptr<engine::RenderTexture> GetRenderTexture();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class NewRoleBGTextureCamera : public engine::Cloneable<NewRoleBGTextureCamera>, public BGTextureCamera {
 public:
  static constexpr std::string_view kTypeName = "NewRoleBGTextureCamera";
  static constexpr std::string_view kCameraName = "RoleBGTextureCamera";

  // The texture, made on the first call (the default format).
  std::shared_ptr<engine::RenderTexture> GetRenderTexture();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class NewRawImage : public engine::Cloneable<NewRawImage, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewRawImage";

  engine::Vec2 RenderTextureSize{512, 512};
  int32_t RenderTextureDepth = 24;
  bool mIsScreenHW = false;  // the texture is the screen's size (Global::screenWidth x screenHeight)
  bool isCopyFromAnotherOne = false;
  engine::Ref<engine::RawImage> rawImage;
  engine::Ref<engine::Camera> rawCamera;
  std::shared_ptr<engine::RenderTexture> renderTexture;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("RenderTextureSize", &NewRawImage::RenderTextureSize),
                           engine::TemplateField("RenderTextureDepth", &NewRawImage::RenderTextureDepth),
                           engine::TemplateField("mIsScreenHW", &NewRawImage::mIsScreenHW),
                           engine::TemplateField("isCopyFromAnotherOne", &NewRawImage::isCopyFromAnotherOne),
                           engine::TemplateField("rawImage", &NewRawImage::rawImage),
                           engine::TemplateField("rawCamera", &NewRawImage::rawCamera));
  }

  // Once: takes the raw image element (added when missing) and the camera of the child
  // "Camera", and makes the texture both use. A copy clears its mark and makes nothing.
  void Init() override;
  // A copy of the object beside it, without children, showing this widget's texture; null
  // (logged "copy failed") when the object cannot be copied.
  engine::SceneObject* CopyAnotherOne();
  // Makes `texture` the widget's (shown by its raw image element) at the given size.
  void setRenderTexture(std::shared_ptr<engine::RenderTexture> texture, float size_x, float size_y);

 protected:
  void OnCreate() override;
};

}  // namespace yarv
