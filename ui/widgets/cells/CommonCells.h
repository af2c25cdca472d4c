#pragma once
// The common cells that panels and the widget helper fill: the state image, the item,
// equipment and goods cells, the reward cell, the floating reward toasts and the script-filled
// list cell. Each cell finds its children by path once (Init) and loads its images through its
// own UIHelper; every fill first gives back the images of the previous one, and so does the
// cell's destruction, so a recycled cell holds only what it shows. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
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

  // The image to drive; when unset, the image of the same object at the first change.
  engine::Ref<engine::Image> icon;
  bool needSetNativeSize = false;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("icon", &StateImage::icon),
                           engine::TemplateField("needSetNativeSize", &StateImage::needSetNativeSize),
                           engine::TemplateField("sprites", &StateImage::sprites));
  }

  // Inside the list: the override sprite becomes sprites[index]; a sprite enables the image, an
  // empty entry disables it only when `hideWhenNull`. Outside the list: the override is cleared
  // (the base sprite shows) and the enabled state stays. Then the native size when asked.
  // Nothing without an image.
  void ChangeState(int32_t index, bool hideWhenNull);
};

// The material cell: quality frame (its own image), icon "+", owned/needed "Num1" and single
// amount "Num2". Holding it opens the item tips of its id.
class NewItem : public engine::Cloneable<NewItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewItem";
  // Accepted by SetItem for the scripts' sake; the cell never calls it.
  using ClickCallBack = std::function<void(engine::Transform*, int32_t)>;
  using ItemCall = ClickCallBack;

  // Frames by item quality 0 to 16.
  static const std::vector<std::string> m_qualityList;

  engine::Ref<engine::Image> mQuality;
  engine::Ref<engine::Transform> mNeedAndCurrentNum;
  engine::Ref<engine::Transform> mCurrentNum;
  engine::Ref<engine::Transform> mMainImage;

  NewItem() = default;
  NewItem(const NewItem& other) : Cloneable(other) {}

  void Init() override;
  // Id -1 is an empty slot: "texture/+" in the first frame, both counts hidden, no press tip.
  // Otherwise the frame and icon of the item, card or currency (a missing row leaves the icon),
  // the counts (setNum) and the press tip of (id, value).
  void SetItem(int32_t id, int32_t value, int32_t needValue, ClickCallBack callBack);
  // value -1 looks the owned amount up; needValue -1 shows the single amount "x" value.
  void setNum(int32_t id, int32_t value, int32_t needValue);
  const UIHelper& Helper() const { return m_uiHelper; }

 protected:
  void OnDestroyed() override;

 private:
  UIHelper m_uiHelper;
};

// The equipment cell: quality frame (its own image), icon "+", name "desc", advance badge
// "little" with its level "little/lv", and a star per star under "stars" from "stars/On".
class NewEquipItem : public engine::Cloneable<NewEquipItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewEquipItem";

  static const std::vector<std::string> m_qualityList;
  static const std::vector<std::string> m_littleQualityList;
  static const std::vector<std::string> m_qualityTextItem;

  engine::Ref<engine::Transform> mMainImg;
  engine::Ref<engine::Transform> mName;
  engine::Ref<engine::Image> mQualityImg;
  engine::Ref<engine::Transform> mLittleQualityImg;
  engine::Ref<engine::Transform> mLevel;
  engine::Ref<engine::Transform> mStars;
  engine::Ref<engine::Transform> mStarItem;

  NewEquipItem() = default;
  NewEquipItem(const NewEquipItem& other) : Cloneable(other) {}

  void Init() override;
  // An empty slot (no item) or a quality outside 0 to 16 logs an error and shows nothing new.
  void SetEquipItem(const Card::EquipInfo& info);
  void setStarNum(int32_t num);
  const UIHelper& Helper() const { return m_uiHelper; }

 protected:
  void OnDestroyed() override;

 private:
  UIHelper m_uiHelper;
};

// The goods block of a shop item: icon, name, owned count and description.
class NewGoodsDetails : public engine::Cloneable<NewGoodsDetails, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewGoodsDetails";

  engine::Ref<engine::Transform> goodsIcon;
  engine::Ref<engine::Transform> goodsName;
  engine::Ref<engine::Transform> goodsCount;
  engine::Ref<engine::Transform> details;
  bool isInit = false;

  NewGoodsDetails() = default;
  NewGoodsDetails(const NewGoodsDetails& other) : Cloneable(other) {}

  void Init() override;
  // Not an item id, or no table row: the block keeps its texts.
  void SetGoodsInfo(int32_t goodsId);

 protected:
  void OnDestroyed() override;

 private:
  UIHelper m_uiHelper;
};

