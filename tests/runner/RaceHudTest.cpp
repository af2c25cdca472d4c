// The race panel on the sample "AIParkourFightUI" template, with runners of the physics
// fixture: the course length, both line-ups through knock-outs, the prop slots, the count-down
// and the buttons, the prop warnings, the flash-bomb screen and the notices. Hero cells, grey
// looks, effects, sounds and toasts are recorded through their hot-fix slots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/HotFix.h"
#include "engine/AssetPacker.h"
#include "engine/Engine.h"
#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/AIParkourFightUI.h"
#include "runner/AIParkourMapBuild.h"
#include "runner/ClientParkour2DData.h"
#include "session/ClientPlayerData.h"
#include "tests/runner/RacePhysicsFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

using testing::RacePhysicsTest;
using Type = TriggerObject::TriggerType;

// Finds the template relative to YARV_TEST_DATA: two levels up, then down into data/bundles-src.
// With "/w/a/b" it reads below "/w/data"; a trailing slash would count as a level of its own and
// shift the result. The text is empty if the variable is unset.
std::string SampleTemplate() {
  const char* testData = std::getenv("YARV_TEST_DATA");
  if (!testData) return {};
  std::ifstream in(std::filesystem::path(testData).parent_path().parent_path() / "data" / "bundles-src" / "ui" /
                   "aiparkourfightui" / "AIParkourFightUI.template.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

gorun::protobuf::CardBaseInfo Card(int32_t id, int32_t level) {
  gorun::protobuf::CardBaseInfo c;
  c.set_id(id);
  c.set_level(level);
  return c;
}

// Opens the real panel and replaces its outward calls with recorders. Card ids and grey looks are
// kept per object and overwritten, so Row and Cell show the present state, while sounds,
// particles, effects, notices and sent events are logs that grow through a test in the order of
// the calls. A test that checks a whole log must therefore count everything since SetUp.
class RaceHudTest : public RacePhysicsTest {
 protected:
  std::vector<engine::PackedBundle> ExtraBundles() override {
    auto bundles = RacePhysicsTest::ExtraBundles();
    engine::PackedBundle b;
    b.name = "ui/aiparkourfightui";
    b.assets = {engine::PackedAsset::Template("AIParkourFightUI", engine::JsonValue::parse(SampleTemplate()))};
    bundles.push_back(std::move(b));
    return bundles;
  }

  void SetUp() override {
    RacePhysicsTest::SetUp();
    hotfix::Bind("CommonHeroGrid.Attach", [this](Values a) {
      // A card id of an unexpected type is stored as -1, so it turns up as "-1" in Row or Cell
      // instead of passing unnoticed.
      cellCard[a[0].Get<CommonHeroGrid*>().value_or(nullptr)] = a[1].Get<int32_t>().value_or(-1);
      return Value();
    });
    // This slot and the next write the same map, so the later call decides whether an image counts
    // as grey.
    hotfix::Bind("UIComponents.ImageToGray", [this](Values a) {
      grey[a[0].Get<engine::Transform*>().value_or(nullptr)] = true;
      return Value();
    });
    hotfix::Bind("UIComponents.RecorverImageFromGray", [this](Values a) {
      grey[a[0].Get<engine::Transform*>().value_or(nullptr)] = false;
      return Value();
    });
    hotfix::Bind("UIComponents.PlayClickSound", [this](Values a) {
      sounds.push_back(a[0].Get<int32_t>().value_or(-1));
      return Value();
    });
    hotfix::Bind("UIComponents.playParticleEffect", [this](Values a) {
      engine::Transform* t = a[0].Get<engine::Transform*>().value_or(nullptr);
      particles.push_back(t ? t->Object()->Name() : "");
      return Value();
    });
    hotfix::Bind("CommonEffectManager.PlayEffect", [this](Values a) {
      // The effect's path is the second argument; the first is not recorded.
      effects.push_back(a[1].Get<std::string>().value_or(""));
      return Value(int32_t{-1});
    });
    hotfix::Bind("Message.sendNotice_Text", [this](Values a) {
      notices.push_back(a[1].Get<std::string>().value_or(""));
      return Value();
    });
    // Both keys go into one list, so a test can also check that a jump came before the start.
    for (EEventKey key : {EEventKey::AIParkourStart, EEventKey::AIParkourJump}) {
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) { sent.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      recorders.emplace_back(key, h);
    }
  }
  void TearDown() override {
    // The handlers capture this fixture and write into its members, so they leave the bus before
    // the base is torn down.
    if (EventCenter::Inited())
      for (auto& [key, h] : recorders) EventCenter::Instance()->UnRegister(key, h);
    RacePhysicsTest::TearDown();
  }

  AIParkourFightUI* Open() {
    auto* ui = YarvGame::UIManager::Instance();
    ui->GetAsync("AIParkourFightUI", nullptr, true, false, {});
    // Opening takes some frames, so up to ten are stepped until the window reports itself open.
    for (int i = 0; i < 10 && !ui->IsWinOpen("AIParkourFightUI"); ++i) Steps(1);
    auto* panel = ui->Get<AIParkourFightUI>("AIParkourFightUI", false);
    // ASSERT cannot be used in a function that returns a value, so the failure is noted here and
    // the callers assert on the pointer themselves.
    EXPECT_TRUE(panel);
    // Matches the first entry of Racers, which is how the panel tells the player's side from the
    // opponent's.
    if (panel) panel->_PlayerUUID = "player-1";
    return panel;
  }
  // Both racers: the player with three heroes, the opponent with two.
  static std::shared_ptr<BattleGame::ParkourPlayerBattleData> Racers() {
    // Ids in the tens belong to the player and those in the twenties to the opponent, so a card
    // shown on the wrong side is plain from its number.
    auto data = std::make_shared<BattleGame::ParkourPlayerBattleData>();
    data->GamePlayerBattleInfo.resize(2);
    data->GamePlayerBattleInfo[0].PlayerUUID = "player-1";
    data->GamePlayerBattleInfo[0].Cards = {Card(11, 5), Card(12, 6), Card(13, 7)};
    data->GamePlayerBattleInfo[1].PlayerUUID = "rival";
    data->GamePlayerBattleInfo[1].Cards = {Card(21, 1), Card(22, 2)};
    return data;
  }
  // The cards the row of one side shows, in order, with "*" for a grey one.
  std::vector<std::string> Row(const engine::Ref<engine::SceneObject>& grid) {
    // Hidden cells are skipped, so the result has one entry per visible cell. "11* out hidden"
    // reads as card 11, grey, with its "out" child switched off. A cell that never had a card
    // attached shows as "0", the map's default.
    std::vector<std::string> out;
    engine::Transform* t = grid.get()->GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
      engine::Transform* c = t->Child(i);
      if (!c->Object()->ActiveSelf()) continue;
      std::string s = std::to_string(cellCard[c->Object()->GetComponent<CommonHeroGrid>()]);
      if (grey[c]) s += "*";
      if (engine::Transform* o = c->Find("out"); o && !o->Object()->ActiveSelf()) s += " out hidden";
      out.push_back(s);
    }
    return out;
  }
  std::string Cell(const engine::Ref<CommonHeroGrid>& cell) {
    return std::to_string(cellCard[cell.get()]) + (grey[cell.get()->GetTransform()] ? "*" : "");
  }
  void KnockOut(ParkerObject* runner) {
    // Callers read the line-ups as soon as this returns, so whatever the panel does over time for
    // a knock-out has to fit into these 2.02 seconds.
    Bus(EEventKey::ChangeActor, {Value(engine::Ref<ParkerObject>(runner))});
    Seconds(2.02f);
  }

  std::map<CommonHeroGrid*, int32_t> cellCard;
  std::map<engine::Transform*, bool> grey;
  std::vector<int32_t> sounds;
  std::vector<std::string> particles, effects, notices;
  std::vector<std::pair<EEventKey, std::vector<Value>>> sent;
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> recorders;
};

TEST_F(RaceHudTest, CourseLengthCountsTheRoadOrderUpToItsFirst999) {
  // Without a 999 the last entry is not counted: four roads give 3 * 32 = 96.
  EXPECT_FLOAT_EQ(AIParkourFightUI::CourseLength({1, 2, 3, 4}), 3 * 32);
  // Only the entries before the first 999 count, here two, so the 4 and the second 999 add
  // nothing. A list that starts with 999 has length 0.
  EXPECT_FLOAT_EQ(AIParkourFightUI::CourseLength({1, 2, 999, 4, 999}), 2 * 32);
  EXPECT_FLOAT_EQ(AIParkourFightUI::CourseLength({999}), 0);
}

TEST_F(RaceHudTest, LineUpsFollowTheKnockOutsAndTheLastHeroStaysGrey) {
  AIParkourFightUI* p = Open();
  ASSERT_TRUE(p);
  ParkerObject* player = MakeRunner(false, 0, 0);
  ParkerObject* ai = MakeRunner(true, 0, -10);
  p->InitPlayerInfo(Racers());
  // The running hero has a cell of its own and the row holds only those still waiting, so three
  // cards show as one plus two.
  EXPECT_EQ(Cell(p->mMyCurItem), "11");
  EXPECT_EQ(Row(p->mMyTeamGrid), (std::vector<std::string>{"12", "13"}));
  EXPECT_EQ(Cell(p->mAICurItem), "21");
  EXPECT_EQ(Row(p->mAITeamGrid), (std::vector<std::string>{"22"}));

  KnockOut(player);
  EXPECT_EQ(p->curMyIndex, 1);
  EXPECT_EQ(Cell(p->mMyCurItem), "12");
  // The next hero moves from the front of the row to the current cell, and the beaten one joins
  // the row's end in grey.
  EXPECT_EQ(Row(p->mMyTeamGrid), (std::vector<std::string>{"13", "11* out hidden"}));
  EXPECT_EQ(p->curEnemyIndex, 0);
  EXPECT_EQ(effects.back(), "ui/UIEffect/UI_KnockOut01");
  EXPECT_TRUE(p->mOut1.get()->ActiveSelf());
  EXPECT_EQ(sounds.back(), 20016);

  // Two knock-outs use up the opponent's two heroes. The first brings in 22 and sends 21 to the
  // row; the second takes the index to 2, one past the last card, so there is no one to bring in
  // and 22 stays in the current cell, turned grey.
  KnockOut(ai);
  KnockOut(ai);
  EXPECT_EQ(p->curEnemyIndex, 2);
  EXPECT_EQ(Cell(p->mAICurItem), "22*") << "the last hero, grey";
  EXPECT_EQ(Row(p->mAITeamGrid), (std::vector<std::string>{"21* out hidden"})) << "the row as it was";
  EXPECT_EQ(effects.back(), "ui/UIEffect/UI_KnockOut02");

  // Once the race is over a knock-out changes nothing.
  Race()->isGameOver = true;
  // The effect count is compared as well as the index, since an ignored knock-out must not play
  // its effect either.
  const size_t effectsBefore = effects.size();
  KnockOut(player);
  EXPECT_EQ(p->curMyIndex, 1);
  EXPECT_EQ(effects.size(), effectsBefore);
  // Put back because Race() returns a shared instance, not one that belongs to this test.
  Race()->isGameOver = false;
}

TEST_F(RaceHudTest, AThirdPropReplacesSlotOneAndTheSlotsDriveTheRunner) {
  AIParkourFightUI* p = Open();
  ASSERT_TRUE(p);
  ParkerObject* player = MakeRunner(false, 0, 0);
  ParkerObject* ai = MakeRunner(true, 0, -10);
  p->InitPlayerInfo(Racers());
  auto* data = ClinetAIParkourData::Instance();
  // Fires the pick-up as the race would, with the prop's type and the runner that took it; the
  // runner decides whose slots are filled.
  const auto get = [&](Type t, ParkerObject* r) { Bus(EEventKey::AIParkourGetProp, {Value(t), Value(engine::Ref<ParkerObject>(r))}); };
  get(Type::AddSpeed, player);
  get(Type::Flashbomb, player);
  get(Type::ChainGun, player);
  // The speed-up from the first pick-up keeps slot 0, while the chain gun, arriving with both
  // slots full, has pushed the flash bomb out of slot 1.
  EXPECT_EQ(data->mMyPropPos[0]->type, 101);
  EXPECT_EQ(data->mMyPropPos[0]->picName, "ui/Common/danqijiasu");
  EXPECT_EQ(data->mMyPropPos[1]->type, 105);
  EXPECT_EQ(data->mMyPropPos[1]->picName, "ui/Common/buzhuoqi");
  EXPECT_TRUE(p->mPropTran[0].get()->ActiveSelf());
  EXPECT_TRUE(p->mPropTran[1].get()->ActiveSelf());

  get(Type::ChainGun, ai);
  // A single pick-up marks both of the opponent's slots as held, whereas each of the player's
  // first two took one slot.
  EXPECT_TRUE(data->mAIPropPos[0]->have && data->mAIPropPos[1]->have) << "every empty slot";
  EXPECT_EQ(data->mAIPropPos[0]->picName, "") << "no picture for the opponent's chain gun";

  // The Prop2 button stands for slot index 1, so the event carries that slot's prop, 105, and the
  // index 1.
  UIComponents::SimulationClick(p->Prop2.get()->GetTransform());
  ASSERT_FALSE(ArgsOf(EEventKey::AIParkourUseProp).empty());
  const auto use = ArgsOf(EEventKey::AIParkourUseProp).front();
  EXPECT_EQ(use[0].AsNumber(), 105);
  EXPECT_EQ(use[1].Get<int32_t>(), 1);
  EXPECT_EQ(use[2].Get<bool>(), false);
  // The success notice is sent by hand for slot 0, although slot 1 was clicked: the icon that goes
  // is the one named by the event, not the one last pressed.
  Bus(EEventKey::AIParkourUsePropSuccess, {Value(int32_t{0})});
  EXPECT_FALSE(p->mPropTran[0].get()->ActiveSelf());

  UIComponents::SimulationClick(p->turnLeft.get()->GetTransform());
  UIComponents::SimulationClick(p->jump.get()->GetTransform());
  std::vector<std::string> jumps;
  for (const auto& [k, v] : sent)
    if (k == EEventKey::AIParkourJump) jumps.push_back(v[0].Get<std::string>().value_or(""));
  // The two buttons raise the same event and differ only in its text, "left" for turnLeft and
  // "middle" for jump.
  EXPECT_EQ(jumps, (std::vector<std::string>{"left", "middle"}));
}

// A script on the real bridge fills the panel's line-ups, reads its records, widgets and props,
// jumps through its button handler and starts the race with its routine.
TEST_F(RaceHudTest, AScriptFillsThePanelReadsItAndStartsTheRace) {
  AIParkourFightUI* p = Open();
  ASSERT_TRUE(p);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The panel and the racers arrive as the chunk's arguments. Lua lists count from 1, so
  // mMyActorData[2] is the player's second card, 12. GetAIBattleInfo is given the player's own id
  // and answers with the other racer, which is why "rival" is expected.
  const auto seen = env.Load(R"(
    local hud, racers = ...
    hud:InitPlayerInfo(racers)
    hud:OnJumpClick("left")
    hud:SetGo(0.5)
    return string.format("%s %s %d %d %d %d %s %s %s %s %.0f", hud:GetMyBattleInfo("player-1").PlayerUUID,
      hud:GetAIBattleInfo("player-1").PlayerUUID, #hud.mMyActorData, hud.mMyActorData[2].mCardID, #hud.mEnemyActorData,
      hud.curMyIndex, hud.mProp[1], tostring(hud.mPropHave[1]), tostring(hud.turnLeft ~= nil), tostring(hud.m_uiHelper ~= nil),
      yarv.AIParkourFightUI.CourseLength({1, 2, 999}))
  )", "hud").Invoke<std::string>(p, Racers());
  // Read in order: both ids, three player cards, the second one's id 12, two opponent cards, index
  // 0, the first prop picture, no prop held, two widgets present, and a course of 2 * 32 = 64.
  EXPECT_EQ(seen, "player-1 rival 3 12 2 0 ui/Common/danqijiasu false true true 64");
  EXPECT_EQ(Cell(p->mMyCurItem), "11");
  // Only the jump has been sent so far: SetGo(0.5) has started its routine, but no frame has been
  // stepped since. The start follows within the 0.6 s below.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, EEventKey::AIParkourJump);
  EXPECT_EQ(sent[0].second[0].Get<std::string>(), "left");
  Seconds(0.6f);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].first, EEventKey::AIParkourStart);
}

