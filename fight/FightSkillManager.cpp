/*
 * Passes skill casts and QTE results from the engine to two script functions. Initialize looks
 * both up, the calls go through CallScript, and Shutdown lets them go. Before Initialize has found
 * them, a call logs an error and reaches no script. CastSkill takes its answer from the script
 * alone and does not consult the registry of skill objects.
 */
#include "fight/FightSkillManager.h"

#include <exception>
#include <optional>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/LuaValue.h"
#include "frame/XLuaManager.h"

namespace yarv {
namespace {

// The script's results, or none after a logged script error.
std::optional<std::vector<Value>> CallScript(const engine::lua::Function& fn, std::string_view what, const std::string& key,
                                             Values args) {
  // A script error surfaces as a C++ exception; stopping it here keeps it from unwinding through
  // the fight.
  try {
    return fn.CallMulti<Value>(args);
  } catch (const std::exception& e) {
    LogUtils::LogErrorFormat("FightSkillManager {0} [{1}]: {2}", what, key, e.what());
    return std::nullopt;
  }
}

}  // namespace

YARV_REGISTER_TYPE(FightSkillManager);

void FightSkillManager::Initialize() {
  YARV_HOTFIX_VOID("FightSkillManager.Initialize", this);
  XLuaManager* host = XLuaManager::Current();
  if (!host) return;
  // A missing function becomes an empty one, which tests false in the calls below.
  m_castSkillFunction = host->Get<engine::lua::Function>("fightskillmanager.CastSkill", true).value_or(engine::lua::Function());
  m_onQteResultFunction = host->Get<engine::lua::Function>("fightskillmanager.OnQteResult", true).value_or(engine::lua::Function());
}

void FightSkillManager::Shutdown() {
  YARV_HOTFIX_VOID("FightSkillManager.Shutdown", this);
  m_castSkillFunction = {};
  m_onQteResultFunction = {};
}

bool FightSkillManager::RegisterSkillCall(const std::string& key, std::shared_ptr<FightSkill> skillCall) {
  YARV_HOTFIX("FightSkillManager.RegisterSkillCall", this, key, skillCall);
  // Checked before inserting so that a repeated key is reported and not silently ignored.
  if (dictSkills.count(key)) {
    LogUtils::LogErrorFormat("repeat skill script of [{0}]", key);
    return false;
  }
  dictSkills.emplace(key, std::move(skillCall));
  return true;
}

bool FightSkillManager::CastSkill(const std::string& key, const std::shared_ptr<DataForCastSkill>& data) {
  YARV_HOTFIX("FightSkillManager.CastSkill", this, key, data);
  if (!m_castSkillFunction) {
    LogUtils::LogErrorFormat("FightSkillManager CastSkill [{0}]: fightskillmanager.CastSkill is not bound", key);
    return false;
  }
  // The script relies on this order, and the count passed below must match the array.
  const Value args[] = {Value(key), Value(data)};
  const auto results = CallScript(m_castSkillFunction, "CastSkill", key, Values(args, 2));
  // No results or a first result that is not a boolean count as false; further results are
  // ignored.
  return results && !results->empty() && results->front().Get<bool>().value_or(false);
}

void FightSkillManager::OnQteResult(const std::string& key, int32_t fightUniqueId, int32_t skillId, int32_t srcIndex,
                                    const std::vector<int32_t>& targetIndexArray, int32_t count, int32_t result) {
  YARV_HOTFIX_VOID("FightSkillManager.OnQteResult", this, key, fightUniqueId, skillId, srcIndex, targetIndexArray, count, result);
  XLuaManager* host = XLuaManager::Current();
  // The host is needed as well as the binding, because the target table is created in its
  // environment.
  if (!m_onQteResultFunction || !host || !host->Env()) {
    LogUtils::LogErrorFormat("FightSkillManager OnQteResult [{0}]: fightskillmanager.OnQteResult is not bound", key);
    return;
  }
  const engine::lua::Table targets = host->Env()->NewTable();
  // Lua sequences start at 1, so targets 4 and 9 become entries 1 and 2.
  int32_t i = 1;
  for (int32_t index : targetIndexArray) targets.Set(i++, index);
  const Value args[] = {Value(key),   Value(fightUniqueId), Value(skillId), Value(srcIndex), Value::Boxed(targets),
                        Value(count), Value(result)};
  CallScript(m_onQteResultFunction, "OnQteResult", key, Values(args, 7));
}

}  // namespace yarv
