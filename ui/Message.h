#pragma once
// The message service: the modal message box (one or two buttons, queued and shown one at a
// time in call order), the purchase form of the box, the flash screen, the toast, the error-code
// texts, the reward popup and the touch mask.
//
// Set-up opens "MSGBox", "Tips" and "maskUI" through the window manager, one after the other,
// then closes every open panel and sets `inited`. Without a window manager (tests of callers,
// tools) `inited` is set at once and the service keeps its queue and notices without panels.
// A panel that cannot be loaded is a logged start-up error (`startupFailure`), and `inited`
// stays false. Main thread only; callbacks run inside the answer, before the next box shows.
//
// Nothing grows for the life of the process: at most kQueuedBoxCap boxes wait behind the one on
// screen. The oldest waiting box is dropped, logged with its title, and answered as its No would
// answer it (false, through callbackwithparameter or callback as the box has) after the call
// that queued the newer box returns: in the scheduler's next pass, or without a scheduler at the
// end of that call; a flow waiting on a box always gets its answer,
// and the record of toasts keeps the last kNoticeRecordCap texts (a toast itself shows at once
// and is gone when the next replaces it).

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/Scheduler.h"
#include "frame/Singleton.h"
#include "net/SysError.h"
#include "session/Reward.h"
#include "tables/LanguageTable.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace engine {
class Text;
}

namespace yarv {

enum class eMessageBoxType : int32_t { MB_Unknown = -1, MB_OkWithoutSel = 0, MB_BothWithoutSel = 1 };

// Called with true when the box was confirmed.
using MessageBoxCallBack = std::function<void(bool)>;
// Called with true when the box was confirmed, and the box's parameter.
using MessageBocCallBackWithParameter = std::function<void(bool, const Value&)>;

// One queued message box. callbackwithparameter, when set, is called instead of callback.
struct sMessageBoxInfo {
  static constexpr std::string_view kTypeName = "sMessageBoxInfo";
  eMessageBoxType type = eMessageBoxType::MB_BothWithoutSel;
  std::string title = "Notice";
  std::string szContent;
  MessageBoxCallBack callback;
  MessageBocCallBackWithParameter callbackwithparameter;
  Value szparameter;
  std::string szCancelBtnText = "CANCEL";
  std::string szOkBtnText = "OK";

  sMessageBoxInfo() = default;
  sMessageBoxInfo(eMessageBoxType type_, std::string title_, std::string content, MessageBoxCallBack callback_ = {})
      : type(type_), title(std::move(title_)), szContent(std::move(content)), callback(std::move(callback_)) {}

  // A record with the defaults above.
  static sMessageBoxInfo create();
};

namespace YarvGame::UI {

class Message : public Singleton<Message> {
 public:
  static constexpr std::string_view kTypeName = "Message";
  static constexpr int32_t kErrorTextBase = 311;
  static constexpr int32_t kBoxDepthAboveLayer = 100;
  static constexpr float kToastWrapWidth = 800;
  static constexpr std::string_view kDefaultTitle = "Notice";
  static constexpr std::string_view kMsgBoxName = "MSGBox";
  static constexpr std::string_view kTipsName = "Tips";
  static constexpr std::string_view kMaskName = "maskUI";
  static constexpr std::string_view kRewardName = "RewardUI";
  static constexpr std::string_view kRewardItemName = "CommonRewardItem";
  static constexpr int32_t kRewardSound = 10045;
  static constexpr size_t kQueuedBoxCap = 32;
  static constexpr size_t kNoticeRecordCap = 100;
  // The owner name of direct SetMaskSH calls.
  static constexpr std::string_view kDirectMaskOwner = "SetMaskSH";

  Message() = default;
  explicit Message(engine::Transform* parent);
  void Initialize() override;
  void Shutdown() override;
  engine::Transform* Parent();
  // True once its panels are ready (or at once without a window manager).
  bool inited = false;
  // The start-up panel that could not be loaded; empty while none failed.
  std::string startupFailure;

