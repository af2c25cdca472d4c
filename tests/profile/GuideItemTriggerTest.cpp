#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/LuaValue.h"
#include "frame/XLuaManager.h"
#include "heroes/ClientBagData.h"
#include "heroes/Item.h"
#include "net/messages/replies_b.pb.h"
#include "tests/session/ProfileFixture.h"
#include "tests/support/UIPanels.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

// The tutorial script notes every trigger (key, argument count) and keeps the first value of the
// last item gain's arguments (8): other triggers may come in between.
constexpr const char* kTutorial = R"(
function Init() end
seen = {}
GuideMgr = {}
function GuideMgr.Trigger(key, args)
  seen[#seen + 1] = tostring(key) .. ":" .. #args
  if tostring(key) == "8" then lastArg = args[1] end
end
function GuideMgr.Update() end
)";

class GuideItemTriggerTest : public testing::ProfileTest {
 protected:
  void BeforeBoot() override {
    testing::UsePanelScripts({{"LuaInit", kTutorial}, {"ui_ReconnectUI", "local t = {} return t"}});
  }
  static XLuaManager::LuaTable G() { return XLuaManager::Instance()->GlobalTable(); }
  // The triggers of item gains noted since the last call.
  static std::vector<std::string> ItemTriggers() {
    std::vector<std::string> out;
    auto seen = G().TryGet<engine::lua::Table>(std::string("seen"));
    for (int32_t i = 1; seen && *seen; ++i) {
      auto line = seen->TryGet<std::string>(i);
      if (!line) break;
      if (line->starts_with("8:")) out.push_back(*line);
    }
    XLuaManager::Instance()->DoString("seen = {}");
    return out;
  }
  static pb::GSS2CNotifyAddItem Added(int32_t id, int32_t num, int32_t index) {
    pb::GSS2CNotifyAddItem added;
    added.mutable_info()->set_item_id(id);
    added.mutable_info()->set_item_num(num);
    added.mutable_info()->set_item_index(index);
    added.mutable_info()->set_star(2);
    return added;
  }
};

TEST_F(GuideItemTriggerTest, AnItemAddedNoticeReachesTheTutorialWithItsRecordOnlyWhileTheNoticeHasSubscribers) {
  StartAndLogin();
  ClientBagData* bag = ClientBagData::Instance();
  bag->StartNetwork();
  (void)ItemTriggers();

  Push(static_cast<uint16_t>(S2CProtocol::S2C_NotifyAddItem), Added(50000001, 3, 77));
  EXPECT_EQ(ItemTriggers(), std::vector<std::string>{"8:1"});
  // The script holds the record the bag got; it comes back from the script as it went.
  auto record = G().TryGet<Value>(std::string("lastArg"));
  ASSERT_TRUE(record.has_value());
  auto info = record->Get<Item::ModifiedInfo>();
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->ItemType, Item::Type::IMT_Material);
  EXPECT_EQ(info->ItemID, 50000001);
  EXPECT_EQ(info->ItemNum, 3);
  EXPECT_EQ(info->ItemIndex, 77);
  EXPECT_EQ(info->Star, 2);

  // Nobody listens to the notice: the tutorial is not told either.
  bag->StopNetwork();
  Push(static_cast<uint16_t>(S2CProtocol::S2C_NotifyAddItem), Added(50000001, 1, 78));
  EXPECT_TRUE(ItemTriggers().empty());
  bag->StartNetwork();
  Push(static_cast<uint16_t>(S2CProtocol::S2C_NotifyAddItem), Added(50000001, 1, 79));
  EXPECT_EQ(ItemTriggers(), std::vector<std::string>{"8:1"});
}

}  // namespace
}  // namespace yarv
