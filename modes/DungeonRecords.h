#pragma once
// The player's dungeon state as the server's dungeon replies give it, and the records of the
// older hand-packed byte protocol. Every packed record has a constructor from a ByteReader and
// one from (data, offset); each reads its whole layout or fails with ByteReadError naming the
// record, leaving the reader (the offset) where it was.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "containers/ByteRecord.h"
#include "core/Value.h"
#include "fight/ActorData.h"
#include "fight/DungeonType.h"
#include "heroes/Card.h"
#include "heroes/Item.h"
#include "modes/DungeonStarCondition.h"
#include "session/Reward.h"

namespace gorun::protobuf {
class DungeonInfo;
class GSS2CGetDungeonInfo;
class DungeonChallengeNumInfo;
class DungeonStarRewardInfo;
class StarReward;
}  // namespace gorun::protobuf

namespace yarv::Dungeon {

using ActorDataMap = std::map<int32_t, std::shared_ptr<ActorData>>;

// One dungeon of a dungeon list.
struct MetaData : Object {
  static constexpr std::string_view kTypeName = "Dungeon.MetaData";
  MetaData() = default;
  // A negative cur_challenge_num is stored as 0; each exDrops id n becomes the entry "n,0".
  explicit MetaData(const gorun::protobuf::DungeonInfo& info);
  // "{name}(开启)" or "{name}(未开启)" with the registry's name of the dungeon (empty for an id it
  // does not hold); the type name when no registry exists.
  std::string ToString() const;

  int32_t ID = 0;
  int32_t CurChallengeNum = 0;
  int32_t MaxChallengeNum = 0;
  bool CanChallenge = false;
  Type DungeonType = Type::T_Normal;
  int32_t Star = 0;  // mask of the star conditions met (bit i: condition i)
  bool IsPassed = false;
  bool FirstReward = false;  // the first-clear reward has been granted
  std::vector<std::string> ExDrops;
};

// The detail of the dungeon opened last.
struct Detail : Object {
  static constexpr std::string_view kTypeName = "Dungeon.Detail";
  Detail() = default;
  // A cur_challenge_num below 1 is stored as 0; conditions keep only their type; star and first
  // rewards are not read.
  explicit Detail(const gorun::protobuf::GSS2CGetDungeonInfo& info);
  // ID int32, Star byte, one byte ignored, Vitality, ChallengeNum, MaxChallengeNum int32,
  // CanChallenge byte (exactly 1), Experience, CardExperience, Gold, Honours, RaidsItemID,
  // RaidsItemNumOwned int32, monster count n int32, two int32 ignored, n monster ids int32.
  explicit Detail(ByteReader& reader);
  Detail(std::span<const uint8_t> data, int32_t& offset);

  int32_t ID = 0;
  int32_t Star = 0;  // the star value as the server sends it
  int32_t Vitality = 0;
  int32_t ChallengeNum = 0;
  int32_t MaxChallengeNum = 0;
  bool CanChallenge = false;
  int32_t Experience = 0;
  int32_t CardExperience = 0;
  int32_t Gold = 0;
  int32_t Honours = 0;
  int32_t RaidsItemID = 0;  // the sweep item
  int32_t RaidsItemNumOwned = 0;
  std::vector<Reward> Rewards;
  std::vector<StarCondition> StarConditions;
  std::vector<int32_t> Monsters;
};

// The challenge count of one dungeon, copied without clamping.
struct DungeonChallengNum : Object {
  static constexpr std::string_view kTypeName = "Dungeon.DungeonChallengNum";
  DungeonChallengNum() = default;
  explicit DungeonChallengNum(const gorun::protobuf::DungeonChallengeNumInfo& info);

  int32_t curChallengeTimes = 0;
  int32_t maxChallengeTimes = 0;
  int32_t dungeonId = 0;
  bool canChallenge = false;
};

// A star reward of a chapter: the star count that unlocks it.
struct StarReward : Object {
  static constexpr std::string_view kTypeName = "Dungeon.StarReward";
  StarReward() = default;
  explicit StarReward(const gorun::protobuf::StarReward& info);
  // Star int32, one int32 ignored, IsGot byte (exactly 1). Rewards stay empty.
  explicit StarReward(ByteReader& reader);
  StarReward(std::span<const uint8_t> data, int32_t& offset);
  // "{Star} - [r1, r2, ] - 已领取" (未领取 when not got).
  std::string ToString() const;

  int32_t Star = 0;
  bool IsGot = false;
  std::vector<Reward> Rewards;
};

// The star-reward state of one group of one dungeon type.
struct DungeonClientStarRewardInfo : Object {
  static constexpr std::string_view kTypeName = "Dungeon.DungeonClientStarRewardInfo";
  DungeonClientStarRewardInfo() = default;
  explicit DungeonClientStarRewardInfo(const gorun::protobuf::DungeonStarRewardInfo& info);

  int32_t dungeon_type = 0;
  int32_t group_id = 0;
  int32_t cur_star = 0;
  int32_t max_star = 0;
  std::vector<std::shared_ptr<StarReward>> star_rewards;
};

struct BoxReward : Object {
  static constexpr std::string_view kTypeName = "Dungeon.BoxReward";
  enum class Result : int32_t { R_Failed = 0, R_Ok = 1, R_Already = 2 };
  BoxReward() = default;
  // DungeonID int32, IsGot byte (not 0), one byte ignored. Rewards stay empty.
  explicit BoxReward(ByteReader& reader);
  BoxReward(std::span<const uint8_t> data, int32_t& offset);
  // "{DungeonID} - [r1, ] - 已领取" (未领取 when not got).
  std::string ToString() const;

  int32_t DungeonID = 0;
  bool IsGot = false;
  std::vector<Reward> Rewards;
};

// The result of a sweep.
struct Settlement : Object {
  static constexpr std::string_view kTypeName = "Dungeon.Settlement";
  Settlement() = default;
  // Nine int32 (Experience to PlayerLevelUpNum), two float32, one int32 ignored, count n int32,
  // one byte ignored, n hero experience records. Items and RewardLottery stay empty.
  explicit Settlement(ByteReader& reader);
  Settlement(std::span<const uint8_t> data, int32_t& offset);
  const std::vector<Reward>& RewardLottery() const { return LotteryReward; }

  int32_t Experience = 0;
  int32_t CardExperience = 0;
  int32_t Gold = 0;
  int32_t Honours = 0;
  int32_t CurSeasonPoint = 0;
  int32_t CurSeasonPointChange = 0;
  int32_t CurGroup = 0;
  int32_t PointToNextGroup = 0;
  int32_t PlayerLevelUpNum = 0;
  float PlayerBeginExpPercent = 0;
  float PlayerEndExpPercent = 0;
  std::vector<std::shared_ptr<Item>> Items;
  std::vector<Card::ExperienceInfo> CardExpInfo;
  std::vector<Reward> LotteryReward;
};

struct Loot : Object {
  static constexpr std::string_view kTypeName = "Dungeon.Loot";
  static constexpr size_t kSize = 8;
  Loot() = default;
  // Type int32, ID int32.
  explicit Loot(ByteReader& reader);
  Loot(std::span<const uint8_t> data, int32_t& offset);

  Item::Type LootType = Item::Type::IMT_Unknown;
  int32_t ID = 0;
};

// A monster's fight record, shared with the dictionary it came from.
struct Monster : Object {
  static constexpr std::string_view kTypeName = "Dungeon.Monster";
  static constexpr size_t kSize = 5;
  explicit Monster(std::shared_ptr<ActorData> card) : Card(std::move(card)) {}
  // Monster key int32, one byte ignored; Card is the dictionary's entry (none when missing).
  Monster(const ActorDataMap& monsters, ByteReader& reader);
  Monster(const ActorDataMap& monsters, std::span<const uint8_t> data, int32_t& offset);

  std::shared_ptr<ActorData> Card;
};

}  // namespace yarv::Dungeon
