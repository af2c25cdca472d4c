#pragma once
// MD5 digests as 32 lower-case hexadecimal digits: of bytes in pieces, of a text, of a file
// read in chunks.

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace engine {

class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(Md5&&) noexcept;
  Md5& operator=(Md5&&) noexcept;
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void Update(std::string_view bytes);
  // The digest of everything given since construction or the last Final; starts afresh.
  // Empty when the digest library failed.
  std::string Final();

 private:
  struct Free {
    void operator()(evp_md_ctx_st* ctx) const;
  };
  void Start();
  std::unique_ptr<evp_md_ctx_st, Free> m_ctx;
  bool m_ok = false;
};

std::string Md5Of(std::string_view bytes);

// The digest of a file's bytes, read in chunks; false with `error` (and `out` unchanged) when
// the file is missing, is not a regular file, or cannot be read.
bool Md5OfFile(const std::string& path, std::string& out, std::string& error);

}  // namespace engine
