/*
 * Moves one runner of a lane race and applies the props used by and against it. OnFixedUpdate does
 * the motion from speed and turnSpeed, while bus events, AI calls, animation events and timers
 * change those two and the list of states. The player's runner and the AI's run this same code and
 * hear the same events, so many branches compare isAi to find whose turn it is. Life goes from
 * registerEvent on creation through the Ready state, which blocks moves and props, to StartRun,
 * which lifts it, and ends in UnInitService. Amounts and durations come from ClientParkour2DData.
 */
#include "runner/ParkerObject.h"

#include <algorithm>
#include <cmath>

#include "assets/CommonEffectManager.h"
#include "assets/DefaultSoundRegister.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "entity/ActorActionDefine.h"
#include "fightview/SceneCamera.h"
#include "frame/EventCenter.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/AIParkourDefine.h"
#include "runner/ClientParkour2DData.h"
#include "runner/ParkourAI.h"
#include "runner/TriggerObject.h"
#include "session/TimeInvokeManager.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(ParkerObject);

namespace {

using State = ParkerObject::ParkourState;
using TriggerType = TriggerObject::TriggerType;
using CallBackNoData = YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData;

// Clips call these three methods by name. The handler is given a plain component, so it checks
// that it is a runner and returns false if not.
[[maybe_unused]] const bool kParkerObjectRegistered = [] {
  for (const char* name : {"HandlerEvent", "PlayClipSound", "ClearPlayClipSoundState"}) {
    const std::string fn = name;
    engine::AnimationEvents::Register(fn, [fn](engine::Component& c, const engine::AnimationEvent& e) {
      auto* p = dynamic_cast<ParkerObject*>(&c);
      if (!p) return false;
      if (fn == "HandlerEvent")
        p->HandlerEvent(e.stringParameter);
      else if (fn == "PlayClipSound")
        p->PlayClipSound(e.stringParameter);
      else
        p->ClearPlayClipSoundState(e.stringParameter);
      return true;
    });
  }
  return true;
}();

// A timed call of a method, equal to every other made for the same method and runner (so it can
// be cancelled), doing nothing once the runner is destroyed.
template <void (ParkerObject::*Method)()>
CallBackNoData Later(ParkerObject* self) {
  // Each Method gets its own instantiation and so its own static, whose address tells the methods
  // apart. Together with self it forms the identity: two calls for ExitSlowState on one runner are
  // equal, while ExitSlowState and RestoreSpeed differ.
  static const char id = 0;
  engine::Ref<ParkerObject> ref(self);
  return CallBackNoData::WithIdentity(
      [ref] {
        // self serves only as a key; the runner is reached through the Ref, which yields null once
        // it is destroyed.
        if (ParkerObject* p = ref.get()) (p->*Method)();
      },
      self, &id);
}

// Null before the manager exists and after it is gone, which turns After and Cancel into no-ops
// during start-up and shutdown.
YarvGame::TimeInvokeManager* Timers() {
  return YarvGame::TimeInvokeManager::Inited() && !YarvGame::TimeInvokeManager::Destroyed()
             ? YarvGame::TimeInvokeManager::Instance()
             : nullptr;
}

template <void (ParkerObject::*Method)()>
void After(ParkerObject* self, float seconds) {
  if (auto* t = Timers()) t->RegInvokeEvent(Later<Method>(self), seconds);
}

template <void (ParkerObject::*Method)()>
void Cancel(ParkerObject* self) {
  // Builds a new callback equal to the registered one, so nobody has to keep a handle to a pending
  // timer.
  if (auto* t = Timers()) t->UnRegInvokeEvent(Later<Method>(self));
}

void Broadcast(EEventKey key, std::initializer_list<Value> values = {}) { EventCenter::Instance()->SendNotify(key, values); }

// Takes a prop type either as the enum, as this code sends it, or as a plain number. A missing or
// other value gives nullopt, leaving the default to the caller.
std::optional<int32_t> IntArg(Values v, size_t i) {
  if (i >= v.size()) return std::nullopt;
  if (auto t = v[i].Get<TriggerType>()) return static_cast<int32_t>(*t);
  if (auto n = v[i].AsNumber()) return static_cast<int32_t>(*n);
  return std::nullopt;
}

// A missing or non-text argument becomes "", which EnterJumpState ignores because it matches no
// direction.
std::string TextArg(Values v) {
  if (v.empty()) return {};
  if (auto s = v[0].Get<std::string>()) return *s;
  return {};
}

// Null covers both a missing argument and a runner that has since been destroyed.
ParkerObject* RunnerArg(Values v) {
  if (v.empty()) return nullptr;
  if (auto r = v[0].Get<engine::Ref<ParkerObject>>()) return r->get();
  return nullptr;
}

}  // namespace

void ParkerObject::OnCreate() {
  // The hook strings of the life-cycle methods differ from the C++ names: Awake, Start, OnDestroy,
  // FixedUpdate and Update.
  YARV_HOTFIX_VOID("ParkerObject.Awake", this);
  GameMonoBehaviour::OnCreate();
  registerEvent();
}

