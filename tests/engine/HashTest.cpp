/*
 * Checks the MD5 functions against known digests, then uses the one-shot form as the reference for
 * hashing in pieces and from files. The file tests work in a temporary folder made before each
 * test and deleted after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Hash.h"
#include "engine/Paths.h"

namespace engine {
namespace {

TEST(Md5, KnownVectors) {
  EXPECT_EQ(Md5Of(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Of("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Md5Of("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(Md5, PiecesEqualOneShotAndFinalStartsAfresh) {
  Md5 md5;
  md5.Update("a");
  md5.Update("");
  md5.Update("bc");
  EXPECT_EQ(md5.Final(), Md5Of("abc"));
  // The first `Final` reset the state, so this one hashes no bytes at all.
  EXPECT_EQ(md5.Final(), Md5Of(""));
  md5.Update("abc");
  EXPECT_EQ(md5.Final(), Md5Of("abc"));
}

class Md5FileTest : public ::testing::Test {
 protected:
  void SetUp() override { root = Paths::MakeTemporaryFolder("yarv-hash-test-"); }
  void TearDown() override { Paths::DeleteRecursively(root); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = Paths::Combine(root, name);
    // The stream is a temporary, so the file is flushed and closed before its path is returned for
    // reading.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string root;
};

TEST_F(Md5FileTest, FilesHashTheirBytes) {
  // Several read chunks with a ragged tail, and bytes of every value.
  std::string big;
  // 131 is odd, so each run of 256 bytes holds every value once; 200000 is 781 * 256 + 64, which
  // leaves the tail.
  for (size_t i = 0; i < 200000; ++i) big += static_cast<char>((i * 131) % 256);
  std::string hash = "unset", error;
  ASSERT_TRUE(Md5OfFile(Write("big.bin", big), hash, error)) << error;
  EXPECT_EQ(hash, Md5Of(big));
  ASSERT_TRUE(Md5OfFile(Write("empty.bin", ""), hash, error)) << error;
  EXPECT_EQ(hash, "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(Md5FileTest, MissingFileOrFolderIsAnError) {
  for (const std::string& path : {Paths::Combine(root, "missing.bin"), root}) {
    std::string hash = "unset", error;
    EXPECT_FALSE(Md5OfFile(path, hash, error)) << path;
    // A failed call leaves the caller's hash as it was.
    EXPECT_EQ(hash, "unset");
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
