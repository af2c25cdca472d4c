#pragma once
// The race fixture with a physics road: a solid ground box (top at y = 0) along the running
// axis, runners built as the race's template would be (a simulated rigid body, a box collider,
// an animator with the runner's parameters, ParkourAI_1 on the opponent), the runner attributes
// set as parkour rows at level 0, a random-prop script that hands out by rank (1: Mine, else
// ChainGun), a seeded generator for the AI hints, and the race's bus keys recorded in order.
// Frames are one physics step (0.02 s) each.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "runner/ParkerObject.h"
#include "runner/TriggerObject.h"
#include "tests/runner/RaceFixture.h"

namespace yarv::testing {

class RacePhysicsTest : public RaceTest {
 protected:
  static constexpr float kStep = 0.02f;

  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override;
  void SetUp() override;
  void TearDown() override;

  // A runner standing on the ground at (x, 0, z), started on the next frame (Ready left, speed
  // `speed`).
  ParkerObject* MakeRunner(bool ai, float x, float z, float speed = 0);
  // A trigger of that type built at a world point (no template, no parent).
  std::shared_ptr<TriggerObject> MakeTrigger(TriggerObject::TriggerType type, engine::Vec3 at, int32_t whoSet = 0,
                                             engine::Vec3 size = {});
  void Steps(int n);
  // Frames of `seconds` in physics steps.
  void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

  // The recorded race keys, in order, and the ones of one key.
  std::vector<EEventKey> keys;
  std::vector<std::vector<Value>> ArgsOf(EEventKey key) const;
  int Count(EEventKey key) const;
  static bool IsRunner(const Value& v, const ParkerObject* runner);

  engine::Random rng{7};
  std::shared_ptr<const engine::AnimatorController> controller;

 private:
  std::vector<std::pair<EEventKey, std::vector<Value>>> m_heard;
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_recorders;
};

}  // namespace yarv::testing
