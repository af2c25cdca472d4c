/*
 * Drives one of three mode fights by tapping panels and sending bus messages, and prints what
 * comes back. The run registers its bus handlers first and then steps frames; in each frame the
 * mode's panelStep closure moves on from opening the panel to reading it and tapping its fight
 * button, after which only the handlers and the start countdown act. Handlers and loop share the
 * locals frame, startFrame and doneFrame: the ready notice sets startFrame, the mode's last reply
 * sets doneFrame, and the loop ends a few frames after that. The helpers find children by path and
 * give an empty text or false for a missing panel or child, so a step can simply try again in the
 * next frame.
 */
#include "app/SampleModes.h"

#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/BusWatch.h"
#include "app/HubTap.h"
#include "app/RealTimeFrames.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "modes/ClientEndlessTowerData.h"
#include "modes/ClientLadderData.h"
#include "modes/GiantTowerLadderClient.h"
#include "panels/hub/MainBgUI.h"
#include "panels/modes/SuperGiantChallengeUI.h"
#include "session/GameUpdate.h"
#include "states/YarvGameStates.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"

namespace yarv {

namespace {

// Counted from the frame of the last reply, so that what the reply sets off still gets frames to
// run: a reply in frame 200 ends the loop on reaching frame 210.
constexpr int kFramesAfterResult = 10;
// Frames the giant screen waits for its screen effects before the challenge is tapped anyway.
constexpr int kEffectFrames = 30;

// A null object gives "none" and `type` is not looked at. The caller must still test its pointer
// before writing typeid(*p), which throws on a null one.
std::string TypeName(const void* object, const std::type_info& type) {
  return object ? TypeRegistry::Of(type).shortName : std::string("none");
}

// Null both when there is no state machine and when it has no current state, so callers need one
// test only.
GameFramework::Fsm::FsmState<YarvGameRunState>* GameRunStateNow() {
  const auto& fsm = YarvFsm::GameRunFsm();
  return fsm ? fsm->CurrentState() : nullptr;
}

// An empty list gives "[]"; an empty value followed by a list of three rewards gives "[null, 3
// rewards]".
std::string ValuesText(Values values) {
  std::string s = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    // Two things can be missing here: the value may hold another type, and the pointer it holds
    // may be null. Hence both are tested before the size is read.
    const auto rewards = values[i].Get<std::shared_ptr<std::vector<Reward>>>();  // a level's rewards
    s += (i ? ", " : "") + (values[i].IsNone()           ? std::string("null")
                            : rewards && *rewards       ? std::to_string((*rewards)->size()) + " rewards"
                                                        : ToText(values[i]));
  }
  return s + "]";
}

void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  EventCenter::Instance()->SendNotify(key, values);
}

// The panel `name` when it is open and shown.
UIBase* OpenPanel(const char* name) {
  UIBase* ui = YarvGame::UIManager::Inited() ? YarvGame::UIManager::Instance()->GetExistsUI(name) : nullptr;
  // A panel that exists but is still opening, hidden or destroyed counts as absent, so the panel
  // steps keep asking until it can be read and tapped.
  return ui && !ui->IsDestroyed() && ui->uiState == UIState::Opened && ui->Object()->ActiveInHierarchy() ? ui : nullptr;
}

// Empty for a null panel, an unknown path and a child without a Text, just as for a text not
// filled yet. Callers take emptiness as "not there yet" or as the end of a list.
std::string TextAt(UIBase* panel, const std::string& path) {
  engine::Transform* t = panel ? panel->GetTransform()->Find(path) : nullptr;
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

// Hidden and absent look the same to the caller: both are false.
bool ShownAt(UIBase* panel, const std::string& path) {
  engine::Transform* t = panel ? panel->GetTransform()->Find(path) : nullptr;
  return t && t->Object()->ActiveInHierarchy();
}

// Taps the child `path` of the panel; false when there is none.
bool Tap(UIBase* panel, const std::string& path) {
  engine::Transform* t = panel ? panel->GetTransform()->Find(path) : nullptr;
  if (!t) return false;
  // True says that the child was found, not that anything reacted to the click; that shows only in
  // the later replies.
  UIComponents::SimulationClick(t);
  return true;
}

// What the giant screen shows: the life or the escape, the attempts and the ranking rows.
std::string GiantScreenText(UIBase* screen) {
  const std::string right = "Panel/Right/bg/di/";
  std::string s = ShownAt(screen, "Panel/Alive") ? "alive, life " + TextAt(screen, "Panel/Alive/Again/Des/ProccessBar/Value")
                                                  : std::string("escaped");
  s += ", attempts " + TextAt(screen, right + "Remain/Times") + ", ranking";
  for (int n = 1; n <= YarvGame::UI::SuperGiantChallengeUI::kRankRows; ++n) {
    const std::string row = right + "HurtList/" + std::to_string(n) + "/";
    const std::string damage = TextAt(screen, row + "box/Text");
    // The first row without a damage text ends the ranking, so rows are taken as filled from the
    // top. Two filled rows read "1 A 500; 2 B 300".
    if (damage.empty()) break;
    s += (n > 1 ? "; " : " ") + std::to_string(n) + " " + TextAt(screen, row + "name") + " " + damage;
  }
  return s + "; own place " + TextAt(screen, right + "HurtList/My/My/rank");
}

// The giant screen's effects as loaded: each parent's shown child, or "none".
std::optional<std::string> GiantEffectsText(UIBase* screen) {
  std::string s;
  bool all = true;
  for (std::string_view path : YarvGame::UI::SuperGiantChallengeUI::kScreenEffectParents) {
    engine::Transform* parent = screen->GetTransform()->Find(path);
    std::string shown;
    // An inactive parent counts as showing nothing. Under an active one the child's own flag is
    // enough to tell that it shows, and of several active children the last one is named.
    for (size_t i = 0; parent && parent->Object()->ActiveInHierarchy() && i < parent->ChildCount(); ++i)
      if (parent->Child(i)->Object()->ActiveSelf()) shown = parent->Child(i)->Object()->Name();
    all = all && !shown.empty();
    s += (s.empty() ? "" : ", ") + std::string(path) + " " + (shown.empty() ? std::string("none") : shown);
  }
  // A single parent without a shown child voids the whole text, which lets the caller use the
  // empty result as the sign to go on waiting.
  if (!all) return std::nullopt;
  return s;
}

}  // namespace

