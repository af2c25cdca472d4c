/*
 * Turns fight rounds, QTE results and performance actions into .NET-style binary serialization
 * images and back. Each class has one member list (VisitRecordMembers), and three visitors run
 * over it: SchemaVisitor fills the Registry with the layout, Writer emits the records, Binder sets
 * the fields. Reading takes two passes: Parser checks the bytes against the Registry and keeps
 * them as nodes by object id, then Binder builds objects from those nodes. Layout, output and
 * input come from the same list, so its order is part of the format. A failed write gives no
 * image, a failed read gives null.
 */
#include "fight/BinarySerialization.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/lua/LuaSignature.h"
#include "fight/ActorData.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightRoundData.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fight/LSAction.h"

namespace yarv {
namespace {

// Record kinds, member kinds and primitive kinds of the format; only these are written or read.
enum RecordType : uint8_t {
  // These numbers are bytes of stored images, so renumbering one makes existing images unreadable.
  // The writer emits one kObjectNull for each null; the two null-run kinds are only read, and only
  // inside object arrays.
  kSerializedStreamHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
};

// The kind decides which extra type data follows it in a class record: a primitive byte for the
// two primitive kinds, a name for a system class, a name and a library id for a class, and nothing
// for strings and object arrays.
enum BinaryType : uint8_t {
  kBtPrimitive = 0,
  kBtString = 1,
  kBtSystemClass = 3,
  kBtClass = 4,
  kBtObjectArray = 5,
  kBtPrimitiveArray = 7,
};

enum PrimitiveType : uint8_t { kPtBoolean = 1, kPtByte = 2, kPtInt32 = 8 };

// The two code libraries: the fight classes (FightModule, FightLockstep) and the game records
// (YarvGame). Collections are system classes and need no library.
constexpr int kLibFight = 0;
// The fight and game values index both kLibraryNames and Writer::m_libIds. kLibSystem lies outside
// those arrays, so it has to be ruled out before a library value is used as an index.
constexpr int kLibGame = 1;
constexpr int kLibSystem = -1;
constexpr std::string_view kLibraryNames[2] = {"YarvFight, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
                                               "YarvGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"};

// Inline objects and bound references nest at most this deep.
constexpr int kMaxDepth = 64;

// Decides by prefix alone: "YarvGame.GorunBody" gives kLibGame, "FightModule.Attribute" gives
// kLibFight. A name with neither prefix also counts as a fight class, and kLibSystem is never
// returned, so collections must set it themselves.
constexpr int LibraryOf(std::string_view typeName) { return typeName.starts_with("YarvGame.") ? kLibGame : kLibFight; }

// The storage name of a property-backed member.
std::string Backing(std::string_view property) { return "<" + std::string(property) + ">k__BackingField"; }

// The declared type of one member. The writer prints it into the class record and the parser
// demands the same values back, so a changed member type makes older images fail to read.
struct TypeRef {
  uint8_t binary = kBtPrimitive;
  uint8_t primitive = 0;  // kBtPrimitive, kBtPrimitiveArray
  std::string name;       // kBtClass, kBtSystemClass
  int lib = kLibSystem;   // kBtClass
  bool operator==(const TypeRef&) const = default;
};

enum class DefKind : uint8_t { Class, Enum, List, Dictionary };

// The layout of one recorded type. For an enumeration the member list holds just its number; for a
// collection it holds the backing arrays, not the elements.
struct ClassDef {
  uint32_t index = 0;  // order of definition, for the writer's per-image tables
  std::string name;
  int lib = kLibSystem;
  DefKind kind = DefKind::Class;
  std::vector<std::pair<std::string, TypeRef>> members;
  int32_t enumMin = 0, enumMax = 0;  // DefKind::Enum
};

// ---- type names ----

template <class E>
struct EnumInfo;
// The range is inclusive at both ends and is checked only on reading. An enumerator added past
// kMax would still be written, but the image would then be refused, so widen the range together
// with the enumeration.
template <>
struct EnumInfo<FightPosition> {
  static constexpr std::string_view kName = "YarvGame.FightPosition";
  static constexpr int32_t kMin = 0, kMax = 2;
};
template <>
struct EnumInfo<GorunBody> {
  static constexpr std::string_view kName = "YarvGame.GorunBody";
  static constexpr int32_t kMin = 0, kMax = 5;
};
template <>
struct EnumInfo<PerformanceType> {
  static constexpr std::string_view kName = "YarvGame.PerformanceType";
  static constexpr int32_t kMin = -1, kMax = 3;
};
template <>
struct EnumInfo<Attribute> {
  static constexpr std::string_view kName = "FightModule.Attribute";
  static constexpr int32_t kMin = -1, kMax = 26;
};
template <>
struct EnumInfo<FightStateFlag> {
  static constexpr std::string_view kName = "FightModule.FightStateFlag";
  static constexpr int32_t kMin = 0, kMax = 17;
};

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Vectors and deques share all the sequence code, since both offer size, iteration and push_back.
// Only TypeName tells them apart, as List or Queue.
template <class T>
struct IsSeq : std::false_type {};
template <class X>
struct IsSeq<std::vector<X>> : std::true_type {};
template <class X>
struct IsSeq<std::deque<X>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};

// A container member may be plain, optional or shared; these reach the container itself.
template <class C>
struct Container {
  using type = C;
};
template <class C>
struct Container<std::optional<C>> {
  using type = C;
};
template <class C>
struct Container<std::shared_ptr<C>> {
  using type = C;
};

template <class C>
const typename Container<C>::type* Deref(const C& c) {
  if constexpr (IsOptional<C>::value) {
    return c ? &*c : nullptr;
  } else if constexpr (IsShared<C>::value) {
    return c.get();
  } else {
    return &c;
  }
}

// Leaves an empty container in `c` and returns it. In the shared case a new container is made
// instead of clearing the old one, so other holders of the old pointer are not affected.
template <class C>
typename Container<C>::type& Emplace(C& c) {
  if constexpr (IsOptional<C>::value) {
    return c.emplace();
  } else if constexpr (IsShared<C>::value) {
    c = std::make_shared<typename Container<C>::type>();
    return *c;
  } else {
    c = C{};
    return c;
  }
}

template <class C>
void SetNull(C& c) {
  if constexpr (IsOptional<C>::value || IsShared<C>::value) {
    c.reset();
  } else {
    c = C{};
  }
}

template <class X>
std::string TypeName();

template <class X>
std::string TypeName() {
  // Builds collection names recursively from their element types: std::deque<int32_t> becomes
  // "System.Collections.Generic.Queue`1[[System.Int32]]". The result is both the key in the
  // Registry and the text in the image, so the spelling has to stay stable.
  if constexpr (std::is_same_v<X, int32_t>) {
    return "System.Int32";
  } else if constexpr (std::is_same_v<X, ActionImage>) {
    return "System.Byte[]";
  } else if constexpr (std::is_enum_v<X>) {
    return std::string(EnumInfo<X>::kName);
  } else if constexpr (IsShared<X>::value) {
    return std::string(X::element_type::kTypeName);
  } else if constexpr (IsSeq<X>::value) {
    using E = typename X::value_type;
    const char* kind = std::is_same_v<X, std::vector<E>> ? "List`1" : "Queue`1";
    return std::string("System.Collections.Generic.") + kind + "[[" + TypeName<E>() + "]]";
  } else if constexpr (IsMap<X>::value) {
    return "System.Collections.Generic.Dictionary`2[[" + TypeName<typename X::key_type>() + "],[" +
           TypeName<typename X::mapped_type>() + "]]";
  } else {
    return std::string(X::kTypeName);
  }
}

// What a member of C++ type X is declared as in its class record.
template <class X>
TypeRef TypeOf() {
  // The order of the cases matters. ActionImage is tested ahead of the collections so that it is
  // declared as a byte array, and collections ahead of IsShared, because a shared vector or map
  // has no kTypeName of its own to ask for.
  if constexpr (std::is_same_v<X, int32_t>) {
    return {kBtPrimitive, kPtInt32, {}, kLibSystem};
  } else if constexpr (std::is_same_v<X, bool>) {
    return {kBtPrimitive, kPtBoolean, {}, kLibSystem};
  } else if constexpr (std::is_same_v<X, std::string> || std::is_same_v<X, std::optional<std::string>>) {
    return {kBtString, 0, {}, kLibSystem};
  } else if constexpr (std::is_same_v<X, ActionImage>) {
    return {kBtPrimitiveArray, kPtByte, {}, kLibSystem};
  } else if constexpr (std::is_enum_v<X>) {
    return {kBtClass, 0, TypeName<X>(), LibraryOf(EnumInfo<X>::kName)};
  } else if constexpr (IsSeq<typename Container<X>::type>::value || IsMap<typename Container<X>::type>::value) {
    return {kBtSystemClass, 0, TypeName<typename Container<X>::type>(), kLibSystem};
  } else if constexpr (IsShared<X>::value) {
    return {kBtClass, 0, TypeName<X>(), LibraryOf(X::element_type::kTypeName)};
  } else {
    return {kBtClass, 0, TypeName<X>(), LibraryOf(X::kTypeName)};
  }
}

}  // namespace

