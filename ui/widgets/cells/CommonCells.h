#pragma once
// The common cells that panels and the widget helper fill: the state image, the item,
// equipment and goods cells, the reward cell and the floating reward pop-up. They hold what
// they were given; their templates' children show it. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Object.h"
#include "heroes/Card.h"
#include "session/Reward.h"
#include "ui/framework/UIHelper.h"
#include "ui/framework/WidgetBases.h"

namespace engine {
class Transform;
}  // namespace engine

namespace yarv {

// An image that shows one sprite of its list at a time.
class StateImage : public engine::Cloneable<StateImage> {
 public:
  static constexpr std::string_view kTypeName = "StateImage";

  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  bool setNativeSize = false;

  // Shows sprite `index` on the object's image (none outside the list): the image is enabled
  // when that sprite exists and disabled when it does not and `hideWhenNull`. Nothing without
  // an image.
  void ChangeState(int32_t index, bool hideWhenNull);
};

// An item cell: quality frame, icon and counts of an id.
class NewItem : public engine::Cloneable<NewItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewItem";
  using ItemCall = std::function<void(engine::Transform*, int32_t)>;

  int32_t mId = -1;
  int32_t mValue = 0;
  int32_t mNeedValue = 0;
  ItemCall mCallBack;

  void Init() override;
  // Stores the id and counts; the child "Icon" shows the id's icon ("ui/Common/+" for -1) and
  // takes the press tip of the id.
  void SetItem(int32_t id, int32_t value, int32_t needValue, ItemCall callBack);

 private:
  UIHelper m_uiHelper;
};

// An equipment cell of a hero's equipment record.
class NewEquipItem : public engine::Cloneable<NewEquipItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewEquipItem";

  Card::EquipInfo mInfo;

  void Init() override;
  void SetEquipItem(const Card::EquipInfo& info);
};

// The goods block of a shop item.
class NewGoodsDetails : public engine::Cloneable<NewGoodsDetails, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewGoodsDetails";

  int32_t mGoodsId = 0;

  void Init() override;
  void SetGoodsInfo(int32_t goodsId);
};

// The reward cell. Each fill stores what it was given (its kind in mMode) and scales the cell;
// an invalid reward type hides it. The callback gets the cell and the reward.
class NewCommonRewardItem : public engine::Cloneable<NewCommonRewardItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewCommonRewardItem";
  using RewardCall = std::function<void(engine::Transform*, const Reward&)>;
  enum class Mode : int32_t { None, Reward, RewardWithoutEffect, Cost, Show };

  Mode mMode = Mode::None;
  Reward mReward;
  bool mFirst = false;
  std::string mQualityType;
  float mScale = 1;
  bool mShowCount = false;
  bool mIsNeedCheckInBag = false;
  int32_t mSubItemNum = 0;

  void Init() override;
  void SetCommonRewardItem(engine::Transform* _canvas, const Reward& _reward, bool _first,
                           const std::string& _qualityType, float _scale, RewardCall _callback, bool showCount);
  void SetCommonRewardItemWithoutEffect(engine::Transform* _canvas, const Reward& _reward, bool _first,
                                        const std::string& _qualityType, float _scale, RewardCall _callback);
  void SetCommonCostItem(engine::Transform* _canvas, const Reward& _reward, bool _first,
                         const std::string& _qualityType, float _scale, RewardCall _callback, bool showCount);
  void SetCommonShowItem(engine::Transform* canvas, const Reward& reward, bool first, const std::string& qualityType,
                         float scale, RewardCall callBack, bool isNeedCheckInBag, int32_t subItemNum);

 private:
  void Fill(Mode mode, const Reward& reward, bool first, const std::string& qualityType, float scale,
            const RewardCall& callback);
};

// The floating reward pop-up: queues rewards and pops them up one after another.
class NewRewardTips : public engine::Cloneable<NewRewardTips, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewRewardTips";

  std::deque<Reward> mRewards;

  void Init() override;
  // Appends the rewards to the queue, in order.
  void SetTipsRewardData(const std::vector<Reward>& rewards);
};

}  // namespace yarv
