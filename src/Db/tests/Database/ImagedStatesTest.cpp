// What a save's memory image of an object holds is its record of the
// current version, with what that record leaves out or reads otherwise.
// Each such state, in a small drawing opened from its R2018 DXF file, comes
// out of every save form, written or failed, as it went in: by value in the
// open drawing, and in the R2018 DXF file the drawing writes next. The file
// a save writes gives the state back, or the save names the object.
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbHelix.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Logger/Log.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbSpline.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeTol.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Curves/DbHelixImpl.h"
#include "Curves/DbPolylineBaseImpl.h"
#include "Curves/DbPolylineImpl.h"
#include "Curves/DbSplineImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryImpl.h"
#include "Entity/EntityContainer.h"
#include "Objects/DbObjectImpl.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/SaveOutcomes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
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
// back: not the mark that fit data were stored, which every record and
// save of fit data sets, nor the tolerance of knots or points there are
// none of.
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
  // A tolerance of no knots or no points holds for nothing.
  text += "\n  tolerances " + (knots.empty() ? std::string("none") : number(knotTolerance)) + ", " +
          (points.empty() ? std::string("none") : number(pointTolerance));
  if (whole)
    text += "\n  as held " + number(knotTolerance) + ", " + number(pointTolerance);
  return text + "\n";
}

class SplineStates : public ::testing::TestWithParam<SplineCase>, protected qvtest::SaveOutcomes {
 protected:
  SplineStates() : SaveOutcomes("qvsplinestates") {}
};

// Every outcome leaves the spline as it was, fit and control data alike.
// A written file gives it back, or the save names it: a DWG record of fit
// data holds no knots, and its read gives them and the control points the
// version's tolerances.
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

// ------------------------------------------------------------ other classes

// One state a record of the current version drops, in a small drawing:
// made anew for each save when `make` is given (a state no file gives),
// else read from its R2018 DXF file.
struct ImagedState {
  const char* name;
  std::function<std::string()> file;
  std::function<void(QVDbDatabase&)> make;
  // The object's handle and its state by value.
  std::uint64_t handle;
  std::function<std::string(QVDbDatabase&)> held;
  // What a file gives back of it, when a file gives it at all.
  std::function<std::string(QVDbDatabase&)> filed;
};

void PrintTo(const ImagedState& row, std::ostream* out) { *out << row.name; }

// The object a made drawing holds, for its description: the last one made.
QVDbObjectId& heldLine() {
  static QVDbObjectId id;
  return id;
}

template <class T>
T* objectAt(QVDbDatabase& db, std::uint64_t handle) {
  return dynamic_cast<T*>(qvtest::objectOfHandle(db, handle));
}

std::string hexOf(std::uint64_t handle) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(handle));
  return text;
}

// A reference as held: none, the handle, marked when erased.
std::string reference(const QVDbObjectId& id) {
  if (id.isNull())
    return "none";
  return hexOf(static_cast<std::uint64_t>(id.handle())) + (id.isErased() ? " (erased)" : "");
}

std::string rounded(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9f", value);
  return std::string(text) == "-0.000000000" ? std::string("0.000000000") : std::string(text);
}

std::string roundedVector(const QVGeVector3d& v) {
  return "(" + rounded(v.x) + " " + rounded(v.y) + " " + rounded(v.z) + ")";
}

std::string entityFile(const std::vector<DxfGroup>& entity) {
  std::vector<DxfGroup> body = {{0, "SECTION"}, {2, "ENTITIES"}};
  body.insert(body.end(), entity.begin(), entity.end());
  body.insert(body.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"},
                           {330, "0"}, {100, "AcDbDictionary"}, {0, "ENDSEC"}});
  return qvtest::dxfFile("AC1032", {}, body);
}

