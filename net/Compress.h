#pragma once
// The 12-bit LZW coder of a link's incoming frames. Its dictionary is not restarted per frame:
// it grows across all frames of a connection and, once its code space is full, is rebuilt from
// only the entries used since the previous rebuild. The decoder and the compressor (used by the
// scripted peers) count and rebuild at the same points of the stream, so the two dictionaries
// stay identical across frames.
//
//     Compress lzw;                                  // one per link, reset on every connection
//     int32_t n = lzw.decompress(payload, out);      // bytes written, or -1
//     if (n < 0 && lzw.OutOfStep()) ...              // the link cannot go on: reconnect
//
// Neither direction allocates; every table lives in one block allocated by the constructor. A
// copy carries the whole dictionary: from there the copy and the original decode (or encode) the
// same stream alike.
// A Compress is either a link's decoder or a peer's compressor: the decoder keeps no (prefix,
// byte) index, which only the compressor reads.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace yarv {

class Compress {
 public:
  static constexpr std::string_view kTypeName = "Compress";

  static constexpr int32_t CodeBits = 12;
  static constexpr uint16_t MaxValue = 4095;  // end code of a frame
  static constexpr uint16_t MinCode = 257;    // first dictionary code
  static constexpr uint16_t MaxCode = 4094;   // last dictionary code
  static constexpr int32_t HashTableSize = 5021;
  static constexpr int32_t HashingShift = 4;
  static constexpr int32_t DecodeStackSize = 4096;
  static constexpr uint16_t InvalidWord = 65535;
  static constexpr uint8_t InvalidByte = 255;

  Compress();
  ~Compress();
  Compress(const Compress& other);
  Compress& operator=(const Compress& other);

  // Empties the dictionary (construction and every successful connection).
  void reset();

  // Decodes one frame payload into `dst`: the number of bytes written, or -1 when the payload
  // cannot be decoded (input ending before the end code, code 256 or a code above the next
  // free one, a string longer than the decode stack, `dst` full). An empty payload fails
  // without consequence (neither side's dictionary moved); any other failure means the payload
  // was not made by the matching compressor, so the sender's dictionary is unknown: it sets
  // OutOfStep, after which every call fails until reset. Bytes of `dst` after the decoded ones
  // may be written over too.
  int32_t decompress(std::span<const uint8_t> src, std::span<uint8_t> dst);

  // Encodes all of `src` as one frame payload into `dst`: the number of bytes written, or -1
  // when `dst` is too small (which sets OutOfStep: the dictionary has moved on without a frame).
  // An empty `src` gives a payload holding only the end code.
  int32_t compress(std::span<const uint8_t> src, std::span<uint8_t> dst);

  // True once a failed call left this dictionary out of step with the other side's.
  bool OutOfStep() const;
  // Why the last failed call failed; "" after a successful one.
  const char* LastError() const;
  // The next code the dictionary assigns.
  uint16_t NextCode() const;

 private:
  struct Tables;
  // The tables as reset leaves them, built once.
  static const Tables& EmptyTables();
  int32_t Fail(const char* why, bool outOfStep);
  void rebuildDictTable(bool indexCodes);

  std::unique_ptr<Tables> m;
  bool m_outOfStep = false;
  const char* m_lastError = "";
};

}  // namespace yarv
