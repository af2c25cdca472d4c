// Names, quality colours and paths of item, hero and currency ids.
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EngineObjectExtensions.h"
#include "heroes/HandBookManager.h"
#include "heroes/Item.h"
#include "heroes/MagicAttributeConverter.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "ui/UIComponents.h"
#include "ui/components/UIComponentsRows.h"
#include "ui/framework/EmptyRaycast.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/cells/CommonCells.h"

namespace yarv {

namespace {

// Checks for null first, then for a transform that was destroyed while a pointer to it remained.
bool LiveNamed(const engine::Transform* t) { return t && !t->IsDestroyed(); }

constexpr const char* kWhiteTag = "<color=withe>{0}</color>";
constexpr const char* kOrangeTag = "<color=#ec6f00ff>{0}</color>";
// Also the fallback of the path functions for ids and qualities they cannot place.
constexpr const char* kWhitePath = "baise";

// Band of a quality 0 to 16: 0 white, 1 green, 2 blue, 3 purple, 4 orange; -1 outside.
int32_t Band(int32_t quality) {
  if (quality < 0 || quality > 16) return -1;
  // 0 and 1 are their own bands. Each later test relies on the ones before it, so 2 to 5 gives 2,
  // 6 to 10 gives 3, and 11 to 16 gives 4.
  if (quality <= 1) return quality;
  if (quality <= 5) return 2;
  if (quality <= 10) return 3;
  return 4;
}

// Indexed by band and also directly by a hero's qualifications, so the order from white to orange
// must match in both scales.
constexpr std::array<const char*, 5> kTagsWithAlpha = {kWhiteTag, "<color=#02c530ff>{0}</color>",
                                                        "<color=#00a2ffff>{0}</color>",
                                                        "<color=#c236e0ff>{0}</color>", kOrangeTag};
// The same order as the table above, with six-digit colours; the white entry is shared.
constexpr std::array<const char*, 5> kTagsWithoutAlpha = {kWhiteTag, "<color=#02c530>{0}</color>",
                                                           "<color=#00a2ff>{0}</color>", "<color=#c236e0>{0}</color>",
                                                           "<color=#ec6f00>{0}</color>"};
// Path words in band order; like the tag tables it is indexed without a bounds check, so callers
// test the range first.
constexpr std::array<const char*, 5> kPathWords = {kWhitePath, "lvse", "lanse", "zise", "chengse"};

// The id does not affect the check; it only tells the reader of the log which row to look at.
void LogIndex(const char* what, int32_t index, int32_t id) {
  LogUtils::LogError(Format("UIComponents: {0} {1} of id {2} is outside its table", what, index, id));
}

// The tag of a quality (alpha or not), white with a log outside 0 to 16.
const char* QualityTag(int32_t quality, bool alpha, int32_t id) {
  // The band is tested before it is used as an index, since -1 would read outside the array.
  const int32_t band = Band(quality);
  if (band < 0) {
    LogIndex("quality", quality, id);
    return kWhiteTag;
  }
  return alpha ? kTagsWithAlpha[band] : kTagsWithoutAlpha[band];
}

// Qualifications are already on the 0 to 4 scale and must not go through Band: 4 means orange
// here, while a quality of 4 is blue.
const char* QualificationsTag(int32_t qualifications, int32_t id) {
  if (qualifications < 0 || qualifications > 4) {
    LogIndex("qualifications", qualifications, id);
    return kWhiteTag;
  }
  return kTagsWithAlpha[qualifications];
}

std::string Tagged(const char* tag, const std::string& text) { return Format(tag, text); }

struct GradientColours {
  engine::Color top, bottom;
};

// Runs from the highest qualifications down: the first entry belongs to 4 and the last to 1.
constexpr std::array<GradientColours, 4> kHeroGradient = {{
    {{0.992f, 0.994f, 0.605f, 1}, {1, 0.576f, 0.258f, 1}},
    {{0.926f, 0.637f, 1, 1}, {0.617f, 0.184f, 0.998f, 1}},
    {{0.484f, 0.941f, 1, 1}, {0, 0.422f, 1, 1}},
    {{1, 1, 1, 1}, {0.539f, 0.539f, 0.539f, 1}},
}};
// Runs upwards, the opposite way to the hero table: the first entry belongs to grade 1 and the
// last to grade 5.
constexpr std::array<GradientColours, 5> kSpecialEquipGradient = {{
    {{0.541f, 0.541f, 0.541f, 1}, {1, 1, 1, 1}},
    {{0, 0.686f, 0, 1}, {0.721f, 0.937f, 0.309f, 1}},
    {{0, 0.423f, 1, 1}, {0.486f, 0.945f, 1, 1}},
    {{0.649f, 0.184f, 0.988f, 1}, {0.929f, 0.639f, 1, 1}},
    {{1, 0.58f, 0.259f, 1}, {1, 0.937f, 0.607f, 1}},
}};

// Gradient and outline on the text's object; the gradient is skipped (logged) when `colours`
// is null.
void Colour(engine::Transform* t, const GradientColours* colours) {
  if (colours) {
    auto* g = ComponentExtention::RequireComponent<Gradient>(t);
    g->topColor = engine::Color32::From(colours->top);
    g->bottomColor = engine::Color32::From(colours->bottom);
    g->bmiiddle = false;
  }
  // Required in both cases, so a text whose grade has no gradient still gets its outline.
  ComponentExtention::RequireComponent<engine::Outline>(t);
}

const GradientColours* HeroGradient(int32_t qualifications, int32_t id) {
  if (qualifications < 1 || qualifications > 4) {
    LogIndex("hero qualifications", qualifications, id);
    return nullptr;
  }
  // 4 gives index 0 and 1 gives index 3. Qualifications of 0 have no gradient and are refused
  // above, although QualificationsTag accepts them.
  return &kHeroGradient[static_cast<size_t>(4 - qualifications)];
}

}  // namespace

namespace detail {

// Looks up a row without reporting a missing one, for callers that treat that as normal. An
// exception from the table is logged and turned into null, so callers only have to check the
// pointer.
DataBase::ItemTemplateSet::Row ItemRowOf(int32_t id) {
  try {
    if (auto* t = DataBase::ItemTemplateSet::Instance()) return t->GetData(id);
  } catch (const std::exception& e) {
    LogUtils::LogError(Format("UIComponents: item table unavailable: {0}", e.what()));
  }
  return nullptr;
}

// The hero counterpart of ItemRowOf, with the same silent null for a missing row.
DataBase::cards::Row CardRowOf(int32_t id) {
  try {
    if (auto* t = DataBase::cards::Instance()) return t->GetData(id);
  } catch (const std::exception& e) {
    LogUtils::LogError(Format("UIComponents: hero table unavailable: {0}", e.what()));
  }
  return nullptr;
}

// For callers to whom a missing row is an error. If the table itself threw, two lines are logged,
// one for the failure and one for the id.
DataBase::ItemTemplateSet::Row ItemRowLogged(int32_t id) {
  auto row = ItemRowOf(id);
  if (!row) LogUtils::LogError(Format("UIComponents: no item template {0}", id));
  return row;
}

DataBase::cards::Row CardRowLogged(int32_t id) {
  auto row = CardRowOf(id);
  if (!row) LogUtils::LogError(Format("UIComponents: no hero row {0}", id));
  return row;
}

// Searches in two steps, first the set by name and then the exact quality within it. A null entry
// counts as missing.
std::shared_ptr<DataBase::qualitycolor_LocalDataTable> QualityColorOf(const std::string& set, int32_t quality) {
  try {
    auto* t = DataBase::qualitycolor::Instance();
    if (t && t->m_cachedDataTable) {
      auto sets = t->m_cachedDataTable->find(set);
      if (sets != t->m_cachedDataTable->end()) {
        auto it = sets->second.find(quality);
        if (it != sets->second.end() && it->second) return it->second;
      }
    }
  } catch (const std::exception& e) {
    LogUtils::LogError(Format("UIComponents: quality colour table unavailable: {0}", e.what()));
    // Returns here so that a failed table is not also reported as a missing row.
    return nullptr;
  }
  // Reached for a missing table, set or row alike.
  LogUtils::LogError(Format("UIComponents: no qualitycolor row {0} in set {1}", quality, set));
  return nullptr;
}

}  // namespace detail

// The item test comes first, so an id that passed both tests would be an item. Number is simply
// the rest: currencies as well as ids that nothing knows.
UIComponents::IdKind UIComponents::ClassifyId(int32_t id) {
  YARV_HOTFIX_AS(IdKind, "UIComponents.ClassifyId", id);
  if (Reward::IsItem(id)) return IdKind::Item;
  if (Reward::IsCard(id)) return IdKind::Card;
  return IdKind::Number;
}

std::string UIComponents::GetItemNameByType(int32_t type) {
  YARV_HOTFIX("UIComponents.GetItemNameByType", type);
  switch (ClassifyId(type)) {
    case IdKind::Item: {
      auto row = detail::ItemRowLogged(type);
      return row ? row->Name : std::string();
    }
    case IdKind::Card: {
      auto row = detail::CardRowLogged(type);
      return row ? row->Name : std::string();
    }
    // Leaves only this switch; the currency ids are decided by the one below. The other functions
    // that classify an id and then list currencies work the same way.
    case IdKind::Number:
      break;
  }
  switch (type) {
    case 0: return "Gold";
    case 1: return "Gems";
    case 5: return "Exp";
    case 12: return "Medal";
    case 22: return "Endless";
    default: return {};
  }
}

// The scale depends on the id: an item gives its quality, a card its qualifications. Callers must
// know the kind before comparing two results; -1 stands for unknown.
int32_t UIComponents::GetItemQuality(int32_t type) {
  YARV_HOTFIX("UIComponents.GetItemQuality", type);
  switch (ClassifyId(type)) {
    case IdKind::Item: {
      auto row = detail::ItemRowLogged(type);
      return row ? row->Quality : -1;
    }
    case IdKind::Card: {
      auto row = detail::CardRowLogged(type);
      return row ? row->Qualifications : -1;
    }
    case IdKind::Number:
      break;
  }
  switch (type) {
    // 16 is the top of the quality scale, which Band places in orange, the colour
    // GetItemNameWithQuality gives these same ids.
    case 0: case 1: case 5: case 11: case 12: case 22: return 16;
    default: return -1;
  }
}

std::string UIComponents::GetItemNameWithQuality(int32_t type) {
  YARV_HOTFIX("UIComponents.GetItemNameWithQuality", type);
  switch (ClassifyId(type)) {
    case IdKind::Item: {
      auto row = detail::ItemRowLogged(type);
      // An item of quality 7 falls in band 3 and gets the purple tag. A card goes through
      // QualificationsTag below, because its number is on the shorter scale.
      return row ? Tagged(QualityTag(row->Quality, true, type), row->Name) : std::string();
    }
    case IdKind::Card: {
      auto row = detail::CardRowLogged(type);
      return row ? Tagged(QualificationsTag(row->Qualifications, type), row->Name) : std::string();
    }
    case IdKind::Number:
      break;
  }
  switch (type) {
    case 0: return Tagged(kOrangeTag, "Gold");
    case 1: return Tagged(kOrangeTag, "Gems");
    case 5: return Tagged(kOrangeTag, "Exp");
    case 11: return Tagged(kOrangeTag, "ArenaScore");
    case 12: return Tagged(kOrangeTag, "Medal");
    case 22: return Tagged(kOrangeTag, "Endless");
    default: return {};
  }
}

// The colour follows the upgrade level, not the hero's own qualifications. The suffix is added at
// level 0 too, giving a name ending in +0.
std::string UIComponents::GetCardNameWithUpgradeLevel(int32_t id, int32_t upgradelevel) {
  YARV_HOTFIX("UIComponents.GetCardNameWithUpgradeLevel", id, upgradelevel);
  auto row = detail::CardRowLogged(id);
  if (!row) return {};
  return Tagged(QualityTag(upgradelevel, true, id), row->Name + "+" + std::to_string(upgradelevel));
}

std::string UIComponents::GetCardNameByUpGradeLevel(int32_t id, int32_t upgradeLevel) {
  YARV_HOTFIX("UIComponents.GetCardNameByUpGradeLevel", id, upgradeLevel);
  auto row = detail::CardRowLogged(id);
  if (!row) return {};
  // Unlike GetCardNameWithUpgradeLevel, this adds the suffix only above 0. A negative level gives
  // the plain name in white, with a log from QualityTag.
  const std::string name = upgradeLevel > 0 ? row->Name + "+" + std::to_string(upgradeLevel) : row->Name;
  return Tagged(QualityTag(upgradeLevel, false, id), name);
}

// Like GetCardNameByUpGradeLevel but with the name from the item table; the colour again comes
// from the level, not from the item's quality.
std::string UIComponents::GetItemNameWithUpgradeLevel(int32_t id, int32_t upgradeLevel) {
  YARV_HOTFIX("UIComponents.GetItemNameWithUpgradeLevel", id, upgradeLevel);
  auto row = detail::ItemRowLogged(id);
  if (!row) return {};
  const std::string name = upgradeLevel > 0 ? row->Name + "+" + std::to_string(upgradeLevel) : row->Name;
  return Tagged(QualityTag(upgradeLevel, false, id), name);
}

// Takes the colour from the table by exact quality, not by band. A missing template, a missing
// colour row and an unlisted number all end in white.
std::string UIComponents::GetItemHexColor(int32_t type) {
  YARV_HOTFIX("UIComponents.GetItemHexColor", type);
  const std::string white = "FFFFFFFF";
  std::shared_ptr<DataBase::qualitycolor_LocalDataTable> colour;
  switch (ClassifyId(type)) {
    case IdKind::Item:
      if (auto row = detail::ItemRowLogged(type)) colour = detail::QualityColorOf("item", row->Quality);
      break;
    case IdKind::Card:
      if (auto row = detail::CardRowLogged(type)) colour = detail::QualityColorOf("card", row->Qualifications);
      break;
    case IdKind::Number:
      // Other numbers return before the lookup, so they do not log a missing colour.
      if (type != 0 && type != 1 && type != 5 && type != 12) return white;
      colour = detail::QualityColorOf("item", 15);
      break;
  }
  return colour ? colour->HexColor : white;
}

// Matches single values, not bands: 6 and 11 are the first qualities of purple and orange, and a
// quality of 7 gives an empty string. These are the values that ConvertQualificationsToQuality
// returns.
std::string UIComponents::GetTipsColor(int32_t quality) {
  YARV_HOTFIX("UIComponents.GetTipsColor", quality);
  switch (quality) {
    case 0: return "000000ff";
    case 1: return "02c530ff";
    case 2: return "00a2ffff";
    case 6: return "c236e0ff";
    case 11: return "ec6f00ff";
    default: return {};
  }
}

// Accepts the same values as GetTipsColor, so a quality that has a colour there also has a line
// here.
std::string UIComponents::GetTipsColorLine(int32_t quality) {
  YARV_HOTFIX("UIComponents.GetTipsColorLine", quality);
  switch (quality) {
    case 0: return "ui/Common/baitiao";
    case 1: return "ui/Common/lvtiao";
    case 2: return "ui/Common/lantiao";
    case 6: return "ui/Common/zitiao";
    case 11: return "ui/Common/chengtiao";
    default: return {};
  }
}

std::string UIComponents::GetAttributeString(int32_t sttr) {
  YARV_HOTFIX("UIComponents.GetAttributeString", sttr);
  return MagicAttributeConverter::convert(static_cast<MagicAttribute>(sttr));
}

// Builds one pair of name and value text per attribute, in the order of the item's own container.
std::vector<std::vector<std::string>> UIComponents::GetAttrTypeAndValue(const Item& item) {
  YARV_HOTFIX_AS(std::vector<std::vector<std::string>>, "UIComponents.GetAttrTypeAndValue", &item);
  std::vector<std::vector<std::string>> out;
  for (const auto& [key, value] : item.Attributes) {
    const int32_t k = static_cast<int32_t>(key);
    // Keys below 3 are left out of the result.
    if (k < 3) continue;
    // Keys above 21 hold hundredths of a percent. The integer division drops the rest, so 1250
    // reads 12%, while a value of 1250 under keys 3 to 21 is shown as it is.
    const std::string text = k > 21 ? std::to_string(value / 100) + "%" : std::to_string(value);
    out.push_back({GetAttributeString(k), text});
  }
  return out;
}

// Uses the bands of a quality for the level, so level 7 gives the purple word. A level outside 0
// to 16 is logged as a plain message and gives white.
std::string UIComponents::GetQualityPathByUpgradeLevel(int32_t upgradeLevel) {
  YARV_HOTFIX("UIComponents.GetQualityPathByUpgradeLevel", upgradeLevel);
  const int32_t band = Band(upgradeLevel);
  if (band < 0) {
    LogUtils::Log("<color=yellow>the quality index is :" + std::to_string(upgradeLevel) + "</color>");
    return kWhitePath;
  }
  return kPathWords[band];
}

std::string UIComponents::GetItemQualityPath(int32_t type) {
  YARV_HOTFIX("UIComponents.GetItemQualityPath", type);
  switch (ClassifyId(type)) {
    case IdKind::Item: {
      auto row = detail::ItemRowLogged(type);
      if (!row) return kWhitePath;
      // Checked before the table is indexed, because Band gives -1 outside its range.
      if (Band(row->Quality) < 0) {
        LogIndex("quality", row->Quality, type);
        return kWhitePath;
      }
      return kPathWords[Band(row->Quality)];
    }
    case IdKind::Card: {
      auto row = detail::CardRowLogged(type);
      if (!row) return kWhitePath;
      if (row->Qualifications < 0 || row->Qualifications > 4) {
        LogIndex("qualifications", row->Qualifications, type);
        return kWhitePath;
      }
      // Indexes directly, as qualifications already match the order of the path words.
      return kPathWords[row->Qualifications];
    }
    case IdKind::Number:
      break;
  }
  // The same four currencies that GetItemHexColor looks up; any other number is white.
  return type == 0 || type == 1 || type == 5 || type == 12 ? "chengse" : kWhitePath;
}

// An empty optional means that no picture is known for the id. The silent lookups are used, so a
// missing row is not logged.
std::optional<std::string> UIComponents::GetImagePathByID(int32_t id) {
  YARV_HOTFIX_AS(std::optional<std::string>, "UIComponents.GetImagePathByID", id);
  switch (ClassifyId(id)) {
    case IdKind::Item: {
      auto row = detail::ItemRowOf(id);
      // A row whose path is blank still gives a filled optional, so callers that need a usable
      // path must check the string too.
      return row ? std::optional<std::string>(row->IconUrl) : std::nullopt;
    }
    case IdKind::Card: {
      auto row = detail::CardRowOf(id);
      return row ? std::optional<std::string>(row->CardIcon) : std::nullopt;
    }
    case IdKind::Number:
      break;
  }
  switch (id) {
    case 0: return "ui/Currency/gold";
    case 1: return "ui/Currency/gems";
    case 3: return "ui/Currency/vitality";
    case 5: return "ui/Currency/zhanduijingyan";
    case 6: return "ui/currency/vipexp";
    case 7: return "ui/Currency/jingyanping";
    case 8: return "ui/Currency/sweepticket";
    case 9: return "ui/Currency/gorunDust";
    case 11: return "ui/Currency/arenaCoin";
    case 12: return "ui/Currency/medal";
    case 13: return "ui/currency/meilizhi";
    case 14: return "ui/Currency/guildSkillEssence";
    case 15: return "ui/Currency/gerengongxian";
    case 22: return "ui/Currency/wujingzhitahuobi";
    case 23: return "ui/Currency/featsCoin";
    case 24: return "ui/Currency/mutou";
    case 25: return "ui/currency/moralepoint";
    case 26: return "ui/currency/maxmorale";
    default: return std::nullopt;
  }
}

std::string UIComponents::GetCardTypeImageName(int32_t cardType) {
  YARV_HOTFIX("UIComponents.GetCardTypeImageName", cardType);
  static constexpr std::array<const char*, 9> kNames = {
      "ui/NewCard/DPS",          "ui/NewCard/SUP",        "ui/NewCard/MT",
      "ui/NewCard/gorunTypeL",   "ui/NewCard/gorunTypeM", "ui/NewCard/gorunTypeR",
      "ui/NewCard/gorunTypeBOSS", "ui/NewCard/gorunTypedun", "ui/NewCard/gorunTypeguanghuan"};
  // Types count from 1, so 1 takes the first name and 9 the last. The test must precede the cast,
  // as type 0 would turn into a huge index.
  if (cardType < 1 || cardType > 9) return {};
  return kNames[static_cast<size_t>(cardType - 1)];
}

// Accepts only the lowest quality of each band. A quality of 7 gives -1, although Band would place
// it with 6.
int32_t UIComponents::ConvertQualityToQualifications(int32_t quality) {
  YARV_HOTFIX("UIComponents.ConvertQualityToQualifications", quality);
  switch (quality) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 6: return 3;
    case 11: return 4;
    default: return -1;
  }
}

