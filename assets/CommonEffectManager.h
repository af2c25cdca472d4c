#pragma once
// Spawns and tracks the game's pooled visual effects under integer ids: places, parents and
// scales them, makes them follow targets every late pass, despawns them after a delay and
// restarts their particle controller. It also stretches and retracts rope effects, chips
// buildings into pieces with the shatter tool (and rebuilds them after a wait) and hides
// buildings for a time. Created once under the boot object; its work runs in the module late
// pass, in this order: ropes, follow effects, hidden buildings, then the renderer cache is
// trimmed of destroyed buildings.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/ShatterTool.h"
#include "containers/Dictionary.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "frame/Singleton.h"

namespace yarv {

namespace CommonEffect {

class CommonEffectManager : public SingletonComponent<CommonEffectManager> {
 public:
  static constexpr std::string_view kTypeName = "CommonEffect.CommonEffectManager";
  static constexpr const char* EffectPoolName = "[Effect]";
  static constexpr const char* NewRopeEffectLoadPath = "effects/NewRope";
  static constexpr const char* BloodCoverMatLoadPath = "effects/BloodCover";
  static constexpr std::string_view kUIEffectPrefix = "ui/UIEffect/";
  static constexpr int kUISortingOrder = 8000;
  static constexpr float kLostTargetDespawn = 3.5f;  // seconds
  static constexpr float kRopeMeshMinRatio = 0.1f;
  static constexpr const char* kDestructibleTag = "Building_Destructible";  // an intact building
  static constexpr const char* kDestroiedTag = "Building_Destroied";        // a piece of one

  // The smoke effects played where a building is chipped, one picked uniformly.
  static inline const std::vector<std::string> ms_shatterSmoke = {
      "effects/Sence_General_Fangwudaota_1", "effects/Sence_General_Fangwudaota_2",
      "effects/Sence_General_Fangwudaota_3"};

  // The UI root's transform (the UI layer fills this slot); null when there is none.
  static inline std::function<engine::Transform*()> uiRootTrans;

  struct FollowInfo {
    engine::Ref<engine::Transform> followTarget;
    engine::Ref<engine::Transform> followRotTarget;  // may be null
    engine::Vec3 followOffset;
    engine::Quat originRotation;
  };
  struct RopeInfo {
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;  // null: endPos
    float moveSpeed = 0;
    float movedDis = 0;
    float baseModelLen = 1;
    bool isRetrive = false;
    engine::Ref<engine::SkinnedMeshRenderer> mesh;
    engine::Vec3 startPos;
    engine::Vec3 endPos;
  };
  using Renderers = std::vector<engine::Ref<engine::MeshRenderer>>;

  // The next effect id: 0, 1, 2, ... for the process lifetime.
  static int newID();

  int Priority() const override;
  void SetPriority(int value);
  int ShutDownPriority() const override;
  void SetShutDownPriority(int value);
  bool EnableUpdate() const override;
  void Initialize() override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // Spawns the template at `effectLoadPath` from the effect pool and plays it (see WrappedPlay);
  // -1 when nothing was spawned. With `isUI` and a path under "ui/UIEffect/" every renderer in
  // it, inactive ones included, gets sorting order 8000.
  int PlayEffect(const std::string& effectLoadPath, std::optional<float> despawnTime = std::nullopt,
                 engine::Transform* followTarget = nullptr, std::optional<engine::Vec3> offset = std::nullopt,
                 std::optional<engine::Quat> baseRot = std::nullopt, engine::Transform* followRotationTag = nullptr,
                 engine::Vec3 position = {}, bool isUI = false, engine::Delegate<> FinishEvent = {},
                 engine::Transform* parent = nullptr, std::optional<engine::Vec3> localScale = std::nullopt);
  // Registers an object the caller spawned under a new id and starts it; -1 for none. The
  // object's particle controller, when there is one, is reset and played with delay 0.
  int WrappedPlay(engine::SceneObject* effect, std::optional<float> despawnTime = std::nullopt,
                  engine::Transform* followTarget = nullptr, std::optional<engine::Vec3> offset = std::nullopt,
                  std::optional<engine::Quat> baseRot = std::nullopt, engine::Transform* followRotationTag = nullptr,
                  engine::Vec3 position = {}, bool isUI = false, engine::Delegate<> FinishEvent = {},
                  engine::Transform* parent = nullptr, std::optional<engine::Vec3> localScale = std::nullopt);
  // Asks the pool to despawn the effect after the delay; false when no live effect has the id
  // (or the object). The id leaves the tables once the pool reports the despawn.
  bool StopEffect(int id, float despawnTime = 0);
  bool StopEffect(engine::SceneObject* effect, float despawnTime = 0);
  // The live effect of an id; null for none.
  engine::SceneObject* GetEffect(int id);

