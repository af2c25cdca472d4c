/*
 * Runs the timed parts of a card draw: items set one by one, a card flip, a carousel's closing run
 * and a chain of click challenges. The challenges share a queue of records. The control's Init
 * refills it, takes the first record, clones the matching template and gives the clone the record.
 * The clone waits, grades the player into the record and sends OnFinishQTEEvent, on which the
 * control takes the next record; an empty queue ends the chain with OnFinishAllQTEEvent. The other
 * widgets report through callbacks given to InitData or SetData.
 */
#include "ui/widgets/modes/CardDrawWidgets.h"

#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "core/LogUtils.h"
#include "engine/Input.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewCardDrawDelayShowItem);
YARV_REGISTER_TEMPLATE_FIELDS(NewCardDrawRotation);
YARV_REGISTER_TEMPLATE_FIELDS(NewCardDrawScrollSelectControl);
YARV_REGISTER_TEMPLATE_FIELDS(NewGorunCardDrawQTEControl);
YARV_REGISTER_TYPE(NewGorunCardDrawQTEData);
YARV_REGISTER_TYPE(NewGorunCardDrawBaseQTE);
YARV_REGISTER_TEMPLATE_FIELDS(NewGorunCardDraw_Once_Click);
YARV_REGISTER_TEMPLATE_FIELDS(NewGorunCardDraw_TimeLimit);

