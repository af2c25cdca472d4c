// The legacy shops, the handbook, the item's sources and the achievements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "legacy/ShopSystems.h"
#include "legacy/TemplateSets.h"
#include "tests/legacy/LegacyFixture.h"
#include "tests/legacy/LegacyScriptChecks.h"

namespace yarv {
namespace {

using testing::ByteWriter;
namespace lc = LegacyClient;

class ShopSystemsTest : public testing::LegacyClientTest {};

// A commodity is 42 bytes: the ID, seven numbers, two flags and eight zeros. The numbers run from
// 100 to 106, so the value read shows which position a field came from.
void Commodity(ByteWriter& w, int32_t id, uint8_t daily, uint8_t once) {
  w.Int32(id);
  for (int i = 0; i < 7; ++i) w.Int32(100 + i);
  w.Byte(daily).Byte(once).Repeat(0, 8);
}

// The bodies and the handlers do not agree on the order of their values, so the replies use
// different numbers for each argument. All four handlers are entered before the first delivery.
TEST_F(ShopSystemsTest, ShopRepliesReadTheirOffsetsAndPassArgumentsInOrder) {
  const uint16_t buyRes = Enter("onBuyRes");
  const uint16_t vip = Enter("onGetVipCommodities");
  const uint16_t once = Enter("onGetDisposableCommodities");
  const uint16_t buyOnce = Enter("onBuyDisposableCommodity");
  std::vector<std::pair<ResShop::Type, SysError>> bought;
  LegacyEvent<lc::PBuyRes>(*client).Add(lc::PBuyRes::Event::Handler::Lambda(
      [&](const ResShop::Type& t, const SysError& r) { bought.emplace_back(t, r); }));
  std::vector<std::vector<VipShop::Page>> pages;
  LegacyEvent<lc::PGetVipCommodities>(*client).Add(
      lc::PGetVipCommodities::Event::Handler::Lambda([&](const auto& p) { pages.push_back(p); }));
  // The checks inside the handler below would be skipped in silence if the event were not raised;
  // the count stored here is what proves that it ran.
  std::vector<size_t> onceCounts;
  LegacyEvent<lc::PGetDisposableCommodities>(*client).Add(lc::PGetDisposableCommodities::Event::Handler::Lambda(
      [&](const auto& type, const int32_t& points, const auto& list) {
        EXPECT_EQ(type, DisposableShop::Type::T_EndlessTower);
        EXPECT_EQ(points, 250);
        onceCounts.push_back(list.size());
      }));
  std::vector<std::tuple<DisposableShop::Type, int32_t, SysError>> onceBought;
  LegacyEvent<lc::PBuyDisposableCommodity>(*client).Add(lc::PBuyDisposableCommodity::Event::Handler::Lambda(
      [&](const auto& t, const int32_t& id, const SysError& r) { onceBought.emplace_back(t, id, r); }));

  // The result 0 stands first in the body and the shop type 3 second, while the handler gets the
  // type first.
  Deliver(buyRes, ByteWriter().Byte(0).Byte(3));
  ByteWriter v;
  // The first 2 counts the pages. Each page then gives its own ID and its number of commodities,
  // here 1 and 2, before the commodities themselves.
  v.Int32(2).Int32(1).Int32(2);
  Commodity(v, 7, 1, 2);
  Commodity(v, 8, 0, 1);
  v.Int32(2).Int32(0);  // a page of no commodity ends after its 8 bytes
  // With two commodities on the first page and none on the second this is 4 + 8 + 84 + 8 = 104
  // bytes. The check guards the helper, so that a wrong test body is not taken for a wrong reader.
  ASSERT_EQ(v.bytes.size(), 4u + 8 + 2 * 42 + 8);
  Deliver(vip, v);
  ByteWriter o;
  // The shop type, the points and the count take 9 bytes. Each entry adds three numbers and a
  // sold-out byte, 13 bytes, which makes 48 for three.
  o.Byte(1).Int32(250).Int32(3);
  for (int i = 0; i < 3; ++i) o.Int32(i).Int32(10).Int32(20).Byte(1);
  ASSERT_EQ(o.bytes.size(), 9u + 3 * 13);
  Deliver(once, o);
  // The ID comes first here, then the type 0 and the result 59, and the handler gets type, ID,
  // result. The result is last in this body, unlike in the reply to onBuyRes.
  Deliver(buyOnce, ByteWriter().Int32(7).Byte(0).Byte(59));

  EXPECT_EQ(bought, (std::vector<std::pair<ResShop::Type, SysError>>{{ResShop::Type::T_ArenaPoint, SysError::E_Ok}}));
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 2u);
  ASSERT_EQ(pages[0][0].Commodities.size(), 2u);
  EXPECT_TRUE(pages[0][0].Commodities[0].DailyRefresh);
  // The flag was sent as 2 and reads as false: a value other than zero is not enough to set it.
  EXPECT_FALSE(pages[0][0].Commodities[0].OnlyOne);
  // 106 is the last of the seven numbers, so CloseTime stands right before the flags.
  EXPECT_EQ(pages[0][0].Commodities[1].CloseTime, 106);
  EXPECT_TRUE(pages[0][1].Commodities.empty());
  EXPECT_EQ(onceCounts, (std::vector<size_t>{3}));
  ASSERT_EQ(onceBought.size(), 1u);
  EXPECT_EQ(onceBought[0], std::make_tuple(DisposableShop::Type::T_Dungeon, 7, SysError::E_Soldout));
}

// The same handbook is asked for its texts before and after the template sets are loaded, so the
// order of the steps matters: the first check needs the sets still absent.
TEST_F(ShopSystemsTest, HandbookEntriesAndTheirTextsThroughTheTemplateSets) {
  ByteWriter w;
  // Both counts stand together at the start, cards and then items; the card entries follow, and
  // the item entries come after the last card.
  w.Int32(1).Int32(1);
  w.Byte(1).Int32(100001).Int32(500).Int32(10).Int32(4).Int32(1).Int32(2).Int32(3).Int32(4);
  // The skill count is a single byte, unlike the two counts at the start, and it decides the
  // length of the card: 33 bytes before it, then 1 + 3 * 4 = 13.
  w.Byte(3).Int32(11).Int32(12).Int32(13);
  w.Int32(5).Int32(500);
  int32_t offset = 0;
  const auto book = layout::Read<Handbook>(w.bytes, offset);
  EXPECT_EQ(offset, 8 + 46 + 8) << "a hero with 3 skills takes 46 bytes";
  ASSERT_EQ(book.Cards.size(), 1u);
  EXPECT_EQ(book.Cards[0].Skills, (std::vector<int32_t>{11, 12, 13}));
  // The text puts 4 before 10, though the body holds 10 first. A name that cannot be found leaves
  // the text usable and adds one line to the errors.
  EXPECT_EQ(book.Cards[0].ToString(), " 4/10") << "no card set: the empty name, logged";
  EXPECT_EQ(Errors().size(), 1u);
  // The sets are loaded from tab-separated text whose first line is a heading. The book is not
  // read again, yet its texts change afterwards, so names are looked up when ToString runs and not
  // while reading.
  ClientCore::CardTemplateSet::Create()->loadConfig(std::string("h\n100001\t1\tHero\n"));
  ClientCore::ItemTemplateSet::Create()->loadConfig(std::string("h\n500\t5\t0\tShard\n"));
  EXPECT_EQ(book.Cards[0].ToString(), "Hero 4/10");
  EXPECT_EQ(book.Items[0].ToString(), "Shard");

  DisposableShop::Commodity c;
  c.ID = 3;
  // rfind with position 0 can match only at the very start, so this tests a prefix. Apart from the
  // ID the commodity keeps its default values, and its text must still be built, with the price
  // part in it.
  EXPECT_EQ(c.ToString().rfind("3. ", 0), 0u);
  EXPECT_NE(c.ToString().find(" （价格："), std::string::npos);
}

// Achievements are built from a protobuf message and not from a byte layout, so the first half
// needs no handler; the loot reply in the second half goes through the client again.
TEST_F(ShopSystemsTest, AchievementsFromTheirMessagesAndTheAtlasLootReply) {
  gorun::protobuf::AchievementInfo info;
  info.set_achi_id(9);
  info.set_desc("Win 10");
  info.set_achi_type(10);
  info.set_is_finish(true);
  // The message owns the added reward, so the pointer is just for filling it in and must not be
  // deleted.
  auto* r = info.add_rewards();
  r->set_type(1);
  r->set_value(50);
  Achievement done(info);
  EXPECT_EQ(done.AchiType, Achievement::Type::T_ArenaWin);
  ASSERT_EQ(done.Rewards.size(), 1u);
  EXPECT_EQ(done.Rewards[0].Value, 50);
  EXPECT_EQ(done.ToString(), "Win 10 完成");
  // A new Achievement is built from the changed message, and its ending turns from 完成 (finished)
  // to 未完成 (not finished).
  info.set_is_finish(false);
  EXPECT_EQ(Achievement(info).ToString(), "Win 10 未完成");

  const uint16_t atlas = Enter("onAtlasLoot");
  std::vector<int32_t> shops;
  LegacyEvent<lc::PAtlasLoot>(*client).Add(
      lc::PAtlasLoot::Event::Handler::Lambda([&](const auto& loot) { shops.push_back(loot->LootShop); }));
  // The shop byte is signed: 129 is above 127 and reads as 129 - 256 = -127. The handler keeps its
  // raw number, so a change to an unsigned read fails the check below.
  Deliver(atlas, ByteWriter().Int32(5).Int32(500).Byte(129).Byte(1).Byte(0).Byte(0).Byte(0).Int32(0));
  EXPECT_EQ(shops, (std::vector<int32_t>{-127}));
}

// Scripts reach these types by name, so a renamed type or reader breaks them without a compile
// error; this list is what catches it. The T_Count values 19, 2 and 41 are written out as well, so
// an enum that changes its length shows up here.
TEST_F(ShopSystemsTest, EveryNameOfTheShopsHandbookAndAchievementsResolvesForScripts) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The checks return their failures as text, and an empty string means that all of them held.
  // Expose has to run first, as it puts the names into this environment.
  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      eq(unresolved({
        "ResShop",
        "ResShop.Type",
        "ResShop.Info",
        "VipShop",
        "VipShop.Page",
        "VipShop.Commodity",
        "DisposableShop",
        "DisposableShop.Type",
        "DisposableShop.Commodity",
        "Handbook",
        "Handbook.CardInfo",
        "Handbook.ItemInfo",
        "Achievement",
        "Achievement.Type",
        "Achievement.DailyActiveReward",
        "ResShop.Info.Read", "VipShop.Page.Read", "VipShop.Commodity.Read", "DisposableShop.Commodity.Read",
        "Handbook.Read", "Handbook.CardInfo.Read", "Handbook.ItemInfo.Read", "Achievement.New",
        "Achievement.DailyActiveReward.New",
      }), "", "unresolved")
      eq(resolve("ResShop.Type.T_Gold"), 0, "ResShop.Type.T_Gold")
      eq(resolve("ResShop.Type.T_ArenaPoint"), 3, "ResShop.Type.T_ArenaPoint")
      eq(resolve("ResShop.Type.T_RaveruvorRushNum"), 18, "ResShop.Type.T_RaveruvorRushNum")
      eq(resolve("ResShop.Type.T_Count"), 19, "ResShop.Type.T_Count")
      eq(resolve("DisposableShop.Type.T_Unknown"), -1, "DisposableShop.Type.T_Unknown")
      eq(resolve("DisposableShop.Type.T_EndlessTower"), 1, "DisposableShop.Type.T_EndlessTower")
      eq(resolve("DisposableShop.Type.T_Count"), 2, "DisposableShop.Type.T_Count")
      eq(resolve("Achievement.Type.T_FinishDungeon"), 0, "Achievement.Type.T_FinishDungeon")
      eq(resolve("Achievement.Type.T_ArenaWin"), 10, "Achievement.Type.T_ArenaWin")
      eq(resolve("Achievement.Type.T_CardDrawNum"), 20, "Achievement.Type.T_CardDrawNum")
      eq(resolve("Achievement.Type.T_HalidomCombine"), 30, "Achievement.Type.T_HalidomCombine")
      eq(resolve("Achievement.Type.T_BuyVitality"), 40, "Achievement.Type.T_BuyVitality")
      eq(resolve("Achievement.Type.T_Count"), 41, "Achievement.Type.T_Count")
      return failures()
  )", "names"), "");
}

