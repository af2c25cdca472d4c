// The activity texts and actions: the JSON view and writer, the request texts, the hand-over by
// activity type, the script notifications, the cache frame's fetch and reply prologue, and the
// sign-in codec.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ActJson.h"
#include "heroes/ClientRedDotData.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientRandomDungeonData.h"
#include "profile/activities/SignInSystem.h"
#include "profile/activities/SpActivitySystem.h"
#include "session/ClientSignInData.h"
#include "tests/profile/ActivityFixture.h"

namespace yarv {
namespace {

using Result = ActivityCache::ReplyResult;

// Follows activity messages through their layers: text to ActJson, typed reads from it, the
// hand-over by activity type, and what the caches store and raise. This helper turns the literals
// into values and falls back to an empty object, so a bad literal fails its test without reading
// an empty result. The ActJson tests need no fixture; the others find both outgoing requests and
// notifications in the recorded keys, and clear `said` where the two would mix. Replies enter
// below the hub, straight at a cache or a system, so no activity list has to be set up first.
engine::JsonValue Parsed(const std::string& text) {
  std::string error;
  auto parsed = ActJson::Parse(text, error);
  EXPECT_TRUE(parsed) << text << ": " << error;
  return parsed ? *parsed : engine::JsonValue::object();
}

// None of these reads fails loudly: a missing member or one of the wrong kind gives nullopt, the
// fallback, false, an empty list or an empty text, depending on the reader.
TEST(ActJsonTest, ReadsMembersAsTheActivityConventionsSay) {
  const auto value = Parsed(
      R"({"n":7.9,"neg":-7.9,"one":1,"onef":1.0,"two":2,"s":"x","single":[3,4],"lone":5,)"
      R"("text":"quoted","obj":{"a":1},"rw":[[1,2],[3],[4,"5"],[6,7,8]]})");
  const ActJson json(value);
  // Fractions are cut toward zero: 7.9 gives 7 and -7.9 gives -7, where rounding down would give
  // -8.
  EXPECT_EQ(json["n"].Int(), 7);
  EXPECT_EQ(json["neg"].Int(), -7);
  EXPECT_EQ(json["s"].Int(), std::nullopt);
  EXPECT_EQ(json["absent"].IntOr(-1), -1);
  // A lookup inside an absent member gives another absent one, so a chain of names needs no check
  // at each step.
  EXPECT_TRUE(json["absent"]["deeper"].IsNone());
  // The number 1 is the true value, written as 1 or 1.0; another number such as 2 and a text both
  // read as false.
  EXPECT_TRUE(json["one"].Flag());
  EXPECT_TRUE(json["onef"].Flag());
  EXPECT_FALSE(json["two"].Flag());
  EXPECT_FALSE(json["s"].Flag());
  EXPECT_EQ(json["single"].Elements().size(), 2u);
  ASSERT_EQ(json["lone"].Elements().size(), 1u);  // a single value reads as one element
  EXPECT_EQ(json["lone"].Elements()[0].Int(), 5);
  EXPECT_TRUE(json["absent"].Elements().empty());
  // Text() gives the bare characters, JsonText() the value as it would stand inside a JSON text,
  // quotes included.
  EXPECT_EQ(json["text"].Text(), "quoted");
  EXPECT_EQ(json["text"].JsonText(), "\"quoted\"");
  EXPECT_EQ(json["two"].Text(), "2");
  EXPECT_EQ(json["obj"].JsonText(), R"({"a":1})");
  EXPECT_EQ(json["absent"].Text(), "");
  // Pairs: [3] and [4,"5"] are short; the third element of [6,7,8] is ignored.
  using P = std::vector<std::pair<int32_t, int32_t>>;
  int bad = 0;
  // [4,"5"] counts as short because its second element is a text and gives no number, which brings
  // the count of bad pairs to 2.
  EXPECT_EQ(json["rw"].Pairs(ActJson::ShortPair::Skip, &bad), (P{{1, 2}, {6, 7}}));
  EXPECT_EQ(bad, 2);
  // The placeholder keeps positions: four inner lists give four pairs, so an index still matches
  // the list that was sent.
  EXPECT_EQ(json["rw"].Pairs(ActJson::ShortPair::Placeholder), (P{{1, 2}, {-2, -2}, {-2, -2}, {6, 7}}));
}

TEST(ActJsonTest, WideNumbersAndBadTextsAreFound) {
  // The range is judged after the fraction is cut: 2147483647.9 becomes the largest 32-bit value
  // and -2147483648 is the smallest, so both fit and the path is empty.
  EXPECT_EQ(ActJson(Parsed(R"({"a":[1,{"b":2147483647.9}],"c":-2147483648})")).FirstWideNumber(), "");
  // One past the largest value. The answer is the path to the number, with elements counted from
  // 0, so a log line can point at it.
  EXPECT_EQ(ActJson(Parsed(R"({"a":[1,{"b":2147483648}]})")).FirstWideNumber(), "a[1].b");
  EXPECT_EQ(ActJson(Parsed(R"({"state":[[0,1e12]]})")).FirstWideNumber(), "state[0][1]");
  // A number too wide for 32 bits reads as missing instead of wrapping to some other value.
  EXPECT_EQ(ActJson(Parsed(R"({"x":1e12})"))["x"].Int(), std::nullopt);
  std::string error;
  // The root has to be an object, so an array and a quoted text are refused just like a text that
  // breaks off.
  for (const std::string& text : std::vector<std::string>{"", "not json", "[1,2]", "\"text\"", "{\"a\":",
                                                          std::string(100, '[') + std::string(100, ']')})
    EXPECT_FALSE(ActJson::Parse(text, error)) << text;
  // Brackets inside a quoted text are characters and not nesting, so this text passes where the
  // hundred bare ones above fail.
  EXPECT_TRUE(ActJson::Parse(R"({"a":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})", error));
}

class ActivityProtocolTest : public testing::ActivityTest {};

TEST_F(ActivityProtocolTest, RequestTextsKeepTheirKeyOrder) {
  // The last two numbers follow different rules: -1 as the type leaves "Type" out, while -1 as the
  // parameter is written like any other number.
  EXPECT_EQ(SpActivitySystem::ParameActionText(5, "getReward", 3, -1), R"({"ActID":5,"Action":"getReward","Param":3})");
  EXPECT_EQ(SpActivitySystem::ParameActionText(5, "draw", -1, 0), R"({"ActID":5,"Action":"draw","Param":-1,"Type":0})");
  SpActivitySystem::SendSpAction(9, "state");
  SpActivitySystem::SendParameAction(5, "getReward", 3, -1);
  EXPECT_EQ(SpRequests(), (std::vector<std::string>{R"(9 {"ActID":9,"Action":"state"})",
                                                     R"(5 {"ActID":5,"Action":"getReward","Param":3})"}));
  // Sign-in has its own key and text: the system's name goes first where the others have an act
  // id, "ActID" is absent, and the parameter is called "Param0".
  SignInSystem::SendParameAction("SignIn", "acc", 2);
  const auto args = ArgsOf(EEventKey::DoActivityAction);
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(ToText(args[0]), "SignIn");
  EXPECT_EQ(ToText(args[1]), R"({"Action":"acc","Param0":2})");
}

TEST_F(ActivityProtocolTest, EachActionRaisesItsScriptNotification) {
  using A = SpActivitySystem::ActionType;
  // The claim-like actions share one key. Those paired with nullopt must raise nothing, and 99
  // shows that a number outside the named actions is ignored.
  const std::vector<std::pair<A, std::optional<EEventKey>>> table = {
      {A::info, EEventKey::OnSpActInfoResult},         {A::state, EEventKey::OnSpActStateResult},
      {A::getReward, EEventKey::OnSpActGetRewardResult}, {A::exchange, EEventKey::OnSpActGetRewardResult},
      {A::getProgReward, EEventKey::OnSpActGetRewardResult}, {A::buyGift, EEventKey::OnSpActGetRewardResult},
      {A::refresh, EEventKey::OnSpActRefreshResult},   {A::choice, EEventKey::OnSpActChoiceResult},
      {A::draw, std::nullopt},                          {A::reset, std::nullopt},
      {A::finishdungeon, std::nullopt},                 {static_cast<A>(99), std::nullopt}};
  for (const auto& [action, key] : table) {
    said.clear();
    SpActivitySystem::SendNotifyLua(static_cast<int32_t>(action));
    if (key) {
      EXPECT_EQ(said.size(), 1u) << static_cast<int>(action);
      // EXPECT_EQ lets the loop go on, so the emptiness check keeps said[0] from being read when
      // nothing was raised.
      if (!said.empty()) EXPECT_EQ(said[0].first, *key);
    } else {
      EXPECT_TRUE(said.empty()) << static_cast<int>(action);
    }
  }
}

TEST_F(ActivityProtocolTest, RepliesReachOnlyTheCacheOfARoutedType) {
  const auto reply = Parsed(R"({"Result":0,"Action":"info","ActID":3})");
  for (int32_t type : {35, 20, 4, 0, -1, 42, 1000}) EXPECT_FALSE(SpActivitySystem::DeserializeBase(ActJson(reply), type)) << type;
  EXPECT_TRUE(said.empty());
  // This has to stand before the use of Instance() below: it shows that the refused types did not
  // even bring the cache into being.
  EXPECT_FALSE(ClientRandomDungeonData::Inited());
  EXPECT_TRUE(SpActivitySystem::DeserializeBase(ActJson(reply), 40));
  EXPECT_NE(ClientRandomDungeonData::Instance()->GetfgData(3), nullptr);
  EXPECT_EQ(Said(EEventKey::OnSpActInfoResult), 1);
}

TEST_F(ActivityProtocolTest, FrameFetchesTheDefinitionOnceUntilTheNetworkStops) {
  auto* cache = ClientRandomDungeonData::Instance();
  cache->GetActData(8);
  // Asked again before any reply, the cache sends both requests again: an info request on its way
  // does not count as a held definition.
  cache->GetActData(8);
  EXPECT_EQ(SpRequests(), (std::vector<std::string>{R"(8 {"ActID":8,"Action":"info"})", R"(8 {"ActID":8,"Action":"state"})",
                                                     R"(8 {"ActID":8,"Action":"info"})", R"(8 {"ActID":8,"Action":"state"})"}));
  said.clear();
  ASSERT_EQ(cache->Deserialize(ActJson(Parsed(R"({"Result":0,"Action":"info","ActID":8})"))), Result::Handled);
  ASSERT_EQ(cache->Deserialize(ActJson(Parsed(R"({"Result":0,"Action":"state","ActID":8,"state":{"dungeonid":4012}})"))),
            Result::Handled);
  EXPECT_EQ(cache->GetfgData(8)->DungeonID, 4012);
  said.clear();
  // The definition came with the info reply, so only the state, which can change, is asked for
  // now.
  cache->GetActData(8);
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(8 {"ActID":8,"Action":"state"})"});
  // Stopping the network makes the cache forget that it holds the definition, so the next call
  // sends the full pair again.
  ClientActivityData::Instance()->StopNetwork();
  said.clear();
  cache->GetActData(8);
  EXPECT_EQ(SpRequests(), (std::vector<std::string>{R"(8 {"ActID":8,"Action":"info"})", R"(8 {"ActID":8,"Action":"state"})"}));
}

TEST_F(ActivityProtocolTest, FramePrologueStopsBadRepliesBeforeAnyChange) {
  auto* cache = ClientRandomDungeonData::Instance();
  // The cases cover the missing, failing and wrongly typed "Result", the missing and unknown
  // "Action", and a wide id. 4294967297 is 2^32 + 1 and would turn into the valid-looking id 1 if
  // it were cut to 32 bits.
  const std::vector<std::pair<const char*, Result>> cases = {
      {R"({"Action":"info","ActID":1})", Result::NoResult},
      {R"({"Result":7,"Action":"info","ActID":1})", Result::ServerError},
      {R"({"Result":"0","Action":"info","ActID":1})", Result::Malformed},
      {R"({"Result":0,"ActID":1})", Result::NoAction},
      {R"({"Result":0,"Action":"jump","ActID":1})", Result::UnknownAction},
      {R"({"Result":0,"Action":"info","ActID":4294967297})", Result::Malformed},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(cache->Deserialize(ActJson(Parsed(text))), expected) << text;
    // Checked after every case and never reset, so a record left behind by one case would also
    // fail those after it.
    EXPECT_TRUE(cache->m_diccfg.empty()) << text;
  }
  EXPECT_TRUE(said.empty());
  EXPECT_TRUE(Logged("ClientRandomDungeonData"));
  EXPECT_TRUE(Logged("DeserializeRandomDungeon result error!!!!!!"));
  EXPECT_TRUE(Logged("DeserializeRandomDungeon action is null!!!"));
  EXPECT_FALSE(Logged("DeserializeRandomDungeon error!!!   7"));  // a server error stays a warning
  EXPECT_TRUE(Logged("\"ActID\" lies outside the 32-bit range"));
  // A reset reply to a cache without a reset branch still ends in the notifier, which raises
  // nothing for reset.
  EXPECT_EQ(cache->Deserialize(ActJson(Parsed(R"({"Result":0,"Action":"reset","ActID":1})"))), Result::Handled);
  EXPECT_TRUE(said.empty());
}

class SignInCodecTest : public testing::ActivityTest {
 protected:
  ClientSignInData* Cache() { return ClientSignInData::Instance(); }
  // The parsed value is a temporary that lives until the whole call has returned, so the codec can
  // read it throughout.
  void Reply(const std::string& text) { SignInSystem::DeserializeBase(ActJson(Parsed(text))); }
  // Wraps a day list into an info reply. The fixed steps matter to the claim test: two untaken
  // ones share index 2, and the one of index 5 between them is already taken.
  static std::string Calendar(int32_t curDay, const std::string& days) {
    return R"({"Action":"info","CurDay":)" + std::to_string(curDay) +
           R"(,"rt":2,"acc":[{"index":2,"state":0,"times":3,"rewards":[[1,10]]},{"index":5,"state":1,"times":7},)"
           R"({"index":2,"state":0,"times":3}],"si":)" + days + "}";
  }
};

TEST_F(SignInCodecTest, CalendarCountsSignedDaysAndFindsTheRepairDay) {
  // Days 1 to 5 signed but 3, day 6 unsigned.
  const std::string days =
      R"([{"day":1,"state":1},{"day":2,"state":1},{"day":3,"state":0,"mark":1,"vip":2,"rewards":[[1,5]]},)"
      R"({"day":4,"state":1},{"day":5,"state":1,"vstate":1},{"day":6,"state":0}])";
  // With CurDay 5 the repair day is 3, the one unsigned day up to then, and four of the five days
  // count as signed. Day 6 is unsigned too but lies ahead.
  Reply(Calendar(5, days));
  auto info = Cache()->SignInInfoData;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->RepairDay, 3);
  EXPECT_EQ(info->TotalSignNum, 4);
  EXPECT_EQ(info->RepairNum, 2);
  ASSERT_EQ(info->InfoSignEveryDays.size(), 6u);
  EXPECT_EQ(info->InfoSignEveryDays[2].Mark, 1);
  EXPECT_EQ(info->InfoSignEveryDays[2].VipLevel, 2);
  EXPECT_EQ(info->InfoSignEveryDays[2].Rewards.size(), 1u);
  EXPECT_TRUE(info->InfoSignEveryDays[4].VipState);
  ASSERT_EQ(info->InfoAccs.size(), 3u);
  EXPECT_TRUE(info->InfoAccs[1].State);
  EXPECT_EQ(Said(EEventKey::OnSignInInfoResult), 1);

