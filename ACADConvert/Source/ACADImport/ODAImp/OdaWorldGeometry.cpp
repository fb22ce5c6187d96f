// The world-geometry forms only the SDK declares, and the engine's polyline
// and elliptical-arc primitives passed on to them.
#include "ACADRead/GiWorldDrawDumper.h"
#include "ACADRead/Wraplt.h"
#include "ImpParam.h"

#include <QV/Ge/GeContext.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdGeTypes.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkPlacement.h>
#include <gmk/Math.h>

namespace {

// Without settings the answer is false, so the ellipArc forms then draw nothing.
bool drawing2D() {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  return settings && !settings->GetReadingTo3D();
}

// The placement of an ellipse with x along `x` and z along `z`; y follows
// the minor axis, so a minor axis turned the other way keeps its side.
GkPlacement3D ellipsePlacement(const GkCartPoint3D& origin, const GkVector3D& z, const GkVector3D& x,
                               const GkVector3D& minor) {
  // The last argument is true when z cross x points away from the minor axis. With z (0,0,1) and x
  // (1,0,0) the product is (0,1,0); a minor axis of (0,-1,0) gives -1, and the placement is
  // mirrored.
  return GkPlacement3D(origin, z, x, z.Cross(x).Dot(minor) < 0);
}

}  // namespace

bool OdGiWorldGeometryDumper::pline(const QVDbPolyline& polyline, unsigned fromIndex, unsigned numSegs) {
  // The wrapper is a temporary that lasts until the call returns, so nothing below may keep a
  // reference to it.
  pline(OdGiPolyline(polyline), fromIndex, numSegs);
  return true;
}

void OdGiWorldGeometryDumper::pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs) {
  // Both pline forms end here. The source entity is fetched through the callback, only if
  // DrawPline asks for it; the callback refers to `polyline` and is valid only during this call.
  DrawPline(
      polyline.engine(),
      [&polyline]() -> OdDbEntity* {
        OdRxObjectPtr entity = polyline.getDbPolyline();
        return dynamic_cast<OdDbEntity*>(entity.get());
      },
      fromIndex, numSegs);
}

// Draws in a 2D read only. The arc is built as a full ellipse in the kernel and then trimmed to
// the stretch between its end points.
void OdGiWorldGeometryDumper::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType) {
  if (!drawing2D() || !libtool)
    return;
  const GkCartPoint3D origin = libtool->ConvertPoint3D(arc.center(), false);
  GkVector3D x = libtool->ConvertVector3D(arc.majorAxis(), false);
  // A major axis without length has no direction to normalize, so the arc is dropped; the check on
  // z and y below does the same for the other two.
  if (x.Length() <= Math::LengthEps)
    return;
  x.Normalize();
  GkVector3D z = libtool->ConvertVector3D(arc.normal(), false);
  GkVector3D y = libtool->ConvertVector3D(arc.minorAxis(), false);
  if (!z.Normalize() || !y.Normalize())
    return;
  // The axes give only directions here, as they are normalized; the size comes from the arc's own
  // radii.
  const GkArc3D ellipse(ellipsePlacement(origin, z, x, y), arc.majorRadius(), arc.minorRadius(), Math::PI2);
  // The end points' parameters on the kernel's ellipse, which runs as the
  // arc's own does (same axes, same radii).
  const double t0 = ellipse.PointProjection(libtool->ConvertPoint3D(arc.startPoint(), false));
  const double t1 = ellipse.PointProjection(libtool->ConvertPoint3D(arc.endPoint(), false));
  const GkTrimmedCurve3D curve(ellipse, t0, t1, 1, true, GkDimAccuracy::threeDimAcc);
  Emit2DCurve(curve, subEntDump.m_transform);
}

void OdGiWorldGeometryDumper::ellipArc(const OdGePoint3d& center, const OdGeVector3d& majorRadius,
                                       const OdGeVector3d& minorRadius, const OdGePoint3d& startPoint,
                                       const OdGePoint3d& endPoint, OdGiArcType) {
  if (!drawing2D() || !libtool)
    return;
  GkVector3D x = libtool->ConvertVector3D(majorRadius, false);
  if (x.Length() <= Math::LengthEps)
    return;
  x.Normalize();
  GkVector3D y = libtool->ConvertVector3D(minorRadius, false);
  if (!y.Normalize())
    return;
  // This form gets no normal, so z is fixed at (0,0,1) and the minor axis alone decides whether
  // the ellipse is mirrored. The radii are the lengths of the two vectors as given, before
  // normalizing.
  const GkArc3D ellipse(ellipsePlacement(libtool->ConvertPoint3D(center, false), GkVector3D(0, 0, 1), x, y),
                        majorRadius.length(), minorRadius.length(), Math::PI2);
  // Trimmed by the end points themselves; no parameters are worked out first as in the other form.
  const GkTrimmedCurve3D curve(ellipse, libtool->ConvertPoint3D(startPoint, false),
                               libtool->ConvertPoint3D(endPoint, false));
  Emit2DCurve(curve, subEntDump.m_transform);
}

// Turns center, normal, lengths and angles into an arc and hands it to the first ellipArc form, so
// the 2D rule holds here too. The result is true whether or not anything was drawn.
bool OdGiWorldGeometryDumper::ellipticalArc(const QVGePoint3d& center, const QVGeVector3d& normal,
                                            double majorAxisLength, double minorAxisLength, double startDegreeInRads,
                                            double endDegreeInRads, double tiltDegreeInRads, QVGiArcType arcType) {
  const QVGeVector3d unitNormal = normal.normal();
  QVGeVector3d major;
  defaultOrthoVector(unitNormal, major);
  if (major.isZeroLength())
    return true;
  // The tilt turns the major axis within the ellipse's plane, and the minor axis must be taken
  // after it to stay square to it. With normal (0,0,1), a major axis of (1,0,0) and a tilt of half
  // pi, major becomes (0,1,0) and minor (-1,0,0).
  major.rotateBy(tiltDegreeInRads, unitNormal);
  const QVGeVector3d minor = unitNormal.crossProduct(major);
  OdGeEllipArc3d arc;
  arc.set(center, major, minor, majorAxisLength, minorAxisLength, startDegreeInRads, endDegreeInRads);
  ellipArc(arc, nullptr, arcType);
  return true;
}
