// A Lua host whose named tables load empty, signed with a key made for the run: for targets
// whose code reads tables that the input fills in place (or leaves empty).
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tools/luasign/LuaSign.h"

namespace yarv::fuzz {

inline void StartEmptyTables(std::initializer_list<const char*> tables) {
  static luasign::Key key = luasign::GenerateKey(1024);
  if (!key) std::abort();
  IXLuaScriptBundle::TextAssets scripts = {{"LuaInit", luasign::SignChunk(key.get(), "")}};
  for (const char* t : tables)
    scripts.emplace_back(std::string("luasettings_") + t, luasign::SignChunk(key.get(), "return {}"));
  XLuaManager::PUBLIC_KEY = luasign::PublicKeyBase64(key.get());
  XLuaManager::BundleOpener = [scripts](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
    return std::make_unique<XLuaMemoryBundle>(scripts);
  };
  if (!XLuaManager::Instance()) std::abort();
}

}  // namespace yarv::fuzz
