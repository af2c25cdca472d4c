/*
 * Draws a giant challenge reward window with two tabs, one of rewards reached by damage dealt and
 * one of rewards by rank band, and claims the damage rewards. Both tabs are filled from the giant
 * info in ClientSuperGiantChallengeData each time they are shown, so nothing of that info is kept
 * here between fills. Opening starts on the damage tab, whose fill also records its rows in
 * mItemList. A click on a row's button sends the reward's key over the event bus; when the answer
 * event arrives, the handler takes the claimed key from the cache, greys the matching row and
 * shows the awards. That step relies on the row at index i belonging to key i + 1.
 */
#include "panels/modes/SuperGiantDamageUI.h"

#include <memory>
#include <string>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ServiceArgs.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "tables/DungeonTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(SuperGiantDamageUI);

namespace {

constexpr std::string_view kGiantDamageLog = "SuperGiantDamageUI";

// A Ref can still hold a transform the engine has destroyed, so both the pointer and the destroyed
// flag are tested before use.
bool GiantDamageLive(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// Yields an empty Ref when the root is gone, so the lookups in CacheComponents need no checks of
// their own; the users of the fields test them instead.
engine::Ref<engine::Transform> GiantDamageFind(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(GiantDamageLive(root) ? root->Find(path) : nullptr);
}

void GiantDamageShow(engine::Transform* t, bool on) {
  if (GiantDamageLive(t)) t->Object()->SetActive(on);
}

// Returns a shared pointer by value, so a fill that holds it keeps its record alive even if the
// cache takes a new one meanwhile. Null when there is no cache or no info yet; both tab fills then
// log and stop.
std::shared_ptr<SuperGiantChallenge::GiantInfo> GiantDamageInfo() {
  ClientSuperGiantChallengeData* cache = LiveInstance<ClientSuperGiantChallengeData>();
  return cache ? cache->GiantInfo : nullptr;
}

}  // namespace

void SuperGiantDamageUI::OnCreate() {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.OnCreate", this);
  UIBase::OnCreate();
  CacheComponents();
}

void SuperGiantDamageUI::OnDestroyed() {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.OnDestroyed", this);
  m_uiHelper.UnloadImages();
  UIBase::OnDestroyed();
}

// Looks up the children and binds the clicks once per instance; mCached turns later calls into
// no-ops. The paths must match the template's hierarchy, odd spellings included. mRewardItem and
// mRankItem are children of the grids they are cloned into.
void SuperGiantDamageUI::CacheComponents() {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.CacheComponents", this);
  if (mCached) return;
  mCached = true;
  engine::Transform* root = GetTransform();
  mClose = GiantDamageFind(root, "closeBtn");
  mBGClose = GiantDamageFind(root, "Button");
  mDamage = GiantDamageFind(root, "Panel/Battle/MaxDanageDes/Damage");
  mScrollView = GiantDamageFind(root, "Panel/Battle/Scroll View");
  mRewardItem = GiantDamageFind(root, "Panel/Battle/Scroll View/ViewPoint/Grid/item");
  mRewardGrid = GiantDamageFind(root, "Panel/Battle/Scroll View/ViewPoint/Grid");
  mRank = GiantDamageFind(root, "Panel/toggleGroup/toggleRank");
  mBattle = GiantDamageFind(root, "Panel/toggleGroup/toggleBattle");
  mRankPanel = GiantDamageFind(root, "Panel/Rank");
  mBattlePanel = GiantDamageFind(root, "Panel/Battle");
  mCurrentRank = GiantDamageFind(root, "Panel/Rank/CurrentRank/Text");
  mRankingRewardGold = GiantDamageFind(root, "Panel/Rank/RankingAwards/GoldText");
  mRankingRewardDiamond = GiantDamageFind(root, "Panel/Rank/RankingAwards/DiamondText");
  mRankItem = GiantDamageFind(root, "Panel/Rank/Scroll View/Viewport/Grid/item");
  mRankGrid = GiantDamageFind(root, "Panel/Rank/Scroll View/Viewport/Grid");
  using Click = UIComponents::ClickCall;
  // A child absent from the template is skipped, so the other buttons still get their clicks.
  const auto bind = [](engine::Transform* t, Click call) {
    if (GiantDamageLive(t)) UIComponents::SetClick(t, std::move(call), Value());
  };
  bind(mRank.get(), Click::Bind<&SuperGiantDamageUI::ShowRank>(this));
  bind(mBattle.get(), Click::Bind<&SuperGiantDamageUI::ShowReward>(this));
  bind(mClose.get(), Click::Bind<&SuperGiantDamageUI::Close>(this));
  bind(mBGClose.get(), Click::Bind<&SuperGiantDamageUI::Close>(this));
}

void SuperGiantDamageUI::RegisterEvent() {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  if (EventCenter* bus = LiveInstance<EventCenter>())
    bus->Register(EEventKey::SC_GetSuperGiantReward,
                  EventCenter::EventHandler::Bind<&SuperGiantDamageUI::onGetSuperGiantReward>(this));
}

// Must name the same event key and the same bound method as RegisterEvent, or the handler
// registered there would not be the one removed.
void SuperGiantDamageUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::SC_GetSuperGiantReward,
                                        EventCenter::EventHandler::Bind<&SuperGiantDamageUI::onGetSuperGiantReward>(this));
}

