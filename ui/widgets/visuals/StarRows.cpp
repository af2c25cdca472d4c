/*
 * Draws a rating as layers of star sprites, and plays a sound when a star's image has faded in.
 * Init collects the child transforms once; each setter then calls Begin to clear the row and
 * FillTiers to split the number into at most two runs of sprites. The runs are drawn by successive
 * Fill calls that share the cursor mCurIndex, so the second continues where the first stopped. The
 * sound component polls its image's alpha each update and uses `play` as a latch.
 */
#include "ui/widgets/visuals/StarRows.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(NewStars);
YARV_REGISTER_TYPE(NewStarsMusic);

namespace {
// Sprites by kind 0, 1, 2.
constexpr std::string_view kTierSprites[] = {"ui/NewCard/xingxing3", "ui/NewCard/xingxing2", "ui/NewCard/xingxing1"};
// The same three sprites as kTierSprites in reverse order, so a kind means a different picture in
// each table: kind 0 is xingxing1 here and xingxing3 there.
constexpr std::string_view kCardSprites[] = {"ui/NewCard/xingxing1", "ui/NewCard/xingxing2", "ui/NewCard/xingxing3"};
constexpr std::string_view kBadges[] = {"stars/level b", "stars/level a", "stars/level s"};
constexpr int32_t kCardTier = 5;
}  // namespace

// ---- NewStars ----

void NewStars::OnEnable() {
  YARV_HOTFIX_VOID("NewStars.OnEnable", this);
  Init();
}

void NewStars::OnStart() {
  YARV_HOTFIX_VOID("NewStars.Start", this);
  Init();
}

void NewStars::OnDestroyed() {
  YARV_HOTFIX_VOID("NewStars.OnDestroy", this);
  if (m_uiHelper) m_uiHelper->UnloadImages();
}

void NewStars::Init() {
  YARV_HOTFIX_VOID("NewStars.Init", this);
  BaseNewComponent::Init();
  // OnEnable and OnStart both come through here; the first call collects the children and later
  // ones stop, so the star list and the helper with its loaded sprites are kept.
  if (isInited) return;
  isInited = true;
  m_uiHelper = std::make_unique<UIHelper>();
  mStarList.clear();
  mLevel = {};
  engine::Transform* self = GetTransform();
  size_t count = self->ChildCount();
  // Only the last child is tested for the badge name; a child called "level" anywhere else counts
  // as a star.
  if (count > 0 && self->Child(count - 1)->Object()->Name() == kLevelName) {
    --count;
    mLevel = engine::Ref<engine::Transform>(self->Child(count));
  }
  for (size_t i = 0; i < count; ++i) mStarList.emplace_back(self->Child(i));
}

void NewStars::SetLoopNum(int32_t loopNum) {
  YARV_HOTFIX_VOID("NewStars.SetLoopNum", this, loopNum);
  loopStarsNum = loopNum;
}

bool NewStars::Begin(int32_t num) {
  YARV_HOTFIX("NewStars.Begin", this, num);
  // A rating may be set before Init has run; the helper must exist by then because SetBadge and
  // Fill use it unchecked.
  if (!m_uiHelper) m_uiHelper = std::make_unique<UIHelper>();
  m_uiHelper->UnloadImages();
  for (auto& star : mStarList)
    if (engine::Transform* t = star.get()) t->Object()->SetActive(false);
  // Tested after the row is cleared, so a rating of 0 still hides the previous stars.
  if (num == 0) return false;
  if (!mStarList.empty()) UIComponents::RecorverImageFromGray(mStarList.front().get());
  mCurIndex = 0;
  return true;
}

