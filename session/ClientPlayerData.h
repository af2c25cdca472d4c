#pragma once
// The player cache: the player's own record (null before the first own record of a session and
// after logout), the chat server address, the feature switches, the kick handling and the one
// player report per run to the platform SDK.
//
// Its handlers are on the current game-server client's events from StartNetwork to StopNetwork
// and run inside the network pump.

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "frame/Singleton.h"
#include "net/Client.h"
#include "session/ClientDataBase.h"
#include "session/Player.h"
#include "session/TimingVitality.h"

namespace yarv {

class ClientPlayerData : public Singleton<ClientPlayerData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientPlayerData";
  static constexpr std::string_view kUncreatedRole = "UncreatedRole";
  static constexpr int32_t kKickByOtherUserText = 494;
  static constexpr float kKickLogoutDelay = 0.6f;

  // Raised after an own record was stored.
  engine::Event<> OnDataUpdatedFinish;
  bool NeedLevelUpTips = false;
  // The player level before the last level notification.
  int32_t OldLevel = 0;
  std::string mChatIP;
  int32_t mChatPort = 0;
  std::bitset<Player::GUIDEDATABITCOUNT> LocalGuideDataInfo;
  std::vector<gorun::protobuf::SOnOffInfo> mSystemOnOffInfos;
  // The last timed-vitality list (PlayerService stores it); null before the first.
  std::shared_ptr<TimingVitality::TimingVitalityInfo> TimingVitalityInfo;

  void Initialize() override;
  std::shared_ptr<Player> PlayerData();
  void SetPlayerData(std::shared_ptr<Player> player);
  // The record's UUID, or "UncreatedRole" while no record is held.
  std::string PlayerUUID();
  std::vector<gorun::protobuf::SOnOffInfo> SystemOnOffInfos();

  void StartNetwork() override;
  void StopNetwork() override;
  // RequireGorunTeam ("ETT_Arena", 0), then getPlayer.
  void UpdateAllInfo() override;
  // Drops the record, the level-up tip and the local tutorial flags.
  void ClearDataOnLogout();

  // Script hooks with empty bodies.
  void getPlayer();
  void SetGuide(int32_t ID);
  void SaveGuide(const std::vector<int32_t>& values);
  bool IsGuideFinished(int32_t ID);
  void ForceSetAllGuideStatus(bool status);
  int32_t GetInt();

 private:
  void onGetPlayer(int32_t result, const gorun::protobuf::PlayerInfo* info);
  void onNotifyJoinGuild(std::string name, std::string uuid);
  void onNotifyExitGuild();
  void onGetSystemOnOffInfo(const std::vector<gorun::protobuf::SOnOffInfo>& infos);
  void onKick(KickReason reason);
  void onGetMultiExpInfo(const gorun::protobuf::MultiExpInfo& info);
  void OnGetQTEPerfectInfo(const gorun::protobuf::QTEPerfectInfo& info);
  void OnGetSurvivalRankRewardInfo(const gorun::protobuf::GSS2CGetSurvivalRankRewardInfo& info);
  void onKickLogout();
  void ReportToPlatform(const Player& player);

  std::shared_ptr<Player> m_playerData;
  // The client the handlers are on; null while the network is stopped.
  Client* m_client = nullptr;
};

}  // namespace yarv
