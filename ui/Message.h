#pragma once
// The message boxes: created at start-up with the boot object's transform, under which its boxes
// will hang. Boxes are queued and shown one at a time; the box on screen can be read and
// answered as its buttons would (Answer). Notices are short texts kept in the order shown.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/Singleton.h"
#include "ui/framework/UIBase.h"

namespace yarv {

// A message box's depth is its layer's base order (UIManager::GetBaseOrder) + 100.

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

class Message : public Singleton<Message> {
 public:
  static constexpr std::string_view kTypeName = "Message";
  static constexpr int32_t kErrorTextBase = 311;

  Message() = default;
  explicit Message(engine::Transform* parent);
  void Initialize() override;
  engine::Transform* Parent();
  // True once its boxes are loaded.
  bool inited = false;

  // Queues a one-button box; it shows when no box is showing.
  void Show(const std::string& title, const std::string& msg, MessageBoxCallBack onConfirm);
  void sendMessageBox(sMessageBoxInfo info);
  // Moves the box on screen to a window layer (nothing when no box shows).
  void SetMessageBoxLayer(UILayer layer);
  void sendNotice(const std::string& text);
  // The notice text of a server result code (sendNoticeByErrorCode).
  void sendNotice(int32_t code);
  // The description text code + 311 for codes -1 to 102, an empty notice for any other code;
  // then the wait pop-up is hidden.
  void sendNoticeByErrorCode(int32_t code);

  // The box on screen, if any, and its layer.
  const sMessageBoxInfo* Current() const;
  UILayer CurrentLayer() const { return m_layer; }
  size_t Queued() const { return m_boxes.size(); }
  // Answers the box on screen as its confirm button (true) or its other button or closing
  // (false) would; the next queued box shows. False when no box shows.
  bool Answer(bool confirm);
  const std::vector<std::string>& Notices() const { return m_notices; }

 private:
  engine::Ref<engine::Transform> m_parent;
  std::deque<sMessageBoxInfo> m_boxes;  // front: the box on screen
  UILayer m_layer = UILayer::Popup;
  std::vector<std::string> m_notices;
};

}  // namespace yarv
