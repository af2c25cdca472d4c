/*
 * Shows the runner rewards in one window with two tabs, single battle and season. Init binds the
 * child nodes and click handlers once; OpenWindow and both Show methods call it first, so any of
 * them may be the first to run. Each tab reads its figures anew from the ClientParkour2DData cache
 * through Data and then rebuilds its rows. Both tabs share mItemList, which therefore holds the
 * rows of the tab shown last. Without cached data the window still opens, with zeros and an empty
 * bracket list.
 */
#include "runner/ParkourRewardUI.h"

#include <string>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "frame/LiveInstance.h"
#include "runner/ClientParkour2DData.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ParkourRewardUI);
YARV_REGISTER_TYPE(ParkourResultUI);

namespace {

// The lambda runs during static initialisation, and only its side effect matters; the constant
// exists to trigger it.
[[maybe_unused]] const bool kFieldsRegistered = [] {
  engine::RegisterTemplateFields<ParkourRewardUI>("ParkourRewardUI", "UIBase");
  engine::RegisterTemplateFields<ParkourResultUI>("ParkourResultUI", "UIBase");
  return true;
}();

using Rewards = ClientCore::Parkour2D::ParkourInfo::Rewards;
using ClickCall = UIComponents::ClickCall;

// A null row, a missing child or a child without a Text is passed over silently, so a row layout
// may leave out a label.
void SetTextAt(engine::Transform* row, std::string_view child, const std::string& text) {
  engine::Transform* t = row ? row->Find(child) : nullptr;
  engine::Text* label = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  if (label) label->SetText(text);
}

// The reward's value in the child's text, or the child hidden when the list has no such reward.
void ShowReward(engine::Transform* row, std::string_view child, const std::vector<gorun::protobuf::RewardInfo>& list,
                size_t index) {
  engine::Transform* t = row ? row->Find(child) : nullptr;
  if (!t) return;
  // Set in both directions, so a child hidden by an earlier call comes back once the list has a
  // value for it.
  t->Object()->SetActive(index < list.size());
  if (index < list.size()) SetTextAt(row, child, std::to_string(list[index].value()));
}

void SetTextOf(engine::Transform* t, const std::string& text) {
  engine::Text* label = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  if (label) label->SetText(text);
}

void SetShown(engine::Transform* t, bool shown) {
  if (t) t->Object()->SetActive(shown);
}

// Null while the cache does not exist or holds no data yet. The callers use the pointer within one
// call and do not store it.
const ClientCore::Parkour2D::ParkourInfo* Data() {
  ClientParkour2DData* cache = ClientParkour2DData::Inited() ? LiveInstance<ClientParkour2DData>() : nullptr;
  return cache ? cache->ParkourData.get() : nullptr;
}

}  // namespace

std::string ParkourRewardUI::Bracket(int32_t start, int32_t end) {
  YARV_HOTFIX("ParkourRewardUI.Bracket", start, end);
  // A bracket of one value is shown as a single number: 1 and 1 give "1", while 2 and 10 give
  // "2-10".
  return start == end ? std::to_string(start) : std::to_string(start) + "-" + std::to_string(end);
}

void ParkourRewardUI::OnCreate() {
  YARV_HOTFIX_VOID("ParkourRewardUI.OnCreate", this);
  UIBase::OnCreate();
  m_uiHelper = std::make_shared<UIHelper>();
}

void ParkourRewardUI::Init() {
  YARV_HOTFIX_VOID("ParkourRewardUI.Init", this);
  if (m_bound) return;
  m_bound = true;
  engine::Transform* root = GetTransform();
  // A path that is not found leaves its field null; SetShown, SetTextOf and the click wiring below
  // all accept that.
  const auto bind = [root](engine::Ref<engine::Transform>& field, std::string_view path) { field = root->Find(path); };
  bind(mClose, "closeBtn");
  bind(mBGClose, "Button");
  bind(mSingleScrollView, "Single/Scroll View");
  bind(mSingleRewardItem, "Single/Scroll View/Viewport/Grid/item");
  bind(mSingleRewardGrid, "Single/Scroll View/Viewport/Grid");
  bind(mSeason, "toggleGroup/toggleSeason");
  bind(mSingle, "toggleGroup/toggleSingle");
  bind(mSeasonPanel, "Season");
  bind(mSinglePanel, "Single");
  bind(mHighestRank, "Season/HighestRank/Text");
  bind(mHighestScore, "Single/Center/HighestScore/Text");
  if (engine::Transform* left = root->Find("Season/SeasonLeft/Text")) {
    auto* countdown = left->Object()->GetComponent<YarvGame::UI::UITimeCountDown>();
    // The layout needs only the text node: the countdown component is added when the node does not
    // carry one.
    if (!countdown) countdown = left->Object()->AddComponent<YarvGame::UI::UITimeCountDown>();
    mSeasonLeft = countdown;
  }
  bind(mSeasonItem, "Season/Scroll View/Viewport/Grid/item");
  bind(mSeasonGrid, "Season/Scroll View/Viewport/Grid");
  // The click handlers hold this reference instead of a raw pointer, since a click may arrive
  // after the panel is gone. Such a click is then ignored.
  const engine::Ref<ParkourRewardUI> self(this);
  const auto click = [self](void (ParkourRewardUI::*handler)(engine::SceneObject*, Value)) {
    return ClickCall::Lambda([self, handler](engine::SceneObject* o, Value p) {
      if (ParkourRewardUI* panel = self.get(); panel && !panel->IsDestroyed()) (panel->*handler)(o, std::move(p));
    });
  };
  if (engine::Transform* t = mSeason.get()) UIComponents::SetClick(t, click(&ParkourRewardUI::ShowSeason), Value());
  if (engine::Transform* t = mSingle.get()) UIComponents::SetClick(t, click(&ParkourRewardUI::ShowSingleReward), Value());
  if (engine::Transform* t = mClose.get()) UIComponents::SetClick(t, click(&ParkourRewardUI::Close), Value());
  if (engine::Transform* t = mBGClose.get()) UIComponents::SetClick(t, click(&ParkourRewardUI::Close), Value());
}

void ParkourRewardUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("ParkourRewardUI.OpenWindow", this, args);
  Init();
  UIBase::OpenWindow(args);
  // The window opens on the single battle tab each time. The null object and empty value stand in
  // for a click, and neither Show method needs them to fill its tab.
  ShowSingleReward(nullptr, Value());
}

void ParkourRewardUI::ShowSingleReward(engine::SceneObject* obj, Value param) {
  YARV_HOTFIX_VOID("ParkourRewardUI.ShowSingleReward", this, obj, param);
  Init();
  SetShown(mSinglePanel.get(), true);
  SetShown(mSeasonPanel.get(), false);
  const auto* data = Data();
  const int32_t score = data ? data->ParkourScore() : 0;
  // Anything below 1 is shown as "0", which covers missing data as well as a negative score.
  SetTextOf(mHighestScore.get(), score < 1 ? "0" : std::to_string(score));
  // Used when there is no data, so the row count and the loop need no separate case.
  const std::vector<Rewards> none;
  const auto& brackets = data ? data->SingleBattleRewards() : none;
  mItemList.clear();
  const auto rows = UIComponents::CreateSpecifyItemToChild(mSingleRewardGrid.get(), mSingleRewardItem.get(),
                                                           static_cast<int32_t>(brackets.size()), true);
  // Stops at the shorter of the two lists, as fewer rows than brackets may come back.
  for (size_t i = 0; i < rows.size() && i < brackets.size(); ++i) {
    engine::Transform* row = rows[i];
    mItemList.emplace_back(row);
    const Rewards& b = brackets[i];
    SetTextAt(row, "ScoreText", Bracket(b.StartScore(), b.EndScore()));
    // Rewards are picked by position, not by type: the first value goes to the gold label and the
    // second to the arena coin label. With a single win reward of 50, GoldText reads "50" and
    // ArenaCoinText is hidden. The labels ending in 2 show the rewards for a lost run.
    ShowReward(row, "GoldText", b.Winrewards(), 0);
    ShowReward(row, "ArenaCoinText", b.Winrewards(), 1);
    ShowReward(row, "GoldText2", b.Failrewards(), 0);
    ShowReward(row, "ArenaCoinText2", b.Failrewards(), 1);
  }
}

void ParkourRewardUI::ShowSeason(engine::SceneObject* obj, Value param) {
  YARV_HOTFIX_VOID("ParkourRewardUI.ShowSeason", this, obj, param);
  Init();
  SetShown(mSeasonPanel.get(), true);
  SetShown(mSinglePanel.get(), false);
  const auto* data = Data();
  const int32_t rank = data ? data->ParkourRank() : 0;
  SetTextOf(mHighestRank.get(), rank < 1 ? "0" : std::to_string(rank));
  // Must be stored before the next call, because SetSeasonTimeLeft takes the time from this field.
  seasonleft = data ? static_cast<float>(data->SeasonLeftTime()) : 0;
  SetSeasonTimeLeft();
  const std::vector<Rewards> none;
  const auto& brackets = data ? data->SeasonRewards() : none;
  mItemList.clear();
  const auto rows = UIComponents::CreateSpecifyItemToChild(mSeasonGrid.get(), mSeasonItem.get(),
                                                           static_cast<int32_t>(brackets.size()), true);
  for (size_t i = 0; i < rows.size() && i < brackets.size(); ++i) {
    engine::Transform* row = rows[i];
    mItemList.emplace_back(row);
    const Rewards& b = brackets[i];
    // The season brackets use the same type as the single battle ones, so here the score bounds
    // carry ranks. There are no labels for fail rewards in these rows.
    SetTextAt(row, "RankText", Bracket(b.StartScore(), b.EndScore()));
    ShowReward(row, "GoldText", b.Winrewards(), 0);
    ShowReward(row, "ArenaCoinText", b.Winrewards(), 1);
  }
}

void ParkourRewardUI::SetSeasonTimeLeft() {
  YARV_HOTFIX_VOID("ParkourRewardUI.SetSeasonTimeLeft", this);
  if (YarvGame::UI::UITimeCountDown* c = mSeasonLeft.get())
    c->SetTime1(YarvGame::UI::UITimeCountDown::ETimeType::DD_HH_MM_SS, seasonleft, std::string(kSeasonFormat), "", true);
}

void ParkourRewardUI::Close(engine::SceneObject* obj, Value param) {
  YARV_HOTFIX_VOID("ParkourRewardUI.Close", this, obj, param);
  // Closing goes through the manager by window name; without a live manager the click does
  // nothing.
  if (auto* ui = YarvGame::UIManager::Inited() ? LiveInstance<YarvGame::UIManager>() : nullptr) ui->Close("ParkourRewardUI");
}

void ParkourRewardUI::CloseWindow() {
  YARV_HOTFIX_VOID("ParkourRewardUI.CloseWindow", this);
  UIBase::CloseWindow();
  // The helper is made in OnCreate, so it is still null if the window is closed before that has
  // run.
  if (m_uiHelper) m_uiHelper->UnloadImages();
}

}  // namespace yarv
