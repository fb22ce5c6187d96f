// The splines and helices of the shared drawings: as many as the manifest names, drawn
// as NURBS curves, and their fit data, control data and flags the same, to
// the bit, after a DWG save and a new read; the DWG and DXF forms of one
// drawing give the same splines. Closed periodic fit splines an outside
// writer makes keep their fit data through every save that can hold them.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbSpline.h>

#include "Curves/DbHelixImpl.h"
#include "Curves/DbSplineImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/MadeDrawings.h"
#include "support/PythonRun.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Spline {
  std::string kind = "SPLINE";
  std::vector<std::uint64_t> bits;
  // The same fields as numbers, for forms that round them.
  std::vector<double> values;
  bool fit = false;
  bool rational = false;
};

void put(Spline& s, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  s.bits.push_back(bits);
  s.values.push_back(value);
}

void putCount(Spline& s, std::uint64_t value) {
  s.bits.push_back(value);
  s.values.push_back(static_cast<double>(value));
}

void put(Spline& s, const QVGePoint3d& p) {
  put(s, p.x);
  put(s, p.y);
  put(s, p.z);
}

void put(Spline& s, const QVGeVector3d& v) {
  put(s, v.x);
  put(s, v.y);
  put(s, v.z);
}

// A helix's own fields.
void putHelix(Spline& s, const QVDbHelixImpl& helix) {
  s.kind = "HELIX";
  putCount(s, helix.version());
  putCount(s, static_cast<std::uint16_t>(helix.release()));
  put(s, helix.axisPoint());
  put(s, helix.helixStartPoint());
  put(s, helix.axisVector());
  put(s, helix.baseRadius());
  put(s, helix.turns());
  put(s, helix.turnHeight());
  putCount(s, helix.twist());
  putCount(s, helix.constrain());
}

bool fieldsOf(const QVDbObject* object, Spline& s) {
  const auto* spline = dynamic_cast<const QVDbSpline*>(object);
  if (spline == nullptr)
    return false;
  const QVDbSplineImpl* impl = QVDbSplineImpl::getImpl(spline);
  if (const auto* helix = dynamic_cast<const QVDbHelixImpl*>(impl))
    putHelix(s, *helix);
  putCount(s, impl->splineFlags() & ~QVDbSplineImpl::kFitDataStored);
  putCount(s, static_cast<std::uint64_t>(spline->type()));
  QVGePoint3dArray fitPoints;
  bool tangents = false;
  QVGeVector3d start;
  QVGeVector3d end;
  QVGe::GeKnotParameterization param = QVGe::kChordParam;
  int fitDegree = 0;
  QVGeTol tol;
  s.fit = spline->getFitData(fitPoints, tangents, start, end, param, fitDegree, tol) == QVDB::eOk;
  if (s.fit) {
    putCount(s, fitPoints.size());
    for (const QVGePoint3d& p : fitPoints)
      put(s, p);
    putCount(s, tangents);
    put(s, start);
    put(s, end);
    putCount(s, static_cast<std::uint64_t>(param));
    put(s, tol.equalPoint());
  }
  int degree = 0;
  bool closed = false;
  bool periodic = false;
  QVGePoint3dArray points;
  QVGeDoubleArray knots;
  QVGeDoubleArray weights;
  double pointTolerance = 0.0;
  double knotTolerance = 0.0;
  spline->getNurbsData(degree, s.rational, closed, periodic, points, knots, weights, pointTolerance, knotTolerance);
  putCount(s, static_cast<std::uint64_t>(degree));
  putCount(s, (s.rational ? 1 : 0) + (closed ? 2 : 0) + (periodic ? 4 : 0));
  putCount(s, points.size());
  for (const QVGePoint3d& p : points)
    put(s, p);
  putCount(s, knots.size());
  for (double k : knots)
    put(s, k);
  putCount(s, weights.size());
  for (double w : weights)
    put(s, w);
  put(s, pointTolerance);
  return true;
}

std::map<std::uint64_t, Spline> splinesOf(QVDbDatabase& db, std::map<std::uint64_t, QVDbEntity*>* entities = nullptr) {
  return qvtest::fileObjectFields<Spline>(db, fieldsOf, entities);
}

// The drawings the manifest names splines in, and the example drawings.
std::vector<qvtest::Drawing> splineDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    if (d.version < "AC1014" || d.type != "DWG")
      return false;
    return d.description.find("SPLINE") != std::string::npos || d.description.find("HELIX") != std::string::npos ||
           d.path.find("example_") != std::string::npos;
  });
}

void readDrawing(const qvtest::Drawing& d, QVDbDatabase& db) {
  const std::string path = d.fullPath();
  const QVDB::ErrorStatus read = db.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
}

class SplineDrawings : public qvtest::DrawingSaves {
 protected:
  SplineDrawings() : DrawingSaves("qv_spline_drawings_") {}
};