namespace {
// Null for an empty reference and for a destroyed object alike, so callers need a single test.
template <class T>
T* Live(const engine::Ref<T>& r) {
  T* p = r.get();
  return p && !p->IsDestroyed() ? p : nullptr;
}

// The signed turn from a to b the shorter way round, in (-180, 180].
float Turn(float a, float b) {
  // fmod keeps the sign of its first operand, so d lies strictly between -360 and 360 and one
  // correction is enough. From 350 to 10: -340, then 20.
  float d = std::fmod(b - a, 360.0f);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

// True when the angle `now` lies on `target`, or a step from `before` to `now` went over it.
bool ReachedOrPassed(float before, float now, float target) {
  // Angles read back from a rotation carry rounding errors, so an exact match is not asked for.
  constexpr float kOn = 1e-3f;
  if (std::fabs(Turn(now, target)) <= kOn) return true;
  const float step = Turn(before, now);
  const float toTarget = Turn(before, target);
  // The target was passed when it lies in the direction of the step and no farther than the step
  // went. From 350 to 10 with target 0: step 20, way to target 10, so true. With target 270 the
  // way is -80, the other direction, so false. A step of more than 180 degrees would be read as
  // going the other way round.
  return step != 0 && (step > 0) == (toTarget > 0) && std::fabs(toTarget) <= std::fabs(step);
}
}  // namespace

// ---- NewCardDrawDelayShowItem ----

void NewCardDrawDelayShowItem::Init() {
  YARV_HOTFIX_VOID("NewCardDrawDelayShowItem.Init", this);
  BaseNewComponent::Init();
  // InitData does not touch the index, so Init has to come first for a walk that starts at item 0.
  mCurRunIndex = 0;
  mIsWalking = false;
  mIsWaitShowEnd = false;
  mWaitLeft = 0;
  OnShowCardCallBack.Clear();
  OnSetItemCallBack.Clear();
}

void NewCardDrawDelayShowItem::InitData(int32_t showCount, float waitTime, const std::vector<bool>& isRun,
                                        IndexCallBack setItemInfoCallBack, IndexCallBack showCardCallBack) {
  YARV_HOTFIX_VOID("NewCardDrawDelayShowItem.InitData", this, showCount, waitTime, isRun, setItemInfoCallBack,
                   showCardCallBack);
  mShowCount = showCount;
  mWaitTime = waitTime;
  mIsRun = isRun;
  // Cleared before adding, so that a repeated InitData leaves one listener and not two.
  OnShowCardCallBack.Clear();
  if (showCardCallBack) OnShowCardCallBack.Add(showCardCallBack);
  OnSetItemCallBack.Clear();
  if (setItemInfoCallBack) OnSetItemCallBack.Add(setItemInfoCallBack);
  mIsWalking = true;
  mIsWaitShowEnd = false;
  mWaitLeft = 0;
  // With no wait left, the first item is handled within this call and not a frame later.
  Walk();
}

void NewCardDrawDelayShowItem::OnShowCardEnd(Values values) {
  YARV_HOTFIX_VOID("NewCardDrawDelayShowItem.OnShowCardEnd", this, values);
  // The event comes over a shared bus, so a result that this widget is not waiting for is ignored.
  if (!mIsWaitShowEnd) return;
  mIsWaitShowEnd = false;
  mIsWalking = true;
  mWaitLeft = 0;
  Walk();
}

void NewCardDrawDelayShowItem::OnEnable() {
  YARV_HOTFIX_VOID("NewCardDrawDelayShowItem.OnEnable", this);
  if (auto* bus = EventCenter::Instance())
    bus->Register(EEventKey::OnGetCardShowEndResult,
                  EventCenter::EventHandler::Bind<&NewCardDrawDelayShowItem::OnShowCardEnd>(this));
}

void NewCardDrawDelayShowItem::OnDisable() {
  YARV_HOTFIX_VOID("NewCardDrawDelayShowItem.OnDisable", this);
  if (auto* bus = EventCenter::Instance())
    bus->UnRegister(EEventKey::OnGetCardShowEndResult,
                    EventCenter::EventHandler::Bind<&NewCardDrawDelayShowItem::OnShowCardEnd>(this));
}

void NewCardDrawDelayShowItem::OnUpdate() {
  YARV_HOTFIX_VOID("NewCardDrawDelayShowItem.OnUpdate", this);
  if (!mIsWalking) return;
  mWaitLeft -= Object()->GetEngine().Time().deltaTime;
  Walk();
}

// Sets items in order, mWaitTime apart, and halts at each item flagged in mIsRun until
// OnShowCardEnd resumes it. For two items flagged {false, true}: item 0 is set, item 1 is shown,
// and after the show ends item 1 is set too and the walk finishes.
void NewCardDrawDelayShowItem::Walk() {
  YARV_HOTFIX_VOID("NewCardDrawDelayShowItem.Walk", this);
  // A loop, so that a long frame catches up. With a wait of 0.1 and 0.1 left, a frame of 0.25
  // leaves -0.15: one item is set (-0.05), then another (0.05), and the walk pauses.
  while (mIsWalking && mWaitLeft <= 0) {
    if (mCurRunIndex >= mShowCount) {
      mIsWalking = false;
      return;
    }
    const auto i = static_cast<size_t>(mCurRunIndex);
    // Items beyond the end of mIsRun count as not flagged.
    if (mCurRunIndex >= 0 && i < mIsRun.size() && mIsRun[i]) {
      // The index stays where it is, so the flag must be cleared here: on resuming, the same item
      // is then set in the ordinary way instead of being shown again.
      mIsRun[i] = false;
      mIsWalking = false;
      // The state is complete before the callback runs, so a show that ends inside the callback is
      // already accepted by OnShowCardEnd.
      mIsWaitShowEnd = true;
      IEShowCard(mCurRunIndex);
      return;
    }
    OnSetItemCallBack.Invoke(mCurRunIndex);
    ++mCurRunIndex;
    // Added, not assigned: the overshoot of the last wait counts towards the next one.
    mWaitLeft += mWaitTime;
  }
}

void NewCardDrawDelayShowItem::IEShowCard(int32_t cardIndex) {
  YARV_HOTFIX_VOID("NewCardDrawDelayShowItem.IEShowCard", this, cardIndex);
  OnShowCardCallBack.Invoke(cardIndex);
}

// ---- NewCardDrawRotation ----

void NewCardDrawRotation::Init() {
  YARV_HOTFIX_VOID("NewCardDrawRotation.Init", this);
  BaseNewComponent::Init();
  OnRotationEnd.Clear();
  mIsStartBg = false;
  mIsStartNewCard = false;
}

// Starts a flip in two halves, both driven by OnUpdate: the back turns until it is edge-on, then
// the card turns from edge-on to facing front.
void NewCardDrawRotation::InitData(engine::Transform* bgItme, engine::Transform* cardItem, EndCallBack callBack) {
  YARV_HOTFIX_VOID("NewCardDrawRotation.InitData", this, bgItme, cardItem, callBack);
  mCardBg = engine::Ref<engine::Transform>(bgItme);
  mNewCard = engine::Ref<engine::Transform>(cardItem);
  OnRotationEnd.Clear();
  if (callBack) OnRotationEnd.Add(callBack);
  mStartPlayTime = Object()->GetEngine().Time().fixedTime;
  ResetRotation();
  mIsStartBg = true;
}

void NewCardDrawRotation::ResetRotation() {
  YARV_HOTFIX_VOID("NewCardDrawRotation.ResetRotation", this);
  if (auto* bg = Live(mCardBg)) bg->SetLocalRotation(engine::Quat::Euler({0, 0, 0}));
  // The card waits edge-on at 90 degrees, the same 90 that OnUpdate adds to its angles.
  if (auto* card = Live(mNewCard)) card->SetLocalRotation(engine::Quat::Euler({0, 90, 0}));
}

void NewCardDrawRotation::OnUpdate() {
  YARV_HOTFIX_VOID("NewCardDrawRotation.OnUpdate", this);
  const double clock = Object()->GetEngine().Time().fixedTime;
  engine::Transform* bg = Live(mCardBg);
  engine::Transform* card = Live(mNewCard);
  if (mIsStartBg) {
    // If either side is gone the flip stops here, and OnRotationEnd is not invoked.
    if (!bg || !card) {
      mIsStartBg = false;
      return;
    }
    // The curve's value is scaled to degrees, 1 being half a turn; mBgEulerAngle then gives the
    // axis and direction. With a y of -1, a curve value of 0.5 puts the back at -90, which reads
    // as 270.
    const float k = mCurve.Evaluate(static_cast<float>(clock - mStartPlayTime)) * 180;
    const float before = bg->LocalRotation().EulerAngles().y;
    bg->SetLocalRotation(engine::Quat::Euler(mBgEulerAngle * k));
    // At 270 the back is edge-on, so the swap cannot be seen. Frames rarely land on the exact
    // angle, hence the test for passing it.
    if (ReachedOrPassed(before, bg->LocalRotation().EulerAngles().y, 270)) {
      mIsStartBg = false;
      bg->Object()->SetActive(false);
      card->Object()->SetActive(true);
      bg->SetLocalRotation(engine::Quat::Euler({0, 0, 0}));
      // The card's half runs through the curve from its beginning again.
      mStartPlayTime = clock;
      mIsStartNewCard = true;
    }
  }
  // Not an else: the card's half begins in the same update in which the back's half ended.
  if (mIsStartNewCard) {
    if (!card) {
      mIsStartNewCard = false;
      return;
    }
    const float k = mCurve.Evaluate(static_cast<float>(clock - mStartPlayTime)) * 180;
    engine::Vec3 angles = mCardEulerAngle * k;
    // With a y of -1 in mCardEulerAngle, a curve value of 0.5 gives -90 + 90 = 0, the card's end
    // position.
    angles.y += 90;
    const float before = card->Rotation().EulerAngles().y;
    card->SetLocalRotation(engine::Quat::Euler(angles));
    if (ReachedOrPassed(before, card->Rotation().EulerAngles().y, 0)) {
      mIsStartNewCard = false;
      // The last step may have gone past 0, so the card is set straight.
      card->SetLocalRotation(engine::Quat::Euler({0, 0, 0}));
      // Invoked last, with the flag already cleared, so a listener may call InitData to start the
      // next flip.
      OnRotationEnd.Invoke();
    }
  }
}

// ---- NewCardDrawScrollSelectControl ----

void NewCardDrawScrollSelectControl::SetData(OnFinfish callBack) {
  YARV_HOTFIX_VOID("NewCardDrawScrollSelectControl.SetData", this, callBack);
  CallBackFinish.Clear();
  if (callBack) CallBackFinish.Add(callBack);
}

void NewCardDrawScrollSelectControl::OnFixedUpdate() {
  YARV_HOTFIX_VOID("NewCardDrawScrollSelectControl.OnFixedUpdate", this);
  NewCarouselImage* carousel = Live(mCarouselImage);
  // Once the time has run out this test turns every later update away, so the callback runs once
  // for each run time set.
  if (!carousel || !carousel->mIsRun || !(mRunTime > 0)) return;
  mRunTime -= Object()->GetEngine().Time().unscaledDeltaTime;
  // Below 11 the step is left alone; from there on it changes by mSpeedRatio at each fixed update,
  // whatever the length of the update.
  if (carousel->mTweenStepNum >= 11) carousel->mTweenStepNum += mSpeedRatio;
  if (mRunTime <= 0) CallBackFinish.Invoke();
}

void NewCardDrawScrollSelectControl::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewCardDrawScrollSelectControl.RemapReferences", this);
  // A carousel outside the copied tree is not in the map, and the reference then stays as it is.
  if (auto it = map.find(mCarouselImage.get()); it != map.end())
    mCarouselImage = static_cast<NewCarouselImage*>(it->second);
}

