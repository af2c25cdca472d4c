/*
 * Lets the player feed bag items to one skill of a hero and previews the level they would reach.
 * OpenWindow stores the skill and hero ids, then fills the skill details, the skill toggles and
 * the material cells. Taps and holds on a material end in ChangeRepair, which keeps the chosen
 * counts in mRepair and redraws the progress. Nothing is spent here: LevelUp sends the choice over
 * the event centre, and OnSkillUpgrade takes the result, updates the hero's card and rebuilds the
 * panel.
 */
#include "panels/herodev/SkillLevelUpUI.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "tables/ItemTables.h"
#include "tables/SkillTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(SkillLevelUpUI);

namespace {

constexpr std::string_view kTag = "SkillLevelUpUI";
using YarvGame::UI::PushListener;

// A pointer can outlast its engine object, so a null test alone is not enough before touching it.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

void Show(engine::Transform* t, bool on) {
  if (Live(t)) t->Object()->SetActive(on);
}

void Toast(const std::string& text) {
  if (Message* m = Message::Instance()) m->sendNotice(text);
}

// Null stands for "no further level" to the callers: it hides the level-up button and ends the
// walk along the chain of levels.
DataBase::skillupgrade::Row UpgradeRow(int32_t skill) {
  auto* table = DataBase::skillupgrade::Instance();
  const auto* rows = table ? table->m_cachedDataTable.get() : nullptr;
  if (!rows) return nullptr;
  const auto it = rows->find(skill);
  return it == rows->end() ? nullptr : it->second;
}

// The experience a row's Need asks for; 0 when it is no whole number.
int32_t NeedOf(const DataBase::skillupgrade_LocalDataTable& row) {
  std::string_view text = row.Need;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Parsed in 64 bits so that a large number is capped instead of rejected: " 120 " gives 120,
  // "5000000000" gives INT32_MAX, and "12a", "-5" or an empty text give 0.
  int64_t v = 0;
  const auto r = InvariantFromChars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || v <= 0) return 0;
  return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX));
}

void LogBadNeed(int32_t row, const std::string& need, int32_t skill) {
  LogUtils::LogError(kTag, Format("skillupgrade row {0}: Need \"{1}\" is not above 0; skill {2} stops at this level", row,
                                  need, skill));
}

void LogLoop(int32_t row, int32_t skill) {
  LogUtils::LogError(kTag, Format("skillupgrade row {0}: LevelUpAfter comes back to a visited id; skill {1} stops there",
                                  row, skill));
}

// Gives null when the value holds something else; OnSelectMaterial and RemoveOne both return early
// on a null item.
ClientBagData::ItemPtr ItemOf(const Value& v) { return v.Get<ClientBagData::ItemPtr>().value_or(nullptr); }

}  // namespace

engine::Transform* SkillLevelUpUI::At(std::string_view path) const {
  YARV_HOTFIX("SkillLevelUpUI.At", this, path);
  engine::Transform* root = const_cast<SkillLevelUpUI*>(this)->GetTransform();
  return Live(root) ? root->Find(path) : nullptr;
}

