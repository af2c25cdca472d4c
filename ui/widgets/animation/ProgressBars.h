#pragma once
// Bars on filled images: a plain bar, a two-layer bar whose preview layer runs to a new value,
// a bar that runs to a new value and wraps through full or empty, a bar that plays queued
// segments one after another, and a fill animation of whole laps with sounds.
//
// Clocks: the two-layer bar, the wrapping bar and the queued bar step on the scaled frame time
// in their frame update; the fill animation's start delay and its lap tweens run on the
// unscaled clock. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <tuple>

#include "engine/Controls.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

class NewProgressBar : public engine::Cloneable<NewProgressBar, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewProgressBar";

  bool isInit = false;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Scrollbar> scrollbar;

  NewProgressBar() = default;
  // A copy keeps the scrollbar (remapped into the copy) and runs its own Init.
  NewProgressBar(const NewProgressBar& other) : Cloneable(other), scrollbar(other.scrollbar) {}

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("scrollbar", &NewProgressBar::scrollbar)); }

  void RemapReferences(const engine::CloneMap& map) override;

  // Once: the own image (added when missing) fills horizontally from the left; with a direct
  // child "Scrollbar", the first scrollbar on the object or below (unless one is set) starts at 0.
  void Init() override;
  // The fill amount, and the scrollbar's value when there is one.
  void SetProgressValue(float value);
};

class NewProccesBar : public engine::Cloneable<NewProccesBar, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewProccesBar";

  float value = 0;
  float plusValue = 0;
  engine::Ref<engine::RectTransform> item;   // "Item": the current value
  engine::Ref<engine::RectTransform> item1;  // "Item1": the preview
  float effectTime = 0.4f;
  float curTime = 0;
  float speed = 0;
  bool needAuto = false;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("effectTime", &NewProccesBar::effectTime));
  }

  NewProccesBar() = default;
  NewProccesBar(const NewProccesBar& other) : Cloneable(other), effectTime(other.effectTime) {}

  // Finds "Item" and "Item1" again on every call.
  void Init() override;
  // Shows newValue on the current layer (fill clamped to 0..1); the preview is not touched.
  void setCurValue(float newValue);
  // Runs the preview layer from its fill to newValue over effectTime, ending exactly on it.
  void setPlusValue(float newValue);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void autoEffect();
};

class NewDynamicProgresBar : public engine::Cloneable<NewDynamicProgresBar, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewDynamicProgresBar";

  engine::Ref<engine::Image> image;
  bool needUpdate = false;
  float speed = 0;
  float effectTime = 0.5f;
  float curTime = 0;
  float endValue = 0;
  float tempValue = 0;  // the final target while the bar first runs to the wrap point; 0: none
  bool add = true;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("effectTime", &NewDynamicProgresBar::effectTime));
  }

  NewDynamicProgresBar() = default;
  NewDynamicProgresBar(const NewDynamicProgresBar& other) : Cloneable(other), effectTime(other.effectTime) {}

  // Runs to endValue in one phase of effectTime; a gaining bar past its target wraps through
  // full, a losing one through empty (two phases). A target above 1 is ignored.
  void SetParam(float endValue, bool add);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

class NewProgressDynamicAdd : public engine::Cloneable<NewProgressDynamicAdd, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewProgressDynamicAdd";

  struct AddParam {
    float value = 0;  // 0: a whole lap
    float time = 0;
  };

  engine::Ref<engine::Image> image;
  bool needUpdate = false;
  float addTime = 0;
  float curTime = 0;
  float speed = 0;
  std::deque<AddParam> cacheParam;

  NewProgressDynamicAdd() = default;
  NewProgressDynamicAdd(const NewProgressDynamicAdd& other) : Cloneable(other) {}

  // Queues a segment to curvalue over addtime seconds. A segment whose value lies below the
  // fill when it would start is dropped and the bar goes idle until the next SetValue.
  void SetValue(float curvalue, float addtime);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroyed() override;
};

class NewAutoFillAmount : public engine::Cloneable<NewAutoFillAmount, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewAutoFillAmount";
  static constexpr int32_t kSegmentSound = 10028;
  static constexpr int32_t kLapSound = 10036;

  float StartValue = 0;
  float EndValue = 0;
  int32_t Circle = 0;
  float time = 0.6f;
  float delayTime = 1;
  bool autoPlay = true;
  engine::Ref<engine::Image> mSelfImg;
  float timeCount = 0;
  bool needCount = false;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("StartValue", &NewAutoFillAmount::StartValue),
                           engine::JsonField("EndValue", &NewAutoFillAmount::EndValue),
                           engine::JsonField("Circle", &NewAutoFillAmount::Circle),
                           engine::JsonField("time", &NewAutoFillAmount::time),
                           engine::JsonField("delayTime", &NewAutoFillAmount::delayTime),
                           engine::JsonField("autoPlay", &NewAutoFillAmount::autoPlay));
  }

  NewAutoFillAmount() = default;
  NewAutoFillAmount(const NewAutoFillAmount& other)
      : Cloneable(other), StartValue(other.StartValue), EndValue(other.EndValue), Circle(other.Circle),
        time(other.time), delayTime(other.delayTime), autoPlay(other.autoPlay) {}

  void Init() override;
  // With autoPlay: shows StartValue and starts the delay; Circle laps follow, then one segment
  // from empty to EndValue. Without autoPlay nothing happens.
  void Play();

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void FillEffect();
};

}  // namespace yarv::YarvGame::UI
