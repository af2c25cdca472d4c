/*
 * Fills item, equipment, goods and reward cells from table rows and player data, and shows queued
 * rewards as floating toasts. A cell's Init finds its child transforms once and caches them; its
 * Set methods then release the images of the previous fill, look up the row and set frame, icon
 * and texts through the cell's own m_uiHelper. The toast panel takes rewards off its queue from an
 * engine poll and recycles finished toasts. Init has to run before the Set methods, since they
 * work on the cached children.
 */
#include "ui/widgets/cells/CommonCells.h"

#include <exception>
#include <optional>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/TweenCanvas.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "heroes/Item.h"
#include "tables/ItemTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/components/UIComponentsRows.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(StateImage);
YARV_REGISTER_TEMPLATE_COMPONENT(NewItem);
YARV_REGISTER_TEMPLATE_COMPONENT(NewEquipItem);
YARV_REGISTER_TEMPLATE_COMPONENT(NewGoodsDetails);
YARV_REGISTER_TEMPLATE_COMPONENT(NewCommonRewardItem);
YARV_REGISTER_TEMPLATE_COMPONENT(NewRewardTips);
YARV_REGISTER_TEMPLATE_FIELDS(LuaUIItem);

namespace {

// A transform can be destroyed while a pointer to it is still held, so the helpers below test for
// both null and destroyed.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

void SetShown(engine::Transform* t, bool shown) {
  // SetActive is called only on a real change, so refilling a cell does not toggle children that
  // are already in the wanted state.
  if (Live(t) && t->Object()->ActiveSelf() != shown) t->Object()->SetActive(shown);
}

engine::Text* TextOf(engine::Transform* t) {
  return Live(t) ? t->Object()->GetComponent<engine::Text>() : nullptr;
}

// Seventeen entries by quality 0 to 16, in the bands 0, 1-4, 5-8, 9-12 and 13-16.
std::vector<std::string> Bands(const char* q0, const char* q1, const char* q5, const char* q9, const char* q13) {
  // One entry plus four bands of four gives 17. Quality 6, for example, is index 6 and so falls in
  // the second band, which holds q5.
  std::vector<std::string> out;
  out.reserve(17);
  out.emplace_back(q0);
  for (const char* band : {q1, q5, q9, q13})
    for (int i = 0; i < 4; ++i) out.emplace_back(band);
  return out;
}

// The entry of a quality, or null (logged) outside the list.
const std::string* ByQuality(const std::vector<std::string>& list, int32_t quality, const char* cell) {
  // The result points into the list, so the list must outlive it; the callers pass static tables.
  // With 17 entries, quality 16 is the last one accepted, and 17 is logged as outside 0 to 16.
  if (quality >= 0 && static_cast<size_t>(quality) < list.size()) return &list[static_cast<size_t>(quality)];
  LogUtils::LogError(Format("{0}: quality {1} is outside 0 to {2}; no frame drawn", cell, quality, list.size() - 1));
  return nullptr;
}

// The frame image of a cell: the sprite of `path` (null: the frame is switched off).
void SetFrame(UIHelper& helper, engine::Transform* self, engine::Image* image, const std::string* path) {
  // Only the image component is disabled, not the object: the frame sits on the root of the cell,
  // and hiding that would take the icon and texts with it.
  if (!path) {
    if (image) image->SetEnabled(false);
    return;
  }
  // A reused cell may have had its frame switched off by an earlier fill, so it is enabled again
  // before the new sprite is set.
  if (image && !image->Enabled()) image->SetEnabled(true);
  helper.SetImageByName(self, *path);
}

}  // namespace

// ---- StateImage ----

void StateImage::ChangeState(int32_t index, bool hideWhenNull) {
  YARV_HOTFIX_VOID("StateImage.ChangeState", this, index, hideWhenNull);
  // The image is looked up on first use when icon was not assigned, so the method works without a
  // separate setup call.
  if (!icon && Object()) icon = engine::Ref<engine::Image>(Object()->GetComponent<engine::Image>());
  engine::Image* image = icon.get();
  if (!image) return;
  // Inside the list, a null sprite hides the image only when hideWhenNull is set. An index outside
  // the list clears the override sprite and leaves the enabled state as it was.
  if (index >= 0 && static_cast<size_t>(index) < sprites.size()) {
    const auto& sprite = sprites[static_cast<size_t>(index)];
    if (sprite) image->SetEnabled(true);
    else if (hideWhenNull) image->SetEnabled(false);
    image->SetOverrideSprite(sprite);
  } else {
    image->SetOverrideSprite(nullptr);
  }
  // This has to follow the sprite change, because the native size is that of the sprite now set.
  if (needSetNativeSize) image->SetNativeSize();
}

// ---- NewItem ----

const std::vector<std::string> NewItem::m_qualityList = Bands(
    "texture/yellowframe", "texture/lvkuang", "texture/lankuang", "texture/ziKuang", "texture/chengKuang");

