/*
 * Draws one hero card cell from a Card and its cards table row, and reacts to taps on it. A cell
 * is filled either directly through the one-card SetInfo or by row number through ScrollCellIndex
 * and ShowInfo; both end in Show, which sets the images, team mark, toggle, survival bars, red dot
 * and cooldown end. cardID remembers the hero on display, and bus events are matched against it to
 * redraw the cell or recheck its team mark. The toggle leads to OnSelected, which announces the
 * hero on the bus unless the cooldown mask is up. That mask is driven by OnFixedUpdate from the
 * end time Show stored.
 */
#include "panels/herodev/HeroItem.h"

#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientGorunData.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "heroes/HandBookManager.h"
#include "heroes/RedDotCheckManager.h"
#include "heroes/TeamLocalData.h"
#include "modes/ClientSurveyData.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(HeroItem);

namespace {

engine::Transform* HeroItemUnder(engine::Transform* root, std::string_view path) { return root ? root->Find(path) : nullptr; }

// Skips a null node, so children that a template lacks can be passed without a check at each call.
void SetActive(engine::Transform* t, bool on) {
  if (t) t->Object()->SetActive(on);
}

// The local wall clock with its fraction of a second.
double LocalNowSeconds() {
  // Each clock hook falls back to the system clock when it is not set. The offset is in seconds:
  // UTC 1000.25 with an offset of 3600 gives 4600.25. Cooldown end times are compared with this
  // result, so they must be local time too.
  auto& wall = engine::Engine::Current().Wall();
  const engine::WallClock system = engine::WallClock::System();
  const double utc = wall.utcNow ? wall.utcNow() : system.utcNow();
  const int64_t offset = wall.localOffset ? wall.localOffset() : system.localOffset();
  return utc + static_cast<double>(offset);
}

}  // namespace

void HeroItem::OnCreate() {
  YARV_HOTFIX_VOID("HeroItem.Awake", this);
  FindChildren();
  // The handlers are kept in members because OnDestroyed must unregister the same ones. They are
  // registered after FindChildren, so an event finds the child nodes already looked up.
  m_onRefresh = EventCenter::EventHandler::Bind<&HeroItem::UpdateData>(this);
  m_onFormation = EventCenter::EventHandler::Bind<&HeroItem::OnCardCheckFormation>(this);
  m_onUnselect = EventCenter::EventHandler::Bind<&HeroItem::UnSelectHeroItem>(this);
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::RefreshCardItem, m_onRefresh);
    bus->Register(EEventKey::CardCheckFormation, m_onFormation);
    bus->Register(EEventKey::UnSelectHeroItem, m_onUnselect);
  }
}

void HeroItem::FindChildren() {
  YARV_HOTFIX_VOID("HeroItem.FindChildren", this);
  engine::Transform* root = GetTransform();
  choice = HeroItemUnder(root, "choice");
  quality = HeroItemUnder(root, "quality");
  hero = HeroItemUnder(root, "hero");
  qualityDi = HeroItemUnder(root, "qualityDi");
  qualityFlag = HeroItemUnder(root, "qualityFlag");
  stars = HeroItemUnder(root, "stars");
  lvGrid = HeroItemUnder(root, "lv/lv");
  lvItem = HeroItemUnder(root, "lv/lv/item");
  quality1 = HeroItemUnder(root, "quality1");
  type = HeroItemUnder(root, "quality1/type");
  ssr = HeroItemUnder(root, "ssr");
  stage = HeroItemUnder(root, "stage");
  stageItem = HeroItemUnder(root, "stage/item");
  inteam = HeroItemUnder(root, "inteam");
  deadFlag = HeroItemUnder(root, "dead");
  hp = HeroItemUnder(root, "hp");
  power = HeroItemUnder(root, "power");
  redDot = HeroItemUnder(root, "RedDot");
  m_coolDownMask = HeroItemUnder(root, "coolDownMask");
  // The optional extras start hidden, whatever the template shows. Show and the methods it calls
  // turn them on when the card calls for it.
  SetActive(redDot.get(), false);
  SetActive(deadFlag.get(), false);
  SetActive(hp.get(), false);
  SetActive(power.get(), false);
  if (engine::Image* mask = MaskImage()) mask->SetEnabled(false);
}

