/*
 * Runs a result effect in two steps joined by a timer. The first step shows the node with the
 * hero's portrait and registers a delayed callback; the second turns the stored snapshot into the
 * old rows, takes the new rows from the hero cache and opens the summary panel. m_pending is true
 * between the two and tells CancelPending whether there is a callback to take off. The snapshot
 * must be stored before the delay ends, and the second step uses it up.
 */
#include "panels/herodev/RoleUIStartUpEffect.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "heroes/ClientCardsData.h"
#include "panels/herodev/HeroDevNodes.h"
#include "session/TimeInvokeManager.h"
#include "tables/HeroTables.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(RoleUIStartUpEffect);

namespace {

constexpr std::string_view kStartUpEffectTag = "RoleUIStartUpEffect";

}  // namespace

void RoleUIStartUpEffect::CacheCompnents(std::shared_ptr<RoleUIShareData> data) {
  YARV_HOTFIX_VOID("RoleUIStartUpEffect.CacheCompnents", this, data);
  mShareData = std::move(data);
  engine::Transform* self = GetTransform();
  mStarUpEffect2 = engine::Ref<engine::Transform>(herodev::NodeLive(self) ? self->Find("StarEffect") : nullptr);
  mEffectHead = engine::Ref<engine::Transform>(herodev::NodeLive(self) ? self->Find("Head") : nullptr);
  herodev::ShowNode(mStarUpEffect2.get(), false);
  herodev::ShowNode(self, false);
}

void RoleUIStartUpEffect::OpenWindow() { YARV_HOTFIX_VOID("RoleUIStartUpEffect.OpenWindow", this); }

void RoleUIStartUpEffect::SetCommonUpgradeStarPanel(bool StarUpEffect1Active, float delaytime, int32_t uptype) {
  YARV_HOTFIX_VOID("RoleUIStartUpEffect.SetCommonUpgradeStarPanel", this, StarUpEffect1Active, delaytime, uptype);
  // Without this an earlier callback would still fire; whichever ran first would use up the
  // snapshot and leave the other nothing to show.
  CancelPending();
  herodev::ShowNode(GetTransform(), true);
  herodev::ShowNode(mStarUpEffect2.get(), StarUpEffect1Active);
  const auto card = mShareData ? mShareData->mCurCard : nullptr;
  engine::Transform* head = mEffectHead.get();
  if (card && head) {
    auto* cards = DataBase::cards::Instance();
    const auto row = cards ? cards->GetData(card->ID) : nullptr;
    if (row) m_uiHelper.SetImageByName(head->Find("Icon"), std::string(kPortraitPrefix) + row->ModelPath);
  }
  auto* timers = YarvGame::TimeInvokeManager::Instance();
  if (!timers) return;
  timers->RegInvokeEvent(
      YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBack::Bind<&RoleUIStartUpEffect::OpenCommonUpgradeStarPanel>(this),
      delaytime, Value(uptype));
  m_pending = true;
}

std::optional<std::vector<Card::UpAttr>> RoleUIStartUpEffect::getStarUpCardPreData() const {
  YARV_HOTFIX_AS(std::optional<std::vector<Card::UpAttr>>, "RoleUIStartUpEffect.getStarUpCardPreData", this);
  auto* cards = ClientCardsData::Instance();
  // An empty result, unlike three rows of zeros, tells OpenCommonUpgradeStarPanel that there is
  // nothing to compare.
  if (!cards || !cards->CardUpgradeStarData) return std::nullopt;
  const auto& s = *cards->CardUpgradeStarData;
  return std::vector<Card::UpAttr>{{"Life:", "ui/Common/shengming", s.Life},
                                   {"Attack:", "ui/Common/gongji", s.Attack},
                                   {"Defense:", "ui/Common/fangyu", s.Defense}};
}

void RoleUIStartUpEffect::OpenCommonUpgradeStarPanel(const Value& uptype) {
  YARV_HOTFIX_VOID("RoleUIStartUpEffect.OpenCommonUpgradeStarPanel", this, uptype);
  // Cleared before Hide, which deactivates this object: OnDisable then finds nothing pending and
  // leaves the timers alone.
  m_pending = false;
  const int32_t kind = uptype.Get<int32_t>().value_or(0);
  auto* cards = ClientCardsData::Instance();
  std::shared_ptr<Card> card = mShareData ? mShareData->mCurCard : nullptr;
  if (card && cards) {
    // Looks the hero up again by ID so that the new rows come from the record the cache holds now.
    // A hero the cache does not return keeps the shown record.
    if (auto owned = cards->GetCardByID(card->ID)) card = owned;
    mShareData->mCurCard = card;
  }
  const auto oldRows = getStarUpCardPreData();
  if (!oldRows || !card || !cards) {
    LogUtils::LogError(kStartUpEffectTag, Format("summary of kind {0}: no stored snapshot or no hero; the effect is hidden", kind));
    Hide();
    return;
  }
  const auto newRows = Card::getStarUpCardCurData(*card);
  // Must be read before the reset below. With a stored level of 2, kind 1 shows 2 to 3, while kind
  // 6 adds one to both and shows 3 to 4.
  const int32_t oldValue = cards->CardUpgradeStarData->UpgradeLevel + (kind == kBreachKind ? 1 : 0);
  cards->CardUpgradeStarData.reset();
  Hide();
  if (auto* ui = YarvGame::UIManager::Instance())
    ui->GetAsync(std::string(kSummaryName), nullptr, true, false,
                 {Value(), Value(kind), Value(oldValue), Value(oldValue + 1), Value::Boxed(*oldRows),
                  Value::Boxed(newRows), Value(card->ID)});
}

void RoleUIStartUpEffect::Hide() {
  YARV_HOTFIX_VOID("RoleUIStartUpEffect.Hide", this);
  herodev::ShowNode(mStarUpEffect2.get(), false);
  herodev::ShowNode(GetTransform(), false);
}

void RoleUIStartUpEffect::CancelPending() {
  YARV_HOTFIX_VOID("RoleUIStartUpEffect.CancelPending", this);
  if (!m_pending) return;
  m_pending = false;
  // Inited is asked first so that closing down does not create a timer manager just to unregister
  // from it.
  if (YarvGame::TimeInvokeManager::Inited())
    YarvGame::TimeInvokeManager::Instance()->UnRegInvokeEventWithData(
        YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBack::Bind<&RoleUIStartUpEffect::OpenCommonUpgradeStarPanel>(this),
        Value());
}

void RoleUIStartUpEffect::OnDisable() {
  YARV_HOTFIX_VOID("RoleUIStartUpEffect.OnDisable", this);
  CancelPending();
  GameMonoBehaviour::OnDisable();
}

void RoleUIStartUpEffect::OnDestroyed() {
  YARV_HOTFIX_VOID("RoleUIStartUpEffect.OnDestroyed", this);
  // The callback is bound to this object, so it must be off the timers before the object goes.
  CancelPending();
  m_uiHelper.UnloadImages();
  GameMonoBehaviour::OnDestroyed();
}

}  // namespace yarv
