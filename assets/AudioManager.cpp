/*
 * Plays music and sounds through a pool of scene objects that each carry an audio source. A
 * request is split into bundle and asset name, the clip is loaded at once or asynchronously, and
 * StartPlay gives it a player, an id and an entry in tables nested by sound type, unique name and
 * id. ModuleUpdate ticks the registered players, which moves their fades, and takes out those that
 * have ended; stopped players wait in a free list for reuse. Volumes and sound paths come through
 * function slots. AudioSourceControl works outside the pool, on a template object's own source.
 */
#include "assets/AudioManager.h"

#include <algorithm>
#include <utility>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EngineObjectExtensions.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(AudioManager);
YARV_REGISTER_TEMPLATE_FIELDS(AudioSourceControl);

namespace {

constexpr const char* kFreePlayerName = "[FreePlayer:-1]";
constexpr float kCurtainSeconds = 5;

struct AudioState {
  // Counts up from 0, one for each started play, which leaves -1 free to mean a failed play or a
  // parked player.
  int32_t audioID = 0;
  bool emptyVolumeSlotLogged = false;
};
AudioState& Shared() { return detail::ResettableState<AudioState>(); }

// Falls back to full volume when the slot is empty. One flag serves all the volume slots, so only
// the first read of an empty slot is logged, even if others are empty too.
float ReadVolume(const std::function<float()>& read) {
  if (read) return read();
  if (!Shared().emptyVolumeSlotLogged) {
    Shared().emptyVolumeSlotLogged = true;
    LogUtils::LogError("AudioManager", "No settings volumes are connected; 1 is used");
  }
  return 1.0f;
}

}  // namespace

// ---- AudioSourceInfo ----

float AudioManager::AudioSourceInfo::volume() const {
  YARV_HOTFIX("AudioSourceInfo.volume", this);
  return m_volume;
}

// Sets the level that fades work towards. The source's current volume is not touched here.
void AudioManager::AudioSourceInfo::set_volume(float value) {
  YARV_HOTFIX_VOID("AudioSourceInfo.set_volume", this, value);
  m_volume = value;
}

AudioManager::FadeState AudioManager::AudioSourceInfo::fadeState() const {
  YARV_HOTFIX("AudioSourceInfo.fadeState", this);
  return m_fadeState;
}

void AudioManager::AudioSourceInfo::set_fadeState(FadeState value) {
  YARV_HOTFIX_VOID("AudioSourceInfo.set_fadeState", this, value);
  m_fadeState = value;
}

// True for a player that is in use and not paused. It does not look at the source's own playing
// state, so it can still be true for a clip that has just run out, until the next ModuleUpdate
// collects it. Tick returns the source's state instead.
bool AudioManager::AudioSourceInfo::isPlaying() const {
  YARV_HOTFIX("AudioSourceInfo.isPlaying", this);
  engine::AudioSource* source = audioSource.get();
  engine::SceneObject* object = gameObject.get();
  return source && source->Enabled() && !paused && object && object->ActiveSelf();
}

// Prepares a player for a new play and has to run before Play, which needs the clip. Identity
// fields are written first, so they are set even when the audio source is gone; the rest is
// skipped then.
void AudioManager::AudioSourceInfo::SetInfo(int32_t id, const std::shared_ptr<engine::AudioClip>& clip, bool withLoop,
                                            AudioEffect effect, float volume, FadeState fadeState,
                                            const std::string& unique, PlaySoundType type) {
  YARV_HOTFIX_VOID("AudioSourceInfo.SetInfo", this, id, clip, withLoop, effect, volume, fadeState, unique, type);
  soundType = type;
  audioID = id;
  uniqueName = unique;
  isLoop = withLoop;
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  source->SetClip(clip);
  source->loop = withLoop;
  // A settings value outside the range is cut, so 1.4 becomes 1. A fade-in keeps this as its
  // target in m_volume but starts the source at 0, and Tick raises it from there.
  const float target = std::clamp(volume, 0.0f, 1.0f);
  source->volume = fadeState == FadeState::FadingIn ? 0.0f : target;
  m_volume = target;
  m_fadeState = fadeState;
  // Players are reused, so a curtain time left from an earlier play has to be cleared. This is
  // also why StartPlay sets a new one only after SetInfo.
  _CurtainForceFadingOutState = -1;
  if (effect == AudioEffect::Effect_3D) {
    source->spatialBlend = 1;
    source->rolloffMode = engine::AudioRolloffMode::Linear;
  } else {
    source->spatialBlend = 0;
  }
}

void AudioManager::AudioSourceInfo::Play() {
  YARV_HOTFIX_VOID("AudioSourceInfo.Play", this);
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  // A paused player is resumed instead of started over, so this one method serves both a new play
  // and RePlayAudio after PauseAudio.
  if (paused) {
    source->UnPause();
    paused = false;
  } else {
    source->Play();
  }
  if (source->clip()) lifeTime_of_noloop = source->clip()->length;
}

