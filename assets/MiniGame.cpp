/*
 * Runs a small game in which a bird is kept up by jumps and collects coins that fly from right to
 * left. MiniGame finds its parts by child path, wires the buttons and moves between the start
 * panel, play and the game over panel. While the state is Start it clones a coin at intervals; the
 * coin flies on its own and reports a touch back through MiniGame::m_instance. MiniGameBG scrolls
 * its tiles in a loop regardless of the game state. SetUp runs once, on the first enable, and
 * parts it cannot find stay null, which later code checks for.
 */
#include "assets/MiniGame.h"

#include <cmath>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"

namespace yarv::YarvDownLoader::MiniGame {

YARV_REGISTER_TEMPLATE_COMPONENT(MiniGame);
YARV_REGISTER_TEMPLATE_COMPONENT(MiniGameBird);
YARV_REGISTER_TEMPLATE_COMPONENT(MiniGameBG);
YARV_REGISTER_TEMPLATE_COMPONENT(MiniGameGold);

engine::Ref<MiniGame> MiniGame::m_instance;

namespace {

const bool kMiniGameRegistered = [] {
  RegisterStaticReset([] { MiniGame::m_instance = nullptr; });
  return true;
}();

// The descendant of `from` at `path`, or null with one logged error naming the field.
engine::Transform* FindPath(const engine::Transform* from, std::string_view owner, std::string_view field,
                            const std::string& path) {
  // An empty path counts as a missing child and is not passed to Find.
  engine::Transform* found = path.empty() || !from ? nullptr : from->Find(path);
  if (!found)
    LogUtils::LogError(std::string(owner) + ": " + std::string(field) + " names no child object: \"" + path + "\"");
  return found;
}

// The component T on the object at `path`, or null with one logged error.
template <class T>
T* FindComponent(const engine::Transform* from, std::string_view owner, std::string_view field,
                 const std::string& path, std::string_view component) {
  engine::Transform* t = FindPath(from, owner, field, path);
  // FindPath has already logged this failure, so a missing child gives one error, not two.
  if (!t) return nullptr;
  T* c = t->Object()->GetComponent<T>();
  if (!c)
    LogUtils::LogError(std::string(owner) + ": " + std::string(field) + " \"" + path + "\" has no " +
                       std::string(component));
  return c;
}

// Moves `current` toward `target` by at most `maxDelta`, landing on the target exactly once
// within reach.
engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDelta) {
  const engine::Vec3 d = target - current;
  const float sq = engine::Vec3::Dot(d, d);
  // The zero test also keeps the division below from dividing by zero. With a reach of 3, x = 10
  // toward 0 has 100 > 9 and moves to 7, while x = 2 has 4 <= 9 and returns the target itself.
  // Callers compare the result with the target by ==, so the landing must be exact.
  if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
  return current + d * (maxDelta / std::sqrt(sq));
}

}  // namespace

// ---- MiniGame ----

void MiniGame::OnEnable() {
  YARV_HOTFIX_VOID("MiniGame.OnEnable", this);
  // Without this guard a second enable would add the button handlers again, and one click would
  // run them twice.
  if (m_setUp) return;
  m_setUp = true;
  SetUp();
}

