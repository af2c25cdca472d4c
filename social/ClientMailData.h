#pragma once
// The cache of the player's mail: the last list the server sent, in display order (unread,
// read, received; newest first within a state), the texts the mail panel shows for dates and
// expiry on the server clock, and the flags and totals of the panel's receive-all and
// delete-all passes.
//
// Its four handlers are on the current game-server client's mail events from StartNetwork to
// StopNetwork (OnSendMail is not subscribed) and run inside the network pump. The list survives
// a stop and is replaced by the next list reply; the list object and its mails are shared with
// every reader, and the panel edits mails in place. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"
#include "session/Reward.h"
#include "social/Mail.h"

namespace yarv {

class Client;

class ClientMailData : public Singleton<ClientMailData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientMailData";
  using MailPtr = std::shared_ptr<Mail>;
  using MailListType = std::vector<MailPtr>;

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;

  // The requests; a request that was not queued is logged by the client and nothing follows.
  void GetMailList();
  void RemoveMail(const std::string& uuid);
  void GetRewardByMail(const std::string& uuid);
  void ReadMail(const std::string& uuid);

  // The client events' handlers.
  void onGetMailList(uint32_t unreadNum, std::shared_ptr<MailListType> mails);
  // Result 0 raises OnRemoveMail [E_Ok] and leaves the list as it is (the panel calls
  // SetMailRemove); any other result shows its error notice and raises nothing.
  void onRemoveMail(int32_t result, const std::string& uuid);
  // Raises OnGetRewardByMail [the result as a SysError], then shows a failure's error notice.
  void onGetRewardByMail(int32_t result, const std::string& uuid);
  void onReadMail(int32_t result, const std::string& uuid);
  // Raises OnNotifyNewMail (for the scripts; no reply leads here).
  void onNotifyNewMail();

  // The display order: -1 when x goes first, 1 when y does, 0 when their states and creation
  // times are equal. A smaller state first, then the larger creation time.
  [[nodiscard]] static int32_t SortMailList(const Mail& x, const Mail& y);
  // "Y-M-D" of the server date of `time`, without leading zeros ("2018-6-4").
  [[nodiscard]] static std::string GetMailCreateTime(uint32_t time);
  // The expiry text of a ValidTime against the server clock: "Expire in N days", "... hours",
  // "... minutes", "... seconds" (the largest whole part that is at least 1), else "over time".
  [[nodiscard]] static std::string GetMailDeleteTime(uint32_t time);
  // Removes every mail with that uuid from MailList; the others keep their order.
  void SetMailRemove(const std::string& uuid);
  // Sets the state of every mail with that uuid and recomputes its removable flag.
  void SetMailState(const std::string& uuid, Mail::MailStateType state);
  // RecieveAllRewards = the merged rewards of the Unread and HaveRead mails, in list order
  // (empty, never missing, when none waits).
  void SaveAllReceiveRewards();

  int32_t UnreadNum = 0;
  // Null until the first list reply.
  std::shared_ptr<MailListType> MailList;
  bool RecieveAllMail = false;
  bool DeleteAllMail = false;
  std::optional<std::vector<Reward>> RecieveAllRewards;

 private:
  // The client the handlers are on; null while the network is stopped.
  Client* m_client = nullptr;
};

}  // namespace yarv
