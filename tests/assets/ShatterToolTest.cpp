// Mesh shattering: hull splits with caps, the piece objects and their groups, the triangulator
// and the swipe splitter.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "assets/FastHull.h"
#include "assets/MouseSplit.h"
#include "assets/ShatterTool.h"
#include "assets/Triangulator.h"
#include "assets/UvMapper.h"
#include "core/HotFix.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/JavaBridge.h"
#include "engine/Mesh.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "tests/assets/MeshFixture.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using testing::UnitCube;

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Adds up the signed tetrahedra between the origin and each triangle, a . (b x c) / 6. On a closed
// hull the parts outside cancel, which leaves the enclosed volume: positive when the triangles
// wind outwards, negative when they wind inwards. On an open hull the result depends on where the
// origin lies.
float SignedVolume(const FastHull& h) {
  double v = 0;
  for (int32_t t = 0; t + 2 < h.indices.Count(); t += 3) {
    const Vec3 a = h.vertices[h.indices[t]], b = h.vertices[h.indices[t + 1]], c = h.vertices[h.indices[t + 2]];
    v += Vec3::Dot(a, Vec3::Cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Every edge, by vertex position, is used once in each direction (closed and consistently
// wound).
bool IsClosed(const FastHull& h) {
  // Vertices are matched by position rounded to 1e-4, not by index, because a corner is stored
  // once for each normal or uv it carries. Compared by index, even a whole cube would look open
  // along its edges.
  auto key = [&](int32_t i) {
    const Vec3 p = h.vertices[i];
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  using Key = decltype(key(0));
  std::map<std::pair<Key, Key>, int> directed;
  for (int32_t t = 0; t + 2 < h.indices.Count(); t += 3)
    for (int k = 0; k < 3; ++k) {
      const Key a = key(h.indices[t + k]), b = key(h.indices[t + (k + 1) % 3]);
      // Edges whose ends round to the same position have no direction to match and are left out.
      if (a != b) ++directed[{a, b}];
    }
  for (const auto& [edge, count] : directed) {
    auto back = directed.find({edge.second, edge.first});
    // A missing reverse edge means a gap in the surface. A count above 1 means that two triangles
    // run along the edge the same way, so one of them is flipped or the surface overlaps.
    if (count != 1 || back == directed.end() || back->second != 1) return false;
  }
  return !directed.empty();
}

class ShatterToolTest : public testing::ClientTest {
 protected:
  // A building: cube mesh, collider, body, mapper and tool.
  engine::SceneObject* Building(const std::string& name = "Building", bool withMapper = true) {
    engine::SceneObject* o = E().CreateObject(name);
    // Filter and collider share one mesh object, so tests can compare pointers to see whether a
    // split left or put back the original.
    auto mesh = std::make_shared<engine::Mesh>(UnitCube());
    o->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    o->AddComponent<engine::MeshCollider>()->sharedMesh = mesh;
    if (withMapper) o->AddComponent<WorldUvMapper>();
    o->AddComponent<ShatterTool>();
    return o;
  }
  static ShatterTool* Tool(engine::SceneObject* o) { return o->GetComponent<ShatterTool>(); }
};

TEST_F(ShatterToolTest, CubeCutThroughItsMiddleGivesTwoClosedCappedHalves) {
  FastHull cube(UnitCube());
  WorldUvMapper* mapper = E().CreateObject("M")->AddComponent<WorldUvMapper>();
  std::shared_ptr<FastHull> a, b;
  const Vec3 n{0, 1, 0};
  // `a` receives the side the normal points to and `b` the other one. The source hull is used up
  // by the call, which isValid then shows.
  cube.Split({0, 0, 0}, n, true, mapper, &a, &b);
  EXPECT_FALSE(cube.isValid);
  ASSERT_TRUE(a && b);
  ASSERT_FALSE(a->IsEmpty());
  ASSERT_FALSE(b->IsEmpty());
  EXPECT_TRUE(IsClosed(*a));
  EXPECT_TRUE(IsClosed(*b));
  // Outward-wound halves whose volumes add up to the cube's.
  EXPECT_NEAR(SignedVolume(*a), 0.5f, 1e-5);
  EXPECT_NEAR(SignedVolume(*b), 0.5f, 1e-5);
  for (const auto& h : {a, b}) {
    const auto mesh = h->GetMesh(true);
    const Vec3 size = mesh->bounds().extents * 2.0f;
    // Extents are half sizes. Each half measures 1 x 0.5 x 1, so its box holds 0.5, the same as
    // its volume.
    EXPECT_NEAR(size.x * size.y * size.z, 0.5f, 1e-5);
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->tangents.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
  }
  // Upper half: everything at y >= 0, its cap facing down; lower half the other way.
  auto capNormals = [](const FastHull& h, Vec3 expected) {
    int caps = 0;
    // Rim positions occur several times: the side faces keep their sideways normals and the cap
    // has vertices of its own. Testing the normal as well as y = 0 therefore counts cap vertices
    // only, at least one for each of the four corners of the square cut.
    for (int32_t i = 0; i < h.vertices.Count(); ++i)
      if (h.normals[i] == expected && std::fabs(h.vertices[i].y) < 1e-6f) ++caps;
    return caps;
  };
  EXPECT_GE(capNormals(*a, -n), 4);
  EXPECT_EQ(capNormals(*a, n), 0);
  EXPECT_GE(capNormals(*b, n), 4);
  EXPECT_EQ(capNormals(*b, -n), 0);
  for (int32_t i = 0; i < a->vertices.Count(); ++i) EXPECT_GE(a->vertices[i].y, -1e-6f);
  for (int32_t i = 0; i < b->vertices.Count(); ++i) EXPECT_LE(b->vertices[i].y, 1e-6f);
}

TEST_F(ShatterToolTest, HullSplitRules) {
  // A triangle with one vertex above: one triangle above, two below.
  engine::Mesh tri;
  tri.vertices = {{0, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
  tri.triangles = {0, 1, 2};
  FastHull one(tri);
  std::shared_ptr<FastHull> a, b;
  // The plane crosses both slanted sides. The tip stays one triangle (3 indices) and the
  // four-sided rest becomes two (6 indices); with fillCut false no cap is added to these counts.
  one.Split({0, 0, 0}, {0, 1, 0}, false, nullptr, &a, &b);
  EXPECT_EQ(a->indices.Count(), 3);
  EXPECT_EQ(b->indices.Count(), 6);
  // The source mesh has positions only, and the split must not invent the other channels.
  EXPECT_FALSE(a->hasNormals || a->hasTangents || a->hasUvs);

  // A zero normal cuts as the up axis does.
  FastHull up(UnitCube()), zero(UnitCube());
  std::shared_ptr<FastHull> ua, ub, za, zb;
  up.Split({0, 0.2f, 0}, {0, 1, 0}, false, nullptr, &ua, &ub);
  zero.Split({0, 0.2f, 0}, {0, 0, 0}, false, nullptr, &za, &zb);
  ASSERT_GT(ua->vertices.Count(), 0);
  ASSERT_EQ(za->vertices.Count(), ua->vertices.Count());
  for (int32_t i = 0; i < ua->vertices.Count(); ++i) EXPECT_EQ(za->vertices[i], ua->vertices[i]);
  EXPECT_EQ(zb->indices.Count(), ub->indices.Count());

  // A grazing cut drops the sliver (under 5 % of the extent along the normal); a plane that
  // misses leaves one whole result.
  FastHull graze(UnitCube()), miss(UnitCube());
  std::shared_ptr<FastHull> ga, gb, ma, mb;
  // The cube ends at y = 0.5, so a cut at 0.48 leaves a slice 0.02 thick, 2 % of the extent of 1.
  // The slice is dropped, yet `ga` is still a hull object, only an empty one.
  graze.Split({0, 0.48f, 0}, {0, 1, 0}, true, nullptr, &ga, &gb);
  EXPECT_TRUE(ga->IsEmpty());
  EXPECT_FALSE(gb->IsEmpty());
  miss.Split({0, 2, 0}, {0, 1, 0}, true, nullptr, &ma, &mb);
  EXPECT_TRUE(ma->IsEmpty());
  EXPECT_FALSE(mb->IsEmpty());
  // 12 triangles of 3 indices: the cube comes through unchanged, with no cap although filling is
  // on.
  EXPECT_EQ(mb->indices.Count(), 36);
  // A consumed hull gives no mesh when asked for a valid one.
  EXPECT_FALSE(miss.GetMesh(true));
  EXPECT_TRUE(miss.GetMesh(false));
}

// Records the planes of "PreSplit" and the pieces of "PostSplit".
class SplitListener : public engine::Component, public engine::MessageReceiver {
 public:
  std::vector<Plane> planes;
  size_t pieces = 0;
  bool OnMessage(const std::string&, const std::string&) override { return false; }
  // The casts name the exact payload types; any_cast throws if the sender passes another type
  // under the same method name. Other messages return false, which reports them as not handled.
  bool OnObjectMessage(const std::string& method, const std::any& value) override {
    if (method == "PreSplit") planes = std::any_cast<std::vector<Plane>>(value);
    else if (method == "PostSplit") pieces = std::any_cast<std::vector<engine::SceneObject*>>(value).size();
    else return false;
    return true;
  }
};

TEST_F(ShatterToolTest, NearDuplicatesOfTheFirstPlaneAreDropped) {
  engine::SceneObject* b = Building();
  auto* listener = b->AddComponent<SplitListener>();
  ShatterTool* tool = Tool(b);
  tool->sendPreSplitMessage = true;
  tool->sendPostSplitMessage = true;
  // The tool does its start-up work, such as building its hull, in the first step, so planes are
  // pushed after it.
  E().Step(0.02f);
  const Plane first(Vec3{0, 1, 0}, 0);
  const Plane second(Vec3{1, 0, 0}, 0);
  const Vec3 tilted = ShatterMath::Normalize({0.1f, 1, 0});  // dot 0.995: within 0.017
  const std::vector<Plane> planes{first, Plane(tilted, 0.0005f), second, Plane(second.normal, 0.0005f),
                                  Plane(first.normal, 0.002f)};
  tool->PushSplit(planes, {});
  E().Step(0.02f);
  // Only the tilted plane goes, as it is close to the first in both direction and distance. The
  // other four keep their order, which is why the second plane moves up to index 1.
  ASSERT_EQ(listener->planes.size(), 4u);
  EXPECT_EQ(listener->planes[0].normal, first.normal);
  EXPECT_EQ(listener->planes[1].normal, second.normal);
  EXPECT_EQ(listener->planes[2].distance, 0.0005f);  // a near-duplicate of the second stays
  EXPECT_EQ(listener->planes[3].distance, 0.002f);   // beyond the distance threshold
  // The two perpendicular planes alone give four pieces. The other two lie only 0.0005 and 0.002
  // away from them and can cut off no more than slivers, so the count is a lower bound.
  EXPECT_GE(listener->pieces, 4u);
}

TEST_F(ShatterToolTest, WithoutMapperTheObjectStaysIntact) {
  engine::SceneObject* b = Building("Hut", false);
  ShatterTool* tool = Tool(b);
  E().Step(0.02f);
  const auto mesh = b->GetComponent<engine::MeshFilter>()->sharedMesh;
  // The callback belongs to a completed split, so it must not run when the split is refused.
  tool->PushSplit({Plane(Vec3{0, 1, 0}, 0)}, [](int32_t, const std::vector<engine::SceneObject*>&) { FAIL(); });
  E().Step(0.02f);
  // The queue is emptied even though nothing was cut; planes left in it would bring the same
  // warning in each later frame.
  EXPECT_TRUE(tool->m_cachedShatterPlane.empty());
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_EQ(b->Name(), "Hut");
  EXPECT_EQ(b->GetComponent<engine::MeshFilter>()->sharedMesh, mesh);
  bool warned = false;
  for (const auto& entry : E().Log().Entries())
    if (entry.level == engine::LogLevel::Warning &&
        entry.text == "Hut has no UvMapper attached! Please attach a UvMapper to use the ShatterTool.")
      warned = true;
  EXPECT_TRUE(warned);
  // Nothing queued any more: the next frame does not warn again.
  const size_t entries = E().Log().Entries().size();
  E().Step(0.02f);
  EXPECT_EQ(E().Log().Entries().size(), entries);
}

TEST_F(ShatterToolTest, WithoutMeshFilterTheToolNeverSplits) {
  engine::SceneObject* o = E().CreateObject("Bare");
  o->AddComponent<WorldUvMapper>();
  ShatterTool* tool = o->AddComponent<ShatterTool>();
  E().Step(0.02f);
  ASSERT_FALSE(Errors().empty());
  EXPECT_EQ(Errors().back(), "No Mesh Filter Found!! this Shatter Will not work!!");
  EXPECT_FALSE(tool->hull);
  tool->PushSplit({Plane(Vec3{0, 1, 0}, 0)}, {});
  E().Step(0.02f);
  EXPECT_TRUE(o->ActiveSelf());
  // Without a hull there are no vertices to choose from, and the zero normal marks the result as
  // no usable plane.
  EXPECT_EQ(tool->CaculateCenterPlane().normal, Vec3::Zero());

  // A mesh made at run time with an index outside its vertices counts as no mesh.
  engine::SceneObject* broken = E().CreateObject("Broken");
  auto mesh = std::make_shared<engine::Mesh>(UnitCube());
  // One bad index is enough: the mesh is refused as a whole before a hull exists, so no later
  // split can read outside the vertex list.
  mesh->triangles[5] = 99;
  broken->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
  broken->AddComponent<WorldUvMapper>();
  ShatterTool* brokenTool = broken->AddComponent<ShatterTool>();
  ClearLog();
  E().Step(0.02f);
  EXPECT_FALSE(brokenTool->hull);
  // The specific reason comes first, then the same general error as for an object that has no mesh
  // filter at all.
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_EQ(Errors()[0], "Broken: the mesh cannot be cut: an index lies outside the vertices");
  EXPECT_EQ(Errors()[1], "No Mesh Filter Found!! this Shatter Will not work!!");
}

TEST_F(ShatterToolTest, TwoPlanesGiveFourGroupedPiecesSharingMassAndMotion) {
  engine::SceneObject* b = Building();
  // The building's instance id is the key of its group. Pieces carry it as their originID, and so
  // do pieces of pieces, so `roots` and `baseObject` are looked up with it throughout.
  const int32_t id = b->InstanceId();
  auto* body = b->AddComponent<engine::Rigidbody>();
  body->mass = 8;
  body->velocity = {1, 0, 0};
  body->angularVelocity = {0, 2, 0};
  E().Step(0.02f);
  ShatterTool* tool = Tool(b);
  EXPECT_EQ(tool->originID(), id);
  const auto mesh = b->GetComponent<engine::MeshFilter>()->sharedMesh;

  // Refs turn empty when their object is destroyed, which lets the later steps tell a replaced
  // piece from a living one.
  std::vector<engine::Ref<engine::SceneObject>> pieces;
  int32_t calledWith = 0;
  // Both planes pass through the centre, so they cut the cube into four equal columns of 0.5 x 1 x
  // 0.5, each with a quarter of the mass: 8 / 4 = 2.
  tool->PushSplit({Plane(Vec3{1, 0, 0}, 0), Plane(Vec3{0, 0, 1}, 0)},
                  [&](int32_t root, const std::vector<engine::SceneObject*>& created) {
                    calledWith = root;
                    for (auto* p : created) pieces.emplace_back(p);
                  });
  E().Step(0.02f);
  EXPECT_EQ(calledWith, id);
  ASSERT_EQ(pieces.size(), 4u);

  auto* root = ShatterTool::ShatteredObjectRoot::Instance();
  EXPECT_EQ(root->Object()->Name(), "[ShatteredObjectRoot]");
  const auto& group = root->roots.at(id);
  // The first entry is the holder object that parents the pieces; the four pieces follow it.
  ASSERT_EQ(group.size(), 5u);
  engine::SceneObject* holder = group[0].get();
  EXPECT_EQ(holder->Name(), "[Orgin_[Building]_" + std::to_string(id));
  EXPECT_EQ(holder->GetTransform()->Parent(), root->GetTransform());
  float mass = 0;
  for (const auto& p : pieces) {
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Name(), "Fragment_" + std::to_string(p->InstanceId()));
    EXPECT_EQ(p->GetTransform()->Parent(), holder->GetTransform());
    ShatterTool* t = Tool(p.get());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->originID(), id);
    EXPECT_TRUE(t->hull && !t->hull->IsEmpty());
    const auto pieceMesh = p->GetComponent<engine::MeshFilter>()->sharedMesh;
    ASSERT_TRUE(pieceMesh);
    EXPECT_EQ(p->GetComponent<engine::MeshCollider>()->sharedMesh, pieceMesh);
    auto* pb = p->GetComponent<engine::Rigidbody>();
    EXPECT_NEAR(pb->mass, 2, 1e-5);
    mass += pb->mass;
    // The body's velocity at the piece's centre: v + w x r.
    const Vec3 r = pb->WorldCenterOfMass();
    // Each column reaches from x = 0 to 0.5 or -0.5, so its centre lies 0.25 from the old axis.
    EXPECT_NEAR(std::fabs(r.x), 0.25f, 1e-5);
    // For a piece centred at x = z = 0.25, w x r is (0.5, 0, -0.5), which with v gives (1.5, 0,
    // -0.5). Pieces on opposite sides thus move apart as the spinning body's own parts did,
    // instead of all sharing the one velocity of its centre.
    const Vec3 expected = Vec3{1, 0, 0} + Vec3::Cross({0, 2, 0}, r);
    EXPECT_NEAR(pb->velocity.x, expected.x, 1e-5);
    EXPECT_NEAR(pb->velocity.z, expected.z, 1e-5);
    EXPECT_EQ(pb->angularVelocity, (Vec3{0, 2, 0}));
    EXPECT_NEAR(t->Center().x, r.x, 1e-5);
  }
  EXPECT_NEAR(mass, 8, 1e-4);

  // The intact building: inactive, meshes back, registered as the base, tool gone.
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(b->Name(), "Building Destroied");
  EXPECT_EQ(b->GetComponent<engine::MeshFilter>()->sharedMesh, mesh);
  EXPECT_EQ(b->GetComponent<engine::MeshCollider>()->sharedMesh, mesh);
  EXPECT_EQ(root->baseObject.at(id).get(), b);
  // With the tool removed, the hidden building cannot be split a second time.
  EXPECT_EQ(Tool(b), nullptr);

  // A piece cut again is replaced by its own pieces in the same group.
  engine::SceneObject* first = pieces[0].get();
  // The plane goes through the piece's own centre, because a plane that misses it would leave it
  // whole.
  Tool(first)->PushSplit({Plane::Through({0, 1, 0}, Tool(first)->Center())}, {});
  E().Step(0.02f);
  // Unlike the building, which is only switched off, a piece that is cut again is destroyed.
  EXPECT_FALSE(pieces[0]);
  // Five entries plus two new pieces make seven: the slot of the destroyed piece stays in the list
  // as an empty Ref, so code that walks a group must test each entry.
  EXPECT_EQ(root->roots.at(id).size(), 7u);

  root->DestroyAll(id);
  E().Step(0.02f);
  // The group's key survives with an empty list, so at() still works, and the original building is
  // not destroyed along with its pieces.
  EXPECT_TRUE(root->roots.at(id).empty());
  for (const auto& p : pieces) EXPECT_FALSE(p);
  EXPECT_TRUE(root->baseObject.at(id));
}

TEST_F(ShatterToolTest, StoppedGroupsDropQueuedSplitsAndBodiesGetSeededImpulses) {
  engine::SceneObject* b = Building();
  b->AddComponent<engine::Rigidbody>()->isKinematic = true;
  const int32_t id = b->InstanceId();
  E().Step(0.02f);
  std::vector<engine::Ref<engine::SceneObject>> pieces;
  Tool(b)->PushSplit({Plane(Vec3{1, 0, 0}, 0)}, [&](int32_t, const std::vector<engine::SceneObject*>& created) {
    for (auto* p : created) pieces.emplace_back(p);
  });
  E().Step(0.02f);
  ASSERT_EQ(pieces.size(), 2u);
  for (const auto& p : pieces) EXPECT_TRUE(p->GetComponent<engine::Rigidbody>()->isKinematic);

  auto* root = ShatterTool::ShatteredObjectRoot::Instance();
  // A push only queues the planes until the next step. The stop has to come between the push and
  // that step to have something to drop.
  for (const auto& p : pieces) Tool(p.get())->PushSplit({Plane(Vec3{0, 1, 0}, 0)}, {});
  root->StopAllLaterShatter(id);
  E().Step(0.02f);
  for (const auto& p : pieces) {
    ASSERT_TRUE(p);
    EXPECT_TRUE(Tool(p.get())->m_cachedShatterPlane.empty());
  }
  // Still the holder and two pieces, so neither was cut.
  EXPECT_EQ(root->roots.at(id).size(), 3u);

  // Two generators with the same seed draw the same sequence. The root uses one and the test
  // repeats the draws with the other, which works only if the root takes one direction per piece
  // in the order of the group.
  engine::Random random(42), same(42);
  // The generator must be in place before SetRigidbody, which draws from it while it pushes the
  // bodies.
  root->SetRandom(&random);
  root->SetRigidbody(id, false);
  for (const auto& p : pieces) {
    auto* body = p->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic);
    ASSERT_EQ(body->ForceCount(), 1);
    // The length is fixed at 0.5 and only the direction is random.
    const Vec3 expected = RandomOnUnitSphere(same) * 0.5f;
    EXPECT_EQ(body->TotalForce(), expected);
    EXPECT_NEAR(body->TotalForce().Magnitude(), 0.5f, 1e-5);
  }
  // The root holds a pointer to the local `random`, so it is cleared before that object goes out
  // of scope.
  root->SetRandom(nullptr);
}

TEST_F(ShatterToolTest, CentrePlanePassesThroughThreeSeededVertices) {
  engine::SceneObject* b = Building();
  // Away from the origin, a plane left in local space would miss the expected centre by 10 units.
  b->GetTransform()->SetPosition({10, 0, 0});
  E().Step(0.02f);
  engine::Random random(7), same(7);
  Tool(b)->SetRandom(&random);
  const Plane plane = Tool(b)->CaculateCenterPlane();
  const auto& v = UnitCube().vertices;
  // The three draws run from left to right and must follow the tool's own order. The same vertex
  // may be drawn more than once.
  const Vec3 v0 = v[static_cast<size_t>(same.Range(0, 24))], v1 = v[static_cast<size_t>(same.Range(0, 24))],
             v2 = v[static_cast<size_t>(same.Range(0, 24))];
  // The factor is 0.333 and not an exact third, as in the expected result of the tool. It applies
  // to the local sum only, before the object's position is added.
  const Vec3 centre = (v0 + v1 + v2) * 0.333f + Vec3{10, 0, 0};
  // A point lies on a plane when n . p + distance is 0, so the distance is the negated offset
  // along the normal.
  EXPECT_NEAR(Vec3::Dot(plane.normal, centre) + plane.distance, 0, 1e-5);
  const auto& records = ShatterTool::ShatteredObjectRoot::Instance()->planes;
  // Working out a centre plane also records it on the shared root, with the world position it
  // passes through.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NEAR(records[0].position.x, centre.x, 1e-5);
  EXPECT_NEAR(Vec3::Dot(records[0].normal, plane.normal), 1, 1e-5);
}

TEST_F(ShatterToolTest, ConfigurationIsClampedToOne) {
  ShatterTool* tool = E().CreateObject("T")->AddComponent<ShatterTool>();
  EXPECT_TRUE(tool->IsFirstGeneration());
  EXPECT_FALSE(tool->IsLastGeneration());
  tool->SetGeneration(0);
  tool->SetCuts(-3);
  // All three values are below 1 and are raised to it. Generation 1 with a limit of 1 is then both
  // the first and the last generation.
  tool->SetGenerationLimit(0);
  EXPECT_EQ(tool->Generation(), 1);
  EXPECT_EQ(tool->Cuts(), 1);
  EXPECT_EQ(tool->GenerationLimit(), 1);
  EXPECT_TRUE(tool->IsLastGeneration());
}

TEST_F(ShatterToolTest, UvMappersProjectOnTheCapPlane) {
  Container::BestList<Vec3> points{{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}};
  Container::BestList<Vec4> ta, tb;
  Container::BestList<Vec2> ua, ub;
  auto* world = E().CreateObject("W")->AddComponent<WorldUvMapper>();
  world->scale = {2, 1};
  // One call fills the tangents and uvs for both caps. The caps face opposite ways, so they share
  // the uvs but have tangents with opposite w.
  world->Map(&points, {0, 1, 0}, &ta, &tb, &ua, &ub);
  ASSERT_EQ(ua.Count(), 4);
  ASSERT_EQ(ub.Count(), 4);
  EXPECT_EQ(ta[0].w, 1);
  EXPECT_EQ(tb[0].w, -1);
  // u = n x forward = (1, 0, 0), v = u x n = (0, 0, 1); starting at 0, x scaled by 2.
  EXPECT_EQ(ua[2], (Vec2{4, 1}));
  EXPECT_EQ(ub[2], ua[2]);

  auto* target = E().CreateObject("T")->AddComponent<TargetUvMapper>();
  target->targetStart = {0.5f, 0.5f};
  target->targetSize = {0.5f, 0.5f};
  target->square = true;
  // The same lists are passed again and hold only the new mapping afterwards; index 0 no longer
  // gives the world mapper's value.
  target->Map(&points, {0, 1, 0}, &ta, &tb, &ua, &ub);
  // The 2 x 1 box grows to 2 x 2 about its middle, then maps onto [0.5, 1].
  EXPECT_EQ(ua[0], (Vec2{0.5f, 0.625f}));
  EXPECT_EQ(ua[2], (Vec2{1.0f, 0.875f}));
}

TEST_F(ShatterToolTest, PartsComeFromTemplatesAndCopies) {
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Tpl", R"({"name": "House", "components": [
      {"type": "ShatterTool", "fields": {"fillCut": false, "sendPostSplitMessage": true}},
      {"type": "WorldUvMapper", "fields": {"scale": [2, 3]}},
      {"type": "TargetUvMapper", "fields": {"targetStart": [0.5, 0], "targetSize": [0.5, 1], "square": true}},
      {"type": "ShatterPlane", "fields": {"planePoints": [[0, 1, 0], [1, 0, 0]],
                                          "planeNormals": [[0, 0, 0, 1], [0, 0.7071, 0, 0.7071]]}},
      {"type": "MouseSplit"}]})",
                                              error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* house = engine::Instantiate(*tpl);
  ASSERT_TRUE(house);
  EXPECT_TRUE(Errors().empty());
  // The second object is a copy of the first. Its fields must match, but its originID must be its
  // own id, or its pieces would join the group of the object it was copied from.
  for (engine::SceneObject* o : {house, E().Instantiate(*house)}) {
    ShatterTool* tool = Tool(o);
    ASSERT_TRUE(tool);
    EXPECT_FALSE(tool->fillCut);
    EXPECT_TRUE(tool->sendPostSplitMessage);
    EXPECT_EQ(tool->originID(), o->InstanceId());
    EXPECT_EQ(o->GetComponent<WorldUvMapper>()->scale, (Vec2{2, 3}));
    EXPECT_TRUE(o->GetComponent<TargetUvMapper>()->square);
    EXPECT_EQ(o->GetComponent<TargetUvMapper>()->targetStart, (Vec2{0.5f, 0}));
    const auto* planes = o->GetComponent<ShatterPlane>();
    ASSERT_EQ(planes->planePoints.size(), 2u);
    EXPECT_EQ(planes->planePoints[1], (Vec3{1, 0, 0}));
    EXPECT_EQ(planes->planeNormals[1].y, 0.7071f);
    EXPECT_TRUE(o->GetComponent<MouseSplit>());
  }

  auto bad = engine::ObjectTemplate::FromJson("Bad", R"({"components": [
      {"type": "ShatterPlane", "fields": {"planePoints": [[0, 1]]}}]})",
                                              error);
  ASSERT_TRUE(bad);
  // The template itself loads, since field values are not checked until an object is made from it.
  // The point with two numbers instead of three is then reported with the name of its field.
  engine::Instantiate(*bad);
  ASSERT_FALSE(Errors().empty());
  EXPECT_NE(Errors().back().find("planePoints"), std::string::npos) << Errors().back();
}

// ---- triangulator ----

float TriangleArea(const std::vector<Vec3>& p, const std::vector<int32_t>& tris, Vec3 n) {
  // Each triangle counts with the sign of its winding about `n`. A flipped triangle lowers the sum
  // and an overlap raises it, so a match with the outline's area checks more than the triangle
  // count could.
  double area = 0;
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const Vec3 a = p[static_cast<size_t>(tris[t])], b = p[static_cast<size_t>(tris[t + 1])],
               c = p[static_cast<size_t>(tris[t + 2])];
    area += Vec3::Dot(Vec3::Cross(b - a, c - a), n) / 2.0;
  }
  return static_cast<float>(area);
}

