#pragma once
// Cuts a mesh object into pieces along planes at run time. The tool sits on the object to cut
// with a mesh filter (and optionally a mesh collider and a rigid body) and a UvMapper; it keeps
// the object's mesh as a FastHull. A split cuts every hull by every plane in turn, turns each
// surviving hull into a copy of the object ("Fragment_<instance id>") carrying that hull, and
// groups the pieces under one holder of the scene-wide ShatteredObjectRoot, keyed by the root
// id: the instance id of the intact object first cut. The intact object ends inactive with its
// meshes back and is registered as its group's base; a piece that is cut again is destroyed.
//
// Queued splits (PushSplit) run in the tool's next OnUpdate. Messages "PreSplit" (a
// std::vector<Plane>, the world planes) and "PostSplit" (a std::vector<SceneObject*>, the new
// pieces) go to the object's message receivers when the flags ask for them; none is required.
//
// In templates: "ShatterTool" {"fillCut": true, "sendPreSplitMessage": false,
// "sendPostSplitMessage": false, "doShatter": true}; "ShatterPlane" {"planePoints": [[x, y, z],
// ...], "planeNormals": [[x, y, z, w], ...]}.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "assets/FastHull.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "frame/GameModule.h"

namespace yarv {

class UvMapper;

class ShatterTool : public engine::Cloneable<ShatterTool, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "ShatterTool";
  // Called with the root id and the new pieces (valid only during the call; keep Refs).
  using ShatteredCallback = std::function<void(int32_t, const std::vector<engine::SceneObject*>&)>;
  class ShatteredObjectRoot;

  ShatterTool() = default;
  // Copies the settings; the hull, the queued split and the references are the copy's own.
  ShatterTool(const ShatterTool& other);

  std::shared_ptr<FastHull> hull;
  engine::Vec3 center;  // local space
  bool doShatter = true;
  int32_t m_originID = 0;
  engine::Ref<engine::MeshFilter> m_meshFilter;
  engine::Ref<engine::MeshCollider> m_meshCollider;
  engine::Ref<engine::Rigidbody> m_rigidbody;
  std::vector<Plane> m_cachedShatterPlane;
  ShatteredCallback shatteredCallback;
  bool fillCut = true;
  bool sendPreSplitMessage = false;
  bool sendPostSplitMessage = false;

  // Configuration; each is at least 1. Splitting does not read them.
  int32_t Generation() const;
  void SetGeneration(int32_t value);
  int32_t GenerationLimit() const;
  void SetGenerationLimit(int32_t value);
  int32_t Cuts() const;
  void SetCuts(int32_t value);
  bool IsFirstGeneration() const;
  bool IsLastGeneration() const;

  int32_t originID() const;
  // The mesh's centre in world space.
  engine::Vec3 Center();

  // Queues a split for the next frame; doShatter becomes whether there are planes.
  void PushSplit(const std::vector<Plane>& planes, ShatteredCallback callback);
  // Splits now by world planes.
  void Split(const std::vector<Plane>& planes);
  // A random plane through the middle of three random mesh vertices (world space); the zero
  // plane without a mesh of at least 3 vertices.
  Plane CaculateCenterPlane();
  // The generator of CaculateCenterPlane: the engine's shared one unless set (null: shared).
  void SetRandom(engine::Random* random);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // Takes the object's own filter, collider and body where a reference is missing or names
  // another object's (a copy's references start as the original's).
  void Bind();
  std::vector<engine::SceneObject*> CreateNewObjects(const Container::BestList<std::shared_ptr<FastHull>>& hulls,
                                                     std::shared_ptr<engine::Mesh>* renderMesh,
                                                     std::shared_ptr<engine::Mesh>* colliderMesh);
  engine::Random& Rand();

  int32_t m_generation = 1;
  int32_t m_generationLimit = 3;
  int32_t m_cuts = 2;
  engine::Random* m_random = nullptr;
};

// Groups the pieces of every cut object: one per scene, on "[ShatteredObjectRoot]", made on
// first use (again after a scene change or destruction).
class ShatterTool::ShatteredObjectRoot : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "ShatterTool.ShatteredObjectRoot";
  struct PlaneRecord {
    engine::Vec3 position;
    engine::Vec3 normal;
  };

  static ShatteredObjectRoot* Instance();

  // Root id -> the group: element 0 the holder, then the pieces.
  std::map<int32_t, std::vector<engine::Ref<engine::SceneObject>>> roots;
  // Root id -> the intact object (inactive while its pieces exist).
  std::map<int32_t, engine::Ref<engine::SceneObject>> baseObject;
  // Every centre plane computed (a debugging record).
  std::vector<PlaneRecord> planes;

  void AddShatteredObjs(int32_t rootID, engine::SceneObject* parent, const std::vector<engine::SceneObject*>& childs);
  void AddShatteredObj(int32_t rootID, engine::SceneObject* parent, engine::SceneObject* child);
  void AddBaseObject(engine::SceneObject* go);
  void DestroyAll(int32_t id);
  void StopAllLaterShatter(int32_t rootID);
  // Sets the kinematic flag of the group's bodies; going non-kinematic, each gets an impulse of
  // 0.5 in a random direction.
  void SetRigidbody(int32_t rootID, bool isKinematic);
  // The generator of SetRigidbody: the engine's shared one unless set (null: shared).
  void SetRandom(engine::Random* random);

 private:
  std::vector<engine::Ref<engine::SceneObject>>& Group(int32_t rootID, engine::SceneObject* parent);
  engine::Random* m_random = nullptr;
};

// Cut planes of a cut-plane template: points and rotations, index-aligned.
class ShatterPlane : public engine::Cloneable<ShatterPlane, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "ShatterPlane";
  std::vector<engine::Vec3> planePoints;
  std::vector<engine::Quat> planeNormals;
};

// A random unit vector (two draws).
engine::Vec3 RandomOnUnitSphere(engine::Random& random);

}  // namespace yarv
