#pragma once
// The program-wide event bus. Handlers listen to a key; a send runs every handler of the key at
// once, in registration order, on the sender's thread, all with the same argument array. Each
// key's chain is immutable: a send walks the chain as it stood when the send began, so handlers
// added or removed during a send change only later sends. The bus catches nothing: a handler's
// exception leaves the send and reaches the sender. Main thread only; no lock.
//
//   auto h = EventCenter::EventHandler::Bind<&MailPanel::OnMailList>(this);
//   EventCenter::Instance()->Register(EEventKey::OnGetMailList, h);
//   EventCenter::Instance()->SendNotify(EEventKey::OnGetMailList, {Value(count)});

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

#include "core/Value.h"
#include "engine/Event.h"
#include "frame/EEventKey.h"
#include "frame/Singleton.h"

namespace yarv {

class EventCenter : public Singleton<EventCenter> {
 public:
  static constexpr std::string_view kTypeName = "EventCenter";

  using EventHandler = engine::Delegate<Values>;
  using HandlerChain = engine::Event<Values>;

  static constexpr std::string_view kRegisterFailed = " is not EEventKey : RegisterFromLua";
  static constexpr std::string_view kUnRegisterFailed = " is not EEventKey  : UnRegisterFromLua";

  EventCenter() = default;

  // Appends the handler to the key's chain (the same handler may stand several times; an empty
  // handler changes nothing).
  void Register(EEventKey key, const EventHandler& handler);
  // Removes the most recently added equal handler, if any.
  void UnRegister(EEventKey key, const EventHandler& handler);
  // Runs the key's chain with `values`; nothing when the key has no handler. Inline: a send of a
  // listed key is the chain walk and no call more.
  void SendNotify(EEventKey key, Values values = {}) {
    // Invoke holds the chain it starts with, so handlers may change the bus (or clear it) freely.
    if (InList(key)) [[likely]] {
      m_events[static_cast<size_t>(key)].Invoke(values);
      return;
    }
    SendNotifyUnlisted(key, values);
  }
  // The arguments live until the send returns.
  void SendNotify(EEventKey key, std::initializer_list<Value> values) {
    SendNotify(key, Values(values.begin(), values.size()));
  }
  void SendNotifyFromLua(EEventKey key, Values values = {}) { SendNotify(key, values); }

  // Script forms: a key by name (or decimal number). A text that is no key, a null text or any
  // other failure is logged and changes nothing.
  void RegisterFromLua(const char* keystr, const EventHandler& handler);
  void RegisterFromLua(std::string_view keystr, const EventHandler& handler);
  void RegisterFromLua(EEventKey keystr, const EventHandler& handler);
  void UnRegisterFromLua(const char* keystr, const EventHandler& handler);
  void UnRegisterFromLua(std::string_view keystr, const EventHandler& handler);
  void UnRegisterFromLua(EEventKey key, const EventHandler& handler);
  // True when the text parses as a key (false for a null text); writes nothing.
  static bool IsCSharpEvent(const char* keystr);
  static bool IsCSharpEvent(std::string_view keystr);
  static bool IsCSharpEvent(EEventKey) { return true; }

  // Removes every key and chain.
  void UnRegisterAll();

  void Initialize() override {}
  void Shutdown() override { UnRegisterAll(); }

  int Priority() const override { return m_Priority; }
  void SetPriority(int v) { m_Priority = v; }
  int ShutDownPriority() const override { return m_ShutDownPriority; }
  void SetShutDownPriority(int v) { m_ShutDownPriority = v; }
  bool EnableUpdate() const final { return m_EnableUpdate; }
  const bool* EnableUpdateFlag() const override { return &m_EnableUpdate; }
  void SetEnableUpdate(bool v) { m_EnableUpdate = v; }

 private:
  static bool InList(EEventKey key) {
    return static_cast<uint32_t>(static_cast<int32_t>(key)) < static_cast<uint32_t>(kEEventKeyCount);
  }
  // Numbers parsed from scripts, outside the list.
  void SendNotifyUnlisted(EEventKey key, Values values);
  // The chain of a key, or null when the key has no entry.
  const HandlerChain* Find(EEventKey key) const;
  HandlerChain& Entry(EEventKey key);

  // Keys of the list by value; keys outside it (numbers parsed from scripts) by map.
  std::array<HandlerChain, kEEventKeyCount> m_events;
  std::unordered_map<int32_t, HandlerChain> m_otherEvents;
  int m_Priority = 0;
  int m_ShutDownPriority = 0;
  bool m_EnableUpdate = false;
};

}  // namespace yarv
