#include "assets/YarvDownLoader.h"

#include <exception>
#include <utility>

#include "assets/FileTool.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "frame/CoroutineTool.h"

namespace yarv::YarvDownLoader {

DownloadItem::DownloadItem(std::string url, std::string path) : m_srcUrl(std::move(url)), m_savePath(std::move(path)) {
  // The last segment of the address, without its query; split at its last dot.
  std::string name = m_srcUrl;
  if (const size_t q = name.find_first_of("?#"); q != std::string::npos) name.resize(q);
  if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) {
    m_fileNameWithoutExt = name.substr(0, dot);
    m_fileExt = name.substr(dot);
  } else {
    m_fileNameWithoutExt = name;
  }
  m_saveFilePath = m_savePath + "/" + m_fileNameWithoutExt + m_fileExt;
}

void DownloadItem::StartDownload(std::function<void()> callback, std::function<void()> fail) {
  YARV_HOTFIX_VOID("DownloadItem.StartDownload", this, callback, fail);
  if (!m_srcUrl.empty() && !m_savePath.empty()) FileTool::CreateDirectory(m_saveFilePath);
}

bool DownloadItem::IsStartDownload() const {
  YARV_HOTFIX("DownloadItem.IsStartDownload", this);
  return m_isStartDownload;
}

YarvDownLoader::YarvDownLoader(std::string url, std::string path, std::string checkMd5)
    : DownloadItem(std::move(url), std::move(path)), m_checkMd5(std::move(checkMd5)) {}

YarvDownLoader::~YarvDownLoader() {
  if (m_webRequest) m_webRequest->Dispose();
}

void YarvDownLoader::StartDownload(std::function<void()> callback, std::function<void()> fail) {
  YARV_HOTFIX_VOID("YarvDownLoader.StartDownload", this, callback, fail);
  if (m_isStartDownload) return;
  m_callback = std::move(callback);
  m_fail = std::move(fail);
  const std::weak_ptr<YarvDownLoader> self = weak_from_this();
  if (self.expired()) {
    LogUtils::LogError(Format("{0}DownLoadError:{1}", m_srcUrl, "the downloader is not shared"));
    m_isStartDownload = true;
    Fail();
    return;
  }
  try {
    DownloadItem::StartDownload(nullptr, nullptr);
  } catch (const std::exception& e) {
    LogUtils::LogError(Format("{0}DownLoadError:{1}", m_srcUrl, e.what()));
  }
  m_webRequest = engine::WebRequest::Get(m_srcUrl);
  m_webRequest->SetMinimumRate(engine::WebRequest::kDownloadMinimumBytesPerSecond,
                               engine::WebRequest::kDownloadRateWindowSeconds);
  m_webRequest->Send();
  m_isStartDownload = true;
  CoroutineTool::Instance()->StartCoroutine(
      [self] {
        if (auto me = self.lock()) me->OnFinished();
      },
      [self] {
        auto me = self.lock();
        if (!me || !me->m_webRequest) return true;
        if (me->m_maxLength > 0 && !me->m_webRequest->isDone() &&
            static_cast<int64_t>(me->m_webRequest->downloadedBytes()) > me->m_maxLength) {
          me->m_tooLong = true;
          me->m_webRequest->Dispose();
        }
        return me->m_webRequest->isDone();
      });
}

void YarvDownLoader::OnFinished() {
  YARV_HOTFIX_VOID("YarvDownLoader.OnFinished", this);
  if (m_reported || !m_webRequest) return;
  // Held here: the outcome's owner may drop the downloader from inside an action.
  const std::shared_ptr<YarvDownLoader> keep = shared_from_this();
  try {
    const engine::WebRequest& req = *m_webRequest;
    const bool tooLong = m_tooLong || (m_maxLength > 0 && static_cast<int64_t>(req.text().size()) > m_maxLength);
    if (tooLong) {
      LogUtils::LogError(Format("{0}DownLoadError:{1}", m_srcUrl,
                                Format("the body is larger than the expected {0} bytes", m_maxLength)));
      Fail();
      return;
    }
    if (!req.error().empty()) {
      LogUtils::LogError(Format("{0}DownLoadError:{1}", m_srcUrl, req.error()));
      Fail();
      return;
    }
    const int written = FileTool::CreateFile(m_saveFilePath, req.text(), true);
    if (written == 0) {
      const std::string md5 = FileTool::GetMD5HashFromFile(m_saveFilePath);
      if (md5 == m_checkMd5) {
        m_reported = true;
        if (auto cb = std::move(m_callback)) cb();
        return;
      }
      LogUtils::LogError(Format("{0}DownLoadError:{1}", m_srcUrl, Format("MD5 {0} is not the expected {1}", md5, m_checkMd5)));
    } else if (written == FileTool::kIoError || written == FileTool::kStorageUnusable) {
      LogUtils::LogError(Format("{0}_SaveFileError!", m_saveFilePath));
    }
    Fail();
  } catch (const std::exception& e) {
    LogUtils::LogError(Format("{0}DownLoadError:{1}", m_srcUrl, e.what()));
    Fail();
  }
}

void YarvDownLoader::Fail() {
  YARV_HOTFIX_VOID("YarvDownLoader.Fail", this);
  if (m_reported) return;
  m_reported = true;
  if (auto fail = std::move(m_fail)) fail();
}

float YarvDownLoader::GetProcess() {
  YARV_HOTFIX("YarvDownLoader.GetProcess", this);
  return m_webRequest ? m_webRequest->progress() : 0.0f;
}

int64_t YarvDownLoader::GetCurrentLength() {
  YARV_HOTFIX("YarvDownLoader.GetCurrentLength", this);
  return m_webRequest ? static_cast<int64_t>(m_webRequest->downloadedBytes()) : 0;
}

int64_t YarvDownLoader::GetLength() {
  YARV_HOTFIX("YarvDownLoader.GetLength", this);
  return 0;
}

void YarvDownLoader::Destroy() {
  YARV_HOTFIX_VOID("YarvDownLoader.Destroy", this);
  m_reported = true;
  m_callback = nullptr;
  m_fail = nullptr;
  if (m_webRequest) m_webRequest->Dispose();
  m_webRequest = nullptr;
}

bool YarvDownLoader::Done() const {
  YARV_HOTFIX("YarvDownLoader.Done", this);
  return m_webRequest && m_webRequest->isDone() && m_webRequest->error().empty();
}

void YarvDownLoader::SetMaxLength(int64_t bytes) {
  YARV_HOTFIX_VOID("YarvDownLoader.SetMaxLength", this, bytes);
  m_maxLength = bytes > 0 ? bytes : 0;
}

}  // namespace yarv::YarvDownLoader
