/*
 * Shows the handbook as a scrolling list of heroes (kind 0), goruns (kind 1) or special equipment
 * suits (kind 2), filtered by a row of toggles. OpenWindow fixes the kind, RefreshData sorts the
 * handbook ids into groups through InitData, and a toggle then leads through SelectType to the
 * list that RebuildList puts into cells. The groups must be filled before a toggle is handled.
 * HandBookManager carries the kind and the lists during this, and CloseWindow destroys it. After a
 * hero is assembled, a delayed refresh rebuilds the cells and a coroutine that does not depend on
 * the panel opens the result.
 */
#include "panels/herodev/SelectRoleUI.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "frame/CoroutineTool.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/RedDotCheckManager.h"
#include "modes/ClientDungeonData.h"
#include "panels/herodev/HeroDevNodes.h"
#include "panels/herodev/SelectRoleUIHeroItem.h"
#include "panels/herodev/SelectRoleUISpeItem.h"
#include "session/TimeInvokeManager.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/MaskTool.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(SelectRoleUI);

namespace {

constexpr std::string_view kSelectRoleUITag = "SelectRoleUI";

// The constant exists so that its initializer registers the reset. The map and the flag must be
// reset together: with m_cached left true, BuildSpecialEquipCache would return early and the suit
// lists would stay empty.
[[maybe_unused]] const bool kSelectRoleUICacheReset = [] {
  RegisterStaticReset([] {
    SelectRoleUI::m_cachedSpecialEquipByQuality.clear();
    SelectRoleUI::m_cached = false;
  });
  return true;
}();

using SelectRoleUICardList = std::vector<std::shared_ptr<Card>>;

const SelectRoleUICardList& SelectRoleUITeam() {
  // A shared empty list stands in when there is no team, so callers can loop over the result or
  // take its size without a null check.
  static const SelectRoleUICardList kEmpty;
  auto* dungeons = LiveInstance<ClientDungeonData>();
  const auto& team = dungeons ? dungeons->TeamCards() : nullptr;
  return team ? *team : kEmpty;
}

// A whole number as the panels' arguments carry it (an int, or its decimal text).
std::optional<int32_t> SelectRoleUIInt(const Value& v) {
  if (const auto i = v.Get<int32_t>()) return *i;
  return herodev::ReadWholeNumber(ToText(v));
}

// Keeps `list` ordered by quality, highest first; equal qualities keep their order.
void SelectRoleUISortByQuality(SelectRoleUI::IdList& list, const std::unordered_map<int32_t, int32_t>& quality) {
  const auto q = [&quality](int32_t id) {
    const auto it = quality.find(id);
    return it == quality.end() ? 0 : it->second;
  };
  // The sort is stable and the comparison strict, so qualities 3, 4, 3 become 4, 3, 3 with the two
  // 3s in their former order. An id missing from the map counts as quality 0.
  std::stable_sort(list.begin(), list.end(), [&q](int32_t a, int32_t b) { return q(a) > q(b); });
}

}  // namespace

// ---- tables ----

std::optional<SelectRoleUI::CombineNeed> SelectRoleUI::ReadCombine(int32_t id) {
  YARV_HOTFIX("SelectRoleUI.ReadCombine", id);
  auto* table = DataBase::cardcombines::Instance();
  DataBase::cardcombines::Row row;
  if (table && table->m_cachedDataTable) {
    const auto it = table->m_cachedDataTable->find(id);
    if (it != table->m_cachedDataTable->end()) row = it->second;
  }
  if (!row) {
    LogUtils::LogError(kSelectRoleUITag, Format("cardcombines has no row for handbook id {0}; it is left out", id));
    return std::nullopt;
  }
  // The cell holds an item id and a count, so "1203,30" reads as item 1203, count 30. A cell
  // without a comma leaves both values empty and takes the same logged way out as one with bad
  // numbers.
  const std::string& cell = row->Combine;
  const size_t comma = cell.find(',');
  const auto item = comma == std::string::npos ? std::nullopt : herodev::ReadWholeNumber(std::string_view(cell).substr(0, comma));
  const auto count =
      comma == std::string::npos ? std::nullopt : herodev::ReadWholeNumber(std::string_view(cell).substr(comma + 1));
  if (!item || !count) {
    LogUtils::LogError(kSelectRoleUITag,
                       Format("cardcombines row {0}: Combine '{1}' is not two whole numbers; it is left out", id, cell));
    return std::nullopt;
  }
  return CombineNeed{*item, *count};
}

std::optional<int32_t> SelectRoleUI::QualityOf(int32_t id) {
  YARV_HOTFIX("SelectRoleUI.QualityOf", id);
  auto* table = DataBase::cards::Instance();
  const auto row = table ? table->GetData(id) : nullptr;
  // A missing row is kept apart from quality 0 here: InitData drops such an id, while
  // FillClassLists counts it as 0.
  if (!row) return std::nullopt;
  return row->Qualifications;
}

