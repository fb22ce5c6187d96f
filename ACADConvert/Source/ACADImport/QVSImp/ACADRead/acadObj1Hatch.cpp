// Hatches: boundary loops become Tarven curves bounding a hatch of a new
// user hatch style or a colouring; loops that cannot be converted, or the
// user's macro treatment, give a macro of the exploded hatch.
#include "ACADRead/acadObj1.h"

#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/ImpMessages.h"
#include "ACADRead/LoosePieces.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpParam.h"
#include "LibFunc/LibFunk.h"

#include <QV/Logger/Log.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdError.h>
#include <QV/Wrapper/OdHatchPatternManager.h>

#include <tarven/Core2D.h>
#include <tvapi/TransferService.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkRegion.h>
#include <gmk/Math.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tarven's gradient kinds.
enum {
  // GetColoringData writes these numbers into m_kind and SetColoringData carries them on to
  // Tarven's own gradient, so each value must stay the one Tarven uses for that kind.
  egt_GradientSolid = 0,
  egt_GradientLinear = 1,
  egt_GradientAngle = 2,
  egt_GradientCone = 3,
  egt_GradientCircle = 4,
  egt_GradientSquare = 5,
  egt_GradientCylinder = 6,
};

constexpr double kDegenerate3D = 1e-6;
constexpr double kBoundsEps = 1e-5;
constexpr uint32_t kBoundsVersion = 0x0E001011;
constexpr std::size_t kCurveStyleNameLength = 127;

const WsStyleId kSystemLine(1, WsStyleId::cs_system);

// Hands the curves to a wrapper call taking a plain list, and takes back
// what it left.
template <class Call>
auto withPlainList(PArray<TaCurve>& boundaries, Call&& call) {
  // DetachAt takes each curve out of the owning list, so until the loop below nobody owns them.
  // The call takes the list by reference. An entry it leaves non-null counts as not taken and goes
  // back to boundaries; an entry it keeps must be nulled or removed, or it would get two owners.
  std::vector<TaCurve*> plain;
  while (!boundaries.IsEmpty())
    plain.push_back(boundaries.DetachAt(0));
  auto result = call(plain);
  for (TaCurve* left : plain)
    if (left)
      boundaries.Add(left);
  return result;
}

// Red goes into the low byte and blue into the third. Red 255, green 128, blue 0 gives 255 + 128 *
// 256 = 33023.
uint32_t packed(const QVCmColor& color) {
  return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}

// Compares the sine of the angle between the vectors with the tolerance, so opposite vectors count
// as colinear too: (1, 0, 0) and (-1, 0, 0) have a zero cross product. DumpEdgesTypeCurves needs
// that to pick out half circles as well as full ones.
bool colinear(const GkVector3D& a, const GkVector3D& b) {
  const double la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  const double lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
  // A vector of no length has no direction, and the division below would be by zero.
  if (la == 0 || lb == 0)
    return true;
  const double cx = a.y * b.z - a.z * b.y, cy = a.z * b.x - a.x * b.z, cz = a.x * b.y - a.y * b.x;
  return std::sqrt(cx * cx + cy * cy + cz * cz) / (la * lb) < Math::angleRegion;
}

// Copies, and pieces of an explode that no drawing takes, belong to no
// drawing: their engine objects are deleted when they go.
struct LooseObjects {
  // The destructor deletes each entry, so an object may be added once and must have no other
  // owner. Copying is barred because two copies would delete the same objects twice.
  std::vector<QVRxObject*> objects;
  LooseObjects() = default;
  LooseObjects(const LooseObjects&) = delete;
  LooseObjects& operator=(const LooseObjects&) = delete;
  ~LooseObjects() {
    for (QVRxObject* object : objects)
      delete object;
  }
  void Add(const OdRxObject* object) {
    if (object && object->engineObject())
      objects.push_back(object->engineObject());
  }
};

// The absolute offset of a pattern's first line; (0, 0) without lines.
std::pair<double, double> firstOffset(const OdArray<OdHatchPatternLine>& lines) {
  if (lines.empty())
    return {0.0, 0.0};
  // Absolute values make the direction in which the lines are stepped irrelevant: offsets (0, -3)
  // and (0, 3) compare as equal.
  return {std::fabs(lines[0].m_patternOffset.x), std::fabs(lines[0].m_patternOffset.y)};
}

// Appends the raw bytes of a value, so it suits plain numbers but not strings or arrays, whose
// bytes would be pointers. Equality is bitwise: 0.0 and -0.0 give different keys, which at worst
// makes a second style.
template <class T>
void put(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What a hatch style is made of, as one key: the document it goes into (by
// its reference, which no later document takes), its name, the thin line
// its lines are drawn with and the pattern lines. Styles made of the same
// are equal in every line.
std::string styleKey(int document, const std::wstring& name, const ACADIFC_GetData& data,
                     const OdArray<OdHatchPatternLine>& lines) {
  // The name's length precedes its characters and the dash count precedes the dashes, so the bytes
  // of one part cannot be read as the start of the next and two different styles cannot run
  // together into one key.
  std::string key;
  put(key, document);
  put(key, name.size());
  key.append(reinterpret_cast<const char*>(name.data()), name.size() * sizeof(wchar_t));
  put(key, data.GetThinSysLineColor());
  put(key, data.GetThinSysLinePaperWith());
  put(key, data.GetThinSysLineScreenWith());
  for (const OdHatchPatternLine& line : lines) {
    put(key, line.m_dLineAngle);
    put(key, line.m_basePoint.x);
    put(key, line.m_basePoint.y);
    put(key, line.m_patternOffset.x);
    put(key, line.m_patternOffset.y);
    put(key, line.m_dashes.size());
    for (double dash : line.m_dashes)
      put(key, dash);
  }
  return key;
}

// Whether the lines stored in a predefined hatch differ from those the
// engine makes when it rebuilds the pattern at the hatch's scale.
bool HatchMeasueDiffers(const OdDbHatch& hatch) {
  // Other pattern types have no predefined pattern to compare with, so GetStyle may go on to ask
  // the pattern manager for them.
  if (hatch.patternType() != OdDbHatch::kPreDefined)
    return false;
  try {
    const OdArray<OdHatchPatternLine> stored = hatch.getPattern();
    OdSmartPtr<OdDbObject> cloned = hatch.clone();
    LooseObjects loose;
    loose.Add(cloned.get());
    auto* copy = dynamic_cast<OdDbHatch*>(cloned.get());
    if (!copy)
      return false;
    const double scale = hatch.patternScale();
    // The scale passes through another value so that both calls are real changes: 2 goes to 1.8
    // and back to 2. The work is done on a clone because the hatch itself must keep its stored
    // lines.
    copy->setPatternScale(0.9 * scale);
    copy->setPatternScale(scale);
    const OdArray<OdHatchPatternLine> rebuilt = copy->getPattern();
    // A different number of lines is not taken as a difference of measure. With equal numbers, the
    // offset of the first line alone decides.
    if (stored.size() != rebuilt.size())
      return false;
    const auto a = firstOffset(stored), b = firstOffset(rebuilt);
    return std::fabs(a.first - b.first) > Math::region || std::fabs(a.second - b.second) > Math::region;
  } catch (const OdError&) {
    return false;
  }
}

}  // namespace

// Tries a real hatch or colouring first and falls back to a macro when ExtractContours fails. Each
// attempt has its own PrepareSetToModel and its own EndSetToModel, and the end runs even when the
// prepare refused, so a new early return between them would break the pairing.
tvapi::IAPIObjectPtr OdDbHatch_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* hatch = dynamic_cast<OdDbHatch*>(&ent);
  if (!hatch)
    return tvapi::IAPIObjectPtr();
  tvapi::IAPIObjectPtr result;
  // A solid fill ignores the user's macro treatment here; it can still become a macro below if its
  // loops cannot be converted.
  bool asMacro = !hatch->isSolidFill() && tuning && tuning->GetImportTypeObject(ot_hatchObj) == imp_asMacro;
  if (!asMacro) {
    // Starts as true so that a refused prepare, or an object that is neither hatch nor gradient,
    // returns an empty result instead of being exploded. A null from CreateFilling does not lead
    // to the macro either; failed contours alone do.
    bool extracted = true;
    const bool prepared = PrepareSetToModel(ent, hatch->normal());
    if (prepared)
      record(ent, transform, false);
    if (prepared && (hatch->isHatch() || hatch->isGradient())) {
      PArray<TaCurve> boundaries;
      extracted = ExtractContours(*hatch, boundaries);
      if (extracted)
        result = CreateFilling(*hatch, boundaries);
    }
    EndSetToModel(result, ent, true);
    if (extracted)
      return result;
  }
  if (PrepareSetToModel(ent, hatch->normal())) {
    // A hatch that does not explode is drawn by the base, whose own prepare
    // and end take and give back a text store of their own: this
    // conversion's is kept for its end.
    ACADIFC_StorePrimitive* store = storeEnt;
    result = ExplodeAndCreateMacro(ent, false, transform);
    storeEnt = store;
  }
  EndSetToModel(result, ent, true);
  return result;
}

