// The fight input records built outside the engine: heroes from the hero model and from the
// server's battle record, giants of a giant card, and the animation clip events in JSON.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "fight/ActorData.h"
#include "fight/AnimationClipEventInfo.h"
#include "fight/BattleData.h"
#include "fight/FightActorLoad.h"
#include "heroes/Card.h"
#include "heroes/Item.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

class FightActorDataTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    // The three types separate a hero's skill list: type 0 gives the normal attack, type 2 the
    // power skill and type 1 a passive skill.
    AddScript("luasettings_skills",
              "return { [1] = { ID = 1, SkillType = 0 }, [2] = { ID = 2, SkillType = 2 }, [3] = { ID = 3, SkillType = 1 } }");
    ASSERT_TRUE(Host());
    // Tests below compare the number of logged errors, so whatever the script host logged while
    // starting is dropped first.
    ClearLog();
  }
};

std::shared_ptr<Item> Worn(int32_t id, Item::Type type) {
  auto item = std::make_shared<Item>();
  item->ID = id;
  item->ItemType = type;
  return item;
}

TEST_F(FightActorDataTest, HeroFromTheHeroModel) {
  Card card;
  card.ID = 100123;
  card.Level = 30;
  card.FinalAttributes.Life = 5000;
  card.FinalAttributes.Attack = 700;
  // The slots are filled out of order, 3 before 1, to show that the resulting list follows the
  // slot numbers. Slot 2 holds a normal item and slot 4 none at all, and neither may appear in it.
  card.Equipments[3] = {Worn(30000002, Item::Type::IMT_SpecialEquip), 3};
  card.Equipments[1] = {Worn(20000001, Item::Type::IMT_SpecialEquip), 1};
  card.Equipments[2] = {Worn(10000001, Item::Type::IMT_NormalEquip), 2};
  card.Equipments[4] = {nullptr, 4};
  const auto a = CardToActor::CreateActor(card);
  EXPECT_EQ(a->ID, 100123);
  EXPECT_EQ(a->life, 5000);
  // A hero from the model starts at full health: life and maxLife both come from
  // FinalAttributes.Life.
  EXPECT_EQ(a->maxLife, 5000);
  EXPECT_EQ(a->attack, 700);
  EXPECT_EQ(a->level, 30);
  EXPECT_EQ(a->serverIndex, 0) << "the caller numbers heroes";
  EXPECT_EQ(a->itemSpecEquips, (std::vector<int32_t>{20000001, 30000002})) << "slot order";
  // Without extra skills the list is present and empty, which is what the comparison with an empty
  // vector asks for.
  EXPECT_EQ(a->SpecEquipSkills, std::vector<int32_t>{});
}

TEST_F(FightActorDataTest, HeroFromTheServerBattleRecord) {
  gorun::protobuf::S_CardInfoForBattle info;
  info.set_id(100456);
  // In this record life is the maximum and cur_life the present value, so the actor must end with
  // maxLife 5000 and life 3200.
  info.set_life(5000);
  info.set_cur_life(3200);
  // The values from here on differ from one another, so two swapped fields cannot cancel out in
  // the checks below.
  info.set_attack(10);
  info.set_defense(11);
  info.set_base_power(12);
  info.set_level(13);
  info.set_critical_rate(14);
  info.set_thorns_damage(15);
  info.set_regeneration(16);
  info.set_execute_limit(17);
  info.add_extra_skills(901);
  // Added in the order 3, 1, 2 so that a result taken from the position in the list, not from the
  // skill's type, would be wrong.
  for (int32_t skill : {3, 1, 2}) info.add_skills(skill);
  // Pairs of item type and id. Type 2 is the special equipment, so 31 and 33 are kept in list
  // order and 32 with type 1 is dropped.
  for (const auto& [type, id] : std::vector<std::pair<int32_t, int32_t>>{{2, 31}, {1, 32}, {2, 33}}) {
    auto* e = info.add_equips();
    e->mutable_item()->set_itemtype(type);
    e->mutable_item()->set_itemid(id);
  }
  info.add_equips();  // an empty slot
  const auto a = CardToActor::CreateActor(info);
  EXPECT_EQ(a->ID, 100456);
  EXPECT_EQ(a->maxLife, 5000);
  EXPECT_EQ(a->life, 3200);
  // Nothing in the record was set for this value, and it stays at 0.
  EXPECT_EQ(a->Spirituality, 0);
  EXPECT_EQ(a->attack, 10);
  EXPECT_EQ(a->defence, 11);
  EXPECT_EQ(a->power, 12);
  EXPECT_EQ(a->level, 13);
  EXPECT_EQ(a->Critical, 14);
  EXPECT_EQ(a->FeedbackDamage, 15);
  EXPECT_EQ(a->LifeResponse, 16);
  EXPECT_EQ(a->ExecuteLimit, 17);
  EXPECT_EQ(a->itemSpecEquips, (std::vector<int32_t>{31, 33}));
  EXPECT_EQ(a->SpecEquipSkills, std::vector<int32_t>{901});
  EXPECT_EQ(a->normalAttack, 1);
  EXPECT_EQ(a->powerSkill, 2);
  EXPECT_EQ(a->passiveSkill, std::vector<int32_t>{3});
}

