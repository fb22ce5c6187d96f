// Recorded straight and free-form curves: polylines, polygons, rays,
// construction lines and NURBS curves.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/GiPrimitiveBase.h>

#include <memory>

// Records curves as data copied at construction and written out later by WriteXmlDump. Polylines
// and polygons keep their vertices, rays and construction lines keep two points, and the NURBS
// record keeps a whole curve object. Optional parts sit behind owning pointers that may be null.
class QVGiPrimitivePolyline : public QVGiPrimitiveBase {
 public:
  QVGiPrimitivePolyline(std::uint64_t owner, unsigned count, const QVGePoint3d* points, const QVGeVector3d* normal);
  ~QVGiPrimitivePolyline() override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  const QVArray<QVGePoint3d>& points() const { return m_points; }
  // Null when the record holds no normal, so test it before dereferencing.
  const QVGeVector3d* normal() const { return m_normal.get(); }

 private:
  QVArray<QVGePoint3d> m_points;
  std::unique_ptr<QVGeVector3d> m_normal;
};

class QVGiPrimitivePolygon : public QVGiPrimitiveBase {
 public:
  // No vertex array for a count of 0 or without points.
  QVGiPrimitivePolygon(std::uint64_t owner, unsigned count, const QVGePoint3d* points);
  ~QVGiPrimitivePolygon() override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  unsigned count() const { return m_count; }
  // A bare array that carries no length: count() is its only bound. Test for null as well before
  // indexing.
  const QVGePoint3d* vertices() const { return m_vertices.get(); }

 private:
  unsigned m_count;
  std::unique_ptr<QVGePoint3d[]> m_vertices;
};

class QVGiPrimitiveRay : public QVGiPrimitiveBase {
 public:
  QVGiPrimitiveRay(std::uint64_t owner, const QVGePoint3d& base, const QVGePoint3d& through)
      : QVGiPrimitiveBase(owner), m_base(base), m_through(through) {}
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  const QVGePoint3d& base() const { return m_base; }
  // A second point and not a direction. The direction is through minus base: base (1, 0, 0) and
  // through (3, 0, 0) give (2, 0, 0).
  const QVGePoint3d& through() const { return m_through; }

 private:
  QVGePoint3d m_base;
  QVGePoint3d m_through;
};

class QVGiPrimitiveXline : public QVGiPrimitiveBase {
 public:
  QVGiPrimitiveXline(std::uint64_t owner, const QVGePoint3d& first, const QVGePoint3d& second)
      : QVGiPrimitiveBase(owner), m_first(first), m_second(second) {}
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

 private:
  QVGePoint3d m_first;
  QVGePoint3d m_second;
};

class QVGiPrimitiveNurb : public QVGiPrimitiveBase {
 public:
  // A copy of the curve's definition and fit data.
  QVGiPrimitiveNurb(std::uint64_t owner, const QVGeNurbCurve3d& curve);
  ~QVGiPrimitiveNurb() override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Dereferences without a test, so the constructor must leave m_curve set.
  const QVGeNurbCurve3d& curve() const { return *m_curve; }

 private:
  std::unique_ptr<QVGeNurbCurve3d> m_curve;
};
