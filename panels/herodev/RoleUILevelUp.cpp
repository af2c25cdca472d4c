/*
 * Shows a hero's level, experience, attributes and tags, and spends the player's experience pool
 * on levels. The two buttons lead to OnPressAddCardEXP, which grants one piece of a level, and
 * OnClickAutoAddCardEXP, which goes as far as pool and limits allow; both end in Send. A
 * successful reply sets mLevelUpSuccess and asks for the hero again, and refreshSelf and
 * SetLevelUpExp then use that flag for the effect and the moving bar. cacheCard carries the hero's
 * state from before an automatic grant to the summary. A delayed timer call writes the level
 * number, so it must be withdrawn when the tab closes or is destroyed.
 */
#include "panels/herodev/RoleUILevelUp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "assets/TemplateComponents.h"
#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "session/AttributeType.h"
#include "session/ClientPlayerData.h"
#include "session/TimeInvokeManager.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "ui/Message.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(RoleUILevelUp);

namespace {

constexpr std::string_view kLevelUpTag = "RoleUILevelUp";

// A node can be destroyed while a pointer to it is still held, so a null test alone is not enough.
bool Present(const engine::Transform* t) { return t && !t->IsDestroyed(); }

void Display(engine::Transform* t, bool on) {
  if (Present(t)) t->Object()->SetActive(on);
}

// Gives 0 without player data, which makes the level checks in both click handlers refuse a hero
// of level 0 or above, so nothing is sent before the data is there.
int32_t OwnLevel() {
  auto* players = ClientPlayerData::Instance();
  const auto player = players ? players->PlayerData() : nullptr;
  return player ? player->Level : 0;
}

// The pool is kept as a player attribute and read through the same call as a material count.
int32_t Pool() { return UIComponents::GetPlayerMaterialNum(static_cast<int32_t>(AttributeType::AT_ExpPool), false); }

// The cardlevelup row of a level; null without one.
DataBase::cardlevelup::Row LevelRow(int32_t level) {
  auto* table = DataBase::cardlevelup::Instance();
  const auto* rows = table ? table->m_cachedDataTable.get() : nullptr;
  if (!rows || level == std::numeric_limits<int32_t>::min()) return nullptr;
  const auto it = rows->find(level);
  return it == rows->end() ? nullptr : it->second;
}

// Null stands for "no further level", and the buttons and both displays rely on that. The test for
// the largest int32 comes first because adding 1 to it would overflow, which is undefined for
// signed numbers.
DataBase::cardlevelup::Row NextRow(const Card& card) {
  return card.Level == std::numeric_limits<int32_t>::max() ? nullptr : LevelRow(card.Level + 1);
}

// Accepts one whole int32 with blanks or tabs around it: " 12 " gives 12, while "12a", an empty
// text and a number out of range give nullopt.
std::optional<int32_t> ReadInt(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  int32_t v = 0;
  const auto r = InvariantFromChars(text.data(), text.data() + text.size(), v);
  // Parsing stops at the first character that does not fit, so the end pointer is compared as
  // well; without that "12a" would pass as 12.
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

void Toast(const std::string& text) { Message::Instance()->sendNotice(text); }

// Only sends the request. The hero changes after the reply, which arrives in
// onAddCardExpByExpPoolResult.
void Send(const Card& card, int32_t amount) {
  if (EventCenter* bus = EventCenter::Instance())
    bus->SendNotify(EEventKey::AddCardExpByExpPool, {Value(card.Index), Value(amount)});
}

// The base values a line shows: the attribute view when built, else the hero's own.
// The card's views outlive the call: the card holds them.
const Card& BaseOf(const Card& card) {
  const std::shared_ptr<Card> view = card.cardAtt();
  return view ? *view : card;
}

}  // namespace

// Values are held in hundredths of a percent. The shortest exact form is written, without padding
// zeros: 1250 gives "12.5%" and 1200 gives "12%".
std::string RoleUILevelUp::PercentText(int32_t value) {
  YARV_HOTFIX("RoleUILevelUp.PercentText", value);
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value) / 100.0);
  return std::string(buf, r.ptr) + "%";
}

