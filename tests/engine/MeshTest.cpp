// Mesh assets (payload, validation, packing), mesh filters and colliders, rigid bodies, object
// messages and the main camera's rays.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/AssetPacker.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/JavaBridge.h"
#include "engine/Mesh.h"
#include "engine/ObjectTemplate.h"
#include "engine/Paths.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "tests/support/ClientTest.h"

namespace engine {
namespace {

// A 2 by 1 rectangle at z = 0, made of two triangles that share the diagonal from vertex 0 to 2.
// Every attribute has four entries, one per vertex, so a test can break one rule at a time. The
// bounds are not calculated here; the round trip expects them on the decoded mesh.
Mesh Quad() {
  Mesh m;
  m.vertices = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  m.normals.assign(4, {0, 0, -1});
  m.tangents.assign(4, {1, 0, 0, 1});
  m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  return m;
}

// The unit cube's corners: bit 0 of i picks the sign of x, bit 1 of y and bit 2 of z, so i = 5
// gives (0.5, -0.5, 0.5). Only the face at z = -0.5 has triangles, which is enough because the
// tests using it depend on the bounds.
Mesh Cube() {
  Mesh m;
  for (int i = 0; i < 8; ++i)
    m.vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  m.triangles = {0, 1, 3, 0, 3, 2};
  m.RecalculateBounds();
  return m;
}

class MeshTest : public yarv::testing::ClientTest {};

TEST_F(MeshTest, PayloadRoundTripsWithBounds) {
  const Mesh q = Quad();
  std::string error;
  auto back = DecodeMesh(EncodeMesh(q), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->vertices, q.vertices);
  EXPECT_EQ(back->triangles, q.triangles);
  EXPECT_EQ(back->normals, q.normals);
  EXPECT_EQ(back->tangents, q.tangents);
  EXPECT_EQ(back->uv, q.uv);
  // A box holds its centre and half sizes: x from 0 to 2 gives centre 1 and extent 1, y from 0 to
  // 1 gives 0.5 and 0.5.
  EXPECT_EQ(back->bounds(), (Box{{1, 0.5f, 0}, {1, 0.5f, 0}}));

  // Normals, tangents and texture coordinates are optional: a mesh without them is sound, and they
  // come back empty rather than filled in.
  Mesh bare;
  bare.vertices = q.vertices;
  bare.triangles = q.triangles;
  back = DecodeMesh(EncodeMesh(bare), error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(back->normals.empty() && back->tangents.empty() && back->uv.empty());
}

TEST_F(MeshTest, UnsoundPayloadsAreRefusedWithTheReason) {
  // One way to spoil a sound quad, with the words its refusal must contain. The lambdas capture
  // nothing, so they convert to plain function pointers.
  struct Case {
    const char* why;
    void (*spoil)(Mesh&);
  };
  // Index 4 is the first one past the quad's four vertices, and -1 covers the lower end of the
  // range.
  const Case cases[] = {
      {"an index lies outside the vertices", [](Mesh& m) { m.triangles[4] = 4; }},
      {"an index lies outside the vertices", [](Mesh& m) { m.triangles[0] = -1; }},
      {"the index count is not a multiple of 3", [](Mesh& m) { m.triangles.pop_back(); }},
      {"the normals differ in count", [](Mesh& m) { m.normals.pop_back(); }},
      {"the tangents differ in count", [](Mesh& m) { m.tangents.push_back({}); }},
      {"the texture coordinates differ in count", [](Mesh& m) { m.uv.pop_back(); }},
      {"a vertex is not finite", [](Mesh& m) { m.vertices[1].y = std::numeric_limits<float>::infinity(); }},
      {"a normal is not finite", [](Mesh& m) { m.normals[2].x = std::numeric_limits<float>::quiet_NaN(); }},
  };
  for (const Case& c : cases) {
    // A fresh quad for each case keeps the faults from adding up, so the reason found belongs to
    // this case alone.
    Mesh m = Quad();
    c.spoil(m);
    EXPECT_NE(m.Validate().find(c.why), std::string::npos) << m.Validate();
    // Attribute counts that differ from the vertices cannot even be framed as a sound payload.
    std::string error;
    EXPECT_FALSE(DecodeMesh(EncodeMesh(m), error)) << c.why;
    EXPECT_FALSE(error.empty());
  }

  const std::string good = EncodeMesh(Quad());
  // In turn: nothing at all, a payload cut at 19 bytes, one that lacks its last byte, one with a
  // byte too many, and one whose first four bytes are wrong.
  for (const std::string& bytes : {std::string(), good.substr(0, 19), good.substr(0, good.size() - 1), good + "x",
                                   std::string("XMSH") + good.substr(4)}) {
    std::string error;
    EXPECT_FALSE(DecodeMesh(bytes, error));
    EXPECT_FALSE(error.empty());
  }
  // Counts far beyond the payload are refused before anything is allocated.
  std::string huge = good;
  const uint32_t many = 0xFFFFFFFFu;
  // Overwrites the four bytes at offset 8 with the largest 32-bit count. The exact message is
  // checked below, since a mere refusal could also come from the payload being too short for that
  // count.
  std::memcpy(huge.data() + 8, &many, 4);
  std::string error;
  EXPECT_FALSE(DecodeMesh(huge, error));
  EXPECT_EQ(error, "the mesh is too large");
}

TEST_F(MeshTest, PackerWritesMeshesAndRefusesUnsoundSources) {
  namespace fs = std::filesystem;
  // The source tree has one folder, props, with a bundle.json and one mesh. It must give one
  // bundle with one asset, so bundle.json itself is not packed as an asset.
  const fs::path src = fs::path(E().RootFolder()) / "src";
  fs::create_directories(src / "props");
  std::string error;
  ASSERT_TRUE(Paths::WriteAllBytesAtomic((src / "props" / "bundle.json").string(), "{}", error));
  ASSERT_TRUE(Paths::WriteAllBytesAtomic((src / "props" / "Rock.mesh.json").string(),
                                         R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,2],
                                             "uv": [0,0, 1,0, 0,1]})",
                                         error));
  std::vector<PackedBundle> bundles;
  ASSERT_TRUE(AssetPacker::ReadSourceFolder(src.string(), bundles, error)) << error;
  ASSERT_EQ(bundles.size(), 1u);
  ASSERT_EQ(bundles[0].assets.size(), 1u);
  const PackedAsset& a = bundles[0].assets[0];
  EXPECT_EQ(a.name, "Rock");
  EXPECT_EQ(a.type, "Mesh");
  // Reading the packed payload back through the type registry checks that the packer and the
  // loader agree on both the type name and the format.
  auto asset = AssetTypes::Read(a.type, AssetSource{a.name, a.payload}, error);
  ASSERT_TRUE(asset) << error;
  auto mesh = std::dynamic_pointer_cast<Mesh>(asset);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->Name(), "Rock");
  // The six numbers in the source are taken in pairs, giving one coordinate for each of the three
  // vertices.
  EXPECT_EQ(mesh->uv.size(), 3u);

  // The same file now names vertex 3 where only 0 to 2 exist. Packing has to fail with the reason
  // that mesh validation gives.
  ASSERT_TRUE(Paths::WriteAllBytesAtomic((src / "props" / "Rock.mesh.json").string(),
                                         R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,3]})", error));
  bundles.clear();
  EXPECT_FALSE(AssetPacker::ReadSourceFolder(src.string(), bundles, error));
  EXPECT_NE(error.find("an index lies outside the vertices"), std::string::npos) << error;
}