int32_t SelectRoleUI::BlankCount(int32_t kind) {
  YARV_HOTFIX("SelectRoleUI.BlankCount", kind);
  // The table's keys are one above the kinds: kind 0 reads row 1, kind 1 row 2 and kind 2 row 3.
  const int32_t key = kind == 2 ? 3 : kind == 1 ? 2 : 1;
  auto* table = DataBase::handbookblack::Instance();
  const auto* rows = table ? table->m_cachedDataTable.get() : nullptr;
  if (rows) {
    const auto it = rows->find(key);
    // A negative number is raised to 0, since callers add the result to the number of real entries
    // and would otherwise cut some of those off.
    if (it != rows->end() && it->second) return std::max(0, it->second->Num);
  }
  LogUtils::LogError(kSelectRoleUITag, Format("handbookblack has no row {0}; no blank cells are shown", key));
  return 0;
}

void SelectRoleUI::BuildSpecialEquipCache() {
  YARV_HOTFIX_VOID("SelectRoleUI.BuildSpecialEquipCache");
  // The lists are static and shared by all panels of this type, so the tables are walked once and
  // again only after the static reset.
  if (m_cached) return;
  m_cached = true;
  m_cachedSpecialEquipByQuality.clear();
  // The keys are created up front, empty, so that the find below can tell a quality with no suits
  // yet from one that has no list at all.
  m_cachedSpecialEquipByQuality[-1];
  for (int32_t q : kSuitQualities) m_cachedSpecialEquipByQuality[q];
  auto* suits = DataBase::itemsuit::Instance();
  auto* parts = DataBase::itemspecequip::Instance();
  if (suits && suits->m_cachedDataTable && parts) {
    for (const auto& [key, suit] : *suits->m_cachedDataTable) {
      if (!suit) continue;
      const auto rows = parts->GetDataBySuitID(suit->ID);
      if (!rows || rows->empty() || !rows->front()) continue;  // a suit without parts is in no list
      const auto& first = rows->front();
      const auto list = m_cachedSpecialEquipByQuality.find(first->Quality);
      // A suit takes the quality of its first part. Key -1 is the combined list and no real
      // quality, so a part that carries -1 is refused like an unknown one instead of slipping into
      // that list.
      if (list == m_cachedSpecialEquipByQuality.end() || list->first == -1) {
        LogUtils::LogError(kSelectRoleUITag,
                           Format("itemspecequip row {0}: quality {1} is none of 11, 6, 2, 1, 0; suit {2} is left out",
                                  first->ID, first->Quality, suit->ID));
        continue;
      }
      list->second.push_back(suit->ID);
    }
  }
  // The combined list is joined from the finished parts, so its suits stand grouped by quality in
  // the order of kSuitQualities.
  IdList& all = m_cachedSpecialEquipByQuality[-1];
  for (int32_t q : kSuitQualities) {
    const IdList& part = m_cachedSpecialEquipByQuality[q];
    all.insert(all.end(), part.begin(), part.end());
  }
}

SelectRoleUI::IdList SelectRoleUI::GetSpecialEquipWithType(int32_t type) {
  YARV_HOTFIX("SelectRoleUI.GetSpecialEquipWithType", type);
  // The toggle index picks the key by position: 0 gives the combined list, 1 quality 11, 2 quality
  // 6, and so on to 5 for quality 0. An index outside the array gives an empty list.
  static constexpr int32_t kKeys[] = {-1, 11, 6, 2, 1, 0};
  if (type < 0 || type >= static_cast<int32_t>(std::size(kKeys))) return {};
  const auto it = m_cachedSpecialEquipByQuality.find(kKeys[type]);
  return it == m_cachedSpecialEquipByQuality.end() ? IdList{} : it->second;
}

// ---- life ----

void SelectRoleUI::OnCreate() {
  YARV_HOTFIX_VOID("SelectRoleUI.OnCreate", this);
  UIBase::OnCreate();
  BuildSpecialEquipCache();
  engine::Transform* root = GetTransform();
  // A path that is not found leaves an empty reference, and the later uses check for that; only a
  // missing list node is logged.
  const auto at = [root](std::string_view path) { return engine::Ref<engine::Transform>(root->Find(path)); };
  mToggleGroup = at("topToggleGroup/toggleGroup");
  mToggle5 = at("topToggleGroup/toggleGroup/toggle5");
  mHeroList = at("logicNode/heroList");
  mHeroItem = at("logicNode/heroList/heroItem");
  mSpeItem = at("logicNode/heroList/speItem");
  mChangeArray = at("logicNode/infos/changeArray");
  mTitle = at("logicNode/infos/title");
  mTitleText = at("logicNode/infos/title/Text");
  mGetCards = at("logicNode/infos/getCards");
  mRedDot = at("logicNode/infos/getCards/RedDot");
  if (!mHeroList) LogUtils::LogError(kSelectRoleUITag, "the panel has no \"logicNode/heroList\"; it lists nothing");
  herodev::ShowNode(mHeroItem.get(), false);
  herodev::ShowNode(mSpeItem.get(), false);
  if (engine::Transform* button = mChangeArray.get())
    UIComponents::SetClick(button, UIComponents::ClickCall::Bind<&SelectRoleUI::OnClickChangeArray>(this), Value());
  if (engine::Transform* row = mToggleGroup.get())
    UIComponents::SetToggleSelectCallBack(row, engine::Delegate<int32_t>::Bind<&SelectRoleUI::SelectType>(this));
}

