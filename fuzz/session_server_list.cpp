// Feeds arbitrary web-center answers to the server-list parser: whatever the text, it either
// parses or fails with an error, and every entry it kept is listed consistently.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/ClientLoginData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  yarv::ClientLoginData::Lists lists;
  std::string error;
  const bool ok =
      yarv::ClientLoginData::ParseServerList(std::string_view(reinterpret_cast<const char*>(data), size), lists, error);
  if (!ok && error.empty()) std::abort();
  if (lists.ServersByID.size() > lists.Servers.size()) std::abort();
  if (lists.RecomendServers.size() + lists.NewServers.size() > lists.Servers.size()) std::abort();
  for (const auto& s : lists.Servers)
    if (!s || !lists.ServersByID.count(s->ID)) std::abort();
  return 0;
}
