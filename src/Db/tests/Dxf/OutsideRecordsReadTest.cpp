// Records an outside writer (ezdxf, run as a black box) puts into its files
// with groups the engine's own writer leaves out or gives otherwise: a
// multileader's format version in a file before AC1024, a spline edge's
// fit data in a file before AC1024, a gradient's colours without their
// index, a pattern's angle beside the gradient angle of no gradient. Each
// reads whole.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbMPolygon.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNurbCurve2d.h>

#include "Database/DatabaseImpl.h"
#include "Hatch/DbHatchImpl.h"
#include "Hatch/MPolygonImpl.h"
#include "QvPython.h"
#include "support/DxfLoading.h"
#include "support/PythonRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes the drawing of the version with the record the case's lines
// make as `entity`, then prints its handle.
constexpr char kWriterHead[] = R"(import sys
import ezdxf
from ezdxf.math import Vec2
from ezdxf.render import mleader
version, path = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version)
msp = doc.modelspace()
)";
// The file is saved before the handle is printed, and the handle is the script's only output. The
// test relies on both: it expects exactly one line and then opens the file.
constexpr char kWriterTail[] = R"(
doc.saveas(path)
print(entity.dxf.handle)
)";

struct OutsideRecord {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores only.
  const char* name;
  const char* what;
  // Handed to the script as its first argument, in the form ezdxf.new accepts.
  const char* version;
  // Python statements at the top level of the script. They must leave the record under test in
  // `entity`, because the tail prints that variable's handle.
  const char* lines;
  // Called with an object that is not null. It returns void, so the checks may use the ASSERT
  // macros.
  std::function<void(QVDbObject*)> check;
};

// The ASSERT macros need a function that returns void, and this one returns a reference. It throws
// instead, which GoogleTest reports as a failure of the running test.
const QVDbHatchImpl& hatchOf(QVDbObject* object) {
  auto* hatch = dynamic_cast<QVDbHatch*>(object);
  if (hatch == nullptr)
    throw std::runtime_error("no hatch");
  return *QVDbHatchImpl::getImpl(hatch);
}

