// Rectangles (anchors, pivots, offsets, corners, reparenting), canvases (sorting, scaler, draw
// order), the layout groups and fitters, and what canvas groups, masks and ray casters do to
// pointer rays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/CanvasUpdate.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

// Builds small UI trees in a new Engine and compares rectangles, draw lists and ray hits with
// numbers worked out by hand. Helper structs own the engine and make objects already placed under
// their parents; tests then set fields, let the engine update, and read the result. Children and
// layout groups follow a change only at a canvas update, which comes from Step, from
// ForceUpdateCanvases, or from reading world corners. Where a Step stands between a change and a
// check is therefore part of what is tested. Comparisons through Near allow this tolerance per
// component.
constexpr float kEps = 1e-3f;

bool Near(Vec3 a, Vec3 b) { return std::abs(a.x - b.x) < kEps && std::abs(a.y - b.y) < kEps && std::abs(a.z - b.z) < kEps; }
bool Near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < kEps && std::abs(a.y - b.y) < kEps; }
// Compares lower-left corner and size, so two rectangles match only if both place and extent
// agree.
bool Near(Rect a, Rect b) { return Near(a.min(), b.min()) && Near(a.size(), b.size()); }
std::string Str(Vec3 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

struct Ui {
  Engine e;
  // The parent is set before the RectTransform is added, so the rectangle starts its life under
  // its final parent; false keeps local values instead of the world position. Without a parent the
  // object is a scene root.
  RectTransform* Make(const char* name, RectTransform* parent = nullptr) {
    SceneObject* o = e.CreateObject(name);
    if (parent) o->GetTransform()->SetParent(parent->GetTransform(), false);
    return o->AddComponent<RectTransform>();
  }
};

// Each row gives the inputs and the results derived from them. The size is the anchor span plus
// sizeDelta: stretched over 400 x 300 with (-20, -40) gives 380 x 260. The pivot lies at the
// anchor reference point plus the anchored position, and offsetMin is anchored minus pivot times
// sizeDelta: 0 - 0.5 * -20 = 10 across and 0 - 0.5 * -40 = 20 up.
TEST(RectTransformTest, AnchorsAndPivotsGiveRectLocalPositionOffsetsAndCorners) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    // In the child's own space, where the pivot is the origin: a centre pivot on 100 x 50 gives a
    // lower-left corner of (-50, -25).
    Rect rect;
    // The pivot seen from the parent's pivot. An anchor at the parent's lower-left corner lies at
    // (-200, -150), so an anchored position of (10, 20) gives (-190, -130).
    Vec3 local;
    // Distances of the child's lower-left and upper-right corners from the matching anchor
    // corners; an inset from the upper right is therefore negative.
    Vec2 offsetMin, offsetMax;
    Vec2 bottomLeft, topRight;  // world corners, the parent at (1000, 500)
  };
  // The parent: 400 x 300 about its centre.
  const Case cases[] = {
      {"centre point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20, 0},
       {-40, -5}, {60, 45}, {960, 495}, {1060, 545}},
      {"lower-left point, lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50},
       {-190, -130, 0}, {10, 20}, {110, 70}, {810, 370}, {910, 420}},
      {"upper-right point, upper-right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {-100, -50, 100, 50},
       {190, 130, 0}, {-110, -70}, {-10, -20}, {1090, 580}, {1190, 630}},
      {"stretched both ways", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {-190, -130, 380, 260}, {0, 0, 0},
       {10, 20}, {-10, -20}, {810, 370}, {1190, 630}},
      {"stretched, upper-left pivot", {0, 0}, {1, 1}, {0, 1}, {10, -20}, {-20, -40}, {0, -260, 380, 260},
       {-190, 130, 0}, {10, 20}, {-10, -20}, {810, 370}, {1190, 630}},
      {"stretched across, bottom pivot", {0, .5f}, {1, .5f}, {.5f, 0}, {0, -100}, {0, 60}, {-200, 0, 400, 60},
       {0, -100, 0}, {0, -100}, {0, -40}, {800, 400}, {1200, 460}},
  };
  for (const Case& c : cases) {
    // A new engine per row, so no rectangle from an earlier row can take part.
    Ui ui;
    RectTransform* parent = ui.Make("Parent");
    parent->SetSizeDelta({400, 300});
    parent->GetTransform()->SetPosition({1000, 500, 0});
    RectTransform* r = ui.Make("Child", parent);
    r->SetAnchorMin(c.anchorMin);
    r->SetAnchorMax(c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetSizeDelta(c.sizeDelta);
    r->SetAnchoredPosition(c.anchored);
    EXPECT_TRUE(Near(r->GetRect(), c.rect)) << c.what;
    EXPECT_TRUE(Near(r->GetTransform()->LocalPosition(), c.local)) << c.what << " " << Str(r->GetTransform()->LocalPosition());
    EXPECT_TRUE(Near(r->OffsetMin(), c.offsetMin)) << c.what;
    EXPECT_TRUE(Near(r->OffsetMax(), c.offsetMax)) << c.what;
    // The corners run clockwise from the lower left: lower left, upper left, upper right, lower
    // right.
    const auto corners = r->GetWorldCorners();
    EXPECT_TRUE(Near(corners[0], {c.bottomLeft.x, c.bottomLeft.y, 0})) << c.what << " " << Str(corners[0]);
    EXPECT_TRUE(Near(corners[1], {c.bottomLeft.x, c.topRight.y, 0})) << c.what;
    EXPECT_TRUE(Near(corners[2], {c.topRight.x, c.topRight.y, 0})) << c.what;
    EXPECT_TRUE(Near(corners[3], {c.topRight.x, c.bottomLeft.y, 0})) << c.what;

    // Setting the offsets it has changes nothing; moving one edge keeps the other.
    r->SetOffsetMin(r->OffsetMin());
    r->SetOffsetMax(r->OffsetMax());
    EXPECT_TRUE(Near(r->GetRect(), c.rect)) << c.what;
    // Moving one corner has to change size and anchored position together. In the first row the
    // width grows from 100 to 105 and the centre pivot moves from 10 to 7.5, which leaves the
    // right edge at 60.
    r->SetOffsetMin(r->OffsetMin() - Vec2{5, 5});
    EXPECT_TRUE(Near(r->GetWorldCorners()[0], {c.bottomLeft.x - 5, c.bottomLeft.y - 5, 0})) << c.what;
    EXPECT_TRUE(Near(r->GetWorldCorners()[2], {c.topRight.x, c.topRight.y, 0})) << c.what;
  }
}

