// QVDbRegion: a planar area whose shape is an ACIS body (REGION). The modeler
// geometry keeps, files, draws and transforms the body; none of the region's
// own geometry (area, plane, booleans, building from curves) is computed, but
// it takes a body from another modeler geometry through setASMBody.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/AcisTypeVer.h>
#include <QV/Db/DbEntity.h>

class IQVDbRWFileBuf;
class QVGePlane;
class QVGePoint2d;
class QVGePoint3d;
class QVGeVector2d;
class QVGeVector3d;

class QVDbRegion : public QVDbEntity {
 public:
  enum BoolOperType { kBoolUnite = 0, kBoolIntersect = 1, kBoolSubtract = 2 };

  QVDbRegion();
  // Adopts `impl`.
  explicit QVDbRegion(QVDbObjectImpl* impl);
  ~QVDbRegion() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented, but for setASMBody.
  virtual bool usesGraphicsCache();
  virtual bool isNull() const;
  virtual unsigned numChanges() const;
  virtual QVDB::ErrorStatus unlockASMBody();
  virtual QVDB::ErrorStatus commitWritableASMBody();
  virtual void* ASMBodyCopy(bool deepCopy = false) const;
  virtual void* getLockedWritableASMBody();
  virtual const void* getLockedASMBody();
  virtual QVDB::ErrorStatus getPerimeter(double& perimeter) const;
  virtual QVDB::ErrorStatus getArea(double& area) const;
  virtual QVDB::ErrorStatus getAreaProp(const QVGePoint3d& origin, const QVGeVector3d& xAxis,
                                        const QVGeVector3d& yAxis, double& perimeter, double& area,
                                        QVGePoint2d& centroid, double* momInertia, double& prodInertia,
                                        double* prinMoments, QVGeVector2d* prinAxes, double* radiiGyration,
                                        QVGePoint2d& extentsLow, QVGePoint2d& extentsHigh) const;
  using QVDbEntity::getPlane;
  virtual QVDB::ErrorStatus getPlane(QVGePlane& plane) const;
  // `body` is another modeler geometry, whose body the region takes.
  virtual QVDB::ErrorStatus setASMBody(const void* body);
  virtual QVDB::ErrorStatus getNormal(QVGeVector3d& normal) const;
  virtual QVDB::ErrorStatus booleanOper(BoolOperType operation, QVDbRegion* other);

  // Not implemented.
  static QVDB::ErrorStatus createFromCurves(const QVArray<QVRxObject*>& curves, QVArray<QVRxObject*>& regions);
  static QVDB::ErrorStatus createFromCurves(const QVArray<QVDbEntity*>& curves, QVArray<QVDbRegion*>& regions);
  // The body's bytes as they are; the version is not looked at.
  QVDB::ErrorStatus acisOut(IQVDbRWFileBuf* buffer, QVAcisTypeVer version) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
