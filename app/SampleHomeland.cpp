/*
 * Plays a visit to the homeland from end to end: wait for a quiet main city, fetch the homeland,
 * load its scene, make a building, drag it with a simulated finger to a place that must be refused
 * and then to one that must be accepted, upgrade a second building and leave. Walk() steps the
 * frames and Advance() runs the current step, which polls until its answer is there. Bus handlers
 * store and print the answers that the steps read. The visit holds a loaded scene and hidden
 * panels meanwhile, so Walk() gives both back however it ends.
 */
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
// Lies 8 and 6 units back from the point over the Great Hall, so at one unit a cell the building
// goes from (15, 11) to (7, 5).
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

// A missing index, a value of a different type and a stored null all come out as null, so one test
// covers the three.
Homeland::BuildingPtr HomelandRecordAt(Values v, size_t i) {
  return v.size() > i ? v[i].Get<Homeland::BuildingPtr>().value_or(nullptr) : nullptr;
}

// Falls back to E_Unknown when there is no value or it is no SysError, so an answer that cannot be
// read is not taken for E_Ok.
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

// Settled means both that the main city is the current state and that no scene load runs or waits,
// since the state's name alone says nothing about a queued load. With no level manager there is no
// load to wait for.
bool HomelandCitySettled() {
  if (HomelandStateName() != "YarvMainCityGameState") return false;
  auto* levels = YarvGame::LevelManager::Instance();
  return !levels || (!levels->CurrentRequest() && !levels->NextRequest());
}

// The visit, one step at a time: each frame lets the current step go on.
class HomelandVisit {
 public:
  HomelandVisit(engine::Engine& engine, const std::function<void(const std::string&)>& print, ClientHomelandData& cache,
                BuildingManager& manager);
  ~HomelandVisit();
  bool Walk(int maxFrames);

 private:
  enum class Step { Settle, Ask, Load, Enter, Announce, Make, OverHall, Drag, Place, Upgrade, Leave, Done };
  // Shared with the scene loader's callback, which may come after the run: then it takes the
  // late scene away again.
  struct SceneLoad {
    bool loaded = false;
    bool runOver = false;
  };

  void Out(const std::string& line) const {
    m_print("homeland: frame " + std::to_string(m_engine.Time().frameCount) + ": " + line);
  }
  void Fail(const std::string& why) {
    Out(why);
    m_failed = true;
  }
  // The vector is taken by value and the event's values are made over its storage, so it stays
  // alive until SendNotify() has returned.
  static void Send(EEventKey key, std::vector<Value> values) {
    EventCenter::Instance()->SendNotify(key, Values(values.data(), values.size()));
  }
  // The screen point of a ground point (relative to the ground).
  engine::Vec2 ScreenOf(engine::Vec3 local) const;
  void Touch(engine::Vec3 local, bool down) { m_engine.Inputs().SetTouch(0, ScreenOf(local), down); }
  static bool Fits(Building* b) { return b && BuildingModeGrid::Instance()->CanObjectBePlacedAtPosition(b, b->Position()); }
  // Asks whether the active building may be placed where it is, printing what came of it after
  // `what`; true when the placing was sent.
  bool CheckPlace(const std::string& what);
  void Advance(int frame);
  void Settle();
  void Ask();
  void Load();
  void Announce(int frame);
  void Make();
  void Drag();
  void Upgrade();

  engine::Engine& m_engine;
  const std::function<void(const std::string&)>& m_print;
  ClientHomelandData& m_cache;
  BuildingManager& m_manager;
  Step m_step = Step::Settle;
  int m_settled = 0;
  bool m_askedBack = false;
  const std::shared_ptr<SceneLoad> m_sceneLoad = std::make_shared<SceneLoad>();
  bool m_panelsHidden = false;
  std::optional<int> m_doneFrame;
  std::optional<int> m_next;  // the frame at which the step's next move comes
  int m_moves = 0;            // finger moves of the drag so far
  HomelandSceneObjects m_scene;
  std::optional<bool> m_created, m_placeSent;
  Homeland::BuildingPtr m_placed, m_upgraded;
  std::optional<SysError> m_placeResult, m_upgradeResult;
  int m_announced = 0;
  BusWatch m_bus;
  // Keeps the data held before the request alive, so a new object cannot come to lie at the same
  // address and the pointer comparison in Ask() holds.
  std::shared_ptr<Homeland> m_before;
  // Counts the scene loads the engine reports; Load() sets it back to 0 so that the homeland's own
  // load is not counted.
  int m_sceneLoads = 0;
  bool m_inHomeland = false;  // from the scene's load to its leaving
  engine::Event<const std::string&, engine::LoadSceneMode>::Handler m_onSceneLoaded =
      engine::Event<const std::string&, engine::LoadSceneMode>::Handler::Lambda(
          [this](const std::string&, engine::LoadSceneMode) { ++m_sceneLoads; });
  bool m_failed = false;
};

