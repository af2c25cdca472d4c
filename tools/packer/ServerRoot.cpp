/*
 * Turns a source folder into a folder tree that a web server can hand out: a copy of each file
 * under a version folder, a split zip of the stage-0 files, and a JSON list of it all.
 * BuildServerRoot checks its arguments and lists the source before it deletes earlier output.
 * Copying then fills in the digest and size of each entry, which both the list inside the zip and
 * the outer res.json reuse. The steps depend on each other in that order, and res.json comes last.
 */
#include "tools/packer/ServerRoot.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "assets/FileTool.h"
#include "engine/Hash.h"
#include "engine/Paths.h"

namespace yarv::packer {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr std::string_view kListInPack = "yarvDownLoadList.txt";

// Filled in two passes: name, savePath and stage while the source is listed, md5 and size once the
// file has been copied.
struct FileEntry {
  std::string name;     // relative, '/' separators
  std::string savePath;  // its folder part
  std::string md5;
  uint64_t size = 0;
  int stage = 0;
};

// Accepts names whose segments are all real: "ui/a.lua" passes, while "/a", "ui//a", "ui/" and
// "../a" are refused.
bool PlainRelative(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  size_t pos = 0;
  while (true) {
    const size_t slash = name.find('/', pos);
    // For the last segment slash is npos, and substr cuts the oversized length down to what
    // remains.
    const std::string_view seg = std::string_view(name).substr(pos, slash - pos);
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (slash == std::string::npos) return true;
    pos = slash + 1;
  }
}

// The ordered JSON type keeps the keys in the order of insertion, so the text of the list is
// stable.
Json Record(int id, const std::string& name, const std::string& savePath, const std::string& md5, int version,
            uint64_t size, int stage) {
  Json j;
  j["m_id"] = id;
  j["m_fileName"] = name;
  j["m_savePath"] = savePath;
  j["m_md5"] = md5;
  j["m_version"] = version;
  j["m_size"] = size;
  j["m_forceMd5"] = false;
  j["m_downLoadPos"] = stage;
  return j;
}

Json List(int version, const std::string& baseUrl, Json entries) {
  Json j;
  j["m_version"] = version;
  j["m_baseURL"] = baseUrl;
  j["m_forceMd5"] = false;
  j["m_list"] = std::move(entries);
  return j;
}

// Closes the archive on the early returns. The result of zipClose is dropped here, so the success
// path closes it explicitly.
struct ZipCloser {
  void operator()(void* z) const {
    if (z) zipClose(z, nullptr);
  }
};

// Takes the content from `bytes` when it is not null, otherwise from `sourceFile`.
bool AddEntry(zipFile zip, const std::string& name, const std::string& sourceFile, const std::string* bytes,
              std::string& error) {
  zip_fileinfo info{};
  info.tmz_date.tm_year = 1980;  // a fixed date: the same input gives the same archive
  info.tmz_date.tm_mday = 1;
  uint64_t size = bytes ? bytes->size() : 0;
  if (!bytes) {
    std::error_code ec;
    size = fs::file_size(sourceFile, ec);
  }
  // Zip64 must be chosen when the entry is opened, before its data is written. Sizes from
  // 4294967295 bytes up need it.
  if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION, size >= 0xffffffffu ? 1 : 0) != ZIP_OK) {
    error = "cannot add " + name + " to the full pack";
    return false;
  }
  bool ok = true;
  if (bytes) {
    ok = zipWriteInFileInZip(zip, bytes->data(), static_cast<unsigned>(bytes->size())) == ZIP_OK;
  } else {
    std::ifstream in(sourceFile, std::ios::binary);
    std::vector<char> buf(size_t{1} << 20);
    while (ok && in) {
      in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
      const auto n = in.gcount();
      // The last read is usually short and sets the stream's fail state, but gcount still tells
      // what arrived: a file of 2.5 MiB is written as 1, 1 and 0.5 MiB.
      if (n > 0) ok = zipWriteInFileInZip(zip, buf.data(), static_cast<unsigned>(n)) == ZIP_OK;
    }
    ok = ok && !in.bad();
  }
  // The entry is closed even after a failed write, and a failed close also counts as failure.
  if (zipCloseFileInZip(zip) != ZIP_OK) ok = false;
  if (!ok) error = "cannot write " + name + " into the full pack";
  return ok;
}

}  // namespace

