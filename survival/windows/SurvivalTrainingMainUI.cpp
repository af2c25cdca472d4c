/*
 * Draws the survival window from ClientSurvivalTrainingData and turns its buttons into manager
 * requests or further windows. OpenWindow runs SetUp once to look up widgets and build the board,
 * then binds the buttons and draws; SetUp has to come first because the rest works on the
 * references it stores. Afterwards bus events drive the redraws: a handler takes a cell index from
 * the event but draws the cell from the cached record, so the cache must be updated before the
 * event is sent. RefreshShow is the common redraw for opening, refreshing, re-enabling and
 * changing floor; willpower and the background image are drawn separately.
 */
#include "survival/windows/SurvivalTrainingMainUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "containers/EnumCenter.h"
#include "core/Text.h"
#include "engine/Asset.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/TweenCanvas.h"
#include "engine/Widgets.h"
#include "fight/FormationUIData.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientFormationData.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/RedDotCheckManager.h"
#include "heroes/TeamLocalData.h"
#include "session/ClientPlayerData.h"
#include "session/Task.h"
#include "session/TextArgs.h"
#include "session/TimeInvokeManager.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "survival/windows/STFullScreenDrag.h"
#include "survival/windows/SurvivalTrainingGrid.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/MaskTool.h"

namespace yarv::SurvivalTraining {

YARV_REGISTER_TEMPLATE_COMPONENT(SurvivalTrainingMainUI);

namespace {

namespace pb = gorun::protobuf;
using Node = SurvivalTrainingNode;
using Click = UIComponents::ClickCall;
using Handler = EventCenter::EventHandler;
using Drag = YarvGame::UI::STFullScreenDrag;
using ShowEffectCall = YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData;

// Only the initialiser matters: it installs the manager's hook during static initialisation,
// before any window exists. Nothing reads the constant, hence maybe_unused.
[[maybe_unused]] const bool kMainUIHandOver = [] {
  SurvivalTrainingMainUI::InstallHandOver();
  return true;
}();

ClientSurvivalTrainingData* MainUICache() { return ClientSurvivalTrainingData::Instance(); }

// Accepts a null transform, so callers can pass the result of a failed lookup straight in.
void ShowMainPart(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

// Does nothing when the transform is null or its object carries no Text component.
void SetText(engine::Transform* t, const std::string& text) {
  if (auto* label = t ? t->Object()->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

// Drops the notification when the event bus is not initialised.
void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter::Inited()) EventCenter::Instance()->SendNotify(key, values);
}

YarvGame::UI::Message* Box() { return YarvGame::UI::Message::Instance(); }

}  // namespace

// ---------------------------------------------------------------------------- slot table

void MoveSlotTable::Clear() {
  m_slots.clear();
  m_free.clear();
  m_slotOf.clear();
}

// Answers null for an unknown key. Use the pointer at once and don't keep it: Remove empties the
// slot it points into, and a later Add may put another key's entry there.
const MoveStruct* MoveSlotTable::Find(int32_t key) const {
  auto it = m_slotOf.find(key);
  return it == m_slotOf.end() ? nullptr : &*m_slots[it->second];
}

// A known key is overwritten in its own slot and so keeps its place in the order. A new key takes
// the most recently freed slot, or a new one at the end. Example: adding keys 10, 11, 12 fills
// slots 0, 1, 2; removing 11 and then 10 frees 1 and 0; adding 13 takes slot 0, so InSlotOrder
// gives 13, 12.
void MoveSlotTable::Add(int32_t key, const MoveStruct& entry) {
  if (auto it = m_slotOf.find(key); it != m_slotOf.end()) {
    m_slots[it->second] = entry;
    return;
  }
  // Read before emplace_back, the size is the index the new element will get.
  size_t slot = m_slots.size();
  if (!m_free.empty()) {
    slot = m_free.back();
    m_free.pop_back();
    m_slots[slot] = entry;
  } else {
    m_slots.emplace_back(entry);
  }
  m_slotOf[key] = slot;
}

// Leaves a hole instead of erasing the element, because the other keys' slot numbers in m_slotOf
// would shift otherwise. An unknown key returns early, which also keeps a slot from entering the
// free list twice.
void MoveSlotTable::Remove(int32_t key) {
  auto it = m_slotOf.find(key);
  if (it == m_slotOf.end()) return;
  m_slots[it->second].reset();
  m_free.push_back(it->second);
  m_slotOf.erase(it);
}

// Returns copies and skips the holes. The order is by slot, which differs from the order of
// insertion once a freed slot has been reused.
std::vector<MoveStruct> MoveSlotTable::InSlotOrder() const {
  std::vector<MoveStruct> out;
  for (const auto& s : m_slots)
    if (s) out.push_back(*s);
  return out;
}

// ------------------------------------------------------------------------------- window

void SurvivalTrainingMainUI::InstallHandOver() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.InstallHandOver");
  SurvivalTrainingManager::MainWindowMoveToFirstNode() = [](UIBase* window) {
    if (auto* main = dynamic_cast<SurvivalTrainingMainUI*>(window)) main->MoveToFirstNode();
  };
}

// The path is relative to the window's own transform. A path that isn't there gives null, which
// callers have to expect.
engine::Transform* SurvivalTrainingMainUI::Widget(std::string_view path) const {
  YARV_HOTFIX("SurvivalTrainingMainUI.Widget", this, std::string(path));
  return GetTransform()->Find(path);
}

// OpenWindow binds again on every opening, so the call that clears the earlier click is used. The
// lambda keeps a plain pointer to the window; the buttons it is attached to are looked up below
// that same window. A missing button is logged and the others still get bound.
void SurvivalTrainingMainUI::Bind(std::string_view path, void (SurvivalTrainingMainUI::*method)(engine::SceneObject*, Value)) {
  engine::Transform* t = Widget(path);
  if (!t) {
    LogUtils::LogError("SurvivalTrainingMainUI", "no button \"" + std::string(path) + "\"");
    return;
  }
  UIComponents::SetClickAfterClearClick(
      t, Click::Lambda([this, method](engine::SceneObject* go, Value param) { (this->*method)(go, std::move(param)); }),
      Value());
}

void SurvivalTrainingMainUI::SetUp() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.SetUp", this);
  // Later openings reuse the widgets, role entries and board; running the rest again would clone
  // another seven role entries into the list.
  if (isInit) return;
  isInit = true;
  auto ref = [this](std::string_view path) { return engine::Ref<engine::Transform>(Widget(path)); };
  BigMove = ref("Move");
  MoveBg = ref("Move/MoveBg");
  MapBg = ref("mapBg");
  palResourceShow = ref("ResourceShow");
  textScore = ref("score/score");
  textWill = ref("will/willtext");
  sliderWill = ref("will/Slider/Fill Area");
  bloodEffect = ref("bloodEffect");
  labAttackTimes = ref("AttackNum/bg/Num");
  m_palBuffs = ref("STBuff");
  buffScorllGrid = ref("STBuff/BuffTips/ScrollRect/Grid");
  buffScrollItem = ref("STBuff/BuffTips/ScrollRect/Grid/Item");
  nextfloorEffect = ref("Effect");
  taskRedDot = ref("BottomBtns/Reward/RedDot");
  ShowMainPart(MoveBg.get(), false);
  ShowMainPart(bloodEffect.get(), false);
  if (MapBg) m_drag = engine::Ref<Drag>(MapBg->Object()->GetComponent<Drag>());
  // Distance from the board's edge to its centre, less half a cell: 3 - 0.5 = 2.5 cell sizes on
  // each axis, which is the centre of a six-cell row measured from the centre of its first cell.
  m_DecPos = {CellSizeX * 6 * 0.5f - CellSizeX * 0.5f, CellSizeY * 6 * 0.5f - CellSizeY * 0.5f};
  // The image gets a material of its own before the offsets are written, so they don't change a
  // material that other images may share. Without a material on the image, a new one is made.
  if (auto* raw = MapBg ? MapBg->Object()->GetComponent<engine::RawImage>() : nullptr) {
    auto own = raw->material ? std::static_pointer_cast<engine::Material>(raw->material->Clone())
                             : std::make_shared<engine::Material>();
    own->SetFloat("_OFFSETX", MapBgOffset.x);
    own->SetFloat("_OFFSETY", MapBgOffset.y);
    raw->SetMaterial(own);
  }
  // Widget names count from 1 and the list from 0: Equip1 is element 0, which is the element
  // RefreshEquipInfo picks for pos 0.
  m_lisEquips.clear();
  for (int i = 1; i <= ClientSurvivalTrainingData::kEquipSlots; ++i) m_lisEquips.push_back(ref("Equips/Equip" + std::to_string(i)));
  // The item from the layout is the first entry and also the template for seven clones under the
  // same parent, giving eight entries. Their list position is the team position they stand for in
  // OnRefreshOutBattleState.
  m_lisRoleState.clear();
  if (engine::Transform* item = Widget("Panel/Scroll View/Viewport/Content/item")) {
    m_lisRoleState.emplace_back(item);
    engine::Transform* content = item->Parent();
    for (int i = 0; i < 7; ++i)
      m_lisRoleState.emplace_back(item->Object()->GetEngine().Instantiate(*item->Object(), content)->GetTransform());
  }
  // Steps to the four side neighbours as (x, y). From cell (2, 3), index 2 + 6 * 3 = 20, they lead
  // to (1, 3), (3, 3), (2, 2) and (2, 4), indices 19, 21, 14 and 26.
  m_lisAddPos = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  if (MapBg)
    UIComponents::SetClickAfterClearClick(MapBg.get(), Click::Bind<&SurvivalTrainingMainUI::OnClickEvent>(this),
                                          Value(-1));
  if (engine::Transform* grid = Widget("mapBg/nodesGrid")) m_grid = engine::Ref<SurvivalTrainingGrid>(grid->Object()->GetComponent<SurvivalTrainingGrid>());
  if (SurvivalTrainingGrid* grid = m_grid.get()) {
    // The loader and the size must be set before CreateGridMap, which builds size x size cells
    // right away. The board borrows m_uiHelper, so the window has to outlive the board's use of
    // it.
    grid->m_ParentUiHelper = &m_uiHelper;
    grid->size = ClientSurvivalTrainingData::MapCellNumX;
    grid->CreateGridMap();
  } else {
    LogUtils::LogError("SurvivalTrainingMainUI", "the window has no board \"mapBg/nodesGrid\"");
  }
  ShowTaskRedDot();
}

