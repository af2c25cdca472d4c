// Script exposure of the message-service rows of UIComponents.
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

const engine::lua::Registration kUIComponentsMessageExposed([] {
  // Extends the class name that the other expose files use. Scripts must spell
  // LoadNetAssetBudlesUI exactly as it stands, since the string is the name they look up.
  lua::Class<UIComponents>("UIComponents")
      .Static<&UIComponents::LoadNetAssetBudlesUI>("LoadNetAssetBudlesUI")
      .Static<&UIComponents::AddParticleMaskToObj>("AddParticleMaskToObj")
      .Static<&UIComponents::StringToVector3>("StringToVector3")
      .Static<&UIComponents::ClearHorizontalList>("ClearHorizontalList");
});

}  // namespace
}  // namespace yarv
