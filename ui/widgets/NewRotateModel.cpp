/*
 * Init stores the model, null included, and overwrites its local rotation with 180 degrees about
 * y.
 */
#include "ui/widgets/NewRotateModel.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(NewRotateModel);

void NewRotateModel::Init(engine::Transform* model) {
  YARV_HOTFIX_VOID("NewRotateModel.Init", this, model);
  m_model = model;
  if (model) model->SetLocalRotation(engine::Quat::Euler({0, 180, 0}));
}

}  // namespace yarv
