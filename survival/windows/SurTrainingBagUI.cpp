/*
 * Runs the bag window, its cells and slots, and the drag that puts an item into a slot. Opening
 * looks up the template children once, fills slots and grids from the training-data cache, then
 * marks the selected cell and draws the details panel. Cells and slots do not call the window:
 * they send events through the EventCenter, and the window's handlers turn them into a new
 * selection or an equip request. Sending a request redraws nothing here; OnEquipSuc does that on
 * the reply. RefreshBag derives m_curItem from m_curselectindex, so it has to run before
 * RefreshSelectedItem.
 */
#include "survival/windows/SurTrainingBagUI.h"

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
#include "net/messages/replies_b.pb.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "tables/ItemTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/PushListener.h"

namespace yarv {

namespace pb = gorun::protobuf;

namespace YarvGame::UI {
YARV_REGISTER_TYPE(STBagUIItem);
YARV_REGISTER_TYPE(STBagEquipItem);
YARV_REGISTER_TYPE(STItemDrag);
}  // namespace YarvGame::UI

namespace SurvivalTraining {
YARV_REGISTER_TEMPLATE_COMPONENT(SurTrainingBagUI);
}

namespace {

using YarvGame::UI::STBagEquipItem;
using YarvGame::UI::STBagUIItem;
using YarvGame::UI::STItemDrag;

// May be null, so callers test it: without a cache nothing counts as worn and slots are drawn
// empty.
ClientSurvivalTrainingData* Cache() { return LiveInstance<ClientSurvivalTrainingData>(); }

// Accepts null, so a template child that was not found is skipped and callers need no test of
// their own.
void Show(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

// A null root or an unknown path gives an empty reference, which Show and the other users of these
// references then receive as null.
engine::Ref<engine::Transform> Under(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}

void Notice(std::string_view text) {
  if (auto* box = LiveInstance<Message>()) box->sendNotice(std::string(text));
}

// An index of -1 asks for the slot to be emptied, as OnClickEquipRemoveBtn does. Without a live
// manager the request is dropped silently.
void AskEquip(int32_t pos, int32_t index) {
  if (auto* manager = LiveInstance<SurvivalTrainingManager>()) manager->RequirSTEquipItem(pos, index);
}

bool Worn(int32_t index) {
  auto* cache = Cache();
  return cache && cache->CheckIsOnEquip(index);
}

// The type is tested first, so a relic never gets the worn mark, whatever the equip records say
// about its index.
bool WornEquipment(const Item& item) { return item.ItemType == Item::Type::IMT_NormalEquip && Worn(item.Index); }

// A missing table or row gives an empty string, which the bag cell reads as "no corner image" and
// hides its "Debris" child.
std::string CornerOf(int32_t id) {
  auto* table = DataBase::corner::Instance();
  const auto row = table ? table->GetData(id) : nullptr;
  return row ? row->Corner : std::string();
}

// The carrier on `t`, enabled, added when missing.
STItemDrag* SetDragInfo(engine::Transform* t, int32_t pos, bool isEquipOn, int32_t index) {
  if (!t) return nullptr;
  auto* drag = t->Object()->GetComponent<STItemDrag>();
  if (!drag) drag = t->Object()->AddComponent<STItemDrag>();
  drag->pos = pos;
  drag->isEquipOn = isEquipOn;
  drag->index = index;
  // A carrier that RemoveDragInfo switched off earlier is reused here, so it must be enabled again
  // as well as given new values.
  drag->SetEnabled(true);
  return drag;
}

// Only disables it.
void RemoveDragInfo(engine::Transform* t) {
  if (!t) return;
  if (auto* drag = t->Object()->GetComponent<STItemDrag>()) drag->SetEnabled(false);
}

}  // namespace

namespace YarvGame::UI {

// ------------------------------------------------------------------------------ bag cell

void STBagUIItem::SetSTBagItemInfo(const std::shared_ptr<Item>& data) {
  YARV_HOTFIX_VOID("STBagUIItem.SetSTBagItemInfo", this, data);
  // The helper holds the images of the previous item; they are given back before the new ones are
  // requested, because one cell is filled many times over its life.
  m_uiHelper.UnloadImages();
  // A null item is stored too: SetSelect and OnPointerClick test m_CurInfo, so an empty cell can
  // be neither selected nor clicked.
  m_CurInfo = data;
  engine::Transform* self = GetTransform();
  // CellsOf passes over inactive children, so a cell taken back from the grid's buffer must be
  // active again or RefreshBag would not find it.
  Object()->SetActive(true);
  engine::Transform* iconT = self->Find("Icon");
  engine::Transform* qualityT = self->Find("Quality");
  engine::Transform* countT = self->Find("Count");
  engine::Transform* debris = self->Find("Debris");
  engine::Transform* redDot = self->Find("RedDot");
  engine::Transform* equiped = self->Find("EquipMark");
  engine::Transform* select = self->Find("Select/Select");
  engine::Transform* ssr = self->Find("ssr");
  if (!data) {
    Show(iconT, false);
    m_uiHelper.SetImageByName(qualityT, UIComponents::GetRewardQualityIconPath(1, "item"));
    UIComponents::SetUIText(countT, std::string());
    Show(debris, false);
    Show(redDot, false);
    Show(equiped, false);
    Show(select, false);
    Show(ssr, false);
    return;
  }
  UIComponents::SetUIText(countT, data->Num);
  m_uiHelper.SetImageByName(iconT, data->IconUrl());
  m_uiHelper.SetImageByName(qualityT, UIComponents::GetRewardQualityIconPath(data->ID, "item"));
  const std::string corner = CornerOf(data->ID);
  if (corner.empty()) {
    Show(debris, false);
  } else {
    m_uiHelper.SetImageByName(debris, corner);
    Show(debris, true);
  }
  Show(redDot, false);
  // The selection mark is left alone on this path. FirstCreateGrid calls RefreshBag after filling
  // the grids, and SetSelect then sets the mark for each filled cell.
  Show(equiped, WornEquipment(*data));
  if (ssr) UIComponents::SetItemFragmentSSR(ssr, data->ID, &m_uiHelper);
}

bool STBagUIItem::SetSelect(int32_t index) {
  YARV_HOTFIX("STBagUIItem.SetSelect", this, index);
  if (!m_CurInfo) return false;
  const bool match = m_CurInfo->Index == index;
  Show(GetTransform()->Find("Select/Select"), match);
  // The worn state may have changed since the cell was filled, so every selection pass reads it
  // again; this is how OnEquipSuc updates the marks without refilling the grids.
  Show(GetTransform()->Find("EquipMark"), WornEquipment(*m_CurInfo));
  return match;
}

void STBagUIItem::OnPointerClick(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("STBagUIItem.OnPointerClick", this);
  if (!m_CurInfo) return;
  // Taken before the event goes out: handlers run with the notification and could give this cell
  // another item, while the selection below must use the index that was sent.
  const int32_t index = m_CurInfo->Index;
  EventCenter::Instance()->SendNotify(EEventKey::SurvivalTrainBagItemClick, {Value(index)});
  (void)SetSelect(index);
}

void STBagUIItem::OnDestroyed() {
  YARV_HOTFIX_VOID("STBagUIItem.OnDestroyed", this);
  m_uiHelper.UnloadImages();
}

// ------------------------------------------------------------------------------ slot

void STBagEquipItem::OnCreate() {
  YARV_HOTFIX_VOID("STBagEquipItem.OnCreate", this);
  // OnSetSTBagItemInfo moves the drag carrier between this child and the slot itself, so the
  // reference has to be set before the first fill.
  icon = Under(GetTransform(), "icon");
}

void STBagEquipItem::OnDestroyed() {
  YARV_HOTFIX_VOID("STBagEquipItem.OnDestroyed", this);
  m_uiHelper.UnloadImages();
}

// The position is stored before the other overload runs, because that one takes m_pos for the
// press tips and for the drop target. When the cache has no item for the index, m_index ends up as
// -1.
void STBagEquipItem::OnSetSTBagItemInfo(int32_t index, int32_t pos) {
  YARV_HOTFIX_VOID("STBagEquipItem.OnSetSTBagItemInfo", this, index, pos);
  m_uiHelper.UnloadImages();
  m_pos = pos;
  m_index = index;
  auto* cache = Cache();
  OnSetSTBagItemInfo(cache ? cache->GetItemByIndex(index) : nullptr);
}

// Keeps m_pos as it is, so the slot must have been given its position through the two-argument
// overload before. OnEquipSuc relies on this when it changes only the item.
void STBagEquipItem::OnSetSTBagItemInfo(const std::shared_ptr<Item>& info) {
  YARV_HOTFIX_VOID("STBagEquipItem.OnSetSTBagItemInfo_Item", this, info);
  m_uiHelper.UnloadImages();
  engine::Transform* self = GetTransform();
  if (info) {
    m_index = info->Index;
    UIComponents::SetSTEquipPushInfo(self, info->ID, m_pos, &m_uiHelper);
  } else {
    m_index = -1;
    // The press tips belong to a worn item; a listener left enabled from the previous item would
    // still react on the now empty slot.
    if (auto* press = Object()->GetComponent<PushListener>()) press->SetEnabled(false);
  }
  m_itemInfo = info;
  engine::Transform* iconT = icon.get();
  if (!info) {
    Show(iconT, false);
    RemoveDragInfo(iconT);
    // OnEndDrag looks for an STItemDrag on the very object under the pointer, so the drop target
    // sits on the slot while the icon is hidden. Index -1 means that there is nothing to carry.
    SetDragInfo(self, m_pos, true, -1);
  } else {
    m_uiHelper.SetImageByName(iconT, info->IconUrl());
    Show(iconT, true);
    RemoveDragInfo(self);
    // With the icon shown, the pointer meets the icon first, so the target moves there and the
    // slot's own one is switched off. For item 7 in slot 2 the icon carries pos 2 and index 7.
    SetDragInfo(iconT, m_pos, true, m_index);
  }
}

void STBagEquipItem::OnPointerClick(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("STBagEquipItem.OnPointerClick", this);
  // A filled slot sends nothing on a click; its item is replaced through the tips or by a drop.
  if (m_itemInfo) return;
  EventCenter::Instance()->SendNotify(EEventKey::SurvivalTrainBagEquipClick, {Value(), Value(m_pos)});
}

// ------------------------------------------------------------------------------ drag

void STItemDrag::OnCreate() {
  YARV_HOTFIX_VOID("STItemDrag.OnCreate", this);
  auto* group = Object()->GetComponent<engine::CanvasGroup>();
  if (!group) group = Object()->AddComponent<engine::CanvasGroup>();
  cg = engine::Ref<engine::CanvasGroup>(group);
  rt = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(Object()));
  engine::Transform* self = GetTransform();
  // Sibling index, parent and local position are recorded only here, and OnEndDrag puts the
  // carrier back to exactly these values after each drag.
  SiblingIndex = self->GetSiblingIndex();
  oldParent = engine::Ref<engine::Transform>(self->Parent());
  oldPosition = self->LocalPosition();
}

void STItemDrag::OnBeginDrag(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("STItemDrag.OnBeginDrag", this);
  if (!Movable()) return;
  // While dragged, the carrier lies under the pointer; if it still blocked raycasts, pointerEnter
  // would name the carrier and not the slot beneath it. OnEndDrag switches this back on.
  if (engine::CanvasGroup* group = cg.get()) group->blocksRaycasts = false;
  engine::Transform* self = GetTransform();
  self->SetAsLastSibling();
  engine::Transform* lift = self;
  // Climbs kLiftAncestors levels but stops at the topmost object: with six ancestors the carrier
  // becomes a child of the fourth, with two a child of the second. Without a parent, lift stays
  // self and the test below avoids parenting the object to itself.
  for (int i = 0; i < kLiftAncestors && lift->Parent(); ++i) lift = lift->Parent();
  if (lift != self) self->SetParent(lift, true);
}

void STItemDrag::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("STItemDrag.OnDrag", this);
  if (!Movable()) return;
  const engine::RectTransform* rect = rt.get();
  if (!rect) return;
  // Filled by the conversion below; when that fails, the carrier simply stays where the last
  // successful event put it.
  engine::Vec3 world;
  if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, data.position, data.pressEventCamera,
                                                                        world))
    return;
  newPosition = world;
  GetTransform()->SetPosition(world);
}