TEST_F(RaceHudTest, CountDownStartsTheRaceTwoAndAHalfSecondsLater) {
  AIParkourFightUI* p = Open();
  ASSERT_TRUE(p);
  Bus(EEventKey::AIParkourStartCountDown);
  EXPECT_EQ(effects, (std::vector<std::string>{"ui/UIEffect/UI_Start"}));
  EXPECT_EQ(sounds, (std::vector<int32_t>{10056}));
  // The checks at 2.4 s and 2.6 s enclose the expected 2.5 s with a margin of 0.1 s on each side,
  // so frame rounding cannot upset them.
  Seconds(2.4f);
  EXPECT_TRUE(sent.empty());
  Seconds(0.2f);
  EXPECT_EQ(sounds, (std::vector<int32_t>{10056, 10057}));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, EEventKey::AIParkourStart);
}

TEST_F(RaceHudTest, MarkersMoveWithTheRunnersAlongTheCourse) {
  AIParkourFightUI* p = Open();
  ASSERT_TRUE(p);
  auto* holder = E().CreateObject("roads");
  // The holder is switched off before the component is added; the test fills in the roads and
  // runners by hand.
  holder->SetActive(false);
  auto* build = holder->AddComponent<AIParkourMapBuild>();
  // Four roads before the 999 give a course of 4 * 32 = 128.
  build->mRoadsData = {1, 1, 1, 1, 999};
  ParkerObject* player = MakeRunner(false, -64, 0);
  ParkerObject* ai = MakeRunner(true, -32, -10);
  build->ParkerObjectList = {engine::Ref<ParkerObject>(ai), engine::Ref<ParkerObject>(player)};
  p->aiParkourMapBuild = engine::Ref<AIParkourMapBuild>(build);
  p->_ParkourRunwayMaxLenght = AIParkourFightUI::CourseLength(build->Roads());
  Steps(1);
  const float bar = p->_ParkourViewRunwayBGLenght;
  EXPECT_FLOAT_EQ(bar, 600);
  // Runners advance towards negative x, so the player at -64 is halfway along 128 and its marker
  // stands at 600 * 64 / 128 = 300. The opponent at -32 is a quarter of the way, at 150.
  EXPECT_NEAR(p->_ProgressBarActors[1].get()->GetTransform()->LocalPosition().x, bar * 64 / 128, 1e-3);
  EXPECT_NEAR(p->_ProgressBarActors[0].get()->GetTransform()->LocalPosition().x, bar * 32 / 128, 1e-3);

  // The list still holds the dead reference after the destruction; the panel drops it during the
  // next frame, hence the single step before the check.
  E().DestroyImmediate(ai->Object());
  Steps(1);
  EXPECT_EQ(build->ParkerObjectList.size(), 1u) << "a destroyed runner leaves the list";
}

