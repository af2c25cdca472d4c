// Colours, alpha, gradients, tweens and curves of widgets.
#include <cstdint>
#include <memory>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/UIComponents.h"
#include "ui/framework/EmptyRaycast.h"
#include "ui/widgets/animation/BezierLine.h"
#include "ui/widgets/animation/CurvePlayers.h"
#include "ui/widgets/animation/ProgressBars.h"

namespace yarv {
namespace {

// Dereferences trans unchecked, so callers test Alive first.
template <class T>
T* Ensure(engine::Transform* trans) {
  return ComponentExtention::RequireComponent<T>(trans->Object());
}

// The order matters: the pointer is tested before any member is called, and the destroyed state
// before the object is asked for.
bool Alive(engine::Transform* t) { return t && !t->IsDestroyed() && t->Object(); }

// The value 0 to 15 of a hex digit in either case, for example 'b' gives 1 + 10 = 11; -1 marks any
// other character, which no valid digit can produce.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Every graphic of the object and its active descendants (none under an inactive object).
std::vector<engine::Graphic*> ActiveGraphics(engine::Transform* trans) {
  return trans->Object()->GetComponentsInChildren<engine::Graphic>(false);
}

// Never adds a BezierLine, so the four Bezier methods below do nothing on a dead object or one
// without the component.
BezierLine* FindBezier(engine::Transform* t) { return Alive(t) ? t->Object()->GetComponent<BezierLine>() : nullptr; }

}  // namespace

// Reads eight hex digits as red, green, blue, alpha, with no leading '#'. "FF8000FF" gives 255,
// 128, 0, 255, that is 1, about 0.5, 0 and 1. Characters after the eighth are ignored.
engine::Color UIComponents::HexToColor(const std::string& hex) {
  YARV_HOTFIX("UIComponents.HexToColor", hex);
  const engine::Color white{1, 1, 1, 1};
  // Shorter text, including the empty string and six-digit colours, gives white without a log
  // entry. The check also keeps the reads below, up to index 7, inside the string.
  if (hex.size() <= 7) return white;
  float channels[4];
  for (int i = 0; i < 4; ++i) {
    const int hi = HexDigit(hex[static_cast<size_t>(2 * i)]);
    const int lo = HexDigit(hex[static_cast<size_t>(2 * i + 1)]);
    // One bad digit discards the whole colour, so no half-parsed result is returned. "#FF8000FF"
    // passes the length check and ends here because of its first character.
    if (hi < 0 || lo < 0) {
      LogUtils::LogError("UIComponents", "HexToColor: not a colour: " + hex);
      return white;
    }
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

void UIComponents::SetHexColor(engine::Transform* trans, const std::string& hex) {
  YARV_HOTFIX_VOID("UIComponents.SetHexColor", trans, hex);
  // A dead target and an object without a graphic are treated alike: both are logged and nothing
  // is coloured.
  engine::Graphic* g = Alive(trans) ? trans->Object()->GetComponent<engine::Graphic>() : nullptr;
  if (!g) {
    LogUtils::LogError("UIComponents.SetColor error");
    return;
  }
  g->SetColor(HexToColor(hex));
}

void UIComponents::SetGameObjectRGBA(engine::Transform* trans, const std::string& componentName, float a, float b,
                                     float c, float d) {
  YARV_HOTFIX_VOID("UIComponents.SetGameObjectRGBA", trans, componentName, a, b, c, d);
  // Any component name other than "Image" is ignored silently.
  if (componentName != "Image" || !Alive(trans)) return;
  // The channels arrive in the range 0 to 255 in the order red, green, blue, alpha, so d = 51
  // gives an alpha of 0.2.
  if (auto* img = trans->Object()->GetComponent<engine::Image>()) img->SetColor({a / 255, b / 255, c / 255, d / 255});
}

void UIComponents::SetAllChildGraphicAlpha(engine::Transform* trans, float alpha) {
  YARV_HOTFIX_VOID("UIComponents.SetAllChildGraphicAlpha", trans, alpha);
  if (!Alive(trans)) return;
  for (engine::Graphic* g : ActiveGraphics(trans)) {
    // The colour is copied and only its alpha replaced, so each graphic keeps its own tint.
    engine::Color c = g->color;
    c.a = alpha;
    g->SetColor(c);
  }
}

void UIComponents::SetTransparent(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.SetTransparent", trans);
  if (!Alive(trans)) return;
  // Images only; texts keep their look. The previous tint is overwritten with white at 1% alpha
  // and is not stored anywhere.
  for (engine::Image* img : trans->Object()->GetComponentsInChildren<engine::Image>(false))
    img->SetColor({1, 1, 1, 0.01f});
}

void UIComponents::SetCanvasGroupAlpha(engine::Transform* trans, float value, float time, bool forceNeedReycasts) {
  YARV_HOTFIX_VOID("UIComponents.SetCanvasGroupAlpha", trans, value, time, forceNeedReycasts);
  if (!Alive(trans)) return;
  auto* group = Ensure<engine::CanvasGroup>(trans);
  // Without the force flag only a fully opaque group blocks raycasts: a value of 0.99 already lets
  // them through.
  group->blocksRaycasts = forceNeedReycasts || value >= 1;
  group->alpha = value;
}

void UIComponents::SetImageEnable(engine::Transform* trans, bool visible) {
  YARV_HOTFIX_VOID("UIComponents.SetImageEnable", trans, visible);
  if (!Alive(trans)) return;
  // The graphic is still drawn either way; only whether it receives raycasts changes.
  if (auto* g = trans->Object()->GetComponent<engine::Graphic>()) g->raycastTarget = visible;
}

void UIComponents::PlayColorCurve(engine::Transform* trans, bool play) {
  YARV_HOTFIX_VOID("UIComponents.PlayColorCurve", trans, play);
  if (!Alive(trans)) return;
  auto* curve = trans->Object()->GetComponent<YarvGame::UI::NewColorCurve>();
  if (!curve) return;
  // The curve is disabled before the colours are reset, so that it does not go on to overwrite
  // them. Stopping returns the active graphics to opaque white, since the curve may have left them
  // at any point of its run.
  curve->SetEnabled(play);
  if (play) return;
  for (engine::Graphic* g : ActiveGraphics(trans)) g->SetColor({1, 1, 1, 1});
}

void UIComponents::SetTextGradientColor(engine::Transform* trans, const engine::Color& top,
                                        const engine::Color& bottom) {
  YARV_HOTFIX_VOID("UIComponents.SetTextGradientColor", trans, top, bottom);
  // An object without a Text is left alone, so no gradient or outline is added to it.
  if (!Alive(trans) || !trans->Object()->GetComponent<engine::Text>()) return;
  auto* gradient = Ensure<Gradient>(trans);
  gradient->topColor = engine::Color32::From(top);
  gradient->bottomColor = engine::Color32::From(bottom);
  gradient->bmiiddle = false;
  gradient->bVertical = true;
  // The fields above are written directly, so the graphic has to be told to rebuild its vertices,
  // or the old colours could stay on screen.
  if (auto* g = gradient->graphic()) g->SetVerticesDirty();
  // Makes sure an outline is present; its settings are not changed here.
  Ensure<engine::Outline>(trans);
}

void UIComponents::SetGradientEnableValue(engine::Transform* trans, bool bValue) {
  YARV_HOTFIX_VOID("UIComponents.SetGradientEnableValue", trans, bValue);
  if (!Alive(trans)) return;
  // Switches an existing gradient only; a missing one is not created.
  if (auto* gradient = trans->Object()->GetComponent<Gradient>()) gradient->SetEnabled(bValue);
}

void UIComponents::PlayEularEffect(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.PlayEularEffect", trans);
  if (!Alive(trans)) return;
  if (auto* curve = trans->Object()->GetComponent<YarvGame::UI::NewEulerAngleCurve>()) curve->Play();
}

void UIComponents::DoZRotate(engine::Transform* trans, float percentOfPi, float duration) {
  YARV_HOTFIX_VOID("UIComponents.DoZRotate", trans, percentOfPi, duration);
  if (!Alive(trans)) return;
  engine::Vec3 to = trans->LocalRotation().EulerAngles();
  // The argument is a fraction of a half turn added to the present angle: at z = 30, a value of
  // 0.5 gives a target of 120 degrees. A call during a running rotation counts from the angle
  // reached so far.
  to.z += percentOfPi * 180.0f;
  engine::DOLocalRotate(trans, to, duration, engine::RotateMode::Fast);
}

void UIComponents::PlayDoShakePosition(engine::Transform* trans, engine::Delegate<engine::Transform*> endCallBack) {
  YARV_HOTFIX_VOID("UIComponents.PlayDoShakePosition", trans, endCallBack);
  if (!Alive(trans)) return;
  // This form passes no duration, strength or vibrato, so the component's own settings apply.
  Ensure<YarvGame::UI::NewDoShakePosition>(trans)->StartPlayShakePosTween(endCallBack);
}

void UIComponents::PlayDoShakePosition(engine::Transform* trans, float duration, const engine::Vec3& pos,
                                       int32_t vibrato, engine::Delegate<engine::Transform*> endCallBack) {
  // The key differs from that of the other overload, so the two can be told apart by name.
  YARV_HOTFIX_VOID("UIComponents.PlayDoShakePosition_5", trans, duration, pos, vibrato, endCallBack);
  if (!Alive(trans)) return;
  Ensure<YarvGame::UI::NewDoShakePosition>(trans)->StartPlayShakePosTween(duration, pos, vibrato, endCallBack);
}

void UIComponents::TransformScale(engine::Transform* trans, float x, float y, float z, float time) {
  YARV_HOTFIX_VOID("UIComponents.TransformScale", trans, x, y, z, time);
  if (!Alive(trans)) return;
  // One endless tween on the object (not a free sequence), so that DOKill(trans) ends it.
  engine::DOScale(trans, {x, y, z}, time)->SetLoops(-1, engine::LoopType::Yoyo);
}

void UIComponents::TransformPosition(engine::Transform* trans, float tox, float time) {
  YARV_HOTFIX_VOID("UIComponents.TransformPosition", trans, tox, time);
  if (!Alive(trans)) return;
  trans->Object()->SetActive(true);
  auto move = engine::DOMoveX(trans, tox, time);
  move->SetLoops(-1, engine::LoopType::Restart);
  engine::Ref<engine::Transform> target(trans);
  move->OnComplete([target] {
    if (engine::Transform* t = target.get()) t->Object()->SetActive(false);
  });
}

// Plays in two phases: the object grows from nothing at a fixed local position, then shrinks while
// flying to another and is deactivated. With time = 2 the growth takes 2 s and the flight 1.5 s,
// 3.5 s in all.
void UIComponents::TransformScaleTwo(engine::Transform* trans, float x, float y, float z, float time) {
  YARV_HOTFIX_VOID("UIComponents.TransformScaleTwo", trans, x, y, z, time);
  if (!Alive(trans)) return;
  // Scale and position are set before activation, so the object does not appear for a moment at
  // its old size and place.
  trans->SetLocalScale({0, 0, 0});
  trans->SetLocalPosition({-114, -64, 0});
  trans->Object()->SetActive(true);
  engine::TweenRunner& runner = engine::TweenRunner::Of(trans->Object()->GetEngine());
  auto grow = runner.MakeSequence();
  grow->Append(engine::DOScale(trans, {x, y, z}, time));
  engine::Ref<engine::Transform> target(trans);
  // The second phase lasts time - 0.5 s; at 0.5 s or less it ends at once.
  const float rest = time > 0.5f ? time - 0.5f : 0.0f;
  // The callback holds a Ref instead of the raw pointer, because the object may be destroyed while
  // the growth is still running.
  grow->OnComplete([target, rest] {
    engine::Transform* t = target.get();
    if (!t) return;
    engine::TweenRunner& r = engine::TweenRunner::Of(t->Object()->GetEngine());
    auto shrink = r.MakeSequence();
    shrink->Append(engine::DOScale(t, {0, 0, 0}, rest));
    // A second sequence lets the move run alongside the shrinking; appended to the first, it would
    // start only after the object had vanished. Both last equally long, so hiding the object when
    // the move ends is enough.
    auto fly = r.MakeSequence();
    fly->Append(engine::DOLocalMove(t, {-450, 232, 0}, rest));
    fly->OnComplete([target] {
      if (engine::Transform* done = target.get()) done->Object()->SetActive(false);
    });
  });
}

void UIComponents::SetAutoFillAmountValues(engine::Transform* trans, float startValue, float endValue,
                                           int32_t circle) {
  YARV_HOTFIX_VOID("UIComponents.SetAutoFillAmountValues", trans, startValue, endValue, circle);
  if (!Alive(trans)) return;
  auto* fill = Ensure<YarvGame::UI::NewAutoFillAmount>(trans);
  // Init comes first and Play last, so that playback starts with the three values set in between.
  fill->Init();
  fill->StartValue = startValue;
  fill->EndValue = endValue;
  fill->Circle = circle;
  fill->Play();
}

void UIComponents::SetBezierToPos(engine::Transform* bezier, engine::Transform* pos) {
  YARV_HOTFIX_VOID("UIComponents.SetBezierToPos", bezier, pos);
  // The target is kept as a Ref, not as a raw pointer, since the line can outlive it.
  if (auto* line = FindBezier(bezier)) line->mToPos = engine::Ref<engine::Transform>(pos);
}

void UIComponents::InitBezier(engine::Transform* bezier) {
  YARV_HOTFIX_VOID("UIComponents.InitBezier", bezier);
  if (auto* line = FindBezier(bezier)) line->Init();
}

void UIComponents::StartMoveBezier(engine::Transform* bezier) {
  YARV_HOTFIX_VOID("UIComponents.StartMoveBezier", bezier);
  if (auto* line = FindBezier(bezier)) line->StartMove();
}

void UIComponents::ResetBezier(engine::Transform* bezier) {
  YARV_HOTFIX_VOID("UIComponents.ResetBezier", bezier);
  if (auto* line = FindBezier(bezier)) line->Reset();
}

// The body is the hook line alone; nothing is logged here.
void UIComponents::TestLog(const std::string& content) { YARV_HOTFIX_VOID("UIComponents.TestLog", content); }

}  // namespace yarv
