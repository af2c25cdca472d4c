/*
 * Draws one reward package and passes the player's take on to a callback that the opener supplied.
 * Each opening makes sure the template children are resolved, checks its arguments, stores them in
 * fields and redraws from those fields alone. The callback is the state shared between the opener,
 * the take button and the closing paths; both click handlers empty it before they ask the window
 * manager to close the pop-up.
 */
#include "ui/DungeonGetRewardUI.h"

#include <exception>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "session/TextArgs.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(DungeonGetRewardUI);

namespace {
// A null root gives a null reference, so a template without "Panel" leaves all the children under
// it null instead of failing in Find.
engine::Ref<engine::Transform> Under(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}
}  // namespace

void DungeonGetRewardUI::Build() {
  YARV_HOTFIX_VOID("DungeonGetRewardUI.Build", this);
  // Every opening calls this, so the flag keeps the lookups to the first one. It is set before
  // them, which means a child missing then is not searched for again.
  if (m_built) return;
  m_built = true;
  engine::Transform* root = GetTransform();
  mPanel = Under(root, "Panel");
  engine::Transform* panel = mPanel.get();
  mStarIcon = Under(panel, "NeedTrans/StarIcon");
  mNeedNumTex = Under(panel, "NeedTrans/NeedNum");
  mReceivedBut = Under(panel, "ReceivedBut");
  mReceivedButTex = Under(panel, "ReceivedBut/Text");
  mMyRewardGrid = Under(panel, "MyReward");
  mMyRewardItem = Under(panel, "MyReward/Item");
  if (engine::Transform* bg = root ? root->Find("bg") : nullptr)
    UIComponents::SetClickAfterClearClick(
        bg, UIComponents::ClickCall::Bind<&DungeonGetRewardUI::closeSelf>(this), Value(std::string("CloseBut")));
  mReceiveRewards.clear();
}

void DungeonGetRewardUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("DungeonGetRewardUI.OpenWindow", this, args);
  Build();
  UIBase::OpenWindow(args);
  // The highest index read below is 4, hence five values; args[0] is not used here. The base
  // opening has already run at this point, so returning leaves the window open.
  if (args.size() < 5) return;
  const auto type = ParseIntArg(args[1]);
  const auto state = ParseIntArg(args[2]);
  const auto rewards = args[3].Get<std::vector<Reward>>();
  // All three values are parsed before any field is written, so a bad one cannot leave a mix of
  // two packages: type "2" with state "x" changes neither mReceiveType nor mReceiveState.
  if (!type || !state || !rewards) {
    LogUtils::LogError("DungeonGetRewardUI",
                       "OpenWindow: the receive type, the receive state or the reward list is of the wrong form; "
                       "the previous content stays");
    return;
  }
  mReceiveType = *type;
  mReceiveState = *state;
  mReceiveRewards = *rewards;
  mNeedNum = ToText(args[4]);
  SetPanelInfo();
}

