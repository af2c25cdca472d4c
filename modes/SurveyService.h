#pragma once
// The service of the search-and-stronghold map. It turns the map panels' keys into requests,
// stores the replies in ClientSurveyData and announces them, hands stronghold and event-point
// fights to the survey state (under "__STARTATTACKSTRONG_DATA", state 6), reports a fight's end
// to the server and shows its result.
//
// Every handler reads its numbers through their text (service_args::IntAt): a value that does
// not parse fails the handler before anything is sent. A reply is awaited through a counted
// wait of the client (one answer per request sent); a request that could not be sent awaits
// nothing. A win without a fight and every reported result are the server's to check.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "session/BaseService.h"

namespace gorun::protobuf {
class SearchLog;
}

namespace yarv::YarvGame {

class SurveyService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SurveyService";

  void registerEvent() override;
  void unregisterEvent() override;

  void onGetSearchInfo(Values values);
  void onUnlockStronghold(Values values);
  void onGetStrongholdInfo(Values values);
  void onReceiveStronghold(Values values);
  void onStartAttackStronghold(Values values);
  void onFinishAttackStronghold(Values values);
  void onGetSearchLogs(Values values);
  void onGetSearchAllStrongholdGorunTeam(Values values);
  void onUnlockSurveyFog(Values values);
  void onSearchGetOccupiedTimeInfos(Values values);
  void onSearchGetOccupiedTimeReward(Values values);
  void onSearchCompleteEventPoint(Values values);
  void onSearchUnlockEventPoint(Values values);
  void onStartAttackStronghoEventPoint(Values values);

  // The log text: one line per entry of type 0 or 1, numbered by list position (other types
  // skipped but counted), each ending in "\r\n". Names chosen by other players are escaped for
  // rich text; everything else stands byte for byte.
  static std::string BuildSearchLogText(const std::vector<gorun::protobuf::SearchLog>& logs);

  // Stronghold-info requests whose reply has not been handled yet.
  int32_t m_loadStrongholdCount = 0;
};

}  // namespace yarv::YarvGame
