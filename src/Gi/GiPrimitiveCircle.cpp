/*
 * Keeps circles and circular arcs as geometry objects and dumps center, radius and normal through
 * one shared helper. A circle's geometry may be absent, so its dump has to test for it, while an
 * arc is held by value and exists from construction on. Both dumps open their element through
 * beginElement and stop if that gives null.
 */
#include <QV/Gi/GiPrimitiveCircle.h>

#include "GiDumpHelpers.h"

#include <cmath>

using QVGiDump::kNoCode;

namespace {

// Radii this close to zero make no circle.
constexpr double kZeroRadius = 2.220446049250313e-16;

// Just the length is kept, so the direction and sign of the extrusion are lost: (0, 0, -5) gives
// 5.0. A null extrusion gives 0.0.
double lengthOf(const QVGeVector3d* extrusion) { return extrusion ? extrusion->length() : 0.0; }

void writeArc(IQVXmlDBFiler& filer, const QVGeCircArc3d& arc) {
  QVGePoint3d center = arc.center();
  double radius = arc.radius();
  QVGeVector3d normal = arc.normal();
  filer.WritePoint3d(center.x, center.y, center.z, L"Center", kNoCode, false);
  filer.WriteDouble(radius, L"Radius", kNoCode, false);
  filer.WriteVector3d(normal.x, normal.y, normal.z, L"Normal", kNoCode, false);
}

}  // namespace

QVGiPrimitiveCircle::QVGiPrimitiveCircle(std::uint64_t owner, const QVGePoint3d& center, double radius,
                                         const QVGeVector3d& normal, const QVGeVector3d* extrusion)
    : QVGiPrimitiveBase(owner), m_thickness(lengthOf(extrusion)) {
  // The size is tested without its sign, so -2.0 still makes a circle, while 0.0 or 1e-16 leaves
  // m_circle null.
  if (std::fabs(radius) > kZeroRadius)
    m_circle = std::make_unique<QVGeCircArc3d>(center, normal, radius);
}

// Unlike the center and radius form, this one creates the geometry whatever the points are.
QVGiPrimitiveCircle::QVGiPrimitiveCircle(std::uint64_t owner, const QVGePoint3d& p1, const QVGePoint3d& p2,
                                         const QVGePoint3d& p3, const QVGeVector3d* extrusion)
    : QVGiPrimitiveBase(owner), m_circle(std::make_unique<QVGeCircArc3d>(p1, p2, p3)),
      m_thickness(lengthOf(extrusion)) {}

QVGiPrimitiveCircle::~QVGiPrimitiveCircle() = default;

void QVGiPrimitiveCircle::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = beginElement(parent, L"Circle");
  // A circle without geometry still leaves an element with its owner handle, but no thickness is
  // written.
  if (!filer || !m_circle)
    return;
  writeArc(*filer, *m_circle);
  filer->WriteDouble(m_thickness, L"Thickness", kNoCode, false);
}

// Passes 0.0 and sweepAngle as the two angles, so the arc begins at startVector and the sweep
// becomes its end angle.
QVGiPrimitiveCircularArc::QVGiPrimitiveCircularArc(std::uint64_t owner, const QVGePoint3d& center, double radius,
                                                   const QVGeVector3d& normal, const QVGeVector3d& startVector,
                                                   double sweepAngle, QVGiArcType arcType)
    : QVGiPrimitiveBase(owner), m_arc(center, normal, startVector, radius, 0.0, sweepAngle), m_arcType(arcType) {}

QVGiPrimitiveCircularArc::QVGiPrimitiveCircularArc(std::uint64_t owner, const QVGePoint3d& start,
                                                   const QVGePoint3d& point, const QVGePoint3d& end,
                                                   QVGiArcType arcType)
    : QVGiPrimitiveBase(owner), m_arc(start, point, end), m_arcType(arcType) {}

QVGiPrimitiveCircularArc::~QVGiPrimitiveCircularArc() = default;

void QVGiPrimitiveCircularArc::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = beginElement(parent, L"CircularArc");
  if (!filer)
    return;
  writeArc(*filer, m_arc);
  double start = m_arc.startAng();
  double end = m_arc.endAng();
  // Written with the angles because they are measured from this vector and can't be placed in
  // space without it.
  QVGeVector3d ref = m_arc.refVec();
  filer->WriteDouble(start, L"StartAngle", kNoCode, false);
  filer->WriteDouble(end, L"EndAngle", kNoCode, false);
  filer->WriteVector3d(ref.x, ref.y, ref.z, L"RefVec", kNoCode, false);
}
