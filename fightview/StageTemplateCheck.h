#pragma once
// The check a stage template passes before it is built for a play (engine::ValidateTemplate):
// every field of every component and every reference among them. A refused template is logged
// with its name and its first bad field, and nothing is built from it. The answer is kept for
// each template object, so a pooled template is checked once however often it plays.

#include "engine/ObjectTemplate.h"

namespace yarv {

// Whether the template may be built; false after a logged error.
[[nodiscard]] bool StageTemplateAccepted(const engine::ObjectTemplate& stageTemplate);

}  // namespace yarv
