#pragma once
// Small pieces shown over a fight: the combo counter, the body-part break notice (on the window
// "FightNotifyUI"), a self-removing effect, the skip button of the first dungeon's opening stage
// (window "SkipZeroStage") and the body-part toggles of the click panel over a giant. Nothing in
// the HUD itself calls the counter, the notice, the toggles' Init or makes the effect: panel
// scripts and the timeline do.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "fight/FightTypes.h"
#include "frame/GameModule.h"
#include "ui/framework/UIBase.h"

namespace yarv::YarvGame::UI {

class FightCombo : public engine::Cloneable<FightCombo, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightCombo";
  engine::Ref<engine::Text> textCombo;
  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("textCombo", &FightCombo::textCombo)); }
  // Below 1 hides the counter's node; otherwise shows it with the count.
  void SetCombo(int32_t combo);
  void RemapReferences(const engine::CloneMap& map) override;
};

class FightNotifyUI : public engine::Cloneable<FightNotifyUI, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightNotifyUI";
  static constexpr float kBreakShowTime = 3;
  static constexpr float kBreakEntryTime = 0.5f;
  static constexpr std::string_view kBreakText = "Break Body";

  // Indexed by body part (HeadAndNeck 0 .. RightLeg 4).
  std::vector<engine::Ref<engine::Image>> bodyPartys;
  std::vector<std::shared_ptr<engine::Sprite>> mPartSprite;
  std::vector<engine::Ref<engine::Text>> mPartName;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("bodyPartys", &FightNotifyUI::bodyPartys),
                           engine::TemplateField("mPartSprite", &FightNotifyUI::mPartSprite),
                           engine::TemplateField("mPartName", &FightNotifyUI::mPartName));
  }

  // A skill tag "<part name>" / "Break Body" on the actor-status window for 3 s of scaled time,
  // holding one request on it meanwhile; nothing for the head and neck.
  void NotifyBreak(GorunBody bodyPart, engine::Vec3 targetPos);
  // The list entries of a body part; null outside the lists.
  engine::Image* GetBodyPartImage(GorunBody bodyPart);
  std::shared_ptr<engine::Sprite> GetBodyPartSprite(GorunBody bodyPart);
  engine::Text* GetBodyPartName(GorunBody bodyPart);
  void RemapReferences(const engine::CloneMap& map) override;
};

class MoraleFlyEffect : public engine::Cloneable<MoraleFlyEffect, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.MoraleFlyEffect";
  static constexpr int32_t kLifeFrames = 1001;
  engine::Ref<engine::RectTransform> combo, morale;
  int32_t i = 0;
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("combo", &MoraleFlyEffect::combo),
                           engine::TemplateField("morale", &MoraleFlyEffect::morale));
  }
  // Does nothing (a hook).
  void Creat(engine::Transform* _combo, engine::Transform* _morale);

 protected:
  void OnStart() override;
  // In the frame the counter reaches 1001 the effect destroys its node.
  void OnUpdate() override;
};

class SkipZeroStage : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "SkipZeroStage";
  static constexpr std::string_view kWindowName = "SkipZeroStage";
  engine::Ref<engine::Transform> mSkip;
  bool isReg = false;

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void ShowSkipBut(Values param);
  void Skip(engine::SceneObject* obj, Value param);

 protected:
  void OnCreate() override;
};

class FightClickPanel : public engine::Cloneable<FightClickPanel, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightClickPanel";
  static constexpr int32_t kToggles = 5;
  engine::Ref<engine::Transform> toggleGroup;
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("toggleGroup", &FightClickPanel::toggleGroup));
  }
  void Init();
  // The toggle's "Background" flashes off and back on (on) or on and back off (off).
  void onSelect(engine::Transform* obj, Value param);
  void onUnselect(engine::Transform* obj, Value param);
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv::YarvGame::UI
