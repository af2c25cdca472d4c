// The hand-written helpers of the story and text tables.
#include <string>

#include "tables/StoryTables.h"

namespace yarv::DataBase {

// An enumerator lookup ends in the string overload, so it misses the same way: KeyNotFoundError
// when no row has that key.
globaltable::Row globaltable::GetData(KeyEnum key) {
  YARV_HOTFIX("globaltable.GetData", this, static_cast<int32_t>(key));
  static constexpr const char* kNames[] = {"DailyPointMax",     "PlayerMaxLevel",      "SpeceilEquipMaxLevel",
                                           "SkillFunctionOpen", "LadderNormalMaxRank", "CardNameSplit",
                                           "SurveyTotalOccupiedTime"};
  const auto v = static_cast<int32_t>(key);
  // The array follows the enumerator order: CardNameSplit is 5 and reads kNames[5]. The range test
  // comes before the index, so 9 gives "9".
  const std::string name = v >= 0 && v < 7 ? kNames[v] : std::to_string(v);
  return GetData(name);
}

}  // namespace yarv::DataBase

namespace yarv::DataBase {

coefficient::Row coefficient::GetData(KeyEnum key) {
  YARV_HOTFIX("coefficient.GetData_KeyEnum", this, static_cast<int32_t>(key));
  // arenaKill (7) becomes the key "arenaKill".
  return GetData(EnumTraits<KeyEnum>::ToText(key));
}

}  // namespace yarv::DataBase
