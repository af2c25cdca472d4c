/*
 * Copies a server mail record into members and gives access to them. The constructor derives the
 * removable flag from the state and the rewards through RemovableFor. The setters store one value
 * each and leave that flag alone, so code that changes the state must refresh it too, as
 * ClientMailData::SetMailState does.
 */
#include "social/Mail.h"

#include "core/HotFix.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "net/messages/records.pb.h"

namespace yarv {

YARV_REGISTER_TYPE(Mail);

Mail::Mail(const gorun::protobuf::MailInfo& info)
    : mUUID(info.uuid()),
      mGlobal(info.type() == 1),
      mMailState(static_cast<MailStateType>(info.status())),
      mCreateTime(info.create_time()),
      mValidTime(info.valid_time()),
      mTitle(info.has_title() ? info.title() : std::string()),
      mContent(info.has_content() ? info.content() : std::string()),
      mSender(info.sender()),
      mReciever(info.recver()) {
  mRewards.reserve(static_cast<size_t>(info.rewards_size()));
  for (const auto& reward : info.rewards()) mRewards.emplace_back(reward.type(), reward.value());
  // Must follow the loop above: with the rewards still empty, a read mail that has some would be
  // marked removable.
  mIsRemoveMail = RemovableFor(mMailState, mRewards);
}

bool Mail::RemovableFor(MailStateType state, const std::vector<Reward>& rewards) {
  YARV_HOTFIX("Mail.RemovableFor", state, rewards);
  // HaveRead with one reward gives false, HaveRead with none gives true, and Unread gives false
  // either way.
  return state == MailStateType::Receive || (state != MailStateType::Unread && rewards.empty());
}

const std::string& Mail::UUID() const {
  YARV_HOTFIX_AS(const std::string&, "Mail.UUID", this);
  return mUUID;
}

Mail::MailStateType Mail::MailState() const {
  YARV_HOTFIX("Mail.MailState", this);
  return mMailState;
}

void Mail::SetMailState(MailStateType state) {
  YARV_HOTFIX_VOID("Mail.SetMailState", this, state);
  mMailState = state;
}

int32_t Mail::CreateTime() const {
  YARV_HOTFIX("Mail.CreateTime", this);
  return mCreateTime;
}

int32_t Mail::ValidTime() const {
  YARV_HOTFIX("Mail.ValidTime", this);
  return mValidTime;
}

const std::string& Mail::Title() const {
  YARV_HOTFIX_AS(const std::string&, "Mail.Title", this);
  return mTitle;
}

const std::string& Mail::Content() const {
  YARV_HOTFIX_AS(const std::string&, "Mail.Content", this);
  return mContent;
}

// Returns a reference to the member, so a later SetRewards changes what the caller sees; copy the
// list to keep it.
const std::vector<Reward>& Mail::Rewards() const {
  YARV_HOTFIX_AS(const std::vector<Reward>&, "Mail.Rewards", this);
  return mRewards;
}

// Taken by value, so a list computed from the current rewards can replace them.
void Mail::SetRewards(std::vector<Reward> rewards) {
  YARV_HOTFIX_VOID("Mail.SetRewards", this, rewards);
  mRewards = std::move(rewards);
}

bool Mail::IsRemoveMail() const {
  YARV_HOTFIX("Mail.IsRemoveMail", this);
  return mIsRemoveMail;
}

void Mail::SetIsRemoveMail(bool removable) {
  YARV_HOTFIX_VOID("Mail.SetIsRemoveMail", this, removable);
  mIsRemoveMail = removable;
}

std::string Mail::ToString() const {
  YARV_HOTFIX("Mail.ToString", this);
  // State 1, title "Hi", content "Text" and two rewards give "[1][Hi:Text][2]".
  return Format("[{0}][{1}:{2}][{3}]", static_cast<int32_t>(mMailState), mTitle, mContent, mRewards.size());
}

}  // namespace yarv