TEST_F(MeshTest, ComponentsComeFromTemplatesAndCopies) {
  std::string error;
  // The collider has no fields and the filter's path leads nowhere; the components listed must
  // still all be created, with the rigid body's values applied.
  auto tpl = ObjectTemplate::FromJson("Tpl", R"({"name": "Crate", "components": [
      {"type": "MeshFilter", "fields": {"mesh": "Meshes/none"}},
      {"type": "MeshCollider"},
      {"type": "Rigidbody", "fields": {"mass": 4, "isKinematic": true}}]})",
                                      error);
  ASSERT_TRUE(tpl) << error;
  SceneObject* crate = Instantiate(*tpl);
  ASSERT_TRUE(crate);
  auto* filter = crate->GetComponent<MeshFilter>();
  ASSERT_TRUE(filter);
  // A path that names no mesh leaves the filter empty, with an error.
  EXPECT_FALSE(filter->sharedMesh);
  EXPECT_FALSE(Errors().empty());
  auto* body = crate->GetComponent<Rigidbody>();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->mass, 4);
  EXPECT_TRUE(body->isKinematic);

  filter->sharedMesh = std::make_shared<Mesh>(Cube());
  body->velocity = {1, 2, 3};
  SceneObject* copy = E().Instantiate(*crate);
  // Compares the pointers, not the contents: a copied object shares the mesh asset of its
  // original.
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, filter->sharedMesh);
  ASSERT_TRUE(copy->GetComponent<MeshCollider>());
  // The velocity was set after instantiation, so the copy takes the body's current state and not
  // the template's fields.
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->velocity, (Vec3{1, 2, 3}));
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->mass, 4);

  // A mass of 0 passes when the template is parsed and is reported only when it is instantiated.
  // The log is cleared in between because the missing mesh above has already left an error there.
  auto bad = ObjectTemplate::FromJson("Bad", R"({"components": [{"type": "Rigidbody", "fields": {"mass": 0}}]})", error);
  ASSERT_TRUE(bad);
  ClearLog();
  Instantiate(*bad);
  ASSERT_FALSE(Errors().empty());
  EXPECT_NE(Errors().back().find("mass"), std::string::npos) << Errors().back();
}

