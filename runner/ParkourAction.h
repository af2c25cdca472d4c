#pragma once
// The base of a runner stretch's actions. An action is a component on an object built from the
// object template named by its class (bundle "parkouraction"); the template carries the action's
// child objects and its arrival volume (a sphere trigger on the action's own object), the level
// file places them.
//
// Life: read (Deserialize, under "AutoPath") → idle in the scene player's list → begun by the
// scene player when it is the head (Action: the runner is stored, its animation events relayed
// to HandlerEvent, the checkpoint armed) → each later frame UpdateCall and CollisionDetection
// (arrival inside the sphere's bounds, or the frame's move ray hitting the sphere; then the
// checkpoint's range test, also in the frame of arrival) → EndAction (at most once: the scene
// player is told, the relay removed, this component's routines stopped).
//
// JSON: {"type": "YarvGame.<Class>", "base": {"name", "tran", "baseQte", "items"}, own keys...}.
// "baseQte" is {"haveQte": "0"} or {"haveQte": "1", "qte": checkpoint}; only a text exactly "1"
// reads a checkpoint (a template's own checkpoint stays otherwise).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/Camera.h"
#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/TemplateFields.h"
#include "fightview/QuickTimeEventDefine.h"
#include "frame/GameModule.h"
#include "runner/ParkourItem.h"
#include "runner/QTETrigger.h"

namespace yarv {

class ActorPerformance;
class ParkourScene;

class ParkourAction : public GameMonoBehaviour {
 public:
  using EQuickTimeEventResult = QuickTimeEventDefine::EQuickTimeEventResult;
  static constexpr std::string_view kActionBundle = "parkouraction";
  static constexpr std::string_view kItemBundlePrefix = "parkouraction/";

  engine::Ref<QTETrigger> qteData;
  engine::Ref<ActorPerformance> actor;
  engine::Ref<ParkourScene> parkourScene;
  EQuickTimeEventResult qteResult = EQuickTimeEventResult::QTE_None;
  bool isRun = false;
  bool isArrived = false;
  engine::Vec3 startPoint;
  engine::Ref<engine::Collider> sphereCollider;
  bool isActorEnter = false;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("qteData", &ParkourAction::qteData),
                           engine::TemplateField("sphereCollider", &ParkourAction::sphereCollider));
  }

  // The action's full class name, its "type" and its template's name.
  [[nodiscard]] virtual std::string_view TypeName() const = 0;

  // {"type", "base", own keys}.
  virtual engine::JsonValue Serialize();
  // Reads "base" and the own keys. False for a malformed entry (a required key missing or not a
  // number): the scene reader then logs it and leaves the entry out.
  virtual bool Deserialize(const engine::JsonValue& json) = 0;
  virtual bool Deserialize(const engine::JsonNode& json) = 0;

  virtual void Action(ParkourScene* scene, ActorPerformance* runner);
  virtual void SetQuickTimeEventResult(EQuickTimeEventResult result);
  virtual void HandlerEvent(const std::string& param);
  virtual void UpdateCall();
  // `moveRay` runs from the runner's previous position along its move (unit direction, or zero
  // when it did not move); `moveDistance` is the length of that move.
  virtual void CollisionDetection(engine::Ray moveRay, float moveDistance);
  virtual void OnArrived();

  engine::JsonValue SerializeBase();
  template <class J>
  bool DeserializeBase(const J& base);
  static engine::JsonValue SerializeQTETrigger(QTETrigger* trigger);
  // Reads a "baseQte"-shaped object into `trigger` (made as a child "QTE" when empty). False for
  // a malformed checkpoint; a text other than "1" reads nothing and is no failure.
  template <class J>
  bool DeserializeQTETrigger(const J& json, engine::Ref<QTETrigger>& trigger);
  // A new instance of the item template of the type, or null (a type other than 0 to 2 without a
  // log; a template that does not load logs "<bundle> load faild!"). Engine-owned: valid until
  // destroyed; keep a Ref.
  engine::SceneObject* LoadItemPrefab(int32_t itemType);

  [[nodiscard]] bool IsRun() const { return isRun; }
  [[nodiscard]] EQuickTimeEventResult GetQTEResult() const { return qteResult; }
  void RegisterCallBack();
  void UnRegisterCallBack();
  // Only while running: tells the scene player, stops relaying and stops this component's routines.
  void EndAction();

  // A new instance of an object template of a bundle under `parent`, or null when the bundle
  // has no such template (nothing logged). Engine-owned: keep a Ref.
  static engine::SceneObject* LoadTemplate(const std::string& bundle, const std::string& asset,
                                           engine::Transform* parent = nullptr);

 protected:
  void OnStart() override;
  void OnDestroyed() override;
  // The arrival volume: the field, else the sphere collider on this object.
  engine::Collider* Sphere();
  // Whether the frame's move ray hits `volume` within `moveDistance` (a zero ray never does).
  static bool RayHits(engine::Collider* volume, engine::Ray moveRay, float moveDistance);
  // The base part and the type, for the writers of the subclasses.
  engine::JsonValue SerializeHead();

 private:
  void Relay(std::string param);
  engine::Ref<ActorPerformance> m_relayed;  // the runner whose events reach HandlerEvent
};

}  // namespace yarv
