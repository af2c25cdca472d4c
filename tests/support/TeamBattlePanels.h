#pragma once
// The team-battle room window "TeamBattleMainUI" with every child it reads, for tests that run
// the window manager.

#include "engine/AssetPacker.h"

namespace yarv::testing {

// Three seats ("Player1" to "Player3", each with six hero items and two chosen items), the
// buff group "Buff" with three toggles and the tip box, the action button, the chat, details
// and add-attempts buttons and the attempts label. The digit templates "lv/item" and
// "power/item" are images; "power" also holds "pwImg".
engine::PackedBundle TeamBattleMainUIBundle();

}  // namespace yarv::testing
