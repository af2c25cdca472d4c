/*
 * Checks percent formatting as a table of calls and expected texts: the value is multiplied by a
 * hundred, rounded to two decimals or to the count after P, and followed by a space and the sign.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Text.h"

namespace yarv {
namespace {

TEST(FormatPercent, InvariantCulture) {
  struct Case {
    std::string got, want;
  };
  // Padding counts the sign too: "50.0 %" is six characters, so a width of 9 puts three spaces
  // before it.
  const std::vector<Case> cases = {
      {Format("{0:P}", 0.1234), "12.34 %"},
      {Format("{0:P}", 0.1234f), "12.34 %"},
      {Format("{0:P}", 0.5), "50.00 %"},
      {Format("{0:P}", 1), "100.00 %"},  // integers too
      {Format("{0:P}", 0.0), "0.00 %"},
      {Format("{0:p}", 0.999999), "100.00 %"},
      {Format("{0:P}", -0.25), "-25.00 %"},
      {Format("{0:P}", 12.345678), "1,234.57 %"},  // thousands separators
      {Format("{0:P1}", 0.1234), "12.3 %"},
      {Format("{0:P0}", 0.126), "13 %"},
      {Format("Unzipping:{0:P}", 0.75f), "Unzipping:75.00 %"},
      {Format("[{0,9:P1}]", 0.5), "[   50.0 %]"},
      {Format("{0:P}", "text"), "text"},  // not a number: as it stands
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace yarv