void SelectRoleUI::OnEnable() {
  YARV_HOTFIX_VOID("SelectRoleUI.OnEnable", this);
  UIBase::OnEnable();
  // OpenWindow clears isFirstOpen and refreshes by itself once it knows the kind. Until then there
  // is nothing to refresh for; later activations are handled here.
  if (!isFirstOpen) RefreshData();
}

void SelectRoleUI::OnDestroyed() {
  YARV_HOTFIX_VOID("SelectRoleUI.OnDestroyed", this);
  // UnRegisterEvent clears m_registered, so events that are already off are not taken off a second
  // time.
  if (m_registered) UnRegisterEvent();
  // Only a timer module that exists can hold the rebuild; none is made for this.
  if (TimeInvokeManager::Inited())
    TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&SelectRoleUI::RefreshData>(this));
  UIBase::OnDestroyed();
}

void SelectRoleUI::RegisterEvent() {
  YARV_HOTFIX_VOID("SelectRoleUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  using Handler = EventCenter::EventHandler;
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::OnChangeTeamSlotIndex, Handler::Bind<&SelectRoleUI::OnChangeTeamSlotIndex>(this));
    bus->Register(EEventKey::OnTeamSlotInfoGot, Handler::Bind<&SelectRoleUI::OnTeamSlotInfoGot>(this));
    bus->Register(EEventKey::OnSetGorunTeam, Handler::Bind<&SelectRoleUI::OnSetGorunTeam>(this));
    bus->Register(EEventKey::OnCardCombineResult, Handler::Bind<&SelectRoleUI::OnCardCombineResult>(this));
  }
  if (mRedDot)
    if (RedDotCheckManager* dots = LiveInstance<RedDotCheckManager>()) {
      // UnRegisterEvent builds the same pair of dot type and node again to withdraw this
      // registration, so the two places must stay alike.
      const Value args[] = {Value(RedDotType::WCDT_CardDraw), Value(engine::Ref<engine::Transform>(mRedDot.get()))};
      dots->RegisterRedDotChangeState(args);
    }
  m_registered = true;
}

void SelectRoleUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SelectRoleUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  m_registered = false;
  using Handler = EventCenter::EventHandler;
  // On shutdown the bus may never have been made or may be gone already, so both are asked before
  // Instance is called.
  if (EventCenter::Inited() && !EventCenter::Destroyed()) {
    EventCenter* bus = EventCenter::Instance();
    bus->UnRegister(EEventKey::OnChangeTeamSlotIndex, Handler::Bind<&SelectRoleUI::OnChangeTeamSlotIndex>(this));
    bus->UnRegister(EEventKey::OnTeamSlotInfoGot, Handler::Bind<&SelectRoleUI::OnTeamSlotInfoGot>(this));
    bus->UnRegister(EEventKey::OnSetGorunTeam, Handler::Bind<&SelectRoleUI::OnSetGorunTeam>(this));
    bus->UnRegister(EEventKey::OnCardCombineResult, Handler::Bind<&SelectRoleUI::OnCardCombineResult>(this));
  }
  // OnGorunTeamGot is not among the handlers above because OnClickChangeArray registers it on
  // demand; it has to be dropped separately.
  StopWaitingForGorunTeam();
  if (mRedDot && RedDotCheckManager::Inited())
    if (RedDotCheckManager* dots = LiveInstance<RedDotCheckManager>()) {
      const Value args[] = {Value(RedDotType::WCDT_CardDraw), Value(engine::Ref<engine::Transform>(mRedDot.get()))};
      dots->UnRegisterRedDotChangeState(args);
    }
}

void SelectRoleUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SelectRoleUI.OpenWindow", this, args);
  isFirstOpen = false;
  UIBase::OpenWindow(args);
  // The kind is the second argument; the first is not read here. A missing value, text that is no
  // number, or a number such as 7 is logged and shown as kind 0.
  const auto kind = args.size() > 1 ? SelectRoleUIInt(args[1]) : std::nullopt;
  if (!kind || *kind < 0 || *kind > 2)
    LogUtils::LogError(kSelectRoleUITag, "OpenWindow: argument 1 is no handbook kind 0, 1 or 2 ('" +
                                             (args.size() > 1 ? ToText(args[1]) : std::string()) + "'); heroes show");
  roleCardType = kind && *kind >= 0 && *kind <= 2 ? *kind : 0;
  titleNameId = roleCardType == 2 ? kSpecialEquipTitle : roleCardType == 1 ? kGorunTitle : kHeroTitle;
  // toggle5 is shown for kinds 0 and 1 and hidden for kind 2. The row is rebuilt only when that
  // changes, for example when a panel last used for suits opens for heroes.
  if (herodev::NodeLive(mToggle5.get()) && herodev::NodeShown(mToggle5.get()) != (roleCardType != 2)) {
    herodev::ShowNode(mToggle5.get(), roleCardType != 2);
    // The row's items follow its shown toggles; a toggle shown again needs the callback too.
    if (engine::Transform* row = mToggleGroup.get()) {
      UIComponents::RefreshToggleGroupChilds(row);
      UIComponents::SetToggleSelectCallBack(row, engine::Delegate<int32_t>::Bind<&SelectRoleUI::SelectType>(this));
    }
  }
  // Must come before the toggle is set below, because SelectType builds the hero list from the
  // groups that InitData fills during this call.
  RefreshData();

  // Again one above the kind: 0 gives 1, 1 gives 2, 2 gives 3. The value reaches OnClickGetCards
  // as its param.
  const int32_t drawKind = roleCardType == 2 ? 3 : roleCardType == 1 ? 2 : 1;
  // The click of an earlier opening is cleared first, since its value may belong to another kind.
  if (engine::Transform* button = mGetCards.get())
    UIComponents::SetClickAfterClearClick(button, UIComponents::ClickCall::Bind<&SelectRoleUI::OnClickGetCards>(this),
                                          Value(drawKind));

  // The first toggle turning on builds the list; one that is on already (a panel opened again)
  // turns on no more, so the list is built here.
  engine::Transform* row = mToggleGroup.get();
  engine::Transform* first = row ? UIComponents::GetActiveToggleTrans(row) : nullptr;
  // Has to be read before SetToggleIndex, after which the first toggle would be on in either case
  // and the two situations could not be told apart.
  const bool firstOn = first && row->ChildCount() > 0 && first == row->Child(0);
  if (row) UIComponents::SetToggleIndex(row, 0);
  // A panel without a toggle row has nothing else that would call SelectType, so it is called here
  // too. Positions 1 and 0 both end up as toggle index 0.
  if (!row || firstOn) SelectType(row && row->ChildCount() > 0 ? 1 : 0);
}

void SelectRoleUI::CloseWindow() {
  YARV_HOTFIX_VOID("SelectRoleUI.CloseWindow", this);
  UIBase::CloseWindow();
  StopWaitingForGorunTeam();
  // Only a timer module that exists can hold the rebuild; none is made for this.
  if (TimeInvokeManager::Inited())
    TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&SelectRoleUI::RefreshData>(this));
  // Comes after the delayed RefreshData has been taken off, because that method would ask for the
  // manager again.
  if (HandBookManager::Inited()) HandBookManager::DestroySingleton(false);
}

// ---- filling ----

void SelectRoleUI::RefreshData() {
  YARV_HOTFIX_VOID("SelectRoleUI.RefreshData", this);
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::SetCommonTitleInfo, {Value(2), Value(titleNameId)});
  if (engine::Transform* dot = mRedDot.get()) {
    auto* dots = LiveInstance<ClientRedDotData>();
    herodev::ShowNode(dot, dots && dots->CheckRedDotActive({RedDotType::WCDT_CardDraw}));
  }
  // The title and red dot are updated even while the panel is inactive, but the lists are not.
  // m_forceUpdateUI is left untouched on this way out, so a requested rebuild happens at the next
  // refresh that finds the panel active.
  if (!Object()->ActiveInHierarchy()) return;
  HandBookManager* book = HandBookManager::Instance();
  if (!book) return;
  book->isHero = 0;
  // OpenWindow sets only 0, 1 or 2, so -1 means that no kind has been chosen. The hero lists are
  // then used and the active toggle is refreshed.
  if (roleCardType == -1) {
    InitData();
    if (engine::Transform* row = mToggleGroup.get()) UIComponents::RefreshActiveToggle(row);
  } else {
    book->isHero = roleCardType;
    InitData();
  }
  if (roleCardType == 2) {
    herodev::ShowNode(mTitle.get(), false);
    herodev::ShowNode(mChangeArray.get(), false);
  } else {
    herodev::ShowNode(mTitle.get(), true);
    herodev::ShowNode(mChangeArray.get(), true);
    const int32_t otherHave = book->mOtherHave ? static_cast<int32_t>(book->mOtherHave->size()) : 0;
    // InitData keeps team heroes out of mOtherHave, so they are added back: 5 in the team and 20
    // others make 25. For goruns nothing is kept out, and adding the hero team would make the
    // count wrong.
    const int32_t owned = (roleCardType == 1 ? 0 : static_cast<int32_t>(SelectRoleUITeam().size())) + otherHave;
    UIComponents::SetUIText(mTitleText.get(), Format(kHeader, owned, mTotalCardsNum));
  }
  // A plain refresh renews the groups and the header but leaves the cells alone. With the flag set
  // the cells are rebuilt as well, after InitData, and for the toggle that is already chosen.
  if (m_forceUpdateUI) {
    m_forceUpdateUI = false;
    if (roleCardType == 2)
      SetSpecialEquipList(mCurToggleIndex);
    else
      SetHeroList(mCurToggleIndex);
  }
}

void SelectRoleUI::InitData() {
  YARV_HOTFIX_VOID("SelectRoleUI.InitData", this);
  HandBookManager* book = HandBookManager::Instance();
  if (!book) return;
  mCanComposeTab.clear();
  mUnactives.clear();
  // A new list is made instead of clearing the old one, so whoever still holds the old pointer
  // keeps its contents unchanged.
  book->mOtherHave = std::make_shared<IdList>();
  mTotalCardsNum = 0;
  // Suits come from the static cache, so for kind 2 the groups are left empty and the total stays
  // 0.
  if (book->isHero == 2) return;
  const bool heroes = book->isHero == 0;
  // Stays empty for goruns, so that an owned one is not dropped because its id matches a team
  // member.
  std::unordered_set<int32_t> team;
  if (heroes)
    for (const auto& card : SelectRoleUITeam())
      if (card) team.insert(card->ID);
  auto* cards = LiveInstance<ClientCardsData>();
  auto* bag = LiveInstance<ClientBagData>();
  std::unordered_map<int32_t, int32_t> quality;
  for (int32_t id : DataBase::CombineHandBook(heroes).m_card) {
    const auto q = QualityOf(id);
    if (!q) {
      LogUtils::LogError(kSelectRoleUITag, Format("cards has no row for handbook id {0}; it is left out", id));
      continue;
    }
    const auto owned = cards ? cards->GetCardByID(id) : nullptr;
    if (!owned) {
      const auto need = ReadCombine(id);
      // An id whose assembly cost cannot be read is skipped before the total is raised, so the
      // header does not count an entry that no list shows.
      if (!need) continue;
      // With a need of 30, an id goes to mUnactives at 29 in the bag and to mCanComposeTab at 30.
      // A missing bag counts as 0 items.
      const int32_t inBag = bag ? bag->GetItemNumInBag(need->item, false) : 0;
      (inBag < need->count ? mUnactives : mCanComposeTab).push_back(id);
    } else if (!heroes || !team.contains(id)) {
      book->mOtherHave->push_back(id);
    }
    quality[id] = *q;
    // A hero in the team enters none of the three lists but is counted here, so the total covers
    // every id that was not left out above.
    ++mTotalCardsNum;
  }
  SelectRoleUISortByQuality(mCanComposeTab, quality);
  SelectRoleUISortByQuality(mUnactives, quality);
  SelectRoleUISortByQuality(*book->mOtherHave, quality);
}

void SelectRoleUI::SelectType(int32_t position) {
  YARV_HOTFIX_VOID("SelectRoleUI.SelectType", this, position);
  // Toggle positions start at 1 and the filter index at 0: position 3 becomes index 2. Position 0
  // or below becomes index 0, the unfiltered list.
  mCurToggleIndex = position > 0 ? position - 1 : 0;
  if (roleCardType == 2)
    SetSpecialEquipList(mCurToggleIndex);
  else
    SetHeroList(mCurToggleIndex);
  ShowToggleLights();
}

void SelectRoleUI::ShowToggleLights() {
  YARV_HOTFIX_VOID("SelectRoleUI.ShowToggleLights", this);
  engine::Transform* row = mToggleGroup.get();
  if (!herodev::NodeLive(row)) return;
  for (size_t i = 0; i < row->ChildCount(); ++i) {
    engine::Transform* toggle = row->Child(i);
    const auto* control = toggle->Object()->GetComponent<engine::Toggle>();
    // The light follows the toggle's own state and not mCurToggleIndex. A child without a Toggle
    // component has its light switched off.
    herodev::ShowNode(toggle->Find("light"), control && control->isOn());
  }
}

