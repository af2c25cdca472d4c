/*
 * Plays server replies into a logged-in session and checks how the hero teams change. Replies go
 * in through Push, and results are read back from team lists, slot lists, stored preferences,
 * error logs, recorded events and the requests that reached the peer. Heroes appear under two
 * numbers, the index of the held hero and its template id, so the helpers turn slots into indexes
 * and cards into ids for comparison. Heroes have to be loaded before a formation or a stored team
 * can refer to them, which is why the session tests begin with LoginWith.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "heroes/ClientFormationData.h"
#include "heroes/TeamLocalData.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientSurveyData.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "tests/session/HeroCacheFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using testing::HeroCacheTest;

using testing::kGetCards;
constexpr uint16_t kGetPlayer = static_cast<uint16_t>(S2CProtocol::S2C_GetPlayer);
constexpr uint16_t kGetFormation = static_cast<uint16_t>(S2CProtocol::S2C_GetFormationTeam);
constexpr uint16_t kSetFormation = static_cast<uint16_t>(S2CProtocol::S2C_SetFormationTeam);

// Adds five team events to those the base fixture records, so that Sent and ArgsOf can answer for
// them too. Each handler captures this and must therefore be unregistered before the fixture goes
// away.
class TeamsTest : public HeroCacheTest {
 protected:
  void SetUp() override {
    HeroCacheTest::SetUp();
    for (EEventKey key : {EEventKey::CardCheckFormation, EEventKey::OnChangeTeamSlotIndex,
                          EEventKey::RequireChangeTeamSlotIndex, EEventKey::ChangeELTeamSlotIndex,
                          EEventKey::RequireSetGorunTeam}) {
      // The arguments are put into a vector of their own, so a test can read them after the
      // notification has returned.
      auto h = EventCenter::EventHandler::Lambda(
          [this, key](Values v) { sent.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      // The same handler object is kept with its key because TearDown has to hand both back to
      // UnRegister.
      m_extra.emplace_back(key, h);
    }
  }
  void TearDown() override {
    // Runs before the base TearDown, the reverse of SetUp. The check leaves the event center alone
    // if it is already gone.
    if (EventCenter::Inited())
      for (auto& [key, h] : m_extra) EventCenter::Instance()->UnRegister(key, h);
    HeroCacheTest::TearDown();
  }

  // Logs in and loads the heroes (index, template id) in one page.
  void LoginWith(const std::vector<std::pair<int32_t, int32_t>>& heroes) {
    StartAndLogin();
    std::vector<pb::CardInfo> records;
    for (const auto& [index, id] : heroes) records.push_back(CardRecord(index, id));
    Push(kGetCards, CardPage(records));
    Push(kGetCards, CardPage({}));
  }
  // Pushes the player's own record. The uuid also becomes the prefix of the stored prepare team:
  // "p1" reads and writes the key "p1_STTeam".
  void OwnRecord(const std::string& uuid) {
    pb::GSS2CGetPlayer reply;
    reply.mutable_info()->set_uuid(uuid);
    reply.mutable_info()->set_self(true);
    Push(kGetPlayer, reply);
  }
  // Builds a formation reply from pairs of position and template id. Attack is 100 plus the
  // position, so a hero's attack tells which reply updated it last: position 3 gives 103.
  static pb::GSS2CGetFormationTeam Formation(int32_t type, bool all, std::vector<std::pair<int32_t, int32_t>> posAndId) {
    pb::GSS2CGetFormationTeam reply;
    reply.set_type(type);
    reply.set_is_all(all);
    for (const auto& [pos, id] : posAndId) {
      auto* e = reply.add_infos();
      e->set_pos(pos);
      e->mutable_info()->set_id(id);
      e->mutable_info()->set_attack(100 + pos);
    }
    return reply;
  }
  // Matches a part of the text, so a test need not repeat the whole message.
  bool Logged(const std::string& part) const {
    const auto errors = Errors();
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
  }
  // Does not wait for anything. A test that expects a request calls waitForProxy first, otherwise
  // the list may still be empty.
  std::vector<peer::Received> Requests(C2SProtocol id) const {
    std::vector<peer::Received> out;
    for (const auto& r : peer->received())
      if (r.proxyId == static_cast<int32_t>(id)) out.push_back(r);
    return out;
  }
  // The message starts after two leading bytes of the data. A failed parse marks the test as
  // failed but still returns the message, so later checks run on whatever was read.
  template <class M>
  static M Body(const peer::Received& r) {
    M m;
    EXPECT_TRUE(m.ParseFromArray(r.proxyData.data() + 2, static_cast<int>(r.proxyData.size()) - 2));
    return m;
  }
  // Keeps the slot order, with -1 standing for an empty slot.
  static std::vector<int32_t> Indexes(const TeamLocalData::PosList& slots) {
    std::vector<int32_t> out;
    for (const auto& s : slots) out.push_back(s.index);
    return out;
  }
  // Gives template ids, not indexes: the hero loaded as {5, 12} shows up here as 12 and in Indexes
  // as 5.
  static std::vector<int32_t> Ids(const TeamLocalData::CardList& cards) {
    std::vector<int32_t> out;
    for (const auto& c : cards) out.push_back(c->ID);
    return out;
  }
  TeamLocalData* Teams() { return TeamLocalData::Instance(); }
  ClientSurvivalTrainingData* Survival() { return ClientSurvivalTrainingData::Instance(); }

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_extra;
};

TEST(TeamPrepareText, PiecesThatAreMissingOrNotIntegersReadAsEmptySlots) {
  using Ids = std::array<int32_t, 8>;
  // The fourth text covers the number rules piece by piece. Letters, "3a" and an empty piece give
  // -1, blanks around 4 and the sign of +5 are accepted, 2147483648 is one too large for int32_t
  // and gives -1, while the smallest int32_t is kept. 9 fills the eighth place and 10 is dropped.
  // The last text has its 1 far beyond the eighth piece, so it is dropped as well.
  const struct {
    const char* text;
    Ids ids;
  } cases[] = {
      {"12;-1;7;-1;-1;-1;-1;-1;", {12, -1, 7, -1, -1, -1, -1, -1}},
      {"", {-1, -1, -1, -1, -1, -1, -1, -1}},
      {"12", {12, -1, -1, -1, -1, -1, -1, -1}},
      {"x;3a;; 4 ;+5;2147483648;-2147483648;9;10;", {-1, -1, -1, 4, 5, -1, -2147483647 - 1, 9}},
      {";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1", {-1, -1, -1, -1, -1, -1, -1, -1}},
  };
  for (const auto& c : cases) EXPECT_EQ(TeamLocalData::ParsePrepareIds(c.text), c.ids) << c.text;
}

TEST_F(TeamsTest, LoginRebuildsThePrepareTeamFromTheStoredTextAndLogoutEmptiesIt) {
  // Hero index 0 exists: a stored id the player does not own must not place it.
  LoginWith({{0, 13}, {5, 12}, {9, 17}});
  // Has to be stored before the player record arrives, since that record triggers the rebuild. The
  // text holds template ids and the slots hold indexes: 12 becomes 5, 17 becomes 9, and both the
  // unowned 99 and "junk" become -1.
  E().Prefs().SetString("p1_STTeam", "12;99;17;-1;-1;junk;-1;-1;");
  OwnRecord("p1");
  EXPECT_EQ(Indexes(*Survival()->STTeamPreparePosInfo), (std::vector<int32_t>{5, -1, 9, -1, -1, -1, -1, -1}));
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ((*Survival()->STTeamPreparePosInfo)[static_cast<size_t>(i)].pos, i);
  // The card list leaves out empty slots, so eight slots give two cards.
  EXPECT_EQ(Ids(*Teams()->GetTeam(TeamType::STDungeonTeamPrepare)), (std::vector<int32_t>{12, 17}));

  // A player with nothing stored gets eight empty slots.
  OwnRecord("p2");
  EXPECT_EQ(Indexes(*Survival()->STTeamPreparePosInfo), std::vector<int32_t>(8, -1));
  EXPECT_TRUE(Survival()->StTeamPrepareCards->empty());

  // Loads p1 again so that logout has a filled team to empty. Afterwards the slot list has size 0,
  // unlike the eight empty slots of a player with nothing stored.
  OwnRecord("p1");
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
  EXPECT_TRUE(Survival()->STTeamPreparePosInfo->empty());
  EXPECT_TRUE(Survival()->StTeamPrepareCards->empty());
}

TEST_F(TeamsTest, TeamsComeFromTheirOwnersAndUnknownTypesGetFreshEmptyLists) {
  LoginWith({{5, 12}, {9, 17}, {11, 21}});
  auto* teams = Teams();
  EXPECT_EQ(teams->GetRecentType(), TeamType::DungeonTeam);

  // Each pair ends in a hero index. Hero 5 stands in both strongholds and 404 is not held, so the
  // combined team is 12 and 17, each once.
  ClientSurveyData::Instance()->StrongholdGorunTeams = {{{{0, 5}, {1, 9}, {2, 404}}}, {{{0, 5}}}};
  auto all = teams->GetTeam(TeamType::SurveyTeamAll);
  // A second request for the combined team adds no hero twice.
  EXPECT_EQ(Ids(*teams->GetTeam(TeamType::SurveyTeamAll)), (std::vector<int32_t>{12, 17}));
  EXPECT_EQ(teams->GetTeam(TeamType::SurveyTeam), all);  // the survey list itself grew
  EXPECT_EQ(teams->GetRecentType(), TeamType::SurveyTeam);
  EXPECT_EQ(teams->GetPos(TeamType::SurveyTeamAll), nullptr);

  // Both lists stay held while they are compared, so different addresses prove two separate lists.
  const auto a = teams->GetTeam(static_cast<TeamType>(12));
  const auto b = teams->GetTeam(static_cast<TeamType>(12));
  EXPECT_TRUE(a->empty());
  EXPECT_TRUE(b->empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(teams->GetPos(static_cast<TeamType>(12)), nullptr);
  // Asking for an unknown type leaves the recent type as it was.
  EXPECT_EQ(teams->GetRecentType(), TeamType::SurveyTeam);

  auto* dungeon = ClientDungeonData::Instance();
  // The second card is a fresh object that is not among the held heroes.
  dungeon->SetTeamCards({Cards()->GetCardByIndex(9), std::make_shared<Card>()});
  EXPECT_EQ(Ids(*teams->GetTeam(TeamType::DungeonTeam)), std::vector<int32_t>{17});  // not held: skipped
  EXPECT_EQ(Sent(EEventKey::CardCheckFormation), 1);
  EXPECT_EQ(teams->GetPos(TeamType::GorunTeam), dungeon->GorunTeamPos);
  // The GetTeam call for the dungeon team made it the recent one, and the same list object is
  // returned, not a copy.
  EXPECT_EQ(teams->GetRecentTeam(), dungeon->TeamCards());
}

TEST_F(TeamsTest, FormationRepliesKeepOneHeroPerIdAndOnlyTheLatestSlots) {
  LoginWith({{5, 12}, {9, 17}});
  auto* teams = Teams();
  // Before the first formation reply there is no slot list at all, which differs from an empty
  // one.
  EXPECT_EQ(teams->GetPos(TeamType::SurveyTeam), nullptr);

  Push(kGetFormation, Formation(2, true, {{1, 12}}));
  ASSERT_NE(teams->GetPos(TeamType::SurveyTeam), nullptr);
  EXPECT_EQ(Sent(EEventKey::OnTeamSlotInfoGot), 1);

  // This reply is not marked as complete, so it adds to the team: 12 is already there and stays
  // single, 17 joins, and 99 is not held and is logged. The slots are replaced instead of merged,
  // so position 1 of the first reply is gone, and 99 gets no slot.
  Push(kGetFormation, Formation(2, false, {{3, 12}, {4, 99}, {0, 17}}));
  const auto team = teams->GetTeam(TeamType::SurveyTeam);
  EXPECT_EQ(Ids(*team), (std::vector<int32_t>{12, 17}));
  EXPECT_EQ((*team)[0], Cards()->GetCardByIndex(5));  // the held object, updated in place
  EXPECT_EQ((*team)[0]->FinalAttributes.Attack, 103);
  const auto slots = teams->GetPos(TeamType::SurveyTeam);
  ASSERT_EQ(slots->size(), 2u);
  EXPECT_EQ((*slots)[0].pos, 3);
  EXPECT_EQ((*slots)[0].index, 5);
  EXPECT_EQ((*slots)[1].index, 9);
  EXPECT_TRUE(Logged("don't have card "));
  // One event per reply, even though one of the entries named an unknown hero.
  EXPECT_EQ(Sent(EEventKey::OnTeamSlotInfoGot), 2);

  // A reply marked as complete replaces the team, so 12 drops out.
  Push(kGetFormation, Formation(2, true, {{2, 17}}));
  EXPECT_EQ(Ids(*teams->GetTeam(TeamType::SurveyTeam)), std::vector<int32_t>{17});
}

TEST_F(TeamsTest, AChangeReplyShowsTheRefusalOrAsksForTheFormationAgain) {
  LoginWith({{5, 12}});
  pb::GSS2CSetFormationTeam refused;
  refused.set_type(2);
  // A result other than zero is a refusal: the player sees one notice and no change event goes
  // out.
  refused.set_result(7);
  // Counted beforehand, because the login may already have left notices.
  const size_t notices = Box()->Notices().size();
  Push(kSetFormation, refused);
  EXPECT_EQ(Box()->Notices().size(), notices + 1);
  EXPECT_EQ(Sent(EEventKey::OnChangeTeamSlotIndex), 0);

  // The result stays unset and reads as 0, which means success.
  pb::GSS2CSetFormationTeam done;
  done.set_type(2);
  Push(kSetFormation, done);
  EXPECT_EQ(Sent(EEventKey::OnChangeTeamSlotIndex), 1);
  // The request travels to the peer, so the test waits for its arrival before reading the list.
  // The size check then guards asked[0].
  ASSERT_TRUE(peer->waitForProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetFormationTeam)));
  const auto asked = Requests(C2SProtocol::C2S_GetFormationTeam);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(Body<pb::GSC2SGetFormationTeam>(asked[0]).type(), 2);
  EXPECT_EQ(Box()->Notices().size(), notices + 1);
}

TEST_F(TeamsTest, SetPosGoesToTheOwnerOfEachTeamType) {
  LoginWith({{5, 12}, {9, 17}});
  E().Prefs().SetString("p1_STTeam", "");
  OwnRecord("p1");
  auto* teams = Teams();
  const struct {
    TeamType type;
    EEventKey key;
  } keyed[] = {{TeamType::DungeonTeam, EEventKey::RequireChangeTeamSlotIndex},
               {TeamType::EndlessTower, EEventKey::ChangeELTeamSlotIndex},
               {TeamType::GorunTeam, EEventKey::RequireSetGorunTeam}};
  // Each of these types hands the change on as an event carrying the hero index first and the slot
  // second.
  for (const auto& c : keyed) {
    teams->SetPos(c.type, 9, 4);
    ASSERT_EQ(Sent(c.key), 1);
    const auto args = ArgsOf(c.key);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].Get<int32_t>(), 9);
    EXPECT_EQ(args[1].Get<int32_t>(), 4);
  }
  for (TeamType quiet : {TeamType::SurveyTeamAll, TeamType::FixedDungeonTeam, TeamType::OtherPlayer, TeamType(12)})
    teams->SetPos(quiet, 9, 4);

  // The survey team is changed by a request to the server. It is sent after the quiet types, so a
  // request from one of them would have arrived earlier and raised the count.
  teams->SetPos(TeamType::SurveyTeam, 5, 2);
  ASSERT_TRUE(peer->waitForProxy(static_cast<uint16_t>(C2SProtocol::C2S_SetFormationTeam)));
  const auto sets = Requests(C2SProtocol::C2S_SetFormationTeam);
  ASSERT_EQ(sets.size(), 1u);  // the quiet types sent nothing before it
  const auto body = Body<pb::GSC2SSetFormationTeam>(sets[0]);
  EXPECT_EQ(body.type(), 2);
  EXPECT_EQ(body.card_index(), 5);
  EXPECT_EQ(body.slot_index(), 2);

  // The run's heroes 5 and 9 and a battle team of two empty positions.
  std::vector<pb::S_CardInfoForBattle> run(2);
  run[0].set_index(5);
  run[0].set_id(12);
  run[1].set_index(9);
  run[1].set_id(17);
  Survival()->SetSurvivalCards(run);
  Survival()->SetPosTeam({0, 0});
  // Puts hero 9 into the second of the two positions. The first stays empty and is left out of the
  // team list.
  teams->SetPos(TeamType::STDungeonTeam, 9, 1);
  EXPECT_EQ(Ids(*teams->GetTeam(TeamType::STDungeonTeam)), std::vector<int32_t>{17});

  // Slot 2 is filled before slot 0, yet the saved text follows slot order and uses template ids,
  // so it begins "12;-1;17". Valid slots run from 0 to 7.
  teams->SetPos(TeamType::STDungeonTeamPrepare, 9, 2);
  teams->SetPos(TeamType::STDungeonTeamPrepare, 5, 0);
  teams->SetPos(TeamType::STDungeonTeamPrepare, 5, 8);  // no such slot: logged, nothing changes
  EXPECT_EQ(E().Prefs().GetString("p1_STTeam"), "12;-1;17;-1;-1;-1;-1;-1;");
  EXPECT_EQ(Ids(*teams->GetTeam(TeamType::STDungeonTeamPrepare)), (std::vector<int32_t>{12, 17}));
  EXPECT_TRUE(Logged("no prepare slot 8"));
  // Still the three events of the loop: the survey and survival changes went elsewhere.
  EXPECT_EQ(Sent(EEventKey::RequireChangeTeamSlotIndex) + Sent(EEventKey::ChangeELTeamSlotIndex) +
                Sent(EEventKey::RequireSetGorunTeam),
            3);
}

TEST_F(TeamsTest, TheSurvivalSlotsComeBackFromTheirBackup) {
  LoginWith({{5, 12}, {9, 17}});
  auto* teams = Teams();
  // The run's heroes 5 and 9, one position in the battle team.
  std::vector<pb::S_CardInfoForBattle> run(2);
  run[0].set_index(5);
  run[0].set_id(12);
  run[1].set_index(9);
  run[1].set_id(17);
  Survival()->SetSurvivalCards(run);
  // With a single position, placing hero 9 pushes out hero 5, which makes the restored state easy
  // to tell apart.
  Survival()->SetPosTeam({0});
  Survival()->ChangePosIndex(5, 0);
  teams->BackupSTTeam();
  Survival()->ChangePosIndex(9, 0);
  EXPECT_EQ(Ids(*Survival()->StTeamCards), std::vector<int32_t>{17});
  teams->RecoverSTTeam();
  EXPECT_EQ(Ids(*Survival()->StTeamCards), std::vector<int32_t>{12});
  // Recovering uses up the backup, so a second recovery would have nothing to restore.
  EXPECT_EQ(teams->STBackup(), nullptr);

  teams->BackupSTTeam();
  teams->ClearSTBackup();
  Survival()->ChangePosIndex(9, 0);
  teams->RecoverSTTeam();  // no backup: nothing changes
  EXPECT_EQ(Ids(*Survival()->StTeamCards), std::vector<int32_t>{17});
}

TEST_F(TeamsTest, TheDungeonFormationFallsBackToOwnedHeroesAndSkipsIllegalSlots) {
  LoginWith({{5, 12}, {9, 17}, {11, 18}});
  auto* formation = ClientFormationData::Instance();
  EXPECT_FALSE(formation->hasData());
  // With nothing stored, the owned heroes fill the six places by template id and the rest stay -1.
  EXPECT_EQ(formation->GetDungeunTeam(), (std::vector<int32_t>{12, 17, 18, -1, -1, -1}));
  EXPECT_FALSE(E().Prefs().HasKey("DungeonTeamID0"));  // not saved

  // Replaces id 17 by 19 in place 1 and saves it under the key ending in that place. No held hero
  // has id 19, and Initialize still reads it back.
  formation->RefreshDungeonTeamCard(17, 19);
  EXPECT_EQ(E().Prefs().GetInt("DungeonTeamID1"), 19);
  formation->Initialize();
  EXPECT_EQ(formation->dungeonFormation, (std::vector<int32_t>{12, 19, 18, -1, -1, -1}));

  auto* dungeon = ClientDungeonData::Instance();
  // Only heroes 5 and 9 are in the team. Of the slot records, {2, 5} is placed, 6 and -1 lie
  // outside 0 to 5 and are logged, and slot 4 first gets hero 9 and is then emptied by the record
  // for 77.
  dungeon->SetTeamCards({Cards()->GetCardByIndex(5), Cards()->GetCardByIndex(9)});
  dungeon->PosTeam = std::make_shared<ClientDungeonData::PosList>(
      ClientDungeonData::PosList{{2, 5}, {6, 9}, {-1, 9}, {4, 9}, {4, 77}});
  const auto slots = formation->GetDungeonFormation();
  ASSERT_EQ(slots.size(), 6u);
  EXPECT_EQ(slots[2], Cards()->GetCardByIndex(5));
  EXPECT_EQ(slots[4], nullptr);  // a later record of slot 4 names a hero not in the team
  EXPECT_TRUE(Logged("The pos 6 is illegal in the formation"));
  EXPECT_TRUE(Logged("The pos -1 is illegal in the formation"));
  EXPECT_EQ(std::count(slots.begin(), slots.end(), nullptr), 5);
  // Setting the dungeon team does not touch this second formation, which keeps six empty places.
  EXPECT_EQ(formation->GetELDungeonFormation(), std::vector<std::shared_ptr<Card>>(6));
}

}  // namespace
}  // namespace yarv
