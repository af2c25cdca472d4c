/*
 * Fixes both settings when this source is compiled, so changing a macro means rebuilding it.
 */
#include "frame/XLuaPublicKey.h"

#ifndef YARV_LUA_PUBLIC_KEY
#define YARV_LUA_PUBLIC_KEY ""
#endif

namespace yarv {

std::string_view XLuaBuildPublicKey() { return YARV_LUA_PUBLIC_KEY; }

bool XLuaBuildKeyOverridable() {
#ifdef YARV_LUA_KEY_OVERRIDE
  return true;
#else
  return false;
#endif
}

}  // namespace yarv
