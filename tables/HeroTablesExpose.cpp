// Script exposure of the hero and giant tables.
#include <memory>

#include "tables/HeroTables.h"
#include "tables/TableExpose.h"

namespace yarv::DataBase {
namespace {

// The ids of the heroes' (isCard) or the giants' handbook.
std::shared_ptr<CombineHandBook> NewCombineHandBook(bool isCard) { return std::make_shared<CombineHandBook>(isCard); }

// A namespace-scope object, so its constructor receives the lambda during static initialization
// and no other code has to call it. Nothing refers to it by name; when linked from a static
// library, the object file has to be kept explicitly or the linker may leave it out.
const engine::lua::Registration kHeroTablesExposed([] {
  // The quoted names are what scripts use, so renaming a C++ method leaves scripts working as long
  // as its string stays.
  ExposeTableClass<cards>()
      .Method<&cards::GetData>("GetData")
      .Method<&cards::GetLocalDataTableByMonsterGroup>("GetLocalDataTableByMonsterGroup")
      .Method<&cards::GetCardPassiveState>("GetCardPassiveState")
      .Method<&cards::GetBattleSoundPath>("GetBattleSoundPath");
  // Not a DataTable, so it is registered directly under a full name. Scripts build one through
  // New, whose factory returns a shared_ptr.
  lua::Class<CombineHandBook>("DataBase.CombineHandBook")
      .Static<&NewCombineHandBook>("New")
      .Field<&CombineHandBook::m_card>("m_card");
  ExposeRow<cards_LocalDataTable>("DataBase.cards.LocalDataTable");
  // Only the two lookups are listed; the parsed vector is not.
  ExposeTableClass<cardcombines>().Method<&cardcombines::GetCardIDByCombineID>("GetCardIDByCombineID").Method<&cardcombines::GetCombineIDByCardID>("GetCombineIDByCardID");
  ExposeRow<cardcombines_LocalDataTable>("DataBase.cardcombines.LocalDataTable");
  ExposeTableClass<cardlevelparam>().Method<&cardlevelparam::GetData>("GetData");
  ExposeRow<cardlevelparam_LocalDataTable>("DataBase.cardlevelparam.LocalDataTable");
  ExposeTableClass<cardlevelup>().Method<&cardlevelup::GetLevelUpExperice>("GetLevelUpExperice");
  ExposeRow<cardlevelup_LocalDataTable>("DataBase.cardlevelup.LocalDataTable");
  // Registered without methods of its own, like the other tables that add no lookup.
  ExposeTableClass<cardrelations>();
  ExposeRow<cardrelations_LocalDataTable>("DataBase.cardrelations.LocalDataTable");
  ExposeTableClass<cardshow>();
  ExposeRow<cardshow_LocalDataTable>("DataBase.cardshow.LocalDataTable");
  ExposeTableClass<cardupgrade>();
  ExposeRow<cardupgrade_LocalDataTable>("DataBase.cardupgrade.LocalDataTable");
  ExposeTableClass<cardwaken>();
  ExposeRow<cardwaken_LocalDataTable>("DataBase.cardwaken.LocalDataTable");
  // GetAllData is not listed, so this registration does not offer it to scripts.
  ExposeTableClass<leader>();
  ExposeRow<leader_LocalDataTable>("DataBase.leader.LocalDataTable");
  // This GetData throws on an absent key, unlike those of cards and cardlevelparam.
  ExposeTableClass<brennorgorun>().Method<&brennorgorun::GetData>("GetData");
  ExposeRow<brennorgorun_LocalDataTable>("DataBase.brennorgorun.LocalDataTable");
  ExposeTableClass<handbookcards>().Method<&handbookcards::GetData>("GetData");
  ExposeRow<handbookcards_LocalDataTable>("DataBase.handbookcards.LocalDataTable");
  ExposeTableClass<handbookgoruns>();
  ExposeRow<handbookgoruns_LocalDataTable>("DataBase.handbookgoruns.LocalDataTable");
  ExposeTableClass<handbookblack>().Method<&handbookblack::GetData>("GetData");
  ExposeRow<handbookblack_LocalDataTable>("DataBase.handbookblack.LocalDataTable");
  ExposeTableClass<combines>().Method<&combines::GetData>("GetData");
  ExposeRow<combines_LocalDataTable>("DataBase.combines.LocalDataTable");
});

}  // namespace
}  // namespace yarv::DataBase