  // Registers a rope towards a fixed point or a moving transform and starts it extending.
  void SetRopeInfo(engine::SceneObject* rope, engine::Transform* start, engine::Vec3 end, float speed,
                   float baseModelLen);
  void SetRopeInfo(engine::SceneObject* rope, engine::Transform* start, engine::Transform* end, float speed,
                   float baseModelLen);
  // Retracts (true) or extends (false) a registered rope from now on at the new speed.
  void RetrieveRope(engine::SceneObject* rope, bool setIsRetrieve, float retriveSpeed);
  // One rope step; `deltaTime` defaults to the game's frame time.
  void AdjustRopePos(engine::Transform* rope, RopeInfo& info, std::optional<float> deltaTime = std::nullopt);

  // Cuts pieces off a building with a split budget of `chipOffCount` (kept per root id). An
  // intact building ("Building_Destructible") is cut by the planes of the cut-plane template at
  // `cutPlaneLoadpath` (a plain instance, destroyed once read) and its pieces are released to
  // physics; a piece ("Building_Destroied") is cut through a centre plane of its own, and its
  // pieces again while the budget lasts. Other tags only record the budget.
  void TryChipOffBuilding(engine::SceneObject* building, int chipOffCount, const std::string& cutPlaneLoadpath);
  // Cuts an intact building that already has a shatter tool through a centre plane, with a budget.
  void TryRandomChipOffBuilding(engine::SceneObject* building, int chipOffCount);
  // Chips the first building among the colliders within `searchDis` of `startPos` on
  // `layerMask` (only the first collider when `maxHitCount` is below 1). For an intact building
  // it plays one smoke effect there and rebuilds it after `rebuildWait` seconds of game time
  // (its pieces destroyed, the intact object active again). False when no building was found.
  bool WappedChipOffBuildAround(engine::Vec3 startPos, float searchDis, int32_t layerMask,
                                const std::string& cutPlaneLoadPath, float rebuildWait, int maxHitCount, int chipCount);

  // Hides the building's mesh renderers for `invisiableTime` seconds (objects whose tag does not
  // contain "Building" are ignored).
  void SetInvisiableBuilding(engine::SceneObject* building, float invisiableTime);
  void ForceSetBuildingVisable();
  // Enables or disables `renderers`, collecting the building's child mesh renderers first when
  // none are given and `getComp`; answers the renderers used (empty when none).
  Renderers SetBuildingVisable(engine::SceneObject* building, bool visable, const Renderers* renderers, bool getComp);

  // Observation.
  int EffectCount() const { return m_effects.Count(); }
  int FollowCount() const { return m_followEffects.Count(); }
  int RopeCount() const { return m_ropesNew.Count(); }
  int HiddenBuildingCount() const { return m_invisiableBuildings.Count(); }
  // The remaining split budget of a root id; nothing when none was recorded.
  std::optional<int> ChipOffBudget(int32_t rootID) const {
    auto it = m_chipOffCount.find(rootID);
    return it == m_chipOffCount.end() ? std::nullopt : std::optional<int>(it->second);
  }

 private:
  bool FollowEffectUpdate(const engine::Ref<engine::Transform>& effect, const std::shared_ptr<FollowInfo>& info);
  bool RemoveRopeNewFunc(const engine::Ref<engine::SceneObject>& rope, const std::shared_ptr<RopeInfo>& info);
  bool InvisiableBuildingUpdate(const engine::Ref<engine::SceneObject>& building, float& remaining);
  void StartRope(engine::SceneObject* rope, engine::Transform* start, engine::Transform* end, engine::Vec3 endPos,
                 float speed, float baseModelLen);
  void OnDespawned(int id, engine::SceneObject* obj);
  void DoShatter(engine::SceneObject* building, const std::vector<Plane>& splitPanels,
                 ShatterTool::ShatteredCallback shatteredCallBack);
  void LoopDoShatter(int32_t id, engine::SceneObject* baseObj, const std::vector<Plane>& shatterPlanes);
  void ShatterAction(int32_t id, const std::vector<engine::SceneObject*>& newObjs);

  Container::Dictionary<int, engine::Ref<engine::SceneObject>> m_effects;
  Container::Dictionary<engine::Ref<engine::Transform>, std::shared_ptr<FollowInfo>> m_followEffects;
  Container::Dictionary<engine::Ref<engine::SceneObject>, std::shared_ptr<RopeInfo>> m_ropesNew;
  std::unordered_map<int32_t, int> m_chipOffCount;
  Container::Dictionary<engine::Ref<engine::SceneObject>, float> m_invisiableBuildings;
  Container::Dictionary<engine::Ref<engine::SceneObject>, Renderers> m_invisiableBuildingRenderers;
  std::function<bool(const engine::Ref<engine::Transform>&, std::shared_ptr<FollowInfo>&)> _followEffectUpdate;
  std::function<bool(const engine::Ref<engine::SceneObject>&, std::shared_ptr<RopeInfo>&)> _ropeUpdateNew;
  std::function<bool(const engine::Ref<engine::SceneObject>&, float&)> _invisiableBuildingUpdate;
  int m_priority = 0;
  int m_shutDownPriority = 0;
};

}  // namespace CommonEffect

// Callers across the client name the manager without its namespace.
using CommonEffect::CommonEffectManager;

}  // namespace yarv
