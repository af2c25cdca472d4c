// The markup scanner against a regular-expression engine, the typewriter, shaking spans and
// links of the localized texts.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/framework/UIBase.h"
#include "ui/widgets/text/MultiLanguageText.h"
#include "ui/widgets/text/TextTags.h"

namespace yarv::testing {
namespace {

using namespace yarv::UIUtilities;

// Checks the text markup scanners and the localized text components built on them. Found is the
// common form in which a scanner's matches and a regular expression's matches are compared, field
// by field. The component tests put labels on one canvas, let the engine or a UI driver rebuild
// them, and read back the shown text, mesh vertices, link boxes or clicked targets.
struct Found {
  std::string inner, name;
  size_t begin, end;
  bool operator==(const Found&) const = default;
};

// Group 0 would be the whole match, so a nameGroup of 0 stands for "no name" and leaves the name
// empty. Positions are byte offsets; they agree with the UTF-16 offsets of Ours because the sample
// texts are plain ASCII.
std::vector<Found> Regex(const std::string& text, const std::string& pattern, int innerGroup, int nameGroup) {
  std::vector<Found> out;
  // Kept in a named object because the iterators refer to it throughout the loop.
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    out.push_back({m.str(innerGroup), nameGroup ? m.str(nameGroup) : std::string(),
                   static_cast<size_t>(m.position(0)), static_cast<size_t>(m.position(0) + m.length(0))});
  }
  return out;
}

// Cuts the matched ranges out of the same UTF-16 text that was scanned. For a tag pair the name
// range has to be empty to equal the regex side.
std::vector<Found> Ours(const std::u16string& u, const std::vector<TagMatch>& matches) {
  std::vector<Found> out;
  for (const TagMatch& m : matches)
    out.push_back({ToUtf8(u.substr(m.innerBegin, m.innerEnd - m.innerBegin)),
                   ToUtf8(u.substr(m.nameBegin, m.nameEnd - m.nameBegin)), m.begin, m.end});
  return out;
}

TEST(TextTagsTest, MatchesWhatARegexEngineFinds) {
  // ECMAScript has no single-line flag: [\s\S] stands for '.' there.
  const std::string shake = "<shaketxt1>([\\s\\S]*?)</shaketxt1>";
  const std::string link = "<a href=([^>\\n\\s]+)>([\\s\\S]*?)(</a>)";
  // The pairs are lazy and matches don't overlap: the nested sample yields the inner text
  // "<shaketxt1>nested" and leaves the last closing tag over. A link target needs at least one
  // character and no whitespace, so in "<a href=<a href=q>w</a>" the first start fails at the
  // space and the second one matches with the name "q".
  const std::vector<std::string> texts = {
      "",
      "plain",
      "a<shaketxt1>bc</shaketxt1>d",
      "<shaketxt1>x</shaketxt1><shaketxt1>y</shaketxt1>",
      "<shaketxt1>unclosed",
      "<shaketxt1><shaketxt1>nested</shaketxt1></shaketxt1>",
      "<shaketxt1>two\nlines</shaketxt1>",
      "</shaketxt1><shaketxt1></shaketxt1>",
      "<shaketxt1<shaketxt1>>a</shaketxt1>",
      "see <a href=42>here</a>",
      "<a href=>x</a><a href=y>z</a>",
      "<a href=a b>x</a><a href=c>d</a>",
      "<a href=<a href=q>w</a>",
      "<a href=\"quoted\">t</a>",
      "<a href=x>no close",
      "<a href=x\n>y</a><a href=k>v</a>",
      "<a href=1><a href=2>in</a></a>",
      "<a href=x>multi\nline</a>",
      "<a href=a><a href=b",
  };
  for (const std::string& t : texts) {
    const std::u16string u = ToUtf16(t);
    std::vector<TagMatch> m;
    ScanTagPairs(u, u"<shaketxt1>", u"</shaketxt1>", m);
    EXPECT_EQ(Ours(u, m), Regex(t, shake, 1, 0)) << t;
    EXPECT_EQ(HasTagPair(u, u"<shaketxt1>", u"</shaketxt1>"), !m.empty()) << t;
    // Reuses the vector that still holds the shake matches, so ScanLinks has to replace its
    // content rather than append.
    ScanLinks(u, m);
    EXPECT_EQ(Ours(u, m), Regex(t, link, 2, 1)) << t;
  }
}

TEST(TextTagsTest, StripMarkupKeepsALeadingGreaterSignAndAnUnclosedRest) {
  // A '>' with no '<' before it is ordinary text, and so is a '<' that is never closed. A tag ends
  // at the first '>': "<<>>" loses "<<>" and keeps the last sign.
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"1 > 0 <color=red>yes</color>", u"1 > 0 yes"},
      {u"a<b", u"a<b"},
      {u"<x>a<y", u"a<y"},
      {u"<<>>", u">"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripMarkup(c.in), c.out) << ToUtf8(c.in);
}

