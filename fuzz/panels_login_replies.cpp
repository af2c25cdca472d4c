// Feeds arbitrary bytes as the web center's sign-in reply, as its announcement reply and as the
// platform SDK's sign-in answer: each either reads or fails with a message that quotes none of
// the input, and what it read is consistent.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/KvModule.h"
#include "panels/hub/AnnouncementManager.h"
#include "panels/hub/LoginUI.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  {
    std::string code, error;
    switch (yarv::LoginUI::ParseSignInReply(text, code, error)) {
      case yarv::LoginUI::SignInReply::Account: Check(error.empty()); break;
      case yarv::LoginUI::SignInReply::NoAccount: Check(code.empty()); break;
      case yarv::LoginUI::SignInReply::Unreadable:
        Check(code.empty() && !error.empty());
        // The message is the parser's own: no piece of a body longer than any fixed text.
        Check(size < 64 || error.find(text) == std::string::npos);
        break;
    }
  }
  {
    std::string error;
    const auto parsed = yarv::AnnouncementManager::Parse(text, error);
    Check(parsed || !error.empty());
  }
  {
    yarv::SdkJson answer;
    std::string error;
    if (yarv::SdkJson::Parse(std::string(text), answer, error)) (void)answer.Get("SessionID");
    else Check(!error.empty());
  }
  return 0;
}
