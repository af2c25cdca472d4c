#pragma once
// The floor board of the survival main window: the grid component SurvivalTrainingGrid lays the
// 6 x 6 cells out as a diamond, keeps their drawing order and answers which cells the floor's
// start cell reaches; the cell component SurvivalTrainingNode draws one cell in one of five
// display states from its record in the survival cache and routes a click to the
// survival-training manager (an open request, an enter-event request, or a toast or box).
//
// Cell index and coordinates: a cell with column x and row y (0 .. 5) has the index x + 6y.
// Grid rows and columns name cells the same way: element i of Nodelist has Row i div 6 and Col
// i mod 6.
//
// Display states decide only from the cells' ShowModel values, never the cache's records; the
// board changes only when the window refreshes a cell after the server's answer reached the
// cache. Main thread only. Cell images are moved out of their cells into the grid's layer panels
// at set-up; CreateGridMap empties those panels again before it builds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "net/messages/replies_b.pb.h"

namespace yarv {

class UIHelper;

namespace SurvivalTraining {

class SurvivalTrainingNode;

// Coordinates and index of a cell (see the header comment).
struct STCellMath {
  // x + 6y of the two coordinates truncated toward zero.
  [[nodiscard]] static int32_t GetIndexByCellPos(engine::Vec2 pos);
  // (index mod 6, index div 6), both truncating toward zero: -1 gives (-1, 0).
  [[nodiscard]] static engine::Vec2 GetPosByCellIndex(int32_t index);
  [[nodiscard]] static bool CheckIndexPosXValid(int32_t posX);
  [[nodiscard]] static bool CheckIndexPosYValid(int32_t posY);
  // The cache holds an opened record for the cell at `pos`.
  [[nodiscard]] static bool CheckGridValid(engine::Vec2 pos);
};

class SurvivalTrainingGrid : public engine::Cloneable<SurvivalTrainingGrid> {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTrainingGrid";

  int32_t size = 6;
  engine::Ref<engine::RectTransform> nodeTempelete;  // not a child of the grid's own object
  engine::Ref<engine::Transform> middlePanle;
  engine::Ref<engine::Transform> eventPanle;
  engine::Ref<engine::Transform> gorunPanle;
  engine::Ref<engine::Transform> maskPanle;
  // The window's image loader; the window owns it and outlives the grid's use of it.
  UIHelper* m_ParentUiHelper = nullptr;
  engine::Ref<SurvivalTrainingNode> StartPointOfFloor;
  std::vector<engine::Ref<SurvivalTrainingNode>> CachePoint;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("size", &SurvivalTrainingGrid::size),
                           engine::TemplateField("nodeTempelete", &SurvivalTrainingGrid::nodeTempelete),
                           engine::TemplateField("middlePanle", &SurvivalTrainingGrid::middlePanle),
                           engine::TemplateField("eventPanle", &SurvivalTrainingGrid::eventPanle),
                           engine::TemplateField("gorunPanle", &SurvivalTrainingGrid::gorunPanle),
                           engine::TemplateField("maskPanle", &SurvivalTrainingGrid::maskPanle));
  }

  SurvivalTrainingGrid() = default;
  // A copy has no cells of its own.
  SurvivalTrainingGrid(const SurvivalTrainingGrid& other);

  // Builds size x size cells from the template (the earlier cells and panel contents
  // destroyed) and answers the node list. Without a template nothing is built (logged).
  std::vector<SurvivalTrainingNode*> CreateGridMap();
  // Moves each cell's images to the front of their panels, highest cell (least y) first.
  void SortImageOrder();
  // The cells at (row, col + 1), (row, col - 1), (row + 1, col) and (row - 1, col) that exist,
  // in ascending index.
  [[nodiscard]] std::vector<SurvivalTrainingNode*> GetNeighbour(int32_t row, int32_t col) const;
  // A target counts as connected when it borders an Open cell that a chain of side-adjacent
  // Open cells joins to the start (which must be Open itself); the same cell: whether it is
  // Open. False when either is missing.
  bool IsTwoPointConnected(SurvivalTrainingNode* startPoint_mustOpened, SurvivalTrainingNode* targetPoint);
  bool CheckNeighbourConnected(SurvivalTrainingNode* startPoint_mustOpened, SurvivalTrainingNode* targetPoint);
  // Every cell back to Hide.
  void ClearNodesData();
  [[nodiscard]] const std::vector<engine::Ref<SurvivalTrainingNode>>& Nodelist() const { return m_nodes; }
  // Element `index` of Nodelist, or null outside it.
  [[nodiscard]] SurvivalTrainingNode* NodeAt(int32_t index) const;

