/*
 * Runs one checkpoint from arming to grading. Action or Restart sets the flags, CollisionDetection
 * waits for the runner and changes the game's time scale, and OpenWidget asks the panel for a
 * widget through a function slot, so this code needs no panel header. The grade comes back through
 * SetQuickTimeEventResult. The methods share three flags (isRun, isPlaying, setResult) and the
 * engine-wide time scale, so a path that ends a running event early has to think of both.
 */
#include "runner/QTETrigger.h"

#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fightview/ActorPerformance.h"
#include "runner/ParkourAction.h"
#include "runner/ParkourJson.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(QTETrigger);

using QTEType = QuickTimeEventDefine::QuickTimeEventType;

// The slot is a function-local static, built on first use. The panel's code fills it during static
// initialisation, where the order between source files is not fixed, and a plain global might not
// be constructed yet.
QTETrigger::CreateQTEClickSlot& QTETrigger::CreateQTEClick() {
  static CreateQTEClickSlot slot;
  return slot;
}

// Enums go out as integers and Read casts them back. effectPos and sceneEffectTime are not
// written; they come from the template fields.
engine::JsonValue QTETrigger::Serialize() {
  YARV_HOTFIX("QTETrigger.Serialize", this);
  using namespace ParkourJson;
  engine::JsonValue o = engine::JsonValue::object();
  o["eventType"] = static_cast<int32_t>(eventType);
  o["tran"] = SerializeTransform(CachedTransform());
  o["startDistance"] = Number(startDistance);
  o["perfectDistance"] = Number(perfectDistance);
  o["faildDistance"] = Number(faildDistance);
  o["timeScale"] = Number(timeScale);
  o["timeLimit"] = Number(timeLimit);
  o["goodCount"] = goodCount;
  o["clickCount"] = clickCount;
  o["needDirection"] = static_cast<int32_t>(needDirection);
  return o;
}

// One body serves both JSON representations. Everything is parsed into locals first and assigned
// after the single check, so a bad last key cannot leave the checkpoint half updated.
template <class J>
bool QTETrigger::Read(const J& json) {
  using namespace ParkourJson;
  const auto type = Int(Member(json, "eventType"));
  const auto start = Float(Member(json, "startDistance"));
  const auto perfect = Float(Member(json, "perfectDistance"));
  const auto faild = Float(Member(json, "faildDistance"));
  const auto scale = Float(Member(json, "timeScale"));
  const auto limit = Float(Member(json, "timeLimit"));
  const auto good = Int(Member(json, "goodCount"));
  const auto clicks = Int(Member(json, "clickCount"));
  const auto direction = Int(Member(json, "needDirection"));
  engine::Vec3 pos;
  engine::Quat ro;
  if (!type || !start || !perfect || !faild || !scale || !limit || !good || !clicks || !direction ||
      !Placement(Member(json, "tran"), pos, ro))
    return false;
  // The cast accepts any integer; a kind outside 1 to 4 is refused later, in OpenWidget.
  eventType = static_cast<QTEType>(*type);
  CachedTransform()->SetPosition(pos);
  CachedTransform()->SetRotation(ro);
  startDistance = *start;
  perfectDistance = *perfect;
  faildDistance = *faild;
  timeScale = *scale;
  timeLimit = *limit;
  goodCount = *good;
  clickCount = *clicks;
  needDirection = static_cast<QuickTimeEventDefine::EDirection>(*direction);
  return true;
}

bool QTETrigger::Deserialize(const engine::JsonValue& json) {
  YARV_HOTFIX("QTETrigger.Deserialize_Object", this, json);
  return Read(json);
}

bool QTETrigger::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("QTETrigger.Deserialize_Node", this);
  return Read(json);
}

void QTETrigger::Action(ParkourAction* action, ActorPerformance* runner) {
  YARV_HOTFIX_VOID("QTETrigger.Action", this, action, runner);
  actor = runner;
  parkourAction = action;
  isPlaying = false;
  setResult = false;
  isRun = true;
  // The checkpoint stays armed even so: the range test still runs and OpenWidget then refuses the
  // kind, without logging it a second time.
  if (eventType == QTEType::QTE_None) ReportKindError("is armed without a quick-time kind");
}

void QTETrigger::ReportKindError(std::string_view what) {
  YARV_HOTFIX_VOID("QTETrigger.ReportKindError", this, std::string(what));
  const auto kind = static_cast<int32_t>(eventType);
  // An empty optional equals no kind, so even kind 0 is reported the first time.
  if (m_reportedKind == kind) return;
  m_reportedKind = kind;
  LogUtils::LogError("QTETrigger \"" + Object()->Name() + "\" " + std::string(what));
}

