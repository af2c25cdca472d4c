// The dungeon model and its records: the server copies, the packed records of the older byte
// protocol (exact layouts, clean failure when short), the star-condition texts, and the dungeon
// registry filled from the tab table.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fight/ActorData.h"
#include "fight/DungeonModel.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "heroes/TabFile.h"
#include "modes/DungeonInfoService.h"
#include "modes/DungeonRecords.h"
#include "modes/DungeonSet.h"
#include "modes/DungeonStarCondition.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using Dungeon::StarCondition;
using Dungeon::StarConditionType;

// Checks the dungeon records by building their input by hand, as protobuf messages, byte buffers
// or tab text, and comparing the resulting fields and texts. The packed readers take a span and an
// offset by reference, and the offset moves only when the whole record was read. Constructing a
// DungeonSet makes it the current instance, which the text of a MetaData later draws on, so the
// lifetime of each set matters to the tests that use one. The fixture adds nothing to ClientTest,
// whose log helpers let the failure cases count logged errors.
class DungeonModelsTest : public ClientTest {};

TEST_F(DungeonModelsTest, MapNameIconPositionAndTypeNames) {
  // The number is padded to at least three digits and a minus sign does not count towards them: 7
  // gives 007, -1 gives -001, and 1234 is not cut.
  for (const auto& [id, name] : std::vector<std::pair<int32_t, std::string>>{{7, "map007"}, {1234, "map1234"}, {-1, "map-001"}}) {
    Dungeon::Dungeon d;
    d.ID = id;
    EXPECT_EQ(d.MapName(), name);
  }
  // -1 marks a dungeon without an identity; the registry's getDungeon hands out the same ID for an
  // unknown key.
  EXPECT_EQ(Dungeon::Dungeon().ID, -1);
  EXPECT_EQ(Dungeon::Dungeon(true).ID, 3);

  // A part that is no number becomes 0 on its own, but fewer than three parts reset the whole
  // vector: "1;2" gives (0, 0, 0), not (1, 2, 0). A fourth part is ignored.
  const std::vector<std::pair<std::string, engine::Vec3>> icons{
      {"1.5;2;x", {1.5f, 2, 0}}, {"1;2", {0, 0, 0}}, {"1;2;3;4", {1, 2, 3}}, {"", {0, 0, 0}}};
  for (const auto& [text, pos] : icons) {
    Dungeon::Dungeon d;
    d.mDungeonIconPosition = text;
    EXPECT_EQ(d.DungeonIconPosition(), pos) << text;
  }

  // The texts mean normal, hero and event; 2 has no name and gets the text for a wrong type.
  EXPECT_EQ(Dungeon::Dungeon::GetTypeNameString(0), "普通");
  EXPECT_EQ(Dungeon::Dungeon::GetTypeNameString(1), "英雄");
  EXPECT_EQ(Dungeon::Dungeon::GetTypeNameString(4), "活动");
  EXPECT_EQ(Dungeon::Dungeon::GetTypeNameString(2), "错误的");
}

TEST_F(DungeonModelsTest, ServerRecordsClampCountsAndListDrops) {
  gorun::protobuf::DungeonInfo info;
  info.set_id(11);
  // A negative count is raised to 0, so -2 must not reach CurChallengeNum.
  info.set_cur_challenge_num(-2);
  info.set_type(1);
  // Each drop id becomes the text "id,0", in message order: 1201 turns into "1201,0".
  info.add_exdrops(1201);
  info.add_exdrops(7);
  const Dungeon::MetaData meta(info);
  EXPECT_EQ(meta.CurChallengeNum, 0);
  EXPECT_EQ(meta.DungeonType, Dungeon::Type::T_Elite);
  EXPECT_EQ(meta.ExDrops, (std::vector<std::string>{"1201,0", "7,0"}));
  EXPECT_TRUE(Dungeon::MetaData(gorun::protobuf::DungeonInfo()).ExDrops.empty());

  gorun::protobuf::GSS2CGetDungeonInfo detail;
  detail.set_cur_challenge_num(0);
  auto* cond = detail.add_conds();
  cond->set_type(3);
  cond->set_value(20);
  detail.add_rewards()->set_type(5);
  EXPECT_EQ(Dungeon::Detail(detail).ChallengeNum, 0);
  // The same message is read at 0 and again at 5, which shows that both counts pass through
  // unchanged.
  detail.set_cur_challenge_num(5);
  const Dungeon::Detail d(detail);
  EXPECT_EQ(d.ChallengeNum, 5);
  ASSERT_EQ(d.StarConditions.size(), 1u);
  // Wire type 3 selects the round limit, but the value 20 is dropped. The text of such a condition
  // therefore falls back to the member name, as the case without parameters in StarConditionTexts
  // shows.
  EXPECT_EQ(d.StarConditions[0].Type(), StarConditionType::SCT_FightMaxRound);
  EXPECT_TRUE(d.StarConditions[0].Params().empty()) << "a server condition has no parameters";
  EXPECT_EQ(d.Rewards.size(), 1u);
}