bool BuildServerRoot(const std::string& source, const std::string& out, const ServerRootOptions& options,
                     std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(source, ec)) {
    error = source + " is not a folder";
    return false;
  }
  if (options.partKb < 1 || options.version < 0) {
    error = "the part size must be at least 1 KB and the version not negative";
    return false;
  }
  const fs::path outDir(out);
  if (fs::exists(outDir, ec)) {
    if (!fs::is_directory(outDir, ec)) {
      error = out + " is not a folder";
      return false;
    }
    // A later step deletes "files" and res.json in this folder, so a folder with content is
    // accepted only if it has a res.json.
    if (!fs::is_empty(outDir, ec) && !fs::exists(outDir / "res.json", ec)) {
      error = out + " holds other files than a server root";
      return false;
    }
  }
  // The weak form also works when the output folder does not exist yet.
  const fs::path src = fs::weakly_canonical(source, ec);
  const fs::path dst = fs::weakly_canonical(outDir, ec);
  // With source /a/src, output /a/src/root gives "root" and is refused, as is the source itself,
  // which gives ".". Output /a/root gives "../root" and passes. Output inside the source would be
  // listed as input on the next run.
  if (const auto rel = dst.lexically_relative(src); !rel.empty() && *rel.begin() != "..") {
    error = out + " lies inside " + source;
    return false;
  }

  std::vector<FileEntry> files;
  for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    FileEntry f;
    f.name = it->path().lexically_relative(source).generic_string();
    // The pack, its parts and the split information share the version folder with the copies, so a
    // name containing the pack's name could collide with them. The list's name is reserved inside
    // the zip.
    if (!PlainRelative(f.name) || f.name.find(FileTool::kFullPackName) != std::string::npos ||
        f.name == kListInPack) {
      error = "cannot list the file " + f.name;
      return false;
    }
    const size_t slash = f.name.rfind('/');
    f.savePath = slash == std::string::npos ? "" : f.name.substr(0, slash);
    // The first matching prefix decides, and a file that matches none keeps stage 0. The match is
    // on plain text, so "ui" also covers "uikit/a".
    for (const auto& [prefix, stage] : options.stages)
      if (f.name.starts_with(prefix)) {
        f.stage = stage;
        break;
      }
    files.push_back(std::move(f));
  }
  // An error ends the loop just as the end of the listing does; only ec tells them apart.
  if (ec) {
    error = "cannot list " + source + ": " + ec.message();
    return false;
  }
  // Directory iteration has no fixed order. Sorting makes the ids and the order in the archive
  // repeatable.
  std::sort(files.begin(), files.end(), [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });

  // Removes the output of every earlier version, not just this one.
  fs::remove_all(outDir / "files", ec);
  fs::remove(outDir / "res.json", ec);
  const fs::path filesDir = outDir / "files" / std::to_string(options.version);
  fs::create_directories(filesDir, ec);
  if (ec) {
    error = "cannot create " + filesDir.string() + ": " + ec.message();
    return false;
  }

  // The files, where the web center serves them.
  for (auto& f : files) {
    const fs::path from = fs::path(source) / f.name, to = filesDir / f.name;
    fs::create_directories(to.parent_path(), ec);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    std::string md5Error;
    // Digest and size are taken from the copy, so the list describes the bytes that are served.
    if (ec || !engine::Md5OfFile(to.string(), f.md5, md5Error)) {
      error = "cannot copy " + f.name + ": " + (ec ? ec.message() : md5Error);
      return false;
    }
    f.size = fs::file_size(to, ec);
  }

  // The full pack: the stage-0 files and their list, zipped and split.
  Json packed = Json::array();
  int id = 0;
  for (const auto& f : files)
    if (f.stage == 0) packed.push_back(Record(++id, f.name, f.savePath, f.md5, options.version, f.size, 0));
  const std::string packList = List(options.version, options.baseUrl, packed).dump(2) + "\n";
  const std::string zipPath = (filesDir / std::string(FileTool::kFullPackName)).string();
  {
    std::unique_ptr<void, ZipCloser> zip(zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE));
    if (!zip) {
      error = "cannot create " + zipPath;
      return false;
    }
    for (const auto& f : files)
      if (f.stage == 0 && !AddEntry(zip.get(), f.name, (filesDir / f.name).string(), nullptr, error)) return false;
    if (!AddEntry(zip.get(), std::string(kListInPack), "", &packList, error)) return false;
    // release() keeps the deleter from closing the archive a second time. Closing writes the zip's
    // central directory, so it must succeed before the file is split.
    if (zipClose(zip.release(), nullptr) != ZIP_OK) {
      error = "cannot finish " + zipPath;
      return false;
    }
  }
  if (!FileTool::FileSplit(zipPath, options.partKb, true)) {
    error = "cannot split " + zipPath;
    return false;
  }

  // The resource list: the full pack's parts and split information, then every file.
  Json entries = Json::array();
  // Ids restart for the outer list, so a file's id differs between the two. With a and c in stage
  // 0 and b in stage 1, the pack has a=1, c=2; after two parts and the split information, res.json
  // has a=4, b=5, c=6.
  id = 0;
  std::vector<std::string> packFiles;
  for (int k = 1;; ++k) {
    const std::string part = std::string(FileTool::kFullPackName) + std::string(FileTool::kPartInfix) +
                             std::to_string(k) + std::string(FileTool::kPartSuffix);
    // Parts are numbered from 1 without gaps, so the first missing number ends the search.
    if (!fs::exists(filesDir / part, ec)) break;
    packFiles.push_back(part);
  }
  packFiles.push_back(std::string(FileTool::kFullPackName) + std::string(FileTool::kSplitInfoSuffix));
  for (const auto& name : packFiles) {
    std::string md5, md5Error;
    if (!engine::Md5OfFile((filesDir / name).string(), md5, md5Error)) {
      error = md5Error;
      return false;
    }
    entries.push_back(Record(++id, name, "", md5, options.version, fs::file_size(filesDir / name, ec), 0));
  }
  for (const auto& f : files)
    entries.push_back(Record(++id, f.name, f.savePath, f.md5, options.version, f.size, f.stage));
  const std::string list = List(options.version, options.baseUrl, std::move(entries)).dump(2) + "\n";
  // Written last, when the files it names are in place.
  if (!engine::Paths::WriteAllBytesAtomic((outDir / "res.json").string(), list, error)) return false;
  return true;
}

}  // namespace yarv::packer
