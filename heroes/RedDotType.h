#pragma once
// Badge types. The server's notification dots are the types 0 to 63 of its flag set; the
// client-side badges that these caches re-check follow.

#include <cstdint>

namespace yarv {

enum class RedDotType : int32_t {
  WCDT_MainTeam = 105,
  WCDT_GorunKiller = 121,
  WCDT_CanUseBagItem = 124,
};

namespace SystemOnOffManager {
enum class ESystemOnOffType : int32_t {
  SOFT_GorunKiller = 7,
};
}  // namespace SystemOnOffManager

}  // namespace yarv