void MiniGame::SetUp() {
  YARV_HOTFIX_VOID("MiniGame.SetUp", this);
  m_instance = this;
  const engine::Transform* self = GetTransform();
  m_bird = FindComponent<MiniGameBird>(self, "MiniGame", "m_bird", m_birdPath, "MiniGameBird");
  if (engine::Transform* t = FindPath(self, "MiniGame", "m_gold", m_goldPath)) {
    m_gold = t->Object();
    if (!t->Object()->GetComponent<MiniGameGold>())
      LogUtils::LogError("MiniGame: m_gold \"" + m_goldPath + "\" has no MiniGameGold");
  }
  for (size_t i = 0; i < m_side.size(); ++i) {
    // A side without a configured path gets an empty one, so it is logged and left null, and
    // SpawnGold then makes no coins.
    const std::string path = i < m_sidePaths.size() ? m_sidePaths[i] : std::string();
    m_side[i] = FindPath(self, "MiniGame", "m_side[" + std::to_string(i) + "]", path);
  }
  if (engine::Transform* t = FindPath(self, "MiniGame", "m_gameOver", m_gameOverPath)) {
    m_gameOver = t->Object();
    // The button is looked up on the child "BG" of the panel, not on the panel itself.
    m_gameOverBtn = FindComponent<engine::Button>(t, "MiniGame", "m_gameOver", "BG", "engine.Button");
  }
  if (engine::Transform* t = FindPath(self, "MiniGame", "m_gameStart", m_gameStartPath)) {
    m_gameStart = t->Object();
    m_gameStartBtn = FindComponent<engine::Button>(t, "MiniGame", "m_gameStart", "BG", "engine.Button");
  }
  m_goldNum = FindComponent<engine::Text>(self, "MiniGame", "m_goldNum", m_goldNumPath, "engine.Text");
  m_jump = FindComponent<engine::Button>(self, "MiniGame", "m_jump", m_jumpPath, "engine.Button");

  // The handlers hold a handle, so a button that outlives the game calls nothing.
  const engine::Ref<MiniGame> game(this);
  if (m_jump) m_jump->onClick.AddListener([game] {
    if (game) game->ClickJump();
  });
  if (m_gameOver) m_gameOver->SetActive(false);
  if (m_gameOverBtn) m_gameOverBtn->onClick.AddListener([game] {
    if (game) game->ClickGameOver();
  });
  if (m_gameStart) m_gameStart->SetActive(true);
  if (m_gameStartBtn) m_gameStartBtn->onClick.AddListener([game] {
    if (game) game->ClickStart();
  });
}

void MiniGame::OnDestroyed() {
  YARV_HOTFIX_VOID("MiniGame.OnDestroyed", this);
  if (m_jump) m_jump->onClick.RemoveAllListeners();
  // Cleared only while it still points here, so destroying an old game does not cut off a newer
  // one that has taken the handle.
  if (m_instance.Raw() == this) m_instance = nullptr;
}

void MiniGame::ClickStart() {
  YARV_HOTFIX_VOID("MiniGame.ClickStart", this);
  if (m_gameOver) m_gameOver->SetActive(false);
  if (m_gameStart) m_gameStart->SetActive(false);
  m_num = 0;
  if (m_bird) {
    // ResetPos sets the gravity to zero, so the gravity for play must be set after it; the other
    // way round the bird would hang still.
    m_bird->ResetPos();
    if (m_bird->m_rigidbody2D) m_bird->m_rigidbody2D->gravityScale = m_gravityScale;
  }
  m_gameState = EGameState::Start;
}

void MiniGame::ClickJump() {
  YARV_HOTFIX_VOID("MiniGame.ClickJump", this);
  // Clicks outside play are ignored, so the bird cannot be moved behind the start or game over
  // panel.
  if (m_gameState == EGameState::Start && m_bird) m_bird->Jump(m_jumpHigh);
}

void MiniGame::ClickGameOver() {
  YARV_HOTFIX_VOID("MiniGame.ClickGameOver", this);
  // This only swaps the panels. The state is left as it is, and play begins again with ClickStart.
  if (m_gameStart) m_gameStart->SetActive(true);
  if (m_gameOver) m_gameOver->SetActive(false);
}

void MiniGame::GameOver() {
  YARV_HOTFIX_VOID("MiniGame.GameOver", this);
  // Leaving Start stops new coins and jumps; coins already in flight keep moving, as MiniGameGold
  // does not look at the state.
  m_gameState = EGameState::GameOver;
  if (m_gameOver) m_gameOver->SetActive(true);
}

void MiniGame::AddGoldNum() {
  YARV_HOTFIX_VOID("MiniGame.AddGoldNum", this);
  ++m_num;
  if (m_goldNum) m_goldNum->SetText(Format("CoinNum:{0}", m_num));
}

void MiniGame::SetRandom(engine::Random* random) {
  YARV_HOTFIX_VOID("MiniGame.SetRandom", this, random);
  // Null makes SpawnGold use the shared generator again.
  m_random = random;
}

