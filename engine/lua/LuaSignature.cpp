/*
 * Turns the Base64 text of an RSA public key blob into an object that checks signatures, and
 * converts bytes to and from Base64. The text is decoded, its header and sizes are checked field
 * by field, and only then is the key built through OpenSSL and the contexts for checking prepared.
 * A verifier is handed out only when each of these steps succeeded; otherwise the caller gets null
 * and an error text. Each check reuses the prepared contexts, one thread at a time under the
 * mutex.
 */
#include "engine/lua/LuaSignature.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <cstdint>
#include <vector>

namespace engine::lua {

namespace {

constexpr uint8_t kPublicKeyBlob = 0x06;
constexpr uint8_t kBlobVersion = 0x02;
constexpr uint32_t kAlgRsaKeyExchange = 0x0000A400;
constexpr uint32_t kAlgRsaSign = 0x00002400;
constexpr uint32_t kMagicRsa1 = 0x31415352;
// The key record follows the first 8 bytes, with its fields read at offsets 8, 12 and 16, so the
// modulus starts at byte 20.
constexpr size_t kHeaderSize = 8 + 12;
constexpr uint32_t kMinBits = 512, kMaxBits = 16384;

// Builds the value byte by byte, whatever the host's byte order or alignment: 00 08 00 00 gives
// 2048. The casts come before the shifts because a byte of 0x80 or more, promoted to int, would
// not fit after a shift by 24.
uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

// Writes `out` only on success, so a failed call leaves it unchanged. Empty text succeeds with an
// empty result.
bool DecodeBase64(std::string_view text, std::string& out) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    clean.push_back(c);
  }
  if (clean.size() % 4 != 0) return false;
  std::string result;
  result.reserve(clean.size() / 4 * 3);
  for (size_t i = 0; i < clean.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = clean[i + k];
      if (c == '=') {
        // Padding only in the last group, only at its end.
        if (i + 4 != clean.size() || k < 2) return false;
        v[k] = 0;
        ++pad;
      } else {
        if (pad) return false;
        v[k] = Base64Value(c);
        if (v[k] < 0) return false;
      }
    }
    // Four 6-bit values make 24 bits, and each '=' drops one output byte. "TWE=" gives 19, 22, 4,
    // 0, so n is 0x4D6100 and the bytes written are "Ma".
    const uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    result.push_back(static_cast<char>((n >> 16) & 0xFF));
    if (pad < 2) result.push_back(static_cast<char>((n >> 8) & 0xFF));
    if (pad < 1) result.push_back(static_cast<char>(n & 0xFF));
  }
  out = std::move(result);
  return true;
}

std::string EncodeBase64(std::string_view bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The uint8_t casts matter where char is signed: a negative byte would otherwise extend its
    // sign over the other bits of n.
    const uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One or two bytes remain: "M" becomes "TQ==" and "Ma" becomes "TWE=".
  if (i < bytes.size()) {
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::unique_ptr<SignatureVerifier> SignatureVerifier::FromBase64Blob(std::string_view base64, std::string& error) {
  if (base64.empty()) {
    error = "the public key is empty";
    return nullptr;
  }
  std::string blob;
  if (!DecodeBase64(base64, blob)) {
    error = "the public key is not valid Base64";
    return nullptr;
  }
  return FromBlob(blob, error);
}

std::unique_ptr<SignatureVerifier> SignatureVerifier::FromBlob(std::string_view blob, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(blob.data());
  // Must come before the reads below, which reach up to byte 19.
  if (blob.size() < kHeaderSize) {
    error = "the public key blob is too short";
    return nullptr;
  }
  const uint32_t alg = Le32(p + 4);
  if (p[0] != kPublicKeyBlob || p[1] != kBlobVersion || (alg != kAlgRsaKeyExchange && alg != kAlgRsaSign)) {
    error = "not an RSA public key blob";
    return nullptr;
  }
  if (Le32(p + 8) != kMagicRsa1) {
    error = "the public key blob has no RSA1 record";
    return nullptr;
  }
  const uint32_t bits = Le32(p + 12);
  const uint32_t exponent = Le32(p + 16);
  // The size must match exactly, with no trailing bytes: 2048 bits need 20 + 256 = 276 bytes.
  if (bits < kMinBits || bits > kMaxBits || bits % 8 != 0 || blob.size() != kHeaderSize + bits / 8) {
    error = "the public key blob has a bad modulus length";
    return nullptr;
  }
  if (exponent < 3 || exponent % 2 == 0) {
    error = "the public key blob has a bad public exponent";
    return nullptr;
  }
  const size_t size = bits / 8;
  std::vector<unsigned char> modulus(p + kHeaderSize, p + kHeaderSize + size);
  // The least significant byte comes first, so the last byte is the top one. If it were zero,
  // `size`, which becomes the required signature length, would be too large.
  if (modulus.back() == 0) {
    error = "the public key's modulus is shorter than its stated length";
    return nullptr;
  }

  EVP_PKEY* key = nullptr;
  BIGNUM* n = BN_lebin2bn(modulus.data(), static_cast<int>(modulus.size()), nullptr);
  BIGNUM* e = BN_new();
  OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
  OSSL_PARAM* params = nullptr;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
  // The builder keeps pointers to n and e, so both must live until the parameters have been made
  // from it.
  bool ok = n && e && bld && ctx && BN_set_word(e, exponent) &&
            OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, n) && OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, e);
  if (ok) params = OSSL_PARAM_BLD_to_param(bld);
  ok = ok && params && EVP_PKEY_fromdata_init(ctx) == 1 && EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params) == 1;
  // Reached on success and failure alike; these OpenSSL free functions accept null.
  EVP_PKEY_CTX_free(ctx);
  OSSL_PARAM_free(params);
  OSSL_PARAM_BLD_free(bld);
  BN_free(e);
  BN_free(n);
  ERR_clear_error();
  if (!ok || !key) {
    EVP_PKEY_free(key);
    error = "the public key could not be imported";
    return nullptr;
  }
  // The verifier owns the key from here, so its destructor also frees it when Prepare fails.
  std::unique_ptr<SignatureVerifier> verifier(new SignatureVerifier(key, size));
  if (!verifier->Prepare()) {
    ERR_clear_error();
    error = "the signature check could not be prepared";
    return nullptr;
  }
  return verifier;
}

