// The homeland scene on the logged-in client against the connector peer: the scene is built
// from the homeland reply (an unplaced building's cell sent in the layout before it shows), a
// new building is placed (the create request), the server's building is built and
// acknowledged (the invoke request), and the peer receives the requests and the layouts in
// order; a wasteland is reclaimed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "core/HotFix.h"
#include "engine/Camera.h"
#include "engine/Json.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "frame/CommonGlobal.h"
#include "frame/EventCenter.h"
#include "social/homeland/ClientHomelandData.h"
#include "social/homeland/scene/BuildingManager.h"
#include "social/homeland/scene/BuildingView.h"
#include "social/homeland/scene/HomelandSceneInfoManger.h"
#include "social/homeland/scene/InputControl.h"
#include "social/homeland/scene/WastelandView.h"
#include "tests/session/ProfileFixture.h"
#include "tests/social/HomelandRows.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using GridPosition = Homeland::GridPosition;
using State = Homeland::BuildingState;

// Runs the homeland scene against a peer that records requests, with server replies pushed in by
// hand. The homeland reply comes before the scene is built, because BuildingManager builds from
// the homeland already received. A placement then goes from the active building to a create
// request, and only the server's reply gives the object its uuid and puts it in the layout that is
// sent. The three tests bring the scene up in turn by a direct call, through components assembled
// in code, and from the authored scene file; each ends the scene before it finishes.
pb::BuildingInfo BuildingOf(const std::string& uuid, int32_t id, int32_t complete) {
  pb::BuildingInfo info;
  info.set_uuid(uuid);
  info.set_id(id);
  info.set_level(1);
  info.set_complete_time(complete);
  return info;
}

class HomelandSceneTest : public ProfileTest {
 protected:
  // The modules are registered before boot, so the building and map lookups find these rows
  // instead of needing real table files.
  void BeforeBoot() override {
    UsePanelScripts({{"ui_ReconnectUI", "local t = {} return t"},
                     {"luasettings_building", kBuildingRows},
                     {"luasettings_homelandmapinfo", kHomelandMapRows}});
  }
  // The ids of the homeland requests the peer received, in order (after a marker).
  std::vector<std::string> Received() {
    Marker();
    std::vector<std::string> out;
    // This walks everything received since the start of the test, so expectations list the full
    // history. Requests with other ids, such as those of the login, are passed over.
    for (const auto& r : peer->received()) {
      // Two bytes precede the message body. Shorter data is skipped, as stepping two past its
      // beginning would run over its end.
      if (r.proxyData.size() < 2) continue;
      const std::vector<uint8_t> body(r.proxyData.begin() + 2, r.proxyData.end());
      if (r.proxyId == static_cast<int>(C2SProtocol::C2S_HomelandLayout)) {
        pb::GSC2SHomelandLayout m;
        m.ParseFromArray(body.data(), static_cast<int>(body.size()));
        out.push_back("layout " + m.content());
      } else if (r.proxyId == static_cast<int>(C2SProtocol::C2S_CreateBuilding)) {
        pb::GSC2SCreateBuilding m;
        m.ParseFromArray(body.data(), static_cast<int>(body.size()));
        out.push_back("create " + std::to_string(m.building_id()) + " at " + std::to_string(m.grid_x()) + "," +
                      std::to_string(m.grid_y()));
      } else if (r.proxyId == static_cast<int>(C2SProtocol::C2S_InvokeBuilding)) {
        pb::GSC2SInvokeBuilding m;
        m.ParseFromArray(body.data(), static_cast<int>(body.size()));
        out.push_back("invoke " + m.building_uuid());
      }
    }
    return out;
  }
};

TEST_F(HomelandSceneTest, BuildPlaceAndAcknowledge) {
  Start();
  Login();
  EnterGameRun();
  pb::GSS2CGetHomeland homeland;
  // Only b1 has a cell. b2 comes in the reply without one, so the scene has to find a place for
  // it.
  homeland.set_layout("b1,0,0;|");
  *homeland.add_infos() = BuildingOf("b1", 301, -1);
  *homeland.add_infos() = BuildingOf("b2", 302, -1);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetHomeland), homeland);

  engine::SceneObject* buildingTemplate = E().CreateObject("BuildingTemplate");
  buildingTemplate->AddComponent<Building>();
  engine::SceneObject* wastelandTemplate = E().CreateObject("WastelandTemplate");
  wastelandTemplate->AddComponent<Wasteland>();
  engine::SceneObject* ground = E().CreateObject("Ground");
  BuildingManager* manager = BuildingManager::Instance();
  // The call builds the scene at once; b2 can be looked up right after it with no frame in
  // between.
  manager->InitHomelandSceneInfo(buildingTemplate, wastelandTemplate, ground, nullptr, nullptr, {1, 1, 1, 1});
  engine::SceneObject* b2 = manager->GetBuildingObjByUUID("b2");
  ASSERT_NE(b2, nullptr);
  // b1 is 2 x 2 at (0, 0) and covers x and y from 0 to 1. (0, 2) is the first free cell when y
  // runs before x; the other order would give (2, 0).
  EXPECT_EQ(b2->GetComponent<Building>()->Position(), GridPosition(0, 2));

  // A new building of type 302 at (2, 0), placed.
  engine::SceneObject* obj = E().Instantiate(*buildingTemplate, ground->GetTransform());
  Building* fresh = obj->GetComponent<Building>();
  // A building under placement is known by its type row and cell only. It has no uuid until the
  // server answers.
  fresh->Init(Homeland::BuildingData::TypeRow(HomelandBuildingRow(302, 1)), GridPosition(2, 0));
  // CheckPlaceCurrentActiveBuilding takes no argument and works on the active building, so this
  // must come first.
  manager->SetActiveBuilding(fresh);
  ASSERT_TRUE(manager->CheckPlaceCurrentActiveBuilding());

  pb::GSS2CCreateBuilding created;
  created.set_result(0);
  created.set_grid_x(2);
  created.set_grid_y(0);
  *created.mutable_info() = BuildingOf("b3", 302, 1);  // its construction time is long over: ready
  Push(static_cast<uint16_t>(S2CProtocol::S2C_CreateBuilding), created);
  EXPECT_EQ(manager->ActiveBuilding(), nullptr);
  // The confirmed building is the very object that was placed, now found under the server's uuid;
  // no second one is made for it.
  ASSERT_EQ(manager->GetBuildingObjByUUID("b3"), obj);
  for (int i = 0; i < 3; ++i) Frame(0.02f);
  EXPECT_EQ(fresh->State(), State::BS_READY);

  manager->SendAcknowledgeBuilding("b3");
  pb::GSS2CInvokeBuilding invoked;
  invoked.set_result(0);
  *invoked.mutable_info() = BuildingOf("b3", 302, -1);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_InvokeBuilding), invoked);
  EXPECT_EQ(fresh->State(), State::BS_BUILT);
  EXPECT_TRUE(manager->SetTargetBuildingChangeToMoveState("b3")) << "now among the built buildings";

  // Reclaiming takes the wasteland off the map and sends the layout; a second time is refused.
  ASSERT_NE(manager->NotReclaimedWasteland("waste-1"), nullptr);
  EXPECT_TRUE(manager->ReclaimWasteland("waste-1"));
  EXPECT_EQ(manager->NotReclaimedWasteland("waste-1"), nullptr);
  EXPECT_FALSE(manager->ReclaimWasteland("waste-1"));

  // The first layout comes from giving b2 its cell. b3 enters the layout only after the create
  // reply, so its create request comes before the layout that names it. The refused second reclaim
  // sends nothing.
  EXPECT_THAT(Received(), ::testing::ElementsAre("layout b1,0,0;b2,0,2;|", "create 302 at 2,0",
                                                 "layout b1,0,0;b2,0,2;b3,2,0;|", "invoke b3",
                                                 "layout b1,0,0;b2,0,2;b3,2,0;|waste-1;"));
  // The manager is reached through Instance() and is not owned by the test, so the scene has to be
  // ended explicitly.
  manager->OnDestroyHomelandScene();
}

