#include "app/SampleDungeon.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/BusWatch.h"
#include "app/HudWatch.h"
#include "app/RealTimeFrames.h"
#include "app/RunBudget.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "fightview/BattleUI.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "core/Text.h"
#include "hud/FightUI.h"
#include "panels/modes/StoryChapterUI.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/UIStoryChapter.h"
#include "modes/ClientDungeonData.h"
#include "modes/DungeonClient.h"
#include "runner/ParkourAction.h"
#include "runner/QTE.h"
#include "runner/QTETrigger.h"
#include "runner/QuickTimeEventUI.h"
#include "ui/UIManager.h"
#include "session/GameUpdate.h"
#include "states/YarvGameStates.h"
#include "tables/DungeonTables.h"

namespace yarv {

using YarvGame::UI::StoryChapterUI;

namespace {

// The frames stepped after the finish reply (or after the result event when no finish reply
// comes within kFramesForFinish), for what it sets off.
constexpr int kFramesAfterResult = 10;
constexpr int kFramesForFinish = 240;

std::string TypeName(const void* object, const std::type_info& type) {
  return object ? TypeRegistry::Of(type).shortName : std::string("none");
}

std::string MainStateName() {
  const auto& fsm = YarvFsm::MainFsm();
  auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state ? TypeName(state, typeid(*state)) : std::string("none");
}

// The game-run machine's current state, null outside the game-run state.
GameFramework::Fsm::FsmState<YarvGameRunState>* GameRunStateNow() {
  const auto& fsm = YarvFsm::GameRunFsm();
  return fsm ? fsm->CurrentState() : nullptr;
}

std::string IntsText(const std::vector<int32_t>& list) {
  std::string s = "[";
  for (size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + std::to_string(list[i]);
  return s + "]";
}

std::string ValuesText(Values values) {
  std::string s = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    const auto list = values[i].Get<std::vector<int32_t>>();  // the finish's old experience and levels
    s += (i ? ", " : "") + (list ? IntsText(*list) : ToText(values[i]));
  }
  return s + "]";
}

// How the player answers one quick-time event: at the moment its best grade asks for, or not at all.
enum class Answer { Best, None };

// The sample dungeons' scripted players: the answers to their quick-time events in order; events
// beyond the list (and every event of another dungeon) get the best answer. The giant catch of
// 1105 and 1106 hits when its first checkpoint goes unanswered; 1105 then struggles free with
// nine taps, 1106 lets the escape run out and is eaten.
std::vector<Answer> TapPlan(int32_t dungeonID) {
  switch (dungeonID) {
    case 1105: return {Answer::None, Answer::Best};
    case 1106: return {Answer::None, Answer::None};
    default: return {};
  }
}

// Injects the player's answer to the quick-time widget that waits on the open quick-time panel:
// a once-click tap at r 0.75, three quick taps, a tap every frame up to the ninth, a 200 px
// swipe in the asked direction; or nothing, as the plan says. One line per event.
class QuickTimeTapper {
 public:
  QuickTimeTapper(std::function<void(const std::string&)> out, std::vector<Answer> plan)
      : m_out(std::move(out)), m_plan(std::move(plan)) {}

  void Frame(engine::Engine& engine) {
    engine::Input& in = engine.Inputs();
    if (m_releaseAt) {  // the second half of a swipe
      in.SetPointer(*m_releaseAt);
      in.SetButton(0, false);
      m_releaseAt.reset();
      return;
    }
    QTE* w = Waiting();
    if (!w) return;
    QTETrigger* trigger = w->dataAndTrigger.get();
    if (m_widget.get() != w || m_trigger.get() != trigger) {  // a new event
      m_widget = w;
      m_trigger = trigger;
      m_answer = m_next < m_plan.size() ? m_plan[m_next] : Answer::Best;
      ++m_next;
      m_noted = false;
      if (m_answer == Answer::None) m_out("quick-time " + KindName(w) + Of(trigger) + ": left unanswered");
    }
    if (m_answer == Answer::None) return;
    if (auto* once = dynamic_cast<QTE_OnceClick*>(w)) {
      if (once->_TriggerQTEGuideTime >= 0 || once->_AccumilatedTime < 0.75f * once->_CurQTELife) return;
      Note("quick-time tap" + Of(trigger) + " at " + Fixed(once->_AccumilatedTime) + " s");
      Tap(in);
    } else if (auto* slide = dynamic_cast<QTE_FingerSlide*>(w)) {
      if (slide->_TriggerQTEGuideTime >= 0 || slide->_AccumilatedTime < 0.75f * slide->_CurQTELife) return;
      engine::Vec2 d{0, 0};
      switch (slide->needDirection) {
        case QuickTimeEventDefine::EDirection::Left: d = {-200, 0}; break;
        case QuickTimeEventDefine::EDirection::Forward: d = {0, 200}; break;
        case QuickTimeEventDefine::EDirection::Backward: d = {0, -200}; break;
        default: d = {200, 0}; break;
      }
      Note("quick-time swipe" + Of(trigger) + " at " + Fixed(slide->_AccumilatedTime) + " s");
      const engine::Vec2 from{640, 360};
      in.SetPointer(from);
      in.SetButton(0, true);
      m_releaseAt = engine::Vec2{from.x + d.x, from.y + d.y};
    } else {
      Note("quick-time taps" + Of(trigger));
      Tap(in);
    }
  }

