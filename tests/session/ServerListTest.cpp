/*
 * Runs the server list request of ClientLoginData against a local web peer and checks the parsed
 * lists, the failure paths and the saved choices of the player. Each test sets a reply with Serve,
 * runs the request with Load and then reads the lists from the data object. The lists are filled
 * anew by each request, while the last and recent servers live in the preferences and are matched
 * against the current list when read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "frame/CoroutineTool.h"
#include "frame/LocalConfigManager.h"
#include "peers/WebCenterPeer.h"
#include "session/ClientLoginData.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv {
namespace {

using peer::WebFault;
using peer::WebFaultSpec;
using peer::WebReply;

constexpr const char* kListPath = "/api/svr/lists/";

class ServerListTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    testing::AssetsTest::SetUp();
    // The client is pointed at the peer before any request. GameID comes back as gid in the query.
    LocalConfigManager::LocalCfgData().WebCenterUrl = web.url();
    LocalConfigManager::LocalCfgData().GameID = 7;
    data = ClientLoginData::Instance();
  }
  // Starts the request and steps frames until its callback ran (the request runs on a worker).
  std::vector<bool> Load() {
    // Results are collected in a list rather than one flag, so no callback within five seconds
    // gives an empty list and two callbacks in one step give two entries. Both fail the comparison
    // with a single value.
    std::vector<bool> results;
    data->LoadServerList([&](bool ok) { results.push_back(ok); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (results.empty() && std::chrono::steady_clock::now() < end) {
      E().Step(0.02f);
      std::this_thread::yield();
    }
    return results;
  }
  void Serve(std::string body) { web.setReply(kListPath, WebReply{200, std::move(body)}); }
  // Builds one server entry with its numbers as JSON strings, the form the parser reads. The id
  // also ends the ip, and the additional field shows that unknown keys do no harm.
  static std::string Entry(const std::string& id, const std::string& port, const std::string& status,
                           const std::string& name = "S") {
    return R"({"id":")" + id + R"(","ip":"10.0.0.)" + id + R"(","port":")" + port + R"(","status":")" + status +
           R"(","name":")" + name + R"(","extra":1})";
  }
  static std::vector<int32_t> Ids(const ClientLoginData::ServerList& list) {
    std::vector<int32_t> ids;
    for (const auto& s : list) ids.push_back(s->ID);
    return ids;
  }

  peer::WebCenterPeer web;
  ClientLoginData* data = nullptr;
};

TEST_F(ServerListTest, RequestAddressCarriesEncodedValues) {
  // The ampersand and the equals sign would split the query into further parameters if the value
  // went out unencoded.
  E().Dev().app.version = "1.2&x=y";
  E().App().packageName = "com.yarv/client";
  Serve(R"({"data":[]})");
  ASSERT_EQ(Load(), std::vector<bool>{true});
  const auto got = web.requestsFor(kListPath);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "GET");
  EXPECT_EQ(got[0].query.at("gid"), "7");
  EXPECT_EQ(got[0].query.at("cid"), "internal");
  EXPECT_EQ(got[0].query.at("platid"), "11");
  EXPECT_EQ(got[0].query.at("ver"), "1.2&x=y");  // encoded on the way, decoded by the peer
  EXPECT_EQ(got[0].query.at("pn"), "com.yarv/client");
  const int r = std::stoi(got[0].query.at("r"));
  EXPECT_TRUE(r >= 0 && r <= 9999);
  // Exactly these six parameters are sent, so a new one has to be added here too.
  EXPECT_EQ(got[0].query.size(), 6u);

  // The builder takes the random number as an argument, which makes the whole address comparable.
  // A space becomes a plus sign.
  EXPECT_EQ(ClientLoginData::ServerListUrl("http://w/", 3, "a b", 8, "1&2", "p=q", 42),
            "http://w/api/svr/lists/?gid=3&cid=a+b&platid=8&ver=1%262&pn=p%3Dq&r=42");
}

TEST_F(ServerListTest, EntriesAreListedByStatus) {
  // Status 4 puts a server in the recommended list and 3 in the new list; 1 puts it in neither.
  // All of them appear in the full list, including the second entry with id 7.
  Serve(R"({"data":[)" + Entry("7", "", "4", "Seven") + "," + Entry("8", "9001", "3") + "," + Entry("9", "9002", "1") +
        "," + Entry("7", "9003", "1", "Again") + "]}");
  ASSERT_EQ(Load(), std::vector<bool>{true});
  EXPECT_EQ(Ids(*data->Servers), (std::vector<int32_t>{7, 8, 9, 7}));
  EXPECT_EQ(Ids(*data->RecomendServers), std::vector<int32_t>{7});
  EXPECT_EQ(Ids(*data->NewServers), std::vector<int32_t>{8});
  const auto& seven = *data->RecomendServers->front();
  EXPECT_EQ(seven.Hostport, 0);  // an empty port
  EXPECT_EQ(seven.Hostname, "10.0.0.7");
  EXPECT_EQ(seven.Name, "Seven");
  // The later entry of an id replaces the earlier one in the index only.
  EXPECT_EQ(data->GetServerName(7), "Again");
  EXPECT_EQ(data->GetServer(9)->Hostport, 9002);
  EXPECT_EQ(data->GetServer(10), nullptr);
  EXPECT_EQ(data->GetServerName(10), "");
}

TEST_F(ServerListTest, FailuresReportFalseAndKeepWhatWasRead) {
  struct Case {
    const char* name;
    std::string body;
    size_t kept;
  } cases[] = {
      {"not a number", R"({"data":[)" + Entry("1", "1", "1") + "," + Entry("x", "1", "1") + "]}", 1},
      {"missing name", R"({"data":[)" + Entry("1", "1", "1") + R"(,{"id":"2","ip":"h","port":"1","status":"1"}]})", 1},
      {"out of range", R"({"data":[)" + Entry("2147483648", "1", "1") + "]}", 0},
      {"not json", "<html>", 0},
      {"no data", R"({"list":[]})", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Serve(c.body);
    // The log is cleared for each case so that the error found below belongs to this one.
    ClearLog();
    EXPECT_EQ(Load(), std::vector<bool>{false});
    EXPECT_EQ(data->Servers->size(), c.kept);
    EXPECT_FALSE(Errors().empty());
  }
  // A network error: the lists start empty again.
  web.setFault(kListPath, WebFaultSpec{WebFault::HttpError, 500});
  EXPECT_EQ(Load(), std::vector<bool>{false});
  EXPECT_TRUE(data->Servers->empty());
}

TEST_F(ServerListTest, LastAndRecentServers) {
  EXPECT_EQ(data->Servers, nullptr);  // absent before the first request
  Serve(R"({"data":[]})");
  ASSERT_EQ(Load(), std::vector<bool>{true});
  EXPECT_EQ(data->LoadLastSavedServerInfo(), nullptr);  // nothing saved, empty list

  std::string list = R"({"data":[)";
  // Lists servers 1 to 6, with a comma before each but the first.
  for (int id = 1; id <= 6; ++id) list += (id > 1 ? "," : "") + Entry(std::to_string(id), "1", "1");
  Serve(list + "]}");
  ASSERT_EQ(Load(), std::vector<bool>{true});
  EXPECT_EQ(data->LoadLastSavedServerInfo()->ID, 1);  // nothing saved: the first listed
  data->SaveCurrentServer(*data->GetServer(5));
  EXPECT_EQ(data->LoadLastSavedServerInfo()->ID, 5);
  ServerItem gone;
  gone.ID = 42;
  data->SaveCurrentServer(gone);
  // A saved id that is not listed gives null; the first listed server is the answer just when
  // nothing was saved.
  EXPECT_EQ(data->LoadLastSavedServerInfo(), nullptr);  // saved but no longer listed

  auto& prefs = E().Prefs();
  // The newest goes to the front and a repeat moves instead of being added: 5, then 6 5, then 5 6.
  // The third key stays unset and reads as the default.
  for (int id : {5, 6, 5}) data->SaveRecentlyServers(*data->GetServer(id));
  EXPECT_EQ(prefs.GetInt("RecServerID0", -1), 5);
  EXPECT_EQ(prefs.GetInt("RecServerID1", -1), 6);
  EXPECT_EQ(prefs.GetInt("RecServerID2", -1), -1);

  for (int i = 0; i < 3; ++i) prefs.SetInt("RecServerID" + std::to_string(i), i + 1);
  // Three places are kept: saving 4 in front of 1, 2, 3 pushes out 3.
  data->SaveRecentlyServers(*data->GetServer(4));
  EXPECT_EQ(Ids(data->LoadRecentlyServers()), (std::vector<int32_t>{4, 1, 2}));

  // An id no longer listed is skipped, and dropped by the next save.
  prefs.SetInt("RecServerID1", 42);
  EXPECT_EQ(Ids(data->LoadRecentlyServers()), (std::vector<int32_t>{4, 2}));
  // The stored ids are 4, 42, 2. Had 42 been kept, it would have taken the third place and pushed
  // out 2.
  data->SaveRecentlyServers(*data->GetServer(3));
  EXPECT_EQ(Ids(data->LoadRecentlyServers()), (std::vector<int32_t>{3, 4, 2}));
}

}  // namespace
}  // namespace yarv
