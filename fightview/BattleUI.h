#pragma once
// The fight HUD's quick-time layer. Timeline QTE nodes ask it on the event bus to start and stop
// QTEs; it builds one trigger per QTE, shows the trigger's template and listens for taps or
// swipes only when this client's player operates the QTE, counts the QTE's time, grades it by the
// trigger's windows and announces the grade (EEventKey::BattleUIEvent_PlayPerformance [grade],
// EEventKey::BattleTimeLineEvent_PlayPerformance [grade, ID] and, for an operated QTE,
// EEventKey::BattleLogic_PlayPerformance [grade, moment]). In a team battle an operated grade goes
// into the round record; the other clients take it from the record, only from a player that the
// QTE's authority list names. The tutorial can force the next grade; auto fight answers by
// itself with one draw of the fight random. The layer also shows the grade feedback and the
// combo counter. The HUD calls OpenWindow, CloseWindow and Execute (once per frame).
//
// Each trigger is graded at most once and leaves the layer at the latest on the tick after its
// grade. The pending record grades and the tutorial status are class-wide: both are emptied when
// the layer opens for a fight, so nothing of an earlier fight lands on a QTE of a new one.
//
// BattleQTE is a count-down of a distance from 20 to 0 over a play time on real time, reported
// every frame; only the scripts drive it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/ParticleEffectController.h"
#include "containers/Dictionary.h"
#include "engine/Asset.h"
#include "engine/Gesture.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/FightUI.h"
#include "fightview/QuickTimeEventDefine.h"
#include "frame/GameModule.h"

namespace yarv {

class BattleUI : public FightQTEPanel {
 public:
  static constexpr std::string_view kTypeName = "BattleUI";
  using QuickTimeEventType = QuickTimeEventDefine::QuickTimeEventType;
  using QTEHappenTimeType = QuickTimeEventDefine::QTEHappenTimeType;
  using TimeGapSetting = QuickTimeEventDefine::TimeGapSetting;
  using WaitingGrades = Container::Dictionary<int32_t, PerformanceType>;

  static constexpr const char* ClickEffectLoadPath = "effects/UI_QTE03_1_N";
  static constexpr const char* PerfectClickEffectLoadPath = "effects/UI_QTE03_2_N";
  static constexpr const char* SliderEffectLoadPath = "effects/UI_jiantouzhixiang_1";
  static constexpr const char* PerfectSliderEffectLoadPath = "effects/UI_jiantouzhixiang_2";
  static constexpr float SwipeTolerateAngle = 15.0f;
  static constexpr float EffectBasePlayTime = 1.0f;
  static constexpr float kPerfectEffectDespawn = 2.0f;  // seconds
  // The feedback sound per grade, bad to perfect.
  static constexpr std::array<const char*, 4> kGradeSounds = {
      "audio/sound/action/QTSound4", "audio/sound/action/QTSound3", "audio/sound/action/QTSound2",
      "audio/sound/action/QTSound1"};
  // One number per hero quality 1 to 4.
  static constexpr std::array<float, 4> _BaseNum = {0.5f, 0.61f, 0.71f, 0.81f};

  // A grade's feedback: a sprite, or an effect object shown with a sprite.
  struct EffectImage {
    bool isSprite = true;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Ref<engine::SceneObject> effect;
    static auto TemplateFields() {
      return std::make_tuple(engine::TemplateField("isSprite", &EffectImage::isSprite),
                             engine::TemplateField("sprite", &EffectImage::sprite),
                             engine::TemplateField("effect", &EffectImage::effect));
    }
  };

  // One live QTE; owned by the layer's dictionary, it owns its template's instance.
  class QTETrigger {
   public:
    static constexpr std::string_view kTypeName = "BattleUI.QTETrigger";
    using PlayerAccess = std::function<void(int32_t clickedCount, engine::SceneObject* instance)>;

    QTETrigger() = default;
    QTETrigger(const QTETrigger&) = delete;
    QTETrigger& operator=(const QTETrigger&) = delete;
    ~QTETrigger();

