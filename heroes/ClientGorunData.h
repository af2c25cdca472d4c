#pragma once
// Per giant, the strengthening lines of the giant-killer system, and whether one deserves a
// badge.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "heroes/Card.h"

namespace yarv {

class ClientGorunData : public Singleton<ClientGorunData> {
 public:
  static constexpr std::string_view kTypeName = "ClientGorunData";
  using Lines = std::map<int32_t, std::vector<CardStrengthen::Info>>;  // by line type

  // How much of an item or attribute the player owns (UIComponents.GetPlayerMaterialNum),
  // filled by the UI folder. Empty: logged once, the player owns nothing.
  static std::function<int32_t(int32_t id, bool isNeedCheckInBag)>& GetPlayerMaterialNumSlot();

  void Initialize() override;
  void Shutdown() override;

  // Stores the lines of a giant index, replacing earlier ones.
  void AddInDictionary(int32_t index, Lines dic);
  // The stored lines of a giant index, or null.
  [[nodiscard]] const Lines* GetGorunKillerInfos(int32_t index);
  // The badge test: the system is open and a type-2 line can be strengthened now.
  [[nodiscard]] bool CheakGorunKiller(int32_t index);

  // A scratch map the giant service replaces with a fresh one on each strengthening reply.
  std::map<int32_t, std::vector<CardStrengthen::Info>> GorunKillerInfos;

 private:
  std::map<int32_t, Lines> mAllGorunKillerInfos;
};

}  // namespace yarv
