/*
 * Runs two list windows on one scheme: opening looks up the widgets once, works out how many cells
 * the list needs and refills it, and each cell then pulls its own row by index. Usable-item cells
 * ask the window held in parentui(), which maps the index through m_listItems to a table row;
 * atlas cells index a fresh AtlasRows(). A tap on an atlas cell goes through the event centre to
 * RefreshChooseInfo, which moves the selection mark and updates the details, while a tap on a
 * usable item opens the tips panel. Row data must be in place before Refill, because the cells
 * read it as they are filled.
 */
#include "survival/windows/SurTrainingItemUseAbleUI.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "tables/ItemTables.h"
#include "ui/ItemInfo.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

namespace YarvGame::UI {
YARV_REGISTER_TYPE(STUseableItem);
YARV_REGISTER_TYPE(STAtlasItem);
}  // namespace YarvGame::UI

namespace SurvivalTraining {
YARV_REGISTER_TEMPLATE_COMPONENT(SurTrainingItemUseAbleUI);
YARV_REGISTER_TEMPLATE_COMPONENT(SurTrainingItemAtlasUI);
}  // namespace SurvivalTraining

namespace {

// Accepts null so that callers can pass the result of Find directly; a template without that child
// simply skips the step.
void ShowItemPart(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

engine::Ref<engine::Transform> ItemUseUnder(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}

// Without the cache the item counts as locked, so the atlas shows the unknown item rather than
// revealing a row.
bool Unlocked(int32_t id) {
  auto* cache = LiveInstance<ClientSurvivalTrainingData>();
  return cache && cache->IsItemOpenInAtlas(id);
}

// A missing table, a missing row and a row with an empty Corner all give the same empty string,
// which SetCorner takes as "no badge".
std::string CornerOf(int32_t id) {
  auto* table = DataBase::corner::Instance();
  const auto row = table ? table->GetData(id) : nullptr;
  return row ? row->Corner : std::string();
}

// Collects from the direct children in child order, which need not be list order in a recycling
// grid; compare m_index, not the position in this vector. Children without a Cell component are
// left out, and inactive ones are not filtered.
template <class Cell>
std::vector<Cell*> CellsOf(engine::Transform* grid) {
  std::vector<Cell*> out;
  if (!grid) return out;
  for (size_t i = 0; i < grid->ChildCount(); ++i)
    if (auto* cell = grid->Child(i)->Object()->GetComponent<Cell>()) out.push_back(cell);
  return out;
}

}  // namespace

namespace YarvGame::UI {

std::vector<STItemRow> AtlasRows() {
  YARV_HOTFIX("STAtlasItem.AtlasRows");
  std::vector<STItemRow> rows;
  try {
    auto* table = DataBase::stitematlas::Instance();
    // Null rows are dropped, so a list index is a position among the remaining rows and not an ID:
    // entries A, null, B give A index 0 and B index 1. RefreshShow counts with this same function,
    // which keeps the cell count and the cell lookups in step.
    if (table && table->m_cachedDataTable)
      for (const auto& [id, row] : *table->m_cachedDataTable)
        if (row) rows.push_back(row);
  } catch (const std::exception& e) {
    // A read failure is logged and not passed on; the rows gathered before it are still returned.
    LogUtils::LogError("SurTrainingItemAtlasUI", std::string("the stitematlas table cannot be read: ") + e.what());
  }
  return rows;
}

bool STListItemBase::SetSelect(int32_t curSelectindex, engine::Transform* viewport) {
  YARV_HOTFIX("STListItemBase.SetSelect", m_index, curSelectindex);
  const bool match = m_index == curSelectindex;
  // Sets the mark both ways, so a selection change has to call this on every cell; stopping at the
  // match would leave the old mark visible.
  ShowItemPart(Self()->Find("Select/Select"), match);
  if (match && viewport) UIComponents::AddParticleMaskToObj(viewport, false);
  return match;
}

void STListItemBase::SetCorner(UIHelper& helper, bool allowed) {
  YARV_HOTFIX_VOID("STListItemBase.SetCorner", m_index, allowed);
  engine::Transform* debris = Self()->Find("Debris");
  const std::string corner = allowed && m_curInfo ? CornerOf(m_curInfo->ID) : std::string();
  if (corner.empty()) {
    ShowItemPart(debris, false);
    return;
  }
  // The sprite is set before the badge is shown, since a recycled cell may still carry the badge
  // of its previous row.
  helper.SetImageByName(debris, corner);
  ShowItemPart(debris, true);
}

// One static reference serves all cells, so a cell cloned from the template needs no link to its
// window. It is returned by reference because SetUp overwrites it.
engine::Ref<SurvivalTraining::SurTrainingItemUseAbleUI>& STUseableItem::parentui() {
  static engine::Ref<SurvivalTraining::SurTrainingItemUseAbleUI> window;
  return window;
}

void STUseableItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("STUseableItem.ScrollCellIndex", this, idx);
  OnSetSTBagItemInfo(idx, GetTransform());
}

void STUseableItem::OnSetSTBagItemInfo(int32_t idx, engine::Transform* cell) {
  YARV_HOTFIX_VOID("STUseableItem.OnSetSTBagItemInfo", this, idx, cell);
  // Cells are recycled: this lets go of the previous row's images and must come before the new
  // ones are set, as the same helper loads both.
  m_uiHelper.UnloadImages();
  m_index = idx;
  if (!cell) return;
  auto* window = parentui().get();
  // Null for an index past the items, which is normal here because CellCount pads the list; the
  // cell is then drawn empty.
  m_curInfo = window ? window->GetItemDataByIndex(idx) : nullptr;
  engine::Transform* iconT = cell->Find("Icon");
  engine::Transform* qualityT = cell->Find("Quality");
  engine::Transform* ssr = cell->Find("ssr");
  engine::Transform* lock = cell->Find("suo");
  // Hidden before the row is examined, so a recycled cell that becomes empty does not keep the
  // mark of its last item.
  ShowItemPart(ssr, false);
  if (m_curInfo) {
    m_uiHelper.SetImageByName(iconT, m_curInfo->IconUrl);
    m_uiHelper.SetImageByName(qualityT, UIComponents::GetRewardQualityIconPath(m_curInfo->ID, "item"));
    ShowItemPart(cell, true);
    SetCorner(m_uiHelper, true);
    ShowItemPart(lock, false);
    ShowItemPart(iconT, true);
    if (ssr) UIComponents::SetItemFragmentSSR(ssr, m_curInfo->ID, &m_uiHelper);
  } else {
    SetCorner(m_uiHelper, false);
    ShowItemPart(lock, false);
    ShowItemPart(iconT, false);
    if (qualityT)
      if (auto* image = qualityT->Object()->GetComponent<engine::Image>()) {
        // Both the override and the base sprite are cleared; with only one removed, the other
        // could still show the quality frame of the previous item.
        image->SetOverrideSprite(nullptr);
        image->SetSprite(nullptr);
      }
  }
}

void STUseableItem::OnPointerClick(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("STUseableItem.OnPointerClick", this);
  if (!m_curInfo) return;
  // Goes straight to the window and sends no event, so a tap here leaves m_curselectindex
  // unchanged.
  if (auto* window = parentui().get()) window->ShowTips(GetTransform(), m_index, m_curInfo);
}

void STUseableItem::OnDestroyed() {
  YARV_HOTFIX_VOID("STUseableItem.OnDestroyed", this);
  m_uiHelper.UnloadImages();
}

void STAtlasItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("STAtlasItem.ScrollCellIndex", this, idx);
  OnSetSTBagItemInfo(idx, GetTransform());
}

void STAtlasItem::OnSetSTBagItemInfo(int32_t idx, engine::Transform* cell) {
  YARV_HOTFIX_VOID("STAtlasItem.OnSetSTBagItemInfo", this, idx, cell);
  m_uiHelper.UnloadImages();
  m_index = idx;
  if (!cell) return;
  const auto rows = AtlasRows();
  // The bounds test turns a negative index or one past the rows into a null row, handled below as
  // an empty cell.
  m_curInfo = idx >= 0 && idx < static_cast<int32_t>(rows.size()) ? rows[static_cast<size_t>(idx)] : nullptr;
  engine::Transform* iconT = cell->Find("Icon");
  engine::Transform* qualityT = cell->Find("Quality");
  engine::Transform* ssr = cell->Find("ssr");
  engine::Transform* lock = cell->Find("suo");
  if (!m_curInfo) {
    // Beyond the table (a list longer than its rows): an empty cell.
    ShowItemPart(iconT, false);
    ShowItemPart(lock, false);
    SetCorner(m_uiHelper, false);
    return;
  }
  m_uiHelper.SetImageByName(iconT, m_curInfo->IconUrl);
  m_uiHelper.SetImageByName(qualityT, UIComponents::GetRewardQualityIconPath(m_curInfo->ID, "item"));
  ShowItemPart(cell, true);
  const bool unlocked = Unlocked(m_curInfo->ID);
  SetCorner(m_uiHelper, unlocked);
  // Lock and icon are opposites: a locked row shows "suo" and hides its icon, although the icon
  // image has already been set above.
  ShowItemPart(lock, !unlocked);
  ShowItemPart(iconT, unlocked);
  if (ssr) UIComponents::SetItemFragmentSSR(ssr, m_curInfo->ID, &m_uiHelper);
}