HomelandVisit::HomelandVisit(engine::Engine& engine, const std::function<void(const std::string&)>& print,
                             ClientHomelandData& cache, BuildingManager& manager)
    : m_engine(engine), m_print(print), m_cache(cache), m_manager(manager) {
  m_bus.On(EEventKey::CS2LE_InitBuildingItem, [this](Values v) {
    ++m_announced;
    Out("announced " + HomelandRecordText(HomelandRecordAt(v, 0)));
  });
  m_bus.On(EEventKey::CS2LE_CreateBuildingResult, [this](Values v) {
    m_created = !v.empty() && v[0].Get<bool>().value_or(false);
  });
  m_bus.On(EEventKey::CS2LE_CheckPlaceBuildingResult, [this](Values v) {
    m_placeSent = !v.empty() && v[0].Get<bool>().value_or(false);
  });
  m_bus.On(EEventKey::CS2LE_PlaceBuilding, [this](Values v) {
    m_placeResult = HomelandResult(v);
    // The record is the second value here but the third in the upgrade answer; the steps test both
    // for null.
    m_placed = HomelandRecordAt(v, 1);
    Out(Format("placement answered: {0} {1}", static_cast<int32_t>(*m_placeResult), HomelandRecordText(m_placed)));
  });
  m_bus.On(EEventKey::CS2LE_UpgradeBuildingResult, [this](Values v) {
    m_upgradeResult = HomelandResult(v);
    m_upgraded = HomelandRecordAt(v, 2);
    Out(Format("upgrade answered: {0} {1}", static_cast<int32_t>(*m_upgradeResult), HomelandRecordText(m_upgraded)));
  });
  m_engine.SceneLoaded().Add(m_onSceneLoaded);
}

HomelandVisit::~HomelandVisit() {
  m_engine.SceneLoaded().Remove(m_onSceneLoaded);
  // The loader's callback holds the same object, so it can read this after the visit is gone and
  // destroy a scene that arrives late.
  m_sceneLoad->runOver = true;
}

engine::Vec2 HomelandVisit::ScreenOf(engine::Vec3 local) const {
  // Both are looked up on each call because the scene can go away. If either is gone the point is
  // (0, 0), so the finger is meant to be used only while the scene stands.
  engine::Camera* camera = m_scene.camera.get();
  engine::SceneObject* ground = m_scene.ground.get();
  if (!camera || !ground) return engine::Vec2{0, 0};
  const engine::Vec3 p = camera->WorldToScreenPoint(ground->GetTransform()->Position() + local);
  return engine::Vec2{p.x, p.y};
}

// Ends on failure, on the frame limit or ten frames after the last step. What follows the loop
// runs in each case, and the result depends only on Done having been reached.
bool HomelandVisit::Walk(int maxFrames) {
  RealTimeFrames pace(m_engine);
  for (int frame = 0; frame < maxFrames && !m_failed; ++frame) {
    if (m_doneFrame && frame - *m_doneFrame >= kHomelandFramesAfterLast) break;
    const RealTimeFrames::Frame frameStep = pace.Begin();
    // Checked before the step, because another scene's load destroys the objects the step would
    // use. Only loads between Load() and the leaving in Upgrade() count.
    if (m_inHomeland && m_sceneLoads > 0) {
      Fail("a scene load took the homeland scene away");
      break;
    }
    Advance(frame);
  }
  // On the normal way Upgrade() has already destroyed the root and cleared the panel flag, so this
  // line and the next act for a visit that ended early.
  if (engine::SceneObject* root = m_scene.root.get()) m_engine.Destroy(root);
  if (UIManager* windows = UIManager::Instance(); m_panelsHidden && windows) windows->UnHideAllUI();
  if (!m_failed && m_step != Step::Done) Out("stopped at the frame limit");
  return m_step == Step::Done;
}

