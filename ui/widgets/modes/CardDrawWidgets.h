#pragma once
// The card-draw screen's widgets: the staggered reveal of a draw's entries, the two-phase card
// flip, the carousel stop and the timing chain (its records, the control and the two challenge
// kinds). Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "assets/ParticleEffectController.h"
#include "core/Value.h"
#include "engine/Animation.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "frame/Singleton.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/paging/NewCarouselImage.h"

namespace engine {
class Transform;
}  // namespace engine

namespace yarv::YarvGame::UI {

// Walks the entries one by one: an ordinary entry goes to OnSetItemCallBack and is followed by
// mWaitTime seconds of game time; a flagged entry has its flag cleared, stops the walk and is
// shown (IEShowCard: OnShowCardCallBack). While enabled, OnGetCardShowEndResult resumes a walk stopped at a full
// show; at any other time (walking, finished, never started) the event is ignored, so there is
// never a second walk.
class NewCardDrawDelayShowItem : public engine::Cloneable<NewCardDrawDelayShowItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewCardDrawDelayShowItem";
  using IndexCallBack = engine::Delegate<int32_t>;

  engine::Event<int32_t> OnShowCardCallBack;
  engine::Event<int32_t> OnSetItemCallBack;
  int32_t mCurRunIndex = 0;
  int32_t mShowCount = 0;
  float mWaitTime = 0;
  std::vector<bool> mIsRun;
  bool mIsWalking = false;
  bool mIsWaitShowEnd = false;
  float mWaitLeft = 0;

  NewCardDrawDelayShowItem() = default;
  NewCardDrawDelayShowItem(const NewCardDrawDelayShowItem& other) : Cloneable(other) {}

  void Init() override;
  void InitData(int32_t showCount, float waitTime, const std::vector<bool>& isRun, IndexCallBack setItemInfoCallBack,
                IndexCallBack showCardCallBack);
  void OnShowCardEnd(Values values);
  // The full show of the entry `cardIndex`: OnShowCardCallBack(cardIndex). The walk, stopped
  // there, waits for OnGetCardShowEndResult.
  void IEShowCard(int32_t cardIndex);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  // Runs steps until the walk waits, stops or ends.
  void Walk();
};

// The card back turns by mBgEulerAngle x curve(t) x 180 until its local y reaches or passes
// 270, is hidden and the face shown; the face turns by mCardEulerAngle x curve(t) x 180 plus 90
// about y until its world y reaches or passes 0, then OnRotationEnd (once). "Passes" compares
// the readings before and after the step along the shorter way round, so a curve that steps
// over the angle ends the phase as one landing on it does. t counts from the phase's start on
// the fixed-step clock.
class NewCardDrawRotation : public engine::Cloneable<NewCardDrawRotation, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewCardDrawRotation";
  using EndCallBack = engine::Delegate<>;

  engine::AnimationCurve mCurve;
  engine::Vec3 mBgEulerAngle{1, 1, 1};
  engine::Vec3 mCardEulerAngle{1, 1, 1};
  engine::Event<> OnRotationEnd;
  bool mIsStartBg = false;
  bool mIsStartNewCard = false;
  double mStartPlayTime = 0;
  engine::Ref<engine::Transform> mCardBg;
  engine::Ref<engine::Transform> mNewCard;

  NewCardDrawRotation() = default;
  NewCardDrawRotation(const NewCardDrawRotation& other)
      : Cloneable(other), mCurve(other.mCurve), mBgEulerAngle(other.mBgEulerAngle),
        mCardEulerAngle(other.mCardEulerAngle) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mCurve", &NewCardDrawRotation::mCurve),
                           engine::TemplateField("mBgEulerAngle", &NewCardDrawRotation::mBgEulerAngle),
                           engine::TemplateField("mCardEulerAngle", &NewCardDrawRotation::mCardEulerAngle));
  }

  void Init() override;
  void InitData(engine::Transform* bgItme, engine::Transform* cardItem, EndCallBack callBack);
  void ResetRotation();

 protected:
  void OnUpdate() override;
};

