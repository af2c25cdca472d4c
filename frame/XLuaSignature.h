#pragma once
// The signature check of the Lua host. A signed script is a 128-byte signature (RSA PKCS #1 v1.5
// over the SHA-1 digest of the rest, made with the private half of the host's key) followed by
// the chunk. The checking loader wraps an inner loader: it gives the chunk of a script whose
// signature verifies and raises an error for any other script the inner loader gives (too short,
// a bad signature, or no usable key: without a key nothing loads).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/Lua.h"
#include "engine/lua/LuaSignature.h"

namespace yarv {

class XLuaSignatureLoader {
 public:
  static constexpr size_t kSignatureSize = 128;

  // The key is decoded and imported here, once for all loaders built for the same key text.
  XLuaSignatureLoader(std::string_view publicKey, engine::lua::Loader inner);

  // The verified chunk, or nothing when the inner loader has no such script. Throws
  // engine::lua::Error: "<name> length less than 128!", "<name> has invalid signature!", or
  // "<name> can not be verified: <why the key is unusable>".
  std::optional<std::string> operator()(std::string& name) const;

  bool HasKey() const { return m_verifier != nullptr; }
  // Signatures checked so far; bytes that passed lately under the same key pass again unchecked
  // (for diagnostics and tests).
  static size_t Checks();
  const std::string& KeyError() const { return m_keyError; }

 private:
  std::shared_ptr<const engine::lua::SignatureVerifier> m_verifier;
  std::string m_keyError;
  engine::lua::Loader m_inner;
};

// The loader of dofile and loadfile: the verified chunk of a signed file of at most
// kMaxScriptFileBytes that lies, links resolved, inside one of `roots` (a relative name is taken
// below the first root). Every refusal (outside the roots, missing, too large, unsigned, no
// usable key) throws engine::lua::Error "cannot load <name>: not a signed script of the client",
// so that a script learns nothing of files it may not load.
inline constexpr size_t kMaxScriptFileBytes = size_t{32} << 20;
engine::lua::Loader XLuaSignedFileLoader(std::string_view publicKey, std::vector<std::string> roots);

}  // namespace yarv