void MiniGame::OnUpdate() {
  YARV_HOTFIX_VOID("MiniGame.OnUpdate", this);
  if (m_gameState != EGameState::Start) return;
  m_timer += Object()->GetEngine().Time().deltaTime;
  if (m_timer < m_refreshGoldTime) return;
  // Set to zero, not reduced by the refresh time, so the overshoot is dropped. With a refresh time
  // of 2, a step from 1.9 to 2.3 makes one coin and the next needs a full 2 s.
  m_timer = 0;
  SpawnGold();
}

void MiniGame::SpawnGold() {
  YARV_HOTFIX_VOID("MiniGame.SpawnGold", this);
  if (!m_gold) return;
  // All borders are checked before cloning, because returning later would leave a coin without
  // place or target.
  for (const auto& side : m_side)
    if (!side) return;
  engine::SceneObject* coin = Object()->GetEngine().Instantiate(*m_gold, m_gold->GetTransform()->Parent());
  // Activated explicitly, so the coin shows even when its template is kept inactive.
  coin->SetActive(true);
  engine::Random& random = m_random ? *m_random : engine::Random::Shared();
  // The margin keeps coins off both borders. For borders at -3 and 3 and a margin of 1, the range
  // is -2 to 2, and a random value of 0.25 gives y = -1.
  const float low = m_side[kLower]->Position().y + kBorderMargin;
  const float high = m_side[kUpper]->Position().y - kBorderMargin;
  const float y = low + (high - low) * random.Value();
  engine::Transform* t = coin->GetTransform();
  const float z = t->Position().z;
  t->SetPosition({m_side[kRight]->Position().x, y, z});
  // The target shares the coin's y and z, so the flight is level, and it lies one margin past the
  // left border.
  if (auto* gold = coin->GetComponent<MiniGameGold>()) gold->m_end = {m_side[kLeft]->Position().x - kBorderMargin, y, z};
}

// ---- MiniGameBird ----

void MiniGameBird::OnEnable() {
  YARV_HOTFIX_VOID("MiniGameBird.OnEnable", this);
  if (m_setUp) return;
  m_setUp = true;
  SetUp();
}

void MiniGameBird::SetUp() {
  YARV_HOTFIX_VOID("MiniGameBird.SetUp", this);
  m_rigidbody2D = Object()->GetComponent<engine::Rigidbody2D>();
  if (!m_rigidbody2D) LogUtils::LogError("MiniGameBird: no Rigidbody2D on \"" + Object()->Name() + "\"");
}

void MiniGameBird::OnStart() {
  YARV_HOTFIX_VOID("MiniGameBird.OnStart", this);
  // Kept in local space, as ResetPos writes it back, so a moved parent does not shift the start
  // place.
  m_startPos = GetTransform()->LocalPosition();
}

void MiniGameBird::Jump(float jumpHigh) {
  YARV_HOTFIX_VOID("MiniGameBird.Jump", this, jumpHigh);
  // The velocity is replaced, not added to: two quick jumps rise no faster than one, and a fall is
  // cancelled at once.
  if (m_rigidbody2D) m_rigidbody2D->velocity = {0, jumpHigh};
}

void MiniGameBird::ResetPos() {
  YARV_HOTFIX_VOID("MiniGameBird.ResetPos", this);
  if (m_rigidbody2D) {
    m_rigidbody2D->velocity = {};
    m_rigidbody2D->gravityScale = 0;
  }
  GetTransform()->SetLocalPosition(m_startPos);
}

void MiniGameBird::Freeze() {
  YARV_HOTFIX_VOID("MiniGameBird.Freeze", this);
  if (!m_rigidbody2D) return;
  m_rigidbody2D->gravityScale = 0;
  // The old velocity is not kept, so after UnFreeze the bird falls from rest.
  m_rigidbody2D->velocity = {};
}

void MiniGameBird::UnFreeze(float gravityScale) {
  YARV_HOTFIX_VOID("MiniGameBird.UnFreeze", this, gravityScale);
  if (m_rigidbody2D) m_rigidbody2D->gravityScale = gravityScale;
}

void MiniGameBird::OnTriggerEnter2D(engine::BoxCollider2D* other) {
  YARV_HOTFIX_VOID("MiniGameBird.OnTriggerEnter2D", this, other);
}

// ---- MiniGameBG ----

void MiniGameBG::OnEnable() {
  YARV_HOTFIX_VOID("MiniGameBG.OnEnable", this);
  if (m_setUp) return;
  m_setUp = true;
  SetUp();
}

