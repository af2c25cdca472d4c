/*
 * Registers the pool's type; Initialize has only its hotfix hook and leaves Pool untouched.
 */
#include "ui/widgets/visuals/EffectPool.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(EffectPool);

void EffectPool::Initialize() { YARV_HOTFIX_VOID("EffectPool.Initialize", this); }

}  // namespace yarv
