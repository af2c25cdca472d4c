// Script exposure of the search map's client events (the map panels are scripts; the stronghold
// team's reply serves them only).
#include <cstdint>
#include <memory>

#include "frame/LuaValue.h"
#include "modes/SurveyClient.h"

namespace yarv::survey_client_expose {
namespace {

using E = SurveyClientEvents;

// These accessors give the binding one function per event, usable as a template argument. The
// return type must stay auto&: plain auto would yield a copy, and a script would subscribe to that
// copy instead of the client's event.
auto& SearchInfoEvent(Client& c) { return SurveyEvents(c).OnGetSearchInfo; }
auto& UnlockStrongholdEvent(Client& c) { return SurveyEvents(c).OnGetUnlockStrongholdo; }
auto& StrongholdInfoEvent(Client& c) { return SurveyEvents(c).OnGetStrongholdInfo; }
// The one event here that SurveyService does not listen to.
auto& SetTeamEvent(Client& c) { return SurveyEvents(c).OnSetStrongholdGorunTeam; }
auto& ReceiveEvent(Client& c) { return SurveyEvents(c).OnReceiveStronghold; }
auto& StartAttackEvent(Client& c) { return SurveyEvents(c).OnStartAttackStronghold; }
auto& FinishAttackEvent(Client& c) { return SurveyEvents(c).OnFinishAttackStronghold; }
auto& LogsEvent(Client& c) { return SurveyEvents(c).OnGetSearchLogs; }
auto& TeamsEvent(Client& c) { return SurveyEvents(c).OnGetSearchAllStrongholdGorunTeam; }
auto& UnlockFogEvent(Client& c) { return SurveyEvents(c).OnGetUnlockSearchFog; }
auto& CompleteEvent(Client& c) { return SurveyEvents(c).OnSearchCompleteEventPoint; }
auto& OccupiedInfosEvent(Client& c) { return SurveyEvents(c).OnGetSearchGetOccupiedTimeInfos; }
auto& OccupiedRewardEvent(Client& c) { return SurveyEvents(c).OnGetSearchGetOccupiedTimeReward; }
auto& UnlockPointEvent(Client& c) { return SurveyEvents(c).OnSearchUnlockEventPoint; }

// Each row pairs an accessor with the name scripts subscribe to, and the pairing is made by hand.
// OnGetUnlockStrongholdo, OnSetStrongholdGorunTeam, OnGetUnlockSearchFog and
// OnSearchUnlockEventPoint all carry two int32_t values, so a mix-up among them compiles and only
// shows as a script receiving the wrong reply. The names are what scripts write, odd spellings
// included.
const engine::lua::Registration kSurveyClientExposed([] {
  lua::Class<Client>("Client")
      .Event<&SearchInfoEvent>("OnGetSearchInfo")
      .Event<&UnlockStrongholdEvent>("OnGetUnlockStrongholdo")
      .Event<&StrongholdInfoEvent>("OnGetStrongholdInfo")
      .Event<&SetTeamEvent>("OnSetStrongholdGorunTeam")
      .Event<&ReceiveEvent>("OnReceiveStronghold")
      .Event<&StartAttackEvent>("OnStartAttackStronghold")
      .Event<&FinishAttackEvent>("OnFinishAttackStronghold")
      .Event<&LogsEvent>("OnGetSearchLogs")
      .Event<&TeamsEvent>("OnGetSearchAllStrongholdGorunTeam")
      .Event<&UnlockFogEvent>("OnGetUnlockSearchFog")
      .Event<&CompleteEvent>("OnSearchCompleteEventPoint")
      .Event<&OccupiedInfosEvent>("OnGetSearchGetOccupiedTimeInfos")
      .Event<&OccupiedRewardEvent>("OnGetSearchGetOccupiedTimeReward")
      .Event<&UnlockPointEvent>("OnSearchUnlockEventPoint");
});

}  // namespace
}  // namespace yarv::survey_client_expose
