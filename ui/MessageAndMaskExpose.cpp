// Script exposure of the message layer, the waiting mask, the request-then-open helper and the
// panel names the latter two take.
#include <string>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "ui/Message.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UINameType.h"
#include "ui/widgets/MaskTool.h"

namespace yarv {
namespace {

// sendNotice and sendNoticeByErrorCode are overloaded, so their addresses cannot be bound
// directly. These two wrappers each settle on one overload, the text and the plain int32 code.
void MessageExposeNotice(Message& m, const std::string& text) { m.sendNotice(text); }
void MessageExposeErrorCode(Message& m, int32_t code) { m.sendNoticeByErrorCode(code); }
// The three mask wrappers take just a key, which fixes the signature that scripts call.
void MaskExposeShow(MaskTool& m, const std::string& key) { m.Show(key); }
void MaskExposeHide(MaskTool& m, const std::string& key) { m.Hide(key); }
int32_t MaskExposeCount(MaskTool& m, const std::string& key) { return m.Count(key); }

// The constructor of this namespace-scope object receives the lambda, and internal linkage keeps
// other translation units from naming it. The binding therefore depends on this object file being
// linked in.
const engine::lua::Registration kMessageAndMaskExposed([] {
  using U = UINameType;
  // The strings are the names scripts see, separate from the C++ enumerators. Renaming an
  // enumerator must leave its string unchanged, or scripts that use it break.
  lua::Enumeration<U>("UINameType", {{"Invalid", U::Invalid},
                                     {"SignInUI", U::SignInUI},
                                     {"EndlessTowerUI", U::EndlessTowerUI},
                                     {"SurveyUI", U::SurveyUI},
                                     {"GuildCreateUI", U::GuildCreateUI},
                                     {"GuildUI", U::GuildUI},
                                     {"MailUI", U::MailUI},
                                     {"FriendUI", U::FriendUI},
                                     {"GemsToSellUI", U::GemsToSellUI},
                                     {"SuperGiant", U::SuperGiant},
                                     {"GoRun", U::GoRun},
                                     {"Role", U::Role}});
  // The members bound directly must stay without overloads. A second overload would make the
  // address ambiguous and call for a wrapper like the two above.
  lua::Class<Message>("Message")
      .Static<&Message::Instance>("Instance")
      .Method<&MessageExposeNotice>("sendNotice")
      .Method<&MessageExposeErrorCode>("sendNoticeByErrorCode")
      .Method<&Message::sendHighNotice>("sendHighNotice")
      .Method<&Message::SendMessageBoxNotice>("SendMessageBoxNotice")
      .Method<&Message::SetMaskSH>("SetMaskSH")
      .Method<&Message::FlashScreen>("FlashScreen");
  lua::Class<MaskTool>("MaskTool")
      .Static<&MaskTool::Instance>("Instance")
      .Method<&MaskExposeShow>("Show")
      .Method<&MaskExposeHide>("Hide")
      .Method<&MaskExposeCount>("Count")
      .Method<&MaskTool::IsShowing>("IsShowing");
  lua::Class<RequestCommonProtocolManater>("RequestCommonProtocolManater")
      .Static<&RequestCommonProtocolManater::Instance>("Instance")
      .Method<&RequestCommonProtocolManater::RemoveOpenUIParams>("RemoveOpenUIParams");
});

}  // namespace
}  // namespace yarv
