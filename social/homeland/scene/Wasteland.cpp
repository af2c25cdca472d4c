/*
 * Keeps the data of one wasteland and announces it to its view. Init fills every field and then
 * sends the message; the accessors only read the fields back. After Init, SetPosition is the one
 * setter, and it changes the stored cell alone: no message goes out, so the view stays put until
 * it is moved itself.
 */
#include "social/homeland/scene/Wasteland.h"

#include <any>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/JavaBridge.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(Wasteland);

void Wasteland::Init(const std::string& wastelandName, const std::string& viewResourceName, int32_t position_x,
                     int32_t position_y, int32_t shape_x, int32_t shape_y) {
  YARV_HOTFIX_VOID("Wasteland.Init", this, wastelandName, viewResourceName, position_x, position_y, shape_x, shape_y);
  mViewObj = CachedGameObject();
  mWastelandName = wastelandName;
  mViewResourceName = viewResourceName;
  mPosition = Homeland::GridPosition(position_x, position_y);
  // The sizes are kept beside the shape because the view multiplies them by the cell size to build
  // its touch box.
  mShape_x = shape_x;
  mShape_y = shape_y;
  mShape = Homeland::GridPosition::CreateShaps(shape_x, shape_y);
  // Sent after the fields are set, since the view reads position, resource name and sizes from the
  // component. The value must hold exactly a Wasteland*: WastelandView casts to that type and
  // ignores anything else.
  if (engine::SceneObject* self = mViewObj.get()) engine::SendMessage(*self, "OnViewInit", std::any(this));
}

const std::string& Wasteland::WastelandName() const {
  YARV_HOTFIX_AS(const std::string&, "Wasteland.WastelandName", this);
  return mWastelandName;
}

const std::string& Wasteland::ViewResourceName() const {
  YARV_HOTFIX_AS(const std::string&, "Wasteland.ViewResourceName", this);
  return mViewResourceName;
}

Homeland::GridPosition Wasteland::Position() const {
  YARV_HOTFIX("Wasteland.Position", this);
  return mPosition;
}

void Wasteland::SetPosition(Homeland::GridPosition position) {
  YARV_HOTFIX_VOID("Wasteland.SetPosition", this, position);
  mPosition = position;
}

const std::vector<Homeland::GridPosition>& Wasteland::Shape() const {
  YARV_HOTFIX_AS(const std::vector<Homeland::GridPosition>&, "Wasteland.Shape", this);
  return mShape;
}

int32_t Wasteland::Shape_x() const {
  YARV_HOTFIX("Wasteland.Shape_x", this);
  return mShape_x;
}

int32_t Wasteland::Shape_y() const {
  YARV_HOTFIX("Wasteland.Shape_y", this);
  return mShape_y;
}

engine::SceneObject* Wasteland::ViewObj() const {
  YARV_HOTFIX("Wasteland.ViewObj", this);
  return mViewObj.get();
}

}  // namespace yarv
