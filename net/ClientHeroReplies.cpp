// The hero and badge notifications whose events carry only their messages.
#include <cstring>
#include <string>

#include "net/Client.h"

namespace yarv {

namespace pb = gorun::protobuf;

// Parses four notifications and raises an event with fields of each; a body that does not parse
// raises nothing. Only onNotifyWhatCanDo converts its field first, from bytes to one 64-bit word.
void Client::onNotifyAddCard(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onNotifyAddCard", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CNotifyAddCard>(message, ProxyData::BodyOffset);
  if (!reply) return;
  NotifyAddCard.Invoke(reply->info());
}

void Client::onNotifyCardModified(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onNotifyCardModified", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CNotifyCardModified>(message, ProxyData::BodyOffset);
  if (!reply) return;
  NotifyCardModified.Invoke(reply->info());
}

void Client::onNotifyWhatCanDo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onNotifyWhatCanDo", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CNotifyWhatCanDo>(message, ProxyData::BodyOffset);
  if (!reply) return;
  // Shorter statuses read as zero-filled; bytes beyond the eighth are ignored.
  uint8_t bytes[8] = {};
  const std::string& status = reply->status();
  if (status.size() < 8)
    LogUtils::LogError("Client", "onNotifyWhatCanDo: status of " + std::to_string(status.size()) +
                                     " bytes; the missing high bytes read as 0");
  std::memcpy(bytes, status.data(), status.size() < 8 ? status.size() : 8);
  uint64_t flags = 0;
  // The first byte ends up lowest, whatever the host's byte order: a status of 01 02 gives 0x0201,
  // or 513.
  for (int i = 7; i >= 0; --i) flags = (flags << 8) | bytes[i];
  // The cast keeps the bit pattern, so a set top bit in the eighth byte arrives as a negative
  // number.
  OnNotifyWhatCanDo.Invoke(static_cast<int64_t>(flags));
}

void Client::onUpdateWhatCanDo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onUpdateWhatCanDo", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CUpdateWhatCanDo>(message, ProxyData::BodyOffset);
  if (!reply) return;
  // Passes on one type and its value; nothing here merges them into the flags onNotifyWhatCanDo
  // raised.
  OnUpdateWhatCanDo.Invoke(reply->type(), reply->valid());
}

}  // namespace yarv