void STAtlasItem::OnPointerClick(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("STAtlasItem.OnPointerClick", this);
  // Sent even when the cell has no row; the atlas window then moves the selection but leaves the
  // details as they were.
  EventCenter::Instance()->SendNotify(EEventKey::SurvivalTrainAtlasItemClick, {Value(m_index), Value(m_curInfo)});
}

void STAtlasItem::OnDestroyed() {
  YARV_HOTFIX_VOID("STAtlasItem.OnDestroyed", this);
  m_uiHelper.UnloadImages();
}

}  // namespace YarvGame::UI

namespace SurvivalTraining {

using YarvGame::UI::STAtlasItem;
using YarvGame::UI::STItemRow;
using YarvGame::UI::STUseableItem;

// ------------------------------------------------------------------------------ shared

int32_t STItemListWindow::ChangeQuaTo(int32_t quality) {
  YARV_HOTFIX("STItemListWindow.ChangeQuaTo", quality);
  // Tested from the top down, so each line needs only its lower bound: 11 gives 4, 10 gives 3, 5
  // gives 2. The result stays within 0 to 4, which ShowRow relies on when it indexes the
  // five-entry sprite arrays without a check; a further class needs an entry in both arrays.
  if (quality > 10) return 4;
  if (quality >= 6) return 3;
  if (quality >= 2) return 2;
  return quality < 0 ? 0 : quality;
}

void STItemListWindow::CloseWindow() {
  YARV_HOTFIX_VOID("STItemListWindow.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

template <class Cell>
void STItemListWindow::SetUpList() {
  YARV_HOTFIX_VOID("STItemListWindow.SetUpList", this);
  engine::Transform* root = GetTransform();
  mAtlasScrollGrid = ItemUseUnder(root, "bg/ScrollRect/Viewport/Grid");
  mAtlasScrollViewport = ItemUseUnder(root, "bg/ScrollRect/Viewport");
  quaBg = ItemUseUnder(root, "bg/ShowItem/qualitybg");
  quality = ItemUseUnder(root, "bg/ShowItem/quality");
  icon = ItemUseUnder(root, "bg/ShowItem/icon");
  name = ItemUseUnder(root, "bg/ShowItem/biaoti");
  des = ItemUseUnder(root, "bg/ShowItem/des");
  engine::Transform* listT = root->Find("bg/ScrollRect");
  // Leaves mAtlasScrollRect null, which Refill checks. The callers set isInit beforehand, so a
  // later opening does not try again.
  if (!listT) {
    LogUtils::LogError(GetUIClassName(), "no list \"bg/ScrollRect\"; the window shows no cells");
    return;
  }
  auto* list = listT->Object()->GetComponent<LoopVerticalScrollRect>();
  if (!list) list = listT->Object()->AddComponent<LoopVerticalScrollRect>();
  // A template already assigned to the list is kept; the "Item" child is only the fallback.
  if (!list->cellTemplate) list->cellTemplate = ItemUseUnder(listT, "Item");
  if (engine::Transform* templ = list->cellTemplate.get()) {
    // The component goes on the template before any refill so that the cells cloned from it carry
    // it too. The cells' copy constructors pass on only the Cloneable base, so a clone starts with
    // index -1, no row and its own image helper.
    if (!templ->Object()->GetComponent<Cell>()) templ->Object()->AddComponent<Cell>();
    ShowItemPart(templ, false);
  }
  if (engine::Transform* grid = mAtlasScrollGrid.get())
    list->content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(grid->Object()));
  if (engine::Transform* view = mAtlasScrollViewport.get())
    list->viewport = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(view->Object()));
  mAtlasScrollRect = engine::Ref<LoopVerticalScrollRect>(list);
}

void STItemListWindow::WireClose(std::string_view window) {
  YARV_HOTFIX_VOID("STItemListWindow.WireClose", this);
  engine::Transform* close = GetTransform()->Find("closeBtn");
  if (!close) return;
  // The handler outlives this call, so it owns a copy of the name instead of holding the caller's
  // view.
  const std::string target(window);
  UIComponents::SetClickAfterClearClick(close, UIComponents::ClickCall::Lambda([target](engine::SceneObject*, Value) {
                                          if (auto* ui = YarvGame::UIManager::Instance()) ui->Close(target);
                                        }),
                                        Value());
}

void STItemListWindow::Refill(int32_t count) {
  YARV_HOTFIX_VOID("STItemListWindow.Refill", this, count);
  ShowItemPart(mAtlasScrollGrid.get(), true);
  LoopVerticalScrollRect* list = mAtlasScrollRect.get();
  if (!list) return;
  // The count is set before the refill, which works from it.
  list->totalCount = count;
  list->RefillCells(0);
}

void STItemListWindow::ShowRow(const STItemRow& row) {
  YARV_HOTFIX_VOID("STItemListWindow.ShowRow", this, row);
  if (!row) return;
  // The atlas unlock decides for both windows, so a row of the usable-item list also shows as
  // unknown until it is open in the atlas.
  if (Unlocked(row->ID)) {
    UIComponents::SetUIText(name.get(), row->Name);
    UIComponents::SetUIText(des.get(), row->Description);
    m_uiHelper.SetImageByName(icon.get(), row->IconUrl);
    const auto cls = static_cast<size_t>(ChangeQuaTo(row->Quality));
    m_uiHelper.SetImageByName(quaBg.get(), std::string(qualityBgArray[cls]));
    m_uiHelper.SetImageByName(quality.get(), std::string(qualityArray[cls]));
    ShowItemPart(quaBg.get(), true);
    ShowItemPart(quality.get(), true);
  } else {
    UIComponents::SetUIText(name.get(), std::string(kUnknownName));
    UIComponents::SetUIText(des.get(), std::string(kUnknownDesc));
    m_uiHelper.SetImageByName(icon.get(), std::string(kUnknownIcon));
    ShowItemPart(quaBg.get(), false);
    ShowItemPart(quality.get(), false);
  }
}

// ------------------------------------------------------------------------------ usable items

int32_t SurTrainingItemUseAbleUI::CellCount(int32_t n) {
  YARV_HOTFIX("SurTrainingItemUseAbleUI.CellCount", n);
  // 13 items give 13 + 6 - 1 = 18 cells, and 18 give 18 + 6 - 0 = 24, since a multiple of six
  // still gains six.
  return n <= kMinCells ? kMinCells : n + 6 - n % 6;
}

void SurTrainingItemUseAbleUI::SetUp() {
  YARV_HOTFIX_VOID("SurTrainingItemUseAbleUI.SetUp", this);
  // Stands before the isInit test so that each opening makes this window the one its cells ask,
  // even if another instance was set up in between. It must also precede RefreshShow, or the cells
  // would find no rows.
  STUseableItem::parentui() = engine::Ref<SurTrainingItemUseAbleUI>(this);
  if (isInit) return;
  isInit = true;
  SetUpList<STUseableItem>();
}

void SurTrainingItemUseAbleUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurTrainingItemUseAbleUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  SetUp();
  RefreshShow();
}

void SurTrainingItemUseAbleUI::RegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingItemUseAbleUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  // Stands outside the m_registered guard because it replaces the click handler rather than adding
  // one, so repeating it does no harm.
  WireClose(kWindowName);
  if (m_registered) return;
  m_registered = true;
  using H = EventCenter::EventHandler;
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::SurvivalTrainAtlasItemClick, H::Bind<&SurTrainingItemUseAbleUI::RefreshChooseInfo>(this));
  bus->Register(EEventKey::SurvivalTrainItemRefresh, H::Bind<&SurTrainingItemUseAbleUI::RefreshAllItem>(this));
  bus->Register(EEventKey::SurvivalTrainItemUse, H::Bind<&SurTrainingItemUseAbleUI::OnItemUse>(this));
}

void SurTrainingItemUseAbleUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingItemUseAbleUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (!m_registered) return;
  m_registered = false;
  // During shutdown the event centre may already be gone; m_registered is cleared first, so the
  // state is right either way.
  if (!EventCenter::Inited()) return;
  using H = EventCenter::EventHandler;
  auto* bus = EventCenter::Instance();
  // Each handler is bound to the same method and object as in RegisterEvent; keep the two lists in
  // step when adding an event.
  bus->UnRegister(EEventKey::SurvivalTrainAtlasItemClick, H::Bind<&SurTrainingItemUseAbleUI::RefreshChooseInfo>(this));
  bus->UnRegister(EEventKey::SurvivalTrainItemRefresh, H::Bind<&SurTrainingItemUseAbleUI::RefreshAllItem>(this));
  bus->UnRegister(EEventKey::SurvivalTrainItemUse, H::Bind<&SurTrainingItemUseAbleUI::OnItemUse>(this));
}

