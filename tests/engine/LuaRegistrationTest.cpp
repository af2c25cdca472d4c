// Registrations run at a class's first use, and member entries shared by one signature.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/lua/Lua.h"
#include "tests/engine/LuaRegistrationUnits.h"

namespace {

using engine::lua::ClassBuilder;
using engine::lua::ClassInfo;
using engine::lua::Env;
using engine::lua::Registry;
using ::testing::HasSubstr;

// Each first use has classes of its own: a class once built stays built for the process.
struct ByScript {
  static int Seven() { return 7; }
};
struct ByPush {
  int n = 4;
};
struct ByOf {};
struct ByType {};
struct LazyBase {
  int Hit() const { return 11; }
};
struct LazyDerived : LazyBase {};
struct Untouched {};

const engine::lua::Registration kLazyExposed([] {
  ClassBuilder<ByScript>("Lazy.ByScript").Static<&ByScript::Seven>("Seven");
  ClassBuilder<ByPush>("Lazy.ByPush").Field<&ByPush::n>("n");
  ClassBuilder<ByOf>("Lazy.ByOf").Constant("One", 1);
  ClassBuilder<ByType>("Lazy.ByType").Constant("One", 1);
  ClassBuilder<LazyBase>("Lazy.Base").Method<&LazyBase::Hit>("Hit");
  ClassBuilder<LazyDerived>("Lazy.Derived").Base<LazyBase>();
  ClassBuilder<Untouched>("Lazy.Untouched").Constant("One", 1);
  ClassBuilder<lazy_test::Shared>("Lazy.Shared").Method<&lazy_test::Shared::Here>("Here");
});

// The registration of `name` as declared, without building it.
const ClassInfo* Declared(const std::string& name) {
  for (const ClassInfo* c : Registry::Declared())
    if (c->name == name) return c;
  return nullptr;
}

void ExpectDeferred(const std::string& name) {
  const ClassInfo* c = Declared(name);
  ASSERT_NE(c, nullptr) << name;
  EXPECT_FALSE(c->built) << name;
  EXPECT_TRUE(c->methods.empty() && c->statics.empty() && c->properties.empty() && c->constants.empty()) << name;
}

class LuaRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::lua::ExposeClasses(env.State(), "yarv"); }
  template <class T>
  T Run1(const std::string& chunk) {
    return env.DoString<T>(chunk, "test").at(0);
  }
  Env env;
};

TEST_F(LuaRegistrationTest, EachKindOfFirstUseBuildsTheClass) {
  for (const char* name : {"Lazy.ByScript", "Lazy.ByPush", "Lazy.ByOf", "Lazy.ByType", "Lazy.Base", "Lazy.Derived"})
    ExpectDeferred(name);

  // A script reading the namespace builds none of its classes; reading a class's table does.
  EXPECT_TRUE(Run1<bool>("return type(yarv.Lazy) == 'table'"));
  ExpectDeferred("Lazy.ByScript");
  EXPECT_EQ(Run1<int>("return yarv.Lazy.ByScript.Seven()"), 7);
  EXPECT_TRUE(Declared("Lazy.ByScript")->built);

  ByPush pushed;
  env.Global().Set("pushed", engine::lua::StaticShare(pushed));
  EXPECT_EQ(Run1<int>("return pushed.n"), 4);

  const ClassInfo* byOf = Registry::Of<ByOf>();
  ASSERT_NE(byOf, nullptr);
  EXPECT_TRUE(byOf->built);
  EXPECT_EQ(byOf->constants.size(), 1u);
  const ClassInfo* byType = Registry::ByType(typeid(ByType));
  ASSERT_NE(byType, nullptr);
  EXPECT_TRUE(byType->built);
  EXPECT_EQ(Registry::Of<ByType>(), byType);

  // A derived class is built without its base; following the base link builds the base.
  const ClassInfo* derived = Registry::Of<LazyDerived>();
  ASSERT_NE(derived, nullptr);
  ExpectDeferred("Lazy.Base");
  LazyDerived d;
  env.Global().Set("derived", engine::lua::StaticShare(d));
  EXPECT_EQ(Run1<int>("return derived:Hit()"), 11);
  EXPECT_TRUE(Declared("Lazy.Base")->built);
  EXPECT_EQ(env.Global().Get<LazyBase*>("derived"), static_cast<LazyBase*>(&d));

  // A class nothing registers stays unknown.
  struct Never {};
  EXPECT_EQ(Registry::ByType(typeid(Never)), nullptr);
}