// A skill list without a power skill (here only the normal attack 1 and an unknown id) gives -1,
// "none", on every road from a hero record, never the id 0.
TEST_F(FightActorDataTest, NoPowerSkillInTheListIsNone) {
  Card card;
  // 99 has no row in the skills table. It must neither stop the read nor end up as one of the two
  // skills.
  card.Skills = {1, 99};
  gorun::protobuf::S_CardInfoForBattle survival;
  gorun::protobuf::CardInfoForBattle battle;
  for (int32_t skill : {1, 99}) {
    survival.add_skills(skill);
    battle.add_skills(skill);
  }
  // The three roads are the hero model, the survival record and the battle record. The last goes
  // through the ActorData constructor and not through CreateActor, so a change to one road can
  // miss the other.
  for (const auto& a : {CardToActor::CreateActor(card), CardToActor::CreateActor(survival), std::make_shared<ActorData>(4, battle)}) {
    EXPECT_EQ(a->normalAttack, 1);
    EXPECT_EQ(a->powerSkill, -1);
  }
}

TEST_F(FightActorDataTest, GiantOfACardHasOnePart) {
  gorun::protobuf::CardInfoForBattle info;
  info.set_id(300777);
  info.set_life(9000);
  // The first argument becomes the server index of the single part, and the card's id serves as
  // the group id since a card belongs to no monster group.
  GorunData giant(41, info);
  EXPECT_EQ(giant.GroupID, 300777);
  EXPECT_EQ(giant.GorunGroupIndex, -1);
  ASSERT_EQ(giant.bodys.size(), 1u);
  const auto head = giant.GetDataByBodyPart(GorunBody::HeadAndNeck);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->serverIndex, 41);
  EXPECT_EQ(giant.GetDataByBodyPart(GorunBody::LeftArm), nullptr);
  // The lookup goes by server index, not by position: 41 finds the head, while 40 finds nothing
  // and gives null.
  EXPECT_EQ(giant.GetDataByIndex(40), nullptr);
  EXPECT_EQ(giant.GetDataByIndex(41), head);
  // The list holds indexes of dead parts. 41 is the giant's one part, so the giant counts as dead,
  // and the unrelated 7 does no harm.
  EXPECT_TRUE(giant.CheckIsDeadState({7, 41}));
  giant.SetLife(100, 200);
  EXPECT_EQ(head->life, 100);
  EXPECT_EQ(head->maxLife, 200);

  // Built from a group id alone, the giant has no body parts until someone adds them.
  GorunData group(12);
  EXPECT_EQ(group.GroupID, 12);
  EXPECT_EQ(group.GorunGroupIndex, -1);
  EXPECT_TRUE(group.bodys.empty());
  group.SetLife(1, 1);  // no head: logged, nothing set
  // The log was emptied in SetUp, so a count of 1 also says that nothing above this logged an
  // error, including the lookups that found nothing.
  EXPECT_EQ(Errors().size(), 1u);

  int32_t offset = 5;
  // With no bytes to read, the offset stays at 5 and the record comes out empty.
  const ClientCore::BattleData battle(std::span<const uint8_t>(), offset);
  EXPECT_EQ(offset, 5);
  EXPECT_TRUE(battle.UUID().empty());
  EXPECT_TRUE(battle.Actions().empty());
}

std::shared_ptr<AnimationClipEventInfo> Event(std::string name, AnimationClipEventType type, float time) {
  auto e = std::make_shared<AnimationClipEventInfo>();
  e->mAnimationClipName = std::move(name);
  e->mAnimationClipEventType = type;
  e->mAnimationClipEventTime = time;
  return e;
}