void STItemDrag::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("STItemDrag.OnEndDrag", this);
  // Done without asking Movable, so the object blocks raycasts again even if its index or
  // isEquipOn changed during the drag.
  if (engine::CanvasGroup* group = cg.get()) group->blocksRaycasts = true;
  // Null when the pointer is released over nothing; then no request is made and only the return to
  // the old place remains.
  engine::SceneObject* over = data.pointerEnter.get();
  const STItemDrag* target = over ? over->GetComponent<STItemDrag>() : nullptr;
  // A bag cell's carrier with pos -1 is no target, and a carrier with index -1 has nothing to
  // offer. Dropping item 7 on slot 2 asks for (2, 7), or shows the notice if 7 is worn already.
  if (target && target->pos != -1 && index != -1) {
    if (Worn(index))
      Notice(SurvivalTraining::SurTrainingBagUI::kWornNotice);
    else
      AskEquip(target->pos, index);
  }
  // The parent comes first, because the local position and the sibling index both refer to the
  // parent the object has at that moment.
  engine::Transform* self = GetTransform();
  if (engine::Transform* parent = oldParent.get(); parent && self->Parent() != parent) self->SetParent(parent, true);
  self->SetLocalPosition(oldPosition);
  self->SetSiblingIndex(SiblingIndex);
}

}  // namespace YarvGame::UI