TEST(RectTransformTest, ParentResizeMovesAndResizesChildrenAndRaisesSizeChanged) {
  Ui ui;
  RectTransform* parent = ui.Make("Parent");
  parent->SetSizeDelta({400, 300});
  RectTransform* stretched = ui.Make("Stretched", parent);
  stretched->SetAnchorMin({0, 0});
  stretched->SetAnchorMax({1, 1});
  // With full stretch a sizeDelta of zero makes the child exactly as large as its parent.
  stretched->SetSizeDelta({0, 0});
  RectTransform* corner = ui.Make("Corner", parent);
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  int stretchedChanges = 0, cornerChanges = 0;
  stretched->sizeChanged.Add(Delegate<RectTransform*>::Lambda([&](RectTransform*) { ++stretchedChanges; }));
  corner->sizeChanged.Add(Delegate<RectTransform*>::Lambda([&](RectTransform*) { ++cornerChanges; }));

  parent->SetSizeWithCurrentAnchors(Axis::Horizontal, 500);
  parent->SetSizeWithCurrentAnchors(Axis::Horizontal, 600);
  EXPECT_EQ(parent->GetRect().size(), (Vec2{600, 300}));
  // GetRect works from the parent's current size, so the new size is readable at once; only the
  // sizeChanged event and the child's placement wait for the update.
  EXPECT_EQ(stretched->GetRect().size(), (Vec2{600, 300}));
  EXPECT_EQ(stretchedChanges, 0) << "the children follow at the canvas update";
  ui.e.Step(0.016f);
  // The parent's upper-right corner seen from its centre pivot: 600 / 2 and 300 / 2.
  EXPECT_TRUE(Near(corner->GetTransform()->LocalPosition(), {300, 150, 0}));
  EXPECT_EQ(stretchedChanges, 1) << "two changes before the update, one placement";
  EXPECT_EQ(cornerChanges, 0) << "a point-anchored child keeps its size";
  parent->SetAnchoredPosition({5, 5});  // a move is no resize
  ui.e.Step(0.016f);
  EXPECT_EQ(stretchedChanges, 1);
  // A child's place depends on its parent's size and pivot only: a move of the parent leaves a
  // child placed through its Transform where it is; a pivot change places it from its rectangle.
  corner->GetTransform()->SetLocalPosition({1, 2, 0});
  parent->SetAnchoredPosition({9, 9});
  ui.e.Step(0.016f);
  EXPECT_TRUE(Near(corner->GetTransform()->LocalPosition(), {1, 2, 0}));
  parent->SetPivot({0, 0});
  ui.e.Step(0.016f);
  // With the pivot in the lower-left corner the parent's rectangle runs from 0 to 600 and 0 to
  // 300, so its upper-right anchor is at (600, 300). The stretched child is placed anew too but
  // keeps its size, hence no further event.
  EXPECT_TRUE(Near(corner->GetTransform()->LocalPosition(), {600, 300, 0})) << Str(corner->GetTransform()->LocalPosition());
  EXPECT_EQ(stretchedChanges, 1);
  parent->SetPivot({0.5f, 0.5f});
  parent->SetAnchoredPosition({5, 5});

  // Reading world corners places what is pending first.
  parent->SetSizeWithCurrentAnchors(Axis::Horizontal, 800);
  // The parent's centre is at (5, 5) and it is 800 x 300, so the anchor is at (405, 155); the
  // child, whose size was never set, reaches 50 further each way.
  EXPECT_TRUE(Near(corner->GetWorldCorners()[2], {455, 205, 0})) << Str(corner->GetWorldCorners()[2]);
  // Reading one child's corners placed its sibling as well, event included, without a Step.
  EXPECT_EQ(stretchedChanges, 2);
}

