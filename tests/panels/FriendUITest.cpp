// The friends panel on the logged-in client against the connector peer: opened by the
// request-then-open manager on the friend cache's full reply, the tabs, the sorted and recycled
// rows, the count texts and red dots, and every action with the real friend service and cache
// turning the bus keys into requests that reach the peer and the peer's pushed replies coming
// back as results.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/TemplateComponents.h"
#include "core/RichTextEscape.h"
#include "engine/Controls.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "heroes/RedDotType.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleReplies.h"
#include "panels/social/FriendUI.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/SystemConfig.h"
#include "social/friends/ClientFriendData.h"
#include "tests/session/ProfileFixture.h"
#include "tests/support/FriendPanels.h"
#include "tests/support/UIPanels.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/UINameType.h"
#include "ui/widgets/lists/LoopListGrid.h"

namespace yarv::testing {

// Keeps the arguments it was last opened with.
class FriendProbePanel : public UIBase {
 public:
  // The bundles of the probe windows carry this name, which is how the registered component ends
  // up on them.
  static constexpr std::string_view kTypeName = "Tests.FriendProbePanel";
  std::vector<Value> opened;
  void OpenWindow(Values args) override {
    // The copy has to be taken first, since the next line moves the arguments away.
    opened.assign(args.begin(), args.end());
    UIBase::OpenWindow(std::move(args));
  }
};
YARV_REGISTER_TEMPLATE_COMPONENT(FriendProbePanel);

namespace {

namespace pb = gorun::protobuf;
using Panel = YarvGame::UI::FriendUI;
using Row = YarvGame::UI::FriendInfoRow;
using Params = YarvGame::SystemConfig::ESystemParsType;

// The windows the friends panel leads to. The probe stands in each of them, so a test can check
// which arguments it was opened with.
constexpr const char* kFriendProbes[] = {"PersonalInfoUI", "ShopUI", "ChatUI"};

// One player of a reply: uuid (the name is uuid + "-name"), relation, waiting flowers, sent
// flowers, seconds offline (0: online).
pb::FriendInfo Player(const std::string& uuid, int32_t relation, int32_t flowers = 0, int32_t sent = 0,
                      int32_t offline = 0) {
  // Level and battle points are the same for all players, so a row's level text is expected to be
  // "7".
  pb::FriendInfo info;
  info.set_uuid(uuid);
  info.set_name(uuid + "-name");
  info.set_relation(relation);
  info.set_numofflower(flowers);
  info.set_sendflower(sent);
  info.set_offlinetime(offline);
  info.set_level(7);
  info.set_battle_point(1234);
  return info;
}
std::vector<pb::FriendInfo> Friends(int n, const std::string& prefix = "f") {
  std::vector<pb::FriendInfo> out;
  // Offline times rise with the index (f0 has 100 seconds, f11 has 111), so the order by online
  // state is also the order of the numbers.
  for (int i = 0; i < n; ++i) out.push_back(Player(prefix + std::to_string(i), 1, 0, 0, 100 + i));
  return out;
}

// Looks at the whole parent chain, so a node under a hidden parent is not active. A missing node
// counts as not active too.
bool Active(engine::Transform* t) { return t && t->Object()->ActiveInHierarchy(); }
std::string TextOf(engine::Transform* t) {
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string("(no text)");
}
bool Grey(engine::Transform* t) {
  auto* img = t ? t->Object()->GetComponent<engine::Image>() : nullptr;
  // The material must be set as well as equal to the shared grey one, so an image without a
  // material does not count as grey.
  return img && img->material && img->material == UIComponents::GrayMaterial();
}
std::string Desc(int32_t id) { return UIComponents::GetDescription(id); }

class FriendUITest : public ProfileTest {
 protected:
  void BeforeBoot() override {
    // Each window gets a script named "ui_" plus its own name that returns an empty table, so only
    // the C++ side acts in these tests.
    std::vector<std::pair<std::string, std::string>> scripts = {{"ui_FriendUI", "return {}"},
                                                                {"ui_OptionsCanvas", "return {}"}};
    for (const char* probe : kFriendProbes) scripts.emplace_back(std::string("ui_") + probe, "return {}");
    UsePanelScripts(scripts);
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    std::vector<engine::PackedBundle> out{FriendUIBundle(), OptionsCanvasBundle()};
    for (const char* probe : kFriendProbes)
      out.push_back(PanelBundle(probe, {{"isFullScreenUI", false}}, std::string(FriendProbePanel::kTypeName)));
    return out;
  }
  // Grey() compares against the shared grey material, so the fixture has to provide it.
  bool GrayMaterials() const override { return true; }

  // Logged in with the caps (friends, received and sent flowers), the window opened as the hub
  // opens it on the full reply of `players`.
  Panel* Open(const std::vector<pb::FriendInfo>& players, int32_t friendCap = 50, int32_t receiveCap = 10,
              int32_t sendCap = 10) {
    // The caps go in after the login and before the window is requested, so the panel finds them
    // when it opens. The request must also come before the pushed reply, because the manager opens
    // the window on that reply. The result is null if the window does not open in time, and the
    // tests check this first.
    StartAndLogin();
    auto& paras = YarvGame::SystemConfig::Instance()->mSystemParas;
    paras[static_cast<size_t>(Params::SPT_MAXFriendList)] = friendCap;
    paras[static_cast<size_t>(Params::SPT_MaxReceiveFlowers)] = receiveCap;
    paras[static_cast<size_t>(Params::SPT_MaxSendFlowers)] = sendCap;
    RequestCommonProtocolManater::Instance()->StartRequestData(UINameType::FriendUI, {});
    PushAll(players);
    auto* ui = YarvGame::UIManager::Instance();
    if (!PumpUntil([&] { return ui->IsWinOpen("FriendUI"); })) return nullptr;
    return dynamic_cast<Panel*>(ui->Get("FriendUI", false));
  }
  // Opened again by the request-then-open manager on the full reply of `players`.
  Panel* Reopen(const std::vector<pb::FriendInfo>& players) {
    // Does not log in again and leaves the caps as Open() set them, so it can only follow an
    // Open() in the same test.
    RequestCommonProtocolManater::Instance()->StartRequestData(UINameType::FriendUI, {});
    PushAll(players);
    auto* ui = YarvGame::UIManager::Instance();
    if (!PumpUntil([&] { return ui->IsWinOpen("FriendUI"); })) return nullptr;
    return dynamic_cast<Panel*>(ui->Get("FriendUI", false));
  }
  // The panel's own mask, shown or not (whether or not the panel is open).
  bool MaskUp(Panel* p) {
    engine::Transform* mask = Part(p, "Panel/MaskImage");
    // Reads the mask's own flag. Active() would report false for any mask on a closed panel and so
    // could not tell whether the mask itself was taken down.
    return mask && mask->Object()->ActiveSelf();
  }
  void Close() {
    auto* ui = YarvGame::UIManager::Instance();
    ui->Close("FriendUI");
    // Waits until the manager reports the window as closed, so a Reopen() afterwards cannot
    // mistake the old window for a new opening.
    ASSERT_TRUE(PumpUntil([&] { return !ui->IsWinOpen("FriendUI"); }));
  }
  void PushAll(const std::vector<pb::FriendInfo>& players) {
    // Replaces the friend cache's content through the real reply. Tests that push this while the
    // panel is open call Refresh() afterwards to have it redrawn.
    pb::GSS2CGetAllFriendInfo reply;
    for (const auto& p : players) *reply.add_lists() = p;
    Push(static_cast<uint16_t>(S2CProtocol::S2C_GetAllFriendInfo), reply);
  }
  template <class M>
  void PushList(S2CProtocol id, const std::vector<pb::FriendInfo>& players) {
    // Works for each reply that has the repeated player field "lists"; M and the id must belong
    // together.
    M reply;
    for (const auto& p : players) *reply.add_lists() = p;
    Push(static_cast<uint16_t>(id), reply);
  }
  void PushApplications(const std::vector<pb::FriendInfo>& players) {
    PushList<pb::GSS2CGetFriendApplicationList>(S2CProtocol::S2C_GetFriendApplicationList, players);
  }
  template <class M>
  void PushResult(S2CProtocol id, const std::string& uuid, int32_t result = 0) {
    // Result 0 is a success and any other value an error code. Replies that carry more, such as a
    // count or a process type, are built by hand in the tests.
    M reply;
    reply.set_uuid(uuid);
    reply.set_result(result);
    Push(static_cast<uint16_t>(id), reply);
  }
  void Tab(Panel* p, int32_t tab) { p->InitTypeTags(tab); }

