// The stand-in's exchange: what it refuses, and its matrices. ACIS bodies
// themselves are tested in AcisTest.cpp.
#include <gmk/GkMatrix3D.h>
#include <gmk/GkModel.h>
#include <gmk/GmkExchange.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hands byte strings to the importer and an untouched model to the exporter, expects a nonzero
// code from both, then checks matrix entries after columns are set and scaled. The buffer made
// here only points into the caller's string, which must outlive it; an empty string gives a null
// pointer and size zero.
gmk::GMKExchangeBuffer bufferOf(std::string& bytes) {
  gmk::GMKExchangeBuffer buffer;
  buffer.data = bytes.empty() ? nullptr : &bytes[0];
  buffer.size = bytes.size();
  return buffer;
}

struct RefusedCase {
  const char* what;
  std::string bytes;
  GkeModelExchangeFormat format;
};

TEST(GmkStandIn, RefusesWhatItCannotRead) {
  const RefusedCase cases[] = {
      {"no bytes", "", gkmefACIS},
      {"another format", "400 1 1 0", gkmefUnknown},
  };
  // Copied rather than referenced, because bufferOf takes a string it can point into as writable
  // and the table is const.
  for (RefusedCase c : cases) {
    SCOPED_TRACE(c.what);
    GkModel model(0);
    EXPECT_NE(gmk::ImportFromBuffer(model, bufferOf(c.bytes), c.format, nullptr, nullptr), 0);
    gmk::GMKExchangeBuffer out;
    EXPECT_NE(gmk::ExportIntoBuffer(model, gkmefACIS, out, nullptr, nullptr), 0);
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(out.size, 0u);
  }
}

TEST(GmkStandIn, MatricesStartAsTheIdentityAndScaleAxesAndOrigin) {
  GkMatrix3D matrix;
  EXPECT_TRUE(matrix.IsIdentity());
  matrix.SetColumn(0, 0.0, 1.0, 0.0);
  matrix.SetColumn(3, 10.0, 20.0, 30.0);
  EXPECT_FALSE(matrix.IsIdentity());
  // The origin column is scaled too: (10, 20, 30) becomes (5, 10, 15).
  matrix.Scale(0.5);
  EXPECT_EQ(matrix.Get(1, 0), 0.5);
  EXPECT_EQ(matrix.Get(0, 0), 0.0);
  EXPECT_EQ(matrix.Get(2, 2), 0.5);
  EXPECT_EQ(matrix.Get(0, 3), 5.0);
  EXPECT_EQ(matrix.Get(2, 3), 15.0);
  // The bottom row stays.
  EXPECT_EQ(matrix.Get(3, 3), 1.0);
  EXPECT_EQ(matrix.Get(3, 0), 0.0);
}

}  // namespace
