/*
 * Builds the shop selection and daily feats reward windows as JSON trees for the window manager.
 * Small helpers create components and nodes, each window function assembles its tree from the
 * leaves up, and Make packs the result. Values are copied into their parent, so a component or
 * node has to be complete before it is handed on.
 */
#include "tests/support/ShopFeatsPanels.h"

#include <cctype>
#include <string>
#include <vector>

#include "tests/support/UIPanels.h"

namespace yarv::testing {

namespace {

using engine::JsonValue;

// Appending one by one gives an array for a single item too, and an empty array for none.
JsonValue List(const std::vector<JsonValue>& items) {
  JsonValue out = JsonValue::array();
  for (const auto& i : items) out.push_back(i);
  return out;
}
JsonValue Component(const std::string& type) {
  JsonValue c = JsonValue::object();
  c["type"] = type;
  return c;
}
JsonValue Node(const std::string& name, const std::vector<JsonValue>& components = {},
               const std::vector<JsonValue>& children = {}) {
  JsonValue node = JsonValue::object();
  node["name"] = name;
  // Each node starts with a RectTransform, so callers list only the components that come on top of
  // it.
  std::vector<JsonValue> all{Component("engine.RectTransform")};
  all.insert(all.end(), components.begin(), components.end());
  node["components"] = List(all);
  node["children"] = List(children);
  return node;
}
JsonValue Text(const std::string& name) { return Node(name, {Component("engine.Text")}); }
JsonValue Image(const std::string& name, const std::vector<JsonValue>& children = {}) {
  return Node(name, {Component("engine.Image")}, children);
}
// Works on its own copy; the caller's node stays active.
JsonValue Hidden(JsonValue node) {
  node["active"] = false;
  return node;
}

// The bundle name is the lower-cased template name under "ui/": "ShopSelectUI" is packed in
// "ui/shopselectui", while the asset keeps its capitals.
engine::PackedBundle Make(const std::string& name, JsonValue panel) {
  engine::PackedBundle b;
  std::string lower;
  // The cast matters because std::tolower is undefined for negative values other than EOF, which a
  // plain char can hold.
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  b.name = "ui/" + lower;
  b.assets = {engine::PackedAsset::Template(name, std::move(panel))};
  return b;
}

}  // namespace

engine::PackedBundle ShopSelectUIBundle(int32_t entries) {
  std::vector<JsonValue> shops;
  // Numbering starts at 1, so 5 entries give "Shop1" to "Shop5"; zero or a negative count leaves
  // the grid empty.
  for (int32_t i = 1; i <= entries; ++i)
    shops.push_back(Node("Shop" + std::to_string(i), {},
                         {Node("Title", {}, {Text("Text")}), Node("open", {}, {Node("Mask", {}, {Image("But"), Image("MaxBut")})}),
                          Node("Mask", {}, {Text("Explain")})}));
  // The fields are set before the bar goes into its node, since the node holds a copy.
  JsonValue bar = Component("engine.Scrollbar");
  bar["fields"] = JsonValue::object();
  bar["fields"]["value"] = 0;
  JsonValue scroll = Node("ScrollRect", {}, {Node("Scrollbar", {bar}), Node("Mask", {}, {Node("Grid", {}, shops)})});
  JsonValue all = Node("AllPanel", {}, {Image("Left"), Image("Right"), scroll});
  return Make("ShopSelectUI", PanelTemplate("ShopSelectUI", {{"needAlwaysInMemery", true}}, List({all}), "ShopSelectUI"));
}

engine::PackedBundle FeatsDailyRewardUIBundle() {
  std::vector<JsonValue> tiers;
  // Numbered from 0 and all inactive, so no tier shows until something activates one.
  for (int i = 0; i < 5; ++i) tiers.push_back(Hidden(Node("e" + std::to_string(i))));
  JsonValue icon = Node("Icon", {}, {Image("di"), Text("Text"), Node("effect", {}, tiers)});
  // The reward cell is placed directly in the list content, not in a bundle of its own.
  JsonValue content = Node("Content", {}, {CommonRewardItemTemplate()});
  JsonValue reward = Node("Reward", {}, {Image("get"), Node("Scroll View", {}, {Node("Viewport", {}, {content})})});
  JsonValue logic = Node("logicNode", {}, {Image("x"), icon, Node("Des", {}, {Text("des")}), reward});
  return Make("FeatsDailyRewardUI", PanelTemplate("FeatsDailyRewardUI", {{"isFullScreenUI", false}, {"needAlwaysInMemery", true}},
                                                  List({Image("bg"), logic}), "FeatsDailyRewardUI"));
}

}  // namespace yarv::testing