// Control passes from script to C++ and back: the first script subscribes and stores what arrives
// in the global got, the deliveries below fill it, and the second script examines it. Both must
// run in the same env, or got would be lost.
TEST_F(ShopSystemsTest, AScriptFollowsTheShopRepliesAndReadsHandbooksAndAchievements) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The message numbers are registered by the script itself, so 61400 to 61403 here and in the
  // Deliver calls below have to be changed together.
  EXPECT_EQ(testing::RunLegacyChecksOn(env, *client, R"(
      got = {}
      eq(yarv.LegacyHandlers.Register(61400, "onGetVipCommodities"), true, "vip entered")
      eq(yarv.LegacyHandlers.Register(61401, "onBuyRes"), true, "buy entered")
      eq(yarv.LegacyHandlers.Register(61402, "onGetResShopInfo"), true, "resource shop entered")
      eq(yarv.LegacyHandlers.Register(61403, "onGetDisposableCommodities"), true, "one-off shop entered")
      client.OnGetVipCommodities:Add(function(pages) got.pages = pages end)
      client.OnBuyRes:Add(function(type, result) got.type, got.result = type, result end)
      client.OnGetResShopInfo:Add(function(info) got.info = info end)
      client.OnGetDisposableCommodities:Add(function(shop, point, list) got.shop, got.point, got.list = shop, point, list end)
      eq(client.OnBuyVipCommodity:Count(), 0, "the VIP purchase's event is there")
      return failures()
  )", "follow"), "");
  ByteWriter vip;
  vip.Int32(1).Int32(9).Int32(2);
  for (int32_t id : {1, 2}) {
    // The 42 bytes of a commodity again, with the discount price 80 as third number and the
    // closing time 2000 as eighth. The flags 1 and 2 must reach the script as true and false.
    vip.Int32(id).Int32(100).Int32(80).Int32(2).Int32(5).Int32(1).Int32(1000).Int32(2000).Byte(1).Byte(2);
    // These eight zero bytes close the record and do not end up in its reward, whose type the
    // script still finds to be -1.
    vip.Int32(0).Int32(0);
  }
  Deliver(61400, vip);
  Deliver(61401, ByteWriter().Byte(0).Byte(3));
  // One type byte and four numbers; the script checks the first number, 2, as Num and the last,
  // 50, as Price.
  Deliver(61402, ByteWriter().Byte(1).Int32(2).Int32(5).Int32(100).Int32(50));
  Deliver(61403, ByteWriter().Byte(1).Int32(250).Int32(1).Int32(7).Int32(10).Int32(20).Byte(1));

  // The handbook body is 8 + 33 + 9 + 8 = 58 bytes, and Read returns the offset past it along with
  // the record. Cut to 12 bytes it keeps both counts and breaks off inside the card, which must
  // reach the script as an error that pcall can catch. Lists count from 1 here, so Commodities[2]
  // is the second one sent.
  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      eq(#got.pages, 1, "pages"); eq(got.pages[1].ID, 9, "page ID"); eq(#got.pages[1].Commodities, 2, "commodities")
      local c = got.pages[1].Commodities[2]
      eq(c.ID, 2, "ID"); eq(c.DiscountPrice, 80, "DiscountPrice"); eq(c.CloseTime, 2000, "CloseTime")
      eq(c.DailyRefresh, true, "flag 1"); eq(c.OnlyOne, false, "flag 2"); eq(c.Reward.Type, -1, "unset reward")
      eq(c:ToString(), c.Reward:ToString(), "ToString is the reward's text")
      eq(got.type, yarv.ResShop.Type.T_ArenaPoint, "the type first"); eq(got.result, 0, "then the result")
      eq(got.info.Type, yarv.ResShop.Type.T_Vitality, "Type"); eq(got.info.Num, 2, "Num"); eq(got.info.Price, 50, "Price")
      eq(got.shop, yarv.DisposableShop.Type.T_EndlessTower, "shopType"); eq(got.point, 250, "curPoint")
      local d = got.list[1]
      eq(d.ID, 7, "ID"); eq(d.PointLimitation, 20, "PointLimitation"); eq(d.Soldout, true, "Soldout")
      eq(d:ToString():sub(1, 3), "7. ", "ToString")

      yarv.ClientCore.CardTemplateSet.Create():loadConfig("h\n1001\t0\tHero\n")
      yarv.ClientCore.ItemTemplateSet.Create():loadConfig("h\n100\t5\t0\tIron\n")
      local body = bytes("ii", 1, 1) .. bytes("Biiiiiiii", 1, 1001, 5, 10, 3, 400, 50, 20, 30) .. bytes("Bii", 2, 11, 12)
                   .. bytes("ii", 5, 100)
      local h, offset = yarv.Handbook.Read(body, 0)
      eq(offset, #body, "the offset past the handbook"); eq(offset, 58, "its size")
      local card = h.Cards[1]
      eq(card.CardID, 1001, "CardID"); eq(card.Owned, true, "Owned"); eq(card.MagicDefense, 30, "MagicDefense")
      eq(#card.Skills, 2, "Skills"); eq(card.Skills[2], 12, "skill order")
      eq(card:ToString(), "Hero 3/10", "CardInfo.ToString")
      eq(h.Items[1].ItemType, 5, "ItemType"); eq(h.Items[1]:ToString(), "Iron", "ItemInfo.ToString")
      local ok, err = pcall(yarv.Handbook.Read, body:sub(1, 12), 0)
      eq(ok, false, "a short handbook")
      eq(tostring(err):find("Handbook", 1, true) ~= nil and tostring(err):find("offset", 1, true) ~= nil, true,
         "the error names the record and the offset: " .. tostring(err))

      local a = yarv.Achievement.New({achi_id = 4, desc = "Win", achi_type = 10, is_finish = true,
                                      rewards = {{type = 1, value = 2}}})
      eq(a.ID, 4, "ID"); eq(a.AchiType, yarv.Achievement.Type.T_ArenaWin, "AchiType"); eq(a.Rewards[1].Value, 2, "Rewards")
      eq(a:ToString(), "Win 完成", "Achievement.ToString")
      local box = yarv.Achievement.DailyActiveReward.New({point = 60, box_index = 2, status = 1})
      eq(box.Point, 60, "Point"); eq(box.BoxIndex, 2, "BoxIndex"); eq(#box.Rewards, 0, "no rewards")
      return failures()
  )", "records"), "");
  // A reward's text reads the currency table, which this client has not loaded; no script
  // handler failed.
  for (const std::string& e : Errors()) EXPECT_EQ(e.find("Client."), std::string::npos) << e;
}

}  // namespace
}  // namespace yarv
