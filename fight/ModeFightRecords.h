#pragma once
// The entry records of the fight modes, as far as their fight-data loaders read them. The mode
// services above build them from the server's replies and hand them to the mode states.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "session/Reward.h"

namespace gorun::protobuf {
class GSS2CGetBrennorGorunInfo;
class GSS2CStartBrennorGorun;
class GSS2CFinishBrennorGorun;
class GSS2CGetBrennorGorunReward;
class GSS2CGetBrennorGorunRank;
class GSS2CLadderAttack;
class GSS2CStartGuildWar;
class GSS2CStartGuildDungeon;
}  // namespace gorun::protobuf

namespace yarv::DataBase {
struct rankone_LocalDataTable;
struct single_LocalDataTable;
}  // namespace yarv::DataBase

namespace yarv {

using PosTeamList = std::vector<gorun::protobuf::PosTeamForBattle>;

namespace Ladder {
// The opponent of a ladder attack: a robot's monster groups by position, or a player's cards.
struct LadderAttackData : Object {
  static constexpr std::string_view kTypeName = "Ladder.LadderAttackData";
  LadderAttackData() = default;
  // The five fields of the attack reply; IsRobot only for is_robot 1.
  explicit LadderAttackData(const gorun::protobuf::GSS2CLadderAttack& message);
  bool IsRobot = false;
  std::vector<int32_t> Cards;
  PosTeamList CardInfoForBattles;
  int32_t Rank = 0;
  int32_t Result = 0;
};
}  // namespace Ladder

namespace Guild {
// A guild war fight about to begin, as its start reply gave it (whatever its result): the guild
// state passes PlayerUuid and DungeonId on into the finish report, the fight loader builds the
// fight from the two sides.
struct StartGuildWar : Object {
  static constexpr std::string_view kTypeName = "Guild.StartGuildWar";
  StartGuildWar() = default;
  StartGuildWar(std::string uuid, int32_t id, SysError result, PosTeamList defensiveSide, PosTeamList offensiveSide)
      : PlayerUuid(std::move(uuid)),
        DungeonId(id),
        Result(result),
        DefensiveSide(std::move(defensiveSide)),
        OffensiveSide(std::move(offensiveSide)) {}
  explicit StartGuildWar(const gorun::protobuf::GSS2CStartGuildWar& message);
  std::string PlayerUuid;  // the attacked member
  int32_t DungeonId = 0;
  SysError Result = SysError::E_Ok;
  PosTeamList DefensiveSide;
  PosTeamList OffensiveSide;
};
// The guild-dungeon fight under way, as its start reply gave it: the battle uuid that its
// finish report carries back. The reply's other fields are not kept.
struct GetGuildDungeonStartInfo : Object {
  static constexpr std::string_view kTypeName = "Guild.GetGuildDungeonStartInfo";
  GetGuildDungeonStartInfo() = default;
  explicit GetGuildDungeonStartInfo(std::string uuid) : UUID(std::move(uuid)) {}
  explicit GetGuildDungeonStartInfo(const gorun::protobuf::GSS2CStartGuildDungeon& message);
  std::string UUID;
};
}  // namespace Guild

namespace Survey {
struct StartAttackStronghold : Object {
  static constexpr std::string_view kTypeName = "Survey.StartAttackStronghold";
  int32_t StrongholdId = 0;
  int32_t DungeonId = 0;  // 0 or less: none
  PosTeamList OffensiveSide;
  PosTeamList DefensiveSide;
  bool IsOccupied = false;
  std::vector<Reward> AttackRewards;  // the plunder of a won attack
};
}  // namespace Survey

namespace EndlessTower {
// The tower's state on the client, as the tower's activity replies fill it (modes/
// EndlessTowerSystem). Numbers are the replies' JSON numbers truncated toward zero; an object
// field called absent is null. The graph computes nothing.
enum class EndlessTowerBuffType : int32_t { Life = 0, Attack = 1, Defense = 2, Crit = 3 };
using RewardList = std::vector<Reward>;
// A buff taken at a buff level.
struct Buff {
  static constexpr std::string_view kTypeName = "EndlessTower.Buff";
  int32_t BuffPos = 0;
  int32_t BuffId = 0;
};
using BuffList = std::vector<Buff>;
// A bonus in percent to one stat of every hero of the tower fight.
struct EndlessTowerBuff {
  static constexpr std::string_view kTypeName = "EndlessTower.EndlessTowerBuff";
  EndlessTowerBuffType BuffType = EndlessTowerBuffType::Life;
  int32_t Addition = 0;
};
struct EndlessTowerInfo : Object {
  static constexpr std::string_view kTypeName = "EndlessTower.EndlessTowerInfo";
  // The current level; Stage 0 a fight level, 2 a buff level. Rewards absent until a level of
  // more than three elements is read.
  struct CurLevelInfo : Object {
    static constexpr std::string_view kTypeName = "EndlessTower.EndlessTowerInfo.CurLevelInfo";
    int32_t Level = 0;
    int32_t Stage = 0;
    int32_t BattleId = 0;  // the level's dungeon; 0 on a buff level
    std::shared_ptr<RewardList> Rewards;
  };
  // One level of the log; LevelType 0 a fight, 1 counted as three stars, 2 a buff level.
  struct Log : Object {
    static constexpr std::string_view kTypeName = "EndlessTower.EndlessTowerInfo.Log";
    int32_t Level = 0;
    int32_t LevelType = 0;
    int32_t Star = 0;
    std::shared_ptr<BuffList> Buffs;  // absent for a level missing from the reply
  };
  int32_t Status = 0;
  int32_t CurLevel = 0;
  int32_t RefreshCount = 0;
  int32_t CurStar = 0;
  int32_t MaxLevel = 0;
  int32_t MaxStar = 0;
  std::vector<int32_t> TotalBuffs;  // percent per EndlessTowerBuffType, zeros included
  std::vector<int32_t> Buffs;       // the buff ids of a buff level
  std::shared_ptr<CurLevelInfo> CurLevelData;
  std::shared_ptr<std::vector<std::shared_ptr<Log>>> LogList;
};
struct EndlessTowerAttack : Object {
  static constexpr std::string_view kTypeName = "EndlessTower.EndlessTowerAttack";
  bool IsWin = false;
  int32_t Star = 0;
  int32_t Index = 0;
  int32_t CurStar = 0;
  std::vector<int32_t> TotalBuffs;
  std::vector<int32_t> Buffs;
};
struct EndlessTowerRaid : Object {
  static constexpr std::string_view kTypeName = "EndlessTower.EndlessTowerRaid";
  struct LevelInfo : Object {
    static constexpr std::string_view kTypeName = "EndlessTower.EndlessTowerRaid.LevelInfo";
    int32_t Level = 0;
    int32_t Stage = 0;
    std::shared_ptr<RewardList> Rewards;  // the very list of the level it was copied from
    int32_t BuffPos = 0;                  // set by scripts
    std::shared_ptr<BuffList> Buffs = std::make_shared<BuffList>();
  };
  int32_t DataCount = 0;
  int32_t MaxLevel = 0;
  std::shared_ptr<LevelInfo> LevelData;
};
struct WipeBuff : Object {
  static constexpr std::string_view kTypeName = "EndlessTower.WipeBuff";
  WipeBuff() = default;
  WipeBuff(int32_t type_, int32_t num_) : type(type_), num(num_) {}
  int32_t type = 0;
  int32_t num = 0;
  // {"type":type,"num":num}.
  [[nodiscard]] std::string Serialize() const;
};
using WipeBuffList = std::vector<std::shared_ptr<WipeBuff>>;
struct EndlessTowerWipe : Object {
  static constexpr std::string_view kTypeName = "EndlessTower.EndlessTowerWipe";
  std::shared_ptr<RewardList> Rewards;
  // Four entries each, one per EndlessTowerBuffType; the choose lists carry the player's choice.
  std::shared_ptr<WipeBuffList> Buffs3, Buffs6, Buffs9;
  std::shared_ptr<WipeBuffList> Buffs3choose, Buffs6choose, Buffs9choose;
  int32_t starnum = 0;
};
struct EndlessTowerData : Object {
  static constexpr std::string_view kTypeName = "EndlessTower.EndlessTowerData";
  std::shared_ptr<EndlessTowerInfo> EndlessTowerInfoData;
  std::shared_ptr<EndlessTowerAttack> EndlessTowerAttackData;
  std::shared_ptr<std::vector<std::shared_ptr<EndlessTowerRaid>>> EndlessTowerRaidDatas =
      std::make_shared<std::vector<std::shared_ptr<EndlessTowerRaid>>>();
  std::vector<EndlessTowerBuff> EndlessTowerBUffs;
  std::shared_ptr<EndlessTowerWipe> WipeDatas = std::make_shared<EndlessTowerWipe>();
  // The current level's dungeon, 0 without a current level.
  [[nodiscard]] int32_t CurBattleId() const {
    return EndlessTowerInfoData && EndlessTowerInfoData->CurLevelData ? EndlessTowerInfoData->CurLevelData->BattleId : 0;
  }
};
}  // namespace EndlessTower

namespace SuperGiantChallenge {
// The challenge giant and the player's standing, from the info reply (215). Of two reward
// brackets or two damage rewards with one id the first is kept and the second logged.
struct GiantInfo : Object {
  static constexpr std::string_view kTypeName = "SuperGiantChallenge.GiantInfo";
  GiantInfo() = default;
  explicit GiantInfo(const gorun::protobuf::GSS2CGetBrennorGorunInfo& message);
  int32_t State = 0;  // 1: present
  int32_t BossId = 0;
  int32_t Hp = 0;     // life left in the current bar
  int32_t HpNum = 0;  // full bars left after the current one
  std::vector<int32_t> Buffs;  // states the challenge gives the player's heroes
  int32_t CurTimes = 0;
  int32_t MaxTimes = 0;
  int32_t TotleDamage = 0;
  int32_t RankPos = 0;
  int32_t HistoryDamageSingle = 0;
  int32_t DamageReward = 0;  // bit i: the reward of Sequence i + 1 is claimed
  int32_t RankReward = 0;
  int32_t RemainSecend = 0;
  int32_t TotalHPNum = 0;
  int32_t PerTotalHp = 0;
  std::map<int32_t, std::shared_ptr<DataBase::rankone_LocalDataTable>> RankoneData;  // by ID
  std::map<int32_t, std::shared_ptr<DataBase::single_LocalDataTable>> SingleData;    // by Sequence
  // The share of the whole life left, in percent, in single precision.
  [[nodiscard]] float LifeLeftPercent() const;
  // LifeLeftPercent with two decimals and "%".
  [[nodiscard]] std::string LifeLeftText() const;
  // Whether the damage reward of that sequence (from 1) is claimed.
  [[nodiscard]] bool IsDamageRewardClaimed(int32_t sequence) const;
};
struct StartGiantInfo : Object {
  static constexpr std::string_view kTypeName = "SuperGiantChallenge.StartGiantInfo";
  StartGiantInfo() = default;
  explicit StartGiantInfo(const gorun::protobuf::GSS2CStartBrennorGorun& message);
  int32_t Result = 0;
  int32_t RandSeed = 0;
  int32_t DungeonId = 0;
};
struct FinishGiantInfo : Object {
  static constexpr std::string_view kTypeName = "SuperGiantChallenge.FinishGiantInfo";
  FinishGiantInfo() = default;
  explicit FinishGiantInfo(const gorun::protobuf::GSS2CFinishBrennorGorun& message);
  int32_t Result = 0;
  int32_t RandSeed = 0;
  int32_t Damage = 0;  // of this fight
  int32_t RankPos = 0;
  int32_t TotalDamage = 0;
  std::vector<gorun::protobuf::RewardInfo> mRewards;
  // A new list on every call, one Reward per record in order.
  [[nodiscard]] std::vector<Reward> Rewards() const;
};
struct GetGiantReward : Object {
  static constexpr std::string_view kTypeName = "SuperGiantChallenge.GetGiantReward";
  GetGiantReward() = default;
  explicit GetGiantReward(const gorun::protobuf::GSS2CGetBrennorGorunReward& message);
  int32_t Result = 0;
  int32_t Type = 0;
  int32_t Value = 0;  // the Sequence claimed
  std::vector<gorun::protobuf::RewardInfo> Rewards;
};
struct GetGiantRank : Object {
  static constexpr std::string_view kTypeName = "SuperGiantChallenge.GetGiantRank";
  GetGiantRank() = default;
  explicit GetGiantRank(const gorun::protobuf::GSS2CGetBrennorGorunRank& message);
  std::vector<gorun::protobuf::BrennorGorunRank> Ranks;
};
// The hand-over to the challenge state: the cache's GiantInfo and the start reply, the same
// objects.
struct SuperGiantChallengeData : Object {
  static constexpr std::string_view kTypeName = "SuperGiantChallenge.SuperGiantChallengeData";
  SuperGiantChallengeData() = default;
  SuperGiantChallengeData(std::shared_ptr<GiantInfo> giantInfo, std::shared_ptr<StartGiantInfo> startGiantInfo)
      : GiantInfoData(std::move(giantInfo)), StartGiantInfoData(std::move(startGiantInfo)) {}
  std::shared_ptr<GiantInfo> GiantInfoData = std::make_shared<GiantInfo>();
  std::shared_ptr<StartGiantInfo> StartGiantInfoData = std::make_shared<StartGiantInfo>();
};
}  // namespace SuperGiantChallenge

}  // namespace yarv
