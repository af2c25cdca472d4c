#pragma once
// Battle areas: boxes of a scene that hold named stage placements. A stage about to play at a
// point looks up the areas holding that point and picks a placement among their battle stages.
// Authored on a scene object; read only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace yarv {

struct PointInfo {
  engine::Vec3 position;
  engine::Quat direction = engine::Quat::Identity();

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("position", &PointInfo::position),
                           engine::TemplateField("direction", &PointInfo::direction));
  }
};

struct BattleStage {
  std::string stageName = "None";  // matched against a stage's usage types and sub-usage type
  std::vector<PointInfo> anchors;  // candidate placements

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("stageName", &BattleStage::stageName),
                           engine::TemplateField("anchors", &BattleStage::anchors));
  }
};

class BattleArea {
 public:
  static constexpr std::string_view kTypeName = "BattleArea";
  [[nodiscard]] bool Contains(engine::Vec3 position) const;

  std::string areaName = "None";
  engine::Box area = engine::Box::FromSize({0, 0, 0}, {1, 1, 1});
  std::vector<BattleStage> battleStages;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("areaName", &BattleArea::areaName),
                           engine::TemplateField("area", &BattleArea::area),
                           engine::TemplateField("battleStages", &BattleArea::battleStages));
  }
};

class BattleAreaInfo : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "BattleAreaInfo";
  // The areas whose box holds the point, in list order; none (not an empty list) when no area
  // does.
  [[nodiscard]] std::optional<std::vector<BattleArea>> InBattleArea(engine::Vec3 position) const;

  std::vector<BattleArea> battleAreas;

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("battleAreas", &BattleAreaInfo::battleAreas)); }
};

}  // namespace yarv
