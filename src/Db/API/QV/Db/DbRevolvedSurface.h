// QVDbRevolvedSurface: a surface made by revolving a profile about an axis
// (REVOLVEDSURFACE): its ACIS body with the revolution's inputs, the
// profile it owns and the revolve options. The engine files them but does
// not revolve: the revolution's operations are not implemented (logic_error,
// nothing logged); drawing and transformation are the body's.
#pragma once

#include <QV/Db/DbSurface.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbRevolveOptions;

class QVDbRevolvedSurface : public QVDbSurface {
 public:
  QVDbRevolvedSurface();
  // Adopts `impl`.
  explicit QVDbRevolvedSurface(QVDbObjectImpl* impl);
  ~QVDbRevolvedSurface() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Not implemented.
  virtual QVDB::ErrorStatus createRevolvedSurface(QVDbEntity* profile, const QVGePoint3d& axisPoint,
                                                  const QVGeVector3d& axisDirection, double revolveAngle,
                                                  double startAngle, QVDbRevolveOptions& options);
  virtual bool isDependent() const;
  QVGePoint3d getAxisPnt() const;
  QVGeVector3d getAxisVec() const;
  double getRevolveAngle() const;
  QVDbEntity* getRevolveEntity() const;
  void getRevolveOptions(QVDbRevolveOptions& options) const;
  double getStartAngle() const;
  QVDB::ErrorStatus setAxisPnt(const QVGePoint3d& point);
  QVDB::ErrorStatus setAxisVec(const QVGeVector3d& vector);
  QVDB::ErrorStatus setRevolve(const QVGePoint3d& axisPoint, const QVGeVector3d& axisVector, double revolveAngle,
                               const QVDbRevolveOptions& options);
  QVDB::ErrorStatus setRevolveAngle(double angle);
  QVDB::ErrorStatus setRevolveOptions(const QVDbRevolveOptions& options);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
