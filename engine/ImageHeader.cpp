/*
 * Tells the picture format from the leading bytes and reads the pixel size with one reader for
 * each format. ReadImageHeader picks the reader, and each reader checks lengths before it indexes,
 * because the byte helpers do not. LoadTextureFromBytes passes on only the size.
 */
#include "engine/ImageHeader.h"

namespace engine {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Big-endian: 00 00 02 80 gives 640. Without the uint8_t casts a signed char of 0x80 would spread
// its sign over the upper bytes. The caller makes sure that at + 3 is inside b.
uint32_t Be32(std::string_view b, size_t at) {
  return (uint32_t{static_cast<uint8_t>(b[at])} << 24) | (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(b[at + 3])};
}

uint32_t Be16(std::string_view b, size_t at) {
  return (uint32_t{static_cast<uint8_t>(b[at])} << 8) | uint32_t{static_cast<uint8_t>(b[at + 1])};
}

// The upper limit is the largest int32_t, so the casts in ReadPng cannot turn a size negative.
bool Positive(uint32_t v) { return v > 0 && v <= 0x7fffffffu; }

std::optional<ImageHeader> ReadPng(std::string_view b) {
  // Signature (8), IHDR length (4) and type (4), width (4), height (4).
  if (b.size() < 24 || Be32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return std::nullopt;
  const uint32_t w = Be32(b, 16), h = Be32(b, 20);
  if (!Positive(w) || !Positive(h)) return std::nullopt;
  return ImageHeader{ImageFormat::Png, static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

bool IsFrameHeader(uint8_t m) {
  // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::optional<ImageHeader> ReadJpeg(std::string_view b) {
  size_t at = 2;  // after SOI
  while (at < b.size()) {
    if (static_cast<uint8_t>(b[at]) != 0xFF) return std::nullopt;
    while (at < b.size() && static_cast<uint8_t>(b[at]) == 0xFF) ++at;  // fill bytes
    if (at >= b.size()) return std::nullopt;
    const auto marker = static_cast<uint8_t>(b[at++]);
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before
    if (b.size() - at < 2) return std::nullopt;
    const uint32_t length = Be16(b, at);
    // The length counts its own two bytes, so less than 2 is malformed. The rest must hold the
    // whole segment before anything in it is read.
    if (length < 2 || b.size() - at < length) return std::nullopt;
    if (IsFrameHeader(marker)) {
      // Length (2), precision (1), height (2), width (2).
      if (length < 7) return std::nullopt;
      const uint32_t h = Be16(b, at + 3), w = Be16(b, at + 5);
      if (w == 0 || h == 0) return std::nullopt;
      return ImageHeader{ImageFormat::Jpeg, static_cast<int32_t>(w), static_cast<int32_t>(h)};
    }
    // Lands just past the segment, where the next 0xFF is expected: a length field at 4 with the
    // value 16 leads to 20.
    at += length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::string_view bytes) {
  if (bytes.substr(0, kPngSignature.size()) == kPngSignature) return ReadPng(bytes);
  if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xD8)
    return ReadJpeg(bytes);
  return std::nullopt;
}

std::shared_ptr<Texture2D> LoadTextureFromBytes(std::string_view bytes, std::string& error) {
  const std::optional<ImageHeader> header = ReadImageHeader(bytes);
  if (!header) {
    error = "Not a PNG or JPEG picture";
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>();
  texture->width = header->width;
  texture->height = header->height;
  return texture;
}

}  // namespace engine
