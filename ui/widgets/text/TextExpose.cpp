// Script exposure of the text widgets, the count-downs and their UIComponents helpers.
#include <string>

#include "frame/LuaValue.h"
#include "ui/UIComponents.h"
#include "ui/widgets/animation/Countdowns.h"
#include "ui/widgets/text/MultiLanguageText.h"
#include "ui/widgets/text/ScrollingTexts.h"

namespace yarv {
namespace {

// The strings are the names scripts look up, separate from the C++ identifiers beside them:
// renaming a C++ member needs no change to its string, while changing a string breaks the scripts
// that use it. The using lines sit inside the lambda, so the short names stay out of the enclosing
// namespace.
const engine::lua::Registration kTextExposed([] {
  using UIUtilities::MultiLanguageText;
  using UIUtilities::MultiLanguageTextWithShake;
  using UIUtilities::MultiLanguageTextWithUrl;
  using namespace YarvGame::UI;
  lua::Class<UIUtilities::MultiLanguageContex>("UIUtilities.MultiLanguageContex")
      .Method<&UIUtilities::MultiLanguageContex::GetString>("GetString")
      .Property<&UIUtilities::MultiLanguageContex::text>("text")
      .Field<&UIUtilities::MultiLanguageContex::ID>("ID");
  // A script assignment to text goes through SetText, whereas the Field entries give direct access
  // to the members, so writing showTextDelay, for example, runs no code of the class.
  lua::Class<MultiLanguageText>("UIUtilities.MultiLanguageText")
      .Property<&MultiLanguageText::GetText, &MultiLanguageText::SetText>("text")
      .Method<&MultiLanguageText::IsPlaying>("IsPlaying")
      .Method<&MultiLanguageText::EndPlay>("EndPlay")
      .Method<&MultiLanguageText::Changed>("Changed")
      .Method<&MultiLanguageText::Clear>("Clear")
      .Field<&MultiLanguageText::useMultiLanguage>("useMultiLanguage")
      .Field<&MultiLanguageText::showTextDelay>("showTextDelay")
      .Field<&MultiLanguageText::printAlphaCount>("printAlphaCount")
      .Field<&MultiLanguageText::multiLanguageContex>("multiLanguageContex");
  // Both derived texts list no members of their own and name MultiLanguageText as Base, so a
  // member meant for all three belongs in the registration above.
  lua::Class<MultiLanguageTextWithShake>("UIUtilities.MultiLanguageTextWithShake").Base<MultiLanguageText>();
  lua::Class<MultiLanguageTextWithUrl>("UIUtilities.MultiLanguageTextWithUrl").Base<MultiLanguageText>();
  lua::Class<NewAutoScrollText>("YarvGame.UI.NewAutoScrollText")
      .Method<&NewAutoScrollText::Init>("Init")
      .Method<&NewAutoScrollText::onTextChanged>("onTextChanged");
  // Scripts have to call Init before SetTextContent, which writes nothing until the text element
  // has been found.
  lua::Class<NewScrollText>("YarvGame.UI.NewScrollText")
      .Method<&NewScrollText::Init>("Init")
      .Method<&NewScrollText::SetTextContent>("SetTextContent");
  lua::Class<NewUnderline>("YarvGame.UI.NewUnderline").Method<&NewUnderline::CreateLink>("CreateLink");
  lua::Class<TextSpacing>("TextSpacing").Field<&TextSpacing::_textSpacing>("_textSpacing");
  lua::Class<UITimeCountDown>("YarvGame.UI.UITimeCountDown")
      .Method<&UITimeCountDown::SetTime>("SetTime")
      .Method<&UITimeCountDown::SetTime1>("SetTime1")
      .Method<&UITimeCountDown::GetTime>("GetTime");
  lua::Class<NewCountdownText>("YarvGame.UI.NewCountdownText")
      .Method<&NewCountdownText::Init>("Init")
      .Method<&NewCountdownText::StartCountdown>("StartCountdown");
  lua::Class<NewCutDown>("YarvGame.UI.NewCutDown").Method<&NewCutDown::SetInfo>("SetInfo");
  // Static entries are called on the class name and take no instance. The spelling, as in
  // SetUIHerfText, is part of the script interface.
  lua::Class<UIComponents>("UIComponents")
      .Static<&UIComponents::SetUIHerfText>("SetUIHerfText")
      .Static<&UIComponents::SetScrollText>("SetScrollText")
      .Static<&UIComponents::InitScrollText>("InitScrollText")
      .Static<&UIComponents::SetTextAutoScroll>("SetTextAutoScroll")
      .Static<&UIComponents::SetCountdownText>("SetCountdownText")
      .Static<&UIComponents::SetTimeCutDown>("SetTimeCutDown")
      .Static<&UIComponents::AddUnderline>("AddUnderline");
});

}  // namespace
}  // namespace yarv
