/*
 * Turns channel names, channel codes and edition codes into enumeration values, and channel values
 * back into display names. The name converters and convertFromType go through Tables, which on
 * first use has Load parse the JSON file into one shared ChannelTables and then serves that copy
 * until a static reset drops it. Name lookups end in Lookup, where each converter supplies its own
 * fallback. convertDeviceType stands apart: a fixed switch that needs no file.
 */
#include "session/AccountType.h"

#include <charconv>
#include <unordered_map>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Paths.h"

namespace yarv::YarvGame {

namespace {

using NameTable = std::unordered_map<std::string, int32_t>;

struct ChannelTables {
  NameTable lj, kf, names, editions;
  std::unordered_map<int32_t, std::string> displayNames;
};

// The optional tells "not loaded yet" from "loaded but empty", so a failed load counts as loaded.
// Being function-local, it is built on first call, whatever the order of static initialisation.
std::optional<ChannelTables>& Cached() {
  static std::optional<ChannelTables> tables;
  return tables;
}

// The initialiser runs for its side effect, registering the reset at program load. After a reset
// the next lookup reads the file again, so no reference obtained from Tables may be kept across
// one.
[[maybe_unused]] const bool kAccountTypeResetRegistered = [] {
  RegisterStaticReset([] { Cached().reset(); });
  return true;
}();

void Fail(const std::string& what) { LogUtils::LogError("ChannelTypes", what); }

// The rows of one section whose values lie in [0, count); the others are logged and skipped.
NameTable ReadSection(const engine::JsonValue& root, const char* section, int32_t count) {
  NameTable out;
  auto it = root.find(section);
  // An absent section gives an empty table without a log; only a section of the wrong kind is
  // reported.
  if (it == root.end()) return out;
  if (!it->is_object()) {
    Fail(std::string(AccountTypeConvertor::kFileName) + ": \"" + section + "\" is not an object");
    return out;
  }
  for (const auto& [name, value] : it->items()) {
    // The integer test must come first, as the range is read through get. With a count of 10,
    // values 0 to 9 pass, while 10 is logged and skipped; the other rows still load.
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() >= count) {
      Fail(std::string(AccountTypeConvertor::kFileName) + ": \"" + section + "\" row \"" + name +
           "\" is not a value from 0 to " + std::to_string(count - 1));
      continue;
    }
    out.emplace(name, static_cast<int32_t>(value.get<int64_t>()));
  }
  return out;
}

ChannelTables Load() {
  ChannelTables tables;
  const std::string path =
      engine::Paths::Combine(engine::Engine::Current().App().streamingAssetsPath, AccountTypeConvertor::kFileName);
  std::string text, error;
  if (!engine::Paths::ReadAllBytes(path, text, error)) {
    Fail(std::string(AccountTypeConvertor::kFileName) + " is not readable: " + error);
    return tables;
  }
  engine::JsonValue root;
  if (!engine::ParseJson(text, root, error) || !root.is_object()) {
    Fail(std::string(AccountTypeConvertor::kFileName) + " is not a JSON object: " + error);
    return tables;
  }
  // Count itself is no valid channel: with 90, the highest accepted value is 89.
  const auto channels = static_cast<int32_t>(AccountType::Count);
  tables.lj = ReadSection(root, "lj", channels);
  tables.kf = ReadSection(root, "kf", channels);
  tables.names = ReadSection(root, "names", channels);
  tables.editions = ReadSection(root, "editions", static_cast<int32_t>(EditionType::Count));
  auto it = root.find("displayNames");
  if (it != root.end() && it->is_object()) {
    for (const auto& [key, value] : it->items()) {
      int32_t type = -1;
      auto [end, ec] = InvariantFromChars(key.data(), key.data() + key.size(), type);
      // Comparing end with the key's end demands that the whole key is a number: "11" is taken,
      // but "11x" stops after two characters and is rejected.
      if (ec != std::errc() || end != key.data() + key.size() || type < 0 || type >= channels || !value.is_string()) {
        Fail(std::string(AccountTypeConvertor::kFileName) + ": \"displayNames\" row \"" + key + "\" is not a channel");
        continue;
      }
      tables.displayNames.emplace(type, value.get<std::string>());
    }
  }
  return tables;
}

const ChannelTables& Tables() {
  // Empty tables from a failed Load are kept too, so a missing file is logged once rather than at
  // every lookup.
  if (!Cached()) Cached() = Load();
  return *Cached();
}

// A null name and an unlisted one give the same fallback, so callers can't tell them apart, nor
// from a row that holds the fallback value.
int32_t Lookup(const NameTable& table, const std::optional<std::string>& name, int32_t fallback) {
  if (!name) return fallback;
  auto it = table.find(*name);
  return it == table.end() ? fallback : it->second;
}

}  // namespace

AccountType AccountTypeConvertor::convertFromLJ(const std::optional<std::string>& name) {
  YARV_HOTFIX("AccountTypeConvertor.convertFromLJ", name ? Value(*name) : Value());
  return static_cast<AccountType>(Lookup(Tables().lj, name, static_cast<int32_t>(kDefaultLJ)));
}

AccountType AccountTypeConvertor::convertFromKF(const std::optional<std::string>& name) {
  YARV_HOTFIX("AccountTypeConvertor.convertFromKF", name ? Value(*name) : Value());
  return static_cast<AccountType>(Lookup(Tables().kf, name, static_cast<int32_t>(kDefaultKF)));
}

AccountType AccountTypeConvertor::convertFromName(const std::optional<std::string>& name) {
  YARV_HOTFIX("AccountTypeConvertor.convertFromName", name ? Value(*name) : Value());
  return static_cast<AccountType>(Lookup(Tables().names, name, static_cast<int32_t>(AccountType::Unknown)));
}

std::string AccountTypeConvertor::convertFromType(AccountType accountType) {
  YARV_HOTFIX("AccountTypeConvertor.convertFromType", accountType);
  const auto& names = Tables().displayNames;
  auto it = names.find(static_cast<int32_t>(accountType));
  // Returns a copy, which stays valid after the tables are reset.
  return it == names.end() ? std::string(kNoDisplayName) : it->second;
}

Client::DeviceType AccountTypeConvertor::convertDeviceType(int32_t platform) {
  YARV_HOTFIX("AccountTypeConvertor.convertDeviceType", platform);
  switch (platform) {
    case 0:
    case 1: return Client::DeviceType::DT_MacOS;
    case 2:
    case 7: return Client::DeviceType::DT_Windows;
    case 8: return Client::DeviceType::DT_IOS;
    case 11: return Client::DeviceType::DT_Android;
    default: return Client::DeviceType::DT_Unknown;
  }
}

EditionType EditionTypeConvertor::convertFromName(const std::optional<std::string>& name) {
  YARV_HOTFIX("EditionTypeConvertor.convertFromName", name ? Value(*name) : Value());
  return static_cast<EditionType>(Lookup(Tables().editions, name, static_cast<int32_t>(EditionType::Unknown)));
}

}  // namespace yarv::YarvGame