// The lookup must follow removal: when the first rectangle is gone it has to move on to the
// second, then to nothing, and later find a new one, never returning a destroyed component.
TEST(RectTransformTest, AnObjectsRectangleIsItsFirstLiveOne) {
  Ui ui;
  SceneObject* o = ui.e.CreateObject("Twice");
  EXPECT_EQ(RectTransform::Of(o), nullptr);
  auto* first = o->AddComponent<RectTransform>();
  auto* second = o->AddComponent<RectTransform>();
  EXPECT_EQ(RectTransform::Of(o), first);
  ui.e.Destroy(first);
  // Destroy is followed by a Step before the lookup is checked, so that the removal has been
  // carried out.
  ui.e.Step(0.016f);
  EXPECT_EQ(RectTransform::Of(o), second);
  EXPECT_EQ(o->GetComponent<RectTransform>(), second);
  ui.e.Destroy(second);
  ui.e.Step(0.016f);
  EXPECT_EQ(RectTransform::Of(o), nullptr);
  auto* third = o->AddComponent<RectTransform>();
  EXPECT_EQ(RectTransform::Of(o), third);
}

TEST(RectTransformTest, ReparentingKeepingTheWorldPositionKeepsTheCorners) {
  Ui ui;
  RectTransform* a = ui.Make("A");
  a->SetSizeDelta({400, 300});
  a->GetTransform()->SetPosition({100, 100, 0});
  RectTransform* b = ui.Make("B");
  b->SetSizeDelta({200, 100});
  b->SetPivot({0, 0});
  b->GetTransform()->SetPosition({-50, 20, 0});
  // The two parents differ in size, pivot, position and scale, so keeping the corners means making
  // up for all four, including the factor of 2.
  b->GetTransform()->SetLocalScale({2, 2, 1});
  for (bool stretch : {false, true}) {
    RectTransform* r = ui.Make("R", a);
    if (stretch) {
      r->SetAnchorMin({0.1f, 0.2f});
      r->SetAnchorMax({0.9f, 0.7f});
    }
    // An off-centre pivot, so that a mistake in the pivot arithmetic moves the corners instead of
    // cancelling out.
    r->SetPivot({0.25f, 0.75f});
    r->SetSizeDelta({30, 40});
    r->SetAnchoredPosition({12, -7});
    const auto before = r->GetWorldCorners();
    r->SetParent(b->GetTransform(), true);
    const auto after = r->GetWorldCorners();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(before[i], after[i])) << stretch << " corner " << i << Str(after[i]);

    // Without keeping the world position the rectangle keeps its numbers in the new parent.
    const Vec2 anchored = r->AnchoredPosition(), size = r->sizeDelta;
    // Going back under A also leaves B without children, which the sibling indices after the loop
    // rely on.
    r->SetParent(a->GetTransform(), false);
    EXPECT_EQ(r->AnchoredPosition(), anchored);
    EXPECT_EQ(r->sizeDelta, size);
    // The numbers stay and the local position is worked out again from them against the new
    // parent.
    EXPECT_TRUE(Near(r->GetTransform()->LocalPosition(), r->LocalPositionFromRect()));
  }
  // Sibling order.
  RectTransform* first = ui.Make("First", b);
  RectTransform* second = ui.Make("Second", b);
  EXPECT_EQ(second->GetSiblingIndex(), 1u);
  second->SetAsFirstSibling();
  EXPECT_EQ(second->GetSiblingIndex(), 0u);
  EXPECT_EQ(first->GetSiblingIndex(), 1u);
  // An index past the end is no error; it puts the child last.
  first->SetSiblingIndex(99);
  EXPECT_EQ(b->GetTransform()->Child(b->GetTransform()->ChildCount() - 1), first->GetTransform());
}

