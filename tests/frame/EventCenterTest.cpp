/*
 * Checks how the event bus keeps an ordered chain of handlers for each key and calls it on a send.
 * Four listeners write their names to one shared trace, so each test compares the trace with the
 * expected order of calls. Covered are duplicate handlers, changes made during a send, handlers
 * that throw, and the script forms that accept a key as a name, a number in text or the key
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/EventCenter.h"
#include "frame/GameModule.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using Handler = EventCenter::EventHandler;
using Trace = std::vector<std::string>;

constexpr EEventKey kKey = EEventKey::OnGetMailList;
constexpr EEventKey kOther = EEventKey::OnRemoveMail;

// A handler is bound to this object's address, so the listener must stay in place while
// registered. Handlers made by separate H() calls on one listener compare equal, which is what
// lets UnRegister find the earlier one.
struct Listener {
  Trace* trace = nullptr;
  std::string name;
  std::function<void(Values)> body;
  void On(Values v) {
    // Recorded before the body runs, so a listener whose body throws still appears in the trace.
    trace->push_back(name);
    if (body) body(v);
  }
  Handler H() { return Handler::Bind<&Listener::On>(this); }
};

class EventCenterTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    bus = EventCenter::Instance();
    for (auto* l : {&a, &b, &c, &d}) l->trace = &trace;
    a.name = "A";
    b.name = "B";
    c.name = "C";
    d.name = "D";
  }
  Trace Send(EEventKey key = kKey) {
    // Starts from an empty trace, so the result holds only the calls of this send.
    trace.clear();
    bus->SendNotify(key);
    return trace;
  }

  EventCenter* bus = nullptr;
  Trace trace;
  Listener a, b, c, d;
};

TEST_F(EventCenterTest, IsASingletonModuleThatNeverUpdates) {
  EXPECT_EQ(EventCenter::Instance(), bus);
  EXPECT_EQ(bus->Priority(), 0);
  EXPECT_EQ(bus->ShutDownPriority(), 0);
  EXPECT_FALSE(bus->EnableUpdate());
  YarvBaseComponent::ModuleUpdate(0.1f, 0.1f);  // applies the pending registration
  const auto modules = YarvBaseComponent::Modules();
  EXPECT_TRUE(std::any_of(modules.begin(), modules.end(), [&](const ModulePtr& m) { return m.get() == bus; }));
}

TEST_F(EventCenterTest, SameHandlerTwiceRunsTwiceAndOneUnRegisterLeavesOne) {
  bus->Register(kKey, a.H());
  bus->Register(kKey, a.H());
  EXPECT_EQ(Send(), (Trace{"A", "A"}));
  bus->UnRegister(kKey, a.H());
  EXPECT_EQ(Send(), (Trace{"A"}));
}

TEST_F(EventCenterTest, UnRegisterRemovesTheLastEqualOccurrence) {
  bus->Register(kKey, a.H());
  bus->Register(kKey, b.H());
  bus->Register(kKey, a.H());
  bus->UnRegister(kKey, a.H());
  // The chain was A, B, A. Removing the first match instead of the last would leave B, A.
  EXPECT_EQ(Send(), (Trace{"A", "B"}));
  // Not registered, another key, a key without entry, an empty handler: nothing changes.
  bus->UnRegister(kKey, c.H());
  bus->UnRegister(kOther, a.H());
  bus->UnRegister(EEventKey::PauseGame, a.H());
  bus->UnRegister(kKey, Handler());
  bus->Register(kKey, Handler());
  EXPECT_EQ(Send(), (Trace{"A", "B"}));
}

TEST_F(EventCenterTest, ASendWalksTheChainAsItStoodWhenItBegan) {
  // A removes itself and B, and adds C; D clears the whole bus. All of this changes only
  // later sends.
  a.body = [&](Values) {
    bus->UnRegister(kKey, a.H());
    bus->UnRegister(kKey, b.H());
    bus->Register(kKey, c.H());
  };
  bus->Register(kKey, a.H());
  bus->Register(kKey, b.H());
  bus->Register(kKey, d.H());
  // B is removed while A runs but is still called, and the newly added C is not. The next send
  // sees the result of both changes: D, then C at the end.
  EXPECT_EQ(Send(), (Trace{"A", "B", "D"}));
  EXPECT_EQ(Send(), (Trace{"D", "C"}));

  // C still runs after D has cleared the bus, because this send had already begun; the send after
  // it finds nothing.
  d.body = [&](Values) { bus->UnRegisterAll(); };
  EXPECT_EQ(Send(), (Trace{"D", "C"}));
  EXPECT_EQ(Send(), Trace{});
}

TEST_F(EventCenterTest, EveryHandlerGetsTheSendersArray) {
  const Value args[] = {Value(7), Value("x")};
  std::vector<const Value*> seen;
  a.body = b.body = [&](Values v) {
    // Addresses are compared, not contents, to show that handlers receive the sender's own array
    // and not a copy.
    seen.push_back(v.data());
    EXPECT_EQ(v.size(), 2u);
  };
  bus->Register(kKey, a.H());
  bus->Register(kKey, b.H());
  bus->SendNotify(kKey, args);
  bus->SendNotifyFromLua(kKey, args);
  // Two handlers times two sends give four pointers, each to the start of args.
  EXPECT_EQ(seen, (std::vector<const Value*>(4, args)));

  int sum = 0;
  // A value that is not an int32_t counts as 0, so only correctly passed arguments reach the sum
  // of 5.
  c.body = [&](Values v) { sum += v[0].Get<int32_t>().value_or(0) + v[1].Get<int32_t>().value_or(0); };
  bus->Register(kOther, c.H());
  bus->SendNotify(kOther, {Value(2), Value(3)});
  EXPECT_EQ(sum, 5);
}

TEST_F(EventCenterTest, AThrowingHandlerStopsTheSendAndReachesTheSender) {
  b.body = [](Values) { throw std::runtime_error("B failed"); };
  bus->Register(kKey, a.H());
  bus->Register(kKey, b.H());
  bus->Register(kKey, c.H());
  trace.clear();
  EXPECT_THROW(bus->SendNotify(kKey), std::runtime_error);
  // C comes after the throwing B and is not called. The exception goes to the sender alone; the
  // bus logs neither an error nor an exception.
  EXPECT_EQ(trace, (Trace{"A", "B"}));
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(Exceptions().empty());
  // The chain is intact for the next send.
  b.body = nullptr;
  EXPECT_EQ(Send(), (Trace{"A", "B", "C"}));
}

TEST_F(EventCenterTest, KeysWithoutHandlersDoNothing) {
  EXPECT_EQ(Send(), Trace{});
  bus->Register(kKey, a.H());
  bus->UnRegister(kKey, a.H());
  EXPECT_EQ(Send(), Trace{});
  bus->Register(kKey, b.H());
  EXPECT_EQ(Send(), (Trace{"B"}));
  // A number that is no named key can be sent like any other and simply has no handlers.
  EXPECT_EQ(Send(static_cast<EEventKey>(-7)), Trace{});
  EXPECT_TRUE(Errors().empty());
}

TEST_F(EventCenterTest, ShutdownEmptiesTheBus) {
  bus->Register(kKey, a.H());
  bus->Register(kOther, b.H());
  // Registered under a number with no named key, to show that shutdown clears those chains too.
  bus->RegisterFromLua("5000", c.H());
  bus->Shutdown();
  EXPECT_EQ(Send(kKey), Trace{});
  EXPECT_EQ(Send(kOther), Trace{});
  EXPECT_EQ(Send(static_cast<EEventKey>(5000)), Trace{});
  EXPECT_TRUE(Errors().empty());
}

TEST_F(EventCenterTest, ScriptFormsRegisterByNameOrNumber) {
  // The name, the text "552" and the key itself all lead to the same chain, in order of
  // registration. They can be mixed freely, as when C is registered by key and removed by name.
  bus->RegisterFromLua("OnGetMailList", a.H());
  bus->RegisterFromLua(std::string("552"), b.H());
  bus->RegisterFromLua(kKey, c.H());
  EXPECT_EQ(Send(), (Trace{"A", "B", "C"}));
  bus->UnRegisterFromLua("OnGetMailList", c.H());
  bus->UnRegisterFromLua(std::string_view("552"), b.H());
  EXPECT_EQ(Send(), (Trace{"A"}));
  bus->UnRegisterFromLua(kKey, a.H());
  EXPECT_EQ(Send(), Trace{});
  // A number outside the list is a key of its own.
  bus->RegisterFromLua("1000", d.H());
  EXPECT_EQ(Send(static_cast<EEventKey>(1000)), (Trace{"D"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(EventCenterTest, ScriptFormsLogNamesThatAreNoKey) {
  struct Case {
    const char* keystr;
    std::string registerError;
    std::string unregisterError;
  };
  // The two messages differ in spacing: the one for unregistering has two spaces before the colon.
  // A null string is reported like an empty one.
  const Case cases[] = {
      {"ongetmaillist", "ongetmaillist is not EEventKey : RegisterFromLua",
       "ongetmaillist is not EEventKey  : UnRegisterFromLua"},
      {"NoSuchKey", "NoSuchKey is not EEventKey : RegisterFromLua", "NoSuchKey is not EEventKey  : UnRegisterFromLua"},
      {"", " is not EEventKey : RegisterFromLua", " is not EEventKey  : UnRegisterFromLua"},
      {nullptr, " is not EEventKey : RegisterFromLua", " is not EEventKey  : UnRegisterFromLua"},
  };
  bus->Register(kKey, a.H());
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.keystr ? tc.keystr : "(null)");
    // Drops the previous case's messages, so exactly two errors belong to this case.
    ClearLog();
    bus->RegisterFromLua(tc.keystr, b.H());
    bus->UnRegisterFromLua(tc.keystr, a.H());
    EXPECT_EQ(Errors(), (std::vector<std::string>{tc.registerError, tc.unregisterError}));
    // Neither failed call touched the chain: B was not added and A was not removed.
    EXPECT_EQ(Send(), (Trace{"A"}));
  }
}

TEST_F(EventCenterTest, IsCSharpEvent) {
  EXPECT_TRUE(EventCenter::IsCSharpEvent("OnGetMailList"));
  // A number in text form counts as a key as well, without any name being involved.
  EXPECT_TRUE(EventCenter::IsCSharpEvent(std::string("552")));
  EXPECT_FALSE(EventCenter::IsCSharpEvent("ongetmaillist"));
  EXPECT_FALSE(EventCenter::IsCSharpEvent("ONGETMAILLIST"));
  // The cast passes a null const char* rather than a bare nullptr, and the answer is false without
  // an error.
  EXPECT_FALSE(EventCenter::IsCSharpEvent(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(EventCenter::IsCSharpEvent(""));
  EXPECT_TRUE(EventCenter::IsCSharpEvent(EEventKey::CSharpKeyCount));
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv
