#include "assets/UvMapper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "assets/FastHull.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateFields.h"

namespace yarv {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

YARV_REGISTER_TYPE(WorldUvMapper);
YARV_REGISTER_TYPE(TargetUvMapper);

namespace {

bool ReadVec2(const engine::JsonValue& fields, const char* key, Vec2& out, std::string& error) {
  auto it = fields.find(key);
  if (it == fields.end()) return true;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    error = std::string("JSON member '") + key + "' should be [x, y]";
    return false;
  }
  out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  return true;
}

[[maybe_unused]] const bool g_uvMapperRegistered = [] {
  engine::ComponentFactory::Register(
      std::string(WorldUvMapper::kTypeName), [] { return engine::Component::Make<WorldUvMapper>(); },
      [](engine::Component& c, const engine::JsonValue& fields, std::string& error) {
        if (!fields.is_object()) return true;
        auto& m = static_cast<WorldUvMapper&>(c);
        Vec2 scale = m.scale;
        if (!ReadVec2(fields, "scale", scale, error)) return false;
        m.scale = scale;
        return true;
      });
  engine::ComponentFactory::Register(
      std::string(TargetUvMapper::kTypeName), [] { return engine::Component::Make<TargetUvMapper>(); },
      [](engine::Component& c, const engine::JsonValue& fields, std::string& error) {
        if (!fields.is_object()) return true;
        auto& m = static_cast<TargetUvMapper&>(c);
        Vec2 start = m.targetStart, size = m.targetSize;
        bool square = m.square, centered = m.centerMeshOrigo;
        if (!ReadVec2(fields, "targetStart", start, error) || !ReadVec2(fields, "targetSize", size, error) ||
            !engine::ReadMember(fields, "square", square, error) ||
            !engine::ReadMember(fields, "centerMeshOrigo", centered, error))
          return false;
        m.targetStart = start;
        m.targetSize = size;
        m.square = square;
        m.centerMeshOrigo = centered;
        return true;
      });
  engine::TemplateFieldRegistry::Declare(std::string(WorldUvMapper::kTypeName),
                                         {engine::DeclaredMember<WorldUvMapper>("scale", &WorldUvMapper::scale)});
  engine::TemplateFieldRegistry::Declare(
      std::string(TargetUvMapper::kTypeName),
      {engine::DeclaredMember<TargetUvMapper>("targetStart", &TargetUvMapper::targetStart),
       engine::DeclaredMember<TargetUvMapper>("targetSize", &TargetUvMapper::targetSize),
       engine::DeclaredMember<TargetUvMapper>("square", &TargetUvMapper::square),
       engine::DeclaredMember<TargetUvMapper>("centerMeshOrigo", &TargetUvMapper::centerMeshOrigo)});
  return true;
}();

}  // namespace

void UvMapper::Project(const Container::BestList<Vec3>* points, Vec3 planeNormal, Container::BestList<Vec4>* tangentsA,
                       Container::BestList<Vec4>* tangentsB, Container::BestList<Vec2>* uvsA) {
  YARV_HOTFIX_VOID("UvMapper.Project", this, points, planeNormal, tangentsA, tangentsB, uvsA);
  Vec3 u = Vec3::Cross(planeNormal, {0, 1, 0});
  if (u == Vec3::Zero()) u = Vec3::Cross(planeNormal, {0, 0, 1});
  Vec3 v = Vec3::Cross(u, planeNormal);
  u = ShatterMath::Normalize(u);
  v = ShatterMath::Normalize(v);
  tangentsA->Clear();
  tangentsB->Clear();
  uvsA->Clear();
  for (int32_t i = 0; i < points->Count(); ++i) {
    const Vec3 q = (*points)[i];
    tangentsA->Add({u.x, u.y, u.z, 1});
    tangentsB->Add({u.x, u.y, u.z, -1});
    uvsA->Add({Vec3::Dot(q, u), Vec3::Dot(q, v)});
  }
}

void WorldUvMapper::Map(const Container::BestList<Vec3>* points, Vec3 planeNormal, Container::BestList<Vec4>* tangentsA,
                        Container::BestList<Vec4>* tangentsB, Container::BestList<Vec2>* uvsA,
                        Container::BestList<Vec2>* uvsB) {
  YARV_HOTFIX_VOID("WorldUvMapper.Map", this, points, planeNormal, tangentsA, tangentsB, uvsA, uvsB);
  Project(points, planeNormal, tangentsA, tangentsB, uvsA);
  uvsB->Clear();
  const int32_t n = uvsA->Count();
  if (n == 0) return;
  Vec2 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  for (int32_t i = 0; i < n; ++i) lo = {std::min(lo.x, (*uvsA)[i].x), std::min(lo.y, (*uvsA)[i].y)};
  for (int32_t i = 0; i < n; ++i) {
    const Vec2 c = (*uvsA)[i] - lo;
    (*uvsA)[i] = {c.x * scale.x, c.y * scale.y};
    uvsB->Add((*uvsA)[i]);
  }
}

void TargetUvMapper::Map(const Container::BestList<Vec3>* points, Vec3 planeNormal, Container::BestList<Vec4>* tangentsA,
                         Container::BestList<Vec4>* tangentsB, Container::BestList<Vec2>* uvsA,
                         Container::BestList<Vec2>* uvsB) {
  YARV_HOTFIX_VOID("TargetUvMapper.Map", this, points, planeNormal, tangentsA, tangentsB, uvsA, uvsB);
  Project(points, planeNormal, tangentsA, tangentsB, uvsA);
  uvsB->Clear();
  const int32_t n = uvsA->Count();
  if (n == 0) return;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Vec2 lo{kInf, kInf}, hi{-kInf, -kInf};
  for (int32_t i = 0; i < n; ++i) {
    const Vec2 c = (*uvsA)[i];
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  if (square) {
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    if (w < h) {
      lo.x -= (h - w) * 0.5f;
      hi.x += (h - w) * 0.5f;
    } else {
      lo.y -= (w - h) * 0.5f;
      hi.y += (w - h) * 0.5f;
    }
  }
  if (centerMeshOrigo) {
    const float ex = std::max(std::fabs(lo.x), std::fabs(hi.x));
    const float ey = std::max(std::fabs(lo.y), std::fabs(hi.y));
    lo = {-ex, -ey};
    hi = {ex, ey};
  }
  const Vec2 size = hi - lo;
  for (int32_t i = 0; i < n; ++i) {
    const Vec2 c = (*uvsA)[i] - lo;
    // A box without extent along an axis maps every point to the rectangle's start there.
    const Vec2 unit{size.x > 0 ? c.x / size.x : 0, size.y > 0 ? c.y / size.y : 0};
    (*uvsA)[i] = {targetStart.x + targetSize.x * unit.x, targetStart.y + targetSize.y * unit.y};
    uvsB->Add((*uvsA)[i]);
  }
}

}  // namespace yarv
