// The chat renderer: bubble headers from records the chat manager builds, links by label, the
// emoji picker, the text pieces, widths and cuts on a fixed-metrics font (colour tags free,
// malformed ones in bounds), and a tapped link handed to the real team cache in the main city.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "panels/social/ChatUI.h"
#include "session/ClientPlayerData.h"
#include "social/ChatManager.h"
#include "social/ClientChatData.h"
#include "tests/session/ProfileFixture.h"
#include "tests/support/ClientTest.h"
#include "tests/support/UIPanels.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/text/MultiLanguageText.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::ChatUI;
using Piece = ChatUI::TypeItem;
using PT = ChatUI::TypeItem::Type;
// The zero width space (U+200B) in UTF-8. It is invisible on screen, but "<" followed by it no
// longer reads as the start of a tag, so "<size" is expected as "<" + Z + "size".
const std::string Z = "\xE2\x80\x8B";  // what follows a '<' that opens no kept tag

// A missing node and a node without a Text component both give "(none)", so a case can expect a
// bubble without a title by that value.
std::string TextOf(engine::Transform* t, const std::string& path) {
  engine::Transform* c = t->Find(path);
  auto* text = c ? c->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "(none)";
}

class ChatUITest : public ClientTest {
 protected:
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::Transform* t = E().CreateObject(name)->GetTransform();
    if (parent) t->SetParent(parent, false);
    return t;
  }
  // Goes through the whole subtree and adds a RectTransform only where one is lacking, so it can
  // run over a tree that is already partly laid out.
  engine::Transform* Rects(engine::Transform* t) {
    if (!engine::RectTransform::Of(t->Object())) t->Object()->AddComponent<engine::RectTransform>();
    for (size_t i = 0; i < t->ChildCount(); ++i) Rects(t->Child(i));
    return t;
  }
  // A panel whose own bubble has a "title", the other not; both "Text" and "Vip/viplevel"; the
  // picker's items "ab" and "中x"; text measured with every character 10 wide.
  ChatUI* Panel() {
    // The panel's fields are filled by hand here, before the frame at the end starts it. The emoji
    // list in particular must be complete by then, because starting the panel wires the picker to
    // it.
    engine::Transform* root = Node("ChatUI");
    auto* panel = root->Object()->AddComponent<ChatUI>();
    engine::Transform* self = Node("ChatItemSelf", root);
    Node("title", self)->Object()->AddComponent<engine::Text>();
    engine::Transform* other = Node("ChatItemElse", root);
    for (engine::Transform* t : {self, other}) {
      Node("Text", t);
      Node("viplevel", Node("Vip", t))->Object()->AddComponent<engine::Text>();
      // The two bubbles start hidden. The tests look for drawn lines under the list's Content
      // node, not at these two.
      t->Object()->SetActive(false);
    }
    panel->ChatItemSelf = self;
    panel->ChatItemElse = other;
    list = Node("List", root);
    Node("Content", Node("Viewport", list));
    engine::Transform* area = Node("EmojiArea", root);
    // The second code mixes a three-byte character with a one-byte one, so code that confuses
    // bytes with characters fails on it.
    for (const char* code : {"ab", "\xE4\xB8\xAD" "x"}) {
      auto* item = Node(std::string("emoji-") + code, area)->Object()->AddComponent<EmojiItem>();
      item->Str = code;
      item->Width = 24;
      item->Hight = 20;
      panel->emojiList.emplace_back(item);
    }
    panel->EmojiArea = area;
    panel->Input = Node("Input", root)->Object()->AddComponent<engine::InputField>();
    Rects(root);
    std::string error;
    // At size 10 each character advances 10, so an expected width is simply the number of counted
    // characters times 10. "ab" gives 20, and at font size 20 it gives 40.
    fixed = engine::Font::FromJson("fixed", R"({"type": "Font", "size": 10, "lineHeight": 12, "defaultAdvance": 10})", error);
    EXPECT_TRUE(fixed) << error;
    panel->font = fixed;
    panel->fontSize = 10;
    // A frame of zero length is enough to start the panel without moving any timers.
    E().Step(0);  // starts the panel: the picker is wired
    return panel;
  }
  // Panel() sets the list, so it has to run before this is called.
  engine::Transform* Lines() { return list->Find("Viewport/Content"); }
  engine::Transform* list = nullptr;
  std::shared_ptr<engine::Font> fixed;
};

