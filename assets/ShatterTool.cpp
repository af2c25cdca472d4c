/*
 * Cuts an object's mesh along planes and replaces the object with one clone per piece. PushSplit
 * stores planes and a callback; the next update takes them and calls Split, which cuts the hull
 * plane by plane, has CreateNewObjects build the pieces, files them with the shared
 * ShatteredObjectRoot and then retires the object. Pieces carry a ShatterTool themselves and can
 * be cut again. The origin id, set at creation and passed on to each piece, ties a whole family
 * together and is the key under which the root stores it.
 */
#include "assets/ShatterTool.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "assets/UvMapper.h"
#include "containers/ArrayAllocator.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/JavaBridge.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"

namespace yarv {

using engine::Vec3;

YARV_REGISTER_TYPE(ShatterTool);
YARV_REGISTER_TYPE(ShatterTool::ShatteredObjectRoot);
YARV_REGISTER_TYPE(ShatterPlane);

namespace {

// The one shared root. Instance fills it on demand and the static reset below empties it, so
// callers should fetch it through Instance rather than keep a pointer.
engine::Ref<ShatterTool::ShatteredObjectRoot> g_root;

// Appends the lists under `key` to `out`. A missing key is no error and leaves `out` as it is. On
// a bad entry the ones before it have already been appended, so callers pass a temporary. With N =
// 3, [[0, 1, 0]] is accepted and [[0, 1]] fails.
template <size_t N>
bool ReadVectors(const engine::JsonValue& fields, const char* key, std::vector<std::array<float, N>>& out,
                 std::string& error) {
  auto it = fields.find(key);
  if (it == fields.end()) return true;
  auto bad = [&] {
    error = std::string("JSON member '") + key + "' should be a list of " + std::to_string(N) + "-number lists";
    return false;
  };
  if (!it->is_array()) return bad();
  for (const auto& v : *it) {
    if (!v.is_array() || v.size() != N) return bad();
    std::array<float, N> a{};
    for (size_t i = 0; i < N; ++i) {
      if (!v[i].is_number()) return bad();
      a[i] = v[i].get<float>();
    }
    out.push_back(a);
  }
  return true;
}

[[maybe_unused]] const bool g_shatterToolRegistered = [] {
  RegisterStaticReset([] { g_root = nullptr; });
  engine::ComponentFactory::Register(
      std::string(ShatterTool::kTypeName), [] { return engine::Component::Make<ShatterTool>(); },
      [](engine::Component& c, const engine::JsonValue& fields, std::string& error) {
        if (!fields.is_object()) return true;
        auto& t = static_cast<ShatterTool&>(c);
        // The values go through locals and are written back only after all four reads succeed, so
        // a bad member leaves the component unchanged.
        bool fill = t.fillCut, pre = t.sendPreSplitMessage, post = t.sendPostSplitMessage, run = t.doShatter;
        if (!engine::ReadMember(fields, "fillCut", fill, error) ||
            !engine::ReadMember(fields, "sendPreSplitMessage", pre, error) ||
            !engine::ReadMember(fields, "sendPostSplitMessage", post, error) ||
            !engine::ReadMember(fields, "doShatter", run, error))
          return false;
        t.fillCut = fill;
        t.sendPreSplitMessage = pre;
        t.sendPostSplitMessage = post;
        t.doShatter = run;
        return true;
      });
  engine::ComponentFactory::Register(
      std::string(ShatterPlane::kTypeName), [] { return engine::Component::Make<ShatterPlane>(); },
      [](engine::Component& c, const engine::JsonValue& fields, std::string& error) {
        if (!fields.is_object()) return true;
        // Both lists are read in full before the component is touched, so an error in the second
        // does not leave the first half applied. A list missing from the fields object ends up
        // empty.
        std::vector<std::array<float, 3>> points;
        std::vector<std::array<float, 4>> rotations;
        if (!ReadVectors(fields, "planePoints", points, error) || !ReadVectors(fields, "planeNormals", rotations, error))
          return false;
        auto& p = static_cast<ShatterPlane&>(c);
        p.planePoints.clear();
        p.planeNormals.clear();
        for (const auto& v : points) p.planePoints.push_back({v[0], v[1], v[2]});
        for (const auto& q : rotations) p.planeNormals.push_back({q[0], q[1], q[2], q[3]});
        return true;
      });
  engine::TemplateFieldRegistry::Declare(
      std::string(ShatterTool::kTypeName),
      {engine::DeclaredMember<ShatterTool>("fillCut", &ShatterTool::fillCut),
       engine::DeclaredMember<ShatterTool>("sendPreSplitMessage", &ShatterTool::sendPreSplitMessage),
       engine::DeclaredMember<ShatterTool>("sendPostSplitMessage", &ShatterTool::sendPostSplitMessage),
       engine::DeclaredMember<ShatterTool>("doShatter", &ShatterTool::doShatter)});
  engine::TemplateFieldRegistry::Declare(std::string(ShatterPlane::kTypeName),
                                         {engine::DeclaredMember<ShatterPlane>("planePoints", &ShatterPlane::planePoints),
                                          engine::DeclaredMember<ShatterPlane>("planeNormals", &ShatterPlane::planeNormals)});
  return true;
}();

// Arrays of the piece build, from the shared pools; entries are cleared before they go back.
template <class T>
struct PooledScratch {
  Array<T> data;
  int32_t count;
  // At least one element is requested, so a count of 0 still gets an array; `count` keeps the real
  // number and limits the clearing.
  explicit PooledScratch(int32_t n)
      : data(InternalModule::ObjectPool::GlobalThreadSafeArrayAllocator<T>::Allocate(std::max(n, 1), true)), count(n) {}
  // Without the clearing, an array of shared pointers lying in the pool would keep its meshes
  // alive.
  ~PooledScratch() {
    for (int32_t i = 0; i < count; ++i) data.Data()[i] = T{};
    InternalModule::ObjectPool::GlobalThreadSafeArrayAllocator<T>::DeAllocate(std::move(data), true);
  }
  T& operator[](int32_t i) { return data.Data()[i]; }
};

}  // namespace

// A uniform height z with a uniform angle spreads the directions evenly over the sphere's surface.
// Draws of 0.75 and 0.25 give z = 0.5, r = 0.866 and a quarter turn, so about (0, 0.866, 0.5). The
// maximum with 0 keeps rounding from sending a negative number to the square root. The order of
// the two draws matters for repeatable results from a seeded generator.
Vec3 RandomOnUnitSphere(engine::Random& random) {
  YARV_HOTFIX("ShatterTool.RandomOnUnitSphere", &random);
  const float z = 2 * random.Value() - 1;
  const float phi = 2 * std::numbers::pi_v<float> * random.Value();
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// ---- ShatterTool ----

ShatterTool::ShatterTool(const ShatterTool& other)
    : engine::Cloneable<ShatterTool, GameMonoBehaviour>(other),
      center(other.center),
      doShatter(other.doShatter),
      fillCut(other.fillCut),
      sendPreSplitMessage(other.sendPreSplitMessage),
      sendPostSplitMessage(other.sendPostSplitMessage),
      m_generation(other.m_generation),
      m_generationLimit(other.m_generationLimit),
      m_cuts(other.m_cuts),
      m_random(other.m_random) {}

int32_t ShatterTool::Generation() const {
  YARV_HOTFIX("ShatterTool.get_Generation", this);
  return m_generation;
}
void ShatterTool::SetGeneration(int32_t value) {
  YARV_HOTFIX_VOID("ShatterTool.set_Generation", this, value);
  m_generation = std::max(1, value);
}
int32_t ShatterTool::GenerationLimit() const {
  YARV_HOTFIX("ShatterTool.get_GenerationLimit", this);
  return m_generationLimit;
}
void ShatterTool::SetGenerationLimit(int32_t value) {
  YARV_HOTFIX_VOID("ShatterTool.set_GenerationLimit", this, value);
  m_generationLimit = std::max(1, value);
}
int32_t ShatterTool::Cuts() const {
  YARV_HOTFIX("ShatterTool.get_Cuts", this);
  return m_cuts;
}
void ShatterTool::SetCuts(int32_t value) {
  YARV_HOTFIX_VOID("ShatterTool.set_Cuts", this, value);
  m_cuts = std::max(1, value);
}
bool ShatterTool::IsFirstGeneration() const {
  YARV_HOTFIX("ShatterTool.get_IsFirstGeneration", this);
  return m_generation == 1;
}
// At or above the limit counts as last, so lowering the limit below the current generation also
// ends the series.
bool ShatterTool::IsLastGeneration() const {
  YARV_HOTFIX("ShatterTool.get_IsLastGeneration", this);
  return m_generation >= m_generationLimit;
}

int32_t ShatterTool::originID() const {
  YARV_HOTFIX("ShatterTool.get_originID", this);
  return m_originID;
}

// `center` is in local space and follows the object through its transform; without a transform the
// local value is returned unchanged.
Vec3 ShatterTool::Center() {
  YARV_HOTFIX("ShatterTool.get_Center", this);
  const engine::Transform* t = GetTransform();
  return t ? t->TransformPoint(center) : center;
}

// The generator is not owned, and null selects the shared one. Clones copy the pointer, so it has
// to outlive the pieces as well as this tool.
void ShatterTool::SetRandom(engine::Random* random) {
  YARV_HOTFIX_VOID("ShatterTool.SetRandom", this, random);
  m_random = random;
}

engine::Random& ShatterTool::Rand() {
  YARV_HOTFIX_AS(engine::Random&, "ShatterTool.Rand", this);
  return m_random ? *m_random : engine::Random::Shared();
}

// Looks up again any reference that is empty or belongs to another object. The copy constructor
// leaves these references out, so a clone must be bound before its mesh or body can be set.
void ShatterTool::Bind() {
  YARV_HOTFIX_VOID("ShatterTool.Bind", this);
  engine::SceneObject* self = Object();
  if (!self) return;
  if (!m_meshFilter || m_meshFilter->Object() != self) m_meshFilter = self->GetComponent<engine::MeshFilter>();
  if (!m_meshCollider || m_meshCollider->Object() != self) m_meshCollider = self->GetComponent<engine::MeshCollider>();
  if (!m_rigidbody || m_rigidbody->Object() != self) m_rigidbody = self->GetComponent<engine::Rigidbody>();
}

void ShatterTool::OnCreate() {
  YARV_HOTFIX_VOID("ShatterTool.Awake", this);
  GameMonoBehaviour::OnCreate();
  Bind();
  // An object starts as its own origin. CreateNewObjects overwrites this in a piece with the id it
  // was cut under, and Split later compares the two ids to tell an original from a piece.
  if (Object()) m_originID = Object()->InstanceId();
}

void ShatterTool::OnStart() {
  YARV_HOTFIX_VOID("ShatterTool.Start", this);
  Bind();
  std::shared_ptr<engine::Mesh> mesh = m_meshFilter ? m_meshFilter->sharedMesh : nullptr;
  // A filter without a sound mesh counts as none.
  if (mesh) {
    if (std::string why = mesh->Validate(); !why.empty()) {
      LogUtils::LogError(Object()->Name() + ": the mesh cannot be cut: " + why);
      mesh = nullptr;
    }
  }
  if (!mesh) {
    LogUtils::LogError("No Mesh Filter Found!! this Shatter Will not work!!");
    return;
  }
  // A piece already has its hull from CreateNewObjects and keeps it; only an original builds one
  // from its mesh. If the mesh is missing or unsound, an original's hull stays null and Split
  // returns without cutting.
  if (!hull) hull = std::make_shared<FastHull>(*mesh);
  center = mesh->bounds().center;
}

void ShatterTool::OnUpdate() {
  YARV_HOTFIX_VOID("ShatterTool.Update", this);
  if (m_cachedShatterPlane.empty()) return;
  // The waiting planes are taken out before the cut, so a PushSplit made by a message handler or
  // callback during Split is not lost. They are taken out even when `doShatter` is off: a request
  // stopped in the meantime is dropped, not postponed.
  std::vector<Plane> planes;
  planes.swap(m_cachedShatterPlane);
  if (doShatter) Split(planes);
}

// Holds one request at a time: a second call before the next update replaces the planes and the
// callback of the first. An empty list cancels the waiting cut.
void ShatterTool::PushSplit(const std::vector<Plane>& planes, ShatteredCallback callback) {
  YARV_HOTFIX_VOID("ShatterTool.PushSplit", this, planes, callback);
  m_cachedShatterPlane = planes;
  shatteredCallback = std::move(callback);
  doShatter = !planes.empty();
}

// Picks three random vertices, which may coincide, and lays a world-space plane through their
// approximate centroid, with the normal pointing from there to the third vertex. A mesh with fewer
// than three vertices gives a plane with a zero normal. The plane is only returned and recorded on
// the root, which is created if needed; cutting is left to the caller.
Plane ShatterTool::CaculateCenterPlane() {
  YARV_HOTFIX("ShatterTool.CaculateCenterPlane", this);
  Bind();
  const std::shared_ptr<engine::Mesh> mesh = m_meshFilter ? m_meshFilter->sharedMesh : nullptr;
  if (!mesh || mesh->vertices.size() < 3) return Plane(Vec3::Zero(), 0);
  engine::Random& random = Rand();
  const int32_t n = static_cast<int32_t>(mesh->vertices.size());
  const Vec3 v0 = mesh->vertices[static_cast<size_t>(random.Range(0, n))];
  const Vec3 v1 = mesh->vertices[static_cast<size_t>(random.Range(0, n))];
  const Vec3 v2 = mesh->vertices[static_cast<size_t>(random.Range(0, n))];
  const Vec3 localCenter = (v0 + v1 + v2) * 0.333f;
  const engine::Transform* t = GetTransform();
  const Vec3 worldCenter = t->TransformPoint(localCenter);
  const Vec3 normal = ShatterMath::Normalize(t->Rotation() * (v2 - localCenter));
  ShatteredObjectRoot::Instance()->planes.push_back({worldCenter, normal});
  return Plane::Through(normal, worldCenter);
}

// Runs the whole cut in one call. If there are no planes, no usable hull or no UvMapper, it
// returns before any message is sent, the callback is called or the object is changed.
void ShatterTool::Split(const std::vector<Plane>& planesIn) {
  YARV_HOTFIX_VOID("ShatterTool.Split", this, planesIn);
  if (planesIn.empty() || !hull || hull->IsEmpty()) return;
  engine::SceneObject* self = Object();
  engine::Transform* t = GetTransform();
  if (!self || !t) return;
  std::vector<Plane> planes = planesIn;
  // Drops planes that nearly repeat the first one: normals within about 10.6 degrees (dot product
  // above 0.983) and distances less than 0.001 apart. Later planes are not compared with each
  // other. Going from the back keeps the remaining indices valid after an erase, and the empty
  // check above keeps size() - 1 from wrapping around.
  for (size_t i = planes.size() - 1; i >= 1; --i) {
    const Plane& a = planes[0];
    const Plane& b = planes[i];
    if (std::fabs(Vec3::Dot(a.normal, b.normal) - 1) < 0.017f && std::fabs(a.distance - b.distance) < 0.001f)
      planes.erase(planes.begin() + static_cast<std::ptrdiff_t>(i));
  }
  UvMapper* mapper = self->GetComponent<UvMapper>();
  if (!mapper) {
    self->GetEngine().Log().Warning(self->Name() +
                                    " has no UvMapper attached! Please attach a UvMapper to use the ShatterTool.");
    return;
  }
  // The receiver gets its own copy of the reduced plane list, so changing it does not affect the
  // cuts.
  if (sendPreSplitMessage) engine::SendMessage(*self, "PreSplit", std::any(planes));

  const engine::Quat inverse = t->Rotation().Inverse();
  const Vec3 scale = t->LocalScale();
  Container::BestList<std::shared_ptr<FastHull>> hulls;
  hulls.Add(hull);
  for (const Plane& plane : planes) {
    // The normal times the negated distance is the plane's point nearest the world origin: normal
    // (0, 1, 0) with distance -2 gives (0, 2, 0).
    const Vec3 localPoint = t->InverseTransformPoint(plane.normal * -plane.distance);
    // Normals are multiplied by the scale on the way to local space, where points are divided by
    // it; otherwise the plane would tilt on an unevenly scaled object. Unrotated with scale (2, 1,
    // 1), the normal (0.6, 0.8, 0) becomes (1.2, 0.8, 0) before normalizing.
    const Vec3 localNormal = ShatterMath::Normalize(Vec3::Scale(inverse * plane.normal, scale));
    // The list works as a queue: each step takes the front hull and appends its non-empty parts at
    // the back. Fixing the count first keeps new parts from being cut by the same plane again. Two
    // crossing planes can turn 1 hull into 2 and then 4; if the second misses one half, 3 remain.
    const int32_t count = hulls.Count();
    for (int32_t k = 0; k < count; ++k) {
      std::shared_ptr<FastHull> h = hulls[0];
      std::shared_ptr<FastHull> a, b;
      h->Split(localPoint, localNormal, fillCut, mapper, &a, &b);
      hulls.RemoveAt(0);
      if (!a->IsEmpty()) hulls.Add(std::move(a));
      if (!b->IsEmpty()) hulls.Add(std::move(b));
    }
  }

  std::shared_ptr<engine::Mesh> renderMesh, colliderMesh;
  // This call also takes the meshes off this object and hands them back through the two pointers,
  // so that an original can get them back below.
  const std::vector<engine::SceneObject*> created = CreateNewObjects(hulls, &renderMesh, &colliderMesh);
  for (int32_t i = 0; i < hulls.Count(); ++i) hulls[i] = nullptr;
  hulls.Release();

  // When this message arrives, the pieces still hang under this object's own parent. The root
  // moves them to their group afterwards, so the callback sees them in their final place.
  if (sendPostSplitMessage) engine::SendMessage(*self, "PostSplit", std::any(created));
  if (!created.empty()) ShatteredObjectRoot::Instance()->AddShatteredObjs(m_originID, self, created);
  if (shatteredCallback) {
    // Called through a copy, because the callback may call PushSplit on this tool and so replace
    // the stored function while it is running.
    const ShatteredCallback callback = shatteredCallback;
    callback(m_originID, created);
  }
  self->SetName(self->Name() + " Destroied");
  // An original is kept: it gets its meshes back, is listed with the root and goes inactive,
  // losing only this component. A piece that has been cut further is destroyed entirely, as its
  // own pieces replace it.
  if (m_originID == self->InstanceId()) {
    if (m_meshFilter) m_meshFilter->sharedMesh = renderMesh;
    if (m_meshCollider) m_meshCollider->sharedMesh = colliderMesh;
    ShatteredObjectRoot::Instance()->AddBaseObject(self);
    self->GetEngine().Destroy(this);
    self->SetActive(false);
  } else {
    self->GetEngine().Destroy(self);
  }
}

// Makes one clone of this object per hull and gives it the mesh, hull, origin id and its share of
// mass and motion. A failed clone is skipped, so the result can be shorter than `hulls`.
std::vector<engine::SceneObject*> ShatterTool::CreateNewObjects(
    const Container::BestList<std::shared_ptr<FastHull>>& hulls, std::shared_ptr<engine::Mesh>* renderMesh,
    std::shared_ptr<engine::Mesh>* colliderMesh) {
  YARV_HOTFIX("ShatterTool.CreateNewObjects", this, &hulls, renderMesh, colliderMesh);
  engine::SceneObject* self = Object();
  const int32_t count = hulls.Count();
  PooledScratch<std::shared_ptr<engine::Mesh>> meshes(count);
  PooledScratch<float> volumes(count);
  float totalVolume = 0;
  for (int32_t i = 0; i < count; ++i) {
    meshes[i] = hulls[i]->GetMesh(true);
    // The bounding box stands in for the true volume when mass is shared out. Boxes of 3 and 1 cut
    // from a body of mass 8 give pieces of 6 and 2.
    const Vec3 size = meshes[i] ? meshes[i]->bounds().extents * 2.0f : Vec3::Zero();
    volumes[i] = size.x * size.y * size.z;
    totalVolume += volumes[i];
  }

  *renderMesh = m_meshFilter ? m_meshFilter->sharedMesh : nullptr;
  *colliderMesh = m_meshCollider ? m_meshCollider->sharedMesh : nullptr;
  // Emptied before cloning, so that the clones do not start out with the uncut mesh.
  if (m_meshFilter) m_meshFilter->sharedMesh = nullptr;
  if (m_meshCollider) m_meshCollider->sharedMesh = nullptr;

  std::vector<engine::SceneObject*> created;
  created.reserve(static_cast<size_t>(count));
  engine::Engine& eng = self->GetEngine();
  engine::Transform* t = GetTransform();
  for (int32_t i = 0; i < count; ++i) {
    engine::SceneObject* clone = eng.Instantiate(*self, t->Parent());
    if (!clone) continue;
    clone->GetTransform()->SetPosition(t->Position());
    clone->GetTransform()->SetRotation(t->Rotation());
    created.push_back(clone);
    ShatterTool* tool = clone->GetComponent<ShatterTool>();
    clone->SetName("Fragment_" + std::to_string(clone->InstanceId()));
    if (!tool) continue;
    tool->Bind();
    tool->hull = hulls[i];
    tool->m_originID = m_originID;
    if (tool->m_meshFilter) tool->m_meshFilter->sharedMesh = meshes[i];
    if (tool->m_meshCollider) tool->m_meshCollider->sharedMesh = meshes[i];
    if (tool->m_rigidbody && m_rigidbody) {
      // Flat pieces have no box volume: then the mass is shared evenly.
      const float share = totalVolume > 0 ? volumes[i] / totalVolume : 1.0f / static_cast<float>(count);
      tool->m_rigidbody->mass = share * m_rigidbody->mass;
      if (!tool->m_rigidbody->isKinematic) {
        // Each piece takes the speed the uncut body had at that piece's centre of mass, so pieces
        // of a spinning body fly off along its turn instead of all moving alike.
        tool->m_rigidbody->velocity = m_rigidbody->GetPointVelocity(tool->m_rigidbody->WorldCenterOfMass());
        tool->m_rigidbody->angularVelocity = m_rigidbody->angularVelocity;
      }
    }
    // Set here so that Center() is already right for a piece that has not had its OnStart.
    tool->center = meshes[i] ? meshes[i]->bounds().center : Vec3::Zero();
  }
  return created;
}

// ---- ShatteredObjectRoot ----

ShatterTool::ShatteredObjectRoot* ShatterTool::ShatteredObjectRoot::Instance() {
  YARV_HOTFIX("ShatteredObjectRoot.get_Instance");
  if (!g_root) {
    engine::SceneObject* obj = engine::Engine::Current().CreateObject("[ShatteredObjectRoot]");
    g_root = obj->AddComponent<ShatteredObjectRoot>();
  }
  return g_root.get();
}

void ShatterTool::ShatteredObjectRoot::SetRandom(engine::Random* random) {
  YARV_HOTFIX_VOID("ShatteredObjectRoot.SetRandom", this, random);
  m_random = random;
}

std::vector<engine::Ref<engine::SceneObject>>& ShatterTool::ShatteredObjectRoot::Group(int32_t rootID,
                                                                                        engine::SceneObject* parent) {
  YARV_HOTFIX_AS(std::vector<engine::Ref<engine::SceneObject>>&, "ShatteredObjectRoot.Group", this, rootID, parent);
  // Entry 0 of a group is its holder object and the pieces follow it. The holder is made on first
  // use, and again after DestroyAll has emptied the list.
  auto& list = roots[rootID];
  if (list.empty()) {
    const std::string name = Format("[Orgin_[{0}]_{1}", parent ? parent->Name() : std::string(), rootID);
    engine::SceneObject* holder = Object()->GetEngine().CreateObject(name);
    holder->GetTransform()->SetParent(GetTransform(), true);
    list.emplace_back(holder);
  }
  return list;
}

void ShatterTool::ShatteredObjectRoot::AddShatteredObjs(int32_t rootID, engine::SceneObject* parent,
                                                         const std::vector<engine::SceneObject*>& childs) {
  YARV_HOTFIX_VOID("ShatteredObjectRoot.AddShatteredObjs", this, rootID, parent, childs);
  if (childs.empty()) return;
  auto& list = Group(rootID, parent);
  engine::SceneObject* holder = list[0].get();
  for (engine::SceneObject* child : childs) {
    // A PostSplit handler may already have destroyed some of the new pieces.
    if (!child || child->IsDestroyed()) continue;
    list.emplace_back(child);
    if (holder) child->GetTransform()->SetParent(holder->GetTransform(), true);
  }
}

void ShatterTool::ShatteredObjectRoot::AddShatteredObj(int32_t rootID, engine::SceneObject* parent,
                                                        engine::SceneObject* child) {
  YARV_HOTFIX_VOID("ShatteredObjectRoot.AddShatteredObj", this, rootID, parent, child);
  // Checked here as well, since passing a dead child on would still create an empty group with its
  // holder.
  if (!child || child->IsDestroyed()) return;
  AddShatteredObjs(rootID, parent, {child});
}

void ShatterTool::ShatteredObjectRoot::AddBaseObject(engine::SceneObject* go) {
  YARV_HOTFIX_VOID("ShatteredObjectRoot.AddBaseObject", this, go);
  if (!go || go->IsDestroyed()) return;
  // For an original the instance id equals its origin id, so the same number finds its pieces in
  // `roots`.
  baseObject[go->InstanceId()] = go;
}

// Takes the holder along with the pieces, since it is an entry of the same list. The original in
// `baseObject` is left alone, and an unknown id does nothing.
void ShatterTool::ShatteredObjectRoot::DestroyAll(int32_t id) {
  YARV_HOTFIX_VOID("ShatteredObjectRoot.DestroyAll", this, id);
  auto it = roots.find(id);
  if (it == roots.end()) return;
  for (const auto& obj : it->second)
    if (obj) obj->GetEngine().Destroy(obj.get());
  it->second.clear();
}

// Switching `doShatter` off makes a piece discard its waiting planes at its next update. It is no
// lasting lock: a later PushSplit with planes switches it on again.
void ShatterTool::ShatteredObjectRoot::StopAllLaterShatter(int32_t rootID) {
  YARV_HOTFIX_VOID("ShatteredObjectRoot.StopAllLaterShatter", this, rootID);
  auto it = roots.find(rootID);
  if (it == roots.end()) return;
  for (const auto& obj : it->second)
    if (obj)
      if (ShatterTool* tool = obj->GetComponent<ShatterTool>()) tool->doShatter = false;
}

void ShatterTool::ShatteredObjectRoot::SetRigidbody(int32_t rootID, bool isKinematic) {
  YARV_HOTFIX_VOID("ShatteredObjectRoot.SetRigidbody", this, rootID, isKinematic);
  auto it = roots.find(rootID);
  if (it == roots.end()) return;
  engine::Random& random = m_random ? *m_random : engine::Random::Shared();
  for (const auto& obj : it->second) {
    if (!obj) continue;
    engine::Rigidbody* body = obj->GetComponent<engine::Rigidbody>();
    if (!body) continue;
    // Set before the push, because a kinematic body does not respond to forces. On release each
    // body gets an impulse of 0.5 in a random direction, which scatters the pieces; making them
    // kinematic gives no push.
    body->isKinematic = isKinematic;
    if (!isKinematic) body->AddForce(RandomOnUnitSphere(random) * 0.5f, engine::ForceMode::Impulse);
  }
}

}  // namespace yarv
