/*
 * Builds a chat record and gives access to its fields through hot-fix hooks. The constructor does
 * all the text work once, so the getters return stored strings without escaping or formatting
 * again. Only the message id, display type, avatar and VIP level can be changed afterwards through
 * setters.
 */
#include "social/Chat.h"

#include <utility>

#include "core/HotFix.h"
#include "core/RichTextEscape.h"
#include "core/Text.h"
#include "session/SessionSlots.h"

namespace yarv {

Chat::Chat(Type chatType, int32_t type, int32_t displayType, std::string fromUUID, std::string fromName,
           std::string targetName, std::string content, std::string time, int32_t avatar, int32_t viplevel)
    : m_messageType(type),
      mChatType(chatType),
      mDisplayType(displayType),
      mFromUUID(std::move(fromUUID)),
      mFromName(EscapeRichText(fromName, RichTextKeep::None)),
      mTargetName(EscapeRichText(targetName, RichTextKeep::None)),
      mContent(std::move(content)),
      mTime(EscapeRichText(time, RichTextKeep::None)),
      mAvatar(avatar),
      mVipLevel(viplevel) {
  // The colouring has to follow the escaping in the initialiser list, or the seat's own colour
  // tags would be escaped too.
  if (mChatType != Type::Team) return;
  // The seat is looked up with the member mFromUUID because the parameter has already been moved
  // from. With no slot filled, the format "{0}" leaves a name such as Ann as it is.
  const auto& seat = SessionSlots::Get().TeamColorByUUID;
  mFromName = Format(seat ? seat(mFromUUID) : std::string("{0}"), mFromName);
}

int32_t Chat::MessageId() const {
  YARV_HOTFIX("Chat.MessageId", this);
  return mMessageId;
}

void Chat::SetMessageId(int32_t id) {
  YARV_HOTFIX_VOID("Chat.SetMessageId", this, id);
  mMessageId = id;
}

Chat::Type Chat::ChatType() const {
  YARV_HOTFIX("Chat.ChatType", this);
  return mChatType;
}

int32_t Chat::DisplayType() const {
  YARV_HOTFIX("Chat.DisplayType", this);
  return mDisplayType;
}

void Chat::SetDisplayType(int32_t v) {
  YARV_HOTFIX_VOID("Chat.SetDisplayType", this, v);
  mDisplayType = v;
}

// The plain hook macro is replaced by the one that names the return type, because this getter
// returns a reference. The reference lasts no longer than the record.
const std::string& Chat::FromUUID() const {
  YARV_HOTFIX_AS(const std::string&, "Chat.FromUUID", this);
  return mFromUUID;
}

const std::string& Chat::FromName() const {
  YARV_HOTFIX_AS(const std::string&, "Chat.FromName", this);
  return mFromName;
}

const std::string& Chat::TargetName() const {
  YARV_HOTFIX_AS(const std::string&, "Chat.TargetName", this);
  return mTargetName;
}

const std::string& Chat::Content() const {
  YARV_HOTFIX_AS(const std::string&, "Chat.Content", this);
  return mContent;
}

const std::string& Chat::Time() const {
  YARV_HOTFIX_AS(const std::string&, "Chat.Time", this);
  return mTime;
}

int32_t Chat::Avatar() const {
  YARV_HOTFIX("Chat.Avatar", this);
  return mAvatar;
}

void Chat::SetAvatar(int32_t v) {
  YARV_HOTFIX_VOID("Chat.SetAvatar", this, v);
  mAvatar = v;
}

int32_t Chat::VipLevel() const {
  YARV_HOTFIX("Chat.VipLevel", this);
  return mVipLevel;
}

void Chat::SetVipLevel(int32_t v) {
  YARV_HOTFIX_VOID("Chat.SetVipLevel", this, v);
  mVipLevel = v;
}

}  // namespace yarv
