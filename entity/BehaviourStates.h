#pragma once
// The entity states that the fight presentation puts on heroes and giants: the battle pose, the
// walks between stages, stun and the giant's death. None ends by itself. A state whose host is
// not of the expected kind keeps no controller, and its steps that need one do nothing; so do
// the steps that need a missing animator, bone or clip.
//
// Walks and turns are tweens of the host's transform; their callbacks hold the state weakly, so
// a dropped state is never called back. Random draws come from the engine's shared generator.

#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Animation.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Tween.h"
#include "frame/Scheduler.h"
#include "entity/Entity.h"
#include "entity/EntityFSM.h"

namespace yarv::Game::FSM {

class EntityBattleState : public EntityFSM {
 public:
  explicit EntityBattleState(Entity* host);

 protected:
  bool OnEnter() override;

 private:
  Human* m_controller = nullptr;
};

class HeroPatrolState : public EntityFSM, public std::enable_shared_from_this<HeroPatrolState> {
 public:
  // `moveEndPoints` is shared with the caller: later changes to it are seen here.
  HeroPatrolState(Entity* host, std::shared_ptr<std::vector<engine::Vec3>> moveEndPoints, float speed,
                  float angleSpeed);
  int32_t CurIndex() const { return m_curIndex; }

 protected:
  bool OnEnter() override;
  void OnExit() override;

 private:
  void DoPatrol();
  void OnTurned(engine::Vec3 target);
  void NextIndex();
  void PlayMove();
  void Stop();

  Human* m_heroController = nullptr;
  std::shared_ptr<std::vector<engine::Vec3>> m_endPos;
  float m_moveSpeed = 3.5f;
  float m_angleSpeed = 65;
  std::shared_ptr<engine::Tween> m_tweener;
  engine::Ref<engine::Animator> m_anime;
  int32_t m_curIndex = 0;
};

class HeroStunState : public EntityFSM {
 public:
  static constexpr const char* headBonePath =
      "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 Head";
  static constexpr const char* kEffectPath = "effects/Hurt_hunmi";
  static inline const engine::Vec3 effectOffset{0, 5, 0};

  explicit HeroStunState(Entity* host);
  int playedEffecId = -1;

 protected:
  bool OnEnter() override;
  void OnExit() override;

 private:
  Human* m_controller = nullptr;
};

class GorunIdleState : public EntityFSM {
 public:
  explicit GorunIdleState(Entity* host);

 protected:
  bool OnEnter() override;

 private:
  Gorun* m_gorunController = nullptr;
};

class GorunPatrolState : public EntityFSM, public std::enable_shared_from_this<GorunPatrolState> {
 public:
  static inline const engine::Vec3 _RayOriginOffset{0, 4, 0};
  // How far past its target a walk may run before the giant is put on the target.
  static constexpr float kOvershootSnap = 10;
  static constexpr float kNoClipIdleSeconds = 2;

  GorunPatrolState(Entity* host, engine::Collider* moveBoundsBoxCollider, float speed, float angleSpeed);
  // Removes the pause and continue handlers if no exit did.
  ~GorunPatrolState() override;

  void HandlePauseGame(Values values);
  void HandleContinueGame(Values values);

  bool _MoveState = false;
  engine::Vec3 _MoveOrigialPosition;
  float _MoveDestinationDistance = 0;
  engine::Vec3 mTargetPos;
  bool _EnableStatus = false;
  Scheduler::Timer _IdleAnimationTime;
  float _RayDistance = 3;
  std::optional<engine::RaycastHit> hitForward;

 protected:
  bool OnEnter() override;
  bool OnUpdate(float deltaTime) override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  void DoPatrol();
  void OnTurned();
  void PlayMove();
  void PatrolOver();
  bool DoIdle();
  void Stop();
  bool ObstacleAhead();
  void RemoveHandlers();

  Gorun* m_gorunController = nullptr;
  [[maybe_unused]] float m_moveSpeed = 3.5f;  // the patrol moves by root motion
  float m_angleSpeed = 65;
  std::shared_ptr<engine::Tween> m_tweener;
  engine::Ref<engine::Animator> m_anime;
  engine::Ref<engine::Transform> m_MoveBoundsTrans;
  engine::Vec3 _BoundsLocalCenter;
  engine::Vec3 _BoundsLocalSizeHalf;
  engine::Ref<engine::Transform> _theTransform;
  bool m_handlersOn = false;
};

class GorunStunState : public EntityFSM {
 public:
  static constexpr const char* headBonePath =
      "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head/Bone001";
  static inline const engine::Vec3 effectOffset{0, 5, 0};

  explicit GorunStunState(Entity* host);
  int playedEffecId = -1;

 protected:
  bool OnEnter() override;
  void OnExit() override;

 private:
  Gorun* m_controller = nullptr;
};

class GorunDeadState : public EntityFSM {
 public:
  GorunDeadState(Entity* host, Gorun::DeadCallBack deadCallBack, Gorun::DeadCallBack smokeCallBack);

 protected:
  bool OnEnter() override;

 private:
  Gorun* m_controller = nullptr;
  Gorun::DeadCallBack m_deadCallBack;
  Gorun::DeadCallBack m_smokeCallBack;
};

}  // namespace yarv::Game::FSM
