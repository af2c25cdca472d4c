/*
 * Builds the message and reward panels as JSON trees and packs each tree as a bundle holding one
 * template. The local helpers make the child nodes, PanelTemplate wraps them in a window root with
 * its settings, and Single names the bundle. Bundle names are lower case while template names keep
 * their own case, so both are passed separately.
 */
#include "tests/support/MessagePanels.h"

#include <string>
#include <vector>

#include "engine/Json.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {

namespace {
using engine::JsonValue;

// Children as a vector: a one-element brace list into a JsonValue parameter is the element
// itself under some compilers and a one-element array under others.
JsonValue Node(const std::string& name, std::vector<JsonValue> children = {}) {
  JsonValue n = {{"name", name}, {"components", {{{"type", "engine.RectTransform"}}}}};
  // A leaf gets no "children" key at all, not an empty array.
  if (!children.empty()) n["children"] = std::move(children);
  return n;
}
JsonValue TextNode(const std::string& name) {
  return {{"name", name},
          {"components", {{{"type", "engine.RectTransform"}, {"fields", {{"sizeDelta", {200, 30}}}}},
                          {{"type", "engine.Text"}, {"fields", {{"fontSize", 16}}}}}}};
}
// The bundle gets no dependencies here, so a template must not rely on another bundle being named
// by it.
engine::PackedBundle Single(const std::string& bundle, const std::string& name, const JsonValue& t) {
  engine::PackedBundle b;
  b.name = bundle;
  b.assets = {engine::PackedAsset::Template(name, t)};
  return b;
}
}  // namespace

std::vector<engine::PackedBundle> MessagePanelBundles() {
  // Settings shared by all three panels; a change here reaches each of them.
  const JsonValue kept = {{"uiLayer", 3}, {"isFullScreenUI", false}, {"needAlwaysInMemery", true}};
  JsonValue box = {
      Node("Panel", {Node("CardBg", {Node("bg", {Node("Title", {TextNode("Text")})})}), TextNode("ContentText"),
                     Node("BuyInfo", {TextNode("Desc1"), TextNode("Desc2"), TextNode("Desc3"),
                                      Node("Icon1", {Node("image")}), Node("Icon2", {Node("image")})}),
                     Node("Btn", {Node("Confirm"), Node("Yes"), Node("No")})}),
      Node("bg"), Node("bg2"), Node("FlashScreen")};
  // The bubble is the only child, so the array is made explicitly; four entries make the plain
  // brace list above unambiguous.
  JsonValue tips = JsonValue::array({Node("BG", {TextNode("Text")})});
  return {Single("ui/msgbox", "MSGBox", PanelTemplate("MSGBox", kept, box)),
          Single("ui/tips", "Tips", PanelTemplate("Tips", kept, tips)),
          Single("ui/maskui", "maskUI", PanelTemplate("maskUI", kept))};
}

std::vector<engine::PackedBundle> RewardPanelBundles() {
  JsonValue list = Node("list", {Node("Viewport", {Node("Content")})});
  // "bg" occurs twice, beside "logicNode" and inside it, so the two differ only by path: "bg" and
  // "logicNode/bg".
  JsonValue reward = {Node("bg"),
                      Node("logicNode", {Node("bg", {Node("Effect"), Node("title", {TextNode("Text")}),
                                                     TextNode("tipText"), TextNode("PreviewText")}),
                                         Node("itemNode", {list})})};
  // Unlike the message panels, this one does not set "needAlwaysInMemery". The cell travels as a
  // second bundle.
  return {Single("ui/rewardui", "RewardUI", PanelTemplate("RewardUI", {{"uiLayer", 3}, {"isFullScreenUI", false}}, reward)),
          CommonRewardItemBundle()};
}

}  // namespace yarv::testing
