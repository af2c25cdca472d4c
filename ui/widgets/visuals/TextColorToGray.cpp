/*
 * Switches a text between its own colours and grey, through the gradient when there is one and
 * through the text colour otherwise. Init must run first, because it finds both components and
 * saves the colours that SetColorToGray later restores.
 */
#include "ui/widgets/visuals/TextColorToGray.h"

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(NewTextColorToGray);

void NewTextColorToGray::Init() {
  YARV_HOTFIX_VOID("NewTextColorToGray.Init", this);
  // A second pass after turning grey would save grey as the default colour. Without an object
  // mInit stays false, so a later call can still succeed.
  if (mInit || !Object()) return;
  mInit = true;
  engine::Text* text = ComponentExtention::RequireComponent<engine::Text>(Object());
  mText = engine::Ref<engine::Text>(text);
  mDefaultColor = text->color;
  mGrayColor = UIComponents::HexToColor(std::string(mGrayHex));
  mBrightGrayColor = UIComponents::HexToColor(std::string(mBrightGrayHex));
  Gradient* gradient = Object()->GetComponent<Gradient>();
  mGradient = engine::Ref<Gradient>(gradient);
  if (gradient) {
    mGradientTopColor = gradient->topColor;
    mGradientBottomColor = gradient->bottomColor;
  }
}

void NewTextColorToGray::SetColorToGray(bool isGray) {
  YARV_HOTFIX_VOID("NewTextColorToGray.SetColorToGray", this, isGray);
  if (Gradient* gradient = mGradient.get()) {
    // The gradient ends up enabled whatever its state was before. The text's own colour is left
    // alone in this branch.
    gradient->SetEnabled(false);
    gradient->topColor = isGray ? engine::Color32::From(mBrightGrayColor) : mGradientTopColor;
    gradient->bottomColor = isGray ? engine::Color32::From(mGrayColor) : mGradientBottomColor;
    gradient->SetEnabled(true);
    return;
  }
  if (engine::Text* text = mText.get()) text->SetColor(isGray ? mGrayColor : mDefaultColor);
}

}  // namespace yarv
