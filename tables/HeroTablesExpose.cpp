// Script exposure of the hero and giant tables.
#include "tables/HeroTables.h"

namespace yarv::DataBase {
namespace {

[[maybe_unused]] const bool kHeroTablesExposed = [] {
  ExposeTable<cards>().Method<&cards::GetData>("GetData");
  ExposeRow<cards_LocalDataTable>("DataBase.cards.LocalDataTable");
  ExposeTable<cardcombines>().Method<&cardcombines::GetCardIDByCombineID>("GetCardIDByCombineID").Method<&cardcombines::GetCombineIDByCardID>("GetCombineIDByCardID");
  ExposeRow<cardcombines_LocalDataTable>("DataBase.cardcombines.LocalDataTable");
  ExposeTable<cardlevelparam>().Method<&cardlevelparam::GetData>("GetData");
  ExposeRow<cardlevelparam_LocalDataTable>("DataBase.cardlevelparam.LocalDataTable");
  ExposeTable<cardlevelup>().Method<&cardlevelup::GetLevelUpExperice>("GetLevelUpExperice");
  ExposeRow<cardlevelup_LocalDataTable>("DataBase.cardlevelup.LocalDataTable");
  ExposeTable<cardrelations>();
  ExposeRow<cardrelations_LocalDataTable>("DataBase.cardrelations.LocalDataTable");
  ExposeTable<cardshow>();
  ExposeRow<cardshow_LocalDataTable>("DataBase.cardshow.LocalDataTable");
  ExposeTable<cardupgrade>();
  ExposeRow<cardupgrade_LocalDataTable>("DataBase.cardupgrade.LocalDataTable");
  ExposeTable<cardwaken>();
  ExposeRow<cardwaken_LocalDataTable>("DataBase.cardwaken.LocalDataTable");
  ExposeTable<leader>();
  ExposeRow<leader_LocalDataTable>("DataBase.leader.LocalDataTable");
  ExposeTable<brennorgorun>().Method<&brennorgorun::GetData>("GetData");
  ExposeRow<brennorgorun_LocalDataTable>("DataBase.brennorgorun.LocalDataTable");
  ExposeTable<handbookcards>().Method<&handbookcards::GetData>("GetData");
  ExposeRow<handbookcards_LocalDataTable>("DataBase.handbookcards.LocalDataTable");
  ExposeTable<handbookgoruns>();
  ExposeRow<handbookgoruns_LocalDataTable>("DataBase.handbookgoruns.LocalDataTable");
  ExposeTable<handbookblack>().Method<&handbookblack::GetData>("GetData");
  ExposeRow<handbookblack_LocalDataTable>("DataBase.handbookblack.LocalDataTable");
  ExposeTable<combines>().Method<&combines::GetData>("GetData");
  ExposeRow<combines_LocalDataTable>("DataBase.combines.LocalDataTable");
  return true;
}();

}  // namespace
}  // namespace yarv::DataBase
