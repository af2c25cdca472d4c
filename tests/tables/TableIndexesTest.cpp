// The tables' indexes, key enumerations and list helpers, on small fixture modules, and the
// sample modules of data/luascripts-src loaded as the client loads them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "frame/CoroutineTool.h"
#include "tables/DungeonTables.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tables/LanguageTable.h"
#include "tables/RunnerTables.h"
#include "tables/SoundTables.h"
#include "tables/StoryTables.h"
#include "tests/tables/AllTables.h"
#include "tests/frame/XLuaTest.h"
#include "tests/tables/SampleModules.h"

namespace yarv::DataBase {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// Maps a list of rows to their ids in list order. The getter is a plain function pointer, which
// callers obtain by writing +id on a lambda; a lambda that captures cannot be passed.
template <class List>
std::vector<int32_t> Ids(const List& list, int32_t (*id)(const typename List::value_type&)) {
  std::vector<int32_t> out;
  for (const auto& r : list) out.push_back(id(r));
  return out;
}

class TableIndexesTest : public testing::XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    // Group 7 has two rows that are not adjacent, while groups 0 and -1 belong to rows that the
    // group index leaves out.
    AddScript("luasettings_cards",
              "return { [1] = { ID = 1, Group = 7, BodyParts = 2 }, [2] = { ID = 2, Group = 0 },"
              " [3] = { ID = 3, Group = -1 }, [4] = { ID = 4, Group = 7, BodyParts = 1 }, [5] = { ID = 5, Group = 8 } }");
    AddScript("luasettings_itemspecequip",
              "return { [30] = { ID = 30, SuitID = 7 }, [10] = { ID = 10, SuitID = 5 }, [20] = { ID = 20, SuitID = 5 },"
              " [40] = { ID = 40 } }");
    // The row key and the ID column differ: keys 1 and 2 share ID 10. GetData goes by key, the
    // stronghold index by ID.
    AddScript("luasettings_specialprops",
              "return { [1] = { ID = 10, times = 5 }, [2] = { ID = 10, times = 1 }, [3] = { ID = 11, times = 1 } }");
    // Lua reads these escapes, so the cell holds real control characters: a leading line feed, a
    // carriage return with a line feed after the semicolon, and a trailing line feed.
    AddScript("luasettings_clickSoundConfig",
              "return { Bag = { OpenSound = '3', Node = '\\n1,Root/A;\\r\\n2,Root/B\\n' } }");
    AddScript("luasettings_handbookcards", "return { [3] = { CardID = 103 }, [1] = { CardID = 101 }, [2] = { CardID = 102 } }");
    AddScript("luasettings_handbookgoruns", "return { [1] = { CardID = 901 } }");
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
  }
};

TEST_F(TableIndexesTest, MonsterGroupsHoldTheirRowsInKeyOrder) {
  cards* t = cards::Instance();
  auto id = [](const cards::Row& r) { return r->ID; };
  ASSERT_TRUE(t->GetLocalDataTableByMonsterGroup(7));
  EXPECT_THAT(Ids(*t->GetLocalDataTableByMonsterGroup(7), +id), ElementsAre(1, 4));
  EXPECT_THAT(Ids(*t->GetLocalDataTableByMonsterGroup(8), +id), ElementsAre(5));
  for (int32_t none : {0, -1, 9}) EXPECT_EQ(t->GetLocalDataTableByMonsterGroup(none), nullptr) << none;
  // The index survives release; the rows do not.
  t->ReleaseData();
  EXPECT_EQ(t->GetLocalDataTableByMonsterGroup(7)->size(), 2u);
  EXPECT_TRUE(t->m_cachedDataTable->empty());
}

