/*
 * Draws the hero screen's skill tab as titled groups of foldable skill items taken from two object
 * pools, together with the tip panel that describes one skill. The tab empties its list into the
 * pools and refills it from the shown hero, giving each item the hero, the skill id and the tab's
 * image helper. Items and tip panel never call each other: they talk through bus messages for
 * opening, closing and folding the others. An upgrade press notes the old power and sends a
 * request; the success event lets the tab ask for the hero again, and the refresh that follows
 * settles the new power. Pooled objects carry state from their last use, so each fill has to reset
 * what it draws.
 */
#include "panels/herodev/RoleUISkill.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "session/Reward.h"
#include "session/TimeInvokeManager.h"
#include "tables/SkillTables.h"
#include "ui/UIComponents.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(RoleSkillItem);
YARV_REGISTER_TYPE(RoleSkillTip);
YARV_REGISTER_TYPE(RoleUISkill);

namespace {

constexpr std::string_view kSkillTag = "RoleUISkill";

// Guards against both a null pointer and an object that was destroyed while something still points
// to it.
bool Alive(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// A missing or destroyed target is skipped, so callers can pass the result of a failed lookup
// directly.
void SetShown(engine::Transform* t, bool on) {
  if (Alive(t)) t->Object()->SetActive(on);
}

// Reads the object's own active flag, not its parents'. A fold-out inside a hidden tab therefore
// still counts as shown.
bool Shown(const engine::Transform* t) { return Alive(t) && t->Object()->ActiveSelf(); }

void Send(EEventKey key, std::initializer_list<Value> args) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, args);
}

// Asked before unregistering, because during shutdown the bus may be gone before the objects that
// listen to it.
bool BusUp() { return EventCenter::Inited() && !EventCenter::Destroyed(); }

// Null stands both for a table that is not loaded and for a skill without a row; callers treat the
// two alike, as a skill that cannot be upgraded.
DataBase::skillupgrade::Row UpgradeRow(int32_t skill) {
  auto* table = DataBase::skillupgrade::Instance();
  const auto* rows = table ? table->m_cachedDataTable.get() : nullptr;
  if (!rows) return nullptr;
  const auto it = rows->find(skill);
  return it == rows->end() ? nullptr : it->second;
}

bool IsExskill(int32_t skill) {
  auto* table = DataBase::Exskill::Instance();
  const auto* rows = table ? table->m_cachedDataTable.get() : nullptr;
  return rows && rows->count(skill) > 0;
}

// An integer from a value that is a number or a decimal text; none otherwise.
std::optional<int32_t> IntOf(const Value& v) {
  if (auto i = v.Get<int32_t>()) return i;
  if (auto s = v.Get<std::string>()) {
    int32_t out = 0;
    const auto r = InvariantFromChars(s->data(), s->data() + s->size(), out);
    // The whole text has to be consumed: "12" gives 12, while "12a" and the empty text give none.
    if (!s->empty() && r.ec == std::errc() && r.ptr == s->data() + s->size()) return out;
  }
  return std::nullopt;
}

// Empty pieces are kept: "1,2;" cut at ';' gives "1,2" and "", and an empty text gives one empty
// piece. NeedEntries therefore logs a trailing separator as a bad entry.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

// The "item,count" entries of a Need text. A Need of one whole number is the experience form
// that the skill level-up panel reads: it names no materials.
std::vector<std::pair<int32_t, int32_t>> NeedEntries(int32_t skill, const std::string& need) {
  std::vector<std::pair<int32_t, int32_t>> out;
  // Tested before splitting, since a lone number such as "500" would otherwise be reported as a
  // malformed entry.
  if (IntOf(Value(need))) return out;
  for (const std::string& entry : Split(need, ';')) {
    const auto parts = Split(entry, ',');
    const auto id = parts.size() == 2 ? IntOf(Value(parts[0])) : std::nullopt;
    const auto count = parts.size() == 2 ? IntOf(Value(parts[1])) : std::nullopt;
    if (!id || !count) {
      LogUtils::LogError(kSkillTag, Format("skillupgrade {0}: Need entry \"{1}\" is not an item id and a count", skill, entry));
      // A bad entry keeps its place as item 0 with count 0, so the number and order of the
      // material cells still follow the table text.
      out.emplace_back(0, 0);
      continue;
    }
    out.emplace_back(*id, *count);
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// RoleSkillItem

engine::Transform* RoleSkillItem::Under(std::string_view path) const {
  YARV_HOTFIX("RoleSkillItem.Under", this, path);
  engine::Transform* root = const_cast<RoleSkillItem*>(this)->GetTransform();
  return Alive(root) ? root->Find(path) : nullptr;
}

// The handlers stay registered from creation to destruction, so the item also hears bus messages
// while it rests in the pool. The handlers themselves decide by skill id and fold state whether a
// message concerns it.
void RoleSkillItem::OnCreate() {
  YARV_HOTFIX_VOID("RoleSkillItem.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  CacheComponent();
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::OnCardSkillCloseOther, EventCenter::EventHandler::Bind<&RoleSkillItem::CloseOther>(this));
    bus->Register(EEventKey::OnSkillUpgrade, EventCenter::EventHandler::Bind<&RoleSkillItem::OnUpgradeSkill>(this));
    m_registered = true;
  }
}

// Everything that could call back into this object is taken away before the base class finishes:
// the bus handlers, the timer that clears the effects and the running arrow tween. A new callback
// source needs its counterpart here.
void RoleSkillItem::OnDestroyed() {
  YARV_HOTFIX_VOID("RoleSkillItem.OnDestroyed", this);
  if (m_registered && BusUp()) {
    EventCenter* bus = EventCenter::Instance();
    bus->UnRegister(EEventKey::OnCardSkillCloseOther, EventCenter::EventHandler::Bind<&RoleSkillItem::CloseOther>(this));
    bus->UnRegister(EEventKey::OnSkillUpgrade, EventCenter::EventHandler::Bind<&RoleSkillItem::OnUpgradeSkill>(this));
  }
  m_registered = false;
  if (YarvGame::TimeInvokeManager::Inited())
    YarvGame::TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&RoleSkillItem::ClearEffects>(this));
  if (Alive(showDetail.get())) engine::TweenRunner::Of(engine::Engine::Current()).Kill(showDetail.get());
  GameMonoBehaviour::OnDestroyed();
}