    // Elapsed 0; shown and listening when operated; the tutorial told.
    void Start();
    // Adds the frame's time; true while the time lasts and the trigger is ungraded.
    bool Update();
    // The grade of an answer at `time` (Performance_Bad, and nothing else, when already graded).
    PerformanceType CheckResult(float time);
    // The tutorial's status or the perfect state may change the grade; then the announcement,
    // the round record, graded.
    void ShowQTEResult(PerformanceType grade);
    // An ungraded trigger is graded (auto fight's time, else bad); input off; instance gone.
    void Destroy();
    // true: the instance made, placed and its effect played; false: the instance destroyed.
    void SetQTEShow(bool show);
    void RegisterCallBack(bool doRegister);
    engine::SceneObject* LoadEffect(engine::SceneObject* effectTemplate);
    void SetUIOffset(engine::Transform* trans, engine::Vec3 offset, float angle);
    void BroadCastPerformance(PerformanceType grade);
    void CreateLSActionAndAddtoQueue(PerformanceType grade);
    void FingerSwipe(const engine::SwipeGesture& gesture);
    void OnClickListen(engine::SceneObject* clicked, Value parameter);
    void OnClick();
    void PauseGame();
    void ContinueGame();
    // The instance of the template while shown; null otherwise.
    engine::SceneObject* instance() const { return m_qteTriggerEffectRoot.get(); }

    QuickTimeEventType qteType = QuickTimeEventType::QTE_None;
    QTEHappenTimeType qteHappenType = QTEHappenTimeType::PlayerAttack;
    int32_t ID = -1;
    engine::Ref<engine::SceneObject> qteTriggerEffectTemplate;
    engine::Ref<CommonEffect::ParticleEffectController> _FightQTEClickParticle;
    engine::Ref<engine::SceneObject> m_qteTriggerEffectRoot;
    engine::Ref<CommonEffect::ParticleEffectController> m_qteTriggerEffect;
    std::string qtePerfectEffectLoadPath;
    PlayerAccess playerAccess;
    engine::Vec3 uiOffset;
    float uiAngle = 0;
    float totalPlayTime = 0;
    bool effectedByTimeScale = false;
    float qteElapsedTime = 0;
    bool triggered = false;
    int32_t clickCount = 1;
    int32_t clickedCount = 0;
    bool canoperation = false;
    float autofightqtetriggertime = -1;
    bool _lasteffectedByTimeScale = false;
    std::shared_ptr<TimeGapSetting> currentTimeGapSetting;
    PerformanceType _ForceQTEResult = PerformanceType::Performance_None;
    float _TriggerQTEGuideTime = -1;

   private:
    bool m_swipeRegistered = false;
  };

  // ---- the HUD's calls ----
  // Mask fill 0; the ten handlers registered once (the class-wide QTE state emptied then).
  void OpenWindow() override;
  // The handlers removed when registered; live triggers stay.
  void CloseWindow() override;
  // One tick of every live trigger in insertion order; allocates nothing.
  void Execute() override;

  // ---- event handlers ----
  void StartQTE(Values values);
  void StopQTE(Values values);
  void PlayPerformanceEffect(Values values);
  void OnFightOperationAuthorityUUID(Values values);
  void OnProcessQTEOperationResult(Values values);
  void onPauseGame(Values values);
  void onContinueGame(Values values);
  void OnGuideQTEStatus(Values values);
  void OnFightCombo(Values values);
  void fightNewRound(Values values);

  // A trigger from the nine start values (unreadable ones keep their defaults).
  std::shared_ptr<QTETrigger> GenQTETrigger(Values values);
  // Auto fight in a team battle, or the local player named by the authority list. A failure
  // while checking (no player record) counts as no authority.
  bool HasOperationAuthority();
  // -1 without a card row or for a quality outside 1 to 4 (logged); otherwise one draw r of the
  // fight random and r x play time.
  float CalculateAutoFightTriggerQTETime(float playTime, int32_t heroCardID);
  // The feedback without the mask: the grade's sprite, shaken, then hidden.
  void TestPlayPerformanceEffect(int32_t grade);
  // One frame of one trigger; true removes it.
  static bool TriggerTick(int32_t ID, std::shared_ptr<QTETrigger>& trigger);

  // Empties the pending record grades and the tutorial status (done when a fight's layer opens).
  static void ClearFightQTEState();
  static WaitingGrades& mWaitForProcessQTEResultDict();
  static std::shared_ptr<QuickTimeEventDefine::QTEGuideStatusInfo>& _QTEGuideStatusInfo();

