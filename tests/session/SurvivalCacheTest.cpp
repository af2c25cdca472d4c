/*
 * Exercises the client cache of a survival run, a singleton that holds the floor, heroes, bag,
 * equipment, states, scores and rankings. Tests fill it directly or with hand-built server
 * messages, then check its fields, the events recorded in `sent`, the stubbed toasts and tips, and
 * the error log. Small signed Lua tables stand in for the game's settings, so expected values come
 * from the rows near the top. The last test drives the same cache over a real socket link against
 * a scripted peer. Since the cache is shared state, tests refill what they read and clear `sent`
 * before counting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "fight/ActorData.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "frame/YarvFsm.h"
#include "session/ClientDataManager.h"
#include "session/ClientPlayerData.h"
#include "session/SessionSlots.h"
#include "states/modes/MainCitySlots.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "net/STClient.h"
#include "peers/ScriptedPeer.h"
#include "tests/net/LinkPump.h"
#include "tests/frame/XLuaTest.h"
#include "tests/session/HeroCacheFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using SurvivalTraining::ClientSurvivalTrainingData;
using SurvivalTraining::DebuffState;
using SurvivalTraining::STCardOpType;
using SurvivalTraining::STRankData;

// Event rows: 9001 a fight, 9002 costs 11 gems, 9003 a cost that is not tested, 9004 costs 8
// gems, 9006 a chest. Out-of-battle states: 3001 Bloodlust, 3002 FatalInjury, 3003 Poisoning.
constexpr const char* kEvents = R"lua(return {
  [9001] = { id = 9001, type = 1, ShowIcon = "ui/suvivaltraining/eventicons/1", ShowTitleIcon = "title/1" },
  [9002] = { id = 9002, type = 4, changeDimons = "-5|-6" },
  [9003] = { id = 9003, type = 4, changeDimons = "-5,1" },
  [9004] = { id = 9004, type = 4, changeDimons = "-5|-3", changeRelics = "90000101,-1" },
  [9006] = { id = 9006, type = 6 },
})lua";
// Ids without a row matter as much as these: the team test applies 4040 to check that an unknown
// state is skipped.
constexpr const char* kStates = R"lua(return {
  [3001] = { ID = 3001, ForbiddenExchangeRole = 1 },
  [3002] = { ID = 3002, ForbiddenFight = 1 },
  [3003] = { ID = 3003, OpenGridHp = -5 },
})lua";

// Adds to the hero fixture the settings tables, extra event recording and two UI stubs. The static
// helpers build messages or flatten cache contents into plain id lists, so that expectations can
// be compared as vectors.
class SurvivalCacheTest : public testing::HeroCacheTest {
 protected:
  // Key and opener are static members, so they are set before the base fixture boots and the
  // scripts are first asked for.
  void BeforeBoot() override {
    XLuaManager::PUBLIC_KEY = testing::TestPublicKey();
    // The requested bundle name is ignored: whatever is opened gets these same assets, so a new
    // settings table needs just one more entry here.
    XLuaManager::BundleOpener = [](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      using testing::Signed;
      IXLuaScriptBundle::TextAssets assets = {
          {"LuaInit", Signed("")},
          {"luasettings_itemtemplateset", Signed("return {}")},
          {"luasettings_itemspecequip", Signed("return {}")},
          {"luasettings_bag", Signed("return {}")},
          {"luasettings_events", Signed(kEvents)},
          {"luasettings_outbattlestate", Signed(kStates)},
          {"luasettings_stdungeons",
           Signed(R"lua(return { [10001] = { ID = 10001, ActionScripts = "DAFightArea(1, 2, 1, 3001); DAWait(5)" } })lua")},
          {"luasettings_cards", Signed(R"lua(return { [1001] = { ID = 1001, BasePower = 40 }, [1002] = { ID = 1002 },
                                           [3001] = { ID = 3001, Group = 3001, ModelPath = "boss_a" } })lua")},
          {"luasettings_leader", Signed("return { [2] = { ID = 2 }, [1] = { ID = 1 } }")}};
      return std::make_unique<XLuaMemoryBundle>(std::move(assets));
    };
  }
  // The base SetUp comes first because Record and the stubs need what it starts. The keys listed
  // are recorded in addition to those the base fixture handles; counting another event with Sent
  // needs its key added here.
  void SetUp() override {
    HeroCacheTest::SetUp();
    for (EEventKey key : {EEventKey::SurvivalMove, EEventKey::SurvivalTrainRefreshEventUI,
                          EEventKey::SurvivalTrainItemRefresh, EEventKey::OnPlayerDataGot,
                          EEventKey::SurvivalTrainRefreshBuffs, EEventKey::SurvivalTrainRefreshFC,
                          EEventKey::GetRankData, EEventKey::SurvivalTrainBagEquipSuc})
      Record(key);
    // The toast text is read from the second argument and kept in order, so a test can compare the
    // whole list of messages.
    hotfix::Bind("Message.sendNotice_Text", [this](Values args) {
      toasts.push_back(*args[1].Get<std::string>());
      return Value();
    });
    // Counts calls and ignores their content: `tips` tells whether and when a reward tip was
    // shown, not what it said.
    hotfix::Bind("UIComponents.ShowTipsRewards", [this](Values) {
      ++tips;
      return Value();
    });
  }
  void Record(EEventKey key) {
    // The arguments are copied into a vector of their own, so a test can read them after the event
    // has returned.
    auto h = EventCenter::EventHandler::Lambda(
        [this, key](Values v) { sent.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
    EventCenter::Instance()->Register(key, h);
    // The handler is kept with its key because TearDown has to pass the same one to UnRegister.
    m_keys.emplace_back(key, h);
  }
  // The handlers capture `this`, so they are taken off before the fixture goes away, and before
  // the base TearDown. The Inited check skips this when the event centre is already gone.
  void TearDown() override {
    if (EventCenter::Inited())
      for (auto& [key, h] : m_keys) EventCenter::Instance()->UnRegister(key, h);
    HeroCacheTest::TearDown();
  }

  static ClientSurvivalTrainingData* ST() { return ClientSurvivalTrainingData::Instance(); }
  // Battle points are 100 times the index, so a team total shows who was counted. The base power
  // of 30 differs from the 40 in the card table, which tells the two sources apart.
  static pb::S_CardInfoForBattle Hero(int32_t index, int32_t id, int32_t life, int32_t cur) {
    pb::S_CardInfoForBattle c;
    c.set_index(index);
    c.set_id(id);
    c.set_life(life);
    c.set_cur_life(cur);
    c.set_base_power(30);
    c.set_battle_point(100 * index);
    return c;
  }
  static pb::S_ItemInfo ItemInfo(int32_t index, int32_t id, int32_t num) {
    pb::S_ItemInfo i;
    i.set_index(index);
    i.set_id(id);
    i.set_num(num);
    return i;
  }
  // Builds a closed board of 6 by 6 cells in id order. An id is row * 6 + column and equals the
  // list position, so a test may index CurMapGridInfo by cell id.
  static void Floor() {
    ST()->CurMapGridInfo.clear();
    for (int32_t i = 0; i < 36; ++i) {
      pb::S_MapGridInfo cell;
      cell.set_id(i);
      ST()->CurMapGridInfo.push_back(cell);
    }
  }
  static std::vector<int32_t> Opened() {
    std::vector<int32_t> ids;
    for (const auto& c : ST()->GetAllOpenedGrid()) ids.push_back(c.id());
    return ids;
  }
  // `hero` is the index of the hero in the run, `id` the row in the state table and `key` the
  // index of this one state. A hero can carry several states under different keys.
  static void State(int32_t hero, int32_t id, int32_t key) {
    pb::S_OutBattleState s;
    s.set_targetindex(hero);
    s.set_index(key);
    s.set_id(id);
    ST()->OnChangeOutBattleBuffs(s, true);
  }
  // Gives the hero index at each position of the team, with 0 for an empty one.
  static std::vector<int32_t> Positions() {
    std::vector<int32_t> out;
    for (const auto& s : *ST()->STTeamPosInfo) out.push_back(s.index);
    return out;
  }
  // Gives card ids, not hero indexes, and empty positions do not appear: positions {1, 2, 0} give
  // {1001, 1002}.
  static std::vector<int32_t> TeamIds() {
    std::vector<int32_t> out;
    for (const auto& c : *ST()->StTeamCards) out.push_back(c->ID);
    return out;
  }

  std::vector<std::string> toasts;
  int tips = 0;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_keys;
};

// Cell 14 is row 2, column 2, so rows 1 to 3 and columns 1 to 3 open: 7 to 9, 13 to 15 and 19 to
// 21. Corners 0 and 35 keep four cells, without wrapping to the next row.
TEST_F(SurvivalCacheTest, RevealAroundACellOpensItsClippedBlock) {
  const struct {
    int32_t cell;
    std::vector<int32_t> opened;
  } cases[] = {{0, {0, 1, 6, 7}}, {14, {7, 8, 9, 13, 14, 15, 19, 20, 21}}, {35, {28, 29, 34, 35}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    // A fresh board per case, as cells opened by the previous one would otherwise show up in the
    // list.
    Floor();
    ST()->SetAroundGridShowState(c.cell);
    EXPECT_EQ(Opened(), c.opened);
  }
  // A grid without some cells skips them; a move to a missing cell still moves and announces.
  ST()->CurMapGridInfo.resize(3);
  for (auto& c : ST()->CurMapGridInfo) c.set_opened(false);
  // Cell 7 is row 1, column 1. Its block covers 0 to 2, 6 to 8 and 12 to 14, of which just the
  // first three still have a record.
  ST()->SetAroundGridShowState(7);
  EXPECT_EQ(Opened(), (std::vector<int32_t>{0, 1, 2}));
  sent.clear();
  ST()->OnMoveToGrid(20);
  EXPECT_EQ(ST()->CurPos, 20);
  ASSERT_EQ(Sent(EEventKey::SurvivalMove), 1);
  EXPECT_EQ(*ArgsOf(EEventKey::SurvivalMove)[0].Get<int32_t>(), 20);
}

TEST_F(SurvivalCacheTest, CellUpdatesKeepTheGizmoAndSelectionsTakeTheTableRow) {
  Floor();
  ST()->CurMapGridInfo[4].set_gizmo_type(2);
  pb::S_MapGridInfo change;
  change.set_id(4);
  change.set_status(1);
  change.set_event_id(9001);
  change.set_cur_event_id(9002);
  change.set_opened(true);
  // Differs from the 2 already stored, so the check below proves that an update leaves the gizmo
  // alone while status, events and the opened flag are taken over.
  change.set_gizmo_type(7);
  ST()->OnChangeGridStatus(change);
  const auto* cell = ST()->GetGridInfoByID(4);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->gizmo_type(), 2);
  EXPECT_EQ(cell->status(), 1);
  EXPECT_EQ(cell->cur_event_id(), 9002);
  EXPECT_TRUE(cell->opened());

  pb::SurvivalS2CSelectEvent select;
  select.set_grid_id(4);
  select.set_status(0);
  select.set_select_event_id(777);  // no row: the event stays
  ST()->OnSelectEvent(select);
  EXPECT_EQ(ST()->GetGridInfoByID(4)->cur_event_id(), 9002);
  // 9004 has a row in the event table, so this time the selection replaces 9002.
  select.set_select_event_id(9004);
  ST()->OnSelectEvent(select);
  EXPECT_EQ(ST()->GetGridInfoByID(4)->cur_event_id(), 9004);
  EXPECT_EQ(ST()->GetGridInfoByID(4)->status(), 0);

  EXPECT_EQ(ST()->GetEventIconByEventId(9001), "ui/suvivaltraining/eventicons/1");
  // Event id 0 falls back to the special mark icon, whereas a title icon for an id without a row
  // is an empty string.
  EXPECT_EQ(ST()->GetEventIconByEventId(0), ClientSurvivalTrainingData::SpecailMarkIcon);
  EXPECT_EQ(ST()->GetEventTitleIconByEventId(9001), "title/1");
  EXPECT_EQ(ST()->GetEventTitleIconByEventId(555), "");
}

// Covers two cost formats: gem costs as numbers joined by '|', and relic costs as "id,count" pairs
// joined by '|'. Negative numbers are what the player pays.
TEST_F(SurvivalCacheTest, CostTextsAndRelicPieces) {
  using C = ClientSurvivalTrainingData;
  // Pieces are summed and one that is no number counts as 0, so " -5 | x |+2" gives -5 + 0 + 2 =
  // -3. A comma makes the text untestable, returned as nullopt, and the event check then lets the
  // event through.
  EXPECT_EQ(C::PraseToCheck(""), 0);
  EXPECT_EQ(C::PraseToCheck("abc"), 0);
  EXPECT_EQ(C::PraseToCheck("-5|-3"), -8);
  EXPECT_EQ(C::PraseToCheck(" -5 | x |+2"), -3);
  EXPECT_EQ(C::PraseToCheck("-5,1"), std::nullopt);

  Template(90000101, 1, 1);
  Template(41001, 1, 1);
  // The player owns 10 of material 1 and none of any other. That lies between the two gem costs:
  // 11 is too much, 8 is affordable.
  hotfix::Bind("UIComponents.GetPlayerMaterialNum", [](Values args) {
    return Value(*args[0].Get<int32_t>() == 1 ? 10 : 0);
  });
  // The two relics are separate entries with indexes 1 and 2, so one can be worn while the other
  // stays free.
  ST()->SetBagData({ItemInfo(1, 90000101, 1), ItemInfo(2, 90000101, 1), ItemInfo(3, 41001, 3)});
  EXPECT_FALSE(ST()->CheckEventEnableToDeal(9002));  // 11 gems
  EXPECT_TRUE(ST()->CheckEventEnableToDeal(9003));   // not tested
  EXPECT_TRUE(ST()->CheckEventEnableToDeal(9004));   // 8 gems, one relic
  EXPECT_FALSE(ST()->CheckEventEnableToDeal(4242));  // no such event

  // Two relics of 90000101, one of them worn.
  pb::SurvivalS2CEquip worn;
  worn.set_pos(0);
  // Refers to the bag index, not the template id. With entry 2 worn, one relic of 90000101 is left
  // to pay with.
  worn.set_index(2);
  ST()->OnEquipItemSuc(worn);
  // One free relic covers -1 but not -2, and a gain such as 3 needs nothing. Three fields fail,
  // while a lone id, an id that is no number and an empty text demand nothing. In a list both
  // costs must be covered: three of 41001 and one relic are.
  const struct {
    const char* text;
    bool ok;
  } relics[] = {{"90000101,-2", false}, {"90000101,-1", true}, {"90000101,3", true},   {"90000101,-1,4", false},
                {"90000101", true},     {"x,-9", true},         {"41001,-3|90000101,-1", true}, {"", true}};
  for (const auto& r : relics) EXPECT_EQ(ST()->PraseAndCheckRelics(r.text), r.ok) << r.text;
}

TEST_F(SurvivalCacheTest, TheFreeEquipmentSlotIsTheLowestHoldingNoItem) {
  auto slot = [](int32_t pos, int32_t item) {
    pb::S_EquipInfo e;
    e.set_pos(pos);
    e.set_item_index(item);
    return e;
  };
  // Item index 0 means an empty slot, so slot 1 is the answer.
  ST()->CurEquipInfo = {slot(0, 5), slot(1, 0), slot(2, 6)};
  EXPECT_EQ(ST()->GetFreeEquipSlot(), 1);
  // With all six slots filled there is no free one, reported as -1.
  ST()->CurEquipInfo = {slot(0, 5), slot(1, 3), slot(2, 6), slot(3, 1), slot(4, 2), slot(5, 9)};
  EXPECT_EQ(ST()->GetFreeEquipSlot(), -1);
  EXPECT_TRUE(ST()->CheckIsOnEquip(9));
  // 4 is a slot position here but not an item index, so it does not count as worn.
  EXPECT_FALSE(ST()->CheckIsOnEquip(4));
}

TEST_F(SurvivalCacheTest, BattleTeamMovesRespectTheBloodlustLock) {
  // Hero 3 has a current life of 0, which matters at the end of this test, where the dead are
  // removed.
  ST()->SetSurvivalCards({Hero(1, 1001, 100, 100), Hero(2, 1002, 100, 100), Hero(3, 1003, 100, 0)});
  ST()->SetPosTeam({1, 2, 0});
  EXPECT_EQ(TeamIds(), (std::vector<int32_t>{1001, 1002}));
  State(2, 3001, 1);  // hero 2 may not change places
  sent.clear();
  // The arguments are a hero index and a zero-based position. Position 1 holds the locked hero 2,
  // so a swap would move that hero as well and is refused.
  ST()->ChangePosIndex(1, 1);  // onto the locked hero
  ST()->ChangePosIndex(2, 2);  // the locked hero itself
  EXPECT_EQ(toasts, (std::vector<std::string>{"debuff : lock pos", "debuff : lock pos"}));
  EXPECT_EQ(Positions(), (std::vector<int32_t>{1, 2, 0}));
  EXPECT_EQ(Sent(EEventKey::SurvivalTrainRefreshEventUI), 0);

  ST()->ChangePosIndex(1, 2);  // onto the empty position: the old one empties
  // Hero 1 goes from position 0 to 2: {1, 2, 0} becomes {0, 2, 1}. The team list follows position
  // order, which puts 1002 first.
  EXPECT_EQ(Positions(), (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(TeamIds(), (std::vector<int32_t>{1002, 1001}));
  EXPECT_EQ(Sent(EEventKey::OnTeamSlotInfoGot), 1);
  EXPECT_EQ(Sent(EEventKey::SurvivalTrainRefreshEventUI), 1);
  // The count stays at 1 from the successful move before it.
  ST()->ChangePosIndex(3, 9);  // no such position: nothing raised
  EXPECT_EQ(Sent(EEventKey::SurvivalTrainRefreshEventUI), 1);

  EXPECT_TRUE(ST()->IsDebuff(2, DebuffState::Bloodlust));
  EXPECT_FALSE(ST()->IsDebuff(2, DebuffState::FatalInjury));
  State(2, 3003, 2);
  State(2, 4040, 3);  // no row: skipped
  EXPECT_TRUE(ST()->IsDebuff(2, DebuffState::Poisoning));
  // States 3001 and 3003 are counted; 4040 is not.
  EXPECT_EQ(ST()->GetDebuffList(2).size(), 2u);

  // The dead leave the battle team.
  ST()->SetPosTeam({3, 1});
  EXPECT_EQ(TeamIds(), (std::vector<int32_t>{1003, 1001}));
  // Hero 1 brings 100. Hero 3 would add 300 but has no life left, so the total leaves it out even
  // before it is removed from the team.
  EXPECT_EQ(ST()->TotalFC(), 100);
  EXPECT_TRUE(ST()->CheckBattleTeam());
  // The dead hero's position is emptied and the other hero stays in place; the gap is not closed.
  EXPECT_EQ(Positions(), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(TeamIds(), std::vector<int32_t>{1001});
}

// Recover and cure bring life from 20 to the full 100, charge brings power from 30 to 100, and the
// remaining types change neither value.
TEST_F(SurvivalCacheTest, CardOperationsRestoreLifeOrPowerByType) {
  const struct {
    STCardOpType type;
    int32_t life, power;
  } cases[] = {{STCardOpType::ECOT_NONE, 20, 30},     {STCardOpType::ECOT_RECOVER, 100, 30},
               {STCardOpType::ECOT_EXCHANGE, 20, 30}, {STCardOpType::ECOT_CHARGE, 20, 100},
               {STCardOpType::ECOT_CURE, 100, 30},    {STCardOpType::ECOT_ADDOUTBATTLESTATE, 20, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Set again for each type so that a restored value cannot carry over into the next case.
    ST()->SetSurvivalCards({Hero(1, 1001, 100, 20), Hero(2, 1002, 100, 20)});
    // 42 is no hero's index and has to be passed over. Hero 2 is not in the list and keeps its
    // life of 20.
    ST()->StCardsOpRet(c.type, {1, 42});
    EXPECT_EQ(ST()->GetCurLifeByIndex(1), c.life);
    EXPECT_EQ(ST()->GetCurPowerByIndex(1), c.power);
    EXPECT_EQ(ST()->GetCurLifeByIndex(2), 20);
  }
  ST()->OnResetCardCurPower(1);
  // 40 is BasePower in the card table for 1001, not the 30 that came with the hero.
  EXPECT_EQ(ST()->GetCurPowerByIndex(1), 40);
  // The giant stays out of the heroes.
  ST()->OnAddCard(Hero(1, 2001, 10, 10));
  // The giant arrives under index 1 and takes the place of the hero there. Of the two heroes set
  // before, only hero 2 is left.
  EXPECT_EQ(ST()->GetSurvivalAllCards()->size(), 1u);
}

TEST_F(SurvivalCacheTest, ItemCountsRemoveAtZeroAndAnnounceOnlyThen) {
  Template(41001, 1, 1);
  Template(90000201, 1, 1);
  ST()->SetBagData({ItemInfo(1, 41001, 3)});
  sent.clear();
  pb::SurvivalS2CModifyItem m;
  m.set_index(1);
  // An absolute value is the new total, not a change: 3 becomes 1, and below 0 removes the entry.
  m.set_abs_value(1);
  ST()->OnModifyItem(m);
  ASSERT_NE(ST()->GetItemByIndex(1), nullptr);
  EXPECT_EQ(ST()->GetItemByIndex(1)->Num, 1);
  EXPECT_EQ(Sent(EEventKey::SurvivalTrainItemRefresh), 0);
  m.set_abs_value(0);
  ST()->OnModifyItem(m);
  EXPECT_EQ(ST()->GetItemByIndex(1), nullptr);
  EXPECT_EQ(Sent(EEventKey::SurvivalTrainItemRefresh), 1);
  ST()->OnAddItem(ItemInfo(4, 90000201, 1));
  // Adding the item also marks its template as seen in the atlas, besides putting it into the bag.
  EXPECT_TRUE(ST()->IsItemOpenInAtlas(90000201));
  EXPECT_EQ(ST()->GetItemNumInBag(90000201), 1);
}

TEST_F(SurvivalCacheTest, ResourcesAndTheChangesHeldBackDuringASurvivalBattle) {
  StartAndLogin();
  pb::GSS2CGetPlayer own;
  own.mutable_info()->set_uuid("p1");
  own.mutable_info()->set_self(true);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetPlayer), own);
  // Willpower is stored in the player's own data, so the checks below need the player message to
  // have been handled.
  ASSERT_NE(ClientPlayerData::Instance()->PlayerData(), nullptr);
  SurvivalTrainingManager::Instance()->IsLogined = true;
  pb::SurvivalS2CModifyResource score;
  score.set_type(1008);
  // The change and the new total differ on purpose: the score must become 55, not 10. A score
  // change raises the event but shows no tip.
  score.set_value(10);
  score.set_abs_value(55);
  sent.clear();
  ST()->OnModifyResource(score);
  EXPECT_EQ(ST()->Score, 55);
  EXPECT_EQ(Sent(EEventKey::OnPlayerDataGot), 1);
  EXPECT_EQ(tips, 0);

  pb::SurvivalS2CModifyResource will;
  will.set_type(25);
  will.set_value(-3);
  will.set_abs_value(7);
  ST()->OnModifyResource(will);  // outside a battle: shown at once
  EXPECT_EQ(tips, 1);
  EXPECT_EQ(ClientPlayerData::Instance()->PlayerData()->Willpower, 7);

  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvSurvivalTrainGameState);
  // The state change takes effect as frames run, and the assertion below makes sure the battle
  // state was really reached.
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  ASSERT_TRUE(YarvFsm::GameRunFsm() && YarvFsm::GameRunFsm()->CurrentState() &&
              YarvFsm::GameRunFsm()->CurrentState()->EnumType() ==
                  GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSurvivalTrainGameState));
  // The same change as before, now inside the battle: it waits in m_SaveReward and no tip appears.
  ST()->OnModifyResource(will);
  EXPECT_EQ(tips, 1);
  ASSERT_EQ(ST()->m_SaveReward.size(), 1u);
  ST()->OnCheckSaveAttriChangeShow();  // still in the battle
  EXPECT_EQ(tips, 1);

  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvMainCityGameState);
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  // Outside the battle the waiting change is shown and the list emptied.
  ST()->OnCheckSaveAttriChangeShow();
  EXPECT_EQ(tips, 2);
  EXPECT_TRUE(ST()->m_SaveReward.empty());
  // One event for each of the three changes: the score, the willpower outside the battle and the
  // held one.
  EXPECT_EQ(Sent(EEventKey::OnPlayerDataGot), 3);
}

TEST_F(SurvivalCacheTest, EnterEventRepliesClaimTheChestOrOpenTheEventWindow) {
  std::vector<int32_t> chests;
  std::vector<std::string> windows;
  // The chest request is caught here and its cell noted. It must be 14, the current position set
  // below, since the reply itself carries no cell.
  hotfix::Bind("SurvivalTrainingManager.RequirGetChestReward", [&](Values args) {
    chests.push_back(*args[1].Get<int32_t>());
    return Value();
  });
  hotfix::Bind("UIManager.GetAsync", [&](Values args) {
    windows.push_back(*args[1].Get<std::string>());
    return Value();
  });
  ST()->CurPos = 14;
  pb::SurvivalS2CEnterEvent reply;
  reply.set_event_id(9006);
  reply.set_result(25);  // refused: nothing but the wait window's close
  ST()->OnSTEnterEvent(reply);
  reply.set_result(0);
  ST()->OnSTEnterEvent(reply);  // a chest
  reply.set_event_id(9001);
  ST()->OnSTEnterEvent(reply);
  // Empties the log so that the check at the end sees just the error of the unknown event.
  ClearLog();
  reply.set_event_id(4242);
  ST()->OnSTEnterEvent(reply);
  EXPECT_EQ(chests, std::vector<int32_t>{14});
  EXPECT_EQ(windows, std::vector<std::string>{"SurTrainingSearchEventUI"});
  // Event 4242 has no table row: it logs this text and opens no window. The text is compared
  // literally, so changing the message means changing it here too.
  EXPECT_EQ(Errors(), std::vector<std::string>{"肯定是哪里出了问题22！！event_id =4242"});
}

TEST_F(SurvivalCacheTest, MonsterScriptsGiveTheirGroupsAndReportTheirErrors) {
  ClearLog();
  EXPECT_TRUE(ST()->ParseDungeonScriptMonsterInfo("").empty());
  EXPECT_EQ(Errors(), std::vector<std::string>{"DungeonActionScript is NULL!"});
  ClearLog();
  // The first action has too few parameters and is reported. In the second, x is no number and is
  // reported too, but 3001 after it is still found through its card row. 999 matches no row and
  // adds nothing.
  const auto groups =
      ST()->ParseDungeonScriptMonsterInfo("DAFightArea(1); DAFightArea(1, 2, 1, x, 2, 3001, 3, 999); DAWait(\"a\")");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->GroupID, 3001);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Parse dungeon script failed at actionName DAFightArea: param num error.",
                                                "monsterGroupID Value is Error!"}));
  // Follows the tables: dungeon 10001 has a script naming group 3001, whose card row has the model
  // path boss_a.
  EXPECT_EQ(ST()->GetEventDungeonBossIcon(10001), "cardHalf/boss_a");
  ClearLog();
  EXPECT_EQ(ST()->GetEventDungeonBossIcon(10002), "");
  EXPECT_EQ(Errors(), std::vector<std::string>{"ST----------------------GetEventDungeonBossIcon  dungeonID = 10002"});
  EXPECT_EQ(ST()->GetLeadersList().size(), 2u);
}

TEST_F(SurvivalCacheTest, RankZonesRebuildPerTypeAndIncludeBothEnds) {
  sent.clear();
  ST()->RequireRankData(16);
  ASSERT_EQ(Sent(EEventKey::GetRankData), 1);
  const auto args = ArgsOf(EEventKey::GetRankData);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(*args[0].Get<int32_t>(), 16);
  pb::GSS2CGetRankData reply;
  // A group's two numbers are the first and last rank of its zone, added in that order.
  for (auto [from, to] : {std::pair{1, 30}, std::pair{31, 60}}) {
    auto* g = reply.add_rankgroupinfos();
    g->add_groupinfos(from);
    g->add_groupinfos(to);
    g->add_rankinfos()->set_name("p" + std::to_string(from));
  }
  SessionSlots::Get().SurvivalRankData(reply, 16);
  SessionSlots::Get().SurvivalRankData(reply, 16);  // rebuilt, not appended
  // Type 5 must leave the list built for type 16 as it is; the size check below would show it
  // otherwise.
  SessionSlots::Get().SurvivalRankData(reply, 5);   // another ranking: nothing
  ASSERT_EQ(ST()->SurvivalScore_ServerGroup.size(), 2u);
  EXPECT_TRUE(ST()->SurvivalScore_ServerGroupPrevious.empty());
  const STRankData& zone = ST()->SurvivalScore_ServerGroup[1];
  EXPECT_EQ(zone.LevelZone(), "31-60");
  EXPECT_EQ(zone.RankInfo()[0].name(), "p31");
  EXPECT_FALSE(zone.IsSelfRank(30));
  EXPECT_TRUE(zone.IsSelfRank(31));
  EXPECT_TRUE(zone.IsSelfRank(60));
  EXPECT_FALSE(zone.IsSelfRank(61));
}

TEST_F(SurvivalCacheTest, ClearDataKeepsTheRunButAnotherAccountClearsAll) {
  Floor();
  ST()->SetSurvivalCards({Hero(1, 1001, 100, 100)});
  ST()->SetBagData({ItemInfo(1, 41001, 3)});
  pb::S_State buff;
  buff.set_index(1);
  ST()->OnChangeBuffs(buff, true);
  ST()->m_waitToShowRelics.push_back(90000101);
  // A stored end-of-run message is what makes the main city report a finish waiting to be shown.
  ST()->m_NeedToShowFinish = std::make_shared<pb::SurvivalS2CSurvivalEnd>();
  EXPECT_TRUE(MainCitySlots::Get().SurvivalFinishToShow());
  ST()->CurFloor = 3;
  // Empties the bag, the buffs and the relics waiting to be shown, but keeps the map, the heroes
  // and the floor.
  ST()->ClearData();
  EXPECT_TRUE(ST()->m_lisBagInfos.empty());
  EXPECT_TRUE(ST()->CurBuffs.empty());
  EXPECT_TRUE(ST()->m_waitToShowRelics.empty());
  EXPECT_EQ(ST()->CurMapGridInfo.size(), 36u);
  EXPECT_EQ(ST()->m_OrgCardInfo.size(), 1u);
  EXPECT_EQ(ST()->CurFloor, 3);

  // A change of account also drops the run itself: floor and position return to -1, the hero list
  // to null, and the waiting finish is gone.
  ClientDataManager::AccountChanged().Invoke();
  EXPECT_TRUE(ST()->CurMapGridInfo.empty());
  EXPECT_TRUE(ST()->m_OrgCardInfo.empty());
  EXPECT_EQ(ST()->SurvivalAllcards, nullptr);
  EXPECT_EQ(ST()->CurFloor, -1);
  EXPECT_EQ(ST()->CurPos, -1);
  EXPECT_FALSE(MainCitySlots::Get().SurvivalFinishToShow());
}

// The link against the survival peer, wired into the cache as the manager will wire it.
TEST_F(SurvivalCacheTest, ARunLoadsFromTheSurvivalPeerAndSurvivesItsFaults) {
  using SurvivalTraining::STClient;
  // Created before the link, which needs its port, and therefore destroyed after it.
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  STClient link("127.0.0.1", st.port());
  std::vector<int32_t> logins;
  // Reading a missing id yields 0, so conditions can test a counter before its first event.
  std::map<int32_t, int> got;  // events raised, by server id
  link.OnSTLogin.Add(STClient::POnSTLogin::Lambda([&](int32_t r) {
    logins.push_back(r);
    ++got[1];
  }));
  link.OnSTGetPlayer.Add(STClient::POnSTGetPlayer::Lambda([&](const pb::SurvivalS2CGetPlayer& m) {
    ST()->CurFloor = m.cur_floor();
    ST()->CurPos = m.cur_pos();
    ST()->CurMapGridInfo.assign(m.grid_infos().begin(), m.grid_infos().end());
    ST()->CurEquipInfo.assign(m.equip_infos().begin(), m.equip_infos().end());
    ST()->SetPosTeam(std::vector<int32_t>(m.formation().begin(), m.formation().end()));
    ++got[3];
  }));
  link.OnSTGetCards.Add(STClient::POnSTGetCards::Lambda([&](const pb::SurvivalS2CGetCards& m) {
    ST()->SetSurvivalCards(std::vector<pb::S_CardInfoForBattle>(m.cards().begin(), m.cards().end()));
    ++got[4];
  }));
  link.OnSTGetBag.Add(STClient::POnSTGetBag::Lambda([&](const pb::SurvivalS2CGetBag& m) {
    ST()->SetBagData(std::vector<pb::S_ItemInfo>(m.infos().begin(), m.infos().end()));
    ++got[5];
  }));
  link.OnSTMove.Add(STClient::POnSTMove::Lambda([&](const pb::SurvivalS2COpen& m) {
    // A refused move is still counted but leaves the position unchanged.
    if (m.result() == 0) ST()->OnMoveToGrid(m.grid_id());
    ++got[18];
  }));
  link.OnSTGridStatusChange.Add(STClient::POnSTGridStatusChange::Lambda([&](const pb::S_MapGridInfo& m) {
    ST()->OnChangeGridStatus(m);
    ++got[14];
  }));
  auto pump = [&](const std::function<bool()>& done) { return testing::PumpUntil(link, done); };

  ASSERT_TRUE(link.start());
  ASSERT_TRUE(pump([&] { return !link.isOffline() && link.DispatchedPackets().count(0) == 1; }));  // its ping
  ASSERT_TRUE(link.loginST("player-1", 3));
  ASSERT_TRUE(pump([&] { return logins.size() == 1; }));
  EXPECT_EQ(logins[0], 0);
  // The cards are requested ahead of the player data, whose formation refers to heroes by index.
  ASSERT_TRUE(link.GetCardsData());
  ASSERT_TRUE(link.GetPlayerData());
  ASSERT_TRUE(link.GetBagData());
  // The bag was requested last, so its answer is taken as the sign that the other two have
  // arrived.
  ASSERT_TRUE(pump([&] { return got[5] == 1; }));
  EXPECT_EQ(ST()->CurFloor, 1);
  EXPECT_EQ(ST()->CurMapGridInfo.size(), 36u);
  EXPECT_EQ(ST()->SurvivalAllcards->size(), 3u);  // the giant is no hero
  EXPECT_EQ(TeamIds(), (std::vector<int32_t>{1001, 1002, 1003}));
  EXPECT_EQ(ST()->m_lisBagInfos.size(), 3u);
  EXPECT_EQ(ST()->GetFreeEquipSlot(), 0);

  // Short, undecodable and unknown packets and a delay: every whole packet still arrives.
  ClearLog();
  st.sendPacket({3});
  st.sendPacket({4, 0, 0x0A, 0x7F});
  st.sendPacket({40, 0, 1, 2});
  st.setReplyDelay(std::chrono::milliseconds(30));
  ASSERT_TRUE(link.SendMove(7));
  // Waits for the cell change, counted under 14, rather than the move answer under 18, because the
  // opened flag checked below comes with it.
  ASSERT_TRUE(pump([&] { return got[14] == 1; }));
  st.setReplyDelay(std::chrono::milliseconds(0));
  EXPECT_EQ(ST()->CurPos, 7);
  EXPECT_TRUE(ST()->GetGridInfoByID(7)->opened());
  // The packet with the unknown id 40 adds no error of its own.
  EXPECT_EQ(Errors().size(), 3u);  // the short packet, and the bad body (parser and link)
  // Still 1 from the first load: the broken packet with id 4 never reached the cards handler.
  EXPECT_EQ(got[4], 1);

  // A dropped reply is not waited for; the next one arrives.
  auto requests = [&](uint8_t pid) {
    const auto rs = st.received();
    return std::count_if(rs.begin(), rs.end(), [pid](const peer::Received& r) { return r.pid == pid; });
  };
  st.withholdReplies(5);
  ASSERT_TRUE(link.GetBagData());
  // The deadline keeps a lost request from hanging the test. The peer must have seen this second
  // bag request before withholding ends, or it would be answered after all.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (requests(5) < 2 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  st.flush();  // its answer has been withheld
  st.withholdReplies(-1);
  ASSERT_TRUE(link.GetBagData());
  ASSERT_TRUE(pump([&] { return got[5] == 2; }));
  ASSERT_TRUE(link.GetCardsData());  // the marker: nothing else comes of the dropped one
  ASSERT_TRUE(pump([&] { return got[4] == 2; }));
  EXPECT_EQ(got[5], 2);

  // An undecodable frame ends the connection; what arrived whole before it is still handed
  // over, and a reconnect logs in again.
  ASSERT_TRUE(link.SendMove(8));
  // 11 is the id of the move request, while its answer is counted under 18. This is the second
  // move, after the one to cell 7.
  ASSERT_TRUE(st.waitFor([](const std::vector<peer::Received>& rs) {
    return std::count_if(rs.begin(), rs.end(), [](const peer::Received& r) { return r.pid == 11; }) == 2;
  }));
  st.flush();  // the reply is queued before the broken frame
  st.sendUndecodableFrame();
  ASSERT_TRUE(pump([&] { return link.isOffline(); }));
  ASSERT_TRUE(pump([&] { return got[18] == 2; }));
  EXPECT_EQ(ST()->CurPos, 8);
  EXPECT_FALSE(link.SendMove(9));  // offline: nothing goes out
  // The same link object is reused, so the handlers added above stay in place and the second login
  // lands in `logins`.
  ASSERT_TRUE(link.reconnect());
  ASSERT_TRUE(pump([&] { return !link.isOffline(); }));
  ASSERT_TRUE(link.loginST("player-1", 3));
  ASSERT_TRUE(pump([&] { return logins.size() == 2; }));
  EXPECT_EQ(st.connections(), 2);
  EXPECT_EQ(st.refusedCount(), 0u);
  // Covers the packets of both connections, including those sent after the reconnect.
  for (const auto& r : st.received()) {
    EXPECT_TRUE(r.checksumOk);
    EXPECT_EQ(r.serial, 0);
  }
}

}  // namespace
}  // namespace yarv