std::string tablesFile(const std::vector<DxfGroup>& tables) {
  std::vector<DxfGroup> body = {{0, "SECTION"}, {2, "TABLES"}};
  body.insert(body.end(), tables.begin(), tables.end());
  body.insert(body.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"},
                           {330, "0"}, {100, "AcDbDictionary"}, {0, "ENDSEC"}});
  return qvtest::dxfFile("AC1032", {}, body);
}

QVDbObjectId appendToModelSpace(QVDbDatabase& db, QVDbEntity* entity) {
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  QVDbObjectId id;
  EXPECT_EQ(space != nullptr ? space->appendAcDbEntity(id, entity) : QVDB::eNullObjectPointer, QVDB::eOk);
  return id;
}

std::vector<ImagedState> imagedStates() {
  std::vector<ImagedState> rows;
  // A circle's record holds its centre in its plane's coordinates.
  rows.push_back({"CircleOutOfThePlane",
                  [] {
                    return entityFile({{0, "CIRCLE"}, {5, "2A"}, {100, "AcDbEntity"}, {8, "0"},
                                       {100, "AcDbCircle"}, {39, "0.5"}, {10, "1"}, {20, "2"}, {30, "3"},
                                       {40, "2.5"}, {210, "0"}, {220, "0.6"}, {230, "0.8"}});
                  },
                  nullptr, 0x2A,
                  [](QVDbDatabase& db) {
                    auto* circle = objectAt<QVDbCircle>(db, 0x2A);
                    if (circle == nullptr)
                      return std::string("no circle");
                    return "centre " + point(circle->center()) + ", radius " + number(circle->radius()) +
                           ", thickness " + number(circle->thickness()) + ", normal " + vector(circle->normal());
                  },
                  [](QVDbDatabase& db) {
                    auto* circle = objectAt<QVDbCircle>(db, 0x2A);
                    if (circle == nullptr)
                      return std::string("no circle");
                    const QVGePoint3d c = circle->center();
                    return "centre " + roundedVector(QVGeVector3d(c.x, c.y, c.z)) + ", radius " +
                           rounded(circle->radius()) + ", thickness " + rounded(circle->thickness()) + ", normal " +
                           roundedVector(circle->normal());
                  }});
  // A file's record of an ellipse rounds a normal near the Z axis to it.
  rows.push_back({"EllipseOfANormalNearZ",
                  [] {
                    return entityFile({{0, "ELLIPSE"}, {5, "2A"}, {100, "AcDbEntity"}, {8, "0"},
                                       {100, "AcDbEllipse"}, {10, "1"}, {20, "2"}, {30, "0"}, {11, "3"},
                                       {21, "0"}, {31, "0"}, {210, "1e-13"}, {220, "0"}, {230, "1"}, {40, "0.5"},
                                       {41, "0"}, {42, "6.283185307179586"}});
                  },
                  nullptr, 0x2A,
                  [](QVDbDatabase& db) {
                    auto* ellipse = objectAt<QVDbEllipse>(db, 0x2A);
                    return ellipse == nullptr ? std::string("no ellipse")
                                              : "normal " + vector(ellipse->normal()) + ", centre " +
                                                    point(ellipse->center());
                  },
                  [](QVDbDatabase& db) {
                    auto* ellipse = objectAt<QVDbEllipse>(db, 0x2A);
                    return ellipse == nullptr ? std::string("no ellipse")
                                              : "normal " + roundedVector(ellipse->normal());
                  }});
  // A 3D polyline's record holds its closed flag alone.
  rows.push_back({"Polyline3dFlags",
                  [] {
                    std::vector<DxfGroup> groups = {{0, "POLYLINE"}, {5, "2A"}, {100, "AcDbEntity"}, {8, "0"},
                                                    {100, "AcDb3dPolyline"}, {66, "1"}, {10, "0"}, {20, "0"},
                                                    {30, "0"}, {70, "137"}};
                    for (int i = 0; i < 3; ++i)
                      groups.insert(groups.end(), {{0, "VERTEX"}, {5, hexOf(0x30 + static_cast<unsigned>(i))},
                                                   {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbVertex"},
                                                   {100, "AcDb3dPolylineVertex"}, {10, std::to_string(i)},
                                                   {20, std::to_string(i * i)}, {30, "1"}, {70, "32"}});
                    groups.insert(groups.end(), {{0, "SEQEND"}, {5, "40"}, {100, "AcDbEntity"}, {8, "0"}});
                    return entityFile(groups);
                  },
                  nullptr, 0x2A,
                  [](QVDbDatabase& db) {
                    auto* polyline = objectAt<QVDb3dPolyline>(db, 0x2A);
                    if (polyline == nullptr)
                      return std::string("no polyline");
                    const auto* impl = dynamic_cast<const QVDbPolylineBaseImpl*>(QVDbObjectImpl::getImpl(polyline));
                    return "flags " + std::to_string(impl->polyFlags()) + ", fit " + std::to_string(impl->fitType());
                  },
                  // A DXF record shows the 3D flag whatever the polyline holds.
                  [](QVDbDatabase& db) {
                    auto* polyline = objectAt<QVDb3dPolyline>(db, 0x2A);
                    if (polyline == nullptr)
                      return std::string("no polyline");
                    const auto* impl = dynamic_cast<const QVDbPolylineBaseImpl*>(QVDbObjectImpl::getImpl(polyline));
                    return "flags " + std::to_string(impl->polyFlags() | 8) + ", fit " +
                           std::to_string(impl->fitType());
                  }});
  // A lightweight polyline's record leaves out side arrays of nothing but
  // zeros, and its vertex identifiers before AC1024.
  rows.push_back({"LightweightPolylineSideArrays",
                  [] {
                    std::vector<DxfGroup> groups = {{0, "LWPOLYLINE"}, {5, "2A"}, {100, "AcDbEntity"}, {8, "0"},
                                                    {100, "AcDbPolyline"}, {90, "3"}, {70, "0"}};
                    for (int i = 0; i < 3; ++i)
                      groups.insert(groups.end(), {{10, std::to_string(i)}, {20, std::to_string(i * i)},
                                                   {91, std::to_string(7 + i)}, {40, "0"}, {41, "0"}, {42, "0"}});
                    return entityFile(groups);
                  },
                  nullptr, 0x2A,
                  [](QVDbDatabase& db) {
                    auto* polyline = objectAt<QVDbPolyline>(db, 0x2A);
                    if (polyline == nullptr)
                      return std::string("no polyline");
                    const QVDbPolylineImpl* impl = QVDbPolylineImpl::getImpl(polyline);
                    return "bulges " + std::to_string(impl->bulges().size()) + ", widths " +
                           std::to_string(impl->widths().size()) + ", identifiers " +
                           std::to_string(impl->vertexIds().size());
                  },
                  [](QVDbDatabase& db) {
                    auto* polyline = objectAt<QVDbPolyline>(db, 0x2A);
                    if (polyline == nullptr)
                      return std::string("no polyline");
                    const QVArray<int>& ids = QVDbPolylineImpl::getImpl(polyline)->vertexIds();
                    std::string text;
                    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
                      QVGePoint2d at;
                      double start = 0.0;
                      double end = 0.0;
                      polyline->getPointAt(i, at);
                      polyline->getWidthsAt(i, start, end);
                      text += "(" + number(at.x) + " " + number(at.y) + " bulge " + number(polyline->getBulgeAt(i)) +
                              " widths " + number(start) + " " + number(end) + " id " +
                              std::to_string(i < ids.size() ? ids[i] : 0) + ")";
                    }
                    return text;
                  }});
  // A layer named Defpoints never plots: a file's record says so; an image
  // keeps the flag as held.
  rows.push_back({"DefpointsLayerPlotFlag",
                  [] {
                    return tablesFile({{0, "TABLE"}, {2, "LAYER"}, {5, "2"}, {330, "0"}, {100, "AcDbSymbolTable"},
                                       {70, "1"}, {0, "LAYER"}, {5, "2A"}, {330, "2"},
                                       {100, "AcDbSymbolTableRecord"}, {100, "AcDbLayerTableRecord"},
                                       {2, "Defpoints"}, {70, "0"}, {62, "7"}, {6, "Continuous"}, {290, "1"},
                                       {0, "ENDTAB"}});
                  },
                  nullptr, 0x2A,
                  [](QVDbDatabase& db) {
                    auto* layer = objectAt<QVDbLayerTableRecord>(db, 0x2A);
                    if (layer == nullptr)
                      return std::string("no layer");
                    const QVDbLayerTableRecordImpl* impl = QVDbLayerTableRecordImpl::getImpl(layer);
                    return std::string("flag ") + (impl->plottableFlag() ? "on" : "off") + ", plots " +
                           (layer->isPlottable() ? "yes" : "no");
                  },
                  [](QVDbDatabase& db) {
                    auto* layer = objectAt<QVDbLayerTableRecord>(db, 0x2A);
                    // The name too: an R14 DXF file holds it in capitals.
                    return layer == nullptr ? std::string("no layer")
                                            : Log::wconv(layer->getName().c_str()) + " plots " +
                                                  (layer->isPlottable() ? "yes" : "no");
                  }});
  // A DXF layer of colour 0 is by block; a DWG file's read makes that
  // colour 7.
  rows.push_back({"LayerColourByBlock",
                  [] {
                    return tablesFile({{0, "TABLE"}, {2, "LAYER"}, {5, "2"}, {330, "0"}, {100, "AcDbSymbolTable"},
                                       {70, "1"}, {0, "LAYER"}, {5, "2A"}, {330, "2"},
                                       {100, "AcDbSymbolTableRecord"}, {100, "AcDbLayerTableRecord"},
                                       {2, "L1"}, {70, "0"}, {62, "0"}, {6, "Continuous"}, {0, "ENDTAB"}});
                  },
                  nullptr, 0x2A,
                  [](QVDbDatabase& db) {
                    auto* layer = objectAt<QVDbLayerTableRecord>(db, 0x2A);
                    return layer == nullptr ? std::string("no layer")
                                            : "colour " + std::to_string(layer->color().colorIndex());
                  },
                  [](QVDbDatabase& db) {
                    auto* layer = objectAt<QVDbLayerTableRecord>(db, 0x2A);
                    return layer == nullptr ? std::string("no layer")
                                            : "colour " + std::to_string(layer->color().colorIndex());
                  }});
  // A file's record of a text style leaves its TrueType description to
  // the "ACAD" extended data.
  rows.push_back({"TextStyleTrueTypeDescription",
                  [] {
                    return tablesFile({{0, "TABLE"}, {2, "STYLE"}, {5, "3"}, {330, "0"}, {100, "AcDbSymbolTable"},
                                       {70, "1"}, {0, "STYLE"}, {5, "2A"}, {330, "3"},
                                       {100, "AcDbSymbolTableRecord"}, {100, "AcDbTextStyleTableRecord"},
                                       {2, "Arial"}, {70, "0"}, {40, "0"}, {41, "1"}, {50, "0"}, {71, "0"},
                                       {42, "2.5"}, {3, "arial.ttf"}, {4, ""}, {1001, "ACAD"}, {1000, "Arial"},
                                       {1071, "50331682"}, {0, "ENDTAB"}});
                  },
                  nullptr, 0x2A,
                  [](QVDbDatabase& db) {
                    auto* style = objectAt<QVDbTextStyleTableRecord>(db, 0x2A);
                    if (style == nullptr)
                      return std::string("no style");
                    QVDB::String typeface;
                    bool bold = false;
                    bool italic = false;
                    Charset charset{};
                    FontUtils::FontPitch pitch{};
                    FontUtils::FontFamily family{};
                    style->font(typeface, bold, italic, charset, pitch, family);
                    return Log::wconv(typeface.c_str()) + (bold ? " bold" : "") + (italic ? " italic" : "") +
                           ", charset " + std::to_string(static_cast<int>(charset)) + ", pitch " +
                           std::to_string(static_cast<int>(pitch)) + ", family " +
                           std::to_string(static_cast<int>(family));
                  },
                  nullptr});
  // The name too: an R14 DXF file holds it in capitals.
  rows.back().filed = [held = rows.back().held](QVDbDatabase& db) {
    const auto* style = objectAt<QVDbTextStyleTableRecord>(db, 0x2A);
    return style == nullptr ? std::string("no style") : Log::wconv(style->getName().c_str()) + " " + held(db);
  };
  // A block's record from AC1021 on holds its insert units, whether it
  // explodes and how it scales.
  rows.push_back({"BlockRecordUnits",
                  [] {
                    return qvtest::dxfFile(
                        "AC1032", {},
                        {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "BLOCK_RECORD"}, {5, "1"}, {330, "0"},
                         {100, "AcDbSymbolTable"}, {70, "1"}, {0, "BLOCK_RECORD"}, {5, "2A"}, {330, "1"},
                         {100, "AcDbSymbolTableRecord"}, {100, "AcDbBlockTableRecord"}, {2, "PART"}, {70, "4"},
                         {280, "0"}, {281, "1"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"},
                         {0, "BLOCK"}, {5, "2B"}, {330, "2A"}, {100, "AcDbEntity"}, {8, "0"},
                         {100, "AcDbBlockBegin"}, {2, "PART"}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"},
                         {3, "PART"}, {1, ""}, {4, "a part"}, {0, "ENDBLK"}, {5, "2C"}, {330, "2A"},
                         {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockEnd"}, {0, "ENDSEC"}, {0, "SECTION"},
                         {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"},
                         {0, "ENDSEC"}});
                  },
                  nullptr, 0x2A,
                  [](QVDbDatabase& db) {
                    auto* block = objectAt<QVDbBlockTableRecord>(db, 0x2A);
                    if (block == nullptr)
                      return std::string("no block");
                    const QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(block);
                    // An older file keeps the scaling in an extension
                    // dictionary made for it, which the read keeps.
                    return "units " + std::to_string(impl->insertUnits()) + ", explodable " +
                           (impl->explodable() ? "yes" : "no") + ", scaling " +
                           std::to_string(static_cast<int>(impl->blockScaling())) + ", extension dictionary " +
                           (block->extensionDictionary().isNull() ? "none" : "one");
                  },
                  nullptr});
  rows.back().filed = rows.back().held;
  // Its description, from AC1018 on in the record, in a DXF file on the
  // block's begin: an R14 DWG file, which has no place for it, names the
  // begin.
  rows.push_back(rows.back());
  rows.back().name = "BlockDescription";
  rows.back().handle = 0x2B;
  rows.back().held = [](QVDbDatabase& db) {
    auto* block = objectAt<QVDbBlockTableRecord>(db, 0x2A);
    return block == nullptr ? std::string("no block")
                            : Log::wconv(QVDbBlockTableRecordImpl::getImpl(block)->Description().c_str());
  };
  rows.back().filed = rows.back().held;
  // A symbol table record's file form holds the dependent flag alone (from
  // AC1015 on): the image every flag.
  rows.push_back({"RecordFlags",
                  [] {
                    return tablesFile({{0, "TABLE"}, {2, "LAYER"}, {5, "2"}, {330, "0"}, {100, "AcDbSymbolTable"},
                                       {70, "1"}, {0, "LAYER"}, {5, "2A"}, {330, "2"},
                                       {100, "AcDbSymbolTableRecord"}, {100, "AcDbLayerTableRecord"}, {2, "WALLS"},
                                       {70, "68"}, {62, "7"}, {6, "Continuous"}, {0, "ENDTAB"}});
                  },
                  nullptr, 0x2A,
                  [](QVDbDatabase& db) {
                    auto* layer = objectAt<QVDbLayerTableRecord>(db, 0x2A);
                    return layer == nullptr
                               ? std::string("no layer")
                               : "flags " + std::to_string(QVDbSymbolTableRecordImpl::getImpl(layer)->flags()) +
                                     ", locked " + (layer->isLocked() ? "yes" : "no");
                  },
                  [](QVDbDatabase& db) {
                    auto* layer = objectAt<QVDbLayerTableRecord>(db, 0x2A);
                    return layer == nullptr ? std::string("no layer")
                                            : std::string("locked ") + (layer->isLocked() ? "yes" : "no");
                  }});
  // States no file gives, in a drawing made for each save.
  // A dictionary's counter of anonymous keys and the entry of an object
  // erased: a file's record holds neither.
  rows.push_back({"DictionaryCounterAndErasedEntry", nullptr,
                  [](QVDbDatabase& db) {
                    auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
                    ASSERT_NE(root, nullptr);
                    auto* dictionary = new QVDbDictionary;
                    QVDbObjectId id;
                    ASSERT_EQ(root->setAt(L"QV_HELD", dictionary, id), QVDB::eOk);
                    ASSERT_EQ(static_cast<std::uint64_t>(id.handle()) != 0, true);
                    for (int i = 0; i < 3; ++i)
                      dictionary->setAt(L"", new QVDbXrecord);
                    QVDbObjectId erased;
                    ASSERT_EQ(dictionary->getAt(L"*A2", erased), QVDB::eOk);
                    ASSERT_EQ(erased.openObject<QVDbObject>(QVDB::kForWrite)->erase(true), QVDB::eOk);
                  },
                  0, [](QVDbDatabase& db) {
                    auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>();
                    QVDbObjectId id;
                    if (root == nullptr || root->getAt(L"QV_HELD", id) != QVDB::eOk)
                      return std::string("no dictionary");
                    auto* dictionary = id.openObject<QVDbDictionary>();
                    const QVDbDictionaryImpl* impl = QVDbDictionaryImpl::getImpl(dictionary);
                    std::string text = "counter " + std::to_string(impl->anonymousCounter()) + ":";
                    for (const auto& item : impl->body().items())
                      text += " " + Log::wconv(item.getKey().c_str()) + "=" + reference(item.getVal());
                    return text;
                  },
                  nullptr});
  // An entity's extension dictionary erased, which a save may bring back:
  // a file's record (from AC1018 on) holds no dictionary that is not live.
  rows.push_back({"ErasedExtensionDictionary", nullptr,
                  [](QVDbDatabase& db) {
                    auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0));
                    heldLine() = appendToModelSpace(db, line);
                    ASSERT_EQ(line->createExtensionDictionary(), QVDB::eOk);
                    ASSERT_EQ(line->extensionDictionary().openObject<QVDbObject>(QVDB::kForWrite)->erase(true),
                              QVDB::eOk);
                  },
                  0, [](QVDbDatabase& db) {
                    auto* line = dynamic_cast<QVDbLine*>(heldLine().openObject(QVDB::kForRead));
                    if (line == nullptr || line->database() != &db)
                      return std::string("no line");
                    const QVDbObjectId held = QVDbObjectImpl::getImpl(line)->storedExtensionDictionary();
                    return std::string("dictionary ") + (held.isNull() ? "none" : held.isErased() ? "erased" : "live");
                  },
                  nullptr});
  // A block's list as it stands: an erased entity stays in it.
  rows.push_back({"BlockListOfAnErasedEntity", nullptr,
                  [](QVDbDatabase& db) {
                    for (const double x : {0.0, 1.0})
                      appendToModelSpace(db, new QVDbLine(QVGePoint3d(x, 0, 0), QVGePoint3d(x, 1, 0)));
                    auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
                    ASSERT_NE(space, nullptr);
                    const QVArray<QVDbObjectId>& ids =
                        dynamic_cast<const QVDbEntityContainer*>(QVDbObjectImpl::getImpl(space))->entityIds();
                    ASSERT_EQ(ids.size(), 2u);
                    ASSERT_EQ(ids[0].openObject<QVDbObject>(QVDB::kForWrite)->erase(true), QVDB::eOk);
                  },
                  0, [](QVDbDatabase& db) {
                    auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>();
                    const auto* list = space != nullptr
                                           ? dynamic_cast<const QVDbEntityContainer*>(QVDbObjectImpl::getImpl(space))
                                           : nullptr;
                    if (list == nullptr)
                      return std::string("no model space");
                    std::string text = "entities";
                    for (const QVDbObjectId& id : list->entityIds())
                      text += " " + std::string(id.isErased() ? "erased" : "live");
                    return text;
                  },
                  nullptr});
  // A helix's record does not hold whether its geometry twists as stored.
  rows.push_back({"HelixTwistMark", nullptr,
                  [](QVDbDatabase& db) {
                    auto* helix = new QVDbHelix;
                    appendToModelSpace(db, helix);
                    QVDbHelixImpl::getImpl(helix)->onlySetGeomTwist(false);
                    heldLine() = helix->objectId();
                  },
                  0, [](QVDbDatabase& db) {
                    auto* helix = dynamic_cast<QVDbHelix*>(heldLine().openObject(QVDB::kForRead));
                    if (helix == nullptr || helix->database() != &db)
                      return std::string("no helix");
                    return std::string("geometry twist ") +
                           (QVDbHelixImpl::getImpl(helix)->geomTwist() ? "yes" : "no");
                  },
                  nullptr});
  return rows;
}

