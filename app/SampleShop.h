#pragma once
// A shop visit through the sample shop panel "ShopUI" against the connector peer's sample shops:
// the panel opened on the mystery shop as the shop chooser opens it (the panel asks the shop
// service for the goods and lists them), the row of the first good on sale that the player's gold
// pays for tapped (the panel buys it through the service and asks for the shop again, which shows
// it sold out), the panel closed with its close button. Prints, each line beginning "shop: ", the
// rows as the panel's labels read, the purchase's answer, and the player's gold and the bought
// item's count in the bag before and after, as the player record and the bag cache hold them.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine in real time through the visit, for at most `maxFrames` frames. True when the
// purchase was answered with success, the gold went down by the price, the bag went up by the
// goods, the panel's row showed the good sold out and the panel closed. Needs the game-run state
// current.
bool RunSampleShop(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv
