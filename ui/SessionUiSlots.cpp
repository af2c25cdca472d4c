// Fills the session's window and message-box slots with the window manager and the boxes.
#include "session/SessionSlots.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

// The constant exists for its initialiser: running the lambda during static initialisation fills
// the slots, with no call from elsewhere. Neither the window manager nor the message boxes are
// needed at that moment, because each slot looks its singleton up when it is called.
[[maybe_unused]] const bool kSessionUiSlotsSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.UIInited = [] { return UIManager::Inited(); };
  slots.OpenWindow = [](const std::string& name) {
    if (auto* ui = UIManager::Instance()) (void)ui->Get(name, true);
  };
  slots.OpenWindowAsync = [](const std::string& name, std::vector<Value> args) {
    if (auto* ui = UIManager::Instance()) ui->GetAsync(name, nullptr, true, false, std::move(args));
  };
  // Does nothing while there is no window manager, so the session need not check UIInited first.
  slots.ForceCloseAll = [] {
    if (UIManager::Inited()) UIManager::Instance()->ForceCloseAll();
  };
  slots.WindowsOnReconnect = [] {
    if (UIManager::Inited()) UIManager::Instance()->OnReconnect();
  };
  slots.ShowBox = [](const std::string& title, const std::string& text, MessageBoxCallBack cb) {
    if (auto* m = Message::Instance()) m->Show(title, text, std::move(cb));
  };
  // The box type arrives as a plain number and is cast unchecked, so callers must pass a value of
  // eMessageBoxType.
  slots.SendMessageBox = [](int32_t type, const std::string& title, const std::string& text, MessageBoxCallBack cb) {
    if (auto* m = Message::Instance())
      m->sendMessageBox(sMessageBoxInfo{static_cast<eMessageBoxType>(type), title, text, std::move(cb)});
  };
  slots.SetMessageBoxLayer = [](int32_t layer) {
    if (auto* m = Message::Instance()) m->SetMessageBoxLayer(static_cast<UILayer>(layer));
  };
  slots.GetDescription = [](int32_t id) { return UIComponents::GetDescription(id); };
  slots.SendNoticeByCode = [](int32_t code) {
    if (auto* m = Message::Instance()) m->sendNotice(code);
  };
  // Takes a number like SendNoticeByCode but hands it to a different Message method, so the two
  // slots are not interchangeable.
  slots.SendErrorNotice = [](int32_t code) {
    if (auto* m = Message::Instance()) m->sendNoticeByErrorCode(code);
  };
  return true;
}();

}  // namespace

}  // namespace yarv
