#pragma once
// The survival server's two card flows. Main thread only.
//
// SurTrainingChoiceUI (window "SurTrainingChoiceUI"): a card operation the server announced
// (SurvivalS2CCardOp, handed over by the manager with OnSetShowInfo): the eligible cards in a
// recycling list, up to `cardCnt` chosen in click order ("Choose Max!" past it), the commit
// through the manager (RequirSTCardOpInfo), and after the reply
// (EEventKey_SurvivalTrainRefreshCardOpUI) the effect on the operated cards; the window is then
// read-only and OK closes it. Each announced operation starts a fresh choice. Template children
// under "logicNode": "itemNode" (canvas group) with "list" (the recycling list, its "Viewport"
// and the cell template "Item"), "des", "OKBut" with "Text".
//
// SurTrainingGetCardsUI (window "SurTrainingGetCardsUI"): up to three offered cards in the slots
// "Items/ShowItem1" to "Items/ShowItem3"; one click sends that card back (RequirSTChooseRewardOpInfo)
// and closes the window.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "heroes/Card.h"
#include "net/messages/replies_b.pb.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv {
class LoopVerticalScrollRect;
}

namespace yarv::SurvivalTraining {

class SurTrainingChoiceUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.SurTrainingChoiceUI";
  static constexpr std::string_view kWindowName = "SurTrainingChoiceUI";
  static constexpr std::array<std::string_view, 4> ssrArray = {"N", "R", "SR", "SSR"};
  static constexpr std::array<std::string_view, 4> qualityArray = {"baise", "lanse", "zise", "chengse"};
  static constexpr std::string_view kNothing = "No Cards To Operate";
  static constexpr float kSetItemsDelay = 0.1f;

  // Fills the hand-over slot of the manager (SurvivalTrainingManager::ChoiceSetShowInfo).
  static void InstallHandOver();

  void OpenWindow(Values args) override;
  void CloseWindow() override;

  // A new operation: the battle team checked, the choice and any earlier answer forgotten, the
  // offer built 0.1 s of unscaled time later (SetItems).
  void OnSetShowInfo(int32_t chooseCount, STCardOpType type);
  void SetItems();
  void setCardItem(engine::Transform* cell, int32_t index);
  void OnClickItem(engine::SceneObject* sender, Value param);
  void OnClickOkBtn(engine::SceneObject* sender, Value param);
  void OnRefreshCardOp(Values args);
  void Close(engine::SceneObject* sender, Value param);

  // The instruction text of an operation with `offered` cards.
  [[nodiscard]] static std::string InstructionText(STCardOpType type, size_t offered);
  [[nodiscard]] static std::string GetCardSSRImageName(int32_t q);
  [[nodiscard]] static std::string GetCardQualityDiImageName(int32_t q);
  [[nodiscard]] static std::string GetCardQualityqizhiImageName(int32_t q);

  ClientSurvivalTrainingData::CardList allCards;
  ClientSurvivalTrainingData::CardList chooseCards;
  int32_t max_ChooseCount = 0;
  STCardOpType chooseType = STCardOpType::ECOT_NONE;
  std::optional<gorun::protobuf::SurvivalS2cCardOpInfoRet> m_RefreshData;
  bool isOpEnd = false;

 protected:
  void OnCreate() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void Init();
  // The recycling list on "logicNode/itemNode/list", looked up until it has its content.
  void BuildList();
  [[nodiscard]] bool Chosen(int32_t index) const;

  bool isInit = false;
  bool m_registered = false;
  engine::Ref<engine::Transform> itemNode, cellTemplate, list, viewport, des, okText;
  engine::Ref<LoopVerticalScrollRect> m_list;
  UIHelper m_uiHelper;
  EventCenter::EventHandler m_onRefresh;
};

class SurTrainingGetCardsUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.SurTrainingGetCardsUI";
  static constexpr std::string_view kWindowName = "SurTrainingGetCardsUI";
  static constexpr size_t kSlots = 3;
  // Indexed by the quality itself (1 is "lvdi"), unlike the colour word of the flag.
  static constexpr std::array<std::string_view, 5> qualityBgArray = {
      "ui/suvivaltraining/baidi", "ui/suvivaltraining/lvdi", "ui/suvivaltraining/landi", "ui/suvivaltraining/zidi",
      "ui/suvivaltraining/chengdi"};
  static constexpr std::array<std::string_view, 5> qualityArray = {
      "ui/suvivaltraining/baiguang", "ui/suvivaltraining/lvguang", "ui/suvivaltraining/languang",
      "ui/suvivaltraining/ziguang", "ui/suvivaltraining/chengguang"};

  // Fills the hand-over slot of the manager (SurvivalTrainingManager::GetCardsSetShowList).
  static void InstallHandOver();

  void OpenWindow(Values args) override;
  void CloseWindow() override;

  void SetShowList(const std::vector<gorun::protobuf::S_RewardInfo>& infos, int32_t chooseCount);
  void RefreshShow();
  void ShowItem(engine::Transform* slot, const gorun::protobuf::S_RewardInfo& info);
  void OnClickShowItem(engine::SceneObject* sender, Value param);

  std::vector<engine::Ref<engine::Transform>> lisshowItems;
  std::vector<gorun::protobuf::S_RewardInfo> m_ShowList;
  int32_t ChooseCount = 0;

 protected:
  void OnCreate() override;

 private:
  void Init();
  bool isInit = false;
  UIHelper m_uiHelper;
};

}  // namespace yarv::SurvivalTraining
