#include "ui/widgets/cells/CommonCells.h"

#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(StateImage);
YARV_REGISTER_TEMPLATE_COMPONENT(NewItem);
YARV_REGISTER_TEMPLATE_COMPONENT(NewEquipItem);
YARV_REGISTER_TEMPLATE_COMPONENT(NewGoodsDetails);
YARV_REGISTER_TEMPLATE_COMPONENT(NewCommonRewardItem);
YARV_REGISTER_TEMPLATE_COMPONENT(NewRewardTips);

void StateImage::ChangeState(int32_t index, bool hideWhenNull) {
  YARV_HOTFIX_VOID("StateImage.ChangeState", this, index, hideWhenNull);
  if (!Object()) return;
  auto* image = Object()->GetComponent<engine::Image>();
  if (!image) return;
  std::shared_ptr<engine::Sprite> sprite;
  if (index >= 0 && static_cast<size_t>(index) < sprites.size()) sprite = sprites[static_cast<size_t>(index)];
  image->SetSprite(sprite);
  if (sprite) image->SetEnabled(true);
  else if (hideWhenNull) image->SetEnabled(false);
  if (sprite && setNativeSize) image->SetNativeSize();
}

void NewItem::Init() {
  YARV_HOTFIX_VOID("NewItem.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
}

void NewItem::SetItem(int32_t id, int32_t value, int32_t needValue, ItemCall callBack) {
  YARV_HOTFIX_VOID("NewItem.SetItem", this, id, value, needValue, callBack);
  mId = id;
  mValue = value;
  mNeedValue = needValue;
  mCallBack = std::move(callBack);
  engine::Transform* self = Object() ? Object()->GetTransform() : nullptr;
  if (!self) return;
  engine::Transform* icon = self->Find("Icon");
  if (!icon) return;
  if (id == -1) m_uiHelper.SetImageByName(icon, "ui/Common/+");
  else m_uiHelper.SetImageByID(icon, id, false);
  UIComponents::SetItemPushInfo(icon, id, value, &m_uiHelper);
}

void NewEquipItem::Init() {
  YARV_HOTFIX_VOID("NewEquipItem.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
}

void NewEquipItem::SetEquipItem(const Card::EquipInfo& info) {
  YARV_HOTFIX_VOID("NewEquipItem.SetEquipItem", this, &info);
  mInfo = info;
}

void NewGoodsDetails::Init() {
  YARV_HOTFIX_VOID("NewGoodsDetails.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
}

void NewGoodsDetails::SetGoodsInfo(int32_t goodsId) {
  YARV_HOTFIX_VOID("NewGoodsDetails.SetGoodsInfo", this, goodsId);
  mGoodsId = goodsId;
}

void NewCommonRewardItem::Init() {
  YARV_HOTFIX_VOID("NewCommonRewardItem.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
}

void NewCommonRewardItem::Fill(Mode mode, const Reward& reward, bool first, const std::string& qualityType,
                               float scale, const RewardCall& callback) {
  YARV_HOTFIX_VOID("NewCommonRewardItem.Fill", this, static_cast<int32_t>(mode), &reward, first, qualityType, scale);
  mMode = mode;
  mReward = reward;
  mFirst = first;
  mQualityType = qualityType;
  mScale = scale;
  engine::Transform* self = Object() ? Object()->GetTransform() : nullptr;
  if (!self) return;
  if (!reward.IsTypeValid()) {
    Object()->SetActive(false);
    return;
  }
  self->SetLocalScale({scale, scale, scale});
  if (callback) callback(self, reward);
}

void NewCommonRewardItem::SetCommonRewardItem(engine::Transform* _canvas, const Reward& _reward, bool _first,
                                              const std::string& _qualityType, float _scale, RewardCall _callback,
                                              bool showCount) {
  YARV_HOTFIX_VOID("NewCommonRewardItem.SetCommonRewardItem", this, _canvas, &_reward, _first, _qualityType, _scale,
                   _callback, showCount);
  mShowCount = showCount;
  Fill(Mode::Reward, _reward, _first, _qualityType, _scale, _callback);
}

void NewCommonRewardItem::SetCommonRewardItemWithoutEffect(engine::Transform* _canvas, const Reward& _reward,
                                                           bool _first, const std::string& _qualityType, float _scale,
                                                           RewardCall _callback) {
  YARV_HOTFIX_VOID("NewCommonRewardItem.SetCommonRewardItemWithoutEffect", this, _canvas, &_reward, _first,
                   _qualityType, _scale, _callback);
  mShowCount = true;
  Fill(Mode::RewardWithoutEffect, _reward, _first, _qualityType, _scale, _callback);
}

void NewCommonRewardItem::SetCommonCostItem(engine::Transform* _canvas, const Reward& _reward, bool _first,
                                            const std::string& _qualityType, float _scale, RewardCall _callback,
                                            bool showCount) {
  YARV_HOTFIX_VOID("NewCommonRewardItem.SetCommonCostItem", this, _canvas, &_reward, _first, _qualityType, _scale,
                   _callback, showCount);
  mShowCount = showCount;
  Fill(Mode::Cost, _reward, _first, _qualityType, _scale, _callback);
}

void NewCommonRewardItem::SetCommonShowItem(engine::Transform* canvas, const Reward& reward, bool first,
                                            const std::string& qualityType, float scale, RewardCall callBack,
                                            bool isNeedCheckInBag, int32_t subItemNum) {
  YARV_HOTFIX_VOID("NewCommonRewardItem.SetCommonShowItem", this, canvas, &reward, first, qualityType, scale,
                   callBack, isNeedCheckInBag, subItemNum);
  mIsNeedCheckInBag = isNeedCheckInBag;
  mSubItemNum = subItemNum;
  mShowCount = true;
  Fill(Mode::Show, reward, first, qualityType, scale, callBack);
}

void NewRewardTips::Init() {
  YARV_HOTFIX_VOID("NewRewardTips.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
}

void NewRewardTips::SetTipsRewardData(const std::vector<Reward>& rewards) {
  YARV_HOTFIX_VOID("NewRewardTips.SetTipsRewardData", this, rewards);
  mRewards.insert(mRewards.end(), rewards.begin(), rewards.end());
}

}  // namespace yarv
