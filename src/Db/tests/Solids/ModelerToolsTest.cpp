// The bridge to the geometric kernel over the kernel's stand-in: ACIS bytes
// pass through a model unchanged, what cannot be read or moved is refused,
// and a body draws no polyline; the kernel's conversion messages reach the
// log with their texts and levels and never stay for the next conversion.
#include "Solids/ModelerTools.h"

#include "QvLogCapture.h"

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

TEST(ModelerTools, SabBytesAreRefusedWithOneKernelError) {
  const std::string sab = std::string("ACIS BinaryFile") + std::string(20, '\x01');
  qvtest::clearLoggedLines();
  GkModel model(0);
  EXPECT_FALSE(modeler_tools::import_model(sab.data(), sab.size(), model));
  EXPECT_EQ(qvtest::loggedLines("gmk"),
            std::vector<std::string>{"[gmk] [error] Cannot import this object by SAT converter"});
  EXPECT_TRUE(getConvProp3D()->Messages().empty());
  Exported out;
  EXPECT_FALSE(modeler_tools::convert_model(sab.data(), sab.size(), out.buffer));
  EXPECT_EQ(out.buffer.data, nullptr);
  // SAT text still passes without a message.
  qvtest::clearLoggedLines();
  EXPECT_TRUE(modeler_tools::convert_model(kSat.data(), kSat.size(), out.buffer));
  EXPECT_TRUE(qvtest::loggedLines("gmk").empty());
}

}  // namespace
