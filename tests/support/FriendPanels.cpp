/*
 * Builds the friends window and the options pop-up as JSON node trees and packs each into a
 * bundle. Small helpers make nodes with a rect, components and children, and the two bundle
 * functions nest them and hand the top nodes to PanelTemplate. Some component fields point to
 * other nodes by a path of names from the template's root, so the nesting and those paths must
 * change together.
 */
#include "tests/support/FriendPanels.h"

#include <string>
#include <vector>

#include "tests/support/UIPanels.h"

namespace yarv::testing {

namespace {

using engine::JsonValue;

// Starts from an explicit array so that no items gives an empty array rather than a null value.
JsonValue FriendWindowList(const std::vector<JsonValue>& items) {
  JsonValue out = JsonValue::array();
  for (const auto& i : items) out.push_back(i);
  return out;
}
JsonValue FriendWindowRect(JsonValue size = JsonValue::array({100, 100})) {
  return {{"type", "engine.RectTransform"}, {"fields", {{"sizeDelta", size}}}};
}
// Makes one node. Its rect is put in front of the given components, so callers pass only the extra
// ones, and a node given no size is 100 by 100.
JsonValue FriendWindowNode(const std::string& name, const std::vector<JsonValue>& components = {},
                          const std::vector<JsonValue>& children = {}, bool active = true,
                          JsonValue size = JsonValue::array({100, 100})) {
  std::vector<JsonValue> all{FriendWindowRect(size)};
  all.insert(all.end(), components.begin(), components.end());
  JsonValue node = {{"name", name}, {"components", FriendWindowList(all)}, {"children", FriendWindowList(children)}};
  // The key is written only for hidden nodes; an active node carries no "active" entry.
  if (!active) node["active"] = false;
  return node;
}
JsonValue FriendWindowImageC() { return {{"type", "engine.Image"}}; }
JsonValue FriendWindowTextC() { return {{"type", "engine.Text"}, {"fields", {{"fontSize", 16}}}}; }
JsonValue FriendWindowText(const std::string& name) { return FriendWindowNode(name, {FriendWindowTextC()}); }
JsonValue FriendWindowImage(const std::string& name, const std::vector<JsonValue>& children = {}, bool active = true) {
  return FriendWindowNode(name, {FriendWindowImageC()}, children, active);
}

// The row holds the buttons for all the tabs at once, and every child starts active. A count badge
// is nested inside its button, as with "num-image" under "Like-Receive-Button", so its path goes
// through the button's name.
JsonValue FriendWindowRow() {
  const std::vector<JsonValue> children = {
      FriendWindowImage("iconmask-image", {FriendWindowImage("icon-image")}),
      FriendWindowText("FriendName-Text"),
      FriendWindowText("Signature-Text"),
      FriendWindowImage("LevelIcon-image", {FriendWindowText("Text")}),
      FriendWindowNode("Power", {}, {FriendWindowImage("Item"), FriendWindowImage("pwImg")}),
      FriendWindowImage("FC"),
      FriendWindowImage("GuildIcon-image", {FriendWindowText("Text")}),
      FriendWindowText("OnlineState-Text"),
      FriendWindowImage("Chat-Button", {FriendWindowImage("num-image")}),
      FriendWindowImage("ExtraInfo-Button"),
      FriendWindowImage("Like-Send-Button"),
      FriendWindowImage("Like-Receive-Button", {FriendWindowImage("num-image", {FriendWindowText("Text")})}),
      FriendWindowImage("RelationshipStatte"),
      FriendWindowImage("AddFriend-Button"),
      FriendWindowImage("Accept-Button"),
      FriendWindowImage("Reject-Button"),
      FriendWindowImage("RemoveBlack-Button"),
      FriendWindowImage("AddBlack-Button"),
      FriendWindowImage("AddStrangerToFriend-Button")};
  // The size equals the grid's cellSize of 580 by 90, so the two should be changed together.
  return FriendWindowNode("ContentItemTemplate", {FriendWindowImageC()}, children, true, JsonValue::array({580, 90}));
}

// Makes a tab toggle that starts off. With dot set it gets a hidden "RedDot" child; without it the
// child does not exist at all, which differs from being hidden.
JsonValue FriendWindowToggle(const std::string& name, bool dot) {
  std::vector<JsonValue> children;
  if (dot) children.push_back(FriendWindowImage("RedDot", {}, false));
  return FriendWindowNode(name, {FriendWindowImageC(), {{"type", "engine.Toggle"}, {"fields", {{"isOn", false}}}}},
                         children);
}

}  // namespace

engine::PackedBundle FriendUIBundle() {
  // The grid starts with no children, since the row template sits beside it and not in it. Rows
  // start every 90 + 10 = 100 units, so five rows take 5 * 90 + 4 * 10 = 490.
  const JsonValue content =
      FriendWindowNode("Content",
                      {{{"type", "engine.GridLayoutGroup"},
                        {"fields", {{"constraint", 1}, {"constraintCount", 1}, {"cellSize", {580, 90}}, {"spacing", {0, 10}}}}}},
                      {}, true, JsonValue::array({600, 100}));
  // The scroll reference spells out the full path to Content, so renaming or moving Panel,
  // FriendInfoList, Viewport or Content means editing it too. At a height of 450 the fifth row,
  // from 400 to 490, is in view only in part.
  const JsonValue list = FriendWindowNode(
      "FriendInfoList",
      {{{"type", "engine.ScrollRect"},
        {"fields",
         {{"vertical", true},
          {"horizontal", false},
          {"content", {{"object", "Panel/FriendInfoList/Viewport/Content"}, {"component", "engine.RectTransform"}}}}}}},
      {FriendWindowNode("Viewport", {}, {content, FriendWindowRow()}, true, JsonValue::array({600, 450}))}, true,
      JsonValue::array({600, 450}));
  // Friends, Request and Stranger carry a red dot; Search and Black have none.
  const JsonValue tags = FriendWindowNode(
      "ContentTags", {},
      {FriendWindowNode("ContentTagsGroup", {},
                       {FriendWindowToggle("Friends-Toggle", true), FriendWindowToggle("Search-Toggle", false),
                        FriendWindowToggle("Request-Toggle", true), FriendWindowToggle("Black-Toggle", false),
                        FriendWindowToggle("Stranger-Toggle", true)})});
  // "NoFriendHint-Text" is an image node whose words are in a child named "Text", and it starts
  // active, unlike the mask.
  const JsonValue panel = FriendWindowNode(
      "Panel", {},
      {FriendWindowImage("MaskImage", {}, false), list, tags, FriendWindowImage("NoFriendHint-Text", {FriendWindowText("Text")})});
  // The input field and its button are one level deeper than the other bottom controls, under
  // "KeywordSearch".
  const JsonValue search = FriendWindowNode(
      "KeywordSearch", {},
      {FriendWindowNode("InputField", {FriendWindowImageC(), {{"type", "engine.InputField"}}}), FriendWindowImage("Search-Button")});
  const JsonValue bottom = FriendWindowNode(
      "bottom", {},
      {FriendWindowText("FriendCurNumInfo-Text"), FriendWindowText("FlowerNum-Text"), search,
       FriendWindowImage("Notoall-Button"), FriendWindowImage("Recommend-Button"), FriendWindowImage("Yestoall-Button"),
       FriendWindowText("BlackCurNumInfo-Text"), FriendWindowImage("AddAllFirend-Button"),
       FriendWindowImage("GivetAllFlowerBut"), FriendWindowImage("GetAllFlowerBut"), FriendWindowImage("RemoveAll"),
       FriendWindowImage("AddAll"), FriendWindowImage("FlowerShopBut")});
  engine::PackedBundle b;
  b.name = "ui/friendui";
  // The last argument names the window's class. The options template leaves it out and has its
  // controller as a component on the Menu node.
  b.assets = {engine::PackedAsset::Template(
      "FriendUI", PanelTemplate("FriendUI", {{"isFullScreenUI", false}}, FriendWindowList({panel, bottom}),
                                "YarvGame.UI.FriendUI"))};
  return b;
}

engine::PackedBundle OptionsCanvasBundle() {
  // The controller finds its parts through these paths. Three lie under Menu, while the button
  // template is a sibling of Menu, so its path is just "Template".
  JsonValue menu = FriendWindowNode(
      "Menu",
      {{{"type", "YarvGame.UI.OptionCavasController"},
        {"fields",
         {{"mBGRectTrans", {{"object", "Menu/BG"}, {"component", "engine.RectTransform"}}},
          {"mArrowImageTrans", {{"object", "Menu/Arrow"}, {"component", "engine.RectTransform"}}},
          {"mButtonsGroupTrans", {{"object", "Menu/Buttons"}, {"component", "engine.RectTransform"}}},
          {"mButtonTemplateTrans", {{"object", "Template"}, {"component", "engine.RectTransform"}}}}}}},
      {FriendWindowNode("BG", {}, {}, true, JsonValue::array({200, 100})),
       FriendWindowNode("Arrow", {}, {}, true, JsonValue::array({20, 20})),
       FriendWindowNode("Buttons", {}, {}, true, JsonValue::array({200, 100}))});
  // Hidden from the start, so the template itself does not show as a button, and kept out of
  // "Buttons", which begins empty.
  JsonValue templ = FriendWindowNode("Template", {{{"type", "engine.Button"}}}, {FriendWindowText("Label")}, false,
                                    JsonValue::array({120, 60}));
  engine::PackedBundle b;
  b.name = "ui/optionscanvas";
  b.assets = {engine::PackedAsset::Template(
      "OptionsCanvas", PanelTemplate("OptionsCanvas", {{"isFullScreenUI", false}}, FriendWindowList({menu, templ})))};
  return b;
}

}  // namespace yarv::testing
