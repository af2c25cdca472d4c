// Script exposure of a runner stretch's level: the level builder, the scene player and its
// simulation, the checkpoints, items, obstacles and scene monsters, and the entry flight. The
// level's JSON travels as text: writers answer it, readers take it (object-model reader; the
// paced reads take the node-tree reader's parse of it).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/JsonNode.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "fightview/ActorPerformance.h"
#include "fightview/SceneCamera.h"
#include "core/LogUtils.h"
#include "frame/LuaValue.h"
#include "runner/ParkourAction.h"
#include "runner/ParkourItem.h"
#include "runner/ParkourJson.h"
#include "runner/ParkourMapBuild.h"
#include "runner/ParkourObstacles.h"
#include "runner/ParkourScene.h"
#include "runner/ParkourSceneMonster.h"
#include "runner/ParkourSimulation.h"
#include "runner/PrepareAction.h"
#include "runner/QTETrigger.h"
#include "ui/framework/UIBase.h"

namespace yarv {
namespace {

// An indent of -1 writes the text on one line, and non-ASCII characters stay as they are. The
// replace handler puts a substitute character in place of invalid UTF-8, where the default handler
// would throw out of a script's call because of one bad byte in a name.
std::string LevelText(const engine::JsonValue& j) { return j.dump(-1, ' ', false, engine::JsonValue::error_handler_t::replace); }

// The object-model parse of a script's text; a text that is no JSON is logged and answers none.
std::optional<engine::JsonValue> LevelParsed(const std::string& text, const char* who) {
  // With exceptions switched off, a syntax error comes back as a discarded value, so that state
  // has to be tested before the value is used.
  engine::JsonValue j = engine::JsonValue::parse(text, nullptr, false);
  if (j.is_discarded()) {
    LogUtils::LogError(std::string(who) + ": the text is no JSON");
    return std::nullopt;
  }
  return j;
}
// The node-tree parse of the same, for the paced reads.
std::shared_ptr<const engine::JsonNode> LevelParsedNode(const std::string& text, const char* who) {
  // The document is shared because a paced read goes on after the script's call has returned and
  // must keep it alive until then.
  auto doc = std::make_shared<engine::JsonNode>();
  std::string error;
  if (!engine::JsonNode::Parse(text, *doc, error)) {
    LogUtils::LogError(std::string(who) + ": the text is no JSON: " + error);
    return nullptr;
  }
  return doc;
}

// ParkourMapBuild
std::string MapSerialize(ParkourMapBuild& m) { return LevelText(m.Serialize()); }
// The script gets one boolean for two kinds of failure: a text that does not parse, which is
// logged by LevelParsed, and a parsed level whose result is BadShape or TooManyActions.
bool MapDeserialize(ParkourMapBuild& m, const std::string& text) {
  const auto j = LevelParsed(text, "ParkourMapBuild.Deserialize");
  return j && m.Deserialize(*j) == ParkourLevel::ParseResult::Ok;
}
// The null test comes before the move, so the builder is not called with an empty document. This
// function gives up its own reference and keeps nothing of the level.
bool MapDeserializeAsyn(ParkourMapBuild& m, const std::string& text) {
  auto doc = LevelParsedNode(text, "ParkourMapBuild.DeserializeAsyn");
  return doc && m.DeserializeAsyn(std::move(doc)) == ParkourLevel::ParseResult::Ok;
}
// A null transform still gives a complete text, with the default position and rotation.
std::string LevelSerializeTransform(engine::Transform* t) { return LevelText(ParkourJson::SerializeTransform(t)); }

// ParkourScene: its shared state lives in the states' base.
std::string SceneSerialize(ParkourScene& s) { return LevelText(s.Serialize()); }
bool SceneDeserialize(ParkourScene& s, const std::string& text) {
  const auto j = LevelParsed(text, "ParkourScene.Deserialize");
  return j && s.Deserialize(*j);
}
// Starts the paced read of a scene object on the scene player, as the level builder does.
bool SceneDeserializeAsyn(ParkourScene& s, const std::string& text) {
  auto doc = LevelParsedNode(text, "ParkourScene.DeserializeAsyn");
  // The engine that runs the routine is reached through the scene's object, so without one nothing
  // is started and the answer is false.
  if (!doc || !s.Object()) return false;
  // An empty routine goes in first, so the scene player is not left with the handle of an earlier
  // read while the new one is being started.
  s.SetPacedRead(engine::Routine());
  // The document is passed twice: the shared pointer keeps the tree alive for as long as the
  // routine runs, and the raw pointer names the node to read from, which here is the root. Passing
  // the raw pointer alone would leave the routine with a dangling tree once this function returns.
  engine::Routine read = s.Object()->GetEngine().Routines().Start(&s, s.DeserializeAsyn(doc, doc.get()));
  s.SetPacedRead(read);
  // Called once Start has returned and the scene player has its handle. The true that follows
  // means that the read was started, not that the scene is complete.
  s.FirstPassDone();
  return true;
}
// A member pointer to an inherited member has the base class in its type, even when written as
// &ParkourScene::isStart. These small functions take a ParkourScene instead, which gives the
// registration below the class it is made for.
FightResult SceneFightResult(const ParkourScene& s) { return s.FightResult; }
void SetSceneFightResult(ParkourScene& s, FightResult r) { s.FightResult = r; }
bool SceneIsStart(const ParkourScene& s) { return s.isStart; }
void SetSceneIsStart(ParkourScene& s, bool v) { s.isStart = v; }
ActorPerformance* SceneActor(const ParkourScene& s) { return s.actor; }
void SetSceneActor(ParkourScene& s, ActorPerformance* a) { s.actor = a; }
void SceneOnFixedUpdate(ParkourScene& s) { s.OnFixedUpdate(); }
void SceneOnParkourEnd(ParkourScene& s) { s.OnParkourEnd(); }

// QTETrigger, ParkourItem, ParkourObstacles, SceneCamera
std::string QteSerialize(QTETrigger& q) { return LevelText(q.Serialize()); }
bool QteDeserialize(QTETrigger& q, const std::string& text) {
  const auto j = LevelParsed(text, "QTETrigger.Deserialize");
  return j && q.Deserialize(*j);
}
std::string ItemSerialize(ParkourItem& i) { return LevelText(i.Serialize()); }
// On false the item keeps its type and placement: a text that is no JSON stops here, and
// ParkourItem::Read stores nothing until both parts were read.
bool ItemDeserialize(ParkourItem& i, const std::string& text) {
  const auto j = LevelParsed(text, "ParkourItem.Deserialize");
  return j && i.Deserialize(*j);
}
std::string ObstaclesSerialize(ParkourObstacles& o) { return LevelText(o.Serialize()); }
std::string LevelSerializeObstaclesInfo(engine::SceneObject* placed) { return LevelText(ParkourObstacles::SerializeObstaclesInfo(placed)); }
// One entry's text ({"name", "tran": {"pos", "ro"}}) placed under `root`; nil, logged, for a
// text that is no such entry.
engine::SceneObject* ObstaclesDeserializeInfo(ParkourObstacles& o, const std::string& text, engine::Transform* root) {
  const auto j = LevelParsed(text, "ParkourObstacles.DeserializeObjstacleInfo");
  if (!j) return nullptr;
  ParkourLevelObstacle entry;
  const auto* name = ParkourJson::Member(*j, "name");
  // The rules are those of the level reader, as both use Placement. A position of [0, "1.5", 0]
  // with a rotation of [0, 0, 0, 1] passes, because number texts are parsed, while a rotation of
  // [0, 0, 0, 0] is refused for its zero length. The name is tested first, so the pointer is good
  // when it is read below.
  if (!name || !name->is_string() || !ParkourJson::Placement(ParkourJson::Member(*j, "tran"), entry.pos, entry.ro)) {
    LogUtils::LogError("ParkourObstacles.DeserializeObjstacleInfo: the text is no obstacle entry with a name and a placement");
    return nullptr;
  }
  entry.name = name->get<std::string>();
  return o.DeserializeObjstacleInfo(entry, root);
}
// Gives the same "pos" and "ro" object that ParkourLevel reads under "sceneCamera", so the text
// can be placed there unchanged.
std::string CameraSerialize(SceneCamera& c) { return LevelText(ParkourJson::SerializeTransform(c.GetTransform())); }

// Scene monsters
std::string MonsterSerialize(ParkourSceneMonster& m) { return LevelText(m.Serialize()); }
bool MonsterDeserialize(ParkourSceneMonster& m, const std::string& text) {
  const auto j = LevelParsed(text, "ParkourSceneMonster.Deserialize");
  return j && m.Deserialize(*j);
}
std::string MonsterSerializeBase(ParkourSceneMonster& m) { return LevelText(m.SerializeBase()); }
// Logs under its own name, so a bad text can be traced to this call and not to Deserialize.
bool MonsterDeserializeBase(ParkourSceneMonster& m, const std::string& text) {
  const auto j = LevelParsed(text, "ParkourSceneMonster.DeserializeBase");
  return j && m.DeserializeBase(*j);
}

// Runs the entry flight on the object's routines.
void PreparePlay(PrepareAction& p) {
  // Play gives a routine, which has to be handed to the engine to run on over the frames. An
  // object is needed to reach that engine; without one the call does nothing. The script gets no
  // handle back, so it cannot wait for the flight through this call.
  if (p.Object()) p.Object()->GetEngine().Routines().Start(&p, p.Play());
}

// The constant exists for what its constructor does with the lambda; nothing else here uses its
// name. The quoted names are what scripts write, so a C++ member can be renamed freely while a
// changed text breaks the scripts that use it.
const engine::lua::Registration kParkourLevelExposed([] {
  // A free function bound as a method takes the object as its first parameter, so
  // MapDeserialize(m, text) is called from a script with the text alone. SerializeTransform is
  // static and needs no builder.
  lua::Class<ParkourMapBuild>("ParkourMapBuild")
      .Field<&ParkourMapBuild::parkourID>("parkourID")
      .Field<&ParkourMapBuild::mapName>("mapName")
      .Field<&ParkourMapBuild::startPoint>("startPoint")
      .Field<&ParkourMapBuild::sceneCamera>("sceneCamera")
      .Field<&ParkourMapBuild::obstacles>("obstacles")
      .Method<&MapSerialize>("Serialize")
      .Method<&MapDeserialize>("Deserialize")
      .Method<&MapDeserializeAsyn>("DeserializeAsyn")
      .Method<&ParkourMapBuild::LoadParkourMapRunTime>("LoadParkourMapRunTime")
      .Static<&LevelSerializeTransform>("SerializeTransform");
  // The two prefab loaders are static, so a script can call them without a scene. The three
  // properties go through the getter and setter pairs above, while the fields are reached directly
  // by member pointer.
  lua::Class<ParkourScene>("ParkourScene")
      .Field<&ParkourScene::actionList>("actionList")
      .Field<&ParkourScene::monsterList>("monsterList")
      .Field<&ParkourScene::eventResult>("eventResult")
      .Property<&SceneIsStart, &SetSceneIsStart>("isStart")
      .Property<&SceneActor, &SetSceneActor>("actor")
      .Property<&SceneFightResult, &SetSceneFightResult>("FightResult")
      .Method<&SceneSerialize>("Serialize")
      .Method<&SceneDeserialize>("Deserialize")
      .Method<&SceneDeserializeAsyn>("DeserializeAsyn")
      .Static<&ParkourScene::LoadActionPrefab>("LoadActionPrefab")
      .Static<&ParkourScene::LoadActionPrefabAsync>("LoadActionPrefabAsync")
      .Method<&SceneOnFixedUpdate>("OnFixedUpdate")
      .Method<&SceneOnParkourEnd>("OnParkourEnd")
      .Method<&ParkourScene::HandlerActionEnd>("HandlerActionEnd")
      .Method<&ParkourScene::RecordQTEResult>("RecordQTEResult");
  // This entry lists fields and no methods, so it lets a script look at the simulation's parts but
  // gives it no call to step the simulation.
  lua::Class<ParkourSimulation>("ParkourSimulation")
      .Field<&ParkourSimulation::_sceneCamera>("_sceneCamera")
      .Field<&ParkourSimulation::_ParkourBase>("_ParkourBase")
      .Field<&ParkourSimulation::_ParkourModle>("_ParkourModle")
      .Field<&ParkourSimulation::parkourScene>("parkourScene")
      .Field<&ParkourSimulation::GameInited>("GameInited")
      .Field<&ParkourSimulation::_quickTimeEventUI>("_quickTimeEventUI");
  // Only Serialize and Deserialize need wrappers here, to exchange text for JSON values; the other
  // methods are bound as the class declares them.
  lua::Class<QTETrigger>("QTETrigger")
      .Field<&QTETrigger::startDistance>("startDistance")
      .Field<&QTETrigger::perfectDistance>("perfectDistance")
      .Field<&QTETrigger::faildDistance>("faildDistance")
      .Field<&QTETrigger::timeScale>("timeScale")
      .Field<&QTETrigger::eventType>("eventType")
      .Field<&QTETrigger::timeLimit>("timeLimit")
      .Field<&QTETrigger::goodCount>("goodCount")
      .Field<&QTETrigger::clickCount>("clickCount")
      .Field<&QTETrigger::needDirection>("needDirection")
      .Field<&QTETrigger::effectPos>("effectPos")
      .Field<&QTETrigger::sceneEffectTime>("sceneEffectTime")
      .Field<&QTETrigger::actor>("actor")
      .Field<&QTETrigger::parkourAction>("parkourAction")
      .Field<&QTETrigger::setResult>("setResult")
      .Field<&QTETrigger::isRun>("isRun")
      .Field<&QTETrigger::isPlaying>("isPlaying")
      .Method<&QteSerialize>("Serialize")
      .Method<&QteDeserialize>("Deserialize")
      .Method<&QTETrigger::Action>("Action")
      .Method<&QTETrigger::CollisionDetection>("CollisionDetection")
      .Method<&QTETrigger::SetQuickTimeEventResult>("SetQuickTimeEventResult")
      .Method<&QTETrigger::Interactable>("Interactable")
      .Method<&QTETrigger::CalculateDistance>("CalculateDistance")
      .Method<&QTETrigger::Close>("Close");
  // Eating is not exposed here, but OnEat reads selfType at the moment of pickup, so a script's
  // change still counts: a gold item set to Sword beforehand gives 1500 instead of 100 to 499,
  // with the sword's effect.
  lua::Class<ParkourItem>("ParkourItem")
      .Field<&ParkourItem::selfType>("selfType")
      .Method<&ItemSerialize>("Serialize")
      .Method<&ItemDeserialize>("Deserialize");
  // Scripts must use the spelling DeserializeObjstacleInfo exactly as it stands; it matches the
  // C++ method and the log texts.
  lua::Class<ParkourObstacles>("ParkourObstacles")
      .Method<&ObstaclesSerialize>("Serialize")
      .Static<&LevelSerializeObstaclesInfo>("SerializeObstaclesInfo")
      .Method<&ObstaclesDeserializeInfo>("DeserializeObjstacleInfo");
  lua::Class<SceneCamera>("SceneCamera").Method<&CameraSerialize>("Serialize");
  lua::Class<ParkourSceneMonster>("ParkourSceneMonster")
      .Field<&ParkourSceneMonster::m_init>("m_init")
      .Field<&ParkourSceneMonster::prefabName>("prefabName")
      .Method<&ParkourSceneMonster::Init>("Init")
      .Method<&MonsterSerialize>("Serialize")
      .Method<&MonsterDeserialize>("Deserialize")
      .Method<&MonsterSerializeBase>("SerializeBase")
      .Method<&MonsterDeserializeBase>("DeserializeBase")
      .Method<&ParkourSceneMonster::OnPlayerEnter>("OnPlayerEnter");
  // Base links this class to the ParkourSceneMonster entry above, so Init and the text methods are
  // not listed again. Their wrappers take a ParkourSceneMonster reference, which a derived object
  // can bind to.
  lua::Class<ParkourSceneGorunMove>("ParkourSceneGorunMove")
      .Base<ParkourSceneMonster>()
      .Field<&ParkourSceneGorunMove::monster>("monster")
      .Field<&ParkourSceneGorunMove::doType>("doType")
      .Field<&ParkourSceneGorunMove::target>("target")
      .Field<&ParkourSceneGorunMove::speed>("speed")
      .Field<&ParkourSceneGorunMove::direction>("direction")
      .Field<&ParkourSceneGorunMove::startPoint>("startPoint")
      .Field<&ParkourSceneGorunMove::sphere>("sphere")
      .Field<&ParkourSceneGorunMove::oldSpeed>("oldSpeed")
      .Field<&ParkourSceneGorunMove::newSize>("newSize")
      .Method<&ParkourSceneGorunMove::StandUp>("StandUp")
      .Method<&ParkourSceneGorunMove::MoveTo>("MoveTo");
  // Registered without members: the type gets a name, and this entry offers nothing to read or
  // call on it.
  lua::Class<engine::AnimatorController>("AnimatorController");
  // Play is bound to PreparePlay because the member itself only yields the routine, and someone
  // has to start it.
  lua::Class<PrepareAction>("PrepareAction")
      .Field<&PrepareAction::orginPos>("orginPos")
      .Field<&PrepareAction::startPos>("startPos")
      .Field<&PrepareAction::career>("career")
      .Field<&PrepareAction::delayAction>("delayAction")
      .Field<&PrepareAction::anime>("anime")
      .Field<&PrepareAction::orginAnime>("orginAnime")
      .Method<&PreparePlay>("Play");
});

}  // namespace
}  // namespace yarv
