// Script exposure of the skill tables.
#include <memory>

#include "tables/SkillTables.h"
#include "tables/TableExpose.h"

namespace yarv::DataBase {
namespace {

// A skill or fight-state id as the skill panels see it.
std::shared_ptr<CombineSkillConfig> NewCombineSkillConfig(int32_t skillID) {
  // Shared ownership lets the object live as long as either side holds it. The pointer is never
  // null: for an unknown id the script gets an object with id 0 and both row pointers null.
  return std::make_shared<CombineSkillConfig>(skillID);
}

// Each table is registered together with its row type, so that a script which obtains a row can
// also read its fields.
const engine::lua::Registration kSkillTablesExposed([] {
  // This GetData returns a null row for an unknown id, which scripts have to check.
  ExposeTableClass<skills>().Method<&skills::GetData>("GetData");
  ExposeRow<skills_LocalDataTable>("DataBase.skills.LocalDataTable");
  ExposeTableClass<skillupgrade>();
  ExposeRow<skillupgrade_LocalDataTable>("DataBase.skillupgrade.LocalDataTable");
  // Takes the id a chain starts from and returns a level, not the id of the last skill.
  ExposeTableClass<Exskill>().Method<&Exskill::GetMaxLevel>("GetMaxLevel");
  ExposeRow<Exskill_LocalDataTable>("DataBase.Exskill.LocalDataTable");
  ExposeTableClass<skillunlock>();
  ExposeRow<skillunlock_LocalDataTable>("DataBase.skillunlock.LocalDataTable");
  // The cast spells out the three-integer signature, quality, star and slot, so the bound function
  // is fixed even if overloads appear.
  ExposeTableClass<Skilllimit>().Method<static_cast<int32_t (Skilllimit::*)(int32_t, int32_t, int32_t)>(&Skilllimit::GetSkillMaxLevel)>("GetSkillMaxLevel");
  // The row offers the same name with the slot alone, for a script that already holds the row for
  // a quality and star count.
  ExposeRow<Skilllimit_LocalDataTable>("DataBase.Skilllimit.LocalDataTable")
      .Method<&Skilllimit_LocalDataTable::GetSkillMaxLevel>("GetSkillMaxLevel");
  // Bound by hand because it is neither a table nor a row: it has no kLuaFields, so each field is
  // named here, and a new member stays invisible to scripts until it gets a line.
  lua::Class<CombineSkillConfig>("DataBase.CombineSkillConfig")
      .Static<&NewCombineSkillConfig>("New")
      .Field<&CombineSkillConfig::m_skillsTable>("m_skillsTable")
      .Field<&CombineSkillConfig::m_statesTable>("m_statesTable")
      .Field<&CombineSkillConfig::id>("id")
      .Field<&CombineSkillConfig::nextLevelId>("nextLevelId")
      .Field<&CombineSkillConfig::name>("name")
      .Field<&CombineSkillConfig::desc>("desc")
      .Field<&CombineSkillConfig::icon>("icon")
      .Field<&CombineSkillConfig::level>("level")
      .Field<&CombineSkillConfig::type>("type")
      .Field<&CombineSkillConfig::liftCounter>("liftCounter")
      .Field<&CombineSkillConfig::isDisPlayOnUI>("isDisPlayOnUI")
      .Field<&CombineSkillConfig::maxTarget>("maxTarget")
      .Field<&CombineSkillConfig::howGetTarget>("howGetTarget")
      .Field<&CombineSkillConfig::targetGroup>("targetGroup")
      .Field<&CombineSkillConfig::powerChange>("powerChange")
      .Field<&CombineSkillConfig::isAction>("isAction")
      .Field<&CombineSkillConfig::param>("param")
      .Field<&CombineSkillConfig::param1>("param1")
      .Field<&CombineSkillConfig::param2>("param2")
      .Field<&CombineSkillConfig::param3>("param3")
      .Field<&CombineSkillConfig::param4>("param4")
      .Field<&CombineSkillConfig::luaScript>("luaScript")
      .Field<&CombineSkillConfig::effect>("effect")
      .Field<&CombineSkillConfig::stageDefine>("stageDefine")
      .Field<&CombineSkillConfig::shortInfo>("shortInfo");
  // Has text keys, while suitskill below needs two integer keys; neither gets a lookup method of
  // its own in this list.
  ExposeTableClass<SkillConfig>();
  ExposeRow<SkillConfig_LocalDataTable>("DataBase.SkillConfig.LocalDataTable");
  ExposeTableClass<suitskill>();
  ExposeRow<suitskill_LocalDataTable>("DataBase.suitskill.LocalDataTable");
});

}  // namespace
}  // namespace yarv::DataBase
