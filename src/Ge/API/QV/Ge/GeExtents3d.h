// QVGeExtents3d: an axis-aligned box in space. The invalid box (the default)
// has minimum (1e20, 1e20, 1e20) and maximum (-1e20, -1e20, -1e20) and counts
// as empty when the box grows.
#pragma once

#include <QV/Ge/GeContext.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVGeExtents2d;
class QVGeMatrix3d;
class QVGePoint3dArray;

class QVGeExtents3d {
 public:
  enum Convert2dPlane {
    kConvert2dPlaneXY,
    kConvert2dPlaneYZ,
    kConvert2dPlaneZX,
  };

  QVGeExtents3d();
  // The corners as given, not ordered.
  QVGeExtents3d(const QVGePoint3d& min, const QVGePoint3d& max);
  virtual ~QVGeExtents3d();

  static const QVGeExtents3d kInvalid;

  QVGeExtents3d& set(const QVGePoint3d& min, const QVGePoint3d& max);
  const QVGePoint3d& minPoint() const { return m_min; }
  const QVGePoint3d& maxPoint() const { return m_max; }
  bool isValidExtents() const;

  QVGeExtents3d& addPoint(const QVGePoint3d& p);
  QVGeExtents3d& addPoints(const QVGePoint3dArray& points);
  // An invalid box becomes other.
  QVGeExtents3d& addExt(const QVGeExtents3d& other);
  // The union with the box moved by v.
  QVGeExtents3d& expandBy(const QVGeVector3d& v);
  // The axis-aligned box around the transformed box.
  QVGeExtents3d& transformBy(const QVGeMatrix3d& m);

  // Within the point tolerance.
  bool contains(const QVGeExtents3d& other, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isDisjoint(const QVGeExtents3d& other, const QVGeTol& tol = QVGeContext::gTol) const;

  // Without a result box, with QVGeContext::gTol: 1 disjoint, 2 this contains
  // other, 3 other contains this, 4 overlapping. With a result box: the common
  // box is written always, and 4 is returned when it is valid, else 0.
  int intersectWith(const QVGeExtents3d& other, QVGeExtents3d* result = nullptr) const;

  bool isDisjointEuclidean(const QVGeExtents3d& other, const QVGeTol& tol = QVGeContext::gTol) const;
  void convert2d(QVGeExtents2d& result, Convert2dPlane plane) const;
  QVGeExtents3d& setFrom2d(const QVGeExtents2d& ext, Convert2dPlane plane);
  bool isEqualTo(const QVGeExtents3d& other, const QVGeTol& tol = QVGeContext::gTol) const;

 private:
  QVGePoint3d m_min;
  QVGePoint3d m_max;
};
