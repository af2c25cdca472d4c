#pragma once
// A download of one source file from a list of base addresses, tried in order: the file is
// fetched from "<base>/<source name>"; a failure moves on to the next base address, and the
// failure callbacks run once the last one has failed. Requests for a source that is already
// being fetched share its download and add their callbacks to it.
//
// The module pass examines the requests from the last added to the first. A finished request
// leaves the list before its callbacks run (so a callback may add a request, even for the same
// source, or shut the module down), then its download is disposed. A callback that throws is
// logged; the other callbacks and requests go on. A request with no base address to try fails
// in the next pass.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/Dictionary.h"
#include "engine/WebRequest.h"
#include "frame/Singleton.h"

namespace yarv::GameUtilities {

class DownLoadModule : public SingletonComponent<DownLoadModule> {
 public:
  static constexpr std::string_view kTypeName = "GameUtilities.DownLoadModule";

  struct DownLoadStruct;
  using Callback = std::function<void(const DownLoadStruct&)>;

  struct DownLoadStruct {
    std::vector<std::string> urls;  // base addresses, in the order they are tried
    std::string srcName;
    std::vector<Callback> succCallback;
    std::vector<Callback> failedCallback;
    std::shared_ptr<engine::WebRequest> downLoader;  // the request in flight; null once released
    int index = 0;                                   // the base address in use
  };
  using DownLoadList = Container::Dictionary<std::string, std::shared_ptr<DownLoadStruct>>;

  void Initialize() override;
  bool EnableUpdate() const override;
  // Starts fetching `srcPath` from the first base address, or joins the request already
  // fetching it (its base addresses stay). Empty callbacks are ignored.
  void AddDownLoad(const std::vector<std::string>& urlList, const std::string& srcPath, Callback succ,
                   Callback failed);
  void EndDownLoad();
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Drops every request with its callbacks, cancelling its download.
  void Shutdown() override;

  // The requests by source name, in the order they were added.
  const DownLoadList& DownLoadRequests() const;

 private:
  void Examine(const std::string& srcName, const std::shared_ptr<DownLoadStruct>& request);
  void Finish(const std::string& srcName, const std::shared_ptr<DownLoadStruct>& request, bool succeeded);
  static std::shared_ptr<engine::WebRequest> StartDownLoad(const std::string& baseUrl, const std::string& srcName);

  DownLoadList m_downLoadList;
};

}  // namespace yarv::GameUtilities
