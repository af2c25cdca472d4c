// The service registry: the services of the table in order, their start and stop, and a service
// that fails to start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/HotFix.h"
#include "frame/EventCenter.h"
#include "session/BaseService.h"
#include "session/ServiceManager.h"
#include "tests/support/ClientTest.h"

namespace yarv::YarvGame {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The registration order of the game services.
const std::vector<std::string> kServiceOrder = {
    "MainService",         "ChapterService",       "DungeonInfoService",     "SetupService",
    "FightResultService",  "RoleService",          "CreateRoleService",      "EquipService",
    "SkillService",        "GorunUIService",       "ShopService",            "HomelandService",
    "GuildService",        "FriendService",        "PlayerService",          "LadderService",
    "ActivitService",      "SurveyService",        "TeamDungeonService",     "ChatService",
    "EndlessTowerService", "MailService",          "CardDrawService",        "ActivityDungeonService",
    "BackPackService",     "Parkour2DService",     "SuperGiantService",      "AIParkourService",
    "VipSystemService",    "FeatsService",         "GorunInheritService",    "SurvivalTrainService"};

// Cuts a name after its last dot. Without a dot rfind gives npos, and npos + 1 wraps to 0, so the
// whole name is returned.
std::string ShortName(const std::string& fullName) { return fullName.substr(fullName.rfind('.') + 1); }

// A service that counts what it hears on one event-bus key.
class ListeningService final : public BaseService {
 public:
  void registerEvent() override {
    // The handler is kept in a member because unregisterEvent must hand the event center the same
    // one that was registered.
    m_handler = EventCenter::EventHandler::Bind<&ListeningService::OnEvent>(this);
    EventCenter::Instance()->Register(EEventKey::OnLogout, m_handler);
  }
  void unregisterEvent() override { EventCenter::Instance()->UnRegister(EEventKey::OnLogout, m_handler); }
  void OnEvent(Values) { ++heard; }
  int heard = 0;

 private:
  EventCenter::EventHandler m_handler;
};

class ServiceManagerTest : public testing::ClientTest {
 protected:
  void TearDown() override {
    // The service table is shared by all tests in the process, so a replaced one has to be put
    // back. Tests that did not call UseTable have nothing saved and skip this.
    if (m_savedTable) ServiceManager::ServiceTable() = *m_savedTable;
    // The bound hot fixes hold a reference to a local list of the test body, which is gone by now.
    // They are removed before the base teardown so that nothing can call them any more.
    hotfix::ClearAll();
    testing::ClientTest::TearDown();
  }
  // Replaces the table for one test.
  void UseTable(std::vector<ServiceManager::ServiceEntry> table) {
    // Saves a copy of the present table first. A second call in the same test would save the
    // replacement instead, and the teardown would then restore the wrong one, so call it once per
    // test.
    m_savedTable = std::make_unique<std::vector<ServiceManager::ServiceEntry>>(ServiceManager::ServiceTable());
    ServiceManager::ServiceTable() = std::move(table);
  }

