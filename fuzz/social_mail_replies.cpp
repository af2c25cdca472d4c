// Feeds arbitrary bodies under the mail reply ids (list, delete, reward, send, read) and the
// board and giant-ranking reply ids through the game-server client's dispatch, with the mail
// and ranking caches subscribed as the network start leaves them, so that every mail is built,
// merged and sorted and every board stored and handed on; the date and expiry texts of each
// stored mail are made.
//
// Input: [message]... with each message as [id selector][length, 16-bit little-endian][body].
// The client is built once per process (it never connects).
#include <cstdint>
#include <cstdlib>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fuzz/support/ProxiedPackets.h"
#include "net/Client.h"
#include "session/GameUpdate.h"
#include "social/ClientMailData.h"
#include "social/ClientRankingData.h"

namespace {

using yarv::S2CProtocol;

constexpr S2CProtocol kIds[] = {
    S2CProtocol::S2C_GetMailList, S2CProtocol::S2C_RemoveMail, S2CProtocol::S2C_GetRewardByMail,
    S2CProtocol::S2C_SendMail,    S2CProtocol::S2C_ReadMail,   S2CProtocol::S2C_GetRankData,
    S2CProtocol::S2C_GetBrennorGorunRank,
};

struct World {
  engine::Engine engine;
  World() {
    yarv::GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    yarv::ClientMailData::Instance()->StartNetwork();
    yarv::ClientRankingData::Instance()->StartNetwork();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  (void)world;
  yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
  if (!client) std::abort();
  auto* mail = yarv::ClientMailData::Instance();
  yarv::fuzz::DispatchAll(*client, kIds, data, size, [mail] {
    if (!mail->MailList) return;
    for (const auto& m : *mail->MailList) {
      (void)yarv::ClientMailData::GetMailCreateTime(static_cast<uint32_t>(m->CreateTime()));
      (void)yarv::ClientMailData::GetMailDeleteTime(static_cast<uint32_t>(m->ValidTime()));
    }
    mail->SaveAllReceiveRewards();
  });
  mail->MailList.reset();
  mail->RecieveAllRewards.reset();
  yarv::ClientRankingData::Instance()->m_RankDataByType.clear();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
