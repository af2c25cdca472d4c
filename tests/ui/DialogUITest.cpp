// The in-fight dialogue panel on a template of its boxes: the two line queues on real time, the
// splash drop, cut-scene mode, the table and quick-time lines, the skill cut-in on game time,
// and the curve component beside it. Every play the audio manager starts is recorded with the
// real time it started at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/AudioManager.h"
#include "assets/TemplateComponents.h"
#include "engine/AssetPacker.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "fightview/QuickTimeEventDefine.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/frame/XLuaTest.h"
#include "ui/DialogUI.h"
#include "ui/SpriteManager.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using YarvGame::AudioManager;
using Queue = DialogUI::DialogQueue;
using Type = DialogUI::DialogType;

// Lua source of the tables behind the panel; SetUp registers each as "luasettings_" plus its name.
// The outer dialogshow key and its inner index are the two numbers a test passes, so {1001, 4} is
// the row with probability 0.5. The first three rows use the same words or a common prefix in both
// variants, so a test need not care which one is drawn. Cards 101, 102 and 103 have three, six and
// no position numbers.
const char* const kTables[][2] = {
    {"cards",
     "return { [101] = { ID = 101, ModelPath = 'hero101', SkillShowPosition = '10,20,1.5', SkillShowVoice = 'vo:cut101',"
     " SpecialIcon = 'icons/special101' },"
     " [102] = { ID = 102, ModelPath = 'hero101', SkillShowPosition = '1,2,0.5,3,4,2', SkillShowVoice = 'cut102' },"
     " [103] = { ID = 103, ModelPath = 'none', SkillShowPosition = '', SkillShowVoice = 'vo:' } }"},
    {"skills", "return { [7] = { ID = 7, Name = 'Big Slash' } }"},
    {"states", "return { [8] = { ID = 8, Name = 'Stunned' } }"},
    {"dialogshow",
     "return { [1001] = {"
     " [1] = { ID = 1001, TriggerProbability = 1, ShowType = 1, ShowTotalTime = 2, Sprite1 = 'heads:one',"
     " Message1 = 'good one', Vocal1 = 'vo/good1', Sprite2 = 'heads:two', Message2 = 'good two', Vocal2 = 'vo/good2' },"
     " [2] = { ID = 1001, TriggerProbability = 1, ShowType = 3, ShowTotalTime = 2, Sprite1 = 'heads:one',"
     " Message1 = 'failed', Sprite2 = 'heads:one', Message2 = 'failed' },"
     " [3] = { ID = 1001, TriggerProbability = 1, ShowType = 1, ShowTotalTime = 2, Sprite1 = 'heads:one',"
     " Message1 = 'perfect', Sprite2 = 'heads:one', Message2 = 'perfect' },"
     " [4] = { ID = 1001, TriggerProbability = 0.5, ShowType = 1, ShowTotalTime = 1, Sprite1 = 'heads:one',"
     " Message1 = 'half one', Sprite2 = 'heads', Message2 = 'half two' },"
     " [5] = { ID = 1001, TriggerProbability = 1, ShowType = 1, ShowTotalTime = 1, Sprite1 = '', Message1 = 'x',"
     " Sprite2 = '', Message2 = 'x' } } }"},
    {"soundeffectslibrary", "return { QTE_Tip = { ID = 'QTE_Tip', Audio = 'sounds/fx:QteTip' } }"},
    // Read by the panel base when it closes.
    {"maps", "return {}"},
    {"clickSoundConfig", "return {}"}};

JsonValue Comp(const std::string& type) { return JsonValue{{"type", type}}; }
// Builds one template node. A RectTransform goes in ahead of the given components, so a caller
// lists just what the node needs besides it. The arrays are taken by value, so the insertion does
// not change the caller's copy.
JsonValue Node(const std::string& name, JsonValue components = JsonValue::array(), JsonValue children = JsonValue::array(),
               bool active = true) {
  components.insert(components.begin(), Comp("engine.RectTransform"));
  JsonValue node = JsonValue::object();
  node["name"] = name;
  node["active"] = active;
  node["components"] = std::move(components);
  node["children"] = std::move(children);
  return node;
}
// A dialogue box with the two children the tests look up by path. In this template just the first
// splash box gets a ShakePoint, so special lines in the second box also have to run without one.
JsonValue Box(const std::string& name, bool shakePoint = false) {
  JsonValue children = JsonValue::array({Node("HeadIcon", JsonValue::array({Comp("engine.Image")})),
                                         Node("Description", JsonValue::array({Comp("engine.Text")}))});
  if (shakePoint) children.push_back(Node("ShakePoint"));
  return Node(name, JsonValue::array(), children);
}
// Wraps one child in a one-element array, because a node's children are a list even when there is
// a single one.
JsonValue Parent(const std::string& name, JsonValue child) {
  return Node(name, JsonValue::array(), JsonValue::array({std::move(child)}));
}
// One variant of the skill cut-in. The nesting gives the paths the tests search, such as
// MaskTop/MaskBottom/RoleNode/Role. It starts inactive, so a test that finds it active knows the
// panel turned it on.
JsonValue CutIn(const std::string& name) {
  const JsonValue image = JsonValue::array({Comp("engine.Image")});
  JsonValue bottom = Node("MaskBottom", JsonValue::array(),
                          JsonValue::array({Parent("RoleNode", Node("Role", image)),
                                            Parent("RoleAlphaNode", Node("RoleAlpha", image))}));
  return Node(name, JsonValue::array(),
              JsonValue::array({Parent("MaskTop", std::move(bottom)),
                                Parent("SkillNameNode", Node("Text", JsonValue::array({Comp("engine.Text")})))}),
              false);
}

