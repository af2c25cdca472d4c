/*
 * Turns requests for boxes, toasts, the flash and the touch mask into changes on three panels that
 * a chained set-up finds: each arrival handler resolves its panel's children and then asks for the
 * next panel. Box calls all end in Enqueue; ShowNext moves the front record into CurrentItem and
 * writes it to the panel, and a click goes to Answer, which runs the callback and pulls the next
 * record. While CurrentItem is set nothing else leaves the queue for the screen. Toasts and the
 * mask bypass that queue. Panel references may be null, so the queue, the toast record and the
 * mask owners are kept apart from what is drawn.
 */
#include "ui/Message.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/WaitConnectMgr.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

sMessageBoxInfo sMessageBoxInfo::create() {
  YARV_HOTFIX_AS(sMessageBoxInfo, "sMessageBoxInfo.create");
  return sMessageBoxInfo{};
}

namespace YarvGame::UI {

YARV_REGISTER_TYPE(Message);

namespace {
// The helpers here pass null along: a missing root, child or component gives null, and the writers
// skip null. A panel that lacks one child therefore loses only that part.
engine::SceneObject* ObjectAt(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->Object() : nullptr;
}
engine::Text* TextAt(engine::Transform* root, std::string_view path) {
  engine::SceneObject* o = ObjectAt(root, path);
  return o ? o->GetComponent<engine::Text>() : nullptr;
}
void SetActive(engine::SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}
void SetActive(engine::Transform* t, bool active) {
  if (t) t->Object()->SetActive(active);
}
void Write(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}
// Puts a panel's root under the window manager's UI root, dropping its world place.
void UnderUIRoot(engine::Transform* t) {
  if (t && UIManager::Inited())
    if (engine::Transform* root = UIManager::Instance()->uiRootTrans()) t->SetParent(root, false);
}
}  // namespace

Message::Message(engine::Transform* parent) : m_parent(parent) {}

void Message::Initialize() {
  YARV_HOTFIX_VOID("Message.Initialize", this);
  if (!UIManager::Inited() || !UIManager::Instance()->inited) {
    // No window manager to give the panels: the service runs without them.
    inited = true;
    return;
  }
  // The panel may arrive after this service is gone. The weak pointer expires with m_life, so the
  // callback checks it before it touches this.
  UIManager::Instance()->GetAsync(std::string(kMsgBoxName), [this, life = std::weak_ptr<int>(m_life)](UIBase* ui) {
    if (!life.expired()) OnMsgBox(ui);
  });
}

// Set-up ends here because the calling handler returns without asking for the next panel, so
// OnMask never gets to set inited.
bool Message::FailStartup(std::string_view name) {
  YARV_HOTFIX("Message.FailStartup", this, std::string(name));
  startupFailure = std::string(name);
  LogUtils::LogError("Message", Format("Start-up stopped: cannot load the message panel {0}", std::string(name)));
  return false;
}

void Message::OnMsgBox(UIBase* ui) {
  YARV_HOTFIX_VOID("Message.OnMsgBox", this);
  if (!ui) {
    FailStartup(kMsgBoxName);
    return;
  }
  engine::Transform* t = ui->Object()->GetTransform();
  msgBoxTrans = t;
  UnderUIRoot(t);
  _PanelObj = ObjectAt(t, "Panel");
  headTxt = TextAt(t, "Panel/CardBg/bg/Title/Text");
  contentTex = TextAt(t, "Panel/ContentText");
  content = ObjectAt(t, "Panel/ContentText");
  buyInfo = ObjectAt(t, "Panel/BuyInfo");
  desc1 = TextAt(t, "Panel/BuyInfo/Desc1");
  desc2 = TextAt(t, "Panel/BuyInfo/Desc2");
  desc3 = TextAt(t, "Panel/BuyInfo/Desc3");
  icon1 = t->Find("Panel/BuyInfo/Icon1/image");
  icon2 = t->Find("Panel/BuyInfo/Icon2/image");
  confirmBtn = ObjectAt(t, "Panel/Btn/Confirm");
  yesBtn = ObjectAt(t, "Panel/Btn/Yes");
  noBtn = ObjectAt(t, "Panel/Btn/No");
  closeBut = ObjectAt(t, "bg");
  bg2 = ObjectAt(t, "bg2");
  _FlashScreenPlane = ObjectAt(t, "FlashScreen");
  SetActive(bg2.get(), false);
  // One factory serves four click targets: Confirm and Yes answer true, No and the background
  // answer false. A click on the background of a one-button box thus still reaches its callback,
  // with false.
  auto answer = [this](bool ok) {
    return ClickListener::VoidDelegate::Lambda([this, ok](engine::SceneObject*, Value) { Answer(ok); });
  };
  for (engine::SceneObject* yes : {confirmBtn.get(), yesBtn.get()})
    if (yes) ClickListener::Get(yes->GetTransform())->AddListener(answer(true), Value());
  for (engine::SceneObject* no : {noBtn.get(), closeBut.get()})
    if (no) ClickListener::Get(no->GetTransform())->AddListener(answer(false), Value());
  // The next panel is requested only now, so a failure of the box panel also keeps the toast and
  // mask panels from being requested.
  UIManager::Instance()->GetAsync(std::string(kTipsName), [this, life = std::weak_ptr<int>(m_life)](UIBase* tips) {
    if (!life.expired()) OnTips(tips);
  });
}

void Message::OnTips(UIBase* ui) {
  YARV_HOTFIX_VOID("Message.OnTips", this);
  if (!ui) {
    FailStartup(kTipsName);
    return;
  }
  engine::Transform* t = ui->Object()->GetTransform();
  tipsTrans = t;
  UnderUIRoot(t);
  bgTrans = t->Find("BG");
  tipsContent = TextAt(t, "BG/Text");
  // sendNotice starts AutoHide on every toast and sets up the layout group, so both are added when
  // the loaded panel does not bring them.
  if (!t->Object()->GetComponent<AutoHide>()) t->Object()->AddComponent<AutoHide>();
  if (bgTrans && !bgTrans->Object()->GetComponent<engine::VerticalLayoutGroup>())
    bgTrans->Object()->AddComponent<engine::VerticalLayoutGroup>();
  UIManager::Instance()->GetAsync(std::string(kMaskName), [this, life = std::weak_ptr<int>(m_life)](UIBase* mask) {
    if (!life.expired()) OnMask(mask);
  });
}

void Message::OnMask(UIBase* ui) {
  YARV_HOTFIX_VOID("Message.OnMask", this);
  if (!ui) {
    FailStartup(kMaskName);
    return;
  }
  maskTran = ui->Object()->GetTransform();
  SetActive(maskTran.get(), false);
  // The order matters: the panels opened during set-up are closed first, then ApplyMask shows the
  // mask again if an owner took it before the panel existed. inited comes last, so a caller that
  // waits for it finds all three panels ready.
  UIManager::Instance()->CloseAll();
  ApplyMask();
  inited = true;
}

void Message::Shutdown() {
  YARV_HOTFIX_VOID("Message.Shutdown", this);
  m_uiHelper.UnloadImages();
  // The scheduler may already be gone at shutdown, so it is asked to stop the timer only while it
  // exists; the handle is dropped either way.
  if (m_flashTimer && Scheduler::Inited()) Scheduler::Instance()->StopTimer(m_flashTimer);
  m_flashTimer.reset();
}

engine::Transform* Message::Parent() {
  YARV_HOTFIX("Message.Parent", this);
  return m_parent.get();
}

// Exactly one of the two bodies is on: the plain text or the purchase form. Both share the same
// panel, so a text box has to switch back after a purchase form.
void Message::ShowContentLayout(bool showContent) {
  YARV_HOTFIX_VOID("Message.ShowContentLayout", this, showContent);
  SetActive(content.get(), showContent);
  SetActive(buyInfo.get(), !showContent);
}

void Message::Show(const std::string& title, const std::string& msg, MessageBoxCallBack onConfirm) {
  YARV_HOTFIX_VOID("Message.Show", this, title, msg);
  ShowContentLayout(true);
  Enqueue(sMessageBoxInfo{eMessageBoxType::MB_OkWithoutSel, title, msg, std::move(onConfirm)});
}

void Message::ShowYesAndNo(const std::string& title, const std::string& msg, MessageBoxCallBack callBack,
                           bool hasbg2) {
  YARV_HOTFIX_VOID("Message.ShowYesAndNo", this, title, msg, hasbg2);
  showbg2 = hasbg2;
  ShowContentLayout(true);
  Enqueue(sMessageBoxInfo{eMessageBoxType::MB_BothWithoutSel, title, msg, std::move(callBack)});
}

void Message::ShowYesAndNoChangelayer(const std::string& title, const std::string& msg, MessageBoxCallBack callBack,
                                      int32_t layer) {
  YARV_HOTFIX_VOID("Message.ShowYesAndNoChangelayer", this, title, msg, layer);
  if (layer != -1 && msgBoxTrans)
    if (auto* ui = msgBoxTrans->Object()->GetComponent<UIBase>()) {
      // The current order is read before it is overwritten, as RevertLayer needs the old one. With
      // a depth of 2100 and layer 5000, mRecordLayer becomes 2100 and the panel moves to 5000.
      mRecordLayer = ui->Depth();
      ui->SetDepth(layer);
    }
  ShowContentLayout(true);
  Enqueue(sMessageBoxInfo{eMessageBoxType::MB_BothWithoutSel, title, msg, std::move(callBack)});
}

void Message::RevertLayer() {
  YARV_HOTFIX_VOID("Message.RevertLayer", this);
  // Zero stands for no saved order, so a second call in a row changes nothing.
  if (mRecordLayer == 0) return;
  if (msgBoxTrans)
    if (auto* ui = msgBoxTrans->Object()->GetComponent<UIBase>()) ui->SetDepth(mRecordLayer);
  mRecordLayer = 0;
}

void Message::ShowWithParameter(const std::string& title, const std::string& msg,
                                MessageBocCallBackWithParameter onConfirmwithparameter, Value callbackparameter) {
  YARV_HOTFIX_VOID("Message.ShowWithParameter", this, title, msg, callbackparameter);
  ShowContentLayout(true);
  sMessageBoxInfo info{eMessageBoxType::MB_BothWithoutSel, title, msg};
  // The constructor takes only a plain callback, so the callback with a parameter and its value
  // are set afterwards. Answer prefers this one when both are present.
  info.callbackwithparameter = std::move(onConfirmwithparameter);
  info.szparameter = std::move(callbackparameter);
  Enqueue(std::move(info));
}

void Message::sendMessageBox(sMessageBoxInfo info) {
  YARV_HOTFIX_VOID("Message.sendMessageBox", this);
  Enqueue(std::move(info));
}

// The title stays at the record's default and no callback is set, so answering this box just
// closes it.
void Message::SendMessageBoxNotice(const std::string& context) {
  YARV_HOTFIX_VOID("Message.SendMessageBoxNotice", this, context);
  sMessageBoxInfo info;
  info.type = eMessageBoxType::MB_OkWithoutSel;
  info.szContent = context;
  Enqueue(std::move(info));
}

void Message::ShowBuy(const std::string& d1, const std::string& d2, const std::string& d3, int32_t icon1Id,
                      int32_t icon2Id, const std::string& title, bool isOne, MessageBocCallBackWithParameter callBack,
                      Value args) {
  YARV_HOTFIX_VOID("Message.ShowBuy", this, d1, d2, d3, icon1Id, icon2Id, title, isOne, args);
  // Releases the icons of the previous purchase form before new ones are requested through the
  // same helper.
  m_uiHelper.UnloadImages();
  ShowContentLayout(false);
  SetActive(confirmBtn.get(), false);
  SetActive(yesBtn.get(), true);
  SetActive(noBtn.get(), true);
  // icon2 is the image inside its holder, so the parent is switched to hide the whole second icon
  // and not just the picture.
  engine::Transform* secondIcon = icon2 ? icon2->Parent() : nullptr;
  SetActive(desc3 ? desc3->Object() : nullptr, !isOne);
  SetActive(secondIcon, !isOne);
  if (!isOne) {
    Write(desc3.get(), d3);
    if (icon2) m_uiHelper.SetImageByID(icon2.get(), icon2Id, false);
  }
  Write(desc1.get(), d1);
  Write(desc2.get(), d2);
  if (icon1) m_uiHelper.SetImageByID(icon1.get(), icon1Id, false);
  sMessageBoxInfo info{eMessageBoxType::MB_BothWithoutSel, title, ""};
  info.callbackwithparameter = std::move(callBack);
  info.szparameter = std::move(args);
  Enqueue(std::move(info));
}

void Message::Enqueue(sMessageBoxInfo info) {
  YARV_HOTFIX_VOID("Message.Enqueue", this);
  messageQueue.push_back(std::move(info));
  // Checked before ShowNext, with the new box already at the back: the 33rd waiting box pushes out
  // the first. The box on screen has left the queue by then, so it is never the one dropped.
  if (messageQueue.size() > kQueuedBoxCap) DropOldest();
  ShowNext();
  // Without a scheduler a dropped box is answered here, once the new box is in place (an answer
  // that queues a box again drops and answers in its own call).
  std::vector<std::function<void()>> answers = std::exchange(m_droppedAnswers, {});
  for (auto& answer : answers) answer();
}

// Needs a non-empty queue; Enqueue calls it right after a push.
void Message::DropOldest() {
  YARV_HOTFIX_VOID("Message.DropOldest", this);
  sMessageBoxInfo box = std::move(messageQueue.front());
  messageQueue.pop_front();
  const std::string title = box.title.empty() ? std::string(kDefaultTitle) : box.title;
  LogUtils::LogError("Message", Format("More than {0} message boxes wait: the oldest, \"{1}\", is dropped and "
                                       "answered as its No",
                                       static_cast<uint64_t>(kQueuedBoxCap), title));
  // The closure owns the callbacks and the parameter and does not capture this, so it can run
  // after the record, or even the service, is gone.
  std::function<void()> answer = [withParameter = std::move(box.callbackwithparameter),
                                  plain = std::move(box.callback), parameter = std::move(box.szparameter)] {
    if (withParameter)
      withParameter(false, parameter);
    else if (plain)
      plain(false);
  };
  if (Scheduler::Inited())
    Scheduler::Instance()->PostTask(std::move(answer));
  else
    m_droppedAnswers.push_back(std::move(answer));
}

void Message::ShowNext() {
  YARV_HOTFIX_VOID("Message.ShowNext", this);
  // Returns while a box is current; Answer calls again once it has cleared CurrentItem.
  if (messageQueue.empty() || CurrentItem) return;
  CurrentItem = std::move(messageQueue.front());
  messageQueue.pop_front();
  m_layer = UILayer::Popup;
  SetActive(msgBoxTrans.get(), true);
  if (CurrentItem->title.empty()) CurrentItem->title = std::string(kDefaultTitle);
  Write(headTxt.get(), CurrentItem->title);
  Write(contentTex.get(), CurrentItem->szContent);
  switch (CurrentItem->type) {
    case eMessageBoxType::MB_OkWithoutSel:
      SetActive(confirmBtn.get(), true);
      SetActive(yesBtn.get(), false);
      SetActive(noBtn.get(), false);
      break;
    case eMessageBoxType::MB_BothWithoutSel:
      SetActive(confirmBtn.get(), false);
      SetActive(yesBtn.get(), true);
      SetActive(noBtn.get(), true);
      if (showbg2) SetActive(bg2.get(), true);
      break;
    default: break;  // the buttons stay as the last box left them
  }
}

void Message::SetMessageBoxLayer(UILayer layer) {
  YARV_HOTFIX_VOID("Message.SetMessageBoxLayer", this, layer);
  if (msgBoxTrans) {
    // An inactive panel keeps both its depth and m_layer. An active one goes 100 above the layer's
    // base, so a base order of 2000 gives 2100. Without a panel only m_layer is kept, and only
    // while a box is current.
    if (!msgBoxTrans->Object()->ActiveSelf()) return;
    if (auto* ui = msgBoxTrans->Object()->GetComponent<UIBase>()) {
      ui->uiLayer = layer;
      ui->SetDepth(UIManager::GetBaseOrder(layer) + kBoxDepthAboveLayer);
    }
    m_layer = layer;
  } else if (CurrentItem) {
    m_layer = layer;
  }
}

// The pointer leads into CurrentItem, so it must not be kept past the answer to that box.
const sMessageBoxInfo* Message::Current() const {
  YARV_HOTFIX("Message.Current", this);
  return CurrentItem ? &*CurrentItem : nullptr;
}

bool Message::Answer(bool confirm) {
  YARV_HOTFIX("Message.Answer", this, confirm);
  if (!CurrentItem) return false;
  // The record stays current during its callback: a box queued there waits behind it.
  if (CurrentItem->callbackwithparameter) {
    auto call = CurrentItem->callbackwithparameter;
    call(confirm, CurrentItem->szparameter);
  } else if (CurrentItem->callback) {
    auto call = CurrentItem->callback;
    call(confirm);
  }
  SetActive(bg2.get(), false);
  // Must come before ShowNext, which does nothing while a box is current. The queue is looked at
  // after the callback, so a box queued in it shows right away and the panel stays active between
  // the two.
  CurrentItem.reset();
  m_layer = UILayer::Popup;
  if (messageQueue.empty())
    SetActive(msgBoxTrans.get(), false);
  else
    ShowNext();
  return true;
}

void Message::FlashScreen(bool disState) {
  YARV_HOTFIX_VOID("Message.FlashScreen", this, disState);
  // Asking for the state already in force does nothing, so repeated calls do not disturb the box
  // panel.
  if (!_FlashScreenPlane || disState == _CurFlashScreenState) return;
  _CurFlashScreenState = disState;
  // A box still current when the flash ends stays visible, so the queue goes on.
  const bool keepBox = !disState && CurrentItem.has_value();
  // The panel root has to be active for the flash to be seen, while its Panel and background
  // children are hidden. A box that becomes current during a flash is written to the hidden part
  // and appears when the flash ends.
  SetActive(msgBoxTrans.get(), disState || keepBox);
  SetActive(closeBut.get(), !disState);
  SetActive(_PanelObj.get(), !disState);
  SetActive(_FlashScreenPlane.get(), disState);
}

void Message::FlashScreenDuration(float durTime, std::function<void()> flashCallback) {
  YARV_HOTFIX_VOID("Message.FlashScreenDuration", this, durTime);
  // Turning the flash off first clears the recorded state; otherwise, during a running flash, the
  // next call would return early.
  FlashScreen(false);
  FlashScreen(true);
  if (!Scheduler::Inited()) return;
  // An earlier flash's timer would end this one too soon, so it is stopped before its handle is
  // replaced.
  if (m_flashTimer) Scheduler::Instance()->StopTimer(m_flashTimer);
  m_flashTimer = Scheduler::Instance()->WaitTimeUnscale(
      durTime, [this, cb = std::move(flashCallback), life = std::weak_ptr<int>(m_life)] {
        if (life.expired()) return;
        // Cleared before cb runs, so a new flash started from cb keeps its own timer handle.
        m_flashTimer.reset();
        FlashScreen(false);
        if (cb) cb();
      });
}

void Message::SetMaskSH(bool bisShow) {
  YARV_HOTFIX_VOID("Message.SetMaskSH", this, bisShow);
  HoldMask(kDirectMaskOwner, bisShow);
}

// Owners form a set, not a count: an owner that holds twice is released by one call, and releasing
// an unheld name changes nothing. If A and B hold and A lets go, the mask stays until B does too.
void Message::HoldMask(std::string_view owner, bool hold) {
  YARV_HOTFIX_VOID("Message.HoldMask", this, std::string(owner), hold);
  if (hold)
    m_maskOwners.emplace(owner);
  else if (auto it = m_maskOwners.find(owner); it != m_maskOwners.end())
    m_maskOwners.erase(it);
  ApplyMask();
}

void Message::ApplyMask() {
  YARV_HOTFIX_VOID("Message.ApplyMask", this);
  // Before the mask panel is found only the owner set changes; OnMask applies it later.
  if (!maskTran) return;
  const bool show = !m_maskOwners.empty();
  if (maskTran->Object()->ActiveSelf() != show) maskTran->Object()->SetActive(show);
}

// Reports the panel and not the owner set, so it can be false during set-up although an owner
// already holds the mask.
bool Message::IsMaskShown() const {
  YARV_HOTFIX("Message.IsMaskShown", this);
  return maskTran && maskTran->Object()->ActiveSelf();
}

void Message::sendNotice(const std::string& text) {
  YARV_HOTFIX_VOID("Message.sendNotice_Text", this, text);
  sendNotice(text, engine::Color{1, 1, 1, 1});
}

void Message::sendNotice(const std::string& text, engine::Color color) {
  YARV_HOTFIX_VOID("Message.sendNotice_Color", this, text);
  // The oldest text leaves before the new one enters, so the record never exceeds its cap.
  // m_noticeCount keeps rising, which lets NoticesSince tell how many texts a reader has missed.
  // Both are updated even without a toast panel.
  if (m_notices.size() >= kNoticeRecordCap) m_notices.erase(m_notices.begin());
  m_notices.push_back(text);
  ++m_noticeCount;
  if (!tipsTrans) return;
  tipsTrans->Object()->SetActive(true);
  if (tipsContent) {
    tipsContent->SetColor(color);
    tipsContent->SetText(text);
  }
  if (bgTrans && tipsContent) {
    auto* group = bgTrans->Object()->GetComponent<engine::VerticalLayoutGroup>();
    if (!group) group = bgTrans->Object()->AddComponent<engine::VerticalLayoutGroup>();
    group->childForceExpandWidth = true;
    // Measured after SetText, so the width is that of the new text. At 950 the text is fixed to
    // 800 wide and the group sets only its height, which lets it wrap; at 800 or less the group
    // sizes it in both directions. Every flag is written in both branches because the last toast
    // may have used the other one.
    if (tipsContent->GetPreferredSize(engine::Axis::Horizontal) > kToastWrapWidth) {
      group->childForceExpandHeight = false;
      group->childControlWidth = false;
      group->childControlHeight = true;
      if (auto* rect = tipsContent->Object()->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({kToastWrapWidth, rect->sizeDelta.y});
    } else {
      group->childForceExpandHeight = true;
      group->childControlWidth = true;
      group->childControlHeight = true;
    }
  }
  if (auto* hide = tipsTrans->Object()->GetComponent<AutoHide>()) hide->StartContting();
}

std::vector<std::string> Message::NoticesSince(size_t count) const {
  YARV_HOTFIX_AS(std::vector<std::string>, "Message.NoticesSince", this, static_cast<uint64_t>(count));
  // The guard keeps the unsigned subtraction from wrapping when count is ahead of the total. With
  // 150 toasts shown and 100 kept, count 140 returns the last 10, while count 20 asks for 130 and
  // gets the 100 still held.
  const size_t newer = count < m_noticeCount ? m_noticeCount - count : 0;
  const size_t kept = std::min(newer, m_notices.size());
  return std::vector<std::string>(m_notices.end() - static_cast<std::ptrdiff_t>(kept), m_notices.end());
}

void Message::sendNotice(int32_t code) {
  YARV_HOTFIX_VOID("Message.sendNotice_Code", this, code);
  sendNoticeByErrorCode(code);
}

void Message::sendNoticeByErrorCode(int32_t code) {
  YARV_HOTFIX_VOID("Message.sendNoticeByErrorCode", this, code);
  // Code -1 reads row 310, code 5 row 316 and code 102 row 413. Any other code still goes through
  // sendNotice with an empty text, so it is recorded and counted as a toast.
  sendNotice(code >= -1 && code <= 102 ? UIComponents::GetDescription(code + kErrorTextBase) : std::string());
  WaitConnectMgr::WaitConnectMgr::HidePop();
}

void Message::sendHighNotice(const std::string& szText) { YARV_HOTFIX_VOID("Message.sendHighNotice", this, szText); }

}  // namespace YarvGame::UI
}  // namespace yarv
