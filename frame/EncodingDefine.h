#pragma once
// The client's text codec for byte payloads (chat texts, friend-help information): UTF-8
// without a byte-order mark.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"

namespace yarv {

// UTF-8 as the managed runtime handles it: encoding never fails, and each ill-formed sequence
// (a stray byte, a truncated or overlong sequence, a surrogate, a value past U+10FFFF) becomes
// U+FFFD, one per maximal ill-formed subpart. A byte-order mark in the input is kept as U+FEFF.
struct Utf8Encoding {
  static constexpr std::string_view WebName = "utf-8";
  static constexpr bool EmitsByteOrderMark = false;

  std::vector<uint8_t> GetBytes(std::string_view text) const;
  std::string GetString(std::span<const uint8_t> data) const;
  // Well-formed UTF-8 of `bytes`, with every ill-formed subpart replaced.
  static std::string Sanitize(std::string_view bytes);
};

class EncodingDefine : public Singleton<EncodingDefine> {
 public:
  static constexpr std::string_view kTypeName = "EncodingDefine";

  int Priority() const override { return m_priority; }
  void SetPriority(int v) { m_priority = v; }
  int ShutDownPriority() const override { return m_shutDownPriority; }
  void SetShutDownPriority(int v) { m_shutDownPriority = v; }
  bool EnableUpdate() const final { return m_enableUpdate; }
  const bool* EnableUpdateFlag() const override { return &m_enableUpdate; }
  void SetEnableUpdate(bool v) { m_enableUpdate = v; }
  void ModuleUpdate(float, float) override {}
  void ModuleLateUpdate(float, float) override {}
  void ModuleFixedUpdate(float, float) override {}
  void Shutdown() override {}

  // The bytes of `str` in CurrentEncoding.
  std::vector<uint8_t> GetBytes(std::string_view str) const;
  // The text `data` holds; the empty string for missing data.
  std::string GetString(const std::vector<uint8_t>* data) const;
  std::string GetString(std::span<const uint8_t> data) const;

  Utf8Encoding CurrentEncoding;

  void Initialize() override {}

 private:
  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
};

}  // namespace yarv
