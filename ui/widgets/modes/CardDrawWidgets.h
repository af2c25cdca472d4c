#pragma once
// The card-draw screen's widgets: the staggered reveal of a draw's entries, the two-phase card
// flip, the carousel stop and the giant card-draw timing control. Main thread
// only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Animation.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/paging/NewCarouselImage.h"

namespace engine {
class Transform;
}  // namespace engine

namespace yarv::YarvGame::UI {

// Walks the entries one by one: an ordinary entry goes to OnSetItemCallBack and is followed by
// mWaitTime seconds of game time; a flagged entry has its flag cleared, stops the walk and goes
// to OnShowCardCallBack. While enabled, OnGetCardShowEndResult resumes the walk.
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
  float mWaitLeft = 0;

  NewCardDrawDelayShowItem() = default;
  NewCardDrawDelayShowItem(const NewCardDrawDelayShowItem& other) : Cloneable(other) {}

  void Init() override;
  void InitData(int32_t showCount, float waitTime, const std::vector<bool>& isRun, IndexCallBack setItemInfoCallBack,
                IndexCallBack showCardCallBack);
  void OnShowCardEnd(Values values);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  // Runs steps until the walk waits, stops or ends.
  void Walk();
};

// The card back turns by mBgEulerAngle x curve(t) x 180 until its local y reads 270, is hidden
// and the face shown; the face turns by mCardEulerAngle x curve(t) x 180 plus 90 about y until
// its world y is 0 or less, then OnRotationEnd. t counts from the phase's start on the
// fixed-step clock.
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

// The giant card draw's timing control: Init hides its two challenge templates.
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
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv::YarvGame::UI
