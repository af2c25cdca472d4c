// The hand-written helpers of the hero tables.
#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/InvariantNumber.h"
#include "tables/HeroTables.h"

namespace yarv::DataBase {
namespace {

// "a,b[,...]" as two decimal integers; false when a piece is not one.
bool ParsePair(std::string_view cell, int32_t& first, int32_t& second) {
  // Only the first two pieces count. For "1001,5,9" the first comma is at 4, a becomes "1001", b
  // becomes "5,9" and is then cut to "5"; the third piece is ignored, even if it is not a number.
  const size_t comma = cell.find(',');
  if (comma == std::string_view::npos) return true;  // fewer than two pieces: both stay 0
  std::string_view a = cell.substr(0, comma);
  std::string_view b = cell.substr(comma + 1);
  b = b.substr(0, b.find(','));
  int32_t x = 0, y = 0;
  auto parse = [](std::string_view s, int32_t& out) {
    auto [p, ec] = InvariantFromChars(s.data(), s.data() + s.size(), out);
    // The parse must reach the end of the piece, so "12x" fails instead of reading as 12. An empty
    // piece, as in "5,", fails as well.
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
  };
  // Both pieces are parsed into locals first, so a cell such as "7,x" leaves the caller's two
  // values untouched and not half written.
  if (!parse(a, x) || !parse(b, y)) return false;
  first = x;
  second = y;
  return true;
}

}  // namespace

void cardcombines::InitData() {
  YARV_HOTFIX_VOID("cardcombines.InitData", this);
  // The base load has to run first, since the list below is built from the rows it caches.
  DataTable::InitData();
  // Cleared before the null check, so a repeated load does not double the entries and a load
  // without rows leaves no old ones behind.
  m_lisCardCombineData.clear();
  if (!m_cachedDataTable) return;
  for (const auto& [key, row] : *m_cachedDataTable) {
    if (!row) continue;
    CardWithCombine entry;
    entry.CardID = row->CardID;
    // A bad cell is logged and read as 0, 0; the other rows and cells are still parsed.
    if (!ParsePair(row->Combine, entry.CombineID, entry.CombineNum))
      LogUtils::LogError("DataBase", Format("cardcombines: row [{0}] field 'Combine': not two integers: '{1}'", key,
                                            row->Combine));
    if (!ParsePair(row->Destruction, entry.DestructionID, entry.DestructionNum))
      LogUtils::LogError("DataBase", Format("cardcombines: row [{0}] field 'Destruction': not two integers: '{1}'",
                                            key, row->Destruction));
    // The entry is added even when a cell was bad, so the card can still be found through its
    // other values.
    m_lisCardCombineData.push_back(entry);
  }
}

void cardcombines::ReleaseData() {
  YARV_HOTFIX_VOID("cardcombines.ReleaseData", this);
  DataTable::ReleaseData();
  // The list is a copy of parsed values that the base class does not know of. If it stayed, both
  // lookups would keep answering from released rows.
  m_lisCardCombineData.clear();
}

int32_t cardcombines::GetCardIDByCombineID(int32_t combineID) {
  YARV_HOTFIX("cardcombines.GetCardIDByCombineID", this, combineID);
  // The first match wins if several cards share a combine id. Entries without a parsed pair carry
  // id 0, so a query for 0 finds the first of those.
  for (const CardWithCombine& c : m_lisCardCombineData)
    if (c.CombineID == combineID) return c.CardID;
  return 0;
}

int32_t cardcombines::GetCombineIDByCardID(int32_t cardID) {
  YARV_HOTFIX("cardcombines.GetCombineIDByCardID", this, cardID);
  for (const CardWithCombine& c : m_lisCardCombineData)
    if (c.CardID == cardID) return c.CombineID;
  return 0;
}

int32_t cardlevelup::GetLevelUpExperice(bool isGorun, int32_t startLevel, int32_t targetLevel,
                                        int32_t cardCurrentExperice) {
  YARV_HOTFIX("cardlevelup.GetLevelUpExperice", this, isGorun, startLevel, targetLevel, cardCurrentExperice);
  // Summed wide and clamped: corrupt rows cannot overflow the sum.
  int64_t sum = 0;
  const auto& rows = Rows();
  // Adds the rows above startLevel up to and including targetLevel. From 3 to 5 with 100 at level
  // 4, 150 at level 5 and 30 already earned, the result is 250 - 30 = 220. The 64-bit counter can
  // step past a targetLevel of INT32_MAX and end the loop.
  for (int64_t level = int64_t{startLevel} + 1; level <= targetLevel; ++level) {
    auto it = rows.find(static_cast<int32_t>(level));
    // A gap ends the sum, so the result then covers only the levels before it.
    if (it == rows.end() || !it->second) break;
    sum += isGorun ? it->second->Gorunexp : it->second->Exp;
  }
  // With targetLevel at or below startLevel the loop adds nothing, and the result is the current
  // experience negated.
  sum -= cardCurrentExperice;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

}  // namespace yarv::DataBase

namespace yarv::DataBase {

void cards::Initialize() {
  YARV_HOTFIX_VOID("cards.Initialize", this);
  DataTable::Initialize();
  // Must follow the base call, because the index is built from the cached rows.
  BuildMonsterGroupIndex();
}

void cards::BuildMonsterGroupIndex() {
  YARV_HOTFIX_VOID("cards.BuildMonsterGroupIndex", this);
  // Anyone still holding the old map sees it emptied. Lists handed out earlier live on through
  // their own shared_ptr, but they no longer follow the table.
  if (mMosterLocalDataTableDict) mMosterLocalDataTableDict->clear();
  mMosterLocalDataTableDict = std::make_shared<std::map<int32_t, std::shared_ptr<RowList>>>();
  if (!m_cachedDataTable) return;
  for (const auto& [key, row] : *m_cachedDataTable) {
    if (!row || row->Group < 1) continue;
    // Indexing creates a null entry for a group seen for the first time, which the next line
    // fills. Rows with groups 2, 0 and 2 give one list of two rows under 2, as groups below 1 are
    // skipped.
    auto& list = (*mMosterLocalDataTableDict)[row->Group];
    if (!list) list = std::make_shared<RowList>();
    list->push_back(row);
  }
}

std::shared_ptr<cards::RowList> cards::GetLocalDataTableByMonsterGroup(int32_t groupID) {
  YARV_HOTFIX("cards.GetLocalDataTableByMonsterGroup", this, groupID);
  if (!mMosterLocalDataTableDict) return nullptr;
  auto it = mMosterLocalDataTableDict->find(groupID);
  // The caller shares the index's own list, so changing it would change what later callers get.
  return it == mMosterLocalDataTableDict->end() ? nullptr : it->second;
}

std::optional<std::vector<int32_t>> cards::GetCardPassiveState(const Row& row) {
  YARV_HOTFIX_AS(std::optional<std::vector<int32_t>>, "cards.GetCardPassiveState", this, row);
  // Only a negative first state means no result; 0 is kept. The other two states must be above 0,
  // so 7, 0, 9 gives {7, 9}, and a position in the result does not tell which field it came from.
  if (!row || row->PassiveState < 0) return std::nullopt;
  std::vector<int32_t> out{row->PassiveState};
  if (row->PassiveState2 > 0) out.push_back(row->PassiveState2);
  if (row->PassiveState3 > 0) out.push_back(row->PassiveState3);
  return out;
}

std::optional<std::string> cards::GetBattleSoundPath(const Row& row, const std::string& clipName) {
  YARV_HOTFIX_AS(std::optional<std::string>, "cards.GetBattleSoundPath", this, row, clipName);
  if (clipName.empty() || !row || row->Sound.empty()) return std::nullopt;
  std::string_view rest = row->Sound;
  for (;;) {
    const size_t semi = rest.find(';');
    // Without a further semicolon, substr takes all that is left. For "hit:a;die:b" and the clip
    // "die", the first part does not match, the rest becomes "die:b", and the result is "b".
    const std::string_view part = rest.substr(0, semi);
    const size_t colon = part.find(':');
    // Exactly two pieces: one colon.
    if (colon != std::string_view::npos && part.find(':', colon + 1) == std::string_view::npos &&
        part.substr(0, colon) == clipName)
      return std::string(part.substr(colon + 1));
    if (semi == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(semi + 1);
  }
}

// Collects card ids from whichever handbook table the flag selects, as its cache stands at
// construction. A missing table or cache adds nothing. The generic lambda lets one body serve both
// tables.
CombineHandBook::CombineHandBook(bool isCard) {
  auto fill = [this](const auto& rows) {
    for (const auto& [key, row] : rows)
      if (row) m_card.push_back(row->CardID);
  };
  if (isCard) {
    if (handbookcards* t = handbookcards::Instance(); t && t->m_cachedDataTable) fill(*t->m_cachedDataTable);
  } else {
    if (handbookgoruns* t = handbookgoruns::Instance(); t && t->m_cachedDataTable) fill(*t->m_cachedDataTable);
  }
}

}  // namespace yarv::DataBase
