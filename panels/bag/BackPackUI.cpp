/*
 * Runs the bag panel: a tab picks the item types, a scroll list with reused cells shows the
 * matching items, and the right side shows the selected one with its buttons. A tab change filters
 * the bag into mCurBagItems and refills the list; the cells then call back through BackPackUIItem
 * to be drawn, and the first becomes the selection. The selected row, item and cell are shared by
 * the detail view and the button handlers. A use report first patches the visible list, then a
 * timer rebuilds the tab from the bag.
 */
#include "panels/bag/BackPackUI.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/ScrollRect.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/ClientBagData.h"
#include "session/ClientPlayerData.h"
#include "session/TimeInvokeManager.h"
#include "tables/ItemTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/components/UIComponentsRows.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(BackPackUI);
YARV_REGISTER_TYPE(BackPackUIItem);

namespace {

engine::Ref<BackPackUI> g_instance;

// Both tests are needed: a pointer that is not null can still refer to an object the engine has
// destroyed.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

void Show(engine::Transform* t, bool on) {
  if (Live(t)) t->Object()->SetActive(on);
}

// An unset value leaves the object as visible as it was, which is how an operation unknown to
// ActionsOf keeps the buttons unchanged.
void ShowIf(engine::Transform* t, const std::optional<bool>& on) {
  if (on) Show(t, *on);
}

// A missing root or path gives an empty reference, so lookups below an absent object come out
// empty too and the panel can run with parts missing.
engine::Ref<engine::Transform> Under(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(Live(root) ? root->Find(path) : nullptr);
}

// A whole number as the panels' arguments carry it (blanks around it allowed).
std::optional<int32_t> ReadInt(const Value& v) {
  if (const auto i = v.Get<int32_t>()) return *i;
  std::string text = ToText(v);
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.front()))) text.erase(text.begin());
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  int32_t out = 0;
  const auto r = InvariantFromChars(text.data(), text.data() + text.size(), out);
  // The number has to fill the whole trimmed text: " 12 " gives 12, while "12a" stops early and
  // gives nothing. A blank text also gives nothing, so a caller can tell it from 0.
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return out;
}

std::shared_ptr<Player> PlayerRecord() {
  auto* players = ClientPlayerData::Instance();
  return players ? players->PlayerData() : nullptr;
}

// An item without a row has limit 0, which a player of level 0 already meets.
int32_t LevelLimitationOf(int32_t itemId) {
  const auto row = detail::ItemRowOf(itemId);
  return row ? row->LevelLimitation : 0;
}

// Both the cells and the detail view come through here, so a red dot and the buttons follow the
// same rules. Without a player record the level counts as 0 and both flags as false.
BackPackUI::Actions ActionsOfItem(const Item& item) {
  const auto player = PlayerRecord();
  return BackPackUI::ActionsOf(BackPackUI::OperationOf(item.ID), player ? player->Level : 0,
                               LevelLimitationOf(item.ID), player && player->IsHaveMultiexp(),
                               player && player->IsHavePerfectInfo());
}

void ShowCorner(engine::Transform* debris, int32_t itemId, UIHelper* helper) {
  DataBase::corner::Row row;
  if (auto* corners = DataBase::corner::Instance()) row = corners->GetData(itemId);
  if (row) {
    Show(debris, true);
    UIComponents::SetImageName(debris, row->Corner, false, helper);
  } else {
    // Hiding matters because cells and the detail view are reused: the corner of the item shown
    // before would otherwise remain.
    Show(debris, false);
  }
}

}  // namespace

// Returns nothing, after logging the id, when the table, its cached rows or the row itself is
// absent. ActionsOf then hides all four buttons.
std::optional<int32_t> BackPackUI::OperationOf(int32_t itemId) {
  YARV_HOTFIX("BackPackUI.OperationOf", itemId);
  auto* table = DataBase::bag::Instance();
  if (const auto* rows = table ? table->m_cachedDataTable.get() : nullptr) {
    const auto it = rows->find(itemId);
    if (it != rows->end() && it->second) return it->second->Operation;
  }
  LogUtils::LogError(std::to_string(itemId) + "_Error");
  return std::nullopt;
}

// Depends on its arguments alone and touches no panel state. The four button values may stay
// unset, which means "leave the button alone" and is different from false.
BackPackUI::Actions BackPackUI::ActionsOf(std::optional<int32_t> operation, int32_t level, int32_t levelLimitation,
                                          bool haveMultiexp, bool havePerfectInfo) {
  YARV_HOTFIX("BackPackUI.ActionsOf", operation, level, levelLimitation, haveMultiexp, havePerfectInfo);
  Actions a;
  const auto set = [&a](bool use, bool sell, bool source, bool preview) {
    a.use = use;
    a.sell = sell;
    a.source = source;
    a.preview = preview;
  };
  if (!operation) {
    set(false, false, false, false);
    return a;
  }
  switch (*operation) {
    case -1: set(false, false, false, false); break;
    case 0: set(true, false, false, false); a.redDot = true; break;
    case 1: set(false, true, false, false); break;
    case 2: set(false, false, true, false); break;
    case 3: set(true, true, false, false); break;
    case 4: set(false, false, false, false); break;
    // The item opens at a level. With a limit of 10, level 9 offers the preview and no use, and
    // level 10 offers use with a red dot; both show the unlock line in place of the amount.
    case 5: {
      const bool unlocked = level >= levelLimitation;
      set(unlocked, false, false, !unlocked);
      a.unlockLine = true;
      a.redDot = unlocked;
      break;
    }
    // The use button stays on in this case and the next; just the red dot goes away once the
    // player already has the effect.
    case 6: set(true, false, false, false); a.redDot = !haveMultiexp; break;
    case 7: set(true, false, false, false); a.redDot = !havePerfectInfo; break;
    default: break;  // the buttons stay as they are
  }
  return a;
}

// IMT_Unknown acts as a wildcard that ChangeBackpack reads as all types. An empty result marks a
// number that is no tab.
std::vector<Item::Type> BackPackUI::TypesOfTab(int32_t index) {
  YARV_HOTFIX("BackPackUI.TypesOfTab", index);
  using T = Item::Type;
  switch (index) {
    case 1: return {T::IMT_Unknown};
    case 2: return {T::IMT_Fragment};
    case 3: return {T::IMT_Material};
    case 4: return {T::IMT_Consumable, T::IMT_UseableConsumable};
    default: return {};
  }
}

BackPackUI* BackPackUI::GetInstance() {
  YARV_HOTFIX("BackPackUI.GetInstance");
  return g_instance.get();
}

void BackPackUI::OnCreate() {
  YARV_HOTFIX_VOID("BackPackUI.OnCreate", this);
  UIBase::OnCreate();
  Init();
  // Published after Init, so a cell that reaches the panel through GetInstance finds its child
  // references already looked up.
  g_instance = engine::Ref<BackPackUI>(this);
}

void BackPackUI::OnDestroyed() {
  YARV_HOTFIX_VOID("BackPackUI.OnDestroyed", this);
  // The timer's delegate is bound to this object, so a pending refresh must be withdrawn before
  // the panel goes away.
  if (auto* timers = YarvGame::TimeInvokeManager::Instance())
    timers->UnRegInvokeEvent(engine::Delegate<>::Bind<&BackPackUI::OnDelayRefreshBagData>(this));
  m_uiHelper.UnloadImages();
}

void BackPackUI::Init() {
  YARV_HOTFIX_VOID("BackPackUI.Init", this);
  // OnCreate and OpenWindow both call this; the guard keeps the lookups and the callback wiring to
  // one run.
  if (m_inited) return;
  m_inited = true;
  mPanel = Under(GetTransform(), "Panel/bg");
  engine::Transform* panel = mPanel.get();
  if (!panel) LogUtils::LogError("BackPackUI", "the panel has no \"Panel/bg\"; it shows nothing");
  mToggleGroup = Under(panel, "ToggleGroup");
  mBagScrollRect = Under(panel, "ScrollRect");
  mBagScrollViewport = Under(panel, "ScrollRect/Viewport");
  mBagScrollGrid = Under(panel, "ScrollRect/Viewport/Grid");
  mBagItemTemplate = Under(panel, "ScrollRect/Viewport/Item");
  mBagNotItemTex = Under(panel, "ScrollRect/NotItemTex");
  mRightPanel = Under(panel, "Right");
  engine::Transform* right = mRightPanel.get();
  mDetNameTex = Under(right, "TitleText");
  mDetNumTex = Under(right, "HaveNum/Text");
  mDetDescTex = Under(right, "TextScrollRect/Mask/Content/DescTex");
  mDetQuality = Under(right, "Item/Quality");
  mDetIcon = Under(right, "Item/Icon");
  mDetEffect = Under(right, "Item/Effect");
  mDetDebris = Under(right, "Item/Debris");
  mUseBut = Under(right, "UseBut");
  mSellBut = Under(right, "SellBut");
  mSourceBut = Under(right, "SourceBut");
  mPreviewBut = Under(right, "PreviewBut");

  if (engine::Transform* group = mToggleGroup.get()) {
    UIComponents::SetToggleSelectCallBack(group, engine::Delegate<int32_t>::Bind<&BackPackUI::OnChangeBackpack>(this));
    UIComponents::SetToogleGrayEffect(group, false);
  }
  const auto wire = [](engine::Transform* b, UIComponents::ClickCall call) {
    if (b) UIComponents::SetClick(b, std::move(call), Value(b->Object()->Name()));
  };
  wire(mUseBut.get(), UIComponents::ClickCall::Bind<&BackPackUI::UseBackpack>(this));
  wire(mSellBut.get(), UIComponents::ClickCall::Bind<&BackPackUI::SellBackpack>(this));
  wire(mSourceBut.get(), UIComponents::ClickCall::Bind<&BackPackUI::SourceBackpack>(this));
  wire(mPreviewBut.get(), UIComponents::ClickCall::Bind<&BackPackUI::PreviewBackpack>(this));

  // The template is the model for the cells and not a row of its own, so it stays hidden.
  Show(mBagItemTemplate.get(), false);
}

void BackPackUI::BuildList() {
  YARV_HOTFIX_VOID("BackPackUI.BuildList", this);
  // The list is built on the first opening and kept for later ones. Without a scroll object m_list
  // stays empty, and the code that fills rows checks for that.
  if (m_list) return;
  if (engine::Transform* list = mBagScrollRect.get()) {
    auto* loop = list->Object()->GetComponent<LoopVerticalScrollRect>();
    if (!loop) loop = list->Object()->AddComponent<LoopVerticalScrollRect>();
    loop->cellTemplate = mBagItemTemplate;
    if (engine::Transform* grid = mBagScrollGrid.get())
      loop->content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(grid->Object()));
    if (engine::Transform* viewport = mBagScrollViewport.get())
      loop->viewport = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(viewport->Object()));
    // Runs when the list assigns a row to a cell. The cell is given a BackPackUIItem the first
    // time and keeps it on reuse; ScrollCellIndex then stores the row and has the panel draw it.
    loop->onFill = LoopVerticalScrollRect::FillCall::Lambda([](engine::Transform* cell, int32_t index) {
      if (!Live(cell)) return;
      auto* item = cell->Object()->GetComponent<BackPackUIItem>();
      if (!item) item = cell->Object()->AddComponent<BackPackUIItem>();
      item->ScrollCellIndex(index);
    });
    if (!loop->content || !mBagItemTemplate)
      LogUtils::LogError("BackPackUI", "the list has no \"Viewport/Grid\" or no cell \"Viewport/Item\"; no rows show");
    m_list = engine::Ref<LoopVerticalScrollRect>(loop);
  }
}

// Init and BuildList come before the tab change because that change fills m_list straight away.
// Argument 0, if present, is the tab number; an unreadable one is logged and falls back to tab 1.
void BackPackUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("BackPackUI.OpenWindow", this, args);
  Init();
  BuildList();
  UIBase::OpenWindow(args);
  if (!args.empty()) {
    const auto tab = ReadInt(args[0]);
    if (tab) {
      OnChangeBackpack(*tab);
      return;
    }
    LogUtils::LogError("BackPackUI", "OpenWindow: argument 0 is no tab number ('" + ToText(args[0]) + "'); tab 1 shows");
  }
  // Clearing the remembered tab makes the next call rebuild tab 1 even if it was the last one
  // shown.
  mCurToggleIndex = -1;
  OnChangeBackpack(1);
}

void BackPackUI::CloseWindow() {
  YARV_HOTFIX_VOID("BackPackUI.CloseWindow", this);
  UIBase::CloseWindow();
  // Withdraws the delayed refresh so that it does not refill a closed window.
  if (auto* timers = YarvGame::TimeInvokeManager::Instance())
    timers->UnRegInvokeEvent(engine::Delegate<>::Bind<&BackPackUI::OnDelayRefreshBagData>(this));
  m_uiHelper.UnloadImages();
}

void BackPackUI::RegisterEvent() {
  YARV_HOTFIX_VOID("BackPackUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  EventCenter::Instance()->Register(EEventKey::OnRefreshUseItemData,
                                    EventCenter::EventHandler::Bind<&BackPackUI::OnRefreshUseItemData>(this));
}

void BackPackUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("BackPackUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  // Checked before Instance() is called, so that closing the panel does not ask for an event
  // centre that is not there.
  if (!EventCenter::Inited()) return;
  EventCenter::Instance()->UnRegister(EEventKey::OnRefreshUseItemData,
                                      EventCenter::EventHandler::Bind<&BackPackUI::OnRefreshUseItemData>(this));
}

void BackPackUI::OnChangeBackpack(int32_t index) {
  YARV_HOTFIX_VOID("BackPackUI.OnChangeBackpack", this, index);
  // Choosing the current tab again does nothing and so keeps the selection and scroll position.
  // Code that needs a rebuild sets mCurToggleIndex to -1 first.
  if (index == mCurToggleIndex) return;
  mCurToggleIndex = index;
  const auto types = TypesOfTab(index);
  // A number that is no tab is remembered, but the rows shown before stay.
  if (!types.empty()) ChangeBackpack(types);
}

void BackPackUI::SetScrollable(bool on) {
  YARV_HOTFIX_VOID("BackPackUI.SetScrollable", this, on);
  if (engine::Transform* list = mBagScrollRect.get())
    if (auto* scroll = list->Object()->GetComponent<engine::ScrollRect>()) scroll->SetEnabled(on);
}

// Rebuilds the row list, in the order GetAllSortItems gives, and resets the selection. A row
// number is a position in mCurBagItems and is unrelated to the item's bag slot.
void BackPackUI::ChangeBackpack(const std::vector<Item::Type>& types) {
  YARV_HOTFIX_VOID("BackPackUI.ChangeBackpack", this, types);
  mCurBagItems.clear();
  const bool all = std::find(types.begin(), types.end(), Item::Type::IMT_Unknown) != types.end();
  if (auto* bag = ClientBagData::Instance()) {
    for (const ItemPtr& item : bag->GetAllSortItems()) {
      if (!item || item->Stat != Item::Status::S_InBag) continue;
      // Equipment is dropped before the type test, so the tab for all types leaves it out as well.
      if (item->ItemType == Item::Type::IMT_NormalEquip || item->ItemType == Item::Type::IMT_SpecialEquip) continue;
      if (all || std::find(types.begin(), types.end(), item->ItemType) != types.end()) mCurBagItems.push_back(item);
    }
  }
  LoopVerticalScrollRect* loop = m_list.get();
  // The list is refilled with zero rows too, so that no cell keeps showing an item of the previous
  // tab.
  if (mCurBagItems.empty()) {
    Show(mRightPanel.get(), false);
    Show(mBagScrollGrid.get(), false);
    Show(mBagNotItemTex.get(), true);
    SetScrollable(false);
    mCurSelectItemToggleIndex = -1;
    mCurSelectItemData = nullptr;
    mCurSelectItem = {};
    if (loop) {
      loop->totalCount = 0;
      loop->RefillCells(0);
    }
    return;
  }
  Show(mRightPanel.get(), true);
  Show(mBagScrollGrid.get(), true);
  Show(mBagNotItemTex.get(), false);
  SetScrollable(true);
  // The selection is cleared before the refill: cells compare their row with it while they are
  // drawn, and OnSetCurSelectItem returns early for a row that is already selected. A leftover 0
  // would keep row 0 from being selected below.
  mCurSelectItemToggleIndex = -1;
  mCurSelectItemData = nullptr;
  mCurSelectItem = {};
  if (!loop) return;
  // The count must be set before RefillCells, which draws from it through the fill callback.
  loop->totalCount = static_cast<int32_t>(mCurBagItems.size());
  loop->RefillCells(0);
  const auto cells = loop->Cells();
  // The refill began at row 0, so the first cell shows that row and can be selected as such.
  if (!cells.empty()) OnSetCurSelectItem(0, cells.front());
}

