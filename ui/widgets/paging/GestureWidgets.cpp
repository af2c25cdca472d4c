/*
 * Turns finger movement into three effects: a layered background that slides sideways at a
 * different speed per layer, a swipe direction passed to a callback, and a knob held inside a
 * circle. The background keeps a single position, CurrentPos, which both a drag and the
 * OnMoveMainBG event change; SetBGPos then spreads it over the layers using the speeds that
 * OnStart worked out, so OnStart has to come first. The swipe widget receives its events through a
 * DragListener bound in Init and compares each position with the one stored at the beginning of
 * the drag. The knob lets the scroll view move it first and then pulls it back.
 */
#include "ui/widgets/paging/GestureWidgets.h"

#include <charconv>
#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "frame/Global.h"
#include "ui/framework/PushListener.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(NewFullScreenDrag);
YARV_REGISTER_TYPE(NewFingerSlidingDirection);
YARV_REGISTER_TYPE(NewRocker);

namespace {
// The scroll view's own fields first, then the knob's radius.
[[maybe_unused]] const bool kRockerFields = [] {
  // Runs while static objects are initialised; the returned true merely gives the constant a
  // value.
  engine::RegisterTemplateFields<NewRocker>(std::string(TypeRegistry::FullNameOf<NewRocker>()), "engine.ScrollRect");
  return true;
}();
}  // namespace

namespace {

constexpr float kPi = 3.14159265358979f;

// A decimal number in the invariant culture, surrounding blanks allowed.
bool ParseDecimal(const std::string& text, float& out) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  const size_t last = text.find_last_not_of(" \t\r\n");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto [ptr, ec] = InvariantFromCharsSigned(begin, end, out);
  // The number must use up the whole trimmed text and be finite: " 12.5 " passes, "12px" and "inf"
  // fail.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Null when the value holds another type, so callers skip the event. The pointer is valid during
// the call and must not be kept.
const engine::PointerEventData* GestureEventOf(const Value& v) {
  auto p = v.Get<const engine::PointerEventData*>();
  return p ? *p : nullptr;
}

}  // namespace

// ---- NewFullScreenDrag ----

void NewFullScreenDrag::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewFullScreenDrag.RemapReferences", this);
  // Layers copied along with this object are redirected to their copies; a layer absent from the
  // map keeps its reference.
  for (auto& layer : mBgTrans) {
    auto it = map.find(layer.get());
    if (it != map.end()) layer = engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(it->second));
  }
}

void NewFullScreenDrag::OnStart() {
  YARV_HOTFIX_VOID("NewFullScreenDrag.Start", this);
  ScreenWidth = Global::screenWidth;
  mBgMoveSpeen.clear();
  _scale = GetTransform()->LocalScale().x;
  const float baseExcess = mBgTrans.empty() || !mBgTrans[0] ? 0 : mBgTrans[0]->GetRect().width * _scale - ScreenWidth;
  // An empty list may still move: drags then change and announce CurrentPos without limit. A
  // missing or too narrow base layer blocks movement, which also keeps the division below away
  // from zero.
  m_canMove = mBgTrans.empty() || baseExcess > 0;
  if (!m_canMove)
    LogUtils::LogError("NewFullScreenDrag", "the base layer is not wider than the screen; the background stays");
  for (size_t i = 0; i < mBgTrans.size(); ++i) {
    if (i == 0) {
      mBgMoveSpeen.push_back(1);
      continue;
    }
    const float width = mBgTrans[i] ? mBgTrans[i]->GetRect().width : 0;
    // Speed is the layer's overhang relative to the base layer's, so both reach their edges
    // together. With a screen of 1000, scale 1, a base of 2000 and a layer of 1500, it is 500 /
    // 1000 = 0.5.
    mBgMoveSpeen.push_back(m_canMove ? (width * _scale - ScreenWidth) / baseExcess : 0);
  }
  m_onMove = EventCenter::EventHandler::Bind<&NewFullScreenDrag::OnMoveMainBG>(this);
  EventCenter::Instance()->Register(EEventKey::OnMoveMainBG, m_onMove);
  m_registered = true;
  SetBGPos();
}

