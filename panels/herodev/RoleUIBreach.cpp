/*
 * Shows what a hero's next breakthrough costs and gives, and sends the request for it. Fill runs
 * SetStageInfo, which picks the cardupgrade row and redraws the tab from it; StageUp looks the
 * next row up again on the press, so its checks use the hero's present state and not what was
 * drawn. The answer takes two steps: onBreach raises mBreachUpSuccess and asks for fresh hero
 * data, then refreshSelf lowers the flag and starts the effect. The hero is read through the
 * shared data each time, so CacheCompnents has to come first.
 */
#include "panels/herodev/RoleUIBreach.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardsData.h"
#include "panels/herodev/HeroDevNodes.h"
#include "panels/herodev/HeroItem.h"
#include "panels/herodev/RoleUISkill.h"
#include "panels/herodev/RoleUIStartUpEffect.h"
#include "session/ClientPlayerData.h"
#include "session/Reward.h"
#include "tables/SkillTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(RoleUIBreach);

namespace {

constexpr std::string_view kBreachTag = "RoleUIBreach";

// Looks up the hero id first and then the breakthrough level, and returns null when the table, the
// hero, the level or the row handle itself is missing. SetStageInfo takes a null for the next
// level to mean the highest one is reached. The pointer leads into the cached table, which keeps
// ownership, so callers use it within the call and do not store it.
const DataBase::cardupgrade::Row* BreachRowOf(int32_t id, int32_t level) {
  auto* table = DataBase::cardupgrade::Instance();
  const auto* rows = table ? table->m_cachedDataTable.get() : nullptr;
  if (!rows) return nullptr;
  const auto byCard = rows->find(id);
  if (byCard == rows->end()) return nullptr;
  const auto it = byCard->second.find(level);
  return it == byCard->second.end() || !it->second ? nullptr : &it->second;
}

}  // namespace

// Cuts the text at each semicolon and each entry at its first comma: "101,5;102,3" gives {101, 5}
// and {102, 3}. An empty text means no materials and logs nothing, while a trailing semicolon
// leaves an empty last entry, which is logged and skipped.
RoleUIBreach::MaterialList RoleUIBreach::Materials(const DataBase::cardupgrade_LocalDataTable& row) {
  YARV_HOTFIX_AS(MaterialList, "RoleUIBreach.Materials", row.ID, row.Level);
  MaterialList out;
  if (row.Material01.empty()) return out;
  std::string_view rest = row.Material01;
  while (true) {
    const size_t semi = rest.find(';');
    // Without a further semicolon semi is npos and substr takes all that is left, so the last
    // entry needs no case of its own.
    const std::string_view entry = rest.substr(0, semi);
    const size_t comma = entry.find(',');
    const auto id = comma == std::string_view::npos ? std::nullopt : herodev::ReadWholeNumber(entry.substr(0, comma));
    const auto count = comma == std::string_view::npos ? std::nullopt : herodev::ReadWholeNumber(entry.substr(comma + 1));
    if (id && count)
      out.emplace_back(*id, *count);
    else
      LogUtils::LogError(kBreachTag, Format("cardupgrade {0}/{1}: Material01 entry \"{2}\" is not \"id,count\"; left out",
                                      row.ID, row.Level, std::string(entry)));
    if (semi == std::string_view::npos) break;
    rest.remove_prefix(semi + 1);
  }
  return out;
}

engine::Transform* RoleUIBreach::Under(std::string_view path) const {
  YARV_HOTFIX("RoleUIBreach.Under", this, path);
  engine::Transform* root = const_cast<RoleUIBreach*>(this)->GetTransform();
  return herodev::NodeLive(root) ? root->Find(path) : nullptr;
}

// Returns a reference, so the case without shared data needs an object that outlives the call; the
// static empty pointer serves for that, and callers only test for null.
const std::shared_ptr<Card>& RoleUIBreach::Hero() const {
  YARV_HOTFIX_AS(const std::shared_ptr<Card>&, "RoleUIBreach.Hero", this);
  static const std::shared_ptr<Card> kNone;
  return mShareData ? mShareData->mCurCard : kNone;
}