// Each packed record eats exactly its layout; one byte less fails with an error naming the record
// and leaves the offset where it was.
TEST_F(DungeonModelsTest, PackedRecordsConsumeExactlyTheirLayout) {
  using Read = std::function<void(std::span<const uint8_t>, int32_t&)>;
  // Both dictionaries stay empty, so the monster case expects a null Card. The lambdas below hold
  // them by reference, so they must outlive the case list.
  const Dungeon::ActorDataMap actors;
  const Dungeon::GorunDataMap giants;
  // Builds a detail of 55 + 4n bytes: 19 up to the flag, 24 for the six numbers, 12 for n and the
  // two -1 words, then n monster ids. The -1 words bring no data after them.
  auto detail = [](int32_t n) {
    ByteWriter w;
    w.Int32(9).Byte(3).Byte(0xEE).Int32(10).Int32(1).Int32(5).Byte(1);
    for (int i = 0; i < 6; ++i) w.Int32(100 + i);
    w.Int32(n).Int32(-1).Int32(-1);
    for (int i = 0; i < n; ++i) w.Int32(500 + i);
    return w.bytes;
  };
  // 77 bytes in all; the last 24, four integers and two floats, belong to the single CardExpInfo
  // entry the case expects.
  ByteWriter settlement;
  for (int i = 0; i < 9; ++i) settlement.Int32(i);
  settlement.Float(0.25f).Float(0.5f).Int32(0).Int32(1).Byte(0);
  settlement.Int32(1).Int32(2).Int32(3).Int32(4).Float(0).Float(1);
  // The name is both the trace label and the required start of the error text. The read function
  // runs twice, on the full and on the shortened bytes; expectations inside it are reached only
  // the first time, because the short read throws in the constructor.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    Read read;
  };
  // The name is that of the record that reports the failure, not always the class being read.
  // DAMovie here is a single type byte, so losing it fails in the Action part. A DAFightArea whose
  // nested monster entry is cut still reports under its own name.
  const std::vector<Case> cases{
      {"Dungeon.Detail", detail(0), [](auto d, int32_t& o) { Dungeon::Detail r(d, o); }},
      {"Dungeon.Detail", detail(2), [](auto d, int32_t& o) { EXPECT_EQ(Dungeon::Detail(d, o).Monsters.size(), 2u); }},
      {"Dungeon.StarReward", ByteWriter().Int32(6).Int32(0).Byte(1).bytes,
       [](auto d, int32_t& o) { EXPECT_TRUE(Dungeon::StarReward(d, o).IsGot); }},
      {"Dungeon.BoxReward", ByteWriter().Int32(6).Byte(2).Byte(0).bytes,
       [](auto d, int32_t& o) { EXPECT_TRUE(Dungeon::BoxReward(d, o).IsGot); }},
      {"Dungeon.Loot", ByteWriter().Int32(2).Int32(77).bytes, [](auto d, int32_t& o) { Dungeon::Loot r(d, o); }},
      {"Dungeon.Monster", ByteWriter().Int32(4).Byte(0).bytes,
       [&](auto d, int32_t& o) { EXPECT_EQ(Dungeon::Monster(actors, d, o).Card, nullptr); }},
      {"Dungeon.Settlement", settlement.bytes,
       [](auto d, int32_t& o) { EXPECT_EQ(Dungeon::Settlement(d, o).CardExpInfo.size(), 1u); }},
      {"Dungeon.Action", ByteWriter().Byte(5).bytes, [](auto d, int32_t& o) {
         // An Action is only its type byte, and 5 stands for the timeline stage.
         EXPECT_EQ(Dungeon::Action(d, o).Type, Dungeon::ActionType::AT_TimeLineStage);
       }},
      {"Dungeon.Action", ByteWriter().Byte(0).bytes,
       [&](auto d, int32_t& o) { EXPECT_TRUE(Dungeon::DAMovie(giants, d, o).MoviePath.empty()); }},
      {"Dungeon.DAMonster", ByteWriter().Byte(3).Int32(42).Int32(9).bytes,
       [&](auto d, int32_t& o) { EXPECT_EQ(Dungeon::DAMonster(giants, d, o).mGroupID, 42); }},
      {"Dungeon.DAFightArea", ByteWriter().Byte(1).Byte(2).Byte(0).bytes,
       [&](auto d, int32_t& o) { EXPECT_TRUE(Dungeon::DAFightArea(giants, d, o).mMonsterInfos.empty()); }},
      {"Dungeon.DAFightArea", ByteWriter().Byte(1).Byte(2).Byte(1).Byte(4).Int32(8).bytes,
       [&](auto d, int32_t& o) { EXPECT_EQ(Dungeon::DAFightArea(giants, d, o).mMonsterInfos.at(0)->MonsterPosID, 4); }},
      {"Dungeon.MonsterInfo", ByteWriter().Byte(4).Int32(8).bytes,
       [&](auto d, int32_t& o) { Dungeon::MonsterInfo r(giants, d, o); }},
      {"DungeonGroup", ByteWriter().Int32(2).Byte(1).Byte(2).Byte(3).Byte(4).Byte(0).Byte(0).bytes,
       [](auto d, int32_t& o) { EXPECT_TRUE(Dungeon::DungeonGroup(d, o).Name.empty()); }},
      {"DungeonGroup", ByteWriter().Int32(2).Byte(1).Byte(2).Byte(3).Byte(4).Byte(2).Byte(1).Text("abc").bytes,
       [](auto d, int32_t& o) {
         // Both text lengths, 2 and 1, come before the texts, which follow without a separator:
         // "abc" splits into "ab" and "c".
         const Dungeon::DungeonGroup g(d, o);
         EXPECT_EQ(g.Name, "ab");
         EXPECT_EQ(g.ImgName, "c");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.bytes.size()) + " bytes");
    // Starting at offset 1 exposes a reader that counts from the start of the span instead of from
    // the offset.
    std::vector<uint8_t> framed{0xAA};  // the record starts behind other data
    framed.insert(framed.end(), c.bytes.begin(), c.bytes.end());
    int32_t offset = 1;
    c.read(framed, offset);
    // The offset must land on the end of the buffer: a Loot of 8 bytes behind the one leading byte
    // ends at 9.
    EXPECT_EQ(offset, static_cast<int32_t>(framed.size()));

    framed.pop_back();
    offset = 1;
    // Without this, an error logged earlier could satisfy the check at the end of the loop.
    ClearLog();
    try {
      c.read(framed, offset);
      ADD_FAILURE() << "a short record was read";
    } catch (const ByteReadError& e) {
      // rfind with position 0 is a prefix test, so the name must open the message, not merely
      // occur in it.
      EXPECT_EQ(std::string(e.what()).rfind(c.name, 0), 0u) << e.what();
    }
    EXPECT_EQ(offset, 1);
    EXPECT_FALSE(Errors().empty());
  }
  // The buffer holds a complete 8-byte Loot, so it is the negative offset that must cause the
  // throw, not a lack of data.
  int32_t negative = -1;
  const std::vector<uint8_t> loot(8);
  EXPECT_THROW(Dungeon::Loot(loot, negative), ByteReadError);
}

