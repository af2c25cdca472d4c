/*
 * Lets the player pick a binding partner for the card given to OpenWindow: giants are listed for a
 * hero, heroes otherwise. The panel takes its own lists of the owned cards, splits them into
 * quality buckets, sorts them and hands the shown list to a loop scroll view, whose cells carry a
 * row component that reads the panel back through GetInstance. A row's bind button calls the
 * panel, which sends the index pair; the reply event is passed on and closes the window. Rows keep
 * a single fold-out open through one shared event that carries the index of the open row.
 */
#include "panels/herodev/GorunInheritSelectUI.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardsData.h"
#include "modes/ClientDungeonData.h"
#include "panels/herodev/BindingSuccessedUI.h"
#include "panels/herodev/HeroDevNodes.h"
#include "panels/herodev/RoleUI.h"
#include "panels/herodev/RoleUILevelUp.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(GorunInheritSelectUI);
YARV_REGISTER_TYPE(GorunInheritSelectUIItem);

namespace {

constexpr std::string_view kGorunInheritSelectTag = "GorunInheritSelectUI";

// Set at the end of OnCreate. The scroll cells have no pointer to their panel and reach its lists
// through this.
engine::Ref<GorunInheritSelectUI> g_instance;

DataBase::cards::Row GorunInheritSelectCardRow(int32_t id) {
  auto* table = DataBase::cards::Instance();
  return table ? table->GetData(id) : nullptr;
}

const GorunInheritSelectUI::CardList& GorunInheritSelectEmptyList() {
  // A static list, so the functions that return a reference have something valid to refer to when
  // there is no data.
  static const GorunInheritSelectUI::CardList kEmpty;
  return kEmpty;
}

const GorunInheritSelectUI::CardList& GorunInheritSelectTeamOf(bool heroes) {
  auto* dungeons = ClientDungeonData::Instance();
  if (!dungeons) return GorunInheritSelectEmptyList();
  // The result refers to the list held by the dungeon data, so it is meant for immediate use and
  // not for keeping.
  const auto& list = heroes ? dungeons->TeamCards() : dungeons->GorunTeam;
  return list ? *list : GorunInheritSelectEmptyList();
}

std::shared_ptr<Card> GorunInheritSelectCached(int32_t index) {
  // -1 is the index of "no partner", so an unbound card's BrotherIndex() can be passed in directly
  // and gives null.
  if (index == -1) return nullptr;
  auto* cards = ClientCardsData::Instance();
  return cards ? cards->GetCardByIndex(index) : nullptr;
}

template <class Map>
size_t GorunInheritSelectRowCount() {
  auto* table = Map::Instance();
  // Counts the rows of the cached table, which becomes the total in the title; without a table or
  // its cache the total is 0.
  return table && table->m_cachedDataTable ? table->m_cachedDataTable->size() : 0;
}

// Parses "x,y" text from the cards table: "120,-35" gives {120, -35}. Parts after the second are
// ignored, so "1,2,3" gives {1, 2}. Fewer than two parts, or a part that isn't a number to its
// last character such as "12x", gives nullopt.
std::optional<engine::Vec2> GorunInheritSelectPair(const std::string& text) {
  const auto parts = UIComponents::SplitString(text, ",");
  if (parts.size() < 2) return std::nullopt;
  float v[2];
  for (size_t i = 0; i < 2; ++i) {
    const std::string& s = parts[i];
    const auto r = InvariantFromChars(s.data(), s.data() + s.size(), v[i]);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  }
  return engine::Vec2{v[0], v[1]};
}

float GorunInheritSelectWidthOf(engine::Transform* t) {
  auto* rect = herodev::NodeLive(t) ? t->Object()->GetComponent<engine::RectTransform>() : nullptr;
  // A missing node counts as width 0, so a row without its second part simply keeps the width of
  // the first.
  return rect ? rect->sizeDelta.x : 0;
}

}  // namespace

// ---- GorunInheritSelectUI ----

GorunInheritSelectUI* GorunInheritSelectUI::GetInstance() {
  YARV_HOTFIX("GorunInheritSelectUI.GetInstance");
  return g_instance.get();
}

void GorunInheritSelectUI::OnCreate() {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.OnCreate", this);
  UIBase::OnCreate();
  engine::Transform* root = GetTransform();
  const auto ref = [root](std::string_view path) { return engine::Ref<engine::Transform>(root->Find(path)); };
  mHeroList = ref("heroList");
  mContent = ref("heroList/Viewport/Content");
  mToggleGroup = ref("toggleGroup");
  mSortToggleGroup = ref("sortToggleGroup");
  mTitle = ref("infos/title/Text");
  mTips = ref("tips");
  if (!mHeroList) LogUtils::LogError(kGorunInheritSelectTag, "the panel has no \"heroList\"; it lists nothing");
  g_instance = engine::Ref<GorunInheritSelectUI>(this);
}

