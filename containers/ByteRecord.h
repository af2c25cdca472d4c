#pragma once
// Whole-record reads on ByteReader for the packed records of the older byte protocol: a record
// is read entirely or not at all, and a short read names the record.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "containers/ByteReader.h"
#include "core/LogUtils.h"

namespace yarv {

// Reads one whole record with `read` on a copy of the reader and moves the reader only when it
// succeeded. A short read logs and throws ByteReadError whose text begins with the record's name.
template <class F>
void ReadWholeRecord(ByteReader& reader, std::string_view name, F&& read) {
  ByteReader scratch = reader;
  try {
    read(scratch);
  } catch (const ByteReadError& e) {
    std::string message = std::string(name) + ": " + e.what();
    LogUtils::LogError(name, message);
    throw ByteReadError(message);
  }
  reader = scratch;
}

// The record T(args..., reader) read at `offset`, which then moves past it; a failing read
// (also a negative offset or one beyond the data) throws ByteReadError and leaves the offset.
template <class T, class... A>
T ReadRecordAt(std::span<const uint8_t> data, int32_t& offset, A&&... args) {
  if (offset < 0) [[unlikely]]
    throw ByteReadError(std::string(T::kTypeName) + ": negative offset " + std::to_string(offset));
  ByteReader reader(data, static_cast<size_t>(offset));
  T record(std::forward<A>(args)..., reader);
  offset = static_cast<int32_t>(reader.Offset());
  return record;
}

}  // namespace yarv