// Looks the dot up again on each call, so it also works before SetUp has stored it. The dot is
// hidden when there is no live red-dot data.
void SurvivalTrainingMainUI::ShowTaskRedDot() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.ShowTaskRedDot", this);
  taskRedDot = engine::Ref<engine::Transform>(Widget("BottomBtns/Reward/RedDot"));
  auto* dots = LiveInstance<ClientRedDotData>();
  ShowMainPart(taskRedDot.get(), dots && dots->CheckRedDotActive({RedDotType::WCDT_SurvivalTask}));
}

void SurvivalTrainingMainUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  // Forgets the shift of an earlier opening. CheckBGMove compares against this value and starts
  // its tweens only when the result differs from it.
  m_ChangePos = {0, 0};
  SetUp();
  Bind("ResourceShow/BG/BtnClose", &SurvivalTrainingMainUI::OnClickResourceShow);
  Bind("BottomBtns/BattleTeam", &SurvivalTrainingMainUI::OnClickBattleTeamShow);
  Bind("BottomBtns/RestartBut", &SurvivalTrainingMainUI::OnClickReset);
  Bind("BottomBtns/Rules", &SurvivalTrainingMainUI::OnClickRules);
  Bind("BottomBtns/Rank", &SurvivalTrainingMainUI::OnClickRank);
  Bind("BottomBtns/RankPrevious", &SurvivalTrainingMainUI::OnClickRankPrevious);
  Bind("BottomBtns/Reward", &SurvivalTrainingMainUI::OnClickRankRward);
  Bind("BottomBtns/UseItem", &SurvivalTrainingMainUI::OnClickItem);
  Bind("BottomBtns/Teams", &SurvivalTrainingMainUI::OnClickTeams);
  Bind("BottomBtns/Atlas", &SurvivalTrainingMainUI::OnClickEquip);
  RefreshShow();
  RefreshWill();
  SetBGImage();
}

