#pragma once
// File routines of the resource transition worker: open-or-create, whole writes, and reading a
// stream into a pooled buffer.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "containers/Array.h"

namespace yarv {

namespace ResourcesManager {
class FileStreamInfo;
}

namespace FileAccessModule {

// An open file; closed when the last holder lets go (or by Close).
class FileStream {
 public:
  // Opens with a C mode ("rb", "r+b", "w+b", "wbx" ...); null with `error`.
  static std::shared_ptr<FileStream> Open(const std::string& path, const char* mode, std::string& error);
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  const std::string& Path() const { return m_path; }
  bool IsOpen() const { return m_file != nullptr; }
  // Bytes read (0 at the end or on an error).
  int64_t Read(uint8_t* buffer, int64_t count);
  bool Write(const uint8_t* data, int64_t count);
  bool Flush();
  bool Rewind();
  int64_t Length();
  // Cuts (or extends) the file to `length` bytes.
  bool SetLength(int64_t length);
  void Close();

 private:
  FileStream(std::string path, std::FILE* file) : m_path(std::move(path)), m_file(file) {}
  std::string m_path;
  std::FILE* m_file;
};

class FileAccessWrappedFunction {
 public:
  // An existing file opened for reading and writing at its start; else a new one (its folder
  // created when missing); none when neither works.
  static std::shared_ptr<FileStream> OpenOrCreateFile(const std::string& path);
  // Writes the first `length` bytes at the start of the file, which then holds exactly them.
  // A length outside the bytes is refused (logged).
  static void WriteBytesToFile(const std::string& path, std::span<const uint8_t> bytes, int32_t length);
  // Fills the record: path, length, a pooled buffer of at least `length` bytes, `writer` as its
  // stream, and the first `length` bytes of `reader`. False for no record or a failed read.
  static bool GetFileStreamInfo(std::shared_ptr<ResourcesManager::FileStreamInfo>& info, const std::string& fileName,
                                const std::shared_ptr<FileStream>& reader, std::shared_ptr<FileStream> writer,
                                int64_t length);
  // Reads exactly `readLength` bytes into the buffer; false when the length is not positive, the
  // buffer or stream is missing, the buffer is too short, or the stream ends first.
  static bool GetStreamBuffer(Array<uint8_t>& buffer, FileStream* sourceStream, int64_t readLength);
};

}  // namespace FileAccessModule
}  // namespace yarv
