#pragma once
// The cache of the leaderboards: asks for one board at a time on the bus request GetRankData
// ([kind, entries per page, page]), keeps the last reply of each kind, hands the survival
// boards (kinds 16 and 17) to the survival-training cache, and announces every board with
// OnGetRankDataResult [kind]. The giant challenge's own ranking is kept in the giant cache and
// announced as kind 9 (RT_BrennorGorun); it never enters the map.
//
// Its handlers are on the current game-server client and the bus from StartNetwork to
// StopNetwork, which also drops every stored board. The stored replies are shared with every
// reader. Main thread only.

#include <map>
#include <memory>
#include <string_view>

#include "containers/EnumCenter.h"
#include "core/Value.h"
#include "fight/ModeFightRecords.h"
#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace gorun::protobuf {
class GSS2CGetRankData;
}

namespace yarv {

class Client;

class ClientRankingData : public Singleton<ClientRankingData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientRankingData";
  using RankType = EnumCenter::RankType;
  using RankData = std::shared_ptr<gorun::protobuf::GSS2CGetRankData>;

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;

  // The bus request: [0] kind, [1] entries, [2] page, each read through its text form as a
  // decimal integer; a value that is no such number sends nothing (logged).
  void onGetRankData(Values values);
  // Stores a board under its `type`, replacing the kind's earlier one; kinds 16 and 17 go to the
  // survival-training cache; then OnGetRankDataResult [kind]. The reply's result is not read.
  void GetRankData(RankData info);
  // The last board of the kind; null when none is stored.
  [[nodiscard]] RankData GetRankDataByType(RankType type) const;
  // Asks for the giant challenge's ranking.
  void GetSuperGiantRank();
  // Keeps the giant ranking in the giant cache, then OnGetRankDataResult [RT_BrennorGorun].
  void OnFinishGetSuperGiantRank(std::shared_ptr<SuperGiantChallenge::GetGiantRank> info);

  std::map<RankType, RankData> m_RankDataByType;

 private:
  // The client the handlers are on; null while the network is stopped.
  Client* m_client = nullptr;
};

}  // namespace yarv
