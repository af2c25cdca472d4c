// The hero, giant, skill and upgrade-item requests of the game-server client and the reply rows
// that answer them (events in HeroClientEvents).
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "heroes/HeroClient.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "net/FeatureReplies.h"

namespace yarv {

namespace pb = gorun::protobuf;

// The bool is what sendDataToLogic returns for the send itself. The server's verdict on a request
// comes separately, through the reply handlers further down, so a true here must not be read as
// the change having been accepted.
bool Client::getMainTeam() {
  YARV_HOTFIX("Client.getMainTeam", this);
  return sendDataToLogic(C2SProtocol::C2S_GetMainTeam, pb::GSC2SGetMainTeam());
}

// The reply handled in onSetMainTeam carries a result code and neither index, so a caller that
// needs to know which slot it changed must remember card_index and slot_index itself.
bool Client::setMainTeam(int32_t card_index, int32_t slot_index) {
  YARV_HOTFIX("Client.setMainTeam", this, card_index, slot_index);
  pb::GSC2SSetMainTeam request;
  request.set_card_index(card_index);
  request.set_slot_index(slot_index);
  return sendDataToLogic(C2SProtocol::C2S_SetMainTeam, request);
}

// type and para together name the team that is asked for. onGetGorunTeam passes on the same two
// fields from the reply, so a listener with several requests under way can tell which team an
// answer belongs to.
bool Client::getGorunTeam(int32_t type, int32_t para) {
  YARV_HOTFIX("Client.getGorunTeam", this, type, para);
  pb::GSC2SGetGorunDefensiveTeam request;
  request.set_type(type);
  request.set_para(para);
  return sendDataToLogic(C2SProtocol::C2S_GetGorunDefensiveTeam, request);
}

// Each PosTeam is copied into the request in vector order, so the caller's vector is left alone
// and may be released after the call. An empty vector sends a request with no card entries. The
// hotfix macro is given type and para but not the cards.
bool Client::setGorunTeam(int32_t type, int32_t para, const std::vector<pb::PosTeam>& cards) {
  YARV_HOTFIX("Client.setGorunTeam", this, type, para);
  pb::GSC2SSetGorunDefensiveTeam request;
  request.set_type(type);
  request.set_para(para);
  for (const auto& slot : cards) *request.add_card_lists() = slot;
  return sendDataToLogic(C2SProtocol::C2S_SetGorunDefensiveTeam, request);
}

// The three indexes are all int32_t, so swapped arguments still compile. The order here is giant,
// slot, card, although the setters below start with the slot; the order of the setters has no
// effect on the message.
bool Client::equipGorunHelper(int32_t gorun_index, int32_t slot_index, int32_t card_index) {
  YARV_HOTFIX("Client.equipGorunHelper", this, gorun_index, slot_index, card_index);
  pb::GSC2SEquipGorunHelper request;
  request.set_slot_index(slot_index);
  request.set_gorun_index(gorun_index);
  request.set_card_index(card_index);
  return sendDataToLogic(C2SProtocol::C2S_EquipGorunHelper, request);
}

// Takes the same three indexes in the same order as equipGorunHelper, but is answered by its own
// event, OnUnequipGorunHelper, so listeners need no flag to tell the two actions apart.
bool Client::unequipGorunHelper(int32_t gorun_index, int32_t slot_index, int32_t card_index) {
  YARV_HOTFIX("Client.unequipGorunHelper", this, gorun_index, slot_index, card_index);
  pb::GSC2SUnequipGorunHelper request;
  request.set_slot_index(slot_index);
  request.set_gorun_index(gorun_index);
  request.set_card_index(card_index);
  return sendDataToLogic(C2SProtocol::C2S_UnequipGorunHelper, request);
}

// Asks about a combination without carrying it out; cardCombine is the request that does. The
// answer repeats the item id in Info.ItemID, so it can be matched to the question.
bool Client::getCardCombineInfo(int32_t item_id) {
  YARV_HOTFIX("Client.getCardCombineInfo", this, item_id);
  pb::GSC2SGetCardCombineInfo request;
  request.set_item_id(item_id);
  return sendDataToLogic(C2SProtocol::C2S_GetCardCombineInfo, request);
}

// The request names an item, while its reply names the resulting card by id, quality and star. A
// listener therefore cannot recover item_id from OnCardCombine and must keep it if it is needed.
bool Client::cardCombine(int32_t item_id) {
  YARV_HOTFIX("Client.cardCombine", this, item_id);
  pb::GSC2SCardCombine request;
  request.set_item_id(item_id);
  return sendDataToLogic(C2SProtocol::C2S_CardCombine, request);
}

// Travels as the SetBrother message, so its answer arrives as OnSetBrother, with both indexes
// after the result.
bool Client::SendBindingIndexPair(int32_t brother_a, int32_t brother_b) {
  YARV_HOTFIX("Client.SendBindingIndexPair", this, brother_a, brother_b);
  pb::GSC2SSetBrother request;
  request.set_brother_a(brother_a);
  request.set_brother_b(brother_b);
  return sendDataToLogic(C2SProtocol::C2S_SetBrother, request);
}

// skill_id and skill_index are separate fields and both are sent. The reply returns card_index and
// skill_id but not skill_index.
bool Client::skillUpgrade(int32_t card_index, int32_t skill_id, const std::vector<pb::Repair>& reward,
                          int32_t skill_index) {
  YARV_HOTFIX("Client.skillUpgrade", this, card_index, skill_id, skill_index);
  pb::GSC2SSkillUpgrade request;
  request.set_card_index(card_index);
  request.set_skill_id(skill_id);
  // Copies each entry into the message, so an empty list leaves the repeated field empty and the
  // rest of the request is still sent.
  for (const auto& r : reward) *request.add_reward() = r;
  request.set_skill_index(skill_index);
  return sendDataToLogic(C2SProtocol::C2S_SkillUpgrade, request);
}

// Items and cards go into two separate repeated fields, which is what tells the server whether a
// pair refers to an item or a card. With items {{3, 2}} and no cards, the request holds one
// exp_item_indexs entry with a = 3 and b = 2, and no exp_card_indexs entry. Pairs are not merged,
// so a repeated first number is sent twice.
bool Client::addCardExp(int32_t card_index, const std::vector<std::pair<int32_t, int32_t>>& items,
                        const std::vector<std::pair<int32_t, int32_t>>& cards) {
  YARV_HOTFIX("Client.addCardExp", this, card_index);
  pb::GSC2SAddCardExp request;
  request.set_card_index(card_index);
  for (const auto& [a, b] : items) {
    auto* e = request.add_exp_item_indexs();
    e->set_a(a);
    e->set_b(b);
  }
  for (const auto& [a, b] : cards) {
    auto* e = request.add_exp_card_indexs();
    e->set_a(a);
    e->set_b(b);
  }
  return sendDataToLogic(C2SProtocol::C2S_AddCardExp, request);
}

// Has its own message and its own event rather than sharing those of addCardExp. Its reply holds
// only a result, without the card index, experience or level-up data that OnAddCardExp delivers.
bool Client::addCardExpByExpPool(int32_t card_index, int32_t lv) {
  YARV_HOTFIX("Client.addCardExpByExpPool", this, card_index, lv);
  pb::GSC2SAddCardExpByExpPool request;
  request.set_card_index(card_index);
  request.set_lv(lv);
  return sendDataToLogic(C2SProtocol::C2S_AddCardExpByExpPool, request);
}

bool Client::cardUpgrade(int32_t card_index) {
  YARV_HOTFIX("Client.cardUpgrade", this, card_index);
  pb::GSC2SCardUpgrade request;
  request.set_card_index(card_index);
  return sendDataToLogic(C2SProtocol::C2S_CardUpgrade, request);
}

// Goes out as CardWaken, so the protocol ids to look for are C2S_CardWaken and S2C_CardWaken.
// Unlike the neighbouring card requests it identifies the card by uuid instead of index, and the
// reply returns that kind of key as well.
bool Client::cardStar(const std::string& card_uuid) {
  YARV_HOTFIX("Client.cardStar", this, card_uuid);
  pb::GSC2SCardWaken request;
  request.set_card_uuid(card_uuid);
  return sendDataToLogic(C2SProtocol::C2S_CardWaken, request);
}

// Uses the general BuyItem message; nothing in the request marks the purchase as an upgrade item.
bool Client::buyUpgradeItems(int32_t itemid, int32_t num) {
  YARV_HOTFIX("Client.buyUpgradeItems", this, itemid, num);
  pb::GSC2SBuyItem request;
  request.set_itemid(itemid);
  request.set_num(num);
  return sendDataToLogic(C2SProtocol::C2S_BuyItem, request);
}

// Passes an empty byte span, so this request has no message body at all and only the protocol id
// carries meaning.
bool Client::getCardPushes() {
  YARV_HOTFIX("Client.getCardPushes", this);
  return sendDataToLogic(C2SProtocol::C2S_GetCardPushes, std::span<const uint8_t>());
}

namespace {

// Splits team slots into two parallel vectors: cards[i] stands at position pos[i]. Slots at
// positions 2 and 5 give two cards and pos {2, 5}. Both vectors are appended to and never cleared,
// so callers pass fresh ones; pushing to just one of them would shift every later pair.
template <class List>
void TeamOf(const List& slots, HeroClientEvents::Cards& cards, std::vector<int32_t>& pos) {
  for (const auto& slot : slots) {
    cards.push_back(std::make_shared<Card>(slot.info()));
    pos.push_back(slot.pos());
  }
}

// The pattern of all the handlers here: when ReadReply yields nothing, no event is fired, so a
// listener that waits for an answer hears nothing. When it yields a reply, the event fires
// whatever the result code is, and checking that code is the listener's job.
void onSetMainTeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSetMainTeam>(message);
  if (reply) HeroEvents(client).OnSetMainTeam.Invoke(reply->result());
}

void onGetGorunTeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetGorunDefensiveTeam>(message);
  if (!reply) return;
  HeroClientEvents::Cards cards;
  std::vector<int32_t> pos;
  TeamOf(reply->card_lists(), cards, pos);
  HeroEvents(client).OnGetGorunTeam.Invoke(reply->type(), reply->para(), cards, pos);
}

