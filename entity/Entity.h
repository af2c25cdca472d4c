#pragma once
// The scene components of fighting models.
//
//   Entity        a scene object with a unique id (its instance id) and a root entity machine,
//                 registered with the actor registry when created and stepped every frame;
//   Creature      an entity made from a card: tags, blackboard, animator, blood splats, clip
//                 sounds, and the runner controller it gets from JoinParkour2D;
//   Human, Gorun  a hero and a giant (the fight presentation's controllers derive from them);
//   FakeCreature  a creature of no kind, with a settable default state.
//
// The entity layer sits below the actor registry and the scene camera: it reaches them through
// the slots of EntitySlots, which the fight presentation fills when it is loaded. An empty slot
// logs once and does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "frame/GameModule.h"
#include "entity/EntityFSM.h"
#include "tables/HeroTables.h"

namespace yarv::Game {

class Entity;
class PlayerController;

enum class EntityType : int32_t { UNDEFINE = -1, Hero = 0, Gorun = 1, Summon = 2 };

// How many pending damage pops to show at once, numbered as the fight presentation reads the kind
// of EEventKey::BattleUIEvent_PopDamage: the timeline's damage node and the actors' animation
// events both send these values.
enum class PopupType : int32_t { Pop_All = 0, Pop_One = 1 };

// What the entity layer needs from the folders above it.
struct EntitySlots {
  // Stores the entity in the actor registry under the id.
  std::function<void(int32_t id, Entity* entity)> addNewEntity;
  // The scene object of the running scene's camera; null when there is none.
  std::function<engine::SceneObject*()> sceneCameraObject;
  // Points the scene camera at `anchor` as its first camera, clearing the ones above it.
  std::function<void(engine::Transform* anchor)> setFirstExCamera;

  static EntitySlots& Get();
};

// Per-creature tuning values.
class BlackBoard {
 public:
  float moveSpeed = 0;
  engine::Vec3 jumpSpeed{0, 10, 0};
  // The arrow key (by engine key name) that started the current keyboard move.
  std::optional<std::string> lastAccessKey;
  bool applyMoveGravity = true;
  float characterHeight = 2;
};

class Entity : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "Game.Entity";

  int32_t UniqueID() const { return m_uniqueID; }
  virtual EntityType GetEntityType() const = 0;

  // The root machine; null until someone creates it.
  std::shared_ptr<FSM::EntityFSM> FSM;

 protected:
  void OnCreate() override;
  // Steps the root machine with the frame's scaled time.
  void OnUpdate() override;

 private:
  int32_t m_uniqueID = 0;
};

class Creature : public Entity {
 public:
  static constexpr std::string_view kTypeName = "Game.Creature";
  using SkinTable = std::vector<std::pair<engine::Ref<engine::SkinnedMeshRenderer>,
                                          std::vector<std::shared_ptr<engine::Material>>>>;

  EntityType GetEntityType() const override { return EntityType::UNDEFINE; }
  // The animator state in which the model joins a stage; empty for none.
  virtual std::string defaultStateName() const { return {}; }
  virtual void set_defaultStateName(std::string) {}

  // The animator of the scene object, cached once found; null when it has none.
  engine::Animator* animator();

  void InitCardInfo(int32_t cardID);
  // Every part of `defines` between ";" separators; an empty text gives an empty set.
  static std::set<std::string> ParseDefines(const std::string& defines);
  void JoinStage();
  // Makes the creature a runner character driven by a local or remote controller.
  void JoinParkour2D(bool isLocal);
  // With `setBlood`, 0.3 s later: the stored materials plus a fresh blood layer. Without: the
  // stored materials at once (a pending blood layer still lands afterwards).
  void SplatBlood(bool setBlood);
  // Animation events: a clip's sound for the parameter, once until ClearPlayClipSoundState.
  void PlayClipSound(int32_t paramValue);
  void ClearPlayClipSoundState();

  DataBase::cards::Row cardData;
  std::set<std::string> creatureDefine;
  // Every eligible skinned mesh with the shared materials it had at creation, in find order.
  SkinTable skins;
  std::shared_ptr<BlackBoard> blackBoard;
  // Set by JoinParkour2D; reads null once the controller is destroyed.
  engine::Ref<PlayerController> playerController;

  static constexpr const char* kBloodCoverPath = "effects/BloodCover";
  static constexpr float kBloodDelay = 0.3f;

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::Animator> _animator;
  std::vector<int32_t> _playClipSoundState;
};

class Human : public Creature {
 public:
  static constexpr std::string_view kTypeName = "Game.Human";

  EntityType GetEntityType() const override { return EntityType::Hero; }
  std::string defaultStateName() const override { return "Battle"; }

  // Animation events.
  void HandleShowDamage(int32_t multiStep);
  void HandleShowAllDamage(int32_t multiStep);
  void HandlerEvent(const std::string& param);

  // The hero's jet effect; the fight presentation's hero controller plays it.
  virtual void PlayJetEffect() {}
  virtual void StopJetEffect() {}
};

class Gorun : public Creature {
 public:
  static constexpr std::string_view kTypeName = "Game.Gorun";
  using DeadCallBack = std::function<void(Gorun*)>;

  EntityType GetEntityType() const override { return EntityType::Gorun; }
  std::string defaultStateName() const override { return "stand"; }

  // "15M", "10M" or "5M" by the giant's size tag (the largest wins); empty for none.
  static std::string GetGorunSizeStr(const Gorun* gorun);

  // The fight presentation's giant controller keeps these and calls each once when its death
  // animation signals the end and the smoke.
  virtual void SetDeadCallBacks(DeadCallBack deadCallBack, DeadCallBack smokeCallBack) {
    (void)deadCallBack;
    (void)smokeCallBack;
  }
  // Where the scene camera looks when the giant dies; null for none.
  virtual engine::Transform* DeadCameraAnchor() { return nullptr; }
};

class FakeCreature : public Creature {
 public:
  static constexpr std::string_view kTypeName = "Game.FakeCreature";

  std::string defaultStateName() const override { return m_defaultStateName; }
  void set_defaultStateName(std::string name) override { m_defaultStateName = std::move(name); }

 private:
  std::string m_defaultStateName;
};

}  // namespace yarv::Game
