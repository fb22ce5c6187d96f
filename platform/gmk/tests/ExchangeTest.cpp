// The stand-in's exchange: data passes through a model unchanged, a
// transformed model cannot be exported, and a model holds no items.
#include <gmk/GkMatrix3D.h>
#include <gmk/GkModel.h>
#include <gmk/GmkExchange.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

gmk::GMKExchangeBuffer bufferOf(std::string& bytes) {
  gmk::GMKExchangeBuffer buffer;
  buffer.data = bytes.empty() ? nullptr : &bytes[0];
  buffer.size = bytes.size();
  return buffer;
}

TEST(GmkStandIn, ExchangeDataComesBackAsItWent) {
  std::string bytes("400 1 1 0\nbody $-1 $-1 $-1 $-1 #\n");
  bytes.push_back('\0');
  bytes += "\xff\x80 binary tail";
  GkModel model(0);
  ConvConvertorProperty3D properties;
  ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(bytes), gkmefACIS, &properties, nullptr), 0);
  // The caller's bytes may go at once.
  std::string kept = bytes;
  bytes.assign(bytes.size(), 'x');
  gmk::GMKExchangeBuffer out;
  ASSERT_EQ(gmk::ExportIntoBuffer(model, gkmefACIS, out, &properties, nullptr), 0);
  ASSERT_NE(out.data, nullptr);
  EXPECT_EQ(std::string(out.data, out.size), kept);
  delete[] out.data;
  std::vector<const GkItem*> items;
  model.GetItems(items);
  EXPECT_TRUE(items.empty());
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

TEST(GmkStandIn, ATransformedModelCannotBeExported) {
  std::string bytes("400 1 1 0");
  GkModel model(0);
  ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(bytes), gkmefACIS, nullptr, nullptr), 0);
  GkMatrix3D matrix;
  matrix.SetColumn(3, 1.0, 2.0, 3.0);
  model.Transform(matrix, nullptr);
  gmk::GMKExchangeBuffer out;
  EXPECT_NE(gmk::ExportIntoBuffer(model, gkmefACIS, out, nullptr, nullptr), 0);
  EXPECT_EQ(out.data, nullptr);
  // A new import makes the model exportable again.
  ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(bytes), gkmefACIS, nullptr, nullptr), 0);
  ASSERT_EQ(gmk::ExportIntoBuffer(model, gkmefACIS, out, nullptr, nullptr), 0);
  EXPECT_EQ(std::string(out.data, out.size), bytes);
  delete[] out.data;
}

TEST(GmkStandIn, MatricesStartAsTheIdentityAndScaleAxesAndOrigin) {
  GkMatrix3D matrix;
  EXPECT_TRUE(matrix.IsIdentity());
  matrix.SetColumn(0, 0.0, 1.0, 0.0);
  matrix.SetColumn(3, 10.0, 20.0, 30.0);
  EXPECT_FALSE(matrix.IsIdentity());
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