void SurvivalTrainingMainUI::CloseWindow() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.CloseWindow", this);
  UIBase::CloseWindow();
  // The images loaded through this helper include those of the board's cells, which share it
  // through m_ParentUiHelper.
  m_uiHelper.UnloadImages();
}

void SurvivalTrainingMainUI::Refresh() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.Refresh", this);
  UIBase::Refresh();
  RefreshShow();
}

// Handlers are bound as member functions of this window so that UnRegisterEvent can name the same
// pairs again. A registration added here needs its counterpart there, or the bus would keep a
// handler to a window that is gone.
void SurvivalTrainingMainUI::RegisterEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::SurvivalMove, Handler::Bind<&SurvivalTrainingMainUI::OnMoveSuc>(this));
  bus->Register(EEventKey::OnSelectEvent, Handler::Bind<&SurvivalTrainingMainUI::OnReceiveSelectEvent>(this));
  bus->Register(EEventKey::OnRefreshOneGrid, Handler::Bind<&SurvivalTrainingMainUI::OnRefreshOneGrid>(this));
  bus->Register(EEventKey::SurvivalTrainEnterNextFloor, Handler::Bind<&SurvivalTrainingMainUI::OnEnterNextFloor>(this));
  bus->Register(EEventKey::OnCloseCommonTitle, Handler::Bind<&SurvivalTrainingMainUI::onCloseCommonTitle>(this));
  bus->Register(EEventKey::OnSetStTeam, Handler::Bind<&SurvivalTrainingMainUI::OnSetTeam>(this));
  bus->Register(EEventKey::OnSetBgMovingState, Handler::Bind<&SurvivalTrainingMainUI::OnSetBgMovingState>(this));
  bus->Register(EEventKey::SurvivalTrainBagEquipSuc, Handler::Bind<&SurvivalTrainingMainUI::RefreshEquipInfo>(this));
  bus->Register(EEventKey::SurvivalTrainRefreshBuffs, Handler::Bind<&SurvivalTrainingMainUI::RefreshBuffsInfo>(this));
  bus->Register(EEventKey::OnPlayerDataGot, Handler::Bind<&SurvivalTrainingMainUI::onPlayerDataGot>(this));
  bus->Register(EEventKey::OnGetRankDataResult, Handler::Bind<&SurvivalTrainingMainUI::onGetRankDataResult>(this));
  // The first opening registers before the set-up has looked the dot up.
  if (!taskRedDot) taskRedDot = engine::Ref<engine::Transform>(Widget("BottomBtns/Reward/RedDot"));
  if (auto* dots = LiveInstance<RedDotCheckManager>(); dots && taskRedDot) {
    const Value args[] = {Value(RedDotType::WCDT_SurvivalTask), Value(taskRedDot)};
    dots->RegisterRedDotChangeState(args);
  }
}

// Mirrors RegisterEvent pair by pair. The red dot is taken out first because it goes through its
// own manager and must not depend on whether the event bus is still initialised.
void SurvivalTrainingMainUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (auto* dots = LiveInstance<RedDotCheckManager>(); dots && taskRedDot) {
    const Value args[] = {Value(RedDotType::WCDT_SurvivalTask), Value(taskRedDot)};
    dots->UnRegisterRedDotChangeState(args);
  }
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::SurvivalMove, Handler::Bind<&SurvivalTrainingMainUI::OnMoveSuc>(this));
  bus->UnRegister(EEventKey::OnSelectEvent, Handler::Bind<&SurvivalTrainingMainUI::OnReceiveSelectEvent>(this));
  bus->UnRegister(EEventKey::OnRefreshOneGrid, Handler::Bind<&SurvivalTrainingMainUI::OnRefreshOneGrid>(this));
  bus->UnRegister(EEventKey::SurvivalTrainEnterNextFloor, Handler::Bind<&SurvivalTrainingMainUI::OnEnterNextFloor>(this));
  bus->UnRegister(EEventKey::OnCloseCommonTitle, Handler::Bind<&SurvivalTrainingMainUI::onCloseCommonTitle>(this));
  bus->UnRegister(EEventKey::OnSetStTeam, Handler::Bind<&SurvivalTrainingMainUI::OnSetTeam>(this));
  bus->UnRegister(EEventKey::OnSetBgMovingState, Handler::Bind<&SurvivalTrainingMainUI::OnSetBgMovingState>(this));
  bus->UnRegister(EEventKey::SurvivalTrainBagEquipSuc, Handler::Bind<&SurvivalTrainingMainUI::RefreshEquipInfo>(this));
  bus->UnRegister(EEventKey::SurvivalTrainRefreshBuffs, Handler::Bind<&SurvivalTrainingMainUI::RefreshBuffsInfo>(this));
  bus->UnRegister(EEventKey::OnPlayerDataGot, Handler::Bind<&SurvivalTrainingMainUI::onPlayerDataGot>(this));
  bus->UnRegister(EEventKey::OnGetRankDataResult, Handler::Bind<&SurvivalTrainingMainUI::onGetRankDataResult>(this));
}

