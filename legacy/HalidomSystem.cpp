/*
 * Loads four enchant experience tables row by row, answers lookups in them, and lists the rows of
 * the nine halidom reply handlers. Each table type has one shared instance, which Create sets,
 * Instance returns and a static reset clears. Both loadConfig forms send every row through
 * processOneLine, which decides what enters the table's map. EnchantExp::buildWorthExp combines
 * its own levels with the base worths and factors, so those three tables must be loaded before it
 * runs, and it must run again when one of them changes.
 */
#include "legacy/HalidomSystem.h"

#include <cmath>
#include <limits>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "legacy/LegacyTableRows.h"

namespace yarv {

namespace {

// A function-local static is constructed at first use, so the pointer exists even when another
// source file's static initialization asks for it. It is returned by reference because Create
// assigns through it and the reset clears it.
std::shared_ptr<HalidomSystem::EnchantBaseExp>& HalidomBaseExpInstance() {
  static std::shared_ptr<HalidomSystem::EnchantBaseExp> table;
  return table;
}
std::shared_ptr<HalidomSystem::EnchantExpParams>& HalidomExpParamsInstance() {
  static std::shared_ptr<HalidomSystem::EnchantExpParams> table;
  return table;
}
std::shared_ptr<HalidomSystem::EnchantExtraExp>& HalidomExtraExpInstance() {
  static std::shared_ptr<HalidomSystem::EnchantExtraExp> table;
  return table;
}
// This instance holds both the level lists and the worths built from them, so replacing or
// resetting it drops both.
std::shared_ptr<HalidomSystem::EnchantExp>& HalidomExpInstance() {
  static std::shared_ptr<HalidomSystem::EnchantExp> table;
  return table;
}

// Nothing reads this flag: it exists so that its initializer registers the reset during static
// initialization.
[[maybe_unused]] const bool kHalidomTablesReset = [] {
  RegisterStaticReset([] {
    // reset gives up only the reference held here. A caller that still has a shared pointer keeps
    // its table, while Instance returns null until the next Create.
    HalidomBaseExpInstance().reset();
    HalidomExpParamsInstance().reset();
    HalidomExtraExpInstance().reset();
    HalidomExpInstance().reset();
  });
  return true;
}();

// Entry `level` (from 1) of the quality's list; -1 when there is none.
int32_t HalidomLevelOf(const std::map<int32_t, std::vector<int32_t>>& lists, int32_t quality, int32_t level) {
  // Must come before the casts below: a negative level would turn into a huge size_t, and level 0
  // would wrap when 1 is subtracted.
  if (level <= 0) return -1;
  const auto it = lists.find(quality);
  // With the list {100, 250}, level 2 gives 250 and level 3 gives -1.
  if (it == lists.end() || it->second.size() < static_cast<size_t>(level)) return -1;
  return it->second[static_cast<size_t>(level) - 1];
}

// factor x experience in single precision, truncated toward zero; a product beyond the int32
// range saturates (NaN gives 0) instead of converting out of range.
int32_t HalidomWorthStep(float factor, int32_t experience) {
  // A float holds whole numbers exactly only up to 16777216, so a larger experience may be rounded
  // before it is multiplied: 16777217 becomes 16777216.
  const float product = factor * static_cast<float>(experience);
  if (std::isnan(product)) return 0;
  // The bound is 2^31, which a float holds exactly, whereas 2147483647 would be rounded up to it.
  // The largest float below it, 2147483520, still converts.
  if (product >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (product <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  // 0.5 x 25 = 12.5 gives 12, and -0.5 x 25 gives -12.
  return static_cast<int32_t>(product);
}

}  // namespace

// Base worth.

std::shared_ptr<HalidomSystem::EnchantBaseExp> HalidomSystem::EnchantBaseExp::Create() {
  YARV_HOTFIX_AS(std::shared_ptr<EnchantBaseExp>, "HalidomSystem.EnchantBaseExp.ctor");
  // The new table is empty and becomes the instance at once, so Instance returns it even before
  // loadConfig has filled it.
  return HalidomBaseExpInstance() = std::make_shared<EnchantBaseExp>();
}
std::shared_ptr<HalidomSystem::EnchantBaseExp> HalidomSystem::EnchantBaseExp::Instance() {
  YARV_HOTFIX_AS(std::shared_ptr<EnchantBaseExp>, "HalidomSystem.EnchantBaseExp.Instance");
  return HalidomBaseExpInstance();
}
void HalidomSystem::EnchantBaseExp::loadConfig(const std::string& txt) {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantBaseExp.loadConfig", this, txt);
  ForEachTemplateTextRow(txt, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void HalidomSystem::EnchantBaseExp::loadConfig(std::span<const uint8_t> data) {
  // The byte form has its own hotfix name, which keeps the two overloads apart.
  YARV_HOTFIX_VOID("HalidomSystem.EnchantBaseExp.loadConfig_Bytes", this, data);
  ForEachTemplateByteRow(data, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void HalidomSystem::EnchantBaseExp::processOneLine(const TabFile& tabFile, int32_t curLine) {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantBaseExp.processOneLine", this, curLine);
  const int32_t quality = tabFile.getInteger(curLine, 0, -1);
  const int32_t worth = tabFile.getInteger(curLine, 1, 0);
  // The defaults -1 and 0 fail this test, so a row with a missing cell is dropped. Rows 3/500 and
  // then 3/800 leave 800 for quality 3.
  if (quality > 0 && worth > 0) mParams.insert_or_assign(quality, worth);
}
int32_t HalidomSystem::EnchantBaseExp::getParam(int32_t quality) const {
  YARV_HOTFIX_AS(int32_t, "HalidomSystem.EnchantBaseExp.getParam", this, quality);
  const auto it = mParams.find(quality);
  // Stored worths are above 0, so -1 can't be mistaken for one.
  return it == mParams.end() ? -1 : it->second;
}

// Worth factors.

std::shared_ptr<HalidomSystem::EnchantExpParams> HalidomSystem::EnchantExpParams::Create() {
  YARV_HOTFIX_AS(std::shared_ptr<EnchantExpParams>, "HalidomSystem.EnchantExpParams.ctor");
  return HalidomExpParamsInstance() = std::make_shared<EnchantExpParams>();
}
std::shared_ptr<HalidomSystem::EnchantExpParams> HalidomSystem::EnchantExpParams::Instance() {
  YARV_HOTFIX_AS(std::shared_ptr<EnchantExpParams>, "HalidomSystem.EnchantExpParams.Instance");
  return HalidomExpParamsInstance();
}
void HalidomSystem::EnchantExpParams::loadConfig(const std::string& txt) {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantExpParams.loadConfig", this, txt);
  ForEachTemplateTextRow(txt, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void HalidomSystem::EnchantExpParams::loadConfig(std::span<const uint8_t> data) {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantExpParams.loadConfig_Bytes", this, data);
  ForEachTemplateByteRow(data, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void HalidomSystem::EnchantExpParams::processOneLine(const TabFile& tabFile, int32_t curLine) {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantExpParams.processOneLine", this, curLine);
  // No filter here: a row whose quality cell is missing is stored under 0, and zero or negative
  // factors are kept.
  mParams.insert_or_assign(tabFile.getInteger(curLine, 0, 0), tabFile.getFloat(curLine, 1, 0.0f));
}
float HalidomSystem::EnchantExpParams::getParam(int32_t quality) const {
  YARV_HOTFIX_AS(float, "HalidomSystem.EnchantExpParams.getParam", this, quality);
  const auto it = mParams.find(quality);
  // A stored factor of 0 looks the same as an absent quality.
  return it == mParams.end() ? 0.0f : it->second;
}

// Extra experience.

std::shared_ptr<HalidomSystem::EnchantExtraExp> HalidomSystem::EnchantExtraExp::Create() {
  YARV_HOTFIX_AS(std::shared_ptr<EnchantExtraExp>, "HalidomSystem.EnchantExtraExp.ctor");
  return HalidomExtraExpInstance() = std::make_shared<EnchantExtraExp>();
}
std::shared_ptr<HalidomSystem::EnchantExtraExp> HalidomSystem::EnchantExtraExp::Instance() {
  YARV_HOTFIX_AS(std::shared_ptr<EnchantExtraExp>, "HalidomSystem.EnchantExtraExp.Instance");
  return HalidomExtraExpInstance();
}
void HalidomSystem::EnchantExtraExp::loadConfig(const std::string& txt) {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantExtraExp.loadConfig", this, txt);
  ForEachTemplateTextRow(txt, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void HalidomSystem::EnchantExtraExp::loadConfig(std::span<const uint8_t> data) {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantExtraExp.loadConfig_Bytes", this, data);
  ForEachTemplateByteRow(data, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void HalidomSystem::EnchantExtraExp::processOneLine(const TabFile& tabFile, int32_t curLine) {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantExtraExp.processOneLine", this, curLine);
  // The key is in the second column here, not in the first as in the other tables.
  const int32_t id = tabFile.getInteger(curLine, 1, -1);
  const int32_t extra = tabFile.getInteger(curLine, 2, 0);
  if (id > 0 && extra > 0) mParams.insert_or_assign(id, extra);
}
int32_t HalidomSystem::EnchantExtraExp::getParam(int32_t id) const {
  YARV_HOTFIX_AS(int32_t, "HalidomSystem.EnchantExtraExp.getParam", this, id);
  const auto it = mParams.find(id);
  return it == mParams.end() ? -1 : it->second;
}

// Level experience and worths.

std::shared_ptr<HalidomSystem::EnchantExp> HalidomSystem::EnchantExp::Create() {
  YARV_HOTFIX_AS(std::shared_ptr<EnchantExp>, "HalidomSystem.EnchantExp.ctor");
  return HalidomExpInstance() = std::make_shared<EnchantExp>();
}
std::shared_ptr<HalidomSystem::EnchantExp> HalidomSystem::EnchantExp::Instance() {
  YARV_HOTFIX_AS(std::shared_ptr<EnchantExp>, "HalidomSystem.EnchantExp.Instance");
  return HalidomExpInstance();
}
void HalidomSystem::EnchantExp::loadConfig(const std::string& txt) {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantExp.loadConfig", this, txt);
  ForEachTemplateTextRow(txt, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void HalidomSystem::EnchantExp::loadConfig(std::span<const uint8_t> data) {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantExp.loadConfig_Bytes", this, data);
  ForEachTemplateByteRow(data, [this](const TabFile& tab) { processOneLine(tab, 0); });
}
void HalidomSystem::EnchantExp::processOneLine(const TabFile& tabFile, int32_t curLine) {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantExp.processOneLine", this, curLine);
  const int32_t quality = tabFile.getInteger(curLine, 0, -1);
  const int32_t experience = tabFile.getInteger(curLine, 1, 0);
  // The order of the rows sets the levels, and a dropped row leaves no gap: with experiences 100,
  // 0, 250 for one quality, 250 is level 2. The worth lists stay as they were until buildWorthExp
  // runs.
  if (quality > 0 && experience > 0) mExperience[quality].push_back(experience);
}
int32_t HalidomSystem::EnchantExp::getExperience(int32_t quality, int32_t level) const {
  YARV_HOTFIX_AS(int32_t, "HalidomSystem.EnchantExp.getExperience", this, quality, level);
  return HalidomLevelOf(mExperience, quality, level);
}
int32_t HalidomSystem::EnchantExp::getWorthExperience(int32_t quality, int32_t level) const {
  YARV_HOTFIX_AS(int32_t, "HalidomSystem.EnchantExp.getWorthExperience", this, quality, level);
  // A worth list is one longer than its level list: with n levels, level n + 1 has a worth but no
  // experience. Before the first build every lookup gives -1; afterwards -1 can also be a stored
  // worth, when the quality had no base.
  return HalidomLevelOf(mWorthExperience, quality, level);
}
void HalidomSystem::EnchantExp::buildWorthExp() {
  YARV_HOTFIX_VOID("HalidomSystem.EnchantExp.buildWorthExp", this);
  const auto bases = EnchantBaseExp::Instance();
  const auto factors = EnchantExpParams::Instance();
  // A missing table is logged and the build goes on with -1 as base worth or 0 as factor.
  if (!bases) LogUtils::LogError("HalidomSystem.EnchantExp.buildWorthExp", "no EnchantBaseExp has been made: no base worth");
  if (!factors) LogUtils::LogError("HalidomSystem.EnchantExp.buildWorthExp", "no EnchantExpParams has been made: no factor");
  // Only qualities with level experience get a list; one known to EnchantBaseExp alone gets none.
  for (const auto& [quality, levels] : mExperience) {
    // The sums wrap as two's complement rather than overflow.
    uint32_t worth = static_cast<uint32_t>(bases ? bases->getParam(quality) : -1);
    // With factor 0 the steps add nothing, and the whole list repeats the base worth.
    const float factor = factors ? factors->getParam(quality) : 0.0f;
    std::vector<int32_t> list;
    list.reserve(levels.size() + 1);
    for (const int32_t experience : levels) {
      // The worth is stored before the level's step is added, so entry 1 is the base. Base 100,
      // factor 0.5 and levels 30 and 45 give 100, 115 and 137, as 22.5 is cut to 22.
      list.push_back(static_cast<int32_t>(worth));
      // Each step is truncated by itself, not the total: two levels of 25 at factor 0.5 add 12 +
      // 12 = 24, not 25. A negative step becomes a large unsigned number whose wrapping sum
      // subtracts it.
      worth += static_cast<uint32_t>(HalidomWorthStep(factor, experience));
    }
    // The worth after the last level, which the loop has computed but not stored.
    list.push_back(static_cast<int32_t>(worth));
    // Replaces the quality's earlier list, so building twice does not append, unlike loading
    // twice.
    mWorthExperience.insert_or_assign(quality, std::move(list));
  }
}

namespace LegacyClient {

std::span<const LegacyHandlerRow> HalidomHandlers() {
  // Static storage is needed because the returned span only points at the rows. A new handler type
  // needs its own entry here to be among them.
  static constexpr LegacyHandlerRow kHalidomHandlerRows[] = {
      LegacyRow<PGetHalidomEnchantInfo>(),   LegacyRow<PHalidomEnchant>(),
      LegacyRow<PGetHalidomRefiningInfo>(),  LegacyRow<PHalidomRefining>(),
      LegacyRow<PGetHalidomMasterInfo>(),    LegacyRow<PHalidomReset>(),
      LegacyRow<PGetHalidomResetInfo>(),     LegacyRow<PGetHalidomTransformInfo>(),
      LegacyRow<PHalidomTransform>(),
  };
  return kHalidomHandlerRows;
}

}  // namespace LegacyClient
}  // namespace yarv
