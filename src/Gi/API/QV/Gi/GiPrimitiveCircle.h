// Recorded circles and circular arcs.
#pragma once

#include <QV/Ge/GeCircArc3d.h>
#include <QV/Gi/Gi.h>
#include <QV/Gi/GiPrimitiveBase.h>

#include <memory>

// Records a circle or a circular arc as a QVGeCircArc3d, given by centre, radius and normal or by
// three points, for WriteXmlDump to write later. The circle keeps its geometry behind a pointer
// because it may have none, while the arc holds its geometry by value.
class QVGiPrimitiveCircle : public QVGiPrimitiveBase {
 public:
  // No geometry for a radius within 2.22e-16 of zero. The thickness is the
  // extrusion's length, 0 without one.
  QVGiPrimitiveCircle(std::uint64_t owner, const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                      const QVGeVector3d* extrusion);
  QVGiPrimitiveCircle(std::uint64_t owner, const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3,
                      const QVGeVector3d* extrusion);
  ~QVGiPrimitiveCircle() override;

  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Null for a circle of radius 0, so test it before use; the record keeps ownership.
  const QVGeCircArc3d* geometry() const { return m_circle.get(); }
  // An extrusion of (0, 3, 4) gives 5. The direction is not kept.
  double thickness() const { return m_thickness; }

 private:
  std::unique_ptr<QVGeCircArc3d> m_circle;
  double m_thickness = 0.0;
};

class QVGiPrimitiveCircularArc : public QVGiPrimitiveBase {
 public:
  QVGiPrimitiveCircularArc(std::uint64_t owner, const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                           const QVGeVector3d& startVector, double sweepAngle, QVGiArcType arcType);
  QVGiPrimitiveCircularArc(std::uint64_t owner, const QVGePoint3d& start, const QVGePoint3d& point,
                           const QVGePoint3d& end, QVGiArcType arcType);
  ~QVGiPrimitiveCircularArc() override;

  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  const QVGeCircArc3d& geometry() const { return m_arc; }
  QVGiArcType arcType() const { return m_arcType; }

 private:
  QVGeCircArc3d m_arc;
  // Has no default value, so each constructor must set it.
  QVGiArcType m_arcType;
};