  // ---- fields ----
  engine::Ref<engine::Image> performance;
  engine::Ref<engine::Image> performanceMask;
  std::vector<EffectImage> Performances;
  std::vector<std::shared_ptr<engine::Sprite>> stateImages;
  bool isRegEvent = false;
  engine::Ref<engine::SceneObject> m_clickTemplate;
  engine::Ref<engine::SceneObject> m_sliderTemplate;
  engine::Ref<engine::SceneObject> m_multiClickTemplate;
  engine::Ref<CommonEffect::ParticleEffectController> _FightQTEClickParticle;
  Container::Dictionary<int32_t, std::shared_ptr<QTETrigger>> m_qteTriggers;
  std::function<bool(int32_t, std::shared_ptr<QTETrigger>&)> _triggerTick;
  std::vector<std::string> mOperationAuthorityUUIDList;
  int32_t mOperationHeroCardID = -1;
  engine::Ref<engine::SceneObject> comboflyeffect;
  engine::Ref<engine::RectTransform> comboPanle;
  engine::Ref<engine::RectTransform> moralePanle;
  engine::Ref<engine::Image> comboImage;
  std::vector<std::shared_ptr<engine::Sprite>> comboNumImage;
  engine::Ref<engine::Text> comboEffectText;
  // The script global "GetLastCalcQteEffectResult", looked up once; its first result.
  std::function<double()> funGetLastCalcQteEffectResult;

  // The fields the panel template sets (the QTE templates and the tap effect are found by
  // their child names when the layer is made).
  static auto TemplateFields() {
    return std::make_tuple(
        engine::TemplateField("performance", &BattleUI::performance),
        engine::TemplateField("performanceMask", &BattleUI::performanceMask),
        engine::TemplateField("Performances", &BattleUI::Performances),
        engine::TemplateField("stateImages", &BattleUI::stateImages),
        engine::TemplateField("comboflyeffect", &BattleUI::comboflyeffect),
        engine::TemplateField("comboPanle", &BattleUI::comboPanle),
        engine::TemplateField("moralePanle", &BattleUI::moralePanle),
        engine::TemplateField("comboImage", &BattleUI::comboImage),
        engine::TemplateField("comboNumImage", &BattleUI::comboNumImage),
        engine::TemplateField("comboEffectText", &BattleUI::comboEffectText));
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroyed() override;

 private:
  engine::Ref<engine::SceneObject> m_feedbackEffect;
  bool m_lookedUpComboFunction = false;
};

class BattleQTE {
 public:
  static constexpr std::string_view kTypeName = "BattleQTE";
  static constexpr float qteCount = 20.0f;
  using UpdateCallback = engine::Delegate<float>;

  BattleQTE() = default;
  BattleQTE(const BattleQTE&) = delete;
  BattleQTE& operator=(const BattleQTE&) = delete;
  ~BattleQTE();

  // Counts the distance down from 20 over `playTime` seconds of real time, one report a frame;
  // `onComplete` runs once when it ends by itself (distance 0.5 or less, or ShouldQuit).
  void Start(engine::Transform* trans, engine::Vec3 dest, float playTime, std::function<void()> onComplete);
  // Ends the count-down without the completion call.
  void Stop();
  float GetQTEScale() const;
  float QTEDistance() const { return mQTEDistance; }
  bool ShouldQuit() const { return m_shouldQuit; }
  void set_ShouldQuit(bool value);
  void AddUpdateEvent(const UpdateCallback& callback);
  void RemoveUpdateEvent(const UpdateCallback& callback);

  engine::Ref<engine::Transform> currTrans;
  engine::Vec3 destPos;
  float qteScale = 1;
  bool IsStop = false;
  engine::Event<float> UpdateEvent;
  float mQTEPlayTime = 0;
  float mQTEDistance = 0;

 private:
  // One step of the count-down; false once it has ended.
  bool Step();
  static engine::Routine CountDown(BattleQTE* self);
  engine::Routine m_routine;
  std::function<void()> m_onComplete;
  bool m_shouldQuit = false;
  bool m_first = true;
  double m_startTime = 0;
};

}  // namespace yarv
