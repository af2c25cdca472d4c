// The message service's language-key and result-code toasts, its reward popup and the entry to
// the option canvas.
#include <string>
#include <string_view>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "ui/Message.h"
#include "ui/MessageTexts.h"
#include "ui/OptionCavasController.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"

namespace yarv::YarvGame::UI {

namespace {
// A part that the panel lacks is skipped, so PrepareRewards can switch optional parts without
// testing each one.
void SetRewardPartActive(engine::Transform* t, bool active) {
  if (t) t->Object()->SetActive(active);
}
// A text on the object itself wins over those of its children, and null means there is neither.
// WriteFirstText then writes nothing.
engine::Text* FirstText(engine::Transform* t) {
  if (!t) return nullptr;
  if (auto* own = t->Object()->GetComponent<engine::Text>()) return own;
  auto texts = t->Object()->GetComponentsInChildren<engine::Text>(true);
  return texts.empty() ? nullptr : texts.front();
}
void WriteFirstText(engine::Transform* t, const std::string& text) {
  if (engine::Text* txt = FirstText(t)) UIComponents::SetUIText(txt, text);
}
}  // namespace

void Message::sendNotice(SysError code) {
  YARV_HOTFIX_VOID("Message.sendNotice_SysError", this, static_cast<int32_t>(code));
  // The cast picks the int32 overload directly instead of passing through the SysError one.
  sendNoticeByErrorCode(static_cast<int32_t>(code));
}

void Message::sendNoticeByErrorCode(SysError err) {
  YARV_HOTFIX_VOID("Message.sendNoticeByErrorCode_SysError", this, static_cast<int32_t>(err));
  // The cast is essential: passing err itself would select this same overload again and recurse
  // without end.
  sendNoticeByErrorCode(static_cast<int32_t>(err));
}

void Message::sendNotice(DataBase::LanguageTable::KeyEnum key1, const std::string& key2) {
  YARV_HOTFIX_VOID("Message.sendNotice_Language", this, static_cast<int32_t>(key1), key2);
  DataBase::LanguageTable* table = DataBase::LanguageTable::Instance();
  const std::string text = table ? table->GetString(static_cast<int32_t>(key1), key2) : std::string();
  // A missing table and a missing entry both end as empty text, and no blank toast is sent.
  if (text.empty()) return;
  sendNotice(text);
}

// Call this before ShowAwards, because PrepareRewards reads both fields while it sets up the
// panel. The source holds until CloseRewards resets it to -1; the tip text stays but is read only
// for sources 1 and 2.
void Message::SetRewardSource(int32_t sourceIndex, const std::string& tipStr) {
  YARV_HOTFIX_VOID("Message.SetRewardSource", this, sourceIndex, tipStr);
  mRewardSource = sourceIndex;
  tipString = tipStr;
}

void Message::SetRewardsTitle(const std::string& title) {
  YARV_HOTFIX_VOID("Message.SetRewardsTitle", this, title);
  // PrepareRewards binds rewardTitle, so a title given before that has no target and is dropped.
  // An empty title keeps the current text.
  if (!rewardTitle || title.empty()) return;
  WriteFirstText(rewardTitle.get(), title);
}

void Message::ShowAwards(const std::string& _rewardString) {
  YARV_HOTFIX_VOID("Message.ShowAwards_Text", this, _rewardString);
  std::vector<Reward> rewards;
  std::string_view bad;
  // "1,100;2,50" gives two rewards. "1,100;2,x" fails with bad set to "2,x", and nothing is shown
  // even though the first pair is already in the list.
  if (!messagetext::ParseRewardPairs(_rewardString, rewards, bad)) {
    LogUtils::LogError("Message", Format("reward text '{0}': '{1}' is not two whole numbers; nothing shown",
                                         _rewardString, std::string(bad)));
    return;
  }
  // Text without any pair parses successfully to an empty list, so no panel opens.
  if (!rewards.empty()) ShowAwards(rewards);
}

void Message::ShowAwards(const std::vector<Reward>& _rewards, bool _vipDouble) {
  YARV_HOTFIX_VOID("Message.ShowAwards_Double", this, _vipDouble);
  if (!_vipDouble) {
    ShowAwards(_rewards);
    return;
  }
  // The caller's list is const, so the doubling works on a copy: a value of 50 is shown as 100.
  // Only the display list changes here.
  std::vector<Reward> doubled = _rewards;
  for (Reward& r : doubled) r.Value *= 2;
  ShowAwards(doubled);
}

void Message::ShowAwards(const std::vector<Reward>& _rewards) {
  YARV_HOTFIX_VOID("Message.ShowAwards", this);
  // An empty list returns before the sound and the panel, so no ShowRewardsDone follows from it
  // either. A caller that waits for that event must not count on it here.
  if (_rewards.empty()) return;
  UIComponents::PlayClickSound(kRewardSound);
  // PrepareRewards must succeed before the lines below, since it binds the list and content and
  // loads the cell template they use.
  if (!PrepareRewards()) return;
  UIComponents::ClearHorizontalList(rewardBoxList.get());
  const auto cells = UIComponents::CreateSpecifyItemToChild(rewardContent.get(), rewardItem.get(),
                                                            static_cast<int32_t>(_rewards.size()), true);
  // Attaches the press tip to a cell's "Icon" child; a null cell or one without that child gets no
  // tip.
  auto pressTip = [this](engine::Transform* cell, const Reward& reward) {
    if (engine::Transform* icon = cell ? cell->Find("Icon") : nullptr)
      UIComponents::SetItemPushInfo(icon, reward.Type, reward.Value, &m_uiHelper);
  };
  // The loop is bounded by both sizes, so a shortfall in created cells cannot index past either
  // array.
  for (size_t i = 0; i < cells.size() && i < _rewards.size(); ++i)
    UIComponents::SetCommonRewardItem(cells[i], msgBoxTrans.get(), _rewards[i], false, "item", 1.0f, pressTip, true);
  if (rewardContent) UIComponents::AddParticleMaskToObj(rewardContent->Parent(), false);
}

// Opens the panel and looks its parts up again on every call. True guarantees that rewardContent
// and rewardItem are set; the title, effect and text parts may still be null, which the helpers
// above tolerate.
bool Message::PrepareRewards() {
  YARV_HOTFIX("Message.PrepareRewards", this);
  UIBase* ui = UIManager::Inited() ? UIManager::Instance()->Get(std::string(kRewardName), true) : nullptr;
  if (!ui) {
    LogUtils::LogError("Message", Format("cannot open the panel {0}; the rewards are not shown", kRewardName));
    return false;
  }
  engine::Transform* t = ui->Object()->GetTransform();
  rewardBoxTrans = t;
  if (UIManager::Instance()->uiRootTrans()) t->SetParent(UIManager::Instance()->uiRootTrans(), false);
  rewardBoxList = t->Find("logicNode/itemNode/list");
  rewardContent = t->Find("logicNode/itemNode/list/Viewport/Content");
  rewardEffect = t->Find("logicNode/bg/Effect");
  rewardTitle = t->Find("logicNode/bg/title");
  rewardTipText = t->Find("logicNode/bg/tipText");
  rewardPreviewText = t->Find("logicNode/bg/PreviewText");
  if (!rewardContent) {
    LogUtils::LogError("Message", Format("the panel {0} has no cell list; the rewards are not shown", kRewardName));
    return false;
  }
  // Every branch sets all four parts, so nothing left visible by an earlier source remains. Source
  // 1 shows the tip text and source 2 the preview text, both filled from tipString; any other
  // value, including the -1 left by CloseRewards, shows the title and effect.
  switch (mRewardSource) {
    case 1:
      SetRewardPartActive(rewardTipText.get(), true);
      WriteFirstText(rewardTipText.get(), tipString);
      SetRewardPartActive(rewardEffect.get(), false);
      SetRewardPartActive(rewardTitle.get(), false);
      SetRewardPartActive(rewardPreviewText.get(), false);
      break;
    case 2:
      SetRewardPartActive(rewardTipText.get(), false);
      SetRewardPartActive(rewardEffect.get(), false);
      SetRewardPartActive(rewardTitle.get(), false);
      SetRewardPartActive(rewardPreviewText.get(), true);
      WriteFirstText(rewardPreviewText.get(), tipString);
      break;
    default:
      SetRewardPartActive(rewardTipText.get(), false);
      SetRewardPartActive(rewardPreviewText.get(), false);
      SetRewardPartActive(rewardEffect.get(), true);
      SetRewardPartActive(rewardTitle.get(), true);
      break;
  }
  // The cell template stays the content's first child while the panel lives.
  if (!rewardItem) rewardItem = UIComponents::LoadNetAssetBudlesUI(rewardContent.get(), std::string(kRewardItemName));
  // The template is loaded only while rewardItem is null, so a failed load is tried again at the
  // next popup.
  if (!rewardItem) {
    LogUtils::LogError("Message", Format("cannot load the cell {0}; the rewards are not shown", kRewardItemName));
    return false;
  }
  if (engine::Transform* bg = t->Find("bg")) {
    ClickListener* click = ClickListener::Get(bg);
    // This runs for every popup, so old listeners are removed first. Otherwise they would pile up
    // and one click would run CloseRewards, and send its event, several times.
    click->RemoveAllListener();
    click->AddListener(
        ClickListener::VoidDelegate::Lambda([this](engine::SceneObject*, Value) { CloseRewards(); }), Value());
  }
  return true;
}

void Message::CloseRewards() {
  YARV_HOTFIX_VOID("Message.CloseRewards", this);
  // The reset and the close come before the event. A listener that calls SetRewardSource and shows
  // the next popup from inside ShowRewardsDone thus keeps its source and its panel.
  mRewardSource = -1;
  if (UIManager::Inited()) UIManager::Instance()->Close(std::string(kRewardName));
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::ShowRewardsDone, Values{});
}

void Message::ShowOptionCanvas(const std::vector<Value>& paramArray) {
  YARV_HOTFIX_VOID("Message.ShowOptionCanvas", this);
  if (!UIManager::Inited()) return;
  UIManager* ui = UIManager::Instance();
  UIBase* panel = ui->Get(Global::mOptionCanvasUIName, true);
  if (!panel) return;
  auto controllers = panel->Object()->GetComponentsInChildren<OptionCavasController>(true);
  // Without a controller nothing could fill or dismiss the menu from here, so the panel just
  // opened is closed again. The parameters themselves are checked by the controller.
  if (controllers.empty()) {
    ui->Close(Global::mOptionCanvasUIName);
    return;
  }
  controllers.front()->ShowOptionCanvas(paramArray);
}

}  // namespace yarv::YarvGame::UI
