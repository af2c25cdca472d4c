/*
 * Keeps the device settings in fields, the preference store and the audio channels in step, and
 * holds the server's parameter table in an array indexed by type. Initialize fills the fields from
 * the store. After that each volume setter checks for NaN, clamps into the field, pushes the field
 * to its channel and, in the saving variant, writes the field to the store. The fight flag set by
 * EnterBattleScene and cleared by ExitBattleScene decides whether the fight switches can mute what
 * SoundVolume and MusicVolume answer. Two slots filled at start-up let the screen adapter and the
 * audio manager reach these settings. The parameters arrive through a client event between
 * StartNetwork and StopNetwork.
 */
#include "session/SystemConfig.h"

#include <algorithm>
#include <cmath>

#include "assets/AudioManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "session/GameUpdate.h"
#include "session/SetupService.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(SystemConfig);

namespace {

using PlaySoundType = AudioManager::PlaySoundType;
using ParasHandler = engine::Delegate<const std::vector<int32_t>&>;

// Member names of ESystemParsType by value.
constexpr std::array<std::string_view, SystemConfig::kParasCount> kParasNames = {
    "SPT_MaxRobotNum",
    "SPT_MaxVitality",
    "SPT_PlayerOnlineTime",
    "SPT_VitalityPerTime",
    "SPT_ArenaMaxPoint",
    "SPT_EndlessTowerCostVitality",
    "SPT_EndlessTowerDayMaxChallengeNum",
    "SPT_EquipResetPercent",
    "SPT_HalidomResetPercent",
    "SPT_CardRecyclePercent",
    "SPT_CardRecyclePrice",
    "SPT_DefaultAvatar",
    "SPT_BrotherCardByGorunLife",
    "SPT_BrotherCardByGorunAttack",
    "SPT_BrotherCardByGorunDefense",
    "SPT_BrotherCardByGorunStrength",
    "SPT_BrotherCardByGorunAgility",
    "SPT_BrotherCardByGorunIntellect",
    "SPT_BrotherCardByGorunIncreaseDamage",
    "SPT_BrotherCardByGorunReduceDamage",
    "SPT_BrotherCardByGorunWill",
    "SPT_BrotherCardByGorunConcentration",
    "SPT_BrotherCardByGorunCriticalRate",
    "SPT_BrotherCardByGorunAncriticalRate",
    "SPT_BrotherCardByGorunCriticalDamage",
    "SPT_BrotherCardByGorunHealingRate",
    "SPT_BrotherCardByGorunPhysique",
    "SPT_BrotherCardByGorunSkillIncrease",
    "SPT_BrotherCardByGorunSkillReduce",
    "SPT_BrotherCardByGorunThornsDamage",
    "SPT_BrotherCardByGorunRegeneration",
    "SPT_BrotherGorunByCardLife",
    "SPT_BrotherGorunByCardAttack",
    "SPT_BrotherGorunByCardDefense",
    "SPT_BrotherGorunByCardStrength",
    "SPT_BrotherGorunByCardAgility",
    "SPT_BrotherGorunByCardIntellect",
    "SPT_BrotherGorunByCardIncreaseDamage",
    "SPT_BrotherGorunByCardReduceDamage",
    "SPT_BrotherGorunByCardWill",
    "SPT_BrotherGorunByCardConcentration",
    "SPT_BrotherGorunByCardCriticalRate",
    "SPT_BrotherGorunByCardAncriticalRate",
    "SPT_BrotherGorunByCardCriticalDamage",
    "SPT_BrotherGorunByCardHealingRate",
    "SPT_BrotherGorunByCardPhysique",
    "SPT_BrotherGorunByCardSkillIncrease",
    "SPT_BrotherGorunByCardSkillReduce",
    "SPT_BrotherGorunByCardThornsDamage",
    "SPT_BrotherGorunByCardRegeneration",
    "SPT_FormulaTime",
    "SPT_Rename",
    "SPT_FreeRename",
    "SPT_CardGold",
    "SPT_CardGems",
    "SPT_GorunGold",
    "SPT_GorunGems",
    "SPT_EquipGold",
    "SPT_EquipGems",
    "SPT_UseTicketForTenDraw",
    "SPT_CancelRestitution",
    "SPT_LevelOfCreateGuild",
    "SPT_CostOfCreateGuild",
    "SPT_NumberOfGetGuildLists",
    "SPT_MaxJoinGuildNumber",
    "SPT_GuildWarSignUpLevel",
    "SPT_GuildWarSignUpMemberLevel",
    "SPT_GuildWarSignUpMemberNum",
    "SPT_GuildModifyAvatarCost",
    "SPT_GuildWarAttackedNum",
    "SPT_ExitGuildCoolDown",
    "SPT_MaxRecommend",
    "SPT_MAXFriendList",
    "SPT_MaxReceiveFlowers",
    "SPT_MaxSendFlowers",
    "SPT_SearchDefensiveMemNum",
    "SPT_SearchPlunderRate",
    "SPT_SearchOutputTimeMax",
    "SPT_SearchRoomMemNum",
    "SPT_SearchProtectTime",
    "SPT_ArenaAttackMemNum",
    "SPT_ArenaDefenseMemNum",
    "SPT_ArenaRecordNum",
    "SPT_FeatsShopEndTime",
    "SPT_HotCommentSize",
    "SPT_NormalCommentSize",
};

engine::Preferences& Prefs() { return engine::Engine::Current().Prefs(); }

// A stored volume, kept inside 0..1 (the store is a file the device keeps).
float StoredVolume(const char* key) {
  // A key that was never stored gives the default passed here, full volume.
  const float v = Prefs().GetFloat(key, 1.0f);
  // NaN has to be caught first: both range comparisons below are false for it, so it would be
  // returned as if it were in range.
  if (std::isnan(v)) {
    LogUtils::LogErrorFormat("SystemConfig: the stored \"{0}\" is not a number; 1 is used", key);
    return 1.0f;
  }
  // A stored 1.7 is logged and answered as 1, a stored -0.2 as 0. Only the answer is corrected;
  // the store keeps its value until the next saving setter.
  if (v < 0.0f || v > 1.0f) {
    LogUtils::LogErrorFormat("SystemConfig: the stored \"{0}\" {1} is outside 0 to 1; it is clamped", key, v);
    return std::clamp(v, 0.0f, 1.0f);
  }
  return v;
}

// False (logged) for a volume that is not a number: it changes nothing.
bool IsVolume(const char* what, float value) {
  // std::clamp hands NaN back unchanged, because each of its comparisons is false, so the setters
  // ask here before they clamp.
  if (!std::isnan(value)) return true;
  LogUtils::LogErrorFormat("SystemConfig: a {0} volume that is not a number is ignored", what);
  return false;
}

// Without an audio manager the value is simply not sent. The setters change their field before
// they push, so the setting itself is not lost.
void Push(PlaySoundType type, float value) {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetAudioSourceValue(type, value);
}

// ScreenAdapter (frame/) reads and stores the quality here.
[[maybe_unused]] const bool kQualitySlot = [] {
  // The lambda runs while the program's static objects are initialised; the bool exists only to
  // make that happen. The slot functions capture nothing and look up the instance on each call, so
  // no SystemConfig has to exist yet at this point.
  ScreenAdapter::QualitySlot& slot = ScreenAdapter::StoredQuality();
  slot.read = [] {
    SystemConfig* config = SystemConfig::Instance();
    // The quality crosses the slot as a plain integer, and 0 is also the answer while there is no
    // SystemConfig.
    return config ? static_cast<int32_t>(config->GameQuality()) : 0;
  };
  slot.store = [](int32_t quality) {
    if (SystemConfig* config = SystemConfig::Instance())
      config->SetGameQuality(static_cast<ScreenAdapter::GameQuality>(quality));
  };
  return true;
}();

// The audio manager (assets/) reads and sets the volumes here.
[[maybe_unused]] const bool kVolumeSlot = [] {
  AudioManager::VolumeSlot& slot = AudioManager::Volumes();
  // These two readers honour the fight switches and can answer 0 during a fight; the stored pair
  // below answers the player's volume regardless of them.
  slot.musicVolume = [] { return SystemConfig::Instance()->MusicVolume(); };
  slot.soundVolume = [] { return SystemConfig::Instance()->SoundVolume(); };
  slot.storedMusicVolume = [] { return SystemConfig::Instance()->MusicVolumeWithoutSerialize(); };
  slot.storedSoundVolume = [] { return SystemConfig::Instance()->SoundVolumeWithoutSerialize(); };
  // The setters offered here are the non-saving ones, so a volume set through the slot changes the
  // field and the channel but not the preference store.
  slot.setMusicVolumeWithoutSerialize = [](float v) { SystemConfig::Instance()->SetMusicVolumeWithoutSerialize(v); };
  slot.setSoundVolumeWithoutSerialize = [](float v) { SystemConfig::Instance()->SetSoundVolumeWithoutSerialize(v); };
  return true;
}();

}  // namespace

