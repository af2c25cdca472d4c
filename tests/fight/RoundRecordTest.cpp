// Round records: the image writer and its whitelisting reader, the record class and the recorder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua/LuaSignature.h"
#include "fight/BattleManager.h"
#include "fight/BinarySerialization.h"
#include "fight/FightCore.h"
#include "fight/FightPerformanceActionRecordManager.h"
#include "fight/FightRoundData.h"
#include "frame/EventCenter.h"
#include "tests/fight/RoundRecordFixture.h"
#include "tests/frame/XLuaTest.h"
#include "tests/support/ByteWriter.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Bytes = std::vector<uint8_t>;

// The hand-made images must carry these names exactly: the reader refuses a library it does not
// know, and one image is compared byte for byte with the writer's output.
constexpr const char* kFightLib = "YarvFight, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kGameLib = "YarvGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kUnitList = "System.Collections.Generic.List`1[[FightModule.FightPerformanceUnit]]";
constexpr const char* kActionList = "System.Collections.Generic.List`1[[FightModule.FightPerformanceAction]]";

// A missing image is a non-fatal failure, since the fatal ASSERT macros cannot be used in a
// function that returns a value. The caller goes on with empty bytes, which then fail to read.
Bytes Image(const std::shared_ptr<Object>& obj) {
  auto img = BinarySerialization::SerializeObjectToByteArray(obj);
  EXPECT_TRUE(img.has_value());
  return img.value_or(Bytes{});
}

std::shared_ptr<Object> Read(const Bytes& b) { return BinarySerialization::DeserializeObject(std::span<const uint8_t>(b)); }

// Gives null both when the bytes cannot be read and when they hold an object of another class.
template <class T>
std::shared_ptr<T> ReadAs(const Bytes& b) {
  return BinarySerialization::DeserializeObject<T>(std::span<const uint8_t>(b));
}

// Hand-made images: the format's records written one by one.
struct Member {
  // binary: 0 primitive, 1 string, 3 system class, 4 class, 5 object array, 7 primitive array.
  Member(std::string n, uint8_t b, uint8_t p = 0, std::string t = {}, int32_t l = 0)
      : name(std::move(n)), binary(b), primitive(p), typeName(std::move(t)), library(l) {}
  std::string name;
  uint8_t binary;
  // Written only for kinds 0 and 7. The images here use 1 for a one-byte boolean, 2 for raw bytes
  // and 8 for a 32-bit integer.
  uint8_t primitive;
  // Written for kinds 3 and 4; the library id follows it for kind 4 alone.
  std::string typeName;
  int32_t library;
};

// A chained byte builder that checks nothing, so a test can write broken images as easily as good
// ones. The caller keeps ids unique, lengths right and member values in layout order.
class Img {
 public:
  Img& Byte(uint8_t v) {
    w.Byte(v);
    return *this;
  }
  Img& Int32(int32_t v) {
    w.Int32(v);
    return *this;
  }
  Img& Text(std::string_view s) {
    w.Text(s);
    return *this;
  }
  Img& Str(std::string_view s) {
    // The length goes out seven bits at a time, lowest group first, with the high bit set on each
    // byte that has another after it. A length of 200 becomes C8 01, and an empty string is a
    // single zero byte.
    auto n = static_cast<uint32_t>(s.size());
    for (; n >= 0x80; n >>= 7) Byte(static_cast<uint8_t>(n | 0x80));
    Byte(static_cast<uint8_t>(n));
    Text(s);
    return *this;
  }
  Img& Header(int32_t root) {
    Byte(0).Int32(root).Int32(-1).Int32(1).Int32(0);
    return *this;
  }
  Img& Library(int32_t id, std::string_view name) {
    Byte(12).Int32(id).Str(name);
    return *this;
  }
  // A class record with its layout; library 0 writes a system class record.
  Img& Class(int32_t id, std::string_view name, const std::vector<Member>& members, int32_t library) {
    // Names, kinds and extra type information form three separate runs, each in member order;
    // kinds 1 and 5 add nothing to the third. Only the layout is written here, so the caller must
    // follow with one value per member in the same order.
    Byte(library ? 5 : 4).Int32(id).Str(name).Int32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) Str(m.name);
    for (const auto& m : members) Byte(m.binary);
    for (const auto& m : members) {
      if (m.binary == 0 || m.binary == 7) Byte(m.primitive);
      if (m.binary == 3) Str(m.typeName);
      if (m.binary == 4) Str(m.typeName).Int32(m.library);
    }
    if (library) Int32(library);
    return *this;
  }
  Img& String(int32_t id, std::string_view s) {
    Byte(6).Int32(id).Str(s);
    return *this;
  }
  Img& Ref(int32_t id) {
    Byte(9).Int32(id);
    return *this;
  }
  Img& Null() { return Byte(10); }
  Img& End() { return Byte(11); }
  ByteWriter w;
  // Refers to the bytes inside w, so appending through either name extends the same image. A
  // copied Img would still refer to the source's bytes, which is why the methods return references
  // and builders are used in place.
  std::vector<uint8_t>& bytes = w.bytes;
};

