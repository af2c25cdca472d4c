/*
 * Builds ZIP archives in a temporary folder and checks that ZipReader walks, reads, extracts,
 * seeks and lists them, or fails with a usable error. The fixture writes plain entries through
 * minizip, and compresses and encrypts locked ones itself before storing them raw. Tests then
 * reopen those bytes from disk or memory, often after changing single bytes at known header
 * offsets. A reader is driven in a fixed order: open it, make an entry current with NextEntry or
 * SeekEntry, then read or extract that entry. NextEntry returns false both at the end and on
 * failure, so the tests tell the two apart by whether the error text is empty.
 */
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/Zip.h"

namespace engine {
namespace {

// Describes one entry for ZipTest::Write. A name ending in a slash stands for a folder and carries
// no bytes. A null password writes the entry unencrypted; the pointer isn't owned, so it must
// outlive the call, as the string literals used here do.
struct FixtureEntry {
  std::string name;
  std::string bytes;
  bool deflate = true;
  const char* password = nullptr;
};

// Bytes that compress, but not to nothing.
std::string Filler(size_t n) {
  std::string s;
  // A fixed seed makes the bytes the same on each run, so sizes and damaged offsets are
  // repeatable, and a shorter filler is a prefix of a longer one. The unsigned arithmetic wraps at
  // 32 bits on purpose.
  uint32_t x = 12345;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    // The literal holds 11 bytes before its terminator, among them a newline, a zero and 0xff, so
    // text-mode or zero-terminated handling would show up as a mismatch. The index comes from the
    // upper bits because the low bits of such a generator repeat after short cycles.
    s += "abcdefgh\n\0\xff"[(x >> 16) % 11];
  }
  return s;
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps line endings and zero bytes as they are. A file that can't be opened reads
  // as an empty string, so callers compare the contents rather than rely on an error.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are flushed before a
  // reader opens the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ZipTest : public ::testing::Test {
 protected:
  // Each test gets its own folder, so archives with the same name in different tests can't
  // collide, and TearDown removes whatever a failing test left behind.
  void SetUp() override { root = Paths::MakeTemporaryFolder("yarv-zip-test-"); }
  void TearDown() override { Paths::DeleteRecursively(root); }
  std::string Path(const std::string& name) const { return Paths::Combine(root, name); }
  // Files of the folder that are a writer's temporary files ("<name>.tmp.<pid>.<n>").
  int TemporaryFiles() const {
    int n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
      n += e.path().filename().string().find(".tmp.") != std::string::npos;
    return n;
  }

  // Writes the entries in the given order and returns the archive's full path. As it returns a
  // value it uses EXPECT throughout, so a failed step is recorded and the writing goes on.
  std::string Write(const std::string& name, const std::vector<FixtureEntry>& entries) {
    const std::string path = Path(name);
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(zf, nullptr);
    for (const auto& e : entries) {
      zip_fileinfo info{};
      const int method = e.deflate ? Z_DEFLATED : 0;
      // The checksum covers the original bytes, before compression and encryption. Locked entries
      // need it twice: for the check bytes in their encryption header and for the directory
      // record.
      const auto crc = crc32(0, reinterpret_cast<const Bytef*>(e.bytes.data()), static_cast<uInt>(e.bytes.size()));
      if (e.password) {
        // The library's own encryption does not follow the format, so encrypted entries
        // are written raw.
        const std::string raw = Encrypt(e.deflate ? Deflate(e.bytes) : e.bytes, e.password, static_cast<uint32_t>(crc));
        // Raw mode stores the bytes as handed over, while the method still says deflated where
        // that applies, so a reader knows to inflate after decrypting. The flag value 1 near the
        // end sets the bit that marks the entry as encrypted; no password goes to the library, or
        // it would encrypt again.
        EXPECT_EQ(zipOpenNewFileInZip4_64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                          Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                          nullptr, 0, 0, 1, 0),
                  ZIP_OK);
        EXPECT_EQ(zipWriteInFileInZip(zf, raw.data(), static_cast<unsigned>(raw.size())), ZIP_OK);
        // In raw mode the library never sees the original data, so its size and checksum have to
        // be supplied here. The stored size, with the 12 header bytes, it counts itself.
        EXPECT_EQ(zipCloseFileInZipRaw64(zf, e.bytes.size(), crc), ZIP_OK);
        continue;
      }
      EXPECT_EQ(zipOpenNewFileInZip64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                      e.deflate ? Z_DEFAULT_COMPRESSION : 0, 0),
                ZIP_OK);
      if (!e.bytes.empty()) {
        EXPECT_EQ(zipWriteInFileInZip(zf, e.bytes.data(), static_cast<unsigned>(e.bytes.size())), ZIP_OK);
      }
      EXPECT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    EXPECT_EQ(zipClose(zf, nullptr), ZIP_OK);
    return path;
  }