const OutsideRecord kRecords[] = {
    {"MultileaderOfR2000WithFormatVersion", "a multileader of an R2000 file with its format version", "R2000",
     "builder = msp.add_multileader_mtext('Standard')\n"
     "builder.set_content('note')\n"
     "builder.add_leader_line(mleader.ConnectionSide.left, [Vec2(0, 0), Vec2(5, 5)])\n"
     "builder.build(insert=Vec2(10, 5))\n"
     "entity = builder.multileader\n",
     [](QVDbObject* object) { EXPECT_NE(dynamic_cast<QVDbMLeader*>(object), nullptr); }},
    {"SplineEdgeOfR2000WithFitData", "a spline edge of an R2000 file with fit data, then a line", "R2000",
     "entity = msp.add_hatch(color=4)\n"
     "edges = entity.paths.add_edge_path()\n"
     "edges.add_spline(fit_points=[(0, 0), (5, 10), (10, 0)], control_points=[(0, 0), (3, 12), (7, 12), (10, 0)],\n"
     "                 knot_values=[0, 0, 0, 0, 1, 1, 1, 1], degree=3)\n"
     "edges.add_line((10, 0), (0, 0))\n",
     [](QVDbObject* object) {
       const QVDbHatchImpl& hatch = hatchOf(object);
       ASSERT_EQ(hatch.loops.size(), 1u);
       const QVGeCurve2dArray* edges = hatch.loops[0].edges();
       ASSERT_NE(edges, nullptr);
       // The line after the spline shows that the fit data was read to its exact end. With groups
       // left over or taken too many, the second edge would be missing or have other end points.
       ASSERT_EQ(edges->size(), 2u);
       const auto* spline = dynamic_cast<const QVGeNurbCurve2d*>((*edges)[0]);
       ASSERT_NE(spline, nullptr);
       // Counts the three fit points of the script, not its four control points.
       EXPECT_EQ(spline->numFitPoints(), 3);
       const auto* line = dynamic_cast<const QVGeLineSeg2d*>((*edges)[1]);
       ASSERT_NE(line, nullptr);
       EXPECT_NEAR(line->startPoint().x, 10.0, 1e-9);
       EXPECT_NEAR(line->endPoint().x, 0.0, 1e-9);
     }},
    {"GradientColoursWithoutIndex", "a gradient's colours without their index", "R2018",
     "entity = msp.add_hatch()\n"
     "entity.set_gradient(color1=(255, 0, 0), color2=(0, 0, 255), rotation=45, name='CYLINDER')\n"
     "entity.paths.add_polyline_path([(0, 0), (20, 0), (20, 15)], is_closed=True)\n",
     [](QVDbObject* object) {
       const QVDbHatchImpl& hatch = hatchOf(object);
       EXPECT_TRUE(hatch.isGradient);
       ASSERT_EQ(hatch.gradientColors.size(), 2u);
       // One component of each colour is enough to show their order: the first is red, the second
       // blue.
       EXPECT_EQ(hatch.gradientColors[0].red(), 255);
       EXPECT_EQ(hatch.gradientColors[1].blue(), 255);
       // The script gives degrees and the engine holds radians: 45 becomes about 0.7854.
       EXPECT_NEAR(hatch.angle, 45.0 * M_PI / 180.0, 1e-9);
       EXPECT_EQ(hatch.gradientName, L"CYLINDER");
     }},
    {"PolygonPatternAngleBesideGradientAngle", "a polygon's pattern angle beside the angle of no gradient", "R2018",
     "entity = msp.add_mpolygon(color=3, fill_color=7)\n"
     "entity.paths.add_polyline_path([(0, 0), (20, 0), (20, 15), (0, 15)], is_closed=True)\n"
     "entity.set_pattern_fill('ANSI37', scale=1.5, angle=15)\n",
     [](QVDbObject* object) {
       auto* polygon = dynamic_cast<QVDbMPolygon*>(object);
       ASSERT_NE(polygon, nullptr);
       const QVDbHatchImpl& hatch = QVDbMPolygonImpl::getImpl(polygon)->hatchData();
       // 15 degrees are about 0.2618 radians. A gradient angle that took the place of the
       // pattern's angle would show here.
       EXPECT_NEAR(hatch.angle, 15.0 * M_PI / 180.0, 1e-9);
       EXPECT_NEAR(hatch.patternScale, 1.5, 1e-12);
     }},
};

// GoogleTest finds this function through the namespace of the parameter's type, so it must stay
// beside OutsideRecord. Failures then show the description instead of the bytes of the struct.
void PrintTo(const OutsideRecord& record, std::ostream* out) { *out << record.what; }

class OutsideRecords : public ::testing::TestWithParam<OutsideRecord> {};

TEST_P(OutsideRecords, ReadWhole) {
  // Comes before the script is run, since the script imports ezdxf.
  QV_REQUIRE_EZDXF();
  const OutsideRecord& c = GetParam();
  qvtest::TempFile file(".dxf");
  const std::string script = std::string(kWriterHead) + c.lines + kWriterTail;
  const std::vector<std::string> handle =
      qvtest::pythonOutput(script.c_str(), std::vector<std::string>{c.version, file.path()});
  ASSERT_EQ(handle.size(), 1u);
  qvtest::DxfRead read = qvtest::readDxfFile(file.path());
  ASSERT_EQ(read.status, QVDB::eOk);
  // The load status and the count of failed records are checked separately: the test asks for a
  // successful load in which no record was given up.
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(read.db.get())->dxfLoadCounts().failed, 0u);
  // DXF handles are hexadecimal, hence base 16: a printed "2F" is object 47.
  QVDbObject* object = qvtest::objectOfHandle(*read.db, std::strtoull(handle[0].c_str(), nullptr, 16));
  ASSERT_NE(object, nullptr);
  c.check(object);
}

// The generator takes the suffix from the case, which gives names such as
// Ezdxf/OutsideRecords.ReadWhole/GradientColoursWithoutIndex.
INSTANTIATE_TEST_SUITE_P(Ezdxf, OutsideRecords, ::testing::ValuesIn(kRecords),
                         [](const ::testing::TestParamInfo<OutsideRecord>& info) { return info.param.name; });

}  // namespace