// ---- the member lists, in record order ----
// One list per class serves the schema, the writer and the reader. Visitors take each member by
// name and reference; A::kReading tells whether values flow into the object.

template <class A>
void VisitRecordMembers(A& a, FightPerformanceUnit& x) {
  // Adding, removing, renaming or moving an entry in one of these lists changes the layout of the
  // class, and Parser::ClassRecord then refuses images made with the earlier list.
  a.M("mPlayerUUID", x.mPlayerUUID);
  a.M("index", x.index);
  a.M("unitName", x.unitName);
}

template <class A>
void VisitRecordMembers(A& a, FightUnit& x) {
  a.M("mPlayerUUID", x.mPlayerUUID);
  a.M("ID", x.ID);
  a.M("index", x.index);
  a.M("pos", x.pos);
  a.M("unitName", x.unitName);
  a.M("UniqueID", x.UniqueID);
  a.M("maxPower", x.maxPower);
  a.M("powerPool", x.powerPool);
  a.M("groupID", x.groupID);
  a.M("groupIndex", x.groupIndex);
  a.M("bodyPart", x.bodyPart);
  a.M("level", x.level);
  a.M("PosIndex", x.PosIndex);
  a.M("life", x.life);
  a.M("power", x.power);
  a.M("maxLife", x.maxLife);
  a.M("attack", x.attack);
  a.M("defence", x.defence);
  a.M("speed", x.speed);
  // P stores the member under its Backing name, here "<Spirituality>k__BackingField", while M
  // stores the name as given. Only SchemaVisitor looks at names; Writer and Binder go by position,
  // so swapping M and P changes the layout but not the values.
  a.P("Spirituality", x.Spirituality);
  a.P("Strength", x.Strength);
  a.P("Agility", x.Agility);
  a.P("Intellect", x.Intellect);
  a.P("IncreaseDamage", x.IncreaseDamage);
  a.P("ReduceDamage", x.ReduceDamage);
  a.P("SkillIncreaseDamage", x.SkillIncreaseDamage);
  a.P("SkillReduceDamage", x.SkillReduceDamage);
  a.P("FeedbackDamage", x.FeedbackDamage);
  a.P("LifeResponse", x.LifeResponse);
  a.P("ExecuteLimit", x.ExecuteLimit);
  a.P("Will", x.Will);
  a.P("Concentration", x.Concentration);
  a.P("Critical", x.Critical);
  a.P("AntiCriticalRate", x.AntiCriticalRate);
  a.P("CriticalDamage", x.CriticalDamage);
  a.P("HealingRate", x.HealingRate);
  a.P("Physique", x.Physique);
  a.M("normalAttack", x.normalAttack);
  a.M("powerSkill", x.powerSkill);
  a.P("passiveSkill", x.passiveSkill);
  a.P("itemSpecEquips", x.itemSpecEquips);
  a.P("SpecEquipSkills", x.SpecEquipSkills);
  a.P("TauntTargetIndex", x.TauntTargetIndex);
  a.M("isActionCompleted", x.isActionCompleted);
  a.P("isPowerSkillActionCompleted", x.isPowerSkillActionCompleted);
  a.M("getHurt", x.getHurt);
  a.M("totalDamage", x.totalDamage);
  a.M("totalGetHurt", x.totalGetHurt);
  a.M("totalGetHeal", x.totalGetHeal);
  a.M("isExecuted", x.isExecuted);
}

template <class A>
void VisitRecordMembers(A& a, ActorData& x) {
  a.M("ID", x.ID);
  a.M("serverIndex", x.serverIndex);
  a.M("life", x.life);
  a.M("maxLife", x.maxLife);
  a.M("attack", x.attack);
  a.M("defence", x.defence);
  a.M("speed", x.speed);
  a.M("power", x.power);
  a.M("maxPower", x.maxPower);
  a.M("level", x.level);
  a.M("normalAttack", x.normalAttack);
  a.M("powerSkill", x.powerSkill);
  a.M("passiveSkill", x.passiveSkill);
  a.M("itemSpecEquips", x.itemSpecEquips);
  a.M("SpecEquipSkills", x.SpecEquipSkills);
  a.P("Spirituality", x.Spirituality);
  a.P("Strength", x.Strength);
  a.P("Agility", x.Agility);
  a.P("Intellect", x.Intellect);
  a.P("IncreaseDamage", x.IncreaseDamage);
  a.P("ReduceDamage", x.ReduceDamage);
  a.P("Will", x.Will);
  a.P("Concentration", x.Concentration);
  a.P("Critical", x.Critical);
  a.P("AntiCriticalRate", x.AntiCriticalRate);
  a.P("CriticalDamage", x.CriticalDamage);
  a.P("HealingRate", x.HealingRate);
  a.P("Physique", x.Physique);
  a.P("SkillIncreaseDamage", x.SkillIncreaseDamage);
  a.P("SkillReduceDamage", x.SkillReduceDamage);
  a.P("FeedbackDamage", x.FeedbackDamage);
  a.P("LifeResponse", x.LifeResponse);
  a.P("ExecuteLimit", x.ExecuteLimit);
  a.M("isAction", x.isAction);
  a.M("pos", x.pos);
  a.M("bodyPart", x.bodyPart);
  a.M("unitName", x.unitName);
  a.M("UniqueID", x.UniqueID);
}

template <class A>
void VisitRecordMembers(A& a, GorunData& x) {
  a.M("GorunGroupIndex", x.GorunGroupIndex);
  a.M("GroupID", x.GroupID);
  a.M("bodys", x.bodys);
}

// This record is held by value and not through a shared pointer. It therefore has no null form,
// and the binder accepts each written record for one place only.
template <class A>
void VisitRecordMembers(A& a, FightStateTeamDungeonRecord& x) {
  a.M("FightUnitIndex", x.FightUnitIndex);
  a.M("StateUniqueID", x.StateUniqueID);
  a.M("StateID", x.StateID);
  a.M("LifeCounter", x.LifeCounter);
  a.M("ExData1", x.ExData1);
  a.M("ExData2", x.ExData2);
  a.M("ExData3", x.ExData3);
  a.M("ExData4", x.ExData4);
  a.M("stateFlags", x.stateFlags);
}

template <class A>
void VisitRecordMembers(A& a, LSAction& x) {
  // The names are built once and kept, as M takes only a view of them. The prefix marks a member
  // inherited from the base class, giving for instance "LSAction+<PlayerUUID>k__BackingField".
  static const std::string kNames[3] = {"LSAction+" + Backing("NetworkAverage"), "LSAction+" + Backing("RuntimeAverage"),
                                        "LSAction+" + Backing("PlayerUUID")};
  a.M(kNames[0], x.m_networkAverage);
  a.M(kNames[1], x.m_runtimeAverage);
  a.M(kNames[2], x.m_playerUUID);
}

template <class A>
void VisitRecordMembers(A& a, QTEOperationResultLSAction& x) {
  a.M("mQTETagID", x.mQTETagID);
  a.M("mResultPerformanceType", x.mResultPerformanceType);
  // The derived class's own members come first and the base's after them. Moving this call up
  // would shift every position in the record.
  VisitRecordMembers(a, static_cast<LSAction&>(x));
}

