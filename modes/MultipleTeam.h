#pragma once
// The model of one team-dungeon room and its members, in two forms:
//   - short, one per room of the room list (TeamBaseInfo): members carry uuid, name, level,
//     avatar and identity only; no position, state or cards; IP empty, Port -1, no counters;
//   - full, the room the player is in (TeamInfo with the reply's reward counters): members
//     complete; CanJoin false (the full form carries no join flag).
// Built in reply handling and read on the main thread; the values are copies of the message's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/HotFix.h"
#include "core/Value.h"
#include "heroes/Card.h"

namespace gorun::protobuf {
class TeamBaseInfo;
class TeamInfo;
class TeamPlayerBaseInfo;
class TeamPlayerInfo;
}  // namespace gorun::protobuf

namespace yarv::ClientCore {

class MultipleTeam : public Object {
 public:
  static constexpr std::string_view kTypeName = "ClientCore.MultipleTeam";

  // Who may join the room; a value the server adds is kept as its number.
  enum class Permisson : int32_t { Public = 0, FriendOrGuild = 1, Private = 2 };

  // A card that a member suggests to another.
  struct TeamSuggestCard : Object {
    static constexpr std::string_view kTypeName = "MultipleTeam.TeamSuggestCard";
    std::string card_uuid;
    std::string player_uuid;
  };

  class TeamPlayer : public Object {
   public:
    static constexpr std::string_view kTypeName = "MultipleTeam.TeamPlayer";
    explicit TeamPlayer(const gorun::protobuf::TeamPlayerBaseInfo& info);
    explicit TeamPlayer(const gorun::protobuf::TeamPlayerInfo& info);

    int32_t Avatar() const {
      YARV_HOTFIX("MultipleTeam.TeamPlayer.Avatar", this);
      return mAvatar;
    }
    // The heroes the member brings; none in the short form.
    const std::optional<std::vector<std::shared_ptr<Card>>>& Cards() const {
      YARV_HOTFIX_AS(const std::optional<std::vector<std::shared_ptr<Card>>>&, "MultipleTeam.TeamPlayer.Cards", this);
      return mCards;
    }
    // 0: the room's captain; any other value: a member.
    int32_t Identity() const {
      YARV_HOTFIX("MultipleTeam.TeamPlayer.Identity", this);
      return mIdentity;
    }
    int32_t Level() const {
      YARV_HOTFIX("MultipleTeam.TeamPlayer.Level", this);
      return mLevel;
    }
    const std::string& Name() const {
      YARV_HOTFIX_AS(const std::string&, "MultipleTeam.TeamPlayer.Name", this);
      return mName;
    }
    // 1 ready, 0 not ready (0 in the short form).
    int32_t State() const {
      YARV_HOTFIX("MultipleTeam.TeamPlayer.State", this);
      return mState;
    }
    const std::string& UUID() const {
      YARV_HOTFIX_AS(const std::string&, "MultipleTeam.TeamPlayer.UUID", this);
      return mUUId;
    }
    // Seat 1 to 3 (0 in the short form).
    int32_t Position() const {
      YARV_HOTFIX("MultipleTeam.TeamPlayer.Position", this);
      return mPosition;
    }
    // The uuids of the cards chosen for the run; none in the short form.
    const std::optional<std::vector<std::string>>& lisSelectCards() const {
      YARV_HOTFIX_AS(const std::optional<std::vector<std::string>>&, "MultipleTeam.TeamPlayer.lisSelectCards", this);
      return mSelectCards;
    }
    // Drops `cardUuid` from the chosen cards of this copy of the room (the room panel's removal,
    // which the next room info from the server overwrites); false when it was not chosen.
    bool RemoveSelectCard(const std::string& cardUuid) {
      YARV_HOTFIX("MultipleTeam.TeamPlayer.RemoveSelectCard", this, cardUuid);
      if (!mSelectCards) return false;
      for (auto it = mSelectCards->begin(); it != mSelectCards->end(); ++it)
        if (*it == cardUuid) {
          mSelectCards->erase(it);
          return true;
        }
      return false;
    }
    const std::optional<std::vector<TeamSuggestCard>>& lisSuggestCards() const {
      YARV_HOTFIX_AS(const std::optional<std::vector<TeamSuggestCard>>&, "MultipleTeam.TeamPlayer.lisSuggestCards", this);
      return mSuggestCards;
    }

   private:
    int32_t mAvatar = 0;
    std::optional<std::vector<std::shared_ptr<Card>>> mCards;
    int32_t mIdentity = 0;
    int32_t mLevel = 0;
    std::string mName;
    int32_t mState = 0;
    std::string mUUId;
    int32_t mPosition = 0;
    std::optional<std::vector<std::string>> mSelectCards;
    std::optional<std::vector<TeamSuggestCard>> mSuggestCards;
  };

  using PlayerList = std::vector<std::shared_ptr<TeamPlayer>>;

  // The short form.
  explicit MultipleTeam(const gorun::protobuf::TeamBaseInfo& info);
  // The full form with the reply's reward counters.
  MultipleTeam(const gorun::protobuf::TeamInfo& info, int32_t rewardTimes, int32_t maxTimes);

  int32_t RewardTimes() const {
    YARV_HOTFIX("ClientCore.MultipleTeam.RewardTimes", this);
    return mRewardTimes;
  }
  void SetRewardTimes(int32_t v) {
    YARV_HOTFIX_VOID("ClientCore.MultipleTeam.SetRewardTimes", this, v);
    mRewardTimes = v;
  }
  int32_t MaxTimes() const {
    YARV_HOTFIX("ClientCore.MultipleTeam.MaxTimes", this);
    return mMaxTimes;
  }
  int32_t GameId() const {
    YARV_HOTFIX("ClientCore.MultipleTeam.GameId", this);
    return mGameId;
  }
  int32_t Index() const {
    YARV_HOTFIX("ClientCore.MultipleTeam.Index", this);
    return mIndex;
  }
  int32_t LowLevel() const {
    YARV_HOTFIX("ClientCore.MultipleTeam.LowLevel", this);
    return mLowLevel;
  }
  int32_t HighLevel() const {
    YARV_HOTFIX("ClientCore.MultipleTeam.HighLevel", this);
    return mHightLevel;
  }
  Permisson Permission() const {
    YARV_HOTFIX("ClientCore.MultipleTeam.Permission", this);
    return mPermission;
  }
  // Members in message order.
  const PlayerList& Players() const {
    YARV_HOTFIX_AS(const PlayerList&, "ClientCore.MultipleTeam.Players", this);
    return mTeamPlayers;
  }
  const std::string& IP() const {
    YARV_HOTFIX_AS(const std::string&, "ClientCore.MultipleTeam.IP", this);
    return mIP;
  }
  int32_t Port() const {
    YARV_HOTFIX("ClientCore.MultipleTeam.Port", this);
    return mPort;
  }
  bool CanJoin() const {
    YARV_HOTFIX("ClientCore.MultipleTeam.CanJoin", this);
    return mCanJoin;
  }
  bool NeedReconnectStatus() const {
    YARV_HOTFIX("ClientCore.MultipleTeam.NeedReconnectStatus", this);
    return false;
  }

 private:
  int32_t mRewardTimes = 0;
  int32_t mMaxTimes = 0;
  int32_t mGameId = 0;
  int32_t mIndex = 0;
  int32_t mLowLevel = 0;
  int32_t mHightLevel = 0;
  Permisson mPermission = Permisson::Public;
  PlayerList mTeamPlayers;
  std::string mIP;
  int32_t mPort = -1;
  bool mCanJoin = false;
};

}  // namespace yarv::ClientCore
