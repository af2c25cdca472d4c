// Graphics and their meshes: the vertex builder, the image types' default meshes, effects and
// mesh modifiers with the dirty rule; UI components from templates, with references and clones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/CanvasUpdate.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/UI.h"
#include "engine/UIVertex.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

// The area the mesh's triangles cover.
float Area(const VertexHelper& vh) {
  // Adds up the triangles one by one and subtracts nothing for overlap, so a mesh matches its
  // expected area when its triangles neither leave gaps nor cover each other. A mesh without
  // indices gives 0, which the fill amount of 0 relies on.
  float a = 0;
  const auto& v = vh.Vertices();
  const auto& ix = vh.Indices();
  // The test is written as i + 2 < size because size() is unsigned: size() - 2 would wrap to a
  // huge number on an empty mesh.
  for (size_t i = 0; i + 2 < ix.size(); i += 3) {
    const Vec3 p = v[ix[i]].position, q = v[ix[i + 1]].position, r = v[ix[i + 2]].position;
    // Half the cross product of two edges. The absolute value makes the winding irrelevant, so
    // mirrored or anticlockwise triangles count as well. For (0,0), (1,0), (1,1) it is |1 * 1 - 1
    // * 0| / 2 = 0.5.
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return a;
}

TEST(VertexHelperTest, BuildsReadsAndRewritesVerticesAndTriangles) {
  VertexHelper vh;
  vh.AddVert({0, 0, 0}, {255, 0, 0, 255}, {0, 0});
  vh.AddVert({1, 0, 0}, {255, 0, 0, 255}, {1, 0});
  vh.AddVert({1, 1, 0}, {255, 0, 0, 255}, {1, 1});
  EXPECT_TRUE(vh.AddTriangle(0, 1, 2));
  EXPECT_FALSE(vh.AddTriangle(0, 1, 3)) << "no vertex 3";
  EXPECT_FALSE(vh.AddTriangle(-1, 1, 2));
  // The two refused triangles must leave nothing behind: three indices means that neither added a
  // part of itself before failing.
  EXPECT_EQ(vh.currentVertCount(), 3);
  EXPECT_EQ(vh.currentIndexCount(), 3);

  UIVertex v;
  // Index 3 equals the vertex count, so it is the first one out of range.
  EXPECT_FALSE(vh.PopulateUIVertex(v, 3));
  ASSERT_TRUE(vh.PopulateUIVertex(v, 1));
  EXPECT_EQ(v.uv0, (Vec2{1, 0}));
  // AddVert was given no normal, so this is the default one.
  EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
  // v is a local copy, so the new colour reaches the helper's mesh through SetUIVertex and not
  // through this assignment.
  v.color = {0, 0, 255, 128};
  EXPECT_TRUE(vh.SetUIVertex(v, 1));
  EXPECT_FALSE(vh.SetUIVertex(v, 7));

  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 3u);
  EXPECT_EQ(stream[1].color, (Color32{0, 0, 255, 128}));
  stream.push_back(stream[0]);  // a fourth, incomplete triangle is dropped
  vh.AddUIVertexTriangleStream(stream);
  // The stream is appended, not swapped in: three old vertices and three from the one whole
  // triangle make 6. The new indices are shifted past the old vertices, so the last is 5 and not
  // 2.
  EXPECT_EQ(vh.currentVertCount(), 6);
  EXPECT_EQ(vh.Indices().back(), 5);
  vh.Clear();
  EXPECT_EQ(vh.currentVertCount(), 0);
  EXPECT_EQ(vh.currentIndexCount(), 0);

  // 8-bit conversion: clamped and rounded.
  EXPECT_EQ(Color32::From({1.5f, -1, 0.5f, 1}), (Color32{255, 0, 128, 255}));
  // 51 / 255 is 0.2, so the way back to floats divides by 255, not by 256.
  const Color back = Color32{0, 51, 255, 255}.ToColor();
  EXPECT_NEAR(back.g, 0.2f, 1e-6f);
}

