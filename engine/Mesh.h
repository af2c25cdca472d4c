#pragma once
// Meshes: vertices, triangles (three vertex indices each) and the optional per-vertex normals,
// tangents (w: the handedness sign) and texture coordinates, with their local bounding box.
// They come from bundles (type tag "Mesh", a binary payload, see EncodeMesh) or are made at run
// time. MeshFilter holds the mesh an object shows, MeshCollider (engine/Physics.h) the mesh it
// collides with; ray casts and overlaps use the mesh's bounds in world space.
//
// A mesh read from a payload is validated before it is handed out: every index inside the
// vertices, every present attribute array as long as the vertices, every value finite. A mesh
// that fails is not made: the reader reports the reason, so the bundle holds no such asset.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics.h"

namespace engine {

class Mesh final : public AssetOf<Mesh> {
 public:
  static constexpr std::string_view kTag = "Mesh";
  // Largest counts a payload may carry.
  static constexpr uint32_t kMaxVertices = 1u << 20;
  static constexpr uint32_t kMaxIndices = 3u << 21;

  std::vector<Vec3> vertices;
  std::vector<int32_t> triangles;
  std::vector<Vec3> normals;   // empty or one per vertex
  std::vector<Vec4> tangents;  // empty or one per vertex
  std::vector<Vec2> uv;        // empty or one per vertex

  // The box around the vertices, in local space (as of the last RecalculateBounds).
  const Box& bounds() const { return m_bounds; }
  void RecalculateBounds();
  // Empty when the mesh is sound; otherwise why it is not (see the file comment).
  std::string Validate() const;

 private:
  Box m_bounds;
};

// The binary payload of a mesh (little-endian): "YMSH", version 1 (u32), vertex count, index
// count and attribute flags (u32 each: 1 normals, 2 tangents, 4 texture coordinates), then the
// vertices (3 floats each), the indices (i32), and the present attributes in that order.
std::string EncodeMesh(const Mesh& mesh);
// Decodes and validates a payload; null with `error` (nothing is allocated before the sizes
// are checked against the payload's length).
[[nodiscard]] std::shared_ptr<Mesh> DecodeMesh(std::string_view payload, std::string& error);

// The mesh an object shows. In templates it is "MeshFilter" with the optional field "mesh", a
// built-in resource path; a path that names no sound mesh logs an error and leaves it empty.
class MeshFilter : public Cloneable<MeshFilter> {
 public:
  std::shared_ptr<Mesh> sharedMesh;
};

// Collides with its mesh's bounding box (moved by its object's position, rotation and scale).
// Without a mesh nothing hits it. In templates it is "MeshCollider" (field "mesh" as above).
class MeshCollider : public Cloneable<MeshCollider, Collider> {
 public:
  MeshCollider() { shape = Shape::Mesh; }
  std::shared_ptr<Mesh> sharedMesh;

  std::optional<Box> WorldBox() const override;
};

}  // namespace engine
