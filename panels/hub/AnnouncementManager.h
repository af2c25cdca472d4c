#pragma once
// The announcements of the web center, as JSON: the polled request (the start-up one, for the
// whole game with server id -1) parsed into AnnouncementData, and the request with a callback
// (the scripts', for one server) parsed into ServerAnnouncementData. Unread members keep their
// defaults; a body that does not parse is logged with the parser's message (never the body) and
// keeps the data as it was. Main thread only; the requests run on the engine's workers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Json.h"
#include "engine/Routine.h"
#include "engine/WebRequest.h"
#include "engine/lua/LuaConvert.h"
#include "frame/Singleton.h"

namespace yarv {

struct CArticles {
  std::string Status;
  std::string UUID;
  std::string Title;
  std::string Content;
  std::string Date;
  std::string ImgUrl;
  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("Status", &CArticles::Status), engine::JsonField("UUID", &CArticles::UUID),
                           engine::JsonField("Title", &CArticles::Title),
                           engine::JsonField("Content", &CArticles::Content), engine::JsonField("Date", &CArticles::Date),
                           engine::JsonField("ImgUrl", &CArticles::ImgUrl));
  }
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(CArticles, Status), ENGINE_LUA_FIELD(CArticles, UUID),
                          ENGINE_LUA_FIELD(CArticles, Title), ENGINE_LUA_FIELD(CArticles, Content),
                          ENGINE_LUA_FIELD(CArticles, Date), ENGINE_LUA_FIELD(CArticles, ImgUrl));
};

struct CAdvertisement {
  std::string Content;
  std::string ImgUrl;
  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("Content", &CAdvertisement::Content),
                           engine::JsonField("ImgUrl", &CAdvertisement::ImgUrl));
  }
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(CAdvertisement, Content), ENGINE_LUA_FIELD(CAdvertisement, ImgUrl));
};

struct CAnnouncementData {
  static constexpr std::string_view kTypeName = "CAnnouncementData";
  int32_t ArticleNum = 0;
  std::vector<CArticles> Articles;
  std::vector<CAdvertisement> Advertisements;
  std::string BannerUrl;
  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("ArticleNum", &CAnnouncementData::ArticleNum),
                           engine::JsonField("Articles", &CAnnouncementData::Articles),
                           engine::JsonField("Advertisements", &CAnnouncementData::Advertisements),
                           engine::JsonField("BannerUrl", &CAnnouncementData::BannerUrl));
  }
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(CAnnouncementData, ArticleNum), ENGINE_LUA_FIELD(CAnnouncementData, Articles),
      ENGINE_LUA_FIELD(CAnnouncementData, Advertisements), ENGINE_LUA_FIELD(CAnnouncementData, BannerUrl));
};

class AnnouncementManager : public Singleton<AnnouncementManager> {
 public:
  static constexpr std::string_view kTypeName = "AnnouncementManager";
  static constexpr std::string_view kUrlFormat = "{0}/api/announcement?gid={1}&svrid={2}";

  void Initialize() override;
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  using Callback = std::function<void(const std::shared_ptr<CAnnouncementData>&)>;

  // The address of a request (the base's own trailing "/" is not doubled).
  [[nodiscard]] static std::string AnnouncementUrl(const std::string& webCenterUrl, int32_t gameId, int32_t svid);
  // Parses a reply; null, with `error` (the parser's message, no piece of the body), when it is
  // not a JSON object of the announcement members.
  [[nodiscard]] static std::shared_ptr<CAnnouncementData> Parse(std::string_view body, std::string& error);

  // Starts the request for the game and server (-1: no particular server); an earlier request
  // that is still running is cancelled.
  void GetAnnouncementData(int32_t gameId, int32_t svid);
  // A request whose parsed reply becomes ServerAnnouncementData and goes to `callback`; a
  // transport error logs "GetAnnouncement_Error:" and an unreadable body the parser's message,
  // neither calling it; a callback that throws is logged.
  void GetAnnouncementData(int32_t gameId, int32_t svid, Callback callback);
  // The body of the last request that succeeded.
  const std::string& AnnouncementText() const;
  // True while a request runs.
  bool IsRequesting() const;

  // Set once the request has finished, with or without usable data.
  bool DataGet = false;
  // The polled request's last parsed reply, and the last reply of a request with a callback.
  std::shared_ptr<CAnnouncementData> AnnouncementData;
  std::shared_ptr<CAnnouncementData> ServerAnnouncementData;

 private:
  engine::Routine CallbackRequest(std::string url, Callback callback);

  std::shared_ptr<engine::WebRequest> m_request;
  std::string m_text;
};

}  // namespace yarv
