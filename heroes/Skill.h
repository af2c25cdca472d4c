#pragma once
// A skill as the server's hand-written binary bodies carry it (90 bytes).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "containers/ByteReader.h"
#include "core/Value.h"

namespace yarv {

class Skill : public Object {
 public:
  static constexpr std::string_view kTypeName = "Skill";
  static constexpr size_t kSize = 90;

  // Skill kinds; values no name covers pass through as their number.
  enum class Type : int32_t {
    T_Unknown = -1,
    T_Normal = 0,
    T_PassivePhyImm = 1,
    T_Summon = 27,
    T_PassiveHiddenWeaknesses = 30,
  };

  Skill() = default;
  // Reads the 90-byte record; throws ByteReadError (offset unmoved) on a short body.
  explicit Skill(ByteReader& reader);
  Skill(std::span<const uint8_t> data, int32_t& offset);

  int32_t ID = 0;
  Type SkillType = Type::T_Unknown;
  int32_t Level = 0;
  float InitColddown = 0;
  float ColdDown = 0;
  float CurColdDown = 0;
  int32_t Damage = 0;
  float Range = 0;
  int32_t TargetNumber = 0;
  float CastTime = 0;
  float EffectTime = 0;
  float EffectRange = 0;
  float EffectNumber = 0;
  int32_t EffectDamage = 0;
  float Percent = 0;
  float Param = 0;
  bool CanBreakCharge = false;
  float ChargeTime = 0;
  int32_t Attenuation = 0;
  std::array<float, 6> Params{};
};

}  // namespace yarv