// The inverse of ConvertQualityToQualifications: 3 gives 6, which converts back to 3.
int32_t UIComponents::ConvertQualificationsToQuality(int32_t qualifications) {
  YARV_HOTFIX("UIComponents.ConvertQualificationsToQuality", qualifications);
  switch (qualifications) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return 6;
    case 4: return 11;
    default: return -1;
  }
}

void UIComponents::SetHeroNameWithQuality(engine::Transform* trans, int32_t id) {
  YARV_HOTFIX_VOID("UIComponents.SetHeroNameWithQuality", trans, id);
  if (!LiveNamed(trans)) return;
  auto* text = trans->Object()->GetComponent<engine::Text>();
  if (!text) return;
  auto row = detail::CardRowLogged(id);
  // An unknown hero leaves both the text and its colours as they were.
  if (!row) return;
  // Qualifications without a gradient are logged, and the name is still written.
  Colour(trans, HeroGradient(row->Qualifications, id));
  text->SetText(row->Name);
}

void UIComponents::SetHeroNameWithQuality(engine::Transform* nametrans, engine::Transform* subnametrans, int32_t id) {
  YARV_HOTFIX_VOID("UIComponents.SetHeroNameWithQuality_TwoLines", nametrans, subnametrans, id);
  // Both lines must be present, even though a name without a second part uses only the first.
  if (!LiveNamed(nametrans) || !LiveNamed(subnametrans)) return;
  auto* name = nametrans->Object()->GetComponent<engine::Text>();
  auto* sub = subnametrans->Object()->GetComponent<engine::Text>();
  if (!name || !sub) return;
  auto row = detail::CardRowLogged(id);
  if (!row) return;
  std::vector<std::string> pieces;
  // Only ids whose decimal form starts with 1 are split. A name of the form A-B shows B on the
  // main line and A on the sub line; pieces after the second are not shown.
  if (std::to_string(id).front() == '1') pieces = SplitString(row->Name, "-");
  else pieces = {row->Name};
  // Guarantees a first piece, so that pieces[0] below is valid even if the split returned nothing.
  if (pieces.empty()) pieces.push_back(std::string());
  const GradientColours* colours = HeroGradient(row->Qualifications, id);
  Colour(nametrans, colours);
  name->SetText(pieces.size() >= 2 ? pieces[1] : pieces[0]);
  if (pieces.size() >= 2) {
    Colour(subnametrans, colours);
    sub->SetText(pieces[0]);
  } else {
    // A name in one piece hides the sub line's object instead of writing an empty text.
    subnametrans->Object()->SetActive(false);
  }
}