  engine::Transform* Part(Panel* p, const std::string& path) { return p->GetTransform()->Find(path); }
  engine::Transform* Bottom(Panel* p, const std::string& path) { return Part(p, "bottom/" + path); }
  // The shown rows in list order.
  std::vector<engine::Transform*> Rows(Panel* p) {
    // The list reuses its cells, so their order in mItemList need not be the order on screen.
    // Hidden cells are skipped and the others sorted by the index they currently show.
    std::vector<std::pair<int32_t, engine::Transform*>> rows;
    for (const auto& r : p->List()->mItemList)
      if (auto* row = dynamic_cast<Row*>(r.get()); row && row->Object()->ActiveSelf())
        rows.emplace_back(row->mIndex, row->GetTransform());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<engine::Transform*> out;
    for (auto& [i, t] : rows) out.push_back(t);
    return out;
  }
  std::vector<std::string> Names(Panel* p) {
    std::vector<std::string> out;
    for (auto* row : Rows(p)) out.push_back(TextOf(row->Find("FriendName-Text")));
    return out;
  }
  engine::Transform* RowOf(Panel* p, const std::string& uuid) {
    // Looks a player up by the name shown, so it returns null for one who is scrolled out of view.
    // The result is a cell, not a player: after a scroll or a tab change the same pointer can show
    // somebody else.
    for (auto* row : Rows(p))
      if (TextOf(row->Find("FriendName-Text")) == uuid + "-name") return row;
    return nullptr;
  }
  void Click(engine::Transform* t) {
    // A fatal failure here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(t);
    UIComponents::SimulationClick(t);
  }
  // The uuids (and counts, or process types) of the friend requests of an id at the peer.
  template <class M>
  std::vector<std::string> Asked(C2SProtocol id) {
    Marker();
    // The result holds all requests of this id since the test began, in order of arrival. Later
    // checks in a test therefore repeat the earlier entries.
    std::vector<std::string> out;
    for (const auto& body : Requests(static_cast<uint16_t>(id))) {
      const auto m = peer::ParseBody<M>(body);
      std::string entry = m.uuid();
      // Only these message types have the extra field, so the branch must be decided at compile
      // time. A flower request reads as "f0:1", and a rejected application as "app:0".
      if constexpr (std::is_same_v<M, pb::GSC2SSendFlowers>) entry += ":" + std::to_string(m.count());
      if constexpr (std::is_same_v<M, pb::GSC2SProcessFriendApplication>) entry += ":" + std::to_string(m.processtype());
      out.push_back(entry);
    }
    return out;
  }
  size_t Count(C2SProtocol id) {
    // Counts from the start of the test as well, so a check for one more request needs the earlier
    // count.
    Marker();
    return Requests(static_cast<uint16_t>(id)).size();
  }
  bool Toasted(const std::string& text) {
    // Searches all notices so far. Where the same text may have been shown earlier, the tests look
    // at the last notice or at the number of notices instead.
    const auto& n = Box()->Notices();
    return std::find(n.begin(), n.end(), text) != n.end();
  }
  size_t Toasts() { return Box()->Notices().size(); }
  bool Dot(Panel* p, const std::string& toggle) {
    return Active(Part(p, "Panel/ContentTags/ContentTagsGroup/" + toggle + "/RedDot"));
  }
  FriendProbePanel* Probe(const std::string& name) {
    auto* ui = YarvGame::UIManager::Instance();
    // Waits for the window, since it may take some frames to open. Null means that it did not open
    // or that it is not a probe.
    if (!PumpUntil([&] { return ui->IsWinOpen(name); })) return nullptr;
    return dynamic_cast<FriendProbePanel*>(ui->Get(name, false));
  }
  void SizeContent(Panel* p, int rows) {
    // Gives the content 100 units of height per row, 1200 for twelve rows, so that it is taller
    // than the view and a drag position can move it.
    engine::RectTransform::Of(Part(p, "Panel/FriendInfoList/Viewport/Content")->Object())
        ->SetSizeDelta({600, 100.0f * static_cast<float>(rows)});
  }
};

// ------------------------------------------------------------------------------ pure rules

TEST(FriendUIRules, OfflineTextsAndTheOrderOfEntries) {
  struct Case {
    int32_t seconds;
    std::string text;
  };
  // The largest unit that fits is used and the rest is cut off: 45 days are one month, 3 hours 59
  // minutes are "3 hours", and 150 seconds are "2 minutes". The month starts at exactly 30 days,
  // as 29 days and 23 hours still give "29 days". Less than a minute is raised to one.
  const Case cases[] = {{45 * 86400, "1 months"},       {59, "1 minutes"},           {60, "1 minutes"},
                        {61, "1 minutes"},              {150, "2 minutes"},          {3 * 3600 + 59 * 60, "3 hours"},
                        {29 * 86400 + 23 * 3600, "29 days"}, {30 * 86400, "1 months"}, {86400, "1 days"}};
  for (const Case& c : cases) EXPECT_EQ(Panel::OfflineDuration(c.seconds), c.text) << c.seconds;

  const auto info = [](int32_t offline) { return std::make_shared<social::Friend::FriendInfo>(Player("x", 1, 0, 0, offline)); };
  EXPECT_EQ(Panel::OnlineText(info(0)), "<color=green>online</color>");
  EXPECT_EQ(Panel::OnlineText(info(150)), "<color=#999999>last login was 2 minutes ago</color>");

  // The equal entries are separate objects, so a comparison by address would not treat them as
  // equal. The order wanted is online first, then the shortest time offline.
  const auto online = info(0), online2 = info(0), recent = info(10), hour = info(3600), hour2 = info(3600);
  EXPECT_TRUE(Panel::SortFriendByOnlineState(online, recent));
  EXPECT_FALSE(Panel::SortFriendByOnlineState(recent, online));
  EXPECT_TRUE(Panel::SortFriendByOnlineState(recent, hour));
  EXPECT_FALSE(Panel::SortFriendByOnlineState(hour, recent));
  // Equal entries rank equal (irreflexive), absent entries come last.
  for (const auto& [a, b] : {std::pair{online, online2}, std::pair{hour, hour2}, std::pair{hour, hour}}) {
    // Sorting needs a strict weak order. If two equal entries each ranked before the other,
    // std::sort would have undefined behaviour.
    EXPECT_FALSE(Panel::SortFriendByOnlineState(a, b));
    EXPECT_FALSE(Panel::SortFriendByOnlineState(b, a));
  }
  // Absent entries go to the end, and two of them rank equal, which keeps the order strict for
  // them too.
  EXPECT_TRUE(Panel::SortFriendByOnlineState(hour, nullptr));
  EXPECT_FALSE(Panel::SortFriendByOnlineState(nullptr, hour));
  EXPECT_FALSE(Panel::SortFriendByOnlineState(nullptr, nullptr));
}

// ------------------------------------------------------------------------------ frame

TEST_F(FriendUITest, OpensOnTheFriendsTabSortedWithCountsAndTheDotsFollowTheData) {
  Panel* p = Open({Player("hour", 1, 2, 1, 3600), Player("on", 1, 3), Player("recent", 1, 0, 0, 10),
                   Player("black", 2, 4), Player("str", 0)});
  ASSERT_TRUE(p);
  // The reply lists the players in another order than expected here. Seconds offline are 3600, 0
  // and 10, so the rows must be on, recent, hour. Relation 2 is the black list and 0 a stranger,
  // so those two players have no row.
  EXPECT_EQ(p->mCurTagIDValue, Panel::kTabFriends);
  EXPECT_EQ(Names(p), (std::vector<std::string>{"on-name", "recent-name", "hour-name"}));
  EXPECT_EQ(TextOf(RowOf(p, "on")->Find("OnlineState-Text")), "<color=green>online</color>");
  EXPECT_EQ(TextOf(RowOf(p, "hour")->Find("OnlineState-Text")), "<color=#999999>last login was 1 hours ago</color>");
  // Counts the three friends out of five players against the friend cap.
  EXPECT_EQ(TextOf(Bottom(p, "FriendCurNumInfo-Text")), Desc(229) + ":3/50");
  // The single sent flower is the one of the player "hour".
  EXPECT_EQ(TextOf(Bottom(p, "FlowerNum-Text")), Desc(230) + ":1/10");
  EXPECT_FALSE(Active(Part(p, "Panel/NoFriendHint-Text")));
  // The template the rows are made from must not show up as a row itself.
  EXPECT_FALSE(Active(Part(p, "Panel/FriendInfoList/Viewport/ContentItemTemplate")));
  for (const char* shown : {"FlowerNum-Text", "FriendCurNumInfo-Text", "GetAllFlowerBut", "GivetAllFlowerBut", "FlowerShopBut"})
    EXPECT_TRUE(Active(Bottom(p, shown))) << shown;
  for (const char* hidden : {"KeywordSearch", "Notoall-Button", "BlackCurNumInfo-Text", "RemoveAll", "AddAll"})
    EXPECT_FALSE(Active(Bottom(p, hidden))) << hidden;
  // Two and three waiting flowers of friends light the friends dot; the black-listed player's
  // do not light any, and no stranger has any.
  EXPECT_TRUE(Dot(p, "Friends-Toggle"));
  EXPECT_FALSE(Dot(p, "Stranger-Toggle"));
  // 2 from "hour" and 3 from "on"; the 4 of the black-listed player stay out.
  EXPECT_EQ(p->mTotalFriendFlowerNum, 5);

  // The opening asked for the applications: the requests dot waits for them, and a list that
  // arrives on the friends tab changes only the count and the dot.
  EXPECT_EQ(Count(C2SProtocol::C2S_GetFriendApplicationList), 1u);
  EXPECT_FALSE(Dot(p, "Request-Toggle"));
  PushApplications({Player("a1", 0), Player("a2", 0)});
  EXPECT_TRUE(Dot(p, "Request-Toggle"));
  EXPECT_EQ(p->mFriendApplicationNum, 2);
  // The two applicants must not replace the three friends, as the requests tab is not the one
  // shown.
  EXPECT_EQ(Names(p).size(), 3u);
  PushApplications({});
  EXPECT_FALSE(Dot(p, "Request-Toggle"));

  // Only the black-listed player has flowers now: no dot.
  PushAll({Player("on", 1), Player("black", 2, 4), Player("str", 0, 2)});
  // Pushing the reply changes the cache, and the refresh carries it over to the dots.
  p->Refresh();
  EXPECT_FALSE(Dot(p, "Friends-Toggle"));
  EXPECT_TRUE(Dot(p, "Stranger-Toggle"));
}

TEST_F(FriendUITest, EachTabShowsItsListControlsAndRowButtons) {
  // All three texts that a player can choose carry markup, so each must pass through the escaping
  // separately.
  pb::FriendInfo marked = Player("mark", 1);
  marked.set_name("<color=red>Boss</color>");
  marked.set_signature("<b>hi</b>");
  marked.set_guild_name("<i>G</i>");
  Panel* p = Open({marked, Player("str", 0)});
  ASSERT_TRUE(p);
  // at() throws on an empty list, where an index would be undefined behaviour.
  engine::Transform* row = Rows(p).at(0);
  EXPECT_EQ(TextOf(row->Find("FriendName-Text")), EscapeRichText("<color=red>Boss</color>"));
  EXPECT_EQ(TextOf(row->Find("Signature-Text")), EscapeRichText("<b>hi</b>"));
  EXPECT_EQ(TextOf(row->Find("GuildIcon-image/Text")), EscapeRichText("<i>G</i>"));
  EXPECT_EQ(TextOf(row->Find("LevelIcon-image/Text")), "7");
  for (const char* on : {"Chat-Button", "ExtraInfo-Button", "Like-Send-Button", "Like-Receive-Button", "Power", "FC"})
    EXPECT_TRUE(Active(row->Find(on))) << on;
  EXPECT_FALSE(Active(row->Find("Chat-Button/num-image")));
  EXPECT_FALSE(Active(row->Find("Like-Receive-Button/num-image")));
  // With no flowers waiting there is nothing to receive, so that button is grey. No flower has
  // been sent to this friend yet, so the send button is not.
  EXPECT_TRUE(Grey(row->Find("Like-Receive-Button")));
  EXPECT_FALSE(Grey(row->Find("Like-Send-Button")));

  // The empty black list: hint 233 and a count ending in 0, "/" and the friend cap.
  Tab(p, Panel::kTabBlack);
  // No reply is pushed for this tab. Friends, strangers and the black list are drawn at once from
  // the full list in the cache, while requests wait for an answer from the server.
  EXPECT_TRUE(Rows(p).empty());
  EXPECT_TRUE(Active(Part(p, "Panel/NoFriendHint-Text")));
  EXPECT_EQ(TextOf(Part(p, "Panel/NoFriendHint-Text/Text")), Desc(233));
  EXPECT_EQ(TextOf(Bottom(p, "BlackCurNumInfo-Text")), Desc(231) + ":0/50");
  for (const char* shown : {"BlackCurNumInfo-Text", "RemoveAll", "AddAll"}) EXPECT_TRUE(Active(Bottom(p, shown))) << shown;
  EXPECT_FALSE(Active(Bottom(p, "FlowerNum-Text")));

  // Strangers: the add button only, and never the sent-flower count.
  Tab(p, Panel::kTabStrangers);
  // Must be fatal, as the next line takes the first row.
  ASSERT_EQ(Names(p), (std::vector<std::string>{"str-name"}));
  row = Rows(p)[0];
  EXPECT_TRUE(Active(row->Find("AddStrangerToFriend-Button")));
  for (const char* off : {"Chat-Button", "Like-Send-Button", "OnlineState-Text", "AddBlack-Button"})
    EXPECT_FALSE(Active(row->Find(off))) << off;
  EXPECT_FALSE(Active(Bottom(p, "FlowerNum-Text")));
  EXPECT_FALSE(Active(Part(p, "Panel/NoFriendHint-Text")));

  // A new tab hides the list, untouchable, until its list arrives.
  Tab(p, Panel::kTabRequests);
  auto* group = Part(p, "Panel/FriendInfoList")->Object()->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(group);
  // The list is hidden through the group's alpha and its objects can stay active, so Active()
  // would not show the difference.
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_TRUE(Active(Bottom(p, "Yestoall-Button")));
  PushApplications({Player("app", 0)});
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->blocksRaycasts);
  row = Rows(p).at(0);
  EXPECT_TRUE(Active(row->Find("Accept-Button")));
  EXPECT_TRUE(Active(row->Find("Reject-Button")));
  PushApplications({});
  EXPECT_EQ(TextOf(Part(p, "Panel/NoFriendHint-Text/Text")), Desc(228));
  // A list that is not a list leaves everything as it was.
  const int32_t before = p->mFriendApplicationNum;
  // Sent directly on the bus, because the network replies can only carry a real list. A panel that
  // took the 3 for a list would fail here.
  EventCenter::Instance()->SendNotify(EEventKey::CS2LE_GetFriendApplicationListResult, {Value(3)});
  EXPECT_EQ(p->mFriendApplicationNum, before);
}

TEST_F(FriendUITest, ATabChangeStartsAtTheTopAndARefreshKeepsTheScrollPosition) {
  Panel* p = Open(Friends(12));
  ASSERT_TRUE(p);
  SizeContent(p, 12);
  // Vertical position 0 is the bottom of the scroll range and 1 the top, so the last friend comes
  // into view. The content height has to be set before this.
  p->List()->OnDragScrollRect({0, 0});
  const int32_t scrolled = p->List()->mStartIndex;
  ASSERT_GT(scrolled, 0);
  EXPECT_EQ(Names(p).back(), "f11-name");
  p->Refresh();
  // A refresh after a result must not throw the player back to the top of a long list.
  EXPECT_EQ(p->List()->mStartIndex, scrolled);
  EXPECT_EQ(Names(p).back(), "f11-name");
  // Going to another tab and back is what resets the position, even though the friends list itself
  // has not changed.
  Tab(p, Panel::kTabStrangers);
  Tab(p, Panel::kTabFriends);
  EXPECT_EQ(p->List()->mStartIndex, 0);
  EXPECT_EQ(Names(p).front(), "f0-name");
  // A row fill past the list does nothing.
  engine::Transform* row = Rows(p)[0];
  // Twelve friends have the indexes 0 to 11, so 12 is the first one past the end. The row must
  // keep showing f0.
  p->AddFriendInfoItem(row, 12);
  EXPECT_EQ(TextOf(row->Find("FriendName-Text")), "f0-name");
}

// ------------------------------------------------------------------------------ actions

TEST_F(FriendUITest, ApplicationsAreCheckedAgainstTheFriendCapReadFromTheCache) {
  Panel* p = Open(Friends(50), 50);
  ASSERT_TRUE(p);
  Tab(p, Panel::kTabRequests);
  PushApplications({Player("app", 0)});
  // With 50 friends at a cap of 50 the acceptance stops at the client: a toast is shown and no
  // request goes out. The rejection below is not held to the cap, since it adds nobody.
  Click(RowOf(p, "app")->Find("Accept-Button"));
  EXPECT_TRUE(Toasted(Desc(151)));
  EXPECT_TRUE(Asked<pb::GSC2SProcessFriendApplication>(C2SProtocol::C2S_ProcessFriendApplication).empty());
  Click(RowOf(p, "app")->Find("Reject-Button"));
  EXPECT_EQ(Asked<pb::GSC2SProcessFriendApplication>(C2SProtocol::C2S_ProcessFriendApplication),
            (std::vector<std::string>{"app:0"}));

  // 49 friends and 3 pending: accept-all sends all three (the cache changes only on results).
  PushAll(Friends(49));
  // Brings the panel up to date with 49 friends, one below the cap.
  p->Refresh();
  PushApplications({Player("a1", 0), Player("a2", 0), Player("a3", 0)});
  Click(Bottom(p, "Yestoall-Button"));
  // After the name comes the process type, 0 for a rejection and 1 for an acceptance. The first
  // entry is the rejection from before.
  EXPECT_EQ(Asked<pb::GSC2SProcessFriendApplication>(C2SProtocol::C2S_ProcessFriendApplication),
            (std::vector<std::string>{"app:0", "a1:1", "a2:1", "a3:1"}));
  // A success toasts 149, counts one application less and asks for the list again.
  const size_t lists = Count(C2SProtocol::C2S_GetFriendApplicationList);
  // Built by hand because the reply must also say that the application was accepted, which
  // PushResult() cannot set.
  pb::GSS2CProcessFriendApplication done;
  done.set_uuid("a1");
  done.set_processtype(1);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_ProcessFriendApplication), done);
  EXPECT_TRUE(Toasted(Desc(149)));
  // Three pending less the accepted one. The panel counts down by itself, before the new list it
  // asks for has arrived.
  EXPECT_EQ(p->mFriendApplicationNum, 2);
  // The accepted player has moved into the friend cache, so 49 becomes 50.
  EXPECT_EQ(TextOf(Bottom(p, "FriendCurNumInfo-Text")), Desc(229) + ":50/50");
  EXPECT_EQ(Count(C2SProtocol::C2S_GetFriendApplicationList), lists + 1);
}