// Differs from onGetGorunTeam in putting the result first. The team is rebuilt from the reply and
// not from what setGorunTeam sent, so listeners see the server's view of it.
void onSetGorunTeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSetGorunDefensiveTeam>(message);
  if (!reply) return;
  HeroClientEvents::Cards cards;
  std::vector<int32_t> pos;
  TeamOf(reply->card_lists(), cards, pos);
  HeroEvents(client).OnSetGorunTeam.Invoke(reply->result(), reply->type(), reply->para(), cards, pos);
}

void onEquipGorunHelper(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CEquipGorunHelper>(message);
  if (reply) HeroEvents(client).OnEquipGorunHelper.Invoke(reply->result());
}

void onUnequipGorunHelper(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CUnequipGorunHelper>(message);
  if (reply) HeroEvents(client).OnUnequipGorunHelper.Invoke(reply->result());
}

void onCardCombine(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CCardCombine>(message);
  if (reply)
    HeroEvents(client).OnCardCombine.Invoke(reply->result(), reply->card_id(), reply->card_quality(),
                                            reply->card_star());
}

// Copies the reply field by field into a plain struct so that listeners do not depend on the
// protobuf type. A field added to the message reaches them only once it is also copied here.
void onGetCardCombineInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetCardCombineInfo>(message);
  if (!reply) return;
  CardCombine::Info info;
  info.ItemID = reply->item_id();
  info.ItemNum = reply->item_num();
  info.ItemOwnedNum = reply->item_owned_num();
  info.CardID = reply->card_id();
  info.CardQuality = reply->card_quality();
  info.CardStar = reply->card_star();
  info.CanCombine = reply->can_combine();
  HeroEvents(client).OnGetCardCombineInfo.Invoke(info);
}

