#pragma once
// The survival main window "SurvivalTrainingMainUI": the current floor as a board of 6 x 6 cells
// (SurvivalTrainingGrid), the run's score, willpower and attempts, its buffs, the six equipment
// slots, the survival team's heroes that carry out-of-battle states, and the bag, item, team,
// rules, ranking, task and reset buttons. It reads everything from the survival cache and the
// player record and never talks to a server: cells send their clicks to the manager, and the
// window redraws cells on the cache's keys (a confirmed move, a changed cell, a new floor).
//
// Set-up runs once, at the first opening (the children's components are attached after the
// window's own). The map drag (STFullScreenDrag on "mapBg") announces its drags; map clicks are
// ignored meanwhile.
//
// The path search (CalculateSTAutoMoveNodes, an A* over opened cells with side steps) and the
// token walk (OnMoveReal) are here too. A walk started while another runs replaces it: the
// running step is stopped, the queue emptied and refilled; an empty queue is never read.
//
// Destroyed while the survival link is logged in, the window asks the manager to leave the run;
// without a live run (after an exit, at shutdown) it asks nothing. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Value.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv {
class Card;

namespace YarvGame::UI {
class STFullScreenDrag;
}

namespace SurvivalTraining {

class SurvivalTrainingGrid;
class SurvivalTrainingNode;

// One entry of the path search.
struct MoveStruct {
  int32_t pGridIndex = -1;  // the cell it was reached from; -1 for the start
  int32_t myIndex = 0;
  int32_t gridG = 0;
  int32_t gridH = 0;
  [[nodiscard]] int32_t GetFValue() const { return gridG + gridH; }
};

// The open and closed lists of the path search: entries keyed by cell index, enumerated in slot
// order; an added entry takes the slot freed last, else a new slot after all others.
class MoveSlotTable {
 public:
  void Clear();
  [[nodiscard]] bool ContainsKey(int32_t key) const { return m_slotOf.count(key) != 0; }
  // Null when absent.
  [[nodiscard]] const MoveStruct* Find(int32_t key) const;
  void Add(int32_t key, const MoveStruct& entry);
  void Remove(int32_t key);
  [[nodiscard]] bool Empty() const { return m_slotOf.empty(); }
  // The live entries in slot order.
  [[nodiscard]] std::vector<MoveStruct> InSlotOrder() const;

 private:
  std::vector<std::optional<MoveStruct>> m_slots;
  std::vector<size_t> m_free;  // freed slots, last freed at the back
  std::unordered_map<int32_t, size_t> m_slotOf;
};

class SurvivalTrainingMainUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTrainingMainUI";
  static constexpr std::string_view kWindowName = "SurvivalTrainingMainUI";
  static constexpr int32_t MaxOutBounds = 2;    // __MAXOUTBOUNDS
  static constexpr float CellSizeX = 120;       // __CELLSIZEX
  static constexpr float CellSizeY = 120;       // __CELLSIZEY
  static constexpr engine::Vec2 MapBgOffset{0, -30};
  static constexpr engine::Vec2 BoundsOffset{233, 225};
  static constexpr float BaseScreenWidth = 1334;
  static constexpr float BaseScreenHeight = 750;
  static constexpr int32_t kTitleKind = 6;
  static constexpr int32_t kRulesId = 24;
  static constexpr int32_t kSearchBudget = 100000;
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kMapTweenSeconds = 0.2f;
  static constexpr float kShowEffectDelay = 0.3f;
  static constexpr float kResourceHiddenX = 216;
  static constexpr float kLowWillpower = 10;

  // Fills the manager's hand-over for the window it opens (MoveToFirstNode); the folder does it
  // when it loads.
  static void InstallHandOver();

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void Refresh() override;

  // --- drawing ---
  void RefreshShow();
  void RefreshScore();
  void RefreshWill();
  void SetBGImage();
  void CheckBGMove();
  void SetBuffShow();
  void OnRefreshOutBattleState();
  void SetOutBattleStateNode(engine::Transform* entry, const std::shared_ptr<Card>& card);
  void RefreshEquipInfo(Values values = {});
  void RefreshBuffsInfo(Values values = {});
  void OnRefreshMapGridInfo();

  // --- floor and map ---
  void OnEnterNextFloor(Values values = {});
  void MoveToNode(SurvivalTrainingNode* node);
  void MoveToFirstNode();
  // The cell of `id`, or null outside the board.
  [[nodiscard]] SurvivalTrainingNode* GetNode(int32_t id) const;
  [[nodiscard]] SurvivalTrainingNode* GetLastClickNode() const;
  void OnShowEffect();