// ---- NewGorunCardDrawQTEData ----

void NewGorunCardDrawQTEData::Initialize() { YARV_HOTFIX_VOID("NewGorunCardDrawQTEData.Initialize", this); }
void NewGorunCardDrawQTEData::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEData.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}
void NewGorunCardDrawQTEData::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEData.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}
void NewGorunCardDrawQTEData::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEData.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}
void NewGorunCardDrawQTEData::Shutdown() { YARV_HOTFIX_VOID("NewGorunCardDrawQTEData.Shutdown", this); }

// Refills the queue with the default chain of three challenges. The start time is the delay that
// WaitRunQTE counts down; the perfect, great and good times are the rising bounds that Grade
// compares with.
void NewGorunCardDrawQTEData::InitData() {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEData.InitData", this);
  struct Row {
    int32_t index;
    QuickTimeEventType type;
    float start, end, perfect, great, good;
  };
  static constexpr Row kDefaults[] = {
      {0, QuickTimeEventType::QTE_Once_Click_Distance, 0.3f, 0, 0.4f, 0.6f, 0.8f},
      {1, QuickTimeEventType::QTE_Once_Click_Distance, 0.8f, 0, 0.3f, 0.6f, 0.8f},
      {2, QuickTimeEventType::QTE_Time_Limit_Click, 0.8f, 1, 1.2f, 1.5f, 2.5f},
  };
  // Records left over from an unfinished chain must not run before the new ones.
  mQTEDataQueue.clear();
  for (const Row& r : kDefaults) {
    // New records each time, because a challenge writes to its own: it counts the start time down
    // and stores the grade.
    auto record = std::make_shared<QTEData>();
    record->mIndex = r.index;
    record->mQuickTimeEventType = r.type;
    record->mStartTime = r.start;
    record->mEndTime = r.end;
    record->mPerfectTime = r.perfect;
    record->mGreatTime = r.great;
    record->mGoodTime = r.good;
    mQTEDataQueue.push_back(std::move(record));
  }
}

