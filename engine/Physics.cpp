/*
 * Keeps the colliders and bodies of a world, moves bodies under gravity, reports trigger contacts,
 * and answers ray, overlap and capsule-cast queries. Overlap tests and the character sweep reduce
 * a collider to a world-space Volume (capsule, box or half-space), so the pair tests deal with few
 * shapes. A step first integrates the bodies, then refreshes the volumes cached in the colliders,
 * retests pairs with a moved member, and merges the sorted old and new contacts into exit, enter
 * and stay callbacks. The static queries find the world through the current engine, while
 * CharacterController sweeps its capsule by itself when Move is called. The end of the code
 * registers the template loaders and holds the random number generator.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"

namespace engine {

namespace {

// A ray against a box along the world axes (centre c, half size h); a ray that starts inside
// does not hit.
std::optional<float> RayBox(Vec3 o, Vec3 d, Vec3 c, Vec3 h, float maxDistance, Vec3* hitNormal) {
  // Slab test: the ray is cut against the pair of faces of each axis, and it meets the box when
  // the last entry comes before the first exit. `d` has to be of unit length for the result to be
  // a distance.
  const float lo[3] = {c.x - h.x, c.y - h.y, c.z - h.z};
  const float hi[3] = {c.x + h.x, c.y + h.y, c.z + h.z};
  const float oo[3] = {o.x, o.y, o.z};
  const float dd[3] = {d.x, d.y, d.z};
  bool inside = true;
  for (int i = 0; i < 3; ++i)
    if (oo[i] < lo[i] || oo[i] > hi[i]) inside = false;
  // The faces count as inside, so a ray that starts exactly on one does not hit this box either.
  if (inside) return std::nullopt;
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them: it misses when it starts outside
    // them, and otherwise the axis sets no limit. The division below would give infinities or NaN
    // here.
    if (dd[i] == 0) {
      if (oo[i] < lo[i] || oo[i] > hi[i]) return std::nullopt;
      continue;
    }
    // With faces at x = 2 and 4, a ray from 0 along +x gives t1 = 2, t2 = 4 and the normal -x.
    // From 6 along -x it gives 4 and 2, which are swapped, so the hit is at 2 with the normal +x.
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
  // tmin > tmax means the ray left one pair of faces before it entered another; a negative tmin
  // means the box lies behind the start.
  if (axis < 0 || tmin > tmax || tmin < 0 || tmin > maxDistance) return std::nullopt;
  if (hitNormal) {
    Vec3 n;
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    *hitNormal = n;
  }
  return tmin;
}

}  // namespace

namespace {

// Sweeps stop exactly on a surface, and rounding then leaves the point a little to either side of
// it. Within this margin SweepPoint treats the point as on the surface, neither inside nor apart.
constexpr float kContact = 1e-4f;  // how near counts as touching, world units

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A collider's volume in world space: an upright capsule (axis p0 at the bottom to p1 at the
// top, radius r; a sphere has p0 == p1), a box (p0 lowest corner, p1 highest), or the
// half-space below a plane (through p0, unit normal p1).
struct Volume {
  // The order of the kinds matters: Overlap swaps its arguments by it, so that it handles a pair
  // in one order only. Step also keeps the kind as an int in the collider's cache.
  enum Kind { None, Capsule, Box, Plane } kind = None;
  Vec3 p0, p1;
  float r = 0;
};

// A shape without usable extent (a mesh without a box, a plane with a zero normal) stays None,
// which overlaps nothing and stops no sweep.
Volume VolumeOf(const Collider& c) {
  Volume v;
  const Vec3 w = c.WorldCenter();
  switch (c.shape) {
    case Collider::Shape::Sphere:
      v = {Volume::Capsule, w, w, std::max(0.0f, c.radius)};
      break;
    case Collider::Shape::Capsule: {
      const float r = std::max(0.0f, c.radius);
      // The height includes both round ends: height 2 and radius 0.5 give hs = 0.5, so the tips
      // lie 1 from the centre. A height below twice the radius gives hs = 0, a sphere.
      const float hs = std::max(0.0f, c.height * 0.5f - r);
      v = {Volume::Capsule, w - Vec3{0, hs, 0}, w + Vec3{0, hs, 0}, r};
      break;
    }
    case Collider::Shape::Box: {
      // The absolute values keep p0 the lowest corner and p1 the highest for a negative size too;
      // the box tests rely on that order.
      const Vec3 h{std::fabs(c.size.x) * 0.5f, std::fabs(c.size.y) * 0.5f, std::fabs(c.size.z) * 0.5f};
      v = {Volume::Box, w - h, w + h, 0};
      break;
    }
    case Collider::Shape::Mesh:
      if (const auto b = c.WorldBox()) v = {Volume::Box, b->center - b->extents, b->center + b->extents, 0};
      break;
    case Collider::Shape::Plane: {
      const float l = c.normal.Magnitude();
      if (l > 0) v = {Volume::Plane, w, c.normal / l, 0};
      break;
    }
  }
  return v;
}

// Distance between two intervals, 0 when they meet: Gap(0, 1, 3, 4) is 3 - 1 = 2. For ordered
// intervals at most one of the two differences is positive.
float Gap(float lo0, float hi0, float lo1, float hi1) { return std::max({0.0f, lo1 - hi0, lo0 - hi1}); }

// The nearest point of the upright segment [b, t] to p.
Vec3 ClosestOnAxis(Vec3 b, Vec3 t, Vec3 p) { return {b.x, std::clamp(p.y, b.y, t.y), b.z}; }

float AxisToPoint(Vec3 b, Vec3 t, Vec3 p) { return (p - ClosestOnAxis(b, t, p)).Magnitude(); }

// Both axes are upright, so their horizontal distance is the same at any height and only the
// vertical gap between the two spans has to be added.
float AxisToAxis(Vec3 b0, Vec3 t0, Vec3 b1, Vec3 t1) {
  const float dx = b0.x - b1.x, dz = b0.z - b1.z, dy = Gap(b0.y, t0.y, b1.y, t1.y);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// An upright axis is a box without width, so the distance to the box is the gap along each axis,
// put together by Pythagoras.
float AxisToBox(Vec3 b, Vec3 t, Vec3 lo, Vec3 hi) {
  const float dx = Gap(b.x, b.x, lo.x, hi.x), dz = Gap(b.z, b.z, lo.z, hi.z), dy = Gap(b.y, t.y, lo.y, hi.y);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Signed height of the lower of two points over a plane.
float LowestOver(Vec3 a, Vec3 b, const Volume& plane) {
  return std::min(Vec3::Dot(a - plane.p0, plane.p1), Vec3::Dot(b - plane.p0, plane.p1));
}

// The height of the centre less the half size projected on the normal gives the lowest corner
// without visiting all eight. Centre 3 over a level plane with half height 1 gives 2.
float BoxLowestOver(Vec3 lo, Vec3 hi, const Volume& plane) {
  const Vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f, n = plane.p1;
  return Vec3::Dot(c - plane.p0, n) - (std::fabs(n.x) * h.x + std::fabs(n.y) * h.y + std::fabs(n.z) * h.z);
}

// The comparisons are strict, so volumes that only touch do not overlap: two spheres of radius 1
// with centres 2 apart give false.
bool Overlap(const Volume& a, const Volume& b) {
  if (a.kind == Volume::None || b.kind == Volume::None) return false;
  if (a.kind > b.kind) return Overlap(b, a);  // Capsule < Box < Plane
  switch (a.kind) {
    case Volume::Capsule:
      if (b.kind == Volume::Capsule) return AxisToAxis(a.p0, a.p1, b.p0, b.p1) < a.r + b.r;
      if (b.kind == Volume::Box) return AxisToBox(a.p0, a.p1, b.p0, b.p1) < a.r;
      return LowestOver(a.p0, a.p1, b) < a.r;
    case Volume::Box:
      if (b.kind == Volume::Box)
        return a.p0.x < b.p1.x && b.p0.x < a.p1.x && a.p0.y < b.p1.y && b.p0.y < a.p1.y && a.p0.z < b.p1.z &&
               b.p0.z < a.p1.z;
      return BoxLowestOver(a.p0, a.p1, b) < 0;
    default:
      return false;  // two planes
  }
}

// The volume's extent along x; Overlap is false for two volumes whose extents do not meet.
void XExtent(const Volume& v, float& lo, float& hi) {
  switch (v.kind) {
    // An inverted interval: Step's test along x turns it away from a finite extent, and against a
    // plane, whose extent is infinite, Overlap turns it away by its kind.
    case Volume::None:
      lo = std::numeric_limits<float>::infinity();
      hi = -std::numeric_limits<float>::infinity();
      return;
    case Volume::Capsule:
      lo = std::min(v.p0.x, v.p1.x) - v.r;
      hi = std::max(v.p0.x, v.p1.x) + v.r;
      return;
    case Volume::Box:
      lo = v.p0.x;
      hi = v.p1.x;
      return;
    case Volume::Plane:
      lo = -std::numeric_limits<float>::infinity();
      hi = std::numeric_limits<float>::infinity();
      return;
  }
}

// The first t >= 0 at which o + d t enters the sphere (c, r) from outside.
std::optional<float> RaySphere(Vec3 o, Vec3 d, Vec3 c, float r) {
  // Solves t*t + 2*b*t + cc = 0, which holds only for a unit `d`, and takes the smaller root, the
  // entry. From x = -3 along +x to a unit sphere at 0: b = -3, cc = 8, disc = 1, so t = 3 - 1 = 2.
  const Vec3 m = o - c;
  const float b = Vec3::Dot(m, d), cc = Vec3::Dot(m, m) - r * r;
  const float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (t < 0) return std::nullopt;
  return t;
}

// The first t >= 0 at which the ray from o outside it enters the upright capsule.
std::optional<float> RayCapsule(Vec3 o, Vec3 d, Vec3 bottom, Vec3 top, float r) {
  // The capsule is the union of a cylinder and two spheres, so from outside the earliest entry
  // into one of the parts is the entry into the whole.
  std::optional<float> best;
  const auto take = [&](std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
  };
  const float ox = o.x - bottom.x, oz = o.z - bottom.z;
  const float a = d.x * d.x + d.z * d.z;
  // A vertical ray has no horizontal part and can enter only through an end sphere; `a` would be a
  // zero divisor.
  if (a > 0) {
    const float b = ox * d.x + oz * d.z, c = ox * ox + oz * oz - r * r;
    const float disc = b * b - a * c;
    if (disc >= 0) {
      const float t = (-b - std::sqrt(disc)) / a;
      // The root is for an endless cylinder, so the height at the entry has to lie between the
      // ends of the axis. A ray that enters it above or below can still reach the capsule, but
      // then it meets an end sphere first.
      const float y = o.y + d.y * t;
      if (t >= 0 && y >= bottom.y && y <= top.y) take(t);
    }
  }
  take(RaySphere(o, d, bottom, r));
  take(RaySphere(o, d, top, r));
  return best;
}

// How far the point o can go along the unit d (at most maxT) before it enters the volume
// (boxes and capsules solid, planes the half-space below). Touching a surface and moving into
// it stops at 0; touching and moving along or away, or starting deeper inside, passes.
std::optional<float> SweepPoint(Vec3 o, Vec3 d, float maxT, const Volume& v, Vec3* normal) {
  switch (v.kind) {
    case Volume::Capsule: {
      const Vec3 q = ClosestOnAxis(v.p0, v.p1, o);
      const float dist = (o - q).Magnitude();
      // A start deeper inside than the contact margin does not block, so something already stuck
      // in a volume can move out of it. The second test keeps a point on the axis from a division
      // by zero.
      if (dist < v.r - kContact || dist <= 0) return std::nullopt;
      if (dist <= v.r + kContact) {
        const Vec3 n = (o - q) / dist;
        // Only a motion into the surface stops here. The small margin lets a direction that runs
        // along the surface pass in spite of rounding.
        if (Vec3::Dot(d, n) >= -1e-6f) return std::nullopt;
        *normal = n;
        return 0.0f;
      }
      const auto t = RayCapsule(o, d, v.p0, v.p1, v.r);
      if (!t || *t > maxT) return std::nullopt;
      const Vec3 p = o + d * *t;
      const Vec3 n = p - ClosestOnAxis(v.p0, v.p1, p);
      const float l = n.Magnitude();
      *normal = l > 0 ? n / l : -d;
      return t;
    }
    case Volume::Box: {
      const float lo[3] = {v.p0.x, v.p0.y, v.p0.z}, hi[3] = {v.p1.x, v.p1.y, v.p1.z};
      const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
      float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
      int axis = -1;
      float sign = 0;
      for (int i = 0; i < 3; ++i) {
        if (std::fabs(dd[i]) < 1e-9f) {
          // Within the margin of a face counts as outside when moving parallel to it, so a point
          // resting on a box slides along its top: with the top at 1, y = 0.99995 still passes.
          if (oo[i] <= lo[i] + kContact || oo[i] >= hi[i] - kContact) return std::nullopt;
          continue;
        }
        float t1 = (lo[i] - oo[i]) / dd[i], t2 = (hi[i] - oo[i]) / dd[i];
        float s = -1;
        if (t1 > t2) {
          std::swap(t1, t2);
          s = 1;
        }
        if (t1 > tEnter) {
          tEnter = t1;
          axis = i;
          sign = s;
        }
        tExit = std::min(tExit, t2);
      }
      // Refuses a miss (entry not before exit), a box that is behind or about to be left, a start
      // deeper inside than the margin, and an entry beyond maxT.
      if (axis < 0 || tEnter >= tExit || tExit <= kContact || tEnter < -kContact || tEnter > maxT) return std::nullopt;
      Vec3 n;
      (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
      *normal = n;
      // An entry slightly behind the start, within the margin, is contact and stops the motion at
      // 0 rather than moving the point backwards.
      return std::max(0.0f, tEnter);
    }
    case Volume::Plane: {
      const float s = Vec3::Dot(o - v.p0, v.p1);
      const float rate = Vec3::Dot(d, v.p1);
      if (s < -kContact || rate >= -1e-6f) return std::nullopt;
      // Height over the plane divided by the speed of approach: at height 2 with rate -0.5 the
      // surface is reached after 4. Within the margin below the plane the height counts as 0.
      const float t = std::max(0.0f, s) / -rate;
      if (t > maxT) return std::nullopt;
      *normal = v.p1;
      return t;
    }
    case Volume::None:
      break;
  }
  return std::nullopt;
}

}  // namespace

// ---- colliders ----

void Collider::OnCreate() {
  // Colliders are appended with rising sequence numbers and removal keeps their order. Step relies
  // on this: an earlier place in the list means the lower number, which makes the key of a pair
  // the same in each step.
  PhysicsWorld& w = Object()->GetEngine().Physics3D();
  m_physicsSeq = w.m_nextSeq++;
  w.m_colliders.push_back(this);
  // The fields the step compares as bytes lie in a row, without padding.
  assert(reinterpret_cast<const unsigned char*>(&isTrigger) + 1 - FieldBytes() == kFieldBytes);
  // A copy made by instantiation starts afresh: it took part in no step and sits elsewhere.
  m_seenStep = 0;
  m_placementChanged = true;
  Transform* t = GetTransform();
  // The collider also goes to the front of a linked list that runs through the colliders of its
  // transform; OnDestroyed has to take it out of both lists.
  m_nextOnTransform = t->m_colliders;
  t->m_colliders = this;
}

void Collider::OnDestroyed() {
  auto& list = Object()->GetEngine().Physics3D().m_colliders;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Walks the links themselves rather than the colliders, so removing the first entry needs no
  // special case. The transform's head pointer is just the first link.
  for (Collider** link = &GetTransform()->m_colliders; *link; link = &(*link)->m_nextOnTransform)
    if (*link == this) {
      *link = m_nextOnTransform;
      break;
    }
  m_nextOnTransform = nullptr;
}

// The offset is added as it is, neither turned nor scaled with the object. Shapes built from this
// centre are therefore upright or along the world axes.
Vec3 Collider::WorldCenter() const {
  const Transform* t = GetTransform();
  return (t ? t->Position() : Vec3::Zero()) + center;
}

// `d` has to be of unit length, as the queries ensure through RayArgs. The result is the distance
// to the point of entry; `hitNormal` may be null and is written only on a hit.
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
    case Shape::Capsule: {
      const Volume v = VolumeOf(*this);
      if (AxisToPoint(v.p0, v.p1, o) <= v.r) return std::nullopt;  // starts inside
      const auto t = RayCapsule(o, d, v.p0, v.p1, v.r);
      if (!t || *t > maxDistance) return std::nullopt;
      if (hitNormal) {
        const Vec3 p = o + d * *t;
        const Vec3 n = p - ClosestOnAxis(v.p0, v.p1, p);
        const float l = n.Magnitude();
        *hitNormal = l > 0 ? n / l : Vec3{0, 1, 0};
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
      // Written as a negation so that a NaN length is refused together with a zero one.
      if (!(nl > 0)) return std::nullopt;
      const Vec3 n = normal / nl;
      const float denom = Vec3::Dot(n, d);
      if (denom == 0) return std::nullopt;
      // For a level plane at height 0 and a ray from height 5 straight down, both the product and
      // denom are negative: -5 / -1 = 5. A negative t means the plane lies behind the ray.
      const float t = Vec3::Dot(c - o, n) / denom;
      if (t < 0 || t > maxDistance) return std::nullopt;
      // Either side of the plane can be hit, and the normal is turned to face the side the ray
      // came from.
      if (hitNormal) *hitNormal = denom < 0 ? n : -n;
      return t;
    }
  }
  return std::nullopt;
}

// Touching counts here (<=), unlike in Overlap, whose comparisons are strict. Squared distances
// are compared where possible, which saves the square root.
bool Collider::OverlapsSphere(Vec3 p, float r) const {
  const Vec3 c = WorldCenter();
  switch (shape) {
    case Shape::Sphere: {
      const Vec3 m = p - c;
      return Vec3::Dot(m, m) <= (r + radius) * (r + radius);
    }
    case Shape::Capsule: {
      const Volume v = VolumeOf(*this);
      return AxisToPoint(v.p0, v.p1, p) <= r + v.r;
    }
    case Shape::Box: {
      const Vec3 h = size * 0.5f;
      // Clamping the centre of the sphere to the box gives the nearest point of the box, which is
      // the centre itself when it lies inside; the distance is then 0.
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
      // The plane is a thin surface here: a sphere wholly below it does not overlap, whereas
      // Overlap counts all space below the plane as solid.
      return std::fabs(Vec3::Dot(p - c, normal / nl)) <= r;
    }
  }
  return false;
}

// The axis has to be upright with `bottom` not above `top`: the distance helpers take x and z from
// the bottom and the height span from both.
bool Collider::OverlapsCapsule(Vec3 bottom, Vec3 top, float r) const {
  return Overlap(VolumeOf(*this), Volume{Volume::Capsule, bottom, top, r});
}

// ---- world ----

bool PhysicsWorld::CheckFinite(Vec3 a, Vec3 b, const char* what) {
  // The flag belongs to the world and is shared by all callers, so after one report the later
  // ones, whatever their `what`, are refused silently.
  if (Finite(a) && Finite(b)) return true;
  if (!m_loggedNonFinite) {
    m_loggedNonFinite = true;
    m_engine.Log().Error(std::string(what) + " with a non-finite vector is ignored (logged once)");
  }
  return false;
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
  m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), body), m_bodies.end());
}

namespace {

// The lowest point of the object's solid colliders below its position; 0 without any.
float BottomOffset(const SceneObject& obj) {
  // Relative to the object, so usually negative: a box with center.y 0.5 and size.y 2 gives -0.5.
  // The optional tells an object without solid colliders from one whose lowest point is above its
  // position.
  std::optional<float> low;
  for (const auto& comp : obj.Components()) {
    const auto* c = dynamic_cast<const Collider*>(comp.get());
    if (!c || c->isTrigger || !c->TakesPart()) continue;
    float b = c->center.y;
    switch (c->shape) {
      case Collider::Shape::Box: b -= c->size.y * 0.5f; break;
      case Collider::Shape::Sphere: b -= c->radius; break;
      case Collider::Shape::Capsule: b -= std::max(c->height, 2 * c->radius) * 0.5f; break;
      default: break;
    }
    low = low ? std::min(*low, b) : b;
  }
  return low.value_or(0.0f);
}

// The height of a solid collider's top above (x, z), when it can carry a body there.
std::optional<float> SupportTop(const Collider& c, float x, float z) {
  // Only boxes and nearly level planes carry a body (0.999 is the cosine of about 2.6 degrees).
  // For other shapes there is no top, and Integrate lets bodies fall past them.
  const Vec3 w = c.WorldCenter();
  if (c.shape == Collider::Shape::Box) {
    const Vec3 h = c.size * 0.5f;
    if (std::fabs(x - w.x) <= h.x && std::fabs(z - w.z) <= h.z) return w.y + h.y;
  } else if (c.shape == Collider::Shape::Plane) {
    const float nl = c.normal.Magnitude();
    if (nl > 0 && c.normal.y / nl > 0.999f) return w.y;
  }
  return std::nullopt;
}

// Whether N bytes are equal, compared eight at a time without a call or a branch per word.
template <size_t N>
bool SameBytes(const unsigned char* a, const unsigned char* b) {
  // The differences are gathered with OR and looked at once at the end; memcpy reads the words
  // without asking for alignment. Bitwise comparison takes 0.0 and -0.0 for different, which only
  // costs Step a fresh volume.
  uint64_t diff = 0;
  size_t i = 0;
  for (; i + 8 <= N; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    diff |= x ^ y;
  }
  for (; i < N; ++i) diff |= static_cast<uint64_t>(a[i] ^ b[i]);
  return diff == 0;
}

// Integrate leaves the colliders of such objects out as floors, so simulated bodies do not land on
// each other. An object with a kinematic body, or one not simulated, still carries.
bool CarriedBySimulated(const SceneObject& obj) {
  const auto* body = obj.GetComponent<Rigidbody>();
  return body && body->simulated && !body->isKinematic;
}

}  // namespace

void PhysicsWorld::Integrate(float dt) {
  // The negated test also turns away a NaN time step.
  if (!(dt > 0)) return;
  for (size_t i = 0; i < m_bodies.size(); ++i) {
    Rigidbody* b = m_bodies[i];
    if (!b->simulated || b->isKinematic || b->IsSleeping() || !b->IsActiveAndEnabled()) continue;
    Transform* t = b->GetTransform();
    if (!t) continue;
    // The velocity changes first and the new one moves the body. From rest with gravity -10 and dt
    // 0.02 the velocity becomes -0.2 and the body falls 0.004 in this step.
    if (b->useGravity) b->velocity = b->velocity + gravity * dt;
    if (!Finite(b->velocity)) {
      CheckFinite(b->velocity, b->velocity, "A body's velocity");
      // The body stops and keeps its position, so the bad value never reaches the transform;
      // gravity starts it afresh in the next step.
      b->velocity = Vec3::Zero();
      continue;
    }
    const Vec3 from = t->Position();
    Vec3 to = from + b->velocity * dt;
    if (b->velocity.y <= 0) {
      const float off = BottomOffset(*b->Object());
      std::optional<float> floor;
      for (const Collider* c : m_colliders) {
        if (c->isTrigger || !c->TakesPart() || c->Object() == b->Object() || CarriedBySimulated(*c->Object())) continue;
        const auto top = SupportTop(*c, to.x, to.z);
        // The test spans the whole motion: the bottom was at or above the top and would end below
        // it, so a fast fall cannot skip a thin floor. The highest such top wins. The margin keeps
        // a resting body that rounding left slightly low on its floor.
        if (top && from.y + off >= *top - 1e-4f && to.y + off < *top && (!floor || *top > *floor)) floor = top;
      }
      if (floor) {
        // Puts the bottom, not the position, on the floor: with off = -0.5 and a top at 0 the body
        // comes to rest at y = 0.5.
        to.y = *floor - off;
        b->velocity.y = 0;
      }
    }
    t->SetPosition(to);
  }
}

void PhysicsWorld::Step() {
  // Bodies move before the contacts are found, so the callbacks of this step tell of the new
  // positions.
  Integrate(m_engine.Time().fixedDeltaTime);
  ++m_stepCount;
  m_active.clear();
  m_triggerCount = 0;
  m_moved.clear();
  const auto volume = [](const Collider* c) {
    return Volume{static_cast<Volume::Kind>(c->m_cacheKind), c->m_cacheP0, c->m_cacheP1, c->m_cacheR};
  };
  // A collider whose volume (and trigger flag) is as it was in the last step, where it took
  // part too, keeps its pairs' answers: only pairs with a moved collider are tested again.
  for (Collider* c : m_colliders) {
    // A collider that sits out keeps its old m_seenStep. When it takes part again, `took` is false
    // and its pairs are tested anew.
    if (!c->TakesPart()) continue;
    const bool took = c->m_seenStep + 1 == m_stepCount;
    // Unchanged fields: the volume is the one of the last step, when its transform has not been
    // marked since either (a mesh's box may change with its mesh, so it is always made again).
    const bool fields = took && c->shape != Collider::Shape::Mesh &&
                        SameBytes<Collider::kFieldBytes>(c->m_cacheFields, c->FieldBytes());
    bool same = fields && !c->m_placementChanged;
    uint64_t world = c->m_cacheWorld;
    if (!same) {
      c->m_placementChanged = false;
      // The mark says only that the placement may have changed; equal stamps show that the cached
      // volume still holds.
      world = c->GetTransform()->WorldStamp();
      same = fields && world == c->m_cacheWorld;
    }
    if (!same) {
      const Volume v = VolumeOf(*c);
      // A volume built again may come out the same, and its pairs then keep their answers. The
      // last cached field byte is the old trigger flag, so this has to be read before the copy
      // below overwrites it.
      same = took && c->m_cacheKind == static_cast<int>(v.kind) && c->m_cacheFields[Collider::kFieldBytes - 1] == c->isTrigger &&
             c->m_cacheP0 == v.p0 && c->m_cacheP1 == v.p1 && c->m_cacheR == v.r;
      c->m_cacheKind = static_cast<int>(v.kind);
      c->m_cacheP0 = v.p0;
      c->m_cacheP1 = v.p1;
      c->m_cacheR = v.r;
      XExtent(v, c->m_cacheXlo, c->m_cacheXhi);
      c->m_cacheWorld = world;
      std::memcpy(c->m_cacheFields, c->FieldBytes(), Collider::kFieldBytes);
    }
    c->m_seenStep = m_stepCount;
    c->m_cacheMoved = !same;
    if (c->isTrigger) ++m_triggerCount;
    // The size before the append is the index of the entry about to be made. m_moved holds such
    // indices into m_active, not colliders.
    if (!same) m_moved.push_back(m_active.size());
    // Written in place: a temporary copied in would cost a stalled load per collider.
    Placed& placed = m_active.emplace_back();
    placed.collider = c;
    placed.object = c->Object();
    placed.xlo = c->m_cacheXlo;
    placed.xhi = c->m_cacheXhi;
    placed.trigger = c->isTrigger;
    placed.moved = !same;
  }
  m_now.clear();
  // True for a collider that is alive, took part in this step and did not move. A pair of two such
  // colliders keeps its contact untested; other old contacts return only if the loop below finds
  // them again.
  const auto still = [&](const Ref<Collider>& r) {
    const Collider* c = r.get();
    return c && c->m_seenStep == m_stepCount && !c->m_cacheMoved;
  };
  for (const Contact& c : m_contacts)
    if (still(c.a) && still(c.b)) m_now.push_back(c);
  // A pair needs a trigger to count, so without one there is nothing to test. Otherwise the work
  // is moved colliders times active ones, not all pairs.
  if (m_triggerCount > 0) {
    for (size_t k = 0; k < m_moved.size(); ++k) {
      const size_t i = m_moved[k];
      const Placed& pa = m_active[i];
      Collider* a = pa.collider;
      const Volume va = volume(a);
      for (size_t j = 0; j < m_active.size(); ++j) {
        const Placed& pb = m_active[j];
        // Apart along x first: it turns away most pairs.
        if (pa.xhi < pb.xlo || pb.xhi < pa.xlo) continue;
        // With 3 and 7 both moved, i = 3 tests the pair and i = 7 skips it. A partner that did not
        // move has no turn of its own as `i`, so it is tested whatever its index.
        if (j == i || (pb.moved && j < i)) continue;  // a pair of two moved ones is tested once
        // Two solid colliders make no contact, nor do two colliders of the same object.
        if ((!pa.trigger && !pb.trigger) || pa.object == pb.object) continue;
        Collider* b = pb.collider;
        if (!Overlap(va, volume(b))) continue;
        // The lower sequence number goes first, so the pair has the same key whichever of the two
        // moved; otherwise the merge would see an exit and an enter for a lasting contact.
        if (i < j)
          m_now.push_back({a->m_physicsSeq, b->m_physicsSeq, Ref<Collider>(a), Ref<Collider>(b)});
        else
          m_now.push_back({b->m_physicsSeq, a->m_physicsSeq, Ref<Collider>(b), Ref<Collider>(a)});
      }
    }
  }
  // Kept contacts and new ones stand mixed in the list, while the merge below needs both lists in
  // the order of `less`.
  std::sort(m_now.begin(), m_now.end(), [](const Contact& x, const Contact& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
  m_entered.clear();
  m_exited.clear();
  m_stayed.clear();
  const auto less = [](const Contact& x, const Contact& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  };
  size_t i = 0, j = 0;
  // Merges two sorted lists. Old (1,2), (1,5) and new (1,5), (2,3) give the exit of (1,2), the
  // stay of (1,5) and the enter of (2,3).
  while (i < m_contacts.size() || j < m_now.size()) {
    if (j == m_now.size() || (i < m_contacts.size() && less(m_contacts[i], m_now[j]))) {
      const Contact& gone = m_contacts[i++];
      // Only a pair that is still in play but apart has left; one that went out of play is dropped.
      if (gone.a && gone.b && gone.a->TakesPart() && gone.b->TakesPart()) m_exited.push_back(gone);
    } else if (i == m_contacts.size() || less(m_now[j], m_contacts[i])) {
      m_entered.push_back(m_now[j++]);
    } else {
      m_stayed.push_back(m_now[j]);
      ++i;
      ++j;
    }
  }
  // The new contacts are in place before the first callback runs. Swapping leaves the old list's
  // storage to m_now for the next step.
  m_contacts.swap(m_now);
  const auto inPlay = [](const Contact& c) { return c.a && c.b && c.a->TakesPart() && c.b->TakesPart(); };
  // Exits are told first, then enters, then stays. The two sides of a contact are each told about
  // the other.
  for (const Event event : {Event::Exit, Event::Enter, Event::Stay}) {
    for (const Contact& c : event == Event::Exit ? m_exited : event == Event::Enter ? m_entered : m_stayed) {
      if (!inPlay(c)) continue;
      Notify(c.a.get(), c.b, event);
      // Checked again because the callbacks of the first side may have destroyed or disabled one
      // of the two.
      if (!inPlay(c)) continue;
      Notify(c.b.get(), c.a, event);
    }
  }
  // Empties the lists so that no references stay behind between steps; their storage is kept.
  m_entered.clear();
  m_exited.clear();
  m_stayed.clear();
}

namespace {
// The component lists that the thread's notifications walk, one per nesting depth (a callback may
// cause another notification), kept between calls so that a step allocates nothing for them.
struct NotifyBuffers {
  std::deque<std::vector<std::shared_ptr<Component>>> lists;  // a deque: deeper lists leave these in place
  // The number of NotifyList objects alive on this thread, which is also the index of the next
  // free list.
  size_t depth = 0;
};
thread_local NotifyBuffers t_notify;

// The trigger listeners among an object's components.
class NotifyList {
 public:
  // Takes the list of the current depth, adding one only when the nesting goes deeper than ever
  // before on this thread. The objects have to go in reverse order of their making, as local
  // variables do.
  explicit NotifyList(const std::vector<std::shared_ptr<Component>>& components) {
    if (t_notify.lists.size() <= t_notify.depth) t_notify.lists.emplace_back();
    m_list = &t_notify.lists[t_notify.depth++];
    for (const auto& c : components)
      if (c->ListensToTriggers()) m_list->push_back(c);
  }
  // A copy would share the list and lower the depth a second time.
  NotifyList(const NotifyList&) = delete;
  NotifyList& operator=(const NotifyList&) = delete;
  ~NotifyList() {
    // Cleared before the depth goes down: if dropping a last reference runs code that notifies,
    // that call takes the next list and not the one being cleared.
    m_list->clear();
    --t_notify.depth;
  }
  const std::vector<std::shared_ptr<Component>>& Get() const { return *m_list; }

 private:
  std::vector<std::shared_ptr<Component>>* m_list;
};
}  // namespace

void PhysicsWorld::Notify(Collider* receiver, const Ref<Collider>& other, Event event) {
  const auto& components = receiver->Object()->Components();
  // Most of the cost is avoided for objects without listeners, as nothing is copied for them.
  // `receiver` is not touched after the first callback, which may destroy it.
  if (std::none_of(components.begin(), components.end(), [](const auto& c) { return c->ListensToTriggers(); })) return;
  // A copy: callbacks may add or destroy components; the copy keeps them readable.
  const NotifyList copy(components);
  for (const auto& c : copy.Get()) {
    // An earlier listener may have destroyed the other collider; the remaining ones are then not
    // called.
    if (!other) return;
    // The copy keeps a component's memory alive, not its place in the scene, so its state is
    // checked just before its own call.
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    auto* listener = dynamic_cast<TriggerListener*>(c.get());
    if (!listener) continue;
    switch (event) {
      case Event::Enter: m_engine.Guard("OnTriggerEnter", [&] { listener->OnTriggerEnter(other.get()); }); break;
      case Event::Exit: m_engine.Guard("OnTriggerExit", [&] { listener->OnTriggerExit(other.get()); }); break;
      case Event::Stay: m_engine.Guard("OnTriggerStay", [&] { listener->OnTriggerStay(other.get()); }); break;
    }
  }
}

// ---- queries ----

namespace {

// Colliders that a query may hit; `origin`/`direction` checked by the caller.
template <class Fn>
void ForQueried(int32_t layerMask, Fn&& fn) {
  // Without a current engine there is no world, and a query finds nothing rather than failing.
  Engine* e = Engine::TryCurrent();
  if (!e) return;
  PhysicsWorld& w = e->Physics3D();
  for (Collider* c : w.Colliders()) {
    if (!Physics::InMask(c->Object()->Layer(), layerMask) || (c->isTrigger && !w.queriesHitTriggers) || !c->TakesPart())
      continue;
    fn(c);
  }
}

// Normalises the direction, so that distances are in world units whatever its length: (0, 0, 5)
// becomes (0, 0, 1). A zero direction and a negative or NaN distance are refused; an infinite
// distance is allowed.
bool RayArgs(Vec3 origin, Vec3 direction, float maxDistance, Vec3& dir) {
  Engine* e = Engine::TryCurrent();
  if (!e || !e->Physics3D().CheckFinite(origin, direction, "A ray cast")) return false;
  const float len = direction.Magnitude();
  if (!(len > 0) || !(maxDistance >= 0)) return false;
  dir = direction / len;
  return true;
}

}  // namespace

bool Physics::InMask(int32_t layer, int32_t layerMask) {
  // Layers outside the 32 bits are in no mask, and the check keeps the shift within its defined
  // range. Layer 3 is in mask 8, as 8 >> 3 is 1; mask -1 holds all 32 layers.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(layerMask) >> layer) & 1u;
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask) {
  Vec3 dir;
  if (!RayArgs(origin, direction, maxDistance, dir)) return std::nullopt;
  std::optional<RaycastHit> best;
  ForQueried(layerMask, [&](Collider* c) {
    Vec3 n;
    const auto t = c->Raycast(origin, dir, maxDistance, &n);
    // At equal distances the collider that comes first in the world's list is kept.
    if (t && (!best || *t < best->distance)) best = RaycastHit{origin + dir * *t, n, *t, Ref<Collider>(c)};
  });
  return best;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask) {
  std::vector<RaycastHit> out;
  Vec3 dir;
  if (!RayArgs(origin, direction, maxDistance, dir)) return out;
  ForQueried(layerMask, [&](Collider* c) {
    Vec3 n;
    if (const auto t = c->Raycast(origin, dir, maxDistance, &n)) out.push_back({origin + dir * *t, n, *t, Ref<Collider>(c)});
  });
  // The stable sort leaves hits at the same distance in the order of the world's collider list, so
  // results repeat from call to call.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, int32_t layerMask) {
  std::vector<Ref<Collider>> out;
  Engine* e = Engine::TryCurrent();
  // The radius travels in a vector only to have it checked together with the centre.
  if (!e || !e->Physics3D().CheckFinite(center, Vec3{radius, 0, 0}, "A sphere overlap")) return out;
  ForQueried(layerMask, [&](Collider* c) {
    if (c->OverlapsSphere(center, radius)) out.emplace_back(c);
  });
  return out;
}

std::vector<RaycastHit> Physics::CapsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                float maxDistance, int32_t layerMask) {
  std::vector<RaycastHit> out;
  Vec3 dir;
  // Stricter than RayArgs alone: the step size is taken from maxDistance, so an infinite distance
  // is refused here.
  if (!RayArgs(point1, direction, maxDistance, dir) || !Finite(point2) || !std::isfinite(radius) || radius < 0 ||
      !std::isfinite(maxDistance))
    return out;
  constexpr int kMaxSteps = 4096;
  // The capsule is moved on in steps and the first meeting is then narrowed by halving. Radius 0.5
  // over 10 units gives steps of 0.25 and a tolerance of 0.0005, which takes nine halvings. The
  // share of maxDistance bounds the number of steps on long casts.
  const float step = std::max({radius * 0.5f, maxDistance / kMaxSteps, 1e-4f});
  const float tolerance = std::max({radius * 1e-3f, maxDistance / (kMaxSteps * 1000.0f), 1e-6f});
  const Vec3 mid = (point1 + point2) * 0.5f;
  ForQueried(layerMask, [&](Collider* c) {
    auto meets = [&](float t) { return c->OverlapsCapsule(point1 + dir * t, point2 + dir * t, radius); };
    if (meets(0)) {
      // A collider met at the start is reported at distance 0, with the middle of the capsule as
      // the point and the reversed direction as the normal.
      out.push_back({mid, -dir, 0, Ref<Collider>(c)});
      return;
    }
    float before = 0;
    // The last step is cut short so that the end of the cast itself is tested too.
    for (float t = std::min(step, maxDistance);; t = std::min(t + step, maxDistance)) {
      if (meets(t)) {
        float lo = before, hi = t;
        // The capsule is clear at `lo` and meets the collider at `hi` throughout, so the `hi`
        // reported is a distance at which they do meet.
        while (hi - lo > tolerance) {
          const float m = (lo + hi) * 0.5f;
          (meets(m) ? hi : lo) = m;
        }
        // The point and normal are estimates along the cast, not taken from the surface: the
        // middle of the capsule moved on by its radius, and the reversed direction.
        out.push_back({mid + dir * (hi + radius), -dir, hi, Ref<Collider>(c)});
        return;
      }
      if (t >= maxDistance) return;
      before = t;
    }
  });
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

// ---- character controller ----

std::optional<float> CharacterController::Sweep(Vec3 pos, Vec3 dir, float maxDistance, Vec3* normal) const {
  // Turns the sweep of a capsule into the sweep of a point. `pos` is the capsule's centre, the
  // result is how far it can go, and `normal` is written only when something is hit.
  const float r = std::max(0.0f, radius);
  const float hs = std::max(0.0f, height * 0.5f - r);
  const Vec3 up{0, hs, 0};
  std::optional<float> best;
  for (Collider* c : Object()->GetEngine().Physics3D().Colliders()) {
    if (c == this || c->isTrigger || !c->TakesPart() || !Physics::InMask(c->Object()->Layer(), collisionMask)) continue;
    Volume v = VolumeOf(*c);
    // The other volume grown by this capsule, so that the capsule's centre moves as a point.
    switch (v.kind) {
      case Volume::Capsule:
        v.p0 = v.p0 - up;
        v.p1 = v.p1 + up;
        v.r += r;
        break;
      case Volume::Box: {
        // Grown by the capsule's bounding box, so against boxes the controller acts as a box
        // itself, without round edges. Height 2 and radius 0.5 raise the top by 0.5 + 0.5 = 1.
        const Vec3 grow{r, hs + r, r};
        v.p0 = v.p0 - grow;
        v.p1 = v.p1 + grow;
        break;
      }
      case Volume::Plane: {
        // The capsule's lowest point over the plane moves as the point.
        const Vec3 end = v.p1.y >= 0 ? Vec3{0, -hs, 0} : up;
        // For a level floor at 0 with hs 0.5 and r 0.5, the plane rises to 1, the height at which
        // the centre stands when the capsule touches the floor. For a plane that faces down the
        // upper end counts instead.
        v.p0 = v.p0 - end + v.p1 * r;
        break;
      }
      case Volume::None:
        continue;
    }
    Vec3 n;
    // The best hit so far limits the next sweep, so later colliders only matter when they are
    // nearer.
    const float limit = best ? *best : maxDistance;
    if (const auto t = SweepPoint(pos, dir, limit, v, &n); t && (!best || *t < *best)) {
      best = t;
      *normal = n;
    }
  }
  return best;
}

// Moves vertically first, then sideways with stepping and sliding, and writes the transform once
// at the end. Below is set only when this call meets something under the capsule, so a motion with
// y = 0 reports it only after a step up.
CollisionFlags CharacterController::Move(Vec3 motion) {
  Transform* t = GetTransform();
  if (!t || IsDestroyed()) return m_lastFlags = CollisionFlags::None;
  if (!Object()->GetEngine().Physics3D().CheckFinite(motion, center, "A character controller move"))
    return CollisionFlags::None;
  CollisionFlags flags = CollisionFlags::None;
  // `c` is the centre of the capsule, not the object's position; the offset is taken off again at
  // the end.
  Vec3 c = t->Position() + center;
  Vec3 n;
  if (motion.y != 0) {
    const float dir = motion.y < 0 ? -1.0f : 1.0f;
    if (const auto hit = Sweep(c, {0, dir, 0}, std::fabs(motion.y), &n)) {
      c.y += dir * *hit;
      flags = flags | (dir < 0 ? CollisionFlags::Below : CollisionFlags::Above);
    } else {
      c.y += motion.y;
    }
  }
  Vec3 left{motion.x, 0, motion.z};
  // A wall turns the motion and a second one in a corner may turn it again; three turns bound the
  // work, and what is left then is dropped.
  for (int turn = 0; turn < 3; ++turn) {
    const float len = left.Magnitude();
    if (!(len > 1e-6f)) break;
    const Vec3 dir = left / len;
    const auto hit = Sweep(c, dir, len, &n);
    if (!hit) {
      c = c + left;
      break;
    }
    c = c + dir * *hit;
    // The part of the motion still to be made, in the same direction, after going up to the
    // surface.
    left = dir * (len - *hit);
    // An edge within the step offset: lifted, moved on, set down on it.
    if (stepOffset > 0 && std::fabs(n.y) < 0.5f) {
      Vec3 ignored;
      const auto ceiling = Sweep(c, {0, 1, 0}, stepOffset, &ignored);
      const float lift = ceiling ? *ceiling : stepOffset;
      Vec3 p = c + Vec3{0, lift, 0};
      Vec3 wall;
      const auto blocked = Sweep(p, dir, len - *hit, &wall);
      const float moved = blocked ? *blocked : len - *hit;
      // Without real lift or headway the step gains nothing, and the motion falls through to the
      // slide from the unchanged `c`.
      if (lift > kContact && moved > kContact) {
        p = p + dir * moved;
        // Looks down by no more than the lift. With an edge 0.2 high and an offset of 0.3 the
        // capsule rises 0.3, moves on and sinks 0.1, a net climb of 0.2. Without a floor in reach
        // the step is given up.
        if (const auto floor = Sweep(p, {0, -1, 0}, lift, &ignored)) {
          c = {p.x, p.y - *floor, p.z};
          flags = flags | CollisionFlags::Below;
          // When nothing stood in the way above the edge, the whole rest of the motion is used up.
          // Otherwise the remainder slides along the wall met up there, whose normal replaces that
          // of the edge.
          if (!blocked) break;
          flags = flags | CollisionFlags::Sides;
          left = dir * (len - *hit - moved);
          n = wall;
        }
      }
    }
    flags = flags | CollisionFlags::Sides;
    // Slide: keep the part of the rest that runs along the surface.
    Vec3 across{n.x, 0, n.z};
    // Only the horizontal part of the normal is used, so sliding never changes the height. A
    // normal without one gives no direction to slide along, and the motion ends.
    const float al = across.Magnitude();
    if (!(al > 0)) break;
    across = across / al;
    // Takes away the part that runs against the wall: a rest of (1, 0, 1) at a wall with the
    // normal (-1, 0, 0) becomes (0, 0, 1).
    left = left - across * Vec3::Dot(left, across);
  }
  t->SetPosition(c - center);
  return m_lastFlags = flags;
}


// ---- templates ----

namespace {

// Reads an optional number member; false with `error` on another form or a non-finite value.
bool ReadNumber(const JsonValue& fields, const char* member, float& out, std::string& error) {
  const auto it = fields.find(member);
  // A missing member is no error and leaves the default in `out`.
  if (it == fields.end()) return true;
  // NaN stands for a value of the wrong type, so that the one finite test covers both kinds of
  // error.
  const float v = it->is_number() ? static_cast<float>(it->get<double>()) : NAN;
  if (!std::isfinite(v)) {
    error = std::string("JSON member '") + member + "' should be a finite number";
    return false;
  }
  out = v;
  return true;
}

bool ReadVec3(const JsonValue& fields, const char* member, Vec3& out, std::string& error) {
  const auto it = fields.find(member);
  if (it == fields.end()) return true;
  // The parts are gathered here first, so that an error in the third leaves `out` whole.
  float v[3];
  bool ok = it->is_array() && it->size() == 3;
  for (size_t i = 0; ok && i < 3; ++i) {
    v[i] = (*it)[i].is_number() ? static_cast<float>((*it)[i].get<double>()) : NAN;
    ok = std::isfinite(v[i]);
  }
  if (!ok) {
    error = std::string("JSON member '") + member + "' should be an array of 3 finite numbers";
    return false;
  }
  out = {v[0], v[1], v[2]};
  return true;
}

bool NotNegative(float v, const char* member, std::string& error) {
  if (v >= 0) return true;
  error = std::string("JSON member '") + member + "' should not be negative";
  return false;
}

// The capsule members both components share; the result is written only when all are sound.
bool ReadCapsule(const JsonValue& fields, Collider& out, std::string& error) {
  return ReadVec3(fields, "center", out.center, error) && ReadNumber(fields, "radius", out.radius, error) &&
         ReadNumber(fields, "height", out.height, error) && NotNegative(out.radius, "radius", error) &&
         NotNegative(out.height, "height", error);
}

bool LoadCollider(Component& c, const JsonValue& fields, std::string& error) {
  if (!fields.is_object()) return true;
  // The values are read into a copy, and `c` changes only after all checks have passed; a faulty
  // template leaves it as it was.
  Collider f = static_cast<Collider&>(c);
  if (const auto it = fields.find("shape"); it != fields.end()) {
    static constexpr std::pair<const char*, Collider::Shape> kShapes[] = {{"Sphere", Collider::Shape::Sphere},
                                                                         {"Box", Collider::Shape::Box},
                                                                         {"Plane", Collider::Shape::Plane},
                                                                         {"Capsule", Collider::Shape::Capsule}};
    // The type is tested before the string is read, so a number or an object ends in the same
    // error as an unknown name.
    const auto* found = std::find_if(std::begin(kShapes), std::end(kShapes),
                                     [&](const auto& s) { return it->is_string() && it->get<std::string>() == s.first; });
    if (found == std::end(kShapes)) {
      error = "JSON member 'shape' should be one of Sphere, Box, Plane, Capsule";
      return false;
    }
    f.shape = found->second;
  }
  if (!ReadCapsule(fields, f, error) || !ReadVec3(fields, "size", f.size, error) ||
      !ReadVec3(fields, "normal", f.normal, error))
    return false;
  if (f.size.x < 0 || f.size.y < 0 || f.size.z < 0) {
    error = "JSON member 'size' should not be negative";
    return false;
  }
  // The normal is not normalised here; the code that uses it divides by its length, which is why
  // zero is refused.
  if (!(f.normal.Magnitude() > 0)) {
    error = "JSON member 'normal' should not be zero";
    return false;
  }
  if (const auto it = fields.find("isTrigger"); it != fields.end()) {
    if (!it->is_boolean()) {
      error = "JSON member 'isTrigger' should be true or false";
      return false;
    }
    f.isTrigger = it->get<bool>();
  }
  // Only the template fields are written. The sequence number, the list links and the step's cache
  // belong to the collider's place in the world and are left alone.
  auto& collider = static_cast<Collider&>(c);
  collider.shape = f.shape;
  collider.center = f.center;
  collider.radius = f.radius;
  collider.height = f.height;
  collider.size = f.size;
  collider.normal = f.normal;
  collider.isTrigger = f.isTrigger;
  return true;
}

bool LoadController(Component& c, const JsonValue& fields, std::string& error) {
  if (!fields.is_object()) return true;
  auto& controller = static_cast<CharacterController&>(c);
  // Takes just the Collider part of the controller, as a place for ReadCapsule to write to until
  // all members have passed.
  Collider f = controller;
  float stepOffset = controller.stepOffset;
  if (!ReadCapsule(fields, f, error) || !ReadNumber(fields, "stepOffset", stepOffset, error) ||
      !NotNegative(stepOffset, "stepOffset", error))
    return false;
  controller.center = f.center;
  controller.radius = f.radius;
  controller.height = f.height;
  controller.stepOffset = stepOffset;
  return true;
}

// The initialiser runs once at program start and does the registration; the value itself is not
// used.
[[maybe_unused]] const bool g_physicsRegistered = [] {
  ComponentFactory::Register("Collider", [] { return Component::Make<Collider>(); }, LoadCollider);
  ComponentFactory::Register("CharacterController", [] { return Component::Make<CharacterController>(); },
                             LoadController);
  const auto vec = [](Vec3 v) { return Vec3ToJson(v); };
  // Builds the entries of the three members both components share. The tag only carries the
  // component type, so no component has to be made for it.
  const auto capsule = [vec](auto tag) {
    using C = typename decltype(tag)::type;
    return std::vector<TemplateFieldInfo>{
        DeclaredField<C>("center", JsonValue::array({0.5, 1.5, -0.5}), [vec](const C& c) { return vec(c.center); }),
        DeclaredField<C>("radius", 1.5, [](const C& c) { return c.radius; }),
        DeclaredField<C>("height", 3.5, [](const C& c) { return c.height; })};
  };
  auto collider = capsule(std::type_identity<Collider>());
  collider.push_back(DeclaredField<Collider>("shape", "Capsule", [](const Collider& c) {
    switch (c.shape) {
      case Collider::Shape::Sphere: return "Sphere";
      case Collider::Shape::Box: return "Box";
      case Collider::Shape::Plane: return "Plane";
      case Collider::Shape::Capsule: return "Capsule";
      default: return "Mesh";
    }
  }));
  collider.push_back(DeclaredField<Collider>("size", JsonValue::array({2, 3, 4}), [vec](const Collider& c) { return vec(c.size); }));
  collider.push_back(DeclaredField<Collider>("normal", JsonValue::array({0, 0, 1}), [vec](const Collider& c) { return vec(c.normal); }));
  collider.push_back(DeclaredField<Collider>("isTrigger", true, [](const Collider& c) { return c.isTrigger; }));
  TemplateFieldRegistry::Declare("Collider", std::move(collider));
  auto controller = capsule(std::type_identity<CharacterController>());
  controller.push_back(
      DeclaredField<CharacterController>("stepOffset", 0.75, [](const CharacterController& c) { return c.stepOffset; }));
  TemplateFieldRegistry::Declare("CharacterController", std::move(controller));
  return true;
}();

}  // namespace

// The state moves on by a fixed odd amount, so it passes through all 2^64 values before it
// repeats. The same state gives the same sequence on any machine.
uint32_t Random::NextUInt() {
  // splitmix64
  uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  // The upper half of the mixed word is the result.
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  // An empty or reversed range gives the minimum and draws nothing, so the sequence does not move
  // on.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, as the span of the full int32 range does not fit in 32 signed
  // bits.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Scales the draw to the span by multiplying and keeping the upper half, without a division: for
  // Range(0, 10) a draw of 0x80000000 gives 5. The result stays below the span, so the maximum is
  // never returned.
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

// Keeps 24 bits, as many as a float holds exactly, so nothing rounds up to 1: the largest result
// is 16777215 / 16777216.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

float Random::ValueInclusive() {
  // A set override replaces the draw altogether, and the generator's state stays where it was.
  if (inclusiveOverride) return inclusiveOverride();
  // The draw over the largest draw: 0 and 1 both come out exactly (IEEE division and rounding,
  // so the same on every machine).
  return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

// One generator for the whole process, made at the first call. Its users share one sequence, so a
// draw by one changes what the next one gets.
Random& Random::Shared() {
  static Random r;
  return r;
}

}  // namespace engine
