// QVDbPlaneSurface: a planar surface (PLANESURFACE): an ACIS body with the
// surface's isoline densities and nothing of its own. It files, draws,
// transforms and copies as the surface base does; building one from a
// region is not implemented.
#pragma once

#include <QV/Db/DbSurface.h>

class QVDbRegion;

class QVDbPlaneSurface : public QVDbSurface {
 public:
  QVDbPlaneSurface();
  // Adopts `impl`.
  explicit QVDbPlaneSurface(QVDbObjectImpl* impl);
  ~QVDbPlaneSurface() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Not implemented (logic_error, nothing logged).
  virtual QVDB::ErrorStatus createFromRegion(QVDbRegion* region);
  virtual bool isDependent() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