void SkillLevelUpUI::OnCreate() {
  YARV_HOTFIX_VOID("SkillLevelUpUI.OnCreate", this);
  UIBase::OnCreate();
  const auto ref = [this](std::string_view path) { return engine::Ref<engine::Transform>(At(path)); };
  mBGClose = ref("bg");
  mClose = ref("logicNode/x");
  mLeftContnet = ref("logicNode/left/list/Viewport/Content");
  mLeftItem = ref("logicNode/left/list/Item");
  mRightSkillIcon = ref("logicNode/right/skill/skillItem1/icon");
  mRightSkillEffect = ref("logicNode/right/skill/skillItem1/effect");
  mRightSkillName = ref("logicNode/right/skill/name");
  mRightSkillLevel = ref("logicNode/right/skill/level/level");
  mRightSkillNextLevelNode = ref("logicNode/right/skill/nextLevel");
  mRightSkillNextLevel = ref("logicNode/right/skill/nextLevel/level");
  mRightSkillLevelUpBtn = ref("logicNode/right/skill/levelUp");
  mRightSkillDes = ref("logicNode/right/skill/des");
  mRightProgress = ref("logicNode/right/ProgressBg/Progress");
  mRightProgressValue = ref("logicNode/right/ProgressBg/value");
  mRightScrollbar = ref("logicNode/right/ProgressBg/bar/Scrollbar");
  mRightList = ref("logicNode/right/list");
  mRightContent = ref("logicNode/right/list/Viewport/Content");
  mRightItem = ref("logicNode/right/list/Viewport/Content/CommonRewardItem");
  if (!mLeftContnet || !mLeftItem || !mRightContent || !mRightItem)
    LogUtils::LogError(kTag, "the panel lacks its skill list or its material list");
  for (engine::Transform* t : {mBGClose.get(), mClose.get()})
    if (t) UIComponents::SetClickAfterClearClick(t, UIComponents::ClickCall::Bind<&SkillLevelUpUI::Close>(this), Value());
  if (engine::Transform* up = mRightSkillLevelUpBtn.get())
    UIComponents::SetClickAfterClearClick(up, UIComponents::ClickCall::Bind<&SkillLevelUpUI::LevelUp>(this), Value());
}

void SkillLevelUpUI::OnDestroyed() {
  YARV_HOTFIX_VOID("SkillLevelUpUI.OnDestroyed", this);
  // The bus holds a handler bound to this object, so it has to be taken off before the object
  // goes. The flag avoids a second removal when UnRegisterEvent has already run.
  if (m_registered) UnRegisterEvent();
  m_uiHelper.UnloadImages();
  UIBase::OnDestroyed();
}

void SkillLevelUpUI::RegisterEvent() {
  YARV_HOTFIX_VOID("SkillLevelUpUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  if (EventCenter* bus = EventCenter::Instance())
    bus->Register(EEventKey::OnSkillUpgrade, EventCenter::EventHandler::Bind<&SkillLevelUpUI::OnSkillUpgrade>(this));
  m_registered = true;
}

void SkillLevelUpUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SkillLevelUpUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  // The state is tested before Instance() is used, since at shutdown the bus may be gone before
  // this panel.
  if (EventCenter::Inited() && !EventCenter::Destroyed())
    EventCenter::Instance()->UnRegister(EEventKey::OnSkillUpgrade,
                                        EventCenter::EventHandler::Bind<&SkillLevelUpUI::OnSkillUpgrade>(this));
  m_registered = false;
}

void SkillLevelUpUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  // The skill id is the second argument and the hero id the third; the first is not read here.
  const auto skill = args.size() > 1 ? ValueCast<int32_t>(args[1]) : std::nullopt;
  const auto card = args.size() > 2 ? ValueCast<int32_t>(args[2]) : std::nullopt;
  if (!skill || !card) {
    LogUtils::LogError(kTag, "opened without a skill id and a hero id; nothing is shown");
    return;
  }
  mCurSkillID = *skill;
  mCurCardID = *card;
  // The counts belong to whatever was chosen at the last opening, and the three fills below read
  // the ids set just above, so both steps come first.
  mRepair.clear();
  ShowSkillInfo();
  InsSkillList();
  InsMaterialList();
}

