// Reading a runner level of 200 actions and 100 monsters (about 300 KB of text, one space per level of indent) with
// each of the level's readers, and building its first paced pass (three actions and three
// monsters read into their components), against parsing the same text with the object-model
// JSON library alone. Each reader plus the pass should stay within 3x of the bare parse.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/SceneObject.h"
#include "runner/ParkourActions.h"
#include "runner/ParkourJson.h"
#include "runner/ParkourLevel.h"
#include "runner/ParkourSceneMonster.h"

namespace {

using engine::JsonValue;

// A transform as the level text stores it: a position of three numbers and a rotation of four.
// Braced pairs that start with a string become an object, while braced numbers become an array.
JsonValue Tran(float x, float y, float z) { return {{"pos", {x, y, z}}, {"ro", {0.0f, 0.7071068f, 0.0f, 0.7071068f}}}; }

// Generated once and fetched by the three benchmarks before their loops, so they all read the same
// text and its making is not timed.
const std::string& LevelText() {
  static const std::string text = [] {
    JsonValue actions = JsonValue::array();
    for (int i = 0; i < 200; ++i) {
      // The spacing is a sum of powers of two, so the positions are exact in a float; the last
      // action, 199, stands at 2462.625.
      const float x = 12.375f * i;
      JsonValue items = JsonValue::array();
      for (int k = 0; k < 1; ++k) items.push_back({{"type", k}, {"tran", Tran(x + k, 0.5f, 1.25f)}});
      // The flag is the text "1", not a number. The event type cycles through 1 to 4, so action 6
      // gets 1 + 6 % 4 = 3.
      JsonValue qte = {{"haveQte", "1"},
                       {"qte", {{"eventType", 1 + i % 4}, {"tran", Tran(x, 0, 0)}, {"startDistance", 50.5f}, {"perfectDistance", 25.25f},
                                {"faildDistance", 3.125f}, {"timeScale", 0.5f}, {"timeLimit", 3}, {"goodCount", 5},
                                {"clickCount", 10}, {"needDirection", 1}}}};
      // Odd entries are FlyAndAttack and even ones JumpObstacle, and the branch below adds the
      // fields that go with the type. FirstPass picks its component by the same parity instead of
      // reading the type, so the two places must change together.
      JsonValue a = {{"type", i % 2 ? "YarvGame.FlyAndAttack" : "YarvGame.JumpObstacle"},
                     {"base", {{"name", "Action_" + std::to_string(i)}, {"tran", Tran(x, 0, 0)}, {"baseQte", qte}, {"items", items}}}};
      if (i % 2) {
        a["isDown"] = true;
        a["attackDelay"] = 0.75f;
        a["attackParam"] = 1;
        a["firstMoveTarget"] = Tran(x - 5, 10, 0);
        a["bloodEffectPos"] = Tran(x, 2, 0);
      } else {
        a["jumpHighestPoint"] = Tran(x - 4, 6, 0);
        a["jumpEndPoint"] = Tran(x - 2, 0, 0);
        a["obstacle"] = Tran(x - 6, 0, 0);
        a["obstacle_Center"] = {0.0f, 1.5f, 0.0f};
        a["obstacle_size"] = {2.0f, 4.0f, 6.0f};
      }
      actions.push_back(std::move(a));
    }
    // All the monsters share one type, which lets FirstPass use a single component class for them.
    JsonValue monsters = JsonValue::array();
    for (int i = 0; i < 100; ++i)
      monsters.push_back({{"type", "ParkourSceneGorunMove"}, {"prefabName", "ParkourSceneGorunMove"},
                          {"base", {{"name", "Giant_" + std::to_string(i)}, {"tran", Tran(24.75f * i, 0, 20)}}},
                          {"target", Tran(24.75f * i, 0, 40)}, {"doType", i % 2}, {"speed", 1.5f}, {"radius", 10.5f}, {"newSize", 4.25f}});
    // The two arrays sit inside startPoint, next to its own position and rotation; FirstPass
    // follows the same path to reach them.
    JsonValue level = {{"parkourID", 1}, {"mapName", "map001"},
                       {"startPoint", {{"pos", {0, 0, 0}}, {"ro", {0, 0, 0, 1}}, {"Actions", actions}, {"Monsters", monsters}}},
                       {"sceneCamera", Tran(0, 9, -12)}, {"obstacles", {{"obstacles", JsonValue::array()}}}};
    // An indent of 1 puts the values on lines of their own. The parsers have to skip that white
    // space, so a compact dump would change both the size and the work measured.
    return level.dump(1);
  }();
  return text;
}

// The first paced pass: entries 0 to 2 of both arrays read into fresh components.
template <class J>
void FirstPass(engine::Engine& engine, const J& root) {
  using namespace yarv::ParkourJson;
  // The same code serves both document types, as Member and At accept either one. Their results
  // are dereferenced at once, which relies on LevelText writing these keys and at least three
  // entries in both arrays.
  const J& start = *Member(root, "startPoint");
  const J& actions = *Member(start, "Actions");
  const J& monsters = *Member(start, "Monsters");
  for (size_t i = 0; i < 3; ++i) {
    engine::SceneObject* a = engine.CreateObject("a");
    // The two component types have no common pointer type of their own, so one branch is cast to
    // the base and the other converts to it. Entries 0 and 2 become JumpObstacle, entry 1
    // FlyAndAttack.
    yarv::ParkourAction* action = i % 2 ? static_cast<yarv::ParkourAction*>(a->AddComponent<yarv::FlyAndAttack>())
                                        : a->AddComponent<yarv::JumpObstacle>();
    benchmark::DoNotOptimize(action->Deserialize(*At(actions, i)));
    engine::SceneObject* m = engine.CreateObject("m");
    benchmark::DoNotOptimize(m->AddComponent<yarv::ParkourSceneGorunMove>()->Deserialize(*At(monsters, i)));
    // Destroyed within the pass so that objects do not pile up in the engine, which outlives the
    // iterations; the cost of this is part of the figure.
    engine.DestroyImmediate(a);
    engine.DestroyImmediate(m);
  }
}

void BareParse(benchmark::State& state) {
  const std::string& text = LevelText();
  for (auto _ : state) {
    // The baseline includes freeing the parsed tree, since the value dies at the end of the
    // iteration.
    JsonValue j = JsonValue::parse(text);
    benchmark::DoNotOptimize(j);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

void ObjectModelReader(benchmark::State& state) {
  // One engine serves all iterations, so starting it is not timed; the level and the document are
  // made anew each time.
  engine::Engine engine;
  const std::string& text = LevelText();
  for (auto _ : state) {
    yarv::ParkourLevel level;
    JsonValue doc;
    std::string error;
    // Passing doc hands back the parsed tree, so FirstPass can read its entries without parsing
    // the text a second time.
    if (yarv::ParkourLevel::Parse(text, level, error, &doc) != yarv::ParkourLevel::ParseResult::Ok) state.SkipWithError("no level");
    FirstPass(engine, doc);
  }
}

// Differs from ObjectModelReader in the document type and the parse function alone, so a gap
// between the two figures comes from the reader and from access to its tree.
void NodeTreeReader(benchmark::State& state) {
  engine::Engine engine;
  const std::string& text = LevelText();
  for (auto _ : state) {
    yarv::ParkourLevel level;
    engine::JsonNode doc;
    std::string error;
    if (yarv::ParkourLevel::ParseNode(text, level, error, &doc) != yarv::ParkourLevel::ParseResult::Ok) state.SkipWithError("no level");
    FirstPass(engine, doc);
  }
}

}  // namespace

BENCHMARK(BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(ObjectModelReader)->Unit(benchmark::kMillisecond);
BENCHMARK(NodeTreeReader)->Unit(benchmark::kMillisecond);

// The names must match the functions registered above. If the bare parse took 2 ms, each reader
// could take 6 ms, first pass included.
YARV_BENCH_MAIN({{"ObjectModelReader", "BareParse", 3.0}, {"NodeTreeReader", "BareParse", 3.0}})
