// Lines clipped to the visible rectangles: the pieces inside their union.
#include "OutLibraryFixture.h"

namespace {

using pdfouttest::OutLibraryTest;

struct ClipCase {
  const char* name;
  std::vector<GkRect> rects;
  int64_t x0, y0, x1, y1;
  const char* drawn;  // the content written
};

const ClipCase kClips[] = {
    {"inside", {{0, 0, 100, 100}}, 10, 10, 50, 50, "10 10 m\n50 50 l\nS\n"},
    {"leaves on the right", {{0, 0, 100, 100}}, 50, 50, 150, 50, "50 50 m\n100 50 l\nS\n"},
    {"crosses", {{0, 0, 100, 100}}, -50, 50, 150, 50, "0 50 m\n100 50 l\nS\n"},
    {"outside", {{0, 0, 100, 100}}, 200, 200, 300, 300, ""},
    {"corners given reversed", {{100, 100, 0, 0}}, -50, 50, 150, 50, "0 50 m\n100 50 l\nS\n"},
    // Two rectangles of one column: one piece.
    {"stacked", {{0, 0, 100, 50}, {0, 50, 100, 100}}, 50, -20, 50, 120, "50 0 m\n50 100 l\nS\n"},
    // Through a U-shaped region: two pieces, where a single outline has
    // four crossings.
    {"two arms",
     {{0, 0, 30, 100}, {70, 0, 100, 100}, {0, 0, 100, 30}},
     -50, 60, 150, 60,
     "0 60 m\n30 60 l\nS\n69 60 m\n100 60 l\nS\n"},
    // Into the notch of an L shape and out of it.
    {"L shape",
     {{0, 0, 100, 50}, {0, 50, 50, 100}},
     25, 75, 90, 10,
     "25 75 m\n90 10 l\nS\n"},
    {"L shape, past the notch",
     {{0, 0, 100, 50}, {0, 50, 50, 100}},
     -20, 80, 120, 80,
     "0 80 m\n50 80 l\nS\n"},
};

TEST_F(OutLibraryTest, LinesAreCutToTheUnionOfTheRectangles) {
  for (const ClipCase& c : kClips) {
    page();
    lib_->MoveTo(c.x0, c.y0);
    std::vector<GkRect> rects = c.rects;
    EXPECT_TRUE(lib_->LineTo(c.x1, c.y1, rects)) << c.name;
    EXPECT_EQ(added(), c.drawn) << c.name;
    EXPECT_EQ(lib_->CurrentX(), c.x1) << c.name;
    EXPECT_EQ(lib_->CurrentY(), c.y1) << c.name;
  }
}

TEST_F(OutLibraryTest, SegmentOfNoLengthDrawsNothingAndStays) {
  page();
  lib_->MoveTo(10, 10);
  std::vector<GkRect> rects = {{0, 0, 100, 100}};
  EXPECT_TRUE(lib_->LineTo(10, 10, rects));
  EXPECT_EQ(added(), "");
  EXPECT_EQ(lib_->CurrentX(), 10);
}

TEST_F(OutLibraryTest, RectanglesArePrescaledInPlace) {
  page(40000, 30000, 300);
  lib_->MoveTo(-100, 100);
  std::vector<GkRect> rects = {{0, 0, 200, 200}};
  EXPECT_TRUE(lib_->LineTo(400, 100, rects));
  EXPECT_EQ(rects[0].right, 100);
  EXPECT_EQ(added(), "0 50 m\n100 50 l\nS\n");
  EXPECT_EQ(lib_->CurrentX(), 200);
}

// A segment reaching far past what the writer can hold, as a construction
// line drawn across a page, is cut at the writer's limit on its own line;
// pinning each end coordinate by coordinate would turn it.
TEST_F(OutLibraryTest, SegmentsBeyondTheWritersRangeKeepTheirDirection) {
  const struct {
    const char* name;
    int64_t x0, y0, x1, y1;
    const char* drawn;
  } cases[] = {
      {"within", 0, 0, 30000, 100, "0 0 m\n30000 100 l\nS\n"},
      {"both ends far", -1000000000, -500000000, 1000000000, 500000000, "-32767 -16383 m\n32767 16383 l\nS\n"},
      {"one end far", 100, 100, 100 + 2000000, 100 + 1000000, "100 100 m\n32767 16433 l\nS\n"},
      {"far and off the range", -1000000000, 40000, 1000000000, 40000, ""},
  };
  for (const auto& c : cases) {
    page();
    std::vector<GkRect> none;
    lib_->MoveTo(c.x0, c.y0);
    EXPECT_TRUE(lib_->LineTo(c.x1, c.y1, none)) << c.name;
    EXPECT_EQ(added(), c.drawn) << c.name;
    EXPECT_EQ(lib_->CurrentX(), c.x1) << c.name;
    EXPECT_EQ(lib_->CurrentY(), c.y1) << c.name;
  }
}

}  // namespace
