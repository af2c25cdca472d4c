/*
 * Turns game events into storyline playback. A handler reads the event's values and finds rows,
 * either by id or among those sorted by trigger type in Prepare; rows that pass the count rule go
 * to DoStoryline, which starts the dialogue, movie, stage or chapter. Playback normally finishes
 * in OnPlayEnd, which raises the counter and chains to Next, while a stopped stage finishes in
 * OnPlayStopped. m_isPlaying is the gate shared by all these paths: it is set in DoStoryline, and
 * a path that failed to clear it would block every later storyline.
 */
#include "states/story/StorylineManager.h"

#include <charconv>
#include <exception>
#include <utility>

#include "assets/MovieManager.h"
#include "assets/ResourceLoadManager.h"
#include "containers/InterHelper.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/Preferences.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/FightPerformance.h"
#include "fightview/SceneCamera.h"
#include "fightview/StageTemplateCheck.h"
#include "fightview/TimeLineController.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "states/story/ACGManager.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(StorylineManager);

namespace {

namespace IH = InternalModule::InterHelper;
using Handler = EventCenter::EventHandler;

// An integer text in the invariant form (optional sign, decimal digits, nothing else).
bool ParseInt(std::string_view text, int32_t& out) {
  // The whole text must be consumed: "12" is accepted, while "12x" and a number too large for
  // int32_t are refused. `out` may already be written when the answer is false, so callers must
  // not rely on it then.
  if (text.empty()) return false;
  auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// The row of a key, or null (also when the table holds no rows or its module cannot be loaded:
// the table logs that).
template <class Table>
typename Table::Row RowOf(int32_t key) {
  std::shared_ptr<typename Table::MapType> rows;
  try {
    rows = Table::Instance()->m_cachedDataTable;
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!rows) return nullptr;
  auto it = rows->find(key);
  return it == rows->end() ? nullptr : it->second;
}

int32_t CounterOf(Game::Story::TriggerType type) {
  // The key is the type's name, so BattleStart is counted under "BattleStart"; a type without a
  // name is counted under its decimal number.
  return engine::Engine::Current().Prefs().GetInt(Game::Story::TriggerTypeName(type), 0);
}

}  // namespace

StorylineManager::StoryPointPlayer& StorylineManager::CheckStoryPoint() {
  // A function-local static, so the slot exists from the first call, can be filled before a
  // manager is created and outlives it.
  static StoryPointPlayer slot;
  return slot;
}

// Each registration here needs its counterpart in Shutdown. The movie-end event is absent on
// purpose: PlayCG registers it for the length of one movie.
void StorylineManager::Initialize() {
  EventCenter* bus = EventCenter::Instance();
  bus->Register(EEventKey::Storyline_Triggered, Handler::Bind<&StorylineManager::OnTriggered>(this));
  bus->Register(EEventKey::GameState_OnEnterBattleMap, Handler::Bind<&StorylineManager::OnEnterMap>(this));
  bus->Register(EEventKey::Battle_Start, Handler::Bind<&StorylineManager::OnBattleStart>(this));
  bus->Register(EEventKey::Battle_End, Handler::Bind<&StorylineManager::OnBattleEnd>(this));
  bus->Register(EEventKey::OnFinishTask, Handler::Bind<&StorylineManager::OnCompleteQuest>(this));
  bus->Register(EEventKey::Fight_Result_Victory, Handler::Bind<&StorylineManager::OnFightEnd_Victory>(this));
  bus->Register(EEventKey::Fight_Result_Lose, Handler::Bind<&StorylineManager::OnFightEnd_Lose>(this));
  Prepare();
  FillFightSlot();
}

// The function put in the slot captures no manager. It looks the instance up at each call and
// tests Inited() first, so it can stay in place after the manager is gone.
void StorylineManager::FillFightSlot() {
  // A fight's result window waits for the playing storyline.
  FightPerformanceSlots::IsStorylinePlaying() = [] { return Inited() && Instance()->IsPlaying(); };
}

void StorylineManager::Shutdown() {
  // Nothing to remove once the bus itself is gone.
  if (!EventCenter::Inited() || EventCenter::Destroyed()) return;
  // Handlers are bound anew here, so event key and method must be the same pair as in Initialize
  // for the bus to find the registration.
  EventCenter* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::Storyline_Triggered, Handler::Bind<&StorylineManager::OnTriggered>(this));
  bus->UnRegister(EEventKey::GameState_OnEnterBattleMap, Handler::Bind<&StorylineManager::OnEnterMap>(this));
  bus->UnRegister(EEventKey::Battle_Start, Handler::Bind<&StorylineManager::OnBattleStart>(this));
  bus->UnRegister(EEventKey::Battle_End, Handler::Bind<&StorylineManager::OnBattleEnd>(this));
  bus->UnRegister(EEventKey::OnFinishTask, Handler::Bind<&StorylineManager::OnCompleteQuest>(this));
  bus->UnRegister(EEventKey::Fight_Result_Victory, Handler::Bind<&StorylineManager::OnFightEnd_Victory>(this));
  bus->UnRegister(EEventKey::Fight_Result_Lose, Handler::Bind<&StorylineManager::OnFightEnd_Lose>(this));
}

