// The sample data's mode panels on the sample bundles and scripts: the giant screen's three
// screen effects named by its template, the ladder panel's opponents and challenge, the tower
// panel's team and fight button, and the search map's stronghold and event-point buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "heroes/Card.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientLadderData.h"
#include "modes/ClientSurveyData.h"
#include "modes/LadderService.h"
#include "modes/Survey.h"
#include "net/messages/replies_b.pb.h"
#include "panels/modes/SuperGiantChallengeUI.h"
#include "tests/startup/SampleGameFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using YarvGame::UI::SuperGiantChallengeUI;

// Opens the sample mode panels through the window manager, plays the services' part towards them
// and checks what they show and what they ask for. SetUp registers a recorder for each request
// event, so a simulated click can be judged by the entry it leaves in `heard`. The tests feed
// answers through the client data singletons, a service object or a bare event, then read controls
// by their path under the panel. `heard` is not cleared within a test, so its counts run from
// SetUp on. TearDown unregisters the recorders before the base fixture is torn down.
class SampleModePanelsTest : public SampleGameTest {
 protected:
  void SetUp() override {
    SampleGameTest::SetUp();
    // A skip in the base SetUp does not end this function by itself. TearDown still runs after it
    // and then finds no recorders to remove.
    if (IsSkipped()) return;
    for (EEventKey key : {EEventKey::GetLadderChallengeList, EEventKey::LadderAttack, EEventKey::LadderChallengeStart,
                          EEventKey::GetELTeamSlotInfo, EEventKey::StartEndlessTowerFight,
                          EEventKey::StartAttackStronghold, EEventKey::StartAttackStronghoEventPoint}) {
      // One handler is made per key, with the key captured by value, because the event's values do
      // not tell which key was raised.
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) {
        std::vector<std::string> texts;
        for (const auto& value : v) texts.push_back(ToText(value));
        heard.emplace_back(key, texts);
      });
      EventCenter::Instance()->Register(key, h);
      // The handler is kept because UnRegister needs it again. It captures this fixture, so it
      // must not stay registered after the test.
      mRecorders.emplace_back(key, h);
    }
  }
  void TearDown() override {
    if (EventCenter::Inited())
      for (auto& [key, h] : mRecorders) EventCenter::Instance()->UnRegister(key, h);
    SampleGameTest::TearDown();
  }
  // Opening is asynchronous: frames are stepped until the window is open, at most 20 of them. Null
  // means it did not open in that time, so callers assert the result before they use it.
  UIBase* Open(const std::string& name) {
    auto* ui = YarvGame::UIManager::Instance();
    ui->GetAsync(name, nullptr);
    for (int i = 0; i < 20 && !ui->IsWinOpen(name); ++i) Step();
    return ui->IsWinOpen(name) ? ui->GetExistsUI(name) : nullptr;
  }
  // Gives one inner list per time the key was raised, in order, holding that event's values as
  // text. An event sent without values gives an empty inner list, which still counts.
  std::vector<std::vector<std::string>> Heard(EEventKey key) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& [k, values] : heard)
      if (k == key) out.push_back(values);
    return out;
  }
  static void Send(EEventKey key) { EventCenter::Instance()->SendNotify(key, Values{}); }
  static engine::Transform* At(UIBase* panel, const std::string& path) { return panel->GetTransform()->Find(path); }
  static std::string TextAt(UIBase* panel, const std::string& path) {
    engine::Transform* t = At(panel, path);
    auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<none>");
  }
  // A control under a hidden parent counts as not shown, and so does a path that does not exist.
  static bool Shown(UIBase* panel, const std::string& path) {
    engine::Transform* t = At(panel, path);
    return t && t->Object()->ActiveInHierarchy();
  }

  std::vector<std::pair<EEventKey, std::vector<std::string>>> heard;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> mRecorders;
};

