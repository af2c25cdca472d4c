/*
 * Links the game with the platform SDK in both directions. Outgoing requests all pass through
 * Call, which names a static Java method and hands it text arguments. Incoming messages reach
 * OnMessage as a method name and a text; it picks the handler, which parses JSON into an SdkJson
 * where needed and raises the matching event. JSON that does not parse is logged and raises no
 * event.
 */
#include "frame/KvModule.h"

#include <cctype>
#include <charconv>

#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "engine/Json.h"

namespace yarv {

namespace {

const bool kKvModuleRegistered = [] {
  RegisterStaticReset([] {
    KvModule::Instance = nullptr;
    KvModule::mModule = false;
  });
  return true;
}();

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: passing tolower a negative char, as bytes above 127 can be, is undefined.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strings lose their quotes and null becomes empty; other values keep their JSON form, so the
// number 5 and the string "5" both read as "5".
std::string AsText(const engine::JsonValue& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  return v.dump();
}

}  // namespace

// On failure out is left as it was and error holds the reason. Names are stored in lower case, so
// "UserIds" and "userids" share one entry and the one visited last gives the text.
bool SdkJson::Parse(const std::string& text, SdkJson& out, std::string& error) {
  engine::JsonValue root;
  if (!engine::ParseJson(text, root, error)) return false;
  if (!root.is_object()) {
    error = "not a JSON object";
    return false;
  }
  out = SdkJson{};
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string key = Lower(it.key());
    if (it->is_array()) {
      std::vector<std::string> list;
      for (const auto& e : *it) list.push_back(AsText(e));
      out.m_lists[key] = std::move(list);
    }
    // Arrays are stored here as well, so Get returns their JSON text while GetList returns the
    // elements.
    out.m_text[key] = AsText(*it);
  }
  return true;
}

