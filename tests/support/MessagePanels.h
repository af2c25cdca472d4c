#pragma once
// The message service's start-up panels for tests that run the window manager: "MSGBox" with its
// body, texts, purchase block, buttons, backgrounds and flash object, "Tips" with its bubble, and
// "maskUI".

#include <vector>

#include "engine/AssetPacker.h"

namespace yarv::testing {

std::vector<engine::PackedBundle> MessagePanelBundles();

}  // namespace yarv::testing
