#pragma once
// The objects to be told when the client has logged in again after a reconnect.

#include <list>
#include <string_view>

namespace yarv::ReconnectMgr {

class IReconnect {
 public:
  static constexpr std::string_view kTypeName = "ReconnectMgr.IReconnect";
  static constexpr bool kIsInterface = true;
  virtual ~IReconnect() = default;
  virtual void OnReconnectServer() = 0;
};

class ReconnectMgr {
 public:
  static constexpr std::string_view kTypeName = "ReconnectMgr.ReconnectMgr";

  // Appends the listener unless it is registered already; there is no removal, so a listener
  // must outlive the registry (the process).
  static void Register(IReconnect* reconnect);
  // Tells every listener, in registration order. An exception from one leaves this call and the
  // listeners after it are not told.
  static void OnReconnect();
  static const std::list<IReconnect*>& Listeners();
};

}  // namespace yarv::ReconnectMgr