void SelectRoleUI::FillClassLists(HandBookManager& book, int32_t type) {
  YARV_HOTFIX_VOID("SelectRoleUI.FillClassLists", this, type);
  auto& classes = *book.mAllCard;
  const bool heroes = book.isHero == 0;
  const IdList none;
  // The empty list declared above must outlive this reference, which falls back to it when the
  // manager has no list.
  const IdList& otherHave = book.mOtherHave ? *book.mOtherHave : none;
  struct TeamEntry {
    int32_t id, quality, battlePoint;
  };
  std::vector<TeamEntry> team;
  // Team heroes are in none of the groups from InitData, so they are collected here with the
  // values they are sorted by. For goruns the team stays empty.
  if (heroes)
    for (const auto& card : SelectRoleUITeam())
      if (card) team.push_back({card->ID, QualityOf(card->ID).value_or(0), card->BattlePoint});
  const auto ids = [](const std::vector<TeamEntry>& entries) {
    IdList out;
    for (const auto& e : entries) out.push_back(e.id);
    return out;
  };
  if (type == 0) {
    // Quality decides before battle points: quality 4 with 900 points stands ahead of quality 3
    // with 2000. Only the team is sorted here, as InitData has already ordered the other groups.
    std::stable_sort(team.begin(), team.end(), [](const TeamEntry& a, const TeamEntry& b) {
      if (a.quality != b.quality) return a.quality > b.quality;
      return a.battlePoint > b.battlePoint;
    });
    classes[OwnType::InTeam] = ids(team);
    classes[OwnType::OtherHave] = otherHave;
    classes[OwnType::CanCompose] = mCanComposeTab;
    classes[OwnType::UnActive] = mUnactives;
    return;
  }
  // SetHeroList has cleared mAllCard before this call, so returning here leaves no entries and the
  // list consists of blank cells alone.
  if (type < 1 || type > 4) return;  // type 5 and others add no list
  // The toggles run from the highest quality down: type 1 wants 4, type 2 wants 3, type 3 wants 2
  // and type 4 wants 1. An id with no quality reads as 0 and matches none of them.
  const int32_t wanted = 5 - type;
  const auto ofQuality = [wanted](const IdList& list) {
    IdList out;
    for (int32_t id : list)
      if (QualityOf(id).value_or(0) == wanted) out.push_back(id);
    return out;
  };
  classes[OwnType::CanCompose] = ofQuality(mCanComposeTab);
  classes[OwnType::OtherHave] = ofQuality(otherHave);
  classes[OwnType::UnActive] = ofQuality(mUnactives);
  std::erase_if(team, [wanted](const TeamEntry& e) { return e.quality != wanted; });
  // What is left shares one quality, so battle points alone decide the order.
  std::stable_sort(team.begin(), team.end(),
                   [](const TeamEntry& a, const TeamEntry& b) { return a.battlePoint > b.battlePoint; });
  classes[OwnType::InTeam] = ids(team);
}

void SelectRoleUI::BuildList() {
  YARV_HOTFIX_VOID("SelectRoleUI.BuildList", this);
  // The component is looked up or added once. If the list node is not live, m_list stays empty and
  // the next RebuildList tries again.
  if (m_list) return;
  engine::Transform* list = mHeroList.get();
  if (!herodev::NodeLive(list)) return;
  auto* loop = list->Object()->GetComponent<LoopVerticalScrollRect>();
  if (!loop) loop = list->Object()->AddComponent<LoopVerticalScrollRect>();
  // The list's own rectangle holds and shows the cells unless the template names others.
  if (!loop->content) loop->content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(list->Object()));
  if (!loop->viewport) loop->viewport = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(list->Object()));
  m_list = engine::Ref<LoopVerticalScrollRect>(loop);
}

void SelectRoleUI::RebuildList(engine::Transform* cellTemplate, int32_t total, LoopVerticalScrollRect::FillCall fill) {
  YARV_HOTFIX_VOID("SelectRoleUI.RebuildList", this, cellTemplate, total);
  BuildList();
  LoopVerticalScrollRect* loop = m_list.get();
  if (!loop || !herodev::NodeLive(cellTemplate)) return;
  // Hero and suit cells share one scroll list. Remembering the last template means the old cells
  // are cleared only on a change between the two, not at each toggle press.
  if (m_listTemplate.get() != cellTemplate) {
    // Cells made from the other template go before the new template's are made.
    loop->totalCount = 0;
    loop->RefillCells(0);
    m_listTemplate = engine::Ref<engine::Transform>(cellTemplate);
  }
  // The template is active only during the refill, so that cells made from it start active. It is
  // hidden again afterwards, or it would show as an extra entry itself.
  cellTemplate->Object()->SetActive(true);
  loop->cellTemplate = engine::Ref<engine::Transform>(cellTemplate);
  // The template, the fill call and the total must all be in place before RefillCells, which works
  // from them.
  loop->onFill = std::move(fill);
  loop->totalCount = total;
  loop->RefillCells(0);
  cellTemplate->Object()->SetActive(false);
}

