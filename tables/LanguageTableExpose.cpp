// Script exposure of the text lookup by language key.
#include "frame/GameModule.h"
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "tables/LanguageTable.h"

namespace yarv::DataBase {
namespace {

LanguageTable* LanguageInstance() { return LanguageTable::Instance(); }

const engine::lua::Registration kLanguageTableExposed([] {
  lua::Class<LanguageTable>("DataBase.LanguageTable")
      .Base<IDataBase>()
      .Base<IGameModule>()
      .Static<&LanguageInstance>("Instance")
      .Method<&LanguageTable::GetString>("GetString");
  using Key = LanguageTable::KeyEnum;
  lua::Enumeration<Key>("DataBase.LanguageTable.KeyEnum", {{"lg_carddesc", Key::lg_carddesc},
                                                          {"lg_cardname", Key::lg_cardname},
                                                          {"lg_itemdesc", Key::lg_itemdesc},
                                                          {"lg_itemname", Key::lg_itemname},
                                                          {"lg_dungeondesc", Key::lg_dungeondesc},
                                                          {"lg_dungeonname", Key::lg_dungeonname},
                                                          {"lg_common", Key::lg_common},
                                                          {"description", Key::description}});
});

}  // namespace
}  // namespace yarv::DataBase
