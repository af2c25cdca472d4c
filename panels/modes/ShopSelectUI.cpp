/*
 * Lists the shops with their lock state and opens the chosen one. Init runs from OnCreate and
 * turns each grid child into an EntryView holding its state and texts; ShowEntries later writes
 * these views to the nodes, called from both OnStart and OpenWindow. A shop's number is its child
 * position plus one, and it travels as the click value from PrepareEntry to OnOpenShopUI. The
 * arrows move the scroll bar by mRatio, which OnStart derives from the number of grid children. A
 * small list cell that just stores its row index follows at the end.
 */
#include "panels/modes/ShopSelectUI.h"

#include <string>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Controls.h"
#include "heroes/ServiceArgs.h"
#include "session/ClientPlayerData.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ShopSelectUI);
YARV_REGISTER_TYPE(BoxChooseUIItem);

namespace {

constexpr std::string_view kShopSelectName = "ShopSelectUI";

// The arrow pager's directions: forward raises the bar's value, back lowers it.
constexpr int32_t kForward = 0;
constexpr int32_t kBack = 1;

struct ShopEntry {
  int32_t number;
  const char* feature;
  int32_t title;
};
// Shops 1 and 3 share one feature, so they unlock at the same level and differ in their title.
constexpr ShopEntry kShops[] = {
    {1, "SOFT_Shop", 75}, {2, "SOFT_Guild", 77}, {3, "SOFT_Shop", 440}, {4, "SOFT_EndlessTower", 78}, {5, "SOFT_Arena", 76},
};
constexpr int32_t kUnknownShopTitle = -1;

// Null for a number outside the table; the callers then use level 0 and the title id -1.
const ShopEntry* EntryOf(int32_t number) {
  for (const auto& e : kShops)
    if (e.number == number) return &e;
  return nullptr;
}

bool LiveShopNode(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// Accepts null, so ShowEntries can pass the result of Find directly.
void Show(engine::Transform* t, bool on) {
  if (LiveShopNode(t)) t->Object()->SetActive(on);
}

engine::Ref<engine::Transform> ShopSelectUnder(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(LiveShopNode(root) ? root->Find(path) : nullptr);
}

// Without a player record the level is 0, which locks every shop whose open level is above 0.
int32_t PlayerLevel() {
  auto* players = ClientPlayerData::Instance();
  const auto player = players ? players->PlayerData() : nullptr;
  return player ? player->Level : 0;
}

}  // namespace

void ShopSelectUI::OnCreate() {
  YARV_HOTFIX_VOID("ShopSelectUI.OnCreate", this);
  UIBase::OnCreate();
  Init();
}

void ShopSelectUI::OnStart() {
  YARV_HOTFIX_VOID("ShopSelectUI.OnStart", this);
  UIBase::OnStart();
  ShowEntries();
  if (engine::Transform* left = mLeftBut.get())
    UIComponents::SetClick(left, UIComponents::ClickCall::Bind<&ShopSelectUI::OnLeftChangePage>(this), Value());
  if (engine::Transform* right = mRightBut.get())
    UIComponents::SetClick(right, UIComponents::ClickCall::Bind<&ShopSelectUI::OnRightChangePage>(this), Value());
  // Five entries give a step of 0.2. The empty grid is handled apart because the division below
  // would be by zero.
  const size_t entries = LiveShopNode(mScrollGrid.get()) ? mScrollGrid->ChildCount() : 0;
  if (entries == 0) {
    LogUtils::LogError(kShopSelectName, "the list \"Mask/Grid\" has no entries; the arrows do not move it");
    mRatio = 0;
    return;
  }
  mRatio = 1.0f / static_cast<float>(entries);
}

void ShopSelectUI::Init() {
  YARV_HOTFIX_VOID("ShopSelectUI.Init", this);
  // A second run would append another set of views to m_entries.
  if (m_inited) return;
  m_inited = true;
  // The scroll view has to be found first, since the bar and the grid are looked up beneath it.
  // The arrows are looked up before the grid test, so they work on even when the grid is missing.
  mScrollRect = ShopSelectUnder(GetTransform(), "AllPanel/ScrollRect");
  mScrollbar = ShopSelectUnder(mScrollRect.get(), "Scrollbar");
  mScrollGrid = ShopSelectUnder(mScrollRect.get(), "Mask/Grid");
  mLeftBut = ShopSelectUnder(GetTransform(), "AllPanel/Left");
  mRightBut = ShopSelectUnder(GetTransform(), "AllPanel/Right");
  engine::Transform* grid = mScrollGrid.get();
  if (!grid) {
    LogUtils::LogError(kShopSelectName, "the panel has no \"AllPanel/ScrollRect/Mask/Grid\"; it lists no shop");
    return;
  }
  // The first child is shop 1. The number comes from the position, so a skipped child does not
  // shift the numbers of those after it.
  for (size_t i = 0; i < grid->ChildCount(); ++i) PrepareEntry(grid->Child(i), static_cast<int32_t>(i) + 1);
}

void ShopSelectUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("ShopSelectUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  ShowEntries();
}

void ShopSelectUI::PrepareEntry(engine::Transform* entry, int32_t index) {
  YARV_HOTFIX_VOID("ShopSelectUI.PrepareEntry", this, index);
  if (!LiveShopNode(entry)) return;
  // Both buttons carry the same shop number. They are bound for locked shops too; ShowEntries
  // hides the "open" node that holds them.
  for (const char* button : {"open/Mask/But", "open/Mask/MaxBut"})
    if (engine::Transform* b = entry->Find(button))
      UIComponents::SetClick(b, UIComponents::ClickCall::Bind<&ShopSelectUI::OnOpenShopUI>(this), Value(index));
  EntryView view;
  view.entry = engine::Ref<engine::Transform>(entry);
  // The explanation is written for open shops as well, hence the clearing on the next line.
  view.open = GetHideShopNmae(index, view.explain);
  if (view.open) view.explain.clear();
  view.title = view.open ? GetCurShopName(index) : UIComponents::GetDescription(kLockedTitleText);
  m_entries.push_back(std::move(view));
}

void ShopSelectUI::ShowEntries() {
  YARV_HOTFIX_VOID("ShopSelectUI.ShowEntries", this);
  // Whichever of OnStart and OpenWindow comes second finds the flag set and leaves the entries
  // alone.
  if (m_shown) return;
  m_shown = true;
  for (const auto& view : m_entries) {
    engine::Transform* entry = view.entry.get();
    if (!LiveShopNode(entry)) continue;
    // The two nodes get opposite states, so an entry shows either its buttons or its lock.
    Show(entry->Find("open"), view.open);
    Show(entry->Find("Mask"), !view.open);
    if (engine::Transform* text = entry->Find("Mask/Explain")) UIComponents::SetUIText(text, view.explain);
    if (engine::Transform* title = entry->Find("Title/Text")) UIComponents::SetUIText(title, view.title);
  }
}

// Despite its name, it returns true for an open shop. The level itself is enough: with an open
// level of 20, a player at 20 gets in and one at 19 does not.
bool ShopSelectUI::GetHideShopNmae(int32_t index, std::string& explain) {
  YARV_HOTFIX("ShopSelectUI.GetHideShopNmae", this, index);
  const ShopEntry* entry = EntryOf(index);
  const int32_t level = entry ? UIComponents::DefaultSystemOpenLevel(entry->feature) : 0;
  explain = UIComponents::GetDescription(kOpenLevelText) + std::to_string(level);
  return PlayerLevel() >= level;
}

std::string ShopSelectUI::GetCurShopName(int32_t index) {
  YARV_HOTFIX("ShopSelectUI.GetCurShopName", this, index);
  const ShopEntry* entry = EntryOf(index);
  return UIComponents::GetDescription(entry ? entry->title : kUnknownShopTitle);
}

void ShopSelectUI::OnOpenShopUI(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("ShopSelectUI.OnOpenShopUI", this, go, param);
  // The value is the number bound in PrepareEntry. Zero is a readable number and passes this test.
  const auto shop = YarvGame::service_args::Number<int32_t>(param);
  if (!shop) {
    LogUtils::LogError(kShopSelectName, "OnOpenShopUI: '" + ToText(param) + "' is no shop number; nothing opens");
    return;
  }
  auto* ui = YarvGame::UIManager::Instance();
  if (!ui) return;
  ui->GetAsync(std::string(kShopWindow), nullptr, true, false, {Value(), Value(*shop)});
}

void ShopSelectUI::OnLeftChangePage(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("ShopSelectUI.OnLeftChangePage", this, go, param);
  // With an empty grid mRatio is 0, so the requested step is 0.
  if (engine::Transform* bar = mScrollbar.get()) UIComponents::SetArrowPage(bar, mRatio, kBack);
}

void ShopSelectUI::OnRightChangePage(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("ShopSelectUI.OnRightChangePage", this, go, param);
  if (engine::Transform* bar = mScrollbar.get()) UIComponents::SetArrowPage(bar, mRatio, kForward);
}

void BoxChooseUIItem::OnCreate() {
  YARV_HOTFIX_VOID("BoxChooseUIItem.OnCreate", this);
  Init();
}

void BoxChooseUIItem::Init() {
  YARV_HOTFIX_VOID("BoxChooseUIItem.Init", this);
  m_init = true;
}

// The row is stored before Init so that Init sees the new index. It is not range-checked, and a
// reused cell simply overwrites the old one.
void BoxChooseUIItem::ScrollCellIndex(int32_t _idx) {
  YARV_HOTFIX_VOID("BoxChooseUIItem.ScrollCellIndex", this, _idx);
  m_index = _idx;
  Init();
}

void BoxChooseUIItem::OnPointerClick(const engine::PointerEventData& eventData) {
  YARV_HOTFIX_VOID("BoxChooseUIItem.OnPointerClick", this, eventData);
}

}  // namespace yarv