TEST_F(FriendUITest, SearchRecommendationsAndAdding) {
  // The black-listed player is needed only at the end, where that tab must have a row of its own.
  Panel* p = Open({Player("black", 2)});
  ASSERT_TRUE(p);
  Tab(p, Panel::kTabSearch);
  // Showing the search tab asks for recommendations without any click. The later counts build on
  // this first request.
  EXPECT_EQ(Count(C2SProtocol::C2S_GetFriendRecommendList), 1u);
  Click(Bottom(p, "KeywordSearch/Search-Button"));
  // An empty search text is answered with a toast and does not reach the server.
  EXPECT_TRUE(Toasted(Desc(152)));
  EXPECT_EQ(Count(C2SProtocol::C2S_FindFriendByKeyName), 0u);

  auto* input = Bottom(p, "KeywordSearch/InputField")->Object()->GetComponent<engine::InputField>();
  input->SetText("bob");
  Click(Bottom(p, "KeywordSearch/Search-Button"));
  ASSERT_EQ(Count(C2SProtocol::C2S_FindFriendByKeyName), 1u);
  // Nobody found: an empty list without the hint.
  PushList<pb::GSS2CFindFriendByKeyName>(S2CProtocol::S2C_FindFriendByKeyName, {});
  EXPECT_TRUE(Rows(p).empty());
  // The hint is meant for a player's own empty lists. A search without a match leaves only an
  // empty list.
  EXPECT_FALSE(Active(Part(p, "Panel/NoFriendHint-Text")));

  // Found: adding keeps the result shown while the search text stays.
  Click(Bottom(p, "KeywordSearch/Search-Button"));
  PushList<pb::GSS2CFindFriendByKeyName>(S2CProtocol::S2C_FindFriendByKeyName, {Player("bob", 0), Player("pal", 1)});
  // Somebody who is already a friend gets the relationship mark in place of the add button.
  EXPECT_TRUE(Active(RowOf(p, "pal")->Find("RelationshipStatte")));
  EXPECT_FALSE(Active(RowOf(p, "pal")->Find("AddFriend-Button")));
  Click(RowOf(p, "bob")->Find("AddFriend-Button"));
  EXPECT_EQ(Asked<pb::GSC2SAddToFriendList>(C2SProtocol::C2S_AddToFriendList), (std::vector<std::string>{"bob"}));
  PushResult<pb::GSS2CAddToFriendList>(S2CProtocol::S2C_AddToFriendList, "bob");
  EXPECT_TRUE(Toasted(Desc(149)));
  EXPECT_EQ(Names(p).size(), 2u);
  // Still the one request from opening the tab: with "bob" in the search field, the add result
  // must not replace the found players by recommendations.
  EXPECT_EQ(Count(C2SProtocol::C2S_GetFriendRecommendList), 1u);

  // From the recommendations (the text cleared) an add refreshes: recommendations again.
  Click(Bottom(p, "Recommend-Button"));
  // The cleared text is what switches the next add result from keeping the list to asking again.
  EXPECT_EQ(input->text(), "");
  PushList<pb::GSS2CGetFriendRecommendList>(S2CProtocol::S2C_GetFriendRecommendList, {Player("rec", 0)});
  Click(Bottom(p, "AddAllFirend-Button"));
  EXPECT_EQ(Asked<pb::GSC2SAddToFriendList>(C2SProtocol::C2S_AddToFriendList), (std::vector<std::string>{"bob", "rec"}));
  PushResult<pb::GSS2CAddToFriendList>(S2CProtocol::S2C_AddToFriendList, "rec");
  // The three requests are the tab opening, the recommend button, and the refresh after the add
  // result.
  EXPECT_EQ(Count(C2SProtocol::C2S_GetFriendRecommendList), 3u);

  // A recommendation answer arriving on the black-list tab replaces its list until the tab is
  // shown again.
  Tab(p, Panel::kTabBlack);
  ASSERT_EQ(Names(p), (std::vector<std::string>{"black-name"}));
  PushList<pb::GSS2CGetFriendRecommendList>(S2CProtocol::S2C_GetFriendRecommendList, {Player("r1", 0), Player("r2", 0)});
  EXPECT_EQ(Names(p), (std::vector<std::string>{"r1-name", "r2-name"}));
  // The refresh reads the black list from the cache, which the recommendations never changed.
  p->Refresh();
  EXPECT_EQ(Names(p), (std::vector<std::string>{"black-name"}));
}

