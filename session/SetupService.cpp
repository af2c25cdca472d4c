/*
 * Turns setting changes from the event bus into calls on SystemConfig, and turns the stored
 * quality into engine settings. A handler takes the first event argument as text, parses it
 * strictly and stores it only if the whole text is valid; otherwise it logs and leaves the setting
 * alone. Storing and applying are separate steps: changeGameQuality only hands the value to
 * SystemConfig, while SetQuality reads it back from there and writes the engine's settings. The
 * service holds no state of its own.
 */
#include "session/SetupService.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "frame/ScreenAdapter.h"
#include "session/SystemConfig.h"

namespace yarv::YarvGame {

namespace {

using Q = ScreenAdapter::GameQuality;

std::string_view Trimmed(std::string_view t) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const size_t b = t.find_first_not_of(kSpace);
  // Blank or empty text must leave here, because substr throws when its start lies past the end.
  // Beyond this point a non-blank character exists, so the search from the back finds one too.
  if (b == std::string_view::npos) return {};
  return t.substr(b, t.find_last_not_of(kSpace) - b + 1);
}

// A finite float in the invariant culture: optional sign, digits with an optional '.', an
// optional exponent; blanks around it are allowed.
std::optional<float> ParseFloat(std::string_view text) {
  std::string_view t = Trimmed(text);
  // The reader also takes "inf" and "nan", which are no numbers here.
  const size_t digits = !t.empty() && (t.front() == '-' || t.front() == '+') ? 1 : 0;
  // Looks at the first character after the sign: "-inf" fails on 'i', "-.5" passes on '.', and a
  // lone "-" or empty text fails the length test.
  if (t.size() <= digits || !(t[digits] == '.' || (t[digits] >= '0' && t[digits] <= '9'))) return std::nullopt;
  float v = 0;
  const auto [p, ec] = InvariantFromCharsSigned(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // The reader stops at the first character it cannot use, so the end pointer must be compared
  // too: "1.5x" would otherwise pass as 1.5.
  if (ec != std::errc{} || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A 32-bit integer in the invariant culture: optional sign and decimal digits, blanks around.
std::optional<int32_t> ParseInt(std::string_view text) {
  std::string_view t = Trimmed(text);
  int32_t v = 0;
  const auto [p, ec] = InvariantFromCharsSigned(t.data(), t.data() + t.size(), v);
  // Rejects overflow through the error code and trailing text through the end pointer; "3.0" fails
  // because reading stops at the point.
  if (ec != std::errc{} || p != t.data() + t.size()) return std::nullopt;
  return v;
}

// The text of the first argument; none (logged) when there is no argument.
std::optional<std::string> FirstText(const char* handler, Values values) {
  if (values.empty()) {
    LogUtils::LogError("SetupService", std::string(handler) + ": no argument; nothing changes");
    return std::nullopt;
  }
  return ToText(values[0]);
}

std::optional<float> VolumeArgument(const char* handler, Values values) {
  const auto text = FirstText(handler, values);
  // FirstText has already logged the missing argument, so a second message here would report it
  // twice.
  if (!text) return std::nullopt;
  const auto v = ParseFloat(*text);
  if (!v) LogUtils::LogError("SetupService", std::string(handler) + ": '" + *text + "' is not a number; nothing changes");
  return v;
}

// Registering and unregistering both build their handlers through these helpers, so the two sides
// name the same method and object.
EventCenter::EventHandler SoundHandler(SetupService* s) {
  return EventCenter::EventHandler::Bind<&SetupService::changeSoundVolume>(s);
}
EventCenter::EventHandler MusicHandler(SetupService* s) {
  return EventCenter::EventHandler::Bind<&SetupService::changeMusicVolume>(s);
}
EventCenter::EventHandler QualityHandler(SetupService* s) {
  return EventCenter::EventHandler::Bind<&SetupService::changeGameQuality>(s);
}

}  // namespace

void SetupService::registerEvent() {
  YARV_HOTFIX_VOID("SetupService.registerEvent", this);
  EventCenter* bus = EventCenter::Instance();
  if (!bus) return;
  bus->Register(EEventKey::CSE_SOUND_VOLUME_CHANGED, SoundHandler(this));
  bus->Register(EEventKey::CSE_MUSIC_VOLUME_CHANGED, MusicHandler(this));
  bus->Register(EEventKey::CSE_GAME_QUALITY_CHANGED, QualityHandler(this));
}

void SetupService::unregisterEvent() {
  YARV_HOTFIX_VOID("SetupService.unregisterEvent", this);
  EventCenter* bus = EventCenter::Instance();
  if (!bus) return;
  bus->UnRegister(EEventKey::CSE_SOUND_VOLUME_CHANGED, SoundHandler(this));
  bus->UnRegister(EEventKey::CSE_MUSIC_VOLUME_CHANGED, MusicHandler(this));
  bus->UnRegister(EEventKey::CSE_GAME_QUALITY_CHANGED, QualityHandler(this));
}

void SetupService::changeSoundVolume(Values values) {
  YARV_HOTFIX_VOID("SetupService.changeSoundVolume", this, values);
  const auto v = VolumeArgument("changeSoundVolume", values);
  if (!v) return;
  if (SystemConfig* config = SystemConfig::Instance()) config->SetSoundVolume(*v);
}

void SetupService::changeMusicVolume(Values values) {
  YARV_HOTFIX_VOID("SetupService.changeMusicVolume", this, values);
  const auto v = VolumeArgument("changeMusicVolume", values);
  if (!v) return;
  if (SystemConfig* config = SystemConfig::Instance()) config->SetMusicVolume(*v);
}

void SetupService::changeGameQuality(Values values) {
  YARV_HOTFIX_VOID("SetupService.changeGameQuality", this, values);
  const auto text = FirstText("changeGameQuality", values);
  if (!text) return;
  const auto index = ParseInt(*text);
  // The largest int32 is refused because adding 1 below would overflow, which is undefined for
  // signed integers.
  if (!index || *index == std::numeric_limits<int32_t>::max()) {
    LogUtils::LogError("SetupService", "changeGameQuality: '" + *text + "' is not a quality index; nothing changes");
    return;
  }
  // For example, " 2 " is trimmed, parsed as 2 and stored as 3.
  if (SystemConfig* config = SystemConfig::Instance()) config->SetGameQuality(static_cast<Q>(*index + 1));
}

void SetupService::SetQuality() {
  YARV_HOTFIX_VOID("SetupService.SetQuality");
  // Runs before the config check, so the content scale is set even when there is no SystemConfig.
  ScreenAdapter::SetDesignContentScale(true);
  SystemConfig* config = SystemConfig::Instance();
  if (!config) return;
  // Must stay a reference: a copy would take the writes below and leave the device's settings
  // unchanged.
  engine::QualitySettings& quality = engine::Engine::Current().Dev().quality;
  switch (config->GameQuality()) {
    case Q::Low:
      quality.antiAliasing = 0;
      // The shadow resolution keeps its earlier value here, as no shadows are drawn with it.
      quality.shadows = engine::ShadowQuality::Disable;
      break;
    case Q::Medium:
      quality.antiAliasing = 0;
      quality.shadows = engine::ShadowQuality::HardOnly;
      quality.shadowResolution = 1;
      break;
    case Q::High:
    case Q::Perfect:
      quality.antiAliasing = 3;
      quality.shadows = engine::ShadowQuality::HardOnly;
      quality.shadowResolution = 2;
      break;
    // Any other stored value leaves anti-aliasing and shadows as they were.
    default:
      break;
  }
}

void SetupService::SetShadowDistance(float distance) {
  YARV_HOTFIX_VOID("SetupService.SetShadowDistance", distance);
  engine::Engine::Current().Dev().quality.shadowDistance = distance;
}

}  // namespace yarv::YarvGame
