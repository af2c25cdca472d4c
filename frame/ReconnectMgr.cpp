#include "frame/ReconnectMgr.h"

#include <algorithm>

#include "core/TypeRegistry.h"
#include "frame/Singleton.h"

namespace yarv::ReconnectMgr {

YARV_REGISTER_TYPE(ReconnectMgr);

namespace {
struct Registry {
  std::list<IReconnect*> m_list;
};
std::list<IReconnect*>& List() { return detail::ResettableState<Registry>().m_list; }
}  // namespace

void ReconnectMgr::Register(IReconnect* reconnect) {
  if (!reconnect) return;
  auto& list = List();
  if (std::find(list.begin(), list.end(), reconnect) == list.end()) list.push_back(reconnect);
}

void ReconnectMgr::OnReconnect() {
  // A copy: a listener that registers another one while being told does not change this pass.
  const std::list<IReconnect*> listeners = List();
  for (IReconnect* r : listeners) r->OnReconnectServer();
}

const std::list<IReconnect*>& ReconnectMgr::Listeners() { return List(); }

}  // namespace yarv::ReconnectMgr