 private:
  static QTE* Waiting() {
    auto* ui = YarvGame::UIManager::Inited() && !YarvGame::UIManager::Destroyed() ? YarvGame::UIManager::Instance() : nullptr;
    auto* panel = ui && ui->IsWinOpen("QuickTimeEventUI") ? dynamic_cast<QuickTimeEventUI*>(ui->GetExistsUI("QuickTimeEventUI")) : nullptr;
    QTE* w = panel ? panel->_CurQTE.get() : nullptr;
    if (!w || w->IsDestroyed() || !w->Object()->ActiveInHierarchy()) return nullptr;
    QTETrigger* trigger = w->dataAndTrigger.get();
    if (!trigger || !trigger->Interactable() || trigger->setResult) return nullptr;
    if (auto* once = dynamic_cast<QTE_OnceClick*>(w)) return once->_QTEActiveStatus ? w : nullptr;
    if (auto* slide = dynamic_cast<QTE_FingerSlide*>(w)) return slide->_QTEActiveStatus ? w : nullptr;
    if (auto* limit = dynamic_cast<QTE_TimeLimitClick*>(w)) return limit->_QTEActiveStatus ? w : nullptr;
    return w->isComplete ? nullptr : w;
  }
  static std::string KindName(QTE* w) {
    if (dynamic_cast<QTE_OnceClick*>(w)) return "once-click";
    if (dynamic_cast<QTE_FingerSlide*>(w)) return "swipe";
    if (dynamic_cast<QTE_TimeLimitClick*>(w)) return "time-limit taps";
    return "quick taps";
  }
  static std::string Of(QTETrigger* trigger) {
    ParkourAction* action = trigger ? trigger->parkourAction.get() : nullptr;
    return " of " + (action ? action->Object()->Name() : std::string("no action"));
  }
  static void Tap(engine::Input& in) {
    in.SetButton(0, true);
    in.SetButton(0, false);
  }
  static std::string Fixed(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
  }
  void Note(const std::string& line) {
    if (m_noted) return;
    m_noted = true;
    m_out(line);
  }

