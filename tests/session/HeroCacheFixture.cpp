/*
 * Drives the hero and bag caches with hand-built server messages and records what they send out.
 * SetUp puts one recording handler per watched key on the event bus, and TearDown takes them off
 * again. A test logs in through StartAndLogin, feeds replies with Push, then reads the effects
 * from the recorded events or from the requests the peer received. The card and bag builders are
 * static and touch no session state.
 */
#include "tests/session/HeroCacheFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/HotFix.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {

namespace pb = gorun::protobuf;

void HeroCacheTest::BeforeBoot() {
  // Scripts signed with the test key: the item tables load empty and the tests add their rows.
  XLuaManager::PUBLIC_KEY = TestPublicKey();
  // The requested name is ignored, and each call builds a new bundle that the caller owns.
  XLuaManager::BundleOpener = [](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
    IXLuaScriptBundle::TextAssets assets = {{"LuaInit", Signed("")},
                         {"luasettings_itemtemplateset", Signed("return {}")},
                         {"luasettings_itemspecequip", Signed("return {}")},
                         {"luasettings_bag", Signed("return {}")}};
    return std::make_unique<XLuaMemoryBundle>(std::move(assets));
  };
}

void HeroCacheTest::SetUp() {
  SessionTest::SetUp();
  for (EEventKey key : {EEventKey::OnCardsGot, EEventKey::OnCardRefresh, EEventKey::RequireGorunStrengthen,
                        EEventKey::SetGuideCardID, EEventKey::GuideCheck, EEventKey::OnTeamSlotInfoGot,
                        EEventKey::OnBagGot, EEventKey::OnClientBagDataGot, EEventKey::OnItemModified,
                        EEventKey::SetGuideItemID}) {
    // The key is captured by value, and the arguments are copied so that tests can read them after
    // the dispatch has returned.
    auto h = EventCenter::EventHandler::Lambda([this, key](Values v) { sent.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
    EventCenter::Instance()->Register(key, h);
    m_keyHandlers.emplace_back(key, h);
  }
  ASSERT_NE(DataBase::ItemTemplateSet::Instance(), nullptr);
}

void HeroCacheTest::TearDown() {
  hotfix::ClearAll();
  // The handlers capture this, so they must leave the bus before the fixture is destroyed.
  if (EventCenter::Inited())
    for (auto& [key, h] : m_keyHandlers) EventCenter::Instance()->UnRegister(key, h);
  SessionTest::TearDown();
}

void HeroCacheTest::StartAndLogin() {
  Start();
  Login();
  EnterGameRun();
  // A failed ASSERT returns from this helper only; the calling test runs on with the failure
  // recorded.
  ASSERT_TRUE(peer->waitForProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetCards)));
  ASSERT_TRUE(peer->waitForProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetBag)));
}

void HeroCacheTest::Push(uint16_t id, const google::protobuf::MessageLite& message) {
  int marks = 0;
  auto mark = engine::Delegate<>::Lambda([&] { ++marks; });
  C()->OnDayChanged.Add(mark);
  peer->sendProxy(id, message);
  peer->sendProxyData({static_cast<uint8_t>(S2CProtocol::S2C_DayChanged), 0});
  const bool arrived = PumpUntil([&] { return marks > 0; });
  // Removed before the assertion, which returns on failure: the handler refers to the local
  // counter.
  C()->OnDayChanged.Remove(mark);
  ASSERT_TRUE(arrived);
}

int HeroCacheTest::Sent(EEventKey key) const {
  return static_cast<int>(std::count_if(sent.begin(), sent.end(), [key](const auto& s) { return s.first == key; }));
}

// Gives the arguments of the first recorded event with the key. An empty result can also mean an
// event without arguments, so use Sent to tell the two apart.
std::vector<Value> HeroCacheTest::ArgsOf(EEventKey key) const {
  for (const auto& [k, args] : sent)
    if (k == key) return args;
  return {};
}

void HeroCacheTest::Template(int32_t id, int32_t type, int32_t quality) {
  auto row = std::make_shared<DataBase::ItemTemplateSet_LocalDataTable>();
  row->ID = id;
  row->Type = type;
  row->Quality = quality;
  (*DataBase::ItemTemplateSet::Instance()->m_cachedDataTable)[id] = row;
}

pb::CardInfo HeroCacheTest::CardRecord(int32_t index, int32_t id, int32_t level) {
  pb::CardInfo c;
  c.set_index(index);
  c.set_id(id);
  c.set_level(level);
  return c;
}

pb::GSS2CGetCards HeroCacheTest::CardPage(std::vector<pb::CardInfo> cards) {
  pb::GSS2CGetCards page;
  page.set_is_valid(true);
  for (auto& c : cards) *page.add_infos() = std::move(c);
  return page;
}

pb::ItemInfo HeroCacheTest::ItemRecord(int32_t index, int32_t id, int32_t num, int32_t status) {
  pb::ItemInfo i;
  i.set_index(index);
  i.set_itemid(id);
  // The type is the id's leading part: 50000001 / 10000000 gives 5.
  i.set_itemtype(id / 10000000);
  i.set_num(num);
  i.set_status(status);
  return i;
}

pb::GSS2CGetBag HeroCacheTest::BagPage(std::vector<pb::ItemInfo> items) {
  pb::GSS2CGetBag page;
  for (auto& i : items) *page.add_items() = std::move(i);
  return page;
}

std::vector<uint8_t> HeroCacheTest::LastBody(C2SProtocol id) {
  std::vector<uint8_t> out;
  bool found = false;
  for (const auto& r : peer->received())
    if (r.proxyId == static_cast<int32_t>(id)) {
      // There is no early exit, so a later match overwrites an earlier one.
      out.assign(r.proxyData.begin() + 2, r.proxyData.end());
      found = true;
    }
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(found) << static_cast<int>(id);
  return out;
}

size_t HeroCacheTest::CountOf(C2SProtocol id) const {
  size_t n = 0;
  for (const auto& r : peer->received()) n += r.proxyId == static_cast<int32_t>(id);
  return n;
}

}  // namespace yarv::testing
