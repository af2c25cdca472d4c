#pragma once
// The quick-time widgets of the runner stretch's checkpoints, components on the templates of the
// quick-time panel (QuickTimeEventUI.h). Each times itself in unscaled seconds, so the
// checkpoint's slow motion does not change its timing, grades its answer once per event and
// hands the grade to its checkpoint (which passes it to the action and restores time scale 1),
// to the panel (pop-up, notice, fight record) and to the tutorial's cache ("IsQTEResult").
//
// Kinds and grades, r = time since the show / the life (1 s):
// - 1 QTE_OnceClick, one tap: r < 0.1 Faild, < 0.4 Good, < 0.7 Great, <= 1 Perfect, > 1 Faild.
//   The run-out is tested before the tap, so a tap in the frame the life runs out fails.
// - 2 QTE_MultipleClick, three taps, on a fresh copy per event: the third within 1.5 s Perfect,
//   within 3 s Good, else Faild; the runner inside the checkpoint's fail distance, or more than
//   3 s, fails.
// - 3 QTE_TimeLimitClick, rapid taps: the 9th ends at once with Perfect; at the time limit 6 to
//   8 taps Great, 3 to 5 Good, fewer Faild.
// - 4 QTE_FingerSlide, one swipe of at least 100 px in the asked direction, graded by r at the
//   release; other swipes are ignored. Exact diagonals count as Backward.
// While the game is paused (PauseGame/ContinueGame) a widget keeps counting but does not run
// out: it runs out in the first frame after the pause once its time has passed. The multi-tap
// widget's clock stops during a pause. Taps and swipes are ignored while the UI root's "MaskUI"
// is active.
//
// The tutorial may force the grade of a once-click or slide widget (SetQTEShow with 0 to 3):
// the widget stops at 0.1, 0.3, 0.5 or 0.8 of its life, announces its key with
// GuideWaitForNotification, and then hands the forced grade to any answer (a run-out still
// fails).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "assets/ParticleEffectController.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "fightview/QTEEffect.h"
#include "fightview/QuickTimeEventDefine.h"
#include "frame/GameModule.h"
#include "runner/QTETrigger.h"

namespace yarv {

class QuickTimeEventUI;

class QTE : public GameMonoBehaviour {
 public:
  using EQuickTimeEventResult = QuickTimeEventDefine::EQuickTimeEventResult;
  using QuickTimeEventType = QuickTimeEventDefine::QuickTimeEventType;
  static constexpr float kSlideMinPixels = 100;

  engine::Ref<QuickTimeEventUI> qteUI;
  engine::Ref<QTETrigger> dataAndTrigger;
  engine::Ref<QTEEffect> effect;
  bool isSceneEffect = false;
  QuickTimeEventType curEvent = QuickTimeEventType::QTE_None;
  EQuickTimeEventResult result = EQuickTimeEventResult::QTE_None;
  bool isComplete = false;
  bool _isPauseGame = false;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("qteUI", &QTE::qteUI), engine::TemplateField("effect", &QTE::effect),
                           engine::TemplateField("isSceneEffect", &QTE::isSceneEffect));
  }

  // The per-frame work; the engine calls it every frame, the panel once right after the show.
  void OnUpdate() override {}
  // Starts the widget for a new event; targetResult is a grade forced by the tutorial or -1.
  virtual void SetQTEShow(int32_t targetResult) { (void)targetResult; }
  virtual void PauseGame();
  virtual void ContinueGame();
  // Destroys the widget's object and, for a scene effect, the effect's object.
  void End();
  // The effect's object under `parent` at local zero, scale one, no rotation.
  void MoveEffect(engine::Transform* parent);
  // Hands a grade over: nothing unless the checkpoint is interactable; else the checkpoint, the
  // panel's PlayEventResultEffect and "IsQTEResult" true in the tutorial's cache.
  void SetQuickTimeEventResult(EQuickTimeEventResult grade);

  // The grade of a tap or swipe at r (see the header comment).
  static EQuickTimeEventResult GradeByRatio(float r);
  // The tutorial's stop at 0.1, 0.3, 0.5 or 0.8 of `life` for grades 0 to 3; -1 otherwise.
  static float GuideStopTime(int32_t grade, float life);
  // A copy answers its own panel's copy and draws on its own effect.
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  float UnscaledDelta();
  // The primary pointer (or the first finger) went down / came up this frame.
  bool PressedThisFrame();
  bool ReleasedThisFrame();
  engine::Vec2 PointerPosition();
  // The blocking mask "MaskUI" under the UI root is up.
  static bool Masked();
  static void StopEffect(CommonEffect::ParticleEffectController* e);
  // Stops the timing effect, lets it run on real time at 1 / `life` and plays it.
  static void RunTimingEffect(CommonEffect::ParticleEffectController* e, float life);
  static void SetEffectByTimeScale(CommonEffect::ParticleEffectController* e, bool byTimeScale);
  void SendGuideNotice(const std::string& key);
};

class QTE_OnceClick : public engine::Cloneable<QTE_OnceClick, QTE> {
 public:
  static constexpr std::string_view kTypeName = "QTE_OnceClick";
  static constexpr float QTEDefaultLife = 1.0f;

