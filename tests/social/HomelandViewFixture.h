/*
 * Gives view tests a small scene and a record of what the views load and raise. SetUp starts the
 * script host with the settings rows, sends resource loads to MakeModel and listens on a range of
 * homeland keys; NewBuilding then puts buildings under the ground. The model member is read at the
 * moment of a load, so a test sets it before the view that should be affected is initialised. The
 * loads and raised lists grow through a test until the test clears them.
 */
#pragma once
// A homeland scene for the view and touch tests: a 20 x 20 map of 1 x 1 cells, the ground at
// the origin over a terrain box, a camera 20 units above looking straight down on a 1920 x 1080
// screen, and models made on demand for every "building/..." resource the views load (a model
// has two mesh parts, "b_roof" and "a_base", and a particle effect).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "frame/CommonGlobal.h"
#include "frame/EventCenter.h"
#include "net/messages/records.pb.h"
#include "social/homeland/scene/Building.h"
#include "social/homeland/scene/BuildingModeGrid.h"
#include "social/homeland/scene/BuildingView.h"
#include "social/homeland/scene/InputControl.h"
#include "social/homeland/scene/Wasteland.h"
#include "social/homeland/scene/WastelandView.h"
#include "tests/frame/XLuaTest.h"
#include "tests/social/HomelandRows.h"

namespace yarv::testing {

// With the ground at the origin and cells of size 1, a building's local position and its cell have
// the same numbers: local (9, 0, 6) is cell (9, 6).
inline constexpr const char* kOpenMapRows =
    "return { Homeland = { MapName = 'Homeland', MapWith = 20, MapHeight = 20, GridWidth = 1, GridHeight = 1,"
    " MainBuildingInfo = '0,0', GameViewPosition = '(0, 0, 0)', ObstaclesInfo = '', WastelandInfo = '' } }";

class HomelandViewTest : public XLuaTest {
 protected:
  // What the next load yields: a model with parts and effect, a bare root object, or an empty
  // value as for a resource that is not found.
  enum class Model { Full, NoParts, Missing };

  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    AddScript("luasettings_building", kBuildingRows);
    AddScript("luasettings_homelandmapinfo", kOpenMapRows);
    ASSERT_TRUE(Host());
    // The clock stands still, so states that depend on build times do not change with the speed of
    // the run.
    E().Wall().utcNow = [] { return 1'000'000.0; };
    E().Dev().display.SetNative(1920, 1080);
    hotfix::Bind("ResourceLoadManager.LoadResource_Path", [this](Values args) {
      loads.push_back(args.size() > 1 ? ToText(args[1]) : std::string());
      return model == Model::Missing ? Value() : Value(engine::Ref<engine::SceneObject>(MakeModel()));
    });
    // As in the service tests, the range relies on the enum order; keys outside it do not appear
    // in raised.
    for (int k = static_cast<int>(EEventKey::CS2LE_StartOrFinishBuildState);
         k <= static_cast<int>(EEventKey::CS2CSE_WastelandClick); ++k) {
      const auto key = static_cast<EEventKey>(k);
      EventCenter::Instance()->Register(key, EventCenter::EventHandler::Lambda([this, key](Values v) {
        raised.emplace_back(key, std::vector<Value>(v.begin(), v.end()));
      }));
    }
    ground = E().CreateObject("Ground");
    terrain = E().CreateObject("Terrain");
    terrain->SetLayer(CommonGlobal::UnitySetting::Layer_MainCityTerrain);
    auto* box = terrain->AddComponent<engine::Collider>();
    // The box is 1 high with its centre at -0.5, so its top face lies at y = 0, level with the
    // ground. It reaches from -200 to 200 on x and z, well past the map's edges.
    box->size = {400, 1, 400};
    box->center = {0, -0.5f, 0};
    cameraObj = E().CreateObject("GameCamera");
    cameraObj->GetTransform()->SetPosition({10, 20, 10});
    cameraObj->GetTransform()->SetRotation(engine::Quat::Euler({90, 0, 0}));
    camera = cameraObj->AddComponent<engine::Camera>();
    camera->screenWidth = 1920;
    camera->screenHeight = 1080;
    // Called for its effect alone, once the map row it needs has been added.
    BuildingModeGrid::Instance();
  }
  void TearDown() override {
    // The bound lambda captures this fixture, so it must be gone before the fixture is.
    hotfix::Clear("ResourceLoadManager.LoadResource_Path");
    XLuaTest::TearDown();
  }