void AudioManager::AudioSourceInfo::Pause() {
  YARV_HOTFIX_VOID("AudioSourceInfo.Pause", this);
  if (engine::AudioSource* source = audioSource.get()) source->Pause();
  // The flag is what keeps a paused player registered: its source is no longer playing, and
  // without the flag Tick would report it as ended.
  paused = true;
}

// Parks the player: the clip is dropped, the object is renamed and switched off, and the bundle is
// released. It does not put the player into the free list; StopPlayer and StopTargetSoundType do
// that after calling it.
void AudioManager::AudioSourceInfo::Stop() {
  YARV_HOTFIX_VOID("AudioSourceInfo.Stop", this);
  if (engine::AudioSource* source = audioSource.get()) {
    // An empty clip is the mark of a stopped player, which StopPlayer checks before it stops one.
    source->SetClip(nullptr);
    if (engine::SceneObject* object = gameObject.get()) {
      object->SetName(kFreePlayerName);
      object->SetActive(false);
    }
  }
  isLoop = false;
  lifeTime_of_noloop = 0;
  paused = false;
  // From here on a lookup by the old id finds nothing, and SetAudioSourceValue sees that its
  // recorded play is over.
  audioID = -1;
  std::string bundle, asset;
  // uniqueName has the form "bundle:asset" and is still set here, so the bundle name can be read
  // back from it. One unload is issued for each stop, to go with the load that was made for this
  // play.
  if (AssetBundleManager::TryGetAssetInfo(uniqueName, bundle, asset))
    ResourceLoadManager::Instance()->UnloadBundle(bundle);
}

// Advances the fade by one frame and tells whether the play is still alive. False makes
// ModuleUpdate stop the player and drop its entry, so a destroyed audio source ends the play too.
bool AudioManager::AudioSourceInfo::Tick(float deltaTime) {
  YARV_HOTFIX("AudioSourceInfo.Tick", this, deltaTime);
  lifeTime_of_noloop -= deltaTime;
  engine::AudioSource* source = audioSource.get();
  engine::SceneObject* object = gameObject.get();
  // isPlaying(), read once.
  if (source && source->Enabled() && !paused && object && object->ActiveSelf()) {
    // Starts the closing fade of music that does not loop. With the 5 seconds StartPlay sets, a 60
    // second track begins to fade when 5 seconds are left, about 55 seconds in. Resetting the time
    // to -1 makes this happen once for each play.
    if (!isLoop && soundType == PlaySoundType::Music && _CurtainForceFadingOutState > 0 &&
        lifeTime_of_noloop <= _CurtainForceFadingOutState) {
      _CurtainForceFadingOutState = -1;
      m_fadeState = FadeState::FadingOut;
    }
    // The step grows with the target volume, so a fade between silence and the target takes the
    // same time at 0.2 as at 1.
    const float step = deltaTime * FadeSpeed * m_volume;
    if (m_fadeState == FadeState::FadingIn) {
      if (source->volume < m_volume) {
        // The clamp stops an overshoot: at 0.48 with a target of 0.5 and a step of 0.05 the result
        // is 0.5, not 0.53. The next tick finds the target reached and clears the state.
        source->volume = std::clamp(source->volume + step, 0.0f, m_volume);
      } else {
        m_fadeState = FadeState::None;
      }
    } else if (m_fadeState == FadeState::FadingOut) {
      // At the floor only the fade state is cleared. The player is not stopped here; its entry
      // stays until the source stops playing or someone stops it.
      if (source->volume > kFadeOutFloor) {
        source->volume = std::clamp(source->volume - step, 0.0f, 1.0f);
      } else {
        m_fadeState = FadeState::None;
      }
    }
  }
  if (!source) return false;
  // Asked before the source, because a paused source is not playing and would otherwise count as
  // ended.
  if (paused) return true;
  return source->isPlaying();
}

void AudioManager::AudioSourceInfo::SetFadeState(FadeState state) {
  YARV_HOTFIX_VOID("AudioSourceInfo.SetFadeState", this, state);
  m_fadeState = state;
}

// Sets how many seconds before the end of the track the closing fade begins. Zero or less switches
// it off.
void AudioManager::AudioSourceInfo::ForceCurtainForceFadingOutState(float seconds) {
  YARV_HOTFIX_VOID("AudioSourceInfo.ForceCurtainForceFadingOutState", this, seconds);
  _CurtainForceFadingOutState = seconds;
}

// ---- settings ----

AudioManager::VolumeSlot& AudioManager::Volumes() {
  // Built on first use and handed out by reference: other code connects the settings by assigning
  // the functions inside it. Until then the reads fall back as described at ReadVolume.
  static VolumeSlot slot;
  return slot;
}

AudioManager::TableSlot& AudioManager::Tables() {
  static TableSlot slot;
  return slot;
}

float AudioManager::SettingsMusicVolume() {
  YARV_HOTFIX("AudioManager.SettingsMusicVolume");
  return ReadVolume(Volumes().musicVolume);
}

float AudioManager::SettingsSoundVolume() {
  YARV_HOTFIX("AudioManager.SettingsSoundVolume");
  return ReadVolume(Volumes().soundVolume);
}