// Fixture that packs small bundles, starts the managers and instantiates the panel from a template
// built in code. Tests drive it by stepping frames, then read the queues, the node tree, the
// recorded plays and the error log. Changed statics are saved here and put back in TearDown, as
// they outlive the fixture.
class DialogUITest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    IXLuaScriptBundle::TextAssets scripts = {{"LuaInit", Signed("")}, {"ui_DialogUI", Signed("return {}")}};
    for (const auto& [name, text] : kTables) scripts.emplace_back(std::string("luasettings_") + name, Signed(text));
    // The key and the opener are set before Instance() is called, so that a manager created by
    // that call finds both.
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    // The scripts are captured by value: the opener is a static that stays set after SetUp
    // returns, when the local list is gone. Each call builds a new in-memory bundle from that
    // copy.
    XLuaManager::BundleOpener = [scripts](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(scripts);
    };
    ASSERT_TRUE(XLuaManager::Instance());
    std::vector<engine::PackedBundle> bundles;
    // A table's "heads:one" corresponds to the path "heads/one" here. The plain path "heads" and
    // the model "none" have no bundle on purpose, for the missing-picture cases.
    for (const char* path : {"heads/one", "heads/two", "texture/frame1", "CardSkillShow/hero101", "icons/special101"})
      bundles.push_back(SpriteBundle(path));
    // The cut-in clips are packed as "cut101" and "cut102", since card 101's voice "vo:cut101" is
    // played by the part after the colon.
    for (const char* path : {"vo/good1", "vo/good2", "sounds/fx:QteTip", "cut101", "cut102", "vo/line1", "vo/line2", "vo/line3"})
      bundles.push_back(AudioBundle(path));
    Pack(bundles);
    ASSERT_TRUE(StartManager()->IsInitialized());
    UseTypeRegistryForTemplates();
    AudioManager::Create(BootTransform());
    Scheduler::Create(BootTransform());
    EventCenter::Instance();
    // The whole volume slot is copied, so TearDown can undo both replacements below with one
    // assignment.
    savedVolumes = AudioManager::Volumes();
    AudioManager::Volumes().soundVolume = [] { return 1.0f; };
    AudioManager::Volumes().musicVolume = [] { return 1.0f; };
    savedOnPlay = AudioManager::s_onPlay;
    // Uses unscaledTime so that plays can be compared with lines, which run on real time even when
    // timeScale is 0. The lambda holds `this`, so the hook must be taken out before the fixture is
    // destroyed.
    AudioManager::s_onPlay = [this](int32_t, const std::string& clip, auto, auto, auto) {
      plays.emplace_back(clip, E().Time().unscaledTime);
    };
    Step();
    dialog = MakePanel();
    ASSERT_TRUE(dialog);
    // The panel keeps a pointer to the fixture's generator, so reseeding or overriding `seeded`
    // inside a test changes the panel's next draws.
    dialog->random = &seeded;
    // Drops whatever start-up logged, so that Errors() in a test counts just what the test itself
    // caused.
    ClearLog();
  }
  void TearDown() override {
    AudioManager::s_onPlay = savedOnPlay;
    AudioManager::Volumes() = savedVolumes;
    // The pause test sets this to 0, and the clock should not reach the base TearDown stopped.
    E().Time().timeScale = 1;
    AssetsTest::TearDown();
  }

  // Packs a template whose SpriteRenderer points at a sprite beside it in the same bundle. The
  // sprite is named after the asset with "_sprite" added, so "heads/one" yields "one_sprite", the
  // name the tests compare.
  static engine::PackedBundle SpriteBundle(const std::string& path) {
    std::string bundle, asset;
    EXPECT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) << path;
    JsonValue root{{"name", asset},
                   {"components",
                    {{{"type", "engine.SpriteRenderer"},
                      {"fields", {{"sprite", {{"bundle", bundle}, {"asset", asset + "_sprite"}}}}}}}}};
    return Bundle(bundle, {},
                  {engine::PackedAsset::Template(asset, root), engine::PackedAsset::SpriteOf(asset + "_sprite", 20, 30)});
  }
  static engine::PackedBundle AudioBundle(const std::string& path) {
    std::string bundle, asset;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) << path;
    return Bundle(bundle, {}, {engine::PackedAsset::Audio(asset, 1)});
  }

  // Builds the panel's tree and instantiates it. The component's fields refer to nodes by name, so
  // a name in `fields` must match one of the children below. Returns null if the template does not
  // parse or nothing is created, which SetUp turns into a fatal failure.
  DialogUI* MakePanel() {
    const JsonValue fields = {{"dialogOne", {{"object", "One"}}},
                              {"splashDialog", {{"object", "Splash"}}},
                              {"splashDialog2", {{"object", "Splash2"}}},
                              {"narrationDialog", {{"object", "Narration"}}},
                              {"splashEffectDialog", {{"object", "CutIn"}}}};
    JsonValue narration = Box("Narration");
    // Box has no argument for this, so the flag is changed afterwards. Narration starts hidden,
    // and cut-scene mode has to show it.
    narration["active"] = false;
    JsonValue panel = Comp("DialogUI");
    panel["fields"] = fields;
    const JsonValue root =
        Node("DialogUI", JsonValue::array({panel}),
             JsonValue::array({Box("One"), Box("Splash", true), Box("Splash2"), narration,
                               Node("CutIn", JsonValue::array(),
                                    JsonValue::array({CutIn("UI_JiNengshifang"), CutIn("UI_JiNengshifang_Gorun")}),
                                    false)}));
    std::string error;
    auto tpl = engine::ObjectTemplate::FromJson("DialogUI", root.dump(), error);
    EXPECT_TRUE(tpl) << error;
    if (!tpl) return nullptr;
    engine::SceneObject* obj = engine::Instantiate(*tpl);
    return obj ? obj->GetComponent<DialogUI>() : nullptr;
  }
  engine::Transform* Find(const std::string& path) const { return dialog->GetTransform()->Find(path); }
  std::string Text(const std::string& path) const {
    engine::Transform* t = Find(path);
    auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // The recorded clips in the order they started, without their times. A name is the bundle path,
  // a colon and the asset, such as "vo/line1:line1".
  std::vector<std::string> Clips() const {
    std::vector<std::string> out;
    for (const auto& [clip, at] : plays) out.push_back(clip);
    return out;
  }
  // Steps frames of `dt` real seconds until `done` or `seconds` have passed; the real time then.
  float RunFor(float seconds, float dt = 0.01f) {
    // Adding 0.5 rounds to the nearest whole frame. Without it, a quotient such as 0.9 / 0.01 that
    // lands just under 90 would be cut to 89 frames.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    Step(frames, dt);
    return static_cast<float>(E().Time().unscaledTime);
  }
  // As the quick-time panel sends it: boxed as its enumeration.
  void Notify(int32_t grade) {
    EventCenter::Instance()->SendNotify(EEventKey::NotifyParkourQTE,
                                        {Value(static_cast<QuickTimeEventDefine::EQuickTimeEventResult>(grade))});
  }

  DialogUI* dialog = nullptr;
  engine::Random seeded{42};
  AudioManager::VolumeSlot savedVolumes;
  decltype(AudioManager::s_onPlay) savedOnPlay;
  std::vector<std::pair<std::string, double>> plays;
};

