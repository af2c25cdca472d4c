#include "ui/Message.h"

#include "core/HotFix.h"
#include "ui/UIComponents.h"
#include "ui/WaitConnectMgr.h"

namespace yarv {

YARV_REGISTER_TYPE(Message);

Message::Message(engine::Transform* parent) : m_parent(parent) {}

void Message::Initialize() {
  YARV_HOTFIX_VOID("Message.Initialize", this);
  // The boxes have no templates yet: nothing to load.
  inited = true;
}

engine::Transform* Message::Parent() {
  YARV_HOTFIX("Message.Parent", this);
  return m_parent.get();
}

void Message::Show(const std::string& title, const std::string& msg, MessageBoxCallBack onConfirm) {
  YARV_HOTFIX_VOID("Message.Show", this, title, msg);
  sendMessageBox(sMessageBoxInfo{eMessageBoxType::MB_OkWithoutSel, title, msg, std::move(onConfirm)});
}

void Message::sendMessageBox(sMessageBoxInfo info) {
  YARV_HOTFIX_VOID("Message.sendMessageBox", this);
  if (m_boxes.empty()) m_layer = UILayer::Popup;
  m_boxes.push_back(std::move(info));
}

void Message::SetMessageBoxLayer(UILayer layer) {
  YARV_HOTFIX_VOID("Message.SetMessageBoxLayer", this, layer);
  if (!m_boxes.empty()) m_layer = layer;
}

sMessageBoxInfo sMessageBoxInfo::create() {
  YARV_HOTFIX_AS(sMessageBoxInfo, "sMessageBoxInfo.create");
  return sMessageBoxInfo{};
}

const sMessageBoxInfo* Message::Current() const {
  YARV_HOTFIX("Message.Current", this);
  return m_boxes.empty() ? nullptr : &m_boxes.front();
}

bool Message::Answer(bool confirm) {
  YARV_HOTFIX("Message.Answer", this, confirm);
  if (m_boxes.empty()) return false;
  sMessageBoxInfo box = std::move(m_boxes.front());
  m_boxes.pop_front();
  m_layer = UILayer::Popup;
  if (box.callbackwithparameter) {
    box.callbackwithparameter(confirm, box.szparameter);
  } else if (box.callback) {
    box.callback(confirm);
  }
  return true;
}

void Message::sendNotice(const std::string& text) {
  YARV_HOTFIX_VOID("Message.sendNotice_Text", this, text);
  m_notices.push_back(text);
}

void Message::sendNotice(int32_t code) {
  YARV_HOTFIX_VOID("Message.sendNotice_Code", this, code);
  sendNoticeByErrorCode(code);
}

void Message::sendNoticeByErrorCode(int32_t code) {
  YARV_HOTFIX_VOID("Message.sendNoticeByErrorCode", this, code);
  sendNotice(code >= -1 && code <= 102 ? UIComponents::GetDescription(code + kErrorTextBase) : std::string());
  WaitConnectMgr::WaitConnectMgr::HidePop();
}

}  // namespace yarv