// ------------------------------------------------------------------------------ window

namespace SurvivalTraining {

int32_t SurTrainingBagUI::CellCount(int32_t n, int32_t least) {
  YARV_HOTFIX("SurTrainingBagUI.CellCount", n, least);
  if (n < 0) n = 0;
  // The result is always greater than n, so every item gets a cell and at least one empty cell
  // follows. With least 12, n = 5 gives 8 and is raised to 12, n = 12 gives 16, and n = 13 also
  // gives 16.
  const int32_t c = n + 4 - n % 4;
  return c < least ? least : c;
}

engine::Transform* SurTrainingBagUI::Slot(int32_t p) const {
  YARV_HOTFIX("SurTrainingBagUI.Slot", this, p);
  // The list is empty until SetUp has run, so any position gives null before that.
  if (p < 0 || p >= static_cast<int32_t>(m_lisEquips.size())) return nullptr;
  return m_lisEquips[static_cast<size_t>(p)].get();
}

void SurTrainingBagUI::SetUp() {
  YARV_HOTFIX_VOID("SurTrainingBagUI.SetUp", this);
  // Runs once per window object: a window opened again keeps its references and click handlers,
  // and only its contents are rebuilt.
  if (isInit) return;
  isInit = true;
  engine::Transform* root = GetTransform();
  mBagScrollGrid = Under(root, "ScrollRect/Viewport/Grid");
  mBagPassiveScrollGrid = Under(root, "ScrollRectPassive/Viewport/Grid");
  mBagScrollViewport = Under(root, "ScrollRect/Viewport");
  mBagItemTempelte = Under(root, "ScrollRect/Item");
  mBagNotItemTex = Under(root, "ScrollRect/NotItemTex");
  labItemDes = Under(root, "Itemdes");
  SelectedItemIcon = Under(root, "ItemInfoPanel/Item/Icon");
  SelectedItemIconQuality = Under(root, "ItemInfoPanel/Item/Quality");
  SelectedItemName = Under(root, "ItemInfoPanel/Item/title/name");
  SelectedItemDesc = Under(root, "ItemInfoPanel/desc");
  btnEquipSelectItem = Under(root, "ItemInfoPanel/btnEquip");
  btnEquipRemove = Under(root, "ItemInfoPanel/btnRemoveEquip");
  heroImage = Under(root, "heroInfo/roleImage");
  heroName = Under(root, "heroInfo/name");
  heroSubName = Under(root, "heroInfo/subName");
  roleDes = Under(root, "Roledes");
  Show(mBagItemTempelte.get(), false);
  m_lisEquips.clear();
  // A slot missing from the template is still pushed, as an empty reference, so that list index p
  // keeps matching "Equip" p + 1.
  for (int32_t p = 0; p < kSlots; ++p) m_lisEquips.push_back(Under(root, "Equips/Equip" + std::to_string(p + 1)));
  using Click = UIComponents::ClickCall;
  if (engine::Transform* close = root->Find("closeBtn"))
    UIComponents::SetClickAfterClearClick(close, Click::Lambda([](engine::SceneObject*, Value) {
                                            if (auto* ui = YarvGame::UIManager::Instance()) ui->Close(std::string(kWindowName));
                                          }),
                                          Value());
  if (engine::Transform* equip = btnEquipSelectItem.get())
    UIComponents::SetClickAfterClearClick(equip, Click::Lambda([this](engine::SceneObject*, Value) { OnClickEquipBtn(); }),
                                          Value());
  if (engine::Transform* remove = btnEquipRemove.get())
    UIComponents::SetClickAfterClearClick(
        remove, Click::Lambda([this](engine::SceneObject*, Value) { OnClickEquipRemoveBtn(); }), Value());
  Show(btnEquipSelectItem.get(), false);
  Show(btnEquipRemove.get(), false);
}

void SurTrainingBagUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurTrainingBagUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  // Must come before FirstCreateGrid, which works on the references and the slot list found here.
  SetUp();
  FirstCreateGrid();
}

