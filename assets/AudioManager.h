#pragma once
// The sound player: background music, effect music and sound effects, on a pool of players
// (one child object of the manager's object with one audio source each). Created at start-up
// under the boot object; it lives for the whole process.
//
// Audio ids come from a process-wide counter that starts at 0 and only grows; -1 means no play.
// A play mode decides which players stop before a new one starts. Once a frame (its module
// pass, on unscaled time) the manager ticks every registered player, runs the fades and returns
// finished players to the free list (last in, first out). A player is never destroyed.
//
// Every play holds one reference on its clip's bundle until its player is stopped; each stop
// gives that reference back exactly once.
//
// Volumes come from the player's settings through the Volumes() slot, which the settings
// (session/) fill; with an empty slot the reads answer 1 and the writes do nothing (logged once).
//
// Volume pushes (SetAudioSourceValue) reach the type's most recently started player only while
// that player still holds the play it was started for; a player since stopped or reused is left
// alone. A music push reaches music players only: effect music starts at the sound volume and
// keeps it.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "containers/BestList.h"
#include "containers/Dictionary.h"
#include "containers/ObjectAllocator.h"
#include "engine/Asset.h"
#include "engine/Audio.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "frame/Singleton.h"

namespace yarv::YarvGame {

class AudioManager : public SingletonComponent<AudioManager> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.AudioManager";

  enum class PlaySoundType : int32_t { Music = 0, EffectMusic = 1, Sound = 2 };
  enum class PlayMode : int32_t { Shared = 0, Unique_SameAudio = 1, Unique_SameType = 2 };
  enum class AudioEffect : int32_t { Effect_2D = 0, Effect_3D = 1 };
  enum class FadeState : int32_t { None = 0, FadingIn = 1, FadingOut = 2 };

  using PlayCallback = std::function<void(int32_t)>;

  // One player: its audio source and object, and the play it holds.
  class AudioSourceInfo {
   public:
    static constexpr std::string_view kTypeName = "YarvGame.AudioManager.AudioSourceInfo";
    static constexpr float FadeSpeed = 0.2f;  // of the target volume, per second
    static constexpr float kFadeOutFloor = 0.1f;

    // What a frame's Tick reads comes first, together (fewer cache lines per player and frame).
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::SceneObject> gameObject;
    float lifeTime_of_noloop = std::numeric_limits<float>::max();  // seconds of the clip left
    float _CurtainForceFadingOutState = -1;  // seconds before the end the fade-out begins; -1 off
    PlaySoundType soundType = PlaySoundType::Sound;
    bool paused = false;
    bool isLoop = false;

   private:
    float m_volume = 1;
    FadeState m_fadeState = FadeState::None;

   public:
    int32_t audioID = -1;  // -1 while free
    std::string uniqueName;  // "<lower-case bundle>:<clip>"; kept by Stop

    float volume() const;
    void set_volume(float value);
    FadeState fadeState() const;
    void set_fadeState(FadeState value);
    // The source exists and is enabled, the record is not paused and the object is active.
    bool isPlaying() const;

    void SetInfo(int32_t id, const std::shared_ptr<engine::AudioClip>& clip, bool withLoop, AudioEffect effect,
                 float volume, FadeState fadeState, const std::string& unique, PlaySoundType type);
    // Resumes a paused player, else starts the clip from the beginning; the remaining time is
    // the clip's full length in both cases.
    void Play();
    void Pause();
    // Clears the clip, frees the object and releases the clip's bundle once.
    void Stop();
    // One frame of `deltaTime` unscaled seconds; false when the player should leave the tables.
    bool Tick(float deltaTime);
    void SetFadeState(FadeState state);
    void ForceCurtainForceFadingOutState(float seconds);
  };
  using InfoPtr = std::shared_ptr<AudioSourceInfo>;
  using IdTable = Container::Dictionary<int32_t, InfoPtr>;
  using NameTable = Container::Dictionary<std::string, std::shared_ptr<IdTable>>;

  // The settings' volumes (filled by session/SystemConfig.cpp).
  struct VolumeSlot {
    std::function<float()> musicVolume;  // effective (0 in a fight with fight music off)
    std::function<float()> soundVolume;
    std::function<float()> storedMusicVolume;  // the stored values
    std::function<float()> storedSoundVolume;
    std::function<void(float)> setMusicVolumeWithoutSerialize;  // store and push, no save
    std::function<void(float)> setSoundVolumeWithoutSerialize;
  };
  static VolumeSlot& Volumes();
  // The sound tables (tables/, filled by session/SoundTableSlots.cpp).
  struct TableSlot {
    // The Path of a soundResourcePath row; empty when the table has no such row.
    std::function<std::string(int32_t)> soundPath;
    // The Audio cell of a SoundEffectsLibrary row; throws the table's missing-key error.
    std::function<std::string(const std::string&)> soundEffectAudio;
  };
  static TableSlot& Tables();
  static float SettingsMusicVolume();
  static float SettingsSoundVolume();

  // Told of every play that starts (the run prints them); empty by default.
  static inline std::function<void(int32_t id, const std::string& uniqueName, PlaySoundType, PlayMode, FadeState)>
      s_onPlay;

  AudioManager();

  // --- game module ---
  void Initialize() override;
  int Priority() const override;
  void SetPriority(int value);
  int ShutDownPriority() const override;
  void SetShutDownPriority(int value);
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // --- plays: the new audio id, -1 when nothing plays ---
  int32_t PlayAudio(const std::string& audioLoadPath, PlaySoundType playSoundType, PlayMode audioPlayMode,
                    bool withLoop, FadeState fadeState = FadeState::None, AudioEffect effect = AudioEffect::Effect_2D,
                    std::optional<engine::Vec3> position = std::nullopt);
  int32_t PlayAudio(const std::string& assetBundleName, const std::string& audioName, PlaySoundType playSoundType,
                    PlayMode audioPlayMode, bool withLoop, FadeState fadeState = FadeState::None,
                    AudioEffect effect = AudioEffect::Effect_2D, std::optional<engine::Vec3> position = std::nullopt);
  // Plays once the clip has loaded, then calls back with the id. A clip that does not arrive
  // (no such bundle or clip, or a path that cannot be split) calls back with -1, so a caller
  // waiting for an id always hears once.
  void PlayAudioAsync(const std::string& audioLoadPath, PlaySoundType playSoundType, PlayMode audioPlayMode,
                      bool withLoop, FadeState fadeState, AudioEffect effect, std::optional<engine::Vec3> position,
                      PlayCallback callBack);
  void PlayAudioAsync(const std::string& assetBundleName, const std::string& audioName, PlaySoundType playSoundType,
                      PlayMode audioPlayMode, bool withLoop, FadeState fadeState, AudioEffect effect,
                      std::optional<engine::Vec3> position, PlayCallback callBack);
  // PlayAudio by bundle form, 2D, no fade, no position (an unsplittable path answers -1).
  int32_t PlayAudioWithAssetInfo(const std::string& loadPath, PlaySoundType playSoundType, PlayMode audioPlayMode,
                                 bool withLoop);

  // --- control ---
  // Resumes (or restarts) the player of that id; false when no player has it.
  [[nodiscard]] bool RePlayAudio(int32_t audioID);
  // False when no player has the id.
  [[nodiscard]] bool PauseAudio(int32_t audioID);
  void StopAudio(int32_t audioID);
  // Stops every player of that clip, in every sound type; nothing for an empty unique name.
  void StopAudio(const std::string& assetBundleName, const std::string& audioName);
  // Stops every player of the type; the entries leave the tables in the next pass.
  void StopTargetSoundType(PlaySoundType playSoundType);
  void FadeOutAll(PlaySoundType type);
  // The engine's playing flag of the first registered player of the type that has a source.
  [[nodiscard]] bool CheckIsExistTargetSoundType(PlaySoundType playSoundType);
  void SetAudioSourceValue(PlaySoundType playSoundType, float value);
  // The value last pushed for the type (1 until one is).
  [[nodiscard]] float AudioSourceValue(PlaySoundType playSoundType) const;
  void PauseEnvirSound();
  void ContinusEnvirSound();
  [[nodiscard]] std::string GetSoundResourcePathByID(int32_t id);
  [[nodiscard]] int32_t GetPlayingAudioId(PlaySoundType playSoundType, int32_t id);

