/*
 * Fills a popup with one group's icon, name and reward, working from a list of table rows taken at
 * creation. Build runs from OnCreate, finds the nodes, copies the row pointers into mFeatsList and
 * binds the clicks. OpenWindow then puts the group in mGroupID and calls Show, which draws the
 * header and hands over to InsReward for the reward cell. Images are loaded through m_uiHelper and
 * released both on closing and on destruction.
 */
#include "panels/modes/FeatsDailyRewardUI.h"

#include <exception>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/ServiceArgs.h"
#include "net/messages/records.pb.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(FeatsDailyRewardUI);

namespace {

constexpr std::string_view kName = "FeatsDailyRewardUI";

// A held node may have been destroyed by the engine while the pointer is not null, so both
// conditions are tested.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// A dead root or an unknown path gives an empty reference, so a template lacking one child still
// opens and users of the node test it first.
engine::Ref<engine::Transform> Under(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(Live(root) ? root->Find(path) : nullptr);
}

// Gives no value when the text does not read as an int32, which lets DailyRewardOf reject bad
// table text without exceptions.
std::optional<int32_t> Int(const std::string& text) { return YarvGame::service_args::Number<int32_t>(Value(text)); }

}  // namespace

void FeatsDailyRewardUI::OnCreate() {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.OnCreate", this);
  UIBase::OnCreate();
  Build();
}

// The images go before the base teardown; this also covers a window destroyed without a
// CloseWindow.
void FeatsDailyRewardUI::OnDestroyed() {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.OnDestroyed", this);
  m_uiHelper.UnloadImages();
  UIBase::OnDestroyed();
}

void FeatsDailyRewardUI::Build() {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.Build", this);
  // A second pass would append every row to mFeatsList again. The flag is set before the work, so
  // a failed table read is not retried.
  if (m_built) return;
  m_built = true;
  engine::Transform* root = GetTransform();
  mBGClose = Under(root, "bg");
  mClose = Under(root, "logicNode/x");
  mIcon = Under(root, "logicNode/Icon/di");
  mName = Under(root, "logicNode/Icon/Text");
  mName_ = Under(root, "logicNode/Des/des");
  mRewardCoontnet = Under(root, "logicNode/Reward/Scroll View/Viewport/Content");
  mRewardItem = Under(root, "logicNode/Reward/Scroll View/Viewport/Content/CommonRewardItem");
  mGet = Under(root, "logicNode/Reward/get");
  mEffect = Under(root, "logicNode/Icon/effect");
  // A failing table must not stop the method here: the clicks bound further down are what let the
  // player close the window. Rows added before an exception stay in the list.
  try {
    auto* table = DataBase::Feats::Instance();
    if (table && table->m_cachedDataTable) {
      // Null rows are dropped at this point, which is why Show and DailyRewardOf dereference the
      // rows without a test.
      for (const auto& [step, row] : *table->m_cachedDataTable)
        if (row) mFeatsList.push_back(row);
    } else {
      LogUtils::LogError(kName, "the feats table holds no rows; no group shows");
    }
  } catch (const std::exception& e) {
    LogUtils::LogError(kName, std::string("the feats table could not be read: ") + e.what());
  }
  const auto bind = [](engine::Transform* t, UIComponents::ClickCall call) {
    if (Live(t)) UIComponents::SetClick(t, std::move(call), Value());
  };
  bind(mBGClose.get(), UIComponents::ClickCall::Bind<&FeatsDailyRewardUI::Close>(this));
  bind(mClose.get(), UIComponents::ClickCall::Bind<&FeatsDailyRewardUI::Close>(this));
  bind(mGet.get(), UIComponents::ClickCall::Bind<&FeatsDailyRewardUI::GetReward>(this));
}

void FeatsDailyRewardUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  // The group sits in the second argument, so a list of one argument counts as missing. The first
  // argument is not read here.
  const auto group = args.size() > 1 ? YarvGame::service_args::Number<int32_t>(args[1]) : std::nullopt;
  if (!group) {
    LogUtils::LogError(kName, "OpenWindow: argument 1 is missing or no group id; the window is not filled");
    return;
  }
  mGroupID = *group;
  Show();
}

void FeatsDailyRewardUI::CloseWindow() {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

void FeatsDailyRewardUI::RegisterEvent() {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.RegisterEvent", this);
  UIBase::RegisterEvent();
}

void FeatsDailyRewardUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
}