void NewStars::Fill(int32_t count, const std::string_view* sprites, int32_t kind) {
  YARV_HOTFIX_VOID("NewStars.Fill", this, count, kind);
  // The cursor advances even when a star is skipped, so positions stay right past a destroyed star
  // or the end of the row. A count of zero or less draws nothing.
  for (int32_t i = 0; i < count; ++i, ++mCurIndex) {
    if (mCurIndex < 0 || static_cast<size_t>(mCurIndex) >= mStarList.size()) continue;
    engine::Transform* star = mStarList[static_cast<size_t>(mCurIndex)].get();
    if (!star) continue;
    star->Object()->SetActive(true);
    m_uiHelper->SetImageByName(star, std::string(sprites[kind]));
  }
}

void NewStars::SetBadge(int32_t tier) {
  YARV_HOTFIX_VOID("NewStars.SetBadge", this, tier);
  if (engine::Transform* level = mLevel.get()) m_uiHelper->SetImageByName(level, std::string(kBadges[tier]));
}

void NewStars::FillTiers(int32_t num, int32_t tier, const std::string_view* sprites, const int32_t* topKinds, bool badge) {
  YARV_HOTFIX_VOID("NewStars.FillTiers", this, num, tier, badge);
  // A full tier still belongs to its own level: with tier 5, 5 gives level 0, 6 and 10 give 1, and
  // 11 gives 2. Level 2 is the highest, whatever the number.
  const int32_t level = num <= tier ? 0 : (num <= 2 * tier ? 1 : 2);
  Fill(num - level * tier, sprites, topKinds[level]);
  // Fills the rest of the row with the kind below. For num 7 and tier 5, two stars get topKinds[1]
  // and 10 - 7 = 3 get kind 0; for 13, three get topKinds[2] and two get kind 1. Above 15 this
  // count is negative and adds nothing.
  if (level > 0) Fill((level + 1) * tier - num, sprites, level - 1);
  if (badge) SetBadge(level);
}

void NewStars::SetStarNum(int32_t num) {
  YARV_HOTFIX_VOID("NewStars.SetStarNum", this, num);
  static constexpr int32_t kKinds[] = {0, 1, 2};
  if (Begin(num)) FillTiers(num, loopStarsNum, kTierSprites, kKinds, true);
}

void NewStars::SetEquipStarNum(int32_t num) {
  YARV_HOTFIX_VOID("NewStars.SetEquipStarNum", this, num);
  // The leading run has kind 2 at every level, while the rest of the row still follows the level:
  // 7 with tiers of 5 gives two stars of kind 2, then three of kind 0.
  static constexpr int32_t kKinds[] = {2, 2, 2};
  if (Begin(num)) FillTiers(num, loopStarsNum, kTierSprites, kKinds, true);
}

void NewStars::SetCardStarNum(int32_t num) {
  YARV_HOTFIX_VOID("NewStars.SetCardStarNum", this, num);
  static constexpr int32_t kKinds[] = {0, 1, 2};
  if (Begin(num)) FillTiers(num, kCardTier, kCardSprites, kKinds, false);
}

void NewStars::SetNum() {
  YARV_HOTFIX_VOID("NewStars.SetNum", this);
  SetCardStarNum(testNum);
}

// ---- NewStarsMusic ----

void NewStarsMusic::OnStart() {
  YARV_HOTFIX_VOID("NewStarsMusic.Start", this);
  image = Object()->GetComponent<engine::Image>();
  if (engine::Image* img = image.get(); img && img->color.a > 0) img->color.a = 0;
}

void NewStarsMusic::OnUpdate() {
  YARV_HOTFIX_VOID("NewStarsMusic.Update", this);
  engine::Image* img = image.get();
  if (play || !img || img->color.a <= kAudibleAlpha) return;
  // Returns without setting `play`, so the sound is still due once the object is active and the
  // component enabled.
  if (!Object()->ActiveInHierarchy() || !Enabled()) return;
  UIComponents::PlayClickSound(kSound);
  play = true;
}

void NewStarsMusic::OnDisable() {
  YARV_HOTFIX_VOID("NewStarsMusic.OnDisable", this);
  play = false;
}

}  // namespace yarv::YarvGame::UI
