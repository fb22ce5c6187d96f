// What a save's memory image of an object holds is its record of the
// current version, with what that record leaves out or reads otherwise.
// Each such state, in a small drawing opened from its R2018 DXF file, comes
// out of every save form, written or failed, as it went in: by value in the
// open drawing, and in the R2018 DXF file the drawing writes next. The file
// a save writes gives the state back, or the save names the object.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbSpline.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeTol.h>

#include "Curves/DbSplineImpl.h"
#include "Database/DatabaseImpl.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/SaveOutcomes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using qvtest::SaveForm;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string point(const QVGePoint3d& p) { return "(" + number(p.x) + " " + number(p.y) + " " + number(p.z) + ")"; }

std::string vector(const QVGeVector3d& v) { return point(QVGePoint3d(v.x, v.y, v.z)); }

// A DXF file of one planar spline 2A of degree 3 and the entity groups
// `groups` (70 and what follows 71).
std::string oneSplineFile(const std::vector<DxfGroup>& groups) {
  std::vector<DxfGroup> body = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "SPLINE"},  {5, "2A"},  {100, "AcDbEntity"},
                                {8, "0"},       {100, "AcDbSpline"}, {210, "0"}, {220, "0"}, {230, "1"}};
  body.insert(body.end(), groups.begin(), groups.end());
  body.insert(body.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"},
                           {330, "0"}, {100, "AcDbDictionary"}, {0, "ENDSEC"}});
  return qvtest::dxfFile("AC1032", {}, body);
}

// ------------------------------------------------------------ splines

enum class Data { kControl, kFit, kBoth };

struct SplineCase {
  bool fitMethod;
  // The parameterization's bit of group 70; 0 for none.
  int parameterization;
  Data data;
};

const char* parameterizationName(int bit) {
  switch (bit) {
    case 32:
      return "Chord";
    case 64:
      return "SquareRoot";
    case 128:
      return "Uniform";
    case 256:
      return "Custom";
    case 512:
      return "Undefined";
    default:
      return "None";
  }
}

std::string caseName(const SplineCase& c) {
  return std::string(c.fitMethod ? "FitMethod" : "NoFitMethod") + parameterizationName(c.parameterization) +
         (c.data == Data::kControl ? "Control" : c.data == Data::kFit ? "Fit" : "Both");
}

void PrintTo(const SplineCase& c, std::ostream* out) { *out << caseName(c); }

std::vector<SplineCase> splineCases() {
  std::vector<SplineCase> cases;
  for (const bool fitMethod : {true, false})
    for (const int parameterization : {0, 32, 64, 128, 256, 512})
      for (const Data data : {Data::kControl, Data::kFit, Data::kBoth})
        cases.push_back({fitMethod, parameterization, data});
  return cases;
}

// The spline of the case: four control points over eight knots, four fit
// points with both tangents, or both.
std::string splineFile(const SplineCase& c) {
  const bool control = c.data != Data::kFit;
  const bool fit = c.data != Data::kControl;
  std::vector<DxfGroup> groups = {{70, std::to_string((c.fitMethod ? 1024 : 0) + c.parameterization + 8)},
                                  {71, "3"},
                                  {72, control ? "8" : "0"},
                                  {73, control ? "4" : "0"},
                                  {74, fit ? "4" : "0"}};
  if (control)
    groups.insert(groups.end(), {{42, "1e-10"}, {43, "1e-10"}});
  if (fit)
    groups.insert(groups.end(), {{44, "1e-10"}, {12, "1"}, {22, "1"}, {32, "0"}, {13, "1"}, {23, "-1"}, {33, "0"}});
  if (control) {
    for (const char* knot : {"0", "0", "0", "0", "1", "1", "1", "1"})
      groups.push_back({40, knot});
    const char* points[][2] = {{"0", "0"}, {"1", "2"}, {"3", "2"}, {"4", "0"}};
    for (const auto& p : points)
      groups.insert(groups.end(), {{10, p[0]}, {20, p[1]}, {30, "0"}});
  }
  if (fit) {
    const char* points[][2] = {{"0", "0"}, {"1", "1.5"}, {"3", "1.5"}, {"4", "0"}};
    for (const auto& p : points)
      groups.insert(groups.end(), {{11, p[0]}, {21, p[1]}, {31, "0"}});
  }
  return oneSplineFile(groups);
}

