#pragma once
// The level builder of a runner stretch, on the map's "ParkourMapBuild".
//
// LoadParkourMapRunTime(level id) starts, on this component, a routine that waits for the end
// of the frame, loads the text asset named by the level id from the bundle "parkourmap", reads
// it (ParkourLevel) and hands it to the scene player (the `ParkourScene` of "StartPoint"), then
// asks for the step Parkouring (FightEvent_ChangeStepEvent). A level that cannot be played (no
// asset, a text that is no level, no action the runner plays, no scene player) is logged as an
// error; Parkouring is still asked for, and then ParkourEnd with the scene player's result set
// to Faild, so the stretch ends as a loss instead of waiting for an end no action will ask for.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/Json.h"
#include "engine/Routine.h"
#include "states/modes/ParkourStretch.h"

namespace yarv {

class ParkourScene;

class ParkourMapBuild : public engine::Cloneable<ParkourMapBuild, ParkourMapBuildBase> {
 public:
  static constexpr std::string_view kTypeName = "ParkourMapBuild";
  static constexpr std::string_view kBundleName = "parkourmap";
  static constexpr std::string_view kStartPointName = "StartPoint";

  // Of the level last read; template fields otherwise.
  int32_t parkourID = 0;
  std::string mapName = "needMapName";

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("parkourID", &ParkourMapBuild::parkourID),
                           engine::JsonField("mapName", &ParkourMapBuild::mapName));
  }

  void LoadParkourMapRunTime(const std::string& levelId) override;

 private:
  engine::Routine LoadRoutine(std::string levelId);
  // Reads the level into the scene player; false after a logged error.
  bool BuildLevel(const std::string& levelId, ParkourScene* scene);
};

}  // namespace yarv