TEST_F(DungeonModelsTest, PackedDetailAndMonsterLookups) {
  int32_t offset = 0;
  ByteWriter w;
  // The last byte is the challenge flag, set to 2 to show that a nonzero value is not enough.
  w.Int32(9).Byte(3).Byte(0xEE).Int32(10).Int32(1).Int32(5).Byte(2);
  // The values 100 to 105 reveal the field order: Honours is the fourth number and
  // RaidsItemNumOwned the sixth.
  for (int i = 0; i < 6; ++i) w.Int32(100 + i);
  w.Int32(1).Int32(-1).Int32(-1).Int32(500);
  const Dungeon::Detail d(w.bytes, offset);
  EXPECT_EQ(d.ID, 9);
  EXPECT_EQ(d.Star, 3);
  EXPECT_EQ(d.Vitality, 10);
  EXPECT_FALSE(d.CanChallenge) << "only 1 is true";
  EXPECT_EQ(d.Honours, 103);
  EXPECT_EQ(d.RaidsItemNumOwned, 105);
  EXPECT_EQ(d.Monsters, std::vector<int32_t>{500});

  auto giant = std::make_shared<GorunData>(8);
  const Dungeon::GorunDataMap giants{{8, giant}};
  // The third byte is the number of monster entries, each a position byte and an integer key. The
  // keys here are 8, which the dictionary has, and 9, which it lacks.
  const auto area = ByteWriter().Byte(1).Byte(2).Byte(2).Byte(0).Int32(8).Byte(1).Int32(9).bytes;
  offset = 0;
  const Dungeon::DAFightArea a(giants, area, offset);
  EXPECT_EQ(a.Type, Dungeon::ActionType::AT_FightArea);
  ASSERT_EQ(a.mMonsterInfos.size(), 2u);
  // Comparing the pointers shows that the entry shares the dictionary's object instead of holding
  // a copy.
  EXPECT_EQ(a.mMonsterInfos[0]->Monster, giant);
  // An unknown key leaves a null Monster in an entry that still counts, so code walking the list
  // must check for it.
  EXPECT_EQ(a.mMonsterInfos[1]->Monster, nullptr) << "a key missing from the dictionary";
  EXPECT_TRUE(a.mSupportActors.empty());
}

