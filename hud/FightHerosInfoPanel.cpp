/*
 * Builds the row of hero cards from one template card, hands each slot its record and passes
 * fight-wide hints on to the cards. Outside a match the cards can be dragged, and a drop becomes a
 * re-formation event. A new round announces heroes whose skill is ready and may open a speech
 * bubble on a randomly chosen listed slot, which a timer closes. Two smaller views follow: an
 * instruction card with tweened bars, and the numbers that rise from a hero when its life changes.
 */
#include "hud/FightHerosInfoPanel.h"

#include <charconv>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "fight/BattleManager.h"
#include "ui/FightUI.h"
#include "hud/HudRefs.h"
#include "tables/StoryTables.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(FightHerosInfoPanel);
YARV_REGISTER_TEMPLATE_FIELDS(FightHeroInstructionGrid);
YARV_REGISTER_TEMPLATE_FIELDS(FightHeroHpUp);

namespace {
// The HUD's class-wide values start afresh for every test.
[[maybe_unused]] const bool kFightHerosInfoPanelResetRegistered = [] {
  // Initialising the constant is what runs the registration, so the lambda has to return a value.
  RegisterStaticReset([] {
    FightHerosInfoPanel::hasTDindex.clear();
    FightUI::currentState = 0;
  });
  return true;
}();

std::optional<int32_t> ParseInt(const std::string& text) {
  int32_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = InvariantFromChars(text.data(), end, v);
  // The whole text must be a number: "3" gives 3, while "3a" stops before the end and gives
  // nothing, as does an empty text.
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  return v;
}

// A shown copy of `src` beside it (zero offset, scale one) at the anchored position.
engine::SceneObject* CopyAt(engine::SceneObject* src, engine::Vec3 anchored) {
  engine::SceneObject* copy = src->GetEngine().Instantiate(*src, src->GetTransform()->Parent());
  engine::Transform* t = copy->GetTransform();
  // The local position is reset before the anchored one is set; the other way round the reset
  // would undo the placement. A copy without a RectTransform stays at zero.
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
  copy->SetActive(true);
  if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition3D(anchored);
  return copy;
}

// A shown copy of `src` beside it, in its local placement.
engine::SceneObject* CopyInPlace(engine::SceneObject* src) {
  engine::SceneObject* copy = src->GetEngine().Instantiate(*src, src->GetTransform()->Parent());
  copy->GetTransform()->SetLocalPosition(src->GetTransform()->LocalPosition());
  copy->GetTransform()->SetLocalScale(src->GetTransform()->LocalScale());
  copy->SetActive(true);
  return copy;
}
}  // namespace

// ---- FightHerosInfoPanel ----

FightHerosInfoPanel::FightHerosInfoPanel(const FightHerosInfoPanel& other)
    : Cloneable(other), heroInfoLocalPos(other.heroInfoLocalPos), _HeroBgTemplate(other._HeroBgTemplate),
      m_HeroTemplate(other.m_HeroTemplate) {}

void FightHerosInfoPanel::OnCreate() {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  EventCenter::Instance()->Register(EEventKey::CSE_Fight_Round_Change,
                                    EventCenter::EventHandler::Bind<&FightHerosInfoPanel::FightNewRound>(this));
  m_roundRegistered = true;
  // This does nothing while the template card is missing; OnStart and InitFightInfo try again.
  BuildRow();
}

void FightHerosInfoPanel::OnStart() {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.OnStart", this);
  BuildRow();
}

void FightHerosInfoPanel::OnDestroyed() {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.OnDestroyed", this);
  // Inited() is asked first so that teardown does not reach for an event centre that is not there.
  if (m_roundRegistered && EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_Round_Change,
                                        EventCenter::EventHandler::Bind<&FightHerosInfoPanel::FightNewRound>(this));
  m_roundRegistered = false;
  // The list is shared by the whole class, so slots left in it would carry over to the next panel.
  hasTDindex = {};
  // Stops a pending bubble timer, which would otherwise still be waiting to call CloseTDhanhua.
  if (m_callOutTimer) m_callOutTimer->Kill();
  m_callOutTimer = nullptr;
}

void FightHerosInfoPanel::BuildRow() {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.BuildRow", this);
  // m_built is set after the template test, so a call that comes too early does not use up the
  // single build.
  if (m_built || !m_HeroTemplate) return;
  m_built = true;
  // The template itself serves as the first card, and copies fill the remaining slots. With six
  // slots the loop makes five copies, numbered (1) to (5), each placed at the position of its own
  // slot.
  m_arrHeroes[0] = m_HeroTemplate;
  engine::SceneObject* card = m_HeroTemplate->Object();
  for (size_t i = 0; i + 1 < kSlots; ++i) {
    const engine::Vec3 at = heroInfoLocalPos[i + 1];
    // Without a background template the card gets a null itemBg, which its users test for.
    engine::SceneObject* bg = _HeroBgTemplate ? CopyAt(_HeroBgTemplate.get(), at) : nullptr;
    engine::SceneObject* copy = CopyAt(card, at);
    copy->SetName(Format("{0} ({1})", card->Name(), static_cast<int32_t>(i + 1)));
    auto* grid = copy->GetComponent<FightHeroGrid>();
    if (grid) grid->itemBg = bg;
    m_arrHeroes[i + 1] = grid;
  }
}

void FightHerosInfoPanel::InitFightInfo(const std::vector<std::shared_ptr<ActorDataOfUI>>& herosInfo) {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.InitFightInfo", this);
  BuildRow();
  const bool inMatch = BattleManager::Inited() && BattleManager::Instance()->BattleStartState;
  // Records go to slots by their place in the list. Records beyond the last slot are dropped, and
  // slots beyond the end of the list keep what they had.
  for (size_t i = 0; i < herosInfo.size() && i < kSlots; ++i) {
    FightHeroGrid* card = m_arrHeroes[i].get();
    if (!card) continue;
    const auto& record = herosInfo[i];
    card->Attach(record);
    // An empty slot is still attached, with a null record, and is named after its position, such
    // as "Template_2".
    card->Object()->SetName(record ? std::to_string(record->ID()) : "Template_" + std::to_string(i));
    if (!inMatch && !_ForbidHerosReFormation) {
      // The previous drag item is removed first, so repeated calls do not pile them up. The slot
      // number given as text here is what OnHerosReFormation later receives.
      UIComponents::ClearNewSimpleDragItem(card->GetTransform());
      UIComponents::AddNewSimpleDragItem(
          card->GetTransform(), std::string(kDragGroup), std::to_string(i),
          engine::Delegate<std::string, std::string>::Bind<&FightHerosInfoPanel::OnHerosReFormation>(this),
          record != nullptr);
    }
  }
}

void FightHerosInfoPanel::ForbidHerosReFormation() {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.ForbidHerosReFormation", this);
  if (_ForbidHerosReFormation) return;
  // Nothing in this code lowers the flag again, so later InitFightInfo calls add no drag items
  // either.
  _ForbidHerosReFormation = true;
  for (const auto& card : m_arrHeroes)
    if (card) UIComponents::ClearNewSimpleDragItem(card->GetTransform());
}

void FightHerosInfoPanel::OnHerosReFormation(std::string receiving, std::string dragged) {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.OnHerosReFormation", this, receiving, dragged);
  auto to = ParseInt(receiving), from = ParseInt(dragged);
  if (!to || !from) return;
  // The order is turned round here: the event carries the source slot first, then the target.
  // Dropping slot 4 on slot 1 arrives as ("1", "4") and leaves as {4, 1}.
  EventCenter::Instance()->SendNotify(EEventKey::Fight_HerosReFormantion, {Value(*from), Value(*to)});
}

void FightHerosInfoPanel::UdpateHerosFightStateInfo(int32_t targetIndex) {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.UdpateHerosFightStateInfo", this, targetIndex);
  // A negative index means all cards that have a record: -1 refreshes the whole row, 3 just the
  // card of unit 3.
  for (const auto& card : m_arrHeroes)
    if (card && card->data && (targetIndex < 0 || card->data->Index() == targetIndex)) card->UpdateSelfFightStates();
}

void FightHerosInfoPanel::ShowOrHideExecuteStateEffect(int32_t theState, const std::vector<int32_t>* targetHerosIndex) {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.ShowOrHideExecuteStateEffect", this, theState);
  for (const auto& card : m_arrHeroes)
    if (card) card->ShowOrHideExecuteStateEffect(theState, targetHerosIndex);
}

void FightHerosInfoPanel::DetectSkillGuide() {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.DetectSkillGuide", this);
  std::vector<int32_t> ready;
  for (const auto& card : m_arrHeroes)
    if (card && card->data && card->data->IsPowerEnoughCastSkill()) ready.push_back(card->data->ID());
  if (ready.empty()) return;
  // The ids are gathered now and sent later. The callback holds plain numbers, no card or panel,
  // so it does not depend on either still existing.
  hud::After(Object(), 0, [ready] {
    for (int32_t id : ready)
      EventCenter::Instance()->SendNotify(EEventKey::GuideWaitForNotification,
                                          {Value(Format("CanReleaseSkillState_{0}", id))});
  });
}

bool FightHerosInfoPanel::IsHero(int32_t index) const {
  YARV_HOTFIX("FightHerosInfoPanel.IsHero", this, index);
  // Compares unit indexes from the records, not slot numbers; cards without a record are passed
  // over.
  for (const auto& card : m_arrHeroes)
    if (card && card->data && card->data->Index() == index) return true;
  return false;
}

void FightHerosInfoPanel::FightNewRound(Values values) {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.FightNewRound", this, values);
  if (values.empty() || ToText(values[0]) != "NewRound") return;
  DetectSkillGuide();
  engine::Ref<FightHerosInfoPanel> self(this);
  // The check runs a second time after a zero delay, which picks up power that changed in between.
  // A hero ready at both checks is announced twice.
  hud::After(Object(), 0, [self] {
    if (self) self->DetectSkillGuide();
  });
  SetTDHanhua();
}

void FightHerosInfoPanel::SetTDHanhua() {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.SetTDHanhua", this);
  // One bubble at a time: a new round leaves an open one alone.
  if (hasTDhanhua || hasTDindex.empty()) return;
  engine::Random& random = engine::Random::Shared();
  TDrandomindex = random.Range(0, static_cast<int32_t>(hasTDindex.size()));
  // Picks one of three consecutive description rows: r is 0, 1 or 2 on top of kCallOutFirstText.
  const int32_t r = random.Range(0, 3);
  auto row = DataBase::Description::Instance()->GetData(kCallOutFirstText + r);
  const int32_t slot = hasTDindex[static_cast<size_t>(TDrandomindex)];
  // The slot number comes from a shared list, so it is checked before it indexes the array.
  // Returning here leaves hasTDhanhua false, and the next round can try again.
  if (!row || slot < 0 || slot >= static_cast<int32_t>(kSlots)) return;
  FightHeroGrid* card = m_arrHeroes[static_cast<size_t>(slot)].get();
  if (!card) return;
  if (card->hanhuatxt) card->hanhuatxt->SetText(row->Desc);
  hud::Show(card->hanhuaimg.get(), true);
  // The card is remembered because hasTDindex may have changed by the time the bubble is closed.
  m_callOutCard = card;
  hasTDhanhua = true;
  engine::Ref<FightHerosInfoPanel> self(this);
  m_callOutTimer = hud::After(Object(), kCallOutTime, [self] {
    if (self) self->CloseTDhanhua();
  });
  if (m_callOutTimer) m_callOutTimer->SetUpdate(true);
}

void FightHerosInfoPanel::CloseTDhanhua() {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.CloseTDhanhua", this);
  // The bubble of the card that showed it, whatever the besieged list holds by now.
  if (FightHeroGrid* card = m_callOutCard.get()) hud::Show(card->hanhuaimg.get(), false);
  m_callOutCard = nullptr;
  m_callOutTimer = nullptr;
  // Lowering the flag last lets the next round open a bubble again.
  hasTDhanhua = false;
}

void FightHerosInfoPanel::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightHerosInfoPanel.RemapReferences", this);
  // Just the two templates are mapped. The copy constructor does not carry the built cards over,
  // so a clone builds a row of its own.
  hud::Remap(_HeroBgTemplate, map);
  hud::Remap(m_HeroTemplate, map);
}

// ---- FightHeroInstructionGrid ----

void FightHeroInstructionGrid::UpdateActorInfo() {
  YARV_HOTFIX_VOID("FightHeroInstructionGrid.UpdateActorInfo", this);
  if (!data) return;
  // The casts keep the division from being done in integers: 300 of 1200 gives a fill of 0.25, not
  // 0.
  SetHp(static_cast<float>(data->Life()) / static_cast<float>(data->MaxLife()));
  SetPower(static_cast<float>(data->Power()) / static_cast<float>(data->MaxPower()));
  if (auto row = DataBase::cards::Instance()->GetData(data->ID())) LoadImage(row->CardIcon);
}

namespace {
void TweenFillTo(engine::Image* image, float to) {
  if (!image) return;
  engine::Ref<engine::Image> ref(image);
  // A tween still running on this image is ended first, or both would write the fill. The new one
  // starts from the fill shown at that moment: stopped at 0.5 on its way to 0.8, the bar goes on
  // from 0.5.
  engine::DOKill(image);
  engine::TweenRunner::Of(image->Object()->GetEngine())
      .To(image, [ref] { return ref ? ref->FillAmount() : 0.f; },
          [ref](float v) {
            if (ref) ref->SetFillAmount(v);
          },
          to, 0.5f);
}
}  // namespace

void FightHeroInstructionGrid::SetHp(float fraction) {
  YARV_HOTFIX_VOID("FightHeroInstructionGrid.SetHp", this, fraction);
  TweenFillTo(hp.get(), fraction);
}

void FightHeroInstructionGrid::SetPower(float fraction) {
  YARV_HOTFIX_VOID("FightHeroInstructionGrid.SetPower", this, fraction);
  TweenFillTo(power.get(), fraction);
}

void FightHeroInstructionGrid::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightHeroInstructionGrid.RemapReferences", this);
  HeroGrid::RemapReferences(map);
  hud::Remap(hp, map);
  hud::Remap(power, map);
}

// ---- FightHeroHpUp ----

FightHeroHpUp::FightHeroHpUp(const FightHeroHpUp& other)
    : Cloneable(other), hero(other.hero), life(other.life), lifeDown(other.lifeDown),
      m_lifeCritical(other.m_lifeCritical), m_lifePersisit(other.m_lifePersisit),
      m_lifeCriticalimage(other.m_lifeCriticalimage), m_lifePersisitimage(other.m_lifePersisitimage) {}

void FightHeroHpUp::OnEnable() {
  YARV_HOTFIX_VOID("FightHeroHpUp.OnEnable", this);
  // The flag pairs one registration with one removal, however often the two methods are called.
  if (isReg) return;
  isReg = true;
  EventCenter::Instance()->Register(EEventKey::CSE_Fight_Damage,
                                    EventCenter::EventHandler::Bind<&FightHeroHpUp::ShowDamage>(this));
}

void FightHeroHpUp::OnDisable() {
  YARV_HOTFIX_VOID("FightHeroHpUp.OnDisable", this);
  if (!isReg) return;
  isReg = false;
  if (EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_Damage,
                                        EventCenter::EventHandler::Bind<&FightHeroHpUp::ShowDamage>(this));
}

