// The order of display names: UTF-16 code units, ordinal, shorter prefix first.
#include <gtest/gtest.h>

#include "core/TextCollation.h"

namespace yarv {
namespace {

TEST(TextCollationTest, ComparesUtf16CodeUnitsOrdinally) {
  struct Case {
    const char *a, *b;
    int want;
  };
  for (const Case& c : {Case{"Alpha", "Beta", -1}, Case{"Beta", "Alpha", 1}, Case{"Al", "Alpha", -1}, Case{"x", "x", 0},
                        Case{"", "a", -1}, Case{"Zeta", "alpha", -1},
                        // U+FF21 (one unit 0xFF21) after U+1F600 (surrogates 0xD83D 0xDE00): units, not code points.
                        Case{"\xEF\xBC\xA1", "\xF0\x9F\x98\x80", 1}})
    EXPECT_EQ(CompareNames(c.a, c.b), c.want) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace yarv
