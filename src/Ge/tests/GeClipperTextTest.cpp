/*
 * Runs polygons through the clipper's text format in memory: written() turns a polygon into a
 * string and readText() parses a string back, so no test needs a file on disk. The tests pin the
 * exact layout, the round trip, and the rule that a failed read returns 0 and leaves the polygon
 * empty. The allocation test makes the reader run out of memory one step later in each round,
 * through a countdown that has to be switched off after each read. The last test covers the
 * copying and freeing of contours that the others lean on.
 */
#include "support/ClipPolygons.h"

#include "GeClipAlloc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace cliptest;

namespace {

std::string written(pclip_poly& p, int holeFlags) {
  char* buffer = nullptr;
  std::size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  pclip_write_polygon(f, holeFlags, &p);
  // open_memstream brings buffer and size up to date only on a flush or close, so the text may be
  // taken only after this call.
  std::fclose(f);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// Reads a polygon from text; the stream ends where the text ends.
int readText(const std::string& text, int holeFlags, pclip_poly& p) {
  // A zero-length fmemopen may be refused, so empty text becomes one space, which still holds no
  // item to read.
  std::string copy = text.empty() ? std::string(" ") : text;
  FILE* f = fmemopen(&copy[0], copy.size(), "r");
  const int ok = pclip_read_polygon(f, holeFlags, &p);
  std::fclose(f);
  return ok;
}

TEST(GeClipperText, WritesCountsFlagsAndFifteenDecimals) {
  Polygon p;
  p.add({{0, 0}, {1, 0}, {0, 1}}, 0);
  EXPECT_EQ(written(p.p, 1),
            "1\n3\n0\n"
            " 0.000000000000000  0.000000000000000\n"
            " 1.000000000000000  0.000000000000000\n"
            " 0.000000000000000  1.000000000000000\n");
  Polygon q;
  q.add({{-1.5, 2.25}}, 1);
  q.add({}, 0);
  // With holeFlags 0 the flag line is left out, so the 1 stored for the first contour does not
  // show. The empty contour is its count alone.
  EXPECT_EQ(written(q.p, 0), "2\n1\n-1.500000000000000  2.250000000000000\n0\n");
  Polygon none;
  EXPECT_EQ(written(none.p, 1), "0\n");
}

TEST(GeClipperText, RoundTripKeepsCountsFlagsAndCoordinates) {
  Polygon p;
  p.add({{0, 0}, {1.125, -3.5}, {1e6, 0.1}, {-123.456789012345, 7}}, 1);
  p.add({{5, 5}, {6, 5}, {6, 6}}, 0);
  p.add({}, 1);
  for (int flags : {1, 0}) {
    SCOPED_TRACE(flags ? "with hole flags" : "without hole flags");
    Polygon back;
    ASSERT_EQ(readText(written(p.p, flags), flags, back.p), 1);
    ASSERT_EQ(back.p.contour_count, 3);
    for (int c = 0; c < 3; ++c) {
      // Text without flags has nothing to restore them from: contours 0 and 2 go in with 1 and
      // come back with 0.
      EXPECT_EQ(back.p.hole_flags[c], flags ? p.p.hole_flags[c] : 0) << c;
      ASSERT_EQ(back.p.contours[c].count, p.p.contours[c].count) << c;
      for (int i = 0; i < back.p.contours[c].count; ++i) {
        // The format need not keep every bit of a double, so the comparison allows a few units in
        // the last place. The inputs have at most twelve decimals and fit into fifteen.
        EXPECT_DOUBLE_EQ(back.p.contours[c].points[i].x, p.p.contours[c].points[i].x);
        EXPECT_DOUBLE_EQ(back.p.contours[c].points[i].y, p.p.contours[c].points[i].y);
      }
    }
    EXPECT_EQ(back.p.contours[2].points, nullptr);
  }
}

TEST(GeClipperText, AnyWhiteSpaceSeparatesItems) {
  Polygon p;
  // Reads as 2 contours: 3 vertices (0,0), (1,0), (0,1), then 1 vertex (7,8). Line ends mean no
  // more than blanks.
  ASSERT_EQ(readText("2 3 0 0 1 0 0 1\t\t1\n\n  7   8", 0, p.p), 1);
  ASSERT_EQ(p.p.contour_count, 2);
  EXPECT_EQ(p.p.contours[0].count, 3);
  EXPECT_EQ(p.p.contours[1].points[0].x, 7);
  EXPECT_EQ(p.p.contours[1].points[0].y, 8);

  Polygon none;
  ASSERT_EQ(readText("0", 1, none.p), 1);
  EXPECT_EQ(none.p.contour_count, 0);
  EXPECT_EQ(none.p.hole_flags, nullptr);
  EXPECT_EQ(none.p.contours, nullptr);
}

TEST(GeClipperText, DamagedTextFailsCleanly) {
  const std::string longItem(600, '1');
  // A vertex count equal to PCLIP_MAX_READ_COUNT passes the limit, so that case has to fail
  // because the text runs out.
  struct Case {
    const char* name;
    std::string text;
    int flags;
  } cases[] = {
      {"empty", "", 0},
      {"negative contour count", "-1", 0},
      {"negative vertex count", "1\n-3\n0 0\n", 0},
      {"huge contour count", "2000000000\n1\n0 0\n", 0},
      {"contour count above the limit", std::to_string(PCLIP_MAX_READ_COUNT + 1), 0},
      {"vertex count above the limit", "1\n" + std::to_string(PCLIP_MAX_READ_COUNT + 1) + "\n0 0\n", 0},
      {"count that overflows", "99999999999999999999\n", 0},
      {"count the text does not back", "1\n" + std::to_string(PCLIP_MAX_READ_COUNT) + "\n0 0 1 1\n", 0},
      {"contours missing", "3\n1\n0 0\n", 0},
      {"truncated vertex", "1\n3\n0 0\n1 0\n0", 0},
      {"missing hole flag", "1\n3\n", 1},
      {"text for a count", "x", 0},
      {"fraction for a count", "1.5\n", 0},
      {"junk after a count", "1x\n3\n0 0 1 0 0 1", 0},
      {"text for a coordinate", "1\n3\n0 0\n1 0\nzero 1\n", 0},
      {"not a number", "1\n3\n0 0\n1 0\nnan 1\n", 0},
      {"infinite coordinate", "1\n3\n0 0\n1 0\n0 1e999\n", 0},
      {"overlong item", "1\n3\n0 0\n1 0\n0 " + longItem + "\n", 0},
      {"flag that overflows", "1\n3\n99999999999\n0 0 1 0 0 1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Polygon p;
    EXPECT_EQ(readText(c.text, c.flags, p.p), 0);
    EXPECT_EQ(p.p.contour_count, 0);
    EXPECT_EQ(p.p.hole_flags, nullptr);
    EXPECT_EQ(p.p.contours, nullptr);
  }
}

TEST(GeClipperText, FailedAllocationWhileReadingIsReported) {
  const std::string text = "3\n3\n1\n0 0 1 0 0 1\n0\n0\n4\n0\n0 0 2 0 2 2 0 2\n";
  int failures = 0;
  for (long n = 0;; ++n) {
    Polygon p;
    qvGeClipFailAllocationAfter(n);
    const int ok = readText(text, 1, p.p);
    // The countdown outlives the read, so it is switched off before the checks and before the next
    // round's polygon is set up.
    qvGeClipFailAllocationAfter(-1);
    if (ok) {
      ASSERT_EQ(p.p.contour_count, 3);
      EXPECT_EQ(p.p.contours[2].points[2].x, 2);
      break;
    }
    ++failures;
    EXPECT_EQ(p.p.contour_count, 0);
    EXPECT_EQ(p.p.contours, nullptr);
    // Ends the loop if the read never succeeds, however many allocations are let through.
    ASSERT_LT(n, 1000);
  }
  // Flags, contours and the points of the two contours that have vertices are separate arrays,
  // which makes at least four allocations to fail.
  EXPECT_GE(failures, 4);
}

TEST(GeClipperText, AddAndFreeContours) {
  Polygon p;
  const Contour tri{{0, 0}, {1, 0}, {0, 1}};
  p.add(tri, 1);
  p.add({}, 0);
  p.add(tri, 0);
  ASSERT_EQ(p.p.contour_count, 3);
  EXPECT_EQ(p.p.hole_flags[0], 1);
  EXPECT_EQ(p.p.hole_flags[2], 0);
  EXPECT_EQ(p.p.contours[1].count, 0);
  EXPECT_EQ(p.p.contours[1].points, nullptr);
  // A deep copy: the source may change afterwards.
  EXPECT_NE(p.p.contours[0].points, p.p.contours[2].points);
  EXPECT_EQ(p.p.contours[2].points[1].x, 1);
  // A contour of the polygon itself may be added again.
  pclip_add_contour(&p.p, &p.p.contours[0], 0);
  ASSERT_EQ(p.p.contour_count, 4);
  EXPECT_EQ(p.p.contours[3].count, 3);
  EXPECT_EQ(p.p.contours[3].points[2].y, 1);

  pclip_free_polygon(&p.p);
  EXPECT_EQ(p.p.contour_count, 0);
  EXPECT_EQ(p.p.hole_flags, nullptr);
  EXPECT_EQ(p.p.contours, nullptr);
  pclip_free_polygon(&p.p);  // an empty polygon frees nothing
}

}  // namespace
