// The id tables: every id names the class that travels under it, and the classes exist.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include <google/protobuf/descriptor.h>

#include "core/Text.h"
#include "net/ProtobufHelper.h"
#include "net/ProtocolIds.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class SchemaIdsTest : public testing::ClientTest {};

// Checks one table against its closing count row. `count` is the id of that row and `values` the
// number of rows with it included, so ids 0 to 4 without gaps give 4 and 5.
template <class E>
void CheckTable(std::string_view countName, int32_t count, std::size_t values) {
  const auto table = ProtocolIds::Table<E>();
  // Must stop here on a mismatch, since back() on an empty table is undefined. ASSERT leaves only
  // this helper, so the remaining tables are still checked.
  ASSERT_EQ(table.size(), values) << countName;
  EXPECT_EQ(table.back().name, countName);
  EXPECT_EQ(table.back().id, count);
  EXPECT_EQ(table.back().body, ProtocolBody::None);
  std::set<std::string_view> names;
  // The loop variable has to be a reference: Find is compared by address below, and a copy would
  // never match.
  for (const ProtocolEntry& e : table) {
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
    // Finding this very row by its id also proves that no two rows share an id.
    EXPECT_EQ(ProtocolIds::Find(static_cast<E>(e.id)), &e);
    // Parse gives an optional, and an empty one is unequal to any id, so an unknown name fails
    // here without a separate check.
    EXPECT_EQ(ProtocolIds::Parse<E>(e.name), static_cast<E>(e.id));
    const google::protobuf::Message* proto = ProtocolIds::Prototype(static_cast<E>(e.id));
    // Only Message rows have a class. The other body kinds must have neither a prototype nor a
    // class name, so a caller can rely on a null prototype for them.
    if (e.body == ProtocolBody::Message) {
      ASSERT_NE(proto, nullptr) << e.name;
      EXPECT_EQ(proto->GetDescriptor()->full_name(), e.message) << e.name;
      // A fresh message of the class decodes an empty body.
      std::unique_ptr<google::protobuf::Message> m(proto->New());
      EXPECT_TRUE(ProtobufHelper::DeSerialize({}, *m)) << e.name;
    } else {
      EXPECT_EQ(proto, nullptr) << e.name;
      EXPECT_TRUE(e.message.empty()) << e.name;
    }
  }
}

TEST_F(SchemaIdsTest, EveryTableRunsToItsCountWithExistingClasses) {
  CheckTable<CC2SProtocol>("CC2S_Count", 4, 5);
  CheckTable<CS2CProtocol>("CS2C_Count", 5, 6);
  // Ids 0 to 245 would fill 246 rows; 242 means that four numbers have no name. In the next table
  // 267 numbers and 260 rows leave seven.
  CheckTable<C2SProtocol>("C2S_Count", 245, 242);
  CheckTable<S2CProtocol>("S2C_Count", 266, 260);
  CheckTable<ChatC2SProtocol>("C2S_Count", 7, 8);
  CheckTable<ChatS2CProtocol>("S2C_Count", 7, 8);
  CheckTable<BSC2SProtocol>("BSC2S_Count", 13, 14);
  CheckTable<BSS2CProtocol>("BSS2C_Count", 16, 17);
  CheckTable<STC2SProtocol>("C2S_Count", 21, 22);
  CheckTable<STS2CProtocol>("S2C_Count", 34, 35);
}

// An expected row. `message` is the class name without its package and is empty when the id has no
// class.
struct BodyCase {
  std::string_view id;
  ProtocolBody body;
  std::string_view message;
};

// E has to be named by the caller, because the same id name occurs in several tables; C2S_Count,
// for one, closes three of them.
template <class E>
void CheckBodies(std::initializer_list<BodyCase> cases) {
  for (const BodyCase& c : cases) {
    const auto id = ProtocolIds::Parse<E>(c.id);
    // ASSERT guards the dereference below; a mistyped name ends this list but not the test.
    ASSERT_TRUE(id) << c.id;
    const ProtocolEntry* e = ProtocolIds::Find(*id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->body, c.body) << c.id;
    // The package is put in front of real names only: GSS2CKick becomes gorun.protobuf.GSS2CKick,
    // while an empty name stays empty.
    EXPECT_EQ(e->message, c.message.empty() ? "" : "gorun.protobuf." + std::string(c.message)) << c.id;
  }
}