void HomelandVisit::Advance(int frame) {
  switch (m_step) {
    case Step::Settle: return Settle();
    case Step::Ask: return Ask();
    case Step::Load: return Load();
    case Step::Enter:
      // The loaded scene does not yet mean built buildings, so the step polls until the Great
      // Hall's object is there.
      if (m_manager.GetBuildingObjByUUID(kHomelandHallUuid)) {
        Out(Format("scene built: {0} buildings, wasteland waste-1 {1}; open the homeland panel",
                   static_cast<int>(m_manager.GetAllBuildings().size()),
                   m_manager.NotReclaimedWasteland("waste-1") ? "not reclaimed" : "absent"));
        Send(EEventKey::L2CSE_InitHomelandUI, {});
        m_step = Step::Announce;
      }
      return;
    case Step::Announce: return Announce(frame);
    case Step::Make:
      if (m_next && frame >= *m_next) {
        m_next.reset();
        Make();
      }
      return;
    case Step::OverHall:
      // The finger slides in steps (the first past the drag threshold) over the Great Hall.
      ++m_moves;
      // Goes a sixth of the way each frame: x from 14.1 to 17.6 gives about 14.68 first, then
      // 15.27, and move 6 lands on the end point.
      Touch(kHomelandMakeAt + (kHomelandOverHall - kHomelandMakeAt) * (m_moves / 6.0f), true);
      if (m_moves < 6) return;
      m_step = Step::Drag;
      m_next = frame + 2;
      m_moves = 0;
      return;
    case Step::Drag:
      if (m_next && frame >= *m_next) {
        m_next.reset();
        // A refusal is the wanted result here: true means that the placing was sent although the
        // building overlaps the Great Hall.
        if (CheckPlace("dragged over the Great Hall to cell")) return Fail("a placement over the Great Hall was sent");
      }
      // Held back while the check is pending; in the frame that does the check m_next is already
      // cleared, so the first move onward follows at once.
      if (!m_next) Drag();
      return;
    case Step::Place:
      if (!m_placeResult) return;
      if (*m_placeResult != SysError::E_Ok || !m_placed) return Fail("the placement was refused");
      Out(Format("upgrade the Great Hall ({0})", kHomelandHallUuid));
      Send(EEventKey::L2CSE_UpgradeBuilding, {Value(std::string(kHomelandHallUuid))});
      m_step = Step::Upgrade;
      return;
    case Step::Upgrade: return Upgrade();
    case Step::Leave:
      // The destroyed root reads as null through its reference, and waiting for that confirms the
      // scene is gone before success is printed. The two records are non-null, since Place and
      // Upgrade turned away answers without one.
      if (!m_scene.root.get()) {
        Out(Format("placed {0} \"{1}\" at cell {2}; the Great Hall upgraded to level {3}", m_placed->BuildingTypeUID(),
                   m_placed->BuildingTypeData() ? m_placed->BuildingTypeData()->BuildingName : std::string("?"),
                   HomelandCell(m_placed->Position()), m_upgraded->BuildingLevel()));
        m_step = Step::Done;
        m_doneFrame = frame;
      }
      return;
    case Step::Done: return;
  }
}

void HomelandVisit::Settle() {
  if (!m_askedBack && HomelandStateName() != "YarvMainCityGameState") {
    // The homeland is entered from the main city: the way back a panel's exit takes.
    m_askedBack = true;
    Out("game-run state " + HomelandStateName() + ": back to the main city");
    Send(EEventKey::DungeonExitFromUI, {});
  }
  // One unsettled frame puts the count back to 0, so the five frames must follow each other: after
  // three settled frames and one with a load, five more are needed.
  m_settled = HomelandCitySettled() ? m_settled + 1 : 0;
  if (m_settled < kHomelandSettleFrames) return;
  // Must be read before the request goes out; Ask() recognises the answer by the changed pointer.
  m_before = m_cache.HomelandData();
  Out("in the main city; ask the server for the homeland");
  m_cache.GetHomeland();
  m_step = Step::Ask;
}

void HomelandVisit::Ask() {
  if (!m_cache.HomelandData() || m_cache.HomelandData() == m_before) return;
  const auto records = m_cache.GetAllBuildingDatas();
  Out(Format("homeland received: open level {0}, {1} buildings, layout \"{2}\"", m_cache.HomelandOpenLevel(),
             records ? static_cast<int>(records->size()) : 0,
             m_cache.HomelandLayoutData() ? m_cache.HomelandLayoutData()->Serialize().value_or("") : ""));
  auto* levels = YarvGame::LevelManager::Instance();
  if (!levels) return Fail("no scene loader");
  Out("load the homeland scene; the main city's panels hidden");
  if (UIManager* windows = UIManager::Instance()) windows->HideAllUI();
  m_panelsHidden = true;
  // The callback captures the shared load state and the engine but not the visit, which may be
  // gone when it runs; the engine must outlive the load.
  levels->LoadLevel(kHomelandSceneBundle, kHomelandSceneName, true,
                    [sceneLoad = m_sceneLoad, &engine = m_engine](const std::string&) {
                      sceneLoad->loaded = true;
                      if (!sceneLoad->runOver) return;
                      if (engine::SceneObject* late = engine.Find(kHomelandSceneRoot)) engine.Destroy(late);
                    });
  m_step = Step::Load;
}

void HomelandVisit::Load() {
  if (!m_sceneLoad->loaded) return;
  m_scene = FindHomelandScene(m_engine);
  if (!m_scene.root.get() || !m_scene.ground.get() || !m_scene.camera.get())
    return Fail("the homeland scene loaded without its root, ground or camera");
  // From here on a reported load is not the homeland's own, so the count restarts together with
  // the flag that makes Walk() watch it.
  m_sceneLoads = 0;
  m_inHomeland = true;
  m_step = Step::Enter;
}