void BackPackUI::OnSetBagItemInfo(int32_t index, engine::Transform* item) {
  YARV_HOTFIX_VOID("BackPackUI.OnSetBagItemInfo", this, index, item);
  if (!Live(item)) return;
  auto* cell = item->Object()->GetComponent<BackPackUIItem>();
  UIHelper* helper = cell ? &cell->m_uiHelper : nullptr;
  // Each cell loads its pictures through its own helper, so reusing it releases the previous row's
  // pictures and leaves the other cells alone.
  if (helper) helper->UnloadImages();
  if (cell) cell->m_index = index;
  engine::Transform* icon = item->Find("Icon");
  engine::Transform* quality = item->Find("Quality");
  engine::Transform* count = item->Find("Count");
  engine::Transform* debris = item->Find("Debris");
  engine::Transform* redDot = item->Find("RedDot");
  engine::Transform* select = item->Find("Select/Select");
  // A row outside the list is drawn as a blank cell, with the quality frame of id 1, instead of
  // reading past mCurBagItems.
  if (index < 0 || index >= static_cast<int32_t>(mCurBagItems.size())) {
    Show(icon, false);
    UIComponents::SetImageName(quality, UIComponents::GetRewardQualityIconPath(1, "item"), false, helper);
    UIComponents::SetUIText(count, std::string());
    Show(debris, false);
    Show(redDot, false);
    Show(select, false);
    return;
  }
  const ItemPtr& data = mCurBagItems[static_cast<size_t>(index)];
  UIComponents::SetUIText(count, data->Num);
  Show(icon, true);
  UIComponents::SetImageName(icon, data->IconUrl(), false, helper);
  UIComponents::SetImageName(quality, UIComponents::GetRewardQualityIconPath(data->ID, "item"), false, helper);
  // Init hides the template, so a filled cell is switched on explicitly.
  Show(item, true);
  ShowCorner(debris, data->ID, helper);
  Show(redDot, ActionsOfItem(*data).redDot);
  // The highlight follows the row and not the cell: when scrolling gives the selected cell to
  // another row, it is turned off here, and on again where the row reappears.
  const bool selected = index == mCurSelectItemToggleIndex;
  Show(select, selected);
  if (selected) UIComponents::AddParticleMaskToObj(mBagScrollViewport.get(), false);
  UIComponents::SetItemFragmentSSR(item->Find("ssr"), data->ID, helper);
}

void BackPackUI::OnSetCurSelectItem(int32_t index, engine::Transform* item) {
  YARV_HOTFIX_VOID("BackPackUI.OnSetCurSelectItem", this, index, item);
  if (index == mCurSelectItemToggleIndex || index < 0 || index >= static_cast<int32_t>(mCurBagItems.size())) return;
  // Clears the highlight in the whole grid instead of just the previous cell, because that cell
  // may show a different row by now.
  if (engine::Transform* grid = mBagScrollGrid.get())
    for (size_t i = 0; i < grid->ChildCount(); ++i) Show(grid->Child(i)->Find("Select/Select"), false);
  if (Live(item)) Show(item->Find("Select/Select"), true);
  mCurSelectItemToggleIndex = index;
  mCurSelectItemData = mCurBagItems[static_cast<size_t>(index)];
  mCurSelectItem = engine::Ref<engine::Transform>(item);
  // The dereference holds because ChangeBackpack leaves null items out of the list.
  SetRightInfo(*mCurSelectItemData);
  UIComponents::AddParticleMaskToObj(mBagScrollViewport.get(), false);
}

