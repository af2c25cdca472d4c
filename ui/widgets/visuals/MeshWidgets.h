#pragma once
// Widgets that change the geometry an image draws. NewVertexContainer holds a polygon (points
// in the rectangle's local space, around the polygon in drawing order). NewQuadranglePanel draws
// its image as that polygon (a fan from the first point, UVs spread over the rectangle) and takes
// touches only inside it; NewInDirectLight draws the polygon with a fixed UV pattern. Both draw
// the plain image without a usable polygon. MirrorImage squeezes the image into one half (or one
// quarter) of its rectangle and adds the mirrored copies; on tiled images it flips every second
// tile. Main thread only, during mesh rebuilds and ray casts.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "engine/UIVertex.h"
#include "engine/Widgets.h"

namespace yarv {

class NewVertexContainer : public engine::Cloneable<NewVertexContainer> {
 public:
  static constexpr std::string_view kTypeName = "NewVertexContainer";

  std::vector<engine::Vec2> Verts;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("Verts", &NewVertexContainer::Verts));
  }
};

class NewQuadranglePanel : public engine::Cloneable<NewQuadranglePanel, engine::Image>,
                           public engine::ICanvasRaycastFilter {
 public:
  static constexpr std::string_view kTypeName = "NewQuadranglePanel";
  // None of its own: the template sets the image's fields.
  static auto TemplateFields() { return std::tuple<>(); }

  // The points of the NewVertexContainer on the object, or null.
  const std::vector<engine::Vec2>* Verts() const;

  // Every position counts without a polygon of three points or more.
  bool IsRaycastLocationValid(engine::Vec2 screenPoint, engine::Camera* eventCamera) const override;
  // Inside any fan triangle (edges and corners included).
  bool isPointInQuadrangle(engine::Vec2 point) const;
  static bool pointInTriangle(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
  // Hands the polygon's mesh (without colour) to the object's canvas renderer.
  void setUV();

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void BuildPolygon(engine::VertexHelper& vh, const std::vector<engine::Vec2>& verts, bool withColor) const;
};

class NewInDirectLight : public engine::Cloneable<NewInDirectLight, engine::Image> {
 public:
  static constexpr std::string_view kTypeName = "NewInDirectLight";
  static auto TemplateFields() { return std::tuple<>(); }

  const std::vector<engine::Vec2>* Verts() const;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

class MirrorImage : public engine::Cloneable<MirrorImage, engine::BaseMeshEffect> {
 public:
  static constexpr std::string_view kTypeName = "MirrorImage";
  enum class MirrorType : int32_t { Horizontal = 0, Vertical = 1, Quarter = 2 };

  MirrorType m_MirrorType = MirrorType::Horizontal;
  // How far the mirrored copy moves back towards the source half, in local units.
  float m_OffsetDis = 0;

  MirrorImage() = default;
  // A copy looks its own rectangle up.
  MirrorImage(const MirrorImage& other)
      : Cloneable(other), m_MirrorType(other.m_MirrorType), m_OffsetDis(other.m_OffsetDis) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("m_MirrorType", &MirrorImage::m_MirrorType),
                           engine::TemplateField("m_OffsetDis", &MirrorImage::m_OffsetDis));
  }

  MirrorType mirrorType() const { return m_MirrorType; }
  // A new value rebuilds the graphic's mesh.
  void SetMirrorType(MirrorType type);
  void ModifyMesh(engine::VertexHelper& vh) override;
  // For an image with a sprite: the rectangle's size becomes the sprite's doubled along the
  // mirrored axes (anchors joined at their minimum).
  void SetNativeSize();

 private:
  bool MirrorsX() const { return m_MirrorType != MirrorType::Vertical; }
  bool MirrorsY() const { return m_MirrorType != MirrorType::Horizontal; }
  engine::RectTransform* rectTransform();
  void ApplySimple(std::vector<engine::UIVertex>& verts, const engine::Rect& r) const;
  void ApplySliced(std::vector<engine::UIVertex>& verts, const engine::Rect& r, const engine::Image& image) const;
  void ApplyTiled(std::vector<engine::UIVertex>& verts, const engine::Rect& r, const engine::Image& image) const;
  void Mirror(std::vector<engine::UIVertex>& verts, const engine::Rect& r) const;

  engine::Ref<engine::RectTransform> m_RectTransform;
};

}  // namespace yarv

template <>
struct engine::TemplateEnumNames<yarv::MirrorImage::MirrorType> {
  using E = yarv::MirrorImage::MirrorType;
  static constexpr std::pair<std::string_view, E> kNames[] = {
      {"Horizontal", E::Horizontal}, {"Vertical", E::Vertical}, {"Quarter", E::Quarter}};
};