void HeroItem::OnStart() {
  YARV_HOTFIX_VOID("HeroItem.Start", this);
  // A cell made from a template gets its children's components after its own creation.
  if (!coolDownMaskImage)
    if (engine::Image* mask = MaskImage()) mask->SetEnabled(false);
}

// Looks the Image up on first need and caches it. A failed lookup is not remembered, so the next
// call tries again; this lets a mask whose component arrives after OnCreate still be found.
engine::Image* HeroItem::MaskImage() {
  YARV_HOTFIX("HeroItem.MaskImage", this);
  if (!coolDownMaskImage && m_coolDownMask) coolDownMaskImage = m_coolDownMask->Object()->GetComponent<engine::Image>();
  return coolDownMaskImage.get();
}

void HeroItem::OnDestroyed() {
  YARV_HOTFIX_VOID("HeroItem.OnDestroy", this);
  // During shutdown the bus may go before the cell, so its state is checked before Instance is
  // called.
  if (EventCenter::Inited() && !EventCenter::Destroyed()) {
    EventCenter* bus = EventCenter::Instance();
    bus->UnRegister(EEventKey::RefreshCardItem, m_onRefresh);
    bus->UnRegister(EEventKey::CardCheckFormation, m_onFormation);
    bus->UnRegister(EEventKey::UnSelectHeroItem, m_onUnselect);
  }
  // Only the cell's own helper is unloaded; one handed in through the list form of SetInfo is left
  // to its owner.
  m_ownHelper.UnloadImages();
}

// Fills the cell with one given card. cardID is set before Show so that later bus events match the
// new hero, and needtoggle is cleared first, so Show leaves the toggle wiring alone. A null card
// is logged and the cell keeps its content.
void HeroItem::SetInfo(const std::shared_ptr<Card>& card, bool showInTeam_, bool showSsr_, bool /*needToggle*/) {
  YARV_HOTFIX_VOID("HeroItem.SetInfo", this, card, showInTeam_, showSsr_);
  if (!card) {
    LogUtils::LogError("HeroItem.SetInfo: no hero");
    return;
  }
  cardID = card->ID;
  needtoggle = false;
  showInTeam = showInTeam_;
  showSsr = showSsr_;
  Show(card);
}

// Only stores the settings; nothing is drawn until the list calls ScrollCellIndex for a row.
void HeroItem::SetInfo(UIHelper* uiHelper, const CardList& list, bool showInTeam_, bool showSsr_) {
  YARV_HOTFIX_VOID("HeroItem.SetInfoList", this, showInTeam_, showSsr_);
  mCardList = list;
  m_uiHelper = uiHelper;
  showInTeam = showInTeam_;
  showSsr = showSsr_;
}

void HeroItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("HeroItem.ScrollCellIndex", this, idx);
  ShowInfo(idx);
}

void HeroItem::ShowInfo(int32_t idx) {
  YARV_HOTFIX_VOID("HeroItem.ShowInfo", this, idx);
  // Fetched again on each fill, so idx always refers to the current sorted order. An index outside
  // it, or an empty entry, returns before the cell's look or cardID changes.
  mCardList = ClientRoleSyatemManeger::Instance()->GetSortCardList();
  if (idx < 0 || static_cast<size_t>(idx) >= mCardList.size() || !mCardList[static_cast<size_t>(idx)]) return;
  const std::shared_ptr<Card> card = mCardList[static_cast<size_t>(idx)];
  Show(card);
  cardID = card->ID;
}

void HeroItem::Show(const std::shared_ptr<Card>& card) {
  YARV_HOTFIX_VOID("HeroItem.Show", this, card);
  if (!card) return;
  UIHelper* images = Helper();
  auto* table = DataBase::cards::Instance();
  const auto row = table ? table->GetData(card->ID) : nullptr;
  if (!row) {
    LogUtils::LogError(Format("HeroItem: no cards row for hero {0}; the cell stays blank", card->ID));
    // A recycled cell keeps nothing of the hero it showed before, and takes no taps for it.
    for (engine::Transform* part : {hero.get(), quality.get(), quality1.get(), qualityFlag.get(), ssr.get(), stars.get(),
                                    inteam.get(), choice.get()})
      SetActive(part, false);
    if (auto* toggle = Object()->GetComponent<engine::Toggle>()) toggle->SetEnabled(false);
    return;
  }
  const int32_t q = row->Qualifications;
  // Qualities count from 1 and the name arrays from 0, so quality 1 reads entry 0. The check
  // guards each of those reads; for an unknown quality the name stays empty and the images built
  // from it are not requested.
  const bool known = q >= 1 && q <= static_cast<int32_t>(HandBookManager::qualityArray.size());
  if (!known) LogUtils::LogError(Format("HeroItem: hero {0} has quality {1}, outside 1 to 4", card->ID, q));
  const std::string qualityName = known ? std::string(HandBookManager::qualityArray[static_cast<size_t>(q - 1)]) : "";
  const bool isGorun = ClientCardsData::IsGorun(*card);

  if (stars) {
    SetActive(stars.get(), !isGorun);
    if (!isGorun) UIComponents::SetStarNum(stars.get(), card->Star);
  }
  if (showSsr && ssr && known)
    images->SetImageByName(ssr.get(), "ui/NewCard/" + std::string(HandBookManager::ssrArray[static_cast<size_t>(q - 1)]));
  if (lvGrid && lvItem) images->SetCustomFont(card->Level, lvItem.get(), lvGrid.get(), "ui/NewCard/", "");
  if (known) {
    if (quality1) images->SetImageByName(quality1.get(), Format("ui/NewCard/{0}qizhi", qualityName));
    if (qualityFlag) images->SetImageByName(qualityFlag.get(), Format("ui/NewCard/xiaotouxiang{0}", qualityName));
    if (quality) images->SetImageByName(quality.get(), "ui/NewCard/head/" + qualityName);
  }
  if (type) images->SetImageByName(type.get(), UIComponents::GetCardTypeImageName(row->Type));
  if (hero) images->SetImageByName(hero.get(), row->CardIcon);
  if (stageItem && stage) {
    SetActive(stageItem.get(), true);
    SetActive(stage.get(), false);
    // The number passed is one above UpgradeLevel, so level 0 gives 1.
    images->SetStageCustomFont(card->UpgradeLevel + 1, stageItem.get(), stage.get(), "ui/NewCard/romannumerals/");
  }
  CheckFormation(*card);
  if (needtoggle) {
    SetActive(choice.get(), false);
    engine::SceneObject* self = Object();
    auto* toggle = self->GetComponent<engine::Toggle>();
    // A recycled cell reuses the Toggle it already has. Enabling it matters even then, because the
    // branch for a missing table row switches it off.
    if (!toggle) toggle = self->AddComponent<engine::Toggle>();
    toggle->SetEnabled(true);
    toggle->graphic = choice ? choice->Object()->GetComponent<engine::Image>() : nullptr;
    engine::Transform* parent = GetTransform()->Parent();
    toggle->SetGroup(parent ? parent->Object()->GetComponent<engine::ToggleGroup>() : nullptr);
    // The cell may still be on from its previous hero. It is cleared without notification, so that
    // filling a row does not count as a tap.
    toggle->SetIsOnWithoutNotify(false);
    // The callbacks carry the card itself, so they are bound again on every fill; otherwise a
    // recycled cell would report its earlier hero.
    UIComponents::SetSingleToggleCallBack(GetTransform(), UIComponents::ToggleCall::Bind<&HeroItem::OnSelected>(this),
                                          Value(card), UIComponents::ToggleCall::Bind<&HeroItem::OnUnselected>(this),
                                          Value(card));
  }
  Object()->SetName(std::to_string(card->ID));
  if (TeamLocalData::Instance()->GetRecentType() == TeamType::STDungeonTeam) ShowSurvival(*card);
  CheckRedDot(card, isGorun);
  SetCoolDownMask(*card);
}

// Adds the survival mode's life, power and injury state, looked up by the card's Index, not its
// ID. Show calls it only while the recent team type is STDungeonTeam.
void HeroItem::ShowSurvival(const Card& card) {
  YARV_HOTFIX_VOID("HeroItem.ShowSurvival", this, &card);
  auto* survival = ClientSurvivalTrainingData::Instance();
  if (!survival) return;
  const int32_t life = survival->GetCurLifeByIndex(card.Index);
  const int32_t maxLife = survival->GetMaxLifeByIndex(card.Index);
  if (hp) {
    SetActive(hp.get(), true);
    UIComponents::SetCardHp(hp.get(), static_cast<float>(life), static_cast<float>(maxLife));
  }
  SetActive(deadFlag.get(), life < 1);
  // Both the dead and the fatally injured are greyed. The other branch is needed because a reused
  // cell may still be grey from its last hero.
  if (life < 1 || survival->IsDebuff(card.Index, SurvivalTraining::DebuffState::FatalInjury))
    UIComponents::ImageToGray(GetTransform(), false);
  else
    UIComponents::RecorverImageFromGray(GetTransform());
  if (power) {
    SetActive(power.get(), true);
    const int32_t cur = survival->GetCurPowerByIndex(card.Index);
    // Power is on a scale of 100, so 45 fills the mask to 0.45. The two effects below show only
    // when it equals kFullPower exactly.
    if (engine::Transform* mask = GetTransform()->Find("power/powermask"))
      if (auto* img = mask->Object()->GetComponent<engine::Image>()) img->SetFillAmount(static_cast<float>(cur) / 100.0f);
    SetActive(power->Find("EffectPanel/newpowerEffect"), cur == kFullPower);
    SetActive(power->Find("EffectPanel/UI_KaPainuqi_01"), cur == kFullPower);
  }
}

void HeroItem::ShowChoice() {
  YARV_HOTFIX_VOID("HeroItem.ShowChoice", this);
  SetActive(choice.get(), true);
}

// Seconds until the cooldown ends, with the fraction; zero or negative once it is over.
double HeroItem::CoolDownRemaining() const {
  YARV_HOTFIX("HeroItem.CoolDownRemaining", this);
  return static_cast<double>(mColldonwDateTime.seconds) - LocalNowSeconds();
}

void HeroItem::OnSelected(engine::Transform* /*cell*/, Value heroValue) {
  YARV_HOTFIX_VOID("HeroItem.OnSelected", this, heroValue);
  // Calling MaskImage first fills the cached pointer that the next test reads. An enabled mask
  // means the last OnFixedUpdate found the hero still cooling down, so the tap is answered with
  // the waiting time.
  if (needShowCoolDownMask && MaskImage() && coolDownMaskImage->Enabled()) {
    const double remaining = CoolDownRemaining();
    if (remaining < 1) return;
    const int64_t whole = static_cast<int64_t>(remaining);
    // For 3725 seconds left this gives 1 hour, 2 minutes and 5 seconds. The largest unit that is
    // not zero picks the text below.
    const int64_t hours = (whole / 3600) % 24;  // days are not shown
    const int64_t minutes = (whole / 60) % 60;
    const int64_t seconds = whole % 60;
    std::string text;
    if (hours >= 1)
      text = Format(kWaitHours, hours, minutes, seconds);
    else if (minutes >= 1)
      text = Format(kWaitMinutes, minutes, seconds);
    else
      text = Format(kWaitSeconds, remaining);
    if (auto* box = YarvGame::UI::Message::Instance()) box->sendNotice(text);
    // The tap has already switched the toggle on, so it is put back silently; a normal change
    // would run the unselect callback.
    if (auto* toggle = Object()->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(false);
    return;
  }
  ShowChoice();
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnChangeHeroShow, {heroValue});
}

void HeroItem::OnUnselected(engine::Transform* /*cell*/, Value heroValue) {
  YARV_HOTFIX_VOID("HeroItem.OnUnselected", this, heroValue);
  SetActive(choice.get(), false);
}

// Shows the team mark when the recent team holds a card with the same Index. It stays hidden when
// showInTeam is off or there is no team, and empty team slots are skipped.
void HeroItem::CheckFormation(const Card& card) {
  YARV_HOTFIX_VOID("HeroItem.CheckFormation", this, &card);
  if (!inteam) return;
  bool inTeam = false;
  if (showInTeam) {
    if (auto team = TeamLocalData::Instance()->GetRecentTeam())
      for (const auto& member : *team)
        if (member && member->Index == card.Index) inTeam = true;
  }
  SetActive(inteam.get(), inTeam);
}

// The checks run in order and stop at the first hit. Equipment is looked through only when none of
// the hero's own checks asks for the dot. Without needCheckRedDot the dot is not touched at all.
void HeroItem::CheckRedDot(const std::shared_ptr<Card>& card, bool isGorun) {
  YARV_HOTFIX_VOID("HeroItem.CheckRedDot", this, card, isGorun);
  if (!needCheckRedDot || !redDot || !card) return;
  auto* dots = RedDotCheckManager::Instance();
  bool on = false;
  if (isGorun) {
    on = dots->CheckCardUpgradeStar(card, true) || ClientGorunData::Instance()->CheakGorunKiller(card->Index);
  } else {
    on = dots->CheckCardUpgradeStar(card, true) || dots->CheckCardUpStar(card) || dots->CheckCardSkillLevelUp(card);
    if (!on)
      for (const auto& equip : card->GetEquipments())
        if (equip.item && dots->CheckEquipUpgradeStar(equip.item)) {
          on = true;
          break;
        }
  }
  SetActive(redDot.get(), on);
}

void HeroItem::SetCoolDownMask(const Card& card) {
  YARV_HOTFIX_VOID("HeroItem.SetCoolDownMask", this, &card);
  if (!needShowCoolDownMask || !MaskImage()) return;
  const auto& cooling = ClientSurveyData::Instance()->AttackCoolDownCards;
  const auto it = cooling.find(card.ID);
  // A hero with no cooldown entry gets the current time rounded down as its end. At 1000.7 that is
  // 1000, leaving -0.7 seconds, so the next OnFixedUpdate hides the mask.
  mColldonwDateTime = it != cooling.end() ? it->second
                                          : DateTime::FromUnix(static_cast<int64_t>(std::floor(LocalNowSeconds())));
}

void HeroItem::OnFixedUpdate() {
  YARV_HOTFIX_VOID("HeroItem.FixedUpdate", this);
  if (!needShowCoolDownMask || !MaskImage()) return;
  const double remaining = CoolDownRemaining();
  if (remaining > 0) {
    coolDownMaskImage->SetEnabled(true);
    // The fill is the share of the cooldown still left: 30 seconds of a CoolDownMaxTime of 120
    // gives 0.25. Without a positive maximum the mask stays full until the end, which also avoids
    // dividing by zero.
    coolDownMaskImage->SetFillAmount(CoolDownMaxTime > 0 ? static_cast<float>(remaining / CoolDownMaxTime) : 1.0f);
  } else {
    coolDownMaskImage->SetEnabled(false);
  }
}

void HeroItem::UpdateData(Values values) {
  YARV_HOTFIX_VOID("HeroItem.UpdateData", this, values);
  if (values.empty()) return;
  const auto card = values[0].Get<std::shared_ptr<Card>>();
  // The event reaches every registered cell, so those showing another hero ignore it.
  if (card && *card && (*card)->ID == cardID) Show(*card);
}

void HeroItem::OnCardCheckFormation(Values values) {
  YARV_HOTFIX_VOID("HeroItem.OnCardCheckFormation", this, values);
  // The event's values are not read. The cell finds its card by cardID in a fresh list, since
  // CheckFormation needs the card's Index; when the hero is no longer listed, the mark is hidden.
  mCardList = ClientRoleSyatemManeger::Instance()->GetSortCardList();
  for (const auto& card : mCardList)
    if (card && card->ID == cardID) {
      CheckFormation(*card);
      return;
    }
  SetActive(inteam.get(), false);
}

// Clears the choice mark whichever hero the cell shows; the toggle's own state is not changed.
void HeroItem::UnSelectHeroItem(Values values) {
  YARV_HOTFIX_VOID("HeroItem.UnSelectHeroItem", this, values);
  SetActive(choice.get(), false);
}

}  // namespace yarv
