// The mail panel on the real mail cache and service against the connector peer's sample
// mailbox: opened by the request-then-open manager, the cells filled by index, selecting and
// reading, receiving one and all, deleting one and all, the resync after what the server
// refuses, and the mail badge on closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "heroes/ClientRedDotData.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleReplies.h"
#include "panels/social/MailUI.h"
#include "social/ClientMailData.h"
#include "tests/session/ProfileFixture.h"
#include "tests/support/MailPanels.h"
#include "tests/support/MessagePanels.h"
#include "tests/support/UIPanels.h"
#include "ui/Message.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using State = Mail::MailStateType;

bool ShownIn(engine::Transform* t) { return t && t->Object()->ActiveInHierarchy(); }
std::string TextOf(engine::Transform* t) {
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string("(no text)");
}

class MailUITest : public ProfileTest {
 protected:
  void BeforeBoot() override { UsePanelScripts({{"ui_MailUI", "return {}"}}); }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    std::vector<engine::PackedBundle> out{MailUIBundle()};
    for (auto& b : RewardPanelBundles()) out.push_back(std::move(b));
    return out;
  }
  void TearDown() override {
    hotfix::ClearAll();
    ProfileTest::TearDown();
  }
  // Logged in on the sample mailbox, the window opened as the hub opens it. The list then
  // reads mail-4, mail-1 (unread), mail-3, mail-5 (read), mail-2 (received).
  MailUI* Open() {
    peer::PeerOptions options;
    options.sampleTasks = true;
    options.sampleSocial = true;
    Start(options);
    Login();
    EnterGameRun();
    RequestCommonProtocolManater::Instance()->StartRequestData(UINameType::MailUI, {});
    auto* ui = YarvGame::UIManager::Instance();
    if (!PumpUntil([&] { return ui->IsWinOpen("MailUI") && MailUI::GetInstance(); })) return nullptr;
    return MailUI::GetInstance();
  }
  engine::Transform* Part(MailUI* p, const std::string& path) { return p->GetTransform()->Find("Panel/" + path); }
  engine::Transform* Cell(MailUI* p, size_t i) {
    const auto cells = p->List()->Cells();
    return i < cells.size() ? cells[i] : nullptr;
  }
  void Press(engine::Transform* cell) {
    engine::PointerEventData data;
    engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(cell->Object(), data,
                                                                 &engine::IPointerClickHandler::OnPointerClick);
  }
  std::vector<std::string> Uuids() {
    std::vector<std::string> out;
    if (const auto& list = ClientMailData::Instance()->MailList)
      for (const auto& m : *list) out.push_back(m->UUID());
    return out;
  }
  std::shared_ptr<Mail> Cached(const std::string& uuid) {
    if (const auto& list = ClientMailData::Instance()->MailList)
      for (const auto& m : *list)
        if (m->UUID() == uuid) return m;
    return nullptr;
  }
  // The uuids of the mail requests of an id that reached the peer.
  std::vector<std::string> Asked(C2SProtocol id) {
    std::vector<std::string> out;
    for (const auto& body : Requests(static_cast<uint16_t>(id))) {
      if (id == C2SProtocol::C2S_ReadMail) out.push_back(peer::ParseBody<pb::GSC2SReadMail>(body).mail_uuid());
      if (id == C2SProtocol::C2S_RemoveMail) out.push_back(peer::ParseBody<pb::GSC2SRemoveMail>(body).mail_uuid());
      if (id == C2SProtocol::C2S_GetRewardByMail)
        out.push_back(peer::ParseBody<pb::GSC2SGetRewardByMail>(body).mail_uuid());
    }
    return out;
  }
  size_t Lists() { return Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetMailList)).size(); }
  bool Toasted(int32_t id) {
    const auto& n = Box()->Notices();
    return std::find(n.begin(), n.end(), UIComponents::GetDescription(id)) != n.end();
  }
  int ShownRewardCells(MailUI* p) {
    engine::Transform* grid = Part(p, "infos/MyRewardScroll/Grid");
    int n = 0;
    for (size_t i = 0; grid && i < grid->ChildCount(); ++i) n += grid->Child(i)->Object()->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(MailUITest, OpensWithTheFirstMailSelectedAndReadAndSelectingShowsEachMail) {
  MailUI* panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Uuids(), (std::vector<std::string>{"mail-4", "mail-1", "mail-3", "mail-5", "mail-2"}));
  ASSERT_EQ(panel->List()->Cells().size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Cell(panel, i)->Object()->Name(), "MailCell_" + std::to_string(i));
  EXPECT_EQ(TextOf(Cell(panel, 1)->Find("Normal/Name")), "Welcome gift");
  EXPECT_EQ(TextOf(Cell(panel, 1)->Find("Normal/Time")), "2026-12-3");
  EXPECT_FALSE(ShownIn(Cell(panel, 0)->Find("annex")));
  EXPECT_TRUE(ShownIn(Cell(panel, 1)->Find("annex")));
  EXPECT_FALSE(ShownIn(Cell(panel, 0)->Find("RedDot"))) << "read as it was selected";
  EXPECT_TRUE(ShownIn(Cell(panel, 1)->Find("RedDot")));
  EXPECT_FALSE(ShownIn(Cell(panel, 2)->Find("RedDot")));

  // The first mail, a notice without attachments: read at once, and deletable from then on.
  EXPECT_EQ(panel->CurClickMailIndex(), 0);
  EXPECT_EQ(TextOf(Part(panel, "infos/title")), "Maintenance");
  EXPECT_EQ(TextOf(Part(panel, "infos/deleteTime")), "Expire in 1 days");
  EXPECT_FALSE(ShownIn(Part(panel, "infos/recieveBtn")));
  EXPECT_FALSE(ShownIn(Part(panel, "infos/MyRewardScroll")));
  EXPECT_FALSE(ShownIn(Part(panel, "NotMailTex")));
  EXPECT_TRUE(ShownIn(Part(panel, "recieveAllBtn")));
  EXPECT_EQ(Cached("mail-4")->MailState(), State::HaveRead);
  EXPECT_TRUE(Cached("mail-4")->IsRemoveMail());

  // Pressing the selected cell again changes nothing.
  UIComponents::SetUIText(Part(panel, "infos/title"), "as it was");
  Press(Cell(panel, 0));
  EXPECT_EQ(TextOf(Part(panel, "infos/title")), "as it was");

  // The gift: its merged attachments and the receive button; colour kept, the text read.
  Press(Cell(panel, 1));
  EXPECT_EQ(panel->CurClickMailIndex(), 1);
  EXPECT_TRUE(ShownIn(Part(panel, "infos/recieveBtn")));
  EXPECT_EQ(ShownRewardCells(panel), 2) << "(1, 500) and (2, 20)";
  EXPECT_EQ(TextOf(Part(panel, "infos/text")), "<color=#FFD700>Thank you</color> for playing: here is a start.");
  EXPECT_FALSE(ShownIn(Cell(panel, 1)->Find("RedDot")));
  // A player's letter: its tags are shown as text.
  Press(Cell(panel, 2));
  EXPECT_EQ(TextOf(Part(panel, "infos/text")).find("<b>"), std::string::npos);
  Marker();
  EXPECT_EQ(Asked(C2SProtocol::C2S_ReadMail), (std::vector<std::string>{"mail-4", "mail-1"}));

  UIComponents::SimulationClick(panel->GetTransform()->Find("closeBtn"));
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen("MailUI"));
  EXPECT_FALSE(ClientRedDotData::Instance()->GetRedDotState(RedDotType::WCDT_Mail)) << "no unread mail left";
}

