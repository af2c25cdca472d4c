#include "net/Compress.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <type_traits>

#include "core/HotFix.h"

namespace yarv {

namespace {

constexpr uint32_t kNoCode = 0xFFFFFFFFu;

// The rebuild walks a taken slot s on to 2s modulo the table size (0 goes to the last slot), so
// it only ever visits the cycle of its start: at most the order of 2 modulo the size plus one.
constexpr int32_t OrderOfTwo(int32_t prime) {
  int32_t v = 2 % prime;
  int32_t k = 1;
  while (v != 1) {
    v = v * 2 % prime;
    ++k;
  }
  return k;
}
constexpr int32_t kRebuildWalk = OrderOfTwo(Compress::HashTableSize) + 1;

// An entry: its prefix code (mPrefixCode) in the low 16 bits, its byte (mAppendChar) above.
inline uint32_t Entry(uint32_t prefix, uint8_t byte) { return prefix | (static_cast<uint32_t>(byte) << 16); }
inline uint32_t PrefixOf(uint32_t entry) { return entry & 0xFFFF; }
inline uint8_t ByteOf(uint32_t entry) { return static_cast<uint8_t>(entry >> 16); }
constexpr uint32_t kEmptyEntry = Compress::InvalidWord | (static_cast<uint32_t>(Compress::InvalidByte) << 16);

// What the decoder knows of a settled string, in one word: a short string (up to 7 bytes)
// whole, its bytes from the lowest (the first) up and its length in the top byte; a longer one
// with the top byte 0 and its length in the low 16 bits. 0 for a string that is not settled.
constexpr uint32_t kShortMax = 7;
inline uint32_t ShortLength(uint64_t form) { return static_cast<uint32_t>(form >> 56); }
inline uint32_t FormLength(uint64_t form) {
  const uint32_t n = ShortLength(form);
  return n != 0 ? n : static_cast<uint32_t>(form & 0xFFFF);
}
// The form of an entry one byte longer than the string of `prefix`: not settled past what the
// decode stack holds, so that such a string takes the checked path.
inline uint64_t FormAfter(uint64_t prefix, uint8_t byte) {
  const uint32_t n = ShortLength(prefix);
  if (n != 0 && n < kShortMax) {
    return (prefix & 0x00FFFFFFFFFFFFFFull) | (static_cast<uint64_t>(byte) << (8 * n)) |
           (static_cast<uint64_t>(n + 1) << 56);
  }
  const uint32_t length = FormLength(prefix);
  return length != 0 && length < static_cast<uint32_t>(Compress::DecodeStackSize) ? length + 1 : 0;
}

// Writes the settled string of `code` (`length` bytes) to `d` from the prefix chain; false when
// the chain is broken. Back along the chain to the string's first bytes, which the form of that
// prefix holds whole: written as one word with the byte after them. Out of line, so that the
// decoder's common path keeps its registers.
[[gnu::noinline]] bool CompressWriteSettled(const uint32_t* entry, const uint64_t* form, uint32_t code, uint32_t length,
                                            uint8_t* d) {
  constexpr uint32_t kCodes = static_cast<uint32_t>(Compress::HashTableSize);
  uint8_t* p = d + length;
  uint32_t c = code;
  if (length > kShortMax) {
    while (p != d + kShortMax) {
      if (c - 257u >= kCodes - 257u) return false;
      const uint32_t e = entry[c];
      *--p = ByteOf(e);
      c = PrefixOf(e);
    }
    const uint64_t head = c < kCodes ? form[c] : 0;
    if (ShortLength(head) == kShortMax) {
      const uint64_t word = (head & 0x00FFFFFFFFFFFFFFull) | (static_cast<uint64_t>(d[kShortMax]) << 56);
      std::memcpy(d, &word, 8);
      return true;
    }
  }
  while (p != d + 1) {
    if (c - 257u >= kCodes - 257u) return false;
    const uint32_t e = entry[c];
    *--p = ByteOf(e);
    c = PrefixOf(e);
  }
  if (c > 255) return false;
  *d = static_cast<uint8_t>(c);
  return true;
}

// How often an entry was used since the last rebuild, in two parts that are added up at the
// rebuild (each with its own 16-bit wrap, like mFreq): counted along the prefix chain at each
// use, and counted once per use of a settled code, the rebuild carrying those down the chain.
struct Count {
  uint16_t freq;  // mFreq as counted at each use
  uint16_t uses;  // the decoder's uses of settled codes
};
inline bool Used(Count c) { return static_cast<uint16_t>(c.freq + c.uses) != 0; }

}  // namespace

struct Compress::Tables {
  uint32_t entry[HashTableSize];      // mPrefixCode and mAppendChar (see Entry)
  Count count[HashTableSize];         // mFreq (see Count)
  uint16_t codeValue[HashTableSize];  // mCodeValue: (prefix, byte) -> code, for the compressor
  uint16_t nextCode = MinCode;        // mNextCode
  uint32_t bitBuffer = 0;             // mBitBuffer
  uint8_t bitCount = 0;               // mBitCount
  uint8_t decodeStack[DecodeStackSize];

  // What spares the decoder the walk along a string's prefix chain at every use. An entry keeps
  // its string until a rebuild, which keeps the strings of the entries it keeps, and its prefix
  // is older than itself; such a string is settled and its form known (see FormAfter). (Only a
  // use count that wraps to 0 lets a rebuild keep an entry without its prefix; such entries and
  // those built on them are not settled and take the counted walk.)
  uint64_t form[HashTableSize];
  uint64_t periodCodes = 0;     // codes decoded or written since the last rebuild
  bool codeValueStale = false;  // a decoder's rebuild left mCodeValue to be emptied
  // Scratch of the rebuild: old code -> new code (the rebuild compacts the tables in place, so
  // it needs no copies of them).
  uint16_t map[HashTableSize];
};

Compress::Compress() : m(std::make_unique<Tables>()) { reset(); }

Compress::Compress(const Compress& other)
    : m(std::make_unique<Tables>(*other.m)), m_outOfStep(other.m_outOfStep), m_lastError(other.m_lastError) {}

Compress& Compress::operator=(const Compress& other) {
  YARV_HOTFIX_AS(Compress&, "Compress.operator=", this, &other);
  if (this != &other) {
    *m = *other.m;
    m_outOfStep = other.m_outOfStep;
    m_lastError = other.m_lastError;
  }
  return *this;
}

Compress::~Compress() = default;

const Compress::Tables& Compress::EmptyTables() {
  static const std::unique_ptr<const Tables> empty = [] {
    auto t = std::make_unique<Tables>();
    t->bitBuffer = 0;
    t->bitCount = 0;
    t->nextCode = MinCode;
    std::fill(std::begin(t->entry), std::end(t->entry), kEmptyEntry);
    std::fill(std::begin(t->codeValue), std::end(t->codeValue), InvalidWord);
    t->codeValueStale = false;
    for (int32_t i = 0; i < HashTableSize; ++i) t->map[i] = static_cast<uint16_t>(i);
    std::fill(std::begin(t->count), std::end(t->count), Count{0, 0});
    std::fill(std::begin(t->decodeStack), std::end(t->decodeStack), uint8_t{0});
    std::fill(std::begin(t->form), std::end(t->form), uint64_t{0});
    for (uint32_t b = 0; b < 256; ++b) t->form[b] = b | (uint64_t{1} << 56);
    t->periodCodes = 0;
    return t;
  }();
  return *empty;
}

void Compress::reset() {
  YARV_HOTFIX_VOID("Compress.reset", this);
  *m = EmptyTables();
  m_outOfStep = false;
  m_lastError = "";
}

bool Compress::OutOfStep() const {
  YARV_HOTFIX("Compress.OutOfStep", this);
  return m_outOfStep;
}

const char* Compress::LastError() const {
  YARV_HOTFIX_AS(const char*, "Compress.LastError", this);
  return m_lastError;
}

uint16_t Compress::NextCode() const {
  YARV_HOTFIX("Compress.NextCode", this);
  return m->nextCode;
}

int32_t Compress::Fail(const char* why, bool outOfStep) {
  YARV_HOTFIX("Compress.Fail", this, why, outOfStep);
  m_lastError = why;
  if (outOfStep) m_outOfStep = true;
  return -1;
}

int32_t Compress::decompress(std::span<const uint8_t> src, std::span<uint8_t> dst) {
  YARV_HOTFIX("Compress.decompress", this, src, dst);
  if (m_outOfStep) return Fail("the dictionary is out of step with the sender", true);
  Tables& t = *m;
  t.bitBuffer = 0;
  t.bitCount = 0;
  // An empty payload moved neither side's dictionary; any other payload that does not decode
  // was not made by the matching compressor, so the sender's dictionary is unknown from here on.
  if (src.empty()) return Fail("an empty payload", false);

  const uint8_t* const in = src.data();
  const size_t inBits = src.size() * 8;
  size_t bitPos = 0;
  uint8_t* const out = dst.data();
  const size_t room = std::min<size_t>(dst.size(), INT32_MAX);
  size_t written = 0;
  uint32_t prev = kNoCode;
  uint8_t prevFirst = 0;
  size_t prevPos = 0;
  uint64_t prevForm = 0;
  uint8_t* const stackBottom = t.decodeStack;
  uint8_t* const stackEnd = t.decodeStack + DecodeStackSize;
  // The next code and the period's code count live in registers; the tables get them back
  // before a rebuild and on every way out.
  uint32_t nextCode = t.nextCode;
  uint64_t codes = 0;
  auto sync = [&] {
    t.nextCode = static_cast<uint16_t>(nextCode);
    t.periodCodes += codes;
    codes = 0;
  };
  auto fail = [&](const char* why) {
    sync();
    return Fail(why, true);
  };

  for (;;) {
    // The next 12 bits, most significant first: they start at bit 0 or 4 of a byte and end in
    // the byte after it.
    if (bitPos + CodeBits > inBits) return fail("the payload ends before the end code");
    const size_t at = bitPos >> 3;
    const uint32_t pair = (static_cast<uint32_t>(in[at]) << 8) | in[at + 1];
    const uint32_t code = (pair >> (4 - (bitPos & 4))) & 0xFFF;
    bitPos += CodeBits;

    if (code == MaxValue) {
      sync();
      if (t.nextCode > MaxCode) rebuildDictTable(false);
      // The bit reader's state as a byte-wise reader leaves it: the unread low bits of the
      // last byte taken.
      t.bitCount = static_cast<uint8_t>((8 - bitPos % 8) % 8);
      t.bitBuffer = t.bitCount != 0 ? static_cast<uint32_t>(in[bitPos >> 3]) << 28 : 0;
      m_lastError = "";
      return static_cast<int32_t>(written);
    }

    const size_t start = written;
    ++codes;
    uint8_t first;
    const bool known = code < nextCode && code != 256;
    const uint64_t form = t.form[known ? code : 0];
    uint64_t curForm = form;  // the form of this code's string
    if (known && ShortLength(form) != 0 && room - written >= 8) {
      // The common case: a short settled string, counted once, written as one word.
      ++t.count[code].uses;
      std::memcpy(out + written, &form, 8);
      first = static_cast<uint8_t>(form);
      written += ShortLength(form);
    } else {
      uint32_t length;
      bool defining = false;  // the code of the entry this very step defines
      if (known) {
        length = FormLength(form);
      } else if (code == nextCode && prev != kNoCode) {
        // The previous string plus its own first byte.
        const uint32_t prevLength = FormLength(prevForm);
        length = prevLength != 0 ? prevLength + 1u : 0u;
        defining = true;
      } else if (code == 256) {
        return fail("code 256, which is never assigned");
      } else if (code > nextCode) {
        return fail("a code above the next free code");
      } else {
        return fail("the entry being defined, without a previous code");
      }

      if (length != 0) {
        // A settled string: counted once here, written from what is known of it.
        if (length > static_cast<uint32_t>(DecodeStackSize)) return fail("a string longer than the decode stack");
        if (length > room - written) return fail("the output buffer is full");
        ++t.count[code].uses;
        uint8_t* const d = out + written;
        if (defining) {
          // The previous string, which ends right here, and its first byte once more.
          const uint8_t* const s = out + prevPos;
          const size_t n = length - 1;
          if (room - written >= n + 16) {
            for (size_t k = 0; k < n; k += 16) {
              uint8_t chunk[16];
              std::memcpy(chunk, s + k, 16);
              std::memcpy(d + k, chunk, 16);
            }
          } else {
            std::memmove(d, s, n);
          }
          d[n] = prevFirst;
        } else {
          if (!CompressWriteSettled(t.entry, t.form, code, length, d)) return fail("a broken prefix chain");
        }
        first = *d;
        written += length;
      } else {
        // Not settled: expanded onto the decode stack back to front, every entry of the chain
        // counted as it is passed.
        uint8_t* sp = stackEnd;
        uint32_t c = code;
        if (defining) {
          ++t.count[code].freq;
          *--sp = prevFirst;
          c = prev;
        }
        while (c > 256) {
          if (c >= static_cast<uint32_t>(HashTableSize)) return fail("a code outside the dictionary");
          if (sp == stackBottom) return fail("a string longer than the decode stack");
          const uint32_t e = t.entry[c];
          *--sp = ByteOf(e);
          ++t.count[c].freq;
          c = PrefixOf(e);
        }
        if (sp == stackBottom) return fail("a string longer than the decode stack");
        first = static_cast<uint8_t>(c);
        *--sp = first;
        const size_t n = static_cast<size_t>(stackEnd - sp);
        if (n > room - written) return fail("the output buffer is full");
        std::memcpy(out + written, sp, n);
        written += n;
      }
    }

    if (prev != kNoCode) {
      // The decoder keeps no (prefix, byte) index: it never looks an entry up.
      const uint64_t entryForm = FormAfter(prevForm, first);
      t.entry[nextCode] = Entry(prev, first);
      t.form[nextCode] = entryForm;
      // The entry this step defined is the code itself when it named it.
      curForm = code == nextCode ? entryForm : curForm;
      if (++nextCode >= MaxValue) {
        sync();
        rebuildDictTable(false);
        nextCode = t.nextCode;
        prev = kNoCode;
        continue;
      }
    }
    prev = code;
    prevFirst = first;
    prevPos = start;
    prevForm = curForm;
  }
}

int32_t Compress::compress(std::span<const uint8_t> src, std::span<uint8_t> dst) {
  YARV_HOTFIX("Compress.compress", this, src, dst);
  if (m_outOfStep) return Fail("the dictionary is out of step with the receiver", true);
  Tables& t = *m;
  if (t.codeValueStale) {
    std::fill(std::begin(t.codeValue), std::end(t.codeValue), InvalidWord);
    t.codeValueStale = false;
  }
  uint8_t* const out = dst.data();
  const size_t room = std::min<size_t>(dst.size(), INT32_MAX);
  size_t written = 0;
  uint32_t bitBuffer = 0;
  uint32_t bitCount = 0;
  auto write = [&](uint32_t code) {
    bitBuffer |= code << (20 - bitCount);
    bitCount += 12;
    while (bitCount >= 8) {
      if (written == room) return false;
      out[written++] = static_cast<uint8_t>(bitBuffer >> 24);
      bitBuffer <<= 8;
      bitCount -= 8;
    }
    return true;
  };
  auto finish = [&](bool ok) {
    t.bitBuffer = bitBuffer;
    t.bitCount = static_cast<uint8_t>(bitCount);
    if (!ok) return Fail("the output buffer is too small", true);
    m_lastError = "";
    return static_cast<int32_t>(written);
  };

  if (src.empty()) return finish(write(MaxValue) && write(0));

  uint32_t current = src[0];
  for (size_t i = 1; i < src.size(); ++i) {
    const uint8_t byte = src[i];
    const uint32_t wanted = Entry(current, byte);
    // Hash lookup of (current, byte): probe down by a step that depends on the start.
    int32_t slot = (static_cast<int32_t>(byte) << HashingShift) ^ static_cast<int32_t>(current);
    const int32_t step = slot == 0 ? 1 : HashTableSize - slot;
    while (t.codeValue[slot] != InvalidWord && t.entry[t.codeValue[slot]] != wanted) {
      slot -= step;
      if (slot < 0) slot += HashTableSize;
    }
    if (t.codeValue[slot] != InvalidWord) {
      current = t.codeValue[slot];
      ++t.count[current].freq;
      continue;
    }
    if (!write(current)) return finish(false);
    ++t.periodCodes;
    if (t.nextCode > MaxCode) {
      rebuildDictTable(true);
    } else {
      t.entry[t.nextCode] = wanted;
      t.form[t.nextCode] = FormAfter(t.form[current], byte);
      t.codeValue[slot] = t.nextCode;
      ++t.nextCode;
    }
    current = byte;
  }
  ++t.periodCodes;
  const bool ok = write(current) && write(MaxValue) && write(0);
  if (ok && t.nextCode > MaxCode) rebuildDictTable(true);
  return finish(ok);
}

void Compress::rebuildDictTable(bool indexCodes) {
  YARV_HOTFIX_VOID("Compress.rebuildDictTable", this, indexCodes);
  Tables& t = *m;
  // The decoder's uses of settled codes, added up along their prefix chains: children have
  // higher codes than their prefixes, so one pass from the top carries every count down
  // (single bytes' counts are never read).
  for (uint32_t c = MaxCode; c >= MinCode; --c) {
    const uint32_t p = PrefixOf(t.entry[c]);
    const uint32_t to = p < HashTableSize ? p : 0;
    t.count[to].uses = static_cast<uint16_t>(t.count[to].uses + t.count[c].uses);
  }

  // A kept entry's prefix is kept too (every use counts the whole prefix chain), unless a count
  // wrapped to 0, which takes 65,536 codes since the last rebuild. Such an orphan loses its
  // string: it follows whatever takes its prefix's old code.
  bool orphans = false;
  if (t.periodCodes >= 65536u) {
    for (uint32_t old = MinCode; old <= MaxCode; ++old) {
      const uint32_t p = PrefixOf(t.entry[old]);
      if (Used(t.count[old]) && p >= MinCode && (p >= HashTableSize || !Used(t.count[p]))) orphans = true;
    }
  }

  // The index is emptied here for the compressor; a decoder, which never reads it, leaves that
  // to a later compress on the same dictionary.
  if (indexCodes) {
    std::fill(std::begin(t.codeValue), std::end(t.codeValue), InvalidWord);
  } else {
    t.codeValueStale = true;
  }
  // Kept entries (a count other than 0) keep their order and move down to the next code; a kept
  // prefix already has its new code. The tables are compacted in place: no entry moves above
  // its old code, so every old entry is read before anything is written over it. Every entry is
  // written to the next code, kept or not: a dropped one is written over by the next kept one,
  // or lies beyond the last kept code, where only codes defined afresh reach. Masks rather than
  // branches: what is kept follows no pattern. The map of a code not reached yet is the code
  // itself (codes outside 257 .. 4094 always map to themselves, set at reset). A kept entry
  // keeps its string and so its form; orphans and what is built on them are settled afresh
  // after the move.
  uint32_t old = MinCode;
  if (!indexCodes) {
    // A run of kept entries from the first code stays as it is: same codes, same prefixes.
    while (old <= MaxCode && Used(t.count[old])) {
      t.map[old] = static_cast<uint16_t>(old);
      ++old;
    }
  }
  uint32_t next = old;
  // One loop for the compressor, which indexes every kept entry, and one for the decoder.
  const auto compact = [&](auto indexed) {
    for (; old <= MaxCode; ++old) {
      const uint32_t keep = Used(t.count[old]) ? 1u : 0u;
      const uint32_t e = t.entry[old];
      const uint32_t oldPrefix = PrefixOf(e);
      const bool reached = oldPrefix < old;
      const uint32_t mapped = t.map[reached ? oldPrefix : 0];
      const uint32_t prefix = reached ? mapped : oldPrefix;
      t.map[old] = static_cast<uint16_t>(keep != 0 ? next : old);
      const uint16_t code = static_cast<uint16_t>(next);
      t.entry[code] = (e & 0xFFFF0000u) | prefix;
      t.form[code] = t.form[old];
      next += keep;
      if constexpr (decltype(indexed)::value) {
        if (keep != 0 && prefix <= MaxCode) {
          // The walk only visits one cycle of slots; when the whole cycle is taken the entry
          // stays out of the index (the lookup then misses it, which both sides tolerate alike).
          int32_t slot = (static_cast<int32_t>(ByteOf(e)) << HashingShift) ^ static_cast<int32_t>(prefix);
          for (int32_t k = 0; k < kRebuildWalk && t.codeValue[slot] != InvalidWord; ++k) {
            if (slot == 0) {
              slot = HashTableSize - 1;
            } else {
              slot = 2 * slot - HashTableSize >= 0 ? 2 * slot - HashTableSize : 2 * slot;
            }
          }
          if (t.codeValue[slot] == InvalidWord) t.codeValue[slot] = code;
        }
      }
    }
  };
  if (indexCodes) {
    compact(std::true_type{});
  } else {
    compact(std::false_type{});
  }
  if (orphans) {
    // A string is settled when its prefix is older and settled.
    for (uint32_t code = MinCode; code < next; ++code) {
      const uint32_t e = t.entry[code];
      const uint32_t prefix = PrefixOf(e);
      t.form[code] = prefix < code ? FormAfter(t.form[prefix], ByteOf(e)) : 0;
    }
  }
  t.nextCode = static_cast<uint16_t>(next);
  std::fill(std::begin(t.count), std::end(t.count), Count{0, 0});
  t.periodCodes = 0;
}

}  // namespace yarv
