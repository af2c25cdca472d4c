// Feeds arbitrary bytes to the round-record reader as an image. Whatever the bytes, the reader
// answers an object of the record classes or null; an object it answers writes back to an image
// that reads again and writes the very same bytes (the reader built nothing the writer cannot
// express). The committed corpus holds the golden images of tests/data/round_records and turns
// packed by the recorder (fuzz/seeds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/LogUtils.h"
#include "fight/BinarySerialization.h"
#include "fight/FightRoundData.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void Run(std::span<const uint8_t> input) {
  using yarv::BinarySerialization;
  auto obj = BinarySerialization::DeserializeObject(input);
  if (!obj) return;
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
}

}  // namespace

// The log is emptied after each input: entries kept from one input to the next would count as
// memory the input did not free, and libFuzzer then runs its costly leak check after it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Run(std::span<const uint8_t>(data, size));
  yarv::LogUtils::Sink().Clear();
  return 0;
}

