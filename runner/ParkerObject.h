#pragma once
// The race runner: one for the player, one for the opponent that this device simulates (its
// object carries a ParkourAI_1). It moves forward every physics step, changes lanes (z = -10, 0,
// 10) and jumps on request, applies the race's own gravity and detects landing, starts the run
// after the count-down or a replacement, takes the effects of obstacles and props (stun, fall,
// slow, blindness), fires the props its racer uses, drives its animator and relays its
// animation events, and answers the race's event-bus keys. Once the race is over it ignores
// physics steps, animation events, input and props.
//
// Clocks: motion on the physics step; the obstacle grace period on the frame's game time; prop
// timers on TimeInvokeManager's unscaled time (a timer that finds the runner destroyed does
// nothing); StartRun's waits on game time.
//
// Fall side: a runner beyond an outer lane (|z| > 10, where the out-of-bounds volumes beside the
// road catch it) falls to that side ("parkourFallL" for z < -10, "parkourFallR" for z > 10);
// any other runner (a hole in the road) falls in the middle ("parkourFallM"). Only the player's
// side falls send AIParkourDrop.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace engine {
class Animator;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace yarv {

class ParkerObject : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "ParkerObject";

  enum class ParkourState : int32_t {
    None = 0,
    Ready = 1,
    Run = 2,
    Jump = 3,
    Vertigo = 4,
    Drop = 5,
    Idle = 6,
    ProtectionCover = 7,
    Blindness = 8,
    Shoot = 9,
    Slow = 10,
    AddSpeed = 11,
    MoveLeft = 12,
    MoveRight = 13,
    JumpFall = 14,
  };

  using TransmitHandlerEvent = engine::Event<const std::string&>;

  // Set-up and life.
  void SetActor(engine::SceneObject* model);
  void SetCannotTrigger();
  void EnterReadyState();
  void ExitReadyState();
  // The routine that sets the runner off; run it with RunStartRun (or on the scheduler under
  // the name "StartRun", which arrival stops).
  engine::Routine StartRun(float waitTime, bool showBegin);
  void RunStartRun(float waitTime, bool showBegin);
  void UnInit();
  void UnInitService();
  void registerEvent();
  [[nodiscard]] engine::Vec3 Center();
  void SetCenter(engine::Vec3 p);

  // Motion and input.
  void EnterJumpState(const std::string& direction);
  void ExitJumpState(const std::string& direction);
  [[nodiscard]] bool CanOperat();
  void OnAIJump(Values values);
  void DoubleJump(Values values);
  static bool CheckXPostion(float target, float range, float& value);

  // Speed.
  void ChangeSpeed(float newSpeed);
  void RestoreSpeed();

  // Obstacle and prop effects.
  void EnterVertigoState();
  void EnterDropState();
  void EnterSlowState();
  void ExitSlowState();
  void EnterBlindnessState();
  void ExitBlindnessState();
  void RemoveProtectionCover();
  void TimeInvokeUnRegister();
  void PlayChainGunShoot();
  void PlayFlashBoomShoot();
  void ShowFlashBoom1();
  void ShowFlashBoom2();

  // Shooting poses (for animation events and scripts).
  void EnterChainGunState();
  void ExitChainGunState();
  void EnterShootState();
  void ExitShootState();

  // Animation.
  void ChangeAnimationParam(const std::string& key, int32_t value);
  void ActiveAnimationTrigger(const std::string& key);
  void HandlerEvent(const std::string& param);
  void PlayClipSound(const std::string& param);
  void ClearPlayClipSoundState(const std::string& param);

  // Event-bus handlers.
  void OnAIParkourJump(Values values);
  void OnAIParkourUseProp(Values values);
  void OnAIParkourArriveEnd(Values values);
  void OnAIParkourStart(Values values);
  void OnAIParkourUsePropForOther(Values values);
  void OnAIParkourGameover_StopMove(Values values);

  // An attribute from the runner-skill table (ClientParkour2DData::GetPropAttr).
  [[nodiscard]] float GetPropAttr(int32_t type, bool my);

  // The state multiset.
  [[nodiscard]] bool HasState(ParkourState s) const;
  [[nodiscard]] int CountState(ParkourState s) const;
  void AddState(ParkourState s);
  // Takes one entry out; false when there was none.
  bool RemoveState(ParkourState s);

  void OnFixedUpdate() override;
  void OnUpdate() override;

  TransmitHandlerEvent transmitHandlerEvent;
  float speed = 0;
  float oldSpeed = 0;
  engine::Vec3 direction;  // not read
  engine::Ref<engine::Animator> animator;
  float dropSpeed = 0;  // not read
  float turnSpeed = 0;
  bool cannotTrigger = false;
  float cannotTriggerTime = 0;
  float cannotTriggerTimeUsed = 0;
  std::vector<ParkourState> parkourState;
  bool isAi = false;
  bool die = false;
  float mProbability = 0;
  engine::Ref<engine::Rigidbody> selfRigidBody;
  bool isRegEvent = false;
  std::string doubleJump;
  bool propFromAI = false;
  std::vector<bool> propFromAIlist;

  // Set on the runner template.
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("animator", &ParkerObject::animator),
                           engine::TemplateField("cannotTriggerTime", &ParkerObject::cannotTriggerTime));
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void QueuedSecondMove();
  void SetInt(std::string_view key, int32_t value);
  void PlayAt(const std::string& path, float despawn, bool follow, bool followRotation, engine::Vec3 offset);
  void FireWeapon(int32_t type, const std::string& effect, engine::Vec3 at, bool moving);
  [[nodiscard]] bool RaceOver() const;
  [[nodiscard]] bool ObjectAlive() const;
};

}  // namespace yarv
