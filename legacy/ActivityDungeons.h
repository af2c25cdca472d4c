#pragma once
// The remaining replies of the older binary bodies: activity dungeons (chests of dungeon
// groups, first-clear rewards, bought resources), the old endless tower (not the tower of
// modes/) and single notices.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fight/BattleData.h"
#include "fight/DungeonType.h"
#include "heroes/Card.h"
#include "heroes/Item.h"
#include "heroes/Skill.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "legacy/LegacyLayoutKinds.h"
#include "legacy/ShopSystems.h"
#include "modes/DungeonRecords.h"
#include "net/SysError.h"
#include "net/messages/replies_c.pb.h"
#include "session/Reward.h"

namespace yarv {

class ActivityDungeon {
 public:
  static constexpr std::string_view kTypeName = "ActivityDungeon";
  // Which heroes an activity dungeon admits.
  enum class Type : int32_t { T_Normal = 0, T_StrengthOnly = 1, T_AgilityOnly = 2, T_IntellectOnly = 3 };
};

class ActivityDungeonExtraRewards {
 public:
  static constexpr std::string_view kTypeName = "ActivityDungeonExtraRewards";
  enum class ActivityDungeonFristRewardStatus : int32_t { ADFRS_CanNotGet = 0, ADFRS_CanGet = 1, ADFRS_Got = 2 };
  enum class Result : int32_t { R_Failed = 0, R_Ok = 1, R_Already = 2 };
  // One first-clear reward (6 bytes); Rewards stays empty.
  struct ActivityDungeonFirstReward {
    int32_t DungeonID = 0;
    ActivityDungeonFristRewardStatus Status = ActivityDungeonFristRewardStatus::ADFRS_CanNotGet;
    std::vector<Reward> Rewards;
  };
};

// The system whose loot an event reports.
enum class GameSystemType : int32_t {
  GST_CardDrawGold = 0,
  GST_CardDrawGems = 1,
  GST_EquipDrawGold = 2,
  GST_EquipDrawGems = 3,
};

template <>
struct layout::Of<ActivityDungeonExtraRewards::ActivityDungeonFirstReward> {
  using R = ActivityDungeonExtraRewards::ActivityDungeonFirstReward;
  static constexpr std::string_view kName = "ActivityDungeonExtraRewards.ActivityDungeonFirstReward";
  using Fields = Seq<Int32<&R::DungeonID>, Byte<&R::Status>, Skip<1>>;
};

// The handlers, named after their callback types (every result a SysError unless told).
namespace LegacyClient {

using namespace layout;
using LegacyCardList = std::vector<std::shared_ptr<Card>>;

// Activity dungeons.

// Reads nothing; raises with no argument.
struct PGetActivityDungeonTypeInfo : LegacyHandler<"onGetActivityDungeonTypeInfo"> {
  using Fields = Seq<>;
};
struct PGetActivityDungeons : LegacyHandler<"onGetActivityDungeons"> {
  using Fields = Seq<>;
};
// result, type.
struct PBuyActivityDungeonRes : LegacyHandler<"onBuyActivityDungeonRes", SysError, ResShop::Type> {
  using Fields = Seq<Byte<A0>, Byte<A1>>;
};
// type, groupID, infos (every chest's reward list empty).
struct PGetDungeonBoxRewardInfo : LegacyHandler<"onGetDungeonBoxRewardInfo", Dungeon::Type, int32_t,
                                                std::vector<Dungeon::BoxReward>> {
  using Fields = Seq<Byte<A0>, Int32<A1>, List8<A2>>;
};
// result, type, groupID, dungeonID, rewards: never raised.
struct PGetDungeonBoxReward : LegacyHandler<"onGetDungeonBoxReward", Dungeon::BoxReward::Result, Dungeon::Type,
                                            int32_t, int32_t, std::vector<Reward>> {
  using Fields = Empty;
};
// activityID, rewards.
struct PGetActivityDungeonFirstRewardInfo
    : LegacyHandler<"onGetActivityDungeonFirstRewardInfo", int32_t,
                    std::vector<ActivityDungeonExtraRewards::ActivityDungeonFirstReward>> {
  using Fields = Seq<Int32<A0>, List8<A1>>;
};
// result, activityID, dungeonID, rewards: the byte at offset 2 is read and dropped, and the
// event is never raised.
struct PGetActivityDungeonFirstReward
    : LegacyHandler<"onGetActivityDungeonFirstReward", ActivityDungeonExtraRewards::Result, int32_t, int32_t,
                    std::vector<Reward>> {
  using Fields = Seq<Skip<1>>;
  static void Raise(Client&, const Args&) {}
};

// The old endless tower.

// cards (always empty; an int32 is read and dropped).
struct PGetEndlessTowerCards : LegacyHandler<"onGetEndlessTowerCards", LegacyCardList> {
  using Fields = Seq<Skip<4>>;
};
// result, mDungeonID, mTimeLimitation, CanJumpFloor, JumpCostGem, battleData: the dungeon data
// only for result 0 (the battle data reads nothing); otherwise four zeros and no battle data.
struct PStartEndlessTowerDungeon
    : LegacyHandler<"onStartEndlessTowerDungeon", SysError, int32_t, int32_t, int32_t, int32_t,
                    std::shared_ptr<ClientCore::BattleData>> {
  using Fields = Seq<Byte<A0>, When<Eq<A0, 0>, Int32<A1>, Int32<A2>, Int32<A3>, Int32<A4>, New<A5>>>;
};
// result, win, awardGold, canAwardBox, boxGold, boxCoin, rewards (always empty): the chest's
// numbers and a dropped int32 only when the chest flag is 1.
struct PFinishEndlessTowerDungeon
    : LegacyHandler<"onFinishEndlessTowerDungeon", SysError, bool, int32_t, bool, int32_t, int32_t,
                    std::vector<Reward>> {
  using Fields = Seq<Byte<A0>, Flag<A1>, Int32<A2>, Flag<A3>, When<Eq<A3, 1>, Int32<A4>, Int32<A5>, Skip<4>>>;
};
// result, cards (always empty), Skills by id (a later skill of an id replacing the earlier);
// an int32 behind the result is dropped.
struct PEndlessTowerChangeMember : LegacyHandler<"onEndlessTowerChangeMember", SysError, LegacyCardList,
                                                 std::map<int32_t, Skill>> {
  using Fields = Seq<Byte<A0>, Skip<4>, Int32<S0>, Dict<A2, S0, &Skill::ID>>;
};
// result, gold, coin, rewardList: never raised.
struct PLeaveEndlessTower
    : LegacyHandler<"onLeaveEndlessTower", SysError, int32_t, int32_t, std::vector<Reward>> {
  using Fields = Empty;
};
// result, price, num, maxnum.
struct PBuyEndlessTowerChallengeNum
    : LegacyHandler<"onBuyEndlessTowerChallengeNum", SysError, int32_t, int32_t, int32_t> {
  using Fields = Seq<Byte<A0>, Int32<A1>, Int32<A2>, Int32<A3>>;
};
// flag, 0 to 255.
struct PEndlessTowerReconnect : LegacyHandler<"onEndlessTowerReconnect", int32_t> {
  using Fields = Seq<Byte<A0>>;
};
// ok: reads nothing, always true.
struct PSendEndlessTowerHeroLife : LegacyHandler<"onSendEndlessTowerHeroLife", bool> {
  using Fields = Seq<Put<A0, 1>>;
};
// dungeonID.
struct PRequestActivityTowerDungeon : LegacyHandler<"onRequestActivityTowerDungeon", int32_t> {
  using Fields = Seq<Int32<A0>>;
};

// Notices and single replies.

// The empty GSS2CNotifyNewMail from offset 2 to the end; no event.
struct PNotifyNewMail : LegacyHandler<"onNotifyNewMail"> {
  using Fields = Seq<Message<kDiscard, gorun::protobuf::GSS2CNotifyNewMail>>;
  static void Raise(Client&, const Args&) {}
};
// cards, always empty: the names in the body are read and dropped.
struct PGetCardPushes : LegacyHandler<"onGetCardPushes", std::map<std::string, std::shared_ptr<Card>>> {
  using Fields = Seq<Byte<S0>, DropTexts32<S0>>;
};
// No event: read nothing.
struct PReceiveVitality : LegacyHandler<"onReceiveVitality"> {
  using Fields = Empty;
};
struct PBatchReceiveVitality : LegacyHandler<"onBatchReceiveVitality"> {
  using Fields = Empty;
};
// IDList, the completed tutorial step ids in body order.
struct PGetCompleteGuideID : LegacyHandler<"onGetCompleteGuideID", std::vector<int32_t>> {
  using Fields = Seq<List32<A0>>;
};
// systemType, rewards: never raised.
struct PGetSystemLoot : LegacyHandler<"onGetSystemLoot", GameSystemType, std::vector<Reward>> {
  using Fields = Empty;
};
struct PBroadcastTurntableRecord : LegacyHandler<"onBroadcastTurntableRecord", std::string> {
  using Fields = Seq<Str32<A0>>;
};
// data, length: a copy of the int16 length's bytes from offset 4 (its event is
// "OnDataTypeEncodeReveiced"). A negative length, or one past the message, is the read failure.
struct PDataTypeEncodeReceived
    : LegacyHandler<"onDataTypeEncodeReveive", std::vector<uint8_t>, int32_t> {
  using Fields = Seq<Int16<A1>, Bytes<A0, A1>>;
};
// itemType, itemID, rewards: never raised. The bag cache follows the hero events'
// OnGetItemExchangeInfo (heroes/HeroClient.h), which this reply does not raise either.
struct PGetItemExchangeInfo
    : LegacyHandler<"onGetItemExchangeInfo", Item::Type, int32_t, std::vector<Reward>> {
  using Fields = Empty;
};
// result, rewards: never raised.
struct PItemExchange : LegacyHandler<"onItemExchange", SysError, std::vector<Reward>> {
  using Fields = Empty;
};

// The rows of the 26 handlers.
std::span<const LegacyHandlerRow> ActivityDungeonHandlers();

}  // namespace LegacyClient
}  // namespace yarv
