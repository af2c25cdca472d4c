// Wire vectors of the message classes: what a message encodes to, and what bytes decode to.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "net/ProtobufHelper.h"
#include "net/messages/options.pb.h"
#include "net/messages/gamecentre_replies.pb.h"
#include "net/messages/gamecentre_requests.pb.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "net/messages/servers.pb.h"
#include "net/messages/session.pb.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using Bytes = std::vector<uint8_t>;

// Writes two lower-case digits per byte with one space between bytes and none at the ends, so 0x98
// 0x01 gives "98 01". The golden texts are compared as strings and must follow this form exactly.
std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Reverses Hex. It steps three characters at a time, so the text needs exactly two digits and one
// separator per byte: "08 01" is read at 0 and 3. Text that does not start with a hex digit makes
// stoi throw.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i < hex.size(); i += 3)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

std::string Encode(const google::protobuf::Message& m) { return Hex(*ProtobufHelper::Serialize(m)); }

// Decodes test bytes or records a failure. A function that returns a value cannot use ASSERT, so a
// failed decode yields a default message and the caller's checks go on without dereferencing an
// empty optional.
template <class T>
T Decode(std::string_view hex) {
  auto m = ProtobufHelper::DeSerialize<T>(hex.empty() ? Bytes{} : FromHex(hex));
  EXPECT_TRUE(m) << T::descriptor()->full_name() << " from " << hex;
  return m ? *m : T{};
}

class SchemaVectorsTest : public testing::ClientTest {};

// One golden case. `make` builds the message when the case runs, and an empty `hex` means that
// nothing at all is written.
struct EncodeCase {
  const char* what;
  std::function<std::unique_ptr<google::protobuf::Message>()> make;
  const char* hex;
};

// Turns a function that fills a T into one that creates and fills a fresh T, handed out as the
// base class so that cases of different types fit in one list. T must be written out, as it cannot
// be deduced from a generic lambda.
template <class T>
std::function<std::unique_ptr<google::protobuf::Message>()> Make(std::function<void(T&)> fill) {
  // Captured by value, because the parameter is gone by the time the case is run.
  return [fill] {
    auto m = std::make_unique<T>();
    fill(*m);
    return m;
  };
}