// An engine with one canvas for the image tests. Images made here stay under the canvas until the
// fixture goes, so every Step also runs over those of earlier cases.
struct ImageUi {
  Engine e;
  // Uses e in its initialiser, so it must stay declared after e; members are initialised in the
  // order of declaration.
  SceneObject* canvas = e.CreateObject("Canvas");
  ImageUi() {
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
  }
  // Returns an image whose type is still the default. Callers set the type and the fill fields
  // before the first Step, which builds the mesh they inspect.
  Image* Make(Vec2 size, std::shared_ptr<Sprite> sprite = nullptr) {
    SceneObject* o = e.CreateObject("Image");
    o->GetTransform()->SetParent(canvas->GetTransform(), false);
    o->AddComponent<RectTransform>()->sizeDelta = size;
    auto* image = o->AddComponent<Image>();
    // The parameter is the function's own shared_ptr, so moving from it leaves the caller's sprite
    // intact; the cases share one bordered sprite this way.
    image->SetSprite(std::move(sprite));
    return image;
  }
};

std::shared_ptr<Sprite> MakeSprite(float w, float h, float border) {
  auto s = std::make_shared<Sprite>();
  s->width = w;
  s->height = h;
  s->border = {border, border, border, border};
  return s;
}

TEST(ImageMeshTest, EachTypeHasItsDefaultMesh) {
  ImageUi ui;
  const auto bordered = MakeSprite(64, 64, 10);
  struct Case {
    const char* what;
    Image::Type type;
    std::shared_ptr<Sprite> sprite;
    Vec2 size;
    bool fillCenter;
    int32_t verts;
    float area;
  };
  // Sliced has 3 x 3 quads of 4 vertices, 36 in all. Without the centre 4 vertices go, and an area
  // of (100 - 20) x (50 - 20) = 2400 with them. Tiled needs 100 / 32 rounded up = 4 columns and 70
  // / 32 rounded up = 3 rows, so 12 quads and 48 vertices; its area is still 100 x 70 because the
  // outer tiles are cut at the edge.
  const Case cases[] = {
      {"simple", Image::Type::Simple, bordered, {100, 50}, true, 4, 5000},
      {"sliced: nine quads", Image::Type::Sliced, bordered, {100, 50}, true, 36, 5000},
      {"sliced without centre", Image::Type::Sliced, bordered, {100, 50}, false, 32, 5000 - 80 * 30},
      {"sliced without border", Image::Type::Sliced, MakeSprite(64, 64, 0), {100, 50}, true, 4, 5000},
      {"tiled: 4 x 3 tiles of 32", Image::Type::Tiled, MakeSprite(32, 32, 0), {100, 70}, true, 48, 7000},
      {"no sprite", Image::Type::Sliced, nullptr, {100, 50}, true, 4, 5000},
  };
  for (const Case& c : cases) {
    Image* image = ui.Make(c.size, c.sprite);
    image->SetType(c.type);
    // A plain field with no setter call behind it, so it has to be written before the Step that
    // first builds the mesh.
    image->fillCenter = c.fillCenter;
    ui.e.Step(0.02f);
    EXPECT_EQ(image->Mesh().currentVertCount(), c.verts) << c.what;
    // Each quad has 4 vertices and 6 indices, so 36 vertices go with 54 indices.
    EXPECT_EQ(image->Mesh().currentIndexCount(), c.verts / 4 * 6) << c.what;
    EXPECT_NEAR(Area(image->Mesh()), c.area, 0.01f) << c.what;
  }
  // The sliced corners keep the border size and its inner UVs.
  Image* sliced = ui.Make({100, 50}, bordered);
  sliced->SetType(Image::Type::Sliced);
  ui.e.Step(0.02f);
  const UIVertex& corner = sliced->Mesh().Vertices()[2];  // the first quad's upper-right
  // The rectangle is centred on its pivot and spans -50..50 by -25..25. Going in by the border of
  // 10 from the lower left gives (-40, -15).
  EXPECT_EQ(corner.position, (Vec3{-40, -15, 0}));
  EXPECT_NEAR(corner.uv0.x, 10.0f / 64, 1e-6f);
}