TEST_F(FightActorDataTest, AnimationEventsWriteAndReadJson) {
  const AnimationClipEventInfo::List events{Event("Hit01", AnimationClipEventType::ACET_HitFrame, 0.5f),
                                            Event("Blood", AnimationClipEventType::ACET_BloodFrame, 2)};
  engine::JsonValue writer = engine::JsonValue::object();
  AnimationClipEventInfo::WriteEventInfoToJson(&events, "events", writer);
  // The whole text is compared, which fixes the order of the keys, the type written by its name
  // and not its number, and a whole time written as 2.0.
  EXPECT_EQ(writer.dump(),
            R"({"events":[{"AnimationClipName":"Hit01","AnimationClipEventType":"ACET_HitFrame","AnimationClipEventTime":0.5},)"
            R"({"AnimationClipName":"Blood","AnimationClipEventType":"ACET_BloodFrame","AnimationClipEventTime":2.0}]})");
  engine::JsonValue untouched = engine::JsonValue::object();
  // A null list writes nothing at all, not even an empty array under the key.
  AnimationClipEventInfo::WriteEventInfoToJson(nullptr, "events", untouched);
  EXPECT_TRUE(untouched.empty());

  // The list has to be sized before the load: reading fills the entries that are there and does
  // not add more.
  AnimationClipEventInfo::List back(2);
  AnimationClipEventInfo::LoadEventInfoFromJsonData(&back, writer["events"]);
  ASSERT_TRUE(back[0] && back[1]);
  EXPECT_EQ(back[0]->mAnimationClipName, "Hit01");
  EXPECT_EQ(back[0]->mAnimationClipEventType, AnimationClipEventType::ACET_HitFrame);
  EXPECT_FLOAT_EQ(back[0]->mAnimationClipEventTime, 0.5f);
  EXPECT_EQ(back[1]->mAnimationClipEventType, AnimationClipEventType::ACET_BloodFrame);
  EXPECT_FLOAT_EQ(back[1]->mAnimationClipEventTime, 2);
  EXPECT_TRUE(Errors().empty());
}

// A time written as an integer reads as that number; other faults end the read at the element.
TEST_F(FightActorDataTest, AnimationEventReadStopsAtABadElement) {
  // Stands in the third place of the lists below. Whether it is still there afterwards tells if
  // the read got as far as the third element.
  auto keep = Event("Keep", AnimationClipEventType::ACET_Unknown, 9);
  // Builds an array of three whose first and last elements are good; the caller supplies the
  // middle one.
  auto array = [](const char* second) {
    return engine::JsonValue::parse(std::string(R"([{"AnimationClipName":"A","AnimationClipEventType":"ACET_HitFrame","AnimationClipEventTime":0.25},)") +
                                    second + R"(,{"AnimationClipName":"C","AnimationClipEventType":"ACET_HitFrame","AnimationClipEventTime":3.0}])");
  };
  AnimationClipEventInfo::List whole{nullptr, nullptr, keep};
  AnimationClipEventInfo::LoadEventInfoFromJsonData(
      &whole, array(R"({"AnimationClipName":"B","AnimationClipEventType":"ACET_BloodFrame","AnimationClipEventTime":1})"));
  ASSERT_TRUE(whole[1] && whole[2]);
  EXPECT_FLOAT_EQ(whole[1]->mAnimationClipEventTime, 1);
  // The read went on past the integer time, so the third entry was replaced by the one from the
  // JSON.
  EXPECT_EQ(whole[2]->mAnimationClipName, "C");

  AnimationClipEventInfo::List cut{nullptr, nullptr, keep};
  ClearLog();
  AnimationClipEventInfo::LoadEventInfoFromJsonData(
      &cut, array(R"({"AnimationClipName":"B","AnimationClipEventType":"ACET_Nope","AnimationClipEventTime":1.0})"));
  ASSERT_TRUE(cut[0] && cut[1]);
  EXPECT_EQ(cut[0]->mAnimationClipName, "A");
  // The unknown type name is met after the clip name has been stored, so the entry is left half
  // filled.
  EXPECT_EQ(cut[1]->mAnimationClipName, "B") << "the fields read before the failure";
  // Compares pointers: the third entry is the very object put in before the load.
  EXPECT_EQ(cut[2], keep);
  EXPECT_EQ(Errors().size(), 1u);

  // One entry against three elements: the first is read and the rest are ignored, so the size
  // stays 1.
  AnimationClipEventInfo::List shorter{nullptr};
  AnimationClipEventInfo::LoadEventInfoFromJsonData(
      &shorter, array(R"({"AnimationClipName":"B","AnimationClipEventType":"ACET_HitFrame","AnimationClipEventTime":1.0})"));
  ASSERT_EQ(shorter.size(), 1u);
  EXPECT_EQ(shorter[0]->mAnimationClipName, "A");
}

}  // namespace
}  // namespace yarv::testing
