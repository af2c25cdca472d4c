/*
 * Builds small in-memory models, parts, effects and signed Lua tables, then dresses the models and
 * checks what changed. Item ids passed to FittingRoom, UIComponents or ChangeActorSpecModel lead
 * to table rows whose paths pair a node of the model with the part that takes its place. Loaded
 * bundle paths are recorded so that their references can be given back later. The room and the
 * list of attached effects are shared state, so the order of calls inside a test matters. Two more
 * fixtures check the sample bundles and the timed fading of AutoHideAndRecover.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <cmath>
#include <string>
#include <vector>

#include "assets/AutoHideAndRecover.h"
#include "assets/GameInitSettingManager.h"
#include "assets/ResourceLoadManager.h"
#include "engine/Animation.h"
#include "engine/Paths.h"
#include "engine/lua/LuaEnv.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "engine/Renderer.h"
#include "fightview/HeroBattleController.h"
#include "frame/CoroutineTool.h"
#include "frame/YarvFitCamera.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/frame/XLuaTest.h"
#include "ui/ChangeActorSpecModel.h"
#include "ui/FittingRoom.h"
#include "ui/UIComponents.h"
#include "ui/widgets/paging/NewRotateModel.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using engine::JsonValue;
using engine::PackedAsset;
using YarvGame::ChangeActorSpecModel;
using YarvGame::FittingRoom;

// Children as a vector: a one-element brace list into a JsonValue parameter is the element
// itself under some compilers and a one-element array under others.
JsonValue Node(std::string name, std::vector<JsonValue> children = {}) {
  return JsonValue{{"name", std::move(name)}, {"children", std::move(children)}};
}

// A character model: the bones of the blade holders and sockets (optional), the pelvis effect
// bone with an old effect, and a body of three replaceable parts.
JsonValue Model(const std::string& name, bool holders) {
  std::vector<JsonValue> m01;
  // With holders, the middle node gets an inner node of the same name carrying the two "_a"
  // points, so the path to them contains qigang_M01 twice. Without them a model has the "_b"
  // sockets but nowhere to move them.
  if (holders) m01.push_back(Node("qigang_M01", {Node("PointQigangL_a"), Node("PointQigangR_a")}));
  m01.push_back(Node("qigang_L01", {Node("daoqiao_L01", {Node("lagan_L01", {Node("PointQigangL_b")})})}));
  m01.push_back(Node("qigang_R01", {Node("daoqiao_R01", {Node("lagan_R01", {Node("PointQigangR_b")})})}));
  JsonValue spine = Node("Bip001 Spine", {Node("qigang_M01", m01)});
  JsonValue pelvis = Node("Bip001 Pelvis", {Node("Bone028", {Node("OldFx")}), spine});
  // The body parts start with capitals while the packed arm and chest parts are lower case. A
  // child's name therefore tells whether it was swapped: Arm_L01 is the original and arm_l01 the
  // replacement.
  return Node(name, {Node("Bip001", {pelvis}), Node("Body", {Node("Arm_L01"), Node("Arm_R01"), Node("Chest")})});
}

// Fixture that replaces the game's tables and bundles with minimal ones. Tests either dress a
// loose model from Instance() and pass their own record list, or go through Room(), which keeps
// the list itself.
class FittingRoomTest : public AssetsTest {
 protected:
  // The order counts: the key, the bundle opener and the scripts must be in place before
  // XLuaManager is first asked for, and the bundles must be packed before the asset manager
  // starts.
  void SetUp() override {
    AssetsTest::SetUp();
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    // The opener reads m_scripts when it is called, so scripts added after this assignment are
    // still found. It holds the fixture's pointer, which is why TearDown clears it.
    XLuaManager::BundleOpener = [this](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(m_scripts);
    };
    Script("LuaInit", "");
    // The 31 rows are single items and the 22 rows hold the arms they get as partners. The 32 to
    // 36 rows are pairs that share a SuitID, of which 599 has no suit row. The last row names a
    // part that is not packed and a node the model lacks. The trailing ";;" checks that empty path
    // entries are ignored.
    Script("luasettings_itemtemplateset",
           "return { [31000001] = { ID = 31000001, SubType = 201, ModelPath = 'Body/Chest:parts/chest_a' },"
           " [31000002] = { ID = 31000002, SubType = 100, ModelPath = 'Body/Chest:parts/chest_a;;' },"
           " [22000001] = { ID = 22000001, ModelPath = 'Body/Arm_L01:parts/arm_l01' },"
           " [22010001] = { ID = 22010001, ModelPath = 'Body/Arm_R01:parts/arm_r01' },"
           " [32000001] = { ID = 32000001, SuitID = 501, ModelPath = 'Body/Arm_L01:parts/arm_l01' },"
           " [32000002] = { ID = 32000002, SuitID = 501, ModelPath = 'Body/Arm_R01:parts/arm_r01' },"
           " [33000001] = { ID = 33000001, SuitID = 502 }, [33000002] = { ID = 33000002, SuitID = 502 },"
           " [34000001] = { ID = 34000001, SuitID = 503 }, [34000002] = { ID = 34000002, SuitID = 503 },"
           " [35000001] = { ID = 35000001, SuitID = 599 }, [35000002] = { ID = 35000002, SuitID = 599 },"
           " [36000001] = { ID = 36000001, SuitID = 504 }, [36000002] = { ID = 36000002, SuitID = 504 },"
           " [37000001] = { ID = 37000001, ModelPath = 'Body/Chest:parts/missing;Nope/Part:parts/chest_a' } }");
    // One suit for each effect type, plus 504, whose effect is not packed so that its load fails.
    // Suits 503 and 504 have no ModelPath and so bring an effect without parts of their own.
    Script("luasettings_itemsuit",
           "return { [501] = { ID = 501, ModelPath = 'Body/Chest:parts/chest_suit', EffectType = 1, EffectName = 'wing' },"
           " [502] = { ID = 502, ModelPath = 'Body/Arm_L01:parts/Arm_L01;Body/Arm_R01:parts/Arm_R01', EffectType = 2,"
           " EffectName = 'glow' },"
           " [503] = { ID = 503, EffectType = 3, EffectName = 'wing' },"
           " [504] = { ID = 504, EffectType = 3, EffectName = 'missing' } }");
    Script("luasettings_cards", "return { [1001] = { ID = 1001, ModelPath = 'PlainModel' } }");
    ASSERT_TRUE(XLuaManager::Instance());
    CoroutineTool::Instance();
    GameInitSettingManager::m_initSetting = GameInitSettingManager::CInitSetting{};
    // Suit effects are on by default here; the test that wants them off sets this flag again after
    // SetUp.
    GameInitSettingManager::m_initSetting->m_noSpeEqupEffect = false;

    // One bundle per part, holding a single bare node. The same name serves as the end of the
    // bundle path and as the template name, so the swapped-in child can be recognised by it.
    auto part = [](const std::string& name) { return Bundle("parts/" + name, {}, {PackedAsset::Template(name, Node(name))}); };
    auto fx = [](const std::string& name) {
      std::string bundle = "effects/" + name;
      // Only the bundle name is lowered: "glow_L" is packed as "effects/glow_l" but its template
      // stays "glow_L". The cast to unsigned char is needed because std::tolower is undefined for
      // negative char values.
      for (char& c : bundle) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return Bundle(bundle, {}, {PackedAsset::Template(name, Node(name))});
    };
    Pack({Bundle("ui/fittingroom", {}, {PackedAsset::Template("FittingRoom", Node("FittingRoom", {Node("Anchor"), Node("Camera")}))}),
          Bundle("actors/displaymodel", {}, {PackedAsset::Template("DisplayModel", Model("DisplayModel", true))}),
          Bundle("actors/plainmodel", {}, {PackedAsset::Template("PlainModel", Model("PlainModel", false))}),
          part("chest_a"), part("chest_suit"), part("arm_l01"), part("arm_r01"), fx("wing_02"), fx("wing"), fx("glow_L"),
          fx("glow_R")});
    StartManager();
    YarvGame::ResourceLoadManager::Instance();
    m_image = E().CreateObject("image")->AddComponent<engine::RawImage>();
  }
  // The opener and the settings are static and would outlive the test. The opener in particular
  // would keep a pointer to a destroyed fixture.
  void TearDown() override {
    XLuaManager::BundleOpener = nullptr;
    GameInitSettingManager::m_initSetting.reset();
    AssetsTest::TearDown();
  }
  // Signs the chunk with the test key, which has to match the PUBLIC_KEY set in SetUp.
  void Script(const std::string& name, std::string_view chunk) { m_scripts.emplace_back(name, Signed(chunk)); }

  // SetUp does not touch the room, because one test expects Inited() to be still false after calls
  // without a usable image.
  FittingRoom* Room() { return FittingRoom::Instance(); }
  // Null when no DisplayModel stands directly under the actor root, so tests assert on it before
  // going on.
  engine::Transform* Display() { return Room()->mActorRoot->Find("DisplayModel"); }
  // Names in child order. The model must have a "Body" node, as the result of Find is used
  // unchecked.
  std::vector<std::string> BodyParts(engine::Transform* model) {
    std::vector<std::string> names;
    engine::Transform* body = model->Find("Body");
    for (size_t i = 0; i < body->ChildCount(); ++i) names.push_back(body->Child(i)->Object()->Name());
    return names;
  }
  // A bundle without a unit counts as 0, so a result of 0 covers both a bundle that was never
  // loaded and one that has been released.
  int Refs(const std::string& bundle) {
    auto unit = AssetBundleManager::GetInstance()->GetUnit(bundle);
    return unit ? unit->m_refCnt : 0;
  }
  // A fresh model instance outside the display.
  engine::Transform* Instance(const std::string& bundle, const std::string& asset) {
    // Null when the load does not give a scene object. This load bypasses the room, so the model's
    // own bundle does not appear in m_loadAssetBundleList.
    auto obj = YarvGame::ResourceLoadManager::Instance()->LoadResource(bundle, asset, true, "").As<engine::SceneObject>();
    return obj ? obj->GetTransform() : nullptr;
  }

  IXLuaScriptBundle::TextAssets m_scripts;
  engine::RawImage* m_image = nullptr;
};

TEST_F(FittingRoomTest, TheStageRendersIntoItsTextureFarBelowTheScene) {
  FittingRoom* room = Room();
  ASSERT_TRUE(room->Stage());
  EXPECT_EQ(room->Stage()->GetTransform()->LocalPosition(), (engine::Vec3{0, -5000, 0}));
  EXPECT_TRUE(room->Stage()->KeptAcrossScenes());
  ASSERT_TRUE(room->mCamera);
  ASSERT_TRUE(room->Texture());
  EXPECT_EQ(room->mCamera->targetTexture, room->Texture());
  EXPECT_EQ(room->Texture()->width, 431);
  EXPECT_EQ(room->Texture()->height, 642);
  EXPECT_EQ(room->Texture()->depth, 24);
  EXPECT_TRUE(room->mCamera->Object()->GetComponent<YarvFitCamera>());
  EXPECT_FALSE(ErrorContains("FittingRoom"));
}

TEST_F(FittingRoomTest, ASingleItemIsDressedWithItsDefaultPartner) {
  // Item 31000001 has SubType 201 and gets the left arm of row 22000001; item 31000002 has SubType
  // 100 and gets the right arm of row 22010001. The item's own part comes first in the records.
  const struct {
    int32_t item;
    std::vector<std::string> records;
  } cases[] = {{31000001, {"parts/chest_a", "parts/arm_l01"}}, {31000002, {"parts/chest_a", "parts/arm_r01"}}};
  for (const auto& c : cases) {
    // A new model for each case, since the first one has already lost its Body/Chest and could not
    // take the second chest.
    engine::Transform* model = Instance("actors/displaymodel", "DisplayModel");
    std::vector<std::string> records;
    ChangeActorSpecModel::ImplementRefreshSpecModel(model, {c.item}, records, 1);
    EXPECT_EQ(records, c.records) << c.item;
    // Still three parts: a new part replaces the old one instead of being added beside it.
    EXPECT_EQ(BodyParts(model).size(), 3u);
    EXPECT_FALSE(model->Find("Body/Chest")) << c.item;
    EXPECT_TRUE(model->Find("Body/chest_a")) << c.item;
  }
}

TEST_F(FittingRoomTest, ASuitSwapsTheItemPartsThenItsOwnAndFliesWithItsEffect) {
  // The numbers after the two items are x, y, z and the pose. Pose 3 is the flying one, for which
  // the suit's effect "wing" is loaded as "wing_02".
  Room()->AddSpeEquipModel(m_image, 32000001, 32000002, 0, 2, 0, 3);
  engine::Transform* model = Display();
  ASSERT_TRUE(model);
  EXPECT_THAT(Room()->m_loadAssetBundleList,
              ElementsAre("parts/arm_l01", "parts/arm_r01", "parts/chest_suit", "effects/wing_02"));
  EXPECT_THAT(BodyParts(model), ::testing::UnorderedElementsAre("arm_l01", "arm_r01", "chest_suit"));
  engine::Transform* bone = model->Find("Bip001/Bip001 Pelvis/Bone028");
  ASSERT_EQ(bone->ChildCount(), 1u);  // the old effect cleared
  engine::Transform* fx = bone->Child(0);
  EXPECT_EQ(fx->Object()->Name(), "wing_02");
  // The angle reads back in the range 0 to 360, so a turn of -168.85 degrees appears as 191.15.
  EXPECT_NEAR(fx->LocalRotation().EulerAngles().y, 360 - 168.85f, 1e-3);
  EXPECT_EQ(fx->LocalScale(), (engine::Vec3{0.1f, 0.1f, 0.1f}));
  EXPECT_FLOAT_EQ(model->LocalPosition().y, 2);
  EXPECT_EQ(m_image->renderTexture, Room()->Texture());
  auto* rotate = m_image->Object()->GetComponent<NewRotateModel>();
  ASSERT_TRUE(rotate);
  EXPECT_EQ(rotate->Model(), model);
}

// The effect list is shared by the calls and grows through this test: empty after type 1, two
// after type 2, three after type 3. Putting the cases in another order would change the expected
// sizes and indexes.
TEST_F(FittingRoomTest, SuitEffectsByType) {
  // Type 1 outside the flying pose sets the jet effect of a fighting hero.
  engine::Transform* hero = Instance("actors/displaymodel", "DisplayModel");
  // The controller must be on the hero before the dressing, because the effect path is written
  // into it and nothing is attached to the model.
  auto* controller = hero->Object()->AddComponent<HeroBattleController>();
  std::vector<std::string> records;
  ChangeActorSpecModel::ImplementRefreshSpecModel(hero, {32000001, 32000002}, records, 1);
  EXPECT_EQ(controller->jetEffectLoadPath, "effects/wing");
  EXPECT_TRUE(ChangeActorSpecModel::effects().empty());

  // Type 2: a side effect beside each new part of the suit.
  engine::Transform* model = Instance("actors/displaymodel", "DisplayModel");
  // The comparison below covers the whole list, so no path of the first hero may remain in it.
  records.clear();
  ChangeActorSpecModel::ImplementRefreshSpecModel(model, {33000001, 33000002}, records, 1);
  // Each part is followed directly by its effect. The suit names only "glow"; the side is added to
  // it, giving glow_L for the left arm and glow_R for the right.
  EXPECT_THAT(records, ElementsAre("parts/Arm_L01", "effects/glow_L", "parts/Arm_R01", "effects/glow_R"));
  ASSERT_EQ(ChangeActorSpecModel::effects().size(), 2u);
  EXPECT_EQ(ChangeActorSpecModel::effects()[0]->GetTransform()->Parent(), model->Find("Body"));

  // Type 3: under the root bone; one that does not load is logged.
  engine::Transform* third = Instance("actors/displaymodel", "DisplayModel");
  ChangeActorSpecModel::ImplementRefreshSpecModel(third, {34000001, 34000002}, records, 1);
  ASSERT_EQ(ChangeActorSpecModel::effects().size(), 3u);
  EXPECT_EQ(ChangeActorSpecModel::effects()[2]->GetTransform()->Parent(), third->Find("Bip001"));
  ChangeActorSpecModel::ImplementRefreshSpecModel(third, {36000001, 36000002}, records, 1);
  EXPECT_TRUE(ErrorLogged("Load suiteffect error!!effects/missing"));

  ChangeActorSpecModel::ClearEffects();
  EXPECT_TRUE(ChangeActorSpecModel::effects().empty());
  // The list is expected to be empty at once, but the node is looked up only after a frame has
  // run.
  Step();
  EXPECT_FALSE(third->Find("Bip001/wing"));
}

TEST_F(FittingRoomTest, WithSuitEffectsOffPartsAreSwappedButNoEffectAttached) {
  GameInitSettingManager::m_initSetting->m_noSpeEqupEffect = true;
  engine::Transform* model = Instance("actors/displaymodel", "DisplayModel");
  std::vector<std::string> records;
  ChangeActorSpecModel::ImplementRefreshSpecModel(model, {33000001, 33000002}, records, 3);
  EXPECT_THAT(records, ElementsAre("parts/Arm_L01", "parts/Arm_R01"));
  // Pose 3 would normally empty Bone028 and put the wing there. With effects off the old child has
  // to survive, which the last check confirms.
  ChangeActorSpecModel::ImplementRefreshSpecModel(model, {32000001, 32000002}, records, 3);
  EXPECT_TRUE(ChangeActorSpecModel::effects().empty());
  EXPECT_TRUE(model->Find("Bip001/Bip001 Pelvis/Bone028/OldFx"));
}

TEST_F(FittingRoomTest, BladeSocketsMoveToTheirHoldersOrTheRodsHide) {
  engine::Transform* model = Instance("actors/displaymodel", "DisplayModel");
  engine::Transform* socket = model->Find(ChangeActorSpecModel::_bind_b_l_name);
  // A position other than zero, so that the reset to zero after the move can be seen.
  socket->SetLocalPosition({1, 2, 3});
  std::vector<std::string> records;
  // An empty item list swaps no parts but still runs the socket step, which keeps this test free
  // of table rows.
  ChangeActorSpecModel::ImplementRefreshSpecModel(model, {}, records, 1);
  EXPECT_EQ(socket->Parent(), model->Find(ChangeActorSpecModel::_bind_a_l_name));
  EXPECT_EQ(socket->LocalPosition(), engine::Vec3::Zero());
  EXPECT_EQ(model->Find(ChangeActorSpecModel::_bind_b_r_name), nullptr);  // moved away from the rod
  EXPECT_TRUE(model->Find(ChangeActorSpecModel::_lagan_l_name)->Object()->ActiveSelf());

  // The plain model has no "_a" holders, so its sockets have nowhere to go and both rods are
  // switched off instead.
  engine::Transform* plain = Instance("actors/plainmodel", "PlainModel");
  ChangeActorSpecModel::ImplementRefreshSpecModel(plain, {}, records, 1);
  EXPECT_FALSE(plain->Find(ChangeActorSpecModel::_lagan_l_name)->Object()->ActiveSelf());
  EXPECT_FALSE(plain->Find(ChangeActorSpecModel::_lagan_r_name)->Object()->ActiveSelf());
}

TEST_F(FittingRoomTest, ASuitWithoutARowLogsAndEndsTheDressing) {
  engine::Transform* model = Instance("actors/displaymodel", "DisplayModel");
  std::vector<std::string> records;
  // The two items exist and share SuitID 599, so it is the suit lookup that fails. The "_b" socket
  // still being at its old path shows that the later socket step did not run.
  ChangeActorSpecModel::ImplementRefreshSpecModel(model, {35000001, 35000002}, records, 1);
  EXPECT_TRUE(ErrorContains("599"));
  // The sockets were not moved: the dressing ended at the suit.
  EXPECT_TRUE(model->Find(ChangeActorSpecModel::_bind_b_l_name));
}

// The attack pose lifts the model by 0.03 above the requested height, so y = 4 becomes 4.03. If
// the lift were added to the current position, the second showing would end at 4.06.
TEST_F(FittingRoomTest, TheAttackPoseShownTwiceEndsAtTheSameHeight) {
  for (int i = 0; i < 2; ++i) {
    Room()->AddSpeEquipModel(m_image, 31000002, 0, 1, 4, 2, 2);
    EXPECT_FLOAT_EQ(Display()->LocalPosition().y, 4.03f) << i;
    EXPECT_FLOAT_EQ(Display()->LocalPosition().x, 1) << i;
  }
  EXPECT_EQ(Room()->mActorRoot->ChildCount(), 1u);  // the same model, activated again
}

TEST_F(FittingRoomTest, ThePosesPlayTheirStatesOnTheFirstLayer) {
  // A first showing in pose 1 creates the model, so that there is an object to add the animator
  // to. The later calls reuse that model.
  Room()->AddSpeEquipModel(m_image, 31000002, 0, 0, 0, 0, 1);
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorLayer layer;
  layer.name = "Base";
  for (const char* name : {"idle", "show_fly", "show_att"}) {
    engine::AnimatorState state;
    state.name = name;
    state.nameHash = engine::StringToHash(name);
    layer.states.push_back(state);
  }
  controller->layers.push_back(layer);
  auto* animator = Display()->Object()->AddComponent<engine::Animator>();
  animator->SetController(controller);
  // Each expected state differs from the one before it, so a call that failed to play anything
  // would leave the wrong state and be noticed.
  const std::pair<int32_t, const char*> poses[] = {{3, "show_fly"}, {2, "show_att"}};
  for (const auto& [pose, state] : poses) {
    Room()->AddSpeEquipModel(m_image, 31000002, 0, 0, 0, 0, pose);
    // An update of zero seconds lets the requested state take effect without moving time forward.
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(state)) << state;
  }
}

TEST_F(FittingRoomTest, AHeroTheyDoNotOwnIsShownUndressedAndAnUnknownHeroNotAtAll) {
  Room()->AddActorModel(m_image, 1001, 0, 0, 0);
  engine::Transform* model = Room()->mActorRoot->Find("PlainModel");
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->Find("Body/Chest"));
  EXPECT_TRUE(Room()->m_loadAssetBundleList.empty());
  // Half a turn may read back as 180 or as -180, so the sign is dropped.
  EXPECT_NEAR(std::abs(model->LocalRotation().EulerAngles().y), 180, 1e-3);

  Room()->AddActorModel(m_image, 4242, 0, 0, 0);
  EXPECT_TRUE(ErrorContains("4242"));
  // The unknown hero adds nothing under the root; the one child is the model from the first call.
  EXPECT_EQ(Room()->mActorRoot->ChildCount(), 1u);
}

TEST_F(FittingRoomTest, OnlyLoadsThatTookAReferenceAreRecordedAndReleasingRestoresTheCounts) {
  // The second item is 0 (none): the one item with a template takes its partner.
  Room()->AddSpeEquipModel(m_image, 37000001, 0, 0, 0, 0, 1);
  EXPECT_TRUE(ErrorLogged("Load model error!!"));
  // The part that did not load is not recorded; a path whose part the model lacks loads nothing.
  EXPECT_THAT(Room()->m_loadAssetBundleList, ElementsAre("parts/arm_r01"));
  EXPECT_EQ(Refs("parts/arm_r01"), 1);
  EXPECT_EQ(Refs("parts/chest_a"), 0);

  // Dressing anew gives back the earlier arm_r01 and records the two new paths. Frames are stepped
  // before the counts are read, and a "can't release" error would mean that a reference was given
  // back which had not been taken.
  Room()->ChangeSpeEquipModel(m_image, 31000001, 0);
  Step(2);
  EXPECT_EQ(Refs("parts/arm_r01"), 0);
  EXPECT_FALSE(ErrorContains("can't release"));
  EXPECT_THAT(Room()->m_loadAssetBundleList, ElementsAre("parts/chest_a", "parts/arm_l01"));
  EXPECT_EQ(Refs("parts/chest_a"), 1);
  EXPECT_EQ(Refs("parts/arm_l01"), 1);

  Room()->Clear();
  Step(2);
  EXPECT_EQ(Refs("parts/chest_a"), 0);
  EXPECT_EQ(Refs("parts/arm_l01"), 0);
  EXPECT_EQ(Room()->mActorRoot->ChildCount(), 0u);
  EXPECT_TRUE(Room()->m_loadAssetBundleList.empty());
}

TEST_F(FittingRoomTest, TheUiForwardsNeedARawImage) {
  engine::Transform* bare = E().CreateObject("bare")->GetTransform();
  UIComponents::ShowItemEquipModel(bare, 32000001, 32000002, 0, 0, 0, 1);
  UIComponents::ShowModel(nullptr, 1001, 0, 0, 0);
  // This has to be asked before Room() or Display() is used, as both go through Instance().
  EXPECT_FALSE(FittingRoom::Inited());
  UIComponents::ShowItemEquipModel(m_image->Object()->GetTransform(), 31000002, 0, 0, 0, 0, 1);
  ASSERT_TRUE(Display());
  EXPECT_THAT(Room()->m_loadAssetBundleList, ElementsAre("parts/chest_a", "parts/arm_r01"));
  // Re-dressed in place: the suit's chest is gone already, the left arm is still there.
  UIComponents::ChangeItemEquipModel(m_image->Object()->GetTransform(), 32000001, 32000002);
  // The suit offers three paths. Body/Chest and Body/Arm_R01 were replaced by the first dressing,
  // so only Body/Arm_L01 still matches and one path is loaded.
  EXPECT_THAT(Room()->m_loadAssetBundleList, ElementsAre("parts/arm_l01"));
}

TEST_F(FittingRoomTest, ScriptsDressAModelAndGiveTheRecordsBack) {
  engine::Transform* model = Instance("actors/displaymodel", "DisplayModel");
  engine::lua::Env env;
  // The bindings must be exposed before the chunk runs, or the yarv.YarvGame table it starts from
  // would not exist.
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("model"), model);
  auto got = env.DoString<Value>(R"(
      local M = yarv.YarvGame.ChangeActorSpecModel
      local records = M.ImplementRefreshSpecModel(model, {31000002}, 1)
      M.ReleaseLoadPaths(records)
      return #records
  )", "dress");
  ASSERT_EQ(got.size(), 1u);
  // Two records: the chest and the partner's right arm. If the script returned something other
  // than a number, the fallback of -1 makes this check fail. Giving the records back lowers the
  // counts but leaves the new chest on the model.
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 2);
  EXPECT_TRUE(model->Find("Body/chest_a"));
  Step(2);
  EXPECT_EQ(Refs("parts/chest_a"), 0);
}

// The sample stage, display model and suit parts and effects are in the sample bundles.
class FittingRoomSampleDataTest : public AssetsTest {};

TEST_F(FittingRoomSampleDataTest, SampleStageModelAndSuitTemplatesLoad) {
  const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
  if (!testData) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  // Goes up two levels from the test data folder: "/repo/tests/data" gives "/repo", and then
  // "/repo/data".
  const std::filesystem::path data = std::filesystem::path(testData).parent_path().parent_path() / "data";
  std::string error;
  ASSERT_TRUE(engine::AssetPacker::PackFolder((data / "bundles-src").string(), Streaming(), error)) << error;
  ASSERT_TRUE(StartManager()->IsInitialized());
  auto* rlm = YarvGame::ResourceLoadManager::Instance();
  FittingRoom* room = FittingRoom::Instance();
  EXPECT_FALSE(ErrorContains("FittingRoom"));
  engine::Transform* model = FittingRoom::CreateModel(room->mActorRoot.get(), "DisplayModel", 0, 0, 0);
  ASSERT_TRUE(model);
  for (auto bone : {ChangeActorSpecModel::_bind_a_l_name, ChangeActorSpecModel::_bind_a_r_name,
                    ChangeActorSpecModel::_bind_b_l_name, ChangeActorSpecModel::_bind_b_r_name})
    EXPECT_TRUE(model->Find(bone)) << bone;
  EXPECT_TRUE(model->Find("Bip001/Bip001 Pelvis/Bone028"));

  std::string suits;
  ASSERT_TRUE(engine::Paths::ReadAllBytes((data / "luascripts-src" / "luasettings" / "itemsuit.lua").string(), suits, error));
  const std::regex cell("ModelPath = \"([^\"]*)\"");
  // Splits "Body/Chest:parts/a;Body/Arm_L01:parts/b" into two entries, with the node before the
  // first colon and the resource up to the next semicolon. A further colon stays part of the
  // resource.
  const std::regex entry("([^;:]+):([^;]+)");
  int parts = 0;
  for (auto it = std::sregex_iterator(suits.begin(), suits.end(), cell); it != std::sregex_iterator(); ++it) {
    // Must be a named string: the inner iterator keeps positions inside it, and a temporary would
    // be gone after the first use.
    const std::string text = (*it)[1].str();
    for (auto e = std::sregex_iterator(text.begin(), text.end(), entry); e != std::sregex_iterator(); ++e, ++parts) {
      EXPECT_TRUE(model->Find((*e)[1].str())) << (*e)[1].str();
      EXPECT_FALSE(rlm->LoadResource((*e)[2].str(), false, "").IsNull()) << (*e)[2].str();
    }
  }
  // Without this count the test would pass even if the expressions matched nothing in the table.
  EXPECT_GE(parts, 3);
  for (const char* fx : {"effects/jet_tide_02", "effects/aura_ember"})
    EXPECT_FALSE(rlm->LoadResource(fx, false, "").IsNull()) << fx;
}

class AutoHideTest : public ClientTest {};

TEST_F(AutoHideTest, HidesAtLeastTheFadeTimeAndAHideDuringAHideMovesTheRecovery) {
  engine::SceneObject* obj = E().CreateObject("hero");
  auto* mesh = obj->AddComponent<engine::MeshRenderer>();
  // Hiding must give the renderer a material of its own. Fading this one would also fade the other
  // objects drawn with it, hence the later checks that the pointer differs and that the shared
  // alpha stays 1.
  const auto shared = std::make_shared<engine::Material>();  // also drawn by other objects
  shared->SetFloat("_Alpha", 1);
  mesh->material = shared;
  engine::SceneObject* child = E().CreateObject("cape");
  child->GetTransform()->SetParent(obj->GetTransform());
  auto* skin = child->AddComponent<engine::SkinnedMeshRenderer>();
  skin->material = std::make_shared<engine::Material>();
  skin->material->SetFloat("_Alpha", 1);
  auto* other = child->AddComponent<engine::MeshRenderer>();
  other->material = std::make_shared<engine::Material>();  // no "_Alpha": untouched
  auto* hide = obj->AddComponent<YarvGame::AutoHideAndRecover>();
  hide->alpha = 0.2f;
  auto step = [&](float seconds) {
    // Rounded rather than cut off, since a float division may land just below a whole number and
    // lose a frame: 0.5 / 0.05 has to give 10 steps.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.05f)); ++i) E().Step(0.05f);
  };

  step(0.05f);
  // The requested 0.2 seconds are shorter than the fade. The alpha still reaches 0.2 and is held
  // there at 0.5 seconds; the hiding ends by 0.6 and the alpha is back at 1 by 1.1.
  hide->SetHide(0.2f);
  EXPECT_TRUE(hide->ishiding);
  step(0.5f);
  EXPECT_NEAR(mesh->material->GetFloat("_Alpha"), 0.2f, 1e-4);
  EXPECT_NE(mesh->material, shared);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Alpha"), 1);
  EXPECT_NEAR(skin->material->GetFloat("_Alpha"), 0.2f, 1e-4);
  EXPECT_FALSE(other->material->HasProperty("_Alpha"));
  step(0.1f);
  EXPECT_FALSE(hide->ishiding);
  step(0.5f);
  EXPECT_NEAR(mesh->material->GetFloat("_Alpha"), 1, 1e-4);

  hide->SetHide(1);
  step(0.5f);
  // Read with no step before the next SetHide, so recoverTime must be exactly this time plus 3.
  // The first hide would have ended about half a second later; instead the object is still hidden
  // after 2.9 seconds and free after 3.1.
  const double at = E().Time().time;
  hide->SetHide(3);
  EXPECT_FLOAT_EQ(hide->recoverTime, static_cast<float>(at) + 3);
  step(2.9f);
  EXPECT_TRUE(hide->ishiding);
  step(0.2f);
  EXPECT_FALSE(hide->ishiding);
}

}  // namespace
}  // namespace yarv::testing
