#pragma once
// The service of the runner race. It listens to no event; its start serves the scripts.

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class AIParkourService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.AIParkourService";

  void InitService() override;
  void UnInitService() override;
  void registerEvent() override;
  void unregisterEvent() override;

  // Does nothing.
  void StartAIParkour(Values values);
  // The league start without the shadow step: the stored match address handed to the race
  // session and the session started (nothing without an address, while a race runs, or for an
  // unusable address).
  void onStartParkour2D(Values values);
};

}  // namespace yarv::YarvGame
