// Script exposure of the ranking cache and the ranking event of the game-server client.
#include <vector>

#include "core/Value.h"
#include "frame/LuaValue.h"
#include "social/ClientRankingData.h"
#include "social/SocialClient.h"
#include "social/SocialExpose.h"

namespace yarv {
namespace {

// The request's array as the event bus hands it: kind, count and page.
void OnGetRankDataOf(ClientRankingData& cache, std::vector<Value> values) { cache.onGetRankData(values); }

auto& GetRankDataEvent(Client& client) { return SocialEvents(client).OnGetRankData; }

const engine::lua::Registration kRankingExposed([] {
  auto cache = lua::Class<ClientRankingData>("ClientRankingData");
  social::expose::CacheMembers(cache)
      .Method<&OnGetRankDataOf>("onGetRankData")
      .Method<&ClientRankingData::GetRankData>("GetRankData")
      .Method<&ClientRankingData::GetRankDataByType>("GetRankDataByType")
      .Method<&ClientRankingData::GetSuperGiantRank>("GetSuperGiantRank")
      .Method<&ClientRankingData::OnFinishGetSuperGiantRank>("OnFinishGetSuperGiantRank");
  lua::Class<Client>("Client").Event<&GetRankDataEvent>("OnGetRankData");
});

}  // namespace
}  // namespace yarv
