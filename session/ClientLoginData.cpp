/*
 * Fetches the server list, parses it and answers lookups by id. LoadServerList starts a routine
 * that empties the collections, sends the request and moves the parsed entries in before it calls
 * back. The collections share the same ServerItem objects. The preference store holds ids only, so
 * the last and the recent servers are found again through GetServer and need a loaded list.
 */
#include "session/ClientLoginData.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "frame/CoroutineTool.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientLoginData);

namespace {

using Json = nlohmann::json;

// A decimal int32 the way the list writes it: surrounding white space, an optional sign, digits
// only; nullopt otherwise.
std::optional<int32_t> ParseInt(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  if (s.empty()) return std::nullopt;
  int32_t v = 0;
  const auto [end, ec] = InvariantFromCharsSigned(s.data(), s.data() + s.size(), v);
  // The number must fill the whole trimmed text: " 42 " gives 42, "42a" stops at the "a" and gives
  // nullopt, and "3000000000" does not fit an int32 and gives nullopt too.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The property's text: a string as it stands, a number in its JSON form.
std::string Text(const Json& entry, const char* name) {
  auto it = entry.find(name);
  if (it == entry.end() || it->is_null()) throw std::runtime_error(std::string("missing property \"") + name + "\"");
  if (it->is_string()) return it->get<std::string>();
  // A fraction such as 1.5 is not an integer in JSON terms, so it ends in the throw below, as a
  // bool, an array or an object does.
  if (it->is_number_integer()) return it->dump();
  throw std::runtime_error(std::string("property \"") + name + "\" is not a text");
}

// Accepts 7 and "7" alike, since both become text before they are parsed. emptyIsZero covers only
// the empty string: a missing property still throws in Text, and a text of blanks throws here.
int32_t Number(const Json& entry, const char* name, bool emptyIsZero) {
  const std::string text = Text(entry, name);
  if (emptyIsZero && text.empty()) return 0;
  auto v = ParseInt(text);
  if (!v) throw std::runtime_error(std::string("property \"") + name + "\" is not a number");
  return *v;
}

}  // namespace

void ClientLoginData::Initialize() { YARV_HOTFIX_VOID("ClientLoginData.Initialize", this); }

void ClientLoginData::Shutdown() {
  YARV_HOTFIX_VOID("ClientLoginData.Shutdown", this);
  // The tool may be gone already at shutdown, hence the Inited test. The routine is stopped before
  // its request is disposed, so it cannot resume on a disposed request.
  if (m_routine && CoroutineTool::Inited()) CoroutineTool::Instance()->StopWWW(m_routine);
  m_routine = engine::Routine();
  if (m_request) m_request->Dispose();
  m_request.reset();
}

// Makes new objects instead of clearing the old ones: whoever still holds a list from an earlier
// request keeps it unchanged.
void ClientLoginData::ResetLists() {
  YARV_HOTFIX_VOID("ClientLoginData.ResetLists", this);
  Servers = std::make_shared<ServerList>();
  RecomendServers = std::make_shared<ServerList>();
  NewServers = std::make_shared<ServerList>();
  ServersByID = std::make_shared<std::map<int32_t, std::shared_ptr<ServerItem>>>();
}

std::string ClientLoginData::ServerListUrl(const std::string& webCenterUrl, int32_t gameId, const std::string& channel,
                                           int32_t platform, const std::string& version, const std::string& package,
                                           int32_t random) {
  YARV_HOTFIX("ClientLoginData.ServerListUrl", webCenterUrl, gameId, channel, platform, version, package, random);
  using engine::WebRequest;
  // The base address is put directly before "api", so it has to end with its own slash. The text
  // values are encoded; the numbers have no characters that need it.
  return Format(kUrlFormat, webCenterUrl, gameId, WebRequest::EncodeFormComponent(channel), platform,
                WebRequest::EncodeFormComponent(version), WebRequest::EncodeFormComponent(package), random);
}

bool ClientLoginData::ParseServerList(std::string_view text, Lists& out, std::string& error) {
  YARV_HOTFIX("ClientLoginData.ParseServerList", text);
  // The JSON library's errors and the ones thrown below all derive from std::exception, so the
  // catch turns each into false with its message.
  try {
    const Json answer = Json::parse(text.begin(), text.end());
    if (!answer.is_object()) throw std::runtime_error("the answer is not an object");
    auto data = answer.find("data");
    if (data == answer.end() || !data->is_array()) throw std::runtime_error("no \"data\" array");
    for (const Json& entry : *data) {
      if (!entry.is_object()) throw std::runtime_error("a server entry is not an object");
      auto item = std::make_shared<ServerItem>();
      item->ID = Number(entry, "id", false);
      item->Hostname = Text(entry, "ip");
      item->Hostport = Number(entry, "port", true);
      item->Status = Number(entry, "status", false);
      item->Name = Text(entry, "name");
      // The item is added only after its properties were read, so a bad entry never leaves a
      // half-filled server. With a good, a bad and a good entry, just the first is kept.
      out.Servers.push_back(item);
      // If an id comes twice, the vector keeps both items and the map the later one, which is then
      // what GetServer finds.
      out.ServersByID[item->ID] = item;
      // Status 4 or 3 puts the item in a second list besides Servers; an item with another status
      // is in Servers alone.
      if (item->Status == 4) out.RecomendServers.push_back(item);
      else if (item->Status == 3) out.NewServers.push_back(item);
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

void ClientLoginData::LoadServerList(std::function<void(bool)> callback) {
  YARV_HOTFIX_VOID("ClientLoginData.LoadServerList", this);
  if (m_routine) CoroutineTool::Instance()->StopWWW(m_routine);
  if (m_request) m_request->Dispose();
  m_request.reset();
  m_routine = CoroutineTool::Instance()->StartWWW(LoadServerListRoutine(std::move(callback)));
}

// The routine's steps carry no hot-fix check of their own: the method that starts it does.
engine::Routine ClientLoginData::LoadServerListRoutine(std::function<void(bool)> callback) {
  ResetLists();
  auto& eng = engine::Engine::Current();
  const LocalConfigData& config = LocalConfigManager::LocalCfgData();
  const std::string base = config.WebCenterUrl.value_or(std::string());
  const std::string url =
      ServerListUrl(base, config.GameID, Global::GetChannel(), eng.Dev().app.platformId, eng.Dev().app.version,
                    eng.App().packageName, engine::Random::Shared().Range(0, 10000));
  m_request = engine::WebRequest::Get(url);
  // This second reference keeps the request alive over the wait, even if the member is reset
  // meanwhile.
  std::shared_ptr<engine::WebRequest> request = m_request;
  co_yield request->Send();
  // Clears the member only while it still holds this routine's request; a newer one must stay so
  // that it can be cancelled.
  if (m_request == request) m_request.reset();
  // After a network error the collections stay as ResetLists left them, empty, and the previous
  // list does not come back.
  if (!request->error().empty()) {
    LogUtils::LogError("ClientLoginData", request->error());
    if (callback) callback(false);
    co_return;
  }
  Lists lists;
  std::string error;
  // Parsing fills local lists, which are then moved into the existing objects, also when ok is
  // false. This happens before the callback, so the callback can already look servers up.
  const bool ok = ParseServerList(request->text(), lists, error);
  *Servers = std::move(lists.Servers);
  *RecomendServers = std::move(lists.RecomendServers);
  *NewServers = std::move(lists.NewServers);
  *ServersByID = std::move(lists.ServersByID);
  if (!ok) LogUtils::LogError("ClientLoginData", "server list: " + error);
  if (callback) callback(ok);
}

std::shared_ptr<ServerItem> ClientLoginData::GetServer(int32_t serverID) {
  YARV_HOTFIX("ClientLoginData.GetServer", this, serverID);
  // The map is null until the first request has begun, so an early lookup answers null instead of
  // failing.
  if (!ServersByID) return nullptr;
  auto it = ServersByID->find(serverID);
  return it == ServersByID->end() ? nullptr : it->second;
}

std::string ClientLoginData::GetServerName(int32_t serverID) {
  YARV_HOTFIX("ClientLoginData.GetServerName", this, serverID);
  auto server = GetServer(serverID);
  return server ? server->Name : std::string();
}

std::shared_ptr<ServerItem> ClientLoginData::LoadLastSavedServerInfo() {
  YARV_HOTFIX("ClientLoginData.LoadLastSavedServerInfo", this);
  // -1 is the default for a missing key and so means that nothing was saved; a server can be
  // remembered only under another id.
  const int32_t id = engine::Engine::Current().Prefs().GetInt(std::string(kLastServerKey), -1);
  if (id != -1) return GetServer(id);
  if (!Servers || Servers->empty()) return nullptr;
  return Servers->front();
}

void ClientLoginData::SaveCurrentServer(const ServerItem& currentServer) {
  YARV_HOTFIX_VOID("ClientLoginData.SaveCurrentServer", this);
  engine::Engine::Current().Prefs().SetInt(std::string(kLastServerKey), currentServer.ID);
}

ClientLoginData::ServerList ClientLoginData::LoadRecentlyServers() {
  YARV_HOTFIX("ClientLoginData.LoadRecentlyServers", this);
  ServerList out;
  auto& prefs = engine::Engine::Current().Prefs();
  for (int32_t i = 0; i < ms_maxRecentlyServerNum; ++i) {
    const int32_t id = prefs.GetInt(std::string(kRecentServerKey) + std::to_string(i), -1);
    if (id == -1) continue;
    // Ids that are no longer listed are left out and the rest move up: stored 7, 5, 9 with 5
    // unlisted gives 7, 9.
    if (auto server = GetServer(id)) out.push_back(server);
  }
  return out;
}

void ClientLoginData::SaveRecentlyServers(const ServerItem& currentServer) {
  YARV_HOTFIX_VOID("ClientLoginData.SaveRecentlyServers", this);
  // The current server goes first and is skipped when the old ones follow. With 5, 7, 9 stored and
  // listed and a limit of 3, choosing 7 stores 7, 5, 9; choosing 3 stores 3, 5, 7 and 9 falls out.
  std::vector<int32_t> ids{currentServer.ID};
  for (const auto& server : LoadRecentlyServers())
    if (server->ID != currentServer.ID) ids.push_back(server->ID);
  auto& prefs = engine::Engine::Current().Prefs();
  // The limit is a signed variable that can be changed. Without the max, a negative value would
  // turn into a huge size_t and no longer limit anything.
  const size_t n = std::min(ids.size(), static_cast<size_t>(std::max(ms_maxRecentlyServerNum, 0)));
  for (size_t i = 0; i < n; ++i) prefs.SetInt(std::string(kRecentServerKey) + std::to_string(i), ids[i]);
}

}  // namespace yarv