  std::function<void(const std::string&)> m_out;
  std::vector<Answer> m_plan;
  size_t m_next = 0;
  Answer m_answer = Answer::Best;
  std::optional<engine::Vec2> m_releaseAt;
  engine::Ref<QTE> m_widget;
  engine::Ref<QTETrigger> m_trigger;
  bool m_noted = false;
};

// True in the game-run state (whose main city serves the switch); else says why not.
bool InMainCity(const std::function<void(const std::string&)>& out) {
  if (MainStateName() == "YarvGameRunState" && GameRunStateNow()) return true;
  out("not entered: the main state is " + MainStateName() + ", not the game-run state");
  return false;
}

// The dungeon visit from its entry (`enter` asks for it, or gives false when it could not) to a
// few frames after the finish reply; true when the server accepted the finish (ok 0). A finish
// refused with another code is printed with it and, with `missed`, named there.
bool PlayDungeon(engine::Engine& engine, int32_t dungeonID, const std::function<void(const std::string&)>& out,
                 int maxFrames, const std::function<bool()>& enter, std::string* missed = nullptr) {
  auto* dungeons = DataBase::dungeons::Instance();
  const auto row = dungeons ? dungeons->GetData(dungeonID) : nullptr;
  if (row)
    out("entering dungeon " + std::to_string(dungeonID) + " \"" + row->Name + "\" (up to " + std::to_string(maxFrames) +
        " frames)");
  else
    out("entering dungeon " + std::to_string(dungeonID) + ", which has no dungeons row (up to " +
        std::to_string(maxFrames) + " frames)");

  std::optional<int> resultFrame;
  std::optional<int> finishFrame;
  std::optional<int32_t> refused;  // the finish reply's code when it was not 0
  int frame = 0;
  BusWatch bus;
  // The player's taps on the quick-time widgets: each widget that waits is answered as the
  // dungeon's plan says (by default in the moment its best grade asks for), and the grades the
  // panel shows are printed.
  QuickTimeTapper tapper(out, TapPlan(dungeonID));
  bus.On(EEventKey::NotifyParkourQTE, [&](Values v) {
    out("quick-time grade " + (v.empty() ? std::string("none") : ToText(v[0])));
  });
  // A fight's quick-time grades, as the quick-time layer announces them to the timeline.
  bus.On(EEventKey::BattleTimeLineEvent_PlayPerformance, [&](Values v) {
    YarvGame::UI::FightUI* panel = HudWatch::Panel();
    const auto* layer = panel ? dynamic_cast<const BattleUI*>(panel->qtePanel.get()) : nullptr;
    out("fight quick-time event " + (v.size() > 1 ? ToText(v[1]) : std::string("?")) + " graded " +
        (v.empty() ? std::string("none") : ToText(v[0])) +
        (layer && layer->isRegEvent ? " on the layer \"" + layer->Object()->Name() + "\" of \"" +
                                          std::string(::yarv::FightUI::kTypeName) + "\""
                                    : std::string(" with no quick-time layer on the fight panel")));
  });
  auto* cache = ClientDungeonData::Instance();
  bus.On(EEventKey::FightEvent_ChangeStepEvent, [&](Values v) { out("step request " + ValuesText(v)); });
  // The requests the chapter service sends for these keys (it handles them first).
  bus.On(EEventKey::RequireStartDungeon, [&](Values v) {
    std::vector<int32_t> cards;
    for (const auto& c : *cache->TeamCards())
      if (c) cards.push_back(c->Index);
    out("request start dungeon " + ValuesText(v) + " with the team's cards " + IntsText(cards));
  });
  for (EEventKey key : {EEventKey::Fight_Result_Victory, EEventKey::Fight_Result_Lose,
                        EEventKey::GuildDungeonFight_Result_Victory, EEventKey::GuildDungeonFight_Result_Lose})
    bus.On(key, [&, key](Values v) {
      out("result " + ToText(key) + " " + ValuesText(v));
      out("request finish dungeon " + std::to_string(cache->CurDungeonID) + " with the battle uuid \"" +
          Global::m_dungeonUUID + "\"");
      if (!resultFrame) resultFrame = frame;
    });
  bus.On(EEventKey::OnStartDungeon, [&](Values) { out("the server accepted the start"); });
  bus.On(EEventKey::OnFinishDungeon, [&](Values v) {
    out("finish " + ValuesText(v));
    out("stars " + std::to_string(cache->DungeonStarNum) + " of " +
        std::to_string(cache->DungeonStarConditionData ? cache->DungeonStarConditionData->size() : 0) +
        " conditions");
    for (const auto& r : cache->CurRewards)
      out(std::string("reward ") + (r.mIsFirst ? "first-clear " : "") + "type " + std::to_string(r.mReward.Type) +
          " value " + std::to_string(r.mReward.Value));
    if (!finishFrame) finishFrame = frame;
  });
  bus.On(EEventKey::BattleOverData, [&](Values v) { out("battle over " + ValuesText(v)); });
  // The replies as the client's dungeon share raised them.
  Client* client = GameUpdate::Inited() ? GameUpdate::Instance()->GetClient() : nullptr;
  auto startReply = engine::Delegate<int32_t, int32_t, int32_t, const Dungeon::StarConditionList&,
                                     std::shared_ptr<ClientCore::BattleData>>::
      Lambda([&](int32_t result, int32_t id, int32_t, const Dungeon::StarConditionList& conds,
                 std::shared_ptr<ClientCore::BattleData>) {
        out("reply start dungeon " + std::to_string(id) + ": result " + std::to_string(result) + ", battle uuid \"" +
            Global::m_dungeonUUID + "\", " + std::to_string(conds.size()) + " conditions");
      });
  auto finishReply =
      engine::Delegate<int32_t, bool, const std::string&, int32_t, std::shared_ptr<Dungeon::Settlement>,
                       const std::vector<Reward>&, const std::vector<Reward>&, int32_t, bool>::
          Lambda([&](int32_t ok, bool win, const std::string& uuid, int32_t star, std::shared_ptr<Dungeon::Settlement>,
                     const std::vector<Reward>& first, const std::vector<Reward>& fixed, int32_t id, bool firstFinish) {
            out("reply finish dungeon " + std::to_string(id) + ": ok " + std::to_string(ok) + ", win " +
                (win ? "true" : "false") + ", stars " + std::to_string(star) + ", uuid \"" + uuid + "\", first finish " +
                (firstFinish ? "true" : "false") + ", " + std::to_string(first.size()) + " first-clear and " +
                std::to_string(fixed.size()) + " fixed rewards");
            if (ok == 0) return;
            // A server result code: 0 is the only success; the visit ends on the refusal.
            refused = ok;
            out("the server refused the finish with code " + std::to_string(ok));
            if (!finishFrame) finishFrame = frame;
          });
  if (client) {
    DungeonEvents(*client).OnStartDungeon.Add(startReply);
    DungeonEvents(*client).OnFinishDungeon.Add(finishReply);
  }
  const OnLeave dropReplies([&] {
    if (!client) return;
    DungeonEvents(*client).OnStartDungeon.Remove(startReply);
    DungeonEvents(*client).OnFinishDungeon.Remove(finishReply);
  });

  auto* before = GameRunStateNow();
  std::string lastState = TypeName(before, typeid(*before));
  std::optional<FightStep> lastStep;
  const auto watch = [&] {
    auto* state = GameRunStateNow();
    const std::string name = state ? TypeName(state, typeid(*state)) : std::string("none");
    if (name != lastState) {
      out("game-run state " + lastState + " -> " + name);
      lastState = name;
      lastStep.reset();
    }
    auto* mode = dynamic_cast<GameRunState*>(state);
    if (!mode || name == "YarvMainCityGameState") return;
    if (lastStep != mode->CurrentStep()) {
      lastStep = mode->CurrentStep();
      out("step " + FightStepName(*lastStep));
    }
  };
  // The player's part: once a fight's resources are in, fight on auto and press the fight
  // panel's start button (the sample has no fight panel to press it on).
  std::optional<int> startFrame;
  // What the fight panel shows (its lines come indented for the whole-fight log).
  HudWatch hud([&](const std::string& line) { out(line.substr(line.find_first_not_of(' '))); });
  bus.On(EEventKey::Fight_NoticeResourceLoaded, [&](Values) {
    out("the fight is ready: auto fight on, start pressed in 10 frames");
    EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
    startFrame = frame + 10;
  });
  // The chapter service's way in: the formation step (the sample panel confirms at once, or
  // the start is asked at once for a dungeon without a fight area), the start request, and the
  // switch to the dungeon state on the server's answer.
  const bool entered = enter();
  watch();
  // Real time, as the login exchange steps: the link's ping age reads the engine's clock, and
  // the connector pings on the wall clock.
  RealTimeFrames pace(engine);
  for (; entered && frame < maxFrames; ++frame) {
    if (finishFrame && frame - *finishFrame >= kFramesAfterResult) break;
    if (resultFrame && !finishFrame && frame - *resultFrame >= kFramesForFinish) break;
    tapper.Frame(engine);
    const RealTimeFrames::Frame frameStep = pace.Begin();
    watch();
    hud.Frame(engine);
    if (startFrame && frame >= *startFrame) {
      startFrame.reset();
      EventCenter::Instance()->SendNotify(EEventKey::FightFromUI);
    }
  }
  if (!entered)
    out("not entered");
  else if (refused)
    out("stopped " + std::to_string(kFramesAfterResult) + " frames after the finish reply, which refused the finish "
        "with code " + std::to_string(*refused) + ": not played");
  else if (finishFrame)
    out("stopped " + std::to_string(kFramesAfterResult) + " frames after the finish reply");
  else if (resultFrame)
    out("stopped without the finish reply (S2C_FinishDungeon) " + std::to_string(kFramesForFinish) +
        " frames after the result event");
  else
    out("stopped at the frame limit without a result event");
  // Played only once the server accepted the finish: a result the server never confirmed, or
  // refused, is no outcome.
  if (refused && missed) *missed = "the dungeon's finish, refused by the server with code " + std::to_string(*refused);
  return finishFrame.has_value() && !refused;
}

}  // namespace

void CloseLeftFormation() {
  constexpr const char* kFormation = "FormationUI";
  YarvGame::UIManager* ui = YarvGame::UIManager::Inited() ? YarvGame::UIManager::Instance() : nullptr;
  if (ui && ui->IsWinOpen(kFormation)) ui->Close(kFormation);
}

bool LeaveDungeonResult(engine::Engine& engine, const std::function<void(const std::string&)>& out) {
  if (!dynamic_cast<YarvDungeonGameState*>(GameRunStateNow())) return true;
  out("leaving the dungeon result for the main city");
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI, {});
  RealTimeFrames pace(engine);
  const auto inCity = [] { return dynamic_cast<YarvMainCityGameState*>(GameRunStateNow()) != nullptr; };
  for (int i = 0; i < kFramesForFinish && RunBudget::Signal() == 0 && !inCity(); ++i) pace.Step();
  if (inCity()) return true;
  out("the main city was not reached");
  return false;
}