// The volumes are only read into the fields; this method pushes nothing to the audio channels
// itself.
void SystemConfig::Initialize() {
  YARV_HOTFIX_VOID("SystemConfig.Initialize", this);
  soundVolume = StoredVolume(kSoundVolumeKey);
  musicVolume = StoredVolume(kMusicVolumeKey);
  gameQuality = static_cast<ScreenAdapter::GameQuality>(Prefs().GetInt(kGameQualityKey, 0));
  // SetQuality receives no argument, so gameQuality has to be filled before the call.
  SetupService::SetQuality();
  // Switches are stored as integers: a missing key counts as 1, which is on, and any value other
  // than 0 is on too.
  battleSoundState = Prefs().GetInt(kBattleSoundStateKey, 1) != 0;
  battleMusicState = Prefs().GetInt(kBattleMusicStateKey, 1) != 0;
}

float SystemConfig::SoundVolume() {
  YARV_HOTFIX("SystemConfig.SoundVolume", this);
  // With soundVolume 0.8 and the fight sound off, this answers 0 during a fight and 0.8 outside
  // it. The field is not touched, so nothing has to be restored afterwards.
  return battleState && !battleSoundState ? 0.0f : soundVolume;
}

void SystemConfig::SetSoundVolume(float value) {
  YARV_HOTFIX_VOID("SystemConfig.SetSoundVolume", this, value);
  // The setter called below repeats this test, but without it here a NaN would still lead to a
  // write of the old volume to the store.
  if (!IsVolume("sound", value)) return;
  SetSoundVolumeWithoutSerialize(value);
  // Saves the field, not the argument: a call with 1.5 stores 1, the clamped result.
  Prefs().SetFloat(kSoundVolumeKey, soundVolume);
}

