#pragma once
// The base of the game services: one object per feature that subscribes, when it starts, to the
// event-bus keys its panels send and to the game-server client's events, and removes those
// subscriptions when it stops. Services have no per-frame work.
//
//   class MailService final : public BaseService {
//    public:
//     void registerEvent() override;    // EventCenter::Instance()->Register(...)
//     void unregisterEvent() override;  // ...->UnRegister(...) of the same handlers
//   };
//
// An override of InitService or UnInitService calls the base version, so that the subscription
// step still runs.

#include <string_view>

namespace yarv::YarvGame {

class BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.BaseService";

  BaseService() = default;
  BaseService(const BaseService&) = delete;
  BaseService& operator=(const BaseService&) = delete;
  virtual ~BaseService() = default;

  // Start of the service: subscribes (initEvent).
  virtual void InitService();
  // End of the service: unsubscribes (deleteEvent).
  virtual void UnInitService();
  virtual void registerEvent();
  virtual void unregisterEvent();

  void initEvent();
  void deleteEvent();
};

// The service of the session itself: adds nothing to the base.
class MainService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.MainService";
};

}  // namespace yarv::YarvGame