// Shoelace sum in the xy plane. Counter-clockwise rings give a positive area and clockwise ones a
// negative area, so adding a hole's ring subtracts it from the outline.
float PolygonArea(const std::vector<Vec3>& ring) {
  double a = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vec3 p = ring[i], q = ring[(i + 1) % ring.size()];
    a += (p.x * q.y - q.x * p.y) / 2.0;
  }
  return static_cast<float>(a);
}

// Appends a closed loop to the outline.
void AddLoop(std::vector<Vec3>& points, std::vector<int32_t>& edges, const std::vector<Vec3>& ring) {
  const int32_t first = static_cast<int32_t>(points.size());
  for (size_t i = 0; i < ring.size(); ++i) {
    points.push_back(ring[i]);
    edges.push_back(first + static_cast<int32_t>(i));
    // Edges are index pairs, and the last one leads back to the loop's first point. A ring of
    // three added after four points gives 4,5, 5,6, 6,4.
    edges.push_back(i + 1 == ring.size() ? first : first + static_cast<int32_t>(i) + 1);
  }
}

TEST_F(ShatterToolTest, TriangulatorFillsConcaveAndHoledOutlines) {
  const Vec3 n{0, 0, 1};
  struct Case {
    const char* name;
    std::vector<std::vector<Vec3>> rings;
  };
  const std::vector<Vec3> square{{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
  const std::vector<Vec3> lshape{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};
  const std::vector<Vec3> hole{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};  // clockwise
  // The expected areas are 3 + 2 = 5 for the L shape and 16 - 4 = 12 for the holed square.
  const Case cases[] = {{"concave", {lshape}}, {"holed", {square, hole}}};
  for (const Case& c : cases) {
    std::vector<Vec3> points;
    std::vector<int32_t> edges;
    float expected = 0;
    for (const auto& ring : c.rings) {
      AddLoop(points, edges, ring);
      expected += PolygonArea(ring);
    }
    Triangulator tri(points, edges, n);
    std::vector<int32_t> newEdges, triangles, triangleEdges;
    tri.Fill(&newEdges, &triangles, &triangleEdges);
    EXPECT_NEAR(TriangleArea(points, triangles, n), expected, 1e-4) << c.name;
    // One edge entry belongs to each triangle side, so the two lists run in parallel.
    EXPECT_EQ(triangleEdges.size(), triangles.size()) << c.name;
  }
}

TEST_F(ShatterToolTest, TriangulatorAreaPropertyOverRandomPolygonsWithHoles) {
  engine::Random random(2024);
  const Vec3 n{0, 0, 1};
  for (int round = 0; round < 200; ++round) {
    // A star-shaped outline around the origin and up to two small clockwise holes near it.
    auto ring = [&](Vec3 centre, int count, float lo, float hi, bool clockwise) {
      std::vector<float> angles;
      // Each angle stays between 0.2 and 0.8 of its own sector, so neighbours can neither meet nor
      // swap places and the ring does not cross itself.
      for (int i = 0; i < count; ++i) angles.push_back((static_cast<float>(i) + 0.2f + 0.6f * random.Value()) / count);
      std::vector<Vec3> out;
      for (float a : angles) {
        const float t = 2 * std::numbers::pi_v<float> * a * (clockwise ? -1.0f : 1.0f);
        const float r = lo + (hi - lo) * random.Value();
        out.push_back(centre + Vec3{r * std::cos(t), r * std::sin(t), 0});
      }
      return out;
    };
    std::vector<Vec3> points;
    std::vector<int32_t> edges;
    const auto outer = ring({}, 5 + random.Range(0, 30), 4, 10, false);
    AddLoop(points, edges, outer);
    float expected = PolygonArea(outer);
    const int holes = random.Range(0, 3);
    for (int h = 0; h < holes; ++h) {
      // The hole centres are 3.6 apart and no radius exceeds 1.2, so two holes cannot touch each
      // other.
      const auto inner = ring({h == 0 ? -1.8f : 1.8f, 0, 0}, 3 + random.Range(0, 6), 0.3f, 1.2f, true);
      AddLoop(points, edges, inner);
      expected += PolygonArea(inner);
    }
    Triangulator tri(points, edges, n);
    std::vector<int32_t> newEdges, triangles, triangleEdges;
    tri.Fill(&newEdges, &triangles, &triangleEdges);
    ASSERT_NEAR(TriangleArea(points, triangles, n), expected, 1e-3f * std::fabs(expected)) << "round " << round;
  }
}

// A bound hot-fix sends every ear's point test through Tools::IsPointInsideTriangle; the fill
// without one must give the very same triangles. Nearly collinear rim points (as a cut through a
// curved mesh gives) make about half the corners concave by rounding.
TEST_F(ShatterToolTest, TriangulatorFillIsTheSameWithAndWithoutHotFixes) {
  engine::Random random(77);
  const Vec3 n{0, 0, 1};
  for (int round = 0; round < 20; ++round) {
    std::vector<Vec3> outer;
    const int count = 40 + random.Range(0, 80);
    for (int i = 0; i < count; ++i) {
      const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
      // Odd rounds stay within 1e-6 of a circle, which gives the nearly collinear points; even
      // rounds vary the radius between 3 and 5 and give clearly concave corners.
      const float r = 3 + (round % 2 ? 1e-6f * random.Value() : 2 * random.Value());
      outer.push_back({r * std::cos(t), r * std::sin(t), 0});
    }
    std::vector<Vec3> points;
    std::vector<int32_t> edges;
    AddLoop(points, edges, outer);
    if (round % 3 == 0) AddLoop(points, edges, {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    auto fill = [&] {
      Triangulator tri(points, edges, n);
      std::vector<int32_t> newEdges, triangles, triangleEdges;
      tri.Fill(&newEdges, &triangles, &triangleEdges);
      return std::make_tuple(newEdges, triangles, triangleEdges);
    };
    const auto plain = fill();
    hotfix::Bind("ShatterToolTest.Unrelated", [](Values) { return Value(); });
    const auto withHotFix = fill();
    // Cleared in each round, or the next `plain` fill would also run with a hot-fix bound and the
    // comparison would prove nothing.
    hotfix::ClearAll();
    EXPECT_EQ(plain, withHotFix) << "round " << round;
  }
  // The bound point test decides the ears: one that never finds a point inside is asked.
  int asked = 0;
  hotfix::Bind("Tools.IsPointInsideTriangle", [&asked](Values) {
    ++asked;
    return Value(false);
  });
  std::vector<Vec3> points;
  std::vector<int32_t> edges;
  AddLoop(points, edges, {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}});
  Triangulator tri(points, edges, n);
  std::vector<int32_t> triangles;
  // Callers that need only the triangles may pass null for the other outputs.
  tri.Fill(nullptr, &triangles, nullptr);
  EXPECT_GT(asked, 0);
  // An outline of six points without holes always takes 6 - 2 = 4 triangles, 12 indices, whichever
  // ears are chosen.
  EXPECT_EQ(triangles.size(), 12u);
}

TEST_F(ShatterToolTest, TriangulatorEndsOnBrokenOutlines) {
  const Vec3 n{0, 0, 1};
  // A chain that does not close, a bow tie, repeated and collinear points, indices out of range.
  const std::vector<std::pair<std::vector<Vec3>, std::vector<int32_t>>> cases = {
      {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 1, 2}},
      {{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 1, 2, 2, 3, 3, 0}},
      {{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 1, 2, 2, 3, 3, 0}},
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 2}},
      {{{0, 0, 0}, {1, 0, 0}}, {0, 7, 7, 0}},
  };
  for (const auto& [points, edges] : cases) {
    Triangulator tri(points, edges, n);
    std::vector<int32_t> newEdges, triangles, triangleEdges;
    tri.Fill(&newEdges, &triangles, &triangleEdges);
    // The cast turns a negative index into a huge one, so this single comparison covers both ends
    // of the range.
    for (int32_t i : triangles) EXPECT_LT(static_cast<size_t>(i), points.size());
  }
  bool logged = false;
  for (const std::string& e : Errors()) logged = logged || e == "The edges do not form an edge loop!";
  EXPECT_TRUE(logged);
}

