#include "tests/support/TaskPanels.h"

#include <string>

#include "tests/support/UIPanels.h"

namespace yarv::testing {

namespace {

using engine::JsonValue;

JsonValue Node(const std::string& name, JsonValue components = JsonValue::array(), JsonValue children = JsonValue::array()) {
  return {{"name", name}, {"components", components}, {"children", children}};
}
JsonValue Text(const std::string& name) { return Node(name, {{{"type", "engine.Text"}}}); }
JsonValue Image(const std::string& name, JsonValue children = JsonValue::array()) {
  return Node(name, {{{"type", "engine.Image"}}}, std::move(children));
}
JsonValue Rect(JsonValue size, JsonValue anchorMin = {0.5, 0.5}, JsonValue anchorMax = {0.5, 0.5}) {
  return {{"type", "engine.RectTransform"},
          {"fields", {{"sizeDelta", std::move(size)}, {"anchorMin", std::move(anchorMin)}, {"anchorMax", std::move(anchorMax)}}}};
}
JsonValue RewardCell() {
  return Node("Item", JsonValue::array(), {Text("Count"), Image("Icon"), Image("Quality"), Node("Effect"), Node("Debris")});
}

}  // namespace

engine::PackedBundle DungeonGetRewardUIBundle() {
  JsonValue panel = Node("Panel", JsonValue::array(),
                         {Node("NeedTrans", JsonValue::array(), {Node("StarIcon"), Text("NeedNum")}),
                          Image("ReceivedBut", {Text("Text")}), Node("MyReward", JsonValue::array(), {RewardCell()})});
  JsonValue children = {Image("bg"), panel};
  engine::PackedBundle b;
  b.name = "ui/dungeongetrewardui";
  b.assets = {engine::PackedAsset::Template(
      "DungeonGetRewardUI", PanelTemplate("DungeonGetRewardUI", {{"isFullScreenUI", false}, {"needAlwaysInMemery", true}},
                                               children, "DungeonGetRewardUI"))};
  return b;
}

engine::PackedBundle TaskUIBundle() {
  JsonValue cell = Node("Item", {Rect({400, 100})},
                        {Node("bg", JsonValue::array(), {Image("icon")}), Text("title"), Text("desc"),
                         Node("MyReward", JsonValue::array(), {RewardCell()}), Image("receiveGoBtn", {Text("Text")}),
                         Image("receiveCompleteBtn", {Text("Text")}), Text("InfoTex"), Text("LevelLimit"), Node("over"),
                         Node("FinishPro", JsonValue::array(), {Text("Num")})});
  JsonValue viewport = Node("Viewport", {Rect({400, 250})}, {cell, Node("Content", {Rect({400, 0})})});
  JsonValue list = Node("ScrollRect", JsonValue::array(), {Node("ScrollRect", {Rect({400, 250})}, {viewport})});
  JsonValue marker = Node("Item", {Rect({10, 10})},
                          {Text("Text"), Node("Icon", {{{"type", "engine.Image"}}, {{"type", "NewImageBank"}}}), Node("effect")});
  JsonValue handle = Node("Handle", {Rect({0, 0}, {0, 0}, {0, 1})});
  JsonValue scrollbar =
      Node("Scrollbar",
           {Rect({1000, 20}),
            {{"type", "engine.Scrollbar"},
             {"fields",
              {{"size", 0}, {"handleRect", {{"object", "Panel/TaskBar/Reward/ExpBar/Scrollbar/SlidingArea/Handle"},
                                             {"component", "engine.RectTransform"}}}}}}},
           {Node("SlidingArea", {Rect({0, 0}, {0, 0}, {1, 1})}, {handle})});
  JsonValue expBar = Node("ExpBar", {Rect({1000, 20})}, {Image("Bar"), scrollbar});
  JsonValue reward = Node("Reward", {Rect({1000, 20})}, {marker, Node("Grid", {Rect({1000, 20})}), expBar});
  JsonValue taskBar = Node("TaskBar", {Rect({1000, 100})}, {Text("ProTex"), reward});
  JsonValue panel = Node("Panel", {Rect({1000, 600})}, {list, Node("nothing"), taskBar, Image("GetAllBut")});
  engine::PackedBundle b;
  b.name = "ui/taskui";
  b.assets = {engine::PackedAsset::Template("TaskUI", PanelTemplate("TaskUI", JsonValue::object(), JsonValue::array({panel}), "TaskUI"))};
  return b;
}

}  // namespace yarv::testing