TEST_F(MeshTest, RigidBodyPointVelocityAndImpulses) {
  SceneObject* o = E().CreateObject("Body");
  o->GetTransform()->SetPosition({1, 0, 0});
  auto* body = o->AddComponent<Rigidbody>();
  body->mass = 2;
  body->velocity = {1, 0, 0};
  // With w = (0, 0, 1) and r = (0, 1, 0) the cross product is (-1, 0, 0), which cancels the
  // velocity (1, 0, 0) exactly; a wrong sign would give 2 instead of 0.
  body->angularVelocity = {0, 0, 1};
  EXPECT_EQ(body->WorldCenterOfMass(), (Vec3{1, 0, 0}));
  // v + w x r with r = (0, 1, 0) from the centre.
  EXPECT_EQ(body->GetPointVelocity({1, 1, 0}), (Vec3{0, 0, 0}));

  // A mesh collider moves the centre of mass to its mesh's centre.
  Mesh offset = Cube();
  for (Vec3& v : offset.vertices) v = v + Vec3{0, 2, 0};
  // Cube() has already calculated the bounds, so the moved vertices need a new calculation before
  // the centre follows them.
  offset.RecalculateBounds();
  o->AddComponent<MeshCollider>()->sharedMesh = std::make_shared<Mesh>(offset);
  // The mesh's centre (0, 2, 0) is added to the object's position (1, 0, 0).
  EXPECT_EQ(body->WorldCenterOfMass(), (Vec3{1, 2, 0}));

  // An impulse changes the velocity by force over mass: 4 / 2 adds 2 to the 1 already there. The
  // kinematic body below ignores the same call and does not count it either.
  body->AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(body->velocity, (Vec3{3, 0, 0}));
  EXPECT_EQ(body->ForceCount(), 1);
  body->isKinematic = true;
  body->AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(body->velocity, (Vec3{3, 0, 0}));
  EXPECT_EQ(body->ForceCount(), 1);
}

