/*
 * Reads a star condition's text into a type and raw parameter texts, and builds the display text
 * from them. Create takes the name before the first "(", looks up its type in kNames and stores
 * the parameters as they are. They become numbers only in ToString, through ParamReader, so a bad
 * parameter shows up on display and not on reading. The finish flag plays no part in either step
 * and changes only through SetFinish.
 */
#include "modes/DungeonStarCondition.h"

#include <array>
#include <utility>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "fight/ActionScriptText.h"
#include "heroes/TabFile.h"
#include "net/messages/records.pb.h"

namespace yarv::Dungeon {

YARV_REGISTER_TYPE(StarCondition);

namespace {

// Serves both directions: TypeName searches by value, ConvertStarConditionTypeFromName by name. A
// type without an entry is refused by Create as UnknownName and displayed as a bare number. Every
// name must keep its four-character "SCT_" prefix, because the name search skips exactly that many
// characters.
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

// The position in each of these arrays is the number written in the condition text, so reordering
// one changes the meaning of existing table cells. Places and grades count from 0; rarities are
// looked up with a first value of 1, so 1 is "N" and 4 is "SSR".
constexpr std::array<std::string_view, 3> kPlaceNames{"dungeon", "parkour", "battle"};
constexpr std::array<std::string_view, 4> kGradeNames{"Bad", "Good", "Great", "Perfect"};
constexpr std::array<std::string_view, 4> kRarityNames{"N", "R", "SR", "SSR"};

// Why a display text could not be built.
struct BadParam {
  // Thrown by ParamReader and caught in ToString, so it never reaches a caller of StarCondition.
  std::string why;
};

// The enumeration member of `value` in `names` (value `first` is the first name), else the number.
template <size_t N>
std::string MemberOrNumber(const std::array<std::string_view, N>& names, int32_t first, int32_t value) {
  // Subtracts in 64 bits, since the lowest int32 minus 1 would overflow. With first 1, value 2
  // gives index 1, the second name, while value 9 falls outside three names and comes back as "9".
  const int64_t i = int64_t{value} - first;
  return i >= 0 && i < static_cast<int64_t>(N) ? std::string(names[static_cast<size_t>(i)]) : std::to_string(value);
}

class ParamReader {
 public:
  explicit ParamReader(const std::vector<std::string>& params) : m_params(params) {}
  int32_t Int(size_t i) const {
    if (i >= m_params.size()) throw BadParam{"parameter " + std::to_string(i) + " is missing"};
    int32_t v = 0;
    if (!TabFile::ParseInteger(m_params[i], v)) throw BadParam{"parameter \"" + m_params[i] + "\" is no integer"};
    return v;
  }
  // Stricter than MemberOrNumber: a number outside the names throws instead of being shown, and
  // `what` names the parameter in the logged reason.
  template <size_t N>
  std::string Name(size_t i, const std::array<std::string_view, N>& names, int32_t first, std::string_view what) const {
    const int32_t v = Int(i);
    const int64_t k = int64_t{v} - first;
    if (k < 0 || k >= static_cast<int64_t>(N)) throw BadParam{std::string(what) + " " + std::to_string(v) + " is out of range"};
    return std::string(names[static_cast<size_t>(k)]);
  }