// Looks up each storyline's detail row once, so that event handling only walks a list. If the
// storyline table cannot be loaded the lists stay empty and events start nothing.
void StorylineManager::Prepare() {
  using namespace DataBase;
  std::shared_ptr<Storyline::MapType> rows;
  try {
    rows = Storyline::Instance()->m_cachedDataTable;
  } catch (const std::exception& e) {
    LogUtils::LogErrorFormat("StorylineManager: no storylines prepared: {0}", e.what());
    return;
  }
  if (!rows) return;
  for (const auto& [id, row] : *rows) {
    if (!row) continue;
    // The cast accepts any number from the table; values outside the handled types reach
    // `default`, whose `continue` moves on to the next row.
    const auto type = static_cast<TriggerType>(row->TriggerType);
    std::shared_ptr<Object> detail;
    switch (type) {
      case TriggerType::EnterMap: detail = RowOf<entermapstory>(row->TriggerTypeDetail); break;
      case TriggerType::BattleStart: detail = RowOf<battlestartstory>(row->TriggerTypeDetail); break;
      case TriggerType::BattleEnd: detail = RowOf<battleendstory>(row->TriggerTypeDetail); break;
      case TriggerType::TakeQuest: detail = RowOf<takequeststory>(row->TriggerTypeDetail); break;
      case TriggerType::CompleteQuest:
        detail = RowOf<completequeststory>(row->TriggerTypeDetail);
        break;
      default: continue;  // plays by id only
    }
    // A row whose detail is missing is left out of event handling, but it can still be reached by
    // id or through another row's Next.
    if (!detail) continue;
    m_eventTriggerDatas[type].push_back(
        CachedEventData{row, std::move(detail), type, static_cast<EventType>(row->EventType)});
  }
}

// An entry exists only for a type with at least one prepared row, so a list that is returned is
// not empty. The pointer refers into the manager's own map and must not be kept beyond the
// manager.
const std::vector<StorylineManager::CachedEventData>* StorylineManager::PreparedOf(TriggerType type) const {
  auto it = m_eventTriggerDatas.find(type);
  return it == m_eventTriggerDatas.end() ? nullptr : &it->second;
}

bool StorylineManager::EventTriggerCountCheck(const Row& row) const {
  if (!row) return false;
  // The two special values must be handled before the comparison: a counter of 0 is not below -1,
  // so "always" would otherwise never play.
  if (row->TriggerRepeatableCount == static_cast<int32_t>(Game::Story::TriggerCountDefine::Allways)) return true;
  if (row->TriggerRepeatableCount == static_cast<int32_t>(Game::Story::TriggerCountDefine::Never)) return false;
  // With a count of 2, the row may play at counters 0 and 1 and is refused at 2. Since the counter
  // belongs to the type, playing other rows of that type uses up the same allowance.
  return CounterOf(static_cast<TriggerType>(row->TriggerType)) < row->TriggerRepeatableCount;
}

