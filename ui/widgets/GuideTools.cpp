/*
 * Keeps one object looking like another and placed over it, and runs a timed tip bubble. SetTarget
 * has to come first, because it fills the references and cached canvases and rectangles that the
 * other follower methods read. Update then picks a state step, and Synchronise places the copy,
 * scales it, sets its layer and, in copy mode, mirrors its content from the target.
 * SyncClickListener is separate from that loop and runs when called. The bubble goes through Init,
 * SetTipsInfo and a delayed call by name that ends in OnAutoHide.
 */
#include "ui/widgets/GuideTools.h"

#include <string_view>
#include <system_error>
#include <utility>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/HierarchyQueries.h"
#include "engine/Invoke.h"
#include "frame/CommonGlobal.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/controls/ToggleWidgets.h"

namespace yarv {

YARV_REGISTER_TYPE(NewGuideTipsInfo);

namespace {

using YarvGame::UI::NewToggleItem;
using YarvGame::UI::PushListener;

constexpr float kTransparentAlpha = 0.01f;

// The nearest rectangle on the object or above it.
engine::RectTransform* RectAtOrAbove(engine::SceneObject* obj) {
  // The walk starts at the object itself, so its own rectangle wins over a parent's. A null object
  // skips the loop and gives null.
  for (engine::Transform* t = obj ? obj->GetTransform() : nullptr; t; t = t->Parent())
    if (engine::RectTransform* r = engine::RectTransform::Of(t->Object())) return r;
  return nullptr;
}

// The path of names from the root object down, separated by '/'.
std::string PathOf(const engine::SceneObject* obj) {
  std::string path;
  // Each step up puts the parent's name in front: "Button", then "Panel/Button", then
  // "Root/Panel/Button". A null object leaves the path empty, which Update takes as nothing to
  // search for.
  for (const engine::Transform* t = obj ? obj->GetTransform() : nullptr; t; t = t->Parent())
    path = path.empty() ? t->Object()->Name() : t->Object()->Name() + "/" + path;
  return path;
}

// Compares the object's own flag, not its state in the hierarchy, so an object that is switched on
// under an inactive parent is not written again.
void SetActiveIfChanged(engine::SceneObject* obj, bool active) {
  if (obj->ActiveSelf() != active) obj->SetActive(active);
}

void SetEnabledIfChanged(engine::Component* c, bool enabled) {
  if (c->Enabled() != enabled) c->SetEnabled(enabled);
}

void SetLocalPositionIfChanged(engine::Transform* t, engine::Vec3 p) {
  if (t->LocalPosition() != p) t->SetLocalPosition(p);
}

// Pivot, anchors, offsets and size of `from` on `to` (offsets and size together are the anchored
// x, y and the size delta); the rectangle is placed once when anything changed.
void CopyRect(engine::RectTransform& to, const engine::RectTransform& from) {
  bool changed = false;
  // Assigns the field directly and only notes that something differed; placing the rectangle is
  // left to the single setter call at the end.
  auto take = [&changed](auto& dst, const auto& src) {
    if (dst == src) return;
    dst = src;
    changed = true;
  };
  take(to.pivot, from.pivot);
  take(to.anchorMin, from.anchorMin);
  take(to.anchorMax, from.anchorMax);
  take(to.sizeDelta, from.sizeDelta);
  // The depth stays the copy's own: only x and y come from the source, so a difference in z alone
  // does not count as a change.
  take(to.anchoredPosition3D,
       engine::Vec3{from.anchoredPosition3D.x, from.anchoredPosition3D.y, to.anchoredPosition3D.z});
  if (changed) to.SetAnchoredPosition3D(to.anchoredPosition3D);
}

// a / b by components; a zero divisor gives 1 (a copy under a zero scale shows nothing anyway).
engine::Vec3 Ratio(engine::Vec3 a, engine::Vec3 b) {
  // For example (2, 2, 1) by (0.5, 1, 0) gives (4, 2, 1).
  return {b.x != 0 ? a.x / b.x : 1, b.y != 0 ? a.y / b.y : 1, b.z != 0 ? a.z / b.z : 1};
}

// Null until the UI manager exists. PlaceByRect then leaves the copy where it is, and with no 3D
// root ApplyScale keeps the plain ratio.
engine::Transform* UiRootTrans() { return UIManager::Inited() ? UIManager::Instance()->uiRootTrans() : nullptr; }

engine::RectTransform* Ui3dRootTrans() {
  return UIManager::Inited() ? UIManager::Instance()->ui3dRootTrans.get() : nullptr;
}

// Takes the target first and the copy second, the reverse of SyncPictures. A listener on the copy
// is left alone where the target's matching object has none.
void CopyClicks(engine::SceneObject* target, engine::SceneObject* self) {
  if (auto* listener = target->GetComponent<ClickListener>())
    ClickListener::Get(self->GetTransform())->OnGuideCopy(listener);
  const engine::Transform* t = target->GetTransform();
  const engine::Transform* s = self->GetTransform();
  // The pairing is by index, so with different child counts a handler could land on the wrong
  // child. This object's own listener has already been handed over; only the levels below are
  // skipped.
  if (t->ChildCount() != s->ChildCount()) return;
  for (size_t i = 0; i < t->ChildCount(); ++i) CopyClicks(t->Child(i)->Object(), s->Child(i)->Object());
}

void CopyPresses(engine::SceneObject* target, engine::SceneObject* self) {
  if (auto* from = target->GetComponent<PushListener>()) {
    auto* to = ComponentExtention::RequireComponent<PushListener>(self);
    to->DownCall = from->DownCall;
    to->DownParam = from->DownParam;
    to->UpCall = from->UpCall;
    to->UpParam = from->UpParam;
    // The running state goes across together with the handlers, so the copy's listener continues
    // from the values the target's listener has at this moment.
    to->IsDown = from->IsDown;
    to->WaitTime = from->WaitTime;
    to->CurTime = from->CurTime;
  }
  const engine::Transform* t = target->GetTransform();
  const engine::Transform* s = self->GetTransform();
  if (t->ChildCount() != s->ChildCount()) return;
  for (size_t i = 0; i < t->ChildCount(); ++i) CopyPresses(t->Child(i)->Object(), s->Child(i)->Object());
}

void CopyToggles(engine::SceneObject* target, engine::SceneObject* self) {
  if (auto* from = target->GetComponent<NewToggleItem>()) {
    auto* to = ComponentExtention::RequireComponent<NewToggleItem>(self);
    // Init runs before the fields are assigned, so that nothing it sets up can replace the values
    // taken from the target.
    to->Init();
    to->TargetTransform = from->TargetTransform;
    to->ActiveMethod = from->ActiveMethod;
    to->ActiveParam = from->ActiveParam;
    to->InactiveMethod = from->InactiveMethod;
    to->InactiveParam = from->InactiveParam;
    to->NeedGray = from->NeedGray;
  }
  const engine::Transform* t = target->GetTransform();
  const engine::Transform* s = self->GetTransform();
  if (t->ChildCount() != s->ChildCount()) return;
  for (size_t i = 0; i < t->ChildCount(); ++i) CopyToggles(t->Child(i)->Object(), s->Child(i)->Object());
}

// The whole text as an integer (blanks around and a sign allowed).
bool ParseInt(std::string_view text, int32_t& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // A text of blanks alone is empty by now and is refused, rather than read as zero.
  if (text.empty()) return false;
  auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), value);
  // The number must reach the end of the text: " 12 " is trimmed and gives 12, while "12px" stops
  // at the p and is refused. An error code from the parser refuses it too.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// ---- GuideButtonSynchronization ----

GuideButtonSynchronization::GuideButtonSynchronization()
    : UILayer(CommonGlobal::NameToLayer("UI")),
      UI3DLayer(CommonGlobal::NameToLayer("UI3D")),
      UIMainBG(CommonGlobal::NameToLayer("UIMainBG")) {}

void GuideButtonSynchronization::SetTarget(engine::SceneObject* self, engine::SceneObject* target,
                                           TargetIsNullCallBack onTargetIsNullCallBack) {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.SetTarget", this, self, target, onTargetIsNullCallBack);
  _self = engine::Ref<engine::SceneObject>(self);
  _target = engine::Ref<engine::SceneObject>(target);
  // The path is taken now because it cannot be built once the target is gone. It is not refreshed
  // later, so Update searches for the names and parents the target had at this call.
  _targetPath = PathOf(target);
  // This holds for a null target as well: the first Update moves to Target_Null, and the second
  // finds the path empty and hides the copy.
  _eState = EState::Target_Active;
  _onTargetIsNullCallBack = std::move(onTargetIsNullCallBack);
  _selfCanvas = engine::Ref<engine::Canvas>(self ? engine::Canvas::Of(self) : nullptr);
  _selftransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(self));
  LookUpTarget(target);
}

