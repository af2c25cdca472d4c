// The word filter: the table's words, sequential masking in UTF-16 units, and agreement of the
// one-pass search with a plain search per word.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/Utf16.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "frame/XLuaManager.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/ClientTest.h"
#include "tests/support/UIPanels.h"
#include "ui/SensitiveWordsManager.h"

namespace yarv {
namespace {

// Runs hand-written word lists, a script call and random texts through SensitiveWordsManager and
// compares what it detects and masks. The first tests share one path: Filter sets a list on the
// object Instance() returns, replacing the list before it, and detection and replacement are then
// called on that same object. The table fixture instead creates the manager on an asset scene,
// where the words arrive with the first frame step.
class SensitiveWordsTest : public testing::ClientTest {
 protected:
  SensitiveWordsManager* Filter(std::vector<std::string> words) {
    SensitiveWordsManager* f = SensitiveWordsManager::Instance();
    f->SetWords(std::move(words));
    return f;
  }
};

TEST_F(SensitiveWordsTest, WordsMaskInListOrderOnTheTextAsEarlierWordsLeftIt) {
  struct Case {
    std::vector<std::string> words;
    std::string text, replaced;
    bool detected;
  } cases[] = {
      {{"ab", "abc"}, "xabcx", "x**cx", true},
      {{"abc", "ab"}, "xabcx", "x***x", true},
      {{"ab"}, "AB ab", "AB **", true},   // case-sensitive
      {{"", "zz"}, "abc", "abc", false},   // an empty word matches nothing
      {{"aa"}, "aaaaa", "****a", true},     // non-overlapping, left to right
      {{"b", "a*"}, "ab", "a*", true},     // a word must occur in the input, not in earlier masking
      {{"世界"}, "你好世界!", "你好**!", true},
      {{"😀"}, "a😀b", "a**b", true},        // one star per UTF-16 unit
      {{"he", "she", "his", "hers"}, "ushers", "us**rs", true},  // he masks first: she and hers are gone
  };
  for (const Case& c : cases) {
    SensitiveWordsManager* f = Filter(c.words);
    EXPECT_EQ(f->ReplaceSensitiveWords(c.text), c.replaced) << c.text;
    EXPECT_EQ(f->DetectionSensitiveWords(c.text), c.detected) << c.text;
  }
}

TEST_F(SensitiveWordsTest, WithoutAListNothingIsFound) {
  SensitiveWordsManager* f = SensitiveWordsManager::Instance();
  // With no list set SentiWords is null, so both calls must answer without reading it: nothing
  // detected, and the text comes back unchanged.
  EXPECT_FALSE(f->SentiWords);
  EXPECT_FALSE(f->DetectionSensitiveWords("anything"));
  EXPECT_EQ(f->ReplaceSensitiveWords("anything"), "anything");
}

TEST_F(SensitiveWordsTest, AScriptTestsAndMasksTypedText) {
  Filter({"ab", "abc"});
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  const auto got = env.DoString<Value>(R"(
      local f = yarv.SensitiveWordsManager.Instance()
      return f:DetectionSensitiveWords("xabcx"), f:ReplaceSensitiveWords("xabcx"), f:DetectionSensitiveWords("AB"),
             #f.SentiWords
  )", "filter");
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].Get<bool>(), true);
  EXPECT_EQ(got[1].Get<std::string>(), "x**cx");
  EXPECT_EQ(got[2].Get<bool>(), false);
  // The script takes the length of the native list, 2 words here; -1 stands in for a result that
  // is no number, so the check fails instead of reading an empty optional.
  EXPECT_EQ(got[3].AsNumber().value_or(-1), 2);
}

// The one-pass search against the plain definition on random texts over a small alphabet.
TEST_F(SensitiveWordsTest, TheAutomatonAgreesWithOneSearchPerWord) {
  // The fixed seed gives the same 300 rounds on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  auto random = [&](size_t maxLen) {
    std::string s(rng() % (maxLen + 1), 'a');
    // The star is in the alphabet so that words can look like masking, as "a*" does.
    for (char& ch : s) ch = "ab*c"[rng() % 4];
    return s;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> words;
    for (int i = 0, n = 1 + static_cast<int>(rng() % 6); i < n; ++i) words.push_back(random(4));
    const std::string text = random(20);
    std::u16string expected = ToUtf16(text);
    bool found = false;
    for (const std::string& w : words) {
      const std::u16string u = ToUtf16(w);
      // The word is looked up in the untouched text, not in expected: for words b, a* and text ab,
      // expected is already "a*" but the second word is skipped. Empty words must go too, since
      // the loop below would find them at the same place without end.
      if (u.empty() || ToUtf16(text).find(u) == std::u16string::npos) continue;
      found = true;
      // The search resumes behind the stars just written; from the same place, the word "*" would
      // match its own mask for ever. Each mask is as long as its word, so later positions do not
      // shift.
      for (size_t at = expected.find(u); at != std::u16string::npos; at = expected.find(u, at + u.size()))
        expected.replace(at, u.size(), std::u16string(u.size(), u'*'));
    }
    SensitiveWordsManager* f = Filter(words);
    ASSERT_EQ(f->DetectionSensitiveWords(text), found) << text;
    ASSERT_EQ(f->ReplaceSensitiveWords(text), ToUtf8(expected)) << text;
  }
}

class SensitiveWordsTableTest : public testing::AssetsTest {};

TEST_F(SensitiveWordsTableTest, TheTableRowsGiveTheWordsOnTheFirstFrame) {
  testing::UsePanelScripts({{"luasettings_senticaswords",
                             "return { [1] = { Index = 1, Content = 'a,b' }, [2] = { Index = 2, Content = 'c,' } }"}});
  ASSERT_TRUE(XLuaManager::Instance());
  SensitiveWordsManager* f = SensitiveWordsManager::Create(BootTransform());
  EXPECT_FALSE(f->SentiWords);
  Step();
  ASSERT_TRUE(f->SentiWords);
  // Each Content splits at its commas: 'a,b' gives a and b, while 'c,' gives c and an empty word,
  // which stays in the list but masks nothing.
  EXPECT_EQ(*f->SentiWords, (std::vector<std::string>{"a", "b", "c", ""}));
  EXPECT_EQ(f->ReplaceSensitiveWords("abcd"), "***d");
}

}  // namespace
}  // namespace yarv