  Reply(Calendar(0, days));
  EXPECT_EQ(Cache()->SignInInfoData->RepairDay, 3);  // the first unsigned day, whatever its number
  // The place in the list decides, not the day's number: 9 stands before 3, so 9 is the answer.
  Reply(Calendar(0, R"([{"day":9,"state":0},{"day":3,"state":0}])"));
  EXPECT_EQ(Cache()->SignInInfoData->RepairDay, 9);
  // Day 3 is unsigned but comes after CurDay 2, so there is nothing to repair and the answer is 0.
  Reply(Calendar(2, R"([{"day":1,"state":1},{"day":2,"state":1},{"day":3,"state":0}])"));
  EXPECT_EQ(Cache()->SignInInfoData->RepairDay, 0);  // every day up to CurDay signed
}

TEST_F(SignInCodecTest, ClaimsStoreTheirAnswerAndOnlySuccessTurnsTheDotOff) {
  // The calendar has to come first, because the claim below marks steps in the InfoAccs that it
  // stores.
  Reply(Calendar(1, R"([{"day":1,"state":0}])"));
  auto* dots = ClientRedDotData::Instance();
  dots->onNewNotifyRedDot(RedDotType::WCDT_SignIn, true);
  std::vector<bool> dotWhenRaised;
  // Reads the dot at the moment the key is raised. A check after Reply() could not tell whether
  // the dot went off before or after the listeners ran.
  auto check = EventCenter::EventHandler::Lambda(
      [&](Values) { dotWhenRaised.push_back(dots->GetRedDotState(RedDotType::WCDT_SignIn)); });
  EventCenter::Instance()->Register(EEventKey::OnAccSignInResult, check);
  EventCenter::Instance()->Register(EEventKey::OnSignInResult, check);

  // A refused sign-in: nothing stored, the dot kept, the notification raised.
  Reply(R"({"Action":"signin","Result":12,"Double":1,"rewards":[[1,1]]})");
  EXPECT_EQ(Cache()->SignInData, nullptr);
  EXPECT_EQ(Said(EEventKey::OnSignInResult), 1);
  EXPECT_EQ(dotWhenRaised, std::vector<bool>{true});

  Reply(R"({"Action":"acc","Result":0,"Param0":2,"Double":1,"rewards":[[1,30],[2,5]]})");
  ASSERT_NE(Cache()->SignInData, nullptr);
  EXPECT_TRUE(Cache()->SignInData->VipDouble);
  EXPECT_EQ(Cache()->SignInData->Rewards.size(), 2u);
  const auto& steps = Cache()->SignInInfoData->InfoAccs;
  // "Param0" is 2 and names an index, not a position, so the first and third steps both turn to
  // taken.
  EXPECT_TRUE(steps[0].State);
  EXPECT_TRUE(steps[1].State);  // already taken
  EXPECT_TRUE(steps[2].State);  // the second step of index 2
  EXPECT_EQ(Said(EEventKey::OnAccSignInResult), 1);
  EXPECT_EQ(dotWhenRaised, (std::vector<bool>{true, false}));  // off before 559

  Reply(R"({"Action":"vip","Result":0,"Double":0})");
  // The new answer takes the place of the stored one: "Double" 0 clears the flag that the step
  // claim had set.
  EXPECT_FALSE(Cache()->SignInData->VipDouble);
  EXPECT_EQ(Said(EEventKey::OnVipSignInResult), 1);

  // No "Action", an unknown word, a wide number: nothing raised or stored.
  said.clear();
  // Comparing the pointer shows that the object itself stayed, not just that its contents are
  // equal.
  const auto before = Cache()->SignInData;
  Reply(R"({"Result":0})");
  Reply(R"({"Action":"jump","Result":0})");
  // 3000000000 is above 2147483647, so the whole reply is dropped although its "Result" reports
  // success.
  Reply(R"({"Action":"signin","Result":0,"rewards":[[1,3000000000]]})");
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(Cache()->SignInData, before);
  EXPECT_TRUE(Logged("DeserializeSignInData Error!!"));
  // The handler refers to locals of this test, so it must be removed before they go out of scope;
  // a later raise would reach dead variables.
  EventCenter::Instance()->UnRegister(EEventKey::OnAccSignInResult, check);
  EventCenter::Instance()->UnRegister(EEventKey::OnSignInResult, check);
}

}  // namespace
}  // namespace yarv