void SurTrainingBagUI::CloseWindow() {
  YARV_HOTFIX_VOID("SurTrainingBagUI.CloseWindow", this);
  UIBase::CloseWindow();
  // Gives back only the images of the details panel; each cell and slot has a helper of its own
  // and releases through that.
  m_uiHelper.UnloadImages();
}

void SurTrainingBagUI::RegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingBagUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  // Guards against registering twice, which could make one click run its handler twice, for
  // example sending two equip requests.
  if (m_registered) return;
  m_registered = true;
  using H = EventCenter::EventHandler;
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::SurvivalTrainBagItemClick, H::Bind<&SurTrainingBagUI::OnClickBagItem>(this));
  bus->Register(EEventKey::SurvivalTrainBagEquipClick, H::Bind<&SurTrainingBagUI::OnClickEquipItem>(this));
  bus->Register(EEventKey::SurvivalTrainBagEquipTipsClick, H::Bind<&SurTrainingBagUI::OnClickEquipTipsReplace>(this));
  bus->Register(EEventKey::SurvivalTrainBagEquipSuc, H::Bind<&SurTrainingBagUI::OnEquipSuc>(this));
}

void SurTrainingBagUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingBagUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (!m_registered) return;
  m_registered = false;
  // The event center may already be gone during shutdown; the flag is cleared above and there is
  // nothing left to unregister from.
  if (!EventCenter::Inited()) return;
  using H = EventCenter::EventHandler;
  // Mirrors RegisterEvent line by line. An event added there needs its counterpart here, or the
  // bus keeps a handler bound to this window.
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::SurvivalTrainBagItemClick, H::Bind<&SurTrainingBagUI::OnClickBagItem>(this));
  bus->UnRegister(EEventKey::SurvivalTrainBagEquipClick, H::Bind<&SurTrainingBagUI::OnClickEquipItem>(this));
  bus->UnRegister(EEventKey::SurvivalTrainBagEquipTipsClick, H::Bind<&SurTrainingBagUI::OnClickEquipTipsReplace>(this));
  bus->UnRegister(EEventKey::SurvivalTrainBagEquipSuc, H::Bind<&SurTrainingBagUI::OnEquipSuc>(this));
}

