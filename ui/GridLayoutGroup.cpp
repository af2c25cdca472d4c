#include "ui/GridLayoutGroup.h"

#include "core/TypeRegistry.h"
#include "engine/TemplateFields.h"

namespace yarv {

YARV_REGISTER_TYPE(GridLayoutGroup);

namespace {
// Templates name the client's grid by its own type, with the engine grid's fields.
[[maybe_unused]] const bool kGridLayoutGroupFields = [] {
  engine::RegisterTemplateFields<GridLayoutGroup>(TypeRegistry::FullNameOf<GridLayoutGroup>(), "engine.GridLayoutGroup");
  return true;
}();
}  // namespace

}  // namespace yarv
