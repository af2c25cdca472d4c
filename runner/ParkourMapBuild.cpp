/*
 * Turns a level document into a running stretch and, at editing time, turns the map back into a
 * document. The run-time path goes from LoadRoutine through BuildLevel to DeserializeAsyn, which
 * hands the entries to a paced routine; ReadNow does the same work within the call. Both paths
 * find their target through Scene and finish in PlaceTop. Both write parkourID and mapName only
 * after the parse succeeded, so a refused document leaves the previous values standing. SavePath
 * later builds the file name from those two fields.
 */
#include "runner/ParkourMapBuild.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

#include "assets/AssetBundleManager.h"
#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Asset.h"
#include "engine/Engine.h"
#include "runner/ParkourJson.h"
#include "states/modes/YarvBaseGameState.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(ParkourMapBuild);

using namespace ParkourJson;

void ParkourMapBuild::LoadParkourMapRunTime(const std::string& levelId) {
  YARV_HOTFIX_VOID("ParkourMapBuild.LoadParkourMapRunTime", this, levelId);
  // LoadRoutine takes the id by value, so the routine keeps its own copy after the caller's string
  // is gone.
  Object()->GetEngine().Routines().Start(this, LoadRoutine(levelId));
}

ParkourScene* ParkourMapBuild::Scene() {
  YARV_HOTFIX_AS(ParkourScene*, "ParkourMapBuild.Scene", this);
  // The fallback result is not stored in startPoint, so while that reference is unset or destroyed
  // the search by name runs on each call. Callers have to handle null.
  ParkourScene* scene = startPoint.get();
  if (!scene || scene->IsDestroyed()) {
    engine::SceneObject* start = Object()->GetEngine().Find(kStartPointName);
    scene = start ? start->GetComponent<ParkourScene>() : nullptr;
  }
  return scene;
}

// A routine: carries no hot-fix check of its own (LoadParkourMapRunTime has it).
engine::Routine ParkourMapBuild::LoadRoutine(std::string levelId) {
  co_yield engine::WaitForEndOfFrame{};
  // Looked up after the wait, so a scene player destroyed during the frame is not carried into the
  // build.
  ParkourScene* scene = Scene();
  const bool built = BuildLevel(levelId, scene);
  RequestFightStep(FightStep::Parkouring);
  if (!built) {
    if (scene) {
      // The result is written before the end is asked for, so whatever RequestEnd runs already
      // sees the loss.
      scene->FightResult = yarv::FightResult::Faild;
      scene->RequestEnd();
    } else {
      // There is no scene player to ask for the end here, so the step is requested directly and no
      // result is recorded.
      RequestFightStep(FightStep::ParkourEnd);
    }
  } else if (scene) {
    scene->FirstPassDone();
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
  // Set before the read because DeserializeAsyn takes the level name for its log lines from the
  // scene player.
  scene->levelName = levelId;
  std::shared_ptr<engine::TextAsset> text;
  // An absent or destroyed manager leaves text null, which is then reported the same way as a
  // missing asset.
  if (YarvGame::ResourceLoadManager::Inited() && !YarvGame::ResourceLoadManager::Destroyed())
    text = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::TextAsset>(std::string(kBundleName), levelId, false);
  if (!text) {
    LogUtils::LogError(tag + "no such text asset in \"" + std::string(kBundleName) + "\"");
    return false;
  }
  auto doc = std::make_shared<engine::JsonNode>();
  std::string error;
  // The outcome is kept in a flag so that the asset and its bundle are released on success and on
  // failure alike, before the error return below.
  const bool parsed = engine::JsonNode::Parse(text->text(), *doc, error);
  text.reset();
  if (AssetBundleManager::Inited() && !AssetBundleManager::Destroyed())
    AssetBundleManager::GetInstance()->ReleaseBundle(std::string(kBundleName));
  if (!parsed) {
    LogUtils::LogError(tag + ParkourLevel::ParseResultName(ParkourLevel::ParseResult::NotJson) + ": " + error);
    return false;
  }
  const ParkourLevel::ParseResult r = DeserializeAsyn(std::move(doc));
  // Silent because DeserializeAsyn has already logged the cause.
  if (r != ParkourLevel::ParseResult::Ok) return false;
  // An empty action list counts as failure only once the whole read is done. While entries are
  // still pending, later ones may add actions, so the build passes for now. An end that was
  // already requested is not turned into a failure either.
  if (scene->ReadComplete() && scene->actionList.empty() && !scene->EndRequested()) {
    LogUtils::LogError(tag + "no action the runner plays");
    return false;
  }
  return true;
}

void ParkourMapBuild::PlaceTop(const ParkourLevel& level) {
  YARV_HOTFIX_VOID("ParkourMapBuild.PlaceTop", this, level);
  if (SceneCamera* camera = sceneCamera.get(); camera && level.hasCamera) {
    camera->GetTransform()->SetPosition(level.cameraPos);
    camera->GetTransform()->SetRotation(level.cameraRo);
  }
  // Called for an empty list too, since the call also removes the obstacles of the level before.
  if (ParkourObstacles* set = obstacles.get()) set->Deserialize(level.obstacles);
  // Only logged; the level still plays. The text uses mapName, so callers must set it before
  // calling PlaceTop.
  if (level.skippedObstacles > 0)
    LogUtils::LogError("Parkour level \"" + mapName + "\": " + std::to_string(level.skippedObstacles) +
                       " obstacle entries without a name or placement left out");
}

ParkourLevel::ParseResult ParkourMapBuild::DeserializeAsyn(std::shared_ptr<const engine::JsonNode> doc) {
  YARV_HOTFIX("ParkourMapBuild.DeserializeAsyn", this, doc);
  ParkourLevel level;
  std::string error;
  // A null document is reported as NotJson, with "no document" as its cause.
  const ParkourLevel::ParseResult r = doc ? ParkourLevel::Read(*doc, level, error) : ParkourLevel::ParseResult::NotJson;
  ParkourScene* scene = Scene();
  const std::string tag = "Parkour level \"" + (scene ? scene->levelName : std::string()) + "\": ";
  if (r != ParkourLevel::ParseResult::Ok) {
    LogUtils::LogError(tag + ParkourLevel::ParseResultName(r) + ": " + (doc ? error : std::string("no document")));
    return r;
  }
  parkourID = level.parkourID;
  mapName = level.mapName;
  if (scene) {
    // This pointer looks into the document, so the routine is given the shared doc as well, which
    // keeps the node alive after this call returns.
    const engine::JsonNode* json = doc->Get("startPoint");
    scene->SetPacedRead(engine::Routine());  // stops an earlier read before the new one starts
    engine::Routine read = Object()->GetEngine().Routines().Start(this, scene->DeserializeAsyn(doc, json));
    scene->SetPacedRead(read);
  }
  PlaceTop(level);
  return r;
}

template <class J>
ParkourLevel::ParseResult ParkourMapBuild::ReadNow(const J& json) {
  ParkourLevel level;
  std::string error;
  const ParkourLevel::ParseResult r = ParkourLevel::Read(json, level, error);
  if (r != ParkourLevel::ParseResult::Ok) {
    LogUtils::LogError("Parkour level: " + ParkourLevel::ParseResultName(r) + ": " + error);
    return r;
  }
  parkourID = level.parkourID;
  mapName = level.mapName;
  // The scene player's own result is dropped, so Ok from here speaks for the level's top-level
  // read only.
  if (ParkourScene* scene = Scene()) (void)scene->Deserialize(*Member(json, "startPoint"));
  PlaceTop(level);
  return r;
}

ParkourLevel::ParseResult ParkourMapBuild::Deserialize(const engine::JsonValue& json) {
  // The two overloads share one C++ name, so each has its own hot-fix name to be told apart by.
  YARV_HOTFIX("ParkourMapBuild.Deserialize_Object", this, json);
  return ReadNow(json);
}

ParkourLevel::ParseResult ParkourMapBuild::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("ParkourMapBuild.Deserialize_Node", this);
  return ReadNow(json);
}

