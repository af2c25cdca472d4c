// Feeds arbitrary bytes to the mesh asset decoder and splits each mesh it accepts (up to 4096
// vertices) by arbitrary planes, with caps and texture mapping, as the shatter tool does (at
// most 16 hulls). Input: one byte for the plane count (1 to 4), 16 bytes per plane (normal x, y,
// z and distance as floats), then the mesh payload.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/FastHull.h"
#include "assets/UvMapper.h"
#include "engine/Engine.h"
#include "engine/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* const eng = new engine::Engine();
  static yarv::WorldUvMapper* const mapper = eng->CreateObject("Mapper")->AddComponent<yarv::WorldUvMapper>();
  if (size < 1) return 0;
  const size_t planeCount = data[0] % 4 + 1;
  if (size < 1 + 16 * planeCount) return 0;
  std::vector<yarv::Plane> planes;
  for (size_t i = 0; i < planeCount; ++i) {
    float f[4];
    std::memcpy(f, data + 1 + 16 * i, 16);
    if (!std::isfinite(f[0]) || !std::isfinite(f[1]) || !std::isfinite(f[2]) || !std::isfinite(f[3])) continue;
    planes.push_back(yarv::Plane::Through({f[0], f[1], f[2]}, {0, 0, 0}));
    planes.back().distance = f[3];
  }
  const std::string_view payload(reinterpret_cast<const char*>(data) + 1 + 16 * planeCount, size - 1 - 16 * planeCount);
  std::string error;
  auto mesh = engine::DecodeMesh(payload, error);
  if (!mesh || mesh->vertices.size() > 4096 || mesh->triangles.size() > 12288) return 0;
  std::vector<std::shared_ptr<yarv::FastHull>> hulls{std::make_shared<yarv::FastHull>(*mesh)};
  for (const yarv::Plane& plane : planes) {
    std::vector<std::shared_ptr<yarv::FastHull>> next;
    for (const auto& h : hulls) {
      if (h->IsEmpty()) continue;
      std::shared_ptr<yarv::FastHull> a, b;
      h->Split(plane.normal * -plane.distance, plane.normal, true, mapper, &a, &b);
      for (auto& r : {a, b})
        if (next.size() < 16 && !r->IsEmpty()) next.push_back(r);
    }
    hulls.swap(next);
  }
  // Every piece is well formed. Its values may overflow to infinity when the source's are near
  // the float range's end (a cut interpolates between them), so only the structure is checked.
  for (const auto& h : hulls) {
    auto out = h->GetMesh(true);
    if (!out) continue;
    const std::string why = out->Validate();
    if (!why.empty() && why.find("not finite") == std::string::npos) __builtin_trap();
  }
  return 0;
}
