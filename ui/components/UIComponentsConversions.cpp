// Small conversions and checks for scripts: vectors, formats, times, typed-text limits and
// legality, bit flags, error names and game state.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Text.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "net/SysError.h"
#include "ui/UIComponents.h"

namespace yarv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to `maxDigits` digits at `pos` into `out`.
bool ReadNumber(std::string_view s, size_t& pos, size_t maxDigits, int32_t& out) {
  // On failure `pos` may already have moved past some digits while `out` is untouched, so callers
  // either work on a copy of the position or give up.
  const size_t start = pos;
  int32_t v = 0;
  while (pos < s.size() && IsDigit(s[pos]) && pos - start < maxDigits) v = v * 10 + (s[pos++] - '0');
  // Refuses an empty number and one with too many digits: with maxDigits 2, "123" stops after 12,
  // sees the 3 and fails instead of splitting the number.
  if (pos == start || (pos < s.size() && IsDigit(s[pos]))) return false;
  out = v;
  return true;
}

// "Y-M-D" or "Y/M/D" with a valid month and day; advances `pos` past it.
bool ReadDate(std::string_view s, size_t& pos) {
  // Works on a copy so that a failed attempt leaves `pos` where it was, and the caller can try the
  // same text as a time of day.
  size_t p = pos;
  int32_t y = 0, m = 0, d = 0;
  if (!ReadNumber(s, p, 4, y) || p >= s.size() || (s[p] != '-' && s[p] != '/')) return false;
  const char sep = s[p++];
  // Both separators must match, so "2024-1-5" is read and "2024-1/5" is refused.
  if (!ReadNumber(s, p, 2, m) || p >= s.size() || s[p] != sep) return false;
  ++p;
  if (!ReadNumber(s, p, 2, d)) return false;
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  pos = p;
  return true;
}

// "H:M" or "H:M:S" with an optional fraction of a second; the seconds into the day.
std::optional<int32_t> ReadTimeOfDay(std::string_view s, size_t& pos) {
  int32_t h = 0, m = 0, sec = 0;
  if (!ReadNumber(s, pos, 2, h) || pos >= s.size() || s[pos] != ':') return std::nullopt;
  ++pos;
  if (!ReadNumber(s, pos, 2, m)) return std::nullopt;
  if (pos < s.size() && s[pos] == ':') {
    ++pos;
    if (!ReadNumber(s, pos, 2, sec)) return std::nullopt;
    if (pos < s.size() && s[pos] == '.') {
      ++pos;
      const size_t start = pos;
      while (pos < s.size() && IsDigit(s[pos])) ++pos;
      // The digits of the fraction are skipped without rounding, but at least one must follow the
      // dot: "1:02:03.9" gives 3723 and "1:02:03." fails.
      if (pos == start) return std::nullopt;
    }
  }
  // With these ranges the result lies between 0 and 86399.
  if (h > 23 || m > 59 || sec > 59) return std::nullopt;
  return h * 3600 + m * 60 + sec;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Tests single bytes, so every byte of a non-ASCII UTF-8 character is refused, as are spaces.
bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_';
}
// 0x3F..0x5F holds ? @ A-Z [ \ ] ^ _.
bool IsInfoChar(char c) {
  if (IsNameChar(c) || (c >= 0x3F && c <= 0x5F)) return true;
  switch (c) {
    case '!': case ',': case '.': case ':': case ';': case '\'': case ' ': case '`': case '~':
      return true;
    default:
      return false;
  }
}

}  // namespace

engine::Vec2 UIComponents::GetVector2(float x, float y) {
  YARV_HOTFIX_AS(engine::Vec2, "UIComponents.GetVector2", x, y);
  return engine::Vec2{x, y};
}

engine::Vec3 UIComponents::GetVector3(float x, float y, float z) {
  YARV_HOTFIX_AS(engine::Vec3, "UIComponents.GetVector3", x, y, z);
  return engine::Vec3{x, y, z};
}

std::string UIComponents::GetFormat(const std::string& str, const std::vector<std::string>& values) {
  YARV_HOTFIX("UIComponents.GetFormat", str, values);
  std::vector<Value> args;
  args.reserve(values.size());
  for (const std::string& v : values) args.push_back(ToValue(v));
  // FormatValues gets a pointer and a count into `args`, so the vector has to stay alive and
  // unchanged during the call.
  return FormatValues(str, Values(args.data(), args.size()));
}

