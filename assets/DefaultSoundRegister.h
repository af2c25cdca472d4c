#pragma once
// The default movement, hit and shout sounds: from its initialisation to its shutdown it turns
// the actor-action notifications of the event bus (NotifyActorAction) into plays and stops of
// the SoundEffectsLibrary clips. Created at start-up under the boot object; no per-frame work.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Value.h"
#include "frame/Singleton.h"

namespace yarv {

namespace ActorActionDefine {
// What an actor does, as the fight presentation announces it.
enum class ActorAction : int32_t {
  Walk_Human = 0,
  Run_Human = 1,
  Fly_Human = 2,
  GasShoot_Human = 3,
  Land_Human = 4,
  Hit_Human = 5,
  Walk_Gorun = 6,
  Run_Gorun = 7,
  Fall_Gorun = 8,
  Hit_LeftHand_Gorun = 9,
  Hit_RightHand_Gorun = 10,
  Hit_LeftLeg_Gorun = 11,
  Hit_RightLeg_Gorun = 12,
  Shout_Gorun = 13,
};
}  // namespace ActorActionDefine

namespace GameAudio {

class DefaultSoundRegister : public SingletonComponent<DefaultSoundRegister> {
 public:
  static constexpr std::string_view kTypeName = "GameAudio.DefaultSoundRegister";

  // The sound key of an action and whether it loops; none for an action without a sound. `r`
  // (in [0, 1]) picks among the five keys of a random choice; 1 picks none.
  struct SoundChoice {
    std::string_view key;
    bool loops = false;
  };
  static std::optional<SoundChoice> ChooseSound(ActorActionDefine::ActorAction action, float r);

  void Initialize() override;
  int Priority() const override;
  void SetPriority(int value);
  int ShutDownPriority() const override;
  void SetShutDownPriority(int value);
  bool EnableUpdate() const override;
  void SetEnableUpdate(bool value);
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // Values: the actor's instance id, its career, the play flag (bool), then one or more
  // actions. A key missing from the table logs the table's error and ends this notification.
  void OnActorAction(Values values);

 private:
  // Splits the path and stops every player of that clip.
  static void StopAudioInfo(const std::string& path);

  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
  bool m_registered = false;
};

}  // namespace GameAudio
}  // namespace yarv
