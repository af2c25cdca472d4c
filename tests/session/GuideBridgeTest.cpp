/*
 * Runs the guide manager and the story dialogue queue against small Lua scripts and checks both
 * directions of the bridge. C++ calls go into the tutorial script, which notes them in the Lua
 * table `seen`, and the tests read that table back. Script errors are counted through the log, and
 * requests are parsed from what the server received. The story tests drive the queue with events:
 * a dialogue is announced by OnStoryTigger, and the next one starts once On_Story_End is sent.
 * Handlers capture locals of the test, so they are unregistered before it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/EventCenter.h"
#include "frame/XLuaManager.h"
#include "net/messages/requests_c.pb.h"
#include "profile/GuideManager.h"
#include "profile/StoryTrigger.h"
#include "states/story/StorylineManager.h"
#include "tests/session/ProfileFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

// The tutorial script notes every call in `seen`; it defines no GuideMgr.OnLogout.
constexpr const char* kTutorial = R"(
function Init() end
seen = {}
updates = 0
GuideMgr = {}
function GuideMgr.Update(elapse, realElapse)
  updates = updates + 1
  lastElapse, lastReal = elapse, realElapse
  if failUpdate then error("update failed") end
end
function GuideMgr.Trigger(key, args) seen[#seen + 1] = "T" .. tostring(key) .. ":" .. #args end
function GuideMgr.ReciveData(...)
  seen[#seen + 1] = "R" .. select("#", ...) .. ":" .. table.concat({ ... }, "|")
end
guidedatacache = { LockCastSkillCardID = 4 }
)";

// Boots with the scripts of BeforeBoot, so a test finds the tutorial's globals in the Lua state as
// soon as it starts.
class GuideBridgeTest : public testing::ProfileTest {
 protected:
  void BeforeBoot() override {
    testing::UsePanelScripts({{"LuaInit", kTutorial}, {"ui_ReconnectUI", "local t = {} return t"}});
  }
  static XLuaManager::LuaTable G() { return XLuaManager::Instance()->GlobalTable(); }
  // Lua lists start at 1, so the walk starts there and ends at the first index that gives no
  // string. A missing `seen` yields an empty list instead of a failure.
  static std::vector<std::string> Seen() {
    std::vector<std::string> out;
    auto seen = G().TryGet<engine::lua::Table>(std::string("seen"));
    for (int32_t i = 1; seen && *seen; ++i) {
      auto line = seen->TryGet<std::string>(i);
      if (!line) break;
      out.push_back(*line);
    }
    return out;
  }
  static GuideManager* Guide() { return GuideManager::Instance(); }
  // Counts log entries that contain the text, not occurrences, so an entry that repeats the text
  // counts once.
  int ErrorsWith(const std::string& text) const {
    int n = 0;
    for (const auto& e : Errors()) n += e.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(GuideBridgeTest, SavedProgressReachesTheScriptAsSeparateParts) {
  XLuaManager::Instance()->DoString("seen = {}");  // the panels opened so far
  Guide()->OnReciveData("a,,b");
  Guide()->OnReciveData("");
  Guide()->OnReciveData("solo");
  Guide()->Trigger(GuideTriggerKey::LevelUp, std::vector<Value>{Value(12)});
  // "a,,b" is split into three parts with the empty middle one kept, so the script gets three
  // arguments and notes R3:a||b. The empty string leaves no entry at all. LevelUp reaches Lua as
  // the number 2 with a list of one argument, hence T2:1.
  EXPECT_EQ(Seen(), (std::vector<std::string>{"R3:a||b", "R1:solo", "T2:1"}));
}

TEST_F(GuideBridgeTest, EveryFrameUpdatesTheScriptAndAnErrorDoesNotStopTheFrame) {
  // The counter is already running from the boot frames, so the test compares with this value. The
  // -1 fallback lets a missing global show up as a failed comparison.
  const int before = G().TryGet<int32_t>(std::string("updates")).value_or(-1);
  E().Step(0.25f);
  EXPECT_EQ(G().TryGet<int32_t>(std::string("updates")).value_or(-1), before + 1);
  EXPECT_FLOAT_EQ(G().TryGet<float>(std::string("lastReal")).value_or(-1), 0.25f);

  ClearLog();
  XLuaManager::Instance()->DoString("failUpdate = true");
  E().Step(0.1f);
  E().Step(0.1f);
  // One good step and two failing ones make three. The script raises its error after counting, so
  // the third count proves that the first error did not stop later updates.
  EXPECT_EQ(G().TryGet<int32_t>(std::string("updates")).value_or(-1), before + 3);
  EXPECT_EQ(ErrorsWith("update failed"), 2);
}

TEST_F(GuideBridgeTest, AMissingFunctionIsLookedUpAgainAndLoggedOnce) {
  ClearLog();
  // Set by hand so that the check below shows OnLogout clearing the flag even though the script
  // has no function to call.
  Guide()->isLoad = true;
  Guide()->OnLogout();
  Guide()->OnLogout();
  EXPECT_FALSE(Guide()->isLoad);
  EXPECT_EQ(ErrorsWith("GuideMgr.OnLogout"), 1);
  // Defining the function after two failed calls shows that the miss is not remembered: the next
  // logout finds it and notes L.
  XLuaManager::Instance()->DoString("seen = {} function GuideMgr.OnLogout() seen[#seen + 1] = 'L' end");
  Guide()->OnLogout();
  EXPECT_EQ(Seen(), std::vector<std::string>{"L"});

  int32_t card = 0;
  EXPECT_TRUE(Guide()->GetCachePram("LockCastSkillCardID", card));
  EXPECT_EQ(card, 4);
  // Starts as true, the opposite of the value stored below, so the final check can pass only if
  // the second read really wrote to it.
  bool slide = true;
  EXPECT_FALSE(Guide()->GetCachePram("IsSlide", slide));
  Guide()->SetCachePram("IsSlide", false);
  EXPECT_TRUE(Guide()->GetCachePram("IsSlide", slide));
  EXPECT_FALSE(slide);
}

TEST_F(GuideBridgeTest, TheScriptsReachTheServerAndAnEmptyStepIsRefused) {
  StartAndLogin();
  ClearLog();
  Guide()->SentGuideStepToServer("");
  EXPECT_EQ(ErrorsWith("SentGuideStepToServer  data is null"), 1);
  Guide()->SentGuideStepToServer("step-7");
  // Saved data goes out as one string with its empty part intact; it is not split on the way to
  // the server as it is on the way to the script.
  Guide()->SaveDataToServer("1,,3");
  Marker();
  const auto steps = Requests(static_cast<uint16_t>(C2SProtocol::C2S_SendGuideStepToServer));
  // Exactly one step request is expected, which also shows that the refused empty step was not
  // sent.
  ASSERT_EQ(steps.size(), 1u);
  pb::GSC2SSendGuideStepToServer step;
  ASSERT_TRUE(step.ParseFromArray(steps[0].data(), static_cast<int>(steps[0].size())));
  EXPECT_EQ(step.step(), "step-7");
  const auto saves = Requests(static_cast<uint16_t>(C2SProtocol::C2S_SetGuide));
  ASSERT_EQ(saves.size(), 1u);
  pb::GSC2SSetGuide save;
  ASSERT_TRUE(save.ParseFromArray(saves[0].data(), static_cast<int>(saves[0].size())));
  EXPECT_EQ(save.data(), "1,,3");
}

TEST_F(GuideBridgeTest, TheScriptsSaveThroughTheExposedBridge) {
  StartAndLogin();
  // Uses the names a script sees, so a method missing from the exposed bridge leaves the request
  // lists below empty.
  XLuaManager::Instance()->DoString(
      "local g = yarv.GuideManager.Instance() g:SentGuideStepToServer('1.2') g:SaveDataToServer('1')");
  Marker();
  const auto steps = Requests(static_cast<uint16_t>(C2SProtocol::C2S_SendGuideStepToServer));
  ASSERT_EQ(steps.size(), 1u);
  pb::GSC2SSendGuideStepToServer step;
  ASSERT_TRUE(step.ParseFromArray(steps[0].data(), static_cast<int>(steps[0].size())));
  EXPECT_EQ(step.step(), "1.2");
  const auto saves = Requests(static_cast<uint16_t>(C2SProtocol::C2S_SetGuide));
  ASSERT_EQ(saves.size(), 1u);
  pb::GSC2SSetGuide save;
  ASSERT_TRUE(save.ParseFromArray(saves[0].data(), static_cast<int>(saves[0].size())));
  EXPECT_EQ(save.data(), "1");
}

// With a "StoryUI" panel whose script counts its openings in the global "storyOpens".
class StoryPanelTest : public GuideBridgeTest {
 protected:
  // Replaces the base version completely, so the tutorial and reconnect scripts are listed again
  // beside the story panel's.
  void BeforeBoot() override {
    testing::UsePanelScripts(
        {{"LuaInit", kTutorial},
         {"ui_ReconnectUI", "local t = {} return t"},
         {"ui_StoryUI", "local t = {} function t.OpenWindow() _G.storyOpens = (_G.storyOpens or 0) + 1 end return t"}});
  }
  std::vector<engine::PackedBundle> ExtraBundles() override { return {testing::PanelBundle("StoryUI")}; }
  // The script creates the counter on its first opening, so a missing global means zero openings.
  static int32_t Opens() { return G().TryGet<int32_t>("storyOpens").value_or(0); }
};

TEST_F(StoryPanelTest, StoryDialoguesPlayInTurnAndARepeatedIdKeepsItsFirstCallback) {
  std::vector<int32_t> shown;
  std::vector<std::string> ends;
  auto onShown = EventCenter::EventHandler::Lambda([&](Values v) { shown.push_back(*v[0].Get<int32_t>()); });
  EventCenter::Instance()->Register(EEventKey::OnStoryTigger, onShown);
  auto* story = StoryTrigger::Instance();
  auto& play = StorylineManager::CheckStoryPoint();
  ASSERT_TRUE(play);

  play(11, [&] { ends.push_back("first"); });
  play(12, [&] { ends.push_back("second"); });
  // Id 11 is still playing, so this call adds neither a dialogue nor a callback; "dropped" must
  // not turn up in `ends`.
  play(11, [&] { ends.push_back("dropped"); });
  ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }));
  // Extra frames give dialogue 12 the chance to start too early; it has to wait for the end event.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(shown, std::vector<int32_t>{11});
  // The dialogue being played still counts as waiting: 11 and 12 make 2, and the repeated 11 adds
  // nothing.
  EXPECT_EQ(story->Waiting(), 2);

  EventCenter::Instance()->SendNotify(EEventKey::On_Story_End);
  // The callback has run by the time SendNotify returns, whereas the next dialogue may need more
  // frames, so that one is pumped for.
  EXPECT_EQ(ends, std::vector<std::string>{"first"});
  ASSERT_TRUE(PumpUntil([&] { return shown.size() == 2; }));
  EXPECT_EQ(shown, (std::vector<int32_t>{11, 12}));
  EventCenter::Instance()->SendNotify(EEventKey::On_Story_End);
  EXPECT_EQ(ends, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(story->Playing());
  EventCenter::Instance()->SendNotify(EEventKey::On_Story_End);  // nothing waits: only the flag
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_EQ(story->Waiting(), 0);
  EventCenter::Instance()->UnRegister(EEventKey::OnStoryTigger, onShown);
}

TEST_F(StoryPanelTest, EachDialogueOpensThePanelOnce) {
  std::vector<int32_t> shown;
  auto onShown = EventCenter::EventHandler::Lambda([&](Values v) { shown.push_back(*v[0].Get<int32_t>()); });
  EventCenter::Instance()->Register(EEventKey::OnStoryTigger, onShown);
  auto& play = StorylineManager::CheckStoryPoint();
  ASSERT_TRUE(play);
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();

  // A null callback is allowed; the end event then just moves the queue on.
  play(31, nullptr);  // the panel is loaded first
  ASSERT_TRUE(PumpUntil([&] { return shown.size() == 1; }));
  EXPECT_EQ(Opens(), 1);
  EventCenter::Instance()->SendNotify(EEventKey::On_Story_End);
  play(32, nullptr);  // the panel is still open
  ASSERT_TRUE(PumpUntil([&] { return shown.size() == 2; }));
  // The script's OpenWindow runs again for a panel that is already open, so the count follows the
  // dialogues and not the loads.
  EXPECT_EQ(Opens(), 2);
  EventCenter::Instance()->SendNotify(EEventKey::On_Story_End);
  ui->Close(std::string(StoryTrigger::kStoryUI));
  Frame();
  play(33, nullptr);  // the panel is loaded but closed
  ASSERT_TRUE(PumpUntil([&] { return shown.size() == 3; }));
  EXPECT_EQ(Opens(), 3);
  EXPECT_EQ(shown, (std::vector<int32_t>{31, 32, 33}));
  EventCenter::Instance()->UnRegister(EEventKey::OnStoryTigger, onShown);
}

}  // namespace
}  // namespace yarv