void RoleSkillItem::CacheComponent() {
  YARV_HOTFIX_VOID("RoleSkillItem.CacheComponent", this);
  // Both OnCreate and SetSkillItemInfo come here, so the lookups are done by whichever runs first
  // and the later call returns at once.
  if (m_cached) return;
  m_cached = true;
  const auto ref = [this](std::string_view path) { return engine::Ref<engine::Transform>(Under(path)); };
  icon = ref("baseInfo/icon");
  name = ref("baseInfo/name");
  level = ref("baseInfo/level/level");
  levelShow = ref("baseInfo/levelShow");
  levelShowItem = ref("baseInfo/levelShow/item");
  lockInfo = ref("baseInfo/lock");
  showDetail = ref("baseInfo/showDetail");
  btn = ref("baseInfo/btn");
  detailInfo = ref("detailInfo");
  levelUpBtn = ref("detailInfo/levelUp");
  content = ref("detailInfo/Scroll View/Viewport/Content");
  item = ref("detailInfo/Scroll View/Viewport/Content/material");
}

// Answers by the kind of skill given at fill time. It does not tell whether the hero has unlocked
// the skill; SetLevel asks the role manager for that.
bool RoleSkillItem::IsLockedSkill() const {
  YARV_HOTFIX("RoleSkillItem.IsLockedSkill", this);
  return type == SkillType::upgradeSkill || type == SkillType::upstarSkill;
}

bool RoleSkillItem::DetailOpen() const {
  YARV_HOTFIX("RoleSkillItem.DetailOpen", this);
  return Shown(detailInfo.get());
}

// Gives a new or reused item its whole content. The fields have to be stored first, because
// SetLevel and SetMaterial read the hero, the id, the kind and the helper from them. The helper is
// kept as a plain pointer, so its owner must outlive the item's use of it.
void RoleSkillItem::SetSkillItemInfo(std::shared_ptr<Card> card, int32_t skill, int32_t index, SkillType skilltype,
                                     UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("RoleSkillItem.SetSkillItemInfo", this, card, skill, index, static_cast<int32_t>(skilltype));
  CacheComponent();
  mCurCard = std::move(card);
  skillId = skill;
  skillIndex = index;
  type = skilltype;
  m_uiHelper = uiHelper;
  SetLevel();
  SetMaterial();
  if (engine::Transform* arrow = showDetail.get()) {
    // OpenDetail switches this button off, and an item may have gone back to the pool while open,
    // so it is switched on again here.
    if (auto* button = arrow->Object()->GetComponent<engine::Button>()) button->interactable = true;
    UIComponents::SetClickAfterClearClick(arrow, UIComponents::ClickCall::Bind<&RoleSkillItem::ShowOrHideDetail>(this),
                                          Value());
  }
  // Folded directly and not through CloseDetail, which would also send a message that closes the
  // tip panel on every refill.
  SetShown(detailInfo.get(), false);
  SetHeight(BaseSize);
}

// Changes only the height and keeps the width the layout gave the item.
void RoleSkillItem::SetHeight(int32_t height) {
  YARV_HOTFIX_VOID("RoleSkillItem.SetHeight", this, height);
  engine::Transform* self = GetTransform();
  auto* rect = Alive(self) ? self->Object()->GetComponent<engine::RectTransform>() : nullptr;
  if (rect) rect->SetSizeDelta({rect->sizeDelta.x, static_cast<float>(height)});
}

// Gives the main button one action, replacing the earlier one: asking for the tip, or folding the
// item in and out. SetLevel picks it by whether the skill can be raised from the fold-out.
void RoleSkillItem::BindMain(bool tips) {
  YARV_HOTFIX_VOID("RoleSkillItem.BindMain", this, tips);
  if (engine::Transform* main = btn.get()) {
    if (tips)
      UIComponents::SetClickAfterClearClick(main, UIComponents::ClickCall::Bind<&RoleSkillItem::ShowTips>(this), Value());
    else
      UIComponents::SetClickAfterClearClick(main, UIComponents::ClickCall::Bind<&RoleSkillItem::ShowOrHideDetail>(this),
                                            Value());
  }
}

