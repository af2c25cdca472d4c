#pragma once
// The bridge to the skill scripts: fightskillmanager.CastSkill and fightskillmanager.OnQteResult,
// bound when the module initialises, and a registry of skill objects that the scripts fill.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/Lua.h"
#include "fight/FightSkill.h"
#include "frame/Singleton.h"

namespace yarv {

class FightSkillManager : public Singleton<FightSkillManager> {
 public:
  static constexpr std::string_view kTypeName = "FightSkillManager";

  // Binds both script functions through the running script host by dotted path (a missing one is
  // reported by the host and leaves its binding empty; no host binds nothing).
  void Initialize() override;
  // Drops both bindings.
  void Shutdown() override;

  // False (with the error "repeat skill script of [{0}]") when the key is taken; the registry
  // keeps its first entry.
  bool RegisterSkillCall(const std::string& key, std::shared_ptr<FightSkill> skillCall);
  // Calls the cast binding with the array [key, data]; true when the script answers true (the
  // skill was cast). No binding, a script error or another answer: false (the first two logged).
  bool CastSkill(const std::string& key, const std::shared_ptr<DataForCastSkill>& data);
  // Calls the grade binding with [key, fightUniqueId, skillId, srcIndex, targets, count, result]:
  // the numbers as integers, the targets as a sequence of integers in their order. Without a
  // binding it logs and does nothing.
  void OnQteResult(const std::string& key, int32_t fightUniqueId, int32_t skillId, int32_t srcIndex,
                   const std::vector<int32_t>& targetIndexArray, int32_t count, int32_t result);

  engine::lua::Function m_castSkillFunction;
  engine::lua::Function m_onQteResultFunction;
  std::map<std::string, std::shared_ptr<FightSkill>> dictSkills;
};

}  // namespace yarv