void BackPackUI::SetRightInfo(const Item& data) {
  YARV_HOTFIX_VOID("BackPackUI.SetRightInfo", this, data);
  const Actions actions = ActionsOfItem(data);
  ShowIf(mUseBut.get(), actions.use);
  ShowIf(mSellBut.get(), actions.sell);
  ShowIf(mSourceBut.get(), actions.source);
  ShowIf(mPreviewBut.get(), actions.preview);
  UIComponents::SetUIText(mDetNameTex.get(), data.Name());
  if (engine::Transform* name = mDetNameTex.get()) UIComponents::SetHexColor(name, UIComponents::GetItemHexColor(data.ID));
  UIComponents::SetUIText(mDetDescTex.get(), data.Description());
  // For a level-bound item the line reads like "UnlockLevel:10", for the others like "Amount:30".
  UIComponents::SetUIText(mDetNumTex.get(), actions.unlockLine ? Format("UnlockLevel:{0}", LevelLimitationOf(data.ID))
                                                               : Format("Amount:{0}", data.Num));
  // The detail pictures go through the panel's helper, apart from the cells, and stay loaded until
  // the window is closed or destroyed.
  UIComponents::SetImageName(mDetIcon.get(), data.IconUrl(), false, &m_uiHelper);
  UIComponents::SetImageName(mDetQuality.get(), UIComponents::GetRewardQualityIconPath(data.ID, "item"), false,
                             &m_uiHelper);
  if (const auto effect = UIComponents::GetRewardItemEffectPath(data.ID, "item")) {
    DynamicEffect::LoadEffectToChild(mCurSelectItem.get(), mDetEffect.get(), *effect, true, true, 1);
  } else {
    // An item without an effect has to hide the one left by the previous selection.
    Show(mDetEffect.get(), false);
  }
  ShowCorner(mDetDebris.get(), data.ID, &m_uiHelper);
}

// Guards the button handlers, which dereference mCurSelectItemData right after it. On failure it
// also shows the player a notice, so the callers can simply return.
bool BackPackUI::HasSelection() {
  YARV_HOTFIX("BackPackUI.HasSelection", this);
  if (mCurSelectItemData && mCurSelectItemToggleIndex >= 0) return true;
  if (auto* message = Message::Instance()) message->sendNotice(UIComponents::GetDescription(kNoSelectionText));
  return false;
}

void BackPackUI::UseBackpack(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("BackPackUI.UseBackpack", this, go, param);
  if (!HasSelection()) return;
  // The arguments go by position: 0 is left empty, 1 is the row in the filtered list and 2 the
  // item itself. The sell handler passes the same layout.
  if (auto* ui = YarvGame::UIManager::Instance())
    ui->GetAsync(std::string(kUseName), nullptr, true, false,
                 {Value(), Value(mCurSelectItemToggleIndex), Value(mCurSelectItemData)});
}

void BackPackUI::SellBackpack(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("BackPackUI.SellBackpack", this, go, param);
  if (!HasSelection()) return;
  if (auto* ui = YarvGame::UIManager::Instance())
    ui->GetAsync(std::string(kSellName), nullptr, true, false,
                 {Value(), Value(mCurSelectItemToggleIndex), Value(mCurSelectItemData)});
}

void BackPackUI::SourceBackpack(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("BackPackUI.SourceBackpack", this, go, param);
  if (!HasSelection()) return;
  // Here position 1 carries the item id and not a row.
  if (auto* ui = YarvGame::UIManager::Instance())
    ui->GetAsync(std::string(kSourceName), nullptr, true, false, {Value(), Value(mCurSelectItemData->ID)});
}

void BackPackUI::PreviewBackpack(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("BackPackUI.PreviewBackpack", this, go, param);
  if (!HasSelection()) return;
  const auto row = detail::ItemRowOf(mCurSelectItemData->ID);
  if (!row) {
    LogUtils::LogError(Format("BackPackUI: item {0} has no ItemTemplateSet row; nothing to preview",
                              mCurSelectItemData->ID));
    return;
  }
  auto* message = Message::Instance();
  if (!message) return;
  message->SetRewardSource(2, row->Description);
  std::string rewards = row->ExParam;
  // The row separates its entries with '|' while the award text is passed with ';', so "a|b"
  // becomes "a;b".
  std::replace(rewards.begin(), rewards.end(), '|', ';');
  message->ShowAwards(rewards);
}

