#pragma once
// One mail as the client holds it, built once from a MailInfo record of the list reply. The
// mail panel edits the state and the removable flag in place; the rewards are replaced by their
// merged list when the mail cache stores the list. Texts are as received (UTF-8): the panel
// escapes title and content before drawing them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "session/Reward.h"

namespace gorun::protobuf {
class MailInfo;
}

namespace yarv {

class Mail : public Object {
 public:
  static constexpr std::string_view kTypeName = "Mail";

  enum class MailStateType : int32_t { Delete = -1, Unread = 0, HaveRead = 1, Receive = 2 };
  // Declared for the scripts; the client does not use them.
  enum class MailResult : int32_t { MR_Unkown = 0, MR_Ok = 1, MR_NotEnoughSpace = 2, MR_NoPayer = 3 };
  enum class enumMailState : int32_t { EMS_Delete = -1, EMS_New = 0, EMS_Read = 1, EMS_Reward = 2 };

  Mail() = default;
  // The wire status is taken unchanged; absent or empty title and content read as empty texts.
  explicit Mail(const gorun::protobuf::MailInfo& info);

  // True when `state` is Receive, or when it is not Unread and `rewards` is empty.
  [[nodiscard]] static bool RemovableFor(MailStateType state, const std::vector<Reward>& rewards);

  [[nodiscard]] const std::string& UUID() const;
  [[nodiscard]] MailStateType MailState() const;
  void SetMailState(MailStateType state);
  [[nodiscard]] int32_t CreateTime() const;
  [[nodiscard]] int32_t ValidTime() const;
  [[nodiscard]] const std::string& Title() const;
  [[nodiscard]] const std::string& Content() const;
  [[nodiscard]] const std::vector<Reward>& Rewards() const;
  void SetRewards(std::vector<Reward> rewards);
  [[nodiscard]] bool IsRemoveMail() const;
  void SetIsRemoveMail(bool removable);

  // "[state][title:content][reward count]".
  std::string ToString() const override;

  std::string mUUID;
  bool mGlobal = false;  // a mail to every player (type 1)
  MailStateType mMailState = MailStateType::Unread;
  int32_t mCreateTime = 0;
  int32_t mValidTime = 0;
  std::string mTitle;
  std::string mContent;
  std::string mSender;
  std::string mReciever;
  std::vector<Reward> mRewards;
  bool mIsRemoveMail = false;
};

}  // namespace yarv
