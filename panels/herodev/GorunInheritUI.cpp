/*
 * Shows owned heroes and giants in two recycling lists, each row pairing a card with its bound
 * partner, and next to them the values and skill that the selected pair gives. Opening copies the
 * card lists from the client cache, sorts them, counts the bound cards and then fills the rows,
 * because the rows' red dots read those counts. Each row component passes its index back through
 * the panel instance, which fills the cell or moves the selection. Partner links live on the cards
 * themselves, so a local change is followed by a recount, then a redraw of the touched row, then a
 * refetch or a result event. Lookups by card index go to the client cache, while positions always
 * refer to the panel's own sorted lists.
 */
#include "panels/herodev/GorunInheritUI.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "core/TextCollation.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardsData.h"
#include "heroes/RedDotCheckManager.h"
#include "modes/ClientDungeonData.h"
#include "panels/herodev/HeroDevNodes.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/controls/ToggleWidgets.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(GorunInheritUI);
YARV_REGISTER_TYPE(GorunInheritPairsInfo);
YARV_REGISTER_TYPE(GorunInheritUIRoleItem);
YARV_REGISTER_TYPE(GorunInheritUIGorunItem);

namespace {

constexpr std::string_view kGorunInheritTag = "GorunInheritUI";

engine::Ref<GorunInheritUI> g_instance;

// Gives null for a dead or null root, so calls can be nested: a missing cell, slot or child ends
// in a null that the callers hand on to ShowNode or test themselves.
engine::Transform* Under(engine::Transform* root, std::string_view path) { return herodev::NodeLive(root) ? root->Find(path) : nullptr; }

// The result may be empty, either because the table is not there or because it has no such id;
// callers test it before reading a column.
DataBase::cards::Row GorunInheritCardRow(int32_t id) {
  auto* table = DataBase::cards::Instance();
  return table ? table->GetData(id) : nullptr;
}

// A card without a table row counts as quality 0, so the sort puts it behind cards of a positive
// quality.
int32_t GorunInheritQualityOf(const Card& card) {
  const auto row = GorunInheritCardRow(card.ID);
  return row ? row->Qualifications : 0;
}

using CardList = GorunInheritUI::CardList;

// Static because GorunInheritTeamOf returns a reference, which must stay valid when there is no
// team to refer to.
const CardList& GorunInheritEmptyList() {
  static const CardList kEmpty;
  return kEmpty;
}

// The hero team (heroes) or the giant team (giants) of the dungeon cache.
const CardList& GorunInheritTeamOf(bool heroes) {
  auto* dungeons = ClientDungeonData::Instance();
  if (!dungeons) return GorunInheritEmptyList();
  const auto& list = heroes ? dungeons->TeamCards() : dungeons->GorunTeam;
  return list ? *list : GorunInheritEmptyList();
}

// The values a side shows: the view without the binding bonus when built, else the card.
// The card's views outlive the call: the card holds them.
const Card& GorunInheritWithoutBrother(const Card& card) {
  const std::shared_ptr<Card> view = card.cardWithoutBrotherAtt();
  return view ? *view : card;
}

// -1 means no partner and sends nothing, so RemoveBinding can pass the old partner without testing
// it first.
void GorunInheritSendRefetch(int32_t index) {
  if (index == -1) return;
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::RefreshCard, {Value(index)});
}

void GorunInheritCheckBrotherDot() {
  if (auto* dots = RedDotCheckManager::Instance()) dots->OnCheckRedDotByType(RedDotType::WCDT_Brother);
}

std::optional<int32_t> GorunInheritIntOf(const Value& v) { return ValueCast<int32_t>(v); }

}  // namespace

// One entry per value line of the detail area. The text is also the node name that SetAddition
// puts into its path, so changing it here without renaming the node loses the line. The getter is
// called on both sides of the pair. The parameter selects the conversion rate for the hero's
// value; -1 means the hero's value is shown unconverted.
const std::array<GorunInheritUI::AdditionRow, 16>& GorunInheritUI::AdditionRows() {
  using P = YarvGame::SystemConfig::ESystemParsType;
  static const std::array<AdditionRow, 16> kRows{{
      {"HP", &Card::MaxLife, static_cast<int32_t>(P::SPT_BrotherGorunByCardLife)},
      {"Attack", &Card::Attack, static_cast<int32_t>(P::SPT_BrotherGorunByCardAttack)},
      {"Defense", &Card::Defense, static_cast<int32_t>(P::SPT_BrotherGorunByCardDefense)},
      {"Damage Inc", &Card::IncreaseDamage, static_cast<int32_t>(P::SPT_BrotherGorunByCardIncreaseDamage)},
      {"Damage Cut", &Card::ReduceDamage, static_cast<int32_t>(P::SPT_BrotherGorunByCardReduceDamage)},
      {"Will", &Card::Will, static_cast<int32_t>(P::SPT_BrotherGorunByCardWill)},
      {"Concentration", &Card::Concentration, static_cast<int32_t>(P::SPT_BrotherGorunByCardConcentration)},
      {"Critical", &Card::Critical, static_cast<int32_t>(P::SPT_BrotherGorunByCardCriticalRate)},
      {"Anti-Critical", &Card::AntiCriticalRate, static_cast<int32_t>(P::SPT_BrotherGorunByCardAncriticalRate)},
      {"Critical Damage", &Card::CriticalDamage, static_cast<int32_t>(P::SPT_BrotherGorunByCardCriticalDamage)},
      {"Healing Inc", &Card::HealingRate, static_cast<int32_t>(P::SPT_BrotherGorunByCardHealingRate)},
      {"Be healed Inc", &Card::Physique, static_cast<int32_t>(P::SPT_BrotherGorunByCardPhysique)},
      {"Skill Damage Inc", &Card::SkillIncreaseDamage, static_cast<int32_t>(P::SPT_BrotherGorunByCardSkillIncrease)},
      {"Skill Damage Cut", &Card::SkillReduceDamage, static_cast<int32_t>(P::SPT_BrotherGorunByCardSkillReduce)},
      {"HP Reply", &Card::LifeResponse, -1},
      {"Anti Injury", &Card::FeedbackDamage, -1},
  }};
  return kRows;
}

GorunInheritUI* GorunInheritUI::GetInstance() {
  YARV_HOTFIX("GorunInheritUI.GetInstance");
  return g_instance.get();
}

engine::Transform* GorunInheritUI::At(std::string_view path) const {
  YARV_HOTFIX("GorunInheritUI.At", this, path);
  return Under(const_cast<GorunInheritUI*>(this)->GetTransform(), path);
}

// Resolves the nodes once and publishes the instance last, when the references are filled in. A
// missing list is only logged here; BuildLists then makes no loop for it, and the code that uses
// the loops tests them for null.
void GorunInheritUI::OnCreate() {
  YARV_HOTFIX_VOID("GorunInheritUI.OnCreate", this);
  UIBase::OnCreate();
  const auto ref = [this](std::string_view path) { return engine::Ref<engine::Transform>(At(path)); };
  mPanelGroup = ref("left/panelgroup");
  mRoleList = ref("left/rolelist");
  mGorunList = ref("left/gorunlist");
  mRoleContent = ref("left/rolelist/Viewport/Content");
  mGorunContent = ref("left/gorunlist/Viewport/Content");
  mRolePairs = ref("left/rolelist/Viewport/pairs");
  mGorunPairs = ref("left/gorunlist/Viewport/pairs");
  mRoleValues = ref("right/rolevalues");
  mNoBinding = ref("nobinding");
  mHeroItem = ref("heroItem");
  mHeroItem2 = ref("heroItem2");
  if (!mRoleList || !mGorunList) LogUtils::LogError(kGorunInheritTag, "the panel lacks \"left/rolelist\" or \"left/gorunlist\"");
  g_instance = engine::Ref<GorunInheritUI>(this);
}

// Unregisters only when the events are still registered, so a panel destroyed without having been
// closed leaves no handler bound to it.
void GorunInheritUI::OnDestroyed() {
  YARV_HOTFIX_VOID("GorunInheritUI.OnDestroyed", this);
  if (m_registered) UnRegisterEvent();
  m_uiHelper.UnloadImages();
  UIBase::OnDestroyed();
}

// Turns the two plain list nodes into recycling lists. It runs at each opening, but a loop that
// already exists is kept, so the fill callbacks are set once per list.
void GorunInheritUI::BuildLists() {
  YARV_HOTFIX_VOID("GorunInheritUI.BuildLists", this);
  const auto build = [](engine::Transform* list, bool isRole) -> engine::Ref<LoopVerticalScrollRect> {
    if (!list) return {};
    auto* loop = list->Object()->GetComponent<LoopVerticalScrollRect>();
    if (!loop) loop = list->Object()->AddComponent<LoopVerticalScrollRect>();
    // The template itself is switched off so that it does not show as an extra row.
    if (engine::Transform* item = list->Find("Viewport/Item")) {
      loop->cellTemplate = engine::Ref<engine::Transform>(item);
      item->Object()->SetActive(false);
    }
    if (engine::Transform* content = list->Find("Viewport/Content"))
      loop->content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(content->Object()));
    if (engine::Transform* viewport = list->Find("Viewport"))
      loop->viewport = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(viewport->Object()));
    // isRole is captured by value because the callback outlives this call. A cell gets its row
    // component the first time it is filled and keeps it when it is reused for another index.
    loop->onFill = LoopVerticalScrollRect::FillCall::Lambda([isRole](engine::Transform* cell, int32_t index) {
      if (!herodev::NodeLive(cell)) return;
      if (isRole) {
        auto* row = cell->Object()->GetComponent<GorunInheritUIRoleItem>();
        if (!row) row = cell->Object()->AddComponent<GorunInheritUIRoleItem>();
        row->ScrollCellIndex(index);
      } else {
        auto* row = cell->Object()->GetComponent<GorunInheritUIGorunItem>();
        if (!row) row = cell->Object()->AddComponent<GorunInheritUIGorunItem>();
        row->ScrollCellIndex(index);
      }
    });
    if (!loop->cellTemplate || !loop->content)
      LogUtils::LogError(kGorunInheritTag, "a list lacks \"Viewport/Item\" or \"Viewport/Content\"; it shows no rows");
    return engine::Ref<LoopVerticalScrollRect>(loop);
  };
  if (!mRoleLoop) mRoleLoop = build(mRoleList.get(), true);
  if (!mGorunLoop) mGorunLoop = build(mGorunList.get(), false);
  // The hero list is the default target for scrolling until PanelType or FindCell chooses one.
  if (!loopVerticalScrollRect) loopVerticalScrollRect = mRoleLoop;
}

// The handlers bound here must be matched one for one in UnRegisterEvent, with the same key and
// the same method, or a closed panel would still be called.
void GorunInheritUI::RegisterEvent() {
  YARV_HOTFIX_VOID("GorunInheritUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::GorunInheritSelectToGorunInherit,
                  EventCenter::EventHandler::Bind<&GorunInheritUI::OnBindingSuccess>(this));
    bus->Register(EEventKey::OnCardRefresh, EventCenter::EventHandler::Bind<&GorunInheritUI::OnCardRefresh>(this));
  }
  m_registered = true;
}

void GorunInheritUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("GorunInheritUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  // The center's state is tested before Instance() is asked for, since this can also run while the
  // game is shutting down.
  if (EventCenter::Inited() && !EventCenter::Destroyed()) {
    EventCenter* bus = EventCenter::Instance();
    bus->UnRegister(EEventKey::GorunInheritSelectToGorunInherit,
                    EventCenter::EventHandler::Bind<&GorunInheritUI::OnBindingSuccess>(this));
    bus->UnRegister(EEventKey::OnCardRefresh, EventCenter::EventHandler::Bind<&GorunInheritUI::OnCardRefresh>(this));
  }
  m_registered = false;
}

// The optional first argument is the index of a card to preselect. It is looked up among all owned
// cards, so it may be a hero or a giant; an absent, mistyped or unknown index leaves the first row
// selected.
void GorunInheritUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("GorunInheritUI.OpenWindow", this, args);
  // The loops must exist before the fills further down, which set their counts and ask for cells.
  BuildLists();
  UIBase::OpenWindow(args);
  mOwnHeros.clear();
  mOwnGoruns.clear();
  isBindingGorunNum = isBindingRoleNum = 0;
  if (auto* cards = ClientCardsData::Instance()) {
    mOwnHeros = cards->GetRoleCards();
    mOwnGoruns = cards->GetGorunCards();
  }
  SortOwnCards(mOwnHeros, true);
  SortOwnCards(mOwnGoruns, false);
  // Must come before the lists are filled: FillRight asks PartnerFree for the red dot of an
  // unbound row, and PartnerFree compares the counts set here.
  SetPanelRedDot();
  SetRolePairsViewport();
  SetGorunPairsViewport();
  PanelType(mCurPanelIndex);
  if (engine::Transform* group = mPanelGroup.get())
    UIComponents::SetToggleSelectCallBack(group, engine::Delegate<int32_t>::Bind<&GorunInheritUI::PanelType>(this));
  if (args.empty()) return;
  const auto index = GorunInheritIntOf(args[0]);
  const auto card = index ? SerachIndexForCard(*index) : nullptr;
  if (!card) return;
  // FindCell switches to the tab of the card's kind and sorts that list again, so the position is
  // taken from the order the rows really have.
  const int32_t at = FindCell(card->ID);
  // Scrolls to one row above the card, which keeps its neighbour in view: position 5 scrolls to 4,
  // positions 0 and 1 both scroll to 0. A result of 0 means not found and does not scroll.
  if (at - 1 >= 0 && loopVerticalScrollRect) loopVerticalScrollRect->ScrollToCell(at - 1);
  CloseSelectLogo();
  // RowOf sees only cells that exist at the moment, so this has to follow the scrolling. Selecting
  // through the row also replaces the details of row 0 that PanelType has just shown.
  if (engine::Transform* item = RowOf(card->Index)) SelectRowObject(item, mCurPanelIndex == 0);
}

