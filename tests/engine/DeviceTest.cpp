/*
 * Exercises the engine's device layer: display settings and memory size read back as written, and
 * calls into the Java bridge return scripted results. Messages sent the other way wait in a queue
 * until the next frame, when a component that accepts the method name gets the text.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace engine {
namespace {

class Receiver : public Component, public MessageReceiver {
 public:
  std::vector<std::string> got;
  bool OnMessage(const std::string& method, const std::string& text) override {
    if (method != "_OnLogin") return false;
    got.push_back(text);
    return true;
  }
};

TEST(DeviceTest, DisplayRecordsResolutionsAndBridgeDeliversNextFrame) {
  Engine e;
  e.Dev().display.SetNative(2340, 1080);
  e.Dev().display.SetResolution(1387, 640, true);
  EXPECT_EQ(e.Dev().display.Width(), 1387);
  ASSERT_EQ(e.Dev().display.ResolutionCalls().size(), 1u);
  e.Dev().info.memoryMB = 8192;
  EXPECT_EQ(e.Dev().info.memoryMB, 8192);

  auto* r = e.CreateObject("KvModule")->AddComponent<Receiver>();
  e.Dev().java.SetResult("authGetChannel", "store");
  EXPECT_EQ(e.Dev().java.CallStatic("Cls", "authGetChannel", {}), "store");
  // A method with no scripted result answers with an empty string, yet it still counts as a call.
  EXPECT_EQ(e.Dev().java.CallStatic("Cls", "other", {"a"}), "");
  EXPECT_EQ(e.Dev().java.Calls().size(), 2u);
  e.Dev().java.SendMessage(e, "KvModule", "_OnLogin", "{}");
  e.Dev().java.SendMessage(e, "Nobody", "_OnLogin", "{}");
  EXPECT_TRUE(r->got.empty());
  e.Step(0.02f);
  EXPECT_EQ(r->got, (std::vector<std::string>{"{}"}));
  EXPECT_EQ(e.Dev().java.PendingMessages(), 0u);
}

}  // namespace
}  // namespace engine