class LocalizedTextTest : public ClientTest {
 protected:
  // The labels become children of this canvas, without which the forced canvas updates would have
  // nothing of theirs to rebuild.
  void SetUp() override {
    ClientTest::SetUp();
    canvas = E().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  template <class T>
  T* Label(const std::string& name, float width = 400) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->GetTransform()->SetParent(canvas->GetTransform(), false);
    // The click tests add this same (200, 200) to turn a link box's local coordinates into screen
    // coordinates.
    obj->GetTransform()->SetLocalPosition({200, 200, 0});
    obj->AddComponent<engine::RectTransform>()->sizeDelta = {width, 200};
    T* t = obj->AddComponent<T>();
    t->fontSize = 16;  // the default font: 8 units a character, 20 a line
    return t;
  }
  engine::SceneObject* canvas = nullptr;
};

TEST_F(LocalizedTextTest, TypewriterRevealsUnitsPerFrameAndRestartsOnEnable) {
  auto* t = Label<MultiLanguageText>("Typed");
  t->showTextDelay = true;
  t->printAlphaCount = 2;
  // The literal is split because 'd' and 'e' are hex digits and would otherwise be read as part of
  // the \xad escape. The three escaped bytes form one UTF-16 unit.
  t->SetText("ab\xe4\xb8\xad" "de");  // five UTF-16 units
  engine::UIDriver driver(E());
  std::vector<size_t> shown;
  for (int i = 0; i < 3; ++i) {
    driver.Step(1, 0.016f);
    shown.push_back(Utf16Count(t->GetText()));
  }
  // Two units per frame over five units; the last frame shows the single one left.
  EXPECT_EQ(shown, (std::vector<size_t>{2, 4, 5}));
  EXPECT_FALSE(t->IsPlaying());

  t->printAlphaCount = 0;  // plays as 1
  t->SetText("xyz");
  driver.Step(1, 0.016f);
  EXPECT_EQ(t->GetText(), "x");
  EXPECT_TRUE(t->IsPlaying());
  // Disabled mid-play: the whole text; enabled again: from the first character.
  t->SetEnabled(false);
  EXPECT_EQ(t->GetText(), "xyz");
  t->SetEnabled(true);
  driver.Step(1, 0.016f);
  EXPECT_EQ(t->GetText(), "x");
  t->EndPlay();
  EXPECT_EQ(t->GetText(), "xyz");
  EXPECT_FALSE(t->IsPlaying());

  // A cut through a surrogate pair draws the lone half as one unit.
  t->printAlphaCount = 1;
  // Four bytes in UTF-8 but two UTF-16 units, so at one unit per frame it takes two frames to
  // appear whole.
  t->SetText("\xf0\x9f\x98\x80");
  driver.Step(1, 0.016f);
  EXPECT_EQ(Utf16Count(t->GetText()), 1u);
  driver.Step(1, 0.016f);
  EXPECT_EQ(t->GetText(), "\xf0\x9f\x98\x80");

  // An ID alone must not replace the text while the component isn't switched to use it.
  t->multiLanguageContex->ID = "12";
  t->Changed();  // useMultiLanguage clear
  EXPECT_EQ(t->GetText(), "\xf0\x9f\x98\x80");
}

TEST_F(LocalizedTextTest, ShakeSpansCountCharactersOfTheDrawnText) {
  auto* t = Label<MultiLanguageTextWithShake>("Shake");
  // Spans are counted in vertices, six to a character, with the end exclusive: "bc" covers
  // characters 1 and 2 of "abcd", so 6 to 18. They are listed by tag type, not by position, which
  // is why type 1 comes first in the second sample although it stands later in the text.
  const struct {
    std::string in, drawn;
    std::vector<std::tuple<int, int, int>> spans;
  } cases[] = {
      {"a<shaketxt1>bc</shaketxt1>d", "abcd", {{1, 6, 18}}},
      {"<shaketxt2>x</shaketxt2>y<shaketxt1>z</shaketxt1>", "xyz", {{1, 12, 18}, {2, 0, 6}}},
      {"<shaketxt2><shaketxt1>q</shaketxt1></shaketxt2>", "q", {{1, 0, 6}, {2, 0, 6}}},
      {"<shaketxt1>open", "<shaketxt1>open", {}},
  };
  for (const auto& c : cases) {
    t->text = c.in;
    // Must run before m_MTInfos is read, since text is assigned directly and this call is what
    // fills the spans.
    EXPECT_EQ(t->BuildOutputText(), c.drawn) << c.in;
    std::vector<std::tuple<int, int, int>> spans;
    for (const MathchTextInfo& i : t->m_MTInfos) spans.emplace_back(i.type, i.startIndex, i.endIndex);
    EXPECT_EQ(spans, c.spans) << c.in;
  }
}

