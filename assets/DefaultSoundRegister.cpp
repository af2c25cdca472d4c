/*
 * Plays or stops default sounds when actor action events arrive on the event bus. Initialize
 * subscribes OnActorAction and Shutdown unsubscribes it, with m_registered keeping the two paired.
 * For each action in an event, ChooseSound maps the action to a sound key, the connected sound
 * table turns the key into an asset path, and AudioManager then plays or stops that path. The
 * per-frame module methods add no work of their own, so sound handling happens entirely inside the
 * event callback.
 */
#include "assets/DefaultSoundRegister.h"

#include <exception>
#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/AudioManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Physics.h"
#include "frame/EventCenter.h"

namespace yarv::GameAudio {

YARV_REGISTER_TYPE(DefaultSoundRegister);

namespace {

using ActorActionDefine::ActorAction;
using YarvGame::AudioManager;

// Register and UnRegister both take their handler from here, so that they name the same method on
// the same object.
EventCenter::EventHandler Handler(DefaultSoundRegister* s) {
  return EventCenter::EventHandler::Bind<&DefaultSoundRegister::OnActorAction>(s);
}

// Splits the range from 0 up to 1 into five equal parts: 0.2 is not below 0.2 and so gives b, and
// 0.95 gives e. An r of exactly 1 gives an empty view, which ChooseSound reports as no sound.
std::string_view Pick(float r, std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                      std::string_view e) {
  if (r < 0.2f) return a;
  if (r < 0.4f) return b;
  if (r < 0.6f) return c;
  if (r < 0.8f) return d;
  if (r < 1.0f) return e;
  return {};
}

// Accepts the enum itself or its int32_t form. The number is not range-checked: an unknown one
// passes through and ends in the default case of ChooseSound. Any other value type gives nullopt,
// and the caller skips it.
std::optional<ActorAction> ActionOf(const Value& v) {
  if (auto a = v.Get<ActorAction>()) return *a;
  if (auto i = v.Get<int32_t>()) return static_cast<ActorAction>(*i);
  return std::nullopt;
}

}  // namespace

// r matters only for Hit_Human and Shout_Gorun, which choose among five variants; with r = 0.5,
// Hit_Human gives General_Hit03. For the other actions the result depends on the action alone.
std::optional<DefaultSoundRegister::SoundChoice> DefaultSoundRegister::ChooseSound(ActorAction action, float r) {
  YARV_HOTFIX("DefaultSoundRegister.ChooseSound", action, r);
  std::string_view key;
  bool loops = false;
  switch (action) {
    case ActorAction::Run_Human: key = "General_Run"; break;
    case ActorAction::Fly_Human: key = "General_Fly", loops = true; break;
    case ActorAction::GasShoot_Human: key = "General_Shoot"; break;
    case ActorAction::Land_Human: key = "General_Land"; break;
    case ActorAction::Hit_Human:
      key = Pick(r, "General_Hit01", "General_Hit02", "General_Hit03", "General_Hit04", "General_Hit05");
      break;
    case ActorAction::Fall_Gorun: key = "General_Fall"; break;
    case ActorAction::Hit_LeftHand_Gorun: key = "General_HandAtt01"; break;
    case ActorAction::Hit_RightHand_Gorun: key = "General_HandAtt02"; break;
    case ActorAction::Hit_LeftLeg_Gorun: key = "General_LegAtt01"; break;
    case ActorAction::Hit_RightLeg_Gorun: key = "General_LegAtt02"; break;
    case ActorAction::Shout_Gorun:
      key = Pick(r, "General_Shout01", "General_Shout02", "General_Shout03", "General_Shout04", "General_Shout05");
      break;
    default: break;  // walking, the giant's run and unknown values have no sound
  }
  if (key.empty()) return std::nullopt;
  return SoundChoice{key, loops};
}

void DefaultSoundRegister::Initialize() {
  YARV_HOTFIX_VOID("DefaultSoundRegister.Initialize", this);
  // Keeps a repeated call from registering the handler twice. Without a bus the flag stays false,
  // so a later call can still register.
  if (m_registered) return;
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::NotifyActorAction, Handler(this));
    m_registered = true;
  }
}

