#include "tables/MoveDataCache.h"

#include <cmath>
#include <string>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateFields.h"

namespace yarv::DataBase {

YARV_REGISTER_TYPE(MoveDataCache);

namespace {

// A list of finite [x, y, z] points; `out` is written only when the whole list is sound.
bool ReadPoints(const engine::JsonValue& fields, const char* name, std::vector<engine::Vec3>& out, std::string& error) {
  const auto it = fields.find(name);
  if (it == fields.end()) return true;
  const std::string bad = std::string("JSON member '") + name + "' should be a list of [x, y, z]";
  if (!it->is_array() || it->size() > 10000) {
    error = bad;
    return false;
  }
  std::vector<engine::Vec3> points;
  points.reserve(it->size());
  for (const auto& p : *it) {
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
      error = bad;
      return false;
    }
    const engine::Vec3 v{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      error = bad;
      return false;
    }
    points.push_back(v);
  }
  out = std::move(points);
  return true;
}

// Scene fields: movePath and points.
bool LoadMoveDataCache(engine::Component& c, const engine::JsonValue& fields, std::string& error) {
  if (!fields.is_object()) return true;
  auto& cache = static_cast<MoveDataCache&>(c);
  std::vector<engine::Vec3> movePath = cache.movePath, points = cache.points;
  if (!ReadPoints(fields, "movePath", movePath, error) || !ReadPoints(fields, "points", points, error)) return false;
  cache.movePath = std::move(movePath);
  cache.points = std::move(points);
  return true;
}

[[maybe_unused]] const bool g_moveDataCacheRegistered = [] {
  engine::ComponentFactory::Register(std::string(MoveDataCache::kTypeName),
                                     [] { return engine::Component::Make<MoveDataCache>(); }, LoadMoveDataCache);
  engine::TemplateFieldRegistry::Declare(std::string(MoveDataCache::kTypeName),
                                         {engine::DeclaredMember<MoveDataCache>("movePath", &MoveDataCache::movePath),
                                          engine::DeclaredMember<MoveDataCache>("points", &MoveDataCache::points)});
  return true;
}();

}  // namespace

void MoveDataCache::OnDrawGizmos(IGizmoDrawer& drawer) {
  YARV_HOTFIX_VOID("MoveDataCache.OnDrawGizmos", this, &drawer);
  if (!showGizmos || movePath.empty()) return;
  const engine::Color previous = drawer.GetColor();
  drawer.SetColor(engine::Color{0, 1, 0, 1});
  for (const auto& p : movePath) drawer.DrawSphere(p, size);
  for (const auto& p : points) drawer.DrawSphere(p, size);
  drawer.SetColor(previous);
}

}  // namespace yarv::DataBase
