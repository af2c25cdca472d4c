/*
 * Records events under a fixed set of keys, with their arguments, in the order sent. Tests log in
 * with StartAndLogin, drive the client through Push or Marker, which wait for the pump to catch
 * up, and then query the record with Sent, ArgsOf and Order. Nothing here empties `sent`, so
 * events from the login stay in it.
 */
#include "tests/session/ProfileFixture.h"

#include <algorithm>

#include "core/HotFix.h"
#include "session/ClientPlayerData.h"
#include "session/ClientTaskData.h"

namespace yarv::testing {

namespace pb = gorun::protobuf;

void ProfileTest::SetUp() {
  SessionTest::SetUp();
  for (EEventKey key :
       {EEventKey::OnTaskInfoGot, EEventKey::OnTaskNotify, EEventKey::SetGuideTaskID, EEventKey::GuideCheck,
        EEventKey::OnFinishTask, EEventKey::OnDailyInfoGot, EEventKey::OnDailiRewardsGot, EEventKey::OnBuyCommodity,
        EEventKey::OnRefreshShopDatas, EEventKey::OnGetShopSuccessful, EEventKey::OnGetBuyCommoditiesNum,
        EEventKey::OnBuyGold, EEventKey::OnGetBuyCommoditiesNumInfo, EEventKey::OnGetVipInfosResult,
        EEventKey::OnReceiveVipGiftResult, EEventKey::PlayerLevelUp, EEventKey::PlayerVipLevelUp,
        EEventKey::OnPlayerDataGot}) {
    // The arguments are copied so they can be read after the event has returned. The handler holds
    // `this`, so TearDown has to unregister it before the fixture goes.
    auto h = EventCenter::EventHandler::Lambda(
        [this, key](Values v) { sent.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
    EventCenter::Instance()->Register(key, h);
    m_keyHandlers.emplace_back(key, h);
  }
}

void ProfileTest::TearDown() {
  hotfix::ClearAll();
  if (EventCenter::Inited())
    for (auto& [key, h] : m_keyHandlers) EventCenter::Instance()->UnRegister(key, h);
  SessionTest::TearDown();
}

void ProfileTest::StartAndLogin(bool withPlayer) {
  peer::PeerOptions options;
  options.sampleTasks = true;
  options.pushPlayer = withPlayer;
  Start(options);
  Login();
  EnterGameRun();
  if (withPlayer) {
    ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
  }
}

void ProfileTest::WaitForTasks() {
  ASSERT_TRUE(PumpUntil([this] {
    // Only an event without arguments counts; one recorded before the call satisfies the wait too.
    return std::any_of(sent.begin(), sent.end(),
                       [](const auto& s) { return s.first == EEventKey::OnTaskInfoGot && s.second.empty(); });
  }));
}

void ProfileTest::Push(uint16_t id, const google::protobuf::MessageLite& message) {
  int marks = 0;
  auto mark = engine::Delegate<>::Lambda([&] { ++marks; });
  C()->OnDayChanged.Add(mark);
  peer->sendProxy(id, message);
  // Goes out after the message, so the day change arriving means the message has been through the
  // pump.
  peer->sendProxyData({static_cast<uint8_t>(S2CProtocol::S2C_DayChanged), 0});
  const bool arrived = PumpUntil([&] { return marks > 0; });
  // Removed before the assertion, which returns on failure and would leave a handler referring to
  // the dead `marks`.
  C()->OnDayChanged.Remove(mark);
  ASSERT_TRUE(arrived);
}

std::vector<std::vector<uint8_t>> ProfileTest::Requests(uint16_t id) const {
  std::vector<std::vector<uint8_t>> out;
  // The body starts after two bytes: data of exactly two gives an empty body, shorter data is
  // skipped.
  for (const auto& r : peer->received())
    if (r.proxyId == id && r.proxyData.size() >= 2) out.emplace_back(r.proxyData.begin() + 2, r.proxyData.end());
  return out;
}

void ProfileTest::Marker() {
  constexpr auto kChat = static_cast<uint16_t>(C2SProtocol::C2S_Chat);
  const size_t before = Requests(kChat).size();
  ASSERT_TRUE(C()->getChatServerInfo());
  ASSERT_TRUE(PumpUntil([&] { return Requests(kChat).size() > before; }));
}

int ProfileTest::Sent(EEventKey key) const {
  return static_cast<int>(std::count_if(sent.begin(), sent.end(), [key](const auto& s) { return s.first == key; }));
}

std::vector<Value> ProfileTest::ArgsOf(EEventKey key, int nth) const {
  // `nth` drops only on a matching key: with nth 1 the first match lowers it to 0 and the second
  // is returned. Too few matches give an empty list, as does an event without arguments.
  for (const auto& [k, args] : sent)
    if (k == key && nth-- == 0) return args;
  return {};
}

std::vector<EEventKey> ProfileTest::Order(std::initializer_list<EEventKey> only) const {
  std::vector<EEventKey> out;
  for (const auto& [k, args] : sent)
    if (std::find(only.begin(), only.end(), k) != only.end()) out.push_back(k);
  return out;
}

pb::TaskInfo ProfileTest::TaskRecord(int32_t id, int32_t kind, int32_t status, int32_t progress) {
  pb::TaskInfo t;
  t.set_task_id(id);
  t.set_is_valid(true);
  t.set_status(status);
  t.set_tasktype(kind);
  t.add_conditions()->set_curcount(progress);
  return t;
}

}  // namespace yarv::testing
