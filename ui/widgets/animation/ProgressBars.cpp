/*
 * Moves fill amounts either by adding speed times frame time in an update or through tweens. The
 * stepped bars share one pattern: a setter stores the target, derives a speed from the distance
 * and the duration and raises a flag, and the update steps the fill until the time is used up,
 * then drops the flag or loads the next phase. The lap animation instead waits out a delay in its
 * update and then chains tweens through their completion callbacks. Image references are tested
 * before use, so a bar without its image shows nothing.
 */
#include "ui/widgets/animation/ProgressBars.h"

#include <algorithm>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(NewProgressBar);
YARV_REGISTER_TEMPLATE_COMPONENT(NewProccesBar);
YARV_REGISTER_TEMPLATE_COMPONENT(NewDynamicProgresBar);
YARV_REGISTER_TYPE(NewProgressDynamicAdd);
YARV_REGISTER_TEMPLATE_COMPONENT(NewAutoFillAmount);

namespace {
float Delta(const engine::Component& c) { return c.Object()->GetEngine().Time().deltaTime; }

// Looks the image up on each call; null when the reference is empty or its object has no image,
// which callers test.
engine::Image* ImageOf(const engine::Ref<engine::RectTransform>& rect) {
  engine::RectTransform* r = rect.get();
  return r ? r->Object()->GetComponent<engine::Image>() : nullptr;
}

engine::Ref<engine::RectTransform> RectOf(engine::Transform* t, std::string_view name) {
  engine::Transform* child = t->Find(name);
  return engine::Ref<engine::RectTransform>(child ? engine::RectTransform::Of(child->Object()) : nullptr);
}
}  // namespace

// ---- NewProgressBar ----

void NewProgressBar::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewProgressBar.RemapReferences", this);
  // A scrollbar outside the cloned objects is not in the map and stays shared with the source bar.
  if (auto it = map.find(scrollbar.get()); it != map.end()) scrollbar = static_cast<engine::Scrollbar*>(it->second);
}

void NewProgressBar::Init() {
  YARV_HOTFIX_VOID("NewProgressBar.Init", this);
  BaseNewComponent::Init();
  if (isInit) return;
  isInit = true;
  engine::Image* img = Object()->GetComponent<engine::Image>();
  if (!img) img = Object()->AddComponent<engine::Image>();
  img->SetType(engine::Image::Type::Filled);
  img->fillMethod = engine::Image::FillMethod::Horizontal;
  img->fillOrigin = 0;
  progressBar = img;
  engine::Transform* self = GetTransform();
  bool hasChild = false;
  // Looks at the names of direct children alone; this decides whether the deeper search and the
  // reset to 0 below take place.
  for (size_t i = 0; i < self->ChildCount(); ++i) hasChild = hasChild || self->Child(i)->Object()->Name() == "Scrollbar";
  if (!hasChild) return;
  if (!scrollbar) {
    const auto bars = Object()->GetComponentsInChildren<engine::Scrollbar>(true);
    if (!bars.empty()) scrollbar = bars.front();
  }
  if (engine::Scrollbar* bar = scrollbar.get()) bar->SetValue(0);
}

void NewProgressBar::SetProgressValue(float value) {
  YARV_HOTFIX_VOID("NewProgressBar.SetProgressValue", this, value);
  if (engine::Image* img = progressBar.get()) img->SetFillAmount(value);
  if (engine::Scrollbar* bar = scrollbar.get()) bar->SetValue(value);
}

// ---- NewProccesBar ----

void NewProccesBar::OnStart() {
  YARV_HOTFIX_VOID("NewProccesBar.Start", this);
  Init();
}

void NewProccesBar::Init() {
  YARV_HOTFIX_VOID("NewProccesBar.Init", this);
  BaseNewComponent::Init();
  item = RectOf(GetTransform(), "Item");
  item1 = RectOf(GetTransform(), "Item1");
}

void NewProccesBar::setCurValue(float newValue) {
  YARV_HOTFIX_VOID("NewProccesBar.setCurValue", this, newValue);
  // Keeps the unclamped number, and setPlusValue measures from it: after setCurValue(1.2) the fill
  // shows 1 while value stays 1.2.
  value = newValue;
  if (engine::Image* img = ImageOf(item)) img->SetFillAmount(std::clamp(newValue, 0.0f, 1.0f));
}

