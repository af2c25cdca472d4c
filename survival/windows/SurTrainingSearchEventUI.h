#pragma once
// The event window (window "SurTrainingSearchEventUI"): the `events` row of the floor cell just
// entered, laid out by its type: options (one button per "id*label" entry of ChooseInfo, greyed
// when its target's costs cannot be paid, "Leave" when there is none, "change team" just before
// the last one at a card exchange), a battle (the dungeon's monsters, the team power against the
// recommended one, the sweep at 1.4 times it, the supply reward), the shop, or the next floor.
// The server decides everything: the window sends the choice through the manager and shows the
// follow-up row of the select-event reply. Main thread only.
//
// The sweep reports a won battle after a power test made here; the survival server must check it.
//
// Template children: "Mask/Image", "content", "Title", "eventPal" with "ChooseBtn" (child
// "Text") and "Grid/Viewport/Content", "battlePal" with "OKBut", "SweepBtn", "HeroItem" (a
// monster cell: "quality", "quality0", "hero", "subType", "ssr", "lv" with "lv/item"),
// "GorunGrid", "MyRewardScroll/Viewport/Content", "power1/powerGroup/item",
// "powerNeed/powerGroup/item"; "rewardPal" with "getBtn"; "nextfloorPal" with "EnterNextBtn".

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "fight/ActorData.h"
#include "fight/FormationUIData.h"
#include "frame/EventCenter.h"
#include "tables/RunnerTables.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv::SurvivalTraining {

class SurTrainingSearchEventUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.SurTrainingSearchEventUI";
  static constexpr std::string_view kWindowName = "SurTrainingSearchEventUI";
  static constexpr std::string_view kTeamWindow = "SurvivalTrainingTeamUI";
  static constexpr std::string_view kShopWindow = "STShopUI";
  static constexpr std::array<std::string_view, 4> cardSsrArray = {"ui/NewCard/N", "ui/NewCard/R", "ui/NewCard/SR",
                                                                  "ui/NewCard/SSR"};
  static constexpr std::array<std::string_view, 4> cardQualityArray = {"ui/NewCard/baise", "ui/NewCard/lanse",
                                                                      "ui/NewCard/zise", "ui/NewCard/chengse"};
  static constexpr float kSweepFactor = 1.4f;
  static constexpr int32_t kExchangeEventId = 1000;
  static constexpr int32_t kFormationSlots = 8;
  static constexpr int32_t kSupplies = 24;  // AT_Supplies

  // Fills the cache's hand-over slot (ClientSurvivalTrainingData::SearchEventSetData).
  static void InstallHandOver();

  void OpenWindow(Values args) override;
  void CloseWindow() override;

  void SetData(DataBase::events::Row row, int32_t gridID);
  void SetGridID(int32_t gridID) { m_gridID = gridID; }
  void OnRefreshShow();
  void CheckFinish();
  void OnCompleteThisEvent(int32_t eventId);

  // The options of a ChooseInfo text: (target id, label) of each entry of an integer, '*' and a
  // label, in order.
  [[nodiscard]] static std::vector<std::pair<int32_t, std::string>> ParseChooseInfo(const std::string& text);
  // Whether a team of `power` may sweep a battle recommended at `dungeonFC` (single precision).
  [[nodiscard]] static bool CanSweep(int32_t power, int32_t dungeonFC);
  // The team checks the team screen runs before it accepts a team.
  [[nodiscard]] static bool CheckFightTeam(const FormationUIData::CardList& teamCards, const FormationUIData::PosList& teamPos);
  bool CheckExchangeTeamAndOverEventToServer(const FormationUIData::CardList& teamCards, const FormationUIData::PosList& teamPos);

  void OnClickBtn(engine::SceneObject* sender, Value param);
  void OnClickChanllenge(engine::SceneObject* sender, Value param);
  void OnClickGetReward(engine::SceneObject* sender, Value param);
  void OnClickSweep(engine::SceneObject* sender, Value param);
  void ExChangeTeam(engine::SceneObject* sender, Value param);
  void OnReceiveCompleteEvent(Values args);
  void OnReceiveStartBattle(Values args);
  void RefreshUIByChnangeTeam(Values args);
  void RefreshFC(Values args);

  [[nodiscard]] const DataBase::events::Row& EventInfo() const { return m_eventInfo; }
  [[nodiscard]] int32_t GridID() const { return m_gridID; }
  std::vector<engine::Ref<engine::Transform>> m_lisBtns;

 protected:
  void OnCreate() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void Init();
  void ShowEventPal();
  void AddExChangeTeamBtnOnEventPanel();
  void ShowBattlePal();
  void ClearBtnsShow();
  engine::Transform* MakeButton(const std::string& label);
  void DrawPower();

  DataBase::events::Row m_eventInfo;
  int32_t m_gridID = 0;
  bool isInit = false;
  bool m_registered = false;
  engine::Ref<engine::Transform> imgEvent, labContent, labTitle, eventPal, battlePal, rewardPal, nextfloorPal, btnChoose,
      btnParent, btnChallenge, btnGetReward, btnSweep, btnEnterNext, monsterItem, monsterGrid, rewardGrid, rewardViewport;
  engine::Ref<engine::Transform> m_reewardItem;
  UIHelper m_uiHelper;
  EventCenter::EventHandler m_onSelect, m_onStart, m_onTeam, m_onFC;
};

}  // namespace yarv::SurvivalTraining
