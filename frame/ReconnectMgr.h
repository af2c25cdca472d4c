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

  // Appends the listener unless it is registered already. The registry does not own it: a
  // listener that goes away first must UnRegister itself.
  static void Register(IReconnect* reconnect);
  // Removes the listener; nothing when it is not registered. Safe during OnReconnect: a listener
  // removed before its turn in the running pass is not told.
  static void UnRegister(IReconnect* reconnect);
  // Tells every listener, in registration order. An exception from one is logged and the
  // listeners after it are still told.
  static void OnReconnect();
  static const std::list<IReconnect*>& Listeners();
};

}  // namespace yarv::ReconnectMgr
