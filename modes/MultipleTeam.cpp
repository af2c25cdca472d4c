/*
 * Builds the team-room model from server messages, copying the values so that the message may go
 * away afterwards. The constructors come in pairs: the short room creates short members, the full
 * room creates full ones. Fields that a message form does not carry keep the defaults from the
 * class.
 */
#include "modes/MultipleTeam.h"

#include "net/messages/records.pb.h"

namespace yarv::ClientCore {

namespace pb = gorun::protobuf;

MultipleTeam::TeamPlayer::TeamPlayer(const pb::TeamPlayerBaseInfo& info)
    : mAvatar(info.avatar()), mIdentity(info.identity()), mLevel(info.level()), mName(info.name()), mUUId(info.uuid()) {}

// The three lists are created even when the message has no entries, so an empty optional means the
// short form and an empty list means a full member with nothing in it. The loops below also rely
// on this, since they write through the optionals without testing them.
MultipleTeam::TeamPlayer::TeamPlayer(const pb::TeamPlayerInfo& info)
    : mAvatar(info.avatar()),
      mCards(std::vector<std::shared_ptr<Card>>()),
      mIdentity(info.identity()),
      mLevel(info.level()),
      mName(info.name()),
      mState(info.state()),
      mUUId(info.uuid()),
      mPosition(info.position()),
      mSelectCards(std::vector<std::string>(info.select_cards().begin(), info.select_cards().end())),
      mSuggestCards(std::vector<TeamSuggestCard>()) {
  mCards->reserve(static_cast<size_t>(info.card_infos_size()));
  for (const auto& card : info.card_infos()) mCards->push_back(std::make_shared<Card>(card));
  for (const auto& s : info.suggest_cards()) {
    TeamSuggestCard card;
    card.card_uuid = s.card_uuid();
    card.player_uuid = s.player_uuid();
    mSuggestCards->push_back(std::move(card));
  }
}

// The cast does no range check, so code that switches on the permission must expect values outside
// the enum.
MultipleTeam::MultipleTeam(const pb::TeamBaseInfo& info)
    : mGameId(info.game_id()),
      mIndex(info.index()),
      mLowLevel(info.lower_level()),
      mHightLevel(info.high_level()),
      mPermission(static_cast<Permisson>(info.permission())),
      mCanJoin(info.is_join()) {
  mTeamPlayers.reserve(static_cast<size_t>(info.players_size()));
  for (const auto& p : info.players()) mTeamPlayers.push_back(std::make_shared<TeamPlayer>(p));
}

// The counters are separate parameters because they belong to the reply around the room, not to
// TeamInfo.
MultipleTeam::MultipleTeam(const pb::TeamInfo& info, int32_t rewardTimes, int32_t maxTimes)
    : mRewardTimes(rewardTimes),
      mMaxTimes(maxTimes),
      mGameId(info.game_id()),
      mIndex(info.index()),
      mLowLevel(info.lower_level()),
      mHightLevel(info.high_level()),
      mPermission(static_cast<Permisson>(info.permission())),
      mIP(info.ip()),
      mPort(info.port()) {
  mTeamPlayers.reserve(static_cast<size_t>(info.players_size()));
  for (const auto& p : info.players()) mTeamPlayers.push_back(std::make_shared<TeamPlayer>(p));
}

}  // namespace yarv::ClientCore
