#pragma once
// The scene player of a scripted runner stretch, on the map's "StartPoint". It keeps the level's
// actions in playing order (the head first) and its scene monsters, each a component on an
// object built from the template of bundle "parkouraction" named by the entry's "type" and put
// under the root "AutoPath".
//
// Per frame (OnFixedUpdate, called once per frame by the dungeon state while the stretch plays;
// the engine's own fixed-step call does nothing here): with `isStart`, actions and a live runner,
// a head that is not running is begun (Action) and the frame ends; a running head gets the
// runner's move (ActorPerformance::UpdateCall), its UpdateCall, then its CollisionDetection with
// the runner's move ray and distance. An ending head (HandlerActionEnd) records its grade in
// `eventResult` (first occurrence of each grade, value 1), leaves the list and its object goes
// 0.1 s later; with the list empty the runner stops. The next head begins on the next drive.
//
// Reading: Deserialize builds every entry at once; DeserializeAsyn is the paced read of a run-time
// load (entries 0, 1 and 2 at once, then one action and one monster per second of game time),
// run on the level builder. An entry that cannot be built (its template does not load, has no
// action or monster component, or the entry is malformed) is logged and left out. Once the read
// is complete and the list has run empty without a closing action, the step ParkourEnd is asked
// for (as a loss when no action was ever built), so a stretch always ends.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "fightview/QuickTimeEventDefine.h"
#include "runner/ParkourAction.h"
#include "runner/ParkourSceneMonster.h"
#include "states/modes/ParkourStretch.h"

namespace yarv {

class ParkourScene : public engine::Cloneable<ParkourScene, ParkourSceneBase> {
 public:
  static constexpr std::string_view kTypeName = "ParkourScene";
  static constexpr std::string_view kAutoPathName = "AutoPath";
  static constexpr std::string_view kActionBundle = "parkouraction";
  // Delay before an ended action's object (and, at the end, every remaining one) is destroyed.
  static constexpr float kDestroyDelay = 0.1f;
  // Entries built at once by the paced read, then one index per this many seconds of game time.
  static constexpr size_t kFirstPass = 3;
  static constexpr float kPacedInterval = 1.0f;

  std::vector<engine::Ref<ParkourAction>> actionList;
  std::vector<engine::Ref<ParkourSceneMonster>> monsterList;
  std::map<QuickTimeEventDefine::EQuickTimeEventResult, int32_t> eventResult;

  // {"pos", "ro", "Actions", "Monsters"}.
  engine::JsonValue Serialize();
  // Builds every entry now. False (nothing changed) when the scene object lacks "pos", "ro",
  // "Actions" or "Monsters".
  bool Deserialize(const engine::JsonValue& json);
  bool Deserialize(const engine::JsonNode& json);
  // The paced read of the scene object `json` inside `doc` (kept alive by the routine). Start it
  // with the routine scheduler: it builds the first kFirstPass indexes before Start returns.
  // `json` must have the four keys (ParkourLevel::Read checked them).
  engine::Routine DeserializeAsyn(std::shared_ptr<const engine::JsonNode> doc, const engine::JsonNode* json);
  // The paced read this scene player was given (an earlier one still going is stopped), stopped
  // by OnParkourEnd and by an immediate Deserialize.
  void SetPacedRead(engine::Routine read);
  // The level builder's first pass is over: from now on a complete read that leaves nothing to
  // play asks for the end.
  void FirstPassDone();
  // Whether every entry of the last read has been built (or left out).
  [[nodiscard]] bool ReadComplete() const { return m_readDone; }
  // The name used in this scene player's log lines for the level.
  std::string levelName;

  // A new instance of the template `typeName` of "parkouraction", or null after the error
  // "<typeName> load faild!". Engine-owned: keep a Ref.
  static engine::SceneObject* LoadActionPrefab(const std::string& typeName);
  // The same handed to `callback` (which may be empty); null after the same error.
  static void LoadActionPrefabAsync(const std::string& typeName, const std::function<void(engine::SceneObject*)>& callback);

  void OnFixedUpdate() override;
  // Stops the routines of this object and the paced read, destroys every action and monster
  // object 0.1 s later (the lists stay as they are), hides the runner and closes
  // "QuickTimeEventUI" and "ParkourUI" when the window manager exists.
  void OnParkourEnd() override;
  // `ended` (the head) ended: see the class comment. Another action than the head is ignored.
  void HandlerActionEnd(ParkourAction* ended);
  // Records the head's grade unless it is QTE_None or already recorded.
  void RecordQTEResult();
  // Asks for the step ParkourEnd once per level, and marks the stretch completed when the result
  // is still Win.
  void RequestEnd();
  [[nodiscard]] bool EndRequested() const { return m_endRequested; }

 private:
  template <class J>
  bool Begin(const J& json);
  template <class J>
  void BuildAction(const J& entry, size_t index);
  template <class J>
  void BuildMonster(const J& entry, size_t index);
  // The entry's template under "AutoPath" with its component C read from the entry; null, logged
  // under `at` and with the instance destroyed, when there is no type, template, C or good entry.
  template <class C, class J>
  C* BuildEntry(const J& entry, const std::string& at, const char* noComponent);
  template <class J>
  bool ReadAll(const J& json);
  void ReadFinished();
  // The runner behind `actor`, or null when it is none of the live runners or its object is
  // gone (`actor` itself is a plain pointer that the dungeon state sets).
  ActorPerformance* Runner();

  ActorPerformance* m_actorSeen = nullptr;
  engine::Ref<ActorPerformance> m_actorRef;
  engine::Ref<engine::Transform> m_autoPath;
  engine::Routine m_pacedRead;
  size_t m_actionsBuilt = 0;
  bool m_readDone = true;
  bool m_inFirstPass = false;
  bool m_endRequested = false;
};

}  // namespace yarv
