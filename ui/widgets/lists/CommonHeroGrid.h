#pragma once
// A hero cell filled from a card id: icon, rarity badge, quality colours and banner, role type.
// Each image may be absent from the template. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"

namespace yarv {

class CommonHeroGrid : public engine::Cloneable<CommonHeroGrid> {
 public:
  static constexpr std::string_view kTypeName = "CommonHeroGrid";
  static constexpr std::string_view kBadgePath = "ui/NewCard/{0}";
  static constexpr std::string_view kBannerPath = "ui/NewCard/{0}qizhi";

  engine::Ref<engine::Image> mHeroIcon;
  engine::Ref<engine::Image> mSsrImage;
  engine::Ref<engine::Image> mQuality;
  engine::Ref<engine::Image> mQualityBg;
  engine::Ref<engine::Image> mQualityBanner;
  engine::Ref<engine::Image> mSubType;
  // Indexed by the card's grade (Qualifications) - 1.
  std::array<std::string, 4> ssrArray{"N", "R", "SR", "SSR"};
  std::array<std::string, 4> qualityArray{"baise", "lanse", "zise", "chengse"};

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mHeroIcon", &CommonHeroGrid::mHeroIcon),
                           engine::TemplateField("mSsrImage", &CommonHeroGrid::mSsrImage),
                           engine::TemplateField("mQuality", &CommonHeroGrid::mQuality),
                           engine::TemplateField("mQualityBg", &CommonHeroGrid::mQualityBg),
                           engine::TemplateField("mQualityBanner", &CommonHeroGrid::mQualityBanner),
                           engine::TemplateField("mSubType", &CommonHeroGrid::mSubType));
  }

  // Fills the cell for the card; a card without a row leaves it untouched. A grade outside 1
  // to 4 is logged and leaves the badge and the banner as they were. heroLevel is not shown.
  void Attach(int32_t cardID, int32_t heroLevel);
  // The sprite at loadPath as the image's override sprite; logged ("img load faild ,
  // loadPath=...") and the image left when there is none. Nothing without an image.
  void LoadImage(engine::Image* iconImage, const std::string& loadPath);
  // The image takes the quality colour of the item or card `type` (RRGGBBAA; text shorter than
  // eight digits is white); an empty colour text leaves it. Nothing without an image.
  void SetImageHexColor(engine::Image* targetImage, int32_t type);
};

}  // namespace yarv
