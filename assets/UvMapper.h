#pragma once
// Texture coordinates and tangents for the cap polygons of a mesh cut (FastHull::Split). The
// mappers are components on the object that is cut; copied with it.
//
// WorldUvMapper projects the cap points on two axes of the cap's plane, u = n x up (n x forward
// when that is zero) and v = u x n, both normalised; a tangent is (u, 1) on the upper cap and
// (u, -1) on the lower one. Its coordinates start at 0 (the smallest over the points) and are
// scaled by `scale`. TargetUvMapper projects alike and maps the points' box onto the rectangle
// targetStart .. targetStart + targetSize, optionally made square (`square`) or centred on the
// mesh's origin (`centerMeshOrigo`). Both caps get the same coordinates.
//
// In templates: "WorldUvMapper" {"scale": [x, y]}, "TargetUvMapper" {"targetStart": [x, y],
// "targetSize": [x, y], "square": false, "centerMeshOrigo": false}.

#include <string_view>

#include "containers/BestList.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "frame/GameModule.h"

namespace yarv {

class UvMapper : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "UvMapper";
  // One tangent and one texture coordinate per cap point for the upper cap (A) and the lower one
  // (B). The outputs are cleared first; the pointers are used only during the call.
  virtual void Map(const Container::BestList<engine::Vec3>* points, engine::Vec3 planeNormal,
                   Container::BestList<engine::Vec4>* tangentsA, Container::BestList<engine::Vec4>* tangentsB,
                   Container::BestList<engine::Vec2>* uvsA, Container::BestList<engine::Vec2>* uvsB) = 0;

 protected:
  // The cap's axes (u, v) and the tangents; the raw coordinates go to uvsA (and uvsB copies them
  // later).
  void Project(const Container::BestList<engine::Vec3>* points, engine::Vec3 planeNormal,
               Container::BestList<engine::Vec4>* tangentsA, Container::BestList<engine::Vec4>* tangentsB,
               Container::BestList<engine::Vec2>* uvsA);
};

class WorldUvMapper : public engine::Cloneable<WorldUvMapper, UvMapper> {
 public:
  static constexpr std::string_view kTypeName = "WorldUvMapper";
  engine::Vec2 scale{1, 1};

  void Map(const Container::BestList<engine::Vec3>* points, engine::Vec3 planeNormal,
           Container::BestList<engine::Vec4>* tangentsA, Container::BestList<engine::Vec4>* tangentsB,
           Container::BestList<engine::Vec2>* uvsA, Container::BestList<engine::Vec2>* uvsB) override;
};

class TargetUvMapper : public engine::Cloneable<TargetUvMapper, UvMapper> {
 public:
  static constexpr std::string_view kTypeName = "TargetUvMapper";
  engine::Vec2 targetStart;
  engine::Vec2 targetSize;
  bool square = false;
  bool centerMeshOrigo = false;

  void Map(const Container::BestList<engine::Vec3>* points, engine::Vec3 planeNormal,
           Container::BestList<engine::Vec4>* tangentsA, Container::BestList<engine::Vec4>* tangentsB,
           Container::BestList<engine::Vec2>* uvsA, Container::BestList<engine::Vec2>* uvsB) override;
};

}  // namespace yarv