// The card-draw carousel's stop: each fixed step while the carousel runs and mRunTime is
// left, mRunTime loses the frame's real time and a settle length of 11 frames or more grows by
// mSpeedRatio; CallBackFinish is called once, on the step that uses the time up.
class NewCardDrawScrollSelectControl : public engine::Cloneable<NewCardDrawScrollSelectControl, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewCardDrawScrollSelectControl";
  using OnFinfish = engine::Delegate<>;

  engine::Event<> CallBackFinish;
  engine::Ref<NewCarouselImage> mCarouselImage;
  float mRunTime = 0;
  int32_t mSpeedRatio = 0;

  NewCardDrawScrollSelectControl() = default;
  NewCardDrawScrollSelectControl(const NewCardDrawScrollSelectControl& other)
      : Cloneable(other), mCarouselImage(other.mCarouselImage), mRunTime(other.mRunTime),
        mSpeedRatio(other.mSpeedRatio) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mCarouselImage", &NewCardDrawScrollSelectControl::mCarouselImage),
                           engine::TemplateField("mRunTime", &NewCardDrawScrollSelectControl::mRunTime),
                           engine::TemplateField("mSpeedRatio", &NewCardDrawScrollSelectControl::mSpeedRatio));
  }

  void SetData(OnFinfish callBack);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnFixedUpdate() override;
};

// The card-draw timing chain's records: a first-in first-out queue that InitData fills with
// the default chain (two single taps, then a tap burst).
class NewGorunCardDrawQTEData : public Singleton<NewGorunCardDrawQTEData> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewGorunCardDrawQTEData";

  enum class QuickTimeEventType : int32_t { QTE_Once_Click_Distance = 0, QTE_Time_Limit_Click = 1, QTE_Count = 2 };
  enum class PerformanceType : int32_t {
    Performance_Bad = 0,
    Performance_Good = 1,
    Performance_Great = 2,
    Performance_Perfect = 3
  };

  // One challenge; shared by the queue, the live challenge and the finish notice's listeners.
  // mStartTime is counted down in place by the live challenge.
  class QTEData : public yarv::Object {
   public:
    int32_t mIndex = 0;
    QuickTimeEventType mQuickTimeEventType = QuickTimeEventType::QTE_Once_Click_Distance;
    PerformanceType mPerformanceType = PerformanceType::Performance_Bad;
    bool mIsFinish = false;
    float mStartTime = 0;
    float mEndTime = 0;
    float mPerfectTime = 0;
    float mGreatTime = 0;
    float mGoodTime = 0;
  };
  using Record = std::shared_ptr<QTEData>;

  std::deque<Record> mQTEDataQueue;
  int32_t mPriority = 0;
  int32_t mShutDownPriority = 0;
  bool mEnableUpdate = false;

  int Priority() const override { return mPriority; }
  int ShutDownPriority() const override { return mShutDownPriority; }
  bool EnableUpdate() const override { return mEnableUpdate; }
  void Initialize() override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // Empties the queue and enqueues the three default records (fresh objects).
  void InitData();
  // Enqueues the record; a null one is refused with a logged error.
  void SetQTEData(Record record);
  // Dequeues the next record; null when the queue is empty.
  [[nodiscard]] Record GetQteData();

  // The grade of `v` (a single tap's time left, a burst's time used) for a challenge of length
  // `total`; `kept` when `v` falls in no band.
  [[nodiscard]] static PerformanceType Grade(const QTEData& record, float v, float total, PerformanceType kept);
};

// The base of a timing challenge. The engine's hooks drive the challenge's own: the first
// enable runs the creation hook (after a copy's references point into the copy), OnStart the
// start hook, OnUpdate the per-frame hook. Game time throughout.
class NewGorunCardDrawBaseQTE : public engine::Cloneable<NewGorunCardDrawBaseQTE, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewGorunCardDrawBaseQTE";
  using QTEData = NewGorunCardDrawQTEData::QTEData;
  using PerformanceType = NewGorunCardDrawQTEData::PerformanceType;
  static constexpr float kDestroyDelay = 0.1f;

  std::shared_ptr<QTEData> mQteData;
  bool mIsComplete = false;
  float mTotalQteRunTime = 0;
  float mCurQteRunTime = 0;

  NewGorunCardDrawBaseQTE() = default;
  // A copy keeps the template's length, not the play.
  NewGorunCardDrawBaseQTE(const NewGorunCardDrawBaseQTE& other)
      : Cloneable(other), mTotalQteRunTime(other.mTotalQteRunTime) {}

  // False without a record; else the record's start delay loses the frame's game time and the
  // answer is whether it is used up (0 or less).
  bool WaitRunQTE();
  // Clears the record, hides the challenge's object and destroys it kDestroyDelay seconds later.
  virtual void EndQte();

 protected:
  virtual void OnQteCreate() {}
  virtual void OnQteStart();
  virtual void OnQteUpdate() {}
  // A press of the primary pointer (first touch or left button) began in this frame.
  bool PressBegan() const;
  // Sends OnFinishQTEEvent with the record, then EndQte.
  void Finish();

  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool mCreated = false;
};

