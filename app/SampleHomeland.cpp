#include "app/SampleHomeland.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/BusWatch.h"
#include "app/RealTimeFrames.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/PointerOverUI.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "net/SysError.h"
#include "session/ClientPlayerData.h"
#include "session/LevelManager.h"
#include "social/homeland/ClientHomelandData.h"
#include "social/homeland/Homeland.h"
#include "social/homeland/scene/Building.h"
#include "social/homeland/scene/BuildingManager.h"
#include "social/homeland/scene/BuildingModeGrid.h"
#include "social/homeland/scene/HomelandSceneInfoManger.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

constexpr int kHomelandFramesAfterLast = 10;
// Frames the main city must stand with no scene load under way before the homeland is entered
// (a scene load destroys the scene's objects).
constexpr int kHomelandSettleFrames = 5;
constexpr int32_t kHomelandMineType = 201;
constexpr const char* kHomelandHallUuid = "hall-1";
// Ground points (relative to the ground) the finger takes: where the mine is made (its 2 x 2
// box centred on the finger: cell (13, 8)), over the Great Hall (the mine, dragged with the
// finger's offset kept, lands on (15, 11) and overlaps it), and the free place it is left on
// (cell (7, 5)). Each lies a tenth off the cell lines, so that no cell hangs on rounding.
constexpr engine::Vec3 kHomelandMakeAt{14.1f, 0, 9.1f};
constexpr engine::Vec3 kHomelandOverHall{17.6f, 0, 13.6f};
constexpr engine::Vec3 kHomelandLeaveAt{9.6f, 0, 7.6f};
// The homeland scene: its bundle, the scene in it and the scene's root object.
constexpr const char* kHomelandSceneBundle = "maps/homeland";
constexpr const char* kHomelandSceneName = "Homeland";
constexpr const char* kHomelandSceneRoot = "HomelandScene";

std::string HomelandCell(const std::optional<Homeland::GridPosition>& cell) {
  return cell ? Format("({0}, {1})", cell->x, cell->y) : std::string("(none)");
}

std::string HomelandRecordText(const Homeland::BuildingPtr& r) {
  if (!r) return "(no record)";
  const auto& row = r->BuildingTypeData();
  return Format("{0} {1} \"{2}\" level {3} at {4}, {5}", r->BuildingUUID(), r->BuildingTypeUID(),
                row ? row->BuildingName : std::string("?"), r->BuildingLevel(), HomelandCell(r->Position()),
                Homeland::BuildingStateName(r->State()));
}

Homeland::BuildingPtr HomelandRecordAt(Values v, size_t i) {
  return v.size() > i ? v[i].Get<Homeland::BuildingPtr>().value_or(nullptr) : nullptr;
}

SysError HomelandResult(Values v) {
  return v.empty() ? SysError::E_Unknown : v[0].Get<SysError>().value_or(SysError::E_Unknown);
}

// The homeland scene's root (the scene bundle's), and its camera and ground once it stands.
struct HomelandSceneObjects {
  engine::Ref<engine::SceneObject> root;
  engine::Ref<engine::SceneObject> ground;
  engine::Ref<engine::Camera> camera;
};

HomelandSceneObjects FindHomelandScene(engine::Engine& engine) {
  HomelandSceneObjects s;
  engine::SceneObject* root = engine.Find(kHomelandSceneRoot);
  auto* info = root ? root->GetComponent<HomelandSceneInfoManger>() : nullptr;
  if (!info) return s;
  s.root = root;
  s.ground = info->mGameView;
  s.camera = info->mGameCamera;
  return s;
}

std::string HomelandStateName() {
  const auto& fsm = YarvFsm::GameRunFsm();
  auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state ? TypeRegistry::Of(typeid(*state)).shortName : std::string("none");
}

bool HomelandCitySettled() {
  if (HomelandStateName() != "YarvMainCityGameState") return false;
  auto* levels = YarvGame::LevelManager::Instance();
  return !levels || (!levels->CurrentRequest() && !levels->NextRequest());
}

}  // namespace

bool RunSampleHomeland(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("homeland: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  ClientHomelandData* cache = ClientHomelandData::Instance();
  BuildingManager* manager = BuildingManager::Instance();
  if (!cache || !manager || !EventCenter::Inited()) {
    out("no homeland cache or building manager; nothing entered");
    return false;
  }
  enum class Step { Settle, Ask, Load, Enter, Announce, Make, OverHall, Drag, Place, Upgrade, Leave, Done };
  Step step = Step::Settle;
  int settled = 0;
  bool askedBack = false;
  // Shared with the scene loader's callback, which may come after the run: then it takes the
  // late scene away again.
  struct SceneLoad {
    bool loaded = false;
    bool runOver = false;
  };
  const auto sceneLoad = std::make_shared<SceneLoad>();
  bool panelsHidden = false;
  std::optional<int> doneFrame;
  std::optional<int> next;  // the frame at which the step's next move comes
  int moves = 0;            // finger moves of the drag so far
  HomelandSceneObjects scene;
  std::optional<bool> created, placeSent;
  Homeland::BuildingPtr placed, upgraded;
  std::optional<SysError> placeResult, upgradeResult;
  int announced = 0;
  BusWatch bus;
  bus.On(EEventKey::CS2LE_InitBuildingItem, [&](Values v) {
    ++announced;
    out("announced " + HomelandRecordText(HomelandRecordAt(v, 0)));
  });
  bus.On(EEventKey::CS2LE_CreateBuildingResult, [&](Values v) {
    created = !v.empty() && v[0].Get<bool>().value_or(false);
  });
  bus.On(EEventKey::CS2LE_CheckPlaceBuildingResult, [&](Values v) {
    placeSent = !v.empty() && v[0].Get<bool>().value_or(false);
  });
  bus.On(EEventKey::CS2LE_PlaceBuilding, [&](Values v) {
    placeResult = HomelandResult(v);
    placed = HomelandRecordAt(v, 1);
    out(Format("placement answered: {0} {1}", static_cast<int32_t>(*placeResult), HomelandRecordText(placed)));
  });
  bus.On(EEventKey::CS2LE_UpgradeBuildingResult, [&](Values v) {
    upgradeResult = HomelandResult(v);
    upgraded = HomelandRecordAt(v, 2);
    out(Format("upgrade answered: {0} {1}", static_cast<int32_t>(*upgradeResult), HomelandRecordText(upgraded)));
  });
  const auto send = [](EEventKey key, std::vector<Value> values) {
    EventCenter::Instance()->SendNotify(key, Values(values.data(), values.size()));
  };
  // The screen point of a ground point (relative to the ground).
  const auto screenOf = [&](engine::Vec3 local) {
    engine::Camera* camera = scene.camera.get();
    engine::SceneObject* ground = scene.ground.get();
    if (!camera || !ground) return engine::Vec2{0, 0};
    const engine::Vec3 p = camera->WorldToScreenPoint(ground->GetTransform()->Position() + local);
    return engine::Vec2{p.x, p.y};
  };
  const auto active = [&] { return manager->ActiveBuilding(); };
  const auto fits = [&](Building* b) { return b && BuildingModeGrid::Instance()->CanObjectBePlacedAtPosition(b, b->Position()); };
  const auto touch = [&](engine::Vec3 local, bool down) { engine.Inputs().SetTouch(0, screenOf(local), down); };

  std::shared_ptr<Homeland> before;
  int sceneLoads = 0;
  bool inHomeland = false;  // from the scene's load to its leaving
  const auto onSceneLoaded = engine::Event<const std::string&, engine::LoadSceneMode>::Handler::Lambda(
      [&](const std::string&, engine::LoadSceneMode) { ++sceneLoads; });
  engine.SceneLoaded().Add(onSceneLoaded);
  const OnLeave dropSceneWatch([&] {
    engine.SceneLoaded().Remove(onSceneLoaded);
    sceneLoad->runOver = true;
  });
  RealTimeFrames pace(engine);
  int frame = 0;
  bool failed = false;
  const auto fail = [&](const std::string& why) {
    out(why);
    failed = true;
  };
  for (; frame < maxFrames && !failed; ++frame) {
    if (doneFrame && frame - *doneFrame >= kHomelandFramesAfterLast) break;
    const RealTimeFrames::Frame frameStep = pace.Begin();
    if (inHomeland && sceneLoads > 0) {
      fail("a scene load took the homeland scene away");
      break;
    }
    switch (step) {
      case Step::Settle:
        if (!askedBack && HomelandStateName() != "YarvMainCityGameState") {
          // The homeland is entered from the main city: the way back a panel's exit takes.
          askedBack = true;
          out("game-run state " + HomelandStateName() + ": back to the main city");
          send(EEventKey::DungeonExitFromUI, {});
        }
        settled = HomelandCitySettled() ? settled + 1 : 0;
        if (settled >= kHomelandSettleFrames) {
          before = cache->HomelandData();
          out("in the main city; ask the server for the homeland");
          cache->GetHomeland();
          step = Step::Ask;
        }
        break;
      case Step::Ask:
        if (cache->HomelandData() && cache->HomelandData() != before) {
          const auto records = cache->GetAllBuildingDatas();
          out(Format("homeland received: open level {0}, {1} buildings, layout \"{2}\"", cache->HomelandOpenLevel(),
                     records ? static_cast<int>(records->size()) : 0,
                     cache->HomelandLayoutData() ? cache->HomelandLayoutData()->Serialize().value_or("") : ""));
          auto* levels = YarvGame::LevelManager::Instance();
          if (!levels) {
            fail("no scene loader");
            break;
          }
          out("load the homeland scene; the main city's panels hidden");
          if (UIManager* windows = UIManager::Instance()) windows->HideAllUI();
          panelsHidden = true;
          levels->LoadLevel(kHomelandSceneBundle, kHomelandSceneName, true, [sceneLoad, &engine](const std::string&) {
            sceneLoad->loaded = true;
            if (!sceneLoad->runOver) return;
            if (engine::SceneObject* late = engine.Find(kHomelandSceneRoot)) engine.Destroy(late);
          });
          step = Step::Load;
        }
        break;
      case Step::Load:
        if (sceneLoad->loaded) {
          scene = FindHomelandScene(engine);
          if (!scene.root.get() || !scene.ground.get() || !scene.camera.get()) {
            fail("the homeland scene loaded without its root, ground or camera");
            break;
          }
          sceneLoads = 0;
          inHomeland = true;
          step = Step::Enter;
        }
        break;
      case Step::Enter:
        if (manager->GetBuildingObjByUUID(kHomelandHallUuid)) {
          out(Format("scene built: {0} buildings, wasteland waste-1 {1}; open the homeland panel",
                     static_cast<int>(manager->GetAllBuildings().size()),
                     manager->NotReclaimedWasteland("waste-1") ? "not reclaimed" : "absent"));
          send(EEventKey::L2CSE_InitHomelandUI, {});
          step = Step::Announce;
        }
        break;
      case Step::Announce:
        if (announced > 0 && !next) next = frame + 3;
        if (next && frame >= *next) {
          next.reset();
          for (engine::Vec3 at : {kHomelandMakeAt, kHomelandOverHall, kHomelandLeaveAt}) {
            engine::RaycastResult hit;
            if (engine::RaycastUIOnly(engine, screenOf(at), hit) && hit.gameObject.get())
              fail("a panel lies over the ground the finger takes: " + hit.gameObject.get()->Name());
          }
          if (failed) break;
          out("a finger on the ground; make a Gold Mine under it");
          touch(kHomelandMakeAt, true);
          step = Step::Make;
          next = frame + 1;
        }
        break;
      case Step::Make:
        if (next && frame >= *next) {
          next.reset();
          send(EEventKey::L2CSE_CreateBuilding, {Value(std::to_string(kHomelandMineType))});
          Building* b = active();
          if (!created.value_or(false) || !b) {
            const auto player = ClientPlayerData::Instance()->PlayerData();
            fail(Format("the Gold Mine was not made (player level {0}, a Great Hall built: {1})",
                        player ? player->Level : 0, manager->PlayerHasBuilding(101) ? "yes" : "no"));
            break;
          }
          out("made under the finger at cell " + HomelandCell(b->Position()) + ", " +
              Homeland::BuildingStateName(b->State()));
          moves = 0;
          step = Step::OverHall;
        }
        break;
      case Step::OverHall: {
        // The finger slides in steps (the first past the drag threshold) over the Great Hall.
        ++moves;
        touch(kHomelandMakeAt + (kHomelandOverHall - kHomelandMakeAt) * (moves / 6.0f), true);
        if (moves < 6) break;
        step = Step::Drag;
        next = frame + 2;
        moves = 0;
        break;
      }
      case Step::Drag:
        if (next && frame >= *next) {
          next.reset();
          Building* b = active();
          placeSent.reset();
          send(EEventKey::L2CSE_CheckPlaceBuilding, {});
          out("dragged over the Great Hall to cell " + HomelandCell(b ? std::optional(b->Position()) : std::nullopt) +
              (fits(b) ? ": fits" : ": does not fit") + "; placing it " +
              (placeSent.value_or(false) ? "sent" : "refused"));
          if (placeSent.value_or(false)) { fail("a placement over the Great Hall was sent"); break; }
        }
        if (!next) {
          // On over the free place in steps, then the finger lifts and the mine stays snapped.
          ++moves;
          if (moves <= 6) touch(kHomelandOverHall + (kHomelandLeaveAt - kHomelandOverHall) * (moves / 6.0f), true);
          if (moves == 7) touch(kHomelandLeaveAt, false);
          if (moves == 9) {
            Building* b = active();
            placeSent.reset();
            send(EEventKey::L2CSE_CheckPlaceBuilding, {});
            out("dragged on and let go at cell " + HomelandCell(b ? std::optional(b->Position()) : std::nullopt) +
                (fits(b) ? ": fits" : ": does not fit") + "; placing it " +
                (placeSent.value_or(false) ? "sent" : "refused"));
            if (!placeSent.value_or(false)) { fail("the placement was not sent"); break; }
            step = Step::Place;
          }
        }
        break;
      case Step::Place:
        if (placeResult) {
          if (*placeResult != SysError::E_Ok || !placed) { fail("the placement was refused"); break; }
          out(Format("upgrade the Great Hall ({0})", kHomelandHallUuid));
          send(EEventKey::L2CSE_UpgradeBuilding, {Value(std::string(kHomelandHallUuid))});
          step = Step::Upgrade;
        }
        break;
      case Step::Upgrade:
        if (upgradeResult) {
          if (*upgradeResult != SysError::E_Ok || !upgraded) { fail("the upgrade was refused"); break; }
          out("close the homeland panel and leave the scene");
          send(EEventKey::L2CSE_CloseHomelandUI, {});
          if (engine::SceneObject* root = scene.root.get()) engine.Destroy(root);
          if (UIManager* windows = UIManager::Instance()) windows->UnHideAllUI();
          panelsHidden = false;
          inHomeland = false;
          step = Step::Leave;
        }
        break;
      case Step::Leave:
        if (!scene.root.get()) {
          out(Format("placed {0} \"{1}\" at cell {2}; the Great Hall upgraded to level {3}", placed->BuildingTypeUID(),
                     placed->BuildingTypeData() ? placed->BuildingTypeData()->BuildingName : std::string("?"),
                     HomelandCell(placed->Position()), upgraded->BuildingLevel()));
          step = Step::Done;
          doneFrame = frame;
        }
        break;
      case Step::Done:
        break;
    }
  }
  if (engine::SceneObject* root = scene.root.get()) engine.Destroy(root);
  if (UIManager* windows = UIManager::Instance(); panelsHidden && windows) windows->UnHideAllUI();
  if (!failed && step != Step::Done) out("stopped at the frame limit");
  return step == Step::Done;
}

}  // namespace yarv
