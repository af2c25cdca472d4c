#include <gtest/gtest.h>

#include "engine/Engine.h"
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
  E().DestroyImmediate(gone);
  E().CreateObject("empty")->AddComponent<EditorFlag>();
  E().Step(0.02f);
  EXPECT_TRUE(E().Log().Texts(engine::LogLevel::Exception).empty());
}

}  // namespace
}  // namespace yarv
