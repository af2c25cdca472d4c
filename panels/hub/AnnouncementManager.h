#pragma once
// The announcements of the web center: one request per call, polled in the module pass.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/WebRequest.h"
#include "frame/Singleton.h"

namespace yarv {

class AnnouncementManager : public Singleton<AnnouncementManager> {
 public:
  static constexpr std::string_view kTypeName = "AnnouncementManager";
  static constexpr std::string_view kUrlFormat = "{0}/api/announcement?gid={1}&svrid={2}";

  void Initialize() override;
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // Starts the request for the game and server (-1: no particular server); an earlier request
  // that is still running is cancelled.
  void GetAnnouncementData(int32_t gameId, int32_t svid);
  // The body of the last request that succeeded.
  const std::string& AnnouncementText() const;
  // True while a request runs.
  bool IsRequesting() const;

  // Set once the request has finished, with or without usable data.
  bool DataGet = false;

 private:
  std::shared_ptr<engine::WebRequest> m_request;
  std::string m_text;
};

}  // namespace yarv
