/*
 * Sends the player's mail requests to the game server and turns the replies into a sorted list and
 * event-bus notifications. StartNetwork remembers the client and binds the reply handlers; the
 * request methods use that client and only log when there is none. A list reply is cleaned, merged
 * and sorted before it replaces MailList, and the notification goes out last, so listeners read
 * the new data. Remove and reward replies leave the cached mails alone: SetMailRemove and
 * SetMailState are the calls that bring the cache in line afterwards.
 */
#include "social/ClientMailData.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "frame/EventCenter.h"
#include "net/SysError.h"
#include "session/GameUpdate.h"
#include "session/ServerTimeManager.h"
#include "social/SocialClient.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientMailData);

namespace {

using ListEvent = engine::Delegate<uint32_t, std::shared_ptr<ClientMailData::MailListType>>;
using ResultEvent = engine::Delegate<int32_t, const std::string&>;

// A notification raised while the event bus does not exist is dropped without a log line.
void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter::Inited()) EventCenter::Instance()->SendNotify(key, values);
}

// Hands the client back unchanged and logs when it is null, so a request can test and send in a
// single if; `what` names the request in the log.
Client* CacheClient(Client* client, std::string_view what) {
  if (!client) LogUtils::LogError("ClientMailData", std::string(what) + ": the network is not started; nothing sent");
  return client;
}

}  // namespace

void ClientMailData::Initialize() { YARV_HOTFIX_VOID("ClientMailData.Initialize", this); }

void ClientMailData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientMailData.StartNetwork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientMailData", "StartNetwork: no game-server client");
    return;
  }
  // A repeated start first takes the handlers off the earlier client, because StopNetwork can only
  // reach the one in m_client. The null check stands above this, so a start that finds no client
  // leaves the existing subscriptions in place.
  if (m_client) StopNetwork();
  m_client = client;
  auto& events = SocialEvents(*client);
  events.OnGetMailList.Add(ListEvent::Bind<&ClientMailData::onGetMailList>(this));
  events.OnRemoveMail.Add(ResultEvent::Bind<&ClientMailData::onRemoveMail>(this));
  events.OnGetRewardByMail.Add(ResultEvent::Bind<&ClientMailData::onGetRewardByMail>(this));
  events.OnReadMail.Add(ResultEvent::Bind<&ClientMailData::onReadMail>(this));
}

void ClientMailData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientMailData.StopNetwork", this);
  Client* client = m_client;
  // Cleared before the early return, so a second stop finds null and does nothing.
  m_client = nullptr;
  if (!client) return;
  auto& events = SocialEvents(*client);
  // The delegates are bound afresh from the same methods and object as in StartNetwork; the two
  // lists must be kept in step when an event is added.
  events.OnGetMailList.Remove(ListEvent::Bind<&ClientMailData::onGetMailList>(this));
  events.OnRemoveMail.Remove(ResultEvent::Bind<&ClientMailData::onRemoveMail>(this));
  events.OnGetRewardByMail.Remove(ResultEvent::Bind<&ClientMailData::onGetRewardByMail>(this));
  events.OnReadMail.Remove(ResultEvent::Bind<&ClientMailData::onReadMail>(this));
}

void ClientMailData::GetMailList() {
  YARV_HOTFIX_VOID("ClientMailData.GetMailList", this);
  if (Client* client = CacheClient(m_client, "GetMailList")) (void)client->getMailList();
}

void ClientMailData::RemoveMail(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientMailData.RemoveMail", this, uuid);
  if (Client* client = CacheClient(m_client, "RemoveMail")) (void)client->removeMail(uuid);
}

void ClientMailData::GetRewardByMail(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientMailData.GetRewardByMail", this, uuid);
  if (Client* client = CacheClient(m_client, "GetRewardByMail")) (void)client->getRewardByMail(uuid);
}

void ClientMailData::ReadMail(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientMailData.ReadMail", this, uuid);
  if (Client* client = CacheClient(m_client, "ReadMail")) (void)client->readMail(uuid);
}

void ClientMailData::onGetMailList(uint32_t unreadNum, std::shared_ptr<MailListType> mails) {
  YARV_HOTFIX_VOID("ClientMailData.onGetMailList", this, unreadNum, mails);
  // A missing list counts as an empty one, so this handler never stores a null MailList.
  if (!mails) mails = std::make_shared<MailListType>();
  // A null entry cannot come from the reply handler; one from a script is dropped.
  std::erase(*mails, nullptr);
  // Merging is done within one mail at a time; SaveAllReceiveRewards merges across mails later.
  // The comparator and this loop both dereference the entries, so the nulls must be gone by now.
  for (const MailPtr& mail : *mails) mail->SetRewards(UIComponents::RewardMerger(mail->Rewards()));
  // The stable sort keeps the received order for mails that SortMailList calls equal.
  std::stable_sort(mails->begin(), mails->end(),
                   [](const MailPtr& x, const MailPtr& y) { return SortMailList(*x, *y) < 0; });
  // The count is taken as given, not counted from the list, and neither SetMailState nor
  // SetMailRemove adjusts it.
  UnreadNum = static_cast<int32_t>(unreadNum);
  MailList = std::move(mails);
  Send(EEventKey::OnGetMailList);
}

