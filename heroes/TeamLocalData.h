#pragma once
// The local team store: the hero list and the slot list of every team type, read from the cache
// that owns the team; slot changes routed to that owner (an event-bus request, a server request or
// the survival-training cache); the survey team held here from the server's formation replies;
// and the survival-training prepare team rebuilt from the persistent store at login.
//
// The owners of the other teams live in folders above this one; they fill TeamSources() when the
// program loads. An empty source logs once and reads as no list. Lists are shared with their
// owners: a change through one view is seen through all. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "heroes/Card.h"
#include "session/ClientDataBase.h"

namespace gorun::protobuf {
class GSS2CGetFormationTeam;
class GSS2CSetFormationTeam;
}  // namespace gorun::protobuf

namespace yarv {

class Client;

enum class TeamType : int32_t {
  DungeonTeam = 0,
  EndlessTower = 1,
  SurveyTeam = 2,
  SurveyTeamAll = 3,
  STDungeonTeam = 4,         // the survival-training team
  FixedDungeonTeam = 5,      // a locked team set by the formation panel
  GorunTeam = 6,             // the giant team
  OtherPlayer = 7,           // another player's team shown by the ladder
  STDungeonTeamPrepare = 8,  // the survival-training team being prepared
};

// The server's formation kinds; the numbers equal the first three TeamType values.
enum class ServerDungeonTeamType : int32_t { EFT_MainTeam = 0, EFT_Endless = 1, EFT_Search = 2, EFT_Count = 3 };

// A stronghold's giant team, as the survey cache holds it.
struct StrongholdGorunTeam {
  std::vector<Team::PosTeamInfo> infos;
};

class TeamLocalData : public Singleton<TeamLocalData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "TeamLocalData";
  using CardList = std::vector<std::shared_ptr<Card>>;
  using PosList = std::vector<Team::PosTeamInfo>;
  static constexpr int32_t kPrepareSlots = 8;

  // What the owning caches give: each team type's hero list and slot list (null: none yet), the
  // survey's stronghold teams, and the survival-training cache's slot changes.
  struct Sources {
    std::map<TeamType, std::function<std::shared_ptr<CardList>()>> cards;
    std::map<TeamType, std::function<std::shared_ptr<PosList>()>> pos;
    std::function<std::vector<StrongholdGorunTeam>()> StrongholdGorunTeams;
    std::function<void(int32_t cardIndex, int32_t formationpos)> STChangePosIndex;
    std::function<void(int32_t cardIndex, int32_t formationpos)> STChangePreparePosIndex;
    std::function<void()> STResetTeamByPosInfo;
  };
  static Sources& TeamSources();
  // The owner's hero list or slot list of a type, without touching the recent type (null when
  // the owner has none or no owner is registered).
  [[nodiscard]] static std::shared_ptr<CardList> SourceCards(TeamType type);
  [[nodiscard]] static std::shared_ptr<PosList> SourcePos(TeamType type);

  // The stored prepare text ("12;-1;7;...;", one hero id per slot): the 8 ids, -1 for a piece
  // that is missing, not an integer or out of range.
  [[nodiscard]] static std::array<int32_t, kPrepareSlots> ParsePrepareIds(std::string_view text);
  // The key of the stored prepare team: the player's uuid followed by "_STTeam".
  [[nodiscard]] static std::string PrepareKey(const std::string& uuid);

  void Initialize() override;
  // Subscribes to the formation replies of the current client.
  void StartNetwork() override;
  void StopNetwork() override;

  // The hero list of a type from its owner; a type without a list gets a new empty list, kept
  // here. Listed types become the recent type; other values leave it.
  std::shared_ptr<CardList> GetTeam(TeamType intype);
  std::shared_ptr<CardList> GetRecentTeam();
  // The slot list of a type, or null. The recent type is kept.
  [[nodiscard]] std::shared_ptr<PosList> GetPos(TeamType intype);
  [[nodiscard]] std::shared_ptr<PosList> GetRecentPos();
  [[nodiscard]] TeamType GetRecentType();
  // Moves a hero to a slot through the team's owner; types without an owner do nothing.
  void SetPos(TeamType intype, int32_t cardIndex, int32_t formationpos);
  // Asks the server for a formation; false when nothing was queued.
  bool GetServerData(TeamType intype);
  // Sends a formation change; false when nothing was queued.
  bool SetTeamPos(TeamType teamType, int32_t card_index, int32_t slot_index);
  // Tells the panels that a team changed (CardCheckFormation).
  void OnTeamChange();
  // Rebuilds the survival-training prepare team from the stored text (own record stored).
  void OnLogin();
  // Empties the survival-training prepare team.
  void OnLogout();
  // Copy, drop and restore the survival-training slots.
  void BackupSTTeam();
  void ClearSTBackup();
  void RecoverSTTeam();

  [[nodiscard]] const std::shared_ptr<PosList>& STBackup() const { return backup_STTeamPosInfo; }

 private:
  void onGetFormationTeam(const gorun::protobuf::GSS2CGetFormationTeam& proto);
  void onSetFormationTeam(const gorun::protobuf::GSS2CSetFormationTeam& proto);

  TeamType mRrecentTeamType = TeamType::DungeonTeam;
  std::map<TeamType, std::shared_ptr<CardList>> mCacheTeamDict;
  std::map<TeamType, std::shared_ptr<PosList>> mCacheTeamPosDict;
  std::shared_ptr<PosList> backup_STTeamPosInfo;
  Client* m_client = nullptr;
};

}  // namespace yarv