template <class A>
void VisitRecordMembers(A& a, FightRoundData& x) {
  a.M("m_PlayerUUID", x.m_PlayerUUID);
  a.M("m_RandomSeed", x.m_RandomSeed);
  a.M("m_TimeLineTask_id", x.m_TimeLineTask_id);
  a.M("m_FightPerformanceActionSerializedData", x.m_FightPerformanceActionSerializedData);
  a.M("m_QTEOperationResultLSActionList", x.m_QTEOperationResultLSActionList);
  a.M("m_TeamPlayer", x.m_TeamPlayer);
  a.M("m_TeamEnemy", x.m_TeamEnemy);
  a.M("m_GroupDict", x.m_GroupDict);
  a.M("StateCouter", x.StateCouter);
  a.M("m_FightState", x.m_FightState);
  a.M("m_DeadList", x.m_DeadList);
  a.M("m_GroupIndex", x.m_GroupIndex);
  a.M("m_ServerIndex", x.m_ServerIndex);
  a.M("m_Round", x.m_Round);
  a.M("mCombatRound", x.mCombatRound);
  a.M("_IsSelfHeroDead", x._IsSelfHeroDead);
  a.M("_IsActiveSkill", x._IsActiveSkill);
  a.M("_IsInstantKill", x._IsInstantKill);
  a.M("_QTEResultsInTheBattle", x._QTEResultsInTheBattle);
}

// The base members of every action, after the class's own.
template <class A>
void VisitActionBase(A& a, FightPerformanceAction& x) {
  static const std::string kReadFlag = "FightPerformanceAction+" + Backing("ReadFlag");
  // The flag is reachable only through a getter and a setter, so it passes through a local. When
  // writing, the local holds the current value; when reading, it starts false, is filled by M, and
  // only then goes to the setter.
  bool readFlag = A::kReading ? false : x.ReadFlag();
  a.M(kReadFlag, readFlag);
  if constexpr (A::kReading) x.SetReadFlag(readFlag);
  // The children are actions themselves, so this member makes writing and binding recursive. The
  // depth limits in Writer, Parser and Binder bound that recursion.
  a.M("FightPerformanceAction+childActions", x.childActions);
}

// Generates a member list that ends with the base members, so no action class can forget them. A
// class listed here must also stand in YARV_RECORDED_ACTIONS, or neither the writer's nor the
// binder's dispatch will find it.
#define YARV_ACTION_MEMBERS(Class, ...)              \
  template <class A>                                 \
  void VisitRecordMembers(A& a, Class& x) {          \
    __VA_ARGS__;                                     \
    VisitActionBase(a, x);                           \
  }

YARV_ACTION_MEMBERS(FPASupportHero, a.M("cardID", x.cardID); a.M("cardLife", x.cardLife); a.M("cardMaxLife", x.cardMaxLife);
                    a.M("cardPower", x.cardPower); a.M("cardLevel", x.cardLevel))
YARV_ACTION_MEMBERS(FPAPlayerEnter, a.M("posIndex", x.posIndex); a.M("actionUnit", x.actionUnit))
YARV_ACTION_MEMBERS(FPAGorunEnter, a.M("posIndex", x.posIndex); a.M("gorundata", x.gorundata); a.M("bodys", x.bodys);
                    a.M("m_isSummon", x.m_isSummon))
YARV_ACTION_MEMBERS(FPAActorLeave, a.M("actionUnit", x.actionUnit))
YARV_ACTION_MEMBERS(FPAActorRevive, a.M("actionUnit", x.actionUnit); a.M("life", x.life); a.M("power", x.power);
                    a.M("isActionCompleted", x.isActionCompleted))
YARV_ACTION_MEMBERS(FPAActorTurn, a.M("actionUnit", x.actionUnit))
YARV_ACTION_MEMBERS(FPACastSkill, a.M("actionUnit", x.actionUnit); a.M("targets", x.targets); a.M("skillID", x.skillID);
                    a.M("skillLevel", x.skillLevel))
YARV_ACTION_MEMBERS(FPAChangeAttribute, a.M("target", x.target); a.M("attribute", x.attribute); a.M("showValue", x.showValue);
                    a.M("value", x.value); a.M("isCritical", x.isCritical); a.M("m_isParry", x.m_isParry);
                    a.M("isPersisit", x.isPersisit); a.M("curValue", x.curValue))
YARV_ACTION_MEMBERS(FPAActionState, a.M("actionUnit", x.actionUnit); a.M("isActionCompleted", x.isActionCompleted))
YARV_ACTION_MEMBERS(FPAPowerSkillActionState, a.M("actionUnit", x.actionUnit); a.M("isCompleted", x.isCompleted))
YARV_ACTION_MEMBERS(FPAAddState, a.M("target", x.target); a.M("stateID", x.stateID); a.M("stateUniqueID", x.stateUniqueID))
YARV_ACTION_MEMBERS(FPARemoveState, a.M("target", x.target); a.M("stateID", x.stateID); a.M("stateUniqueID", x.stateUniqueID))
YARV_ACTION_MEMBERS(FPAStateLifeCounterChange, a.M("stateID", x.stateID); a.M("stateUniqueID", x.stateUniqueID);
                    a.M("lifeConter", x.lifeConter))
YARV_ACTION_MEMBERS(FPAStateSpecialAdd, a.M("stateID", x.stateID); a.M("stateUniqueID", x.stateUniqueID); a.M("flag", x.flag))
YARV_ACTION_MEMBERS(FPAStateStarRatingAdd, a.M("stateID", x.stateID); a.M("stateUniqueID", x.stateUniqueID))

#undef YARV_ACTION_MEMBERS

namespace {

// Every action class that the record carries.
#define YARV_RECORDED_ACTIONS(X)                                                                       \
  X(FPASupportHero) X(FPAPlayerEnter) X(FPAGorunEnter) X(FPAActorLeave) X(FPAActorRevive) X(FPAActorTurn) \
  X(FPACastSkill) X(FPAChangeAttribute) X(FPAActionState) X(FPAPowerSkillActionState) X(FPAAddState)     \
  X(FPARemoveState) X(FPAStateLifeCounterChange) X(FPAStateSpecialAdd) X(FPAStateStarRatingAdd)

// ---- schema ----

class Registry {
 public:
  // The constructor defines all record types before the first caller gets the registry, so Find
  // can recognise a class even if nothing has been written yet.
  static Registry& Get() {
    static Registry r;
    return r;
  }
  const ClassDef* Find(std::string_view name) const {
    auto it = m_defs.find(name);
    return it == m_defs.end() ? nullptr : &it->second;
  }
  // The definition of X (a record class, an enumeration or a collection), made on first use.
  template <class X>
  const ClassDef& Of();

