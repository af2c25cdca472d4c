#pragma once
// The heads-up panel of a scripted runner stretch ("ParkourUI"): the counts of the quick-time
// grades and the totals of the items picked up in the stretch, each shown in a text of the
// panel's template (children "badText", "greatText", "goodText", "perfectText", "attackText",
// "defenseText", "goldText"; bound on first use, since a panel's children get their components
// after the panel's own; a missing one is skipped).

#include <cstdint>
#include <string_view>

#include "engine/Object.h"
#include "engine/Widgets.h"
#include "ui/framework/UIBase.h"

namespace yarv {

class ParkourUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "ParkourUI";

  engine::Ref<engine::Text> attackText, defenseText, goldText;
  int32_t attack = 0, defense = 0, gold = 0;
  int32_t perfect = 0, great = 0, good = 0, bad = 0;
  engine::Ref<engine::Text> perfectText, greatText, goodText, badText;

  // The seven counters to 0; "0" shown in the four grade texts (the three totals keep what
  // they show).
  void ClearData();

 protected:
  void OnStart() override;

 private:
  void BindTexts();
  bool m_textsBound = false;
};

}  // namespace yarv