// Flattens nothing: the reply's three levels, giants, their attribute lines and the costs of each
// line, become nested vectors in the same order. A giant without lines is still delivered, with
// empty Infos.
void onGetCardStrengthen(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetCardStrengthen>(message);
  if (!reply) return;
  std::vector<CardStrengthen::killerInfo> giants;
  giants.reserve(static_cast<size_t>(reply->infos_size()));
  for (const auto& giant : reply->infos()) {
    // The reference points into the vector and is used only until the next emplace_back on giants.
    // The reserve above also keeps the elements from moving while the list grows.
    CardStrengthen::killerInfo& out = giants.emplace_back();
    out.index = giant.card_index();
    for (const auto& line : giant.infos()) {
      CardStrengthen::Info& info = out.Infos.emplace_back();
      info.Type = line.type();
      info.Attr = line.attr();
      info.Level = line.level();
      info.LevelLimit = line.level_limit();
      info.IsMax = line.is_max();
      for (const auto& cost : line.rewards()) info.Rewards.emplace_back(cost);
    }
  }
  HeroEvents(client).OnGetCardStrengthen.Invoke(giants);
}

void onGetCardDrawInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetCardDrawInfo>(message);
  if (!reply) return;
  std::vector<CardDraw::Info> infos;
  infos.reserve(static_cast<size_t>(reply->infos_size()));
  for (const auto& option : reply->infos()) {
    CardDraw::Info& info = infos.emplace_back();
    // The action a draw sends is the number of its option.
    info.Option = static_cast<CardDraw::CardDrawOptionType>(option.action());
    // Keeps the raw number beside the enum value made from it, so an action with no named option
    // still reaches listeners unchanged.
    info.Action = option.action();
    info.Colddown = option.colddown();
    info.FreeNum = option.freenum();
    info.Price = option.price();
    info.DrawNum = option.draw_num();
    // The names differ here: the wire field draw_num_max becomes FreeTotalNum, while draw_num
    // above is the separate DrawNum.
    info.FreeTotalNum = option.draw_num_max();
  }
  const std::vector<int32_t> day(reply->day_hot_spot_card().begin(), reply->day_hot_spot_card().end());
  HeroEvents(client).OnGetCardDrawInfo.Invoke(infos, reply->month_hot_spot_card(), day);
}