void GorunInheritSelectUI::OnDestroyed() {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.OnDestroyed", this);
  // The flag keeps the handlers from being removed a second time when UnRegisterEvent has already
  // run before destruction.
  if (m_registered) UnRegisterEvent();
  UIBase::OnDestroyed();
}

// Prepares the scroll view once; later openings return at the m_list check. The fill callback
// captures nothing and adds the row component the first time a cell is filled, so a reused cell
// keeps its component and its event registration.
void GorunInheritSelectUI::BuildList() {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.BuildList", this);
  if (m_list) return;
  engine::Transform* list = mHeroList.get();
  if (!list) return;
  auto* loop = list->Object()->GetComponent<LoopVerticalScrollRect>();
  if (!loop) loop = list->Object()->AddComponent<LoopVerticalScrollRect>();
  if (engine::Transform* item = list->Find("Viewport/Item")) {
    loop->cellTemplate = engine::Ref<engine::Transform>(item);
    // The template sits inside the list itself, so it is switched off to keep it from showing as a
    // row of its own.
    item->Object()->SetActive(false);
  }
  if (engine::Transform* content = mContent.get())
    loop->content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(content->Object()));
  if (engine::Transform* viewport = list->Find("Viewport"))
    loop->viewport = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(viewport->Object()));
  loop->onFill = LoopVerticalScrollRect::FillCall::Lambda([](engine::Transform* cell, int32_t index) {
    if (!herodev::NodeLive(cell)) return;
    auto* row = cell->Object()->GetComponent<GorunInheritSelectUIItem>();
    if (!row) row = cell->Object()->AddComponent<GorunInheritSelectUIItem>();
    row->ScrollCellIndex(index);
  });
  if (!loop->cellTemplate || !loop->content)
    LogUtils::LogError(kGorunInheritSelectTag, "the list lacks \"Viewport/Item\" or \"Viewport/Content\"; it shows no rows");
  // Stored even after the error above, so an incomplete prefab is logged once and not at each
  // opening.
  m_list = engine::Ref<LoopVerticalScrollRect>(loop);
}

void GorunInheritSelectUI::RegisterEvent() {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  if (EventCenter* bus = EventCenter::Instance())
    bus->Register(EEventKey::SC_GetBindingIndexPairResult,
                  EventCenter::EventHandler::Bind<&GorunInheritSelectUI::OnBindingResult>(this));
  m_registered = true;
}

void GorunInheritSelectUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  // The state of the bus is tested before Instance() is called, so a panel torn down after the
  // event center does not reach for it.
  if (EventCenter::Inited() && !EventCenter::Destroyed())
    EventCenter::Instance()->UnRegister(EEventKey::SC_GetBindingIndexPairResult,
                                        EventCenter::EventHandler::Bind<&GorunInheritSelectUI::OnBindingResult>(this));
  m_registered = false;
}

// The order of steps matters: the counts are taken from the complete lists, then the card's
// present partner is removed, then the buckets are built from what remains, and only then are the
// toggle callbacks attached, because SelectType reads the buckets. Refresh comes last and fills
// the view.
void GorunInheritSelectUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.OpenWindow", this, args);
  BuildList();
  std::shared_ptr<Card> card;
  // Takes the first argument that holds a non-null card and skips values of other types, so the
  // position of the card among the arguments doesn't matter.
  for (const Value& v : args)
    if ((card = v.Get<std::shared_ptr<Card>>().value_or(nullptr))) break;
  if (!card) LogUtils::LogError(kGorunInheritSelectTag, "opened without a card; nothing can be bound");
  // Without a card the index is -1 and the hero list is shown; SelectBidingCard then refuses each
  // choice because index -1 resolves to no card.
  choosingforCurCardsIndex = card ? card->Index : -1;
  isChoosingGorunCard = card && binding::IsHeroId(card->ID);
  UIBase::OpenWindow(args);
  auto* cards = ClientCardsData::Instance();
  // New vectors are made here because the code below erases from them and reorders them; the Card
  // objects inside are still shared.
  mOwnHeros = std::make_shared<CardList>(cards ? cards->GetRoleCards() : CardList{});
  mOwnGoruns = std::make_shared<CardList>(cards ? cards->GetGorunCards() : CardList{});
  // Counted before the partner is removed and not touched by the quality filter, so the title
  // tells how many are owned. With 12 giants, one of them bound to this card, the title says 12
  // while the list has 11 rows.
  haveheronum = static_cast<int32_t>(mOwnHeros->size());
  havegorunnum = static_cast<int32_t>(mOwnGoruns->size());
  if (card) HideSelfBindingedItem(*card);
  BreakCards();
  if (engine::Transform* group = mToggleGroup.get())
    UIComponents::SetToggleSelectCallBack(group, engine::Delegate<int32_t>::Bind<&GorunInheritSelectUI::SelectType>(this));
  if (engine::Transform* group = mSortToggleGroup.get())
    UIComponents::SetToggleSelectCallBack(group,
                                          engine::Delegate<int32_t>::Bind<&GorunInheritSelectUI::SelectSoryType>(this));
  SortOwnHeros();
  SortOwnGoruns();
  Refresh();
}