TEST_F(RaceHudTest, TheChainGunWarningNeedsThePlayerOnAGreaterLaneAndBlinksSixTimes) {
  AIParkourFightUI* p = Open();
  ASSERT_TRUE(p);
  auto* holder = E().CreateObject("roads");
  holder->SetActive(false);
  auto* build = holder->AddComponent<AIParkourMapBuild>();
  // The last argument is the lane: the player starts on -10 and the opponent on 0, so the first
  // warning must not show.
  ParkerObject* player = MakeRunner(false, 0, -10);
  ParkerObject* ai = MakeRunner(true, 0, 0);
  build->ParkerObjectList = {engine::Ref<ParkerObject>(player), engine::Ref<ParkerObject>(ai)};
  p->aiParkourMapBuild = engine::Ref<AIParkourMapBuild>(build);

  Bus(EEventKey::AIParkourPropWarning, {Value(Type::ChainGun)});
  EXPECT_FALSE(p->mPropWarning1.get()->ActiveSelf()) << "the player's lane is not greater";

  // Moves the player to lane 10, now greater than the opponent's 0, with nothing else changed
  // between the two warnings.
  player->SetCenter({0, 1, 10});
  Bus(EEventKey::AIParkourPropWarning, {Value(Type::ChainGun)});
  EXPECT_TRUE(p->mPropWarning1.get()->ActiveSelf());
  // Six blinks of image 2, then both go: 1.3 s (each 0.1 s step lands on a frame).
  int hides = 0;
  bool shown = true;
  float ended = 0;
  // The frame limit keeps the loop finite. If the warning never ends, `ended` stays 0 and the
  // lower bound below fails.
  for (int i = 1; i <= 100 && ended == 0; ++i) {
    Steps(1);
    // Checked before the blink count, so the final moment when both images go is not taken for a
    // seventh blink.
    if (!p->mPropWarning1.get()->ActiveSelf()) {
      ended = static_cast<float>(i) * kStep;
      break;
    }
    const bool now = p->mPropWarning2.get()->ActiveSelf();
    // Counts changes from shown to hidden, not hidden frames, so a blink lasting several frames
    // counts once.
    if (shown && !now) ++hides;
    shown = now;
  }
  EXPECT_EQ(hides, 6);
  EXPECT_GE(ended, 1.3f - 1e-3f);
  // The 1.3 s consist of 13 steps of 0.1 s, and each may end up to one frame late, which gives the
  // 13 * kStep of slack.
  EXPECT_LE(ended, 1.3f + 13 * kStep);
  EXPECT_FALSE(p->mPropWarning2.get()->ActiveSelf());
}

