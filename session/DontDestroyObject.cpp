/*
 * On creation the component hands its own scene object to the current engine, which must exist by
 * then.
 */
#include "session/DontDestroyObject.h"

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(DontDestroyObject);

void DontDestroyObject::OnCreate() {
  YARV_HOTFIX_VOID("DontDestroyObject.OnCreate", this);
  engine::Engine::Current().KeepAcrossScenes(Object());
}

}  // namespace yarv::YarvGame