// Takes the card's current partner out of the choices, since binding the same pair again would
// change nothing. An index belongs to one owned card, so the search ends at the first list that
// contains it.
void GorunInheritSelectUI::HideSelfBindingedItem(const Card& card) {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.HideSelfBindingedItem", this, card.Index);
  const int32_t partner = card.BrotherIndex();
  if (partner == -1) return;
  for (CardList* list : {mOwnHeros.get(), mOwnGoruns.get()}) {
    const auto it = std::find_if(list->begin(), list->end(), [partner](const auto& c) { return c && c->Index == partner; });
    if (it != list->end()) {
      list->erase(it);
      return;
    }
  }
}

void GorunInheritSelectUI::HideBindingedItem(CardList& list) {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.HideBindingedItem", list.size());
  // Cards with partner index -1 stay, in their old order, and so do null entries.
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c && c->BrotherIndex() != -1; }), list.end());
}

void GorunInheritSelectUI::BreakCards() {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.BreakCards", this);
  // Bucket 0 is the same list object as `all`, not a copy, so sorting the full list also sorts
  // bucket 0. Buckets 1 to 4 hold Qualifications 5 - key: key 1 takes 4 (SSR) and key 4 takes 1
  // (N). A card without a cards row is found in bucket 0 only. This must run while mOwnHeros and
  // mOwnGoruns are still the full lists, as SelectType later points them at a single bucket.
  const auto split = [](std::map<int32_t, std::shared_ptr<CardList>>& dic, const std::shared_ptr<CardList>& all) {
    dic.clear();
    dic[0] = all;
    for (int32_t key = 1; key <= 4; ++key) {
      auto bucket = std::make_shared<CardList>();
      for (const auto& c : *all) {
        const auto row = c ? GorunInheritSelectCardRow(c->ID) : nullptr;
        if (row && row->Qualifications == 5 - key) bucket->push_back(c);
      }
      dic[key] = bucket;
    }
  };
  split(SSRHerosDic, mOwnHeros);
  split(SSRGorunsDic, mOwnGoruns);
}

void GorunInheritSelectUI::SelectType(int32_t t) {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.SelectType", this, t);
  // Toggle values 0 and 1 both mean the full list, and higher ones are shifted down by one: 2
  // gives key 1 (SSR), 5 gives key 4 (N), and anything above 5 is held at 4.
  const int32_t key = std::clamp(t > 0 ? t - 1 : 0, 0, 4);
  // Only the pointer moves to another bucket; the full list survives in bucket 0, so going back to
  // it needs no new fetch. Both kinds are switched, though just one of them is on screen.
  if (auto it = SSRHerosDic.find(key); it != SSRHerosDic.end()) mOwnHeros = it->second;
  if (auto it = SSRGorunsDic.find(key); it != SSRGorunsDic.end()) mOwnGoruns = it->second;
  Refresh();
}

void GorunInheritSelectUI::SelectSoryType(int32_t t) {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.SelectSoryType", this, t);
  // The toggle value is cast without a range check; a value outside the enum lands in the default
  // branch of SortFunction and sorts by battle point.
  mSortType = static_cast<SortType>(t);
  Refresh();
}

const GorunInheritSelectUI::CardList& GorunInheritSelectUI::Shown() const {
  YARV_HOTFIX_AS(const CardList&, "GorunInheritSelectUI.Shown", this);
  // A hero is being bound when the flag is set, so the choices are giants. The reference follows
  // the current filter and should be read afresh after SelectType.
  return isChoosingGorunCard ? *mOwnGoruns : *mOwnHeros;
}

// Redraws title and rows after an opening, a filter change or a sort change. The title uses the
// owned count over the size of the handbook table, for example 12/40, and only the kind on screen
// is sorted again.
void GorunInheritSelectUI::Refresh() {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.Refresh", this);
  UIBase::Refresh();
  if (isChoosingGorunCard) {
    UIComponents::SetUIText(mTitle.get(), std::string(kHeader) + std::to_string(havegorunnum) + "/" +
                                              std::to_string(GorunInheritSelectRowCount<DataBase::handbookgoruns>()));
    SortOwnGoruns();
  } else {
    UIComponents::SetUIText(mTitle.get(), std::string(kHeader) + std::to_string(haveheronum) + "/" +
                                              std::to_string(GorunInheritSelectRowCount<DataBase::handbookcards>()));
    SortOwnHeros();
  }
  // Sent with -1 before the refill: the rows drop the remembered open index and fold up. Otherwise
  // a cell refilled with that index would unfold for whatever card now stands there.
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::CSE_GorunInheritSelectUICloseOther, {Value(-1)});
  SetHeroListViewport();
}

// Returns -1 when left goes first, 1 when right does, and 0 for a full tie. The chosen key decides
// first, higher value in front; ties fall through to lower Quality, higher battle point and lower
// ID. In Level mode, 60 against 50 gives -1, while 50 against 50 goes on to Quality.
int32_t GorunInheritSelectUI::SortFunction(const Card& left, const Card& right) const {
  YARV_HOTFIX("GorunInheritSelectUI.SortFunction", this, left.Index, right.Index);
  const auto first = [](bool leftFirst) { return leftFirst ? -1 : 1; };
  switch (mSortType) {
    case SortType::Type: {
      const auto l = GorunInheritSelectCardRow(left.ID), r = GorunInheritSelectCardRow(right.ID);
      // A card without a cards row counts as type 0, so it is still comparable and ranks below the
      // positive types.
      const int32_t lt = l ? l->Type : 0, rt = r ? r->Type : 0;
      if (lt != rt) return first(lt > rt);
      break;
    }
    case SortType::Level:
      if (left.Level != right.Level) return first(left.Level > right.Level);
      break;
    default:
      if (left.BattlePointWithOutBrother() != right.BattlePointWithOutBrother())
        return first(left.BattlePointWithOutBrother() > right.BattlePointWithOutBrother());
      break;
  }
  if (left.Quality != right.Quality) return first(left.Quality < right.Quality);
  if (left.BattlePointWithOutBrother() != right.BattlePointWithOutBrother())
    return first(left.BattlePointWithOutBrother() > right.BattlePointWithOutBrother());
  if (left.ID != right.ID) return first(left.ID < right.ID);
  return 0;
}

// Puts the bound cards in front of the free ones whatever the sort key says, then orders each
// group by SortFunction. Null entries fall into the free group, where the comparison sends them to
// the end.
void GorunInheritSelectUI::SortList(CardList& list) {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.SortList", this, list.size());
  CardList bound, free;
  for (const auto& c : list) (c && c->BrotherIndex() != -1 ? bound : free).push_back(c);
  const auto less = [this](const std::shared_ptr<Card>& a, const std::shared_ptr<Card>& b) {
    // True for a card against null and false for null against null, which keeps the strict
    // ordering that std::stable_sort requires.
    return a && b ? SortFunction(*a, *b) < 0 : static_cast<bool>(a) > static_cast<bool>(b);
  };
  std::stable_sort(bound.begin(), bound.end(), less);
  std::stable_sort(free.begin(), free.end(), less);
  list = std::move(bound);
  list.insert(list.end(), free.begin(), free.end());
}

void GorunInheritSelectUI::SortOwnHeros() {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.SortOwnHeros", this);
  SortList(*mOwnHeros);
}

void GorunInheritSelectUI::SortOwnGoruns() {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.SortOwnGoruns", this);
  SortList(*mOwnGoruns);
}

void GorunInheritSelectUI::SetHeroListViewport() {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.SetHeroListViewport", this);
  if (auto* loop = m_list.get()) {
    // The count has to be current before the refill, which starts again at the first row; the
    // scroll position is not kept.
    loop->totalCount = static_cast<int32_t>(Shown().size());
    loop->RefillCells(0);
  }
}

int32_t GorunInheritSelectUI::SearchInInteamcards(const Card& card, const CardList& team) {
  YARV_HOTFIX("GorunInheritSelectUI.SearchInInteamcards", card.ID);
  for (const auto& c : team)
    if (c && c->ID == card.ID) return 1;
  return 0;
}

std::shared_ptr<Card> GorunInheritSelectUI::SerachIndexForCard(int32_t index) const {
  YARV_HOTFIX_AS(std::shared_ptr<Card>, "GorunInheritSelectUI.SerachIndexForCard", this, index);
  if (index == -1) return nullptr;
  // Searches the lists as currently filtered, so a card outside the selected quality is not found
  // and gives null.
  for (const CardList* list : {mOwnHeros.get(), mOwnGoruns.get()})
    for (const auto& c : *list)
      if (c && c->Index == index) return c;
  return nullptr;
}

// Handler of a row's bind button. Both cards are looked up again by index because refetched cards
// can replace the objects a row was filled with. A chosen card without an owned partner is bound
// at once; one that has a partner needs a confirmation first, since that pair will be broken up.
void GorunInheritSelectUI::SelectBidingCard(engine::SceneObject* go, Value card) {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.SelectBidingCard", this, go, card);
  const auto chosen = card.Get<std::shared_ptr<Card>>().value_or(nullptr);
  const auto b = chosen ? GorunInheritSelectCached(chosen->Index) : nullptr;
  if (!b || !GorunInheritSelectCached(choosingforCurCardsIndex)) {
    LogUtils::LogError(kGorunInheritSelectTag, "SelectBidingCard: the card to bind or the chosen card is not owned; nothing is sent");
    return;
  }
  if (!GorunInheritSelectCached(b->BrotherIndex())) {
    BindChosen(b);
    return;
  }
  // The answer arrives later, when the panel may be gone, so the callback holds a Ref and tests it
  // instead of relying on `this`.
  engine::Ref<GorunInheritSelectUI> self(this);
  Message::Instance()->ShowYesAndNo(std::string(kUsedTitle), std::string(kUsedText),
                                    [self, b](bool yes) {
                                      if (yes && self) self->BindChosen(b);
                                    },
                                    false);
}

