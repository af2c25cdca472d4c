/*
 * Drives activity tests against a simulated client: the wall clock is replaced by the fixture's
 * own time, and a fixed set of events is recorded in arrival order with their arguments. Setup
 * must run first, since it starts the base component and registers the recorders. Tests then move
 * time forward and query the shared record through the helpers, which leave it unchanged.
 */
#include "tests/profile/ActivityFixture.h"

#include <algorithm>

#include "frame/GameModule.h"
#include "session/TimeInvokeManager.h"

namespace yarv::testing {

void ActivityTest::SetUp() {
  ClientTest::SetUp();
  // Reads the member on every call, so changing now is enough to move UTC time for the code under
  // test.
  E().Wall().utcNow = [this] { return now; };
  YarvBaseSettings settings;
  settings.m_CreateGameEntry = false;
  auto* boot = E().CreateObject("YarvBase")->AddComponent<YarvBaseComponent>(settings);
  YarvGame::TimeInvokeManager::Create(boot->CachedTransform());
  E().Step(0);
  for (EEventKey key :
       {EEventKey::DoActivityAction, EEventKey::DoSpActivityAction, EEventKey::OnDoActivityActionResult,
        EEventKey::OnSpActInfoResult, EEventKey::OnSpActStateResult, EEventKey::OnSpActGetRewardResult,
        EEventKey::OnSpActRefreshResult, EEventKey::OnSpActChoiceResult, EEventKey::OnSpActDrawRewardResult, EEventKey::OnSpActMainUIStateChange,
        EEventKey::OnSpActRedDotChange, EEventKey::OnSpGroupRedDotChange, EEventKey::OnSpActTimeShowRefresh, EEventKey::OnSignInInfoResult,
        EEventKey::OnAccSignInResult, EEventKey::OnSignInResult, EEventKey::OnVipSignInResult}) {
    auto h = EventCenter::EventHandler::Lambda(
        [this, key](Values v) { said.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
    EventCenter::Instance()->Register(key, h);
    // Kept so that teardown can unregister the same handlers, which capture this fixture.
    m_handlers.emplace_back(key, h);
  }
}

void ActivityTest::TearDown() {
  if (EventCenter::Inited() && !EventCenter::Destroyed())
    for (auto& [key, h] : m_handlers) EventCenter::Instance()->UnRegister(key, h);
  ClientTest::TearDown();
}

void ActivityTest::Advance(double seconds) {
  while (seconds > 0) {
    // Steps are at most one second, so 2.5 runs as 1, 1 and 0.5; zero or negative input does
    // nothing. The clock moves before each step, so code run in it sees the new time.
    const double step = std::min(seconds, 1.0);
    now += step;
    E().Step(static_cast<float>(step));
    seconds -= step;
  }
}

int ActivityTest::Said(EEventKey key) const {
  return static_cast<int>(std::count_if(said.begin(), said.end(), [key](const auto& s) { return s.first == key; }));
}

std::vector<Value> ActivityTest::ArgsOf(EEventKey key, int nth) const {
  // nth counts from zero and drops only on a matching key: 1 skips the first match and returns the
  // second. An empty result can mean no such occurrence or an event without arguments.
  for (const auto& [k, args] : said)
    if (k == key && nth-- == 0) return args;
  return {};
}

std::vector<EEventKey> ActivityTest::Order(std::initializer_list<EEventKey> only) const {
  std::vector<EEventKey> out;
  // Repeated events stay repeated, in arrival order; the order of the filter has no effect.
  for (const auto& [k, args] : said)
    if (std::find(only.begin(), only.end(), k) != only.end()) out.push_back(k);
  return out;
}

std::vector<std::string> ActivityTest::SpRequests() const {
  std::vector<std::string> out;
  // Requests with an argument count other than two are left out.
  for (const auto& [k, args] : said)
    if (k == EEventKey::DoSpActivityAction && args.size() == 2) out.push_back(ToText(args[0]) + " " + ToText(args[1]));
  return out;
}

bool ActivityTest::Logged(const std::string& text) const {
  const auto errors = Errors();
  return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

gorun::protobuf::ActivityInfo ActivityTest::Act(int32_t id, int32_t type, int32_t group, int32_t status, int64_t begin,
                                                int64_t end, int32_t sortorder) {
  gorun::protobuf::ActivityInfo info;
  info.set_act_id(id);
  info.set_act_type(type);
  info.set_act_group(group);
  info.set_status(status);
  // Times are narrowed to 32 bits, so callers must pass values that fit.
  info.set_begin_time(static_cast<int32_t>(begin));
  info.set_end_time(static_cast<int32_t>(end));
  info.set_sortorder(sortorder);
  return info;
}

}  // namespace yarv::testing
