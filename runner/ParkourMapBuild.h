#pragma once
// The level builder of a runner stretch, on the map's "ParkourMapBuild".
//
// LoadParkourMapRunTime(level id) starts, on this component, a routine that waits for the end
// of the frame, loads the text asset named by the level id from the bundle "parkourmap", reads
// it with the node-tree reader and starts the paced read of the scene player (`startPoint`, set
// in the map, else the `ParkourScene` of "StartPoint"; entries 0 to 2 are built within the call),
// places the map's scene camera (`sceneCamera`) and its loose obstacles (`obstacles`) when the
// map sets them, then asks for the step Parkouring (FightEvent_ChangeStepEvent). A level that
// cannot be played (no asset, a text that is no level, no scene player, no action built) is
// logged as an error; Parkouring is still asked for, and then ParkourEnd with the scene player's
// result set to Faild, so the stretch ends as a loss instead of waiting for an end no action
// will ask for.
//
// At editing time Serialize writes the map's level and SaveData stores it as
// "<directory>parkour_<mapName>_<parkourID>.txt"; Deserialize reads one back at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "fightview/SceneCamera.h"
#include "runner/ParkourLevel.h"
#include "runner/ParkourObstacles.h"
#include "runner/ParkourScene.h"
#include "states/modes/ParkourStretch.h"

namespace yarv {

class ParkourMapBuild : public engine::Cloneable<ParkourMapBuild, ParkourMapBuildBase> {
 public:
  static constexpr std::string_view kTypeName = "ParkourMapBuild";
  static constexpr std::string_view kBundleName = "parkourmap";
  static constexpr std::string_view kStartPointName = "StartPoint";

  // Of the level last read; template fields otherwise.
  int32_t parkourID = 0;
  std::string mapName = "needMapName";
  engine::Ref<ParkourScene> startPoint;
  engine::Ref<SceneCamera> sceneCamera;
  engine::Ref<ParkourObstacles> obstacles;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("parkourID", &ParkourMapBuild::parkourID),
                           engine::TemplateField("mapName", &ParkourMapBuild::mapName),
                           engine::TemplateField("startPoint", &ParkourMapBuild::startPoint),
                           engine::TemplateField("sceneCamera", &ParkourMapBuild::sceneCamera),
                           engine::TemplateField("obstacles", &ParkourMapBuild::obstacles));
  }

  void LoadParkourMapRunTime(const std::string& levelId) override;
  // A copy's references point into the copy.
  void RemapReferences(const engine::CloneMap& map) override;

  // {"parkourID", "mapName", "startPoint", "sceneCamera", "obstacles"}, keys in this order.
  engine::JsonValue Serialize();
  // Writes Serialize() as UTF-8 to "<directory>parkour_<mapName>_<parkourID>.txt" (the directory
  // text put in front unchanged; folders made, a file there replaced). False after a logged error:
  // a map name that is empty or holds a path separator or "..", or a failed write.
  [[nodiscard]] bool SaveData(const std::string& directory);
  // The saved file's path, or empty for a map name SaveData refuses.
  [[nodiscard]] std::string SavePath(const std::string& directory) const;
  // Reads a whole level now (both readers, the same rules): the id and map name, every entry of
  // the scene player, the camera, the obstacles. The result's cause is logged unless Ok.
  ParkourLevel::ParseResult Deserialize(const engine::JsonValue& json);
  ParkourLevel::ParseResult Deserialize(const engine::JsonNode& json);
  // The run-time read of a parsed document: the top, then the paced scene read as a routine on
  // this component (its first pass done within the call), then camera and obstacles.
  ParkourLevel::ParseResult DeserializeAsyn(std::shared_ptr<const engine::JsonNode> doc);

 private:
  engine::Routine LoadRoutine(std::string levelId);
  // The scene player the level goes to: `startPoint`, else the one of "StartPoint".
  ParkourScene* Scene();
  void PlaceTop(const ParkourLevel& level);
  template <class J>
  ParkourLevel::ParseResult ReadNow(const J& json);
  // Reads the level into the scene player; false after a logged error.
  bool BuildLevel(const std::string& levelId, ParkourScene* scene);
};

}  // namespace yarv