void NewItem::Init() {
  YARV_HOTFIX_VOID("NewItem.Init", this);
  BaseNewComponent::Init();
  // The base Init runs on every call, the lookups only once. A call without an object leaves
  // isInited false, so a later call can still do them.
  if (isInited || !Object()) return;
  isInited = true;
  engine::Transform* self = Object()->GetTransform();
  // The frame image is a component of the cell's own object, while the counters and the icon are
  // children.
  mQuality = engine::Ref<engine::Image>(ComponentExtention::RequireComponent<engine::Image>(Object()));
  mNeedAndCurrentNum = engine::Ref<engine::Transform>(self->Find("Num1"));
  mCurrentNum = engine::Ref<engine::Transform>(self->Find("Num2"));
  mMainImage = engine::Ref<engine::Transform>(self->Find("+"));
}

// Draws the cell for one id. The id -1 stands for an empty slot; otherwise the kind of the id
// decides where quality and icon come from, and setNum writes the counter.
void NewItem::SetItem(int32_t id, int32_t value, int32_t needValue, ClickCallBack callBack) {
  YARV_HOTFIX_VOID("NewItem.SetItem", this, id, value, needValue, callBack);
  (void)callBack;
  // The images of the previous fill are released first, even when the method then returns early,
  // so a cell that is filled repeatedly does not pile them up.
  m_uiHelper.UnloadImages();
  if (!Object()) return;
  engine::Transform* self = Object()->GetTransform();
  engine::Transform* icon = mMainImage.get();
  // An empty slot hides both counters itself, because it returns before setNum and the push info.
  if (id == -1) {
    SetShown(mNeedAndCurrentNum.get(), false);
    SetShown(mCurrentNum.get(), false);
    SetFrame(m_uiHelper, self, mQuality.get(), &m_qualityList[0]);
    if (icon) m_uiHelper.SetImageByName(icon, "texture/+");
    return;
  }
  switch (UIComponents::ClassifyId(id)) {
    case UIComponents::IdKind::Item: {
      // The quality comes from the first stack in the bag. An item the player does not hold keeps
      // 0 and so gets the first frame, while its icon is still drawn from the table.
      int32_t quality = 0;
      if (auto* bag = ClientBagData::Instance()) {
        const auto stacks = bag->GetItemInBagByID(id);
        if (!stacks.empty() && stacks.front()) quality = stacks.front()->Quality();
      }
      SetFrame(m_uiHelper, self, mQuality.get(), ByQuality(m_qualityList, quality, "NewItem"));
      if (auto row = detail::ItemRowOf(id); row && icon) m_uiHelper.SetImageByName(icon, row->IconUrl);
      break;
    }
    case UIComponents::IdKind::Card: {
      auto row = detail::CardRowOf(id);
      auto* cards = ClientCardsData::Instance();
      const bool owned = cards && cards->GetCardByID(id) != nullptr;
      // SubType picks the frame only for a card the player owns; an unowned card gets the frame of
      // quality 0 but keeps its own icon.
      const int32_t quality = owned && row ? row->SubType : 0;
      SetFrame(m_uiHelper, self, mQuality.get(), ByQuality(m_qualityList, quality, "NewItem"));
      if (row && icon) m_uiHelper.SetImageByName(icon, row->CardIcon);
      break;
    }
    case UIComponents::IdKind::Number: {
      // Only the ids 12, 1 and 0 have a picture here. Another number id skips frame and icon but
      // still reaches the counter and the push info below.
      const char* path = id == 12 ? "ui/Currency/medal" : id == 1 ? "ui/Currency/gems" : id == 0 ? "ui/Currency/plusGold" : nullptr;
      if (!path) break;
      SetFrame(m_uiHelper, self, mQuality.get(), &m_qualityList[0]);
      if (icon) m_uiHelper.SetImageByName(icon, path);
      break;
    }
  }
  setNum(id, value, needValue);
  UIComponents::SetItemPushInfo(self, id, value, &m_uiHelper);
}

// Here -1 means not given. Both at -1 hide the counters, a missing needValue shows the single
// counter, such as x5 for value 5, and otherwise the pair shows owned and needed amounts.
void NewItem::setNum(int32_t id, int32_t value, int32_t needValue) {
  YARV_HOTFIX_VOID("NewItem.setNum", this, id, value, needValue);
  engine::Transform* pair = mNeedAndCurrentNum.get();
  engine::Transform* single = mCurrentNum.get();
  if (value == -1 && needValue == -1) {
    SetShown(single, false);
    SetShown(pair, false);
    return;
  }
  if (needValue == -1) {
    SetShown(single, true);
    SetShown(pair, false);
    UIComponents::SetUIText(single, Format("<color=#d2ff33>x{0}</color>", value));
    return;
  }
  SetShown(single, false);
  SetShown(pair, true);
  // A given value is taken as the owned amount. Value 3 with needValue 10 gives a red 3/10, while
  // 10 of 10 is green because the test is strictly less.
  int32_t owned = value;
  bool shortOf = value < needValue;
  // Without a value the amount is looked up in the player's data, by a different rule for cards
  // than for other ids.
  if (value == -1) {
    if (UIComponents::ClassifyId(id) == UIComponents::IdKind::Card) {
      auto* cards = ClientCardsData::Instance();
      // A card counts as 1 when owned and 0 when not, and the colour follows ownership alone, not
      // needValue.
      owned = cards && cards->GetCardByID(id) ? 1 : 0;
      shortOf = owned == 0;
    } else {
      // The lookup is made for items and for the three number ids that SetItem can draw; other ids
      // count as 0 and turn red for a needValue above 0.
      const bool known = UIComponents::ClassifyId(id) == UIComponents::IdKind::Item || id == 12 || id == 1 || id == 0;
      owned = known ? UIComponents::GetPlayerMaterialNum(id, false) : 0;
      shortOf = owned < needValue;
    }
  }
  UIComponents::SetUIText(pair, Format("<color={0}>{1}/{2}</color>", shortOf ? "red" : "green", owned, needValue));
}