// Draws name, icon, level and pips, then chooses among three states: can still rise, at its
// highest level, or locked. The state decides which buttons show and what the main button does. It
// reads everything from the current skillId, so it can be run again after the id changes.
void RoleSkillItem::SetLevel() {
  YARV_HOTFIX_VOID("RoleSkillItem.SetLevel", this);
  const DataBase::CombineSkillConfig view(skillId);
  UIComponents::SetUIText(level.get(), view.level);
  if (m_uiHelper && Alive(icon.get())) m_uiHelper->SetImageByName(icon.get(), view.icon);
  UIComponents::SetUIText(name.get(), view.name);
  SetShown(btn.get(), true);
  // A reused item may have been greyed for a locked skill, so the colours are restored before the
  // state is known; the locked branch greys it again.
  if (engine::Transform* self = GetTransform(); Alive(self)) UIComponents::RecorverImageFromGray(self);

  auto* calc = ClientRoleSyatemManeger::Instance();
  // Name, icon and level are drawn by now, but pips and lock state depend on the hero, so the
  // drawing stops here.
  if (!mCurCard || !calc) {
    LogUtils::LogError(kSkillTag, Format("skill {0} drawn without a hero", skillId));
    return;
  }
  if (calc->IsSkillUnlocked(*mCurCard, skillId)) {
    SetShown(levelShow.get(), true);
    SetShown(lockInfo.get(), false);
    SetShown(showDetail.get(), true);
    SetShown(levelUpBtn.get(), true);
    const int32_t quality = mCurCard->Quality;
    const auto maxAt = [&](int32_t star) { return calc->GetSkillMaxLevel(skillId, quality, star); };
    // A pip stands for one level above the first, hence the minus one: a highest level of 5 gives
    // 4 pips. t is the count at star 9, n the count at the hero's present star.
    const int32_t t = maxAt(9) - 1;
    const int32_t n = maxAt(mCurCard->Star) - 1;
    int32_t pips = std::max(t, n);
    const bool ex = IsExskill(skillId);
    // For these skills the table's own highest level can lengthen the row: with 5 there and pips
    // at 2, the row becomes 4 long. lockStart below still comes from t and n, so the added pips
    // carry the lock.
    if (ex) pips = std::max(DataBase::Exskill::Instance()->GetMaxLevel(skillId), pips) - 1;
    const int32_t lockStart = std::min(t, n);
    // Worked example: highest levels of 2 at star 1, 3 at the present star and 5 at star 9 give
    // addStart 1, lockStart 2 and 4 pips. At skill level 2, pip 0 is lit, pips 1 to 3 show
    // "itemAdd", and pips 2 and 3 show the lock.
    const int32_t addStart = maxAt(1) - 1;
    const auto cells = UIComponents::CreateSpecifyItemToChild(levelShow.get(), levelShowItem.get(), pips, true);
    for (size_t i = 0; i < cells.size(); ++i) {
      const auto at = static_cast<int32_t>(i);
      SetShown(cells[i]->Find("image"), at < view.level - 1);
      SetShown(cells[i]->Find("itemAdd"), at >= addStart);
      SetShown(cells[i]->Find("lock"), at >= lockStart);
    }
    // The top level is pips + 1, as level 1 has no pip. With 4 pips, levels 1 to 4 take this
    // branch and level 5 falls through to the maximum text.
    if (view.level < pips + 1) {
      UIComponents::SetUIText(level.get(), view.level);
      if (ex) {
        SetShown(levelUpBtn.get(), false);
        SetShown(showDetail.get(), false);
        // No fold-out for this state: the main button asks for the tip like the other such states.
        BindMain(true);
        return;
      }
      // The id is bound into the click at this moment, so SetLevel has to run again after skillId
      // changes, or the button would still send the former id.
      if (engine::Transform* up = levelUpBtn.get())
        UIComponents::SetClickAfterClearClick(up, UIComponents::ClickCall::Bind<&RoleSkillItem::SkillLevelUp>(this),
                                              Value(skillId));
      BindMain(false);
      return;
    }
    UIComponents::SetUIText(level.get(), std::string(kMax));
    SetShown(levelUpBtn.get(), false);
    SetShown(showDetail.get(), false);
  } else {
    // The lock line states what the hero lacks, which depends on the kind of skill as well as on
    // its id. Pips and arrow are hidden, as a locked skill has no fold-out.
    UIComponents::SetUIText(lockInfo.get(), calc->GetSkillUnlockCondition(*mCurCard, skillId, type));
    SetShown(lockInfo.get(), true);
    SetShown(levelShow.get(), false);
    SetShown(showDetail.get(), false);
    if (engine::Transform* self = GetTransform(); Alive(self)) UIComponents::GrayAllChild(self);
  }
  // Reached by the highest-level and the locked state alike: neither can unfold, so a press asks
  // for the tip.
  BindMain(true);
}

