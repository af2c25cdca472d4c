/*
 * Builds the coin-catching game from JSON templates, clicks its real buttons and steps frames of a
 * quarter second to check the state, the score, the coins and the scrolling background. The game
 * object owns the flow: a start click resets the bird and the score, a running game spawns coins,
 * and a coin the bird touches raises the score through the running game. Coins are drawn from a
 * seeded generator, so a test can replay the same sequence. Later tests cover two games alive at
 * once, templates with missing references, and background tiles that move behind the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/MiniGame.h"
#include "engine/EventSystem.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/Physics2D.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv {
namespace {

using YarvDownLoader::MiniGame::MiniGame;
using YarvDownLoader::MiniGame::MiniGameBG;
using YarvDownLoader::MiniGame::MiniGameBird;
using YarvDownLoader::MiniGame::MiniGameGold;

// Borders at y -300 / 300 and x -400 / 400; the bird below the coins' band, out of their way.
constexpr const char* kGameTemplate = R"({"name": "MiniGame",
  "components": [{"type": "engine.Canvas"},
    {"type": "YarvDownLoader.MiniGame.MiniGame", "fields": {"m_bird": "Bird", "m_gold": "Gold",
      "m_side": ["Side/Lower", "Side/Left", "Side/Upper", "Side/Right"], "m_gameOver": "GameOver",
      "m_gameStart": "GameStart", "m_goldNum": "CoinNum", "m_jump": "Jump"}}],
  "children": [
    {"name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
    {"name": "Side", "children": [{"name": "Lower", "position": [0, -300, 0]}, {"name": "Left", "position": [-400, 0, 0]},
                                  {"name": "Upper", "position": [0, 300, 0]}, {"name": "Right", "position": [400, 0, 0]}]},
    {"name": "Bird", "position": [-200, -290, 0], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
      {"type": "BoxCollider2D", "fields": {"size": [20, 20]}}, {"type": "YarvDownLoader.MiniGame.MiniGameBird"}]},
    {"name": "Gold", "active": false, "position": [0, 0, 7], "components": [
      {"type": "BoxCollider2D", "fields": {"size": [30, 30], "isTrigger": true}},
      {"type": "YarvDownLoader.MiniGame.MiniGameGold"}]},
    {"name": "GameStart", "children": [{"name": "BG", "components": [{"type": "engine.RectTransform"},
      {"type": "engine.Image"}, {"type": "engine.Button"}]}]},
    {"name": "GameOver", "children": [{"name": "BG", "components": [{"type": "engine.RectTransform"},
      {"type": "engine.Image"}, {"type": "engine.Button"}]}]},
    {"name": "CoinNum", "components": [{"type": "engine.Text", "fields": {"text": "CoinNum:0"}}]},
    {"name": "Jump", "components": [{"type": "engine.RectTransform"}, {"type": "engine.Image"}, {"type": "engine.Button"}]}
  ]})";

// Each test instantiates its own game. m_root is the object made last, and Child and Click search
// under it, so a test that makes two games must keep the first root itself.
class MiniGameTest : public testing::AssetsTest {
 protected:
  // Instantiates the fixture and runs its first frame (the bird takes its start position).
  MiniGame* Make(const char* json = kGameTemplate) {
    std::string error;
    auto t = engine::ObjectTemplate::FromJson("MiniGame", json, error);
    EXPECT_TRUE(t) << error;
    if (!t) return nullptr;
    m_root = engine::Instantiate(*t);
    auto* game = m_root->GetComponent<MiniGame>();
    // Set before the first frame, so the game draws its coin heights from the seeded generator.
    if (game) game->SetRandom(&m_random);
    Step(1, kDt);
    return game;
  }
  // The path must name an existing child, since the result of Find is used unchecked.
  engine::SceneObject* Child(const std::string& path) { return m_root->GetTransform()->Find(path)->Object(); }
  // True when something took the click; a button with no listeners left still counts.
  bool Click(const std::string& path) { return engine::EventSystem::Click(Child(path)) != nullptr; }
  // The inactive template coin is not among the results, so the list is empty until the first
  // spawn.
  std::vector<MiniGameGold*> Coins() { return E().FindObjectsOfType<MiniGameGold>(); }

  static constexpr float kDt = 0.25f;  // four frames a second
  // A second generator with the same seed yields the same values, which is how a test predicts the
  // heights.
  engine::Random m_random{7};
  engine::SceneObject* m_root = nullptr;
};

TEST_F(MiniGameTest, CoinsSpawnEverySecondAtSeededHeightsAndFlyToTheLeftBorder) {
  MiniGame* game = Make();
  ASSERT_TRUE(game);
  ASSERT_TRUE(Click("GameStart/BG"));
  engine::Random expected{7};
  // These references turn false once their coin is destroyed, so they can be tested after the coin
  // is gone.
  std::vector<engine::Ref<MiniGameGold>> coins;
  for (int second = 1; second <= 2; ++second) {
    // Three frames make 0.75 s, too early for a coin; the fourth completes the second.
    Step(3, kDt);
    EXPECT_EQ(Coins().size(), coins.size()) << "no coin before a full second, second " << second;
    Step(1, kDt);
    auto now = Coins();
    ASSERT_EQ(now.size(), coins.size() + 1) << "second " << second;
    // The newest coin is expected at the end of the list.
    MiniGameGold* coin = now.back();
    coins.emplace_back(coin);
    // The borders at -300 and 300 are each drawn in by 50, so heights run from -250 to 250; a
    // random value of 0.5 would give 0. One value is drawn per coin, in spawn order.
    const float y = -250 + 500 * expected.Value();
    EXPECT_NE(coin->Object(), Child("Gold")) << "a copy, the template stays hidden";
    EXPECT_EQ(coin->GetTransform()->Parent(), m_root->GetTransform());
    EXPECT_FLOAT_EQ(coin->GetTransform()->Position().y, y);
    EXPECT_FLOAT_EQ(coin->GetTransform()->Position().z, 7) << "keeps its own z";
    // The target is 50 beyond the left border at -400. It shares the coin's height, so the flight
    // is level.
    EXPECT_EQ(coin->m_end, (engine::Vec3{-450, y, 7}));
  }
  EXPECT_FALSE(Child("Gold")->ActiveSelf());

  // 300 x the physics step (0.02 s) a frame, whatever the frame's length.
  const float x = coins[0]->GetTransform()->Position().x;
  Step(1, kDt);
  // 300 * 0.02 = 6 units, although the frame lasts 0.25 s.
  EXPECT_FLOAT_EQ(coins[0]->GetTransform()->Position().x, x - 6);
  // 850 units from the right border to its target: gone once it arrives.
  Step(120, kDt);
  // 850 / 6 needs 142 frames. The first coin has had about 125 by now, or 750 units, and is still
  // flying; 30 more take it past the end.
  ASSERT_TRUE(coins[0]);
  Step(30, kDt);
  EXPECT_FALSE(coins[0]) << "destroyed on arrival";
  // A coin that arrives uncaught adds nothing to the score.
  EXPECT_EQ(game->m_num, 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(MiniGameTest, TheBirdEnteringACoinCountsItAndDestroysTheCoin) {
  MiniGame* game = Make();
  ASSERT_TRUE(game);
  // A box of another name over a coin counts nothing.
  engine::SceneObject* rock = E().CreateObject("Rock");
  rock->AddComponent<engine::BoxCollider2D>()->size = {20, 20};
  // Far above the coins' band, so the box touches nothing until it is moved on purpose.
  rock->GetTransform()->SetPosition({0, 1000, 0});
  ASSERT_TRUE(Click("GameStart/BG"));
  Step(4, kDt);
  ASSERT_EQ(Coins().size(), 1u);
  engine::Ref<MiniGameGold> coin(Coins()[0]);
  // The boxes are 20 and 30 wide, so they overlap while their centres are less than 25 apart; the
  // 6 units the coin moves in a frame cannot part them.
  rock->GetTransform()->SetPosition(coin->GetTransform()->Position());
  Step(1, kDt);
  EXPECT_TRUE(coin);
  EXPECT_EQ(game->m_num, 0);

  MiniGameBird* bird = game->m_bird.get();
  ASSERT_TRUE(bird);
  bird->Freeze();
  // The same placement as the rock's. What differs is that this object is the bird, so now the
  // coin must count and vanish.
  bird->GetTransform()->SetPosition(coin->GetTransform()->Position());
  Step(1, kDt);
  EXPECT_FALSE(coin) << "caught";
  EXPECT_EQ(game->m_num, 1);
  EXPECT_EQ(Child("CoinNum")->GetComponent<engine::Text>()->text, "CoinNum:1");
  EXPECT_EQ(game->m_gameState, MiniGame::EGameState::Start) << "the bird's own trigger does nothing";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(MiniGameTest, StartJumpAndGameOverMoveTheStateAndThePanels) {
  MiniGame* game = Make();
  ASSERT_TRUE(game);
  // The newest game registers itself as the shared instance.
  EXPECT_EQ(MiniGame::m_instance.get(), game);
  MiniGameBird* bird = game->m_bird.get();
  ASSERT_TRUE(bird && bird->m_rigidbody2D);
  engine::Rigidbody2D* body = bird->m_rigidbody2D.get();
  const engine::Vec3 start{-200, -290, 0};
  EXPECT_TRUE(Child("GameStart")->ActiveSelf());
  EXPECT_FALSE(Child("GameOver")->ActiveSelf());
  EXPECT_EQ(game->m_gameState, MiniGame::EGameState::None);

  ASSERT_TRUE(Click("Jump"));
  EXPECT_EQ(body->velocity, (engine::Vec2{0, 0})) << "no jump before the start";

  // Score, velocity and position are spoiled on purpose, so the checks after the click prove that
  // starting resets them.
  game->m_num = 5;
  body->velocity = {3, 4};
  bird->GetTransform()->SetLocalPosition({0, 0, 0});
  ASSERT_TRUE(Click("GameStart/BG"));
  EXPECT_EQ(game->m_gameState, MiniGame::EGameState::Start);
  EXPECT_FALSE(Child("GameStart")->ActiveSelf());
  EXPECT_FALSE(Child("GameOver")->ActiveSelf());
  EXPECT_EQ(game->m_num, 0);
  EXPECT_EQ(bird->GetTransform()->LocalPosition(), start);
  EXPECT_EQ(body->velocity, (engine::Vec2{0, 0}));
  // The template gives the bird a gravity scale of 0, so it hangs still until the start sets this
  // value.
  EXPECT_FLOAT_EQ(body->gravityScale, 0.2f);

  ASSERT_TRUE(Click("Jump"));
  // A jump sets an upward velocity of 1 on a bird that was at rest.
  EXPECT_EQ(body->velocity, (engine::Vec2{0, 1}));
  Step(2, kDt);
  EXPECT_LT(body->velocity.y, 1) << "falls under the gravity scale";

  // Called directly, so the test does not depend on the bird reaching a border.
  game->GameOver();
  EXPECT_EQ(game->m_gameState, MiniGame::EGameState::GameOver);
  EXPECT_TRUE(Child("GameOver")->ActiveSelf());
  // With the velocity cleared, a jump that wrongly went through would show as (0, 1).
  body->velocity = {};
  bird->Freeze();
  const size_t coins = Coins().size();
  ASSERT_TRUE(Click("Jump"));
  EXPECT_EQ(body->velocity, (engine::Vec2{0, 0})) << "no jump after the game is over";
  // Two seconds, time enough for two coins in a running game.
  Step(8, kDt);
  EXPECT_EQ(Coins().size(), coins) << "no coins after the game is over";

  // This click swaps the panels and leaves the state alone.
  ASSERT_TRUE(Click("GameOver/BG"));
  EXPECT_TRUE(Child("GameStart")->ActiveSelf());
  EXPECT_FALSE(Child("GameOver")->ActiveSelf());
  EXPECT_EQ(game->m_gameState, MiniGame::EGameState::GameOver) << "only the start button starts again";
  ASSERT_TRUE(Click("GameStart/BG"));
  EXPECT_EQ(game->m_gameState, MiniGame::EGameState::Start);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(MiniGameTest, DestroyingTheGameUnbindsTheJumpButtonAndClearsOnlyItsOwnInstance) {
  MiniGame* older = Make();
  // Make overwrites m_root, so the older root is kept to look up its button later.
  engine::SceneObject* olderRoot = m_root;
  MiniGame* newer = Make();
  ASSERT_TRUE(older && newer);
  EXPECT_EQ(MiniGame::m_instance.get(), newer);

  // Destroys the component alone: its object and children stay, which lets the test inspect the
  // button the game had bound. The step after it lets the destruction take effect.
  E().Destroy(older);
  Step(1, kDt);
  EXPECT_EQ(MiniGame::m_instance.get(), newer) << "another game's destruction leaves the instance";
  EXPECT_EQ(olderRoot->GetTransform()->Find("Jump")->Object()->GetComponent<engine::Button>()->onClick.ListenerCount(), 0u);

  // The newer game catches a coin, then goes; its coin no longer counts for anyone.
  ASSERT_TRUE(Click("GameStart/BG"));
  Step(4, kDt);
  ASSERT_EQ(Coins().size(), 1u);
  engine::Ref<MiniGameGold> coin(Coins()[0]);
  // Taken while the game is alive, to count its listeners once the component is gone.
  engine::Button* jump = Child("Jump")->GetComponent<engine::Button>();
  E().Destroy(newer);
  Step(1, kDt);
  EXPECT_TRUE(MiniGame::m_instance.IsNull());
  EXPECT_EQ(jump->onClick.ListenerCount(), 0u);
  // The bird and the coin outlive their game, so they can still meet with no instance to report
  // to.
  Child("Bird")->GetTransform()->SetPosition(coin->GetTransform()->Position());
  // Starting the game hid this panel; it is shown again so that its button can be clicked.
  Child("GameStart")->SetActive(true);
  EXPECT_TRUE(Click("GameStart/BG")) << "a start button that outlives its game does nothing";
  Step(1, kDt);
  EXPECT_TRUE(coin) << "no running game: the coin is not caught";
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(MiniGameTest, MissingReferencesAreLoggedAndLeftOut) {
  // The bird names a child that does not exist, the coin and the jump button are left out, and
  // m_side has one entry, so index 1 is the first border reported.
  MiniGame* game = Make(R"({"name": "MiniGame", "components": [{"type": "engine.Canvas"},
      {"type": "YarvDownLoader.MiniGame.MiniGame", "fields": {"m_bird": "Nobody", "m_side": ["Lower"]}}],
    "children": [{"name": "Lower"}]})");
  ASSERT_TRUE(game);
  for (const char* part : {"m_bird names no child object: \"Nobody\"", "m_gold names no child object: \"\"",
                           "m_side[1] names no child object", "m_jump names no child object"})
    EXPECT_TRUE(ErrorContains(part)) << part;
  // Called directly, because this template has no buttons to click. None of the calls may throw on
  // the references left out.
  game->ClickStart();
  game->ClickJump();
  game->AddGoldNum();
  // Two seconds of a running game reach the spawn time twice with no coin template to copy.
  Step(8, kDt);
  // State and score work without the bird and without the text object.
  EXPECT_EQ(game->m_gameState, MiniGame::EGameState::Start);
  EXPECT_EQ(game->m_num, 1);
  EXPECT_TRUE(Exceptions().empty());
}

// End at x -100; three 100-wide tiles laid out from x 0 on the first frame.
class MiniGameBGTest : public MiniGameTest {
 protected:
  // Runs no frame, unlike Make: the tiles are laid out on the first one, so a test can set m_speed
  // before it.
  MiniGameBG* MakeBG() {
    std::string error;
    auto t = engine::ObjectTemplate::FromJson("BG", R"({"name": "BG", "components": [
        {"type": "YarvDownLoader.MiniGame.MiniGameBG", "fields": {"m_end": "End", "m_list": ["T0", "T1", "T2"]}}],
      "children": [{"name": "End", "position": [-100, 0, 0]},
        {"name": "T0", "components": [{"type": "engine.RectTransform", "fields": {"sizeDelta": [100, 50]}}]},
        {"name": "T1", "components": [{"type": "engine.RectTransform"}]},
        {"name": "T2", "components": [{"type": "engine.RectTransform"}]}]})", error);
    EXPECT_TRUE(t) << error;
    m_root = engine::Instantiate(*t);
    return m_root->GetComponent<MiniGameBG>();
  }
  // Names in list order. The list keeps the rearmost tile last, but the others need not be sorted
  // by position.
  std::vector<std::string> Order(const MiniGameBG& bg) {
    std::vector<std::string> names;
    for (const auto& t : bg.m_list) names.push_back(t->Object()->Name());
    return names;
  }
  float X(const char* tile) { return Child(tile)->GetTransform()->Position().x; }
};

TEST_F(MiniGameBGTest, TilesScrollAndAtMostOneIsRecycledAFrame) {
  struct Case {
    float speed;
    float x0, x1, x2;
    std::vector<std::string> order;
  };
  // The tiles start at 0, 100 and 200, and the end is at -100. In the first case they move to
  // -100, 0 and 100; T0 goes 100 behind T2, to 200, and trades list places with it. In the second
  // they move to -200, -100 and 0, and T0 goes to 100.
  const Case cases[] = {
      // 100 units a frame: T0 reaches the end and goes behind T2.
      {400, 200, 0, 100, {"T2", "T1", "T0"}},
      // 200 units: T0 and T1 both reach the end; only T0, the first, goes back.
      {800, 100, -100, 0, {"T2", "T1", "T0"}},
  };
  for (const Case& c : cases) {
    MiniGameBG* bg = MakeBG();
    ASSERT_TRUE(bg);
    // Must precede the step, whose frame both lays out the tiles and moves them.
    bg->m_speed = c.speed;
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(bg->m_width, 100);
    EXPECT_FLOAT_EQ(X("T0"), c.x0) << c.speed;
    EXPECT_FLOAT_EQ(X("T1"), c.x1) << c.speed;
    EXPECT_FLOAT_EQ(X("T2"), c.x2) << c.speed;
    EXPECT_EQ(Order(*bg), c.order) << c.speed;
    // Removed at once, so the next case starts with a single background.
    E().DestroyImmediate(m_root);
  }
  // Endless: at 100 units a frame the tiles stay 100 apart, each going back in turn.
  MiniGameBG* bg = MakeBG();
  Step(1, 0.25f);
  Step(1, 0.25f);
  // The first frame leaves T2, T1, T0 at 100, 0, 200. The second moves them to 0, -100, 100; T1
  // has reached the end, goes to 200 behind T0 and trades places with it.
  EXPECT_EQ(Order(*bg), (std::vector<std::string>{"T2", "T0", "T1"}));
  EXPECT_FLOAT_EQ(X("T0"), 100);
  EXPECT_FLOAT_EQ(X("T1"), 200);
  EXPECT_FLOAT_EQ(X("T2"), 0);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv
