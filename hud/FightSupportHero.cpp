/*
 * Shows a support hero's card with buttons for the place it should take, and lets hero icons be
 * dragged and dropped. Attaching a hero fills the card and opens the panel; one click on a place
 * sends the choice as an event and hides the panel again. A drag lifts the icon out of its parent
 * to the UI root and puts it back at the end, so the parent and sibling index must be remembered
 * before the first drag. Dropping exchanges sprites only, which leaves the icon objects in their
 * own places.
 */
#include "hud/FightSupportHero.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "hud/HudRefs.h"
#include "tables/HeroTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(SupportHeroGrid);
YARV_REGISTER_TEMPLATE_FIELDS(SupportHeroPanels);
YARV_REGISTER_TEMPLATE_FIELDS(ElementDrag);
// The bool exists only so that the registration runs during static initialisation. ElementDrag is
// passed as the base type's name.
[[maybe_unused]] static const bool kStageDragFields = [] {
  engine::RegisterTemplateFields<FightStageHeroDrag>(std::string(TypeRegistry::FullNameOf<FightStageHeroDrag>()),
                                                     std::string(ElementDrag::kTypeName));
  return true;
}();
YARV_REGISTER_TYPE(FightStageHeroDrag);
YARV_REGISTER_TEMPLATE_FIELDS(DungeonHeroOnDrop);
YARV_REGISTER_TYPE(DungeonInfoUI);
[[maybe_unused]] static const bool kInfoFields = [] {
  engine::RegisterTemplateFields<DungeonInfoUI>(std::string(TypeRegistry::FullNameOf<DungeonInfoUI>()),
                                                std::string(::yarv::UIBase::kTypeName));
  return true;
}();

// Id, life and power are applied before the row lookup, so a card without a row still takes those
// but keeps its earlier pictures and level text.
void SupportHeroGrid::AttachActorInfo(int32_t cardID, int32_t cardLife, int32_t cardMaxLife, int32_t cardPower,
                                      int32_t cardLevel) {
  YARV_HOTFIX_VOID("SupportHeroGrid.AttachActorInfo", this, cardID, cardLife, cardMaxLife, cardPower, cardLevel);
  // The card can be filled repeatedly, so images loaded through the helper for the previous hero
  // are released before new ones are requested.
  m_uiHelper.UnloadImages();
  _CurCardID = cardID;
  SetHp(cardLife, cardMaxLife);
  SetPower(cardPower);
  auto row = DataBase::cards::Instance()->GetData(cardID);
  if (!row) return;
  LoadImage(row->CardIcon);
  if (qualitySubType) {
    qualitySubType->Init();
    // The two sprite lists start differently: with Qualifications 3 this one shows index 2, while
    // subTypeBg below shows index 3.
    qualitySubType->SetImageByIndex(row->Qualifications - 1);
  }
  if (quality) {
    quality->SetColor(UIComponents::HexToColor(UIComponents::GetItemHexColor(row->ID)));
    m_uiHelper.SetImageByName(quality->GetTransform(), UIComponents::GetRewardQualityIconPath(row->ID, "card"));
  }
  if (subTypeBg) {
    subTypeBg->Init();
    subTypeBg->SetImageByIndex(row->Qualifications);
  }
  if (_lvText) _lvText->SetText(std::to_string(cardLevel));
}

// The bar moves in thirds, not smoothly: 24 gives empty, 25 gives 0.3333, 60 gives 0.6666, and 75
// or more gives full. A negative power shows one third, the same as 25 to 49.
void SupportHeroGrid::SetPower(int32_t power) {
  YARV_HOTFIX_VOID("SupportHeroGrid.SetPower", this, power);
  float fill = 1.f;
  if (power < 0) fill = 0.3333f;
  else if (power < 25) fill = 0.f;
  else if (power < 50) fill = 0.3333f;
  else if (power < 75) fill = 0.6666f;
  // The parameter hides the image field of the same name, hence `this->`.
  if (this->power) this->power->SetFillAmount(fill);
}

// Types count from 1 and sprites from 0: with three sprites, type 3 selects index 2, while 0 and 4
// leave the flag unchanged.
void SupportHeroGrid::SetType(int32_t t) {
  YARV_HOTFIX_VOID("SupportHeroGrid.SetType", this, t);
  if (typeFlag && t >= 1 && t <= static_cast<int32_t>(typeFlag->sprites.size())) typeFlag->ChangeState(t - 1, false);
}

void SupportHeroGrid::SetHp(int32_t life, int32_t maxLife) { YARV_HOTFIX_VOID("SupportHeroGrid.SetHp", this, life, maxLife); }

void SupportHeroGrid::OnDestroyed() {
  YARV_HOTFIX_VOID("SupportHeroGrid.OnDestroyed", this);
  m_uiHelper.UnloadImages();
}

// Can be called again for each new hero: the card is refilled and the choice re-armed, while the
// place buttons are built only once.
void SupportHeroPanels::AttachSupportHeroData(int32_t cardID, int32_t cardLife, int32_t cardMaxLife, int32_t cardPower,
                                              int32_t cardLevel) {
  YARV_HOTFIX_VOID("SupportHeroPanels.AttachSupportHeroData", this, cardID, cardLife, cardMaxLife, cardPower, cardLevel);
  _EnableState = true;
  if (_SupportHeroGridComp) _SupportHeroGridComp->AttachActorInfo(cardID, cardLife, cardMaxLife, cardPower, cardLevel);
  // _IsInit is set only when the template exists, so a call without one does not prevent a later
  // call from building the buttons.
  if (!_IsInit && _ReplaceHeroBtnTemplate) {
    _IsInit = true;
    engine::Transform* tmpl = _ReplaceHeroBtnTemplate.get();
    engine::Transform* parent = tmpl->Parent();
    for (size_t i = 0; i < kPlaces; ++i) {
      engine::SceneObject* copy = tmpl->Object()->GetEngine().Instantiate(*tmpl->Object(), parent);
      copy->SetActive(true);
      copy->SetName(Format("{0}_{1}", tmpl->Object()->Name(), static_cast<int32_t>(i)));
      engine::Transform* t = copy->GetTransform();
      t->SetLocalScale({1, 1, 1});
      // _TargetBtnPos_X needs an entry for each of the kPlaces buttons.
      t->SetLocalPosition({_TargetBtnPos_X[i], 0, 0});
      // The loop index travels with the click and arrives in ReplaceBtnClick as `index`, so it is
      // the number of the chosen place.
      UIComponents::SetClick(t, UIComponents::ClickCall::Bind<&SupportHeroPanels::ReplaceBtnClick>(this),
                             Value(static_cast<int32_t>(i)));
    }
  }
  Object()->SetActive(true);
}

// Accepts one choice per opening. The flag is cleared before the event is sent, so a second click
// gets no further until AttachSupportHeroData sets it again.
void SupportHeroPanels::ReplaceBtnClick(engine::SceneObject* obj, Value index) {
  YARV_HOTFIX_VOID("SupportHeroPanels.ReplaceBtnClick", this, obj, index);
  if (!_EnableState) return;
  _EnableState = false;
  const auto n = index.AsNumber();
  // A value that is not a number counts as place 0.
  EventCenter::Instance()->SendNotify(EEventKey::Fight_ChoiceSupportTarget, {Value(static_cast<int32_t>(n ? *n : 0))});
  Object()->SetActive(false);
}

void ElementDrag::OnCreate() {
  YARV_HOTFIX_VOID("ElementDrag.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  Remember();
}

void ElementDrag::OnStart() {
  YARV_HOTFIX_VOID("ElementDrag.OnStart", this);
  // Second chance for an icon that was not yet set, or had no parent, at creation.
  if (!selfIconParent) Remember();
}

// Records the icon's home for OnEndDrag. It must run while the icon is still in its own parent,
// never during a drag, when the parent is the UI root.
void ElementDrag::Remember() {
  YARV_HOTFIX_VOID("ElementDrag.Remember", this);
  if (!selfIcon) return;
  selfIconParent = selfIcon->Parent();
  indexOfParent = static_cast<int32_t>(selfIcon->GetSiblingIndex());
}

void ElementDrag::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("ElementDrag.OnBeginDrag", this, data);
  if (!selfIcon) {
    LogUtils::LogError("HeroIconTransform is NULL!");
    return;
  }
  if (!selfIconParent) {
    LogUtils::LogError("HeroIconParentTransform is NULL!");
    return;
  }
  if (!selfIcon->Object()->ActiveSelf()) {
    // A hidden icon refuses the drag; the cleared flag makes OnDrag and OnEndDrag skip the rest of
    // the gesture.
    mIsCanDragState = false;
    return;
  }
  mIsCanDragState = true;
  // Stays off for the whole drag; OnEndDrag switches it on again.
  if (mGraphicRaycaster) mGraphicRaycaster->SetEnabled(false);
  if (UIManager::Inited())
    if (engine::Transform* root = UIManager::Instance()->uiRootTrans()) {
      // The world position is kept, so the icon does not jump when it changes parent. As last
      // sibling it is drawn over the root's other children.
      selfIcon->SetParent(root, true);
      selfIcon->SetAsLastSibling();
    }
  selfIcon->SetLocalScale({0.85f, 0.85f, 0.85f});
}

