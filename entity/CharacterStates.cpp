/*
 * Moves a character through its player's CharacterController, by direction, along a path, in a
 * jump or in a fall. Each state binds its host's links first and builds its gravity helper from
 * them, so a host without a player has neither and most steps do nothing. The states share the
 * blackboard's applyMoveGravity flag: a jump clears it while it does its own falling, and the move
 * and drop states obey it. Move and jump states hand themselves back to an allocator on exit, so
 * they must be given a host again before reuse.
 */
#include "entity/CharacterStates.h"

#include <cmath>

#include "containers/ObjectAllocator.h"
#include "entity/Entity.h"
#include "entity/PlayerController.h"

namespace yarv::Game::FSM {

using engine::CollisionFlags;
using engine::Vec3;
using InternalModule::ObjectPool::GlobalThreadSafeAllocator;

namespace {
Vec3 Normalized(Vec3 v) {
  const float m = v.Magnitude();
  // A vector too short to have a useful direction becomes zero, which avoids a division by almost
  // nothing and results in no movement.
  return m > 1e-5f ? v / m : Vec3::Zero();
}

engine::Animator* CharacterAnimatorOf(Creature* character) { return character ? character->animator() : nullptr; }

// Makes the next clip of layer 0, when there is one, play once.
void NextClipOnce(engine::Animator* anim) {
  if (!anim) return;
  for (const auto& info : anim->GetNextAnimatorClipInfo(0))
    if (info.clip) info.clip->wrapMode = engine::WrapMode::Once;
}
}  // namespace

// Old links are cleared first, so a reused state does not keep the blackboard or controller of an
// earlier host. A host that is not a Creature leaves everything empty, and a Creature without a
// player leaves only the character.
void CharacterLinks::Bind(Entity* host) {
  character = dynamic_cast<Creature*>(host);
  blackBoard = nullptr;
  controller = {};
  if (PlayerController* player = character ? character->playerController.get() : nullptr) {
    controller = player->characterController;
    blackBoard = character->blackBoard;
  }
}

// ---- CharacterMoveState ----

CharacterMoveState::CharacterMoveState() : EntityFSM(nullptr, EntityState::Move) {}

CharacterMoveState::CharacterMoveState(Entity* host, MoveLogic moveLogic, bool applyGravity,
                                       std::optional<Vec3> moveDir)
    : EntityFSM(nullptr, EntityState::Move) {
  // Has to come before ReSetApplyGravity, which needs the controller that is bound here.
  ResetEntity(host);
  m_moveLogic = moveLogic;
  ReSetApplyGravity(applyGravity);
  if (moveDir) m_moveDir = Normalized(*moveDir);
}

std::shared_ptr<CharacterMoveState> CharacterMoveState::Allocate() {
  return GlobalThreadSafeAllocator<CharacterMoveState>::Allocate();
}

// Lets a state that was blocked by a wall move again. Direction, path and gravity are not touched
// here, so a reused state needs them set after this call.
void CharacterMoveState::ResetEntity(Entity* host) {
  EntityFSM::ResetEntity(host);
  m_links.Bind(host);
  m_movable = true;
}

void CharacterMoveState::ReSetMoveDirection(Vec3 moveDir) { m_moveDir = Normalized(moveDir); }

void CharacterMoveState::ReSetApplyGravity(bool applyGravity) {
  m_gravity.reset();
  if (applyGravity && m_links.controller) m_gravity.emplace(m_links.controller);
}

void CharacterMoveState::SetMoveToPoint(Vec3 point) {
  m_endPos.clear();
  m_curIndex = 0;
  m_endPos.push_back(point);
}

void CharacterMoveState::SetMoveToPoints(const std::vector<Vec3>& points) {
  m_endPos.clear();
  m_curIndex = 0;
  m_endPos.insert(m_endPos.end(), points.begin(), points.end());
}

// The index is kept, so the walk goes on from where it is. If the old path was already finished,
// the index equals its size and the first new point is next.
void CharacterMoveState::AddMovePoints(const std::vector<Vec3>& points) {
  m_endPos.insert(m_endPos.end(), points.begin(), points.end());
}

bool CharacterMoveState::OnEnter() {
  const bool entered = EntityFSM::OnEnter();
  if (engine::Animator* anim = CharacterAnimatorOf(m_links.character)) {
    anim->SetInteger(CharacterAnim::kRun, 1);
    anim->Play(CharacterAnim::kRun, 0);
  }
  return entered;
}

// A false result means the move is over. Moving by direction does not end by itself; a path ends
// after its last point.
bool CharacterMoveState::OnUpdate(float deltaTime) {
  if (!EntityFSM::OnUpdate(deltaTime)) return false;
  const float distance = m_links.blackBoard ? m_links.blackBoard->moveSpeed * deltaTime : 0.0f;
  bool result = true;
  if (m_moveLogic == MoveLogic::ByDir) DoMove(m_moveDir * distance);
  else if (m_moveLogic == MoveLogic::ByPathNode) result = DoMoveByNodes(distance);

  // Comes after the movement, because DoMove may just have started a drop. While a jump has
  // applyMoveGravity off, this is skipped, so gravity is not applied twice.
  if (m_gravity && m_links.character && m_links.blackBoard && m_links.blackBoard->applyMoveGravity) {
    if (const auto flags = m_gravity->ApplyGravity(deltaTime)) {
      if (engine::Animator* anim = m_links.character->animator()) {
        if (engine::HasFlag(*flags, CollisionFlags::Below)) {
          anim->SetInteger(CharacterAnim::kJump, 0);
        } else {
          anim->SetInteger(CharacterAnim::kJump, 2);
          NextClipOnce(anim);
        }
      }
    }
  }
  return result;
}

// Spends the frame's distance across as many points as it reaches. With 5 units to go, a point 2
// away and the next one 10 further on, it moves 2, then 3 towards the second.
bool CharacterMoveState::DoMoveByNodes(float distance) {
  if (!m_links.character || !m_links.controller || m_endPos.empty()) return false;
  while (m_curIndex >= 0 && static_cast<size_t>(m_curIndex) < m_endPos.size()) {
    const Vec3 target = m_endPos[static_cast<size_t>(m_curIndex)];
    const Vec3 delta = target - m_links.character->position();
    const float d = delta.Magnitude();
    const Vec3 dir = Normalized(delta);
    if (d <= distance) {
      DoMove(dir * d);
      distance -= d;
      ++m_curIndex;
      // When the step ends exactly on a point this returns true even for the last one; the next
      // update then finds no point left and finishes the path.
      if (distance > 0) continue;
      return true;
    }
    DoMove(dir * distance);
    return true;
  }
  // Puts the character on the exact last point, since collisions can leave the controller's moves
  // short of it.
  m_links.character->set_position(m_endPos.back());
  return false;
}

void CharacterMoveState::DoMove(Vec3 movement) {
  if (engine::CharacterController* controller = m_links.controller.get()) {
    if (m_movable) {
      m_lastMoveCollision = controller->Move(movement);
      // A side hit takes the step back and blocks later steps until ResetEntity. The character
      // still turns to face the requested direction.
      if (engine::HasFlag(m_lastMoveCollision, CollisionFlags::Sides)) {
        m_movable = false;
        if (m_links.character) m_links.character->set_position(m_links.character->position() - movement);
      }
    }
    // The ground is in doubt when no move was made or when the last one did not touch below, so
    // the gravity helper is asked to start a drop.
    if (m_gravity && (!m_movable || !engine::HasFlag(m_lastMoveCollision, CollisionFlags::Below)))
      m_gravity->CheckStartDrop(ms_baseDropSpeed);
  }
  if (m_links.character) {
    const Vec3 flat{movement.x, 0, movement.z};
    // A zero or purely vertical movement has no heading, so the old rotation stays.
    if (flat.Magnitude() > 1e-6f) m_links.character->set_rotation(engine::Quat::LookRotation(flat));
  }
}

void CharacterMoveState::OnExit() {
  if (engine::Animator* anim = CharacterAnimatorOf(m_links.character)) {
    anim->SetInteger(CharacterAnim::kRun, 0);
    anim->SetInteger(CharacterAnim::kJump, 0);
  }
  EntityFSM::OnExit();
  // The last step, since the allocator may give the object to another user. A state that is not
  // owned by a shared_ptr yields an empty pointer and is not pooled.
  if (auto self = weak_from_this().lock()) GlobalThreadSafeAllocator<CharacterMoveState>::DeAllocate(std::move(self));
}

// ---- CharacterJumpState ----

CharacterJumpState::CharacterJumpState() : EntityFSM(nullptr, EntityState::Jump) {}
CharacterJumpState::CharacterJumpState(Entity* host) : CharacterJumpState(EntityState::Jump, host) {}
CharacterJumpState::CharacterJumpState(EntityState id, Entity* host) : EntityFSM(nullptr, id) { ResetEntity(host); }

std::shared_ptr<CharacterJumpState> CharacterJumpState::Allocate() {
  return GlobalThreadSafeAllocator<CharacterJumpState>::Allocate();
}

void CharacterJumpState::ResetEntity(Entity* host) {
  EntityFSM::ResetEntity(host);
  m_links.Bind(host);
  m_gravity.reset();
  if (!m_links.controller) return;
  m_gravity.emplace(m_links.controller);
  m_gravity->gravity = gravity;
  // The take-off speed is given to the gravity helper here, not in OnEnter, so the blackboard's
  // jumpSpeed must be set before the state is reset.
  if (m_links.blackBoard) m_gravity->CheckStartDrop(m_links.blackBoard->jumpSpeed);
}

// Reuses the marker in the slot unless it still has a parent. In that case a new one replaces it,
// so a marker that sits in a state machine is not reset under it.
std::shared_ptr<EntityFSM> CharacterJumpState::Marker(std::shared_ptr<EntityFSM>& slot, EntityState id) {
  if (!slot || slot->parentState) slot = std::make_shared<EntityFSM>(m_links.character, id);
  else slot->ResetEntity(m_links.character);
  return slot;
}

void CharacterJumpState::SetAnimatorTrans(const char* varName, int32_t stateInfo, std::optional<float> setPlaySpeed,
                                          engine::WrapMode setMode) {
  engine::Animator* anim = CharacterAnimatorOf(m_links.character);
  if (!anim) return;
  if (setPlaySpeed) anim->speed = *setPlaySpeed;
  anim->SetInteger(varName, stateInfo);
  for (const auto& info : anim->GetNextAnimatorClipInfo(0))
    if (info.clip) info.clip->wrapMode = setMode;
}

bool CharacterJumpState::OnEnter() {
  const bool entered = EntityFSM::OnEnter();
  m_outOfCtrl = nullptr;
  // In the parent machine, control is taken away for the length of the jump: Controllable ends and
  // an OutOfControl marker takes its place until Stop reverses it.
  if (auto* parent = dynamic_cast<EntityFSM*>(parentState)) {
    parent->EndState(EntityState::Controllable);
    m_outOfCtrl = Marker(m_outOfCtrlSlot, EntityState::OutOfControl);
    parent->AddState(m_outOfCtrl);
  }
  if (m_links.character) {
    if (m_links.blackBoard) m_links.blackBoard->applyMoveGravity = false;
    if (m_links.character->animator()) {
      const Vec3 jumpSpeed = m_links.blackBoard ? m_links.blackBoard->jumpSpeed : Vec3::Zero();
      const float gravityY = m_gravity ? m_gravity->gravity.y : gravity.y;
      // Fits the clip to the rise, which lasts jump speed over gravity: 10 against -20 is 0.5
      // seconds, so the speed is JumpUpAnimeTime / 0.51. The added 0.01 prevents a division by
      // zero when the jump speed is 0.
      const float speed = JumpUpAnimeTime / (std::fabs(jumpSpeed.y / gravityY) + 0.01f);
      SetAnimatorTrans(StateVar, 1, speed, engine::WrapMode::Once);
      m_links.character->animator()->Play(JumpUp, 0);
    }
  }
  return entered;
}

bool CharacterJumpState::OnUpdate(float deltaTime) {
  if (!EntityFSM::OnUpdate(deltaTime) || !m_gravity) return false;
  const auto flags = m_gravity->ApplyGravity(deltaTime);
  // m_onDrop makes the change to the falling animation happen once per jump.
  if (!m_onDrop && m_gravity->isDropDown() && m_links.character && m_links.character->animator()) {
    SetAnimatorTrans(StateVar, 2, 1.0f, engine::WrapMode::Once);
    m_onDrop = true;
  }
  // Landing ends the jump. Empty flags mean there was no collision result, and the jump goes on.
  return !(flags && engine::HasFlag(*flags, CollisionFlags::Below));
}

void CharacterJumpState::Stop() {
  if (m_links.character) {
    if (engine::Animator* anim = m_links.character->animator()) {
      anim->speed = 1;
      anim->SetInteger(StateVar, 0);
    }
    if (m_links.blackBoard) m_links.blackBoard->applyMoveGravity = true;
  }
  // Set only when OnEnter found a parent machine, so a jump without one has no control to give
  // back.
  if (m_outOfCtrl) {
    if (auto* parent = dynamic_cast<EntityFSM*>(parentState)) {
      parent->EndState(m_outOfCtrl.get());
      parent->TryPushState(Marker(m_controllableSlot, EntityState::Controllable));
    }
  }
}

void CharacterJumpState::OnExit() {
  // Runs first, while the links and parentState are still in use; returning to the pool has to
  // come last.
  Stop();
  EntityFSM::OnExit();
  ReturnToPool();
}

void CharacterJumpState::OnReset() {
  EntityFSM::OnReset();
  m_links.character = nullptr;
  m_links.controller = {};
  m_onDrop = false;
  m_gravity.reset();
}

// CharacterAirHikeState has its own version, so each type goes back to the allocator it came from.
void CharacterJumpState::ReturnToPool() {
  if (auto self = weak_from_this().lock()) GlobalThreadSafeAllocator<CharacterJumpState>::DeAllocate(std::move(self));
}

// ---- CharacterAirHikeState ----

CharacterAirHikeState::CharacterAirHikeState() : CharacterJumpState(EntityState::Jump, nullptr) {}
CharacterAirHikeState::CharacterAirHikeState(Entity* host) : CharacterJumpState(EntityState::AirHike, host) {}

std::shared_ptr<CharacterAirHikeState> CharacterAirHikeState::Allocate() {
  return GlobalThreadSafeAllocator<CharacterAirHikeState>::Allocate();
}

void CharacterAirHikeState::ReturnToPool() {
  if (auto self = std::static_pointer_cast<CharacterAirHikeState>(weak_from_this().lock()))
    GlobalThreadSafeAllocator<CharacterAirHikeState>::DeAllocate(std::move(self));
}

// ---- CharacterDropState ----

CharacterDropState::CharacterDropState(Entity* host, Vec3 dir) : EntityFSM(nullptr, EntityState::Drop), m_dir(dir) {
  ResetEntity(host);
  ReSetApplyGravity(true);
}

void CharacterDropState::ResetEntity(Entity* host) {
  EntityFSM::ResetEntity(host);
  m_links.Bind(host);
}

void CharacterDropState::ReSetApplyGravity(bool applyGravity) {
  m_gravity.reset();
  if (applyGravity && m_links.controller) m_gravity.emplace(m_links.controller);
}

bool CharacterDropState::OnEnter() {
  const bool entered = EntityFSM::OnEnter();
  if (m_links.character && m_links.character->FSM)
    m_links.character->FSM->EnterState(std::make_shared<EntityFSM>(m_links.character, EntityState::OutOfControl));
  if (engine::Animator* anim = CharacterAnimatorOf(m_links.character)) {
    anim->SetInteger(CharacterAnim::kJump, 2);
    NextClipOnce(anim);
  }
  return entered;
}

// Does not end on landing; apart from the base class, nothing here stops the fall. Without a
// controller there is no gravity helper, and the character is not moved either.
bool CharacterDropState::OnUpdate(float deltaTime) {
  if (!EntityFSM::OnUpdate(deltaTime)) return false;
  if (!m_gravity) return true;
  m_gravity->CheckStartDrop(ms_baseDropSpeed);
  if (m_links.character && m_links.blackBoard) {
    // m_dir is used as a velocity and is not normalised: a length of 3 moves the character 3 units
    // per second, set directly on its position without the controller.
    m_links.character->set_position(m_links.character->position() + m_dir * deltaTime);
    if (m_links.blackBoard->applyMoveGravity) m_gravity->ApplyGravity(deltaTime);
  }
  return true;
}

void CharacterDropState::OnExit() {
  if (engine::Animator* anim = CharacterAnimatorOf(m_links.character)) anim->SetInteger(CharacterAnim::kJump, 0);
  EntityFSM::OnExit();
}

}  // namespace yarv::Game::FSM