void ParkerObject::OnStart() {
  YARV_HOTFIX_VOID("ParkerObject.Start", this);
  // The ParkourAI_1 component alone decides whose runner this is, and it is looked for once. It
  // has to be attached before this point, or the runner counts as the player's.
  isAi = Object()->GetComponent<ParkourAI_1>() != nullptr;
  if (!animator) animator = engine::Ref<engine::Animator>(Object()->GetComponent<engine::Animator>());
  engine::Rigidbody* body = Object()->GetComponent<engine::Rigidbody>();
  selfRigidBody = engine::Ref<engine::Rigidbody>(body);
  if (body) {
    // OnFixedUpdate applies the race's own gravity; the body's would come on top of it.
    body->useGravity = false;
    body->simulated = true;
  }
  EnterReadyState();
  GetTransform()->SetRotation(engine::Quat::LookRotation(AIParkourDefine::Instance()->StartDirct()));
}

void ParkerObject::OnDestroyed() {
  YARV_HOTFIX_VOID("ParkerObject.OnDestroy", this);
  if (isRegEvent) UnInitService();
  // Pending timers find the runner gone and do nothing.
}

bool ParkerObject::RaceOver() const {
  YARV_HOTFIX("ParkerObject.RaceOver", this);
  // Without a manager the race counts as still running.
  return AIParkourBattleManager::Inited() && !AIParkourBattleManager::Destroyed() &&
         AIParkourBattleManager::Instance()->isGameOver;
}

bool ParkerObject::ObjectAlive() const {
  YARV_HOTFIX("ParkerObject.ObjectAlive", this);
  return !IsDestroyed() && Object() && !Object()->IsDestroyed();
}

// ---- set-up and life ----

void ParkerObject::SetActor(engine::SceneObject* model) {
  YARV_HOTFIX_VOID("ParkerObject.SetActor", this);
  if (!model) return;
  engine::Transform* self = GetTransform();
  engine::Transform* m = model->GetTransform();
  // Puts the model exactly on the runner's own frame first, so that its children keep their place
  // when they move over to the runner. The loop below takes child 0 each time because every move
  // shortens the list.
  m->SetParent(self, false);
  m->SetLocalPosition({});
  m->SetLocalScale(engine::Vec3::One());
  m->SetLocalRotation(engine::Quat::Identity());
  while (m->ChildCount() > 0) m->Child(0)->SetParent(self, false);
  // By now the model is an empty shell, its children hanging under the runner.
  Object()->GetEngine().DestroyImmediate(model);
  Object()->SetActive(false);
  Object()->SetActive(true);
}

void ParkerObject::SetCannotTrigger() {
  YARV_HOTFIX_VOID("ParkerObject.SetCannotTrigger", this);
  // Leaves cannotTriggerTimeUsed alone, so a call during a running block does not lengthen it.
  cannotTrigger = true;
}

void ParkerObject::EnterReadyState() {
  YARV_HOTFIX_VOID("ParkerObject.EnterReadyState", this);
  // ExitReadyState removes a single entry; a second Ready would stay behind and keep CanOperat
  // false.
  if (HasState(State::Ready)) return;
  AddState(State::Ready);
  SetInt("isBorn", 1);
}

void ParkerObject::ExitReadyState() {
  YARV_HOTFIX_VOID("ParkerObject.ExitReadyState", this);
  RemoveState(State::Ready);
}

namespace {
// Holds a Ref rather than a plain pointer, because the runner can be destroyed during either wait.
// For that reason p is fetched again after each one.
engine::Routine StartRunSteps(engine::Ref<ParkerObject> self, float waitTime, bool showBegin) {
  // The begin notice comes half a second before the start: a waitTime of 3 waits 2.5 seconds,
  // announces, then waits the last 0.5.
  co_yield engine::WaitForSeconds{waitTime - 0.5f};
  const auto over = [] { return AIParkourBattleManager::Instance()->isGameOver; };
  ParkerObject* p = self.get();
  if (!p || over()) co_return;
  if (showBegin && !p->isAi) Broadcast(EEventKey::AIParkourShowBegin);
  co_yield engine::WaitForSeconds{0.5f};
  p = self.get();
  if (!p || over()) co_return;
  const AIParkourDefine* def = AIParkourDefine::Instance();
  // Both runners' routines set the same offsets, but the camera is locked to the player's runner
  // only.
  if (SceneCamera* camera = SceneCamera::sceneCamera()) {
    camera->cameraOffset = def->CameraFollowOffset();
    camera->lookatPositonOffset = def->CameraLookAtPositionOffset();
    if (!p->isAi) camera->LockParkour(p->GetTransform());
  }
  p->ExitReadyState();
  // Attribute 1 is the running speed. The flag is !isAi, so the player's runner reads the own
  // skills and the AI's the opponents' data.
  p->ChangeSpeed(p->GetPropAttr(1, !p->isAi));
  p->ChangeAnimationParam("ismove", 1);
}
}  // namespace

