#pragma once
// Login channels and editions, and the converters between their names and the enumerations.
//
// Which channel names, codes and editions exist is product configuration: the tables are read
// on first use from "ChannelTypes.json" in the streaming-assets folder and kept for the run:
//
//   {"lj": {"<sub-channel name>": 11}, "kf": {"<channel code>": 12}, "names": {"<name>": 11},
//    "displayNames": {"11": "<name>"}, "editions": {"<edition code>": 1}}
//
// Names match exactly (case-sensitive). A missing or broken file, or a row whose value lies
// outside its enumeration, is logged; the converters then answer their defaults.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/Client.h"

namespace yarv::YarvGame {

// 91 values: 0 is unknown, 90 the count; the channels in between are numbered by the product.
enum class AccountType : int32_t { Unknown = 0, Count = 90 };
// 11 values: 0 is unknown, 10 the count.
enum class EditionType : int32_t { Unknown = 0, Count = 10 };

class AccountTypeConvertor {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.AccountTypeConvertor";
  static constexpr std::string_view kFileName = "ChannelTypes.json";
  static constexpr AccountType kDefaultLJ = static_cast<AccountType>(10);
  static constexpr AccountType kDefaultKF = static_cast<AccountType>(33);
  static constexpr std::string_view kNoDisplayName = "Internal";

  // A sub-channel name of the channel aggregator; null or unknown: 10.
  static AccountType convertFromLJ(const std::optional<std::string>& name);
  // A channel code of the second naming scheme; null or unknown: 33.
  static AccountType convertFromKF(const std::optional<std::string>& name);
  // A channel's display name; null or unknown: 0.
  static AccountType convertFromName(const std::optional<std::string>& name);
  // The channel's display name; "Internal" for a channel without one.
  static std::string convertFromType(AccountType accountType);
  // The device type of the engine's runtime platform number.
  static Client::DeviceType convertDeviceType(int32_t platform);
};

class EditionTypeConvertor {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.EditionTypeConvertor";

  // An edition code; null or unknown: 0.
  static EditionType convertFromName(const std::optional<std::string>& name);
};

}  // namespace yarv::YarvGame
