/*
 * Turns a team invitation into JSON text and back. Both directions use the same three member
 * names, so a name changed on one side has to change on the other. Decoding goes from bytes to a
 * parsed value to three checked members, and the first step that fails supplies the error text.
 */
#include "social/friends/HelperInvite.h"

#include <cmath>
#include <string_view>

#include "core/HotFix.h"
#include "engine/Json.h"

namespace yarv::social {

namespace {

bool InviteMember(const engine::JsonValue& object, const char* name, int32_t& out, std::string& error) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_number()) {
    error = std::string("member \"") + name + "\" is missing or not a number";
    return false;
  }
  // Truncating before the range test lets 2147483647.9 pass as 2147483647.
  const double value = std::trunc(it->get<double>());
  // The negated form also refuses NaN, for which both comparisons are false.
  if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
    error = std::string("member \"") + name + "\" lies beyond the 32-bit range";
    return false;
  }
  out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

std::string HelperInviteText(const HelperInvite& invite) {
  YARV_HOTFIX("HelperInvite.HelperInviteText", invite.gametype, invite.gameId, invite.teamIndex);
  engine::JsonValue object = engine::JsonValue::object();
  object["gametype"] = invite.gametype;
  object["gameId"] = invite.gameId;
  object["teamIndex"] = invite.teamIndex;
  return object.dump();
}

bool DecodeHelperInvite(std::span<const uint8_t> content, HelperInvite& out, std::string& error) {
  YARV_HOTFIX("HelperInvite.DecodeHelperInvite", content);
  const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
  engine::JsonValue json;
  if (!engine::ParseJson(text, json, error)) return false;
  if (!json.is_object()) {
    error = "the content is no JSON object";
    return false;
  }
  HelperInvite invite;
  if (!InviteMember(json, "gametype", invite.gametype, error) || !InviteMember(json, "gameId", invite.gameId, error) ||
      !InviteMember(json, "teamIndex", invite.teamIndex, error))
    return false;
  // Copied only now, so a bad teamIndex after a good gametype changes nothing for the caller.
  out = invite;
  return true;
}

}  // namespace yarv::social
