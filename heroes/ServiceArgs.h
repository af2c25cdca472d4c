#pragma once
// What the services share: event-bus values read through their text (the panels and scripts
// send numbers as numbers or as text), the session's game-server client, and the table of bus
// keys a service listens to.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Value.h"
#include "frame/EventCenter.h"
#include "net/Client.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"

namespace yarv::YarvGame::service_args {

// The whole text of a value as a decimal number of type T (blanks around allowed); none otherwise.
template <class T>
std::optional<T> Number(const Value& v) {
  const std::string text = ToText(v);
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  T out{};
  const auto [p, ec] = InvariantFromCharsSigned(t.data(), t.data() + t.size(), out);
  if (ec != std::errc{} || p != t.data() + t.size()) return std::nullopt;
  return out;
}

// The integer at `i`, or none with an error naming the handler.
inline std::optional<int32_t> IntAt(Values values, size_t i, std::string_view who) {
  std::optional<int32_t> n = i < values.size() ? Number<int32_t>(values[i]) : std::nullopt;
  if (!n)
    LogUtils::LogError(std::string(who), "argument " + std::to_string(i) + " is missing or not an integer; nothing is sent");
  return n;
}

inline void ErrorNotice(int32_t code) {
  SessionSlots::Run(SessionSlots::Get().SendErrorNotice, "Message.sendNoticeByErrorCode", code);
}

// The session's game-server client, or null (a pump not started yet creates none).
inline Client* SessionClient() {
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  return update ? update->GetClient() : nullptr;
}

// SessionClient, or null with an error naming the service: a request that finds no client is
// not sent.
inline Client* GameClient(std::string_view service) {
  Client* client = SessionClient();
  if (!client) LogUtils::LogError(std::string(service), "no game-server client; nothing is sent");
  return client;
}

// One bus key of a service and the handler it calls: {key, &KeyHandler<&S::Method>}.
template <class S>
struct KeyRow {
  EEventKey key;
  EventCenter::EventHandler (*make)(S*);
};

template <auto Method, class S>
EventCenter::EventHandler KeyHandler(S* service) {
  return EventCenter::EventHandler::Bind<Method>(service);
}

template <class S, size_t N>
void RegisterKeys(const KeyRow<S> (&rows)[N], S* service) {
  if (EventCenter* bus = EventCenter::Instance())
    for (const auto& row : rows) bus->Register(row.key, row.make(service));
}

template <class S, size_t N>
void UnregisterKeys(const KeyRow<S> (&rows)[N], S* service) {
  if (EventCenter* bus = EventCenter::Instance())
    for (const auto& row : rows) bus->UnRegister(row.key, row.make(service));
}

}  // namespace yarv::YarvGame::service_args