// A building made from the script key under an injected finger follows the finger, is placed
// from the script key and confirmed by the server; the peer receives the create request and
// the new layout. The scene comes up through its info component.
TEST_F(HomelandSceneTest, ABuildingFromTheScriptKeyIsDraggedAndPlaced) {
  Start();
  Login();
  EnterGameRun();
  pb::GSS2CGetHomeland homeland;
  // An empty homeland: nothing needs a cell, so building the scene sends no layout and the create
  // request is the first one expected below.
  homeland.set_layout("|");
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetHomeland), homeland);
  // Stands in for the script's model loader. Whatever is asked for, it returns a new model with
  // one child that carries a renderer and its own material.
  hotfix::Bind("ResourceLoadManager.LoadResource_Path", [this](Values) {
    engine::SceneObject* model = E().CreateObject("Model");
    engine::SceneObject* part = E().CreateObject("part");
    part->GetTransform()->SetParent(model->GetTransform(), false);
    part->AddComponent<engine::MeshRenderer>()->material = std::make_shared<engine::Material>();
    return Value(engine::Ref<engine::SceneObject>(model));
  });
  std::vector<bool> created;
  EventCenter::Instance()->Register(EEventKey::CS2LE_CreateBuildingResult, EventCenter::EventHandler::Lambda([&](Values v) {
    // A missing or non-boolean argument is recorded as false, so the later comparison with a
    // single true fails on a refusal as well as on a second notification.
    created.push_back(v.size() > 0 && v[0].Get<bool>().value_or(false));
  }));

  // The same size as the camera's below, so points projected by the camera can be injected as
  // touches without scaling.
  E().Dev().display.SetNative(1920, 1080);
  const int32_t buildingLayer = CommonGlobal::UnitySetting::Layer_MainCityBuilding;
  engine::SceneObject* buildingTemplate = E().CreateObject("BuildingTemplate");
  buildingTemplate->SetLayer(buildingLayer);
  buildingTemplate->AddComponent<BuildingView>();
  buildingTemplate->AddComponent<Building>();
  engine::SceneObject* wastelandTemplate = E().CreateObject("WastelandTemplate");
  wastelandTemplate->SetLayer(buildingLayer);
  wastelandTemplate->AddComponent<WastelandView>();
  wastelandTemplate->AddComponent<Wasteland>();
  engine::SceneObject* ground = E().CreateObject("Ground");
  ground->SetLayer(CommonGlobal::UnitySetting::Layer_MainCityTerrain);
  auto* terrain = ground->AddComponent<engine::Collider>();
  terrain->size = {400, 1, 400};
  // The box is 1 high and centred at -0.5, which puts its top face at height 0, the plane the
  // touch points are taken from.
  terrain->center = {0, -0.5f, 0};
  engine::SceneObject* cameraObj = E().CreateObject("GameCamera");
  cameraObj->GetTransform()->SetPosition({16.5f, 20, 1});
  cameraObj->GetTransform()->SetRotation(engine::Quat::Euler({90, 0, 0}));
  auto* camera = cameraObj->AddComponent<engine::Camera>();
  camera->screenWidth = 1920;
  camera->screenHeight = 1080;
  engine::SceneObject* sceneObj = E().CreateObject("HomelandScene");
  auto* input = sceneObj->AddComponent<InputControl>();
  input->mGameCameraTrans = cameraObj->GetTransform();
  input->mGameCamera = camera;
  input->mGameView = ground;
  // The camera's starting place (16.5, 20, 1) lies inside these ranges.
  input->widthXRange = {10, 30};
  input->zRange = {-10, 10};
  input->yRange = {5, 30};
  // The component was added before its camera and ranges were set. Switching it off and on makes
  // its enabling step run again with them in place.
  input->SetEnabled(false);
  input->SetEnabled(true);
  auto* info = sceneObj->AddComponent<HomelandSceneInfoManger>();
  info->mBuildingTemplate = buildingTemplate;
  info->mWastelandTemplate = wastelandTemplate;
  info->mGameView = ground;
  info->mGameCamera = camera;
  info->mInputControl = input;
  // The info component's fields must be filled in before this frame, since the scene is built in
  // the course of it.
  Frame(0.02f);
  ASSERT_NE(BuildingManager::Instance()->NotReclaimedWasteland("waste-1"), nullptr) << "the scene is built";
  // The x of GameViewPosition in the map row. Later touch points in world space are offset by this
  // ground position, (12.5, 0, -3).
  EXPECT_FLOAT_EQ(ground->GetTransform()->Position().x, 12.5f);

  // The finger rests on the ground at ground position (3.6, 0, 1); the 2 x 2 box of type 302
  // is centred on it: cell (1, 0).
  auto screen = [camera](engine::Vec3 world) {
    const engine::Vec3 s = camera->WorldToScreenPoint(world);
    return engine::Vec2{s.x, s.y};
  };
  // World (16.1, 0, -2) less the ground's (12.5, 0, -3) is (3.6, 0, 1). Half a cell back from
  // there is (2.6, 0), and with cells 2 units wide that falls in cell (1, 0).
  const engine::Vec2 finger = screen({16.1f, 0, -2});
  // The finger has to be down before the script key is sent, because the new building takes its
  // cell from it and takes over the press.
  E().Inputs().SetTouch(0, finger, true);
  Frame(0.02f);
  EventCenter::Instance()->SendNotify(EEventKey::L2CSE_CreateBuilding, {Value(std::string("302"))});
  // The result is announced before SendNotify returns, so no frame is needed here.
  ASSERT_EQ(created, std::vector<bool>{true});
  Building* fresh = BuildingManager::Instance()->ActiveBuilding();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Position(), GridPosition(1, 0));
  EXPECT_TRUE(input->IsPressed()) << "the touch in progress now presses the new building";

  E().Inputs().SetTouch(0, finger + engine::Vec2{12, 0}, true);
  Frame(0.02f);
  // On the ground this is (6.5, 0, 4.2). Taking off half a cell leaves (5.5, 3.2), which lies in
  // cell (2, 1).
  E().Inputs().SetTouch(0, screen({19.0f, 0, 1.2f}), true);
  Frame(0.02f);
  EXPECT_EQ(fresh->Position(), GridPosition(2, 1));
  // Cell 2 times the grid width of 2.
  EXPECT_FLOAT_EQ(fresh->Object()->GetTransform()->LocalPosition().x, 4);
  EXPECT_FLOAT_EQ(buildingTemplate->GetTransform()->LocalPosition().x, 0) << "the template stays";
  // The finger lifts where it last was, so the release adds no movement. Placing is a separate
  // step, started by the script key below.
  E().Inputs().SetTouch(0, screen({19.0f, 0, 1.2f}), false);
  Frame(0.02f);
  Frame(0.02f);

  EventCenter::Instance()->SendNotify(EEventKey::L2CSE_CheckPlaceBuilding, {});
  pb::GSS2CCreateBuilding reply;
  reply.set_result(0);
  reply.set_grid_x(2);
  reply.set_grid_y(1);
  *reply.mutable_info() = BuildingOf("b7", 302, 1);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_CreateBuilding), reply);
  EXPECT_EQ(BuildingManager::Instance()->GetBuildingObjByUUID("b7"), fresh->Object());
  // The layout follows the create request because b7 is written into it only once the server has
  // confirmed the cell.
  EXPECT_THAT(Received(), ::testing::ElementsAre("create 302 at 2,1", "layout b7,2,1;|"));

  E().Destroy(sceneObj);
  Frame(0.02f);
  EXPECT_FALSE(BuildingManager::Instance()->CheckPlaceCurrentActiveBuilding()) << "the scene is gone";
  // The bound function captures this test object, so it must not stay registered after the test
  // ends.
  hotfix::Clear("ResourceLoadManager.LoadResource_Path");
}

