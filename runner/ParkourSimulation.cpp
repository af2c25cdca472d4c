/*
 * Sets up and runs one runner level from its own scene object. The start step checks its two
 * references, builds the managers on the first run, puts the model into the runner and hands the
 * runner to the scene player. From then on the per-frame step just forwards to that player. The
 * flag set in the start step tells the teardown whether there are managers to destroy.
 */
#include "runner/ParkourSimulation.h"

#include "assets/AssetBundleManager.h"
#include "assets/AudioManager.h"
#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SpawnPool.h"
#include "fightview/ActorPerformance.h"
#include "frame/CommonGlobal.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(ParkourSimulation);

namespace {

// Sets the layer on the whole subtree by recursion, parent before children.
void SetLayerTree(engine::Transform* t, int32_t layer) {
  t->Object()->SetLayer(layer);
  for (size_t i = 0; i < t->ChildCount(); ++i) SetLayerTree(t->Child(i), layer);
}

}  // namespace

void ParkourSimulation::CreateManagers() {
  YARV_HOTFIX_VOID("ParkourSimulation.CreateManagers", this);
  engine::SceneObject* root = Object()->GetEngine().CreateObject("root");
  m_root = root;
  engine::Transform* t = root->GetTransform();
  // The three managers created with this transform belong to the "root" object, so it has to exist
  // before them and is destroyed after them.
  AssetBundleManager::Create(t);
  root->AddComponent<engine::PoolManager>();
  (void)YarvGame::ResourceLoadManager::Instance();
  (void)SpriteManager::Instance();
  YarvGame::AudioManager::Create(t);
  (void)YarvGame::UIManager::Instance();
  (void)EventCenter::Instance();
  Scheduler::Create(t);
}

void ParkourSimulation::OnStart() {
  YARV_HOTFIX_VOID("ParkourSimulation.OnStart", this);
  // Both checks return before GameInited is set, so a failed start leaves nothing for OnDestroyed
  // to undo.
  if (!_ParkourBase) {
    LogUtils::LogError("ParkourBase 没有!");
    return;
  }
  if (!_ParkourModle) {
    LogUtils::LogError("跑酷模型没有！");
    return;
  }
  engine::Engine& e = Object()->GetEngine();
  e.App().targetFrameRate = kTargetFrameRate;
  if (!GameInited) {
    GameInited = true;
    CreateManagers();
    // The UI manager must exist before its panel is requested, hence the place after
    // CreateManagers.
    _quickTimeEventUI = YarvGame::UIManager::Instance()->Get("QuickTimeEventUI", true);
    if (_quickTimeEventUI) LogUtils::LogError("QuickTimeEventUI 界面打开");
  }
  engine::SceneObject* base = _ParkourBase.get();
  ActorPerformance* runner = base->GetComponent<ActorPerformance>();
  if (runner) runner->SetActor(e.Instantiate(*_ParkourModle));
  // The runner received an instance, so the source model is destroyed and the scene does not show
  // two.
  e.Destroy(_ParkourModle.get());
  SetLayerTree(base->GetTransform(), CommonGlobal::UnitySetting::Layer_Character);
  engine::SceneObject* start = e.Find("StartPoint");
  if (start) base->GetTransform()->SetParent(start->GetTransform(), true);
  base->GetTransform()->SetLocalPosition({});
  if (SceneCamera* camera = _sceneCamera.get()) camera->FollowParkour(base->GetTransform());
  // Without "StartPoint" the parkourScene reference stays unset here, and OnUpdate then has
  // nothing to drive.
  if (!start) return;
  parkourScene = Object()->GetComponent<ParkourScene>();
  if (ParkourScene* scene = parkourScene.get()) {
    scene->isStart = true;
    scene->actor = runner;
  }
}

void ParkourSimulation::OnUpdate() {
  YARV_HOTFIX_VOID("ParkourSimulation.OnUpdate", this);
  if (ParkourScene* scene = parkourScene.get()) scene->OnFixedUpdate();
}

void ParkourSimulation::OnDestroyed() {
  YARV_HOTFIX_VOID("ParkourSimulation.OnDestroyed", this);
  if (GameInited) {
    // The panel is closed while its manager still exists; the two state checks keep Instance()
    // from being called before creation or after destruction.
    if (_quickTimeEventUI && YarvGame::UIManager::Inited() && !YarvGame::UIManager::Destroyed())
      YarvGame::UIManager::Instance()->Close("QuickTimeEventUI");
    _quickTimeEventUI = nullptr;
    Scheduler::DestroySingleton();
    YarvGame::AudioManager::DestroySingleton();
    AssetBundleManager::DestroySingleton();
    if (engine::SceneObject* root = m_root.get()) Object()->GetEngine().Destroy(root);
  }
  GameMonoBehaviour::OnDestroyed();
}

}  // namespace yarv