void NewGorunCardDrawQTEData::SetQTEData(Record record) {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEData.SetQTEData", this, record);
  // A null in the queue would look like its end to CreateQTE and finish the chain early.
  if (!record) {
    LogUtils::LogError("NewGorunCardDrawQTEData", "SetQTEData: no record");
    return;
  }
  mQTEDataQueue.push_back(std::move(record));
}

// Hands the record over to the caller and takes it off the queue; null means that the chain is at
// its end.
NewGorunCardDrawQTEData::Record NewGorunCardDrawQTEData::GetQteData() {
  YARV_HOTFIX_AS(Record, "NewGorunCardDrawQTEData.GetQteData", this);
  if (mQTEDataQueue.empty()) return nullptr;
  Record next = std::move(mQTEDataQueue.front());
  mQTEDataQueue.pop_front();
  return next;
}

// Smaller values grade better, and each bound belongs to the worse band. With bounds 1.2, 1.5 and
// 2.5 and a total of 3: 1 is Perfect, 1.2 Great, 1.5 Good and 2.5 Bad. A value that fits no band,
// such as a negative one or 3 itself, leaves the grade at kept.
NewGorunCardDrawQTEData::PerformanceType NewGorunCardDrawQTEData::Grade(const QTEData& record, float v, float total,
                                                                        PerformanceType kept) {
  YARV_HOTFIX_AS(PerformanceType, "NewGorunCardDrawQTEData.Grade", &record, v, total, kept);
  if (v < total && v >= record.mGoodTime) return PerformanceType::Performance_Bad;
  if (record.mGreatTime <= v && v < record.mGoodTime) return PerformanceType::Performance_Good;
  if (record.mPerfectTime <= v && v < record.mGreatTime) return PerformanceType::Performance_Great;
  if (0 <= v && v < record.mPerfectTime) return PerformanceType::Performance_Perfect;
  return kept;
}

