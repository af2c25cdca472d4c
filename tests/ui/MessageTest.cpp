#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ClientTest.h"
#include "ui/Message.h"

namespace yarv {
namespace {

class MessageTest : public testing::ClientTest {};

TEST_F(MessageTest, TheCallbackWithParameterIsPreferredWhenSet) {
  Message* m = Message::Instance();
  std::vector<std::string> answers;
  sMessageBoxInfo box = sMessageBoxInfo::create();
  box.callback = [&](bool) { answers.push_back("plain"); };
  box.callbackwithparameter = [&](bool ok, const Value& p) {
    answers.push_back(std::string(ok ? "yes " : "no ") + p.Get<std::string>().value_or("?"));
  };
  box.szparameter = Value(std::string("mail-7"));
  m->sendMessageBox(box);
  ASSERT_TRUE(m->Answer(false));
  EXPECT_EQ(answers, (std::vector<std::string>{"no mail-7"}));
}

TEST_F(MessageTest, BoxesShowOneAtATimeAndAnswerAsTheirButtons) {
  Message* m = Message::Instance();
  std::vector<std::string> answers;
  m->Show("t1", "one", [&](bool ok) { answers.push_back(std::string("one ") + (ok ? "yes" : "no")); });
  m->sendMessageBox({eMessageBoxType::MB_BothWithoutSel, "t2", "two", [&](bool ok) {
                       answers.push_back(std::string("two ") + (ok ? "yes" : "no"));
                     }});
  ASSERT_NE(m->Current(), nullptr);
  EXPECT_EQ(m->Current()->szContent, "one");
  EXPECT_EQ(m->Queued(), 2u);
  m->SetMessageBoxLayer(UILayer::Reconnect);
  EXPECT_EQ(m->CurrentLayer(), UILayer::Reconnect);
  EXPECT_TRUE(m->Answer(true));
  EXPECT_EQ(m->Current()->szContent, "two");
  EXPECT_EQ(m->CurrentLayer(), UILayer::Popup);  // the next box shows on the popup layer
  EXPECT_TRUE(m->Answer(false));
  EXPECT_FALSE(m->Answer(true));
  m->SetMessageBoxLayer(UILayer::Reconnect);  // no box: nothing to move
  EXPECT_EQ(m->CurrentLayer(), UILayer::Popup);
  EXPECT_EQ(answers, (std::vector<std::string>{"one yes", "two no"}));
}

TEST_F(MessageTest, ErrorNoticesTakeTheDescriptionOfCodePlus311) {
  Message* m = Message::Instance();
  for (int32_t code : {-2, -1, 0, 102, 103, 117}) m->sendNoticeByErrorCode(code);
  m->sendNotice(int32_t{5});
  m->sendNotice(std::string("plain"));
  EXPECT_EQ(m->Notices(), (std::vector<std::string>{"", "Desid_310", "Desid_311", "Desid_413", "", "", "Desid_316",
                                                    "plain"}));
}

}  // namespace
}  // namespace yarv
