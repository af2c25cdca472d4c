#pragma once
// The cache of the player's heroes: every owned card, sorted into ordinary heroes and giants by
// the first decimal digit of its template id ("1", "2"), kept in step with the full-list pages,
// the single-card replies, the card notifications and the main-team reply.
//
// The cache owns the card objects; the lists, the template-id map, the team and the pending
// queue share them, so a change through one view is seen through all. Lookups return the first
// match in list order. Main thread only: reply events are raised inside the network pump.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "containers/FlatIndex.h"
#include "engine/Event.h"
#include "frame/Singleton.h"
#include "heroes/Card.h"
#include "session/ClientDataBase.h"

namespace gorun::protobuf {
class ModifiedCardInfo;
}

namespace yarv {

class Client;

class ClientCardsData : public Singleton<ClientCardsData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientCardsData";
  using CardPtr = std::shared_ptr<Card>;
  using CardList = std::vector<CardPtr>;

  // Snapshot of an equipment item before a star or an upgrade step.
  struct EquipItem {
    int32_t ID = 0;
    int32_t AdvanceLevel = 0;
    int32_t UpgradeLevel = 0;
    AttributeMap Attributes;
  };
  struct CardUpgradeStar {
    int32_t UpgradeLevel = 0;
    int32_t Life = 0;
    int32_t Defense = 0;
    int32_t Attack = 0;
  };

  // What the main-team reply hands to the dungeon cache (its team and position team); filled by
  // the folder that holds that cache. Empty: logged once, the team is kept here only.
  static std::function<void(const CardList&, const std::vector<Team::PosTeamInfo>&)>& SetDungeonTeamSlot();
  // The unique indexes of the dungeon cache's hero team and giant team.
  static std::function<std::vector<int32_t>(bool gorun)>& DungeonTeamIndexesSlot();

  [[nodiscard]] static bool IsRole(int32_t cardid);
  [[nodiscard]] static bool IsGorun(int32_t cardid);
  [[nodiscard]] static bool IsGorun(const Card& card);

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
  // Raises the cards that getCard answered from the cache, in request order.
  void FixedUpdate() override;
  // Clears the load flag, the held cards, the id map and the pending ids.
  void ClearDataOnLogout();

  // Requests all owned heroes (the argument is ignored). During a load nothing is sent. False
  // when nothing was queued: a load runs, no network runs or the send failed.
  bool getCards(bool getSeverData);
  // One card by unique index: from the server, or (getServerData false, card held) through
  // OnGetCard at the next frame step.
  void getCard(int32_t index, bool getServerData);
  // True when no announced card waits for its record.
  [[nodiscard]] bool GetCardInfoGot();
  void RemoveCardInfoGot(int32_t id);
  // Re-checks the main-team badge, then the hero badges of the class (1, 2 or 3 for both).
  void CheckRedDot(int32_t type);
  // Copies the card's data into the held card of the same unique index; no event.
  void refreshCard(const Card& card);
  void SetPrevUpgradeStarData(const Item& item);
  void SetPrevUpgradeEquipData(const Item& item);
  void SetCardUpgradeStarData(int32_t levle, int32_t att, int32_t life, int32_t def);

  // Lookups.
  [[nodiscard]] const CardList& GetRoleCards() const { return mRoleCards; }
  [[nodiscard]] const CardList& GetGorunCards() const { return mGorunCards; }
  [[nodiscard]] const FlatIndex<int32_t, CardPtr>& CardByID() const { return mCardByID; }
  [[nodiscard]] std::vector<int32_t> GetGorunCardsID();
  [[nodiscard]] CardPtr GetRoleCardByID(int32_t cardID);
  [[nodiscard]] CardPtr GetGorunCardByID(int32_t cardID);
  [[nodiscard]] CardPtr GetCardByID(int32_t cardID);
  [[nodiscard]] bool IsContainCard(int32_t id);
  // Null for -1 or an index not held.
  [[nodiscard]] CardPtr GetCardByIndex(int32_t cardIndex);
  [[nodiscard]] CardList GetHeroCardsNotInTeam();
  [[nodiscard]] CardList GetGorunCardsNotInTeam();
  [[nodiscard]] bool IsLoading() const { return mloading; }

  engine::Event<CardPtr> OnGetCard;

  // The main team as last reported (null until the first full team reply).
  std::shared_ptr<CardList> DungeonTeam;
  std::shared_ptr<CardList> HuntingTeam;
  EquipItem PrevUpgradeStarData;
  EquipItem PrevUpgradeEquipData;
  // The snapshot before a breakthrough or star-up, for the summary; empty when none is stored.
  std::optional<CardUpgradeStar> CardUpgradeStarData;

 private:
  void onGetCards(const CardList& cards);
  void onGetCard(CardPtr card);
  void OnNotifyCardModified(const gorun::protobuf::ModifiedCardInfo& info);
  void OnNotifyCardAdd(const gorun::protobuf::ModifiedCardInfo& info);
  void onTeamSlotInfoGot(const CardList& list, const std::vector<int32_t>& pos, bool isAll);
  // The list of a class digit, or null.
  CardList* ListOf(int32_t cardid);
  // The held card of a unique index and its list, searched heroes first.
  CardPtr FindByIndex(int32_t index, CardList** list = nullptr);
  void Remove(CardList& list, int32_t index);
  // Requests one card from the server; false when nothing was queued.
  bool RequestCard(int32_t index);

  Client* m_client = nullptr;
  bool mloading = false;
  CardList mSendGetCardList;
  std::vector<int32_t> mCardInfoGot;
  CardList mRoleCards;
  CardList mGorunCards;
  FlatIndex<int32_t, CardPtr> mCardByID;
  // Per class list: unique index and template id to the held card (same results as the
  // first-match walks: each index and each template id is held at most once per list).
  struct ListIndex {
    FlatIndex<int32_t, CardPtr> byIndex;
    FlatIndex<int32_t, CardPtr> byId;
  };
  ListIndex mRoleIndex;
  ListIndex mGorunIndex;
  ListIndex& IndexOf(const CardList& list) { return &list == &mRoleCards ? mRoleIndex : mGorunIndex; }
};

}  // namespace yarv