void NewItem::OnDestroyed() {
  YARV_HOTFIX_VOID("NewItem.OnDestroyed", this);
  m_uiHelper.UnloadImages();
}

// ---- NewEquipItem ----

const std::vector<std::string> NewEquipItem::m_qualityList = NewItem::m_qualityList;
// SetEquipItem checks the quality against m_qualityTextItem alone and then uses the same index for
// this list and for m_qualityList. The three lists must therefore keep the same length and the
// same bands.
const std::vector<std::string> NewEquipItem::m_littleQualityList = Bands(
    "texture/dayuan0", "texture/dayuanlv", "texture/dayuanlan", "texture/dayuanzi", "texture/yuanBig");
const std::vector<std::string> NewEquipItem::m_qualityTextItem =
    Bands("<color=#FFFFFF>{0}</color>", "<color=#02c530>{0}</color>", "<color=#00a2ff>{0}</color>",
          "<color=#c236e0>{0}</color>", "<color=#ec6f00>{0}</color>");

void NewEquipItem::Init() {
  YARV_HOTFIX_VOID("NewEquipItem.Init", this);
  BaseNewComponent::Init();
  if (isInited || !Object()) return;
  isInited = true;
  engine::Transform* self = Object()->GetTransform();
  mQualityImg = engine::Ref<engine::Image>(ComponentExtention::RequireComponent<engine::Image>(Object()));
  mMainImg = engine::Ref<engine::Transform>(self->Find("+"));
  mName = engine::Ref<engine::Transform>(self->Find("desc"));
  mLittleQualityImg = engine::Ref<engine::Transform>(self->Find("little"));
  // The level text lies below "little", so hiding the quality badge hides the level too.
  mLevel = engine::Ref<engine::Transform>(self->Find("little/lv"));
  mStars = engine::Ref<engine::Transform>(self->Find("stars"));
  // This star is the template that setStarNum copies into its own parent.
  mStarItem = engine::Ref<engine::Transform>(self->Find("stars/On"));
}

void NewEquipItem::SetEquipItem(const Card::EquipInfo& info) {
  YARV_HOTFIX_VOID("NewEquipItem.SetEquipItem", this, &info);
  m_uiHelper.UnloadImages();
  if (!Object()) return;
  // An empty record ends here with the old images already released and the texts untouched.
  if (!info.item) {
    LogUtils::LogError("NewEquipItem: the equipment record holds no item");
    return;
  }
  const Item& item = *info.item;
  const int32_t q = item.Quality();
  // The pointer doubles as the check on q: wherever format is not null below, q is a valid index.
  // Asking once also means that a bad quality is logged once, not for each list.
  const std::string* format = ByQuality(m_qualityTextItem, q, "NewEquipItem");
  // The badge needs both an advance level of at least 1 and a valid quality; the format is null
  // otherwise and must not be dereferenced.
  if (item.AdvanceLevel < 1 || !format) {
    SetShown(mLittleQualityImg.get(), false);
  } else {
    SetShown(mLittleQualityImg.get(), true);
    if (mLittleQualityImg) m_uiHelper.SetImageByName(mLittleQualityImg.get(), m_littleQualityList[static_cast<size_t>(q)]);
    UIComponents::SetUIText(mLevel.get(), Format(*format, item.AdvanceLevel));
  }
  // A bad quality passes null here, which switches the frame off, while name, icon and stars are
  // still filled below.
  SetFrame(m_uiHelper, Object()->GetTransform(), mQualityImg.get(), format ? &m_qualityList[static_cast<size_t>(q)] : nullptr);
  if (auto row = detail::ItemRowOf(item.ID)) {
    // The upgrade level is joined on before colouring, so it takes the quality colour. A row named
    // Sword at level 3 and quality 6 becomes Sword+3 in #00a2ff. With a bad quality the name is
    // shown without a colour tag.
    const std::string name = row->Name + "+" + std::to_string(item.UpgradeLevel);
    UIComponents::SetUIText(mName.get(), format ? Format(*format, name) : name);
    if (mMainImg) m_uiHelper.SetImageByName(mMainImg.get(), row->IconUrl);
  } else {
    LogUtils::LogError(Format("NewEquipItem: no item row {0}", item.ID));
  }
  setStarNum(item.Star);
}

void NewEquipItem::setStarNum(int32_t num) {
  YARV_HOTFIX_VOID("NewEquipItem.setStarNum", this, num);
  engine::Transform* stars = mStars.get();
  engine::Transform* star = mStarItem.get();
  if (!stars || !star) return;
  // The template is switched on while it is copied, so the copies come from an active object, and
  // off again at the end so that it does not show as an extra star.
  SetShown(star, true);
  UIComponents::ClearChildGroupItems(stars);
  // With num at 0 or below the loop does not run, and the cell shows no stars.
  for (int32_t i = 0; i < num; ++i) UIComponents::AddChildGroupItem(stars, star, {}, Value());
  SetShown(star, false);
}

