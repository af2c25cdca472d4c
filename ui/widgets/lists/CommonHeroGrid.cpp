/*
 * Fills a hero cell's images from the card's table row and from the colour text UIComponents gives
 * for its id. Attach looks up the row, checks the grade and passes the images that are present to
 * LoadImage or SetImageHexColor. The cell keeps no record of the card, so an image that a call
 * skips goes on showing what an earlier card put there.
 */
#include "ui/widgets/lists/CommonHeroGrid.h"

#include <cctype>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "tables/HeroTables.h"
#include "ui/SpriteManager.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(CommonHeroGrid);

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char matters because tolower is undefined for negative char values.
  const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (l >= 'a' && l <= 'f') return l - 'a' + 10;
  return -1;
}

// RRGGBBAA, each pair over 255; characters past the eighth are ignored. Shorter text, or a pair
// that is not hexadecimal, gives white.
engine::Color ColorOfHex(const std::string& hex) {
  if (hex.size() < 8) return {1, 1, 1, 1};
  float c[4];
  for (int i = 0; i < 4; ++i) {
    const int hi = HexDigit(hex[static_cast<size_t>(2 * i)]), lo = HexDigit(hex[static_cast<size_t>(2 * i + 1)]);
    if (hi < 0 || lo < 0) return {1, 1, 1, 1};
    // "FF8000FF" gives 1, 128 / 255 = 0.502, 0 and 1.
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {c[0], c[1], c[2], c[3]};
}

}  // namespace

void CommonHeroGrid::Attach(int32_t cardID, int32_t heroLevel) {
  YARV_HOTFIX_VOID("CommonHeroGrid.Attach", this, cardID, heroLevel);
  const auto row = DataBase::cards::Instance()->GetData(cardID);
  if (!row) return;
  const int32_t grade = row->Qualifications;
  const bool graded = grade >= 1 && grade <= 4;
  // A bad grade does not end the call: icon, colours and role type are still set. Only the two
  // array lookups are passed over, since grade - 1 would fall outside their four entries.
  if (!graded) LogUtils::LogError(Format("CommonHeroGrid: card {0} has grade {1}, outside 1 to 4", cardID, grade));
  if (engine::Image* icon = mHeroIcon.get()) LoadImage(icon, row->CardIcon);
  if (engine::Image* badge = mSsrImage.get(); badge && graded)
    LoadImage(badge, Format(kBadgePath, ssrArray[static_cast<size_t>(grade - 1)]));
  // The colour is looked up by card id, not by grade, so it is set even when the grade is out of
  // range.
  if (engine::Image* q = mQuality.get()) SetImageHexColor(q, cardID);
  if (engine::Image* bg = mQualityBg.get()) SetImageHexColor(bg, cardID);
  if (engine::Image* banner = mQualityBanner.get(); banner && graded)
    LoadImage(banner, Format(kBannerPath, qualityArray[static_cast<size_t>(grade - 1)]));
  if (engine::Image* sub = mSubType.get()) LoadImage(sub, UIComponents::GetCardTypeImageName(row->Type));
}

void CommonHeroGrid::LoadImage(engine::Image* iconImage, const std::string& loadPath) {
  YARV_HOTFIX_VOID("CommonHeroGrid.LoadImage", this, loadPath);
  if (!iconImage) return;
  auto sprite = SpriteManager::Instance()->LoadResourceSync(loadPath);
  if (!sprite) {
    LogUtils::LogError(Format("img load faild , loadPath={0}", loadPath));
    return;
  }
  iconImage->overrideSprite = sprite;
  iconImage->SetVerticesDirty();
}

void CommonHeroGrid::SetImageHexColor(engine::Image* targetImage, int32_t type) {
  YARV_HOTFIX_VOID("CommonHeroGrid.SetImageHexColor", this, type);
  if (!targetImage) return;
  const std::string hex = UIComponents::GetItemHexColor(type);
  // An empty text must return here, because ColorOfHex would turn it into white.
  if (hex.empty()) return;
  targetImage->color = ColorOfHex(hex);
  targetImage->SetVerticesDirty();
}

}  // namespace yarv