// Sends the new pair, asks for the affected cards again and adjusts the local partner indexes
// meanwhile. Former partners are paired with each other: if 3 is bound to 10 and 12 to 5, binding
// 3 with 12 leaves 3-12 and 5-10. If only one side had a partner, that one becomes free (-1).
void GorunInheritSelectUI::BindChosen(const std::shared_ptr<Card>& chosen) {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.BindChosen", this, chosen);
  const auto a = GorunInheritSelectCached(choosingforCurCardsIndex);
  const auto b = chosen ? GorunInheritSelectCached(chosen->Index) : nullptr;
  if (!a || !b) return;
  // The old partners must be read here, because the SetBrotherIndex calls below overwrite the
  // indexes that lead to them.
  const auto a2 = GorunInheritSelectCached(a->BrotherIndex());
  const auto b2 = GorunInheritSelectCached(b->BrotherIndex());
  if (EventCenter* bus = EventCenter::Instance())
    bus->SendNotify(EEventKey::CS_SendBindingIndexPair, {Value(choosingforCurCardsIndex), Value(b->Index)});
  // Holds two to four cards: the new pair, plus each old partner that exists.
  std::vector<std::shared_ptr<Card>> refetch{a};
  if (a2) refetch.push_back(a2);
  refetch.push_back(b);
  if (b2) refetch.push_back(b2);
  Refresh4Cards(refetch);
  // Provisional: the refetched cards replace these.
  a->SetBrotherIndex(b->Index);
  b->SetBrotherIndex(a->Index);
  if (b2) {
    if (a2) {
      b2->SetBrotherIndex(a2->Index);
      a2->SetBrotherIndex(b2->Index);
    } else {
      b2->SetBrotherIndex(-1);
    }
  } else if (a2) {
    a2->SetBrotherIndex(-1);
  }
}

void GorunInheritSelectUI::Refresh4Cards(const std::vector<std::shared_ptr<Card>>& cards) {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.Refresh4Cards", this, cards.size());
  EventCenter* bus = EventCenter::Instance();
  if (!bus) return;
  for (const auto& c : cards)
    if (c) bus->SendNotify(EEventKey::RefreshCard, {Value(c->Index)});
}

void GorunInheritSelectUI::ShowSkillTips(engine::SceneObject* go, Value pair) {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.ShowSkillTips", this, go, pair);
  // The value must be the SkillPair boxed in SetItemInfo; any other content, or a pair without a
  // config, opens nothing.
  const auto p = pair.Get<SkillPair>();
  if (!p || !p->config) return;
  if (auto* ui = YarvGame::UIManager::Instance())
    ui->GetAsync(std::string(kSkillTipName), nullptr, true, false, {Value(), Value::Boxed(p->config), Value(p->obj)});
}

void GorunInheritSelectUI::OnBindingResult(Values values) {
  YARV_HOTFIX_VOID("GorunInheritSelectUI.OnBindingResult", this, values);
  // An answer without values is still forwarded, as an empty Value, and still closes the window.
  const Value a = values.empty() ? Value() : values[0];
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->SendNotify(EEventKey::GorunInheritSelectToGorunInheritindexchange, {a});
    bus->SendNotify(EEventKey::GorunInheritSelectToGorunInherit, {a});
  }
  if (auto* ui = YarvGame::UIManager::Instance()) ui->Close(std::string(kWindowName));
}

// ---- GorunInheritSelectUIItem ----

engine::Transform* GorunInheritSelectUIItem::P(std::string_view path) const {
  YARV_HOTFIX("GorunInheritSelectUIItem.P", this, path);
  // The const_cast is there because this const lookup needs the transform from a non-const call. A
  // row whose node is no longer live gives null, as does a path that isn't found.
  engine::Transform* root = const_cast<GorunInheritSelectUIItem*>(this)->GetTransform();
  return herodev::NodeLive(root) ? root->Find(path) : nullptr;
}

void GorunInheritSelectUIItem::OnCreate() {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  if (EventCenter* bus = EventCenter::Instance())
    bus->Register(EEventKey::CSE_GorunInheritSelectUICloseOther,
                  EventCenter::EventHandler::Bind<&GorunInheritSelectUIItem::onCloseByOther>(this));
}

