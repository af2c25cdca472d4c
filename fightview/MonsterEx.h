#pragma once
// What the fight keeps per giant model: its data holder, the trigger capsule that picks it, its
// follow camera and its body-part bones, bundled by the MonsterEx component, which steps the
// follow camera every frame and, for the giant the HUD follows (currentActive), sends the
// head's position to the HUD.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "core/Value.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "fight/ActorData.h"
#include "fightview/FollowCamera.h"
#include "frame/GameModule.h"

namespace yarv {

// A giant's model object and the data bound to it.
class FollowData : public Object {
 public:
  static constexpr std::string_view kTypeName = "FollowData";
  // Null for no object.
  static std::shared_ptr<FollowData> Create(engine::SceneObject* giant, std::shared_ptr<GorunData> data);

  engine::Ref<engine::SceneObject> gameObject;
  std::shared_ptr<GorunData> data;
};

// The trigger capsule on a giant's object: centre height 5.5, height 11.5, radius 3 for a 10 m
// giant, scaled by the size class (kSizeScale).
class FollowCollider : public Object {
 public:
  static constexpr std::string_view kTypeName = "FollowCollider";
  static constexpr float kCenterHeight = 5.5f;
  static constexpr float kHeight = 11.5f;
  static constexpr float kRadius = 3;
  // The capsule's scale per size class: height in metres over 10 (1 for a hero size or wood).
  static float SizeScale(EGorunSize size);
  // Reuses a capsule collider of the object (adds one when there is none) and sets it up as a
  // trigger of the size; null for no object.
  static std::shared_ptr<FollowCollider> Create(engine::SceneObject* giant, EGorunSize size);

  engine::Ref<engine::Collider> collider;
};

// The bones of a giant's body parts, found anywhere below its object by their names.
class FollowBodys : public Object {
 public:
  static constexpr std::string_view kTypeName = "FollowBodys";
  static constexpr const char* kHeadAndNeckBone = "Bip001 Head";
  static constexpr const char* kLeftArmBone = "Bip001 L Forearm";
  static constexpr const char* kRightArmBone = "Bip001 R Forearm";
  static constexpr const char* kLeftLegBone = "Bip001 L Calf";
  static constexpr const char* kRightLegBone = "Bip001 R Calf";

  // Null for no object; a bone that is missing stays none.
  static std::shared_ptr<FollowBodys> Create(engine::SceneObject* giant);
  // The head bone through the main camera in screen pixels; (0, 0) without the bone or a camera.
  engine::Vec2 GetHeadAndNeckPostionOfScreen();
  // Sends EEventKey::CSE_Fight_Giant_Body_Position with the head's place in the UI root's
  // rectangle (a boxed 2-vector); nothing without the bone, a main camera or the UI root.
  void SendBodyPostionToUI();
  // The bone of a part; null when missing.
  engine::Transform* Bone(GorunBody part) const;

  std::map<GorunBody, engine::Ref<engine::Transform>> bones;
};

class MonsterEx : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "MonsterEx";

  // The giant the HUD follows; set only by scripts. Reads null once its giant is gone.
  static inline engine::Ref<MonsterEx> currentActive;

  // The model's MonsterEx (added when absent) with new follow objects of the size and data; a
  // reused one's earlier follow camera is destroyed with its chase point. Null for no object;
  // engine-owned (a Ref keeps it safely).
  static MonsterEx* Create(engine::SceneObject* model, EGorunSize size, std::shared_ptr<GorunData> data);

  EGorunSize gorunSize() const;
  void set_gorunSize(EGorunSize value);
  std::shared_ptr<FollowData> followData() const;
  void set_followData(std::shared_ptr<FollowData> value);
  std::shared_ptr<FollowCollider> followCollider() const;
  void set_followCollider(std::shared_ptr<FollowCollider> value);
  FollowCamera* followCamera() const;
  void set_followCamera(FollowCamera* value);
  std::shared_ptr<FollowBodys> followBodys() const;
  void set_followBodys(std::shared_ptr<FollowBodys> value);

 protected:
  // The follow camera's step; then, for the active giant, its head to the HUD.
  void OnUpdate() override;

 private:
  EGorunSize m_gorunSize = EGorunSize::TS_HumanSize;
  std::shared_ptr<FollowData> m_followData;
  std::shared_ptr<FollowCollider> m_followCollider;
  engine::Ref<FollowCamera> m_followCamera;
  std::shared_ptr<FollowBodys> m_followBodys;
};

}  // namespace yarv
