/*
 * Fills the star-up tab for the shown hero and runs its one action, from button press to effect.
 * The data come from the hero's current star and the cardwaken row one star higher; the lack of
 * that row switches the tab to its max view. A press goes out through the event bus and locks the
 * button under the hero's Index. A successful reply sets a success flag and asks for a hero
 * refresh, and refreshSelf then unlocks and starts the effect. A refusal, a switch to another
 * hero, unregistering or the timer also end the lock.
 */
#include "panels/herodev/RoleUIStarUp.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "net/SysError.h"
#include "panels/herodev/HeroDevNodes.h"
#include "panels/herodev/RoleUISkill.h"
#include "panels/herodev/RoleUIStartUpEffect.h"
#include "session/Reward.h"
#include "session/TimeInvokeManager.h"
#include "tables/SkillTables.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(RoleUIStarUp);

namespace {

constexpr std::string_view kStarUpTag = "RoleUIStarUp";

// Null covers no table, no such hero, no such star and an empty entry alike, so callers need one
// test. The result points at the entry inside the cached table, not at a copy, which is why
// callers dereference it twice to reach the row.
const DataBase::cardwaken::Row* StarRowOf(int32_t id, int32_t star) {
  auto* table = DataBase::cardwaken::Instance();
  const auto* rows = table ? table->m_cachedDataTable.get() : nullptr;
  if (!rows) return nullptr;
  const auto byCard = rows->find(id);
  if (byCard == rows->end()) return nullptr;
  const auto it = byCard->second.find(star);
  return it == byCard->second.end() || !it->second ? nullptr : &it->second;
}

// Null before the event centre exists and after it is destroyed, so callers can run during start
// and shutdown but must test the result.
EventCenter* StarUpBus() { return EventCenter::Inited() && !EventCenter::Destroyed() ? EventCenter::Instance() : nullptr; }

// The skill id and kind a press on a cap icon carries.
using StarUpIconSkill = std::pair<int32_t, int32_t>;

}  // namespace

// Reads the first entry and ignores the rest: "1001,20;1002,5" gives {1001, 20}. Without a ";"
// find returns npos and the whole text is the entry. An entry without a comma, such as "1001", is
// logged and gives nullopt.
RoleUIStarUp::MaterialEntry RoleUIStarUp::MaterialOf(const DataBase::cardwaken_LocalDataTable& row) {
  YARV_HOTFIX_AS(MaterialEntry, "RoleUIStarUp.MaterialOf", row.ID, row.Star);
  const std::string_view text = std::string_view(row.Material).substr(0, row.Material.find(';'));
  const size_t comma = text.find(',');
  const auto id = comma == std::string_view::npos ? std::nullopt : herodev::ReadWholeNumber(text.substr(0, comma));
  const auto count = comma == std::string_view::npos ? std::nullopt : herodev::ReadWholeNumber(text.substr(comma + 1));
  if (id && count) return std::pair{*id, *count};
  LogUtils::LogError(kStarUpTag, Format("cardwaken {0}/{1}: Material \"{2}\" is not \"id,count\"", row.ID, row.Star,
                                        row.Material));
  return std::nullopt;
}

// Looks the path up afresh on each call and gives null when the tab's own node is no longer live.
engine::Transform* RoleUIStarUp::Under(std::string_view path) const {
  YARV_HOTFIX("RoleUIStarUp.Under", this, path);
  engine::Transform* root = const_cast<RoleUIStarUp*>(this)->GetTransform();
  return herodev::NodeLive(root) ? root->Find(path) : nullptr;
}

// The static empty pointer gives the reference something to bind to when there is no share data.
// Methods that go on to use the hero copy the result, which keeps the card alive even if the
// shared hero is replaced meanwhile.
const std::shared_ptr<Card>& RoleUIStarUp::Hero() const {
  YARV_HOTFIX_AS(const std::shared_ptr<Card>&, "RoleUIStarUp.Hero", this);
  static const std::shared_ptr<Card> kNoStarUpHero;
  return mShareData ? mShareData->mCurCard : kNoStarUpHero;
}

