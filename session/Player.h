#pragma once
// The client-side record of one player's profile, built from the server's PlayerInfo record.
// End times are seconds since 1970-01-01 UTC on the device's wall clock (the engine's settable
// WallClock). The record raises nothing; its owner changes it through its fields and methods.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "frame/TotalTimeManager.h"
#include "net/messages/records.pb.h"
#include "session/Reward.h"

namespace yarv {

// The play-time fields (uuid, m_totalTime) come from TotalTimeManager::PlayerTime, so that the
// play-time counter counts on the local record itself.
class Player : public Object, public TotalTimeManager::PlayerTime {
 public:
  static constexpr std::string_view kTypeName = "Player";
  static constexpr int32_t GUIDEDATABITCOUNT = 128;

  // One equipment position of a main-team slot. `item` is an Item of heroes/ (null for an absent
  // item or one of id 0), built through ItemFactory().
  class EquipInfo {
   public:
    explicit EquipInfo(const gorun::protobuf::EquipInfo& info);
    int32_t SlotIndex = 0;
    bool CanEquip = false;
    bool CanUpgrade = false;
    std::shared_ptr<Object> item;
  };

  // One main-team slot.
  class MainTeamSlotInfo {
   public:
    explicit MainTeamSlotInfo(const gorun::protobuf::TeamSlotInfo& info);
    int32_t SlotIndex = 0;
    int32_t CardIndex = 0;
    int32_t OpenLevel = 0;  // the player level that opens the slot
    int32_t CardId = 0;
    std::vector<EquipInfo> SlotEquipInfos;
  };

  // Builds an Item from an item record; heroes/ fills it when the program loads. Empty, items
  // stay null (logged once).
  using ItemBuilder = std::function<std::shared_ptr<Object>(const gorun::protobuf::ItemInfo&)>;
  static ItemBuilder& ItemFactory();

  Player() = default;
  explicit Player(const gorun::protobuf::PlayerInfo& info);

  int32_t Index = 0;
  std::string UUID;  // empty until the server has sent the player
  std::string Name;
  std::string GuildUUID;
  std::string GuildName;
  int32_t Avatar = 0;
  int32_t MaxVitality = 0;
  int32_t MaxExperience = 0;
  int32_t Level = 0;
  int32_t MaxLevel = 0;
  int32_t VipLevel = 0;
  std::vector<MainTeamSlotInfo> TeamSlotInfos;
  std::vector<Reward> AllRewards;
  std::optional<std::string> Signature;  // none when the record had no signature
  int32_t ServerId = 0;
  bool Self = false;  // the local player's own record
  std::vector<gorun::protobuf::CardBaseInfo> DefensiveTeams;
  std::vector<int32_t> GameIds;
  std::string ServerGuideSaveDataInfo;
  int32_t TotalPower = 0;
  int32_t NormalDungeonProg = 0;
  std::vector<int32_t> GuildskillID;

  // Resource counters, filled from the record's attribute list and then by the notices.
  // RaidTicket, Score and Medal are never filled from the list.
  int32_t Gold = 0, Gems = 0, GemsPurchased = 0, Vitality = 0, Experience = 0, VipExp = 0, ExpPool = 0,
          RaidTicket = 0, GorunDust = 0, ArenaCoin = 0, ArenaMedal = 0, Score = 0, Medal = 0, Charm = 0,
          GuildSkillEnssence = 0, GuildContribution = 0, EndlessCoin = 0, Feat = 0, Supplies = 0, Willpower = 0,
          WillpowerMax = 0;

  // The multiple-experience bonus: basis points and its end time.
  int32_t ExpAddBufPoint = 0;
  double ExpAddBufEndTime = 0;
  // The end time of the timed perfect auto-fight state.
  double AutoFightPerfectState_EndTime = 0;

  void SetGuildUUID(std::string v);
  void SetGuildName(std::string v);
  // Stores `value` in the counter of attribute `type`; other types do nothing.
  void CachePlayerInfo(int32_t type, int32_t value);
  // Basis points, and the end time = now + the seconds left.
  void UpdateMultiexpinfo(const gorun::protobuf::MultiExpInfo& info);
  // Sets Value of the first attribute entry of that type; nothing when there is none.
  void AddPlayerInfoData(int32_t id, int32_t value);
  // The first attribute entry of that type, or null.
  Reward* GetReward(int32_t id);
  // True while the timed experience bonus runs (now before its end time).
  bool IsHaveMultiexp() const;
  // True while the timed perfect auto-fight state runs.
  bool IsHavePerfectInfo() const;
  // Now minus the end time in whole seconds: negative while the bonus or state lasts.
  int32_t GetMultiexpLastTime() const;
  int32_t GetPerfectLastTime() const;

  // The device's wall clock, in seconds since 1970-01-01 UTC.
  static double LocalNow();
};

}  // namespace yarv
