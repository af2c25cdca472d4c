// The chat record and cache: ids across types, the new-records watermark and its clearing, the
// per-type cap, and the team sender's seat colour from the real team cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modes/ClientTeamDungeonData.h"
#include "modes/MultipleTeam.h"
#include "net/messages/records.pb.h"
#include "social/Chat.h"
#include "social/ClientChatData.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using Type = Chat::Type;
const std::string Z = "\xE2\x80\x8B";  // what follows a '<' that opens no kept tag

// The sender's uuid is built from the name, so the default gives "uuid-Ann". No message id is
// passed, because the cache hands it out in AddChat.
std::shared_ptr<Chat> Record(Type type, const std::string& content, const std::string& from = "Ann") {
  return std::make_shared<Chat>(type, 0, 0, "uuid-" + from, from, "", content, "12:30", 0, 0);
}

std::vector<std::string> Contents(const ClientChatData::ChatList& list) {
  std::vector<std::string> out;
  for (const auto& c : list) out.push_back(c->Content());
  return out;
}

class ChatCacheTest : public ClientTest {
 protected:
  ClientChatData* Cache() { return ClientChatData::Instance(); }
  // The cache's queries take the type as a plain integer, so the cast is done once here.
  int32_t W = static_cast<int32_t>(Type::World);
};

TEST_F(ChatCacheTest, IdsRiseAcrossTypesAndNewListsGiveOnlyWhatIsUnseen) {
  for (const char* s : {"w0", "w1"}) Cache()->AddChat(Record(Type::World, s));
  EXPECT_EQ(Contents(Cache()->GetNewChatList(W)), (std::vector<std::string>{"w0", "w1"}));
  EXPECT_TRUE(Cache()->GetNewChatList(W).empty()) << "called again at once";
  Cache()->AddChat(Record(Type::World, "w2"));
  auto guild = Record(Type::Guild, "g3");
  Cache()->AddChat(guild);
  // This is the first guild line, yet it gets 3, because w0, w1 and w2 took 0 to 2 from the one
  // counter that all types share.
  EXPECT_EQ(guild->MessageId(), 3);
  const auto third = Cache()->GetNewChatList(W);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0]->MessageId(), 2);
  EXPECT_EQ(Contents(Cache()->GetCurChatList(W)), (std::vector<std::string>{"w0", "w1", "w2"}));
  EXPECT_EQ(Cache()->GetCurChatList(W)[1], Cache()->GetCurChatList(W)[1]) << "the records are shared";

  // Forgetting one type's seen list returns all of it again; the guild's first call sees all.
  Cache()->ClearBuffer(W);
  EXPECT_EQ(Contents(Cache()->GetNewChatList(W)), (std::vector<std::string>{"w0", "w1", "w2"}));
  // An empty type gives an empty list. This call also makes Whisper a type that has been asked
  // for, so the ClearBuffer case below needs another one, Team.
  EXPECT_TRUE(Cache()->GetNewChatList(static_cast<int32_t>(Type::Whisper)).empty());

  // A type never asked for forgets every type's seen list.
  Cache()->ClearBuffer(static_cast<int32_t>(Type::Team));
  EXPECT_EQ(Contents(Cache()->GetNewChatList(W)), (std::vector<std::string>{"w0", "w1", "w2"}));
  EXPECT_EQ(Contents(Cache()->GetNewChatList(static_cast<int32_t>(Type::Guild))), (std::vector<std::string>{"g3"}));

  // Clearing all keeps the counter and the seen marks: only what comes after is new.
  Cache()->ClearAllBuffer();
  EXPECT_TRUE(Cache()->GetCurChatList(W).empty());
  EXPECT_TRUE(Cache()->GetNewChatList(W).empty());
  auto next = Record(Type::World, "w4");
  Cache()->AddChat(next);
  // The ids go on from 3 to 4 after the clearing. If the counter restarted while the seen marks
  // stayed, new lines would get ids already marked as seen.
  EXPECT_EQ(next->MessageId(), 4);
  EXPECT_EQ(Contents(Cache()->GetNewChatList(W)), (std::vector<std::string>{"w4"}));
}