TEST_F(SchemaIdsTest, IdsCarryTheirClassOrTheirExceptionalBody) {
  using B = ProtocolBody;
  // Concentrates on rows that cannot be worked out from the id's name: ids without a class, ids
  // whose class is named differently, such as FightingLogs and FightLogs, and two ids that share
  // GSC2SGetSurvivalBaseInfo.
  CheckBodies<C2SProtocol>({
      {"C2S_GetMailList", B::Message, "GSC2SGetMailList"},
      {"C2S_Ping", B::None, ""},
      {"C2S_Login", B::None, ""},
      {"C2S_GetEquipMasterInfo", B::Raw, ""},
      {"C2S_GetCardSkillUpgradeInfo", B::Raw, ""},
      {"C2S_GetSkillUpgradeInfo", B::Raw, ""},
      {"C2S_GetAchiDailyReward", B::Raw, ""},
      {"C2S_GetCardPushes", B::Empty, ""},
      {"C2S_GetActivityDungeonTypeInfo", B::Empty, ""},
      {"C2S_GetActivityDungeons", B::Raw, ""},
      {"C2S_CardCombine", B::Message, "GSC2SCardCombine"},  // what cardCombine builds (the same bytes)
      {"C2S_GetMainTeam", B::Message, "GSC2SGetMainTeam"},
      {"C2S_SetAvatar", B::Message, "GSC2SSetAvatar"},
      {"C2S_GetGuildWarFightingLogs", B::Message, "GSC2SGetGuildWarFightLogs"},
      {"C2S_GetVipInfos", B::Message, "GSC2SGetVipInfo"},
      {"C2S_GetSurvivalBaseInfoAtArenaUI", B::Message, "GSC2SGetSurvivalBaseInfo"},
      {"C2S_GetSurvivalBaseInfo", B::Message, "GSC2SGetSurvivalBaseInfo"},
      {"C2S_EquipmentBaqtizeSave", B::Message, "GSC2SEquipmentBaqtize"},
      {"C2S_SubpackageFinish", B::Message, "SubpackageRewardState"},
  });
  // Names are compared letter by letter. The id with GornTeam carries a class with GorunTeam and
  // the other way round, so bringing one spelling in line with the other breaks the lookup.
  CheckBodies<S2CProtocol>({
      {"S2C_Login", B::Message, "GSS2CLogin"},
      {"S2C_Kick", B::Message, "GSS2CKick"},
      {"S2C_DayChanged", B::NotRead, ""},
      {"S2C_NotifyGotRewards", B::NotRead, ""},
      {"S2C_NotifyFeatureOpened", B::Raw, ""},
      {"S2C_NotifyNewModuleOpened", B::Raw, ""},
      {"S2C_GetEquipMasterInfo", B::Raw, ""},
      {"S2C_GetSkillUpgradeInfo", B::Raw, ""},
      {"S2C_GetDungeonRefreshInfo", B::Raw, ""},
      {"S2C_RefreshDungeon", B::Raw, ""},
      {"S2C_SpecEquipUpgrade", B::Message, "GSS2CEquipUpgrade"},
      {"S2C_GetActivityInfo", B::NotRead, ""},
      {"S2C_GetGuildWarFightingLogs", B::Message, "GSS2CGetGuildWarFightLogs"},
      {"S2C_GetHomelandGornTeam", B::Message, "GSS2CGetHomelandGorunTeam"},
      {"S2C_SetHomelandGorunTeam", B::Message, "GSS2CSetHomelandGornTeam"},
      {"S2C_SetReadyState", B::Message, "GSS2CSetTeamCards"},
      {"S2C_GetVipInfos", B::Message, "GSS2CGetVipInfo"},
      {"S2C_FinishParkour", B::Message, "GSS2CFinishParkourMatch"},
      {"S2C_GetSurvivalBaseInfoAtArenaUI", B::Message, "GSS2CGetSurvivalBaseInfo"},
      {"S2C_EquipmentBaqtizeSave", B::Message, "GSS2CEquipmentBaqtize"},
      {"S2C_ActivityRedDotInfo", B::Message, "ActivityRedDot"},
      {"S2C_ActivityStatusChange", B::Message, "ActivityStatusChange"},
      {"S2C_SyncMultiExpInfo", B::Message, "MultiExpInfo"},
      {"S2C_SyncQTEPerfectInfo", B::Message, "QTEPerfectInfo"},
  });
  CheckBodies<CS2CProtocol>({{"CS2C_ReLogin", B::None, ""}, {"CS2C_ReqSubPackage", B::Message, "ReqSubPackage"}});
  CheckBodies<ChatS2CProtocol>({{"S2C_Ping", B::NotRead, ""}, {"S2C_Chat", B::Message, "ChatS2CChat"}});
  // The kind of a ping depends on link and direction: Empty for this request, NotRead for the
  // reply below, and None for C2S_Ping above.
  CheckBodies<BSC2SProtocol>({{"BSC2S_Ping", B::Empty, ""}, {"BSC2S_Relogin", B::Message, "BSC2SReLogin"}});
  CheckBodies<BSS2CProtocol>({{"BSS2C_Ping", B::NotRead, ""}, {"BSS2C_RoundStatus", B::Message, "BSS2CRoundStatus"}});
  CheckBodies<STC2SProtocol>({{"C2S_SetTeam", B::Message, "S_Team"}, {"C2S_CardsExchange", B::None, ""}});
  // Adding, removing and modifying a state all carry the same record, so the id alone tells the
  // three apart.
  CheckBodies<STS2CProtocol>({
      {"S2C_AddState", B::Message, "S_State"},
      {"S2C_RemoveState", B::Message, "S_State"},
      {"S2C_ModifyState", B::Message, "S_State"},
      {"S2C_AddOutBattleState", B::Message, "S_OutBattleState"},
      {"S2C_RemoveOutBattleState", B::Message, "S_OutBattleState"},
      {"S2C_ModifyOutBattleState", B::Message, "S_OutBattleState"},
      {"S2C_UseItem", B::Message, "SurvialS2CUseItem"},
  });
}

