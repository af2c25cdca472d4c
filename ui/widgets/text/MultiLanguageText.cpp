/*
 * Turns a stored string into what is drawn, in steps that meet only in the stored text. A given or
 * localized string goes into the base element, the typewriter replaces it there with growing
 * prefixes, and the mesh rebuild draws whatever is stored at that moment. The two markup variants
 * strip their tags during that rebuild and record spans counted in mesh entries, then apply them
 * at once to the mesh made from the same string. Spans and link boxes therefore describe the
 * latest rebuild, and a click is tested against the boxes it left.
 */
#include "ui/widgets/text/MultiLanguageText.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"

namespace yarv::UIUtilities {

YARV_REGISTER_TYPE(MultiLanguageText);
YARV_REGISTER_TYPE(MultiLanguageTextWithShake);
YARV_REGISTER_TYPE(MultiLanguageTextWithUrl);

namespace {
// Template components with engine.Text's fields first.
[[maybe_unused]] const bool kMultiLanguageTextFields = [] {
  engine::RegisterTemplateFields<MultiLanguageText>(TypeRegistry::FullNameOf<MultiLanguageText>(), "engine.Text");
  engine::RegisterTemplateFields<MultiLanguageTextWithShake>(TypeRegistry::FullNameOf<MultiLanguageTextWithShake>(),
                                                             "engine.Text");
  engine::RegisterTemplateFields<MultiLanguageTextWithUrl>(TypeRegistry::FullNameOf<MultiLanguageTextWithUrl>(),
                                                           "engine.Text");
  return true;
}();
}  // namespace

// ---- MultiLanguageContex ----

std::string MultiLanguageContex::GetString() {
  YARV_HOTFIX("MultiLanguageContex.GetString", this);
  // A text without a key gives an empty string without touching the language table.
  if (ID.empty()) return {};
  return DataBase::LanguageTable::Instance()->GetString(static_cast<int32_t>(table), ID);
}

// ---- MultiLanguageText ----

MultiLanguageText::MultiLanguageText(const MultiLanguageText& other)
    : Cloneable(other),
      useMultiLanguage(other.useMultiLanguage),
      showTextDelay(other.showTextDelay),
      printAlphaCount(other.printAlphaCount),
      m_useSelfFont(other.m_useSelfFont),
      multiLanguageContex(std::make_shared<MultiLanguageContex>()) {
  // The copy gets its own context object even when the source has none, in which case the default
  // table and an empty ID stay. Editing the key of one element thus leaves the other alone.
  if (other.multiLanguageContex) {
    multiLanguageContex->table = other.multiLanguageContex->table;
    multiLanguageContex->ID = other.multiLanguageContex->ID;
  }
}

const std::string& MultiLanguageText::GetText() const {
  YARV_HOTFIX_AS(const std::string&, "MultiLanguageText.GetText", this);
  return text;
}

void MultiLanguageText::SetText(std::string value) {
  YARV_HOTFIX_VOID("MultiLanguageText.SetText", this, value);
  // The base call stores the string first, because BeginPlay takes the stored text as the whole
  // text to type out. Calling it after BeginPlay would type the old string.
  engine::Text::SetText(std::move(value));
  BeginPlay();
}

bool MultiLanguageText::IsPlaying() const {
  YARV_HOTFIX("MultiLanguageText.IsPlaying", this);
  // Progress is judged by content: with "abc" in m_tempText and "ab" stored it still plays, and an
  // empty whole text counts as finished at once. The flag is tested first because m_tempText is
  // not maintained without the typewriter.
  return showTextDelay && m_tempText != text;
}

void MultiLanguageText::EndPlay() {
  YARV_HOTFIX_VOID("MultiLanguageText.EndPlay", this);
  if (!IsPlaying()) return;
  // The count moves to the end together with the text, so both describe a finished play.
  m_lastSubStringLen = static_cast<int32_t>(Utf16Count(m_tempText));
  // This must be the base SetText: the override would call BeginPlay and start the typing over.
  engine::Text::SetText(m_tempText);
}

void MultiLanguageText::Changed() {
  YARV_HOTFIX_VOID("MultiLanguageText.Changed", this);
  if (!useMultiLanguage || !multiLanguageContex) return;
  // Goes through the override, so a change of language also restarts the typewriter when
  // showTextDelay is on.
  SetText(multiLanguageContex->GetString());
}

void MultiLanguageText::Clear() {
  YARV_HOTFIX_VOID("MultiLanguageText.Clear", this);
  SetText(std::string());
}

void MultiLanguageText::BeginPlay() {
  YARV_HOTFIX_VOID("MultiLanguageText.BeginPlay", this);
  if (!showTextDelay) return;
  // A step of zero or less would never reach the end of the text, so the field itself is raised to
  // 1.
  printAlphaCount = std::max(printAlphaCount, 1);
  // The whole text has to be saved before the base call below blanks the stored one.
  m_tempText = text;
  m_lastSubStringLen = 0;
  engine::Text::SetText(std::string());
}

void MultiLanguageText::StepPlay() {
  YARV_HOTFIX_VOID("MultiLanguageText.StepPlay", this);
  if (!IsPlaying()) return;
  const int64_t length = static_cast<int64_t>(Utf16Count(m_tempText));
  // The sum is taken in 64 bits so that a huge printAlphaCount cannot overflow. With 10 units in
  // all, 8 shown and a step of 3, the sum 11 is clamped to 10 and the play ends.
  const int64_t n = std::clamp<int64_t>(int64_t{m_lastSubStringLen} + printAlphaCount, 0, length);
  m_lastSubStringLen = static_cast<int32_t>(n);
  // At the end m_tempText itself is stored, which makes the two strings equal and IsPlaying false.
  engine::Text::SetText(n >= length ? m_tempText : Utf16Prefix(m_tempText, static_cast<size_t>(n)));
}

void MultiLanguageText::OnEnable() {
  YARV_HOTFIX_VOID("MultiLanguageText.OnEnable", this);
  engine::Text::OnEnable();
  BeginPlay();
}

void MultiLanguageText::OnDisable() {
  YARV_HOTFIX_VOID("MultiLanguageText.OnDisable", this);
  // The whole text stays stored, without a redraw request.
  if (showTextDelay && !m_tempText.empty() && m_tempText != text) text = m_tempText;
  // Cleared only after the whole text has been put back above; the next OnEnable copies it again
  // from the stored text.
  m_tempText.clear();
  engine::Text::OnDisable();
}

void MultiLanguageText::OnUpdate() {
  YARV_HOTFIX_VOID("MultiLanguageText.OnUpdate", this);
  StepPlay();
}

// ---- MultiLanguageTextWithShake ----

namespace {
// Copies the text around `matches` into `out` without the tags, recording the begin and end of
// each inner text in `out` into `spans` (UTF-16 units).
void RemoveTags(std::u16string_view source, const std::vector<TagMatch>& matches, std::u16string& out,
                std::vector<size_t>* spans, std::vector<size_t>* removed) {
  out.clear();
  size_t from = 0;
  // The matches must be in text order and must not overlap, or the subtraction from the previous
  // end would wrap. For "ab<shaketxt1>cd</shaketxt1>e" out becomes "abcde", spans gets 2 and 4,
  // and removed gets 2, 13, 15 and 27, the source bounds of the two tags.
  for (const TagMatch& m : matches) {
    out.append(source.substr(from, m.begin - from));
    if (removed) {
      removed->push_back(m.begin);
      removed->push_back(m.innerBegin);
    }
    if (spans) spans->push_back(out.size());
    out.append(source.substr(m.innerBegin, m.innerEnd - m.innerBegin));
    if (spans) spans->push_back(out.size());
    if (removed) {
      removed->push_back(m.innerEnd);
      removed->push_back(m.end);
    }
    from = m.end;
  }
  out.append(source.substr(from));
}

// Converts a character position to a mesh index with perUnit entries per character. The position
// is capped before multiplying so that the result fits 32 bits; perUnit must be positive.
int32_t Entries(size_t position, int32_t perUnit) {
  const size_t capped = std::min<size_t>(position, static_cast<size_t>(INT32_MAX / perUnit));
  return static_cast<int32_t>(capped) * perUnit;
}
}  // namespace

const std::string& MultiLanguageTextWithShake::BuildOutputText() {
  YARV_HOTFIX_AS(const std::string&, "MultiLanguageTextWithShake.BuildOutputText", this);
  m_MTInfos.clear();
  m_source = ToUtf16(text);
  // Jitter pass: spans in the intermediate text.
  std::vector<size_t> jitter;
  ScanTagPairs(m_source, s_ShakeOpen1, s_ShakeClose1, m_matches);
  RemoveTags(m_source, m_matches, m_middle, &jitter, nullptr);
  m_removed.clear();
  std::vector<size_t> bounce;
  // Without bounce tags the intermediate text is already the drawn one. m_removed and bounce then
  // stay empty, and the mapping below returns each position unchanged.
  if (HasTagPair(m_source, s_ShakeOpen2, s_ShakeClose2)) {
    ScanTagPairs(m_middle, s_ShakeOpen2, s_ShakeClose2, m_matches);
    RemoveTags(m_middle, m_matches, m_drawn, &bounce, &m_removed);
  } else {
    m_drawn = m_middle;
  }
  // Jitter positions into the drawn text: minus the removed bounce tags before them (a
  // position inside a removed tag goes to where that tag was).
  size_t r = 0, removedBefore = 0;
  // The cursor r only moves forward, so positions must be asked for in ascending order, as the
  // jitter spans deliver them. In "a<shaketxt2>bc</shaketxt2>d" the removed pairs are 1 to 12 and
  // 14 to 26: position 12 maps to 12 - 11 = 1, and position 27 to 27 - 23 = 4, the end of "abcd".
  auto map = [&](size_t x) {
    while (r + 1 < m_removed.size() && m_removed[r + 1] <= x) {
      removedBefore += m_removed[r + 1] - m_removed[r];
      r += 2;
    }
    if (r + 1 < m_removed.size() && m_removed[r] < x) return m_removed[r] - removedBefore;
    return x - removedBefore;
  };
  for (size_t i = 0; i + 1 < jitter.size(); i += 2) {
    const size_t b = map(jitter[i]), e = map(jitter[i + 1]);
    // Six stream entries belong to a character, so drawn positions 2 to 4 become entries 12 to 24.
    m_MTInfos.push_back({1, Entries(b, 6), Entries(e, 6)});
  }
  // Bounce spans were measured in the drawn text and need no mapping. A character inside both
  // kinds gets both offsets, because OnPopulateMesh adds each span's offset to the position.
  for (size_t i = 0; i + 1 < bounce.size(); i += 2)
    m_MTInfos.push_back({2, Entries(bounce[i], 6), Entries(bounce[i + 1], 6)});
  m_output.clear();
  AppendUtf8(m_drawn, m_output);
  return m_output;
}

void MultiLanguageTextWithShake::OnPopulateMesh(engine::VertexHelper& vh) {
  YARV_HOTFIX_VOID("MultiLanguageTextWithShake.OnPopulateMesh", this, &vh);
  // Has to run before the test below, since building the output is what fills m_MTInfos.
  PopulateTextMesh(BuildOutputText(), vh);
  if (!IsActiveAndEnabled() || m_MTInfos.empty()) return;
  vh.GetUIVertexStream(m_stream);
  const int32_t count = static_cast<int32_t>(m_stream.size());
  engine::Random& random = engine::Random::Shared();
  for (const MathchTextInfo& info : m_MTInfos) {
    const int32_t begin = std::max(info.startIndex, 0);
    // The bound on count matters when the mesh holds fewer characters than the text, because the
    // spans are computed from the text alone.
    for (int32_t i = begin, k = 0; i < info.endIndex && i < count; ++i, ++k) {
      // A new offset is drawn once per six entries, so both triangles of a character move together
      // and the glyph keeps its shape.
      if (k % 6 == 0) {
        if (info.type == 1) {
          const float x = -3 + 6 * random.ValueInclusive();
          const float y = -3 + 6 * random.ValueInclusive();
          shakePos = {x, y, 0};
        } else {
          // The height of the bounce follows the countdown: at 20 a character rises by up to 8
          // units, at 10 by up to 4, at 0 not at all.
          shakePos = {0, static_cast<float>(refreshCountDown) * 0.4f * random.ValueInclusive(), 0};
        }
      }
      m_stream[static_cast<size_t>(i)].position = m_stream[static_cast<size_t>(i)].position + shakePos;
    }
  }
  // The original quads are dropped first, or the text would be drawn both at rest and displaced.
  vh.Clear();
  vh.AddUIVertexTriangleStream(m_stream);
}

void MultiLanguageTextWithShake::OnUpdate() {
  YARV_HOTFIX_VOID("MultiLanguageTextWithShake.OnUpdate", this);
  // This override does not call the parent's OnUpdate, so the typewriter advances only through
  // this call.
  StepPlay();
  deltaTime += Object()->GetEngine().Time().deltaTime;
  // At a frequency of 20 a redraw is due after 0.05 seconds. A frequency of zero or less stops the
  // redraws and keeps the division from being reached.
  if (m_ShakeFreq > 0 && deltaTime >= 1.0f / static_cast<float>(m_ShakeFreq)) {
    // Time beyond the interval is dropped, so a long frame causes one redraw and no catching up.
    deltaTime = 0;
    SetVerticesDirty();
    // Runs down to 0 and then jumps to 20, which makes the bounce fade out and start again at full
    // height.
    refreshCountDown = refreshCountDown - 1 < 0 ? 20 : refreshCountDown - 1;
  }
}

// ---- MultiLanguageTextWithUrl ----

MultiLanguageTextWithUrl::HrefClickEvent& MultiLanguageTextWithUrl::onHrefClick() {
  YARV_HOTFIX_AS(HrefClickEvent&, "MultiLanguageTextWithUrl.onHrefClick", this);
  return m_OnHrefClick;
}

void MultiLanguageTextWithUrl::SetOnHrefClick(const HrefClickEvent& value) {
  YARV_HOTFIX_VOID("MultiLanguageTextWithUrl.SetOnHrefClick", this);
  m_OnHrefClick = value;
}

const std::string& MultiLanguageTextWithUrl::BuildOutputText() {
  YARV_HOTFIX_AS(const std::string&, "MultiLanguageTextWithUrl.BuildOutputText", this);
  m_source = ToUtf16(text);
  ScanLinks(m_source, m_matches);
  m_HrefInfos.clear();
  m_drawn.clear();
  size_t from = 0;
  for (const TagMatch& m : m_matches) {
    m_drawn.append(std::u16string_view(m_source).substr(from, m.begin - from));
    HrefInfo info;
    info.name = ToUtf8(std::u16string_view(m_source).substr(m.nameBegin, m.nameEnd - m.nameBegin));
    // Taken before the inner text is appended, so the size is the link's first character. For "go
    // <a href=x>here</a>" the size is 3, giving startIndex 12 and endIndex (3 + 4) * 4 - 1 = 27.
    info.startIndex = Entries(m_drawn.size(), 4);
    info.endIndex = Entries(m_drawn.size() + (m.innerEnd - m.innerBegin), 4) - 1;
    m_drawn.append(std::u16string_view(m_source).substr(m.innerBegin, m.innerEnd - m.innerBegin));
    m_HrefInfos.push_back(std::move(info));
    from = m.end;
  }
  m_drawn.append(std::u16string_view(m_source).substr(from));
  m_output.clear();
  AppendUtf8(m_drawn, m_output);
  return m_output;
}

void MultiLanguageTextWithUrl::OnPopulateMesh(engine::VertexHelper& vh) {
  YARV_HOTFIX_VOID("MultiLanguageTextWithUrl.OnPopulateMesh", this, &vh);
  PopulateTextMesh(BuildOutputText(), vh);
  const std::vector<engine::UIVertex>& verts = vh.Vertices();
  const int32_t count = static_cast<int32_t>(verts.size());
  for (HrefInfo& info : m_HrefInfos) {
    info.boxes.clear();
    // A link that begins past the end of the mesh keeps an empty box list and cannot be clicked.
    if (info.startIndex >= count) continue;
    engine::Vec2 lo{verts[static_cast<size_t>(info.startIndex)].position.x,
                    verts[static_cast<size_t>(info.startIndex)].position.y};
    engine::Vec2 hi = lo;
    // The vertex at endIndex is not visited; the other three corners of an upright quad already
    // span its full box.
    for (int32_t i = info.startIndex; i < info.endIndex && i < count; ++i) {
      const engine::Vec3& p = verts[static_cast<size_t>(i)].position;
      // With a box from x 40 to 90, a vertex at -60 closes that box and starts a new one of zero
      // size, which the following vertices widen.
      if (p.x < lo.x) {
        // Left of the box: the link goes on on the next line.
        info.boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        lo = hi = {p.x, p.y};
      } else {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
    }
    // The last line's box is still open after the loop, so it is added here.
    info.boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
  }
}

void MultiLanguageTextWithUrl::OnPointerClick(const engine::PointerEventData& eventData) {
  YARV_HOTFIX_VOID("MultiLanguageTextWithUrl.OnPointerClick", this, eventData.position);
  engine::RectTransform* rect = rectTransform();
  if (!rect) return;
  engine::Vec2 local;
  // The boxes were built from vertex positions, so the screen point has to be brought into the
  // element's local space before comparing.
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position,
                                                                         eventData.pressEventCamera, local))
    return;
  for (const HrefInfo& info : m_HrefInfos) {
    for (const engine::Rect& box : info.boxes) {
      // Edges count as inside. The first box that matches wins and ends the search, so a click
      // raises at most one event.
      if (local.x >= box.x && local.x <= box.x + box.width && local.y >= box.y && local.y <= box.y + box.height) {
        m_OnHrefClick.Invoke(info.name);
        return;
      }
    }
  }
}

}  // namespace yarv::UIUtilities