void SurvivalTrainingMainUI::OnDestroyed() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnDestroyed", this);
  // Neither the walk tween nor the delayed effect may run on once the window is destroyed, so both
  // are ended before the base class tears down.
  if (m_walkTween) m_walkTween->Kill(false);
  if (auto* time = LiveInstance<YarvGame::TimeInvokeManager>())
    time->UnRegInvokeEvent(ShowEffectCall::Bind<&SurvivalTrainingMainUI::OnShowEffect>(this));
  // Only a live run is left; an exit already under way or a shutdown asks nothing.
  if (auto* manager = LiveInstance<SurvivalTrainingManager>(); manager && manager->IsLogined)
    manager->OnRequirSurvivalExit();
  UIBase::OnDestroyed();
}

// --- drawing ---

void SurvivalTrainingMainUI::RefreshShow() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.RefreshShow", this);
  ClientSurvivalTrainingData* cache = MainUICache();
  Send(EEventKey::SetCommonTitleInfo, {Value(kTitleKind), Value("Map Level " + std::to_string(cache->CurFloor))});
  SetText(labAttackTimes.get(), Format("{0}/{1}", cache->CurChanllengeCount, cache->CurChanllengeCountMax));
  RefreshScore();
  // Runs only while the floor has no start cell, so later redraws keep the first choice even when
  // more cells have been opened. The first opened record that has a cell on the board wins; with
  // no opened record the start stays empty until a later redraw.
  if (SurvivalTrainingGrid* grid = m_grid.get(); grid && !grid->StartPointOfFloor) {
    for (const auto& record : cache->CurMapGridInfo) {
      if (!record.opened()) continue;
      if (Node* node = GetNode(record.id())) {
        grid->StartPointOfFloor = engine::Ref<Node>(node);
        break;
      }
    }
  }
  curShowFloor = cache->CurFloor;
  OnRefreshMapGridInfo();
  OnRefreshOutBattleState();
  CheckBGMove();
  PlaceToken();
  SetBuffShow();
  OnRefreshOutBattleState();
  RefreshEquipInfo();
  ShowTaskRedDot();
}

void SurvivalTrainingMainUI::OnRefreshMapGridInfo() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnRefreshMapGridInfo", this);
  // A copy: a refresh never changes the cache, but a hot-fixed one might.
  const auto records = MainUICache()->CurMapGridInfo;
  for (const auto& record : records)
    if (Node* node = GetNode(record.id())) node->UpdateNodeInfo(record);
}

void SurvivalTrainingMainUI::RefreshScore() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.RefreshScore", this);
  SetText(textScore.get(), std::to_string(MainUICache()->Score));
}

// Without player data both numbers count as 0, which shows 0/0 and an empty bar; the test on max
// also avoids dividing by zero. With 30 of 120 the bar fills to 0.25. The blood effect depends on
// the absolute willpower, not on the ratio.
void SurvivalTrainingMainUI::RefreshWill() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.RefreshWill", this);
  auto player = LiveInstance<ClientPlayerData>() ? ClientPlayerData::Instance()->PlayerData() : nullptr;
  const int32_t will = player ? player->Willpower : 0;
  const int32_t max = player ? player->WillpowerMax : 0;
  if (auto* fill = sliderWill ? sliderWill->Object()->GetComponent<engine::Image>() : nullptr)
    fill->SetFillAmount(max > 0 ? static_cast<float>(will) / static_cast<float>(max) : 0.0f);
  SetText(textWill.get(), Format("{0}/{1}", will, max));
  ShowMainPart(bloodEffect.get(), static_cast<float>(will) < kLowWillpower);
}

void SurvivalTrainingMainUI::SetBGImage() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.SetBGImage", this);
  // Alternates two images by floor: floor 1 gives (1 + 1) % 2 = 0, floor 2 gives 1, floor 3 gives
  // 0 again.
  if (MapBg) UIComponents::SetRawImageByIndex(MapBg.get(), (MainUICache()->CurFloor + 1) % 2);
}

