// The handbook panel's classification of 300 hero entries (100 owned, 20 of them in the dungeon
// team, the others short of fragments) and the class lists and display order of the "all"
// filter, as one refresh does them (target: under 1 ms), with a comparison that is a strict weak
// ordering over many equal qualities.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "heroes/ClientCardsData.h"
#include "heroes/HandBookManager.h"
#include "heroes/HeroClient.h"
#include "modes/ClientDungeonData.h"
#include "net/Client.h"
#include "panels/herodev/SelectRoleUI.h"
#include "session/GameUpdate.h"
#include "tables/HeroTables.h"
#include "tools/luasign/LuaSign.h"

namespace {

using namespace yarv;
using YarvGame::UI::SelectRoleUI;

constexpr int kEntries = 300;
// Owned heroes take every third entry, so three times this must not exceed kEntries: the last
// card, 99, is entry 297 of 0 to 299. A larger count would give cards whose id no table row has.
constexpr int kOwned = 100;
constexpr int kTeam = 20;

int32_t HeroId(int i) { return 100000 + i; }

struct HandbookWorld {
  engine::Engine engine;
  SelectRoleUI* panel = nullptr;
  HandbookWorld() {
    // This key signs every chunk below and supplies the public key given to the manager, so the
    // two match.
    static luasign::Key key = luasign::GenerateKey(1024);
    XLuaManager::PUBLIC_KEY = luasign::PublicKeyBase64(key.get());
    std::string cards = "return {", book = "return {", combines = "return {";
    for (int i = 0; i < kEntries; ++i) {
      const std::string id = std::to_string(HeroId(i));
      // Entry 5, for example, gets id 100005, Qualifications 2, handbook row 6 and the combine
      // text 30000005,10. Four qualities over 300 entries leave 75 heroes tied on each, which
      // gives the ordering its many equal elements.
      cards += "[" + id + "]={ID=" + id + ",Qualifications=" + std::to_string(1 + i % 4) + "},";
      book += "[" + std::to_string(i + 1) + "]={CardID=" + id + "},";
      combines += "[" + id + "]={CardID=" + id + ",Combine='" + std::to_string(30000000 + i) + ",10'},";
    }
    cards += "}";
    book += "}";
    combines += "}";
    IXLuaScriptBundle::TextAssets assets = {{"LuaInit", luasign::SignChunk(key.get(), "")},
                                            {"luasettings_cards", luasign::SignChunk(key.get(), cards)},
                                            {"luasettings_handbookcards", luasign::SignChunk(key.get(), book)},
                                            {"luasettings_cardcombines", luasign::SignChunk(key.get(), combines)},
                                            {"luasettings_handbookblack", luasign::SignChunk(key.get(), "return {[1]={Num=4}}")},
                                            {"luasettings_itemsuit", luasign::SignChunk(key.get(), "return {}")},
                                            {"luasettings_itemspecequip", luasign::SignChunk(key.get(), "return {}")},
                                            {"luasettings_itemtemplateset", luasign::SignChunk(key.get(), "return {}")},
                                            {"luasettings_bag", luasign::SignChunk(key.get(), "return {}")}};
    // The opener outlives this constructor, so it captures the assets by value.
    XLuaManager::BundleOpener = [assets](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(assets);
    };
    // Comes after the key and the opener are set, since the scripts are signed with that key and
    // reached through that opener.
    XLuaManager::Instance();
    (void)DataBase::cards::Instance()->GetData(0);
    GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    ClientCardsData::Instance()->StartNetwork();
    Client* client = GameUpdate::Instance()->GetClient();
    ClientDungeonData::CardList team;
    for (int i = 0; i < kOwned; ++i) {
      auto card = std::make_shared<Card>();
      card->ID = HeroId(i * 3);
      card->Index = i + 1;
      // 37 shares no factor with 500, so the 100 cards all get different battle points within 1000
      // to 1499; card 14 gets 1000 + 518 % 500 = 1018.
      card->BattlePoint = 1000 + (i * 37) % 500;
      // Owned cards are announced through the client's event; with no client none are, though the
      // team is still filled.
      if (client) HeroEvents(*client).OnGetCard.Invoke(card);
      if (i < kTeam) team.push_back(card);
    }
    ClientDungeonData::Instance()->SetTeamCards(team);
    panel = engine.CreateObject("SelectRoleUI")->AddComponent<SelectRoleUI>();
    panel->roleCardType = 0;
  }
};

HandbookWorld& TheHandbookWorld() {
  static HandbookWorld* world = new HandbookWorld();  // lives until the process ends
  return *world;
}

void BM_HandbookClassifyAndOrder(benchmark::State& state) {
  HandbookWorld& world = TheHandbookWorld();
  HandBookManager* book = HandBookManager::Instance();
  book->isHero = 0;
  for (auto _ : state) {
    world.panel->InitData();
    world.panel->SetHeroList(0);
    benchmark::DoNotOptimize(book->mCardList->data());
  }
  // Checked once, off the clock, on what the last iteration left: the panel's total and the shared
  // manager's list must both come to 300.
  if (world.panel->mTotalCardsNum != kEntries || static_cast<int>(book->mCardList->size()) != kEntries)
    state.SkipWithError("the entries were not all classed");
}

}  // namespace

BENCHMARK(BM_HandbookClassifyAndOrder)->Unit(benchmark::kMicrosecond);

// An absolute limit with no partner benchmark: 1000, in the microseconds this benchmark reports,
// is the 1 ms target.
YARV_BENCH_MAIN({}, {{"BM_HandbookClassifyAndOrder", "", 1000.0}});
