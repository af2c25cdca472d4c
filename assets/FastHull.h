#pragma once
// A mesh held in pooled lists that splits itself by one plane into two new hulls, optionally
// closing the cut with cap polygons. Vectors are 32-bit floats; a plane is a unit normal and a
// signed distance (normal . p + distance = 0 on the plane).

#include <cstdint>
#include <memory>
#include <string_view>

#include "containers/BestList.h"
#include "engine/Math.h"
#include "engine/Mesh.h"

namespace yarv {

class UvMapper;

struct Plane {
  engine::Vec3 normal;
  float distance = 0;
  Plane() = default;
  Plane(engine::Vec3 n, float d) : normal(n), distance(d) {}
  // Through a point; the normal is normalised (a zero one stays zero).
  static Plane Through(engine::Vec3 normal, engine::Vec3 point);
};

// Small vector helpers of the cut (normalising as the cut needs: below 1e-5 gives zero).
namespace ShatterMath {
engine::Vec3 Normalize(engine::Vec3 v);
engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t);
}  // namespace ShatterMath

class FastHull {
 public:
  static constexpr std::string_view kTypeName = "FastHull";
  static constexpr float smallestValidLength = 0.01f;
  static constexpr float smallestValidRatio = 0.05f;

  // Copies the vertices and indices, and the normals, tangents and texture coordinates the mesh
  // has.
  explicit FastHull(const engine::Mesh& mesh);
  // Empty, with the attribute set of `reference`.
  explicit FastHull(const FastHull* reference);
  FastHull(const FastHull&) = delete;
  FastHull& operator=(const FastHull&) = delete;

  bool isValid = true;
  Container::BestList<engine::Vec3> vertices;
  Container::BestList<int32_t> indices;
  // Present only when the source has them (then one per vertex).
  Container::BestList<engine::Vec3> normals;
  Container::BestList<engine::Vec4> tangents;
  Container::BestList<engine::Vec2> uvs;
  bool hasNormals = false, hasTangents = false, hasUvs = false;
  // Working lists of a split.
  Container::BestList<engine::Vec3> cutEdges;
  Container::BestList<engine::Vec3> points;
  Container::BestList<int32_t> outline;

  // Not valid, or fewer than 3 vertices or 3 indices.
  bool IsEmpty() const;
  // Splits by the plane through `localPointOnPlane` (local space): *resultA gets the part the
  // normal points to, *resultB the rest; a zero normal cuts with the up axis. The hull is
  // consumed (no longer valid). Results that are too thin come back invalid.
  void Split(engine::Vec3 localPointOnPlane, engine::Vec3 localPlaneNormal, bool fillCut, UvMapper* uvMapper,
             std::shared_ptr<FastHull>* resultA, std::shared_ptr<FastHull>* resultB);
  // A new mesh from the lists; null when checkValid and the hull is not valid.
  std::shared_ptr<engine::Mesh> GetMesh(bool checkValid);

 private:
  void AddVertex(FastHull* to, int32_t from);
  void SplitTriangle(FastHull* top, FastHull* bottom, int32_t lone, int32_t next, int32_t after, bool loneAbove,
                     const int32_t* newIndex, engine::Vec3 p, engine::Vec3 n);
  void FillCutEdges(FastHull* a, FastHull* b, engine::Vec3 n, UvMapper* uvMapper);
  static void ValidateOutput(FastHull* a, FastHull* b, engine::Vec3 n);
};

}  // namespace yarv
