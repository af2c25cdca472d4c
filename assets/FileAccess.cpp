/*
 * Wraps the C file functions in a stream that closes its handle on destruction, and builds
 * whole-file writing and buffered loading on it. WriteBytesToFile gets its stream from
 * OpenOrCreateFile, then writes, trims and flushes; GetFileStreamInfo fills a record with a pooled
 * buffer and the writer, and reads the source through GetStreamBuffer. File errors show in return
 * values and partly in the log. After Close the stream's handle is null, and its methods then
 * report failure or read nothing.
 */
#include "assets/FileAccess.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "assets/ResourcesTransition.h"
#include "containers/ArrayAllocator.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"

namespace yarv::FileAccessModule {

namespace fs = std::filesystem;

// ---- FileStream ----

std::shared_ptr<FileStream> FileStream::Open(const std::string& path, const char* mode, std::string& error) {
  YARV_HOTFIX("FileStream.Open", path, mode, &error);
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (!f) {
    // The message is written only on failure; after a success `error` keeps what it held.
    error = "Cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::shared_ptr<FileStream>(new FileStream(path, f));
}

FileStream::~FileStream() {
  if (m_file) std::fclose(m_file);
}

int64_t FileStream::Read(uint8_t* buffer, int64_t count) {
  YARV_HOTFIX("FileStream.Read", this, buffer, count);
  if (!m_file || !buffer || count <= 0) return 0;
  // May be fewer bytes than asked. End of file, a read error and a closed stream can all give 0,
  // so the result alone does not tell them apart.
  return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), m_file));
}

bool FileStream::Write(const uint8_t* data, int64_t count) {
  YARV_HOTFIX("FileStream.Write", this, data, count);
  if (!m_file || count < 0) return false;
  // Writing nothing succeeds even with null data, but not on a closed stream.
  if (count == 0) return true;
  return data && std::fwrite(data, 1, static_cast<size_t>(count), m_file) == static_cast<size_t>(count);
}

bool FileStream::Flush() {
  YARV_HOTFIX("FileStream.Flush", this);
  return m_file && std::fflush(m_file) == 0;
}

bool FileStream::Rewind() {
  YARV_HOTFIX("FileStream.Rewind", this);
  return m_file && std::fseek(m_file, 0, SEEK_SET) == 0;
}

int64_t FileStream::Length() {
  YARV_HOTFIX("FileStream.Length", this);
  if (!m_file) return -1;
  // The position is saved and restored, so asking for the length does not disturb a read in
  // progress.
  const long at = std::ftell(m_file);
  if (at < 0 || std::fseek(m_file, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(m_file);
  std::fseek(m_file, at, SEEK_SET);
  return end;
}

bool FileStream::SetLength(int64_t length) {
  YARV_HOTFIX("FileStream.SetLength", this, length);
  // Buffered bytes must reach the file before it is resized; flushed later, they could make it
  // longer again.
  if (!m_file || length < 0 || std::fflush(m_file) != 0) return false;
  return ::ftruncate(fileno(m_file), static_cast<off_t>(length)) == 0;
}

void FileStream::Close() {
  YARV_HOTFIX_VOID("FileStream.Close", this);
  if (m_file) std::fclose(m_file);
  // Cleared so that neither a second Close nor the destructor closes the handle again.
  m_file = nullptr;
}

// ---- FileAccessWrappedFunction ----

std::shared_ptr<FileStream> FileAccessWrappedFunction::OpenOrCreateFile(const std::string& path) {
  YARV_HOTFIX("FileAccessWrappedFunction.OpenOrCreateFile", path);
  std::string error;
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) {
    // This mode keeps the existing contents and starts at the beginning, whereas the "w+b" used
    // below for a new file would empty it.
    auto f = FileStream::Open(path, "r+b", error);
    if (!f) LogUtils::LogError(error);
    return f;
  }
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    // The folder itself is checked instead of the result of the creation call, which is also false
    // when the folder already exists, for instance because another thread has just made it.
    if (!fs::is_directory(folder, ec)) return nullptr;
  }
  auto f = FileStream::Open(path, "w+b", error);
  if (!f) LogUtils::LogError(error);
  return f;
}

void FileAccessWrappedFunction::WriteBytesToFile(const std::string& path, std::span<const uint8_t> bytes, int32_t length) {
  YARV_HOTFIX_VOID("FileAccessWrappedFunction.WriteBytesToFile", path, length);
  // Checked before the file is opened, so a bad length neither creates a file nor touches an old
  // one.
  if (length < 0 || static_cast<size_t>(length) > bytes.size()) {
    LogUtils::LogError("WriteBytesToFile " + path + ": " + std::to_string(length) + " bytes asked from a buffer of " +
                       std::to_string(bytes.size()));
    return;
  }
  // Old contents are still in place after this. Writing 40 bytes over a 100-byte file leaves 60
  // old ones, which SetLength(40) then removes.
  auto f = OpenOrCreateFile(path);
  if (!f) return;
  // The file holds exactly these bytes afterwards: a longer old file loses its tail.
  if (!f->Write(bytes.data(), length) || !f->SetLength(length) || !f->Flush())
    LogUtils::LogError("WriteBytesToFile " + path + ": the write failed: " + std::strerror(errno));
  f->Close();
}

bool FileAccessWrappedFunction::GetFileStreamInfo(std::shared_ptr<ResourcesManager::FileStreamInfo>& info,
                                                  const std::string& fileName, const std::shared_ptr<FileStream>& reader,
                                                  std::shared_ptr<FileStream> writer, int64_t length) {
  YARV_HOTFIX("FileAccessWrappedFunction.GetFileStreamInfo", &info, fileName, reader, writer, length);
  if (!info) return false;
  // The record and the pooled arrays count in 32 bits, so a larger length is refused before the
  // narrowing cast.
  if (length < 0 || length > static_cast<int64_t>(INT32_MAX)) {
    LogUtils::LogError("GetFileStreamInfo " + fileName + ": a length of " + std::to_string(length) + " cannot be buffered");
    return false;
  }
  info->fullPathName = fileName;
  std::replace(info->fullPathName.begin(), info->fullPathName.end(), '\\', '/');
  info->length = static_cast<int32_t>(length);
  info->offset = 0;
  if (length > 0)
    info->buffer =
        InternalModule::ObjectPool::GlobalThreadSafeArrayAllocator<uint8_t>::Allocate(static_cast<int32_t>(length), true);
  // The record keeps the writer, while the reader is only used during this call. Both the writer
  // and the buffer stay in the record when the read below fails.
  info->fileStream = std::move(writer);
  // A length of 0 also ends in false, although the record has been filled in by then.
  return GetStreamBuffer(info->buffer, reader.get(), length);
}

bool FileAccessWrappedFunction::GetStreamBuffer(Array<uint8_t>& buffer, FileStream* sourceStream, int64_t readLength) {
  YARV_HOTFIX("FileAccessWrappedFunction.GetStreamBuffer", &buffer, sourceStream, readLength);
  // A buffer longer than needed is accepted; only the first readLength bytes are written.
  if (readLength <= 0 || !buffer || !sourceStream || buffer.Length() < readLength) return false;
  int64_t done = 0;
  // One read may return only part: for 10 bytes, a read of 6 is followed by a request for the
  // other 4 at offset 6. If the source ends early the result is false and the buffer stays partly
  // filled.
  while (done < readLength) {
    const int64_t n = sourceStream->Read(buffer.Data() + done, readLength - done);
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

}  // namespace yarv::FileAccessModule
