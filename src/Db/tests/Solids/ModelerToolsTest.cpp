// The bridge to the geometric kernel over the kernel's stand-in: ACIS bytes
// pass through a model unchanged, what cannot be read or moved is refused,
// and a body draws no polyline.
#include "Solids/ModelerTools.h"

#include <gmk/GkMatrix3D.h>
#include <gmk/GkModel.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::string kSat = "400 1 1 0\nbody $-1 $-1 $-1 $-1 #\nEnd-of-ACIS-data\n";

// Frees what the kernel hands out.
struct Exported {
  gmk::GMKExchangeBuffer buffer;
  ~Exported() { delete[] buffer.data; }
  std::string bytes() const { return std::string(buffer.data, buffer.size); }
};

TEST(ModelerTools, AConversionGivesTheKernelsOwnWritingOfTheBytes) {
  Exported out;
  ASSERT_TRUE(modeler_tools::convert_model(kSat.data(), kSat.size(), out.buffer));
  // The stand-in writes what it read.
  EXPECT_EQ(out.bytes(), kSat);
  GkModel model(0);
  EXPECT_TRUE(modeler_tools::import_model(out.buffer.data, out.buffer.size, model));
  EXPECT_NE(getConvProp3D(), nullptr);
  EXPECT_EQ(getConvProp3D(), getConvProp3D());
}

TEST(ModelerTools, BytesTheKernelRefusesLeaveTheBufferUntouched) {
  Exported converted;
  EXPECT_FALSE(modeler_tools::convert_model("", 0, converted.buffer));
  EXPECT_EQ(converted.buffer.data, nullptr);
  EXPECT_EQ(converted.buffer.size, 0u);
  Exported moved;
  EXPECT_FALSE(modeler_tools::transform("", 0, GkMatrix3D(), moved.buffer));
  EXPECT_EQ(moved.buffer.data, nullptr);
  modeler_tools::ModelerDrawCtx context;
  EXPECT_FALSE(modeler_tools::getDraw("", 0, context));
  EXPECT_TRUE(context.polylines.empty());
}

TEST(ModelerTools, TheStandInRefusesToMoveABody) {
  GkMatrix3D matrix;
  matrix.SetColumn(3, 10.0, 0.0, 0.0);
  Exported out;
  EXPECT_FALSE(modeler_tools::transform(kSat.data(), kSat.size(), matrix, out.buffer));
  EXPECT_EQ(out.buffer.data, nullptr);
}

TEST(ModelerTools, ABodyOfTheStandInDrawsNothing) {
  modeler_tools::ModelerDrawCtx context;
  context.uIsolineDensity = 4;
  context.vIsolineDensity = 6;
  EXPECT_TRUE(modeler_tools::getDraw(kSat.data(), kSat.size(), context));
  EXPECT_TRUE(context.polylines.empty());
}

}  // namespace