void UIComponents::SetSpecialEquipQuality(engine::Transform* trans, int32_t id) {
  YARV_HOTFIX_VOID("UIComponents.SetSpecialEquipQuality", trans, id);
  // The text only has to be there; its content is not touched.
  if (!LiveNamed(trans) || !trans->Object()->GetComponent<engine::Text>()) return;
  const GradientColours* colours = nullptr;
  // The id is a grade from 1 to 5 here, not an item id: grade 5 takes index 4. Any other value is
  // logged and gets the outline alone.
  if (id >= 1 && id <= 5) colours = &kSpecialEquipGradient[static_cast<size_t>(id - 1)];
  else LogIndex("special-equipment grade", id, id);
  Colour(trans, colours);
}

void UIComponents::SetImageName(engine::Transform* trans, const std::string& imgName, bool needSetNativeSize,
                                UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetImageName", trans, imgName, needSetNativeSize, uiHelper);
  if (!uiHelper) {
    LogUtils::LogError("UIComponents", "SetImageName: no UIHelper");
    return;
  }
  uiHelper->SetImageByName(trans, imgName);
  // Follows the image change, so that the size is requested after the new name has been handed
  // over. The liveness test guards this step only.
  if (needSetNativeSize && LiveNamed(trans)) ComponentExtention::RequireComponent<engine::Image>(trans)->SetNativeSize();
}