TEST_F(TableIndexesTest, PassiveStatesAndBattleSounds) {
  cards* t = cards::Instance();
  auto row = [](int32_t a, int32_t b, int32_t c) {
    auto r = std::make_shared<cards_LocalDataTable>();
    r->PassiveState = a;
    r->PassiveState2 = b;
    r->PassiveState3 = c;
    return r;
  };
  // One zero of (0, 0, 7) stays in the answer, so callers must expect a 0 in the list. A first
  // state of -1 yields no list at all, even with 5 and 6 behind it.
  EXPECT_THAT(t->GetCardPassiveState(row(0, 0, 7)), Optional(ElementsAre(0, 7)));
  EXPECT_THAT(t->GetCardPassiveState(row(4, 5, 6)), Optional(ElementsAre(4, 5, 6)));
  EXPECT_EQ(t->GetCardPassiveState(row(-1, 5, 6)), std::nullopt);
  EXPECT_EQ(t->GetCardPassiveState(nullptr), std::nullopt);

  auto sounds = std::make_shared<cards_LocalDataTable>();
  // Entries are split at semicolons, and each entry at its colon into clip and path. The empty
  // entry between the two semicolons matches nothing, not even an empty clip. attack_4 has nothing
  // after its colon and gives an empty path, which differs from no value.
  sounds->Sound = "attack_1:p1;attack_2:p2;skill_1:a:b;;attack_4:";
  struct Case {
    std::string clip;
    std::optional<std::string> path;
  };
  for (const Case& c : std::vector<Case>{{"attack_2", "p2"},
                                         {"attack_1", "p1"},
                                         {"attack_3", std::nullopt},
                                         {"skill_1", std::nullopt},  // two colons never match
                                         {"Attack_1", std::nullopt},
                                         {"attack_4", ""},
                                         {"", std::nullopt}})
    EXPECT_EQ(t->GetBattleSoundPath(sounds, c.clip), c.path) << c.clip;
  EXPECT_EQ(t->GetBattleSoundPath(nullptr, "attack_1"), std::nullopt);
}

TEST_F(TableIndexesTest, SuitIndexSharesItsListsAndOutlivesRelease) {
  itemspecequip* t = itemspecequip::Instance();
  auto id = [](const itemspecequip::Row& r) { return r->ID; };
  ASSERT_TRUE(t->GetDataBySuitID(5));
  EXPECT_THAT(Ids(*t->GetDataBySuitID(5), +id), ElementsAre(10, 20));
  EXPECT_THAT(Ids(*t->GetDataBySuitID(7), +id), ElementsAre(30));
  EXPECT_THAT(Ids(*t->GetDataBySuitID(0), +id), ElementsAre(40));  // no SuitID column: suit 0
  EXPECT_EQ(t->GetDataBySuitID(9), nullptr);
  // Two calls return the same list, not a fresh copy.
  EXPECT_EQ(t->GetDataBySuitID(5), t->GetDataBySuitID(5));
  // Shutdown takes the rows away, so GetData(10) throws, while the suit list still holds its two
  // rows.
  t->Shutdown();
  EXPECT_EQ(t->GetDataBySuitID(5)->size(), 2u);
  EXPECT_THROW(t->GetData(10), KeyNotFoundError);
}

// Fixture with a module that runs without an error but returns no table. It is separate from
// TableIndexesTest because that one registers a filled itemspecequip module before it calls
// Host().
class NoSuitTableTest : public testing::XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    AddScript("luasettings_itemspecequip", "local nothing = 1");
    ASSERT_TRUE(Host());
  }
};

// Building the index needs the module's table, so the exception leaves Instance() and no
// half-built singleton remains, as Inited() shows.
TEST_F(NoSuitTableTest, BuildingTheSuitIndexRaises) {
  EXPECT_THROW(itemspecequip::Instance(), MissingTableError);
  EXPECT_FALSE(itemspecequip::Inited());
}

