/*
 * Builds the refining info from its protobuf message and lists the handler rows of hero and
 * equipment development.
 */
#include "legacy/CardRefinery.h"

namespace yarv {

// is_max arrives as a number, so any value other than 0, negative ones included, counts as true.
CardRefinery::Info::Info(const gorun::protobuf::GSS2CGetCardAdvanceInfo& message)
    : CanRefining(message.can_advance()), Gold(message.gold()), IsMax(message.is_max() != 0) {
  // Keeps the message's order; no materials leaves the list empty.
  for (const auto& m : message.materials()) Materials.push_back(Reward::build(m));
}

namespace LegacyClient {

std::span<const LegacyHandlerRow> CardRefineryHandlers() {
  // A handler takes effect through its row here. Static storage keeps the returned span valid.
  static constexpr LegacyHandlerRow kCardRefineryHandlerRows[] = {
      LegacyRow<PGetCardRefiningInfo>(),        LegacyRow<PCardRefining>(),
      LegacyRow<PGetCardRelation>(),            LegacyRow<PNotifyRelationChanged>(),
      LegacyRow<PNotifyCardAttrChanged>(),      LegacyRow<PGetCardSpiritInfo>(),
      LegacyRow<PCardSpiritUpgrade>(),          LegacyRow<PCardSpiritAttrLevelUpgrade>(),
      LegacyRow<PResetCardSpiritAttrLevel>(),   LegacyRow<PGetCardSpiritGraphInfo>(),
      LegacyRow<PGetEquipRelations>(),          LegacyRow<PEquipDeconstruct>(),
      LegacyRow<PEquipReset>(),                 LegacyRow<PGetEquipResetInfo>(),
      LegacyRow<PGetEquipDeconstructInfo>(),    LegacyRow<PGetCardRecycleInfo>(),
      LegacyRow<PCardRecycle>(),
  };
  return kCardRefineryHandlerRows;
}

}  // namespace LegacyClient
}  // namespace yarv
