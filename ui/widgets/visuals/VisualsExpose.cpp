// Script exposure of the picture widgets.
#include "frame/LuaValue.h"
#include "ui/widgets/visuals/Billboard.h"
#include "ui/widgets/visuals/NewImageBank.h"
#include "ui/widgets/visuals/RenderTextureWidgets.h"
#include "ui/widgets/visuals/SmartImage.h"

namespace yarv {
namespace {

// Binds six picture widget classes to Lua by handing a capture-less lambda to a namespace-scope
// constant, so the constant's initialization delivers the bindings and no function here has to be
// called. Each chain pairs a C++ member pointer with the string given as its script name. The
// constant has internal linkage, so other source files cannot refer to it by name.
const engine::lua::Registration kVisualsExposed([] {
  // The cast selects the ReadyImage overload that takes one string and returns void; changing that
  // signature stops this line compiling.
  lua::Class<SmartImage>("SmartImage")
      .Method<static_cast<void (SmartImage::*)(const std::string&)>(&SmartImage::ReadyImage)>("ReadyImage")
      .Method<&SmartImage::LoadImage>("LoadImage")
      .Static<&SmartImage::IsAllReady>("IsAllReady")
      .Field<&SmartImage::waitLoadImageMd5FileName>("waitLoadImageMd5FileName");
  lua::Class<NewImageBank>("NewImageBank")
      .Method<&NewImageBank::Init>("Init")
      .Method<&NewImageBank::SetImageByIndex>("SetImageByIndex")
      .Field<&NewImageBank::needNativeSize>("needNativeSize");
  // AddElement is likewise pinned to the overload taking a Value and a string and returning
  // int32_t.
  lua::Class<Billboard>("Billboard")
      .Method<static_cast<int32_t (Billboard::*)(Value, const std::string&)>(&Billboard::AddElement)>("AddElement")
      .Method<&Billboard::GetDataValue>("GetDataValue")
      .Method<&Billboard::SetOnClickCallBack>("SetOnClickCallBack")
      .Method<&Billboard::ClearData>("ClearData")
      .Method<&Billboard::OnToRight>("OnToRight")
      .Method<&Billboard::OnToLeft>("OnToLeft")
      .Method<&Billboard::Refresh>("Refresh")
      .Field<&Billboard::AutoChangeSecond>("AutoChangeSecond")
      .Field<&Billboard::loopDrag>("loopDrag")
      .Field<&Billboard::mCurrentSelectKey>("mCurrentSelectKey");
  lua::Class<NewMainUIRenderTexture>("NewMainUIRenderTexture")
      .Method<&NewMainUIRenderTexture::GetRenderTexture>("GetRenderTexture");
  lua::Class<NewRoleBGTextureCamera>("NewRoleBGTextureCamera")
      .Method<&NewRoleBGTextureCamera::GetRenderTexture>("GetRenderTexture");
  // Renaming a C++ member means updating its pointer here, while the quoted name can stay
  // unchanged.
  lua::Class<NewRawImage>("NewRawImage")
      .Method<&NewRawImage::Init>("Init")
      .Method<&NewRawImage::CopyAnotherOne>("CopyAnotherOne")
      .Field<&NewRawImage::mIsScreenHW>("mIsScreenHW");
});

}  // namespace
}  // namespace yarv
