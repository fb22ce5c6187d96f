// DXF files that an outside writer (ezdxf, run as a black box) makes in
// every version from AC1015 on read cleanly: their layers, lines, circles,
// arcs, ellipses and blocks are there with their values.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DxfLoading.h"
#include "support/PythonRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Writes one file: layer WALLS in colour 3, 40 lines on it, circles, arcs,
// an ellipse, and a block of two lines inserted nowhere.
constexpr char kWriter[] = R"(import sys
import ezdxf
version, path = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version)
doc.layers.add('WALLS', color=3)
msp = doc.modelspace()
for i in range(40):
    msp.add_line((i * 0.5, -i, 0), (i * 0.25 + 1, i / 8.0, 2.5), dxfattribs={'layer': 'WALLS'})
for i in range(7):
    msp.add_circle((i, 2 * i), 0.5 + i)
    msp.add_arc((-i, i), 1.5, 10 * i, 90 + 10 * i)
msp.add_ellipse((1, 2), major_axis=(3, 0), ratio=0.5)
block = doc.blocks.new('PART')
block.add_line((0, 0), (1, 1))
block.add_line((1, 1), (2, 0))
doc.saveas(path)
)";

// version is handed to the Python writer and also names the test case; text is the version string
// that the loader turns into the number the database must report.
struct Written {
  const char* version;
  const char* text;
};

class EzdxfFiles : public ::testing::TestWithParam<Written> {};

TEST_P(EzdxfFiles, ReadCleanly) {
  QV_REQUIRE_EZDXF();
  qvtest::TempFile file(".dxf");
  // A fatal assertion inside a helper only leaves that helper, so this wrapper is what stops the
  // test here when the script fails; otherwise the read below would run without a written file.
  ASSERT_NO_FATAL_FAILURE(
      qvtest::runPython(kWriter, std::string(GetParam().version) + " " + qvtest::quote(file.path())));
  qvtest::DxfRead read = qvtest::readDxfFile(file.path());
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbDatabaseImpl* db = QVDbDatabaseImpl::getImpl(read.db.get());
  EXPECT_EQ(db->originalFileVersion(), QVDbDxfLoader::DwgVersionFromStr(GetParam().text));
  EXPECT_EQ(db->dxfLoadCounts().failed, 0u);

  std::map<std::string, unsigned> byClass;
  QVDbLine* last = nullptr;
  // Walks the handles from 1 to 0x1FFF in rising order, so last ends as the model space line with
  // the highest handle. An object with a handle of 0x2000 or more would not be counted.
  for (std::uint64_t handle = 1; handle < 0x2000; ++handle) {
    QVDbObject* object = qvtest::objectOfHandle(*read.db, handle);
    if (object == nullptr || object->isA() == nullptr)
      continue;
    // A class that never turns up reads as 0 in the checks below, because operator[] makes the
    // missing entry.
    ++byClass[Log::wconv(object->isA()->name().c_str())];
    // The two lines of PART are of the same class but have another owner; without the owner check
    // one of them could become last.
    if (auto* l = dynamic_cast<QVDbLine*>(object))
      if (l->ownerId() == read.db->getModelSpaceId())
        last = l;
  }
  // 40 lines in model space and the 2 in the block PART.
  EXPECT_EQ(byClass["AcDbLine"], 42u);
  EXPECT_EQ(byClass["AcDbCircle"], 7u);
  EXPECT_EQ(byClass["AcDbArc"], 7u);
  EXPECT_EQ(byClass["AcDbEllipse"], 1u);
  ASSERT_NE(last, nullptr);
  // The script's last line has i = 39: it starts at x = 19.5 and ends at y = 4.875, z = 2.5.
  EXPECT_NEAR(last->startPoint().x, 39 * 0.5, 1e-12);
  EXPECT_NEAR(last->endPoint().y, 39 / 8.0, 1e-12);
  EXPECT_NEAR(last->endPoint().z, 2.5, 1e-12);
  EXPECT_EQ(QVSymbolUtilities::getSymbolName(last->layerId()), QVDB::String(L"WALLS"));
  EXPECT_FALSE(QVSymbolUtilities::getBlockId(QVDB::String(L"PART"), read.db.get()).isNull());
}

const Written kVersions[] = {{"R2000", "AC1015"}, {"R2004", "AC1018"}, {"R2007", "AC1021"},
                             {"R2010", "AC1024"}, {"R2013", "AC1027"}, {"R2018", "AC1032"}};

// The version becomes the suffix of the test's name, which must hold only letters, digits and
// underscores; "R2000" does.
INSTANTIATE_TEST_SUITE_P(Versions, EzdxfFiles, ::testing::ValuesIn(kVersions),
                         [](const ::testing::TestParamInfo<Written>& info) { return std::string(info.param.version); });

}  // namespace
