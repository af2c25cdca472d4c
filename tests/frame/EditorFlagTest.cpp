/*
 * Checks that a flag component switches off the mesh it refers to when its object starts, and not
 * sooner. The reference is set once in code and once through a JSON template, and a copied object
 * must refer to its own mesh. Starting happens in the next engine step, hence the step before each
 * visibility check.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Renderer.h"
#include "frame/EditorFlag.h"
#include "frame/KeyboardEvent.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class EditorFlagTest : public testing::ClientTest {};

TEST_F(EditorFlagTest, HidesItsMarkerMeshWhenItStarts) {
  engine::SceneObject* marker = E().CreateObject("marker");
  auto* mesh = marker->AddComponent<engine::MeshRenderer>();
  auto* flag = marker->AddComponent<EditorFlag>();
  flag->meshRenderer = mesh;
  marker->AddComponent<KeyboardEvent>();
  EXPECT_TRUE(mesh->IsVisible());  // not before the object starts
  E().Step(0.02f);
  EXPECT_FALSE(mesh->IsVisible());

  // A flag without a mesh, or whose mesh is gone, starts quietly.
  engine::SceneObject* bare = E().CreateObject("bare");
  bare->AddComponent<EditorFlag>();
  auto* gone = bare->AddComponent<engine::MeshRenderer>();
  bare->GetComponent<EditorFlag>()->meshRenderer = gone;
  // The mesh is destroyed before the first step, so the flag starts with a reference to something
  // that no longer exists.
  E().DestroyImmediate(gone);
  E().CreateObject("empty")->AddComponent<EditorFlag>();
  E().Step(0.02f);
  EXPECT_TRUE(E().Log().Texts(engine::LogLevel::Exception).empty());
}

// The scene's template names the marker mesh; a copy hides its own marker, not the original's.
TEST_F(EditorFlagTest, TheTemplateNamesTheMarkerAndACopyHidesItsOwn) {
  // The field gives the name of the child object, and instantiating the template turns that into
  // the renderer component on that child.
  const std::string source = R"({"name": "Spawn", "components": [{"type": "EditorFlag", "fields": {"meshRenderer": {"object": "Mesh"}}}],
      "children": [{"name": "Mesh", "components": [{"type": "MeshRenderer"}]}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Spawn", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  auto* mesh = made->GetTransform()->Find("Mesh")->Object()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(made->GetComponent<EditorFlag>()->meshRenderer.get(), mesh);
  E().Step(0.02f);
  EXPECT_FALSE(mesh->IsVisible());
  // The original has already started and hidden its mesh. Showing it again gives the copy a
  // visible mesh to hide, and would reveal a copy that hid the original's instead.
  mesh->SetEnabled(true);
  engine::SceneObject* copy = E().Instantiate(*made);
  auto* copied = copy->GetTransform()->Find("Mesh")->Object()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(copy->GetComponent<EditorFlag>()->meshRenderer.get(), copied);
  E().Step(0.02f);
  EXPECT_FALSE(copied->IsVisible());
  EXPECT_TRUE(mesh->IsVisible()) << "the original's marker is left alone";
}

}  // namespace
}  // namespace yarv
