#pragma once
// The records' running-offset constructors as scripts call them (yarv.PVPBattleData.New(data,
// offset)): the record read from the bytes at `offset` and the offset behind it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <tuple>

#include "core/LogUtils.h"
#include "legacy/LegacyLayout.h"

namespace yarv::legacyscript {

// The record and the offset behind it; nil and the offset unmoved, with the failure (record,
// field, offset) logged, when the bytes do not hold it. The bytes are read during the call only.
template <class R>
std::tuple<std::shared_ptr<R>, int32_t> ReadRecord(std::span<const uint8_t> data, int32_t offset) {
  try {
    auto record = std::make_shared<R>(layout::Read<R>(data, offset));
    return {std::move(record), offset};
  } catch (const ByteReadError& e) {
    LogUtils::LogError(std::string(layout::Of<R>::kName) + ".New", e.what());
    return {nullptr, offset};
  }
}

}  // namespace yarv::legacyscript
