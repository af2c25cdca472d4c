/*
 * Keeps one validation answer per template root in resettable state and returns it on later calls.
 * A refusal is logged from the stored error on each call, not only on the one that validated.
 */
#include "fightview/StageTemplateCheck.h"

#include <map>
#include <memory>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/TemplateRef.h"
#include "frame/Singleton.h"

namespace yarv {

namespace {
struct Answer {
  bool ok = false;
  std::string error;
};
struct CheckedTemplates {
  // By the template's root, which a template object keeps for its whole life.
  std::map<std::weak_ptr<const engine::TemplateNode>, Answer, std::owner_less<>> answers;
};
}  // namespace

bool StageTemplateAccepted(const engine::ObjectTemplate& stageTemplate) {
  YARV_HOTFIX("StageTemplateCheck.StageTemplateAccepted", &stageTemplate);
  auto& answers = detail::ResettableState<CheckedTemplates>().answers;
  const std::weak_ptr<const engine::TemplateNode> key = stageTemplate.RootPtr();
  auto it = answers.find(key);
  if (it == answers.end()) {
    // Runs on a miss only, so answers of dead templates stay until a new one is checked. Owner
    // ordering still holds for expired keys, which lets them be erased here.
    std::erase_if(answers, [](const auto& entry) { return entry.first.expired(); });
    Answer answer;
    answer.ok = engine::ValidateTemplate(stageTemplate.Root(), answer.error);
    it = answers.emplace(key, std::move(answer)).first;
  }
  if (!it->second.ok) LogUtils::LogError("Stage template '" + stageTemplate.Name() + "' refused: " + it->second.error);
  return it->second.ok;
}

}  // namespace yarv
