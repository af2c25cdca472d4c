#include "tests/support/FriendPanels.h"

#include <string>
#include <vector>

#include "tests/support/UIPanels.h"

namespace yarv::testing {

namespace {

using engine::JsonValue;

JsonValue FriendPanelList(const std::vector<JsonValue>& items) {
  JsonValue out = JsonValue::array();
  for (const auto& i : items) out.push_back(i);
  return out;
}
JsonValue FriendPanelRect(JsonValue size = JsonValue::array({100, 100})) {
  return {{"type", "engine.RectTransform"}, {"fields", {{"sizeDelta", size}}}};
}
JsonValue FriendPanelNode(const std::string& name, const std::vector<JsonValue>& components = {},
                          const std::vector<JsonValue>& children = {}, bool active = true,
                          JsonValue size = JsonValue::array({100, 100})) {
  std::vector<JsonValue> all{FriendPanelRect(size)};
  all.insert(all.end(), components.begin(), components.end());
  JsonValue node = {{"name", name}, {"components", FriendPanelList(all)}, {"children", FriendPanelList(children)}};
  if (!active) node["active"] = false;
  return node;
}
JsonValue FriendPanelImageC() { return {{"type", "engine.Image"}}; }
JsonValue FriendPanelTextC() { return {{"type", "engine.Text"}, {"fields", {{"fontSize", 16}}}}; }
JsonValue FriendPanelText(const std::string& name) { return FriendPanelNode(name, {FriendPanelTextC()}); }
JsonValue FriendPanelImage(const std::string& name, const std::vector<JsonValue>& children = {}, bool active = true) {
  return FriendPanelNode(name, {FriendPanelImageC()}, children, active);
}

JsonValue FriendPanelRow() {
  const std::vector<JsonValue> children = {
      FriendPanelImage("iconmask-image", {FriendPanelImage("icon-image")}),
      FriendPanelText("FriendName-Text"),
      FriendPanelText("Signature-Text"),
      FriendPanelImage("LevelIcon-image", {FriendPanelText("Text")}),
      FriendPanelNode("Power", {}, {FriendPanelImage("Item"), FriendPanelImage("pwImg")}),
      FriendPanelImage("FC"),
      FriendPanelImage("GuildIcon-image", {FriendPanelText("Text")}),
      FriendPanelText("OnlineState-Text"),
      FriendPanelImage("Chat-Button", {FriendPanelImage("num-image")}),
      FriendPanelImage("ExtraInfo-Button"),
      FriendPanelImage("Like-Send-Button"),
      FriendPanelImage("Like-Receive-Button", {FriendPanelImage("num-image", {FriendPanelText("Text")})}),
      FriendPanelImage("RelationshipStatte"),
      FriendPanelImage("AddFriend-Button"),
      FriendPanelImage("Accept-Button"),
      FriendPanelImage("Reject-Button"),
      FriendPanelImage("RemoveBlack-Button"),
      FriendPanelImage("AddBlack-Button"),
      FriendPanelImage("AddStrangerToFriend-Button")};
  return FriendPanelNode("ContentItemTemplate", {FriendPanelImageC()}, children, true, JsonValue::array({580, 90}));
}

JsonValue FriendPanelToggle(const std::string& name, bool dot) {
  std::vector<JsonValue> children;
  if (dot) children.push_back(FriendPanelImage("RedDot", {}, false));
  return FriendPanelNode(name, {FriendPanelImageC(), {{"type", "engine.Toggle"}, {"fields", {{"isOn", false}}}}},
                         children);
}

}  // namespace

engine::PackedBundle FriendUIBundle() {
  const JsonValue content =
      FriendPanelNode("Content",
                      {{{"type", "engine.GridLayoutGroup"},
                        {"fields", {{"constraint", 1}, {"constraintCount", 1}, {"cellSize", {580, 90}}, {"spacing", {0, 10}}}}}},
                      {}, true, JsonValue::array({600, 100}));
  const JsonValue list = FriendPanelNode(
      "FriendInfoList",
      {{{"type", "engine.ScrollRect"},
        {"fields",
         {{"vertical", true},
          {"horizontal", false},
          {"content", {{"object", "Panel/FriendInfoList/Viewport/Content"}, {"component", "engine.RectTransform"}}}}}}},
      {FriendPanelNode("Viewport", {}, {content, FriendPanelRow()}, true, JsonValue::array({600, 450}))}, true,
      JsonValue::array({600, 450}));
  const JsonValue tags = FriendPanelNode(
      "ContentTags", {},
      {FriendPanelNode("ContentTagsGroup", {},
                       {FriendPanelToggle("Friends-Toggle", true), FriendPanelToggle("Search-Toggle", false),
                        FriendPanelToggle("Request-Toggle", true), FriendPanelToggle("Black-Toggle", false),
                        FriendPanelToggle("Stranger-Toggle", true)})});
  const JsonValue panel = FriendPanelNode(
      "Panel", {},
      {FriendPanelImage("MaskImage", {}, false), list, tags, FriendPanelImage("NoFriendHint-Text", {FriendPanelText("Text")})});
  const JsonValue search = FriendPanelNode(
      "KeywordSearch", {},
      {FriendPanelNode("InputField", {FriendPanelImageC(), {{"type", "engine.InputField"}}}), FriendPanelImage("Search-Button")});
  const JsonValue bottom = FriendPanelNode(
      "bottom", {},
      {FriendPanelText("FriendCurNumInfo-Text"), FriendPanelText("FlowerNum-Text"), search,
       FriendPanelImage("Notoall-Button"), FriendPanelImage("Recommend-Button"), FriendPanelImage("Yestoall-Button"),
       FriendPanelText("BlackCurNumInfo-Text"), FriendPanelImage("AddAllFirend-Button"),
       FriendPanelImage("GivetAllFlowerBut"), FriendPanelImage("GetAllFlowerBut"), FriendPanelImage("RemoveAll"),
       FriendPanelImage("AddAll"), FriendPanelImage("FlowerShopBut")});
  engine::PackedBundle b;
  b.name = "ui/friendui";
  b.assets = {engine::PackedAsset::Template(
      "FriendUI", PanelTemplate("FriendUI", {{"isFullScreenUI", false}}, FriendPanelList({panel, bottom}),
                                "YarvGame.UI.FriendUI"))};
  return b;
}

engine::PackedBundle OptionsCanvasBundle() {
  JsonValue menu = FriendPanelNode(
      "Menu",
      {{{"type", "YarvGame.UI.OptionCavasController"},
        {"fields",
         {{"mBGRectTrans", {{"object", "Menu/BG"}, {"component", "engine.RectTransform"}}},
          {"mArrowImageTrans", {{"object", "Menu/Arrow"}, {"component", "engine.RectTransform"}}},
          {"mButtonsGroupTrans", {{"object", "Menu/Buttons"}, {"component", "engine.RectTransform"}}},
          {"mButtonTemplateTrans", {{"object", "Template"}, {"component", "engine.RectTransform"}}}}}}},
      {FriendPanelNode("BG", {}, {}, true, JsonValue::array({200, 100})),
       FriendPanelNode("Arrow", {}, {}, true, JsonValue::array({20, 20})),
       FriendPanelNode("Buttons", {}, {}, true, JsonValue::array({200, 100}))});
  JsonValue templ = FriendPanelNode("Template", {{{"type", "engine.Button"}}}, {FriendPanelText("Label")}, false,
                                    JsonValue::array({120, 60}));
  engine::PackedBundle b;
  b.name = "ui/optionscanvas";
  b.assets = {engine::PackedAsset::Template(
      "OptionsCanvas", PanelTemplate("OptionsCanvas", {{"isFullScreenUI", false}}, FriendPanelList({menu, templ})))};
  return b;
}

}  // namespace yarv::testing