// The arguments go to the base alone. ShowReward reads neither of its parameters, so a null object
// and an empty Value can stand in for a real click.
void SuperGiantDamageUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  ShowReward(nullptr, Value());
}

// The images released here are set again by the next fill, since every opening runs ShowReward and
// the rank tab is refilled on each click.
void SuperGiantDamageUI::CloseWindow() {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

// Shared by the full fill in ShowReward and by the claim answer, so a claimed row looks the same
// either way. A dead row or one without "Btn" is left alone.
void SuperGiantDamageUI::GreyClaimed(engine::Transform* row) {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.GreyClaimed", row);
  engine::Transform* button = GiantDamageLive(row) ? row->Find("Btn") : nullptr;
  if (!button) return;
  UIComponents::SetUIText(button->Find("Text"), std::string(kClaimed));
  UIComponents::ImageToGray(button, false);
}

// Serves as the damage tab's click and as the first fill on opening. The panels are switched
// before the info is checked, so without info the tab still appears, with its contents not
// refreshed.
void SuperGiantDamageUI::ShowReward(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.ShowReward", this, go, param);
  GiantDamageShow(mRankPanel.get(), false);
  GiantDamageShow(mBattlePanel.get(), true);
  const auto info = GiantDamageInfo();
  if (!info) {
    LogUtils::LogError(kGiantDamageLog, "no giant info; the damage tab is not drawn");
    return;
  }
  UIComponents::SetUIText(mDamage.get(), std::to_string(info->TotleDamage));
  const auto n = static_cast<int32_t>(info->SingleData.size());
  // Cleared ahead of the grid check: with no live grid the list stays empty, and
  // onGetSuperGiantReward then rejects any key instead of touching rows of an earlier fill.
  mItemList.clear();
  if (!GiantDamageLive(mRewardGrid.get())) return;
  // Each returned row is recorded, even one whose reward turns out to be missing, so that index
  // and key stay in step.
  for (engine::Transform* row : UIComponents::CreateSpecifyItemToChild(mRewardGrid.get(), mRewardItem.get(), n, true))
    mItemList.emplace_back(row);
  for (size_t i = 0; i < mItemList.size(); ++i) {
    engine::Transform* row = mItemList[i].get();
    // Keys are expected to run from 1 without gaps, as many as the map has entries. With three
    // entries under 1, 2 and 4, the third row looks for key 3, finds none and is logged, and key 4
    // is never drawn.
    const auto key = static_cast<int32_t>(i) + 1;
    const auto it = info->SingleData.find(key);
    if (!row || it == info->SingleData.end() || !it->second) {
      LogUtils::LogError(kGiantDamageLog, "no damage reward of key " + std::to_string(key) + "; its row stays empty");
      continue;
    }
    const auto& reward = *it->second;
    UIComponents::SetUIText(row->Find("Des/Text"), std::to_string(reward.Damage));
    if (engine::Transform* button = row->Find("Btn")) {
      // The button is first put back to its claimable look, then greyed if needed, so a state left
      // by an earlier fill does not linger. The old click is cleared before the new one is set, so
      // repeated fills do not stack up claims.
      UIComponents::SetUIText(button->Find("Text"), std::string(kClaim));
      UIComponents::RecorverImageFromGray(button);
      UIComponents::SetClickAfterClearClick(button, UIComponents::ClickCall::Bind<&SuperGiantDamageUI::GetReward>(this),
                                            Value(key));
      // Claimed is tested first and wins whatever the damage. Otherwise the test is strict: with a
      // reward at 800, a total of 799 greys the button but keeps the claim text, while 800 leaves
      // it lit.
      if (info->IsDamageRewardClaimed(key))
        GreyClaimed(row);
      else if (info->TotleDamage < reward.Damage)
        UIComponents::ImageToGray(button, false);
    }
    engine::Transform* scroll = row->Find("MyRewardScroll");
    engine::Transform* grid = scroll ? scroll->Find("Grid") : nullptr;
    if (!grid) continue;
    const auto cells = UIComponents::CreateSpecifyItemToChild(grid, grid->Find("Item"),
                                                              static_cast<int32_t>(reward.Rewards.size()), true);
    // Bounded by both the cells and the rewards; a null entry leaves its cell undrawn without
    // shifting those after it.
    for (size_t k = 0; k < cells.size() && k < reward.Rewards.size(); ++k)
      if (const auto& entry = reward.Rewards[k]) SetRewardItem(cells[k], entry->type, entry->value, true);
    UIComponents::AddParticleMaskToObj(scroll, false);
  }
  if (mScrollView) UIComponents::AddParticleMaskToObj(mScrollView.get(), false);
}

void SuperGiantDamageUI::ShowRank(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.ShowRank", this, go, param);
  GiantDamageShow(mRankPanel.get(), true);
  GiantDamageShow(mBattlePanel.get(), false);
  const auto info = GiantDamageInfo();
  if (!info) {
    LogUtils::LogError(kGiantDamageLog, "no giant info; the rank tab is not drawn");
    return;
  }
  // A place below 1 counts as unranked and shows zeros.
  if (info->RankPos < 1) {
    for (engine::Transform* t : {mCurrentRank.get(), mRankingRewardGold.get(), mRankingRewardDiamond.get()})
      UIComponents::SetUIText(t, std::string("0"));
  } else {
    UIComponents::SetUIText(mCurrentRank.get(), std::to_string(info->RankPos));
  }
  if (!GiantDamageLive(mRankGrid.get())) return;
  const auto m = static_cast<int32_t>(info->RankoneData.size());
  const auto rows = UIComponents::CreateSpecifyItemToChild(mRankGrid.get(), mRankItem.get(), m, true);
  // Last place of the band drawn before, from which the next band's first place is derived.
  int32_t previousPlace = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::Transform* row = rows[i];
    const auto key = static_cast<int32_t>(i) + 1;
    const auto it = info->RankoneData.find(key);
    if (!row || it == info->RankoneData.end() || !it->second) {
      LogUtils::LogError(kGiantDamageLog, "no rank reward of key " + std::to_string(key) + "; its row stays empty");
      continue;
    }
    const auto& band = *it->second;
    engine::Transform* rewardGrid = row->Find("rewardGrid");
    engine::Transform* rewardTemplate = rewardGrid ? rewardGrid->Find("Reward") : nullptr;
    // Hidden up front so that a band with a single reward, which makes no cells, does not show the
    // bare template.
    GiantDamageShow(rewardTemplate, false);
    UIComponents::SetUIText(row->Find("Text"), std::string());
    // The first reward is shown as the amount in "GoldText", so cells start from the second: three
    // rewards give two cells, for entries 1 and 2. The size test also keeps the unsigned size() -
    // 1 from wrapping on an empty list.
    if (band.Rewards.size() > 1 && rewardGrid) {
      const auto cells = UIComponents::CreateSpecifyItemToChild(rewardGrid, rewardTemplate,
                                                                static_cast<int32_t>(band.Rewards.size() - 1), true);
      for (size_t k = 0; k < cells.size() && k + 1 < band.Rewards.size(); ++k)
        if (const auto& entry = band.Rewards[k + 1]) SetRewardItem(cells[k], entry->type, entry->value, false);
    }
    if (!band.Rewards.empty() && band.Rewards.front())
      UIComponents::SetUIText(row->Find("GoldText"), std::to_string(band.Rewards.front()->value));
    else
      LogUtils::LogError(kGiantDamageLog, "rank band " + std::to_string(key) + " has no reward; its amount stays empty");
    engine::Transform* medal = row->Find("NO");
    engine::Transform* range = row->Find("NoText");
    // The first three rows carry a medal image, NO1 to NO3; later rows carry a range of places.
    // Both children are switched in either branch, so a row never shows the two together.
    if (i < 3) {
      GiantDamageShow(range, false);
      GiantDamageShow(medal, true);
      if (medal) m_uiHelper.SetImageByName(medal, "ui/Ranking/NO" + std::to_string(i + 1));
    } else {
      GiantDamageShow(medal, false);
      GiantDamageShow(range, true);
      // Place is the last place of a band. With bands ending at 1, 2, 3, 10 and 20, the fourth row
      // reads "4-10" and the fifth "11-20".
      UIComponents::SetUIText(range, std::to_string(previousPlace + 1) + "-" + std::to_string(band.Place));
    }
    // Updated for medal rows too, since the fourth row's range starts from the third band's place.
    previousPlace = band.Place;
  }
}

