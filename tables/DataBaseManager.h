#pragma once
// The registry of loadable tables that scripts reach (the client itself fills nothing in it),
// and KeyCombine, the joining of key parts into one text key.

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Value.h"
#include "frame/Singleton.h"
#include "tables/DataTable.h"

namespace yarv::DataBase {

class DataBaseManager : public Singleton<DataBaseManager> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.DataBaseManager";

  // Table name -> table.
  std::unordered_map<std::string, IDataBase*> m_dataCache;
  // The text builder KeyCombine shares (one per process).
  static inline std::string m_stringBuilder;

  // The keys' text forms joined with "." (null keys are left out; a null first key before a
  // key still gives the leading "."). Uses one shared text builder: main thread only.
  static std::string KeyCombine(Values keys);
  static std::string KeyCombine() { return KeyCombine(Values()); }

  void Initialize() override;
  // Releases every registered table's rows and empties the registry.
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