bool SignatureVerifier::Prepare() {
  EVP_MD* md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
  // Each object is stored before any result is checked, so the destructor can release a partly
  // prepared verifier.
  m_md = md;
  EVP_MD_CTX* mdCtx = EVP_MD_CTX_new();
  m_mdCtx = mdCtx;
  EVP_PKEY_CTX* verifyCtx = EVP_PKEY_CTX_new_from_pkey(nullptr, static_cast<EVP_PKEY*>(m_key), nullptr);
  m_verifyCtx = verifyCtx;
  // The init call must come first, since the padding and digest settings apply to an operation
  // already begun.
  return md && mdCtx && verifyCtx && EVP_PKEY_verify_init(verifyCtx) == 1 &&
         EVP_PKEY_CTX_set_rsa_padding(verifyCtx, RSA_PKCS1_PADDING) == 1 &&
         EVP_PKEY_CTX_set_signature_md(verifyCtx, md) == 1;
}

SignatureVerifier::~SignatureVerifier() {
  EVP_PKEY_CTX_free(static_cast<EVP_PKEY_CTX*>(m_verifyCtx));
  EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_mdCtx));
  EVP_MD_free(static_cast<EVP_MD*>(m_md));
  EVP_PKEY_free(static_cast<EVP_PKEY*>(m_key));
}

bool SignatureVerifier::Verify(std::string_view data, std::string_view signature) const {
  if (signature.size() != m_size) return false;
  // Although the method is const, it changes the shared digest context, so hashing and checking
  // stay under one lock.
  std::lock_guard<std::mutex> lock(m_mutex);
  auto* mdCtx = static_cast<EVP_MD_CTX*>(m_mdCtx);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestSize = 0;
  // Initialising the digest again discards the state of the previous call. EVP_PKEY_verify can
  // return negative values for errors, hence the comparison with 1.
  const bool ok = EVP_DigestInit_ex2(mdCtx, static_cast<const EVP_MD*>(m_md), nullptr) == 1 &&
                  EVP_DigestUpdate(mdCtx, data.data(), data.size()) == 1 &&
                  EVP_DigestFinal_ex(mdCtx, digest, &digestSize) == 1 &&
                  EVP_PKEY_verify(static_cast<EVP_PKEY_CTX*>(m_verifyCtx),
                                  reinterpret_cast<const unsigned char*>(signature.data()), signature.size(), digest,
                                  digestSize) == 1;
  // OpenSSL's error queue belongs to the thread, so entries from a rejected signature would
  // otherwise show up in later, unrelated error checks.
  ERR_clear_error();
  return ok;
}

}  // namespace engine::lua