// Accepts the object message "Hit" and keeps its value as text. The value must hold an int, since
// any_cast throws for another type.
class Listener : public Component, public MessageReceiver {
 public:
  std::vector<std::string> got;
  bool OnMessage(const std::string&, const std::string&) override { return false; }
  bool OnObjectMessage(const std::string& method, const std::any& value) override {
    // Returning false means not handled, and SendMessage leaves this receiver out of its count.
    if (method != "Hit") return false;
    got.push_back(std::to_string(std::any_cast<int>(value)));
    return true;
  }
};

TEST_F(MeshTest, SendMessageNeedsNoReceiver) {
  SceneObject* o = E().CreateObject("Target");
  // With no receiver the result is 0 and, as the last check of the test shows, no error is logged.
  EXPECT_EQ(SendMessage(*o, "Hit", 1), 0);
  auto* a = o->AddComponent<Listener>();
  auto* b = o->AddComponent<Listener>();
  // Both listeners on the object get the message; the first one handling it does not end the
  // delivery.
  EXPECT_EQ(SendMessage(*o, "Hit", 7), 2);
  EXPECT_EQ(SendMessage(*o, "Other", 7), 0);
  EXPECT_EQ(a->got, std::vector<std::string>{"7"});
  EXPECT_EQ(b->got, std::vector<std::string>{"7"});
  EXPECT_TRUE(Errors().empty());
}

TEST_F(MeshTest, MainCameraRaysHitMeshColliderBounds) {
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject* camObj = E().CreateObject("Cam");
  auto* cam = camObj->AddComponent<Camera>();
  // An active camera component is not enough: the main camera is found by its object's tag.
  EXPECT_EQ(Camera::Main(), nullptr);  // not tagged
  camObj->SetTag("MainCamera");
  ASSERT_EQ(Camera::Main(), cam);
  camObj->GetTransform()->SetPosition({0, 0, -10});

  // The middle of the screen maps to the camera's own forward direction, so the ray starts at z =
  // -10 and runs along +z through the origin.
  const Ray centre = cam->ScreenPointToRay({cam->PixelWidth() / 2, cam->PixelHeight() / 2, 0});
  EXPECT_EQ(centre.origin, (Vec3{0, 0, -10}));
  EXPECT_NEAR(centre.direction.z, 1, 1e-6);

  SceneObject* box = E().CreateObject("Box");
  auto* collider = box->AddComponent<MeshCollider>();
  // Without a mesh nothing hits it.
  EXPECT_FALSE(Physics::Raycast(centre.origin, centre.direction, 100));
  collider->sharedMesh = std::make_shared<Mesh>(Cube());
  // The scale makes the cube span -1 to 1, so its near face is 10 - 1 = 9 away from the camera.
  box->GetTransform()->SetLocalScale({2, 2, 2});
  auto hit = Physics::Raycast(centre.origin, centre.direction, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9, 1e-5);
  EXPECT_EQ(hit->collider.get(), collider);
  // Rotated a quarter turn about y, the box still spans [-1, 1]; moved away, it is missed.
  box->GetTransform()->SetRotation(Quat::Euler({0, 45, 0}));
  hit = Physics::Raycast(centre.origin, centre.direction, 100);
  ASSERT_TRUE(hit);
  // Turned by 45 degrees about y, the box reaches sqrt(2) from its centre towards the camera, so
  // the hit comes at about 8.586.
  EXPECT_NEAR(hit->distance, 10 - std::sqrt(2.0f), 1e-4);
  // Around x = 5 the box begins at about 3.586, well clear of the ray at x = 0.
  box->GetTransform()->SetPosition({5, 0, 0});
  EXPECT_FALSE(Physics::Raycast(centre.origin, centre.direction, 100));
  EXPECT_TRUE(Physics::RaycastAll(centre.origin, centre.direction, 100).empty());
}

}  // namespace
}  // namespace engine