void NewProccesBar::setPlusValue(float newValue) {
  YARV_HOTFIX_VOID("NewProccesBar.setPlusValue", this, newValue);
  // The distance is taken from value, not from the preview's fill: value 0.2 and newValue 0.6 over
  // 0.4 s give plusValue 0.4 and a speed of 1 per second. With effectTime 0 the speed is 0 and the
  // next update sets the end value directly.
  plusValue = newValue - value;
  speed = effectTime > 0 ? plusValue / effectTime : 0;
  curTime = 0;
  needAuto = true;
}

void NewProccesBar::OnUpdate() {
  YARV_HOTFIX_VOID("NewProccesBar.Update", this);
  autoEffect();
}

void NewProccesBar::autoEffect() {
  YARV_HOTFIX_VOID("NewProccesBar.autoEffect", this);
  if (!needAuto) return;
  engine::Image* img = ImageOf(item1);
  // Tested before stepping, so the update after the time runs out writes the exact end and removes
  // the error of the summed steps.
  if (curTime >= effectTime) {
    if (img) img->SetFillAmount(value + plusValue);
    needAuto = false;
    return;
  }
  const float dt = Delta(*this);
  curTime += dt;
  if (img) img->SetFillAmount(img->FillAmount() + speed * dt);
}

// ---- NewDynamicProgresBar ----

void NewDynamicProgresBar::OnCreate() {
  YARV_HOTFIX_VOID("NewDynamicProgresBar.Awake", this);
  image = Object()->GetComponent<engine::Image>();
}

void NewDynamicProgresBar::SetParam(float endValue_, bool add_) {
  YARV_HOTFIX_VOID("NewDynamicProgresBar.SetParam", this, endValue_, add_);
  if (endValue_ > 1) return;
  engine::Image* img = image.get();
  if (!img) return;
  tempValue = 0;
  const float f = img->FillAmount();
  // Gaining from 0.8 to 0.3 stores 0.3 in tempValue and first runs to 1, at (1 - 0.8) / 0.5 = 0.4
  // per second; OnUpdate then empties the bar and runs on to 0.3. Losing from 0.2 to 0.7 mirrors
  // this through 0. A gaining target of 0 leaves tempValue at 0, so there is no second phase and
  // the bar ends empty.
  if (add_ && endValue_ < f) {
    tempValue = endValue_;
    endValue_ = 1;
  } else if (!add_ && endValue_ > f) {
    tempValue = endValue_;
    endValue_ = 0;
  }
  needUpdate = true;
  endValue = endValue_;
  curTime = 0;
  add = add_;
  speed = effectTime > 0 ? (endValue_ - f) / effectTime : 0;
}

void NewDynamicProgresBar::OnUpdate() {
  YARV_HOTFIX_VOID("NewDynamicProgresBar.Update", this);
  if (!needUpdate) return;
  engine::Image* img = image.get();
  if (!img) return;
  if (curTime < effectTime) {
    const float dt = Delta(*this);
    curTime += dt;
    img->SetFillAmount(img->FillAmount() + speed * dt);
    return;
  }
  needUpdate = false;
  // Must come before the comparisons with 1 and 0 below, which are exact and would miss a fill
  // that was merely stepped close to the end.
  img->SetFillAmount(endValue);
  // Applies to a gaining bar whose own target is 1 as well: it ends empty.
  if (img->FillAmount() == 1 && add) img->SetFillAmount(0);
  if (img->FillAmount() == 0 && !add && tempValue != 0) img->SetFillAmount(1);
  if (tempValue != 0) {
    // The fill now stands at the opposite end, so a target between 0 and 1 lies ahead in the bar's
    // direction and this call does not wrap again.
    SetParam(tempValue, add);
    tempValue = 0;
  }
}

// ---- NewProgressDynamicAdd ----

void NewProgressDynamicAdd::OnCreate() {
  YARV_HOTFIX_VOID("NewProgressDynamicAdd.Awake", this);
  image = Object()->GetComponent<engine::Image>();
}

void NewProgressDynamicAdd::SetValue(float curvalue, float addtime) {
  YARV_HOTFIX_VOID("NewProgressDynamicAdd.SetValue", this, curvalue, addtime);
  // The running segment keeps its speed and time; the new one waits its turn in the queue.
  cacheParam.push_back({curvalue, addtime});
  needUpdate = true;
}