TEST_P(SplineDrawings, SplinesAreReadDrawnAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  ASSERT_NO_FATAL_FAILURE(readDrawing(d, source));
  std::map<std::uint64_t, QVDbEntity*> entities;
  const std::map<std::uint64_t, Spline> before = splinesOf(source, &entities);
  std::map<std::string, int> counts;
  for (const auto& entry : before)
    ++counts[entry.second.kind];
  for (const char* kind : {"SPLINE", "HELIX"}) {
    const int named = qvtest::manifestCount(d.description, kind);
    if (named >= 0) {
      EXPECT_EQ(counts[kind], named) << kind;
    }
  }
  int fit = 0;
  int rational = 0;
  for (const auto& entry : before) {
    fit += entry.second.fit;
    rational += entry.second.rational;
  }
  RecordProperty("splines", std::to_string(before.size()) + ", helices " + std::to_string(counts["HELIX"]) +
                                ", by fit points " + std::to_string(fit) +
                                ", rational " + std::to_string(rational));

  for (const auto& entry : entities) {
    qvtest::Recorder recorder(&source);
    EXPECT_TRUE(entry.second->worldDraw(&recorder.world()));
    ASSERT_FALSE(recorder.primitives().empty()) << std::hex << entry.first;
    EXPECT_EQ(recorder.primitives()[0].kind, "nurbs") << std::hex << entry.first;
  }

  for (int version : saveVersions(source)) {
    SCOPED_TRACE(version);
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(source, version, copy));
    qvtest::expectSameKindsAndBits(before, splinesOf(copy));
  }
}

// The DXF twin of a DWG drawing holds the same splines under the same
// handles.
TEST_P(SplineDrawings, TheDxfTwinGivesTheSameSplines) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  std::string twin = d.fullPath();
  twin.replace(twin.size() - 3, 3, "dxf");
  if (!std::filesystem::exists(twin))
    GTEST_SKIP() << "no DXF twin";
  QVDbDatabase source(false, true);
  ASSERT_NO_FATAL_FAILURE(readDrawing(d, source));
  qvtest::DxfRead dxf = qvtest::readDxfFile(twin);
  ASSERT_EQ(dxf.status, QVDB::eOk);
  std::map<std::uint64_t, Spline> fromDwgSplines;
  // The helix sample's DXF form was written from another helix (other
  // counts and helix version): only the splines are compared.
  for (const auto& entry : splinesOf(source))
    if (entry.second.kind == "SPLINE")
      fromDwgSplines.insert(entry);
  std::map<std::uint64_t, Spline> fromDxf;
  for (const auto& entry : fromDwgSplines) {
    Spline fields;
    if (fieldsOf(qvtest::objectOfHandle(*dxf.db, entry.first), fields))
      fromDxf[entry.first] = fields;
  }
  const std::map<std::uint64_t, Spline>& fromDwg = fromDwgSplines;
  RecordProperty("splines", std::to_string(fromDwg.size()));
  EXPECT_EQ(fromDxf.size(), fromDwg.size());
  // The text carries 16 digits.
  const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); };
  for (const auto& [handle, spline] : fromDwg) {
    const auto found = fromDxf.find(handle);
    if (found == fromDxf.end())
      continue;
    const std::vector<double>& other = found->second.values;
    ASSERT_EQ(other.size(), spline.values.size()) << std::hex << handle;
    const auto differ = std::mismatch(spline.values.begin(), spline.values.end(), other.begin(), near);
    EXPECT_TRUE(differ.first == spline.values.end())
        << std::hex << handle << std::dec << ": field " << (differ.first - spline.values.begin()) << " "
        << *differ.first << " against " << *differ.second;
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, SplineDrawings, ::testing::ValuesIn(splineDrawings()), qvtest::DrawingName());

// --- closed splines an outside writer makes

// Closed periodic splines of fit points as other writers give them: the
// closing point is the curve's, not a fit point, or repeated as the last
// one; files before R2013 flag them closed and periodic only.
constexpr char kClosedWriter[] = R"(import sys
import ezdxf
version = sys.argv[1]
doc = ezdxf.new(version)
msp = doc.modelspace()
flags = 1024 + 32 + 8 + 2 + 1 if version in ('R2013', 'R2018') else 1 | 2 | 8
for points, tangent, tolerance in (([(20, 0), (30, 5), (25, 15), (15, 10)], None, 1e-6),
                                   ([(0, 0), (10, 0), (10, 10), (0, 10), (-5, 5)], (0.6, -0.8, 0), 0.001),
                                   ([(40, 0), (50, 2), (45, 9), (40, 0)], None, 1e-10)):
    spline = msp.add_spline(points)
    spline.dxf.flags = flags
    spline.dxf.fit_tolerance = tolerance
    if tangent:
        spline.dxf.start_tangent = tangent
        spline.dxf.end_tangent = tangent
doc.saveas(sys.argv[2])
)";

