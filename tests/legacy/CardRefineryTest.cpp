// Hero refining, bonds, waking, spirit and equipment replies through a client's table.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "legacy/CardRefinery.h"
#include "tests/legacy/LegacyFixture.h"
#include "tests/legacy/LegacyScriptChecks.h"

namespace yarv {
namespace {

using testing::ByteWriter;
namespace lc = LegacyClient;

// Runs server replies through the client's handler table and checks what reaches the subscribers.
// A test enters a handler by name to get an id, subscribes to the matching event, delivers a body
// under that id and compares the captured arguments; a body that cannot be read raises no event
// and leaves an error in the log. Records with a tricky layout are also read directly, where the
// final offset can be checked. The last two tests repeat the work from Lua, sharing one script
// environment between the subscribing script and the checking script.
class CardRefineryTest : public testing::LegacyClientTest {};

// A Card::AttrChangeInfo of the values first ... first + 7.
ByteWriter& ChangeInfo(ByteWriter& w, int32_t first) {
  // Writes 32 bytes, the four Src values before the four Dst values. With first = 100, SrcLife is
  // 100 and DstMagicDefense is 107; with first = 1, DstLife is the fifth value, 5.
  for (int32_t i = 0; i < 8; ++i) w.Int32(first + i);
  return w;
}

TEST_F(CardRefineryTest, RefiningReadsItsChangeRecordOnlyForResultZero) {
  const uint16_t id = Enter("onCardRefining");
  // Holding the shared pointer keeps each change record readable after the event has returned.
  std::vector<std::tuple<SysError, float, float, std::shared_ptr<Card::AttrChangeInfo>>> got;
  LegacyEvent<lc::PCardRefining>(*client).Add(lc::PCardRefining::Event::Handler::Lambda(
      [&](const SysError& r, const float& pre, const float& cur, const auto& info) { got.emplace_back(r, pre, cur, info); }));
  ByteWriter failed;
  failed.Byte(16).Float(1.5f).Float(2.5f);
  // The body is 1 + 4 + 4 = 9 bytes; the expected sizes here also count 2 bytes that stand before
  // the body.
  ASSERT_EQ(failed.bytes.size() + 2, 11u);
  Deliver(id, failed);
  ByteWriter ok;
  ok.Byte(0).Float(3.0f).Float(4.0f);
  ChangeInfo(ok, 100);
  // The same 9 bytes plus the 32-byte change record make 41, or 43 with the 2 leading bytes.
  ASSERT_EQ(ok.bytes.size() + 2, 43u);
  Deliver(id, ok);
  Deliver(id, ByteWriter().Byte(0).Float(3.0f).Float(4.0f));  // result 0 without its record

  // Three bodies went in but two events came out: the last one lacks its change record, so it is
  // logged as an error and raises nothing.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::get<0>(got[0]), SysError::E_NoEnoughMaterial);
  EXPECT_EQ(std::get<1>(got[0]), 1.5f);
  EXPECT_EQ(std::get<2>(got[0]), 2.5f);
  EXPECT_EQ(std::get<3>(got[0]), nullptr);
  ASSERT_NE(std::get<3>(got[1]), nullptr);
  EXPECT_EQ(std::get<3>(got[1])->SrcLife, 100);
  EXPECT_EQ(std::get<3>(got[1])->DstMagicDefense, 107);
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(CardRefineryTest, RefiningInfoFromItsMessageAndAMessageThatDoesNotParse) {
  const uint16_t id = Enter("onGetCardRefiningInfo");
  std::vector<std::shared_ptr<CardRefinery::Info>> got;
  LegacyEvent<lc::PGetCardRefiningInfo>(*client).Add(
      lc::PGetCardRefiningInfo::Event::Handler::Lambda([&](const auto& info) { got.push_back(info); }));
  gorun::protobuf::GSS2CGetCardAdvanceInfo message;
  message.set_can_advance(true);
  message.set_gold(900);
  // A value of 2 rather than 1 shows that IsMax does not depend on the number being exactly 1.
  message.set_is_max(2);
  message.set_level_limit(60);
  // The values are deliberately out of order, so a reader that sorted the materials would fail the
  // checks on index 0 and 2.
  for (int32_t v : {3, 1, 2}) {
    auto* m = message.add_materials();
    m->set_type(5);
    m->set_value(v);
  }
  const std::string bytes = message.SerializeAsString();
  Deliver(id, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  // The parse fails on this lone byte, so the subscriber still holds one record and the log names
  // the handler.
  Deliver(id, std::vector<uint8_t>{0x08});  // a field tag without its value

  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0]->CanRefining);
  EXPECT_EQ(got[0]->Gold, 900);
  EXPECT_TRUE(got[0]->IsMax);
  ASSERT_EQ(got[0]->Materials.size(), 3u);
  EXPECT_EQ(got[0]->Materials[0].Value, 3);
  EXPECT_EQ(got[0]->Materials[2].Value, 2);
  EXPECT_EQ(got[0]->ChangeInfo, nullptr);
  EXPECT_TRUE(got[0]->RefiningPreviewInfo.empty());
  // Looks for the handler's name in any logged line, so the test does not depend on how many
  // errors were written.
  bool logged = false;
  for (const auto& e : Errors()) logged |= e.find("Client.onGetCardRefiningInfo") != std::string::npos;
  EXPECT_TRUE(logged) << ::testing::PrintToString(Errors());

  // The body form: a later preview pair of a key replaces the earlier; 8 + 16 + 32 bytes.
  ByteWriter w;
  w.Byte(1).Int32(50).Byte(0).Byte(9).Byte(2).Float(1.5f).Float(10.0f).Float(1.5f).Float(12.0f);
  ChangeInfo(w, 1);
  // One byte more than the record needs: the offset must stop at 56 and leave it unread.
  w.Byte(0xEE);
  int32_t offset = 0;
  const auto info = layout::Read<CardRefinery::Info>(w.bytes, offset);
  EXPECT_EQ(offset, 56);
  EXPECT_TRUE(info.CanRefining);
  EXPECT_FALSE(info.IsMax);
  // 1.5 and 12.0 are exact in binary, so comparing the float keys and values for equality is
  // reliable.
  EXPECT_EQ(info.RefiningPreviewInfo, (std::map<float, float>{{1.5f, 12.0f}}));
  ASSERT_NE(info.ChangeInfo, nullptr);
  EXPECT_EQ(info.ChangeInfo->DstLife, 5);
  // Materials come from the message form; reading the body form leaves the list empty.
  EXPECT_TRUE(info.Materials.empty());
}

TEST_F(CardRefineryTest, BondsNoticesAndWakingReadTheirCountsAndTexts) {
  const uint16_t relation = Enter("onGetCardRelation");
  const uint16_t changed = Enter("onNotifyRelationChanged");
  const uint16_t attrs = Enter("onNotifyCardAttrChanged");
  std::vector<std::pair<int32_t, std::vector<CardRelation>>> relations;
  LegacyEvent<lc::PGetCardRelation>(*client).Add(lc::PGetCardRelation::Event::Handler::Lambda(
      [&](const int32_t& card, const auto& list) { relations.emplace_back(card, list); }));
  std::vector<std::vector<std::string>> names;
  LegacyEvent<lc::PNotifyRelationChanged>(*client).Add(
      lc::PNotifyRelationChanged::Event::Handler::Lambda([&](const auto& n) { names.push_back(n); }));
  std::vector<std::tuple<std::vector<std::string>, std::vector<std::string>, AttributeMap>> attrChanges;
  LegacyEvent<lc::PNotifyCardAttrChanged>(*client).Add(lc::PNotifyCardAttrChanged::Event::Handler::Lambda(
      [&](const auto& equip, const auto& halidom, const AttributeMap& a) { attrChanges.emplace_back(equip, halidom, a); }));

  ByteWriter bond;
  // Four int32 values, a card count, a text length and 6 letters make 16 + 1 + 4 + 6 = 27 bytes,
  // and two cards of 5 bytes each bring it to 37. The card count stands before the name although
  // the cards follow it. A flag of 1 reads as true and 2 as false, so the flag is not a plain
  // nonzero test.
  bond.Int32(4).Int32(7).Int32(30).Int32(90).Byte(2).Int32(6).Text("Brothe").Int32(1001).Byte(1).Int32(1002).Byte(2);
  int32_t offset = 0;
  const auto one = layout::Read<CardRelation>(bond.bytes, offset);
  EXPECT_EQ(offset, 37);
  EXPECT_EQ(one.Name, "Brothe");
  EXPECT_EQ(one.Cards, (std::map<int32_t, bool>{{1001, true}, {1002, false}}));
  ByteWriter r;
  r.Int32(3).Int32(2);
  // The bond just read at offset 0 is now read again behind an 8-byte head of card and count,
  // followed by a second bond with an empty name and no cards. If the first were measured wrongly,
  // the second would start at the wrong byte.
  r.bytes.insert(r.bytes.end(), bond.bytes.begin(), bond.bytes.end());
  r.Int32(1).Int32(2).Int32(3).Int32(4).Byte(0).Int32(0);
  Deliver(relation, r);
  // Each text carries its own int32 length, and the empty one in the middle must still take its
  // place in the list.
  Deliver(changed, ByteWriter().Byte(3).Text32("A").Text32("").Text32("Bc"));
  ByteWriter a;
  // The three counts come first: one equipment name, no halidom name, two attributes. The
  // attributes of 8 bytes each follow, and the names come last, so the start of the names is 2 + 3
  // + 16 = 21.
  a.Byte(1).Byte(0).Byte(2).Int32(1).Int32(10).Int32(2).Int32(20);
  ASSERT_EQ(a.bytes.size() + 2, 21u) << "the names start at offset 21";
  a.Text32("Set");
  Deliver(attrs, a);
  Deliver(changed, ByteWriter().Byte(1).Int32(-1));  // a negative length fails

  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0].first, 3);
  ASSERT_EQ(relations[0].second.size(), 2u);
  EXPECT_EQ(relations[0].second[0].AttrType, static_cast<MagicAttribute>(7));
  EXPECT_EQ(relations[0].second[1].Name, "");
  EXPECT_TRUE(relations[0].second[1].Cards.empty());
  // Only the first notice is here; the one with length -1 raised no event and accounts for the
  // single error counted below.
  EXPECT_EQ(names, (std::vector<std::vector<std::string>>{{"A", "", "Bc"}}));
  ASSERT_EQ(attrChanges.size(), 1u);
  EXPECT_EQ(std::get<0>(attrChanges[0]), (std::vector<std::string>{"Set"}));
  EXPECT_TRUE(std::get<1>(attrChanges[0]).empty());
  EXPECT_EQ(std::get<2>(attrChanges[0]).size(), 2u);
  EXPECT_EQ(Errors().size(), 1u);

