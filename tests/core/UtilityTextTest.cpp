/*
 * Tests the text helpers: full type names, line reading and field labels. ReadLine keeps no state
 * of its own; the caller's position carries the progress from call to call, and SplitToLines must
 * give the same lines in one go.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/UtilityText.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

struct StartupOwner {
  static constexpr std::string_view kTypeName = "Test.StartupOwner";
};
// Registration ties the type to kTypeName, so the expected names do not depend on what the
// compiler returns from typeid.
YARV_REGISTER_TYPE(StartupOwner);

using Strings = std::vector<std::string>;
using UtilityTextTest = testing::ClientTest;

TEST_F(UtilityTextTest, GetFullNameWithAndWithoutName) {
  EXPECT_EQ(Utility::Text::GetFullName<StartupOwner>(""), "Test.StartupOwner");
  EXPECT_EQ(Utility::Text::GetFullName<StartupOwner>("Main"), "Test.StartupOwner.Main");
  EXPECT_EQ(Utility::Text::GetFullName(&typeid(StartupOwner), ""), "Test.StartupOwner");
  EXPECT_EQ(Utility::Text::GetFullName(&typeid(StartupOwner), "Main"), "Test.StartupOwner.Main");
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Utility::Text::GetFullName(nullptr, "Main"), "");
  EXPECT_EQ(Errors(), (Strings{"Type is invalid."}));
}

TEST_F(UtilityTextTest, ReadLineTreatsCrLfAsOneBreak) {
  // "one" fills 0 to 2 and its break 3 and 4, so the next line starts at 5. The two line feeds
  // after "three" enclose an empty line, which is distinct from the nullopt at the end.
  const std::string text = "one\r\ntwo\rthree\n\nlast";
  std::size_t pos = 0;
  EXPECT_EQ(Utility::Text::ReadLine(text, pos), "one");
  EXPECT_EQ(pos, 5u) << "past both characters";
  EXPECT_EQ(Utility::Text::ReadLine(text, pos), "two");
  EXPECT_EQ(Utility::Text::ReadLine(text, pos), "three");
  EXPECT_EQ(Utility::Text::ReadLine(text, pos), "");
  EXPECT_EQ(Utility::Text::ReadLine(text, pos), "last");
  EXPECT_EQ(pos, text.size());
  EXPECT_EQ(Utility::Text::ReadLine(text, pos), std::nullopt);
  // A position past the end must also give nullopt rather than read outside the text.
  pos = text.size() + 3;
  EXPECT_EQ(Utility::Text::ReadLine(text, pos), std::nullopt);

  EXPECT_EQ(Utility::Text::SplitToLines(text), (Strings{"one", "two", "three", "", "last"}));
  EXPECT_EQ(Utility::Text::SplitToLines("a\r\n"), (Strings{"a"})) << "a final break adds no empty line";
  EXPECT_EQ(Utility::Text::SplitToLines("\n\r\n"), (Strings{"", ""}));
  EXPECT_TRUE(Utility::Text::SplitToLines("").empty());
}

TEST_F(UtilityTextTest, FieldNameForDisplay) {
  // One leading "m_" is dropped, and spaces go before capitals that start a word. In a run of
  // capitals the last one starts the next word if a small letter follows, hence "HTTP Server" but
  // "ABC". Leading blanks hide the prefix from removal and are then trimmed.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"m_", ""},
      {"m_maxHitCount", "max Hit Count"},
      {"m_FrameRate", "Frame Rate"},
      {"m_HTTPServer", "HTTP Server"},
      {"PlayerID", "Player ID"},
      {"aB", "a B"},
      {"ABC", "ABC"},
      {"m_m_x", "m_x"},
      {"  m_x", "m_x"},
      {"x_m_Y", "x_m_Y"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Utility::Text::FieldNameForDisplay(in), out) << in;
}

}  // namespace
}  // namespace yarv
