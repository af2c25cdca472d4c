#include "assets/DefaultSoundRegister.h"

#include "frame/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(DefaultSoundRegister);

void DefaultSoundRegister::Initialize() { YARV_HOTFIX_VOID("DefaultSoundRegister.Initialize", this); }


}  // namespace yarv