TEST(ImageMeshTest, FilledImagesCoverTheirAmount) {
  ImageUi ui;
  // share is the part of the 100 x 100 image that the mesh should cover.
  struct Case {
    Image::FillMethod method;
    int32_t origin;
    float amount;
    float share;
  };
  // The radial amounts are picked so that the share of the angle equals the share of the area on a
  // square. Radial90 at 0.5 cuts along the diagonal, and Radial360 at 0.25 is one quadrant. An
  // amount such as 0.25 for Radial90 would not do: it covers tan(22.5 degrees) / 2, about 0.21.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, 0.25f}, {Image::FillMethod::Horizontal, 1, 0.75f, 0.75f},
      {Image::FillMethod::Vertical, 1, 0.4f, 0.4f},     {Image::FillMethod::Radial90, 0, 0.5f, 0.5f},
      {Image::FillMethod::Radial90, 2, 1, 1},           {Image::FillMethod::Radial180, 1, 0.5f, 0.5f},
      {Image::FillMethod::Radial360, 0, 0.25f, 0.25f},  {Image::FillMethod::Radial360, 3, 0.5f, 0.5f},
      {Image::FillMethod::Radial360, 2, 1, 1},          {Image::FillMethod::Radial360, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Turning the other way covers the mirrored part, which has the same area for these amounts,
    // so both directions share one expected value.
    for (bool clockwise : {true, false}) {
      Image* image = ui.Make({100, 100}, MakeSprite(10, 10, 0));
      image->SetType(Image::Type::Filled);
      image->fillMethod = c.method;
      image->fillOrigin = c.origin;
      image->fillClockwise = clockwise;
      image->SetFillAmount(c.amount);
      ui.e.Step(0.02f);
      // The tolerance is 1 in 10000 square units, enough for the rounding of the radial cuts.
      EXPECT_NEAR(Area(image->Mesh()), c.share * 10000, 1) << static_cast<int>(c.method) << " " << c.origin;
    }
  }
  Image* image = ui.Make({10, 10});
  // The amount is clamped inside the setter, so the result can be read without a Step.
  image->SetFillAmount(3);
  EXPECT_EQ(image->FillAmount(), 1);
  image->SetFillAmount(-2);
  EXPECT_EQ(image->FillAmount(), 0);
  // NaN is neither below 0 nor above 1, so a plain pair of comparisons would let it through. The
  // amount has to stay a number, here 0.
  image->SetFillAmount(std::nanf(""));
  EXPECT_EQ(image->FillAmount(), 0);
}

// Paints every vertex red; counts its runs and remembers the colour it found.
class Recolour : public Cloneable<Recolour, BaseMeshEffect> {
 public:
  int runs = 0;
  // Overwritten for every vertex, so after a run it holds the colour found on the last one. The
  // images here have one colour, which makes that enough.
  Color32 seen;
  // Reads each vertex into a local copy, changes the colour and writes it back. Positions and the
  // vertex count stay as they were, so the loop's bound holds while it runs.
  void ModifyMesh(VertexHelper& vh) override {
    ++runs;
    UIVertex v;
    for (int32_t i = 0; i < vh.currentVertCount(); ++i) {
      vh.PopulateUIVertex(v, i);
      seen = v.color;
      v.color = {255, 0, 0, 255};
      vh.SetUIVertex(v, i);
    }
  }
};

