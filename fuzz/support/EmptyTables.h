// A Lua host whose tables load empty, signed with a key made for the run: for targets whose
// code reads tables that the input fills in place (or leaves empty). A table that loads stays
// loaded; one whose module is missing is tried again at every lookup, and each try leaves
// script garbage that turns libFuzzer's per-input leak check into a full heap scan.
#pragma once

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tools/luasign/LuaSign.h"

namespace yarv::fuzz {

namespace detail {

inline luasign::Key& EmptyTablesKey() {
  static luasign::Key key = luasign::GenerateKey(1024);
  if (!key) std::abort();
  return key;
}

inline void StartHost(XLuaBundleOpener opener) {
  XLuaManager::PUBLIC_KEY = luasign::PublicKeyBase64(EmptyTablesKey().get());
  XLuaManager::BundleOpener = std::move(opener);
  if (!XLuaManager::Instance()) std::abort();
}

// Every "luasettings_<table>" asset is an empty table and "LuaInit" an empty script.
class EveryTableEmpty final : public IXLuaScriptBundle {
 public:
  std::optional<std::string> FindTextAsset(std::string_view name) override { return Asset(name); }
  bool Contains(std::string_view assetName) const override { return Asset(WithoutBytesExtension(assetName)).has_value(); }
  std::optional<std::string> LoadTextAsset(std::string_view assetName) override {
    return Asset(WithoutBytesExtension(assetName));
  }

 private:
  static bool StartsIgnoringCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
  }
  static std::optional<std::string> Asset(std::string_view name) {
    static const std::string init = luasign::SignChunk(EmptyTablesKey().get(), "");
    static const std::string table = luasign::SignChunk(EmptyTablesKey().get(), "return {}");
    if (name.size() == 7 && StartsIgnoringCase(name, "luainit")) return init;
    if (name.size() > 12 && StartsIgnoringCase(name, "luasettings_")) return table;
    return std::nullopt;
  }
};

}  // namespace detail

// The named tables load empty; any other table's module is missing.
inline void StartEmptyTables(std::initializer_list<const char*> tables) {
  IXLuaScriptBundle::TextAssets scripts = {{"LuaInit", luasign::SignChunk(detail::EmptyTablesKey().get(), "")}};
  for (const char* t : tables)
    scripts.emplace_back(std::string("luasettings_") + t, luasign::SignChunk(detail::EmptyTablesKey().get(), "return {}"));
  detail::StartHost([scripts](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
    return std::make_unique<XLuaMemoryBundle>(scripts);
  });
}

// Every table loads empty.
inline void StartEveryTableEmpty() {
  detail::StartHost([](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
    return std::make_unique<detail::EveryTableEmpty>();
  });
}

}  // namespace yarv::fuzz
