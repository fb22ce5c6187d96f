/*
 * Turns points, vectors, matrices, colours, bytes and curves into the text that records are made
 * of. A curve's text is a head common to all kinds, then a part chosen by testing its dynamic
 * type, where the first match wins. Contours, trimmed curves and plane curves call back into
 * curve() for the curves inside them, so these stand complete within braces, to whatever depth
 * they nest. A kind that matches no test is written as sampled points.
 */
#include "Format.h"

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/GkProjection.h>
#include <gmk/GkTrimmedCurve.h>
#include <tvhost/Host.h>

#include <cstdio>

namespace tarven3d {

using tvhost::Real;

std::string point(const GkCartPoint& p) { return "(" + Real(p.x) + "," + Real(p.y) + ")"; }

std::string point(const GkCartPoint3D& p) { return "(" + Real(p.x) + "," + Real(p.y) + "," + Real(p.z) + ")"; }

// Vectors share the form of points, so only the key in front tells a reader which one it is.
std::string vector(const GkVector& v) { return point(GkCartPoint(v.x, v.y)); }

std::string vector(const GkVector3D& v) { return point(GkCartPoint3D(v.x, v.y, v.z)); }

std::string matrix(const GkMatrix3D& m) {
  std::string out = "[";
  // The comma is left out only before the first value, where r and c are both 0. Get(1, 0) comes
  // out fifth.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out += (r || c ? "," : "") + Real(m.Get(r, c));
  return out + "]";
}

std::string color(uint32_t word) {
  // The text takes 11 bytes with its terminator: "0x" and eight digits. A word of 255, full red,
  // gives 0x000000FF.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", unsigned(word));
  return buffer;
}

namespace {

// An empty array gives an empty string, so its key then stands with nothing after the equals sign.
std::string reals(const SArray<double>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.Count(); ++i)
    out += (i ? "," : "") + Real(values[i]);
  return out;
}

template <class Point>
std::string pointList(const SArray<Point>& points) {
  // The count comes first, so a reader knows where the list stops: two points give "2 (..) (..)".
  std::string out = std::to_string(points.Count());
  for (const Point& p : points)
    out += " " + point(p);
  return out;
}

// What every record of a curve starts with.
template <class Curve>
std::string head(const Curve& c) {
  double length = 0;
  // When the kernel cannot measure the curve the record says "none", so that the initial 0 is not
  // taken for a real length.
  const bool measured = c.GetLength(length);
  return "kind=" + std::to_string(c.Type()) + " from=" + point(c.StartPoint()) + " to=" + point(c.EndPoint()) +
         " length=" + (measured ? Real(length) : std::string("none")) + " closed=" + (c.IsClosed() ? "1" : "0");
}

// The sense of a trimmed curve: whether it runs along its basis or against it.
template <class Trimmed>
int trimmedSense(const Trimmed& c) {
  // Compares the tangent at the trimmed curve's start with the basis tangent at the matching
  // parameter. Tangents (1,0,0) and (-2,0,0) have the product -2, which gives -1; a product of
  // zero counts as 1.
  return c.FirstDer(c.GetTMin()).Dot(c.GetBasis()->FirstDer(c.BasisParameter(c.GetTMin()))) < 0 ? -1 : 1;
}

// A kind the record knows no exact form of: its points by the kernel's steps.
template <class Curve>
std::string stepped(const Curve& c) {
  // The element type follows StartPoint, so one template serves plane and space curves. The points
  // are samples, so this text only approximates the curve.
  SArray<decltype(c.StartPoint())> points;
  c.GetPoints(points, Math::visualSag);
  return " range=" + Real(c.GetTMin()) + "," + Real(c.GetTMax()) + " steps=" + pointList(points);
}

// Shared by both dimensions to keep their keys and order alike. The controls arrive as text
// because their point types differ.
std::string nurbsText(int degree, bool periodic, const SArray<double>& knots, const std::string& controls,
                      const SArray<double>& weights) {
  return " degree=" + std::to_string(degree) + " periodic=" + (periodic ? "1" : "0") + " knots=" + reals(knots) +
         " controls=" + controls + " weights=" + reals(weights);
}

// What fixes the curve beyond its ends: a reader can build it again from the record.
std::string shape(const GkCurve& c) {
  // The ends in the head already fix a segment.
  if (dynamic_cast<const GkLineSegment*>(&c))
    return "";
  if (const auto* line = dynamic_cast<const GkLine*>(&c))
    return " origin=" + point(line->GetOrigin()) + " direction=" + vector(line->GetDirection().Vector());
  if (const auto* arc = dynamic_cast<const GkArc*>(&c))
    return " centre=" + point(arc->GetCenter()) + " axis=" + vector(arc->GetPlacement().GetAxisX()) +
           " radii=" + Real(arc->GetRadius1()) + "," + Real(arc->GetRadius2()) + " params=" + Real(arc->GetTMin()) +
           "," + Real(arc->GetTMax()) + " sense=" + std::to_string(arc->GetSense());
  if (const auto* nurbs = dynamic_cast<const GkNurbs*>(&c)) {
    SArray<double> knots;
    nurbs->GetKnots(knots);
    return nurbsText(nurbs->GetDegree(), nurbs->IsPeriodic(), knots, pointList(nurbs->GetPoints()),
                     nurbs->GetWeightVector().Weights());
  }
  // Splines are caught by the test above, which keeps their degree, knots and weights. A Bezier
  // curve need not pass through its controls, so they get a key of their own.
  if (const auto* poly = dynamic_cast<const GkPolyCurve*>(&c))
    return (dynamic_cast<const GkBezier*>(&c) ? " controls=" : " points=") + pointList(poly->GetPoints());
  if (const auto* at = dynamic_cast<const GkPointCurve*>(&c))
    return " at=" + point(at->GetPoint());
  if (const auto* contour = dynamic_cast<const GkContour*>(&c)) {
    std::string out = " segments=" + std::to_string(contour->GetSegmentsCount());
    for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i)
      out += " {" + curve(*contour->GetSegment(i)) + "}";
    return out;
  }
  // The params are those of the basis curve, which a reader needs to cut the same piece out of it
  // again.
  if (const auto* trimmed = dynamic_cast<const GkTrimmedCurve*>(&c))
    return " basis={" + curve(*trimmed->GetBasis()) + "} params=" + Real(trimmed->BasisParameter(0)) + "," +
           Real(trimmed->BasisParameter(trimmed->GetTMax())) + " sense=" + std::to_string(trimmed->GetSense());
  return stepped(c);
}

