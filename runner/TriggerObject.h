#pragma once
// A race trigger: a plain object owning one scene object with a kinematic rigid body and a box
// trigger volume. Its initial data says how to build it (type, place, size, effect, lifetime,
// AI steering hint); its behaviour on contact is the shared release of its type
// (AiParkourTriggerRelease.h). An AI steering hint makes the AI runner change lanes or jump with
// a probability out of 10000, less the runner's blindness penalty.
//
// Ownership: Create gives a shared trigger; Init hands a share to the delegates of the object's
// TriggerScripts relay, so a built trigger lives at least as long as its scene object. UnInit
// takes the object out of play at once (deactivated, then destroyed at the end of the frame), so
// no later contact of the same frame reaches it; it is safe to call twice.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace yarv {

class AiParkourTriggerRelease;
class ParkerObject;

class TriggerObject : public std::enable_shared_from_this<TriggerObject> {
 public:
  static constexpr std::string_view kTypeName = "TriggerObject";

  enum class TriggerType : int32_t {
    None = 0,
    Stone = 1,
    ManyStones = 2,
    Cannon = 3,
    DropPoint = 4,
    OutSide = 5,
    End = 6,
    AddSpeed = 101,
    Mine = 102,
    ProtectionCover = 103,
    Flashbomb = 104,
    ChainGun = 105,
    RandomProp = 150,
    MineBoom = 201,
  };

  enum class PassTriggerType : int32_t {
    None = 0,
    StraightPass = 1,
    TurnLeft = 2,
    TurnRight = 3,
    TurnLeftLeft = 4,
    TurnRightRight = 5,
    Jump = 6,
  };

  struct InitData {
    std::string mEffect;  // played as "effects/" + the name
    engine::Quat mEffectRotation = engine::Quat::Identity();
    float mPosX = 0, mPosY = 0, mPosZ = 0;  // local to the parent (world without one)
    float mRadius = -1;                     // not read
    TriggerType mTriggerType = TriggerType::None;
    PassTriggerType mPassTriggerType = PassTriggerType::None;
    float mLastTime = 0;       // lifetime in unscaled seconds; 0: until removed
    int32_t mProbability = 0;  // out of 10000
    int32_t whoSet = 0;        // 0 the road, 1 the player's runner, 2 the AI runner
    engine::Vec3 mSize;
  };

  struct CacheData {
    std::shared_ptr<AiParkourTriggerRelease> triggerRelease;
    int32_t mEffectId = -1;
    std::vector<engine::Ref<engine::Collider>> mCurCollider;  // every collider that entered, oldest first
    engine::Ref<engine::Collider> boxCollider;
    engine::Ref<ParkerObject> collidedParkerObject;  // the runner of the latest collider that entered
  };

  static std::shared_ptr<TriggerObject> Create();

  // Builds the trigger's object (a clone of `obj`, or a new "Trigger_0") under `parent`;
  // `rubbishRoot` is not used. Returns the object.
  engine::SceneObject* Init(engine::SceneObject* rubbishRoot, engine::SceneObject* obj, engine::SceneObject* parent);
  // The shared release of a type; the do-nothing one for any value without its own.
  static std::shared_ptr<AiParkourTriggerRelease> CreateTriggerRelease(int32_t type);
  void OnContactEnter(engine::Collider* collider);
  void OnContactExit(engine::Collider* collider);
  void UnInit();
  // The pick-up feedback hook; nothing of its own.
  void ShowGetPropEffect(engine::Transform* transform);
  // Sends ChangeActor with the runner of the oldest recorded collider, when still present, and
  // drops that collider.
  void ChangeActor();
  void SetActive(bool active);
  void SetTriggerMove(float speed, engine::Vec3 dir);
  void SetTriggerRotation(float speed, engine::Vec3 dir);

  InitData mInitData;
  CacheData mCacheData;
  engine::Ref<engine::SceneObject> mTrigger;
  int32_t mTriggerId = 0;
  engine::Vec3 mMoveDir;
  float mMoveSpeed = 0;
  float mRotationSpeed = 0;
  engine::Vec3 mRotationDir;

 private:
  TriggerObject() = default;
};

}  // namespace yarv
