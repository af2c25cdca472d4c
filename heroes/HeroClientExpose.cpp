// Script exposure of the hero events that scripts follow on the client: the mine products, which
// the legacy mine handler hands to the bag cache's event.
#include "frame/LuaValue.h"
#include "heroes/HeroClient.h"

namespace yarv {
namespace {

engine::Event<const ClientCore::ItemTemplateList&>& MineProductsEvent(Client& client) {
  return HeroEvents(client).OnGetMineProducts;
}

const engine::lua::Registration kHeroClientExposed([] {
  lua::Class<Client>("Client").Event<&MineProductsEvent>("OnGetMineProducts");
});

}  // namespace
}  // namespace yarv
