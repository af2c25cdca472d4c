// Script exposure of the audio manager (with its enumerations and player record), the
// template audio-source control.
#include <optional>
#include <string>

#include "assets/AudioManager.h"
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"

namespace yarv::YarvGame {
namespace {

using PlaySoundType = AudioManager::PlaySoundType;
using PlayMode = AudioManager::PlayMode;
using FadeState = AudioManager::FadeState;
using AudioEffect = AudioManager::AudioEffect;
using Info = AudioManager::AudioSourceInfo;

// Gives scripts the running manager under the name Instance; the other manager functions take that
// object as their first argument.
AudioManager* AudioInstance() { return AudioManager::Instance(); }

// The script forms take the trailing arguments as optional.
int32_t PlayAudio(AudioManager& m, const std::string& path, PlaySoundType type, PlayMode mode, bool loop,
                  std::optional<FadeState> fade, std::optional<AudioEffect> effect, std::optional<engine::Vec3> pos) {
  // Left-out arguments become no fade and a 2D sound. A missing position is passed on empty, so
  // StartPlay does not move the player's object. The manager has two PlayAudio overloads; this
  // wrapper picks the one that takes a single load path, which gives the binding below one
  // unambiguous function.
  return m.PlayAudio(path, type, mode, loop, fade.value_or(FadeState::None), effect.value_or(AudioEffect::Effect_2D),
                     pos);
}
void PlayAudioAsync(AudioManager& m, const std::string& path, PlaySoundType type, PlayMode mode, bool loop,
                    std::optional<FadeState> fade, std::optional<AudioEffect> effect, std::optional<engine::Vec3> pos,
                    std::function<void(int32_t)> callBack) {
  // Uses the same defaults as PlayAudio. The id cannot be returned, because the clip may arrive
  // later, so it goes to callBack, with -1 when the path cannot be split or the clip does not
  // load.
  m.PlayAudioAsync(path, type, mode, loop, fade.value_or(FadeState::None), effect.value_or(AudioEffect::Effect_2D), pos,
                   std::move(callBack));
}
bool RePlayAudio(AudioManager& m, int32_t id) { return m.RePlayAudio(id); }
bool PauseAudio(AudioManager& m, int32_t id) { return m.PauseAudio(id); }
// StopAudio is overloaded by id and by bundle and clip name; the two wrappers give each form its
// own script name.
void StopAudio(AudioManager& m, int32_t id) { m.StopAudio(id); }
void StopAudioByName(AudioManager& m, const std::string& bundle, const std::string& clip) { m.StopAudio(bundle, clip); }
bool CheckIsExist(AudioManager& m, PlaySoundType type) { return m.CheckIsExistTargetSoundType(type); }
std::string SoundPath(AudioManager& m, int32_t id) { return m.GetSoundResourcePathByID(id); }
int32_t PlayingAudioId(AudioManager& m, PlaySoundType type, int32_t id) { return m.GetPlayingAudioId(type, id); }
// The record belongs to a pooled player and is filled again for later plays. A script that keeps
// it should compare audioID with the id it asked for: the id turns to -1 on stop and to a new
// number on reuse.
std::shared_ptr<Info> TargetAudio(AudioManager& m, int32_t id) { return m.GetTargetAudio(id); }

// The accessors of the player record only read, so scripts change a play through the manager's
// methods and not through the record.
int32_t InfoId(Info& i) { return i.audioID; }
bool InfoPaused(Info& i) { return i.paused; }
bool InfoLoop(Info& i) { return i.isLoop; }
PlaySoundType InfoType(Info& i) { return i.soundType; }
std::string InfoName(Info& i) { return i.uniqueName; }
float InfoLife(Info& i) { return i.lifeTime_of_noloop; }
float InfoVolume(Info& i) { return i.volume(); }
FadeState InfoFade(Info& i) { return i.fadeState(); }
// Tells whether the player is enabled, active and not paused. It does not ask the audio source
// whether sound is still running.
bool InfoPlaying(Info& i) { return i.isPlaying(); }

// Nothing refers to this constant by name: constructing it during static initialization hands the
// bindings to the script layer. The quoted names are what scripts use, so renaming one breaks the
// scripts that call it, while the C++ functions behind them can be renamed freely.
const engine::lua::Registration kAudioExposed([] {
  yarv::lua::Class<AudioManager>("YarvGame.AudioManager")
      .Static<&AudioInstance>("Instance")
      .Method<&PlayAudio>("PlayAudio")
      .Method<&PlayAudioAsync>("PlayAudioAsync")
      .Method<&AudioManager::PlayAudioWithAssetInfo>("PlayAudioWithAssetInfo")
      .Method<&RePlayAudio>("RePlayAudio")
      .Method<&PauseAudio>("PauseAudio")
      .Method<&StopAudio>("StopAudio")
      .Method<&StopAudioByName>("StopAudioByName")
      .Method<&AudioManager::StopTargetSoundType>("StopTargetSoundType")
      .Method<&AudioManager::FadeOutAll>("FadeOutAll")
      .Method<&CheckIsExist>("CheckIsExistTargetSoundType")
      .Method<&AudioManager::SetAudioSourceValue>("SetAudioSourceValue")
      .Method<&AudioManager::PauseEnvirSound>("PauseEnvirSound")
      .Method<&AudioManager::ContinusEnvirSound>("ContinusEnvirSound")
      .Method<&SoundPath>("GetSoundResourcePathByID")
      .Method<&PlayingAudioId>("GetPlayingAudioId")
      .Method<&TargetAudio>("GetTargetAudio");
  // Each enumeration is listed by hand as name and value, so a new enumerator is not reachable by
  // name from scripts until it is added here too.
  lua::Enumeration<PlaySoundType>("YarvGame.AudioManager.PlaySoundType",
                             {{"Music", PlaySoundType::Music},
                              {"EffectMusic", PlaySoundType::EffectMusic},
                              {"Sound", PlaySoundType::Sound}});
  lua::Enumeration<PlayMode>("YarvGame.AudioManager.PlayMode", {{"Shared", PlayMode::Shared},
                                                            {"Unique_SameAudio", PlayMode::Unique_SameAudio},
                                                            {"Unique_SameType", PlayMode::Unique_SameType}});
  lua::Enumeration<AudioEffect>("YarvGame.AudioManager.AudioEffect",
                           {{"Effect_2D", AudioEffect::Effect_2D}, {"Effect_3D", AudioEffect::Effect_3D}});
  lua::Enumeration<FadeState>("YarvGame.AudioManager.FadeState",
                         {{"None", FadeState::None}, {"FadingIn", FadeState::FadingIn}, {"FadingOut", FadeState::FadingOut}});
  // Registered because GetTargetAudio hands this type to scripts.
  yarv::lua::Class<Info>("YarvGame.AudioManager.AudioSourceInfo")
      .Property<&InfoId>("audioID")
      .Property<&InfoPaused>("paused")
      .Property<&InfoLoop>("isLoop")
      .Property<&InfoType>("soundType")
      .Property<&InfoName>("uniqueName")
      .Property<&InfoLife>("lifeTime_of_noloop")
      .Property<&InfoVolume>("volume")
      .Property<&InfoFade>("fadeState")
      .Property<&InfoPlaying>("isPlaying");

  // Writing sourceType does not change the volume by itself; the new type counts from the next
  // UpdateVolume or Play.
  yarv::lua::Class<AudioSourceControl>("YarvGame.AudioSourceControl")
      .Field<&AudioSourceControl::sourceType>("sourceType")
      .Method<&AudioSourceControl::UpdateVolume>("UpdateVolume")
      .Method<&AudioSourceControl::Play>("Play")
      .Method<&AudioSourceControl::Pause>("Pause")
      .Method<&AudioSourceControl::UnPause>("UnPause")
      .Method<&AudioSourceControl::Stop>("Stop");
  lua::Enumeration<AudioSourceControl::AudioSourceType>(
      "YarvGame.AudioSourceControl.AudioSourceType",
      {{"AST_Sound", AudioSourceControl::AudioSourceType::AST_Sound},
       {"AST_Music", AudioSourceControl::AudioSourceType::AST_Music}});

});

}  // namespace
}  // namespace yarv::YarvGame