// ---- NewGorunCardDrawBaseQTE ----

bool NewGorunCardDrawBaseQTE::WaitRunQTE() {
  YARV_HOTFIX_AS(bool, "NewGorunCardDrawBaseQTE.WaitRunQTE", this);
  // A challenge that has not been given its record yet simply goes on waiting.
  if (!mQteData) return false;
  mQteData->mStartTime -= Object()->GetEngine().Time().deltaTime;
  return mQteData->mStartTime <= 0;
}

void NewGorunCardDrawBaseQTE::EndQte() {
  YARV_HOTFIX_VOID("NewGorunCardDrawBaseQTE.EndQte", this);
  mQteData = nullptr;
  // Hidden at once, since the destruction comes only after kDestroyDelay.
  Object()->SetActive(false);
  ComponentExtention::DestroySelf(engine::Ref<engine::SceneObject>(Object()), kDestroyDelay);
}

void NewGorunCardDrawBaseQTE::OnQteStart() {
  YARV_HOTFIX_VOID("NewGorunCardDrawBaseQTE.OnQteStart", this);
  mIsComplete = false;
}

// True in the frame a press starts, from the first touch or from button 0. Both together still
// make one press, and further fingers are not looked at.
bool NewGorunCardDrawBaseQTE::PressBegan() const {
  YARV_HOTFIX_AS(bool, "NewGorunCardDrawBaseQTE.PressBegan", this);
  const engine::Input& input = Object()->GetEngine().Inputs();
  if (input.TouchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began) return true;
  return input.GetButtonDown(0);
}

void NewGorunCardDrawBaseQTE::Finish() {
  YARV_HOTFIX_VOID("NewGorunCardDrawBaseQTE.Finish", this);
  // Set before the send, so that no later update can grade or finish this challenge a second time.
  mIsComplete = true;
  // Kept alive over the send: a listener may drop every other holder.
  const std::shared_ptr<QTEData> record = mQteData;
  if (auto* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnFinishQTEEvent, {Value(record)});
  // After the send, because it lets go of the record that the event carries.
  EndQte();
}

void NewGorunCardDrawBaseQTE::OnEnable() {
  YARV_HOTFIX_VOID("NewGorunCardDrawBaseQTE.OnEnable", this);
  // An object can be enabled many times, but OnQteCreate runs only at the first.
  if (mCreated) return;
  mCreated = true;
  OnQteCreate();
}

void NewGorunCardDrawBaseQTE::OnStart() {
  YARV_HOTFIX_VOID("NewGorunCardDrawBaseQTE.OnStart", this);
  OnQteStart();
}

void NewGorunCardDrawBaseQTE::OnUpdate() {
  YARV_HOTFIX_VOID("NewGorunCardDrawBaseQTE.OnUpdate", this);
  OnQteUpdate();
}

// ---- NewGorunCardDraw_Once_Click ----

void NewGorunCardDraw_Once_Click::OnQteCreate() {
  YARV_HOTFIX_VOID("NewGorunCardDraw_Once_Click.OnQteCreate", this);
  if (auto* effect = Live(mEffect)) effect->Object()->SetActive(false);
}