// Converts the exploded pieces one by one through acadReading and gathers the results in a single
// macro. When the engine refuses to explode, throws or gives no pieces, the entity goes to the
// base class's SetToModel instead.
tvapi::IAPIObjectPtr OdDbHatch_Dumper::ExplodeAndCreateMacro(OdDbEntity& ent, bool necessarily, bool transform) {
  OdArray<OdSmartPtr<OdRxObject>> parts;
  LooseObjects loose;
  OdResult exploded = eInvalidInput;
  try {
    exploded = ent.explode(parts);
  } catch (const OdError&) {
    exploded = eInvalidInput;
  }
  // Collected before the first return, so that loose pieces are deleted on every way out, the
  // fallback to the base included. Pieces that the drawing holds must not be added, since they
  // would then be deleted under it.
  if (!PiecesBelongToTheDrawing(ent))
    for (const OdSmartPtr<OdRxObject>& part : parts)
      loose.Add(part.get());
  if (exploded != eOk || parts.empty())
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
  std::vector<tvapi::ITarvenAPIObjectPtr> made;
  for (const OdSmartPtr<OdRxObject>& part : parts) {
    auto* piece = dynamic_cast<OdDbEntity*>(part.get());
    if (!piece || !acadReading)
      continue;
    tvapi::IAPIObjectPtr converted = acadReading->ReadEntity(*piece, necessarily, transform, false);
    if (tvapi::ITarvenAPIObjectPtr object{converted})
      made.push_back(object);
  }
  if (!macro)
    return tvapi::IAPIObjectPtr();
  // With no converted piece the macro is still updated and returned, only empty.
  if (!made.empty())
    macro->AddObjects(made);
  macro->Update();
  return tvapi::IAPIObjectPtr(macro);
}

// Works in one of two ways. With pc_optimizeHatchBounds the curves of all loops go into one list
// and OuterContoursBuilder forms the contours from it; otherwise each loop becomes a contour of
// its own. A false answer sends SetToModel to the macro.
bool OdDbHatch_Dumper::ExtractContours(const OdDbHatch& hatch, PArray<TaCurve>& boundaries) {
  const bool solid = hatch.isSolidFill();
  const ParmsObjConversion param = tuning ? tuning->GetParmObjConversion(ot_hatchObj) : pc_noParm;
  PArray<GkContour> contours;
  const int loops = hatch.numLoops();
  if (param == pc_optimizeHatchBounds) {
    PArray<GkCurve> curves;
    bool failed = false;
    for (int i = 0; i < loops && !failed; ++i) {
      const int type = hatch.loopTypeAt(i);
      // Text boxes are left out of every hatch, but text islands only of solid fills: in a pattern
      // hatch the island stays as a boundary.
      if ((type & OdDbHatch::kTextbox) || ((type & OdDbHatch::kTextIsland) && solid))
        continue;
      const bool ok = (type & OdDbHatch::kPolyline) ? DumpPolylineTypeCurves(i, hatch, curves)
                                                    : DumpEdgesTypeCurves(i, hatch, curves);
      failed = !ok;
    }
    OuterContoursBuilder(curves, contours, kBoundsEps, true, kBoundsVersion, nullptr);
    if (failed)
      return false;
  } else {
    for (int i = 0; i < loops; ++i) {
      const int type = hatch.loopTypeAt(i);
      if ((type & OdDbHatch::kTextbox) || ((type & OdDbHatch::kTextIsland) && solid))
        continue;
      // The smart pointer frees the contour if a bad polyline loop returns early; once finished it
      // is released to the list, which then owns it.
      auto contour = std::make_unique<GkContour>();
      if (type & OdDbHatch::kPolyline) {
        if (!DumpPolylineType(i, hatch, *contour))
          return false;
      } else {
        // The answer is not asked for because DumpEdgesType returns true whatever it finds. A loop
        // without usable edges thus does not fail the hatch at this point, while a degenerate
        // polyline loop does.
        DumpEdgesType(i, hatch, *contour);
      }
      contours.Add(contour.release());
    }
  }
  boundaries.Clear();
  while (!contours.IsEmpty()) {
    // A contour for which no curve can be made is left out, and the hatch goes on with the rest;
    // it fails only when no boundary at all remains.
    GkContour* contour = contours.DetachAt(0);
    if (TaCurve* curve = SLWrapperLT::CreateTaCurve(contour, kSystemLine.value, false))
      boundaries.Add(curve);
  }
  return !boundaries.IsEmpty();
}

namespace {

// The flat image of a space curve through the wrapper, unless the curve is
// degenerate; the space curve is deleted.
void addFlat(const SLWrapperLT& libtool, std::unique_ptr<GkCurve3D> curve, PArray<GkCurve>& curves) {
  // Callers pass null when an arc could not be built, so one bad segment is dropped here without
  // ending its loop.
  if (!curve || curve->IsDegenerate(kDegenerate3D))
    return;
  if (GkCurve* flat = libtool.GetMapCurve3D(*curve, true))
    curves.Add(flat);
}

}  // namespace

