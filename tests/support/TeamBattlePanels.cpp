/*
 * Builds the team-battle room window as one JSON tree and packs it as a bundle. Hero items and
 * chosen items are made by their own functions, a seat combines them with the player's head and
 * state images, and the window holds three such seats next to the buff group and buttons. The
 * parts repeat under numbered names, so a child is identified by its full path, such as
 * "Player2/HeroItem4/lv/item".
 */
#include "tests/support/TeamBattlePanels.h"

#include <string>
#include <vector>

#include "tests/support/UIPanels.h"

namespace yarv::testing {

namespace {

using engine::JsonValue;

// Building the array by appending keeps a list with one item an array; no items give an empty one.
JsonValue TeamPanelList(const std::vector<JsonValue>& items) {
  JsonValue out = JsonValue::array();
  for (const auto& i : items) out.push_back(i);
  return out;
}
JsonValue TeamPanelComponent(const std::string& type) {
  JsonValue c = JsonValue::object();
  c["type"] = type;
  return c;
}
JsonValue TeamPanelNode(const std::string& name, const std::vector<JsonValue>& components = {},
                        const std::vector<JsonValue>& children = {}) {
  JsonValue node = JsonValue::object();
  node["name"] = name;
  // The RectTransform comes first and is present on each node, even on plain containers that pass
  // no components.
  std::vector<JsonValue> all{TeamPanelComponent("engine.RectTransform")};
  all.insert(all.end(), components.begin(), components.end());
  node["components"] = TeamPanelList(all);
  node["children"] = TeamPanelList(children);
  return node;
}
JsonValue TeamPanelText(const std::string& name) { return TeamPanelNode(name, {TeamPanelComponent("engine.Text")}); }
// The image component is on the parent, with any children below it, so a button can carry its
// label or red dot.
JsonValue TeamPanelImage(const std::string& name, const std::vector<JsonValue>& children = {}) {
  return TeamPanelNode(name, {TeamPanelComponent("engine.Image")}, children);
}

// The same child set is made for each hero slot, and only the outer name differs. "image" and
// "image (1)" are two separate children; the space and brackets belong to the second name.
JsonValue TeamPanelHeroItem(const std::string& name) {
  return TeamPanelNode(name, {},
                       {TeamPanelImage("qualityDi"), TeamPanelImage("hero"), TeamPanelImage("ssr"),
                        TeamPanelImage("quality0"), TeamPanelImage("subType"),
                        TeamPanelNode("lv", {}, {TeamPanelImage("item")}),
                        TeamPanelNode("power", {}, {TeamPanelImage("item"), TeamPanelImage("pwImg")}),
                        TeamPanelImage("tag"), TeamPanelImage("none"), TeamPanelImage("image"),
                        TeamPanelImage("image (1)")});
}

// The inner "HeroItem" has no number and fewer children than a seat's numbered hero items: no
// "ssr", "power" or "tag", but an "out" image. Code written for one kind cannot assume the
// children of the other.
JsonValue TeamPanelChooseItem(const std::string& name) {
  JsonValue hero = TeamPanelNode("HeroItem", {},
                                 {TeamPanelImage("qualityDi"), TeamPanelImage("hero"), TeamPanelImage("quality0"),
                                  TeamPanelImage("subType"), TeamPanelNode("lv", {}, {TeamPanelImage("item")}),
                                  TeamPanelImage("out")});
  return TeamPanelNode(name, {},
                       {hero, TeamPanelImage("Default"), TeamPanelImage("Default1"),
                        TeamPanelNode("title", {}, {TeamPanelText("Text"), TeamPanelText("SubText")})});
}

// The seat number goes only into the outer name. Inside, the names are the same for each seat, so
// "head1" is also the head of seats 2 and 3.
JsonValue TeamPanelSeat(int seat) {
  JsonValue head = TeamPanelNode(
      "head1", {},
      {TeamPanelNode("headinfo", {},
                     {TeamPanelNode("lv", {}, {TeamPanelText("Text")}), TeamPanelNode("mask", {}, {TeamPanelImage("image")}),
                      TeamPanelText("name")}),
       TeamPanelImage("noone"), TeamPanelImage("Ready")});
  // "WaitBG" is nested in "BG", while "ReadyBG" is its sibling; hiding "BG" therefore hides the
  // first but not the second.
  std::vector<JsonValue> children{TeamPanelImage("BG", {TeamPanelImage("WaitBG")}), TeamPanelImage("ReadyBG"),
                                  TeamPanelImage("CapMark"), head, TeamPanelImage("kickout"), TeamPanelImage("xian")};
  // Names count from 1: "HeroItem1" to "HeroItem6", then "ChooseItem1" and "ChooseItem2". The
  // numbered items follow the fixed children, so their index in the list is not their number.
  for (int i = 1; i <= 6; ++i) children.push_back(TeamPanelHeroItem("HeroItem" + std::to_string(i)));
  for (int i = 1; i <= 2; ++i) children.push_back(TeamPanelChooseItem("ChooseItem" + std::to_string(i)));
  return TeamPanelNode("Player" + std::to_string(seat), {}, children);
}

}  // namespace

engine::PackedBundle TeamBattleMainUIBundle() {
  std::vector<JsonValue> buffs;
  for (int i = 1; i <= 3; ++i)
    buffs.push_back(TeamPanelNode("Buff" + std::to_string(i), {},
                                  {TeamPanelImage("Open"), TeamPanelImage("bg")}));
  // The tip box is a fourth child of "Buff", so the group's child count is one more than its
  // number of toggles.
  buffs.push_back(TeamPanelNode(
      "BuffTips", {},
      {TeamPanelNode("Item", {}, {TeamPanelImage("Icon"), TeamPanelText("Name"), TeamPanelText("Desc")}),
       TeamPanelImage("BG")}));
  // Seats are numbered from 1 like the buffs. They come first here, so "Player1" has index 0 among
  // the children.
  std::vector<JsonValue> children{TeamPanelSeat(1), TeamPanelSeat(2), TeamPanelSeat(3),
                                  TeamPanelNode("Buff", {}, buffs),
                                  TeamPanelImage("Btnbattle", {TeamPanelText("Text")}),
                                  TeamPanelImage("ChatBtn", {TeamPanelImage("RedDot")}), TeamPanelImage("DetailsBtn"),
                                  TeamPanelNode("AttackNum", {},
                                                {TeamPanelNode("bg", {}, {TeamPanelText("Num")}), TeamPanelImage("AddBut")})};
  engine::PackedBundle b;
  b.name = "ui/teambattlemainui";
  // The last argument is the dotted name "YarvGame.UI.TeamBattleMainUI", whereas the template and
  // window name stay the bare "TeamBattleMainUI".
  b.assets = {engine::PackedAsset::Template(
      "TeamBattleMainUI", PanelTemplate("TeamBattleMainUI", {{"needAlwaysInMemery", true}}, TeamPanelList(children),
                                        "YarvGame.UI.TeamBattleMainUI"))};
  return b;
}

}  // namespace yarv::testing