  engine::Ref<engine::Transform> _ClickMaskImageTrans;
  engine::Ref<CommonEffect::ParticleEffectController> _QTEEffectController;
  engine::Ref<CommonEffect::ParticleEffectController> _ClickEffect;
  bool _QTEActiveStatus = false;
  float _AccumilatedTime = 0;
  float _CurQTELife = 1.0f;
  std::string _QTEListenKey = "ParkourQTEOnceClick_Time";
  int32_t _ForceQTEResult = -1;
  float _TriggerQTEGuideTime = -1;

  static auto TemplateFields() {
    return std::tuple_cat(QTE::TemplateFields(),
                          std::make_tuple(engine::TemplateField("_ClickMaskImageTrans", &QTE_OnceClick::_ClickMaskImageTrans),
                                          engine::TemplateField("_QTEEffectController", &QTE_OnceClick::_QTEEffectController),
                                          engine::TemplateField("_ClickEffect", &QTE_OnceClick::_ClickEffect)));
  }

  void OnUpdate() override;
  void SetQTEShow(int32_t targetResult) override;
  void PauseGame() override;
  void ContinueGame() override;
  void OnQTEClickListen();
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

class QTE_FingerSlide : public engine::Cloneable<QTE_FingerSlide, QTE> {
 public:
  static constexpr std::string_view kTypeName = "QTE_FingerSlide";
  static constexpr float QTEDefaultLife = 1.0f;
  using EDirection = QuickTimeEventDefine::EDirection;

  int32_t needClickCount = 3;
  EDirection needDirection = EDirection::Left;
  engine::Ref<CommonEffect::ParticleEffectController> _QTEEffectController;
  engine::Ref<CommonEffect::ParticleEffectController> _ClickEffect;
  engine::Ref<engine::Transform> _QTEEffectTrans;
  engine::Vec2 startPosition;
  engine::Vec2 endPosition;
  float _QTEStartTime = 0;
  float _AccumilatedTime = 0;
  bool _QTEActiveStatus = false;
  float _CurQTELife = 1.0f;
  bool _GuideQTEStatus = false;
  std::string _QTEListenKey = "ParkourQTESlide_";
  int32_t _ForceQTEResult = -1;
  float _TriggerQTEGuideTime = -1;

  static auto TemplateFields() {
    return std::tuple_cat(QTE::TemplateFields(),
                          std::make_tuple(engine::TemplateField("_QTEEffectController", &QTE_FingerSlide::_QTEEffectController),
                                          engine::TemplateField("_ClickEffect", &QTE_FingerSlide::_ClickEffect),
                                          engine::TemplateField("_QTEEffectTrans", &QTE_FingerSlide::_QTEEffectTrans)));
  }

  void OnUpdate() override;
  void SetQTEShow(int32_t targetResult) override;
  void PauseGame() override;
  void ContinueGame() override;
  // Turns the arrow to the asked direction (0 degrees for Left, 180 Right, 270 Forward, 90
  // Backward about z) and shows it.
  void SetFingerDirection();
  // The direction bit of a swipe released this frame, or 0.
  int32_t SlideCheck();
  // The swipe between two screen points (y up): 0 below 100 px, else its direction bit.
  static int32_t Classify(engine::Vec2 start, engine::Vec2 end);
  // The tutorial's key of the asked direction ("ParkourQTESlide_Left", ...).
  [[nodiscard]] std::string GuideKey() const;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

class QTE_TimeLimitClick : public engine::Cloneable<QTE_TimeLimitClick, QTE> {
 public:
  static constexpr std::string_view kTypeName = "QTE_TimeLimitClick";
  static constexpr float QTEDefaultLife = 1.0f;

  engine::Ref<CommonEffect::ParticleEffectController> _QTEEffectController;
  engine::Ref<CommonEffect::ParticleEffectController> _ClickEffect;
  engine::Ref<engine::SceneObject> _ClickObj;
  int32_t needClickCount = 9;
  float goodTime = 3;
  engine::Ref<engine::Image> _ClickCountImage;
  int32_t clickCount = 0;
  float _AccumilatedTime = 0;
  bool _QTEActiveStatus = false;

  static auto TemplateFields() {
    return std::tuple_cat(QTE::TemplateFields(),
                          std::make_tuple(engine::TemplateField("_QTEEffectController", &QTE_TimeLimitClick::_QTEEffectController),
                                          engine::TemplateField("_ClickEffect", &QTE_TimeLimitClick::_ClickEffect),
                                          engine::TemplateField("_ClickObj", &QTE_TimeLimitClick::_ClickObj),
                                          engine::TemplateField("_ClickCountImage", &QTE_TimeLimitClick::_ClickCountImage)));
  }

  void OnUpdate() override;
  void SetQTEShow(int32_t targetResult) override;
  void PauseGame() override;
  void ContinueGame() override;
  void Execute();
  void UpdateEffectClickCount();
  // The grade of `taps` at the time limit.
  static EQuickTimeEventResult GradeByTaps(int32_t taps);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;
};

class QTE_MultipleClick : public engine::Cloneable<QTE_MultipleClick, QTE> {
 public:
  static constexpr std::string_view kTypeName = "QTE_MultipleClick";

  int32_t needClickCount = 3;
  float perfectTime = 1.5f;
  float goodTime = 3;
  int32_t clickCount = 0;
  float realTimeRecord = 0;

  static auto TemplateFields() { return QTE::TemplateFields(); }

  void OnUpdate() override;
};

}  // namespace yarv