float SystemConfig::SoundVolumeWithoutSerialize() {
  YARV_HOTFIX("SystemConfig.SoundVolumeWithoutSerialize", this);
  return soundVolume;
}

void SystemConfig::SetSoundVolumeWithoutSerialize(float value) {
  YARV_HOTFIX_VOID("SystemConfig.SetSoundVolumeWithoutSerialize", this, value);
  // Checked here as well, since the audio slot calls this setter directly.
  if (!IsVolume("sound", value)) return;
  // The clamp comes before the push, so the field and the channel receive the same value.
  soundVolume = std::clamp(value, 0.0f, 1.0f);
  Push(PlaySoundType::Sound, soundVolume);
}

float SystemConfig::MusicVolume() {
  YARV_HOTFIX("SystemConfig.MusicVolume", this);
  // Follows the same rule as SoundVolume, but with the music switch, so the two channels can be
  // muted separately in a fight.
  return battleState && !battleMusicState ? 0.0f : musicVolume;
}

void SystemConfig::SetMusicVolume(float value) {
  YARV_HOTFIX_VOID("SystemConfig.SetMusicVolume", this, value);
  if (!IsVolume("music", value)) return;
  SetMusicVolumeWithoutSerialize(value);
  // The field already holds the clamped volume here, so the store never receives the raw argument
  // from this method.
  Prefs().SetFloat(kMusicVolumeKey, musicVolume);
}

float SystemConfig::MusicVolumeWithoutSerialize() {
  YARV_HOTFIX("SystemConfig.MusicVolumeWithoutSerialize", this);
  return musicVolume;
}

void SystemConfig::SetMusicVolumeWithoutSerialize(float value) {
  YARV_HOTFIX_VOID("SystemConfig.SetMusicVolumeWithoutSerialize", this, value);
  if (!IsVolume("music", value)) return;
  musicVolume = std::clamp(value, 0.0f, 1.0f);
  Push(PlaySoundType::Music, musicVolume);
}

bool SystemConfig::BattleSoundState() {
  YARV_HOTFIX("SystemConfig.BattleSoundState", this);
  return battleSoundState;
}

void SystemConfig::SetBattleSoundState(bool value) {
  YARV_HOTFIX_VOID("SystemConfig.SetBattleSoundState", this, value);
  battleSoundState = value;
  Prefs().SetInt(kBattleSoundStateKey, value ? 1 : 0);
  // Only the channel goes to 0. With soundVolume 0.6, switching off pushes 0 and keeps the field
  // at 0.6, so switching on again pushes 0.6.
  Push(PlaySoundType::Sound, value ? soundVolume : 0.0f);
}

bool SystemConfig::BattleMusicState() {
  YARV_HOTFIX("SystemConfig.BattleMusicState", this);
  return battleMusicState;
}

