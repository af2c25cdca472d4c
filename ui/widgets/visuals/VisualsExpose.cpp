// Script exposure of the picture widgets.
#include "frame/LuaValue.h"
#include "ui/widgets/visuals/SmartImage.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kExposed = [] {
  lua::Class<SmartImage>("SmartImage")
      .Method<static_cast<void (SmartImage::*)(const std::string&)>(&SmartImage::ReadyImage)>("ReadyImage")
      .Method<&SmartImage::LoadImage>("LoadImage")
      .Static<&SmartImage::IsAllReady>("IsAllReady")
      .Field<&SmartImage::waitLoadImageMd5FileName>("waitLoadImageMd5FileName");
  return true;
}();

}  // namespace
}  // namespace yarv