void QTETrigger::CollisionDetection() {
  YARV_HOTFIX_VOID("QTETrigger.CollisionDetection", this);
  // isPlaying stays set until Action or Restart clears it, so an event asks for its widget once,
  // however long the runner stays in range.
  if (!isRun || isPlaying) return;
  ActorPerformance* runner = actor.get();
  if (!runner) return;
  const float d = (CachedTransform()->Position() - runner->Center()).Magnitude();
  // The negated test also turns away a NaN distance. The limit is exclusive: with 50, a runner at
  // exactly 50 does not start the event.
  if (!(d < startDistance)) return;
  engine::Engine& e = Object()->GetEngine();
  e.Time().timeScale = timeScale;
  isPlaying = true;
  const float v = runner->GetSpeed();
  const float s = e.Time().timeScale;
  float duration = 0;
  float p = 0;
  // Zero, negative, NaN and infinite speeds all fail here and leave both times at 0. Example with
  // distances 50, 25 and 3, speed 10 and scale 0.5: duration is 47 / 10 / 0.5 = 9.4 and p is 25 /
  // 10 / 0.5 = 5.
  if (v > 0 && std::isfinite(v)) {
    duration = (startDistance - faildDistance) / v;
    p = (startDistance - perfectDistance) / v;
    if (s > 0) {
      duration /= s;
      p /= s;
    }
  } else if (eventType == QTEType::QTE_Once_Click_Distance) {
    LogUtils::LogErrorFormat("QTETrigger \"{0}\": the runner's speed is {1}; the distance widget gets no timing",
                             Object()->Name(), v);
  }
  // The second argument is the time from the perfect distance to the fail distance, 9.4 - 5 = 4.4
  // in the example above.
  if (!OpenWidget(duration, duration - p)) {
    // No widget will ever grade this event: the game goes on at normal speed, and the
    // checkpoint closes ungraded.
    e.Time().timeScale = 1;
    // With isRun cleared, a late grade is dropped and OnDestroyed leaves the time scale alone.
    isRun = false;
  }
}

bool QTETrigger::OpenWidget(float duration, float perfect) {
  YARV_HOTFIX("QTETrigger.OpenWidget", this, duration, perfect);
  const std::string tag = "QTETrigger \"" + Object()->Name() + "\": ";
  const auto kind = static_cast<int32_t>(eventType);
  // The kind is tested before the panel, so a content error is logged even while the panel is
  // closed.
  if (kind < 1 || kind > 4) {
    ReportKindError("has the kind " + std::to_string(kind) + ", which has no widget; its events are not graded");
    return false;
  }
  YarvGame::UIManager* ui =
      YarvGame::UIManager::Inited() && !YarvGame::UIManager::Destroyed() ? YarvGame::UIManager::Instance() : nullptr;
  UIBase* panel = ui && ui->IsWinOpen(std::string(kPanelName)) ? ui->Get(std::string(kPanelName), false) : nullptr;
  if (!panel) {
    LogUtils::LogWarning(tag + "\"QuickTimeEventUI\" is not open; the event is not graded");
    return false;
  }
  const CreateQTEClickSlot& make = CreateQTEClick();
  // Calling an empty std::function throws, hence the test of the slot first.
  engine::SceneObject* widget = make ? make(panel->Object(), this, duration, perfect) : nullptr;
  if (!widget) {
    // The flag is shared by all checkpoints, so a missing maker is warned about once per run. A
    // maker that returns null adds no message here.
    static bool logged = false;
    if (!make && !logged) LogUtils::LogWarning(tag + "no quick-time widget maker; events are not graded");
    logged = logged || !make;
    return false;
  }
  // Activation comes after the maker has tied the widget to this checkpoint and set its timing.
  widget->SetActive(true);
  return true;
}

void QTETrigger::SetQuickTimeEventResult(QuickTimeEventDefine::EQuickTimeEventResult result) {
  YARV_HOTFIX_VOID("QTETrigger.SetQuickTimeEventResult", this, result);
  if (setResult || !Interactable()) return;
  // Set before the action is called, so a grade that arrives from inside that call is dropped. The
  // time scale is restored even if the action is gone.
  setResult = true;
  if (ParkourAction* action = parkourAction.get()) action->SetQuickTimeEventResult(result);
  Object()->GetEngine().Time().timeScale = 1;
}

float QTETrigger::CalculateDistance() {
  YARV_HOTFIX("QTETrigger.CalculateDistance", this);
  ActorPerformance* runner = actor.get();
  if (!isRun || !runner) return 0;
  return (CachedTransform()->Position() - runner->Center()).Magnitude();
}

void QTETrigger::Close() {
  YARV_HOTFIX_VOID("QTETrigger.Close", this);
  isRun = false;
}

void QTETrigger::OnDestroyed() {
  YARV_HOTFIX_VOID("QTETrigger.OnDestroyed", this);
  // Restores the speed just for an event that is open and ungraded; otherwise the current scale
  // may belong to another checkpoint.
  if (isRun && isPlaying && !setResult) Object()->GetEngine().Time().timeScale = 1;
  GameMonoBehaviour::OnDestroyed();
}

// Keeps the actor and action of the last Action call. Without a runner the range test returns
// early.
void QTETrigger::Restart() {
  YARV_HOTFIX_VOID("QTETrigger.Restart", this);
  isPlaying = false;
  setResult = false;
  isRun = true;
}

}  // namespace yarv