void SelectRoleUI::SetHeroList(int32_t type) {
  YARV_HOTFIX_VOID("SelectRoleUI.SetHeroList", this, type);
  HandBookManager* book = HandBookManager::Instance();
  if (!book) return;
  book->mAllCard->clear();
  FillClassLists(*book, type);
  herodev::ShowNode(mSpeItem.get(), false);
  IdList& shown = *book->mCardList;
  shown.clear();
  // This order is the order on screen: heroes that can be assembled come first, then the team, the
  // other owned ones and last those still out of reach. A group that FillClassLists did not add is
  // passed over.
  for (OwnType kind : {OwnType::CanCompose, OwnType::InTeam, OwnType::OtherHave, OwnType::UnActive}) {
    const auto it = book->mAllCard->find(kind);
    if (it != book->mAllCard->end()) shown.insert(shown.end(), it->second.begin(), it->second.end());
  }
  engine::Transform* templ = mHeroItem.get();
  // Added to the template before the rebuild so that the cells made from it carry the component.
  // No fill call is passed for heroes, unlike for suits.
  if (templ && !templ->Object()->GetComponent<SelectRoleUIHeroItem>()) templ->Object()->AddComponent<SelectRoleUIHeroItem>();
  // Blank cells are added to the real ones: 12 ids and 4 blanks ask for 16 cells.
  RebuildList(templ, BlankCount(book->isHero) + static_cast<int32_t>(shown.size()), {});
}

void SelectRoleUI::SetSpecialEquipList(int32_t type) {
  YARV_HOTFIX_VOID("SelectRoleUI.SetSpecialEquipList", this, type);
  // Kept as a member because the list hands SetSpecialEquipItem only an index, which is looked up
  // here when the cell is filled.
  mSpecialEquipList = GetSpecialEquipWithType(type);
  herodev::ShowNode(mHeroItem.get(), false);
  RebuildList(mSpeItem.get(), static_cast<int32_t>(mSpecialEquipList.size()) + BlankCount(2),
              LoopVerticalScrollRect::FillCall::Bind<&SelectRoleUI::SetSpecialEquipItem>(this));
}

void SelectRoleUI::SetSpecialEquipItem(engine::Transform* cell, int32_t index) {
  YARV_HOTFIX_VOID("SelectRoleUI.SetSpecialEquipItem", this, cell, index);
  if (!herodev::NodeLive(cell)) return;
  auto* item = cell->Object()->GetComponent<SelectRoleUISpeItem>();
  // A cell can be filled more than once as the list is rebuilt, so the component is added only if
  // it is not there yet.
  if (!item) item = cell->Object()->AddComponent<SelectRoleUISpeItem>();
  item->Init();
  // Indexes past the suits are the blank cells: with 7 suits and 3 blanks, 0 to 6 are real and 7
  // to 9 are set up as fakes.
  if (index < 0 || index >= static_cast<int32_t>(mSpecialEquipList.size())) {
    item->SetupFake();
    return;
  }
  const int32_t suitId = mSpecialEquipList[static_cast<size_t>(index)];
  auto* suits = DataBase::itemsuit::Instance();
  SelectRoleUISpeItem::SuitRow suit;
  if (suits && suits->m_cachedDataTable) {
    const auto it = suits->m_cachedDataTable->find(suitId);
    if (it != suits->m_cachedDataTable->end()) suit = it->second;
  }
  std::vector<SelectRoleUISpeItem::PartRow> parts;
  if (auto* table = DataBase::itemspecequip::Instance())
    if (const auto rows = table->GetDataBySuitID(suitId)) parts = *rows;
  // The rank comes from the last part's quality, whereas BuildSpecialEquipCache sorts the suit by
  // its first part. Without parts, or with an empty last one, the rank is -1.
  const int32_t rank = parts.empty() || !parts.back() ? -1 : UIComponents::ConvertQualityToQualifications(parts.back()->Quality);
  item->Setup(suit, rank, parts);
}

// ---- buttons and answers ----

void SelectRoleUI::OnClickChangeArray(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SelectRoleUI.OnClickChangeArray", this, go, param);
  auto* ui = UIManager::Instance();
  if (!ui) return;
  if (roleCardType == 1) {
    // The mask stays up until OnGorunTeamGot hides it.
    if (auto* masks = MaskTool::Instance()) masks->Show(std::string(kGorunTeamMask));
    // The flag keeps a second press from registering the handler twice. Registering comes before
    // the request, so an answer given while the request is being sent is not missed.
    if (!m_waitGorunTeam)
      if (EventCenter* bus = EventCenter::Instance()) {
        bus->Register(EEventKey::OnGorunTeamGot, EventCenter::EventHandler::Bind<&SelectRoleUI::OnGorunTeamGot>(this));
        m_waitGorunTeam = true;
      }
    if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::RequireGorunTeam, {Value(1), Value(0)});
    return;
  }
  if (roleCardType == 2) return;  // the button is hidden
  // If the overview exists already, closing this panel is enough to return to it; otherwise it is
  // opened.
  if (ui->GetExistsUI("RoleOverview"))
    ui->Close(this);
  else
    ui->GetAsync("RoleOverview", nullptr, true, false, {});
}

void SelectRoleUI::OnGorunTeamGot(Values values) {
  YARV_HOTFIX_VOID("SelectRoleUI.OnGorunTeamGot", this, values);
  if (auto* masks = MaskTool::Instance()) masks->Hide(std::string(kGorunTeamMask));
  // The wait is for one answer only. OnSetGorunTeam sends the same kind of request, and a handler
  // left registered could open the overview for an answer nobody pressed the button for.
  StopWaitingForGorunTeam();
  if (auto* ui = UIManager::Instance())
    ui->GetAsync("GorunOverview", nullptr, true, false, {Value(), Value("ETT_Arena"), Value(0)});
}

