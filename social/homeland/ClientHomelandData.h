#pragma once
// The cache of the player's homeland: the last homeland the server sent, an index of the
// current building records by uuid, every homeland request of the building manager, and the
// layout text sent whole to the server after each change of a building's cell or of the
// reclaimed wastelands.
//
// Its nine handlers are on the current game-server client's homeland events from StartNetwork
// to StopNetwork and run inside the network pump; each building reply updates the records first
// and then goes to the building manager. The data survives a stop. Before the first homeland
// reply (and after ClearDataOnLogout) the layout operations answer false or null and send
// nothing. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"
#include "social/homeland/Homeland.h"

namespace yarv {

class Client;

class ClientHomelandData : public Singleton<ClientHomelandData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientHomelandData";
  using Record = Homeland::BuildingPtr;
  using GridPosition = Homeland::GridPosition;

  // Building records by uuid, in the order they were first added.
  class BuildingDict {
   public:
    [[nodiscard]] Record Find(const std::string& uuid) const;
    [[nodiscard]] bool Contains(const std::string& uuid) const;
    // Adds the record, or replaces the one of its uuid in place.
    void Set(const std::string& uuid, Record record);
    bool Remove(const std::string& uuid);
    [[nodiscard]] int32_t Count() const;
    [[nodiscard]] const std::vector<std::pair<std::string, Record>>& Entries() const;

   private:
    std::vector<std::pair<std::string, Record>> m_entries;
    std::unordered_map<std::string, size_t> m_index;
  };

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
  // Asks for the homeland.
  void UpdateAllInfo() override;
  // Drops the homeland and the index (scripts only).
  void ClearDataOnLogout();
  void GetHomeland();

  // 0 before the first homeland.
  [[nodiscard]] int32_t HomelandOpenLevel() const;
  // Null before the first homeland.
  [[nodiscard]] Homeland::HomelandLayout* HomelandLayoutData() const;
  // Null before the first homeland and when it brought no list.
  [[nodiscard]] const std::shared_ptr<BuildingDict>& BuildingDataDict() const;
  [[nodiscard]] const std::shared_ptr<Homeland>& HomelandData() const;

  // Every record of the index in its order; empty (none) without an index.
  [[nodiscard]] std::optional<std::vector<Record>> GetAllBuildingDatas() const;
  // True when the layout does not list the wasteland as reclaimed.
  [[nodiscard]] bool IsNotBeReclaimedState(const std::string& name) const;

  // Writes the layout and sends it: true when the request was queued. False without a homeland
  // or a network, or when the writer refuses the layout (logged).
  bool SendLayoutDataInfoToServer();
  // Sends the layout with the wasteland added and keeps the addition once the send is queued:
  // true then. False, the layout unchanged, for an empty or reclaimed name (nothing sent) and
  // when the send fails (logged).
  bool ReclaimWasteland(const std::string& name);
  // Sends the layout with the record's uuid at the record's position; once the send is queued,
  // keeps that layout, stores the record and answers true. False, changing nothing, when the
  // layout lacks the uuid or the record has no position (nothing sent) and when the send fails
  // (logged).
  bool MoveHomelandBuilding(const Record& record);
  // Adds (grid_x, grid_y) for the uuid (a uuid held keeps its cell), gives the record the
  // layout's cell, stores it and always sends the layout. Null without a record or an index.
  Record AddHomelandBuildingInfo(const Record& record, int32_t grid_x, int32_t grid_y);
  // Gives the record its layout cell ((-1, -1) when none) and replaces the stored record; sends
  // nothing. Null without a record or an index, or when the index lacks the uuid.
  Record UpdateHomelandBuildingInfo(const Record& record);
  // Gives the record its layout cell, removes the uuid from the layout and the index and sends
  // the layout. Null as for UpdateHomelandBuildingInfo.
  Record RemoveHomelandBuildingInfo(const Record& record);

  // The requests: true when queued (a request that was not is logged by the client).
  bool CreateBuilding(int32_t id, GridPosition targetGridPosition);
  bool InvokeBuilding(const std::string& uuid);
  bool FinishBuilding(const std::string& uuid);
  bool GainBuilding(const std::string& uuid);
  bool SpeedUpProduce(const std::string& uuid);
  bool CancelBuilding(const std::string& uuid);
  bool UpgradeBuilding(const std::string& uuid);

  // The client events' handlers.
  void OnGetHomeland(std::shared_ptr<Homeland> homeland);
  void OnHomelandLayout(const std::optional<std::string>& bytes);
  void OnCreateBuilding(int32_t result, Record record, int32_t grid_x, int32_t grid_y);
  void OnInvokeBuilding(int32_t result, Record record);
  void OnFinishBuilding(int32_t result, Record record);
  void OnCancelBuilding(int32_t result, Record record);
  void OnSpeedUpProduce(int32_t result, Record record);
  void OnGainBuilding(int32_t result, Record record);
  void OnUpgradeBuilding(int32_t result, Record record);

 private:
  // The client the handlers are on; null while the network is stopped.
  Client* SendingClient(std::string_view what) const;
  // Writes the layout and sends it: true when the request was queued.
  bool SendLayout(const Homeland::HomelandLayout& layout, std::string_view what);

  std::shared_ptr<Homeland> mHomelandData;
  std::shared_ptr<BuildingDict> mBuildingDataDict;
  Client* m_client = nullptr;
};

}  // namespace yarv
