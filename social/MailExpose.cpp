// Script exposure of the mail record, the mail cache, the mail service and the mail events of the
// game-server client.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "session/Reward.h"
#include "social/ClientMailData.h"
#include "social/Mail.h"
#include "social/MailService.h"
#include "social/SocialClient.h"
#include "social/SocialExpose.h"

namespace yarv {
namespace {

// The rewards of a "receive all" run; nil while none is under way.
std::optional<std::vector<Reward>> RecieveAllRewardsOf(const ClientMailData& cache) { return cache.RecieveAllRewards; }

// Bridges the script's optional list to the shared pointer that the handler takes. A missing list
// becomes null, which onGetMailList turns into an empty one. The vector is moved into a new shared
// object, but its entries are shared pointers, so the script and the cache go on holding the same
// mails.
void OnGetMailListOf(ClientMailData& cache, uint32_t unreadNum, std::optional<ClientMailData::MailListType> mails) {
  cache.onGetMailList(unreadNum, mails ? std::make_shared<ClientMailData::MailListType>(std::move(*mails)) : nullptr);
}

// These accessors return references, so a script subscribes to the very event object that the
// native handlers are on; a plain `auto` return type would yield a copy instead.
auto& GetMailListEvent(Client& client) { return SocialEvents(client).OnGetMailList; }
auto& RemoveMailEvent(Client& client) { return SocialEvents(client).OnRemoveMail; }
auto& GetRewardByMailEvent(Client& client) { return SocialEvents(client).OnGetRewardByMail; }
// ClientMailData puts no handler on this event, so a script that wants it must subscribe itself.
auto& SendMailEvent(Client& client) { return SocialEvents(client).OnSendMail; }
auto& ReadMailEvent(Client& client) { return SocialEvents(client).OnReadMail; }

// A namespace-scope object receives the binding code as a lambda when it is constructed, so no
// function here has to be called by name.
const engine::lua::Registration kMailExposed([] {

  // Properties with one accessor have a getter only. MailState and IsRemoveMail have setters too,
  // and these are independent: a script that assigns MailState must also set IsRemoveMail, or go
  // through ClientMailData's SetMailState, which does both. The sender, the receiver and the
  // global flag are not bound here.
  lua::Class<Mail>("Mail")
      .Property<&Mail::UUID>("UUID")
      .Property<&Mail::MailState, &Mail::SetMailState>("MailState")
      .Property<&Mail::CreateTime>("CreateTime")
      .Property<&Mail::ValidTime>("ValidTime")
      .Property<&Mail::Title>("Title")
      .Property<&Mail::Content>("Content")
      .Property<&Mail::Rewards>("Rewards")
      .Property<&Mail::IsRemoveMail, &Mail::SetIsRemoveMail>("IsRemoveMail");
  // The names are listed by hand, so a new enumerator has to be added here as well before scripts
  // can use it under this table.
  lua::Enumeration<Mail::MailStateType>("Mail.MailStateType", {{"Delete", Mail::MailStateType::Delete},
                                                              {"Unread", Mail::MailStateType::Unread},
                                                              {"HaveRead", Mail::MailStateType::HaveRead},
                                                              {"Receive", Mail::MailStateType::Receive}});
  // The strings repeat the enumerators' own spelling, "MR_Unkown" included; scripts look the
  // values up by these strings, so changing one breaks its users.
  lua::Enumeration<Mail::MailResult>("Mail.MailResult", {{"MR_Unkown", Mail::MailResult::MR_Unkown},
                                                        {"MR_Ok", Mail::MailResult::MR_Ok},
                                                        {"MR_NotEnoughSpace", Mail::MailResult::MR_NotEnoughSpace},
                                                        {"MR_NoPayer", Mail::MailResult::MR_NoPayer}});
  // Has the same numbers as MailStateType, -1 to 2, but is a separate type with its own names.
  lua::Enumeration<Mail::enumMailState>("Mail.enumMailState", {{"EMS_Delete", Mail::enumMailState::EMS_Delete},
                                                              {"EMS_New", Mail::enumMailState::EMS_New},
                                                              {"EMS_Read", Mail::enumMailState::EMS_Read},
                                                              {"EMS_Reward", Mail::enumMailState::EMS_Reward}});

  // Kept in a variable because CacheMembers takes the class object as an argument; the chain below
  // continues on what that call returns.
  auto cache = lua::Class<ClientMailData>("ClientMailData");
  // onGetMailList is bound through the bridge above, the other handlers directly. Calling a
  // handler from a script has the same effects as a server reply, notifications included.
  // RecieveAllRewards is bound as a getter, so scripts fill it by calling SaveAllReceiveRewards,
  // while the two flags, the count and the list are bound as fields.
  social::expose::CacheMembers(cache)
      .Method<&ClientMailData::GetMailList>("GetMailList")
      .Method<&ClientMailData::RemoveMail>("RemoveMail")
      .Method<&ClientMailData::GetRewardByMail>("GetRewardByMail")
      .Method<&ClientMailData::ReadMail>("ReadMail")
      .Method<&OnGetMailListOf>("onGetMailList")
      .Method<&ClientMailData::onRemoveMail>("onRemoveMail")
      .Method<&ClientMailData::onGetRewardByMail>("onGetRewardByMail")
      .Method<&ClientMailData::onReadMail>("onReadMail")
      .Method<&ClientMailData::onNotifyNewMail>("onNotifyNewMail")
      .Static<&ClientMailData::SortMailList>("SortMailList")
      .Static<&ClientMailData::GetMailCreateTime>("GetMailCreateTime")
      .Static<&ClientMailData::GetMailDeleteTime>("GetMailDeleteTime")
      .Method<&ClientMailData::SetMailRemove>("SetMailRemove")
      .Method<&ClientMailData::SetMailState>("SetMailState")
      .Method<&ClientMailData::SaveAllReceiveRewards>("SaveAllReceiveRewards")
      .Field<&ClientMailData::UnreadNum>("UnreadNum")
      .Field<&ClientMailData::MailList>("MailList")
      .Field<&ClientMailData::RecieveAllMail>("RecieveAllMail")
      .Field<&ClientMailData::DeleteAllMail>("DeleteAllMail")
      .Property<&RecieveAllRewardsOf>("RecieveAllRewards");

  // The service's handlers are reached through their event-bus keys.
  lua::Class<YarvGame::MailService>("YarvGame.MailService")
      .Method<&YarvGame::MailService::registerEvent>("registerEvent")
      .Method<&YarvGame::MailService::unregisterEvent>("unregisterEvent");

  // Only events are bound to the client in this block. Mail requests are made through
  // ClientMailData, whose methods check that there is a client before they send.
  lua::Class<Client>("Client")
      .Event<&GetMailListEvent>("OnGetMailList")
      .Event<&RemoveMailEvent>("OnRemoveMail")
      .Event<&GetRewardByMailEvent>("OnGetRewardByMail")
      .Event<&SendMailEvent>("OnSendMail")
      .Event<&ReadMailEvent>("OnReadMail");
});

}  // namespace
}  // namespace yarv
