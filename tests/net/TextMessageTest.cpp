/*
 * Checks the binary form of text messages from both sides: TextProtocol writes a name and typed
 * values, and TextProtocolHandlers reads such content and calls the handler registered for the
 * name. Each value is a kind byte (0 integer, 1 float, 2 string) followed by four little-endian
 * bytes, which for a string are its byte length with the text behind them. The name is simply the
 * first string. Record notes the calls and the last values in the fixture for the tests to
 * compare.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/TextProtocol.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using Bytes = std::vector<uint8_t>;
// Kind 2, length 3, then the letters a, b and c: 1 + 4 + 3 = 8 bytes.
const Bytes kAbc = {0x02, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63};

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class TextMessage : public testing::ClientTest {
 protected:
  // Registers a handler under `name` that records what it gets.
  void Record(TextProtocolHandlers& h, const std::string& name) {
    // The handler captures the fixture, and each test keeps its TextProtocolHandlers as a local,
    // so the handlers are gone before the fixture is.
    h.registerTextProtocol(name, [this](const std::string& n, const std::vector<TextProtocolData>& v) {
      calls.push_back(n);
      values = v;
    });
  }
  std::vector<std::string> calls;
  std::vector<TextProtocolData> values;
};

TEST_F(TextMessage, WriterLayout) {
  TextProtocol abc("abc");
  EXPECT_EQ(abc.content(), kAbc);
  EXPECT_EQ(abc.Offset(), 8);
  EXPECT_TRUE(abc.push(1));
  EXPECT_TRUE(abc.push(1.0f));
  EXPECT_TRUE(abc.push(std::string_view()));
  // Three values of 5 bytes each: integer 1, float 1.0 (0x3F800000, low byte first) and an empty
  // string, which is just its kind and a zero length.
  EXPECT_EQ(abc.content(),
            Concat(kAbc, {0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x02, 0x00, 0x00, 0x00, 0x00}));
  TextProtocol utf8("\xE5\x90\x8D");  // the name's UTF-8 byte length
  EXPECT_EQ(utf8.content(), (Bytes{0x02, 0x03, 0x00, 0x00, 0x00, 0xE5, 0x90, 0x8D}));
}

TEST_F(TextMessage, WriterHoldsAtMostItsCapacity) {
  TextProtocol m("n");  // 6 bytes
  // The string takes 5 bytes in front of its text, so 6 + 5 + (Capacity - 16) leaves exactly the 5
  // bytes the next integer needs.
  EXPECT_TRUE(m.push(std::string(TextProtocol::Capacity - 6 - 5 - 5, 'x')));
  EXPECT_TRUE(m.push(7));  // exactly full
  EXPECT_EQ(m.Offset(), TextProtocol::Capacity);
  EXPECT_FALSE(m.push(8));
  EXPECT_FALSE(m.content());  // not sendable any more
  // Once a push has failed the message stays unusable; this further push is refused as well, and
  // the log still holds a single error.
  EXPECT_FALSE(m.push(std::string_view("")));
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(TextMessage, ReceivedValuesReachTheHandlerOfTheName) {
  TextProtocolHandlers h;
  Record(h, "abc");
  // The written example, with an unknown kind 7 between the values.
  const Bytes content =
      Concat(kAbc, {0x00, 0x01, 0x00, 0x00, 0x00, 0x07, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x02, 0x00, 0x00, 0x00, 0x00});
  // Only the one byte of kind 7 is skipped: the byte after it, 0x01, is read as the kind of the
  // float. Three values therefore come out of four kinds.
  EXPECT_TRUE(h.onTextProtocol(content));
  EXPECT_EQ(calls, std::vector<std::string>{"abc"});
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].mType, TextProtocolDataType::TPDT_Integer);
  EXPECT_EQ(std::get<int32_t>(values[0].mValue), 1);
  EXPECT_EQ(values[1].mType, TextProtocolDataType::TPDT_Float);
  EXPECT_EQ(std::get<float>(values[1].mValue), 1.0f);
  EXPECT_EQ(values[2].mType, TextProtocolDataType::TPDT_String);
  EXPECT_EQ(std::get<std::string>(values[2].mValue), "");
  EXPECT_TRUE(Errors().empty());

  // A writer's content reads back as written.
  TextProtocol m("abc");
  m.push(-5);
  m.push(2.5f);
  m.push(std::string_view("\xE4\xBD\xA0"));
  ASSERT_TRUE(h.onTextProtocol(*m.content()));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(std::get<int32_t>(values[0].mValue), -5);
  EXPECT_EQ(std::get<float>(values[1].mValue), 2.5f);
  EXPECT_EQ(std::get<std::string>(values[2].mValue), "\xE4\xBD\xA0");
}

TEST_F(TextMessage, HandlersAreReplacedAndRemovedByName) {
  TextProtocolHandlers h;
  EXPECT_FALSE(h.onTextProtocol(kAbc));
  EXPECT_EQ(Errors(), std::vector<std::string>{"不明文本协议！[abc]"});
  int first = 0;
  h.registerTextProtocol("abc", [&](const std::string&, const std::vector<TextProtocolData>&) { ++first; });
  Record(h, "abc");
  EXPECT_TRUE(h.onTextProtocol(kAbc));
  // Registering the name again replaced the first handler instead of adding a second one beside
  // it.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(calls.size(), 1u);
  h.unregisterTextProtocol("abc");
  ClearLog();
  EXPECT_FALSE(h.onTextProtocol(kAbc));
  EXPECT_EQ(Errors(), std::vector<std::string>{"不明文本协议！[abc]"});
}

TEST_F(TextMessage, MalformedContentCallsNothing) {
  const Bytes cases[] = {
      {},
      {0x02, 0x03, 0x00, 0x00},                                   // no complete name length
      {0x02, 0x04, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63},           // name past the end
      {0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x61},                       // negative name length
      Concat(kAbc, {0x00, 0x01, 0x00, 0x00}),                     // integer past the end
      Concat(kAbc, {0x01, 0x00, 0x00}),                           // float past the end
      Concat(kAbc, {0x02, 0x00}),                                 // string length past the end
      Concat(kAbc, {0x02, 0x02, 0x00, 0x00, 0x00, 0x61}),         // string past the end
      Concat(kAbc, {0x02, 0xFE, 0xFF, 0xFF, 0xFF, 0x61, 0x62}),   // negative string length
  };
  TextProtocolHandlers h;
  Record(h, "abc");
  // The log is cleared for each case, so each malformed content has to account for exactly one
  // error of its own. A length such as FE FF FF FF reads as -2 and must be refused before it
  // serves as a size.
  for (const Bytes& c : cases) {
    ClearLog();
    EXPECT_FALSE(h.onTextProtocol(c));
    EXPECT_EQ(Errors().size(), 1u);
  }
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace yarv