void NewEquipItem::OnDestroyed() {
  YARV_HOTFIX_VOID("NewEquipItem.OnDestroyed", this);
  m_uiHelper.UnloadImages();
}

// ---- NewGoodsDetails ----

void NewGoodsDetails::Init() {
  YARV_HOTFIX_VOID("NewGoodsDetails.Init", this);
  BaseNewComponent::Init();
  if (isInit || !Object()) return;
  isInit = true;
  // isInit is the flag that guards this method; isInited is set along with it.
  isInited = true;
  engine::Transform* self = Object()->GetTransform();
  goodsIcon = engine::Ref<engine::Transform>(self->Find("Panel/Icon/image"));
  goodsName = engine::Ref<engine::Transform>(self->Find("Panel/Name"));
  goodsCount = engine::Ref<engine::Transform>(self->Find("Panel/Have/Count"));
  details = engine::Ref<engine::Transform>(self->Find("Panel/Details"));
}

// Shows icon, name, description and owned count of an item. An id of another kind, or one without
// a table row, returns after the images are released and before any text is written.
void NewGoodsDetails::SetGoodsInfo(int32_t goodsId) {
  YARV_HOTFIX_VOID("NewGoodsDetails.SetGoodsInfo", this, goodsId);
  m_uiHelper.UnloadImages();
  if (UIComponents::ClassifyId(goodsId) != UIComponents::IdKind::Item) return;
  auto row = detail::ItemRowOf(goodsId);
  if (!row) return;
  if (goodsIcon) m_uiHelper.SetImageByName(goodsIcon.get(), row->IconUrl);
  UIComponents::SetUIText(goodsName.get(), row->Name);
  UIComponents::SetUIText(details.get(), row->Description);
  auto* bag = ClientBagData::Instance();
  // Without bag data the count is 0, which the next line shows in red like a real zero.
  const int32_t owned = bag ? bag->GetGoodsCount(goodsId) : 0;
  UIComponents::SetUIText(goodsCount.get(), owned == 0 ? std::string("<color=red>0</color>") : std::to_string(owned));
}

void NewGoodsDetails::OnDestroyed() {
  YARV_HOTFIX_VOID("NewGoodsDetails.OnDestroyed", this);
  m_uiHelper.UnloadImages();
}

// ---- NewCommonRewardItem ----

const std::vector<std::string> NewCommonRewardItem::cardSsrArray = {"ui/NewCard/N", "ui/NewCard/R", "ui/NewCard/SR",
                                                                    "ui/NewCard/SSR"};
// This list runs in step with cardSsrArray: both are indexed by Qualifications minus 1, and the
// range is checked against cardSsrArray only. FillCardBlock appends "qizhi" to the entry to name
// the stripe.
const std::vector<std::string> NewCommonRewardItem::cardQualityArray = {"ui/NewCard/baise", "ui/NewCard/lanse",
                                                                        "ui/NewCard/zise", "ui/NewCard/chengse"};

void NewCommonRewardItem::Init() {
  YARV_HOTFIX_VOID("NewCommonRewardItem.Init", this);
  BaseNewComponent::Init();
  if (mIsInit || !Object()) return;
  mIsInit = true;
  isInited = true;
  engine::Transform* self = Object()->GetTransform();
  auto find = [self](const char* path) { return engine::Ref<engine::Transform>(self->Find(path)); };
  mBgQuality = find("Quality");
  mIcon = find("Quality/Mask/Icon");
  mSubIcon = find("SubIcon");
  mCount = find("Count");
  mEffect = find("Effect");
  mFirst = find("First");
  mSsr = find("ssr");
  mheroQualityDi = find("heroQuadi");
  SetShown(mheroQualityDi.get(), false);
  // Colour, alignment and position of the count are remembered before any fill changes them.
  // ResetLook puts them back, so they must be read only once, which the guard above ensures.
  if (engine::Text* count = TextOf(mCount.get())) {
    m_countColor = count->color;
    m_countAlignment = count->alignment;
  }
  if (auto* rect = mCount ? engine::RectTransform::Of(mCount->Object()) : nullptr) m_countPosition = rect->AnchoredPosition();
}

// Undoes what an earlier fill may have left on a reused cell: the hero backing, a red count, the
// centred and shifted count of SetCommonShowItem, and the hiding of an invalid reward.
void NewCommonRewardItem::ResetLook() {
  SetShown(mheroQualityDi.get(), false);
  if (engine::Text* count = TextOf(mCount.get())) {
    if (!(count->color == m_countColor)) count->SetColor(m_countColor);
    if (count->alignment != m_countAlignment) {
      count->alignment = m_countAlignment;
      // The alignment is a plain field, so the text has to be told that its vertices are out of
      // date.
      count->SetVerticesDirty();
    }
  }
  if (auto* rect = mCount ? engine::RectTransform::Of(mCount->Object()) : nullptr)
    if (!(rect->AnchoredPosition() == m_countPosition)) rect->SetAnchoredPosition(m_countPosition);
  if (Object() && !Object()->ActiveSelf()) Object()->SetActive(true);
}