void NewFullScreenDrag::OnDestroyed() {
  YARV_HOTFIX_VOID("NewFullScreenDrag.OnDestroy", this);
  // The flag covers destruction before OnStart, when nothing was registered. The same stored
  // handler is passed to both calls.
  if (m_registered && EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::OnMoveMainBG, m_onMove);
  m_registered = false;
}

void NewFullScreenDrag::SetBGPos() {
  YARV_HOTFIX_VOID("NewFullScreenDrag.SetBGPos", this);
  if (!m_canMove) return;
  // The second bound matters before OnStart has filled the speeds.
  for (size_t i = 0; i < mBgTrans.size() && i < mBgMoveSpeen.size(); ++i) {
    engine::RectTransform* layer = mBgTrans[i].get();
    if (!layer) continue;
    layer->SetAnchoredPosition({CurrentPos * mBgMoveSpeen[i], layer->AnchoredPosition().y});
  }
}

void NewFullScreenDrag::OnMoveMainBG(Values values) {
  YARV_HOTFIX_VOID("NewFullScreenDrag.OnMoveMainBG", this, values);
  if (values.empty() || !m_canMove) return;
  float target = 0;
  if (!ParseDecimal(ToText(values[0]), target)) {
    LogUtils::LogError("NewFullScreenDrag", "OnMoveMainBG: the position is not a number: " + ToText(values[0]));
    return;
  }
  // Each update places the layers again. Unlike a drag, this path does not send
  // NotifyMainCityBGMovePosition.
  engine::TweenRunner::Of(Object()->GetEngine())
      .To(
          this, [this] { return CurrentPos; }, [this](float v) { CurrentPos = v; }, target, 1)
      ->OnUpdate([this] { SetBGPos(); });
}

void NewFullScreenDrag::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewFullScreenDrag.OnDrag", this, &data);
  if (!m_canMove) return;
  const float old = CurrentPos;
  CurrentPos += data.delta.x;
  for (size_t i = 0; i < mBgTrans.size() && i < mBgMoveSpeen.size(); ++i) {
    const float width = mBgTrans[i] ? mBgTrans[i]->GetRect().width : 0;
    // Half the overhang, divided by the scale to give anchored units. In the example with a base
    // of 2000 the base may move 500 either way and the 0.5 layer 250.
    const float allowed = std::fabs(_scale * width * 0.5f - ScreenWidth * 0.5f) / _scale;
    if (std::fabs(CurrentPos * mBgMoveSpeen[i]) > allowed) {
      // One layer past its limit cancels the whole step instead of clamping it: at 490 with a
      // limit of 500, a movement of 20 leaves 490. Nothing is placed or announced.
      CurrentPos = old;
      return;
    }
  }
  SetBGPos();
  EventCenter::Instance()->SendNotify(EEventKey::NotifyMainCityBGMovePosition, {Value(CurrentPos)});
}

// ---- NewFingerSlidingDirection ----

void NewFingerSlidingDirection::Init() {
  YARV_HOTFIX_VOID("NewFingerSlidingDirection.Init", this);
  YarvGame::UI::DragListener* listener = YarvGame::UI::DragListener::Get(GetTransform());
  if (!listener) return;
  listener->onBeginDrag = YarvGame::UI::DragListener::VoidDelegate::Bind<&NewFingerSlidingDirection::OnBeginDrag>(this);
  listener->onDrag = YarvGame::UI::DragListener::VoidDelegate::Bind<&NewFingerSlidingDirection::OnDrag>(this);
  listener->onEndDrag = YarvGame::UI::DragListener::VoidDelegate::Bind<&NewFingerSlidingDirection::OnEndDrag>(this);
}

