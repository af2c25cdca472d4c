/*
 * Builds a menu of option buttons from a flat parameter array and places it beside a target point.
 * ShowOptionCanvas validates the array, hides the buttons of the previous call, takes one from
 * NextButton for each complete triple and sizes the background; HandlePosition then uses that
 * final size to choose a side and keep the menu on screen. Both rely on EnsureParts, which binds
 * the transforms and measures the arrow and button once. Option clicks and rejected input both end
 * in CloseClick, which closes the panel and announces it.
 */
#include "ui/OptionCavasController.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LuaValue.h"
#include "ui/MessageTexts.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/WorldSpaceUIScale.h"
#include "ui/framework/ClickListener.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(OptionCavasController);

namespace {
// Places a rectangle's object at `local` in its parent, keeping its anchored position in step.
void SetLocal(engine::Transform* t, engine::Vec3 local) {
  if (auto* rect = engine::RectTransform::Of(t->Object())) {
    // ref is the local position that belongs to anchored position zero. With a local x of 130 and
    // an anchored x of 30, ref is 100, so moving to local 150 sets the anchored x to 50.
    const engine::Vec3 ref = rect->LocalPositionFromRect() - rect->anchoredPosition3D;
    rect->SetAnchoredPosition3D(local - ref);
  } else {
    t->SetLocalPosition(local);
  }
}
// Sets the world position, then writes the resulting local position back through SetLocal.
// HandlePosition reads the anchored position straight afterwards and would otherwise calculate
// from an old one.
void SetWorld(engine::Transform* t, engine::Vec3 world) {
  t->SetPosition(world);
  SetLocal(t, t->LocalPosition());
}
engine::Vec2 SizeOf(const engine::RectTransform* rect) { return rect ? rect->GetRect().size() : engine::Vec2{0, 0}; }
// Accepts a numeric value or its text, so 12.5 and " 12.5 " read alike; nullopt means neither form
// works.
std::optional<float> Number(const Value& v) {
  if (auto n = v.AsNumber()) return static_cast<float>(*n);
  return messagetext::ParseNumber(ToText(v));
}
}  // namespace

bool OptionCavasController::EnsureParts() {
  YARV_HOTFIX("OptionCavasController.EnsureParts", this);
  if (!mtheTransform) {
    mtheTransform = GetTransform();
    mtheRectTransform = engine::RectTransform::Of(Object());
  }
  // Sizes are taken once and kept, so later changes to the arrow or the template button do not
  // affect the layout.
  if (!m_sized) {
    const engine::Vec2 arrow = SizeOf(mArrowImageTrans.get());
    mArrowImageSize = {static_cast<float>(arrow.x * kArrowScale), static_cast<float>(arrow.y * kArrowScale)};
    mButtonSize = SizeOf(mButtonTemplateTrans.get());
    m_sized = true;
  }
  // Only the button group and the template are required. A missing background or arrow counts as
  // size zero and is skipped when placing.
  return mButtonsGroupTrans && mButtonTemplateTrans;
}

// Returns the first inactive child of the group, or a new copy of the template when all are in
// use. The button is not marked as taken: the caller must activate it before the next call, or it
// gets the same one again. EnsureParts must have returned true.
engine::Transform* OptionCavasController::NextButton() {
  YARV_HOTFIX("OptionCavasController.NextButton", this);
  engine::Transform* group = mButtonsGroupTrans->GetTransform();
  for (size_t i = 0; i < group->ChildCount(); ++i)
    if (!group->Child(i)->Object()->ActiveSelf()) return group->Child(i);
  engine::Transform* templ = mButtonTemplateTrans->GetTransform();
  engine::SceneObject* copy = templ->Object()->GetEngine().Instantiate(*templ->Object(), group);
  copy->GetTransform()->SetLocalScale(templ->LocalScale());
  // The closing listener is added only when a copy is created, so reuse does not stack it. It
  // holds a Ref and tests it, since the button may outlive the controller.
  if (auto* button = copy->GetComponent<engine::Button>()) {
    engine::Ref<OptionCavasController> self(this);
    button->onClick.AddListener([self] {
      if (self) self->CloseClick();
    });
  }
  return copy->GetTransform();
}