// Returns the highest level the hero may reach at its current breakthrough, from the UnlockLevel
// of that row. A missing row and an unreadable number are both logged and give nullopt, on which
// the click handlers stop without a notice to the player.
std::optional<int32_t> RoleUILevelUp::BreakthroughCap(const Card& card) {
  YARV_HOTFIX_AS(std::optional<int32_t>, "RoleUILevelUp.BreakthroughCap", card.ID, card.UpgradeLevel);
  auto* table = DataBase::cardupgrade::Instance();
  const auto* rows = table ? table->m_cachedDataTable.get() : nullptr;
  const DataBase::cardupgrade::Row* row = nullptr;
  if (rows)
    if (auto byCard = rows->find(card.ID); byCard != rows->end())
      if (auto it = byCard->second.find(card.UpgradeLevel); it != byCard->second.end() && it->second) row = &it->second;
  if (!row) {
    LogUtils::LogError(kLevelUpTag, Format("no cardupgrade row for hero {0} at breakthrough {1}; it cannot level up", card.ID,
                                    card.UpgradeLevel));
    return std::nullopt;
  }
  const auto cap = ReadInt((*row)->UnlockLevel);
  if (!cap)
    LogUtils::LogError(kLevelUpTag, Format("cardupgrade {0}/{1}: UnlockLevel \"{2}\" is no integer; it cannot level up", card.ID,
                                    card.UpgradeLevel, (*row)->UnlockLevel));
  return cap;
}

engine::Transform* RoleUILevelUp::Under(std::string_view path) const {
  YARV_HOTFIX("RoleUILevelUp.Under", this, path);
  engine::Transform* root = const_cast<RoleUILevelUp*>(this)->GetTransform();
  return Present(root) ? root->Find(path) : nullptr;
}

// The static empty pointer lets the method return a reference even when there is no shared data;
// it has to outlive the call.
const std::shared_ptr<Card>& RoleUILevelUp::Hero() const {
  YARV_HOTFIX_AS(const std::shared_ptr<Card>&, "RoleUILevelUp.Hero", this);
  static const std::shared_ptr<Card> kNone;
  return mShareData ? mShareData->mCurCard : kNone;
}

void RoleUILevelUp::CacheCompnents(std::shared_ptr<RoleUIShareData> data) {
  YARV_HOTFIX_VOID("RoleUILevelUp.CacheCompnents", this, data);
  RoleUITab::CacheCompnents(std::move(data));
  // The nodes are looked up once, after the base class has received the data, and kept as
  // references. A path that is not found gives an empty reference, which the later code tests for.
  const auto ref = [this](std::string_view path) { return engine::Ref<engine::Transform>(Under(path)); };
  mBar = ref("exp/ProccessBar/Item");
  mCurLevel = ref("exp/curLevel");
  mExpText = ref("exp/ExpTex");
  mPoolText = ref("exp/des/Text");
  mLevelUp = ref("LevelUp");
  mAutoLevelUp = ref("AutoLevelUp");
  mDetailPanel = ref("DetailPanel");
  mAttributeItem = ref("DetailPanel/secondary/mask/content/AttributeItem");
  mBtnDetail = ref("btnDetial");
  mTagContent = ref("Tag/mask/content");
  mTagTemp = ref("Tag/mask/content/tagTemp");
  RoleUI* screen = mShareData ? mShareData->mRoleUI.get() : nullptr;
  engine::Transform* screenRoot = screen ? screen->GetTransform() : nullptr;
  // The effect lies outside this tab, on the left side of the screen, so it is searched from the
  // screen's root and not through Under.
  mLevelUpEffect = engine::Ref<engine::Transform>(Present(screenRoot) ? screenRoot->Find("logicNode/left/levelupEffect") : nullptr);
  Display(mDetailPanel.get(), false);
  Display(mLevelUpEffect.get(), false);
  // This node is the template for the secondary lines; it stays hidden and only its copies are
  // meant to show.
  Display(mAttributeItem.get(), false);
  if (!mBar || !mLevelUp || !mAutoLevelUp)
    LogUtils::LogError(kLevelUpTag, "the tab lacks \"exp/ProccessBar/Item\", \"LevelUp\" or \"AutoLevelUp\"");
  if (engine::Transform* detail = mBtnDetail.get())
    UIComponents::SetClickAfterClearClick(detail, UIComponents::ClickCall::Bind<&RoleUILevelUp::ShowDetail>(this), Value());
}

