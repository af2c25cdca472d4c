#include "runner/ParkourMapBuild.h"

#include <memory>
#include <utility>

#include "assets/AssetBundleManager.h"
#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Asset.h"
#include "engine/Engine.h"
#include "runner/ParkourLevel.h"
#include "runner/ParkourScene.h"
#include "states/modes/YarvBaseGameState.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(ParkourMapBuild);

void ParkourMapBuild::LoadParkourMapRunTime(const std::string& levelId) {
  YARV_HOTFIX_VOID("ParkourMapBuild.LoadParkourMapRunTime", this, levelId);
  Object()->GetEngine().Routines().Start(this, LoadRoutine(levelId));
}

// A routine: carries no hot-fix check of its own (LoadParkourMapRunTime has it).
engine::Routine ParkourMapBuild::LoadRoutine(std::string levelId) {
  co_yield engine::WaitForEndOfFrame{};
  ParkourScene* scene = startPoint.get();
  if (!scene || scene->IsDestroyed()) {
    engine::SceneObject* start = Object()->GetEngine().Find(kStartPointName);
    scene = start ? start->GetComponent<ParkourScene>() : nullptr;
  }
  const bool built = BuildLevel(levelId, scene);
  RequestFightStep(FightStep::Parkouring);
  if (!built) {
    if (scene) scene->FightResult = yarv::FightResult::Faild;
    RequestFightStep(FightStep::ParkourEnd);
  }
  co_yield nullptr;
}

bool ParkourMapBuild::BuildLevel(const std::string& levelId, ParkourScene* scene) {
  YARV_HOTFIX("ParkourMapBuild.BuildLevel", this, levelId, scene);
  const std::string tag = "Parkour level \"" + levelId + "\": ";
  if (!scene) {
    LogUtils::LogError(tag + "no ParkourScene on \"" + std::string(kStartPointName) + "\"");
    return false;
  }
  std::shared_ptr<engine::TextAsset> text;
  if (YarvGame::ResourceLoadManager::Inited() && !YarvGame::ResourceLoadManager::Destroyed())
    text = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::TextAsset>(std::string(kBundleName), levelId, false);
  if (!text) {
    LogUtils::LogError(tag + "no such text asset in \"" + std::string(kBundleName) + "\"");
    return false;
  }
  ParkourLevel level;
  std::string error;
  const ParkourLevel::ParseResult r = ParkourLevel::Parse(text->text(), level, error);
  text.reset();
  if (AssetBundleManager::Inited() && !AssetBundleManager::Destroyed())
    AssetBundleManager::GetInstance()->ReleaseBundle(std::string(kBundleName));
  if (r != ParkourLevel::ParseResult::Ok) {
    LogUtils::LogError(tag + ParkourLevel::ParseResultName(r) + ": " + error);
    return false;
  }
  parkourID = level.parkourID;
  mapName = level.mapName;
  const size_t played = scene->SetLevel(level);
  if (SceneCamera* camera = sceneCamera.get(); camera && !camera->IsDestroyed() && level.hasCamera) {
    camera->GetTransform()->SetPosition(level.cameraPos);
    camera->GetTransform()->SetRotation(level.cameraRo);
  }
  if (ParkourObstacles* set = obstacles.get(); set && !set->IsDestroyed()) set->Deserialize(level.obstacles);
  if (level.skippedObstacles > 0)
    LogUtils::LogError(tag + std::to_string(level.skippedObstacles) + " obstacle entries without a name or placement left out");
  if (played == 0) {
    LogUtils::LogError(tag + "no action the runner plays");
    return false;
  }
  return true;
}

void ParkourMapBuild::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ParkourMapBuild.RemapReferences", this);
  if (auto it = map.find(startPoint.get()); it != map.end()) startPoint = static_cast<ParkourScene*>(it->second);
  if (auto it = map.find(sceneCamera.get()); it != map.end()) sceneCamera = static_cast<SceneCamera*>(it->second);
  if (auto it = map.find(obstacles.get()); it != map.end()) obstacles = static_cast<ParkourObstacles*>(it->second);
}

}  // namespace yarv
