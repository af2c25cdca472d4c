#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {

std::optional<RaycastHit> CastIgnoring(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask,
                                       const SceneObject* ignore) {
  Engine* e = Engine::TryCurrent();
  const float len = direction.Magnitude();
  if (!e || !(len > 0) || !(maxDistance >= 0)) return std::nullopt;
  const Vec3 dir = direction / len;
  std::optional<RaycastHit> best;
  for (Collider* c : e->FindObjectsOfType<Collider>()) {
    if (!c->Enabled() || c->Object() == ignore || !Physics::InMask(c->Object()->Layer(), layerMask)) continue;
    Vec3 n;
    const auto t = c->Raycast(origin, dir, maxDistance, &n);
    if (t && (!best || *t < best->distance)) best = RaycastHit{origin + dir * *t, n, *t, Ref<Collider>(c)};
  }
  return best;
}

}  // namespace

namespace {

// A ray against a box along the world axes (centre c, half size h); a ray that starts inside
// does not hit.
std::optional<float> RayBox(Vec3 o, Vec3 d, Vec3 c, Vec3 h, float maxDistance, Vec3* hitNormal) {
  const float lo[3] = {c.x - h.x, c.y - h.y, c.z - h.z};
  const float hi[3] = {c.x + h.x, c.y + h.y, c.z + h.z};
  const float oo[3] = {o.x, o.y, o.z};
  const float dd[3] = {d.x, d.y, d.z};
  bool inside = true;
  for (int i = 0; i < 3; ++i)
    if (oo[i] < lo[i] || oo[i] > hi[i]) inside = false;
  if (inside) return std::nullopt;
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (dd[i] == 0) {
      if (oo[i] < lo[i] || oo[i] > hi[i]) return std::nullopt;
      continue;
    }
    float t1 = (lo[i] - oo[i]) / dd[i], t2 = (hi[i] - oo[i]) / dd[i];
    float s = -1;  // entering through the lower face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
  }
  if (axis < 0 || tmin > tmax || tmin < 0 || tmin > maxDistance) return std::nullopt;
  if (hitNormal) {
    Vec3 n;
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    *hitNormal = n;
  }
  return tmin;
}

}  // namespace

Vec3 Collider::WorldCenter() const {
  const Transform* t = GetTransform();
  return (t ? t->Position() : Vec3::Zero()) + center;
}

std::optional<float> Collider::Raycast(Vec3 o, Vec3 d, float maxDistance, Vec3* hitNormal) const {
  const Vec3 c = WorldCenter();
  switch (shape) {
    case Shape::Sphere: {
      const Vec3 m = o - c;
      const float b = Vec3::Dot(m, d);
      const float cc = Vec3::Dot(m, m) - radius * radius;
      if (cc <= 0) return std::nullopt;  // starts inside
      const float disc = b * b - cc;
      if (disc < 0) return std::nullopt;
      const float t = -b - std::sqrt(disc);
      if (t < 0 || t > maxDistance) return std::nullopt;
      if (hitNormal) {
        const Vec3 p = o + d * t - c;
        const float l = p.Magnitude();
        *hitNormal = l > 0 ? p / l : Vec3{0, 1, 0};
      }
      return t;
    }
    case Shape::Box:
      return RayBox(o, d, c, size * 0.5f, maxDistance, hitNormal);
    case Shape::Mesh: {
      const auto b = WorldBox();
      if (!b) return std::nullopt;
      return RayBox(o, d, b->center, b->extents, maxDistance, hitNormal);
    }
    case Shape::Plane: {
      const float nl = normal.Magnitude();
      if (!(nl > 0)) return std::nullopt;
      const Vec3 n = normal / nl;
      const float denom = Vec3::Dot(n, d);
      if (denom == 0) return std::nullopt;
      const float t = Vec3::Dot(c - o, n) / denom;
      if (t < 0 || t > maxDistance) return std::nullopt;
      if (hitNormal) *hitNormal = denom < 0 ? n : -n;
      return t;
    }
  }
  return std::nullopt;
}