void UIComponents::SetItemImage(engine::Transform* trans, int32_t id, int32_t itemType, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetItemImage", this, trans, id, itemType, uiHelper);
  // Stays in use for an id of -1, which skips the classification below.
  std::string path = "ui/Common/+";
  if (id != -1) {
    switch (ClassifyId(id)) {
      case IdKind::Item: {
        auto row = detail::ItemRowOf(id);
        // A missing template ends the call silently and leaves the current image in place.
        if (!row) return;
        path = row->IconUrl;
        break;
      }
      case IdKind::Card: {
        auto row = detail::CardRowOf(id);
        if (!row) return;
        path = row->CardIcon;
        break;
      }
      case IdKind::Number:
        // Gold uses a picture of its own here, different from the one GetImagePathByID gives.
        // Numbers not listed keep the current image.
        if (id == 0) path = "ui/Currency/plusGold";
        else if (id == 1) path = "ui/Currency/gems";
        else if (id == 12) path = "ui/Currency/medal";
        else return;
        break;
    }
  }
  // Tested after the path is chosen, so an id without a picture returns above without this log.
  if (!uiHelper) {
    LogUtils::LogError("UIComponents", "SetItemImage: no UIHelper");
    return;
  }
  uiHelper->SetImageByName(trans, path);
}