void NewGorunCardDraw_Once_Click::OnQteStart() {
  YARV_HOTFIX_VOID("NewGorunCardDraw_Once_Click.OnQteStart", this);
  NewGorunCardDrawBaseQTE::OnQteStart();
  // Counts down from the total; what is left at the press is the value that gets graded.
  mCurQteRunTime = mTotalQteRunTime;
}

void NewGorunCardDraw_Once_Click::OnQteUpdate() {
  YARV_HOTFIX_VOID("NewGorunCardDraw_Once_Click.OnQteUpdate", this);
  // The completed test comes first: after Finish the record is gone and the delay must not be
  // counted any more.
  if (mIsComplete || !WaitRunQTE()) return;
  if (auto* effect = Live(mEffect); effect && !effect->Object()->ActiveSelf()) effect->Object()->SetActive(true);
  mCurQteRunTime -= Object()->GetEngine().Time().deltaTime;
  // Running out of time wins over a press in the same frame.
  if (mCurQteRunTime <= 0) {
    mQteData->mPerformanceType = PerformanceType::Performance_Bad;
  } else if (PressBegan()) {
    // Graded on the time left, so a later press is better. With bounds 0.4, 0.6 and 0.8, pressing
    // with 0.3 left is Perfect and with 0.7 left Good.
    mQteData->mPerformanceType =
        NewGorunCardDrawQTEData::Grade(*mQteData, mCurQteRunTime, mTotalQteRunTime, mQteData->mPerformanceType);
  } else {
    return;
  }
  Finish();
}

void NewGorunCardDraw_Once_Click::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewGorunCardDraw_Once_Click.RemapReferences", this);
  if (auto it = map.find(mEffect.get()); it != map.end()) mEffect = static_cast<engine::Transform*>(it->second);
}

// ---- NewGorunCardDraw_TimeLimit ----

void NewGorunCardDraw_TimeLimit::SetAutoRunRedImage(float ratio) {
  YARV_HOTFIX_VOID("NewGorunCardDraw_TimeLimit.SetAutoRunRedImage", this, ratio);
  if (auto* red = Live(mRedIma)) red->SetFillAmount(ratio);
}

void NewGorunCardDraw_TimeLimit::SetClickGreenImage(float ratio) {
  YARV_HOTFIX_VOID("NewGorunCardDraw_TimeLimit.SetClickGreenImage", this, ratio);
  if (auto* green = Live(mGreenIma)) green->SetFillAmount(ratio);
}

void NewGorunCardDraw_TimeLimit::OnQteStart() {
  YARV_HOTFIX_VOID("NewGorunCardDraw_TimeLimit.OnQteStart", this);
  NewGorunCardDrawBaseQTE::OnQteStart();
  mCurQteRunTime = mTotalQteRunTime;
  mCurClickNum = 0;
  // Both bars stand full during the delay; the first running update replaces the values.
  SetAutoRunRedImage(1);
  SetClickGreenImage(1);
  if (auto* effect = Live(mEffect)) effect->Object()->SetActive(false);
  if (auto* limit = Live(mLimitClickEffect)) limit->Object()->SetActive(false);
}

