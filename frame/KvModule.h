/*
 * Forwards game requests to the SDK and turns its text answers into events. The lower-case
 * instance methods hold no logic: each hands its arguments to a static function, so a request can
 * also be made without an instance. getChannel, isGuest and getFreeDiskSpace return their answer
 * at once, while the other requests return nothing. Listeners subscribe to the events, whose
 * arguments are already typed, and SdkJson carries the login and logout data.
 */
#pragma once
// The bridge to the platform SDK: requests are static calls of the SDK's class; answers come
// back as texts sent to the engine object "KvModule".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/JavaBridge.h"
#include "frame/GameModule.h"

namespace yarv {

// A JSON object of the SDK: member names compared ignoring case, every member read as text.
class SdkJson {
 public:
  SdkJson() = default;
  // False, with `error`, when the text is not a JSON object.
  static bool Parse(const std::string& text, SdkJson& out, std::string& error);
  // The optional keeps an absent member (nullopt) apart from a member whose text is empty.
  std::optional<std::string> Get(std::string_view name) const;
  // The list comes back by value, so an empty vector alone does not tell an absent member from an
  // empty list.
  std::vector<std::string> GetList(std::string_view name) const;
  void Set(std::string_view name, std::string value);

 private:
  // The map itself compares keys byte by byte. Ignoring case therefore depends on how names are
  // prepared before they reach it, and a new access must prepare them the same way.
  std::map<std::string, std::string> m_text;
  std::map<std::string, std::vector<std::string>> m_lists;
};

using PLogin = SdkJson;
using PLogout = SdkJson;

class KvModule : public GameMonoBehaviour, public engine::MessageReceiver {
 public:
  static constexpr std::string_view kTypeName = "KvModule";
  // The SDK's class (a build setting).
  static constexpr const char* kSdkClass = "com.yarv.sdk.KvBridge";

  // A plain pointer that owns nothing and starts as null, so test it before use outside the
  // module's lifetime.
  static inline KvModule* Instance = nullptr;
  static inline bool mModule = false;  // the SDK's class has been looked up
  bool initialized = false;

  // PLogin and PLogout are aliases of one type, so the compiler accepts a login handler on
  // OnLogout and the reverse.
  engine::Event<const PLogin&> OnLogin;
  engine::Event<const PLogout&> OnLogout;
  engine::Event<bool> OnNeedQuit;
  engine::Event<bool, int32_t, const std::vector<std::string>&> OnInvite;
  engine::Event<bool> OnShareLink;

  void OnCreate() override;
  void OnDestroyed() override;

  std::string getChannel() { return authGetChannel(); }
  void login(const std::string& options) { authLogin(options); }
  void logout(const std::string& options) { authLogout(options); }
  void bindAccount(const std::string& options) { authBindAccount(options); }
  bool isGuest() { return authIsGuest(); }
  void startup(const std::string& jsonOption) { appStartup(jsonOption); }
  void updateInfo(const std::string& jsonString) { infoUpdate(jsonString); }
  void shareLink(const std::string& title, const std::string& content, const std::string& contentUrl,
                 const std::string& imageUrl) {
    infoShareLink(title, content, contentUrl, imageUrl);
  }
  void sharePhoto(const std::string& content, const std::string& imageUrl) { infoSharePhoto(content, imageUrl); }
  void invite(const std::string& linkUrl, const std::string& imageUrl) { infoInvite(linkUrl, imageUrl); }
  void fbEvent(const std::string& key) { infoFBEvent(key); }
  void logEvent(const std::string& eventName, const std::string& eventValues) { infoLogEvent(eventName, eventValues); }
  // The answer is a signed 32-bit number, so it cannot exceed 2147483647.
  int32_t getFreeDiskSpace() { return infoGetFreeDiskSpace(); }

  static std::string authGetChannel();
  static void authLogin(const std::string& options);
  static void authLogout(const std::string& options);
  static void authBindAccount(const std::string& options);
  static bool authIsGuest();
  static void appStartup(const std::string& options);
  static void infoUpdate(const std::string& info);
  static void infoShareLink(const std::string& title, const std::string& content, const std::string& contentUrl,
                            const std::string& imageUrl);
  static void infoSharePhoto(const std::string& content, const std::string& imageUrl);
  static void infoInvite(const std::string& linkUrl, const std::string& imageUrl);
  static void infoFBEvent(const std::string& key);
  static void infoLogEvent(const std::string& eventName, const std::string& eventValues);
  static int32_t infoGetFreeDiskSpace();

  // Callbacks of the SDK.
  void _OnLogin(const std::string& jsonString);
  void _OnLogout(const std::string& jsonString);
  void _OnAppLoaded(const std::string& jsonString);
  void _OnNeedQuit(const std::string& blank);
  void _OnInvite(const std::string& data);
  void _OnShareLink(const std::string& data);

  // Both the callback's name and its payload arrive as strings, so the compiler checks neither
  // against the _On methods.
  bool OnMessage(const std::string& method, const std::string& text) override;

 private:
  static void initializeClass();
  // Arguments and result are text only: a request made through here with a bool or integer answer
  // has to convert the returned string.
  static std::string Call(const char* method, std::vector<std::string> args);
};

}  // namespace yarv