TEST_F(MailUITest, AReceivedMailIsMarkedAndARefusedOneIsUnreceivedAfterTheResync) {
  MailUI* panel = Open();
  ASSERT_TRUE(panel);
  Press(Cell(panel, 1));
  UIComponents::SimulationClick(Part(panel, "infos/recieveBtn"));
  ASSERT_TRUE(PumpUntil([&] { return Cached("mail-1")->MailState() == State::Receive; }));
  EXPECT_TRUE(YarvGame::UIManager::Instance()->IsWinOpen(std::string(Message::kRewardName)));
  EXPECT_FALSE(ShownIn(Part(panel, "infos/recieveBtn")));
  EXPECT_TRUE(Cached("mail-1")->IsRemoveMail());
  YarvGame::UIManager::Instance()->Close(std::string(Message::kRewardName));

  // The server refuses mail-5 (a full bag): the list is asked for again and shows it unreceived.
  const size_t lists = Lists();
  Press(Cell(panel, 3));
  ASSERT_EQ(TextOf(Part(panel, "infos/title")), "Arena prize");
  UIComponents::SimulationClick(Part(panel, "infos/recieveBtn"));
  ASSERT_TRUE(PumpUntil([&] { return Lists() > lists && panel->CurClickMailIndex() == 0; }));
  ASSERT_TRUE(PumpUntil([&] { return Cached("mail-5") && Cached("mail-5")->MailState() == State::HaveRead; }));
  EXPECT_FALSE(Cached("mail-5")->IsRemoveMail());
  EXPECT_EQ(Cached("mail-1")->MailState(), State::Receive);
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen(std::string(Message::kRewardName)));
}