// The reward and cost cell: quality frame "Quality", icon "Quality/Mask/Icon", corner badge
// "SubIcon", count "Count", quality effect "Effect", first-clear mark "First", fragment badge
// "ssr", and optionally the card block "card" with its backdrop "heroQuadi".
class NewCommonRewardItem : public engine::Cloneable<NewCommonRewardItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewCommonRewardItem";
  // FinishCommonRewardItem: the parent of the icon ("Quality/Mask") and the reward shown.
  using RewardCall = std::function<void(engine::Transform*, const Reward&)>;
  using FinishCommonRewardItem = RewardCall;

  // By Qualifications 1 to 4.
  static const std::vector<std::string> cardSsrArray;
  static const std::vector<std::string> cardQualityArray;

  bool mIsInit = false;
  engine::Ref<engine::Transform> mBgQuality;
  engine::Ref<engine::Transform> mIcon;
  engine::Ref<engine::Transform> mSubIcon;
  engine::Ref<engine::Transform> mCount;
  engine::Ref<engine::Transform> mEffect;
  engine::Ref<engine::Transform> mFirst;
  engine::Ref<engine::Transform> mSsr;
  engine::Ref<engine::Transform> mheroQualityDi;
  Reward mReward;
  RewardCall OnFinishCallBack;

  NewCommonRewardItem() = default;
  NewCommonRewardItem(const NewCommonRewardItem& other) : Cloneable(other) {}

  void Init() override;
  void SetCommonRewardItem(engine::Transform* _canvas, const Reward& _reward, bool _first,
                           const std::string& _qualityType, float _scale, RewardCall _callback, bool showCount);
  void SetCommonRewardItemWithoutEffect(engine::Transform* _canvas, const Reward& _reward, bool _first,
                                        const std::string& _qualityType, float _scale, RewardCall _callback);
  // Attributes: Setup2 (red when the player cannot pay); items: the owned/needed layout; cards:
  // Setup.
  void SetCommonCostItem(engine::Transform* _canvas, const Reward& _reward, bool _first,
                         const std::string& _qualityType, float _scale, RewardCall _callback, bool showCount);
  // Owned (minus subItemNum, red when short of the value) "/" value; no validity test.
  void SetCommonShowItem(engine::Transform* canvas, const Reward& reward, bool first, const std::string& qualityType,
                         float scale, RewardCall callBack, bool isNeedCheckInBag, int32_t subItemNum);
  // The reward layout. An invalid type hides the cell and calls nothing.
  void Setup(engine::Transform* canvas, const Reward& reward, bool first, const std::string& qualityType, float scale,
             RewardCall callback, bool showEffect, bool showCount);
  void Setup2(engine::Transform* canvas, const Reward& reward, bool first, const std::string& qualityType, float scale,
              RewardCall callback, bool showEffect, bool showCount);
  // Gives back the images of the last fill; before Init it only warns.
  void UnloadResources();
  const UIHelper& Helper() const { return m_uiHelper; }

 protected:
  void OnDestroyed() override;

 private:
  void Layout(engine::Transform* canvas, const Reward& reward, bool first, const std::string& qualityType,
              float scale, RewardCall callback, bool showEffect, bool showCount, bool colourShortage);
  // Sets back what one layout changes and another does not touch.
  void ResetLook();
  void FillCardBlock(const Reward& reward, std::string& frame);
  void FillTail(engine::Transform* canvas, const Reward& reward, bool first, const std::string& qualityType,
                bool loadEffect);
  void Finish(const Reward& reward);

  UIHelper m_uiHelper;
  // The count's look as the template set it, kept at Init.
  engine::Color m_countColor{1, 1, 1, 1};
  engine::Vec2 m_countPosition{0, 0};
  engine::TextAnchor m_countAlignment = engine::TextAnchor::UpperLeft;
};

// The floating reward toasts on the panel "RewardTips": one toast every mWaitTime seconds of
// game time from a queue, each shrinking, rising and fading for mTweenTime; toasts are pooled.
class NewRewardTips : public engine::Cloneable<NewRewardTips, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewRewardTips";

  float mScale = 0.3f;
  float mTweenTime = 2.0f;
  float mWaitTime = 0.3f;
  int32_t mMoveY = 160;
  float mLastPopupTime = 0;
  bool mIsRunning = false;
  engine::Ref<engine::Transform> mItem;
  std::deque<Reward> mItemQueue;
  std::deque<engine::Ref<engine::Transform>> mItems;

  NewRewardTips() = default;
  NewRewardTips(const NewRewardTips& other) : Cloneable(other) {}

  void Init() override;
  // Appends in order, sets mIsRunning and restarts the wait from now.
  void SetTipsRewardData(const std::vector<Reward>& rewards);
  void RunRewardItem();
  void PlayItem(const Reward& reward);
  // The filled toast, or null without a template.
  engine::Transform* SetItemInfo(const Reward& reward);
  engine::Transform* allocItem();
  void releaseItem(engine::Transform* item);
  // Toasts made so far (idle or in flight).
  int32_t ToastCount() const { return m_made; }
  // The cadence step, once a frame while running (polled by the engine, also while the panel
  // is hidden).
  void Tick();

 private:
  int32_t m_made = 0;
  bool m_polling = false;
};

// A recycling-list cell filled by a script: ScrollCellIndex raises msgKey with [cell, index,
// exParam].
class LuaUIItem : public engine::Cloneable<LuaUIItem>, public engine::IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "LuaUIItem";

  EEventKey msgKey = EEventKey::CSE_SpeEquipScrollCellInit;
  std::string exParam = "setInPrefab";

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("msgKey", &LuaUIItem::msgKey),
                           engine::TemplateField("exParam", &LuaUIItem::exParam));
  }

  void OnPointerClick(const engine::PointerEventData& eventData) override;
  virtual void ScrollCellIndex(int32_t _idx);
  // Raises CSE_Static_SpeEquipScrollCellInit_Suit with [trans, _idx].
  static void Static_ScrollCellIndex(engine::Transform* trans, int32_t _idx);
};

}  // namespace yarv