template <class T>
void StorylineManager::OnReceiveEvent(TriggerType type, const std::function<bool(CachedEventData*, T*)>& filter,
                                      const Actors& actors) {
  auto it = m_eventTriggerDatas.find(type);
  if (it == m_eventTriggerDatas.end()) return;
  // The list is built once at creation and never changes, so the walk needs no copy.
  for (CachedEventData& entry : it->second) {
    CachedEventData::EventDataAccess<T>(&entry, [&](CachedEventData* data, T* detail) {
      // Checked for each entry during the walk, not once before it, because an earlier entry may
      // have ended within its DoStoryline call and raised the counter.
      if (!EventTriggerCountCheck(data->storyline)) return;
      if (filter && !filter(data, detail)) return;
      // The walk goes on after a start. While that storyline plays, DoStoryline turns later
      // entries away, so the first accepted one wins; if it has already ended within the call, a
      // later entry can play too.
      DoStoryline(data->storyline->ID, actors);
    });
  }
}

// ---- handlers ----

void StorylineManager::OnTriggered(Values values) {
  if (m_isPlaying) return;
  int32_t id = 0;
  Actors actors;
  IH::GetParamValue(values, 0, id);
  IH::GetParamValue(values, 1, actors);
  // An unknown id gives a null row, which the count check refuses. The row is looked up in the
  // storyline table itself, so types that Prepare leaves out can play this way.
  if (EventTriggerCountCheck(RowOf<DataBase::Storyline>(id))) DoStoryline(id, std::move(actors));
}

void StorylineManager::OnEnterMap(Values values) {
  if (m_isPlaying) return;
  std::string sceneName;
  Actors actors;
  IH::GetParamValue(values, 0, sceneName);
  IH::GetParamValue(values, 1, actors);
  // The match is made on the current dungeon id, not on the event's values, so
  // Global::curDungeonID must be up to date before the map-entry event is sent.
  const int32_t dungeon = Global::curDungeonID;
  OnReceiveEvent<DataBase::entermapstory_LocalDataTable>(
      TriggerType::EnterMap,
      [dungeon](CachedEventData*, DataBase::entermapstory_LocalDataTable* d) { return d->DungeonsID == dungeon; },
      actors);
}

void StorylineManager::OnBattleStart(Values values) {
  if (m_isPlaying) return;
  int32_t battleId = 0;
  Actors actors;
  IH::GetParamValue(values, 0, battleId);
  IH::GetParamValue(values, 1, actors);
  OnReceiveEvent<DataBase::battlestartstory_LocalDataTable>(
      TriggerType::BattleStart,
      [battleId](CachedEventData*, DataBase::battlestartstory_LocalDataTable* d) { return d && d->BattleID == battleId; },
      actors);
}

void StorylineManager::OnBattleEnd(Values values) {
  if (m_isPlaying) return;
  int32_t battleId = 0;
  bool result = true;
  int32_t starCount = 0;
  bool skip = false;
  Actors actors;
  IH::GetParamValue(values, 0, battleId);
  IH::GetParamValue(values, 1, result);
  IH::GetParamValue(values, 2, starCount);
  IH::GetParamValue(values, 3, skip);
  IH::GetParamValue(values, 4, actors);
  // A set skip flag suppresses every battle-end storyline for this event, whatever the battle and
  // result.
  if (skip) return;
  OnReceiveEvent<DataBase::battleendstory_LocalDataTable>(
      TriggerType::BattleEnd,
      [battleId, result](CachedEventData*, DataBase::battleendstory_LocalDataTable* d) {
        if (!d || d->BattleID != battleId) return false;
        const std::optional<bool> wanted = Game::Story::ParseTableBool(d->Result);
        // A Result that reads as neither true nor false places no condition on the outcome. With
        // "TRUE" the row plays after a victory only, with "false" after a defeat only.
        return !wanted || *wanted == result;
      },
      actors);
}

void StorylineManager::OnTakeQuset(Values) {}

