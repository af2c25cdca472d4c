#pragma once
// The hero and bag share of the game-server client: the events its reply rows raise over the
// hero and item models, kept per client (Client::Extension). The rows are registered when the
// program loads; the requests (getCards, getCard, getBag) are Client's own methods.
//
// Handlers decode the whole message before they build models or raise: a malformed body is
// logged and dropped, and nothing is raised for it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "session/AttributeType.h"
#include "heroes/Card.h"
#include "heroes/CardCombine.h"
#include "heroes/CardDraw.h"
#include "heroes/Item.h"
#include "heroes/ItemCombine.h"
#include "heroes/ClientCoreItemTemplate.h"
#include "net/Client.h"
#include "net/CountedOnce.h"
#include "net/messages/replies_a.pb.h"

namespace yarv {

struct HeroClientEvents {
  using Cards = std::vector<std::shared_ptr<Card>>;
  using Items = std::vector<std::shared_ptr<Item>>;
  // One page of the full hero list (empty: the load has ended).
  engine::Event<const Cards&> OnGetCards;
  // A single-card reply that carries a record.
  engine::Event<std::shared_ptr<Card>> OnGetCard;
  // The main team: one card and one position per slot; isAll.
  engine::Event<const Cards&, const std::vector<int32_t>&, bool> OnGetMainTeam;
  // One page of the bag (empty: the load has ended).
  engine::Event<const Items&> OnGetBag;
  engine::Event<const Item::ModifiedInfo&> OnNotifyAddItem;
  engine::Event<const Item::ModifiedInfo&> OnNotifyItemModified;
  // A player attribute changed: its type, the signed change (for AT_Experience the experience of
  // the next level instead) and the new absolute value.
  engine::Event<AttributeType, int32_t, int32_t> OnNotifyModified;
  // The combine information of an item, asked for by the item or by the item it makes.
  engine::Event<const ItemCombine::Info&> OnGetItemCombineInfo;
  engine::Event<const ItemCombine::Info&> OnGetItemCombineInfoByDstItem;
  // The mine products (legacy; raised by scripts only).
  engine::Event<const ClientCore::ItemTemplateList&> OnGetMineProducts;
  // The exchange rewards of an item: its type, its id, the rewards (legacy; raised by scripts
  // only).
  engine::Event<Item::Type, int32_t, const std::vector<Reward>&> OnGetItemExchangeInfo;

  // Replies to the hero requests (heroes/HeroRequests.cpp); result 0 is success.
  engine::Event<int32_t> OnSetMainTeam;
  // A giant team of a kind: type, parameter, one card and one position per slot.
  engine::Event<int32_t, int32_t, const Cards&, const std::vector<int32_t>&> OnGetGorunTeam;
  // result, type, parameter, then the team as OnGetGorunTeam gives it.
  engine::Event<int32_t, int32_t, int32_t, const Cards&, const std::vector<int32_t>&> OnSetGorunTeam;
  engine::Event<int32_t> OnEquipGorunHelper;
  engine::Event<int32_t> OnUnequipGorunHelper;
  engine::Event<const CardCombine::Info&> OnGetCardCombineInfo;
  // result, card id, card quality, card star.
  engine::Event<int32_t, int32_t, int32_t, int32_t> OnCardCombine;
  // The strengthening lines of each giant asked for.
  engine::Event<const std::vector<CardStrengthen::killerInfo>&> OnGetCardStrengthen;
  // The draw options, the month's featured card, the day's featured cards.
  engine::Event<const std::vector<CardDraw::Info>&, int32_t, const std::vector<int32_t>&> OnGetCardDrawInfo;
  // result and what was drawn.
  engine::Event<int32_t, const CardDraw::StartCardDrawData&> OnStartCardDraw;
  // result, brother_a, brother_b.
  engine::Event<int32_t, int32_t, int32_t> OnSetBrother;
  // result, card index, skill id, skill experience.
  engine::Event<int32_t, int32_t, int32_t, int32_t> OnSkillUpgrade;
  // result, card index, experience gained, levels gained.
  engine::Event<int32_t, int32_t, int32_t, int32_t> OnAddCardExp;
  engine::Event<int32_t> OnAddCardExpByExpPool;
  // The breakthrough reply.
  engine::Event<int32_t> OnCardUpgrade;
  // The star reply: result, card uuid.
  engine::Event<int32_t, const std::string&> OnCardStar;
  engine::Event<const gorun::protobuf::GSS2CBuyItem&> OnBuyUpgardeItem;

  // The hero services' waits, one handler per outstanding request. Declared after the events
  // they sit on, so that they leave them first when the client goes.
  CountedOnce<int32_t, int32_t, int32_t, int32_t> AddCardExpWait{OnAddCardExp};
  CountedOnce<int32_t> AddCardExpByExpPoolWait{OnAddCardExpByExpPool};
  CountedOnce<int32_t> CardUpgradeWait{OnCardUpgrade};
  CountedOnce<int32_t, const std::string&> CardStarWait{OnCardStar};
  CountedOnce<int32_t, int32_t, int32_t, int32_t> SkillUpgradeWait{OnSkillUpgrade};
  CountedOnce<int32_t, int32_t, int32_t> SetBrotherWait{OnSetBrother};
  // The chapter service's waits on the team, giant-team, helper and combine replies.
  CountedOnce<int32_t> SetMainTeamWait{OnSetMainTeam};
  CountedOnce<int32_t, int32_t, const Cards&, const std::vector<int32_t>&> GetGorunTeamWait{OnGetGorunTeam};
  CountedOnce<int32_t, int32_t, int32_t, const Cards&, const std::vector<int32_t>&> SetGorunTeamWait{OnSetGorunTeam};
  CountedOnce<int32_t> EquipGorunHelperWait{OnEquipGorunHelper};
  CountedOnce<int32_t> UnequipGorunHelperWait{OnUnequipGorunHelper};
  CountedOnce<const CardCombine::Info&> CardCombineInfoWait{OnGetCardCombineInfo};
  CountedOnce<int32_t, int32_t, int32_t, int32_t> CardCombineWait{OnCardCombine};
  // The shop service's wait on the upgrade-item purchase.
  CountedOnce<const gorun::protobuf::GSS2CBuyItem&> BuyUpgradeItemWait{OnBuyUpgardeItem};
};

// The events of a client.
inline HeroClientEvents& HeroEvents(Client& client) { return client.Extension<HeroClientEvents>(); }

}  // namespace yarv
