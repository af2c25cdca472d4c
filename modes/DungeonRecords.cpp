/*
 * Builds the dungeon records from two kinds of source and renders some of them as text. Protobuf
 * constructors copy the message fields and convert nested lists; ByteReader constructors read a
 * binary record field by field inside ReadWholeRecord. The span constructors delegate to
 * ReadRecordAt, handing it the caller's offset by reference. In the binary readers the order and
 * width of the reads and skips are the format: moving or dropping one shifts every field after it.
 * The two sources do not fill the same fields of a record.
 */
#include "modes/DungeonRecords.h"

#include <string>
#include <utility>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "modes/DungeonSet.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"

namespace yarv::Dungeon {

YARV_REGISTER_TYPE(MetaData);
YARV_REGISTER_TYPE(Detail);
YARV_REGISTER_TYPE(DungeonChallengNum);
YARV_REGISTER_TYPE(StarReward);
YARV_REGISTER_TYPE(DungeonClientStarRewardInfo);
YARV_REGISTER_TYPE(BoxReward);
YARV_REGISTER_TYPE(Settlement);
YARV_REGISTER_TYPE(Loot);
YARV_REGISTER_TYPE(Monster);

namespace {

// Every reward is followed by ", ", the last one too: head "3" with rewards A and B, already
// claimed, gives "3 - [A, B, ] - 已领取". No rewards gives "3 - [] - " and the status word.
std::string RewardListText(std::string head, const std::vector<Reward>& rewards, bool isGot) {
  head += " - [";
  for (const auto& r : rewards) head += r.ToString() + ", ";
  head += "] - ";
  head += isGot ? "已领取" : "未领取";
  return head;
}

}  // namespace

// A negative current count is stored as 0, so -1 becomes 0 and 2 stays 2; the maximum is taken as
// it comes.
MetaData::MetaData(const gorun::protobuf::DungeonInfo& info)
    : ID(info.id()),
      CurChallengeNum(info.cur_challenge_num() < 0 ? 0 : info.cur_challenge_num()),
      MaxChallengeNum(info.max_challenge_num()),
      CanChallenge(info.can_challenge()),
      DungeonType(static_cast<Type>(info.type())),
      Star(info.star()),
      IsPassed(info.passed()),
      FirstReward(info.first_reward()) {
  // Each id becomes text with a fixed ",0" behind it, for example 1001 becomes "1001,0".
  for (int32_t id : info.exdrops()) ExDrops.push_back(std::to_string(id) + ",0");
}

std::string MetaData::ToString() const {
  YARV_HOTFIX_AS(std::string, "Dungeon.MetaData.ToString", this);
  auto* set = DungeonSet::Instance();
  // The name lives in the registry, not in this record, so without a registry the type name stands
  // in for it.
  if (!set) return std::string(kTypeName);
  return set->getDungeon(ID)->Name + "(" + (CanChallenge ? "开启" : "未开启") + ")";
}

// Fills Rewards and StarConditions from the message; a count below 1 is stored as 0.
Detail::Detail(const gorun::protobuf::GSS2CGetDungeonInfo& info)
    : ID(info.dungeon_id()),
      Star(info.star()),
      Vitality(info.vitality()),
      ChallengeNum(info.cur_challenge_num() < 1 ? 0 : info.cur_challenge_num()),
      MaxChallengeNum(info.max_challenge_num()),
      CanChallenge(info.can_challenge()),
      Experience(info.exp()),
      CardExperience(info.card_exp()),
      Gold(info.gold()),
      Honours(info.honour()) {
  for (const auto& r : info.rewards()) Rewards.emplace_back(r);
  for (const auto& c : info.conds()) StarConditions.emplace_back(c);
}

// Fills the raid item fields and Monsters, but leaves Rewards and StarConditions empty.
Detail::Detail(ByteReader& reader) {
  ReadWholeRecord(reader, kTypeName, [this](ByteReader& r) {
    ID = r.ReadInt32();
    Star = r.ReadByte();
    // Star takes a single byte, and one more byte is passed over before the next int32.
    r.Skip(1);
    Vitality = r.ReadInt32();
    ChallengeNum = r.ReadInt32();
    MaxChallengeNum = r.ReadInt32();
    CanChallenge = r.ReadFlag();
    Experience = r.ReadInt32();
    CardExperience = r.ReadInt32();
    Gold = r.ReadInt32();
    Honours = r.ReadInt32();
    RaidsItemID = r.ReadInt32();
    RaidsItemNumOwned = r.ReadInt32();
    // The count stands ahead of 8 skipped bytes and the ids come after them, so it has to be read
    // first and kept. A count of 0 or less adds no monsters.
    const int32_t n = r.ReadInt32();
    r.Skip(8);
    for (int32_t i = 0; i < n; ++i) Monsters.push_back(r.ReadInt32());
  });
}
Detail::Detail(std::span<const uint8_t> data, int32_t& offset) : Detail(ReadRecordAt<Detail>(data, offset)) {}

DungeonChallengNum::DungeonChallengNum(const gorun::protobuf::DungeonChallengeNumInfo& info)
    : curChallengeTimes(info.cur_challenge_num()),
      maxChallengeTimes(info.max_challenge_num()),
      dungeonId(info.dungeon_id()),
      canChallenge(info.can_challenge()) {}

StarReward::StarReward(const gorun::protobuf::StarReward& info) : Star(info.star()), IsGot(info.has_got()) {
  for (const auto& r : info.rewards()) Rewards.emplace_back(r);
}

// Rewards is not read here, so ToString shows an empty list for a record built this way.
StarReward::StarReward(ByteReader& reader) {
  ReadWholeRecord(reader, kTypeName, [this](ByteReader& r) {
    Star = r.ReadInt32();
    r.Skip(4);
    IsGot = r.ReadFlag();
  });
}
StarReward::StarReward(std::span<const uint8_t> data, int32_t& offset) : StarReward(ReadRecordAt<StarReward>(data, offset)) {}

std::string StarReward::ToString() const {
  YARV_HOTFIX_AS(std::string, "Dungeon.StarReward.ToString", this);
  return RewardListText(std::to_string(Star), Rewards, IsGot);
}

DungeonClientStarRewardInfo::DungeonClientStarRewardInfo(const gorun::protobuf::DungeonStarRewardInfo& info)
    : dungeon_type(info.dungeon_type()), group_id(info.group_id()), cur_star(info.cur_star()), max_star(info.max_star()) {
  // Each entry gets its own shared_ptr, so a holder of one reward can keep it after this record is
  // gone.
  for (const auto& s : info.star_rewards()) star_rewards.push_back(std::make_shared<StarReward>(s));
}

BoxReward::BoxReward(ByteReader& reader) {
  ReadWholeRecord(reader, kTypeName, [this](ByteReader& r) {
    DungeonID = r.ReadInt32();
    IsGot = r.ReadByte() != 0;
    r.Skip(1);
  });
}
BoxReward::BoxReward(std::span<const uint8_t> data, int32_t& offset) : BoxReward(ReadRecordAt<BoxReward>(data, offset)) {}

std::string BoxReward::ToString() const {
  YARV_HOTFIX_AS(std::string, "Dungeon.BoxReward.ToString", this);
  return RewardListText(std::to_string(DungeonID), Rewards, IsGot);
}

Settlement::Settlement(ByteReader& reader) {
  ReadWholeRecord(reader, kTypeName, [this](ByteReader& r) {
    // The order of this list is the order in the data: nine int32 values in a row. Re-sorting the
    // names would put values into the wrong members without any error.
    for (int32_t* f : {&Experience, &CardExperience, &Gold, &Honours, &CurSeasonPoint, &CurSeasonPointChange, &CurGroup,
                       &PointToNextGroup, &PlayerLevelUpNum})
      *f = r.ReadInt32();
    PlayerBeginExpPercent = r.ReadFloat();
    PlayerEndExpPercent = r.ReadFloat();
    r.Skip(4);
    const int32_t n = r.ReadInt32();
    r.Skip(1);
    // Each entry is constructed from the same reader and takes its own bytes from it, so entry i +
    // 1 starts where entry i stopped.
    for (int32_t i = 0; i < n; ++i) CardExpInfo.emplace_back(r);
  });
}
Settlement::Settlement(std::span<const uint8_t> data, int32_t& offset) : Settlement(ReadRecordAt<Settlement>(data, offset)) {}

Loot::Loot(ByteReader& reader) {
  ReadWholeRecord(reader, kTypeName, [this](ByteReader& r) {
    LootType = static_cast<Item::Type>(r.ReadInt32());
    ID = r.ReadInt32();
  });
}
Loot::Loot(std::span<const uint8_t> data, int32_t& offset) : Loot(ReadRecordAt<Loot>(data, offset)) {}

Monster::Monster(const ActorDataMap& monsters, ByteReader& reader) {
  int32_t key = 0;
  // The lambda only brings out the key; the lookup waits until the record has been read.
  ReadWholeRecord(reader, kTypeName, [&key](ByteReader& r) {
    key = r.ReadInt32();
    r.Skip(1);
  });
  // An unknown key is no error: Card just keeps its default value.
  if (auto it = monsters.find(key); it != monsters.end()) Card = it->second;
}
// The actor map goes along as an extra argument, because the record holds only a key and cannot be
// completed without it.
Monster::Monster(const ActorDataMap& monsters, std::span<const uint8_t> data, int32_t& offset)
    : Monster(ReadRecordAt<Monster>(data, offset, monsters)) {}

}  // namespace yarv::Dungeon
