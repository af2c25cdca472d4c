// Skill and state descriptions: the codes of a Desc text expanded into rich text.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "core/LogUtils.h"
#include "core/Text.h"
#include "core/Utf16.h"
#include "tables/FightTables.h"
#include "tables/SkillTables.h"
#include "ui/UIComponents.h"

namespace yarv {

namespace {

// The row of an id in the rows as they stand now (no load is started).
template <class Table>
typename Table::Row LoadedRow(int32_t id) {
  Table* table = Table::Instance();
  if (!table || !table->m_cachedDataTable) return nullptr;
  auto it = table->m_cachedDataTable->find(id);
  return it == table->m_cachedDataTable->end() ? nullptr : it->second;
}

// The row of an id, loading the rows when they are not yet; null, logged, when the table
// cannot be loaded (no module, a broken one).
template <class Table>
typename Table::Row RowOrNull(int32_t id, const char* tableName) {
  try {
    Table* table = Table::Instance();
    return table ? table->GetData(id) : nullptr;
  } catch (const std::exception& e) {
    LogUtils::LogError("UIComponents",
                       Format("skill description: table {0} cannot be read: {1}", std::string(tableName), e.what()));
    return nullptr;
  }
}

template <class Row>
int32_t ParamOf(const Row& row, int32_t n) {
  switch (n) {
    case 0: return row.Param;
    case 1: return row.Param1;
    case 2: return row.Param2;
    case 3: return row.Param3;
    case 4: return row.Param4;
    default: return 0;
  }
}

std::string Tagged(const char* colour, const std::string& body) {
  std::string out;
  out.reserve(body.size() + 30);
  out.append("<color=").append(colour).append(">").append(body).append("</color>");
  return out;
}

// Appends UTF-16 of UTF-8 text: ASCII runs are widened in place, other runs go through ToUtf16
// (a run never splits a sequence, since no ASCII byte belongs to one).
void AppendUnits(std::string_view utf8, std::u16string& out) {
  size_t i = 0;
  while (i < utf8.size()) {
    size_t j = i;
    while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
    if (j > i) {
      const size_t at = out.size();
      out.resize(at + (j - i));
      for (size_t k = i; k < j; ++k) out[at + (k - i)] = static_cast<char16_t>(utf8[k]);
      i = j;
    }
    while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) >= 0x80) ++j;
    if (j > i) {
      out += ToUtf16(utf8.substr(i, j - i));
      i = j;
    }
  }
}

// UTF-8 of UTF-16 units, ASCII runs copied directly (a surrogate pair lies in one non-ASCII run).
std::string UnitsToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  size_t i = 0;
  while (i < units.size()) {
    size_t j = i;
    while (j < units.size() && units[j] < 0x80) ++j;
    for (size_t k = i; k < j; ++k) out.push_back(static_cast<char>(units[k]));
    i = j;
    while (j < units.size() && units[j] >= 0x80) ++j;
    if (j > i) {
      AppendUtf8(units.substr(i, j - i), out);
      i = j;
    }
  }
  return out;
}

}  // namespace

int32_t UIComponents::GetSkillParam(int32_t _skillId, int32_t _number) {
  YARV_HOTFIX("UIComponents.GetSkillParam", _skillId, _number);
  if (auto state = LoadedRow<DataBase::states>(_skillId)) {
    if (_number == 5) return state->LifeCounter;
    return ParamOf(*state, _number);
  }
  if (auto skill = LoadedRow<DataBase::skills>(_skillId)) return ParamOf(*skill, _number);
  return 0;
}

std::string UIComponents::SkillDescProcess(const std::string& mark, int32_t skillId) {
  YARV_HOTFIX("UIComponents.SkillDescProcess", mark, skillId);
  std::string result = "NoValue";
  if (mark.size() < 2) return result;
  const char letter = mark[0];
  const char digit = mark[1];
  // A non-digit index reads as no parameter.
  const int32_t n = digit >= '0' && digit <= '9' ? digit - '0' : -1;
  switch (letter) {
    case '%':
      result = Tagged("#ea7f00", std::to_string(GetSkillParam(skillId, n) / 100) + "%");
      break;
    case 'p':
      result = Tagged("#ffff33", std::to_string(GetSkillParam(skillId, n)) + " fury");
      break;
    case 'o':
      result = Tagged("#ffff33", std::to_string(GetSkillParam(skillId, n)));
      break;
    case 'd':
    case 'b': {
      const int32_t p = GetSkillParam(skillId, n);
      if (auto row = RowOrNull<DataBase::states>(p, "states"))
        result = Tagged(letter == 'd' ? "#e80000" : "#09c600", "[" + row->Name + "]");
      break;
    }
    case 's': {
      const int32_t p = GetSkillParam(skillId, n);
      if (auto row = RowOrNull<DataBase::skills>(p, "skills")) result = Tagged("#2956ff", "[" + row->Name + "]");
      break;
    }
    default:
      break;
  }
  return result;
}

std::string UIComponents::GetSkillDesc(int32_t _skillId) {
  YARV_HOTFIX("UIComponents.GetSkillDesc", _skillId);
  auto state = RowOrNull<DataBase::states>(_skillId, "states");  // loads the states first
  std::string text;
  if (state) {
    text = state->Desc;
  } else if (auto skill = LoadedRow<DataBase::skills>(_skillId)) {
    text = skill->Desc;
  } else {
    LogUtils::LogError(Format("Can't find skill or state {0}", _skillId));
    return {};
  }
  // The scan counts UTF-16 units, as the text widgets do: a code's neighbours are units.
  std::u16string units;
  units.reserve(text.size() + 32 * 8);
  AppendUnits(text, units);
  std::u16string inserted;
  int32_t expansions = 0;
  bool capped = false;
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i] != u'{') continue;
    if (i + 3 < units.size() && units[i + 3] == u'}') {
      if (expansions >= kSkillDescMaxExpansions) {
        capped = true;
        break;
      }
      ++expansions;
      inserted.clear();
      AppendUnits(SkillDescProcess(UnitsToUtf8(std::u16string_view(units).substr(i + 1, 2)), _skillId), inserted);
      units.replace(i, 4, inserted);
    }
    if (i + 5 < units.size() && units[i] == u'{' && units[i + 5] == u'}' && units[i + 1] == u'j') {
      const char16_t m = units[i + 2];
      const int32_t target = m >= u'0' && m <= u'9' ? GetSkillParam(_skillId, m - u'0') : 0;
      if (target != 0) {
        if (expansions >= kSkillDescMaxExpansions) {
          capped = true;
          break;
        }
        ++expansions;
        inserted.clear();
        AppendUnits(SkillDescProcess(UnitsToUtf8(std::u16string_view(units).substr(i + 3, 2)), target), inserted);
        units.replace(i, 6, inserted);
      } else {
        LogUtils::LogError(Format("skill or state {0}: the description is wrong, the configuration of the jumped-to "
                                  "skill cannot be read",
                                  _skillId));
      }
    }
  }
  if (capped)
    LogUtils::LogError(Format("skill or state {0}: more than {1} codes in the description; the rest stay as text",
                              _skillId, kSkillDescMaxExpansions));
  return UnitsToUtf8(units);
}

}  // namespace yarv
