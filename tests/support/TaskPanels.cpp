/*
 * Builds the reward preview and the task panel as JSON trees, each packed as a bundle with one
 * template. Nodes carry just the components they are given, so wherever a test depends on layout
 * the sizes and anchors are spelled out with Rect. Both windows share the same reward cell. Trees
 * are put together from the innermost node outwards because each parent copies its children.
 */
#include "tests/support/TaskPanels.h"

#include <string>
#include <vector>

#include "tests/support/UIPanels.h"

namespace yarv::testing {

namespace {

using engine::JsonValue;

// Lists are built element by element: a one-element brace list of a JSON value may read as the
// value itself rather than as an array, depending on the compiler.
JsonValue List(const std::vector<JsonValue>& items) {
  JsonValue out = JsonValue::array();
  for (const auto& i : items) out.push_back(i);
  return out;
}
// No RectTransform is added here: a node that needs a size or anchors must list a Rect among its
// components.
JsonValue Node(const std::string& name, const std::vector<JsonValue>& components = {},
               const std::vector<JsonValue>& children = {}) {
  JsonValue node = JsonValue::object();
  node["name"] = name;
  node["components"] = List(components);
  node["children"] = List(children);
  return node;
}
JsonValue Component(const std::string& type) {
  JsonValue c = JsonValue::object();
  c["type"] = type;
  return c;
}
JsonValue Text(const std::string& name) { return Node(name, {Component("engine.Text")}); }
JsonValue Image(const std::string& name, const std::vector<JsonValue>& children = {}) {
  return Node(name, {Component("engine.Image")}, children);
}
JsonValue Pair(float x, float y) { return List({JsonValue(x), JsonValue(y)}); }
// Without anchors given, both sit at (0.5, 0.5), the middle of the parent, so the size stands by
// itself rather than being relative to the parent's.
JsonValue Rect(JsonValue size, JsonValue anchorMin = Pair(0.5f, 0.5f), JsonValue anchorMax = Pair(0.5f, 0.5f)) {
  JsonValue c = Component("engine.RectTransform");
  c["fields"] = JsonValue::object();
  c["fields"]["sizeDelta"] = std::move(size);
  c["fields"]["anchorMin"] = std::move(anchorMin);
  c["fields"]["anchorMax"] = std::move(anchorMax);
  return c;
}
// Used by both windows; a child added or renamed here changes the preview and the task cell alike.
JsonValue RewardCell() {
  return Node("Item", {}, {Text("Count"), Image("Icon"), Image("Quality"), Node("Effect"), Node("Debris")});
}

}  // namespace

engine::PackedBundle DungeonGetRewardUIBundle() {
  JsonValue panel = Node("Panel", {},
                         {Node("NeedTrans", {}, {Node("StarIcon"), Text("NeedNum")}), Image("ReceivedBut", {Text("Text")}),
                          Node("MyReward", {}, {RewardCell()})});
  // The backdrop is a sibling of "Panel", not part of it, so its path is plain "bg".
  JsonValue children = List({Image("bg"), panel});
  engine::PackedBundle b;
  b.name = "ui/dungeongetrewardui";
  b.assets = {engine::PackedAsset::Template(
      "DungeonGetRewardUI", PanelTemplate("DungeonGetRewardUI", {{"isFullScreenUI", false}, {"needAlwaysInMemery", true}},
                                               children, "DungeonGetRewardUI"))};
  return b;
}

engine::PackedBundle TaskUIBundle() {
  // The cell is 100 high and the viewport below 250, so two and a half cells fit: enough entries
  // make the list scroll.
  JsonValue cell = Node("Item", {Rect(Pair(400, 100))},
                        {Node("bg", {}, {Image("icon")}), Text("title"), Text("desc"), Node("MyReward", {}, {RewardCell()}),
                         Image("receiveGoBtn", {Text("Text")}), Image("receiveCompleteBtn", {Text("Text")}), Text("InfoTex"),
                         Text("LevelLimit"), Node("over"), Node("FinishPro", {}, {Text("Num")})});
  // The cell template sits next to "Content", not in it, so the content starts without entries and
  // with height 0.
  JsonValue viewport = Node("Viewport", {Rect(Pair(400, 250))}, {cell, Node("Content", {Rect(Pair(400, 0))})});
  // Two nested nodes share the name "ScrollRect"; only the inner one has a size, and the
  // viewport's path needs both steps.
  JsonValue list = Node("ScrollRect", {}, {Node("ScrollRect", {Rect(Pair(400, 250))}, {viewport})});
  // The marker is 10 wide against the 1000 of the bar and grid, which keeps positions along the
  // bar easy to tell apart.
  JsonValue marker =
      Node("Item", {Rect(Pair(10, 10))}, {Text("Text"), Node("Icon", {Component("engine.Image"), Component("NewImageBank")}), Node("effect")});
  // Both anchors have x 0 while y runs from 0 to 1: no width of its own at the left edge, over the
  // full height of the sliding area.
  JsonValue handle = Node("Handle", {Rect(Pair(0, 0), Pair(0, 0), Pair(0, 1))});
  JsonValue bar = Component("engine.Scrollbar");
  bar["fields"] = JsonValue::object();
  bar["fields"]["size"] = 0;
  bar["fields"]["handleRect"] = JsonValue::object();
  // The handle is referenced by its path below the window root, starting at "Panel". Renaming or
  // moving a node on that path, "ExpBar" for example, means changing this string as well.
  bar["fields"]["handleRect"]["object"] = "Panel/TaskBar/Reward/ExpBar/Scrollbar/SlidingArea/Handle";
  bar["fields"]["handleRect"]["component"] = "engine.RectTransform";
  // The sliding area is anchored from (0, 0) to (1, 1) with no extra size, so it follows the 1000
  // by 20 of the scrollbar.
  JsonValue scrollbar =
      Node("Scrollbar", {Rect(Pair(1000, 20)), bar}, {Node("SlidingArea", {Rect(Pair(0, 0), Pair(0, 0), Pair(1, 1))}, {handle})});
  JsonValue expBar = Node("ExpBar", {Rect(Pair(1000, 20))}, {Image("Bar"), scrollbar});
  // The marker template stands beside the empty "Grid", and the grid is as wide as the bar, so a
  // position in one equals the same position in the other.
  JsonValue reward = Node("Reward", {Rect(Pair(1000, 20))}, {marker, Node("Grid", {Rect(Pair(1000, 20))}), expBar});
  JsonValue taskBar = Node("TaskBar", {Rect(Pair(1000, 100))}, {Text("ProTex"), reward});
  JsonValue panel = Node("Panel", {Rect(Pair(1000, 600))}, {list, Node("nothing"), taskBar, Image("GetAllBut")});
  engine::PackedBundle b;
  b.name = "ui/taskui";
  // The settings object is empty: this window sets neither "isFullScreenUI" nor
  // "needAlwaysInMemery", unlike the preview.
  b.assets = {engine::PackedAsset::Template("TaskUI", PanelTemplate("TaskUI", JsonValue::object(), List({panel}), "TaskUI"))};
  return b;
}

}  // namespace yarv::testing
