/*
 * Implements the small overlay pieces of a fight, which share no state with each other. The
 * counter and the toggles only change scene nodes, while the break notice borrows the actor-status
 * window and hands it back through a delayed callback. The skip window is driven by events:
 * opening it registers for ShowSkipBut, that event reveals the button, and a click on the button
 * sends SkipZeroStage and closes the window. Components that hold scene references and get cloned
 * move them over in RemapReferences.
 */
#include "hud/FightOverlays.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "hud/HudRefs.h"
#include "ui/ActorStatusUI.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(FightCombo);
YARV_REGISTER_TEMPLATE_FIELDS(FightNotifyUI);
YARV_REGISTER_TEMPLATE_FIELDS(MoraleFlyEffect);
YARV_REGISTER_TEMPLATE_FIELDS(FightClickPanel);
YARV_REGISTER_TEMPLATE_COMPONENT(SkipZeroStage);

namespace {
// Bounds-checked lookup by body part. An index below 0 or past the end gives an empty T, so with
// five entries part 4 is the last one and part 5 yields null.
template <class T>
T At(const std::vector<T>& list, GorunBody part) {
  const auto i = static_cast<int32_t>(part);
  return i >= 0 && i < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(i)] : T();
}
}  // namespace

void FightCombo::SetCombo(int32_t combo) {
  YARV_HOTFIX_VOID("FightCombo.SetCombo", this, combo);
  // 0 and negative counts hide the node and leave the old text in it; 1 is the first count shown.
  if (combo < 1) {
    Object()->SetActive(false);
    return;
  }
  Object()->SetActive(true);
  if (textCombo) textCombo->SetText(std::to_string(combo));
}

void FightCombo::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightCombo.RemapReferences", this);
  hud::Remap(textCombo, map);
}

engine::Image* FightNotifyUI::GetBodyPartImage(GorunBody bodyPart) {
  YARV_HOTFIX("FightNotifyUI.GetBodyPartImage", this, bodyPart);
  return At(bodyPartys, bodyPart).get();
}

std::shared_ptr<engine::Sprite> FightNotifyUI::GetBodyPartSprite(GorunBody bodyPart) {
  YARV_HOTFIX("FightNotifyUI.GetBodyPartSprite", this, bodyPart);
  return At(mPartSprite, bodyPart);
}

engine::Text* FightNotifyUI::GetBodyPartName(GorunBody bodyPart) {
  YARV_HOTFIX("FightNotifyUI.GetBodyPartName", this, bodyPart);
  return At(mPartName, bodyPart).get();
}

void FightNotifyUI::NotifyBreak(GorunBody bodyPart, engine::Vec3 targetPos) {
  YARV_HOTFIX_VOID("FightNotifyUI.NotifyBreak", this, bodyPart, targetPos);
  // This check comes before any request is taken on the status window, so an early return has
  // nothing to give back.
  if (bodyPart == GorunBody::HeadAndNeck || !YarvGame::UIManager::Inited()) return;
  auto sprite = GetBodyPartSprite(bodyPart);
  auto* status =
      YarvGame::UIManager::Instance()->Get<ActorStatusUI>(std::string(ActorStatusUI::kWindowName), true);
  if (!status) return;
  // Must stay paired with the IncreaseRequest(-1) in the callback below.
  status->IncreaseRequest(1);
  engine::Text* name = GetBodyPartName(bodyPart);
  auto tag = status->SetSkillShow(name ? name->text : std::string(), std::string(kBreakText), sprite, kBreakEntryTime);
  // The callback runs 3 s later, when the window may be gone, so it holds a Ref and checks it
  // instead of keeping the raw pointer.
  engine::Ref<ActorStatusUI> panel(status);
  hud::After(Object(), kBreakShowTime, [panel, tag] {
    if (ActorStatusUI* p = panel.get()) {
      p->CloseTag(tag);
      p->IncreaseRequest(-1);
    }
  });
}

// Moves the image and text references to the clone's own nodes. Sprites are shared assets rather
// than scene nodes, so mPartSprite is left alone.
void FightNotifyUI::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightNotifyUI.RemapReferences", this);
  for (auto& r : bodyPartys) hud::Remap(r, map);
  for (auto& r : mPartName) hud::Remap(r, map);
}

