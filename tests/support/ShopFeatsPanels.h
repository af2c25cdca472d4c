#pragma once
// Window templates of the shop selection "ShopSelectUI" and the daily feats reward window
// "FeatsDailyRewardUI", with every child they read, for tests that run the window manager.

#include <cstdint>

#include "engine/AssetPacker.h"

namespace yarv::testing {

// "AllPanel" with "Left", "Right" and "ScrollRect" holding "Scrollbar" (value 0) and "Mask/Grid"
// with `entries` entries ("Title/Text", "open/Mask/But", "open/Mask/MaxBut", "Mask/Explain").
engine::PackedBundle ShopSelectUIBundle(int32_t entries = 5);
// "bg" and "logicNode" with "x", "Icon/di", "Icon/Text", "Icon/effect" (five hidden tiers "e0"
// to "e4"), "Des/des", "Reward/get" and the common reward cell under
// "Reward/Scroll View/Viewport/Content".
engine::PackedBundle FeatsDailyRewardUIBundle();

}  // namespace yarv::testing
