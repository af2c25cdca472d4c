// Applying a full hero list (2,000 cards in 3 pages) and a full bag (3,000 items in 2 pages)
// through the game-server client's dispatch into the caches, from the first page to
// OnCardsGot and OnBagDataChanged, against decoding the same pages alone (target: within 2
// times). The client never connects; the item table holds a row for every item, so every item
// is kept and sorted into its type.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "net/Client.h"
#include "net/ProtobufHelper.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/session.pb.h"
#include "session/GameUpdate.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tools/luasign/LuaSign.h"

namespace {

namespace pb = gorun::protobuf;
using namespace yarv;

constexpr int kCards = 2000;
constexpr int kItems = 3000;

pb::GSS2CGetCards CardPage(int from, int to) {
  pb::GSS2CGetCards page;
  page.set_is_valid(true);
  for (int i = from; i < to; ++i) {
    pb::CardInfo* card = page.add_infos();
    card->set_index(1000 + i);
    card->set_card_uuid("c-" + std::to_string(0x5F3A0000 + i * 7919));
    card->set_id((i % 3 == 0 ? 200000 : 100000) + i);
    card->set_level(40 + i % 50);
    card->set_battle_point(23456 + 97 * i);
    for (int s = 0; s < 4; ++s) card->add_skills(300100 + s * 10 + i);
    for (int a = 0; a < 6; ++a) {
      pb::AttrInfo* attr = card->add_attrs();
      attr->set_type(a + 1);
      attr->set_value(1500 + a * 37 + i);
    }
    pb::ItemInfo* item = card->add_equips()->mutable_item();
    item->set_index(900000 + i);
    item->set_itemid(10000001);
    item->set_num(1);
  }
  return page;
}

int32_t ItemId(int i) { return (1 + i % 7) * 10000000 + i % 400; }

pb::GSS2CGetBag BagPage(int from, int to) {
  pb::GSS2CGetBag page;
  for (int i = from; i < to; ++i) {
    pb::ItemInfo* item = page.add_items();
    item->set_index(i + 1);
    item->set_itemid(ItemId(i));
    item->set_num(1 + i % 9);
    item->set_upgrade_level(i % 3);
  }
  return page;
}

struct World {
  engine::Engine engine;
  std::vector<std::pair<S2CProtocol, std::string>> pages;  // message bytes
  World() {
    static luasign::Key key = luasign::GenerateKey(1024);
    XLuaManager::PUBLIC_KEY = luasign::PublicKeyBase64(key.get());
    std::string rows = "return {";
    for (int i = 0; i < kItems; ++i)
      rows += "[" + std::to_string(ItemId(i)) + "]={ID=" + std::to_string(ItemId(i)) + ",Type=" +
              std::to_string(1 + i % 7) + ",Quality=" + std::to_string(i % 5) + "},";
    rows += "}";
    // The hero table as start-up loads it: a row for every card of the list.
    std::string cardRows = "return {";
    for (int i = 0; i < kCards; ++i) {
      const std::string id = std::to_string((i % 3 == 0 ? 200000 : 100000) + i);
      cardRows += "[" + id + "]={ID=" + id + ",Name='c" + id + "',Qualifications=" + std::to_string(i % 5) + "},";
    }
    cardRows += "}";
    // The bag table as start-up loads it (no usable items here): without it every bag page's
    // red-dot check would retry the missing module and log its failure.
    IXLuaScriptBundle::TextAssets assets = {{"LuaInit", luasign::SignChunk(key.get(), "")},
                                            {"luasettings_itemtemplateset", luasign::SignChunk(key.get(), rows)},
                                            {"luasettings_cards", luasign::SignChunk(key.get(), cardRows)},
                                            {"luasettings_bag", luasign::SignChunk(key.get(), "return {}")}};
    XLuaManager::BundleOpener = [assets](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(assets);
    };
    XLuaManager::Instance();
    DataBase::ItemTemplateSet::Instance();
    DataBase::bag::Instance();
    (void)DataBase::cards::Instance()->GetData(0);  // loads the rows now
    GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    const int third = kCards / 3;
    for (auto page : {CardPage(0, third), CardPage(third, 2 * third), CardPage(2 * third, kCards), CardPage(0, 0)})
      pages.emplace_back(S2CProtocol::S2C_GetCards, page.SerializeAsString());
    for (auto page : {BagPage(0, kItems / 2), BagPage(kItems / 2, kItems), BagPage(0, 0)})
      pages.emplace_back(S2CProtocol::S2C_GetBag, page.SerializeAsString());
  }
};

World& TheWorld() {
  static World* world = new World();  // lives until the process ends
  return *world;
}

void BM_DecodePagesAlone(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    for (const auto& [id, bytes] : world.pages) {
      if (id == S2CProtocol::S2C_GetCards) {
        pb::GSS2CGetCards m;
        benchmark::DoNotOptimize(m.ParseFromString(bytes));
      } else {
        pb::GSS2CGetBag m;
        benchmark::DoNotOptimize(m.ParseFromString(bytes));
      }
    }
  }
}

void BM_ApplyPagesToCaches(benchmark::State& state) {
  World& world = TheWorld();
  Client* client = GameUpdate::Instance()->GetClient();
  auto* cards = ClientCardsData::Instance();
  auto* bag = ClientBagData::Instance();
  int got = 0;
  auto h = EventCenter::EventHandler::Lambda([&](Values) { ++got; });
  EventCenter::Instance()->Register(EEventKey::OnCardsGot, h);
  int changed = 0;
  auto c = engine::Delegate<>::Lambda([&] { ++changed; });
  bag->OnBagDataChanged.Add(c);
  for (auto _ : state) {
    state.PauseTiming();
    cards->ClearDataOnLogout();
    // The list request "sent" without a link; the check is unbound again before the pages.
    hotfix::Bind("Client.getCards", [](Values) { return Value(true); });
    (void)cards->getCards(true);
    (void)hotfix::Clear("Client.getCards");
    bag->UpdateAllItems();
    std::vector<std::vector<uint8_t>> packets;
    int32_t serial = client->ServerSerial();
    for (const auto& [id, bytes] : world.pages) {
      std::vector<uint8_t> proxied(2);
      proxied[0] = static_cast<uint8_t>(static_cast<uint16_t>(id));
      proxied[1] = static_cast<uint8_t>(static_cast<uint16_t>(id) >> 8);
      proxied.insert(proxied.end(), bytes.begin(), bytes.end());
      pb::CS2CProxy proxy;
      proxy.set_data(proxied.data(), proxied.size());
      std::vector<uint8_t> body(proxy.ByteSizeLong());
      proxy.SerializeToArray(body.data(), static_cast<int>(body.size()));
      packets.push_back(ClientBase::pack(3, body, serial++));
    }
    const int gotBefore = got, changedBefore = changed;
    state.ResumeTiming();
    for (const auto& p : packets) client->InvokeProto(p);
    state.PauseTiming();
    if (got != gotBefore + 1 || changed != changedBefore + 1 || bag->GetAllItems().size() != static_cast<size_t>(kItems) ||
        cards->GetRoleCards().size() + cards->GetGorunCards().size() != static_cast<size_t>(kCards))
      state.SkipWithError("the pages were not applied");
    state.ResumeTiming();
  }
  bag->OnBagDataChanged.Remove(c);
  EventCenter::Instance()->UnRegister(EEventKey::OnCardsGot, h);
}

}  // namespace

BENCHMARK(BM_DecodePagesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyPagesToCaches)->Unit(benchmark::kMillisecond);

YARV_BENCH_MAIN({{"BM_ApplyPagesToCaches", "BM_DecodePagesAlone", 2.0}});
