/*
 * Drives a new player through the first question and the naming panel until a role exists. One
 * loop steps a frame, collects the toasts that frame brought, and then lets a small step machine
 * act on what is on screen. The steps run strictly forward: answer the question, type a taken
 * name, see it refused, send a usable name, wait for the login. Toasts carry the refusals, so they
 * are read before the step looks at them, and an unexpected one ends the run as failed.
 */
#include "app/SampleRoleName.h"

#include <optional>
#include <typeinfo>

#include "app/BusWatch.h"
#include "app/RealTimeFrames.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/YarvFsm.h"
#include "panels/hub/CreatePlayerName.h"
#include "states/YarvGameStates.h"
#include "states/modes/YarvGuideGameState.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

// A name the connector's sample server holds already: typed first, refused as taken.
constexpr const char* kRoleTakenName = "Hero";
// Typed when the panel offers no random name.
constexpr const char* kRoleFixedName = "Rookie_01";

std::string RoleGameRunStateName() {
  const auto& fsm = YarvFsm::GameRunFsm();
  auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state ? TypeRegistry::Of(typeid(*state)).shortName : std::string("none");
}

}  // namespace

bool RunSampleRoleName(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames,
                       std::string& created) {
  const auto out = [&](const std::string& line) {
    print("role: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  out("the game login said no role yet (up to " + std::to_string(maxFrames) + " frames)");
  auto* ui = YarvGame::UIManager::Instance();
  Message* box = Message::Instance();
  BusWatch bus;
  // Only whether it holds a value matters; the login handler sets it and the last step reads it.
  std::optional<int> loggedIn;
  bus.On(EEventKey::CSE_ON_LOGIN_SUCCESS, [&](Values v) {
    // The event may come without arguments, so the list is checked before its first value is read.
    out(Format("login success sent by the panel (result {0})", v.empty() ? std::string("none") : ToText(v[0])));
    loggedIn = 0;
  });
  bus.On(EEventKey::CSE_MovieEnd, [&](Values v) {
    out("movie ended: " + (v.empty() ? std::string("?") : ToText(v[0])));
  });

  // Each step but Done waits for one thing on screen or one event, acts, and moves to the next.
  enum class Step { Question, Panel, TakenSent, NameSent, Done };
  Step step = Step::Question;
  // Toasts shown before this run are counted here, so that none of them is taken for an answer to
  // a name.
  size_t notices = box ? box->NoticeCount() : 0;
  std::string lastState;
  std::string typed;
  RealTimeFrames pace(engine);
  for (int frame = 0; frame < maxFrames && step != Step::Done; ++frame) {
    pace.Step();
    const std::string state = RoleGameRunStateName();
    if (state != lastState) out("game-run state " + (lastState.empty() ? std::string("?") : lastState) + " -> " + state);
    lastState = state;
    // Every new toast is printed, but only the last of the frame is kept for the step to judge.
    std::optional<std::string> toast;
    if (box) {
      for (const std::string& notice : box->NoticesSince(notices)) {
        toast = notice;
        out(Format("toast: \"{0}\"", *toast));
      }
      notices = box->NoticeCount();
    }

    if (step == Step::Question) {
      const sMessageBoxInfo* shown = box ? box->Current() : nullptr;
      // A box with any other title is left unanswered, and the wait goes on.
      if (!shown || shown->title != YarvGuideGameState::kQuestionTitle) continue;
      out(Format("question \"{0}\" \"{1}\": answered no, the main city and the role name", shown->title,
                 shown->szContent));
      (void)box->Answer(false);
      step = Step::Panel;
      continue;
    }
    auto* panel = dynamic_cast<CreatePlayerName*>(ui->GetExistsUI(std::string(CreatePlayerName::kWindowName)));
    const bool open = panel && ui->IsWinOpen(std::string(CreatePlayerName::kWindowName));
    if (step == Step::Panel) {
      // The panel can be open while its name part is still hidden; typing waits until that part is
      // active.
      if (!open || !panel->_PlayerNameObj.get() || !panel->_PlayerNameObj->ActiveInHierarchy()) continue;
      auto* input = panel->_PlayerNameInput.get();
      auto* create = panel->_CreatePlayerBtn.get();
      if (!input || !create) {
        out("failed: the role-name panel has no name field or create button");
        return false;
      }
      out(Format("role-name panel shown; \"{0}\" typed and Create pressed", kRoleTakenName));
      input->SetText(kRoleTakenName);
      UIComponents::SimulationClick(create->GetTransform());
      step = Step::TakenSent;
    } else if (step == Step::TakenSent) {
      if (!toast) continue;
      // The refusal must be exactly the text for a taken name; another message means the server or
      // the panel objected to something else.
      if (*toast != UIComponents::GetDescription(CreatePlayerName::kNameTakenText)) {
        out("failed: the taken name was not refused as taken");
        return false;
      }
      auto* input = panel ? panel->_PlayerNameInput.get() : nullptr;
      auto* create = panel ? panel->_CreatePlayerBtn.get() : nullptr;
      // The fields are fetched again, since the panel may have changed since the first press.
      if (!open || !input || !create) {
        out("failed: the role-name panel closed after a refusal");
        return false;
      }
      if (auto* dice = panel->_RandomPlayerNameBtn.get(); dice && dice->ActiveInHierarchy()) {
        UIComponents::SimulationClick(dice->GetTransform());
        // Read straight after the click, because this is the name Create sends and the caller gets
        // back.
        typed = input->text();
        out(Format("the dice drew \"{0}\" (keys {1} and {2}); Create pressed", typed, panel->LastFirstKey(),
                   panel->LastLastKey()));
      } else {
        input->SetText(kRoleFixedName);
        typed = kRoleFixedName;
        out(Format("no dice on the panel: \"{0}\" typed; Create pressed", typed));
      }
      UIComponents::SimulationClick(create->GetTransform());
      step = Step::NameSent;
    } else if (step == Step::NameSent) {
      // After the second name any toast at all counts as a refusal.
      if (toast) {
        out("failed: the name was refused");
        return false;
      }
      // Both signs are needed, in either order: the login success event and the closed panel.
      if (loggedIn && !open) step = Step::Done;
    }
  }
  if (step != Step::Done) {
    out("stopped at the frame limit before the role was created");
    return false;
  }
  // Written only on success; every failing return leaves the caller's string untouched.
  created = typed;
  out(Format("role \"{0}\" created; the panel closed", created));
  return true;
}

}  // namespace yarv