void MiniGameBG::SetUp() {
  YARV_HOTFIX_VOID("MiniGameBG.SetUp", this);
  const engine::Transform* self = GetTransform();
  m_end = FindPath(self, "MiniGameBG", "m_end", m_endPath);
  // Missing tiles are skipped, so the list has no gaps and a tile's index may be lower than that
  // of its path.
  m_list.clear();
  for (size_t i = 0; i < m_listPaths.size(); ++i)
    if (engine::Transform* t = FindPath(self, "MiniGameBG", "m_list[" + std::to_string(i) + "]", m_listPaths[i]))
      m_list.emplace_back(t);
}

void MiniGameBG::OnStart() {
  YARV_HOTFIX_VOID("MiniGameBG.OnStart", this);
  if (m_list.empty() || !m_list.front()) return;
  const engine::RectTransform* rect = engine::RectTransform::Of(m_list.front()->Object());
  if (!rect) {
    LogUtils::LogError("MiniGameBG: the first tile \"" + m_list.front()->Object()->Name() + "\" has no rectangle");
    return;
  }
  m_width = rect->sizeDelta.x;
  // The tiles are expected to start on one spot and are spread out from there: a width of 1000
  // shifts them by 0, 1000 and 2000.
  for (size_t i = 0; i < m_list.size(); ++i)
    if (engine::Transform* t = m_list[i].get())
      t->SetPosition(t->Position() + engine::Vec3{static_cast<float>(i) * m_width, 0, 0});
}

void MiniGameBG::OnUpdate() {
  YARV_HOTFIX_VOID("MiniGameBG.OnUpdate", this);
  if (!m_end || m_list.empty()) return;
  const engine::Vec3 end = m_end->Position();
  const float step = Object()->GetEngine().Time().deltaTime * m_speed;
  // Arrival is judged on the moved value itself, not on a position read back through the
  // parent's transform.
  engine::Transform* arrived = nullptr;
  size_t arrivedIndex = 0;
  for (size_t i = 0; i < m_list.size(); ++i) {
    engine::Transform* t = m_list[i].get();
    if (!t) continue;
    const engine::Vec3 p = MoveTowards(t->Position(), end, step);
    t->SetPosition(p);
    // One tile is recycled per frame. Another that has also arrived stays at the end and is
    // noticed in a later frame, since a zero distance returns the target.
    if (!arrived && p == end) {
      arrived = t;
      arrivedIndex = i;
    }
  }
  engine::Transform* last = m_list.back().get();
  if (!arrived || !last) return;
  // With width 1000 and the end at -1000, tiles A, B, C at -1000, 0 and 1000 put A at 2000, right
  // behind C.
  arrived->SetPosition({last->Position().x + m_width, end.y, end.z});
  // The rightmost tile must be at the back, because the next arrival is placed after it. A, B, C
  // becomes C, B, A; then B arrives, lands behind A and the list is C, A, B.
  std::swap(m_list[arrivedIndex], m_list.back());
}

// ---- MiniGameGold ----

void MiniGameGold::OnUpdate() {
  YARV_HOTFIX_VOID("MiniGameGold.OnUpdate", this);
  // A zero target means that none was set, so the template coin stays where it is.
  if (m_end == engine::Vec3::Zero()) return;
  engine::Transform* t = GetTransform();
  const engine::Vec3 p = MoveTowards(t->Position(), m_end, kStepSpeed * Object()->GetEngine().Time().fixedDeltaTime);
  t->SetPosition(p);
  if (p == m_end) Object()->GetEngine().Destroy(Object());
}

void MiniGameGold::OnTriggerEnter2D(engine::BoxCollider2D* other) {
  YARV_HOTFIX_VOID("MiniGameGold.OnTriggerEnter2D", this, other);
  MiniGame* game = MiniGame::m_instance.get();
  if (!game || !game->m_bird || !other || !other->Object()) return;
  // The bird is recognised by its object name, so other colliders with a different name pass
  // through without effect.
  if (other->Object()->Name() != game->m_bird->Object()->Name()) return;
  game->AddGoldNum();
  Object()->GetEngine().Destroy(Object());
}

}  // namespace yarv::YarvDownLoader::MiniGame
