/*
 * Turns keys and PlayerInput values into states of the host creature's root machine. A pressed key
 * goes from PollInput through GetInput_Editor and GetInput to MoveDirect or Jump, which ask the
 * machine for admission before they enter a newly prepared state; StopAction and Drop enter theirs
 * without asking. Init has to run first, because the input checks read the host, machine and
 * marker it sets up. The last arrow key is remembered on the blackboard, not in the controller.
 */
#include "entity/PlayerController.h"

#include <cmath>

#include "assets/ScreenEffects.h"
#include "engine/Engine.h"
#include "frame/Scheduler.h"
#include "entity/Entity.h"

namespace yarv::Game {

YARV_REGISTER_TYPE(PlayerController);
YARV_REGISTER_TYPE(LocalPlayerController);
YARV_REGISTER_TYPE(RemotePlayerController);

using FSM::EntityFSM;
using FSM::EntityState;
using engine::Vec3;

namespace {
constexpr const char* kLeftKey = "left";
constexpr const char* kRightKey = "right";
constexpr const char* kJumpKey = "space";
}  // namespace

// The pointer is borrowed from the host's shared FSM, so callers fetch it again for each action
// instead of keeping it.
EntityFSM* PlayerController::RootFSM() const { return host ? host->FSM.get() : nullptr; }

void PlayerController::Init(Creature* creature) {
  host = creature;
  m_blackBoard = creature ? creature->blackBoard : nullptr;
  auto* controller = Object()->GetComponent<engine::CharacterController>();
  if (!controller) controller = Object()->AddComponent<engine::CharacterController>();
  characterController = engine::Ref<engine::CharacterController>(controller);
  // Without a creature the object still gets its CharacterController, but no size and no machine,
  // so RootFSM stays null and CanBeControl answers false.
  if (!creature) return;

  // The first renderer's bounds seed the box. Starting from a zero box would pull the origin into
  // the union. With no renderer at all the controller gets zero height and radius.
  std::optional<engine::Box> box;
  for (const auto& [renderer, materials] : creature->skins) {
    if (!renderer) continue;
    if (box) box->Encapsulate(renderer->bounds());
    else box = renderer->bounds();
  }
  const engine::Box b = box.value_or(engine::Box{Vec3::Zero(), Vec3::Zero()});
  controller->center = b.center;
  controller->height = b.extents.y * 2;
  // Extents are half sizes, and the radius is half the diagonal of the x and z extents: extents
  // (0.3, 0.9, 0.4) give height 1.8 and radius 0.5 / 2 = 0.25.
  controller->radius = std::sqrt(b.extents.x * b.extents.x + b.extents.z * b.extents.z) / 2;
  controller->stepOffset = kStepOffset;

  if (!creature->FSM) creature->FSM = std::make_shared<EntityFSM>(creature, EntityState::Alive);
  creature->FSM->TryPushState(std::make_shared<EntityFSM>(creature, EntityState::Controllable));
}

void PlayerController::GetInput(PlayerInput curInput) {
  switch (curInput) {
    case PlayerInput::MoveRight: MoveRight(); break;
    case PlayerInput::MoveLeft: MoveLeft(); break;
    case PlayerInput::Jump: Jump(); break;
  }
}

bool PlayerController::CanBeControl() {
  EntityFSM* root = RootFSM();
  return root && root->ContainsStateID(EntityState::Controllable);
}

std::shared_ptr<FSM::CharacterMoveState> PlayerController::MoveRight() { return MoveDirect({1, 0, 0}); }
std::shared_ptr<FSM::CharacterMoveState> PlayerController::MoveLeft() { return MoveDirect({-1, 0, 0}); }

std::shared_ptr<FSM::CharacterMoveState> PlayerController::MoveDirect(Vec3 dir) {
  if (!CanBeControl()) return nullptr;
  EntityFSM* root = RootFSM();
  // A running move is redirected in place, ahead of the admission check, so a change of direction
  // neither ends the state nor enters a new one.
  if (auto running = root->TryGetState<FSM::CharacterMoveState>()) {
    running->ReSetMoveDirection(dir);
    return running;
  }
  // EnterState does not consult the table for refusals, so the question must be asked here.
  if (!root->CanPushState(EntityState::Move)) return nullptr;
  auto move = InitDirectionMove(dir);
  root->EnterState(move);
  return move;
}

void PlayerController::Jump() {
  EntityFSM* root = RootFSM();
  if (!root) return;
  // Read before anything is entered, because it selects the branch. The first press, while
  // controllable, starts a jump; a press during that jump finds the marker gone and Jump running,
  // and enters the air hike instead.
  const bool jumping = root->ContainsStateID(EntityState::Jump);
  if (CanBeControl()) {
    if (jumping || !root->CanPushState(EntityState::Jump)) return;
    root->EnterState(InitDirectionJump());
  } else if (jumping) {
    root->EnterState(InitAirHike());
  }
}

std::shared_ptr<FSM::CharacterMoveState> PlayerController::InitDirectionMove(Vec3 dir) {
  auto move = FSM::CharacterMoveState::Allocate();
  move->ResetEntity(host);
  move->ReSetMoveLogic(FSM::MoveLogic::ByDir);
  move->ReSetMoveDirection(dir);
  move->ReSetApplyGravity(m_blackBoard ? m_blackBoard->applyMoveGravity : true);
  return move;
}

std::shared_ptr<FSM::CharacterJumpState> PlayerController::InitDirectionJump() {
  auto jump = FSM::CharacterJumpState::Allocate();
  jump->ResetEntity(host);
  return jump;
}

std::shared_ptr<FSM::CharacterAirHikeState> PlayerController::InitAirHike() {
  auto hike = FSM::CharacterAirHikeState::Allocate();
  // The id must be fixed before EnterState sees the state, since the running states to end are
  // chosen by it.
  hike->FixState(EntityState::AirHike);
  hike->ResetEntity(host);
  return hike;
}

void PlayerController::StopAction() {
  EntityFSM* root = RootFSM();
  if (!root) return;
  root->EnterState(std::make_shared<EntityFSM>(host, EntityState::OutOfControl));
  if (!root->ContainsStateID(EntityState::Jump)) return;
  auto* scheduler = Scheduler::Instance();
  if (!scheduler) return;
  // The delayed call holds a Ref and checks it again when the time is up, as the creature or its
  // machine may be gone by then. A jump that has already landed leaves EndState nothing to end.
  engine::Ref<Creature> target(host);
  scheduler->WaitTime(kStopJumpDelay, [target] {
    if (Creature* creature = target.get(); creature && creature->FSM) creature->FSM->EndState(EntityState::Jump);
  });
}

void PlayerController::Drop() {
  EntityFSM* root = RootFSM();
  if (!root) return;
  root->EnterState(std::make_shared<FSM::CharacterDropState>(host, kDropDrift));
}

// ---- LocalPlayerController ----

void LocalPlayerController::DazzleLight() {
  auto& slot = EntitySlots::Get().sceneCameraObject;
  engine::SceneObject* camera = slot ? slot() : nullptr;
  if (!camera) return;
  auto* jamming = camera->GetComponent<GameUtilities::Graphic::ScreenJamming>();
  if (!jamming) jamming = camera->AddComponent<GameUtilities::Graphic::ScreenJamming>();
  jamming->Run(kDazzleSeconds);
}

void LocalPlayerController::GetInput_Editor(std::string_view keyDown) {
  if (!CanBeControl() || !m_blackBoard) return;
  const bool left = keyDown == kLeftKey;
  if (left || keyDown == kRightKey) {
    const PlayerInput input = left ? PlayerInput::MoveLeft : PlayerInput::MoveRight;
    // With "left" remembered, another "left" does nothing, while "right" ends the move, clears the
    // memory and turns the host to +x. Only the next "right" starts a move that way.
    if (m_blackBoard->lastAccessKey) {
      if (*m_blackBoard->lastAccessKey == keyDown) return;
      if (EntityFSM* root = RootFSM()) root->EndState(EntityState::Move);
      m_blackBoard->lastAccessKey.reset();
      if (host) host->set_rotation(engine::Quat::LookRotation(left ? Vec3{-1, 0, 0} : Vec3{1, 0, 0}));
      return;
    }
    GetInput(input);
    m_blackBoard->lastAccessKey = std::string(keyDown);
  } else if (keyDown == kJumpKey) {
    GetInput(PlayerInput::Jump);
  }
}

void LocalPlayerController::PollInput() {
  const engine::Input& input = engine::Engine::Current().Inputs();
  // Keys are handled in this order within a frame: with nothing remembered, left and right pressed
  // together start a left move, then stop it and face right.
  for (const char* key : {kLeftKey, kRightKey, kJumpKey})
    if (input.GetKeyDown(key)) GetInput_Editor(key);
}

}  // namespace yarv::Game
