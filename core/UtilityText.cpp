/*
 * Text helpers for type names, line splitting and field labels. SplitToLines calls ReadLine until
 * it returns no value; the position passed by reference is the only state between calls, so a
 * caller can also read line by line.
 */
#include "core/UtilityText.h"

#include "core/LogUtils.h"

namespace yarv::Utility::Text {

std::string GetFullName(const std::type_info* type, std::string_view name) {
  if (!type) {
    LogUtils::LogError("Type is invalid.");
    return {};
  }
  // The reference stays good after the call, since registry entries keep their address for the
  // life of the process.
  const std::string& fullName = TypeRegistry::Of(*type).fullName;
  if (name.empty()) return fullName;
  return fullName + "." + std::string(name);
}

std::optional<std::string> ReadLine(std::string_view text, std::size_t& position) {
  const std::size_t length = text.size();
  if (position >= length) return std::nullopt;
  for (std::size_t i = position; i < length; ++i) {
    const char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      std::string line(text.substr(position, i - position));
      position = i + 1;
      // "\r\n" counts as one break, so "a\r\n\nb" gives "a", "" and "b".
      if (ch == '\r' && position < length && text[position] == '\n') ++position;
      return line;
    }
  }
  std::string rest(text.substr(position));
  // The next call then reports the end. Text that closes with a break gets no extra empty line:
  // "a\n" is one line.
  position = length;
  return rest;
}

std::vector<std::string> SplitToLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t position = 0;
  while (auto line = ReadLine(text, position)) lines.push_back(std::move(*line));
  return lines;
}

namespace {
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

std::string FieldNameForDisplay(std::string_view fieldName) {
  if (fieldName.empty()) return {};
  if (fieldName.substr(0, 2) == "m_") fieldName.remove_prefix(2);
  std::string out;
  out.reserve(fieldName.size() * 2);
  for (std::size_t i = 0; i < fieldName.size(); ++i) {
    const char c = fieldName[i];
    // Both lookarounds test the original text, so every such capital gets its own blank.
    if (IsUpper(c) && ((i > 0 && IsLower(fieldName[i - 1])) ||
                       (i + 1 < fieldName.size() && IsLower(fieldName[i + 1])))) {
      // "m_maxHPValue" becomes "max HP Value": H follows a lower-case letter and V precedes one,
      // while P does neither.
      out += ' ';
    }
    out += c;
  }
  // A leading capital gets a blank as well when a lower-case letter follows, as in "Speed", so
  // blanks at the start are dropped.
  std::size_t start = 0;
  while (start < out.size() && IsBlank(out[start])) ++start;
  return out.substr(start);
}

}  // namespace yarv::Utility::Text
