#pragma once
// The heads-up panel of a scripted runner stretch ("ParkourUI"): the counts of the quick-time
// grades and the totals of the items picked up in the stretch, each shown in a text of the
// panel's template. The template sets the seven texts and the three hidden effect templates; a
// text it leaves unset is the child of the field's name ("badText", ..., "goldText"), bound on
// first use since a panel's children get their components after the panel's own; a missing one
// is skipped.
//
// While open, the panel counts each grade of NotifyParkourQTE and, for each item of
// NotifyUIParkourEatItemEvent (kind 0 gold, 1 sword, 2 badge; amount; the item's transform),
// adds the amount and flies a copy of the kind's effect from the item's screen point to the
// kind's text over 1.2 s of real time, then shows the total ("15%" for 1500 attack or defence,
// "1,234" gold) and removes the copy.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "ui/framework/UIBase.h"

namespace yarv {

class ParkourUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "ParkourUI";
  static constexpr float kFlightSeconds = 1.2f;

  engine::Ref<engine::Text> attackText, defenseText, goldText;
  engine::Ref<engine::SceneObject> attackeEffect, defenseEffect, goldEffect;
  int32_t attack = 0, defense = 0, gold = 0;
  int32_t perfect = 0, great = 0, good = 0, bad = 0;
  engine::Ref<engine::Text> perfectText, greatText, goodText, badText;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("attackText", &ParkourUI::attackText),
                           engine::TemplateField("defenseText", &ParkourUI::defenseText),
                           engine::TemplateField("goldText", &ParkourUI::goldText),
                           engine::TemplateField("attackeEffect", &ParkourUI::attackeEffect),
                           engine::TemplateField("defenseEffect", &ParkourUI::defenseEffect),
                           engine::TemplateField("goldEffect", &ParkourUI::goldEffect),
                           engine::TemplateField("perfectText", &ParkourUI::perfectText),
                           engine::TemplateField("greatText", &ParkourUI::greatText),
                           engine::TemplateField("goodText", &ParkourUI::goodText),
                           engine::TemplateField("badText", &ParkourUI::badText));
  }

  // Hides the three effect templates, opens the panel without arguments and listens to the
  // grades and the picked items.
  void OpenWindow(Values args) override;
  void CloseWindow() override;
  // The seven counters to 0; "0" shown in the four grade texts (the three totals keep what
  // they show).
  void ClearData();
  void OnNotifyParkour2DQTEResult(Values values);
  void OnUIParkourEatItem(Values values);
  // A copy's texts and effects are the copy's own.
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnStart() override;

 private:
  void BindTexts();
  bool m_textsBound = false;
};

}  // namespace yarv