void RoleUIBreach::CacheCompnents(std::shared_ptr<RoleUIShareData> data) {
  YARV_HOTFIX_VOID("RoleUIBreach.CacheCompnents", this, data);
  // The data is moved into the base class here, so the parameter must not be read below this line.
  RoleUITab::CacheCompnents(std::move(data));
  engine::Transform* self = GetTransform();
  // The skill tip and the icon template are siblings of this tab under the same parent, which is
  // why they are searched from there and not through Under.
  engine::Transform* right = herodev::NodeLive(self) ? self->Parent() : nullptr;
  if (engine::Transform* tips = right ? right->Find("skillNexttips") : nullptr) {
    auto* item = tips->Object()->GetComponent<RoleSkillItem>();
    if (!item) item = tips->Object()->AddComponent<RoleSkillItem>();
    mUpStarSkillTips = engine::Ref<RoleSkillItem>(item);
    herodev::ShowNode(tips, false);
  }
  mUpSkillIconTemplete = engine::Ref<engine::Transform>(right ? right->Find("skillSmallIcon") : nullptr);
  herodev::ShowNode(mUpSkillIconTemplete.get(), false);
  if (engine::Transform* button = Under("breach"))
    UIComponents::SetClickAfterClearClick(button, UIComponents::ClickCall::Bind<&RoleUIBreach::StageUp>(this), Value());
}

void RoleUIBreach::RegisterEvent() {
  YARV_HOTFIX_VOID("RoleUIBreach.RegisterEvent", this);
  RoleUITab::RegisterEvent();
  if (EventCenter* bus = EventCenter::Instance())
    bus->Register(EEventKey::OnCardUpgrade, EventCenter::EventHandler::Bind<&RoleUIBreach::onBreach>(this));
}

void RoleUIBreach::UnRegisterEvent() {
  YARV_HOTFIX_VOID("RoleUIBreach.UnRegisterEvent", this);
  RoleUITab::UnRegisterEvent();
  // The state of the event center is tested before Instance() is called, so a tab torn down after
  // the center does not reach for it. The handler has to name the same method and object as in
  // RegisterEvent to match.
  if (EventCenter::Inited() && !EventCenter::Destroyed())
    EventCenter::Instance()->UnRegister(EEventKey::OnCardUpgrade, EventCenter::EventHandler::Bind<&RoleUIBreach::onBreach>(this));
}

void RoleUIBreach::OnChangeHeroShow(std::shared_ptr<Card> card) {
  YARV_HOTFIX_VOID("RoleUIBreach.OnChangeHeroShow", this, card);
  RoleUITab::OnChangeHeroShow(std::move(card));
}

void RoleUIBreach::Fill(bool isChangeRole) {
  YARV_HOTFIX_VOID("RoleUIBreach.Fill", this, isChangeRole);
  SetStageInfo();
}

void RoleUIBreach::SetStageInfo() {
  YARV_HOTFIX_VOID("RoleUIBreach.SetStageInfo", this);
  const auto card = Hero();
  if (!card) return;
  // With the hero at breakthrough 3, row 4 is the one to show; if there is no row 4, the hero is
  // at the maximum and row 3 is used instead.
  const auto* next = BreachRowOf(card->ID, card->UpgradeLevel + 1);
  const bool atMax = next == nullptr;
  const auto* rowPtr = atMax ? BreachRowOf(card->ID, card->UpgradeLevel) : next;
  if (engine::Transform* cell = Under("head/HeroItem")) {
    auto* item = cell->Object()->GetComponent<HeroItem>();
    if (!item) item = cell->Object()->AddComponent<HeroItem>();
    item->SetInfo(card, false, false, false);
  }
  engine::Transform* levelText = Under("level/level");
  for (const char* path : {"unlock", "maxLevel", "breach", "MyReward", "change"}) herodev::ShowNode(Under(path), !atMax);
  herodev::ShowNode(Under("max"), atMax);
  herodev::ShowNode(Under("unlock/UnlockAttr"), false);
  // Reached when neither the next nor the current row exists, for example without a loaded table.
  // atMax is true then, so the cost nodes are already hidden and only the plain level remains to
  // be written.
  if (!rowPtr) {
    LogUtils::LogError(kBreachTag, Format("no cardupgrade row for hero {0} at breakthrough {1}", card->ID, card->UpgradeLevel));
    UIComponents::SetUIText(levelText, card->Level);
    return;
  }
  const auto& row = **rowPtr;
  // An unreadable NeedLevel counts as 0. StageUp reads the field with the same fallback, so the
  // text and the button go by the same number.
  const int32_t needLevel = herodev::ReadWholeNumber(row.NeedLevel).value_or(0);
  if (atMax) {
    UIComponents::SetUIText(levelText, card->Level);
    return;
  }
  // Level 35 against a need of 40 goes through OwnedNeededText; level 40 is no longer short and
  // gives the plain "40/40".
  UIComponents::SetUIText(levelText, card->Level < needLevel ? herodev::OwnedNeededText(card->Level, needLevel)
                                                             : std::to_string(card->Level) + "/" + std::to_string(needLevel));

  const auto materials = Materials(row);
  engine::Transform* list = Under("MyReward");
  const auto cells = UIComponents::CreateSpecifyItemToChild(list, Under("MyReward/material"),
                                                            static_cast<int32_t>(materials.size()), true);
  // Cell i shows material i. The loop stops at the shorter of the two lists, so a missing cell
  // cannot lead to a read past the end.
  for (size_t i = 0; i < cells.size() && i < materials.size(); ++i) {
    const auto [id, count] = materials[i];
    if (engine::Transform* reward = cells[i]->Find("CommonRewardItem"))
      UIComponents::SetCommonRewardItem(reward, GetTransform(), Reward(id, count), false, "item", 1,
                                        &RoleUI::DefaultSetRewardsCallBack, false);
    UIComponents::SetUIText(cells[i]->Find("Text"), herodev::OwnedNeededText(UIComponents::GetPlayerMaterialNum(id, false), count));
  }

  for (const auto& [path, value] : {std::pair{"maxLevel/now/lv", needLevel},
                                    std::pair{"maxLevel/will/lv", herodev::ReadWholeNumber(row.UnlockLevel).value_or(0)}}) {
    engine::Transform* lv = Under(path);
    engine::Transform* digit = lv ? lv->Find("item") : nullptr;
    if (digit) m_uiHelper.SetCustomFont(value, digit, lv, std::string(kDigits), "");
  }

  engine::Transform* content = Under("unlock/UnlockSkill/Content");
  // SetStageInfo runs again on every fill, so the icon of the previous pass has to go before a new
  // one is added; otherwise icons would pile up in the box.
  if (content) UIComponents::ClearChildGroupItems(content);
  herodev::ShowNode(Under("unlock/UnlockSkill/skillName"), false);
  if (row.SkillChange.empty()) {
    herodev::ShowNode(Under("unlock/UnlockSkill"), false);
  } else if (const auto skill = herodev::ReadWholeNumber(row.SkillChange)) {
    herodev::ShowNode(Under("unlock/UnlockSkill"), true);
    AddUnlockSkillIcon(*skill, static_cast<int32_t>(ClientRoleSyatemManeger::SkillType::activeSkill));
  } else {
    LogUtils::LogError(kBreachTag, Format("cardupgrade {0}/{1}: SkillChange \"{2}\" is no skill id; the unlock box is hidden",
                                    row.ID, row.Level, row.SkillChange));
    herodev::ShowNode(Under("unlock/UnlockSkill"), false);
  }
}

void RoleUIBreach::AddUnlockSkillIcon(int32_t skillid, int32_t skilltype) {
  YARV_HOTFIX_VOID("RoleUIBreach.AddUnlockSkillIcon", this, skillid, skilltype);
  engine::Transform* content = Under("unlock/UnlockSkill/Content");
  engine::Transform* templ = mUpSkillIconTemplete.get();
  if (!content || !templ) return;
  // The group hands over a new or a pooled icon, shown and placed last.
  UIComponents::AddChildGroupItem(content, templ, UIComponents::ChildCall::Bind<&RoleUIBreach::FillUnlockIcon>(this),
                                  Value(skillid));
}

