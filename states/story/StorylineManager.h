#pragma once
// The story player of the game modes, created when the login state is left. It listens for game
// events on the event bus (map entry, battle start and end, task completion, map triggers),
// checks the play counter of the storyline's trigger type, plays at most one storyline at a time
// and chains storylines through their Next. Every playback posts EEventKey::Storyline_PlayStart
// [row]; a chain posts one EEventKey::Storyline_PlayEnd [row], for its last storyline. A trigger
// that arrives while a storyline plays is dropped. A stage stopped by the timeline
// (TimeLineController::StopAllTasks) ends its playback: the instance goes, the scene camera and
// the panels come back, the manager takes triggers again and EEventKey::Storyline_PlayEnd [row]
// is posted, so that nothing waiting on the storyline waits for ever; but no counter is raised
// and no Next plays. A stop while the stage still loads ends the playback the same way when the
// stage arrives: nothing is built, no panel is hidden, the scene camera stays on and the end
// event is posted.
//
// Play counters: one integer per trigger type in the engine's preference store, under the type's
// name ("EnterMap", ...), missing = 0, shared by every storyline of the type; raised and saved
// at every playback end.
//
// Actors travel on the bus as Value::Boxed(std::shared_ptr<CreatureList>).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "frame/Singleton.h"
#include "entity/Entity.h"
#include "states/story/StoryDefine.h"

namespace yarv {

class ActorTimeLineStage;

class StorylineManager : public Singleton<StorylineManager> {
 public:
  static constexpr std::string_view kTypeName = "StorylineManager";

  using Row = std::shared_ptr<DataBase::Storyline_LocalDataTable>;
  using CreatureList = std::vector<engine::Ref<Game::Creature>>;
  using Actors = std::shared_ptr<CreatureList>;
  using TriggerType = Game::Story::TriggerType;
  using EventType = Game::Story::EventType;
  using CachedEventData = Game::Story::CachedEventData;
  // Plays a story point and calls the callback once when it has ended.
  using StoryPointPlayer = std::function<void(int32_t id, std::function<void()> onEnd)>;

  // The story-point queue of the profile features (filled when they initialise). Empty: a
  // dialogue storyline logs once and ends at once.
  static StoryPointPlayer& CheckStoryPoint();
  // Tells a fight's result window whether a storyline is playing (none while no manager exists):
  // filled at start-up, before the first fight, and again by Initialize.
  static void FillFightSlot();

  // Registers the seven handlers, then prepares the storylines of trigger types 2 to 6 from the
  // tables as they are loaded now.
  void Initialize() override;
  // Removes the seven handlers.
  void Shutdown() override;

  bool IsPlaying() const { return m_isPlaying; }
  // Plays the storyline `storylineID` with the actors (none: null). Nothing while a storyline
  // plays or for an unknown id.
  void DoStoryline(int32_t storylineID, Actors actors);
  // Plays the movie as the content of the playing storyline; any movie end ends the playback.
  void PlayCG(const std::string& name);
  // Ends the playback of `row`: raises and saves its type's counter, then plays its Next or
  // posts the end event. Nothing for no row.
  void OnPlayEnd(const Row& row);
  // Whether `row` may play now: -1 always, 0 never, otherwise while its type's counter is below
  // the row's count. False for no row.
  [[nodiscard]] bool EventTriggerCountCheck(const Row& row) const;

  // The prepared storylines of a trigger type, in table order; null when it has none.
  [[nodiscard]] const std::vector<CachedEventData>* PreparedOf(TriggerType type) const;
  const Row& curPlayingStory() const { return m_curPlayingStory; }
  float fieldOfViewBeforeStageStart() const { return m_fieldOfViewBeforeStageStart; }

  int Priority() const override { return m_Priority; }
  void SetPriority(int v) { m_Priority = v; }
  int ShutDownPriority() const override { return m_ShutDownPriority; }
  void SetShutDownPriority(int v) { m_ShutDownPriority = v; }
  bool EnableUpdate() const override { return m_EnableUpdate; }
  void SetEnableUpdate(bool v) { m_EnableUpdate = v; }
  void ModuleUpdate(float, float) override {}
  void ModuleLateUpdate(float, float) override {}
  void ModuleFixedUpdate(float, float) override {}

 private:
  void OnTriggered(Values values);
  void OnEnterMap(Values values);
  void OnBattleStart(Values values);
  void OnBattleEnd(Values values);
  // TakeQuest storylines fire by no event: this handler is not registered.
  void OnTakeQuset(Values values);
  void OnCompleteQuest(Values values);
  void OnFightEnd_Victory(Values values);
  void OnFightEnd_Lose(Values values);
  void OnMovieEnd(Values values);

  // Offers every prepared storyline of the type whose detail row is a T, in order, to
  // DoStoryline when the count rule and the filter (if any) accept it.
  template <class T>
  void OnReceiveEvent(TriggerType type, const std::function<bool(CachedEventData*, T*)>& filter, const Actors& actors);
  void Prepare();
  void PlayDialog(const Row& row);
  void PlayStage(const Row& row, Actors actors);
  void OnStageLoaded(const Row& row, Actors actors, ActorTimeLineStage* stage);
  // The end of a stage's play, ended or stopped: its instance destroyed (at the end of the
  // frame); the scene camera on again with its field of view, the panels shown again.
  static void DestroyPlayed(const engine::Ref<ActorTimeLineStage>& played);
  void RestoreAfterStage();
  // A stage's playback stopped by the timeline: the manager free again and the end event posted,
  // without the counter or the Next of OnPlayEnd.
  void OnPlayStopped(const Row& row);
  void PlayChapter(const Row& row);
  // The row's EventParam as an integer; logs naming the storyline and answers false otherwise.
  bool IntegerParam(const Row& row, int32_t& out) const;

  std::map<TriggerType, std::vector<CachedEventData>> m_eventTriggerDatas;
  bool m_isPlaying = false;
  Row m_curPlayingStory;
  float m_fieldOfViewBeforeStageStart = 60;
  bool m_loggedNoStoryPoint = false;
  int m_Priority = 0;
  int m_ShutDownPriority = 0;
  bool m_EnableUpdate = false;
};

}  // namespace yarv