  // --- observation ---
  // The registered player of that id, or null.
  [[nodiscard]] InfoPtr GetTargetAudio(int32_t audioID);
  [[nodiscard]] int32_t FreeCount() const { return m_freeAudio.Count(); }
  // Registered entries of the type (a player stopped by type counts until the next pass).
  [[nodiscard]] int32_t RegisteredCount(PlaySoundType type);
  [[nodiscard]] bool IsEnvirSoundPaused() const { return _IsPauseEnvirSoundStatus; }
  static int32_t PeekNextAudioID();

 private:
  static int32_t nextAudioID();
  int32_t StartPlay(const std::shared_ptr<engine::AudioClip>& clip, bool withLoop, PlaySoundType playSoundType,
                    PlayMode audioPlayMode, const std::string& uniqueName, FadeState fadeState, AudioEffect effect,
                    std::optional<engine::Vec3> position);
  std::shared_ptr<engine::AudioClip> LoadAudioSync(const std::string& assetBundleName, const std::string& musicName);
  void LoadAudioAsync(const std::string& _assetBundleName, const std::string& _musicName,
                      std::function<void(std::shared_ptr<engine::AudioClip>)> _callback);
  void OnLoadedMusic(const std::string& assetBundleName, const std::string& musicName,
                     const std::shared_ptr<engine::AudioClip>& clip,
                     const std::function<void(std::shared_ptr<engine::AudioClip>)>& appendCallBack);
  InfoPtr GetFreeAudioPlayer();
  bool StopPlayer(const InfoPtr& player);
  void RemovePlayer(int32_t uniqueID);
  void ClearPlayingDict(IdTable& playingList);
  NameTable& TypeTable(PlaySoundType type);

  Container::Dictionary<PlaySoundType, std::shared_ptr<NameTable>> m_allAudios;
  Container::BestList<InfoPtr> m_freeAudio{Container::ListPoolType::None};
  InternalModule::ObjectPool::CommonAllocator<AudioSourceInfo> m_audioInfoAllocator;
  // The most recent player of each type and the id of the play it was started for.
  struct Recent {
    InfoPtr info;
    int32_t audioID = -1;
  };
  Container::Dictionary<PlaySoundType, Recent> m_AudioSourceInfo;
  float m_pushed[3] = {1, 1, 1};
  float _OldMusicVolume = 0;
  float _OldSoundVolume = 0;
  bool _IsPauseEnvirSoundStatus = false;
  int m_priority = 0;
  int m_shutDownPriority = 0;
};

// An audio source of an object template that plays at the settings' volume.
class AudioSourceControl : public engine::Cloneable<AudioSourceControl> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.AudioSourceControl";
  enum class AudioSourceType : int32_t { AST_Sound = 0, AST_Music = 1 };

  AudioSourceControl() = default;
  AudioSourceControl(const AudioSourceControl& other);

  AudioSourceType sourceType = AudioSourceType::AST_Sound;
  // The source it drives; unset: the audio source on its own object.
  engine::Ref<engine::AudioSource> source;

  // Both set in the template.
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("sourceType", &AudioSourceControl::sourceType),
                           engine::TemplateField("source", &AudioSourceControl::source));
  }

  // A copy's source is the copy's own.
  void RemapReferences(const engine::CloneMap& map) override;
  void UpdateVolume();
  void Play();
  void Pause();
  void UnPause();
  void Stop();

 private:
  engine::AudioSource* Source();
};

}  // namespace yarv::YarvGame

template <>
struct engine::TemplateEnumNames<yarv::YarvGame::AudioSourceControl::AudioSourceType> {
  using E = yarv::YarvGame::AudioSourceControl::AudioSourceType;
  static constexpr std::pair<std::string_view, E> kNames[] = {{"AST_Sound", E::AST_Sound}, {"AST_Music", E::AST_Music}};
};