// The order fixes how unit values are written: UUID, index, then name.
const std::vector<Member> kUnitMembers = {{"mPlayerUUID", 1}, {"index", 0, 8}, {"unitName", 1}};
const std::vector<Member> kListMembers = {{"_items", 5}};

// The two members inherited from the base carry its name as a prefix. The name of the skill ID is
// a parameter so that one rejection case can misspell it and leave the rest of the layout intact.
std::vector<Member> CastMembers(const std::string& unitClass, const std::string& skillIdName) {
  return {{"actionUnit", 4, 0, unitClass, 2},
          {"targets", 3, 0, kUnitList},
          {skillIdName, 0, 8},
          {"skillLevel", 0, 8},
          {"FightPerformanceAction+<ReadFlag>k__BackingField", 0, 1},
          {"FightPerformanceAction+childActions", 3, 0, kActionList}};
}

// What the rejection table changes in the hand-made FPACastSkill image.
struct CastOpts {
  std::string unitClass = "FightModule.FightPerformanceUnit";  // the inline unit's class record
  std::string library = kFightLib;
  std::string skillIdName = "skillID";
  // Changes only the announced length; the four entries written stay the same. A large value
  // therefore promises more than the bytes can hold.
  int32_t targetsLength = 4;
  // Id 10 is the unit written after the root; any id that no record defines makes the reference
  // dangle.
  int32_t forwardId = 10;
  bool unitAsString = false;
  bool childIsSelf = false;
  // A negative value writes nothing; otherwise this byte is placed where the reader expects the
  // next record or the end.
  int32_t trailingRecord = -1;
};

// An FPACastSkill whose unit is written after the root (a forward reference) and also appears
// among its targets; the targets hold an inline unit and a null run, the children a null run of
// the long form and a plain null.
Bytes CastImage(const CastOpts& o = {}) {
  Img w;
  w.Header(1).Library(2, o.library);
  // The values of the root start after this layout and run up to the child list, in the order
  // given by CastMembers.
  w.Class(1, "FightModule.FPACastSkill", CastMembers("FightModule.FightPerformanceUnit", o.skillIdName), 2);
  if (o.unitAsString) {
    w.String(9, "not a unit");
  } else {
    // Object 10 does not exist yet at this point, so the reader has to fill in the member once the
    // later record has been read.
    w.Ref(o.forwardId);
  }
  w.Class(3, kUnitList, kListMembers, 0);
  // Four entries are announced and four follow: the inline unit, a run of two nulls and the
  // reference to unit 10.
  w.Byte(16).Int32(4).Int32(o.targetsLength);
  w.Class(5, o.unitClass, kUnitMembers, 2).Null().Int32(21).String(8, "Left Arm");
  // The short null run keeps its count in one byte; the long one in the child list uses a 32-bit
  // count.
  w.Byte(13).Byte(2);
  w.Ref(10);
  w.Int32(12).Int32(3).Byte(1);
  w.Class(6, kActionList, kListMembers, 0);
  w.Byte(16).Int32(7).Int32(2);
  if (o.childIsSelf) {
    // Id 1 is the root, so the cast becomes its own child. Either branch fills two entries, which
    // keeps the announced length true and leaves the cycle as the only defect.
    w.Ref(1).Null();
  } else {
    w.Byte(14).Int32(1).Null();
  }
  // Record 1 carries no layout of its own but names object 5, whose members it reuses. The new
  // object gets id 10, UUID p2, index 22 and a null name.
  w.Byte(1).Int32(10).Int32(5).String(11, "p2").Int32(22).Null();
  if (o.trailingRecord >= 0) w.Byte(static_cast<uint8_t>(o.trailingRecord));
  w.End();
  return w.bytes;
}

class RoundRecordTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    // The card IDs 1001 and 1021 are the IDs that RecordUnit gives to indexes 1 and 21, so
    // configuration lookups find them.
    AddScript("LuaInit", "");
    AddScript("luasettings_cards",
              "return { [1001] = { ID = 1001, Group = 4, Name = 'Ember Warden', BodyParts = 0 },"
              " [1021] = { ID = 1021, Group = 90, Name = 'Left Arm', BodyParts = 1 } }");
    ASSERT_TRUE(Host());
    // Dropping whatever startup logged lets each test treat the remaining errors as its own.
    ClearLog();
  }

  // Matches a part of the message in whatever was logged since the last ClearLog, so call that
  // first when an earlier step may have logged the same text.
  bool LoggedError(const std::string& part) const {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
};