// Shifts the map when the current cell lies near an edge, so that edge comes further into view. An
// axis is only recalculated when the display is smaller than the base size plus the offset on both
// sides; otherwise it keeps its earlier value.
void SurvivalTrainingMainUI::CheckBGMove() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.CheckBGMove", this);
  const engine::Vec2 before = m_ChangePos;
  const auto& display = engine::Engine::Current().Dev().display;
  const auto cellX = static_cast<int32_t>(m_CurPos.x), cellY = static_cast<int32_t>(m_CurPos.y);
  // First column or row that counts as the far edge. If MapCellNumX were 6 and MaxOutBounds 1,
  // this would be 5: cells 0 and 1 shift by +BoundsOffset, cell 5 by -BoundsOffset, and 2 to 4 not
  // at all.
  const int32_t far = ClientSurvivalTrainingData::MapCellNumX - MaxOutBounds;
  if (static_cast<float>(display.Width()) < BaseScreenWidth + 2 * BoundsOffset.x)
    m_ChangePos.x = cellX <= MaxOutBounds ? BoundsOffset.x : cellX >= far ? -BoundsOffset.x : 0;
  if (static_cast<float>(display.Height()) < BaseScreenHeight + 2 * BoundsOffset.y)
    m_ChangePos.y = cellY <= MaxOutBounds ? BoundsOffset.y : cellY >= far ? -BoundsOffset.y : 0;
  // An unchanged shift starts no tween, so ordinary redraws leave the map where the player has
  // dragged it.
  if (m_ChangePos.x == before.x && m_ChangePos.y == before.y) return;
  // The map and the layer holding the token get the same target; moving one alone would pull the
  // token away from its cell.
  for (const auto& layer : {MapBg, BigMove}) MoveLayer(layer.get(), m_ChangePos, kMapTweenSeconds);
}

void SurvivalTrainingMainUI::SetBuffShow() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.SetBuffShow", this);
  const auto& buffs = MainUICache()->CurBuffs;
  // With no buffs the whole panel is hidden and its old items are left alone, since they are
  // rebuilt the next time there is something to show.
  if (buffs.empty()) {
    ShowMainPart(m_palBuffs.get(), false);
    return;
  }
  ShowMainPart(m_palBuffs.get(), true);
  if (!buffScorllGrid || !buffScrollItem) return;
  const auto items = UIComponents::CreateSpecifyItemToChild(buffScorllGrid.get(), buffScrollItem.get(),
                                                            static_cast<int32_t>(buffs.size()), true);
  // Bounded by both lists, so a shorter item list can't be overrun. A buff without a table row is
  // passed over but still uses up its item, because items and buffs are paired by position.
  for (size_t i = 0; i < items.size() && i < buffs.size(); ++i) {
    const int32_t id = buffs[i].id();
    auto row = DataBase::states::Instance()->GetData(id);
    if (!row) continue;
    engine::Transform* item = items[i];
    m_uiHelper.SetImageByName(item->Find("Icon"), row->Icon);
    SetText(item->Find("Name"), row->Name);
    SetText(item->Find("Desc"), UIComponents::GetSkillDesc(id));
  }
}

void SurvivalTrainingMainUI::RefreshBuffsInfo(Values) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.RefreshBuffsInfo", this);
  SetBuffShow();
  OnRefreshOutBattleState();
}

// Hides every entry first; SetOutBattleStateNode then shows those whose card has debuffs. The way
// from entry to card has two steps: a position record with pos 2 and index 41 belongs to the third
// entry and leads to the card whose Index is 41. A position without a record or a matching card
// stays hidden.
void SurvivalTrainingMainUI::OnRefreshOutBattleState() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnRefreshOutBattleState", this);
  for (const auto& entry : m_lisRoleState) ShowMainPart(entry.get(), false);
  ClientSurvivalTrainingData* cache = MainUICache();
  auto positions = TeamLocalData::Instance()->GetPos(TeamType::STDungeonTeam);
  for (size_t slot = 0; slot < m_lisRoleState.size(); ++slot) {
    if (!positions) break;
    const Team::PosTeamInfo* pos = nullptr;
    for (const auto& p : *positions)
      if (p.pos == static_cast<int32_t>(slot)) {
        pos = &p;
        break;
      }
    if (!pos || !cache->StTeamCards) continue;
    std::shared_ptr<Card> card;
    for (const auto& c : *cache->StTeamCards)
      if (c && c->Index == pos->index) {
        card = c;
        break;
      }
    if (card) SetOutBattleStateNode(m_lisRoleState[slot].get(), card);
  }
}

// Relies on the caller having hidden the entry: a card without debuffs returns before the entry is
// shown.
void SurvivalTrainingMainUI::SetOutBattleStateNode(engine::Transform* entry, const std::shared_ptr<Card>& card) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.SetOutBattleStateNode", this, entry);
  if (!entry || !card) return;
  ClientSurvivalTrainingData* cache = MainUICache();
  const auto states = cache->GetDebuffList(card->Index);
  if (states.empty()) return;
  ShowMainPart(entry, true);
  if (auto row = DataBase::cards::Instance()->GetData(card->ID)) m_uiHelper.SetImageByName(entry->Find("iconbg/icon"), row->HeadIcon);
  engine::Transform* hp = entry->Find("hp/fill");
  if (auto* fill = hp ? hp->Object()->GetComponent<engine::Image>() : nullptr) {
    const int32_t full = cache->GetMaxLifeByIndex(card->Index);
    // With 150 of 600 life the bar fills to 0.25; a maximum of 0 gives an empty bar instead of a
    // division by zero.
    fill->SetFillAmount(full > 0 ? static_cast<float>(cache->GetCurLifeByIndex(card->Index)) / static_cast<float>(full) : 0.0f);
  }
  engine::Transform* group = entry->Find("debuff");
  engine::Transform* icon = entry->Find("debufficon");
  if (!group || !icon) return;
  // Counts down because detaching a child shortens the list and moves the later ones up. Detaching
  // before destroying empties the group at once, so the icons added below don't join the old ones.
  for (size_t i = group->ChildCount(); i-- > 0;) {
    engine::Transform* child = group->Child(i);
    child->SetParent(nullptr, false);
    child->Object()->GetEngine().Destroy(child->Object());
  }
  // The index, id and image name are copied into the callback, so it doesn't depend on the loop's
  // state objects still existing when it runs. It does use the window itself for loading the
  // image.
  const int32_t cardIndex = card->Index;
  for (const auto& state : states) {
    if (!state) continue;
    const int32_t id = state->ID;
    const std::string image = state->Icon;
    UIComponents::AddChildGroupItem(group, icon,
                                    UIComponents::ChildCall::Lambda([this, cardIndex, id, image](engine::Transform* child, Value) {
                                      if (!child) return;
                                      ShowMainPart(child, true);
                                      m_uiHelper.SetImageByName(child, image);
                                      UIComponents::SetOutBattleStatePushInfo(child, cardIndex, id, &m_uiHelper);
                                    }),
                                    Value(id));
  }
}

