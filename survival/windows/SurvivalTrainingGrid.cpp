/*
 * Builds the diamond-shaped board of a survival floor, draws every cell from its server record and
 * turns a tap on a cell into a move or an event. CreateGridMap clones the cells, and
 * UpdateNodeInfo then feeds one record into one cell, settles its show state and lets the four
 * neighbours adjust theirs. Reachability is a walk over open cells from StartPointOfFloor, so the
 * fog states and the taps depend on that start being set after the board is built. Records and
 * table rows come from the shared ClientSurvivalTrainingData cache, and moves and events go out
 * through SurvivalTrainingManager.
 */
#include "survival/windows/SurvivalTrainingGrid.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/ImageHitTest.h"
#include "session/TextArgs.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/WaitConnectMgr.h"
#include "ui/framework/UIHelper.h"

namespace yarv::SurvivalTraining {

YARV_REGISTER_TEMPLATE_FIELDS(SurvivalTrainingGrid);
YARV_REGISTER_TYPE(SurvivalTrainingNode);

namespace {

namespace pb = gorun::protobuf;
using Flag = SurvivalTrainingNode::NodeShowFlag;

constexpr int32_t kCells = ClientSurvivalTrainingData::MapCellNumX;

ClientSurvivalTrainingData* GridCache() { return ClientSurvivalTrainingData::Instance(); }

engine::Transform* Of(const engine::Ref<engine::Image>& image) { return image ? image->GetTransform() : nullptr; }

void ShowObject(const engine::Ref<engine::Image>& image, bool on) {
  if (image && image->Object()) image->Object()->SetActive(on);
}

// Switches the image component, while ShowObject switches its whole object. An image is seen only
// with both on: the Set...Info methods decide by Enable what a cell contains, and ShowByState
// decides by ShowObject whether the fog lets it be seen.
void Enable(const engine::Ref<engine::Image>& image, bool on) {
  if (image) image->SetEnabled(on);
}

// The image still shows the sprite `shown` names (its object made active again if it was hidden).
bool StillShown(const engine::Ref<engine::Image>& image, const SurvivalTrainingNode::ShownSprite& shown) {
  // The remembered sprite is held weakly. If it was released, or other code put another sprite on
  // the image, the comparison fails and the caller loads again.
  if (shown.url.empty() || !image->overrideSprite || image->overrideSprite != shown.sprite.lock()) return false;
  if (!image->Object()->ActiveSelf()) image->Object()->SetActive(true);
  return true;
}

// Sets the image's sprite through the loader (an empty name hides the object) and, when asked,
// its native size.
void SetSprite(UIHelper* helper, const engine::Ref<engine::Image>& image, const std::string& url, bool native,
               SurvivalTrainingNode::ShownSprite& shown) {
  if (!image) return;
  // A cell drawn again with the sprite it shows (every refresh redraws every cell): no load again.
  if (shown.url == url && StillShown(image, shown)) return;
  // A failed load, or a missing helper, leaves `shown` empty, so the next redraw tries again
  // instead of taking the image as done.
  const bool set = helper && helper->SetImageByName(image->GetTransform(), url);
  shown = set ? SurvivalTrainingNode::ShownSprite{url, image->overrideSprite, {}} : SurvivalTrainingNode::ShownSprite{};
  if (native) image->SetNativeSize();
}

// As SetSprite, with the sprite's name made by `name` from `key` only when the image does not
// show the sprite made from that key already.
template <class Name>
void SetSpriteOf(UIHelper* helper, const engine::Ref<engine::Image>& image, int32_t key, Name name, bool native,
                 SurvivalTrainingNode::ShownSprite& shown) {
  if (!image) return;
  if (shown.key == key && StillShown(image, shown)) return;
  // SetSprite clears the key whenever it stores a new sprite, so the key is written after it, and
  // only when a sprite was really set. Two keys that give the same name cause no second load; just
  // the key changes.
  SetSprite(helper, image, name(), native, shown);
  if (!shown.url.empty()) shown.key = key;
}

void DestroyChildren(engine::Transform* t) {
  if (!t) return;
  // Runs from the last child down because detaching shortens the list: going upwards would skip
  // every second child. Detaching first also means the parent is empty on return, whenever the
  // engine carries out the destruction.
  for (size_t i = t->ChildCount(); i-- > 0;) {
    engine::Transform* child = t->Child(i);
    child->SetParent(nullptr, false);
    child->Object()->GetEngine().Destroy(child->Object());
  }
}

// An event id of -1 marks a cell without an event. Such a cell counts as having nothing left to
// do, just like a completed one.
bool Unfinished(const pb::S_MapGridInfo& info) {
  return info.event_id() != -1 && info.status() != static_cast<int32_t>(STGridState::EGS_COMPLETE);
}

void Toast(const std::string& text) {
  if (auto* message = YarvGame::UI::Message::Instance()) message->sendNotice(text);
}

}  // namespace

// --------------------------------------------------------------------------------- cell maths

int32_t STCellMath::GetIndexByCellPos(engine::Vec2 pos) {
  YARV_HOTFIX("STCellMath.GetIndexByCellPos", pos);
  return static_cast<int32_t>(pos.x) + kCells * static_cast<int32_t>(pos.y);
}

// The inverse of GetIndexByCellPos for indexes from 0 up: with seven cells to a row, 17 gives x =
// 17 % 7 = 3 and y = 17 / 7 = 2.
engine::Vec2 STCellMath::GetPosByCellIndex(int32_t index) {
  YARV_HOTFIX("STCellMath.GetPosByCellIndex", index);
  return {static_cast<float>(index % kCells), static_cast<float>(index / kCells)};
}

bool STCellMath::CheckIndexPosXValid(int32_t posX) {
  YARV_HOTFIX("STCellMath.CheckIndexPosXValid", posX);
  return posX >= 0 && posX < ClientSurvivalTrainingData::MapCellNumX;
}

bool STCellMath::CheckIndexPosYValid(int32_t posY) {
  YARV_HOTFIX("STCellMath.CheckIndexPosYValid", posY);
  return posY >= 0 && posY < ClientSurvivalTrainingData::MapCellNumY;
}

// Valid here means already opened, not merely inside the map; a cell without a cached record is
// not valid either.
bool STCellMath::CheckGridValid(engine::Vec2 pos) {
  YARV_HOTFIX("STCellMath.CheckGridValid", pos);
  const auto* record = GridCache()->GetGridInfoByID(GetIndexByCellPos(pos));
  return record && record->opened();
}

// --------------------------------------------------------------------------------------- grid

SurvivalTrainingGrid::SurvivalTrainingGrid(const SurvivalTrainingGrid& other)
    : Cloneable(other),
      size(other.size),
      nodeTempelete(other.nodeTempelete),
      middlePanle(other.middlePanle),
      eventPanle(other.eventPanle),
      gorunPanle(other.gorunPanle),
      maskPanle(other.maskPanle),
      m_ParentUiHelper(other.m_ParentUiHelper) {}

// Rebuilds the whole board and returns the cells in row-major order; the pointers returned by an
// earlier call are dead afterwards. The template must live outside the board and its four panels,
// since all their children are destroyed before the cloning starts.
std::vector<SurvivalTrainingNode*> SurvivalTrainingGrid::CreateGridMap() {
  YARV_HOTFIX("SurvivalTrainingGrid.CreateGridMap", this);
  engine::RectTransform* cellTemplate = nodeTempelete.get();
  if (!cellTemplate) {
    LogUtils::LogError("SurvivalTrainingGrid", "no cell template; the board stays empty");
    return {};
  }
  const engine::Rect rect = cellTemplate->GetRect();
  const float w = rect.width, h = rect.height;
  cellTemplate->Object()->SetActive(false);
  DestroyChildren(GetTransform());
  // InitNodeInfo moves images of each cell out into these panels, so destroying the cells alone
  // would leave the old fog and icons behind.
  for (const auto& panel : {middlePanle, eventPanle, gorunPanle, maskPanle}) DestroyChildren(panel.get());
  // The old start cell is gone. Until a new one is set, ConnectedToStart answers false for every
  // cell, so no tap gets through.
  StartPointOfFloor = {};
  m_nodes.clear();
  std::vector<SurvivalTrainingNode*> out;
  engine::Engine& engine = Object()->GetEngine();
  for (int32_t row = 0; row < size; ++row) {
    for (int32_t col = 0; col < size; ++col) {
      engine::SceneObject* cell = engine.Instantiate(*cellTemplate->Object(), GetTransform());
      cell->SetActive(true);
      engine::Transform* t = cell->GetTransform();
      t->SetLocalRotation(engine::Quat::Identity());
      t->SetLocalScale({1, 1, 1});
      // Rows and columns run along the diagonals, each step half a cell wide and half a cell high.
      // Cell (size/2, size/2) lands on the origin: with size 5, (2, 2) has x = w/2 * (4 - 5 + 1) =
      // 0, (0, 0) lies at -2w and (4, 4) at 2w.
      const float x = (w / 2) * static_cast<float>(row + col - size + (size % 2));
      const float y = (h / 2) * static_cast<float>(row - col);
      // A rectangle keeps its place through the canvas update by its anchored position.
      if (auto* rect = engine::RectTransform::Of(cell))
        rect->SetAnchoredPosition({x, y});
      else
        t->SetLocalPosition({x, y, 0});
      cell->SetName(Format("{0}_{1}", row, col));
      auto* node = cell->AddComponent<SurvivalTrainingNode>();
      // The grid has to be attached first: InitNodeInfo takes the target panels from it. The cell
      // must also have its place by now, because its images leave it there.
      node->AttachMapGrid(this, row, col);
      node->InitNodeInfo();
      // The push order makes the position in m_nodes equal to row * size + col, which GetNeighbour
      // and NodeAt count on.
      m_nodes.emplace_back(node);
      out.push_back(node);
    }
  }
  SortImageOrder();
  return out;
}

// Orders the images by height on the board. Cells are visited from the lowest up and each one
// moves its images to the front of the sibling list, so the highest cell, visited last, ends at
// the very bottom layer and lower cells lie over it.
void SurvivalTrainingGrid::SortImageOrder() {
  YARV_HOTFIX_VOID("SurvivalTrainingGrid.SortImageOrder", this);
  std::vector<SurvivalTrainingNode*> order;
  for (const auto& n : m_nodes)
    if (n) order.push_back(n.get());
  std::stable_sort(order.begin(), order.end(), [](SurvivalTrainingNode* a, SurvivalTrainingNode* b) {
    return a->GetTransform()->LocalPosition().y < b->GetTransform()->LocalPosition().y;
  });
  for (SurvivalTrainingNode* n : order) n->SetImagesToLowestLayer();
}

// The up to four cells sharing an edge, without diagonals, in ascending index order. With size 5,
// cell (1, 1) gives 1, 5, 7 and 11. Row and column are tested before the index is formed;
// otherwise the right neighbour of (1, 4) would come out as 10, which is cell (2, 0).
std::vector<SurvivalTrainingNode*> SurvivalTrainingGrid::GetNeighbour(int32_t row, int32_t col) const {
  YARV_HOTFIX("SurvivalTrainingGrid.GetNeighbour", this, row, col);
  std::array<int32_t, 4> indexes{};
  size_t count = 0;
  const int32_t around[4][2] = {{row, col + 1}, {row, col - 1}, {row + 1, col}, {row - 1, col}};
  for (const auto& [r, c] : around)
    if (r >= 0 && r < size && c >= 0 && c < size) indexes[count++] = r * size + c;
  std::sort(indexes.begin(), indexes.begin() + static_cast<std::ptrdiff_t>(count));
  std::vector<SurvivalTrainingNode*> out;
  out.reserve(count);
  for (size_t k = 0; k < count; ++k)
    if (SurvivalTrainingNode* n = NodeAt(indexes[k])) out.push_back(n);
  return out;
}

// Whether open cells lead from the start to the target. The start must be open, but the target
// need not be: a closed cell beside a reachable open one counts as connected, which is what lets
// the player step onto it. Asked about the start itself, the answer is whether it is open.
bool SurvivalTrainingGrid::IsTwoPointConnected(SurvivalTrainingNode* startPoint_mustOpened,
                                               SurvivalTrainingNode* targetPoint) {
  YARV_HOTFIX("SurvivalTrainingGrid.IsTwoPointConnected", this, startPoint_mustOpened, targetPoint);
  if (!startPoint_mustOpened || !targetPoint) return false;
  CachePoint.clear();
  if (startPoint_mustOpened == targetPoint) return targetPoint->ShowModel() == Flag::Open;
  return CheckNeighbourConnected(startPoint_mustOpened, targetPoint);
}

// Depth-first walk. CachePoint holds the cells visited in this query and must be emptied before
// each new one; without it two adjacent open cells would call each other forever.
bool SurvivalTrainingGrid::CheckNeighbourConnected(SurvivalTrainingNode* p, SurvivalTrainingNode* target) {
  YARV_HOTFIX("SurvivalTrainingGrid.CheckNeighbourConnected", this, p, target);
  if (!p) return false;
  for (const auto& seen : CachePoint)
    if (seen.get() == p) return false;
  CachePoint.emplace_back(p);
  if (p->ShowModel() != Flag::Open) return false;
  for (SurvivalTrainingNode* n : GetNeighbour(p->Row(), p->Col())) {
    // Compared before the recursion, since the recursive call rejects a cell that is not open and
    // a closed target would never be found.
    if (n == target) return true;
    if (CheckNeighbourConnected(n, target)) return true;
  }
  return false;
}

// Puts all cells back under full fog but keeps the objects and their loaded sprites, so the next
// records can be drawn without building the board again.
void SurvivalTrainingGrid::ClearNodesData() {
  YARV_HOTFIX_VOID("SurvivalTrainingGrid.ClearNodesData", this);
  for (const auto& n : m_nodes)
    if (n) n->Clear();
}

SurvivalTrainingNode* SurvivalTrainingGrid::NodeAt(int32_t index) const {
  YARV_HOTFIX("SurvivalTrainingGrid.NodeAt", this, index);
  if (index < 0 || index >= static_cast<int32_t>(m_nodes.size())) return nullptr;
  return m_nodes[static_cast<size_t>(index)].get();
}

// --------------------------------------------------------------------------------------- cell

void SurvivalTrainingNode::AttachMapGrid(SurvivalTrainingGrid* grid, int32_t row, int32_t col) {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.AttachMapGrid", this, grid, row, col);
  mapGrid = engine::Ref<SurvivalTrainingGrid>(grid);
  m_ParentUiHelper = grid ? grid->m_ParentUiHelper : nullptr;
  m_row = row;
  m_col = col;
}

void SurvivalTrainingNode::InitNodeInfo() {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.InitNodeInfo", this);
  m_showModel = NodeShowFlag::Hide;
  m_clickModel = NodeConnectFlag::NoConnected;
  // Cells sit half a width and half a height apart, so their rectangles overlap. Testing the
  // image's alpha lets a tap go to the diamond that is drawn there, not to a neighbour's
  // transparent corner.
  if (Object()->GetComponent<engine::Image>()) engine::ImageHitTest::Set(Object(), kHitAlphaThreshold);
  // A child missing from the template gives an empty reference, which the drawing helpers accept
  // and skip.
  auto find = [this](std::string_view path) {
    engine::Transform* t = GetTransform()->Find(path);
    return engine::Ref<engine::Image>(t ? t->Object()->GetComponent<engine::Image>() : nullptr);
  };
  mMaskIcon = find("MaskIcon");
  mMiddleGround = find("MiddleGround");
  mEventBase = find("iconDizuo");
  mEventIcon = find("iconDizuo/icon");
  mGorunIcon = find("GorunIcon");
  mTitleBg = find("GorunIcon/titlebg");
  mShowTitleIcon = find("GorunIcon/ShowTitleIcon");
  mBlockFlag = find("BlockFlag");
  SurvivalTrainingGrid* grid = mapGrid.get();
  if (!grid) return;
  // Must come after all the lookups: the paths are relative to the cell, and "iconDizuo/icon"
  // could not be found once its base had moved. From here on these images are no longer children
  // of the cell, so they are shown, hidden and destroyed separately from it. Without a panel they
  // stay under the cell.
  for (const auto* image : {&mMaskIcon, &mBlockFlag})
    if (engine::Transform* t = Of(*image); t && grid->maskPanle) t->SetParent(grid->maskPanle.get(), true);
  for (const auto* image : {&mMiddleGround, &mEventBase, &mGorunIcon})
    if (engine::Transform* t = Of(*image); t && grid->middlePanle) t->SetParent(grid->middlePanle.get(), true);
}

// Each image goes to the front of the list in turn, so the last one ends lowest: the ground, then
// the event base, then the monster icon on top.
void SurvivalTrainingNode::SetImagesToLowestLayer() {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.SetImagesToLowestLayer", this);
  for (const auto* image : {&mGorunIcon, &mEventBase, &mMiddleGround})
    if (engine::Transform* t = Of(*image)) t->SetAsFirstSibling();
}

void SurvivalTrainingNode::Clear() {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.Clear", this);
  m_showModel = NodeShowFlag::Hide;
  ShowByState();
}

std::vector<SurvivalTrainingNode*> SurvivalTrainingNode::Neighbours() const {
  SurvivalTrainingGrid* grid = mapGrid.get();
  return grid ? grid->GetNeighbour(m_row, m_col) : std::vector<SurvivalTrainingNode*>{};
}

// Walks the board anew on every call, so the answer follows the cells' current states. False
// without a grid or a start cell.
bool SurvivalTrainingNode::ConnectedToStart(SurvivalTrainingNode* node) {
  SurvivalTrainingGrid* grid = mapGrid.get();
  return grid && grid->IsTwoPointConnected(grid->StartPointOfFloor.get(), node);
}

// The order of the steps matters. SetEventShowInfo reads the state that SetShowState settles, and
// SetGorunShowInfo comes after it because a fight cell turns the event icon off again and the base
// on. The neighbours are told last, as they ask for both the new state and the fight flag.
void SurvivalTrainingNode::UpdateNodeInfo(const pb::S_MapGridInfo& info) {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.UpdateNodeInfo", this, info.id());
  engine::Transform* obj = GetTransform();
  SetMiddleGround(obj, info);
  SetShowState(obj, info);
  SetEventShowInfo(obj, info);
  SetGorunShowInfo(obj, info);
  // The earlier handler is removed first, so a cell redrawn many times still answers a tap once.
  // The record id passed along comes back as the index in OnClickEvent.
  UIComponents::SetClickAfterClearClick(obj, UIComponents::ClickCall::Bind<&SurvivalTrainingNode::OnClickEvent>(this),
                                        Value(info.id()));
  // Makes the result independent of the order in which records arrive: a cell drawn before its
  // neighbour was opened becomes reachable now.
  for (SurvivalTrainingNode* n : Neighbours()) n->OnNotifyByNeighbour(m_showModel);
  ShowByState();
}

// An open neighbour turns a hidden or blocked cell into a reachable one, and the loop below then
// blocks it again if an open, connected fight cell still touches it. That is how a block goes
// away: the finished fight cell is redrawn without its fight flag and notifies its neighbours.
// Open and Show cells keep their state.
void SurvivalTrainingNode::OnNotifyByNeighbour(NodeShowFlag neighbour_Showmodle) {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.OnNotifyByNeighbour", this, neighbour_Showmodle);
  if (m_showModel != NodeShowFlag::Open && neighbour_Showmodle == NodeShowFlag::Open &&
      m_showModel != NodeShowFlag::Show)
    m_showModel = NodeShowFlag::CanMove;
  if (m_showModel == NodeShowFlag::CanMove) {
    for (SurvivalTrainingNode* n : Neighbours())
      if (n->IsFightNode() && n->ShowModel() == NodeShowFlag::Open && ConnectedToStart(n))
        m_showModel = NodeShowFlag::Blocked;
  }
  ShowByState();
}

void SurvivalTrainingNode::ShowByState() {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.ShowByState", this);
  // Set once: hiding the flag and showing it again would disable and enable its image.
  ShowObject(mBlockFlag, m_showModel == NodeShowFlag::Blocked);
  auto fog = [this](const engine::Color& c) {
    ShowObject(mMaskIcon, true);
    if (mMaskIcon) mMaskIcon->SetColor(c);
  };
  // Activating the objects does not reveal images that were disabled for this record, so an open
  // cell without an event still shows no icon.
  auto content = [this](bool on) {
    ShowObject(mMiddleGround, on);
    ShowObject(mEventBase, on);
    ShowObject(mGorunIcon, on);
  };
  switch (m_showModel) {
    case NodeShowFlag::Hide:
      fog(kHideFog);
      content(false);
      break;
    case NodeShowFlag::CanMove:
      fog(kCanMoveFog);
      content(false);
      break;
    case NodeShowFlag::Blocked:
      fog(kBlockedFog);
      content(false);
      break;
    case NodeShowFlag::Open:
    // Open and Show look the same; they differ in what a tap does and in that only Open cells
    // carry a path.
    case NodeShowFlag::Show:
      ShowObject(mMaskIcon, false);
      content(true);
      break;
  }
}

void SurvivalTrainingNode::SetMiddleGround(engine::Transform* obj, const pb::S_MapGridInfo& info) {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.SetMiddleGround", this, obj, info.id());
  if (info.gizmo_type() < 1) {
    Enable(mMiddleGround, false);
    return;
  }
  Enable(mMiddleGround, true);
  const int32_t gizmo = info.gizmo_type();
  // The number is padded to three digits: type 7 gives "object007". It also serves as the key, so
  // the name is built only when the type changes.
  SetSpriteOf(
      m_ParentUiHelper, mMiddleGround, gizmo,
      [gizmo] { return Format("ui/suvivaltraining/middleground/object{0:D3}", gizmo); }, true, m_shownMiddleGround);
}

// The first rule that fits wins: opened, then an event visible from the start, then the
// neighbours. If none fits, the previous state stays, so going back to full fog takes a call to
// Clear.
void SurvivalTrainingNode::SetShowState(engine::Transform* obj, const pb::S_MapGridInfo& info) {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.SetShowState", this, obj, info.id());
  if (info.opened()) {
    m_showModel = NodeShowFlag::Open;
    return;
  }
  if (auto row = GridCache()->GetEventBaseInfoByID(info.event_id()); row && row->defaultVisible == 1) {
    m_showModel = NodeShowFlag::Show;
    return;
  }
  for (SurvivalTrainingNode* n : Neighbours()) {
    if (n->ShowModel() != NodeShowFlag::Open || !ConnectedToStart(n)) continue;
    // One unfinished fight next to the cell outweighs any number of peaceful open neighbours, so
    // it ends the search, while CanMove is provisional and the loop goes on.
    if (n->IsFightNode()) {
      m_showModel = NodeShowFlag::Blocked;
      return;
    }
    m_showModel = NodeShowFlag::CanMove;
  }
}

void SurvivalTrainingNode::SetEventShowInfo(engine::Transform* obj, const pb::S_MapGridInfo& info) {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.SetEventShowInfo", this, obj, info.id());
  // A finished event, no event and an event id without a table row are all treated alike: nothing
  // is drawn.
  auto row = Unfinished(info) ? GridCache()->GetEventBaseInfoByID(info.event_id()) : nullptr;
  if (!row) {
    Enable(mEventBase, false);
    Enable(mEventIcon, false);
    return;
  }
  SetSprite(m_ParentUiHelper, mEventIcon, row->ShowIcon, true, m_shownEventIcon);
  const bool shown = info.opened() || m_showModel == NodeShowFlag::Show;
  Enable(mEventBase, shown);
  Enable(mEventIcon, shown);
  Enable(mMiddleGround, shown);
}

void SurvivalTrainingNode::SetGorunShowInfo(engine::Transform* obj, const pb::S_MapGridInfo& info) {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.SetGorunShowInfo", this, obj, info.id());
  // Cleared before any return, so a cell whose fight is over stops blocking its neighbours on the
  // next redraw.
  m_isFightNode = false;
  Enable(mGorunIcon, false);
  Enable(mShowTitleIcon, false);
  Enable(mTitleBg, false);
  auto row = Unfinished(info) ? GridCache()->GetEventBaseInfoByID(info.event_id()) : nullptr;
  if (!row) return;
  Enable(mGorunIcon, false);
  // A range test: it relies on all dungeon types having values between these two, both included.
  if (row->type < static_cast<int32_t>(STEventType::EE_NORMALDUNGEON) ||
      row->type > static_cast<int32_t>(STEventType::EE_BOSSDUNGEON))
    return;
  const std::string& icon = row->ShowIcon;
  const std::string_view mark = ClientSurvivalTrainingData::SpecailMarkIcon;
  // Only the table's icon name is lowered, so the constant must itself be in lower case. A dungeon
  // with this mark keeps its plain event icon and does not count as a fight cell, so it blocks no
  // neighbour.
  if (icon.size() == mark.size() && std::equal(icon.begin(), icon.end(), mark.begin(), [](unsigned char a, unsigned char b) {
        return std::tolower(a) == b;
      }))
    return;
  m_isFightNode = true;
  // Enabled even if the cell is not open yet: ShowByState keeps the objects of a fogged cell
  // inactive, and the title images lie under the monster icon and vanish with it.
  Enable(mGorunIcon, true);
  Enable(mShowTitleIcon, true);
  Enable(mEventBase, true);
  Enable(mTitleBg, true);
  Enable(mEventIcon, false);
  // The boss icon comes from the dungeon's script, parsed: only for a dungeon the cell does not show.
  const int32_t dungeon = row->dungeonID;
  SetSpriteOf(
      m_ParentUiHelper, mGorunIcon, dungeon, [dungeon] { return GridCache()->GetEventDungeonBossIcon(dungeon); }, false,
      m_shownGorunIcon);
  if (row->ShowTitleIcon.empty())
    Enable(mShowTitleIcon, false);
  else
    SetSprite(m_ParentUiHelper, mShowTitleIcon, row->ShowTitleIcon, false, m_shownTitleIcon);
}

void SurvivalTrainingNode::SetConnectdState(engine::Transform* obj, const pb::S_MapGridInfo& info) {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.SetConnectdState", this, obj, info.id());
  m_clickModel = info.opened() ? NodeConnectFlag::Connected : NodeConnectFlag::NoConnected;
}

void SurvivalTrainingNode::OnClickEvent(engine::SceneObject* obj, Value param) {
  YARV_HOTFIX_VOID("SurvivalTrainingNode.OnClickEvent", this, obj, param);
  const int32_t index = ParseIntArg(param).value_or(-1);
  const pb::S_MapGridInfo* record = GridCache()->GetGridInfoByID(index);
  if (!record) {
    Toast("Invalid!");
    return;
  }
  // Applies to Show cells as well: an event visible from the start in the middle of the fog cannot
  // be entered until open cells lead up to it.
  if (!ConnectedToStart(this)) {
    Toast("no connected start point");
    return;
  }
  auto* manager = SurvivalTrainingManager::Instance();
  switch (m_showModel) {
    case NodeShowFlag::Blocked:
      YarvGame::UI::Message::Instance()->ShowYesAndNo(
          "Notice", UIComponents::GetDescription(kBlockedConfirmText),
          [index](bool yes) {
            if (yes) SurvivalTrainingManager::Instance()->OnMove(index);
          },
          false);
      return;
    case NodeShowFlag::Hide:
      Toast("click gray grid!");
      return;
    // Opening a fogged cell takes a tap of its own; its event is entered by a later tap. A Show
    // cell, whose event the player can already see, does both in one.
    case NodeShowFlag::CanMove:
      manager->OnMove(index);
      return;
    case NodeShowFlag::Show:
      manager->OnMove(index);
      break;
    case NodeShowFlag::Open:
      break;
  }
  // The open request may have changed the cache: read the record again.
  record = GridCache()->GetGridInfoByID(index);
  // A cell with no event, or a completed one, ends here without a message and before the wait
  // popup is shown.
  if (!record || !Unfinished(*record)) return;
  WaitConnectMgr::WaitConnectMgr::ShowPop();
  manager->EnterEvent(index);
  GridCache()->CurPos = index;
}

}  // namespace yarv::SurvivalTraining