TEST_F(DungeonModelsTest, StarConditionTexts) {
  using T = StarConditionType;
  // For the QTE count, the first parameter picks the place (0 dungeon, 1 parkour, 2 battle), the
  // second the result, and the sign of the third the comparison: 4 reads "greater than 4", -3
  // reads "less than 3", and 0 counts as "less than". For the card type, the first parameter picks
  // the category and the second a name in it; an unknown category leaves the name empty, hence the
  // double space. A type without a text shows its member name, and a value without a member shows
  // its number.
  const std::vector<std::tuple<T, std::vector<std::string>, std::string>> cases{
      {T::SCT_FinishDungeon, {}, "Complete target dungeon"},
      {T::SCT_FightMaxRound, {"20"}, "Complete dungeon in 20 rounds"},
      {T::SCT_QTEResultTypeNumLimit, {"1", "3", "-3"}, "The number of the QTE result what is Perfect in the parkour is less than 3 times"},
      {T::SCT_QTEResultTypeNumLimit, {"0", "0", "0"}, "The number of the QTE result what is Bad in the dungeon is less than 0 times"},
      {T::SCT_QTEResultTypeNumLimit, {"2", "1", "4"}, "The number of the QTE result what is Good in the battle is greater than 4 times"},
      {T::SCT_AllQTEResultLimit, {"2", "2"}, "All QTE results are not below Great in the battle"},
      {T::SCT_TargetTypeCardOnly, {"0", "4"}, "There is only SSR type"},
      {T::SCT_TargetTypeCardOnly, {"1", "3"}, "There is only Defence type"},
      {T::SCT_TargetTypeCardOnly, {"1", "0"}, "There is only 0 type"},
      {T::SCT_TargetTypeCardOnly, {"2", "1"}, "There is only Agility type"},
      {T::SCT_TargetTypeCardOnly, {"3", "9"}, "There is only  type"},
      {T::SCT_LifeRemainRate, {"50"}, "All characters remaining life of not less than 50%"},
      {T::SCT_MultiKill, {"2"}, "Kill 2 goruns in a single round"},
      {T::SCT_SkillLimit, {"3"}, "Don't release active skills over 3 times"},
      {T::SCT_EvadeAllGorunAttack, {}, "SCT_EvadeAllGorunAttack"},
      {T::SCT_Count, {}, "SCT_Count"},
      {static_cast<T>(40), {}, "40"},
  };
  for (const auto& [type, params, text] : cases) EXPECT_EQ(StarCondition(type, params).ToString(), text);

  std::optional<StarCondition> counted;
  // Create takes the member name without the SCT_ prefix. The assertion guards the dereference of
  // the optional that follows.
  ASSERT_EQ(StarCondition::Create("Count", counted), StarCondition::CreateResult::Created);
  EXPECT_EQ(counted->ToString(), "SCT_Count");

  // Missing, non-numeric and out-of-range parameters show the member name with a logged error.
  const std::vector<std::pair<T, std::vector<std::string>>> bad{
      {T::SCT_FightMaxRound, {}},          {T::SCT_FightMaxRound, {""}},      {T::SCT_MultiKill, {"x"}},
      {T::SCT_QTEResultTypeNumLimit, {"3", "1", "1"}}, {T::SCT_AllQTEResultLimit, {"0", "4"}},
      {T::SCT_TargetTypeCardOnly, {"0", "5"}}, {T::SCT_TargetTypeCardOnly, {"0"}},
  };
  for (const auto& [type, params] : bad) {
    // Clearing for each case ties the count of exactly one error to that case. Among the values,
    // place 3, QTE result 4 and entry 5 of category 0 each lie just past the last valid one.
    ClearLog();
    EXPECT_EQ(StarCondition(type, params).ToString(), StarCondition::TypeName(type));
    EXPECT_EQ(Errors().size(), 1u);
  }

  gorun::protobuf::ConditionInfo info;
  info.set_type(1);
  // The value 7 is dropped here too, which does no harm to this text because it needs no
  // parameter.
  info.set_value(7);
  const StarCondition fromServer(info);
  EXPECT_EQ(fromServer.Type(), T::SCT_NoDeath);
  EXPECT_TRUE(fromServer.Params().empty());
  EXPECT_EQ(fromServer.ToString(), "No Deaths");
}

