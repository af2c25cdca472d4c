// The node-tree JSON reader: scalars kept as their text, strict grammar and its bounds, and the
// same reading as the object-model reader where both accept a text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/JsonNode.h"

namespace engine {
namespace {

TEST(JsonNodeTest, ScalarsKeepTheirTextAndObjectsTheirOrder) {
  JsonNode root;
  std::string error;
  ASSERT_TRUE(JsonNode::Parse(R"( {"b": 1.50, "a": "x\u00e9\ud83d\ude00\n", "c": [true, null, -0, 2e3], "b": "12"} )", root, error))
      << error;
  ASSERT_TRUE(root.IsObject());
  // Both "b" entries stay in the key list. Lookup by name gives the later one, while `At(0)` still
  // reaches the first with its text "1.50".
  EXPECT_EQ(root.keys, (std::vector<std::string>{"b", "a", "c", "b"}));
  EXPECT_EQ(root.Get("b")->text, "12") << "a key given twice reads as its last value";
  EXPECT_EQ(root.Get("b")->kind, JsonNode::Kind::String);
  EXPECT_EQ(root.At(0)->text, "1.50") << "a number as written";
  EXPECT_EQ(root.Get("a")->text, "x\xC3\xA9\xF0\x9F\x98\x80\n");
  const JsonNode* c = root.Get("c");
  // Checked fatally, since a missing key gives a null pointer.
  ASSERT_TRUE(c && c->IsArray());
  ASSERT_EQ(c->Count(), 4u);
  EXPECT_EQ(c->At(0)->kind, JsonNode::Kind::Bool);
  EXPECT_EQ(c->At(1)->kind, JsonNode::Kind::Null);
  EXPECT_EQ(c->At(2)->text, "-0");
  EXPECT_EQ(c->At(3)->text, "2e3");
  // An index past the end gives null instead of failing.
  EXPECT_EQ(c->At(4), nullptr);
  EXPECT_EQ(c->Get("x"), nullptr) << "no keys in an array";
}

TEST(JsonNodeTest, MalformedOrTooDeepTextIsRefusedLikeTheObjectModelReader) {
  // The groups are broken structure, numbers and literals, bad escapes, a raw control character,
  // and invalid UTF-8: an overlong form, an encoded surrogate, a value past U+10FFFF and a cut
  // sequence. The last text nests one level too deep.
  const std::vector<std::string> bad = {
      "", " ", "{", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "01", "1.", ".5", "-", "1e", "+1", "tru", "nul", "[1] 2",
      "\"\\x\"", "\"\\ud800\"", "\"\\udc00\"", "\"a\x01\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF5\x80\x80\x80\"",
      "\"\xE2\x82\"", "{1: 2}", "[\"a\"",
      std::string(JsonNode::kMaxDepth + 1, '[') + std::string(JsonNode::kMaxDepth + 1, ']')};
  for (const std::string& text : bad) {
    JsonNode root;
    // A marker that shows whether a failed parse wrote to its output.
    root.text = "kept";
    std::string error;
    EXPECT_FALSE(JsonNode::Parse(text, root, error)) << text.substr(0, 40);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(root.text, "kept") << "a refused text changes nothing";
    JsonValue j;
    std::string jsonError;
    // Long texts are left out of the comparison, because the depth limit tested here is
    // `JsonNode`'s own.
    if (text.size() < 100) EXPECT_FALSE(ParseJson(text, j, jsonError)) << "the object-model reader refuses it too: " << text;
  }
  JsonNode deep;
  std::string error;
  // Exactly `kMaxDepth` levels are accepted, so the limit itself is still allowed.
  EXPECT_TRUE(JsonNode::Parse(std::string(JsonNode::kMaxDepth, '[') + std::string(JsonNode::kMaxDepth, ']'), deep, error))
      << error;
}

}  // namespace
}  // namespace engine