void RoleUILevelUp::OnDestroyed() {
  YARV_HOTFIX_VOID("RoleUILevelUp.OnDestroyed", this);
  // The timer holds a delegate bound to this object, so a call left pending would run on a
  // destroyed tab. The delegate must be bound to the same method and object as at registration to
  // be found.
  if (YarvGame::TimeInvokeManager::Inited())
    YarvGame::TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&RoleUILevelUp::DelayUpdateLevel>(this));
  m_uiHelper.UnloadImages();
  RoleUITab::OnDestroyed();
}

void RoleUILevelUp::RegisterEvent() {
  YARV_HOTFIX_VOID("RoleUILevelUp.RegisterEvent", this);
  RoleUITab::RegisterEvent();
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::OnAddCardExpByExpPoolResult,
                  EventCenter::EventHandler::Bind<&RoleUILevelUp::onAddCardExpByExpPoolResult>(this));
    bus->Register(EEventKey::OnPlayerDataGot, EventCenter::EventHandler::Bind<&RoleUILevelUp::onPlayerDataGot>(this));
  }
}

void RoleUILevelUp::UnRegisterEvent() {
  YARV_HOTFIX_VOID("RoleUILevelUp.UnRegisterEvent", this);
  RoleUITab::UnRegisterEvent();
  // Checked before Instance() so that a tab torn down after the event center does not use it.
  if (EventCenter::Inited() && !EventCenter::Destroyed()) {
    EventCenter* bus = EventCenter::Instance();
    bus->UnRegister(EEventKey::OnAddCardExpByExpPoolResult,
                    EventCenter::EventHandler::Bind<&RoleUILevelUp::onAddCardExpByExpPoolResult>(this));
    bus->UnRegister(EEventKey::OnPlayerDataGot, EventCenter::EventHandler::Bind<&RoleUILevelUp::onPlayerDataGot>(this));
  }
}

// Binds both buttons to the present hero before filling. The level is written at once because
// SetLevelUpInfo(false) only schedules that text, and the old number would stand until the timer
// fires.
void RoleUILevelUp::OpenWindow() {
  YARV_HOTFIX_VOID("RoleUILevelUp.OpenWindow", this);
  const auto card = Hero();
  PressAddCardEXP(mLevelUp.get(), card);
  ClickAutoAddCardEXP(mAutoLevelUp.get(), card);
  if (card) UIComponents::SetUIText(mCurLevel.get(), card->Level);
  SetLevelUpInfo(false);
}

// Withdraws the pending level text, which would otherwise be written into a closed tab.
void RoleUILevelUp::CloseWindow() {
  YARV_HOTFIX_VOID("RoleUILevelUp.CloseWindow", this);
  if (YarvGame::TimeInvokeManager::Inited())
    YarvGame::TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&RoleUILevelUp::DelayUpdateLevel>(this));
}

void RoleUILevelUp::Fill(bool isChangeRole) {
  YARV_HOTFIX_VOID("RoleUILevelUp.Fill", this, isChangeRole);
  SetLevelUpInfo(isChangeRole);
}

// The buttons hold the hero they were bound to, so they have to be bound again here; otherwise a
// press would still feed the previous hero. The detail box is closed for the new hero.
void RoleUILevelUp::OnChangeHeroShow(std::shared_ptr<Card> card) {
  YARV_HOTFIX_VOID("RoleUILevelUp.OnChangeHeroShow", this, card);
  RoleUITab::OnChangeHeroShow(card);
  PressAddCardEXP(mLevelUp.get(), card);
  SetLevelUpInfo(false);
  ClickAutoAddCardEXP(mAutoLevelUp.get(), card);
  Display(mDetailPanel.get(), false);
  SetTag();
}

void RoleUILevelUp::SetLevelUpInfo(bool isChangeRole) {
  YARV_HOTFIX_VOID("RoleUILevelUp.SetLevelUpInfo", this, isChangeRole);
  if (!Hero()) return;
  SetLevelUpExp(isChangeRole);
  SetLevelUpBasicAttribute();
  SetLevelUpSecondaryAttribute();
  SetTag();
}