// Has to run whenever _target changes, otherwise placement would go on using the canvas and
// rectangle of the earlier target. The copy's own canvas and rectangle are looked up in SetTarget
// alone.
void GuideButtonSynchronization::LookUpTarget(engine::SceneObject* target) {
  _targetCanvas = engine::Ref<engine::Canvas>(target ? engine::Canvas::Of(target) : nullptr);
  _targettransform = engine::Ref<engine::RectTransform>(RectAtOrAbove(target));
}

void GuideButtonSynchronization::Update() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.Update", this);
  // Everything below dereferences _self without a further test. After this only a new SetTarget
  // starts the following again.
  if (!_self) {
    _eState = EState::None;
    return;
  }
  engine::SceneObject* target = _target.get();
  switch (_eState) {
    case EState::None:
      return;
    case EState::Target_Active:
      if (!target) {
        // Only the state changes in this step; the copy keeps its visibility until the next
        // Update, which searches the path and hides the copy if nothing is found.
        _eState = EState::Target_Null;
      } else if (target->ActiveInHierarchy()) {
        Synchronise();
      } else {
        _eState = EState::Target_Hide;
        Hide();
      }
      return;
    case EState::Target_Hide:
      if (!target) {
        _eState = EState::Target_Null;
      } else if (target->ActiveInHierarchy()) {
        _eState = EState::Target_Active;
        // No synchronising in this step: the copy was kept up to date while hidden, so it
        // reappears in the right place.
        Show();
      } else {
        // In copy mode the mirrored active flags come from the inactive target, so this does not
        // bring the copy back into view.
        Synchronise();
      }
      return;
    case EState::Target_Null: {
      // The search is repeated on each Update for as long as the target is missing, so a control
      // that is rebuilt under the same names is picked up again.
      engine::SceneObject* found = _targetPath.empty() ? nullptr : engine::FindPath(_self->GetEngine(), _targetPath);
      if (!found) {
        Hide();
        return;
      }
      // The reference is replaced before Show, which does nothing without a target. The new
      // target's position is first applied by the next Update.
      _target = engine::Ref<engine::SceneObject>(found);
      LookUpTarget(found);
      if (found->ActiveInHierarchy()) {
        _eState = EState::Target_Active;
        Show();
      } else {
        // An inactive find is accepted as the target too; the copy then waits in Target_Hide until
        // the find becomes active in the hierarchy.
        _eState = EState::Target_Hide;
        Hide();
      }
      return;
    }
  }
}