// Fills the cost cells of the fold-out. Without an upgrade row the cells stay as they were, which
// is not seen, because ShowOrHideDetail refuses to open the fold-out for such a skill. A Need in
// the experience form gives zero cells.
void RoleSkillItem::SetMaterial() {
  YARV_HOTFIX_VOID("RoleSkillItem.SetMaterial", this);
  const auto row = UpgradeRow(skillId);
  if (!row) return;
  const auto entries = NeedEntries(skillId, row->Need);
  const auto cells = UIComponents::CreateSpecifyItemToChild(content.get(), item.get(),
                                                            static_cast<int32_t>(entries.size()), true);
  for (size_t i = 0; i < cells.size() && i < entries.size(); ++i) {
    const auto [id, count] = entries[i];
    const Reward reward(id, 0);
    if (engine::Transform* cell = cells[i]->Find("CommonRewardItem"))
      UIComponents::SetCommonRewardItem(cell, GetTransform(), reward, false, "item", 1, &RoleUI::DefaultSetRewardsCallBack,
                                        true);
    const int32_t owned = UIComponents::GetPlayerMaterialNum(id, false);
    // Owned 3 of 5 shows a red 3 followed by "/5"; owned 5 of 5 shows plain "5/5", since having
    // exactly enough is sufficient.
    const std::string shown = owned < count ? "<color=#DF2F2FFF>" + std::to_string(owned) + "</color>/" + std::to_string(count)
                                            : std::to_string(owned) + "/" + std::to_string(count);
    UIComponents::SetUIText(cells[i]->Find("Text"), shown);
  }
}

// Toggles the fold-out. A skill without an upgrade row gets only its tip. HideDetailFlag blocks
// opening but not closing, so an item that is already open can still be folded. When opening, the
// other items are told to fold before this one asks for its tip.
void RoleSkillItem::ShowOrHideDetail(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("RoleSkillItem.ShowOrHideDetail", this, go, param);
  if (!UpgradeRow(skillId)) {
    Send(EEventKey::ShowSkillTips, {Value(skillId), Value(true)});
    return;
  }
  const bool open = DetailOpen();
  if (!open && HideDetailFlag) return;
  if (!open) Send(EEventKey::OnCardSkillCloseOther, {Value(skillId)});
  engine::Transform* arrow = showDetail.get();
  if (!Alive(arrow)) {
    open ? CloseDetail() : OpenDetail();
    return;
  }
  // The zero-length rotate runs the change on its completion (the next tween step).
  engine::Ref<RoleSkillItem> self(this);
  // Whether to open or close is settled at the click and carried into the callback. The callback
  // holds a checked reference, because the item may be destroyed before the tween completes.
  engine::DOLocalRotate(arrow, {0, 0, 0}, 0)->OnComplete([self, open] {
    if (RoleSkillItem* item = self.get()) open ? item->CloseDetail() : item->OpenDetail();
  });
}

// Unfolds the item and requests its tip. The arrow's button is disabled while open, so folding
// back goes through the main button, another item's opening or an upgrade event.
void RoleSkillItem::OpenDetail() {
  YARV_HOTFIX_VOID("RoleSkillItem.OpenDetail", this);
  if (engine::Transform* arrow = showDetail.get())
    if (auto* button = arrow->Object()->GetComponent<engine::Button>()) button->interactable = false;
  SetShown(detailInfo.get(), true);
  SetHeight(AllShowSize);
  Send(EEventKey::ShowSkillTips, {Value(skillId), Value(true)});
  // Once the request before it has drawn this skill, RoleSkillTip returns early here because the
  // id already matches.
  Send(EEventKey::UpdateSkillTips, {Value(skillId), Value(true)});
}

// The reverse of OpenDetail. The false in the message is what closes the tip; the -1 only fills
// the place of the id, which the receiver needs to be a readable integer.
void RoleSkillItem::CloseDetail() {
  YARV_HOTFIX_VOID("RoleSkillItem.CloseDetail", this);
  if (engine::Transform* arrow = showDetail.get())
    if (auto* button = arrow->Object()->GetComponent<engine::Button>()) button->interactable = true;
  SetShown(detailInfo.get(), false);
  SetHeight(BaseSize);
  Send(EEventKey::ShowSkillTips, {Value(-1), Value(false)});
}

// The opening item receives its own message too, and the id comparison keeps it from folding
// itself. An arrow tween still pending on this item is killed first, otherwise its callback would
// run CloseDetail a second time and shut the tip that the other item has just opened.
void RoleSkillItem::CloseOther(Values values) {
  YARV_HOTFIX_VOID("RoleSkillItem.CloseOther", this, values);
  const auto id = values.empty() ? std::nullopt : IntOf(values[0]);
  if (!id || *id == skillId || !DetailOpen()) return;
  // Closed at once, so the opening item's tip requests come after this one's close.
  if (Alive(showDetail.get())) engine::TweenRunner::Of(engine::Engine::Current()).Kill(showDetail.get());
  CloseDetail();
}

// Asks for the upgrade with [hero Index, skill id] and changes nothing on the item itself. The old
// power has to be noted before sending, as the tab sets the new one against it when the refreshed
// hero arrives. No cost is checked here.
void RoleSkillItem::SkillLevelUp(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("RoleSkillItem.SkillLevelUp", this, go, param);
  if (!mCurCard) return;
  UIComponents::SetOldPower();
  Send(EEventKey::UpgradeSkill, {Value(mCurCard->Index), Value(IntOf(param).value_or(skillId))});
}

void RoleSkillItem::ShowTips(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("RoleSkillItem.ShowTips", this, go, param);
  Send(EEventKey::ShowSkillTips, {Value(skillId), Value(true)});
}

// The second value names the skill that was upgraded. The item reacts only if it already holds the
// id that this skill turns into: with 101 leading to 102, a report of 101 concerns an item at 102.
// ShowOrHideDetail is a toggle, so an open item folds and a closed one unfolds.
void RoleSkillItem::OnUpgradeSkill(Values values) {
  YARV_HOTFIX_VOID("RoleSkillItem.OnUpgradeSkill", this, values);
  const auto reported = values.size() > 1 ? IntOf(values[1]) : std::nullopt;
  const auto row = reported ? UpgradeRow(*reported) : nullptr;
  if (!row || row->LevelUpAfter != skillId || HideDetailFlag) return;
  ShowOrHideDetail(nullptr, Value());
  PlayerLevelEffect();
}

