#include "modes/ClientLadderData.h"

#include "core/HotFix.h"
#include "heroes/TeamLocalData.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientLadderData);

namespace {
[[maybe_unused]] const bool kSourcesFilled = [] {
  auto& sources = TeamLocalData::TeamSources();
  sources.cards[TeamType::OtherPlayer] = [] { return ClientLadderData::Instance()->UiOtherTeam; };
  sources.pos[TeamType::OtherPlayer] = [] { return ClientLadderData::Instance()->UiOtherTeamPos; };
  return true;
}();
}  // namespace

void ClientLadderData::Initialize() { YARV_HOTFIX_VOID("ClientLadderData.Initialize", this); }

}  // namespace yarv
