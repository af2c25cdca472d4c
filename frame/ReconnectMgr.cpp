#include "frame/ReconnectMgr.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "frame/Singleton.h"

namespace yarv::ReconnectMgr {

YARV_REGISTER_TYPE(ReconnectMgr);

namespace {
struct Registry {
  std::list<IReconnect*> m_list;
};
std::list<IReconnect*>& List() { return detail::ResettableState<Registry>().m_list; }
bool Registered(IReconnect* reconnect) {
  const auto& list = List();
  return std::find(list.begin(), list.end(), reconnect) != list.end();
}
}  // namespace

void ReconnectMgr::Register(IReconnect* reconnect) {
  if (!reconnect || Registered(reconnect)) return;
  List().push_back(reconnect);
}

void ReconnectMgr::UnRegister(IReconnect* reconnect) { List().remove(reconnect); }

void ReconnectMgr::OnReconnect() {
  // A copy: a listener that registers another one while being told does not change this pass;
  // one removed meanwhile (closed or destroyed by an earlier listener) is skipped.
  const std::list<IReconnect*> listeners = List();
  for (IReconnect* r : listeners) {
    if (!Registered(r)) continue;
    try {
      r->OnReconnectServer();
    } catch (const std::exception& e) {
      LogUtils::LogError("ReconnectMgr", std::string("a reconnect listener failed: ") + e.what());
    } catch (...) {
      LogUtils::LogError("ReconnectMgr", "a reconnect listener failed: unknown exception");
    }
  }
}

const std::list<IReconnect*>& ReconnectMgr::Listeners() { return List(); }

}  // namespace yarv::ReconnectMgr