TEST_F(SampleModePanelsTest, TheGiantScreenShowsTheThreeEffectsItsTemplateNamesAboveItself) {
  auto* screen = dynamic_cast<SuperGiantChallengeUI*>(Open("SuperGiantChallengeUI"));
  ASSERT_TRUE(screen);
  const auto names = screen->mScreenEffects;
  // Names and parents are paired by index below, so their counts have to match first.
  ASSERT_EQ(names.size(), SuperGiantChallengeUI::kScreenEffectParents.size());
  // Captures `screen` by reference, so after the panel is opened again the same check looks at the
  // new pointer.
  const auto loaded = [&] {
    for (size_t i = 0; i < names.size(); ++i) {
      engine::Transform* parent = At(screen, std::string(SuperGiantChallengeUI::kScreenEffectParents[i]));
      engine::Transform* effect = parent ? parent->Find(names[i]) : nullptr;
      if (!effect || !effect->Object()->ActiveInHierarchy()) return false;
    }
    return true;
  };
  for (int i = 0; i < 30 && !loaded(); ++i) Step();
  ASSERT_TRUE(loaded()) << "the three effects load asynchronously and show";
  // Each effect must sort one above the panel's own canvas: with the canvas at 10, for example,
  // the renderer has to be at 11.
  const int32_t order = screen->Object()->GetComponent<engine::Canvas>()->sortingOrder;
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    engine::Transform* parent = At(screen, std::string(SuperGiantChallengeUI::kScreenEffectParents[i]));
    // Exactly one child means that the effect was loaded once and that nothing else was put under
    // its parent.
    EXPECT_EQ(parent->ChildCount(), 1u);
    auto* renderer = parent->Find(names[i])->Object()->GetComponent<engine::ParticleSystemRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->sortingOrder, order + 1);
  }

  // Opened again: the effects it holds are replayed, none loaded twice.
  YarvGame::UIManager::Instance()->Close("SuperGiantChallengeUI");
  Step();
  screen = dynamic_cast<SuperGiantChallengeUI*>(Open("SuperGiantChallengeUI"));
  ASSERT_TRUE(screen);
  for (int i = 0; i < 30 && !loaded(); ++i) Step();
  EXPECT_TRUE(loaded());
  for (std::string_view path : SuperGiantChallengeUI::kScreenEffectParents)
    EXPECT_EQ(At(screen, std::string(path))->ChildCount(), 1u) << path;
  EXPECT_FALSE(ErrorContains("UIEffect")) << "every named effect is in the sample data";
}

TEST_F(SampleModePanelsTest, TheLadderPanelStartsAChallengeOnlyOnceItsOwnAttackIsAccepted) {
  UIBase* arena = Open("ArenaUI");
  ASSERT_TRUE(arena);
  EXPECT_EQ(Heard(EEventKey::GetLadderChallengeList).size(), 1u);
  EXPECT_FALSE(Shown(arena, "Root/Opponents/1")) << "no rows before the list";

  // The service's reply, stored sorted by rank.
  YarvGame::LadderService service;
  // The members are added with rank 12 before rank 3, so seeing 3 in the first row proves the
  // sorting and not just the order of arrival.
  auto members = std::make_shared<std::vector<pb::LadderMemInfo>>();
  members->emplace_back().set_rank(12);
  members->back().set_name("Sentinel");
  members->back().set_is_robot(1);
  members->emplace_back().set_rank(3);
  members->back().set_name("Rival");
  service.GetLadderChallengeList(members);
  EXPECT_EQ(TextAt(arena, "Root/Opponents/1/Rank"), "3");
  EXPECT_EQ(TextAt(arena, "Root/Opponents/1/Name"), "Rival");
  EXPECT_FALSE(Shown(arena, "Root/Opponents/1/Robot"));
  EXPECT_EQ(TextAt(arena, "Root/Opponents/2/Rank"), "12");
  EXPECT_TRUE(Shown(arena, "Root/Opponents/2/Robot"));
  EXPECT_FALSE(Shown(arena, "Root/Opponents/3"));

  auto* ladder = ClientLadderData::Instance();
  // Plays the server's answer to an attack on rank 12: result 0 accepts it, and the 7 used below
  // stands for a refusal.
  const auto attack = [&](int32_t result) {
    auto data = std::make_shared<Ladder::LadderAttackData>();
    data->Result = result;
    data->Rank = 12;
    service.LadderAttack(result, data);
  };
  // An attack answer that no tap asked for starts nothing.
  ladder->LadderFightType = EnumCenter::LadderFightType::Sweep;
  attack(0);
  EXPECT_TRUE(Heard(EEventKey::LadderChallengeStart).empty());

  UIComponents::SimulationClick(At(arena, "Root/Opponents/2/Challenge"));
  ASSERT_EQ(Heard(EEventKey::LadderAttack).size(), 1u);
  // The second row holds rank 12, and that rank, not the row number 2, is what the request
  // carries.
  EXPECT_EQ(Heard(EEventKey::LadderAttack)[0], std::vector<std::string>{"12"});
  attack(7);  // refused
  EXPECT_TRUE(Heard(EEventKey::LadderChallengeStart).empty());
  EXPECT_EQ(ladder->LadderFightType, EnumCenter::LadderFightType::Sweep);

  UIComponents::SimulationClick(At(arena, "Root/Opponents/2/Challenge"));
  attack(0);
  EXPECT_EQ(Heard(EEventKey::LadderChallengeStart).size(), 1u);
  EXPECT_EQ(ladder->LadderFightType, EnumCenter::LadderFightType::Challenge);
  // A second accepted answer without a new tap must add nothing, so the total stays at 1.
  attack(0);
  EXPECT_EQ(Heard(EEventKey::LadderChallengeStart).size(), 1u) << "one start per tap";
}

