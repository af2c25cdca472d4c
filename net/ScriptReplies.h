#pragma once
// Reply rows that scripts enter at run time under ids of their choosing, beside the feature rows
// that folders register while the program loads (Client::RegisterFeatureReply).

#include <cstdint>

#include "net/Client.h"

namespace yarv {

// Enters `handler` under `id`: every live client's table gets it at once, and initProtocols
// copies it for clients started later. A later row for an id replaces an earlier one. False,
// with an error logged and nothing entered, for an id outside 0 to 65535 (a message carries its
// id in 16 bits), a null handler or an id that the client's own table or a feature row handles
// (those rows stay). A live client looks these rows up after its own. Main thread.
[[nodiscard]] bool RegisterScriptReply(int32_t id, Client::FeatureReply handler);

}  // namespace yarv
