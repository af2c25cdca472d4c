/*
 * Shows two bound cards side by side, each as a large portrait and as a small head. OpenWindow
 * turns the card index it is given into a pair, stores both cards, then SetShowInfo draws each
 * side through the portrait component's SetHero and the shared FillHead. Static looks come from
 * the `cards` row of the card's ID, while level, power and stars come from the player's own card.
 * While events are registered, a card refresh redraws a portrait that shows the same card ID. The
 * popup and each portrait load images through their own UIHelper and unload them there.
 */
#include "panels/herodev/BindingSuccessedUI.h"

#include <string>
#include <system_error>
#include <vector>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/UI.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardsData.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(GorunInheritUIBigicon);
YARV_REGISTER_TEMPLATE_COMPONENT(BindingSuccessedUI);

namespace {

constexpr std::string_view kTag = "BindingSuccessedUI";

// A non-null pointer is not enough here: the object behind it may already be destroyed, so both
// are tested before a transform is used.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

void Show(engine::Transform* t, bool on) {
  if (Live(t)) t->Object()->SetActive(on);
}

DataBase::cards::Row CardRow(int32_t id) {
  auto* table = DataBase::cards::Instance();
  return table ? table->GetData(id) : nullptr;
}

// The first two numbers of a "x,y" text; none when there are fewer.
std::optional<engine::Vec2> Pair(const std::string& text) {
  // "12, -3.5" gives {12, -3.5}, because spaces around each number are trimmed first. Parts after
  // the second are ignored, so "1,2,3" gives {1, 2}.
  const auto parts = UIComponents::SplitString(text, ",");
  if (parts.size() < 2) return std::nullopt;
  float v[2];
  for (size_t i = 0; i < 2; ++i) {
    std::string_view s = parts[i];
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    const auto r = InvariantFromChars(s.data(), s.data() + s.size(), v[i]);
    // The end pointer must reach the end of the part, otherwise "12px" would pass as 12. One bad
    // part rejects the whole pair, so a caller never gets half a value.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  }
  return engine::Vec2{v[0], v[1]};
}

// Searches by table ID, not by the card's Index. Role cards come before gorun cards, and if
// several cards share the ID the first in list order is returned.
std::shared_ptr<Card> OwnedById(int32_t id) {
  auto* cards = ClientCardsData::Instance();
  if (!cards) return nullptr;
  for (const auto* list : {&cards->GetRoleCards(), &cards->GetGorunCards()})
    for (const auto& c : *list)
      if (c && c->ID == id) return c;
  return nullptr;
}

}  // namespace

// ---- binding helpers ----

bool binding::IsHeroId(int32_t id) {
  YARV_HOTFIX("binding.IsHeroId", id);
  // The test is on the first decimal digit, not on a range: 1203 and 15 pass, 2101 does not, and a
  // negative id fails because its text starts with '-'.
  const std::string digits = std::to_string(id);
  return !digits.empty() && digits.front() == '1';
}

std::string binding::QualityWord(int32_t q) {
  YARV_HOTFIX("binding.QualityWord", q);
  // Qualities count from 1 and the array from 0, so quality 3 reads element 2. The range test
  // protects the array access; callers take the empty result as "leave the image alone".
  if (q < 1 || q > 4) return {};
  return std::string(GorunInheritUIBigicon::qualityArray[static_cast<size_t>(q - 1)]);
}

std::string binding::SsrWord(int32_t q) {
  YARV_HOTFIX("binding.SsrWord", q);
  if (q < 1 || q > 4) return {};
  return std::string(GorunInheritUIBigicon::ssrArray[static_cast<size_t>(q - 1)]);
}

std::string binding::CardFrame(int32_t q) {
  YARV_HOTFIX("binding.CardFrame", q);
  auto* colours = DataBase::qualitycolor::Instance();
  // A two-step lookup: the set named "card", then the quality within it. A missing table, set or
  // row gives an empty string.
  const auto* sets = colours ? colours->m_cachedDataTable.get() : nullptr;
  if (!sets) return {};
  const auto set = sets->find("card");
  if (set == sets->end()) return {};
  const auto row = set->second.find(q);
  return row != set->second.end() && row->second ? row->second->Address : std::string();
}

// False means nothing on the slot was changed, either because the slot is gone or because the card
// has no `cards` row. The images are loaded through the caller's helper, so the caller must unload
// them. `iconChild` names the child that takes the card icon, since that name may differ between
// slots.
bool binding::FillHead(engine::Transform* slot, const Card& card, UIHelper& helper, std::string_view iconChild) {
  YARV_HOTFIX("binding.FillHead", slot, card.ID, iconChild);
  if (!Live(slot)) return false;
  const auto row = CardRow(card.ID);
  if (!row) {
    LogUtils::LogError("binding", "no cards row for card " + std::to_string(card.ID) + "; its head stays empty");
    return false;
  }
  const int32_t q = row->Qualifications;
  // These parts are switched on only once the row is known, so a failed fill does not reveal an
  // empty frame.
  for (const char* part : {"qualityDi", "quality", "quality1", "ssr"}) Show(slot->Find(part), true);
  helper.SetImageByName(slot->Find("quality"), CardFrame(q));
  helper.SetImageByName(slot->Find(iconChild), row->CardIcon);
  helper.SetImageByName(slot->Find("quality1/type"), UIComponents::GetCardTypeImageName(row->Type));
  engine::Transform* lv = slot->Find("quality1/lv");
  engine::Transform* lvItem = slot->Find("quality1/lv/item");
  if (lv && lvItem) helper.SetCustomFont(card.Level, lvItem, lv, "ui/NewCard/", "");
  // SsrWord and QualityWord accept the same range 1 to 4, so this one test covers both names.
  // Outside it, "ssr" and "quality1" keep the images they had.
  if (const std::string ssr = SsrWord(q); !ssr.empty()) {
    helper.SetImageByName(slot->Find("ssr"), "ui/NewCard/" + ssr);
    helper.SetImageByName(slot->Find("quality1"), "ui/NewCard/" + QualityWord(q) + "qizhi");
  }
  return true;
}

// ---- GorunInheritUIBigicon ----

void GorunInheritUIBigicon::OnCreate() {
  YARV_HOTFIX_VOID("GorunInheritUIBigicon.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  Init();
}

void GorunInheritUIBigicon::OnDestroyed() {
  YARV_HOTFIX_VOID("GorunInheritUIBigicon.OnDestroyed", this);
  m_uiHelper.UnloadImages();
  GameMonoBehaviour::OnDestroyed();
}

void GorunInheritUIBigicon::Init() {
  YARV_HOTFIX_VOID("GorunInheritUIBigicon.Init", this);
  m_init = true;
}

// Gives null once the component's own transform is destroyed, as well as when the path is not
// found.
engine::Transform* GorunInheritUIBigicon::W(std::string_view path) const {
  YARV_HOTFIX("GorunInheritUIBigicon.W", this, path);
  engine::Transform* root = const_cast<GorunInheritUIBigicon*>(this)->GetTransform();
  return Live(root) ? root->Find(path) : nullptr;
}

// Redraws the whole portrait from a table ID; the card need not be owned. Without a `cards` row it
// returns before touching anything, including cacheId.
void GorunInheritUIBigicon::SetHero(int32_t id) {
  YARV_HOTFIX_VOID("GorunInheritUIBigicon.SetHero", this, id);
  Init();
  const auto row = CardRow(id);
  if (!row) {
    LogUtils::LogError(kTypeName, "no cards row for card " + std::to_string(id) + "; the portrait stays as it was");
    return;
  }
  // Set only after the row is found, so RefreshWhenSameCard keeps matching the card that is really
  // on show.
  cacheId = id;
  const int32_t q = row->Qualifications;
  const std::string word = binding::QualityWord(q);
  if (engine::Transform* ssr = W("ssr"); ssr && !word.empty()) {
    m_uiHelper.SetImageByName(ssr, "ui/NewCard/" + binding::SsrWord(q));
    // Comes after the image is set, since the native size depends on the sprite.
    UIComponents::SetNativeSize(ssr);
  }
  engine::Transform* hero = W("mask/hero");
  m_uiHelper.SetImageByName(hero, "cardHalf/" + row->ModelPath);
  m_uiHelper.SetImageByName(W("fp"), row->CardQJPath);
  m_uiHelper.SetImageByName(W("bg"), row->CardBJPath);
  if (Live(hero)) {
    // An empty Coordinate is allowed and leaves the position as it is without a log; a malformed
    // one also leaves it but is logged. CardScale below follows the same rule, and "0.8,0.9"
    // becomes the scale (0.8, 0.9, 1).
    if (!row->Coordinate.empty()) {
      if (const auto p = Pair(row->Coordinate)) {
        if (auto* rect = hero->Object()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(*p);
      } else {
        LogUtils::LogError(kTypeName, "card " + std::to_string(id) + ": Coordinate \"" + row->Coordinate + "\" is not two numbers");
      }
    }
    if (!row->CardScale.empty()) {
      if (const auto s = Pair(row->CardScale))
        hero->SetLocalScale({s->x, s->y, 1});
      else
        LogUtils::LogError(kTypeName, "card " + std::to_string(id) + ": CardScale \"" + row->CardScale + "\" is not two numbers");
    }
  }
  if (!word.empty()) {
    m_uiHelper.SetImageByName(W("quality"), "ui/NewCard/" + word + "kuang");
    m_uiHelper.SetImageByName(W("quality0"), "ui/NewCard/" + word + "qizhi");
  }
  m_uiHelper.SetImageByName(W("subType"), UIComponents::GetCardTypeImageName(row->Type));
  UIComponents::SetHeroNameWithQuality(W("name"), W("subname"), id);
  std::shared_ptr<Card> owned = OwnedById(id);
  // For a card the player does not own, a default Card supplies level, power and stars, so the
  // lines below need no null test.
  if (!owned) owned = std::make_shared<Card>();
  engine::Transform* lv = W("lv");
  engine::Transform* lvItem = W("lv/item");
  if (lv && lvItem) m_uiHelper.SetCustomFont(owned->Level, lvItem, lv, "ui/NewCard/", "");
  engine::Transform* power = W("power");
  engine::Transform* powerItem = W("power/item");
  if (power && powerItem) m_uiHelper.SetCustomFont(owned->BattlePoint, powerItem, power, "ui/NewCard/power/", "pwImg");
  UIComponents::SetStarNum(W("stars"), owned->Star);
}

void GorunInheritUIBigicon::RefreshWhenSameCard(int32_t id) {
  YARV_HOTFIX_VOID("GorunInheritUIBigicon.RefreshWhenSameCard", this, id);
  // Compares table IDs, so an update to another card of the same ID also redraws this portrait.
  if (id == cacheId) SetHero(id);
}

// ---- BindingSuccessedUI ----

void BindingSuccessedUI::OnCreate() {
  YARV_HOTFIX_VOID("BindingSuccessedUI.OnCreate", this);
  UIBase::OnCreate();
  engine::Transform* root = GetTransform();
  const auto find = [root](std::string_view path) { return engine::Ref<engine::Transform>(root->Find(path)); };
  m_heroItem1Obj = find("heroItem");
  m_heroItem2Obj = find("heroItem2");
  // Creation goes on after this log; Portrait then returns null for the missing side and its
  // callers skip it.
  if (!m_heroItem1Obj || !m_heroItem2Obj) LogUtils::LogError(kTag, "the popup lacks \"heroItem\" or \"heroItem2\"");
  m_leftcardhead = find("mainpanel/pairs/left");
  m_rightcardheda = find("mainpanel/pairs/right");
  closeBut = find("bg");
  if (closeBut)
    UIComponents::SetClickAfterClearClick(closeBut.get(), UIComponents::ClickCall::Bind<&BindingSuccessedUI::CloseSelf>(this),
                                          Value());
}

// Finds the side's portrait component on first use, adds one if the object has none, and keeps it
// in mheroItem1 or mheroItem2. Null only when the side's object is missing.
GorunInheritUIBigicon* BindingSuccessedUI::Portrait(bool left) {
  YARV_HOTFIX("BindingSuccessedUI.Portrait", this, left);
  auto& ref = left ? mheroItem1 : mheroItem2;
  if (ref) return ref.get();
  // Looked up on use: the template's own components attach after the popup's creation hook.
  engine::Transform* t = (left ? m_heroItem1Obj : m_heroItem2Obj).get();
  if (!t) return nullptr;
  auto* icon = t->Object()->GetComponent<GorunInheritUIBigicon>();
  if (!icon) icon = t->Object()->AddComponent<GorunInheritUIBigicon>();
  ref = engine::Ref<GorunInheritUIBigicon>(icon);
  return icon;
}

void BindingSuccessedUI::OnDestroyed() {
  YARV_HOTFIX_VOID("BindingSuccessedUI.OnDestroyed", this);
  // The event handler is bound to `this`, so it must leave the bus before the popup goes. The flag
  // skips this when UnRegisterEvent has already run.
  if (m_registered) UnRegisterEvent();
  m_uiHelper.UnloadImages();
  UIBase::OnDestroyed();
}

void BindingSuccessedUI::RegisterEvent() {
  YARV_HOTFIX_VOID("BindingSuccessedUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  if (EventCenter* bus = EventCenter::Instance())
    bus->Register(EEventKey::OnCardRefresh, EventCenter::EventHandler::Bind<&BindingSuccessedUI::onRfreshCard>(this));
  m_registered = true;
}

void BindingSuccessedUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("BindingSuccessedUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  // The bus may be gone before the popup at shutdown, so its state is checked before Instance() is
  // called.
  if (EventCenter::Inited() && !EventCenter::Destroyed())
    EventCenter::Instance()->UnRegister(EEventKey::OnCardRefresh,
                                        EventCenter::EventHandler::Bind<&BindingSuccessedUI::onRfreshCard>(this));
  m_registered = false;
}

// The first argument is the Index of one card of the pair, and that card goes on the left
// whichever list holds it.
void BindingSuccessedUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("BindingSuccessedUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  const auto left = args.empty() ? std::nullopt : ValueCast<int32_t>(args[0]);
  auto* cards = ClientCardsData::Instance();
  std::shared_ptr<Card> l, r;
  const auto find = [](const ClientCardsData::CardList& list, auto match) -> std::shared_ptr<Card> {
    for (const auto& c : list)
      if (c && match(*c)) return c;
    return nullptr;
  };
  if (left && cards) {
    const int32_t i = *left;
    const auto byIndex = [i](const Card& c) { return c.Index == i; };
    const auto byPartner = [i](const Card& c) { return c.BrotherIndex() == i; };
    l = find(cards->GetRoleCards(), byIndex);
    r = find(cards->GetGorunCards(), byPartner);
    // For index 7 the first pass wants a role card with Index 7 and a gorun card whose
    // BrotherIndex() is 7. If either is missing, both are looked up again with the lists swapped,
    // so a half-found pair is never mixed with the second pass.
    if (!l || !r) {
      l = find(cards->GetGorunCards(), byIndex);
      r = find(cards->GetRoleCards(), byPartner);
    }
  }
  if (!l || !r) {
    LogUtils::LogError(kTag, "no bound pair for card index " + (left ? std::to_string(*left) : std::string("(none)")) +
                                 "; the popup closes");
    if (auto* ui = YarvGame::UIManager::Instance()) ui->Close(std::string(kWindowName));
    return;
  }
  // Both must be stored before the calls below, because SetShowInfo reads the cards from these
  // members.
  m_leftcard = l;
  m_rightcard = r;
  SetShowInfo(true);
  SetShowInfo(false);
}

void BindingSuccessedUI::SetShowInfo(bool isLeft) {
  YARV_HOTFIX_VOID("BindingSuccessedUI.SetShowInfo", this, isLeft);
  const auto& card = isLeft ? m_leftcard : m_rightcard;
  if (!card) return;
  if (GorunInheritUIBigicon* portrait = Portrait(isLeft)) portrait->SetHero(card->ID);
  binding::FillHead((isLeft ? m_leftcardhead : m_rightcardheda).get(), *card, m_uiHelper, "headicon");
}

void BindingSuccessedUI::CloseSelf(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("BindingSuccessedUI.CloseSelf", this, go, param);
  if (auto* ui = YarvGame::UIManager::Instance()) ui->Close(std::string(kWindowName));
}

void BindingSuccessedUI::CloseWindow() {
  YARV_HOTFIX_VOID("BindingSuccessedUI.CloseWindow", this);
  UIBase::CloseWindow();
  // Images are released on closing, without waiting for the popup to be destroyed.
  m_uiHelper.UnloadImages();
}

void BindingSuccessedUI::onRfreshCard(Values values) {
  YARV_HOTFIX_VOID("BindingSuccessedUI.onRfreshCard", this, values);
  const auto index = values.empty() ? std::nullopt : ValueCast<int32_t>(values[0]);
  auto* cards = ClientCardsData::Instance();
  // The event carries a card's Index while the portraits remember a table ID, so the card is
  // looked up first. An event without a usable index, or for an unknown card, is ignored.
  const auto card = index && cards ? cards->GetCardByIndex(*index) : nullptr;
  if (!card) return;
  for (bool left : {true, false})
    if (GorunInheritUIBigicon* p = Portrait(left)) p->RefreshWhenSameCard(card->ID);
}

}  // namespace yarv
