// QVDbLoftedSurface: a surface lofted through cross sections, along guides
// and a path (LOFTEDSURFACE): its ACIS body with the loft's inputs, which it
// owns, its entity transform, a solid flag and the loft options. The engine
// files them but does not loft: every operation of the loft is not
// implemented; drawing and transformation are the body's.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/DbSurface.h>

class QVDbLoftOptions;
class QVDbLoftProfile;

class QVDbLoftedSurface : public QVDbSurface {
 public:
  QVDbLoftedSurface();
  // Adopts `impl`.
  explicit QVDbLoftedSurface(QVDbObjectImpl* impl);
  ~QVDbLoftedSurface() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Not implemented.
  virtual bool isDependent() const;
  virtual QVDB::ErrorStatus ErrorStatuscreateLoftedSurface(QVArray<QVDbEntity*>& crossSections, QVArray<QVDbEntity*>& guides, QVDbEntity* path, QVDbLoftOptions& options);
  int numCrossSections() const;
  int numGuideCurves() const;
  int startContinuity(bool isCrossSection) const;
  int endContinuity(bool isCrossSection) const;
  double startMagnitude(bool isCrossSection) const;
  double endMagnitude(bool isCrossSection) const;
  QVDbLoftProfile* guide(int index) const;
  QVDbLoftProfile* crossSection(int index) const;
  QVDbLoftProfile* path() const;
  QVDbEntity* getCrossSection(int index) const;
  QVDbEntity* getGuideCurve(int index) const;
  QVDbEntity* getPathEntity() const;
  void getLoftOptions(QVDbLoftOptions& options) const;
  QVDB::ErrorStatus getCrossSections(QVArray<QVDbLoftProfile*>& profiles) const;
  QVDB::ErrorStatus getGuides(QVArray<QVDbLoftProfile*>& profiles) const;
  QVDB::ErrorStatus setStartContinuity(int continuity, bool isCrossSection);
  QVDB::ErrorStatus setEndContinuity(int continuity, bool isCrossSection);
  QVDB::ErrorStatus setStartMagnitude(double magnitude, bool isCrossSection);
  QVDB::ErrorStatus setEndMagnitude(double magnitude, bool isCrossSection);
  QVDB::ErrorStatus setLoftOptions(const QVDbLoftOptions& options);
  int loftSurfaceType() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