  static std::string Deflate(const std::string& bytes) {
    z_stream z{};
    // Negative window bits give a bare deflate stream without the zlib header and trailer, which
    // is the form ZIP entries hold.
    EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer is sized to the worst case, so a single deflate call with Z_FINISH can complete
    // and return Z_STREAM_END. The unused tail is cut off afterwards using total_out.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
  }

  // The classic ZIP cipher: a 12-byte header ending in the checksum's two high bytes, then the data.
  static std::string Encrypt(const std::string& data, const std::string& password, uint32_t crc) {
    const z_crc_t* table = get_crc_table();
    uint32_t k[3] = {0x12345678u, 0x23456789u, 0x34567890u};
    // One table-driven CRC-32 step for a single byte, without the inversions a full checksum adds
    // at its start and end.
    auto crcByte = [table](uint32_t c, unsigned char b) { return static_cast<uint32_t>(table[(c ^ b) & 0xffu]) ^ (c >> 8); };
    // Advances the three keys by one byte of plain text. The order matters: the second key uses
    // the first after its update, and the third uses the top byte of the second after its update.
    auto mix = [&](unsigned char c) {
      k[0] = crcByte(k[0], c);
      k[1] = (k[1] + (k[0] & 0xffu)) * 134775813u + 1u;
      k[2] = crcByte(k[2], static_cast<unsigned char>(k[1] >> 24));
    };
    for (unsigned char c : password) mix(c);
    // Real tools put random bytes in the first ten places; fixed ones keep the archive the same on
    // each run. A checksum of 0xAABBCCDD adds 0xBB and then 0xAA, and a reader tests the last byte
    // to notice a wrong password early.
    std::string plain = "0123456789";
    plain += static_cast<char>((crc >> 16) & 0xffu);
    plain += static_cast<char>(crc >> 24);
    plain += data;
    std::string out;
    for (unsigned char c : plain) {
      // The product can't overflow: t is at most 65535, and 65535 * 65534 is 4294770690, just
      // under 2^32. The narrowing to char then keeps the low eight bits of the shifted result as
      // the key byte.
      const uint32_t t = (k[2] & 0xffffu) | 2u;
      out += static_cast<char>(c ^ ((t * (t ^ 1u)) >> 8));
      // The keys advance with the plain byte, not the encrypted one just written, because the
      // decrypting side mixes in what it has recovered.
      mix(c);
    }
    return out;
  }

  std::string root;
};

TEST_F(ZipTest, WalksFolderAndFilesAndReadsThemBack) {
  const std::string big = Filler(100000);
  const std::string path = Write("plain.zip", {{"data/", "", false},
                                              {"data/a.txt", "hello", false},
                                              {"data/b.bin", big, true}});
  ZipReader zip;
  std::string error;
  ASSERT_TRUE(zip.Open(path, error)) << error;
  EXPECT_EQ(zip.EntryCount(), 3u);

  struct Seen {
    std::string name;
    uint64_t size;
    bool folder;
    std::string bytes;
  };
  std::vector<Seen> seen;
  ZipEntry e;
  // The folder entry is counted and returned like the files, and the caller has to skip reading
  // it. Reading happens inside the loop because the next NextEntry call moves on to another entry.
  while (zip.NextEntry(e, error)) {
    std::string bytes;
    if (!e.isFolder) {
      EXPECT_TRUE(zip.ReadCurrent(bytes, error)) << error;
    }
    EXPECT_FALSE(e.encrypted);
    seen.push_back({e.name, e.size, e.isFolder, bytes});
  }
  EXPECT_EQ(error, "");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].name, "data/");
  EXPECT_TRUE(seen[0].folder);
  EXPECT_EQ(seen[1].name, "data/a.txt");
  EXPECT_FALSE(seen[1].folder);
  EXPECT_EQ(seen[1].size, 5u);
  EXPECT_EQ(seen[1].bytes, "hello");
  EXPECT_EQ(seen[2].size, big.size());
  EXPECT_TRUE(seen[2].bytes == big);
  EXPECT_FALSE(zip.NextEntry(e, error));  // stays at the end
  EXPECT_EQ(error, "");

  // Streaming to a file; an entry over the read limit is refused before it is read.
  ASSERT_TRUE(zip.Open(path, error)) << error;
  while (zip.NextEntry(e, error) && e.name != "data/b.bin") {
  }
  ASSERT_EQ(e.name, "data/b.bin");
  std::string out = "unchanged";
  // The limit of 1000 is far below the entry's 100000 bytes. The refusal must leave the output
  // string alone and the entry current, since the extraction that follows uses it without another
  // NextEntry.
  EXPECT_FALSE(zip.ReadCurrent(out, error, 1000));
  EXPECT_EQ(out, "unchanged");
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  ASSERT_TRUE(zip.ExtractCurrent(Path("b.out"), error)) << error;
  EXPECT_TRUE(ReadFile(Path("b.out")) == big);
  EXPECT_EQ(TemporaryFiles(), 0) << "the extraction's temporary file went";
}

// Stored entries larger than the reader's file window, and small ones between them: every read
// and seek that crosses a window edge, walked in order and with entries skipped.
TEST_F(ZipTest, EntriesAcrossTheFileWindowReadBack) {
  const std::vector<FixtureEntry> entries = {{"a", Filler(70000), false},
                                             {"b", "x", false},
                                             {"c", Filler(150001), false},
                                             {"d", Filler(65536), true},
                                             {"e", Filler(65535), false}};
  const std::string path = Write("windows.zip", entries);
  std::string error;
  // An empty filter reads each entry in turn. With "c" or "e" the entries before it are passed
  // over unread, so the reader has to find the next one without having consumed the data in
  // between.
  for (const std::string only : {"", "c", "e"}) {
    SCOPED_TRACE(only);
    ZipReader zip;
    ASSERT_TRUE(zip.Open(path, error)) << error;
    ZipEntry e;
    size_t i = 0;
    for (; zip.NextEntry(e, error); ++i) {
      // Guards the index into entries below in case the reader returns more than were written.
      // Skipped entries count too, since continue still runs the loop's increment, and so the
      // final total must match in each pass.
      ASSERT_LT(i, entries.size());
      EXPECT_EQ(e.name, entries[i].name);
      if (!only.empty() && e.name != only) continue;
      std::string bytes;
      ASSERT_TRUE(zip.ReadCurrent(bytes, error)) << error;
      EXPECT_TRUE(bytes == entries[i].bytes) << e.name;
    }
    EXPECT_EQ(error, "");
    EXPECT_EQ(i, entries.size());
  }
}

TEST_F(ZipTest, PasswordProtectedEntries) {
  const std::string secret = Filler(5000);
  const std::string path = Write("locked.zip", {{"secret.bin", secret, true, "right"}, {"short.txt", "tiny", false, "right"}});
  struct Case {
    std::string password;
    bool ok;
    std::string errorPart;
  };
  for (const Case& c : {Case{"right", true, ""}, Case{"wrong", false, "password"},
                        Case{"", false, "no password"}}) {
    SCOPED_TRACE(c.password);
    ZipReader zip;
    std::string error;
    // Opening succeeds whatever the password, because names and sizes in the directory aren't
    // encrypted. A wrong or empty password first shows when an entry is read.
    ASSERT_TRUE(zip.Open(path, error, c.password)) << error;
    ZipEntry e;
    std::vector<std::string> read;
    while (zip.NextEntry(e, error)) {
      EXPECT_TRUE(e.encrypted);
      std::string bytes = "unchanged";
      // A failed read must not end the walk: the loop goes on to the second entry, and the error
      // must name the entry it belongs to. A wrong key passes the one-byte header check about once
      // in 256 tries, but with fixed archive bytes the outcome is the same on each run.
      const bool ok = zip.ReadCurrent(bytes, error);
      EXPECT_EQ(ok, c.ok) << e.name << ": " << error;
      if (ok) {
        read.push_back(bytes);
      } else {
        EXPECT_EQ(bytes, "unchanged");
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        EXPECT_NE(error.find(e.name), std::string::npos) << error;
      }
    }
    if (c.ok) {
      EXPECT_EQ(read, (std::vector<std::string>{secret, "tiny"}));
    }
  }
}

// Written by another tool: deflated, encrypted with "right", sizes in a trailing descriptor
// (so the header's check byte comes from the time).
const unsigned char kForeignLocked[] = {
    0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x09, 0x00, 0x08, 0x00, 0x9d, 0x11, 0x9b, 0x5d, 0x00, 0x88, 0x59, 0x0b,
    0x17, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x68, 0x69, 0x2e, 0x74, 0x78, 0x74,
    0xe9, 0xd8, 0x4f, 0x66, 0x32, 0xe5, 0x1b, 0x89, 0xc8, 0x79, 0x2a, 0x89, 0x1e, 0x8b, 0x10, 0x99, 0x7b, 0x79,
    0xa6, 0xa3, 0x6d, 0xca, 0xb9, 0x50, 0x4b, 0x07, 0x08, 0x00, 0x88, 0x59, 0x0b, 0x17, 0x00, 0x00, 0x00, 0x18,
    0x00, 0x00, 0x00, 0x50, 0x4b, 0x01, 0x02, 0x1e, 0x03, 0x14, 0x00, 0x09, 0x00, 0x08, 0x00, 0x9d, 0x11, 0x9b,
    0x5d, 0x00, 0x88, 0x59, 0x0b, 0x17, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xa4, 0x81, 0x00, 0x00, 0x00, 0x00, 0x68, 0x69, 0x2e, 0x74, 0x78,
    0x74, 0x50, 0x4b, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x34, 0x00, 0x00, 0x00, 0x4b,
    0x00, 0x00, 0x00, 0x00, 0x00};

TEST_F(ZipTest, ReadsAnotherToolsEncryptedEntry) {
  const std::string path = Path("foreign.zip");
  // The length is passed explicitly because the array contains zero bytes, which would end the
  // string early if it were read as C text.
  WriteFile(path, std::string(reinterpret_cast<const char*>(kForeignLocked), sizeof kForeignLocked));
  for (const std::string password : {"right", "wrong"}) {
    ZipReader zip;
    std::string error, bytes;
    ZipEntry e;
    ASSERT_TRUE(zip.Open(path, error, password)) << error;
    ASSERT_TRUE(zip.NextEntry(e, error)) << error;
    EXPECT_EQ(e.name, "hi.txt");
    EXPECT_TRUE(e.encrypted);
    // The check byte in this entry's encryption header is the high byte of the modification time,
    // as the format asks when the checksum follows the data. A reader that compared it with the
    // checksum would turn down the right password.
    EXPECT_EQ(zip.ReadCurrent(bytes, error), password == "right") << error;
    EXPECT_EQ(bytes, password == "right" ? "hello hello hello hello\n" : "");
  }
}

