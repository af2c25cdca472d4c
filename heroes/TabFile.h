#pragma once
// A reader of tab-separated design tables. The line forms hold the row just read as row 0; the
// whole-text form holds every row. Cells are text; the typed getters parse them in the
// invariant culture and fall back to the caller's default.

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "containers/ByteReader.h"
#include "core/Value.h"

namespace yarv {

class TabFile : public Object {
 public:
  static constexpr std::string_view kTypeName = "TabFile";

  // An empty reader.
  TabFile() = default;
  // The whole text at once: the first line is dropped; every later line holding a tab is
  // split on tabs into the next row; lines without a tab are ignored.
  explicit TabFile(std::string_view txt);

  // The next non-blank text line split on tabs into row 0 (a trailing carriage return is
  // dropped; a line empty without it is blank). False, with row 0 as it was, when only blank
  // lines are left.
  [[nodiscard]] bool processOneLineEx(std::istream& reader);
  // One packed row into row 0: an int32 cell count, then per cell an int32 byte length and that
  // many UTF-8 bytes. The cell array is sized by the first row read and reused (grown for a
  // longer row; a shorter row leaves the later cells as they were). False, with the failure
  // logged, at the end of the data or on any malformed row; the reader's offset then stays at
  // the row's start and row 0 is unchanged.
  [[nodiscard]] bool processOneLineEx(ByteReader& reader);

  [[nodiscard]] int32_t RowNum() const;
  // The cell parsed as a decimal int32, or the default when the row or column is out of range
  // or the cell does not parse.
  [[nodiscard]] int32_t getInteger(int32_t row, int32_t col, int32_t defaultValue) const;
  [[nodiscard]] float getFloat(int32_t row, int32_t col, float defaultValue) const;
  // The cell, or the default when the row or column is out of range.
  [[nodiscard]] std::string getString(int32_t row, int32_t col, const std::string& defaultValue) const;

  // Invariant-culture parses of one cell; false when the text is not a number of that kind.
  [[nodiscard]] static bool ParseInteger(std::string_view text, int32_t& out);
  [[nodiscard]] static bool ParseFloat(std::string_view text, float& out);

 private:
  [[nodiscard]] const std::string* Cell(int32_t row, int32_t col) const;

  std::vector<std::vector<std::string>> m_rows;
};

}  // namespace yarv