// Comparing the bytes alone would miss a member that writer and reader both ignore, since the two
// images would still agree. The checks by hand below close that gap for selected members.
TEST_F(RoundRecordTest, FullRoundReadsBackAsAnEqualGraph) {
  auto round = FullRound();
  const Bytes image = Image(round);
  auto back = ReadAs<FightRoundData>(image);
  ASSERT_TRUE(back) << ::testing::PrintToString(Errors());
  // Writing what was read gives the same bytes: every member, null and order came back.
  EXPECT_EQ(Image(back), image);

  ASSERT_TRUE(back->m_TeamPlayer);
  ASSERT_EQ(back->m_TeamPlayer->size(), 7u);
  EXPECT_EQ((*back->m_TeamPlayer)[3], nullptr);
  const auto& hero = *(*back->m_TeamPlayer)[5];
  EXPECT_EQ(hero.unitName, "Unit 5");
  EXPECT_EQ(hero.pos, FightPosition::BackRow);
  // RecordUnit takes the index modulo 6, so hero 5 carries the last value, BodyCount, and the
  // reader has to accept it.
  EXPECT_EQ(hero.bodyPart, GorunBody::BodyCount);
  EXPECT_EQ(hero.Physique, -5);
  EXPECT_THAT(hero.passiveSkill.value_or(std::vector<int32_t>{}), ElementsAre(15, 25));
  EXPECT_TRUE(hero.itemSpecEquips.has_value() && hero.itemSpecEquips->empty());  // empty stays empty
  EXPECT_FALSE(hero.SpecEquipSkills.has_value());                                  // absent stays absent
  // The link to the engine is not part of an image; a unit that was only read has none.
  EXPECT_TRUE(hero.core.expired());
  ASSERT_EQ(back->m_GroupDict->size(), 5u);
  // Group 4, part 4 was built with index 100 + 4 * 5 + 4.
  EXPECT_EQ(back->m_GroupDict->at(4)->bodys.at(GorunBody::RightLeg)->serverIndex, 124);
  size_t states = 0;
  // The states are spread over twelve keys with five in each, so only the sum shows that none was
  // lost.
  for (const auto& [unit, list] : *back->m_FightState) states += list.size();
  EXPECT_EQ(states, 60u);
  EXPECT_THAT(*back->_QTEResultsInTheBattle, ElementsAre(PerformanceType::Performance_Perfect, PerformanceType::Performance_None));
  ASSERT_EQ(back->m_QTEOperationResultLSActionList->size(), 4u);
  EXPECT_EQ(back->m_QTEOperationResultLSActionList->at(0)->mResultPerformanceType, PerformanceType::Performance_None);
  EXPECT_EQ(back->mCombatRound, 7);
  EXPECT_TRUE(back->_IsActiveSkill);

  // The forty action images rebuild with their children two deep.
  ASSERT_TRUE(back->TranslateBytesToAction(std::make_shared<FightCore>(1)));
  // Translating consumes the byte queue; from here on the actions come from
  // DequeuePerformanceAction, which gives null once it has run out.
  EXPECT_TRUE(back->m_FightPerformanceActionSerializedData->empty());
  int count = 0;
  while (auto action = back->DequeuePerformanceAction()) {
    ASSERT_EQ(action->GetActionType(), "FPACastSkill");
    ASSERT_EQ(action->childActions.size(), 2u);
    ASSERT_EQ(action->childActions[0]->childActions.size(), 1u);
    // The change under cast a holds -a, so this also proves that the actions come back in the
    // order they were added. The static cast relies on FullRound putting an FPAChangeAttribute
    // here.
    EXPECT_EQ(static_cast<FPAChangeAttribute&>(*action->childActions[0]->childActions[0]).value, -count);
    ++count;
  }
  EXPECT_EQ(count, 40);
}

// Stored files catch a format change made to writer and reader together, which a plain round trip
// would accept. Each case is compared with its file, and the file itself must read back and write
// the same bytes again.
TEST_F(RoundRecordTest, GoldenImagesKeepEveryByte) {
  auto small = std::make_shared<FightRoundData>("p1", 0, 9);
  small->m_TeamPlayer = std::make_shared<FightRoundData::UnitList>(FightRoundData::UnitList{RecordUnit(1), nullptr});
  small->m_GroupDict = std::make_shared<FightRoundData::GroupDict>();
  (*small->m_GroupDict)[0] = std::make_shared<GorunData>();
  (*small->m_GroupDict)[0]->bodys[GorunBody::HeadAndNeck] = RecordBody(20, GorunBody::HeadAndNeck);
  small->m_FightState = std::make_shared<StateRecordMap>();
  (*small->m_FightState)[1].push_back(FightStateTeamDungeonRecord{});
  small->m_DeadList = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2});
  small->_QTEResultsInTheBattle = std::make_shared<std::vector<PerformanceType>>(1, PerformanceType::Performance_Good);
  small->AddQTEOperationResult(std::make_shared<QTEOperationResultLSAction>(5, PerformanceType::Performance_Great));
  small->AddPerformanceAction(OneOfEachAction()[10]);
  // This class is not recorded, so it leaves an entry without bytes and the stored image covers
  // that case too.
  small->AddPerformanceAction(std::make_shared<FPAFightResult>());

  std::vector<std::pair<std::string, std::shared_ptr<Object>>> cases = {{"small_record", small}};
  // The action type doubles as the file name, so two cases of one type would compete for the same
  // file. A class added to the fixture needs a stored image before this test passes.
  for (const auto& action : OneOfEachAction()) cases.emplace_back(action->GetActionType(), action);

  const char* root = std::getenv("YARV_TEST_DATA");
  const auto dir = std::filesystem::path(root ? root : "tests/data") / "round_records";
  // With this variable set, the files are replaced before they are compared, so such a run cannot
  // reveal a change of format.
  const bool write = std::getenv("YARV_WRITE_GOLDEN") != nullptr;
  for (const auto& [name, obj] : cases) {
    SCOPED_TRACE(name);
    const Bytes image = Image(obj);
    const auto path = dir / (name + ".bin");
    if (write) {
      std::filesystem::create_directories(dir);
      // The stream is a temporary and closes at the end of the statement, so the data is on file
      // before the same path is opened for reading.
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    std::ifstream in(path, std::ios::binary);
    // A missing file ends the whole test here, and the remaining cases are not tried.
    ASSERT_TRUE(in) << path;
    // The extra parentheses keep this from being parsed as a function declaration.
    const Bytes golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(image, golden);
    auto back = Read(golden);
    ASSERT_TRUE(back);
    EXPECT_EQ(Image(back), golden);
  }
}

