/*
 * Holds the guild replies as shared records and offers lookups and small in-place edits on them.
 * StartNetWork puts AgreeJoinGuild on the session client's event, Unsubscribe takes it off, and
 * m_agreeJoinClient remembers which client has it. The first and last page queries rest on the
 * stored order of GuildListInfoDic. The editing methods write into the shared records, so a
 * changed flag shows for whoever holds the same record.
 */
#include "social/guild/ClientGuildData.h"

#include "core/HotFix.h"
#include "fight/FightModeSlots.h"
#include "frame/EventCenter.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/ServiceArgs.h"
#include "social/guild/GuildClient.h"
#include "ui/Message.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientGuildData);

namespace {
// The chapter service keeps the guild-dungeon fight under way here.
[[maybe_unused]] const bool kGuildDataSlotsFilled = [] {
  // The slot gets a function, so the singleton is looked up when the slot is used and not during
  // static initialisation. It returns the address of the shared_ptr itself, which lets the caller
  // replace the record as well as read it.
  FightModeSlots::GuildDungeonStartInfo() = []() -> std::shared_ptr<Guild::GetGuildDungeonStartInfo>* {
    return &ClientGuildData::Instance()->GuildDungeonStartInfo;
  };
  return true;
}();

// Add and Remove both take their delegate from here, so they name the same method and object.
GuildClientEvents::PAgreeJoinGuild GuildAgreeJoinDelegate(ClientGuildData* cache) {
  return GuildClientEvents::PAgreeJoinGuild::Bind<&ClientGuildData::AgreeJoinGuild>(cache);
}

// The join flag of entry `index` of a list; out of range: nothing.
void GuildSetJoinAt(std::vector<gorun::protobuf::GuildListInfo>& list, int32_t index, bool enable) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
  list[static_cast<size_t>(index)].set_join(enable);
}
}  // namespace

void ClientGuildData::Initialize() { YARV_HOTFIX_VOID("ClientGuildData.Initialize", this); }

void ClientGuildData::Shutdown() {
  YARV_HOTFIX_VOID("ClientGuildData.Shutdown", this);
  Unsubscribe();
}

void ClientGuildData::Unsubscribe() {
  YARV_HOTFIX_VOID("ClientGuildData.Unsubscribe", this);
  // Only the session's current client is known to be alive: a client that went before the stop
  // took its events with it.
  if (m_agreeJoinClient && m_agreeJoinClient == YarvGame::service_args::SessionClient())
    GuildEvents(*m_agreeJoinClient).OnAgreeJoinGuild.Remove(GuildAgreeJoinDelegate(this));
  // Cleared even when nothing was removed, so a second call has nothing to do.
  m_agreeJoinClient = nullptr;
}

void ClientGuildData::StartNetWork() {
  YARV_HOTFIX_VOID("ClientGuildData.StartNetWork", this);
  // Must run before m_agreeJoinClient is overwritten, because that field is the only note of where
  // the handler sits.
  Unsubscribe();
  Client* client = YarvGame::service_args::SessionClient();
  // With no session client the cache stays unsubscribed until the next StartNetWork.
  if (!client) return;
  GuildEvents(*client).OnAgreeJoinGuild.Add(GuildAgreeJoinDelegate(this));
  m_agreeJoinClient = client;
}

void ClientGuildData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientGuildData.StopNetwork", this);
  Unsubscribe();
}

void ClientGuildData::AgreeJoinGuild(SysError result, const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientGuildData.AgreeJoinGuild", this, result, uuid);
  if (GuildApplyForJoinMembers) {
    auto& list = *GuildApplyForJoinMembers;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->uuid() == uuid) {
        // erase invalidates the iterator, so the loop has to end here.
        list.erase(it);
        break;
      }
  }
  // Raised after the removal, so a listener that reads the list no longer finds the applicant.
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnAgreeJoinGuildResult);
  // A list that was never received counts as empty here, so the dot is cleared in that case too.
  if (!GuildApplyForJoinMembers || GuildApplyForJoinMembers->empty())
    if (auto* dots = ClientRedDotData::Instance()) dots->onNewNotifyRedDot(RedDotType::WCDT_Guild, false);
  if (result != SysError::E_Ok && Message::Inited()) Message::Instance()->sendNotice(result);
}

bool ClientGuildData::HavePageGuildListData(int32_t page) {
  YARV_HOTFIX("ClientGuildData.HavePageGuildListData", this, page);
  return GuildListInfoDic && GuildListInfoDic->ContainsKey(page);
}

void ClientGuildData::ClearGuildListData() {
  YARV_HOTFIX_VOID("ClientGuildData.ClearGuildListData", this);
  // A new dictionary replaces the old one instead of being emptied in place, so a holder of the
  // old pages keeps them whole.
  GuildListInfoDic = std::make_shared<GuildListPages>();
}