TEST_F(ChatUITest, HeadersFollowTheChannelAndNamesShowEscaped) {
  ChatUI* panel = Panel();
  struct Case {
    Chat::Type type;
    int32_t display;
    bool self;
    std::string from, title, text;
  };
  // The own bubble has a title, which takes the sender and the time, plus the receiver on the team
  // channel. The other bubble has none, so the sender moves into the text as "Ann: hello". Display
  // 1 replaces the header with "System Notice" and hides the VIP mark. In the last case the name's
  // tags must come out as visible text.
  const std::vector<Case> cases = {
      {Chat::Type::Team, 0, true, "Ann", "Ann to Bob 12:30", "hello"},
      {Chat::Type::Whisper, 0, true, "Ann", "Ann 12:30", "hello"},
      {Chat::Type::World, 0, false, "Ann", "(none)", "Ann: hello"},
      {Chat::Type::System, 1, true, "Ann", "System Notice", "hello"},
      {Chat::Type::World, 0, true, "<color=#FF0000>Ann</color><size=90>!",
       "<" + Z + "color=#FF0000>Ann<" + Z + "/color><" + Z + "size=90>! 12:30", "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto chat = std::make_shared<Chat>(c.type, 0, c.display, "uuid-ann", c.from, "Bob", "hello", "12:30", 0, 6);
    panel->addChat(list, Value(chat), c.self, {});
    // All cases draw into one list, so the bubble of the current case is the last child.
    engine::Transform* bubble = Lines()->Child(Lines()->ChildCount() - 1);
    EXPECT_EQ(TextOf(bubble, "title"), c.title);
    EXPECT_EQ(TextOf(bubble, "Text"), c.text);
    EXPECT_EQ(bubble->Find("Vip")->Object()->ActiveSelf(), c.display != 1);
    // The 6 is the last argument given to the Chat record above.
    if (c.display != 1) EXPECT_EQ(TextOf(bubble, "Vip/viplevel"), "6");
  }
  // The last filled text gives the measuring font.
  EXPECT_TRUE(panel->TxtItem.get());
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ChatUITest, LinksShowTheirLabelAndTheEmojiPickerAppendsItsCode) {
  ChatUI* panel = Panel();
  // Each link is replaced by its label and the text around it stays. The first target holds quotes
  // and braces, which must not end the match early.
  EXPECT_EQ(ChatUI::CheckContentUrl(R"(pre <a href={"type":1}>join</a> mid <a href=x>two</a> end)"), "pre join mid two end");
  // A target with a space in it and a link without its closing tag are not taken as links, so the
  // text comes back unchanged.
  EXPECT_EQ(ChatUI::CheckContentUrl("<a href=a b>c</a> and <a href=x>open"), "<a href=a b>c</a> and <a href=x>open");
  auto chat = std::make_shared<Chat>(Chat::Type::World, 0, 0, "u", "Eve", "", R"(go <a href={"type":1}>join</a>)", "", 0, 0);
  panel->addChat(list, Value(chat), false, {});
  auto* links = Lines()->Child(0)->Find("Text")->Object()->GetComponent<UIUtilities::MultiLanguageTextWithUrl>();
  ASSERT_TRUE(links);
  // The name prefix and the label are in the output, while the link's target is not.
  EXPECT_EQ(links->BuildOutputText(), "Eve: go join");

  ASSERT_EQ(panel->EmojiDic().size(), 2u);
  panel->Input->SetText("hi");
  // The click appends "*" and the item's code to what was typed, so "hi" becomes "hi*ab", and then
  // hides the picker.
  UIComponents::SimulationClick(panel->emojiList[0]->GetTransform());
  EXPECT_EQ(panel->Input->text(), "hi*ab");
  EXPECT_FALSE(panel->EmojiArea->Object()->ActiveSelf());
  EXPECT_FLOAT_EQ(panel->getEmojiWidth(*panel->emojiList[0]), 24);
  EXPECT_FLOAT_EQ(panel->getEmojiHight(*panel->emojiList[0]), 20);
}

TEST_F(ChatUITest, AMessageSplitsIntoTextAndEmojiPieces) {
  ChatUI* panel = Panel();
  struct Case {
    std::string text;
    std::vector<Piece> pieces;
  };
  const std::string han = "\xE4\xB8\xAD";
  // A star followed by a known code becomes an emoji piece, with a text piece on both sides even
  // when that is empty, so "*ab*ab" gives five pieces. A star without a known code ends the
  // current text piece and stays in it: "a*zzb" splits into "a*" and "zzb". In "**ab" the first
  // star is such a plain one and the second opens the emoji. Empty input gives one empty text
  // piece.
  const std::vector<Case> cases = {
      {"hi*abthere", {{"hi", PT::Txt}, {"*ab", PT::Emoji}, {"there", PT::Txt}}},
      {"a*zzb", {{"a*", PT::Txt}, {"zzb", PT::Txt}}},
      {"end*", {{"end*", PT::Txt}, {"", PT::Txt}}},
      {"x*a", {{"x*", PT::Txt}, {"a", PT::Txt}}},
      {"*ab*ab", {{"", PT::Txt}, {"*ab", PT::Emoji}, {"", PT::Txt}, {"*ab", PT::Emoji}, {"", PT::Txt}}},
      {"**ab", {{"*", PT::Txt}, {"", PT::Txt}, {"*ab", PT::Emoji}, {"", PT::Txt}}},
      {han + "*" + han + "x!", {{han, PT::Txt}, {"*" + han + "x", PT::Emoji}, {"!", PT::Txt}}},
      {"", {{"", PT::Txt}}},
  };
  for (const Case& c : cases) EXPECT_EQ(panel->getItems(c.text), c.pieces) << c.text;
}

TEST_F(ChatUITest, WidthsAndCutsSkipColourTagsAndStayInBoundsOnBrokenOnes) {
  ChatUI* panel = Panel();
  // This opening tag is 17 characters long. Left unclosed before "ab" it counts as plain text, 19
  // characters in all, which is the width of 190 expected below. Closed properly, it costs
  // nothing.
  const std::string open = "<color=#FF0000FF>";
  struct Width {
    std::string text;
    float width;
  };
  for (const Width& w : {Width{"ab", 20}, Width{open + "ab</color>", 20}, Width{open + "a</color>" + open + "b</color>", 20},
                         Width{"</color><color=#", 0}, Width{"ab</color><color=#", 20}, Width{open + "ab", 190},
                         Width{"<color=#F</color>", 0}, Width{"a\xF0\x9F\x98\x80", 20}, Width{"", 0}})
    EXPECT_FLOAT_EQ(panel->getStringWidth(w.text), w.width) << w.text;

  struct Cut {
    std::string text;
    float width;
    std::string first, rest;
  };
  // At 35 three characters fit, since the fourth would end at 40. At 60 all six fit exactly, and
  // at 59.5 the last one drops out. A closing colour tag stays with the text it closes, and a
  // four-byte emoji moves to the rest whole. The literal is split before "b" because b is a hex
  // digit and would otherwise be read into the escape.
  const std::vector<Cut> cuts = {
      {"abcdef", 35, "abc", "def"},
      {"abcdef", 60, "abcdef", ""},
      {"abcdef", 59.5f, "abcde", "f"},
      {open + "abc</color>def", 35, open + "abc</color>", "def"},
      {"ab</color><color=#", 15, "a", "b</color><color=#"},
      {"ab</color><color=#", 1000, "ab</color><color=#", ""},
      {"a\xF0\x9F\x98\x80" "b", 15, "a", "\xF0\x9F\x98\x80" "b"},
      {"", 10, "", ""},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.width));
    // Two strings are expected in each case, so a text that fits comes with an empty rest.
    EXPECT_EQ(panel->cutString(c.text, c.width), (std::vector<std::string>{c.first, c.rest}));
  }

  // This first call has to come before the size change, because the value measured here at size 10
  // is the one returned afterwards.
  EXPECT_FLOAT_EQ(panel->getSpaceWidth(), 10);
  panel->fontSize = 20;
  EXPECT_FLOAT_EQ(panel->getSpaceWidth(), 10) << "measured once";
  EXPECT_FLOAT_EQ(panel->getStringWidth("ab"), 40) << "widths scale with the size";
}