TEST_F(MailUITest, ReceiveAllTotalsEachTypeOnceAndTheServersListDecidesWhatWasTaken) {
  MailUI* panel = Open();
  ASSERT_TRUE(panel);
  const size_t lists = Lists();
  UIComponents::SimulationClick(Part(panel, "recieveAllBtn"));
  std::vector<std::pair<int32_t, int32_t>> totals;
  for (const Reward& r : panel->ReceiveAllRewards()) totals.emplace_back(r.Type, r.Value);
  EXPECT_EQ(totals, (std::vector<std::pair<int32_t, int32_t>>{{1, 550}, {2, 20}, {3, 5}}));
  EXPECT_TRUE(YarvGame::UIManager::Instance()->IsWinOpen(std::string(Message::kRewardName)));
  EXPECT_EQ(Cached("mail-5")->MailState(), State::Receive) << "marked when sent";
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(ShownIn(Cell(panel, i)->Find("RedDot"))) << i;
  ASSERT_TRUE(PumpUntil([&] { return Lists() > lists && Cached("mail-5")->MailState() == State::HaveRead; }));
  Frame(0.02f);  // the delayed step
  // The refusal of mail-5 asks for the list once more; its answer must be in before the list
  // pushed below, or it would replace that list.
  ASSERT_TRUE(PumpUntil([&] { return Lists() >= lists + 2; }));
  Marker();
  EXPECT_EQ(Asked(C2SProtocol::C2S_GetRewardByMail), (std::vector<std::string>{"mail-1", "mail-5"}));
  EXPECT_EQ(Cached("mail-1")->MailState(), State::Receive);
  EXPECT_FALSE(Toasted(MailUI::kNothingToReceiveText));

  // Only mails without attachments left to take: they are read, nothing is asked, toast 297.
  pb::GSS2CGetMailList plain;
  for (const char* uuid : {"p-1", "p-2"}) {
    auto* m = plain.add_mails();
    m->set_uuid(uuid);
    m->set_status(0);
    m->set_title(std::string("Plain ") + uuid);
  }
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetMailList), plain);
  // The list shown anew selects its first mail afresh, though the first cell was selected.
  EXPECT_EQ(Cached("p-1")->MailState(), State::HaveRead);
  EXPECT_EQ(TextOf(Part(panel, "infos/title")), "Plain p-1");
  UIComponents::SimulationClick(Part(panel, "recieveAllBtn"));
  Marker();
  EXPECT_EQ(Asked(C2SProtocol::C2S_GetRewardByMail).size(), 2u);
  const auto reads = Asked(C2SProtocol::C2S_ReadMail);
  EXPECT_EQ(std::count(reads.begin(), reads.end(), "p-2"), 1);
  EXPECT_TRUE(Toasted(MailUI::kNothingToReceiveText));
}

TEST_F(MailUITest, DeletingOneReselectsTheFirstAndDeleteAllSendsOnlyWhatMayGo) {
  MailUI* panel = Open();
  ASSERT_TRUE(panel);
  // A mail that may not go yet: toast 296, nothing sent.
  Press(Cell(panel, 1));
  UIComponents::SimulationClick(Cell(panel, 1)->Find("Select/RemoveBut"));
  EXPECT_TRUE(Toasted(MailUI::kNotDeletableText));
  // The read letter goes; the first cell is selected afresh.
  Press(Cell(panel, 2));
  UIComponents::SimulationClick(Cell(panel, 2)->Find("Select/RemoveBut"));
  ASSERT_TRUE(PumpUntil([&] { return !Cached("mail-3"); }));
  EXPECT_TRUE(Toasted(MailUI::kDeletedText));
  EXPECT_EQ(panel->CurClickMailIndex(), 0);
  EXPECT_EQ(TextOf(Part(panel, "infos/title")), "Maintenance");
  EXPECT_EQ(panel->List()->Cells().size(), 4u);
  EXPECT_EQ(Asked(C2SProtocol::C2S_RemoveMail), std::vector<std::string>{"mail-3"});

  // Delete-all: the read notice and the received mail go, the list is asked for again.
  const size_t lists = Lists();
  UIComponents::SimulationClick(Part(panel, "deleteAllBtn"));
  EXPECT_EQ(Uuids(), (std::vector<std::string>{"mail-1", "mail-5"}));
  ASSERT_TRUE(PumpUntil([&] { return Lists() > lists; }));
  Marker();
  EXPECT_EQ(Asked(C2SProtocol::C2S_RemoveMail), (std::vector<std::string>{"mail-3", "mail-4", "mail-2"}));
  ASSERT_TRUE(PumpUntil([&] { return Uuids().size() == 2; }));

  // Nothing deletable: toast 296 and nothing sent.
  const auto count296 = [&] {
    const auto& n = Box()->Notices();
    return std::count(n.begin(), n.end(), UIComponents::GetDescription(MailUI::kNotDeletableText));
  };
  const auto before = count296();
  UIComponents::SimulationClick(Part(panel, "deleteAllBtn"));
  Marker();
  EXPECT_EQ(count296(), before + 1);
  EXPECT_EQ(Asked(C2SProtocol::C2S_RemoveMail).size(), 3u);
  EXPECT_EQ(Uuids(), (std::vector<std::string>{"mail-1", "mail-5"}));

  // An empty list: the notice alone; delete-all toasts 13.
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetMailList), pb::GSS2CGetMailList());
  EXPECT_TRUE(ShownIn(Part(panel, "NotMailTex")));
  EXPECT_FALSE(ShownIn(Part(panel, "infos")));
  EXPECT_FALSE(ShownIn(Part(panel, "recieveAllBtn")));
  EXPECT_FALSE(ShownIn(Part(panel, "deleteAllBtn")));
  EXPECT_TRUE(panel->List()->Cells().empty());
  EXPECT_FALSE(Toasted(MailUI::kNoMailText));
  panel->DeleteAllMails(nullptr, Value());
  EXPECT_TRUE(Toasted(MailUI::kNoMailText));
}

}  // namespace
}  // namespace yarv::testing