void SkillLevelUpUI::CloseWindow() {
  YARV_HOTFIX_VOID("SkillLevelUpUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

void SkillLevelUpUI::Close(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.Close", this, go, param);
  if (auto* ui = YarvGame::UIManager::Instance()) ui->Close(std::string(kWindowName));
}

// Searches by the card's ID, which is what the panel is opened with. The upgrade messages carry
// the card's Index instead, so the two must not be mixed up.
std::shared_ptr<Card> SkillLevelUpUI::Hero() const {
  YARV_HOTFIX_AS(std::shared_ptr<Card>, "SkillLevelUpUI.Hero", this);
  auto* cards = ClientCardsData::Instance();
  if (!cards) return nullptr;
  for (const auto& c : cards->GetRoleCards())
    if (c && c->ID == mCurCardID) return c;
  return nullptr;
}

// A hero that is not owned and a skill without a record both count as 0 experience.
int32_t SkillLevelUpUI::SkillExp() const {
  YARV_HOTFIX("SkillLevelUpUI.SkillExp", this);
  if (const auto card = Hero())
    for (const auto& info : card->SkillInfo)
      if (info.SkillID == mCurSkillID) return info.Exp;
  return 0;
}

// Multiplies each chosen count by its item's SkillExp: 3 items worth 100 and 2 worth 50 give 400.
// The keys in mRepair are bag indexes, not item ids, so the bag entry is looked up first, and an
// entry no longer in the bag adds nothing.
int32_t SkillLevelUpUI::ChosenExp() const {
  YARV_HOTFIX("SkillLevelUpUI.ChosenExp", this);
  auto* bag = ClientBagData::Instance();
  auto* templates = DataBase::ItemTemplateSet::Instance();
  if (!bag || !templates) return 0;
  int64_t sum = 0;
  for (const Repair& r : mRepair) {
    const auto& items = bag->GetAllItems();
    const auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i && i->Index == r.key(); });
    if (it == items.end()) continue;
    if (const auto row = templates->GetData((*it)->ItemID)) sum += static_cast<int64_t>(row->SkillExp) * r.value();
  }
  // The sum is kept in 64 bits and capped here, so large stacks cannot wrap round to a negative
  // value.
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

void SkillLevelUpUI::ShowSkillInfo() {
  YARV_HOTFIX_VOID("SkillLevelUpUI.ShowSkillInfo", this);
  const DataBase::CombineSkillConfig view(mCurSkillID);
  if (engine::Transform* icon = mRightSkillIcon.get()) m_uiHelper.SetImageByName(icon, view.icon);
  UIComponents::SetUIText(mRightSkillName.get(), view.name);
  UIComponents::SetUIText(mRightSkillLevel.get(), view.level);
  UIComponents::SetUIText(mRightSkillDes.get(), UIComponents::GetSkillDesc(mCurSkillID));
  // The flag also gates OnSelectMaterial: at the top level, which has no upgrade row, materials
  // cannot be chosen.
  mCanLevelUp = UpgradeRow(mCurSkillID) != nullptr;
  Show(mRightSkillLevelUpBtn.get(), mCanLevelUp);
}

// A skill counts as unlocked unless a row says otherwise, so a missing table or row does not lock
// it. With a CardStar of 4, a hero whose UpgradeLevel is 3 has it locked and one at 4 has it open;
// without the hero it is locked.
bool SkillLevelUpUI::isUnlock(int32_t skillId) {
  YARV_HOTFIX("SkillLevelUpUI.isUnlock", this, skillId);
  auto* table = DataBase::skillunlock::Instance();
  const auto* rows = table ? table->m_cachedDataTable.get() : nullptr;
  if (!rows) return true;
  const auto it = rows->find(skillId);
  if (it == rows->end()) return true;
  if (!it->second) {
    LogUtils::LogError(kTag, Format("skillunlock has no ID:{0}", skillId));
    return true;
  }
  const auto card = Hero();
  return card && card->UpgradeLevel >= it->second->CardStar;
}

void SkillLevelUpUI::InsSkillList() {
  YARV_HOTFIX_VOID("SkillLevelUpUI.InsSkillList", this);
  const auto card = Hero();
  engine::Transform* group = mLeftContnet.get();
  if (!card || !group) {
    LogUtils::LogError(kTag, Format("no owned hero {0} or no skill list; the skills are not shown", mCurCardID));
    return;
  }
  const auto cells = UIComponents::CreateSpecifyItemToChild(group, mLeftItem.get(), 3, true);
  mToggleIndex.clear();
  // If the second of three cells is hidden, the third has cell index 2 but toggle index 1. Using
  // the loop index instead would select the wrong skill or none.
  int32_t bound = 0;  // toggles count among the shown cells
  for (size_t i = 0; i < cells.size() && i < kPositions.size(); ++i) {
    const int32_t p = kPositions[i];
    engine::Transform* cell = cells[i];
    const auto at = static_cast<size_t>(p);
    const int32_t s = at < card->Skills.size() ? card->Skills[at] : -1;
    if (s == -1) {
      // Position 6 may be empty without an error; at the other positions a missing skill is
      // logged.
      if (p != 6) LogUtils::LogError(kTag, Format("hero {0} has no skill at position {1}", card->ID, p));
      Show(cell, false);
      continue;
    }
    if (p == 6) {
      if (!isUnlock(s)) {
        UIComponents::ImageToGray(cell, false);
        if (engine::Transform* lock = cell->Find("lock")) {
          // The lock gets its colour back after the cell is greyed; in the other order the greying
          // could reach it again.
          UIComponents::RecorverImageFromGray(lock);
          Show(lock, true);
        }
      } else {
        UIComponents::RecorverImageFromGray(cell);
        Show(cell->Find("lock"), false);
      }
    }
    if (engine::Transform* icon = cell->Find("icon")) m_uiHelper.SetImageByName(icon, DataBase::CombineSkillConfig(s).icon);
    // Both toggle callbacks expect this order: the position first, then the skill id.
    const Value param = Value::Boxed(std::vector<int32_t>{p, s});
    UIComponents::SetToggleCallBack(group, bound, UIComponents::ToggleCall::Bind<&SkillLevelUpUI::OnSelectSkill>(this),
                                    param, UIComponents::ToggleCall::Bind<&SkillLevelUpUI::OnUnSelectSkill>(this), param);
    mToggleIndex[s] = bound++;
  }
  UIComponents::SetToogleGrayEffect(group, false);
  // A current skill that is not among the shown cells leaves the selection alone.
  if (const auto it = mToggleIndex.find(mCurSkillID); it != mToggleIndex.end())
    UIComponents::SetToggleIndex(group, it->second);
}

void SkillLevelUpUI::OnSelectSkill(engine::Transform* cell, Value param) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.OnSelectSkill", this, cell, param);
  const auto ps = param.Get<std::vector<int32_t>>();
  if (!ps || ps->size() < 2) return;
  mCurIndex = (*ps)[0];
  const int32_t s = (*ps)[1];
  // A locked skill returns before mCurSkillID changes, so the details and the chosen materials
  // stay with the previous skill.
  if (!isUnlock(s)) {
    Toast(std::string(kLocked));
    return;
  }
  if (Live(cell)) Show(cell->Find("choose"), true);
  mCurSkillID = s;
  ShowSkillInfo();
  // Emptied before ShowProgress, which counts the chosen items; otherwise the materials picked for
  // the previous skill would show as progress on this one. InsMaterialList then sets the cell
  // labels back to match.
  mRepair.clear();
  // The 0 is a fallback, used when the hero has no experience record for this skill.
  ShowProgress(0, true);
  InsMaterialList();
  if (engine::Transform* list = mRightList.get()) UIComponents::AddParticleMaskToObj(list, false);
}

