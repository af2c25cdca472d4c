/*
 * Sends the requests for cards and bag, and turns the server's hero, bag and attribute messages
 * into events. A request method reports only whether the sending worked; the data comes later, in
 * the handler registered for its S2C row. That handler decodes the message, builds Card or Item
 * models from the records where there are any, and raises an event in the HeroEvents of the client
 * it was called with. The card and bag pages are decoded into an arena that lives as long as the
 * handler call.
 */
#include "heroes/HeroClient.h"

#include <google/protobuf/arena.h>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/GuideTriggerKey.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

bool Client::getCards() {
  YARV_HOTFIX("Client.getCards", this);
  return sendDataToLogic(C2SProtocol::C2S_GetCards, pb::GSC2SGetCards());
}

bool Client::getCard(int32_t cardIndex) {
  YARV_HOTFIX("Client.getCard", this, cardIndex);
  pb::GSC2SGetCard request;
  // The field is unsigned, so the index is converted modulo 2^32: 5 stays 5, and -1 would be sent
  // as 4294967295.
  request.set_index(static_cast<uint32_t>(cardIndex));
  return sendDataToLogic(C2SProtocol::C2S_GetCard, request);
}

bool Client::getBag(int32_t itemType) {
  YARV_HOTFIX("Client.getBag", this, itemType);
  pb::GSC2SGetBag request;
  request.set_bag_type(-1);  // the whole bag, whatever the argument
  return sendDataToLogic(C2SProtocol::C2S_GetBag, request);
}

namespace {

// A whole page of records is read into an arena: its thousands of small messages come from a few
// blocks and go at once, instead of one allocation and one free each.
google::protobuf::ArenaOptions PageArena() {
  google::protobuf::ArenaOptions options;
  // The first block is 16384 bytes; the arena takes larger ones as a page fills it, up to the
  // limit below.
  options.start_block_size = 16 * 1024;
  options.max_block_size = 64 * 1024;  // below the allocator's threshold for mapping pages of its own
  return options;
}

// The page message behind the proxy header, on `arena`; null when it does not decode (logged).
template <class T>
T* ReadPage(std::span<const uint8_t> message, google::protobuf::Arena& arena) {
  // The arena owns the page. It must not be deleted, and the pointer is valid only while the
  // caller's arena lives, which is why the arena is passed in and not made here.
  T* page = google::protobuf::Arena::CreateMessage<T>(&arena);
  const size_t offset = ProxyData::BodyOffset;
  // Sizes are unsigned, so subtracting from a message shorter than the header would wrap to a huge
  // length. Were the offset 8, a 20-byte message would give 12 and a 5-byte one 0.
  const size_t length = offset <= message.size() ? message.size() - offset : 0;
  return ProtobufHelper::DeSerialize(message, offset, length, *page) ? page : nullptr;
}

void onGetCards(Client& client, std::span<const uint8_t> message) {
  google::protobuf::Arena arena(PageArena());
  const auto* reply = ReadPage<pb::GSS2CGetCards>(message, arena);
  if (!reply) return;
  HeroClientEvents::Cards cards;
  cards.reserve(static_cast<size_t>(reply->infos_size()));
  for (const auto& info : reply->infos()) cards.push_back(std::make_shared<Card>(info));
  // Raised for an empty page too, since listeners take that as the end of the load.
  HeroEvents(client).OnGetCards.Invoke(cards);
}

void onGetCard(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CGetCard>(message, ProxyData::BodyOffset);
  if (!reply) return;
  if (!reply->has_info()) return;  // no record: nothing to apply
  HeroEvents(client).OnGetCard.Invoke(std::make_shared<Card>(reply->info()));
}

void onGetMainTeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CGetMainTeam>(message, ProxyData::BodyOffset);
  if (!reply) return;
  HeroClientEvents::Cards cards;
  std::vector<int32_t> pos;
  // Both lists grow by one entry per slot, so the card at index i stands at the position at index
  // i. Code that skips a slot must skip it in both.
  for (const auto& slot : reply->infos()) {
    cards.push_back(std::make_shared<Card>(slot.info()));
    pos.push_back(slot.pos());
  }
  HeroEvents(client).OnGetMainTeam.Invoke(cards, pos, reply->is_all());
}

void onGetBag(Client& client, std::span<const uint8_t> message) {
  google::protobuf::Arena arena(PageArena());
  const auto* reply = ReadPage<pb::GSS2CGetBag>(message, arena);
  if (!reply) return;
  HeroClientEvents::Items items;
  items.reserve(static_cast<size_t>(reply->items_size()));
  for (const auto& info : reply->items()) items.push_back(Item::FromInfo(info));
  HeroEvents(client).OnGetBag.Invoke(items);
}

void onNotifyAddItem(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CNotifyAddItem>(message, ProxyData::BodyOffset);
  if (!reply) return;
  const auto& added = HeroEvents(client).OnNotifyAddItem;
  // With no listener the whole notice ends here, the tutorial's trigger included.
  if (added.Empty()) return;
  const Item::ModifiedInfo info = Item::ModifiedInfo::From(reply->info());
  added.Invoke(info);  // may drop the client: only `info` is read after it
  // The tutorial hears of the item right after the bag has.
  GuideTriggerSlot::Fire(GuideTriggerKey::GetItem, std::vector<Value>{Value::Boxed(info)});
}

void onNotifyItemModified(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CNotifyItemModified>(message, ProxyData::BodyOffset);
  // Unlike an added item, a modified one is raised without a look for listeners and fires no
  // tutorial trigger.
  if (!reply) return;
  HeroEvents(client).OnNotifyItemModified.Invoke(Item::ModifiedInfo::From(reply->info()));
}

void onNotifyModified(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CNotifyModified>(message, ProxyData::BodyOffset);
  if (!reply) return;
  // The change goes before the total: an attribute that rises from 100 to 130 arrives as 30, then
  // 130.
  HeroEvents(client).OnNotifyModified.Invoke(static_cast<AttributeType>(reply->type()), reply->value(),
                                             reply->asb_value());
}

[[maybe_unused]] const bool kHeroClientRowsRegistered = [] {
  // Set together with the rows. The item is handed back as an Object, so code that calls the
  // factory does not need to know the Item type.
  Player::ItemFactory() = [](const pb::ItemInfo& info) -> std::shared_ptr<Object> { return std::make_shared<Item>(info); };
  // The handlers are local to this file, so a row here is the only way a message reaches one; a
  // new handler needs its own line.
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetCards, &onGetCards);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetCard, &onGetCard);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetMainTeam, &onGetMainTeam);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetBag, &onGetBag);
  Client::RegisterFeatureReply(S2CProtocol::S2C_NotifyAddItem, &onNotifyAddItem);
  Client::RegisterFeatureReply(S2CProtocol::S2C_NotifyItemModified, &onNotifyItemModified);
  Client::RegisterFeatureReply(S2CProtocol::S2C_NotifyModified, &onNotifyModified);
  return true;
}();

}  // namespace

}  // namespace yarv
