// Conversions and checks for scripts: typed-text limits and legality, bit flags, times, formats
// and game state.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "containers/EnumCenter.h"
#include "frame/YarvFsm.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"

namespace yarv::testing {
namespace {

using U = UIComponents;

// The checks share the log behind Errors(), which gathers entries through a test until ClearLog()
// empties it, so each expected count covers the calls since the last clearing.
class UIComponentsConversionsTest : public ClientTest {};

// Widths, not bytes or characters, are counted: an ASCII letter weighs 1 and a Chinese character
// 2. With limit 7, three Chinese characters take 6 and a fourth would make 8, so three stay. The
// cut ends at the first character that doesn't fit: in the emoji case with limit 4, "z" is dropped
// too, though 1 + 1 would fit.
TEST_F(UIComponentsConversionsTest, TypedTextIsCutByWidth) {
  EXPECT_EQ(U::GetCodingResult(EnumCenter::CodingType::UTF8, "abcdefghijkl", 10), "abcdefghij");
  EXPECT_EQ(U::GetCodingResult(EnumCenter::CodingType::Invalid, "abcdefghijkl", 10), "");
  struct Case {
    std::string text;
    int32_t limit;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"一二三四五", 7, "一二三"},
      {"一二三四五六", 10, "一二三四五"},
      {"一二三四ab", 10, "一二三四ab"},
      {"abcd一", 5, "abcd"},
      {"a\xF0\x9F\x98\x80z", 4, "a"},           // a surrogate pair weighs 4 and is never split
      {"a\xF0\x9F\x98\x80z", 5, "a\xF0\x9F\x98\x80"},
      {"abc", 0, ""},
      {"abc", -3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(U::CodingByUTF8(c.text, c.limit), c.expected) << c.text << " " << c.limit;
}

// "Info" accepts single spaces and much punctuation that "Name" refuses, but both refuse empty
// text, double spaces and Chinese characters.
TEST_F(UIComponentsConversionsTest, LegalityOfNamesAndTexts) {
  struct Case {
    std::string text;
    bool name, info;
  };
  const std::vector<Case> cases = {
      {"Player_01", true, true},
      {"Player 01", false, true},
      {"Player  01", false, false},
      {"Player-01", false, false},
      {"", false, false},
      {"Player_01\n", false, false},  // the whole text must match
      {"Hi! ?@[\\]^,.:;'`~", false, true},
      {"say \"hi\"", false, false},
      {"名字", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U::CheckInputTextLicit(c.text, "Name"), c.name) << c.text;
    EXPECT_EQ(U::CheckInputTextLicit(c.text, "Info"), c.info) << c.text;
    // The kind "Invalid" refuses even good text and logs nothing, while an unknown kind such as
    // "Nickname" is refused with an error.
    EXPECT_FALSE(U::CheckInputTextLicit(c.text, "Invalid")) << c.text;
  }
  EXPECT_TRUE(Errors().empty());
  EXPECT_FALSE(U::CheckInputTextLicit("Player_01", "Nickname"));
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(UIComponentsConversionsTest, BitFlagsAsDecimalDigits) {
  // The lowest bit comes first: 6 is binary 110, so four entries read 0, 1, 1, 0.
  EXPECT_EQ(U::GetBitBool(6, 4), (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(U::GetBitBool(1, 33).back(), true);  // bit 32 reads bit 0
  EXPECT_EQ(U::GetBitBool(1, 1024).size(), 1024u) << "up to 1024 entries";
  // The result is a decimal number whose digits are the flags, and the index counts from 1 at the
  // lowest digit. 6 gives 110, and setting index 1 adds 1, making 111.
  EXPECT_EQ(U::ChangeBitValue(6, 4, 1, true), 111);
  EXPECT_EQ(U::ChangeBitValue(0, 3, 3, true), 100);
  EXPECT_EQ(U::ChangeBitValue(5, 3, 2, true), 111);
  EXPECT_EQ(U::ChangeBitValue(5, 3, 4, true), 101);  // an index outside 1..bits changes nothing
  EXPECT_EQ(U::ChangeBitValue(5, 3, 0, false), 101);
  // Index 10 stands for 10^9, the largest power of ten an int32_t holds.
  EXPECT_EQ(U::ChangeBitValue(0, 10, 10, true), 1000000000);
  EXPECT_TRUE(Errors().empty());
  // Entry 10 would need 10^10, which no int holds: left out, logged.
  EXPECT_EQ(U::ChangeBitValue(0x7FF, 11, 1, true), 1111111111);
  EXPECT_EQ(Errors().size(), 1u);
  // A script's count is not an allocation size: past the limit, nothing (logged).
  ClearLog();
  EXPECT_TRUE(U::GetBitBool(1, std::numeric_limits<int32_t>::max()).empty());
  // 1025 is one past the limit, so the result is 0 even though index 5 is valid.
  EXPECT_EQ(U::ChangeBitValue(1, 1025, 5, true), 0);
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(UIComponentsConversionsTest, TimesOfDay) {
  // Minutes are not padded, except that zero prints as "00", and leftover seconds are dropped, so
  // 59 gives "0:00:00".
  EXPECT_EQ(U::SecondToTime(7260), "2:1:00");
  EXPECT_EQ(U::SecondToTime(0), "0:00:00");
  EXPECT_EQ(U::SecondToTime(3900), "1:5:00");
  EXPECT_EQ(U::SecondToTime(59), "0:00:00");
  struct Case {
    std::string text;
    int32_t seconds;
    bool logsError;
  };
  // A leading date is ignored and a fraction is cut off: 1:30:15 is 3600 + 1800 + 15 = 5415. Bad
  // text also yields 0, so the log alone tells it from midnight or a bare date.
  const std::vector<Case> cases = {
      {"01:30:15", 5415, false},  {"1:30", 5400, false},          {"2024-05-06 01:30:15", 5415, false},
      {"2024/5/6 23:59:59.5", 86399, false}, {"2024-05-06T00:00:10", 10, false}, {"2024-05-06", 0, false},
      {"", 0, true},              {"24:00:00", 0, true},          {"12:61", 0, true},
      {"01:30:15 pm", 0, true},   {"noon", 0, true},              {"99999999999:1", 0, true},
  };
  for (const Case& c : cases) {
    // Without this, an error from one case would still be there for the next.
    ClearLog();
    EXPECT_EQ(U::TimeToSecond(c.text), c.seconds) << c.text;
    EXPECT_EQ(!Errors().empty(), c.logsError) << c.text;
  }
}

TEST_F(UIComponentsConversionsTest, TextsCodesAndState) {
  EXPECT_EQ(U::GetFormat("{1} of {0}", {"ten", "two"}), "two of ten");
  EXPECT_EQ(U::ReplaceString("a-b-c", "-", "+"), "a+b+c");
  // Matches are taken from the left without overlap: the first two letters become "b" and the last
  // "a" stays.
  EXPECT_EQ(U::ReplaceString("aaa", "aa", "b"), "ba");
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(U::ReplaceString("abc", "", "x"), "abc");  // logged, left alone
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(U::GetErrorCodeStr(2), "E_NoEnoughGems");
  // A code without a name comes back as its digits.
  EXPECT_EQ(U::GetErrorCodeStr(123456), "123456");
  EXPECT_FALSE(U::IsGameState(EYarvGameStateType::YarvMainCityGameState));  // no game-run machine yet
  U::SetTimeScale(0.5f);
  EXPECT_EQ(E().Time().timeScale, 0.5f);
  E().Dev().app.reachability = engine::Reachability::NotReachable;
  EXPECT_FALSE(U::GetNetworkReachability());
  E().Dev().app.reachability = engine::Reachability::ViaCarrier;
  EXPECT_TRUE(U::GetNetworkReachability());
}

}  // namespace
}  // namespace yarv::testing
