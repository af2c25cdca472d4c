#pragma once
// The logged-in player's model, built from the server's PlayerInfo record. End times are seconds
// since 1970-01-01 UTC on the device's wall clock (the engine's settable WallClock).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "session/Reward.h"

namespace gorun::protobuf {
class PlayerInfo;
class MultiExpInfo;
}  // namespace gorun::protobuf

namespace yarv {

class Player : public Object {
 public:
  static constexpr std::string_view kTypeName = "Player";
  static constexpr int32_t GUIDEDATABITCOUNT = 128;

  Player() = default;
  explicit Player(const gorun::protobuf::PlayerInfo& info);

  std::string UUID;          // empty until the server has sent the player
  int32_t m_totalTime = 0;   // play time in seconds
  std::string Name;
  int32_t Level = 0;
  int32_t VipLevel = 0;
  std::string GuildUUID;
  std::string GuildName;
  std::vector<int32_t> GuildskillID;
  std::string ServerGuideSaveDataInfo;
  bool Self = false;  // the local player's own record
  std::vector<Reward> AllRewards;

  // Attributes set by the attribute notifications.
  int32_t Gold = 0, Gems = 0, GemsPurchased = 0, Vitality = 0, Experience = 0, MaxExperience = 0, VipExp = 0,
          ExpPool = 0, RaidTicket = 0, GorunDust = 0, Score = 0, Medal = 0, Charm = 0, GuildSkillEnssence = 0,
          GuildContribution = 0, EndlessCoin = 0, Feat = 0, Supplies = 0, Willpower = 0, WillpowerMax = 0,
          TotalPower = 0;

  // The multiple-experience state: basis points and its end time.
  int32_t MultiexpBasisPoint = 0;
  double MultiexpEndTime = 0;
  // The end time of the timed perfect auto-fight state.
  double AutoFightPerfectState_EndTime = 0;

  void SetGuildUUID(std::string v);
  void SetGuildName(std::string v);
  // Basis points, and the end time = now + the seconds left.
  void UpdateMultiexpinfo(const gorun::protobuf::MultiExpInfo& info);
  // Sets Value of the first attribute entry of that type; nothing when there is none.
  void AddPlayerInfoData(int32_t id, int32_t value);
  // True while the timed experience bonus runs (now before its end time).
  bool IsHaveMultiexp() const;
  // True while the timed perfect auto-fight state runs.
  bool IsHavePerfectInfo() const;

  // The device's wall clock, in seconds since 1970-01-01 UTC.
  static double LocalNow();
};

}  // namespace yarv
