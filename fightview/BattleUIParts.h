/*
 * Small lookups for the QTE code that give a fallback value when a manager, slot or object is
 * missing.
 */
#pragma once
// What the QTE layer's two sources (BattleUI.cpp, BattleUITrigger.cpp) share.

#include "assets/CommonEffectManager.h"
#include "engine/Engine.h"
#include "fight/BattleManager.h"
#include "ui/UIManager.h"

namespace yarv::battle_ui {

inline engine::Ref<engine::Camera> UICamera() {
  return YarvGame::UIManager::Inited() ? YarvGame::UIManager::Instance()->uiCamera : engine::Ref<engine::Camera>();
}

inline bool TeamBattle() { return BattleManager::Inited() && BattleManager::Instance()->BattleStartState; }

// With no scale function installed the factor is 1, so unscaled time passes through unchanged.
inline float BaseTimeScale() {
  auto& slot = CommonEffect::ParticleEffectController::gameBaseTimeScale;
  return slot ? slot() : 1.0f;
}

// Adds a controller when the object has none; a null object gives null.
inline CommonEffect::ParticleEffectController* ControllerOn(engine::SceneObject* obj) {
  if (!obj) return nullptr;
  auto* c = obj->GetComponent<CommonEffect::ParticleEffectController>();
  return c ? c : obj->AddComponent<CommonEffect::ParticleEffectController>();
}

}  // namespace yarv::battle_ui