TEST_F(ZipTest, DamagedArchivesFailCleanly) {
  const std::string big = Filler(50000);
  const std::string good = ReadFile(Write("one.zip", {{"one.bin", big, true}}));
  const size_t local = good.find("PK\x03\x04");
  const size_t central = good.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  // Writes the original size, low byte first, into both the local header (offset 22) and the
  // directory record (offset 24). The two then agree with each other, and the mismatch can only be
  // found against the data. For 49999, which is 0xC34F, the bytes are 4F C3 00 00.
  auto patchSize = [&](uint32_t size) {
    std::string s = good;
    for (size_t at : {local + 22, central + 24})
      for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xff);
    return s;
  };
  std::string flipped = good;
  // The data starts after the 30 fixed header bytes and the 7 letters of the name. Going a quarter
  // of the archive further lands well inside the stream, away from the headers and, in the locked
  // archive, past the 12-byte encryption header.
  flipped[local + 30 + 7 + good.size() / 4] ^= 0x55;  // inside the compressed bytes
  std::string flippedLocked = ReadFile(Write("locked.zip", {{"one.bin", big, true, "pw"}}));
  flippedLocked[local + 30 + 7 + flippedLocked.size() / 4] ^= 0x55;
  const uint32_t n = static_cast<uint32_t>(big.size());

  struct Case {
    const char* what;
    std::string bytes;
    bool opens;
    std::string password = {};
  };
  const std::vector<Case> cases = {
      {"truncated", good.substr(0, good.size() / 2), false},
      {"directory cut off", good.substr(0, central), false},
      {"not an archive", "just some text, no archive here", false},
      {"empty file", "", false},
      {"corrupt data", flipped, true},
      {"corrupt encrypted data", flippedLocked, true, "pw"},
      {"size too small", patchSize(n - 1), true},
      {"size too large", patchSize(n + 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path("bad.zip");
    WriteFile(path, c.bytes);
    ZipReader zip;
    std::string error;
    ASSERT_EQ(zip.Open(path, error, c.password), c.opens) << error;
    if (!c.opens) {
      // A failed open must name the archive in its error and leave the reader closed, so that a
      // caller can't go on with half-loaded state.
      EXPECT_NE(error.find(path), std::string::npos) << error;
      EXPECT_FALSE(zip.IsOpen());
      continue;
    }
    ZipEntry e;
    ASSERT_TRUE(zip.NextEntry(e, error)) << error;
    // Damage to the data isn't visible when the archive is opened or the entry is reached, just
    // when it is read. The marker text shows that no partly unpacked bytes get into the caller's
    // string.
    std::string out = "unchanged";
    EXPECT_FALSE(zip.ReadCurrent(out, error));
    EXPECT_EQ(out, "unchanged");
    EXPECT_NE(error.find("one.bin"), std::string::npos) << error;

    // Streaming the same entry leaves no file behind, and an existing target as it was.
    ASSERT_TRUE(zip.Open(path, error, c.password)) << error;
    ASSERT_TRUE(zip.NextEntry(e, error)) << error;
    // Two targets are tried: one that doesn't exist yet and one with old contents. Writing
    // straight to the target would leave a partial file in the first case and destroy the old
    // contents in the second.
    WriteFile(Path("kept.out"), "old");
    EXPECT_FALSE(zip.ExtractCurrent(Path("new.out"), error));
    EXPECT_FALSE(zip.ExtractCurrent(Path("kept.out"), error));
    EXPECT_FALSE(Paths::FileExists(Path("new.out")));
    EXPECT_EQ(TemporaryFiles(), 0) << "the failed extractions' temporary files went";
    EXPECT_EQ(ReadFile(Path("kept.out")), "old");
  }
}

// Everything a walk of the archive tells: whether it opens, each entry and its read, the errors.
std::string Transcript(ZipReader& zip, bool opened, const std::string& openError) {
  if (!opened) return "not opened: " + openError;
  std::string t = "entries " + std::to_string(zip.EntryCount()) + "\n";
  ZipEntry e;
  std::string error;
  // A failed read is written into the text and the walk continues, so the comparison covers the
  // entries after a damaged one too. The text after "end:" then shows whether the walk stopped at
  // the end or on an error.
  while (zip.NextEntry(e, error)) {
    std::string bytes;
    const bool ok = zip.ReadCurrent(bytes, error);
    // The size and checksum stand in for the contents, so a mismatch prints a short line instead
    // of 100000 bytes of filler.
    t += e.name + " " + std::to_string(e.size) + (e.encrypted ? " locked " : " ") +
         (ok ? std::to_string(bytes.size()) + " bytes, crc " + std::to_string(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())))
             : "fails: " + error) + "\n";
  }
  return t + "end: " + error;
}