void GorunInheritSelectUIItem::OnDestroyed() {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.OnDestroyed", this);
  if (EventCenter::Inited() && !EventCenter::Destroyed())
    EventCenter::Instance()->UnRegister(EEventKey::CSE_GorunInheritSelectUICloseOther,
                                        EventCenter::EventHandler::Bind<&GorunInheritSelectUIItem::onCloseByOther>(this));
  // The row owns the images loaded through its helper, so they are released before the component
  // goes.
  m_uiHelper.UnloadImages();
  GameMonoBehaviour::OnDestroyed();
}

bool GorunInheritSelectUIItem::SecondShown() const {
  YARV_HOTFIX("GorunInheritSelectUIItem.SecondShown", this);
  return herodev::NodeShown(P("Second"));
}

bool GorunInheritSelectUIItem::DetailShown() const {
  YARV_HOTFIX("GorunInheritSelectUIItem.DetailShown", this);
  return herodev::NodeShown(P("Second/valueaddition"));
}

// Called for each fill of a cell. SetItemInfo must come first, as it sets m_index, which
// OpenSecondPanel announces to the other rows. If row 7 was open and scrolled out of view, the
// cell that next receives index 7 unfolds again; a cell still unfolded from another row is folded.
void GorunInheritSelectUIItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.ScrollCellIndex", this, idx);
  SetItemInfo(idx);
  if (idx == m_needOpenIndex) {
    OpenSecondPanel();
    // A reopened cell keeps whichever sub-panel it had active; the base view is chosen only when
    // neither is showing.
    if (!herodev::NodeShown(P("Second/heroItem")) && !herodev::NodeShown(P("Second/valueaddition"))) ShowBaseExInfo();
  } else if (SecondShown()) {
    HideSecondPanel();
  }
}

void GorunInheritSelectUIItem::OnPointerClick(const engine::PointerEventData& eventData) {
  // Taps are handled by OnClickItem, which SetItemInfo attaches as a click handler.
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.OnPointerClick", this, &eventData);
}

void GorunInheritSelectUIItem::SetWidth(float width) {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.SetWidth", this, width);
  if (auto* rect = GetTransform()->Object()->GetComponent<engine::RectTransform>())
    rect->SetSizeDelta({width, rect->sizeDelta.y});
  auto* element = GetTransform()->Object()->GetComponent<engine::LayoutElement>();
  if (!element) element = GetTransform()->Object()->AddComponent<engine::LayoutElement>();
  element->preferredWidth = width;
  element->SetDirty();
}

void GorunInheritSelectUIItem::OpenSecondPanel() {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.OpenSecondPanel", this);
  // The notice goes out before the node is shown, because this row receives it too and its handler
  // folds an open second part. All listening rows note the index as the one to reopen. The width
  // becomes the sum of both parts: 300 and 200 give 500, and folding returns it to 300.
  if (EventCenter* bus = EventCenter::Instance())
    bus->SendNotify(EEventKey::CSE_GorunInheritSelectUICloseOther, {Value(m_index)});
  herodev::ShowNode(P("Second"), true);
  SetWidth(GorunInheritSelectWidthOf(P("First")) + GorunInheritSelectWidthOf(P("Second")));
}

void GorunInheritSelectUIItem::HideSecondPanel() {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.HideSecondPanel", this);
  herodev::ShowNode(P("Second"), false);
  SetWidth(GorunInheritSelectWidthOf(P("First")));
}

void GorunInheritSelectUIItem::ShowBaseExInfo() {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.ShowBaseExInfo", this);
  herodev::ShowNode(P("Second/valueaddition"), false);
  herodev::ShowNode(P("Second/heroItem"), true);
}

void GorunInheritSelectUIItem::ShowDetailInfo() {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.ShowDetailInfo", this);
  herodev::ShowNode(P("Second/valueaddition"), true);
  herodev::ShowNode(P("Second/heroItem"), false);
}

void GorunInheritSelectUIItem::OnClickItem(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.OnClickItem", this, go, param);
  // Folded: unfold with the base view. Unfolded on the base view: fold. Unfolded on the details:
  // switch to the base view and stay open.
  if (!SecondShown()) {
    OpenSecondPanel();
    ShowBaseExInfo();
  } else if (!DetailShown()) {
    HideSecondPanel();
  } else {
    ShowBaseExInfo();
  }
}

void GorunInheritSelectUIItem::OnClickDetailInfo(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.OnClickDetailInfo", this, go, param);
  // Mirror image of OnClickItem: the first tap unfolds on the details, a second one folds, and a
  // tap while the base view is open switches to the details.
  if (!SecondShown()) {
    OpenSecondPanel();
    ShowDetailInfo();
  } else if (DetailShown()) {
    HideSecondPanel();
  } else {
    ShowDetailInfo();
  }
}

void GorunInheritSelectUIItem::onCloseByOther(Values values) {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.onCloseByOther", this, values);
  // Remembered even by rows that are folded, since any cell may later be filled with the open
  // index. A missing or non-integer value counts as -1, which matches no row.
  m_needOpenIndex = values.empty() ? -1 : ValueCast<int32_t>(values[0]).value_or(-1);
  if (SecondShown()) HideSecondPanel();
}