// Turns each pair of neighbouring vertices into a line or an arc at the hatch's elevation and adds
// its flat image to the list, which may already hold curves of earlier loops.
bool OdDbHatch_Dumper::DumpPolylineTypeCurves(int loopIndex, const OdDbHatch& hatch, PArray<GkCurve>& curves) {
  QVGePoint2dArray vertices;
  QVGeDoubleArray bulges;
  try {
    hatch.getLoopAt(loopIndex, vertices, bulges);
  } catch (const OdError&) {
    return !curves.IsEmpty();
  }
  if (vertices.empty() || !libtool)
    return false;
  const double z = hatch.elevation();
  // Bulges count only when there is one for each vertex; with any other number the whole loop is
  // made of straight segments.
  const bool withBulges = bulges.size() == vertices.size();
  const std::size_t n = vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const QVGePoint2d& a = vertices[i];
    // The index wraps so that the last vertex joins the first: with four vertices, i = 3 gives (3
    // + 1) % 4 = 0. If the loop repeats its first vertex at the end, this closing segment has no
    // length and addFlat drops it.
    const QVGePoint2d& b = vertices[(i + 1) % n];
    const GkCartPoint3D start(a.x, a.y, z), end(b.x, b.y, z);
    const double bulge = withBulges ? bulges[i] : 0.0;
    std::unique_ptr<GkCurve3D> curve;
    if (std::fabs(bulge) < Math::LengthEps) {
      curve = std::make_unique<GkLineSegment3D>(start, end);
    } else {
      // The unit circle is just an object for Init to reshape. A bulge is the tangent of a quarter
      // of the included angle, so 2 * atan(-bulge) is half that angle with its sign turned: a
      // bulge of 1, a half circle, gives -PI / 2. If Init refuses, curve stays null and the
      // segment is skipped.
      auto arc = std::make_unique<GkArc3D>(GkPlacement3D(), 1, 1, Math::PI2);
      if (arc->Init(2 * std::atan(-bulge), start, end, GkVector3D(0, 0, 1)))
        curve = std::move(arc);
    }
    addFlat(*libtool, std::move(curve), curves);
  }
  // The answer concerns the whole list, not this loop: under pc_optimizeHatchBounds a loop that
  // adds nothing still passes when an earlier one has left curves.
  return !curves.IsEmpty();
}

// Rebuilds each edge as a space curve at the hatch's elevation according to its type, then
// flattens it like the polyline segments. Edges that are null, degenerate or of another kind add
// nothing and do not stop the loop.
bool OdDbHatch_Dumper::DumpEdgesTypeCurves(int loopIndex, const OdDbHatch& hatch, PArray<GkCurve>& curves) {
  OdArray<QVGeCurve2d*> edges;
  try {
    hatch.getLoopAt(loopIndex, edges);
  } catch (const OdError&) {
    // The edges read before the one refused still count.
  }
  if (!libtool)
    return !curves.IsEmpty();
  const double z = hatch.elevation();
  for (const QVGeCurve2d* edge : edges) {
    if (!edge)
      continue;
    std::unique_ptr<GkCurve3D> curve;
    switch (edge->type()) {
      case QVGe::kCircArc2d: {
        const auto& arc = static_cast<const QVGeCircArc2d&>(*edge);
        const QVGePoint2d c = arc.center();
        const GkCartPoint3D centre(c.x, c.y, z);
        const bool clockwise = arc.isClockWise();
        QVGePoint2d s, e;
        if (arc.hasStartPoint(s) && arc.hasEndPoint(e)) {
          const GkCartPoint3D start(s.x, s.y, z), end(e.x, e.y, z);
          // Start and end in line with the centre mean a half or full circle. For a full circle
          // both ends project to the same place, so the points cannot tell it from an arc of no
          // length; the angles used further down can.
          if (!colinear(centre - start, centre - end)) {
            // The loop lies in the hatch's own plane, whose normal there is
            // its Z axis whatever the hatch's normal in the drawing.
            curve.reset(Create3DArc(centre, start, end, GkVector3D(0, 0, 1), clockwise ? -1 : 1));
            break;
          }
        }
        // Half and full circles are cut from the full circle between their
        // angles. The facade measures a clockwise arc's angles clockwise;
        // the circle's parameter runs the other way.
        GkArc3D circle(GkPlacement3D(centre, GkVector3D(1, 0, 0), GkVector3D(0, 1, 0)), arc.radius(), arc.radius(),
                       Math::PI2);
        // A clockwise arc measured from 0 to PI / 2 runs on the circle from 0 to -PI / 2, so both
        // angles change sign and the sense passed below changes with them.
        const double t1 = clockwise ? -arc.startAngFromXAxis() : arc.startAngFromXAxis();
        const double t2 = clockwise ? -arc.endAngFromXAxis() : arc.endAngFromXAxis();
        curve = std::make_unique<GkArc3D>(circle, t1, t2, clockwise ? 0 : 1, GkDimAccuracy::threeDimAcc);
        break;
      }
      case QVGe::kEllipArc2d: {
        const auto& arc = static_cast<const QVGeEllipArc2d&>(*edge);
        const QVGePoint2d c = arc.center();
        const QVGeVector2d major = arc.majorAxis(), minor = arc.minorAxis();
        // The placement takes both axes from the arc, so the parameter grows from the major axis
        // towards the minor one. The start and end angles can therefore go in unchanged, with a
        // sense of 1.
        const GkPlacement3D placement(GkCartPoint3D(c.x, c.y, z), GkVector3D(major.x, major.y, 0),
                                      GkVector3D(minor.x, minor.y, 0));
        const GkArc3D ellipse(placement, arc.majorRadius(), arc.minorRadius(), Math::PI2);
        curve = std::make_unique<GkTrimmedCurve3D>(ellipse, arc.startAng(), arc.endAng(), 1, false,
                                                   GkDimAccuracy::threeDimAcc);
        break;
      }
      case QVGe::kLineSeg2d: {
        const auto& line = static_cast<const QVGeLineSeg2d&>(*edge);
        const QVGePoint2d a = line.startPoint(), b = line.endPoint();
        curve = std::make_unique<GkLineSegment3D>(GkCartPoint3D(a.x, a.y, z), GkCartPoint3D(b.x, b.y, z));
        break;
      }
      case QVGe::kNurbCurve2d: {
        const auto& spline = static_cast<const QVGeNurbCurve2d&>(*edge);
        int degree = 0;
        bool rational = false, periodic = false;
        QVGeKnotVector knotVector;
        QVGePoint2dArray controlPoints;
        QVGeDoubleArray weightValues;
        spline.getDefinitionData(degree, rational, periodic, knotVector, controlPoints, weightValues);
        SArray<double> knots;
        for (int i = 0; i < knotVector.length(); ++i)
          knots.Add(knotVector[i]);
        SArray<GkCartPoint3D> points;
        SArray<double> weights;
        // Every control point gets a weight, 1.0 where the spline is not rational or has none
        // stored, so weights and points stay the same length. The curve is built by order, not
        // degree: a cubic passes 3 + 1 = 4.
        for (unsigned j = 0; j < controlPoints.size(); ++j) {
          points.Add(GkCartPoint3D(controlPoints[j].x, controlPoints[j].y, z));
          weights.Add(rational && int(j) < spline.numWeights() ? spline.weightAt(int(j)) : 1.0);
        }
        curve.reset(OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(points, spline.isClosed(), degree + 1,
                                                                        &weights, &knots));
        break;
      }
      default:
        // No other kind bounds a hatch loop.
        break;
    }
    addFlat(*libtool, std::move(curve), curves);
  }
  return !curves.IsEmpty();
}

