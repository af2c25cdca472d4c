/*
 * Checks hero sorting, the remembered sorted list, stat previews, skill chains and the skill
 * layout against table rows written by hand. The fixture boots with empty tables, then SetUp adds
 * the rows that every test shares, so the expected numbers below can be worked out from SetUp
 * alone. Tests that need held heroes call LoginWith, which pushes them as server pages, and then
 * pick them by index with Held. The other tests pass a bare Card straight to the manager. Error
 * cases are checked through the log as well as through the returned value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "heroes/TeamLocalData.h"
#include "modes/ClientDungeonData.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tables/SkillTables.h"
#include "tests/frame/XLuaTest.h"
#include "tests/session/HeroCacheFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
namespace db = DataBase;
using testing::HeroCacheTest;
using Manager = ClientRoleSyatemManeger;
using Sort = Manager::CardSortType;

using testing::kGetCards;

// The rows of a table, emptied; a stepped table has run its load first, so it keeps these.
template <class T>
typename T::MapType& Table() {
  T* t = T::Instance();
  if constexpr (requires { t->EnsureLoaded(); }) t->EnsureLoaded();
  // Each call installs a fresh map, so a second call for the same table type would drop the rows
  // added before it. SetUp therefore calls this once per table and keeps the reference when it has
  // several rows to add.
  t->m_cachedDataTable = std::make_shared<typename T::MapType>();
  return *t->m_cachedDataTable;
}

// Allocates a row, lets the callback set the fields that matter and returns it ready to store in a
// table map, so a row fits in one statement.
template <class Row>
std::shared_ptr<Row> Make(auto&& fill) {
  auto row = std::make_shared<Row>();
  fill(*row);
  return row;
}

class RoleCalculatorTest : public HeroCacheTest {
 protected:
  void BeforeBoot() override {
    // Every table loads empty; the tests add their rows.
    XLuaManager::PUBLIC_KEY = testing::TestPublicKey();
    // The opener ignores the requested name and gives the same contents for every bundle. Each
    // table script is signed to match the test key set above and returns an empty Lua table.
    XLuaManager::BundleOpener = [](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      IXLuaScriptBundle::TextAssets assets = {{"LuaInit", testing::Signed("")}};
      for (const char* table : {"itemtemplateset", "itemspecequip", "bag", "cards", "cardlevelparam", "cardlevelup",
                                "cardupgrade", "cardwaken", "skillupgrade", "skills", "states", "cardrelations",
                                "equiprelations", "Exskill"})
        assets.emplace_back(std::string("luasettings_") + table, testing::Signed("return {}"));
      return std::make_unique<XLuaMemoryBundle>(std::move(assets));
    };
  }
  void SetUp() override {
    HeroCacheTest::SetUp();
    auto& cards = Table<db::cards>();
    // All heroes share the same growth values, so they differ just in the sort keys (type,
    // qualifications) and in the power skill, which is 0 unless given.
    auto card = [&](int32_t id, int32_t type, int32_t qual, int32_t power = 0) {
      cards[id] = Make<db::cards_LocalDataTable>([&](auto& r) {
        r.ID = id, r.Type = type, r.Qualifications = qual, r.PowerSkill = power;
        r.LifeAdd = 5000, r.AttAdd = 2000, r.DefAdd = 1000;
      });
    };
    card(1001, 3, 1, 41);
    card(1002, 1, 1);
    card(1003, 2, 1);
    card(1004, 1, 1);
    card(1005, 1, 1, 42);
    card(1006, 2, 9);
    Table<db::cardlevelparam>()[1] = Make<db::cardlevelparam_LocalDataTable>([](auto& r) { r.level = 1, r.levelparam = 10000; });
    Table<db::cardlevelup>()[2] = Make<db::cardlevelup_LocalDataTable>([](auto& r) { r.Level = 2, r.Exp = 100; });
    auto& upgrade = Table<db::cardupgrade>();
    // Levels 1 to 3 have no row on purpose: the stat test uses level 3 to reach the missing-row
    // path. Levels 4 and 5 each grant a skill.
    for (const auto& row : {std::pair{0, ""}, {4, "3001"}, {5, "1001"}})
      upgrade[1001][row.first] = Make<db::cardupgrade_LocalDataTable>(
          [&](auto& r) { r.ID = 1001, r.Level = row.first, r.SkillChange = row.second; });
    auto& waken = Table<db::cardwaken>();
    // The two stars differ in AttackParam alone (10000 against 13000), so a preview of the next
    // star shows a gain for attack and none for defense.
    waken[1001][1] = Make<db::cardwaken_LocalDataTable>([](auto& r) {
      r.ID = 1001, r.Star = 1, r.LifeParam = 15000, r.AttackParam = 10000, r.DefenseParam = 10000;
    });
    waken[1001][2] = Make<db::cardwaken_LocalDataTable>([](auto& r) {
      r.ID = 1001, r.Star = 2, r.Skill = "3002", r.LifeParam = 15000, r.AttackParam = 13000, r.DefenseParam = 10000;
    });
    auto& chain = Table<db::skillupgrade>();
    // Adds one step of a skill chain. Quality and stars are what a hero needs to take that step;
    // the defaults of 0 ask for nothing.
    auto link = [&](int32_t from, int32_t to, int32_t quality = 0, int32_t stars = 0) {
      chain[from] = Make<db::skillupgrade_LocalDataTable>([&](auto& r) {
        r.LevelUpBefore = from, r.LevelUpAfter = to, r.Quality = quality, r.Stars = stars;
      });
    };
    link(1001, 1002, 1, 1);
    link(1002, 1003, 3, 2);
    link(2001, 2002);
    link(2002, 2001);  // a chain that comes back
    auto& skills = Table<db::skills>();
    for (auto [id, level] : {std::pair{1001, 1}, {1002, 2}, {1003, 3}, {2001, 1}, {2002, 2}})
      skills[id] = Make<db::skills_LocalDataTable>([id = id, level = level](auto& r) { r.ID = id, r.Level = level; });
    // The value -1 marks an unused card place and must not become a key of the relationship index.
    Table<db::cardrelations>()[7] = Make<db::cardrelations_LocalDataTable>([](auto& r) {
      r.RelationID = 7, r.Card1 = 1001, r.Card2 = 1002, r.Card3 = -1, r.Card4 = -1;
    });
    Table<db::equiprelations>()[3] = Make<db::equiprelations_LocalDataTable>([](auto& r) { r.RelationID = 3, r.CardID = 1001; });
  }

  // Logs in and loads heroes (index, id, level, skills).
  struct Hero {
    int32_t index, id, level;
    std::vector<int32_t> skills = {};
  };
  // Logs in, then delivers the heroes as one pushed page followed by an empty page. Skills are
  // added in the given order, which matters because the layout reads them by position.
  void LoginWith(const std::vector<Hero>& heroes) {
    StartAndLogin();
    std::vector<pb::CardInfo> records;
    for (const auto& h : heroes) {
      auto r = CardRecord(h.index, h.id, h.level);
      for (int32_t s : h.skills) r.add_skills(s);
      records.push_back(r);
    }
    Push(kGetCards, CardPage(records));
    Push(kGetCards, CardPage({}));
  }
  std::vector<int32_t> Ids(const Manager::CardList& list) {
    std::vector<int32_t> ids;
    for (const auto& c : list) ids.push_back(c->ID);
    return ids;
  }
  // Looks heroes up by index, not by template id, and keeps the order of the arguments, so a test
  // controls the input order of a sort.
  Manager::CardList Held(std::initializer_list<int32_t> indexes) {
    Manager::CardList list;
    for (int32_t i : indexes) list.push_back(Cards()->GetCardByIndex(i));
    return list;
  }
  // Searches the logged errors for a fragment, so a test need not repeat the whole message.
  bool Logged(const std::string& part) const {
    const auto errors = Errors();
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
  }
};

TEST_F(RoleCalculatorTest, TheRecentTeamComesFirstByItsSlotsThenTheKindsKeys) {
  LoginWith({{1, 1001, 10}, {2, 1002, 30}, {3, 1003, 5}, {4, 1004, 30}, {5, 1005, 1}, {6, 1006, 1}});
  auto* dungeon = ClientDungeonData::Instance();
  dungeon->SetTeamCards(Held({1, 3}));
  // Each pair is a slot followed by a hero index. Here hero 3 stands at slot 1 and hero 1 at slot
  // 3, so 1003 comes before 1001 although its level is lower (5 against 10).
  dungeon->PosTeam = std::make_shared<ClientDungeonData::PosList>(ClientDungeonData::PosList{{3, 1}, {1, 3}});
  auto* m = Manager::Instance();
  const auto source = Held({4, 2, 1, 3});
  // Team heroes at slots 1 and 3 first whatever their levels; 1002 and 1004 equal: template id.
  EXPECT_EQ(Ids(m->SortCards(Sort::Level, source)), (std::vector<int32_t>{1003, 1001, 1002, 1004}));
  EXPECT_EQ(Ids(source), (std::vector<int32_t>{1004, 1002, 1001, 1003}));  // the source is kept

  // Outside the team, the three orders.
  const struct {
    Sort kind;
    std::vector<int32_t> ids;
  } orders[] = {
      {Sort::Level, {1002, 1004, 1006, 1005}},     // level, qualifications, type rank
      {Sort::Default, {1002, 1004, 1006, 1005}},
      {Sort::Function, {1002, 1004, 1005, 1006}},  // type rank (1 first), level
      {Sort::Class, {1006, 1002, 1004, 1005}},     // qualifications, level
      {Sort::None, {1005, 1006, 1002, 1004}},      // unsorted
      {static_cast<Sort>(9), {1005, 1006, 1002, 1004}},
  };
  // The input order 5, 6, 2, 4 matches none of the sorted results, so an order that did nothing
  // would show. For Level, 1002 and 1004 tie at 30 and fall back to the template id, while 1006
  // beats 1005 at level 1 by qualifications 9 against 1.
  for (const auto& o : orders) EXPECT_EQ(Ids(m->SortCards(o.kind, Held({5, 6, 2, 4}))), o.ids) << static_cast<int>(o.kind);

  // Two team heroes at one slot: the keys decide, in either input order.
  dungeon->PosTeam = std::make_shared<ClientDungeonData::PosList>(ClientDungeonData::PosList{{2, 1}, {2, 3}});
  // Both heroes share slot 2, so level decides: 1001 has 10 and 1003 has 5. Running both input
  // orders shows that the result does not hang on the order of the source.
  EXPECT_EQ(Ids(m->SortCards(Sort::Level, Held({3, 1}))), (std::vector<int32_t>{1001, 1003}));
  EXPECT_EQ(Ids(m->SortCards(Sort::Level, Held({1, 3}))), (std::vector<int32_t>{1001, 1003}));
  // A team hero without a slot comes after those with one, before the heroes outside.
  dungeon->PosTeam = std::make_shared<ClientDungeonData::PosList>(ClientDungeonData::PosList{{4, 3}});
  // Hero 1 is in the team but has no slot here. It still comes before 1002, whose level of 30
  // would win on the plain keys.
  EXPECT_EQ(Ids(m->SortCards(Sort::Level, Held({2, 1, 3}))), (std::vector<int32_t>{1003, 1001, 1002}));
}

TEST_F(RoleCalculatorTest, TheSortedListIsRememberedUntilReleased) {
  LoginWith({{1, 1001, 10}, {2, 1002, 30}});
  auto* m = Manager::Instance();
  EXPECT_TRUE(m->SortCards(Sort::Level, {}).empty());
  // An empty list is still accepted as the new remembered list, and the sort kind is stored with
  // it.
  EXPECT_TRUE(m->SetSortCardList(Sort::Class, {}).empty());
  EXPECT_EQ(m->CurCardSortType(), Sort::Class);

  m->SetSortCardList(Sort::Level, Held({1, 2}));
  // Asking for None leaves both the remembered order and the remembered kind as they were, so the
  // list stays sorted by level: 30, then 10.
  m->SortCacheCardList(Sort::None);
  EXPECT_EQ(Ids(m->GetSortCardList()), (std::vector<int32_t>{1002, 1001}));
  EXPECT_EQ(m->CurCardSortType(), Sort::Level);
  // RevertData resets the kind but keeps the list; ReleaseData further down is what empties it.
  m->RevertData();
  EXPECT_EQ(m->CurCardSortType(), Sort::None);
  EXPECT_EQ(m->GetSortCardList().size(), 2u);

  EXPECT_EQ(m->CardRelationshipData().at(1002), std::vector<int32_t>{7});
  EXPECT_EQ(m->CardRelationshipData().count(-1), 0u);
  EXPECT_EQ(m->EquipRelationshipData().at(1001), std::vector<int32_t>{3});
  m->ReleaseData();
  EXPECT_TRUE(m->GetSortCardList().empty());
  EXPECT_TRUE(m->CardRelationshipData().empty());
  EXPECT_TRUE(m->EquipRelationshipData().empty());
  // The skill indexes built from cardupgrade and cardwaken survive the release, unlike the
  // relationship indexes. Skills are listed in the order of their rows: level 4 gives 3001, level
  // 5 gives 1001.
  EXPECT_EQ(m->CardUpgradeSkill().at(1001), (std::vector<int32_t>{3001, 1001}));
  EXPECT_EQ(m->CardUpStarSkill().at(1001), std::vector<int32_t>{3002});
}

// The flag chooses between the value at the current star (false) and the gain from going to the
// next star (true).
TEST_F(RoleCalculatorTest, StatPreviewsOfTheNextStepAndTheCurrentStar) {
  auto* m = Manager::Instance();
  Card hero;
  hero.ID = 1001;
  hero.Level = 1;
  hero.Star = 1;
  EXPECT_EQ(m->GetCardLifeAddValue(hero, false), 7500);  // ceil(10000 * 5000 / 10000 * 15000 / 10000)
  // Star 1 gives 10000 * 2000 / 10000 * 10000 / 10000 = 2000 and star 2 gives 2600 with its param
  // of 13000, so the gain is 600. DefenseParam is equal at both stars, hence 0 below.
  EXPECT_EQ(m->GetCardAttackAddValue(hero, true), 600);
  EXPECT_EQ(m->GetCardDefenseAddValue(hero, true), 0);
  hero.Star = 2;  // the last star
  EXPECT_EQ(m->GetCardAttackAddValue(hero, true), 0);
  EXPECT_EQ(m->GetCardAttackAddValue(hero, false), 2600);

  // base * levelparam past 2^31 wraps as a 32-bit product would.
  (*db::cards::Instance()->m_cachedDataTable)[1001]->LifeAdd = 300000;
  // 10000 * 300000 is 3000000000, which wraps to -1294967296. Divided by 10000 and multiplied by
  // 1.5 this is -194245.09, and rounding up gives -194245.
  EXPECT_EQ(m->GetCardLifeAddValue(hero, false), -194245);

  hero.UpgradeLevel = 3;  // no cardupgrade row
  EXPECT_EQ(m->GetCardLifeAddValue(hero, false), 0);
  EXPECT_TRUE(Logged("no cardupgrade row"));

  hero.Level = 1;
  hero.Experience = 30;
  // The experience needed is read from the row of the next level: level 2 asks for 100, of which
  // 30 are there. At level 2 there is no row for level 3, and the result is -1.
  EXPECT_EQ(m->GetNextLevelNeedEXP(hero), 70);
  hero.Level = 2;
  EXPECT_EQ(m->GetNextLevelNeedEXP(hero), -1);
}

TEST_F(RoleCalculatorTest, SkillChainsLevelsAndUnlockTexts) {
  auto* m = Manager::Instance();
  using CardSkill = Manager::CardSkill;
  // Two skills count as the same when one can be reached from the other along the chain, whichever
  // comes first. An id equals itself even without a row, as with 5.
  EXPECT_TRUE(CardSkill::IsSameSkill(1001, 1003));
  EXPECT_TRUE(CardSkill::IsSameSkill(1003, 1001));
  EXPECT_TRUE(CardSkill::IsSameSkill(5, 5));
  EXPECT_FALSE(CardSkill::IsSameSkill(1001, 2001));
  // This has to stand before the next call, which logs that very message; nothing in the test
  // clears the log in between.
  EXPECT_FALSE(Logged("comes back"));
  EXPECT_FALSE(CardSkill::IsSameSkill(2001, 2003));  // the looping chain ends
  EXPECT_TRUE(Logged("the chain comes back to 2001"));

  const struct {
    // A step is taken when both quality and stars are reached. With quality 3 and star 1 the skill
    // stays at level 2, because the step to 1003 also asks for star 2. The loop from 2001 ends at
    // level 1, the level of its own row, however high the hero's values are.
    int32_t skill, quality, star, level;
  } levels[] = {{1001, 0, 0, 1}, {1001, 1, 1, 2}, {1001, 3, 1, 2}, {1001, 3, 2, 3}, {1003, 9, 9, 3}, {2001, 9, 9, 1}};
  for (const auto& c : levels)
    EXPECT_EQ(m->GetSkillMaxLevel(c.skill, c.quality, c.star), c.level) << c.skill << " " << c.quality << " " << c.star;

  Card hero;
  hero.ID = 1001;
  hero.Skills = {1, 2};
  // Extra skills count as unlocked just like the normal ones.
  hero.ExtraSkills = {9};
  EXPECT_TRUE(m->IsSkillUnlocked(hero, 2));
  EXPECT_TRUE(m->IsSkillUnlocked(hero, 9));
  EXPECT_FALSE(m->IsSkillUnlocked(hero, 3001));
  using Type = Manager::SkillType;
  // The text shows the row's level plus one: 3001 is granted by the row of level 4 and reads as 5.
  // The star text uses the star of the row unchanged. A skill asked for under a type that does not
  // grant it gives an empty text.
  EXPECT_EQ(m->GetSkillUnlockCondition(hero, 3001, Type::upgradeSkill), "card upgrade at 5");
  EXPECT_EQ(m->GetSkillUnlockCondition(hero, 3002, Type::upstarSkill), "card star at 2");
  EXPECT_EQ(m->GetSkillUnlockCondition(hero, 3002, Type::upgradeSkill), "");
  EXPECT_EQ(m->GetSkillUnlockCondition(hero, 3001, Type::passiveSkill), "");
}

TEST_F(RoleCalculatorTest, TheSkillLayoutOfAHero) {
  // Position carries meaning: the second entry is the power skill and the passives start at the
  // third. The list also holds a repeated 700 and a -1 to show how both are handled.
  LoginWith({{1, 1001, 1, {500, 600, 1002, 700, 700, -1}}, {2, 1002, 1, {500}}});
  Manager::Instance();
  const Manager::CardSkill layout(1001);
  // The power skill comes from the held list and not from the cards row, which says 41 for this
  // hero.
  EXPECT_EQ(layout.powerSkill, 600);
  EXPECT_EQ(layout.selfPassiveSkills, (std::vector<int32_t>{1002, 700}));
  EXPECT_EQ(layout.GetSkillSlot(1002), 2);
  // The first place of a repeated skill counts. The second 700 is logged and left out, and -1 gets
  // no slot at all.
  EXPECT_EQ(layout.GetSkillSlot(700), 3);
  EXPECT_EQ(layout.GetSkillSlot(-1), -1);
  EXPECT_TRUE(Logged("skill repeat Card:1001(), skillId:700"));
  // 1002 is of the line of 1001, which a breakthrough would grant: what remains is still to come.
  EXPECT_EQ(layout.upgradePassiveSkills, std::vector<int32_t>{3001});
  EXPECT_EQ(layout.upstarPassiveSkills, std::vector<int32_t>{3002});

  const Manager::CardSkill notHeld(1005);
  // Without a held hero the power skill is taken from the cards row and everything else stays
  // empty.
  EXPECT_EQ(notHeld.powerSkill, 42);
  EXPECT_TRUE(notHeld.selfPassiveSkills.empty() && notHeld.upgradePassiveSkills.empty() &&
              notHeld.upstarPassiveSkills.empty() && notHeld.skillSlots.empty());

  const Manager::CardSkill shortList(1002);
  // A list of one skill is too short for a power skill, which is logged as a wrong length. The
  // single entry still gets its slot 0.
  EXPECT_TRUE(Logged("长度不对!!!!!!!"));
  EXPECT_EQ(shortList.powerSkill, 0);
  EXPECT_EQ(shortList.GetSkillSlot(500), 0);
  EXPECT_TRUE(shortList.selfPassiveSkills.empty());
}

}  // namespace
}  // namespace yarv