void SurTrainingBagUI::SetBagItem(engine::Transform* cell, Value item) {
  YARV_HOTFIX_VOID("SurTrainingBagUI.SetBagItem", this, cell, item);
  if (!cell) return;
  auto* view = cell->Object()->GetComponent<STBagUIItem>();
  if (!view) view = cell->Object()->AddComponent<STBagUIItem>();
  std::shared_ptr<Item> data;
  // A padding cell arrives as an empty Value, so data stays null and the cell is drawn empty.
  if (const auto boxed = item.Get<std::shared_ptr<Item>>()) data = *boxed;
  view->SetSTBagItemInfo(data);
}

void SurTrainingBagUI::FillGrid(engine::Transform* grid, const std::vector<std::shared_ptr<Item>>& items, int32_t least) {
  YARV_HOTFIX_VOID("SurTrainingBagUI.FillGrid", this, grid, least);
  if (!grid) return;
  Show(grid, true);
  // A kept window opened again starts from empty grids.
  UIComponents::ClearChildGroupItems(grid);
  engine::Transform* templ = mBagItemTempelte.get();
  if (!templ) {
    LogUtils::LogError("SurTrainingBagUI", "no bag cell template \"ScrollRect/Item\"; the grids stay empty");
    return;
  }
  const int32_t n = static_cast<int32_t>(items.size());
  const int32_t cells = CellCount(n, least);
  // SetBagItem runs for each added cell: the first n receive their item, the rest an empty Value.
  // Five equipment items thus give 5 filled and 7 empty cells.
  const auto fill = UIComponents::ChildCall::Bind<&SurTrainingBagUI::SetBagItem>(this);
  for (int32_t k = 0; k < cells; ++k)
    UIComponents::AddChildGroupItem(grid, templ, fill, k < n ? Value(items[static_cast<size_t>(k)]) : Value());
}

