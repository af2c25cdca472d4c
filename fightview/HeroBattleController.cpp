/*
 * Runs the jet effect of heroes and the one-shot death callbacks of giants. A hero's jet hangs on
 * jetEffectID: -1 means not played yet, and the first successful PlayJetEffect stores the id that
 * the later show, hide and layer calls look up. A giant's callbacks are stored by SetDeadCallBacks
 * and fired by HandlerEvent, which the animation event registered here calls; OnDestroyed fires a
 * death callback that is still waiting. Registration with dressing and with the animation events
 * happens during static initialization.
 */
#include "fightview/HeroBattleController.h"

#include "assets/CommonEffectManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "ui/ChangeActorSpecModel.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(HeroBattleController);
YARV_REGISTER_TYPE(GiantBattleController);

namespace {
// Dressing sets the jet effect of a model that carries this controller.
[[maybe_unused]] const bool kHeroBattleControllerSlotFilled = [] {
  // False tells the caller that there is no model or no hero controller on it. The path is only
  // stored, so it matters up to the first play; a jet that already has an id keeps its effect.
  YarvGame::ChangeActorSpecModel::JetEffectSlot() = [](engine::SceneObject* model, const std::string& path) {
    auto* controller = model ? model->GetComponent<HeroBattleController>() : nullptr;
    if (!controller) return false;
    controller->jetEffectLoadPath = path;
    return true;
  };
  return true;
}();

[[maybe_unused]] const bool kGiantEventsRegistered = [] {
  // The result says whether the component took the event; one that is not a giant controller
  // leaves it unhandled.
  engine::AnimationEvents::Register("HandlerEvent", [](engine::Component& c, const engine::AnimationEvent& e) {
    auto* giant = dynamic_cast<GiantBattleController*>(&c);
    if (giant) giant->HandlerEvent(e.stringParameter);
    return giant != nullptr;
  });
  return true;
}();

// The one handler all heroes share on the actor-prepared notification; it takes no action.
void OnActorPrepared(Values) {}
}  // namespace

// ---- HeroBattleController ----

HeroBattleController::HeroBattleController(const HeroBattleController& other)
    : Cloneable(), jetEffectLoadPath(other.jetEffectLoadPath), performtype(other.performtype), carrer(other.carrer) {
  // The base is built fresh, so its enabled flag has to be carried over by hand. A new setting
  // must be added to the initializer list to reach copies; jetEffectID is left out, so a copy
  // plays a jet of its own.
  SetEnabled(other.Enabled());
}

void HeroBattleController::OnCreate() {
  YARV_HOTFIX_VOID("HeroBattleController.OnCreate", this);
  Game::Human::OnCreate();
  // Shared by all heroes: only the first one created registers the handler.
  static bool subscribed = false;
  if (!subscribed) {
    subscribed = true;
    EventCenter::Instance()->Register(EEventKey::NotifyActorPrepared, EventCenter::EventHandler::Lambda(OnActorPrepared));
  }
}

engine::Transform* HeroBattleController::jetSmokeRoot() {
  YARV_HOTFIX("HeroBattleController.jetSmokeRoot", this);
  if (!_jetSmokeRoot && Object()) _jetSmokeRoot = Object()->GetTransform()->Find(jetEffectRootPath);
  return _jetSmokeRoot.get();
}

void HeroBattleController::PlayJetEffect() {
  YARV_HOTFIX_VOID("HeroBattleController.PlayJetEffect", this);
  auto* effects = CommonEffect::CommonEffectManager::Instance();
  // The id survives StopJetEffect, so play, stop, play shows the same effect object again instead
  // of starting a second one.
  if (jetEffectID != -1) {
    if (engine::SceneObject* jet = effects->GetEffect(jetEffectID)) jet->SetActive(true);
    return;
  }
  engine::Transform* root = jetSmokeRoot();
  // The id is still -1 here, so a later call tries again once the root can be found.
  if (!root) return;
  jetEffectID = effects->PlayEffect(jetEffectLoadPath, std::nullopt, root, std::nullopt, std::nullopt, nullptr,
                                    root->Position());
}

void HeroBattleController::StopJetEffect() {
  YARV_HOTFIX_VOID("HeroBattleController.StopJetEffect", this);
  if (jetEffectID == -1) return;
  if (engine::SceneObject* jet = CommonEffect::CommonEffectManager::Instance()->GetEffect(jetEffectID))
    jet->SetActive(false);
}

void HeroBattleController::LayerJetEffect(int layer) {
  YARV_HOTFIX_VOID("HeroBattleController.LayerJetEffect", this, layer);
  // The layer is not remembered: a call before the first play has no effect on the jet played
  // later.
  if (jetEffectID == -1) return;
  if (engine::SceneObject* jet = CommonEffect::CommonEffectManager::Instance()->GetEffect(jetEffectID))
    ComponentExtention::SetLayer(jet, layer, true);
}

GiantBattleController* HeroBattleController::targetGiantBattleController() {
  YARV_HOTFIX("HeroBattleController.targetGiantBattleController", this);
  return _targetGiantBattleController.get();
}

void HeroBattleController::set_targetGiantBattleController(GiantBattleController* value) {
  YARV_HOTFIX_VOID("HeroBattleController.set_targetGiantBattleController", this, value);
  // Held as a Ref, which does not own the giant and reads null once it is gone.
  _targetGiantBattleController = value;
}

// ---- GiantBattleController ----

void GiantBattleController::SetDeadCallBacks(DeadCallBack deadCallBack, DeadCallBack smoke) {
  YARV_HOTFIX_VOID("GiantBattleController.SetDeadCallBacks", this);
  // Both callbacks are replaced without being fired, and an empty function clears its slot.
  deathCallback = std::move(deadCallBack);
  smokeCallBack = std::move(smoke);
}

void GiantBattleController::HandlerEvent(const std::string& eventName) {
  YARV_HOTFIX_VOID("GiantBattleController.HandlerEvent", this, eventName);
  // Cleared before the call, so a callback that sets new ones keeps them.
  if (eventName == "deadEnd") {
    if (auto cb = std::exchange(deathCallback, nullptr)) cb(this);
  } else if (eventName == "deadSmoke") {
    if (auto cb = std::exchange(smokeCallBack, nullptr)) cb(this);
  }
}

void GiantBattleController::OnDestroyed() {
  YARV_HOTFIX_VOID("GiantBattleController.OnDestroyed", this);
  // Does nothing if "deadEnd" already took the callback, so it runs once either way. It runs
  // before the base cleanup and gets a controller that is going away, so it must not keep the
  // pointer. A waiting smoke callback is not fired.
  if (auto cb = std::exchange(deathCallback, nullptr)) cb(this);
  Game::Gorun::OnDestroyed();
}

}  // namespace yarv