namespace {

// Empties the list into the contour in the order the curves were read. Closing is checked once at
// the end, when all curves are in.
void chain(const SLWrapperLT* libtool, PArray<GkCurve>& curves, GkContour& contour) {
  while (!curves.IsEmpty()) {
    std::unique_ptr<GkCurve> curve(curves.DetachAt(0));
    if (!libtool || SLWrapperLT::IsDegenerate(curve.get()))
      continue;
    // Ownership is given up before the call because an accepted curve belongs to the contour; a
    // refused one is still ours and must be deleted.
    GkCurve* raw = curve.release();
    if (!SLWrapperLT::AddCurveWithCheck(contour, raw))
      delete raw;
  }
  contour.CheckClosed(Math::LengthEps);
}

}  // namespace

// Judges the finished contour and ignores the answer about the curves, since curves may exist and
// still be refused when they are chained. One degenerate loop fails ExtractContours for the whole
// hatch.
bool OdDbHatch_Dumper::DumpPolylineType(int loopIndex, const OdDbHatch& hatch, GkContour& contour) {
  PArray<GkCurve> curves;
  DumpPolylineTypeCurves(loopIndex, hatch, curves);
  chain(libtool, curves, contour);
  return !contour.IsDegenerate(Math::LengthEps);
}

bool OdDbHatch_Dumper::DumpEdgesType(int loopIndex, const OdDbHatch& hatch, GkContour& contour) {
  PArray<GkCurve> curves;
  DumpEdgesTypeCurves(loopIndex, hatch, curves);
  chain(libtool, curves, contour);
  return true;
}