  // Waking: a skill count of -1 reads no skill; the change record stands before the materials.
  ByteWriter wake;
  // This head is 11 bytes: the material count is the byte at 6 and the skill count is the int32 at
  // 7 to 10. The change record then fills 11 to 42.
  wake.Byte(1).Int32(70).Byte(1).Byte(1).Int32(-1);
  ChangeInfo(wake, 10);
  // One material takes 16 + 6 + 4 = 26 bytes, which ends the record at 69 when there are no
  // skills.
  wake.Int32(5).Int32(600).Int32(2).Int32(1).Byte(0).Byte(3).Byte(0).Byte(0).Byte(0).Byte(0).Int32(0);
  offset = 0;
  const auto none = layout::Read<CardWaken::Info>(wake.bytes, offset);
  EXPECT_EQ(offset, static_cast<int32_t>(wake.bytes.size()));
  EXPECT_TRUE(none.Skills.empty());
  EXPECT_EQ(none.ChangeInfo.SrcAttack, 11);
  ASSERT_EQ(none.Materials.size(), 1u);
  EXPECT_EQ(none.Materials[0].ItemID, 600);
  // Overwrites the skill count in place, low byte first, turning -1 into 2. All four bytes must
  // change, since any 0xFF left behind would give a different count.
  wake.bytes[7] = 2;  // two skill lines
  wake.bytes[8] = wake.bytes[9] = wake.bytes[10] = 0;
  // Skills follow the materials, so appending them is enough. Each is 6 bytes: star, enabled flag
  // and id. As with the bond cards, 1 is true and 2 is false.
  wake.Byte(5).Byte(1).Int32(301).Byte(6).Byte(2).Int32(302);
  // The previous read left the offset at the end of its record, so it must go back to 0 before the
  // same bytes are read again.
  offset = 0;
  const auto two = layout::Read<CardWaken::Info>(wake.bytes, offset);
  ASSERT_EQ(two.Skills.size(), 2u);
  EXPECT_EQ(two.Skills[0].Star, 5);
  EXPECT_TRUE(two.Skills[0].Enabled);
  EXPECT_FALSE(two.Skills[1].Enabled);
  EXPECT_EQ(two.Skills[1].SkillID, 302);
}

