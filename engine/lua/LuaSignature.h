#pragma once
// Verification of script signatures: RSA PKCS #1 v1.5 over a SHA-1 digest, with the public key
// given as the Base64 text of a CryptoAPI public-key blob (PUBLICKEYBLOB: an 8-byte header, the
// RSAPUBKEY "RSA1" record with the bit length and the public exponent, then the modulus with its
// least significant byte first). Signatures are big-endian, as PKCS #1 writes them.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine::lua {

class SignatureVerifier {
 public:
  // Imports the key; null (with `error` saying why) for an empty, malformed or unsupported key.
  static std::unique_ptr<SignatureVerifier> FromBase64Blob(std::string_view base64, std::string& error);
  static std::unique_ptr<SignatureVerifier> FromBlob(std::string_view blob, std::string& error);
  ~SignatureVerifier();
  SignatureVerifier(const SignatureVerifier&) = delete;
  SignatureVerifier& operator=(const SignatureVerifier&) = delete;

  // The length of a signature in bytes (the modulus length).
  size_t SignatureSize() const { return m_size; }
  size_t KeyBits() const { return m_size * 8; }
  // True when `signature` is a valid signature of `data`. Safe to call from several threads.
  bool Verify(std::string_view data, std::string_view signature) const;

 private:
  SignatureVerifier(void* key, size_t size) : m_key(key), m_size(size) {}
  // The digest and verify contexts, prepared once for this key (fetching the algorithms and
  // setting up the key costs more than one check); null when preparing failed.
  bool Prepare();
  void* m_key;  // EVP_PKEY
  size_t m_size;
  void* m_md = nullptr;        // EVP_MD (SHA-1)
  void* m_mdCtx = nullptr;     // EVP_MD_CTX
  void* m_verifyCtx = nullptr; // EVP_PKEY_CTX, verify-initialised with PKCS #1 v1.5 and SHA-1
  mutable std::mutex m_mutex;  // guards the two contexts
};

// Strict Base64 (standard alphabet, '=' padding; white space is skipped). False for anything else.
bool DecodeBase64(std::string_view text, std::string& out);
std::string EncodeBase64(std::string_view bytes);

}  // namespace engine::lua