// Changes only the slots the cache lists. An item index of -1 means an empty slot and hides it; an
// index the cache can't resolve leaves the slot as it was. Positions outside the widget list are
// ignored.
void SurvivalTrainingMainUI::RefreshEquipInfo(Values) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.RefreshEquipInfo", this);
  ClientSurvivalTrainingData* cache = MainUICache();
  for (const auto& entry : cache->CurEquipInfo) {
    const int32_t pos = entry.pos();
    if (pos < 0 || pos >= static_cast<int32_t>(m_lisEquips.size())) continue;
    engine::Transform* slot = m_lisEquips[static_cast<size_t>(pos)].get();
    if (!slot) continue;
    if (entry.item_index() == -1) {
      ShowMainPart(slot, false);
      continue;
    }
    auto item = cache->GetItemByIndex(entry.item_index());
    if (!item) continue;
    ShowMainPart(slot, true);
    ShowMainPart(slot->Find("icon"), true);
    ShowMainPart(slot->Find("add"), false);
    m_uiHelper.SetImageByName(slot->Find("icon"), item->IconUrl());
    UIComponents::SetSTEquipPushInfo(slot, item->ID, pos, &m_uiHelper);
  }
}

// --- floor and map ---

SurvivalTrainingNode* SurvivalTrainingMainUI::GetNode(int32_t id) const {
  YARV_HOTFIX("SurvivalTrainingMainUI.GetNode", this, id);
  return m_grid ? m_grid->NodeAt(id) : nullptr;
}

// Falls back to the floor's start cell when the last clicked id has no cell, as with the -1 that
// OnEnterNextFloor stores. It can still be null if no start has been found.
SurvivalTrainingNode* SurvivalTrainingMainUI::GetLastClickNode() const {
  YARV_HOTFIX("SurvivalTrainingMainUI.GetLastClickNode", this);
  if (Node* node = GetNode(MainUICache()->LastClickGridID)) return node;
  return m_grid ? m_grid->StartPointOfFloor.get() : nullptr;
}

void SurvivalTrainingMainUI::MoveToFirstNode() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.MoveToFirstNode", this);
  MoveToNode(GetLastClickNode());
}

// Brings a cell to the spot where the map's origin sits when the map is unshifted. The map is
// first put at zero, because the distance is measured from its present position and an old shift
// would distort it.
void SurvivalTrainingMainUI::MoveToNode(SurvivalTrainingNode* node) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.MoveToNode", this, node);
  if (!node || !MapBg) return;
  if (auto* rect = engine::RectTransform::Of(MapBg->Object()))
    rect->SetAnchoredPosition({0, 0});
  else
    MapBg->SetLocalPosition({0, 0, 0});
  auto* windows = YarvGame::UIManager::Instance();
  const engine::Camera* camera = windows ? windows->uiCamera.get() : nullptr;
  const engine::Vec2 nodePoint = engine::RectTransformUtility::WorldToScreenPoint(camera, node->GetTransform()->Position());
  const engine::Vec2 mapPoint = engine::RectTransformUtility::WorldToScreenPoint(camera, MapBg->Position());
  // The map moves opposite to the cell's offset: with the map at (640, 360) and the cell at (700,
  // 500), the target is (-60, -140). The clamp is asked for because a cell near the edge could
  // pull the map past its bounds.
  TweenMap({mapPoint.x - nodePoint.x, mapPoint.y - nodePoint.y, 0}, true);
}

// Null only stands for a missing layer here, so callers that chain onto the tween have to test it.
std::shared_ptr<engine::Tween> SurvivalTrainingMainUI::MoveLayer(engine::Transform* layer, engine::Vec2 to, float seconds) {
  if (!layer) return nullptr;
  // A rectangle moves by its anchored position (the canvas update keeps it there, the drag
  // reads it back).
  if (auto* rect = engine::RectTransform::Of(layer->Object())) return engine::DOAnchorPos(rect, to, seconds);
  return engine::DOLocalMove(layer, {to.x, to.y, 0}, seconds);
}

void SurvivalTrainingMainUI::PlaceToken() {
  if (!MoveBg) return;
  const engine::Vec3 at = GetRealPosByVector2(m_CurPos);
  if (auto* rect = engine::RectTransform::Of(MoveBg->Object()))
    rect->SetAnchoredPosition({at.x, at.y});
  else
    MoveBg->SetLocalPosition(at);
}

// The completion callback holds a reference to the drag component rather than the window, and
// tests it when it runs, since the component may be gone by the time the tween ends.
void SurvivalTrainingMainUI::TweenMap(engine::Vec3 to, bool clampAfter) {
  auto tween = MoveLayer(MapBg.get(), {to.x, to.y}, kMapTweenSeconds);
  if (tween && clampAfter) {
    engine::Ref<Drag> drag = m_drag;
    tween->OnComplete([drag] {
      if (Drag* d = drag.get()) d->CheckBGPos();
    });
  }
}