void StorylineManager::OnCompleteQuest(Values values) {
  if (m_isPlaying) return;
  int32_t taskId = 0;
  // The task id is the second value. If it is missing or not an int32_t, 0 is used, which matches
  // only a detail row whose QuestID is 0.
  if (values.size() > 1) taskId = values[1].Get<int32_t>().value_or(0);
  OnReceiveEvent<DataBase::completequeststory_LocalDataTable>(
      TriggerType::CompleteQuest,
      [taskId](CachedEventData*, DataBase::completequeststory_LocalDataTable* d) { return d && d->QuestID == taskId; },
      nullptr);
}

// Translates the victory event into Battle_End, whose values are read by position: battle id,
// result, stars, skip. The incoming order differs, with the stars at index 1 and the flag at index
// 2.
void StorylineManager::OnFightEnd_Victory(Values values) {
  // Dungeon id and stars may come as any value: their text is read as an integer (0 otherwise).
  const auto asInt = [&](size_t i) {
    int32_t v = 0;
    // The reset matters because a failed parse may leave a partial number: "12x" could otherwise
    // pass as 12.
    if (i < values.size() && !ParseInt(ToText(values[i]), v)) v = 0;
    return v;
  };
  bool flag = false;
  IH::GetParamValue(values, 2, flag);
  EventCenter::Instance()->SendNotify(EEventKey::Battle_End, {Value(asInt(0)), Value(true), Value(asInt(1)), Value(flag)});
}

void StorylineManager::OnFightEnd_Lose(Values) {
  // Only id and result are sent; OnBattleEnd starts from 0 stars, no skip and no actors.
  EventCenter::Instance()->SendNotify(EEventKey::Battle_End, {Value(Global::curDungeonID), Value(false)});
}

// ---- playing ----

void StorylineManager::DoStoryline(int32_t storylineID, Actors actors) {
  if (m_isPlaying) return;
  Row row = RowOf<DataBase::Storyline>(storylineID);
  if (!row) return;
  // Set before the start event goes out, so a trigger sent by one of its listeners is dropped
  // instead of starting a second storyline.
  m_isPlaying = true;
  // OnMovieEnd receives no row and takes it from here. The local `row` keeps its own share, so the
  // row stays alive even if playback ends within this call and a Next replaces the member.
  m_curPlayingStory = row;
  EventCenter::Instance()->SendNotify(EEventKey::Storyline_PlayStart, {Value(row)});
  switch (static_cast<EventType>(row->EventType)) {
    case EventType::Dialog: PlayDialog(row); break;
    case EventType::CG: PlayCG(row->EventParam); break;
    case EventType::Stage: PlayStage(row, std::move(actors)); break;
    case EventType::Chapter: PlayChapter(row); break;
    // A row with an unknown event type still counts as played and still leads on to its Next.
    default: OnPlayEnd(row); break;
  }
}

bool StorylineManager::IntegerParam(const Row& row, int32_t& out) const {
  if (ParseInt(row->EventParam, out)) return true;
  LogUtils::LogErrorFormat("Storyline {0}: EventParam \"{1}\" is not an integer", row->ID, row->EventParam);
  return false;
}

void StorylineManager::PlayDialog(const Row& row) {
  int32_t point = 0;
  // A parameter that cannot be read ends the playback in the normal way, so the manager is freed
  // and the chain continues.
  if (!IntegerParam(row, point)) {
    OnPlayEnd(row);
    return;
  }
  StoryPointPlayer& player = CheckStoryPoint();
  if (!player) {
    if (!m_loggedNoStoryPoint) LogUtils::LogError("StorylineManager: no story-point player; dialogues end at once");
    m_loggedNoStoryPoint = true;
    OnPlayEnd(row);
    return;
  }
  // The callback holds its own share of the row, since a dialogue may end long after this call has
  // returned.
  player(point, [this, row] { OnPlayEnd(row); });
}

