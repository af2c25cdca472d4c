/*
 * Fills a state or skill icon from its table row and animates it on the fight HUD. The setters for
 * the stack count and the fade switch end in RecaculateFadeState, which decides whether the two
 * texts fade; OnLateUpdate only follows that decision frame by frame. The free functions work on
 * whole icons from outside: one flashes the icons that match an id, the other flies a temporary
 * copy of an icon in and out and then reports back.
 */
#include "hud/FightStateUI.h"

#include <cmath>
#include <string>
#include <utility>

#include "assets/CommonEffectManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/TweenCanvas.h"
#include "hud/HudRefs.h"
#include "tables/FightTables.h"
#include "tables/SkillTables.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(FightStateUI);

namespace {
// Sets the alpha of a text and of its shadow, keeping the colours.
void SetAlpha(engine::Text* text, float alpha) {
  if (!text) return;
  engine::Color c = text->color;
  c.a = alpha;
  text->SetColor(c);
  if (auto* shadow = text->Object()->GetComponent<engine::Shadow>()) shadow->effectColor.a = alpha;
}
}  // namespace

// For an id without a row, sprite, description, warning effect and the previous m_stateId all stay
// as they were.
void FightStateUI::Attach(int32_t stateId) {
  YARV_HOTFIX_VOID("FightStateUI.Attach", this, stateId);
  if (auto row = DataBase::states::Instance()->GetData(stateId)) {
    m_stateId = stateId;
    LoadImage(row->Icon);
    if (desc) desc->SetText(UIComponents::GetSkillDesc(row->ID));
    hud::Show(effect.get(), row->WarningEffect == 1);
  }
  // Clearing the count empties its text, so this call also ends a cross-fade left from the icon's
  // previous use and makes the texts opaque.
  SetRepeatCount(0);
  SetRoundLeft(0);
}

// m_stateId is not touched here, so StateID() does not identify a skill icon and FlashStateIcons
// cannot find it by skill id.
void FightStateUI::AttachSkill(int32_t skillId, int32_t power) {
  YARV_HOTFIX_VOID("FightStateUI.AttachSkill", this, skillId, power);
  auto row = DataBase::skills::Instance()->GetData(skillId);
  if (!row) return;
  LoadImage(row->Icon);
  if (desc) desc->SetText(UIComponents::GetSkillDesc(row->ID));
  hud::Show(effect.get(), power == 100 && row->WarningEffect == 1);
}

void FightStateUI::SetRepeatCount(int32_t count) {
  YARV_HOTFIX_VOID("FightStateUI.SetRepeatCount", this, count);
  if (!stateCount) return;
  stateCount->SetText(count < 2 ? std::string() : std::to_string(count));
  RecaculateFadeState();
}

void FightStateUI::SetRoundLeft(int32_t count) { YARV_HOTFIX_VOID("FightStateUI.SetRoundLeft", this, count); }

int32_t FightStateUI::StateID() const {
  YARV_HOTFIX("FightStateUI.StateID", this);
  return m_stateId;
}

void FightStateUI::SetStateID(int32_t id) {
  YARV_HOTFIX_VOID("FightStateUI.SetStateID", this, id);
  m_stateId = id;
}

bool FightStateUI::EnableFade() const {
  YARV_HOTFIX("FightStateUI.EnableFade", this);
  return m_enableFade;
}

void FightStateUI::SetEnableFade(bool value) {
  YARV_HOTFIX_VOID("FightStateUI.SetEnableFade", this, value);
  if (value == m_enableFade) return;
  m_enableFade = value;
  RecaculateFadeState();
}

// The texts are read only at this moment, so code that changes either text directly must call this
// again for the fade to start or stop.
void FightStateUI::RecaculateFadeState() {
  YARV_HOTFIX_VOID("FightStateUI.RecaculateFadeState", this);
  bInFade = m_enableFade && roundLeft && !roundLeft->text.empty() && stateCount && !stateCount->text.empty();
  if (bInFade) return;
  // The last faded frame may have left either text half transparent, so stopping has to restore
  // both.
  SetAlpha(roundLeft.get(), 1);
  SetAlpha(stateCount.get(), 1);
}

void FightStateUI::OnLateUpdate() {
  YARV_HOTFIX_VOID("FightStateUI.OnLateUpdate", this);
  if (!bInFade) return;
  // At 1.57 s the sine is about 1, so the rounds text is opaque and the count invisible; at 3.14 s
  // it is about 0 and the roles are swapped.
  const float a = static_cast<float>(std::sin(Object()->GetEngine().RealtimeSinceStartup()));
  SetAlpha(roundLeft.get(), a);
  SetAlpha(stateCount.get(), std::fabs(1 - a));
}

// The inherited icon is remapped here together with this class's own references, so that a copy
// changes its own nodes and not the template's.
void FightStateUI::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightStateUI.RemapReferences", this);
  hud::Remap(icon, map);
  hud::Remap(desc, map);
  hud::Remap(stateCount, map);
  hud::Remap(roundLeft, map);
  hud::Remap(effect, map);
}

void FlashStateIcons(engine::Transform* grid, int32_t stateId) {
  if (!grid) return;
  for (size_t i = 0; i < grid->ChildCount(); ++i) {
    engine::Transform* child = grid->Child(i);
    auto* s = child->Object()->GetComponent<FightStateUI>();
    if (!s || !child->Object()->ActiveSelf() || s->StateID() != stateId) continue;
    if (engine::Transform* fx = child->Find("EffectPanel/UI_ChuFa_01")) {
      fx->Object()->SetActive(true);
      engine::Ref<engine::SceneObject> ref(fx->Object());
      // The icon may be destroyed within the 1.5 s, so the callback holds a Ref and tests it
      // before hiding the flash.
      hud::After(fx->Object(), 1.5f, [ref] {
        if (ref) ref->SetActive(false);
      });
    }
  }
}

// Nothing captures `nodes` itself, only values and references taken from it, so the caller may
// pass a temporary.
StateEntrance PlayStateEntrance(const StateEntranceNodes& nodes, int32_t stateId, std::function<void()> done) {
  constexpr float kOffset = 104;
  constexpr float kEffectTime = 1.3f;
  auto* table = DataBase::states::Instance();
  const auto row = table ? table->GetData(stateId) : nullptr;
  if (!row) return StateEntrance::NoRow;
  if (!row->Effect.empty() && CommonEffect::CommonEffectManager::Inited()) {
    const int effectId = CommonEffect::CommonEffectManager::Instance()->PlayEffect(
        row->Effect, std::nullopt, nullptr, nodes.effectOffset, std::nullopt, nullptr, nodes.effectAt, true);
    // Only a positive id stands for a running effect that needs a stop timer. The timer keeps the
    // id and asks for the manager again, as it may no longer be initialised by then.
    if (effectId > 0)
      hud::After(nodes.owner, kEffectTime, [effectId] {
        if (CommonEffect::CommonEffectManager::Inited()) (void)CommonEffect::CommonEffectManager::Instance()->StopEffect(effectId);
      });
  }
  // The effect has been handled by now, and `done` is dropped on this path, so the caller must
  // carry on by itself.
  if (!nodes.flyTemplate) return StateEntrance::EffectOnly;
  const float sign = table->IsDeBuff(row->Type) ? -1.f : 1.f;
  engine::SceneObject* src = nodes.flyTemplate->Object();
  engine::SceneObject* copy = src->GetEngine().Instantiate(*src, src->GetTransform()->Parent());
  // The copy is created under the template's parent, so `after` must be a child of that same
  // parent for its index to fit: 3 puts the copy at 4.
  if (nodes.after) copy->GetTransform()->SetSiblingIndex(nodes.after->GetTransform()->GetSiblingIndex() + 1);
  copy->SetActive(true);
  auto* flying = copy->GetComponent<FightStateUI>();
  engine::Image* image = flying ? flying->icon.get() : nullptr;
  // Without an image the whole copy moves instead; it then does not fade, and the glow is never
  // shown because only the fade-in shows it.
  engine::Transform* it = image ? image->GetTransform() : copy->GetTransform();
  it->SetLocalPosition({0, -kOffset * sign, 0});
  if (flying) flying->LoadImage(row->Icon);
  engine::Ref<engine::SceneObject> glow(sign < 0 ? nodes.debuffGlow : nodes.buffGlow);

  auto seq = engine::TweenRunner::Of(copy->GetEngine()).MakeSequence();
  seq->Insert(0, engine::DOLocalMove(it, {0, 0, 0}, 0.2f));
  if (image) {
    // Alpha must be 0 before the tween starts, or the icon would appear at full strength and have
    // nothing to fade in.
    image->SetColor({image->color.r, image->color.g, image->color.b, 0});
    auto fadeIn = engine::DOFade(image, 1, 0.2f);
    fadeIn->OnComplete([glow] { hud::Show(glow.get(), true); });
    seq->Insert(0, fadeIn);
    seq->Insert(1.0f, engine::DOFade(image, 0, 0.2f));
  }
  // This is the last tween to end, at 1.0 + 0.3 = 1.3 s, so it sets the length of the sequence,
  // equal to kEffectTime. The fade-out is over at 1.2 s.
  seq->Insert(1.0f, engine::DOLocalMove(it, {0, kOffset * sign, 0}, 0.3f));
  engine::Ref<engine::SceneObject> copyRef(copy);
  seq->OnComplete([glow, copyRef, done = std::move(done)] {
    hud::Show(glow.get(), false);
    if (engine::SceneObject* gone = copyRef.get()) gone->GetEngine().Destroy(gone);
    if (done) done();
  });
  return StateEntrance::Flying;
}

}  // namespace yarv::YarvGame::UI