bool RunSampleMode(engine::Engine& engine, const std::string& mode, const std::function<void(const std::string&)>& print,
                   int maxFrames) {
  const auto out = [&](const std::string& line) {
    // The printed number is the engine's own frame count. The waits below count in the loop's
    // `frame`, which starts at 0 with each run, so the two need not agree.
    print(mode + ": frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  // Refused before anything is registered or opened. It also lets the last branch of the mode
  // choice below stand for "ladder" without a test.
  if (mode != "giant" && mode != "tower" && mode != "ladder") {
    out("not entered: no such mode (giant, tower or ladder)");
    return false;
  }
  if (!GameRunStateNow()) {
    out("not entered: the game-run state is not current");
    return false;
  }
  out("entering (up to " + std::to_string(maxFrames) + " frames)");
  // Unset until the mode's last reply. The handlers set it only once, so a repeated reply does not
  // push the end of the run back.
  std::optional<int> doneFrame;
  int frame = 0;
  BusWatch bus;
  std::optional<int> startFrame;
  bus.On(EEventKey::Fight_NoticeResourceLoaded, [&](Values) {
    out("the fight is ready: auto fight on, start pressed in 10 frames");
    Send(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
    // Auto fight goes on at once while the start is held back: a notice in frame 40 has the loop
    // send the start in frame 50.
    startFrame = frame + 10;
  });
  bus.On(EEventKey::BattleOverData, [&](Values v) { out("battle over " + ValuesText(v)); });
  // The giant's finish reply as the client's share raised it (its result panel has no bus key).
  Client* client = GameUpdate::Inited() ? GameUpdate::Instance()->GetClient() : nullptr;
  auto finished = engine::Delegate<GiantTowerLadderEvents::FinishPtr>::Lambda([&](GiantTowerLadderEvents::FinishPtr f) {
    // A null reply is printed as result -1 with zeros, and it still ends the run.
    out("finish answered: result " + std::to_string(f ? f->Result : -1) + ", damage " + std::to_string(f ? f->Damage : 0) +
        ", total " + std::to_string(f ? f->TotalDamage : 0) + "; the result panel opens");
    if (!doneFrame) doneFrame = frame;
  });

  // The panel steps: each waits for its panel, reads what it shows and taps on.
  enum class Step { Open, Screen, Fight };
  // Moved on right after a tap, not when its effect is seen, so no button is tapped twice. At
  // Fight the loop stops calling panelStep altogether.
  Step step = Step::Open;
  int screenFrame = 0;
  std::function<void()> panelStep;

  if (mode == "giant") {
    bus.On(EEventKey::SC_StartSuperGiant, [&](Values v) { out("start answered " + ValuesText(v)); });
    bus.On(EEventKey::EndSuperGiantFight, [&](Values v) { out("fight over " + ValuesText(v) + ": finish reported"); });
    // This is the giant's only source for doneFrame. Without a client nothing is hooked up and the
    // run lasts until the frame limit.
    if (client) GiantTowerLadder(*client).OnFinishSuperGiant.Add(finished);
    panelStep = [&] {
      if (step == Step::Open) {
        out("giant challenge: " + TapHubFeature(MainBgUI::Feature::SuperGiant, UINameType::SuperGiant) +
            "; info and ranking requested");
        step = Step::Screen;
        screenFrame = frame;
      } else if (UIBase* screen = OpenPanel("SuperGiantChallengeUI"); screen && step == Step::Screen) {
        const auto effects = GiantEffectsText(screen);
        // The wait counts from the tap on the hub button, not from the panel's opening. Tapped in
        // frame 0, missing effects hold the step back through frame 29; in frame 30 it goes on and
        // prints "not all loaded".
        if (!effects && frame - screenFrame < kEffectFrames) return;
        out("\"SuperGiantChallengeUI\" shows: " + GiantScreenText(screen));
        out("screen effects: " + effects.value_or("not all loaded"));
        out("challenge tapped");
        Tap(screen, "Panel/Right/bg/di/Challenge");
        step = Step::Fight;
      }
    };
  } else if (mode == "tower") {
    bus.On(EEventKey::EndEndlessTowerFight, [&](Values v) { out("fight over " + ValuesText(v) + ": attack reported"); });
    bus.On(EEventKey::OnEndlessTowerAttackResult, [&](Values) {
      const auto& data = ClientEndlessTowerData::Instance()->AllEndlessTowerData;
      // The reply is read from the client's stored data, not from the bus values. With nothing
      // stored the line reads "lost" with zeros.
      const auto& attack = data ? data->EndlessTowerAttackData : nullptr;
      out(std::string("attack answered: ") + (attack && attack->IsWin ? "won" : "lost") + ", stars " +
          std::to_string(attack ? attack->Star : 0) + ", tower stars " + std::to_string(attack ? attack->CurStar : 0));
      if (!doneFrame) doneFrame = frame;
    });
    panelStep = [&] {
      if (step == Step::Open) {
        out("endless tower: " + TapHubFeature(MainBgUI::Feature::EndlessTower, UINameType::EndlessTowerUI) +
            "; tower info requested");
        step = Step::Screen;
      } else if (UIBase* tower = OpenPanel("EndlessTowerUI"); tower && step == Step::Screen) {
        const std::string team = TextAt(tower, "Root/Team");
        if (team.empty()) return;  // the tower team is still asked for
        out("\"EndlessTowerUI\" shows: level " + TextAt(tower, "Root/Level") + ", dungeon " +
            TextAt(tower, "Root/Dungeon") + ", team of " + team + "; fight tapped");
        Tap(tower, "Root/Fight");
        step = Step::Fight;
      }
    };
  } else {
    bus.On(EEventKey::OnLadderAttackResult, [&](Values) {
      const auto& attack = ClientLadderData::Instance()->LadderAttackData;
      out(std::string("attack answered: ") + (attack && attack->IsRobot ? "a robot" : "a player"));
    });
    bus.On(EEventKey::LadderFinish, [&](Values v) { out("fight over " + ValuesText(v) + ": finish reported"); });
    // A second handler on this key beside the one shared by the modes: that one prints the bus
    // values, this one the stored finish reply, and it ends the run.
    bus.On(EEventKey::BattleOverData, [&](Values) {
      const auto& finish = ClientLadderData::Instance()->LadderFinishData;
      out(std::string("finish answered: ") + (finish && finish->IsWin ? "won" : "lost") + ", rank " +
          std::to_string(finish ? finish->CurRankId : 0) + ", stars " + std::to_string(finish ? finish->CurStar : 0));
      if (!doneFrame) doneFrame = frame;
    });
    panelStep = [&] {
      if (step == Step::Open) {
        out("\"ArenaUI\" opened: opponents requested");
        YarvGame::UIManager::Instance()->GetAsync("ArenaUI", nullptr);
        step = Step::Screen;
      } else if (UIBase* arena = OpenPanel("ArenaUI"); arena && step == Step::Screen) {
        std::string rows;
        int robot = 0;
        for (int i = 1; i <= 3; ++i) {
          const std::string row = "Root/Opponents/" + std::to_string(i);
          if (!ShownAt(arena, row)) continue;
          const bool isRobot = ShownAt(arena, row + "/Robot");
          // Keeps the row number of the first robot, 0 meaning none: with robots in rows 2 and 3,
          // row 2 is challenged.
          if (isRobot && !robot) robot = i;
          rows += std::string(rows.empty() ? "" : ", ") + "rank " + TextAt(arena, row + "/Rank") + " " +
                  TextAt(arena, row + "/Name") + (isRobot ? " (robot)" : "");
        }
        if (rows.empty()) return;  // the list is still asked for
        const std::string row = "Root/Opponents/" + std::to_string(robot);
        out("opponents: " + rows + (robot ? "; the robot of rank " + TextAt(arena, row + "/Rank") + " challenged"
                                          : std::string("; no robot to challenge")));
        if (robot) Tap(arena, row + "/Challenge");
        // Reached with or without a robot, so the list is read and printed once only.
        step = Step::Fight;
      }
    };
  }
  // The delegate captures locals of this function by reference, so it must be off the client
  // before they go, whichever way the function is left. Being declared after them, this guard is
  // destroyed first.
  const OnLeave dropFinish([&] {
    if (client) GiantTowerLadder(*client).OnFinishSuperGiant.Remove(finished);
  });
  {
    RealTimeFrames pace(engine);
    std::string lastState;
    for (; frame < maxFrames; ++frame) {
      if (doneFrame && frame - *doneFrame >= kFramesAfterResult) break;
      // Named so that it lives to the end of the loop body; an unnamed result would be gone before
      // the state check and the panel step.
      const RealTimeFrames::Frame frameStep = pace.Begin();
      auto* state = GameRunStateNow();
      const std::string name = state ? TypeName(state, typeid(*state)) : std::string("none");
      // lastState starts empty, so the first frame prints a line too, "? -> " and the current
      // state.
      if (name != lastState) out("game-run state " + (lastState.empty() ? std::string("?") : lastState) + " -> " + name);
      lastState = name;
      if (step != Step::Fight) panelStep();
      if (startFrame && frame >= *startFrame) {
        // Cleared before the send, so that the start goes out once and a ready notice raised
        // within the send would keep its new countdown.
        startFrame.reset();
        Send(EEventKey::FightFromUI);
      }
    }
  }
  out(doneFrame ? "stopped " + std::to_string(kFramesAfterResult) + " frames after the last reply"
                : std::string("stopped at the frame limit without the last reply"));
  // Says that the last reply came, not that the fight was won: a lost one gives true as well.
  return doneFrame.has_value();
}

}  // namespace yarv
