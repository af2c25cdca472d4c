// Decoding a typical reply (a page of heroes, a friend list) through ProtobufHelper, against the
// serializer's ParseFromArray alone on the same bytes. The wrapper should add under 10 percent.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/ProtobufHelper.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"

namespace {

namespace pb = gorun::protobuf;
using yarv::ProtobufHelper;

// [16-bit id][body], as a proxied reply arrives.
std::vector<uint8_t> Proxied(uint16_t id, const google::protobuf::Message& body) {
  // The id goes low byte first: 131 becomes 0x83 0x00, and 300 would become 0x2C 0x01. Serialize
  // has to append behind these two bytes, since both benchmarks start parsing at offset 2.
  std::vector<uint8_t> out = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
  ProtobufHelper::Serialize(body, out);
  return out;
}

// One page of 20 heroes with equipment, skills and attributes (about 3 KB).
const std::vector<uint8_t>& CardsPage() {
  // Built on the first call and kept for the life of the program, so the helper and the bare
  // parser read the very same bytes.
  static const std::vector<uint8_t> bytes = [] {
    pb::GSS2CGetCards page;
    page.set_is_valid(true);
    for (int i = 0; i < 20; ++i) {
      pb::CardInfo* card = page.add_infos();
      card->set_index(1000 + i);
      // The step of 7919 keeps the ids distinct, and the largest sum still fits an int. Card 0
      // gets "c-1597636608".
      card->set_card_uuid("c-" + std::to_string(0x5F3A0000 + i * 7919));
      card->set_id(10010 + i);
      card->set_type(1);
      card->set_star(3 + i % 3);
      card->set_level(40 + i);
      card->set_exp(12345 * i);
      card->set_max_exp(900000);
      card->set_battle_point(23456 + 97 * i);
      card->set_can_upgrade(i % 2 == 0);
      for (int s = 0; s < 4; ++s) card->add_skills(300100 + s * 10 + i);
      for (int a = 0; a < 6; ++a) {
        pb::AttrInfo* attr = card->add_attrs();
        attr->set_type(a + 1);
        // For card 2 and attribute 3 this gives 1500 + 111 + 2 = 1613, over a base value of 1200 +
        // 93 = 1293.
        attr->set_value(1500 + a * 37 + i);
        attr->set_basevalue(1200 + a * 31);
      }
      for (int e = 0; e < 2; ++e) {
        pb::EquipInfo* equip = card->add_equips();
        equip->set_slot_index(e);
        equip->set_can_upgrade(true);
        // The add_ and mutable_ calls return pointers into messages owned by their parent, so the
        // whole tree belongs to page and nothing here is deleted by hand.
        pb::ItemInfo* item = equip->mutable_item();
        // Four numbers are set aside per card and two are used, so indexes never collide: card 1
        // gets 5004 and 5005, card 2 gets 5008 and 5009.
        item->set_index(5000 + i * 4 + e);
        item->set_itemid(40010 + e);
        item->set_num(1);
        item->set_upgrade_level(12);
        item->add_attrs()->set_value(88);
      }
    }
    return Proxied(34, page);
  }();
  return bytes;
}

// A friend list of 30 players: mostly texts.
const std::vector<uint8_t>& FriendList() {
  static const std::vector<uint8_t> bytes = [] {
    pb::GSS2CGetFriendList list;
    for (int i = 0; i < 30; ++i) {
      pb::FriendInfo* f = list.add_lists();
      f->set_uuid("p-" + std::to_string(0x7100000 + i * 131));
      f->set_name("\xe5\x8b\x87\xe8\x80\x85" + std::to_string(i));
      f->set_signature("see you in the tower tonight");
      f->set_level(30 + i);
      f->set_avatar(i % 12);
      // Players 0, 3, 6 and so on get -1, ten of the thirty; the others get 3600 times their
      // number, so player 4 has 14400.
      f->set_offlinetime(i % 3 ? 3600 * i : -1);
      f->set_battle_point(100000 + i * 1000);
      f->set_guild_name("Order of the Giant");
    }
    return Proxied(131, list);
  }();
  return bytes;
}

template <class T>
void BM_Helper(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  for (auto _ : state) {
    // The message is created and destroyed within the iteration, so the figure covers allocation
    // and release as well as decoding.
    auto message = ProtobufHelper::DeSerialize<T>(bytes, 2);
    benchmark::DoNotOptimize(message);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

template <class T>
void BM_ParseFromArray(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  for (auto _ : state) {
    // Declared inside the loop to match BM_Helper, which gets a new message each time. A message
    // reused across iterations could keep its memory, and the baseline would look cheaper than the
    // work it stands for.
    T message;
    // Skips the two id bytes, so the input must be at least two bytes long.
    bool ok = message.ParseFromArray(bytes.data() + 2, static_cast<int>(bytes.size() - 2));
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(message);
  }
  // Counts the id bytes too, as BM_Helper does, which keeps the two rates comparable.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The argument is evaluated before the template is entered, so building the page on first use
// falls outside the timed loop.
void BM_ParseFromArray_CardsPage(benchmark::State& s) { BM_ParseFromArray<pb::GSS2CGetCards>(s, CardsPage()); }
void BM_Helper_CardsPage(benchmark::State& s) { BM_Helper<pb::GSS2CGetCards>(s, CardsPage()); }
void BM_ParseFromArray_FriendList(benchmark::State& s) { BM_ParseFromArray<pb::GSS2CGetFriendList>(s, FriendList()); }
void BM_Helper_FriendList(benchmark::State& s) { BM_Helper<pb::GSS2CGetFriendList>(s, FriendList()); }
BENCHMARK(BM_ParseFromArray_CardsPage);
BENCHMARK(BM_Helper_CardsPage);
BENCHMARK(BM_ParseFromArray_FriendList);
BENCHMARK(BM_Helper_FriendList);

}  // namespace

// Nothing here checks the 10 percent target; it has to be read off the neighbouring figures.
BENCHMARK_MAIN();