TEST_F(CardRefineryTest, SpiritAndEquipmentRepliesPassTheirFieldsInOrder) {
  std::vector<std::tuple<std::string, SysError, int32_t>> upgrades;
  // Subscribes, enters and delivers for one handler type. The handler argument only carries its
  // type into H. The name is copied into the subscriber because the subscription outlasts this
  // call, while upgrades is taken by reference so that all three calls fill one list.
  const auto follow = [&](auto handler, const std::string& name) {
    using H = decltype(handler);
    LegacyEvent<H>(*client).Add(H::Event::Handler::Lambda(
        [&upgrades, name](const SysError& r, const int32_t& card) { upgrades.emplace_back(name, r, card); }));
    Deliver(Enter(name), ByteWriter().Byte(24).Int32(100042));
  };
  follow(lc::PCardSpiritUpgrade{}, "onCardSpiritUpgrade");
  follow(lc::PCardSpiritAttrLevelUpgrade{}, "onCardSpiritAttrLevelUpgrade");
  follow(lc::PResetCardSpiritAttrLevel{}, "onResetCardSpiritAttrLevel");
  for (const auto& [name, result, card] : upgrades) {
    EXPECT_EQ(result, static_cast<SysError>(24)) << name;
    EXPECT_EQ(card, 100042) << name;
  }
  // The loop above would pass on an empty list, so this count is what proves that each reply
  // raised its event.
  EXPECT_EQ(upgrades.size(), 3u);

  std::shared_ptr<Card::SpiritInfo> spirit;
  LegacyEvent<lc::PGetCardSpiritInfo>(*client).Add(
      lc::PGetCardSpiritInfo::Event::Handler::Lambda([&](const auto& s) { spirit = s; }));
  // Eight int32 values come first, with BattlePoint as the seventh, then a one-byte count and 12
  // bytes per attribute, whose last int32 is CurLevel.
  Deliver(Enter("onGetCardSpiritInfo"),
          ByteWriter().Int32(100042).Int32(3).Int32(40).Int32(1).Int32(500).Int32(0).Int32(9000).Int32(0)
              .Byte(1).Int32(11).Int32(12).Int32(2));
  ASSERT_TRUE(spirit);
  EXPECT_EQ(spirit->BattlePoint, 9000);
  ASSERT_EQ(spirit->AttrInfo.size(), 1u);
  EXPECT_EQ(spirit->AttrInfo[0].CurLevel, 2);

  std::vector<std::pair<int32_t, size_t>> graphs;
  LegacyEvent<lc::PGetCardSpiritGraphInfo>(*client).Add(lc::PGetCardSpiritGraphInfo::Event::Handler::Lambda(
      [&](const int32_t& total, const auto& list) { graphs.emplace_back(total, list.size()); }));
  // After the total of 15 and the count of 2, the first graph ends with a nested count of 1 and
  // one pair, and the second with a nested count of 0. The entries therefore differ in length, 18
  // and 10 bytes.
  Deliver(Enter("onGetCardSpiritGraphInfo"),
          ByteWriter().Int32(15).Int32(2).Byte(1).Byte(255).Int32(5).Int32(1).Int32(3).Int32(30).Byte(0).Byte(1).Int32(2).Int32(0));
  EXPECT_EQ(graphs, (std::vector<std::pair<int32_t, size_t>>{{15, 2}}));

  std::vector<std::pair<int32_t, std::vector<EquipSystem::RelationInfo>>> equips;
  LegacyEvent<lc::PGetEquipRelations>(*client).Add(lc::PGetEquipRelations::Event::Handler::Lambda(
      [&](const int32_t& card, const auto& list) { equips.emplace_back(card, list); }));
  // The list count is a single byte here, whereas onGetCardRelation sends an int32. The name
  // closes the entry, with its length in front.
  Deliver(Enter("onGetEquipRelations"), ByteWriter().Int32(6).Byte(1).Int32(1).Int32(700).Byte(1).Byte(0).Text32("Set"));
  ASSERT_EQ(equips.size(), 1u);
  EXPECT_EQ(equips[0].first, 6);
  ASSERT_EQ(equips[0].second.size(), 1u);
  EXPECT_EQ(equips[0].second[0].Name, "Set");

  std::vector<std::tuple<int32_t, SysError, size_t>> deconstructed;
  LegacyEvent<lc::PEquipDeconstruct>(*client).Add(lc::PEquipDeconstruct::Event::Handler::Lambda(
      [&](const int32_t& item, const SysError& r, const auto& rewards) { deconstructed.emplace_back(item, r, rewards.size()); }));
  const uint16_t deconstruct = Enter("onEquipDeconstruct");
  // The trailing 123456 reaches no subscriber; the event carries the item, the result and an empty
  // reward list.
  Deliver(deconstruct, ByteWriter().Int32(12).Byte(0).Int32(123456));
  Deliver(deconstruct, ByteWriter().Int32(12).Byte(0).Byte(1));  // the dropped int32 must be there
  // Only the complete reply is listed. The second body has one byte where four are needed, so it
  // fails and leaves the one error counted next.
  EXPECT_EQ(deconstructed, (std::vector<std::tuple<int32_t, SysError, size_t>>{{12, SysError::E_Ok, 0}}));
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(CardRefineryTest, TheSilentRepliesReadAndRaiseNothing) {
  int raised = 0;
  // Only the reset and recycle events are watched. For the other three names the test relies on
  // the row's Empty mark and on the log staying empty.
  LegacyEvent<lc::PEquipReset>(*client).Add(
      lc::PEquipReset::Event::Handler::Lambda([&](const auto&, const auto&, const auto&) { ++raised; }));
  LegacyEvent<lc::PCardRecycle>(*client).Add(
      lc::PCardRecycle::Event::Handler::Lambda([&](const auto&, const auto&, const auto&) { ++raised; }));
  for (const char* name : {"onEquipReset", "onGetEquipResetInfo", "onGetEquipDeconstructInfo",
                           "onGetCardRecycleInfo", "onCardRecycle"}) {
    const LegacyHandlerRow* row = LegacyHandlers::Find(name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_TRUE(row->Empty) << name;
    // These handlers accept the body without reading it, so the same 9 bytes serve all five names
    // and log no error.
    Deliver(Enter(name), ByteWriter().Int32(1).Byte(0).Int32(0));
  }
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CardRefineryTest, EveryNameOfTheHeroDevelopmentRecordsResolvesForScripts) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The checks return their failures as text, so an empty string means that everything passed.
  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      eq(unresolved({
        "CardRefinery",
        "CardRefinery.Info",
        "CardRelation",
        "CardWaken",
        "CardWaken.Info",
        "CardWaken.SkillInfo",
        "CardRefinery.Info.New", "CardRefinery.Info.Read", "CardRelation.Read", "CardWaken.Info.Read",
        "CardWaken.SkillInfo.Read",
      }), "", "unresolved")

      return failures()
  )", "names"), "");
}

