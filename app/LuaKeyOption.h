#pragma once
// yarv_client --lua-public-key FILE: the key that scripts must be signed for, where the build lets
// the command line choose it (frame/XLuaPublicKey.h): a build without a key takes it; a build
// with a key of its own refuses it, unless it is a test build configured to allow the override.

#include <optional>
#include <string>
#include <string_view>

#include "frame/XLuaPublicKey.h"

namespace yarv {

// The option's help for the build: which of the two it is.
std::string LuaKeyOptionHelp(std::string_view buildKey = XLuaBuildPublicKey(),
                             bool overridable = XLuaBuildKeyOverridable());

// Applies the option: refuses it where the build has a key the command line may not replace,
// else reads the key (Base64 text, trailing white space dropped) from `keyFile` and makes it the
// host's (XLuaManager::UseCommandLineKey). Answers the status the client must exit with, 2, with
// a message naming the option on stderr, when the option is refused or the file gives no key
// (the host's key is then unchanged); nothing when the key is in use (a line on stdout says so).
[[nodiscard]] std::optional<int> ApplyLuaKeyOption(const std::string& keyFile,
                                                   std::string_view buildKey = XLuaBuildPublicKey(),
                                                   bool overridable = XLuaBuildKeyOverridable());

}  // namespace yarv