TEST_F(FriendUITest, OptionsBlackListAndTheirResults) {
  Panel* p = Open({Player("pal", 1), Player("b1", 2), Player("b2", 2)});
  ASSERT_TRUE(p);
  Click(RowOf(p, "pal")->Find("ExtraInfo-Button"));
  auto* ui = YarvGame::UIManager::Instance();
  ASSERT_TRUE(PumpUntil([&] { return ui->IsWinOpen("OptionsCanvas"); }));
  engine::Transform* buttons = ui->Get("OptionsCanvas", false)->GetTransform()->Find("Menu/Buttons");
  // Fatal, because the children are taken by index from here on.
  ASSERT_EQ(buttons->ChildCount(), 3u);
  const int32_t labels[] = {198, 199, 200};
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(TextOf(buttons->Child(i)->Find("Label")), Desc(labels[i])) << i;
  // Delete and black-list go out at once, without a confirmation.
  Click(buttons->Child(1));
  // The pop-up's buttons are still usable after a choice, so one opening serves all three actions.
  Click(buttons->Child(2));
  EXPECT_EQ(Asked<pb::GSC2SRemoveFromFriendList>(C2SProtocol::C2S_RemoveFromFriendList), (std::vector<std::string>{"pal"}));
  EXPECT_EQ(Asked<pb::GSC2SAddToBlackList>(C2SProtocol::C2S_AddToBlackList), (std::vector<std::string>{"pal"}));
  // A confirmation would be the message box's current entry.
  EXPECT_EQ(Box()->Current(), nullptr);
  Click(buttons->Child(0));
  FriendProbePanel* profile = Probe("PersonalInfoUI");
  ASSERT_TRUE(profile);
  // The uuid is the second argument. The first is an empty value, as for the other windows opened
  // from this panel.
  EXPECT_EQ(profile->opened, (std::vector<Value>{Value(), Value(std::string("pal"))}));

  PushResult<pb::GSS2CRemoveFromFriendList>(S2CProtocol::S2C_RemoveFromFriendList, "pal");
  EXPECT_TRUE(Toasted(Desc(150)));
  // The row stays until this result arrives; the request alone leaves the friend in the list.
  EXPECT_TRUE(Rows(p).empty());
  EXPECT_EQ(TextOf(Bottom(p, "FriendCurNumInfo-Text")), Desc(229) + ":0/50");
  PushResult<pb::GSS2CAddToBlackList>(S2CProtocol::S2C_AddToBlackList, "gone", 5);
  // A failed result is shown by its code plus 311, here description 316.
  EXPECT_EQ(Box()->Notices().back(), UIComponents::GetDescription(5 + 311));

  // Black list: remove all, then move all to the friends.
  Tab(p, Panel::kTabBlack);
  Click(Bottom(p, "RemoveAll"));
  EXPECT_EQ(Asked<pb::GSC2SRemoveFromBlackList>(C2SProtocol::C2S_RemoveFromBlackList), (std::vector<std::string>{"b1", "b2"}));
  EXPECT_EQ(Names(p).size(), 2u) << "the cache changes only with each result";
  Click(Bottom(p, "AddAll"));
  // Each player is first taken off the black list and then added as a friend, so this button sends
  // two requests per player. The first two entries here come from the remove-all click before.
  EXPECT_EQ(Asked<pb::GSC2SRemoveFromBlackList>(C2SProtocol::C2S_RemoveFromBlackList),
            (std::vector<std::string>{"b1", "b2", "b1", "b2"}));
  EXPECT_EQ(Asked<pb::GSC2SAddToFriendList>(C2SProtocol::C2S_AddToFriendList), (std::vector<std::string>{"b1", "b2"}));
  PushResult<pb::GSS2CRemoveFromBlackList>(S2CProtocol::S2C_RemoveFromBlackList, "b1");
  // One result for four requests: only b1 leaves the list, and the count follows the rows.
  EXPECT_EQ(Names(p), (std::vector<std::string>{"b2-name"}));
  EXPECT_EQ(TextOf(Bottom(p, "BlackCurNumInfo-Text")), Desc(231) + ":1/50");
}

