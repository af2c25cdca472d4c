#pragma once
// The update window's companions, placed in the template "DownLoadingUIRoot": the reward chests
// of the full-pack download, the moving dots of a caption and the window's background music.
//
// Instantiating a template makes every object first and then attaches the components, a
// parent's before its children's: a component that needs its children's components finds them
// when it is first enabled (or used), once the whole tree is there.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

namespace yarv {

// One chest: the children "Close" (shown until it opens) and "Open".
class DownLoadFullPackRewardItem : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "DownLoadFullPackRewardItem";

  // Once: finds the children, shows "Close" and hides "Open".
  void Init();
  // Shows "Open" and hides "Close".
  void OpenItem();

  engine::Ref<engine::SceneObject> m_openItem;
  engine::Ref<engine::SceneObject> m_closeItem;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("m_openItem", &DownLoadFullPackRewardItem::m_openItem),
                           engine::TemplateField("m_closeItem", &DownLoadFullPackRewardItem::m_closeItem));
  }
  bool m_init = false;

 protected:
  void OnCreate() override;
};

// The strip of chests: the list set in the template, else the DownLoadFullPackRewardItem of each
// child, in child order.
class DownLoadFullPackReward : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "DownLoadFullPackReward";

  // The chests (from the children at the first enable or use when the template set none).
  const std::vector<engine::Ref<DownLoadFullPackRewardItem>>& Items();

  std::vector<engine::Ref<DownLoadFullPackRewardItem>> m_items;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("m_items", &DownLoadFullPackReward::m_items));
  }

 protected:
  void OnEnable() override;

 private:
  void CollectItems();
  bool m_collected = false;
};

// Cycles up to three dots after the text of its object's text widget, one step a second.
class AutoMoveDot : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "AutoMoveDot";
  static constexpr int32_t MaxDotNum = 3;

  engine::Ref<engine::Text> m_Text;
  std::string m_orgText;
  int32_t m_Curindex = 0;
  float m_deltaTime = 0;
  float m_WaitTime = 1.0f;
  std::string m_SBDot;

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;
};

// Plays the tracks "UpdateAudios/<name>" of the built-in resources one after the other on its
// object's audio source, each followed by a second of silence, on unscaled time.
class YarvUpdateUIAudioPlay : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvUpdateUIAudioPlay";
  static constexpr std::string_view kAudioPath = "UpdateAudios/{0}";
  static constexpr std::string_view kPlayError = "YarvUpdateUI PlayNext Music Error!";

  // Loads (once) and plays the track at the current index, then advances the index.
  void PlayNext();

  engine::Ref<engine::AudioSource> m_AudioSource;
  std::shared_ptr<engine::AudioClip> m_curClip;
  std::vector<std::string> _musicNameStrings{"loginUI"};
  std::vector<std::shared_ptr<engine::AudioClip>> _musAudioClips;
  int32_t _audioIndex = 0;
  float playTime = 0;
  float curClipLength = 0;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("_musicNameStrings", &YarvUpdateUIAudioPlay::_musicNameStrings));
  }

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  bool m_setUp = false;
};

}  // namespace yarv