void RoleUIStarUp::CacheCompnents(std::shared_ptr<RoleUIShareData> data) {
  YARV_HOTFIX_VOID("RoleUIStarUp.CacheCompnents", this, data);
  RoleUITab::CacheCompnents(std::move(data));
  engine::Transform* self = GetTransform();
  // The tip and the icon template are looked up under the tab's parent, beside the tab, so Under
  // cannot reach them.
  engine::Transform* right = herodev::NodeLive(self) ? self->Parent() : nullptr;
  if (engine::Transform* tips = right ? right->Find("skillNexttips") : nullptr) {
    auto* item = tips->Object()->GetComponent<RoleSkillItem>();
    // One item serves as the tip for every cap icon; it is created here if the node does not carry
    // it yet, then hidden until an icon is pressed.
    if (!item) item = tips->Object()->AddComponent<RoleSkillItem>();
    mUpStarSkillTips = engine::Ref<RoleSkillItem>(item);
    herodev::ShowNode(tips, false);
  }
  // The template stays hidden; FillCapIcon shows the icons made from it.
  mUpSkillIconTemplete = engine::Ref<engine::Transform>(right ? right->Find("skillSmallIcon") : nullptr);
  herodev::ShowNode(mUpSkillIconTemplete.get(), false);
  if (engine::Transform* button = Under("breach"))
    UIComponents::SetClickAfterClearClick(button, UIComponents::ClickCall::Bind<&RoleUIStarUp::StarUP>(this), Value());
}

void RoleUIStarUp::RegisterEvent() {
  YARV_HOTFIX_VOID("RoleUIStarUp.RegisterEvent", this);
  RoleUITab::RegisterEvent();
  if (EventCenter* bus = StarUpBus())
    bus->Register(EEventKey::OnCardUpStar, EventCenter::EventHandler::Bind<&RoleUIStarUp::onCardUpStar>(this));
}

// Binds the same method and object as RegisterEvent, which is what identifies the handler to
// remove. Releasing the lock also takes the timer's delegate away, since that delegate points at
// this tab.
void RoleUIStarUp::UnRegisterEvent() {
  YARV_HOTFIX_VOID("RoleUIStarUp.UnRegisterEvent", this);
  RoleUITab::UnRegisterEvent();
  if (EventCenter* bus = StarUpBus())
    bus->UnRegister(EEventKey::OnCardUpStar, EventCenter::EventHandler::Bind<&RoleUIStarUp::onCardUpStar>(this));
  // Without the handler no answer can reach the tab: nothing may stay locked.
  mStarUpSuccess = false;
  ReleaseClickLock();
}

void RoleUIStarUp::OnChangeHeroShow(std::shared_ptr<Card> card) {
  YARV_HOTFIX_VOID("RoleUIStarUp.OnChangeHeroShow", this, card);
  // The lock belongs to a hero, not to the tab. With hero 3 locked, showing hero 5 or no hero
  // frees the button, while showing 3 again keeps it locked. Clearing the success flag stops the
  // effect from playing over the wrong hero.
  if (clickLock && (!card || card->Index != m_lockedIndex)) {
    mStarUpSuccess = false;
    ReleaseClickLock();
  }
  RoleUITab::OnChangeHeroShow(std::move(card));
}

// The whole tab is redrawn whether or not the hero changed.
void RoleUIStarUp::Fill(bool isChangeRole) {
  YARV_HOTFIX_VOID("RoleUIStarUp.Fill", this, isChangeRole);
  SetStarInfo();
}