// Fills the cell from the panel's shown list. Cells are reused, so each part that depends on the
// card sets both cases, present and absent; an image or click handler left over would belong to
// the previous card.
void GorunInheritSelectUIItem::SetItemInfo(int32_t row) {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.SetItemInfo", this, row);
  m_uiHelper.UnloadImages();
  m_index = row;
  GorunInheritSelectUI* panel = GorunInheritSelectUI::GetInstance();
  if (!panel) return;
  const auto& shown = panel->Shown();
  if (row < 0 || row >= static_cast<int32_t>(shown.size()) || !shown[static_cast<size_t>(row)]) return;
  // Copies the shared pointer, so the card stays alive even if the list is changed during the
  // fill.
  const auto card = shown[static_cast<size_t>(row)];
  const bool giant = panel->IsChoosingGorunCard();
  mAttributeTips = engine::Ref<engine::Transform>(panel->Tips());
  std::shared_ptr<Card> partner;
  if (card->BrotherIndex() != -1) {
    // Searches bucket 0, the unfiltered list, so that a quality filter can't hide an existing
    // partner.
    const auto& buckets = panel->Buckets(giant);
    if (const auto all = buckets.find(0); all != buckets.end() && all->second)
      for (const auto& c : *all->second)
        if (c && c->Index == card->BrotherIndex()) {
          partner = c;
          break;
        }
  }
  const auto row0 = GorunInheritSelectCardRow(card->ID);

  // Binding skill.
  engine::Transform* skill = P("First/skill");
  engine::Transform* icon = P("First/skill/icon");
  const std::string text = row0 ? row0->bortherskill : std::string();
  int32_t skillId = 0;
  const auto parsed = InvariantFromChars(text.data(), text.data() + text.size(), skillId);
  // The whole text has to be an integer: "1203" shows the skill, while an empty text, "12a" or a
  // card without a row shows the "noskill" node.
  const bool hasSkill = !text.empty() && parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
  herodev::ShowNode(skill, hasSkill);
  herodev::ShowNode(P("First/noskill"), !hasSkill);
  if (!hasSkill) {
    if (icon) UIComponents::ClearClick(icon);
  } else {
    auto config = std::make_shared<DataBase::CombineSkillConfig>(skillId);
    // An empty icon name or a failed image load is treated as a faulty config: the sprite and the
    // click are cleared and the name shows the error text.
    if (icon && !config->icon.empty() && m_uiHelper.SetImageByName(icon, config->icon)) {
      // The boxed pair carries the config and the skill node, so the panel can open the tip
      // without knowing which row was tapped.
      UIComponents::SetClickAfterClearClick(
          icon, UIComponents::ClickCall::Bind<&GorunInheritSelectUI::ShowSkillTips>(panel),
          Value::Boxed(GorunInheritSelectUI::SkillPair{config, engine::Ref<engine::Transform>(skill)}));
      UIComponents::SetUIText(P("First/skill/name"), config->name);
    } else {
      if (icon) {
        m_uiHelper.SetImageOverrideSpriteNull(icon);
        UIComponents::ClearClick(icon);
      }
      UIComponents::SetUIText(P("First/skill/name"), std::string(kConfigError));
    }
  }

  // Clicks.
  if (engine::Transform* detail = P("First/detailInfoBtn"))
    UIComponents::SetClickAfterClearClick(detail, UIComponents::ClickCall::Bind<&GorunInheritSelectUIItem::OnClickDetailInfo>(this),
                                          Value());
  UIComponents::SetClickAfterClearClick(GetTransform(), UIComponents::ClickCall::Bind<&GorunInheritSelectUIItem::OnClickItem>(this),
                                        Value());
  UIComponents::SetClickScale(GetTransform(), 0.98f, 1.02f);
  if (engine::Transform* bind = P("Second/bindingbut"))
    UIComponents::SetClickAfterClearClick(bind, UIComponents::ClickCall::Bind<&GorunInheritSelectUI::SelectBidingCard>(panel),
                                          Value(card));

  // Head.
  engine::Transform* head = P("First/hero");
  binding::FillHead(head, *card, m_uiHelper, "hero");
  // Hero rows are checked against the hero team and giant rows against the giant team.
  herodev::ShowNode(P("First/hero/inteam"), GorunInheritSelectUI::SearchInInteamcards(*card, GorunInheritSelectTeamOf(!giant)) == 1);
  engine::Transform* stage = P("First/hero/stage");
  engine::Transform* stageItem = P("First/hero/stage/item");
  // The stored level starts at 0 while the numerals start at 1, so UpgradeLevel 0 is drawn as
  // stage 1.
  if (stage && stageItem) m_uiHelper.SetStageCustomFont(card->UpgradeLevel + 1, stageItem, stage, "ui/NewCard/romannumerals/");

  // Partner.
  herodev::ShowNode(P("First/flag"), partner != nullptr);
  engine::Transform* bindIcon = P("Second/heroItem/bind/icon");
  herodev::ShowNode(bindIcon ? bindIcon->Parent() : nullptr, partner != nullptr);
  if (bindIcon) {
    const auto partnerRow = partner ? GorunInheritSelectCardRow(partner->ID) : nullptr;
    if (partnerRow)
      m_uiHelper.SetImageByName(bindIcon, partnerRow->CardIcon);
    else
      m_uiHelper.SetImageOverrideSpriteNull(bindIcon);
  }

  // Battle point.
  engine::Transform* power = P("First/power/powerGroup");
  engine::Transform* powerItem = P("First/power/powerGroup/item");
  // The same value the list is sorted by, so the displayed numbers agree with the order of the
  // rows.
  if (power && powerItem)
    m_uiHelper.SetCustomFont(card->BattlePointWithOutBrother(), powerItem, power, "ui/NewCard/power/", "pwImg");

  // Attributes: the row's own text is the full value, the line the value without the binding.
  const std::shared_ptr<Card> view = card->cardWithoutBrotherAtt();
  // Falls back to the card itself when no view without the binding is available; both numbers of a
  // line are then equal.
  const Card& base = view ? *view : *card;
  struct Line {
    const char* path;
    const char* key;
    // A pointer to the getter, so one loop can read the same attribute from the card and from its
    // view without the binding.
    int32_t (Card::*value)() const;
    bool percent;
    // Whether the line's own node also shows the full value; the loop still checks that the node
    // has a Text component.
    bool ownText;
  };
  static const Line kLines[] = {
      {"First/Content/HP", "Life", &Card::MaxLife, false, true},
      {"First/Content/Attack", "Attack", &Card::Attack, false, true},
      {"First/Content/Defense", "Defense", &Card::Defense, false, true},
      {"Second/valueaddition/Content/_Critical", "CriticalRate", &Card::Critical, true, true},
      {"Second/valueaddition/Content/_AntiCritical", "AntiCriticalRate", &Card::AntiCriticalRate, true, true},
      {"Second/valueaddition/Content/_CriticalDamage", "CriticalDamage", &Card::CriticalDamage, true, true},
      {"Second/valueaddition/Content/_Will", "Will", &Card::Will, true, true},
      {"Second/valueaddition/Content/_Concentration", "Concentration", &Card::Concentration, true, true},
      {"Second/valueaddition/Content/_HealingRate", "HealingRate", &Card::HealingRate, true, false},
      {"Second/valueaddition/Content/_Physique", "Physique", &Card::Physique, true, false},
  };
  for (const Line& l : kLines) {
    engine::Transform* line = P(l.path);
    if (!line) continue;
    // For an Attack of 1200 with the binding and 1000 without, the node's own text is 1200 and the
    // attribute item below gets 1000.
    if (l.ownText && line->Object()->GetComponent<engine::Text>()) UIComponents::SetUIText(line, ((*card).*l.value)());
    const int32_t v = (base.*l.value)();
    RoleAttribute::SetAttributeItem(mAttributeTips.get(), &m_uiHelper, line, l.key,
                                    l.percent ? RoleUILevelUp::PercentText(v) : std::to_string(v), l.key);
  }
  SetHeroDetail(*card);
}