void ElementDrag::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("ElementDrag.OnDrag", this, data);
  if (!mIsCanDragState || !selfIcon) return;
  const auto& display = Object()->GetEngine().Dev().display;
  const float s = Global::screenScale;
  // Pointer pixels count from a screen corner, the icon's position from the centre. On a 1920 x
  // 1080 display, a pointer at (1200, 540) with scale 0.5 gives (120, 0).
  selfIcon->SetLocalPosition({(data.position.x - static_cast<float>(display.Width()) / 2) * s,
                              (data.position.y - static_cast<float>(display.Height()) / 2) * s, 0});
}

void ElementDrag::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("ElementDrag.OnEndDrag", this, data);
  if (!mIsCanDragState || !selfIcon) return;
  if (selfIconParent) {
    // Parent and index come first: the zero position set below means the centre of the home slot
    // only once the icon is back in it.
    selfIcon->SetParent(selfIconParent.get(), false);
    selfIcon->SetSiblingIndex(static_cast<size_t>(indexOfParent));
  }
  selfIcon->SetLocalPosition({0, 0, 0});
  selfIcon->SetLocalScale({1, 1, 1});
  if (mGraphicRaycaster) mGraphicRaycaster->SetEnabled(true);
}

void ElementDrag::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ElementDrag.RemapReferences", this);
  hud::Remap(selfIcon, map);
  hud::Remap(mGraphicRaycaster, map);
  // The parent may already have been remembered when the object is copied; without this the copy's
  // icon would return to the original's slot.
  hud::Remap(selfIconParent, map);
}

// The event is sent even when ElementDrag refused the drag, so a listener must not take it as
// proof that the icon was lifted.
void FightStageHeroDrag::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("FightStageHeroDrag.OnBeginDrag", this, data);
  ElementDrag::OnBeginDrag(data);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_DragHeroBegin, {Value(engine::Ref<engine::SceneObject>(Object()))});
}

void FightStageHeroDrag::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("FightStageHeroDrag.OnEndDrag", this, data);
  // Runs first, so a lifted icon is back in its slot before listeners hear that the drag has
  // ended.
  ElementDrag::OnEndDrag(data);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_DragHeroEnd, Values());
}

// Exchanges the pictures of the dragged icon and this one. The dragged icon still goes home in
// OnEndDrag, now showing the sprite this slot had.
void DungeonHeroOnDrop::OnDrop(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("DungeonHeroOnDrop.OnDrop", this, data);
  engine::SceneObject* dragged = data.pointerDrag.get();
  auto* drag = dragged ? dragged->GetComponent<ElementDrag>() : nullptr;
  if (!drag || !selfIcon || !drag->selfIcon) return;
  auto* other = drag->selfIcon->Object()->GetComponent<engine::Image>();
  // An icon dropped on itself has nothing to exchange.
  if (!other || other == selfIcon.get()) return;
  auto mine = selfIcon->sprite;
  selfIcon->SetSprite(other->sprite);
  other->SetSprite(mine);
}

void DungeonHeroOnDrop::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("DungeonHeroOnDrop.RemapReferences", this);
  hud::Remap(selfIcon, map);
}

// Only requests the dungeon state; it does not close the window itself.
void DungeonInfoUI::HandlerClickDemo() {
  YARV_HOTFIX_VOID("DungeonInfoUI.HandlerClickDemo", this);
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvDungeonGameState);
}

}  // namespace yarv::YarvGame::UI