// The same bytes opened in memory read exactly as from the file: good, locked and damaged ones.
TEST_F(ZipTest, AnArchiveInMemoryReadsLikeItsFile) {
  const std::string big = Filler(100000);
  const std::string good = ReadFile(Write("good.zip", {{"data/", "", false}, {"data/a.txt", "hello", false}, {"data/b.bin", big, true}}));
  const std::string locked = ReadFile(Write("locked.zip", {{"secret.bin", Filler(5000), true, "right"}}));
  std::string flipped = good;
  // The directory starts right after the last entry's data, so 100 bytes before its first record
  // lies within the compressed bytes of data/b.bin.
  flipped[flipped.find("PK\x01\x02") - 100] ^= 0x55;
  // A local header that disagrees with its directory record (its checksum), which the library
  // refuses, and one whose stored sizes disagree (the method's field too).
  std::string localCrc = good, localSizes = good;
  // The first match of the name is in the local header, 30 bytes after that header's start, so the
  // search for the signature begins there. Offset 14 is the checksum field. The directory record
  // keeps the true value, so the two disagree.
  localCrc[localCrc.find("PK\x03\x04", localCrc.find("data/a.txt") - 30) + 14] ^= 0x01;
  const size_t bLocal = localSizes.find("PK\x03\x04", localSizes.find("data/b.bin") - 30);
  // Offsets 18 and 22 hold the compressed and the original size in the local header. Flipping the
  // lowest bit changes each by one and leaves the directory's sizes as they were.
  localSizes[bLocal + 18] ^= 0x01;
  localSizes[bLocal + 22] ^= 0x01;
  const std::string foreign(reinterpret_cast<const char*>(kForeignLocked), sizeof kForeignLocked);
  struct Case {
    const char* what;
    std::string bytes;
    std::string password = {};
  };
  const std::vector<Case> cases = {
      {"good", good},
      {"locked", locked, "right"},
      {"locked, wrong password", locked, "wrong"},
      {"another tool's", foreign, "right"},
      {"corrupt data", flipped},
      {"local checksum disagrees", localCrc},
      {"local sizes disagree", localSizes},
      {"truncated", good.substr(0, good.size() / 2)},
      {"directory cut off", good.substr(0, good.find("PK\x01\x02"))},
      {"not an archive", "just some text, no archive here"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path("case.zip");
    WriteFile(path, c.bytes);
    ZipReader fromFile, inMemory;
    std::string fileError, memoryError;
    const bool fileOpened = fromFile.Open(path, fileError, c.password);
    const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    const bool memoryOpened = inMemory.OpenMemory(bytes, path, memoryError, c.password);
    // The path is also given as the name of the in-memory archive. Errors quote that name, so
    // without it the two transcripts would differ in wording even where the readers behave alike.
    EXPECT_EQ(Transcript(inMemory, memoryOpened, memoryError), Transcript(fromFile, fileOpened, fileError));
  }
  // The name given stands for the archive in errors.
  ZipReader zip;
  std::string error;
  EXPECT_FALSE(zip.OpenMemory(std::vector<uint8_t>{'n', 'o'}, "the update pack", error));
  EXPECT_NE(error.find("the update pack"), std::string::npos) << error;
}

TEST_F(ZipTest, AnEntryIsFoundAgainByItsPosition) {
  const std::string big = Filler(70000);
  ZipReader zip;
  std::string error;
  ASSERT_TRUE(zip.Open(Write("p.zip", {{"a.txt", "alpha", false}, {"b.bin", big, true}, {"c.txt", "gamma", true}}), error));
  ZipEntry e;
  ZipEntryPosition none;
  EXPECT_FALSE(zip.CurrentPosition(none));  // no entry yet
  std::vector<std::pair<std::string, ZipEntryPosition>> seen;
  while (zip.NextEntry(e, error)) {
    ZipEntryPosition at;
    ASSERT_TRUE(zip.CurrentPosition(at));
    seen.emplace_back(e.name, at);
  }
  ASSERT_EQ(seen.size(), 3u);
  const std::map<std::string, std::string> bytes = {{"a.txt", "alpha"}, {"b.bin", big}, {"c.txt", "gamma"}};
  // Going backwards through positions saved earlier shows that they stay valid after the walk has
  // moved on and even ended, and that a seek doesn't depend on the entry visited before it.
  for (auto it = seen.rbegin(); it != seen.rend(); ++it) {  // backwards, after the walk ended
    ASSERT_TRUE(zip.SeekEntry(it->second, e, error)) << error;
    EXPECT_EQ(e.name, it->first);
    std::string out;
    ASSERT_TRUE(zip.ReadCurrent(out, error)) << error;
    EXPECT_EQ(out, bytes.at(it->first));
  }
  // The walk goes on from a sought entry.
  ASSERT_TRUE(zip.SeekEntry(seen[1].second, e, error));
  ASSERT_TRUE(zip.NextEntry(e, error));
  EXPECT_EQ(e.name, "c.txt");
  // Seven bytes past the start of a record there is no record signature, so the position must be
  // refused even though its index, 2, is a real one. The output string is declared after this to
  // check that the seek didn't leave the previously current entry readable.
  EXPECT_FALSE(zip.SeekEntry({seen[2].second.directoryOffset + 7, 2}, e, error));
  EXPECT_FALSE(error.empty());
  std::string out;
  EXPECT_FALSE(zip.ReadCurrent(out, error));  // a failed seek leaves no entry current
  ZipReader closed;
  EXPECT_FALSE(closed.SeekEntry(seen[0].second, e, error));
}

// The listing of an archive gives what the walk with NextEntry and CurrentPosition gives, or
// fails where the walk does: on disk, in memory, with names longer than the first buffer.
TEST_F(ZipTest, TheListingGivesTheWalksNamesAndPositions) {
  // The name is 300 + 4 = 304 characters long. Placed second, it also tests that names read after
  // it are not cut or mixed with its remains.
  const std::string longName = std::string(300, 'n') + ".txt";
  const std::string good =
      ReadFile(Write("l.zip", {{"a/", "", false}, {longName, "long", false}, {"b.bin", Filler(3000), true}, {"c", "", false}}));
  std::string badSecond = good;
  // Starting the search one byte after the first directory signature finds the second one.
  // Changing its "P" to "p" leaves the first record readable, so the failure comes midway through
  // the walk.
  badSecond[badSecond.find("PK\x01\x02", badSecond.find("PK\x01\x02") + 1)] ^= 0x20;
  // The record that closes an archive is 22 bytes long when there is no comment, so cutting 30
  // removes it together with the last 8 bytes of the directory.
  const std::string cases[] = {good, badSecond, good.substr(0, good.size() - 30)};
  for (const std::string& bytes : cases) {
    const std::string path = Path("case.zip");
    WriteFile(path, bytes);
    const std::vector<uint8_t> memory(bytes.begin(), bytes.end());
    for (const bool inMemory : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (inMemory ? "in memory, " : "from the file, ") << bytes.size() << " bytes");
      ZipReader walked, listed;
      std::string error;
      const bool opened = inMemory ? walked.OpenMemory(memory, path, error) : walked.Open(path, error);
      ASSERT_EQ(opened, inMemory ? listed.OpenMemory(memory, path, error) : listed.Open(path, error));
      if (!opened) continue;
      std::vector<ZipReader::Listed> walk;
      ZipEntry e;
      while (walked.NextEntry(e, error)) {
        // The entry goes in with an empty position that CurrentPosition then fills in place, while
        // the entry is still current.
        walk.push_back({e.name, {}});
        ASSERT_TRUE(walked.CurrentPosition(walk.back().position));
      }
      // An empty error after the loop means the walk reached the end. The listing must succeed or
      // fail to match, and after a failure there is no complete walk to compare it with.
      const bool walkOk = error.empty();
      std::vector<ZipReader::Listed> list;
      EXPECT_EQ(listed.ListEntries(list, error, 100), walkOk) << error;
      if (!walkOk) continue;
      ASSERT_EQ(list.size(), walk.size());
      for (size_t i = 0; i < walk.size(); ++i) {
        EXPECT_EQ(list[i].name, walk[i].name);
        EXPECT_EQ(list[i].position.directoryOffset, walk[i].position.directoryOffset);
        EXPECT_EQ(list[i].position.index, walk[i].position.index);
      }
      ASSERT_GE(list.size(), 2u);
      EXPECT_EQ(list[1].name, longName);
      ASSERT_TRUE(listed.SeekEntry(list[1].position, e, error)) << error;  // the positions serve a seek
      std::string out;
      ASSERT_TRUE(listed.ReadCurrent(out, error)) << error;
      EXPECT_EQ(out, "long");
      std::vector<ZipReader::Listed> few;
      // The archive has four entries, so a limit of 2 must make the call fail rather than return a
      // shortened list that looks complete.
      EXPECT_FALSE(listed.ListEntries(few, error, 2));  // more entries than allowed
    }
  }
}

TEST_F(ZipTest, MisuseIsAnError) {
  ZipReader zip;
  std::string error, out;
  ZipEntry e;
  EXPECT_FALSE(zip.Open(Path("missing.zip"), error));
  EXPECT_NE(error.find("missing.zip"), std::string::npos);
  // The open before this failed, so there is no archive to walk. The false result must come with
  // an error text, or a caller would take it for the normal end of an archive.
  EXPECT_FALSE(zip.NextEntry(e, error));
  EXPECT_FALSE(error.empty());
  // The reader whose first open failed is used again, so a failed open must not prevent a later
  // one. The error is cleared next so that the final check can be met just by text that
  // ReadCurrent itself wrote.
  ASSERT_TRUE(zip.Open(Write("a.zip", {{"a", "x", false}}), error)) << error;
  error.clear();
  EXPECT_FALSE(zip.ReadCurrent(out, error));  // before the first NextEntry
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