std::string UIComponents::ReplaceString(const std::string& str, const std::string& oldValue,
                                        const std::string& newValue) {
  YARV_HOTFIX("UIComponents.ReplaceString", str, oldValue, newValue);
  // An empty search string matches at every position without moving `from` forward, so the loop
  // below would never end.
  if (oldValue.empty()) {
    LogUtils::LogError("UIComponents.ReplaceString: empty oldValue; the text is left as given");
    return str;
  }
  std::string out;
  size_t from = 0;
  // Searches on from the end of each match, so matches do not overlap and inserted text is not
  // scanned again. Replacing "aa" by "b" in "aaa" gives "ba".
  for (size_t at = str.find(oldValue); at != std::string::npos; at = str.find(oldValue, from)) {
    out.append(str, from, at - from);
    out += newValue;
    from = at + oldValue.size();
  }
  out.append(str, from, std::string::npos);
  return out;
}

// Gives the seconds since midnight; a leading date is checked and then ignored. "2024-1-5
// 01:02:03" and "1:02:03" both give 3723. Text that cannot be read logs an error and gives 0,
// which is also the result for midnight, so the return value alone does not tell the two apart.
int32_t UIComponents::TimeToSecond(const std::string& time) {
  YARV_HOTFIX("UIComponents.TimeToSecond", time);
  const std::string_view s = Trim(time);
  size_t pos = 0;
  std::optional<int32_t> seconds;
  if (ReadDate(s, pos)) {
    if (pos == s.size()) {
      seconds = 0;  // a date alone is its midnight
    } else if (s[pos] == ' ' || s[pos] == 'T') {
      ++pos;
      seconds = ReadTimeOfDay(s, pos);
    }
  } else {
    pos = 0;
    seconds = ReadTimeOfDay(s, pos);
  }
  // The whole trimmed text must have been used, so a valid time followed by anything else is
  // refused.
  if (!seconds || pos != s.size()) {
    LogUtils::LogError("UIComponents.TimeToSecond: not a time: " + time);
    return 0;
  }
  return *seconds;
}

std::string UIComponents::SecondToTime(int32_t second) {
  YARV_HOTFIX("UIComponents.SecondToTime", second);
  const int32_t hours = second / 3600;
  const int32_t minutes = second % 3600 / 60;
  return std::to_string(hours) + ":" + (minutes == 0 ? std::string("00") : std::to_string(minutes)) + ":00";
}

// Uses the same weights as GetCodingResult: 1 for a unit below 0x80, 2 for any other. A limit of
// zero or less needs no separate check, because the first unit already exceeds it and the result
// is empty.
std::string UIComponents::CodingByUTF8(const std::string& temp, int32_t BYTE_LIMIT) {
  YARV_HOTFIX("UIComponents.CodingByUTF8", temp, BYTE_LIMIT);
  const std::u16string units = ToUtf16(temp);
  int64_t count = 0;
  size_t taken = 0;
  for (; taken < units.size(); ++taken) {
    count += units[taken] < 0x80 ? 1 : 2;
    if (count > BYTE_LIMIT) break;
  }
  // Keep a pair whole: a lone first half would read as a replacement character.
  if (taken > 0 && taken < units.size() && units[taken - 1] >= 0xD800 && units[taken - 1] <= 0xDBFF) --taken;
  return ToUtf8(std::u16string_view(units).substr(0, taken));
}

// Empty text is refused for every type, and an unknown type name is logged and refused. Name
// allows ASCII letters, digits and underscore. Info adds punctuation and single spaces, but two
// spaces in a row fail.
bool UIComponents::CheckInputTextLicit(const std::string& content, const std::string& type) {
  YARV_HOTFIX("UIComponents.CheckInputTextLicit", content, type);
  const auto kind = EnumTraits<EnumCenter::CharacterLimitType>::Parse(type);
  if (!kind) {
    LogUtils::LogError("UIComponents.CheckInputTextLicit: no CharacterLimitType named " + type);
    return false;
  }
  if (content.empty()) return false;
  switch (*kind) {
    case EnumCenter::CharacterLimitType::Name:
      for (char c : content)
        if (!IsNameChar(c)) return false;
      return true;
    case EnumCenter::CharacterLimitType::Info:
      for (char c : content)
        if (!IsInfoChar(c)) return false;
      return content.find("  ") == std::string::npos;
    default:
      return false;
  }
}