void DungeonGetRewardUI::CloseWindow() {
  YARV_HOTFIX_VOID("DungeonGetRewardUI.CloseWindow", this);
  ReceiveFunc = ReceiveCall();
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

void DungeonGetRewardUI::SetReceiveFunc(ReceiveCall callback) {
  YARV_HOTFIX_VOID("DungeonGetRewardUI.SetReceiveFunc", this);
  ReceiveFunc = std::move(callback);
}

void DungeonGetRewardUI::SetReceiveFuncFromLua(engine::lua::Function function) {
  YARV_HOTFIX_VOID("DungeonGetRewardUI.SetReceiveFuncFromLua", this);
  // The callback may outlive the pop-up, so it holds a reference that is tested at each call
  // rather than a bare pointer. The armed value is taken now, when the callback is made, and
  // checked when it runs.
  engine::Ref<DungeonGetRewardUI> self(this);
  ReceiveFunc = ReceiveCall::Lambda([self, function, armed = engine::lua::CallbackArmed()](int32_t type) {
    if (!function.IsValid() || !engine::lua::Armed(armed)) return;
    if (DungeonGetRewardUI* popup = self.get()) function.Call(popup, type);
  });
}

void DungeonGetRewardUI::SetPanelInfo() {
  YARV_HOTFIX_VOID("DungeonGetRewardUI.SetPanelInfo", this);
  // A type other than Dungeon or Task leaves the star as the previous opening left it.
  if (engine::Transform* star = mStarIcon.get()) {
    if (mReceiveType == static_cast<int32_t>(ReceiveRewardType::Dungeon)) star->Object()->SetActive(true);
    if (mReceiveType == static_cast<int32_t>(ReceiveRewardType::Task)) star->Object()->SetActive(false);
  }
  UIComponents::SetUIText(mNeedNumTex.get(), mNeedNum);
  std::string label;
  // There is no default case: a state such as 4 keeps the button's look and the number's colour
  // and writes an empty label.
  switch (static_cast<ReceiveRewardStateType>(mReceiveState)) {
    case ReceiveRewardStateType::Receive:
      // The same button may still be grey from an earlier opening in another state.
      UIComponents::RecorverImageFromGray(mReceivedBut.get());
      if (engine::Transform* button = mReceivedBut.get())
        UIComponents::SetClickAfterClearClick(
            button, UIComponents::ClickCall::Bind<&DungeonGetRewardUI::StartGetReceive>(this), Value());
      if (mNeedNumTex) UIComponents::SetHexColor(mNeedNumTex.get(), std::string(kReadyColor));
      label = "CONFIRM";
      break;
    case ReceiveRewardStateType::CanNot:
      UIComponents::ImageToGray(mReceivedBut.get(), false);
      if (mNeedNumTex) UIComponents::SetHexColor(mNeedNumTex.get(), std::string(kRefusedColor));
      label = "CAN'T RECEIVE";
      break;
    case ReceiveRewardStateType::Finish:
      UIComponents::ImageToGray(mReceivedBut.get(), false);
      if (mNeedNumTex) UIComponents::SetHexColor(mNeedNumTex.get(), std::string(kReadyColor));
      label = "Claimed";
      break;
  }
  UIComponents::SetUIText(mReceivedButTex.get(), label);
  // The helper still holds the previous package's images. They are released before the cells are
  // built with the same helper, since releasing afterwards would hit the new ones.
  m_uiHelper.UnloadImages();
  if (mMyRewardGrid && mMyRewardItem)
    UIComponents::BuildRewardItems(&m_uiHelper, GetTransform(), mMyRewardGrid.get(), mMyRewardItem.get(),
                                   mReceiveRewards);
}

void DungeonGetRewardUI::StartGetReceive(engine::SceneObject* clicked, Value param) {
  YARV_HOTFIX_VOID("DungeonGetRewardUI.StartGetReceive", this, clicked, param);
  // The state is tested again because the click is bound in the Receive case and the other cases
  // do not rebind it. After an opening with state 1 and another with state 3, a click that still
  // arrives ends here.
  if (!ReceiveFunc || mReceiveState != static_cast<int32_t>(ReceiveRewardStateType::Receive)) return;
  // The callback is moved to a local first, because it may close the pop-up, and CloseWindow
  // resets ReceiveFunc, which would otherwise destroy the callable while it runs. The explicit
  // reset then guarantees an empty member, so a second click during the call does nothing.
  const ReceiveCall call = std::move(ReceiveFunc);
  ReceiveFunc = ReceiveCall();
  engine::Ref<DungeonGetRewardUI> self(this);
  try {
    call(mReceiveType);
  } catch (const std::exception& e) {
    LogUtils::LogError("DungeonGetRewardUI", std::string("the receive callback failed: ") + e.what());
  } catch (...) {
    LogUtils::LogError("DungeonGetRewardUI", "the receive callback failed");
  }
  // The callback may have closed or destroyed the pop-up itself.
  if (self && YarvGame::UIManager::Inited()) YarvGame::UIManager::Instance()->Close(self.get());
}

void DungeonGetRewardUI::closeSelf(engine::SceneObject* clicked, Value param) {
  YARV_HOTFIX_VOID("DungeonGetRewardUI.closeSelf", this, clicked, param);
  ReceiveFunc = ReceiveCall();
  if (YarvGame::UIManager::Inited()) YarvGame::UIManager::Instance()->Close(std::string(kWindowName));
}

}  // namespace yarv