void NewCommonRewardItem::SetCommonRewardItem(engine::Transform* _canvas, const Reward& _reward, bool _first,
                                              const std::string& _qualityType, float _scale, RewardCall _callback,
                                              bool showCount) {
  YARV_HOTFIX_VOID("NewCommonRewardItem.SetCommonRewardItem", this, _canvas, &_reward, _first, _qualityType, _scale,
                   _callback, showCount);
  Setup(_canvas, _reward, _first, _qualityType, _scale, std::move(_callback), true, showCount);
}

void NewCommonRewardItem::SetCommonRewardItemWithoutEffect(engine::Transform* _canvas, const Reward& _reward,
                                                           bool _first, const std::string& _qualityType, float _scale,
                                                           RewardCall _callback) {
  YARV_HOTFIX_VOID("NewCommonRewardItem.SetCommonRewardItemWithoutEffect", this, _canvas, &_reward, _first,
                   _qualityType, _scale, _callback);
  Setup(_canvas, _reward, _first, _qualityType, _scale, std::move(_callback), false, true);
}

// The kind of the reward decides how a cost looks. A number shows its amount, red when the player
// has less; an item shows owned against needed; a card is drawn like an ordinary reward.
void NewCommonRewardItem::SetCommonCostItem(engine::Transform* _canvas, const Reward& _reward, bool _first,
                                            const std::string& _qualityType, float _scale, RewardCall _callback,
                                            bool showCount) {
  YARV_HOTFIX_VOID("NewCommonRewardItem.SetCommonCostItem", this, _canvas, &_reward, _first, _qualityType, _scale,
                   _callback, showCount);
  switch (UIComponents::ClassifyId(_reward.Type)) {
    case UIComponents::IdKind::Number:
      Setup2(_canvas, _reward, _first, _qualityType, _scale, std::move(_callback), true, showCount);
      break;
    case UIComponents::IdKind::Item:
      // The item form writes its own counter, so showCount plays no part in this case.
      SetCommonShowItem(_canvas, _reward, _first, _qualityType, _scale, std::move(_callback), false, 0);
      break;
    case UIComponents::IdKind::Card:
      Setup(_canvas, _reward, _first, _qualityType, _scale, std::move(_callback), true, showCount);
      break;
  }
}

// Differs from Setup2 only in the last argument to Layout: here a shortage does not colour the
// count.
void NewCommonRewardItem::Setup(engine::Transform* canvas, const Reward& reward, bool first,
                                const std::string& qualityType, float scale, RewardCall callback, bool showEffect,
                                bool showCount) {
  YARV_HOTFIX_VOID("NewCommonRewardItem.Setup", this, canvas, &reward, first, qualityType, scale, callback,
                   showEffect, showCount);
  Layout(canvas, reward, first, qualityType, scale, std::move(callback), showEffect, showCount, false);
}

void NewCommonRewardItem::Setup2(engine::Transform* canvas, const Reward& reward, bool first,
                                 const std::string& qualityType, float scale, RewardCall callback, bool showEffect,
                                 bool showCount) {
  YARV_HOTFIX_VOID("NewCommonRewardItem.Setup2", this, canvas, &reward, first, qualityType, scale, callback,
                   showEffect, showCount);
  Layout(canvas, reward, first, qualityType, scale, std::move(callback), showEffect, showCount, true);
}

// Common fill behind Setup and Setup2. The order matters: old images go first, the look is reset
// before new colours are set, and the callback runs last on a finished cell.
void NewCommonRewardItem::Layout(engine::Transform* canvas, const Reward& reward, bool first,
                                 const std::string& qualityType, float scale, RewardCall callback, bool showEffect,
                                 bool showCount, bool colourShortage) {
  UnloadResources();
  if (!Object()) return;
  mReward = reward;  // also for a hidden cell, so its list can tell what it holds
  // An invalid reward hides the whole cell and returns before OnFinishCallBack is replaced or
  // called. ResetLook shows the cell again on the next valid fill.
  if (!reward.IsTypeValid()) {
    Object()->SetActive(false);
    return;
  }
  ResetLook();
  OnFinishCallBack = std::move(callback);
  Object()->GetTransform()->SetLocalScale({scale, scale, scale});
  engine::Transform* count = mCount.get();
  SetShown(count, showCount);
  // An amount below 2 is left blank, so a single item carries no number while a value of 2 shows
  // 2.
  UIComponents::SetUIText(count, reward.Value < 2 ? std::string() : std::to_string(reward.Value));
  // With 30 owned and a Value of 50 the count turns red; with exactly 50 it keeps the colour that
  // ResetLook restored.
  if (colourShortage && count && UIComponents::GetPlayerMaterialNum(reward.Type, false) < reward.Value)
    UIComponents::SetHexColor(count, "FF0000FF");
  // FillCardBlock may replace this path with that of the card frame, so the background image is
  // loaded only after it has run.
  std::string frame = UIComponents::GetRewardQualityIconPath(reward.Type, qualityType);
  FillCardBlock(reward, frame);
  m_uiHelper.SetImageByID(mIcon.get(), reward.Type, false);
  if (mBgQuality) m_uiHelper.SetImageByName(mBgQuality.get(), frame);
  FillTail(canvas, reward, first, qualityType, showEffect);
  Finish(reward);
}

