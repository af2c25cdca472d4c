#pragma once
// Naming and text helpers.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/TypeRegistry.h"

namespace yarv::Utility::Text {

// The full class name of `type`, or "{0}.{1}" of it and `name` when a name is given. Without a
// type it logs "Type is invalid." and answers the empty text (no name).
std::string GetFullName(const std::type_info* type, std::string_view name);

template <class T>
std::string GetFullName(std::string_view name) {
  const std::string& fullName = TypeRegistry::Ensure<T>().fullName;
  if (name.empty()) return fullName;
  return fullName + "." + std::string(name);
}

// The text from `position` up to the next CR or LF; `position` moves past the break (past both
// characters of CR LF) or to the end. None at or past the end.
std::optional<std::string> ReadLine(std::string_view text, std::size_t& position);

// Every line of `text`, read with ReadLine from position 0.
std::vector<std::string> SplitToLines(std::string_view text);

// "m_maxHitCount" -> "max Hit Count": drops a leading "m_", puts a blank before every capital
// that follows a lower-case letter or precedes one, trims leading white space.
std::string FieldNameForDisplay(std::string_view fieldName);

}  // namespace yarv::Utility::Text