int DefaultSoundRegister::Priority() const {
  YARV_HOTFIX("DefaultSoundRegister.Priority", this);
  return m_priority;
}

void DefaultSoundRegister::SetPriority(int value) {
  YARV_HOTFIX_VOID("DefaultSoundRegister.SetPriority", this, value);
  m_priority = value;
}

int DefaultSoundRegister::ShutDownPriority() const {
  YARV_HOTFIX("DefaultSoundRegister.ShutDownPriority", this);
  return m_shutDownPriority;
}

void DefaultSoundRegister::SetShutDownPriority(int value) {
  YARV_HOTFIX_VOID("DefaultSoundRegister.SetShutDownPriority", this, value);
  m_shutDownPriority = value;
}

bool DefaultSoundRegister::EnableUpdate() const {
  YARV_HOTFIX("DefaultSoundRegister.EnableUpdate", this);
  return m_enableUpdate;
}

void DefaultSoundRegister::SetEnableUpdate(bool value) {
  YARV_HOTFIX_VOID("DefaultSoundRegister.SetEnableUpdate", this, value);
  m_enableUpdate = value;
}

void DefaultSoundRegister::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("DefaultSoundRegister.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}

void DefaultSoundRegister::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("DefaultSoundRegister.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}

void DefaultSoundRegister::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("DefaultSoundRegister.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}

void DefaultSoundRegister::Shutdown() {
  YARV_HOTFIX_VOID("DefaultSoundRegister.Shutdown", this);
  if (!m_registered) return;
  // Cleared even when the bus is already gone, so a second Shutdown does nothing and a later
  // Initialize can register again.
  m_registered = false;
  if (EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::NotifyActorAction, Handler(this));
}

// The play flag is at index 2 and actions start at index 3, so five values carry two actions. The
// first two values are not read here.
void DefaultSoundRegister::OnActorAction(Values values) {
  YARV_HOTFIX_VOID("DefaultSoundRegister.OnActorAction", this, values);
  if (values.size() < 4) {
    LogUtils::LogError("DefaultSoundRegister", "An actor action needs an id, a career, a play flag and an action");
    return;
  }
  const auto play = values[2].Get<bool>();
  // Tests whether the value holds a bool at all; the flag itself is read as *play below.
  if (!play) {
    LogUtils::LogError("DefaultSoundRegister", "The third value of an actor action should be the play flag");
    return;
  }
  const AudioManager::TableSlot& tables = AudioManager::Tables();
  if (!tables.soundEffectAudio) {
    LogUtils::LogError("DefaultSoundRegister", "No sound table is connected");
    return;
  }
  for (size_t i = 3; i < values.size(); ++i) {
    const auto action = ActionOf(values[i]);
    if (!action) continue;
    // Only these two actions draw a random number; the rest pass 0, which ChooseSound ignores for
    // them.
    const bool random = *action == ActorAction::Hit_Human || *action == ActorAction::Shout_Gorun;
    const auto choice = ChooseSound(*action, random ? engine::Random::Shared().ValueInclusive() : 0.0f);
    if (!choice) continue;
    std::string path;
    try {
      // A throw here also drops the remaining actions, while those handled earlier in the loop
      // keep their effect. An empty path skips just the current action.
      path = tables.soundEffectAudio(std::string(choice->key));
    } catch (const std::exception& e) {
      LogUtils::LogError(e.what());  // the table's missing-key error ends this notification
      return;
    }
    if (path.empty()) continue;
    if (*play) {
      if (AudioManager* audio = AudioManager::Instance())
        (void)audio->PlayAudioWithAssetInfo(path, AudioManager::PlaySoundType::Sound, AudioManager::PlayMode::Shared,
                                            choice->loops);
    } else {
      StopAudioInfo(path);
    }
  }
}

void DefaultSoundRegister::StopAudioInfo(const std::string& path) {
  YARV_HOTFIX_VOID("DefaultSoundRegister.StopAudioInfo", path);
  std::string bundle, asset;
  // Audio is stopped by bundle and asset name, so a path that resolves to no bundle is silently
  // ignored.
  if (!AssetBundleManager::TryGetAssetInfo(path, bundle, asset) || bundle.empty()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->StopAudio(bundle, asset);
}

}  // namespace yarv::GameAudio
