// Feeds arbitrary bytes as the button list of a panel's sound row, and as a number text.
//
// Every record read has a path without surrounding blanks, and a number text that reads gives
// back its value when printed and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "ui/framework/GameSoundHelper.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  engine.Log().Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const auto& info : yarv::GameSoundHelper::ReadNode(text)) {
    Check(!info.uiPath.empty());
    Check(!Blank(info.uiPath.front()) && !Blank(info.uiPath.back()));
    Check(info.uiPath.find(';') == std::string::npos && info.uiPath.find(',') == std::string::npos);
  }
  for (const std::string& part : yarv::GameSoundHelper::SplitList(text, ','))
    Check(!part.empty() && !Blank(part.front()) && !Blank(part.back()));
  if (const auto v = yarv::GameSoundHelper::ReadInt(text)) Check(yarv::GameSoundHelper::ReadInt(std::to_string(*v)) == v);
  return 0;
}