 private:
  std::vector<engine::Ref<SurvivalTrainingNode>> m_nodes;
};

class SurvivalTrainingNode : public engine::Cloneable<SurvivalTrainingNode> {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTrainingNode";
  enum class NodeShowFlag : int32_t { Hide = 0, CanMove = 1, Blocked = 2, Open = 3, Show = 4 };
  enum class NodeConnectFlag : int32_t { NoConnected = 0, Connected = 1 };

  static constexpr int32_t kBlockedConfirmText = 514;
  static constexpr float kHitAlphaThreshold = 0.01f;
  // Fog colours by state.
  static constexpr engine::Color kHideFog{0, 0, 0, 1};
  static constexpr engine::Color kCanMoveFog{92.0f / 255, 92.0f / 255, 92.0f / 255, 0.5f};
  static constexpr engine::Color kBlockedFog{21.0f / 255, 3.0f / 255, 3.0f / 255, 1};

  engine::Ref<SurvivalTrainingGrid> mapGrid;
  UIHelper* m_ParentUiHelper = nullptr;  // the grid's
  engine::Ref<engine::Image> mMaskIcon, mMiddleGround, mEventBase, mEventIcon, mGorunIcon, mTitleBg, mShowTitleIcon,
      mBlockFlag;

  // The sprite an image shows, as this cell last set it: a redraw with the same one loads nothing.
  // `key` is the record value its name was made from (a gizmo type, a dungeon id), so that a
  // redraw from the same value neither makes the name again nor loads.
  struct ShownSprite {
    std::string url;
    std::weak_ptr<engine::Sprite> sprite;
    std::optional<int32_t> key;
  };

  SurvivalTrainingNode() = default;
  SurvivalTrainingNode(const SurvivalTrainingNode& other) : Cloneable(other) {}

  [[nodiscard]] NodeShowFlag ShowModel() const { return m_showModel; }
  void SetShowModel(NodeShowFlag flag) { m_showModel = flag; }
  [[nodiscard]] NodeConnectFlag ClickModel() const { return m_clickModel; }
  [[nodiscard]] bool IsFightNode() const { return m_isFightNode; }
  [[nodiscard]] int32_t Row() const { return m_row; }
  [[nodiscard]] int32_t Col() const { return m_col; }
  [[nodiscard]] int32_t Index() const { return m_row * 6 + m_col; }

  void AttachMapGrid(SurvivalTrainingGrid* grid, int32_t row, int32_t col);
  void InitNodeInfo();
  void SetImagesToLowestLayer();
  void Clear();
  // Draws the cell from `info` (its own record), tells its neighbours and binds its click.
  void UpdateNodeInfo(const gorun::protobuf::S_MapGridInfo& info);
  void OnNotifyByNeighbour(NodeShowFlag neighbour_Showmodle);
  void ShowByState();
  void SetMiddleGround(engine::Transform* obj, const gorun::protobuf::S_MapGridInfo& info);
  void SetShowState(engine::Transform* obj, const gorun::protobuf::S_MapGridInfo& info);
  void SetEventShowInfo(engine::Transform* obj, const gorun::protobuf::S_MapGridInfo& info);
  void SetGorunShowInfo(engine::Transform* obj, const gorun::protobuf::S_MapGridInfo& info);
  void SetConnectdState(engine::Transform* obj, const gorun::protobuf::S_MapGridInfo& info);
  // The cell's click; `param` is the cell index.
  void OnClickEvent(engine::SceneObject* obj, Value param);

 private:
  std::vector<SurvivalTrainingNode*> Neighbours() const;
  bool ConnectedToStart(SurvivalTrainingNode* node);

  NodeShowFlag m_showModel = NodeShowFlag::Hide;
  NodeConnectFlag m_clickModel = NodeConnectFlag::NoConnected;
  bool m_isFightNode = false;
  int32_t m_row = 0, m_col = 0;
  ShownSprite m_shownMiddleGround, m_shownEventIcon, m_shownGorunIcon, m_shownTitleIcon;
};

}  // namespace SurvivalTraining
}  // namespace yarv
