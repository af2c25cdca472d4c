// The empty ray-catching graphic and the gradient over a three-line text, through the canvas
// update.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/EmptyRaycast.h"

namespace yarv::testing {
namespace {

using engine::Color32;

// Runs the engine's UI inside a test: the fixture puts one canvas in the scene, and each test
// hangs its objects under it, lets a canvas update build the meshes, then reads the vertices back.
// The tap test also needs an event system and a driver, as its result comes through pointer input.
// The gradient tests recompute each vertex colour with Expected and compare it with the mesh.
// Settings changed after a build show only once the component has been switched off and on and the
// canvases updated.
class EmptyRaycastTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    canvas = E().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  // Parents without keeping the world place, then sets a local position, so the object's place is
  // relative to the canvas. The 300 by 200 size gives the text or graphic a real area; a test that
  // needs another size overwrites sizeDelta afterwards.
  engine::SceneObject* Child(const std::string& name) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->GetTransform()->SetParent(canvas->GetTransform(), false);
    obj->GetTransform()->SetLocalPosition({200, 200, 0});
    obj->AddComponent<engine::RectTransform>()->sizeDelta = {300, 200};
    return obj;
  }
  // Not owned here: the engine creates the object, and SetUp fills the pointer before a test body
  // runs.
  engine::SceneObject* canvas = nullptr;
};

TEST_F(EmptyRaycastTest, DrawsNothingButCatchesTheTap) {
  // Without an event system no pointer event would reach the listener.
  E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::SceneObject* area = Child("Area");
  auto* graphic = area->AddComponent<EmptyRaycast>();
  int clicks = 0;
  ClickListener::Get(area->GetTransform())
      ->AddListener(ClickListener::VoidDelegate::Lambda([&](engine::SceneObject*, Value) { ++clicks; }), Value());
  engine::UIDriver driver(E());
  driver.Step(1, 1.0f);
  ASSERT_TRUE(driver.Tap("Canvas/Area"));
  EXPECT_EQ(clicks, 1);
  // At least one rebuild must have run; otherwise the zero vertex count below would also hold for
  // a graphic that was never built.
  EXPECT_GE(graphic->RebuildCount(), 1);
  EXPECT_EQ(graphic->Mesh().currentVertCount(), 0);
}

// The colour each vertex must have, from its place between the lowest and highest vertex.
Color32 Expected(float pos, float low, float high, bool middle, Color32 bottom, Color32 top) {
  // Plain mode runs from 0 at the low end to 1 at the high end; middle mode is 0 at the centre and
  // 1 at both ends. With low 0, high 40 and pos 30, plain gives 0.75 and middle |30 - 20| / 20 =
  // 0.5. Callers must pass high above low, or this divides by zero.
  float t = middle ? std::abs(pos - (low + high) / 2) / ((high - low) / 2) : (pos - low) / (high - low);
  t = std::clamp(t, 0.0f, 1.0f);
  // The bytes widen to int before subtracting, so a falling channel works. The cast drops the
  // fraction: from 255 to 0 at t 0.75 gives 63.75, stored as 63.
  auto ch = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t); };
  return {ch(bottom.r, top.r), ch(bottom.g, top.g), ch(bottom.b, top.b), ch(bottom.a, top.a)};
}