 private:
  std::unique_ptr<std::vector<ServiceManager::ServiceEntry>> m_savedTable;
};

TEST_F(ServiceManagerTest, RegistersTheGameServicesInOrderAndStopsEachOnceAtShutdown) {
  std::vector<std::string> tableNames;
  for (const auto& entry : ServiceManager::ServiceTable()) tableNames.push_back(ShortName(entry.name));
  // An assertion rather than an expectation, since the loops below index the table and the
  // services by this order.
  ASSERT_THAT(tableNames, ElementsAreArray(kServiceOrder));

  // Each stop is observed through the service's hot-fix slot (MainService has the base's).
  std::vector<std::string> stopped;
  for (const std::string& name : kServiceOrder) {
    // MainService does not override unregisterEvent, so its stop runs through the slot of the base
    // class. The name is captured by value, as each binding outlives its loop step.
    const std::string slot = (name == "MainService" ? "BaseService" : name) + ".unregisterEvent";
    hotfix::Bind(slot, [&stopped, name](Values) {
      stopped.push_back(name);
      return Value();
    });
  }

  ServiceManager* manager = ServiceManager::Create();
  ASSERT_TRUE(manager);
  // The sizes must agree before the loop reads both lists with one index.
  ASSERT_EQ(manager->mServiceList.size(), kServiceOrder.size());
  for (size_t i = 0; i < kServiceOrder.size(); ++i) {
    const BaseService& service = *manager->mServiceList[i];
    EXPECT_EQ(ShortName(ServiceManager::ServiceTable()[i].name), kServiceOrder[i]);
    // The text of a type name depends on the compiler and may be mangled, so it is searched for
    // the class name rather than compared as a whole.
    EXPECT_THAT(std::string(typeid(service).name()), HasSubstr(kServiceOrder[i])) << i;
  }
  // Creating the registry must not stop any service; otherwise the list checked after shutdown
  // would hold entries from the start.
  EXPECT_TRUE(stopped.empty());

  ServiceManager::DestroySingleton(false);
  // Services stop in the order they were registered, not in reverse. The exact match also shows
  // that none is missed and none stops twice.
  EXPECT_THAT(stopped, ElementsAreArray(kServiceOrder));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ServiceManagerTest, AServiceHearsOnlyTheEventsSentAfterItsStart) {
  // An empty table leaves the registry without game services, so the one registered by hand is the
  // only entry.
  UseTable({});
  ServiceManager* manager = ServiceManager::Create();
  ClearLog();  // the empty table is reported
  auto service = std::make_shared<ListeningService>();
  // Sent before regist and therefore not heard. The same event after it brings the count to 1.
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
  manager->regist(service);
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
  EXPECT_EQ(service->heard, 1);
  ASSERT_EQ(manager->mServiceList.size(), 1u);

  // Shutdown both unregisters the handlers and empties the list. The test's own pointer keeps the
  // service alive, so its count can still be read after the last event.
  manager->Shutdown();
  EXPECT_TRUE(manager->mServiceList.empty());
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
  EXPECT_EQ(service->heard, 1);
}

TEST_F(ServiceManagerTest, AServiceThatFailsToStartEndsTheRegistrationAndKeepsTheOnesBefore) {
  std::vector<std::string> made;
  // Makes a table entry whose factory notes its name when it runs. A failing one throws before the
  // note, so the list holds just the services that were really made.
  auto entry = [&made](std::string name, bool fails) {
    return ServiceManager::ServiceEntry{name, [&made, name, fails]() -> std::shared_ptr<BaseService> {
                                          if (fails) throw std::runtime_error("no " + name);
                                          made.push_back(name);
                                          return std::make_shared<ListeningService>();
                                        }};
  };
  // The failing entry stands in the middle, to show what happens to the service before it and to
  // the one after it.
  UseTable({entry("First", false), entry("Broken", true), entry("Third", false)});

  ServiceManager* manager = ServiceManager::Create();
  ASSERT_TRUE(manager);
  // The failure does not reach the caller: the registry is still created and stays the current
  // instance.
  EXPECT_EQ(ServiceManager::Instance(), manager);
  // Third is missing too, since the registration ends at the first failure instead of going on
  // with the next entry.
  EXPECT_THAT(made, ElementsAreArray({"First"}));
  ASSERT_EQ(manager->mServiceList.size(), 1u);
  EXPECT_THAT(Errors(), ElementsAreArray({HasSubstr("service Broken failed to start: no Broken")}));

  // The running one still hears, and stops with the registry.
  auto first = std::static_pointer_cast<ListeningService>(manager->mServiceList[0]);
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
  EXPECT_EQ(first->heard, 1);
  ServiceManager::DestroySingleton(false);
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
  // The count stays at 1 after the registry is gone, so the service that did start was also
  // unregistered from the event center.
  EXPECT_EQ(first->heard, 1);
}

}  // namespace
}  // namespace yarv::YarvGame