void UIComponents::SetItemFragmentSSR(engine::Transform* trans, int32_t id, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetItemFragmentSSR", trans, id, uiHelper);
  if (!LiveNamed(trans)) return;
  // Ids that are not items skip the lookup and give null, which hides the object just like an item
  // of another subtype.
  auto row = ClassifyId(id) == IdKind::Item ? detail::ItemRowOf(id) : nullptr;
  if (!row || (row->SubType != 700 && row->SubType != 701)) {
    trans->Object()->SetActive(false);
    return;
  }
  // Qualities 1, 2, 6 and 11 give indexes 0 to 3. Quality 0 gives -1 and unlisted ones -2, so both
  // are caught by the range test, logged and hidden.
  const int32_t index = ConvertQualityToQualifications(row->Quality) - 1;
  if (index < 0 || index >= static_cast<int32_t>(HandBookManager::ssrArray.size())) {
    LogIndex("shard quality", row->Quality, id);
    trans->Object()->SetActive(false);
    return;
  }
  // Switched on explicitly, because an earlier call for another id may have hidden the same
  // object.
  trans->Object()->SetActive(true);
  if (!uiHelper) {
    LogUtils::LogError("UIComponents", "SetItemFragmentSSR: no UIHelper");
    return;
  }
  uiHelper->SetImageByName(trans, "ui/NewCard/" + std::string(HandBookManager::ssrArray[static_cast<size_t>(index)]));
}

void UIComponents::SetStateImageIndex(engine::Transform* trans, int32_t index) {
  YARV_HOTFIX_VOID("UIComponents.SetStateImageIndex", trans, index);
  if (!LiveNamed(trans)) return;
  // The index is passed on as it is, and an object without the component is ignored.
  if (auto* image = trans->Object()->GetComponent<StateImage>()) image->ChangeState(index, false);
}

void UIComponents::SetItem(engine::Transform* trans, int32_t id, int32_t value, int32_t needValue,
                           std::function<void(engine::Transform*, int32_t)> callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetItem", trans, id, value, needValue, callBack);
  if (!LiveNamed(trans)) return;
  auto* cell = ComponentExtention::RequireComponent<NewItem>(trans);
  // Runs on every call, also for a cell that already existed, and comes before the cell is given
  // its content.
  cell->Init();
  // The callback is moved into the cell, so it must not be used after this line.
  cell->SetItem(id, value, needValue, std::move(callBack));
}

void UIComponents::SetEquipItem(engine::Transform* trans, const Card::EquipInfo& info) {
  YARV_HOTFIX_VOID("UIComponents.SetEquipItem", trans, &info);
  if (!LiveNamed(trans)) return;
  auto* cell = ComponentExtention::RequireComponent<NewEquipItem>(trans);
  // The same order as in SetItem: initialise first, then fill in the equipment.
  cell->Init();
  cell->SetEquipItem(info);
}

void UIComponents::SetGoodsDetails(engine::Transform* trans, int32_t goodsId) {
  YARV_HOTFIX_VOID("UIComponents.SetGoodsDetails", trans, goodsId);
  if (!LiveNamed(trans)) return;
  // Requires the component on the object, so the caller can pass a transform without preparing a
  // cell.
  auto* cell = ComponentExtention::RequireComponent<NewGoodsDetails>(trans);
  cell->Init();
  cell->SetGoodsInfo(goodsId);
}

}  // namespace yarv
