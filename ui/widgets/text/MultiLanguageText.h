#pragma once
// Text elements of the panels: a text that can come from a localization key and type itself out
// a few UTF-16 units per frame, and two that rewrite their text before drawing: marked spans
// that jitter or bounce, and marked spans that become clickable links. Main thread only; the
// per-frame steps run in the engine's update, the rewrites in the canvas update's mesh rebuild.
//
// Markup (positions count UTF-16 units of the text drawn, tags removed):
//   <shaketxt1>...</shaketxt1>   jitter: each character moves by its own offset in [-3, 3]²
//   <shaketxt2>...</shaketxt2>   bounce: each character moves up by [0, refreshCountDown × 0.4]
//   <a href=TARGET>...</a>       a link; TARGET (no '>', line break or white space) goes to
//                                onHrefClick as plain text, uninterpreted
// Markup from other players must be escaped by whoever shows it; nothing here filters it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/UIVertex.h"
#include "engine/Widgets.h"
#include "tables/LanguageTable.h"
#include "ui/widgets/text/TextTags.h"

// The language tables by name in templates.
template <>
struct engine::TemplateEnumNames<yarv::DataBase::LanguageTable::KeyEnum> {
  using E = yarv::DataBase::LanguageTable::KeyEnum;
  static constexpr std::pair<std::string_view, E> kNames[] = {
      {"lg_carddesc", E::lg_carddesc},   {"lg_cardname", E::lg_cardname},       {"lg_itemdesc", E::lg_itemdesc},
      {"lg_itemname", E::lg_itemname},   {"lg_dungeondesc", E::lg_dungeondesc}, {"lg_dungeonname", E::lg_dungeonname},
      {"lg_common", E::lg_common},       {"description", E::description}};
};

namespace yarv::UIUtilities {

// Which localization table and key a text reads.
class MultiLanguageContex {
 public:
  DataBase::LanguageTable::KeyEnum table = DataBase::LanguageTable::KeyEnum::description;
  std::string ID;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("table", &MultiLanguageContex::table),
                           engine::TemplateField("ID", &MultiLanguageContex::ID));
  }

  virtual ~MultiLanguageContex() = default;
  // The key's text; empty for an unknown key, an empty ID or a table that serves nothing.
  virtual std::string GetString();
  std::string text() { return GetString(); }
};

// A text element with a localization key and a typewriter. While the typewriter plays,
// m_tempText holds the whole text and the stored text (what is drawn) its first
// m_lastSubStringLen UTF-16 units; each frame reveals printAlphaCount more (markup too, unit by
// unit). Disabling shows the whole text; enabling again plays it from the start.
class MultiLanguageText : public engine::Cloneable<MultiLanguageText, engine::Text> {
 public:
  static constexpr std::string_view kTypeName = "UIUtilities.MultiLanguageText";

  bool useMultiLanguage = false;
  bool showTextDelay = false;
  int32_t printAlphaCount = 1;
  // Keeps its own font (and its subtree's) when a panel sets its main font.
  bool m_useSelfFont = false;
  std::shared_ptr<MultiLanguageContex> multiLanguageContex = std::make_shared<MultiLanguageContex>();
  std::string m_tempText;
  int32_t m_lastSubStringLen = 0;

  MultiLanguageText() = default;
  // A copy has its own key (with the same table and ID) and no play in progress.
  MultiLanguageText(const MultiLanguageText& other);

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("useMultiLanguage", &MultiLanguageText::useMultiLanguage),
                           engine::JsonField("showTextDelay", &MultiLanguageText::showTextDelay),
                           engine::JsonField("printAlphaCount", &MultiLanguageText::printAlphaCount),
                           engine::JsonField("m_useSelfFont", &MultiLanguageText::m_useSelfFont));
  }

  // The template fields, after engine.Text's (the key as {"table": name or number, "ID": text}).
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("useMultiLanguage", &MultiLanguageText::useMultiLanguage),
                           engine::TemplateField("showTextDelay", &MultiLanguageText::showTextDelay),
                           engine::TemplateField("printAlphaCount", &MultiLanguageText::printAlphaCount),
                           engine::TemplateField("m_useSelfFont", &MultiLanguageText::m_useSelfFont),
                           engine::TemplateField("multiLanguageContex", &MultiLanguageText::multiLanguageContex));
  }

  // The stored text.
  const std::string& GetText() const;
  // Stores the text and, with showTextDelay, starts the typewriter over it.
  void SetText(std::string value) override;
  // Whether the typewriter has not shown the whole text yet.
  [[nodiscard]] bool IsPlaying() const;
  // Shows the whole text at once when playing.
  void EndPlay();
  // With useMultiLanguage, sets the text to the key's string; nothing otherwise.
  void Changed();
  void Clear();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void BeginPlay();
  void StepPlay();
};

