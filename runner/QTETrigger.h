#pragma once
// The quick-time checkpoint of a runner action, on its own object (the level places it).
//
// Idle → armed (Action or Restart) → playing (the runner came within `startDistance`: the game's
// time scale becomes `timeScale` and the quick-time panel "QuickTimeEventUI", when open, is
// asked for a widget) → graded (the first grade goes to the action; time scale 1) → idle again
// by Close, or armed again by Restart. A checkpoint that cannot open a widget (the panel is not
// open, a kind outside 1 to 4, no widget slot) restores time scale 1 at once and its action gets
// no grade, so the game is never left slowed or frozen.
//
// The widget's timing, with v the runner's speed and s the new time scale (divided only when
// s > 0): duration = (startDistance - faildDistance) / v / s; perfect window = duration -
// (startDistance - perfectDistance) / v / s. A runner without speed (stopped, or held by the giant
// catch under its escape checkpoint) never covers those distances: the widget then gets 0 for
// both, and for the distance kind, the one widget that shows the timing, an error is logged.
//
// A kind without a widget (QTE_None, or outside 1 to 4) is a content error of the level: logged
// as an error once per checkpoint and kind, however often the checkpoint is armed or tested.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "fightview/QuickTimeEventDefine.h"
#include "frame/GameModule.h"

namespace yarv {

class ActorPerformance;
class ParkourAction;

class QTETrigger : public engine::Cloneable<QTETrigger, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "QTETrigger";
  static constexpr std::string_view kPanelName = "QuickTimeEventUI";

  // The quick-time panel's widget maker (`QuickTimeEventUI.CreateQTEClick`), filled by the
  // panel's folder when it initialises: given the open panel's object, the checkpoint, the
  // duration and the perfect window, it returns the widget's object (activated here) or null.
  using CreateQTEClickSlot =
      std::function<engine::SceneObject*(engine::SceneObject* panel, QTETrigger* trigger, float duration, float perfect)>;
  static CreateQTEClickSlot& CreateQTEClick();

  float startDistance = 50;
  float perfectDistance = 25;
  float faildDistance = 3;
  float timeScale = 1;
  QuickTimeEventDefine::QuickTimeEventType eventType = QuickTimeEventDefine::QuickTimeEventType::QTE_None;
  float timeLimit = 3;
  int32_t goodCount = 5;
  int32_t clickCount = 10;
  QuickTimeEventDefine::EDirection needDirection = QuickTimeEventDefine::EDirection::Left;
  engine::Ref<engine::Transform> effectPos;
  int32_t sceneEffectTime = 1;
  // Run time.
  engine::Ref<ActorPerformance> actor;
  engine::Ref<ParkourAction> parkourAction;
  bool setResult = false;
  bool isRun = false;
  bool isPlaying = false;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("startDistance", &QTETrigger::startDistance),
                           engine::TemplateField("perfectDistance", &QTETrigger::perfectDistance),
                           engine::TemplateField("faildDistance", &QTETrigger::faildDistance),
                           engine::TemplateField("timeScale", &QTETrigger::timeScale),
                           engine::TemplateField("eventType", &QTETrigger::eventType),
                           engine::TemplateField("timeLimit", &QTETrigger::timeLimit),
                           engine::TemplateField("goodCount", &QTETrigger::goodCount),
                           engine::TemplateField("clickCount", &QTETrigger::clickCount),
                           engine::TemplateField("needDirection", &QTETrigger::needDirection),
                           engine::TemplateField("effectPos", &QTETrigger::effectPos),
                           engine::TemplateField("sceneEffectTime", &QTETrigger::sceneEffectTime));
  }

  // The checkpoint object: "eventType", "tran", the distances, "timeScale", "timeLimit",
  // "goodCount", "clickCount", "needDirection".
  engine::JsonValue Serialize();
  // Reads all ten keys (each required) onto the fields and this object's placement. False for
  // a malformed object, and then nothing is changed.
  bool Deserialize(const engine::JsonValue& json);
  bool Deserialize(const engine::JsonNode& json);

  // Arms the checkpoint for an action and its runner. A kind QTE_None is a content error, logged.
  void Action(ParkourAction* action, ActorPerformance* runner);
  // The range test, once per frame until the runner reaches the action.
  void CollisionDetection();
  // The widget's grade: passed on to the action once per event while Interactable, then time
  // scale 1. Later grades, or grades while closed, are dropped.
  void SetQuickTimeEventResult(QuickTimeEventDefine::EQuickTimeEventResult result);
  [[nodiscard]] bool Interactable() const { return isRun && isPlaying; }
  // From the checkpoint to the runner; 0 when not armed or without a runner.
  [[nodiscard]] float CalculateDistance();
  void Close();
  void Restart();
  // An event still open when the checkpoint goes (its action's object destroyed before a grade)
  // gives the game back its normal speed.
  void OnDestroyed() override;

 private:
  template <class J>
  bool Read(const J& json);
  // Asks the open panel for the widget; false when none could be made.
  bool OpenWidget(float duration, float perfect);
  // Logs the content error of a kind without a widget, unless this kind was reported already.
  void ReportKindError(std::string_view what);

  // The kind last reported as a content error; none yet.
  std::optional<int32_t> m_reportedKind;
};

}  // namespace yarv