std::string shape(const GkCurve3D& c) {
  if (dynamic_cast<const GkLineSegment3D*>(&c))
    return "";
  if (const auto* line = dynamic_cast<const GkLine3D*>(&c))
    return " origin=" + point(line->GetOrigin()) + " direction=" + vector(line->GetDirection().Vector());
  if (const auto* arc = dynamic_cast<const GkArc3D*>(&c)) {
    // With x (1,0,0), y (0,1,0) and z (0,0,1) the product is 1 and the sense 1; with z turned to
    // (0,0,-1) it is -1.
    const GkPlacement3D& place = arc->GetPlacement();
    // The parameter runs from x to y; about the normal that is the arc's sense.
    const int sense = place.GetAxisX().Cross(place.GetAxisY()).Dot(place.GetAxisZ()) < 0 ? -1 : 1;
    return " centre=" + point(arc->GetCenter()) + " normal=" + vector(place.GetAxisZ()) +
           " axis=" + vector(place.GetAxisX()) + " radii=" + Real(arc->GetRadius1()) + "," +
           Real(arc->GetRadius2()) + " params=" + Real(arc->GetTMin()) + "," + Real(arc->GetTMax()) +
           " sense=" + std::to_string(sense);
  }
  if (const auto* polyline = dynamic_cast<const GkPolyline3D*>(&c))
    return " points=" + pointList(polyline->GetPoints());
  if (const auto* nurbs = dynamic_cast<const GkNurbs3D*>(&c)) {
    SArray<double> knots, weights;
    SArray<GkCartPoint3D> controls;
    nurbs->GetKnots(knots);
    nurbs->GetControlPoints(controls);
    nurbs->GetWeights(weights);
    // The order is one more than the degree: order 4 is written as degree=3, so the key means the
    // same as for a plane spline.
    return nurbsText(nurbs->GetOrder() - 1, nurbs->IsPeriodic(), knots, pointList(controls), weights);
  }
  // The two derivatives stand back to back, start first, parted only by their brackets.
  if (dynamic_cast<const GkHermit3D*>(&c))
    // The ends, their parameters and the derivatives there fix the cubic.
    return " params=" + Real(c.GetTMin()) + "," + Real(c.GetTMax()) + " derivatives=" +
           vector(c.FirstDer(c.GetTMin())) + vector(c.FirstDer(c.GetTMax()));
  if (const auto* contour = dynamic_cast<const GkContour3D*>(&c)) {
    std::string out = " segments=" + std::to_string(contour->GetSegmentsCount());
    for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i)
      out += " {" + curve(*contour->GetSegment(i)) + "}";
    return out;
  }
  // The sense is worked out from the tangents here, while the plane form above asks the curve for
  // it.
  if (const auto* trimmed = dynamic_cast<const GkTrimmedCurve3D*>(&c))
    return " basis={" + curve(*trimmed->GetBasis()) + "} params=" + Real(trimmed->BasisParameter(0)) + "," +
           Real(trimmed->BasisParameter(trimmed->GetTMax())) + " sense=" + std::to_string(trimmedSense(*trimmed));
  // The inner curve is two-dimensional and goes to the other overload: its coordinates count along
  // the x and y written before it, from the origin.
  if (const auto* plane = dynamic_cast<const GkPlaneCurve*>(&c)) {
    const GkPlacement3D& place = plane->GetPlacement();
    return " origin=" + point(place.GetOrigin()) + " x=" + vector(place.GetAxisX()) + " y=" +
           vector(place.GetAxisY()) + " curve={" + curve(plane->GetPlaneCurve()) + "}";
  }
  return stepped(c);
}

}  // namespace

std::string curve(const GkCurve& c) { return head(c) + shape(c); }

std::string curve(const GkCurve3D& c) { return head(c) + shape(c); }

std::string hex(const unsigned char* bytes, std::size_t size) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    // High half first: byte 0x4F gives "4F". Block handles get their text here as well and are
    // compared as strings, so the digits must keep one case.
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

}  // namespace tarven3d