void HomelandVisit::Announce(int frame) {
  // Waits three frames after the first announcement is seen: seen at frame 50, the step goes on at
  // 53.
  if (m_announced > 0 && !m_next) m_next = frame + 3;
  if (!m_next || frame < *m_next) return;
  m_next.reset();
  // All three finger points are tested before the finger goes down, since a panel above one of
  // them would take the touch from the ground. Fail() does not leave the loop, so each covered
  // point is printed.
  for (engine::Vec3 at : {kHomelandMakeAt, kHomelandOverHall, kHomelandLeaveAt}) {
    engine::RaycastResult hit;
    if (engine::RaycastUIOnly(m_engine, ScreenOf(at), hit) && hit.gameObject.get())
      Fail("a panel lies over the ground the finger takes: " + hit.gameObject.get()->Name());
  }
  if (m_failed) return;
  Out("a finger on the ground; make a Gold Mine under it");
  Touch(kHomelandMakeAt, true);
  m_step = Step::Make;
  m_next = frame + 1;
}

void HomelandVisit::Make() {
  Send(EEventKey::L2CSE_CreateBuilding, {Value(std::to_string(kHomelandMineType))});
  Building* b = m_manager.ActiveBuilding();
  // The result is read right after the send, so it has to be delivered within the call; no answer
  // counts as not made. The active building is needed too, because its cell is printed and later
  // checks ask about it.
  if (!m_created.value_or(false) || !b) {
    const auto player = ClientPlayerData::Instance()->PlayerData();
    return Fail(Format("the Gold Mine was not made (player level {0}, a Great Hall built: {1})",
                       player ? player->Level : 0, m_manager.PlayerHasBuilding(101) ? "yes" : "no"));
  }
  Out("made under the finger at cell " + HomelandCell(b->Position()) + ", " + Homeland::BuildingStateName(b->State()));
  m_moves = 0;
  m_step = Step::OverHall;
}

bool HomelandVisit::CheckPlace(const std::string& what) {
  Building* b = m_manager.ActiveBuilding();
  // Clears the answer of the earlier check, so silence reads as refused and not as the last
  // result.
  m_placeSent.reset();
  Send(EEventKey::L2CSE_CheckPlaceBuilding, {});
  Out(what + " " + HomelandCell(b ? std::optional(b->Position()) : std::nullopt) + (Fits(b) ? ": fits" : ": does not fit") +
      "; placing it " + (m_placeSent.value_or(false) ? "sent" : "refused"));
  return m_placeSent.value_or(false);
}

// On over the free place in steps, then the finger lifts and the mine stays snapped.
void HomelandVisit::Drag() {
  ++m_moves;
  // Moves 1 to 6 slide by a sixth each, x going 8 units from 17.6 to 9.6, about 1.33 a move. Move
  // 7 lifts the finger at the end point, move 8 does nothing and move 9 checks, which leaves the
  // lift two frames to take effect.
  if (m_moves <= 6) Touch(kHomelandOverHall + (kHomelandLeaveAt - kHomelandOverHall) * (m_moves / 6.0f), true);
  if (m_moves == 7) Touch(kHomelandLeaveAt, false);
  if (m_moves != 9) return;
  if (!CheckPlace("dragged on and let go at cell")) return Fail("the placement was not sent");
  m_step = Step::Place;
}

void HomelandVisit::Upgrade() {
  if (!m_upgradeResult) return;
  if (*m_upgradeResult != SysError::E_Ok || !m_upgraded) return Fail("the upgrade was refused");
  Out("close the homeland panel and leave the scene");
  Send(EEventKey::L2CSE_CloseHomelandUI, {});
  // Only starts the leaving; Step::Leave waits until the root is really gone.
  if (engine::SceneObject* root = m_scene.root.get()) m_engine.Destroy(root);
  if (UIManager* windows = UIManager::Instance()) windows->UnHideAllUI();
  m_panelsHidden = false;
  m_inHomeland = false;
  m_step = Step::Leave;
}

}  // namespace

bool RunSampleHomeland(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  ClientHomelandData* cache = ClientHomelandData::Instance();
  BuildingManager* manager = BuildingManager::Instance();
  // The visit takes references and uses the bus from its first step, so all three have to exist
  // before it is made.
  if (!cache || !manager || !EventCenter::Inited()) {
    print("homeland: frame " + std::to_string(engine.Time().frameCount) +
          ": no homeland cache or building manager; nothing entered");
    return false;
  }
  HomelandVisit visit(engine, print, *cache, *manager);
  return visit.Walk(maxFrames);
}

}  // namespace yarv