TEST_F(RoundRecordTest, HandMadeImagesReadBack) {
  // Forward reference, shared object, inline object, class metadata reused by id, strings,
  // null and both null runs, object arrays, system-class collections.
  auto cast = ReadAs<FPACastSkill>(CastImage());
  ASSERT_TRUE(cast) << ::testing::PrintToString(Errors());
  ASSERT_TRUE(cast->actionUnit);
  EXPECT_EQ(cast->actionUnit->index, 22);
  EXPECT_EQ(cast->actionUnit->mPlayerUUID, std::optional<std::string>("p2"));
  // The name was written as null but is a plain string, so it reads as empty; the optional UUID of
  // target 0 keeps its null as absent.
  EXPECT_EQ(cast->actionUnit->unitName, "");
  ASSERT_EQ(cast->targets.size(), 4u);
  EXPECT_EQ(cast->targets[0]->unitName, "Left Arm");
  EXPECT_FALSE(cast->targets[0]->mPlayerUUID.has_value());
  EXPECT_EQ(cast->targets[1], nullptr);
  EXPECT_EQ(cast->targets[2], nullptr);
  // Compares pointers: both references to id 10 must give one shared object, not two equal ones.
  EXPECT_EQ(cast->targets[3], cast->actionUnit);
  EXPECT_EQ(cast->skillID, 12);
  EXPECT_EQ(cast->skillLevel, 3);
  EXPECT_TRUE(cast->ReadFlag());
  EXPECT_THAT(cast->childActions, ElementsAre(nullptr, nullptr));

  // Both libraries and an enumeration object; the base's members under the base's name.
  Img q;
  q.Header(1).Library(2, kFightLib).Library(3, kGameLib);
  // The enumeration is declared as a class from the second library, and the last three members
  // belong to the base, LSAction.
  q.Class(1, "FightLockstep.QTEOperationResultLSAction",
          {{"mQTETagID", 0, 8},
           {"mResultPerformanceType", 4, 0, "YarvGame.PerformanceType", 3},
           {"LSAction+<NetworkAverage>k__BackingField", 0, 8},
           {"LSAction+<RuntimeAverage>k__BackingField", 0, 8},
           {"LSAction+<PlayerUUID>k__BackingField", 1}},
          2);
  // Values in layout order: tag 77, an enumeration object with id 4 whose only member is 3, the
  // averages 15 and 30, then the UUID.
  q.Int32(77).Class(4, "YarvGame.PerformanceType", {{"value__", 0, 8}}, 3).Int32(3).Int32(15).Int32(30).String(5, "p3").End();
  auto qte = ReadAs<QTEOperationResultLSAction>(q.bytes);
  ASSERT_TRUE(qte) << ::testing::PrintToString(Errors());
  EXPECT_EQ(qte->mQTETagID, 77);
  EXPECT_EQ(qte->mResultPerformanceType, PerformanceType::Performance_Perfect);
  // Equal bytes also pin what reading does not show, such as the ids given to libraries and
  // objects and the order of the records.
  EXPECT_EQ(Image(qte), q.bytes);  // our writer writes that very image

  // Primitive arrays of both kinds: the dead list and one action image.
  const Bytes turnImage = Image(OneOfEachAction()[5]);
  // This record is mostly nulls, so each value that is present has to land on the right member
  // among many empty ones.
  Img r;
  r.Header(1).Library(2, kFightLib);
  const std::string qteList = "System.Collections.Generic.List`1[[FightLockstep.QTEOperationResultLSAction]]";
  const std::string unitList = "System.Collections.Generic.List`1[[FightModule.FightUnit]]";
  r.Class(1, "FightModule.FightRoundData",
          {{"m_PlayerUUID", 1},
           {"m_RandomSeed", 0, 8},
           {"m_TimeLineTask_id", 0, 8},
           {"m_FightPerformanceActionSerializedData", 3, 0, "System.Collections.Generic.Queue`1[[System.Byte[]]]"},
           {"m_QTEOperationResultLSActionList", 3, 0, qteList},
           {"m_TeamPlayer", 3, 0, unitList},
           {"m_TeamEnemy", 3, 0, unitList},
           {"m_GroupDict", 3, 0, "System.Collections.Generic.Dictionary`2[[System.Int32],[YarvGame.GorunData]]"},
           {"StateCouter", 0, 8},
           {"m_FightState", 3, 0,
            "System.Collections.Generic.Dictionary`2[[System.Int32],[System.Collections.Generic.List`1[[FightModule."
            "FightStateTeamDungeonRecord]]]]"},
           {"m_DeadList", 3, 0, "System.Collections.Generic.List`1[[System.Int32]]"},
           {"m_GroupIndex", 0, 8},
           {"m_ServerIndex", 0, 8},
           {"m_Round", 0, 8},
           {"mCombatRound", 0, 8},
           {"_IsSelfHeroDead", 0, 1},
           {"_IsActiveSkill", 0, 1},
           {"_IsInstantKill", 0, 1},
           {"_QTEResultsInTheBattle", 3, 0, "System.Collections.Generic.List`1[[YarvGame.PerformanceType]]"}},
          2);
  r.Null().Int32(0).Int32(31);
  r.Class(3, "System.Collections.Generic.Queue`1[[System.Byte[]]]", kListMembers, 0);
  // The queue holds an array of two entries. The first is a byte array with id 5, its length and
  // kind 2, followed by the raw bytes of the turn image.
  r.Byte(16).Int32(4).Int32(2).Byte(15).Int32(5).Int32(static_cast<int32_t>(turnImage.size())).Byte(2);
  r.bytes.insert(r.bytes.end(), turnImage.begin(), turnImage.end());
  // The second queue entry is null and must remain an entry, not shorten the queue.
  r.Null();
  // Four nulls stand for the quick-time list, both teams and the group dictionary; 9 is
  // StateCouter and the last null the fight states.
  r.Null().Null().Null().Null().Int32(9).Null();
  // A list of integers keeps its items in a primitive array, kind 7 of 32-bit integers, where the
  // other lists use an object array.
  r.Class(6, "System.Collections.Generic.List`1[[System.Int32]]", {{"_items", 7, 8}}, 0);
  r.Byte(15).Int32(7).Int32(2).Byte(8).Int32(4).Int32(101);
  // Group index, server index, round and combat round take 1 to 4, the flags read true, false,
  // true, and the null is the list of quick-time results.
  r.Int32(1).Int32(2).Int32(3).Int32(4).Byte(1).Byte(0).Byte(1).Null().End();
  auto record = ReadAs<FightRoundData>(r.bytes);
  ASSERT_TRUE(record) << ::testing::PrintToString(Errors());
  EXPECT_EQ(record->m_TimeLineTask_id, 31);
  EXPECT_THAT(*record->m_DeadList, ElementsAre(4, 101));
  EXPECT_EQ(record->StateCouter, 9);
  EXPECT_EQ(record->mCombatRound, 4);
  EXPECT_TRUE(record->_IsSelfHeroDead && !record->_IsActiveSkill && record->_IsInstantKill);
  EXPECT_FALSE(record->m_TeamPlayer);
  ASSERT_EQ(record->m_FightPerformanceActionSerializedData->size(), 2u);
  EXPECT_EQ(record->m_FightPerformanceActionSerializedData->at(0), std::optional<Bytes>(turnImage));
  EXPECT_FALSE(record->m_FightPerformanceActionSerializedData->at(1).has_value());

  // The Base64 form.
  const std::string text = engine::lua::EncodeBase64(std::string(q.bytes.begin(), q.bytes.end()));
  EXPECT_TRUE(BinarySerialization::DeserializeObject<QTEOperationResultLSAction>(std::string_view(text)));
  EXPECT_FALSE(BinarySerialization::DeserializeObject<FightRoundData>(std::string_view(text)));  // not a T
  EXPECT_FALSE(BinarySerialization::DeserializeObject<QTEOperationResultLSAction>(std::string_view("*not base64*")));
}

