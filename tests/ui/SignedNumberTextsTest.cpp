// The readers of texts written by people (sound lists, message texts, script arguments) take the
// culture's one optional sign through the invariant reader: a second sign is no number.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/Value.h"
#include "session/TextArgs.h"
#include "ui/MessageTexts.h"
#include "ui/framework/GameSoundHelper.h"

namespace yarv {
namespace {

TEST(SignedNumberTextsTest, OneOptionalSignAndNeverTwo) {
  struct Case {
    std::string text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"5", 5},           {"+5", 5},           {"-5", -5},          {" +5 ", 5},         {"+0", 0},
      {"+-5", std::nullopt}, {"-+5", std::nullopt}, {"++5", std::nullopt}, {"--5", std::nullopt},
      {"+", std::nullopt},   {"+ 5", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameSoundHelper::ReadInt(c.text), c.value) << c.text;
    EXPECT_EQ(ParseIntArg(Value(c.text)), c.value) << c.text;
    const std::optional<float> number = messagetext::ParseNumber(c.text);
    EXPECT_EQ(number ? std::optional<int32_t>(static_cast<int32_t>(*number)) : std::nullopt, c.value) << c.text;
  }
}

}  // namespace
}  // namespace yarv
