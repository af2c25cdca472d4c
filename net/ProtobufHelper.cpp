/*
 * Converts protobuf messages to bytes and back, turning size, range and parse failures into a
 * logged false. The overloads funnel into one encoder that appends to a vector and one decoder
 * that fills a message; the others add an optional result or a range check.
 */
#include "net/ProtobufHelper.h"

#include <limits>

#include "core/LogUtils.h"

namespace yarv {
namespace {
// SerializeToArray and ParseFromArray take their size as int, so a larger size_t must be refused
// before the cast.
constexpr std::size_t kMaxMessageSize = static_cast<std::size_t>(std::numeric_limits<int>::max());
}

std::optional<std::vector<uint8_t>> ProtobufHelper::Serialize(const google::protobuf::MessageLite& message) {
  YARV_HOTFIX("ProtobufHelper.Serialize", &message);
  std::optional<std::vector<uint8_t>> bytes(std::in_place);
  if (!Serialize(message, *bytes)) bytes.reset();
  return bytes;
}

bool ProtobufHelper::Serialize(const google::protobuf::MessageLite& message, std::vector<uint8_t>& out) {
  YARV_HOTFIX("ProtobufHelper.Serialize_Append", &message, &out);
  const std::size_t size = message.ByteSizeLong();
  if (size > kMaxMessageSize) {
    LogUtils::LogErrorFormat("ProtobufHelper: {0} is too large to encode ({1} bytes)", message.GetTypeName(),
                             static_cast<uint64_t>(size));
    return false;
  }
  // Remembers where the caller's bytes end, so that a failed encoding can be cut off again without
  // touching them.
  const std::size_t start = out.size();
  out.resize(start + size);
  if (!message.SerializeToArray(out.data() + start, static_cast<int>(size))) {
    out.resize(start);
    LogUtils::LogErrorFormat("ProtobufHelper: cannot encode {0}", message.GetTypeName());
    return false;
  }
  return true;
}

bool ProtobufHelper::DeSerialize(std::span<const uint8_t> bytes, google::protobuf::MessageLite& out) {
  YARV_HOTFIX("ProtobufHelper.DeSerialize_Into", bytes, &out);
  if (bytes.size() > kMaxMessageSize) {
    out.Clear();
    LogUtils::LogErrorFormat("ProtobufHelper: cannot decode {0}: {1} bytes is too long", out.GetTypeName(),
                             static_cast<uint64_t>(bytes.size()));
    return false;
  }
  if (!out.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    // A failed parse can leave the fields read so far in the message; clearing drops them.
    out.Clear();
    LogUtils::LogErrorFormat("ProtobufHelper: cannot decode {0} from {1} bytes", out.GetTypeName(),
                             static_cast<uint64_t>(bytes.size()));
    return false;
  }
  return true;
}

bool ProtobufHelper::DeSerialize(std::span<const uint8_t> packet, std::size_t offset, std::size_t length,
                                 google::protobuf::MessageLite& out) {
  YARV_HOTFIX("ProtobufHelper.DeSerialize_IntoRange", packet, offset, length, &out);
  // Comparing against the remainder avoids offset + length, which could wrap. With 12 bytes,
  // offset 10 allows a length of 2 but not 5; offset 12 with length 0 is a valid empty range.
  if (offset > packet.size() || length > packet.size() - offset) {
    out.Clear();
    LogUtils::LogErrorFormat("ProtobufHelper: cannot decode {0}: {1} bytes at offset {2} run past the {3} bytes given",
                             out.GetTypeName(), static_cast<uint64_t>(length), static_cast<uint64_t>(offset),
                             static_cast<uint64_t>(packet.size()));
    return false;
  }
  return DeSerialize(packet.subspan(offset, length), out);
}

}  // namespace yarv