  // Boxes: each call queues a box; it shows when no box is showing. The answer comes through
  // the callback: true for Confirm or Yes, false for No or the background.
  void Show(const std::string& title, const std::string& msg, MessageBoxCallBack onConfirm);
  void ShowYesAndNo(const std::string& title, const std::string& msg, MessageBoxCallBack callBack, bool hasbg2);
  // A Yes/No box at the raw drawing order `layer` (-1: the current order); the order it had is
  // saved until RevertLayer.
  void ShowYesAndNoChangelayer(const std::string& title, const std::string& msg, MessageBoxCallBack callBack,
                               int32_t layer);
  void RevertLayer();
  void ShowWithParameter(const std::string& title, const std::string& msg,
                         MessageBocCallBackWithParameter onConfirmwithparameter, Value callbackparameter);
  void sendMessageBox(sMessageBoxInfo info);
  void SendMessageBoxNotice(const std::string& context);
  void ShowBuy(const std::string& desc1, const std::string& desc2, const std::string& desc3, int32_t icon1Id,
               int32_t icon2Id, const std::string& title, bool isOne, MessageBocCallBackWithParameter callBack,
               Value args);
  // Moves the box on screen to a window layer at that layer's base order + 100 (nothing while
  // the box panel is inactive or missing).
  void SetMessageBoxLayer(UILayer layer);

  // The flash screen reuses the box panel. Ending a flash keeps a current box visible.
  void FlashScreen(bool disState);
  // Flash for `durTime` seconds of unscaled time, then end it and call `flashCallback` (may be empty).
  void FlashScreenDuration(float durTime, std::function<void()> flashCallback);

  // The touch mask, shared by several owners: it shows while any owner holds it. SetMaskSH is
  // the owner of direct calls; other owners name themselves.
  void SetMaskSH(bool bisShow);
  void HoldMask(std::string_view owner, bool hold);
  // Whether the mask panel is active (false without one).
  [[nodiscard]] bool IsMaskShown() const;

  // Toasts in white, in a colour, and the error-code text.
  void sendNotice(const std::string& text);
  void sendNotice(const std::string& text, engine::Color color);
  // The notice text of a server result code (sendNoticeByErrorCode).
  void sendNotice(int32_t code);
  // The description text code + 311 for codes -1 to 102, an empty notice for any other code;
  // then the wait pop-up is hidden.
  void sendNoticeByErrorCode(int32_t code);
  void sendNotice(SysError code);
  void sendNoticeByErrorCode(SysError err);
  // A localized toast: only the description table answers (key2 is the row id); nothing shows
  // when the text comes back empty.
  void sendNotice(DataBase::LanguageTable::KeyEnum key1, const std::string& key2);
  void sendHighNotice(const std::string& szText);

  // The reward popup "RewardUI": one "CommonRewardItem" cell per reward, until its background
  // is clicked; the close sends ShowRewardsDone. Nothing for an empty list.
  void ShowAwards(const std::vector<Reward>& _rewards);
  // With `_vipDouble` the popup shows copies with doubled values; the list stays as it is.
  void ShowAwards(const std::vector<Reward>& _rewards, bool _vipDouble);
  // "type,value;type,value": pieces that are not two fields are skipped; a pair that is not two
  // whole numbers is logged and nothing shows.
  void ShowAwards(const std::string& _rewardString);
  // The header of the next popup: 1 the tip line, 2 the preview line (both with tipStr), any
  // other value the title and effect; back to -1 when that popup closes.
  void SetRewardSource(int32_t sourceIndex, const std::string& tipStr);
  // Writes a non-empty title into the first text under the popup's title object.
  void SetRewardsTitle(const std::string& title);

  // Opens the option canvas panel and builds its menu from the parameter array (see
  // OptionCavasController); a panel without the controller is closed again.
  void ShowOptionCanvas(const std::vector<Value>& paramArray);