void ClientMailData::onRemoveMail(int32_t result, const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientMailData.onRemoveMail", this, result, uuid);
  if (result == 0) {
    // The notification carries the result but not the uuid, so a listener must know for itself
    // which mail it asked to remove.
    Send(EEventKey::OnRemoveMail, {Value(SysError::E_Ok)});
    return;
  }
  if (Message::Inited()) Message::Instance()->sendNotice(result);
}

void ClientMailData::onGetRewardByMail(int32_t result, const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientMailData.onGetRewardByMail", this, result, uuid);
  Send(EEventKey::OnGetRewardByMail, {Value(static_cast<SysError>(result))});
  if (result != 0 && Message::Inited()) Message::Instance()->sendNotice(result);
}

// The cache stays as it is on a read reply, whatever the result.
void ClientMailData::onReadMail(int32_t result, const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientMailData.onReadMail", this, result, uuid);
}

void ClientMailData::onNotifyNewMail() {
  YARV_HOTFIX_VOID("ClientMailData.onNotifyNewMail", this);
  Send(EEventKey::OnNotifyNewMail);
}

int32_t ClientMailData::SortMailList(const Mail& x, const Mail& y) {
  YARV_HOTFIX("ClientMailData.SortMailList", &x, &y);
  const auto sx = static_cast<int32_t>(x.MailState()), sy = static_cast<int32_t>(y.MailState());
  // State decides before time: Unread (0) goes ahead of Receive (2) even when it is older. With
  // equal states and creation times 100 and 200, the result is 1 and the mail with 200 goes first.
  if (sx != sy) return sx < sy ? -1 : 1;
  const int32_t tx = x.CreateTime(), ty = y.CreateTime();
  if (tx == ty) return 0;
  return tx > ty ? -1 : 1;
}

std::string ClientMailData::GetMailCreateTime(uint32_t time) {
  YARV_HOTFIX("ClientMailData.GetMailCreateTime", time);
  const DateTime date = ServerTimeManager::Instance()->GetServerDateTime(time);
  return Format("{0}-{1}-{2}", date.Year(), date.Month(), date.Day());
}

std::string ClientMailData::GetMailDeleteTime(uint32_t time) {
  YARV_HOTFIX("ClientMailData.GetMailDeleteTime", time);
  const auto* clock = ServerTimeManager::Instance();
  const int64_t span = clock->GetServerDateTime(time).seconds - clock->GetNowTime().seconds;
  // The parts of the span as a time span has them: whole days, then the hour, minute and
  // second within; a span in the past has no positive part.
  const int64_t days = span / 86400, hours = span / 3600 % 24, minutes = span / 60 % 60, seconds = span % 60;
  // Only the largest part is shown and the rest is cut off: 90000 seconds left give 1 day and 1
  // hour and read "Expire in 1 days", while 7199 seconds read "Expire in 1 hours".
  if (days >= 1) return Format("Expire in {0} days", static_cast<int32_t>(days));
  if (hours >= 1) return Format("Expire in {0} hours", static_cast<int32_t>(hours));
  if (minutes >= 1) return Format("Expire in {0} minutes", static_cast<int32_t>(minutes));
  if (seconds >= 1) return Format("Expire in {0} seconds", static_cast<int32_t>(seconds));
  // Reached for a span of zero or less: division and remainder of a negative span give parts of
  // zero or below, so none of the tests above passes.
  return "over time";
}

void ClientMailData::SetMailRemove(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientMailData.SetMailRemove", this, uuid);
  if (!MailList) return;
  // Edits the shared list in place, so every holder of the pointer sees the mail go, and iterators
  // into the list may no longer be used.
  std::erase_if(*MailList, [&](const MailPtr& mail) { return mail && mail->UUID() == uuid; });
}

void ClientMailData::SetMailState(const std::string& uuid, Mail::MailStateType state) {
  YARV_HOTFIX_VOID("ClientMailData.SetMailState", this, uuid, state);
  if (!MailList) return;
  // There is no break, so duplicates of a uuid are all updated. The list is not sorted again: a
  // mail that turns from Unread to HaveRead keeps its place until the next list reply.
  for (const MailPtr& mail : *MailList) {
    if (!mail || mail->UUID() != uuid) continue;
    mail->SetMailState(state);
    mail->SetIsRemoveMail(Mail::RemovableFor(state, mail->Rewards()));
  }
}

void ClientMailData::SaveAllReceiveRewards() {
  YARV_HOTFIX_VOID("ClientMailData.SaveAllReceiveRewards", this);
  std::vector<Reward> waiting;
  if (MailList)
    for (const MailPtr& mail : *MailList) {
      if (!mail || mail->Rewards().empty()) continue;
      const auto state = mail->MailState();
      // Mails in state Receive or Delete, or with a status number outside the enum, add nothing to
      // the total.
      if (state != Mail::MailStateType::Unread && state != Mail::MailStateType::HaveRead) continue;
      // The rewards are copied, so the mails keep their own lists.
      waiting.insert(waiting.end(), mail->Rewards().begin(), mail->Rewards().end());
    }
  RecieveAllRewards = UIComponents::RewardMerger(waiting);
}

}  // namespace yarv
