/*
 * Builds and reads text messages and hands received ones to their handlers. The constructor and
 * the push overloads all append through Write, which does the bounds check and keeps the overflow
 * flag that content() consults. On the receiving side onTextProtocol runs Parse over the bytes and
 * looks the resulting name up in the handler map. A failed parse stops before any handler is
 * looked up.
 */
#include "net/TextProtocol.h"

#include <cstring>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "net/WireBytes.h"

namespace yarv {

// The name is stored like a string value, so the name "abc" takes 1 + 4 + 3 = 8 bytes and Offset()
// is 8 before the first push. A name that is too long sets the overflow flag at once.
TextProtocol::TextProtocol(std::string_view name) {
  Write(TextProtocolDataType::TPDT_String, name.data(), name.size(), true);
}

bool TextProtocol::Write(TextProtocolDataType kind, const void* payload, uint64_t size, bool lengthPrefix) {
  YARV_HOTFIX("TextProtocol.Write", this, kind, size, lengthPrefix);
  // The failure is sticky: a later, smaller value is refused too, so no message goes out with a
  // value missing from its middle.
  if (mOverflow) return false;
  // Kind byte, optional length and payload: the string "hello" needs 1 + 4 + 5 = 10 bytes, an
  // integer 1 + 4 = 5.
  const uint64_t need = 1u + (lengthPrefix ? 4u : 0u) + size;
  // The size is tested by itself first because adding 5 to a huge uint64 could wrap to a small
  // need and pass the second test. A need equal to the room left still fits.
  if (size > static_cast<uint64_t>(Capacity) || need > static_cast<uint64_t>(Capacity - mOffset)) {
    LogUtils::LogErrorFormat("TextProtocol: {0} more bytes do not fit the {1} bytes of a text message",
                             static_cast<uint64_t>(need), Capacity);
    mOverflow = true;
    return false;
  }
  mData.resize(static_cast<size_t>(mOffset + need));
  uint8_t* p = mData.data() + mOffset;
  *p++ = static_cast<uint8_t>(kind);
  if (lengthPrefix) {
    // The cast keeps the value, since the check above limits size to Capacity.
    wire::WriteI32(p, static_cast<int32_t>(size));
    p += 4;
  }
  // An empty string_view may carry a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (size > 0) std::memcpy(p, payload, static_cast<size_t>(size));
  mOffset += static_cast<int32_t>(need);
  return true;
}

bool TextProtocol::push(int32_t value) {
  YARV_HOTFIX("TextProtocol.push_Integer", this, value);
  uint8_t b[4];
  wire::WriteI32(b, value);
  return Write(TextProtocolDataType::TPDT_Integer, b, 4, false);
}

bool TextProtocol::push(float value) {
  YARV_HOTFIX("TextProtocol.push_Float", this, value);
  uint8_t b[4];
  wire::WriteF32(b, value);
  return Write(TextProtocolDataType::TPDT_Float, b, 4, false);
}

bool TextProtocol::push(std::string_view value) {
  YARV_HOTFIX("TextProtocol.push_String", this, value);
  return Write(TextProtocolDataType::TPDT_String, value.data(), value.size(), true);
}

std::optional<std::vector<uint8_t>> TextProtocol::content() const {
  YARV_HOTFIX_AS(std::optional<std::vector<uint8_t>>, "TextProtocol.content", this);
  if (mOverflow) return std::nullopt;
  return std::vector<uint8_t>(mData.begin(), mData.begin() + mOffset);
}

int32_t TextProtocol::Offset() const {
  YARV_HOTFIX("TextProtocol.Offset", this);
  return mOffset;
}

std::optional<TextProtocolMessage> TextProtocol::Parse(std::span<const uint8_t> content) {
  YARV_HOTFIX_AS(std::optional<TextProtocolMessage>, "TextProtocol.Parse", content);
  const uint8_t* c = content.data();
  // Signed 64-bit arithmetic keeps sums such as 5 + nameLength from overflowing when a length is
  // near the int32 maximum.
  const int64_t size = static_cast<int64_t>(content.size());
  auto malformed = [&](const char* what, int64_t at) {
    LogUtils::LogErrorFormat("TextProtocol: malformed text message of {0} bytes: {1} at offset {2}", size, what, at);
    return std::nullopt;
  };
  if (size < 5) return malformed("no name length", 1);
  const int64_t nameLength = wire::ReadI32(c + 1);
  if (nameLength < 0 || 5 + nameLength > size) return malformed("a name length past the end", 1);
  TextProtocolMessage message;
  message.name.assign(reinterpret_cast<const char*>(c + 5), static_cast<size_t>(nameLength));
  int64_t p = 5 + nameLength;
  // With the name "ab" the values begin at offset 7, and an integer there moves p to 12. Each case
  // checks its bounds before it reads.
  while (p < size) {
    TextProtocolData value;
    switch (c[p]) {
      case 0:
        if (p + 5 > size) return malformed("an integer past the end", p);
        value.mType = TextProtocolDataType::TPDT_Integer;
        value.mValue = wire::ReadI32(c + p + 1);
        p += 5;
        break;
      case 1:
        if (p + 5 > size) return malformed("a float past the end", p);
        value.mType = TextProtocolDataType::TPDT_Float;
        value.mValue = wire::ReadF32(c + p + 1);
        p += 5;
        break;
      case 2: {
        if (p + 5 > size) return malformed("a string length past the end", p);
        const int64_t n = wire::ReadI32(c + p + 1);
        if (n < 0 || p + 5 + n > size) return malformed("a string past the end", p);
        value.mType = TextProtocolDataType::TPDT_String;
        value.mValue = std::string(reinterpret_cast<const char*>(c + p + 5), static_cast<size_t>(n));
        p += 5 + n;
        break;
      }
      default:
        ++p;
        // Goes on with the while loop, past the push_back below, so a skipped byte adds no default
        // value to the message.
        continue;
    }
    message.values.push_back(std::move(value));
  }
  return message;
}

void TextProtocolHandlers::registerTextProtocol(const std::string& name, TextProtocolHandler callback) {
  YARV_HOTFIX_VOID("TextProtocolHandlers.registerTextProtocol", this, name, callback);
  mHandlers[name] = std::move(callback);
}

void TextProtocolHandlers::unregisterTextProtocol(const std::string& name) {
  YARV_HOTFIX_VOID("TextProtocolHandlers.unregisterTextProtocol", this, name);
  mHandlers.erase(name);
}

bool TextProtocolHandlers::onTextProtocol(std::span<const uint8_t> content) {
  YARV_HOTFIX("TextProtocolHandlers.onTextProtocol", this, content);
  auto message = TextProtocol::Parse(content);
  if (!message) return false;
  auto it = mHandlers.find(message->name);
  // A name registered with an empty callback counts as having none, since calling an empty
  // std::function throws.
  if (it == mHandlers.end() || !it->second) {
    LogUtils::LogError("不明文本协议！[" + message->name + "]");
    return false;
  }
  // A copy: the handler may register or unregister names, its own included.
  const TextProtocolHandler handler = it->second;
  handler(message->name, message->values);
  return true;
}

}  // namespace yarv