// Moves the item on to the next level's id in place, without a refill from the tab. Other ids and
// skills without an upgrade row leave it unchanged.
void RoleSkillItem::UpdateInfo(Values values) {
  YARV_HOTFIX_VOID("RoleSkillItem.UpdateInfo", this, values);
  const auto id = values.empty() ? std::nullopt : IntOf(values[0]);
  if (!id || *id != skillId) return;
  const auto row = UpgradeRow(skillId);
  if (!row) return;
  // Has to come before SetLevel, which draws from this id and binds it into the level-up button.
  skillId = row->LevelUpAfter;
  SetLevel();
}

// Plays one effect on the icon and one on the last lit pip, then has a timer remove both. The
// effects need a canvas, looked for from the item upwards; without one nothing is played.
void RoleSkillItem::PlayerLevelEffect() {
  YARV_HOTFIX_VOID("RoleSkillItem.PlayerLevelEffect", this);
  engine::Transform* canvas = GetTransform();
  while (Alive(canvas) && !canvas->Object()->GetComponent<engine::Canvas>()) canvas = canvas->Parent();
  if (!Alive(canvas)) return;
  mEffectParents.clear();
  if (engine::Transform* parent = Under("baseInfo/icon/effect")) {
    DynamicEffect::LoadEffectToChild(canvas, parent, std::string(kIconEffect), true, true, 3);
    mEffectParents.emplace_back(parent);
  }
  // The last match wins. At level 3 pips 0 and 1 are lit, so the effect lands on pip 1, the one
  // gained last. Hidden cells of the row are passed over.
  engine::Transform* lastLit = nullptr;
  if (engine::Transform* row = levelShow.get())
    for (size_t i = 0; i < row->ChildCount(); ++i)
      if (engine::Transform* pip = row->Child(i); Shown(pip) && Shown(pip->Find("image"))) lastLit = pip;
  if (engine::Transform* parent = lastLit ? lastLit->Find("effect") : nullptr) {
    DynamicEffect::LoadEffectToChild(canvas, parent, std::string(kPipEffect), true, true, 3);
    mEffectParents.emplace_back(parent);
  }
  if (auto* timers = YarvGame::TimeInvokeManager::Instance()) {
    const auto clear = engine::Delegate<>::Bind<&RoleSkillItem::ClearEffects>(this);
    // Removed before being added, so a second upgrade within the effect time restarts the wait and
    // the earlier timer cannot cut the new effect short.
    timers->UnRegInvokeEvent(clear);
    timers->RegInvokeEvent(clear, kEffectTime);
  }
}

void RoleSkillItem::ClearEffects() {
  YARV_HOTFIX_VOID("RoleSkillItem.ClearEffects", this);
  // The parents are held as checked references, since pips can be destroyed while the timer runs;
  // those are skipped.
  for (const auto& parent : mEffectParents)
    if (engine::Transform* p = parent.get()) UIComponents::ClearAllChild(p);
  mEffectParents.clear();
}

// ---------------------------------------------------------------------------------------------
// RoleSkillTip

engine::Transform* RoleSkillTip::Under(std::string_view path) const {
  YARV_HOTFIX("RoleSkillTip.Under", this, path);
  engine::Transform* root = const_cast<RoleSkillTip*>(this)->GetTransform();
  return Alive(root) ? root->Find(path) : nullptr;
}

// Listens for tip requests from creation on, whichever item sends them. Requests that arrive while
// the panel is not active in the hierarchy are dropped, not kept for later.
void RoleSkillTip::OnCreate() {
  YARV_HOTFIX_VOID("RoleSkillTip.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::ShowSkillTips, EventCenter::EventHandler::Bind<&RoleSkillTip::ShowSkillTipsEvent>(this));
    bus->Register(EEventKey::UpdateSkillTips, EventCenter::EventHandler::Bind<&RoleSkillTip::UpdateSkillTips>(this));
    m_registered = true;
  }
  if (engine::Transform* close = Under("skillTip/close"))
    UIComponents::SetClickAfterClearClick(close, UIComponents::ClickCall::Bind<&RoleSkillTip::OnClose>(this), Value());
}

void RoleSkillTip::OnDestroyed() {
  YARV_HOTFIX_VOID("RoleSkillTip.OnDestroyed", this);
  if (m_registered && BusUp()) {
    EventCenter* bus = EventCenter::Instance();
    bus->UnRegister(EEventKey::ShowSkillTips, EventCenter::EventHandler::Bind<&RoleSkillTip::ShowSkillTipsEvent>(this));
    bus->UnRegister(EEventKey::UpdateSkillTips, EventCenter::EventHandler::Bind<&RoleSkillTip::UpdateSkillTips>(this));
  }
  m_registered = false;
  // The tip loads its icons through a helper of its own, so it releases them itself; the items use
  // the tab's helper.
  m_uiHelper.UnloadImages();
  GameMonoBehaviour::OnDestroyed();
}

