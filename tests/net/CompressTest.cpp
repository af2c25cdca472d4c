#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/Compress.h"

namespace yarv {
namespace {

using Bytes = std::vector<uint8_t>;

// 12-bit codes, most significant bit first, the last byte filled up with zero bits.
Bytes Codes(std::initializer_list<uint32_t> codes) {
  Bytes out;
  uint32_t buffer = 0;
  int bits = 0;
  for (uint32_t c : codes) {
    buffer = (buffer << 12) | c;
    bits += 12;
    while (bits >= 8) {
      out.push_back(static_cast<uint8_t>(buffer >> (bits - 8)));
      bits -= 8;
    }
  }
  if (bits > 0) out.push_back(static_cast<uint8_t>(buffer << (8 - bits)));
  return out;
}

Bytes Of(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The coder exactly as written down, in the plainest form: the dictionary tables, the counts
// at every use, copies in the rebuild, the hash probes. Used to pin the optimised coder.
class PlainLzw {
 public:
  PlainLzw() {
    for (int i = 0; i < kSize; ++i) {
      prefix_[i] = 0xFFFF;
      codeValue_[i] = 0xFFFF;
      append_[i] = 0xFF;
      freq_[i] = 0;
    }
  }

  uint16_t next() const { return next_; }
  bool stuck() const { return stuck_; }

  Bytes compress(const Bytes& src) {
    Bytes out;
    buffer_ = 0;
    bits_ = 0;
    if (src.empty()) {
      write(4095, out);
      write(0, out);
      return out;
    }
    uint32_t current = src[0];
    for (size_t i = 1; i < src.size(); ++i) {
      const uint8_t b = src[i];
      const int slot = find(current, b);
      if (codeValue_[slot] != 0xFFFF) {
        current = codeValue_[slot];
        ++freq_[current];
        continue;
      }
      write(current, out);
      if (next_ > 4094) {
        rebuild();
      } else {
        prefix_[next_] = static_cast<uint16_t>(current);
        append_[next_] = b;
        codeValue_[slot] = next_;
        ++next_;
      }
      current = b;
    }
    write(current, out);
    write(4095, out);
    write(0, out);
    if (next_ > 4094) rebuild();
    return out;
  }

  // nullopt where the plain form fails the frame.
  std::optional<Bytes> decompress(const Bytes& src) {
    Bytes out;
    uint32_t buffer = 0;
    int bits = 0;
    size_t at = 0;
    int32_t prev = -1;
    for (;;) {
      while (bits < 12) {
        if (at == src.size()) return std::nullopt;
        buffer |= static_cast<uint32_t>(src[at++]) << (24 - bits);
        bits += 8;
      }
      const uint32_t code = buffer >> 20;
      buffer <<= 12;
      bits -= 12;
      if (code == 4095) {
        if (next_ > 4094) rebuild();
        return out;
      }
      std::vector<uint8_t> stack;
      uint32_t c = code;
      if (code >= next_) {
        if (prev < 0) return std::nullopt;
        ++freq_[code];
        uint32_t f = static_cast<uint32_t>(prev);
        while (f > 256) f = prefix_[f];
        stack.push_back(static_cast<uint8_t>(f));
        c = static_cast<uint32_t>(prev);
      }
      while (c > 256) {
        if (c > 5020 || stack.size() >= 4096) return std::nullopt;
        stack.push_back(append_[c]);
        ++freq_[c];
        c = prefix_[c];
      }
      if (stack.size() >= 4096) return std::nullopt;
      stack.push_back(static_cast<uint8_t>(c));
      const uint8_t first = static_cast<uint8_t>(c);
      out.insert(out.end(), stack.rbegin(), stack.rend());
      if (prev >= 0) {
        prefix_[next_] = static_cast<uint16_t>(prev);
        append_[next_] = first;
        const int slot = find(static_cast<uint32_t>(prev), first);
        if (codeValue_[slot] == 0xFFFF) codeValue_[slot] = next_;
        ++next_;
        if (next_ >= 4095) {
          rebuild();
          prev = -1;
          continue;
        }
      }
      prev = static_cast<int32_t>(code);
    }
  }

 private:
  static constexpr int kSize = 5021;

  int find(uint32_t p, uint8_t b) const {
    int slot = (b << 4) ^ static_cast<int>(p);
    const int step = slot == 0 ? 1 : kSize - slot;
    while (codeValue_[slot] != 0xFFFF && (prefix_[codeValue_[slot]] != p || append_[codeValue_[slot]] != b)) {
      slot -= step;
      if (slot < 0) slot += kSize;
    }
    return slot;
  }

  void write(uint32_t code, Bytes& out) {
    buffer_ |= code << (20 - bits_);
    bits_ += 12;
    while (bits_ >= 8) {
      out.push_back(static_cast<uint8_t>(buffer_ >> 24));
      buffer_ <<= 8;
      bits_ -= 8;
    }
  }

  void rebuild() {
    std::vector<uint16_t> prefixCopy(prefix_, prefix_ + kSize);
    std::vector<uint8_t> appendCopy(append_, append_ + kSize);
    std::vector<uint16_t> map(kSize);
    for (int i = 0; i < kSize; ++i) {
      map[i] = static_cast<uint16_t>(i);
      codeValue_[i] = 0xFFFF;
    }
    next_ = 257;
    for (int old = 0; old <= 4094; ++old) {
      if (freq_[old] == 0) continue;
      const uint16_t p = prefixCopy[old] < kSize ? map[prefixCopy[old]] : prefixCopy[old];
      const uint8_t b = appendCopy[old];
      prefix_[next_] = p;
      append_[next_] = b;
      map[old] = next_;
      int slot = (b << 4) ^ p;
      for (int k = 0; codeValue_[slot] != 0xFFFF; ++k) {
        if (k > kSize) {  // the walk's cycle is full: would never end
          stuck_ = true;
          break;
        }
        slot = slot == 0 ? kSize - 1 : (2 * slot - kSize >= 0 ? 2 * slot - kSize : 2 * slot);
      }
      if (codeValue_[slot] == 0xFFFF) codeValue_[slot] = next_;
      ++next_;
    }
    for (int i = 0; i < kSize; ++i) freq_[i] = 0;
  }

  uint16_t prefix_[kSize];
  uint8_t append_[kSize];
  uint16_t freq_[kSize];
  uint16_t codeValue_[kSize];
  uint16_t next_ = 257;
  uint32_t buffer_ = 0;
  int bits_ = 0;
  bool stuck_ = false;
};

struct Decoded {
  int32_t result;
  Bytes bytes;
};

Decoded Decode(Compress& c, const Bytes& payload, size_t room = 1 << 20) {
  static Bytes buffer(1 << 20);
  const int32_t n = c.decompress(payload, std::span<uint8_t>(buffer.data(), std::min(room, buffer.size())));
  return {n, n > 0 ? Bytes(buffer.begin(), buffer.begin() + n) : Bytes()};
}

Bytes Encode(Compress& c, const Bytes& data) {
  Bytes out(data.size() * 2 + 16);
  const int32_t n = c.compress(data, out);
  EXPECT_GE(n, 0) << c.LastError();
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

TEST(Compress, GoldenPayloads) {
  {
    Compress c;
    EXPECT_EQ(Decode(c, {}).result, -1);  // an empty payload fails...
    EXPECT_FALSE(c.OutOfStep());           // ...without moving the dictionary
  }
  {
    Compress c;
    const Decoded d = Decode(c, {0xFF, 0xF0});
    EXPECT_EQ(d.result, 0);
    EXPECT_EQ(c.NextCode(), 257);
  }
  {
    Compress c;
    const Decoded d = Decode(c, Codes({65, 66, 257, 4095}));
    EXPECT_EQ(d.result, 4);
    EXPECT_EQ(d.bytes, Of("ABAB"));
    EXPECT_EQ(c.NextCode(), 259);
  }
  {
    Compress c;  // the code that the step itself defines
    const Decoded d = Decode(c, Codes({65, 257, 4095}));
    EXPECT_EQ(d.bytes, Of("AAA"));
    EXPECT_EQ(c.NextCode(), 258);
  }
  {
    Compress c;  // the compressor writes the codes, the end code and a code 0 to flush
    EXPECT_EQ(Encode(c, Of("ABAB")), (Bytes{0x04, 0x10, 0x42, 0x10, 0x1F, 0xFF, 0x00}));
    EXPECT_EQ(c.NextCode(), 259);
    Compress empty;
    EXPECT_EQ(Encode(empty, {}), (Bytes{0xFF, 0xF0, 0x00}));
  }
}

TEST(Compress, RejectsPayloadsThatDoNotDecodeAndStaysOutOfStepUntilReset) {
  struct Case {
    const char* what;
    Bytes payload;
    size_t room;
  };
  const Case cases[] = {
      {"code above the next free code", Codes({65, 66, 259, 4095}), 64},
      {"next free code as first code", Codes({257, 4095}), 64},
      {"never-assigned code 256", Codes({65, 256, 4095}), 64},
      {"input ends before the end code", Codes({65, 66}), 64},
      {"a single byte", {0x41}, 64},
      {"output buffer full", Codes({65, 66, 257, 4095}), 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Compress c;
    EXPECT_EQ(Decode(c, k.payload, k.room).result, -1);
    EXPECT_TRUE(c.OutOfStep());
    EXPECT_STRNE(c.LastError(), "");
    // The sender's dictionary is unknown now: even a valid frame is refused.
    EXPECT_EQ(Decode(c, Codes({65, 4095})).result, -1);
    c.reset();
    EXPECT_FALSE(c.OutOfStep());
    EXPECT_EQ(Decode(c, Codes({65, 66, 257, 4095})).bytes, Of("ABAB"));
  }
}

TEST(Compress, FramesNeedOnePersistentDecoder) {
  Compress sender;
  const Bytes first = Of("hello hello hello world, hello world");
  const Bytes second = Of("world hello, hello world hello hello");
  const Bytes p1 = Encode(sender, first);
  const Bytes p2 = Encode(sender, second);

  Compress link;
  EXPECT_EQ(Decode(link, p1).bytes, first);
  EXPECT_EQ(Decode(link, p2).bytes, second);
  EXPECT_EQ(link.NextCode(), sender.NextCode());

  Compress fresh;
  const Decoded alone = Decode(fresh, p2);
  EXPECT_TRUE(alone.result == -1 || alone.bytes != second);
}

// Random frames, some text-like and some binary, through one compressor and one decoder: the
// dictionaries are rebuilt many times and stay identical.
TEST(Compress, RandomStreamRoundTripsAcrossRebuilds) {
  std::mt19937 rng(20240611);
  const std::vector<std::string> words = {"card", "item", "guild", "\"level\":", "reward", " ", ",", "0", "1",
                                          "12",   "345",  "uuid",  "name",      "\x08\x01", "\x12\x04"};
  Compress sender;
  Compress link;
  PlainLzw plainSender;
  PlainLzw plainLink;
  int rebuilds = 0;
  for (int frame = 0; frame < 600; ++frame) {
    Bytes data;
    const int kind = static_cast<int>(rng() % 4);
    const size_t size = kind == 3 ? rng() % 4 : 1 + rng() % 6000;
    while (data.size() < size) {
      if (kind == 0) {  // binary
        data.push_back(static_cast<uint8_t>(rng()));
      } else if (kind == 1) {  // a few bytes over and over
        data.push_back(static_cast<uint8_t>('a' + rng() % 3));
      } else {  // words
        const std::string& w = words[rng() % words.size()];
        data.insert(data.end(), w.begin(), w.end());
      }
    }
    const uint16_t before = sender.NextCode();
    const Bytes payload = Encode(sender, data);
    if (sender.NextCode() < before) ++rebuilds;
    ASSERT_LE(payload.size(), 32765u);
    const Decoded d = Decode(link, payload);
    ASSERT_EQ(d.result, static_cast<int32_t>(data.size())) << "frame " << frame << ": " << link.LastError();
    ASSERT_EQ(d.bytes, data) << "frame " << frame;
    ASSERT_EQ(link.NextCode(), sender.NextCode()) << "frame " << frame;
    // Byte for byte what the plain form writes, and the plain form reads it back alike.
    ASSERT_EQ(payload, plainSender.compress(data)) << "frame " << frame;
    ASSERT_EQ(plainLink.decompress(payload), data) << "frame " << frame;
    ASSERT_EQ(plainLink.next(), link.NextCode()) << "frame " << frame;
  }
  EXPECT_GE(rebuilds, 5);
  EXPECT_FALSE(plainSender.stuck());
}

// 65,536 uses of one entry wrap its 16-bit count to 0, so the next rebuild drops it while
// keeping an entry built on it: both sides then follow the same (odd) tables.
TEST(Compress, WrappedCountsStayInStepWithThePlainForm) {
  Compress sender;
  Compress link;
  PlainLzw plainSender;
  PlainLzw plainLink;
  auto frame = [&](const Bytes& data) {
    const Bytes payload = Encode(sender, data);
    ASSERT_EQ(payload, plainSender.compress(data));
    const Decoded d = Decode(link, payload);
    const auto plain = plainLink.decompress(payload);
    ASSERT_TRUE(plain);
    ASSERT_EQ(d.result, static_cast<int32_t>(plain->size())) << link.LastError();
    ASSERT_EQ(d.bytes, *plain);
    ASSERT_EQ(d.bytes, data);
    ASSERT_EQ(link.NextCode(), plainLink.next());
  };
  frame(Of("ABCABC"));  // makes AB (257) and ABC; AB used once
  frame(Of("ABC"));     // ABC used once, AB twice
  for (int i = 0; i < 65534; ++i) {
    frame(Of("AB"));  // one more use of AB each, no new entry
    if (HasFatalFailure()) return;
  }
  // AB's count is 0 again. Fill the code space without touching A or B: the rebuild keeps ABC
  // but not its prefix.
  std::mt19937 rng(5);
  auto noise = [&](size_t n) {
    Bytes data(n);
    for (auto& b : data) b = static_cast<uint8_t>(0x80 | rng());
    return data;
  };
  for (uint16_t before = link.NextCode(); link.NextCode() >= before;) {
    before = link.NextCode();
    frame(noise(700));
    if (HasFatalFailure()) return;
  }
  for (int i = 0; i < 12; ++i) {
    Bytes data = Of("ABCABCDABC");
    const Bytes more = noise(600);
    data.insert(data.end(), more.begin(), more.end());
    frame(data);
    if (HasFatalFailure()) return;
  }
}

TEST(Compress, CompressorReportsTooSmallOutput) {
  Compress c;
  Bytes out(3);
  EXPECT_EQ(c.compress(Of("abcdef"), out), -1);
  EXPECT_TRUE(c.OutOfStep());
  c.reset();
  EXPECT_EQ(Encode(c, Of("ABAB")).size(), 7u);
}

// Copies taken after a rebuild, of the decoder and of the compressor, go on exactly like the
// originals; assigning over a dictionary that was out of step replaces it whole.
TEST(Compress, ACopyCarriesTheWholeDictionary) {
  std::mt19937 rng(7);
  const std::vector<std::string> words = {"card", "item", "guild", "\"level\":", "reward", ",", "12", "\x08\x01"};
  const auto frame = [&] {
    Bytes data;
    while (data.size() < 400) {
      const std::string& w = words[rng() % words.size()];
      data.insert(data.end(), w.begin(), w.end());
    }
    return data;
  };
  Compress sender;
  Compress link;
  bool rebuilt = false;
  for (int i = 0; i < 400 && !rebuilt; ++i) {
    const uint16_t before = sender.NextCode();
    const Bytes data = frame();
    ASSERT_EQ(Decode(link, Encode(sender, data)).bytes, data) << link.LastError();
    rebuilt = sender.NextCode() < before;
  }
  ASSERT_TRUE(rebuilt);

  const Compress copy(link);
  Compress decoders[2] = {copy, Compress()};
  EXPECT_EQ(Decode(decoders[1], {0x41}).result, -1);
  ASSERT_TRUE(decoders[1].OutOfStep());
  decoders[1] = link;
  EXPECT_FALSE(decoders[1].OutOfStep());
  Compress senderCopy(sender);
  for (int i = 0; i < 20; ++i) {
    const Bytes data = frame();
    const Bytes payload = Encode(sender, data);
    ASSERT_EQ(Encode(senderCopy, data), payload) << "frame " << i;
    ASSERT_EQ(Decode(link, payload).bytes, data) << "frame " << i;
    for (Compress& d : decoders) {
      ASSERT_EQ(Decode(d, payload).bytes, data) << "frame " << i;
      ASSERT_EQ(d.NextCode(), link.NextCode()) << "frame " << i;
    }
  }
  EXPECT_NE(copy.NextCode(), link.NextCode());  // the copies did not share the original's tables
}

}  // namespace
}  // namespace yarv