TEST_F(EmptyRaycastTest, GradientColoursAThreeLineTextInBothModes) {
  engine::SceneObject* label = Child("Label");
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("top\nmid\nlow");
  auto* gradient = label->AddComponent<Gradient>();
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  gradient->topColor = red;
  gradient->bottomColor = blue;

  struct Case {
    bool vertical;
    bool middle;
  };
  // Covers the four pairings of direction and middle flag on one label, so each round also shows
  // that nothing of the previous colouring is left.
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    gradient->bVertical = c.vertical;
    gradient->bmiiddle = c.middle;
    // Switching it off and on rebuilds the mesh with the new settings.
    gradient->SetEnabled(false);
    gradient->SetEnabled(true);
    engine::Canvas::ForceUpdateCanvases();
    // Taken after the forced update, so that it reads the mesh built with this round's settings.
    const auto& verts = text->Mesh().Vertices();
    ASSERT_FALSE(verts.empty());
    auto along = [&](const engine::UIVertex& v) { return c.vertical ? v.position.y : v.position.x; };
    // The range spans the vertices of the whole text, so the three lines share one gradient and do
    // not each start again.
    float low = along(verts[0]), high = low;
    for (const auto& v : verts) {
      low = std::min(low, along(v));
      high = std::max(high, along(v));
    }
    // Guards the division in Expected, which needs a range wider than zero.
    ASSERT_GT(high, low);
    bool sawTop = false, sawBottom = false;
    for (const auto& v : verts) {
      EXPECT_EQ(v.color, Expected(along(v), low, high, c.middle, blue, red))
          << "vertical " << c.vertical << " middle " << c.middle << " at " << along(v);
      sawTop |= v.color == red;
      sawBottom |= v.color == blue;
    }
    // In middle mode the bottom colour belongs to the exact centre, where no vertex need stand, so
    // only the top colour is demanded there.
    EXPECT_TRUE(sawTop && (sawBottom || c.middle)) << "vertical " << c.vertical << " middle " << c.middle;
    EXPECT_EQ(static_cast<int32_t>(verts.size()) % 3, 0) << "a triangle list";
  }
  // Without bmiiddle the top line's top edge is the top colour and the last line's bottom edge
  // the bottom colour.
  gradient->bVertical = true;
  gradient->bmiiddle = false;
  gradient->SetEnabled(false);
  gradient->SetEnabled(true);
  engine::Canvas::ForceUpdateCanvases();
  const auto& verts = text->Mesh().Vertices();
  const auto top = std::max_element(verts.begin(), verts.end(),
                                    [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
  const auto bottom = std::min_element(verts.begin(), verts.end(),
                                       [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
  EXPECT_EQ(top->color, red);
  EXPECT_EQ(bottom->color, blue);
}

TEST_F(EmptyRaycastTest, AFlatMeshTakesTheBottomColour) {
  engine::SceneObject* label = Child("Line");
  auto* image = label->AddComponent<engine::Image>();
  auto* gradient = label->AddComponent<Gradient>();
  gradient->bVertical = false;
  // Zero width puts the vertices at one x, and with bVertical off x is the gradient's axis, so the
  // range it divides by is zero. The outcome wanted is the bottom colour.
  label->GetComponent<engine::RectTransform>()->sizeDelta = {0, 50};
  engine::Canvas::ForceUpdateCanvases();
  for (const auto& v : image->Mesh().Vertices()) EXPECT_EQ(v.color, gradient->bottomColor);
}

// The template sets the direction, the middle flag and both 8-bit colours (alpha 255 when left
// out); a copy keeps them, and a colour channel out of 0..255 is refused with the defaults kept.
TEST_F(EmptyRaycastTest, TheTemplateSetsTheGradientAndACopyKeepsIt) {
  const std::string source = R"({"name": "Label", "components": [
      {"type": "engine.RectTransform", "fields": {"sizeDelta": [300, 200]}},
      {"type": "engine.Text", "fields": {"text": "top\nlow"}},
      {"type": "Gradient", "fields": {"bVertical": true, "bmiiddle": false, "topColor": [255, 0, 0],
                                      "bottomColor": [0, 0, 255, 128]}}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Label", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl, canvas->GetTransform());
  ASSERT_TRUE(made);
  EXPECT_TRUE(Errors().empty());
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 128};
  auto* gradient = made->GetComponent<Gradient>();
  ASSERT_TRUE(gradient);
  EXPECT_FALSE(gradient->bmiiddle);
  EXPECT_EQ(gradient->topColor, red);
  EXPECT_EQ(gradient->bottomColor, blue);

  // Copies the made object, not the template, and does so before the canvas update, so one update
  // builds both meshes.
  engine::SceneObject* copy = E().Instantiate(*made, canvas->GetTransform());
  engine::Canvas::ForceUpdateCanvases();
  for (engine::SceneObject* o : {made, copy}) {
    const auto& verts = o->GetComponent<engine::Text>()->Mesh().Vertices();
    ASSERT_FALSE(verts.empty());
    const auto [low, high] = std::minmax_element(verts.begin(), verts.end(),
                                                 [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
    EXPECT_EQ(high->color, red) << o->Name();
    EXPECT_EQ(low->color, blue) << o->Name();
  }

  // One channel above 255, one that is not a whole number, and one list that is too short.
  for (const char* bad : {"[256, 0, 0]", "[0.5, 0, 0]", "[0, 0]"}) {
    ClearLog();
    // The bmiiddle value is valid and comes before the bad colour, yet it must be dropped too: the
    // check below expects the default true, not false.
    const std::string wrong = R"({"name": "Bad", "components": [{"type": "Gradient", "fields": {"bmiiddle": false, "topColor": )" +
                              std::string(bad) + "}}]}";
    auto badTpl = engine::ObjectTemplate::FromJson("Bad", wrong, error);
    // A bad colour does not stop the template from loading; the refusal is read from the log once
    // the object has been made.
    ASSERT_TRUE(badTpl) << error;
    engine::SceneObject* refused = engine::Instantiate(*badTpl);
    ASSERT_TRUE(refused);
    ASSERT_EQ(Errors().size(), 1u) << bad;
    EXPECT_NE(Errors()[0].find("'topColor' should be a colour"), std::string::npos) << Errors()[0];
    auto* kept = refused->GetComponent<Gradient>();
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->bmiiddle) << "every field keeps its default";
    EXPECT_EQ(kept->topColor, (Color32{255, 255, 255, 255}));
  }
}

}  // namespace
}  // namespace yarv::testing
