#pragma once
// The service of the runner league: the league panels' bus keys become the league requests, the
// replies go to ClientParkour2DData and are announced (a result other than 0 with the error-code
// toast); the start key hands the stored match address to the race session and starts it; the
// race's loading panel is opened and closed on the race's keys.
//
// Numbers are read through their text (service_args::IntAt); a reply is awaited through a
// counted wait of the client (one answer per request sent); a request that could not be sent
// awaits nothing.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "net/messages/records.pb.h"
#include "runner/Parkour2D.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class Parkour2DService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.Parkour2DService";

  void registerEvent() override;
  void unregisterEvent() override;

  void onGetParkour2DInfo(Values values);
  void onUpgradeParkour2D(Values values);  // [ability type]
  void onParkour2DMatch(Values values);
  void onCancelParkour2DMatch(Values values);
  void onGetParkourSeasonReward(Values values);
  // Starts the race on the stored match address. Nothing without one, while a race runs, or
  // when the address is unusable (an empty host, a port outside 1 to 65535; logged).
  void onStartParkour2D(Values values);
  // [race data]: opens "Parkour2DLoadingUI" with [none, the data] (none for a value that is no
  // race data).
  void onOpenParkour2DLoginUI(Values values);
  void onCloseParkour2DLoginUI(Values values);

  void GetParkour2DInfo(std::shared_ptr<ClientCore::Parkour2D::ParkourInfo> info);
  // Result 0 sets the level of the first skill of the type (or appends one) and recomputes the
  // prop levels; before any league info it changes nothing (logged). Announced in every case.
  void UpgradeParkour2D(int32_t result, int32_t type, int32_t level);
  // Stored whatever the result, then announced.
  void Parkour2DMatch(int32_t result, std::shared_ptr<ClientCore::Parkour2D::ParkourMatchInfo> info);
  void CancelParkour2DMatch(int32_t result);
  void GetParkourSeasonReward(int32_t result, std::shared_ptr<std::vector<gorun::protobuf::RewardInfo>> rewards);
};

}  // namespace yarv::YarvGame