// A single well-timed tap, graded on the time left when it comes (Bad when none comes).
class NewGorunCardDraw_Once_Click : public engine::Cloneable<NewGorunCardDraw_Once_Click, NewGorunCardDrawBaseQTE> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewGorunCardDraw_Once_Click";

  engine::Ref<engine::Transform> mEffect;

  NewGorunCardDraw_Once_Click() = default;
  NewGorunCardDraw_Once_Click(const NewGorunCardDraw_Once_Click& other) : Cloneable(other), mEffect(other.mEffect) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mTotalQteRunTime", &NewGorunCardDraw_Once_Click::mTotalQteRunTime),
                           engine::TemplateField("mEffect", &NewGorunCardDraw_Once_Click::mEffect));
  }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnQteCreate() override;
  void OnQteStart() override;
  void OnQteUpdate() override;
};

// A burst of mNeedClickTotalNum taps against the time limit, graded on the time used; the red
// fill shows the time used, the green one the taps made.
class NewGorunCardDraw_TimeLimit : public engine::Cloneable<NewGorunCardDraw_TimeLimit, NewGorunCardDrawBaseQTE> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewGorunCardDraw_TimeLimit";

  engine::Ref<engine::Image> mRedIma;
  engine::Ref<engine::Image> mGreenIma;
  engine::Ref<engine::Transform> mEffect;
  engine::Ref<CommonEffect::ParticleEffectController> mLimitClickEffect;
  int32_t mNeedClickTotalNum = 0;
  int32_t mCurClickNum = 0;

  NewGorunCardDraw_TimeLimit() = default;
  NewGorunCardDraw_TimeLimit(const NewGorunCardDraw_TimeLimit& other)
      : Cloneable(other), mRedIma(other.mRedIma), mGreenIma(other.mGreenIma), mEffect(other.mEffect),
        mLimitClickEffect(other.mLimitClickEffect), mNeedClickTotalNum(other.mNeedClickTotalNum) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mTotalQteRunTime", &NewGorunCardDraw_TimeLimit::mTotalQteRunTime),
                           engine::TemplateField("mRedIma", &NewGorunCardDraw_TimeLimit::mRedIma),
                           engine::TemplateField("mGreenIma", &NewGorunCardDraw_TimeLimit::mGreenIma),
                           engine::TemplateField("mEffect", &NewGorunCardDraw_TimeLimit::mEffect),
                           engine::TemplateField("mLimitClickEffect", &NewGorunCardDraw_TimeLimit::mLimitClickEffect),
                           engine::TemplateField("mNeedClickTotalNum", &NewGorunCardDraw_TimeLimit::mNeedClickTotalNum));
  }
  void SetAutoRunRedImage(float ratio);
  void SetClickGreenImage(float ratio);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnQteStart() override;
  void OnQteUpdate() override;
};

// The card draw's timing chain: Init hides the two challenge templates, restarts the chain
// from the default records and creates the first challenge; each finished challenge's
// OnFinishQTEEvent creates the next, and the end of the records sends OnFinishAllQTEEvent once.
// A finish that arrives while the control is disabled is kept and acted on when it is enabled
// again, so the chain never stalls.
class NewGorunCardDrawQTEControl : public engine::Cloneable<NewGorunCardDrawQTEControl, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewGorunCardDrawQTEControl";

  engine::Ref<engine::Transform> mOnceClickQTETrnas;
  engine::Ref<engine::Transform> mTimeLimitQTETrnas;

  NewGorunCardDrawQTEControl() = default;
  NewGorunCardDrawQTEControl(const NewGorunCardDrawQTEControl& other)
      : Cloneable(other), mOnceClickQTETrnas(other.mOnceClickQTETrnas), mTimeLimitQTETrnas(other.mTimeLimitQTETrnas) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mOnceClickQTETrnas", &NewGorunCardDrawQTEControl::mOnceClickQTETrnas),
                           engine::TemplateField("mTimeLimitQTETrnas", &NewGorunCardDrawQTEControl::mTimeLimitQTETrnas));
  }

  void Init() override;
  // True when no record was left (the chain is over); false otherwise, also for a record of an
  // unknown kind (nothing created: the chain stops there) or a missing template (logged).
  bool CreateQTE();
  // The finish handler; its arguments are not read.
  void OnFinishQTEEvent(Values values);
  void RemapReferences(const engine::CloneMap& map) override;
  // The challenge now live; null between challenges and after the chain.
  [[nodiscard]] NewGorunCardDrawBaseQTE* CurrentQTE() const { return mCurQte.get(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroyed() override;

 private:
  void Advance();
  engine::Ref<NewGorunCardDrawBaseQTE> mCurQte;
  bool mWaitFinish = false;    // a challenge of this chain is live
  bool mPendingFinish = false;  // it finished while the control was disabled
  bool mRegistered = false;
};

}  // namespace yarv::YarvGame::UI