// Spans of a shaking text, in triangle-stream entries of the drawn text (six per character):
// startIndex up to, not including, endIndex. type 1 jitters, 2 bounces.
struct MathchTextInfo {
  int32_t type = 1;
  int32_t startIndex = 0;
  int32_t endIndex = 0;
};

// A text whose <shaketxt1> spans jitter and <shaketxt2> spans bounce, with new offsets
// m_ShakeFreq times a second of scaled time. Offsets come from engine::Random::Shared().
class MultiLanguageTextWithShake : public engine::Cloneable<MultiLanguageTextWithShake, MultiLanguageText> {
 public:
  static constexpr std::string_view kTypeName = "UIUtilities.MultiLanguageTextWithShake";
  static constexpr std::u16string_view s_ShakeOpen1 = u"<shaketxt1>", s_ShakeClose1 = u"</shaketxt1>";
  static constexpr std::u16string_view s_ShakeOpen2 = u"<shaketxt2>", s_ShakeClose2 = u"</shaketxt2>";
  static constexpr int32_t RegexLenth = 23;

  std::vector<MathchTextInfo> m_MTInfos;
  engine::Vec3 shakePos;
  int32_t m_ShakeFreq = 20;
  float deltaTime = 0;
  int32_t refreshCountDown = 10;

  MultiLanguageTextWithShake() = default;
  MultiLanguageTextWithShake(const MultiLanguageTextWithShake& other)
      : Cloneable(other), m_ShakeFreq(other.m_ShakeFreq) {}

  // The text drawn for the stored text (tags of both kinds removed), recording m_MTInfos.
  const std::string& BuildOutputText();

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  void OnUpdate() override;

 private:
  std::string m_output;
  std::u16string m_source, m_middle, m_drawn;
  std::vector<TagMatch> m_matches;
  std::vector<size_t> m_removed;  // removed bounce tags as begin, end pairs in m_middle
  std::vector<engine::UIVertex> m_stream;
};

// One link of a text with links: vertices startIndex to endIndex of the drawn text's quads
// (four per character), its target, and one box per line it covers (local space).
struct HrefInfo {
  int32_t startIndex = 0;
  int32_t endIndex = 0;
  std::string name;
  std::vector<engine::Rect> boxes;
};

// A text whose <a href=...> spans are links: a click inside a link's box raises onHrefClick
// with its target. The element must take pointer hits (raycastTarget).
class MultiLanguageTextWithUrl : public engine::Cloneable<MultiLanguageTextWithUrl, MultiLanguageText>,
                                 public engine::IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "UIUtilities.MultiLanguageTextWithUrl";
  using HrefClickEvent = engine::UIEvent<std::string>;

  std::vector<HrefInfo> m_HrefInfos;
  HrefClickEvent m_OnHrefClick;

  MultiLanguageTextWithUrl() = default;
  // A copy has no listeners.
  MultiLanguageTextWithUrl(const MultiLanguageTextWithUrl& other) : Cloneable(other) {}

  HrefClickEvent& onHrefClick();
  void SetOnHrefClick(const HrefClickEvent& value);
  // The text drawn for the stored text (link tags removed), recording m_HrefInfos.
  const std::string& BuildOutputText();
  void OnPointerClick(const engine::PointerEventData& eventData) override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  std::string m_output;
  std::u16string m_source, m_drawn;
  std::vector<TagMatch> m_matches;
};

}  // namespace yarv::UIUtilities
