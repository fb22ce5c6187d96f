// QVDbExtrudedSurface: a surface made by extruding a profile entity
// (EXTRUDEDSURFACE): its ACIS body with the inputs of the extrusion, the
// profile, the sweep vector, a transform and the sweep options. The engine
// files them but does not extrude: every operation of the extrusion is not
// implemented; drawing, extents and transformation are the surface's.
#pragma once

#include <QV/Db/DbSurface.h>
#include <QV/Ge/GeVector3d.h>

class QVDbSweepOptions;

class QVDbExtrudedSurface : public QVDbSurface {
 public:
  QVDbExtrudedSurface();
  // Adopts `impl`.
  explicit QVDbExtrudedSurface(QVDbObjectImpl* impl);
  ~QVDbExtrudedSurface() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Not implemented.
  virtual bool isDependent() const;
  virtual QVDB::ErrorStatus createExtrudedSurface(QVDbEntity* profile, const QVGeVector3d& direction,
                                                  QVDbSweepOptions& options);
  QVRxObject* sweepProfile() const;
  QVDbEntity* getSweepEntity() const;
  QVGeVector3d getSweepVec() const;
  double getHeight() const;
  void getSweepOptions(QVDbSweepOptions& options) const;
  QVDB::ErrorStatus setSweepVec(const QVGeVector3d& direction);
  QVDB::ErrorStatus setHeight(double height);
  QVDB::ErrorStatus setSweepOptions(const QVDbSweepOptions& options);
  QVDB::ErrorStatus setExtrude(const QVGeVector3d& direction, const QVDbSweepOptions& options);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
