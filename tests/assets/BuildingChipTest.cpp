// Building chipping through the effect manager: the cut-plane template, the split budget, the
// release to physics, the smoke effect and the rebuild.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/CommonEffectManager.h"
#include "assets/ShatterTool.h"
#include "assets/UvMapper.h"
#include "engine/Mesh.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/assets/MeshFixture.h"

namespace yarv {
namespace {

using engine::JsonValue;
using engine::PackedAsset;
using engine::Vec3;
using Root = ShatterTool::ShatteredObjectRoot;

constexpr const char* kCutPlane = "fx/cutplane:CutPlane";

class BuildingChipTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // Two points and three rotations: the planes x = 0 and z = 0 of the template's space.
    const JsonValue plane = {
        {"components",
         {{{"type", "ShatterPlane"},
           {"fields",
            {{"planePoints", {{0, 0, 0}, {0, 0, 0}}},
             {"planeNormals", {{0, 0.70710678, 0, 0.70710678}, {0, 0, 0, 1}, {0.70710678, 0, 0, 0.70710678}}}}}}}}};
    std::vector<engine::PackedBundle> bundles = {
        Bundle("fx/cutplane", {}, {PackedAsset::Template("CutPlane", plane)}),
        Bundle("fx/bare", {}, {PackedAsset::Template("Bare", JsonValue::object())})};
    // Every path in the smoke list is packed with an empty template, so whichever one a chip picks
    // can be loaded.
    for (const std::string& path : CommonEffectManager::ms_shatterSmoke) {
      std::string bundle, asset;
      ASSERT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset));
      bundles.push_back(Bundle(bundle, {}, {PackedAsset::Template(asset, JsonValue::object())}));
    }
    Pack(bundles);
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    m = CommonEffectManager::Instance();
    // A fixed seed makes the random cuts, and with them the number of pieces, the same on every
    // run.
    engine::Random::Shared().Seed(7);
  }
  // Creates a building with only a mesh filter and a collider over one shared mesh. A Rigidbody or
  // UvMapper found on it later was therefore added by the chipping.
  engine::SceneObject* House(const std::string& tag, Vec3 at = {}) {
    engine::SceneObject* o = E().CreateObject("House");
    o->SetTag(tag);
    o->GetTransform()->SetPosition(at);
    auto mesh = std::make_shared<engine::Mesh>(testing::UnitCube());
    o->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    o->AddComponent<engine::MeshCollider>()->sharedMesh = mesh;
    return o;
  }
  // Returns the group for this building without its first entry, which isn't a piece. The
  // references are copied, so a test can keep them and see them turn false when the pieces are
  // destroyed.
  static std::vector<engine::Ref<engine::SceneObject>> Pieces(int32_t id) {
    auto& groups = Root::Instance()->roots;
    auto it = groups.find(id);
    // An empty group has to be caught here, since begin() + 1 would step past its end.
    if (it == groups.end() || it->second.empty()) return {};
    return {it->second.begin() + 1, it->second.end()};
  }
  CommonEffectManager* m = nullptr;
};

TEST_F(BuildingChipTest, OnlyTaggedBuildingsAmongTheExaminedCollidersAreChipped) {
  engine::SceneObject* rock = E().CreateObject("Rock");
  rock->AddComponent<engine::Collider>();
  EXPECT_FALSE(m->WappedChipOffBuildAround({0, 0, 0}, 1, -1, kCutPlane, 2, 4, 5)) << "untagged only";
  EXPECT_FALSE(m->WappedChipOffBuildAround({50, 0, 0}, 1, -1, kCutPlane, 2, 4, 5)) << "nothing there";
  engine::SceneObject* house = House(CommonEffectManager::kDestructibleTag);
  // The rock was created first and takes the single place examined, so the house at the same spot
  // is missed. With a limit of 4 the same call finds it.
  EXPECT_FALSE(m->WappedChipOffBuildAround({0, 0, 0}, 1, -1, kCutPlane, 2, 0, 5))
      << "below 1 only the first collider is examined";
  EXPECT_EQ(m->EffectCount(), 0) << "no smoke";
  // A search that chips nothing must not record a budget either.
  EXPECT_FALSE(m->ChipOffBudget(house->InstanceId()));
  EXPECT_TRUE(m->WappedChipOffBuildAround({0, 0, 0}, 1, -1, kCutPlane, 2, 4, 5));
}