TEST_F(LuaRegistrationTest, AClassExtendedFromTwoUnitsGetsBothAtFirstUse) {
  ExpectDeferred("Lazy.Shared");
  int listed = 0;
  for (const ClassInfo* c : Registry::Declared()) listed += c->name == "Lazy.Shared";
  EXPECT_EQ(listed, 1);
  lazy_test::Shared s;
  env.Global().Set("shared", engine::lua::StaticShare(s));
  EXPECT_EQ(Run1<int>("return shared:Here() * 10 + shared:There()"), 12);
  // A later registration extends the class and keeps its name.
  ClassBuilder<lazy_test::Shared>("Renamed").Constant("Late", 3);
  EXPECT_EQ(Registry::Of<lazy_test::Shared>()->name, "Lazy.Shared");
  EXPECT_EQ(Registry::Of<lazy_test::Shared>()->constants.size(), 1u);
}

// ---- entries shared by one signature ----

struct Left {
  virtual ~Left() = default;
  int left = 1;
};
struct Right {
  int right = 2;
  int RightValue() const noexcept { return right; }
};
// Right lies after Left in Both: calling Right's members on a Both adjusts the pointer.
struct Both : Left, Right {
  int own = 3;
  int Own() const { return own; }
  int Twice() const { return 2 * own; }
  int Add(int n) { return own += n; }
};
int Sum(const Both& b, int extra) { return b.left + b.right + b.own + extra; }
int Scale(int n) noexcept { return 10 * n; }

struct Shape {
  virtual ~Shape() = default;
  virtual int Corners() const { return 0; }
};
struct Square : virtual Shape {
  int Corners() const override { return 4; }
  int Side() const { return 5; }
};
struct Cube : Square {
  int Corners() const override { return 8; }
};

const engine::lua::Registration kSignaturesExposed([] {
  ClassBuilder<Right>("Sig.Right").Method<&Right::RightValue>("RightValue").Field<&Right::right>("right");
  ClassBuilder<Left>("Sig.Left").Field<&Left::left>("left");
  ClassBuilder<Both>("Sig.Both")
      .Base<Left>()
      .Base<Right>()
      .Method<&Both::Own>("Own")
      .Method<&Both::Twice>("Twice")
      .Method<&Both::Add>("Add")
      .Method<&Sum>("Sum")
      .Static<&Scale>("Scale")
      .Field<&Both::own>("own");
  ClassBuilder<Square>("Sig.Square").Method<&Square::Corners>("Corners").Method<&Square::Side>("Side");
  ClassBuilder<Cube>("Sig.Cube").Base<Square>();
});

TEST_F(LuaRegistrationTest, MembersOfOneSignatureShareAnEntryAndKeepTheirTargets) {
  Both b;
  env.Global().Set("b", engine::lua::StaticShare(b));
  EXPECT_EQ(Run1<int>("return b:Own()"), 3);
  EXPECT_EQ(Run1<int>("return b:Twice()"), 6);
  EXPECT_EQ(Run1<int>("return b:RightValue()"), 2);
  EXPECT_EQ(Run1<int>("return b:Add(4)"), 7);
  EXPECT_EQ(Run1<int>("return b:Sum(100)"), 1 + 2 + 7 + 100);
  EXPECT_EQ(Run1<int>("return yarv.Sig.Both.Scale(3)"), 30);
  EXPECT_EQ(Run1<int>("b.own = 9 b.right = 8 return b.own * 100 + b.right * 10 + b.left"), 981);
  EXPECT_EQ(b.own, 9);
  EXPECT_EQ(b.right, 8);

  const ClassInfo* both = Registry::Of<Both>();
  auto method = [&](const std::string& name) {
    for (const auto* m : both->methods)
      if (m->name == name) return m->fn;
    return lua_CFunction{};
  };
  EXPECT_EQ(method("Own"), method("Twice"));  // one signature, one entry
  EXPECT_NE(method("Own"), method("Add"));

  // Virtual functions dispatch on the object; a class with a virtual base converts as usual.
  Cube cube;
  Square square;
  env.Global().Set("cube", engine::lua::StaticShare(cube));
  env.Global().Set("square", engine::lua::StaticShare(square));
  EXPECT_EQ(Run1<int>("return cube:Corners() * 10 + square:Corners()"), 84);
  EXPECT_EQ(Run1<int>("return cube:Side()"), 5);

  // Messages still name the member, the argument and a missing self.
  EXPECT_THAT(Run1<std::string>("local ok, e = pcall(b.Add, b, 'x') return e"),
              HasSubstr("Sig.Both.Add: bad argument #2"));
  EXPECT_THAT(Run1<std::string>("local ok, e = pcall(b.Own, 5) return e"), HasSubstr("bad self"));
}

// Runs last in this file: it builds every class.
TEST_F(LuaRegistrationTest, AllBuildsEveryRegistration) {
  ExpectDeferred("Lazy.Untouched");
  const auto declared = Registry::Declared();
  const auto all = Registry::All();
  EXPECT_EQ(all, declared);
  for (const ClassInfo* c : all) EXPECT_TRUE(c->built) << c->name;
  EXPECT_EQ(Declared("Lazy.Untouched")->constants.size(), 1u);
}

}  // namespace