void SkillLevelUpUI::OnUnSelectSkill(engine::Transform* cell, Value param) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.OnUnSelectSkill", this, cell, param);
  const auto ps = param.Get<std::vector<int32_t>>();
  if (!ps || ps->size() < 2) return;
  if (isUnlock((*ps)[1])) {
    if (Live(cell)) Show(cell->Find("choose"), false);
  } else {
    Toast(std::string(kLocked));
  }
}

void SkillLevelUpUI::InsMaterialList() {
  YARV_HOTFIX_VOID("SkillLevelUpUI.InsMaterialList", this);
  auto* bag = ClientBagData::Instance();
  std::vector<ItemPtr> items;
  if (bag)
    for (const auto& i : bag->GetAllSortItems())
      if (i && (i->ItemType == Item::Type::IMT_Consumable || i->ItemType == Item::Type::IMT_Material)) items.push_back(i);
  // OnSelectMaterial takes an overlay found in this map as already armed. An entry left from the
  // last fill would keep a reused cell's overlay bound to the old item, so the map is emptied
  // before the cells are filled.
  mHolds.clear();
  const auto cells = UIComponents::CreateSpecifyItemToChild(mRightContent.get(), mRightItem.get(),
                                                            static_cast<int32_t>(items.size()), true);
  for (size_t i = 0; i < cells.size() && i < items.size(); ++i) {
    SetMaterialItem(cells[i], items[i]);
    UIComponents::SetClickAfterClearClick(cells[i], UIComponents::ClickCall::Bind<&SkillLevelUpUI::ClickToAdd>(this),
                                          Value(items[i]));
    SetPressToAddItem(cells[i], items[i]);
  }
  if (engine::Transform* content = mRightContent.get()) UIComponents::SetToogleGrayEffect(content, false);
}