 private:
  Registry();
  std::map<std::string, ClassDef, std::less<>> m_defs;
};

// Fills a layout from the types of the visited members and ignores their values. It must go
// through `reg`, not Get or Def: it first runs inside the registry's constructor, while the static
// in Get is still being initialised, and entering that again is undefined.
struct SchemaVisitor {
  static constexpr bool kReading = false;
  Registry& reg;
  ClassDef& def;
  template <class X>
  void M(std::string_view name, X&) {
    def.members.emplace_back(std::string(name), TypeOf<X>());
    using C = typename Container<X>::type;
    // Numbers, booleans, strings and byte images need no definition of their own. The rest is
    // unwrapped first: a shared object registers its element type, an optional or shared
    // collection registers the collection, and enumerations and by-value records register
    // themselves.
    if constexpr (!std::is_same_v<X, int32_t> && !std::is_same_v<X, bool> && !std::is_same_v<X, std::string> &&
                  !std::is_same_v<X, std::optional<std::string>> && !std::is_same_v<X, ActionImage>) {
      if constexpr (IsShared<X>::value && !IsSeq<C>::value && !IsMap<C>::value) {
        // Every recorded action class is registered by itself; the base names no class record.
        if constexpr (!std::is_same_v<typename X::element_type, FightPerformanceAction>) reg.Of<typename X::element_type>();
      } else if constexpr (IsSeq<C>::value || IsMap<C>::value) {
        reg.Of<C>();
      } else {
        reg.Of<X>();
      }
    }
  }
  template <class X>
  void P(std::string_view name, X& v) {
    M(Backing(name), v);
  }
};

// Returns the existing definition or makes it, together with those of the types it reaches.
// References stay valid while more definitions are added, because std::map does not move its
// nodes; the reader depends on that when it compares definitions by address.
template <class X>
const ClassDef& Registry::Of() {
  const std::string name = TypeName<X>();
  if (auto it = m_defs.find(name); it != m_defs.end()) return it->second;
  // The entry goes into the map before the members are visited. A type that reaches itself again
  // then finds this entry and stops, instead of recursing without end.
  ClassDef& def = m_defs[name];
  def.name = name;
  // Numbers the definitions from 0 in order of insertion: the first gets 0 as the map then holds
  // one entry. Taken before any nested definition is made, so each index is unique.
  def.index = static_cast<uint32_t>(m_defs.size() - 1);
  if constexpr (std::is_enum_v<X>) {
    def.kind = DefKind::Enum;
    def.lib = LibraryOf(EnumInfo<X>::kName);
    def.enumMin = EnumInfo<X>::kMin;
    def.enumMax = EnumInfo<X>::kMax;
    def.members.emplace_back("value__", TypeRef{kBtPrimitive, kPtInt32, {}, kLibSystem});
  } else if constexpr (IsSeq<X>::value) {
    using E = typename X::value_type;
    def.kind = DefKind::List;
    // Integers are stored as one packed primitive array, other elements as an array of object
    // records. Binder::Array makes the same choice from the element type, so the two have to
    // agree.
    def.members.emplace_back("_items", std::is_same_v<E, int32_t> ? TypeRef{kBtPrimitiveArray, kPtInt32, {}, kLibSystem}
                                                                   : TypeRef{kBtObjectArray, 0, {}, kLibSystem});
    SchemaVisitor v{*this, def};
    E e{};
    // Visiting a sample element registers the element's type, but also appends a nameless member.
    // The resize after it drops that one and leaves only "_items".
    if constexpr (!std::is_same_v<E, int32_t>) v.M("", e);
    def.members.resize(1);
  } else if constexpr (IsMap<X>::value) {
    using K = typename X::key_type;
    using V = typename X::mapped_type;
    def.kind = DefKind::Dictionary;
    def.members.emplace_back("_keys", std::is_same_v<K, int32_t> ? TypeRef{kBtPrimitiveArray, kPtInt32, {}, kLibSystem}
                                                                  : TypeRef{kBtObjectArray, 0, {}, kLibSystem});
    def.members.emplace_back("_values", TypeRef{kBtObjectArray, 0, {}, kLibSystem});
    SchemaVisitor v{*this, def};
    K k{};
    V val{};
    // As for lists, the samples are visited to register the key and value types, and the resize
    // cuts the list back to "_keys" and "_values".
    if constexpr (!std::is_same_v<K, int32_t>) v.M("", k);
    v.M("", val);
    def.members.resize(2);
  } else {
    def.kind = DefKind::Class;
    def.lib = LibraryOf(X::kTypeName);
    // The list is filled into a copy: visiting may add further definitions to the map.
    ClassDef built = def;
    SchemaVisitor v{*this, built};
    // A default-made object is enough, since only the member types are looked at. It does mean
    // that each recorded class must be default constructible, which Binder::Build needs too.
    X sample{};
    VisitRecordMembers(v, sample);
    m_defs[name] = std::move(built);
  }
  return m_defs[name];
}

// The two roots pull in the types their members reach. The actions have to be listed one by one,
// because members refer to them by their common base, which says nothing about the concrete
// classes.
Registry::Registry() {
  Of<FightRoundData>();
  Of<QTEOperationResultLSAction>();
#define X(Class) Of<Class>();
  YARV_RECORDED_ACTIONS(X)
#undef X
}

// The definition of X, looked up once.
template <class X>
const ClassDef& Def() {
  // Holds a reference into the registry, so repeated calls for the same type give the same
  // address. Writer uses it for the index, Binder to check a node's class by comparing pointers.
  static const ClassDef& def = Registry::Get().Of<X>();
  return def;
}

// ---- writer ----

class Writer {
 public:
  static constexpr bool kReading = false;

  bool failed = false;

  // Writes into the thread's scratch buffer, reused from image to image, unless a write is
  // already running on this thread (a hot-fixed method that writes an image of its own).
  Writer() : out(ScratchInUse() ? m_own : Scratch()), m_usesScratch(!ScratchInUse()) {
    // The flag is raised only here, after the initialisers of `out` and m_usesScratch have both
    // read it. They thus see the same value, and the buffer chosen matches the decision to release
    // it in the destructor.
    if (m_usesScratch) ScratchInUse() = true;
    m_objectIds.reserve(64);
  }
  ~Writer() {
    if (m_usesScratch) ScratchInUse() = false;
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // A copy of exactly the bytes written.
  std::vector<uint8_t> Finish() const { return std::vector<uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(m_len)); }

