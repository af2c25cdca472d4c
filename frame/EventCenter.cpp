/*
 * Handler chains live in two stores: an array indexed by key for listed keys, and a map for
 * numbers outside the list, which script text can produce. Registration goes through Entry, which
 * creates a missing map chain, while removal and sending never create one. The script forms
 * resolve the key, call the same Register or UnRegister, and turn a parse failure or an exception
 * into one logged error.
 */
#include "frame/EventCenter.h"

#include <string>

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(EventCenter);

namespace {
std::string FailureText(std::string_view key, std::string_view suffix) {
  std::string text;
  text.reserve(key.size() + suffix.size());
  text.append(key).append(suffix);
  return text;
}
}  // namespace

[[gnu::noinline]] const EventCenter::HandlerChain* EventCenter::Find(EEventKey key) const {
  if (InList(key)) return &m_events[static_cast<size_t>(key)];
  const auto it = m_otherEvents.find(static_cast<int32_t>(key));
  return it == m_otherEvents.end() ? nullptr : &it->second;
}

// For an unlisted key, operator[] inserts an empty chain on first use, so code that must not grow
// the map uses Find or a map lookup instead.
EventCenter::HandlerChain& EventCenter::Entry(EEventKey key) {
  if (InList(key)) return m_events[static_cast<size_t>(key)];
  return m_otherEvents[static_cast<int32_t>(key)];
}

void EventCenter::Register(EEventKey key, const EventHandler& handler) { Entry(key).Add(handler); }

void EventCenter::UnRegister(EEventKey key, const EventHandler& handler) {
  if (InList(key)) {
    m_events[static_cast<size_t>(key)].Remove(handler);
    return;
  }
  const auto it = m_otherEvents.find(static_cast<int32_t>(key));
  // The map entry stays even when its last handler goes; UnRegisterAll is what erases entries.
  if (it != m_otherEvents.end()) it->second.Remove(handler);
}

void EventCenter::SendNotifyUnlisted(EEventKey key, Values values) {
  if (const HandlerChain* chain = Find(key)) chain->Invoke(values);
}

void EventCenter::RegisterFromLua(const char* keystr, const EventHandler& handler) {
  // A string_view must not be built from a null pointer, so null is answered here; the logged text
  // is then the suffix alone.
  if (!keystr) {
    LogUtils::LogError(FailureText({}, kRegisterFailed));
    return;
  }
  RegisterFromLua(std::string_view(keystr), handler);
}

void EventCenter::RegisterFromLua(std::string_view keystr, const EventHandler& handler) {
  bool done = false;
  try {
    if (const auto key = ParseEEventKey(keystr)) {
      Register(*key, handler);
      // Set only after Register returns, so an unparsable key and a throwing Register end in the
      // same message.
      done = true;
    }
  } catch (...) {
    done = false;
  }
  if (!done) LogUtils::LogError(FailureText(keystr, kRegisterFailed));
}

void EventCenter::RegisterFromLua(EEventKey keystr, const EventHandler& handler) {
  try {
    Register(keystr, handler);
  } catch (...) {
    LogUtils::LogError(FailureText(ToText(keystr), kRegisterFailed));
  }
}

void EventCenter::UnRegisterFromLua(const char* keystr, const EventHandler& handler) {
  if (!keystr) {
    LogUtils::LogError(FailureText({}, kUnRegisterFailed));
    return;
  }
  UnRegisterFromLua(std::string_view(keystr), handler);
}

void EventCenter::UnRegisterFromLua(std::string_view keystr, const EventHandler& handler) {
  bool done = false;
  try {
    if (const auto key = ParseEEventKey(keystr)) {
      UnRegister(*key, handler);
      done = true;
    }
  } catch (...) {
    done = false;
  }
  if (!done) LogUtils::LogError(FailureText(keystr, kUnRegisterFailed));
}

void EventCenter::UnRegisterFromLua(EEventKey key, const EventHandler& handler) {
  try {
    UnRegister(key, handler);
  } catch (...) {
    LogUtils::LogError(FailureText(ToText(key), kUnRegisterFailed));
  }
}

bool EventCenter::IsCSharpEvent(const char* keystr) { return keystr && ParseEEventKey(keystr).has_value(); }

bool EventCenter::IsCSharpEvent(std::string_view keystr) { return ParseEEventKey(keystr).has_value(); }

void EventCenter::UnRegisterAll() {
  LogUtils::Log("EventCenter.UnRegisterAll");
  // The array's slots are fixed, so each chain is emptied in place, whereas the map drops its
  // entries whole.
  for (HandlerChain& chain : m_events) chain.Clear();
  m_otherEvents.clear();
}

}  // namespace yarv
