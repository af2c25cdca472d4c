#include "runner/ParkourUI.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/SceneObject.h"
#include "states/modes/DungeonStateSlots.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ParkourUI);

namespace {

[[maybe_unused]] const bool kSlotFilled = [] {
  DungeonStateSlots::Get().ClearParkourUI = [](UIBase* ui) {
    if (auto* panel = dynamic_cast<ParkourUI*>(ui)) panel->ClearData();
  };
  return true;
}();

engine::Text* TextAt(engine::Transform* root, std::string_view name) {
  engine::Transform* t = root ? root->Find(name) : nullptr;
  return t ? t->Object()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void ParkourUI::OnStart() {
  YARV_HOTFIX_VOID("ParkourUI.OnStart", this);
  UIBase::OnStart();
  BindTexts();
}

void ParkourUI::BindTexts() {
  YARV_HOTFIX_VOID("ParkourUI.BindTexts", this);
  if (m_textsBound) return;
  m_textsBound = true;
  engine::Transform* t = GetTransform();
  attackText = TextAt(t, "attackText");
  defenseText = TextAt(t, "defenseText");
  goldText = TextAt(t, "goldText");
  perfectText = TextAt(t, "perfectText");
  greatText = TextAt(t, "greatText");
  goodText = TextAt(t, "goodText");
  badText = TextAt(t, "badText");
}

void ParkourUI::ClearData() {
  YARV_HOTFIX_VOID("ParkourUI.ClearData", this);
  BindTexts();
  attack = defense = gold = 0;
  perfect = great = good = bad = 0;
  for (engine::Text* text : {badText.get(), greatText.get(), goodText.get(), perfectText.get()})
    if (text) text->SetText("0");
}

}  // namespace yarv