// Rewards and conversions stay in two lists, each in reply order, and may differ in length. The
// event is OnStartCardDraw, not one named after the message.
void onCardDraw(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CCardDraw>(message);
  if (!reply) return;
  CardDraw::StartCardDrawData data;
  data.CardReward.reserve(static_cast<size_t>(reply->rewards_size()));
  for (const auto& reward : reply->rewards()) data.CardReward.emplace_back(reward);
  for (const auto& converted : reply->converts()) data.CardConvertedInfos.push_back({converted.index(), converted.cardid()});
  HeroEvents(client).OnStartCardDraw.Invoke(reply->result(), data);
}

void onSetBrother(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSetBrother>(message);
  if (reply) HeroEvents(client).OnSetBrother.Invoke(reply->result(), reply->brother_a(), reply->brother_b());
}

void onSkillUpgrade(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSkillUpgrade>(message);
  if (reply)
    HeroEvents(client).OnSkillUpgrade.Invoke(reply->result(), reply->card_index(), reply->skill_id(),
                                             reply->skill_exp());
}

void onAddCardExp(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CAddCardExp>(message);
  if (reply)
    HeroEvents(client).OnAddCardExp.Invoke(reply->result(), reply->card_index(), reply->exp(), reply->levelup());
}

void onAddCardExpByExpPool(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CAddCardExpByExpPool>(message);
  if (reply) HeroEvents(client).OnAddCardExpByExpPool.Invoke(reply->result());
}

void onCardUpgrade(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CCardUpgrade>(message);
  if (reply) HeroEvents(client).OnCardUpgrade.Invoke(reply->result());
}

void onCardStar(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CCardWaken>(message);
  if (reply) HeroEvents(client).OnCardStar.Invoke(reply->result(), reply->card_uuid());
}

// Hands the whole protobuf reply to the event instead of single fields. The reply is a local of
// this handler, so a listener should copy whatever it wants to keep after the call.
void onBuyUpgradeItem(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CBuyItem>(message);
  if (reply) HeroEvents(client).OnBuyUpgardeItem.Invoke(*reply);
}

// The lambda runs once, when this namespace-scope constant is initialised, and the constant exists
// only to trigger it. The order of initialisation across source files is not fixed, so
// RegisterFeatureReply must not rely on another file's global being ready. A new handler is
// reached only after it gets a row here, with the id that matches the message type it reads.
[[maybe_unused]] const bool kHeroRequestsRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_SetMainTeam, &onSetMainTeam);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetGorunDefensiveTeam, &onGetGorunTeam);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SetGorunDefensiveTeam, &onSetGorunTeam);
  Client::RegisterFeatureReply(S2CProtocol::S2C_EquipGorunHelper, &onEquipGorunHelper);
  Client::RegisterFeatureReply(S2CProtocol::S2C_UnequipGorunHelper, &onUnequipGorunHelper);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetCardCombineInfo, &onGetCardCombineInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_CardCombine, &onCardCombine);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetCardStrengthen, &onGetCardStrengthen);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetCardDrawInfo, &onGetCardDrawInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_CardDraw, &onCardDraw);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SetBrother, &onSetBrother);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SkillUpgrade, &onSkillUpgrade);
  Client::RegisterFeatureReply(S2CProtocol::S2C_AddCardExp, &onAddCardExp);
  Client::RegisterFeatureReply(S2CProtocol::S2C_AddCardExpByExpPool, &onAddCardExpByExpPool);
  Client::RegisterFeatureReply(S2CProtocol::S2C_CardUpgrade, &onCardUpgrade);
  Client::RegisterFeatureReply(S2CProtocol::S2C_CardWaken, &onCardStar);
  Client::RegisterFeatureReply(S2CProtocol::S2C_BuyItem, &onBuyUpgradeItem);
  return true;
}();

}  // namespace

}  // namespace yarv
