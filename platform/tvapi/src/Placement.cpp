// Copies placed on the sheet: what a copy's placement does to the values of
// each kind of record, as Tarven moves, turns and scales the objects it
// copies.
#include "Model.h"

#include <gmk/GkCurve.h>
#include <gmk/GkMatrix.h>
#include <gmk/GkRect.h>
#include <gmk/Math.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tvhost::model {
namespace {

// The transform's linear part as a rotation and a uniform scale. A copy's
// placement is one (turned and scaled about its target), seen through the
// local system in force, which neither mirrors it nor, but for a system
// scaled unevenly, skews it; values that only a similarity maps exactly
// (radii, heights) take the scale of the area.
struct Parts {
  const GkMatrix& m;
  double scale = 1;

  explicit Parts(const GkMatrix& matrix) : m(matrix) {
    GkVector x(1, 0), y(0, 1);
    m.Transform(x);
    m.Transform(y);
    scale = std::sqrt(std::fabs(x.x * y.y - x.y * y.x));
  }
  GkCartPoint point(double x, double y) const {
    GkCartPoint p(x, y);
    m.Transform(p);
    return p;
  }
  // The direction `degrees` takes, in degrees.
  double direction(double degrees) const {
    GkVector v(std::cos(degrees * Math::DEGRAD), std::sin(degrees * Math::DEGRAD));
    m.Transform(v);
    return std::atan2(v.y, v.x) / Math::DEGRAD;
  }
};

bool has(const Record& r, std::string_view property) { return r.type().find(property) >= 0; }
bool isSet(const Record& r, std::string_view property) { return has(r, property) && r.get(property) != nullptr; }

void movePoint(Record& r, const Parts& t, const char* x, const char* y) {
  if (!has(r, x) || !has(r, y))
    return;
  const GkCartPoint p = t.point(r.real(x), r.real(y));
  r.setReal(x, p.x);
  r.setReal(y, p.y);
}

// A point that only counts once it was given.
void moveGivenPoint(Record& r, const Parts& t, const char* x, const char* y) {
  if (isSet(r, x) || isSet(r, y))
    movePoint(r, t, x, y);
}

// x, y pairs one after the other.
void movePoints(Record& r, const Parts& t, const char* property) {
  if (!isSet(r, property))
    return;
  std::vector<double> values = r.reals(property);
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    const GkCartPoint p = t.point(values[i], values[i + 1]);
    values[i] = p.x;
    values[i + 1] = p.y;
  }
  r.setReals(property, std::move(values));
}

void scaleLength(Record& r, const Parts& t, const char* property) {
  if (isSet(r, property))
    r.setReal(property, r.real(property) * t.scale);
}

// A text's height, Tarven's 3.5 until given.
void scaleHeight(Record& r, const Parts& t) {
  if (has(r, "height") && t.scale != 1)
    r.setReal("height", r.real("height", 3.5) * t.scale);
}

void scaleLengths(Record& r, const Parts& t, const char* property) {
  if (!isSet(r, property))
    return;
  std::vector<double> values = r.reals(property);
  for (double& v : values)
    v *= t.scale;
  r.setReals(property, std::move(values));
}

// A direction in degrees, 0 until given.
void turnDirection(Record& r, const Parts& t, const char* property) {
  if (has(r, property))
    r.setReal(property, t.direction(r.real(property)));
}

void turnRadians(Record& r, const Parts& t, const char* property) {
  if (isSet(r, property))
    r.setReal(property, t.direction(r.real(property) / Math::DEGRAD) * Math::DEGRAD);
}

// Space-separated kernel curves.
std::wstring movedCurves(const std::wstring& all, const GkMatrix& m, GkRect* extent) {
  std::vector<std::unique_ptr<GkCurve>> curves = curvesOf(all);
  for (const auto& curve : curves) {
    curve->Transform(m);
    if (extent) {
      GkRect box;
      curve->GetGabarit(box);
      extent->Include(box);
    }
  }
  return curvesText(curves);
}

void moveArc(Record& r, const Parts& t) {
  movePoint(r, t, "xc", "yc");
  scaleLength(r, t, "radius");
  turnDirection(r, t, "angle1");
  turnDirection(r, t, "angle2");
  movePoints(r, t, "points");
}

void moveEllipse(Record& r, const Parts& t) {
  movePoint(r, t, "xc", "yc");
  scaleLength(r, t, "a");
  scaleLength(r, t, "b");
  turnDirection(r, t, "angle");
}