TEST_F(SchemaIdsTest, UnnamedValuesHaveNoRowAndPrintAsNumbers) {
  // 7, 9 and 13 are gaps inside the table, 267 is one past S2C_Count, and -1 and 65535 lie far
  // outside. All must be treated alike.
  for (int32_t id : {7, 9, 13, 267, -1, 65535}) {
    const auto value = static_cast<S2CProtocol>(id);
    EXPECT_EQ(ProtocolIds::Find(value), nullptr) << id;
    EXPECT_EQ(ProtocolIds::Prototype(value), nullptr) << id;
    EXPECT_EQ(ProtocolIds::Name(value), "");
    // Name gives an empty text for such a value, but ToText falls back to the number, so 267
    // prints as "267".
    EXPECT_EQ(ToText(value), std::to_string(id));
  }
  EXPECT_EQ(ProtocolIds::Parse<S2CProtocol>("S2C_Nothing"), std::nullopt);
  // Name returns "" for an unnamed value, yet that text must not parse back into an id.
  EXPECT_EQ(ProtocolIds::Parse<S2CProtocol>(""), std::nullopt);
  // Boxed ids print their names.
  EXPECT_EQ(Format("{0}/{1}", C2SProtocol::C2S_GetCardPushes, BSS2CProtocol::BSS2C_Login), "C2S_GetCardPushes/BSS2C_Login");
  // Pins two numbers from the middle of their tables, where an entry added or removed further up
  // could shift them while every name still matched its class.
  EXPECT_EQ(static_cast<int32_t>(C2SProtocol::C2S_GetCardPushes), 59);
  EXPECT_EQ(static_cast<int32_t>(S2CProtocol::S2C_SetAvatar), 100);
}

}  // namespace
}  // namespace yarv