// ---- module ----

AudioManager::AudioManager() {
  // Gives each sound type its name table from the start, so the loops over m_allAudios cover the
  // three types even before the first play.
  for (PlaySoundType t : {PlaySoundType::Music, PlaySoundType::EffectMusic, PlaySoundType::Sound})
    m_allAudios.Set(t, std::make_shared<NameTable>());
}

void AudioManager::Initialize() { YARV_HOTFIX_VOID("AudioManager.Initialize", this); }

int AudioManager::Priority() const {
  YARV_HOTFIX("AudioManager.Priority", this);
  return m_priority;
}

void AudioManager::SetPriority(int value) {
  YARV_HOTFIX_VOID("AudioManager.SetPriority", this, value);
  m_priority = value;
}

int AudioManager::ShutDownPriority() const {
  YARV_HOTFIX("AudioManager.ShutDownPriority", this);
  return m_shutDownPriority;
}

void AudioManager::SetShutDownPriority(int value) {
  YARV_HOTFIX_VOID("AudioManager.SetShutDownPriority", this, value);
  m_shutDownPriority = value;
}

bool AudioManager::EnableUpdate() const {
  YARV_HOTFIX("AudioManager.EnableUpdate", this);
  return true;
}

// Ticks the registered players with realElapseSeconds, so fades and the countdown to the closing
// fade follow that time and not elapseSeconds.
void AudioManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("AudioManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  for (int32_t t = 0; t < m_allAudios.Count(); ++t) {
    std::shared_ptr<NameTable> names;
    if (!m_allAudios.TryGetElement(t, names) || !names) continue;
    for (int32_t n = 0; n < names->Count(); ++n) {
      // Most names have nothing playing: their tables are looked at in place, not taken.
      if (const auto* held = names->PeekElement(n); !held || !*held || (*held)->Count() == 0) continue;
      std::shared_ptr<IdTable> ids;
      if (!names->TryGetElement(n, ids) || !ids) continue;
      // Returning true removes the entry. An entry without a record is removed as well, since
      // StopPlayer accepts null. Stopping and removing go together here, so a player in the free
      // list does not stay registered under its old id.
      ids->RemoveAll([this, realElapseSeconds](const int32_t&, const InfoPtr& info) {
        if (info && info->Tick(realElapseSeconds)) return false;
        StopPlayer(info);
        return true;
      });
    }
  }
}

