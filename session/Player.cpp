#include "session/Player.h"

#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "net/messages/records.pb.h"

namespace yarv {

YARV_REGISTER_TYPE(Player);

Player::Player(const gorun::protobuf::PlayerInfo& info)
    : UUID(info.uuid()),
      Name(info.name()),
      Level(info.level()),
      VipLevel(info.vip_level()),
      GuildUUID(info.guilduuid()),
      GuildName(info.guildname()),
      GuildskillID(info.guildskillid().begin(), info.guildskillid().end()),
      ServerGuideSaveDataInfo(info.guide_data()),
      Self(info.self()),
      MaxExperience(info.max_experience()) {
  for (const auto& r : info.infos()) AllRewards.push_back(Reward{r.type(), r.value()});
  if (info.has_multiexpinfo()) UpdateMultiexpinfo(info.multiexpinfo());
  if (info.has_qteperfectinfo()) AutoFightPerfectState_EndTime = LocalNow() + info.qteperfectinfo().timeleft();
}

double Player::LocalNow() {
  auto& wall = engine::Engine::Current().Wall();
  return wall.utcNow ? wall.utcNow() : engine::WallClock::System().utcNow();
}

void Player::SetGuildUUID(std::string v) {
  GuildUUID = std::move(v);
}

void Player::SetGuildName(std::string v) {
  GuildName = std::move(v);
}

void Player::UpdateMultiexpinfo(const gorun::protobuf::MultiExpInfo& info) {
  MultiexpBasisPoint = info.basispoint();
  MultiexpEndTime = LocalNow() + info.timeleft();
}

void Player::AddPlayerInfoData(int32_t id, int32_t value) {
  for (Reward& r : AllRewards) {
    if (r.Type != id) continue;
    r.Value = value;
    return;
  }
}

bool Player::IsHaveMultiexp() const {
  return LocalNow() < MultiexpEndTime;
}

bool Player::IsHavePerfectInfo() const {
  return LocalNow() < AutoFightPerfectState_EndTime;
}

}  // namespace yarv
