#pragma once
// The level builder of a runner stretch, on the map's "ParkourMapBuild".
//
// LoadParkourMapRunTime(level id) starts, on this component, a routine that waits for the end
// of the frame, loads the text asset named by the level id from the bundle "parkourmap", reads
// it (ParkourLevel) and hands it to the scene player (`startPoint`, set in the map, else the
// `ParkourScene` of "StartPoint"), places the map's scene camera (`sceneCamera`) and its loose
// obstacles (`obstacles`) when the map sets them, then asks for the step Parkouring
// (FightEvent_ChangeStepEvent). A level that cannot be played (no
// asset, a text that is no level, no action the runner plays, no scene player) is logged as an
// error; Parkouring is still asked for, and then ParkourEnd with the scene player's result set
// to Faild, so the stretch ends as a loss instead of waiting for an end no action will ask for.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "fightview/SceneCamera.h"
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

 private:
  engine::Routine LoadRoutine(std::string levelId);
  // Reads the level into the scene player; false after a logged error.
  bool BuildLevel(const std::string& levelId, ParkourScene* scene);
};

}  // namespace yarv