TEST_F(RoundRecordTest, BadImagesAreRejectedWithAnError) {
  // The unchanged image must read, so that each rejection below can only come from the one thing
  // its case changes.
  ASSERT_TRUE(Read(CastImage()));
  struct Case {
    const char* name;
    std::function<void(CastOpts&)> change;
    const char* error;
  };
  const Case cases[] = {
      {"unknown class", [](CastOpts& o) { o.unitClass = "System.Diagnostics.Process"; }, "is not a record class"},
      {"unknown library", [](CastOpts& o) { o.library = "Other, Version=1.0.0.0"; }, "unknown library"},
      {"array longer than the input", [](CastOpts& o) { o.targetsLength = 100000; }, "array longer than the input"},
      {"reference to a missing id", [](CastOpts& o) { o.forwardId = 99; }, "reference to a missing object 99"},
      {"member of the wrong type", [](CastOpts& o) { o.unitAsString = true; }, "wrong type for its member"},
      {"layout that differs", [](CastOpts& o) { o.skillIdName = "skillId"; }, "differs from FightModule.FPACastSkill"},
      {"object inside itself", [](CastOpts& o) { o.childIsSelf = true; }, "contains itself"},
      {"unknown record type", [](CastOpts& o) { o.trailingRecord = 7; }, "unknown record type 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh options for each case keep the changes from adding up.
    CastOpts o;
    c.change(o);
    ClearLog();
    EXPECT_EQ(Read(CastImage(o)), nullptr);
    // A null result alone could come from any failure; the message shows that the image was
    // refused for the intended reason.
    EXPECT_TRUE(LoggedError(c.error)) << ::testing::PrintToString(Errors());
  }

  // An enumeration value outside its type.
  Bytes qte = Image(std::make_shared<QTEOperationResultLSAction>(1, PerformanceType::Performance_Good));
  // Taken before the value is overwritten, because the last loop needs an intact image to cut.
  const Bytes good = qte;
  for (size_t i = 0; i + 4 < qte.size(); ++i)
    if (std::string_view(reinterpret_cast<const char*>(&qte[i]), 7) == "value__") {
      qte[i + 7 + 2 + 4] = 9;  // member type, primitive kind, library id, then the value
      break;
    }
  ClearLog();
  EXPECT_EQ(Read(qte), nullptr);
  EXPECT_TRUE(LoggedError("out of range"));

  // A golden image cut at every offset.
  const Bytes full = Image(FullRound());
  // Starts with no bytes at all and moves one offset at a time up to 64, then by steps that grow
  // with the position: 2 at 64, 101 at 6400. This keeps the number of reads low on a large image
  // while the header is covered densely.
  for (size_t cut = 0; cut < full.size(); cut += 1 + cut / 64) {
    const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
    ClearLog();
    ASSERT_EQ(Read(part), nullptr) << cut;
    ASSERT_FALSE(Errors().empty()) << cut;
  }
  // This image is small enough to cut at each offset without skipping.
  for (size_t cut = 0; cut < good.size(); ++cut) EXPECT_EQ(Read(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))), nullptr);
}