// The panel script reads the last option pop-up's callbacks and replaces them: a read one calls
// the panel's own action, a replaced one is the script's function.
TEST_F(FriendUITest, AScriptCallsAndReplacesTheOptionCallbacks) {
  Panel* p = Open({Player("pal", 1)});
  ASSERT_TRUE(p);
  // Opening the pop-up is what sets the callbacks, so it has to happen before the script reads
  // them.
  Click(RowOf(p, "pal")->Find("ExtraInfo-Button"));
  ASSERT_TRUE(PumpUntil([&] { return YarvGame::UIManager::Instance()->IsWinOpen("OptionsCanvas"); }));
  engine::lua::Env env;
  // Makes the panel's fields and its callback type known to this environment; the script below
  // depends on it.
  YarvXLuaGenConfig::Expose(env);
  // The panel arrives as the script's argument. The script calls the delete action as the pop-up
  // would, with nothing for the clicked object, and puts a Lua function in the place of the first
  // callback.
  env.Load(R"(
      local panel = ...
      panel.paramDelegateTwo:Invoke(nil, "pal")
      panel.paramDelegateOne = function(clicked, param) chosen = param end
  )", "=options.lua").Call(p);
  EXPECT_EQ(Asked<pb::GSC2SRemoveFromFriendList>(C2SProtocol::C2S_RemoveFromFriendList), (std::vector<std::string>{"pal"}));
  // The call now goes from C++ into the Lua function, so the environment must still be alive here.
  p->paramDelegateOne(nullptr, Value(std::string("someone")));
  EXPECT_EQ(env.Global().Get<std::string>("chosen"), "someone");
}

