// Script exposure of the skill tables.
#include "tables/SkillTables.h"

namespace yarv::DataBase {
namespace {

[[maybe_unused]] const bool kSkillTablesExposed = [] {
  ExposeTable<skills>().Method<&skills::GetData>("GetData");
  ExposeRow<skills_LocalDataTable>("DataBase.skills.LocalDataTable");
  ExposeTable<skillupgrade>();
  ExposeRow<skillupgrade_LocalDataTable>("DataBase.skillupgrade.LocalDataTable");
  ExposeTable<Exskill>().Method<&Exskill::GetMaxLevel>("GetMaxLevel");
  ExposeRow<Exskill_LocalDataTable>("DataBase.Exskill.LocalDataTable");
  ExposeTable<skillunlock>();
  ExposeRow<skillunlock_LocalDataTable>("DataBase.skillunlock.LocalDataTable");
  ExposeTable<Skilllimit>().Method<static_cast<int32_t (Skilllimit::*)(int32_t, int32_t, int32_t)>(&Skilllimit::GetSkillMaxLevel)>("GetSkillMaxLevel");
  ExposeRow<Skilllimit_LocalDataTable>("DataBase.Skilllimit.LocalDataTable");
  ExposeTable<SkillConfig>();
  ExposeRow<SkillConfig_LocalDataTable>("DataBase.SkillConfig.LocalDataTable");
  ExposeTable<suitskill>();
  ExposeRow<suitskill_LocalDataTable>("DataBase.suitskill.LocalDataTable");
  return true;
}();

}  // namespace
}  // namespace yarv::DataBase
