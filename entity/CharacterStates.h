#pragma once
// The runner character's movement states: sideways moves (by direction or through path points),
// the jump, the second jump in the air and the drop away. Each is an entity state bound to a
// Creature with a player controller; it moves the character through that controller's
// CharacterController and reads the creature's BlackBoard. Without a controller nothing moves
// (a jump ends at its first step); without an animator the animator steps are skipped.
//
// Move, jump and air-hike states come from one process-wide pool per class (Allocate) and go
// back to it at the end of their exit: whoever holds one after its exit must not use it. The
// marker states a jump puts into its machine are kept by the jump object and reused while no
// machine holds them, so a warmed-up jump allocates nothing.

#include <memory>
#include <optional>
#include <vector>

#include "containers/MathLib.h"
#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "entity/EntityFSM.h"

namespace yarv::Game {
class BlackBoard;
class Creature;
}  // namespace yarv::Game

namespace yarv::Game::FSM {

enum class MoveLogic : int32_t { ByPathNode = 0, ByDir = 1 };

// Animator vocabulary of the runner models.
namespace CharacterAnim {
inline constexpr const char* kRun = "run";      // int parameter and state
inline constexpr const char* kJump = "Jump";    // int parameter: 0 ground, 1 up, 2 down
inline constexpr const char* kJumpUp = "JumpUp";
}  // namespace CharacterAnim

// The links every movement state takes from its host.
struct CharacterLinks {
  Creature* character = nullptr;
  std::shared_ptr<BlackBoard> blackBoard;
  engine::Ref<engine::CharacterController> controller;
  void Bind(Entity* host);
};

class CharacterMoveState : public EntityFSM, public std::enable_shared_from_this<CharacterMoveState> {
 public:
  static inline const engine::Vec3 ms_baseDropSpeed{0, -9.8f, 0};

  CharacterMoveState();
  CharacterMoveState(Entity* host, MoveLogic moveLogic, bool applyGravity, std::optional<engine::Vec3> moveDir);
  // A free pooled state (or a new one).
  static std::shared_ptr<CharacterMoveState> Allocate();

  void ResetEntity(Entity* host) override;
  void ReSetMoveLogic(MoveLogic moveLogic) { m_moveLogic = moveLogic; }
  void ReSetMoveDirection(engine::Vec3 moveDir);
  void ReSetApplyGravity(bool applyGravity);
  void SetMoveToPoint(engine::Vec3 point);
  void SetMoveToPoints(const std::vector<engine::Vec3>& points);
  void AddMovePoint(engine::Vec3 point) { m_endPos.push_back(point); }
  void AddMovePoints(const std::vector<engine::Vec3>& points);

  engine::Vec3 MoveDir() const { return m_moveDir; }
  bool Movable() const { return m_movable; }
  int32_t CurIndex() const { return m_curIndex; }

 protected:
  bool OnEnter() override;
  bool OnUpdate(float deltaTime) override;
  void OnExit() override;

 private:
  bool DoMoveByNodes(float distance);
  void DoMove(engine::Vec3 movement);

  MoveLogic m_moveLogic = MoveLogic::ByDir;
  CharacterLinks m_links;
  engine::Vec3 m_moveDir;
  std::vector<engine::Vec3> m_endPos;
  int32_t m_curIndex = -1;
  std::optional<MathLib::GravityUnit> m_gravity;
  bool m_movable = true;
  engine::CollisionFlags m_lastMoveCollision = engine::CollisionFlags::None;
};

class CharacterJumpState : public EntityFSM, public std::enable_shared_from_this<CharacterJumpState> {
 public:
  static constexpr float JumpUpAnimeTime = 0.273f;
  static constexpr const char* StateVar = CharacterAnim::kJump;
  static constexpr const char* JumpUp = CharacterAnim::kJumpUp;

  CharacterJumpState();
  explicit CharacterJumpState(Entity* host);
  static std::shared_ptr<CharacterJumpState> Allocate();

  void ResetEntity(Entity* host) override;
  // Speed (when given), then the int parameter, then the next clip's wrap mode.
  void SetAnimatorTrans(const char* varName, int32_t stateInfo, std::optional<float> setPlaySpeed,
                        engine::WrapMode setMode);
  // Back to the ground: animator speed 1, "Jump" 0, gravity for moves again, and the landing's
  // Controllable marker in place of this jump's OutOfControl one.
  void Stop();

  engine::Vec3 gravity{0, -15, 0};
  bool OnDrop() const { return m_onDrop; }
  const MathLib::GravityUnit* Gravity() const { return m_gravity ? &*m_gravity : nullptr; }

 protected:
  CharacterJumpState(EntityState id, Entity* host);
  bool OnEnter() override;
  bool OnUpdate(float deltaTime) override;
  void OnExit() override;
  void OnReset() override;
  // Hands this object back to its class's pool.
  virtual void ReturnToPool();

  CharacterLinks m_links;
  std::optional<MathLib::GravityUnit> m_gravity;
  bool m_onDrop = false;
  std::shared_ptr<EntityFSM> m_outOfCtrl;

 private:
  // A bare marker state with that id, reusing `slot` while no machine holds it.
  std::shared_ptr<EntityFSM> Marker(std::shared_ptr<EntityFSM>& slot, EntityState id);
  std::shared_ptr<EntityFSM> m_outOfCtrlSlot;
  std::shared_ptr<EntityFSM> m_controllableSlot;
};

class CharacterAirHikeState : public CharacterJumpState {
 public:
  CharacterAirHikeState();
  explicit CharacterAirHikeState(Entity* host);
  static std::shared_ptr<CharacterAirHikeState> Allocate();

 protected:
  void ReturnToPool() override;
};

class CharacterDropState : public EntityFSM {
 public:
  static inline const engine::Vec3 ms_baseDropSpeed{0, -15, 0};

  CharacterDropState(Entity* host, engine::Vec3 dir);
  void ResetEntity(Entity* host) override;
  void ReSetApplyGravity(bool applyGravity);

 protected:
  bool OnEnter() override;
  bool OnUpdate(float deltaTime) override;
  void OnExit() override;

 private:
  CharacterLinks m_links;
  std::optional<MathLib::GravityUnit> m_gravity;
  engine::Vec3 m_dir;
};

}  // namespace yarv::Game::FSM
