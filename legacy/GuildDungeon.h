#pragma once
// Guild dungeons, the guild shop and guild skills of the older guild protocol. No handler reads
// a guild-dungeon or guild-shop record: scripts read them from packet bytes and a running offset
// (layout::Read<R>(data, offset), listed in LegacyRecords::All()). The three skill handlers read
// GuildSkill records; their results are GuildSystem::Result.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "heroes/Card.h"
#include "legacy/GuildSystem.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "modes/DungeonStarCondition.h"
#include "session/Reward.h"
#include "session/Shop.h"

namespace yarv {

// Holder of the guild-dungeon records; no state of its own.
class GuildDungeon {
 public:
  static constexpr std::string_view kTypeName = "GuildDungeon";
  enum class BossStatus : int32_t { BS_Died = 0, BS_Live = 1 };

  // A group of dungeons (10 bytes and the two texts).
  struct GuildDungeonGroup {
    int32_t GroupID = 0;
    int32_t LimitGuildLevel = 0;
    std::string GroupName;
    std::string Icon;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildDungeonGroup, GroupID),
        ENGINE_LUA_FIELD(GuildDungeonGroup, LimitGuildLevel),
        ENGINE_LUA_FIELD(GuildDungeonGroup, GroupName),
        ENGINE_LUA_FIELD(GuildDungeonGroup, Icon));
  };
  // A dungeon of a group at a glance (9 bytes).
  struct GuildDungeonPreviewInfo {
    int32_t DungeonID = 0;
    float BossHPRedio = 0;
    bool IsKilled = false;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildDungeonPreviewInfo, DungeonID),
        ENGINE_LUA_FIELD(GuildDungeonPreviewInfo, BossHPRedio),
        ENGINE_LUA_FIELD(GuildDungeonPreviewInfo, IsKilled));
  };
  // One row of a damage ranking (13 bytes and the name).
  struct HurtRankInfo {
    int32_t Ranking = 0;
    int32_t Hurt = 0;
    int32_t HeadIcon = 0;
    std::string Name;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(HurtRankInfo, Ranking),
        ENGINE_LUA_FIELD(HurtRankInfo, Hurt),
        ENGINE_LUA_FIELD(HurtRankInfo, HeadIcon),
        ENGINE_LUA_FIELD(HurtRankInfo, Name));
  };
  // A guild that passed a group (15 bytes and the three texts).
  struct GroupPassInfo {
    int32_t HeadIcon = 0;
    int32_t GuildLevel = 0;
    int32_t PassTime = 0;
    std::string PresidentName;
    std::string GuildName;
    std::string GroupName;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GroupPassInfo, HeadIcon),
        ENGINE_LUA_FIELD(GroupPassInfo, GuildLevel),
        ENGINE_LUA_FIELD(GroupPassInfo, PassTime),
        ENGINE_LUA_FIELD(GroupPassInfo, PresidentName),
        ENGINE_LUA_FIELD(GroupPassInfo, GuildName),
        ENGINE_LUA_FIELD(GroupPassInfo, GroupName));
  };
  // One pass reward of a group (5 bytes). RewardInfo is not in the body and stays unset.
  struct GroupPassRewardDetail {
    int32_t ID = 0;
    bool IsCanCliam = false;
    Reward RewardInfo;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GroupPassRewardDetail, ID),
        ENGINE_LUA_FIELD(GroupPassRewardDetail, IsCanCliam));
  };
  // One dungeon in detail: 13 bytes and 4 per MVP hero and per boss. PassCondition stays empty.
  struct GuildDungeonInfo {
    int32_t DungeonID = 0;
    int32_t ChallengeNum = 0;
    int16_t AttributionUp = 0;
    std::vector<int32_t> MVPCardIDs;
    std::vector<int32_t> Bosses;
    Dungeon::StarConditionList PassCondition;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildDungeonInfo, DungeonID),
        ENGINE_LUA_FIELD(GuildDungeonInfo, ChallengeNum),
        ENGINE_LUA_FIELD(GuildDungeonInfo, AttributionUp),
        ENGINE_LUA_FIELD(GuildDungeonInfo, MVPCardIDs),
        ENGINE_LUA_FIELD(GuildDungeonInfo, Bosses));
  };
  // The outcome of a guild-dungeon fight: 21 bytes and 18 per hero. Rewards stays empty.
  struct GuildDungeonSettlement {
    int32_t TotalKilledHP = 0;
    float BossHurtRatio = 0;
    float BossHPRatio = 0;
    int32_t RewardContribution = 0;
    std::vector<Card::MetaData> CardSimpleInfo;
    std::vector<Reward> Rewards;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(GuildDungeonSettlement, TotalKilledHP),
        ENGINE_LUA_FIELD(GuildDungeonSettlement, BossHurtRatio),
        ENGINE_LUA_FIELD(GuildDungeonSettlement, BossHPRatio),
        ENGINE_LUA_FIELD(GuildDungeonSettlement, RewardContribution));
  };
};

