#include "modes/DungeonStarCondition.h"

#include <array>
#include <utility>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "fight/ActionScriptText.h"

namespace yarv::Dungeon {

YARV_REGISTER_TYPE(StarCondition);

namespace {

constexpr std::array<std::pair<std::string_view, StarConditionType>, 16> kNames{{
    {"SCT_Unknown", StarConditionType::SCT_Unknown},
    {"SCT_FinishDungeon", StarConditionType::SCT_FinishDungeon},
    {"SCT_NoDeath", StarConditionType::SCT_NoDeath},
    {"SCT_NoActiveSkills", StarConditionType::SCT_NoActiveSkills},
    {"SCT_FightMaxRound", StarConditionType::SCT_FightMaxRound},
    {"SCT_QTEResultTypeNumLimit", StarConditionType::SCT_QTEResultTypeNumLimit},
    {"SCT_AllQTEResultLimit", StarConditionType::SCT_AllQTEResultLimit},
    {"SCT_EvadeAllGorunAttack", StarConditionType::SCT_EvadeAllGorunAttack},
    {"SCT_TargetTypeCardOnly", StarConditionType::SCT_TargetTypeCardOnly},
    {"SCT_LifeRemainRate", StarConditionType::SCT_LifeRemainRate},
    {"SCT_InstantKill", StarConditionType::SCT_InstantKill},
    {"SCT_CompleteParkour", StarConditionType::SCT_CompleteParkour},
    {"SCT_MultiKill", StarConditionType::SCT_MultiKill},
    {"SCT_NoDkillDamage", StarConditionType::SCT_NoDkillDamage},
    {"SCT_SkillLimit", StarConditionType::SCT_SkillLimit},
    {"SCT_Count", StarConditionType::SCT_Count},
}};

}  // namespace

StarCondition::StarCondition(StarConditionType starConditionType, std::vector<std::string> paramsStr)
    : mType(starConditionType), mParams(std::move(paramsStr)) {}

StarCondition::CreateResult StarCondition::Create(std::string_view commandStr, std::optional<StarCondition>& out) {
  YARV_HOTFIX("Dungeon.StarCondition.Create", commandStr, out);
  const auto pieces = actionscript::Split(commandStr, "(");
  const auto type = ConvertStarConditionTypeFromName(pieces[0]);
  if (!type) return CreateResult::UnknownName;
  if (*type == StarConditionType::SCT_Unknown) return CreateResult::None;
  std::vector<std::string> params;
  if (pieces.size() > 1)
    for (auto p : actionscript::Split(pieces[1], ",")) params.emplace_back(p);
  out.emplace(*type, std::move(params));
  return CreateResult::Created;
}

std::optional<StarConditionType> StarCondition::ConvertStarConditionTypeFromName(std::string_view conditionName) {
  YARV_HOTFIX_AS(std::optional<StarConditionType>, "Dungeon.StarCondition.ConvertStarConditionTypeFromName",
                 conditionName);
  if (conditionName.empty()) return StarConditionType::SCT_Unknown;
  for (const auto& [name, type] : kNames)
    if (name.size() == conditionName.size() + 4 && name.substr(4) == conditionName) return type;
  return std::nullopt;
}

StarConditionType StarCondition::Type() const {
  YARV_HOTFIX("Dungeon.StarCondition.Type", this);
  return mType;
}

const std::vector<std::string>& StarCondition::Params() const {
  YARV_HOTFIX_AS(const std::vector<std::string>&, "Dungeon.StarCondition.Params", this);
  return mParams;
}

bool StarCondition::Finish() const {
  YARV_HOTFIX("Dungeon.StarCondition.Finish", this);
  return mFinish;
}

void StarCondition::SetFinish(bool finish) {
  YARV_HOTFIX_VOID("Dungeon.StarCondition.SetFinish", this, finish);
  mFinish = finish;
}

}  // namespace yarv::Dungeon