engine::Routine ParkerObject::StartRun(float waitTime, bool showBegin) {
  YARV_HOTFIX_AS(engine::Routine, "ParkerObject.StartRun", this, waitTime, showBegin);
  return StartRunSteps(engine::Ref<ParkerObject>(this), waitTime, showBegin);
}

void ParkerObject::RunStartRun(float waitTime, bool showBegin) {
  YARV_HOTFIX_VOID("ParkerObject.RunStartRun", this, waitTime, showBegin);
  if (!ObjectAlive()) return;
  // The name lets OnAIParkourArriveEnd stop a start that is still waiting.
  Object()->GetEngine().Routines().Start(this, StartRun(waitTime, showBegin), "StartRun");
}

void ParkerObject::UnInit() {
  YARV_HOTFIX_VOID("ParkerObject.UnInit", this);
  UnInitService();
}

// Can be called repeatedly, since the flag turns later calls into no-ops. The list has to mirror
// registerEvent key for key: the handlers are bound to this, and one left behind would outlive the
// runner. With the bus already gone, only the flag is cleared.
void ParkerObject::UnInitService() {
  YARV_HOTFIX_VOID("ParkerObject.UnInitService", this);
  if (!isRegEvent || !EventCenter::Inited() || EventCenter::Destroyed()) {
    isRegEvent = false;
    return;
  }
  EventCenter* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::AIParkourJump, EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourJump>(this));
  bus->UnRegister(EEventKey::AIParkourUseProp,
                  EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourUseProp>(this));
  bus->UnRegister(EEventKey::AIParkourArriveEnd,
                  EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourArriveEnd>(this));
  bus->UnRegister(EEventKey::AIParkourStart, EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourStart>(this));
  bus->UnRegister(EEventKey::AIParkourUsePropForOther,
                  EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourUsePropForOther>(this));
  bus->UnRegister(EEventKey::AIParkourGameover_StopMove,
                  EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourGameover_StopMove>(this));
  isRegEvent = false;
}

void ParkerObject::registerEvent() {
  YARV_HOTFIX_VOID("ParkerObject.registerEvent", this);
  // Keeps a second call from registering the six handlers again.
  if (isRegEvent) return;
  EventCenter* bus = EventCenter::Instance();
  bus->Register(EEventKey::AIParkourJump, EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourJump>(this));
  bus->Register(EEventKey::AIParkourUseProp, EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourUseProp>(this));
  bus->Register(EEventKey::AIParkourArriveEnd,
                EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourArriveEnd>(this));
  bus->Register(EEventKey::AIParkourStart, EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourStart>(this));
  bus->Register(EEventKey::AIParkourUsePropForOther,
                EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourUsePropForOther>(this));
  bus->Register(EEventKey::AIParkourGameover_StopMove,
                EventCenter::EventHandler::Bind<&ParkerObject::OnAIParkourGameover_StopMove>(this));
  isRegEvent = true;
}

engine::Vec3 ParkerObject::Center() {
  YARV_HOTFIX_AS(engine::Vec3, "ParkerObject.Center", this);
  return GetTransform()->Position();
}

void ParkerObject::SetCenter(engine::Vec3 p) {
  YARV_HOTFIX_VOID("ParkerObject.SetCenter", this);
  GetTransform()->SetPosition(p);
}

// ---- motion and input ----

void ParkerObject::OnFixedUpdate() {
  YARV_HOTFIX_VOID("ParkerObject.FixedUpdate", this);
  if (RaceOver()) return;
  const AIParkourDefine* def = AIParkourDefine::Instance();
  // A dizzy runner stops where it is, even between lanes. Its forward motion was already ended by
  // the zero speed from EnterVertigoState.
  if (HasState(State::Vertigo)) turnSpeed = 0;
  engine::Transform* t = GetTransform();
  // speed is a distance per second and is scaled by the step time, while turnSpeed is a distance
  // per fixed step and is added as it is.
  engine::Vec3 pos = t->Position() + def->StartDirct() * (Object()->GetEngine().Time().fixedDeltaTime * speed);
  float z = pos.z + turnSpeed;
  // Half a step is wide enough to catch the lane ahead and too narrow to hold the runner in the
  // lane it leaves. With a turnSpeed of 3 from lane 0 the window is 1.5: z goes 3, 6, 9, and 9
  // lies within 1.5 of 10, so it snaps to 10 and the turn ends.
  const float window = turnSpeed * 0.5f;
  // The lanes lie at -10, 0 and 10, and a hit writes the lane's value into z. Moving out from an
  // outer lane finds no further lane, so the turn goes on until z has passed 16 on that side.
  if (CheckXPostion(-10, window, z) || CheckXPostion(0, window, z) || CheckXPostion(10, window, z))
    turnSpeed = 0;
  else if (z > 16 || z < -16)
    turnSpeed = 0;
  t->SetPosition({pos.x, pos.y, z});
  engine::Rigidbody* body = selfRigidBody.get();
  if (body) body->AddForce(engine::Vec3{0, -1, 0} * def->Gravity(), engine::ForceMode::Acceleration);
  // The vertical speed is also near zero at the top of a jump, so landing is judged only after the
  // clip's end has added JumpFall. Removing both states allows the next jump.
  if (HasState(State::JumpFall) && body && std::fabs(body->velocity.y) < 1) {
    RemoveState(State::JumpFall);
    RemoveState(State::Jump);
  }
}

// Each direction is refused while its own state lasts, but the opposite one is accepted at once
// and reverses the turn. Left is towards negative z. The side states end with the clip's event,
// not on reaching the lane, and other text does nothing.
void ParkerObject::EnterJumpState(const std::string& dir) {
  YARV_HOTFIX_VOID("ParkerObject.EnterJumpState", this, dir);
  const float turn = AIParkourDefine::Instance()->TurnSpeed();
  if (dir == "left") {
    if (HasState(State::MoveLeft)) return;
    turnSpeed = -turn;
    ActiveAnimationTrigger("parkourJumpL");
    AddState(State::MoveLeft);
  } else if (dir == "right") {
    if (HasState(State::MoveRight)) return;
    turnSpeed = turn;
    ActiveAnimationTrigger("parkourJumpR");
    AddState(State::MoveRight);
  } else if (dir == "middle") {
    if (HasState(State::Jump)) return;
    ActiveAnimationTrigger("parkourJump");
    // The jump is one upward push, attribute 2 times the base jump speed, applied as a change of
    // velocity and so independent of the body's mass.
    if (engine::Rigidbody* body = selfRigidBody.get())
      body->AddForce(engine::Vec3{0, 1, 0} * (GetPropAttr(2, !isAi) * AIParkourDefine::Instance()->BaseJumpSpeed()),
                     engine::ForceMode::VelocityChange);
    AddState(State::Jump);
  }
}

void ParkerObject::ExitJumpState(const std::string& dir) {
  YARV_HOTFIX_VOID("ParkerObject.ExitJumpState", this, dir);
  // The direction plays no part here. JumpFall is added once at most, since landing removes only
  // one entry.
  if (HasState(State::Jump) && !HasState(State::JumpFall)) AddState(State::JumpFall);
}

bool ParkerObject::CanOperat() {
  YARV_HOTFIX("ParkerObject.CanOperat", this);
  // Being slowed, blinded, boosted or in mid-jump does not block a new move here.
  return !RaceOver() && !HasState(State::Vertigo) && !HasState(State::Drop) && !HasState(State::Ready);
}

void ParkerObject::OnAIJump(Values values) {
  YARV_HOTFIX_VOID("ParkerObject.OnAIJump", this);
  if (CanOperat()) EnterJumpState(TextArg(values));
}

void ParkerObject::DoubleJump(Values values) {
  YARV_HOTFIX_VOID("ParkerObject.DoubleJump", this);
  // Holds one move: a later request replaces an unused one, and a request without text clears it.
  doubleJump = TextArg(values);
}

bool ParkerObject::CheckXPostion(float target, float range, float& value) {
  YARV_HOTFIX("ParkerObject.CheckXPostion", target, range, value);
  // range is half of turnSpeed and negative on a turn to the left, hence the fabs. The comparison
  // is strict, so a range of 0, with no turn going on, never snaps.
  if (std::fabs(target - value) < std::fabs(range)) {
    value = target;
    return true;
  }
  return false;
}

// ---- speed ----

void ParkerObject::ChangeSpeed(float newSpeed) {
  YARV_HOTFIX_VOID("ParkerObject.ChangeSpeed", this, newSpeed);
  // A negative speed is logged but still used by its size: -3 runs at 3.
  if (newSpeed < 0) LogUtils::LogError("ParkerObject", "speed < 0");
  // Only one step back is kept. Going from 10 to 15 saves 10 for RestoreSpeed; another change
  // before that saves 15 instead.
  oldSpeed = speed;
  speed = std::fabs(newSpeed);
}

void ParkerObject::RestoreSpeed() {
  YARV_HOTFIX_VOID("ParkerObject.RestoreSpeed", this);
  // A boost or slow timer may fire after the runner was struck or fell. oldSpeed then still holds
  // a running speed, which would set it moving again.
  if (die) return;
  RemoveState(State::AddSpeed);
  speed = oldSpeed;
}

// ---- effects ----

void ParkerObject::PlayAt(const std::string& path, float despawn, bool follow, bool followRotation,
                          engine::Vec3 offset) {
  YARV_HOTFIX_VOID("ParkerObject.PlayAt", this, path);
  if (!CommonEffectManager::Inited() || CommonEffectManager::Destroyed()) return;
  engine::Transform* t = GetTransform();
  // A following effect gets the runner's transform and the offset; otherwise it is given no parent
  // and just the world position worked out here.
  CommonEffectManager::Instance()->PlayEffect(
      path, despawn, follow ? t : nullptr, follow ? std::optional<engine::Vec3>(offset) : std::nullopt,
      followRotation ? std::optional<engine::Quat>(t->Rotation()) : std::nullopt, followRotation ? t : nullptr,
      t->Position() + offset);
}

void ParkerObject::EnterVertigoState() {
  YARV_HOTFIX_VOID("ParkerObject.EnterVertigoState", this);
  // Blocks RestoreSpeed for good, as no method here clears it again.
  die = true;
  ChangeSpeed(0);
  SetInt("isStrike", 1);
  AddState(State::Vertigo);
  PlayAt("effects/Hurt_hunmi", 2, false, false, {0, 5, 0});
}

void ParkerObject::EnterDropState() {
  YARV_HOTFIX_VOID("ParkerObject.EnterDropState", this);
  AddState(State::Drop);
  // Beyond an outer lane the runner is in a side volume and falls to that side; elsewhere it
  // fell through a hole in the road.
  const float z = GetTransform()->Position().z;
  const char* fall = z < -10 ? "parkourFallL" : z > 10 ? "parkourFallR" : "parkourFallM";
  if (std::fabs(z) > 10 && !isAi) Broadcast(EEventKey::AIParkourDrop);
  // Listeners to the drop event may have destroyed the runner, so this is checked before touching
  // the animator and speed.
  if (!ObjectAlive()) return;
  SetInt(fall, 1);
  SetInt("ismove", 0);
  die = true;
  ChangeSpeed(0);
}

void ParkerObject::EnterSlowState() {
  YARV_HOTFIX_VOID("ParkerObject.EnterSlowState", this);
  // The flag is isAi here, not !isAi: the slow is the rival's doing, so its strength (10) and
  // duration (11) come from the rival's attributes. At speed 10 with a strength of 4 the runner
  // goes on at 6, and ExitSlowState brings back 10.
  ChangeSpeed(speed - GetPropAttr(10, isAi));
  AddState(State::Slow);
  const float seconds = GetPropAttr(11, isAi);
  PlayAt("effects/PaoKu_DaoJu_BaoJiao_4", seconds, true, false, {0, 15, 0});
  After<&ParkerObject::ExitSlowState>(this, seconds);
}

void ParkerObject::ExitSlowState() {
  YARV_HOTFIX_VOID("ParkerObject.ExitSlowState", this);
  RemoveState(State::Slow);
  RestoreSpeed();
}

void ParkerObject::EnterBlindnessState() {
  YARV_HOTFIX_VOID("ParkerObject.EnterBlindnessState", this);
  // Each flash bomb queues its thrower and starts its own two-second timer, while propFromAI keeps
  // just the latest. Taking the front entry matches each timer to its own bomb when several are on
  // their way.
  if (!propFromAIlist.empty()) {
    propFromAI = propFromAIlist.front();
    propFromAIlist.erase(propFromAIlist.begin());
  }
  // Both runners get here for every bomb, and the thrower's own drops out: for a bomb from the
  // player propFromAI is false, which equals the player's isAi. A protection cover held at this
  // moment also stops it.
  if (propFromAI == isAi || HasState(State::ProtectionCover)) return;
  // Held once however many bombs hit, because ExitBlindnessState removes one entry. A further bomb
  // only restarts the timers below.
  if (!HasState(State::Blindness)) AddState(State::Blindness);
  if (!isAi) {
    // Both stages are cancelled, or the end of an earlier flash would cut the new one short.
    Cancel<&ParkerObject::ShowFlashBoom1>(this);
    Cancel<&ParkerObject::ShowFlashBoom2>(this);
    After<&ParkerObject::ShowFlashBoom1>(this, 0);
  } else {
    // Stays at 5000 while the AI is blind; ExitBlindnessState sets it back to 0.
    mProbability = 5000;
    Cancel<&ParkerObject::ExitBlindnessState>(this);
    After<&ParkerObject::ExitBlindnessState>(this, GetPropAttr(6, !isAi));
    Broadcast(EEventKey::AIParkourEnemyEnter, {Value(TriggerType::Flashbomb)});
  }
}

void ParkerObject::ExitBlindnessState() {
  YARV_HOTFIX_VOID("ParkerObject.ExitBlindnessState", this);
  RemoveState(State::Blindness);
  if (isAi) mProbability = 0;
}

void ParkerObject::RemoveProtectionCover() {
  YARV_HOTFIX_VOID("ParkerObject.RemoveProtectionCover", this);
  RemoveState(State::ProtectionCover);
}

void ParkerObject::TimeInvokeUnRegister() {
  YARV_HOTFIX_VOID("ParkerObject.TimeInvokeUnRegister", this);
  // Both calls would put the saved speed back, so they must not fire once the runner has been
  // stopped at the finish.
  Cancel<&ParkerObject::ExitSlowState>(this);
  Cancel<&ParkerObject::RestoreSpeed>(this);
}