// Columns: ID, Type, GameType, GroupID, Name, Description, VitalityNeed, SceneID.
constexpr const char* kTable =
    "ID\tType\tGameType\tGroupID\tName\tDescription\tVitalityNeed\tSceneID\n"
    "101\t0\t0\t1\tFirst\tdesc\t6\t7\n"
    "101\t0\t0\t1\tLater\tdesc\t6\t7\n"
    "\n"
    "201\t1\t0\t5\tElite\tdesc\t8\t12\n"
    "202\t1\t0\t5\tElite2\tdesc\t8\t12\n"
    "203\t1\t0\t6\tElite3\tdesc\t8\t12\n";

TEST_F(DungeonModelsTest, DungeonSetFromTabText) {
  Dungeon::DungeonSet set;
  EXPECT_EQ(Dungeon::DungeonSet::Instance(), &set);
  set.loadConfig(std::string_view(kTable));
  // Five data rows give four dungeons: the rows of 101 share one key, and the later row replaces
  // the earlier.
  EXPECT_EQ(set.Dungeons().size(), 4u);
  const auto later = set.getDungeon(101);
  EXPECT_EQ(later->Name, "Later");
  EXPECT_EQ(later->VitalityNeed, 6);
  // The map comes from SceneID 7, not from the dungeon ID 101.
  EXPECT_EQ(later->SceneUrl(), "map007");
  // Two rows of 101 and the empty line that registers the row before once more.
  EXPECT_EQ(set.getDungeonGroupByType(Dungeon::Type::T_Normal), (std::vector<int32_t>{1, 1, 1}));
  // The list has one group per registered row, in row order and with repeats, so it is no set of
  // distinct groups.
  EXPECT_EQ(set.getDungeonGroupByType(Dungeon::Type::T_Elite), (std::vector<int32_t>{5, 5, 6}));
  // A type without rows gives no list at all rather than an empty one, so callers must test the
  // optional first.
  EXPECT_EQ(set.getDungeonGroupByType(Dungeon::Type::T_Story), std::nullopt);
  // The 2 matches the elite groups 5 and 6; the normal rows hold only group 1.
  EXPECT_EQ(set.GetNormalDungeonGroupNum(), 2);
  // A miss returns a placeholder with ID -1, not null, so a caller has to look at the ID to notice
  // it.
  EXPECT_EQ(set.getDungeon(999)->ID, -1);

  Dungeon::MetaData meta;
  meta.ID = 201;
  meta.CanChallenge = true;
  // The name is looked up in the current registry through the ID, and the suffix, "open" or "not
  // open", follows CanChallenge. For the unknown 999 the name part stays empty.
  EXPECT_EQ(meta.ToString(), "Elite(开启)");
  meta.ID = 999;
  meta.CanChallenge = false;
  EXPECT_EQ(meta.ToString(), "(未开启)");

  Dungeon::DungeonSet normalOnly;
  EXPECT_EQ(Dungeon::DungeonSet::Instance(), &normalOnly) << "the newer registry replaces the older";
  // The header line is skipped whatever it holds, and rows with only the first five columns still
  // load.
  normalOnly.loadConfig(std::string_view("h\n1\t0\t0\t3\tA\n2\t0\t0\t4\tB\n"));
  // Normal rows in groups 3 and 4 add nothing to this count, which is 0 without elite rows.
  EXPECT_EQ(normalOnly.GetNormalDungeonGroupNum(), 0);
}