TEST_F(RaceHudTest, ASecondFlashBombWhileTheFirstShowsIsIgnored) {
  AIParkourFightUI* p = Open();
  ASSERT_TRUE(p);
  auto* holder = E().CreateObject("roads");
  holder->SetActive(false);
  auto* build = holder->AddComponent<AIParkourMapBuild>();
  ParkerObject* player = MakeRunner(false, 0, 0);
  build->ParkerObjectList = {engine::Ref<ParkerObject>(player)};
  p->aiParkourMapBuild = engine::Ref<AIParkourMapBuild>(build);
  player->AddState(ParkerObject::ParkourState::Blindness);

  Bus(EEventKey::AIParkourShowFlashBoom);
  EXPECT_TRUE(p->mFlashBoom1.get()->ActiveSelf());
  // The second event comes 1 s into the first, while image 1 is still up, and must not play its
  // particles again.
  Seconds(1);
  Bus(EEventKey::AIParkourShowFlashBoom);
  EXPECT_EQ(particles, (std::vector<std::string>{"flashBoom1"}));
  Seconds(2.1f);  // the opponent's attribute 6: 3 s
  // 3.1 s have passed since the first event. Had the second one restarted the 3 s wait, image 1
  // would still be showing until 4 s.
  EXPECT_FALSE(p->mFlashBoom1.get()->ActiveSelf());
  EXPECT_TRUE(p->mFlashBoom2.get()->ActiveSelf());
  // Runs on to 4.6 s, past the 4 s at which a timer started by the second event would have ended
  // and played "flashBoom2" again.
  Seconds(1.5f);
  EXPECT_EQ(particles, (std::vector<std::string>{"flashBoom1", "flashBoom2"})) << "one timer only";
}