STItemRow SurTrainingItemUseAbleUI::GetItemDataByIndex(int32_t index) const {
  YARV_HOTFIX("SurTrainingItemUseAbleUI.GetItemDataByIndex", this, index);
  // With 15 items there are 18 cells, so indexes 15 to 17 arrive here as a matter of course and
  // give null.
  if (index < 0 || index >= static_cast<int32_t>(m_listItems.size())) return nullptr;
  const auto& item = m_listItems[static_cast<size_t>(index)];
  auto* table = item ? DataBase::stuseableitem::Instance() : nullptr;
  if (!table || !table->m_cachedDataTable) return nullptr;
  const auto it = table->m_cachedDataTable->find(item->ItemID);
  return it == table->m_cachedDataTable->end() ? nullptr : it->second;
}

void SurTrainingItemUseAbleUI::ShowTips(engine::Transform* obj, int32_t index, const STItemRow& config) {
  YARV_HOTFIX_VOID("SurTrainingItemUseAbleUI.ShowTips", this, obj, index, config);
  auto* windows = YarvGame::UIManager::Instance();
  if (!windows || !config) return;
  // The panel arrives later, when the cell or this window may have been destroyed, so the callback
  // holds references it can test instead of raw pointers. ID and index are copied now because the
  // cell may be recycled for another row by then.
  engine::Ref<engine::Transform> cell(obj);
  engine::Ref<SurTrainingItemUseAbleUI> self(this);
  const int32_t id = config->ID;
  windows->GetAsync(std::string(ItemInfo::kWindowName), [cell, self, id, index](UIBase* panel) {
    auto* tips = panel ? panel->Object()->GetComponent<ItemInfo>() : nullptr;
    SurTrainingItemUseAbleUI* window = self.get();
    if (!tips || !window) return;
    tips->SetStItemUseablePush(cell.get(), id, index, &window->m_uiHelper);
  });
}

void SurTrainingItemUseAbleUI::OnItemUse(Values values) {
  YARV_HOTFIX_VOID("SurTrainingItemUseAbleUI.OnItemUse", this, values);
  const auto index = values.empty() ? std::nullopt : values[0].Get<int32_t>();
  if (!index || *index < 0 || *index >= static_cast<int32_t>(m_listItems.size())) return;
  // The event carries a position in m_listItems, while UseItem gets the item's own Index; the two
  // numbers are not interchangeable.
  if (auto* manager = LiveInstance<SurvivalTrainingManager>())
    manager->UseItem(m_listItems[static_cast<size_t>(*index)]->Index, 1);
}

void SurTrainingItemUseAbleUI::RefreshChooseInfo(Values values) {
  YARV_HOTFIX_VOID("SurTrainingItemUseAbleUI.RefreshChooseInfo", this, values);
  const auto index = values.empty() ? std::nullopt : values[0].Get<int32_t>();
  if (!index) return;
  m_curselectindex = *index;
  RefreshCurrentChooseInfo();
}

void SurTrainingItemUseAbleUI::RefreshShow() {
  YARV_HOTFIX_VOID("SurTrainingItemUseAbleUI.RefreshShow", this);
  auto* cache = LiveInstance<ClientSurvivalTrainingData>();
  // Replaced before Refill, because the cells look their rows up in m_listItems. Without the cache
  // the list is empty and 12 empty cells are shown.
  m_listItems = cache ? cache->GetListBagInfos({Item::Type::IMT_UseableConsumable}) : std::vector<std::shared_ptr<Item>>{};
  Refill(CellCount(static_cast<int32_t>(m_listItems.size())));
}