// Width ratio 1600 / 800 = 2, height ratio 900 / 600 = 1.5. Match 0 takes the first and match 1
// the second; halfway gives the geometric mean, sqrt(2 * 1.5) = 1.732, not the average 1.75. A
// screen without width falls back to 1, so that no canvas is scaled to zero.
TEST(CanvasScalerTest, MatchBlendsTheWidthAndHeightRatios) {
  struct Case {
    float match;
    Vec2 screen;
    float factor;
  };
  const Case cases[] = {
      {0, {1600, 900}, 2.0f},  {1, {1600, 900}, 1.5f}, {0.5f, {1600, 900}, std::sqrt(3.0f)},
      {0, {400, 600}, 0.5f},   {1, {400, 600}, 1.0f},  {7, {1600, 900}, 1.5f},  // clamped to 1
      {0, {0, 900}, 1.0f},
  };
  // A scaler outside any scene object is enough here, because the factor comes from its own fields
  // and the screen size passed in.
  CanvasScaler s;
  s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {800, 600};
  for (const Case& c : cases) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFactorFor(c.screen), c.factor, 1e-4f) << c.match << " " << c.screen.x;
  }
  s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  s.scaleFactor = 1.25f;
  EXPECT_EQ(s.ScaleFactorFor({1600, 900}), 1.25f);

  // On a root canvas: canvas units are screen pixels over the factor.
  Engine e;
  // The display size has to be set before the Step, since the canvas takes its size from it during
  // the update.
  e.Dev().display.SetNative(1600, 900);
  SceneObject* root = e.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  RectTransform* rect = root->AddComponent<RectTransform>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  // The reference resolution is left at its default, so the factor of 1.5 below also fixes the
  // default height at 600.
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->matchWidthOrHeight = 1;
  e.Step(0.02f);
  EXPECT_FLOAT_EQ(root->GetComponent<Canvas>()->scaleFactor, 1.5f);
  // 1600 / 1.5 by 900 / 1.5 canvas units. Scaled by 1.5 they cover the screen again, with the
  // centre at (800, 450).
  EXPECT_TRUE(Near(rect->sizeDelta, {1600 / 1.5f, 600}));
  EXPECT_EQ(root->GetTransform()->LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
  EXPECT_EQ(root->GetTransform()->Position(), (Vec3{800, 450, 0}));
}