void StorylineManager::PlayCG(const std::string& name) {
  // Registered before the movie starts, so that an end reported during PlayMovie is not missed.
  EventCenter::Instance()->Register(EEventKey::CSE_MovieEnd, Handler::Bind<&StorylineManager::OnMovieEnd>(this));
  if (YarvGame::UIManager::Inited()) {
    if (engine::SceneObject* bg = YarvGame::UIManager::Instance()->m_blackBG.get()) bg->SetActive(true);
  }
  if (YarvGame::MovieManager* movies = YarvGame::MovieManager::Instance()) {
    movies->PlayMovie(name);
  } else {
    OnMovieEnd({});  // no player (shut down): nothing will end the movie
  }
}

void StorylineManager::OnMovieEnd(Values) {
  // Must come before OnPlayEnd: if Next is another movie, PlayCG registers this same handler
  // again, and removing it afterwards would leave that movie without an end.
  EventCenter::Instance()->UnRegister(EEventKey::CSE_MovieEnd, Handler::Bind<&StorylineManager::OnMovieEnd>(this));
  OnPlayEnd(m_curPlayingStory);
}

void StorylineManager::PlayStage(const Row& row, Actors actors) {
  // The template comes first and is checked, as a fight's stages are; only an accepted one is
  // built, and the built object is this play's alone.
  const std::string path = row->EventParam;
  // The count of stops is remembered so that the load callback can tell whether one happened in
  // between: 4 here and 5 there means this play was stopped.
  const uint64_t stopsBefore = TimeLineController::StopAllCount();
  YarvGame::ResourceLoadManager::Instance()->LoadResourceAsync(
      path,
      [this, row, path, stopsBefore, actors = std::move(actors)](engine::AnyRef loaded) mutable {
        // A stop while the stage loaded (a state left, a team battle's snapshot) ends the play as
        // a stop during it does, before anything is built or hidden.
        if (TimeLineController::StopAllCount() != stopsBefore) {
          if (Inited()) Instance()->OnPlayStopped(row);
          return;
        }
        ActorTimeLineStage* stage = nullptr;
        auto tpl = loaded.As<engine::ObjectTemplate>();
        // A template that is missing, of another type or refused leaves `stage` null, and
        // OnStageLoaded then ends the playback before touching camera or panels.
        if (tpl && StageTemplateAccepted(*tpl)) {
          if (auto obj = YarvGame::ResourceLoadManager::Instance()->LoadResource(path, true, "").As<engine::SceneObject>()) {
            stage = obj->GetComponent<ActorTimeLineStage>();
            if (!stage) {
              LogUtils::LogErrorFormat("Storyline {0}: \"{1}\" has no stage component", row->ID, path);
              // Without this the object just built would stay in the scene, as no later step knows
              // of it.
              obj->GetEngine().Destroy(obj.get());
            }
          }
        }
        OnStageLoaded(row, std::move(actors), stage);
      },
      "", false);
}