void NewGorunCardDraw_TimeLimit::OnQteUpdate() {
  YARV_HOTFIX_VOID("NewGorunCardDraw_TimeLimit.OnQteUpdate", this);
  if (mIsComplete || !WaitRunQTE()) return;
  if (auto* effect = Live(mEffect); effect && !effect->Object()->ActiveSelf()) effect->Object()->SetActive(true);
  // The active state doubles as the mark that the effect was started, so it is set up and played
  // once.
  if (auto* limit = Live(mLimitClickEffect); limit && !limit->Object()->ActiveSelf()) {
    limit->Object()->SetActive(true);
    limit->EffectByTimeScale = false;
    // A record without a Good bound would give an endless speed: played at 1 instead.
    limit->SetPlaybackSpeed(mQteData->mGoodTime > 0 ? 1 / mQteData->mGoodTime : 1);
    limit->Play();
  }
  mCurQteRunTime -= Object()->GetEngine().Time().deltaTime;
  // Counted before the time is checked, so a final click still succeeds in the very frame in which
  // the time runs out.
  if (PressBegan()) ++mCurClickNum;
  // Inside this branch the needed number is above the count and so above 0, which keeps the
  // division below valid. A need of 0 is met at once.
  if (mCurClickNum < mNeedClickTotalNum) {
    if (mCurQteRunTime > 0) {
      // The red bar fills with the time used: 1.5 left of 2 gives 0.25. The green bar fills with
      // the clicks: 2 of 5 gives 0.4.
      SetAutoRunRedImage(mTotalQteRunTime > 0 ? 1 - mCurQteRunTime / mTotalQteRunTime : 1);
      SetClickGreenImage(static_cast<float>(mCurClickNum) / static_cast<float>(mNeedClickTotalNum));
      return;
    }
    mQteData->mPerformanceType = PerformanceType::Performance_Bad;
  } else {
    // From time left to time used, so here a faster finish grades better. With a total of 3 and
    // 1.7 left, 1.3 is graded, which is Great under bounds 1.2, 1.5 and 2.5.
    mCurQteRunTime = mTotalQteRunTime - mCurQteRunTime;
    mQteData->mPerformanceType =
        NewGorunCardDrawQTEData::Grade(*mQteData, mCurQteRunTime, mTotalQteRunTime, mQteData->mPerformanceType);
  }
  Finish();
}

void NewGorunCardDraw_TimeLimit::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewGorunCardDraw_TimeLimit.RemapReferences", this);
  // CreateQTE runs challenges as clones of a template, so each reference has to move to the
  // clone's own child; otherwise the clone would drive the template's images and effects.
  if (auto it = map.find(mRedIma.get()); it != map.end()) mRedIma = static_cast<engine::Image*>(it->second);
  if (auto it = map.find(mGreenIma.get()); it != map.end()) mGreenIma = static_cast<engine::Image*>(it->second);
  if (auto it = map.find(mEffect.get()); it != map.end()) mEffect = static_cast<engine::Transform*>(it->second);
  if (auto it = map.find(mLimitClickEffect.get()); it != map.end())
    mLimitClickEffect = static_cast<CommonEffect::ParticleEffectController*>(it->second);
}

// ---- NewGorunCardDrawQTEControl ----

void NewGorunCardDrawQTEControl::Init() {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEControl.Init", this);
  BaseNewComponent::Init();
  // The templates are only copied from and stay hidden; CreateQTE activates the clones.
  if (auto* once = Live(mOnceClickQTETrnas)) once->Object()->SetActive(false);
  if (auto* limit = Live(mTimeLimitQTETrnas)) limit->Object()->SetActive(false);
  // A restart drops the challenge of the chain before, which would otherwise finish into this one.
  if (NewGorunCardDrawBaseQTE* old = Live(mCurQte)) ComponentExtention::Destroy(old->Object());
  mCurQte = nullptr;
  mWaitFinish = false;
  // A finish noted while the control was disabled belongs to the chain before and must not advance
  // this one.
  mPendingFinish = false;
  // The queue has to be filled before CreateQTE takes from it.
  if (auto* data = NewGorunCardDrawQTEData::Instance()) data->InitData();
  CreateQTE();
}