// The old start cell must be dropped before RefreshShow, which looks for a new one only when there
// is none. The last click is reset before GetLastClickNode, as an id from the previous floor would
// otherwise pick a cell on the new one; with -1 the view goes to the new start.
void SurvivalTrainingMainUI::OnEnterNextFloor(Values) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnEnterNextFloor", this);
  if (SurvivalTrainingGrid* grid = m_grid.get()) {
    grid->StartPointOfFloor = {};
    grid->ClearNodesData();
  }
  RefreshShow();
  MainUICache()->LastClickGridID = -1;
  MoveToNode(GetLastClickNode());
  SetBGImage();
}

void SurvivalTrainingMainUI::OnEnable() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnEnable", this);
  UIBase::OnEnable();
  // Only catches up after an OnDisable; without one there is nothing missed to redraw.
  if (!isDisable) return;
  // The flag is still set when OnDisable cancelled the delay before the effect was shown, so the
  // delay is started afresh.
  if (isWaitToShowEfc) ShowEffectLater();
  const int32_t floor = MainUICache()->CurFloor;
  // Must come before RefreshShow, which overwrites curShowFloor. The value 0 means no floor has
  // been drawn yet, so a first drawing doesn't count as a floor change.
  if (curShowFloor != 0 && curShowFloor != floor) {
    isWaitToShowEfc = true;
    ShowEffectLater();
  } else {
    ShowMainPart(nextfloorEffect.get(), false);
  }
  RefreshShow();
  MainUICache()->OnCheckSaveAttriChangeShow();
  isDisable = false;
}

// Cancels the delayed effect but leaves isWaitToShowEfc set, which tells OnEnable to schedule it
// again.
void SurvivalTrainingMainUI::OnDisable() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnDisable", this);
  UIBase::OnDisable();
  isDisable = true;
  if (auto* time = LiveInstance<YarvGame::TimeInvokeManager>())
    time->UnRegInvokeEvent(ShowEffectCall::Bind<&SurvivalTrainingMainUI::OnShowEffect>(this));
}

// OnDisable and OnDestroyed remove this call by the same binding, so a change to the binding has
// to be made in all three places.
void SurvivalTrainingMainUI::ShowEffectLater() {
  if (auto* time = LiveInstance<YarvGame::TimeInvokeManager>())
    time->RegInvokeEvent(ShowEffectCall::Bind<&SurvivalTrainingMainUI::OnShowEffect>(this),
                         kShowEffectDelay);
}

void SurvivalTrainingMainUI::OnShowEffect() {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnShowEffect", this);
  ShowMainPart(nextfloorEffect.get(), true);
  isWaitToShowEfc = false;
}

// --- bus handlers ---

void SurvivalTrainingMainUI::OnMoveSuc(Values values) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnMoveSuc", this, values);
  // Cleared before the payload is looked at, so that an empty or unusable answer can't leave the
  // window in its moving state, in which OnClickEvent stays silent.
  isMoving = false;
  if (values.empty()) return;
  const int32_t index = ParseIntArg(values[0]).value_or(-1);
  Node* node = GetNode(index);
  if (!node) return;
  if (const auto* record = MainUICache()->GetGridInfoByID(index))
    node->UpdateNodeInfo(*record);
  else
    LogUtils::LogError("肯定是哪里出了问题！！grid_id = " + std::to_string(index));
}

void SurvivalTrainingMainUI::OnReceiveSelectEvent(Values values) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnReceiveSelectEvent", this, values);
  // The cell's record already holds the chosen event; the cell redraws as on a changed cell.
  if (values.empty()) return;
  // The event may carry either the server's answer or a cell record; both serve only to find the
  // cell index. For any other payload the index stays -1, for which there is no cell, and nothing
  // is drawn.
  int32_t index = -1;
  if (const auto select = values[0].Get<pb::SurvivalS2CSelectEvent>())
    index = select->grid_id();
  else if (const auto grid = values[0].Get<pb::S_MapGridInfo>())
    index = grid->id();
  Node* node = GetNode(index);
  const auto* record = MainUICache()->GetGridInfoByID(index);
  if (node && record) node->UpdateNodeInfo(*record);
}

// The record in the event only names the cell; what is drawn comes from the cache.
void SurvivalTrainingMainUI::OnRefreshOneGrid(Values values) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnRefreshOneGrid", this, values);
  if (values.empty()) return;
  const auto info = values[0].Get<pb::S_MapGridInfo>();
  if (!info) return;
  Node* node = GetNode(info->id());
  const auto* record = MainUICache()->GetGridInfoByID(info->id());
  if (node && record) node->UpdateNodeInfo(*record);
}

void SurvivalTrainingMainUI::onCloseCommonTitle(Values values) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.onCloseCommonTitle", this, values);
  // The event carries the name of the window whose title bar was closed, and only this window's
  // own name leads to an exit.
  if (values.empty() || ToText(values[0]) != kWindowName) return;
  SurvivalTrainingManager::Instance()->OnRequirSurvivalExit();
  Send(EEventKey::DungeonExitFromUI);
}

void SurvivalTrainingMainUI::OnSetTeam(Values) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnSetTeam", this);
  // Turns the position records into a fixed-length list in which the place is the position and the
  // value the card index, with 0 for a free place. Records (pos 0, index 12) and (pos 2, index 30)
  // give 12, 0, 30 and zeros after that. Positions outside the list are dropped.
  std::vector<int32_t> team(static_cast<size_t>(ClientFormationData::ST_MaxHeroesNumInFormation), 0);
  if (const auto& positions = MainUICache()->STTeamPosInfo)
    for (const auto& p : *positions)
      if (p.pos >= 0 && p.pos < static_cast<int32_t>(team.size())) team[static_cast<size_t>(p.pos)] = p.index;
  SurvivalTrainingManager::Instance()->RequirSTSetTeam(team);
}

