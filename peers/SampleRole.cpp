/*
 * Decides whether a requested role name is acceptable and keeps the first one accepted. A stored
 * name is itself the sign that a role exists, so later requests are refused.
 */
#include "peers/SampleRole.h"

#include <algorithm>
#include <cctype>

#include "net/ProtocolIds.h"
#include "net/messages/session.pb.h"
#include "peers/SampleReplies.h"

namespace yarv::peer {

namespace {

// Strips spaces only, not tabs; a name of nothing but spaces becomes empty. "  Ana  " has first 2
// and last 4, so 3 characters are kept.
std::string RoleNameTrimmed(const std::string& name) {
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool RoleNameSameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The order of the tests decides the answer: "a!" gives 2 for its length, not 3, and "hErO" gives
// 0.
uint32_t SampleRole::Check(const std::string& name) const {
  const std::string trimmed = RoleNameTrimmed(name);
  if (Created() || trimmed.size() < kMinLength || trimmed.size() > kMaxLength) return 2;
  for (const char c : trimmed)
    if (c != '_' && !std::isalnum(static_cast<unsigned char>(c))) return 3;
  for (const auto taken : kTakenNames)
    if (RoleNameSameLetters(trimmed, taken)) return 0;
  return 1;
}

bool SampleRole::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send,
                        const std::function<void()>& created) {
  if (id != static_cast<int32_t>(C2SProtocol::C2S_Create)) return false;
  const auto req = ParseBody<gorun::protobuf::GSC2SCreate>(body);
  gorun::protobuf::GSS2CCreate reply;
  const uint32_t result = Check(req.name());
  reply.set_result(result);
  // Stored before the reply goes out, so Created() already holds when `send` and `created` run.
  if (result == 1) mName = RoleNameTrimmed(req.name());
  send(ReplyId(S2CProtocol::S2C_Create), reply);
  if (result == 1 && created) created();
  return true;
}

}  // namespace yarv::peer
