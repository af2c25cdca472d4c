// The sample shop panel "ShopUI": opened on a shop it asks the shop service for that shop, lists
// the cached goods in its rows, buys a row's good through the service and asks for the shop
// again once the purchase is answered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "session/ClientShopData.h"
#include "session/Shop.h"
#include "tests/startup/SampleGameFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

class SampleShopPanelTest : public SampleGameTest {
 protected:
  void SetUp() override {
    SampleGameTest::SetUp();
    if (IsSkipped()) return;
    ui = YarvGame::UIManager::Instance();
    for (EEventKey key : {EEventKey::GetCommodities, EEventKey::GetBuyCommodity}) EventCenter::Instance()->Register(key, onAsk);
  }
  void TearDown() override {
    if (!EventCenter::Destroyed())
      for (EEventKey key : {EEventKey::GetCommodities, EEventKey::GetBuyCommodity})
        EventCenter::Instance()->UnRegister(key, onAsk);
    ClientShopData::Instance()->ShopData = nullptr;
    SampleGameTest::TearDown();
  }
  engine::Transform* Part(const std::string& path) const {
    engine::Transform* root = ui->GetUITransByName("ShopUI");
    return root ? root->Find(path) : nullptr;
  }
  std::string Label(const std::string& path) const {
    const engine::Text* text = UIComponents::GetTranComponent(Part(path));
    return text ? text->text : std::string("(no label)");
  }
  bool Shows(const std::string& path) const {
    engine::Transform* t = Part(path);
    return t && t->Object()->ActiveSelf();
  }
  // The service's answer: the cache holds the shop and the shop key is raised.
  void Answer(std::vector<bool> soldOut) {
    auto shop = std::make_shared<Shop::Info>();
    shop->Type = Shop::Type::T_Mystery;
    shop->RemainRefreshCount = 1;
    shop->TotalRefreshCount = 2;
    for (size_t i = 0; i < soldOut.size(); ++i) {
      Shop::Commodity c;
      c.ID = static_cast<int32_t>(i + 1);
      c.Soldout = soldOut[i];
      c.Goods = Reward(-7, 3);  // no table row: the label falls back to its numbers
      c.Price = Reward(-8, 100 * static_cast<int32_t>(i + 1));
      shop->Commodities.push_back(c);
    }
    ClientShopData::Instance()->ShopData = shop;
    EventCenter::Instance()->SendNotify(EEventKey::OnGetShopSuccessful);
  }

  YarvGame::UIManager* ui = nullptr;
  std::vector<std::string> asked;
  EventCenter::EventHandler onAsk = EventCenter::EventHandler::Lambda([this](Values v) {
    std::string s;
    for (const Value& x : v) s += (s.empty() ? "" : " ") + ToText(x);
    asked.push_back(s);
  });
};

TEST_F(SampleShopPanelTest, ListsTheShopItIsOpenedOnAndBuysARowsGoodThroughTheService) {
  ui->GetAsync("ShopUI", [](UIBase*) {}, true, false, {Value(), Value(int32_t{1})});
  for (int i = 0; i < 20 && !ui->IsWinOpen("ShopUI"); ++i) Step();
  ASSERT_TRUE(ui->IsWinOpen("ShopUI")) << "the sample data has no shop panel";
  EXPECT_EQ(asked, std::vector<std::string>{"1"}) << "the panel asks for the shop it is opened on";

  Answer({false, true, false});
  EXPECT_EQ(Label("Root/Goods/Good0/Label"), "-7 x3 for -8 x100");
  EXPECT_EQ(Label("Root/Goods/Good1/Label"), "-7 x3 for -8 x200 (sold out)");
  EXPECT_TRUE(Shows("Root/Goods/Good2"));
  EXPECT_FALSE(Shows("Root/Goods/Good3")) << "a row without a good is hidden";
  EXPECT_EQ(Label("Root/Refreshes"), "1 of 2 refreshes left");

  asked.clear();
  UIComponents::SimulationClick(Part("Root/Goods/Good1/BuyButton"));
  EXPECT_TRUE(asked.empty()) << "a sold-out good is not bought";
  UIComponents::SimulationClick(Part("Root/Goods/Good2/BuyButton"));
  EXPECT_EQ(asked, std::vector<std::string>{"1 2"});

  // The answered purchase: the panel asks for the shop again and shows the good sold.
  EventCenter::Instance()->SendNotify(EEventKey::OnBuyCommodity);
  EXPECT_EQ(asked, (std::vector<std::string>{"1 2", "1"}));
  Answer({false, true, true});
  EXPECT_EQ(Label("Root/Goods/Good2/Label"), "-7 x3 for -8 x300 (sold out)");

  UIComponents::SimulationClick(Part("Root/CloseButton"));
  Step(5);
  EXPECT_FALSE(ui->IsWinOpen("ShopUI"));
  asked.clear();
  EventCenter::Instance()->SendNotify(EEventKey::OnBuyCommodity);
  EXPECT_TRUE(asked.empty()) << "a closed panel no longer listens";
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv::testing
