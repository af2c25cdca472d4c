// Script exposure of the grey state, colour, tween and curve helpers and of the geometry, model,
// particle and scene helpers. The second form of PlayDoShakePosition is reached as
// PlayDoShakePositionWith.
#include <cstdint>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

// A namespace-scope object whose constructor receives the lambda during static initialisation, so
// nothing in this file has to be called by name. The two aliases exist because PlayDoShakePosition
// is overloaded: its bare address is ambiguous as a template argument, and the cast picks one
// form. Each alias must repeat the parameter list of its overload exactly; when a parameter is
// added or its type changes, the alias has to change as well, or the cast no longer compiles.
const engine::lua::Registration kUIComponentsGreyExposed([] {
  using ShakeConfigured = void (*)(engine::Transform*, engine::Delegate<engine::Transform*>);
  using ShakeWith = void (*)(engine::Transform*, float, const engine::Vec3&, int32_t,
                             engine::Delegate<engine::Transform*>);
  // The string is the name given to scripts, while the template argument is the C++ function
  // behind it. Renaming a method therefore leaves scripts working as long as the string stays, and
  // changing a string breaks the scripts that use it, so the unusual spellings are part of the
  // interface. The two shake forms need different strings, since a name alone cannot tell them
  // apart. The same class name is also registered for the text fields in
  // UIComponentsInputsExpose.cpp, so a new function belongs in one of the two tables, not both.
  // PreloadGray and RecorverImageFromGray are not in this table.
  lua::Class<UIComponents>("UIComponents")
      .Static<&UIComponents::GrayLoaded>("GrayLoaded")
      .Static<&UIComponents::ImageToGray>("ImageToGray")
      .Static<&UIComponents::GrayAllChild>("GrayAllChild")
      .Static<&UIComponents::SetToogleGrayEffect>("SetToogleGrayEffect")
      .Static<&UIComponents::HexToColor>("HexToColor")
      .Static<&UIComponents::SetHexColor>("SetHexColor")
      .Static<&UIComponents::SetGameObjectRGBA>("SetGameObjectRGBA")
      .Static<&UIComponents::SetAllChildGraphicAlpha>("SetAllChildGraphicAlpha")
      .Static<&UIComponents::SetTransparent>("SetTransparent")
      .Static<&UIComponents::SetCanvasGroupAlpha>("SetCanvasGroupAlpha")
      .Static<&UIComponents::SetImageEnable>("SetImageEnable")
      .Static<&UIComponents::PlayColorCurve>("PlayColorCurve")
      .Static<&UIComponents::SetTextGradientColor>("SetTextGradientColor")
      .Static<&UIComponents::SetGradientEnableValue>("SetGradientEnableValue")
      .Static<&UIComponents::PlayEularEffect>("PlayEularEffect")
      .Static<&UIComponents::DoZRotate>("DoZRotate")
      .Static<static_cast<ShakeConfigured>(&UIComponents::PlayDoShakePosition)>("PlayDoShakePosition")
      .Static<static_cast<ShakeWith>(&UIComponents::PlayDoShakePosition)>("PlayDoShakePositionWith")
      .Static<&UIComponents::TransformScale>("TransformScale")
      .Static<&UIComponents::TransformPosition>("TransformPosition")
      .Static<&UIComponents::TransformScaleTwo>("TransformScaleTwo")
      .Static<&UIComponents::SetAutoFillAmountValues>("SetAutoFillAmountValues")
      .Static<&UIComponents::SetBezierToPos>("SetBezierToPos")
      .Static<&UIComponents::InitBezier>("InitBezier")
      .Static<&UIComponents::StartMoveBezier>("StartMoveBezier")
      .Static<&UIComponents::ResetBezier>("ResetBezier")
      .Static<&UIComponents::TestLog>("TestLog")
      .Static<&UIComponents::IsConerIn>("IsConerIn")
      .Static<&UIComponents::GetDistance>("GetDistance")
      .Static<&UIComponents::ExchangePosition>("ExchangePosition")
      .Static<&UIComponents::WorldPointToScreePoint>("WorldPointToScreePoint")
      .Static<&UIComponents::CopyPosition>("CopyPosition")
      .Static<&UIComponents::SetFollow>("SetFollow")
      .Static<&UIComponents::SetLocalPositon>("SetLocalPositon")
      .Static<&UIComponents::LoadModel>("LoadModel")
      .Static<&UIComponents::ShowModel>("ShowModel")
      .Static<&UIComponents::ShowItemEquipModel>("ShowItemEquipModel")
      .Static<&UIComponents::ChangeItemEquipModel>("ChangeItemEquipModel")
      .Static<&UIComponents::LoadSpineToChild>("LoadSpineToChild")
      .Static<&UIComponents::ChangeSkeletonGraphic>("ChangeSkeletonGraphic")
      .Static<&UIComponents::playParticleEffect>("playParticleEffect")
      .Static<&UIComponents::SetParticleSystemScale>("SetParticleSystemScale")
      .Static<&UIComponents::SetHellowMaskTarget>("SetHellowMaskTarget")
      .Static<&UIComponents::mainCamera>("mainCamera")
      .Static<&UIComponents::SwitchSceneCamera>("SwitchSceneCamera")
      .Static<&UIComponents::SetRendererSortingOrderSortValue>("SetRendererSortingOrderSortValue")
      .Static<&UIComponents::SetRenderEnableState>("SetRenderEnableState")
      .Static<&UIComponents::ShowMask>("ShowMask")
      .Static<&UIComponents::SetRawImageByIndex>("SetRawImageByIndex")
      .Static<&UIComponents::InitImageBank>("InitImageBank")
      .Static<&UIComponents::SetImageNumber>("SetImageNumber")
      .Static<&UIComponents::SetCarouselImage>("SetCarouselImage")
      .Static<&UIComponents::GetDelaCreateItem>("GetDelaCreateItem")
      .Static<&UIComponents::AddDelaCreateItem>("AddDelaCreateItem")
      .Static<&UIComponents::SetGameObjectComponent>("SetGameObjectComponent")
      .Static<&UIComponents::GetTranComponent>("GetTranComponent");
});

}  // namespace
}  // namespace yarv