// Expects [skill id, show]. A second value that is not a bool counts as false and closes the tip.
// The id has to be readable even for closing, which is why the items send -1 there.
void RoleSkillTip::ShowSkillTipsEvent(Values values) {
  YARV_HOTFIX_VOID("RoleSkillTip.ShowSkillTipsEvent", this, values);
  engine::Transform* self = GetTransform();
  if (!Alive(self) || !self->Object()->ActiveInHierarchy() || values.size() < 2) return;
  const auto id = IntOf(values[0]);
  if (!id) {
    LogUtils::LogError(kSkillTag, "a skill tip request without a skill id");
    return;
  }
  ShowSkillTips(*id, values[1].Get<bool>().value_or(false));
}

// Takes only the id and always means show. The check for an active panel is left to ShowSkillTips.
void RoleSkillTip::UpdateSkillTips(Values values) {
  YARV_HOTFIX_VOID("RoleSkillTip.UpdateSkillTips", this, values);
  if (const auto id = values.empty() ? std::nullopt : IntOf(values[0])) ShowSkillTips(*id, true);
}

void RoleSkillTip::ShowSkillTips(int32_t id, bool show) {
  YARV_HOTFIX_VOID("RoleSkillTip.ShowSkillTips", this, id, show);
  engine::Transform* self = GetTransform();
  if (!Alive(self) || !self->Object()->ActiveInHierarchy()) return;
  // Handled before the ids are compared, so a close request works whatever id it carries.
  if (!show) {
    Close();
    return;
  }
  // A skill already on display is not drawn again. Close resets the id to -1, which lets the same
  // skill be opened again afterwards.
  if (id == skillID) return;
  skillID = id;
  Fill();
}

// Writes the skill in skillID to the panel, so the id must be set before the call. Both
// descriptions get their height set after their text, with kMinDescHeight passed along.
void RoleSkillTip::Fill() {
  YARV_HOTFIX_VOID("RoleSkillTip.Fill", this);
  const DataBase::CombineSkillConfig view(skillID);
  UIComponents::SetUIText(Under("skillTip/name"), view.name);
  UIComponents::SetUIText(Under("skillTip/lv"), "Lv. " + std::to_string(view.level));
  engine::Transform* des = Under("skillTip/Scroll View/Viewport/Content/desc");
  UIComponents::SetUIText(des, UIComponents::GetSkillDesc(skillID));
  if (engine::Transform* icon = Under("skillTip/icon")) m_uiHelper.SetImageByName(icon, view.icon);
  SetShown(Under("skillTip"), true);
  if (des) UIComponents::SetUITextPerfectHeight(des, kMinDescHeight);
  if (engine::Transform* next = Under("skillTip/Scroll View/Viewport/Content/descNextLevel")) {
    // A next id of 0 means there is no further level, and the maximum text takes the place of a
    // description.
    UIComponents::SetUIText(next, view.nextLevelId == 0 ? std::string(kMaxLevel) : UIComponents::GetSkillDesc(view.nextLevelId));
    UIComponents::SetUITextPerfectHeight(next, kMinDescHeight);
  }
}

void RoleSkillTip::Close() {
  YARV_HOTFIX_VOID("RoleSkillTip.Close", this);
  skillID = -1;
  SetShown(Under("skillTip"), false);
}

// Closes only the tip. Nothing is sent on the bus, so the item that opened it stays unfolded.
void RoleSkillTip::OnClose(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("RoleSkillTip.OnClose", this, go, param);
  Close();
}

// ---------------------------------------------------------------------------------------------
// RoleUISkill

engine::Transform* RoleUISkill::Under(std::string_view path) const {
  YARV_HOTFIX("RoleUISkill.Under", this, path);
  engine::Transform* root = const_cast<RoleUISkill*>(this)->GetTransform();
  return Alive(root) ? root->Find(path) : nullptr;
}

// The order matters: the base class takes the shared data, then the parts are looked up, and only
// then can the pools be built from them. A missing part is logged and the rest still runs; later
// calls skip what they cannot find.
void RoleUISkill::CacheCompnents(std::shared_ptr<RoleUIShareData> data) {
  YARV_HOTFIX_VOID("RoleUISkill.CacheCompnents", this, data);
  RoleUITab::CacheCompnents(std::move(data));
  const auto ref = [this](std::string_view path) { return engine::Ref<engine::Transform>(Under(path)); };
  mSkillContent = ref("Scroll View/Viewport/Content");
  mTitlePool = ref("[titlePool]");
  mTitleItem = ref("[titlePool]/title");
  mSkillPool = ref("[itemPool]");
  mSkillItem = ref("[itemPool]/skill");
  if (!mSkillContent || !mTitleItem || !mSkillItem)
    LogUtils::LogError(kSkillTag, "the tab lacks \"Scroll View/Viewport/Content\", \"[titlePool]/title\" or \"[itemPool]/skill\"");
  SetShown(mSkillItem.get(), false);
  InitPool();
}

void RoleUISkill::OpenWindow() { YARV_HOTFIX_VOID("RoleUISkill.OpenWindow", this); }

void RoleUISkill::CloseWindow() { YARV_HOTFIX_VOID("RoleUISkill.CloseWindow", this); }

void RoleUISkill::RegisterEvent() {
  YARV_HOTFIX_VOID("RoleUISkill.RegisterEvent", this);
  RoleUITab::RegisterEvent();
  if (EventCenter* bus = EventCenter::Instance())
    bus->Register(EEventKey::OnSkillUpgrade, EventCenter::EventHandler::Bind<&RoleUISkill::OnSkillUpgrade>(this));
}

