// Scripts on the real bridge drive the HUD's widgets: the state icon's properties, the giant bar
// and its panel, the teammate panel and the description panel; the C++ side sees the effect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "hud/FightGiantHpStateUI.h"
#include "hud/FightGiantInfosPanel.h"
#include "hud/FightMonsterDesc.h"
#include "hud/FightTeamInfoPanel.h"
#include "tests/hud/HudFixture.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::FightGiantHpStateUI;
using YarvGame::UI::FightGiantInfosPanel;
using YarvGame::UI::FightHeroDesc;
using YarvGame::UI::FightTeamInfoPanel;

// Runs short Lua chunks against real HUD components through the exposed bindings, then checks the
// outcome from both sides: the text the chunk returns and the fields of the C++ widgets
// afterwards. SetUp exposes the bindings to the environment before a test loads a chunk, and Run
// hands the C++ objects over as the chunk's arguments. A test builds a node tree, assigns the
// widget's references by hand, runs the script and compares. Bar does that wiring for a giant bar,
// since two of them are needed in one test.
class HudScriptTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    YarvXLuaGenConfig::Expose(env);
  }
  // Runs `body` with the arguments as `a`, `b`, ...; answers its text result.
  template <class... A>
  std::string Run(const std::string& body, const A&... args) {
    // The prefix names the first three varargs, so a fourth argument would have no name, and an
    // argument that is not passed reads as nil. The body must return text, which is why a chunk
    // run just for its effect ends in `return ""`.
    return env.Load("local a, b, c = ...\n" + body, "hud").Invoke<std::string>(args...);
  }
  FightGiantHpStateUI* Bar(engine::Transform* parent) {
    engine::SceneObject* root = Node("Bar", parent);
    engine::Transform* t = root->GetTransform();
    auto* b = root->AddComponent<FightGiantHpStateUI>();
    b->hpDecLayer = ImageNode("HpDec", t);
    b->hpIncLayer = ImageNode("HpInc", t);
    b->hp = ImageNode("Hp", t);
    b->power = ImageNode("Power", t);
    // Ten references of one type each get a node of their own; the shared name "fx" does not
    // matter because the bar holds the nodes by reference.
    for (auto* ref : {&b->DOTEffect, &b->hurtEffect, &b->deadFlag, &b->attacker, &b->baonueffect, &b->powerMaxEffect,
                      &b->mDeadTouXiangPoSui, &b->xuanyuneffect, &b->chaofengeffect, &b->powerParent})
      *ref = Node("fx", t, false);
    b->stateGrid = Node("States", t)->GetTransform();
    b->stateTemplete = StateIcon("StateTemplate", b->stateGrid.get(), false);
    b->newStateTemplete = StateIcon("NewStateTemplate", t, false);
    return b;
  }
  engine::lua::Env env;
};

TEST_F(HudScriptTest, StateIconIdAndFadeAreProperties) {
  YarvGame::UI::FightStateUI* icon = StateIcon("Icon", nullptr, true);
  // The cross-fade needs a rounds-left text as well as a stack count, so both are filled before
  // the script switches fading on.
  icon->roundLeft->SetText("3");
  icon->SetRepeatCount(2);
  // Traced: the fade is off at first and starts when EnableFade is set; StateID takes 9 and reads
  // back 9; Attach(7) replaces it with 7. EnableFade stays true to the end, because the switch is
  // separate from the running fade in bInFade.
  EXPECT_EQ(Run(R"(
    local before = a.bInFade
    a.EnableFade = true
    local fading = a.bInFade
    a.StateID = 9
    local set = a.StateID
    a:Attach(7)
    return table.concat({tostring(before), tostring(fading), set, a.StateID, tostring(a.EnableFade)}, " ")
  )",
                icon),
            "false true 9 7 true");
  EXPECT_EQ(icon->StateID(), 7);
  EXPECT_TRUE(icon->EnableFade());
  EXPECT_FALSE(icon->bInFade) << "the script's Attach cleared the stack count, which ends the cross-fade";
}