TEST_F(LocalizedTextTest, ShakenCharactersMoveTogetherBySeededOffsets) {
  auto* plain = Label<engine::Text>("Plain");
  // The same two characters without shaking, in the same place and size, give the rest positions
  // that the offsets are measured from.
  plain->SetText("qa");
  auto* t = Label<MultiLanguageTextWithShake>("Shake");
  t->SetText("<shaketxt2><shaketxt1>q</shaketxt1></shaketxt2><shaketxt2>a</shaketxt2>");
  auto run = [&] {
    // Seeds right before the rebuild; any other draw from the shared generator in between would
    // shift the offsets.
    engine::Random::Shared().Seed(7);
    t->SetVerticesDirty();
    engine::Canvas::ForceUpdateCanvases();
    return t->Mesh().Vertices();
  };
  const auto first = run();
  engine::Canvas::ForceUpdateCanvases();
  std::vector<engine::UIVertex> base;
  plain->Mesh().GetUIVertexStream(base);
  // Two characters of two triangles each, six vertices per character.
  ASSERT_EQ(first.size(), 12u);
  ASSERT_EQ(base.size(), 12u);
  for (int ch = 0; ch < 2; ++ch) {
    const engine::Vec3 d = first[ch * 6].position - base[ch * 6].position;
    // All six vertices must share one offset, otherwise the character would be distorted instead
    // of moved.
    for (int k = 1; k < 6; ++k) {
      const engine::Vec3 e = first[ch * 6 + k].position - base[ch * 6 + k].position;
      EXPECT_FLOAT_EQ(e.x, d.x);
      EXPECT_FLOAT_EQ(e.y, d.y);
    }
    if (ch == 1) {
      // Bounce only: straight up, at most refreshCountDown (10) × 0.4.
      EXPECT_EQ(d.x, 0);
      EXPECT_GE(d.y, 0);
      EXPECT_LE(d.y, 4);
    }
  }
  // q is in both spans: a jitter offset and a bounce offset from the same seed, in that order.
  engine::Random::Shared().Seed(7);
  // Repeats the draws in the order they are used: jitter x, jitter y, then the bounce. Jitter
  // spans -3 to 3, and the bounce reaches 10 * 0.4 = 4.
  const float jx = -3 + 6 * engine::Random::Shared().ValueInclusive();
  const float jy = -3 + 6 * engine::Random::Shared().ValueInclusive();
  const float by = 4 * engine::Random::Shared().ValueInclusive();
  EXPECT_NEAR(first[0].position.x - base[0].position.x, jx, 1e-4);
  EXPECT_NEAR(first[0].position.y - base[0].position.y, jy + by, 1e-4);
  // Equal only because no driver step ran in between, so refreshCountDown and with it the bounce
  // height are unchanged.
  EXPECT_EQ(run(), first);
}

TEST_F(LocalizedTextTest, ShakeRefreshesTwentyTimesASecondWithShrinkingBounces) {
  auto* t = Label<MultiLanguageTextWithShake>("Shake");
  t->SetText("<shaketxt2>b</shaketxt2>");
  engine::UIDriver driver(E());
  driver.Step(1, 0.05f);
  // The countdown starts at 10 and one 0.05 s interval has passed; the 0.02 s that follows is too
  // short for another refresh.
  EXPECT_EQ(t->refreshCountDown, 9);
  driver.Step(1, 0.02f);
  EXPECT_EQ(t->refreshCountDown, 9);
  // Nine refreshes bring 9 down to 0 and the tenth would go below it, so the countdown restarts at
  // 20.
  driver.Step(10, 0.05f);
  EXPECT_EQ(t->refreshCountDown, 20);  // below 0 jumps back
}

TEST_F(LocalizedTextTest, LinksGetBoxesAndClicksRaiseTheirTarget) {
  auto* t = Label<MultiLanguageTextWithUrl>("Link");
  std::vector<std::string> clicked;
  t->onHrefClick().AddListener([&](std::string name) { clicked.push_back(name); });
  t->SetText("see <a href=42>here</a>");
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_EQ(t->m_HrefInfos.size(), 1u);
  const HrefInfo link = t->m_HrefInfos[0];
  EXPECT_EQ(link.name, "42");
  // Link indices count four vertices a character, unlike the six of the shake spans, and the end
  // is inclusive: "here" is characters 4 to 7, so 4 * 4 = 16 up to 7 * 4 + 3 = 31.
  EXPECT_EQ(link.startIndex, 16);
  EXPECT_EQ(link.endIndex, 31);
  ASSERT_EQ(link.boxes.size(), 1u);
  engine::PointerEventData data;
  // The label sits at (200, 200) of an overlay canvas: screen = local + (200, 200).
  data.position = link.boxes[0].center() + engine::Vec2{200, 200};
  t->OnPointerClick(data);
  // Ten units left of the box at the same height, which must miss; hence a single entry in
  // clicked.
  data.position = engine::Vec2{200, 200} + engine::Vec2{link.boxes[0].x - 10, link.boxes[0].center().y};
  t->OnPointerClick(data);
  EXPECT_EQ(clicked, (std::vector<std::string>{"42"}));
  EXPECT_EQ(t->BuildOutputText(), "see here");
}

TEST_F(LocalizedTextTest, AWrappedLinkHasABoxPerLineAndBothAnswer) {
  auto* t = Label<MultiLanguageTextWithUrl>("Link", 80);  // ten characters a line
  std::vector<std::string> clicked;
  t->onHrefClick().AddListener([&](std::string name) { clicked.push_back(name); });
  // The drawn text "go abcd efgh ijkl" breaks after "abcd", as "efgh" would pass ten characters.
  // The link thus covers the end of line one and all of line two. Its target may hold quotes and
  // braces, but no space or '>'.
  t->SetText("go <a href={\"id\":7}>abcd efgh ijkl</a>");
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_EQ(t->m_HrefInfos.size(), 1u);
  const auto& boxes = t->m_HrefInfos[0].boxes;
  ASSERT_EQ(boxes.size(), 2u);
  for (const engine::Rect& box : boxes) {
    engine::PointerEventData data;
    data.position = box.center() + engine::Vec2{200, 200};
    t->OnPointerClick(data);
  }
  EXPECT_EQ(clicked, (std::vector<std::string>{"{\"id\":7}", "{\"id\":7}"}));
}

TEST_F(LocalizedTextTest, PanelFontSparesASelfFontTextAndItsSubtree) {
  const auto own = std::make_shared<engine::Font>();
  const auto main = std::make_shared<engine::Font>();
  auto* kept = Label<MultiLanguageText>("Kept");
  // The flag shields the whole branch: the plain text below this label keeps its font without
  // having a flag itself, while the one under the unflagged sibling is changed.
  kept->m_useSelfFont = true;
  kept->font = own;
  engine::SceneObject* below = E().CreateObject("Below");
  below->GetTransform()->SetParent(kept->GetTransform(), false);
  auto* belowText = below->AddComponent<engine::Text>();
  belowText->font = own;
  auto* sibling = Label<MultiLanguageText>("Sibling");
  engine::SceneObject* under = E().CreateObject("Under");
  under->GetTransform()->SetParent(sibling->GetTransform(), false);
  auto* underText = under->AddComponent<engine::Text>();
  UIBase::SetDefaultFont(canvas->GetTransform(), main);
  EXPECT_EQ(kept->font, own);
  EXPECT_EQ(belowText->font, own);
  EXPECT_EQ(sibling->font, main);
  EXPECT_EQ(underText->font, main);
}

TEST_F(LocalizedTextTest, HelperWiresOneLinkListenerAndLineBreaks) {
  auto* obj = Label<engine::Text>("Plain")->Object();
  std::vector<std::string> first, second;
  // The doubled backslash passes the two characters '\' and 'n', as they would arrive from a data
  // table; the last check expects them turned into a real line break.
  UIComponents::SetUIHerfText(obj->GetTransform(), "a\\nb <a href=7>x</a>",
                              UIComponents::HrefCall::Lambda([&](std::string n) { first.push_back(n); }));
  UIComponents::SetUIHerfText(obj->GetTransform(), "<a href=8>y</a>",
                              UIComponents::HrefCall::Lambda([&](std::string n) { second.push_back(n); }));
  auto* link = obj->GetComponent<MultiLanguageTextWithUrl>();
  ASSERT_NE(link, nullptr);
  // The second call must replace the first listener rather than add to it, otherwise a reused text
  // would answer one click twice.
  EXPECT_EQ(link->onHrefClick().ListenerCount(), 1u);
  link->onHrefClick().Invoke(std::string("8"));
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<std::string>{"8"}));
  UIComponents::SetUIHerfText(obj->GetTransform(), "a\\nb", {});
  EXPECT_EQ(link->GetText(), "a\nb");
}

}  // namespace
}  // namespace yarv::testing
