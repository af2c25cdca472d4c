#pragma once
// What the feature folders' reply rows (Client::RegisterFeatureReply) share: the proxied body
// read as its message, and a model built from it without letting a throwing table escape.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/LogUtils.h"
#include "net/Packet.h"
#include "net/ProtobufHelper.h"

namespace yarv {

// The reply's body (after the proxy's id) as message M; empty when it does not parse (logged).
template <class M>
std::optional<M> ReadReply(std::span<const uint8_t> message) {
  return ProtobufHelper::DeSerialize<M>(message, ProxyData::BodyOffset);
}

// A model made from a reply; a model whose construction throws (a table it reads failing) is
// logged under `who` and null.
template <class T, class M>
std::shared_ptr<T> BuildReplyModel(const M& reply, std::string_view who) {
  try {
    return std::make_shared<T>(reply);
  } catch (const std::exception& e) {
    LogUtils::LogError(std::string(who), std::string("the reply's model could not be built: ") + e.what());
    return nullptr;
  }
}

}  // namespace yarv