void MoraleFlyEffect::Creat(engine::Transform* _combo, engine::Transform* _morale) {
  YARV_HOTFIX_VOID("MoraleFlyEffect.Creat", this, _combo, _morale);
}

void MoraleFlyEffect::OnStart() {
  YARV_HOTFIX_VOID("MoraleFlyEffect.OnStart", this);
  i = 0;
}

void MoraleFlyEffect::OnUpdate() {
  YARV_HOTFIX_VOID("MoraleFlyEffect.OnUpdate", this);
  // Counts updates, not time: at 60 updates a second the node lasts about 16.7 s. The equality
  // test asks for destruction once, when i goes from 1000 to 1001.
  if (++i == kLifeFrames) Object()->GetEngine().Destroy(Object());
}

void SkipZeroStage::OnCreate() {
  YARV_HOTFIX_VOID("SkipZeroStage.OnCreate", this);
  UIBase::OnCreate();
  mSkip = GetTransform()->Find("image");
}

void SkipZeroStage::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SkipZeroStage.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  // Opening again while registered must not add the handler a second time.
  if (isReg) return;
  isReg = true;
  EventCenter::Instance()->Register(EEventKey::ShowSkipBut, EventCenter::EventHandler::Bind<&SkipZeroStage::ShowSkipBut>(this));
}

void SkipZeroStage::CloseWindow() {
  YARV_HOTFIX_VOID("SkipZeroStage.CloseWindow", this);
  if (!isReg) return;
  isReg = false;
  if (EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::ShowSkipBut,
                                        EventCenter::EventHandler::Bind<&SkipZeroStage::ShowSkipBut>(this));
  UIBase::CloseWindow();
}

void SkipZeroStage::ShowSkipBut(Values param) {
  YARV_HOTFIX_VOID("SkipZeroStage.ShowSkipBut", this, param);
  if (!mSkip) return;
  mSkip->Object()->SetActive(true);
  // The event can arrive more than once, so the old click handler is replaced rather than added
  // to.
  UIComponents::SetClickAfterClearClick(mSkip.get(), UIComponents::ClickCall::Bind<&SkipZeroStage::Skip>(this), Value());
}

void SkipZeroStage::Skip(engine::SceneObject* obj, Value param) {
  YARV_HOTFIX_VOID("SkipZeroStage.Skip", this, obj, param);
  EventCenter::Instance()->SendNotify(EEventKey::SkipZeroStage, Values());
  if (YarvGame::UIManager::Inited()) YarvGame::UIManager::Instance()->Close(Object()->Name());
}

void FightClickPanel::Init() {
  YARV_HOTFIX_VOID("FightClickPanel.Init", this);
  if (!toggleGroup) return;
  // Toggle indices run from 0 to 4, and both callbacks are bound to each.
  for (int32_t i = 0; i < kToggles; ++i)
    UIComponents::SetToggleCallBack(toggleGroup.get(), i, UIComponents::ToggleCall::Bind<&FightClickPanel::onSelect>(this),
                                    Value(), UIComponents::ToggleCall::Bind<&FightClickPanel::onUnselect>(this), Value());
}

void FightClickPanel::onSelect(engine::Transform* obj, Value param) {
  YARV_HOTFIX_VOID("FightClickPanel.onSelect", this, obj, param);
  if (engine::Transform* bg = obj ? obj->Find("Background") : nullptr) {
    // Ends active whatever the state was before; switching off first gives an already active
    // background a fresh activation.
    bg->Object()->SetActive(false);
    bg->Object()->SetActive(true);
  }
}

void FightClickPanel::onUnselect(engine::Transform* obj, Value param) {
  YARV_HOTFIX_VOID("FightClickPanel.onUnselect", this, obj, param);
  if (engine::Transform* bg = obj ? obj->Find("Background") : nullptr) {
    bg->Object()->SetActive(true);
    bg->Object()->SetActive(false);
  }
}

void FightClickPanel::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightClickPanel.RemapReferences", this);
  hud::Remap(toggleGroup, map);
}

}  // namespace yarv::YarvGame::UI
