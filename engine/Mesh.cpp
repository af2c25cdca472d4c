/*
 * Converts meshes to and from their binary payload, checks them, computes their bounds and makes
 * the two mesh-holding components available to templates. Decoding checks the header, then the
 * exact length, and only then reads the arrays, validates them and computes the box. That box is a
 * stored value which the collider reads through bounds(), so code that edits vertices must call
 * RecalculateBounds before collisions follow the change. EncodeMesh and DecodeMesh have to walk
 * the arrays in the same order, since the payload holds no offsets.
 */
#include "engine/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'Y', 'M', 'S', 'H'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kHasNormals = 1, kHasTangents = 2, kHasUv = 4;

bool Finite(float f) { return std::isfinite(f); }

// Shifting puts the low byte first whatever the host's byte order: 0x01020304 is written as 04 03
// 02 01.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// Copies the bits rather than converting the value, so a float survives the round trip exactly:
// 1.0f is 0x3f800000 and is written as 00 00 80 3f.
void PutF32(std::string& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutU32(out, v);
}

// A cursor over the payload that checks no bounds: the caller must have compared the length with
// everything it is about to read.
struct Reader {
  std::string_view in;
  size_t at = 0;
  uint32_t U32() {
    uint32_t v = 0;
    // The cast to unsigned char comes first because a plain char may be signed: a byte 0xff would
    // widen to 0xffffffff and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 4;
    return v;
  }
  float F32() {
    const uint32_t v = U32();
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
};

// A built-in mesh by resource path for a template field; null (with the error logged) when the
// path names no mesh.
// "mesh": a path into the built-in resources, or an asset reference {"bundle", "asset"}.
std::shared_ptr<Mesh> MeshField(const JsonValue& fields, const char* owner) {
  if (!fields.is_object()) return nullptr;
  auto it = fields.find("mesh");
  if (it != fields.end() && it->is_object()) {
    std::shared_ptr<Mesh> mesh;
    std::string why;
    if (!ReadTemplateAsset(*it, mesh, why))
      if (Engine* e = Engine::TryCurrent()) e->Log().Error(std::string(owner) + ": 'mesh' should be " + why);
    return mesh;
  }
  // A missing field or a value of another type gives null without a log entry; only a string path
  // that loads nothing is reported below.
  if (it == fields.end() || !it->is_string()) return nullptr;
  const std::string path = it->get<std::string>();
  auto mesh = Resources::Load<Mesh>(path);
  if (!mesh) {
    if (Engine* e = Engine::TryCurrent()) e->Log().Error(std::string(owner) + ": no mesh at '" + path + "'");
  }
  return mesh;
}

// The variable exists for its initialiser, which registers both component types during static
// initialisation.
[[maybe_unused]] const bool g_meshRegistered = [] {
  ComponentFactory::Register(
      "MeshFilter", [] { return Component::Make<MeshFilter>(); },
      [](Component& c, const JsonValue& fields, std::string&) {
        // The loader answers true even when no mesh was found, so ComponentFactory::Add keeps this
        // component with a null mesh instead of replacing it and reporting bad fields.
        static_cast<MeshFilter&>(c).sharedMesh = MeshField(fields, "MeshFilter");
        return true;
      });
  ComponentFactory::Register(
      "MeshCollider", [] { return Component::Make<MeshCollider>(); },
      [](Component& c, const JsonValue& fields, std::string&) {
        static_cast<MeshCollider&>(c).sharedMesh = MeshField(fields, "MeshCollider");
        return true;
      });
  const JsonValue sample{{"bundle", kSampleBundle}, {"asset", kSampleAsset}};
  const auto name = [](const std::shared_ptr<Mesh>& m) { return m ? JsonValue{{"asset", m->Name()}} : JsonValue(); };
  TemplateFieldRegistry::Declare("MeshFilter", {DeclaredField<MeshFilter>("mesh", sample, [name](const MeshFilter& f) { return name(f.sharedMesh); })});
  TemplateFieldRegistry::Declare("MeshCollider",
                                 {DeclaredField<MeshCollider>("mesh", sample, [name](const MeshCollider& f) { return name(f.sharedMesh); })});
  return true;
}();

}  // namespace

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    m_bounds = Box{};
    return;
  }
  // Both corners start at a real vertex, not at zero; otherwise the box of a mesh lying away from
  // the origin would stretch to include the origin.
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  // Stored as centre and half size: x running from -1 to 3 gives centre 1 and extent 2.
  m_bounds = Box{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Returns the first fault found, as a phrase that DecodeMesh appends to its own message. A mesh
// with no vertices and no triangles passes, but with no vertices every index is out of range.
std::string Mesh::Validate() const {
  const size_t n = vertices.size();
  if (triangles.size() % 3 != 0) return "the index count is not a multiple of 3";
  for (int32_t i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= n) return "an index lies outside the vertices";
  if (!normals.empty() && normals.size() != n) return "the normals differ in count from the vertices";
  if (!tangents.empty() && tangents.size() != n) return "the tangents differ in count from the vertices";
  if (!uv.empty() && uv.size() != n) return "the texture coordinates differ in count from the vertices";
  for (const Vec3& v : vertices)
    if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z)) return "a vertex is not finite";
  for (const Vec3& v : normals)
    if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z)) return "a normal is not finite";
  for (const Vec4& v : tangents)
    if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z) || !Finite(v.w)) return "a tangent is not finite";
  for (const Vec2& v : uv)
    if (!Finite(v.x) || !Finite(v.y)) return "a texture coordinate is not finite";
  return {};
}

