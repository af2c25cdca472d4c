// Script exposure of the projector shadows: a script hands the renderers that cast them as a
// list (nil: none).
#include <optional>
#include <vector>

#include "assets/SceneShadow.h"
#include "core/Value.h"
#include "engine/Renderer.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

using SceneShadow::SceneShadowMgr;

// Nil and an empty list stay distinct: nil gives no list at all, an empty list gives a list
// without casters. Entries that hold no renderer are skipped, so three entries with a number among
// them give two casters.
std::optional<ShadowCasterList> CastersOf(const std::optional<std::vector<Value>>& list) {
  if (!list) return std::nullopt;
  ShadowCasterList out;
  for (const Value& v : *list)
    if (auto r = v.Get<engine::Ref<engine::Renderer>>()) out.push_back(*r);
  return out;
}

SceneShadowProjector* ProjectorInstance() { return SceneShadowProjector::Instance(); }
SceneShadowMgr* MgrInstance() { return SceneShadowMgr::Instance(); }

// The pointer handed on refers to a local list that ends with this call, so ShowShadow has to copy
// whatever it keeps.
void ProjectorShowShadow(SceneShadowProjector& p, std::optional<std::vector<Value>> casters, bool realTimeRefresh) {
  const auto list = CastersOf(casters);
  p.ShowShadow(list ? &*list : nullptr, realTimeRefresh);
}
void MgrShowShadow(SceneShadowMgr& m, std::optional<std::vector<Value>> casters) {
  const auto list = CastersOf(casters);
  m.ShowShadow(list ? &*list : nullptr);
}

// ShowShadow is bound through the free functions above because its own parameter is a pointer to a
// caster list; SetEnable needs no conversion and binds directly.
const engine::lua::Registration kSceneShadowExposed([] {
  lua::Class<SceneShadowProjector>("SceneShadowProjector")
      .Static<&ProjectorInstance>("Instance")
      .Method<&ProjectorShowShadow>("ShowShadow")
      .Method<&SceneShadowProjector::SetEnable>("SetEnable");
  lua::Class<SceneShadowMgr>("SceneShadow.SceneShadowMgr")
      .Static<&MgrInstance>("Instance")
      .Method<&MgrShowShadow>("ShowShadow")
      .Method<&SceneShadowMgr::SetEnable>("SetEnable");
});

}  // namespace
}  // namespace yarv