void SkillLevelUpUI::SetMaterialItem(engine::Transform* cell, const ItemPtr& item) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.SetMaterialItem", this, cell, item);
  if (!Live(cell) || !item) return;
  // A plain count means none is chosen; OnSelectMaterial changes it to "chosen/owned".
  UIComponents::SetUIText(cell->Find("Count"), item->Num);
  if (engine::Transform* icon = cell->Find("Quality/Mask/Icon")) m_uiHelper.SetImageByID(icon, item->ItemID, false);
  if (engine::Transform* quality = cell->Find("Quality"))
    m_uiHelper.SetImageByName(quality, UIComponents::GetRewardQualityIconPath(item->ItemID, "item"));
  Show(cell, true);
  Show(cell->Find("choose"), false);
  engine::Transform* sub = cell->Find("SubIcon");
  auto* corners = DataBase::corner::Instance();
  if (const auto row = corners ? corners->GetData(item->ItemID) : nullptr) {
    Show(sub, true);
    if (sub) m_uiHelper.SetImageByName(sub, row->Corner);
  } else {
    // Hidden explicitly, because a reused cell may still show the corner of its earlier item.
    Show(sub, false);
  }
  if (const auto effect = UIComponents::GetRewardItemEffectPath(item->ItemID, "item"))
    if (engine::Transform* parent = cell->Find("Effect"))
      DynamicEffect::LoadEffectToChild(GetTransform(), parent, *effect, true, true, 1);
}

void SkillLevelUpUI::SetPressToAddItem(engine::Transform* cell, const ItemPtr& item) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.SetPressToAddItem", this, cell, item);
  Arm(cell, cell, item, false);
}

// Prepares a press-and-hold on target. To add, target is the material cell itself; to remove, it
// is the "choose" overlay on it. In both cases the stored cell is the material cell, whose label
// has to change.
void SkillLevelUpUI::Arm(engine::Transform* target, engine::Transform* cell, const ItemPtr& item, bool remove) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.Arm", this, target, cell, item, remove);
  if (!Live(target)) return;
  // Reuses a listener already present, so filling the same cell again does not stack a second one.
  auto* pl = target->Object()->GetComponent<PushListener>();
  if (!pl) pl = target->Object()->AddComponent<PushListener>();
  pl->CurTime = kRepeat;
  pl->isLoop = false;
  pl->SetDown(PushListener::VoidDelegate::Bind<&SkillLevelUpUI::OnHoldDown>(this), Value());
  pl->SetUp(PushListener::VoidDelegate::Bind<&SkillLevelUpUI::OnHoldUp>(this), Value());
  Hold& h = mHolds[target];
  // Resets the whole entry, so held time and step size from an earlier item do not carry over.
  h = Hold{};
  h.cell = engine::Ref<engine::Transform>(cell);
  h.item = item;
  h.remove = remove;
}

void SkillLevelUpUI::OnHoldDown(engine::Transform* target, Value param) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.OnHoldDown", this, target, param);
  const auto it = mHolds.find(target);
  if (!Live(target) || it == mHolds.end()) return;
  auto* pl = target->Object()->GetComponent<PushListener>();
  if (!pl) return;
  pl->IsDown = true;
  Hold& h = it->second;
  h.totalTime += pl->CurTime;
  // The longer the hold, the more items per call: 5 between 1 and 2, 10 between 2 and 3, 30 above
  // 3. Totals of exactly 1, 2 or 3 keep the step reached before. If CurTime were 0.3, the fourth
  // call would reach 1.2 and start taking 5.
  if (h.totalTime > 1 && h.totalTime < 2) h.perUseNum = 5;
  else if (h.totalTime > 2 && h.totalTime < 3) h.perUseNum = 10;
  else if (h.totalTime > 3) h.perUseNum = 30;
  // Copies: a step may re-arm the overlay and so rewrite the map.
  const engine::Ref<engine::Transform> cell = h.cell;
  const ItemPtr item = h.item;
  const bool remove = h.remove;
  const int32_t times = h.perUseNum;
  // The step may be larger than what is left: adding stops at the owned count or at full progress,
  // and removing stops at zero, so the surplus rounds do not change the choice.
  for (int32_t i = 0; i < times; ++i) {
    if (remove) RemoveOne(cell.get(), item);
    else OnSelectMaterial(cell.get(), item);
  }
}

