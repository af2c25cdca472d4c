#include "assets/DefaultSoundRegister.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(DefaultSoundRegister);

void DefaultSoundRegister::Initialize() { YARV_HOTFIX_VOID("DefaultSoundRegister.Initialize", this); }


}  // namespace yarv