void ParkerObject::FireWeapon(int32_t type, const std::string& effect, engine::Vec3 at, bool moving) {
  YARV_HOTFIX_VOID("ParkerObject.FireWeapon", this, type);
  auto shot = TriggerObject::Create();
  shot->mInitData.mTriggerType = static_cast<TriggerType>(type);
  shot->mInitData.mPosX = at.x;
  shot->mInitData.mPosY = at.y;
  shot->mInitData.mPosZ = at.z;
  shot->mInitData.mEffect = effect;
  // Marks the owner: 2 for the AI's runner, 1 for the player's.
  shot->mInitData.whoSet = isAi ? 2 : 1;
  // A moving shot flies the way the runner faces at this moment, at the speed of attribute 8, and
  // spins about the runner's upward axis. Without this part it stays where it was set.
  if (moving) {
    const engine::Quat rot = GetTransform()->Rotation();
    shot->SetTriggerMove(GetPropAttr(8, !isAi), rot * engine::Vec3{0, 0, 1});
    shot->SetTriggerRotation(720, rot * engine::Vec3{0, 1, 0});
    shot->mInitData.mLastTime = 3;
  }
  shot->Init(nullptr, nullptr, nullptr);
}

void ParkerObject::PlayChainGunShoot() {
  YARV_HOTFIX_VOID("ParkerObject.PlayChainGunShoot", this);
  if (!ObjectAlive()) return;
  PlayAt("effects/PaoKu_DaoJu_BaoJiao_2", 1, true, false, {0, 3, 0});
  engine::Transform* t = GetTransform();
  FireWeapon(static_cast<int32_t>(TriggerType::ChainGun), "PaoKu_DaoJu_BaoJiao_1",
             {t->LocalPosition().x, t->Position().y + 2, t->Position().z}, true);
}

void ParkerObject::PlayFlashBoomShoot() {
  YARV_HOTFIX_VOID("ParkerObject.PlayFlashBoomShoot", this);
  // Runs from a timer half a second after the use. The timer's Ref covers the component only, so
  // the object is checked here.
  if (!ObjectAlive()) return;
  PlayAt("effects/PaoKu_DaoJu_shanguang_2", 1, true, true, {});
}

void ParkerObject::ShowFlashBoom1() {
  YARV_HOTFIX_VOID("ParkerObject.ShowFlashBoom1", this);
  if (!ObjectAlive()) return;
  Broadcast(EEventKey::AIParkourShowFlashBoom);
  // Second stage of the player's blindness: the flash shows now, and ShowFlashBoom2 ends the state
  // after the time in attribute 6.
  After<&ParkerObject::ShowFlashBoom2>(this, GetPropAttr(6, isAi));
}

void ParkerObject::ShowFlashBoom2() {
  YARV_HOTFIX_VOID("ParkerObject.ShowFlashBoom2", this);
  if (!ObjectAlive()) return;
  ExitBlindnessState();
}

void ParkerObject::EnterChainGunState() {
  YARV_HOTFIX_VOID("ParkerObject.EnterChainGunState", this);
  // The chain gun and the ordinary shot share the Shoot state. Each entry adds one and each exit
  // removes one, so with both active Shoot lasts until the second exit.
  AddState(State::Shoot);
  SetInt("chainGun", 1);
}

void ParkerObject::ExitChainGunState() {
  YARV_HOTFIX_VOID("ParkerObject.ExitChainGunState", this);
  RemoveState(State::Shoot);
  SetInt("chainGun", 0);
  SetInt("ismove", 1);
}

void ParkerObject::EnterShootState() {
  YARV_HOTFIX_VOID("ParkerObject.EnterShootState", this);
  AddState(State::Shoot);
  SetInt("runshoot", 1);
}

void ParkerObject::ExitShootState() {
  YARV_HOTFIX_VOID("ParkerObject.ExitShootState", this);
  RemoveState(State::Shoot);
  SetInt("runshoot", 0);
  SetInt("ismove", 1);
}

// ---- animation ----

void ParkerObject::SetInt(std::string_view key, int32_t value) {
  YARV_HOTFIX_VOID("ParkerObject.SetInt", this, key, value);
  // Without an animator the call is dropped, so the state logic also works on a runner that has no
  // model yet.
  if (engine::Animator* a = animator.get()) a->SetInteger(key, value);
}

void ParkerObject::ChangeAnimationParam(const std::string& key, int32_t value) {
  YARV_HOTFIX_VOID("ParkerObject.ChangeAnimationParam", this, key, value);
  SetInt(key, value);
}

void ParkerObject::ActiveAnimationTrigger(const std::string& key) {
  YARV_HOTFIX_VOID("ParkerObject.ActiveAnimationTrigger", this, key);
  if (engine::Animator* a = animator.get()) a->SetTrigger(key);
}

void ParkerObject::QueuedSecondMove() {
  YARV_HOTFIX_VOID("ParkerObject.QueuedSecondMove", this);
  if (!isAi || doubleJump.empty()) return;
  // Emptied before the move is made, so a queued move is made once and not again at the end of its
  // own clip.
  const std::string move = std::exchange(doubleJump, {});
  EnterJumpState(move);
}

