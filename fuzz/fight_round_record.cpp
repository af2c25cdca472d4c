// Feeds arbitrary bytes to the round-record reader as an image. Whatever the bytes, the reader
// answers an object of the record classes or null; an object it answers writes back to an image
// that reads again and writes the very same bytes (the reader built nothing the writer cannot
// express). The committed corpus holds the golden images of tests/data/round_records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fight/BinarySerialization.h"
#include "fight/FightRoundData.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using yarv::BinarySerialization;
  auto obj = BinarySerialization::DeserializeObject(std::span<const uint8_t>(data, size));
  if (!obj) return 0;
  auto image = BinarySerialization::SerializeObjectToByteArray(obj);
  Check(image.has_value());
  auto again = BinarySerialization::DeserializeObject(std::span<const uint8_t>(*image));
  Check(again != nullptr);
  Check(BinarySerialization::SerializeObjectToByteArray(again) == image);
  if (auto round = std::dynamic_pointer_cast<yarv::FightRoundData>(obj)) {
    // The images inside a record read as actions or as nothing.
    if (round->m_FightPerformanceActionSerializedData)
      for (const auto& entry : *round->m_FightPerformanceActionSerializedData) (void)yarv::FightRoundData::DeserializeFightPerformance(entry);
  }
  return 0;
}