// Called back by the child group for the icon that AddUnlockSkillIcon requested, with the skill id
// boxed in the Value. A Value that holds no int32 or an icon that is no longer live is left
// untouched. Since the icon may come from a pool, image, name and press tip are all set anew.
void RoleUIBreach::FillUnlockIcon(engine::Transform* icon, Value skill) {
  YARV_HOTFIX_VOID("RoleUIBreach.FillUnlockIcon", this, icon, skill);
  const auto skillid = skill.Get<int32_t>();
  if (!skillid || !herodev::NodeLive(icon)) return;
  if (engine::Transform* image = icon->Find("icon"))
    m_uiHelper.SetImageByName(image, DataBase::CombineSkillConfig(*skillid).icon);
  herodev::ShowNode(icon, true);
  icon->Object()->SetName(std::to_string(*skillid));
  UIComponents::SetSkillItemPushInfo(icon, *skillid, &m_uiHelper);
}

void RoleUIBreach::SetTips(int32_t skillid, int32_t skilltype) {
  YARV_HOTFIX_VOID("RoleUIBreach.SetTips", this, skillid, skilltype);
  // Does nothing when CacheCompnents found no "skillNexttips" node, because the reference is empty
  // then.
  if (RoleSkillItem* item = mUpStarSkillTips.get())
    item->SetSkillItemInfo(Hero(), skillid, -1, static_cast<ClientRoleSyatemManeger::SkillType>(skilltype), &m_uiHelper);
}

// Checks in a fixed order and stops at the first failure, so the player sees one notice: hero
// level, then player level, then materials. Nothing is changed locally; the tab waits for
// OnCardUpgrade.
void RoleUIBreach::StageUp(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("RoleUIBreach.StageUp", this, go, param);
  const auto card = Hero();
  const auto* next = card ? BreachRowOf(card->ID, card->UpgradeLevel + 1) : nullptr;
  if (!next) return;
  const auto& row = **next;
  if (card->Level < herodev::ReadWholeNumber(row.NeedLevel).value_or(0)) {
    herodev::ToastDescription(kLevelText);
    return;
  }
  if (herodev::PlayerLevelNow() < row.PlayerLevel) {
    herodev::ToastDescription(kPlayerLevelText);
    return;
  }
  for (const auto& [id, count] : Materials(row))
    if (UIComponents::GetPlayerMaterialNum(id, false) < count) {
      herodev::ToastDescription(kMaterialText);
      return;
    }
  // The values must be taken before the request goes out, since the hero is refreshed after the
  // reply and the old numbers would be gone. Holding view in a local keeps base valid until they
  // are handed over.
  const std::shared_ptr<Card> view = card->cardAtt();
  const Card& base = view ? *view : *card;
  if (auto* cards = ClientCardsData::Instance())
    cards->SetCardUpgradeStarData(card->UpgradeLevel, base.Attack(), base.MaxLife(), base.Defense());
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::RequireCardUpGrade, {Value(card->Index)});
}

void RoleUIBreach::onBreach(Values values) {
  YARV_HOTFIX_VOID("RoleUIBreach.onBreach", this, values);
  const auto card = Hero();
  if (!card) return;
  UIComponents::PlayClickSound(kSuccessSound);
  // Marks the coming refresh as the one that follows a breakthrough; refreshSelf ignores refreshes
  // without this mark.
  mBreachUpSuccess = true;
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::RefreshCard, {Value(card->Index), Value(1)});
}

void RoleUIBreach::refreshSelf(Values value) {
  YARV_HOTFIX_VOID("RoleUIBreach.refreshSelf", this, value);
  if (!mBreachUpSuccess) return;
  // Cleared before the effect is looked up, so one breakthrough starts at most one effect, and a
  // missing effect object does not leave the flag for a later, unrelated refresh.
  mBreachUpSuccess = false;
  if (RoleUIStartUpEffect* effect = mShareData ? mShareData->mRoleUIStartUpEffect.get() : nullptr)
    effect->SetCommonUpgradeStarPanel(true, kEffectDelay, RoleUIStartUpEffect::kBreachKind);
}

}  // namespace yarv