int32_t ClientGuildData::GetCurGuildListPageNum() {
  YARV_HOTFIX("ClientGuildData.GetCurGuildListPageNum", this);
  std::shared_ptr<Guild::GetGuildList> last;
  if (!GuildListInfoDic || GuildListInfoDic->Count() == 0) return 0;
  // The argument is a position, not a page number: with pages 1, 2 and 5 stored in that order,
  // Count() is 3, position 2 is read, and the answer is the Page of the record under key 5.
  if (!GuildListInfoDic->TryGetElement(GuildListInfoDic->Count() - 1, last) || !last) return 0;
  return last->Page;
}

int32_t ClientGuildData::GetGuildListMaxPageNum() {
  YARV_HOTFIX("ClientGuildData.GetGuildListMaxPageNum", this);
  std::shared_ptr<Guild::GetGuildList> first;
  if (!GuildListInfoDic || GuildListInfoDic->Count() == 0) return 0;
  // A later page reporting another MaxPage does not change the answer while the first one stands.
  if (!GuildListInfoDic->TryGetElement(0, first) || !first) return 0;
  return first->MaxPage;
}

std::shared_ptr<Guild::GetGuildList> ClientGuildData::GetGuildListPageList(int32_t page) {
  YARV_HOTFIX("ClientGuildData.GetGuildListPageList", this, page);
  std::shared_ptr<Guild::GetGuildList> out;
  if (GuildListInfoDic) (void)GuildListInfoDic->TryGetValue(page, out);
  return out;
}

gorun::protobuf::GuildListInfo* ClientGuildData::GetGuildListPageData(const std::string& uuid) {
  YARV_HOTFIX("ClientGuildData.GetGuildListPageData", this, uuid);
  if (!GuildListInfoDic) return nullptr;
  for (int32_t i = 0; i < GuildListInfoDic->Count(); ++i) {
    std::shared_ptr<Guild::GetGuildList> page;
    if (!GuildListInfoDic->TryGetElement(i, page) || !page) continue;
    // The entry must be taken by reference, since its address is returned. The dictionary's own
    // reference keeps the page alive after the local `page` is gone.
    for (auto& entry : page->ListInfo)
      if (entry.uuid() == uuid) return &entry;
  }
  return nullptr;
}

bool ClientGuildData::SetJoinGuildState(const std::string& uuid, bool enable) {
  YARV_HOTFIX("ClientGuildData.SetJoinGuildState", this, uuid, enable);
  gorun::protobuf::GuildListInfo* entry = GetGuildListPageData(uuid);
  if (!entry) return false;
  entry->set_join(enable);
  return true;
}

void ClientGuildData::SetGetGuildListInfo(int32_t index, bool enable) {
  YARV_HOTFIX_VOID("ClientGuildData.SetGetGuildListInfo", this, index, enable);
  // If the chosen record is also a stored page, the flag changes there too, as both pointers share
  // one record.
  if (GetGuildListInfo) GuildSetJoinAt(GetGuildListInfo->ListInfo, index, enable);
}

void ClientGuildData::SetFindGuildListInfo(int32_t index, bool enable) {
  YARV_HOTFIX_VOID("ClientGuildData.SetFindGuildListInfo", this, index, enable);
  if (FindGuildListInfo) GuildSetJoinAt(FindGuildListInfo->ListInfo, index, enable);
}

void ClientGuildData::RemoveAtMyGuildInfoMember(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientGuildData.RemoveAtMyGuildInfoMember", this, uuid);
  if (!MyGuildInfo) return;
  auto& members = MyGuildInfo->Members;
  for (auto it = members.begin(); it != members.end(); ++it)
    if (*it && (*it)->uuid() == uuid) {
      members.erase(it);
      return;
    }
}

void ClientGuildData::RemoveAtGuildApplyForJoinMembers(int32_t index) {
  YARV_HOTFIX_VOID("ClientGuildData.RemoveAtGuildApplyForJoinMembers", this, index);
  // erase needs a valid iterator, so these tests must come first: with three applicants, 0 to 2
  // pass and 3 is ignored.
  if (!GuildApplyForJoinMembers || index < 0 || static_cast<size_t>(index) >= GuildApplyForJoinMembers->size()) return;
  GuildApplyForJoinMembers->erase(GuildApplyForJoinMembers->begin() + index);
}

void ClientGuildData::SetGuildWarRewardInfo(int32_t index, int32_t type, bool enable) {
  YARV_HOTFIX_VOID("ClientGuildData.SetGuildWarRewardInfo", this, index, type, enable);
  if (!GuildWarRewardInfo) return;
  std::vector<bool>* flags = type == 1   ? &GuildWarRewardInfo->IsReceiveGuildReward
                             : type == 0 ? &GuildWarRewardInfo->IsReceivePersonReward
                                         : nullptr;
  // The index is checked against the chosen vector, as the two may differ in length.
  if (!flags || index < 0 || static_cast<size_t>(index) >= flags->size()) return;
  (*flags)[static_cast<size_t>(index)] = enable;
}

}  // namespace yarv
