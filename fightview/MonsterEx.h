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

// The trigger capsule on a giant's object, sized by the giant's size class (Shape).
class FollowCollider : public Object {
 public:
  static constexpr std::string_view kTypeName = "FollowCollider";
  struct Capsule {
    float centerY;
    float height;
    float radius;
  };
  // 5 m: (2.5, 5, 1.5); 10 m: (5, 10, 2); 15 m and wood: (7.5, 15, 3); 60 m, hero size and every
  // other value: (5.5, 11.5, 3).
  static Capsule Shape(EGorunSize size);
  // Reuses a capsule collider of the object (adds one when there is none) and sets it up as a
  // trigger of the size; null for no object.
  static std::shared_ptr<FollowCollider> Create(engine::SceneObject* giant, EGorunSize size);

  engine::Ref<engine::Collider> collider;
};

// The bones of a giant's body parts, found by their paths below the model's root.
class FollowBodys : public Object {
 public:
  static constexpr std::string_view kTypeName = "FollowBodys";
  static constexpr const char* kNeckPath = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck";
  static constexpr const char* kSecondNeckPath =
      "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck";
  static constexpr const char* kLeftArmPath =
      "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 L Clavicle/Bip001 L "
      "UpperArm/Bip001 L Forearm";
  static constexpr const char* kRightArmPath =
      "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 R Clavicle/Bip001 R "
      "UpperArm/Bip001 R Forearm";
  static constexpr const char* kLeftLegPath = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 L Thigh/Bip001 L Calf";
  static constexpr const char* kRightLegPath = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 R Thigh/Bip001 R Calf";

  // Null for no object; a bone that is missing stays none. The head and neck is the first neck
  // path, else the second; in the giant-challenge state the second one, announced once with
  // EEventKey::SuperGiantPlayEff (a null transform when it is absent).
  static std::shared_ptr<FollowBodys> Create(engine::SceneObject* giant);
  // The head bone's position in the UI root's rectangle (ConverWordPosToUGUIAnchoredPosition);
  // (0, 0) without the bone.
  engine::Vec2 GetHeadAndNeckPostionOfScreen();
  // Sends EEventKey::CSE_Fight_Giant_Body_Position with that position (a boxed 2-vector);
  // nothing without the bone, a scene camera or the UI root.
  void SendBodyPostionToUI();
  // The world position through the scene camera's camera to the screen, then into the local
  // coordinates of the UI root's rectangle as the UI camera sees it: the anchored position of a
  // marker right under the UI root. (0, 0) when there is no scene camera or UI root, or the point
  // does not map onto the rectangle's plane.
  static engine::Vec2 ConverWordPosToUGUIAnchoredPosition(engine::Vec3 worldPosition);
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