TEST_F(CardRefineryTest, AScriptFollowsRefiningAndBondsAndReadsAWakingRecordAtAnOffset) {
  // The environment must live through both scripts and the deliveries between them: the subscribed
  // Lua functions run in it, and they store their arguments in the global got for the second
  // script.
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  EXPECT_EQ(testing::RunLegacyChecksOn(env, *client, R"(
      got = {}
      eq(yarv.LegacyHandlers.Register(61300, "onGetCardRefiningInfo"), true, "refining entered")
      eq(yarv.LegacyHandlers.Register(61301, "onGetCardRelation"), true, "bonds entered")
      client.OnGetCardRefiningInfo:Add(function(info) got.info = info end)
      client.OnGetCardRelation:Add(function(card, relations) got.card, got.relations = card, relations end)
      eq(client.OnCardRecycle:Count(), 0, "a silent reply's event is there")
      return failures()
  )", "follow"), "");
  gorun::protobuf::GSS2CGetCardAdvanceInfo message;
  message.set_can_advance(true);
  message.set_gold(900);
  message.set_is_max(2);
  for (int32_t v : {3, 1, 2}) {
    auto* m = message.add_materials();
    m->set_type(5);
    m->set_value(v);
  }
  const std::string bytes = message.SerializeAsString();
  // The id is written out because the script registered 61300 and 61301 itself instead of getting
  // one from Enter.
  Deliver(61300, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  Deliver(61301, ByteWriter().Int32(7).Int32(1).Int32(3).Int32(4).Int32(10).Int32(50).Byte(2).Int32(6).Text("Bond!!")
                     .Int32(101).Byte(1).Int32(102).Byte(2));

  // The waking body is 11 + 32 + 6 = 49 bytes, and reading it behind two extra bytes ends at 2 +
  // 49. Cut to 20 bytes, it still holds the 11-byte head but not the change record, so the error
  // names offset 11, where that record starts. Offset 50 already lies past the 49 bytes and must
  // fail as well.
  EXPECT_EQ(testing::RunLegacyChecks(env, R"(
      local i = got.info
      eq(i.CanRefining, true, "CanRefining"); eq(i.Gold, 900, "Gold"); eq(i.IsMax, true, "is_max 2")
      eq(#i.Materials, 3, "Materials"); eq(i.Materials[1].Value, 3, "message order"); eq(i.Materials[3].Type, 5, "Type")
      eq(i.ChangeInfo, nil, "no change record"); eq(next(i.RefiningPreviewInfo), nil, "no preview")
      eq(got.card, 7, "cardIndex"); eq(#got.relations, 1, "relations")
      local r = got.relations[1]
      eq(r.Quality, 3, "Quality"); eq(r.AttrType, 4, "AttrType"); eq(r.AttrValue, 10, "AttrValue")
      eq(r.AttrMaxValue, 50, "AttrMaxValue"); eq(r.Name, "Bond!!", "Name")
      eq(r.Cards[101], true, "flag 1"); eq(r.Cards[102], false, "flag 2")

      local made = yarv.CardRefinery.Info.New({can_advance = false, gold = 5, is_max = 0, materials = {{type = 1, value = 2}}})
      eq(made.Gold, 5, "New Gold"); eq(made.IsMax, false, "New IsMax"); eq(made.Materials[1].Value, 2, "New Materials")

      local body = bytes("BiBBi", 1, 77, 0, 0, 1) .. string.rep("\0", 32) .. bytes("BBi", 3, 1, 555)
      local w, offset = yarv.CardWaken.Info.Read("\1\2" .. body, 2)
      eq(offset, 2 + 49, "the offset past the record")
      eq(w.CanWaken, true, "CanWaken"); eq(w.Gold, 77, "Gold"); eq(w.IsMax, false, "IsMax"); eq(#w.Materials, 0, "Materials")
      eq(#w.Skills, 1, "Skills"); eq(w.Skills[1].Star, 3, "Star"); eq(w.Skills[1].Enabled, true, "Enabled")
      eq(w.Skills[1].SkillID, 555, "SkillID")
      local ok, err = pcall(yarv.CardWaken.Info.Read, body:sub(1, 20), 0)
      eq(ok, false, "a short body")
      eq(tostring(err):find("CardWaken.Info", 1, true) ~= nil and tostring(err):find("offset 11", 1, true) ~= nil, true,
         "the error names record, field and offset: " .. tostring(err))
      ok, err = pcall(yarv.CardWaken.Info.Read, body, 50)
      eq(ok, false, "an offset past the bytes")
      eq(tostring(err):find("CardWaken.Info", 1, true) ~= nil, true, "past the bytes: " .. tostring(err))
      local s, after = yarv.CardWaken.SkillInfo.Read(bytes("BBi", 2, 0, 9), 0)
      eq(s.SkillID, 9, "a nested record alone"); eq(after, 6, "its size")
      return failures()
  )", "records"), "");
  // The two failed reads surface as Lua errors that pcall catches, so they must not appear in the
  // client's log.
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
}  // namespace yarv
