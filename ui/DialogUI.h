#pragma once
// The in-fight dialogue panel (window "DialogUI"): one-line and splash dialogue lines, each
// queue showing one line at a time for its duration (scaled frame time), and the skill cut-in
// of a hero or a giant, hidden again after 3 s. Closing the panel drops every queued and
// showing line.
//
// Template children it uses when present: "HeroSkillEffect" and "GiantSkillEffect" (the two
// cut-ins).

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "ui/framework/UIBase.h"

namespace yarv {

class DialogUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "DialogUI";
  static constexpr std::string_view kWindowName = "DialogUI";
  static constexpr float kSkillEffectTime = 3;

  enum class DialogType : int32_t { DialogOne = 1, SplashDialog = 3, CutSceneDialog = 4 };
  // Which queue a type's lines wait on.
  enum class DialogQueue : int32_t { OneLine = 0, Splash = 1 };

  struct DialogInfo {
    DialogType type = DialogType::DialogOne;
    std::shared_ptr<engine::Sprite> headImage;
    std::string text;
    float duration = 0;
    std::string voice;
    std::shared_ptr<engine::Sprite> imageMask;
    bool special = false;
  };

  // Splash lines wait on the splash queue, the others on the one-line queue. The panel is shown,
  // and the line starts at once when its queue shows none.
  void SetDialogInfo(DialogType type, std::shared_ptr<engine::Sprite> headImage, const std::string& text,
                     float duration, const std::string& voice, std::shared_ptr<engine::Sprite> imageMask,
                     bool special);
  // Shows the hero's (or the giant's) cut-in for the skill; it hides itself after 3 s.
  void ShowSkillEffect(int32_t cardId, int32_t skillId, bool isHero);

  // The line the queue shows, none when it shows none; valid until the next frame step.
  [[nodiscard]] const DialogInfo* CurrentDialog(DialogQueue queue) const;
  // Lines waiting behind the shown one.
  [[nodiscard]] int32_t QueuedCount(DialogQueue queue) const;
  static DialogQueue QueueOf(DialogType type);

  void CloseWindow() override;

  int32_t skillCardId = 0;
  int32_t skillId = 0;

 protected:
  void OnUpdate() override;

 private:
  struct Channel {
    std::deque<DialogInfo> waiting;
    std::optional<DialogInfo> showing;
    float left = 0;
  };
  void StartNext(Channel& channel);
  void AdvanceChannel(Channel& channel, float dt);
  engine::SceneObject* SkillEffect(bool isHero) const;

  Channel m_channels[2];
  float m_skillEffectLeft = 0;
  engine::Ref<engine::SceneObject> m_skillEffect;
};

}  // namespace yarv