TEST_F(HudScriptTest, GiantBarUnitsAndPanelRegistrationFromAScript) {
  engine::SceneObject* root = Node("Giants", nullptr);
  FightGiantHpStateUI* tmpl = Bar(root->GetTransform());
  auto* panel = root->AddComponent<FightGiantInfosPanel>();
  panel->m_GiantHpStateTemplate = tmpl;
  Step();
  FightGiantHpStateUI* bar = Bar(nullptr);
  // Index 3, card 1001, with life and maximum life both 600.
  auto view = std::make_shared<ActorDataOfUI>(Unit(3, 1001, 600, 600));
  // The result reads in order: one unit, its index 3, found by that index, DOTEffect visible to
  // the script, registered false and then true. The write to isRegEvent raises inside pcall, so
  // `writable` is false, and the panel still has no enemies.
  EXPECT_EQ(Run(R"(
    a:Attach_A(c)
    local units = #a.units
    local before = b.isRegEvent
    b:RegsiterEventListener()
    local writable = pcall(function() b.isRegEvent = false end)
    return table.concat({units, a.units[1]:Index(), tostring(a:IsHaveUnit(3)), tostring(a.DOTEffect ~= nil),
                         tostring(before), tostring(b.isRegEvent), tostring(writable), #b.enemyInfos}, " ")
  )",
                bar, panel, view),
            "1 3 true true false true false 0");
  ASSERT_EQ(bar->units.size(), 1u);
  EXPECT_EQ(bar->units[0], view) << "the script attached the very record";
  EXPECT_TRUE(panel->isRegEvent);
  // Undoes the registration the script made, so the panel is not left listening when the test
  // ends.
  panel->UnRegsiterEventListener();
}

TEST_F(HudScriptTest, TeammatePanelOpensAttachesAndMarksAPlayerFromAScript) {
  engine::SceneObject* root = Node("Team", nullptr);
  engine::Transform* rows = Node("Rows", root->GetTransform())->GetTransform();
  engine::Transform* row = Node("Row", rows)->GetTransform();
  Node("Exit", row, false);
  Node("TypeTex", row);
  TextNode("Name", Node("NameBg", row)->GetTransform());
  Node("TeamGrid", row);
  engine::Transform* avatar = Node("Avatar", Node("Avatars", root->GetTransform())->GetTransform())->GetTransform();
  engine::Transform* bg = Node("AvatarBg", avatar)->GetTransform();
  ImageNode("Icon", bg);
  TextNode("Lv", Node("LvBg", bg)->GetTransform());
  // The panel is added and given its row, avatar and grid while the root is inactive, so the
  // references are in place when the root is switched on.
  root->SetActive(false);
  auto* p = root->AddComponent<FightTeamInfoPanel>();
  p->mInfoGridTemplate = row;
  p->mAvatarGridItemTemplate = avatar;
  p->mAvatarGrid = avatar->Parent();
  root->SetActive(true);

  // The script opens the panel, fills position 1 with player u-2, and then passes state 1 with a
  // player record built in Lua. The constructor takes the position first and the uuid second, as
  // the returned "u-2 1" shows.
  EXPECT_EQ(Run(R"(
    a:OpenWindow({"True"})
    a:Attach(1, "u-2", "Mal", 9, 1, {})
    local player = yarv.YarvGame.UI.FightTeamInfoPanel.PlayerData.New(1, "u-2")
    a:RefreshPlayerInfo(1, player)
    a:RefreshPlayerInfo(1, nil)  -- nobody: nothing
    a:OnClickToggle(true)
    return tostring(a.IsNeedShow) .. " " .. player.uuid .. " " .. player.posIndex
  )",
                p),
            "true u-2 1");
  // The key is the position given to Attach; at() throws if the script's call added no row there.
  const auto& info = p->mItemInfos.at(1);
  EXPECT_TRUE(info.infoItem->Object()->ActiveSelf());
  EXPECT_TRUE(info.exitTrans->Object()->ActiveSelf()) << "state 1 marks the player as gone";
  EXPECT_FALSE(info.teamGrid->Object()->ActiveSelf());
  EXPECT_TRUE(rows->Object()->ActiveSelf()) << "expanded";
  // The bus form of the same refresh, called by the script: state 2 restores the row.
  Run(R"(a:OnRefreshPlayerInfo({"u-2", "2"}) return "")", p);
  // The exit mark and the team grid swap: state 1 showed the first and hid the second, state 2
  // reverses both.
  EXPECT_FALSE(info.exitTrans->Object()->ActiveSelf());
  EXPECT_TRUE(info.teamGrid->Object()->ActiveSelf());
}

TEST_F(HudScriptTest, DescriptionPanelAttachesThroughTheHeroPanelsBase) {
  engine::SceneObject* root = Node("Desc", nullptr);
  auto* d = root->AddComponent<FightHeroDesc>();
  d->monsterName = TextNode("Name", root->GetTransform());
  d->close = Node("Close", root->GetTransform())->GetTransform();
  d->imgLife = ImageNode("Life", root->GetTransform());
  auto view = std::make_shared<ActorDataOfUI>(Unit(0, 1001));
  // `close` was assigned and reaches the script as a value, while `lifeInfo` and `top` were left
  // unset and read as nil. Attach has to cope with those gaps.
  EXPECT_EQ(Run(R"(
    a:Attach(b)
    return tostring(a.close ~= nil) .. " " .. tostring(a.lifeInfo == nil) .. " " .. tostring(a.top == nil)
  )",
                d, view),
            "true true true");
  EXPECT_EQ(d->monsterName->text, "Ember Warden");
}

}  // namespace
}  // namespace yarv::testing