// A tag is the field number times 8 plus the wire type, 0 for a varint and 2 for a length followed
// by bytes. Field 5 as a varint is therefore 0x28, and from field 16 on the tag takes two bytes.
TEST_F(SchemaVectorsTest, MessagesEncodeToTheirGoldenBytes) {
  const std::vector<EncodeCase> cases = {
      {"CC2SLogin with an empty devicedesc", Make<pb::CC2SLogin>([](auto& m) {
         m.set_channel("a");
         m.set_identifycode("b");
         // Set but empty, so it leaves no trace: the bytes go from field 2 straight to field 5.
         m.set_devicedesc("");
         m.set_server_id(7);
       }),
       "0a 01 61 12 01 62 28 07"},
      {"a message without fields", Make<pb::GSC2SChat>([](auto&) {}), ""},
      {"GSC2SBuyGold", Make<pb::GSC2SBuyGold>([](auto&) {}), ""},
      {"every field at its default", Make<pb::GSC2SGetCard>([](auto& m) { m.set_index(0); }), ""},
      {"BSC2SGameSyn with frame 0 and no data", Make<pb::BSC2SGameSyn>([](auto& m) { m.set_frame_id(0); }), ""},
      {"a byte string set empty is written", Make<pb::BSC2SGameSyn>([](auto& m) { m.set_data(""); }), "12 00"},
      {"int32 -1 is a ten-byte varint", Make<pb::FriendInfo>([](auto& m) { m.set_offlinetime(-1); }),
       "58 ff ff ff ff ff ff ff ff ff 01"},
      {"an empty string is not written", Make<pb::FriendInfo>([](auto& m) { m.set_name(""); }), ""},
      {"repeated numbers go unpacked", Make<pb::CardInfo>([](auto& m) {
         // Field 19 as a varint is 19 * 8 = 152, written 98 01, and the tag is repeated before
         // each number. A packed list would write it once, as 9a 01.
         m.add_skills(1);
         m.add_skills(2);
         m.add_skills(3);
       }),
       "98 01 01 98 01 02 98 01 03"},
      {"repeated zeros are kept in order", Make<pb::GSC2SEquipmentBaqtize>([](auto& m) {
         m.add_lock_poses(2);
         // A zero in a list has to be written, unlike a single field at zero, or the list would
         // shrink to two entries.
         m.add_lock_poses(0);
         m.add_lock_poses(2);
       }),
       "10 02 10 00 10 02"},
      {"repeated records in order, an all-default one included", Make<pb::GSC2SAddCardExp>([](auto& m) {
         auto* a = m.add_exp_item_indexs();
         a->set_a(1);
         a->set_b(2);
         // An all-default record still takes its place in the list as a tag and length 0, the
         // closing 12 00.
         m.add_exp_item_indexs();
       }),
       "12 04 08 01 10 02 12 00"},
      {"repeated strings keep order and duplicates", Make<pb::GSC2SSelectTeamCard>([](auto& m) {
         m.add_cards("x");
         m.add_cards("x");
         // An empty text inside a list is kept as 0a 00, although a single empty text field is
         // dropped.
         m.add_cards("");
       }),
       "0a 01 78 0a 01 78 0a 00"},
      {"uint32 at its maximum takes five bytes", Make<pb::GSC2SGuildCompletes>([](auto& m) {
         // A varint carries 7 bits per byte, so 32 set bits fill four bytes with ff and leave four
         // bits, 0f, for the fifth.
         m.add_id(4294967295u);
         m.add_id(0);
       }),
       "08 ff ff ff ff 0f 08 00"},
      {"int64 damage above the int32 range", Make<pb::GSC2SFinishGuildDungeon>([](auto& m) {
         // Bit 31 falls in the fifth group of 7 bits, as bit 3, hence 08 after four empty groups.
         // Held in an int32 the value would turn negative and take ten bytes.
         m.set_damage(int64_t{2147483648});
       }),
       "38 80 80 80 80 08"},
      {"ChangeInfo 0 -> 5", Make<pb::ChangeInfo>([](auto& m) { m.set_new_value(5); }), "10 05"},
      {"ChangeInfo all zero", Make<pb::ChangeInfo>([](auto& m) {
         m.set_old_value(0);
         m.set_new_value(0);
       }),
       ""},
      {"ActivityInfo sortorder is field 9", Make<pb::ActivityInfo>([](auto& m) { m.set_sortorder(1); }), "48 01"},
      {"PosTeamForBattle without info", Make<pb::PosTeamForBattle>([](auto& m) { m.set_pos(1); }), "08 01"},
      {"GSS2CSetAvatar success", Make<pb::GSS2CSetAvatar>([](auto& m) { m.set_result(0); }), ""},
      {"GSS2CReceiveStronghold", Make<pb::GSS2CReceiveStronghold>([](auto& m) {
         m.set_stronghold_id(3);
         // Result 0 adds nothing. The reward follows as field 7 (3a) with length 4, holding type 1
         // and value 100 (0x64).
         m.set_result(0);
         auto* r = m.add_rewards();
         r->set_type(1);
         r->set_value(100);
       }),
       "08 03 3a 04 08 01 10 64"},
      {"GSS2CNotifyTask info is field 2", Make<pb::GSS2CNotifyTask>([](auto& m) { m.mutable_info(); }), "12 00"},
      {"RankInfo without values", Make<pb::RankInfo>([](auto& m) { m.set_rank(2); }), "38 02"},
      {"StrongholdInfo card_infos is field 10", Make<pb::StrongholdInfo>([](auto& m) { m.add_card_infos(); }),
       "52 00"},
      {"SubpackageRewardState finish true", Make<pb::SubpackageRewardState>([](auto& m) { m.set_finish(true); }),
       "08 01"},
      {"SubpackageRewardState finish false", Make<pb::SubpackageRewardState>([](auto& m) { m.set_finish(false); }),
       ""},
      {"SurvivalC2SStartBattle with an empty formation",
       Make<pb::SurvivalC2SStartBattle>([](auto& m) { m.set_grid_id(4); }), "08 04"},
      {"SurvivalCardInfo battle_point is field 23",
       Make<pb::SurvivalCardInfo>([](auto& m) { m.set_battle_point(1); }), "b8 01 01"},
      {"S_CardInfoForBattle battle_point is field 25",
       Make<pb::S_CardInfoForBattle>([](auto& m) { m.set_battle_point(1); }), "c8 01 01"},
      {"COMM_S2CLogin LR_FAILED", Make<pb::COMM_S2CLogin>([](auto& m) { m.set_result(pb::LR_FAILED); }), ""},
      {"COMM_S2CLogin LR_OK", Make<pb::COMM_S2CLogin>([](auto& m) { m.set_result(pb::LR_OK); }), "08 01"},
      {"BSPlayerData without battle_data", Make<pb::BSPlayerData>([](auto& m) { m.set_player_uuid("u"); }),
       "0a 01 75"},
      {"SM_C2SNotifyInvokePythonMessage starts at field 2",
       Make<pb::SM_C2SNotifyInvokePythonMessage>([](auto& m) { m.set_targetplayeruuid("t"); }), "12 01 74"},
      {"GCC2SFinishGuildDungeon damage is field 11",
       Make<pb::GCC2SFinishGuildDungeon>([](auto& m) { m.set_damage(1); }), "58 01"},
      {"GCC2SGetGuildLists page is field 3", Make<pb::GCC2SGetGuildLists>([](auto& m) { m.set_page(1); }),
       "18 01"},
      {"GCS2CGetGuildLists gsmessage is field 3",
       Make<pb::GCS2CGetGuildLists>([](auto& m) { m.mutable_gsmessage(); }), "1a 00"},
      {"GCC2SSetTeamCards infos is field 4", Make<pb::GCC2SSetTeamCards>([](auto& m) { m.add_infos(); }), "22 00"},
      {"operationtype EOT_Default", Make<pb::GCC2SGetGorunDefensiveTeam>([](auto& m) {
         // The enumerator with value 0 counts as the default and is dropped, even when it is set
         // explicitly.
         m.set_operationtype(pb::GCC2SGetGorunDefensiveTeam::EOT_Default);
       }),
       ""},
      {"operationtype EOT_GetPlayer", Make<pb::GCC2SGetGorunDefensiveTeam>([](auto& m) {
         m.set_operationtype(pb::GCC2SGetGorunDefensiveTeam::EOT_GetPlayer);
       }),
       "20 01"},
      {"GCC2SParkourMatchWithRobot nests whole records", Make<pb::GCC2SParkourMatchWithRobot>([](auto& m) {
         // The score sits in field 2 of the nested record, giving 10 01 behind tag 0a and length
         // 2. The empty robot record is still written as 12 00.
         m.add_info()->set_score(1);
         m.add_robot_info();
       }),
       "0a 02 10 01 12 00"},
      {"GCS2CGuildSetPosition repeats its request, then result",
       Make<pb::GCS2CGuildSetPosition>([](auto& m) {
         m.set_position(2);
         m.set_result(5);
       }),
       "18 02 20 05"},
  };
  for (const EncodeCase& c : cases) {
    // The message must outlive the Encode call, which only takes a reference to it.
    const auto message = c.make();
    EXPECT_EQ(Encode(*message), c.hex) << c.what;
  }
  // Two messages whose only field has the same tag and type give the same bytes.
  pb::GSC2SCardCombine combine;
  // The bytes do not name their class, so the receiver depends on the packet's id to know which
  // message it has.
  combine.set_item_id(42);
  pb::GSC2SGetCardCombineInfo info;
  info.set_item_id(42);
  EXPECT_EQ(Encode(combine), Encode(info));
}

