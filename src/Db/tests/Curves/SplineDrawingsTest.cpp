// The splines and helices of the shared drawings: as many as the manifest names, drawn
// as NURBS curves, and their fit data, control data and flags the same, to
// the bit, after a DWG save and a new read; the DWG and DXF forms of one
// drawing give the same splines.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbSpline.h>

#include "Curves/DbHelixImpl.h"
#include "Curves/DbSplineImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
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

}  // namespace