// The link tap on the logged-in client in the main city: only a JSON object whose "type" is
// the integer 1 reaches the team cache (here refused for the level: its toast shows it came)
// and closes the panel.
class ChatUILinkTest : public ProfileTest {
 protected:
  // The window manager needs a ChatUI bundle to open the window that the link is expected to
  // close.
  std::vector<engine::PackedBundle> ExtraBundles() override { return {PanelBundle("ChatUI")}; }
};

TEST_F(ChatUILinkTest, OnlyATeamInvitationLinkActsAndClosesThePanel) {
  StartAndLogin();
  auto* ui = UIManager::Instance();
  ASSERT_TRUE(ui->Get("ChatUI", true));
  ASSERT_TRUE(ui->IsWinOpen("ChatUI"));
  // The renderer is a separate object from the open window. The tap closes the window that the
  // manager holds under the name ChatUI, not the object it is called on.
  auto* panel = E().CreateObject("Renderer")->AddComponent<ChatUI>();
  const size_t notices = Box()->Notices().size();
  // The first entry differs from the accepted link further down only in its type, so nothing else
  // can be the reason it is ignored. The others have the type as a string, as a float or inside an
  // array, or are not JSON at all.
  for (const char* nothing : {R"({"type":2,"gameid":3,"gametype":1,"teamindex":4,"minlevel":50,"maxlevel":60})",
                              R"({"type":"1","minlevel":50,"maxlevel":60})", R"({"type":1.0,"minlevel":50,"maxlevel":60})",
                              R"([{"type":1}])", "not json", ""}) {
    SCOPED_TRACE(nothing);
    panel->OnClieckHerf(nothing);
    EXPECT_TRUE(ui->IsWinOpen("ChatUI"));
  }
  EXPECT_EQ(Box()->Notices().size(), notices);
  panel->OnClieckHerf(R"({"type":1,"gameid":3,"gametype":1,"teamindex":4,"minlevel":50,"maxlevel":60})");
  EXPECT_EQ(Box()->Notices().size(), notices + 1) << "the team cache's level check answered";
  EXPECT_FALSE(ui->IsWinOpen("ChatUI"));
}