void SystemConfig::SetBattleMusicState(bool value) {
  YARV_HOTFIX_VOID("SystemConfig.SetBattleMusicState", this, value);
  battleMusicState = value;
  Prefs().SetInt(kBattleMusicStateKey, value ? 1 : 0);
  // As with the sound switch, musicVolume survives being switched off and is what the channel gets
  // back.
  Push(PlaySoundType::Music, value ? musicVolume : 0.0f);
}

ScreenAdapter::GameQuality SystemConfig::GameQuality() {
  YARV_HOTFIX("SystemConfig.GameQuality", this);
  return gameQuality;
}

void SystemConfig::SetGameQuality(ScreenAdapter::GameQuality value) {
  YARV_HOTFIX_VOID("SystemConfig.SetGameQuality", this, value);
  // The field is set before SetQuality, which is called without the new value.
  gameQuality = value;
  Prefs().SetInt(kGameQualityKey, static_cast<int32_t>(value));
  SetupService::SetQuality();
}

// Each switch is passed its own current value, so no setting changes; the calls serve to push
// either the stored volume or 0 to the channels. They also write the unchanged switches to the
// store again.
void SystemConfig::EnterBattleScene() {
  YARV_HOTFIX_VOID("SystemConfig.EnterBattleScene", this);
  battleState = true;
  SetBattleSoundState(battleSoundState);
  SetBattleMusicState(battleMusicState);
}

// The flag is cleared first, so the volume getters already ignore the fight switches when the
// volumes are pushed. A channel muted by its switch gets its volume back here: with musicVolume
// 0.7 and the fight music off, it goes from 0 to 0.7.
void SystemConfig::ExitBattleScene() {
  YARV_HOTFIX_VOID("SystemConfig.ExitBattleScene", this);
  battleState = false;
  SetSoundVolume(soundVolume);
  SetMusicVolume(musicVolume);
}

void SystemConfig::StartNetwork() {
  YARV_HOTFIX_VOID("SystemConfig.StartNetwork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("SystemConfig", "StartNetwork: no game-server client; no system parameters will arrive");
    return;
  }
  // The delegate is bound to this method and this object; StopNetwork builds the same binding
  // again to name the handler it removes, so the two must stay alike.
  client->OnSystemParasInfo.Add(ParasHandler::Bind<&SystemConfig::onSystemParas>(this));
}

void SystemConfig::StopNetwork() {
  YARV_HOTFIX_VOID("SystemConfig.StopNetwork", this);
  // A missing update module or client is passed over silently, as there is then no event to
  // unsubscribe from.
  GameUpdate* update = GameUpdate::Instance();
  if (Client* client = update ? update->GetClient() : nullptr)
    client->OnSystemParasInfo.Remove(ParasHandler::Bind<&SystemConfig::onSystemParas>(this));
}

void SystemConfig::onSystemParas(const std::vector<int32_t>& para) {
  YARV_HOTFIX_VOID("SystemConfig.onSystemParas", this, para);
  // A short array updates only the front of the table: three values replace slots 0 to 2 and leave
  // slots 3 to 85 as they were. Values past slot 85 are dropped.
  const size_t n = std::min(para.size(), mSystemParas.size());
  for (size_t i = 0; i < n; ++i) mSystemParas[i] = para[i];
}

int32_t SystemConfig::getSystemParasByType(ESystemParsType type) {
  YARV_HOTFIX("SystemConfig.getSystemParasByType", this, type);
  const auto index = static_cast<int32_t>(type);
  // An enum variable can hold any 32-bit number, so both ends are tested before indexing. ParasMax
  // is 86 and therefore answers 0 as well.
  if (index < 0 || index >= kParasCount) return 0;
  return mSystemParas[static_cast<size_t>(index)];
}

int32_t SystemConfig::getSystemParasByType(std::string_view type) {
  // The overload has its own hot-fix name, which keeps it distinct from the one that takes the
  // enum.
  YARV_HOTFIX("SystemConfig.getSystemParasByType_String", this, type);
  // ParasMax is a member of the enum but not of the name table, so it is handled apart and gives 0
  // without the error log.
  if (type == "ParasMax") return getSystemParasByType(ESystemParsType::ParasMax);
  const auto it = std::find(kParasNames.begin(), kParasNames.end(), type);
  if (it == kParasNames.end()) {
    LogUtils::LogError("SystemConfig", "getSystemParasByType: '" + std::string(type) + "' is not an ESystemParsType");
    return 0;
  }
  // The position in the name table is the enum value: "SPT_Rename" stands at position 51 and its
  // member is 51. A parameter added to the enum needs its name at the same position, or names will
  // read the wrong slot.
  return getSystemParasByType(static_cast<ESystemParsType>(it - kParasNames.begin()));
}

}  // namespace yarv::YarvGame
