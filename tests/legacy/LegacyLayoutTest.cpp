// The body format: each field kind on a small record, the running offset, and how a short or
// absurd body fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "heroes/Skill.h"
#include "legacy/LegacyLayout.h"
#include "tests/support/ByteWriter.h"

namespace yarv {
namespace {

using testing::ByteWriter;

// Checks how a list of typed field kinds turns a byte body into a record. Sample declares one
// field of nearly each kind, and SampleBytes builds the matching body, so its write order has to
// follow the order of Sample's field list. The tests read that body whole, with single bytes
// changed, or cut short, and compare the values, the reader's final offset and the contents of
// LegacyReadError. Lists and texts with an int32 count in place get small records of their own,
// declared inside the tests.
enum class Kind : int32_t { K_Unknown = -1 };

struct Entry {
  int32_t Key = 0;
  std::string Text;
};
struct Sample {
  int32_t B = 0;
  Kind Wrapped = Kind::K_Unknown;
  bool One = false;
  bool NonZero = false;
  int32_t Short = 0;
  float F = 0;
  std::string Name;
  std::string Tail;
  std::vector<Entry> Entries;
  std::map<int32_t, Entry> ByKey;
  AttributeMap Attributes;
  std::map<int32_t, Skill> Skills;
  std::string Uuid;
  int32_t Extra = 0;
};

}  // namespace

// The unnamed namespace is closed around these two specialisations because a template of yarv can
// only be specialised in a namespace that encloses it.
template <>
struct layout::Of<Entry> {
  using R = Entry;
  static constexpr std::string_view kName = "Entry";
  using Fields = Seq<Int32<&R::Key>, Str8<&R::Text>>;
};
// Fields stand in body order, and their position counted from 1 is the number an error reports. S0
// to S4 carry a count from the field that reads it to a later one: S0 is read as field 7 and gives
// the length of Name, field 10.
template <>
struct layout::Of<Sample> {
  using R = Sample;
  static constexpr std::string_view kName = "Sample";
  using Fields = Seq<Byte<&R::B>, ByteWrapped<&R::Wrapped>, Flag<&R::One>, FlagNonZero<&R::NonZero>,
                     Int16<&R::Short>, Float<&R::F>, Byte<S0>, Int32<S1>, Int16<S2>, Str<&R::Name, S0>,
                     List<&R::Entries, S1>, Dict<&R::ByKey, S2, &Entry::Key>, Skip<2>, Int32<S3>,
                     Attrs<&R::Attributes, S3>, Int32<S4>, Dict<&R::Skills, S4, &Skill::ID>, Uuid<&R::Uuid>,
                     Str16<&R::Tail>, When<Eq<&R::B, 7>, Int32<&R::Extra>>>;
};

namespace {

ByteWriter SkillBytes(int32_t id, int32_t level) {
  ByteWriter w;
  // One skill takes 4 + 1 + 4 + 81 = 90 bytes; the final offset check fails if the layout of Skill
  // takes more or fewer.
  w.Int32(id).Byte(0).Int32(level).Repeat(0, 81);
  return w;
}

// A sample body: name "ab", one entry, entries keyed 5 twice, two attribute pairs of one id,
// two skills of one id, a 36-character uuid padded with NULs.
ByteWriter SampleBytes(uint8_t b) {
  ByteWriter w;
  // Offsets matter to the tests below: bytes 1 to 3 are the wrapped byte and the two flags, the
  // int16 fills 4 and 5, the three counts start at 10, and the name fills 17 and 18.
  w.Byte(b).Byte(129).Byte(2).Byte(2).Int16(-2).Float(1.5f).Byte(2).Int32(1).Int16(2).Text("ab");
  w.Int32(9).Byte(1).Text("x");
  w.Int32(5).Byte(1).Text("p").Int32(5).Byte(2).Text("qq");
  w.Repeat(0xEE, 2);
  w.Int32(2).Int32(3).Int32(10).Int32(3).Int32(20);
  w.Int32(2);
  const auto s1 = SkillBytes(7, 1), s2 = SkillBytes(7, 2);
  w.bytes.insert(w.bytes.end(), s1.bytes.begin(), s1.bytes.end());
  w.bytes.insert(w.bytes.end(), s2.bytes.begin(), s2.bytes.end());
  w.Text("0123456789abcdef0123456789abcdef0123").Repeat(0, 29);
  // The literal is split because a hex escape takes every hex digit behind it, so the b would
  // become part of it. The length 3 counts raw bytes, before decoding.
  w.Int16(3).Text("a\xFF" "b");
  return w;
}

TEST(LegacyLayoutTest, EveryKindReadsItsBytesAndTheOffsetEndsBehindTheLayout) {
  // 7 makes the conditional field present; 200 leaves it out and also shows that a plain byte is
  // read unsigned.
  for (const uint8_t b : {uint8_t{7}, uint8_t{200}}) {
    SCOPED_TRACE(int{b});
    ByteWriter w = SampleBytes(b);
    if (b == 7) w.Int32(-5);
    const size_t size = w.bytes.size();
    // Three bytes are one short of an int32, so reading Extra by mistake for 200 would run out of
    // data and throw.
    w.Repeat(0xAB, 3);  // bytes behind the layout are ignored
    ByteReader r(w.bytes);
    const Sample s = layout::Read<Sample>(r);
    EXPECT_EQ(r.Offset(), size);
    EXPECT_EQ(s.B, b);
    EXPECT_EQ(s.Wrapped, static_cast<Kind>(-127));
    EXPECT_FALSE(s.One) << "a flag is true only for 1";
    EXPECT_TRUE(s.NonZero);
    EXPECT_EQ(s.Short, -2);
    EXPECT_EQ(s.F, 1.5f);
    EXPECT_EQ(s.Name, "ab");
    ASSERT_EQ(s.Entries.size(), 1u);
    EXPECT_EQ(s.Entries[0].Text, "x");
    ASSERT_EQ(s.ByKey.size(), 1u);
    EXPECT_EQ(s.ByKey.at(5).Text, "qq") << "the later entry of a key wins";
    ASSERT_EQ(s.Attributes.size(), 1u);
    EXPECT_EQ(*s.Attributes.find(static_cast<MagicAttribute>(3)), 20);
    ASSERT_EQ(s.Skills.size(), 1u);
    EXPECT_EQ(s.Skills.at(7).Level, 2);
    EXPECT_EQ(s.Uuid, "0123456789abcdef0123456789abcdef0123");
    EXPECT_EQ(s.Tail, "a\xEF\xBF\xBD" "b") << "a bad byte decodes to U+FFFD";
    EXPECT_EQ(s.Extra, b == 7 ? -5 : 0) << "the conditional field is read only when its test holds";
  }
}

TEST(LegacyLayoutTest, WrappedBytesAndFlagsAtTheirEdges) {
  struct Case {
    uint8_t byte;
    int32_t wrapped;
    bool one;
    bool nonZero;
  };
  // A wrapped byte above 128 has 256 subtracted, so 129 gives -127 and 255 gives -1, while 128
  // itself stays 128.
  const Case cases[] = {{0, 0, false, false}, {1, 1, true, true}, {128, 128, false, true}, {129, -127, false, true},
                        {255, -1, false, true}};
  for (const Case& c : cases) {
    ByteWriter w = SampleBytes(1);
    w.bytes[1] = c.byte;
    w.bytes[2] = c.byte;
    w.bytes[3] = c.byte;
    ByteReader r(w.bytes);
    const Sample s = layout::Read<Sample>(r);
    EXPECT_EQ(static_cast<int32_t>(s.Wrapped), c.wrapped) << int{c.byte};
    EXPECT_EQ(s.One, c.one) << int{c.byte};
    EXPECT_EQ(s.NonZero, c.nonZero) << int{c.byte};
  }
}

TEST(LegacyLayoutTest, CountsOfZeroOrBelowReadNothingAndAHugeCountFailsAtTheFirstOverrun) {
  // List32 in place: -1 and 0 read no entry and leave the offset behind the count.
  for (const int32_t n : {-1, 0, std::numeric_limits<int32_t>::min()}) {
    ByteWriter c;
    c.Int32(n);
    ByteReader r(c.bytes);
    struct One {
      std::vector<Entry> L;
    } one;
    using F = layout::Seq<layout::List32<&One::L>>;
    layout::detail::ReadFields<F>(r, one, "One");
    EXPECT_TRUE(one.L.empty());
    EXPECT_EQ(r.Offset(), 4u);
  }
  // 2^31 - 1 entries announced, two present: the third read fails where the data ends.
  ByteWriter c;
  // The body is 4 + 5 + 5 = 14 bytes, as each entry is a key and a zero text length. The third
  // entry's key therefore fails at offset 14.
  c.Int32(std::numeric_limits<int32_t>::max()).Int32(1).Byte(0).Int32(2).Byte(0);
  struct Many {
    std::vector<Entry> L;
  } many;
  ByteReader r(c.bytes);
  try {
    layout::detail::ReadFields<layout::Seq<layout::List32<&Many::L>>>(r, many, "Many");
    FAIL() << "read past the end";
  } catch (const LegacyReadError& e) {
    // Record, Field and Kind describe the innermost read that failed, while Path starts from the
    // outer record.
    EXPECT_EQ(e.Record, "Entry");
    EXPECT_EQ(e.Field, 1);
    EXPECT_EQ(e.Kind, "int32");
    EXPECT_EQ(e.Offset, c.bytes.size());
    EXPECT_EQ(e.Path, "Many field 1");
    EXPECT_EQ(many.L.size(), 2u);
    EXPECT_LT(many.L.capacity(), 16u) << "nothing was allocated by the count";
  }
}

TEST(LegacyLayoutTest, AShortBodyNamesTheFieldAndOffsetAndANegativeLengthFails) {
  const ByteWriter full = SampleBytes(1);
  struct Case {
    size_t cut;
    int field;
    std::string kind;
  };
  // Cuts: inside the int16, inside the name text, inside the list's entry text.
  const Case cases[] = {{5, 5, "int16"}, {18, 10, "string"}, {0, 1, "byte"}};
  for (const Case& c : cases) {
    std::vector<uint8_t> body(full.bytes.begin(), full.bytes.begin() + c.cut);
    ByteReader r(body);
    try {
      (void)layout::Read<Sample>(r);
      FAIL() << c.cut;
    } catch (const LegacyReadError& e) {
      EXPECT_EQ(e.Record, "Sample");
      EXPECT_EQ(e.Field, c.field) << e.what();
      EXPECT_EQ(e.Kind, c.kind) << e.what();
      EXPECT_LE(e.Offset, c.cut);
    }
  }
  struct Text {
    std::string S;
  } t;
  ByteWriter n;
  // A negative text length throws, unlike a negative list count, which reads as an empty list.
  n.Int32(-1);
  ByteReader r(n.bytes);
  EXPECT_THROW((layout::detail::ReadFields<layout::Seq<layout::Str32<&Text::S>>>(r, t, "Text")), LegacyReadError);
}

}  // namespace
}  // namespace yarv