// Fills the large portrait in the second part. It runs at each fill, even while that part is
// folded, so unfolding only has to show the node.
void GorunInheritSelectUIItem::SetHeroDetail(const Card& card) {
  YARV_HOTFIX_VOID("GorunInheritSelectUIItem.SetHeroDetail", this, card.ID);
  const auto row = GorunInheritSelectCardRow(card.ID);
  if (!row) return;
  UIComponents::SetHeroNameWithQuality(P("Second/heroItem/name"), P("Second/heroItem/subname"), card.ID);
  engine::Transform* hero = P("Second/heroItem/mask/hero");
  m_uiHelper.SetImageByName(hero, "cardHalf/" + row->ModelPath);
  m_uiHelper.SetImageByName(P("Second/heroItem/fp"), row->CardQJPath);
  m_uiHelper.SetImageByName(P("Second/heroItem/bg"), row->CardBJPath);
  if (!herodev::NodeLive(hero)) return;
  // Position and scale are "x,y" texts from the cards table. An empty or unreadable text leaves
  // the portrait's current value in place; the scale sets x and y, with z fixed at 1.
  if (!row->Coordinate.empty())
    if (const auto p = GorunInheritSelectPair(row->Coordinate))
      if (auto* rect = hero->Object()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(*p);
  if (!row->CardScale.empty())
    if (const auto s = GorunInheritSelectPair(row->CardScale)) hero->SetLocalScale({s->x, s->y, 1});
}

}  // namespace yarv
