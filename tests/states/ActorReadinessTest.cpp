/*
 * Checks when a group of actor models counts as ready, and how animator state changes reach their
 * listeners. The readiness tests first use a loader whose answers the test gives by hand, which
 * fixes the order of arrivals, and then the real resource loader over packed bundles. Listeners
 * are added before names are requested, because the ready event can be raised inside the request
 * itself. The animator tests build a three-state controller from JSON and record the calls that
 * the dispatcher makes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "engine/Animation.h"
#include "engine/Asset.h"
#include "engine/SceneObject.h"
#include "frame/Scheduler.h"
#include "entity/AnimatorEventDispatcher.h"
#include "states/modes/ActorReadyPrfabe.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

// Loads answered by the test: at once for the names in `sync`, else when `Answer` is called.
class ScriptedReady : public ActorReadyPrfabe {
 public:
  std::vector<std::string> asked;
  std::set<std::string> sync;
  std::map<std::string, LoadCallback> pending;
  engine::AnyRef result;

  // The callback is moved out and its entry erased before it runs, so a callback that requests
  // more models can safely change the map. A name that was not asked for, or was already answered,
  // makes at() throw.
  void Answer(const std::string& name, engine::AnyRef loaded) {
    LoadCallback done = std::move(pending.at(name));
    pending.erase(name);
    done(loaded);
  }

 protected:
  // Records each request in order. Names in the sync set are answered inside the call with the
  // shared result, which is an empty reference unless a test sets it.
  void LoadActorResource(const std::string& name, LoadCallback done) override {
    asked.push_back(name);
    if (sync.count(name))
      done(result);
    else
      pending[name] = std::move(done);
  }
};

class ActorReadyTest : public ClientTest {
 protected:
  // The recorded text also holds how many names had been asked for when the event was raised,
  // which exposes an event that comes too early.
  void Listen(ActorReadyPrfabe& ready) {
    ready.HandlerActorPrefabAllReady.Add(ActorReadyPrfabe::PHandlerActorPrefabAllReady::Lambda(
        [this, &ready](const std::string& group) { raised.push_back(group + " after " + std::to_string(Asked(ready))); }));
  }
  // Gives 0 for a loader that is not scripted, because the cast then yields null.
  static size_t Asked(ActorReadyPrfabe& ready) {
    auto* scripted = dynamic_cast<ScriptedReady*>(&ready);
    return scripted ? scripted->asked.size() : 0;
  }
  engine::AnyRef Model(const std::string& name) { return engine::Ref<engine::SceneObject>(E().CreateObject(name)); }

  std::vector<std::string> raised;
  ScriptedReady ready;
};

TEST_F(ActorReadyTest, AllArrivedRaisesOnceAfterTheLastAndAgainOnALaterArrival) {
  ready.group = "FightModule";
  Listen(ready);
  // The repeated "hero" is asked for once, so two answers complete the set. They arrive in the
  // reverse order, and the event waits for the second.
  ready.AddResource(std::vector<std::string>{"hero", "giant", "hero"});
  EXPECT_EQ(ready.asked, (std::vector<std::string>{"hero", "giant"}));
  ready.Answer("giant", Model("giant"));
  EXPECT_TRUE(raised.empty());
  ready.Answer("hero", engine::AnyRef());  // a failed load counts as arrived
  EXPECT_EQ(raised, (std::vector<std::string>{"FightModule after 2"}));
  // A single name can still be added after the set is complete, and its arrival raises the event a
  // second time.
  ready.AddResource(std::string("extra"));
  ready.Answer("extra", Model("extra"));
  EXPECT_EQ(raised.size(), 2u);
}

// The set-wise form works once per object: the second list is dropped whole, unlike the
// single-name form, which still adds.
TEST_F(ActorReadyTest, ASecondSetWiseRequestChangesNothing) {
  ready.AddResource(std::vector<std::string>{"hero"});
  ready.AddResource(std::vector<std::string>{"giant"});
  EXPECT_EQ(ready.asked, (std::vector<std::string>{"hero"}));
  EXPECT_EQ(ready.Count(), 1);
}

TEST_F(ActorReadyTest, SynchronousLoadsDoNotRaiseBeforeTheLastNameIsAsked) {
  ready.sync = {"hero", "giant"};
  Listen(ready);
  ready.AddResource(std::vector<std::string>{"hero", "giant"});
  // Both loads answer inside the request. Raising as soon as no load was open would have given
  // "default after 1". The group reads "default" because none was set.
  EXPECT_EQ(raised, (std::vector<std::string>{"default after 2"}));
}

// Readiness is kept under the requested name, so a path in the request or a "(Clone)" ending on
// the loaded object does not matter.
TEST_F(ActorReadyTest, ALoadedObjectWithAnotherNameMarksTheRequestedName) {
  ready.AddResource(std::vector<std::string>{"actors/hero01", "giant"});
  ready.Answer("actors/hero01", Model("hero01(Clone)"));
  EXPECT_TRUE(ready.IsReady("actors/hero01"));
  EXPECT_FALSE(ready.IsReady("giant"));
}

// With no names there is no arrival to raise the event, so the request has to do it, or a waiting
// caller would hang.
TEST_F(ActorReadyTest, AnEmptySetRaisesAtOnce) {
  Listen(ready);
  ready.AddResource(std::vector<std::string>{});
  EXPECT_EQ(raised, (std::vector<std::string>{"default after 0"}));
}

TEST_F(ActorReadyTest, AnAnswerAfterTheObjectIsGoneIsIgnored) {
  auto doomed = std::make_unique<ScriptedReady>();
  doomed->AddResource(std::vector<std::string>{"hero"});
  // The callback is taken out of the map first, as it would otherwise be destroyed together with
  // its owner and could not be called late.
  ActorReadyPrfabe::LoadCallback late = std::move(doomed->pending.at("hero"));
  doomed.reset();
  late(engine::AnyRef());  // must not touch the destroyed object
}

// Through the resource loader: every failure answers, so readiness comes.
class ActorReadyLoaderTest : public AssetsTest {
 protected:
  // Starts the loaders over the packed bundles and asks `ready` for `names`; the count of
  // all-ready events raised within ten frames.
  int AskAndStep(ActorReadyPrfabe& ready, const std::vector<std::string>& names) {
    EXPECT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    YarvGame::ResourceLoadManager::Instance();
    // Added before the request, so that an event raised within AddResource is counted too.
    ready.HandlerActorPrefabAllReady.Add(
        ActorReadyPrfabe::PHandlerActorPrefabAllReady::Lambda([this](const std::string&) { ++m_raised; }));
    ready.AddResource(names);
    // Stops at the first event, so 1 means ready within ten frames and 0 means that it did not
    // come.
    for (int i = 0; i < 10 && m_raised == 0; ++i) Step();
    return m_raised;
  }
  int m_raised = 0;
};

TEST_F(ActorReadyLoaderTest, MissingAssetsAndUnknownBundlesStillArrive) {
  Pack({Bundle("actors/hero", {}, {engine::PackedAsset::Template("hero", engine::JsonValue::object())}),
        Bundle("actors/ghost", {}, {engine::PackedAsset::Template("other", engine::JsonValue::object())})});
  ActorReadyPrfabe ready;
  // Models load from their own bundle of the actors category: "ghost" has no such asset, "nothere"
  // no bundle.
  EXPECT_EQ(AskAndStep(ready, {"hero", "ghost", "nothere"}), 1);
  EXPECT_TRUE(ready.IsReady("hero"));
  EXPECT_TRUE(ready.IsReady("ghost"));
  EXPECT_TRUE(ready.IsReady("nothere"));
  // The bundle "actors/ghost" exists but holds an asset of another name. That is logged as an
  // error and still counts as arrived.
  EXPECT_TRUE(ErrorLogged("Failed to Load Asset : [actors/ghost] to [ghost]"));
}

TEST_F(ActorReadyLoaderTest, AModelNameWithCapitalsFindsItsLowerCaseBundleAndLeavesNoInstance) {
  // The bundle name is in lower case while the asset inside keeps its capitals, so the lookup must
  // lower one and not the other.
  Pack({Bundle("actors/herolord", {}, {engine::PackedAsset::Template("HeroLord", engine::JsonValue::object())})});
  ActorReadyPrfabe ready;
  EXPECT_EQ(AskAndStep(ready, {"HeroLord"}), 1);
  EXPECT_TRUE(ready.IsReady("HeroLord"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  // Gives an instance that is waiting to be destroyed one frame to go before the scene is
  // searched.
  Step();
  EXPECT_EQ(E().Find("HeroLord"), nullptr);
}

// ---- animator events ----

const char* const kController = R"({
  "parameters": [],
  "layers": [{"name": "Base", "default": "idle",
    "states": [
      {"name": "idle", "clip": "idle", "length": 1, "wrap": "loop"},
      {"name": "attack", "clip": "attack", "length": 1, "wrap": "loop"},
      {"name": "hit", "clip": "hit", "length": 1, "wrap": "loop"}]}]})";

class AnimatorEventTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    std::string error;
    auto asset = engine::AssetTypes::Read(engine::AnimatorController::kTag, {"ctrl", kController}, error);
    auto controller = std::dynamic_pointer_cast<engine::AnimatorController>(asset);
    ASSERT_TRUE(controller) << error;
    engine::SceneObject* model = E().CreateObject("model");
    anim = model->AddComponent<engine::Animator>();
    anim->SetController(controller);
    auto behaviour = std::make_shared<AnimatorEventBehaviour>();
    // One behaviour object serves the three states, so the listeners must be told apart by the
    // state and not by the behaviour.
    for (const char* s : {"idle", "attack", "hit"}) anim->AddBehaviour(s, behaviour);
    dispatcher = model->AddComponent<AnimatorEventDispatcher>();
  }
  AnimatorEventDispatcher::EventDelegate Record(std::string what) {
    return AnimatorEventDispatcher::EventDelegate::Lambda(
        [this, what](const engine::AnimatorStateInfo&) { calls.push_back(what); });
  }
  // Update with zero time applies the state change and its callbacks without moving the clip
  // forward.
  void PlayNow(const char* state) {
    anim->Play(state);
    anim->Update(0);
  }

  engine::Animator* anim = nullptr;
  AnimatorEventDispatcher* dispatcher = nullptr;
  std::vector<std::string> calls;
};

TEST_F(AnimatorEventTest, OnlyTheEnteredStatesListenerIsCalled) {
  EXPECT_TRUE(dispatcher->ListenStateEnter(engine::StringToHash("attack"), Record("enter attack")));
  EXPECT_TRUE(dispatcher->ListenStateEnter(engine::StringToHash("hit"), Record("enter hit")));
  EXPECT_TRUE(dispatcher->ListenStateExit(engine::StringToHash("attack"), Record("exit attack")));
  PlayNow("attack");
  EXPECT_EQ(calls, (std::vector<std::string>{"enter attack"}));
  calls.clear();
  PlayNow("idle");  // nobody listens to idle's entry
  EXPECT_EQ(calls, (std::vector<std::string>{"exit attack"}));
}

// A state and a phase together take one listener. The refused one returns false and logs an error,
// and the first stays in place.
TEST_F(AnimatorEventTest, ASecondListenerForTheSameStateAndPhaseIsRefused) {
  const int32_t attack = engine::StringToHash("attack");
  EXPECT_TRUE(dispatcher->ListenStateUpdate(attack, Record("first")));
  EXPECT_FALSE(dispatcher->ListenStateUpdate(attack, Record("second")));
  EXPECT_EQ(Errors().size(), 1u);
  PlayNow("attack");
  // The looping clip is 1 s long, so after 0.1 s the state is still "attack" and its update
  // listener is called.
  anim->Update(0.1f);
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(calls.empty());
  for (const std::string& c : calls) EXPECT_EQ(c, "first");
}

}  // namespace
}  // namespace yarv::testing