TEST_F(DungeonModelsTest, DungeonSetFromPackedRows) {
  ByteWriter w;
  for (const std::vector<std::string>& row :
       {std::vector<std::string>{"301", "1", "0", "9", "Packed"}, std::vector<std::string>{"302", "8", "0", "2", "Story"}}) {
    // A packed row is its cell count, then a length and the text for each cell. There is no header
    // row, so 301 is already data.
    w.Int32(static_cast<int32_t>(row.size()));
    for (const auto& cell : row) w.Int32(static_cast<int32_t>(cell.size())).Text(cell);
  }
  // It promises three cells, the first 100 bytes long, but the data ends there. The load returns
  // without throwing, and the two rows before it stay registered.
  w.Int32(3).Int32(100);  // a malformed last row stops the load
  Dungeon::DungeonSet set;
  set.loadConfig(std::span<const uint8_t>(w.bytes));
  EXPECT_EQ(set.getDungeon(301)->Name, "Packed");
  // The type column is 8 for a story dungeon; its group 2 does not enter the count below.
  EXPECT_EQ(set.getDungeon(302)->DungeonType, Dungeon::Type::T_Story);
  EXPECT_EQ(set.GetNormalDungeonGroupNum(), 1);
  EXPECT_EQ(set.Dungeons().size(), 2u);

  Dungeon::MetaData meta;
  {
    // This set takes over as the instance and clears it on destruction. The older set is still
    // alive but does not become current again.
    Dungeon::DungeonSet gone;
  }
  EXPECT_EQ(Dungeon::DungeonSet::Instance(), nullptr);
  EXPECT_EQ(meta.ToString(), "Dungeon.MetaData") << "no registry: the type name";
}

TEST_F(DungeonModelsTest, GotoDungeonEntersTheDungeonState) {
  std::vector<Value> changes;
  // The handler is kept in a variable because the same one is needed to unregister it. It writes
  // to a local vector, so it must be gone from the shared event centre before the test returns.
  auto h = EventCenter::EventHandler::Lambda([&](Values v) { changes.insert(changes.end(), v.begin(), v.end()); });
  EventCenter::Instance()->Register(EEventKey::FsmChangeGameRunState, h);
  YarvGame::DungeonInfoService service;
  service.registerEvent();
  EventCenter::Instance()->SendNotify(EEventKey::CSE_GOTO_DUNGEON, {Value(7)});
  service.unregisterEvent();
  // Sent after the service has unregistered; a subscription left behind would add a second change.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_GOTO_DUNGEON, {});
  EventCenter::Instance()->UnRegister(EEventKey::FsmChangeGameRunState, h);
  // Stops the test before the element access if nothing arrived. The single value is the state
  // type, so the 7 sent with the request is not passed on in this event.
  ASSERT_EQ(changes.size(), 1u) << "once, and not after the service let go";
  EXPECT_EQ(changes[0].Get<EYarvGameStateType>(), EYarvGameStateType::YarvDungeonGameState);
}

}  // namespace
}  // namespace yarv::testing