// Animation clips report their progress here, and this ends the states EnterJumpState began. Names
// without a branch change nothing but are still passed on to transmitHandlerEvent. After the race
// neither happens.
void ParkerObject::HandlerEvent(const std::string& param) {
  YARV_HOTFIX_VOID("ParkerObject.HandlerEvent", this, param);
  if (RaceOver()) return;
  // Taken before the branches because the broadcast under "toland" may destroy the runner; the
  // event member at the end must not be touched then.
  engine::Ref<ParkerObject> self(this);
  if (param == "endBorn") {
    SetInt("isBorn", 0);
  } else if (param == "realEndParkourJump") {
    QueuedSecondMove();
  } else if (param == "endParkourJump") {
    ExitJumpState("middle");
  } else if (param == "endParkourJumpL") {
    // Has to come before the queued move: with MoveLeft still present, a queued "left" would be
    // refused.
    RemoveState(State::MoveLeft);
    QueuedSecondMove();
  } else if (param == "endParkourJumpR") {
    RemoveState(State::MoveRight);
    QueuedSecondMove();
  } else if (param == "endjump") {
    SetInt("isjump", 0);
    SetInt("isjumpdown", 0);
  } else if (param == "endshoot") {
    SetInt("shoot", 0);
  } else if (param == "endattack") {
    SetInt("attack", 0);
  } else if (param == "toland") {
    Broadcast(EEventKey::NotifyActorAction,
         {Value(Object()->InstanceId()), Value(static_cast<int32_t>(ActorActionDefine::Career::Ardu)), Value(true),
          Value(static_cast<int32_t>(ActorActionDefine::ActorAction::Land_Human))});
  }
  if (self.get()) transmitHandlerEvent.Invoke(param);
}

void ParkerObject::PlayClipSound(const std::string& param) {
  YARV_HOTFIX_VOID("ParkerObject.PlayClipSound", this, param);
}

void ParkerObject::ClearPlayClipSoundState(const std::string& param) {
  YARV_HOTFIX_VOID("ParkerObject.ClearPlayClipSoundState", this, param);
}

// ---- event bus ----

void ParkerObject::OnAIParkourJump(Values values) {
  YARV_HOTFIX_VOID("ParkerObject.OnAIParkourJump", this);
  // The player's input only. The AI's moves arrive by direct call through OnAIJump.
  if (isAi || !CanOperat()) return;
  EnterJumpState(TextArg(values));
}

void ParkerObject::OnAIParkourUseProp(Values values) {
  YARV_HOTFIX_VOID("ParkerObject.OnAIParkourUseProp", this);
  if (RaceOver() || !ObjectAlive() || HasState(State::Ready)) return;
  // The values are prop type, slot and whether the AI used it; a missing third value means the
  // player. Both runners receive the event and the one it does not concern leaves here.
  const bool eventAi = values.size() > 2 && values[2].Get<bool>().value_or(false);
  if (eventAi != isAi) return;
  const int32_t prop = IntArg(values, 0).value_or(0);
  if (!isAi) {
    const auto slot = IntArg(values, 1);
    auto& slots = ClinetAIParkourData::Instance()->mMyPropPos;
    // The slot number comes from the event, so it is checked for range, content and the have flag
    // before use.
    if (!slot || *slot < 0 || *slot >= static_cast<int32_t>(slots.size()) || !slots[*slot] || !slots[*slot]->have)
      return;
    // Cleared before the broadcast, so another use of the same slot finds it spent.
    slots[*slot]->have = false;
    Broadcast(EEventKey::AIParkourUsePropSuccess, {Value(*slot)});
    if (!ObjectAlive()) return;
  }
  engine::Transform* t = GetTransform();
  switch (static_cast<TriggerType>(prop)) {
    case TriggerType::AddSpeed: {
      // A second boost prolongs the first instead of adding to it. With base 10 and bonus 5 the
      // speed stays 15 and the timer starts anew. Calling ChangeSpeed again would save 15 as
      // oldSpeed, and the boost would never wear off.
      if (HasState(State::AddSpeed)) {
        Cancel<&ParkerObject::RestoreSpeed>(this);
      } else {
        AddState(State::AddSpeed);
        ChangeSpeed(GetPropAttr(1, !isAi) + GetPropAttr(3, !isAi));
      }
      const float seconds = GetPropAttr(4, !isAi);
      PlayAt("effects/PaoKu_DaoJu_chongci_2", seconds, true, true, {});
      After<&ParkerObject::RestoreSpeed>(this, seconds);
      if (!isAi) UIComponents::PlayClickSound(10037);
      break;
    }
    case TriggerType::Mine:
      // The prop is used as Mine but placed as MineBoom, at the runner's position and without
      // moving.
      FireWeapon(static_cast<int32_t>(TriggerType::MineBoom), "PaoKu_DaoJu_bomb_2",
                 {t->LocalPosition().x, t->Position().y, t->Position().z}, false);
      break;
    case TriggerType::ProtectionCover: {
      const float seconds = GetPropAttr(5, !isAi);
      PlayAt("effects/PaoKu_DaoJu_dunpai_2", seconds, true, false, {});
      AddState(State::ProtectionCover);
      After<&ParkerObject::RemoveProtectionCover>(this, seconds);
      break;
    }
    case TriggerType::Flashbomb:
      After<&ParkerObject::PlayFlashBoomShoot>(this, 0.5f);
      if (isAi) Broadcast(EEventKey::AIParkourPropWarning, {Value(TriggerType::Flashbomb)});
      // Reaches this runner as well, so the thrower is sent along for EnterBlindnessState to sort
      // out.
      Broadcast(EEventKey::AIParkourUsePropForOther, {Value(TriggerType::Flashbomb), Value(isAi)});
      if (!isAi) UIComponents::PlayClickSound(10035);
      break;
    case TriggerType::ChainGun:
      // Only a shot from the AI needs a warning, since the player is the one to be warned.
      if (isAi) Broadcast(EEventKey::AIParkourPropWarning, {Value(TriggerType::ChainGun)});
      PlayChainGunShoot();
      if (!isAi) UIComponents::PlayClickSound(10047);
      break;
    default:
      break;
  }
}