void SelectRoleUI::StopWaitingForGorunTeam() {
  YARV_HOTFIX_VOID("SelectRoleUI.StopWaitingForGorunTeam", this);
  // The answer, closing the window and unregistering all lead here, in varying order; the flag
  // lets the first do the work and the others return.
  if (!m_waitGorunTeam) return;
  m_waitGorunTeam = false;
  if (EventCenter::Inited() && !EventCenter::Destroyed())
    EventCenter::Instance()->UnRegister(EEventKey::OnGorunTeamGot,
                                        EventCenter::EventHandler::Bind<&SelectRoleUI::OnGorunTeamGot>(this));
}

void SelectRoleUI::OnClickGetCards(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SelectRoleUI.OnClickGetCards", this, go, param);
  if (auto* ui = UIManager::Instance()) ui->GetAsync("CardDrawUI", nullptr, true, false, {Value(), param, Value(1)});
}

void SelectRoleUI::OnChangeTeamSlotIndex(Values values) {
  YARV_HOTFIX_VOID("SelectRoleUI.OnChangeTeamSlotIndex", this, values);
  // Nothing is refreshed yet; RefreshData runs when OnTeamSlotInfoGot brings the slot info.
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::RequireTeamSlotInfo);
}

void SelectRoleUI::OnTeamSlotInfoGot(Values values) {
  YARV_HOTFIX_VOID("SelectRoleUI.OnTeamSlotInfoGot", this, values);
  RefreshData();
}

void SelectRoleUI::OnSetGorunTeam(Values values) {
  YARV_HOTFIX_VOID("SelectRoleUI.OnSetGorunTeam", this, values);
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::RequireGorunTeam, {Value(2), Value(0)});
}

void SelectRoleUI::OnCardCombineResult(Values values) {
  YARV_HOTFIX_VOID("SelectRoleUI.OnCardCombineResult", this, values);
  // Hidden before the values are checked, so that an unreadable or refused answer does not leave
  // the screen covered.
  if (auto* masks = MaskTool::Instance()) masks->Hide(std::string(kCombineMask));
  const auto result = values.size() > 0 ? SelectRoleUIInt(values[0]) : std::nullopt;
  const auto heroId = values.size() > 1 ? SelectRoleUIInt(values[1]) : std::nullopt;
  if (!result || !heroId) {
    LogUtils::LogError(kSelectRoleUITag, "OnCardCombineResult: needs [result, hero id, quality, star] as whole numbers");
    return;
  }
  if (*result != 0) return;  // the service has shown the refusal
  mShowCardId = *heroId;
  mShowIsShard = false;
  mShowCurCardDrawType = 0;
  herodev::ToastDescription(kCombineToast);
  if (auto* timers = TimeInvokeManager::Instance())
    timers->RegInvokeEvent(engine::Delegate<>::Bind<&SelectRoleUI::RefreshData>(this), kRebuildDelay);
  // Makes the delayed RefreshData rebuild the cells too, which moves the new hero to its new group
  // on screen. If another refresh reaches the cells first, it uses up the flag.
  m_forceUpdateUI = true;
  if (CoroutineTool* routines = CoroutineTool::Instance()) {
    // The result panel opens once no hero record is awaited, whatever became of this panel; the
    // wait ends after kCardInfoWait of unscaled time, and a record still awaited then keeps the
    // panel closed (logged).
    const int32_t id = *heroId;
    // Taken while the panel is certain to exist and passed on by value, as the coroutine must not
    // reach back into the panel.
    const double until = Object()->GetEngine().Time().unscaledTime + kCardInfoWait;
    // Captures nothing and looks the hero cache up at each call, so it can be copied into both
    // functions below. A missing cache counts as nothing awaited.
    const auto awaited = [] {
      auto* cards = LiveInstance<ClientCardsData>();
      return cards && !cards->GetCardInfoGot();
    };
    routines->StartCoroutine(
        [id, awaited] {
          // Asked again because the wait also ends at the time limit or when no engine is left,
          // not only when the records have arrived.
          if (awaited()) {
            LogUtils::LogError(kSelectRoleUITag,
                               Format("the hero records awaited after assembling hero {0} did not come within {1} s; "
                                      "the result panel stays closed",
                                      id, kCardInfoWait));
            return;
          }
          if (auto* ui = UIManager::Instance())
            ui->GetAsync("CardDrawGetUI", nullptr, true, false, {Value(), Value(id), Value(false), Value(0)});
        },
        [until, awaited] {
          const engine::Engine* engine = engine::Engine::TryCurrent();
          return !awaited() || !engine || engine->Time().unscaledTime >= until;
        });
  }
}

}  // namespace yarv::YarvGame::UI