bool Collider::OverlapsSphere(Vec3 p, float r) const {
  const Vec3 c = WorldCenter();
  switch (shape) {
    case Shape::Sphere: {
      const Vec3 m = p - c;
      return Vec3::Dot(m, m) <= (r + radius) * (r + radius);
    }
    case Shape::Box: {
      const Vec3 h = size * 0.5f;
      const Vec3 q{std::clamp(p.x, c.x - h.x, c.x + h.x), std::clamp(p.y, c.y - h.y, c.y + h.y),
                   std::clamp(p.z, c.z - h.z, c.z + h.z)};
      const Vec3 m = p - q;
      return Vec3::Dot(m, m) <= r * r;
    }
    case Shape::Mesh: {
      const auto b = WorldBox();
      if (!b) return false;
      const Vec3 lo = b->center - b->extents, hi = b->center + b->extents;
      const Vec3 q{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
      const Vec3 m = p - q;
      return Vec3::Dot(m, m) <= r * r;
    }
    case Shape::Plane: {
      const float nl = normal.Magnitude();
      if (!(nl > 0)) return false;
      return std::fabs(Vec3::Dot(p - c, normal / nl)) <= r;
    }
  }
  return false;
}

bool Physics::InMask(int32_t layer, int32_t layerMask) {
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(layerMask) >> layer) & 1u;
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask) {
  return CastIgnoring(origin, direction, maxDistance, layerMask, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask) {
  std::vector<RaycastHit> out;
  Engine* e = Engine::TryCurrent();
  const float len = direction.Magnitude();
  if (!e || !(len > 0) || !(maxDistance >= 0)) return out;
  const Vec3 dir = direction / len;
  for (Collider* c : e->FindObjectsOfType<Collider>()) {
    if (!c->Enabled() || !InMask(c->Object()->Layer(), layerMask)) continue;
    Vec3 n;
    if (const auto t = c->Raycast(origin, dir, maxDistance, &n)) out.push_back({origin + dir * *t, n, *t, Ref<Collider>(c)});
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, int32_t layerMask) {
  std::vector<Ref<Collider>> out;
  Engine* e = Engine::TryCurrent();
  if (!e) return out;
  for (Collider* c : e->FindObjectsOfType<Collider>())
    if (c->Enabled() && InMask(c->Object()->Layer(), layerMask) && c->OverlapsSphere(center, radius))
      out.emplace_back(c);
  return out;
}

CollisionFlags CharacterController::Move(Vec3 motion) {
  Transform* t = GetTransform();
  CollisionFlags flags = CollisionFlags::None;
  if (!t || IsDestroyed()) return m_lastFlags = flags;
  const SceneObject* self = Object();
  Vec3 pos = t->Position();
  if (motion.y != 0) {
    const float dir = motion.y < 0 ? -1.0f : 1.0f;
    const Vec3 from = pos + center + Vec3{0, dir * height * 0.5f, 0};
    const auto hit = CastIgnoring(from, {0, dir, 0}, std::fabs(motion.y), collisionMask, self);
    if (hit) {
      pos.y += dir * hit->distance;
      flags = flags | (dir < 0 ? CollisionFlags::Below : CollisionFlags::Above);
    } else {
      pos.y += motion.y;
    }
  }
  const Vec3 across{motion.x, 0, motion.z};
  const float len = across.Magnitude();
  if (len > 0) {
    const Vec3 dir = across / len;
    const auto hit = CastIgnoring(pos + center, dir, len + radius, collisionMask, self);
    if (hit) {
      pos = pos + dir * std::max(0.0f, hit->distance - radius);
      flags = flags | CollisionFlags::Sides;
    } else {
      pos = pos + across;
    }
  }
  t->SetPosition(pos);
  return m_lastFlags = flags;
}

uint32_t Random::NextUInt() {
  // splitmix64
  uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

float Random::ValueInclusive() {
  if (inclusiveOverride) return inclusiveOverride();
  // The draw over the largest draw: 0 and 1 both come out exactly (IEEE division and rounding,
  // so the same on every machine).
  return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

Random& Random::Shared() {
  static Random r;
  return r;
}

}  // namespace engine
