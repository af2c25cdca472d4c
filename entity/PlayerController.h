#pragma once
// The runner player controllers: turn inputs into the movement states of a Creature. Init sizes
// a CharacterController on the same object from the creature's skinned meshes, gives the host a
// root machine (Alive) when it has none and pushes a Controllable marker. A move or a jump
// starts only while that marker runs; a jump replaces it with OutOfControl until it lands.
// LocalPlayerController also maps the keyboard (arrows and space) and runs the screen jamming on
// the scene camera.

#include <memory>
#include <string_view>

#include "engine/Math.h"
#include "engine/Physics.h"
#include "frame/GameModule.h"
#include "entity/CharacterStates.h"

namespace yarv::Game {

class BlackBoard;
class Creature;

enum class PlayerInput : int32_t { MoveRight = 0, MoveLeft = 1, Jump = 2 };

class PlayerController : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "Game.PlayerController";
  // How long the jump that StopAction finds runs on before it is ended.
  static constexpr float kStopJumpDelay = 1;
  static constexpr float kStepOffset = 0.8f;
  static inline const engine::Vec3 kDropDrift{0, 0, -10};

  virtual void Init(Creature* creature);
  virtual void GetInput(PlayerInput curInput);
  // True when the host exists, has a root machine and a Controllable state runs in it.
  virtual bool CanBeControl();
  virtual void DazzleLight() {}

  // The running move (now going along the direction) or the one started; null when the host is
  // not controllable or the machine refuses a move.
  std::shared_ptr<FSM::CharacterMoveState> MoveRight();
  std::shared_ptr<FSM::CharacterMoveState> MoveLeft();
  std::shared_ptr<FSM::CharacterMoveState> MoveDirect(engine::Vec3 dir);
  void Jump();
  void StopAction();
  void Drop();

  std::shared_ptr<FSM::CharacterMoveState> InitDirectionMove(engine::Vec3 dir);
  std::shared_ptr<FSM::CharacterJumpState> InitDirectionJump();
  std::shared_ptr<FSM::CharacterAirHikeState> InitAirHike();

  Creature* host = nullptr;
  std::shared_ptr<BlackBoard> m_blackBoard;
  engine::Ref<engine::CharacterController> characterController;

 protected:
  FSM::EntityFSM* RootFSM() const;
};

class LocalPlayerController : public PlayerController {
 public:
  static constexpr std::string_view kTypeName = "Game.LocalPlayerController";
  static constexpr float kDazzleSeconds = 3.5f;

  // Screen jamming on the scene camera's object for 3.5 s (the component added when missing).
  void DazzleLight() override;
  // The keyboard: a key-down of the left or right arrow or space, taken only while
  // controllable. An arrow while another arrow's move runs stops and turns without moving.
  void GetInput_Editor(std::string_view keyDown);
  // GetInput_Editor for the keys pressed this frame on the engine's input.
  void PollInput();

 protected:
  void OnUpdate() override { PollInput(); }
};

class RemotePlayerController : public PlayerController {
 public:
  static constexpr std::string_view kTypeName = "Game.RemotePlayerController";
  void DazzleLight() override {}
};

}  // namespace yarv::Game
