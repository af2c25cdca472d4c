#pragma once
// What the data-cache manager reaches of every cache: its session hooks. The caches live in the
// folders of their features; each overrides the hooks it has, the others do nothing.

#include <string_view>

#include "core/HotFix.h"

namespace yarv {

class ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientDataBase";
  virtual ~ClientDataBase() = default;

  // Subscribes to the current game-server client's replies (GameUpdate::GetClient).
  virtual void StartNetwork() { YARV_HOTFIX_VOID("ClientDataBase.StartNetwork", this); }
  // Removes exactly what StartNetwork subscribed.
  virtual void StopNetwork() { YARV_HOTFIX_VOID("ClientDataBase.StopNetwork", this); }
  // The requests after login.
  virtual void UpdateAllInfo() { YARV_HOTFIX_VOID("ClientDataBase.UpdateAllInfo", this); }
  // The per-frame tick while the network runs.
  virtual void FixedUpdate() { YARV_HOTFIX_VOID("ClientDataBase.FixedUpdate", this); }
};

}  // namespace yarv
