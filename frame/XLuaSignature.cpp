#include "frame/XLuaSignature.h"

namespace yarv {

XLuaSignatureLoader::XLuaSignatureLoader(std::string_view publicKey, engine::lua::Loader inner)
    : m_inner(std::move(inner)) {
  std::string error;
  auto verifier = engine::lua::SignatureVerifier::FromBase64Blob(publicKey, error);
  if (verifier && verifier->SignatureSize() != kSignatureSize) {
    error = "the public key is not an RSA key of 1024 bits";
    verifier.reset();
  }
  m_verifier = std::move(verifier);
  m_keyError = std::move(error);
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
  return bytes->substr(kSignatureSize);
}

}  // namespace yarv
