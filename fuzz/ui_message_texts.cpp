// Feeds arbitrary bytes as the message service's texts: a reward text ("type,value;..."), a
// vector "(x, y, z)" and a decimal number, as tables, scripts and panels pass them.
//
// Nothing throws; every reward pair read prints back as a text that reads as the same pair, and
// every vector read prints back as a text that reads as the same vector.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ui/MessageTexts.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}
// The shortest text that reads back as the same float.
std::string Shortest(float v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  Check(ec == std::errc());
  return std::string(buf, end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace yarv::messagetext;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<yarv::Reward> rewards;
  std::string_view bad;
  const bool ok = ParseRewardPairs(text, rewards, bad);
  Check(ok ? bad.empty() : !bad.empty());
  for (const yarv::Reward& r : rewards) {
    std::vector<yarv::Reward> back;
    std::string_view none;
    Check(ParseRewardPairs(std::to_string(r.Type) + "," + std::to_string(r.Value), back, none));
    Check(back.size() == 1 && back[0] == r);
  }
  if (auto v = ParseVector3(text)) {
    const std::string printed = "(" + Shortest(v->x) + ", " + Shortest(v->y) + ", " + Shortest(v->z) + ")";
    auto again = ParseVector3(printed);
    Check(again.has_value() && again->x == v->x && again->y == v->y && again->z == v->z);
  }
  (void)ParseNumber(text);
  return 0;
}