TEST_F(SchemaVectorsTest, DecodingKeepsDefaultsListsAndAbsence) {
  // An empty body is a valid message with every field at its default, not an error.
  const auto login = Decode<pb::GSS2CLogin>("");
  EXPECT_EQ(login.result(), 0u);
  EXPECT_FALSE(login.created());

  // Code that reads these messages can tell a missing record from an empty one only through the
  // has_ methods, so decoding must not create one.
  EXPECT_FALSE(Decode<pb::PosTeamForBattle>("08 01").has_info()) << "no empty record in place of a missing one";
  EXPECT_FALSE(Decode<pb::GSS2CGetCard>("08 01").has_info());
  EXPECT_FALSE(Decode<pb::BSPlayerData>("0a 01 75").has_battle_data());
  // Raw byte strings track presence: absent in the line above, but present with length 0 here.
  EXPECT_TRUE(Decode<pb::BSPlayerData>("12 00").has_battle_data()) << "an empty byte string is present";
  const auto finish = Decode<pb::SurvivalS2CFinishBattle>("08 01");
  EXPECT_FALSE(finish.has_resmodify());

  // Only field 1 is on the wire, so each list has to come back empty and each nested record
  // absent.
  const auto player = Decode<pb::PlayerInfo>("08 05");
  EXPECT_EQ(player.team_infos_size(), 0);
  EXPECT_EQ(player.infos_size(), 0);
  EXPECT_EQ(player.defensiveteam_size(), 0);
  EXPECT_EQ(player.game_ids_size(), 0);
  EXPECT_EQ(player.guildskillid_size(), 0);
  EXPECT_FALSE(player.has_multiexpinfo());
  EXPECT_FALSE(player.has_qteperfectinfo());
  EXPECT_FALSE(player.has_sign());

  const auto task = Decode<pb::TaskInfo>("08 01");
  EXPECT_EQ(task.taskname(), "");
  EXPECT_EQ(task.taskmap(), "");
  EXPECT_EQ(task.rewards_size(), 0);

  const auto skills = Decode<pb::CardInfo>("98 01 01 98 01 02 98 01 03");
  // Stops the test before index 2 is read from a list that is too short.
  ASSERT_EQ(skills.skills_size(), 3);
  EXPECT_EQ(skills.skills(2), 3);
  // A packed list is read too.
  const auto packed = Decode<pb::CardInfo>("9a 01 03 01 02 03");
  // 9a 01 is field 19 with wire type 2, and the following 03 is the length in bytes, which gives
  // three one-byte numbers.
  ASSERT_EQ(packed.skills_size(), 3);
  EXPECT_EQ(packed.skills(0), 1);

  // A negative int32 is widened to 64 bits first: nine bytes of ff carry 63 set bits and the final
  // 01 the last one.
  EXPECT_EQ(Decode<pb::FriendInfo>("58 ff ff ff ff ff ff ff ff ff 01").offlinetime(), -1);
  // LR_FAILED is the zero value, so an empty login reply reads as a failure and success has to be
  // sent explicitly.
  EXPECT_EQ(Decode<pb::COMM_S2CLogin>("").result(), pb::LR_FAILED);
  // A value the enumeration does not name is kept as its number.
  EXPECT_EQ(Decode<pb::COMM_S2CLogin>("08 09").result(), 9);

  // The eight flag bytes of a badge notification are kept as they came.
  EXPECT_EQ(Decode<pb::GSS2CNotifyWhatCanDo>("0a 08 05 00 00 00 00 00 00 80").status(),
            std::string("\x05\0\0\0\0\0\0\x80", 8));

  // A CS2CPing that carries fields decodes; nothing of it is read.
  Decode<pb::CS2CPing>("08 01 12 01 61");
  // Covers every decode above, including the enumeration value without a name and the ping with
  // undeclared content: none of them logs an error.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SchemaVectorsTest, UndeclaredFieldsAreKeptAndWrittenBack) {
  // GSS2CExitSurvival declares only field 2; fields 1 and 9 are undeclared.
  const Bytes bytes = FromHex("08 07 10 03 4a 02 68 69");
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CExitSurvival>(bytes);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->result(), 3);
  // Field 1 (08 07) and field 9 (4a 02 with two bytes) are held as unknown fields, so re-encoding
  // a message does not lose them.
  EXPECT_EQ(reply->GetReflection()->GetUnknownFields(*reply).field_count(), 2);
  EXPECT_EQ(Hex(*ProtobufHelper::Serialize(*reply)), "10 03 08 07 4a 02 68 69")
      << "declared fields first, then the kept ones";
}

