/*
 * Decodes both names first: in UTF-16 units U+10000 (D800 DC00) sorts before U+FFFD, in UTF-8
 * bytes after it.
 */
#include "core/TextCollation.h"

#include <string>

#include "core/Utf16.h"

namespace yarv {

int CompareNames(std::string_view a, std::string_view b) {
  const std::u16string ua = ToUtf16(a), ub = ToUtf16(b);
  const int c = ua.compare(ub);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace yarv