// Starts the next challenge. True means that no record was left; false covers both a started
// challenge and a record for which no template could be used. Only a started one sets mWaitFinish.
bool NewGorunCardDrawQTEControl::CreateQTE() {
  YARV_HOTFIX_AS(bool, "NewGorunCardDrawQTEControl.CreateQTE", this);
  mCurQte = nullptr;
  mWaitFinish = false;
  auto* data = NewGorunCardDrawQTEData::Instance();
  NewGorunCardDrawQTEData::Record record = data ? data->GetQteData() : nullptr;
  if (!record) return true;
  using Kind = NewGorunCardDrawQTEData::QuickTimeEventType;
  engine::Transform* source = nullptr;
  if (record->mQuickTimeEventType == Kind::QTE_Time_Limit_Click) source = Live(mTimeLimitQTETrnas);
  else if (record->mQuickTimeEventType == Kind::QTE_Once_Click_Distance) source = Live(mOnceClickQTETrnas);
  else return false;
  if (!source) {
    LogUtils::LogError("NewGorunCardDrawQTEControl", "CreateQTE: no template for challenge " +
                                                         std::to_string(record->mIndex));
    return false;
  }
  engine::SceneObject* copy = Object()->GetEngine().Instantiate(*source->Object(), source->Parent());
  engine::Transform* t = copy->GetTransform();
  // The copy is given the template's local pose explicitly, so it appears in the same place under
  // the same parent.
  t->SetLocalPosition(source->LocalPosition());
  t->SetLocalRotation(source->LocalRotation());
  t->SetLocalScale(source->LocalScale());
  NewGorunCardDrawBaseQTE* qte = nullptr;
  if (record->mQuickTimeEventType == Kind::QTE_Time_Limit_Click)
    qte = ComponentExtention::RequireComponent<NewGorunCardDraw_TimeLimit>(copy);
  else
    qte = ComponentExtention::RequireComponent<NewGorunCardDraw_Once_Click>(copy);
  // The template is hidden, so its copy has to be switched on. The record follows below; until it
  // is there, WaitRunQTE returns false.
  copy->SetActive(true);
  // The record is moved away here, so its type and index have to be read above this line.
  qte->mQteData = std::move(record);
  mCurQte = qte;
  mWaitFinish = true;
  return false;
}

void NewGorunCardDrawQTEControl::OnFinishQTEEvent(Values values) {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEControl.OnFinishQTEEvent", this, values);
  // Ignores a finish that arrives while no challenge of this control is running.
  if (!mWaitFinish) return;
  mWaitFinish = false;
  mCurQte = nullptr;
  // A disabled control starts nothing; it notes the finish, and OnEnable goes on from there.
  if (!IsActiveAndEnabled()) {
    mPendingFinish = true;
    return;
  }
  Advance();
}

void NewGorunCardDrawQTEControl::Advance() {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEControl.Advance", this);
  // The closing event goes out only when the queue is empty, after the last challenge has
  // finished.
  if (CreateQTE()) {
    if (auto* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnFinishAllQTEEvent, {});
  }
}

void NewGorunCardDrawQTEControl::OnCreate() {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEControl.OnCreate", this);
  // On the bus for the control's whole life, so that a finish while disabled is not lost.
  if (auto* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::OnFinishQTEEvent,
                  EventCenter::EventHandler::Bind<&NewGorunCardDrawQTEControl::OnFinishQTEEvent>(this));
    mRegistered = true;
  }
}

void NewGorunCardDrawQTEControl::OnEnable() {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEControl.OnEnable", this);
  if (!mPendingFinish) return;
  // Cleared first, so that enabling the control again does not advance the chain twice for one
  // finish.
  mPendingFinish = false;
  Advance();
}

void NewGorunCardDrawQTEControl::OnDestroyed() {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEControl.OnDestroyed", this);
  if (!mRegistered) return;
  mRegistered = false;
  // At shutdown the bus may be gone before the control, so its state is asked before the instance
  // is used.
  if (EventCenter::Inited() && !EventCenter::Destroyed())
    EventCenter::Instance()->UnRegister(EEventKey::OnFinishQTEEvent,
                                        EventCenter::EventHandler::Bind<&NewGorunCardDrawQTEControl::OnFinishQTEEvent>(this));
}

void NewGorunCardDrawQTEControl::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEControl.RemapReferences", this);
  // A copied control has to clone and hide the templates in its own tree, not those of the
  // original.
  if (auto it = map.find(mOnceClickQTETrnas.get()); it != map.end())
    mOnceClickQTETrnas = static_cast<engine::Transform*>(it->second);
  if (auto it = map.find(mTimeLimitQTETrnas.get()); it != map.end())
    mTimeLimitQTETrnas = static_cast<engine::Transform*>(it->second);
}

}  // namespace yarv::YarvGame::UI
