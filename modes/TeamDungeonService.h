#pragma once
// The service of the team dungeons: the room panels' keys become room requests, the replies go
// to the team-dungeon cache and are announced on the bus; it joins and leaves the room's chat
// channel, hands the start of the shared fight to the team battle state (7) under
// YarvFsm::kTeamDungeonBattleData, and reports the fight's result.
//
// Numbers are read through their text (service_args::IntAt): a value that does not parse fails
// the handler before anything is sent. A reply is awaited through a counted wait of the client
// (one answer per request sent); a request that could not be sent awaits nothing. Exit, room
// info and game start are pushed by the server at any time: each is handled only while its
// listening window is open (a push outside it is dropped). Windows nest: each start needs its
// end, and a push is handled once however many starts are open. In battle (the team battle
// session runs) room lists and room info are neither asked for nor stored.
//
// The keys are registered when the service starts and removed, with its waits and windows, when
// it stops.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "modes/MultipleTeam.h"
#include "net/messages/records.pb.h"
#include "session/BaseService.h"
#include "session/Reward.h"

namespace yarv {
class Client;
}

namespace yarv::YarvGame {

class TeamDungeonService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.TeamDungeonService";

  void registerEvent() override;
  void unregisterEvent() override;

  // The keys' handlers.
  void getDungeonTeams(Values values);
  void createATeam(Values values);
  void setTeamConditions(Values values);
  void joinTeam(Values values);
  void exitTeam(Values values);
  void startListenExitTeam(Values values);
  void endListenExitTeam(Values values);
  void dissolveTeam(Values values);
  void setTeamCards(Values values);
  void setReadyState(Values values);
  void kickOutTeamPlayer(Values values);
  void teamGameExchange(Values values);
  void getTeamInfo(Values values);
  void startGetTeamInfo(Values values);
  void endGetTeamInfo(Values values);
  void startTeamGame(Values values);
  void startListenStartTeamGame(Values values);
  void endListenStartGame(Values values);
  void finishTeamGame(Values values);

  // The pushes, while their windows are open.
  void onExitTeam(int32_t result, int32_t reason);
  void onGetTeamInfo(std::shared_ptr<ClientCore::MultipleTeam> team);
  void onStartTeamGame(int32_t result, const std::vector<gorun::protobuf::PosTeamForBattle>& cards);

  // The finish snapshot, from one finish request to the next; SC_FinishTeamBattle hands out
  // copies of the lists.
  [[nodiscard]] const std::vector<int32_t>& OldExps() const;
  [[nodiscard]] const std::vector<int32_t>& OldLevels() const;

  int32_t mJoinIndex = -1;  // the room asked for by the last join
  int32_t mOldPlayerExp = 0;
  int32_t mOldPlayerLevel = 0;
  int32_t starNum = 0;

 private:
  void onFinishTeamGame(int32_t battleResult, int32_t gameId, const std::vector<Reward>& rewards);
  void closeWindows();

  std::vector<int32_t> mOldExps;
  std::vector<int32_t> mOldLevels;
  // Open starts of each window, and the client its subscription sits on.
  int32_t mExitWindows = 0;
  int32_t mInfoWindows = 0;
  int32_t mStartWindows = 0;
  Client* mExitClient = nullptr;
  Client* mInfoClient = nullptr;
  Client* mStartClient = nullptr;
};

}  // namespace yarv::YarvGame
