#pragma once
// A shop visit through the shop service against the connector peer's sample shops, as the shop
// panel drives it: the mystery shop's goods asked for and stored in the shop cache, the first
// good on sale that the player's gold pays for bought, the shop asked for again to show it sold
// out. Prints, each line beginning "shop: ", the goods with their prices as the cache holds them,
// the purchase's answer, and the player's gold and the bought item's count in the bag before and
// after, as the player record and the bag cache hold them.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine in real time through the visit, for at most `maxFrames` frames. True when the
// purchase was answered with success, the gold went down by the price, the bag went up by the
// goods, and the shop showed the good sold out. Needs the game-run state current.
bool RunSampleShop(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv
