/*
 * Tests several small helpers: copying objects through their declared field lists, calling
 * functions registered by name, reading labels attached to enumeration members, and holding a byte
 * buffer. The types declared first are the test data. Each struct describes itself through a
 * static Fields() and the enumeration through two trait specialisations, and the helpers work from
 * those descriptions. The last test needs live engine objects and so runs on the client fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "containers/AttributeDefines.h"
#include "containers/InterHelperTypes.h"
#include "containers/MemeroryManager.h"
#include "containers/ReflectionHelper.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "tests/support/ClientTest.h"

namespace yarv {

// The members cover three cases of labelling: And has a Description, Or has only a DescriptionExt,
// and Plain has no label at all.
enum class CheckType : int32_t { And = 0, Or = 1, Plain = 2 };

template <>
struct EnumTraits<CheckType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(CheckType v) {
    switch (v) {
      case CheckType::And: return "And";
      case CheckType::Or: return "Or";
      case CheckType::Plain: return "Plain";
    }
    return {};
  }
  // A value without a name falls back to its number, so 9 becomes "9". GetDescription shows the
  // same text for such a value.
  static std::string ToText(CheckType v) {
    const auto n = Name(v);
    return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
  }
  // Matches the whole name with its case, and gives nullopt for text that names no member.
  static std::optional<CheckType> Parse(std::string_view t) {
    for (auto v : {CheckType::And, CheckType::Or, CheckType::Plain})
      if (Name(v) == t) return v;
    return std::nullopt;
  }
};

namespace InternalModule {
// Labels are joined to members by name text, so renaming a member means changing the string here
// as well.
template <>
struct EnumLabels<CheckType> {
  static std::span<const AttributeDefines::MemberLabels> Members() {
    // Static storage is needed because the returned span only points at the array.
    static const AttributeDefines::MemberLabels kLabels[] = {
        {"And", {AttributeDefines::Description{"与逻辑, 必须所有条件都通过"}}},
        {"Or", {AttributeDefines::DescriptionExt{"Human", "2.5M"}}},
    };
    return kLabels;
  }
};
}  // namespace InternalModule

namespace {

using InternalModule::AttributeDefines;
using InternalModule::MemeroryManager;
using InternalModule::InterHelper::ReflectionHelper;
namespace IH = InternalModule::InterHelper;

struct Leaf {
  int v = 0;
  // The field list pairs a name with a member pointer and marks whether the member is public. A
  // member left out of the list is unknown to the helper.
  static constexpr auto Fields() { return std::make_tuple(ReflectionHelper::Public("v", &Leaf::v)); }
};

// Holds one field of each kind that copying treats in its own way: plain values, a shared object,
// a list of shared objects, a map and a non-public field.
struct Tree {
  int id = 0;
  std::string name;
  std::shared_ptr<Leaf> leaf;
  std::vector<std::shared_ptr<Leaf>> leaves;
  std::map<std::string, int> counts;
  int hidden = 0;
  static constexpr auto Fields() {
    using R = ReflectionHelper;
    return std::make_tuple(R::Public("id", &Tree::id), R::Public("name", &Tree::name), R::Public("leaf", &Tree::leaf),
                           R::Public("leaves", &Tree::leaves), R::Public("counts", &Tree::counts),
                           R::NonPublic("hidden", &Tree::hidden));
  }
};

// Shares the names id, name and hidden with Tree, but hidden is a double here and extra has no
// partner there. That lets the copy by name show both conversion and skipping.
struct Other {
  int id = 0;
  std::string name;
  double hidden = 0;
  float extra = 5;
  static constexpr auto Fields() {
    using R = ReflectionHelper;
    return std::make_tuple(R::Public("id", &Other::id), R::Public("name", &Other::name),
                           R::NonPublic("hidden", &Other::hidden), R::Public("extra", &Other::extra));
  }
};

TEST(ReflectionHelper, CloneCopiesDeepAndShallow) {
  Tree t;
  t.id = 3;
  t.name = "oak";
  t.leaf = std::make_shared<Leaf>(Leaf{7});
  t.leaves = {std::make_shared<Leaf>(Leaf{1}), nullptr};
  t.counts = {{"a", 1}};
  t.hidden = 9;
  // A deep copy makes new Leaf objects with equal contents. The null element in leaves must stay
  // null and keep its place.
  auto deep = ReflectionHelper::Clone(t);
  EXPECT_EQ(deep->id, 3);
  EXPECT_EQ(deep->name, "oak");
  ASSERT_NE(deep->leaf, nullptr);
  EXPECT_NE(deep->leaf, t.leaf);
  EXPECT_EQ(deep->leaf->v, 7);
  ASSERT_EQ(deep->leaves.size(), 2u);
  EXPECT_NE(deep->leaves[0], t.leaves[0]);
  EXPECT_EQ(deep->leaves[1], nullptr);
  EXPECT_EQ(deep->counts, t.counts);
  EXPECT_EQ(deep->hidden, 0);  // only public fields

  Tree shallow;
  // With false as the last argument the pointers themselves are copied, so both trees share the
  // same leaves.
  ReflectionHelper::Copy(shallow, t, false);
  EXPECT_EQ(shallow.leaf, t.leaf);
  EXPECT_EQ(shallow.leaves[0], t.leaves[0]);

  std::vector<int> list{1};
  ReflectionHelper::Copy(list, std::vector<int>{2, 3}, true);  // lists append
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));

  Other o;
  // The int 9 in hidden arrives as 9.0, and extra keeps its 5 because Tree has no field of that
  // name.
  ReflectionHelper::SimpleCopy(o, t);  // by name, public or not, assignable types only
  EXPECT_EQ(o.id, 3);
  EXPECT_EQ(o.name, "oak");
  EXPECT_EQ(o.hidden, 9.0);
  EXPECT_EQ(o.extra, 5.0f);

  EXPECT_TRUE(ReflectionHelper::IsValueType<int>());
  // A string counts as a value, although a vector and a shared pointer do not.
  EXPECT_TRUE(ReflectionHelper::IsValueType<std::string>());
  EXPECT_TRUE(ReflectionHelper::IsValueType<engine::Vec3>());
  EXPECT_FALSE(ReflectionHelper::IsValueType<std::shared_ptr<Leaf>>());
  EXPECT_FALSE(ReflectionHelper::IsValueType<std::vector<int>>());
}

TEST(ReflectionHelper, CallStaticAndGenericBaseName) {
  // The function is found by type name and function name together. If either is unknown the call
  // yields an empty Value, while an exception thrown inside the function reaches the caller.
  ReflectionHelper::RegisterStatic("Test.Calc", "Twice", [](Values args) { return Value(*args[0].Get<int32_t>() * 2); });
  const Value arg(21);
  EXPECT_EQ(ReflectionHelper::CallStatic("Test.Calc", "Twice", Values(&arg, 1)).Get<int32_t>(), 42);
  EXPECT_TRUE(ReflectionHelper::CallStatic("Test.Calc", "Missing", {}).IsNone());
  EXPECT_TRUE(ReflectionHelper::CallStatic("Nope", "Twice", {}).IsNone());
  ReflectionHelper::RegisterStatic("Test.Calc", "Fail", [](Values) -> Value { throw std::runtime_error("inner"); });
  EXPECT_THROW(ReflectionHelper::CallStatic("Test.Calc", "Fail", {}), std::runtime_error);

  // The type arguments are cut at the bracket and the "+" of a nested type becomes a dot, while
  // the "`1" stays. In "[odd]" nothing stands before the bracket, so the text is returned whole.
  EXPECT_EQ(ReflectionHelper::GenericBaseName("System.Collections.Generic.List`1+Enumerator[[System.Int32]]"),
            "System.Collections.Generic.List`1.Enumerator");
  EXPECT_EQ(ReflectionHelper::GenericBaseName("Game.Plain"), "Game.Plain");
  EXPECT_EQ(ReflectionHelper::GenericBaseName("[odd]"), "[odd]");
  EXPECT_EQ(ReflectionHelper::GenericBaseName("Container.BestList<int>"), "Container.BestList");
}

TEST(AttributeDefines, LabelsByMemberName) {
  EXPECT_EQ(AttributeDefines::GetDescription(CheckType::And), "与逻辑, 必须所有条件都通过");
  EXPECT_EQ(AttributeDefines::GetDescription(CheckType::Plain), "Plain");
  EXPECT_EQ(AttributeDefines::GetDescription(static_cast<CheckType>(9)), "9");
  const auto* ext = AttributeDefines::GetDescriptionExt(CheckType::Or);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->description, "Human");
  EXPECT_EQ(ext->message, "2.5M");
  EXPECT_EQ(AttributeDefines::GetDescriptionExt(CheckType::And), nullptr);
  EXPECT_EQ(AttributeDefines::GetDescription(CheckType::Or), "Or");  // no Description label
  // A member without labels gives an empty list, and a name that is no member gives null, so
  // callers can tell the two apart.
  ASSERT_NE(AttributeDefines::GetAttributes<CheckType>("Plain"), nullptr);
  EXPECT_TRUE(AttributeDefines::GetAttributes<CheckType>("Plain")->empty());
  EXPECT_EQ(AttributeDefines::GetAttributes<CheckType>("Xor"), nullptr);
}

TEST(BufferHandler, HoldsCountsAndDisposes) {
  MemeroryManager::BufferHandler whole(Array<uint8_t>(100));
  EXPECT_EQ(whole.Count(), 100);
  EXPECT_EQ(whole.capacity(), 100);
  EXPECT_TRUE(whole.IsPinned());
  // The count of -1 for an empty array ends up as 0, and with no bytes to hold nothing is pinned.
  MemeroryManager::BufferHandler none(Array<uint8_t>(), -1);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(none.capacity(), 0);
  EXPECT_FALSE(none.IsPinned());

  // The count of bytes in use is kept apart from the size of the array: Length() says 10 while the
  // array underneath still has 64.
  MemeroryManager::BufferHandler part(Array<uint8_t>(64), 10);
  EXPECT_EQ(part.Length(), 10);
  const Array<uint8_t>& view = part;
  EXPECT_EQ(view.Length(), 64);
  part.Dispose();
  EXPECT_EQ(part.Count(), 0);
  EXPECT_FALSE(part.buffer());
  EXPECT_FALSE(part.IsPinned());
  part.Dispose();  // a second time changes nothing
  // A disposed handler can take a new buffer, which is counted and pinned as at construction.
  part.Reset(Array<uint8_t>(8));
  EXPECT_EQ(part.Count(), 8);
  EXPECT_TRUE(part.IsPinned());
  EXPECT_EQ(&MemeroryManager::waitFrame(), &MemeroryManager::waitFrame());
}

class InterHelperTests : public testing::ClientTest {};

TEST_F(InterHelperTests, TypeAndBuildingTests) {
  EXPECT_TRUE(IH::IsNullableType<std::optional<int>>());
  EXPECT_FALSE(IH::IsNullableType<int>());
  // Plain values are the not-null types. Both optional and shared_ptr fail, since each has an
  // empty state.
  EXPECT_TRUE(IH::IsNotNullType<int>());
  EXPECT_TRUE(IH::IsNotNullType<engine::Vec3>());
  EXPECT_FALSE(IH::IsNotNullType<std::optional<int>>());
  EXPECT_FALSE(IH::IsNotNullType<std::shared_ptr<int>>());

  auto* house = E().CreateObject("house");
  house->SetTag("Building_Destroied");
  auto* tree = E().CreateObject("tree");
  tree->SetTag("Scenery");
  auto* comp = house->AddComponent<engine::Camera>();
  EXPECT_TRUE(IH::IsBuilding(engine::Ref(house)));
  // A component is judged by the object it sits on, so the camera counts as a building through the
  // tag of house.
  EXPECT_TRUE(IH::IsBuilding(engine::Ref<engine::Camera>(comp)));
  EXPECT_FALSE(IH::IsBuilding(engine::Ref(tree)));
  // Taken before the destruction, so it still refers to the object. The answer must turn to false
  // although the tag was a building's.
  const engine::Ref<engine::SceneObject> gone(house);
  E().DestroyImmediate(house);
  EXPECT_FALSE(IH::IsBuilding(gone));
  EXPECT_FALSE(IH::IsBuilding(engine::Ref<engine::SceneObject>()));

  using TM = IH::AnimationCurveHelper::TangentMode;
  EXPECT_EQ(static_cast<int32_t>(TM::Auto), 10);
  // Some names share one value, so a switch cannot have a case for both. The numbers are pinned
  // here so that a renumbering is noticed.
  EXPECT_EQ(TM::Flat, TM::FreeSmooth);
  EXPECT_EQ(TM::Broken, TM::RightTangent_Free);
  EXPECT_EQ(static_cast<int32_t>(TM::LeftTangent_Constant), 273);
  EXPECT_EQ(static_cast<int32_t>(TM::RightTangent_Linear), 65537);
  EXPECT_EQ(static_cast<int32_t>(TM::RightTangent_Constant), 69633);
}

}  // namespace
}  // namespace yarv
