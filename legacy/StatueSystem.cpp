/*
 * Hands out a static table of one row per handler type in the header, so the returned span stays
 * valid.
 */
#include "legacy/StatueSystem.h"

namespace yarv::LegacyClient {

std::span<const LegacyHandlerRow> StatueHandlers() {
  static constexpr LegacyHandlerRow kStatueHandlerRows[] = {
      LegacyRow<PGetStatueInfo>(), LegacyRow<PWorship>(), LegacyRow<PSystemPrices>(),
      LegacyRow<PGetMonthCardValidDays>(), LegacyRow<PNotifyBuyResCrit>(),
  };
  return kStatueHandlerRows;
}

}  // namespace yarv::LegacyClient
