/*
 * Feeds the base dungeon fixture sample Lua tables and a stub result panel, then records what the
 * modes do with them. SetUp puts a recording handler on each listed bus key; a notification lands
 * in m_said with its values and in order as a bare key. Said and SaidArgs read m_said back, while
 * ResultPanels reads the Lua global that the stub panel appends to. LoginWithTeam has to run
 * before anything that needs a dungeon team.
 */
#include "tests/session/ModeChallengeFixture.h"

#include "frame/XLuaManager.h"
#include "net/messages/requests_a.pb.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {

std::vector<std::pair<std::string, std::string>> ModeChallengeTest::ExtraScripts() const {
  std::string ladder = "return {";
  // The keys are strings, not numbers: k = 1 yields ["1"] = { Rank = 1, Stars = 3 }, and Lua
  // accepts the comma after the last row.
  for (int k = 1; k <= 26; ++k)
    ladder += "[\"" + std::to_string(k) + "\"] = { Rank = " + std::to_string(k) + ", Stars = 3 },";
  ladder += "}";
  return {{"luasettings_ladder_1", ladder},
          {"ui_Parkour2DFightResult", R"(
      local t = {}
      function t.OpenWindow(args)
        _G.results = _G.results or {}
        table.insert(_G.results, string.format("%s %s %s %s %s", tostring(args[1]), tostring(args[2]),
          tostring(args[3]), tostring(args[4]), tostring(args[5])))
      end
      function t.CloseWindow() end
      return t)"}};
}

std::string ModeChallengeTest::CardsScript() const {
  return "return { [1001] = { ID = 1001 }, [1003] = { ID = 1003 }, [5001] = { ID = 5001, Group = 5 },"
         " [5002] = { ID = 5002, Group = 5 }, [7001] = { ID = 7001, Group = 7 } }";
}

std::vector<engine::PackedBundle> ModeChallengeTest::ExtraBundles() { return {PanelBundle("Parkour2DFightResult")}; }

void ModeChallengeTest::SetUp() {
  DungeonTest::SetUp();

  for (EEventKey key :
       {EEventKey::SC_GetSuperGiantInfoFinish, EEventKey::SC_StartSuperGiant, EEventKey::SC_GetSuperGiantReward,
        EEventKey::SC_GetSuperGiantRank, EEventKey::DoActivityAction, EEventKey::OnEndlessTowerInfoResult,
        EEventKey::OnEndlessTowerRefreshResult, EEventKey::OnEndlessTowerAttackResult, EEventKey::OnRaidInfoResult,
        EEventKey::OnRaidAttackResult, EEventKey::OnWipeResult, EEventKey::OnELTeamSlotInfoGot,
        EEventKey::OnDoActivityActionResult, EEventKey::OnGetLadderInfoResult, EEventKey::OnGetLadderRankResult,
        EEventKey::OnGetLadderRecordResult, EEventKey::OnLadderAttackResult, EEventKey::OnGetLadderChallengeListResult,
        EEventKey::OnLadderFinishResult, EEventKey::LadderFinish, EEventKey::BattleOverData,
        EEventKey::FsmChangeGameRunState, EEventKey::OnChangeTeamSlotIndex}) {
    auto h = EventCenter::EventHandler::Lambda([this, key](Values v) {
      // The values are copied out, so they can be read long after the notification has returned.
      m_said.emplace_back(key, std::vector<Value>(v.begin(), v.end()));
      order.push_back(key);
    });
    EventCenter::Instance()->Register(key, h);
    // The handler is kept because TearDown needs it to unregister.
    m_handlers.emplace_back(key, h);
  }
}

void ModeChallengeTest::TearDown() {
  // The handlers capture this fixture, so they leave the bus before the base tear-down.
  if (EventCenter::Inited())
    for (auto& [key, h] : m_handlers) EventCenter::Instance()->UnRegister(key, h);
  DungeonTest::TearDown();
}

std::vector<std::string> ModeChallengeTest::ResultPanels() {
  // Until the panel has opened once the global does not exist, which reads as an empty list.
  return XLuaManager::Instance()->GlobalTable().TryGet<std::vector<std::string>>("results").value_or(
      std::vector<std::string>{});
}

void ModeChallengeTest::LoginWithTeam() {
  StartAndLogin();
  EnterGameRun();
  Push(S2CProtocol::S2C_GetCards, CardPage({CardRecord(1, 1001, 4), CardRecord(2, 1003, 7)}));
  Push(S2CProtocol::S2C_GetCards, CardPage({}));
  // The lookup by index needs the card page pushed above.
  Dungeons()->SetTeamCards({Cards()->GetCardByIndex(1), Cards()->GetCardByIndex(2)});
}

std::string ModeChallengeTest::LastActivityText() {
  const auto request = LastRequest<gorun::protobuf::GSC2SDoActivityAction>(C2SProtocol::C2S_DoActivityAction);
  EXPECT_EQ(request.act_type(), 4);
  return request.act_data();
}

bool ModeChallengeTest::LogContains(const std::string& text) const {
  for (const auto& line : Errors())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

int ModeChallengeTest::Said(EEventKey key) const {
  int n = 0;
  for (const auto& [k, v] : m_said) n += k == key;
  return n;
}

std::vector<Value> ModeChallengeTest::SaidArgs(EEventKey key) const {
  // Searched from the newest entry back; a key never recorded fails the test and returns an empty
  // list.
  for (auto it = m_said.rbegin(); it != m_said.rend(); ++it)
    if (it->first == key) return it->second;
  ADD_FAILURE() << "not said: " << static_cast<int>(key);
  return {};
}

}  // namespace yarv::testing