TEST(MeshModifierTest, ModifiersRunAfterPopulationInComponentOrderAndOnlyWhenDirtied) {
  ImageUi ui;
  Image* image = ui.Make({20, 20});
  // Blue differs from the red of Recolour and the black of the shadow, so each colour in the
  // result tells which stage wrote it.
  image->SetColor({0, 0, 1, 1});
  // Added before the Shadow on purpose. In the other order the shadow's vertices would exist
  // already when Recolour runs and would come out red too.
  auto* recolour = image->Object()->AddComponent<Recolour>();
  image->Object()->AddComponent<Shadow>();
  ui.e.Step(0.02f);
  EXPECT_EQ(recolour->runs, 1);
  EXPECT_EQ(recolour->seen, (Color32{0, 0, 255, 255})) << "population came first";
  // The shadow ran after the recolouring: four shadow vertices, then four red ones.
  ASSERT_EQ(image->Mesh().currentVertCount(), 8);
  // The shadow's copies come first in the mesh, so they are drawn beneath the original quad that
  // follows at index 4.
  EXPECT_EQ(image->Mesh().Vertices()[0].color, (Color32{0, 0, 0, 128}));
  EXPECT_EQ(image->Mesh().Vertices()[0].position.x, image->Mesh().Vertices()[4].position.x + 1);
  EXPECT_EQ(image->Mesh().Vertices()[4].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(recolour->graphic(), image);

  // Later checks compare with this count, so they do not depend on how many rebuilds the set-up
  // took.
  const int64_t rebuilds = image->RebuildCount();
  ui.e.StepFrames(3, 0.02f);
  EXPECT_EQ(recolour->runs, 1) << "nothing dirty";
  // Dirties the graphic twice before one Step. The expected single run shows that dirtying sets a
  // mark and the rebuild waits for the update.
  image->SetColor({0, 1, 0, 1});
  image->SetVerticesDirty();
  ui.e.Step(0.02f);
  EXPECT_EQ(recolour->runs, 2) << "one rebuild per update, however often dirtied";
  EXPECT_EQ(recolour->seen, (Color32{0, 255, 0, 255}));
  EXPECT_EQ(image->RebuildCount(), rebuilds + 1);
  image->SetColor({0, 1, 0, 1});  // the same colour: not dirty
  ui.e.Step(0.02f);
  EXPECT_EQ(recolour->runs, 2);
  // Switching a modifier off must itself dirty the graphic. Nothing else changes before the next
  // Step, yet vertex 4 turns from red to the image's green.
  recolour->SetEnabled(false);
  ui.e.Step(0.02f);
  EXPECT_EQ(recolour->runs, 2);
  EXPECT_EQ(image->Mesh().Vertices()[4].color, (Color32{0, 255, 0, 255})) << "rebuilt without it";

  // An outline adds four shifted copies to the quad: 5 x 4 = 20 vertices.
  auto* outline = ui.Make({20, 20})->Object()->AddComponent<Outline>();
  ui.e.Step(0.02f);
  EXPECT_EQ(outline->graphic()->Mesh().currentVertCount(), 20) << "four copies and the original";
}

TEST(GraphicTest, NativeSizesAndTheDefaultMaterial) {
  ImageUi ui;
  auto sprite = MakeSprite(64, 32, 0);
  // At 200 pixels per unit the 64 x 32 sprite gets half its pixel size, 32 x 16.
  sprite->pixelsPerUnit = 200;
  Image* image = ui.Make({1, 1}, sprite);
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->sizeDelta, (Vec2{32, 16}));
  // With no material set, the comparison is of pointers: the image hands out the shared default
  // and not an equal copy.
  EXPECT_EQ(image->MaterialForRendering(), Graphic::DefaultMaterial());
  auto m = std::make_shared<Material>();
  image->SetMaterial(m);
  EXPECT_EQ(image->MaterialForRendering(), m);

  SceneObject* o = ui.e.CreateObject("Raw");
  o->AddComponent<RectTransform>();
  auto* raw = o->AddComponent<RawImage>();
  raw->SetTexture(std::make_shared<RenderTexture>(256, 128, 0));
  // Has to come before SetNativeSize, which scales the texture by the part shown: 256 * 0.5 = 128
  // and 128 * 0.5 = 64.
  raw->SetUVRect({0, 0, 0.5f, 0.5f});
  raw->SetNativeSize();
  EXPECT_EQ(o->GetComponent<RectTransform>()->sizeDelta, (Vec2{128, 64}));
  EXPECT_TRUE(dynamic_cast<const RenderTexture*>(raw->mainTexture()));
  ui.e.Step(0.02f);
  // Vertex 2 is the upper right corner, so its UV is the origin plus the size of the UV rectangle.
  EXPECT_EQ(raw->Mesh().Vertices()[2].uv0, (Vec2{0.5f, 0.5f}));
}

// ---- templates ----