void SurvivalTrainingMainUI::OnSetBgMovingState(Values values) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnSetBgMovingState", this, values);
  if (values.empty()) return;
  // A payload that isn't a bool leaves the state unchanged.
  if (auto moving = values[0].Get<bool>()) isMoving = *moving;
}

void SurvivalTrainingMainUI::onPlayerDataGot(Values) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.onPlayerDataGot", this);
  RefreshWill();
  RefreshScore();
}

// Second half of OnClickRank: the rank window opens only once the data has arrived. The mask name
// is built from the rank type's enum name when the value is a number, otherwise from its text, and
// the mask is hidden only after the window is there, so the wait stays covered.
void SurvivalTrainingMainUI::onGetRankDataResult(Values values) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.onGetRankDataResult", this, values);
  if (values.empty()) return;
  const Value type = values[0];
  const auto number = ParseIntArg(type);
  const std::string mask =
      "STRankData_" + (number ? EnumTraits<EnumCenter::RankType>::ToText(static_cast<EnumCenter::RankType>(*number))
                              : ToText(type));
  auto* windows = YarvGame::UIManager::Instance();
  if (!windows) return;
  windows->GetAsync(
      "SurvivalTrainingRankUI",
      [mask](UIBase*) {
        if (auto* masks = LiveInstance<MaskTool>()) masks->Hide(mask);
      },
      true, false, {type});
}

// --- buttons ---

void SurvivalTrainingMainUI::OpenPanel(const std::string& name, std::vector<Value> args) {
  if (auto* windows = YarvGame::UIManager::Instance()) windows->GetAsync(name, [](UIBase*) {}, true, false, std::move(args));
}

void SurvivalTrainingMainUI::OnClickResourceShow(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnClickResourceShow", this);
  if (!palResourceShow) return;
  engine::DOLocalMoveAxis(palResourceShow.get(), 0, isShowRS ? kResourceHiddenX : 0, kMapTweenSeconds);
  // Flipped at once, not when the tween ends, so a second click during the movement already sends
  // the panel back.
  isShowRS = !isShowRS;
}

// The team window reports back through the bus: callbackKey names the event that RegisterEvent
// ties to OnSetTeam, which sends the chosen team to the server. CheckBattleTeam runs before the
// cards are read for the window.
void SurvivalTrainingMainUI::OnClickBattleTeamShow(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnClickBattleTeamShow", this);
  ClientSurvivalTrainingData* cache = MainUICache();
  cache->CheckBattleTeam();
  auto data = std::make_shared<FormationUIData>();
  if (auto all = cache->GetSurvivalAllCards()) data->sourceData = *all;
  data->teamType = TeamType::STDungeonTeam;
  data->callbackKey = EEventKey::OnSetStTeam;
  OpenPanel("SurvivalTrainingTeamUI", {Value(data), Value("cannotExchange")});
}

// Refuses without asking when no attempt is left. Otherwise the request goes out only on a yes;
// the callback uses the manager and not this window, so it doesn't matter if the window closes
// meanwhile.
void SurvivalTrainingMainUI::OnClickReset(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnClickReset", this);
  if (MainUICache()->CurChanllengeCount < 1) {
    Box()->Show("SurvivalTrainging", "You don\u2019t have enough times.", {});
    return;
  }
  Box()->ShowYesAndNo(
      "SurvivalTrainging", "You\u2019ll lose your progress and back to level 1, are you sure?",
      [](bool yes) {
        if (yes) SurvivalTrainingManager::Instance()->OnRequirSurvivalReset();
      },
      false);
}

void SurvivalTrainingMainUI::OnClickRules(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnClickRules", this);
  OpenPanel("ExplainUI", {Value(), Value(kRulesId)});
}

// Only requests the data; onGetRankDataResult opens the window when the answer comes.
void SurvivalTrainingMainUI::OnClickRank(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnClickRank", this);
  MainUICache()->RequireRankData(ClientSurvivalTrainingData::kRankServerGroup);
}

void SurvivalTrainingMainUI::OnClickRankPrevious(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnClickRankPrevious", this);
}

void SurvivalTrainingMainUI::OnClickRankRward(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnClickRankRward", this);
  OpenPanel("SurvivalTrainingTaskUI", {Value(Task::TaskType::MT_SurvivalTraining)});
}

void SurvivalTrainingMainUI::OnClickItem(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnClickItem", this);
  OpenPanel("SurTrainingItemUseAbleUI", {});
}

void SurvivalTrainingMainUI::OnClickTeams(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnClickTeams", this);
  OpenPanel("RoleOverview", {Value::Boxed(MainUICache()->GetSurvivalAllCards()), Value(TeamType::STDungeonTeam)});
}

void SurvivalTrainingMainUI::OnClickEquip(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnClickEquip", this);
  OpenPanel("SurTrainingBagUI", {});
}

// Receives clicks on the map background, bound in SetUp with a parameter it ignores. While a move
// or a map drag is reported through isMoving, the click is swallowed so that no notice appears.
void SurvivalTrainingMainUI::OnClickEvent(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnClickEvent", this);
  if (isMoving) return;
  Box()->sendNotice("Invalid!");
}

}  // namespace yarv::SurvivalTraining