// Queues three lines at once and samples the panel each frame, noting when the text changes. The
// gaps between changes give each line's total time, and the recorded plays give each voice's
// delay.
TEST_F(DialogUITest, OrdinaryLinesRunOneAfterAnotherOnRealTimeWithTheirVoicesAfterTheSlideIn) {
  engine::Transform* box = Find("One");
  const engine::Vec3 origin = box->LocalPosition();
  const double start = E().Time().unscaledTime;
  // The durations are 0.5, 1 and 1.5 s. The first line starts inside its own call, which is why
  // two are left waiting below.
  for (int i = 1; i <= 3; ++i)
    dialog->SetDialogInfo(Type::DialogOne, nullptr, "line" + std::to_string(i), 0.5f * static_cast<float>(i),
                          "vo/line" + std::to_string(i), nullptr, false);
  ASSERT_TRUE(dialog->CurrentDialog(Queue::OneLine));
  EXPECT_EQ(dialog->CurrentDialog(Queue::OneLine)->action, DialogUI::DialogAction::SlideIn);
  EXPECT_EQ(dialog->QueuedCount(Queue::OneLine), 2);
  EXPECT_EQ(Text("One/Description"), "line1");

  // Watch which line shows, frame by frame, and when each one's voice started.
  std::vector<std::pair<std::string, double>> starts;
  std::string last;
  // 400 frames of 0.01 s make 4 s. The lines need 0.8 + 1.3 + 1.8 = 3.9 s plus a few frames
  // between them, so a longer line would also need more frames here.
  for (int frame = 0; frame < 400; ++frame) {
    const DialogUI::DialogInfo* line = dialog->CurrentDialog(Queue::OneLine);
    const std::string now = line ? line->description : "";
    // A change to "" is left out, so a gap between two lines does not count as a start.
    if (now != last && !now.empty()) starts.emplace_back(now, E().Time().unscaledTime - start);
    if (line && line->description == "line1" && line->action == DialogUI::DialogAction::Holding)
      EXPECT_NEAR(box->LocalPosition().x, origin.x + 1207, 1e-3) << "held where the slide ended";
    last = now;
    Step(1, 0.01f);
  }
  ASSERT_EQ(starts.size(), 3u);
  // Each line takes 0.2 + its duration + 0.1 s (and a frame to start the next one's tween).
  EXPECT_NEAR(starts[1].second - starts[0].second, 0.2 + 0.5 + 0.1, 0.035);
  EXPECT_NEAR(starts[2].second - starts[1].second, 0.2 + 1.0 + 0.1, 0.035);
  EXPECT_FALSE(dialog->CurrentDialog(Queue::OneLine)) << "all three have ended";
  EXPECT_EQ(Clips(), (std::vector<std::string>{"vo/line1:line1", "vo/line2:line2", "vo/line3:line3"}));
  // The plays hold absolute times and `starts` holds times since `start`, so both are subtracted
  // to get the delay within the line.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(plays[i].second - start - starts[i].second, 0.2, 0.025) << "voice " << i << " at the end of its slide-in";
  EXPECT_NEAR(box->LocalPosition().x, origin.x, 1e-3) << "the box is back at its origin";
  EXPECT_EQ(Text("One/Description"), "") << "an ended line leaves its box empty";
  auto* head = Find("One/HeadIcon")->Object()->GetComponent<engine::Image>();
  // With no picture to show, the head icon is made transparent, and its object stays in place.
  EXPECT_EQ(head->color.a, 0.0f);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Runs one ordinary and two splash lines together. The two splash lines share a queue, so the
// special one waits for the plain one although it uses another box.
TEST_F(DialogUITest, SplashLinesDropBesideTheOrdinaryLineAndSpecialOnesUseTheSecondBox) {
  const float h = dialog->uiHeight;
  EXPECT_EQ(Find("Splash")->LocalPosition(), (engine::Vec3{0, 1.5f * h, 0})) << "at rest above the screen";
  EXPECT_EQ(Find("Splash2")->LocalPosition(), (engine::Vec3{0, 1.5f * h, 0}));
  dialog->SetDialogInfo(Type::DialogOne, nullptr, "talk", 1, "", nullptr, false);
  dialog->SetDialogInfo(Type::SplashDialog, nullptr, "plain", 1, "", nullptr, false);
  dialog->SetDialogInfo(Type::SplashDialog, nullptr, "boom", 1, "", nullptr, true);
  // At 0.5 s the ordinary line is past its 0.2 s slide and inside its 1 s hold, while the first
  // splash line is down and its point is still shaking.
  RunFor(0.5f);
  ASSERT_TRUE(dialog->CurrentDialog(Queue::OneLine)) << "both queues run at once";
  EXPECT_EQ(dialog->CurrentDialog(Queue::OneLine)->action, DialogUI::DialogAction::Holding);
  ASSERT_TRUE(dialog->CurrentDialog(Queue::Splash));
  EXPECT_EQ(dialog->CurrentDialog(Queue::Splash)->description, "plain");
  EXPECT_NEAR(Find("Splash")->LocalPosition().y, 0, 1e-3) << "dropped by 1.5 screen heights";
  EXPECT_NE(Find("Splash/ShakePoint")->LocalPosition(), (engine::Vec3{})) << "the drop shakes the point";
  // At 1.6 s the plain line's 1 s has run out and the special one has finished its drop.
  RunFor(1.1f);
  ASSERT_TRUE(dialog->CurrentDialog(Queue::Splash));
  EXPECT_EQ(dialog->CurrentDialog(Queue::Splash)->description, "boom");
  EXPECT_NEAR(Find("Splash2")->LocalPosition().y, 0, 1e-3) << "the special line dropped into the second box";
  EXPECT_EQ(Find("Splash")->LocalPosition(), (engine::Vec3{0, 1.5f * h, 0}));
  EXPECT_EQ(Text("Splash2/Description"), "boom") << "each splash box shows its own line";
  EXPECT_EQ(Text("Splash/Description"), "");
  // At 2.2 s the shake begun by the first drop is over, and the point must be back at exactly
  // zero, with no remainder left.
  RunFor(0.6f);
  EXPECT_EQ(Find("Splash/ShakePoint")->LocalPosition(), (engine::Vec3{})) << "a finished shake returns";
}

TEST_F(DialogUITest, WithTheGamePausedLinesStillRunButTheCutInWaits) {
  E().Time().timeScale = 0;
  dialog->SetDialogInfo(Type::DialogOne, nullptr, "paused", 0.5f, "", nullptr, false);
  dialog->ShowSkillEffect(101, 7, true);
  EXPECT_TRUE(Find("CutIn")->Object()->ActiveSelf());
  // The line needs 0.8 s, so 0.9 s leaves a few frames to spare.
  RunFor(0.9f);
  EXPECT_FALSE(dialog->CurrentDialog(Queue::OneLine)) << "0.2 + 0.5 + 0.1 s of real time";
  // 4 s is longer than the cut-in's 3 s, so a cut-in counting real time would be gone by now.
  RunFor(4);
  EXPECT_TRUE(Find("CutIn")->Object()->ActiveSelf()) << "no game time has passed";
  E().Time().timeScale = 1;
  // 2.9 s of game time stops just short of the 3 s, and the 0.2 s that follow carry it past.
  // Together the two checks pin the length from both sides.
  RunFor(2.9f, 0.02f);
  EXPECT_TRUE(Find("CutIn")->Object()->ActiveSelf());
  RunFor(0.2f, 0.02f);
  EXPECT_FALSE(Find("CutIn")->Object()->ActiveSelf());
}

// Hides the splash boxes while one line is held and another waits, with an ordinary line running
// beside them that must not be disturbed.
TEST_F(DialogUITest, HideSplashPanelDuringAHoldRestsTheBoxesAndForgetsTheSplashQueue) {
  const float h = dialog->uiHeight;
  dialog->SetDialogInfo(Type::DialogOne, nullptr, "talk", 1, "", nullptr, false);
  dialog->SetDialogInfo(Type::SplashDialog, nullptr, "first", 2, "", nullptr, false);
  dialog->SetDialogInfo(Type::SplashDialog, nullptr, "second", 2, "", nullptr, false);
  // 0.4 s is after the drop and well inside the 2 s the line is held.
  RunFor(0.4f);
  ASSERT_EQ(dialog->CurrentDialog(Queue::Splash)->action, DialogUI::DialogAction::Holding);
  dialog->HideSplashPanel();
  EXPECT_EQ(Find("Splash")->LocalPosition(), (engine::Vec3{0, 1.5f * h, 0})) << "back at once";
  EXPECT_EQ(Find("Splash/ShakePoint")->LocalPosition(), (engine::Vec3{}));
  EXPECT_EQ(Text("Splash/Description"), "first") << "it keeps what it shows";
  EXPECT_FALSE(dialog->CurrentDialog(Queue::Splash));
  EXPECT_EQ(dialog->QueuedCount(Queue::Splash), 0);
  ASSERT_TRUE(dialog->CurrentDialog(Queue::OneLine));
  EXPECT_EQ(dialog->CurrentDialog(Queue::OneLine)->action, DialogUI::DialogAction::Holding);
  // Long enough for "first" to have run out and "second" to have dropped, had either stayed in the
  // queue. The ordinary line needs just 1.3 s in all.
  RunFor(3);
  EXPECT_EQ(Find("Splash")->LocalPosition(), (engine::Vec3{0, 1.5f * h, 0})) << "nothing drops later";
  EXPECT_FALSE(dialog->CurrentDialog(Queue::OneLine)) << "the ordinary line ran to its end";

  dialog->SetDialogInfo(Type::SplashDialog, nullptr, "again", 1, "", nullptr, false);
  RunFor(0.4f);
  EXPECT_NEAR(Find("Splash")->LocalPosition().y, 0, 1e-3) << "a new splash line drops from the rest position";
}

TEST_F(DialogUITest, CutSceneModeNestsAndShowsTheNarrationMeanwhile) {
  engine::Transform* narration = Find("Narration");
  // The mode is counted: true, true, false leaves 1, so it is still on. It ends when the count
  // comes down to 0.
  dialog->SetCutSceneMode(true);
  dialog->SetCutSceneMode(true);
  dialog->SetCutSceneMode(false);
  EXPECT_TRUE(dialog->m_cutSceneMode);
  EXPECT_TRUE(narration->Object()->ActiveSelf());
  dialog->SetCutSceneDialogInfo("long ago", nullptr);
  EXPECT_EQ(Text("Narration/Description"), "long ago");
  EXPECT_EQ(Find("Narration/HeadIcon")->Object()->GetComponent<engine::Image>()->color.a, 0.0f);
  Notify(1);
  // Card 101 and skill 7 both have rows and give a splash line outside this mode, so the missing
  // line is due to the mode and not to missing data.
  dialog->OnCastSkill(101, 7);
  EXPECT_TRUE(plays.empty()) << "no quick-time line nor its tip sound in cut-scene mode";
  EXPECT_FALSE(dialog->CurrentDialog(Queue::OneLine));
  EXPECT_FALSE(dialog->CurrentDialog(Queue::Splash)) << "nor a skill's splash line";
  dialog->SetCutSceneMode(false);
  EXPECT_FALSE(narration->Object()->ActiveSelf());
  // One false too many. If the count went to -1, the next true would bring it to 0 and the mode
  // would stay off.
  dialog->SetCutSceneMode(false);
  dialog->SetCutSceneMode(true);
  EXPECT_TRUE(dialog->m_cutSceneMode) << "extra false calls keep the count at 0";
}

// Sends each grade and looks for its line in both queues, since the failed row's ShowType of 3
// makes it a splash line while the others are ordinary.
TEST_F(DialogUITest, QuickTimeGradesGiveTheirLinesFollowedByTheTipSound) {
  struct Case {
    int32_t grade;
    const char* line;  // none for ""
  };
  // Grades are not row numbers: 1 shows row 1, 0 shows row 2 and 3 shows row 3. Grades 2 and -1
  // show no line but still play the tip.
  for (const Case& c : {Case{2, ""}, Case{1, "good"}, Case{0, "failed"}, Case{3, "perfect"}, Case{-1, ""}}) {
    // Closing empties both queues. Otherwise the line of the case before would still be the
    // current one, and the new line would wait behind it.
    dialog->CloseWindow();
    plays.clear();
    Notify(c.grade);
    const DialogUI::DialogInfo* ordinary = dialog->CurrentDialog(Queue::OneLine);
    const DialogUI::DialogInfo* splash = dialog->CurrentDialog(Queue::Splash);
    const std::string shown = ordinary ? ordinary->description : splash ? splash->description : "";
    // Compares a prefix, because grade 1 may draw "good one" or "good two". With an empty prefix
    // this passes for any text, so the next check is needed to tell that nothing was shown.
    EXPECT_EQ(shown.substr(0, std::string(c.line).size()), c.line) << "grade " << c.grade;
    EXPECT_EQ(shown.empty(), std::string(c.line).empty()) << "grade " << c.grade;
    ASSERT_FALSE(plays.empty());
    // No frame is stepped after Notify, so the line's own voice, due after its slide-in, has not
    // started and the tip was played within the call.
    EXPECT_EQ(plays.back().first, "sounds/fx:QteTip") << "grade " << c.grade;
  }
  dialog->CloseWindow();
  EventCenter::Instance()->SendNotify(EEventKey::NotifyParkourQTE, {Value(3)});  // a script's plain number
  ASSERT_TRUE(dialog->CurrentDialog(Queue::OneLine));
  EXPECT_EQ(dialog->CurrentDialog(Queue::OneLine)->description, "perfect");
  Notify(0);  // failed: a splash line with the frame mask
  const DialogUI::DialogInfo* failed = dialog->CurrentDialog(Queue::Splash);
  ASSERT_TRUE(failed);
  ASSERT_TRUE(failed->alphaMask);
  EXPECT_EQ(failed->alphaMask->Name(), "frame1_sprite");
  ASSERT_TRUE(failed->image);
  // Both variants of the failed row name the same picture, so the draw does not affect this check.
  EXPECT_EQ(failed->image->Name(), "one_sprite");
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Repeats one row with a fixed seed, then forces the draw to its upper end to test the limits of
// the probability.
TEST_F(DialogUITest, TableLinesAreDrawnByTheInjectedGenerator) {
  // The same seed gives the same draws: the half-probability row and its variants repeat.
  auto drawn = [&](uint64_t seed) {
    seeded.Seed(seed);
    std::string out;
    for (int i = 0; i < 12; ++i) {
      dialog->CloseWindow();
      dialog->ShowDialogWithDataBase({1001, 4});
      const DialogUI::DialogInfo* line = dialog->CurrentDialog(Queue::OneLine);
      // One character for each try: '-' for no line, '1' or '2' for the variant shown. The result
      // can then be compared as a single string.
      out += !line ? '-' : line->description == "half one" ? '1' : '2';
      if (line && line->description == "half one") EXPECT_TRUE(line->image);
      if (line && line->description == "half two") EXPECT_FALSE(line->image) << "'heads' has no sprite at 'heads/'";
    }
    return out;
  };
  const std::string first = drawn(7);
  EXPECT_EQ(drawn(7), first);
  // The sequence must hold all three outcomes; equal strings with a single outcome would say
  // nothing about the draws being repeated.
  EXPECT_NE(first.find('-'), std::string::npos) << first;
  EXPECT_NE(first.find('1'), std::string::npos) << first;
  EXPECT_NE(first.find('2'), std::string::npos) << first;
  ClearLog();  // the loader's complaints about "heads/"

  // Each inclusive draw now gives 1, the top of the range. That is above the 0.5 of row 4, yet not
  // above the 1 of row 1, so that row still shows.
  seeded.inclusiveOverride = [] { return 1.0f; };
  dialog->CloseWindow();
  dialog->ShowDialogWithDataBase({1001, 4});
  EXPECT_FALSE(dialog->CurrentDialog(Queue::OneLine)) << "a draw above the probability shows nothing";
  dialog->ShowDialogWithDataBase({1001, 1});
  ASSERT_TRUE(dialog->CurrentDialog(Queue::OneLine)) << "a probability of 1 always shows";
  EXPECT_FLOAT_EQ(dialog->CurrentDialog(Queue::OneLine)->duration, 2);
  seeded.inclusiveOverride = nullptr;
  dialog->CloseWindow();
  // In turn: a row with empty sprites, a row missing under a known id, and an unknown id. None of
  // them may log an error, which is checked after the loop.
  for (const std::vector<int32_t>& ids : {std::vector<int32_t>{1001, 5}, {1001, 99}, {5, 1}}) {
    dialog->ShowDialogWithDataBase(ids);
    EXPECT_FALSE(dialog->CurrentDialog(Queue::OneLine)) << "an empty sprite or a missing row shows nothing";
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  dialog->ShowDialogWithDataBase({1001});
  EXPECT_EQ(Errors().size(), 1u) << "a single id is logged";
}

TEST_F(DialogUITest, TheCutInPlacesThePortraitsPlaysTheVoiceAndRestartsOnANewOne) {
  engine::Transform* hero = Find("CutIn/UI_JiNengshifang");
  engine::Transform* giant = Find("CutIn/UI_JiNengshifang_Gorun");
  // The last argument picks the variant: true shows UI_JiNengshifang, false the Gorun one, and the
  // other is hidden.
  dialog->ShowSkillEffect(101, 7, true);
  EXPECT_TRUE(Find("CutIn")->Object()->ActiveSelf());
  EXPECT_TRUE(hero->Object()->ActiveSelf());
  EXPECT_FALSE(giant->Object()->ActiveSelf());
  engine::Transform* role = hero->Find("MaskTop/MaskBottom/RoleNode/Role");
  engine::Transform* alpha = hero->Find("MaskTop/MaskBottom/RoleAlphaNode/RoleAlpha");
  // From "10,20,1.5": the first two numbers are the position and the third is the scale on all
  // axes.
  EXPECT_EQ(role->Object()->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vec2{10, 20}));
  EXPECT_EQ(role->LocalScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
  EXPECT_FALSE(alpha->Object()->ActiveSelf()) << "three numbers: no second portrait";
  auto* picture = role->Object()->GetComponent<engine::Image>();
  ASSERT_TRUE(picture->overrideSprite);
  EXPECT_EQ(picture->overrideSprite->Name(), "hero101_sprite");
  EXPECT_EQ(Text("CutIn/UI_JiNengshifang/SkillNameNode/Text"), "Big Slash");
  EXPECT_EQ(Clips(), (std::vector<std::string>{"cut101:cut101"})) << "the voice after ':'";

  RunFor(2, 0.02f);
  // Card 102 has six numbers, so "3,4,2" places the second portrait. Id 8 is in the states table
  // and not in skills, and the voice "cut102" has no colon and is played whole.
  dialog->ShowSkillEffect(102, 8, false);  // restarts the 3 s; a state's name
  EXPECT_TRUE(giant->Object()->ActiveSelf());
  EXPECT_FALSE(hero->Object()->ActiveSelf());
  engine::Transform* giantAlpha = giant->Find("MaskTop/MaskBottom/RoleAlphaNode/RoleAlpha");
  EXPECT_TRUE(giantAlpha->Object()->ActiveSelf());
  EXPECT_EQ(giantAlpha->Object()->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vec2{3, 4}));
  EXPECT_EQ(giantAlpha->LocalScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(Text("CutIn/UI_JiNengshifang_Gorun/SkillNameNode/Text"), "Stunned");
  RunFor(2, 0.02f);
  EXPECT_TRUE(Find("CutIn")->Object()->ActiveSelf()) << "4 s after the first, 2 s after the second";
  // 3.1 s after the second call, so the cut-in closes by the later start time.
  RunFor(1.1f, 0.02f);
  EXPECT_FALSE(Find("CutIn")->Object()->ActiveSelf());
  EXPECT_TRUE(Errors().empty()) << Errors().front();

  dialog->ShowSkillEffect(103, 99, true);  // no picture, no skill, a voice ending in ':'
  EXPECT_FALSE(hero->Find("MaskTop/MaskBottom/RoleNode/Role")->Object()->ActiveSelf()) << "no picture: hidden";
  EXPECT_EQ(Text("CutIn/UI_JiNengshifang/SkillNameNode/Text"), "Big Slash") << "left as it was";
  EXPECT_EQ(Clips().size(), 2u) << "nothing after ':' plays nothing";
  ASSERT_FALSE(Errors().empty());
  // Checks the last entry alone, so a complaint about the missing picture before it does not
  // matter.
  EXPECT_EQ(Errors().back(), "can not find this skill, ID:99");
}

// Covers ids without a row. A missing card is logged by both calls, while a missing skill in
// OnCastSkill gives no line and no error.
TEST_F(DialogUITest, ACardWithoutARowShowsNothingAndIsLogged) {
  dialog->ShowSkillEffect(555, 7, true);
  EXPECT_FALSE(Find("CutIn")->Object()->ActiveSelf());
  dialog->OnCastSkill(555, 7);
  EXPECT_FALSE(dialog->CurrentDialog(Queue::Splash));
  EXPECT_EQ(Errors().size(), 2u);
  for (const std::string& e : Errors()) EXPECT_NE(e.find("555"), std::string::npos) << e;

  ClearLog();
  dialog->OnCastSkill(101, 99);
  EXPECT_FALSE(dialog->CurrentDialog(Queue::Splash)) << "no skill row: nothing";
  dialog->OnCastSkill(101, 7);
  const DialogUI::DialogInfo* line = dialog->CurrentDialog(Queue::Splash);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->description, "Big Slash");
  EXPECT_TRUE(line->special);
  // A cast skill's line gets 0.5 s, its text from the skill row and its picture from the card's
  // SpecialIcon.
  EXPECT_FLOAT_EQ(line->duration, 0.5f);
  ASSERT_TRUE(line->image);
  EXPECT_EQ(line->image->Name(), "special101_sprite");
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Calls the panel from Lua to check that its methods, fields and nested enumeration are reachable,
// and that nil and plain tables convert to the arguments.
TEST_F(DialogUITest, ScriptsReachThePanel) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("dialog"), dialog);
  // The order matters: the splash line is added before HideSplashPanel, so the empty splash queue
  // at the end shows that the call worked. OnAttackEvent and TryTweenDialog are there just to run
  // without an error.
  auto got = env.DoString<Value>(R"(
      dialog:SetCutSceneMode(true)
      dialog:SetCutSceneDialogInfo("from a script", nil)
      dialog:SetCutSceneMode(false)
      dialog:ShowDialogWithDataBase({1001, 3})
      dialog:SetDialogInfo(yarv.DialogUI.DialogType.SplashDialog, nil, "drop", 1, "", nil, false)
      dialog:HideSplashPanel()
      dialog:OnAttackEvent({1, "x"})
      dialog:TryTweenDialog()
      return dialog.dialogOne ~= nil, dialog.splashEffectDialog ~= nil
  )", "dialog");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Get<bool>(), true);
  EXPECT_EQ(got[1].Get<bool>(), true);
  EXPECT_EQ(Text("Narration/Description"), "from a script");
  ASSERT_TRUE(dialog->CurrentDialog(Queue::OneLine));
  EXPECT_EQ(dialog->CurrentDialog(Queue::OneLine)->description, "perfect");
  EXPECT_FALSE(dialog->CurrentDialog(Queue::Splash));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(DialogUITest, CurveDataGivesItsCurvesValue) {
  // Each key is a pair of time and value, so the curve runs from 0 at time 0 to 2 at time 1.
  JsonValue curve = {{"keys", {{0, 0}, {1, 2}}}};
  JsonValue component = Comp("CurveData");
  component["fields"]["curve"] = curve;
  const JsonValue root = Node("Curve", JsonValue::array({component}));
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Curve", root.dump(), error);
  ASSERT_TRUE(tpl) << error;
  auto* data = engine::Instantiate(*tpl)->GetComponent<CurveData>();
  ASSERT_TRUE(data);
  EXPECT_FLOAT_EQ(data->GetValue(0), 0);
  EXPECT_FLOAT_EQ(data->GetValue(1), 2);
  // Between keys the value depends on how the curve interpolates, so it is compared with the
  // curve's own result and not with an assumed 1.
  EXPECT_EQ(data->GetValue(0.5f), data->curve.Evaluate(0.5f));
}

}  // namespace
}  // namespace yarv::testing