void NewProgressDynamicAdd::OnUpdate() {
  YARV_HOTFIX_VOID("NewProgressDynamicAdd.Update", this);
  if (!needUpdate) return;
  engine::Image* img = image.get();
  if (!img) return;
  // True both when idle (0 <= 0) and when a segment's time is used up, so one branch ends the old
  // segment and loads the next; movement starts with the following update.
  if (addTime <= curTime) {
    curTime = 0;
    speed = 0;
    needUpdate = false;
    addTime = 0;
    // Empties a full bar before the next segment is measured. From 0.6, the queue {0, 0.5}, {0.3,
    // 0.5} first runs to 1 at 0.8 per second, then from 0 to 0.3 at 0.6 per second.
    if (img->FillAmount() >= 1) img->SetFillAmount(0);
    if (cacheParam.empty()) return;
    AddParam next = cacheParam.front();
    cacheParam.pop_front();
    if (next.value == 0) next.value = 1;
    // needUpdate is already false here; later entries stay queued and are looked at after the next
    // SetValue.
    if (next.value < img->FillAmount()) return;
    addTime = next.time;
    needUpdate = true;
    // Measured from the fill as it stands, so a last step that ran slightly past its segment is
    // not carried into the next.
    speed = next.time > 0 ? (next.value - img->FillAmount()) / next.time : 0;
    return;
  }
  const float dt = Delta(*this);
  curTime += dt;
  img->SetFillAmount(img->FillAmount() + speed * dt);
}

void NewProgressDynamicAdd::OnDestroyed() {
  YARV_HOTFIX_VOID("NewProgressDynamicAdd.OnDestroy", this);
  cacheParam.clear();
}

// ---- NewAutoFillAmount ----

void NewAutoFillAmount::Init() {
  YARV_HOTFIX_VOID("NewAutoFillAmount.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  mSelfImg = Object()->GetComponent<engine::Image>();
}

void NewAutoFillAmount::Play() {
  YARV_HOTFIX_VOID("NewAutoFillAmount.Play", this);
  if (!autoPlay) return;
  timeCount = 0;
  needCount = true;
  if (engine::Image* img = mSelfImg.get()) img->SetFillAmount(StartValue);
}

void NewAutoFillAmount::OnEnable() {
  YARV_HOTFIX_VOID("NewAutoFillAmount.OnEnable", this);
  Init();
  Play();
}

void NewAutoFillAmount::OnUpdate() {
  YARV_HOTFIX_VOID("NewAutoFillAmount.Update", this);
  if (!autoPlay || !needCount) return;
  // Compared before this frame's time is added, so even a delayTime of 0 lets one update pass
  // before the effect starts.
  if (timeCount > delayTime) {
    FillEffect();
    needCount = false;
  }
  timeCount += Object()->GetEngine().Time().unscaledDeltaTime;
}

void NewAutoFillAmount::FillEffect() {
  YARV_HOTFIX_VOID("NewAutoFillAmount.FillEffect", this);
  engine::Image* img = mSelfImg.get();
  if (!img || img->type != engine::Image::Type::Filled) return;
  UIComponents::PlayClickSound(kSegmentSound);
  engine::TweenRunner& tweens = engine::TweenRunner::Of(Object()->GetEngine());
  // The tween callbacks hold a reference instead of the raw pointer; once the image is gone they
  // read 0 and write nothing.
  engine::Ref<engine::Image> target(img);
  auto get = [target] { return target ? target->FillAmount() : 0.0f; };
  auto set = [target](float v) {
    if (engine::Image* i = target.get()) i->SetFillAmount(v);
  };
  if (Circle < 1) {
    img->SetFillAmount(0);
    // The duration shrinks with the distance, keeping the pace of a full lap: EndValue 0.5 with
    // time 0.6 takes 0.3 s.
    if (auto t = tweens.To(img, get, set, EndValue, EndValue * time)) t->SetUpdate(true);
    return;
  }
  img->SetFillAmount(StartValue);
  // Each lap begins at StartValue, not just the first: 0.25 with time 0.6 gives 0.45 s per lap.
  auto t = tweens.To(img, get, set, 1, (1 - StartValue) * time);
  if (!t) return;
  t->SetUpdate(true).OnComplete([self = engine::Ref<NewAutoFillAmount>(this)] {
    NewAutoFillAmount* c = self.get();
    if (!c) return;
    UIComponents::PlayClickSound(kLapSound);
    // Circle itself counts the laps left: 2 gives two laps, then the closing segment. It is not
    // restored, so a later Play goes straight to the closing segment unless Circle is set again.
    --c->Circle;
    c->FillEffect();
  });
}

}  // namespace yarv::YarvGame::UI
