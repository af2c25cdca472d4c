/*
 * Fixes the numbers and names of the event keys and the rules for turning one into the other.
 * Selected keys are compared with literal values, then the whole range is walked to prove that
 * names are unique and parse back to their key. The remaining tests cover numeric text, values
 * without a name, and keys boxed in a Value or passed to Format.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/Text.h"
#include "core/Value.h"
#include "frame/EEventKey.h"

namespace yarv {
namespace {

// Makes a key from any number, including ones without an enumerator such as 653 or -1.
constexpr EEventKey Key(int32_t v) { return static_cast<EEventKey>(v); }

TEST(EEventKeyTest, PinnedValuesAndNames) {
  // Number and name are written out by hand, so a key inserted in the list that shifts the later
  // ones makes this table fail.
  struct Case {
    EEventKey key;
    int32_t value;
    std::string_view name;
  };
  const Case cases[] = {
      {EEventKey::PauseGame, 0, "PauseGame"},
      {EEventKey::CSE_EVENT_TEST, 2, "CSE_EVENT_TEST"},
      {EEventKey::OnLogout, 541, "OnLogout"},
      {EEventKey::OnCloseLoadingUI, 550, "OnCloseLoadingUI"},
      {EEventKey::OnGetMailList, 552, "OnGetMailList"},
      // Either side of each reserved value.
      {EEventKey::OnReceiveVipGiftResult, 652, "OnReceiveVipGiftResult"},
      {EEventKey::CS_GetFeatsInfo, 654, "CS_GetFeatsInfo"},
      {EEventKey::CSharpKeyCount, 669, "CSharpKeyCount"},
      {EEventKey::FsmChangeGameRunState, 671, "FsmChangeGameRunState"},
      {EEventKey::FsmChangeMainState, 672, "FsmChangeMainState"},
      {EEventKey::UPDATE_MGR_FINISH, 736, "UPDATE_MGR_FINISH"},
      {EEventKey::OnCDKeyCheckOK, 754, "OnCDKeyCheckOK"},
      {EEventKey::OnTimeCountDownEnd, 756, "OnTimeCountDownEnd"},
      {EEventKey::EndlessTowerBuffChoose, 768, "EndlessTowerBuffChoose"},
      {EEventKey::HideWithMainUI, 770, "HideWithMainUI"},
      {EEventKey::ChangeSurvivalTeamOnReadyScene, 796, "ChangeSurvivalTeamOnReadyScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(static_cast<int32_t>(c.key), c.value);
    EXPECT_EQ(EEventKeyName(c.key), c.name);
    EXPECT_EQ(ParseEEventKey(c.name), c.key);
    EXPECT_EQ(ToText(c.key), c.name);
  }
}

TEST(EEventKeyTest, EveryNameRoundTripsAndOnlyThreeValuesAreUnnamed) {
  // The valid range is 0 to 796; three of these values have no name, which leaves 794.
  EXPECT_EQ(kEEventKeyCount, 797);
  std::set<int32_t> unnamed;
  std::set<std::string_view> names;
  for (int32_t v = 0; v < kEEventKeyCount; ++v) {
    const std::string_view name = EEventKeyName(Key(v));
    if (name.empty()) {
      unnamed.insert(v);
      continue;
    }
    names.insert(name);
    EXPECT_EQ(ParseEEventKey(name), Key(v)) << name;
  }
  // The set drops duplicates, so a size of 794 also proves that no two keys share a name.
  EXPECT_EQ(names.size(), 794u);
  EXPECT_EQ(unnamed, (std::set<int32_t>{653, 755, 769}));
  EXPECT_TRUE(EEventKeyName(Key(-1)).empty());
  // 797 is the first value past the end, and like -1 it gives an empty name rather than an error.
  EXPECT_TRUE(EEventKeyName(Key(797)).empty());
}

TEST(EEventKeyTest, NameParse) {
  // Names must match exactly, in case and without spaces. Numbers are decimal with at most one
  // sign, may have leading zeros and must fit 32 bits, so 2147483647 parses and 2147483648 does
  // not.
  const std::pair<std::string_view, std::optional<int32_t>> cases[] = {
      {"FsmChangeMainState", 672},
      {"fsmchangemainstate", std::nullopt},
      {"FSMCHANGEMAINSTATE", std::nullopt},
      {"FsmChangeMainState ", std::nullopt},
      {"FsmChangeMain", std::nullopt},
      {"672", 672},
      {"0672", 672},
      {"+672", 672},
      {"653", 653},    // a reserved value is still a value
      {"1000", 1000},  // so is any other 32-bit number
      {"-1", -1},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"672x", std::nullopt},
      {"6 72", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-5", std::nullopt},
      {"--5", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(std::string(text));
    const auto parsed = ParseEEventKey(text);
    // Asserted, not just expected, because the value is dereferenced below.
    ASSERT_EQ(parsed.has_value(), expected.has_value());
    if (expected) {
      EXPECT_EQ(static_cast<int32_t>(*parsed), *expected);
    }
  }
}

TEST(EEventKeyTest, TextFormOfUnnamedValuesIsTheNumber) {
  EXPECT_EQ(ToText(Key(653)), "653");
  EXPECT_EQ(ToText(Key(755)), "755");
  EXPECT_EQ(ToText(Key(797)), "797");
  EXPECT_EQ(ToText(Key(-3)), "-3");
}

TEST(EEventKeyTest, BoxedKeysPrintTheirNames) {
  EXPECT_EQ(ToText(Value(EEventKey::OnGetMailList)), "OnGetMailList");
  EXPECT_EQ(ToText(Value(Key(653))), "653");
  // Format takes keys directly, and falls back to the number for the nameless 769.
  EXPECT_EQ(Format("{0}/{1}", EEventKey::FsmChangeMainState, Key(769)), "FsmChangeMainState/769");
  // A boxed key is a key, not a number.
  EXPECT_FALSE(Value(EEventKey::PauseGame).Is<int32_t>());
  EXPECT_EQ(Value(EEventKey::PauseGame).Get<EEventKey>(), EEventKey::PauseGame);
  static_assert(EnumTraits<EEventKey>::kHasNames);
  EXPECT_EQ(EnumTraits<EEventKey>::Parse("UPDATE_MGR_FINISH"), EEventKey::UPDATE_MGR_FINISH);
}

}  // namespace
}  // namespace yarv