void AudioManager::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("AudioManager.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}

void AudioManager::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("AudioManager.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}

void AudioManager::Shutdown() { YARV_HOTFIX_VOID("AudioManager.Shutdown", this); }

// Returns the id and then raises the counter: the first play gets 0, the second 1.
int32_t AudioManager::nextAudioID() { return Shared().audioID++; }

int32_t AudioManager::PeekNextAudioID() {
  YARV_HOTFIX("AudioManager.PeekNextAudioID");
  return Shared().audioID;
}

// The reference points into a table owned by m_allAudios, so it holds as long as that entry is not
// replaced. A missing table is created and stored, so the caller does not need to check.
AudioManager::NameTable& AudioManager::TypeTable(PlaySoundType type) {
  YARV_HOTFIX_AS(NameTable&, "AudioManager.TypeTable", this, type);
  std::shared_ptr<NameTable> table;
  if (!m_allAudios.TryGetValue(type, table) || !table) {
    table = std::make_shared<NameTable>();
    m_allAudios.Set(type, table);
  }
  return *table;
}

// ---- plays ----

int32_t AudioManager::PlayAudio(const std::string& audioLoadPath, PlaySoundType playSoundType, PlayMode audioPlayMode,
                                bool withLoop, FadeState fadeState, AudioEffect effect,
                                std::optional<engine::Vec3> position) {
  YARV_HOTFIX("AudioManager.PlayAudio_Path", this, audioLoadPath, playSoundType, audioPlayMode, withLoop, fadeState,
              effect, position);
  std::string bundle, asset;
  if (!AssetBundleManager::TryGetAssetInfo(audioLoadPath, bundle, asset)) return -1;
  return PlayAudio(bundle, asset, playSoundType, audioPlayMode, withLoop, fadeState, effect, position);
}

int32_t AudioManager::PlayAudio(const std::string& assetBundleName, const std::string& audioName,
                                PlaySoundType playSoundType, PlayMode audioPlayMode, bool withLoop,
                                FadeState fadeState, AudioEffect effect, std::optional<engine::Vec3> position) {
  YARV_HOTFIX("AudioManager.PlayAudio", this, assetBundleName, audioName, playSoundType, audioPlayMode, withLoop,
              fadeState, effect, position);
  std::shared_ptr<engine::AudioClip> clip = LoadAudioSync(assetBundleName, audioName);
  // LoadAudioSync has already logged the failure, so only -1 is returned and no player or id is
  // used up.
  if (!clip) return -1;
  return StartPlay(clip, withLoop, playSoundType, audioPlayMode,
                   AssetBundles::Utility::FixedUniqueAssetName(assetBundleName, audioName), fadeState, effect,
                   position);
}

void AudioManager::PlayAudioAsync(const std::string& audioLoadPath, PlaySoundType playSoundType,
                                  PlayMode audioPlayMode, bool withLoop, FadeState fadeState, AudioEffect effect,
                                  std::optional<engine::Vec3> position, PlayCallback callBack) {
  YARV_HOTFIX_VOID("AudioManager.PlayAudioAsync_Path", this, audioLoadPath, playSoundType, audioPlayMode, withLoop,
                   fadeState, effect, position, callBack);
  std::string bundle, asset;
  if (!AssetBundleManager::TryGetAssetInfo(audioLoadPath, bundle, asset)) {
    // The callback runs inside this call when the path cannot be split, so a caller must be ready
    // for it before PlayAudioAsync returns.
    if (callBack) callBack(-1);
    return;
  }
  PlayAudioAsync(bundle, asset, playSoundType, audioPlayMode, withLoop, fadeState, effect, position,
                 std::move(callBack));
}

void AudioManager::PlayAudioAsync(const std::string& assetBundleName, const std::string& audioName,
                                  PlaySoundType playSoundType, PlayMode audioPlayMode, bool withLoop,
                                  FadeState fadeState, AudioEffect effect, std::optional<engine::Vec3> position,
                                  PlayCallback callBack) {
  YARV_HOTFIX_VOID("AudioManager.PlayAudioAsync", this, assetBundleName, audioName, playSoundType, audioPlayMode,
                   withLoop, fadeState, effect, position, callBack);
  // The manager may be destroyed while the clip loads, so the callback holds a checked reference
  // instead of a bare this. All play settings are copied into it, and StartPlay runs when the clip
  // arrives: the unique modes stop what is playing at that moment, and the volume is read then
  // too.
  engine::Ref<AudioManager> self(this);
  const std::string unique = AssetBundles::Utility::FixedUniqueAssetName(assetBundleName, audioName);
  LoadAudioAsync(assetBundleName, audioName,
                 [self, withLoop, playSoundType, audioPlayMode, unique, fadeState, effect, position,
                  callBack](std::shared_ptr<engine::AudioClip> clip) {
                   AudioManager* manager = self.get();
                   const int32_t id = clip && manager ? manager->StartPlay(clip, withLoop, playSoundType,
                                                                           audioPlayMode, unique, fadeState, effect,
                                                                           position)
                                                      : -1;
                   if (callBack) callBack(id);
                 });
}

int32_t AudioManager::PlayAudioWithAssetInfo(const std::string& loadPath, PlaySoundType playSoundType,
                                             PlayMode audioPlayMode, bool withLoop) {
  YARV_HOTFIX("AudioManager.PlayAudioWithAssetInfo", this, loadPath, playSoundType, audioPlayMode, withLoop);
  std::string bundle, asset;
  if (!AssetBundleManager::TryGetAssetInfo(loadPath, bundle, asset)) {
    // A path that cannot be split goes on with empty names. LoadAudioSync then skips the loader
    // and logs the failure, and the result is -1, so unlike PlayAudio with a path, this form
    // leaves a log entry.
    bundle.clear();
    asset.clear();
  }
  return PlayAudio(bundle, asset, playSoundType, audioPlayMode, withLoop, FadeState::None, AudioEffect::Effect_2D,
                   std::nullopt);
}

// The common end of the synchronous and asynchronous plays. It stops what the play mode forbids,
// takes a player, fills it, registers it and starts it, and returns the new id, or -1 without a
// clip or a player.
int32_t AudioManager::StartPlay(const std::shared_ptr<engine::AudioClip>& clip, bool withLoop,
                                PlaySoundType playSoundType, PlayMode audioPlayMode, const std::string& uniqueName,
                                FadeState fadeState, AudioEffect effect, std::optional<engine::Vec3> position) {
  YARV_HOTFIX("AudioManager.StartPlay", this, clip, withLoop, playSoundType, audioPlayMode, uniqueName, fadeState,
              effect, position);
  if (!clip) return -1;
  NameTable& names = TypeTable(playSoundType);
  // Unique_SameType stops the whole sound type, Unique_SameAudio only plays of the same unique
  // name within this type; Shared stops nothing. This comes before a player is taken, so the ones
  // just stopped can be reused at once.
  if (audioPlayMode == PlayMode::Unique_SameType) {
    for (int32_t n = 0; n < names.Count(); ++n) {
      std::shared_ptr<IdTable> ids;
      if (names.TryGetElement(n, ids) && ids) ClearPlayingDict(*ids);
    }
  } else if (audioPlayMode == PlayMode::Unique_SameAudio) {
    std::shared_ptr<IdTable> ids;
    if (names.TryGetValue(uniqueName, ids) && ids) ClearPlayingDict(*ids);
  }
  InfoPtr player = GetFreeAudioPlayer();
  if (!player) return -1;
  // Taken only after a player is certain, so a failed play leaves no gap in the ids.
  const int32_t id = nextAudioID();
  engine::SceneObject* object = player->gameObject.get();
  // Stop left a reused object switched off, so it is switched on before Play below. The name shows
  // clip and id, such as "[Town:7]", in place of the free player's name.
  if (object) {
    if (position) object->GetTransform()->SetPosition(*position);
    object->SetActive(true);
    object->SetName(Format("[{0}:{1}]", clip->Name(), id));
  }
  const float volume = playSoundType == PlaySoundType::Music ? SettingsMusicVolume() : SettingsSoundVolume();
  player->SetInfo(id, clip, withLoop, effect, volume, fadeState, uniqueName, playSoundType);
  // Only music that fades in also gets the closing fade. The order matters, because SetInfo resets
  // the curtain time.
  if (fadeState == FadeState::FadingIn && playSoundType == PlaySoundType::Music)
    player->ForceCurtainForceFadingOutState(kCurtainSeconds);
  std::shared_ptr<IdTable> ids;
  if (!names.TryGetValue(uniqueName, ids) || !ids) {
    ids = std::make_shared<IdTable>();
    names.Set(uniqueName, ids);
  }
  ids->Set(id, player);
  player->Play();
  // Keeps the latest play of each type for SetAudioSourceValue. The id is stored beside the player
  // because the player may serve another play later.
  m_AudioSourceInfo.Set(playSoundType, Recent{player, id});
  // Told last, when the play is registered and started, so the listener can already look it up by
  // its id.
  if (s_onPlay) s_onPlay(id, uniqueName, playSoundType, audioPlayMode, fadeState);
  return id;
}

std::shared_ptr<engine::AudioClip> AudioManager::LoadAudioSync(const std::string& assetBundleName,
                                                               const std::string& musicName) {
  YARV_HOTFIX("AudioManager.LoadAudioSync", this, assetBundleName, musicName);
  std::shared_ptr<engine::AudioClip> clip;
  if (!assetBundleName.empty())
    clip = ResourceLoadManager::Instance()->LoadResource<engine::AudioClip>(assetBundleName, musicName, false);
  std::shared_ptr<engine::AudioClip> result;
  // OnLoadedMusic calls back before it returns, so capturing the local result by reference works.
  // It does not call back without a clip, and the result then stays null.
  OnLoadedMusic(assetBundleName, musicName, clip, [&result](std::shared_ptr<engine::AudioClip> c) { result = c; });
  return result;
}

void AudioManager::LoadAudioAsync(const std::string& _assetBundleName, const std::string& _musicName,
                                  std::function<void(std::shared_ptr<engine::AudioClip>)> _callback) {
  YARV_HOTFIX_VOID("AudioManager.LoadAudioAsync", this, _assetBundleName, _musicName, _callback);
  AssetBundleManager* bundles = AssetBundleManager::GetInstance();
  // The loader answers nothing at all for a bundle it does not know: answer none at once.
  if (_assetBundleName.empty() || !bundles || !bundles->GetUnit(_assetBundleName)) {
    OnLoadedMusic(_assetBundleName, _musicName, nullptr, _callback);
    if (_callback) _callback(nullptr);
    return;
  }
  engine::Ref<AudioManager> self(this);
  ResourceLoadManager::Instance()->LoadResourceAsync<engine::AudioClip>(
      _assetBundleName, _musicName,
      [self, _assetBundleName, _musicName, _callback](std::shared_ptr<engine::AudioClip> clip) {
        // A clip that arrives after the manager is gone has no player that would release its
        // bundle on stop, so the bundle is released here.
        if (AudioManager* manager = self.get()) {
          manager->OnLoadedMusic(_assetBundleName, _musicName, clip, _callback);
        } else if (clip) {
          ResourceLoadManager::Instance()->UnloadBundle(_assetBundleName);
        }
        // OnLoadedMusic only logs a missing clip, so the null answer is given here. The two cases
        // exclude each other, and the callback is not run twice.
        if (!clip && _callback) _callback(nullptr);
      },
      false);
}

void AudioManager::OnLoadedMusic(const std::string& assetBundleName, const std::string& musicName,
                                 const std::shared_ptr<engine::AudioClip>& clip,
                                 const std::function<void(std::shared_ptr<engine::AudioClip>)>& appendCallBack) {
  YARV_HOTFIX_VOID("AudioManager.OnLoadedMusic", this, assetBundleName, musicName, clip, appendCallBack);
  if (!clip) {
    LogUtils::LogErrorFormat("load audio asset faild : [{0}] : [{1}]", assetBundleName, musicName);
    return;
  }
  if (appendCallBack) appendCallBack(clip);
}

// Reuses a stopped player or builds a new object with an audio source under the manager's own
// object. The pool has no upper limit: it grows to the largest number of plays that ran at the
// same time.
AudioManager::InfoPtr AudioManager::GetFreeAudioPlayer() {
  YARV_HOTFIX("AudioManager.GetFreeAudioPlayer", this);
  if (m_freeAudio.Count() > 0) {
    // Taken from the end, so no other entry has to move. The caller must register the player, or
    // it is lost to the pool.
    InfoPtr last = m_freeAudio[m_freeAudio.Count() - 1];
    m_freeAudio.RemoveAt(m_freeAudio.Count() - 1);
    return last;
  }
  engine::SceneObject* object = Object()->GetEngine().CreateObject(kFreePlayerName);
  object->GetTransform()->SetParent(Object()->GetTransform(), false);
  auto* source = ComponentExtention::RequireComponent<engine::AudioSource>(object);
  InfoPtr info = m_audioInfoAllocator.Allocate();
  // Object and source are held as references that can turn null, because the scene may destroy
  // them while the record lives on. This is why the code tests get() before each use.
  info->audioSource = engine::Ref<engine::AudioSource>(source);
  info->gameObject = engine::Ref<engine::SceneObject>(object);
  return info;
}

bool AudioManager::StopPlayer(const InfoPtr& player) {
  YARV_HOTFIX("AudioManager.StopPlayer", this, player);
  if (player) {
    engine::AudioSource* source = player->audioSource.get();
    // A player without a clip has been stopped already. Adding it again would put it into the free
    // list twice, and two later plays would then share one audio source.
    if (source && source->clip()) {
      player->Stop();
      m_freeAudio.Add(player);
    }
  }
  // True in each case, also for null, so that the result can serve directly as the "remove this
  // entry" answer of RemoveAll.
  return true;
}

// Ids are unique over all types, but the tables are ordered by type and name first, so every id
// table is searched. An unknown id changes nothing.
void AudioManager::RemovePlayer(int32_t uniqueID) {
  YARV_HOTFIX_VOID("AudioManager.RemovePlayer", this, uniqueID);
  for (int32_t t = 0; t < m_allAudios.Count(); ++t) {
    std::shared_ptr<NameTable> names;
    if (!m_allAudios.TryGetElement(t, names) || !names) continue;
    for (int32_t n = 0; n < names->Count(); ++n) {
      std::shared_ptr<IdTable> ids;
      if (!names->TryGetElement(n, ids) || !ids) continue;
      ids->RemoveAll([this, uniqueID](const int32_t&, const InfoPtr& info) {
        if (!info || info->audioID != uniqueID) return false;
        return StopPlayer(info);
      });
    }
  }
}

void AudioManager::ClearPlayingDict(IdTable& playingList) {
  YARV_HOTFIX_VOID("AudioManager.ClearPlayingDict", this, &playingList);
  // Stops each player and empties the table, but the table itself stays under its name for the
  // next play of the same clip.
  playingList.RemoveAll([this](const int32_t&, const InfoPtr& info) { return StopPlayer(info); });
}

// Compares the id in the record and not the table key, so a stopped player is not found under its
// old id. Returns null when nothing matches.
AudioManager::InfoPtr AudioManager::GetTargetAudio(int32_t audioID) {
  YARV_HOTFIX("AudioManager.GetTargetAudio", this, audioID);
  for (int32_t t = 0; t < m_allAudios.Count(); ++t) {
    std::shared_ptr<NameTable> names;
    if (!m_allAudios.TryGetElement(t, names) || !names) continue;
    for (int32_t n = 0; n < names->Count(); ++n) {
      std::shared_ptr<IdTable> ids;
      if (!names->TryGetElement(n, ids) || !ids) continue;
      for (int32_t i = 0; i < ids->Count(); ++i) {
        InfoPtr info;
        if (ids->TryGetElement(i, info) && info && info->audioID == audioID) return info;
      }
    }
  }
  return nullptr;
}

int32_t AudioManager::RegisteredCount(PlaySoundType type) {
  YARV_HOTFIX("AudioManager.RegisteredCount", this, type);
  NameTable& names = TypeTable(type);
  int32_t count = 0;
  for (int32_t n = 0; n < names.Count(); ++n) {
    std::shared_ptr<IdTable> ids;
    if (names.TryGetElement(n, ids) && ids) count += ids->Count();
  }
  // Counts table entries, paused ones included, and does not ask whether they are still sounding.
  return count;
}

// ---- control ----

bool AudioManager::RePlayAudio(int32_t audioID) {
  YARV_HOTFIX("AudioManager.RePlayAudio", this, audioID);
  InfoPtr info = GetTargetAudio(audioID);
  if (!info) return false;
  info->Play();
  return true;
}

bool AudioManager::PauseAudio(int32_t audioID) {
  YARV_HOTFIX("AudioManager.PauseAudio", this, audioID);
  InfoPtr info = GetTargetAudio(audioID);
  if (!info) return false;
  info->Pause();
  return true;
}

void AudioManager::StopAudio(int32_t audioID) {
  YARV_HOTFIX_VOID("AudioManager.StopAudio", this, audioID);
  RemovePlayer(audioID);
}

// Stops the plays of one clip in all sound types. The name is built as in PlayAudio, so the
// bundle's casing does not matter but the clip's does.
void AudioManager::StopAudio(const std::string& assetBundleName, const std::string& audioName) {
  YARV_HOTFIX_VOID("AudioManager.StopAudio_Name", this, assetBundleName, audioName);
  const std::string unique = AssetBundles::Utility::FixedUniqueAssetName(assetBundleName, audioName);
  if (unique.empty()) return;
  for (int32_t t = 0; t < m_allAudios.Count(); ++t) {
    std::shared_ptr<NameTable> names;
    if (!m_allAudios.TryGetElement(t, names) || !names) continue;
    std::shared_ptr<IdTable> ids;
    if (!names->TryGetValue(unique, ids) || !ids) {
      // A name that was never played in this type gets an empty table. ModuleUpdate passes over
      // empty tables, so this costs it little.
      ids = std::make_shared<IdTable>();
      names->Set(unique, ids);
    }
    if (ids->Count() > 0) ClearPlayingDict(*ids);
  }
}

void AudioManager::StopTargetSoundType(PlaySoundType playSoundType) {
  YARV_HOTFIX_VOID("AudioManager.StopTargetSoundType", this, playSoundType);
  std::shared_ptr<NameTable> names;
  if (!m_allAudios.TryGetValue(playSoundType, names) || !names) return;
  for (int32_t n = 0; n < names->Count(); ++n) {
    std::shared_ptr<IdTable> ids;
    if (!names->TryGetElement(n, ids) || !ids) continue;
    for (int32_t i = 0; i < ids->Count(); ++i) {
      InfoPtr info;
      if (!ids->TryGetElement(i, info) || !info) continue;
      engine::AudioSource* source = info->audioSource.get();
      // The same test as in StopPlayer: a player that is already parked must not enter the free
      // list a second time.
      if (source && source->clip()) {
        info->Stop();
        m_freeAudio.Add(info);
      }
    }
  }
}

// Only sets the state; the volume goes down over the following ModuleUpdate calls. Paused players
// keep the state and begin to fade once they are resumed, since Tick does not move the fade of a
// paused player.
void AudioManager::FadeOutAll(PlaySoundType type) {
  YARV_HOTFIX_VOID("AudioManager.FadeOutAll", this, type);
  std::shared_ptr<NameTable> names;
  if (!m_allAudios.TryGetValue(type, names) || !names) return;
  for (int32_t n = 0; n < names->Count(); ++n) {
    std::shared_ptr<IdTable> ids;
    if (!names->TryGetElement(n, ids) || !ids) continue;
    for (int32_t i = 0; i < ids->Count(); ++i) {
      InfoPtr info;
      if (ids->TryGetElement(i, info) && info) info->SetFadeState(FadeState::FadingOut);
    }
  }
}

bool AudioManager::CheckIsExistTargetSoundType(PlaySoundType playSoundType) {
  YARV_HOTFIX("AudioManager.CheckIsExistTargetSoundType", this, playSoundType);
  std::shared_ptr<NameTable> names;
  if (!m_allAudios.TryGetValue(playSoundType, names) || !names) return false;
  for (int32_t n = 0; n < names->Count(); ++n) {
    std::shared_ptr<IdTable> ids;
    if (!names->TryGetElement(n, ids) || !ids) continue;
    for (int32_t i = 0; i < ids->Count(); ++i) {
      InfoPtr info;
      if (!ids->TryGetElement(i, info) || !info) continue;
      if (engine::AudioSource* source = info->audioSource.get()) return source->isPlaying();
    }
  }
  return false;
}

void AudioManager::SetAudioSourceValue(PlaySoundType playSoundType, float value) {
  YARV_HOTFIX_VOID("AudioManager.SetAudioSourceValue", this, playSoundType, value);
  const auto index = static_cast<size_t>(playSoundType);
  // The value is kept even when nothing of this type is playing, and AudioSourceValue returns it.
  // The check guards the array against a type number from outside the enumeration.
  if (index < std::size(m_pushed)) m_pushed[index] = value;
  Recent recent;
  if (!m_AudioSourceInfo.TryGetValue(playSoundType, recent) || !recent.info) return;
  // Only while the player still holds the play it was recorded for.
  if (recent.info->audioID != recent.audioID || recent.audioID < 0) return;
  // Writes the source directly and leaves m_volume as it is, so only the latest play of the type
  // changes and its fade target stays the same.
  if (engine::AudioSource* source = recent.info->audioSource.get()) source->volume = value;
}

float AudioManager::AudioSourceValue(PlaySoundType playSoundType) const {
  YARV_HOTFIX("AudioManager.AudioSourceValue", this, playSoundType);
  const auto index = static_cast<size_t>(playSoundType);
  return index < std::size(m_pushed) ? m_pushed[index] : 0.0f;
}

void AudioManager::PauseEnvirSound() {
  YARV_HOTFIX_VOID("AudioManager.PauseEnvirSound", this);
  // A second pause must not run: it would save whatever the settings hold while muted over the
  // volumes to be restored.
  if (_IsPauseEnvirSoundStatus) return;
  const VolumeSlot& slot = Volumes();
  // Both volumes are saved before either is set to 0. With no reader connected, 1 is saved and
  // later restored.
  _OldMusicVolume = ReadVolume(slot.storedMusicVolume);
  _OldSoundVolume = ReadVolume(slot.storedSoundVolume);
  if (slot.setMusicVolumeWithoutSerialize) slot.setMusicVolumeWithoutSerialize(0);
  if (slot.setSoundVolumeWithoutSerialize) slot.setSoundVolumeWithoutSerialize(0);
  _IsPauseEnvirSoundStatus = true;
}

void AudioManager::ContinusEnvirSound() {
  YARV_HOTFIX_VOID("AudioManager.ContinusEnvirSound", this);
  // Without a pause before it there are no saved volumes to give back, so the call does nothing.
  if (!_IsPauseEnvirSoundStatus) return;
  const VolumeSlot& slot = Volumes();
  if (slot.setMusicVolumeWithoutSerialize) slot.setMusicVolumeWithoutSerialize(_OldMusicVolume);
  if (slot.setSoundVolumeWithoutSerialize) slot.setSoundVolumeWithoutSerialize(_OldSoundVolume);
  _IsPauseEnvirSoundStatus = false;
}

std::string AudioManager::GetSoundResourcePathByID(int32_t id) {
  YARV_HOTFIX("AudioManager.GetSoundResourcePathByID", this, id);
  const TableSlot& tables = Tables();
  if (!tables.soundPath) {
    LogUtils::LogError("AudioManager", "No sound table is connected");
    return {};
  }
  return tables.soundPath(id);
}

// Goes from the id in the sound table to its path, then to the unique name, and searches the type
// for a record with that name. The id passed in is a sound table id, while the one returned is a
// play id as PlayAudio gives it. Any step that fails gives -1.
int32_t AudioManager::GetPlayingAudioId(PlaySoundType playSoundType, int32_t id) {
  YARV_HOTFIX("AudioManager.GetPlayingAudioId", this, playSoundType, id);
  const std::string path = GetSoundResourcePathByID(id);
  if (path.empty()) return -1;
  std::string bundle, asset;
  if (!AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) return -1;
  const std::string unique = AssetBundles::Utility::FixedUniqueAssetName(bundle, asset);
  std::shared_ptr<NameTable> names;
  if (!m_allAudios.TryGetValue(playSoundType, names) || !names) return -1;
  for (int32_t n = 0; n < names->Count(); ++n) {
    std::shared_ptr<IdTable> ids;
    if (!names->TryGetElement(n, ids) || !ids) continue;
    for (int32_t i = 0; i < ids->Count(); ++i) {
      InfoPtr info;
      if (ids->TryGetElement(i, info) && info && info->uniqueName == unique) return info->audioID;
    }
  }
  return -1;
}

// ---- AudioSourceControl ----

AudioSourceControl::AudioSourceControl(const AudioSourceControl& other)
    : Cloneable<AudioSourceControl>(other), sourceType(other.sourceType), source(other.source) {}

void AudioSourceControl::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("AudioSourceControl.RemapReferences", this);
  // After cloning, the copy still points at the original's audio source. If that source was cloned
  // too, the copy is switched to the clone; a source outside the cloned objects is kept and
  // shared.
  if (auto it = map.find(source.get()); it != map.end()) source = static_cast<engine::AudioSource*>(it->second);
}

// Prefers the assigned source and falls back to one on the same object. The result can be null, so
// the callers below check it.
engine::AudioSource* AudioSourceControl::Source() {
  YARV_HOTFIX("AudioSourceControl.Source", this);
  if (engine::AudioSource* s = source.get()) return s;
  return Object() ? Object()->GetComponent<engine::AudioSource>() : nullptr;
}

void AudioSourceControl::UpdateVolume() {
  YARV_HOTFIX_VOID("AudioSourceControl.UpdateVolume", this);
  engine::AudioSource* s = Source();
  if (!s) return;
  // Copies the setting once. A later change of the settings does not reach the source until this
  // or Play is called again.
  s->volume = sourceType == AudioSourceType::AST_Music ? AudioManager::SettingsMusicVolume()
                                                       : AudioManager::SettingsSoundVolume();
}

void AudioSourceControl::Play() {
  YARV_HOTFIX_VOID("AudioSourceControl.Play", this);
  // The volume is refreshed first, so the sound starts at the current setting and not at the one
  // from its last play. UnPause does not do this.
  UpdateVolume();
  if (engine::AudioSource* s = Source()) s->Play();
}

void AudioSourceControl::Pause() {
  YARV_HOTFIX_VOID("AudioSourceControl.Pause", this);
  if (engine::AudioSource* s = Source()) s->Pause();
}

void AudioSourceControl::UnPause() {
  YARV_HOTFIX_VOID("AudioSourceControl.UnPause", this);
  if (engine::AudioSource* s = Source()) s->UnPause();
}

void AudioSourceControl::Stop() {
  YARV_HOTFIX_VOID("AudioSourceControl.Stop", this);
  if (engine::AudioSource* s = Source()) s->Stop();
}

}  // namespace yarv::YarvGame