bool RunSampleDungeon(engine::Engine& engine, int32_t dungeonID, const std::function<void(const std::string&)>& print,
                      int maxFrames, std::string* missed) {
  const auto out = [&](const std::string& line) {
    print("dungeon: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  if (!InMainCity(out)) return false;
  return PlayDungeon(engine, dungeonID, out, maxFrames, [&] {
    CloseLeftFormation();
    out("formation for dungeon " + std::to_string(dungeonID));
    EventCenter::Instance()->SendNotify(EEventKey::RequireFroamation, {Value(dungeonID), Value("story")});
    return true;
  }, missed);
}

bool RunSampleStoryChapter(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("story chapter: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  if (!InMainCity(out)) return false;
  if (!LeaveDungeonResult(engine, out)) return false;
  RealTimeFrames pace(engine);
  int frame = 0;
  // A stop signal ends each wait at once.
  const auto until = [&](const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && frame < maxFrames && RunBudget::Signal() == 0 && !done(); ++i, ++frame) pace.Step();
    return done();
  };
  auto* ui = YarvGame::UIManager::Instance();
  // Opened as the hub's script opens it; the panel asks the chapter service for its stages.
  auto opened = std::make_shared<engine::Ref<UIBase>>();
  ui->GetAsync(std::string(StoryChapterUI::kWindowName), [opened](UIBase* p) { *opened = engine::Ref<UIBase>(p); },
               true, false, {});
  auto panel = [&] { return dynamic_cast<StoryChapterUI*>(opened->get()); };
  if (!until([&] { return panel() && !panel()->curDungeons.empty() && !panel()->MaskShown(); }, kFramesForFinish)) {
    out(panel() ? "the panel's stage list did not come" : "the panel did not open");
    return false;
  }
  StoryChapterUI* chapter = panel();
  UIStoryChapterScrollView* strip = chapter->ScrollView();
  const auto title = [&] {
    engine::Transform* t = chapter->GetTransform()->Find("chapterinfo/maintitle");
    auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
    engine::Transform* s = chapter->GetTransform()->Find("chapterinfo/subtitle");
    auto* sub = s ? s->Object()->GetComponent<engine::Text>() : nullptr;
    return "\"" + (text ? text->text : std::string()) + "\" " + (sub ? sub->text : std::string());
  };
  const auto stageAt = [&](int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < chapter->curDungeons.size() && chapter->curDungeons[i]
               ? chapter->curDungeons[i]->ID
               : 0;
  };
  const int32_t focus = chapter->stageindex;
  out(Format("the strip holds {0} of the chapter's {1} stages, focused on stage {2} ({3}, {4})",
             strip ? strip->ItemsSource().size() : 0, chapter->curDungeons.size(), focus + 1, stageAt(focus), title()));
  if (focus != chapter->FindLastCanPlayStage()) {
    out(Format("the focus is not the stage to play next ({0})", chapter->FindLastCanPlayStage() + 1));
    return false;
  }
  // The first stage, swiped to (a stage from the staged download's first story stage on would
  // ask for the download first), and its start button tapped.
  constexpr int32_t kPlayed = 0;
  if (strip && strip->scrollPositionController) strip->scrollPositionController->ScrollTo(kPlayed, 0.3f);
  if (!until([&] { return chapter->stageindex == kPlayed && !(strip && strip->scrollPositionController &&
                                                            strip->scrollPositionController->IsScrolling()); },
             kFramesForFinish)) {
    out("the strip did not stop on stage 1");
    return false;
  }
  const int32_t dungeonID = stageAt(kPlayed);
  out(Format("swiped to stage {0} ({1}, {2})", kPlayed + 1, dungeonID, title()));
  const bool played = PlayDungeon(engine, dungeonID, out, std::max(0, maxFrames - frame), [&] {
    engine::SceneObject* start = chapter->mStartBut.get();
    if (!start || !start->ActiveInHierarchy()) {
      out("the start button is hidden");
      return false;
    }
    out("start tapped");
    UIComponents::SimulationClick(start->GetTransform());
    return true;
  });
  // Closed with its own button when the visit left it open.
  if (StoryChapterUI* still = panel(); still && ui->IsWinOpen(std::string(StoryChapterUI::kWindowName)))
    if (engine::Transform* close = still->GetTransform()->Find("closeBtn")) UIComponents::SimulationClick(close);
  return played;
}

}  // namespace yarv
