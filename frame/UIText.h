#pragma once
// Setting a UI object's text: shared by the UI helpers and the update window, which runs before
// the UI layer exists.

#include <string>
#include <string_view>

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace yarv {

// Sets the text of the object's text widget, adding one when it has none, with every
// two-character sequence backslash-n turned into a line break. Answers the widget (null for no
// object).
engine::Text* SetUIText(engine::Transform* transform, std::string_view content);

// The content with every two-character sequence backslash-n turned into a line break.
std::string WithLineBreaks(std::string_view content);

}  // namespace yarv
