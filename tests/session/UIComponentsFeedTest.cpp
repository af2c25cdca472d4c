// Hold-to-feed experience items on a giant: the step cadence, the rising per-use count capped
// by the bag, the stops that end the repetition, and a card index no giant has.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "tables/HeroTables.h"
#include "tests/frame/XLuaTest.h"
#include "tests/session/HeroCacheFixture.h"
#include "ui/UIComponents.h"
#include "ui/framework/PushListener.h"

namespace yarv::testing {
namespace {

using testing::kGetCards;
constexpr uint16_t kGetBag = static_cast<uint16_t>(S2CProtocol::S2C_GetBag);
constexpr int32_t kExpItem = 40000001;
constexpr int32_t kFewItem = 40000002;

class UIComponentsFeedTest : public HeroCacheTest {
 protected:
  void BeforeBoot() override {
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    XLuaManager::BundleOpener = [](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      IXLuaScriptBundle::TextAssets assets = {{"LuaInit", Signed("")},
                                              {"luasettings_itemtemplateset", Signed("return {}")},
                                              {"luasettings_itemspecequip", Signed("return {}")},
                                              {"luasettings_bag", Signed("return {}")},
                                              {"luasettings_cardlevelup", Signed("return {}")}};
      return std::make_unique<XLuaMemoryBundle>(std::move(assets));
    };
  }
  void SetUp() override {
    HeroCacheTest::SetUp();
    Template(kExpItem, 4, 1);
    Template(kFewItem, 4, 1);
    fed = EventCenter::EventHandler::Lambda([this](Values v) {
      if (v.size() == 2) uses.push_back(static_cast<int32_t>(v[1].AsNumber().value_or(-1)));
    });
    EventCenter::Instance()->Register(EEventKey::AddItemListToLevel, fed);
  }
  void TearDown() override {
    if (EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::AddItemListToLevel, fed);
    HeroCacheTest::TearDown();
  }
  // A giant of index 5 at level 1, a level row for it, the player at level 30 and the items.
  void Load() {
    StartAndLogin();
    Push(kGetCards, CardPage({CardRecord(5, 201001, 1)}));
    Push(kGetCards, CardPage({}));
    Push(kGetBag, BagPage({ItemRecord(1, kExpItem, 500), ItemRecord(2, kFewItem, 4)}));
    Push(kGetBag, BagPage({}));
    ASSERT_EQ(Cards()->GetGorunCards().size(), 1u);
    auto row = std::make_shared<DataBase::cardlevelup_LocalDataTable>();
    row->Level = 1;
    (*DataBase::cardlevelup::Instance()->m_cachedDataTable)[1] = row;
    auto player = std::make_shared<Player>();
    player->Level = 30;
    ClientPlayerData::Instance()->SetPlayerData(player);
    button = E().CreateObject("Feed")->GetTransform();
  }
  YarvGame::UI::PushListener* Press() {
    auto* pl = button->Object()->GetComponent<YarvGame::UI::PushListener>();
    if (pl) pl->OnPointerDown(engine::PointerEventData{});
    return pl;
  }
  void Hold(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5f); i < n; ++i) Frame(0.01f);
  }

  EventCenter::EventHandler fed;
  std::vector<int32_t> uses;
  engine::Transform* button = nullptr;
};

TEST_F(UIComponentsFeedTest, StepsRiseFromOneToTenThirtyAndAHundredWhileHeld) {
  Load();
  UIComponents::PressUseEXP(button, kExpItem, 5);
  auto* pl = Press();
  ASSERT_TRUE(pl);
  Hold(0.15f);
  EXPECT_TRUE(uses.empty());
  Hold(0.1f);  // 0.25 s
  EXPECT_EQ(uses.size(), 1u);
  Hold(0.5f);  // 0.75 s
  EXPECT_EQ(uses.size(), 2u);
  Hold(0.5f);  // 1.25 s
  EXPECT_EQ(uses.size(), 3u);
  Hold(10.0f);
  std::vector<int32_t> expected;
  for (int i = 0; i < 6; ++i) expected.push_back(1);    // held 0.2 .. 2.7 s
  for (int i = 0; i < 8; ++i) expected.push_back(10);   // 3.2 .. 6.7 s
  for (int i = 0; i < 6; ++i) expected.push_back(30);   // 7.2 .. 9.7 s
  for (int i = 0; i < 2; ++i) expected.push_back(100);  // 10.2, 10.7 s
  // A step lands on the frame where the hold time is reached, so an 11.2 s step may be late.
  ASSERT_GE(uses.size(), expected.size());
  ASSERT_LE(uses.size(), expected.size() + 1);
  if (uses.size() > expected.size()) expected.push_back(100);
  EXPECT_EQ(uses, expected);

  // Released: the next press starts again at one item, on the step time left at 0.5 s.
  pl->OnPointerUp(engine::PointerEventData{});
  uses.clear();
  Press();
  Hold(0.45f);
  EXPECT_TRUE(uses.empty());
  Hold(0.1f);
  EXPECT_EQ(uses, std::vector<int32_t>{1});
}

TEST_F(UIComponentsFeedTest, TheCountStopsAtWhatTheBagHoldsAndTheLevelCapEndsTheSteps) {
  Load();
  UIComponents::PressUseEXP(button, kFewItem, 5);
  Press();
  Hold(4.0f);
  ASSERT_FALSE(uses.empty());
  EXPECT_EQ(uses.back(), 4) << "10 asked, 4 left";

  ClientPlayerData::Instance()->PlayerData()->Level = 1;
  uses.clear();
  Hold(2.0f);
  EXPECT_TRUE(uses.empty()) << "the capped step does not re-arm";

  // No giant with the index: nothing is wired.
  engine::Transform* other = E().CreateObject("Other")->GetTransform();
  UIComponents::PressUseEXP(other, kExpItem, 99);
  EXPECT_EQ(other->Object()->GetComponent<YarvGame::UI::PushListener>(), nullptr);
}

}  // namespace
}  // namespace yarv::testing
