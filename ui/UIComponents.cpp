/*
 * Plays sounds by id, sets widget texts, looks up descriptions and counts what the player owns.
 * The sound helpers share one path: get the audio manager, turn the id into a resource path, then
 * start an asynchronous play with the mode that suits the kind of sound. Counts come from the
 * player record, the bag or the survival mode, depending on the id. Modules are joined through
 * slots, which are functions stored by one side and called by the other; one of them is filled
 * here while the program loads.
 */
#include "ui/UIComponents.h"

#include "assets/AudioManager.h"
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Asset.h"
#include "frame/Singleton.h"
#include "frame/UIText.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientGorunData.h"
#include "heroes/Item.h"
#include "session/ClientPlayerData.h"
#include "session/SessionSlots.h"
#include "tables/StoryTables.h"
#include "ui/widgets/text/ScrollingTexts.h"

namespace yarv {

YARV_REGISTER_TYPE(UIComponents);

namespace {
YarvGame::AudioManager* Audio() {
  YarvGame::AudioManager* audio = YarvGame::AudioManager::Instance();
  if (!audio) LogUtils::LogError("UIComponents", "No AudioManager to play sounds");
  return audio;
}

// The caller's callback, told only of a play that started (a track that does not load answers
// -1 from the audio manager and calls nothing here).
std::function<void(int32_t)> OnStarted(std::function<void(int32_t)> callback) {
  // An empty callback stays empty; wrapped, it would be called on a successful start and throw.
  if (!callback) return nullptr;
  return [callback = std::move(callback)](int32_t id) {
    if (id != -1) callback(id);
  };
}
}  // namespace

void UIComponents::PlayMusic(int32_t soundId, std::function<void(int32_t)> callback) {
  YARV_HOTFIX_VOID("UIComponents.PlayMusic", soundId, callback);
  using YarvGame::AudioManager;
  AudioManager* audio = Audio();
  if (!audio) return;
  const std::string path = audio->GetSoundResourcePathByID(soundId);
  if (path.empty()) return;
  const int32_t playing = audio->GetPlayingAudioId(AudioManager::PlaySoundType::Music, soundId);
  // Here -1 means the track is not playing. Otherwise the callback runs before PlayMusic returns,
  // and no second play is requested.
  if (playing != -1) {
    if (callback) callback(playing);
    return;
  }
  audio->PlayAudioAsync(path, AudioManager::PlaySoundType::Music, AudioManager::PlayMode::Unique_SameType, true,
                        AudioManager::FadeState::FadingIn, AudioManager::AudioEffect::Effect_2D, std::nullopt,
                        OnStarted(std::move(callback)));
}

void UIComponents::PlayClickSound(int32_t soundId) {
  YARV_HOTFIX_VOID("UIComponents.PlayClickSound", soundId);
  using YarvGame::AudioManager;
  AudioManager* audio = Audio();
  if (!audio) return;
  const std::string path = audio->GetSoundResourcePathByID(soundId);
  if (path.empty()) return;
  audio->PlayAudioAsync(path, AudioManager::PlaySoundType::Sound, AudioManager::PlayMode::Shared, false,
                        AudioManager::FadeState::None, AudioManager::AudioEffect::Effect_2D, std::nullopt, nullptr);
}

void UIComponents::PlayEffectMusic(int32_t soundId, std::function<void(int32_t)> callback) {
  YARV_HOTFIX_VOID("UIComponents.PlayEffectMusic", soundId, callback);
  using YarvGame::AudioManager;
  AudioManager* audio = Audio();
  if (!audio) return;
  const std::string path = audio->GetSoundResourcePathByID(soundId);
  if (path.empty()) return;
  audio->PlayAudioAsync(path, AudioManager::PlaySoundType::EffectMusic, AudioManager::PlayMode::Unique_SameType,
                        false, AudioManager::FadeState::None, AudioManager::AudioEffect::Effect_2D, std::nullopt,
                        OnStarted(std::move(callback)));
}

void UIComponents::SetUIText(engine::Transform* transform, const std::string& content) {
  YARV_HOTFIX_VOID("UIComponents.SetUIText", transform, content);
  // The qualifier is needed: a plain SetUIText would find this member first and recurse without
  // end.
  yarv::SetUIText(transform, content);
  if (!transform || transform->IsDestroyed()) return;
  // A marquee on the same object is told only after the new text is in place, since it has to
  // measure that text.
  if (auto* marquee = transform->Object()->GetComponent<YarvGame::UI::NewAutoScrollText>()) marquee->onTextChanged();
}

std::string UIComponents::GetDescription(int32_t id) {
  YARV_HOTFIX("UIComponents.GetDescription", id);
  // A missing table, a missing row and an exception all fall through to the placeholder, so id 42
  // gives "Desid_42".
  try {
    if (auto* table = DataBase::Description::Instance())
      if (auto row = table->GetData(id)) return row->Desc;
  } catch (const std::exception&) {
    // The table could not be loaded (logged by the loader): the placeholder text.
  }
  return "Desid_" + std::to_string(id);
}

int32_t UIComponents::GetPlayerMaterialNum(int32_t id, bool isNeedCheckInBag) {
  YARV_HOTFIX("UIComponents.GetPlayerMaterialNum", id, isNeedCheckInBag);
  if (Reward::IsCard(id)) return 0;
  if (!Reward::IsItem(id)) {
    auto* players = ClientPlayerData::Instance();
    auto player = players ? players->PlayerData() : nullptr;
    if (!player) return 0;
    // The first entry of the type decides; values of later entries with the same type are not
    // added.
    for (const Reward& r : player->AllRewards)
      if (r.Type == id) return r.Value;
    return 0;
  }
  // The bound is exclusive: item id 90000001 is counted by the survival mode, 90000000 by the bag.
  if (id > 90000000) return SessionSlots::Run<int32_t>(SurvivalItemNumSlot(), "ClientSurvivalTrainingData.GetItemNum", id);
  auto* bag = ClientBagData::Instance();
  return bag ? bag->GetItemNumInBag(id, isNeedCheckInBag) : 0;
}

std::function<int32_t(int32_t)>& UIComponents::SurvivalItemNumSlot() {
  // A function-local static is built on the first call, so code in another file can fill the slot
  // during start-up whatever the initialisation order.
  static std::function<int32_t(int32_t)> slot;
  YARV_HOTFIX_AS(decltype(slot)&, "UIComponents.SurvivalItemNumSlot");
  return slot;
}

UIComponents::SurvivalItemTips& UIComponents::SurvivalItemTipsSlot() {
  static SurvivalItemTips slot;
  YARV_HOTFIX_AS(SurvivalItemTips&, "UIComponents.SurvivalItemTipsSlot");
  return slot;
}

namespace {
// Only the side effect of this initialiser matters: it runs during static initialisation and
// stores a forwarder, through which ClientGorunData reaches GetPlayerMaterialNum. The bool merely
// gives the lambda a place to run.
[[maybe_unused]] const bool kMaterialSlotFilled = [] {
  ClientGorunData::GetPlayerMaterialNumSlot() = [](int32_t id, bool check) {
    return UIComponents::GetPlayerMaterialNum(id, check);
  };
  return true;
}();
}  // namespace

}  // namespace yarv