// No value means the name was absent; a null in the JSON gives an empty string instead.
std::optional<std::string> SdkJson::Get(std::string_view name) const {
  auto it = m_text.find(Lower(name));
  if (it == m_text.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> SdkJson::GetList(std::string_view name) const {
  auto it = m_lists.find(Lower(name));
  return it == m_lists.end() ? std::vector<std::string>{} : it->second;
}

void SdkJson::Set(std::string_view name, std::string value) { m_text[Lower(name)] = std::move(value); }

void KvModule::OnCreate() {
  (void)kKvModuleRegistered;
  Instance = this;
  if (Object()) Object()->GetEngine().KeepAcrossScenes(Object());
}

void KvModule::OnDestroyed() {
  // A newer bridge may already have taken Instance, and the end of an older one must not clear it.
  if (Instance == this) Instance = nullptr;
}

void KvModule::initializeClass() {
  if (!mModule) mModule = true;
}

std::string KvModule::Call(const char* method, std::vector<std::string> args) {
  initializeClass();
  return engine::Engine::Current().Dev().java.CallStatic(kSdkClass, method, std::move(args));
}

std::string KvModule::authGetChannel() { return Call("authGetChannel", {}); }
void KvModule::authLogin(const std::string& options) { Call("authLogin", {options}); }
void KvModule::authLogout(const std::string& options) { Call("authLogout", {options}); }
void KvModule::authBindAccount(const std::string& options) { Call("authBindAccount", {options}); }
// Only the exact text "true" counts; an empty answer reads as not a guest.
bool KvModule::authIsGuest() { return Call("authIsGuest", {}) == "true"; }
void KvModule::appStartup(const std::string& options) { Call("appStartup", {options}); }
void KvModule::infoUpdate(const std::string& info) { Call("infoUpdate", {info}); }
void KvModule::infoShareLink(const std::string& title, const std::string& content, const std::string& contentUrl,
                             const std::string& imageUrl) {
  Call("infoShareLink", {title, content, contentUrl, imageUrl});
}
void KvModule::infoSharePhoto(const std::string& content, const std::string& imageUrl) {
  Call("infoSharePhoto", {content, imageUrl});
}
void KvModule::infoInvite(const std::string& linkUrl, const std::string& imageUrl) {
  Call("infoInvite", {linkUrl, imageUrl});
}
void KvModule::infoFBEvent(const std::string& key) { Call("infoFBEvent", {key}); }
void KvModule::infoLogEvent(const std::string& eventName, const std::string& eventValues) {
  Call("infoLogEvent", {eventName, eventValues});
}
int32_t KvModule::infoGetFreeDiskSpace() {
  const std::string text = Call("infoGetFreeDiskSpace", {});
  int32_t mb = 0;
  auto [p, ec] = InvariantFromChars(text.data(), text.data() + text.size(), mb);
  // The whole text must be a number: "512" gives 512, but "512 MB" stops at the space and gives 0.
  // A caller therefore cannot tell a full disk from an unreadable answer.
  if (ec != std::errc{} || p != text.data() + text.size()) {
    LogUtils::LogError("KvModule", "free disk space '" + text + "' is not a number");
    return 0;
  }
  return mb;
}

namespace {
bool ParseOrLog(const char* callback, const std::string& text, SdkJson& out) {
  std::string error;
  if (SdkJson::Parse(text, out, error)) return true;
  LogUtils::LogError("KvModule", std::string(callback) + ": " + error);
  return false;
}
}  // namespace

void KvModule::_OnLogin(const std::string& jsonString) {
  SdkJson obj;
  if (ParseOrLog("_OnLogin", jsonString, obj)) OnLogin.Invoke(obj);
}

void KvModule::_OnLogout(const std::string& jsonString) {
  SdkJson obj;
  if (jsonString.empty()) {
    // An empty text is a valid logout, so listeners still get a record, with an empty SessionID.
    obj.Set("SessionID", "");
  } else if (!ParseOrLog("_OnLogout", jsonString, obj)) {
    return;
  }
  OnLogout.Invoke(obj);
}

void KvModule::_OnAppLoaded(const std::string& /*jsonString*/) { initialized = true; }

// Listeners receive true when the text is not empty.
void KvModule::_OnNeedQuit(const std::string& blank) { OnNeedQuit.Invoke(!blank.empty()); }

void KvModule::_OnInvite(const std::string& data) {
  SdkJson obj;
  if (!ParseOrLog("_OnInvite", data, obj)) return;
  // A missing, null or empty Error all mean success.
  const bool success = obj.Get("Error").value_or("").empty();
  const std::string num = obj.Get("Num").value_or("0");
  int32_t count = 0;
  auto [p, ec] = InvariantFromChars(num.data(), num.data() + num.size(), count);
  if (ec != std::errc{} || p != num.data() + num.size()) {
    LogUtils::LogError("KvModule", "_OnInvite: Num '" + num + "' is not a number");
    // Parsing "3x" may already have stored 3, so the count is cleared; the event is still raised.
    count = 0;
  }
  const std::vector<std::string> ids = obj.GetList("UserIds");
  OnInvite.Invoke(success, count, ids);
}

void KvModule::_OnShareLink(const std::string& data) {
  SdkJson obj;
  if (!ParseOrLog("_OnShareLink", data, obj)) return;
  OnShareLink.Invoke(obj.Get("Error").value_or("").empty());
}

// Names match exactly, including case. True means a handler was found, even if its text then
// failed to parse.
bool KvModule::OnMessage(const std::string& method, const std::string& text) {
  if (method == "_OnLogin") _OnLogin(text);
  else if (method == "_OnLogout") _OnLogout(text);
  else if (method == "_OnAppLoaded") _OnAppLoaded(text);
  else if (method == "_OnNeedQuit") _OnNeedQuit(text);
  else if (method == "_OnInvite") _OnInvite(text);
  else if (method == "_OnShareLink") _OnShareLink(text);
  else return false;
  return true;
}

}  // namespace yarv