TEST_F(RaceHudTest, NoticesShowTheirToastsAndAOneValueGameOverShowsNone) {
  AIParkourFightUI* p = Open();
  ASSERT_TRUE(p);
  ParkerObject* player = MakeRunner(false, 0, 0);
  ParkerObject* ai = MakeRunner(true, 0, -10);
  // Collects the description ids asked for, while the slot returns the same "desc" each time, so
  // the toasts can be checked without the real texts.
  std::vector<int32_t> described;
  hotfix::Bind("UIComponents.GetDescription", [&described](Values a) {
    described.push_back(a[0].Get<int32_t>().value_or(-1));
    return Value(std::string("desc"));
  });
  for (Type t : {Type::Flashbomb, Type::ChainGun, Type::MineBoom, Type::Stone})
    Bus(EEventKey::AIParkourEnemyEnter, {Value(t)});
  // Four objects enter but only three descriptions are asked for, and the same number of "desc"
  // toasts is expected below.
  EXPECT_EQ(described, (std::vector<int32_t>{424, 425, 423}));
  Bus(EEventKey::AIParkourArriveEnd, {Value(engine::Ref<ParkerObject>(ai))});
  Bus(EEventKey::AIParkourArriveEnd, {Value(engine::Ref<ParkerObject>(player))});
  Bus(EEventKey::AIParkourGameover, {Value(true)});
  // The second value picks the text: true reports the player's team as knocked out, false the
  // opponents.
  Bus(EEventKey::AIParkourGameover, {Value(false), Value(true)});
  Bus(EEventKey::AIParkourGameover, {Value(false), Value(false)});
  EXPECT_EQ(notices, (std::vector<std::string>{"desc", "desc", "desc", "The opponent has reached the end.",
                                               "You have reached the end.", "Your team have all been knockout.",
                                               "Opponents have all been knockout."}));
  // Five events were sent, two arrivals and three game-overs, but four finish effects are
  // expected, as many as there are toasts after the three "desc" ones.
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "ui/UIEffect/UI_Finish_1"), 4);
  Bus(EEventKey::AIParkourDrop);
  EXPECT_TRUE(p->mDropEffect.get()->ActiveSelf());
  // The drop effect is taken down by this call, so the test makes it directly instead of waiting.
  p->HideParkourDrop();
  EXPECT_FALSE(p->mDropEffect.get()->ActiveSelf());
}

}  // namespace
}  // namespace yarv
