/*
 * Drives the profile service end to end: a test raises a request key, the scripted peer answers
 * the resulting message, and the fixture records the result event and its arguments. The tests
 * then compare the event with the local player record, the red dot state or the pending waits.
 * Replies are shared objects that a test changes between requests, so one installed answer can
 * play success and then refusal. Event counts add up over a test, so each wait names the total
 * expected so far.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/UpdateManager.h"
#include "core/HotFix.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientRedDotData.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_c.pb.h"
#include "session/ClientPlayerData.h"
#include "session/ProfileClient.h"
#include "tests/session/ProfileFixture.h"
#include "ui/Message.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using peer::Received;
using peer::ScriptedPeer;

// Scoped enums don't convert to integers by themselves. These two overloads give the 16-bit ids
// the peer works with, for requests and replies alike.
constexpr auto Id(C2SProtocol id) { return static_cast<uint16_t>(id); }
constexpr auto Id(S2CProtocol id) { return static_cast<uint16_t>(id); }

class PlayerServiceTest : public testing::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    for (EEventKey key : {EEventKey::OnModifyPlayerNameResult, EEventKey::OnModifySignatureResult,
                          EEventKey::OnGetPlayerInfoResult, EEventKey::SC_GetTimingVitalityInfo,
                          EEventKey::SC_GetTimingVitality, EEventKey::SC_ChangeAvatar,
                          EEventKey::DownloadStepResourceInMainCity}) {
      // The key is captured by value because the handler outlives the loop variable. The same
      // handler is kept in m_own, since unregistering needs it again.
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) {
        // Reads the name while the event is being raised. Looking after the wait would not show
        // whether the record changed before or after the announcement.
        if (key == EEventKey::OnModifyPlayerNameResult && Local()) nameWhenAnnounced = Local()->Name;
        // The arguments are copied into a vector of their own, so that a test can look at them
        // after the notification has returned.
        sent.emplace_back(key, std::vector<Value>(v.begin(), v.end()));
      });
      EventCenter::Instance()->Register(key, h);
      m_own.emplace_back(key, h);
    }
  }
  void TearDown() override {
    // The handlers hold `this` and the event center is reached through a static accessor, so they
    // have to be taken off before the fixture goes away.
    for (auto& [key, h] : m_own) EventCenter::Instance()->UnRegister(key, h);
    ProfileTest::TearDown();
  }
  static std::shared_ptr<Player> Local() { return ClientPlayerData::Instance()->PlayerData(); }
  static void Raise(EEventKey key, std::initializer_list<Value> values = {}) {
    EventCenter::Instance()->SendNotify(key, values);
  }
  // The peer answers each request `request` with `reply`.
  void Answer(C2SProtocol request, S2CProtocol replyId, std::shared_ptr<google::protobuf::MessageLite> reply) {
    // The reply is held by pointer and encoded when a request arrives, so edits made after this
    // call show up in the next answer.
    peer->onProxy(Id(request), [replyId, reply](ScriptedPeer& p, const Received&) { p.sendProxy(Id(replyId), *reply); });
  }
  // `count` is a total since recording began, not a number of new events: the second rename waits
  // for 2.
  bool Until(EEventKey key, int count) {
    return PumpUntil([&] { return Sent(key) >= count; });
  }

  std::string nameWhenAnnounced;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_own;
};

TEST_F(PlayerServiceTest, RenameAndSignatureChangeTheRecordOnlyOnSuccess) {
  StartAndLogin();
  auto rename = std::make_shared<pb::GSS2CRename>();
  Answer(C2SProtocol::C2S_Rename, S2CProtocol::S2C_Rename, rename);
  auto sign = std::make_shared<pb::GSS2CModifySignature>();
  Answer(C2SProtocol::C2S_ModifySignature, S2CProtocol::S2C_ModifySignature, sign);
  const std::string old = Local()->Name;

  rename->set_result(0);
  rename->set_name("Neo");
  Raise(EEventKey::ModifyPlayerName, {Value(std::string("Neo"))});
  ASSERT_TRUE(Until(EEventKey::OnModifyPlayerNameResult, 1));
  EXPECT_EQ(nameWhenAnnounced, "Neo");  // changed before the result key
  EXPECT_EQ(ArgsOf(EEventKey::OnModifyPlayerNameResult), std::vector<Value>{Value(std::string("Neo"))});

  const size_t notices = Box()->Notices().size();
  // A refusal carries the name Trinity, yet the record keeps Neo. The result event is still
  // raised, with the kept name, and exactly one notice is added.
  rename->set_result(24);
  rename->set_name("Trinity");
  Raise(EEventKey::ModifyPlayerName, {Value(std::string("Trinity"))});
  ASSERT_TRUE(Until(EEventKey::OnModifyPlayerNameResult, 2));
  EXPECT_EQ(Local()->Name, "Neo");
  EXPECT_EQ(ArgsOf(EEventKey::OnModifyPlayerNameResult, 1), std::vector<Value>{Value(std::string("Neo"))});
  EXPECT_EQ(Box()->Notices().size(), notices + 1);
  // Guards the test itself: had the player been called Neo from the start, the checks above would
  // pass without any rename.
  EXPECT_NE(old, "Neo");

  // The signature goes out as UTF-8 and comes back decoded the same way.
  const std::string text = "\xE4\xBD\xA0\xE5\xA5\xBD";
  sign->set_result(0);
  sign->set_signature(text);
  Raise(EEventKey::ModifySignature, {Value(text)});
  ASSERT_TRUE(Until(EEventKey::OnModifySignatureResult, 1));
  pb::GSC2SModifySignature request;
  ASSERT_FALSE(Requests(Id(C2SProtocol::C2S_ModifySignature)).empty());
  // Takes the last request and parses the bytes the peer received, which proves the encoding on
  // the wire and not just the round trip.
  const auto body = Requests(Id(C2SProtocol::C2S_ModifySignature)).back();
  ASSERT_TRUE(request.ParseFromArray(body.data(), static_cast<int>(body.size())));
  EXPECT_EQ(request.signature(), text);
  EXPECT_EQ(Local()->Signature, std::optional<std::string>(text));
  sign->set_result(5);
  sign->set_signature("other");
  Raise(EEventKey::ModifySignature, {Value(std::string("other"))});
  ASSERT_TRUE(Until(EEventKey::OnModifySignatureResult, 2));
  // The refused text "other" is dropped: the event and the record both still hold the earlier
  // signature.
  EXPECT_EQ(ArgsOf(EEventKey::OnModifySignatureResult, 1), std::vector<Value>{Value(text)});
  EXPECT_EQ(Local()->Signature, std::optional<std::string>(text));
}

TEST_F(PlayerServiceTest, ProfileLookUpsCarryTheRecordTheFlagAndTheCode) {
  StartAndLogin();
  auto reply = std::make_shared<pb::GSS2CGetPlayer>();
  Answer(C2SProtocol::C2S_GetPlayer, S2CProtocol::S2C_GetPlayer, reply);
  // Keeps the pointer so that the last check compares identity. A rebuilt record with equal
  // content would fail it.
  const auto local = Local();

  reply->set_result(5);
  Raise(EEventKey::GetPlayerInfo, {Value(std::string("someone"))});
  ASSERT_TRUE(Until(EEventKey::OnGetPlayerInfoResult, 1));
  auto args = ArgsOf(EEventKey::OnGetPlayerInfoResult);
  ASSERT_EQ(args.size(), 3u);
  // The argument may be an empty value or a null pointer; value_or treats both as no record. The
  // flag is false and the server's code 5 is passed on as it came.
  EXPECT_EQ(args[0].Get<std::shared_ptr<Player>>().value_or(nullptr), nullptr);
  EXPECT_EQ(args[1], Value(false));
  EXPECT_EQ(args[2], Value(5));

  reply->set_result(0);
  reply->mutable_info()->set_uuid("someone");
  reply->mutable_info()->set_name("Other");
  reply->mutable_info()->set_self(false);
  Raise(EEventKey::GetPlayerInfo, {Value(std::string("someone"))});
  ASSERT_TRUE(Until(EEventKey::OnGetPlayerInfoResult, 2));
  args = ArgsOf(EEventKey::OnGetPlayerInfoResult, 1);
  ASSERT_EQ(args.size(), 3u);
  auto other = args[0].Get<std::shared_ptr<Player>>();
  ASSERT_TRUE(other && *other);
  EXPECT_EQ((*other)->Name, "Other");
  EXPECT_EQ(args[1], Value(true));
  EXPECT_EQ(Local(), local);  // another player's record is not kept
}

TEST_F(PlayerServiceTest, AFailedSendLeavesNoWaitAndTwoRequestsGetTwoAnswers) {
  StartAndLogin();
  auto claim = std::make_shared<pb::GSS2CGetTimingVitality>();
  claim->set_result(0);
  claim->set_value(30);
  Answer(C2SProtocol::C2S_GetTimingVitality, S2CProtocol::S2C_GetTimingVitality, claim);

  // Replaces the client's send with one that reports failure, so no request leaves and the wait
  // entered for it has to be withdrawn.
  hotfix::Bind("Client.GetTimingVitality", [](Values) { return Value(false); });
  Raise(EEventKey::CS_GetTimingVitality);
  // The replacement must go before the next request, which would otherwise fail in the same way.
  hotfix::ClearAll();
  EXPECT_EQ(ProfileEvents(*C()).TimingVitalityWait.pending(), 0u);
  Raise(EEventKey::CS_GetTimingVitality);
  ASSERT_TRUE(Until(EEventKey::SC_GetTimingVitality, 1));
  // A count of 1 could still grow. The marker and five further frames give a surplus answer time
  // to arrive before the exact count is checked.
  Marker();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Sent(EEventKey::SC_GetTimingVitality), 1);
  EXPECT_EQ(ArgsOf(EEventKey::SC_GetTimingVitality), (std::vector<Value>{Value(SysError::E_Ok), Value(30)}));

  // Two requests are raised back to back, and each must get its own event: 1 from before plus 2
  // makes 3. The refusal code 17 is handed on together with the value 30 left in the reply.
  claim->set_result(17);
  Raise(EEventKey::CS_GetTimingVitality);
  Raise(EEventKey::CS_GetTimingVitality);
  ASSERT_TRUE(Until(EEventKey::SC_GetTimingVitality, 3));
  Marker();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Sent(EEventKey::SC_GetTimingVitality), 3);
  EXPECT_EQ(ArgsOf(EEventKey::SC_GetTimingVitality, 2),
            (std::vector<Value>{Value(static_cast<SysError>(17)), Value(30)}));
  EXPECT_EQ(ProfileEvents(*C()).TimingVitalityWait.pending(), 0u);
}

TEST_F(PlayerServiceTest, TheVitalityDotIsClearedOnlyWhenNoWindowIsClaimable) {
  StartAndLogin();
  auto list = std::make_shared<pb::GSS2CGetTimingVitalityInfo>();
  Answer(C2SProtocol::C2S_GetTimingVitalityInfo, S2CProtocol::S2C_GetTimingVitalityInfo, list);
  auto* dots = ClientRedDotData::Instance();
  struct Case {
    std::vector<int32_t> states;
    bool dotAfter;
  };
  int n = 0;
  // A window in state 2 keeps the dot lit, while states 1 and 3 don't. An empty list clears it
  // too.
  for (const Case& c : {Case{{}, false}, Case{{1, 2}, true}, Case{{1, 3}, false}}) {
    // Lit again in every round, because the first case has already cleared it and the later ones
    // would otherwise start from a dark dot.
    dots->onNewNotifyRedDot(RedDotType::WCDT_TimingVitality, true);
    list->clear_info();
    for (int32_t s : c.states) {
      auto* w = list->add_info();
      w->set_state(s);
      w->set_value(10);
    }
    Raise(EEventKey::CS_GetTimingVitalityInfo);
    ASSERT_TRUE(Until(EEventKey::SC_GetTimingVitalityInfo, ++n));
    EXPECT_EQ(dots->GetRedDotState(RedDotType::WCDT_TimingVitality), c.dotAfter) << n;
    ASSERT_NE(ClientPlayerData::Instance()->TimingVitalityInfo, nullptr);
    EXPECT_EQ(ClientPlayerData::Instance()->TimingVitalityInfo->mTimingVitalityInfoList.size(), c.states.size());
  }
}

TEST_F(PlayerServiceTest, LevelUpsInTheMainCityAnnounceTheStagedDownloadOnce) {
  StartAndLogin();
  auto* updater = UpdateManager::Instance();
  ASSERT_EQ(updater->GetStepResourceVersion(), 0);
  const auto& fsm = YarvFsm::GameRunFsm();
  ASSERT_TRUE(fsm && fsm->CurrentState());
  // The announcement is tied to this state, so the test makes sure the game run really is in the
  // main city first.
  ASSERT_EQ(fsm->CurrentState()->EnumType(), GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvMainCityGameState));
  ClientPlayerData::Instance()->NeedLevelUpTips = false;
  for (int32_t level : {23, 24, 25}) {
    // The event has no argument, so the level must be in the record before it is raised.
    Local()->Level = level;
    Raise(EEventKey::PlayerLevelUp);
  }
  // Three level-ups give one announcement. Its argument and the stored version are both 1, the
  // step after the 0 checked at the start. Which of the three levels sets it off is not tested.
  EXPECT_EQ(Sent(EEventKey::DownloadStepResourceInMainCity), 1);
  EXPECT_EQ(ArgsOf(EEventKey::DownloadStepResourceInMainCity), std::vector<Value>{Value(1)});
  EXPECT_EQ(updater->GetStepResourceVersion(), 1);
  EXPECT_FALSE(ClientPlayerData::Instance()->NeedLevelUpTips);
}

TEST_F(PlayerServiceTest, BinaryNoticesReadTheirCountsAndShortBodiesRaiseNothing) {
  StartAndLogin();
  std::vector<std::vector<std::string>> modules;
  std::vector<std::vector<int32_t>> features;
  auto& events = ProfileEvents(*C());
  auto onModules = engine::Delegate<const std::vector<std::string>&>::Lambda(
      [&](const std::vector<std::string>& names) { modules.push_back(names); });
  auto onFeatures = engine::Delegate<const std::vector<int32_t>&>::Lambda(
      [&](const std::vector<int32_t>& ids) { features.push_back(ids); });
  events.OnNotifyNewMoudleOpened.Add(onModules);
  events.OnNotifyFeatureOpened.Add(onFeatures);
  auto push = [&](S2CProtocol id, std::vector<uint8_t> body) {
    // A raw message starts with its id, low byte first, followed directly by the body.
    std::vector<uint8_t> data = {static_cast<uint8_t>(Id(id)), static_cast<uint8_t>(Id(id) >> 8)};
    data.insert(data.end(), body.begin(), body.end());
    peer->sendProxyData(data);
  };
  ClearLog();
  // A module body is a one-byte count, then names that each follow a length byte: 2 names, "x" of
  // length 1 and "yz" of length 2. A count of 0 raises no event here, unlike the feature notice
  // below.
  push(S2CProtocol::S2C_NotifyNewModuleOpened, {2, 1, 'x', 2, 'y', 'z'});
  push(S2CProtocol::S2C_NotifyNewModuleOpened, {0});
  push(S2CProtocol::S2C_NotifyNewModuleOpened, {2, 1, 'x', 5, 'y'});  // the second name is cut short
  push(S2CProtocol::S2C_NotifyFeatureOpened, {0, 0, 0, 0});
  // Feature bodies use four-byte little-endian numbers: count 2, then ids 7 and 9. A count of 0
  // still raises the event, with an empty list.
  push(S2CProtocol::S2C_NotifyFeatureOpened, {2, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0});
  // The count reads as 2147483647 with a single id behind it. The body must be rejected as short,
  // without delivering that one id.
  push(S2CProtocol::S2C_NotifyFeatureOpened, {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0});  // a huge count
  Marker();
  // Two feature events are the most that can come. The second marker and the frames after it leave
  // room for a wrong third one.
  ASSERT_TRUE(PumpUntil([&] { return features.size() >= 2; }));
  Marker();
  for (int i = 0; i < 5; ++i) Frame();
  // Both handlers write to local vectors, so they are removed before the test ends.
  events.OnNotifyNewMoudleOpened.Remove(onModules);
  events.OnNotifyFeatureOpened.Remove(onFeatures);
  EXPECT_EQ(modules, (std::vector<std::vector<std::string>>{{"x", "yz"}}));
  EXPECT_EQ(features, (std::vector<std::vector<int32_t>>{{}, {7, 9}}));
  EXPECT_GE(Exceptions().size() + Errors().size(), 2u);  // the two short bodies are logged
}

}  // namespace
}  // namespace yarv