// Holder of the guild-shop records; no state of its own.
class GuildShop {
 public:
  static constexpr std::string_view kTypeName = "GuildShop";
  // One good (5 bytes). Price and Reward are not in the body and stay unset.
  struct Commodity {
    // "{reward} （价格：{price}）（已卖完|可买） （限制等级：{LevelLimitation}）".
    [[nodiscard]] std::string ToString() const;
    bool Soldout = false;
    int32_t LevelLimitation = 0;
    struct Reward Price;
    struct Reward Reward;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(Commodity, Soldout),
        ENGINE_LUA_FIELD(Commodity, LevelLimitation));
  };
  // The shop: 18 bytes, 4 per refresh time, 5 per good. RefreshCost stays unset.
  struct Info {
    Shop::Type Type = Shop::Type::T_Unknown;
    int32_t RefreshCount = 0;
    int32_t OwnValue = 0;
    int32_t RemainFreeRefreshCount = 0;
    std::vector<int32_t> RefreshTime;
    std::vector<Commodity> Commodities;
    Reward RefreshCost;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(Info, Type),
        ENGINE_LUA_FIELD(Info, RefreshCount),
        ENGINE_LUA_FIELD(Info, OwnValue),
        ENGINE_LUA_FIELD(Info, RemainFreeRefreshCount),
        ENGINE_LUA_FIELD(Info, RefreshTime),
        ENGINE_LUA_FIELD(Info, Commodities));
  };
};

// One guild skill: 25 bytes (the description length an int16), then the name and the description.
// Costs stays empty.
struct GuildSkill {
  static constexpr std::string_view kTypeName = "GuildSkill";
  enum class GuildSkillType : int32_t {
    GST_Unknown = -1,
    GST_GuildSkill = 0,
    GST_GuildMemberSkill = 1,
    GST_Count = 2,
  };
  int32_t SkillID = 0;
  int32_t Level = 0;
  int32_t LevelMax = 0;
  int32_t Icon = 0;
  int32_t UnlockLevel = 0;
  GuildSkillType Type = GuildSkillType::GST_Unknown;
  std::string Name;
  std::string Desc;
  std::vector<Reward> Costs;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(GuildSkill, SkillID),
      ENGINE_LUA_FIELD(GuildSkill, Level),
      ENGINE_LUA_FIELD(GuildSkill, LevelMax),
      ENGINE_LUA_FIELD(GuildSkill, Icon),
      ENGINE_LUA_FIELD(GuildSkill, UnlockLevel),
      ENGINE_LUA_FIELD(GuildSkill, Type),
      ENGINE_LUA_FIELD(GuildSkill, Name),
      ENGINE_LUA_FIELD(GuildSkill, Desc));
};

