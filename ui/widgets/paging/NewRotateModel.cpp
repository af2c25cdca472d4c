/*
 * Turns a bound model about its vertical axis, either from horizontal pointer movement or by a
 * fixed amount each frame, with auto_ choosing between the two. Both ways go through Turn, which
 * does nothing without a model. A drag may switch the click listener off, and OnPointerUp
 * schedules the routine that switches it on again.
 */
#include "ui/widgets/paging/NewRotateModel.h"

#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "ui/framework/ClickListener.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(NewRotateModel);

void NewRotateModel::Init(engine::Transform* model) {
  YARV_HOTFIX_VOID("NewRotateModel.Init", this, model);
  m_model = model;
  // The rotation is set, not added to, so any earlier tilt or turn of the model is lost.
  if (model) model->SetLocalRotation(engine::Quat::Euler({0, 180, 0}));
}

void NewRotateModel::Retire(float wait) {
  YARV_HOTFIX_VOID("NewRotateModel.Retire", this, wait);
  engine::RoutineScheduler& routines = Object()->GetEngine().Routines();
  // A wait still pending is cancelled, so the delay counts from the latest call.
  if (m_retire) routines.Stop(m_retire);
  m_retire = routines.Start(this, RetireAfter(wait));
}

engine::Routine NewRotateModel::RetireAfter(float wait) {
  co_yield engine::WaitForSeconds{wait};
  // The listener is looked up after the wait, so one added or removed meanwhile is handled
  // correctly.
  if (auto* click = Object()->GetComponent<ClickListener>()) click->SetEnabled(true);
}

void NewRotateModel::Turn(float degrees) {
  YARV_HOTFIX_VOID("NewRotateModel.Turn", this, degrees);
  engine::Transform* model = m_model.get();
  if (!model) return;
  engine::Vec3 euler = model->LocalRotation().EulerAngles();
  euler.y += degrees;
  model->SetLocalRotation(engine::Quat::Euler(euler));
}

void NewRotateModel::OnUpdate() {
  YARV_HOTFIX_VOID("NewRotateModel.Update", this);
  // The step is per frame and not scaled by time: -0.5 at 60 frames a second makes -30 degrees a
  // second.
  if (auto_ && m_model) Turn(speed);
}

void NewRotateModel::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewRotateModel.OnDrag", this, &data);
  if (auto_) return;
  const auto squared = [](engine::Vec2 v) { return v.x * v.x + v.y * v.y; };
  if (std::fabs(squared(data.position) - squared(data.pressPosition)) > 1)
    if (auto* click = Object()->GetComponent<ClickListener>()) click->SetEnabled(false);
  // At the default speed, a movement of 40 to the right turns the model by 40 x -0.5 = -20
  // degrees.
  Turn(data.delta.x * speed);
}

void NewRotateModel::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewRotateModel.OnBeginDrag", this, &data);
}

void NewRotateModel::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewRotateModel.OnEndDrag", this, &data);
}

void NewRotateModel::OnPointerClick(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewRotateModel.OnPointerClick", this, &data);
}

void NewRotateModel::OnPointerDown(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewRotateModel.OnPointerDown", this, &data);
}

void NewRotateModel::OnPointerUp(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewRotateModel.OnPointerUp", this, &data);
  // The short wait keeps the listener off while the release itself is being handled. This runs at
  // every lift, with or without a drag.
  Retire(0.01f);
}

}  // namespace yarv
