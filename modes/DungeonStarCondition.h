#pragma once
// A dungeon's star conditions: each star stands for one condition on how the fight went. A
// dungeon row's StarInfoConditions cell lists them as text, for example
// "FinishDungeon;FightMaxRound(20);QTEResultTypeNumLimit(1,3,2)"; the condition at position i
// owns bit i of the dungeon's star mask.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gorun::protobuf {
class ConditionInfo;
}

namespace yarv::Dungeon {

enum class StarConditionType : int32_t {
  SCT_Unknown = -1,
  SCT_FinishDungeon = 0,
  SCT_NoDeath = 1,
  SCT_NoActiveSkills = 2,
  SCT_FightMaxRound = 3,          // n
  SCT_QTEResultTypeNumLimit = 4,  // place, grade, c
  SCT_AllQTEResultLimit = 5,      // place, grade
  SCT_EvadeAllGorunAttack = 6,    // never met
  SCT_TargetTypeCardOnly = 7,     // category, value
  SCT_LifeRemainRate = 8,         // percent
  SCT_InstantKill = 9,
  SCT_CompleteParkour = 10,
  SCT_MultiKill = 11,  // n
  SCT_NoDkillDamage = 12,
  SCT_SkillLimit = 13,  // n
  SCT_Count = 14,       // a cell may name it; never met
};

class StarCondition {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.StarCondition";

  // How one condition text was read.
  enum class CreateResult {
    Created,      // `out` holds the condition
    None,         // an empty name (an empty piece, as after a final ";"): no condition
    UnknownName,  // the name is no member of StarConditionType: the cell is not valid
  };

  StarCondition(StarConditionType starConditionType, std::vector<std::string> paramsStr);
  // The server's form: the type alone; the value is not kept and there are no parameters.
  explicit StarCondition(const gorun::protobuf::ConditionInfo& proto);

  // One condition text: a name, then optionally "(" and parameters separated by ","; pieces after
  // a second "(" are ignored, a text ending in "(" has one empty parameter. The parameters are
  // kept as texts, unchecked. Sets `out` only when it answers Created.
  [[nodiscard]] static CreateResult Create(std::string_view commandStr, std::optional<StarCondition>& out);
  // The type named "SCT_" + name (case counts); SCT_Unknown for an empty name, none for a name
  // that is no member.
  [[nodiscard]] static std::optional<StarConditionType> ConvertStarConditionTypeFromName(std::string_view conditionName);

  // The display text of the condition with its parameters. A missing or non-numeric parameter,
  // or a place, grade or rarity out of range, is logged and gives the type's member name.
  [[nodiscard]] std::string ToString() const;
  // The member name of a type; the decimal number for a value that names no member.
  [[nodiscard]] static std::string TypeName(StarConditionType type);

  [[nodiscard]] StarConditionType Type() const;
  // The parameter texts in cell order; empty when the text had no parentheses.
  [[nodiscard]] const std::vector<std::string>& Params() const;
  // Whether the condition was met in the last finished fight; false on creation.
  [[nodiscard]] bool Finish() const;
  void SetFinish(bool finish);

 private:
  StarConditionType mType;
  bool mFinish = false;
  std::vector<std::string> mParams;
};

using StarConditionList = std::vector<StarCondition>;

}  // namespace yarv::Dungeon