// Fills the "card" child for a hero card and hides it for other rewards. A prefab without that
// child leaves frame as the caller set it.
void NewCommonRewardItem::FillCardBlock(const Reward& reward, std::string& frame) {
  engine::Transform* card = Object()->GetTransform()->Find("card");
  if (!card) return;
  // A card id without a table row ends up with a null row too and is treated like a reward that is
  // not a card.
  auto row = UIComponents::ClassifyId(reward.Type) == UIComponents::IdKind::Card ? detail::CardRowOf(reward.Type) : nullptr;
  if (!row) {
    SetShown(card, false);
    return;
  }
  frame = UIComponents::GetRewardQualityIconPath(reward.Type, "card");
  SetShown(mheroQualityDi.get(), true);
  SetShown(card, true);
  engine::Transform* ssr = card->Find("ssr");
  engine::Transform* stripe = card->Find("quality0");
  const int32_t q = row->Qualifications;
  // Qualifications counts from 1. A value of 3 reads index 2 and gives "ui/NewCard/SR" for the
  // badge and "ui/NewCard/ziseqizhi" for the stripe.
  if (q >= 1 && q <= static_cast<int32_t>(cardSsrArray.size())) {
    if (ssr && m_uiHelper.SetImageByName(ssr, cardSsrArray[static_cast<size_t>(q - 1)]))
      if (auto* image = ssr->Object()->GetComponent<engine::Image>()) image->SetNativeSize();
    if (stripe) m_uiHelper.SetImageByName(stripe, cardQualityArray[static_cast<size_t>(q - 1)] + "qizhi");
  } else {
    LogUtils::LogError(Format("NewCommonRewardItem: card {0} has Qualifications {1}, outside 1 to 4; no badge drawn",
                              reward.Type, q));
    SetShown(ssr, false);
    SetShown(stripe, false);
  }
  if (engine::Transform* type = card->Find("subType"))
    m_uiHelper.SetImageByName(type, UIComponents::GetCardTypeImageName(row->Type));
  m_uiHelper.SetCustomFont(row->Level, card->Find("lv/item"), card->Find("lv"), "ui/NewCard/", "");
}

// Shared last part of Layout and SetCommonShowItem: effect, first-time mark, corner badge and
// fragment mark.
void NewCommonRewardItem::FillTail(engine::Transform* canvas, const Reward& reward, bool first,
                                   const std::string& qualityType, bool loadEffect) {
  engine::Transform* effect = mEffect.get();
  // The effect is hidden before anything else, so a reused cell does not keep showing the one of
  // its previous reward when the new reward has none.
  SetShown(effect, false);
  if (loadEffect && effect) {
    const std::optional<std::string> path = UIComponents::GetRewardItemEffectPath(reward.Type, qualityType);
    if (path && !path->empty()) {
      SetShown(effect, true);
      DynamicEffect::LoadEffectToChild(canvas, effect, *path, true, true, 1);
    }
  }
  SetShown(mFirst.get(), first);
  if (engine::Transform* corner = mSubIcon.get()) {
    // The row is declared outside the try block, so after an exception it is still null. The
    // corner badge is then hidden and the rest of the cell is drawn as usual.
    DataBase::corner::Row row;
    try {
      if (auto* table = DataBase::corner::Instance()) row = table->GetData(reward.Type);
    } catch (const std::exception& e) {
      LogUtils::LogError(Format("NewCommonRewardItem: corner table unavailable: {0}", e.what()));
    }
    SetShown(corner, row != nullptr);
    if (row) m_uiHelper.SetImageByName(corner, row->Corner);
  }
  if (mSsr) UIComponents::SetItemFragmentSSR(mSsr.get(), reward.Type, &m_uiHelper);
}

// The callback gets the mask transform that holds the icon, which is null when the prefab has no
// such child, so a callback must allow for that.
void NewCommonRewardItem::Finish(const Reward& reward) {
  if (!OnFinishCallBack) return;
  engine::Transform* mask = Object()->GetTransform()->Find("Quality/Mask");
  OnFinishCallBack(mask, reward);
}

// Shows a reward as owned against needed instead of as a plain amount. Unlike Layout, it centres
// and moves the count and turns the effect on every time.
void NewCommonRewardItem::SetCommonShowItem(engine::Transform* canvas, const Reward& reward, bool first,
                                            const std::string& qualityType, float scale, RewardCall callBack,
                                            bool isNeedCheckInBag, int32_t subItemNum) {
  YARV_HOTFIX_VOID("NewCommonRewardItem.SetCommonShowItem", this, canvas, &reward, first, qualityType, scale,
                   callBack, isNeedCheckInBag, subItemNum);
  UnloadResources();
  if (!Object()) return;
  ResetLook();
  if (engine::Transform* card = Object()->GetTransform()->Find("card")) SetShown(card, false);
  mReward = reward;
  OnFinishCallBack = std::move(callBack);
  Object()->GetTransform()->SetLocalScale({scale, scale, scale});
  // subItemNum is taken off the owned amount before the comparison. With 12 owned, subItemNum 4
  // and Value 10, the cell shows 8/10 with the 8 in red.
  const int32_t owned = UIComponents::GetPlayerMaterialNum(reward.Type, isNeedCheckInBag) - subItemNum;
  if (engine::Transform* count = mCount.get()) {
    // The colour tag encloses the owned part alone, so the slash and the needed amount keep the
    // normal colour of the text.
    const std::string have = owned < reward.Value ? Format("<color=#DF2F2FFF>{0}</color>", owned) : std::to_string(owned);
    UIComponents::SetUIText(count, have + "/" + std::to_string(reward.Value));
    // Only y is changed and x is kept; ResetLook restores the remembered position at the start of
    // the next fill.
    if (auto* rect = engine::RectTransform::Of(count->Object()))
      rect->SetAnchoredPosition({rect->AnchoredPosition().x, -15});
    if (engine::Text* text = TextOf(count); text && text->alignment != engine::TextAnchor::MiddleCenter) {
      text->alignment = engine::TextAnchor::MiddleCenter;
      text->SetVerticesDirty();
    }
  }
  m_uiHelper.SetImageByID(mIcon.get(), reward.Type, false);
  if (mBgQuality) m_uiHelper.SetImageByName(mBgQuality.get(), UIComponents::GetRewardQualityIconPath(reward.Type, qualityType));
  FillTail(canvas, reward, first, qualityType, true);
  Finish(reward);
}