void StorylineManager::OnStageLoaded(const Row& row, Actors actors, ActorTimeLineStage* stage) {
  if (!stage) {
    OnPlayEnd(row);
    return;
  }
  // A stage started without actors, as by a Next or a finished quest, gets a list with one entry
  // taken from AutoGenCamera().
  if (!actors) {
    actors = std::make_shared<CreatureList>();
    actors->push_back(engine::Ref<Game::Creature>(ActorTimeLineStage::AutoGenCamera()));
  }
  SceneCamera* cam = SceneCamera::sceneCamera();
  if (cam) {
    cam->SetEnabled(false);
    if (auto* roll = cam->Object()->GetComponent<SceneCameraRollARound>()) roll->SetEnabled(false);
  }
  if (YarvGame::UIManager::Inited()) YarvGame::UIManager::Instance()->HideAllUI();
  // Saved for RestoreAfterStage. With no scene camera the earlier value stays, 60 at first.
  if (cam && cam->mCamera) m_fieldOfViewBeforeStageStart = cam->mCamera->fieldOfView;
  const std::vector<float> anchors = stage->playStartTimeAnchor;
  // Run with the stage as its argument, it picks the start position: 0.1 when the stage lists no
  // anchors, otherwise one anchor drawn at random. The anchors are captured by value, so the
  // closure does not depend on the stage's own list.
  stage->prologue = [anchors](ActorTimeLineStage* s) {
    if (anchors.empty()) {
      s->PlayBackToTime(0.1f);
    } else {
      s->PlayBackToTime(anchors[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int32_t>(anchors.size())))]);
    }
  };
  // Both callbacks hold this reference instead of a raw pointer, because the instance may already
  // be gone when they run; DestroyPlayed then does nothing.
  const engine::Ref<ActorTimeLineStage> played(stage);
  // A stop (the timeline's StopAllTasks when a state is left) ends the play: the scene comes back,
  // the manager is free again and the end event goes out, but nothing counts it and no Next plays.
  stage->stopCall = [played, row](ActorTimeLineStage*) {
    // Done before the Inited() test and through a static method, so the instance is removed even
    // when no manager is left.
    DestroyPlayed(played);
    // At shutdown the manager may be gone before the timeline stops what is left.
    if (!Inited()) return;
    StorylineManager* self = Instance();
    self->RestoreAfterStage();
    self->OnPlayStopped(row);
  };
  ActorTimeLineStage::PlayStage(stage, std::move(actors), [this, row, played](ActorTimeLineStage*) {
    DestroyPlayed(played);
    OnPlayEnd(row);
    RestoreAfterStage();
  });
}

void StorylineManager::DestroyPlayed(const engine::Ref<ActorTimeLineStage>& played) {
  // The played instance goes once its play is over (after the stage's own clean-up this frame).
  if (ActorTimeLineStage* s = played.get(); s && s->Object()) s->Object()->GetEngine().Destroy(s->Object());
}

void StorylineManager::RestoreAfterStage() {
  if (SceneCamera* c = SceneCamera::sceneCamera()) {
    c->SetEnabled(true);
    if (c->mCamera) c->mCamera->fieldOfView = m_fieldOfViewBeforeStageStart;
  }
  if (YarvGame::UIManager::Inited()) YarvGame::UIManager::Instance()->UnHideAllUI();
}

void StorylineManager::PlayChapter(const Row& row) {
  int32_t chapter = 0;
  // As with dialogues, an unreadable chapter number ends the playback at once.
  if (!IntegerParam(row, chapter)) {
    OnPlayEnd(row);
    return;
  }
  ACGManager::Instance()->StartChapter(chapter, [this, row] { OnPlayEnd(row); });
}

void StorylineManager::OnPlayStopped(const Row& row) {
  // Cleared before the event is sent, so that a listener can start another storyline from its
  // handler.
  m_isPlaying = false;
  // Whatever waits on the storyline (a fight's result window) goes on.
  EventCenter::Instance()->SendNotify(EEventKey::Storyline_PlayEnd, {Value(row)});
}

void StorylineManager::OnPlayEnd(const Row& row) {
  // PlayCG can be called with no storyline started; its movie end then arrives with a null row and
  // changes no counter.
  if (!row) return;
  auto& prefs = engine::Engine::Current().Prefs();
  const std::string key = Game::Story::TriggerTypeName(static_cast<TriggerType>(row->TriggerType));
  prefs.SetInt(key, prefs.GetInt(key, 0) + 1);
  prefs.Save();
  // Must be cleared before the chain below, since DoStoryline refuses to start while it is set.
  m_isPlaying = false;
  if (row->Next != -1) {
    Row next = RowOf<DataBase::Storyline>(row->Next);
    // Checked after the counter was raised, so a Next of the same trigger type sees the new value.
    // With a count of 1 and a counter that has just gone from 0 to 1 it is refused, and the end
    // event is posted for the current row.
    if (EventTriggerCountCheck(next)) {
      // `row` may refer to m_curPlayingStory, which this call overwrites, so it must not be read
      // afterwards.
      DoStoryline(row->Next, nullptr);
      return;
    }
  }
  EventCenter::Instance()->SendNotify(EEventKey::Storyline_PlayEnd, {Value(row)});
}

}  // namespace yarv
