/*
 * Turns a dungeon's star-condition text into a list, tests that list against the fight record and
 * keeps the outcome as a bit mask per dungeon. Other code can reach it through the
 * DungeonStateSlots lambdas, which are filled during static initialization: an Init slot parses
 * the cell, and the save slot counts, marks, sorts and publishes. The parse has to come before the
 * save, and Global::curDungeonID must name the same dungeon at both moments. The condition list is
 * static, while the masks belong to the instance.
 */
#include "modes/DungeonExtendInfo.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "fight/ActionScriptText.h"
#include "fight/DungeonFightRecord.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "modes/ClientDungeonData.h"
#include "states/modes/DungeonStateSlots.h"
#include "tables/DungeonTables.h"

namespace yarv {

YARV_REGISTER_TYPE(DungeonExtendInfo);

namespace {

using Dungeon::StarCondition;
using Dungeon::StarConditionType;

// Exists for the side effects of its initializer; the value itself is not read, hence
// maybe_unused.
[[maybe_unused]] const bool kDungeonExtendSlotsFilled = [] {
  // The list is a static member that outlives any instance, so clearing the masks does not drop it
  // and it needs a reset of its own.
  RegisterStaticReset([] { DungeonExtendInfo::conditions.reset(); });
  auto& slots = DungeonStateSlots::Get();
  slots.InitDungeonStarCondition = [] {
    if (auto* info = LiveInstance<DungeonExtendInfo>()) info->InitDungeonStarCondition();
  };
  slots.InitSTDungeonStarCondition = [] {
    if (auto* info = LiveInstance<DungeonExtendInfo>()) info->InitSTDungeonStarCondition();
  };
  slots.SaveFightStarRating = [] {
    auto* info = LiveInstance<DungeonExtendInfo>();
    // Without an instance the slot answers 0, the same as a mask with no condition met.
    return info ? info->SaveFightStarRating() : 0;
  };
  return true;
}();

// Parameter i of the condition as a decimal int32; none (logged) when missing or not a number.
std::optional<int32_t> Param(const StarCondition& condition, size_t i) {
  const auto& params = condition.Params();
  int32_t value = 0;
  // The range check comes first, so params[i] is not read when the condition was written with too
  // few parameters.
  if (i < params.size() && actionscript::ParseInt(params[i], value)) return value;
  LogUtils::LogErrorFormat("Star condition {0}: parameter {1} is missing or not a number",
                           static_cast<int32_t>(condition.Type()), static_cast<int32_t>(i));
  return std::nullopt;
}

// The StarInfoConditions cell of a table's row; empty (the table's error logged) without one.
template <class Table>
std::string CellOf(int32_t dungeonId) {
  // A std::exception from the table ends here and becomes an empty cell, which parses to an empty
  // list. A null table or null row gives the same result without a log from this function.
  try {
    auto* table = Table::Instance();
    const auto row = table ? table->GetData(dungeonId) : nullptr;
    return row ? row->StarInfoConditions : std::string();
  } catch (const std::exception& e) {
    LogUtils::LogErrorFormat("Star conditions of dungeon {0}: {1}", dungeonId, std::string(e.what()));
    return {};
  }
}

}  // namespace

void DungeonExtendInfo::Initialize() {
  YARV_HOTFIX_VOID("DungeonExtendInfo.Initialize", this);
  InitData();
}

void DungeonExtendInfo::InitData() {
  YARV_HOTFIX_VOID("DungeonExtendInfo.InitData", this);
  mDungeonStarInfos.clear();
}

// Leaves `conditions` alone, so a list parsed earlier can still be rated; its mask then goes into
// the emptied table.
void DungeonExtendInfo::ReleaseData() {
  YARV_HOTFIX_VOID("DungeonExtendInfo.ReleaseData", this);
  mDungeonStarInfos.clear();
}

void DungeonExtendInfo::InitDungeonStarCondition() {
  YARV_HOTFIX_VOID("DungeonExtendInfo.InitDungeonStarCondition", this);
  if (Global::curDungeonID > 0) conditions = ParseStarCondition(CellOf<DataBase::dungeons>(Global::curDungeonID));
}

void DungeonExtendInfo::InitSTDungeonStarCondition() {
  YARV_HOTFIX_VOID("DungeonExtendInfo.InitSTDungeonStarCondition", this);
  if (Global::curDungeonID > 0) conditions = ParseStarCondition(CellOf<DataBase::stdungeons>(Global::curDungeonID));
}

std::shared_ptr<Dungeon::StarConditionList> DungeonExtendInfo::ParseStarCondition(std::string_view conditionScript) {
  YARV_HOTFIX("DungeonExtendInfo.ParseStarCondition", std::string(conditionScript));
  auto list = std::make_shared<Dungeon::StarConditionList>();
  std::string text;
  text.reserve(conditionScript.size());
  // Only ")" is dropped; "(" stays in the piece for StarCondition::Create. For example `X(1, 2);
  // Y(3)` becomes `X(1,2;Y(3`, which splits into `X(1,2` and `Y(3`.
  for (const char c : conditionScript)
    if (c != ' ' && c != '"' && c != ')') text += c;
  // A blank cell gives an empty list rather than null, so CountCurDungeonStar still stores a mask,
  // 0, for the dungeon.
  if (text.empty()) return list;
  for (const std::string_view piece : actionscript::Split(text, ";")) {
    std::optional<StarCondition> condition;
    switch (StarCondition::Create(piece, condition)) {
      case StarCondition::CreateResult::Created: list->push_back(std::move(*condition)); break;
      // A skipped piece takes no index: the next condition follows directly on the last one added,
      // and so does its mask bit.
      case StarCondition::CreateResult::None: break;
      case StarCondition::CreateResult::UnknownName:
        LogUtils::LogErrorFormat("Star conditions \"{0}\": \"{1}\" is no condition type", std::string(conditionScript),
                                 std::string(piece));
        // Conditions read before the bad name are dropped as well, so the caller gets no partial
        // list.
        list->clear();
        return list;
    }
  }
  return list;
}

// Picks the test by condition type. Flags of the record answer directly; the other types first
// read their parameters through Param, and an absent one makes the condition unmet.
bool DungeonExtendInfo::isConditionFinished(const Dungeon::StarCondition& condition) {
  YARV_HOTFIX("DungeonExtendInfo.isConditionFinished", this, condition);
  // With no fight record nothing can be proven, so even the negative conditions such as
  // SCT_NoDeath count as unmet.
  const DungeonFightRecord* fight = LiveInstance<DungeonFightRecord>();
  if (!fight) return false;
  const DungeonFightRecord& record = *fight;
  const auto p = [&](size_t i) { return Param(condition, i); };
  switch (condition.Type()) {
    case StarConditionType::SCT_FinishDungeon: return record.FinishDungeon;
    case StarConditionType::SCT_NoDeath: return !record.IsSelfHeroDead;
    case StarConditionType::SCT_NoActiveSkills: return !record.IsActiveSkill;
    case StarConditionType::SCT_FightMaxRound: {
      const auto limit = p(0);
      // The limit is inclusive: with 5, a fight of 5 rounds passes and one of 6 does not.
      return limit && record.FightRoundNum <= *limit;
    }
    case StarConditionType::SCT_QTEResultTypeNumLimit: {
      // The parameters are all read before the check, so each bad one is logged, not just the
      // first.
      const auto scope = p(0), grade = p(1), limit = p(2);
      if (!scope || !grade || !limit) return false;
      // 64 bits wide so that adding the parkour and battle counts cannot overflow. Scope 0 adds
      // both, 1 parkour only, 2 battle only.
      int64_t n = 0;
      if (*scope == 0 || *scope == 1) n += record.GetTargetQTEPerformanceNumInParkour(*grade);
      if (*scope == 0 || *scope == 2) n += record.GetTargetQTEPerformanceNumInBattle(*grade);
      // The sign of the limit chooses the direction, and both comparisons are strict. A limit of 3
      // needs n of at least 4; a limit of -3 needs n of at most 2. Widening before llabs keeps the
      // lowest int32 value representable.
      return *limit >= 1 ? n > *limit : n < std::llabs(static_cast<int64_t>(*limit));
    }
    case StarConditionType::SCT_AllQTEResultLimit: {
      const auto scope = p(0), grade = p(1);
      if (!scope || !grade) return false;
      // Same scope numbers as in the count above, but here 0 requires both parts to pass.
      switch (*scope) {
        case 0:
          return record.AllQTEResultsNotBelowTargetTypeParkour(*grade) &&
                 record.AllQTEResultsNotBelowTargetTypeBattle(*grade);
        case 1: return record.AllQTEResultsNotBelowTargetTypeParkour(*grade);
        case 2: return record.AllQTEResultsNotBelowTargetTypeBattle(*grade);
        default: return false;
      }
    }
    case StarConditionType::SCT_TargetTypeCardOnly: {
      const auto category = p(0), value = p(1);
      return category && value && record.OnlyTargetTypeGoIntoBattle(*category, *value);
    }
    case StarConditionType::SCT_LifeRemainRate: {
      const auto percent = p(0);
      return percent && record.AllCharacterLifeRamainNotLess(*percent);
    }
    case StarConditionType::SCT_InstantKill: return record.IsInstantKill;
    case StarConditionType::SCT_CompleteParkour: return record.CompleteParkour;
    case StarConditionType::SCT_MultiKill: {
      const auto kills = p(0);
      return kills && record.MultiKill >= *kills;
    }
    case StarConditionType::SCT_NoDkillDamage: return record.NoDkillDamage;
    case StarConditionType::SCT_SkillLimit: {
      const auto casts = p(0);
      // An upper bound, unlike SCT_MultiKill: using exactly the allowed number still passes.
      return casts && record.SkillLimit <= *casts;
    }
    default: return false;  // SCT_EvadeAllGorunAttack, SCT_Count and anything else
  }
}

bool DungeonExtendInfo::CountCurDungeonStar() {
  YARV_HOTFIX("DungeonExtendInfo.CountCurDungeonStar", this);
  if (!conditions) return false;
  uint32_t mask = 0;
  // The modulo keeps the shift below the width of uint32_t, since a shift by 32 would be
  // undefined. With conditions 0 and 2 met the mask is 1 + 4 = 5.
  for (size_t i = 0; i < conditions->size(); ++i)
    if (isConditionFinished((*conditions)[i])) mask |= 1u << (i % 32);
  SetDungeonStarInfo(Global::curDungeonID, static_cast<int32_t>(mask));
  return true;
}

void DungeonExtendInfo::SetDungeonStarInfo(int32_t dungeonId, int32_t mask) {
  YARV_HOTFIX_VOID("DungeonExtendInfo.SetDungeonStarInfo", this, dungeonId, mask);
  // Overwrites, so a later and poorer rating replaces a better one.
  mDungeonStarInfos[dungeonId] = mask;
}

int32_t DungeonExtendInfo::GetDungeonStarInfo(int32_t dungeonId) const {
  YARV_HOTFIX("DungeonExtendInfo.GetDungeonStarInfo", this, dungeonId);
  // Uses find so that a lookup adds no entry. The 0 for an unknown dungeon looks the same as a
  // stored mask with no bits set.
  const auto it = mDungeonStarInfos.find(dungeonId);
  return it == mDungeonStarInfos.end() ? 0 : it->second;
}

int32_t DungeonExtendInfo::SaveFightStarRating() {
  YARV_HOTFIX("DungeonExtendInfo.SaveFightStarRating", this);
  // Has to run before the list is re-ordered below, because bit i is tied to the condition at
  // index i. With null `conditions` it stores nothing, and the next line reads whatever mask was
  // there before, or 0.
  CountCurDungeonStar();
  const int32_t mask = GetDungeonStarInfo(Global::curDungeonID);
  const auto* record = LiveInstance<DungeonFightRecord>();
  // An unfinished dungeon earns no stars, yet the stored and returned mask keeps its bits.
  const bool finished = record && record->FinishDungeon;
  int32_t stars = 0;
  if (conditions) {
    for (size_t i = 0; i < conditions->size(); ++i) {
      // The cast back to unsigned undoes the one made when storing, so bit 31 is handled like the
      // others.
      const bool met = (static_cast<uint32_t>(mask) >> (i % 32)) & 1u;
      (*conditions)[i].SetFinish(met && finished);
      if (met && finished) ++stars;
    }
    // Stable, so cell order survives within the met and the unmet group. With mask 5 over three
    // conditions in a finished dungeon the order becomes 0, 2, 1 and stars is 2.
    std::stable_partition(conditions->begin(), conditions->end(),
                          [](const Dungeon::StarCondition& c) { return c.Finish(); });
  }
  if (auto* cache = LiveInstance<ClientDungeonData>()) {
    // Comes after marking and sorting so the cache gets the final order. Null `conditions` is
    // passed on too, with a star count of 0.
    cache->DungeonStarConditionData = conditions;
    cache->DungeonStarNum = stars;
  }
  return mask;
}

}  // namespace yarv
