// Feeds arbitrary bytes as rows of the states and skills tables (ids, parameters, names and
// descriptions) and expands every description and single code.
//
// Input: a row count byte, then per row a kind byte (state or skill), an id byte and six
// parameter bytes (signed); the rest, split at 0xFF, gives each row its Desc then its Name.
// Nothing throws; text without codes comes back as read; a description grows by at most the
// capped number of expansions.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Utf16.h"
#include "engine/Engine.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tables/FightTables.h"
#include "tables/SkillTables.h"
#include "tools/luasign/LuaSign.h"
#include "ui/UIComponents.h"

namespace {

using namespace yarv;

void Check(bool ok) {
  if (!ok) std::abort();
}

// A Lua host whose tables load empty, signed with a key made for this run.
void StartHost() {
  static luasign::Key key = luasign::GenerateKey(1024);
  Check(key != nullptr);
  IXLuaScriptBundle::TextAssets scripts = {{"LuaInit", luasign::SignChunk(key.get(), "")}};
  for (const char* t : {"states", "skills"})
    scripts.emplace_back(std::string("luasettings_") + t, luasign::SignChunk(key.get(), "return {}"));
  XLuaManager::PUBLIC_KEY = luasign::PublicKeyBase64(key.get());
  XLuaManager::BundleOpener = [scripts](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
    return std::make_unique<XLuaMemoryBundle>(scripts);
  };
  Check(XLuaManager::Instance() != nullptr);
  (void)DataBase::states::Instance()->GetData(0);  // the stepped load, now
  Check(DataBase::skills::Instance() != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Kept to the end of the process: the tables and the host die with the class-wide state,
  // which must not outlive the engine they hold objects of.
  static engine::Engine& engine = *new engine::Engine;
  static const bool started = (StartHost(), true);
  (void)started;
  engine.Log().Clear();
  auto& states = *DataBase::states::Instance()->m_cachedDataTable;
  auto& skills = *DataBase::skills::Instance()->m_cachedDataTable;
  states.clear();
  skills.clear();
  if (size == 0) return 0;
  const size_t rows = 1 + data[0] % 6;
  size_t at = 1;
  struct Header {
    bool state;
    int32_t id;
    int32_t param[6];
  };
  std::vector<Header> headers;
  for (size_t r = 0; r < rows && at + 8 <= size; ++r, at += 8) {
    Header h{(data[at] & 1) != 0, data[at + 1] % 10, {}};
    for (int p = 0; p < 6; ++p) h.param[p] = static_cast<int8_t>(data[at + 2 + p]);
    headers.push_back(h);
  }
  std::vector<std::string> texts;
  std::string piece;
  for (; at < size; ++at) {
    if (data[at] == 0xFF) {
      texts.push_back(piece);
      piece.clear();
    } else {
      piece += static_cast<char>(data[at]);
    }
  }
  texts.push_back(piece);
  size_t longest = 0;
  size_t next = 0;
  const auto text = [&] { return next < texts.size() ? texts[next++] : std::string(); };
  for (const Header& h : headers) {
    const std::string desc = text();
    const std::string name = text();
    longest = std::max({longest, desc.size(), name.size()});
    if (h.state) {
      auto row = std::make_shared<DataBase::states_LocalDataTable>();
      row->ID = h.id;
      row->Desc = desc;
      row->Name = name;
      row->Param = h.param[0], row->Param1 = h.param[1], row->Param2 = h.param[2];
      row->Param3 = h.param[3], row->Param4 = h.param[4], row->LifeCounter = h.param[5];
      states[h.id] = row;
    } else {
      auto row = std::make_shared<DataBase::skills_LocalDataTable>();
      row->ID = h.id;
      row->Desc = desc;
      row->Name = name;
      row->Param = h.param[0], row->Param1 = h.param[1], row->Param2 = h.param[2];
      row->Param3 = h.param[3], row->Param4 = h.param[4];
      skills[h.id] = row;
    }
  }
  // Bad bytes read as U+FFFD (3 bytes); each expansion adds at most a tag and a Name.
  const size_t bound = 3 * longest + UIComponents::kSkillDescMaxExpansions * (3 * longest + 40);
  for (int32_t id = 0; id < 10; ++id) {
    const std::string out = UIComponents::GetSkillDesc(id);
    Check(out.size() <= bound);
    Check(states.count(id) || skills.count(id) || out.empty());
    // Text without codes comes back as the UTF-16 round trip of itself.
    const auto state = states.find(id);
    const auto skill = skills.find(id);
    const std::string* desc = state != states.end() ? &state->second->Desc
                              : skill != skills.end() ? &skill->second->Desc
                                                      : nullptr;
    if (desc && desc->find('{') == std::string::npos) Check(out == ToUtf8(ToUtf16(*desc)));
    for (int p = -1; p <= 6; ++p) (void)UIComponents::GetSkillParam(id, p);
  }
  for (size_t i = 0; i + 1 < texts.size() && i < 4; ++i) (void)UIComponents::SkillDescProcess(texts[i], 1);
  return 0;
}