TEST_F(TableIndexesTest, StrongholdIndexIsTheCallersList) {
  specialprops* t = specialprops::Instance();
  ASSERT_TRUE(t->m_dic);
  auto list = t->GetLocalDataTableByStrongholdId(10);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ(list->at(0), t->GetData(1));
  EXPECT_EQ(t->GetFirstLocalDataTableByStrongholdId(10), t->GetData(1));
  // The returned list is the index's own, so sorting it in place changes later answers. Row 1 has
  // times 5 and row 2 has times 1; after the sort row 2 comes first.
  std::sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a->times < b->times; });
  EXPECT_EQ(t->GetFirstLocalDataTableByStrongholdId(10), t->GetData(2));
  EXPECT_EQ(t->GetLocalDataTableByStrongholdId(11)->size(), 1u);
  EXPECT_EQ(t->GetLocalDataTableByStrongholdId(12), nullptr);
  EXPECT_EQ(t->GetFirstLocalDataTableByStrongholdId(12), nullptr);
  // Releasing the rows leaves the index in place; the separate clear call is what empties it.
  t->ReleaseData();
  EXPECT_EQ(t->GetFirstLocalDataTableByStrongholdId(11)->ID, 11);
  t->ClearSpecialPropsLocalDataTableDict();
  EXPECT_EQ(t->GetLocalDataTableByStrongholdId(10), nullptr);
}

TEST_F(TableIndexesTest, PanelNodeLosesOnlyItsLineFeeds) {
  auto& rows = *clickSoundConfig::Instance()->m_cachedDataTable;
  ASSERT_TRUE(rows.count("Bag"));
  EXPECT_EQ(rows.at("Bag")->Node, "1,Root/A;\r2,Root/B");
  EXPECT_EQ(rows.at("Bag")->OpenSound, "3");
}

// The module writes its keys as 3, 1, 2, yet the cards come out by key as 101, 102, 103. The flag
// picks the module: true for handbookcards, false for handbookgoruns.
TEST_F(TableIndexesTest, HandbookListsFollowKeyOrder) {
  EXPECT_THAT(CombineHandBook(true).m_card, ElementsAre(101, 102, 103));
  EXPECT_THAT(CombineHandBook(false).m_card, ElementsAre(901));
}

// Runs without the Lua fixture, since enumeration values are just turned into text and back. A
// value with a name gives that name; one without, such as 22 or UnitType 0, gives its digits.
// Parsing respects case, so MAP201 has no match, but it also accepts digits: 4 becomes fightGreat.
TEST(TableKeyEnums, NamesAreTheRowKeys) {
  struct Case {
    Value value;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {Value(SoundEffectsLibrary::KeyEnum::General_Run), "General_Run"},
           {Value(SoundEffectsLibrary::KeyEnum::General_Fall), "General_Fall"},
           {Value(SoundEffectsLibrary::KeyEnum::AMB_General_Wind), "AMB_General_Wind"},
           {Value(static_cast<SoundEffectsLibrary::KeyEnum>(22)), "22"},
           {Value(coefficient::KeyEnum::fightQTE), "fightQTE"},
           {Value(coefficient::KeyEnum::arenaQteGood), "arenaQteGood"},
           {Value(coefficient::KeyEnum::arenaRound7), "arenaRound7"},
           {Value(maps::KeyEnum::map108), "map108"},
           {Value(maps::KeyEnum::Parkour2D), "Parkour2D"},
           {Value(homelandmapinfo::KeyEnum::Homeland), "Homeland"},
           {Value(cards::UnitType::Defence), "Defence"},
           {Value(static_cast<cards::UnitType>(0)), "0"},
           {Value(cards::UnitSubType::Strength), "Strength"},
       })
    EXPECT_EQ(ToText(c.value), c.text);
  EXPECT_EQ(EnumTraits<maps::KeyEnum>::Parse("map201"), maps::KeyEnum::map201);
  EXPECT_EQ(EnumTraits<maps::KeyEnum>::Parse("MAP201"), std::nullopt);
  EXPECT_EQ(EnumTraits<cards::UnitType>::Parse(""), std::nullopt);
  EXPECT_EQ(EnumTraits<coefficient::KeyEnum>::Parse("4"), coefficient::KeyEnum::fightGreat);
}

