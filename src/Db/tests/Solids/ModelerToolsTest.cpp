// The bridge to the geometric kernel: ACIS text comes back as it was, SAB
// data as SAT text, a moved body moved, what cannot be read is refused, and
// a body without faces draws no polyline; the kernel's conversion messages
// reach the log with their texts and levels and never stay for the next
// conversion.
#include "Solids/ModelerTools.h"

#include "QvLogCapture.h"
#include "support/AcisBodies.h"

#include <gmk/GkMatrix3D.h>
#include <gmk/GkModel.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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
  // Text read is text written, unchanged.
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

TEST(ModelerTools, AMovedBodyComesBackMovedInItsForm) {
  GkMatrix3D matrix;
  matrix.Move(10.0, 0.0, 0.0);
  const std::string sab = qvtest::acisAs(qvtest::cylinderSat(), acisBinary);
  for (const std::string& body : {std::string(qvtest::cylinderSat()), sab}) {
    SCOPED_TRACE(body.substr(0, 4));
    Exported out;
    ASSERT_TRUE(modeler_tools::transform(body.data(), body.size(), matrix, out.buffer));
    EXPECT_EQ(out.bytes().compare(0, 4, body, 0, 4), 0);
    const std::vector<gmk::AcisBodyCounts> bodies = qvtest::acisBodies(out.bytes());
    ASSERT_EQ(bodies.size(), 1u);
    ASSERT_EQ(bodies[0].points.size(), 2u);
    EXPECT_DOUBLE_EQ(bodies[0].points[0].x, 12.0);
    EXPECT_DOUBLE_EQ(bodies[0].points[1].x, 12.0);
  }
}

TEST(ModelerTools, ABodyWithoutFacesDrawsNothing) {
  modeler_tools::ModelerDrawCtx context;
  context.uIsolineDensity = 4;
  context.vIsolineDensity = 6;
  EXPECT_TRUE(modeler_tools::getDraw(kSat.data(), kSat.size(), context));
  EXPECT_TRUE(context.polylines.empty());
}

GkConvMessage message(int kind, int detail) {
  return {static_cast<eMsgType>(kind), static_cast<eMsgDetail>(detail)};
}

TEST(ModelerTools, KernelMessagesAreLoggedWithTheirTextsAtTheLevelOfTheirKind) {
  const struct {
    int kind;
    int detail;
    const char* line;
  } cases[] = {
      {0, 0, "[gmk] [info] File header"},
      {1, 7, "[gmk] [info] Cannot read file header"},
      {2, 5, "[gmk] [info] file"},
      {3, 92, "[gmk] [warning] Point location corrected. ( by BUG_73871 "},
      {4, 115, "[gmk] [error] Plugin' funtionality doesn't cover the required case"},
      {4, 75, "[gmk] [error] Floating point value couldn't be parced; default value was used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    qvtest::clearLoggedLines();
    logReport(static_cast<eMsgType>(c.kind), static_cast<eMsgDetail>(c.detail));
    EXPECT_EQ(qvtest::loggedLines("gmk"), std::vector<std::string>{c.line});
  }
  // Every code of the table has a text; another kind is dropped unlooked.
  qvtest::clearLoggedLines();
  for (int detail = 0; detail <= 115; ++detail)
    EXPECT_NO_THROW(logReport(static_cast<eMsgType>(2), static_cast<eMsgDetail>(detail))) << detail;
  EXPECT_EQ(qvtest::loggedLines("gmk").size(), 116u);
  qvtest::clearLoggedLines();
  logReport(static_cast<eMsgType>(5), static_cast<eMsgDetail>(999));
  EXPECT_TRUE(qvtest::loggedLines("gmk").empty());
  EXPECT_THROW(logReport(static_cast<eMsgType>(4), static_cast<eMsgDetail>(116)), std::out_of_range);
  EXPECT_TRUE(qvtest::loggedLines("gmk").empty());
}

TEST(ModelerTools, TheMessageListIsReportedInOrderAndAlwaysEmptied) {
  std::vector<GkConvMessage>& list = getConvProp3D()->Messages();
  list.clear();
  list.push_back(message(3, 79));
  list.push_back(message(4, 84));
  qvtest::clearLoggedLines();
  emptyLogs();
  EXPECT_EQ(qvtest::loggedLines("gmk"),
            (std::vector<std::string>{"[gmk] [warning] Intersection curve was replaced by segment",
                                      "[gmk] [error] Triangulation failed. Object is skipped"}));
  EXPECT_TRUE(list.empty());
  // A code without a text stops the report, and the list is empty still.
  list.push_back(message(4, 500));
  list.push_back(message(4, 1));
  EXPECT_THROW(emptyLogs(), std::out_of_range);
  EXPECT_TRUE(list.empty());
  qvtest::clearLoggedLines();
  emptyLogs();
  EXPECT_TRUE(qvtest::loggedLines("gmk").empty());
}

TEST(ModelerTools, SabDataConvertsToTextAndDamagedDataIsRefusedWithOneKernelError) {
  const std::string damaged = std::string("ACIS BinaryFile") + std::string(20, '\x01');
  qvtest::clearLoggedLines();
  GkModel model(0);
  EXPECT_FALSE(modeler_tools::import_model(damaged.data(), damaged.size(), model));
  EXPECT_EQ(qvtest::loggedLines("gmk"), std::vector<std::string>{"[gmk] [error] Cannot read file header"});
  EXPECT_TRUE(getConvProp3D()->Messages().empty());
  Exported out;
  EXPECT_FALSE(modeler_tools::convert_model(damaged.data(), damaged.size(), out.buffer));
  EXPECT_EQ(out.buffer.data, nullptr);
  // SAB data becomes the SAT text of the body, without a message.
  qvtest::clearLoggedLines();
  const std::string sab = qvtest::acisAs(qvtest::cylinderSat(), acisBinary);
  ASSERT_TRUE(modeler_tools::convert_model(sab.data(), sab.size(), out.buffer));
  EXPECT_EQ(out.bytes(), qvtest::acisAs(sab, acisText));
  EXPECT_EQ(out.bytes().compare(0, 4, "700 "), 0);
  EXPECT_TRUE(qvtest::loggedLines("gmk").empty());
  // The conversion leaves the kernel writing bodies in their own form.
  EXPECT_EQ(getConvProp3D()->AcisForm(), acisAsRead);
}

}  // namespace
