#pragma once
// The drag-rotation widget on a raw image: turns a bound model about its vertical axis.

#include <string_view>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/GameModule.h"

namespace yarv {

class NewRotateModel : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "NewRotateModel";

  // Binds the model and turns it half a turn about its vertical axis.
  void Init(engine::Transform* model);
  engine::Transform* Model() const { return m_model.get(); }

 private:
  engine::Ref<engine::Transform> m_model;
};

}  // namespace yarv
