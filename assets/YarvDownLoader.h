#pragma once
// One file fetched over HTTP into a folder and checked against its MD5.
//
//   auto d = std::make_shared<YarvDownLoader::YarvDownLoader>(url, folder, md5);
//   d->StartDownload([] { /* saved and verified */ }, [] { /* failed */ });
//
// The outcome runs on the main thread, from a polled wait, in a later frame; exactly one of the
// two actions runs per download (none after Destroy). The whole body is held in memory until it
// is written.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/WebRequest.h"

namespace yarv::YarvDownLoader {

// A single-file download.
class DownloadItem {
 public:
  static constexpr std::string_view kTypeName = "DownloadItem";

  DownloadItem(std::string url, std::string path);
  virtual ~DownloadItem() = default;

  // The base step: creates the folder of m_saveFilePath when the address and folder are set.
  virtual void StartDownload(std::function<void()> callback, std::function<void()> fail);
  // The download's progress from 0 to 1.
  virtual float GetProcess() = 0;
  // Bytes received so far.
  virtual int64_t GetCurrentLength() = 0;
  virtual int64_t GetLength() = 0;
  // Releases the request; no outcome runs afterwards.
  virtual void Destroy() = 0;

  bool IsStartDownload() const;

  std::string m_srcUrl;
  std::string m_savePath;
  std::string m_fileNameWithoutExt;
  std::string m_fileExt;
  std::string m_saveFilePath;  // "{m_savePath}/{m_fileNameWithoutExt}{m_fileExt}"

 protected:
  bool m_isStartDownload = false;
};

class YarvDownLoader : public DownloadItem, public std::enable_shared_from_this<YarvDownLoader> {
 public:
  static constexpr std::string_view kTypeName = "YarvDownLoader";

  YarvDownLoader(std::string url, std::string path, std::string checkMd5);
  ~YarvDownLoader() override;

  // Sends the GET (once). The downloader must be owned by a std::shared_ptr; the polled wait
  // holds it only weakly, so dropping it cancels the outcome.
  void StartDownload(std::function<void()> callback, std::function<void()> fail) override;
  float GetProcess() override;
  int64_t GetCurrentLength() override;
  // Always 0.
  int64_t GetLength() override;
  void Destroy() override;
  // A request exists, has finished and had no transport error.
  [[nodiscard]] bool Done() const;
  // A body longer than this many bytes fails (0: no limit). Set before StartDownload.
  void SetMaxLength(int64_t bytes);

  std::shared_ptr<engine::WebRequest> m_webRequest;
  std::string m_checkMd5;

 private:
  void OnFinished();
  void Fail();

  std::function<void()> m_callback;
  std::function<void()> m_fail;
  int64_t m_maxLength = 0;
  bool m_tooLong = false;
  bool m_reported = false;
};

}  // namespace yarv::YarvDownLoader
