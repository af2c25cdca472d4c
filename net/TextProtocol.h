#pragma once
// Text messages: a name and a list of values, carried as the `content` byte string of the
// generic text request and reply.
//
//   [kind 2][name length n, int32 LE][n bytes of UTF-8 name] then values, each a kind byte and
//   its payload: 0 an int32 LE, 1 a float (IEEE 754, LE), 2 a byte length m (int32 LE) and m
//   bytes of UTF-8. A reader skips any other kind byte by one.
//
// Only scripts send text messages and register handlers for them.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace yarv {

enum class TextProtocolDataType : uint8_t {
  TPDT_Integer = 0,
  TPDT_Float = 1,
  TPDT_String = 2,
};

// One received value.
struct TextProtocolData {
  TextProtocolDataType mType = TextProtocolDataType::TPDT_Integer;
  std::variant<int32_t, float, std::string> mValue;
};

// A received message: its name and values in order.
struct TextProtocolMessage {
  std::string name;
  std::vector<TextProtocolData> values;
};

// The writer of one message. It holds at most 524,288 bytes; a write that does not fit fails
// (logged) and leaves the message unsendable.
class TextProtocol {
 public:
  static constexpr std::string_view kTypeName = "TextProtocol";
  static constexpr int32_t Capacity = 524288;

  // Writes the kind 2, the name's UTF-8 byte length and the name.
  explicit TextProtocol(std::string_view name);

  bool push(int32_t value);
  bool push(float value);
  bool push(std::string_view value);

  // The first mOffset bytes: the `content` to send; nullopt once a write did not fit.
  std::optional<std::vector<uint8_t>> content() const;
  int32_t Offset() const;

  // Reads a content byte string. nullopt (logged) when the name or a value runs past the end,
  // or a length is negative.
  static std::optional<TextProtocolMessage> Parse(std::span<const uint8_t> content);

 private:
  bool Write(TextProtocolDataType kind, const void* payload, uint64_t size, bool lengthPrefix);

  std::vector<uint8_t> mData;  // grows as written, never past Capacity
  int32_t mOffset = 0;
  bool mOverflow = false;
};

// The callback of a message name: the name and the values in order.
using TextProtocolHandler = std::function<void(const std::string& name, const std::vector<TextProtocolData>& values)>;

// The handlers of received text messages, one per name.
class TextProtocolHandlers {
 public:
  static constexpr std::string_view kTypeName = "TextProtocolHandlers";

  // Sets the handler of `name`, replacing an earlier one.
  void registerTextProtocol(const std::string& name, TextProtocolHandler callback);
  void unregisterTextProtocol(const std::string& name);
  // Reads a received content and calls the handler of its name. A malformed content calls
  // nothing (logged); a name without a handler logs "不明文本协议！[<name>]". True when a
  // handler ran.
  bool onTextProtocol(std::span<const uint8_t> content);

 private:
  std::map<std::string, TextProtocolHandler, std::less<>> mHandlers;
};

}  // namespace yarv