class ImagedStates : public ::testing::TestWithParam<ImagedState>, protected qvtest::SaveOutcomes {
 protected:
  ImagedStates() : SaveOutcomes("qvimagedstates") {}

  // The drawing of the row, as a user opens it.
  std::unique_ptr<QVDbDatabase> open(const ImagedState& row) {
    if (!row.make)
      return readDxf(row.file());
    auto db = std::make_unique<QVDbDatabase>(true, false);
    row.make(*db);
    // A drawing made takes the time it was made: every one the same.
    QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(db.get())->header();
    header.m_TDCREATE = QVDbDate();
    header.m_TDUPDATE = QVDbDate();
    return db;
  }
};

// Every outcome leaves the state as it was; a written file gives it back,
// or the save names the object.
TEST_P(ImagedStates, EverySaveLeavesTheStateAndItsFileKeepsItOrNamesIt) {
  const ImagedState& row = GetParam();
  std::string held;
  std::string filed;
  {
    const std::unique_ptr<QVDbDatabase> db = open(row);
    held = row.held(*db);
    if (row.filed)
      filed = row.filed(*db);
  }
  afterEveryOutcome([&] { return open(row); },
                    [&](QVDbDatabase& db, const SaveForm& form, bool fails) {
                      EXPECT_EQ(row.held(db), held);
                      if (fails || !row.filed)
                        return;
                      const bool named = QVDbDatabaseImpl::getImpl(&db)->saveLosses().names(row.handle);
                      QVDbDatabase readBack(false, true);
                      ASSERT_EQ(readBack.ReadFile(savedFile(form).wstring().c_str()), QVDB::eOk);
                      const std::string kept = row.filed(readBack);
                      if (named)
                        EXPECT_NE(kept, filed) << "named, and given back whole";
                      else
                        EXPECT_EQ(kept, filed) << "given back otherwise without a word";
                    });
}

INSTANTIATE_TEST_SUITE_P(Rows, ImagedStates, ::testing::ValuesIn(imagedStates()),
                         [](const ::testing::TestParamInfo<ImagedState>& info) { return info.param.name; });

}  // namespace
