/*
 * Keeps one request per source name and moves each forward by polling. AddDownLoad creates a
 * request or joins a listed one, ModuleUpdate takes a snapshot of the list and passes the entries
 * that are still listed to Examine, and Examine waits, switches to the next base address or hands
 * over to Finish. Finish and Shutdown release a request's callbacks and its web request, and both
 * take it off the list first. The list is the shared state, and no lock is taken around it.
 */
#include "assets/DownLoadModule.h"

#include <exception>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"

namespace yarv::GameUtilities {

YARV_REGISTER_TYPE(DownLoadModule);

void DownLoadModule::Initialize() {
  YARV_HOTFIX_VOID("DownLoadModule.Initialize", this);
  m_downLoadList.Clear();
}

bool DownLoadModule::EnableUpdate() const {
  YARV_HOTFIX("DownLoadModule.EnableUpdate", this);
  return true;
}

void DownLoadModule::AddDownLoad(const std::vector<std::string>& urlList, const std::string& srcPath, Callback succ,
                                 Callback failed) {
  YARV_HOTFIX_VOID("DownLoadModule.AddDownLoad", this, urlList, srcPath, succ, failed);
  std::shared_ptr<DownLoadStruct> request;
  // A null entry counts as absent, so a new request replaces it under the same name.
  if (!m_downLoadList.TryGetValue(srcPath, request) || !request) {
    request = std::make_shared<DownLoadStruct>();
    request->urls = urlList;
    request->srcName = srcPath;
    // The request is listed even without a download, so its failure callbacks run from the next
    // pass and not from inside this call.
    if (urlList.empty())
      LogUtils::LogErrorFormat("DownLoadModule: no base address to download {0} from", srcPath);
    else
      request->downLoader = StartDownLoad(urlList.front(), srcPath);
    m_downLoadList.Set(srcPath, request);
  }
  if (succ) request->succCallback.push_back(std::move(succ));
  if (failed) request->failedCallback.push_back(std::move(failed));
}

void DownLoadModule::EndDownLoad() { YARV_HOTFIX_VOID("DownLoadModule.EndDownLoad", this); }

void DownLoadModule::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("DownLoadModule.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  const int32_t count = m_downLoadList.Count();
  if (count == 0) return;
  // The pass walks the requests as they stood when it began; callbacks may add requests or shut
  // the module down, so each one is examined only while it is still the one listed.
  std::vector<std::pair<std::string, std::shared_ptr<DownLoadStruct>>> requests;
  requests.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    std::shared_ptr<DownLoadStruct> request;
    m_downLoadList.TryGetElement(i, request);
    requests.emplace_back(m_downLoadList.Keys()[i], std::move(request));
  }
  for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
    std::shared_ptr<DownLoadStruct> listed;
    // The pointer is compared as well as the name. If a callback shuts the module down and adds
    // the same source again, the name is found but with a new request, so the old one is skipped
    // and the new one waits for the next pass.
    if (!m_downLoadList.TryGetValue(it->first, listed) || listed != it->second) continue;
    Examine(it->first, it->second);
  }
}

void DownLoadModule::Shutdown() {
  YARV_HOTFIX_VOID("DownLoadModule.Shutdown", this);
  const int32_t count = m_downLoadList.Count();
  std::vector<std::shared_ptr<DownLoadStruct>> requests;
  requests.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    std::shared_ptr<DownLoadStruct> request;
    m_downLoadList.TryGetElement(i, request);
    requests.push_back(std::move(request));
  }
  // The local vector keeps the requests alive while they are released. A request whose callbacks
  // are running right now has already left the list, so Finish releases that one itself.
  m_downLoadList.Clear();
  for (const auto& request : requests) {
    if (!request) continue;
    request->succCallback.clear();
    request->failedCallback.clear();
    if (request->downLoader) request->downLoader->Dispose();
    request->downLoader.reset();
  }
}

const DownLoadModule::DownLoadList& DownLoadModule::DownLoadRequests() const {
  YARV_HOTFIX_AS(const DownLoadList&, "DownLoadModule.DownLoadRequests", this);
  return m_downLoadList;
}

void DownLoadModule::Examine(const std::string& srcName, const std::shared_ptr<DownLoadStruct>& request) {
  YARV_HOTFIX_VOID("DownLoadModule.Examine", this, srcName, request);
  if (!request) {
    m_downLoadList.Remove(srcName);
    return;
  }
  // This copy keeps the web request alive when the member is replaced further down.
  const std::shared_ptr<engine::WebRequest> downLoader = request->downLoader;
  // Nothing in flight (no base address was given): the request cannot succeed.
  if (!downLoader) return Finish(srcName, request, false);
  if (!downLoader->isDone()) return;
  if (downLoader->error().empty()) return Finish(srcName, request, true);
  // With three base addresses, a failure at index 0 starts index 1. A failure at index 2 gives
  // next = 3, which is not below 3, so the request fails for good.
  const size_t next = static_cast<size_t>(request->index) + 1;
  if (request->index >= 0 && next < request->urls.size()) {
    downLoader->Dispose();
    request->index = static_cast<int>(next);
    request->downLoader = StartDownLoad(request->urls[next], srcName);
    return;
  }
  Finish(srcName, request, false);
}

void DownLoadModule::Finish(const std::string& srcName, const std::shared_ptr<DownLoadStruct>& request,
                            bool succeeded) {
  YARV_HOTFIX_VOID("DownLoadModule.Finish", this, srcName, request, succeeded);
  m_downLoadList.Remove(srcName);
  // The loop walks a copy, so a change to the request's own lists during a callback cannot disturb
  // it. The web request is disposed only after the loop, which lets the callbacks still reach it
  // through their argument.
  const std::vector<Callback> callbacks = succeeded ? request->succCallback : request->failedCallback;
  for (const Callback& callback : callbacks) {
    try {
      callback(*request);
    } catch (const std::exception& e) {
      LogUtils::LogErrorFormat("DownLoadModule: a callback of {0} failed: {1}", srcName, std::string(e.what()));
    } catch (...) {
      LogUtils::LogErrorFormat("DownLoadModule: a callback of {0} failed", srcName);
    }
  }
  request->succCallback.clear();
  request->failedCallback.clear();
  if (request->downLoader) request->downLoader->Dispose();
  request->downLoader.reset();
}

std::shared_ptr<engine::WebRequest> DownLoadModule::StartDownLoad(const std::string& baseUrl,
                                                                  const std::string& srcName) {
  YARV_HOTFIX("DownLoadModule.StartDownLoad", baseUrl, srcName);
  // The slash is added unconditionally: base "a/b" and source "c.bin" give "a/b/c.bin", so base
  // addresses are expected without a trailing slash.
  auto downLoader = engine::WebRequest::Get(baseUrl + "/" + srcName);
  downLoader->SetMinimumRate(engine::WebRequest::kDownloadMinimumBytesPerSecond,
                             engine::WebRequest::kDownloadRateWindowSeconds);
  downLoader->Send();
  return downLoader;
}

}  // namespace yarv::GameUtilities
