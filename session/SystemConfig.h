#pragma once
// The player's device settings (volumes, graphics quality, the fight sound and music switches),
// kept in the preference store and applied to the audio channels and the engine's quality
// settings; and the game server's table of system parameters, read by parameter type.
//
//   SystemConfig::Instance()->SetSoundVolume(0.5f);     // clamped, pushed and saved
//   SystemConfig::Instance()->getSystemParasByType(SystemConfig::ESystemParsType::SPT_MAXFriendList);
//
// The stored quality is also what frame/ScreenAdapter reads and stores through its quality slot.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/ScreenAdapter.h"
#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv::YarvGame {

class SystemConfig : public Singleton<SystemConfig>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SystemConfig";

  enum class ESystemParsType : int32_t {
    SPT_MaxRobotNum = 0,
    SPT_MaxVitality = 1,
    SPT_PlayerOnlineTime = 2,
    SPT_VitalityPerTime = 3,
    SPT_ArenaMaxPoint = 4,
    SPT_EndlessTowerCostVitality = 5,
    SPT_EndlessTowerDayMaxChallengeNum = 6,
    SPT_EquipResetPercent = 7,
    SPT_HalidomResetPercent = 8,
    SPT_CardRecyclePercent = 9,
    SPT_CardRecyclePrice = 10,
    SPT_DefaultAvatar = 11,
    SPT_BrotherCardByGorunLife = 12,
    SPT_BrotherCardByGorunAttack = 13,
    SPT_BrotherCardByGorunDefense = 14,
    SPT_BrotherCardByGorunStrength = 15,
    SPT_BrotherCardByGorunAgility = 16,
    SPT_BrotherCardByGorunIntellect = 17,
    SPT_BrotherCardByGorunIncreaseDamage = 18,
    SPT_BrotherCardByGorunReduceDamage = 19,
    SPT_BrotherCardByGorunWill = 20,
    SPT_BrotherCardByGorunConcentration = 21,
    SPT_BrotherCardByGorunCriticalRate = 22,
    SPT_BrotherCardByGorunAncriticalRate = 23,
    SPT_BrotherCardByGorunCriticalDamage = 24,
    SPT_BrotherCardByGorunHealingRate = 25,
    SPT_BrotherCardByGorunPhysique = 26,
    SPT_BrotherCardByGorunSkillIncrease = 27,
    SPT_BrotherCardByGorunSkillReduce = 28,
    SPT_BrotherCardByGorunThornsDamage = 29,
    SPT_BrotherCardByGorunRegeneration = 30,
    SPT_BrotherGorunByCardLife = 31,
    SPT_BrotherGorunByCardAttack = 32,
    SPT_BrotherGorunByCardDefense = 33,
    SPT_BrotherGorunByCardStrength = 34,
    SPT_BrotherGorunByCardAgility = 35,
    SPT_BrotherGorunByCardIntellect = 36,
    SPT_BrotherGorunByCardIncreaseDamage = 37,
    SPT_BrotherGorunByCardReduceDamage = 38,
    SPT_BrotherGorunByCardWill = 39,
    SPT_BrotherGorunByCardConcentration = 40,
    SPT_BrotherGorunByCardCriticalRate = 41,
    SPT_BrotherGorunByCardAncriticalRate = 42,
    SPT_BrotherGorunByCardCriticalDamage = 43,
    SPT_BrotherGorunByCardHealingRate = 44,
    SPT_BrotherGorunByCardPhysique = 45,
    SPT_BrotherGorunByCardSkillIncrease = 46,
    SPT_BrotherGorunByCardSkillReduce = 47,
    SPT_BrotherGorunByCardThornsDamage = 48,
    SPT_BrotherGorunByCardRegeneration = 49,
    SPT_FormulaTime = 50,
    SPT_Rename = 51,
    SPT_FreeRename = 52,
    SPT_CardGold = 53,
    SPT_CardGems = 54,
    SPT_GorunGold = 55,
    SPT_GorunGems = 56,
    SPT_EquipGold = 57,
    SPT_EquipGems = 58,
    SPT_UseTicketForTenDraw = 59,
    SPT_CancelRestitution = 60,
    SPT_LevelOfCreateGuild = 61,
    SPT_CostOfCreateGuild = 62,
    SPT_NumberOfGetGuildLists = 63,
    SPT_MaxJoinGuildNumber = 64,
    SPT_GuildWarSignUpLevel = 65,
    SPT_GuildWarSignUpMemberLevel = 66,
    SPT_GuildWarSignUpMemberNum = 67,
    SPT_GuildModifyAvatarCost = 68,
    SPT_GuildWarAttackedNum = 69,
    SPT_ExitGuildCoolDown = 70,
    SPT_MaxRecommend = 71,
    SPT_MAXFriendList = 72,
    SPT_MaxReceiveFlowers = 73,
    SPT_MaxSendFlowers = 74,
    SPT_SearchDefensiveMemNum = 75,
    SPT_SearchPlunderRate = 76,
    SPT_SearchOutputTimeMax = 77,
    SPT_SearchRoomMemNum = 78,
    SPT_SearchProtectTime = 79,
    SPT_ArenaAttackMemNum = 80,
    SPT_ArenaDefenseMemNum = 81,
    SPT_ArenaRecordNum = 82,
    SPT_FeatsShopEndTime = 83,
    SPT_HotCommentSize = 84,
    SPT_NormalCommentSize = 85,
    ParasMax = 86,
  };
  static constexpr int32_t kParasCount = static_cast<int32_t>(ESystemParsType::ParasMax);

  // Preference keys.
  static constexpr const char* kSoundVolumeKey = "soundVolume";
  static constexpr const char* kMusicVolumeKey = "musicVolume";
  static constexpr const char* kGameQualityKey = "gameQuality";
  static constexpr const char* kBattleSoundStateKey = "battleSoundState";
  static constexpr const char* kBattleMusicStateKey = "battleMusicState";

  // Reads the stored settings and applies the quality (SetupService::SetQuality).
  void Initialize() override;

  // 0 while a fight runs with fight sound off, else the stored volume. Set: clamped into 0..1,
  // stored, pushed to the sound channel and saved.
  float SoundVolume();
  void SetSoundVolume(float value);
  // The stored volume. Set: clamped, stored and pushed, not saved.
  float SoundVolumeWithoutSerialize();
  void SetSoundVolumeWithoutSerialize(float value);
  float MusicVolume();
  void SetMusicVolume(float value);
  float MusicVolumeWithoutSerialize();
  void SetMusicVolumeWithoutSerialize(float value);

  // Fight switches. Set: stored, saved, and the channel gets the stored volume when on and 0
  // when off, whether or not a fight runs.
  bool BattleSoundState();
  void SetBattleSoundState(bool value);
  bool BattleMusicState();
  void SetBattleMusicState(bool value);

  ScreenAdapter::GameQuality GameQuality();
  // Stores, saves and applies the quality.
  void SetGameQuality(ScreenAdapter::GameQuality value);

  // A fight scene starts: the fight switches are applied again. Ends: the volumes are.
  void EnterBattleScene();
  void ExitBattleScene();

  // Subscribe to and remove from the game-server client's system-parameters event.
  void StartNetwork() override;
  void StopNetwork() override;
  // Stores the parameters: slot i takes para[i] for every i below both 86 and the array's size.
  void onSystemParas(const std::vector<int32_t>& para);
  // The stored parameter; 0 for a type outside 0..85.
  int32_t getSystemParasByType(ESystemParsType type);
  // The same by member name (case-sensitive); an unknown name is logged and answers 0.
  int32_t getSystemParasByType(std::string_view type);

  float soundVolume = 1;
  float musicVolume = 1;
  ScreenAdapter::GameQuality gameQuality = ScreenAdapter::GameQuality::None;
  bool battleSoundState = true;
  bool battleMusicState = true;
  bool battleState = false;
  std::array<int32_t, kParasCount> mSystemParas{};
};

}  // namespace yarv::YarvGame
