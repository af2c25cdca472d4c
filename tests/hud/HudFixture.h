/*
 * Lets HUD views run in a test without template assets: SetUp registers small script tables,
 * starts the host and creates a fight core, and the builders then make units, states and wired
 * cards in code. A test usually creates a unit, mirrors its states, builds a card and attaches the
 * unit; after that it changes the unit, sends an event and runs frames with Step() before it reads
 * the card's nodes. The unit index ties these parts together, as states, events and cards are
 * matched by it. Recorders must be registered before the event they are to see.
 */
#pragma once
// The HUD tests' fixture: the cards and states tables, a fight engine whose units the views
// read, the client-side state mirror, and builders for cards in code (the nodes a template
// would give them).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "fight/FightCore.h"
#include "fight/FightStateManager.h"
#include "ui/FightUI.h"
#include "fight/FightUnit.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "hud/ActorDataOfUI.h"
#include "hud/FightHeroGrid.h"
#include "hud/FightStateUI.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {

// A new fixture object is made for each test, so `core` and the state counter start over every
// time.
class HudTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "guidedatacache = {}");
    // 1001 is the default id of Unit(), and its RageSkill 501 has a row in the skills table below;
    // 1002 has -1 there and so names no skill.
    AddScript("luasettings_cards",
              "return { [1001] = { ID = 1001, Name = 'Ember Warden', Type = 2, Star = 3, RageSkill = 501,"
              " Qualifications = 2, CardIcon = '' },"
              " [1002] = { ID = 1002, Name = 'Tide Caller', Type = 1, Star = 1, RageSkill = -1 },"
              " [3003] = { ID = 3003, Name = 'Tall', Stature = 3 }, [3005] = { ID = 3005, Name = 'Odd', Stature = 5 } }");
    AddScript("luasettings_states",
              "return { [7] = { ID = 7, Type = 2, Icon = '' }, [9] = { ID = 9, Type = 1, Icon = '' },"
              " [11] = { ID = 11, Type = 3, Icon = '' }, [901001] = { ID = 901001, Type = 8 },"
              " [901003] = { ID = 901003, Type = 8 } }");
    AddScript("luasettings_skills",
              "return { [501] = { ID = 501, Icon = '', WarningEffect = 1 }, [502] = { ID = 502, Icon = '' } }");
    AddScript("luasettings_description",
              "return { [482] = { ID = 482, Desc = 'Help!' }, [483] = { ID = 483, Desc = 'Surrounded!' },"
              " [484] = { ID = 484, Desc = 'Over here!' } }");
    // A fatal failure in SetUp makes the framework skip the test body, so no case runs without a
    // host.
    ASSERT_TRUE(Host());
    // Called only for its effect of creating the instance before any view needs it.
    CoroutineTool::Instance();
    core = std::make_shared<FightCore>(1);
    // The dictionary is keyed by the core's unique id, so the core has to exist first.
    FightStateManager::Instance()->CreateStateDict(core->FightUniqueID());
    // A static value that tests change, so it is set afresh here; swipe casts need Stage or
    // LockTarget.
    FightUI::currentState = static_cast<int32_t>(FightUI::EState::Stage);
    // Drops what the set-up itself logged, so a test sees only its own messages.
    ClearLog();
  }

  std::shared_ptr<FightUnit> Unit(int32_t index, int32_t id = 1001, int32_t life = 100, int32_t maxLife = 100) {
    auto u = std::make_shared<FightUnit>();
    // The id is in place before the unit is bound to the core. Index, life and limits are written
    // after that call, so they hold whatever it does. Power is left for the test to set, and with
    // maxPower 100 it reads as a percentage.
    u->ID = id;
    u->ImplementNonSerializedAttribute(core);
    u->index = index;
    u->PosIndex = index;
    u->life = life;
    u->maxLife = maxLife;
    u->maxPower = 100;
    return u;
  }
  // A client-side state of the unit, mirrored.
  FightStatePtr State(int32_t unit, int32_t stateId, bool shown = true, int32_t counter = 2,
                      const std::string& script = "") {
    auto s = std::make_shared<FightState>();
    s->isStateClient = true;
    // Counts up from 1, which keeps two states with the same StateID apart and lets a test remove
    // one of them by the id of the returned state.
    s->StateUniqueID = ++m_unique;
    s->FightUnitIndex = unit;
    s->StateID = stateId;
    s->IsDisplayOnUI = shown;
    s->ScriptName = script;
    s->ForceToSetLifeCounter(counter);
    FightStateManagerClient::Instance()->AddState(s);
    return s;
  }

  engine::SceneObject* Node(const std::string& name, engine::Transform* parent, bool active = true) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    obj->SetActive(active);
    return obj;
  }
  engine::Image* ImageNode(const std::string& name, engine::Transform* parent) {
    auto* image = Node(name, parent)->AddComponent<engine::Image>();
    // Filled is the type for which the fill amount matters, and the bar tests read exactly that.
    image->SetType(engine::Image::Type::Filled);
    return image;
  }
  engine::Text* TextNode(const std::string& name, engine::Transform* parent) {
    auto* text = Node(name, parent)->AddComponent<engine::Text>();
    text->Object()->AddComponent<engine::Shadow>();
    return text;
  }
  // A state icon with its image, stack count and rounds-left text.
  YarvGame::UI::FightStateUI* StateIcon(const std::string& name, engine::Transform* parent, bool active) {
    engine::SceneObject* obj = Node(name, parent, active);
    auto* icon = obj->AddComponent<YarvGame::UI::FightStateUI>();
    icon->icon = ImageNode("Icon", obj->GetTransform());
    icon->stateCount = TextNode("Count", obj->GetTransform());
    icon->roundLeft = TextNode("Round", obj->GetTransform());
    return icon;
  }
  // A card 100 x 100 at the origin with every node the tests look at.
  FightHeroGrid* Card() {
    engine::SceneObject* root = Node("Card", nullptr);
    engine::Transform* t = root->GetTransform();
    // The component is added first and its nodes are wired afterwards, with no frame in between,
    // so its frame code never meets a half-built card.
    auto* g = root->AddComponent<FightHeroGrid>();
    g->icon = ImageNode("Portrait", t);
    g->hpDecLayer = ImageNode("HpDec", t);
    g->hpIncLayer = ImageNode("HpInc", t);
    g->hp = ImageNode("Hp", t);
    g->power = ImageNode("Power", t);
    g->powerpool = ImageNode("Pool", t);
    // These nodes start inactive, so a test that finds one active knows that the card switched it
    // on.
    for (auto* ref : {&g->RestoreLifeEffect, &g->DOTEffect, &g->hurtEffect, &g->reActionEffect, &g->castSkillEffect,
                      &g->powerMaxEffect, &g->lowLifeEffect, &g->deadFlag, &g->locked, &g->reseiged,
                      &g->buffEffect, &g->debuffEffect, &g->chaofengEffect, &g->liuxueEffect})
      *ref = Node("fx", t, false);
    g->qualityShowText = Node("Quality", t);
    g->stateGrid = Node("States", t)->GetTransform();
    // This template is a child of the grid itself, beside its copies, which is why Icons() has to
    // skip it. The one for new states hangs on the card, outside the grid.
    g->stateTemplete = StateIcon("StateTemplate", g->stateGrid.get(), false);
    g->newStateTemplete = StateIcon("NewStateTemplate", t, false);
    return g;
  }
  // The shown state icons of a card's grid.
  std::vector<YarvGame::UI::FightStateUI*> Icons(FightHeroGrid* g) {
    std::vector<YarvGame::UI::FightStateUI*> out;
    for (size_t i = 0; i < g->stateGrid->ChildCount(); ++i) {
      engine::SceneObject* c = g->stateGrid->Child(i)->Object();
      // An icon can still be a child after it was marked as destroyed, so a rebuild would be
      // counted twice without the IsDestroyed() check.
      if (c != g->stateTemplete->Object() && c->ActiveSelf() && !c->IsDestroyed())
        if (auto* s = c->GetComponent<YarvGame::UI::FightStateUI>()) out.push_back(s);
    }
    return out;
  }
  // Records every send of `key` (the arrays' first entries as ints).
  std::shared_ptr<std::vector<int32_t>> Watch(EEventKey key) {
    // The handler and the test share ownership of the vector, so it stays valid whichever lets go
    // first.
    auto seen = std::make_shared<std::vector<int32_t>>();
    EventCenter::Instance()->Register(key, EventCenter::EventHandler::Lambda([seen](Values v) {
      auto n = v.empty() ? std::nullopt : v[0].AsNumber();
      // An empty array or a first entry that is no number is stored as -999, so the send still
      // counts.
      seen->push_back(n ? static_cast<int32_t>(*n) : -999);
    }));
    return seen;
  }
  // Records the UI sounds played.
  std::shared_ptr<std::vector<int32_t>> WatchSounds() {
    auto seen = std::make_shared<std::vector<int32_t>>();
    // Takes the place of the sound call scripts use, so the id is noted here and nothing is
    // played.
    hotfix::Bind("UIComponents.PlayClickSound", [seen](Values v) {
      auto n = v.empty() ? std::nullopt : v[0].AsNumber();
      seen->push_back(n ? static_cast<int32_t>(*n) : -1);
      return Value();
    });
    return seen;
  }
  static void Damage(int32_t unit, int32_t shown, bool overTime = false) {
    // Only announces the damage and leaves the unit's life alone, so callers set `life` first.
    // Negative numbers are losses and positive ones heals; the second entry, critical, is always
    // false here, and the unit index comes last.
    EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Damage,
                                        {Value(shown), Value(false), Value(false), Value(overTime), Value(unit)});
  }
  // The time that passes is frames times dt: Step(16, 0.1f) is 1.6 s in sixteen updates, not one
  // long one.
  void Step(int frames = 1, float dt = 0.1f) { E().StepFrames(frames, dt); }

  std::shared_ptr<FightCore> core;

 private:
  int32_t m_unique = 0;
};

}  // namespace yarv::testing