// Solid fills and gradients become a colouring, the rest a hatch with a user style. Boundaries the
// wrapper does not take return to the caller's list through withPlainList.
tvapi::IAPIObjectPtr OdDbHatch_Dumper::CreateFilling(const OdDbHatch& hatch, PArray<TaCurve>& boundaries) {
  if (!libtool)
    return tvapi::IAPIObjectPtr();
  if (hatch.isSolidFill()) {
    std::unique_ptr<MdHatch> colouring(withPlainList(
        boundaries, [&](std::vector<TaCurve*>& plain) { return libtool->tvColoring(int32_t(m_rgbColor), plain); }));
    if (!colouring)
      return tvapi::IAPIObjectPtr();
    if (hatch.isGradient()) {
      MdGradientColouringData data;
      GetColoringData(hatch, data);
      SetColoringData(*colouring, data);
    }
    // The smart pointer keeps the colouring until storing has succeeded, so a refusal deletes it;
    // releasing it earlier would leak it then.
    tvapi::ITarvenAPIObjectPtr stored = SLWrapperLT::StoreSimpleObject(colouring.get());
    if (!stored)
      return tvapi::IAPIObjectPtr();
    // Tarven's from now on.
    colouring.release();
    return tvapi::IAPIObjectPtr(stored);
  }
  HatchProp prop;
  prop.m_style = GetStyle(hatch);
  // The drawing's angle is in radians and the hatch property in degrees: PI / 2 becomes 90.
  prop.m_ang = hatch.patternAngle() * Math::RADDEG;
  double step = hatch.patternScale();
  // Changes step in place, from the drawing's scale to the scale the wrapper works in.
  libtool->ScaleWLT(step, true);
  prop.m_step = step;
  prop.m_width = 0;
  prop.m_color = m_rgbColor;
  prop.m_sheetAng = true;
  tvapi::IHatchPtr made =
      withPlainList(boundaries, [&](std::vector<TaCurve*>& plain) { return libtool->Hatch(prop, plain); });
  // Without a style of its pattern the hatch keeps the pattern's name, for
  // whoever has to leave it out to say which it was.
  if (made && prop.m_style == 0 && !hatch.patternName().isEmpty())
    LibFunc::SetHatchPatternName(tvapi::ITarvenAPIObjectPtr(made), hatch.patternName().c_str());
  return tvapi::IAPIObjectPtr(made);
}

// Searches the table from the top and returns the first match. A name not listed gives enUnknown,
// which GetColoringData turns into the solid kind.
OdDbHatch_Dumper::EnGradientStyle OdDbHatch_Dumper::GetGradientStyle(const OdString& name) {
  static const struct {
    const wchar_t* name;
    EnGradientStyle style;
  } names[] = {
      {L"LINEAR", enLinear},
      {L"SPHERICAL", enSpherical},
      {L"HEMISPHERICAL", enHemispherical},
      {L"CYLINDER", enCylindrical},
      {L"CURVED", enCurved},
      {L"INVSPHERICAL", enInvSpherical},
      {L"INVHEMISPHERICAL", enInvHemispherical},
      {L"INVCYLINDER", enInvCylindrical},
      {L"INVCURVED", enInvCurved},
  };
  const std::wstring text = name.c_str();
  for (const auto& entry : names)
    if (LibFunc::CompareWStrNCS(text, entry.name))
      return entry.style;
  return enUnknown;
}

void OdDbHatch_Dumper::SwapBegEndColors(MdGradientColouringData& data) {
  const uint32_t begin = data.GetBegColor();
  data.SetBegColor(data.GetEndColor());
  data.SetEndColor(begin);
}

// Fills the data from the hatch in steps that build on each other: the colours come first, in the
// order that suits the kinds without a swap, then the shifts, and the switch at the end corrects
// both for the named style.
void OdDbHatch_Dumper::GetColoringData(const OdDbHatch& hatch, MdGradientColouringData& data) const {
  data.m_angle = hatch.gradientAngle();
  data.m_flag = true;
  OdArray<QVCmColor> colors;
  QVGeDoubleArray values;
  hatch.getGradientColors(colors, values);
  // The second colour begins and the first ends. A style that calls SwapBegEndColors, such as
  // enLinear, therefore begins with colors[0]. With fewer than two colours the data keeps those it
  // was made with.
  if (colors.size() >= 2) {
    data.SetBegColor(packed(colors[1]));
    data.SetEndColor(packed(colors[0]));
  }
  const bool predefined = hatch.gradientType() == OdDbHatch::kPreDefinedGradient;
  const EnGradientStyle style = predefined ? GetGradientStyle(hatch.gradientName()) : enUnknown;
  // The hatch's shift serves as a yes or no; the distance comes from m_dShift. With an m_dShift of
  // 0.2 the shifts are -0.2 and 0.2, and -0.3 and 0.3 for the two spherical styles.
  const bool shifted = hatch.gradientShift() != 0;
  if (shifted) {
    double s = m_dShift;
    if (predefined && (style == enSpherical || style == enInvSpherical))
      s = 1.5 * m_dShift;
    data.m_shift1 = -s;
    data.m_shift2 = s;
  } else {
    data.m_shift1 = 0;
    data.m_shift2 = 0;
  }
  // A gradient that is not predefined keeps the kind the data was made with.
  if (!predefined)
    return;
  switch (style) {
    case enLinear:
      data.m_kind = egt_GradientLinear;
      SwapBegEndColors(data);
      break;
    case enSpherical:
      data.m_kind = egt_GradientCircle;
      break;
    case enHemispherical:
    case enInvHemispherical:
      data.m_kind = egt_GradientCircle;
      // Replaces the shifts set above: the second is -1 in either case, the first -1 for a shifted
      // gradient and otherwise still 0.
      data.m_shift2 = -1;
      if (shifted)
        data.m_shift1 = -1;
      if (style == enInvHemispherical)
        SwapBegEndColors(data);
      break;
    case enCylindrical:
      data.m_kind = egt_GradientCylinder;
      break;
    case enCurved:
      data.m_kind = egt_GradientLinear;
      // The curved styles are drawn as a linear gradient turned by a quarter: a hatch angle of 0
      // becomes PI / 2.
      data.m_angle += Math::PI / 2;
      break;
    case enInvSpherical:
      data.m_kind = egt_GradientCircle;
      SwapBegEndColors(data);
      break;
    case enInvCylindrical:
      data.m_kind = egt_GradientCylinder;
      SwapBegEndColors(data);
      break;
    case enInvCurved:
      data.m_kind = egt_GradientLinear;
      data.m_angle += Math::PI / 2;
      SwapBegEndColors(data);
      break;
    case enUnknown:
      data.m_kind = egt_GradientSolid;
      break;
  }
}