// The first row with the group's ID supplies icon and name, while the reward may come from a later
// row of the same group.
void FeatsDailyRewardUI::Show() {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.Show", this);
  // The default is written back to the member, not to a local, because InsReward reads mGroupID
  // again.
  if (mGroupID == -1) mGroupID = kDefaultGroup;
  Row first;
  for (const auto& row : mFeatsList)
    if (row->ID == mGroupID) {
      first = row;
      break;
    }
  // Leaving here also skips InsReward, so the contents of an earlier opening stay as they are.
  if (!first) {
    LogUtils::LogError(kName, "no feats row of group " + std::to_string(mGroupID) + "; the window is not filled");
    return;
  }
  m_uiHelper.SetImageByName(mIcon.get(), first->Icon);
  UIComponents::SetUIText(mName.get(), first->Name);
  UIComponents::SetUIText(mName_.get(), first->Name);
  // Integer division pairs the groups: 0 and 1 give tier 0, 8 and 9 give tier 4. Group 10 gives 5,
  // which is outside the range, so no effect is switched on for it.
  const int32_t tier = mGroupID / 2;
  if (tier >= 0 && tier < kTierCount && Live(mEffect.get()))
    if (engine::Transform* effect = mEffect->Child(static_cast<size_t>(tier))) effect->Object()->SetActive(true);
  InsReward();
}

std::optional<Reward> FeatsDailyRewardUI::DailyRewardOf(const std::vector<Row>& rows, int32_t groupId) {
  YARV_HOTFIX_AS(std::optional<Reward>, "FeatsDailyRewardUI.DailyRewardOf", rows, groupId);
  const std::string* text = nullptr;
  // There is no break: a later non-empty text replaces an earlier one. The pointer refers into a
  // row that the caller's vector keeps alive.
  for (const auto& row : rows)
    if (row->ID == groupId && !row->DailyRewards.empty()) text = &row->DailyRewards;
  if (!text) {
    LogUtils::LogError(kName, "group " + std::to_string(groupId) + " has no DailyRewards text; no reward shows");
    return std::nullopt;
  }
  const auto parts = UIComponents::SplitString(*text, ",");
  // The text "3,100,7" gives type 3 and value 100. parts[1] is read only after a type was found,
  // which implies at least two parts, so the one test of value below covers a short text and two
  // unreadable numbers alike.
  const auto type = parts.size() >= 2 ? Int(parts[0]) : std::nullopt;
  const auto value = type ? Int(parts[1]) : std::nullopt;
  if (!value) {
    LogUtils::LogError(kName, "the DailyRewards text '" + *text + "' of group " + std::to_string(groupId) +
                                  " gives no type and value; no reward shows");
    return std::nullopt;
  }
  gorun::protobuf::RewardInfo info;
  info.set_type(*type);
  info.set_value(*value);
  // The pair is wrapped in a RewardInfo because the shared conversion takes a list of those. An
  // empty result means no reward and is not logged here.
  const auto rewards = UIComponents::ChangeRewardInfoToReward({info});
  if (rewards.empty()) return std::nullopt;
  return rewards.front();
}

void FeatsDailyRewardUI::InsReward() {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.InsReward", this);
  const auto reward = DailyRewardOf(mFeatsList, mGroupID);
  if (!reward) {
    // A cell of an earlier opening would show another group's reward.
    if (Live(mRewardCoontnet.get())) UIComponents::CreateSpecifyItemToChild(mRewardCoontnet.get(), mRewardItem.get(), 0, true);
    return;
  }
  // The same call with count 0 clears the list above; with count 1 it leaves one cell to fill.
  const auto cells = UIComponents::CreateSpecifyItemToChild(mRewardCoontnet.get(), mRewardItem.get(), 1, true);
  if (cells.empty()) return;
  UIComponents::SetCommonRewardItem(
      cells.front(), GetTransform(), *reward, false, "item", 0.8f,
      [this](engine::Transform* cell, const Reward& r) { onSetItemFinish(cell, r); }, true);
}

void FeatsDailyRewardUI::onSetItemFinish(engine::Transform* cell, const Reward& reward) {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.onSetItemFinish", this, cell, reward);
  engine::Transform* icon = Live(cell) ? cell->Find("Icon") : nullptr;
  if (!icon) {
    LogUtils::LogError(kName, "the reward cell's icon frame has no \"Icon\"; it opens no item tip");
    return;
  }
  // The helper is passed by address; it is a member and so lives as long as the panel.
  UIComponents::SetItemPushInfo(icon, reward.Type, reward.Value, &m_uiHelper);
}

void FeatsDailyRewardUI::Close(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.Close", this, go, param);
  if (auto* ui = YarvGame::UIManager::Instance()) ui->Close(std::string(kWindowName));
}

// The notification carries no group id. Nothing after the Close call reads a member of the panel.
void FeatsDailyRewardUI::GetReward(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FeatsDailyRewardUI.GetReward", this, go, param);
  if (auto* ui = YarvGame::UIManager::Instance()) ui->Close(std::string(kWindowName));
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::CS_GetFeatsDailyReward);
}

}  // namespace yarv