 private:
  // A reference, not a copy: the vector must outlive the reader. ToString meets this by reading
  // its own mParams within one call.
  const std::vector<std::string>& m_params;
};

// Widens before negating, because the lowest int32 has no positive counterpart: -2147483648 gives
// "2147483648".
std::string Magnitude(int32_t v) { return std::to_string(v < 0 ? -int64_t{v} : int64_t{v}); }

}  // namespace

StarCondition::StarCondition(StarConditionType starConditionType, std::vector<std::string> paramsStr)
    : mType(starConditionType), mParams(std::move(paramsStr)) {}

// The number is cast unchecked, and one that names no member is displayed as that number. With no
// parameters here, a type whose text needs one, such as SCT_FightMaxRound, logs an error in
// ToString and shows its member name.
StarCondition::StarCondition(const gorun::protobuf::ConditionInfo& proto)
    : mType(static_cast<StarConditionType>(proto.type())) {}

std::string StarCondition::TypeName(StarConditionType type) {
  YARV_HOTFIX_AS(std::string, "Dungeon.StarCondition.TypeName", static_cast<int32_t>(type));
  for (const auto& [name, t] : kNames)
    if (t == type) return std::string(name);
  return std::to_string(static_cast<int32_t>(type));
}

std::string StarCondition::ToString() const {
  YARV_HOTFIX_AS(std::string, "Dungeon.StarCondition.ToString", this);
  const ParamReader p(mParams);
  try {
    switch (mType) {
      case StarConditionType::SCT_FinishDungeon: return "Complete target dungeon";
      case StarConditionType::SCT_NoDeath: return "No Deaths";
      case StarConditionType::SCT_NoActiveSkills: return "Not release active skills";
      case StarConditionType::SCT_FightMaxRound: return Format("Complete dungeon in {0} rounds", p.Int(0));
      case StarConditionType::SCT_QTEResultTypeNumLimit: {
        const std::string place = p.Name(0, kPlaceNames, 0, "place");
        const std::string grade = p.Name(1, kGradeNames, 0, "grade");
        // The sign picks the wording and the magnitude is printed: 2 reads "greater than 2 times",
        // -2 reads "less than 2 times". Place and grade swap order in the text: parameters 1, 3, 2
        // put "Perfect" first and "parkour" second.
        const int32_t c = p.Int(2);
        return Format("The number of the QTE result what is {0} in the {1} is {2} {3} times", grade, place,
                      c < 1 ? "less than" : "greater than", Magnitude(c));
      }
      case StarConditionType::SCT_AllQTEResultLimit: {
        const std::string place = p.Name(0, kPlaceNames, 0, "place");
        const std::string grade = p.Name(1, kGradeNames, 0, "grade");
        return Format("All QTE results are not below {0} in the {1}", grade, place);
      }
      case StarConditionType::SCT_TargetTypeCardOnly: {
        static constexpr std::array<std::string_view, 3> kUnitTypes{"Attack", "Support", "Defence"};
        static constexpr std::array<std::string_view, 3> kUnitSubTypes{"Strength", "Agility", "Intellect"};
        // The category decides how the second number is read: (0, 3) is the rarity "SR", (1, 3)
        // the unit type "Defence", (2, 0) the subtype "Strength". Only a rarity out of range is an
        // error; the other two fall back to the number.
        const int32_t category = p.Int(0);
        std::string kind;
        if (category == 0) kind = p.Name(1, kRarityNames, 1, "rarity");
        else if (category == 1) kind = MemberOrNumber(kUnitTypes, 1, p.Int(1));
        else if (category == 2) kind = MemberOrNumber(kUnitSubTypes, 0, p.Int(1));
        return Format("There is only {0} type", kind);
      }
      case StarConditionType::SCT_LifeRemainRate:
        return Format("All characters remaining life of not less than {0}%", p.Int(0));
      case StarConditionType::SCT_InstantKill: return "Instant kill Gorun(an attack to kill a monster)";
      case StarConditionType::SCT_CompleteParkour: return "Complete Parkour";
      case StarConditionType::SCT_MultiKill: return Format("Kill {0} goruns in a single round", p.Int(0));
      case StarConditionType::SCT_NoDkillDamage: return "No Gorun release active skills in this battle";
      case StarConditionType::SCT_SkillLimit: return Format("Don't release active skills over {0} times", p.Int(0));
      // Reached by types without a sentence of their own, such as SCT_EvadeAllGorunAttack and
      // SCT_Count, and by numbers outside the enumeration.
      default: return TypeName(mType);
    }
  } catch (const BadParam& bad) {
    LogUtils::LogError("Dungeon.StarCondition", "the text of " + TypeName(mType) + ": " + bad.why);
    return TypeName(mType);
  }
}

StarCondition::CreateResult StarCondition::Create(std::string_view commandStr, std::optional<StarCondition>& out) {
  YARV_HOTFIX("Dungeon.StarCondition.Create", commandStr, out);
  // pieces[0] is read without a check, which relies on Split giving at least one piece even for an
  // empty text.
  const auto pieces = actionscript::Split(commandStr, "(");
  const auto type = ConvertStarConditionTypeFromName(pieces[0]);
  if (!type) return CreateResult::UnknownName;
  // Covers the literal name "Unknown" as well as an empty one, since kNames lists SCT_Unknown.
  if (*type == StarConditionType::SCT_Unknown) return CreateResult::None;
  std::vector<std::string> params;
  if (pieces.size() > 1)
    for (auto p : actionscript::Split(pieces[1], ",")) params.emplace_back(p);
  // Replaces any condition `out` held before; the earlier returns leave it untouched.
  out.emplace(*type, std::move(params));
  return CreateResult::Created;
}

std::optional<StarConditionType> StarCondition::ConvertStarConditionTypeFromName(std::string_view conditionName) {
  YARV_HOTFIX_AS(std::optional<StarConditionType>, "Dungeon.StarCondition.ConvertStarConditionTypeFromName",
                 conditionName);
  // Answered ahead of the search, which could not match an empty name.
  if (conditionName.empty()) return StarConditionType::SCT_Unknown;
  // The length test comes first, so substr(4) runs only on names of at least four characters and
  // cannot throw. "NoDeath" (7) matches "SCT_NoDeath" (11); the full "SCT_NoDeath" given as input
  // matches nothing, because the prefix must be left out.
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
