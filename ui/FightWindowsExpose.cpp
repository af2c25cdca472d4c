// Script exposure of the dialogue and status windows of the fight. Enumerations travel as their
// numbers; sprites as the engine's sprite handles; the table line's ids as a list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/LuaValue.h"
#include "ui/ActorStatusUI.h"
#include "ui/DialogUI.h"

namespace yarv {
namespace {

// Scripts pass the type as a plain number and the cast does not check it. 1 joins the ordinary
// queue and 3 the splash queue; 2 names no enumerator, so the panel drops that line but still
// activates its object.
void SetDialogInfo(DialogUI& ui, int32_t type, std::shared_ptr<engine::Sprite> head, const std::string& text,
                   float duration, const std::string& voice, std::shared_ptr<engine::Sprite> mask, bool special) {
  ui.SetDialogInfo(static_cast<DialogUI::DialogType>(type), std::move(head), text, duration, voice, std::move(mask),
                   special);
}

// Adapts a script's list to the Values the panel's handler takes. The vector belongs to the caller
// and stays alive until the handler returns.
void OnAttackEvent(DialogUI& ui, const std::vector<Value>& args) { ui.OnAttackEvent(Values(args)); }

// The quoted names are what scripts look up. Renaming a C++ member does not change them, and
// changing a string breaks the scripts that use it.
const engine::lua::Registration kFightWindowsExposed([] {
  // The constants carry the enumerators' own numbers, 1, 3 and 4, so a script can hand them
  // straight to SetDialogInfo, whose wrapper casts them back.
  auto types = yarv::lua::Class<DialogUI::DialogType>("DialogUI.DialogType");
  types.Constant("DialogOne", static_cast<int64_t>(DialogUI::DialogType::DialogOne));
  types.Constant("SplashDialog", static_cast<int64_t>(DialogUI::DialogType::SplashDialog));
  types.Constant("CutSceneDialog", static_cast<int64_t>(DialogUI::DialogType::CutSceneDialog));
  // SetDialogInfo and OnAttackEvent bind the free functions above, with the panel as first
  // parameter; the other methods bind the members directly. SetCutSceneMode counts its calls, so a
  // script must pair them: after two calls with true, one false leaves the mode on and the second
  // ends it.
  yarv::lua::Class<DialogUI>("DialogUI")
      .Method<&SetDialogInfo>("SetDialogInfo")
      .Method<&DialogUI::ShowDialogWithDataBase>("ShowDialogWithDataBase")
      .Method<&DialogUI::TryTweenDialog>("TryTweenDialog")
      .Method<&DialogUI::HideSplashPanel>("HideSplashPanel")
      .Method<&OnAttackEvent>("OnAttackEvent")
      .Method<&DialogUI::ShowSkillEffect>("ShowSkillEffect")
      .Method<&DialogUI::OnCastSkill>("OnCastSkill")
      .Method<&DialogUI::SetCutSceneMode>("SetCutSceneMode")
      .Method<&DialogUI::SetCutSceneDialogInfo>("SetCutSceneDialogInfo")
      .Field<&DialogUI::dialogOne>("dialogOne")
      .Field<&DialogUI::dialogTwo>("dialogTwo")
      .Field<&DialogUI::splashDialog>("splashDialog")
      .Field<&DialogUI::splashDialog2>("splashDialog2")
      .Field<&DialogUI::narrationDialog>("narrationDialog")
      .Field<&DialogUI::splashEffectDialog>("splashEffectDialog")
      .Field<&DialogUI::skillCardId>("skillCardId")
      .Field<&DialogUI::skillId>("skillId");
  // Scripts can sample the curve but get no access to the curve field itself.
  yarv::lua::Class<CurveData>("CurveData").Method<&CurveData::GetValue>("GetValue");
  yarv::lua::Class<ActorStatusUI::ShowStructure>("ActorStatusUI.ShowStructure")
      .Field<&ActorStatusUI::ShowStructure::ID>("ID")
      .Field<&ActorStatusUI::ShowStructure::rectTrans>("rectTrans")
      .Field<&ActorStatusUI::ShowStructure::title>("title")
      .Field<&ActorStatusUI::ShowStructure::dese>("dese")
      .Field<&ActorStatusUI::ShowStructure::icon>("icon");
  // Both the request counter and IncreaseRequest are exposed, so renaming or retyping
  // m_requestCount touches the script interface too.
  yarv::lua::Class<ActorStatusUI>("ActorStatusUI")
      .Method<&ActorStatusUI::SetStatusShow>("SetStatusShow")
      .Method<&ActorStatusUI::SetSkillShow>("SetSkillShow")
      .Method<&ActorStatusUI::CloseTag>("CloseTag")
      .Method<&ActorStatusUI::IncreaseRequest>("IncreaseRequest")
      .Method<&ActorStatusUI::ComponentTween>("ComponentTween")
      .Field<&ActorStatusUI::statusRoot>("statusRoot")
      .Field<&ActorStatusUI::statusTemplate>("statusTemplate")
      .Field<&ActorStatusUI::skillRoot>("skillRoot")
      .Field<&ActorStatusUI::skillTemplate>("skillTemplate")
      .Field<&ActorStatusUI::m_requestCount>("m_requestCount");
});

}  // namespace
}  // namespace yarv