namespace layout {

template <>
struct Of<GuildDungeon::GuildDungeonGroup> {
  using R = GuildDungeon::GuildDungeonGroup;
  static constexpr std::string_view kName = "GuildDungeon.GuildDungeonGroup";
  using Fields = Seq<Int32<&R::GroupID>, Int32<&R::LimitGuildLevel>, Byte<S0>, Byte<S1>, Str<&R::GroupName, S0>,
                     Str<&R::Icon, S1>>;
};
template <>
struct Of<GuildDungeon::GuildDungeonPreviewInfo> {
  using R = GuildDungeon::GuildDungeonPreviewInfo;
  static constexpr std::string_view kName = "GuildDungeon.GuildDungeonPreviewInfo";
  using Fields = Seq<Int32<&R::DungeonID>, Float<&R::BossHPRedio>, FlagNonZero<&R::IsKilled>>;
};
template <>
struct Of<GuildDungeon::HurtRankInfo> {
  using R = GuildDungeon::HurtRankInfo;
  static constexpr std::string_view kName = "GuildDungeon.HurtRankInfo";
  using Fields = Seq<Int32<&R::Ranking>, Int32<&R::Hurt>, Int32<&R::HeadIcon>, Str8<&R::Name>>;
};
template <>
struct Of<GuildDungeon::GroupPassInfo> {
  using R = GuildDungeon::GroupPassInfo;
  static constexpr std::string_view kName = "GuildDungeon.GroupPassInfo";
  using Fields = Seq<Int32<&R::HeadIcon>, Int32<&R::GuildLevel>, Int32<&R::PassTime>, Byte<S0>, Byte<S1>, Byte<S2>,
                     Str<&R::PresidentName, S0>, Str<&R::GuildName, S1>, Str<&R::GroupName, S2>>;
};
template <>
struct Of<GuildDungeon::GroupPassRewardDetail> {
  using R = GuildDungeon::GroupPassRewardDetail;
  static constexpr std::string_view kName = "GuildDungeon.GroupPassRewardDetail";
  using Fields = Seq<Int32<&R::ID>, FlagNonZero<&R::IsCanCliam>>;
};
template <>
struct Of<GuildDungeon::GuildDungeonInfo> {
  using R = GuildDungeon::GuildDungeonInfo;
  static constexpr std::string_view kName = "GuildDungeon.GuildDungeonInfo";
  using Fields = Seq<Int32<&R::DungeonID>, Int32<&R::ChallengeNum>, Int16<&R::AttributionUp>, Byte<S0>, Skip<1>,
                     Byte<S1>, List<&R::MVPCardIDs, S0>, List<&R::Bosses, S1>>;
};
template <>
struct Of<GuildDungeon::GuildDungeonSettlement> {
  using R = GuildDungeon::GuildDungeonSettlement;
  static constexpr std::string_view kName = "GuildDungeon.GuildDungeonSettlement";
  using Fields = Seq<Int32<&R::TotalKilledHP>, Float<&R::BossHurtRatio>, Float<&R::BossHPRatio>,
                     Int32<&R::RewardContribution>, Skip<1>, List32<&R::CardSimpleInfo>>;
};
template <>
struct Of<GuildShop::Commodity> {
  using R = GuildShop::Commodity;
  static constexpr std::string_view kName = "GuildShop.Commodity";
  using Fields = Seq<Flag<&R::Soldout>, Int32<&R::LevelLimitation>>;
};
template <>
struct Of<GuildShop::Info> {
  using R = GuildShop::Info;
  static constexpr std::string_view kName = "GuildShop.Info";
  using Fields = Seq<Byte<&R::Type>, Byte<S0>, Int32<&R::RefreshCount>, Int32<&R::OwnValue>, Int32<S1>,
                     Int32<&R::RemainFreeRefreshCount>, List<&R::RefreshTime, S0>, List<&R::Commodities, S1>>;
};
template <>
struct Of<GuildSkill> {
  using R = GuildSkill;
  static constexpr std::string_view kName = "GuildSkill";
  using Fields = Seq<Int32<&R::SkillID>, Int32<&R::Level>, Int32<&R::LevelMax>, Int32<&R::Icon>,
                     Int32<&R::UnlockLevel>, Byte<&R::Type>, Skip<1>, Byte<S0>, Int16<S1>, Str<&R::Name, S0>,
                     Str<&R::Desc, S1>>;
};

}  // namespace layout

namespace LegacyClient {

using namespace layout;

// result, guildHonours, guildSkillUpHonours, skillUpperLimitLevel, guildSkillPoint, guildSkills:
// the whole body for every result.
struct PGetGuildSkillInfo : LegacyHandler<"onGetGuildSkillInfo", GuildSystem::Result, int32_t, int32_t, int32_t,
                                          int32_t, std::vector<GuildSkill>> {
  using Fields = Seq<Byte<A0>, Int32<A1>, Int32<A2>, Int32<A3>, Int32<A4>, List32<A5>>;
};
struct PUpgrateGuildSkillUpperLimit : LegacyHandler<"onUpgrateGuildSkillUpperLimit", GuildSystem::Result> {
  using Fields = Seq<Byte<A0>>;
};
// result, skill (null unless R_Ok).
struct PUpgrateGuildSkill
    : LegacyHandler<"onUpgrateGuildSkill", GuildSystem::Result, std::shared_ptr<GuildSkill>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 1>, Rec<A1>>>;
};

// The rows of the three guild-skill handlers.
std::span<const LegacyHandlerRow> GuildSkillHandlers();

}  // namespace LegacyClient
}  // namespace yarv
