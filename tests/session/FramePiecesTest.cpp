// The small pieces of the session frame: named triggers, the object kept across scene loads, the
// channel and edition converters and the device type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/SceneObject.h"
#include "session/AccountType.h"
#include "session/CurveTrigger.h"
#include "session/DontDestroyObject.h"
#include "tests/support/ClientTest.h"

namespace yarv::YarvGame {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Exercises four independent parts of the session frame on a test engine: named callback lists, an
// object that outlives a scene change, the device type lookup and the converters fed by a JSON
// file. The converter tests first write that file into the streaming assets folder, then convert
// names, and finally look at the logged errors.
class FramePiecesTest : public testing::ClientTest {
 protected:
  // Call this before the first conversion, because the file is read once and later changes would
  // go unseen. A failed ASSERT leaves only this helper, not the calling test, though the test is
  // still marked as failed.
  void WriteChannelTypes(const std::string& text) {
    const std::string folder = E().App().streamingAssetsPath;
    std::string error;
    ASSERT_TRUE(engine::Paths::CreateDirectories(folder, error)) << error;
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(engine::Paths::Combine(folder, AccountTypeConvertor::kFileName),
                                                   text, error))
        << error;
  }
};

TEST_F(FramePiecesTest, TriggersCallTheirCallbacksInOrderIncludingOnesAddedDuringTheWalk) {
  CurveTrigger* trigger = CurveTrigger::Instance();
  std::vector<std::string> calls;
  auto twice = CurveTrigger::CallBack::Lambda([&] { calls.push_back("twice"); });
  trigger->AddListoner("hit", twice);
  trigger->AddListoner("hit", twice);
  // When this callback runs, calls holds two entries and its own push makes three, which is below
  // 4, so "late" is appended to the list being walked and still runs in the same TriggerEvent. The
  // same callback added twice is kept twice, hence "twice" comes first two times.
  trigger->AddListoner("hit", CurveTrigger::CallBack::Lambda([&] {
    calls.push_back("adder");
    if (calls.size() < 4) trigger->AddListoner("hit", CurveTrigger::CallBack::Lambda([&] { calls.push_back("late"); }));
  }));
  trigger->TriggerEvent("hit");
  EXPECT_THAT(calls, ElementsAre("twice", "twice", "adder", "late"));

  calls.clear();
  trigger->TriggerEvent("unknown");
  trigger->RemoveListoner("hit");
  trigger->RemoveListoner("hit");
  trigger->TriggerEvent("hit");
  EXPECT_TRUE(calls.empty());

  // A callback that removes its own name ends the walk safely.
  trigger->AddListoner("once", CurveTrigger::CallBack::Lambda([&] { trigger->RemoveListoner("once"); }));
  // Registered behind the callback that removes the name, this one would leave an entry in calls
  // if the walk went on after the removal.
  trigger->AddListoner("once", CurveTrigger::CallBack::Lambda([&] { calls.push_back("after removal"); }));
  trigger->TriggerEvent("once");
  EXPECT_TRUE(calls.empty());
}

TEST_F(FramePiecesTest, AKeptObjectSurvivesASceneLoad) {
  engine::SceneObject* kept = E().CreateObject("Kept");
  kept->AddComponent<DontDestroyObject>();
  // After the load this pointer must not be followed, since the object is gone; the check looks it
  // up by name instead.
  engine::SceneObject* plain = E().CreateObject("Plain");
  E().RegisterScene("Next", [](engine::Engine&) {});
  ASSERT_TRUE(E().LoadScene("Next"));
  E().Step(0.02f);
  EXPECT_TRUE(E().Find("Kept"));
  EXPECT_FALSE(E().Find("Plain"));
  (void)plain;
}

