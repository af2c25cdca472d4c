#pragma once
// The drag-rotation widget on a raw image: turns a bound model about its vertical axis under
// the finger, or spins it by itself, without the drag counting as a click.

#include <string_view>

#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace yarv {

// While following drags (auto_ off), the object's click listener is off from the first drag
// event that moves the pointer until 0.01 s of scaled time after the pointer is lifted.
class NewRotateModel : public GameMonoBehaviour,
                       public engine::IDragHandler,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IPointerClickHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "NewRotateModel";

  float speed = -0.5f;  // degrees per unit of horizontal movement; per frame when spinning
  bool auto_ = false;   // "auto" for scripts and templates: spin by itself and ignore drags

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("auto", &NewRotateModel::auto_)); }

  // Binds the model and turns it half a turn about its vertical axis.
  void Init(engine::Transform* model);
  engine::Transform* Model() const { return m_model.get(); }
  // After `wait` seconds of scaled time, re-enables the object's click listener when it has one.
  void Retire(float wait);

  void OnDrag(const engine::PointerEventData& data) override;
  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  void OnPointerClick(const engine::PointerEventData& data) override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

 protected:
  void OnUpdate() override;

 private:
  void Turn(float degrees);
  engine::Routine RetireAfter(float wait);
  engine::Ref<engine::Transform> m_model;
  engine::Routine m_retire;
};

}  // namespace yarv
