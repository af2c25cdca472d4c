/*
 * Passes text through Sanitize in both directions, so what leaves either way is well-formed UTF-8;
 * EncodingDefine only forwards to its CurrentEncoding.
 */
#include "frame/EncodingDefine.h"

#include "containers/ByteReader.h"

namespace yarv {

YARV_REGISTER_TYPE(EncodingDefine);

// One decoder for the client: the byte reader's (ill-formed subparts become U+FFFD).
std::string Utf8Encoding::Sanitize(std::string_view bytes) { return ByteReader::DecodeUtf8(bytes); }

std::vector<uint8_t> Utf8Encoding::GetBytes(std::string_view text) const {
  // The result can be longer than the input: the single byte FF becomes the three bytes EF BF BD.
  // Take sizes from the result, not from `text`.
  const std::string clean = Sanitize(text);
  return std::vector<uint8_t>(clean.begin(), clean.end());
}

std::string Utf8Encoding::GetString(std::span<const uint8_t> data) const {
  return Sanitize(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::vector<uint8_t> EncodingDefine::GetBytes(std::string_view str) const { return CurrentEncoding.GetBytes(str); }

std::string EncodingDefine::GetString(const std::vector<uint8_t>* data) const {
  // Must come before the dereference below; null and empty data both give the empty string.
  if (!data) return {};
  return CurrentEncoding.GetString(*data);
}

std::string EncodingDefine::GetString(std::span<const uint8_t> data) const { return CurrentEncoding.GetString(data); }

}  // namespace yarv