void ParkerObject::OnAIParkourArriveEnd(Values values) {
  YARV_HOTFIX_VOID("ParkerObject.OnAIParkourArriveEnd", this);
  ParkerObject* arrived = RunnerArg(values);
  // Every runner stops, not just the one that arrived. This saves the running speed in oldSpeed,
  // which is why the timers that restore it are cancelled below.
  ChangeSpeed(0);
  if (engine::Animator* a = animator.get()) a->Play(arrived && arrived->isAi == isAi ? "nidingzuozhan" : "vertigo", 0);
  TimeInvokeUnRegister();
  // A start still waiting would otherwise set the runner going after the finish.
  if (ObjectAlive()) Object()->GetEngine().Routines().StopByName(this, "StartRun");
}

void ParkerObject::OnAIParkourStart(Values values) {
  YARV_HOTFIX_VOID("ParkerObject.OnAIParkourStart", this);
  (void)values;
  // Starts without the begin notice, unlike a call that passes showBegin.
  RunStartRun(0, false);
}

void ParkerObject::OnAIParkourUsePropForOther(Values values) {
  YARV_HOTFIX_VOID("ParkerObject.OnAIParkourUsePropForOther", this);
  const bool thrower = values.size() > 1 && values[1].Get<bool>().value_or(false);
  propFromAI = thrower;
  // Queued as well as stored, because a second bomb can be thrown before the first one's two
  // seconds are over.
  propFromAIlist.push_back(thrower);
  After<&ParkerObject::EnterBlindnessState>(this, 2);
}

void ParkerObject::OnAIParkourGameover_StopMove(Values values) {
  YARV_HOTFIX_VOID("ParkerObject.OnAIParkourGameover_StopMove", this);
  if (values.empty()) return;
  const bool playerWon = values[0].Get<bool>().value_or(false);
  if (engine::Rigidbody* body = selfRigidBody.get()) body->Sleep();
  // True for the winner alone: the player's runner (isAi false) when the player won, and the AI's
  // (isAi true) when the player lost.
  if (playerWon != isAi)
    if (engine::Animator* a = animator.get()) a->Play("nidingzuozhan", 0);
}

float ParkerObject::GetPropAttr(int32_t type, bool my) {
  YARV_HOTFIX_AS(float, "ParkerObject.GetPropAttr", this, type, my);
  // my means the local player's side, not this runner's. Passing !isAi reads the runner's own
  // attributes and isAi those of its rival.
  return ClientParkour2DData::Instance()->GetPropAttr(type, my);
}

// ---- states ----

bool ParkerObject::HasState(ParkourState s) const {
  YARV_HOTFIX("ParkerObject.HasState", this, s);
  return std::find(parkourState.begin(), parkourState.end(), s) != parkourState.end();
}

int ParkerObject::CountState(ParkourState s) const {
  YARV_HOTFIX("ParkerObject.CountState", this, s);
  return static_cast<int>(std::count(parkourState.begin(), parkourState.end(), s));
}

void ParkerObject::AddState(ParkourState s) {
  YARV_HOTFIX_VOID("ParkerObject.AddState", this, s);
  // Does not look for duplicates, so a caller that wants a state held once tests HasState first.
  parkourState.push_back(s);
}

bool ParkerObject::RemoveState(ParkourState s) {
  YARV_HOTFIX("ParkerObject.RemoveState", this, s);
  // Takes out the first match only; a state added twice is still held after one removal.
  auto it = std::find(parkourState.begin(), parkourState.end(), s);
  if (it == parkourState.end()) return false;
  parkourState.erase(it);
  return true;
}

void ParkerObject::OnUpdate() {
  YARV_HOTFIX_VOID("ParkerObject.Update", this);
  if (!cannotTrigger) return;
  // With a cannotTriggerTime of 2 the block ends in the first frame in which the summed frame
  // times reach 2. The sum then goes back to 0, so the next SetCannotTrigger gets the full time.
  cannotTriggerTimeUsed += Object()->GetEngine().Time().deltaTime;
  if (cannotTriggerTimeUsed >= cannotTriggerTime) {
    cannotTrigger = false;
    cannotTriggerTimeUsed = 0;
  }
}

}  // namespace yarv
