// Script exposure of the skill-description markup and of the conversions and checks.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frame/LuaValue.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

// Scripts pass the game-state id as a number.
bool IsGameState(int32_t state) { return UIComponents::IsGameState(static_cast<EYarvGameStateType>(state)); }

// The constant lives at namespace scope, so its constructor receives the lambda during static
// initialisation and nothing in this file has to be called to set the exposure up.
const engine::lua::Registration kUIComponentsMarkupExposed([] {
  using U = UIComponents;
  // Other expose files use this same class name for further functions, so the text has to stay
  // identical in all of them. IsGameState is bound to the local wrapper, which casts the script's
  // number to the enum; the other entries bind the class's own functions directly.
  lua::Class<U>("UIComponents")
      .Static<&U::GetSkillDesc>("GetSkillDesc")
      .Static<&U::SkillDescProcess>("SkillDescProcess")
      .Static<&U::GetSkillParam>("GetSkillParam")
      .Static<&U::GetVector2>("GetVector2")
      .Static<&U::GetVector3>("GetVector3")
      .Static<&U::GetFormat>("GetFormat")
      .Static<&U::ReplaceString>("ReplaceString")
      .Static<&U::TimeToSecond>("TimeToSecond")
      .Static<&U::SecondToTime>("SecondToTime")
      .Static<&U::CodingByUTF8>("CodingByUTF8")
      .Static<&U::CheckInputTextLicit>("CheckInputTextLicit")
      .Static<&U::GetBitBool>("GetBitBool")
      .Static<&U::ChangeBitValue>("ChangeBitValue")
      .Static<&U::GetErrorCodeStr>("GetErrorCodeStr")
      .Static<&U::GetNetworkReachability>("GetNetworkReachability")
      .Static<&U::ExitGame>("ExitGame")
      .Static<&U::SetTimeScale>("SetTimeScale")
      .Static<&IsGameState>("IsGameState")
      .Static<&U::UnLoadAsset>("UnLoadAsset");
});

}  // namespace
}  // namespace yarv
