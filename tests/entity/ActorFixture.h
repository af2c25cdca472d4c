/*
 * Builds the scene pieces that actor tests stand on and steps the engine for them. SetUp parses
 * one animator controller, which Model shares among the creatures it makes. Make puts the
 * component under test on top of a finished model, and Frames then drives the engine with a fixed
 * step.
 */
#pragma once
// A scene for the actor components: a ground plane, and creatures built over a skinned mesh
// with an animator that knows the runner and fight states.

#include <memory>
#include <string>

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "entity/Entity.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {

class ActorTest : public AssetsTest {
 protected:
  // 50 steps to the second, so Frames(200) runs 4 seconds of game time.
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    AssetsTest::SetUp();
    std::string error;
    m_controller = engine::AnimatorController::FromJson("actor", R"({
      "parameters": [{"name": "run", "type": "int"}, {"name": "Jump", "type": "int"},
                     {"name": "patrol", "type": "int"}],
      "layers": [{"name": "Base", "default": "stand", "states": [
        {"name": "stand", "clip": "stand", "length": 1, "wrap": "loop"},
        {"name": "run", "clip": "run", "length": 1, "wrap": "loop"},
        {"name": "JumpUp", "clip": "jumpup", "length": 0.273},
        {"name": "Battle", "clip": "battle", "length": 1, "wrap": "loop"},
        {"name": "fly", "clip": "fly", "length": 1, "wrap": "loop"},
        {"name": "patrol", "clip": "patrol", "length": 1, "wrap": "loop"},
        {"name": "idle01", "clip": "idle01", "length": 1.5},
        {"name": "stand01", "clip": "stand01", "length": 1, "wrap": "loop"},
        {"name": "dead", "clip": "dead", "length": 2}]}]})",
                                                        error);
    // A fatal failure here makes googletest skip the test body, so no model is built with a null
    // controller.
    ASSERT_TRUE(m_controller) << error;
  }

  engine::Collider* Ground() {
    auto* ground = E().CreateObject("ground")->AddComponent<engine::Collider>();
    ground->shape = engine::Collider::Shape::Plane;
    return ground;
  }

  // A model at `pos` with a 1 x 2 x 1 body mesh standing on y = pos.y, and the animator.
  engine::SceneObject* Model(const std::string& name, engine::Vec3 pos = {}) {
    engine::SceneObject* model = E().CreateObject(name);
    model->GetTransform()->SetPosition(pos);
    // The centre is 1 above the root and the half height is 1: a model at y = 3 has a body from y
    // = 3 to y = 5.
    Mesh(model, "Body", {0, 1, 0}, {0.5f, 1, 0.5f});
    model->AddComponent<engine::Animator>()->SetController(m_controller);
    return model;
  }
  engine::SkinnedMeshRenderer* Mesh(engine::SceneObject* model, const std::string& name, engine::Vec3 local,
                                    engine::Vec3 extents) {
    engine::SceneObject* part = E().CreateObject(name);
    // The parent comes first, because the local position set next is meant relative to the model.
    part->GetTransform()->SetParent(model->GetTransform(), false);
    part->GetTransform()->SetLocalPosition(local);
    auto* r = part->AddComponent<engine::SkinnedMeshRenderer>();
    r->localBounds = engine::Box{engine::Vec3::Zero(), extents};
    return r;
  }
  template <class T>
  T* Make(const std::string& name, engine::Vec3 pos = {}) {
    // T is added last, so it joins an object that already has its mesh and its animator.
    return Model(name, pos)->AddComponent<T>();
  }

  void Frames(int count, float dt = kDt) {
    for (int i = 0; i < count; ++i) E().Step(dt);
  }

  std::shared_ptr<const engine::AnimatorController> m_controller;
};

}  // namespace yarv::testing
