// Decodes hostile bytes as the message that an id names.
// Input: [table][row, 16-bit little-endian][body]. The table byte picks one of the id enumerations
// and the row one of its ids; the body is decoded as the class carried under that id. A decoded
// message must encode again, and its encoding must decode to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include <google/protobuf/message.h>

#include "core/LogUtils.h"
#include "fuzz/support/MessageTables.h"
#include "net/ProtobufHelper.h"
#include "net/ProtocolIds.h"

using yarv::ProtocolEntry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const auto table = yarv::fuzz::MessageTable(data[0]);
  const ProtocolEntry& entry = table[(data[1] | (data[2] << 8)) % table.size()];
  if (!entry.prototype) return 0;
  const std::span<const uint8_t> body(data + 3, size - 3);

  std::unique_ptr<google::protobuf::Message> message(entry.prototype().New());
  if (yarv::ProtobufHelper::DeSerialize(body, *message)) {
    const auto encoded = yarv::ProtobufHelper::Serialize(*message);
    if (!encoded) std::abort();
    std::unique_ptr<google::protobuf::Message> again(entry.prototype().New());
    if (!yarv::ProtobufHelper::DeSerialize(*encoded, *again)) std::abort();
    if (yarv::ProtobufHelper::Serialize(*again) != encoded) std::abort();
  } else if (message->ByteSizeLong() != 0) {
    std::abort();  // a failed decode must leave no field behind
  }
  yarv::LogUtils::Sink().Clear();
  return 0;
}
