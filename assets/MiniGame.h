#pragma once
// The tap-to-fly mini-game of the update window: a bird kept up by the jump button, coins that
// fly in from the right border every m_refreshGoldTime seconds, a coin counter and a scrolling
// background. The components sit in the window template.
//
// Object references set in the template are child paths ("/" separated) relative to the
// component's own object, given as strings in the template's fields under the reference's
// name ("m_bird": "Bird", "m_side": ["Lower", "Left", "Upper", "Right"]). They are resolved
// once, when the component is first enabled (so every component of the template tree is
// there); a path that is empty or names no object, or an object without the component
// needed, logs one error naming the field and the path, and that piece is left out.
//
// Positions (borders, coins, tiles, targets) are world positions.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Physics2D.h"
#include "engine/Widgets.h"
#include "frame/GameModule.h"

namespace yarv::YarvDownLoader::MiniGame {

class MiniGameBird;

class MiniGame : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvDownLoader.MiniGame.MiniGame";
  enum class EGameState : int32_t { None = 0, Start = 1, GameOver = 2 };
  // Indexes of m_side.
  static constexpr size_t kLower = 0, kLeft = 1, kUpper = 2, kRight = 3;
  // Distance kept from the borders by the coins' heights and beyond the left border by their
  // targets.
  static constexpr float kBorderMargin = 50;

  // The running mini-game: the last one set up and not destroyed since.
  static engine::Ref<MiniGame> m_instance;

  // Serialized: child paths.
  std::string m_birdPath, m_goldPath, m_gameOverPath, m_gameStartPath, m_goldNumPath, m_jumpPath;
  std::vector<std::string> m_sidePaths;
  // Serialized settings.
  float m_jumpHigh = 1.0f;
  float m_refreshGoldTime = 1.0f;
  float m_gravityScale = 0.2f;

  // Resolved references.
  engine::Ref<MiniGameBird> m_bird;
  engine::Ref<engine::SceneObject> m_gold;  // the coin template (kept hidden)
  std::array<engine::Ref<engine::Transform>, 4> m_side;
  engine::Ref<engine::SceneObject> m_gameOver, m_gameStart;
  engine::Ref<engine::Button> m_gameOverBtn, m_gameStartBtn;  // their "BG" children
  engine::Ref<engine::Text> m_goldNum;
  engine::Ref<engine::Button> m_jump;

  int32_t m_num = 0;
  float m_timer = 0;
  EGameState m_gameState = EGameState::None;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("m_bird", &MiniGame::m_birdPath),
                           engine::JsonField("m_gold", &MiniGame::m_goldPath),
                           engine::JsonField("m_side", &MiniGame::m_sidePaths),
                           engine::JsonField("m_gameOver", &MiniGame::m_gameOverPath),
                           engine::JsonField("m_gameStart", &MiniGame::m_gameStartPath),
                           engine::JsonField("m_goldNum", &MiniGame::m_goldNumPath),
                           engine::JsonField("m_jump", &MiniGame::m_jumpPath),
                           engine::JsonField("m_jumpHigh", &MiniGame::m_jumpHigh),
                           engine::JsonField("m_refreshGoldTime", &MiniGame::m_refreshGoldTime),
                           engine::JsonField("m_gravityScale", &MiniGame::m_gravityScale));
  }

  void ClickStart();
  void ClickJump();
  void ClickGameOver();
  void GameOver();
  void AddGoldNum();
  // The generator of the coin heights: the engine's shared one unless set (null: shared again).
  void SetRandom(engine::Random* random);

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void SetUp();
  void SpawnGold();

  bool m_setUp = false;
  engine::Random* m_random = nullptr;
};

class MiniGameBird : public GameMonoBehaviour, public engine::TriggerListener2D {
 public:
  static constexpr std::string_view kTypeName = "YarvDownLoader.MiniGame.MiniGameBird";

  engine::Ref<engine::Rigidbody2D> m_rigidbody2D;  // the body on its object
  engine::Vec3 m_startPos;                          // local position when it starts

  void Jump(float jumpHigh);
  void ResetPos();
  void Freeze();
  void UnFreeze(float gravityScale);
  // Does nothing: a game ends only through MiniGame::GameOver.
  void OnTriggerEnter2D(engine::BoxCollider2D* other) override;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  void SetUp();
  bool m_setUp = false;
};

// Tiles that scroll toward m_end and are put back behind the last one on arrival.
class MiniGameBG : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvDownLoader.MiniGame.MiniGameBG";

  // Serialized: child paths and the speed (units a second).
  std::string m_endPath;
  std::vector<std::string> m_listPaths;
  float m_speed = 400;

  engine::Ref<engine::Transform> m_end;
  std::vector<engine::Ref<engine::Transform>> m_list;
  float m_width = 0;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("m_end", &MiniGameBG::m_endPath),
                           engine::JsonField("m_list", &MiniGameBG::m_listPaths),
                           engine::JsonField("m_speed", &MiniGameBG::m_speed));
  }

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void SetUp();
  bool m_setUp = false;
};

// A coin: flies toward m_end (set when spawned; all zero: stands still) and counts for the
// running mini-game when its bird enters the coin's trigger. Copied with its object, since
// the coins are copies of a template object.
class MiniGameGold : public engine::Cloneable<MiniGameGold, GameMonoBehaviour>, public engine::TriggerListener2D {
 public:
  static constexpr std::string_view kTypeName = "YarvDownLoader.MiniGame.MiniGameGold";
  // Units a second; the coin moves by this times the physics step length each frame.
  static constexpr float kStepSpeed = 300;

  engine::Vec3 m_end;
  float m_speed = 300;  // serialized; the movement uses kStepSpeed

  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("m_speed", &MiniGameGold::m_speed)); }

  void OnTriggerEnter2D(engine::BoxCollider2D* other) override;

 protected:
  void OnUpdate() override;
};

}  // namespace yarv::YarvDownLoader::MiniGame
