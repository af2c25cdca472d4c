// Polygon images, their hit test and the mirroring mesh modifier, rebuilt by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/visuals/MeshWidgets.h"

namespace yarv::testing {
namespace {

using engine::UIVertex;
using engine::Vec2;

// Corners in counter-clockwise order from the lower left, matching a 100 x 100 rectangle with a
// centred pivot. The order matters, since texture coordinates and triangles are assigned by
// position in the list.
const std::vector<Vec2> kSquare = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};

class MeshWidgetsTest : public ClientTest {
 protected:
  // Vertex positions are relative to the pivot. A width of 100 therefore runs from -50 to 50 with
  // the default pivot, and from 0 to 100 with a pivot of 0.
  engine::SceneObject* Object(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    engine::SceneObject* obj = E().CreateObject("Mesh");
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->pivot = pivot;
    return obj;
  }
  // The polygon images read their points from a container on the same object, so this is called
  // before the image is added and rebuilt.
  static void Polygon(engine::SceneObject* obj, std::vector<Vec2> verts) {
    obj->AddComponent<NewVertexContainer>()->Verts = std::move(verts);
  }
  // Marks the graphic dirty first, so that fields a test has set directly reach the mesh. The
  // result refers to the graphic's own mesh and changes with the next rebuild; comparisons of
  // before and after use Stream, which copies.
  static const engine::VertexHelper& Rebuilt(engine::Graphic* g) {
    g->SetVerticesDirty();
    g->Rebuild();
    return g->Mesh();
  }
  // Expands the indices into a plain triangle list, three vertices per triangle. A quad with 4
  // vertices and 6 indices comes out as 6 entries, which is the unit of the counts below.
  static std::vector<UIVertex> Stream(const engine::VertexHelper& vh) {
    std::vector<UIVertex> out;
    vh.GetUIVertexStream(out);
    return out;
  }
  static std::shared_ptr<engine::Sprite> MakeSprite(float w, float h, engine::SpriteBorder border = {}) {
    auto s = std::make_shared<engine::Sprite>();
    s->width = w;
    s->height = h;
    s->border = border;
    s->pixelsPerUnit = 100;
    return s;
  }
};

TEST_F(MeshWidgetsTest, QuadranglePanelDrawsAndHitTestsThePolygon) {
  engine::SceneObject* obj = Object({100, 100});
  Polygon(obj, kSquare);
  auto* panel = obj->AddComponent<NewQuadranglePanel>();
  panel->color = {1, 0, 0, 1};
  const engine::VertexHelper& mesh = Rebuilt(panel);
  ASSERT_EQ(mesh.currentVertCount(), 4);
  // The triangles form a fan around point 0, so n points give n - 2 triangles: here 0-1-2 and
  // 0-2-3.
  EXPECT_EQ(mesh.Indices(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
  const Vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int32_t i = 0; i < 4; ++i) {
    const UIVertex& v = mesh.Vertices()[static_cast<size_t>(i)];
    EXPECT_EQ(v.uv0, uvs[i]) << i;
    EXPECT_EQ(v.color, (engine::Color32{255, 0, 0, 255})) << i;
    EXPECT_EQ(v.position, (engine::Vec3{kSquare[static_cast<size_t>(i)].x, kSquare[static_cast<size_t>(i)].y, 0}));
  }

  // The points lie on an edge, just past it, on a corner, on the diagonal shared by both
  // triangles, and half a unit above the top. Borders count as inside, and the shared diagonal
  // must not leave a gap.
  struct Case {
    Vec2 local;
    bool inside;
  } cases[] = {{{50, 0}, true}, {{51, 0}, false}, {{-50, 50}, true}, {{0, 0}, true}, {{0, 50.5f}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(panel->isPointInQuadrangle(c.local), c.inside) << c.local.x << "," << c.local.y;
    // Through the filter: an overlay canvas takes world x, y as screen pixels.
    const engine::Vec3 world = obj->GetTransform()->TransformPoint({c.local.x, c.local.y, 0});
    EXPECT_EQ(panel->IsRaycastLocationValid({world.x, world.y}, nullptr), c.inside) << c.local.x;
  }

  // setUV hands a mesh to the CanvasRenderer itself, so the result is read from there and not from
  // the panel. Its vertices carry the default vertex colour instead of the panel's red.
  panel->setUV();
  const auto* renderer = obj->GetComponent<engine::CanvasRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(renderer->GetMesh().currentVertCount(), 4);
  EXPECT_EQ(renderer->GetMesh().Vertices()[2].uv0, (Vec2{1, 1}));
  EXPECT_EQ(renderer->GetMesh().Vertices()[2].color, (UIVertex{}.color));
  EXPECT_EQ(renderer->GetMesh().currentIndexCount(), 6);
}

// Both polygon images take the image's fields from the template (colour, ray target); a copy
// draws its own polygon in that colour.
TEST_F(MeshWidgetsTest, TheTemplateSetsThePolygonImagesFieldsAndACopyKeepsThem) {
  const std::string source = R"({"name": "Panels", "children": [
      {"name": "Quad", "components": [{"type": "engine.RectTransform", "fields": {"sizeDelta": [100, 100]}},
        {"type": "NewVertexContainer", "fields": {"Verts": [[-50, -50], [50, -50], [50, 50], [-50, 50]]}},
        {"type": "NewQuadranglePanel", "fields": {"color": [0, 1, 0, 1], "raycastTarget": false}}]},
      {"name": "Light", "components": [{"type": "engine.RectTransform", "fields": {"sizeDelta": [100, 100]}},
        {"type": "NewVertexContainer", "fields": {"Verts": [[-50, -50], [50, -50], [50, 50], [-50, 50]]}},
        {"type": "NewInDirectLight", "fields": {"color": [0, 0, 1, 1]}}]}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Panels", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  // Loading reports unusable fields through the log, so an empty log is checked before the values
  // are.
  EXPECT_TRUE(Errors().empty());
  // The copy is made from the live object, not from the template, so the fields and the points
  // have to survive cloning as well.
  engine::SceneObject* copy = E().Instantiate(*made);
  for (engine::SceneObject* root : {made, copy}) {
    auto* quad = root->GetTransform()->Find("Quad")->Object()->GetComponent<NewQuadranglePanel>();
    auto* light = root->GetTransform()->Find("Light")->Object()->GetComponent<NewInDirectLight>();
    ASSERT_TRUE(quad && light);
    EXPECT_FALSE(quad->raycastTarget);
    const engine::VertexHelper& q = Rebuilt(quad);
    ASSERT_EQ(q.currentVertCount(), 4);
    // The colour channels run from 0 to 1 in the template and from 0 to 255 in the vertices, so
    // green 1 becomes 255.
    for (const UIVertex& v : q.Vertices()) EXPECT_EQ(v.color, (engine::Color32{0, 255, 0, 255}));
    const engine::VertexHelper& l = Rebuilt(light);
    ASSERT_EQ(l.currentVertCount(), 4);
    for (const UIVertex& v : l.Vertices()) EXPECT_EQ(v.color, (engine::Color32{0, 0, 255, 255}));
  }
}

TEST_F(MeshWidgetsTest, RaysOutsideThePolygonMissThePanel) {
  engine::SceneObject* canvas = E().CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::SceneObject* obj = E().CreateObject("Panel");
  obj->GetTransform()->SetParent(canvas->GetTransform(), false);
  obj->GetTransform()->SetLocalPosition({200, 200, 0});
  // The rectangle is larger than the polygon. A ray can therefore hit the rectangle and still have
  // to be turned down by the polygon test.
  obj->AddComponent<engine::RectTransform>()->sizeDelta = {100, 100};
  Polygon(obj, {{-50, -50}, {50, -50}, {50, 50}});  // the lower-right half of the rectangle
  obj->AddComponent<NewQuadranglePanel>();
  // A null camera stands for an overlay canvas, which matches the points that the ray cast
  // expects.
  auto screenOf = [&](Vec2 local) {
    const engine::Vec3 w = obj->GetTransform()->TransformPoint({local.x, local.y, 0});
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr, w);
  };
  // The polygon's slanted edge is the line y = x. (40, -40) lies below it and hits; (-40, 40) is
  // inside the rectangle but above the line, so the panel must not be the result.
  EXPECT_EQ(engine::EventSystem::Raycast(E(), screenOf({40, -40})), obj);
  EXPECT_NE(engine::EventSystem::Raycast(E(), screenOf({-40, 40})), obj);
}

TEST_F(MeshWidgetsTest, PointInTriangleCountsEdgesAndCorners) {
  const Vec2 a{0, 0}, b{10, 0}, c{0, 10};
  // The triangle covers x >= 0, y >= 0 and x + y <= 10. (5, 5) lies exactly on the slanted edge
  // and counts as inside, while (5.1, 5) adds up to 10.1 and does not.
  for (Vec2 p : {a, b, c, Vec2{5, 5}, Vec2{5, 0}, Vec2{1, 1}})
    EXPECT_TRUE(NewQuadranglePanel::pointInTriangle(p, a, b, c)) << p.x << "," << p.y;
  for (Vec2 p : {Vec2{5.1f, 5}, Vec2{-0.1f, 0}, Vec2{0, 10.1f}})
    EXPECT_FALSE(NewQuadranglePanel::pointInTriangle(p, a, b, c)) << p.x << "," << p.y;
}

TEST_F(MeshWidgetsTest, TooFewPointsDrawThePlainImage) {
  // The limits differ: two points are too few for the quadrangle panel, while three are still too
  // few for NewInDirectLight.
  struct Case {
    bool quadrangle;
    std::vector<Vec2> verts;
  } cases[] = {{true, {{-50, -50}, {50, 50}}},
               {false, {{-50, -50}, {50, -50}, {50, 50}}},
               {true, {}}};
  for (const Case& c : cases) {
    engine::SceneObject* plainObj = Object({100, 100});
    // The reference is an ordinary image of the same size, compared vertex by vertex, so position,
    // colour and texture coordinates all have to match.
    const std::vector<UIVertex> plain = Stream(Rebuilt(plainObj->AddComponent<engine::Image>()));
    engine::SceneObject* obj = Object({100, 100});
    Polygon(obj, c.verts);
    // The two classes are unrelated pointer types to the conditional operator, so one side is cast
    // to the common base.
    engine::Graphic* g = c.quadrangle ? static_cast<engine::Graphic*>(obj->AddComponent<NewQuadranglePanel>())
                                      : obj->AddComponent<NewInDirectLight>();
    EXPECT_EQ(Stream(Rebuilt(g)), plain) << c.verts.size();
    if (c.quadrangle) {
      // Without a usable polygon there is nothing to test against, and the point is accepted even
      // though it is far outside the 100 x 100 rectangle.
      EXPECT_TRUE(static_cast<NewQuadranglePanel*>(g)->isPointInQuadrangle({500, 500}));
    }
  }
  // No container at all.
  engine::SceneObject* bare = Object({100, 100});
  auto* panel = bare->AddComponent<NewQuadranglePanel>();
  // A missing container is reported as a null pointer, unlike an empty one, which still yields a
  // list. Drawing and the ray test must cope with both.
  EXPECT_EQ(panel->Verts(), nullptr);
  EXPECT_EQ(Rebuilt(panel).currentVertCount(), 4);
  EXPECT_TRUE(panel->IsRaycastLocationValid({1e6f, 1e6f}, nullptr));
}

TEST_F(MeshWidgetsTest, InDirectLightUsesTheFixedUVPattern) {
  engine::SceneObject* obj = Object({100, 100});
  Polygon(obj, {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}, {0, 80}});
  auto* light = obj->AddComponent<NewInDirectLight>();
  const engine::VertexHelper& mesh = Rebuilt(light);
  ASSERT_EQ(mesh.currentVertCount(), 5);
  // The coordinates go by the point's number, not by its place: the fifth point lies at x = 0,
  // halfway across, and still gets u = 1. It also lies above the rectangle's top edge of 50, and
  // is drawn there unclamped.
  const Vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 2}};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(mesh.Vertices()[i].uv0, uvs[i]) << i;
  EXPECT_EQ(mesh.Indices(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
}

struct Bounds {
  // Starts inside out, so the first vertex replaces all four limits. An empty range leaves these
  // values as they are.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};
// Covers the vertices from `from` up to but not including `to`.
Bounds BoundsOf(const std::vector<UIVertex>& verts, size_t from, size_t to) {
  Bounds b;
  for (size_t i = from; i < to; ++i) {
    b.minX = std::min(b.minX, verts[i].position.x);
    b.maxX = std::max(b.maxX, verts[i].position.x);
    b.minY = std::min(b.minY, verts[i].position.y);
    b.maxY = std::max(b.maxY, verts[i].position.y);
  }
  return b;
}

TEST_F(MeshWidgetsTest, MirrorImageSqueezesAndMirrorsASimpleImage) {
  using T = MirrorImage::MirrorType;
  // The source is squeezed into the left or lower half and the copy is reflected into the other
  // half. One quad is 6 stream vertices, so one mirrored axis gives 12 and Quarter gives 24. An
  // offset of 10 pulls the copy back, and its far edge ends at 40 instead of 50.
  struct Case {
    T type;
    float offset;
    size_t count;
    Bounds source, all;
  } cases[] = {
      {T::Horizontal, 0, 12, {-50, 0, -50, 50}, {-50, 50, -50, 50}},
      {T::Horizontal, 10, 12, {-50, 0, -50, 50}, {-50, 40, -50, 50}},
      {T::Vertical, 0, 12, {-50, 50, -50, 0}, {-50, 50, -50, 50}},
      {T::Quarter, 0, 24, {-50, 0, -50, 0}, {-50, 50, -50, 50}},
  };
  for (const Case& c : cases) {
    engine::SceneObject* obj = Object({100, 100});
    auto* image = obj->AddComponent<engine::Image>();
    auto* mirror = obj->AddComponent<MirrorImage>();
    mirror->m_MirrorType = c.type;
    mirror->m_OffsetDis = c.offset;
    const std::vector<UIVertex> verts = Stream(Rebuilt(image));
    ASSERT_EQ(verts.size(), c.count) << static_cast<int>(c.type);
    // The squeezed source comes first in the stream, so vertices 0 to 5 are the original quad and
    // the copies follow.
    const Bounds src = BoundsOf(verts, 0, 6), all = BoundsOf(verts, 0, verts.size());
    EXPECT_EQ(src.minX, c.source.minX);
    EXPECT_EQ(src.maxX, c.source.maxX);
    EXPECT_EQ(src.minY, c.source.minY);
    EXPECT_EQ(src.maxY, c.source.maxY);
    EXPECT_EQ(all.maxX, c.all.maxX) << static_cast<int>(c.type);
    EXPECT_EQ(all.maxY, c.all.maxY) << static_cast<int>(c.type);
    // The copies keep their texture coordinates: the added half shows the picture reflected.
    EXPECT_EQ(verts[6].uv0, verts[0].uv0);
  }
}

TEST_F(MeshWidgetsTest, MirrorImageScalesOversizedSliceBordersInProportion) {
  // 100 wide, borders 60 + 60: scaled to 50 + 50, so the left border no longer exceeds half.
  engine::SceneObject* obj = Object({100, 40}, {0, 0});
  auto* image = obj->AddComponent<engine::Image>();
  image->sprite = MakeSprite(160, 40, {60, 0, 60, 0});
  image->type = engine::Image::Type::Sliced;
  obj->AddComponent<MirrorImage>();
  const std::vector<UIVertex> verts = Stream(Rebuilt(image));
  ASSERT_FALSE(verts.empty());
  // Also keeps the loop below in range, which reads three vertices at a time.
  ASSERT_EQ(verts.size() % 6, 0u);
  std::set<float> xs;
  for (const UIVertex& v : verts) xs.insert(v.position.x);
  // The scaled borders put the columns at 0, 50 and 100 and leave the middle slice no width.
  // Squeezing into the left half gives 0, 25 and 50, and the reflection adds 75 and 100.
  EXPECT_EQ(xs, (std::set<float>{0, 25, 50, 75, 100}));
  // Collapsed triangles are gone.
  for (size_t i = 0; i < verts.size(); i += 3) {
    EXPECT_FALSE(verts[i].position == verts[i + 1].position || verts[i + 1].position == verts[i + 2].position ||
                 verts[i].position == verts[i + 2].position)
        << i;
  }
}

TEST_F(MeshWidgetsTest, MirrorImageFlipsEverySecondTileAndLeavesFilledImages) {
  engine::SceneObject* tiledObj = Object({100, 50}, {0, 0});
  auto* tiled = tiledObj->AddComponent<engine::Image>();
  tiled->sprite = MakeSprite(50, 50);
  tiled->type = engine::Image::Type::Tiled;
  const std::vector<UIVertex> before = Stream(Rebuilt(tiled));
  auto* mirror = tiledObj->AddComponent<MirrorImage>();
  const std::vector<UIVertex> after = Stream(Rebuilt(tiled));
  // A tiled image gets no extra geometry. Two tiles of 50 fill the width of 100, 6 vertices each,
  // and mirroring changes their texture coordinates alone.
  ASSERT_EQ(after.size(), before.size());
  ASSERT_EQ(after.size(), 12u);
  for (size_t i = 0; i < after.size(); ++i) {
    // i - i % 3 is the first vertex of the triangle that holds i, for example 6 for i = 7. The
    // middle of that triangle's bounds decides the tile, since a single vertex at x = 50 could
    // belong to either.
    const Bounds tri = BoundsOf(after, i - i % 3, i - i % 3 + 3);
    const bool secondTile = (tri.minX + tri.maxX) / 2 > 50;
    const float u = before[i].uv0.x;
    EXPECT_FLOAT_EQ(after[i].uv0.x, secondTile ? 1 - u : u) << i;
    EXPECT_EQ(after[i].uv0.y, before[i].uv0.y) << i;
  }
  mirror->SetMirrorType(MirrorImage::MirrorType::Vertical);  // one row of tiles: nothing flips
  // The setter marks the image dirty by itself, which the tests that write m_MirrorType directly
  // leave to Rebuilt.
  EXPECT_TRUE(tiled->VerticesDirty());
  EXPECT_EQ(Stream(Rebuilt(tiled)), before);

  engine::SceneObject* filledObj = Object({100, 100});
  auto* filled = filledObj->AddComponent<engine::Image>();
  filled->sprite = MakeSprite(100, 100);
  filled->type = engine::Image::Type::Filled;
  filled->SetFillAmount(0.3f);
  // Taken before the modifier is added. Even with Quarter, the mesh of a filled image has to come
  // through unchanged.
  const std::vector<UIVertex> plain = Stream(Rebuilt(filled));
  filledObj->AddComponent<MirrorImage>()->m_MirrorType = MirrorImage::MirrorType::Quarter;
  EXPECT_EQ(Stream(Rebuilt(filled)), plain);
}

TEST_F(MeshWidgetsTest, MirrorImageNativeSizeDoublesTheMirroredAxes) {
  using T = MirrorImage::MirrorType;
  struct Case {
    T type;
    Vec2 size;
  } cases[] = {{T::Horizontal, {80, 30}}, {T::Vertical, {40, 60}}, {T::Quarter, {80, 60}}};
  for (const Case& c : cases) {
    engine::SceneObject* obj = Object({10, 10});
    auto* rect = obj->GetComponent<engine::RectTransform>();
    // The anchors start apart. sizeDelta is measured against the anchor rectangle, so it equals
    // the real size just when both anchors coincide, which is why SetNativeSize has to join them.
    rect->anchorMin = {0.2f, 0.3f};
    rect->anchorMax = {0.8f, 0.9f};
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = MakeSprite(40, 30);
    auto* mirror = obj->AddComponent<MirrorImage>();
    mirror->m_MirrorType = c.type;
    // Clears the dirty mark, so that the last check shows SetNativeSize setting it again.
    image->Rebuild();
    mirror->SetNativeSize();
    EXPECT_EQ(rect->anchorMax, rect->anchorMin);
    // The sprite is 40 x 30 and is squeezed into half of each mirrored axis. Doubling that axis
    // restores its proportions: Horizontal gives 80 x 30 and Quarter 80 x 60.
    EXPECT_EQ(rect->sizeDelta, c.size) << static_cast<int>(c.type);
    EXPECT_TRUE(image->VerticesDirty());
  }
  // Without a sprite nothing changes.
  engine::SceneObject* obj = Object({10, 10});
  obj->AddComponent<engine::Image>();
  obj->AddComponent<MirrorImage>()->SetNativeSize();
  EXPECT_EQ(obj->GetComponent<engine::RectTransform>()->sizeDelta, (Vec2{10, 10}));
}

}  // namespace
}  // namespace yarv::testing
