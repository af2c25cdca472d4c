#include "ui/widgets/modes/CardDrawWidgets.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewCardDrawDelayShowItem);
YARV_REGISTER_TEMPLATE_FIELDS(NewCardDrawRotation);
YARV_REGISTER_TEMPLATE_FIELDS(NewCardDrawScrollSelectControl);
YARV_REGISTER_TEMPLATE_FIELDS(NewGorunCardDrawQTEControl);

namespace {
template <class T>
T* Live(const engine::Ref<T>& r) {
  T* p = r.get();
  return p && !p->IsDestroyed() ? p : nullptr;
}
}  // namespace

// ---- NewCardDrawDelayShowItem ----

void NewCardDrawDelayShowItem::Init() {
  YARV_HOTFIX_VOID("NewCardDrawDelayShowItem.Init", this);
  BaseNewComponent::Init();
  mCurRunIndex = 0;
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
  OnShowCardCallBack.Clear();
  if (showCardCallBack) OnShowCardCallBack.Add(showCardCallBack);
  OnSetItemCallBack.Clear();
  if (setItemInfoCallBack) OnSetItemCallBack.Add(setItemInfoCallBack);
  mIsWalking = true;
  mWaitLeft = 0;
  Walk();
}

void NewCardDrawDelayShowItem::OnShowCardEnd(Values values) {
  YARV_HOTFIX_VOID("NewCardDrawDelayShowItem.OnShowCardEnd", this, values);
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

void NewCardDrawDelayShowItem::Walk() {
  YARV_HOTFIX_VOID("NewCardDrawDelayShowItem.Walk", this);
  while (mIsWalking && mWaitLeft <= 0) {
    if (mCurRunIndex >= mShowCount) {
      mIsWalking = false;
      return;
    }
    const auto i = static_cast<size_t>(mCurRunIndex);
    if (mCurRunIndex >= 0 && i < mIsRun.size() && mIsRun[i]) {
      mIsRun[i] = false;
      mIsWalking = false;
      OnShowCardCallBack.Invoke(mCurRunIndex);
      return;
    }
    OnSetItemCallBack.Invoke(mCurRunIndex);
    ++mCurRunIndex;
    mWaitLeft += mWaitTime;
  }
}

// ---- NewCardDrawRotation ----

void NewCardDrawRotation::Init() {
  YARV_HOTFIX_VOID("NewCardDrawRotation.Init", this);
  BaseNewComponent::Init();
  OnRotationEnd.Clear();
  mIsStartBg = false;
  mIsStartNewCard = false;
}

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
  if (auto* card = Live(mNewCard)) card->SetLocalRotation(engine::Quat::Euler({0, 90, 0}));
}

void NewCardDrawRotation::OnUpdate() {
  YARV_HOTFIX_VOID("NewCardDrawRotation.OnUpdate", this);
  const double clock = Object()->GetEngine().Time().fixedTime;
  engine::Transform* bg = Live(mCardBg);
  engine::Transform* card = Live(mNewCard);
  if (mIsStartBg) {
    if (!bg || !card) {
      mIsStartBg = false;
      return;
    }
    const float k = mCurve.Evaluate(static_cast<float>(clock - mStartPlayTime)) * 180;
    bg->SetLocalRotation(engine::Quat::Euler(mBgEulerAngle * k));
    if (bg->LocalRotation().EulerAngles().y == 270) {
      mIsStartBg = false;
      bg->Object()->SetActive(false);
      card->Object()->SetActive(true);
      bg->SetLocalRotation(engine::Quat::Euler({0, 0, 0}));
      mStartPlayTime = clock;
      mIsStartNewCard = true;
    }
  }
  if (mIsStartNewCard) {
    if (!card) {
      mIsStartNewCard = false;
      return;
    }
    const float k = mCurve.Evaluate(static_cast<float>(clock - mStartPlayTime)) * 180;
    engine::Vec3 angles = mCardEulerAngle * k;
    angles.y += 90;
    card->SetLocalRotation(engine::Quat::Euler(angles));
    if (card->Rotation().EulerAngles().y <= 0) {
      mIsStartNewCard = false;
      card->SetLocalRotation(engine::Quat::Euler({0, 0, 0}));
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
  if (!carousel || !carousel->mIsRun || !(mRunTime > 0)) return;
  mRunTime -= Object()->GetEngine().Time().unscaledDeltaTime;
  if (carousel->mTweenStepNum >= 11) carousel->mTweenStepNum += mSpeedRatio;
  if (mRunTime <= 0) CallBackFinish.Invoke();
}

void NewCardDrawScrollSelectControl::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewCardDrawScrollSelectControl.RemapReferences", this);
  if (auto it = map.find(mCarouselImage.get()); it != map.end())
    mCarouselImage = static_cast<NewCarouselImage*>(it->second);
}

// ---- NewGorunCardDrawQTEControl ----

void NewGorunCardDrawQTEControl::Init() {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEControl.Init", this);
  BaseNewComponent::Init();
  if (auto* once = Live(mOnceClickQTETrnas)) once->Object()->SetActive(false);
  if (auto* limit = Live(mTimeLimitQTETrnas)) limit->Object()->SetActive(false);
}

void NewGorunCardDrawQTEControl::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewGorunCardDrawQTEControl.RemapReferences", this);
  if (auto it = map.find(mOnceClickQTETrnas.get()); it != map.end())
    mOnceClickQTETrnas = static_cast<engine::Transform*>(it->second);
  if (auto it = map.find(mTimeLimitQTETrnas.get()); it != map.end())
    mTimeLimitQTETrnas = static_cast<engine::Transform*>(it->second);
}

}  // namespace yarv::YarvGame::UI