void SkillLevelUpUI::OnHoldUp(engine::Transform* target, Value param) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.OnHoldUp", this, target, param);
  if (const auto it = mHolds.find(target); it != mHolds.end()) {
    // The next press starts slowly again, one item at a time.
    it->second.totalTime = 0;
    it->second.perUseNum = 1;
  }
  if (Live(target))
    if (auto* pl = target->Object()->GetComponent<PushListener>()) pl->IsDown = false;
}

void SkillLevelUpUI::ClickToAdd(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.ClickToAdd", this, go, param);
  OnSelectMaterial(go ? go->GetTransform() : nullptr, ItemOf(param));
}

void SkillLevelUpUI::OnSelectMaterial(engine::Transform* cell, const ItemPtr& item) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.OnSelectMaterial", this, cell, item);
  // Checked for every single item, so a hold that adds 30 per call stops as soon as the chain of
  // levels is full.
  if (!mCanLevelUp || IsProgressFull() || !Live(cell) || !item) return;
  engine::Transform* choose = cell->Find("choose");
  Show(choose, true);
  // The overlay is armed the first time its item is chosen and stays armed when RemoveOne hides
  // it, so choosing the item again skips this block.
  if (choose && mHolds.find(choose) == mHolds.end()) {
    UIComponents::SetClickAfterClearClick(choose, UIComponents::ClickCall::Bind<&SkillLevelUpUI::OnChooseClick>(this),
                                          Value(item));
    Arm(choose, cell, item, true);
  }
  const int32_t n = ChangeRepair(true, item);
  UIComponents::SetUIText(cell->Find("Count"), std::to_string(n) + "/" + std::to_string(item->Num));
}

void SkillLevelUpUI::OnChooseClick(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.OnChooseClick", this, go, param);
  engine::Transform* choose = go ? go->GetTransform() : nullptr;
  // The overlay is a direct child of the material cell, so its parent is the cell whose label
  // RemoveOne rewrites.
  RemoveOne(Live(choose) ? choose->Parent() : nullptr, ItemOf(param));
}

void SkillLevelUpUI::RemoveOne(engine::Transform* cell, const ItemPtr& item) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.RemoveOne", this, cell, item);
  if (!item) return;
  // The choice changes before the cell is checked, so the count still drops when the cell is gone
  // and just the label update is skipped.
  const int32_t n = ChangeRepair(false, item);
  if (!Live(cell)) return;
  if (n > 0) {
    UIComponents::SetUIText(cell->Find("Count"), std::to_string(n) + "/" + std::to_string(item->Num));
  } else {
    Show(cell->Find("choose"), false);
    UIComponents::SetUIText(cell->Find("Count"), item->Num);
  }
}

// Adds or removes one item and returns its new count. For an item with Num 3, four additions
// return 1, 2, 3 and 3. Entries are matched by bag Index, so two stacks of the same item are
// counted apart.
int32_t SkillLevelUpUI::ChangeRepair(bool add, const ItemPtr& item) {
  YARV_HOTFIX("SkillLevelUpUI.ChangeRepair", this, add, item);
  if (!item) return 0;
  auto it = std::find_if(mRepair.begin(), mRepair.end(), [&](const Repair& r) { return r.key() == item->Index; });
  int32_t result = 0;
  if (add) {
    if (it != mRepair.end()) {
      if (it->value() < item->Num) it->set_value(it->value() + 1);
      result = it->value();
    } else if (item->Num > 0) {
      Repair r;
      r.set_key(item->Index);
      r.set_value(1);
      mRepair.push_back(r);
      result = 1;
    }
  } else if (it != mRepair.end() && it->value() > 0) {
    it->set_value(it->value() - 1);
    result = it->value();
    // An entry that falls to 0 is erased, so an empty mRepair means that nothing is chosen;
    // LevelUp relies on this.
    if (result == 0) mRepair.erase(it);
  }
  // Runs after the list has changed, because ShowProgress adds up the chosen items anew.
  ShowProgress(0, add);
  return result;
}

