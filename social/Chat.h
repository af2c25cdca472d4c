#pragma once
// One chat message as the chat cache keeps it. The sender's name, the target name and the time
// come from other players: the constructor escapes every tag in them (RichTextKeep::None), and
// only then puts a team sender's name into its seat colour, so that the colour is the client's
// own. The content is kept as received; whoever draws it escapes it (colour tags and links kept).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace yarv {

class Chat : public Object {
 public:
  static constexpr std::string_view kTypeName = "Chat";
  enum class Type : int32_t { Unknown = -1, World = 0, Guild = 1, Whisper = 2, Team = 3, Activity = 4, System = 10 };

  Chat() = default;
  // `type` is the chat server's message type (1: system). A Team record's name is the seat
  // format of the team cache (TeamColorByUUID, "{0}" without a room) filled with the name.
  Chat(Type chatType, int32_t type, int32_t displayType, std::string fromUUID, std::string fromName,
       std::string targetName, std::string content, std::string time, int32_t avatar, int32_t viplevel);

  [[nodiscard]] int32_t MessageId() const;
  void SetMessageId(int32_t id);
  [[nodiscard]] Type ChatType() const;
  [[nodiscard]] int32_t DisplayType() const;  // 1: a banner or system notice
  void SetDisplayType(int32_t v);
  [[nodiscard]] const std::string& FromUUID() const;
  [[nodiscard]] const std::string& FromName() const;
  [[nodiscard]] const std::string& TargetName() const;
  [[nodiscard]] const std::string& Content() const;
  [[nodiscard]] const std::string& Time() const;  // as the sender wrote it
  [[nodiscard]] int32_t Avatar() const;
  void SetAvatar(int32_t v);
  [[nodiscard]] int32_t VipLevel() const;
  void SetVipLevel(int32_t v);

  int32_t m_messageType = 0;

 private:
  int32_t mMessageId = 0;
  Type mChatType = Type::Unknown;
  int32_t mDisplayType = 0;
  std::string mFromUUID;
  std::string mFromName;
  std::string mTargetName;
  std::string mContent;
  std::string mTime;
  int32_t mAvatar = 0;
  int32_t mVipLevel = 0;
};

}  // namespace yarv