void SurTrainingBagUI::FirstCreateGrid() {
  YARV_HOTFIX_VOID("SurTrainingBagUI.FirstCreateGrid", this);
  auto* cache = Cache();
  if (!cache) return;
  for (const auto& record : cache->CurEquipInfo) {
    // Records come from outside the window; positions other than 0 to 5 have no slot and are
    // passed over.
    if (record.pos() < 0 || record.pos() > kSlots - 1) continue;
    engine::Transform* slot = Slot(record.pos());
    if (!slot) continue;
    auto* view = slot->Object()->GetComponent<STBagEquipItem>();
    if (!view) view = slot->Object()->AddComponent<STBagEquipItem>();
    view->OnSetSTBagItemInfo(record.item_index(), record.pos());
  }
  const auto equipment = cache->GetListBagInfos({Item::Type::IMT_NormalEquip});
  Show(mBagNotItemTex.get(), equipment.empty());
  // The first equipment item is selected at the start, even if there are relics; with no
  // equipment, -1 is kept as "nothing selected".
  m_curselectindex = equipment.empty() ? -1 : equipment.front()->Index;
  // RefreshBag assigns m_curItem only when a cell matches, so without this reset the item of the
  // previous opening would stay in the details panel.
  m_curItem.reset();
  FillGrid(mBagScrollGrid.get(), equipment, kMinEquipCells);
  FillGrid(mBagPassiveScrollGrid.get(), cache->GetListBagInfos({Item::Type::IMT_Remains}), kMinRelicCells);
  // Needs the filled grids, since the selected item is found through its cell; the details panel
  // drawn next needs that item.
  RefreshBag();
  RefreshSelectedItem();
}

std::vector<STBagUIItem*> SurTrainingBagUI::CellsOf(engine::Transform* grid) {
  YARV_HOTFIX("SurTrainingBagUI.CellsOf", grid);
  std::vector<STBagUIItem*> out;
  if (!grid) return out;
  for (size_t i = 0; i < grid->ChildCount(); ++i) {
    engine::Transform* child = grid->Child(i);
    // Buffered cells of an earlier fill are hidden and hold stale items.
    if (!child || !child->Object()->ActiveSelf()) continue;
    if (auto* cell = child->Object()->GetComponent<STBagUIItem>()) out.push_back(cell);
  }
  return out;
}

void SurTrainingBagUI::RefreshBag() {
  YARV_HOTFIX_VOID("SurTrainingBagUI.RefreshBag", this);
  for (engine::Transform* grid : {mBagScrollGrid.get(), mBagPassiveScrollGrid.get()})
    for (STBagUIItem* cell : CellsOf(grid)) {
      // SetSelect is called for every cell, not just up to the match, because it also clears the
      // old selection mark and redraws the worn mark.
      if (!cell->SetSelect(m_curselectindex)) continue;
      m_curItem = cell->GetItemInfo();
      UIComponents::SetUIText(labItemDes.get(), m_curItem->Description());
    }
}

void SurTrainingBagUI::RefreshSelectedItem() {
  YARV_HOTFIX_VOID("SurTrainingBagUI.RefreshSelectedItem", this);
  if (!m_curItem) {
    Show(SelectedItemIcon.get(), false);
    Show(SelectedItemName.get(), false);
    Show(btnEquipSelectItem.get(), false);
    Show(btnEquipRemove.get(), false);
    return;
  }
  m_uiHelper.SetImageByName(SelectedItemIcon.get(), m_curItem->IconUrl());
  m_uiHelper.SetImageByName(SelectedItemIconQuality.get(), UIComponents::GetRewardQualityIconPath(m_curItem->ID, "item"));
  UIComponents::SetUIText(SelectedItemName.get(), m_curItem->Name());
  UIComponents::SetUIText(SelectedItemDesc.get(), m_curItem->Description());
  Show(SelectedItemIcon.get(), true);
  Show(SelectedItemName.get(), true);
  // Only equipment can be put on or taken off, so a relic shows neither button. For equipment
  // exactly one shows: unequip if worn, equip if not.
  if (m_curItem->ItemType == Item::Type::IMT_NormalEquip) {
    const bool worn = Worn(m_curItem->Index);
    Show(btnEquipSelectItem.get(), !worn);
    Show(btnEquipRemove.get(), worn);
  } else {
    Show(btnEquipSelectItem.get(), false);
    Show(btnEquipRemove.get(), false);
  }
}

