#pragma once
// Small helpers that the hero development windows share: live checks and showing of template
// nodes, the player's level, the owned / needed count text, a Description toast and strict
// readings of a table text (a whole number; a pair of decimals). Main thread only.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/InvariantNumber.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "session/ClientPlayerData.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv::herodev {

// True for a node that exists and is not destroyed.
inline bool NodeLive(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// Shows or hides a live node; a missing one is skipped.
inline void ShowNode(engine::Transform* t, bool on) {
  if (NodeLive(t)) t->Object()->SetActive(on);
}

// True for a live node that is active itself.
inline bool NodeShown(engine::Transform* t) { return NodeLive(t) && t->Object()->ActiveSelf(); }

// The player's level; 0 before the player record has arrived.
inline int32_t PlayerLevelNow() {
  auto* players = ClientPlayerData::Instance();
  const auto player = players ? players->PlayerData() : nullptr;
  return player ? player->Level : 0;
}

// owned + "/" + needed, the owned number in red when short.
inline std::string OwnedNeededText(int32_t owned, int32_t needed) {
  return owned < needed ? "<color=#DF2F2FFF>" + std::to_string(owned) + "</color>/" + std::to_string(needed)
                        : std::to_string(owned) + "/" + std::to_string(needed);
}

// The toast of a Description row, `suffix` written right after it.
inline void ToastDescription(int32_t description, const std::string& suffix = {}) {
  if (Message* m = Message::Instance()) m->sendNotice(UIComponents::GetDescription(description) + suffix);
}

// A whole decimal number with optional spaces around it; empty for anything else.
inline std::optional<int32_t> ReadWholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int32_t v = 0;
  const auto r = InvariantFromChars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

// "x,y" (pieces after the second ignored) as two invariant decimals; empty when either of the
// first two pieces is not one, or there are fewer than two.
inline std::optional<engine::Vec2> ReadFloatPair(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view pieces[2] = {text.substr(0, comma), text.substr(comma + 1)};
  pieces[1] = pieces[1].substr(0, pieces[1].find(','));
  float v[2] = {0, 0};
  for (size_t i = 0; i < 2; ++i) {
    const std::string_view s = pieces[i];
    const auto r = InvariantFromChars(s.data(), s.data() + s.size(), v[i]);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  }
  return engine::Vec2{v[0], v[1]};
}

}  // namespace yarv::herodev