// Two lines per spline: its fit data (tolerance, tangents, points) and its
// flags.
constexpr char kClosedReader[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
def triple(v):
    return '%r,%r,%r' % tuple(v)
for e in doc.modelspace().query('SPLINE'):
    tangents = [triple(e.dxf.get(k)) for k in ('start_tangent', 'end_tangent') if e.dxf.hasattr(k)]
    print(e.dxf.handle, 'fit', repr(e.dxf.get('fit_tolerance', 1e-10)), ' '.join(tangents), '|',
          ' '.join(triple(p) for p in e.fit_points))
    print(e.dxf.handle, 'flags', e.dxf.flags)
)";

std::map<std::uint64_t, Spline> handleSplinesOf(QVDbDatabase& db) {
  return qvtest::handleObjectFields<Spline>(db, fieldsOf);
}

// The lines of the reader's output that name `what` ("fit" or "flags").
std::set<std::string> linesOf(const std::set<std::string>& lines, const std::string& what) {
  std::set<std::string> chosen;
  for (const std::string& line : lines)
    if (line.find(" " + what + " ") != std::string::npos)
      chosen.insert(line);
  return chosen;
}

class ClosedFitSplines : public qvtest::DrawingSaves {
 protected:
  ClosedFitSplines() : DrawingSaves("qv_closed_fit_splines_") {}
};

// The first read keeps the fit points, tangents, tolerance and flags the
// file holds, with a periodic curve; each save whose form holds closed fit
// data (DXF, DWG from AC1027 on) gives the same spline back, not one fit
// point more, and names nothing, and the saves before AC1027, whose record
// holds no closing, name it; the outside reader finds in the R2018 DXF file
// the engine writes the fit data it wrote, flagged as an R2018 file flags
// them.
TEST_F(ClosedFitSplines, KeepTheirFitDataThroughEverySave) {
  QV_REQUIRE_EZDXF();
  for (const char* version : {"R2000", "R2004", "R2007", "R2010", "R2013", "R2018"}) {
    SCOPED_TRACE(version);
    const std::filesystem::path made = dir / (std::string("closed") + version + ".dxf");
    ASSERT_NO_FATAL_FAILURE(qvtest::runPython(kClosedWriter, std::string(version) + " " + qvtest::quote(made.string())));
    const std::set<std::string> written = qvtest::pythonLines(kClosedReader, qvtest::quote(made.string()));
    qvtest::DxfRead source = qvtest::readDxfFile(made.string());
    ASSERT_EQ(source.status, QVDB::eOk);
    std::map<std::uint64_t, Spline> first = handleSplinesOf(*source.db);
    ASSERT_EQ(first.size(), 3u);
    for (const auto& [handle, spline] : first) {
      auto* read = dynamic_cast<QVDbSpline*>(qvtest::objectOfHandle(*source.db, handle));
      ASSERT_NE(read, nullptr);
      QVDbSplineImpl* impl = QVDbSplineImpl::getImpl(read);
      EXPECT_TRUE(impl->isPeriodic()) << std::hex << handle;
      EXPECT_NE(impl->splineFlags() & QVDbSplineImpl::kClosedFlag, 0u) << std::hex << handle;
      // A DWG record of fit data gives the control point tolerance of a new
      // spline, a DXF read without 43 another: taken here as the record
      // gives it, the closing alone decides what a save names.
      impl->setControlPointTolerance(1e-10);
    }
    first = handleSplinesOf(*source.db);
    for (const qvtest::SaveForm& form : qvtest::kEverySaveForm) {
      SCOPED_TRACE(form.name);
      const std::filesystem::path file = dir / (std::string("saved") + (form.dxf ? ".dxf" : ".dwg"));
      ASSERT_EQ(qvtest::saveIn(*source.db, form, file), QVDB::eOk);
      const QVDbSaveLosses named = QVDbDatabaseImpl::getImpl(source.db.get())->saveLosses();
      QVDbDatabase copy(false, true);
      ASSERT_TRUE(qvtest::readable(copy.ReadFile(file.wstring().c_str())));
      const std::map<std::uint64_t, Spline> back = handleSplinesOf(copy);
      const bool holds = form.dxf || form.version >= 31;
      for (const auto& [handle, spline] : first) {
        const auto found = back.find(handle);
        ASSERT_NE(found, back.end()) << std::hex << handle;
        EXPECT_EQ(named.names(handle), !holds) << std::hex << handle;
        if (holds) {
          EXPECT_EQ(found->second.bits, spline.bits) << std::hex << handle;
        }
      }
      if (form.dxf && form.version == 33) {
        const std::set<std::string> read = qvtest::pythonLines(kClosedReader, qvtest::quote(file.string()));
        EXPECT_EQ(linesOf(read, "fit"), linesOf(written, "fit"));
        std::set<std::string> flags;
        for (const auto& [handle, spline] : first)
          flags.insert(qvtest::handleText(handle) + " flags 1067");
        EXPECT_EQ(linesOf(read, "flags"), flags);
      }
    }
  }
}

}  // namespace
