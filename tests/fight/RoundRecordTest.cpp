// Round records: the image format, the record class and the recorder.
#include <gtest/gtest.h>

#include "fight/BinarySerialization.h"
#include "fight/FightRoundData.h"

namespace yarv::testing {
namespace {

TEST(RoundRecordTest, Builds) {
  auto r = std::make_shared<FightRoundData>("p", 0, 3);
  auto img = BinarySerialization::SerializeObjectToByteArray(r);
  ASSERT_TRUE(img);
  auto back = BinarySerialization::DeserializeObject<FightRoundData>(std::span<const uint8_t>(*img));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->m_TimeLineTask_id, 3);
}

}  // namespace
}  // namespace yarv::testing