void SkillLevelUpUI::SetBars(float value, bool add) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.SetBars", this, value, add);
  if (engine::Transform* bar = mRightProgress.get()) UIComponents::SetDynamicProgressBar(bar, value, add);
  if (engine::Transform* bar = mRightScrollbar.get()) UIComponents::SetScrollBarValue(bar, std::clamp(value, 0.0f, 1.0f));
}

// Plays the upgrade through without changing the card. With needs of 100, 150 and 200, 30 stored
// and 250 chosen, the total of 280 pays 100 and then 150, leaving "30/200" and a bar at 0.15, with
// the level two steps up shown as next.
void SkillLevelUpUI::ShowProgress(int32_t baseExp, bool add) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.ShowProgress", this, baseExp, add);
  if (const auto card = Hero())
    for (const auto& info : card->SkillInfo)
      if (info.SkillID == mCurSkillID) {
        // The card's own record replaces the value passed in, which matters just when there is no
        // such record.
        baseExp = info.Exp;
        break;
      }
  const auto max = [&] {
    UIComponents::SetUIText(mRightProgressValue.get(), std::string(kMax));
    SetBars(1, add);
  };
  // A row with a Need not above 0, or whose next level is one already passed, ends the chain:
  // the level before it is the highest reachable.
  std::set<int32_t> seen{mCurSkillID};
  const auto usable = [&](const DataBase::skillupgrade::Row& r, int32_t id) {
    // A missing row is the normal end of the chain, so it is not logged, unlike the two cases
    // below.
    if (!r) return false;
    if (NeedOf(*r) <= 0) {
      LogBadNeed(id, r->Need, mCurSkillID);
      return false;
    }
    if (seen.count(r->LevelUpAfter)) {
      LogLoop(id, mCurSkillID);
      return false;
    }
    return true;
  };
  auto row = UpgradeRow(mCurSkillID);
  Show(mRightSkillNextLevelNode.get(), false);
  if (!usable(row, mCurSkillID)) {
    max();
    return;
  }
  int32_t need = NeedOf(*row);
  int64_t total = static_cast<int64_t>(ChosenExp()) + baseExp;
  // Meeting the need exactly already moves up: 100 of 100 shows the next level with 0 towards its
  // own need.
  while (total >= need) {
    const int32_t next = row->LevelUpAfter;
    seen.insert(next);
    // Subtracts the need of the level being left, so it must come before row and need move on to
    // the next one.
    total -= need;
    Show(mRightSkillNextLevelNode.get(), true);
    UIComponents::SetUIText(mRightSkillNextLevel.get(), DataBase::CombineSkillConfig(next).level);
    // Replaces the text that ShowSkillInfo wrote, which is why callers run ShowSkillInfo first.
    UIComponents::SetUIText(mRightSkillDes.get(), UIComponents::GetSkillDesc(next));
    row = UpgradeRow(next);
    if (!usable(row, next)) {
      max();
      return;
    }
    need = NeedOf(*row);
  }
  UIComponents::SetUIText(mRightProgressValue.get(), std::to_string(total) + "/" + std::to_string(need));
  SetBars(static_cast<float>(static_cast<double>(total) / need), add);
}