TEST(CanvasTest, NestedCanvasesSortWithTheirOwnOrderOnlyWhenOverriding) {
  Engine e;
  SceneObject* root = e.CreateObject("Root");
  auto* rootCanvas = root->AddComponent<Canvas>();
  rootCanvas->sortingOrder = 3;
  root->AddComponent<RectTransform>();
  auto child = [&](const char* name, SceneObject* parent) {
    SceneObject* o = e.CreateObject(name);
    o->GetTransform()->SetParent(parent->GetTransform(), false);
    o->AddComponent<RectTransform>();
    return o;
  };
  SceneObject* own = child("Own", root);
  auto* ownCanvas = own->AddComponent<Canvas>();
  ownCanvas->overrideSorting = true;
  ownCanvas->sortingOrder = 10;
  SceneObject* inherit = child("Inherit", root);
  auto* inheritCanvas = inherit->AddComponent<Canvas>();
  inheritCanvas->sortingOrder = 99;  // not used without overrideSorting
  // Sits below Own and does not override, so it takes 10 from the nearest overriding canvas above
  // it and not 3 from the root.
  SceneObject* deep = child("Deep", own);
  auto* deepCanvas = deep->AddComponent<Canvas>();

  EXPECT_TRUE(rootCanvas->IsRootCanvas());
  EXPECT_FALSE(ownCanvas->IsRootCanvas());
  EXPECT_EQ(deepCanvas->RootCanvas(), rootCanvas);
  EXPECT_EQ(rootCanvas->SortingOrderInEffect(), 3);
  EXPECT_EQ(ownCanvas->SortingOrderInEffect(), 10);
  EXPECT_EQ(inheritCanvas->SortingOrderInEffect(), 3);
  EXPECT_EQ(deepCanvas->SortingOrderInEffect(), 10);

  // Draw order: by order in effect, then hierarchy (a later sibling over an earlier one).
  child("Background", root)->AddComponent<Image>();
  // The images are added to the child before its parent, yet Own must be drawn before Deep: the
  // hierarchy decides, not the order of creation.
  deep->AddComponent<Image>();
  own->AddComponent<Image>();
  inherit->AddComponent<Image>();
  child("Front", root)->AddComponent<Image>();
  SceneObject* hidden = child("Hidden", root);
  hidden->AddComponent<Canvas>()->SetEnabled(false);
  hidden->AddComponent<Image>();
  e.Step(0.02f);
  std::vector<std::string> names;
  std::vector<int32_t> orders;
  for (const DrawEntry& d : CanvasUpdateRegistry::Of(e).DrawOrder()) {
    names.push_back(d.object->Name());
    orders.push_back(d.sortingOrder);
  }
  // Inherit comes first because its object is an earlier sibling than Background. Own is earlier
  // still, but its order of 10 puts it and its child after everything at 3. Hidden is absent
  // because its canvas is disabled.
  EXPECT_EQ(names, (std::vector<std::string>{"Inherit", "Background", "Front", "Own", "Deep"}));
  EXPECT_EQ(orders, (std::vector<int32_t>{3, 3, 3, 10, 10}));
}

TEST(CanvasTest, MasksClipAndCullWhatIsDrawnBelowThem) {
  Engine e;
  SceneObject* root = e.CreateObject("Root");
  root->AddComponent<Canvas>();
  root->AddComponent<RectTransform>()->sizeDelta = {1000, 1000};
  auto ui = [&](const char* name, SceneObject* parent, Vec2 pos, Vec2 size) {
    SceneObject* o = e.CreateObject(name);
    o->GetTransform()->SetParent(parent->GetTransform(), false);
    o->GetTransform()->SetLocalPosition({pos.x, pos.y, 0});
    o->AddComponent<RectTransform>()->sizeDelta = size;
    o->AddComponent<Image>();
    return o;
  };
  // Spans -50 to 50 both ways. Inside lies within it, Across runs from 40 to 60 over its right
  // edge, and Outside starts at 190.
  SceneObject* view = ui("View", root, {0, 0}, {100, 100});
  auto* mask = view->AddComponent<Mask>();
  ui("Inside", view, {0, 0}, {20, 20});
  ui("Across", view, {50, 0}, {20, 20});
  ui("Outside", view, {200, 0}, {20, 20});
  // Reads the draw order afresh on each call, with no Step in between, so mask changes must show
  // up at once. An object culled completely is missing from the list; one cut in part is marked.
  auto listing = [&] {
    std::string out;
    for (const DrawEntry& d : CanvasUpdateRegistry::Of(e).DrawOrder())
      out += d.object->Name() + (d.clipped ? "(clipped) " : " ");
    return out;
  };
  EXPECT_EQ(listing(), "View Inside Across(clipped) ");
  // Hides only the mask's own picture; clipping of the children goes on.
  mask->showMaskGraphic = false;
  EXPECT_EQ(listing(), "Inside Across(clipped) ");
  // Added before the other mask is disabled, so the result shows the rectangle clip alone doing
  // the same work.
  view->AddComponent<RectMask2D>();
  mask->SetEnabled(false);
  EXPECT_EQ(listing(), "View Inside Across(clipped) ") << "the rectangle clip draws its own graphic";
  // The rectangle in canvas space, not clipped: centre (50, 0) less half the size gives (40, -10),
  // and the width stays 20.
  EXPECT_EQ(RectTransform::Of(view->GetTransform()->Find("Across")->Object())->CanvasRect(), (Rect{40, -10, 20, 20}));
}