void NewFingerSlidingDirection::InitData(OnSlidingDir callBack) {
  YARV_HOTFIX_VOID("NewFingerSlidingDirection.InitData", this, callBack);
  OnSlidingDirCallBack = callBack;
}

// Angle in degrees between straight up and the line from `cur` to `target`, from 0 (up) to 180
// (down). Left and right give the same value, so the caller must compare x itself. Coinciding
// points give 0.
float NewFingerSlidingDirection::VectorAngle(engine::Vec2 target, engine::Vec2 cur) {
  YARV_HOTFIX("NewFingerSlidingDirection.VectorAngle", this, target, cur);
  const engine::Vec2 d = target - cur;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length < 1e-15f) return 0;
  // Rounding could push the ratio just past 1, for which acos returns NaN.
  const float cosine = std::fmax(-1.0f, std::fmin(1.0f, d.y / length));
  return std::acos(cosine) * 180.0f / kPi;
}

void NewFingerSlidingDirection::OnBeginDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewFingerSlidingDirection.OnBeginDrag", this, eventData);
  if (const engine::PointerEventData* data = GestureEventOf(eventData)) mBeginPos = data->position;
}

void NewFingerSlidingDirection::OnDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewFingerSlidingDirection.OnDrag", this, eventData);
  if (const engine::PointerEventData* data = GestureEventOf(eventData)) Report(data->position);
}

void NewFingerSlidingDirection::OnEndDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewFingerSlidingDirection.OnEndDrag", this, eventData);
  if (const engine::PointerEventData* data = GestureEventOf(eventData)) Report(data->position);
}

// Runs on every drag event and again at the end, always measuring from the start of the drag, so
// one gesture can report the same direction repeatedly or change it.
void NewFingerSlidingDirection::Report(engine::Vec2 p) {
  YARV_HOTFIX_VOID("NewFingerSlidingDirection.Report", this, p);
  using Dir = EnumCenter::FingerSlidingDirType;
  const float a = VectorAngle(p, mBeginPos);
  auto send = [this](Dir dir) {
    if (!OnSlidingDirCallBack) return;
    // Calls a copy, so the callback may replace the stored one through InitData while it runs.
    const OnSlidingDir call = OnSlidingDirCallBack;
    call(dir);
  };
  // Sideways spans 45 to 145 degrees: a movement of (-30, -40) has cosine -0.8, about 143 degrees,
  // and counts as left. Exactly 45 or 145 reports nothing, and neither does an unmoved finger,
  // because the x and y comparisons are strict.
  const bool side = a > 45 && a < 145;
  if (p.x < mBeginPos.x && side)
    send(Dir::Left);
  else if (p.x > mBeginPos.x && side)
    send(Dir::Right);
  if (p.y < mBeginPos.y && a > 145)
    send(Dir::Down);
  else if (p.y > mBeginPos.y && a < 45)
    send(Dir::Up);
}

// ---- NewRocker ----

void NewRocker::OnStart() {
  YARV_HOTFIX_VOID("NewRocker.Start", this);
  engine::ScrollRect::OnStart();
  engine::RectTransform* own = engine::RectTransform::Of(Object());
  // Without a rectangle the radius is 0, which pins the knob to the centre.
  mRadius = own ? own->GetRect().width * 0.5f : 0;
}

void NewRocker::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewRocker.OnDrag", this, &data);
  engine::ScrollRect::OnDrag(data);
  engine::RectTransform* knob = content.get();
  if (!knob) return;
  const engine::Vec2 pos = knob->AnchoredPosition();
  const float distance = std::sqrt(pos.x * pos.x + pos.y * pos.y);
  // Shortens the offset to the radius and keeps its direction: with radius 50, (60, 80) has length
  // 100 and becomes (30, 40). The base call must come first, since it sets the position corrected
  // here.
  if (distance > mRadius) SetContentAnchoredPosition(pos * (mRadius / distance));
}

}  // namespace yarv
