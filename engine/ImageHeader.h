#pragma once
// The header of a downloaded picture: its format and pixel size, read from the first bytes of a
// PNG (signature and IHDR chunk) or a baseline/progressive JPEG (markers up to the first frame
// header). Nothing is decoded beyond the header, and nothing is read outside the given bytes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Asset.h"

namespace engine {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
  ImageFormat format = ImageFormat::Png;
  int32_t width = 0;
  int32_t height = 0;
};

// The format and size, or empty when the bytes are neither a PNG nor a JPEG with a positive
// width and height (a truncated header included).
[[nodiscard]] std::optional<ImageHeader> ReadImageHeader(std::string_view bytes);

// A texture of the picture's size, or null with `error` set when ReadImageHeader refuses the
// bytes. The texture does not keep the bytes.
[[nodiscard]] std::shared_ptr<Texture2D> LoadTextureFromBytes(std::string_view bytes, std::string& error);

}  // namespace engine