// Writes the experience text, the pool, the level number and the bar. With isChangeRole everything
// jumps to the new hero's values; without it the level number follows after a delay, and the bar
// moves only after a successful grant.
void RoleUILevelUp::SetLevelUpExp(bool isChangeRole) {
  YARV_HOTFIX_VOID("RoleUILevelUp.SetLevelUpExp", this, isChangeRole);
  const auto card = Hero();
  if (!card) return;
  // A full bar is the value for a hero without a next level, where the text is kMax. Otherwise it
  // is a share: 250 of 1000 fills 0.25, and a maximum of 0 gives 0 and not a division by zero.
  float fill = 1;
  if (NextRow(*card)) {
    UIComponents::SetUIText(mExpText.get(), std::to_string(card->Experience) + " / " + std::to_string(card->MaxExperience()));
    fill = card->MaxExperience() > 0 ? static_cast<float>(card->Experience) / static_cast<float>(card->MaxExperience()) : 0;
  } else {
    UIComponents::SetUIText(mExpText.get(), std::string(kMax));
  }
  // Called directly to refresh the pool text. The handler does not read its values, so an empty
  // list is enough.
  onPlayerDataGot({});

  auto* timers = YarvGame::TimeInvokeManager::Instance();
  const auto delayed = engine::Delegate<>::Bind<&RoleUILevelUp::DelayUpdateLevel>(this);
  if (isChangeRole) {
    // A write still pending from the previous hero is dropped, as the right level is set on the
    // next line.
    if (timers) timers->UnRegInvokeEvent(delayed);
    UIComponents::SetUIText(mCurLevel.get(), card->Level);
  } else if (timers) {
    // One pending write: a later fill replaces an earlier one.
    timers->UnRegInvokeEvent(delayed);
    // The delay is the same value as the duration given to the moving bar below, so the number
    // changes as the bar arrives.
    timers->RegInvokeEvent(delayed, ClientRoleSyatemManeger::Instance()->mLevelUpProgressAddTime);
  }

  engine::Transform* bar = mBar.get();
  if (!bar) return;
  if (!mLevelUpSuccess || isChangeRole) {
    if (auto* image = bar->Object()->GetComponent<engine::Image>()) image->SetFillAmount(fill);
  } else {
    // Cleared so that one grant moves the bar once. refreshSelf returns at once when the flag is
    // down, so it has to run before this point to play its part.
    mLevelUpSuccess = false;
    UIComponents::NewProgressDynamicAdd(bar, fill, ClientRoleSyatemManeger::Instance()->mLevelUpProgressAddTime);
  }
}

// Reads the hero when the timer fires, not when it was set, so the number is that of the hero
// shown by then.
void RoleUILevelUp::DelayUpdateLevel() {
  YARV_HOTFIX_VOID("RoleUILevelUp.DelayUpdateLevel", this);
  if (const auto& card = Hero()) UIComponents::SetUIText(mCurLevel.get(), card->Level);
}

void RoleUILevelUp::onPlayerDataGot(Values values) {
  YARV_HOTFIX_VOID("RoleUILevelUp.onPlayerDataGot", this, values);
  UIComponents::SetUIText(mPoolText.get(), Format(kPoolFormat, Pool()));
}

// Shows attack, defense and life with the gain the next level would bring. At the top level the
// gain is replaced by kMax and the arrow image is hidden.
void RoleUILevelUp::SetLevelUpBasicAttribute() {
  YARV_HOTFIX_VOID("RoleUILevelUp.SetLevelUpBasicAttribute", this);
  const auto card = Hero();
  if (!card) return;
  const Card& base = BaseOf(*card);
  engine::Transform* tips = mShareData ? mShareData->mAttributeTips.get() : nullptr;
  const bool hasNext = NextRow(*card) != nullptr;
  auto* calc = ClientRoleSyatemManeger::Instance();
  struct Line {
    const char* path;
    const char* key;
    int32_t value;
    // A pointer to the method that works out the gain, so that one loop can serve all three lines;
    // it is called on the manager through calc.
    int32_t (ClientRoleSyatemManeger::*gain)(const Card&, bool);
  };
  const Line lines[] = {
      {"basic/attack", "Attack", base.Attack(), &ClientRoleSyatemManeger::GetCardAttackAddValue},
      {"basic/defense", "Defense", base.Defense(), &ClientRoleSyatemManeger::GetCardDefenseAddValue},
      {"basic/life", "Life", base.MaxLife(), &ClientRoleSyatemManeger::GetCardLifeAddValue},
  };
  for (const Line& l : lines) {
    engine::Transform* line = Under(l.path);
    RoleAttribute::SetAttributeItem(tips, &m_uiHelper, line, l.key, std::to_string(l.value), l.key);
    if (!line) continue;
    engine::Transform* next = line->Find("Add/nextValue");
    Display(next, true);
    UIComponents::SetUIText(next, hasNext ? std::to_string((calc->*l.gain)(*card, false)) : std::string(kMax));
    Display(line->Find("Add/nextIma"), hasNext);
  }
}