constexpr const char* kPanel = R"({
  "name": "Panel",
  "components": [
    {"type": "engine.Canvas", "fields": {"renderMode": 1, "planeDistance": 50, "overrideSorting": true, "sortingOrder": 4,
                                         "worldCamera": {"object": "Cameras/UiCamera", "component": "Camera"}}},
    {"type": "engine.RectTransform", "fields": {"sizeDelta": [800, 600]}},
    {"type": "engine.CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1334, 750], "matchWidthOrHeight": 1}},
    {"type": "engine.GraphicRaycaster"},
    {"type": "engine.CanvasGroup", "fields": {"alpha": 0.5}}],
  "children": [
    {"name": "Cameras", "children": [{"name": "UiCamera", "components": [{"type": "Camera"}]}]},
    {"name": "List", "components": [
      {"type": "engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20], "pivot": [0, 1]}},
      {"type": "engine.VerticalLayoutGroup", "fields": {"spacing": 4, "padding": {"left": 2, "top": 3}, "childAlignment": 1}},
      {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": 2}},
      {"type": "engine.RectMask2D"}],
     "children": [
      {"name": "Row", "components": [
        {"type": "engine.RectTransform"},
        {"type": "engine.LayoutElement", "fields": {"preferredHeight": 30, "flexibleWidth": 1}},
        {"type": "engine.Image", "fields": {"type": 3, "fillMethod": 0, "fillAmount": 0.5, "color": [1, 0, 0]}},
        {"type": "engine.Outline", "fields": {"effectDistance": [2, 2]}},
        {"type": "engine.Button"}]}]}]})";

class UiTemplateTest : public ::testing::Test {
 protected:
  // Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
  // that returns one. A failed parse therefore comes back as null, and callers must assert on the
  // result before using it.
  std::shared_ptr<ObjectTemplate> Parse(const std::string& text) {
    std::string error;
    auto t = ObjectTemplate::FromJson("Panel", text, error);
    EXPECT_TRUE(t) << error;
    return t;
  }
  Engine e;
};

TEST_F(UiTemplateTest, FieldsAndReferencesLoadAndACloneRepointsThemIntoItsOwnTree) {
  auto tpl = Parse(kPanel);
  ASSERT_TRUE(tpl);
  SceneObject* panel = Instantiate(*tpl);
  ASSERT_TRUE(panel);
  // The front() in the message is evaluated on failure alone, when the list has an entry, so it
  // does not touch an empty list.
  EXPECT_TRUE(e.Log().Texts(LogLevel::Error).empty()) << e.Log().Texts(LogLevel::Error).front();
  auto* canvas = panel->GetComponent<Canvas>();
  Camera* camera = panel->GetTransform()->Find("Cameras/UiCamera")->Object()->GetComponent<Camera>();
  EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->planeDistance, 50);
  // The template names the camera by a path below the panel; after loading, the reference holds
  // the very component found at that path.
  EXPECT_EQ(canvas->worldCamera.get(), camera);
  EXPECT_EQ(panel->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);
  SceneObject* row = panel->GetTransform()->Find("List/Row")->Object();
  auto* image = row->GetComponent<Image>();
  EXPECT_EQ(image->type, Image::Type::Filled);
  EXPECT_EQ(image->FillAmount(), 0.5f);
  e.Step(0.02f);
  // Row's own RectTransform has no fields in the template, so the height of 30 can come from its
  // LayoutElement through the list's layout group.
  EXPECT_EQ(RectTransform::Of(row)->GetRect().height, 30) << "laid out by the list";
  // Half a horizontal fill is one quad, and the Outline makes it five: 20 vertices.
  EXPECT_EQ(image->Mesh().currentVertCount(), 20);

  // Runtime state: listeners and the rebuild count stay with the original.
  int clicks = 0;
  row->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // Like the click listener above, this is put on the original before cloning, so a clone that
  // copied runtime state would show it.
  RectTransform::Of(row)->sizeChanged.Add(Delegate<RectTransform*>::Lambda([](RectTransform*) {}));
  // Clones the live object and not the template, so the copy starts from values the original has
  // now.
  SceneObject* copy = e.Instantiate(*panel);
  ASSERT_TRUE(copy);
  Camera* copyCamera = copy->GetTransform()->Find("Cameras/UiCamera")->Object()->GetComponent<Camera>();
  // Copying the reference as it stands would leave the copy's canvas using the original's camera.
  // References into the cloned tree have to be moved to the matching object of the new one.
  EXPECT_EQ(copy->GetComponent<Canvas>()->worldCamera.get(), copyCamera) << "re-pointed into the copy";
  EXPECT_EQ(canvas->worldCamera.get(), camera);
  SceneObject* copyRow = copy->GetTransform()->Find("List/Row")->Object();
  EXPECT_EQ(copyRow->GetComponent<Button>()->onClick.ListenerCount(), 0u);
  EXPECT_TRUE(RectTransform::Of(copyRow)->sizeChanged.Empty());
  // The original has been through a Step and has its mesh; the copy has had none, so its count
  // must start at 0.
  EXPECT_EQ(copyRow->GetComponent<Image>()->RebuildCount(), 0);
  // The template gives three numbers for the colour; the missing alpha becomes 1.
  EXPECT_EQ(copyRow->GetComponent<Image>()->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(copyRow->GetComponent<Outline>()->effectDistance, (Vec2{2, 2}));
  EXPECT_EQ(RectTransform::Of(copyRow)->sizeDelta, RectTransform::Of(row)->sizeDelta);
  e.Step(0.02f);
  EXPECT_EQ(copyRow->GetComponent<Image>()->RebuildCount(), 1) << "the copy builds its own mesh";
}

TEST_F(UiTemplateTest, FieldsThatDoNotLoadLeaveTheComponentAtItsDefaults) {
  struct Case {
    const char* type;
    const char* fields;
  };
  // Except for the lone sortingOrder of 40000, each row joins a field that could load with one
  // that cannot. The checks below look for the good field's default, which shows that one bad
  // field discards the whole set. Loading is also stricter than the setter: a fillAmount of 2 is
  // refused here, while SetFillAmount clamps it. The pivot of 1e39 is a valid number in JSON but
  // too large for a float.
  const Case cases[] = {
      {"engine.Image", R"({"color": [0, 1, 0], "fillAmount": 2})"},
      {"engine.Image", R"({"color": [0, 1, 0], "type": 9})"},
      {"engine.Image", R"({"color": [0, 1, 0], "sprite": {"bundle": "nowhere", "asset": "x"}})"},
      {"engine.Image", R"({"color": [0, 1, 0], "material": "Default"})"},
      {"engine.CanvasGroup", R"({"interactable": false, "alpha": -1})"},
      {"engine.GridLayoutGroup", R"({"cellSize": [5, 5], "constraintCount": 0})"},
      {"engine.GridLayoutGroup", R"({"spacing": [5, 5], "cellSize": [-1, 5]})"},
      {"engine.CanvasScaler", R"({"matchWidthOrHeight": 1, "referenceResolution": [0, 600]})"},
      {"engine.Canvas", R"({"sortingOrder": 5, "worldCamera": {"object": "Nope", "component": "Camera"}})"},
      {"engine.Canvas", R"({"sortingOrder": 5, "worldCamera": {"object": "", "component": "engine.Image"}})"},
      {"engine.Canvas", R"({"sortingOrder": 40000})"},
      {"engine.RectTransform", R"({"sizeDelta": [1, 2], "pivot": [1e39, 0]})"},
  };
  for (const Case& c : cases) {
    // All rows share one engine, so without this the count of one error below would include those
    // of earlier rows.
    e.Log().Clear();
    const std::string text = std::string(R"({"name": "P", "components": [{"type": ")") + c.type +
                             R"(", "fields": )" + c.fields + "}]}";
    auto tpl = Parse(text);
    // A bad field fails neither the parse nor the instantiation: the object comes out whole, with
    // one error in the log.
    ASSERT_TRUE(tpl) << text;
    SceneObject* obj = Instantiate(*tpl);
    ASSERT_TRUE(obj) << text;
    EXPECT_EQ(e.Log().Texts(LogLevel::Error).size(), 1u) << text;
    // Made a std::string so that == compares the text; on two char pointers it would compare
    // addresses.
    const std::string type = c.type;
    if (type == "engine.Image") {
      EXPECT_EQ(obj->GetComponent<Image>()->color, (Color{1, 1, 1, 1})) << text;
    }
    if (type == "engine.CanvasGroup") {
      EXPECT_TRUE(obj->GetComponent<CanvasGroup>()->interactable) << text;
    }
    if (type == "engine.GridLayoutGroup") {
      // Both grid rows run both checks. The first has a valid cellSize, the second a valid
      // spacing, and neither may survive its bad neighbour.
      EXPECT_EQ(obj->GetComponent<GridLayoutGroup>()->cellSize, (Vec2{100, 100})) << text;
      EXPECT_EQ(obj->GetComponent<GridLayoutGroup>()->spacing, (Vec2{0, 0})) << text;
    }
    if (type == "engine.CanvasScaler") {
      EXPECT_EQ(obj->GetComponent<CanvasScaler>()->matchWidthOrHeight, 0) << text;
    }
    if (type == "engine.Canvas") {
      EXPECT_EQ(obj->GetComponent<Canvas>()->sortingOrder, 0) << text;
      EXPECT_FALSE(obj->GetComponent<Canvas>()->worldCamera) << text;
    }
    if (type == "engine.RectTransform") {
      EXPECT_EQ(obj->GetComponent<RectTransform>()->sizeDelta, (Vec2{100, 100})) << text;
    }
    // Removes the object at once, so that it is gone before the next row is loaded.
    e.DestroyImmediate(obj);
  }
}

}  // namespace
}  // namespace engine
