// The ids the bundled survival peers send in the sample runs' flows, walked against the sample
// tables: every reward's currency type has its currencyrescorce row (its item or card its own
// table's row), and every out-of-battle state its outbattlestate row.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "net/ProtocolIds.h"
#include "net/messages/replies_b.pb.h"
#include "peers/SampleSurvival.h"
#include "peers/SampleSurvivalEntry.h"
#include "session/Reward.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tests/startup/SampleGameFixture.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// The reward types and out-of-battle state ids in a message and every message inside it.
struct SentIds {
  std::set<int32_t> rewards;
  std::set<int32_t> states;

  void Walk(const google::protobuf::MessageLite& lite) {
    const auto* m = dynamic_cast<const Message*>(&lite);
    ASSERT_NE(m, nullptr) << lite.GetTypeName();
    Walk(*m);
  }
  void Walk(const Message& m) {
    const auto* d = m.GetDescriptor();
    const auto* r = m.GetReflection();
    const auto int32Of = [&](const char* name) {
      const FieldDescriptor* f = d->FindFieldByName(name);
      return f && f->cpp_type() == FieldDescriptor::CPPTYPE_INT32 ? r->GetInt32(m, f) : INT32_MIN;
    };
    if (d->name() == "S_RewardInfo" || d->name() == "RewardInfo") rewards.insert(int32Of("type"));
    if (d->name() == "S_OutBattleState") states.insert(int32Of("id"));
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
      if (f->is_repeated()) {
        for (int k = 0; k < r->FieldSize(m, f); ++k) Walk(r->GetRepeatedMessage(m, f, k));
      } else if (r->HasField(m, f)) {
        Walk(r->GetMessage(m, f));
      }
    }
  }
};

template <class M>
std::vector<uint8_t> Body(const M& m) {
  const std::string s = m.SerializeAsString();
  return {s.begin(), s.end()};
}

// The table holds a row of `id`.
template <class T>
bool Holds(T* table, int32_t id) {
  return table && table->m_cachedDataTable && table->m_cachedDataTable->contains(id);
}

class SamplePeerIdsTest : public SampleGameTest {};

TEST_F(SamplePeerIdsTest, TheSurvivalPeersSendOnlyIdsTheSampleTablesHold) {
  SentIds sent;
  // The survival server through a run: login, the player, cards and bag, an item used, a cell
  // opened, a battle won, a chest, then battles lost until the willpower runs out and the run ends.
  peer::SampleSurvival survival;
  int answered = 0;
  const peer::SampleSurvival::Send take = [&](uint8_t, const google::protobuf::MessageLite& m) {
    ++answered;
    sent.Walk(m);
  };
  const auto ask = [&](STC2SProtocol id, const std::vector<uint8_t>& body) {
    EXPECT_TRUE(survival.Answer(static_cast<uint8_t>(id), body, take)) << static_cast<int>(id);
  };
  ask(STC2SProtocol::C2S_Login, Body(pb::SurvivalC2SLogin()));
  for (STC2SProtocol id : {STC2SProtocol::C2S_GetPlayer, STC2SProtocol::C2S_GetCards, STC2SProtocol::C2S_GetBag})
    ask(id, {});
  pb::SurvivalC2SUseItem use;
  use.set_index(1);
  ask(STC2SProtocol::C2S_UseItem, Body(use));
  pb::SurvivalC2SOpen open;
  open.set_grid_id(1);
  ask(STC2SProtocol::C2S_Open, Body(open));
  const auto battle = [&](int32_t result) {
    pb::SurvivalC2SStartBattle start;
    start.set_grid_id(1);
    for (int32_t index : {1, 2, 3}) start.add_indexs(index);
    ask(STC2SProtocol::C2S_StartBattle, Body(start));
    pb::SurvivalC2SFinishBattle finish;
    finish.set_grid_id(1);
    finish.set_dungeon_id(3101);
    finish.set_battle_result(result);
    ask(STC2SProtocol::C2S_FinishBattle, Body(finish));
  };
  battle(1);
  pb::SurvivalC2SGetChestAward chest;
  chest.set_grid_id(1);
  ask(STC2SProtocol::C2S_GetChestAward, Body(chest));
  for (int i = 0; i < 30; ++i) battle(0);
  // The game server's survival entry: the base info, the start and the rank rewards.
  peer::SampleSurvivalEntry entry;
  const peer::SampleSurvivalEntry::Send takeEntry = [&](uint16_t, const google::protobuf::MessageLite& m) {
    ++answered;
    sent.Walk(m);
  };
  for (C2SProtocol id : {C2SProtocol::C2S_GetSurvivalBaseInfo, C2SProtocol::C2S_StartSurvival,
                         C2SProtocol::C2S_GetSurvivalRankRewardInfo})
    EXPECT_TRUE(entry.Answer(static_cast<int32_t>(id), {}, takeEntry)) << static_cast<int>(id);
  ASSERT_GT(answered, 40);
  // The walk found what the flows send: supplies and willpower, and the peer's one state.
  EXPECT_TRUE(sent.rewards.contains(24));
  EXPECT_TRUE(sent.rewards.contains(25));
  EXPECT_FALSE(sent.states.empty());

  auto* currencies = DataBase::currencyrescorce::Instance();
  auto* items = DataBase::ItemTemplateSet::Instance();
  auto* cards = DataBase::cards::Instance();
  for (int i = 0; i < 10 && !cards->m_loadFinish; ++i) Step();  // a stepped table
  ASSERT_TRUE(cards->m_loadFinish);
  for (int32_t type : sent.rewards) {
    SCOPED_TRACE("reward type " + std::to_string(type));
    if (Reward::IsItem(type)) {
      EXPECT_TRUE(Holds(items, type));
    } else if (Reward::IsCard(type)) {
      EXPECT_TRUE(Holds(cards, type));
    } else if (type >= 0 && type < 1000) {
      // A currency, named from the currency table (the attributes from 1000 up are named by the
      // windows that show them).
      EXPECT_TRUE(Holds(currencies, type));
    }
  }
  // The survival currencies the windows name.
  for (int32_t type : {24, 25, 26}) EXPECT_TRUE(Holds(currencies, type)) << type;
  auto* states = DataBase::outbattlestate::Instance();
  for (int32_t id : sent.states) EXPECT_TRUE(Holds(states, id)) << "out-of-battle state " << id;
}

}  // namespace
}  // namespace yarv::testing
