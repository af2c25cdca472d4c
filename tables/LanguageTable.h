#pragma once
// The text lookup by language key; only the description texts are still served.

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/Singleton.h"
#include "tables/DataTable.h"

namespace yarv::DataBase {

class LanguageTable : public Singleton<LanguageTable>, public IDataBase {
 public:
  static constexpr std::string_view kTypeName = "DataBase.LanguageTable";
  enum class KeyEnum : int32_t {
    lg_carddesc = 0,
    lg_cardname = 1,
    lg_itemdesc = 2,
    lg_itemname = 3,
    lg_dungeondesc = 4,
    lg_dungeonname = 5,
    lg_common = 6,
    description = 7,
  };

  // A text, never failing: the Desc of a description id (empty when missing or not an integer);
  // any other key logs one error line. An empty id gives the empty text without a lookup.
  std::string GetString(int32_t key, const std::string& ID);

  void Initialize() override;
  void InitData() override;
  void ReleaseData() override;
  const std::shared_ptr<engine::LifeToken>& LuaLifeToken() const override { return engine::ScriptLife::LuaLifeToken(); }
  void Shutdown() override;
  int Priority() const override { return m_priority; }
  void SetPriority(int v) { m_priority = v; }
  int ShutDownPriority() const override { return m_shutDownPriority; }
  void SetShutDownPriority(int v) { m_shutDownPriority = v; }
  bool EnableUpdate() const final { return m_enableUpdate; }
  const bool* EnableUpdateFlag() const override { return &m_enableUpdate; }
  void SetEnableUpdate(bool v) { m_enableUpdate = v; }

 private:
  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
};

}  // namespace yarv::DataBase
