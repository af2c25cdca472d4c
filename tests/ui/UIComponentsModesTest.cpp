// Mode feature helpers: the guild avatar code, battle-power pop-ups, bar fills, the battle
// button, the feature jump, and the script names of the tips and helpers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/TemplateComponents.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"
#include "engine/SkeletonGraphic.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "net/messages/replies_a.pb.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "tests/support/UIPanels.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/UIBase.h"

namespace yarv::testing {
namespace {

// Keeps the arguments it was opened with.
class ModesProbePanel : public UIBase {
 public:
  // The battle button test passes this same string to PanelBundle, so the two must stay equal for
  // the window to be a probe.
  static constexpr std::string_view kTypeName = "Tests.ModesProbePanel";
  std::vector<Value> opened;
  void OpenWindow(Values args) override {
    // The copy has to come first, since the arguments are moved into the base call on the next
    // line.
    opened.assign(args.begin(), args.end());
    UIBase::OpenWindow(std::move(args));
  }
};
YARV_REGISTER_TEMPLATE_COMPONENT(ModesProbePanel);

// The jump slot is reached through a static accessor and outlives a test. It is saved before each
// test and put back afterwards, so a test may empty or replace it without changing what later
// tests see.
class UIComponentsModesTest : public SpritesTest {
 protected:
  void SetUp() override {
    SpritesTest::SetUp();
    filledJumpSlot = UIComponents::JumpToUISlot();
  }
  void TearDown() override {
    UIComponents::JumpToUISlot() = filledJumpSlot;
    SpritesTest::TearDown();
  }
  std::function<void(int32_t)> filledJumpSlot;  // the jump table's, filled when the program loads
  // Fills start at 0.5, a value no test expects, so a bar that a call failed to touch cannot pass
  // by chance.
  engine::Image* Bar(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    auto* image = obj->AddComponent<engine::Image>();
    image->SetFillAmount(0.5f);
    return image;
  }
};

// The first three parts take two decimal digits each and the fourth takes what is left: 5, 12, 3,
// 7 pack to 5 + 1200 + 30000 + 7000000 = 7031205. A first, second or third part above 99 would
// spill into its neighbour. The fourth may be large, as 2000999999 still fits in 32 bits.
TEST_F(UIComponentsModesTest, GuildAvatarCodesPackFourPartsAndUnpackThem) {
  struct Case {
    std::vector<int32_t> parts;
    int32_t code;
  };
  for (const Case& c : {Case{{5, 12, 3, 7}, 5 + 12 * 100 + 3 * 10000 + 7 * 1000000}, Case{{0, 0, 0, 0}, 0},
                        Case{{99, 99, 99, 2000}, 2000999999}}) {
    EXPECT_EQ(UIComponents::CombineGuildAvatar(c.parts[0], c.parts[1], c.parts[2], c.parts[3]), c.code);
    EXPECT_EQ(UIComponents::RecombineGuildAvatar(c.code), c.parts) << c.code;
  }
  // Traced by hand, -1030507 leaves remainder -7 and quotient -10305, then -5 and -103, then -3
  // and -1, which is how C++ integer division behaves.
  EXPECT_EQ(UIComponents::RecombineGuildAvatar(-1030507), (std::vector<int32_t>{-7, -5, -3, -1}))
      << "signed parts truncate toward zero";
}

TEST_F(UIComponentsModesTest, CardPowerPopsOnlyChangesAndOpensThePowerTip) {
  Pack(WithUIRoots({PanelBundle("PowerTipUI")}));
  UsePanelScripts();
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  // The manager finishes its set-up over several frames, so it is stepped until inited, with a
  // bound that keeps a failure from hanging the test.
  for (int i = 0; i < 10 && !ui->inited; ++i) Step();

  auto& state = UIComponents::State();
  // The first power of card 1001 queues its full 500, the repeat queues nothing, and 650 queues
  // the difference of 150. The call with false stores 700 without queuing, and a new card at 0
  // counts as no change.
  UIComponents::SetCardPower(1001, 500, true);
  UIComponents::SetCardPower(1001, 500, true);
  UIComponents::SetCardPower(1001, 650, true);
  UIComponents::SetCardPower(1001, 700, false);
  UIComponents::SetCardPower(1002, 0, true);
  // The queue is compared before any further frame runs, so the result does not depend on what the
  // opened panel does with it.
  EXPECT_EQ(state.PowerTipUICache, (std::vector<int32_t>{500, 150}));
  EXPECT_EQ(state.cacheCardBattlePoint.at(1001), 700) << "remembered without a pop-up too";
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(ui->IsWinOpen("PowerTipUI"));
}

TEST_F(UIComponentsModesTest, BarsFillByTheirRatioAndAZeroMaximumFillsNothing) {
  engine::Transform* hp = E().CreateObject("Hp")->GetTransform();
  // SetCardHp is handed just the parent, so the children must carry these names for their images
  // to be filled.
  std::vector<engine::Image*> parts{Bar("hpdec", hp), Bar("hpinc", hp), Bar("hpmask", hp)};
  UIComponents::SetCardHp(hp, 30, 120);
  for (auto* p : parts) EXPECT_FLOAT_EQ(p->FillAmount(), 0.25f);
  engine::Image* power = Bar("Power");
  UIComponents::SetCardPower(power, 3, 4);
  EXPECT_FLOAT_EQ(power->FillAmount(), 0.75f);
  EXPECT_TRUE(Errors().empty());

  // With a maximum of 0 there is no ratio, so the fill must become exactly 0. The HP call covers
  // three images yet logs once, which makes two errors for the two calls.
  UIComponents::SetCardHp(hp, 30, 0);
  UIComponents::SetCardPower(power, 3, 0);
  for (auto* p : parts) EXPECT_EQ(p->FillAmount(), 0.0f);
  EXPECT_EQ(power->FillAmount(), 0.0f);
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(UIComponentsModesTest, TheBattleButtonPlaysItsArtAndOpensChaptersFromTheOpenLevelOnly) {
  // The chapters bundle carries the probe type, so the window records the arguments it is opened
  // with.
  Pack(WithUIRoots({PanelBundle("ChapterUI", engine::JsonValue::object(), "Tests.ModesProbePanel")}));
  UsePanelScripts();
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  for (int i = 0; i < 10 && !ui->inited; ++i) Step();
  gorun::protobuf::SOnOffInfo dungeons;
  dungeons.set_id(14);  // SOFT_NormalDungeons
  // The dungeon entry opens at level 10 and the player starts at 9, one below it, so that raising
  // the level by one later crosses the limit.
  dungeons.set_value(10);
  ClientPlayerData::Instance()->mSystemOnOffInfos = {dungeons};
  auto player = std::make_shared<Player>();
  player->Level = 9;
  ClientPlayerData::Instance()->SetPlayerData(player);
  // This is a reference to the live list, so the later size checks see notices added after this
  // line.
  const std::vector<std::string>& notices = Message::Instance()->Notices();
  const std::string locked = UIComponents::GetDescription(4) + "10";

  engine::Transform* button = E().CreateObject("Battle")->GetTransform();
  auto* art = E().CreateObject("BattleArt")->AddComponent<engine::SkeletonGraphic>();
  art->startingAnimation = "idle";
  UIComponents::PressToBattle(button, art->GetTransform());
  auto* press = button->Object()->GetComponent<YarvGame::UI::PushListener>();
  ASSERT_TRUE(press);
  // One tap holds the button for three frames, 0.03 s, between down and up.
  auto tap = [&] {
    engine::PointerEventData data;
    press->OnPointerDown(data);
    E().StepFrames(3, 0.01f);
    press->OnPointerUp(data);
  };

  // Below the open level: the art plays and the notice names the level; nothing opens.
  tap();
  EXPECT_EQ(art->CurrentAnimation(), "dianji");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices.back(), locked);
  // A full second is longer than the 0.5 s tween, so a chapter window or a grown button would show
  // by now if the locked press had started either.
  E().StepFrames(100, 0.01f);
  EXPECT_FALSE(ui->IsWinOpen("ChapterUI"));
  EXPECT_EQ(button->LocalScale(), (engine::Vec3{1, 1, 1}));

  // This press comes about 1.03 s after the first one. It must be dropped silently, so the notice
  // count stays at 1.
  tap();
  EXPECT_EQ(notices.size(), 1u) << "pressed within 2 s of the last accepted press";

  // At the open level, after the lock-out: the button grows to 1.2 over 0.5 s, then the
  // chapters open with their four arguments.
  E().StepFrames(100, 0.01f);
  // The third tap starts about 2.06 s after the first but just over 1 s after the dropped one, so
  // a dropped press must not restart the lock-out. Changing the shared player object is enough; it
  // is not set again.
  player->Level = 10;
  tap();
  EXPECT_EQ(notices.size(), 1u);
  // 0.3 s have passed since release here and 0.6 s after the next 30 frames, on either side of the
  // 0.5 s tween.
  E().StepFrames(30, 0.01f);
  EXPECT_FALSE(ui->IsWinOpen("ChapterUI")) << "the tween is still running";
  E().StepFrames(30, 0.01f);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_NEAR(button->LocalScale().x, 1.2f, 1e-4);
  auto* chapters = dynamic_cast<ModesProbePanel*>(ui->GetExistsUI("ChapterUI"));
  ASSERT_TRUE(chapters && ui->IsWinOpen("ChapterUI"));
  // The count is asserted before the arguments are read by index.
  ASSERT_EQ(chapters->opened.size(), 4u);
  EXPECT_TRUE(chapters->opened[0].IsNone());
  EXPECT_EQ(chapters->opened[1].AsNumber().value_or(0), 1);
  EXPECT_EQ(chapters->opened[2].Get<bool>(), true);
  EXPECT_EQ(chapters->opened[3].Get<bool>(), true);
}

// Two jumps through an empty slot must leave one error in total, so the second one is silent.
TEST_F(UIComponentsModesTest, TheFeatureJumpGoesThroughItsSlotAndAnEmptySlotLogsOnce) {
  UIComponents::JumpToUISlot() = nullptr;
  UIComponents::JumpToUIByEnum(3);
  UIComponents::JumpToUIByEnum(4);
  EXPECT_EQ(Errors().size(), 1u);
  std::vector<int32_t> jumped;
  // The lambda refers to a local vector that is gone once the test body ends. TearDown puts the
  // saved function back, so the slot does not keep it.
  UIComponents::JumpToUISlot() = [&jumped](int32_t key) { jumped.push_back(key); };
  UIComponents::JumpToUIByEnum(7);
  EXPECT_EQ(jumped, std::vector<int32_t>{7});
}

// Both SetCardPower forms share one script name, so the arguments decide: an id, a power and a
// flag store the card's power, while a transform with two numbers fills the bar, 1 of 4 giving
// 0.25. The script hands over the transform, where the C++ test above hands over the image. Lua
// counts from 1, so parts[2] is the second part, 12.
TEST_F(UIComponentsModesTest, ScriptsReachTheTipsAndBothCardPowerFormsByName) {
  engine::Image* power = Bar("Power");
  engine::Transform* cell = E().CreateObject("Cell")->GetTransform();
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The globals must be set before the chunk runs, since it reads power and cell by those names.
  env.Global().Set(std::string("power"), power->GetTransform());
  env.Global().Set(std::string("cell"), cell);
  const auto got = env.DoString<Value>(R"(
      local U = yarv.UIComponents
      U.SetSkillItemPushInfo(cell, 3001, nil)
      U.SetCardPower(1001, 500, true)
      U.SetCardPower(power, 1, 4)
      local parts = U.RecombineGuildAvatar(U.CombineGuildAvatar(5, 12, 3, 7))
      return parts[2]
  )", "tips");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 12);
  EXPECT_FLOAT_EQ(power->FillAmount(), 0.25f);
  EXPECT_EQ(UIComponents::State().cacheCardBattlePoint.at(1001), 500);
  auto* press = cell->Object()->GetComponent<YarvGame::UI::PushListener>();
  ASSERT_TRUE(press);
  EXPECT_EQ(press->DownParam.AsNumber().value_or(0), 3001);
}

}  // namespace
}  // namespace yarv::testing