// Copies into the gradient the colouring already holds. Without one nothing changes and the
// colouring stays as tvColoring made it.
void OdDbHatch_Dumper::SetColoringData(MdHatch& hatchObject, const MdGradientColouringData& data) {
  MdGradientColouringData* target = nullptr;
  if (!hatchObject.GetFilling().GetGradient(target) || !target)
    return;
  target->m_kind = data.m_kind;
  target->m_flag = data.m_flag;
  target->m_angle = data.m_angle;
  target->m_shift1 = data.m_shift1;
  target->m_shift2 = data.m_shift2;
  std::vector<MdColourItem>& items = target->GetColourItems();
  // The gradient's own items must go first, or the new ones would be added behind them.
  items.clear();
  for (const MdColourItem& item : data.GetColourItems())
    items.push_back(item);
}

// Finds or makes the user hatch style for the pattern and returns its number. 0 means no style,
// and CreateFilling then notes the pattern's name on the hatch.
int32_t OdDbHatch_Dumper::GetStyle(const OdDbHatch& hatch) {
  // Metric holds for a hatch that belongs to no database.
  OdDb::MeasurementValue measurement = OdDb::kMetric;
  if (OdSmartPtr<OdDbDatabase> database = hatch.database())
    measurement = database->getMEASUREMENT();
  const bool differs = HatchMeasueDiffers(hatch);
  OdArray<OdHatchPatternLine> lines;
  // When the stored lines differ from the rebuilt ones, the manager is not asked, since its
  // pattern would not be what the hatch shows. The hatch's own lines also serve when the manager
  // has no such pattern.
  if (differs || !GetHatchPattern(hatch.patternType(), hatch.patternName(), measurement, lines))
    lines = hatch.getPattern();
  if (lines.empty())
    return 0;
  std::wstring name = hatch.patternName().c_str();
  if (hatch.patternType() == OdDbHatch::kUserDefined && hatch.patternDouble())
    name += L"_DOUBLE";
  // The suffix keeps the two forms of a pattern apart by name. In a metric drawing ANSI31 becomes
  // ANSI31_ISO, or ANSI31_ANSI when its stored lines differ; in an English one it is the other way
  // round.
  if (measurement == OdDb::kEnglish)
    name += differs ? L"_ISO" : L"_ANSI";
  else if (measurement == OdDb::kMetric)
    name += differs ? L"_ANSI" : L"_ISO";
  // Hatches of one pattern share the style made for the first that had it:
  // one style each would soon be more than a document holds.
  MadeHatchStyles* made = ifcGetData ? ifcGetData->GetMadeHatchStyles() : nullptr;
  std::string key;
  if (made) {
    const tvapi::IAPIObjectPtr document(LibFunc::Doc2DDispatcher::GetDocDisp().GetCurDoc());
    key = styleKey(GetTransferService()->GetReference(document), name, *ifcGetData, lines);
    const auto found = made->find(key);
    if (found != made->end()) {
      // A remembered number alone is not enough, because the style may have been removed or edited
      // since. It is reused only while its name and lines still equal those recorded; otherwise a
      // new style is made and replaces the entry.
      const tvapi::IHatchStylePtr kept = LibFunc::GetUserHatchStyle(found->second.number);
      if (kept && kept->GetName() == name && kept->GetLines() == found->second.lines)
        return found->second.number;
    }
  }
  tvapi::IHatchStylePtr style = LibFunc::AddUserHatchStyle();
  if (!style) {
    Log::Get(impmsg::kChannel)
        ->warn(impmsg::kNoHatchStyle, rdxfutil::EntityClassName(&hatch).c_str(), rdxfutil::EntityHandle(&hatch));
    return 0;
  }
  style->SetName(name);
  // Angle 0 and step 1 are neutral: the hatch's own angle and scale go into m_ang and m_step in
  // CreateFilling, so hatches that differ in these can share a style when their lines are the
  // same.
  style->SetAngle(0.0);
  style->SetStep(1.0);
  style->SetWidth(0.0);
  style->SetSheetAngle(true);
  style->SetScalable(true);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    wchar_t suffix[16];
    std::swprintf(suffix, 16, L" %d", int(i));
    ConvertHatchLineParam(style, lines[i], name + suffix);
  }
  style->Update();
  const int32_t number = style->GetNumber();
  // The lines are read back from the style, not taken from the pattern, because the check above
  // compares them with what GetLines returns later.
  if (made)
    (*made)[key] = MadeHatchStyle{number, style->GetLines()};
  return number;
}

bool OdDbHatch_Dumper::GetHatchPattern(OdDbHatch::HatchPatternType type, const OdString& name,
                                       OdDb::MeasurementValue measurement, OdArray<OdHatchPatternLine>& lines) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings)
    return false;
  OdHatchPatternManager* manager = settings->GetImpServiceWraper().GetHatchPatternManager();
  if (!manager)
    return false;
  try {
    // The manager reports success as 0. A refusal, an exception or a missing manager all give
    // false, and GetStyle then takes the hatch's own lines.
    return manager->retrievePattern(type, name, measurement, lines) == 0;
  } catch (const OdError&) {
    return false;
  }
}

// Makes a curve style from the line's dashes and adds a line drawn with it to the hatch style. If
// the curve style cannot be set up, this one line is left out and the others still come.
void OdDbHatch_Dumper::ConvertHatchLineParam(const tvapi::IHatchStylePtr& hatchStyle,
                                             const OdHatchPatternLine& patternLine, const std::wstring& lineName) {
  if (!hatchStyle || !libtool)
    return;
  CurveStyleProp record;
  if (!lineName.empty())
    record.m_name = lineName.substr(0, kCurveStyleNameLength);
  if (ifcGetData) {
    record.m_color = ifcGetData->GetThinSysLineColor();
    record.m_paperWidth = ifcGetData->GetThinSysLinePaperWith();
    record.m_screenWidth = ifcGetData->GetThinSysLineScreenWith();
  }
  record.m_curveType = patternLine.m_dashes.empty() ? tvCSTSoldLine : tvCSTBrokenLine;
  record.m_even = false;
  double drawn = 0, gap = 0, leadShift = 0;
  bool first = true, leadIsGap = false;
  for (double dash : patternLine.m_dashes) {
    // A dash of no length is a dot. It gets the smallest drawable length, positive, so it counts
    // as drawn and not as a gap.
    if (std::fabs(dash) < Math::LengthEps)
      dash = Math::minLength;
    if (first)
      leadIsGap = dash < 0;
    first = false;
    if (dash > 0)
      drawn += dash;
    else
      gap += -dash;
    // Neighbouring dashes of one sign are summed until both sorts are present, then stored as a
    // pair. The dashes 1, 2, -1 give the single pair {3, 1}.
    if (drawn > 0 && gap > 0) {
      // A stored pair begins with its drawn part, so a pattern that begins with a gap needs its
      // start moved. The dashes -1, 2 give the pair {2, 1} and a shift of 1; at angle 0 the base
      // point (0, 0) then becomes (1, 0), where the drawn part belongs.
      if (leadIsGap && record.m_pattern.empty())
        leadShift = gap;
      record.m_pattern.push_back({drawn, gap});
      drawn = gap = 0;
    }
  }
  double x = patternLine.m_basePoint.x, y = patternLine.m_basePoint.y;
  if (leadShift > Math::LengthEps) {
    x += leadShift * std::cos(patternLine.m_dLineAngle);
    y += leadShift * std::sin(patternLine.m_dLineAngle);
  }
  tvapi::ICurveStylePtr curveStyle = hatchStyle->AddCurveStyle();
  const int32_t number = libtool->SetCurveStyleParam(curveStyle, record, true);
  // The curve style was added to the hatch style before its parameters were tried, so a refused
  // one has to be handed over for deletion.
  if (number == -1) {
    if (curveStyle)
      LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(curveStyle));
    return;
  }
  double dx = patternLine.m_patternOffset.x, dy = patternLine.m_patternOffset.y;
  // Parallel lines repeated by an offset are the same set when the offset is reversed, so both
  // parts change sign to make dy positive: (1, -2) becomes (-1, 2). Changing dy alone would slant
  // the dashes the other way.
  if (dy < 0) {
    dx = -dx;
    dy = -dy;
  }
  hatchStyle->AddLine(number, x, y, patternLine.m_dLineAngle * Math::RADDEG, dx, dy);
}