TEST_F(RoundRecordTest, ClassesNotRecordedGiveNoImage) {
  const std::vector<PerformanceActionPtr> unrecorded = {std::make_shared<FPANewFight>(), std::make_shared<FPAFightResult>(),
                                                        std::make_shared<FPANewRound>(), std::make_shared<FPANewPlayerRound>(),
                                                        std::make_shared<FPANewAnemyRound>()};
  for (const auto& a : unrecorded) EXPECT_FALSE(FightRoundData::SerializeFightPerformanceActionToByteArray(a)) << a->GetActionType();
  // A unit is written as part of a round or an action, but cannot be an image on its own.
  EXPECT_FALSE(BinarySerialization::SerializeObjectToByteArray(std::make_shared<FightUnit>()));  // not a root class
  EXPECT_FALSE(BinarySerialization::SerializeObjectToByteArray(nullptr));

  // A recorded action keeps its recorded children and leaves out (and logs) the others.
  auto cast = std::make_shared<FPACastSkill>();
  // The unrecorded child goes in first, so the turn has to move up to place 0 when it is left out.
  cast->AddChilcAction(std::make_shared<FPANewRound>());
  cast->AddChilcAction(std::make_shared<FPAActorTurn>());
  auto back = FightRoundData::DeserializeFightPerformance(FightRoundData::SerializeFightPerformanceActionToByteArray(cast));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->childActions.size(), 1u);
  EXPECT_EQ(back->childActions[0]->GetActionType(), "FPAActorTurn");
  EXPECT_TRUE(LoggedError("FPANewRound is not recorded"));
  // An image that holds something other than an action reads as no action.
  EXPECT_FALSE(FightRoundData::DeserializeFightPerformance(Image(std::make_shared<QTEOperationResultLSAction>())));
}

TEST_F(RoundRecordTest, TranslateRestoresEngineLinksOfEnteringUnitsOnly) {
  // The test must hold the core while it checks, because the units keep only a weak link that
  // would otherwise expire.
  auto core = std::make_shared<FightCore>(1);
  auto sent = std::make_shared<FightRoundData>("p", 0, 1);
  sent->m_TeamPlayer = std::make_shared<FightRoundData::UnitList>(FightRoundData::UnitList{RecordUnit(1)});
  const auto each = OneOfEachAction();
  sent->AddPerformanceAction(each[1]);  // FPAPlayerEnter, unit ID 1001
  sent->AddPerformanceAction(std::make_shared<FPAFightResult>());
  sent->AddPerformanceAction(each[2]);  // FPAGorunEnter, units ID 1021 and null
  auto got = FightPerformanceActionRecordManager::DeserializeFightRoundData(Image(sent));
  ASSERT_TRUE(got);
  ASSERT_EQ(got->m_FightPerformanceActionSerializedData->size(), 3u);
  // The unrecorded action still takes its place in the queue, as an entry without bytes;
  // translating then passes over it and still reports success.
  EXPECT_FALSE(got->m_FightPerformanceActionSerializedData->at(1).has_value());
  EXPECT_TRUE(got->TranslateBytesToAction(core));
  auto enter = std::dynamic_pointer_cast<FPAPlayerEnter>(got->DequeuePerformanceAction());
  ASSERT_TRUE(enter);
  EXPECT_EQ(enter->actionUnit->core.lock(), core);
  // The configuration is looked up by the unit's ID: 1001 is the Ember Warden card from SetUp.
  ASSERT_TRUE(enter->actionUnit->config);
  EXPECT_EQ(enter->actionUnit->config->Name, "Ember Warden");
  auto gorun = std::dynamic_pointer_cast<FPAGorunEnter>(got->DequeuePerformanceAction());
  ASSERT_TRUE(gorun);
  EXPECT_EQ(gorun->bodys[0]->core.lock(), core);
  EXPECT_EQ(gorun->bodys[1], nullptr);
  EXPECT_EQ(got->DequeuePerformanceAction(), nullptr);  // the empty entry read as no action
  // This unit has the same ID as the entering one, 1001, yet gets neither core nor configuration,
  // because translating links only the units carried by enter actions.
  EXPECT_TRUE(got->m_TeamPlayer->at(0)->core.expired());
  EXPECT_FALSE(got->m_TeamPlayer->at(0)->config);
}

