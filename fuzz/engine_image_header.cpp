// Feeds arbitrary bytes to the picture-header reader and the texture made from it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto header = engine::ReadImageHeader(bytes);
  std::string error;
  const auto texture = engine::LoadTextureFromBytes(bytes, error);
  if (header.has_value() != (texture != nullptr)) std::abort();
  if (header && (header->width <= 0 || header->height <= 0)) std::abort();
  return 0;
}
