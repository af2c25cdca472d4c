#pragma once
// Window templates of the task side for tests that run the window manager: the reward preview
// "DungeonGetRewardUI" and the task panel "TaskUI", with every child they read.

#include "engine/AssetPacker.h"

namespace yarv::testing {

// Kept loaded when closed. "bg", and under "Panel": "NeedTrans/StarIcon", "NeedTrans/NeedNum", "ReceivedBut" (an image)
// with "Text", "MyReward" with its cell "Item" ("Count", "Icon", "Quality", "Effect", "Debris").
engine::PackedBundle DungeonGetRewardUIBundle();
// Under "Panel": the list "ScrollRect/ScrollRect" with a viewport 250 high, the 100-high cell
// "Viewport/Item" and "Viewport/Content"; "nothing"; "TaskBar" (1000 wide) with "ProTex", the
// marker "Reward/Item" ("Text", "Icon" with an image bank, "effect"), "Reward/Grid" and
// "Reward/ExpBar" with "Bar" (an image) and the 1000-wide "Scrollbar" (size 0) whose handle is
// "SlidingArea/Handle"; "GetAllBut".
engine::PackedBundle TaskUIBundle();

}  // namespace yarv::testing
