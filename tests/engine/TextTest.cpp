// Text: fonts read from bundles, rich-text measuring and wrapping, the per-unit mesh and the
// preferred sizes that layouts read.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/CanvasUpdate.h"
#include "engine/Engine.h"
#include "engine/Font.h"
#include "engine/TextLayout.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

// Design size 10: every character advances 10 but '.' (1) and 'i' (5); lines are 12 high.
std::shared_ptr<Font> TestFont() {
  std::string error;
  auto f = Font::FromJson("Test", R"({"size": 10, "lineHeight": 12, "defaultAdvance": 10,
                                      "advances": {".": 1, "i": 5}})",
                          error);
  EXPECT_TRUE(f) << error;
  return f;
}

TEST(TextMeasureTest, WidthsAndWrappedLinesFollowTheFontAndIgnoreMarkup) {
  const auto font = TestFont();
  // 80 characters of 10 fill a width of 800 exactly and still fit. One '.' more makes 801 and
  // wraps.
  const std::string eighty(80, 'a');
  struct Case {
    // The width is that of the widest line with only explicit line breaks applied, so boxWidth has
    // no effect on it.
    std::string text;
    float boxWidth;
    float width;  // preferred
    int lines;    // wrapped at boxWidth
  };
  // Tags that count as markup take no width, and rejected ones are measured as text.
  // "<size=0>a</size>" has 16 characters, two of them 'i', so it is 14 * 10 + 2 * 5 = 150. In
  // "<b>a</i></b>" the stray "</i>" adds 35 to the 10 of the 'a'. A size tag widens its text but
  // leaves the line height alone.
  const Case cases[] = {
      {eighty, 800, 800, 1},
      {eighty + ".", 800, 801, 2},
      {"aaa aaa aaa", 75, 110, 2},
      {"aaa aaa aaa", 35, 110, 3},
      {"aaaaaaa", 35, 70, 3},  // a word longer than a line breaks inside
      {"aa\naaa", 800, 30, 2},
      {"<color=#ff0000>aa</color>", 800, 20, 1},
      {"<color=red><size=20>a</size>a</color>", 800, 30, 1},
      {"<b><i>aa</i></b>", 800, 20, 1},
      {"<b>aa", 800, 20, 1},                       // an open tag left open is still markup
      {"aa</b>", 800, 60, 1},                      // closes nothing: text
      {"<colr=#ff0000>aa", 800, 160, 1},          // unknown tag: text
      {"<color=#ff00>aa</color>", 800, 230, 1},   // bad colour: both tags are text
      {"<size=0>a</size>", 800, 150, 1},  // 'i' advances 5
      {"<b>a</i></b>", 800, 45, 1},
      {"\xF0\x9F\x98\x80", 800, 10, 1},           // one code point, two units
      {"a\xFF\xC3", 800, 30, 1},                  // invalid bytes read as U+FFFD each
      {"", 800, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextSettings s;
    s.font = font.get();
    s.fontSize = 10;
    EXPECT_FLOAT_EQ(TextPreferredWidth(c.text, s), c.width);
    EXPECT_FLOAT_EQ(TextPreferredHeight(c.text, s, c.boxWidth), 12.0f * static_cast<float>(c.lines));
  }
  TextSettings plain;
  plain.font = font.get();
  plain.fontSize = 20;
  plain.richText = false;
  plain.lineSpacing = 1.5f;
  EXPECT_FLOAT_EQ(TextPreferredWidth("<b>a</b>", plain), 160) << "no markup without rich text, scaled by size";
  // 12 for a line at size 10, doubled for size 20, times a line spacing of 1.5.
  EXPECT_FLOAT_EQ(TextPreferredHeight("a", plain, 100), 36);
}

TEST(TextMeasureTest, HostileTextLaysOutWithOneUnitEach) {
  const auto font = TestFont();
  std::string hostile;
  // 15000 tags that are never closed, so the layout has to cope with very deep nesting.
  for (int i = 0; i < 5000; ++i) hostile += "<b><color=#ffffffff><size=3>";
  // Adds tag starts that lead nowhere, an encoded lone surrogate, and a code point beyond
  // U+10FFFF. Neither of the last two is valid UTF-8.
  hostile += std::string(20000, '<') + "\xED\xA0\x80" + std::string(3000, 'x') + "\xF4\x90\x80\x80";
  TextSettings s;
  s.font = font.get();
  s.box = {0, 0, 100, 1000};
  TextLayoutResult r;
  LayoutText(hostile, s, r);
  // One unit for each UTF-16 unit is what callers index by, so layout, length and conversion must
  // agree even on invalid bytes.
  EXPECT_EQ(r.units.size(), Utf16Length(hostile));
  EXPECT_EQ(Utf16FromUtf8(hostile).size(), r.units.size());
  EXPECT_GT(r.wrappedLines, 1);
  // Lines that don't fit the box height are dropped. The small margin allows for float rounding.
  EXPECT_LE(r.lines.size() * r.lineHeight, 1000 + 1e-3);
}

TEST(TextMeasureTest, BoxHeightsThatAreNotNumbersTruncateNothing) {
  const auto font = TestFont();
  const float inf = std::numeric_limits<float>::infinity();
  const float boxHeights[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf};
  for (const float h : boxHeights) {
    SCOPED_TRACE(h);
    TextSettings s;
    s.font = font.get();
    s.fontSize = 10;
    s.box = {0, 0, 35, h};
    TextLayoutResult r;
    LayoutText("aaa aaa aaa", s, r);
    EXPECT_EQ(r.wrappedLines, 3);
    // NaN is not below 0, so it counts with +infinity here: both keep the three lines, and only
    // -infinity drops them.
    EXPECT_EQ(r.lines.size(), h < 0 ? 0u : 3u);
    // Unit 10 is the last 'a'. It sits on the third line, or has line -1 when that line was
    // dropped, while wrappedLines still counts it.
    EXPECT_EQ(r.units[10].line, h < 0 ? -1 : 2);
  }
}

TEST(FontTest, DescriptorsWithWrongTypesMissingFieldsOrAbsurdValuesAreRefused) {
  // Each descriptor breaks one thing, so a refusal can't be owed to another fault in the same
  // text. A key in "advances" must be a single character, which is why "ab" is refused.
  const char* bad[] = {
      R"([1])",
      R"({"lineHeight": 12, "defaultAdvance": 1})",
      R"({"size": "10", "lineHeight": 12, "defaultAdvance": 1})",
      R"({"size": -1, "lineHeight": 12, "defaultAdvance": 1})",
      R"({"size": 0, "lineHeight": 12, "defaultAdvance": 1})",
      R"({"size": 10, "lineHeight": 1e300, "defaultAdvance": 1})",
      R"({"size": 10, "lineHeight": 12, "defaultAdvance": -3})",
      R"({"size": 10, "lineHeight": 12, "defaultAdvance": 1, "advances": [1]})",
      R"({"size": 10, "lineHeight": 12, "defaultAdvance": 1, "advances": {"ab": 1}})",
      R"({"size": 10, "lineHeight": 12, "defaultAdvance": 1, "advances": {"a": null}})",
      R"({"size": 10, "lineHeight": 12, "defaultAdvance": 1, "advances": {"a": 5000}})",
  };
  for (const char* json : bad) {
    SCOPED_TRACE(json);
    std::string error;
    EXPECT_FALSE(AssetTypes::Read("Font", {"Broken", json}, error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // The escapes are read by the JSON parser, not the compiler. The surrogate pair becomes the one
  // code point U+1F600 and so is a valid single-character key.
  auto font = std::dynamic_pointer_cast<Font>(AssetTypes::Read(
      "Font", {"Sample", R"({"type": "Font", "size": 16, "lineHeight": 20, "defaultAdvance": 16,
                             "advances": {"\u4e2d": 15, "\ud83d\ude00": 3}})"},
      error));
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->Name(), "Sample");
  EXPECT_EQ(font->Advance(0x4E2D), 15);
  EXPECT_EQ(font->Advance(0x1F600), 3);
  // 'z' isn't listed, so it gets the default advance.
  EXPECT_EQ(font->Advance('z'), 16);
}

struct TextUi {
  Engine e;
  // The engine must be declared before this member: members are initialised in order, and this one
  // is made by the engine.
  SceneObject* canvas = e.CreateObject("Canvas");
  std::shared_ptr<Font> font = TestFont();
  TextUi() {
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->sizeDelta = {1000, 1000};
  }
  Text* Make(Vec2 size, std::string content) {
    SceneObject* o = e.CreateObject("Text");
    o->GetTransform()->SetParent(canvas->GetTransform(), false);
    o->AddComponent<RectTransform>()->sizeDelta = size;
    auto* t = o->AddComponent<Text>();
    t->SetFont(font);
    // Equal to the font's design size, so advances and line heights apply unscaled.
    t->fontSize = 10;
    t->SetText(std::move(content));
    return t;
  }
};

TEST(TextMeshTest, OneQuadPerUtf16UnitPlacedByTheWrapLayout) {
  TextUi ui;
  // Units: 'a' '<'.. markup .. 'b' ' ' 'c' '\xF0..' (two units) -> wrapped at 30 wide.
  Text* t = ui.Make({30, 100}, "a<color=#00ff00>b</color> c\xF0\x9F\x98\x80");
  ui.e.Step(0.02f);
  // 'a', the opening tag, 'b', the closing tag, the blank, 'c' and the two units of the last
  // character: 29 in all.
  const int units = 1 + 15 + 1 + 8 + 1 + 1 + 2;
  // Markup and blanks get quads too, so the quad of a unit starts at vertex index * 4.
  ASSERT_EQ(t->Mesh().currentVertCount(), units * 4);
  EXPECT_EQ(t->Mesh().currentIndexCount(), units * 6);
  const auto& u = t->Layout().units;
  ASSERT_EQ(u.size(), static_cast<size_t>(units));
  // First line "ab " from the rectangle's top-left corner (-15, 50); the second "c" + the pair.
  EXPECT_EQ(u[0].box, (Rect{-15, 38, 10, 12}));
  EXPECT_TRUE(u[1].markup);
  EXPECT_EQ(u[1].box.width, 0);
  // Index 16 is 'b', after 'a' and the 15 units of the tag. The tag takes no width, so 'b' follows
  // straight after 'a' at -15 + 10 = -5.
  EXPECT_EQ(u[16].box, (Rect{-5, 38, 10, 12}));
  EXPECT_EQ(t->Mesh().Vertices()[16 * 4].color, (Color32{0, 255, 0, 255})) << "coloured by its tag";
  EXPECT_EQ(u[25].box.width, 0) << "a blank is a zero-size quad";
  // "ab c" would need 40 of the 30 available, so 'c' starts the second line, 12 lower at 38 - 12 =
  // 26.
  EXPECT_EQ(u[26].box, (Rect{-15, 26, 10, 12}));
  EXPECT_EQ(u[26].line, 1);
  EXPECT_EQ(u[27].box, (Rect{-5, 26, 10, 12})) << "the surrogate pair's first unit carries the glyph";
  EXPECT_EQ(u[28].box.width, 0);
  EXPECT_EQ(u[28].line, 1);

  // Modifiers run on the text's mesh; truncation and alignment.
  t->Object()->AddComponent<Shadow>();
  t->alignment = TextAnchor::LowerRight;
  t->SetText("aa aa aa");
  t->Object()->GetComponent<RectTransform>()->sizeDelta = {30, 25};
  ui.e.Step(0.02f);
  // Eight units of four vertices, doubled because the shadow adds a copy of the mesh.
  EXPECT_EQ(t->Mesh().currentVertCount(), 8 * 4 * 2);
  ASSERT_EQ(t->Layout().lines.size(), 2u) << "the third line does not fit 25";
  EXPECT_EQ(t->Layout().wrappedLines, 3);
  // The line "aa" is 20 wide and ends at the right edge, 15, so it starts at -5; its trailing
  // blank doesn't push it left. The bottom is -12.5 and the second line takes 12, which puts the
  // first at -0.5.
  EXPECT_EQ(t->Layout().units[0].box, (Rect{-5, -0.5f, 10, 12})) << "right and bottom aligned";
  EXPECT_EQ(t->Layout().units[7].box.width, 0);
  // The last 'a' is on the dropped third line but keeps its unit and an empty quad, so indices
  // don't shift.
  EXPECT_EQ(t->Layout().units[7].line, -1);
}

TEST(TextMeshTest, BestFitPicksTheLargestSizeThatFits) {
  TextUi ui;
  Text* t = ui.Make({400, 24}, "aa");
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 2;
  t->resizeTextMaxSize = 40;
  ui.e.Step(0.02f);
  // The width is no limit here, only the height: 24 / 1.2 = 20.
  EXPECT_EQ(t->cachedFontSize(), 20) << "line height 12 per 10";
  t->SetText(std::string(300, 'a'));
  ui.e.Step(0.02f);
  // At size 5 a line holds 400 / 5 = 80 characters, so 300 need four lines of 6, exactly 24. At
  // size 6 it would be five lines of 7.2, which is too high.
  EXPECT_EQ(t->cachedFontSize(), 5) << "two lines of 80 at size 5";
  t->SetText(std::string(100000, 'a'));
  ui.e.Step(0.02f);
  // Even at size 2 this needs 500 lines, so the search ends at the lower bound instead of failing.
  EXPECT_EQ(t->cachedFontSize(), 2) << "the minimum when nothing fits";
}

TEST(TextLayoutTest, LayoutGroupsAndFittersReadThePreferredSizes) {
  TextUi ui;
  // The size of 0 by 0 is replaced by the fitter, so the sizes checked below come from the text
  // alone.
  Text* t = ui.Make({0, 0}, "<b>aa</b> aaaa");
  auto* fitter = t->Object()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  ui.e.Step(0.02f);
  // Seven visible characters of 10, since the bold tags add nothing, on a single line.
  EXPECT_EQ(t->rectTransform()->GetRect().size(), (Vec2{70, 12}));
  t->SetText("aa\naa\naa");
  ui.e.Step(0.02f);
  EXPECT_EQ(t->rectTransform()->GetRect().size(), (Vec2{20, 36})) << "three lines, three line heights";
  auto& registry = CanvasUpdateRegistry::Of(ui.e);
  // Taken after the layout has settled, so the differences below come from the next change alone.
  const int64_t layouts = registry.LayoutRebuilds(), rebuilds = t->RebuildCount();
  // The letters change but the preferred size stays 20 by 36, so only the mesh is rebuilt, once,
  // and the layout is left alone.
  t->SetText("bb\nbb\nbb");
  ui.e.Step(0.02f);
  EXPECT_EQ(registry.LayoutRebuilds(), layouts) << "the same sizes: no re-layout";
  EXPECT_EQ(t->RebuildCount(), rebuilds + 1);
  t->SetText("bb\nbb");
  ui.e.Step(0.02f);
  // With one line fewer the preferred height does change, so the fitter must run again: two lines
  // of 12.
  EXPECT_EQ(t->rectTransform()->GetRect().size(), (Vec2{20, 24}));
}

}  // namespace
}  // namespace engine
