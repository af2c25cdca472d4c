#pragma once
// The hero cells of the fight HUD. HeroGrid is the base of every cell: a portrait (the
// DynamicImage's icon), role badge, star strip and the part shown only while a unit is
// attached. FightHeroGrid is the card of the row at the bottom of the fight: life bar with a
// decrease and an increase layer, power and power-pool bars, state icons rebuilt (never
// patched) from an inactive template on every change, a fly-in queue for new states, marks for
// special states, the death look, the cast highlight, and the two inputs: a swipe upwards that
// starts on the card casts the unit's power skill, a tap asks for the description (or orders
// the normal attack in the execute state).
//
// The card reads its unit through ActorDataOfUI and answers on the event bus only; it never
// changes the fight. Every unit event is checked for its length and its unit index first.
// Delays and animations run in scaled time as tweens of the card's nodes, so they stop with
// their node.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "hud/ActorDataOfUI.h"
#include "hud/FightStateUI.h"
#include "ui/widgets/cells/CommonCells.h"
#include "ui/widgets/visuals/DynamicEffect.h"
#include "ui/widgets/visuals/HoleMaskAndDigits.h"
#include "ui/widgets/visuals/NewImageBank.h"

namespace yarv {

class HeroGrid : public engine::Cloneable<HeroGrid, DynamicImage> {
 public:
  static constexpr std::string_view kTypeName = "HeroGrid";

  engine::Ref<StateImage> typeFlag;
  engine::Ref<NewImageBank> subTypeFlag;
  engine::Ref<engine::Image> star;
  engine::Ref<engine::SceneObject> itemTrnas;
  engine::Ref<engine::SceneObject> noInfoTrans;
  std::shared_ptr<ActorDataOfUI> data;

  static auto TemplateFields() {
    return std::tuple_cat(DynamicImage::TemplateFields(),
                          std::make_tuple(engine::TemplateField("typeFlag", &HeroGrid::typeFlag),
                                          engine::TemplateField("subTypeFlag", &HeroGrid::subTypeFlag),
                                          engine::TemplateField("star", &HeroGrid::star),
                                          engine::TemplateField("itemTrnas", &HeroGrid::itemTrnas),
                                          engine::TemplateField("noInfoTrans", &HeroGrid::noInfoTrans)));
  }

  // Stores the record; with one: stars, type, UpdateActorInfo, then shows itemTrnas; without:
  // hides it (the cell itself when it has no itemTrnas).
  void Attach(std::shared_ptr<ActorDataOfUI> record);
  // The star strip at its native size, its width times n.
  void SetStar(int32_t n);
  // Sprite t-1 of the badge for 1 <= t <= its sprite count.
  void SetType(int32_t t);
  virtual void Clear();
  virtual void UpdateActorInfo();

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv
