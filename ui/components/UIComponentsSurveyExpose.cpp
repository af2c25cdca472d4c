// Script exposure of the survey, tower and card-draw helpers of UIComponents. GetDungeonInfo
// gives scripts a table with the message's fields, or nil.
#include <optional>

#include "containers/EnumCenter.h"
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "net/messages/records.pb.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

// Registers a set of static UIComponents functions and the survey avatar item enumeration with the
// Lua layer through one namespace-scope registration object. The other functions are bound
// directly, but the dungeon query goes through a local wrapper that copies four fields of the
// message into this plain struct. The struct's field list names the members handed to scripts, so
// a new field has to be added to the struct, the list and the wrapper together.
struct DungeonChallengeNum {
  int32_t dungeon_id = 0;
  int32_t cur_challenge_num = 0;
  int32_t max_challenge_num = 0;
  bool can_challenge = false;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(DungeonChallengeNum, dungeon_id), ENGINE_LUA_FIELD(DungeonChallengeNum, cur_challenge_num),
      ENGINE_LUA_FIELD(DungeonChallengeNum, max_challenge_num), ENGINE_LUA_FIELD(DungeonChallengeNum, can_challenge));
};

// Bears the same name as the member it calls, so the UIComponents:: qualifier matters:
// unqualified, the call would name this function itself.
std::optional<DungeonChallengeNum> GetDungeonInfo(int32_t id) {
  const auto info = UIComponents::GetDungeonInfo(id);
  if (!info) return std::nullopt;
  // The values are given by position, in the order the struct declares its fields. The first three
  // share one type, so a swapped pair would still compile and give scripts the wrong numbers.
  return DungeonChallengeNum{info->dungeon_id(), info->cur_challenge_num(), info->max_challenge_num(),
                             info->can_challenge()};
}

const engine::lua::Registration kUIComponentsSurveyExposed([] {
  using U = UIComponents;
  using Kind = EnumCenter::SurveyAvatarItemType;
  // The strings are the names scripts use. An enumerator added in C++ stays unknown to them until
  // it is listed here.
  lua::Enumeration<Kind>("EnumCenter.SurveyAvatarItemType",
                         {{"Avatar", Kind::Avatar},
                          {"Fog", Kind::Fog},
                          {"EventPoint1", Kind::EventPoint1},
                          {"EventPoint2", Kind::EventPoint2},
                          {"EventPoint3", Kind::EventPoint3},
                          {"EventPoint4", Kind::EventPoint4},
                          {"EventPoint5", Kind::EventPoint5},
                          {"EventPoint6", Kind::EventPoint6},
                          {"EventPoint7", Kind::EventPoint7}});
  // The string fixes the script name independently of the C++ name. The last entry binds the
  // wrapper above, not the member of the same name.
  lua::Class<UIComponents>("UIComponents")
      .Static<&U::SetSurveySplineWalker>("SetSurveySplineWalker")
      .Static<&U::SetSurveySimulationClick>("SetSurveySimulationClick")
      .Static<&U::SetSurveyPointItem>("SetSurveyPointItem")
      .Static<&U::SetColliderEnable>("SetColliderEnable")
      .Static<&U::SurveyPointModelShowOrHide>("SurveyPointModelShowOrHide")
      .Static<&U::SurveyEventItemShowOrHide>("SurveyEventItemShowOrHide")
      .Static<&U::SurveyAvatarItemShowOrHide>("SurveyAvatarItemShowOrHide")
      .Static<&U::SetSurveyScreenEventUIState>("SetSurveyScreenEventUIState")
      .Static<&U::GetSurveyPointGlobalPos>("GetSurveyPointGlobalPos")
      .Static<&U::SetSurveyStrongholdItem>("SetSurveyStrongholdItem")
      .Static<&U::SetSurveyEventPointItem>("SetSurveyEventPointItem")
      .Static<&U::SetSurveyFogItem>("SetSurveyFogItem")
      .Static<&U::SetEndlessTowerSlideBG>("SetEndlessTowerSlideBG")
      .Static<&U::SetEndlessTowerModelClick>("SetEndlessTowerModelClick")
      .Static<&U::SetEndlessTowerChangeLevelMesh>("SetEndlessTowerChangeLevelMesh")
      .Static<&U::SetCardDrawRotation>("SetCardDrawRotation")
      .Static<&U::SetCardDrawDelayShow>("SetCardDrawDelayShow")
      .Static<&U::SetCardDrawScrollSelectControl>("SetCardDrawScrollSelectControl")
      .Static<&U::SetGorunCardDrawQTEControl>("SetGorunCardDrawQTEControl")
      .Static<&GetDungeonInfo>("GetDungeonInfo");
});

}  // namespace
}  // namespace yarv