TEST_F(BuildingChipTest, DestructibleBuildingIsCutReleasedAndRebuiltWithOneSmoke) {
  engine::SceneObject* house = House(CommonEffectManager::kDestructibleTag, {5, 0, 0});
  const int32_t id = house->InstanceId();
  ASSERT_TRUE(m->WappedChipOffBuildAround({5, 0, 0}, 1, -1, kCutPlane, 2, 4, 5));
  // The budget is recorded at once and still whole: the call only prepares the cut, and the
  // splitting happens in the next pass.
  EXPECT_EQ(m->ChipOffBudget(id), 5);
  EXPECT_EQ(m->EffectCount(), 1) << "one smoke";
  engine::SceneObject* smoke = m->GetEffect(0);
  ASSERT_TRUE(smoke);
  EXPECT_EQ(smoke->GetTransform()->Position(), (Vec3{5, 0, 0}));
  EXPECT_NE(smoke->Name().find("Sence_General_Fangwudaota_"), std::string::npos);
  auto* body = house->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(body && house->GetComponent<UvMapper>());
  EXPECT_TRUE(body->isKinematic);

  Step();
  EXPECT_FALSE(E().Find("CutPlane")) << "the cut-plane instance is gone once read";
  const auto pieces = Pieces(id);
  // The first plane makes two pieces of the cube and the second halves both, which gives four. The
  // template's planes are moved to the building, as it stands at x = 5 and not at the origin.
  ASSERT_EQ(pieces.size(), 4u) << "two planes through the building's position (the shorter list)";
  for (const auto& p : pieces) {
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Tag(), CommonEffectManager::kDestroiedTag);
    EXPECT_FALSE(p->GetComponent<engine::Rigidbody>()->isKinematic) << "released to physics";
  }
  EXPECT_FALSE(house->ActiveSelf());

  // The 2 passed to the chip call is the delay in seconds before the rebuild. With the pass above,
  // 100 passes of 0.02 s only reach that limit; the two that follow go beyond it.
  Step(99);  // 1.98 s
  EXPECT_TRUE(pieces[0]);
  Step(2);
  // The references copied earlier now read as false, which shows that the pieces were destroyed
  // and not just hidden.
  for (const auto& p : pieces) EXPECT_FALSE(p);
  EXPECT_TRUE(house->ActiveSelf()) << "rebuilt";
  EXPECT_EQ(m->EffectCount(), 0) << "the smoke went back with the rebuild";
}

TEST_F(BuildingChipTest, PiecesAreCutAgainWhileTheBudgetLasts) {
  // A budget of 1: the first split spends it, releases the pieces and queues nothing more.
  engine::SceneObject* piece = House(CommonEffectManager::kDestroiedTag);
  const int32_t id = piece->InstanceId();
  // The template path is empty, yet a building with this tag is still split: its cut doesn't come
  // from a template.
  m->TryChipOffBuilding(piece, 1, "");
  Step();
  auto pieces = Pieces(id);
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_EQ(m->ChipOffBudget(id), 0);
  for (const auto& p : pieces) {
    EXPECT_FALSE(p->GetComponent<engine::Rigidbody>()->isKinematic);
    // An empty plane cache means that no further cut is waiting. The unchanged piece count after
    // three more passes confirms it.
    EXPECT_TRUE(p->GetComponent<ShatterTool>()->m_cachedShatterPlane.empty());
  }
  Step(3);
  EXPECT_EQ(Pieces(id).size(), pieces.size());

  // A budget of 3 over two pieces: only the first is cut again, then its first piece.
  engine::SceneObject* other = House(CommonEffectManager::kDestroiedTag);
  const int32_t second = other->InstanceId();
  m->TryChipOffBuilding(other, 3, "");
  Step();
  pieces = Pieces(second);
  ASSERT_EQ(pieces.size(), 2u);
  // The first split takes the budget from 3 to 2. The first piece stays kinematic with a plane
  // cached for its own cut, while the second has none.
  EXPECT_EQ(m->ChipOffBudget(second), 2);
  EXPECT_FALSE(pieces[0]->GetComponent<ShatterTool>()->m_cachedShatterPlane.empty());
  EXPECT_TRUE(pieces[1]->GetComponent<ShatterTool>()->m_cachedShatterPlane.empty());
  EXPECT_TRUE(pieces[0]->GetComponent<engine::Rigidbody>()->isKinematic);
  // Each further split costs one, from 2 to 1 to 0, and once the budget is spent the remaining
  // pieces are released to physics.
  Step(3);
  EXPECT_EQ(m->ChipOffBudget(second), 0);
  for (const auto& p : Pieces(second)) {
    // A listed reference may be empty by now, so only live pieces are checked.
    if (p) {
      EXPECT_FALSE(p->GetComponent<engine::Rigidbody>()->isKinematic);
    }
  }

  // Tags other than the two only record the budget.
  engine::SceneObject* shed = House("Building");
  // The valid cut-plane path makes no difference for this tag: the budget stays at 2 and no pieces
  // appear.
  m->TryChipOffBuilding(shed, 2, kCutPlane);
  Step();
  EXPECT_EQ(m->ChipOffBudget(shed->InstanceId()), 2);
  EXPECT_TRUE(Pieces(shed->InstanceId()).empty());
}

TEST_F(BuildingChipTest, RandomChipNeedsAnIntactBuildingWithATool) {
  engine::SceneObject* bare = House(CommonEffectManager::kDestructibleTag);
  m->TryRandomChipOffBuilding(bare, 2);
  EXPECT_FALSE(m->ChipOffBudget(bare->InstanceId())) << "no shatter tool";
  engine::SceneObject* house = House(CommonEffectManager::kDestructibleTag);
  // The random path doesn't add a tool itself. With one present, a single split gives two pieces
  // and lowers the budget from 2 to 1.
  house->AddComponent<ShatterTool>();
  m->TryRandomChipOffBuilding(house, 2);
  Step();
  EXPECT_EQ(Pieces(house->InstanceId()).size(), 2u);
  EXPECT_EQ(m->ChipOffBudget(house->InstanceId()), 1);
  // A cut-plane template without planes stops quietly.
  engine::SceneObject* plain = House(CommonEffectManager::kDestructibleTag);
  // This template loads but has no components, so there is nothing to cut with and the building
  // stays active and whole.
  m->TryChipOffBuilding(plain, 2, "fx/bare:Bare");
  Step();
  EXPECT_TRUE(plain->ActiveSelf());
  EXPECT_TRUE(Pieces(plain->InstanceId()).empty());
}

}  // namespace
}  // namespace yarv
