/*
 * Prepares and cleans up the surroundings of the team room tests. SetUp records the room events
 * and replaces chat and friend slots with lambdas on the fixture's members; TearDown undoes both
 * before the base fixture goes down. Helpers build room records and write table rows directly, so
 * a test can set up a room without a server reply.
 */
#include "tests/session/TeamRoomFixture.h"

#include "tables/DungeonTables.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {

// The teamgames script returns an empty table, so the rows a test sees are the ones it adds with
// TeamGame.
std::vector<std::pair<std::string, std::string>> TeamRoomTest::ExtraScripts() const {
  // A room-list panel that notes its openings.
  return {{"luasettings_teamgames", "return {}"},
          {"ui_MultipleTeamUI", R"(
      local t = {}
      function t.OpenWindow(args) _G.roomLists = (_G.roomLists or 0) + 1 end
      function t.CloseWindow() end
      return t)"}};
}

std::vector<engine::PackedBundle> TeamRoomTest::ExtraBundles() { return {PanelBundle("MultipleTeamUI")}; }

void TeamRoomTest::SetUp() {
  DungeonTest::SetUp();
  for (EEventKey key : {EEventKey::OnGetDungeonTeams, EEventKey::OnCreateATeam, EEventKey::OnSetTeamConditionsResult,
                        EEventKey::OnExiteTeam, EEventKey::OnDissolveTeamResult, EEventKey::OnGetTeamInfo,
                        EEventKey::CloseTeamBattleMain, EEventKey::SC_FinishTeamBattle, EEventKey::SendChatInfo,
                        EEventKey::JoinTeam, EEventKey::BackUI}) {
    // The handler copies the values, so they can be read after the notification has returned. It
    // also captures this, which is why it must be unregistered before the fixture is destroyed.
    auto h = EventCenter::EventHandler::Lambda(
        [this, key](Values v) { heard.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
    EventCenter::Instance()->Register(key, h);
    mRecorders.emplace_back(key, h);
  }
  auto& slots = SessionSlots::Get();
  // Saved after the base SetUp and before the first replacement, so it holds the slots as the base
  // left them.
  mSaved = slots;
  slots.ChatJoinTeam = [this](int32_t index) {
    channelJoins.push_back(index);
    return true;
  };
  slots.ChatExitTeam = [this] {
    ++channelExits;
    return true;
  };
  // Reads the member at each call, so a test may change its friends at any time after SetUp.
  slots.GoodFriendInfoList = [this] { return friends; };
  slots.ChatGameId = [this] { return chatGameId; };
}

// Gives back just the two channel slots. The friend list and the chat game id stay with the test.
void TeamRoomTest::UseChatManager() {
  SessionSlots::Get().ChatJoinTeam = mSaved.ChatJoinTeam;
  SessionSlots::Get().ChatExitTeam = mSaved.ChatExitTeam;
}

void TeamRoomTest::TearDown() {
  if (EventCenter::Inited())
    for (auto& [key, h] : mRecorders) EventCenter::Instance()->UnRegister(key, h);
  // The replaced slots point into this fixture, so they are put back before the base is torn down.
  SessionSlots::Get() = mSaved;
  DungeonTest::TearDown();
}

gorun::protobuf::TeamInfo TeamRoomTest::Room(int32_t index, int32_t game, int32_t low, int32_t high,
                                             const std::vector<Seat>& seats) {
  gorun::protobuf::TeamInfo room;
  room.set_index(index);
  room.set_game_id(game);
  room.set_lower_level(low);
  room.set_high_level(high);
  room.set_ip("10.0.0.9");
  room.set_port(7100);
  for (const auto& s : seats) {
    auto* p = room.add_players();
    p->set_uuid(s.uuid);
    // Names follow from the uuid: "member-2" is called "member-2-name".
    p->set_name(s.uuid + "-name");
    p->set_position(s.position);
    p->set_state(s.state);
    for (const auto& c : s.cards) p->add_select_cards(c);
  }
  return room;
}

void TeamRoomTest::SetRoom(const gorun::protobuf::TeamInfo& room) {
  Teams()->SetCurTeamInfo(std::make_shared<ClientCore::MultipleTeam>(room, 0, 0));
}

void TeamRoomTest::TeamGame(int32_t type, int32_t id, int32_t dungeon, const std::string& condition) {
  auto& rows = DataBase::teamgames::Instance()->m_cachedDataTable;
  // Creates the table on first use. decltype does not evaluate its operand, so the null pointer is
  // not read here.
  if (!rows) rows = std::make_shared<std::decay_t<decltype(*rows)>>();
  auto row = std::make_shared<DataBase::teamgames_LocalDataTable>();
  row->Type = type;
  row->ID = id;
  row->DungeonsID = dungeon;
  row->Condition = condition;
  (*rows)[type][id] = row;
}

}  // namespace yarv::testing