// ---- layout ----

struct LayoutUi : Ui {
  RectTransform* group = nullptr;
  std::vector<RectTransform*> items;

  // Makes a group of the given size with one item per preferred size. Items start at 10 x 10,
  // which none of the tests asks for, so a matching size proves that the group set it. Call it
  // once per LayoutUi: items are appended and the group pointer is replaced.
  template <class G>
  G* Group(Vec2 size, std::vector<Vec2> preferred) {
    group = Make("Group");
    group->SetSizeDelta(size);
    group->SetPivot({0, 1});  // the rectangle runs from the origin right and down
    auto* g = group->Object()->AddComponent<G>();
    for (size_t i = 0; i < preferred.size(); ++i) {
      RectTransform* item = Make(("Item" + std::to_string(i)).c_str(), group);
      item->SetSizeDelta({10, 10});
      auto* le = item->Object()->AddComponent<LayoutElement>();
      le->preferredWidth = preferred[i].x;
      le->preferredHeight = preferred[i].y;
      items.push_back(item);
    }
    return g;
  }
  // The item's rectangle in the group's space: (x from the left, y down from the top, w, h).
  Rect Placed(size_t i) const {
    // Adding the rectangle's corner to the pivot position gives the edges, and y is turned round
    // because it grows upwards. A 50 x 20 item with its centre at (30, -13) yields x = 30 - 25 = 5
    // and y = -(-13 - 10 + 20) = 3.
    const Vec3 p = items[i]->GetTransform()->LocalPosition();
    const Rect r = items[i]->GetRect();
    return {p.x + r.x, -(p.y + r.y + r.height), r.width, r.height};
  }
};

TEST(LayoutGroupTest, HorizontalAndVerticalGroupsPlaceChildrenByPreferredAndFlexibleSizes) {
  {
    LayoutUi ui;
    auto* g = ui.Group<HorizontalLayoutGroup>({500, 100}, {{50, 20}, {100, 30}, {150, 40}});
    // Left, right, top, bottom: the items start at x = 5 and y = 3, and the 7 on the right appears
    // only in the preferred width.
    g->padding = {5, 7, 3, 0};
    g->spacing = 10;
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    g->childAlignment = TextAnchor::UpperLeft;
    ui.e.Step(0.02f);
    EXPECT_TRUE(Near(ui.Placed(0), {5, 3, 50, 20}));
    // Each start is the previous start plus width and spacing: 5 + 50 + 10 = 65, then 65 + 100 +
    // 10 = 175.
    EXPECT_TRUE(Near(ui.Placed(1), {65, 3, 100, 30}));
    EXPECT_TRUE(Near(ui.Placed(2), {175, 3, 150, 40}));
    EXPECT_FLOAT_EQ(g->GetPreferredSize(Axis::Horizontal), 5 + 50 + 100 + 150 + 20 + 7);

    // Force-expanded widths share the surplus; an ignored child stays out.
    g->childForceExpandWidth = true;
    ui.items[1]->Object()->GetComponent<LayoutElement>()->ignoreLayout = true;
    // The layout is already clean after the first Step, and clean layouts are not rebuilt, so the
    // group is marked dirty after its fields change.
    g->SetDirty();
    ui.e.Step(0.02f);
    // 500 - 222 preferred (with padding and spacing) = 278 over two flexible children.
    EXPECT_TRUE(Near(ui.Placed(0), {5, 3, 189, 20}));
    // Each gets 139 on top of its preferred width: 50 + 139 = 189 and 150 + 139 = 289. The second
    // starts at 5 + 189 + 10 = 204, with one spacing, because the ignored child takes none.
    EXPECT_TRUE(Near(ui.Placed(2), {204, 3, 289, 40}));
  }
  {
    LayoutUi ui;
    auto* g = ui.Group<VerticalLayoutGroup>({100, 300}, {{40, 50}, {60, 70}});
    g->childForceExpandHeight = false;
    g->childForceExpandWidth = true;
    g->childAlignment = TextAnchor::LowerCenter;
    g->spacing = 4;
    ui.e.Step(0.02f);
    // Widths fill the group; the column sits at the bottom (300 - 124 = 176 free).
    EXPECT_TRUE(Near(ui.Placed(0), {0, 176, 100, 50}));
    // One item and one spacing below the first: 176 + 50 + 4 = 230, and 230 + 70 ends exactly at
    // the bottom, 300.
    EXPECT_TRUE(Near(ui.Placed(1), {0, 230, 100, 70}));
  }
}

