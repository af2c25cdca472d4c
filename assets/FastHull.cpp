/*
 * Cuts a triangle mesh in two along a plane and can close both openings with caps. Split sorts the
 * vertices by side, copies whole triangles across and has SplitTriangle divide those that straddle
 * the plane, each leaving at most one directed edge in cutEdges. FillCutEdges joins these edges
 * into loops, has them triangulated and appends the caps; ValidateOutput then marks halves that
 * are too thin. The vertex remapping must be complete before triangles are sorted, and cutEdges
 * before the fill. The scratch lists are members, so one hull cannot run two splits at once.
 */
#include "assets/FastHull.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "assets/Triangulator.h"
#include "assets/UvMapper.h"
#include "containers/ArrayAllocator.h"
#include "core/HotFix.h"

namespace yarv {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Scratch arrays of a split, from the shared pools and handed back at the end of the scope.
template <class T>
struct PooledArray {
  Array<T> data;
  // At least one element is requested, so a hull without vertices still gets an array.
  explicit PooledArray(int32_t size) : data(InternalModule::ObjectPool::GlobalThreadSafeArrayAllocator<T>::Allocate(std::max(size, 1), true)) {}
  ~PooledArray() { InternalModule::ObjectPool::GlobalThreadSafeArrayAllocator<T>::DeAllocate(std::move(data), true); }
  T* get() { return data.Data(); }
};

Vec2 Lerp2(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

float Clamp01(float v) {
  // Written as a negated test because a comparison with NaN is false: a 0/0 from the plane
  // division ends up as 0, while "v <= 0" would let it through.
  if (!(v > 0)) return 0;  // NaN included
  return v < 1 ? v : 1;
}

}  // namespace

namespace ShatterMath {

Vec3 Normalize(Vec3 v) {
  YARV_HOTFIX("ShatterMath.Normalize", v);
  const float m = v.Magnitude();
  return m > 1e-5f ? v / m : Vec3::Zero();
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  YARV_HOTFIX("ShatterMath.Lerp", a, b, t);
  return a + (b - a) * t;
}

}  // namespace ShatterMath

Plane Plane::Through(Vec3 normal, Vec3 point) {
  YARV_HOTFIX("Plane.Through", normal, point);
  const Vec3 n = ShatterMath::Normalize(normal);
  // Follows from normal . p + distance = 0. For normal (0, 2, 0) and point (5, 3, 0) the unit
  // normal is (0, 1, 0) and the distance is -3.
  return Plane(n, -Vec3::Dot(n, point));
}

FastHull::FastHull(const engine::Mesh& mesh) {
  vertices.AddRange(mesh.vertices);
  indices.AddRange(mesh.triangles);
  // An attribute counts as present when its array is not empty. The split then reads it by vertex
  // index, so it must have an entry for each vertex.
  hasNormals = !mesh.normals.empty();
  hasTangents = !mesh.tangents.empty();
  hasUvs = !mesh.uv.empty();
  if (hasNormals) normals.AddRange(mesh.normals);
  if (hasTangents) tangents.AddRange(mesh.tangents);
  if (hasUvs) uvs.AddRange(mesh.uv);
}

FastHull::FastHull(const FastHull* reference)
    : hasNormals(reference && reference->hasNormals),
      hasTangents(reference && reference->hasTangents),
      hasUvs(reference && reference->hasUvs) {}

bool FastHull::IsEmpty() const {
  YARV_HOTFIX("FastHull.IsEmpty", this);
  return !isValid || vertices.Count() < 3 || indices.Count() < 3;
}

// Expects `to` to have been built with this hull's attribute set; its attribute lists then stay as
// long as its vertex list.
void FastHull::AddVertex(FastHull* to, int32_t from) {
  YARV_HOTFIX_VOID("FastHull.AddVertex", this, to, from);
  to->vertices.Add(vertices[from]);
  if (hasNormals) to->normals.Add(normals[from]);
  if (hasTangents) to->tangents.Add(tangents[from]);
  if (hasUvs) to->uvs.Add(uvs[from]);
}

void FastHull::Split(Vec3 p, Vec3 n, bool fillCut, UvMapper* uvMapper, std::shared_ptr<FastHull>* resultA,
                     std::shared_ptr<FastHull>* resultB) {
  YARV_HOTFIX_VOID("FastHull.Split", this, p, n, fillCut, uvMapper, resultA, resultB);
  if (n == Vec3::Zero()) n = Vec3{0, 1, 0};
  auto a = std::make_shared<FastHull>(this);
  auto b = std::make_shared<FastHull>(this);

  const int32_t vertexCount = vertices.Count();
  PooledArray<int32_t> newIndex(vertexCount);
  PooledArray<uint8_t> above(vertexCount);
  for (int32_t i = 0; i < vertexCount; ++i) {
    // A vertex exactly on the plane belongs to the first half: signed heights 2, 0 and -1 go to a,
    // a and b.
    const bool up = Vec3::Dot(vertices[i] - p, n) >= 0;
    above.get()[i] = up ? 1 : 0;
    FastHull* to = up ? a.get() : b.get();
    // The count before the append is the index the vertex will have in its half. Each vertex goes
    // to one half only, so one remapping table serves both.
    newIndex.get()[i] = to->vertices.Count();
    AddVertex(to, i);
  }

  cutEdges.Clear();
  // Leftover indices that form no full triangle are ignored: 8 indices are treated as 6.
  const int32_t indexCount = indices.Count() - indices.Count() % 3;
  for (int32_t t = 0; t < indexCount; t += 3) {
    const int32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
    const bool s0 = above.get()[i0] != 0, s1 = above.get()[i1] != 0, s2 = above.get()[i2] != 0;
    if (s0 && s1 && s2) {
      a->indices.Add(newIndex.get()[i0]);
      a->indices.Add(newIndex.get()[i1]);
      a->indices.Add(newIndex.get()[i2]);
    } else if (!s0 && !s1 && !s2) {
      b->indices.Add(newIndex.get()[i0]);
      b->indices.Add(newIndex.get()[i1]);
      b->indices.Add(newIndex.get()[i2]);
    } else {
      // The lone vertex is the one alone on its side.
      int32_t lone, next, after;
      bool loneAbove;
      // Next and after follow the lone vertex in cyclic order, for example i1, i2, i0, so the
      // pieces keep the winding of the source triangle.
      if (s1 == s2) {
        lone = i0, next = i1, after = i2, loneAbove = s0;
      } else if (s0 == s2) {
        lone = i1, next = i2, after = i0, loneAbove = s1;
      } else {
        lone = i2, next = i0, after = i1, loneAbove = s2;
      }
      // Top means the side of the lone vertex, which is the second half when that vertex lies
      // below the plane.
      FastHull* top = loneAbove ? a.get() : b.get();
      FastHull* bottom = loneAbove ? b.get() : a.get();
      SplitTriangle(top, bottom, lone, next, after, loneAbove, newIndex.get(), p, n);
    }
  }

  if (fillCut) FillCutEdges(a.get(), b.get(), n, uvMapper);
  ValidateOutput(a.get(), b.get(), n);
  // From here on IsEmpty answers true and GetMesh(true) returns null for this hull.
  isValid = false;
  if (resultA) *resultA = std::move(a);
  if (resultB) *resultB = std::move(b);
}

void FastHull::SplitTriangle(FastHull* top, FastHull* bottom, int32_t lone, int32_t next, int32_t after,
                             bool loneAbove, const int32_t* newIndex, Vec3 p, Vec3 n) {
  YARV_HOTFIX_VOID("FastHull.SplitTriangle", this, top, bottom, lone, next, after, loneAbove, newIndex, p, n);
  const Vec3 vl = vertices[lone], vn = vertices[next], va = vertices[after];
  // The plane crossing as a fraction of the way from the lone vertex. With the plane at height 0,
  // the lone vertex at 3 and next at -1, d is -3 and the edge spans -4, so s1 is 0.75.
  const float d = Vec3::Dot(p - vl, n);
  const float s1 = Clamp01(d / Vec3::Dot(vn - vl, n));
  const float s2 = Clamp01(d / Vec3::Dot(va - vl, n));
  const Vec3 x1 = ShatterMath::Lerp(vl, vn, s1);
  const Vec3 x2 = ShatterMath::Lerp(vl, va, s2);

  // Taken before the appends, so x1 sits at this index and x2 at the one after it: a half with 10
  // vertices gets them at 10 and 11. Both halves receive their own copies.
  const int32_t topX1 = top->vertices.Count();
  const int32_t bottomX1 = bottom->vertices.Count();
  for (FastHull* h : {top, bottom}) {
    h->vertices.Add(x1);
    h->vertices.Add(x2);
    if (hasNormals) {
      // Blending two unit vectors shortens them, to about 0.71 halfway between perpendicular ones,
      // hence the new normalisation.
      h->normals.Add(ShatterMath::Normalize(ShatterMath::Lerp(normals[lone], normals[next], s1)));
      h->normals.Add(ShatterMath::Normalize(ShatterMath::Lerp(normals[lone], normals[after], s2)));
    }
    if (hasTangents) {
      const Vec4 tl = tangents[lone], tn = tangents[next], ta = tangents[after];
      const Vec3 t1 = ShatterMath::Normalize(ShatterMath::Lerp({tl.x, tl.y, tl.z}, {tn.x, tn.y, tn.z}, s1));
      const Vec3 t2 = ShatterMath::Normalize(ShatterMath::Lerp({tl.x, tl.y, tl.z}, {ta.x, ta.y, ta.z}, s2));
      // The w of a tangent is a handedness sign, so it is copied from the far corner; blending +1
      // with -1 could give 0.
      h->tangents.Add({t1.x, t1.y, t1.z, tn.w});
      h->tangents.Add({t2.x, t2.y, t2.z, ta.w});
    }
    if (hasUvs) {
      h->uvs.Add(Lerp2(uvs[lone], uvs[next], s1));
      h->uvs.Add(Lerp2(uvs[lone], uvs[after], s2));
    }
  }
  top->indices.Add(newIndex[lone]);
  top->indices.Add(topX1);
  top->indices.Add(topX1 + 1);

  // The rest of the triangle is the quad next, after, x2, x1, divided along the diagonal from next
  // to x2 with the winding kept.
  bottom->indices.Add(newIndex[next]);
  bottom->indices.Add(newIndex[after]);
  bottom->indices.Add(bottomX1 + 1);
  bottom->indices.Add(newIndex[next]);
  bottom->indices.Add(bottomX1 + 1);
  bottom->indices.Add(bottomX1);

  const Vec3 d12 = x1 - x2;
  // The limit is on the squared length, so edges shorter than 1e-5 are dropped. This happens when
  // the lone vertex lies on the plane and both crossings collapse onto it.
  if (Vec3::Dot(d12, d12) >= 1e-10f) {
    // The direction flips with the side of the lone vertex. With consistent winding in the mesh,
    // all cut edges then run the same way round, which the end-to-start chaining depends on.
    cutEdges.Add(loneAbove ? x1 : x2);
    cutEdges.Add(loneAbove ? x2 : x1);
  }
}

void FastHull::FillCutEdges(FastHull* a, FastHull* b, Vec3 n, UvMapper* uvMapper) {
  YARV_HOTFIX_VOID("FastHull.FillCutEdges", this, a, b, n, uvMapper);
  points.Clear();
  outline.Clear();
  const int32_t edgeCount = cutEdges.Count() / 2;
  if (edgeCount < 1) return;

  auto swapEdges = [this](int32_t e, int32_t f) {
    std::swap(cutEdges[2 * e], cutEdges[2 * f]);
    std::swap(cutEdges[2 * e + 1], cutEdges[2 * f + 1]);
  };
  auto dist2 = [](Vec3 x, Vec3 y) {
    const Vec3 d = x - y;
    return Vec3::Dot(d, d);
  };
  int32_t s = 0;
  bool chaining = true;
  while (chaining && s < edgeCount) {
    int32_t c = s;
    bool closed = false;
    for (;;) {
      const Vec3* edge = cutEdges.data();  // 2 * edgeCount entries: start, end
      const Vec3 end = edge[2 * c + 1];
      // Edges s to c form the current chain and those after c are still free. The search starts
      // with the chain's own first edge and needs a strictly smaller distance to replace it, so a
      // tie closes the loop. It looks for the nearest start, not an equal one, because
      // neighbouring triangles compute their shared crossing separately and may round differently.
      int32_t nearest = s;
      float best = dist2(edge[2 * s], end);
      for (int32_t e = c + 1; e < edgeCount; ++e) {
        const float dd = dist2(edge[2 * e], end);
        if (dd < best) {
          best = dd;
          nearest = e;
        }
      }
      if (c > s && nearest == s) {
        closed = true;
        break;
      }
      // No free edge is left and the chain has not closed, so it gets no cap; loops closed earlier
      // are kept.
      if (c == edgeCount - 1) {
        chaining = false;
        break;
      }
      swapEdges(c + 1, nearest);
      ++c;
    }
    if (!closed) break;
    const int32_t first = points.Count();
    // Each edge contributes its start point, and the outline holds index pairs. Four edges
    // starting at point 0 give 0,1, 1,2, 2,3, 3,0.
    for (int32_t e = s; e <= c; ++e) {
      const int32_t k = points.Count();
      points.Add(cutEdges[2 * e]);
      outline.Add(k);
      outline.Add(e == c ? first : k + 1);
    }
    s = c + 1;
  }
  if (points.Count() == 0) return;

  std::vector<int32_t> newEdges, newTriangles, newTriangleEdges;
  Triangulator triangulator(points, outline, n);
  triangulator.Fill(&newEdges, &newTriangles, &newTriangleEdges);

  Container::BestList<Vec4> tangentsA, tangentsB;
  Container::BestList<Vec2> uvsA, uvsB;
  // Without a mapper the lists stay empty and the loop below fills in zeros, which keeps the
  // attribute lists as long as the vertex lists.
  if (uvMapper && (hasTangents || hasUvs)) uvMapper->Map(&points, n, &tangentsA, &tangentsB, &uvsA, &uvsB);

  const int32_t count = points.Count();
  const int32_t offsetA = a->vertices.Count();
  const int32_t offsetB = b->vertices.Count();
  for (int32_t i = 0; i < count; ++i) {
    a->vertices.Add(points[i]);
    b->vertices.Add(points[i]);
    if (hasNormals) {
      // The first half lies on the side n points to, so its cap faces against n and the other one
      // along it.
      a->normals.Add(-n);
      b->normals.Add(n);
    }
    // A mapper that answers fewer entries than points leaves the rest at zero.
    if (hasTangents) {
      a->tangents.Add(i < tangentsA.Count() ? tangentsA[i] : Vec4{});
      b->tangents.Add(i < tangentsB.Count() ? tangentsB[i] : Vec4{});
    }
    if (hasUvs) {
      a->uvs.Add(i < uvsA.Count() ? uvsA[i] : Vec2{});
      b->uvs.Add(i < uvsB.Count() ? uvsB[i] : Vec2{});
    }
  }
  for (size_t t = 0; t + 2 < newTriangles.size(); t += 3) {
    const int32_t t0 = newTriangles[t], t1 = newTriangles[t + 1], t2 = newTriangles[t + 2];
    b->indices.Add(offsetB + t0);
    b->indices.Add(offsetB + t1);
    b->indices.Add(offsetB + t2);
    // The last two indices are swapped, because the same cap is seen from the opposite side in
    // this half.
    a->indices.Add(offsetA + t0);
    a->indices.Add(offsetA + t2);
    a->indices.Add(offsetA + t1);
  }
  tangentsA.Release();
  tangentsB.Release();
  uvsA.Release();
  uvsB.Release();
}

void FastHull::ValidateOutput(FastHull* a, FastHull* b, Vec3 n) {
  YARV_HOTFIX_VOID("FastHull.ValidateOutput", a, b, n);
  auto extent = [n](const FastHull* h) {
    // Without this an empty half would give minus infinity instead of zero thickness.
    if (h->vertices.Count() == 0) return 0.0f;
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    for (int32_t i = 0; i < h->vertices.Count(); ++i) {
      const float d = Vec3::Dot(h->vertices[i], n);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    return hi - lo;
  };
  const float lenA = extent(a), lenB = extent(b);
  const float sum = lenA + lenB;
  // Tested first, which also keeps a zero sum out of the divisions below.
  if (sum < smallestValidLength) {
    a->isValid = false;
    b->isValid = false;
  } else if (lenA / sum < smallestValidRatio) {
    a->isValid = false;
  } else if (lenB / sum < smallestValidRatio) {
    b->isValid = false;
  }
}

std::shared_ptr<engine::Mesh> FastHull::GetMesh(bool checkValid) {
  YARV_HOTFIX("FastHull.GetMesh", this, checkValid);
  if (checkValid && !isValid) return nullptr;
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices.assign(vertices.data(), vertices.data() + vertices.Count());
  mesh->triangles.assign(indices.data(), indices.data() + indices.Count());
  if (hasNormals) mesh->normals.assign(normals.data(), normals.data() + normals.Count());
  if (hasTangents) mesh->tangents.assign(tangents.data(), tangents.data() + tangents.Count());
  if (hasUvs) mesh->uv.assign(uvs.data(), uvs.data() + uvs.Count());
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace yarv
