/*
 * Polls the fight panel and prints only differences: each frame the current values are compared
 * with those remembered from the last print. The caller must call the frame step repeatedly, since
 * nothing here subscribes to an event. While no panel is open a frame prints nothing and leaves
 * the remembered values as they are, so a reopened panel is compared with what was last printed.
 */
#pragma once
// Prints what the open fight panel ("FightUI") shows as it changes, for the sample runs.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "hud/FightStateUI.h"
#include "hud/FightUI.h"
#include "ui/UIManager.h"

namespace yarv {

// What the fight panel shows, printed as it changes: the fight step, the morale text, each new
// damage number and the number of state icons shown.
class HudWatch {
 public:
  explicit HudWatch(std::function<void(const std::string&)> print) : m_print(std::move(print)) {}

  // The open fight panel, or null.
  static YarvGame::UI::FightUI* Panel() {
    if (!YarvGame::UIManager::Inited()) return nullptr;
    auto* ui = YarvGame::UIManager::Instance();
    if (!ui->IsWinOpen(std::string(::yarv::FightUI::kTypeName))) return nullptr;
    return ui->Get<YarvGame::UI::FightUI>(std::string(::yarv::FightUI::kTypeName), false);
  }

  // Every pointer is looked up afresh in each call, so no panel or widget has to outlive the
  // frame.
  void Frame(engine::Engine& engine) {
    YarvGame::UI::FightUI* p = Panel();
    if (!p) return;
    if (::yarv::FightUI::currentState != m_state) {
      m_state = ::yarv::FightUI::currentState;
      m_print("  hud: step " + std::to_string(m_state));
    }
    if (p->executeButton)
      if (engine::Transform* t = p->executeButton->Find("image/Text"))
        if (auto* text = t->Object()->GetComponent<engine::Text>(); text && text->text != m_morale) {
          m_morale = text->text;
          m_print("  hud: morale " + m_morale);
        }
    for (engine::Text* tmpl : {p->damageTextTemplate.get(), p->criticaTextlTemplate.get(), p->m_parryTextlTemplate.get()}) {
      if (!tmpl) continue;
      // The plain damage template is itself the node whose siblings are scanned; the other two are
      // texts inside such a node, so the scan starts one level higher.
      const bool nested = tmpl != p->damageTextTemplate.get();
      engine::Transform* source = nested ? tmpl->GetTransform()->Parent() : tmpl->GetTransform();
      engine::Transform* parent = source ? source->Parent() : nullptr;
      if (!parent) continue;
      for (size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* c = parent->Child(i);
        // The name test is a prefix match: with a source named "Hit", a sibling "Hit(Clone)"
        // passes and "BigHit" does not.
        if (c == source || !c->Object()->ActiveSelf() || c->Object()->Name().rfind(source->Object()->Name(), 0) != 0) continue;
        // The insert succeeds once per instance id, so a number prints with the text of the frame
        // that first sees it; later changes to that text print nothing.
        if (!m_seen.insert(c->Object()->InstanceId()).second) continue;
        engine::Transform* textNode = nested ? c->Find(tmpl->Object()->Name()) : c;
        if (auto* text = textNode ? textNode->Object()->GetComponent<engine::Text>() : nullptr)
          m_print("  hud: damage " + text->text + (nested ? " (" + tmpl->Object()->Name() + ")" : std::string()));
      }
    }
    size_t icons = 0;
    for (YarvGame::UI::FightStateUI* icon : engine.FindObjectsOfType<YarvGame::UI::FightStateUI>(false))
      if (icon && icon->Object()->ActiveInHierarchy()) ++icons;
    if (icons != m_icons) {
      m_icons = icons;
      m_print("  hud: state icons " + std::to_string(icons));
    }
  }

 private:
  std::function<void(const std::string&)> m_print;
  // With -1 here, a first step of 0 already counts as a change and is printed.
  int32_t m_state = -1;
  std::string m_morale;
  std::set<int64_t> m_seen;
  size_t m_icons = 0;
};

}  // namespace yarv