  // --- bus handlers ---
  void OnMoveSuc(Values values);
  void OnReceiveSelectEvent(Values values);
  void OnRefreshOneGrid(Values values);
  void onCloseCommonTitle(Values values);
  void OnSetTeam(Values values);
  void OnSetBgMovingState(Values values);
  void onPlayerDataGot(Values values);
  void onGetRankDataResult(Values values);

  // --- buttons ---
  void OnClickResourceShow(engine::SceneObject* go, Value param);
  void OnClickBattleTeamShow(engine::SceneObject* go, Value param);
  void OnClickReset(engine::SceneObject* go, Value param);
  void OnClickRules(engine::SceneObject* go, Value param);
  void OnClickRank(engine::SceneObject* go, Value param);
  void OnClickRankPrevious(engine::SceneObject* go, Value param);
  void OnClickRankRward(engine::SceneObject* go, Value param);
  void OnClickItem(engine::SceneObject* go, Value param);
  void OnClickTeams(engine::SceneObject* go, Value param);
  void OnClickEquip(engine::SceneObject* go, Value param);
  void OnClickEvent(engine::SceneObject* go, Value param);

  // --- path search and walk ---
  void OnMoveReal(int32_t grid_id);
  // The path as a stack: the back is its top, so popping yields the start cell first.
  std::vector<int32_t> CalculateSTAutoMoveNodes(int32_t bgIndex, int32_t edIndex);
  [[nodiscard]] MoveStruct MakeMSByIndexs(int32_t preindex, int32_t desIndex, int32_t parentG, int32_t index) const;
  [[nodiscard]] static int32_t GetGValue(int32_t parentG) { return parentG + 10; }
  [[nodiscard]] static int32_t GetHValue(int32_t desIndex, int32_t index);
  // The entry of least F in slot order, the last of equal ones; none when the open list is empty.
  [[nodiscard]] std::optional<MoveStruct> GetMSWithMinFValue() const;
  void AutoMove(Value userdata);
  [[nodiscard]] engine::Vec3 GetRealPosByVector2(engine::Vec2 cell) const;

  // --- state ---
  [[nodiscard]] SurvivalTrainingGrid* nodesGrid() const { return m_grid.get(); }
  [[nodiscard]] YarvGame::UI::STFullScreenDrag* mapScreenDrag() const { return m_drag.get(); }
  [[nodiscard]] engine::Transform* Widget(std::string_view path) const;
  [[nodiscard]] const std::deque<int32_t>& WaitToMove() const { return m_waitToMove; }
  [[nodiscard]] const MoveSlotTable& GridClose() const { return _gridClose; }

  bool isInit = false;
  bool isDisable = false;
  bool isWaitToShowEfc = false;
  bool isMoving = false;
  bool isShowRS = true;
  int32_t curShowFloor = 0;
  engine::Vec2 m_ChangePos;
  engine::Vec2 m_CurPos;
  engine::Vec2 m_DecPos;
  std::vector<engine::Vec2> m_lisAddPos;
  UIHelper m_uiHelper;

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  void SetUp();
  void Bind(std::string_view path, void (SurvivalTrainingMainUI::*)(engine::SceneObject*, Value));
  void OpenPanel(const std::string& name, std::vector<Value> args);
  void ShowTaskRedDot();
  void TweenMap(engine::Vec3 to, bool clampAfter);
  // Tweens a map layer to `to` over 0.2 s (null without a layer).
  std::shared_ptr<engine::Tween> MoveLayer(engine::Transform* layer, engine::Vec2 to, float seconds);
  // The token onto its cell at once.
  void PlaceToken();
  // The timed callback's identity (OnShowEffect) for register and unregister.
  void ShowEffectLater();

  engine::Ref<engine::Transform> BigMove, MoveBg, MapBg, palResourceShow, textScore, textWill, sliderWill, bloodEffect,
      labAttackTimes, m_palBuffs, buffScorllGrid, buffScrollItem, nextfloorEffect, taskRedDot;
  std::vector<engine::Ref<engine::Transform>> m_lisEquips;
  std::vector<engine::Ref<engine::Transform>> m_lisRoleState;
  engine::Ref<SurvivalTrainingGrid> m_grid;
  engine::Ref<YarvGame::UI::STFullScreenDrag> m_drag;
  MoveSlotTable _gridOpen, _gridClose;
  std::deque<int32_t> m_waitToMove;
  std::shared_ptr<engine::Tween> m_walkTween;
  bool m_effectPending = false;
};

}  // namespace SurvivalTraining
}  // namespace yarv