TEST_F(ShatterToolTest, PointInsideTriangle) {
  const Vec3 a{0, 0, 0}, b{2, 0, 0}, c{0, 2, 0}, n{0, 0, 1};
  const std::tuple<Vec3, Vec3, Vec3, Vec3, bool> cases[] = {
      {{0.5f, 0.5f, 0}, a, b, c, true},  {{1, 0, 0}, a, b, c, true},   // on an edge
      {{0, 0, 0}, a, b, c, true},        {{1, 1, 0}, a, b, c, true},   // corner, hypotenuse
      {{2, 2, 0}, a, b, c, false},       {{-0.1f, 0.5f, 0}, a, b, c, false},
      {{0.5f, 0.5f, 0}, a, c, b, false},  // wound the other way about the normal
      {{1, 0, 0}, a, b, {4, 0, 0}, false},  // degenerate
      {{0, 0, 0}, a, a, a, false},
  };
  // Points on an edge or corner count as inside, but only for a triangle wound counter-clockwise
  // about the normal. A triangle without area contains nothing, not even a point on its line.
  for (const auto& [p, t0, t1, t2, inside] : cases)
    EXPECT_EQ(Tools::IsPointInsideTriangle(p, t0, t1, t2, n), inside) << p.x << "," << p.y;
}