// What a spline holds as a file gave it, or as a save writes it.
constexpr std::uint32_t kFitDataStored = 8;

// The spline 2A as it holds itself, by value: its flags and stored
// parameterization, its fit data and its control data, with the knots' and
// the control points' tolerances. Without `whole`, the state a file gives
// back: not the tolerances, which a DWG read takes as its version's, nor
// the mark that fit data were stored, which every record and save of fit
// data sets.
std::string splineState(QVDbDatabase& db, bool whole) {
  auto* spline = dynamic_cast<QVDbSpline*>(qvtest::objectOfHandle(db, 0x2A));
  if (spline == nullptr)
    return "no spline";
  QVDbSplineImpl* impl = QVDbSplineImpl::getImpl(spline);
  const std::uint32_t flags = impl->splineFlags() & (whole ? ~0u : ~kFitDataStored);
  std::string text = "flags " + std::to_string(flags) + ", parameterization " +
                     std::to_string(impl->knotParameterization()) + "\n";
  QVGeTol fitTolerance;
  impl->getFitTolerance(fitTolerance);
  QVGeVector3d start;
  QVGeVector3d end;
  bool startDefined = false;
  bool endDefined = false;
  impl->getFitTangents(start, end, startDefined, endDefined);
  text += "fit " + std::to_string(impl->numFitPoints()) + ":";
  for (int i = 0; i < impl->numFitPoints(); ++i) {
    QVGePoint3d at;
    impl->getFitPointAt(i, at);
    text += " " + point(at);
  }
  text += "\n  tolerance " + number(fitTolerance.equalPoint()) + ", start " +
          (startDefined ? vector(start) : std::string("none")) + ", end " +
          (endDefined ? vector(end) : std::string("none")) + "\n";
  int degree = 0;
  bool rational = false;
  bool closed = false;
  bool periodic = false;
  QVGePoint3dArray points;
  QVGeDoubleArray knots;
  QVGeDoubleArray weights;
  double pointTolerance = 0.0;
  double knotTolerance = 0.0;
  impl->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTolerance, knotTolerance);
  text += "control of degree " + std::to_string(degree) + (rational ? ", rational" : "") +
          (closed ? ", closed" : "") + (periodic ? ", periodic" : "") + ":";
  for (const QVGePoint3d& at : points)
    text += " " + point(at);
  text += "\n  knots";
  for (double knot : knots)
    text += " " + number(knot);
  text += "\n  weights";
  for (double weight : weights)
    text += " " + number(weight);
  if (whole)
    text += "\n  tolerances " + number(knotTolerance) + ", " + number(pointTolerance);
  return text + "\n";
}

class SplineStates : public ::testing::TestWithParam<SplineCase>, protected qvtest::SaveOutcomes {
 protected:
  SplineStates() : SaveOutcomes("qvsplinestates") {}
};

// Every outcome leaves the spline as it was, fit and control data alike.
// A written file gives it back, but for the knots' and the control points'
// tolerances a DWG read takes as its version's: or the save names it.
TEST_P(SplineStates, EverySaveLeavesTheSplineAndItsFileKeepsItOrNamesIt) {
  const std::string text = splineFile(GetParam());
  const std::string before = splineState(*readDxf(text), true);
  const std::string held = splineState(*readDxf(text), false);
  afterEveryOutcomeOfDxf(text, [&](QVDbDatabase& db, const SaveForm& form, bool fails) {
    EXPECT_EQ(splineState(db, true), before);
    if (fails)
      return;
    const bool named = QVDbDatabaseImpl::getImpl(&db)->saveLosses().names(0x2A);
    QVDbDatabase readBack(false, true);
    ASSERT_EQ(readBack.ReadFile(savedFile(form).wstring().c_str()), QVDB::eOk);
    const std::string kept = splineState(readBack, false);
    if (named)
      EXPECT_NE(kept, held) << "named, and given back whole";
    else
      EXPECT_EQ(kept, held) << "given back otherwise without a word";
  });
}

INSTANTIATE_TEST_SUITE_P(Family, SplineStates, ::testing::ValuesIn(splineCases()),
                         [](const ::testing::TestParamInfo<SplineCase>& info) { return caseName(info.param); });

}  // namespace
