/*
 * Splits tab-separated or length-prefixed table data into rows of text cells and parses single
 * cells on demand. The constructor keeps a whole table, while both processOneLineEx forms
 * overwrite row 0, so a caller reads one row, takes its cells, then reads the next. The typed
 * getters go through Cell for the range check and through ParseInteger or ParseFloat for the
 * value, and any failure there ends in the caller's default.
 */
#include "heroes/TabFile.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"

namespace yarv {

namespace {

// Gives one cell more than there are tabs and keeps empty ones: "a\t\tb" becomes "a", "", "b", and
// an empty line gives a single empty cell. Nothing is trimmed or unquoted.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

TabFile::TabFile(std::string_view txt) {
  size_t pos = txt.find('\n');
  if (pos == std::string_view::npos) return;  // only the dropped first line
  ++pos;
  // The bound includes the end of the text, where substr still gives an empty view. For
  // "h\na\tb\n" the loop stores a, b from position 2, then finds an empty line at 6, ignores it
  // and stops.
  while (pos <= txt.size()) {
    const size_t end = txt.find('\n', pos);
    std::string_view line = txt.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Row numbers count only the lines kept here, so they can differ from the line numbers of the
    // text.
    if (line.find('\t') != std::string_view::npos) m_rows.push_back(SplitTabs(line));
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
}

bool TabFile::processOneLineEx(std::istream& reader) {
  YARV_HOTFIX("TabFile.processOneLineEx", this, &reader);
  // Blank lines give no row: the next non-blank line is the row.
  std::string line;
  // Only an empty line is skipped; one made of spaces or tabs counts as a row.
  do {
    if (!std::getline(reader, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
  } while (line.empty());
  auto cells = SplitTabs(line);
  if (m_rows.empty()) m_rows.emplace_back();
  // Replaces the whole row, so its width follows the line just read, unlike the packed form below.
  m_rows[0] = std::move(cells);
  return true;
}

bool TabFile::processOneLineEx(ByteReader& reader) {
  YARV_HOTFIX("TabFile.processOneLineEx_Binary", this, &reader);
  // All reading is done on a copy, and the caller's reader is moved on only after the row is
  // stored. A failure midway thus leaves its offset at the start of the row.
  ByteReader r = reader;
  try {
    // With 16 bytes left after the count, at most 4 cells can follow, so a count of 5 is refused.
    const int32_t count = r.ReadInt32();
    // Each cell needs at least its 4-byte length: a count the data cannot hold fails before
    // anything is allocated.
    if (count < 0 || static_cast<size_t>(count) > r.Remaining() / 4)
      throw ByteReadError("cell count " + std::to_string(count) + " does not fit the " +
                          std::to_string(r.Remaining()) + " bytes left");
    // Gathered apart from row 0, so that a bad third cell does not leave two new cells among old
    // ones.
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      const int32_t length = r.ReadInt32();
      cells.push_back(r.ReadUtf8(length));
    }
    if (m_rows.empty()) m_rows.emplace_back();
    auto& row = m_rows[0];
    // Grows but never shrinks: after a row of 5 cells, a row of 3 leaves columns 3 and 4 with
    // their earlier text.
    if (row.size() < cells.size()) row.resize(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) row[i] = std::move(cells[i]);
    reader = r;
    return true;
  } catch (const std::exception& e) {
    // Running out of data also arrives here, so reading until false logs one error even for a
    // well-formed table.
    LogUtils::LogError(e.what());
    return false;
  }
}

int32_t TabFile::RowNum() const {
  YARV_HOTFIX("TabFile.RowNum", this);
  return static_cast<int32_t>(m_rows.size());
}

// Null means out of range, which keeps it distinct from an empty cell. The pointer leads into
// m_rows, so the next row read may change or invalidate it.
const std::string* TabFile::Cell(int32_t row, int32_t col) const {
  YARV_HOTFIX_AS(const std::string*, "TabFile.Cell", this, row, col);
  if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) return nullptr;
  const auto& cells = m_rows[static_cast<size_t>(row)];
  if (col < 0 || static_cast<size_t>(col) >= cells.size()) return nullptr;
  return &cells[static_cast<size_t>(col)];
}

int32_t TabFile::getInteger(int32_t row, int32_t col, int32_t defaultValue) const {
  YARV_HOTFIX("TabFile.getInteger", this, row, col, defaultValue);
  int32_t v = 0;
  const std::string* cell = Cell(row, col);
  // An empty cell does not parse and gives the default, whereas getString returns the empty text
  // itself.
  return cell && ParseInteger(*cell, v) ? v : defaultValue;
}

float TabFile::getFloat(int32_t row, int32_t col, float defaultValue) const {
  YARV_HOTFIX("TabFile.getFloat", this, row, col, defaultValue);
  float v = 0;
  const std::string* cell = Cell(row, col);
  return cell && ParseFloat(*cell, v) ? v : defaultValue;
}

std::string TabFile::getString(int32_t row, int32_t col, const std::string& defaultValue) const {
  YARV_HOTFIX("TabFile.getString", this, row, col, defaultValue);
  const std::string* cell = Cell(row, col);
  return cell ? *cell : defaultValue;
}

bool TabFile::ParseInteger(std::string_view text, int32_t& out) {
  YARV_HOTFIX("TabFile.ParseInteger", std::string(text), &out);
  text = Trim(text);
  int32_t v = 0;
  const auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), v);
  // Both checks are needed: "12a" converts without an error but stops early, while 2147483648 is
  // read to its end but overflows. On failure out keeps its old value.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool TabFile::ParseFloat(std::string_view text, float& out) {
  YARV_HOTFIX("TabFile.ParseFloat", std::string(text), &out);
  text = Trim(text);
  // The sign is split off only to compare the named values; the numeric parse below runs on the
  // text with its sign. The names are case-sensitive, and a sign before NaN has no effect.
  const bool negative = !text.empty() && text.front() == '-';
  std::string_view magnitude = text;
  if (negative || (!text.empty() && text.front() == '+')) magnitude.remove_prefix(1);
  if (magnitude == "Infinity" || magnitude == "\xE2\x88\x9E") {
    out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  if (magnitude == "NaN") {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  // Digits with an optional point and exponent; no hexadecimal, infinity or NaN spellings.
  if (magnitude.empty() || !((magnitude.front() >= '0' && magnitude.front() <= '9') || magnitude.front() == '.'))
    return false;
  float v = 0;
  const auto [end, ec] =
      InvariantFromCharsSigned(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // Tested before the range error so that trailing text is refused even after a huge number. It
  // also refuses "1e", so the exponent examined below has at least one character after the e.
  if (end != text.data() + text.size()) return false;
  // The exponent's sign picks the result: "1e50" becomes infinity, "1e-60" becomes zero.
  if (ec == std::errc::result_out_of_range) {
    // Past the float range: infinity, as the invariant parse gives; below it: zero.
    const bool big = text.find_first_of("eE") == std::string_view::npos ||
                     text.substr(text.find_first_of("eE") + 1).front() != '-';
    v = big ? std::numeric_limits<float>::infinity() : 0.0f;
    // The value was chosen without its sign, so "-1e50" gets its minus back here.
    if (negative) v = -v;
  } else if (ec != std::errc()) {
    return false;
  }
  out = v;
  return true;
}

}  // namespace yarv