  // Hands out room for n bytes and advances the length. It grows at least twofold: an empty buffer
  // asked for 1 byte becomes 4097 bytes. A resize can move the data, so the returned pointer holds
  // only until the next Grow.
  uint8_t* Grow(size_t n) {
    if (m_len + n > out.size()) out.resize(std::max(out.size() * 2, m_len + n + 4096));
    uint8_t* p = out.data() + m_len;
    m_len += n;
    return p;
  }
  void U8(uint8_t v) { *Grow(1) = v; }
  void Bytes(const uint8_t* data, size_t n) {
    if (n) std::memcpy(Grow(n), data, n);
  }
  // Writes the lowest byte first whatever the byte order of the machine, matching Parser::I32 and
  // Binder::Int.
  void I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    uint8_t* p = Grow(4);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
  }
  // The length goes ahead in groups of seven bits, lowest first, with the top bit set while more
  // follow. A length of 300 is written as 0xAC 0x02: 300 | 0x80 cut to a byte is 0xAC, and 300 >>
  // 7 is 2.
  void Text(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
      U8(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    U8(static_cast<uint8_t>(n));
    Bytes(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  }

  void Header() {
    U8(kSerializedStreamHeader);
    // This names the root before it is written. It holds because m_nextId starts at 1 and
    // ClassHead takes the root's id before any library takes one.
    I32(1);  // root id
    I32(-1);
    I32(1);
    I32(0);
  }

  template <class X>
  void M(std::string_view, X& v) {
    Member(v);
  }
  template <class X>
  void P(std::string_view, X& v) {
    Member(v);
  }

  template <class T>
  void Root(T& obj) {
    Header();
    WriteClass(obj);
    U8(kMessageEnd);
  }

 private:
  // Writes a library record at its first use and does nothing afterwards or for a system class.
  // Libraries draw their ids from the same counter as objects, and the parser demands that the two
  // never collide.
  void Library(int lib) {
    if (lib < 0 || m_libIds[lib] != 0) return;
    m_libIds[lib] = m_nextId++;
    U8(kBinaryLibrary);
    I32(m_libIds[lib]);
    Text(kLibraryNames[lib]);
  }

  // The class record of `def` (or a reference to it) with a new object id.
  void ClassHead(const ClassDef& def) {
    // The object's id is taken before the library records take theirs. Value relies on this when
    // it notes m_nextId as the id of the object it is about to write.
    const int32_t id = m_nextId++;
    if (def.index >= m_metaIds.size()) m_metaIds.resize(def.index + 16, 0);
    // The full layout is written once per class and image. Later objects of that class carry only
    // their own id and the id of the object that came with the layout; 0 can mean "not yet
    // written" because ids start at 1.
    if (const int32_t meta = m_metaIds[def.index]) {
      U8(kClassWithId);
      I32(id);
      I32(meta);
      return;
    }
    // The libraries of the class and of its members must all come out before the class record
    // begins. Their ids are needed inside it, and a library record cannot stand in its middle.
    Library(def.lib);
    for (const auto& [name, type] : def.members)
      if (type.binary == kBtClass) Library(type.lib);
    m_metaIds[def.index] = id;
    U8(def.lib == kLibSystem ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
    I32(id);
    Text(def.name);
    I32(static_cast<int32_t>(def.members.size()));
    for (const auto& m : def.members) Text(m.first);
    for (const auto& m : def.members) U8(m.second.binary);
    for (const auto& m : def.members) {
      const TypeRef& t = m.second;
      if (t.binary == kBtPrimitive || t.binary == kBtPrimitiveArray) U8(t.primitive);
      if (t.binary == kBtSystemClass) Text(t.name);
      if (t.binary == kBtClass) {
        Text(t.name);
        I32(m_libIds[t.lib]);
      }
    }
    if (def.lib != kLibSystem) I32(m_libIds[def.lib]);
  }

  // Objects may nest 64 deep; the 65th sets `failed` and is not written. The rest of the graph is
  // still walked, but Write then discards the bytes. The count is taken back on both paths, so
  // siblings start at the same depth.
  template <class T>
  void WriteClass(T& obj) {
    if (++m_depth > kMaxDepth) {
      failed = true;
    } else {
      ClassHead(Def<T>());
      VisitRecordMembers(*this, obj);
    }
    --m_depth;
  }

  // These overloads catch the members with a form of their own; everything else falls to the
  // template and on to Value. Primitives stand bare, without a record byte, because the class
  // record has already declared their type.
  void Member(int32_t& v) { I32(v); }
  void Member(bool& v) { U8(v ? 1 : 0); }
  void Member(std::string& v) { String(v); }
  // Unlike a plain string, this keeps null apart from an empty text: no value becomes a null
  // record, an empty one a string record of length 0.
  void Member(std::optional<std::string>& v) {
    if (v) {
      String(*v);
    } else {
      U8(kObjectNull);
    }
  }
  template <class X>
  void Member(X& v) {
    Value(v);
  }

  // Each string is written out with a fresh id, even when the same text was written before. The
  // binder counts on it, since it moves the text out of the node and refuses a second use.
  void String(std::string_view s) {
    U8(kBinaryObjectString);
    I32(m_nextId++);
    Text(s);
  }

  template <class R>
  void IntArray(const R& v) {
    U8(kArraySinglePrimitive);
    I32(m_nextId++);
    I32(static_cast<int32_t>(v.size()));
    U8(kPtInt32);
    for (int32_t x : v) I32(x);
  }

  // One value record: null, a reference to an object written before, or the object inline.
  void Value(ActionImage& v) {
    // ActionImage has its own overload so that its bytes go out as one packed array. The template
    // for optional collections would treat it as a list.
    if (!v) {
      U8(kObjectNull);
      return;
    }
    U8(kArraySinglePrimitive);
    I32(m_nextId++);
    I32(static_cast<int32_t>(v->size()));
    U8(kPtByte);
    Bytes(v->data(), v->size());
  }
  // An enumeration is a small class record with one number in it. Each use takes a new object id;
  // only the first in an image carries the layout.
  template <class E>
    requires std::is_enum_v<E>
  void Value(E& v) {
    ClassHead(Def<E>());
    I32(static_cast<int32_t>(v));
  }
  void Value(FightStateTeamDungeonRecord& v) { WriteClass(v); }
  template <class T>
  void Value(std::shared_ptr<T>& p) {
    if constexpr (IsSeq<T>::value || IsMap<T>::value) {
      if (!p) {
        U8(kObjectNull);
      } else {
        Collection(*p);
      }
    } else {
      if (!p) {
        U8(kObjectNull);
        return;
      }
      // An object already written is replaced by its id, so an object held by two members stays
      // one object after reading. Collections are not tracked this way and are written in full
      // each time.
      if (auto it = m_objectIds.find(p.get()); it != m_objectIds.end()) {
        U8(kMemberReference);
        I32(it->second);
        return;
      }
      // The id is noted before the object is written, while m_nextId is still the number ClassHead
      // will take. After the call the counter would already have moved past it.
      m_objectIds.emplace(p.get(), m_nextId);
      if constexpr (std::is_same_v<T, FightPerformanceAction>) {
        Action(*p);
      } else {
        WriteClass(*p);
      }
    }
  }
  template <class C>
  void Value(std::optional<C>& v) {
    if (!v) {
      U8(kObjectNull);
    } else {
      Collection(*v);
    }
  }
  template <class C>
    requires(IsSeq<C>::value || IsMap<C>::value)
  void Value(C& v) {
    Collection(v);
  }

  // Writes the collection's class record and then its backing arrays as the values of its members.
  // The order of the arrays must follow the member order set in Registry::Of: for a map first the
  // keys, then the values.
  template <class C>
  void Collection(C& c) {
    if (++m_depth > kMaxDepth) {
      failed = true;
      --m_depth;
      return;
    }
    ClassHead(Def<C>());
    if constexpr (IsSeq<C>::value) {
      using E = typename C::value_type;
      if constexpr (std::is_same_v<E, int32_t>) {
        IntArray(c);
      } else if constexpr (std::is_same_v<E, std::shared_ptr<FightPerformanceAction>>) {
        // A child whose class is not recorded is left out of its parent's image.
        std::vector<E> kept;
        // The array's length is written ahead of its elements, so unrecorded children have to be
        // filtered out beforehand. Null children are kept and go out as null records.
        for (auto& e : c) {
          if (e && !e->IsSerializable()) {
            LogUtils::LogErrorFormat("BinarySerialization: child action {0} is not recorded; left out", e->GetActionType());
            continue;
          }
          kept.push_back(e);
        }
        ObjectArray(kept);
      } else {
        ObjectArray(c);
      }
    } else {
      using K = typename C::key_type;
      // Keys and values form two arrays of equal length, matched by position. Both loops run in
      // the map's order, so entry i of one belongs to entry i of the other.
      if constexpr (std::is_same_v<K, int32_t>) {
        std::vector<int32_t> keys;
        keys.reserve(c.size());
        for (auto& kv : c) keys.push_back(kv.first);
        IntArray(keys);
      } else {
        U8(kArraySingleObject);
        I32(m_nextId++);
        I32(static_cast<int32_t>(c.size()));
        for (auto& kv : c) {
          // The key is copied because a map's keys are const, while Value takes a non-const
          // reference.
          K k = kv.first;
          Value(k);
        }
      }
      U8(kArraySingleObject);
      I32(m_nextId++);
      I32(static_cast<int32_t>(c.size()));
      for (auto& kv : c) Value(kv.second);
    }
    --m_depth;
  }

  template <class C>
  void ObjectArray(C& c) {
    U8(kArraySingleObject);
    I32(m_nextId++);
    I32(static_cast<int32_t>(c.size()));
    for (auto& e : c) Value(e);
  }

  void Action(FightPerformanceAction& a) {
    // The concrete class is found by comparing the reported type name with the names in the
    // recorded list. The cast has no check of its own, so GetActionType must return exactly the
    // class name of the object.
    const std::string type = a.GetActionType();
#define X(Class)                                  \
  if (type == #Class) {                           \
    WriteClass(static_cast<Class&>(a));           \
    return;                                       \
  }
    YARV_RECORDED_ACTIONS(X)
#undef X
    failed = true;  // not reached: the callers write only recorded classes
  }

  static std::vector<uint8_t>& Scratch() {
    // The buffer keeps its capacity between images, so later ones of similar size need no new
    // allocation. Bytes of the previous image stay in it, which is why Finish copies only the
    // first m_len.
    thread_local std::vector<uint8_t> scratch;
    return scratch;
  }
  static bool& ScratchInUse() {
    thread_local bool inUse = false;
    return inUse;
  }

  std::vector<uint8_t> m_own;
  std::vector<uint8_t>& out;  // room past m_len is spare
  bool m_usesScratch;
  size_t m_len = 0;
  // One counter serves objects, strings, arrays, enumeration values and libraries, which makes
  // each id unique within the image.
  int32_t m_nextId = 1;
  int32_t m_libIds[2] = {0, 0};
  int m_depth = 0;
  std::vector<int32_t> m_metaIds;  // by ClassDef::index; 0 until the class record is written
  // Keyed by address, so identity and not equality decides: two equal units held as separate
  // objects are written as two records.
  std::unordered_map<const void*, int32_t> m_objectIds;
};

// ---- reader: records into a graph of nodes ----

struct SerialItem {
  enum Tag : uint8_t { Null, Prim, Ref } tag = Null;
  int32_t value = 0;  // the primitive, or the referenced id
};

// One parsed object before it becomes a C++ value. Which fields count depends on the kind: Class
// uses `def` and `items`, String `text`, PrimArray `primitive` and `raw`, ObjArray `items`.
// `built` is set only for shared objects and is what later references receive.
struct Node {
  enum Kind : uint8_t { Class, String, PrimArray, ObjArray } kind = Class;
  uint8_t primitive = 0;
  uint8_t state = 0;  // 1 while being bound, 2 once bound
  const ClassDef* def = nullptr;
  std::string text;
  std::vector<uint8_t> raw;  // primitive array bytes
  std::vector<SerialItem> items;   // members or elements
  std::shared_ptr<Object> built;
};

// Checks the form of an image without making any fight object. After Parse succeeds, the root and
// every referenced id are present in `nodes`, so Binder can look them up without testing.
class Parser {
 public:
  explicit Parser(std::span<const uint8_t> in) : m_in(in) {}

  std::string error;
  std::unordered_map<int32_t, Node> nodes;
  int32_t rootId = 0;

  bool Parse() {
    // Room for about one object per 32 bytes: an estimate only, not a limit.
    nodes.reserve(m_in.size() / 32 + 8);
    if (!Expect(kSerializedStreamHeader, "no serialization header")) return false;
    int32_t headerId = 0, major = 0, minor = 0;
    if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported version");
    // Objects may also stand side by side after the root until the end marker. Each becomes a
    // node, reachable by its id like an inline one.
    for (;;) {
      uint8_t type = 0;
      if (!U8(type)) return false;
      if (type == kMessageEnd) break;
      int32_t id = 0;
      if (!Object(type, 0, id)) return false;
    }
    if (m_pos != m_in.size()) return Fail("bytes after the message end");
    if (!nodes.contains(rootId)) return Fail("the root object is missing");
    // References are checked only after the last record, so one may point to an object that comes
    // later in the image.
    for (int32_t ref : m_refs)
      if (!nodes.contains(ref)) return Fail("reference to a missing object " + std::to_string(ref));
    return true;
  }

 private:
  bool Fail(std::string what) {
    // The first failure is kept, since later ones usually follow from it. The offset is where
    // reading stood when the check failed, mostly just behind the bad value.
    if (error.empty()) error = what + " at offset " + std::to_string(m_pos);
    return false;
  }
  size_t Left() const { return m_in.size() - m_pos; }
  bool U8(uint8_t& v) {
    if (Left() < 1) return Fail("unexpected end");
    v = m_in[m_pos++];
    return true;
  }
  bool Expect(uint8_t want, const char* what) {
    uint8_t v = 0;
    if (!U8(v)) return false;
    return v == want || Fail(what);
  }
  bool I32(int32_t& v) {
    if (Left() < 4) return Fail("unexpected end");
    const uint8_t* p = m_in.data() + m_pos;
    v = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    m_pos += 4;
    return true;
  }
  bool Text(std::string& s) {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t b = 0;
      if (!U8(b)) return false;
      // The fifth byte may carry only three more bits and no continuation mark. That keeps the
      // length below 2^31 and ends the loop after five bytes at most.
      if (shift == 28 && (b & 0xF8) != 0) return Fail("bad string length");
      n |= uint32_t(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    // Compared before the text is copied, so a false length can neither read past the input nor
    // cause a large allocation.
    if (n > Left()) return Fail("string longer than the input");
    s.assign(reinterpret_cast<const char*>(m_in.data() + m_pos), n);
    m_pos += n;
    return true;
  }
  // Reads a count and bounds it by the bytes left, `unit` being the least each entry takes. With
  // 10 bytes left and a unit of 2, a count of 5 passes and 6 fails, which also caps what callers
  // reserve.
  bool Count(int32_t& n, size_t unit) {
    if (!I32(n)) return false;
    if (n < 0 || static_cast<size_t>(n) > Left() / unit) return Fail("array longer than the input");
    return true;
  }
  // Ids must be positive and new among objects and libraries alike. An id of 0 is refused.
  bool NewId(int32_t& id) {
    if (!I32(id)) return false;
    if (id <= 0) return Fail("bad object id");
    if (nodes.contains(id) || m_libs.contains(id)) return Fail("duplicate object id " + std::to_string(id));
    return true;
  }
  bool LibraryOfId(int32_t id, int& lib) {
    auto it = m_libs.find(id);
    if (it == m_libs.end()) return Fail("unknown library id");
    lib = it->second;
    return true;
  }

  // One object record (or a library record ahead of one). `id` gets the object's id.
  bool Object(uint8_t type, int depth, int32_t& id) {
    // The top level has depth 0 and each inline member or element adds one, so 64 passes and 65
    // fails. Without the limit a small image could exhaust the call stack.
    if (depth > kMaxDepth) return Fail("nesting too deep");
    // Several library records may precede an object, as when a class and its members come from
    // both libraries. Only the two known names are accepted; afterwards `type` is the kind of the
    // object itself.
    while (type == kBinaryLibrary) {
      int32_t libId = 0;
      std::string name;
      if (!NewId(libId) || !Text(name)) return false;
      int lib = -1;
      for (int i = 0; i < 2; ++i)
        if (name == kLibraryNames[i]) lib = i;
      if (lib < 0) return Fail("unknown library \"" + name + "\"");
      m_libs.emplace(libId, lib);
      if (!U8(type)) return false;
    }
    switch (type) {
      case kClassWithMembersAndTypes:
      case kSystemClassWithMembersAndTypes:
      case kClassWithId:
        return ClassRecord(type, depth, id);
      case kBinaryObjectString: {
        if (!NewId(id)) return false;
        Node n;
        n.kind = Node::String;
        if (!Text(n.text)) return false;
        nodes.emplace(id, std::move(n));
        return true;
      }
      case kArraySinglePrimitive: {
        if (!NewId(id)) return false;
        int32_t len = 0;
        if (!I32(len)) return false;
        Node n;
        n.kind = Node::PrimArray;
        if (!U8(n.primitive)) return false;
        const size_t size = n.primitive == kPtInt32 ? 4 : 1;
        if (n.primitive != kPtInt32 && n.primitive != kPtByte) return Fail("unsupported primitive array type");
        // Dividing the remaining bytes avoids multiplying an unchecked length. With 10 bytes left,
        // an integer array may have at most 2 elements.
        if (len < 0 || static_cast<size_t>(len) > Left() / size) return Fail("array longer than the input");
        n.raw.assign(m_in.begin() + static_cast<std::ptrdiff_t>(m_pos),
                     m_in.begin() + static_cast<std::ptrdiff_t>(m_pos + size * static_cast<size_t>(len)));
        m_pos += size * static_cast<size_t>(len);
        nodes.emplace(id, std::move(n));
        return true;
      }
      case kArraySingleObject: {
        if (!NewId(id)) return false;
        int32_t len = 0;
        if (!Count(len, 1)) return false;
        Node n;
        n.kind = Node::ObjArray;
        n.items.reserve(static_cast<size_t>(len));
        while (n.items.size() < static_cast<size_t>(len)) {
          uint8_t t = 0;
          if (!U8(t)) return false;
          int32_t run = 0;
          if (t == kObjectNullMultiple256) {
            uint8_t r = 0;
            if (!U8(r)) return false;
            run = r;
          } else if (t == kObjectNullMultiple) {
            if (!I32(run)) return false;
          } else {
            SerialItem item;
            if (!Value(t, depth, item)) return false;
            n.items.push_back(item);
            continue;
          }
          // A run must be positive and fit in what is left of the array. With a length of 5 and 2
          // items read, a run of 3 fills it and a run of 4 fails. Items added by the resize are
          // null by default.
          if (run <= 0 || static_cast<size_t>(run) > static_cast<size_t>(len) - n.items.size())
            return Fail("null run beyond the array");
          n.items.resize(n.items.size() + static_cast<size_t>(run));
        }
        nodes.emplace(id, std::move(n));
        return true;
      }
      default:
        return Fail("unknown record type " + std::to_string(type));
    }
  }

  // Finds the layout, from a full record or by the id of an earlier one, then reads the members'
  // values in its order. Value kinds are not compared with the declared types here; Binder does
  // that when it uses the nodes.
  bool ClassRecord(uint8_t type, int depth, int32_t& id) {
    if (!NewId(id)) return false;
    const ClassDef* def = nullptr;
    if (type == kClassWithId) {
      int32_t meta = 0;
      if (!I32(meta)) return false;
      auto it = m_meta.find(meta);
      if (it == m_meta.end()) return Fail("class metadata id not found");
      def = it->second;
    } else {
      std::string name;
      int32_t count = 0;
      // Each member takes at least two bytes, one for the length of its name and one for its kind,
      // hence the unit of 2.
      if (!Text(name) || !Count(count, 2)) return false;
      def = Registry::Get().Find(name);
      if (!def) return Fail("class \"" + name + "\" is not a record class");
      if ((def->lib == kLibSystem) != (type == kSystemClassWithMembersAndTypes)) return Fail("class record of the wrong kind");
      if (static_cast<size_t>(count) != def->members.size()) return Fail("member count differs for " + name);
      // The image must repeat the registered layout exactly: the same names in the same order,
      // then the kinds, then the extra type data. Nothing is matched by name, skipped or given a
      // default.
      for (const auto& m : def->members) {
        std::string member;
        if (!Text(member)) return false;
        if (member != m.first) return Fail("member \"" + member + "\" differs from " + name + "'s layout");
      }
      for (const auto& m : def->members) {
        uint8_t bt = 0;
        if (!U8(bt)) return false;
        if (bt != m.second.binary) return Fail("member type differs from " + name + "'s layout");
      }
      for (const auto& m : def->members) {
        const TypeRef& t = m.second;
        uint8_t prim = 0;
        std::string typeName;
        if (t.binary == kBtPrimitive || t.binary == kBtPrimitiveArray) {
          if (!U8(prim)) return false;
          if (prim != t.primitive) return Fail("member type differs from " + name + "'s layout");
        } else if (t.binary == kBtSystemClass || t.binary == kBtClass) {
          if (!Text(typeName)) return false;
          if (typeName != t.name) return Fail("member type differs from " + name + "'s layout");
          if (t.binary == kBtClass) {
            int32_t libId = 0;
            int lib = 0;
            if (!I32(libId) || !LibraryOfId(libId, lib)) return false;
            if (lib != t.lib) return Fail("member type of the wrong library");
          }
        }
      }
      if (type == kClassWithMembersAndTypes) {
        int32_t libId = 0;
        int lib = 0;
        if (!I32(libId) || !LibraryOfId(libId, lib)) return false;
        if (lib != def->lib) return Fail("class of the wrong library");
      }
      // Registered before the members are read, because an object nested inside this one may be of
      // the same class and refer to its layout, such as an action among the children of a like
      // action.
      m_meta.emplace(id, def);
    }
    Node n;
    n.kind = Node::Class;
    n.def = def;
    n.items.reserve(def->members.size());
    for (const auto& m : def->members) {
      SerialItem item;
      if (m.second.binary == kBtPrimitive) {
        item.tag = SerialItem::Prim;
        if (m.second.primitive == kPtInt32) {
          if (!I32(item.value)) return false;
        } else {
          uint8_t b = 0;
          if (!U8(b)) return false;
          // Only 0 and 1 are accepted, the two values the writer produces.
          if (b > 1) return Fail("bad boolean");
          item.value = b;
        }
      } else {
        uint8_t t = 0;
        if (!U8(t) || !Value(t, depth, item)) return false;
      }
      n.items.push_back(item);
    }
    nodes.emplace(id, std::move(n));
    return true;
  }

  // A member or element that is not a primitive: null, a reference, or an object inline.
  bool Value(uint8_t type, int depth, SerialItem& item) {
    // Null runs are not handled here, so a run in the place of a class member ends as an unknown
    // record type. Only the array loop in Object understands them.
    if (type == kObjectNull) {
      item.tag = SerialItem::Null;
      return true;
    }
    if (type == kMemberReference) {
      item.tag = SerialItem::Ref;
      if (!I32(item.value)) return false;
      m_refs.push_back(item.value);
      return true;
    }
    item.tag = SerialItem::Ref;
    // An inline object is stored as a reference to its own id, so Binder need not tell it from an
    // object defined elsewhere.
    return Object(type, depth + 1, item.value);
  }

  std::span<const uint8_t> m_in;
  size_t m_pos = 0;
  std::unordered_map<int32_t, int> m_libs;
  std::unordered_map<int32_t, const ClassDef*> m_meta;
  std::vector<int32_t> m_refs;
};

// ---- reader: nodes into objects ----

class Binder {
 public:
  // Tells VisitActionBase to hand the flag to the object. Binder and the member lists advance
  // together: each M or P call consumes the next stored item.
  static constexpr bool kReading = true;

  explicit Binder(Parser& p) : m_p(p) {}
  std::string error;

  std::shared_ptr<Object> Root() {
    Node& n = m_p.nodes.at(m_p.rootId);
    if (n.kind != Node::Class) return Fail("the root is not an object"), nullptr;
    std::shared_ptr<Object> out;
    // Picks the root's class from its layout name; anything but a round or a QTE result is tried
    // as an action. A result is returned only if no error was noted, so a partly filled object
    // never leaves this method.
    if (n.def->name == FightRoundData::kTypeName) {
      out = Shared<FightRoundData>(m_p.rootId, 0);
    } else if (n.def->name == QTEOperationResultLSAction::kTypeName) {
      out = Shared<QTEOperationResultLSAction>(m_p.rootId, 0);
    } else {
      out = Action(m_p.rootId, 0);
    }
    return error.empty() ? out : nullptr;
  }

  template <class X>
  void M(std::string_view, X& v) {
    Next(v);
  }
  template <class X>
  void P(std::string_view, X& v) {
    Next(v);
  }

 private:
  bool Fail(std::string what) {
    if (error.empty()) error = std::move(what);
    return false;
  }

  template <class X>
  void Next(X& v) {
    // After the first error the remaining members are passed over and keep their defaults. The
    // visit itself cannot be broken off, so this test stands in for an early return.
    if (!error.empty()) return;
    const SerialItem item = m_members->at(m_index++);
    Read(item, v);
  }

  // A node used as a value (a string, an array, a collection, a state record, an enumeration)
  // belongs to one member only; shared objects are bound once and then shared.
  Node* Take(const SerialItem& item, Node::Kind kind, const ClassDef* def) {
    Node& n = m_p.nodes.at(item.value);
    if (n.kind != kind || (def && n.def != def)) return Fail("an object of the wrong type for its member"), nullptr;
    // The callers move text and bytes out of the node, so a second use would find it emptied.
    // State 2 without a `built` object also makes Build refuse the node if a shared reference
    // points to it.
    if (n.state != 0) return Fail("an object used twice as a value"), nullptr;
    n.state = 2;
    return &n;
  }

  void Read(const SerialItem& item, int32_t& v) { v = item.value; }
  void Read(const SerialItem& item, bool& v) { v = item.value != 0; }
  // A null is accepted and read as an empty text, though the writer always emits a string record
  // for this type.
  void Read(const SerialItem& item, std::string& v) {
    v.clear();
    if (item.tag == SerialItem::Null) return;
    if (Node* n = Take(item, Node::String, nullptr)) v = std::move(n->text);
  }
  void Read(const SerialItem& item, std::optional<std::string>& v) {
    v.reset();
    if (item.tag == SerialItem::Null) return;
    if (Node* n = Take(item, Node::String, nullptr)) v = std::move(n->text);
  }
  void Read(const SerialItem& item, ActionImage& v) {
    v.reset();
    if (item.tag == SerialItem::Null) return;
    Node* n = Take(item, Node::PrimArray, nullptr);
    if (!n) return;
    if (n->primitive != kPtByte) return (void)Fail("an array of the wrong type");
    v = std::move(n->raw);
  }
  template <class E>
    requires std::is_enum_v<E>
  void Read(const SerialItem& item, E& v) {
    if (item.tag != SerialItem::Ref) return (void)Fail("a missing enumeration value");
    Node* n = Take(item, Node::Class, &Def<E>());
    if (!n) return;
    // The enumeration's layout has exactly one member, and the parser stores one item per member,
    // so index 0 exists.
    const int32_t raw = n->items[0].value;
    if (raw < n->def->enumMin || raw > n->def->enumMax) return (void)Fail("an enumeration value out of range");
    v = static_cast<E>(raw);
  }
  void Read(const SerialItem& item, FightStateTeamDungeonRecord& v) {
    if (item.tag != SerialItem::Ref) return (void)Fail("a missing state record");
    Node* n = Take(item, Node::Class, &Def<FightStateTeamDungeonRecord>());
    if (n) Members(*n, v, m_depth + 1);
  }
  // Chooses by what the pointer holds: a collection gets a new container, an action needs its
  // concrete class looked up, and any other object has the class given by T.
  template <class T>
  void Read(const SerialItem& item, std::shared_ptr<T>& p) {
    p.reset();
    if (item.tag == SerialItem::Null) return;
    if constexpr (IsSeq<T>::value || IsMap<T>::value) {
      Collection(item, Emplace(p));
    } else if constexpr (std::is_same_v<T, FightPerformanceAction>) {
      p = Action(item.value, m_depth);
    } else {
      p = Shared<T>(item.value, m_depth);
    }
  }
  template <class C>
  void Read(const SerialItem& item, std::optional<C>& v) {
    v.reset();
    if (item.tag == SerialItem::Null) return;
    Collection(item, v.emplace());
  }
  template <class C>
    requires(IsSeq<C>::value || IsMap<C>::value)
  void Read(const SerialItem& item, C& v) {
    v = C{};
    if (item.tag == SerialItem::Null) return;
    Collection(item, v);
  }

  template <class T>
  void Members(Node& n, T& obj, int depth) {
    // Needed besides the parser's limit, because references can chain. Objects lying side by side
    // at the top level, each pointing to the next, parse at depth 0 but nest here, one call inside
    // the other.
    if (depth > kMaxDepth) return (void)Fail("nesting too deep");
    // Binding a member can bind another object with the same cursor, so the outer position is
    // saved. While member 4 of a round is bound, m_index is already 5; an object inside it counts
    // from 0, and the 5 put back leads on to m_TeamPlayer.
    const std::vector<SerialItem>* savedMembers = m_members;
    const size_t savedIndex = m_index;
    const int savedDepth = m_depth;
    m_members = &n.items;
    m_index = 0;
    m_depth = depth;
    VisitRecordMembers(*this, obj);
    m_members = savedMembers;
    m_index = savedIndex;
    m_depth = savedDepth;
  }

  template <class T>
  std::shared_ptr<T> Shared(int32_t id, int depth) {
    Node& n = m_p.nodes.at(id);
    // This check makes the casts in Build valid: a node is built only as the class its layout
    // names, and a later reference to it must ask for the same class.
    if (n.kind != Node::Class || n.def != &Def<T>()) return Fail("an object of the wrong type for its member"), nullptr;
    return Build<T>(n, depth);
  }

  // Makes the object at its first use and returns the same pointer for later ones, which restores
  // the sharing the writer recorded as references.
  template <class T>
  std::shared_ptr<T> Build(Node& n, int depth) {
    if (n.state == 2) {
      if (!n.built) return Fail("an object used twice as a value"), nullptr;
      return std::static_pointer_cast<T>(n.built);
    }
    if (n.state == 1) return Fail("an object that contains itself"), nullptr;
    // Marks the node as in progress before its members are bound. A reference met on the way that
    // leads back here finds state 1 and fails instead of recursing forever.
    n.state = 1;
    auto obj = std::make_shared<T>();
    Members(n, *obj, depth + 1);
    n.state = 2;
    n.built = obj;
    return obj;
  }

  // The counterpart of Writer::Action, going by the node's layout instead of a type name. Build
  // keeps the concrete type, and the result is returned as the common base.
  std::shared_ptr<FightPerformanceAction> Action(int32_t id, int depth) {
    Node& n = m_p.nodes.at(id);
    if (n.kind == Node::Class) {
#define X(Class) \
  if (n.def == &Def<Class>()) return Build<Class>(n, depth);
      YARV_RECORDED_ACTIONS(X)
#undef X
    }
    Fail("an object that is not a recorded action");
    return nullptr;
  }

  // Expects `c` to be empty, as the callers provide it. On an error it may be left partly filled,
  // which does no harm because Root then returns null.
  template <class C>
  void Collection(const SerialItem& item, C& c) {
    if (m_depth + 1 > kMaxDepth) return (void)Fail("nesting too deep");
    Node* n = Take(item, Node::Class, &Def<C>());
    if (!n) return;
    const int saved = m_depth;
    ++m_depth;
    if constexpr (IsSeq<C>::value) {
      using E = typename C::value_type;
      Node* items = Array<E>(n->items[0]);
      if (!items) return;
      if constexpr (std::is_same_v<E, int32_t>) {
        // The parser took four bytes per integer, so the length is a multiple of four: 12 bytes
        // give the values at offsets 0, 4 and 8.
        for (size_t i = 0; i + 4 <= items->raw.size(); i += 4) c.push_back(Int(items->raw, i));
      } else {
        for (const SerialItem& e : items->items) {
          if (!error.empty()) break;
          E value{};
          ReadElement(e, value);
          c.push_back(std::move(value));
        }
      }
    } else {
      using K = typename C::key_type;
      using V = typename C::mapped_type;
      Node* keys = Array<K>(n->items[0]);
      Node* values = keys ? Array<V>(n->items[1]) : nullptr;
      if (!values) return;
      const size_t count = values->items.size();
      // Integer keys are counted from their bytes, 12 bytes being 3 keys. The counts are compared
      // first, since the loop indexes both arrays up to `count`.
      const size_t keyCount = std::is_same_v<K, int32_t> ? keys->raw.size() / 4 : keys->items.size();
      if (keyCount != count) return (void)Fail("dictionary keys and values differ in number");
      for (size_t i = 0; i < count && error.empty(); ++i) {
        K k{};
        if constexpr (std::is_same_v<K, int32_t>) {
          k = Int(keys->raw, i * 4);
        } else {
          ReadElement(keys->items[i], k);
        }
        V value{};
        ReadElement(values->items[i], value);
        if (!error.empty()) break;
        // The writer takes keys from a map and so cannot repeat one. A repeated key is an error
        // here, not an overwrite.
        if (!c.emplace(k, std::move(value)).second) return (void)Fail("a dictionary key twice");
      }
    }
    m_depth = saved;
  }

  template <class E>
  void ReadElement(const SerialItem& e, E& value) {
    Read(e, value);
  }

  template <class E>
  Node* Array(const SerialItem& item) {
    // A collection may be null as a whole, but one that exists must have its arrays, even when
    // they are empty.
    if (item.tag != SerialItem::Ref) return Fail("a missing collection array"), nullptr;
    if constexpr (std::is_same_v<E, int32_t>) {
      Node* n = Take(item, Node::PrimArray, nullptr);
      if (n && n->primitive != kPtInt32) return Fail("an array of the wrong type"), nullptr;
      return n;
    } else {
      return Take(item, Node::ObjArray, nullptr);
    }
  }

  static int32_t Int(const std::vector<uint8_t>& raw, size_t i) {
    return static_cast<int32_t>(uint32_t(raw[i]) | uint32_t(raw[i + 1]) << 8 | uint32_t(raw[i + 2]) << 16 |
                                uint32_t(raw[i + 3]) << 24);
  }

  Parser& m_p;
  const std::vector<SerialItem>* m_members = nullptr;
  size_t m_index = 0;
  int m_depth = 0;
};

template <class T>
std::optional<std::vector<uint8_t>> Write(T& obj) {
  Writer w;
  w.Root(obj);
  // Checked only after the whole graph was walked, as the writer does not stop at the failure. The
  // bytes are then incomplete and are dropped with the writer.
  if (w.failed) {
    LogUtils::LogError("BinarySerialization: the object graph nests too deep to be written");
    return std::nullopt;
  }
  return w.Finish();
}

}  // namespace

YARV_REGISTER_TYPE(BinarySerialization);

// Accepts exactly the roots that Binder::Root can read back. A null object, another type or an
// action that is not serializable gives no image and no log line; only a failure during the
// writing is logged.
std::optional<std::vector<uint8_t>> BinarySerialization::SerializeObjectToByteArray(const std::shared_ptr<Object>& obj) {
  YARV_HOTFIX_AS(std::optional<std::vector<uint8_t>>, "BinarySerialization.SerializeObjectToByteArray", obj);
  if (!obj) return std::nullopt;
  if (auto* r = dynamic_cast<FightRoundData*>(obj.get())) return Write(*r);
  if (auto* q = dynamic_cast<QTEOperationResultLSAction*>(obj.get())) return Write(*q);
  if (auto* a = dynamic_cast<FightPerformanceAction*>(obj.get())) {
    if (!a->IsSerializable()) return std::nullopt;
    const std::string type = a->GetActionType();
#define X(Class) \
  if (type == #Class) return Write(static_cast<Class&>(*a));
    YARV_RECORDED_ACTIONS(X)
#undef X
  }
  return std::nullopt;
}

std::shared_ptr<Object> BinarySerialization::DeserializeObject(std::span<const uint8_t> bytes) {
  YARV_HOTFIX_AS(std::shared_ptr<Object>, "BinarySerialization.DeserializeObject", std::vector<uint8_t>(bytes.begin(), bytes.end()));
  Parser parser(bytes);
  if (!parser.Parse()) {
    LogUtils::LogErrorFormat("BinarySerialization: bad image: {0}", parser.error);
    return nullptr;
  }
  // Works on the parser's nodes and moves strings and byte arrays out of them, so the parser must
  // live until Root returns and its nodes serve one binding only. The finished objects own their
  // data and need neither the parser nor `bytes`.
  Binder binder(parser);
  auto root = binder.Root();
  if (!root) LogUtils::LogErrorFormat("BinarySerialization: bad image: {0}", binder.error);
  return root;
}

std::shared_ptr<Object> BinarySerialization::DeserializeObjectFromBase64(std::string_view base64) {
  YARV_HOTFIX_AS(std::shared_ptr<Object>, "BinarySerialization.DeserializeObjectFromBase64", std::string(base64));
  std::string bytes;
  if (!engine::lua::DecodeBase64(base64, bytes)) {
    LogUtils::LogError("BinarySerialization: the image text is not Base64");
    return nullptr;
  }
  // The span only views the local string, which lasts until the call returns. That is enough,
  // because parsing copies whatever it keeps.
  return DeserializeObject(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace yarv
