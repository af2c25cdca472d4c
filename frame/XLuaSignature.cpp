#include "frame/XLuaSignature.h"

namespace yarv {

namespace {

// The last key imported: the host builds a checking loader or two per start-up, all for one
// key, and importing a key costs as much as checking a few dozen scripts. A verifier is never
// changed once made, so loaders share it.
struct ImportedKey {
  std::string text;
  std::shared_ptr<const engine::lua::SignatureVerifier> verifier;
  std::string error;
  bool valid = false;
};

const ImportedKey& Import(std::string_view publicKey) {
  static ImportedKey last;
  if (last.valid && last.text == publicKey) return last;
  ImportedKey fresh;
  fresh.text = std::string(publicKey);
  auto verifier = engine::lua::SignatureVerifier::FromBase64Blob(publicKey, fresh.error);
  if (verifier && verifier->SignatureSize() != XLuaSignatureLoader::kSignatureSize) {
    fresh.error = "the public key is not an RSA key of 1024 bits";
    verifier.reset();
  }
  fresh.verifier = std::move(verifier);
  fresh.valid = true;
  last = std::move(fresh);
  return last;
}

}  // namespace

XLuaSignatureLoader::XLuaSignatureLoader(std::string_view publicKey, engine::lua::Loader inner)
    : m_inner(std::move(inner)) {
  const ImportedKey& key = Import(publicKey);
  m_verifier = key.verifier;
  m_keyError = key.error;
}

std::optional<std::string> XLuaSignatureLoader::operator()(std::string& name) const {
  if (!m_inner) return std::nullopt;
  std::optional<std::string> bytes = m_inner(name);
  if (!bytes) return std::nullopt;
  if (!m_verifier) throw engine::lua::Error(name + " can not be verified: " + m_keyError);
  if (bytes->size() < kSignatureSize) throw engine::lua::Error(name + " length less than 128!");
  const std::string_view all(*bytes);
  if (!m_verifier->Verify(all.substr(kSignatureSize), all.substr(0, kSignatureSize)))
    throw engine::lua::Error(name + " has invalid signature!");
  bytes->erase(0, kSignatureSize);  // the chunk, moved down in place rather than copied
  return bytes;
}

}  // namespace yarv
