#pragma once
// Panel requests of callers that must be answered. UIManager::GetAsync drops a request for a
// panel whose asynchronous load is under way (its callback is never called); these requests wait
// for that load instead. Main thread only.

#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "core/Value.h"
#include "engine/Engine.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame {

class PanelRequests {
 public:
  // UIManager::GetAsync at once when no load of the panel is under way. Otherwise an engine poll
  // waits, frame by frame, until that load is over, and then makes the request, which finds the
  // panel loaded (or, after a failed load, loads it anew); requests that wait are made in the
  // order they came. A window manager gone meanwhile answers null.
  static void GetAsyncAnswered(const std::string& assetName, UIManager::PanelCallback callback,
                               bool loadIfNoExists = true, bool isPreload = false, std::vector<Value> args = {}) {
    YARV_HOTFIX_VOID("PanelRequests.GetAsyncAnswered", assetName, callback, loadIfNoExists, isPreload, args);
    if (!UIManager::Inited()) {
      if (callback) callback(nullptr);
      return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui->IsLoading(assetName)) {
      ui->GetAsync(assetName, std::move(callback), loadIfNoExists, isPreload, std::move(args));
      return;
    }
    engine::Engine::Current().AddPoll(
        [assetName, callback = std::move(callback), loadIfNoExists, isPreload, args = std::move(args)]() mutable {
          if (!UIManager::Inited()) {
            if (callback) callback(nullptr);
            return true;
          }
          UIManager* manager = UIManager::Instance();
          if (manager->IsLoading(assetName)) return false;
          manager->GetAsync(assetName, std::move(callback), loadIfNoExists, isPreload, std::move(args));
          return true;
        });
  }
};

}  // namespace yarv::YarvGame
