#pragma once
// The one place where message objects become bytes and bytes become message objects.
//
//     std::vector<uint8_t> body;
//     if (!ProtobufHelper::Serialize(request, body)) return false;       // appends the encoding
//     auto reply = ProtobufHelper::DeSerialize<gorun::protobuf::GSS2CGetMailList>(message, 2);
//     if (!reply) return;                                                  // logged, nothing raised
//
// A decode that fails (bytes that end inside a field, a length past the input, a range outside
// the buffer) logs an error and yields no message; nothing throws.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "core/HotFix.h"

namespace yarv {

class ProtobufHelper {
 public:
  static constexpr std::string_view kTypeName = "ProtobufHelper";

  // The complete encoding of one message (no length prefix, no id); nullopt when it cannot be
  // encoded (logged).
  static std::optional<std::vector<uint8_t>> Serialize(const google::protobuf::MessageLite& message);
  // Appends the encoding of one message to `out` (behind an id already written there, say).
  // On failure `out` is left as it was and false is returned (logged).
  static bool Serialize(const google::protobuf::MessageLite& message, std::vector<uint8_t>& out);

  // Decodes one message that fills `bytes`. On failure `out` holds no field (all defaults) and
  // false is returned (logged).
  static bool DeSerialize(std::span<const uint8_t> bytes, google::protobuf::MessageLite& out);
  // Decodes one message from `length` bytes at `offset` of `packet`; a range that does not lie
  // inside the packet fails like a malformed message.
  static bool DeSerialize(std::span<const uint8_t> packet, std::size_t offset, std::size_t length,
                          google::protobuf::MessageLite& out);

  template <class T>
  static std::optional<T> DeSerialize(std::span<const uint8_t> bytes);
  // From `offset` to the end of `packet` (game-logic, chat and battle messages behind their id).
  template <class T>
  static std::optional<T> DeSerialize(std::span<const uint8_t> packet, std::size_t offset);
  // From `length` bytes at `offset` (a connector packet's body: offset 13, the length at offset 9).
  template <class T>
  static std::optional<T> DeSerialize(std::span<const uint8_t> packet, std::size_t offset, std::size_t length);
  // From the bytes of a text.
  template <class T>
  static std::optional<T> DeSerialize(std::string_view text);
};

template <class T>
std::optional<T> ProtobufHelper::DeSerialize(std::span<const uint8_t> bytes) {
  YARV_HOTFIX("ProtobufHelper.DeSerialize", bytes);
  std::optional<T> message(std::in_place);
  if (!DeSerialize(bytes, *message)) message.reset();
  return message;
}

template <class T>
std::optional<T> ProtobufHelper::DeSerialize(std::span<const uint8_t> packet, std::size_t offset) {
  YARV_HOTFIX("ProtobufHelper.DeSerialize_Offset", packet, offset);
  std::optional<T> message(std::in_place);
  const std::size_t length = offset <= packet.size() ? packet.size() - offset : 0;
  if (!DeSerialize(packet, offset, length, *message)) message.reset();
  return message;
}

template <class T>
std::optional<T> ProtobufHelper::DeSerialize(std::span<const uint8_t> packet, std::size_t offset,
                                             std::size_t length) {
  YARV_HOTFIX("ProtobufHelper.DeSerialize_Range", packet, offset, length);
  std::optional<T> message(std::in_place);
  if (!DeSerialize(packet, offset, length, *message)) message.reset();
  return message;
}

template <class T>
std::optional<T> ProtobufHelper::DeSerialize(std::string_view text) {
  YARV_HOTFIX("ProtobufHelper.DeSerialize_Text", text);
  std::optional<T> message(std::in_place);
  if (!DeSerialize(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), *message)) message.reset();
  return message;
}

}  // namespace yarv
