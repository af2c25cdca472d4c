#include "engine/UI.h"

#include "engine/SceneObject.h"

namespace engine {

RectTransform* RectTransform::Of(const SceneObject* obj) { return obj ? obj->GetComponent<RectTransform>() : nullptr; }

}  // namespace engine