// The sample modules, signed with the test key, in the bundle as the client reads it.
class SampleModulesTest : public testing::XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    const char* root = std::getenv("YARV_TEST_DATA");
    // YARV_TEST_DATA replaces just the tests/data part, so the two steps up still apply. Without
    // it the path comes down to data/luascripts-src below the working directory.
    const std::filesystem::path src = std::filesystem::path(root ? root : "tests/data") / "../../data/luascripts-src";
    ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
    for (auto& [name, text] : testing::ReadSampleModules(src)) {
      // rfind with position 0 tests for the prefix, which is 12 characters long: luasettings_cards
      // becomes cards. Modules without it are added as scripts too, but are not expected to have a
      // table.
      if (name.rfind("luasettings_", 0) == 0) tableModules.insert(name.substr(12));
      AddScript(name, text);
      ++scripts;
    }
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
  }
  int scripts = 0;
  std::set<std::string> tableModules;  // the luasettings modules, by the name the tables use
};

TEST_F(SampleModulesTest, LoadWithoutErrorsAndAnswerTheReaders) {
  ClearLog();
  EXPECT_GE(scripts, 10);
  EXPECT_EQ(soundResourcePath::Instance()->m_cachedDataTable->at(20001)->Path, "sounds/bgm:Login");
  ASSERT_TRUE(cards::Instance()->GetData(1001));
  EXPECT_EQ(cards::Instance()->GetData(1001)->Name, "Ember Warden");
  EXPECT_EQ(cards::Instance()->GetLocalDataTableByMonsterGroup(90)->size(), 2u);
  for (const auto& [id, card] : *cards::Instance()->m_cachedDataTable) {
    // Every passive state a card names is in the states table.
    for (int32_t s : cards::Instance()->GetCardPassiveState(card).value_or(std::vector<int32_t>{})) {
      // A list can contain 0, as PassiveStatesAndBattleSounds shows, and 0 is not looked up.
      if (s > 0) {
        EXPECT_TRUE(states::Instance()->m_cachedDataTable->count(s)) << id << " state " << s;
      }
    }
  }
  EXPECT_EQ(globaltable::Instance()->GetData(globaltable::KeyEnum::PlayerMaxLevel)->Param, "60");
  EXPECT_EQ(LanguageTable::Instance()->GetString(7, "12"), "The gate opens at dawn.");
  SoundEffectsLibrary* fx = SoundEffectsLibrary::Instance();
  // Casts each index of the name list to a key, which relies on the enumeration counting from 0
  // without gaps. A name without a row would throw.
  for (size_t i = 0; i < SoundEffectsLibrary::kKeyNames.size(); ++i)
    EXPECT_NO_THROW(fx->GetData(Value(static_cast<SoundEffectsLibrary::KeyEnum>(i)))) << i;
  EXPECT_EQ(fx->GetData(Value(SoundEffectsLibrary::KeyEnum::General_Fly)), fx->GetData(Value("General_Fly")));
  EXPECT_FLOAT_EQ(coefficient::Instance()->GetData(coefficient::KeyEnum::fightQTE)->value, 1.25f);
  EXPECT_EQ(homelandmapinfo::Instance()->GetData(Value(homelandmapinfo::KeyEnum::Homeland))->MapWith, 32);
  EXPECT_EQ(clickSoundConfig::Instance()->m_cachedDataTable->at("LoginPanel")->Node,
            "30001,Root/StartButton;30001,Root/ServerButton");
  EXPECT_THAT(CombineHandBook(true).m_card, ElementsAre(1001, 1002, 1003));
  EXPECT_EQ(itemspecequip::Instance()->GetDataBySuitID(71)->size(), 2u);
  EXPECT_EQ(specialprops::Instance()->GetFirstLocalDataTableByStrongholdId(10)->reward, "2,500");
  EXPECT_EQ(cardshow::Instance()->m_cachedDataTable->at(1).at(1).at(1)->Name, "Forge Heroes");
  EXPECT_EQ(cardcombines::Instance()->GetCardIDByCombineID(51002), 1002);
  EXPECT_EQ(cardlevelup::Instance()->GetLevelUpExperice(false, 1, 3, 20), 300);
  EXPECT_TRUE(maps::Instance()->GetMapMusicByMapName("MainCity") == "20002");
  // Covers the loads and lookups above: none of them may have logged an error.
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(SampleModulesTest, EveryTableLoadsItsOwnModuleWithRowsAndNoErrors) {
  ClearLog();
  std::set<std::string> loaded;
  for (const LoadedTable& t : LoadEveryTable()) {
    EXPECT_GT(t.rows, 0u) << t.module;
    loaded.insert(std::string(t.module));
  }
  tableModules.erase("aiParkourdefine");  // the race constants' module (runner/AIParkourDefine), no table class
  tableModules.erase("AIParkourRace");      // the race's road-order script (runner/AIParkourMapBuild)
  tableModules.erase("AiParkourRandomItem");  // the race's random-prop script (runner/AiParkourTriggerRelease)
  // Set equality catches both a module that no table loads and a table whose module is not among
  // the samples. A new luasettings module without a table class needs an erase above.
  EXPECT_EQ(loaded, tableModules);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(SampleModulesTest, RowsReferToRowsThatExist) {
  ClearLog();
  // The result is unused; the call loads the tables so that the final error check covers them too.
  LoadEveryTable();
  const auto& skillRows = *skills::Instance()->m_cachedDataTable;
  for (const auto& [id, card] : *cards::Instance()->m_cachedDataTable)
    for (int32_t s : {card->AttackSkill, card->PowerSkill, card->RageSkill})
      if (s > 0) {
        EXPECT_TRUE(skillRows.count(s)) << "card " << id << " skill " << s;
      }
  // Combine items are items; each hero's combine item names the hero.
  for (const auto& [cardID, row] : *cardcombines::Instance()->m_cachedDataTable) {
    const int32_t item = cardcombines::Instance()->GetCombineIDByCardID(cardID);
    ASSERT_TRUE(ItemTemplateSet::Instance()->GetData(item)) << cardID;
    EXPECT_EQ(combines::Instance()->GetData(item)->TargetID, cardID);
    EXPECT_TRUE(cards::Instance()->GetData(cardID)) << cardID;
  }
  // stoi reads the leading number of RewardIDs, so a cell like 12,13 is checked for 12 alone.
  for (const auto& [id, d] : *dungeons::Instance()->m_cachedDataTable)
    EXPECT_TRUE(commonReward::Instance()->m_cachedDataTable->count(std::stoi(d->RewardIDs))) << id;
  for (const auto& [id, e] : *events::Instance()->m_cachedDataTable) {
    if (e->dungeonID != 0) {
      EXPECT_TRUE(stdungeons::Instance()->m_cachedDataTable->count(e->dungeonID)) << id;
    }
  }
  for (const auto& [week, a] : *ArenaState::Instance()->m_cachedDataTable) {
    EXPECT_LE(week, 6);
    // Splits StateID at commas; running while at <= size lets the last part through. For 3,5 the
    // parts are [0,1) and [2,3), then at is 4 and the loop ends. An empty cell would still enter
    // once and make stoi throw.
    for (size_t at = 0; at <= a->StateID.size();) {
      const size_t end = std::min(a->StateID.find(',', at), a->StateID.size());
      EXPECT_TRUE(dungeonstate::Instance()->m_cachedDataTable->count(std::stoi(a->StateID.substr(at, end - at)))) << week;
      at = end + 1;
    }
  }
  // Numbers in itemsuit must match how many itemspecequip rows carry that suit id.
  for (const auto& [id, suit] : *itemsuit::Instance()->m_cachedDataTable)
    EXPECT_EQ(itemspecequip::Instance()->GetDataBySuitID(id)->size(), static_cast<size_t>(suit->Numbers)) << id;
  EXPECT_EQ(Exskill::Instance()->GetMaxLevel(102), 2);
  EXPECT_EQ(CombineSkillConfig(501).name, "Kiln Heat");
  EXPECT_EQ(ladder_1::Instance()->GetData(Value(2))->Name, "Bronze");
  EXPECT_EQ(Skilllimit::Instance()->GetSkillMaxLevel(3, 2, 0), 20);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
}  // namespace yarv::DataBase