namespace {
// The most entries GetBitBool gives: a script's count is not an allocation size.
constexpr int32_t kMaxBitBoolEntries = 1024;
}  // namespace

// Lists the bits from the lowest up: value 6 with 4 bits gives false, true, true, false. A count
// of zero or less, or one above the maximum, gives an empty list.
std::vector<bool> UIComponents::GetBitBool(int32_t value, int32_t bits) {
  YARV_HOTFIX_AS(std::vector<bool>, "UIComponents.GetBitBool", value, bits);
  std::vector<bool> out;
  if (bits <= 0) return out;
  if (bits > kMaxBitBoolEntries) {
    LogUtils::LogError("UIComponents", Format("GetBitBool: {0} entries asked for, at most {1}; none given", bits,
                                              kMaxBitBoolEntries));
    return out;
  }
  out.reserve(static_cast<size_t>(bits));
  // Unsigned, so that shifting a negative value right brings in zeros. The modulo below keeps the
  // shift under 32, since a larger one is undefined; entry 32 therefore repeats bit 0.
  const auto v = static_cast<uint32_t>(value);
  for (int32_t i = 0; i < bits; ++i) out.push_back(((v >> (i % 32)) & 1u) != 0);
  return out;
}

// The result is not a bit mask but a decimal number whose digits are the flags, lowest bit in the
// ones place. Value 5 with 3 bits is 101; setting index 2 makes it 111, one hundred and eleven.
// When GetBitBool returns an empty list, the result is 0.
int32_t UIComponents::ChangeBitValue(int32_t value, int32_t bits, int32_t index, bool change) {
  YARV_HOTFIX("UIComponents.ChangeBitValue", value, bits, index, change);
  std::vector<bool> flags = GetBitBool(value, bits);
  // `index` counts from 1, and one outside the list leaves the flags as they were.
  if (index >= 1 && static_cast<size_t>(index) <= flags.size()) flags[static_cast<size_t>(index - 1)] = change;
  int32_t result = 0;
  int32_t power = 1;
  bool dropped = false;
  for (size_t i = 0; i < flags.size(); ++i) {
    // Ten digits are the most that fit: 1111111111 is below the int32_t maximum, and an eleventh
    // digit would overflow.
    if (i >= 10) {
      dropped = dropped || flags[i];
      continue;
    }
    if (flags[i]) result += power;
    // Stops at 10^9, because multiplying once more would overflow int32_t even if the result were
    // never used.
    if (i < 9) power *= 10;
  }
  if (dropped) LogUtils::LogError("UIComponents.ChangeBitValue: flags at index 10 or above are left out");
  return result;
}

std::string UIComponents::GetErrorCodeStr(int32_t error) {
  YARV_HOTFIX("UIComponents.GetErrorCodeStr", error);
  return ToText(static_cast<SysError>(error));
}

bool UIComponents::GetNetworkReachability() {
  YARV_HOTFIX("UIComponents.GetNetworkReachability");
  return engine::Engine::Current().Dev().app.reachability != engine::Reachability::NotReachable;
}

void UIComponents::ExitGame() {
  YARV_HOTFIX_VOID("UIComponents.ExitGame");
  engine::Engine::Current().App().Quit();
}

void UIComponents::SetTimeScale(float scale) {
  YARV_HOTFIX_VOID("UIComponents.SetTimeScale", scale);
  engine::Clock& clock = engine::Engine::Current().Time();
  if (clock.timeScale != scale) clock.timeScale = scale;
}

// Gives false, not an error, while there is no state machine or it has no current state.
bool UIComponents::IsGameState(EYarvGameStateType _state) {
  YARV_HOTFIX("UIComponents.IsGameState", _state);
  const auto& fsm = YarvFsm::GameRunFsm();
  if (!fsm) return false;
  const auto* state = fsm->CurrentState();
  return state && state->EnumType() == GameFramework::Fsm::FsmEnum(_state);
}

void UIComponents::UnLoadAsset(const std::map<std::string, std::string>& unLoadAssetDic) {
  YARV_HOTFIX_VOID("UIComponents.UnLoadAsset", unLoadAssetDic);
}

}  // namespace yarv
