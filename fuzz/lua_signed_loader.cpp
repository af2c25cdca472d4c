// Arbitrary signed-script files through the host's signature-checking loader and `require`,
// and arbitrary key texts through the public-key import. The first byte picks which. The
// loader's key is the public half of the test key (tests/data/lua/TEST_ONLY_public_key.txt).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/lua/Lua.h"
#include "engine/lua/LuaSignature.h"
#include "frame/XLuaSignature.h"

namespace {
constexpr const char* kTestPublicKey =
    "BgIAAACkAABSU0ExAAQAAAEAAQBd0DfmAWyAPoxA0Dppgs6k8s/MZOuczY/RYiYAFCbFIusbSCJj31S2aWlPhI4ZHPRlDaiVdqui"
    "eUbHAGgjvtdlSRcsPCUjDOAkJlUiO4uxJvnMr3vx6WWTHoUALbH79ZYW7+M5k0svASWvxjb775ogza4hRn49wrKBcjEX+CBk5w==";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 1) {
    std::string error, decoded;
    (void)engine::lua::SignatureVerifier::FromBase64Blob(rest, error);
    (void)engine::lua::SignatureVerifier::FromBlob(rest, error);
    (void)engine::lua::DecodeBase64(rest, decoded);
    return 0;
  }
  engine::lua::Env env;
  const std::string file(rest);
  env.AddLoader(yarv::XLuaSignatureLoader(kTestPublicKey, [&file](std::string& name) -> std::optional<std::string> {
    if (name != "fuzzed") return std::nullopt;
    return file;
  }));
  try {
    env.DoString<bool>("local ok = pcall(require, 'fuzzed') return ok", "fuzz");
  } catch (const engine::lua::Error&) {
  }
  return 0;
}