// The copy keeps its present place and visibility, and the references stay set, so
// SyncClickListener still works afterwards.
void GuideButtonSynchronization::StopUpdate() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.StopUpdate", this);
  _eState = EState::None;
}

void GuideButtonSynchronization::OnDestroy() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.OnDestroy", this);
  // An empty delegate takes the place of the stored one. State and references are untouched, so
  // this alone does not stop Update.
  _onTargetIsNullCallBack = TargetIsNullCallBack();
}

void GuideButtonSynchronization::Show() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.Show", this);
  if (_target) SetActiveIfChanged(_self.get(), true);
}

void GuideButtonSynchronization::Hide() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.Hide", this);
  // Update checks _self before it gets here, so the reference is not tested again.
  SetActiveIfChanged(_self.get(), false);
}

void GuideButtonSynchronization::Synchronise() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.Synchronise", this);
  if (!IsCopyModle) {
    PlaceByWorldPosition();
    ApplyScale();
    ApplyLayer();
    return;
  }
  // The copy's own rectangle is settled here, before the walks over the children; SyncRects leaves
  // that pair out for this reason.
  PlaceByRect();
  ApplyScale();
  ApplyLayer();
  SyncName();
  SyncTexts();
  SyncPictures(_self.get(), _target.get());
  SyncRects();
}

// A true result also promises that both canvases and both cameras exist, and PlaceByRect
// dereferences them on the strength of it. A canvas without a camera gives false, so the copy is
// then placed by world position.
bool GuideButtonSynchronization::TwoCameras() const {
  YARV_HOTFIX_AS(bool, "GuideButtonSynchronization.TwoCameras", this);
  const engine::Canvas* targetCanvas = _targetCanvas.get();
  const engine::Canvas* selfCanvas = _selfCanvas.get();
  if (!_selftransform || !targetCanvas || !selfCanvas) return false;
  const engine::Camera* targetCamera = targetCanvas->worldCamera.get();
  const engine::Camera* selfCamera = selfCanvas->worldCamera.get();
  return targetCamera && selfCamera && targetCamera != selfCamera;
}

void GuideButtonSynchronization::PlaceByWorldPosition() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.PlaceByWorldPosition", this);
  engine::Transform* self = _self->GetTransform();
  const engine::Vec3 world = _target->GetTransform()->Position();
  const engine::Transform* parent = self->Parent();
  // The offset is added after the conversion and so counts in the parent's units. With an
  // unrotated parent at x 100 and scale 2, a target at x 110 becomes local 5, and an offset of 1
  // makes it 6.
  SetLocalPositionIfChanged(self, (parent ? parent->InverseTransformPoint(world) : world) + m_effectOffset);
}

void GuideButtonSynchronization::PlaceByRect() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.PlaceByRect", this);
  engine::RectTransform* selfRect = _selftransform.get();
  if (const engine::RectTransform* targetRect = _targettransform.get(); selfRect && targetRect)
    CopyRect(*selfRect, *targetRect);
  // The anchored position just copied is relative to the target's parent, not the copy's, so the
  // position has to be set again after CopyRect.
  if (!TwoCameras()) {
    PlaceByWorldPosition();
    return;
  }
  // The target's screen point through its canvas's camera, as a point of the UI root seen
  // through the copy's canvas's camera. Without a UI root or a point the copy stays where it is
  // (the offset is not added again).
  engine::Transform* root = UiRootTrans();
  const engine::RectTransform* rootRect = root ? engine::RectTransform::Of(root->Object()) : nullptr;
  if (!rootRect) return;
  // The cameras differ, so equal world positions would not appear at the same spot on screen; the
  // screen point is what the two views share.
  const engine::Vec3 screen = _targetCanvas->worldCamera->WorldToScreenPoint(_target->GetTransform()->Position());
  engine::Vec2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rootRect, {screen.x, screen.y},
                                                                       _selfCanvas->worldCamera.get(), local))
    return;
  // The point is measured in the UI root's rectangle but written as a local position, so it fits a
  // copy whose parent shares the root's space. Its z comes from the offset alone.
  SetLocalPositionIfChanged(_self->GetTransform(), engine::Vec3{local.x, local.y, 0} + m_effectOffset);
}

void GuideButtonSynchronization::ApplyScale() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.ApplyScale", this);
  engine::Transform* self = _self->GetTransform();
  // The copy's world scale once its local scale is 1: its parent's.
  const engine::Vec3 selfWorld = self->Parent() ? self->Parent()->LossyScale() : engine::Vec3::One();
  const engine::Vec3 targetWorld = _target->GetTransform()->LossyScale();
  // Dividing by the parent's world scale cancels what the copy inherits: a target at 0.5 under a
  // parent at 0.25 needs a local scale of 2.
  engine::Vec3 scale = Ratio(targetWorld, selfWorld);
  // The target's scale drops out here wherever it is not zero, leaving the 3D root's scale over
  // the parent's. With target 0.02, parent 0.01 and root 0.01, the ratio 2 is multiplied by 0.5
  // and gives 1.
  if (TwoCameras()) {
    if (const engine::RectTransform* root3d = Ui3dRootTrans())
      scale = engine::Vec3::Scale(scale, Ratio(root3d->GetTransform()->LossyScale(), targetWorld));
  }
  if (self->LocalScale() != scale) self->SetLocalScale(scale);
}

void GuideButtonSynchronization::ApplyLayer() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.ApplyLayer", this);
  int32_t layer = _target->Layer();
  if (layer == UI3DLayer || layer == UIMainBG) layer = UILayer;
  // Only the layer of the copy's top object is compared, so a child that differs on its own
  // triggers no write.
  if (layer != _self->Layer()) ComponentExtention::SetLayer(_self.get(), layer, true);
}

void GuideButtonSynchronization::SyncName() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.SyncName", this);
  if (_self->Name() != _target->Name()) _self->SetName(_target->Name());
}

void GuideButtonSynchronization::SyncTexts() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.SyncTexts", this);
  engine::GetComponentsInChildren(*_target, m_targetTexts, true);
  engine::GetComponentsInChildren(*_self, m_selfTexts, true);
  // Texts are paired by their place in the lists, so with three on one side and two on the other
  // none is written, rather than some getting the wrong words.
  if (m_targetTexts.size() != m_selfTexts.size()) return;
  for (size_t i = 0; i < m_targetTexts.size(); ++i) {
    const engine::Text* from = m_targetTexts[i];
    engine::Text* to = m_selfTexts[i];
    // The source's state in the hierarchy becomes the copy's own flag, so a text hidden through a
    // parent in the target is switched off itself in the copy.
    SetActiveIfChanged(to->Object(), from->Object()->ActiveInHierarchy());
    SetEnabledIfChanged(to, from->Enabled());
    if (to->text != from->text) to->SetText(from->text);
  }
}

void GuideButtonSynchronization::SyncPictures(engine::SceneObject* self, engine::SceneObject* target) {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.SyncPictures", this, self, target);
  const engine::Image* from = target->GetComponent<engine::Image>();
  engine::Image* to = self->GetComponent<engine::Image>();
  // Both objects need a picture. Without the pair this object is passed over, but its children are
  // still walked.
  if (from && to) {
    SetActiveIfChanged(self, target->ActiveInHierarchy());
    SetEnabledIfChanged(to, from->Enabled());
    if (to->sprite != from->sprite) to->SetSprite(from->sprite);
    if (to->overrideSprite != from->overrideSprite) to->SetOverrideSprite(from->overrideSprite);
    engine::Color color = from->color;
    // Only the alpha is replaced: (1, 0.5, 0, 0.8) becomes (1, 0.5, 0, 0.01).
    if (IsTransparent) color.a = kTransparentAlpha;
    to->SetColor(color);
  }
  const engine::Transform* t = target->GetTransform();
  const engine::Transform* s = self->GetTransform();
  // The counts are tested level by level, so a difference cuts off only the branch below this
  // object, while SyncTexts gives up on the whole list.
  if (t->ChildCount() != s->ChildCount()) return;
  for (size_t i = 0; i < t->ChildCount(); ++i) SyncPictures(s->Child(i)->Object(), t->Child(i)->Object());
}

void GuideButtonSynchronization::SyncRects() {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.SyncRects", this);
  engine::GetComponentsInChildren(*_target, m_targetRects, true);
  engine::GetComponentsInChildren(*_self, m_selfRects, true);
  if (m_targetRects.size() != m_selfRects.size()) return;
  const engine::RectTransform* own = engine::RectTransform::Of(_target.get());
  for (size_t i = 0; i < m_targetRects.size(); ++i) {
    const engine::RectTransform* from = m_targetRects[i];
    // The copy's own rectangle was placed by PlaceByRect with the offset and perhaps another
    // camera; copying the target's values over it would undo that.
    if (from == own) continue;
    engine::RectTransform* to = m_selfRects[i];
    SetActiveIfChanged(to->Object(), from->Object()->ActiveInHierarchy());
    CopyRect(*to, *from);
    // Comes after CopyRect, since new anchors or sizes can move the rectangle, and it also brings
    // over the depth that CopyRect leaves alone.
    SetLocalPositionIfChanged(to->GetTransform(), from->GetTransform()->LocalPosition());
  }
}

void GuideButtonSynchronization::SyncClickListener(SyncCallBack callback) {
  YARV_HOTFIX_VOID("GuideButtonSynchronization.SyncClickListener", this, callback);
  engine::SceneObject* self = _self.get();
  engine::SceneObject* target = _target.get();
  if (!self || !target) return;
  CopyClicks(target, self);
  // Clearing must come before CopyPresses, or it would wipe the handlers just handed over. It
  // covers the copy's top object only; listeners further down keep their calls unless a matching
  // one replaces them.
  for (PushListener* push : self->GetComponents<PushListener>()) {
    push->DownCall = PushListener::CallList();
    push->UpCall = PushListener::CallList();
  }
  CopyPresses(target, self);
  CopyToggles(target, self);
  // Runs last, so the callback finds the handlers in place and can still change them.
  if (callback) callback(self, target);
}

// ---- NewGuideTipsInfo ----

void NewGuideTipsInfo::Init() {
  YARV_HOTFIX_VOID("NewGuideTipsInfo.Init", this);
  BaseNewComponent::Init();
  engine::SceneObject* obj = Object();
  if (!obj) return;
  // The previous showing ended with AutoHide deactivating the object, so a new fill has to switch
  // it on again.
  obj->SetActive(true);
  mTrans = engine::Ref<engine::Transform>(obj->GetTransform());
  engine::Transform* node = mTrans->Find("textInfoNiode");
  mNiodeTrans = engine::Ref<engine::Transform>(node);
  // A missing bubble leaves the portrait and text references null as well, and SetTipsInfo tests
  // the ones it uses. A missing portrait is not logged.
  mAvatar = engine::Ref<engine::Transform>(node ? node->Find("girlBg/girl") : nullptr);
  mDesc = engine::Ref<engine::Transform>(node ? node->Find("textBg/Text") : nullptr);
  if (!node) LogUtils::LogError("NewGuideTipsInfo", obj->Name() + ": no child textInfoNiode");
  else if (!mDesc) LogUtils::LogError("NewGuideTipsInfo", obj->Name() + ": no child textInfoNiode/textBg/Text");
}