// Five cells in runs of three, so the fourth cell opens the second run, which shows both the start
// corner and the axis. From the lower left the first run fills the bottom row and the fourth cell
// lands in the row above it, row 0.
TEST(LayoutGroupTest, GridFillsFromItsStartCornerAlongItsStartAxis) {
  struct Case {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::StartAxis axis;
    Vec2 cellOf3;  // column and row of the fourth cell
  };
  const Case cases[] = {
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::StartAxis::Horizontal, {0, 1}},
      {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::StartAxis::Horizontal, {2, 1}},
      {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::StartAxis::Horizontal, {0, 0}},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::StartAxis::Vertical, {1, 0}},
  };
  for (const Case& c : cases) {
    LayoutUi ui;
    // The preferred sizes are zero because the grid takes its cell size instead.
    auto* g = ui.Group<GridLayoutGroup>({400, 400}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    // The fixed count has to lie along the start axis, three rows when filling downwards, so that
    // a run is three cells long here too.
    if (c.axis == GridLayoutGroup::StartAxis::Vertical) {
      g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
      g->constraintCount = 3;
    }
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    g->startCorner = c.corner;
    g->startAxis = c.axis;
    ui.e.Step(0.02f);
    const Rect r = ui.Placed(3);
    // One column is 50 + 10 = 60 wide and one row 40 + 5 = 45 high. Rows count from the top, also
    // for the lower start corner.
    EXPECT_TRUE(Near(r, {c.cellOf3.x * 60, c.cellOf3.y * 45, 50, 40}))
        << static_cast<int>(c.corner) << " " << r.x << ", " << r.y;
  }
}

TEST(LayoutGroupTest, FitterSizesToPreferredAndForcedUpdateShowsItTheSameFrame) {
  LayoutUi ui;
  auto* g = ui.Group<HorizontalLayoutGroup>({10, 10}, {{30, 20}, {40, 25}});
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  auto* fitter = ui.group->Object()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  ui.e.Step(0.02f);
  // Across, the preferred widths add up, 30 + 40; upwards, the larger height counts, 25. The
  // group's own 10 x 10 is overwritten.
  EXPECT_EQ(ui.group->GetRect().size(), (Vec2{70, 25}));

  const int64_t rebuilds = CanvasUpdateRegistry::Of(ui.e).LayoutRebuilds();
  ui.e.StepFrames(3, 0.02f);
  EXPECT_EQ(CanvasUpdateRegistry::Of(ui.e).LayoutRebuilds(), rebuilds) << "nothing dirty, nothing rebuilt";

  ui.items[0]->Object()->GetComponent<LayoutElement>()->preferredWidth = 100;
  ui.items[0]->Object()->GetComponent<LayoutElement>()->SetDirty();
  EXPECT_EQ(ui.group->GetRect().size(), (Vec2{70, 25})) << "not before the update";
  // Brings the pending change in without a Step, so code can read the final size in the same
  // frame: 100 + 40 = 140.
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(ui.group->GetRect().size(), (Vec2{140, 25}));
}