TEST_F(ChatCacheTest, ATypeKeepsItsNewestTwentyAndTheWatermarkSurvivesTheDrop) {
  // The content equals the id here, 0 to 24. With 20 kept, the oldest five fall out and the front
  // is "5".
  for (int i = 0; i < 25; ++i) Cache()->AddChat(Record(Type::World, std::to_string(i)));
  const auto kept = Cache()->GetCurChatList(W);
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(kept.front()->Content(), "5");
  EXPECT_EQ(Cache()->GetNewChatList(W).size(), 20u);
  for (int i = 25; i < 28; ++i) Cache()->AddChat(Record(Type::World, std::to_string(i)));
  // The three new lines push out 5, 6 and 7, so the list is still 20 long. The mark therefore has
  // to follow ids, as a remembered list length would find nothing new.
  EXPECT_EQ(Contents(Cache()->GetNewChatList(W)), (std::vector<std::string>{"25", "26", "27"}));
  Cache()->AddChat(nullptr);
  EXPECT_EQ(Errors().size(), 1u);
  // Ids 0 to 27 are used up, so the counter stands at the next free one. The null record logged an
  // error and took no id.
  EXPECT_EQ(Cache()->CurMessageId, 28);
}

TEST_F(ChatCacheTest, NamesAreEscapedBeforeTheTeamSeatColourIsPut) {
  gorun::protobuf::TeamInfo room;
  room.set_index(4);
  for (auto [uuid, pos] : {std::pair<std::string, int32_t>{"uuid-Ann", 1}, {"uuid-Bob", 2}}) {
    auto* p = room.add_players();
    p->set_uuid(uuid);
    p->set_position(pos);
  }
  // The seat is found by the sender's uuid in this room: position 1 gives Ann 2F95EA and position
  // 2 gives Bob E2742A.
  ClientTeamDungeonData::Instance()->SetCurTeamInfo(std::make_shared<ClientCore::MultipleTeam>(room, 0, 0));

  const Chat team(Type::Team, 0, 0, "uuid-Ann", "Ann", "", "go", "t", 0, 0);
  EXPECT_EQ(team.FromName(), "<color=#2F95EA>Ann</color>");
  // Bob's name carries its own closing tag, which would end the seat colour early if it were not
  // escaped. Escaping after the wrapping would break the wrapper's tags instead. The {0} must come
  // out unchanged, so the name may not be treated as a format string.
  const Chat forged(Type::Team, 0, 0, "uuid-Bob", "<color=#FF0000>Bob</color>{0}", "<b>x</b>", "c", "<i>1</i>", 0, 0);
  EXPECT_EQ(forged.FromName(), "<color=#E2742A><" + Z + "color=#FF0000>Bob<" + Z + "/color>{0}</color>");
  EXPECT_EQ(forged.TargetName(), "<" + Z + "b>x<" + Z + "/b>");
  EXPECT_EQ(forged.Time(), "<" + Z + "i>1<" + Z + "/i>");
  // Ann still has her seat in the room at this point, so the chat type alone keeps the colour off.
  const Chat world(Type::World, 0, 0, "uuid-Ann", "<b>Ann</b>", "", "<b>kept</b>", "", 0, 0);
  EXPECT_EQ(world.FromName(), "<" + Z + "b>Ann<" + Z + "/b>") << "no seat colour outside the team channel";
  EXPECT_EQ(world.Content(), "<b>kept</b>") << "the content is escaped where it is drawn";

  ClientTeamDungeonData::Instance()->SetCurTeamInfo(nullptr);
  EXPECT_EQ(Chat(Type::Team, 0, 0, "uuid-Ann", "Ann", "", "", "", 0, 0).FromName(), "Ann") << "no room: the bare name";
}

}  // namespace
}  // namespace yarv::testing