  engine::SceneObject* MakeModel() {
    engine::SceneObject* root = E().CreateObject("Model");
    if (model == Model::NoParts) return root;
    // The roof is made before the base, so a view that kept creation order would fail the check
    // for ordering by name.
    for (const char* name : {"b_roof", "a_base"}) {
      engine::SceneObject* part = E().CreateObject(name);
      part->GetTransform()->SetParent(root->GetTransform(), false);
      // Each part gets a material of its own, so tinting one part does not colour the other.
      part->AddComponent<engine::MeshRenderer>()->material = std::make_shared<engine::Material>();
    }
    engine::SceneObject* fx = E().CreateObject("Smoke");
    fx->GetTransform()->SetParent(root->GetTransform(), false);
    // The effect starts out playing, which lets a test see that the view stopped it.
    fx->AddComponent<engine::ParticleSystem>()->Play();
    return root;
  }

  // A building object under the ground with its view, initialised from the type row at a cell
  // (state BS_PLACING), with a server record of that uuid when one is given.
  Building* NewBuilding(int32_t id, Homeland::GridPosition cell, const std::string& uuid = {}) {
    engine::SceneObject* obj = E().CreateObject("Building_" + std::to_string(id));
    obj->SetLayer(CommonGlobal::UnitySetting::Layer_MainCityBuilding);
    obj->GetTransform()->SetParent(ground->GetTransform(), false);
    // The view has to be on the object before Init, because Init is what makes it load its model.
    obj->AddComponent<BuildingView>();
    Building* b = obj->AddComponent<Building>();
    b->Init(Homeland::BuildingData::TypeRow(HomelandBuildingRow(id, 1)), cell);
    if (!uuid.empty()) {
      gorun::protobuf::BuildingInfo info;
      info.set_uuid(uuid);
      info.set_id(id);
      info.set_level(1);
      // The value -1 stands for no construction under way, the same value the sample homeland
      // returns once a building is finished.
      info.set_complete_time(-1);
      b->UpdateBuildingData(std::make_shared<Homeland::BuildingData>(info), false);
      b->SetPosition(cell);
    }
    return b;
  }
  static BuildingView* ViewOf(Building* b) { return b->Object()->GetComponent<BuildingView>(); }
  // Reads the first part by name, "a_base" for a full model. It must not be called for a model
  // without parts, as front() needs a non-empty list.
  static engine::Color Tint(BuildingView* view) {
    return view->Components().front()->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetColor("_Color");
  }
  std::vector<EEventKey> Keys() const {
    std::vector<EEventKey> out;
    for (const auto& r : raised) out.push_back(r.first);
    return out;
  }
  // Returns a count and not a yes or no, so that a test can require a message to have been logged
  // exactly once.
  int ErrorsWith(const std::string& part) const {
    const std::vector<std::string> all = Errors();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; }));
  }

  Model model = Model::Full;
  std::vector<std::string> loads;
  std::vector<std::pair<EEventKey, std::vector<Value>>> raised;
  engine::SceneObject* ground = nullptr;
  engine::SceneObject* terrain = nullptr;
  engine::SceneObject* cameraObj = nullptr;
  engine::Camera* camera = nullptr;
};

// Compares channel by channel within float rounding, so a failure names the channel that differs.
inline void ExpectColor(engine::Color actual, engine::Color expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

}  // namespace yarv::testing