void NewCommonRewardItem::UnloadResources() {
  YARV_HOTFIX_VOID("NewCommonRewardItem.UnloadResources", this);
  // Before Init there are no cached children and no fill worth undoing, so the call only logs a
  // warning.
  if (!mIsInit) {
    LogUtils::LogWarning("还没初始化完成!");
    return;
  }
  m_uiHelper.UnloadImages();
}

void NewCommonRewardItem::OnDestroyed() {
  YARV_HOTFIX_VOID("NewCommonRewardItem.OnDestroyed", this);
  // The flag is tested here instead of calling UnloadResources, so destroying a cell that was
  // never initialized logs no warning.
  if (mIsInit) m_uiHelper.UnloadImages();
}

// ---- NewRewardTips ----

void NewRewardTips::Init() {
  YARV_HOTFIX_VOID("NewRewardTips.Init", this);
  BaseNewComponent::Init();
  if (isInited || !Object()) return;
  isInited = true;
  mItem = engine::Ref<engine::Transform>(Object()->GetTransform()->Find("Item"));
  // The template stays hidden; toasts are copies of it made by allocItem.
  if (mItem) SetShown(mItem.get(), false);
  else LogUtils::LogError("NewRewardTips: the panel has no toast template \"Item\"");
}

// Adds rewards behind those still waiting and makes sure that one poll is running to show them.
void NewRewardTips::SetTipsRewardData(const std::vector<Reward>& rewards) {
  YARV_HOTFIX_VOID("NewRewardTips.SetTipsRewardData", this, rewards);
  mItemQueue.insert(mItemQueue.end(), rewards.begin(), rewards.end());
  mIsRunning = true;
  if (!Object()) return;
  // The clock restarts on every call, so the first toast comes a full mWaitTime later, and a batch
  // added to a running queue also pushes its next toast back.
  mLastPopupTime = static_cast<float>(Object()->GetEngine().Time().time);
  // One poll serves the whole queue; a second batch only lengthens it.
  if (m_polling) return;
  // The cadence is polled by the engine rather than run in OnUpdate, so that it keeps its pace
  // while the panel is closed (hidden) and drops what falls due then.
  m_polling = true;
  // The poll can outlive the panel, so it holds a reference that it tests on each run, not a bare
  // this. Returning true ends the poll.
  engine::Ref<NewRewardTips> self(this);
  Object()->GetEngine().AddPoll([self] {
    NewRewardTips* tips = self.get();
    if (!tips) return true;
    tips->Tick();
    if (tips->mIsRunning) return false;
    // Clearing the flag as the poll ends lets the next SetTipsRewardData register a new one.
    tips->m_polling = false;
    return true;
  });
}

void NewRewardTips::Tick() {
  YARV_HOTFIX_VOID("NewRewardTips.Tick", this);
  if (!mIsRunning || !Object()) return;
  const float now = static_cast<float>(Object()->GetEngine().Time().time);
  // With mWaitTime at 0.5 and the last toast at 10.0, a tick at 10.4 does nothing and one at 10.6
  // shows the next. The clock is then set to now, so a long frame yields one toast and no burst to
  // catch up.
  if (now - mLastPopupTime > mWaitTime) {
    mLastPopupTime = now;
    RunRewardItem();
  }
}

void NewRewardTips::RunRewardItem() {
  YARV_HOTFIX_VOID("NewRewardTips.RunRewardItem", this);
  // The run ends one wait after the last toast: with two rewards queued, the third due tick finds
  // the queue empty and stops the poll.
  if (mItemQueue.empty()) {
    mIsRunning = false;
    return;
  }
  // The reward is copied because the reference from front dies with pop_front.
  const Reward reward = mItemQueue.front();
  mItemQueue.pop_front();
  PlayItem(reward);
}