engine::JsonValue ParkourMapBuild::Serialize() {
  YARV_HOTFIX("ParkourMapBuild.Serialize", this);
  engine::JsonValue o = engine::JsonValue::object();
  o["parkourID"] = parkourID;
  o["mapName"] = mapName;
  ParkourScene* scene = Scene();
  // Without a scene player a placeholder with empty lists is written, so the key is present either
  // way; camera and obstacles below follow the same rule.
  o["startPoint"] = scene ? scene->Serialize()
                          : engine::JsonValue{{"pos", Vec({})}, {"ro", Quat({})}, {"Actions", engine::JsonValue::array()},
                                              {"Monsters", engine::JsonValue::array()}};
  SceneCamera* camera = sceneCamera.get();
  o["sceneCamera"] = SerializeTransform(camera ? camera->GetTransform() : nullptr);
  ParkourObstacles* set = obstacles.get();
  o["obstacles"] = set ? set->Serialize() : engine::JsonValue{{"obstacles", engine::JsonValue::array()}};
  return o;
}

std::string ParkourMapBuild::SavePath(const std::string& directory) const {
  YARV_HOTFIX("ParkourMapBuild.SavePath", this, directory);
  // A separator or ".." could lead the file out of the given directory, so "a/b" is refused, and
  // so is "a..b". For directory "out/", name "cave" and id 7 the result is
  // "out/parkour_cave_7.txt"; with "out" it is "outparkour_cave_7.txt".
  if (mapName.empty() || mapName.find_first_of("/\\:") != std::string::npos || mapName.find("..") != std::string::npos ||
      mapName.find('\0') != std::string::npos)
    return {};
  return directory + "parkour_" + mapName + "_" + std::to_string(parkourID) + ".txt";
}

bool ParkourMapBuild::SaveData(const std::string& directory) {
  YARV_HOTFIX("ParkourMapBuild.SaveData", this, directory);
  const std::string path = SavePath(directory);
  if (path.empty()) {
    LogUtils::LogError("ParkourMapBuild.SaveData: the map name \"" + mapName +
                       "\" is not a file name part (empty, a path separator or \"..\"); nothing written");
    return false;
  }
  // Compact, on one line. The replace handler swaps invalid UTF-8 for the replacement character
  // where the default would throw.
  const std::string text = Serialize().dump(-1, ' ', false, engine::JsonValue::error_handler_t::replace);
  std::error_code ec;
  const std::filesystem::path file(path);
  // The error code is not read here: if the folder could not be made, opening the file fails and
  // the check after close reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closed before the check because buffered bytes may reach the disk only now, and a failure at
  // that point shows in the stream state.
  out.close();
  if (!out) {
    LogUtils::LogError("ParkourMapBuild.SaveData: cannot write " + path);
    return false;
  }
  LogUtils::Log(path + "  write complete");
  return true;
}

void ParkourMapBuild::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ParkourMapBuild.RemapReferences", this);
  // The map leads from an original object to its copy. A reference that is not in it lies outside
  // the copied tree and stays as it is.
  if (auto it = map.find(startPoint.get()); it != map.end()) startPoint = static_cast<ParkourScene*>(it->second);
  if (auto it = map.find(sceneCamera.get()); it != map.end()) sceneCamera = static_cast<SceneCamera*>(it->second);
  if (auto it = map.find(obstacles.get()); it != map.end()) obstacles = static_cast<ParkourObstacles*>(it->second);
}

}  // namespace yarv