TEST_F(FriendUITest, AnOptionLeftOpenDoesNothingOnceThePanelIsGone) {
  Panel* p = Open({Player("pal", 1)});
  ASSERT_TRUE(p);
  Click(RowOf(p, "pal")->Find("ExtraInfo-Button"));
  auto* ui = YarvGame::UIManager::Instance();
  ASSERT_TRUE(PumpUntil([&] { return ui->IsWinOpen("OptionsCanvas"); }));
  // The pop-up is a window of its own and outlives the panel. The reference becomes empty if the
  // button is destroyed, which is checked before the click.
  engine::Ref<engine::Transform> remove(ui->Get("OptionsCanvas", false)->GetTransform()->Find("Menu/Buttons")->Child(1));
  engine::Ref<Panel> panel(p);
  ui->Delete(p);
  // The deletion may take effect only in a later frame, and the click proves something only once
  // the panel is really gone.
  ASSERT_TRUE(PumpUntil([&] { return !panel; }));
  ASSERT_TRUE(remove);
  Click(remove.get());
  // The callback still hangs on the button, but it must neither reach the destroyed panel nor send
  // a request.
  EXPECT_EQ(Count(C2SProtocol::C2S_RemoveFromFriendList), 0u);
}

TEST_F(FriendUITest, FlowersOneByOneAndAllAtOnceUnderTheCaps) {
  // The last argument lowers the send cap to 2, and f1 starts with a flower already sent, so one
  // more result reaches the cap.
  Panel* p = Open({Player("f0", 1), Player("f1", 1, 0, 1), Player("f2", 1), Player("f3", 1)}, 50, 10, 2);
  ASSERT_TRUE(p);
  EXPECT_TRUE(Grey(RowOf(p, "f1")->Find("Like-Send-Button")));
  // Sent count 1 below the cap 2: three requests of [uuid, 1], each under the mask.
  Click(Bottom(p, "GivetAllFlowerBut"));
  // f1 is left out because a flower has already gone to that friend. The 1 after each name is the
  // number of flowers.
  EXPECT_EQ(Asked<pb::GSC2SSendFlowers>(C2SProtocol::C2S_SendFlowers),
            (std::vector<std::string>{"f0:1", "f2:1", "f3:1"}));
  EXPECT_TRUE(Active(Part(p, "Panel/MaskImage")));
  PushResult<pb::GSS2CSendFlowers>(S2CProtocol::S2C_SendFlowers, "f0");
  // The first result takes the mask down, although three requests were sent.
  EXPECT_FALSE(Active(Part(p, "Panel/MaskImage")));
  EXPECT_TRUE(Toasted(Desc(148)));
  EXPECT_TRUE(Grey(RowOf(p, "f0")->Find("Like-Send-Button")));
  EXPECT_EQ(TextOf(Bottom(p, "FlowerNum-Text")), Desc(230) + ":2/2");
  // At the cap: toast 153, nothing sent, one by one or all at once.
  const size_t toasts = Toasts();
  // The row button and the send-to-all button are both tried at the cap. They show the same text,
  // so the number of notices is compared to prove that each answered.
  Click(Bottom(p, "GivetAllFlowerBut"));
  Click(RowOf(p, "f2")->Find("Like-Send-Button"));
  EXPECT_EQ(Toasts(), toasts + 2);
  EXPECT_EQ(Box()->Notices().back(), Desc(153));
  EXPECT_EQ(Asked<pb::GSC2SSendFlowers>(C2SProtocol::C2S_SendFlowers).size(), 3u);

  // Receiving: nothing waiting toasts 226; a single receive shows the mask until its result.
  Click(Bottom(p, "GetAllFlowerBut"));
  EXPECT_EQ(Box()->Notices().back(), Desc(226));
  // Waiting flowers for two friends and a stranger. The stranger's must be left out of the total
  // and of the receive-all requests below.
  PushAll({Player("f0", 1, 2), Player("f1", 1, 3), Player("s", 0, 1)});
  p->Refresh();
  EXPECT_TRUE(Active(RowOf(p, "f1")->Find("Like-Receive-Button/num-image")));
  EXPECT_EQ(TextOf(RowOf(p, "f1")->Find("Like-Receive-Button/num-image/Text")), "3");
  Click(RowOf(p, "f1")->Find("Like-Receive-Button"));
  EXPECT_TRUE(Active(Part(p, "Panel/MaskImage")));
  EXPECT_EQ(Asked<pb::GSC2SReceiveFlowers>(C2SProtocol::C2S_ReceiveFlowers), (std::vector<std::string>{"f1"}));
  pb::GSS2CReceiveFlowers got;
  // The cache finds the friend by the uuid and the total falls by the flowers received, from 5 to
  // 2.
  got.set_uuid("f1");
  got.set_count(3);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_ReceiveFlowers), got);
  EXPECT_FALSE(Active(Part(p, "Panel/MaskImage")));
  EXPECT_TRUE(Toasted(Desc(147)));
  EXPECT_EQ(p->mTotalFriendFlowerNum, 2);
  EXPECT_TRUE(Grey(RowOf(p, "f1")->Find("Like-Receive-Button")));
  EXPECT_FALSE(Active(RowOf(p, "f1")->Find("Like-Receive-Button/num-image")));
  Click(Bottom(p, "GetAllFlowerBut"));
  // f1 was asked for on its own and has nothing left, so receive-all adds only f0.
  EXPECT_EQ(Asked<pb::GSC2SReceiveFlowers>(C2SProtocol::C2S_ReceiveFlowers), (std::vector<std::string>{"f1", "f0"}));

  // An empty friends list toasts 225 for both.
  PushAll({});
  // With no friends at all the buttons answer with 225. Text 226, seen earlier, is for friends who
  // have no flowers waiting.
  p->Refresh();
  Click(Bottom(p, "GetAllFlowerBut"));
  EXPECT_EQ(Box()->Notices().back(), Desc(225));
  Click(Bottom(p, "GivetAllFlowerBut"));
  EXPECT_EQ(Box()->Notices().back(), Desc(225));
}

TEST_F(FriendUITest, AFlowerResultGreysTheNamedPlayersRowOnlyAfterRowsWereRecycled) {
  Panel* p = Open(Friends(12));
  ASSERT_TRUE(p);
  SizeContent(p, 12);
  // Keeps the cell and not the player. The test is about a result that arrives when this cell
  // already shows someone else.
  engine::Transform* cell = RowOf(p, "f0");
  ASSERT_TRUE(cell);
  Click(cell->Find("Like-Send-Button"));
  ASSERT_EQ(Asked<pb::GSC2SSendFlowers>(C2SProtocol::C2S_SendFlowers), (std::vector<std::string>{"f0:1"}));
  // The list scrolls: the clicked cell now shows another friend.
  p->List()->OnDragScrollRect({0, 0});
  // Both this check and the next are needed for the scene: the cell is in use for another friend,
  // and f0 is not visible anywhere.
  ASSERT_NE(TextOf(cell->Find("FriendName-Text")), "f0-name");
  ASSERT_FALSE(RowOf(p, "f0"));
  PushResult<pb::GSS2CSendFlowers>(S2CProtocol::S2C_SendFlowers, "f0");
  // The result names f0, who is not on screen, so none of the visible rows may turn grey.
  for (engine::Transform* row : Rows(p)) EXPECT_FALSE(Grey(row->Find("Like-Send-Button"))) << TextOf(row->Find("FriendName-Text"));
  p->List()->OnDragScrollRect({0, 1});
  // Once f0 scrolls back into view its button is grey, because the row is filled from the friend
  // data that the result has updated.
  EXPECT_TRUE(Grey(RowOf(p, "f0")->Find("Like-Send-Button")));
  EXPECT_FALSE(Grey(RowOf(p, "f1")->Find("Like-Send-Button")));

  // On the strangers tab the clicked cell shows a stranger: a result shows no flower button.
  PushAll([] {
    auto players = Friends(3);
    players.push_back(Player("s0", 0));
    return players;
  }());
  p->Refresh();
  // The rows were filled again, so the cell of f0 has to be looked up anew. The new reply also
  // says that no flower was sent, which makes the button usable again.
  cell = RowOf(p, "f0");
  Click(cell->Find("Like-Send-Button"));
  Tab(p, Panel::kTabStrangers);
  // The only stranger takes over the cell that was clicked. Without this the check below would
  // prove little.
  ASSERT_EQ(TextOf(cell->Find("FriendName-Text")), "s0-name");
  PushResult<pb::GSS2CSendFlowers>(S2CProtocol::S2C_SendFlowers, "f0");
  for (engine::Transform* row : Rows(p)) EXPECT_FALSE(Active(row->Find("Like-Send-Button")));
}

