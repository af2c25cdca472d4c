#pragma once
// The message service's start-up panels for tests that run the window manager: "MSGBox" with its
// body, texts, purchase block, buttons, backgrounds and flash object, "Tips" with its bubble, and
// "maskUI"; the reward popup and its cell.

#include <vector>

#include "engine/AssetPacker.h"

namespace yarv::testing {

std::vector<engine::PackedBundle> MessagePanelBundles();
// "RewardUI" (header parts, the cell list, "bg") and its cell
// "CommonRewardItem" with an "Icon".
std::vector<engine::PackedBundle> RewardPanelBundles();

}  // namespace yarv::testing