// Can be called while already locked, as onCardUpStar does to start the wait again.
void RoleUIStarUp::Lock(int32_t heroIndex) {
  YARV_HOTFIX_VOID("RoleUIStarUp.Lock", this, heroIndex);
  clickLock = true;
  m_lockedIndex = heroIndex;
  if (auto* timers = YarvGame::TimeInvokeManager::Instance()) {
    const auto release = engine::Delegate<>::Bind<&RoleUIStarUp::ReleaseClickLock>(this);
    // Removing the pending release first leaves a single timer, counting the full kLockWait from
    // now; an earlier one left in place would unlock too soon.
    timers->UnRegInvokeEvent(release);
    timers->RegInvokeEvent(release, kLockWait);
  }
}

// Harmless when nothing is locked: it then skips the log and finds the fields already reset. It
// leaves mStarUpSuccess alone, so after a timeout following a successful reply, a late refresh
// still plays the effect.
void RoleUIStarUp::ReleaseClickLock() {
  YARV_HOTFIX_VOID("RoleUIStarUp.ReleaseClickLock", this);
  if (clickLock && m_lockedIndex >= 0)
    LogUtils::Log(kStarUpTag, Format("the star-up button of hero {0} is unlocked", m_lockedIndex));
  clickLock = false;
  m_lockedIndex = -1;
  if (YarvGame::TimeInvokeManager::Inited())
    YarvGame::TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&RoleUIStarUp::ReleaseClickLock>(this));
}

void RoleUIStarUp::ShowAttrOrMax(bool showAttr) {
  YARV_HOTFIX_VOID("RoleUIStarUp.ShowAttrOrMax", this, showAttr);
  for (const char* path : {"attributes/attack/Add", "attributes/defense/Add", "attributes/life/Add"})
    herodev::ShowNode(Under(path), showAttr);
}

void RoleUIStarUp::SetStarInfo() {
  YARV_HOTFIX_VOID("RoleUIStarUp.SetStarInfo", this);
  const auto card = Hero();
  if (!card) return;
  // Repeats the check of OnChangeHeroShow for a fill that finds another hero in the share data
  // without that call.
  if (clickLock && card->Index != m_lockedIndex) {
    mStarUpSuccess = false;
    ReleaseClickLock();
  }
  const auto* next = StarRowOf(card->ID, card->Star + 1);
  const bool atMax = next == nullptr;
  // Below the top the row describes the step ahead: at star 4 it is row 5, with its cost and
  // skill. If the rows end at 9, a star 9 hero uses row 9 itself, so material and skill still have
  // something to show.
  const auto* rowPtr = atMax ? StarRowOf(card->ID, card->Star) : next;

  engine::Transform* countText = Under("head/Text");
  herodev::ShowNode(Under("breach"), !atMax);
  herodev::ShowNode(Under("skillNextPanel/Text"), !atMax);
  herodev::ShowNode(Under("max"), atMax);
  if (atMax) UIComponents::SetStarNum(Under("max/stars"), card->Star);
  UIComponents::SetStarNum(Under("stars"), card->Star);

  const auto material = rowPtr ? MaterialOf(**rowPtr) : std::nullopt;
  // Happens only when neither the next nor the current star has a row; the material and "Unlock"
  // nodes are then hidden.
  if (!rowPtr) LogUtils::LogError(kStarUpTag, Format("no cardwaken row for hero {0} at star {1}", card->ID, card->Star));
  herodev::ShowNode(Under("head/CommonRewardItem"), material.has_value());
  if (material) {
    const auto [id, count] = *material;
    UIComponents::SetCommonRewardItem(Under("head/CommonRewardItem"), GetTransform(), Reward(id, count), false, "item", 1,
                                      &RoleUI::DefaultSetRewardsCallBack, false);
    const int32_t owned = UIComponents::GetPlayerMaterialNum(id, false);
    // At the top there is nothing left to pay, so the owned amount stands alone without the needed
    // one.
    UIComponents::SetUIText(countText, atMax ? std::to_string(owned) : herodev::OwnedNeededText(owned, count));
  } else {
    UIComponents::SetUIText(countText, std::string());
  }

  auto* calc = ClientRoleSyatemManeger::Instance();
  struct StarUpGainLine {
    const char* path;
    const char* key;
    int32_t (ClientRoleSyatemManeger::*gain)(const Card&, bool);
  };
  // Pointers to the three gain methods let one loop treat attack, defense and life alike; a
  // further attribute needs a line here and its node in ShowAttrOrMax.
  const StarUpGainLine lines[] = {{"attributes/attack", "Attack_Add", &ClientRoleSyatemManeger::GetCardAttackAddValue},
                                  {"attributes/defense", "Defense_Add", &ClientRoleSyatemManeger::GetCardDefenseAddValue},
                                  {"attributes/life", "Life_Add", &ClientRoleSyatemManeger::GetCardLifeAddValue}};
  ShowAttrOrMax(!atMax);
  engine::Transform* tips = mShareData ? mShareData->mAttributeTips.get() : nullptr;
  for (const auto& l : lines) {
    // The call with true gives the increase of the next step, not a total, so it is added to the
    // present gain: 120 now and 30 more shows "150".
    const int32_t now = (calc->*l.gain)(*card, false);
    const std::string path(l.path);
    UIComponents::SetUIText(Under(path + "/Add/nextValue"),
                            atMax ? std::string() : std::to_string((calc->*l.gain)(*card, true) + now));
    if (engine::Transform* line = Under(path))
      RoleAttribute::SetAttributeItem(tips, &m_uiHelper, line, l.key, std::to_string(now), l.key);
  }

  engine::Transform* unlock = Under("Unlock");
  const std::string skillText = rowPtr ? (*rowPtr)->Skill : std::string();
  // An empty Skill is normal and hides "Unlock" silently; text that is not a whole number hides it
  // too, but is logged.
  const auto skill = skillText.empty() ? std::nullopt : herodev::ReadWholeNumber(skillText);
  if (!skillText.empty() && !skill)
    LogUtils::LogError(kStarUpTag, Format("cardwaken {0}/{1}: Skill \"{2}\" is no skill id; \"Unlock\" is hidden", card->ID,
                                          (*rowPtr)->Star, skillText));
  herodev::ShowNode(unlock, skill.has_value());
  if (skill) {
    engine::Transform* name = Under("Unlock/skillName");
    UIComponents::SetUIText(name, DataBase::CombineSkillConfig(*skill).name);
    if (name) {
      // The underline gets an empty click call, as the name's press behaviour is set by the next
      // call.
      UIComponents::AddUnderline(name, UIComponents::ClickCall(), Value());
      UIComponents::SetSkillItemPushInfo(name, *skill, &m_uiHelper);
    }
  }
  // Runs even without a row, because the icons depend on skill level caps and not on cardwaken.
  SetWillUpSkill();
}

// Compares the level cap at the present star with the cap one star higher, at the same quality. A
// cap going from 5 to 6 counts; 5 to 5 does not.
bool RoleUIStarUp::CheckSkillWillUpMaxLevel(int32_t skillId) {
  YARV_HOTFIX_AS(bool, "RoleUIStarUp.CheckSkillWillUpMaxLevel", this, skillId);
  const auto card = Hero();
  if (!card) return false;
  auto* calc = ClientRoleSyatemManeger::Instance();
  return calc->GetSkillMaxLevel(skillId, card->Quality, card->Star) <
         calc->GetSkillMaxLevel(skillId, card->Quality, card->Star + 1);
}

void RoleUIStarUp::SetWillUpSkill() {
  YARV_HOTFIX_VOID("RoleUIStarUp.SetWillUpSkill", this);
  const auto card = Hero();
  // Cleared before the hero test, so that a tab without a hero does not keep the previous hero's
  // icons.
  if (engine::Transform* content = Under("skillNextPanel/Content")) UIComponents::ClearChildGroupItems(content);
  if (!card) return;
  using Kind = ClientRoleSyatemManeger::SkillType;
  const ClientRoleSyatemManeger::CardSkill skills(card->ID);
  const auto add = [this](int32_t skill, Kind kind) {
    if (CheckSkillWillUpMaxLevel(skill)) AddSkillUpMaxLevelIcon(skill, static_cast<int32_t>(kind));
  };
  // The order of these calls is the order of the icons: power skill, own passives, breakthrough
  // passives, star passives.
  add(skills.powerSkill, Kind::activeSkill);
  for (int32_t s : skills.selfPassiveSkills) add(s, Kind::passiveSkill);
  for (int32_t s : skills.upgradePassiveSkills) add(s, Kind::upgradeSkill);
  for (int32_t s : skills.upstarPassiveSkills) add(s, Kind::upstarSkill);
}

void RoleUIStarUp::AddSkillUpMaxLevelIcon(int32_t skillid, int32_t skilltype) {
  YARV_HOTFIX_VOID("RoleUIStarUp.AddSkillUpMaxLevelIcon", this, skillid, skilltype);
  engine::Transform* content = Under("skillNextPanel/Content");
  engine::Transform* templ = mUpSkillIconTemplete.get();
  if (!content || !templ) return;
  // The group hands over a new or a pooled icon, shown and placed last.
  UIComponents::AddChildGroupItem(content, templ, UIComponents::ChildCall::Bind<&RoleUIStarUp::FillCapIcon>(this),
                                  Value::Boxed(StarUpIconSkill{skillid, skilltype}));
}

// The icon may be a reused one that still carries another skill's look, so image, name, colour and
// press events are all set again here.
void RoleUIStarUp::FillCapIcon(engine::Transform* icon, Value skill) {
  YARV_HOTFIX_VOID("RoleUIStarUp.FillCapIcon", this, icon, skill);
  const auto s = skill.Get<StarUpIconSkill>();
  if (!s || !herodev::NodeLive(icon)) return;
  const auto [skillid, skilltype] = *s;
  if (engine::Transform* image = icon->Find("icon"))
    m_uiHelper.SetImageByName(image, DataBase::CombineSkillConfig(skillid).icon);
  herodev::ShowNode(icon, true);
  icon->Object()->SetName(std::to_string(skillid));
  using Kind = ClientRoleSyatemManeger::SkillType;
  // Grey depends on the skill's kind alone, not on whether the hero already has it. The other
  // branch must restore the colour, or a reused icon would stay grey.
  if (skilltype == static_cast<int32_t>(Kind::upgradeSkill) || skilltype == static_cast<int32_t>(Kind::upstarSkill))
    UIComponents::ImageToGray(icon, true);
  else
    UIComponents::RecorverImageFromGray(icon);
  // The boxed pair is handed on unchanged, so OnIconDown reads back the same skill id and kind.
  UIComponents::AddPressEvent(icon, UIComponents::PressCall::Bind<&RoleUIStarUp::OnIconDown>(this), skill,
                              UIComponents::PressCall::Bind<&RoleUIStarUp::OnIconUp>(this), Value(), kTipHold);
}

void RoleUIStarUp::OnIconDown(engine::Transform* icon, Value skill) {
  YARV_HOTFIX_VOID("RoleUIStarUp.OnIconDown", this, icon, skill);
  if (const auto s = skill.Get<StarUpIconSkill>()) SetTips(s->first, s->second);
}

void RoleUIStarUp::OnIconUp(engine::Transform* icon, Value param) {
  YARV_HOTFIX_VOID("RoleUIStarUp.OnIconUp", this, icon, param);
  if (RoleSkillItem* item = mUpStarSkillTips.get()) herodev::ShowNode(item->GetTransform(), false);
}

void RoleUIStarUp::SetTips(int32_t skillid, int32_t skilltype) {
  YARV_HOTFIX_VOID("RoleUIStarUp.SetTips", this, skillid, skilltype);
  RoleSkillItem* item = mUpStarSkillTips.get();
  if (!item) return;
  // The tip is filled while still hidden, so it does not appear with the previous skill. The kind
  // began as a SkillType in SetWillUpSkill, which makes the cast back valid.
  item->SetSkillItemInfo(Hero(), skillid, -1, static_cast<ClientRoleSyatemManeger::SkillType>(skilltype), &m_uiHelper);
  herodev::ShowNode(item->GetTransform(), true);
}

// The checks run from lock to level to row to material, and nothing is stored or sent until they
// all pass.
void RoleUIStarUp::StarUP(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("RoleUIStarUp.StarUP", this, go, param);
  if (clickLock) return;
  const int32_t open = UIComponents::DefaultSystemOpenLevel(std::string(kFeature));
  // Reaching the level is enough: with an opening level of 20, a player at 19 gets the toast
  // naming 20, and one at 20 goes on.
  if (herodev::PlayerLevelNow() < open) {
    herodev::ToastDescription(kLockedText, std::to_string(open));
    return;
  }
  const auto card = Hero();
  const auto* next = card ? StarRowOf(card->ID, card->Star + 1) : nullptr;
  if (!next) return;
  const auto material = MaterialOf(**next);
  // An unreadable material counts as a shortage, so the request is not sent without a known cost.
  // Owning exactly the needed count passes.
  if (!material || UIComponents::GetPlayerMaterialNum(material->first, false) < material->second) {
    herodev::ToastDescription(kMaterialText);
    return;
  }
  // cardAtt may give no view, in which case the card's own values serve. Star and attributes are
  // stored before the request goes out, while they still are those from before the star-up.
  const std::shared_ptr<Card> view = card->cardAtt();
  const Card& base = view ? *view : *card;
  if (auto* cards = ClientCardsData::Instance())
    cards->SetCardUpgradeStarData(card->Star, base.Attack(), base.MaxLife(), base.Defense());
  if (EventCenter* bus = StarUpBus()) bus->SendNotify(EEventKey::RequireCardUpStar, {Value(card->UUID)});
  // The request names the hero by UUID, but the lock keeps the Index, which later checks compare.
  // If no answer arrives, the timer frees the button.
  Lock(card->Index);
}

void RoleUIStarUp::onCardUpStar(Values values) {
  YARV_HOTFIX_VOID("RoleUIStarUp.onCardUpStar", this, values);
  const auto result = values.empty() ? std::nullopt : values[0].Get<SysError>();
  if (!result) LogUtils::LogError(kStarUpTag, "onCardUpStar: the first argument is no result; taken as a refusal");
  // Zero is the success code; any other value, or a missing result, unlocks at once so that the
  // player can try again.
  if (!result || *result != static_cast<SysError>(0)) {
    mStarUpSuccess = false;
    ReleaseClickLock();
    return;
  }
  const auto card = Hero();
  UIComponents::PlayClickSound(kSuccessSound);
  // Must be set before RefreshCard is sent: refreshSelf ignores a refresh that finds the flag
  // unset, and no effect would play.
  mStarUpSuccess = true;
  // The refresh, not this reply, unlocks; the wait starts again for it.
  if (clickLock) Lock(m_lockedIndex);
  if (!card) return;
  if (EventCenter* bus = StarUpBus()) bus->SendNotify(EEventKey::RefreshCard, {Value(card->Index), Value(1)});
}

void RoleUIStarUp::refreshSelf(Values value) {
  YARV_HOTFIX_VOID("RoleUIStarUp.refreshSelf", this, value);
  // Refreshes for other reasons end here, so one that comes ahead of the reply neither unlocks the
  // button nor plays the effect. Clearing the flag next makes each success play it once.
  if (!mStarUpSuccess) return;
  mStarUpSuccess = false;
  ReleaseClickLock();
  if (RoleUIStartUpEffect* effect = mShareData ? mShareData->mRoleUIStartUpEffect.get() : nullptr)
    effect->SetCommonUpgradeStarPanel(true, kEffectDelay, RoleUIStartUpEffect::kStarUpKind);
}

}  // namespace yarv
