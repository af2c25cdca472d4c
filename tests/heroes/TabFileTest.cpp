/*
 * Checks how tab-separated data becomes typed cells, both from a whole text given to the
 * constructor and from rows read one at a time out of a text stream or a ByteReader. A row-wise
 * read puts its result at row 0 of the same TabFile, so the tests look there after each call. Row
 * and build produce the binary form, the second with counts and lengths that need not match the
 * data. A failed read returns false and must leave the earlier cells readable.
 */
#include "heroes/TabFile.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "tests/support/ByteWriter.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using testing::ByteWriter;

class TabFileTest : public testing::ClientTest {};

// Writes the cell count, then a byte length and the bytes for each cell: {"1", "a"} gives 2, 1,
// "1", 1, "a".
ByteWriter& Row(ByteWriter& w, std::initializer_list<std::string_view> cells) {
  w.Int32(static_cast<int32_t>(cells.size()));
  for (auto c : cells) w.Int32(static_cast<int32_t>(c.size())).Text(c);
  return w;
}

TEST_F(TabFileTest, TextLinesSkipBlankLinesAndKeepTheLastRow) {
  // A line holding just a carriage return counts as blank too, and the one after 2.5 must not
  // spoil the number.
  std::istringstream in("1\tone\t2.5\r\n\n\r\n\n7\tseven\n\n\r\n");
  TabFile t;
  ASSERT_TRUE(t.processOneLineEx(in));
  EXPECT_EQ(t.RowNum(), 1);
  EXPECT_EQ(t.getInteger(0, 0, -1), 1);
  EXPECT_EQ(t.getString(0, 1, ""), "one");
  EXPECT_EQ(t.getFloat(0, 2, 0), 2.5f);
  ASSERT_TRUE(t.processOneLineEx(in)) << "blank lines give no row: the next line is read";
  EXPECT_EQ(t.getString(0, 1, ""), "seven");
  EXPECT_EQ(t.getString(0, 2, "none"), "none");
  EXPECT_FALSE(t.processOneLineEx(in)) << "only blank lines are left";
  EXPECT_EQ(t.getString(0, 1, ""), "seven");
  EXPECT_EQ(t.RowNum(), 1);
}

TEST_F(TabFileTest, WholeTextDropsItsFirstLineAndLinesWithoutATab) {
  // The two short lines and the empty one hold no tab and give no row, so row 1 is the shield
  // line.
  const TabFile t("ID\tName\n1\tsword\nnotes without tabs\n\n2\tshield\t\r\n3\n");
  ASSERT_EQ(t.RowNum(), 2);
  EXPECT_EQ(t.getString(0, 1, ""), "sword");
  EXPECT_EQ(t.getInteger(1, 0, 0), 2);
  EXPECT_EQ(t.getString(1, 2, "x"), "");  // the trailing empty cell
  EXPECT_EQ(TabFile("only a header\tline").RowNum(), 0);
  EXPECT_EQ(TabFile("").RowNum(), 0);
}

TEST_F(TabFileTest, OutOfRangeOrUnparsableCellsGiveTheDefault) {
  // Column 5 is one above the int32_t maximum, so it fails as an integer but still reads as a
  // float; 1e3 likewise is a number for getFloat alone.
  const TabFile t("h\n 42 \t-7\tx1\t1e3\t\t2147483648\t+5\t1,5\t-0.5\n");
  const struct {
    int32_t row, col;
    int32_t integer;
    float real;
  } cases[] = {
      {0, 0, 42, 42.0f}, {0, 1, -7, -7.0f},  {0, 2, -1, -1.0f}, {0, 3, -1, 1000.0f}, {0, 4, -1, -1.0f},
      {0, 5, -1, 2147483648.0f}, {0, 6, 5, 5.0f}, {0, 7, -1, -1.0f}, {0, 8, -1, -0.5f}, {0, 9, -1, -1.0f},
      {0, -1, -1, -1.0f}, {1, 0, -1, -1.0f}, {-1, 0, -1, -1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t.getInteger(c.row, c.col, -1), c.integer) << c.row << "," << c.col;
    EXPECT_EQ(t.getFloat(c.row, c.col, -1.0f), c.real) << c.row << "," << c.col;
  }
  EXPECT_EQ(t.getString(1, 0, "d"), "d");
  EXPECT_EQ(t.getString(0, 99, "d"), "d");
}

TEST_F(TabFileTest, BinaryRowsReuseAndGrowTheCellArray) {
  ByteWriter w;
  Row(w, {"1", "a"});
  Row(w, {"2", "b", "extra", "\xFF"});
  Row(w, {"3"});
  ByteReader r(w.bytes);
  TabFile t;
  ASSERT_TRUE(t.processOneLineEx(r));
  EXPECT_EQ(t.getString(0, 1, ""), "a");
  ASSERT_TRUE(t.processOneLineEx(r));  // longer than the first row
  EXPECT_EQ(t.getString(0, 2, ""), "extra");
  // A lone 0xFF byte is not valid UTF-8 and comes back as U+FFFD, three bytes long.
  EXPECT_EQ(t.getString(0, 3, ""), "\xEF\xBF\xBD");
  ASSERT_TRUE(t.processOneLineEx(r));  // shorter: the later cells stay
  EXPECT_EQ(t.getInteger(0, 0, 0), 3);
  EXPECT_EQ(t.getString(0, 1, ""), "b");
  EXPECT_FALSE(t.processOneLineEx(r));  // the end of the data
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(TabFileTest, MalformedBinaryRowsFailWithoutAllocatingOrMoving) {
  const auto build = [](int32_t count, int32_t length) {
    ByteWriter w;
    w.Int32(count).Int32(length).Text("ab");
    return w.bytes;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"huge count", build(std::numeric_limits<int32_t>::max(), 2)},
      {"negative count", build(-1, 2)},
      {"huge length", build(1, std::numeric_limits<int32_t>::max())},
      {"negative length", build(1, -2)},
      {"short length", {1, 0, 0, 0, 2, 0}},
      {"short count", {1, 0}},
  };
  for (const auto& c : cases) {
    ClearLog();
    TabFile t("h\nkept\tcells\n");
    ByteReader r(c.bytes);
    EXPECT_FALSE(t.processOneLineEx(r)) << c.what;
    // Even where the count was read before the failure, as with a negative length, the reader must
    // stand at the row's start again.
    EXPECT_EQ(r.Offset(), 0u) << c.what;
    EXPECT_EQ(t.getString(0, 0, ""), "kept") << c.what;
    EXPECT_EQ(Errors().size(), 1u) << c.what;
  }
}

}  // namespace
}  // namespace yarv