// Only the vertex and index counts are stored; an attribute array is marked by a flag and read
// back as one entry per vertex. The mesh should therefore pass Validate before it is encoded.
std::string EncodeMesh(const Mesh& mesh) {
  std::string out(kMagic, 4);
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(mesh.vertices.size()));
  PutU32(out, static_cast<uint32_t>(mesh.triangles.size()));
  uint32_t flags = 0;
  if (!mesh.normals.empty()) flags |= kHasNormals;
  if (!mesh.tangents.empty()) flags |= kHasTangents;
  if (!mesh.uv.empty()) flags |= kHasUv;
  PutU32(out, flags);
  for (const Vec3& v : mesh.vertices) {
    PutF32(out, v.x);
    PutF32(out, v.y);
    PutF32(out, v.z);
  }
  for (int32_t i : mesh.triangles) PutU32(out, static_cast<uint32_t>(i));
  for (const Vec3& v : mesh.normals) {
    PutF32(out, v.x);
    PutF32(out, v.y);
    PutF32(out, v.z);
  }
  for (const Vec4& v : mesh.tangents) {
    PutF32(out, v.x);
    PutF32(out, v.y);
    PutF32(out, v.z);
    PutF32(out, v.w);
  }
  for (const Vec2& v : mesh.uv) {
    PutF32(out, v.x);
    PutF32(out, v.y);
  }
  return out;
}

std::shared_ptr<Mesh> DecodeMesh(std::string_view payload, std::string& error) {
  // Five 4-byte values: magic, version, vertex count, index count and flags.
  constexpr size_t kHeader = 20;
  if (payload.size() < kHeader || std::memcmp(payload.data(), kMagic, 4) != 0) {
    error = "the mesh payload has no mesh header";
    return nullptr;
  }
  Reader r{payload, 4};
  if (r.U32() != kVersion) {
    error = "the mesh payload has an unknown version";
    return nullptr;
  }
  const uint32_t nv = r.U32(), ni = r.U32(), flags = r.U32();
  if (nv > Mesh::kMaxVertices || ni > Mesh::kMaxIndices) {
    error = "the mesh is too large";
    return nullptr;
  }
  // An unknown flag would stand for data that the length formula below cannot count, so it is
  // refused rather than ignored.
  if (flags & ~(kHasNormals | kHasTangents | kHasUv)) {
    error = "the mesh payload has unknown attribute flags";
    return nullptr;
  }
  const uint64_t perVertex = 3 + ((flags & kHasNormals) ? 3 : 0) + ((flags & kHasTangents) ? 4 : 0) +
                             ((flags & kHasUv) ? 2 : 0);
  // For 3 vertices with normals and texture coordinates and 3 indices, perVertex is 3 + 3 + 2 = 8
  // and the length is 20 + 4 * (8 * 3 + 3) = 128 bytes.
  const uint64_t expected = kHeader + 4 * (perVertex * nv + ni);
  // The reads below rely on this equality, as Reader does not check its position. Trailing bytes
  // are refused as well as missing ones.
  if (payload.size() != expected) {
    error = "the mesh payload's length does not match its counts";
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices.resize(nv);
  // A braced list evaluates its elements from left to right, so the reads happen in x, y, z order;
  // arguments of an ordinary function call would not guarantee that.
  for (Vec3& v : mesh->vertices) v = {r.F32(), r.F32(), r.F32()};
  mesh->triangles.resize(ni);
  for (int32_t& i : mesh->triangles) i = static_cast<int32_t>(r.U32());
  if (flags & kHasNormals) {
    mesh->normals.resize(nv);
    for (Vec3& v : mesh->normals) v = {r.F32(), r.F32(), r.F32()};
  }
  if (flags & kHasTangents) {
    mesh->tangents.resize(nv);
    for (Vec4& v : mesh->tangents) v = {r.F32(), r.F32(), r.F32(), r.F32()};
  }
  if (flags & kHasUv) {
    mesh->uv.resize(nv);
    for (Vec2& v : mesh->uv) v = {r.F32(), r.F32()};
  }
  // Index ranges and finite values can only be judged once the arrays are filled; a negative
  // index, for example, gets this far and is refused here.
  if (std::string why = mesh->Validate(); !why.empty()) {
    error = "the mesh is unsound: " + why;
    return nullptr;
  }
  mesh->RecalculateBounds();
  return mesh;
}

// Transforms the eight corners of the local box and encloses them in a new axis-aligned box. For a
// rotated object the result can be larger than the tightest box around the mesh itself.
std::optional<Box> MeshCollider::WorldBox() const {
  const Transform* t = GetTransform();
  if (!sharedMesh || !t) return std::nullopt;
  const Box& b = sharedMesh->bounds();
  Vec3 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::infinity()};
  // The range starts inverted, from +infinity down to -infinity, so the first corner replaces both
  // ends.
  Vec3 hi = -lo;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks the side on one axis: i = 5 (binary 101) is +x, -y, +z.
    const Vec3 corner{b.center.x + ((i & 1) ? b.extents.x : -b.extents.x),
                      b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
                      b.center.z + ((i & 4) ? b.extents.z : -b.extents.z)};
    const Vec3 w = t->TransformPoint(corner);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  return Box{(lo + hi) * 0.5f + center, (hi - lo) * 0.5f};
}

}  // namespace engine