TEST_F(FramePiecesTest, DeviceTypesOfThePlatformNumbers) {
  using DT = Client::DeviceType;
  // The unknown numbers lie beside and between the known ones, 9 and 10 between 8 and 11 for
  // instance, so a range test in place of exact matches would fail.
  const std::vector<std::pair<int32_t, DT>> cases = {
      {0, DT::DT_MacOS},    {1, DT::DT_MacOS},     {2, DT::DT_Windows},   {7, DT::DT_Windows},
      {8, DT::DT_IOS},      {11, DT::DT_Android},  {3, DT::DT_Unknown},   {9, DT::DT_Unknown},
      {10, DT::DT_Unknown}, {12, DT::DT_Unknown},  {-1, DT::DT_Unknown}};
  for (const auto& [platform, type] : cases)
    EXPECT_EQ(AccountTypeConvertor::convertDeviceType(platform), type) << platform;
}

TEST_F(FramePiecesTest, ConvertersReadTheirRowsAndAnswerTheirDefaultsForNullAndUnknownNames) {
  WriteChannelTypes(R"({"lj": {"store": 11}, "kf": {"1001": 12}, "names": {"Store": 11},
                        "displayNames": {"11": "Store"}, "editions": {"std": 1}})");
  EXPECT_EQ(AccountTypeConvertor::convertFromLJ("store"), static_cast<AccountType>(11));
  EXPECT_EQ(AccountTypeConvertor::convertFromKF("1001"), static_cast<AccountType>(12));
  EXPECT_EQ(AccountTypeConvertor::convertFromName("Store"), static_cast<AccountType>(11));
  EXPECT_EQ(AccountTypeConvertor::convertFromType(static_cast<AccountType>(11)), "Store");
  EXPECT_EQ(EditionTypeConvertor::convertFromName("std"), static_cast<EditionType>(1));

  // The fallbacks differ by converter: 10 for LJ, 33 for KF, Unknown for names and editions, and
  // "Internal" for display names. Type 12 has a row under "kf" but none under "displayNames", so
  // it also gives "Internal". None of these misses logs an error.
  EXPECT_EQ(AccountTypeConvertor::convertFromLJ(std::nullopt), static_cast<AccountType>(10));
  EXPECT_EQ(AccountTypeConvertor::convertFromLJ("Store"), static_cast<AccountType>(10));  // case-sensitive
  EXPECT_EQ(AccountTypeConvertor::convertFromKF(std::nullopt), static_cast<AccountType>(33));
  EXPECT_EQ(AccountTypeConvertor::convertFromKF("9999"), static_cast<AccountType>(33));
  EXPECT_EQ(AccountTypeConvertor::convertFromName(std::nullopt), AccountType::Unknown);
  EXPECT_EQ(AccountTypeConvertor::convertFromType(static_cast<AccountType>(12)), "Internal");
  EXPECT_EQ(AccountTypeConvertor::convertFromType(static_cast<AccountType>(500)), "Internal");
  EXPECT_EQ(EditionTypeConvertor::convertFromName(std::nullopt), EditionType::Unknown);
  EXPECT_EQ(EditionTypeConvertor::convertFromName("pro"), EditionType::Unknown);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(FramePiecesTest, ABrokenChannelFileIsLoggedOnceAndTheDefaultsStand) {
  WriteChannelTypes("{ not json");
  EXPECT_EQ(AccountTypeConvertor::convertFromName("Store"), AccountType::Unknown);
  EXPECT_EQ(AccountTypeConvertor::convertFromKF("1001"), static_cast<AccountType>(33));
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("ChannelTypes.json is not a JSON object")));  // read once
}

TEST_F(FramePiecesTest, ChannelRowsOutsideTheirEnumerationAreLoggedAndSkipped) {
  // Four rows are bad: 90 and -1 are out of range, "x" is no number, and edition 10 is out of
  // range too. Each logs one error, giving the 4 expected below, while the good row "Store" still
  // converts.
  WriteChannelTypes(R"({"names": {"Store": 11, "Huge": 90, "Negative": -1, "Text": "x"}, "editions": {"e": 10}})");
  EXPECT_EQ(AccountTypeConvertor::convertFromName("Store"), static_cast<AccountType>(11));
  EXPECT_EQ(AccountTypeConvertor::convertFromName("Huge"), AccountType::Unknown);
  EXPECT_EQ(EditionTypeConvertor::convertFromName("e"), EditionType::Unknown);
  EXPECT_EQ(Errors().size(), 4u);
}

}  // namespace
}  // namespace yarv::YarvGame
