// Whole races against the connector peer's sample league and the battle peer's sample race, on
// the sample race scene (map092), road rows and runner and panel templates, with the race-state
// stand-in of the client's sample runs: from the match to "Parkour2DFightResult" with a
// knocked-out runner replaced from its team, the game over resent every 10 s while the battle
// peer withholds its answer, and a race lost by running out of heroes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/RaceStandIn.h"
#include "engine/AssetPacker.h"
#include "engine/ObjectTemplate.h"
#include "net/messages/session.pb.h"
#include "net/peer/SampleLeague.h"
#include "net/peer/SampleRace.h"
#include "runner/AIParkourFightUI.h"
#include "runner/AIParkourMapBuild.h"
#include "tests/runner/RacePhysicsFixture.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

using testing::RacePhysicsTest;
namespace pb = gorun::protobuf;

std::filesystem::path Repo() {
  const char* testData = std::getenv("YARV_TEST_DATA");
  return testData ? std::filesystem::path(testData).parent_path().parent_path() : std::filesystem::path();
}

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class WholeRaceTest : public RacePhysicsTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    auto scripts = RacePhysicsTest::ExtraScripts();
    const auto settings = Repo() / "data" / "luascripts-src" / "luasettings";
    scripts.emplace_back("luasettings_aiparkour", Read(settings / "aiparkour.lua"));
    // The sample rows in an order of the test's.
    scripts.emplace_back("luasettings_AIParkourRace",
                         "local t = {}\n"
                         "function t.RandomFillList(list) for _, k in ipairs(_G.roadOrder) do table.insert(list, k) end end\n"
                         "return t");
    return scripts;
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    auto bundles = RacePhysicsTest::ExtraBundles();
    std::vector<engine::PackedBundle> sample;
    std::string error;
    EXPECT_TRUE(engine::AssetPacker::ReadSourceFolder((Repo() / "data" / "bundles-src").string(), sample, error)) << error;
    for (auto& b : sample)
      if (b.name == "actors/aiparkourbase" || b.name == "ui/aiparkourfightui") {
        b.dependencies.clear();  // the fixture has no common bundles
        bundles.push_back(std::move(b));
      }
    return bundles;
  }

  void SetUp() override {
    RacePhysicsTest::SetUp();
    DungeonRow(RaceStandIn::kRaceDungeon).SceneID = 92;
    AttrRow(1, 0, "1,10");  // the opponent (no speed ability): slow
    UiRow(1, 1, "1,1");     // the league's ability (1, 1): speed at level 1
    AttrRow(1, 1, "1,40");  // the player's level 1
    AttrRow(2, 1, "2,2");
    AttrRow(6, 2, "6,3");
  }

  // The race scene: the roots of the sample map built as the scene loader would.
  static void LoadSampleScene(const std::string& map, const std::function<void()>& loaded) {
    ASSERT_EQ(map, "map092");
    const auto scene = engine::JsonValue::parse(Read(Repo() / "data" / "bundles-src" / "maps" / "map092" / "map092.scene.json"));
    for (const auto& root : scene["roots"]) {
      std::string error;
      auto tpl = engine::ObjectTemplate::FromJson(root["name"].get<std::string>(), root.dump(), error);
      ASSERT_TRUE(tpl) << error;
      engine::InstantiateNode(engine::Engine::Current(), tpl->Root(), nullptr, root["name"].get<std::string>());
    }
    loaded();
  }

  void StartRace(const std::vector<int32_t>& order) {
    XLuaManager::Instance()->GlobalTable().Set("roadOrder", order);
    StartLeague();
    Bus(EEventKey::GetParkour2DInfo);
    ASSERT_TRUE(PumpUntil([&] { return League()->ParkourData != nullptr; }));
    MatchAndRace();
    standIn = std::make_unique<RaceStandIn>([this](const std::string& line) { lines.push_back(line); }, &LoadSampleScene);
  }
  // Frames of 0.02 s with the stand-in's update, until `done` or `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const auto wall = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      Tick(kStep);
      standIn->Update();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > wall) return false;
      std::this_thread::yield();
    }
    return false;
  }
  // Waits in real time, at frames of no game time, for what the peers send.
  bool Await(const std::function<bool()>& done) {
    return PumpUntil([&] {
      standIn->Update();
      return done();
    });
  }
  ParkerObject* Player() {
    for (const auto& r : standIn->Runners())
      if (ParkerObject* p = r.get(); p && !p->isAi) return p;
    return nullptr;
  }
  std::string Log() const {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
  bool Said(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  std::unique_ptr<RaceStandIn> standIn;
  std::vector<std::string> lines;
};

TEST_F(WholeRaceTest, ARaceFromTheMatchToTheResultPanelWithAReplacedRunner) {
  StartRace({1, 2, 1, 1, 1, 999});
  ASSERT_TRUE(RunUntil([&] { return standIn->Racing(); }, 2));
  AIParkourMapBuild* build = AIParkourMapBuild::Current();
  ASSERT_TRUE(build);
  EXPECT_EQ(build->SearchRoadList.size(), 6u) << "the whole short order";
  EXPECT_EQ(build->ParkerObjectList.size(), 2u);
  auto* hud = YarvGame::UIManager::Instance()->Get<AIParkourFightUI>("AIParkourFightUI", false);
  ASSERT_TRUE(hud);
  EXPECT_FLOAT_EQ(hud->_ParkourRunwayMaxLenght, 5 * 32);
  EXPECT_EQ(hud->mMyActorData.size(), 2u);
  ASSERT_TRUE(Await([&] { return BattleCount(4) == 1; })) << "the race loaded";

  // The stone of the second piece knocks the player out; the next hero of the team takes over
  // at the piece's respawn point and changes lane.
  ASSERT_TRUE(RunUntil([&] { return standIn->Replacements() == 1; }, 12));
  EXPECT_TRUE(Said("the player sends hero 1003"));
  EXPECT_EQ(hud->curMyIndex, 0) << "the panel changes 0.1 s after the race state";
  ASSERT_TRUE(RunUntil([&] { return hud->curMyIndex == 1; }, 1));
  ParkerObject* second = Player();
  ASSERT_TRUE(second);
  ASSERT_TRUE(RunUntil([&] { return second->CanOperat() && second->speed > 0; }, 4)) << "set off after 2 s";
  Bus(EEventKey::AIParkourJump, {Value(std::string("left"))});

  // The player reaches the end first: the game over goes out won and is answered.
  ASSERT_TRUE(RunUntil([&] { return Heard(EEventKey::AIParkourGameover) > 0; }, 20));
  EXPECT_TRUE(Said("the player's runner reached the end")) << Log();
  EXPECT_TRUE(ClinetAIParkourData::Instance()->win);
  ASSERT_TRUE(Await([&] { return BattleCount(8) == 1 && !Race()->BattleStartState(); }));
  EXPECT_TRUE(Race()->isGameOver);

  // The game server's finish push opens the result panel.
  Push(S2CProtocol::S2C_FinishParkour, peer::SampleLeague::Finish());
  ASSERT_TRUE(Await([&] { return standIn->ResultShown(); }));
  ASSERT_TRUE(RunUntil([&] { return !ResultPanels().empty(); }, 1));
  EXPECT_EQ(ResultPanels().back(), "nil AIParkour nil nil nil");
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen("AIParkourFightUI"));
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(WholeRaceTest, AnUnansweredGameOverIsResentEveryTenSecondsUntilTheAnswer) {
  StartRace({1, 1, 1, 999});
  battle->withholdReplies(8);
  ASSERT_TRUE(RunUntil([&] { return Heard(EEventKey::AIParkourGameover) > 0; }, 20));
  ASSERT_TRUE(Await([&] { return BattleCount(8) == 1; }));
  RunUntil([] { return false; }, 9.9f);
  EXPECT_EQ(BattleCount(8), 1u);
  RunUntil([] { return false; }, 0.3f);
  ASSERT_TRUE(Await([&] { return BattleCount(8) == 2; }));
  RunUntil([] { return false; }, 10.2f);
  ASSERT_TRUE(Await([&] { return BattleCount(8) == 3; }));
  EXPECT_TRUE(Race()->isWaitGameOverServerPackage);

  battle->withholdReplies(-1);
  RunUntil([] { return false; }, 10.2f);
  ASSERT_TRUE(Await([&] { return !Race()->BattleStartState(); })) << "the fourth is answered";
  EXPECT_FALSE(Race()->isWaitGameOverServerPackage);
  const size_t sent = BattleCount(8);
  RunUntil([] { return false; }, 11);
  EXPECT_EQ(BattleCount(8), sent) << "no resend once answered";
}

TEST_F(WholeRaceTest, ARaceIsLostWhenTheTeamRunsOutOfHeroes) {
  StartRace({1, 2, 1, 1, 1, 999});
  ASSERT_TRUE(RunUntil([&] { return Heard(EEventKey::AIParkourGameover) > 0; }, 25));
  EXPECT_TRUE(Said("the player has no hero left"));
  EXPECT_EQ(standIn->Replacements(), 1);
  EXPECT_TRUE(Race()->isGameOver);
  EXPECT_EQ(HeardArgs(EEventKey::AIParkourGameover_StopMove)[0].Get<bool>(), false);
  ASSERT_TRUE(Await([&] { return BattleCount(8) == 1; }));
  pb::BSC2SGameOver over;
  const auto body = battle->received().back().body;
  ASSERT_TRUE(over.ParseFromArray(body.data(), static_cast<int>(body.size())));
  ASSERT_EQ(over.result_info_size(), 1);
  EXPECT_EQ(over.result_info(0).player_uuid(), "player-1");
  EXPECT_EQ(over.result_info(0).result(), 0);
  EXPECT_FALSE(Said("reached the end")) << "the slow opponent is still on its way";
}

}  // namespace
}  // namespace yarv
