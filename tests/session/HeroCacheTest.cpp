/*
 * Checks the hero card cache, the giant-killer badge and the card draw data against scripted
 * server replies. Most tests log in, push pages or notifications, and then compare the lookups by
 * index, by id and by class list with the recorded events. Push returns only after its message has
 * been dispatched, so the checks can follow it directly. Requests going the other way reach the
 * peer in their own time, so those checks wait on the peer first. The draw test needs no login and
 * works on the singletons alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "heroes/ClientCardDrawData.h"
#include "heroes/ClientGorunData.h"
#include "heroes/HeroClient.h"
#include "net/messages/requests_a.pb.h"
#include "session/ClientPlayerData.h"
#include "tests/session/HeroCacheFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using testing::HeroCacheTest;
using testing::kGetCards;

constexpr uint16_t kGetCard = static_cast<uint16_t>(S2CProtocol::S2C_GetCard);

pb::GSS2CGetCard One(int32_t index, int32_t id, int32_t level = 1) {
  pb::GSS2CGetCard reply;
  reply.set_is_valid(true);
  *reply.mutable_info() = HeroCacheTest::CardRecord(index, id, level);
  return reply;
}

// In a S2C_NotifyCardModified a num of 0 removes the card, while 1 leaves it held.
pb::ModifiedCardInfo Modified(int32_t id, int32_t num, int32_t index) {
  pb::ModifiedCardInfo m;
  m.set_card_id(id);
  m.set_card_num(num);
  m.set_card_index(index);
  return m;
}

// Counts the matching requests the peer has so far. The predicate returns true at once, so this
// does not wait for more to arrive; callers must first wait for a later request.
int Received(peer::ScriptedPeer& p, C2SProtocol id) {
  int n = 0;
  (void)p.waitFor([&](const std::vector<peer::Received>& all) {
    // Reset on entry, so that a repeated run of the predicate would not count the same requests
    // twice.
    n = 0;
    for (const auto& r : all) n += r.proxyId == static_cast<int32_t>(id);
    return true;
  });
  return n;
}

TEST_F(HeroCacheTest, OneRequestPerLoadAndOneCardsGotAfterTheEmptyPage) {
  StartAndLogin();
  EXPECT_TRUE(Cards()->IsLoading());
  EXPECT_FALSE(Cards()->getCards(true));  // a load is running: nothing is sent
  // The marker: a later request reaches the peer after anything sent before it.
  ASSERT_TRUE(C()->getCard(77));
  ASSERT_TRUE(peer->waitForProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetCard)));
  EXPECT_EQ(Received(*peer, C2SProtocol::C2S_GetCards), 1);

  Push(kGetCards, CardPage({CardRecord(1, 101001), CardRecord(2, 201001)}));
  Push(kGetCards, CardPage({CardRecord(3, 101002)}));
  EXPECT_EQ(Sent(EEventKey::OnCardsGot), 0);
  Push(kGetCards, CardPage({}));
  EXPECT_EQ(Sent(EEventKey::OnCardsGot), 1);
  EXPECT_FALSE(Cards()->IsLoading());
  // The leading digit of the id picks the list: 101001 and 101002 are role cards, 201001 is a
  // gorun card.
  ASSERT_EQ(Cards()->GetRoleCards().size(), 2u);
  ASSERT_EQ(Cards()->GetGorunCards().size(), 1u);
  EXPECT_EQ(Cards()->GetCardByIndex(3)->ID, 101002);
  EXPECT_EQ(Cards()->GetCardByIndex(-1), nullptr);
  EXPECT_EQ(Cards()->GetGorunCardsID(), std::vector<int32_t>{201001});

  // Outside a load a page changes nothing.
  Push(kGetCards, CardPage({CardRecord(9, 101009)}));
  // The load has already ended, so even the closing empty page must not raise a second OnCardsGot.
  Push(kGetCards, CardPage({}));
  EXPECT_EQ(Cards()->GetRoleCards().size(), 2u);
  EXPECT_EQ(Sent(EEventKey::OnCardsGot), 1);
}

TEST_F(HeroCacheTest, PagesUpdateHeldCardsInPlaceAndADuplicateTemplateEndsTheSession) {
  StartAndLogin();
  Push(kGetCards, CardPage({CardRecord(1, 101001, 1)}));
  const auto held = Cards()->GetCardByIndex(1);
  ASSERT_NE(held, nullptr);
  // The same index with the same id is an update. The duplicate further down differs in that
  // 101001 arrives under index 2 while index 1 still holds it.
  Push(kGetCards, CardPage({CardRecord(1, 101001, 9)}));
  EXPECT_EQ(held->Level, 9);  // the object a panel holds sees the new values
  // This compares pointers: the card was changed in place, not replaced by a new object with the
  // same values.
  EXPECT_EQ(Cards()->GetCardByIndex(1), held);

  // Class "3" is skipped but enters the id map; a second card of 101001 ends the session and
  // drops the rest of the page.
  Push(kGetCards, CardPage({CardRecord(5, 301001), CardRecord(2, 101001), CardRecord(3, 101003)}));
  EXPECT_EQ(Cards()->CardByID().count(301001), 1u);
  EXPECT_EQ(Cards()->GetCardByIndex(5), nullptr);
  ASSERT_EQ(Cards()->GetRoleCards().size(), 1u);
  EXPECT_EQ(Cards()->GetRoleCards()[0], held);
  EXPECT_EQ(Cards()->GetCardByIndex(3), nullptr);
  EXPECT_NE(BoxText().find("Desid_310"), std::string::npos);
}

// Hundreds of cards over three pages (the indexes grow several times), then every third one
// removed by notification: every lookup still finds exactly the cards held.
TEST_F(HeroCacheTest, LargePagesAndRemovalsKeepEveryLookupInStep) {
  StartAndLogin();
  // Must stay divisible by 3, because the loop below steps by kCount / 3: 600 gives pages starting
  // at 0, 200 and 400, which cover every card exactly once.
  constexpr int32_t kCount = 600;
  // Every third card is of the 201 class: i = 3 gives 201003 and i = 4 gives 101004. No two cards
  // share an id, which would end the session.
  auto idOf = [](int32_t i) { return (i % 3 == 0 ? 201000 : 101000) + i; };
  for (int32_t from = 0; from < kCount; from += kCount / 3) {
    std::vector<pb::CardInfo> page;
    // Indexes lie 7 apart (5000, 5007, 5014), which leaves gaps that a lookup must not match.
    for (int32_t i = from; i < from + kCount / 3; ++i) page.push_back(CardRecord(5000 + i * 7, idOf(i)));
    Push(kGetCards, CardPage(std::move(page)));
  }
  Push(kGetCards, CardPage({}));
  ASSERT_EQ(Cards()->GetRoleCards().size() + Cards()->GetGorunCards().size(), static_cast<size_t>(kCount));
  // The step of 3 hits exactly the cards idOf puts in the 201 class, so the removals empty the
  // gorun list and leave the role list whole.
  for (int32_t i = 0; i < kCount; i += 3) {
    Push(static_cast<uint16_t>(S2CProtocol::S2C_NotifyCardModified), [&] {
      pb::GSS2CNotifyCardModified n;
      *n.mutable_info() = Modified(idOf(i), 0, 5000 + i * 7);
      return n;
    }());
  }
  size_t held = 0;
  for (int32_t i = 0; i < kCount; ++i) {
    const bool removed = i % 3 == 0;
    held += removed ? 0 : 1;
    const auto byIndex = Cards()->GetCardByIndex(5000 + i * 7);
    const auto byId = Cards()->GetCardByID(idOf(i));
    // ASSERT rather than EXPECT, since the pointers are dereferenced below when the card should be
    // held.
    ASSERT_EQ(byIndex == nullptr, removed) << "card " << i;
    ASSERT_EQ(byId == nullptr, removed) << "card " << i;
    EXPECT_EQ(Cards()->CardByID().count(idOf(i)), removed ? 0u : 1u) << "card " << i;
    if (!removed) {
      EXPECT_EQ(byIndex, byId);
      EXPECT_EQ(byIndex->ID, idOf(i));
    }
  }
  // held ends at 400, which are the 600 cards less the 200 removed.
  EXPECT_EQ(Cards()->GetRoleCards().size() + Cards()->GetGorunCards().size(), held);
  EXPECT_EQ(Cards()->GetCardByIndex(5000 + 1), nullptr);  // an index between the held ones
}

TEST_F(HeroCacheTest, CardsAnsweredFromTheCacheArriveAtTheNextFrameInCallOrder) {
  StartAndLogin();
  // No empty page follows, so the load is still running; cards from pages already received can be
  // fetched all the same.
  Push(kGetCards, CardPage({CardRecord(1, 101001), CardRecord(2, 101002)}));
  std::vector<int32_t> got;
  auto h = engine::Delegate<ClientCardsData::CardPtr>::Lambda([&](ClientCardsData::CardPtr c) { got.push_back(c->Index); });
  Cards()->OnGetCard.Add(h);
  // Index 2 is asked for before index 1, so that call order can be told apart from index order.
  Cards()->getCard(2, false);
  Cards()->getCard(1, false);
  // Nothing may be delivered from inside getCard itself; the callbacks come with the frame below.
  EXPECT_TRUE(got.empty());
  Frame(0.02f);
  EXPECT_EQ(got, (std::vector<int32_t>{2, 1}));
  // The handler refers to the local vector, so it has to go before the test returns.
  Cards()->OnGetCard.Remove(h);
}

TEST_F(HeroCacheTest, CardNotificationsAndSingleCardReplies) {
  StartAndLogin();
  Push(kGetCards, CardPage({CardRecord(1, 101001), CardRecord(2, 101002)}));
  Push(kGetCards, CardPage({}));

  Push(static_cast<uint16_t>(S2CProtocol::S2C_NotifyCardModified), [] {
    pb::GSS2CNotifyCardModified n;
    *n.mutable_info() = Modified(101001, 1, 1);
    return n;
  }());
  EXPECT_NE(Cards()->GetCardByIndex(1), nullptr);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_NotifyCardModified), [] {
    pb::GSS2CNotifyCardModified n;
    *n.mutable_info() = Modified(101001, 0, 1);
    return n;
  }());
  // Removal has to reach all three places: the index lookup, the id map and the role list.
  EXPECT_EQ(Cards()->GetCardByIndex(1), nullptr);
  EXPECT_EQ(Cards()->CardByID().count(101001), 0u);
  EXPECT_EQ(Cards()->GetRoleCards().size(), 1u);

  // An add notice for a held index keeps the card and asks the server for it again.
  const auto kept = Cards()->GetCardByIndex(2);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_NotifyAddCard), [] {
    pb::GSS2CNotifyAddCard n;
    *n.mutable_info() = Modified(101002, 1, 2);
    return n;
  }());
  EXPECT_EQ(Cards()->GetCardByIndex(2), kept);
  EXPECT_TRUE(Cards()->GetCardInfoGot());
  // The request may still be under way, so this waits for it. The two id bytes are skipped before
  // parsing, and the check for index 2 keeps any other card request from matching.
  ASSERT_TRUE(peer->waitFor([](const std::vector<peer::Received>& all) {
    for (const auto& r : all)
      if (r.proxyId == static_cast<int32_t>(C2SProtocol::C2S_GetCard) && r.proxyData.size() > 2) {
        pb::GSC2SGetCard req;
        if (req.ParseFromArray(r.proxyData.data() + 2, static_cast<int>(r.proxyData.size() - 2)) && req.index() == 2)
          return true;
      }
    return false;
  }));

  // A new giant: strengthening is asked for before the guide hears of it; known again, only
  // the refresh.
  sent.clear();
  Push(kGetCard, One(7, 201001));
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].first, EEventKey::RequireGorunStrengthen);
  EXPECT_EQ(sent[1].first, EEventKey::SetGuideCardID);
  EXPECT_EQ(sent[2].first, EEventKey::GuideCheck);
  EXPECT_EQ(Cards()->CardByID().count(201001), 0u);  // single-card replies stay out of the id map
  // Index 7 is held from here on, so the same reply takes the refresh path and brings the new
  // level.
  sent.clear();
  Push(kGetCard, One(7, 201001, 4));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, EEventKey::OnCardRefresh);
  EXPECT_EQ(Cards()->GetCardByIndex(7)->Level, 4);

  // A card of no class is logged and ignored; a reply without a record changes nothing.
  sent.clear();
  Push(kGetCard, One(8, 301001));
  // Left at its defaults, with neither the valid flag nor a card record set.
  pb::GSS2CGetCard empty;
  Push(kGetCard, empty);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Cards()->GetCardByIndex(8), nullptr);
  EXPECT_TRUE(ErrorContains("neither a hero nor a giant"));
}

TEST_F(HeroCacheTest, MainTeamReplies) {
  StartAndLogin();
  Push(kGetCards, CardPage({CardRecord(1, 101001)}));
  // Builds a reply with two slots, position 3 for the held card and position 4 for one the cache
  // does not know.
  auto team = [](bool all, int32_t battlePoint) {
    pb::GSS2CGetMainTeam reply;
    reply.set_is_all(all);
    for (int32_t id : {101001, 101404}) {  // the second is not held
      auto* slot = reply.add_infos();
      slot->set_pos(id == 101001 ? 3 : 4);
      slot->mutable_info()->set_id(id);
      slot->mutable_info()->set_battle_point(battlePoint);
    }
    return reply;
  };
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetMainTeam), team(false, 50));
  // Without the all flag the reply updates the battle points of held cards but creates no team.
  EXPECT_EQ(Cards()->DungeonTeam, nullptr);
  EXPECT_EQ(Cards()->GetCardByIndex(1)->BattlePoint, 50);
  EXPECT_EQ(Sent(EEventKey::OnTeamSlotInfoGot), 1);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetMainTeam), team(true, 60));
  ASSERT_NE(Cards()->DungeonTeam, nullptr);
  // Two slots were sent, but 101404 has no card in the cache and is left out rather than stored as
  // null.
  ASSERT_EQ(Cards()->DungeonTeam->size(), 1u);
  EXPECT_EQ((*Cards()->DungeonTeam)[0], Cards()->GetCardByIndex(1));
  EXPECT_EQ(Sent(EEventKey::OnTeamSlotInfoGot), 2);
}

TEST_F(HeroCacheTest, GiantKillerBadgeNeedsAnAffordableTypeTwoLine) {
  // Started by hand instead of through StartAndLogin, because this test needs its own peer
  // options.
  peer::PeerOptions options;
  options.pushPlayer = true;
  Start(options);
  Login();
  EnterGameRun();
  // The player data arrives through the pump some time after login, so wait for it before going
  // on.
  ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
  Template(50000001, 5, 1);
  // The bag holds 5 of the item, which is the amount every cost below is measured against.
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetBag), BagPage({ItemRecord(1, 50000001, 5)}));

  auto line = [](int32_t type, int32_t cost) {
    CardStrengthen::Info i;
    i.Type = type;
    i.Attr = 21;
    i.Level = 2;
    i.LevelLimit = 1;
    i.Rewards = {Reward{50000001, cost}};
    return i;
  };
  auto* giants = ClientGorunData::Instance();
  EXPECT_FALSE(giants->CheakGorunKiller(9));  // nothing stored
  // A cost of 1 would be affordable, so only the line's type can make this false.
  giants->AddInDictionary(9, {{1, {line(1, 1)}}});
  EXPECT_FALSE(giants->CheakGorunKiller(9));  // no type-2 line
  // The first line costs 9 and fails; the second costs exactly the 5 held, so an equal amount is
  // enough.
  giants->AddInDictionary(9, {{2, {line(2, 9), line(2, 5)}}});
  EXPECT_TRUE(giants->CheakGorunKiller(9));  // the second line is affordable
  // This replaces what was stored under 9: had the line costing 5 survived, the answer would still
  // be true. A cost of 6 is one more than the bag holds.
  giants->AddInDictionary(9, {{2, {line(2, 6)}}});
  EXPECT_FALSE(giants->CheakGorunKiller(9));
}

TEST_F(HeroCacheTest, DrawPoolsAndDrawnEntriesTurnedIntoItems) {
  auto* draw = ClientCardDrawData::Instance();
  EXPECT_EQ(draw->GetCardRollId(CardDraw::CardDrawOptionType::O_GorunTenGems), 44080004);
  // Options 0 and 1 share one pool, and options outside the known range, such as 12 and -1, give
  // -1.
  for (auto [option, pool] : std::vector<std::pair<int32_t, int32_t>>{
           {0, 44080001}, {1, 44080001}, {7, 44080004}, {11, 44080006}, {12, -1}, {-1, -1}})
    EXPECT_EQ(draw->GetCardRollId(option), pool) << option;
  EXPECT_EQ(draw->GeOnlytCardDrawInfo(3), nullptr);

  draw->CardDrawRewardData = std::make_shared<CardDraw::StartCardDrawData>();
  draw->CardDrawRewardData->CardReward = {{101001, 1}, {22000001, 1}, {101002, 1}, {101003, 1}, {101004, 1}, {101005, 1}};
  // The first number is a position in CardReward, counted from 0: entries 2 and 5 were converted,
  // so 5 counts as an item below and 4 does not.
  draw->CardDrawRewardData->CardConvertedInfos = {{2, 50000001}, {5, 50000002}};
  draw->StartCardDrawType = CardDrawSelectType::Role;
  EXPECT_TRUE(draw->IsCardToItem(5));
  EXPECT_FALSE(draw->IsCardToItem(4));

  auto* special = DataBase::itemspecequip::Instance();
  (*special->m_cachedDataTable)[22000001] = std::make_shared<DataBase::itemspecequip_LocalDataTable>();
  // With Equip the rule changes: an entry counts when its id has a row in itemspecequip. Entry 1
  // is 22000001, which has just been given one.
  draw->StartCardDrawType = CardDrawSelectType::Equip;
  EXPECT_TRUE(draw->IsCardToItem(1));
  EXPECT_FALSE(draw->IsCardToItem(5));   // converted entries do not count here
  EXPECT_FALSE(draw->IsCardToItem(40));  // out of range
}

}  // namespace
}  // namespace yarv
