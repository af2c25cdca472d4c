#pragma once
// The input of one fight (or of one visit's fights), on the scene object "fightData": the mode's
// data loader fills it, the mode state reads it. `dungeonActions` is taken from the front by the
// mode states; absent until a loader sets it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fight/ActorData.h"
#include "frame/GameModule.h"

namespace yarv {

class FightData : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "FightData";
  static constexpr std::string_view kObjectName = "fightData";

  std::vector<std::shared_ptr<ActorData>> heroes;  // by position; entries may be null
  std::vector<std::shared_ptr<GorunData>> monsters;
  std::optional<std::vector<std::shared_ptr<Dungeon::Action>>> dungeonActions;
  std::string m_fightMapName;
  std::map<int32_t, std::string> mPlayerUUIDDict;  // hero index -> owning player (team battle)

  std::string FightMapName() const;
  void SetFightMapName(const std::string& name);

  // Appends the support actor of every support action (each actor once, in first-seen order) to
  // the support list of the last fight area. Without an action list: logs "dungeonActions ==
  // null" and changes nothing.
  void FixActions();
};

}  // namespace yarv
