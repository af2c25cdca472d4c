/*
 * Turns bytes into MD5 hex through OpenSSL's EVP interface. m_ok carries failure along: after a
 * failed start or update, further updates are skipped and Final gives an empty string. Md5Of and
 * Md5OfFile both feed an Md5 object, the file in 64 KiB pieces, so memory use does not grow with
 * its size.
 */
#include "engine/Hash.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

void Md5::Free::operator()(evp_md_ctx_st* ctx) const { EVP_MD_CTX_free(ctx); }

Md5::Md5() : m_ctx(EVP_MD_CTX_new()) { Start(); }
Md5::~Md5() = default;
Md5::Md5(Md5&&) noexcept = default;
Md5& Md5::operator=(Md5&&) noexcept = default;

void Md5::Start() { m_ok = m_ctx && EVP_DigestInit_ex(m_ctx.get(), EVP_md5(), nullptr) == 1; }

void Md5::Update(std::string_view bytes) {
  // A moved-from object has a null context while m_ok may still be true, so both are tested.
  if (m_ok && m_ctx && !bytes.empty()) m_ok = EVP_DigestUpdate(m_ctx.get(), bytes.data(), bytes.size()) == 1;
}

std::string Md5::Final() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  const bool ok = m_ok && m_ctx && EVP_DigestFinal_ex(m_ctx.get(), digest, &len) == 1;
  // Restarts before the result is judged, so the object can be used again even after a failure.
  Start();
  if (!ok) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    // High half first: the byte 0xA7 becomes "a7".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

std::string Md5Of(std::string_view bytes) {
  Md5 md5;
  md5.Update(bytes);
  return md5.Final();
}

bool Md5OfFile(const std::string& path, std::string& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = (std::filesystem::exists(path, ec) ? "Not a file: " : "No such file: ") + path;
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "Cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  Md5 md5;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) md5.Update(std::string_view(buf, n));
  const bool readFailed = std::ferror(f) != 0;
  // Saved before fclose, which may overwrite errno.
  const int readErrno = errno;
  std::fclose(f);
  if (readFailed) {
    error = "Cannot read " + path + ": " + std::strerror(readErrno);
    return false;
  }
  std::string hex = md5.Final();
  // Even an empty file has a 32-digit digest, so an empty string can only mean failure.
  if (hex.empty()) {
    error = "Cannot hash " + path + ": the digest failed";
    return false;
  }
  out = std::move(hex);
  return true;
}

}  // namespace engine
