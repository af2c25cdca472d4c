#pragma once
// The friends window "FriendUI" with every child it reads, and the option pop-up
// "OptionsCanvas" with its controller, for tests that run the window manager.

#include "engine/AssetPacker.h"

namespace yarv::testing {

// The list "Panel/FriendInfoList" is 450 high over a one-column grid of rows 100 apart (cell 90,
// spacing 10), so five rows are in view; its content "Viewport/Content" is 100 high until a
// test sizes it. The five tab toggles are off; the mask and the red dots are hidden.
engine::PackedBundle FriendUIBundle();
// "OptionsCanvas": the menu with its background, arrow and button group, and a button template
// (a Button with a Text label).
engine::PackedBundle OptionsCanvasBundle();

}  // namespace yarv::testing