// A line from the chat server as the manager files it, drawn: the sender's tags show as text.
TEST_F(ChatUILinkTest, ANameWithMarkupFromTheServerIsShownEscaped) {
  StartAndLogin();
  ChatManager::Instance()->onChatGot("uuid-eve", "<size=99>Eve</size>", {}, 0, 0, 0,
                                     {'<', 'b', '>', 'h', 'i', '<', '/', 'b', '>'});
  const auto lines = ClientChatData::Instance()->GetCurChatList(0);
  // A fatal check, because the first line is dereferenced below.
  ASSERT_EQ(lines.size(), 1u);
  engine::Transform* root = E().CreateObject("ChatUI")->GetTransform();
  auto* panel = root->Object()->AddComponent<ChatUI>();
  engine::Transform* bubble = E().CreateObject("Else")->GetTransform();
  bubble->SetParent(root, false);
  E().CreateObject("Text")->GetTransform()->SetParent(bubble, false);
  bubble->Object()->SetActive(false);
  // Only one bubble is filled, so the panel needs none of the templates, lists or fonts that
  // drawing into a list uses.
  panel->setContent(bubble, *lines[0]);
  // This bubble has no title, so the name leads the text. The name and the message are both
  // escaped.
  EXPECT_EQ(TextOf(bubble, "Text"), "<" + Z + "size=99>Eve<" + Z + "/size>: <" + Z + "b>hi<" + Z + "/b>");
}

}  // namespace
}  // namespace yarv::testing