void RoleUISkill::UnRegisterEvent() {
  YARV_HOTFIX_VOID("RoleUISkill.UnRegisterEvent", this);
  RoleUITab::UnRegisterEvent();
  if (BusUp())
    EventCenter::Instance()->UnRegister(EEventKey::OnSkillUpgrade,
                                        EventCenter::EventHandler::Bind<&RoleUISkill::OnSkillUpgrade>(this));
}

// Handles a successful upgrade without redrawing: it sets the flag that refreshSelf consumes and
// asks for fresh hero data. If the event carries no hero Index, the shown hero is used; with
// neither, nothing is asked for.
void RoleUISkill::OnSkillUpgrade(Values values) {
  YARV_HOTFIX_VOID("RoleUISkill.OnSkillUpgrade", this, values);
  mSkillLevelUpSuccess = true;
  UIComponents::PlayClickSound(kUpgradeSound);
  // The held hero still lists the old skill id: it is asked for again, and the hero cache's
  // EEventKey::OnCardRefresh then runs the screen's refresh and the tab's refill.
  const auto index = values.empty() ? std::nullopt : IntOf(values[0]);
  const std::shared_ptr<Card> shown = mShareData ? mShareData->mCurCard : nullptr;
  if (!index && !shown) return;
  // The fallback is evaluated even when the event has an index, so the null test on the shown hero
  // is needed in both cases.
  if (EventCenter* bus = EventCenter::Instance())
    bus->SendNotify(EEventKey::RefreshCard, {Value(index.value_or(shown ? shown->Index : -1)), Value(1)});
}

// Refreshes also come for other reasons, so the new power is set only after an upgrade seen by
// this tab. The flag is cleared first, so one upgrade counts once. It completes the SetOldPower
// made in the item's SkillLevelUp.
void RoleUISkill::refreshSelf(Values value) {
  YARV_HOTFIX_VOID("RoleUISkill.refreshSelf", this, value);
  if (!mSkillLevelUpSuccess) return;
  mSkillLevelUpSuccess = false;
  UIComponents::SetNewPower();
}

void RoleUISkill::OnChangeHeroShow(std::shared_ptr<Card> card) {
  YARV_HOTFIX_VOID("RoleUISkill.OnChangeHeroShow", this, card);
  RoleUITab::OnChangeHeroShow(std::move(card));
}

// Rebuilds the list whether or not the hero changed, because an upgrade replaces skill ids on the
// same hero.
void RoleUISkill::Fill(bool isChangeRole) {
  YARV_HOTFIX_VOID("RoleUISkill.Fill", this, isChangeRole);
  SetSkillInfo();
}

// The pointer leads to the member list itself, so callers change the pool through it. An unknown
// name gives null.
std::vector<engine::Ref<engine::Transform>>* RoleUISkill::PoolOf(std::string_view pool) {
  YARV_HOTFIX("RoleUISkill.PoolOf", this, pool);
  if (pool == kTitlePool) return &_TitlePool;
  if (pool == kSkillPool) return &_SkillPool;
  return nullptr;
}

// The lists hold only objects that are free to hand out. They are emptied first, so a repeated
// call does not list the same object twice.
void RoleUISkill::InitPool() {
  YARV_HOTFIX_VOID("RoleUISkill.InitPool", this);
  _TitlePool.clear();
  _SkillPool.clear();
  for (auto* t : UIComponents::CreateSpecifyItemToChild(mTitlePool.get(), mTitleItem.get(), __OriginalTitlePoolSize, false))
    _TitlePool.emplace_back(t);
  for (auto* t : UIComponents::CreateSpecifyItemToChild(mSkillPool.get(), mSkillItem.get(), __OriginalSkillPoolSize, false))
    _SkillPool.emplace_back(t);
}

// Adds one more batch of the pool's starting size when GetOneItem runs out. If the parent or the
// template is gone, the pool stays as it is and the caller has to cope with an empty list.
void RoleUISkill::AddPoolSize(std::string_view pool) {
  YARV_HOTFIX_VOID("RoleUISkill.AddPoolSize", this, pool);
  auto* list = PoolOf(pool);
  const bool title = pool == kTitlePool;
  engine::Transform* parent = title ? mTitlePool.get() : mSkillPool.get();
  engine::Transform* templ = title ? mTitleItem.get() : mSkillItem.get();
  if (!list || !Alive(parent) || !Alive(templ)) {
    LogUtils::LogError(kSkillTag, Format("the pool \"{0}\" cannot grow", std::string(pool)));
    return;
  }
  const int32_t step = title ? __OriginalTitlePoolSize : __OriginalSkillPoolSize;
  // Counted before the new objects join the parent. With 1 child and an empty list the names end
  // in _1, _2 and so on, as the list grows by one each round. The template's name in front is what
  // ReturnToPool later sorts by.
  const auto before = static_cast<int32_t>(parent->ChildCount());
  for (auto* t : UIComponents::CreateSpecifyObjectToChild(parent, templ, step, false)) {
    // Named as the pool's first objects are: "{template}_{position}".
    t->Object()->SetName(templ->Object()->Name() + "_" + std::to_string(before + static_cast<int32_t>(list->size())));
    list->emplace_back(t);
  }
}