void SurTrainingItemUseAbleUI::RefreshAllItem(Values) {
  YARV_HOTFIX_VOID("SurTrainingItemUseAbleUI.RefreshAllItem", this);
  RefreshShow();
  const int32_t last = static_cast<int32_t>(m_listItems.size()) - 1;
  // Keeps the choice inside a list that shrank: with 3 items left and index 5 chosen, last is 2
  // and the choice becomes 2. An empty list gives -1.
  if (m_curselectindex > last) m_curselectindex = last;
  RefreshCurrentChooseInfo();
}

void SurTrainingItemUseAbleUI::RefreshCurrentChooseInfo() {
  YARV_HOTFIX_VOID("SurTrainingItemUseAbleUI.RefreshCurrentChooseInfo", this);
  STItemRow chosen;
  bool matched = false;
  // Visits every cell without stopping at the match, since SetSelect also clears the old mark.
  for (STUseableItem* cell : CellsOf<STUseableItem>(Grid()))
    if (cell->SetSelect(m_curselectindex, Viewport())) {
      chosen = cell->DataConfig();
      matched = true;
    }
  // When the chosen index has no cell in the grid, as after scrolling away, the panel keeps its
  // last details. A matching empty cell passes a null row, which ShowRow ignores.
  if (matched) ShowRow(chosen);
}

// ------------------------------------------------------------------------------ atlas

void SurTrainingItemAtlasUI::SetUp() {
  YARV_HOTFIX_VOID("SurTrainingItemAtlasUI.SetUp", this);
  if (isInit) return;
  isInit = true;
  SetUpList<STAtlasItem>();
}

void SurTrainingItemAtlasUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurTrainingItemAtlasUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  SetUp();
  RefreshShow();
}

void SurTrainingItemAtlasUI::RegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingItemAtlasUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  WireClose(kWindowName);
  if (m_registered) return;
  m_registered = true;
  EventCenter::Instance()->Register(EEventKey::SurvivalTrainAtlasItemClick,
                                    EventCenter::EventHandler::Bind<&SurTrainingItemAtlasUI::RefreshChooseInfo>(this));
}

void SurTrainingItemAtlasUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingItemAtlasUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (!m_registered) return;
  m_registered = false;
  if (EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::SurvivalTrainAtlasItemClick,
                                        EventCenter::EventHandler::Bind<&SurTrainingItemAtlasUI::RefreshChooseInfo>(this));
}

void SurTrainingItemAtlasUI::RefreshShow() {
  YARV_HOTFIX_VOID("SurTrainingItemAtlasUI.RefreshShow", this);
  Refill(static_cast<int32_t>(YarvGame::UI::AtlasRows().size()));
  engine::Transform* grid = Grid();
  if (!grid) return;
  for (size_t i = 0; i < grid->ChildCount(); ++i) {
    engine::Transform* child = grid->Child(i);
    // Inactive children are passed over; the first active cell with the component ends the search,
    // whether or not it has a row.
    if (!child->Object()->ActiveSelf()) continue;
    if (auto* first = child->Object()->GetComponent<STAtlasItem>()) {
      // Reuses the tap path, so the opening selection is handled exactly like a player's choice;
      // it takes effect only if RefreshChooseInfo is registered by then.
      if (first->DataConfig()) first->OnPointerClick(engine::PointerEventData{});
      return;
    }
  }
}

void SurTrainingItemAtlasUI::RefreshChooseInfo(Values values) {
  YARV_HOTFIX_VOID("SurTrainingItemAtlasUI.RefreshChooseInfo", this, values);
  const auto index = values.empty() ? std::nullopt : values[0].Get<int32_t>();
  if (!index) return;
  m_curselectindex = *index;
  for (STAtlasItem* cell : CellsOf<STAtlasItem>(Grid())) (void)cell->SetSelect(m_curselectindex, Viewport());
  // The row travels with the event, so the details do not depend on the chosen cell still being in
  // the grid. The test covers both a value of another type and a null row.
  if (values.size() > 1)
    if (const auto row = values[1].Get<STItemRow>(); row && *row) ShowRow(*row);
}

}  // namespace SurvivalTraining
}  // namespace yarv