TEST_F(SampleModePanelsTest, TheTowerPanelShowsItsTeamOnceAskedAndItsButtonStartsTheFight) {
  UIBase* tower = Open("EndlessTowerUI");
  ASSERT_TRUE(tower);
  // Opening the panel is enough to ask for the team, once.
  EXPECT_EQ(Heard(EEventKey::GetELTeamSlotInfo).size(), 1u);
  EXPECT_EQ(TextAt(tower, "Root/Team"), "") << "empty until the team comes";
  // The cache hands out the held heroes of the team: here none is held.
  auto cards = std::make_shared<ClientDungeonData::CardList>();
  cards->push_back(std::make_shared<Card>());
  cards->push_back(std::make_shared<Card>());
  // The cards go into the cache before the event is sent. The event carries no values, so the
  // panel has only the cache to read the team from.
  ClientDungeonData::Instance()->SetELTeamCards(cards);
  Send(EEventKey::OnELTeamSlotInfoGot);
  EXPECT_EQ(TextAt(tower, "Root/Team"), "0");
  UIComponents::SimulationClick(At(tower, "Root/Fight"));
  EXPECT_EQ(Heard(EEventKey::StartEndlessTowerFight).size(), 1u);
}

TEST_F(SampleModePanelsTest, TheSearchMapAttacksStrongholdsAndFightsOnlyOpenEventPoints) {
  pb::GSS2CGetSearchInfo reply;
  for (int32_t id : {5, 6}) {
    auto* point = reply.add_event_points();
    point->set_id(id);
    // Point 5 gets state 0 and is open; point 6 gets state 1 and is closed.
    point->set_state(id == 5 ? 0 : 1);
  }
  auto* survey = ClientSurveyData::Instance();
  // The search info is set before the panel opens, because no event follows that would tell the
  // map to draw its points again.
  survey->SearchInfoData = std::make_shared<Survey::GetSearchInfo>(reply);
  // Cleared so that the Fight value checked at the end can only come from the tap on the open
  // point.
  survey->FinishEventPointType = static_cast<Survey::FinishEventType>(0);
  UIBase* map = Open("SurveyUI");
  ASSERT_TRUE(map);
  EXPECT_TRUE(Shown(map, "Map/EventPoints/5"));
  EXPECT_FALSE(Shown(map, "Map/EventPoints/6")) << "a closed point is not shown";

  UIComponents::SimulationClick(At(map, "Map/Strongholds/4"));
  EXPECT_EQ(Heard(EEventKey::StartAttackStronghold), (std::vector<std::vector<std::string>>{{"4"}}));
  // The click goes straight to the hidden control, so this checks that a closed point starts no
  // fight even when its handler is reached, and that the finish type stays as it was.
  UIComponents::SimulationClick(At(map, "Map/EventPoints/6"));
  EXPECT_TRUE(Heard(EEventKey::StartAttackStronghoEventPoint).empty());
  EXPECT_EQ(survey->FinishEventPointType, static_cast<Survey::FinishEventType>(0));
  UIComponents::SimulationClick(At(map, "Map/EventPoints/5"));
  EXPECT_EQ(Heard(EEventKey::StartAttackStronghoEventPoint), (std::vector<std::vector<std::string>>{{"5", "1501"}}));
  EXPECT_EQ(survey->FinishEventPointType, Survey::FinishEventType::Fight);
  // The singleton is shared with other tests, so the reply made here is dropped again.
  survey->SearchInfoData = nullptr;
}

}  // namespace
}  // namespace yarv::testing