// Fills one reward cell for either tab. The damage tab asks for the item effect, the rank tab
// passes false. A count of 1 is left blank; from 2 the number is written.
void SuperGiantDamageUI::SetRewardItem(engine::Transform* cell, int32_t type, int32_t value, bool showEffect) {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.SetRewardItem", this, cell, type, value, showEffect);
  if (!GiantDamageLive(cell)) return;
  UIComponents::SetUIText(cell->Find("Count"), value >= 2 ? std::to_string(value) : std::string());
  if (engine::Transform* icon = cell->Find("Icon")) {
    m_uiHelper.SetImageByID(icon, type, false);
    UIComponents::SetItemPushInfo(icon, type, value, &m_uiHelper);
  }
  m_uiHelper.SetImageByName(cell->Find("Quality"), UIComponents::GetRewardQualityIconPath(type, "item"));
  engine::Transform* effect = cell->Find("Effect");
  const auto effectPath = UIComponents::GetRewardItemEffectPath(type, "item");
  // The effect needs a parent child, a path for this type and the caller's consent; if one is
  // lacking the parent is hidden, which GiantDamageShow tolerates when it is null.
  if (effect && effectPath && showEffect)
    DynamicEffect::LoadEffectToChild(GetTransform(), effect, *effectPath, true, true, 1);
  else
    GiantDamageShow(effect, false);
  // True when the type's decimal text begins with 7: 7 and 70012 show the child, 17001 hides it.
  // The search is limited to position 0.
  GiantDamageShow(cell->Find("Debris"), std::to_string(type).rfind('7', 0) == 0);
  GiantDamageShow(cell->Find("First"), false);
}

