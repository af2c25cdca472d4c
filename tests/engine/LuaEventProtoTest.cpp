// The bridge's event, byte-string, multiple-result and protobuf forms: scripts subscribe to C++
// events by name, take bytes as strings, get two results from one call, and read, build and
// hand back generated messages through reflection.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <google/protobuf/struct.pb.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaProto.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"

namespace {

using engine::lua::Env;
using ::testing::HasSubstr;
namespace pb = gorun::protobuf;

// Runs a Station through a Lua environment from both sides: chunks take it as their argument,
// subscribe to its events or call its methods, and C++ then raises those events or reads back what
// the chunks returned. Handlers run later, inside Invoke, after the chunk that added them has
// returned, so they leave their findings in Lua globals for the test to read. Classes are
// registered once at static initialisation, then exposed to a fresh environment in SetUp, which
// has to come before a chunk names yarv. The protobuf cases also check which script writes copy,
// which make held objects stale and which are refused.
struct Reward {
  int32_t Type = 0;
  int32_t Value = 0;
  // Reward has no ClassBuilder registration; this list supplies the names a handler reads, as in
  // list[2].Type.
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(Reward, Type), ENGINE_LUA_FIELD(Reward, Value));
};

// A record without a value conversion: lent to a raise, it reaches scripts as their own copy.
struct Ticket {
  int32_t Id = 0;
};

class Station : public engine::ScriptLife {
 public:
  engine::Event<int32_t, const std::string&> OnArrive;
  engine::Event<const std::vector<Reward>&> OnRewards;
  engine::Event<const Ticket&> OnTicket;
  engine::Event<const pb::GSS2CGetPlayer&> OnPlayer;
  engine::Event<std::span<const uint8_t>> OnBytes;

  std::tuple<int32_t, int32_t> Split(int32_t v) { return {v / 10, v % 10}; }
  int32_t Length(std::span<const uint8_t> bytes) { return static_cast<int32_t>(bytes.size()); }
  // The leading zero byte shows that the length travels with the string: a conversion that stopped
  // at a zero would give 0 instead of 3.
  engine::lua::ByteString Bytes() { return {{0x00, 0xff, 0x41}}; }
  Ticket Issue() { return Ticket{42}; }
  static int32_t Level(const pb::GSS2CGetPlayer& m) { return m.info().level(); }
  // Returns a new message at each call, with ownership shared, so the environment can keep it
  // after this function returns.
  static std::shared_ptr<pb::GSS2CGetPlayer> Player() {
    auto m = std::make_shared<pb::GSS2CGetPlayer>();
    m->mutable_info()->set_name("Ada");
    return m;
  }
};

// Exposes an event through a free function instead of a member pointer. It returns a reference so
// that a script's subscription lands in the station's own event, the one the test raises.
engine::Event<const Ticket&>& TicketsOf(Station& s) { return s.OnTicket; }

struct ProtoEventsRegistered {
  ProtoEventsRegistered() {
    // The name given here is used twice: scripts reach the statics as yarv.Test.Station, and a
    // failing handler is logged under Test.Station.OnArrive.
    engine::lua::ClassBuilder<Station>("Test.Station")
        .Event<&Station::OnArrive>("OnArrive")
        .Event<&Station::OnRewards>("OnRewards")
        .Event<&TicketsOf>("OnTicket")
        .Event<&Station::OnPlayer>("OnPlayer")
        .Event<&Station::OnBytes>("OnBytes")
        .Method<&Station::Split>("Split")
        .Method<&Station::Length>("Length")
        .Method<&Station::Bytes>("Bytes")
        .Method<&Station::Issue>("Issue")
        .Static<&Station::Level>("Level")
        .Static<&Station::Player>("Player");
    engine::lua::ClassBuilder<Ticket>("Test.Ticket").Field<&Ticket::Id>("Id");
  }
};
// Constructed during static initialisation, so the registrations exist when SetUp exposes the
// classes.
const ProtoEventsRegistered kProtoEventsRegistered;

class LuaEventProtoTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::lua::ExposeClasses(env.State(), "yarv"); }
  // In Lua, a chunk name starting with "=" is shown as it stands, so error texts begin with
  // station.lua and a line number.
  engine::lua::Function Load(const std::string& chunk) { return env.Load(chunk, "=station.lua"); }
  std::vector<std::string> Errors() { return e.Log().Texts(engine::LogLevel::Error); }

  // Members are destroyed in reverse order: the station with its events, then the environment its
  // handlers belong to, then the engine whose log the tests read.
  engine::Engine e;
  Env env;
  Station station;
};

TEST_F(LuaEventProtoTest, ScriptsSubscribeByNameAndRemoveTheirHandlers) {
  // first is a global so that a later chunk can pass the same function to Remove; the second
  // handler is anonymous and stays subscribed.
  Load(R"(
    local s = ...
    seen = {}
    function first(n, who) seen[#seen + 1] = who .. n end
    s.OnArrive:Add(first)
    s.OnArrive:Add(function(n) seen[#seen + 1] = "second" .. n end)
    count = s.OnArrive:Count()
  )").Call(&station);
  station.OnArrive.Invoke(1, "ada");
  EXPECT_EQ(env.Global().Get<int>("count"), 2);
  // The second Remove finds nothing left to remove and answers false instead of raising.
  Load("local s = ... ; removed = s.OnArrive:Remove(first) ; again = s.OnArrive:Remove(first)").Call(&station);
  EXPECT_TRUE(env.Global().Get<bool>("removed"));
  EXPECT_FALSE(env.Global().Get<bool>("again"));
  station.OnArrive.Invoke(2, "bob");
  EXPECT_EQ(env.Global().Get<std::vector<std::string>>("seen"),
            (std::vector<std::string>{"ada1", "second1", "second2"}));
  EXPECT_EQ(station.OnArrive.Count(), 1u);
}

TEST_F(LuaEventProtoTest, AFailingHandlerIsLoggedWithItsLineAndTheOthersStillRun) {
  Load(R"(
    local s = ...
    calls = 0
    s.OnArrive:Add(function() calls = calls + 1 end)
    s.OnArrive:Add(function() error("no platform") end)
    s.OnArrive:Add(function() calls = calls + 10 end)
  )").Call(&station);
  station.OnArrive.Invoke(3, "x");
  // The sum is 1 + 10: the handler after the failing one ran too.
  EXPECT_EQ(env.Global().Get<int>("calls"), 11);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("Test.Station.OnArrive"));
  EXPECT_THAT(Errors()[0], HasSubstr("station.lua:5: no platform"));
}

TEST_F(LuaEventProtoTest, AHandlerOfAClosedEnvironmentIsNeverCalled) {
  int cpp = 0;
  // This C++ handler proves that the raise still happens once the environment is closed; without
  // it, an event that did nothing would pass as well.
  station.OnArrive.Add(engine::Delegate<int32_t, const std::string&>::Lambda([&](int32_t, const std::string&) { ++cpp; }));
  Load("local s = ... ; s.OnArrive:Add(function() error('must not run') end)").Call(&station);
  env.Dispose();
  station.OnArrive.Invoke(4, "y");
  EXPECT_EQ(cpp, 1);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LuaEventProtoTest, ArgumentsConvertAsResultsDoAndLentRecordsAreCopied) {
  // The handler reads m.info.name before overwriting it, so the global holds "Ada" while the write
  // tests whether the C++ message is shared. Lists count from 1: list[2] is {2, 7}, giving kind 2
  // and total 5 + 7 = 12.
  Load(R"(
    local s = ...
    s.OnRewards:Add(function(list) total = list[1].Value + list[2].Value ; kind = list[2].Type end)
    s.OnTicket:Add(function(t) kept = t end)
    s.OnPlayer:Add(function(m) name = m.info.name ; m.info.name = "changed" end)
    s.OnBytes:Add(function(b) blen, b2 = #b, b:byte(2) end)
  )").Call(&station);
  station.OnRewards.Invoke(std::vector<Reward>{{1, 5}, {2, 7}});
  {
    Ticket lent{9};
    station.OnTicket.Invoke(lent);
  }  // the lent record is gone; the script's copy lives
  pb::GSS2CGetPlayer player;
  player.mutable_info()->set_name("Ada");
  station.OnPlayer.Invoke(player);
  // 200 lies above the signed byte range, so it shows that bytes reach the script unsigned.
  const uint8_t raw[] = {1, 200, 3};
  station.OnBytes.Invoke(std::span<const uint8_t>(raw));
  EXPECT_EQ(env.Global().Get<int>("total"), 12);
  EXPECT_EQ(env.Global().Get<int>("kind"), 2);
  EXPECT_EQ(env.DoString<int>("return kept.Id").at(0), 9);
  EXPECT_EQ(env.Global().Get<std::string>("name"), "Ada");
  EXPECT_EQ(player.info().name(), "Ada") << "the script changed its own copy";
  EXPECT_EQ(env.Global().Get<int>("blen"), 3);
  EXPECT_EQ(env.Global().Get<int>("b2"), 200);
}

TEST_F(LuaEventProtoTest, EventsOfADestroyedOwnerRefuseSubscriptions) {
  // The token stands for the owner's life. Clearing its flag ends that life for the bridge while
  // the station itself still exists, so the event can be counted afterwards.
  auto token = std::make_shared<engine::LifeToken>();
  engine::lua::PushObject(env.State(), engine::lua::Registry::Of<Station>(), &station, {}, token);
  lua_setglobal(env.State(), "s");
  token->alive = false;
  // The pcall wraps the read of s.OnArrive alone, so the refusal comes at that read, before Add
  // could be reached.
  const auto got = env.DoString<engine::lua::Table>("return { pcall(function() return s.OnArrive end) }").at(0);
  EXPECT_FALSE(got.Get<bool>(1));
  EXPECT_EQ(station.OnArrive.Count(), 0u);
}

TEST_F(LuaEventProtoTest, CallsAnswerTwoValuesBytesAndOwnedCopies) {
  // Split gives 47 / 10 = 4 and 47 % 10 = 7. In a raw literal the \0 is left for Lua to interpret,
  // so Length receives three bytes with a zero in the middle.
  const auto got = Load(R"(
    local s = ...
    local tens, ones = s:Split(47)
    local b = s:Bytes()
    local t = s:Issue()
    return tens, ones, s:Length("a\0b"), #b, b:byte(1), b:byte(2), t.Id
  )").CallMulti<int>(&station);
  EXPECT_EQ(got, (std::vector<int>{4, 7, 3, 3, 0, 255, 42}));
}

TEST_F(LuaEventProtoTest, ScriptsReadMessagesByProtoNamesWithDefaultsForUnsetFields) {
  pb::GSS2CGetPlayer player;
  player.set_result(3);
  player.mutable_info()->set_name("Ada");
  player.mutable_info()->add_game_ids(5);
  player.mutable_info()->add_game_ids(8);
  auto* slot = player.mutable_info()->add_team_infos();
  slot->set_card_id(1001);
  slot->add_equips()->set_slot_index(4);
  // Reading past the end of a repeated field, or reading an unknown name, gives nil instead of an
  // error. The count from pairs is compared with the descriptor's, so unset fields have to be
  // visited too.
  const auto got = Load(R"(
    local m = ...
    local ids = {}
    for _, v in ipairs(m.info.game_ids) do ids[#ids + 1] = v end
    local fields = 0
    for _ in pairs(m) do fields = fields + 1 end
    return { m.result, m.info.name, #m.info.game_ids, ids[2], m.info.team_infos[1].card_id,
             m.info.team_infos[1].equips[1].slot_index, m.info.multiexpinfo.basisPoint, m.info.level,
             m.info.team_infos[2] == nil, m.no_such_field == nil, fields, yarv.Test.Station.Level(m) }
  )").Invoke<engine::lua::Table>(&player);
  EXPECT_EQ(got.Get<int>(1), 3);
  EXPECT_EQ(got.Get<std::string>(2), "Ada");
  EXPECT_EQ(got.Get<int>(3), 2);
  EXPECT_EQ(got.Get<int>(4), 8);
  EXPECT_EQ(got.Get<int>(5), 1001);
  EXPECT_EQ(got.Get<int>(6), 4);
  EXPECT_EQ(got.Get<int>(7), 0) << "an unset nested message reads as its defaults";
  EXPECT_EQ(got.Get<int>(8), 0);
  EXPECT_TRUE(got.Get<bool>(9));
  EXPECT_TRUE(got.Get<bool>(10));
  EXPECT_EQ(got.Get<int>(11), pb::GSS2CGetPlayer::descriptor()->field_count());
  EXPECT_EQ(got.Get<int>(12), 0);
}

TEST_F(LuaEventProtoTest, ScriptsBuildMessagesAndHandThemToCpp) {
  // Kept in a global so that the later chunk with the failing writes works on the same message.
  env.Global().Set("Player", engine::lua::NewMessage("gorun.protobuf.GSS2CGetPlayer"));
  // Writing at index 1 and then 2 of an empty repeated field appends. Lua's team_infos[2] is
  // team_infos(1) in C++, the element that holds the equips entry.
  const int level = Load(R"(
    local m = Player
    m.result = 2
    m.info = { name = "Bo", level = 12, game_ids = { 1, 2, 3 } }
    m.info.team_infos[1] = { card_id = 7 }
    m.info.team_infos[2] = { card_id = 8, equips = { { slot_index = 1 } } }
    return yarv.Test.Station.Level(m)
  )").Invoke<int>();
  EXPECT_EQ(level, 12);
  auto built = env.Global().Get<std::shared_ptr<pb::GSS2CGetPlayer>>("Player");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->result(), 2);
  EXPECT_EQ(built->info().game_ids_size(), 3);
  EXPECT_EQ(built->info().team_infos(1).equips(0).slot_index(), 1);
  // A table of fields converts too; a wrong field or type names it.
  EXPECT_EQ(env.DoString<int>("return yarv.Test.Station.Level({ info = { level = 4 } })").at(0), 4);
  // The third write fails because multiexpinfo was not set on Player: reading it yields the
  // defaults, which refuse writes.
  const auto bad = env.DoString<std::string>(R"(
    local ok1, e1 = pcall(yarv.Test.Station.Level, { info = { levle = 4 } })
    local ok2, e2 = pcall(function() Player.result = "many" end)
    local ok3, e3 = pcall(function() Player.info.multiexpinfo.basisPoint = 1 end)
    return e1, e2, e3
  )");
  ASSERT_EQ(bad.size(), 3u);
  EXPECT_THAT(bad[0], HasSubstr("no field 'levle'"));
  EXPECT_THAT(bad[1], HasSubstr("gorun.protobuf.GSS2CGetPlayer.result"));
  EXPECT_THAT(bad[2], HasSubstr("read-only"));
}

TEST_F(LuaEventProtoTest, ANestedObjectOfAReplacedFieldRefusesUseInsteadOfReadingFreedMemory) {
  env.Global().Set("Player", Station::Player());
  // info and slot are taken before Player.info is replaced. slot lies two levels below the
  // replaced message, so staleness has to reach nested elements as well as the direct child.
  const auto got = env.DoString<std::string>(R"(
    local info = Player.info
    local slots = info.team_infos
    slots[1] = { card_id = 1 }
    local slot = slots[1]
    Player.info = { name = "new" }
    local ok1, e1 = pcall(function() return info.name end)
    local ok2, e2 = pcall(function() return slot.card_id end)
    return e1, e2, Player.info.name
  )");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_THAT(got[0], HasSubstr("stale"));
  EXPECT_THAT(got[1], HasSubstr("stale"));
  EXPECT_EQ(got[2], "new");
}

// A scalar write to a oneof frees the member that was set, a message maybe; a field assigned
// from itself or from a message inside it is read before anything is freed; the fields of an
// unset message's defaults stay read-only.
TEST_F(LuaEventProtoTest, OneofWritesStaleTheHeldMemberAndSelfAssignmentsWork) {
  auto v = std::make_shared<google::protobuf::Value>();
  v->mutable_list_value()->add_values()->set_number_value(1);
  v->mutable_list_value()->add_values()->mutable_list_value()->add_values()->set_string_value("a");
  env.Global().Set("V", std::shared_ptr<google::protobuf::Message>(v));
  // After number_value is written, V.list_value reads as defaults, hence the read-only error e3.
  // The new list is [2, ["b"]]; copying its second value over the first gives [["b"], ["b"]], and
  // assigning the first value's inner list to V.list_value leaves ["b"], reported as "1 b".
  const auto got = env.DoString<std::string>(R"(
    local held = V.list_value
    local heldValues = held.values
    V.number_value = 1
    local _, e1 = pcall(function() return #held.values end)
    local _, e2 = pcall(function() return #heldValues end)
    local _, e3 = pcall(function() V.list_value.values[1] = { number_value = 3 } end)
    V.list_value = { values = { { number_value = 2 }, { list_value = { values = { { string_value = "b" } } } } } }
    local list = V.list_value
    list.values = list.values
    list.values[1] = list.values[2]
    V.list_value = V.list_value.values[1].list_value
    return e1, e2, tostring(#V.list_value.values) .. ' ' .. V.list_value.values[1].string_value, e3
  )");
  ASSERT_EQ(got.size(), 4u);
  EXPECT_THAT(got[0], HasSubstr("stale"));
  EXPECT_THAT(got[1], HasSubstr("stale"));
  EXPECT_EQ(got[2], "1 b");
  EXPECT_THAT(got[3], HasSubstr("read-only"));
  // The default instance is shared across the process, so a write that slipped through would show
  // up in other unset lists.
  EXPECT_EQ(google::protobuf::ListValue::default_instance().values_size(), 0);
  EXPECT_EQ(v->list_value().values(0).string_value(), "b");
}

TEST_F(LuaEventProtoTest, MapFieldsReadAsTablesAndSetFromTables) {
  google::protobuf::Struct st;
  (*st.mutable_fields())["hp"].set_number_value(12.5);
  (*st.mutable_fields())["tag"].set_string_value("boss");
  // f is read before s.fields is assigned and still holds hp and tag afterwards, unlike a held
  // nested message, which goes stale. The assignment replaces the whole map instead of merging, so
  // hp is nil in the new one.
  const auto got = Load(R"(
    local s = ...
    local f = s.fields
    s.fields = { extra = { bool_value = true } }
    return tostring(f.hp.number_value), f.tag.string_value, tostring(s.fields.extra.bool_value), tostring(s.fields.hp == nil)
  )").CallMulti<std::string>(&st);
  EXPECT_EQ(got, (std::vector<std::string>{"12.5", "boss", "true", "true"}));
}

}  // namespace

namespace {

TEST_F(LuaEventProtoTest, ASubscriptionMadeInAFailedTransactionGoesWithIt) {
  Load("local s = ... ; s.OnArrive:Add(function() before = true end)").Call(&station);
  {
    engine::lua::Transaction t(env);
    Load("local s = ... ; s.OnArrive:Add(function() during = true end)").Call(&station);
    // Inside the transaction the new handler is already subscribed beside the earlier one; the
    // rollback has to take away just the second.
    EXPECT_EQ(station.OnArrive.Count(), 2u);
    EXPECT_TRUE(t.Rollback().empty());
  }
  station.OnArrive.Invoke(1, "x");
  EXPECT_EQ(station.OnArrive.Count(), 1u);
  EXPECT_TRUE(env.Global().Get<bool>("before"));
  // An empty result means the global was not assigned: the rolled-back handler did not run at the
  // raise above.
  EXPECT_FALSE(env.Global().TryGet<bool>("during").has_value());
  {
    engine::lua::Transaction t(env);
    Load("local s = ... ; s.OnArrive:Add(function() kept = true end)").Call(&station);
    // Commit keeps the subscription past the end of the block, so the next raise sets kept.
    t.Commit();
  }
  station.OnArrive.Invoke(2, "y");
  EXPECT_TRUE(env.Global().Get<bool>("kept"));
}

}  // namespace
