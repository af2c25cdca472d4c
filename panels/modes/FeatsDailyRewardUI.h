#pragma once
// The daily feats reward window (window "FeatsDailyRewardUI"): the icon, name and tier effect of
// one feats group (the `feats` rows sharing one ID) and its daily reward in one reward cell, with
// a claim button. Opened by name with the group id as args[1] (-1 shows group 10). The claim
// closes the window and then sends CS_GetFeatsDailyReward; the feats service answers, and the
// window does not wait for it. The backdrop and the close button only close. The window handles
// no bus key. Main thread only.
//
// The rows are read once, when the window is created, in the table's order. The reward is the
// last non-empty `DailyRewards` text of the group ("type,value", further numbers ignored); a
// text of fewer than two numbers shows no reward (logged with the group). The tier effect is
// child group / 2 (0 to 4) of the effect node; effects shown by an earlier opening stay shown.
//
// Template children: "bg"; "logicNode" with "x", "Icon/di", "Icon/Text", "Icon/effect" (one
// child per tier), "Des/des", "Reward/get" and "Reward/Scroll View/Viewport/Content" holding the
// reward cell template "CommonRewardItem" (its icon takes the item tip press).

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "session/Reward.h"
#include "tables/RunnerTables.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

class FeatsDailyRewardUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "FeatsDailyRewardUI";
  static constexpr std::string_view kWindowName = "FeatsDailyRewardUI";
  // The group a -1 stands for.
  static constexpr int32_t kDefaultGroup = 10;
  static constexpr int32_t kTierCount = 5;

  using Row = std::shared_ptr<DataBase::Feats_LocalDataTable>;

  // The base's, then mGroupID from args[1] (read as an integer), then Show. Without a readable
  // args[1] the window is left as it was (logged).
  void OpenWindow(Values args) override;
  // The base's, then the window's images are released.
  void CloseWindow() override;

  // Fills the window for mGroupID.
  void Show();
  // The group's reward cell (none shown when the group has no usable DailyRewards text).
  void InsReward();
  // The reward of a group's rows, in table order: the last non-empty DailyRewards text, its
  // first two numbers as type and value; none when there is no such text or it gives fewer
  // than two numbers.
  [[nodiscard]] static std::optional<Reward> DailyRewardOf(const std::vector<Row>& rows, int32_t groupId);
  // The filled cell's callback with its icon's parent: a press on the "Icon" under it opens the
  // item tip of the reward.
  void onSetItemFinish(engine::Transform* cell, const Reward& reward);
  void Close(engine::SceneObject* go, Value param);
  void GetReward(engine::SceneObject* go, Value param);

  int32_t mGroupID = 0;
  std::vector<Row> mFeatsList;

  [[nodiscard]] engine::Transform* Effect() const { return mEffect.get(); }
  [[nodiscard]] engine::Transform* RewardContent() const { return mRewardCoontnet.get(); }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void Build();

  bool m_built = false;
  engine::Ref<engine::Transform> mBGClose;
  engine::Ref<engine::Transform> mClose;
  engine::Ref<engine::Transform> mIcon;
  engine::Ref<engine::Transform> mName;
  engine::Ref<engine::Transform> mName_;
  engine::Ref<engine::Transform> mRewardCoontnet;
  engine::Ref<engine::Transform> mRewardItem;
  engine::Ref<engine::Transform> mGet;
  engine::Ref<engine::Transform> mEffect;
  UIHelper m_uiHelper;
};

}  // namespace yarv