// Takes the object at the front, while ReturnToPool appends at the back. The object leaves the
// list while in use, so it must be given back through ReturnToPool to be used again. Null means
// that growing failed too.
engine::Transform* RoleUISkill::GetOneItem(std::string_view pool) {
  YARV_HOTFIX("RoleUISkill.GetOneItem", this, pool);
  auto* list = PoolOf(pool);
  if (!list) return nullptr;
  // Objects destroyed from outside are dropped.
  list->erase(std::remove_if(list->begin(), list->end(), [](const auto& r) { return !Alive(r.get()); }), list->end());
  if (list->empty()) AddPoolSize(pool);
  if (list->empty()) return nullptr;
  engine::Transform* t = list->front().get();
  // The pointer is copied out before this, as erasing destroys the reference it was read from.
  list->erase(list->begin());
  SetShown(t, true);
  return t;
}

void RoleUISkill::AddObjToContent(engine::Transform* obj) {
  YARV_HOTFIX_VOID("RoleUISkill.AddObjToContent", this, obj);
  if (!Alive(obj) || !Alive(mSkillContent.get())) return;
  obj->SetParent(mSkillContent.get(), false);
  obj->SetLocalScale({1, 1, 1});
  // New entries go to the end, so the order of the AddTitle and AddItem calls is the order on
  // screen.
  obj->SetAsLastSibling();
}

// Chooses the pool by the start of the object's name, so pooled objects must not be renamed. The
// list is not searched for duplicates: an object given back twice would later be handed out twice.
void RoleUISkill::ReturnToPool(engine::Transform* obj) {
  YARV_HOTFIX_VOID("RoleUISkill.ReturnToPool", this, obj);
  if (!Alive(obj)) return;
  const std::string& n = obj->Object()->Name();
  const bool skill = n.rfind(kSkillPool, 0) == 0;
  const bool title = !skill && n.rfind(kTitlePool, 0) == 0;
  if (!skill && !title) {
    LogUtils::LogError(kSkillTag, Format("\"{0}\" belongs to no pool; left in place", n));
    return;
  }
  (skill ? _SkillPool : _TitlePool).emplace_back(obj);
  engine::Transform* parent = skill ? mSkillPool.get() : mTitlePool.get();
  if (Alive(parent)) obj->SetParent(parent, false);
  SetShown(obj, false);
}

void RoleUISkill::AddTitle(std::string_view text) {
  YARV_HOTFIX_VOID("RoleUISkill.AddTitle", this, text);
  engine::Transform* t = GetOneItem(kTitlePool);
  if (!t) return;
  AddObjToContent(t);
  UIComponents::SetUIText(t, std::string(text));
}

// Places one skill at the end of the list and fills it. If the pool yields nothing, the skill is
// left out and the rest of the list goes on.
void RoleUISkill::AddItem(int32_t skill, RoleSkillItem::SkillType skillType,
                          const ClientRoleSyatemManeger::CardSkill& skills) {
  YARV_HOTFIX_VOID("RoleUISkill.AddItem", this, skill, static_cast<int32_t>(skillType));
  engine::Transform* t = GetOneItem(kSkillPool);
  if (!t) return;
  AddObjToContent(t);
  auto* item = t->Object()->GetComponent<RoleSkillItem>();
  // The component is added on the object's first use and stays with it in the pool, so later uses
  // find it and only refill it.
  if (!item) item = t->Object()->AddComponent<RoleSkillItem>();
  item->SetSkillItemInfo(mShareData ? mShareData->mCurCard : nullptr, skill, skills.GetSkillSlot(skill), skillType,
                         &m_uiHelper);
}

// Gives all shown entries back to the pools, then adds titles and skills group by group. Without a
// hero it returns before clearing, so the former list stays. The passive and unlock titles appear
// only if their group has a skill; the active title and skill are added without a test.
void RoleUISkill::SetSkillInfo() {
  YARV_HOTFIX_VOID("RoleUISkill.SetSkillInfo", this);
  const auto card = mShareData ? mShareData->mCurCard : nullptr;
  if (!card) return;
  const ClientRoleSyatemManeger::CardSkill skills(card->ID);
  // Runs from the last child to the first, because ReturnToPool moves the child to another parent
  // and the later ones would shift down; going forward would skip every second entry. Testing
  // before the decrement lets the unsigned index stop at 0 and copes with an empty list.
  if (engine::Transform* list = mSkillContent.get())
    for (size_t i = list->ChildCount(); i-- > 0;) ReturnToPool(list->Child(i));
  using Type = RoleSkillItem::SkillType;
  AddTitle(kActiveTitle);
  AddItem(skills.powerSkill, Type::activeSkill, skills);
  if (!skills.selfPassiveSkills.empty()) {
    AddTitle(kPassiveTitle);
    for (int32_t s : skills.selfPassiveSkills) AddItem(s, Type::passiveSkill, skills);
  }
  // Skills unlocked by upgrade and by star share one title, so either group alone is enough to
  // show it.
  if (!skills.upgradePassiveSkills.empty() || !skills.upstarPassiveSkills.empty()) {
    AddTitle(kUnlockTitle);
    for (int32_t s : skills.upgradePassiveSkills) AddItem(s, Type::upgradeSkill, skills);
    for (int32_t s : skills.upstarPassiveSkills) AddItem(s, Type::upstarSkill, skills);
  }
}

}  // namespace yarv
