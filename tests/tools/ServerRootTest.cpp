/*
 * Builds a server root from a small source folder and checks it from the reader's side: the
 * listing must describe the files on disk, and the split pack must join back into an archive with
 * the original bytes. The fixture writes three source files into a temporary folder and removes it
 * afterwards. The main test builds once, walks the listing, joins and unzips the parts, then
 * builds again over the first result. The second test covers input that must be refused.
 */
#include "tools/packer/ServerRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/FileTool.h"
#include "engine/Hash.h"
#include "engine/Paths.h"
#include "engine/Zip.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The ordered JSON type keeps keys as they stand in the file, so comparing the result also checks
// their order.
std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> out;
  for (const auto& [k, v] : j.items()) out.push_back(k);
  return out;
}

class ServerRootTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    m_dir = engine::Paths::MakeTemporaryFolder("server-root");
    for (const auto& [name, bytes] : m_files) Write(m_dir + "/src/" + name, bytes);
  }
  void TearDown() override {
    engine::Paths::DeleteRecursively(m_dir);
    ClientTest::TearDown();
  }
  // ASSERT_TRUE returns from this helper alone, so the calling test goes on after a failed write.
  static void Write(const std::string& path, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(path, bytes, error)) << error;
  }
  static std::string Read(const std::string& path) {
    std::string out, error;
    EXPECT_TRUE(engine::Paths::ReadAllBytes(path, out, error)) << error;
    return out;
  }
  // Fixed-seed noise, the same on each run, taken from the top byte of a 32-bit generator that
  // wraps. It hardly compresses, so the pack stays larger than one 1 KB part. With the same seed,
  // a shorter result is a prefix of a longer one.
  static std::string Noise(size_t n) {
    std::string s(n, '\0');
    uint32_t x = 12345;
    for (auto& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    return s;
  }

  std::string m_dir;
  const std::map<std::string, std::string> m_files = {
      {"StreamingAssets", "manifest"}, {"ui/loginui", Noise(3000)}, {"maps/map001", Noise(2000)}};
};

TEST_F(ServerRootTest, ListsEveryFileAndThePartsJoinToTheFullPack) {
  packer::ServerRootOptions options;
  options.version = 7;
  options.partKb = 1;
  options.stages = {{"maps/", 1}};
  const std::string out = m_dir + "/root";
  std::string error;
  ASSERT_TRUE(packer::BuildServerRoot(m_dir + "/src", out, options, error)) << error;

  const Json list = Json::parse(Read(out + "/res.json"));
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"m_version", "m_baseURL", "m_forceMd5", "m_list"}));
  EXPECT_EQ(list["m_version"], 7);
  const std::string files = out + "/files/7/";
  std::vector<std::string> names;
  for (const auto& e : list["m_list"]) {
    EXPECT_EQ(Keys(e), (std::vector<std::string>{"m_id", "m_fileName", "m_savePath", "m_md5", "m_version", "m_size",
                                                 "m_forceMd5", "m_downLoadPos"}));
    const std::string name = e["m_fileName"];
    names.push_back(name);
    // The name is already pushed, so ids count from 1.
    EXPECT_EQ(e["m_id"], names.size());
    EXPECT_EQ(e["m_version"], 7);
    EXPECT_EQ(e["m_md5"], engine::Md5Of(Read(files + name))) << name;
    EXPECT_EQ(e["m_size"], fs::file_size(files + name)) << name;
    EXPECT_EQ(e["m_downLoadPos"], name == "maps/map001" ? 1 : 0) << name;
  }
  // Three source files, at least one part and the split info make five.
  ASSERT_GE(names.size(), 5u);
  // The pack's files come first in the list. With three parts there would be 7 names and packFiles
  // would be 4: names 0 to 2 are the parts and name 3 is the split info.
  const size_t packFiles = names.size() - m_files.size();
  for (size_t k = 0; k + 1 < packFiles; ++k) EXPECT_EQ(names[k], "fullPack.zip@_" + std::to_string(k + 1) + ".split");
  EXPECT_EQ(names[packFiles - 1], "fullPack.zip_splitInfo.split");
  EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(packFiles), names.end()),
            (std::vector<std::string>{"StreamingAssets", "maps/map001", "ui/loginui"}));
  EXPECT_EQ(list["m_list"][packFiles + 2]["m_savePath"], "ui");
  EXPECT_EQ(list["m_list"][packFiles]["m_savePath"], "");
  EXPECT_EQ(Read(files + "ui/loginui"), m_files.at("ui/loginui"));

  // The parts join back to an archive of the stage-0 files and their list.
  ASSERT_EQ(FileTool::JoinFullPack(files, false), FileTool::JoinResult::Joined);
  engine::ZipReader zip;
  ASSERT_TRUE(zip.Open(files + "fullPack.zip", error)) << error;
  std::map<std::string, std::string> packed;
  engine::ZipEntry entry;
  while (zip.NextEntry(entry, error)) {
    std::string bytes;
    ASSERT_TRUE(zip.ReadCurrent(bytes, error)) << error;
    EXPECT_FALSE(entry.encrypted);
    packed[entry.name] = bytes;
  }
  // maps/map001 is in stage 1 and stays out of the pack, which leaves two files and the list
  // itself.
  ASSERT_EQ(packed.size(), 3u);
  EXPECT_EQ(packed["StreamingAssets"], "manifest");
  EXPECT_EQ(packed["ui/loginui"], m_files.at("ui/loginui"));
  const Json inner = Json::parse(packed["yarvDownLoadList.txt"]);
  ASSERT_EQ(inner["m_list"].size(), 2u);
  EXPECT_EQ(inner["m_list"][1]["m_fileName"], "ui/loginui");
  EXPECT_EQ(inner["m_list"][1]["m_savePath"], "ui");
  EXPECT_EQ(inner["m_list"][1]["m_md5"], engine::Md5Of(m_files.at("ui/loginui")));

  // A second build replaces the root.
  options.version = 8;
  ASSERT_TRUE(packer::BuildServerRoot(m_dir + "/src", out, options, error)) << error;
  EXPECT_FALSE(fs::exists(out + "/files/7"));
  EXPECT_TRUE(fs::exists(out + "/files/8/ui/loginui"));
}

// The refusals have different causes: an output folder with foreign content, which must stay
// untouched, an output inside the source, a missing source, and a source file that bears the name
// of the pack itself.
TEST_F(ServerRootTest, RefusesWhatItCannotPack) {
  std::string error;
  Write(m_dir + "/other/keep.txt", "keep");
  EXPECT_FALSE(packer::BuildServerRoot(m_dir + "/src", m_dir + "/other", {}, error));
  EXPECT_EQ(Read(m_dir + "/other/keep.txt"), "keep");
  EXPECT_FALSE(packer::BuildServerRoot(m_dir + "/src", m_dir + "/src/root", {}, error));
  EXPECT_FALSE(packer::BuildServerRoot(m_dir + "/missing", m_dir + "/root", {}, error));
  Write(m_dir + "/src/fullPack.zip", "clash");
  EXPECT_FALSE(packer::BuildServerRoot(m_dir + "/src", m_dir + "/root", {}, error));
}

}  // namespace
}  // namespace yarv
