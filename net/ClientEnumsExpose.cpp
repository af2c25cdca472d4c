// Script exposure of the enumerations nested in the game-server client.
#include "frame/LuaEnumeration.h"
#include "net/Client.h"

namespace yarv {
namespace {

// Publishes two enumerations nested in Client to scripts, each under a dotted name with a
// hand-written list of name and value pairs. The Registration takes the lambda when this object is
// constructed, during static initialization.
const engine::lua::Registration kClientEnumsExposed([] {
  using D = Client::DeviceType;
  // Scripts get the quoted text, which the compiler does not compare with the enumerator beside
  // it.
  lua::Enumeration<D>("Client.DeviceType",
                      {{"DT_Unknown", D::DT_Unknown}, {"DT_IOS", D::DT_IOS}, {"DT_Android", D::DT_Android},
                       {"DT_WebPlayer", D::DT_WebPlayer}, {"DT_Windows", D::DT_Windows}, {"DT_MacOS", D::DT_MacOS},
                       {"DT_Linux", D::DT_Linux}, {"DT_Chrome", D::DT_Chrome}, {"DT_Flash", D::DT_Flash},
                       {"DT_PS3", D::DT_PS3}, {"DT_XBOX360", D::DT_XBOX360}});
  using C = Client::ConfigType;
  lua::Enumeration<C>("Client.ConfigType", {{"CT_Item", C::CT_Item},
                                            {"CT_Card", C::CT_Card},
                                            {"CT_Dungeon", C::CT_Dungeon},
                                            {"CT_DungeonGroup", C::CT_DungeonGroup},
                                            {"CT_Skill", C::CT_Skill}});
});

}  // namespace
}  // namespace yarv