// Adds up the needs from the current level to the end of the chain: 100 and then 150 give 250. It
// stops at the same rows as ShowProgress, and a row that ends the chain adds nothing, so both
// agree on the highest level.
int32_t SkillLevelUpUI::GetCurSkillTotalNeedExp() {
  YARV_HOTFIX("SkillLevelUpUI.GetCurSkillTotalNeedExp", this);
  int64_t sum = 0;
  std::set<int32_t> seen{mCurSkillID};
  for (int32_t id = mCurSkillID; const auto row = UpgradeRow(id); id = row->LevelUpAfter) {
    const int32_t need = NeedOf(*row);
    if (need <= 0) {
      LogBadNeed(id, row->Need, mCurSkillID);
      break;
    }
    if (!seen.insert(row->LevelUpAfter).second) {
      LogLoop(id, mCurSkillID);
      break;
    }
    sum += need;
  }
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

bool SkillLevelUpUI::IsProgressFull() {
  YARV_HOTFIX("SkillLevelUpUI.IsProgressFull", this);
  // Both sides are widened to 64 bits, as the stored and chosen experience together can exceed 32.
  // The comparison is strict: with 250 needed, 250 does not yet count as full and 251 does.
  return static_cast<int64_t>(GetCurSkillTotalNeedExp()) < static_cast<int64_t>(SkillExp()) + ChosenExp();
}

void SkillLevelUpUI::LevelUp(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.LevelUp", this, go, param);
  if (mRepair.empty()) {
    Toast(UIComponents::GetDescription(kNothingChosenText));
    return;
  }
  const auto card = Hero();
  if (!card) {
    LogUtils::LogError(kTag, Format("no owned hero {0}; nothing is sent", mCurCardID));
    return;
  }
  // Notes the power before the request goes out; SetNewPower follows when the result arrives, so
  // the order of the two matters.
  UIComponents::SetOldPower();
  // The hero is sent by Index, and the choice as bag indexes with counts. mRepair is left as it is
  // until OnSkillUpgrade clears it.
  if (EventCenter* bus = EventCenter::Instance())
    bus->SendNotify(EEventKey::UpgradeSkill, {Value(card->Index), Value(mCurSkillID), Value::Boxed(mRepair), Value(mCurIndex)});
}

void SkillLevelUpUI::OnSkillUpgrade(Values values) {
  YARV_HOTFIX_VOID("SkillLevelUpUI.OnSkillUpgrade", this, values);
  const auto index = values.size() > 2 ? ValueCast<int32_t>(values[0]) : std::nullopt;
  const auto skill = index ? ValueCast<int32_t>(values[1]) : std::nullopt;
  // Each value is read only if the one before it was valid, so the single test on exp covers all
  // three.
  const auto exp = skill ? ValueCast<int32_t>(values[2]) : std::nullopt;
  if (!exp) {
    LogUtils::LogError(kTag, "an upgrade result without hero index, skill id and experience");
    return;
  }
  UIComponents::SetNewPower();
  // The old id is needed below to find the skill's place in the hero's list and in mToggleIndex,
  // once mCurSkillID holds the new one.
  const int32_t old = mCurSkillID;
  mCurSkillID = *skill;
  auto* cards = ClientCardsData::Instance();
  if (const auto card = cards ? cards->GetCardByIndex(*index) : nullptr) {
    auto rec = std::find_if(card->SkillInfo.begin(), card->SkillInfo.end(),
                            [&](const Card::CardSkillInfo& i) { return i.SkillID == *skill; });
    if (rec != card->SkillInfo.end()) {
      rec->Exp = *exp;
    } else {
      // A new level has its own skill id. If 1001 becomes 1002, a record for 1002 is added and
      // 1002 takes the place of 1001 in Skills, so the position is kept.
      card->SkillInfo.emplace_back(*skill, *exp);
      std::replace(card->Skills.begin(), card->Skills.end(), old, *skill);
    }
  } else {
    LogUtils::LogError(kTag, Format("no owned hero at index {0} for the upgrade result", *index));
  }
  // Map keys cannot be changed in place, so the map is built anew: the upgraded skill gets its new
  // id and the toggle positions stay the same.
  std::map<int32_t, int32_t> moved;
  for (const auto& [id, pos] : mToggleIndex) moved[id == old ? *skill : id] = pos;
  mToggleIndex = std::move(moved);
  // Cleared before ShowProgress, or the materials just used would be counted on top of the new
  // experience.
  mRepair.clear();
  if (engine::Transform* effect = mRightSkillEffect.get()) UIComponents::playParticleEffect(effect);
  ShowSkillInfo();
  ShowProgress(*exp, true);
  InsMaterialList();
  if (engine::Transform* list = mRightList.get()) UIComponents::AddParticleMaskToObj(list, false);
  Toast(UIComponents::GetDescription(kSuccessText));
  // Reads the hero's Skills again, so it has to follow the card update above for the cells to
  // carry the new skill id.
  InsSkillList();
}

}  // namespace yarv
