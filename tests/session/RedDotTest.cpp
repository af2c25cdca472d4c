/*
 * Checks how red-dot flags are set, both by messages and direct notifications and by checks
 * computed from cards, bag items, tables and caches. Results are read back from ClientRedDotData,
 * whichever way they came in, while RedDotCheckManager runs the computed checks and holds the
 * objects that follow a dot. A dot keeps its state until something sets it again, so several tests
 * light one beforehand to tell a check that cleared it from one that did not run. Slots, table
 * caches and open levels outlive a test: the fixture restores the slots and open levels, and the
 * tests empty the tables they filled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "engine/SceneObject.h"
#include "heroes/ClientGorunData.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/ItemTemplates.h"
#include "heroes/RedDotCheckManager.h"
#include "modes/ClientSurveyData.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_c.pb.h"
#include "profile/activities/ClientActivityData.h"
#include "session/ClientPlayerData.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tables/SkillTables.h"
#include "tests/frame/XLuaTest.h"
#include "tests/session/HeroCacheFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using testing::HeroCacheTest;
using SOFT = SystemOnOffManager::ESystemOnOffType;

constexpr uint16_t kNotify = static_cast<uint16_t>(S2CProtocol::S2C_NotifyWhatCanDo);
constexpr uint16_t kUpdate = static_cast<uint16_t>(S2CProtocol::S2C_UpdateWhatCanDo);
using testing::kGetCards;

// Adds to the hero cache fixture short ways to push flags, cards and the player's record, and puts
// back the slots that tests replace.
class RedDotTest : public HeroCacheTest {
 protected:
  // Each named settings module returns an empty Lua table, so rows come only from what a test puts
  // in m_cachedDataTable. The assets are signed with the test helper, which is why PUBLIC_KEY is
  // replaced as well.
  void BeforeBoot() override {
    XLuaManager::PUBLIC_KEY = testing::TestPublicKey();
    XLuaManager::BundleOpener = [](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      IXLuaScriptBundle::TextAssets assets;
      assets.emplace_back("LuaInit", testing::Signed(""));
      for (const char* name : {"itemtemplateset", "itemspecequip", "bag", "cardlevelup", "cardupgrade", "cardwaken",
                               "skillupgrade", "skillunlock", "equipwakened"})
        assets.emplace_back(std::string("luasettings_") + name, testing::Signed("return {}"));
      return std::make_unique<XLuaMemoryBundle>(std::move(assets));
    };
  }
  void SetUp() override {
    HeroCacheTest::SetUp();
    // Copies, taken after the base set-up, so that a test may overwrite single slots or the whole
    // set.
    m_slots = RedDotCheckManager::GetSlots();
    m_materialSlot = ClientGorunData::GetPlayerMaterialNumSlot();
  }
  void TearDown() override {
    // The client fills this slot once at start-up: the next test in the process needs it back.
    ClientGorunData::GetPlayerMaterialNumSlot() = m_materialSlot;
    // Slots filled by a test hold references to its local variables, which are gone by now, so
    // they are replaced before the base teardown runs.
    RedDotCheckManager::GetSlots() = m_slots;
    // An entry left here would close a feature for the next test.
    if (auto* checks = RedDotCheckManager::Instance()) checks->SystemOpenLevels.clear();
    HeroCacheTest::TearDown();
  }
  ClientRedDotData* Dots() { return ClientRedDotData::Instance(); }
  RedDotCheckManager* Checks() { return RedDotCheckManager::Instance(); }
  // Pushes the raw flag bytes; Push waits for the dispatch, so the flags can be read straight
  // after.
  void Status(std::string bytes) {
    pb::GSS2CNotifyWhatCanDo m;
    m.set_status(std::move(bytes));
    Push(kNotify, m);
  }
  // Numbers of the lit dots in ascending order; the default of 64 covers the eight bytes of flags,
  // eight dots to a byte.
  std::vector<int32_t> On(int32_t upTo = 64) {
    std::vector<int32_t> out;
    for (int32_t n = 0; n < upTo; ++n)
      if (Dots()->GetRedDotState(static_cast<RedDotType>(n))) out.push_back(n);
    return out;
  }
  // The uuid set here is the one that stronghold records must carry to count as the player's own.
  void OwnRecord(int32_t level) {
    pb::GSS2CGetPlayer own;
    own.mutable_info()->set_uuid("player-1");
    own.mutable_info()->set_self(true);
    own.mutable_info()->set_level(level);
    Push(static_cast<uint16_t>(S2CProtocol::S2C_GetPlayer), own);
  }
  // Heroes and giants (index, id, partner index) in one page.
  void Own(const std::vector<std::tuple<int32_t, int32_t, int32_t>>& cards) {
    // Drops the cards of an earlier call, so a test can set up a new collection for each case. A
    // partner index of -1 means unbound.
    Cards()->ClearDataOnLogout();
    ASSERT_TRUE(Cards()->getCards(true));
    std::vector<pb::CardInfo> records;
    for (const auto& [index, id, brother] : cards) {
      auto r = CardRecord(index, id);
      r.set_brother_card_index(brother);
      records.push_back(r);
    }
    Push(kGetCards, CardPage(records));
    Push(kGetCards, CardPage({}));
  }

 private:
  RedDotCheckManager::Slots m_slots;
  std::function<int32_t(int32_t, bool)> m_materialSlot;
};

TEST_F(RedDotTest, TheFlagSetIsEightLittleEndianBytesAndSingleUpdatesChangeOnlyOnChange) {
  StartAndLogin();
  Dots()->StartNetwork();
  // The lowest bit of the first byte is dot 0, so 0x05 lights dots 0 and 2. The length is passed
  // because the text contains zero bytes, at which a plain literal would end.
  Status(std::string("\x05\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(On(), (std::vector<int32_t>{0, 2}));
  // Bit 7 of byte 7 is dot 7 * 8 + 7 = 63.
  Status(std::string("\0\0\0\0\0\0\0\x80", 8));
  EXPECT_EQ(On(), (std::vector<int32_t>{63}));
  // Short: read as far as it goes; long: the ninth byte is ignored.
  Status(std::string("\x02", 1));
  // Dot 63 goes out although the single byte does not reach it: each status replaces the whole
  // set.
  EXPECT_EQ(On(), (std::vector<int32_t>{1}));
  Status(std::string("\0\0\0\0\0\0\0\0\xff", 9));
  EXPECT_EQ(On(), (std::vector<int32_t>{}));

  int changes = 0;
  // Counts changes of dot 7 alone, so that changes to other dots cannot disturb the total.
  auto count = engine::Delegate<RedDotType, bool>::Lambda([&](RedDotType t, bool) { changes += t == RedDotType{7}; });
  Dots()->OnRedDotChanged.Add(count);
  pb::GSS2CUpdateWhatCanDo update;
  update.set_type(7);
  update.set_valid(true);
  Push(kUpdate, update);
  // Only dot 7 was switched on, and that is enough for the list to count as active.
  EXPECT_TRUE(Dots()->CheckRedDotActive({RedDotType::WCDT_Mail, RedDotType{7}}));
  update.set_valid(false);
  Push(kUpdate, update);
  Push(kUpdate, update);
  // On and off make two changes; the second off finds the dot already off and raises no event.
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(Dots()->CheckRedDotActive({RedDotType::WCDT_Mail, RedDotType{7}}));
  // The handler refers to the local `changes`, so it must not outlive the test body.
  Dots()->OnRedDotChanged.Remove(count);
  Dots()->StopNetwork();
}

// Needs no login: the dots are switched directly through onNewNotifyRedDot, and the objects follow
// at once.
TEST_F(RedDotTest, RegisteredObjectsFollowTheirDotUntilClearAll) {
  auto& e = E();
  engine::SceneObject* badge = e.CreateObject("badge");
  engine::SceneObject* gone = e.CreateObject("gone");
  engine::SceneObject* other = e.CreateObject("other");
  const Value type(RedDotType::WCDT_Mail);
  Checks()->RegisterRedDotChangeState(std::vector<Value>{Value(RedDotType::WCDT_Task)});  // too short: ignored
  // The list is the dot type followed by the objects that follow it, given as transforms or as
  // scene objects.
  Checks()->RegisterRedDotChangeState(std::vector<Value>{type, Value(engine::Ref<engine::Transform>(badge->GetTransform())),
                                                         Value(engine::Ref<engine::SceneObject>(gone))});
  // The badge now has a second registration, separate from the one through its transform.
  Checks()->RegisterRedDotChangeState(std::vector<Value>{type, Value(engine::Ref<engine::SceneObject>(badge))});
  EXPECT_FALSE(badge->ActiveSelf());  // takes the dot's state at once
  EXPECT_EQ(Checks()->RegisteredCount(RedDotType::WCDT_Task), 0u);

  // One of the three registrations now points at a destroyed object. The next change has to pass
  // over it and still reach the badge, and two registrations remain.
  e.DestroyImmediate(gone);
  Dots()->onNewNotifyRedDot(RedDotType::WCDT_Mail, true);
  EXPECT_TRUE(badge->ActiveSelf());
  EXPECT_EQ(Checks()->RegisteredCount(RedDotType::WCDT_Mail), 2u);  // by transform and by object
  // Takes away only the registration made with the object; the one made with the transform keeps
  // the badge following.
  Checks()->UnRegisterRedDotChangeState(std::vector<Value>{type, Value(engine::Ref<engine::SceneObject>(badge))});
  Dots()->onNewNotifyRedDot(RedDotType::WCDT_Mail, false);
  EXPECT_FALSE(badge->ActiveSelf());  // still held through its transform

  Checks()->ClearAll();
  EXPECT_EQ(Checks()->RegisteredCount(RedDotType::WCDT_Mail), 0u);
  // The dot lights, but nothing is registered any more, so the badge stays hidden.
  Dots()->onNewNotifyRedDot(RedDotType::WCDT_Mail, true);
  EXPECT_FALSE(badge->ActiveSelf());
  // Clears the dot states as well as the registrations: the dot lit just before reads off
  // afterwards.
  Checks()->ClearAll();
  EXPECT_FALSE(Dots()->GetRedDotState(RedDotType::WCDT_Mail));
  // Never registered, so no dot has touched it.
  EXPECT_TRUE(other->ActiveSelf());
}

// The dot needs at least one hero and at least one giant without a partner; how many others are
// bound makes no difference.
TEST_F(RedDotTest, TheBrotherDotNeedsAnUnboundHeroAndAnUnboundGiant) {
  StartAndLogin();
  struct Case {
    const char* name;
    int32_t heroPartner, giantPartner;
    bool show;
  };
  const std::vector<Case> cases = {
      {"none bound", -1, -1, true},
      {"hero bound", 21, -1, false},  // both heroes bound: no unbound hero
      {"giant bound", -1, 11, false},
      {"all bound", 21, 11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two heroes and one giant; the second hero is always bound.
    Own({{11, 100001, c.heroPartner}, {12, 100002, 21}, {21, 200001, c.giantPartner}});
    // Group 1 includes this check. The dot carries over between cases, so the second case also
    // shows that the check switches a lit dot off.
    Dots()->CheckCardAndGorunRedDotState(1);
    EXPECT_EQ(Dots()->GetRedDotState(RedDotType::WCDT_Brother), c.show);
  }
  // Some heroes bound and some giants bound: on.
  Own({{11, 100001, -1}, {12, 100002, 21}, {21, 200001, 12}, {22, 200002, -1}});
  // Hero 11 and giant 22 are the free pair here.
  Checks()->OnCheckRedDotByType(RedDotType::WCDT_Brother);
  EXPECT_TRUE(Dots()->GetRedDotState(RedDotType::WCDT_Brother));
  // The giant group alone does not run it.
  Own({{11, 100001, 21}, {21, 200001, 11}});
  Dots()->CheckCardAndGorunRedDotState(2);
  // Nobody is free now, so a check that ran would have cleared the dot; still lit, it shows that
  // group 2 left it alone.
  EXPECT_TRUE(Dots()->GetRedDotState(RedDotType::WCDT_Brother));
}

TEST_F(RedDotTest, SearchDotsAskTheSurveyCacheForStrongholdsOneToSeven) {
  StartAndLogin();
  Own({{11, 100001, -1}, {21, 200001, -1}, {22, 200002, -1}});
  OwnRecord(5);
  auto& slots = RedDotCheckManager::GetSlots();
  auto* checks = Checks();
  // Runs both checks and returns the event-point dot first, the team dot second.
  auto run = [&] {
    checks->OnCheckRedDotByType(RedDotType::WCDT_SearchEventPoint);
    checks->OnCheckRedDotByType(RedDotType::WCDT_SearchGorunTeam);
    return std::vector<bool>{Dots()->GetRedDotState(RedDotType::WCDT_SearchEventPoint),
                             Dots()->GetRedDotState(RedDotType::WCDT_SearchGorunTeam)};
  };
  // Without the survey cache the dots keep their state.
  slots = {};
  // Lit beforehand, because a dot that was off could not show the difference between kept and
  // cleared.
  Dots()->onNewNotifyRedDot(RedDotType::WCDT_SearchGorunTeam, true);
  EXPECT_EQ(run(), (std::vector<bool>{false, true}));

  std::vector<int32_t> asked;
  int32_t inStrongholds = 2;
  // Only stronghold 7 has an event point, so the check finds it only by asking as far as the last
  // one.
  slots.CheckStrongholdEventPoint = [&](int32_t s) {
    asked.push_back(s);
    return s == 7;
  };
  // Stronghold 4 reports one giant fewer than the rest, which leaves the comparison of owned and
  // placed giants to decide the team dot.
  slots.GetCurStrongholdGoRunNum = [](int32_t s) { return s == 4 ? 5 : 6; };
  slots.GetAllGorunCountInStrongholds = [&] { return inStrongholds; };
  // The player is level 5, so level 1000 closes the feature. Unlike a missing slot, a closed
  // feature clears the dots, and it does so without asking about any stronghold.
  checks->SystemOpenLevels = {{SOFT::SOFT_Search, 1000}};
  EXPECT_EQ(run(), (std::vector<bool>{false, false}));  // closed
  EXPECT_TRUE(asked.empty());
  // A feature without an entry counts as open.
  checks->SystemOpenLevels.clear();
  EXPECT_EQ(run(), (std::vector<bool>{true, false}));  // two giants, two in strongholds
  EXPECT_EQ(asked, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  // Two giants owned and one placed leave one to send, so the team dot lights.
  inStrongholds = 1;
  EXPECT_EQ(run(), (std::vector<bool>{true, true}));
}

TEST_F(RedDotTest, SearchAndFirstChargeDotsReadTheSurveyAndActivityCaches) {
  StartAndLogin();
  Own({{11, 100001, -1}, {21, 200001, -1}, {22, 200002, -1}, {23, 200003, -1}});
  OwnRecord(5);
  auto* survey = ClientSurveyData::Instance();
  survey->SearchInfoData = nullptr;
  EXPECT_EQ(survey->GetAllGorunCountInStrongholds(), 0);
  // A stronghold without a record of the player's own reads 6 and not 0, so it does not look
  // empty. The same goes below for stronghold 3, held by another player, and 4, which has no
  // record.
  EXPECT_EQ(survey->GetCurStrongholdGoRunNum(1), 6);
  EXPECT_FALSE(survey->CheckStrongholdEventPoint(1));

  // The giants are blank records, because only their number is read.
  auto hold = [](int32_t id, const char* uuid, int giants) {
    pb::StrongholdInfo s;
    s.set_id(id);
    s.set_uuid(uuid);
    for (int i = 0; i < giants; ++i) s.add_card_infos();
    return s;
  };
  auto point = [](int32_t id, int32_t state) {
    pb::SearchEventPoint p;
    p.set_id(id);
    p.set_state(state);
    return p;
  };
  auto info = std::make_shared<Survey::GetSearchInfo>();
  info->PublicStrongholdInfos = {hold(1, "player-1", 0), hold(2, "player-1", 2), hold(3, "player-2", 3)};
  info->EventPoints = {point(3, 1), point(4, 0), point(9, 0)};
  // The cache shares this object with the test, so the later edit through `info` is seen without
  // setting it again.
  survey->SearchInfoData = info;
  EXPECT_EQ(survey->GetAllGorunCountInStrongholds(), 2);  // the other player's three do not count
  EXPECT_EQ((std::vector<int32_t>{survey->GetCurStrongholdGoRunNum(1), survey->GetCurStrongholdGoRunNum(2),
                                  survey->GetCurStrongholdGoRunNum(3), survey->GetCurStrongholdGoRunNum(4)}),
            (std::vector<int32_t>{0, 2, 6, 6}));
  // Points 1-3 belong to stronghold 1 (3 is done), 4-6 to 2; 9 is stronghold 3's, not the player's.
  EXPECT_EQ((std::vector<bool>{survey->CheckStrongholdEventPoint(1), survey->CheckStrongholdEventPoint(2),
                               survey->CheckStrongholdEventPoint(3)}),
            (std::vector<bool>{false, true, false}));

  // No slot is replaced in this test, so the checks read the survey cache through the slots the
  // client filled itself.
  Checks()->OnCheckRedDotByType(RedDotType::WCDT_SearchEventPoint);
  Checks()->OnCheckRedDotByType(RedDotType::WCDT_SearchGorunTeam);
  EXPECT_TRUE(Dots()->GetRedDotState(RedDotType::WCDT_SearchEventPoint));
  EXPECT_TRUE(Dots()->GetRedDotState(RedDotType::WCDT_SearchGorunTeam));  // 2 placed of 3 giants
  // With one giant here and two in stronghold 2, all three owned giants are placed. Group 2 then
  // reruns the team check.
  info->PublicStrongholdInfos[0] = hold(1, "player-1", 1);
  Dots()->CheckCardAndGorunRedDotState(2);
  EXPECT_FALSE(Dots()->GetRedDotState(RedDotType::WCDT_SearchGorunTeam));  // all 3 placed
  survey->SearchInfoData = nullptr;

  auto* activities = ClientActivityData::Instance();
  auto activity = [](int32_t id, int32_t type, int32_t status) {
    pb::ActivityInfo a;
    a.set_act_id(id);
    a.set_act_type(type);
    a.set_status(status);
    return a;
  };
  auto dot = [](int32_t id, bool on) {
    pb::ActivityRedDot d;
    d.set_act_id(id);
    d.set_breddot(on);
    return d;
  };
  struct Case {
    const char* name;
    std::vector<pb::ActivityInfo> open;
    std::vector<pb::ActivityRedDot> dots;
    bool on;
  };
  // The dot needs one activity of type 29 with status 1 whose own id has a lit dot; each failing
  // case breaks one of these. In the last case the closed activity 500 comes first and must not
  // end the search.
  const std::vector<Case> cases = {
      {"open with its dot", {activity(501, 29, 1)}, {dot(501, true)}, true},
      {"closed", {activity(501, 29, 0)}, {dot(501, true)}, false},
      {"dot off", {activity(501, 29, 1)}, {dot(501, false)}, false},
      {"no dot", {activity(501, 29, 1)}, {}, false},
      {"another type", {activity(501, 28, 1)}, {dot(501, true)}, false},
      {"a closed one before an open one", {activity(500, 29, 0), activity(501, 29, 1)},
       {dot(500, true), dot(501, true)}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    activities->Activities = c.open;
    activities->ActivitiyRedDots = c.dots;
    Checks()->OnCheckRedDotByType(RedDotType::WCDT_FirstCharge);
    EXPECT_EQ(Dots()->GetRedDotState(RedDotType::WCDT_FirstCharge), c.on);
  }
  // The cache outlives the test, so the activities must not stay behind.
  activities->Activities.clear();
  activities->ActivitiyRedDots.clear();
}

// Three checks share one card and one stock; each change below takes away a single requirement to
// show which check depends on it.
TEST_F(RedDotTest, CardChecksNeedTheFeatureTheRowAndEveryMaterial) {
  StartAndLogin();
  OwnRecord(30);
  auto player = ClientPlayerData::Instance()->PlayerData();
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->Level, 30);
  std::map<int32_t, int32_t> owned = {{7, 500}, {30000001, 3}, {30000002, 1}};
  // Holds `owned` by reference, so later edits to the map take effect without setting the slot
  // again. An id that is not in the map reads as 0.
  ClientGorunData::GetPlayerMaterialNumSlot() = [&](int32_t id, bool) { return owned[id]; };

  auto* levels = DataBase::cardlevelup::Instance();
  levels->m_cachedDataTable = std::make_shared<DataBase::cardlevelup::MapType>();
  // Rows are found by the level to be reached: the card at level 10 needs row 11, whose 500 is
  // paid from material 7.
  auto level11 = std::make_shared<DataBase::cardlevelup_LocalDataTable>();
  level11->Exp = 500;
  (*levels->m_cachedDataTable)[11] = level11;
  auto* upgrades = DataBase::cardupgrade::Instance();
  upgrades->m_cachedDataTable = std::make_shared<DataBase::cardupgrade::MapType>();
  auto step0 = std::make_shared<DataBase::cardupgrade_LocalDataTable>();
  // Row 0 matches the card's current UpgradeLevel, and its UnlockLevel caps the card level until
  // the next breakthrough. Row 1 is that next step and holds its price.
  step0->UnlockLevel = "20";
  auto step1 = std::make_shared<DataBase::cardupgrade_LocalDataTable>();
  // Pairs of id and count, separated by semicolons: three of 30000001 and one of 30000002.
  step1->Material01 = "30000001,3;30000002,1";
  step1->NeedLevel = "";
  (*upgrades->m_cachedDataTable)[100001] = {{0, step0}, {1, step1}};
  auto* stars = DataBase::cardwaken::Instance();
  stars->m_cachedDataTable = std::make_shared<DataBase::cardwaken::MapType>();
  // Keyed by the star to be reached, so a card with star 1 reads row 2.
  auto star2 = std::make_shared<DataBase::cardwaken_LocalDataTable>();
  star2->Material = "30000002,1";
  (*stars->m_cachedDataTable)[100001] = {{2, star2}};

  auto card = std::make_shared<Card>();
  card->ID = 100001;
  card->Level = 10;
  card->Star = 1;
  card->UpgradeLevel = 0;
  auto* checks = Checks();
  auto all = [&] {
    // CheckCardUpgradeStar reads the breakthrough table and CheckCardUpStar the star table; the
    // flag of the first is true for heroes and false for giants.
    return std::vector<bool>{checks->CheckCardUpgradeLevel(card), checks->CheckCardUpgradeStar(card, true),
                             checks->CheckCardUpStar(card)};
  };
  checks->SystemOpenLevels = {{SOFT::SOFT_CardLevelUp, 31}, {SOFT::SOFT_CardTrain, 31}, {SOFT::SOFT_CardWaken, 31}};
  EXPECT_EQ(all(), (std::vector<bool>{false, false, false}));  // closed
  // The player is level 30, so a required level equal to the player's is enough. SOFT_GorunExpert
  // stays closed for the giant case below.
  checks->SystemOpenLevels = {{SOFT::SOFT_CardLevelUp, 30}, {SOFT::SOFT_CardTrain, 30}, {SOFT::SOFT_CardWaken, 30},
                              {SOFT::SOFT_GorunExpert, 31}};
  EXPECT_EQ(all(), (std::vector<bool>{true, true, true}));
  // 499 misses the 500 experience and 2 misses the three of 30000001; the star needs only
  // 30000002, which is still there.
  owned[7] = 499;
  owned[30000001] = 2;
  EXPECT_EQ(all(), (std::vector<bool>{false, false, true}));  // one short each
  owned[30000002] = 0;
  EXPECT_FALSE(checks->CheckCardUpStar(card));
  // Full stock again, so that the refusals that follow can only come from the closed feature and
  // the level cap.
  owned = {{7, 500}, {30000001, 3}, {30000002, 1}};
  EXPECT_FALSE(checks->CheckCardUpgradeStar(card, false));  // giants: SOFT_GorunExpert is closed
  // Row 21 exists and its 500 experience is in stock, which leaves the cap of 20 as the only
  // reason to refuse.
  card->Level = 20;
  (*levels->m_cachedDataTable)[21] = level11;
  EXPECT_FALSE(checks->CheckCardUpgradeLevel(card));  // at the breakthrough's UnlockLevel

  levels->m_cachedDataTable = std::make_shared<DataBase::cardlevelup::MapType>();
  upgrades->m_cachedDataTable = std::make_shared<DataBase::cardupgrade::MapType>();
  stars->m_cachedDataTable = std::make_shared<DataBase::cardwaken::MapType>();
}

TEST_F(RedDotTest, SkillAndEquipmentStarChecksNeedTheStepTheUnlockAndEnoughMaterials) {
  StartAndLogin();
  // The bag: 3 consumables of 20 skill experience each; a box's experience does not count.
  Template(40000001, 4, 1);
  Template(30000001, 3, 1);
  // Three items of 20 give 60. The box's 500 would cover any step here, so counting it would make
  // the case that is one short pass.
  ItemTemplates::Template(40000001)->SkillExp = 20;
  ItemTemplates::Template(30000001)->SkillExp = 500;
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetBag), BagPage({ItemRecord(1, 40000001, 3), ItemRecord(2, 30000001, 1)}));
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetBag), BagPage({}));

  // A row is keyed by the current skill level and names the level after it, the experience needed
  // and the lowest card quality and star.
  auto step = [](int32_t after, const char* need, int32_t quality, int32_t stars) {
    auto r = std::make_shared<DataBase::skillupgrade_LocalDataTable>();
    r->LevelUpAfter = after;
    r->Need = need;
    r->Quality = quality;
    r->Stars = stars;
    return r;
  };
  auto* steps = DataBase::skillupgrade::Instance();
  steps->m_cachedDataTable = std::make_shared<DataBase::skillupgrade::MapType>(
      DataBase::skillupgrade::MapType{{1101, step(1102, "100", 2, 1)}, {1501, step(1502, "10", 1, 0)}});
  auto* unlocks = DataBase::skillunlock::Instance();
  auto lock = std::make_shared<DataBase::skillunlock_LocalDataTable>();
  // Compared with the card's UpgradeLevel: the unlocking case raises that to 3 while Star stays 1.
  lock->CardStar = 3;
  unlocks->m_cachedDataTable = std::make_shared<DataBase::skillunlock::MapType>(DataBase::skillunlock::MapType{{1501, lock}});

  Card base;
  base.ID = 100001;
  base.Quality = 2;
  base.Star = 1;
  base.Skills = {1001, 1101, 1201, 1301, 1401, 1501, -1};  // 1201 has a row-less top level; 1501 is locked
  // The 40 already gained plus 60 from the bag is exactly the 100 that skill 1101 needs.
  base.SkillInfo = {{1101, 40}};
  struct Case {
    const char* name;
    std::function<void(Card&)> change;
    bool can;
  };
  // Quality 1 or star 0 would still satisfy the row of skill 1501, so those refusals also show
  // that its lock holds. Changing the second skill to 1201, which has no row, leaves 1501 as the
  // only candidate: it needs 10 experience and opens at UpgradeLevel 3.
  const std::vector<Case> cases = {
      {"experience covers the step", [](Card&) {}, true},
      {"quality short", [](Card& c) { c.Quality = 1; }, false},
      {"star short", [](Card& c) { c.Star = 0; }, false},
      {"one experience short", [](Card& c) { c.SkillInfo = {{1101, 39}}; }, false},
      {"at the highest level", [](Card& c) { c.Skills[1] = 1201; }, false},
      {"unlocked by the breakthrough", [](Card& c) { c.Skills[1] = 1201, c.UpgradeLevel = 3; }, true},
      {"short skill list", [](Card& c) { c.Skills = {1001}; }, false},
  };
  auto* checks = Checks();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so no change leaks into the next one.
    auto card = std::make_shared<Card>(base);
    c.change(*card);
    EXPECT_EQ(checks->CheckCardSkillLevelUp(card), c.can);
  }

  std::map<int32_t, int32_t> owned = {{50000002, 2}};
  ClientGorunData::GetPlayerMaterialNumSlot() = [&](int32_t id, bool) { return owned[id]; };
  auto wake = [](const char* material, const char* unlock) {
    auto r = std::make_shared<DataBase::equipwakened_LocalDataTable>();
    r->Material = material;
    r->UnlockLevel = unlock;
    return r;
  };
  auto* stars = DataBase::equipwakened::Instance();
  // Rows are keyed by equipment id; the first wants two of 50000002 and an upgrade level of at
  // least 5.
  stars->m_cachedDataTable = std::make_shared<DataBase::equipwakened::MapType>(DataBase::equipwakened::MapType{
      {11000001, wake("50000002,2", "5")}, {11000002, wake("50000002,2", "")}, {11000003, wake("", "five")}});
  auto equip = [](int32_t id, int32_t upgrade) {
    auto item = std::make_shared<Item>();
    item->ID = id;
    item->UpgradeLevel = upgrade;
    return item;
  };
  // Exactly at both limits: upgrade level 5 and two materials in stock.
  EXPECT_TRUE(checks->CheckEquipUpgradeStar(equip(11000001, 5)));
  EXPECT_FALSE(checks->CheckEquipUpgradeStar(equip(11000001, 4)));   // below UnlockLevel
  EXPECT_TRUE(checks->CheckEquipUpgradeStar(equip(11000002, 0)));    // empty UnlockLevel: 0
  // A level that cannot be read refuses even a high upgrade level and is not taken as 0.
  EXPECT_FALSE(checks->CheckEquipUpgradeStar(equip(11000003, 9)));   // UnlockLevel not a number
  EXPECT_FALSE(checks->CheckEquipUpgradeStar(equip(11000009, 9)));   // no row
  EXPECT_FALSE(checks->CheckEquipUpgradeStar(nullptr));
  owned[50000002] = 1;
  EXPECT_FALSE(checks->CheckEquipUpgradeStar(equip(11000001, 5)));   // one material short

  // The tables are shared by the whole process, so they are left as empty maps for the tests that
  // follow.
  steps->m_cachedDataTable = std::make_shared<DataBase::skillupgrade::MapType>();
  unlocks->m_cachedDataTable = std::make_shared<DataBase::skillunlock::MapType>();
  stars->m_cachedDataTable = std::make_shared<DataBase::equipwakened::MapType>();
}

// The lit dot serves as a probe: still on means the usable-item check did not run, off means it
// ran and found nothing in the bag.
TEST_F(RedDotTest, AnItemChangeRunsOnlyTheChecksThatReadItsType) {
  // The bag is empty, so the usable-item check, when it runs, clears its dot.
  Dots()->onNewNotifyRedDot(RedDotType::WCDT_CanUseBagItem, true);
  Dots()->CheckRedDotByItemChange({Item::Type::IMT_Material});
  EXPECT_TRUE(Dots()->GetRedDotState(RedDotType::WCDT_CanUseBagItem));
  // A change of gold does not start the check, while the level change at the end does.
  Dots()->CheckRedDotByAttributeChange(static_cast<int32_t>(AttributeType::AT_Gold));
  EXPECT_TRUE(Dots()->GetRedDotState(RedDotType::WCDT_CanUseBagItem));
  Dots()->CheckRedDotByItemChange({Item::Type::IMT_Box});
  EXPECT_FALSE(Dots()->GetRedDotState(RedDotType::WCDT_CanUseBagItem));
  // Lit again, since the box change has just cleared it.
  Dots()->onNewNotifyRedDot(RedDotType::WCDT_CanUseBagItem, true);
  Dots()->CheckRedDotByAttributeChange(static_cast<int32_t>(AttributeType::AT_Level));
  EXPECT_FALSE(Dots()->GetRedDotState(RedDotType::WCDT_CanUseBagItem));
}

}  // namespace
}  // namespace yarv