void OptionCavasController::ShowOptionCanvas(const std::vector<Value>& paramArray) {
  YARV_HOTFIX_VOID("OptionCavasController.ShowOptionCanvas", this);
  if (!EnsureParts()) return;
  if (paramArray.size() < 3) {
    LogUtils::LogError("The length of param is Error!");
    CloseClick();
    return;
  }
  // The target may come as a vector or as text such as "(10, 20, 0)".
  std::optional<engine::Vec3> target = paramArray[0].Get<engine::Vec3>();
  if (!target) target = messagetext::ParseVector3(ToText(paramArray[0]));
  const std::optional<float> offsetX = Number(paramArray[1]);
  const std::optional<float> offsetY = Number(paramArray[2]);
  if (!target || !offsetX || !offsetY) {
    LogUtils::LogError("OptionCavasController",
                       Format("the target '{0}' or the offsets '{1}', '{2}' do not read as numbers; nothing shown",
                              ToText(paramArray[0]), ToText(paramArray[1]), ToText(paramArray[2])));
    CloseClick();
    return;
  }
  engine::Transform* group = mButtonsGroupTrans->GetTransform();
  // Hiding every button frees them all for NextButton and clears options left from a longer menu.
  for (size_t i = 0; i < group->ChildCount(); ++i) group->Child(i)->Object()->SetActive(false);
  // Three leading values are followed by three per option, so 8 parameters hold one whole option
  // and two leftover values.
  if ((paramArray.size() - 3) % 3 != 0)
    LogUtils::LogError("OptionCavasController",
                       Format("{0} parameters: the incomplete last option is dropped", paramArray.size()));

  const float bgWidth = SizeOf(mBGRectTrans.get()).x;
  int32_t n = 0;
  // Counting from 1 skips the leading values, as triple k occupies indexes 3k to 3k+2. With 9
  // parameters, k=1 ends at 5 and k=2 at 8, while k=3 would need index 11 and stops the loop.
  for (size_t k = 1; 3 * k + 2 < paramArray.size(); ++k) {
    const Value& handlerValue = paramArray[3 * k + 1];
    UIComponents::ClickCall handler;
    if (auto call = handlerValue.Get<UIComponents::ClickCall>()) {
      handler = *call;
    } else if (engine::lua::Function fn = lua::AsFunction(handlerValue); fn.IsValid()) {
      // The token is taken when the menu is built and tested at click time, before the script
      // function is called. A value that is neither delegate nor function leaves the handler
      // empty.
      handler = UIComponents::ClickCall::Lambda(
          [fn, armed = engine::lua::CallbackArmed()](engine::SceneObject* clicked, Value param) {
            if (engine::lua::Armed(armed)) fn.Call(Value(engine::Ref<engine::SceneObject>(clicked)), param);
          });
    }
    engine::Transform* button = NextButton();
    button->Object()->SetActive(true);
    auto texts = button->Object()->GetComponentsInChildren<engine::Text>(true);
    if (!texts.empty()) texts.front()->SetText(ToText(paramArray[3 * k]));
    UIComponents::SetClickAfterClearClick(button, handler, paramArray[3 * k + 2]);
    const float kf = static_cast<float>(k);
    // With a button height of 60, the first button sits at y -60 and the second at -150: a step of
    // 90, the height plus the gap.
    SetLocal(button, {bgWidth * 0.5f, (0.5f - kf) * mButtonSize.y - kGap * kf, 0});
    ++n;
  }
  // There is a gap above, below and between the buttons: two of height 60 need 2*60 + 3*30 = 210.
  const float height = static_cast<float>(n) * mButtonSize.y + static_cast<float>(n + 1) * kGap;
  if (mBGRectTrans) mBGRectTrans->SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
  HandlePosition(*target, *offsetX, *offsetY, SizeOf(mBGRectTrans.get()));
}

void OptionCavasController::HandlePosition(engine::Vec3 targetPosition, float positionOffsetValue_x,
                                           float positionOffsetValue_y, engine::Vec2 BGImageSize) {
  YARV_HOTFIX_VOID("OptionCavasController.HandlePosition", this, positionOffsetValue_x, positionOffsetValue_y);
  if (!EnsureParts() || !mtheRectTransform) return;
  engine::Transform* root = mtheTransform.get();
  engine::Transform* arrow = mArrowImageTrans ? mArrowImageTrans->GetTransform() : nullptr;
  SetWorld(root, targetPosition);
  if (arrow) SetWorld(arrow, targetPosition);

  // Prefers the resolution the UI root is scaled to, with the screen size as fallback.
  engine::Vec2 layout{Global::screenWidth, Global::screenHeight};
  if (UIManager::Inited())
    if (engine::Transform* uiRoot = UIManager::Instance()->uiRootTrans())
      if (auto* scale = uiRoot->Object()->GetComponent<WorldSpaceUIScale>()) layout = scale->bestResolution;

  const float arrowW = mArrowImageSize.x, arrowH = mArrowImageSize.y;
  // With an anchored x of 1000, a background of 300, an arrow of 52 and an offset of 10, the edge
  // is 1362. A layout 1920 wide opens right and moves the root by 62; one of 1280 opens left and
  // moves it by -362. An exact fit opens left.
  const float rightEdge = mtheRectTransform->AnchoredPosition().x + BGImageSize.x + arrowW + positionOffsetValue_x;
  const bool right = layout.x > rightEdge;
  const float rootDx = right ? arrowW + positionOffsetValue_x : -(BGImageSize.x + arrowW + positionOffsetValue_x);
  SetLocal(root, root->LocalPosition() + engine::Vec3{rootDx, arrowH - positionOffsetValue_y, 0});
  if (arrow) {
    const float arrowDx = arrowW * 0.5f + positionOffsetValue_x;
    SetLocal(arrow, arrow->LocalPosition() + engine::Vec3{right ? arrowDx : -arrowDx, 0, 0});
    arrow->SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
  }

  // Read again because the root has moved since the side was chosen. The lower edge is tested
  // first: at y 200 with height 210 and arrow height 52, y becomes 236.
  engine::Vec2 anchored = mtheRectTransform->AnchoredPosition();
  if (anchored.y - BGImageSize.y < 0)
    anchored.y = BGImageSize.y + arrowH * 0.5f;
  else if (anchored.y > layout.y)
    anchored.y = layout.y - arrowH * 0.5f;
  mtheRectTransform->SetAnchoredPosition(anchored);
}

void OptionCavasController::CloseClick() {
  YARV_HOTFIX_VOID("OptionCavasController.CloseClick", this);
  if (UIManager::Inited()) UIManager::Instance()->Close(std::string(kPanelName));
  // The event goes out even when no window manager exists, and also after rejected parameters, so
  // listeners hear of a menu that never appeared.
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::CS2LE_OptionCanvasClose, Values{});
}

}  // namespace yarv::YarvGame::UI