void moveText(Record& r, const Parts& t) {
  movePoint(r, t, "x", "y");
  turnDirection(r, t, "angle");
  scaleHeight(r, t);
  for (const char* length : {"width", "frameHeight", "lineStep"})
    scaleLength(r, t, length);
  scaleLengths(r, t, "indents");
}

void moveDimension(Record& r, const Parts& t) {
  for (const auto& [x, y] : {std::pair{"x1", "y1"}, std::pair{"x2", "y2"}, std::pair{"x3", "y3"}})
    movePoint(r, t, x, y);
  moveGivenPoint(r, t, "shelfX", "shelfY");
  movePoint(r, t, "xc", "yc");
  scaleLength(r, t, "radius");
  scaleLength(r, t, "shelfLength");
  for (const char* angle : {"angle", "angle1", "angle2", "shelfAngle"})
    turnDirection(r, t, angle);
  if (isSet(r, "dx") || isSet(r, "dy")) {
    GkVector d(r.real("dx"), r.real("dy"));
    t.m.Transform(d);
    r.setReal("dx", d.x);
    r.setReal("dy", d.y);
  }
  movePoints(r, t, "coreTextOrigin");
  movePoints(r, t, "coreDimLine");
  movePoints(r, t, "coreShelfPoints");
  turnRadians(r, t, "coreTextAngle");
}

}  // namespace

void placeRecord(Record& r, const GkMatrix& m) {
  if (m.IsIdentity())
    return;
  const Parts t(m);
  const std::string_view type = r.type().name();
  if (type == "Point") {
    movePoint(r, t, "x", "y");
  } else if (type == "LineSegment" || type == "AxisLine") {
    movePoint(r, t, "x1", "y1");
    movePoint(r, t, "x2", "y2");
  } else if (type == "Arc") {
    moveArc(r, t);
  } else if (type == "Circle") {
    movePoint(r, t, "xc", "yc");
    scaleLength(r, t, "radius");
  } else if (type == "Line") {
    movePoint(r, t, "x", "y");
    turnDirection(r, t, "angle");
  } else if (type == "Ellipse" || type == "EllipseArc") {
    moveEllipse(r, t);
  } else if (type == "NurbsCurve") {
    movePoints(r, t, "points");
    movePoints(r, t, "fit");
  } else if (type == "Curve") {
    if (isSet(r, "curve"))
      r.setText("curve", movedCurves(r.text("curve"), m, nullptr));
  } else if (type == "Colouring") {
    GkRect extent;
    if (isSet(r, "boundaryCurves")) {
      r.setText("boundaryCurves", movedCurves(r.text("boundaryCurves"), m, &extent));
      if (!extent.IsEmpty())
        r.setReals("extent", {extent.left, extent.bottom, extent.right, extent.top});
    }
    if (isSet(r, "area"))
      r.setReal("area", r.real("area") * t.scale * t.scale);
    turnDirection(r, t, "gradientAngle");
  } else if (type == "Hatch") {
    if (isSet(r, "boundaryCurves"))
      r.setText("boundaryCurves", movedCurves(r.text("boundaryCurves"), m, nullptr));
    turnDirection(r, t, "angle");
  } else if (type == "DrawingText") {
    moveText(r, t);
  } else if (type == "TextItem") {
    scaleHeight(r, t);
  } else if (type == "Raster" || type == "Insertion") {
    movePoint(r, t, "x", "y");
    turnDirection(r, t, "angle");
    scaleLength(r, t, "scale");
  } else if (type == "LineDimension" || type == "AngleDimension" || type == "DiametralDimension" ||
             type == "RadialDimension") {
    moveDimension(r, t);
  } else if (type == "Tolerance") {
    movePoint(r, t, "x", "y");
    movePoints(r, t, "branch");
  } else if (type == "Leader") {
    movePoint(r, t, "x", "y");
  } else if (type == "LeaderBranch") {
    movePoints(r, t, "points");
  } else if (type == "Table") {
    movePoint(r, t, "x", "y");
    turnDirection(r, t, "angle");
    scaleLength(r, t, "rowHeight");
    scaleLength(r, t, "columnWidth");
  } else if (type == "TableCell") {
    scaleLength(r, t, "width");
    scaleLength(r, t, "height");
  } else if (type == "Multiline") {
    movePoints(r, t, "points");
    scaleLengths(r, t, "radii");
  }
  // Macros, their members, text lines, attributes and the like hold no
  // place of their own: their objects are moved.
}

}  // namespace tvhost::model