TEST_F(RoundRecordTest, RecorderRecordsOnlyWhileItsRoundRuns) {
  auto* rec = FightPerformanceActionRecordManager::Instance();
  auto action = [] { return std::make_shared<FPAActorTurn>(); };
  auto qte = std::make_shared<QTEOperationResultLSAction>(1, PerformanceType::Performance_Good);
  EXPECT_FALSE(rec->PackCurFightRoundData());  // no record yet
  rec->SetNewRound("p1", 0, 12);
  // Kept apart from the recorder so that the counts can be checked after the round closes and the
  // reuse of the record can be proved.
  const auto record = rec->m_FightRoundData;
  rec->AddPerformanceAction(action());  // before RoundStart
  rec->AddQTEOperationResult(qte);
  EXPECT_FALSE(rec->CanSendData());
  rec->RoundStart(4);
  EXPECT_TRUE(rec->CanSendData());
  rec->AddPerformanceAction(action());
  // A null action adds no entry, unlike the unrecorded class below, which adds an empty one.
  rec->AddPerformanceAction(nullptr);
  rec->RoundEnd(3);  // another round: still recording
  rec->AddPerformanceAction(std::make_shared<FPAFightResult>());
  rec->AddQTEOperationResult(qte);
  rec->RoundEnd(4);
  EXPECT_FALSE(rec->CanSendData());
  EXPECT_EQ(rec->_CombatRound, 0);
  rec->AddPerformanceAction(action());  // after the close
  // Of the five actions offered, only the turn and the FPAFightResult added between RoundStart(4)
  // and RoundEnd(4) are counted.
  ASSERT_EQ(record->m_FightPerformanceActionSerializedData->size(), 2u);
  EXPECT_TRUE(record->m_FightPerformanceActionSerializedData->at(0).has_value());
  EXPECT_FALSE(record->m_FightPerformanceActionSerializedData->at(1).has_value());  // FPAFightResult
  // The first result came before RoundStart and was dropped; the second arrived while recording.
  EXPECT_EQ(record->m_QTEOperationResultLSActionList->size(), 1u);
  EXPECT_TRUE(rec->PackCurFightRoundData());  // the data stay after the close

  // The recorder empties and reuses the object, so anyone still holding the old pointer sees the
  // new round.
  rec->SetNewRound("p2", 0, 13);  // the same record, reset
  EXPECT_EQ(rec->m_FightRoundData, record);
  EXPECT_EQ(record->m_PlayerUUID, "p2");
  EXPECT_TRUE(record->m_FightPerformanceActionSerializedData->empty());
  // Closing a round keeps its data; it takes ClearData to drop the record, and packing then gives
  // no bytes.
  rec->ClearData();
  EXPECT_FALSE(rec->m_FightRoundData);
  EXPECT_FALSE(rec->PackCurFightRoundData());
  EXPECT_FALSE(FightPerformanceActionRecordManager::DeserializeFightRoundData(std::nullopt));
}

TEST_F(RoundRecordTest, RecordedSnapshotIsPackedAsItIsAtPacking) {
  auto* rec = FightPerformanceActionRecordManager::Instance();
  auto team = std::make_shared<FightRoundData::UnitList>(FightRoundData::UnitList{RecordUnit(1), RecordUnit(2)});
  auto dead = std::make_shared<std::vector<int32_t>>();
  rec->SetNewRound("p1", 0, 1);
  // The record exists from SetNewRound on, but it accepts core data only between RoundStart and
  // its matching RoundEnd.
  rec->RecordFightCoreData(team, nullptr, nullptr, dead, 1, 2, 3, nullptr, 4);  // not recording: ignored
  EXPECT_FALSE(rec->m_FightRoundData->m_TeamPlayer);
  rec->RoundStart(6);
  rec->RecordFightCoreData(team, nullptr, nullptr, dead, 1, 2, 3, nullptr, 4);
  EXPECT_EQ(rec->m_FightRoundData->mCombatRound, 6);
  const auto first = rec->PackCurFightRoundData();
  // Packing neither uses up nor alters the record, so a second call gives the same bytes.
  EXPECT_EQ(rec->PackCurFightRoundData(), first);
  (*team)[1]->life = 1;
  // The record shares the team and the dead list with the caller, so changes made after recording
  // still reach the next packing. Actions differ: they become bytes when they are added.
  dead->push_back(2);
  const auto second = rec->PackCurFightRoundData();
  EXPECT_NE(second, first);
  auto got = FightPerformanceActionRecordManager::DeserializeFightRoundData(second);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->m_TeamPlayer->at(1)->life, 1);
  EXPECT_THAT(*got->m_DeadList, ElementsAre(2));
}

