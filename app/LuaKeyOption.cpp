/*
 * Chooses the help text and applies the key option from the same two facts: whether the build has
 * a key and whether it may be replaced. Applying goes from the build check to reading the file to
 * handing the key to the script host, and each failure returns 2 with a message on stderr.
 */
#include "app/LuaKeyOption.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "frame/XLuaManager.h"

namespace yarv {

std::string LuaKeyOptionHelp(std::string_view buildKey, bool overridable) {
  if (buildKey.empty())
    return "the scripts' public key (Base64 key blob); this build has no key of its own, so without it no "
           "script loads";
  if (overridable) return "the scripts' public key (Base64 key blob), in place of this test build's own key";
  return "refused (exit 2): this build has a script key of its own, which the command line cannot replace";
}

std::optional<int> ApplyLuaKeyOption(const std::string& keyFile, std::string_view buildKey, bool overridable) {
  // Tested before the file is opened, so a refused option gives this message even when the path is
  // bad.
  if (!buildKey.empty() && !overridable) {
    std::fprintf(stderr,
                 "--lua-public-key: this build has a script key of its own and takes no other (only a test build "
                 "configured with -DYARV_LUA_KEY_OVERRIDE=ON does)\n");
    return 2;
  }
  std::ifstream f(keyFile);
  std::stringstream text;
  text << f.rdbuf();
  // Only the end is trimmed: "QUJD \r\n" becomes "QUJD", while a leading blank or an inner line
  // break stays in the key.
  std::string key = text.str();
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) key.pop_back();
  // A file that did not open leaves the stream failed; one that is empty or holds only blanks is
  // caught by the second test.
  if (!f || key.empty()) {
    std::fprintf(stderr, "--lua-public-key: cannot read a public key from %s\n", keyFile.c_str());
    return 2;
  }
  switch (XLuaManager::UseCommandLineKey(key, buildKey, overridable)) {
    case XLuaManager::CommandLineKey::Applied:
      std::printf("scripts: signatures checked with the public key of %s\n", keyFile.c_str());
      return std::nullopt;
    case XLuaManager::CommandLineKey::Replaced:
      std::printf("scripts: signatures checked with the public key of %s, in place of the build's\n", keyFile.c_str());
      return std::nullopt;
    // Leaves the switch for the shared message and status 2 below.
    case XLuaManager::CommandLineKey::Refused:
      break;
  }
  std::fprintf(stderr, "--lua-public-key: refused by this build\n");
  return 2;
}

}  // namespace yarv