  // The box on screen, if any, and its layer.
  const sMessageBoxInfo* Current() const;
  UILayer CurrentLayer() const { return m_layer; }
  size_t Queued() const { return messageQueue.size() + (CurrentItem ? 1 : 0); }
  // Answers the box on screen as its confirm button (true) or its other button or background
  // (false) would; the next queued box shows. False when no box shows.
  bool Answer(bool confirm);
  // The last kNoticeRecordCap toast texts shown, oldest first.
  const std::vector<std::string>& Notices() const { return m_notices; }
  // How many toasts have been shown since the service was created.
  [[nodiscard]] size_t NoticeCount() const { return m_noticeCount; }
  // The texts of the toasts shown after the first `count`, as far as the record still holds
  // them, oldest first (a reader keeps NoticeCount and asks again).
  [[nodiscard]] std::vector<std::string> NoticesSince(size_t count) const;

  // Panel parts, found at set-up; null without panels.
  engine::Ref<engine::Transform> msgBoxTrans;
  engine::Ref<engine::SceneObject> _PanelObj;
  engine::Ref<engine::Text> headTxt;
  engine::Ref<engine::Text> contentTex;
  engine::Ref<engine::SceneObject> content;
  engine::Ref<engine::SceneObject> confirmBtn;
  engine::Ref<engine::SceneObject> yesBtn;
  engine::Ref<engine::SceneObject> noBtn;
  engine::Ref<engine::SceneObject> closeBut;
  engine::Ref<engine::SceneObject> bg2;
  bool showbg2 = false;
  engine::Ref<engine::SceneObject> buyInfo;
  engine::Ref<engine::Text> desc1;
  engine::Ref<engine::Text> desc2;
  engine::Ref<engine::Text> desc3;
  engine::Ref<engine::Transform> icon1;
  engine::Ref<engine::Transform> icon2;
  engine::Ref<engine::SceneObject> _FlashScreenPlane;
  bool _CurFlashScreenState = false;
  int32_t mRecordLayer = 0;
  engine::Ref<engine::Transform> maskTran;
  engine::Ref<engine::Transform> tipsTrans;
  engine::Ref<engine::Transform> bgTrans;
  engine::Ref<engine::Text> tipsContent;
  UIHelper m_uiHelper;
  engine::Ref<engine::Transform> rewardBoxTrans;
  engine::Ref<engine::Transform> rewardBoxList;
  engine::Ref<engine::Transform> rewardContent;
  engine::Ref<engine::Transform> rewardItem;
  engine::Ref<engine::Transform> rewardEffect;
  engine::Ref<engine::Transform> rewardTitle;
  engine::Ref<engine::Transform> rewardTipText;
  engine::Ref<engine::Transform> rewardPreviewText;
  int32_t mRewardSource = -1;
  std::string tipString;

 private:
  bool PrepareRewards();
  void CloseRewards();
  void OnMsgBox(UIBase* ui);
  void OnTips(UIBase* ui);
  void OnMask(UIBase* ui);
  bool FailStartup(std::string_view name);
  void ShowContentLayout(bool showContent);
  void Enqueue(sMessageBoxInfo info);
  // Takes the oldest waiting box out of the queue and logs it with its title. Its No answer is
  // posted to the scheduler (run in its next pass); without a scheduler it waits in
  // m_droppedAnswers for the end of the Enqueue that dropped it.
  void DropOldest();
  void ShowNext();
  void ApplyMask();

  engine::Ref<engine::Transform> m_parent;
  std::deque<sMessageBoxInfo> messageQueue;
  std::optional<sMessageBoxInfo> CurrentItem;
  UILayer m_layer = UILayer::Popup;
  std::vector<std::string> m_notices;
  size_t m_noticeCount = 0;
  std::vector<std::function<void()>> m_droppedAnswers;
  std::set<std::string, std::less<>> m_maskOwners;
  Scheduler::Timer m_flashTimer;
  std::shared_ptr<int> m_life = std::make_shared<int>(0);  // set-up callbacks check it
};

}  // namespace YarvGame::UI

using YarvGame::UI::Message;

}  // namespace yarv
