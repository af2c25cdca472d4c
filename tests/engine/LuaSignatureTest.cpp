// Script signatures: Base64, the CryptoAPI public-key blob and RSA PKCS #1 v1.5 SHA-1
// verification against a vector made with the test key (checked with the openssl tool).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/Paths.h"
#include "engine/lua/LuaSignature.h"

namespace {

using engine::lua::DecodeBase64;
using engine::lua::EncodeBase64;
using engine::lua::SignatureVerifier;

// Reads a file from the lua folder under YARV_TEST_DATA. An unset variable or a failed read marks
// the test as failed but does not stop it, because a fatal assertion needs a void function; the
// caller then goes on with whatever was read.
std::string TestData(const std::string& name) {
  const char* root = std::getenv("YARV_TEST_DATA");
  std::string bytes, error;
  EXPECT_TRUE(root && engine::Paths::ReadAllBytes(std::string(root) + "/lua/" + name, bytes, error)) << name;
  return bytes;
}

// The key must end without a line break, since the import test counts its characters exactly.
std::string TestKeyText() {
  std::string t = TestData("TEST_ONLY_public_key.txt");
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t;
}

TEST(LuaSignatureTest, Base64IsStrict) {
  struct Case {
    const char* text;
    bool ok;
    const char* bytes;
  };
  // A line break between groups is skipped, while wrong padding, data after the padding and
  // characters outside the alphabet are refused.
  const Case cases[] = {
      {"", true, ""},          {"Zg==", true, "f"},     {"Zm8=", true, "fo"},  {"Zm9v", true, "foo"},
      {"Zm9v\nYmFy", true, "foobar"}, {"Zg=", false, ""}, {"Z===", false, ""}, {"Zg==Zg==", false, ""},
      {"Zm9*", false, ""},     {"Z=g=", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The preset text shows that a successful decode replaces the output: for the empty input the
    // result must be empty, not "unchanged".
    std::string out = "unchanged";
    EXPECT_EQ(DecodeBase64(c.text, out), c.ok);
    if (c.ok) {
      EXPECT_EQ(out, c.bytes);
    }
  }
  // Lengths 0 to 4 go through every padding form. The last string is given its length because its
  // first byte is zero, which would otherwise end it at once.
  for (const std::string& s : std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)}) {
    std::string back;
    ASSERT_TRUE(DecodeBase64(EncodeBase64(s), back));
    EXPECT_EQ(back, s);
  }
}

TEST(LuaSignatureTest, ImportsOnlyWellFormedRsaPublicKeyBlobs) {
  const std::string text = TestKeyText();
  // 200 characters are 50 groups of 3 bytes, 150 in all; two padding signs bring that down to the
  // 148 bytes checked below.
  EXPECT_EQ(text.size(), 200u);
  std::string error;
  auto key = SignatureVerifier::FromBase64Blob(text, error);
  ASSERT_TRUE(key) << error;
  EXPECT_EQ(key->SignatureSize(), 128u);

  std::string blob;
  ASSERT_TRUE(DecodeBase64(text, blob));
  ASSERT_EQ(blob.size(), 148u);
  // Works on a copy, so each case differs from the accepted blob in one byte only.
  auto with = [&](size_t at, char v) {
    std::string b = blob;
    b[at] = v;
    return b;
  };
  EXPECT_TRUE(SignatureVerifier::FromBlob(with(5, 0x24), error));  // a signature key (CALG_RSA_SIGN)
  EXPECT_FALSE(SignatureVerifier::FromBlob(with(0, 0x07), error)); // a private-key blob
  EXPECT_FALSE(SignatureVerifier::FromBlob(with(1, 0x03), error));
  EXPECT_FALSE(SignatureVerifier::FromBlob(with(8, 'X'), error));  // not "RSA1"
  EXPECT_FALSE(SignatureVerifier::FromBlob(with(16, 0x02), error)); // an even exponent
  EXPECT_FALSE(SignatureVerifier::FromBlob(blob.substr(0, 147), error));
  EXPECT_FALSE(SignatureVerifier::FromBlob(blob + "x", error));
  // Byte 13 is the second byte of the little-endian bit length: 0x0400 is 1024, and 0x08 in its
  // place gives 0x0800, 2048.
  EXPECT_FALSE(SignatureVerifier::FromBlob(with(13, 0x08), error));  // 2048 bits stated, 1024 given
  EXPECT_FALSE(SignatureVerifier::FromBase64Blob("", error));
  EXPECT_FALSE(SignatureVerifier::FromBase64Blob("not base64!", error));
}

TEST(LuaSignatureTest, VerifiesBigEndianPkcs1Sha1Signatures) {
  std::string error;
  auto key = SignatureVerifier::FromBase64Blob(TestKeyText(), error);
  ASSERT_TRUE(key) << error;
  const std::string file = TestData("vector_chunk.bytes");
  // The vector file is the 128-byte signature followed by the signed chunk. With fewer than 128
  // bytes substr throws, which also ends the test.
  ASSERT_EQ(file.substr(128), TestData("vector_chunk.lua"));
  const std::string sig = file.substr(0, 128), chunk = file.substr(128);
  EXPECT_TRUE(key->Verify(chunk, sig));

  std::string changed = chunk;
  changed[3] ^= 1;
  EXPECT_FALSE(key->Verify(changed, sig));
  std::string reversed = sig;  // the little-endian form CryptoAPI itself would write
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_FALSE(key->Verify(chunk, reversed));
  EXPECT_FALSE(key->Verify(chunk, sig.substr(1)));
  EXPECT_TRUE(key->Verify(chunk, sig));  // a failed check leaves the prepared contexts usable
}

TEST(LuaSignatureTest, ThreadsShareOneVerifier) {
  std::string error;
  auto key = SignatureVerifier::FromBase64Blob(TestKeyText(), error);
  ASSERT_TRUE(key) << error;
  const std::string file = TestData("vector_chunk.bytes");
  const std::string sig = file.substr(0, 128), chunk = file.substr(128);
  std::string changed = chunk;
  changed[0] ^= 1;
  // The workers only count wrong answers; the one assertion runs on the main thread after the
  // joins. Each round mixes a passing and a failing check, so state leaking between threads would
  // show up in either.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i)
        if (!key->Verify(chunk, sig) || key->Verify(changed, sig)) ++wrong;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