TEST_F(SchemaVectorsTest, TextThatIsNotUtf8StillDecodes) {
  // A role name cut in the middle of a multi-byte character, and a stray 0xFF.
  const Bytes bytes = FromHex("0a 02 e4 b8 0a 01 ff 0a 03 e4 b8 ad");
  auto roles = ProtobufHelper::DeSerialize<pb::GSS2CSelectRole>(bytes);
  // Texts are declared as bytes fields, so no UTF-8 check takes place and a broken name cannot
  // reject the whole reply.
  ASSERT_TRUE(roles);
  ASSERT_EQ(roles->accounts_size(), 3);
  EXPECT_EQ(roles->accounts(0), std::string("\xe4\xb8"));
  EXPECT_EQ(roles->accounts(2), std::string("\xe4\xb8\xad"));
  // The round trip also covers the lone 0xFF at index 1, which is not compared by itself.
  EXPECT_EQ(Hex(*ProtobufHelper::Serialize(*roles)), Hex(bytes));
  EXPECT_TRUE(Errors().empty());
}

// Every class of the library, found through the compiled descriptors: a fresh message writes
// nothing and an empty body reads back as a fresh message; numbers are never packed, raw byte
// strings start absent and texts carry the text option.
TEST_F(SchemaVectorsTest, EveryClassFollowsTheWireConventions) {
  using google::protobuf::Descriptor;
  using google::protobuf::FieldDescriptor;
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  // The prototype stays with the factory, while the message made from it with New belongs to the
  // caller, hence the unique_ptr below.
  auto* factory = google::protobuf::MessageFactory::generated_factory();
  int classes = 0;
  // Held in a std::function because the lambda calls itself by name for nested types; it captures
  // by reference so that this name and the counter stay shared.
  std::function<void(const Descriptor*)> check = [&](const Descriptor* d) {
    ++classes;
    std::unique_ptr<google::protobuf::Message> m(factory->GetPrototype(d)->New());
    // Serialize gives an optional, so this fails both when encoding fails and when a default
    // message writes any byte.
    EXPECT_EQ(ProtobufHelper::Serialize(*m), Bytes{}) << d->full_name();
    EXPECT_TRUE(ProtobufHelper::DeSerialize(Bytes{}, *m)) << d->full_name();
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      const bool text = f->options().GetExtension(pb::text);
      // Repeated fields have no presence to test, so the bytes rule applies to single fields only.
      if (f->is_repeated()) {
        EXPECT_FALSE(f->is_packed()) << f->full_name();
      } else if (f->type() == FieldDescriptor::TYPE_BYTES) {
        // Raw bytes must report whether they were sent, while texts must not: an empty text and a
        // missing one count as the same. Forgetting the text option on a field shows up here.
        EXPECT_EQ(f->has_presence(), !text) << f->full_name();
      }
      // The option is allowed on bytes fields only; any other type that carries it fails.
      EXPECT_TRUE(!text || f->type() == FieldDescriptor::TYPE_BYTES) << f->full_name();
    }
    // Nested classes go through the same checks and add to the count.
    for (int i = 0; i < d->nested_type_count(); ++i) check(d->nested_type(i));
  };
  for (const char* file : {"session", "requests_a", "requests_b", "requests_c", "replies_a", "replies_b", "replies_c",
                           "records", "servers", "gamecentre_requests", "gamecentre_replies"}) {
    // The pool looks files up by the path they were compiled under, so this prefix has to match
    // the one used in the includes.
    const auto* fd = pool->FindFileByName(std::string("net/messages/") + file + ".proto");
    ASSERT_NE(fd, nullptr) << file;
    EXPECT_EQ(fd->package(), "gorun.protobuf");
    for (int i = 0; i < fd->message_type_count(); ++i) check(fd->message_type(i));
  }
  // Nested classes included. The exact total keeps the loops from passing by visiting too little,
  // and it has to be updated whenever a class is added or removed.
  EXPECT_EQ(classes, 1022);
}

}  // namespace
}  // namespace yarv
