#pragma once
// One state (buff or debuff) or skill icon of the fight HUD: the sprite, an optional description,
// stack count, rounds-left text and warning effect. While fading is enabled and both the stack
// count and the rounds-left text show something, the two texts cross-fade on real time (sin of
// the seconds since start-up), so every fading icon runs in step. Owners copy a template that
// carries this component, then Attach or AttachSkill.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv::YarvGame::UI {

class FightStateUI : public engine::Cloneable<FightStateUI, DynamicImage> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightStateUI";

  engine::Ref<engine::Text> desc;
  engine::Ref<engine::Text> stateCount;
  engine::Ref<engine::Text> roundLeft;
  engine::Ref<engine::SceneObject> effect;
  bool bInFade = false;

  static auto TemplateFields() {
    return std::tuple_cat(DynamicImage::TemplateFields(),
                          std::make_tuple(engine::TemplateField("desc", &FightStateUI::desc),
                                          engine::TemplateField("stateCount", &FightStateUI::stateCount),
                                          engine::TemplateField("roundLeft", &FightStateUI::roundLeft),
                                          engine::TemplateField("effect", &FightStateUI::effect)));
  }

  // The state's row fills sprite, description and warning effect and the id is kept; with or
  // without a row the stack count is cleared.
  void Attach(int32_t stateId);
  // The skill's row fills sprite and description; the warning effect shows only at power exactly
  // 100 for a row whose WarningEffect is 1. No row changes nothing.
  void AttachSkill(int32_t skillId, int32_t power);
  // "" below 2, else the count.
  void SetRepeatCount(int32_t count);
  // Leaves the rounds-left text as the template holds it.
  void SetRoundLeft(int32_t count);
  int32_t StateID() const;
  void SetStateID(int32_t id);
  bool EnableFade() const;
  // A new value re-evaluates the cross-fade; the stored value changes nothing.
  void SetEnableFade(bool value);
  // Starts the cross-fade when it may run; otherwise stops it and makes both texts (and their
  // shadows) opaque.
  void RecaculateFadeState();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnLateUpdate() override;

 private:
  int32_t m_stateId = 0;
  bool m_enableFade = false;
};

// Plays the take-effect flash ("EffectPanel/UI_ChuFa_01", 1.5 s) of every shown icon of `stateId`
// among `grid`'s children. Nothing for no grid.
void FlashStateIcons(engine::Transform* grid, int32_t stateId);

// The nodes of a hero card or giant bar that the entrance of a newly added state uses.
struct StateEntranceNodes {
  FightStateUI* flyTemplate = nullptr;  // the flying icon's template; none: no fly-in
  engine::SceneObject* after = nullptr;  // the copy goes right after it among its siblings
  engine::SceneObject* buffGlow = nullptr;
  engine::SceneObject* debuffGlow = nullptr;
  engine::SceneObject* owner = nullptr;  // holds the effect's stop timer
  engine::Vec3 effectAt;                 // world position of the state's effect
  std::optional<engine::Vec3> effectOffset;
};

// The entrance of the state of `stateId`'s row, on scaled time. Its `Effect`, when it has one,
// plays as a UI effect at effectAt and stops 1.3 s later. Then a copy of the template (same
// parent, right after `after`, shown) gets the row's icon, which starts 104 units below the
// centre for a buff (above for a debuff), moves to the centre and fades in over 0.2 s (the glow
// of its kind shows then), and from 1.0 s moves on 104 units the same way over 0.3 s while it
// fades out over 0.2 s. At the end (1.3 s) the glow is hidden, the copy destroyed, and `done` run.
// NoRow: the id has no states row and nothing plays; EffectOnly: there is no template, so only
// the effect plays. `done` runs only for Flying.
enum class StateEntrance { NoRow, EffectOnly, Flying };
StateEntrance PlayStateEntrance(const StateEntranceNodes& nodes, int32_t stateId, std::function<void()> done);

}  // namespace yarv::YarvGame::UI