void NewGuideTipsInfo::SetTipsInfo(const std::vector<std::string>& pos, float delayTime, float waitTime, int32_t id,
                                   const std::string& desc) {
  YARV_HOTFIX_VOID("NewGuideTipsInfo.SetTipsInfo", this, pos, delayTime, waitTime, id, desc);
  // What an earlier fill still had pending would show or hide this one early.
  engine::CancelInvoke(this, std::string(kAutoHideMethod));
  if (auto* hide = Object() ? Object()->GetComponent<AutoHide>() : nullptr) {
    hide->isStarted = false;
    hide->EndTime = 0;
  }
  // Kept in a field because OnAutoHide, called later by name, takes no arguments.
  mWaitTime = waitTime;
  int32_t x = 0, y = 0;
  // The size is tested first, so the two elements exist when they are parsed. "120" and "-40" give
  // (120, -40); a single text or "1.5" is refused, and returning before the Invoke keeps the
  // bubble invisible.
  if (pos.size() < 2 || !ParseInt(pos[0], x) || !ParseInt(pos[1], y)) {
    LogUtils::LogError("NewGuideTipsInfo", "SetTipsInfo: the position needs two integer texts");
    SetVisible(false);
    return;
  }
  if (engine::RectTransform* bubble = mNiodeTrans ? engine::RectTransform::Of(mNiodeTrans->Object()) : nullptr)
    bubble->SetAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
  if (mDesc) UIComponents::SetUIText(mDesc.get(), desc);
  SetVisible(false);
  // With a delay of 2 and a wait of 5 the bubble stays invisible for 2 seconds, then shows for 5
  // before its object is deactivated.
  engine::Invoke(this, std::string(kAutoHideMethod), delayTime);
}

void NewGuideTipsInfo::OnAutoHide() {
  YARV_HOTFIX_VOID("NewGuideTipsInfo.OnAutoHide", this);
  SetVisible(true);
  auto* hide = ComponentExtention::RequireComponent<AutoHide>(Object());
  // Set before the count is started, so that the count begins with this fill's waiting time and
  // not an earlier one.
  hide->DelayTime = mWaitTime;
  hide->StartContting();
}

void NewGuideTipsInfo::SetVisible(bool visible) {
  YARV_HOTFIX_VOID("NewGuideTipsInfo.SetVisible", this, visible);
  auto* group = ComponentExtention::RequireComponent<engine::CanvasGroup>(Object());
  group->alpha = visible ? 1.0f : 0.0f;
  // Alpha alone would leave an invisible bubble still catching the hits meant for controls behind
  // it.
  group->blocksRaycasts = visible;
}

void SetAutoHideTipsInfo(engine::Transform* trans, const std::vector<std::string>& pos, float delayTime, float waitTime,
                         int32_t id, const std::string& desc) {
  YARV_HOTFIX_VOID("UIComponents.SetAutoHideTipsInfo", trans, pos, delayTime, waitTime, id, desc);
  if (!trans || trans->IsDestroyed() || !trans->Object()) return;
  auto* tips = ComponentExtention::RequireComponent<NewGuideTipsInfo>(trans->Object());
  // Init goes before the fill because it activates the object and finds the children that
  // SetTipsInfo writes to.
  tips->Init();
  tips->SetTipsInfo(pos, delayTime, waitTime, id, desc);
}

bool NewGuideTipsInfo::OnMessage(const std::string& method, const std::string& text) {
  YARV_HOTFIX_AS(bool, "NewGuideTipsInfo.OnMessage", this, method, text);
  // The text is dropped, since the one method handled here needs no argument; both kinds of
  // message share one route.
  return OnObjectMessage(method, std::any());
}

bool NewGuideTipsInfo::OnObjectMessage(const std::string& method, const std::any& value) {
  YARV_HOTFIX_AS(bool, "NewGuideTipsInfo.OnObjectMessage", this, method, &value);
  // The same constant is the name given to Invoke and CancelInvoke, so the three stay in step.
  // False tells the caller that the name was not handled.
  if (method != kAutoHideMethod) return false;
  OnAutoHide();
  return true;
}

}  // namespace yarv
