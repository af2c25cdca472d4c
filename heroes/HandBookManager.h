#pragma once
// The handbook panel's state: its fixed word lists, the card lists by how the player holds
// each card, and the handbook kind on show.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"

namespace yarv {

class HandBookManager : public Singleton<HandBookManager> {
 public:
  static constexpr std::string_view kTypeName = "HandBookManager";

  enum class OwnType : int32_t { CanCompose = 0, InTeam = 1, OtherHave = 2, UnActive = 3 };

  // Indexed by hero quality - 1.
  static constexpr std::array<std::string_view, 4> qualityArray{"baise", "lanse", "zise", "chengse"};
  static constexpr std::array<std::string_view, 4> ssrArray{"N", "R", "SR", "SSR"};
  // Indexed 0 to 4.
  static constexpr std::array<std::string_view, 5> SpecialEquipQizhi{"baise", "lvse", "lanse", "zise", "chengse"};
  static constexpr std::array<std::string_view, 5> SpecialEquipQualityArray{
      "zhuangbeibaisekuang", "zhuangbeilvsekuang", "zhuangbeilansekuang", "zhuangbeizisekuang",
      "zhuangbeichengsekuang"};

  // Creates mCardList and mAllCard.
  void Initialize() override;
  // CanCompose when the id is in that list of mAllCard, else InTeam, else OtherHave likewise,
  // else UnActive.
  [[nodiscard]] OwnType GetOwnType(int32_t id);

  std::shared_ptr<std::vector<int32_t>> mCardList;
  std::shared_ptr<std::map<OwnType, std::vector<int32_t>>> mAllCard;
  // Created by the handbook panel; null until then.
  std::shared_ptr<std::vector<int32_t>> mOtherHave;
  int32_t isHero = 0;  // the handbook kind on show
};

}  // namespace yarv