// Sends the key bound to the row's button by ShowReward; a value that is not a number sends
// nothing. The row is not changed here but when the answer arrives, so a refused claim needs no
// undoing.
void SuperGiantDamageUI::GetReward(engine::SceneObject* go, Value key) {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.GetReward", this, go, key);
  const auto k = YarvGame::service_args::Number<int32_t>(key);
  if (!k) return;
  if (EventCenter* bus = LiveInstance<EventCenter>()) {
    const Value args[] = {Value(*k)};
    bus->SendNotify(EEventKey::CS_GetSuperGiantReward, Values(args, 1));
  }
}

void SuperGiantDamageUI::Close(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.Close", this, go, param);
  if (auto* ui = LiveInstance<YarvGame::UIManager>()) ui->Close(std::string(kWindowName));
}

// Takes the result from the first value and the claim itself from the cache, so the cache must
// hold the answer before this event is raised.
void SuperGiantDamageUI::onGetSuperGiantReward(Values values) {
  YARV_HOTFIX_VOID("SuperGiantDamageUI.onGetSuperGiantReward", this, values);
  if (values.empty()) return;
  // The result may arrive as a SysError or as a plain number. Anything else becomes -1, which is
  // not 0 and so takes the failure path.
  int32_t result = -1;
  if (const auto err = values[0].Get<SysError>())
    result = static_cast<int32_t>(*err);
  else
    result = YarvGame::service_args::Number<int32_t>(values[0]).value_or(-1);
  if (result != 0) {
    if (auto* box = LiveInstance<YarvGame::UI::Message>()) box->sendNoticeByErrorCode(result);
    return;
  }
  ClientSuperGiantChallengeData* cache = LiveInstance<ClientSuperGiantChallengeData>();
  const auto claim = cache ? cache->GetGiantReward : nullptr;
  if (!claim) {
    LogUtils::LogError(kGiantDamageLog, "a claim succeeded without a cached answer; nothing changes");
    return;
  }
  // Value is a key counted from 1: with five rows, 1 to 5 pass and 5 picks index 4. The lower
  // bound matters because 0 would pass the size test and then index with -1 cast to size_t, far
  // beyond the end.
  if (claim->Value < 1 || static_cast<size_t>(claim->Value) > mItemList.size()) {
    LogUtils::LogError(kGiantDamageLog, "the claim answer names reward " + std::to_string(claim->Value) + " of " +
                                            std::to_string(mItemList.size()) + " rows; nothing changes");
    return;
  }
  GreyClaimed(mItemList[static_cast<size_t>(claim->Value - 1)].get());
  const auto rewards = UIComponents::ChangeRewardInfoToReward(claim->Rewards);
  // The row was greyed directly because this class's own registration covers the claim answer, not
  // the info's arrival; the fresh info serves the next fill.
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(EEventKey::CS_GetSuperGiantInfo, Values{});
  if (auto* box = LiveInstance<YarvGame::UI::Message>()) box->ShowAwards(rewards);
}

}  // namespace yarv