TEST_F(FriendUITest, ASingleFlowerMaskGoesAfterATimeOutOnNetworkStopAndOnClose) {
  Panel* p = Open({Player("f0", 1), Player("f1", 1), Player("f2", 1)});
  ASSERT_TRUE(p);
  p->needAlwaysInMemery = true;  // as a window template that keeps the panel says
  // Turns empty if the panel is destroyed, which is checked before the last look at the mask.
  engine::Ref<Panel> panel(p);
  // No result comes: the mask goes once the time-out has passed, with a logged error.
  Click(RowOf(p, "f0")->Find("Like-Send-Button"));
  ASSERT_TRUE(MaskUp(p));
  // Removes older entries, so an error found below must come from the time-out.
  ClearLog();
  // Half of the time-out is not enough. The next frame adds a whole one, which makes one and a
  // half in total and is clearly past it.
  Frame(Panel::kMaskTimeout / 2);
  EXPECT_TRUE(MaskUp(p));
  Frame(Panel::kMaskTimeout);
  Frame(0);
  EXPECT_FALSE(MaskUp(p));
  bool logged = false;
  for (const auto& e : Errors()) logged = logged || e.find("no flower result arrived in time") != std::string::npos;
  EXPECT_TRUE(logged);

  // Closing takes it down, and a reopened panel shows none.
  Click(RowOf(p, "f1")->Find("Like-Send-Button"));
  ASSERT_TRUE(MaskUp(p));
  // Uses the second friend, since f0 already has a request out. Each part of this test clicks a
  // friend of its own.
  Close();
  EXPECT_FALSE(MaskUp(p));
  // The same pointer shows that the panel was kept, so a mask left standing would still be visible
  // now.
  ASSERT_EQ(Reopen({Player("f0", 1), Player("f1", 1), Player("f2", 1)}), p);
  EXPECT_FALSE(MaskUp(p));

  // The network stops while a result is awaited: the mask goes.
  Click(RowOf(p, "f2")->Find("Like-Send-Button"));
  ASSERT_TRUE(MaskUp(p));
  // After this no result can arrive, so the mask must go now and not only after the time-out.
  GameUpdate::Instance()->StopNetwork();
  ASSERT_TRUE(panel.get());
  EXPECT_FALSE(MaskUp(p));
}

TEST_F(FriendUITest, AKeptPanelOpenedAgainShowsTheFriendsTabAsTheCacheHoldsItNow) {
  // The first round logs in and leaves from the friends tab. The second uses Reopen(), as the
  // login happens once per test, and leaves from the black-list tab. The panel must come back on
  // the friends tab both times.
  for (int32_t lastTab : {Panel::kTabFriends, Panel::kTabBlack}) {
    SCOPED_TRACE(lastTab);
    Panel* p = lastTab == Panel::kTabFriends ? Open({Player("f0", 1), Player("f1", 1)})
                                             : Reopen({Player("f0", 1), Player("f1", 1)});
    ASSERT_TRUE(p);
    p->needAlwaysInMemery = true;  // as a window template that keeps the panel says
    // In the second round this also shows that the third friend from the end of the first one is
    // gone again.
    EXPECT_EQ(Names(p), (std::vector<std::string>{"f0-name", "f1-name"}));
    Tab(p, lastTab);
    Close();
    // The friend list changed while the panel was closed.
    Panel* again = Reopen({Player("f0", 1), Player("f1", 1), Player("f2", 1)});
    ASSERT_EQ(again, p) << "the panel is kept";
    EXPECT_EQ(p->mCurTagIDValue, Panel::kTabFriends);
    EXPECT_EQ(Names(p), (std::vector<std::string>{"f0-name", "f1-name", "f2-name"}));
    // The controls at the bottom must return to the friends tab too, not only the rows.
    EXPECT_TRUE(Active(Bottom(p, "FlowerNum-Text")));
    EXPECT_FALSE(Active(Bottom(p, "RemoveAll")));
    // Closes the window for the next round, whose wait would otherwise be met at once by the
    // window still open.
    Close();
  }
}

TEST_F(FriendUITest, TheShopGateAndTheChatHandOff) {
  Panel* p = Open({Player("pal", 1)});
  ASSERT_TRUE(p);
  pb::SOnOffInfo gate;
  // The entry decides whether the flower shop may be opened from this panel. With 12 the click
  // gives description 4 followed by that number, and with 1 the shop opens.
  gate.set_id(static_cast<int32_t>(SystemOnOffManager::ESystemOnOffType::SOFT_Friend));
  gate.set_value(12);
  ClientPlayerData::Instance()->mSystemOnOffInfos.push_back(gate);
  Click(Bottom(p, "FlowerShopBut"));
  EXPECT_EQ(Box()->Notices().back(), Desc(4) + "12");
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen("ShopUI"));
  // Changes the entry pushed above in place, so the same click now takes the other path.
  ClientPlayerData::Instance()->mSystemOnOffInfos.back().set_value(1);
  Click(Bottom(p, "FlowerShopBut"));
  FriendProbePanel* shop = Probe("ShopUI");
  ASSERT_TRUE(shop);
  // The 3 after the empty first value is the only thing passed on to the shop.
  EXPECT_EQ(shop->opened, (std::vector<Value>{Value(), Value(3)}));

  Click(RowOf(p, "pal")->Find("Chat-Button"));
  FriendProbePanel* chat = Probe("ChatUI");
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->opened, (std::vector<Value>{Value(), Value(2)}));
  // The friend is not among the window's arguments. It is left with the manager under this key,
  // for the chat window to pick up.
  const auto stored = YarvGame::UIManager::Instance()->GetUIParam("FriendChat");
  ASSERT_EQ(stored.size(), 1u);
  // The stored value must be the cache's own record for this friend, not just the uuid or the
  // name.
  EXPECT_EQ(stored[0], Value(ClientFriendData::Instance()->GetFriendInfoByUUID("pal")));
}

}  // namespace
}  // namespace yarv::testing