// ---- rays ----

struct RayUi {
  // Must stay declared before the canvas, whose initialiser already uses the engine; members are
  // initialised in order of declaration.
  Engine e;
  SceneObject* canvas = e.CreateObject("Canvas");
  RayUi() {
    canvas->AddComponent<Canvas>();
    e.CreateObject("EventSystem")->AddComponent<EventSystem>();
  }
  SceneObject* Ui(const char* name, SceneObject* parent, Vec2 pos, Vec2 size) {
    SceneObject* o = e.CreateObject(name);
    o->GetTransform()->SetParent(parent->GetTransform(), false);
    o->GetTransform()->SetLocalPosition({pos.x, pos.y, 0});
    o->AddComponent<RectTransform>()->sizeDelta = size;
    o->AddComponent<Image>();
    return o;
  }
  // Turns a miss into an empty string, so hits and misses can both be compared with EXPECT_STREQ
  // and no null pointer is read.
  const char* Hit(Vec2 p) {
    SceneObject* o = EventSystem::Raycast(e, p);
    return o ? o->Name().c_str() : "";
  }
};

TEST(CanvasRaycastTest, MasksGroupsAndRaycastersFilterRays) {
  RayUi ui;
  // The panel covers 50 to 150 on both axes; the item covers 110 to 170 across and 90 to 110
  // upwards. So x = 140 lies in both and x = 165 only in the item.
  SceneObject* panel = ui.Ui("Panel", ui.canvas, {100, 100}, {100, 100});
  SceneObject* item = ui.Ui("Item", panel, {40, 0}, {60, 20});  // sticks out right of the panel
  EXPECT_STREQ(ui.Hit({140, 100}), "Item");
  EXPECT_STREQ(ui.Hit({165, 100}), "Item");

  for (bool rectMask : {false, true}) {
    // The casts give both branches one common type, as the conditional operator needs.
    Component* m = rectMask ? static_cast<Component*>(panel->AddComponent<RectMask2D>())
                            : static_cast<Component*>(panel->AddComponent<Mask>());
    EXPECT_STREQ(ui.Hit({140, 100}), "Item") << rectMask;
    EXPECT_STREQ(ui.Hit({165, 100}), "") << "clipped away " << rectMask;
    // Removed at once, since no Step runs here: the second round must find only its own mask on
    // the panel.
    ui.e.DestroyImmediate(m);
  }

  auto* group = panel->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  // The group covers its own object as well as those below it, so the ray does not fall through to
  // the panel either.
  EXPECT_STREQ(ui.Hit({140, 100}), "");
  auto* inner = item->AddComponent<CanvasGroup>();
  inner->ignoreParentGroups = true;
  EXPECT_STREQ(ui.Hit({140, 100}), "Item") << "a group ignoring its parents starts afresh";
  group->blocksRaycasts = true;
  group->alpha = 0.5f;
  inner->alpha = 0.5f;
  inner->ignoreParentGroups = false;
  // The alphas of nested groups multiply, 0.5 * 0.5, which needs the inner group to take its
  // parents into account again.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(item), 0.25f);

  // A group that is not interactable makes its buttons swallow clicks.
  int clicks = 0;
  auto* button = item->AddComponent<Button>();
  button->onClick.AddListener([&] { ++clicks; });
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  // The click still reports the item as its receiver although the button's listener does not run,
  // so it is used up and not passed on.
  EXPECT_EQ(EventSystem::Click(item), item);
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  EventSystem::Click(item);
  EXPECT_EQ(clicks, 1);

  // Rays have hit this canvas without a raycaster so far. Once it has one, the enabled flag
  // decides: switched off, it takes the whole canvas out.
  auto* caster = ui.canvas->AddComponent<GraphicRaycaster>();
  EXPECT_STREQ(ui.Hit({140, 100}), "Item");
  caster->SetEnabled(false);
  EXPECT_STREQ(ui.Hit({140, 100}), "");
}

}  // namespace
}  // namespace engine
