// Script exposure of the skill panels' combined view of a skill or fight-state id.
#include <cstdint>
#include <memory>

#include "frame/LuaValue.h"
#include "tables/SkillTables.h"

namespace yarv::DataBase {
namespace {

// Gives scripts a way to build the combined skill view and read its fields. The "New" entry calls
// this factory, which runs the CombineSkillConfig constructor, and the script then reads the
// finished values through the field bindings. An id without a row still yields an object, never a
// null pointer.
std::shared_ptr<CombineSkillConfig> NewCombineSkillConfig(int32_t skillID) { return std::make_shared<CombineSkillConfig>(skillID); }

// The lambda is called on the spot, so the bindings are made while this constant is initialised.
[[maybe_unused]] const bool kSkillConfigExposed = [] {
  using C = CombineSkillConfig;
  lua::Class<C>("DataBase.CombineSkillConfig")
      .Static<&NewCombineSkillConfig>("New")
      .Field<&C::m_skillsTable>("m_skillsTable")
      .Field<&C::m_statesTable>("m_statesTable")
      .Field<&C::id>("id")
      .Field<&C::nextLevelId>("nextLevelId")
      .Field<&C::name>("name")
      .Field<&C::desc>("desc")
      .Field<&C::icon>("icon")
      .Field<&C::level>("level")
      .Field<&C::type>("type")
      .Field<&C::liftCounter>("liftCounter")
      .Field<&C::isDisPlayOnUI>("isDisPlayOnUI")
      .Field<&C::maxTarget>("maxTarget")
      .Field<&C::howGetTarget>("howGetTarget")
      .Field<&C::targetGroup>("targetGroup")
      .Field<&C::powerChange>("powerChange")
      .Field<&C::isAction>("isAction")
      .Field<&C::param>("param")
      .Field<&C::param1>("param1")
      .Field<&C::param2>("param2")
      .Field<&C::param3>("param3")
      .Field<&C::param4>("param4")
      .Field<&C::luaScript>("luaScript")
      .Field<&C::effect>("effect")
      .Field<&C::stageDefine>("stageDefine")
      .Field<&C::shortInfo>("shortInfo");
  // The value carries no information; the lambda returns it because the bool needs an initialiser.
  return true;
}();

}  // namespace
}  // namespace yarv::DataBase
