// QVDb2dEntityImpl: the second base of the implementations of planar
// entities (lines, arcs, circles, 2D polylines, texts, points, solids, ...):
// the extrusion direction of the entity's plane and the thickness along it.
// The kinds file and draw both themselves; this class keeps them, copies
// them and changes them under a transformation.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Ge/GeVector3d.h>

class QVDbDxfFiler;
class QVGeMatrix3d;
class QVGePoint3d;

class QVDb2dEntityImpl {
 public:
  QVDb2dEntityImpl() = default;
  virtual ~QVDb2dEntityImpl() = default;

  const QVGeVector3d& normal() const { return m_normal; }
  // Stored as given: neither normalised nor checked.
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  void deepCopy(const QVDb2dEntityImpl* source);
  // The normal transformed as a direction and made unit length (kept when
  // it collapses), the thickness scaled by the transformed normal's length.
  virtual QVDB::ErrorStatus transformBy(const QVGeMatrix3d& transform);

  // Whether the normal is the Z axis within the global tolerance, where the
  // entity's plane system is the world's and points are not converted.
  static bool isWorldNormal(const QVGeVector3d& normal);
  // A point of the plane system of `normal` in world coordinates, and back.
  static QVGePoint3d planeToWorld(const QVGeVector3d& normal, const QVGePoint3d& point);
  static QVGePoint3d worldToPlane(const QVGeVector3d& normal, const QVGePoint3d& point);

 protected:
  // Takes a DXF group of the plane: the thickness (39) or the normal (210);
  // false for any other group, which the caller reads.
  bool readDxfPlaneGroup(QVDbDxfFiler* filer, int code);

  QVGeVector3d m_normal{0.0, 0.0, 1.0};
  double m_thickness = 0.0;
};