// Shared by the empty-slot click and the tips' replace button, where the slot is already known;
// the caller passes the notice because the two use different texts.
void SurTrainingBagUI::Equip(int32_t slot, std::string_view wornNotice) {
  YARV_HOTFIX_VOID("SurTrainingBagUI.Equip", this, slot);
  if (!m_curItem) return;
  if (Worn(m_curItem->Index)) {
    Notice(wornNotice);
    return;
  }
  AskEquip(slot, m_curItem->Index);
}

void SurTrainingBagUI::OnClickEquipBtn() {
  YARV_HOTFIX_VOID("SurTrainingBagUI.OnClickEquipBtn", this);
  if (!m_curItem) return;
  // Tested before looking for a slot, so a worn item brings the notice even when no slot is free.
  if (Worn(m_curItem->Index)) {
    Notice(kWornNotice);
    return;
  }
  auto* cache = Cache();
  const int32_t slot = cache ? cache->GetFreeEquipSlot() : -1;
  // With no free slot, or no cache, the click ends here without a request or a notice.
  if (slot < 0) return;
  AskEquip(slot, m_curItem->Index);
}

void SurTrainingBagUI::OnClickEquipRemoveBtn() {
  YARV_HOTFIX_VOID("SurTrainingBagUI.OnClickEquipRemoveBtn", this);
  auto* cache = Cache();
  if (!m_curItem || !cache || !cache->CheckIsOnEquip(m_curItem->Index)) return;
  // A copy: a reply may change the records while requests go out.
  const auto records = cache->CurEquipInfo;
  // Clears each slot whose record names the selected item: if item 7 is recorded in slot 2, the
  // request is (2, -1).
  for (const auto& record : records)
    if (record.item_index() == m_curItem->Index) AskEquip(record.pos(), -1);
}

void SurTrainingBagUI::OnClickBagItem(Values values) {
  YARV_HOTFIX_VOID("SurTrainingBagUI.OnClickBagItem", this, values);
  // The payload is checked and not assumed: an empty list or a first value of another type leaves
  // the selection unchanged.
  const auto index = values.empty() ? std::nullopt : values[0].Get<int32_t>();
  if (!index) return;
  m_curselectindex = *index;
  RefreshBag();
  RefreshSelectedItem();
}

void SurTrainingBagUI::OnClickEquipItem(Values values) {
  YARV_HOTFIX_VOID("SurTrainingBagUI.OnClickEquipItem", this, values);
  // Accepts exactly what STBagEquipItem::OnPointerClick sends, an empty value and then the slot
  // position, and needs a selected item to put there.
  if (values.size() != 2 || !m_curItem || !values[0].IsNone()) return;
  const auto slot = values[1].Get<int32_t>();
  if (!slot) return;
  Equip(*slot, kWornNotice);
}

void SurTrainingBagUI::OnClickEquipTipsReplace(Values values) {
  YARV_HOTFIX_VOID("SurTrainingBagUI.OnClickEquipTipsReplace", this, values);
  if (!m_curItem) return;
  const auto slot = values.empty() ? std::nullopt : values[0].Get<int32_t>();
  if (!slot) return;
  Equip(*slot, kWornNoticeTips);
}

void SurTrainingBagUI::OnEquipSuc(Values values) {
  YARV_HOTFIX_VOID("SurTrainingBagUI.OnEquipSuc", this, values);
  const auto reply = values.empty() ? std::nullopt : values[0].Get<pb::SurvivalS2CEquip>();
  if (!reply) return;
  auto* cache = Cache();
  for (const auto& ref : m_lisEquips) {
    engine::Transform* slot = ref.get();
    auto* view = slot ? slot->Object()->GetComponent<STBagEquipItem>() : nullptr;
    if (!view || view->m_pos != reply->pos()) continue;
    // Index -1 in the reply means the slot was emptied, so null is passed and the slot drawn
    // empty. The view keeps its m_pos.
    view->OnSetSTBagItemInfo(cache && reply->index() != -1 ? cache->GetItemByIndex(reply->index()) : nullptr);
    break;
  }
  // Worn marks and buttons are read from the cache, not from the reply, so the cache's equip
  // records must be up to date before this event is sent.
  RefreshBag();
  RefreshSelectedItem();
}

}  // namespace SurvivalTraining
}  // namespace yarv