void NewRewardTips::PlayItem(const Reward& reward) {
  YARV_HOTFIX_VOID("NewRewardTips.PlayItem", this, &reward);
  auto* ui = YarvGame::UIManager::Inited() ? YarvGame::UIManager::Instance() : nullptr;
  // The reward has already left the queue here, so returning drops it and does not postpone it.
  if (!ui || !ui->IsWinOpen("RewardTips")) return;
  engine::Transform* toast = SetItemInfo(reward);
  if (!toast) return;
  auto* group = ComponentExtention::RequireComponent<engine::CanvasGroup>(toast->Object());
  // Scale, move and fade share this counter, and the toast is released when the third of them
  // completes, whichever that is.
  auto left = std::make_shared<int>(3);
  // The panel or the toast may be destroyed while the tweens run. The callback then finds an empty
  // reference and releases nothing.
  engine::Ref<engine::Transform> held(toast);
  engine::Ref<NewRewardTips> self(this);
  auto done = [left, held, self] {
    if (--*left > 0) return;
    if (self && held) self.get()->releaseItem(held.get());
  };
  for (auto tween : {engine::DOScale(toast, {mScale, mScale, mScale}, mTweenTime),
                     engine::DOLocalMoveAxis(toast, 1, static_cast<float>(mMoveY), mTweenTime),
                     engine::DOFade(group, 0, mTweenTime)})
    if (tween) tween->OnComplete(done);
}

engine::Transform* NewRewardTips::SetItemInfo(const Reward& reward) {
  YARV_HOTFIX_AS(engine::Transform*, "NewRewardTips.SetItemInfo", this, &reward);
  engine::Transform* toast = allocItem();
  if (!toast) return nullptr;
  // A recycled toast still has the scale and height where its last tweens ended, so both are
  // reset; allocItem resets the alpha.
  toast->SetLocalScale({1, 1, 1});
  toast->SetLocalPosition({0, 0, 0});
  if (engine::Transform* holder = toast->Find("Reward")) {
    // A recycled toast already holds a reward cell, which is filled again; the cell is loaded only
    // when the holder is empty.
    engine::Transform* cell =
        holder->ChildCount() > 0 ? holder->Child(0) : UIComponents::LoadNetAssetBudlesUI(holder, "CommonRewardItem");
    if (cell)
      UIComponents::SetCommonRewardItem(cell, Object()->GetTransform(), reward, false, "item", 1.0f, nullptr, true);
  }
  UIComponents::SetUIText(toast->Find("Name"), UIComponents::GetRewardName(reward.Type));
  // Valid number rewards are shown as a signed change without the "X": 50 becomes a green +50,
  // while 0 or -5 is red as it stands. Other rewards keep the "X" and a plain amount.
  const bool attribute = UIComponents::ClassifyId(reward.Type) == UIComponents::IdKind::Number && reward.IsTypeValid();
  SetShown(toast->Find("X"), !attribute);
  std::string num = std::to_string(reward.Value);
  if (attribute)
    num = reward.Value < 1 ? Format("<color=red>{0}</color>", reward.Value) : Format("<color=green>+{0}</color>", reward.Value);
  UIComponents::SetUIText(toast->Find("Num"), num);
  return toast;
}

engine::Transform* NewRewardTips::allocItem() {
  YARV_HOTFIX_AS(engine::Transform*, "NewRewardTips.allocItem", this);
  // Idle toasts are reused from the front. References whose toast has been destroyed are dropped
  // on the way until a live one is found or the pool is empty.
  while (!mItems.empty()) {
    engine::Ref<engine::Transform> idle = mItems.front();
    mItems.pop_front();
    if (!idle) continue;
    SetShown(idle.get(), true);
    // The fade of the last showing ended at alpha 0, so without this a reused toast would stay
    // invisible.
    if (auto* group = idle->Object()->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    return idle.get();
  }
  if (!mItem || !Object()) return nullptr;
  engine::Transform* made = UIComponents::CopyObjectToChild(Object()->GetTransform(), mItem.get());
  // m_made counts the copies created, not the toasts shown, since reuse returns above.
  if (made) ++m_made;
  return made;
}

// Hides a finished toast and puts it at the back of the pool, so the one idle longest is taken
// first. A destroyed toast is not pooled.
void NewRewardTips::releaseItem(engine::Transform* item) {
  YARV_HOTFIX_VOID("NewRewardTips.releaseItem", this, item);
  if (!Live(item)) return;
  SetShown(item, false);
  mItems.emplace_back(item);
}

// ---- LuaUIItem ----

void LuaUIItem::OnPointerClick(const engine::PointerEventData& eventData) {
  // The body consists of the hot-fix macro alone, so a click has no built-in effect here.
  YARV_HOTFIX_VOID("LuaUIItem.OnPointerClick", this, &eventData);
}

// Announces that this cell now shows index _idx, under the item's own msgKey, so each list can
// listen for its own cells. Without an event centre nothing is sent.
void LuaUIItem::ScrollCellIndex(int32_t _idx) {
  YARV_HOTFIX_VOID("LuaUIItem.ScrollCellIndex", this, _idx);
  if (auto* bus = EventCenter::Instance())
    bus->SendNotify(msgKey, {Value(engine::Ref<engine::SceneObject>(Object())), Value(_idx), Value(exParam)});
}

// Variant for a cell without a LuaUIItem of its own: the key is fixed, and the listener gets the
// transform and the index but no exParam.
void LuaUIItem::Static_ScrollCellIndex(engine::Transform* trans, int32_t _idx) {
  YARV_HOTFIX_VOID("LuaUIItem.Static_ScrollCellIndex", trans, _idx);
  if (auto* bus = EventCenter::Instance())
    bus->SendNotify(EEventKey::CSE_Static_SpeEquipScrollCellInit_Suit,
                    {Value(engine::Ref<engine::Transform>(trans)), Value(_idx)});
}

}  // namespace yarv
