// The ready scene on the real survival cache and hero cache: the first placement, the team-change
// re-arrangement with model reuse, the bundle release, the render layers and the idle variants.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "frame/CommonGlobal.h"
#include "engine/SceneObject.h"
#include "engine/lua/Lua.h"
#include "fightview/FightStage.h"
#include "frame/EventCenter.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "net/ProtocolIds.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingReadyScence.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/session/DungeonFixture.h"

namespace yarv::testing {
namespace {

using SurvivalTraining::ClientSurvivalTrainingData;
using YarvGame::SurvivalIdle;
using YarvGame::SurvivalTrainingReadyScence;

// Heroes 1 .. 8 have card index i and table id 1000 + i; their models are "Hero100<i>".
class SurvivalReadySceneTest : public DungeonTest {
 protected:
  // Builds Lua source for rows 1001 to 1009. For i = 4 the row is ID 1004, Name 'hero1004' and
  // ModelPath 'Hero1004', and ExtraBundles has to offer a model for that path.
  std::string CardsScript() const override {
    std::string rows = "return {";
    for (int i = 1; i <= 9; ++i) {
      const std::string id = std::to_string(1000 + i);
      rows += " [" + id + "] = { ID = " + id + ", Name = 'hero" + id + "', ModelPath = 'Hero" + id + "' },";
    }
    return rows + " }";
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    std::vector<engine::PackedBundle> out;
    for (int i = 1; i <= 9; ++i) {
      const std::string name = "Hero" + std::to_string(1000 + i);
      // The bundle name is lower case while the asset inside keeps the capital: ModelPath
      // 'Hero1004' is served by "actors/hero1004" holding "Hero1004". The tests compare
      // m_loadAssetBundleList with these lower-case names.
      out.push_back(AssetsTest::Bundle("actors/hero" + std::to_string(1000 + i), {},
                                       {engine::PackedAsset::Template(name, engine::JsonValue{{"name", name}})}));
    }
    return out;
  }
  void SetUp() override {
    DungeonTest::SetUp();
    StartAndLogin();
    std::vector<gorun::protobuf::CardInfo> cards;
    for (int i = 1; i <= 8; ++i) cards.push_back(CardRecord(i, 1000 + i));
    Push(S2CProtocol::S2C_GetCards, CardPage(cards));
    Push(S2CProtocol::S2C_GetCards, CardPage({}));
    // Card 8 is the last one pushed, so its presence shows that the page was taken in. A failed
    // ASSERT ends SetUp here, and gtest then skips the test body.
    ASSERT_TRUE(Cards()->GetCardByIndex(8));
    Team({});
    // Notes an animation as "stand:animation", for example "actorpos1:enter1". The stand is the
    // object that carries the relay in v[0], and "?" stands in when there is no relay.
    hotfix::Bind("FightStageAnimationReceive.PlayActor", [this](Values v) {
      auto relay = v.size() > 1 ? v[0].Get<FightStageAnimationReceive*>() : std::nullopt;
      const std::string stand = relay && *relay ? (*relay)->Object()->Name() : "?";
      played.push_back(stand + ":" + ToText(v[1]));
      return Value();
    });
  }
  void TearDown() override {
    // The bound functions capture this fixture or locals of a test by reference, so they have to
    // go before those objects do.
    hotfix::ClearAll();
    DungeonTest::TearDown();
  }
  // The prepared team: slot -> card index (the other slots empty).
  static void Team(const std::map<int, int>& slots) {
    auto& pos = *ClientSurvivalTrainingData::Instance()->STTeamPreparePosInfo;
    pos.clear();
    // Writes an entry for each slot 0 to 7, with -1 for a slot that the map leaves out. {{2, 3}}
    // gives (0,-1), (1,-1), (2,3), (3,-1) and so on up to (7,-1).
    for (int s = 0; s < 8; ++s) pos.emplace_back(s, slots.count(s) ? slots.at(s) : -1);
  }
  // The scene root with its eight stands and their "Actor" nodes, then the component.
  SurvivalTrainingReadyScence* MakeScene() {
    engine::SceneObject* root = E().CreateObject("map203");
    // Stands are numbered from 1 and slots from 0, so slot s belongs to "actorpos<s+1>". The
    // hierarchy is complete before the component is added.
    for (int i = 1; i <= 8; ++i) {
      engine::SceneObject* stand = E().CreateObject("actorpos" + std::to_string(i));
      stand->GetTransform()->SetParent(root->GetTransform(), false);
      E().CreateObject("Actor")->GetTransform()->SetParent(stand->GetTransform(), false);
    }
    auto* scene = root->AddComponent<SurvivalTrainingReadyScence>();
    // Entry i - 1 serves slot i - 1, so slot 2 enters with "enter3" and leaves with "leave3". The
    // list is filled before a frame runs, well ahead of the first placement.
    for (int i = 1; i <= 8; ++i)
      scene->posAnimation.push_back({"enter" + std::to_string(i), "leave" + std::to_string(i), "idle"});
    return scene;
  }
  void Frames(float seconds, float dt = 0.1f) {
    // The slack of 1e-4 absorbs the rounding of the summed steps: 0.7 s in steps of 0.1 s gives
    // seven frames, where a sum slightly under 0.7 would otherwise add an eighth.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  // The scene placed after its 0.5 s.
  SurvivalTrainingReadyScence* Placed(const std::map<int, int>& slots) {
    Team(slots);
    auto* scene = MakeScene();
    Frames(0.7f);
    // Drops the enter animations of the first placement, so a test sees just what its own changes
    // play.
    played.clear();
    return scene;
  }
  static engine::SceneObject* ModelAt(SurvivalTrainingReadyScence* s, int slot) { return s->heroes[slot].gameObject.get(); }
  static std::string StandOf(engine::SceneObject* model) {
    if (!model || !model->GetTransform()->Parent() || !model->GetTransform()->Parent()->Parent()) return "(none)";
    // Climbs two levels, from the model to its "Actor" node and on to the stand. A missing model
    // or parent yields "(none)", which fails a comparison instead of dereferencing null.
    return model->GetTransform()->Parent()->Parent()->Object()->Name();
  }
  void Change(const std::map<int, int>& slots) {
    // The notification carries no team, so the new positions must be stored before it is sent.
    Team(slots);
    EventCenter::Instance()->SendNotify(EEventKey::ChangeSurvivalTeamOnReadyScene);
  }

  // Entries from the PlayActor hook in call order, emptied by Placed.
  std::vector<std::string> played;
};

TEST_F(SurvivalReadySceneTest, TheFirstPlacementComesHalfASecondAfterTheStart) {
  Team({{0, 1}, {3, 4}});
  auto* scene = MakeScene();
  // Four frames of 0.1 s end before the 0.5 s are over, so the stands are still hidden and no
  // model exists.
  Frames(0.4f);
  for (const auto& stand : scene->positions) EXPECT_FALSE(stand->Object()->ActiveSelf());
  EXPECT_EQ(ModelAt(scene, 0), nullptr);
  // A frame past the 0.5 s: the clock the login leaves behind depends on how long the login
  // took, and at exactly 0.5 s float rounding falls on either side of the due time.
  Frames(0.3f);
  for (const auto& stand : scene->positions) EXPECT_TRUE(stand->Object()->ActiveSelf());
  ASSERT_NE(ModelAt(scene, 0), nullptr);
  ASSERT_NE(ModelAt(scene, 3), nullptr);
  EXPECT_EQ(StandOf(ModelAt(scene, 0)), "actorpos1");
  EXPECT_EQ(StandOf(ModelAt(scene, 3)), "actorpos4");
  EXPECT_EQ(ModelAt(scene, 3)->Name(), "hero1004");
  for (int slot : {1, 2, 4, 5, 6, 7}) EXPECT_EQ(ModelAt(scene, slot), nullptr) << slot;
  EXPECT_EQ(played, (std::vector<std::string>{"actorpos1:enter1", "actorpos4:enter4"}));
  EXPECT_EQ(scene->m_loadAssetBundleList, (std::vector<std::string>{"actors/hero1001", "actors/hero1004"}));
}

TEST_F(SurvivalReadySceneTest, ATeamChangeReusesModelsThatOnlyMoved) {
  // Swapping slots 2 and 5: both leave, and a second later both models change stands.
  auto* scene = Placed({{2, 3}, {5, 6}});
  // The raw pointers are kept to compare identity later: equal addresses after the swap mean the
  // same model objects were moved.
  engine::SceneObject* three = ModelAt(scene, 2);
  engine::SceneObject* six = ModelAt(scene, 5);
  Change({{2, 6}, {5, 3}});
  // The leave animations are already noted here although no frame has run since the change, so
  // they start within the notification itself.
  EXPECT_EQ(played, (std::vector<std::string>{"actorpos3:leave3", "actorpos6:leave6"}));
  Frames(0.9f);
  EXPECT_EQ(ModelAt(scene, 2), three) << "nothing moves before the second is over";
  // Brings the time since the change to 1.1 s, past the one second that the models wait.
  Frames(0.2f);
  EXPECT_EQ(ModelAt(scene, 2), six);
  EXPECT_EQ(ModelAt(scene, 5), three);
  EXPECT_EQ(StandOf(six), "actorpos3");
  EXPECT_EQ(StandOf(three), "actorpos6");
  EXPECT_EQ(scene->m_loadAssetBundleList.size(), 2u) << "no model loaded";
  EXPECT_EQ(played, (std::vector<std::string>{"actorpos3:leave3", "actorpos6:leave6", "actorpos3:enter3", "actorpos6:enter6"}));
}

TEST_F(SurvivalReadySceneTest, EmptiedSlotsDestroyTheirModelsAndSetAsideModelsAreReclaimed) {
  {  // Removing slot 1: it leaves, and its model is destroyed without an enter.
    auto* scene = Placed({{1, 2}});
    // A Ref reads as null once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::SceneObject> two(ModelAt(scene, 1));
    Change({});
    Frames(1.1f);
    EXPECT_EQ(two.get(), nullptr);
    EXPECT_EQ(played, (std::vector<std::string>{"actorpos2:leave2"}));
    // Put back: a new model.
    Change({{1, 2}});
    Frames(1.1f);
    ASSERT_NE(ModelAt(scene, 1), nullptr);
    EXPECT_EQ(StandOf(ModelAt(scene, 1)), "actorpos2");
    // Card 2 was loaded twice, at the first placement and after being put back. Destroying the
    // first model did not take its entry out of the list.
    EXPECT_EQ(scene->m_loadAssetBundleList.size(), 2u);
    // The scene is destroyed and given a frame before the next block builds its own "map203", so
    // that later team changes concern one scene.
    E().Destroy(scene->Object());
    Frame(0.1f);
  }
  {  // Slot 6 moves to slot 1 and is emptied: slot 1's old model is destroyed, slot 6's reused.
    auto* scene = Placed({{1, 2}, {6, 7}});
    engine::Ref<engine::SceneObject> two(ModelAt(scene, 1));
    engine::SceneObject* seven = ModelAt(scene, 6);
    Change({{1, 7}});
    Frames(1.1f);
    EXPECT_EQ(ModelAt(scene, 1), seven);
    EXPECT_EQ(StandOf(seven), "actorpos2");
    EXPECT_EQ(ModelAt(scene, 6), nullptr);
    EXPECT_EQ(two.get(), nullptr);
    // The two entries date from the first placement; the move of card 7 added none.
    EXPECT_EQ(scene->m_loadAssetBundleList.size(), 2u);
    E().Destroy(scene->Object());
    Frame(0.1f);
  }
  {  // Slot 0 moves to slot 4 while slot 0 gets a new hero: slot 4 reclaims the set-aside model.
    auto* scene = Placed({{0, 1}});
    engine::SceneObject* one = ModelAt(scene, 0);
    Change({{0, 3}, {4, 1}});
    Frames(1.1f);
    EXPECT_EQ(ModelAt(scene, 4), one);
    EXPECT_EQ(StandOf(one), "actorpos5");
    ASSERT_NE(ModelAt(scene, 0), nullptr);
    EXPECT_EQ(ModelAt(scene, 0)->Name(), "hero1003");
    // The list grew by hero1003 alone. A second hero1001 here would mean that slot 4 had loaded a
    // fresh model instead of taking the one set aside.
    EXPECT_EQ(scene->m_loadAssetBundleList, (std::vector<std::string>{"actors/hero1001", "actors/hero1003"}));
  }
}

TEST_F(SurvivalReadySceneTest, ASecondChangeWithinTheSecondRestartsTheOneRearrangement) {
  auto* scene = Placed({{2, 3}});
  int rearranged = 0;
  hotfix::Bind("SurvivalTrainingReadyScence.RealChangeAndPlayEnterAnimation", [&](Values) {
    ++rearranged;
    return Value();
  });
  Change({{2, 4}});
  // The second change comes 0.5 s after the first. The check at 1.2 s is past the first change's
  // second but just 0.7 s into the new wait, and at 1.7 s that wait has ended too.
  Frames(0.5f);
  Change({{2, 5}});
  Frames(0.7f);
  EXPECT_EQ(rearranged, 0) << "the first wait was stopped";
  Frames(0.5f);
  EXPECT_EQ(rearranged, 1);
  // Two more seconds show that the stopped wait does not run late and the finished one does not
  // repeat.
  Frames(2.0f);
  EXPECT_EQ(rearranged, 1);
  // The bound function refers to the local counter, so it is taken out while that local still
  // exists.
  hotfix::Clear("SurvivalTrainingReadyScence.RealChangeAndPlayEnterAnimation");
  (void)scene;
}

TEST_F(SurvivalReadySceneTest, BundlesAreReleasedOncePerModelWhenTheSceneGoes) {
  // Card 1 stands in two slots. Each needs its own model, so its bundle is listed twice and has to
  // be unloaded twice.
  auto* scene = Placed({{0, 1}, {1, 1}, {2, 2}});
  EXPECT_EQ(scene->m_loadAssetBundleList,
            (std::vector<std::string>{"actors/hero1001", "actors/hero1001", "actors/hero1002"}));
  // Layers: the models and what hangs below them.
  engine::SceneObject* child = E().CreateObject("part");
  child->GetTransform()->SetParent(ModelAt(scene, 0)->GetTransform(), false);
  // The child was attached after the placement, so a change of its layer shows that the whole tree
  // under the model is walked at the time of the call.
  scene->HideAllHero();
  EXPECT_EQ(child->Layer(), CommonGlobal::NameToLayer("StealthCharacter"));
  scene->ShowAllHero();
  EXPECT_EQ(child->Layer(), CommonGlobal::NameToLayer("Character"));
  EXPECT_EQ(ModelAt(scene, 2)->Layer(), CommonGlobal::NameToLayer("Character"));

  std::vector<std::string> released;
  hotfix::Bind("ResourceLoadManager.UnloadBundle", [&](Values v) {
    released.push_back(ToText(v.back()));
    return Value();
  });
  // One frame follows the destruction before the released names are read.
  E().Destroy(scene->Object());
  Frame(0.1f);
  EXPECT_EQ(released, (std::vector<std::string>{"actors/hero1001", "actors/hero1001", "actors/hero1002"}));
}

TEST_F(SurvivalReadySceneTest, TheIdleVariantPlaysOnItsStandsFrames) {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorLayer layer;
  layer.name = "Base";
  for (const char* name : {"survival_Idle2", "survival_Idle3", "survival_Idle3_F", "survival_Idle2_F"}) {
    engine::AnimatorState state;
    state.name = name;
    state.nameHash = engine::StringToHash(name);
    layer.states.push_back(state);
  }
  controller->layers.push_back(layer);
  auto* animator = E().CreateObject("stand")->AddComponent<engine::Animator>();
  animator->SetController(controller);
  SurvivalIdle idle;
  struct Case {
    const char* state;
    int64_t frame;
    bool variant;
  };
  // The cases fit an interval of 600 frames for Idle3 and 510 for Idle2: 1200 is 2 x 600 and 1020
  // is 2 x 510, while 601 is a multiple of neither. Frame 510 leaves Idle3 alone, so the interval
  // depends on the state.
  const Case cases[] = {{"survival_Idle3", 600, true},  {"survival_Idle3", 1200, true}, {"survival_Idle3", 601, false},
                        {"survival_Idle3", 510, false}, {"survival_Idle2", 600, false}, {"survival_Idle2", 1020, true}};
  for (const Case& c : cases) {
    animator->Play(c.state);
    // An update of zero seconds makes the state from Play current without advancing time. The same
    // is done after OnStateUpdate, before the result is read.
    animator->Update(0);
    E().Time().frameCount = c.frame;
    idle.OnStateUpdate(*animator, animator->GetCurrentAnimatorStateInfo(0), 0);
    animator->Update(0);
    const std::string variant = std::string(c.state) + "_F";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName(variant), c.variant) << c.state << " at " << c.frame;
  }
  // 420 for 1 and 1050 for 8 lie seven steps of 90 apart, in line with 510 for 2 and 600 for 3 in
  // the cases above.
  EXPECT_EQ(SurvivalIdle::Interval(1), 420);
  EXPECT_EQ(SurvivalIdle::Interval(8), 1050);
}

TEST_F(SurvivalReadySceneTest, ScriptsHideShowAndRearrangeTheTeamAndReadTheStands) {
  auto* scene = Placed({{2, 3}, {5, 6}});
  engine::SceneObject* three = ModelAt(scene, 2);
  // Stores the team without sending the event; the re-arrangement is left to the script's own
  // onChange calls.
  Team({{2, 6}, {5, 3}});
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The scene arrives as the chunk's argument. Lua counts from 1, so stands[3] is posAnimation[2],
  // whose first two texts are "enter3" and "leave3".
  auto got = env.Load(R"(
      local scene = ...
      scene:HideAllHero()
      scene:onChange()
      scene:onChange()  -- starts the one re-arrangement over
      local stands = scene.posAnimation
      return #stands, stands[3].enter, stands[3].goaway
  )", "ready").CallMulti<Value>(scene);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(ValueCast<int32_t>(got[0]), 8);
  EXPECT_EQ(ValueCast<std::string>(got[1]), "enter3");
  EXPECT_EQ(ValueCast<std::string>(got[2]), "leave3");
  EXPECT_EQ(three->Layer(), CommonGlobal::NameToLayer("StealthCharacter"));
  // Runs 1.1 s past the second onChange, so the one remaining wait has ended and the models have
  // swapped.
  Frames(1.1f);
  EXPECT_EQ(ModelAt(scene, 5), three);
  EXPECT_EQ(scene->m_loadAssetBundleList.size(), 2u) << "no model loaded";
}

}  // namespace
}  // namespace yarv::testing