void RoleUILevelUp::SetLevelUpSecondaryAttribute() {
  YARV_HOTFIX_VOID("RoleUILevelUp.SetLevelUpSecondaryAttribute", this);
  const auto card = Hero();
  engine::Transform* item = mAttributeItem.get();
  engine::Transform* content = item ? item->Parent() : nullptr;
  if (!card || !content) return;
  // The template is itself a child of this content node and is the source of the copies below, so
  // it has to survive the clearing. Without this step each refill would add another set of lines.
  UIComponents::ClearNoActiveChildElmentByTransform(content);
  const Card& base = BaseOf(*card);
  engine::Transform* tips = mShareData ? mShareData->mAttributeTips.get() : nullptr;
  for (const Secondary& s : kSecondary) {
    engine::Transform* line = UIComponents::CopyObjectToChild(content, item);
    const std::string key(s.key);
    // Each entry of kSecondary names an attribute key and the Card method that reads it, so the
    // lines and their order come from that table.
    RoleAttribute::SetAttributeItem(tips, &m_uiHelper, line, key, PercentText((base.*s.value)()), key);
  }
}

// Turns the hero's comma-separated Tag text into one cell per entry: "3,7" gives two cells. No row
// or an empty text gives zero entries, and the cell call still runs so that it can adjust the
// cells of an earlier hero.
void RoleUILevelUp::SetTag() {
  YARV_HOTFIX_VOID("RoleUILevelUp.SetTag", this);
  const auto card = Hero();
  if (!card || !mTagContent) return;
  auto* cards = DataBase::cards::Instance();
  const auto row = cards ? cards->GetData(card->ID) : nullptr;
  std::vector<std::string> entries;
  if (row && !row->Tag.empty()) {
    std::string_view rest = row->Tag;
    while (true) {
      const size_t comma = rest.find(',');
      // Entries are kept even if they are not numbers, so that cell i and entry i stay matched;
      // such an entry ends up as a blank cell without a click.
      entries.emplace_back(rest.substr(0, comma));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  const auto cells = UIComponents::CreateSpecifyItemToChild(mTagContent.get(), mTagTemp.get(),
                                                            static_cast<int32_t>(entries.size()), true);
  auto* tags = DataBase::tag::Instance();
  for (size_t i = 0; i < cells.size() && i < entries.size(); ++i) {
    engine::Transform* cell = cells[i];
    const auto id = ReadInt(entries[i]);
    if (!id) {
      // A cell reused from an earlier hero keeps neither its text nor its click.
      UIComponents::SetUIText(cell->Find("Text"), std::string());
      UIComponents::ClearClick(cell);
      continue;
    }
    const auto tagRow = tags ? tags->GetData(*id) : nullptr;
    if (!tagRow) LogUtils::LogError(kLevelUpTag, Format("hero {0}: no tag row {1}; its cell shows no text", card->ID, *id));
    // A number without a tag row still gets its click below; only the text stays empty.
    UIComponents::SetUIText(cell->Find("Text"), tagRow ? tagRow->Display : std::string());
    UIComponents::SetClickAfterClearClick(cell, UIComponents::ClickCall::Bind<&RoleUILevelUp::ShowHaveTheSameTagCards>(this),
                                          Value(*id));
  }
}

void RoleUILevelUp::ShowHaveTheSameTagCards(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("RoleUILevelUp.ShowHaveTheSameTagCards", this, go, param);
  // The tag id bound to the cell travels on as the second parameter of the opened window.
  if (auto* ui = YarvGame::UIManager::Instance())
    ui->GetAsync(std::string(kTagName), nullptr, true, false, {Value(), param});
}

void RoleUILevelUp::ShowDetail(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("RoleUILevelUp.ShowDetail", this, go, param);
  // Toggles on the box's own active state, so no separate flag can get out of step with it.
  if (engine::Transform* box = mDetailPanel.get()) Display(box, !box->Object()->ActiveSelf());
}

// The click keeps a shared pointer to this hero, so the hero stays alive but is also fixed until
// the button is bound again. A null hero can be bound; the handler then returns at once.
void RoleUILevelUp::PressAddCardEXP(engine::Transform* trans, std::shared_ptr<Card> card) {
  YARV_HOTFIX_VOID("RoleUILevelUp.PressAddCardEXP", this, trans, card);
  if (!Present(trans)) return;
  UIComponents::SetClickAfterClearClick(
      trans, UIComponents::ClickCall::Lambda([this, card](engine::SceneObject*, Value) { OnPressAddCardEXP(card); }), Value());
}

void RoleUILevelUp::ClickAutoAddCardEXP(engine::Transform* trans, std::shared_ptr<Card> card) {
  YARV_HOTFIX_VOID("RoleUILevelUp.ClickAutoAddCardEXP", this, trans, card);
  if (!Present(trans)) return;
  UIComponents::SetClickAfterClearClick(
      trans, UIComponents::ClickCall::Lambda([this, card](engine::SceneObject*, Value) { OnClickAutoAddCardEXP(card); }),
      Value());
}

void RoleUILevelUp::OpenGemExchange() {
  YARV_HOTFIX_VOID("RoleUILevelUp.OpenGemExchange", this);
  RequestCommonProtocolManater::Instance()->StartRequestData(UINameType::GemsToSellUI,
                                                             {Value(EnumCenter::BuyType::T_ExpPoolNum)});
}

// Grants one piece of the next level. The checks run from the hero's own end of the table to the
// system's open level, the player's level, the breakthrough cap and the pool, and the first that
// fails decides what the player sees.
void RoleUILevelUp::OnPressAddCardEXP(const std::shared_ptr<Card>& card) {
  YARV_HOTFIX_VOID("RoleUILevelUp.OnPressAddCardEXP", this, card);
  if (!card) return;
  auto* calc = ClientRoleSyatemManeger::Instance();
  // Remembered before the request because refreshSelf compares it with the refreshed level to
  // decide on the level-up effect.
  calc->mCurLevelForEffect = card->Level;
  const auto next = NextRow(*card);
  if (!next) return Toast(UIComponents::GetDescription(kMaxLevelText));
  const int32_t open = UIComponents::DefaultSystemOpenLevel(std::string(kFeature));
  const int32_t player = OwnLevel();
  if (player < open) return Toast(UIComponents::GetDescription(kLockedText) + std::to_string(open));
  // A hero may not pass the player: at player level 20 a hero of level 20 is stopped, one of level
  // 19 goes on.
  if (card->Level >= player) return Toast(UIComponents::GetDescription(kPlayerLevelText));
  const auto cap = BreakthroughCap(*card);
  if (!cap) return;
  if (card->Level >= *cap) return Toast(UIComponents::GetDescription(kBreakthroughText));
  // The pool must cover the whole Exp of the next row, not just the piece to be sent; otherwise
  // the exchange opens.
  if (Pool() < next->Exp) return OpenGemExchange();
  const int32_t pieces = std::max(calc->mLevelPieces, 1);
  // Rounded up, so the pieces always cover the level. With Exp 1000 and 3 pieces a press sends
  // 334; after two presses 668 are in and the remaining 332 are sent. A piece count below 1 is
  // treated as 1.
  int64_t amount = static_cast<int64_t>(std::ceil(static_cast<double>(next->Exp) / pieces));
  const int64_t rest = static_cast<int64_t>(next->Exp) - card->Experience;
  if (rest < amount) amount = rest;
  // Experience above the row's Exp makes the rest negative; it is raised to 0 here, and the upper
  // bound keeps the cast to int32 exact.
  amount = std::clamp<int64_t>(amount, 0, std::numeric_limits<int32_t>::max());
  // Without a kept hero CheckRoleLevelUpData opens no summary, so single presses show only the
  // effect.
  cacheCard = nullptr;
  Send(*card, static_cast<int32_t>(amount));
}

void RoleUILevelUp::OnClickAutoAddCardEXP(const std::shared_ptr<Card>& card) {
  YARV_HOTFIX_VOID("RoleUILevelUp.OnClickAutoAddCardEXP", this, card);
  if (!card) return;
  const int32_t open = UIComponents::DefaultSystemOpenLevel(std::string(kFeature));
  const int32_t player = OwnLevel();
  if (player < open) return Toast(UIComponents::GetDescription(kLockedText) + std::to_string(open));
  if (card->Level >= player) return Toast(UIComponents::GetDescription(kPlayerLevelText));
  if (!NextRow(*card)) return Toast(UIComponents::GetDescription(kMaxLevelText));
  const auto cap = BreakthroughCap(*card);
  if (!cap) return;
  if (card->Level >= *cap) return Toast(UIComponents::GetDescription(kBreakthroughText));
  // The grant aims at the lower of the two limits: a cap of 30 and a player level of 25 give 25.
  // The checks above leave the hero below both, so the target lies above its level.
  const int32_t target = std::min(*cap, player);
  auto* levels = DataBase::cardlevelup::Instance();
  const int32_t needed =
      levels ? levels->GetLevelUpExperice(ClientCardsData::IsGorun(*card), card->Level, target, card->Experience) : 0;
  const int32_t pool = Pool();
  if (pool == 0) return OpenGemExchange();
  // A pool that is too small is spent in full: 800 needed with 500 in the pool sends 500. Unlike a
  // single press, only an empty pool leads to the exchange.
  const int32_t amount = std::max(std::min(needed, pool), 0);
  auto* cards = ClientCardsData::Instance();
  // Taken before the request, so it holds the state that the summary later shows as the old one.
  SetCacheCard(cards ? cards->GetCardByIndex(card->Index) : nullptr);
  Send(*card, amount);
}

void RoleUILevelUp::SetCacheCard(const std::shared_ptr<Card>& info) {
  YARV_HOTFIX_VOID("RoleUILevelUp.SetCacheCard", this, info);
  // Makes a copy of its own, so that a later change to the cached hero does not alter the kept
  // level and values.
  cacheCard = info ? std::make_shared<Card>(*info) : nullptr;
}

void RoleUILevelUp::onAddCardExpByExpPoolResult(Values values) {
  YARV_HOTFIX_VOID("RoleUILevelUp.onAddCardExpByExpPoolResult", this, values);
  const auto result = values.empty() ? std::nullopt : values[0].Get<int32_t>();
  // Only a first value of 0 counts as success; an empty list, another type or another number
  // leaves the tab as it is.
  if (!result || *result != 0) return;
  const auto card = Hero();
  if (!card) return;
  UIComponents::PlayClickSound(kSuccessSound);
  mLevelUpSuccess = true;
  // The held hero is the one from before the grant: it is asked for again, and the hero cache's
  // EEventKey::OnCardRefresh then runs the screen's refresh.
  if (EventCenter* bus = EventCenter::Instance())
    bus->SendNotify(EEventKey::RefreshCard, {Value(card->Index), Value(1)});
}

void RoleUILevelUp::refreshSelf(Values value) {
  YARV_HOTFIX_VOID("RoleUILevelUp.refreshSelf", this, value);
  if (!mLevelUpSuccess) return;
  const auto card = Hero();
  if (!card) return;
  // Not every grant completes a level, so the effect plays only if the refreshed hero is above the
  // level noted at the press.
  if (ClientRoleSyatemManeger::Instance()->mCurLevelForEffect < card->Level)
    if (engine::Transform* effect = mLevelUpEffect.get()) {
      Display(effect, true);
      UIComponents::playParticleEffect(effect);
    }
  if (auto* ui = YarvGame::UIManager::Instance()) {
    ui->SetUIParam("SelectedCards", {});
    ui->SetUIParam("SelectedItems", {});
  }
  CheckRoleLevelUpData();
}

void RoleUILevelUp::CheckRoleLevelUpData() {
  YARV_HOTFIX_VOID("RoleUILevelUp.CheckRoleLevelUpData", this);
  const auto card = Hero();
  // Opens the summary only after an automatic grant that raised the level; a pool that covered
  // just part of a level leaves it closed.
  if (!cacheCard || !card || cacheCard->Level >= card->Level) return;
  if (auto* ui = YarvGame::UIManager::Instance())
    ui->GetAsync(std::string(kSummaryName), nullptr, true, false,
                 {Value(), Value(kSummaryKind), Value(cacheCard->Level), Value(card->Level),
                  Value::Boxed(Card::getStarUpCardCurData(*cacheCard)), Value::Boxed(Card::getStarUpCardCurData(*card)),
                  Value(card->ID)});
}

}  // namespace yarv