void FightHeroHpUp::OnDestroyed() {
  YARV_HOTFIX_VOID("FightHeroHpUp.OnDestroyed", this);
  // Covers destruction while still registered; after an ordinary disable the flag makes this call
  // do nothing.
  OnDisable();
}

void FightHeroHpUp::ShowDamage(Values values) {
  YARV_HOTFIX_VOID("FightHeroHpUp.ShowDamage", this, values);
  // Accepts events with exactly five arguments: 0 is the signed change, 1 the critical flag, 3 the
  // lasting-damage flag and 4 the unit index. A change of -250 pops 250 as a hurt, 250 pops as a
  // gain, and 0 pops nothing.
  if (values.size() != 5 || !hero || !hero->data || hud::IntArg(values, 4) != hero->data->Index()) return;
  const int32_t v = hud::IntArg(values, 0);
  if (v < 0) PopLifeHurt(-v, hud::BoolArg(values, 1), hud::BoolArg(values, 3));
  else if (v > 0) POPLifeAdd(v);
}

void FightHeroHpUp::POPLifeAdd(int32_t num) {
  YARV_HOTFIX_VOID("FightHeroHpUp.POPLifeAdd", this, num);
  Pop(life.get(), nullptr, num);
}

void FightHeroHpUp::PopLifeHurt(int32_t num, bool isCritical, bool isPersisit) {
  YARV_HOTFIX_VOID("FightHeroHpUp.PopLifeHurt", this, num, isCritical, isPersisit);
  // A loss of 1 or less is shown as a random number from 3 to 10, so the number on screen need not
  // equal the life lost. The record is not touched.
  if (num <= 1) num = engine::Random::Shared().Range(3, 11);
  // Critical is tested first, so a hit that is both critical and lasting uses the critical look.
  if (isCritical) Pop(m_lifeCritical.get(), m_lifeCriticalimage.get(), num);
  else if (isPersisit) Pop(m_lifePersisit.get(), m_lifePersisitimage.get(), num);
  else Pop(lifeDown.get(), nullptr, num);
}

void FightHeroHpUp::Pop(engine::Text* text, engine::Image* image, int32_t num) {
  YARV_HOTFIX_VOID("FightHeroHpUp.Pop", this, num);
  if (!text) return;
  // The text object serves as the pattern and is left unchanged; each pop animates a fresh copy.
  engine::SceneObject* number = CopyInPlace(text->Object());
  if (auto* t = number->GetComponent<engine::Text>()) t->SetText(std::to_string(num));
  engine::SceneObject* moving = number;
  if (image) {
    moving = CopyInPlace(image->Object());
    // The number becomes a child of the image copy, so a single tween moves both and destroying
    // the image removes the number with it.
    number->GetTransform()->SetParent(moving->GetTransform(), true);
  }
  engine::Transform* mt = moving->GetTransform();
  auto tween = engine::DOLocalMoveAxis(mt, 1, mt->LocalPosition().y + kRise, kRiseTime);
  // The delay grows with the numbers still showing: with none it is zero, with two it is twice
  // kStagger. Hits landing together therefore rise one after another.
  tween->SetDelay(static_cast<float>(showCount) * kStagger).SetUpdate(true);
  ++showCount;
  engine::Ref<FightHeroHpUp> self(this);
  engine::Ref<engine::SceneObject> ref(moving);
  tween->OnComplete([self, ref] {
    // The copy is destroyed even if this component is already gone; the count is lowered only
    // while the component exists.
    if (engine::SceneObject* o = ref.get()) o->GetEngine().Destroy(o);
    if (self) --self->showCount;
  });
}

void FightHeroHpUp::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightHeroHpUp.RemapReferences", this);
  // The hero is mapped too, so a clone compares damage events with its own card and not with the
  // card it was copied from.
  hud::Remap(hero, map);
  for (auto* r : {&life, &lifeDown, &m_lifeCritical, &m_lifePersisit}) hud::Remap(*r, map);
  hud::Remap(m_lifeCriticalimage, map);
  hud::Remap(m_lifePersisitimage, map);
}

}  // namespace yarv
