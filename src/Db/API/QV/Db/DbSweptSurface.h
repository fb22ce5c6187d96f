// QVDbSweptSurface: a surface made by sweeping a profile along a path
// (SWEPTSURFACE): its ACIS body with the inputs of the sweep, the profile and
// path entities it owns, their transforms and the sweep options. The engine
// files them but does not sweep: the sweep's operations are not implemented
// (logic_error, nothing logged); drawing and transformation are the body's.
#pragma once

#include <QV/Db/DbSurface.h>

class QVDbSweepOptions;

class QVDbSweptSurface : public QVDbSurface {
 public:
  QVDbSweptSurface();
  // Adopts `impl`.
  explicit QVDbSweptSurface(QVDbObjectImpl* impl);
  ~QVDbSweptSurface() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Not implemented.
  virtual QVDB::ErrorStatus createSweptSurface(QVDbEntity* sweepEntity, QVDbEntity* pathEntity,
                                               QVDbSweepOptions& options);
  virtual bool isDependent() const;
  QVRxObject* sweepProfile() const;
  QVRxObject* pathProfile() const;
  QVDbEntity* getPathEntity() const;
  QVDB::ErrorStatus getPathLength(double& length) const;
  QVDbEntity* getSweepEntity() const;
  void getSweepOptions(QVDbSweepOptions& options) const;
  QVDB::ErrorStatus setSweepOptions(const QVDbSweepOptions& options);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
