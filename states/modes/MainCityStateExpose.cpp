// Script exposure of the main-city state's first-visit flag.
#include "frame/LuaValue.h"
#include "states/modes/YarvMainCityGameState.h"

namespace yarv {
namespace {

bool FirstInMainCity() { return YarvMainCityGameState::m_firstInMainCity; }
void SetFirstInMainCity(bool first) { YarvMainCityGameState::m_firstInMainCity = first; }

const engine::lua::Registration kMainCityStateExposed([] {
  lua::Class<YarvMainCityGameState>("YarvMainCityGameState")
      .StaticProperty<&FirstInMainCity, &SetFirstInMainCity>("m_firstInMainCity");
});

}  // namespace
}  // namespace yarv
