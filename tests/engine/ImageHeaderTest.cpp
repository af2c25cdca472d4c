/*
 * Builds small PNG and JPEG byte strings by hand and feeds them to the header reader and the
 * texture loader, which must accept and refuse the same inputs. The builders expose the size and
 * one structural field, so one table can hold valid, cut and malformed variants.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ImageHeader.h"

namespace engine {
namespace {

// Most significant byte first, the order both formats use; each cast keeps the low 8 bits.
std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string Be16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

std::string Png(uint32_t w, uint32_t h, uint32_t ihdrLength = 13) {
  // The length 13 covers two 4-byte sizes and five single bytes. The explicit string lengths keep
  // zero bytes that would otherwise end the literal.
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(ihdrLength) + "IHDR" + Be32(w) + Be32(h) +
         std::string("\x08\x06\0\0\0", 5) + Be32(0);
}

// SOI, an APP0 segment, then a frame header `sof` of the given size.
std::string Jpeg(uint32_t w, uint32_t h, char sof = '\xC0') {
  // Segment lengths include their own two bytes: 4 is 2 plus "JF", and 11 is 2 + 1 + 2 + 2 + 4.
  // Height precedes width, and the second 0xFF is a fill byte before the marker.
  return std::string("\xFF\xD8\xFF\xE0", 4) + Be16(4) + "JF" + "\xFF\xFF" + sof + Be16(11) + '\x08' + Be16(h) +
         Be16(w) + std::string("\x01\x01\x11\x00", 4);
}

TEST(ImageHeaderTest, ReadsPngAndJpegSizesAndRefusesEverythingElse) {
  // Dropping its last six bytes, as a case below does, removes the four component bytes and the
  // width.
  const std::string jpeg = Jpeg(640, 480);
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    ImageFormat format;
    int32_t w, h;
  } cases[] = {
      {"png", Png(300, 200), true, ImageFormat::Png, 300, 200},
      {"jpeg baseline", jpeg, true, ImageFormat::Jpeg, 640, 480},
      {"jpeg progressive", Jpeg(2, 3, '\xC2'), true, ImageFormat::Jpeg, 2, 3},
      {"html page", "<html><body>404</body></html>", false, {}, 0, 0},
      {"empty", "", false, {}, 0, 0},
      {"png signature only", Png(1, 1).substr(0, 8), false, {}, 0, 0},
      {"png cut in the height", Png(1, 1).substr(0, 22), false, {}, 0, 0},
      {"png zero width", Png(0, 5), false, {}, 0, 0},
      {"png width past int32", Png(0x80000000u, 5), false, {}, 0, 0},
      {"png wrong IHDR length", Png(4, 4, 12), false, {}, 0, 0},
      {"jpeg zero height", Jpeg(5, 0), false, {}, 0, 0},
      {"jpeg cut in the frame header", jpeg.substr(0, jpeg.size() - 6), false, {}, 0, 0},
      {"jpeg scan before any frame", std::string("\xFF\xD8\xFF\xDA", 4) + Be16(2), false, {}, 0, 0},
      {"jpeg segment longer than the bytes", std::string("\xFF\xD8\xFF\xE0", 4) + Be16(500), false, {}, 0, 0},
      {"jpeg segment length below 2", std::string("\xFF\xD8\xFF\xE0", 4) + Be16(1), false, {}, 0, 0},
      {"jpeg huffman table is no frame", Jpeg(5, 5, '\xC4'), false, {}, 0, 0},
  };
  for (const auto& c : cases) {
    const auto header = ReadImageHeader(c.bytes);
    std::string error;
    const auto texture = LoadTextureFromBytes(c.bytes, error);
    // Fatal on a mismatch, because the lines below dereference both results.
    ASSERT_EQ(header.has_value(), c.ok) << c.name;
    ASSERT_EQ(texture != nullptr, c.ok) << c.name;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(header->format, c.format) << c.name;
    EXPECT_EQ(texture->width, c.w) << c.name;
    EXPECT_EQ(texture->height, c.h) << c.name;
  }
}

}  // namespace
}  // namespace engine