TEST_F(RoundRecordTest, HistoryIsCopiedOrKept) {
  auto* rec = FightPerformanceActionRecordManager::Instance();
  rec->RecordFightHistoryData(true, true, true, nullptr);  // no record: nothing happens
  rec->SetNewRound("p1", 0, 1);  // not recording: the history is still stored
  auto list = std::make_shared<std::vector<PerformanceType>>(std::vector<PerformanceType>{PerformanceType::Performance_Bad});
  rec->RecordFightHistoryData(true, false, true, list);
  // Changing the caller's list after the call shows whether the record holds its own copy, as it
  // must for history, unlike the core data.
  list->push_back(PerformanceType::Performance_Great);
  const auto& r = *rec->m_FightRoundData;
  EXPECT_TRUE(r._IsSelfHeroDead && !r._IsActiveSkill && r._IsInstantKill);
  EXPECT_THAT(*r._QTEResultsInTheBattle, ElementsAre(PerformanceType::Performance_Bad));  // a copy
  // Without a list the earlier results stay, while the flags still take new values, as
  // _IsActiveSkill shows.
  rec->RecordFightHistoryData(false, true, false, nullptr);
  EXPECT_THAT(*r._QTEResultsInTheBattle, ElementsAre(PerformanceType::Performance_Bad));  // kept
  EXPECT_TRUE(r._IsActiveSkill);
}

TEST_F(RoundRecordTest, QuickTimeResultAnnouncesItself) {
  auto action = std::make_shared<QTEOperationResultLSAction>(3, PerformanceType::Performance_Good);
  int calls = 0;
  std::shared_ptr<QTEOperationResultLSAction> got;
  // The handler captures locals by reference, so it must be unregistered before the test returns.
  auto handler = EventCenter::EventHandler::Lambda([&](Values args) {
    ++calls;
    if (!args.empty()) got = args[0].Get<std::shared_ptr<QTEOperationResultLSAction>>().value_or(nullptr);
  });
  EventCenter::Instance()->Register(EEventKey::Fight_LSQTEOperationResultActionProcess, handler);
  action->ProcessAction();
  EventCenter::Instance()->UnRegister(EEventKey::Fight_LSQTEOperationResultActionProcess, handler);
  // The count is already 1 here, so the event is delivered during ProcessAction and not queued for
  // later.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, action);
}

TEST_F(RoundRecordTest, ScriptsDriveTheRecorder) {
  // Lua passes enumeration values as plain numbers and the history as a table, reads CanSendData
  // without a call, and counts list items from 1.
  const auto r = Host()->DoString(
      "local rec = yarv.FightPerformanceActionRecordManager.Instance()\n"
      "rec:SetNewRound('p9', 0, 44)\n"
      "rec:RoundStart(2)\n"
      "local qte = yarv.FightLockstep.QTEOperationResultLSAction.New(8, 3)\n"
      "rec:AddQTEOperationResult(qte)\n"
      "rec:RecordFightHistoryData(true, false, false, {1, 2})\n"
      "local back = yarv.FightPerformanceActionRecordManager.DeserializeFightRoundData(rec:PackCurFightRoundData())\n"
      "local one = yarv.FightLockstep.BinarySerialization.DeserializeObject("
      "yarv.FightLockstep.BinarySerialization.SerializeObjectToByteArray(qte))\n"
      "yarv.BattleManager.Instance().BattleStartState = true\n"
      "return rec.CanSendData, back.m_TimeLineTask_id, back.m_QTEOperationResultLSActionList[1].mQTETagID,"
      " #back._QTEResultsInTheBattle, one.mResultPerformanceType");
  // The count must be checked before the results are indexed; a script that fails does not give
  // the five values.
  ASSERT_EQ(r.size(), 5u) << ::testing::PrintToString(Errors());
  // RoundStart(2) ran and no RoundEnd followed, so the recorder is still open.
  EXPECT_EQ(r[0].Get<bool>(), true);
  EXPECT_EQ(r[1].Get<int32_t>(), 44);
  EXPECT_EQ(r[2].Get<int32_t>(), 8);
  EXPECT_EQ(r[3].Get<int32_t>(), 2);
  EXPECT_EQ(r[4].Get<int32_t>(), 3);
  // The script set the flag on the same instance that the C++ side reads.
  EXPECT_TRUE(BattleManager::Instance()->BattleStartState);
}

}  // namespace
}  // namespace yarv::testing
