#pragma once
// Signing of scripts for the client's signed-script format: a signature (RSA PKCS #1 v1.5 over
// the SHA-1 digest of the chunk, big-endian, as long as the modulus) followed by the chunk, and
// the public half of the key as the Base64 text of a CryptoAPI public-key blob. Header-only so
// that tests and fuzz targets sign their fixtures with the same code as the tool.

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <fcntl.h>
#include <unistd.h>

#include <lua.hpp>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaSignature.h"

namespace luasign {

struct KeyDeleter {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;

inline Key ReadPrivateKeyPem(std::string_view pem) {
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  if (!bio) return nullptr;
  EVP_PKEY* k = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  ERR_clear_error();
  return Key(k);
}

inline bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  out = s.str();
  return true;
}

inline Key ReadPrivateKeyFile(const std::string& path) {
  std::string pem;
  if (!ReadFile(path, pem)) return nullptr;
  return ReadPrivateKeyPem(pem);
}

// A new RSA key of `bits` bits (exponent 65537); null on failure.
inline Key GenerateKey(unsigned bits) {
  EVP_PKEY* k = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits));
  ERR_clear_error();
  return Key(k);
}

// The private key as unencrypted PKCS #8 PEM text; empty on failure.
inline std::string PrivateKeyPem(EVP_PKEY* key) {
  std::string pem;
  BIO* bio = BIO_new(BIO_s_mem());
  if (bio && PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1) {
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    if (len > 0) pem.assign(data, static_cast<size_t>(len));
  }
  BIO_free(bio);
  ERR_clear_error();
  return pem;
}

// Writes `text` to a new file readable by its owner only (an existing file is replaced).
inline bool WritePrivateFile(const std::string& path, std::string_view text) {
  std::remove(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return ::close(fd) == 0;
}

// The signature of `chunk`; empty on failure.
inline std::string SignatureOf(EVP_PKEY* key, std::string_view chunk) {
  std::string sig;
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  EVP_PKEY_CTX* pctx = nullptr;
  size_t len = 0;
  if (md && EVP_DigestSignInit(md, &pctx, EVP_sha1(), nullptr, key) == 1 &&
      EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) == 1 &&
      EVP_DigestSign(md, nullptr, &len, reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size()) == 1) {
    sig.resize(len);
    if (EVP_DigestSign(md, reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size()) == 1) {
      sig.resize(len);
    } else {
      sig.clear();
    }
  }
  EVP_MD_CTX_free(md);
  ERR_clear_error();
  return sig;
}

// The signed file: signature, then the chunk. Empty on failure.
inline std::string SignChunk(EVP_PKEY* key, std::string_view chunk) {
  std::string sig = SignatureOf(key, chunk);
  if (sig.empty()) return {};
  return sig + std::string(chunk);
}

namespace detail {
inline int AppendChunk(lua_State*, const void* p, size_t n, void* out) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
  return 0;
}
}  // namespace detail

// The script compiled to Lua bytecode with its debug information (lines and local names kept),
// its chunk named `name` (errors read "name:line:"); false with `error` when the text does not
// compile. The client loads such a chunk without compiling it.
inline bool CompileChunk(std::string_view text, const std::string& name, std::string& out, std::string& error) {
  lua_State* L = luaL_newstate();
  if (!L) {
    error = "out of memory";
    return false;
  }
  const std::string chunkName = "@" + name;
  out.clear();
  bool ok = luaL_loadbufferx(L, text.data(), text.size(), chunkName.c_str(), "t") == LUA_OK;
  if (!ok) {
    const char* why = lua_tostring(L, -1);
    error = why ? why : "the script does not compile";
  } else if (lua_dump(L, detail::AppendChunk, &out, 0) != 0 || out.empty()) {
    error = "the compiled chunk could not be written";
    ok = false;
  }
  lua_close(L);
  return ok;
}

// The CryptoAPI public-key blob of the key's public half; empty on failure.
inline std::string PublicKeyBlob(EVP_PKEY* key) {
  BIGNUM* n = nullptr;
  BIGNUM* e = nullptr;
  std::string blob;
  if (EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &n) == 1 &&
      EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_E, &e) == 1 && BN_num_bits(e) <= 32) {
    const int bytes = BN_num_bytes(n);
    const uint32_t bits = static_cast<uint32_t>(bytes) * 8;
    const uint32_t exponent = static_cast<uint32_t>(BN_get_word(e));
    auto le32 = [&blob](uint32_t v) {
      for (int i = 0; i < 4; ++i) blob.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    blob.push_back(0x06);  // PUBLICKEYBLOB
    blob.push_back(0x02);  // version
    blob.push_back(0);
    blob.push_back(0);
    le32(0x0000A400);  // RSA key exchange
    le32(0x31415352);  // "RSA1"
    le32(bits);
    le32(exponent);
    std::vector<unsigned char> mod(static_cast<size_t>(bytes));
    BN_bn2lebinpad(n, mod.data(), bytes);
    blob.append(reinterpret_cast<const char*>(mod.data()), mod.size());
  }
  BN_free(n);
  BN_free(e);
  ERR_clear_error();
  return blob;
}

inline std::string PublicKeyBase64(EVP_PKEY* key) {
  const std::string blob = PublicKeyBlob(key);
  return blob.empty() ? std::string() : engine::lua::EncodeBase64(blob);
}

}  // namespace luasign