// The index is the bag slot, compared with Item::Index, and not a row of the list. Two stacks of
// one item share an id, and the slot tells them apart.
BackPackUI::ItemPtr BackPackUI::FindReported(int32_t index) {
  YARV_HOTFIX("BackPackUI.FindReported", this, index);
  // With a selection the report is about the selected item's id; without one the slot decides.
  for (const ItemPtr& item : mCurBagItems)
    if (item && item->Index == index && (!mCurSelectItemData || item->ID == mCurSelectItemData->ID)) return item;
  return nullptr;
}

// Handles a report of [bag slot, amount left] in two steps: a quick change to the rows on screen,
// then a delayed rebuild from the bag. The rebuild is scheduled even if the report is unreadable
// or matches no listed item.
void BackPackUI::OnRefreshUseItemData(Values values) {
  YARV_HOTFIX_VOID("BackPackUI.OnRefreshUseItemData", this, values);
  const auto index = values.size() > 0 ? ReadInt(values[0]) : std::nullopt;
  const auto left = values.size() > 1 ? ReadInt(values[1]) : std::nullopt;
  if (!index || !left) {
    LogUtils::LogError("BackPackUI", "OnRefreshUseItemData: needs [bag slot, amount left] as whole numbers");
  } else if (const ItemPtr item = FindReported(*index)) {
    LoopVerticalScrollRect* loop = m_list.get();
    if (*left < 1) {
      // item is a copy of the pointer, so erasing the list's entry does not invalidate it.
      std::erase(mCurBagItems, item);
      const bool remain = !mCurBagItems.empty();
      SetScrollable(remain);
      if (remain) {
        if (loop) {
          loop->totalCount = static_cast<int32_t>(mCurBagItems.size());
          // Refilling from the first visible row keeps the scroll position while the rows behind
          // the removed one move up.
          loop->RefillCells(loop->FirstIndex());
        }
      } else {
        // Hides just the grid for now; the delayed rebuild goes through the empty branch of
        // ChangeBackpack, which shows the notice and hides the right side.
        Show(mBagScrollGrid.get(), false);
      }
    } else {
      item->Num = *left;
      // The selected item needs two texts changed, in its cell and in the detail view, and these
      // are written directly. For another item, redrawing the visible cells is enough.
      if (item == mCurSelectItemData) {
        if (engine::Transform* cell = mCurSelectItem.get()) UIComponents::SetUIText(cell->Find("Count"), *left);
        UIComponents::SetUIText(mDetNumTex.get(), Format("Amount:{0}", *left));
      } else if (loop) {
        loop->RefreshCells();
      }
    }
  }
  if (auto* timers = YarvGame::TimeInvokeManager::Instance())
    timers->RegInvokeEvent(engine::Delegate<>::Bind<&BackPackUI::OnDelayRefreshBagData>(this), kRefreshDelay);
}

// With tab 3 open, the number is saved, the current tab becomes -1 and OnChangeBackpack(3) runs in
// full. Without the -1 its same-tab check would return at once. The rebuild moves the selection
// back to the first row.
void BackPackUI::OnDelayRefreshBagData() {
  YARV_HOTFIX_VOID("BackPackUI.OnDelayRefreshBagData", this);
  const int32_t tab = mCurToggleIndex;
  mCurToggleIndex = -1;
  OnChangeBackpack(tab);
}

void BackPackUIItem::ScrollCellIndex(int32_t _idx) {
  YARV_HOTFIX_VOID("BackPackUIItem.ScrollCellIndex", this, _idx);
  m_uiHelper.UnloadImages();
  // Stored for the click handler, since a reused cell stands for a different row after scrolling.
  m_index = _idx;
  if (auto* panel = BackPackUI::GetInstance()) panel->OnSetBagItemInfo(_idx, GetTransform());
}

void BackPackUIItem::OnPointerClick(const engine::PointerEventData& eventData) {
  YARV_HOTFIX_VOID("BackPackUIItem.OnPointerClick", this, eventData);
  // Selects the row the cell was last filled with. The panel ignores a click on the row already
  // selected or on one outside the list.
  if (auto* panel = BackPackUI::GetInstance()) panel->OnSetCurSelectItem(m_index, GetTransform());
}

void BackPackUIItem::OnDestroyed() {
  YARV_HOTFIX_VOID("BackPackUIItem.OnDestroyed", this);
  // The cell's pictures belong to its own helper, so the panel's cleanup does not cover them.
  m_uiHelper.UnloadImages();
}

}  // namespace yarv