// Releases the images loaded through the panel's own helper, such as the skill icon. Row images
// belong to the rows' helpers and are released when a cell is refilled or destroyed.
void GorunInheritUI::CloseWindow() {
  YARV_HOTFIX_VOID("GorunInheritUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

// The count goes in before the refill, because the refill creates cells for indices below it.
// Filling starts at row 0, so the scroll position is lost.
void GorunInheritUI::SetRolePairsViewport() {
  YARV_HOTFIX_VOID("GorunInheritUI.SetRolePairsViewport", this);
  if (auto* loop = mRoleLoop.get()) {
    loop->totalCount = static_cast<int32_t>(mOwnHeros.size());
    loop->RefillCells(0);
  }
}

void GorunInheritUI::SetGorunPairsViewport() {
  YARV_HOTFIX_VOID("GorunInheritUI.SetGorunPairsViewport", this);
  if (auto* loop = mGorunLoop.get()) {
    loop->totalCount = static_cast<int32_t>(mOwnGoruns.size());
    loop->RefillCells(0);
  }
}

// t is the toggle number counted from 1, while mCurPanelIndex counts from 0: 1 gives 0 (heroes), 2
// gives 1 (giants). The clamp keeps other numbers in range, so 0 also gives heroes and 3 gives
// giants.
void GorunInheritUI::PanelType(int32_t t) {
  YARV_HOTFIX_VOID("GorunInheritUI.PanelType", this, t);
  mCurPanelIndex = std::clamp(t - 1, 0, 1);
  const bool isRole = mCurPanelIndex == 0;
  CardList& list = isRole ? mOwnHeros : mOwnGoruns;
  // With no card of this kind there is no row to select, so the detail nodes and the other kind's
  // list are hidden and a notice is shown. mCurPanelIndex has already changed at this point, while
  // the selection and the scroll target keep their old values.
  if (list.empty()) {
    Message::Instance()->sendNotice(UIComponents::GetDescription(isRole ? kNoHeroText : kNoGiantText));
    for (engine::Transform* t2 : {mRolePairs.get(), mGorunPairs.get(), mHeroItem.get(), mHeroItem2.get(), mRoleValues.get(),
                                  mNoBinding.get()})
      herodev::ShowNode(t2, false);
    herodev::ShowNode((isRole ? mGorunList : mRoleList).get(), false);
    return;
  }
  // Sorting comes first because row 0 is selected next and has to be the best card. The selected
  // index is reset before the refill, since FillPairs compares each row with it to decide on the
  // highlight.
  SortOwnCards(list, isRole);
  (isRole ? mCurRoleIndex : mCurGorunIndex) = 0;
  SetAddition(0, isRole);
  herodev::ShowNode(mRoleList.get(), isRole);
  herodev::ShowNode(mGorunList.get(), !isRole);
  loopVerticalScrollRect = isRole ? mRoleLoop : mGorunLoop;
  if (isRole)
    SetRolePairsViewport();
  else
    SetGorunPairsViewport();
}

// Compares card ids, not card indices, and returns 1 or 0 so that the sort can order by the
// result.
int32_t GorunInheritUI::SearchInInteamcards(const Card& card, const CardList& team) {
  YARV_HOTFIX("GorunInheritUI.SearchInInteamcards", card.ID);
  for (const auto& c : team)
    if (c && c->ID == card.ID) return 1;
  return 0;
}

// Orders the list in place, best card first. The keys are strict levels: a bound card of quality 1
// stands before an unbound one of quality 4, and among unbound cards outside the team, quality 4
// with 100 battle points stands before quality 3 with 900.
void GorunInheritUI::SortOwnCards(CardList& cards, bool isRole) {
  YARV_HOTFIX_VOID("GorunInheritUI.SortOwnCards", this, isRole);
  const CardList& team = GorunInheritTeamOf(isRole);
  // Strictly better: partner, team, quality, battle point, then the later name.
  const auto better = [&team](const Card& j, const Card& cand) {
    const bool jb = j.BrotherIndex() != -1, cb = cand.BrotherIndex() != -1;
    if (jb != cb) return jb;
    const int32_t jt = SearchInInteamcards(j, team), ct = SearchInInteamcards(cand, team);
    if (jt != ct) return jt > ct;
    const int32_t jq = GorunInheritQualityOf(j), cq = GorunInheritQualityOf(cand);
    if (jq != cq) return jq > cq;
    if (j.BattlePoint != cand.BattlePoint) return j.BattlePoint > cand.BattlePoint;
    // -1 means the candidate's name collates before j's, so of two otherwise equal cards the one
    // with the later name goes first.
    return CompareNames(cand.Name, j.Name) == -1;
  };
  // A selection sort: each pass brings the best remaining card to position i. A null entry is
  // never compared and never chosen, so it stays where it is. The loop condition adds to i instead
  // of subtracting from size(), which would wrap around for an empty list.
  for (size_t i = 0; i + 1 < cards.size(); ++i) {
    size_t best = i;
    for (size_t j = i + 1; j < cards.size(); ++j)
      if (cards[j] && cards[best] && better(*cards[j], *cards[best])) best = j;
    std::swap(cards[i], cards[best]);
  }
}

// Searches the client cache and not the panel's copies, so it also works as a static helper
// without an open panel. -1 is the mark for no partner and ends the search at once, which lets
// callers pass a BrotherIndex() unchecked.
std::shared_ptr<Card> GorunInheritUI::SerachIndexForCard(int32_t index) {
  YARV_HOTFIX_AS(std::shared_ptr<Card>, "GorunInheritUI.SerachIndexForCard", index);
  if (index == -1) return nullptr;
  auto* cards = ClientCardsData::Instance();
  if (!cards) return nullptr;
  for (const auto* list : {&cards->GetRoleCards(), &cards->GetGorunCards()})
    for (const auto& c : *list)
      if (c && c->Index == index) return c;
  return nullptr;
}

// Writes one direction of a link only; a consistent pair needs this for both cards, as
// ResetBrotherIndex does. An index that is not owned is ignored.
void GorunInheritUI::SerachIndexForCard(int32_t index, int32_t brotherIndex) {
  YARV_HOTFIX_VOID("GorunInheritUI.SerachIndexForCard_Set", index, brotherIndex);
  if (const auto card = SerachIndexForCard(index)) card->SetBrotherIndex(brotherIndex);
}

// Links a and b locally and first frees whoever they were bound to. With 10 bound to 20 and 11
// bound to 21, linking 10 and 21 sets 20 and 11 to -1, then 10 to 21 and 21 to 10. Passing -1 for
// b just unbinds a, because the lookup of -1 finds no card to write to.
void GorunInheritUI::ResetBrotherIndex(int32_t a, int32_t b) {
  YARV_HOTFIX_VOID("GorunInheritUI.ResetBrotherIndex", a, b);
  // Has to finish before the new links are written; afterwards the old partner indices would be
  // gone and those cards would still point at a and b.
  for (int32_t i : {a, b})
    if (const auto card = SerachIndexForCard(i); card && card->BrotherIndex() != -1)
      SerachIndexForCard(card->BrotherIndex(), -1);
  SerachIndexForCard(a, b);
  SerachIndexForCard(b, a);
}

// More than a search: it switches the tab, which sorts and refills the list and resets the
// selection to row 0. The return value is the position raised to at least 1, so that 0 is left to
// mean not found; the first and second row therefore both give 1.
int32_t GorunInheritUI::FindCell(int32_t id) {
  YARV_HOTFIX("GorunInheritUI.FindCell", this, id);
  const bool isRole = binding::IsHeroId(id);
  PanelType(isRole ? 1 : 2);
  loopVerticalScrollRect = isRole ? mRoleLoop : mGorunLoop;
  const CardList& list = isRole ? mOwnHeros : mOwnGoruns;
  for (size_t p = 0; p < list.size(); ++p)
    if (list[p] && list[p]->ID == id) return std::max<int32_t>(static_cast<int32_t>(p), 1);
  return 0;
}

// Finds the cell that currently shows the card as its left side, using the tag written by
// FillPairs. Returns null when the card is scrolled out of view or belongs to the other tab, and
// an inactive cell is skipped because its tag may be from an earlier use.
engine::Transform* GorunInheritUI::RowOf(int32_t index) const {
  YARV_HOTFIX("GorunInheritUI.RowOf", this, index);
  auto* loop = (mCurPanelIndex == 0 ? mRoleLoop : mGorunLoop).get();
  if (!loop) return nullptr;
  for (engine::Transform* cell : loop->Cells())
    if (auto* info = herodev::NodeLive(cell) ? cell->Object()->GetComponent<GorunInheritPairsInfo>() : nullptr;
        info && info->leftcardIndex == index && cell->Object()->ActiveSelf())
      return cell;
  return nullptr;
}

// Touches only the cells that exist now. Rows that come into view later get their highlight from
// FillPairs, which compares with the stored selection.
void GorunInheritUI::CloseSelectLogo() {
  YARV_HOTFIX_VOID("GorunInheritUI.CloseSelectLogo", this);
  auto* loop = (mCurPanelIndex == 0 ? mRoleLoop : mGorunLoop).get();
  if (!loop) return;
  for (engine::Transform* cell : loop->Cells()) herodev::ShowNode(Under(cell, "select"), false);
}

// Selects by cell rather than by row number: the number comes from the tag of the cell, so a cell
// that was never filled is ignored. Highlight, toggle, stored index and details all change
// together here.
void GorunInheritUI::SelectRowObject(engine::Transform* item, bool isRole) {
  YARV_HOTFIX_VOID("GorunInheritUI.SelectRowObject", this, item, isRole);
  auto* info = herodev::NodeLive(item) ? item->Object()->GetComponent<GorunInheritPairsInfo>() : nullptr;
  if (!info) return;
  CloseSelectLogo();
  herodev::ShowNode(Under(item, "select"), true);
  if (engine::Transform* content = (isRole ? mRoleContent : mGorunContent).get())
    UIComponents::SetToggleIndex(content, info->loopIndex);
  (isRole ? mCurRoleIndex : mCurGorunIndex) = info->loopIndex;
  SetAddition(info->loopIndex, isRole);
}

// Tells whether a card of the other kind is still unbound. With 3 giants of which 2 are bound, a
// hero row gets 2 < 3 and shows its red dot; with all 3 bound it does not.
bool GorunInheritUI::PartnerFree(bool isRole) const {
  YARV_HOTFIX("GorunInheritUI.PartnerFree", this, isRole);
  return isRole ? isBindingGorunNum < static_cast<int32_t>(mOwnGoruns.size())
                : isBindingRoleNum < static_cast<int32_t>(mOwnHeros.size());
}

void GorunInheritUI::SetRolePairsInfo(int32_t row, engine::Transform* item) {
  YARV_HOTFIX_VOID("GorunInheritUI.SetRolePairsInfo", this, row, item);
  FillPairs(row, item, true);
}

void GorunInheritUI::SetGorunPairsInfo(int32_t row, engine::Transform* item) {
  YARV_HOTFIX_VOID("GorunInheritUI.SetGorunPairsInfo", this, row, item);
  FillPairs(row, item, false);
}

namespace {
// Images are loaded through the helper of the row that shows them, so that refilling one cell
// releases its own images and leaves the others alone. The panel's helper serves only for a cell
// without a row component.
UIHelper& RowHelper(engine::Transform* item, UIHelper& fallback) {
  if (auto* r = item->Object()->GetComponent<GorunInheritUIRoleItem>()) return r->m_uiHelper;
  if (auto* g = item->Object()->GetComponent<GorunInheritUIGorunItem>()) return g->m_uiHelper;
  return fallback;
}
}  // namespace

// Fills a whole cell for one position of the sorted list. Cells are reused, so everything that
// depends on the card is written again, including the hidden state of the highlight. A position
// outside the list or a null card leaves the cell as it was.
void GorunInheritUI::FillPairs(int32_t row, engine::Transform* item, bool isRole) {
  YARV_HOTFIX_VOID("GorunInheritUI.FillPairs", this, row, item, isRole);
  const CardList& list = isRole ? mOwnHeros : mOwnGoruns;
  if (!herodev::NodeLive(item) || row < 0 || row >= static_cast<int32_t>(list.size()) || !list[static_cast<size_t>(row)]) return;
  const Card& card = *list[static_cast<size_t>(row)];
  UIHelper& helper = RowHelper(item, m_uiHelper);
  engine::Transform* left = item->Find(isRole ? "hero" : "gorun");
  herodev::ShowNode(Under(item, "select"), row == (isRole ? mCurRoleIndex : mCurGorunIndex));
  binding::FillHead(left, card, helper, "hero");
  herodev::ShowNode(Under(left, "inteam"), SearchInInteamcards(card, GorunInheritTeamOf(isRole)) == 1);
  FillRight(item, card, isRole);
  // The tag ties the cell to its card and position; RowOf and SelectRowObject depend on it. It
  // must be rewritten at each fill, or a reused cell would be found under its former card.
  auto* info = item->Object()->GetComponent<GorunInheritPairsInfo>();
  if (!info) info = item->Object()->AddComponent<GorunInheritPairsInfo>();
  info->leftcardIndex = card.Index;
  info->loopIndex = row;
}

// Draws the partner side, which is the "gorun" node in a hero row and the "hero" node in a giant
// row. It can be called alone to redraw a row after its link has changed, and relies on up-to-date
// counts for the red dot.
void GorunInheritUI::FillRight(engine::Transform* item, const Card& card, bool isRole) {
  YARV_HOTFIX_VOID("GorunInheritUI.FillRight", this, item, card.Index, isRole);
  engine::Transform* slot = Under(item, isRole ? "gorun" : "hero");
  if (!slot) return;
  UIHelper& helper = RowHelper(item, m_uiHelper);
  // Starts from everything hidden, since the cell may have shown a bound pair before; each branch
  // then shows only what it needs.
  for (const char* part : {"quality", "quality1", "ssr", "inteam", "closeBtn", "RedDot"}) herodev::ShowNode(slot->Find(part), false);
  herodev::ShowNode(item->Find("image/normal"), false);
  herodev::ShowNode(item->Find("image/light"), false);
  herodev::ShowNode(slot->Find("qualityDi"), true);
  engine::Transform* icon = slot->Find("hero");
  // Besides an unbound card, a partner index that matches no owned card also ends in the
  // empty-slot branch, where it is logged.
  const auto partner = SerachIndexForCard(card.BrotherIndex());
  if (!partner) {
    if (card.BrotherIndex() != -1)
      LogUtils::LogError(kGorunInheritTag, Format("card {0} names partner {1}, which is not owned; it shows as unbound", card.Index,
                                      card.BrotherIndex()));
    if (icon) {
      UIComponents::ClearClick(icon);
      helper.SetImageByName(icon, std::string(kPlusImage));
      // The card is looked up again because the click needs a shared pointer, which OpenSelectUI
      // unpacks, and only a reference is at hand here.
      const auto owned = SerachIndexForCard(card.Index);
      UIComponents::SetClickAfterClearClick(icon, UIComponents::ClickCall::Bind<&GorunInheritUI::OpenSelectUI>(this),
                                            Value(owned));
    }
    herodev::ShowNode(slot->Find("RedDot"), PartnerFree(isRole));
    herodev::ShowNode(item->Find("image/normal"), true);
    return;
  }
  if (engine::Transform* close = slot->Find("closeBtn")) {
    herodev::ShowNode(close, true);
    UIComponents::SetClickAfterClearClick(close, UIComponents::ClickCall::Bind<&GorunInheritUI::RemoveBinding>(this),
                                          Value(card.Index));
  }
  // Removes the click left from when this cell showed an empty slot; otherwise a tap on the
  // partner's picture would open the selection window.
  if (icon) UIComponents::ClearClick(icon);
  binding::FillHead(slot, *partner, helper, "hero");
  herodev::ShowNode(slot->Find("qualityDi"), true);
  herodev::ShowNode(slot->Find("inteam"), SearchInInteamcards(*partner, GorunInheritTeamOf(!isRole)) == 1);
  herodev::ShowNode(item->Find("image/light"), true);
}

// Redraws only the partner side, keeping the scroll position and the selection. Does nothing when
// the card has no visible row in the current tab.
void GorunInheritUI::ResetPairRight(int32_t index) {
  YARV_HOTFIX_VOID("GorunInheritUI.ResetPairRight", this, index);
  engine::Transform* item = RowOf(index);
  const auto card = SerachIndexForCard(index);
  if (!item || !card) return;
  FillRight(item, *card, mCurPanelIndex == 0);
}

// Called by a tap on a row. The old highlight is cleared before the new one is set, because
// clearing covers the tapped cell as well.
void GorunInheritUI::SelectRolePairs(int32_t row, engine::Transform* item) {
  YARV_HOTFIX_VOID("GorunInheritUI.SelectRolePairs", this, row, item);
  mCurRoleIndex = row;
  SetAddition(row, true);
  CloseSelectLogo();
  herodev::ShowNode(Under(item, "select"), true);
}

void GorunInheritUI::SelectGorunPairs(int32_t row, engine::Transform* item) {
  YARV_HOTFIX_VOID("GorunInheritUI.SelectGorunPairs", this, row, item);
  if (row < 0 || row >= static_cast<int32_t>(mOwnGoruns.size())) return;
  mCurGorunIndex = row;
  SetAddition(row, false);
  CloseSelectLogo();
  herodev::ShowNode(Under(item, "select"), true);
}

// Shows the part of a hero's value that passes to the giant. The rate is in ten-thousandths: value
// 2000 at rate 500 shows 100, at rate 15000 it shows 3000. Fractions are cut off, so 333 at rate
// 500 gives 16. Without the configuration the rate is 0 and the label shows 0.
void GorunInheritUI::SetGorunAddtionText(engine::Transform* label, int32_t value, int32_t param) {
  YARV_HOTFIX_VOID("GorunInheritUI.SetGorunAddtionText", label, value, param);
  if (!herodev::NodeLive(label)) return;
  auto* config = YarvGame::SystemConfig::Instance();
  const int32_t p = config ? config->getSystemParasByType(static_cast<YarvGame::SystemConfig::ESystemParsType>(param)) : 0;
  // The product is taken in 64 bits, since 1000000 times 15000 no longer fits in 32.
  const float scaled = static_cast<float>(static_cast<int64_t>(value) * p) / 10000.0f;
  UIComponents::SetUIText(label, static_cast<int32_t>(scaled));
  // Only a rate above 100% is added to the name of the line; at 10000 or less the name node is not
  // touched.
  if (p < 10001) return;
  engine::Transform* parent = label->Parent();
  engine::Transform* name = parent ? parent->Find("valuename") : nullptr;
  auto* text = name ? name->Object()->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  std::string base = text->text;
  // Cuts off the suffix of an earlier call before a new one is added, so the name does not grow
  // with each selection: "HP(+150%)" goes back to "HP" first.
  if (const size_t open = base.find('('); open != std::string::npos) base.resize(open);
  UIComponents::SetUIText(name, Format("{0}(+{1}%)", base, p / 100));
}

// Shows the details of the card at a list position. A position outside the list changes nothing,
// an unbound card shows only the "nobinding" node, and a bound one shows both portraits, the
// values and the skill.
void GorunInheritUI::SetAddition(int32_t row, bool isRole) {
  YARV_HOTFIX_VOID("GorunInheritUI.SetAddition", this, row, isRole);
  const CardList& list = isRole ? mOwnHeros : mOwnGoruns;
  if (row < 0 || row >= static_cast<int32_t>(list.size()) || !list[static_cast<size_t>(row)]) return;
  const auto card = list[static_cast<size_t>(row)];
  herodev::ShowNode(mHeroItem.get(), false);
  herodev::ShowNode(mHeroItem2.get(), false);
  const auto partner = SerachIndexForCard(card->BrotherIndex());
  if (!partner) {
    herodev::ShowNode(mRoleValues.get(), false);
    herodev::ShowNode(mNoBinding.get(), true);
    return;
  }
  const auto portrait = [](engine::Transform* t) -> GorunInheritUIBigicon* {
    if (!herodev::NodeLive(t)) return nullptr;
    auto* icon = t->Object()->GetComponent<GorunInheritUIBigicon>();
    return icon ? icon : t->Object()->AddComponent<GorunInheritUIBigicon>();
  };
  herodev::ShowNode(mHeroItem.get(), true);
  if (auto* p = portrait(mHeroItem.get())) p->SetHero(card->ID);
  herodev::ShowNode(mRoleValues.get(), true);
  herodev::ShowNode(mNoBinding.get(), false);
  // From here on the pair is seen by kind and not by tab, so the same pair gives the same numbers
  // and skill from either list. The portraits do follow the selection: the selected card first,
  // its partner second.
  const Card& hero = isRole ? *card : *partner;
  const Card& giant = isRole ? *partner : *card;
  engine::Transform* values = mRoleValues.get();
  for (const AdditionRow& r : AdditionRows()) {
    const std::string name(r.row);
    UIComponents::SetUIText(Under(values, "soldieraddition/Viewport/Content/" + name + "/value"),
                            (GorunInheritWithoutBrother(giant).*r.value)());
    engine::Transform* label = Under(values, "gorunaddition/Viewport/Content/" + name + "/value");
    const int32_t heroValue = (GorunInheritWithoutBrother(hero).*r.value)();
    if (r.param >= 0)
      SetGorunAddtionText(label, heroValue, r.param);
    else
      UIComponents::SetUIText(label, heroValue);
  }
  engine::Transform* skill = Under(values, "skill");
  engine::Transform* noskill = Under(values, "noskill");
  const auto giantRow = GorunInheritCardRow(giant.ID);
  const std::string text = giantRow ? giantRow->bortherskill : std::string();
  int32_t skillId = 0;
  const auto parsed = InvariantFromChars(text.data(), text.data() + text.size(), skillId);
  // The whole text must be a number: "1203" is accepted, "1203x" is not, because parsing stops
  // before the end. Empty text simply means no skill, while unreadable text is also logged.
  const bool hasSkill = !text.empty() && parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
  if (!text.empty() && !hasSkill)
    LogUtils::LogError(kGorunInheritTag, Format("giant {0}: bortherskill \"{1}\" is no skill id; no skill shows", giant.ID, text));
  herodev::ShowNode(skill, hasSkill);
  herodev::ShowNode(noskill, !hasSkill);
  if (hasSkill && skill) {
    auto config = std::make_shared<DataBase::CombineSkillConfig>(skillId);
    engine::Transform* icon = skill->Find("icon");
    if (config->icon.empty()) {
      herodev::ShowNode(icon, false);
    } else {
      herodev::ShowNode(icon, true);
      m_uiHelper.SetImageByName(icon, config->icon);
    }
    UIComponents::SetUIText(skill->Find("name"), config->name);
    // The pair boxed into the click holds the configuration, so it is still there when
    // ShowSkillTips runs long after this call has returned.
    if (icon)
      UIComponents::SetClickAfterClearClick(icon, UIComponents::ClickCall::Bind<&GorunInheritUI::ShowSkillTips>(this),
                                            Value::Boxed(SkillPair{config, engine::Ref<engine::Transform>(skill)}));
  }
  herodev::ShowNode(mHeroItem2.get(), true);
  if (auto* p = portrait(mHeroItem2.get())) p->SetHero(partner->ID);
}

// Recounts the bound cards for PartnerFree and the tab dots. Each bound hero uses up one giant, so
// the bound giants are counted on the hero list and the other way round. Both tabs show the same
// dot: with 5 heroes, 3 giants and 2 pairs it is on, with 3 pairs it is off because no giant is
// left.
void GorunInheritUI::SetPanelRedDot() {
  YARV_HOTFIX_VOID("GorunInheritUI.SetPanelRedDot", this);
  const auto bound = [](const CardList& l) {
    return static_cast<int32_t>(std::count_if(l.begin(), l.end(), [](const auto& c) { return c && c->BrotherIndex() != -1; }));
  };
  isBindingGorunNum = bound(mOwnHeros);
  isBindingRoleNum = bound(mOwnGoruns);
  const bool show = isBindingRoleNum < static_cast<int32_t>(mOwnHeros.size()) &&
                    isBindingGorunNum < static_cast<int32_t>(mOwnGoruns.size());
  herodev::ShowNode(Under(mPanelGroup.get(), "role/RedDot"), show);
  herodev::ShowNode(Under(mPanelGroup.get(), "gorun/RedDot"), show);
}

void GorunInheritUI::ReSetPairsViewportRedDot() {
  YARV_HOTFIX_VOID("GorunInheritUI.ReSetPairsViewportRedDot", this);
  const bool isRole = mCurPanelIndex == 0;
  auto* loop = (isRole ? mRoleLoop : mGorunLoop).get();
  if (!loop) return;
  const bool free = PartnerFree(isRole);
  for (engine::Transform* cell : loop->Cells()) {
    engine::Transform* slot = Under(cell, isRole ? "gorun" : "hero");
    // A shown "ssr" node stands for a filled slot here, as FillRight hides it when it draws an
    // empty one. The slot therefore has to have been drawn already for the dot to be right.
    herodev::ShowNode(Under(slot, "RedDot"), !herodev::NodeShown(Under(slot, "ssr")) && free);
  }
}

// Updates counts, dots and details without refilling the list, so order, scroll position and
// selection stay. The counts come first because the row dots use them. It does not redraw partner
// slots; callers follow it with ResetPairRight for the row that changed.
void GorunInheritUI::Refresh() {
  YARV_HOTFIX_VOID("GorunInheritUI.Refresh", this);
  UIBase::Refresh();
  SetPanelRedDot();
  ReSetPairsViewportRedDot();
  const bool isRole = mCurPanelIndex == 0;
  SetAddition(isRole ? mCurRoleIndex : mCurGorunIndex, isRole);
  if (auto* loop = (isRole ? mRoleLoop : mGorunLoop).get())
    for (engine::Transform* cell : loop->Cells())
      if (auto* toggle = herodev::NodeLive(cell) ? cell->Object()->GetComponent<YarvGame::UI::NewToggleItem>() : nullptr)
        toggle->NeedGray = false;
}

// Handles a tap on the plus picture of an empty slot. The row is selected first, so that the
// details and the highlight belong to the card for which a partner is being chosen.
void GorunInheritUI::OpenSelectUI(engine::SceneObject* go, Value card) {
  YARV_HOTFIX_VOID("GorunInheritUI.OpenSelectUI", this, go, card);
  const auto c = card.Get<std::shared_ptr<Card>>().value_or(nullptr);
  if (!c) {
    LogUtils::LogError(kGorunInheritTag, "OpenSelectUI: no card");
    return;
  }
  if (engine::Transform* item = RowOf(c->Index)) SelectRowObject(item, mCurPanelIndex == 0);
  if (auto* ui = YarvGame::UIManager::Instance()) ui->GetAsync(std::string(kSelectName), nullptr, true, false, {Value(c)});
}

// Unbinds at once on the screen and asks for both cards again afterwards. The old partner's index
// is read before anything changes, because it is needed for the local reset and the refetch but is
// erased in between.
void GorunInheritUI::RemoveBinding(engine::SceneObject* go, Value index) {
  YARV_HOTFIX_VOID("GorunInheritUI.RemoveBinding", this, go, index);
  const auto i = GorunInheritIntOf(index);
  if (!i) return;
  const auto card = SerachIndexForCard(*i);
  const int32_t p = card ? card->BrotherIndex() : -1;
  if (EventCenter* bus = EventCenter::Instance())
    bus->SendNotify(EEventKey::CS_SendBindingIndexPair, {Value(*i), Value(-1)});
  ResetBrotherIndex(p, -1);
  // Covers the case that the card had no partner or one that is not owned: ResetBrotherIndex then
  // finds nothing through p, and this write still clears the card's own side.
  SerachIndexForCard(*i, -1);
  Refresh();
  // Comes after Refresh, whose recount decides the red dot of the slot that has just become empty.
  ResetPairRight(*i);
  GorunInheritCheckBrotherDot();
  GorunInheritSendRefetch(*i);
  GorunInheritSendRefetch(p);
}

void GorunInheritUI::ShowSkillTips(engine::SceneObject* go, Value pair) {
  YARV_HOTFIX_VOID("GorunInheritUI.ShowSkillTips", this, go, pair);
  const auto p = pair.Get<SkillPair>();
  if (!p || !p->config) return;
  if (auto* ui = YarvGame::UIManager::Instance())
    ui->GetAsync(std::string(kSkillTipName), nullptr, true, false, {Value::Boxed(p->config), Value(p->obj)});
}

// Runs when the selection panel reports a successful binding; the first value is the index of the
// card on the left of the row. Without it the counts and details are still refreshed, but no row
// is redrawn and no success window opens. The recount in Refresh precedes the redraw of the row.
void GorunInheritUI::OnBindingSuccess(Values values) {
  YARV_HOTFIX_VOID("GorunInheritUI.OnBindingSuccess", this, values);
  const auto left = values.empty() ? std::nullopt : GorunInheritIntOf(values[0]);
  Refresh();
  if (left) ResetPairRight(*left);
  GorunInheritCheckBrotherDot();
  if (!left) return;
  if (auto* ui = YarvGame::UIManager::Instance())
    ui->GetAsync(std::string(kSuccessName), nullptr, true, false, {Value(*left), Value(mCurPanelIndex)});
}

// A card's data has arrived again. Its row is redrawn if it is visible, and a portrait that
// already has its component is refreshed when it shows the same card id. The list is not sorted
// again, so rows do not jump while the player looks at them.
void GorunInheritUI::OnCardRefresh(Values values) {
  YARV_HOTFIX_VOID("GorunInheritUI.OnCardRefresh", this, values);
  const auto index = values.empty() ? std::nullopt : GorunInheritIntOf(values[0]);
  if (!index) return;
  ResetPairRight(*index);
  GorunInheritCheckBrotherDot();
  auto* cards = ClientCardsData::Instance();
  const auto card = cards ? cards->GetCardByIndex(*index) : nullptr;
  if (!card) return;
  for (engine::Transform* t : {mHeroItem.get(), mHeroItem2.get()})
    if (auto* icon = herodev::NodeLive(t) ? t->Object()->GetComponent<GorunInheritUIBigicon>() : nullptr) icon->RefreshWhenSameCard(card->ID);
}

// ---- rows ----

void GorunInheritUIRoleItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("GorunInheritUIRoleItem.ScrollCellIndex", this, idx);
  m_uiHelper.UnloadImages();
  m_index = idx;
  if (GorunInheritUI* panel = GorunInheritUI::GetInstance()) panel->SetRolePairsInfo(idx, GetTransform());
}

// Uses the index from the last fill, so a reused cell selects the row it shows now.
void GorunInheritUIRoleItem::OnPointerClick(const engine::PointerEventData& eventData) {
  YARV_HOTFIX_VOID("GorunInheritUIRoleItem.OnPointerClick", this, &eventData);
  if (GorunInheritUI* panel = GorunInheritUI::GetInstance()) panel->SelectRolePairs(m_index, GetTransform());
}

// Releases the images of the last row shown, which no further refill would do.
void GorunInheritUIRoleItem::OnDestroyed() {
  YARV_HOTFIX_VOID("GorunInheritUIRoleItem.OnDestroyed", this);
  m_uiHelper.UnloadImages();
  GameMonoBehaviour::OnDestroyed();
}

// The giant counterpart of the hero row: the same order of release, index and fill, but the panel
// reads its giant list.
void GorunInheritUIGorunItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("GorunInheritUIGorunItem.ScrollCellIndex", this, idx);
  m_uiHelper.UnloadImages();
  m_index = idx;
  if (GorunInheritUI* panel = GorunInheritUI::GetInstance()) panel->SetGorunPairsInfo(idx, GetTransform());
}

// Goes to SelectGorunPairs, which checks the index against the giant list before it stores the
// selection.
void GorunInheritUIGorunItem::OnPointerClick(const engine::PointerEventData& eventData) {
  YARV_HOTFIX_VOID("GorunInheritUIGorunItem.OnPointerClick", this, &eventData);
  if (GorunInheritUI* panel = GorunInheritUI::GetInstance()) panel->SelectGorunPairs(m_index, GetTransform());
}

void GorunInheritUIGorunItem::OnDestroyed() {
  YARV_HOTFIX_VOID("GorunInheritUIGorunItem.OnDestroyed", this);
  m_uiHelper.UnloadImages();
  GameMonoBehaviour::OnDestroyed();
}

}  // namespace yarv
