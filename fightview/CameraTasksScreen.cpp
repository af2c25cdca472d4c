// The camera's shake and the timeline's slow motion, vibration, movies, screen flashes and windows.
#include "fightview/CameraTasks.h"

#include <algorithm>

#include "assets/MovieManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/Handheld.h"
#include "engine/Rotation.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ShakeCameraTask);
YARV_REGISTER_TEMPLATE_COMPONENT(TimeScaleTask);
YARV_REGISTER_TEMPLATE_COMPONENT(Vibrate);
YARV_REGISTER_TEMPLATE_COMPONENT(CGTask);
YARV_REGISTER_TEMPLATE_COMPONENT(FlashScreenEffectTask);
YARV_REGISTER_TEMPLATE_COMPONENT(OpenUITask);

namespace {
// A point inside the unit sphere from the engine's generator.
engine::Vec3 InsideUnitSphere() {
  // Draws points in the cube from -1 to 1 and keeps the first that falls inside the sphere, which
  // keeps the spread even. About half the draws pass, so 32 misses in a row are very unlikely; the
  // zero vector then means no shake for that frame.
  engine::Random& r = engine::Random::Shared();
  for (int i = 0; i < 32; ++i) {
    const engine::Vec3 v{r.Value() * 2 - 1, r.Value() * 2 - 1, r.Value() * 2 - 1};
    if (engine::Vec3::Dot(v, v) <= 1) return v;
  }
  return {};
}
}  // namespace

// ---- shake ----

bool ShakeCameraTask::Enter() {
  YARV_HOTFIX("ShakeCameraTask.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  _shakeAmountRuntime = m_startAmount = shakeAmount;
  m_shakeDuration = lifeTime();
  m_shakeCameraTag = GetRelativeTargetTrans();
  return static_cast<bool>(m_shakeCameraTag);
}

TaskState ShakeCameraTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("ShakeCameraTask.InternalExecute", this, deltaTime);
  return TaskState::Running;
}

TaskState ShakeCameraTask::LateExecute() {
  YARV_HOTFIX("ShakeCameraTask.LateExecute", this);
  engine::Transform* t = m_shakeCameraTag.get();
  // The remaining duration shrinks by a fraction of itself per frame and so fades toward zero; at
  // 0.01 the shake counts as over. A zero life starts below that and does not shake.
  if (m_shakeDuration > 0.01f && t) {
    const float dt = engine::Engine::Current().Time().unscaledDeltaTime;
    const engine::Vec3 v = InsideUnitSphere() * _shakeAmountRuntime;
    const float life = lifeTime();
    // Uses the duration from before this frame's shrink, so the amplitude trails: with a life of
    // 2, a start of 15 and a dt of 0.1, the first two frames shake with 15 and the third with
    // 13.5.
    _shakeAmountRuntime = life > 0 ? m_startAmount * (m_shakeDuration / life) : 0.0f;
    m_shakeDuration = m_shakeDuration * (1 - std::clamp(dt, 0.0f, 1.0f));
    const engine::Quat current = t->Rotation();
    const engine::Quat target = current * engine::Quat::Euler({v.x, v.y, 0});
    // At a dt of 0.02 and a smoothAmount of 5 the turn covers a tenth of the way to the target;
    // from a dt of 0.2 the clamp makes it the whole way.
    t->SetRotation(engine::Rotation::Slerp(current, target, std::clamp(dt * smoothAmount, 0.0f, 1.0f)));
  }
  return RunTimeNode::LateExecute();
}

// ---- slow motion ----

TimeScaleTask::TimeScaleSetter& TimeScaleTask::TimelineTimeScaleSlot() {
  // A function-local static is built at its first use, so another source file can fill it during
  // static initialisation without depending on the order of files.
  static TimeScaleSetter slot;
  return slot;
}

void TimeScaleTask::SetScale(float scale, bool leftSet) {
  YARV_HOTFIX_VOID("TimeScaleTask.SetScale", scale, leftSet);
  if (auto& slot = TimelineTimeScaleSlot()) {
    slot(scale, leftSet);
    return;
  }
  static bool logged = false;
  if (!logged) {
    logged = true;
    LogUtils::LogError("TimeScaleTask: no timeline time scale setter");
  }
}

bool TimeScaleTask::Enter() {
  YARV_HOTFIX("TimeScaleTask.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  SetScale(globalTimeScale, true);
  return true;
}

TaskState TimeScaleTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("TimeScaleTask.InternalExecute", this, deltaTime);
  // Set again on each tick, so a change made elsewhere, such as the reset by another TimeScaleTask
  // that exits, is overridden on the next tick.
  SetScale(globalTimeScale, true);
  return TaskState::Running;
}

void TimeScaleTask::Exit() {
  YARV_HOTFIX_VOID("TimeScaleTask.Exit", this);
  RunTimeNode::Exit();
  // Goes back to a scale of 1; the scale in force before Enter is not remembered.
  SetScale(1, false);
}

// ---- vibration ----

bool Vibrate::Enter() {
  YARV_HOTFIX("Vibrate.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  DoVibrate();
  return true;
}

TaskState Vibrate::InternalExecute(float deltaTime) {
  YARV_HOTFIX("Vibrate.InternalExecute", this, deltaTime);
  m_elapsedTime += engine::Engine::Current().Time().unscaledDeltaTime;
  if (m_elapsedTime >= m_interval) {
    // The overshoot is dropped: ticks of 0.2 vibrate at 0.6 and then count from zero, so the gap
    // is at least m_interval.
    m_elapsedTime = 0;
    DoVibrate();
  }
  return TaskState::Running;
}

void Vibrate::DoVibrate() {
  YARV_HOTFIX_VOID("Vibrate.DoVibrate", this);
  engine::Handheld::Vibrate();
}

// ---- movies ----

bool CGTask::Enter() {
  YARV_HOTFIX("CGTask.Enter", this);
  if (!ActorTimeLine::Enter()) return false;
  if (!TargetCGName.empty()) {
    // Listening starts before PlayMovie, so an end event raised during that call is not missed.
    // The flag stops a second Enter without an Exit from registering the handler twice.
    if (!m_listening) {
      EventCenter::Instance()->Register(EEventKey::CSE_MovieEnd, EventCenter::EventHandler::Bind<&CGTask::OnMovieEnd>(this));
      m_listening = true;
    }
    YarvGame::MovieManager::Instance()->PlayMovie(TargetCGName);
  }
  return true;
}

TaskState CGTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("CGTask.InternalExecute", this, deltaTime);
  return TaskState::Running;
}

void CGTask::OnMovieEnd(Values values) {
  YARV_HOTFIX_VOID("CGTask.OnMovieEnd", this, values);
  if (values.empty()) return;
  // The end of another movie, or a first value that is not a string, leaves this node running.
  if (auto name = values[0].Get<std::string>(); name && *name == TargetCGName) set_taskState(TaskState::End);
}

void CGTask::OnDestroyed() {
  YARV_HOTFIX_VOID("CGTask.OnDestroyed", this);
  // A node destroyed without Exit would leave the event centre with a handler bound to a dead
  // object. Whichever of this and Exit runs first clears the flag, so the other does not
  // unregister again.
  if (m_listening) {
    EventCenter::Instance()->UnRegister(EEventKey::CSE_MovieEnd, EventCenter::EventHandler::Bind<&CGTask::OnMovieEnd>(this));
    m_listening = false;
  }
  ActorTimeLine::OnDestroyed();
}

void CGTask::Exit() {
  YARV_HOTFIX_VOID("CGTask.Exit", this);
  ActorTimeLine::Exit();
  if (m_listening) {
    EventCenter::Instance()->UnRegister(EEventKey::CSE_MovieEnd, EventCenter::EventHandler::Bind<&CGTask::OnMovieEnd>(this));
    m_listening = false;
  }
}

// ---- screen and windows ----

// Without a message layer or window manager the node runs its life without the effect.
bool FlashScreenEffectTask::Enter() {
  YARV_HOTFIX("FlashScreenEffectTask.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  // Outside play mode the screen is left alone, and the node still enters.
  if (engine::Engine::Current().App().isPlaying && YarvGame::UI::Message::Inited())
    YarvGame::UI::Message::Instance()->FlashScreen(FlashScreenState);
  return true;
}

TaskState FlashScreenEffectTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("FlashScreenEffectTask.InternalExecute", this, deltaTime);
  return TaskState::End;
}

bool OpenUITask::Enter() {
  YARV_HOTFIX("OpenUITask.Enter", this);
  if (!RunTimeNode::Enter()) return false;
  // An empty name is skipped here and does not refuse the node.
  if (engine::Engine::Current().App().isPlaying && !targetUIName.empty() && YarvGame::UIManager::Inited())
    YarvGame::UIManager::Instance()->Get(targetUIName, true);
  return true;
}

TaskState OpenUITask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("OpenUITask.InternalExecute", this, deltaTime);
  return TaskState::End;
}

}  // namespace yarv