// ---- swipe ----

TEST_F(ShatterToolTest, SwipeAcrossAnObjectSplitsIt) {
  engine::SceneObject* camObj = E().CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->GetTransform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  auto* swipe = E().CreateObject("Swipe")->AddComponent<MouseSplit>();
  engine::Random random(3);
  // The planes of a swipe involve random draws, so a fixed seed makes the run repeatable.
  swipe->SetRandom(&random);
  engine::SceneObject* b = Building("Crate");
  engine::SceneObject* other = Building("Far");
  other->GetTransform()->SetPosition({0, 50, 0});
  E().Step(0.02f);

  const float midY = cam->PixelHeight() / 2;
  // The pointer is placed before the button goes down, so the press is seen at the start position.
  // The press only begins the swipe; the split follows on release, after a move of 10 pixels
  // across the middle of the screen.
  E().Inputs().SetPointer({cam->PixelWidth() / 2 - 5, midY});
  E().Inputs().SetButton(0, true);
  E().Step(0.02f);
  EXPECT_TRUE(swipe->started);
  E().Inputs().SetPointer({cam->PixelWidth() / 2 + 5, midY});
  E().Inputs().SetButton(0, false);
  E().Step(0.02f);
  EXPECT_FALSE(swipe->started);
  // One entry stands for one object that was hit. "Far", 50 units up, is not crossed by the swipe
  // and adds none.
  ASSERT_EQ(swipe->m_separatedPlanes.size(), 1u);
  EXPECT_EQ(swipe->m_separatedPlanes[0].second.size(), 5u);
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(b->Name(), "Crate Destroied");
  // The holder takes one place in the group, so a size of 2 means at least one piece exists.
  EXPECT_GE(ShatterTool::ShatteredObjectRoot::Instance()->roots.at(b->InstanceId()).size(), 2u);
  EXPECT_TRUE(other->ActiveSelf());
}

}  // namespace
}  // namespace yarv
