/*
 * Sets up and drives the dungeon tests: signed in-memory scripts are installed before boot, and
 * every listed bus event is recorded while a test runs. Replies and requests travel
 * asynchronously, so the helpers send a marker behind the real message and pump until the marker
 * shows up. Other helpers write table rows straight into the cached tables or build small records
 * for a test. The stored dungeon uuid is static and is therefore cleared both before and after a
 * test.
 */
#include "tests/session/DungeonFixture.h"

#include <algorithm>

#include "frame/XLuaManager.h"
#include "session/ClientPlayerData.h"
#include "frame/XLuaScriptBundle.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {

// The virtual script hooks are evaluated here and captured by value, because the opener runs later
// and may run more than once.
void DungeonTest::BeforeBoot() {
  XLuaManager::PUBLIC_KEY = TestPublicKey();
  auto extra = ExtraScripts();
  const std::string cardsScript = CardsScript();
  // The bundle name is ignored: whichever bundle is opened gets the same assets, built anew each
  // time and owned by the caller.
  XLuaManager::BundleOpener = [extra, cardsScript](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
    IXLuaScriptBundle::TextAssets assets = {
        {"LuaInit", Signed("")},
        {"luasettings_itemtemplateset", Signed("return {}")},
        {"luasettings_itemspecequip", Signed("return {}")},
        {"luasettings_bag", Signed("return {}")},
        {"luasettings_dungeons", Signed("return {}")},
        {"luasettings_activitydungeons", Signed("return {}")},
        {"luasettings_cardrelations", Signed("return {}")},
        {"luasettings_equiprelations", Signed("return {}")},
        {"luasettings_cardlevelparam", Signed("return {}")},
        {"luasettings_cardlevelup", Signed("return {}")},
        {"luasettings_cardupgrade", Signed("return {}")},
        {"luasettings_cardwaken", Signed("return {}")},
        {"luasettings_equipwakened", Signed("return {}")},
        {"luasettings_skillunlock", Signed("return {}")},
        {"luasettings_skillupgrade", Signed("return {}")},
        {"luasettings_cards", Signed(cardsScript)}};
    // Extras are appended behind the standard modules and signed the same way.
    for (const auto& [name, source] : extra) assets.emplace_back(name, Signed(source));
    return std::make_unique<XLuaMemoryBundle>(std::move(assets));
  };
}

void DungeonTest::SetUp() {
  HeroCacheTest::SetUp();
  Global::m_dungeonUUID.clear();
  for (EEventKey key :
       {EEventKey::OnAllDungeonGroupsGot, EEventKey::OnDungeonsByIDGot, EEventKey::OnDungeonInfoGot,
        EEventKey::OnPropDungeonInfoGot, EEventKey::OnAllDougeonsDataGot, EEventKey::OnStartDungeon,
        EEventKey::OnFinishDungeon, EEventKey::BattleOverData, EEventKey::RequireStartDungeon,
        EEventKey::OnGorunTeamGot, EEventKey::OnSetGorunTeam, EEventKey::ExchangeTeamListFinish,
        EEventKey::OnDungeonStarRewardInfoGot, EEventKey::OnDungeonStarRewadGot,
        EEventKey::OnGetDungeonFirstRewardsResult, EEventKey::OnCardCombineResult, EEventKey::OnChangeTeamSlotIndex,
        EEventKey::FsmChangeGameRunState}) {
    // The key is captured by value because it changes with the loop. The arguments are copied into
    // a vector so a test can read them after the notification is over.
    auto h = EventCenter::EventHandler::Lambda(
        [this, key](Values v) { heard.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
    EventCenter::Instance()->Register(key, h);
    // The handler is kept because unregistering needs it again.
    m_heard.emplace_back(key, h);
  }
}

// The handlers capture this fixture, so they are unregistered before it goes away; if the event
// centre is not initialised, that step is skipped.
void DungeonTest::TearDown() {
  if (EventCenter::Inited())
    for (auto& [key, h] : m_heard) EventCenter::Instance()->UnRegister(key, h);
  Global::m_dungeonUUID.clear();
  HeroCacheTest::TearDown();
}

void DungeonTest::StartAndLoginWithPlayer(int32_t level) {
  peer::PeerOptions options;
  options.pushPlayer = true;
  Start(options);
  Login();
  EnterGameRun();
  // The player record arrives some time after login, and its level can be written only once it
  // exists. A failed ASSERT leaves just this helper, not the calling test.
  ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
  ClientPlayerData::Instance()->PlayerData()->Level = level;
}

void DungeonTest::PushRaw(S2CProtocol id, std::vector<uint8_t> body) {
  int marks = 0;
  auto mark = engine::Delegate<>::Lambda([&] { ++marks; });
  C()->OnDayChanged.Add(mark);
  const auto u = static_cast<uint16_t>(id);
  // The id goes in front of the body as two bytes, low byte first; an id of 0x0102 would become 02
  // 01.
  body.insert(body.begin(), {static_cast<uint8_t>(u & 0xff), static_cast<uint8_t>(u >> 8)});
  peer->sendProxyData(std::move(body));
  // The marker's high byte is written as 0, which relies on its id being below 256.
  peer->sendProxyData({static_cast<uint8_t>(S2CProtocol::S2C_DayChanged), 0});
  const bool arrived = PumpUntil([&] { return marks > 0; });
  // Removed before the ASSERT, which may return early and would leave a handler pointing at the
  // local counter.
  C()->OnDayChanged.Remove(mark);
  ASSERT_TRUE(arrived);
}

// Works because requests reach the peer in sending order: once the marker has been counted, those
// before it have been too.
void DungeonTest::Settle() {
  const size_t before = CountOf(C2SProtocol::C2S_GetCardPushes);
  ASSERT_TRUE(C()->getCardPushes());
  ASSERT_TRUE(PumpUntil([&] { return CountOf(C2SProtocol::C2S_GetCardPushes) > before; }));
}

std::vector<uint8_t> DungeonTest::Bytes(const google::protobuf::MessageLite& m) {
  const std::string s = m.SerializeAsString();
  // Picks the iterator-range constructor, turning each char into one byte.
  return {s.begin(), s.end()};
}

int DungeonTest::Heard(EEventKey key) const {
  return static_cast<int>(std::count_if(heard.begin(), heard.end(), [key](const auto& h) { return h.first == key; }));
}

// Searches from the back for the latest event. If there is none, the test is marked failed but
// continues with an empty list, so check the size before indexing.
std::vector<Value> DungeonTest::HeardArgs(EEventKey key) const {
  for (auto it = heard.rbegin(); it != heard.rend(); ++it)
    if (it->first == key) return it->second;
  ADD_FAILURE() << "not heard: " << static_cast<int>(key);
  return {};
}

void DungeonTest::Bus(EEventKey key, std::vector<Value> values) { EventCenter::Instance()->SendNotify(key, values); }

// The returned reference stays valid while the table holds the row; a second call with the same id
// replaces the row and frees the old one unless it is shared elsewhere.
DataBase::dungeons_LocalDataTable& DungeonTest::DungeonRow(int32_t id) {
  auto& rows = DataBase::dungeons::Instance()->m_cachedDataTable;
  // The table may not have been loaded yet. Stripping the reference from the dereferenced type
  // names the map type without spelling it out.
  if (!rows) rows = std::make_shared<std::decay_t<decltype(*rows)>>();
  auto row = std::make_shared<DataBase::dungeons_LocalDataTable>();
  row->ID = id;
  (*rows)[id] = row;
  return *row;
}

void DungeonTest::ActivityRow(int32_t id, const std::string& dungeons, const std::string& openTime, int32_t openLevel) {
  auto& rows = DataBase::activitydungeons::Instance()->m_cachedDataTable;
  if (!rows) rows = std::make_shared<std::decay_t<decltype(*rows)>>();
  auto row = std::make_shared<DataBase::activitydungeons_LocalDataTable>();
  row->ID = id;
  row->Dungeons = dungeons;
  row->OpenTime = openTime;
  row->Openlevel = openLevel;
  (*rows)[id] = row;
}

std::shared_ptr<Dungeon::MetaData> DungeonTest::Meta(int32_t id, int32_t star, bool passed, int32_t challenges,
                                                      Dungeon::Type type) {
  auto m = std::make_shared<Dungeon::MetaData>();
  m->ID = id;
  m->Star = star;
  m->IsPassed = passed;
  m->CurChallengeNum = challenges;
  m->DungeonType = type;
  return m;
}

gorun::protobuf::DungeonInfo DungeonTest::Info(int32_t id, int32_t star, bool passed) {
  gorun::protobuf::DungeonInfo info;
  info.set_id(id);
  info.set_star(star);
  info.set_passed(passed);
  return info;
}

}  // namespace yarv::testing