// The sample homeland scene as authored (data/bundles-src/maps/homeland): its info component
// hands the manager the scene's own ground, camera, touch input and templates, so the cached
// homeland is built under its ground; leaving the scene ends it.
TEST_F(HomelandSceneTest, TheSampleSceneHandsItsObjectsToTheManager) {
  Start();
  Login();
  EnterGameRun();
  pb::GSS2CGetHomeland homeland;
  homeland.set_layout("b1,3,6;|");
  *homeland.add_infos() = BuildingOf("b1", 301, -1);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetHomeland), homeland);

  const char* testData = std::getenv("YARV_TEST_DATA");
  // Two steps up from the test data directory is the source root: "/src/tests/data" leads to
  // "/src/data/bundles-src". The variable must not end in a slash, as parent_path would then strip
  // only the slash on its first step.
  const auto path = std::filesystem::path(testData ? testData : "tests/data").parent_path().parent_path() / "data" /
                    "bundles-src" / "maps" / "homeland" / "Homeland.scene.json";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  const engine::JsonValue scene = engine::JsonValue::parse(in);
  // Only the first root is instantiated below, so a second one would go untested without this
  // check.
  ASSERT_EQ(scene["roots"].size(), 1u);
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("HomelandScene", scene["roots"][0].dump(), error);
  ASSERT_TRUE(tpl) << error;
  // Clears what boot and login logged, so the loop below sees only errors from creating the scene
  // and its first frame.
  ClearLog();
  engine::SceneObject* root = engine::Instantiate(*tpl);
  ASSERT_TRUE(root);
  Frame(0.02f);
  for (const std::string& e : Errors()) EXPECT_FALSE(e.starts_with("Template '")) << e;

  BuildingManager* manager = BuildingManager::Instance();
  engine::SceneObject* b1 = manager->GetBuildingObjByUUID("b1");
  ASSERT_NE(b1, nullptr);
  engine::Transform* ground = root->GetTransform()->Find("Ground");
  ASSERT_TRUE(ground);
  EXPECT_EQ(b1->GetTransform()->Parent(), ground) << "built under the scene's ground";
  EXPECT_EQ(b1->Layer(), CommonGlobal::UnitySetting::Layer_MainCityBuilding) << "a copy of the scene's template";
  // The position comes from the map row, not from the scene file, and the blank before its bracket
  // must not upset the reading.
  EXPECT_EQ(ground->Position(), (engine::Vec3{12.5f, 0, -3})) << "the ground stands where the map row puts it";
  EXPECT_NE(manager->NotReclaimedWasteland("waste-1"), nullptr);
  auto* input = root->GetComponent<InputControl>();
  ASSERT_TRUE(input);
  EXPECT_TRUE(input->mGameCamera.get() && input->mGameCamera->Object()->Name() == "GameCamera");
  EXPECT_EQ(input->RealLimitPos(), (engine::Vec2{-100, 100})) << "the scene's limits on a 16:9 screen";

  // Destroying the root is enough to end the manager's scene; no direct call is made, unlike in
  // the first test.
  E().Destroy(root);
  Frame(0.02f);
  EXPECT_FALSE(manager->CheckPlaceCurrentActiveBuilding()) << "the scene is gone";
}

}  // namespace
}  // namespace yarv::testing
